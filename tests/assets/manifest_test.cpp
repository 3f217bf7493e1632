#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "asset_files.h"

namespace fs = std::filesystem;

// Every file a generator module promises is shipped, non-empty.
TEST(Manifest, EveryPromisedFileExists) {
    size_t promised = 0;
    for (const auto& entry : fs::directory_iterator(asset_files::root() / "manifest")) {
        const auto module = entry.path().stem().string();
        for (const auto& rel : asset_files::manifest(module)) {
            ++promised;
            const auto path = asset_files::root() / rel;
            EXPECT_TRUE(fs::is_regular_file(path) && fs::file_size(path) > 0) << module << " promises " << rel;
        }
    }
    EXPECT_GT(promised, 0u);
}

// The credits ship beside the assets and name every npm input of the
// generator; Twemoji's licence asks for its CC-BY 4.0 attribution.
TEST(Credits, NameEveryNpmInput) {
    const auto credits = asset_files::read("CREDITS");
    ASSERT_TRUE(credits) << "assets/CREDITS is missing";
    std::ifstream in(asset_files::root().parent_path() / "tools" / "assets" / "package.json");
    ASSERT_TRUE(in) << "tools/assets/package.json is missing";
    const auto package = nlohmann::json::parse(in);
    for (const auto& [name, version] : package.at("dependencies").items())
        EXPECT_NE(credits->find(name), std::string::npos) << name << " is not credited";
    EXPECT_NE(credits->find("CC-BY 4.0"), std::string::npos);
}
