// The profile screen through the real binary, headless, against the ranking
// service started for real on a free loopback port: the first start
// registers, the child types a Chinese name, takes a picture (the "camera"
// setting) and saves, and the "Saved!" window shows. Every wait is bounded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "headless_run.h"
#include "service_process.h"

namespace {

using nlohmann::json;

// A w x h picture in one colour, as a 24-bit BMP: what a camera hands on, in
// the simplest format every decoder reads.
void writeBmp(const std::filesystem::path& file, int w, int h) {
    const int row = (w * 3 + 3) / 4 * 4;
    const uint32_t pixels = static_cast<uint32_t>(row * h), size = 54 + pixels;
    std::string bmp(size, '\0');
    const auto put = [&bmp](size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(w), 4);
    put(22, static_cast<uint32_t>(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, pixels, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) put(54 + static_cast<size_t>(y * row + x * 3), 0x3CB4E6, 3);  // sky blue
    std::ofstream(file, std::ios::binary) << bmp;
}

// 320 x 480: the main menu's player button at (260, 320) and its quiz button at
// (160, 190); on the profile the name field at (180, 180), the camera at
// (228, 108), save at (110, 430); on the level map the champion at (160, 370).
//
// Runs the binary on `script` in `dir` (whose documents stay from run to run)
// against `service`, on a 320 x 480 phone whose camera hands on picture.bmp.
HeadlessRun runApp(const std::filesystem::path& dir, const std::string& script,
                   const httptest::ServerProcess& service) {
    std::ofstream(dir / "script.txt") << script;
    HeadlessRun run;
    run.dir = dir;
    const int status = std::system(
        binaryCommand(
            dir, "--headless --script script.txt --trace trace.jsonl --documents docs --set server=http://127.0.0.1:" +
                     std::to_string(service.port()) +
                     "/ --set device_name=Mia --set locale=zh_TW "
                     "--set platform=Android --set model=iPhone --set screen=640x960 --set camera=" +
                     (dir / "picture.bmp").string())
            .c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ProfileEndToEnd, ARegisteredChildTypesAChineseNameTakesAPictureAndSaves) {
    httptest::ServerProcess service;
    const auto dir = freshRunFolder();
    writeBmp(dir / "picture.bmp", 64, 48);
    const auto run = runApp(dir,
                            "wait 700\nsettle\n"
                            "tap 260 320\nwait 400\n"
                            "tap 180 180\nkey backspace\nkey backspace\nkey backspace\n"
                            "type \xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e\nkey enter\n"
                            "tap 228 108\nwait 200\nsettle\n"
                            "tap 110 430\nsettle\nwait 100\n",
                            service);
    ASSERT_EQ(run.exitCode, 0) << run.text("stderr.txt");

    const json record = run.json("docs/playerinfo.json")[0];
    ASSERT_TRUE(record["mysql_player_id"].is_number_integer());
    const int64_t id = record["mysql_player_id"];
    const std::string name = "\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e";  // 王小明
    EXPECT_EQ(record["playername"], name);
    EXPECT_EQ(record["connected"], true);
    EXPECT_TRUE(std::filesystem::exists(dir / "docs" / (std::to_string(id) + ".jpg")));

    std::vector<std::string> urls, printed, alerts;
    for (const auto& e : run.trace()) {
        if (e["ev"] == "http") urls.push_back(e["url"]);
        if (e["ev"] == "print") printed.push_back(e["text"]);
        if (e["ev"] == "alert") alerts.push_back(e["message"]);
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(service.port()) + "/";
    EXPECT_NE(std::find(urls.begin(), urls.end(), base + "write/playerimage.php"), urls.end());
    EXPECT_EQ(urls.back(), base +
                               "write/player_insert.php?flag=2&playername=546L5bCP5piO&country=VFc=&age=0"
                               "&gender=M&id=" +
                               std::to_string(id) + "&withphoto=1&token=***");
    EXPECT_NE(std::find(printed.begin(), printed.end(), "upload complete!"), printed.end());
    EXPECT_EQ(alerts, std::vector<std::string>{"Saved!"});

    const auto listed = json::parse(httptest::get(service.port(), "/write/ranking_all.php?").body);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["playername"], name);
    EXPECT_EQ(listed[0]["withphoto"], 1);
    EXPECT_EQ(httptest::get(service.port(), "/write/" + std::to_string(id) + ".jpg").status, 200);
}

// With moderation on, the photo waits for the operator: the leaderboard shows
// the child without it, and with it once approved.
TEST(ProfileEndToEnd, AChildFindsItselfOnTheLeaderboardWithItsPhotoOnceApproved) {
    httptest::ServerProcess service({"--moderation", "on"});
    const auto dir = freshRunFolder();
    writeBmp(dir / "picture.bmp", 64, 48);
    const std::string toTheLeaderboard = "wait 700\ntap 160 190\nwait 400\ntap 160 370\nwait 300\nsettle\nwait 600\n";

    const auto saved = runApp(dir,
                              "wait 700\nsettle\ntap 260 320\nwait 400\ntap 228 108\nwait 200\nsettle\n"
                              "tap 110 430\nsettle\nwait 100\n",
                              service);
    ASSERT_EQ(saved.exitCode, 0) << saved.text("stderr.txt");
    const auto printed = saved.trace();
    ASSERT_TRUE(std::any_of(printed.begin(), printed.end(), [](const json& e) {
        return e["ev"] == "print" && e["text"] == "upload complete!";
    })) << "the photo never reached the service";
    const int64_t id = saved.json("docs/playerinfo.json")[0]["mysql_player_id"];

    const auto waiting = runApp(dir, toTheLeaderboard + "dump waiting.json\n", service);
    ASSERT_EQ(waiting.exitCode, 0) << waiting.text("stderr.txt");
    const auto before = waiting.json("waiting.json");
    ASSERT_NE(findId(before, "name_1"), nullptr);
    EXPECT_EQ((*findId(before, "name_1"))["text"], "Mia");
    EXPECT_EQ(findId(before, "photo_1"), nullptr);

    const auto approved = httptest::runToEnd({"moderate", "approve", std::to_string(id), "--db", service.db()});
    ASSERT_EQ(approved.exitCode, 0) << approved.err;

    const auto shown = runApp(dir, toTheLeaderboard + "dump approved.json\n", service);
    ASSERT_EQ(shown.exitCode, 0) << shown.text("stderr.txt");
    const auto after = shown.json("approved.json");
    ASSERT_NE(findId(after, "photo_1"), nullptr);
    EXPECT_FLOAT_EQ((*findId(after, "photo_1"))["alpha"].get<float>(), 1);
}

}  // namespace
