// The app as `cmake --install` lays it out under a prefix, run headless from
// another working folder: it starts on the resources installed beside it, not
// on those of the checkout it was built from, and the "resources" setting
// still wins over them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "headless_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPrefix = PEBBLEWARD_INSTALL_PREFIX;
// Runs that would register send to the discard port, where nothing listens.
const std::string kNoService = "PEBBLEWARD_SERVER=http://127.0.0.1:9/";
const std::string kFirstSeconds = "--headless --trace trace.jsonl --documents docs";

std::vector<std::string> logLines(const HeadlessRun& run) {
    std::vector<std::string> lines;
    for (const auto& e : run.trace())
        if (e["ev"] == "log") lines.push_back(e["text"]);
    return lines;
}

bool showedMainMenu(const HeadlessRun& run) {
    for (const auto& e : run.trace())
        if (e["ev"] == "scene" && e["name"] == "scr_main") return true;
    return false;
}

class InstalledApp : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fs::remove_all(kPrefix);
        const std::string install = "'" CMAKE_COMMAND "' --install '" PEBBLEWARD_BUILD_DIR
                                    "' --component app --prefix '" +
                                    kPrefix.string() + "' > '" + kPrefix.string() + ".log' 2>&1";
        installed_ = std::system(install.c_str()) == 0;
    }
    static void TearDownTestSuite() { fs::remove_all(kPrefix); }

    void SetUp() override { ASSERT_TRUE(installed_) << "cmake --install failed: see " << kPrefix.string() << ".log"; }

    static inline bool installed_ = false;
};

TEST_F(InstalledApp, RunsItsFirstSecondsFromAnotherFolder) {
    const auto run = runBinary(kFirstSeconds, kNoService);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(showedMainMenu(run));
    EXPECT_EQ(logLines(run), std::vector<std::string>{}) << "every resource is found";
}

TEST_F(InstalledApp, ReadsTheResourcesInstalledBesideItUnlessTheSettingNamesOthers) {
    // The title gone from the installed copy only: the checkout still has it.
    const fs::path images = kPrefix / "share/pebbleward/images", aside = kPrefix / "aside";
    fs::create_directories(aside);
    for (const char* title : {"title_en.png", "title_en@2x.png"}) fs::rename(images / title, aside / title);
    const std::string missingTitle = "missing image \"images/title_en.png\"";

    const struct {
        std::string args;
        std::vector<std::string> logs;
    } cases[] = {
        {kFirstSeconds, {missingTitle}},
        {kFirstSeconds + " --set resources=" PEBBLEWARD_ASSETS_DIR, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto run = runBinary(c.args, kNoService);
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_TRUE(showedMainMenu(run));
        EXPECT_EQ(logLines(run), c.logs);
    }
    for (const char* title : {"title_en.png", "title_en@2x.png"}) fs::rename(aside / title, images / title);
}

}  // namespace
