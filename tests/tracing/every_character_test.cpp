// Every character of every set, opened, traced to its end, voiced on each
// button and closed: every file the screens' own tables name is shipped and
// loads, so nothing is logged missing.

#include "tracing_fixture.h"

namespace {

struct Set {
    const char* screen;
    const char* page;  // the paging button that shows the set, if any
    const char* pointsFile;
    int first, last;
    float markerOffsetY;
    bool voiced;
};

TEST_F(TracingTest, EveryCharacterOpensTracesAndSpeaksWithEveryFileShipped) {
    const Set sets[] = {
        {"scr_letter_level", nullptr, "cap_alphabet.json", 1, 26, 40, true},
        {"scr_sml_alphabet", nullptr, "sml_alphabet.json", 1, 26, 40, true},
        {"scr_roma_number", nullptr, "roma_number.json", 0, 9, 40, true},
        {"scr_chinese", nullptr, "chn_number.json", 1, 10, -20, true},
        {"scr_chinese", "btn_right", "chn_words.json", 1, 16, 0, false},
    };
    for (const auto& set : sets) {
        open(set.screen);
        if (set.page) tap(set.page);
        for (int id = set.first; id <= set.last; ++id) {
            const std::string name = std::string(set.pointsFile) + " #" + std::to_string(id);
            tap(std::to_string(id));
            std::vector<engine::Point> path;
            for (const auto& p : shippedPoints(set.pointsFile, id)) path.push_back({p.x, p.y + set.markerOffsetY});
            slide(path);
            EXPECT_TRUE(markers().empty()) << name;
            if (set.voiced)
                for (const char* voice : {"eng", "chn", "hk"}) tap(voice);
            runFrames(*rt, 1100);
            tap("btn_back");
        }
        tap("btn_home");
        runFrames(*rt, 300);
    }
    for (const auto& log : events("log")) ADD_FAILURE() << log["text"];
}

}  // namespace
