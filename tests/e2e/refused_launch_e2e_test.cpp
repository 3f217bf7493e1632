// Settings and scripts that can't be used end the launch with one clear line
// and exit code 2, before anything is written anywhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "headless_run.h"

namespace {

// Default documents and temporary folders would land in the run's folder, where the test looks.
const std::string kDefaultFoldersHere = "XDG_DATA_HOME=\"$PWD\" TMPDIR=\"$PWD\" ";

// Only names directly in the folder count, so a folder the binary made would show up as one entry.
// The set makes the later comparison independent of the order in which the directory is read.
std::set<std::string> entriesOf(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// A settings file nested far deeper than any stack could descend.
void writeDeepSettings(const std::filesystem::path& dir) {
    constexpr int kDepth = 200000;
    std::ofstream out(dir / "deep.json");
    // Each opening is closed again below, so the text is well-formed JSON. The outermost "model"
    // holds an object instead of a string, which is what the expected message complains of.
    for (int i = 0; i < kDepth; ++i) out << "{\"model\":";
    out << "\"x\"";
    for (int i = 0; i < kDepth; ++i) out << '}';
}

}  // namespace

TEST(RefusedLaunch, EndsWithOneLineAndCode2AndWritesNothing) {
    struct Case {
        std::string args, environment, message;
        // Left empty in the rows that need no file of their own; only the deep.json row fills it.
        std::function<void(const std::filesystem::path&)> prepare;
    } cases[] = {
        {"--headless --settings deep.json", "", "settings file deep.json: \"model\" must be a string",
         writeDeepSettings},
        {"--headless --settings .", "", "cannot read settings file .: it is a folder"},
        {"--headless --script .", "", "cannot read script .: it is a folder"},
        {"--headless --set documents=", "", "documents must be an absolute folder path, not \"\""},
        {"--headless", "PEBBLEWARD_DOCUMENTS=", "documents must be an absolute folder path, not \"\""},
        {"--headless", "PEBBLEWARD_DOCUMENTS=docs", "documents must be an absolute folder path, not \"docs\""},
        {"--headless --set temporary=tmp", "", "temporary must be an absolute folder path, not \"tmp\""},
        {"--headless --set resources=assets", "", "resources must be an absolute folder path, not \"assets\""},
        {"--headless --set fps=fast", "", "fps must be a whole number from 1 to 240, not \"fast\""},
        {"--headless --set fps=29.5", "", "fps must be a whole number from 1 to 240, not \"29.5\""},
    };
    for (const auto& c : cases) {
        // Names the failing row in each message, since all rows share the same checks.
        SCOPED_TRACE(c.environment + " " + c.args);
        const auto run = runBinary(c.args, kDefaultFoldersHere + c.environment, c.prepare);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << run.stderrText;
        // Counting newlines pins the message to a single finished line: a second line or a missing
        // line end both fail.
        EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
        auto expected = entriesOf(run.dir);
        // The test's own input is no output of the binary. In the rows without that file, erase
        // does nothing.
        expected.erase("deep.json");
        // These two are the captured output of the run, so any other name, such as a documents
        // folder, means the refusal came too late.
        EXPECT_EQ(expected, (std::set<std::string>{"stdout.txt", "stderr.txt"}));
    }
}
