/*
 * Runs the whole app from a script and checks its menus through the dumped display tree and the
 * trace. One test sets a device and a language and leaves through the alert of the back key. The
 * other lets the app's clock run and judges the music by the times at which it starts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "headless_run.h"

namespace {

// Returns copies in trace order, so a caller may pass a temporary trace.
std::vector<nlohmann::json> eventsNamed(const std::vector<nlohmann::json>& trace, const std::string& ev) {
    std::vector<nlohmann::json> found;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(found), [&](const auto& e) { return e["ev"] == ev; });
    return found;
}

}  // namespace

TEST(MenusEndToEnd, TaiwaneseAndroidGetsTraditionalChineseAndOkEndsTheApp) {
    const auto run = runHeadless("wait 700\ndump tree.json\nkey back\nalert 1\nwait 1000\n",
                                 "--set model=Nexus --set screen=1080x1920 --set platform=Android "
                                 "--set language=zh --set locale=zh_TW --set ads=on");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;

    const auto tree = run.json("tree.json");
    ASSERT_NE(findId(tree, "title"), nullptr);
    EXPECT_EQ((*findId(tree, "title"))["image"], "images/title_zh-Hant.png");
    const auto* banner = findId(tree, "ad_banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ((*banner)["cx"].get<float>(), 160);  // full width, from the top-left corner
    EXPECT_LT((*banner)["cy"].get<float>(), 40);

    const auto trace = run.trace();
    const auto ads = eventsNamed(trace, "ad");
    ASSERT_FALSE(ads.empty());
    EXPECT_EQ(ads[0]["provider"], "admob");
    const auto alerts = eventsNamed(trace, "alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]["title"], "退出應用程序");
    EXPECT_EQ(alerts[0]["message"], "真的要退出");
    const auto exits = eventsNamed(trace, "exit");
    ASSERT_EQ(exits.size(), 1u);
    // An exit near 700 shows that alert 1 closed the app; had the script run out, its last wait
    // would put the exit near 1700.
    EXPECT_NEAR(exits[0]["t"].get<double>(), 700, 40);  // at once, not at the end of the script
}

TEST(MenusEndToEnd, TheMusicPlaysOnWithoutEnd) {
    // Two frames a second, so over two minutes of music run in a moment.
    const auto run = runHeadless("wait 140000\n", "--set model=iPhone --set screen=640x960 --set fps=2");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::vector<double> starts;
    for (const auto& e : eventsNamed(run.trace(), "sound"))
        if (e["channel"] == 1) starts.push_back(e["t"].get<double>());
    // With a first start near 0 and a piece of L seconds, three starts in 140 s need 2L <= 140 <
    // 3L, so L lies between about 47 and 70.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[2] - starts[1], starts[1] - starts[0], 1000);  // each time the whole piece again
}
