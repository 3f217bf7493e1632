// Every character of every set, opened, traced to its end and closed: by a
// finger on its points, voiced on each button, with every file the screens'
// own tables name shipped and loading, so nothing is logged missing; by a
// finger 10 units off every stroke, at a child's pace and fast; and with
// every stroke's number at its start, above every marker.

#include <functional>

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

const Set kSets[] = {
    {"scr_letter_level", nullptr, "cap_alphabet.json", 1, 26, 40, true},
    {"scr_sml_alphabet", nullptr, "sml_alphabet.json", 1, 26, 40, true},
    {"scr_roma_number", nullptr, "roma_number.json", 0, 9, 40, true},
    {"scr_chinese", nullptr, "chn_number.json", 1, 10, -20, true},
    {"scr_chinese", "btn_right", "chn_words.json", 1, 16, 0, false},
};

class EveryCharacter : public TracingTest {
protected:
    // Opens every character's board in turn, calls `withBoard` on it and closes it again.
    void forEachBoard(const std::function<void(const Set&, int id, const std::string& name)>& withBoard) {
        for (const auto& set : kSets) {
            open(set.screen);
            if (set.page) tap(set.page);
            for (int id = set.first; id <= set.last; ++id) {
                tap(std::to_string(id));
                withBoard(set, id, std::string(set.pointsFile) + " #" + std::to_string(id));
                tap("btn_back");
            }
            tap("btn_home");
            runFrames(*rt, 300);
        }
    }
    std::vector<std::vector<engine::Point>> strokesOnBoard(const Set& set, int id) const {
        auto strokes = shippedStrokes(set.pointsFile, id);
        for (auto& stroke : strokes)
            for (auto& p : stroke) p = onBoard(p, set.markerOffsetY);
        return strokes;
    }
};

TEST_F(EveryCharacter, OpensTracesAndSpeaksWithEveryFileShipped) {
    forEachBoard([&](const Set& set, int id, const std::string& name) {
        std::vector<engine::Point> path;
        for (const auto& p : shippedPoints(set.pointsFile, id)) path.push_back(onBoard(p, set.markerOffsetY));
        slide(path);
        EXPECT_TRUE(markers().empty()) << name;
        if (set.voiced)
            for (const char* voice : {"eng", "chn", "hk"}) tap(voice);
        runFrames(*rt, 1100);
    });
    for (const auto& log : events("log")) ADD_FAILURE() << log["text"];
}

// A finger that keeps 10 units to either side of every stroke, one touch a
// stroke, with touch events 4 units apart (120 units a second, a child's
// pace) or 16 apart (fast), reaches every marker with the default
// trace_tolerance. At a child's pace that completes the character; a fast
// finger outruns markers where they lie closer than its events (inside
// curves, the words' finer trail), and those pass one a movement as it goes
// on, since a movement passes one marker at most.
TEST_F(EveryCharacter, AFingerTenUnitsOffItsStrokesTracesItSlowOrFast) {
    struct Finger {
        float offset, spacing;
        bool outruns;
    };
    const Finger fingers[] = {{10, 4, false}, {-10, 4, false}, {10, 16, true}, {-10, 16, true}};
    for (const auto& finger : fingers)
        forEachBoard([&](const Set& set, int id, const std::string& name) {
            const std::string how = name + ", " + std::to_string(static_cast<int>(finger.offset)) + " off, events " +
                                    std::to_string(static_cast<int>(finger.spacing)) + " apart";
            for (const auto& stroke : strokesOnBoard(set, id))
                slide(fingerAlong(stroke, finger.offset, finger.spacing));
            if (!finger.outruns) {
                EXPECT_TRUE(markers().empty()) << how << ": " << markers().size() << " markers left";
                return;
            }
            for (size_t left = markers().size(); left > 0; --left) {
                touch({20, 440}, {{21, 440}});  // one movement far from every marker: it passes one already reached
                ASSERT_EQ(markers().size(), left - 1) << how;
            }
        });
}

TEST_F(EveryCharacter, EveryStrokeStartsWithItsNumberAboveEveryMarker) {
    forEachBoard([&](const Set& set, int id, const std::string& name) {
        const auto strokes = strokesOnBoard(set, id);
        const auto shown = all();
        size_t lastMarker = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            if (std::dynamic_pointer_cast<pebbleward::Marker>(shown[i])) lastMarker = i;
        for (size_t s = 0; s < strokes.size(); ++s) {
            const std::string number = "start_" + std::to_string(s + 1);
            const auto found = std::find_if(shown.begin(), shown.end(), [&](auto& o) { return o->id == number; });
            ASSERT_NE(found, shown.end()) << name << " " << number;
            EXPECT_GT(static_cast<size_t>(found - shown.begin()), lastMarker) << name << " " << number;
            EXPECT_NEAR((*found)->x, strokes[s][0].x, 0.01) << name << " " << number;
            EXPECT_NEAR((*found)->y, strokes[s][0].y, 0.01) << name << " " << number;
        }
        EXPECT_FALSE(find("start_" + std::to_string(strokes.size() + 1))) << name;
    });
}

}  // namespace
