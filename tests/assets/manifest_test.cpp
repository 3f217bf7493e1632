#include <gtest/gtest.h>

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
            EXPECT_TRUE(fs::is_regular_file(path) && fs::file_size(path) > 0)
                << module << " promises " << rel;
        }
    }
    EXPECT_GT(promised, 0u);
}
