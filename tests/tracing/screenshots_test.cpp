// Pictures of boards before, during and after tracing, for a person to look
// at: they go to the folder PEBBLEWARD_TRACING_SHOTS names, or a temporary one.

#include <cstdlib>
#include <filesystem>

#include "tracing_fixture.h"

namespace {

// One board to picture. The taps lead to it from the chooser, while pointsFile and id name the
// strokes to trace; markerOffsetY has to equal the offset the board itself uses, or the finger
// misses the markers.
struct Shot {
    const char* name;
    const char* screen;
    std::vector<std::string> taps;
    const char* pointsFile;
    int id;
    float markerOffsetY;
};

TEST_F(TracingTest, ScreenshotsOfBoards) {
    const char* asked = std::getenv("PEBBLEWARD_TRACING_SHOTS");
    const std::filesystem::path folder =
        asked ? std::filesystem::path(asked) : std::filesystem::temp_directory_path() / "pw-tracing-shots";
    std::filesystem::create_directories(folder);
    const Shot shots[] = {
        {"capital_A", "scr_letter_level", {"1"}, "cap_alphabet.json", 1, 40},
        {"small_g", "scr_sml_alphabet", {"7"}, "sml_alphabet.json", 7, 40},
        {"digit_5", "scr_roma_number", {"5"}, "roma_number.json", 5, 40},
        {"number_4", "scr_chinese", {"4"}, "chn_number.json", 4, -20},
        {"word_9", "scr_chinese", {"btn_right", "9"}, "chn_words.json", 9, 0},
    };
    // Both pairs give two pixels to a content unit; the second is a taller screen, where the
    // board's centre moves down.
    const std::pair<engine::Size, const char*> sizes[] = {{{320, 480}, "640x960"}, {{320, 570}, "640x1140"}};
    const auto save = [&](const std::string& name) {
        const auto file = folder / (name + ".png");
        ASSERT_TRUE(rt->screenshot(file.string()));
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    };
    for (const auto& [size, screen] : sizes)
        for (const auto& s : shots) {
            start(size, PEBBLEWARD_ASSETS_DIR, screen);
            const std::string stem = std::string(s.name) + "_" + std::to_string(size.height);
            open(s.screen);
            save(stem + "_0_chooser");
            for (const auto& t : s.taps) tap(t);
            save(stem + "_1_before");
            std::vector<engine::Point> path;
            // Stored points belong to a 320 x 480 screen, so they move with the centre. With
            // offset 40 on 320 x 570, (100, 100) becomes (100, 100 + 40 + 285 - 240) = (100, 185).
            for (const auto& p : shippedPoints(s.pointsFile, s.id))
                path.push_back({p.x + app->W / 2 - 160, p.y + s.markerOffsetY + app->H / 2 - 240});
            // Half the points, then the finger lifts, so the picture shows a board part way
            // through. The next slide is a new touch that starts again from the first point.
            slide({path.begin(), path.begin() + static_cast<long>(path.size() / 2)});
            save(stem + "_2_during");
            slide(path);
            runFrames(*rt, 1700);
            save(stem + "_3_after");
        }
}

}  // namespace
