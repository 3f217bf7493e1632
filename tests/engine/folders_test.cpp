/*
 * Checks reading and writing files by folder and name on a real directory tree: whole replacement,
 * refusal of links, special files and names that lead outside, and the temporary folder that a run
 * owns. The fixture builds a base directory named after the running test and removes it in
 * TearDown. Outcomes are judged by the return value, by the log events the trace keeps, and by
 * what is left on disk, so a refusal that returns correctly but leaves a stray file still fails.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/common/clock.h"
#include "engine/common/trace.h"
#include "engine/platform/folders.h"
#include "engine/platform/temporary_folder.h"

namespace fs = std::filesystem;
using engine::Folder;

// Call it while a test runs, as current_test_info() is null outside one. Anything left by an
// earlier run that was cut short is removed first. Two runs of the same test at once would share
// the directory.
static fs::path freshDir() {
    auto dir = fs::temp_directory_path() /
               ("pw-folders-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir / "res");
    return dir;
}

// Reads past the Folders object and follows links, so it shows what a link's target really holds.
// A file that cannot be opened gives an empty string.
static std::string contentOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// A set, because directory_iterator promises no order.
static std::set<std::string> entriesOf(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// While it lives, no file may grow past `bytes`: a disk that fills up in the
// middle of a write.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so keep the object's scope tight: anything else
    // written meanwhile is limited too.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Past the limit a write fails with EFBIG instead of killing the process.
        signal(SIGXFSZ, SIG_IGN);
        // Lowers just the soft limit. An unprivileged process cannot raise a lowered hard limit
        // again, so the destructor could not undo that.
        const rlimit limited{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit goes back first. With the signal's default action restored while the limit still
    // held, an oversized write would end the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit saved_{};
};

class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override { trace.keepEvents(true); }
    void TearDown() override { fs::remove_all(base); }

    std::vector<std::string> logs() const {
        std::vector<std::string> texts;
        for (const auto& e : trace.events())
            if (e["ev"] == "log") texts.push_back(e["text"]);
        return texts;
    }

    // The order of these members matters: they are built from top to bottom, and `trace` needs
    // `clock` while `folders` needs `base` and `trace`.
    fs::path base = freshDir();
    engine::ManualClock clock;
    engine::Trace trace{clock};
    engine::Folders folders{base / "res", base / "docs", base / "tmp", trace};
};

TEST_F(FoldersTest, WriteReplacesWholeFileAndTracesIt) {
    ASSERT_TRUE(folders.write(Folder::Documents, "levels.json", "[1,2,3]"));
    // Shorter than the first text on purpose: writing over the old bytes in place would leave
    // "[],2,3]".
    ASSERT_TRUE(folders.write(Folder::Documents, "levels.json", "[]"));
    EXPECT_EQ(folders.read(Folder::Documents, "levels.json"), "[]");
    EXPECT_EQ(entriesOf(base / "docs"), std::set<std::string>{"levels.json"});  // no temporary left
    ASSERT_EQ(trace.events().size(), 2u);
    EXPECT_EQ(trace.events()[0]["ev"], "write");
    EXPECT_EQ(trace.events()[0]["folder"], "documents");
    EXPECT_EQ(trace.events()[0]["file"], "levels.json");
}

TEST_F(FoldersTest, FailedWriteKeepsTheOldContentAndLeavesNoTemporary) {
    ASSERT_TRUE(folders.write(Folder::Documents, "levels.json", "old"));
    {
        // The first 16 of the 1000 bytes still fit, so the write breaks off with a partly written
        // file to clean up. The scope ends before the checks, which then run without the limit.
        const FileSizeLimit fullDisk(16);
        EXPECT_FALSE(folders.write(Folder::Documents, "levels.json", std::string(1000, 'x')));
    }
    EXPECT_EQ(folders.read(Folder::Documents, "levels.json"), "old");
    EXPECT_EQ(entriesOf(base / "docs"), std::set<std::string>{"levels.json"});
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_NE(logs()[0].find("cannot write \"levels.json\" in the documents folder"), std::string::npos) << logs()[0];
}

TEST_F(FoldersTest, LinksInTheFolderAreNeverFollowed) {
    const auto outside = base / "outside.json";
    std::ofstream(outside) << "secret";
    fs::create_symlink(outside, base / "docs" / "levels.json.partial");  // a stale temporary
    fs::create_symlink(outside, base / "docs" / "player.json");          // a document

    // exists() answers false for the link without logging; the single log line comes from read().
    EXPECT_FALSE(folders.exists(Folder::Documents, "player.json"));
    EXPECT_FALSE(folders.read(Folder::Documents, "player.json"));
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_EQ(logs()[0], "cannot read \"player.json\" in the documents folder: it is a link");

    ASSERT_TRUE(folders.write(Folder::Documents, "levels.json", "new"));
    ASSERT_TRUE(folders.write(Folder::Documents, "player.json", "mine"));
    EXPECT_EQ(contentOf(outside), "secret");
    EXPECT_FALSE(fs::is_symlink(base / "docs" / "player.json"));  // the link itself was replaced
    EXPECT_EQ(folders.read(Folder::Documents, "player.json"), "mine");
    EXPECT_EQ(folders.read(Folder::Documents, "levels.json"), "new");
}

// A save cut short by a kill leaves its temporary; the next save of the same
// file clears them, and no other file's.
TEST_F(FoldersTest, ASavedDocumentIsTheUsersAlone) {
    ASSERT_TRUE(folders.write(Folder::Documents, "playerinfo.json", "[{}]"));
    const auto perms = fs::status(base / "docs" / "playerinfo.json").permissions();
    // The mask covers the group and other bits: 0600 passes, while 0640 would leave 0040 and fail.
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(FoldersTest, ASaveRemovesTheTemporariesOfInterruptedOnes) {
    const auto docs = base / "docs";
    std::ofstream(docs / "levels.json.partial-0123456789abcdef") << "half";
    std::ofstream(docs / "player.json.partial-0123456789abcdef") << "other";
    ASSERT_TRUE(folders.write(Folder::Documents, "levels.json", "new"));
    EXPECT_EQ(entriesOf(docs), (std::set<std::string>{"levels.json", "player.json.partial-0123456789abcdef"}));
}

TEST_F(FoldersTest, OnlyRegularFilesWithinTheLimitAreRead) {
    const auto docs = base / "docs";
    ASSERT_EQ(mkfifo((docs / "fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", docs / "zero.json");
    fs::create_directories(docs / "folder.json");
    // One byte over the limit and exactly on it: a file of 100 bytes is still read when the limit
    // is 100.
    std::ofstream(docs / "big.json") << std::string(101, ' ');
    std::ofstream(docs / "fits.json") << std::string(100, ' ');
    struct Case {
        const char* name;
        const char* refusal;
    } cases[] = {
        {"fifo.json", "it is not a regular file"},  // would wait for a writer for ever
        {"zero.json", "it is a link"},              // would never end
        {"folder.json", "it is a folder"},
        {"big.json", "it is larger than 100 bytes"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(folders.read(Folder::Documents, c.name, 100)) << c.name;
        // back() on an empty vector is undefined, so the test has to stop here if nothing was
        // logged.
        ASSERT_FALSE(logs().empty());
        EXPECT_EQ(logs().back(), "cannot read \"" + std::string(c.name) + "\" in the documents folder: " + c.refusal);
    }
    EXPECT_EQ(logs().size(), std::size(cases));
    EXPECT_EQ(folders.read(Folder::Documents, "fits.json", 100), std::string(100, ' '));
}

TEST_F(FoldersTest, NamesThatLeaveTheFolderAreRefused) {
    // Joined with the filesystem library's `/`, an absolute name replaces the folder altogether.
    // "a/../../b" begins inside but comes out at "../b", so looking at the first part alone is not
    // enough.
    for (const char* name : {"../escape.json", "/etc/passwd", "a/../../b", ""}) {
        EXPECT_FALSE(folders.resolve(Folder::Documents, name)) << name;
        EXPECT_FALSE(folders.write(Folder::Documents, name, "x")) << name;
    }
    EXPECT_FALSE(fs::exists(base / "escape.json"));
}

TEST_F(FoldersTest, MissingFileReadsAsNothingAndIsNotCreated) {
    EXPECT_FALSE(folders.read(Folder::Resource, "nothing.json"));
    EXPECT_FALSE(fs::exists(base / "res" / "nothing.json"));
    EXPECT_TRUE(logs().empty());  // the caller says what a missing file means
}

// Two runs at once each write and clear their own temporary files; a folder
// that a setting names belongs to whoever named it and stays.
TEST_F(FoldersTest, EachRunHasATemporaryFolderOfItsOwnThatGoesWithIt) {
    std::string error;
    fs::path first, second;
    {
        // Both get the same parent and the same name, so the difference between the paths must
        // come from ownFolder itself.
        auto one = engine::TemporaryFolder::ownFolder(base, "app", error);
        auto other = engine::TemporaryFolder::ownFolder(base, "app", error);
        ASSERT_TRUE(one && other) << error;
        first = one->path();
        second = other->path();
        EXPECT_NE(first, second);
        EXPECT_EQ(fs::status(first).permissions(), fs::perms::owner_all);
        // One folder gets a file and the other a subfolder, so removal has to cope with contents;
        // removing an empty directory is not enough.
        std::ofstream(first / "camera-1.jpg") << "picture";
        fs::create_directories(second / "nested");
        const auto named = engine::TemporaryFolder::named(base / "tmp");
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::exists(base / "tmp"));

    // The parent must already exist; it is not created. The text is the system's message for
    // ENOENT.
    EXPECT_FALSE(engine::TemporaryFolder::ownFolder(base / "missing", "app", error));
    EXPECT_EQ(error, "No such file or directory");
}
