#include <gtest/gtest.h>

#include <filesystem>

#include "engine/common/clock.h"
#include "engine/common/trace.h"
#include "engine/platform/folders.h"

namespace fs = std::filesystem;
using engine::Folder;

static fs::path freshDir() {
    auto dir = fs::temp_directory_path() /
               ("pw-folders-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir / "res");
    return dir;
}

class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override { trace.keepEvents(true); }
    void TearDown() override { fs::remove_all(base); }

    fs::path base = freshDir();
    engine::ManualClock clock;
    engine::Trace trace{clock};
    engine::Folders folders{base / "res", base / "docs", base / "tmp", trace};
};

TEST_F(FoldersTest, WriteReplacesWholeFileAndTracesIt) {
    ASSERT_TRUE(folders.write(Folder::Documents, "levels.json", "[1,2,3]"));
    ASSERT_TRUE(folders.write(Folder::Documents, "levels.json", "[]"));
    EXPECT_EQ(folders.read(Folder::Documents, "levels.json"), "[]");
    EXPECT_FALSE(fs::exists(base / "docs" / "levels.json.partial"));
    ASSERT_EQ(trace.events().size(), 2u);
    EXPECT_EQ(trace.events()[0]["ev"], "write");
    EXPECT_EQ(trace.events()[0]["folder"], "documents");
    EXPECT_EQ(trace.events()[0]["file"], "levels.json");
}

TEST_F(FoldersTest, FailedWriteKeepsTheOldContent) {
    ASSERT_TRUE(folders.write(Folder::Documents, "levels.json", "old"));
    fs::create_directories(base / "docs" / "levels.json.partial");  // the temporary can't be opened
    EXPECT_FALSE(folders.write(Folder::Documents, "levels.json", "new"));
    EXPECT_EQ(folders.read(Folder::Documents, "levels.json"), "old");
}

TEST_F(FoldersTest, NamesThatLeaveTheFolderAreRefused) {
    for (const char* name : {"../escape.json", "/etc/passwd", "a/../../b", ""}) {
        EXPECT_FALSE(folders.resolve(Folder::Documents, name)) << name;
        EXPECT_FALSE(folders.write(Folder::Documents, name, "x")) << name;
    }
    EXPECT_FALSE(fs::exists(base / "escape.json"));
}

TEST_F(FoldersTest, MissingFileReadsAsNothingAndIsNotCreated) {
    EXPECT_FALSE(folders.read(Folder::Resource, "nothing.json"));
    EXPECT_FALSE(fs::exists(base / "res" / "nothing.json"));
}
