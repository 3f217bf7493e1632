// What a board shows a young child beside the markers: the ink under the
// finger, the hand that demonstrates a stroke, the numbered starts with
// their arrows, and the voice buttons going down under a finger. On a board
// of two hand-made strokes: four markers to the right, then three downwards.

#include <gmock/gmock.h>

#include <cmath>

#include "board_fixture.h"
#include "engine/display/dump.h"
#include "engine/display/polyline.h"

namespace {

using engine::Point;
using testing::ElementsAre;

const pebbleward::TracePath kTwoStrokes{
    {{100, 100}, {116, 100}, {132, 100}, {148, 100}, {200, 150}, {200, 166}, {200, 182}}, {0, 4}};

class Guidance : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        openBoardWith(kTwoStrokes);
    }
    std::shared_ptr<engine::DisplayObject> hand() const { return find("demo_hand"); }
    // Frames until the hand shows (at most 10 s); the ms that took.
    double msUntilTheHandComes() {
        const double from = rt->nowMs();
        while (!hand() && rt->nowMs() - from < 10000) rt->stepFrame();
        return rt->nowMs() - from;
    }
    Point handAt() const { return {hand()->x, hand()->y}; }
    std::vector<float> scales() const {
        std::vector<float> s;
        for (const auto& m : markers()) s.push_back(m->xScale);
        return s;
    }
    // Where in the drawing order (bottom first) the first object of this kind or file lies.
    size_t drawnAt(const std::function<bool(const engine::DisplayObject&)>& is) const {
        const auto shown = all();
        return static_cast<size_t>(std::find_if(shown.begin(), shown.end(), [&](auto& o) { return is(*o); }) -
                                   shown.begin());
    }
};

void collectInk(const nlohmann::json& node, std::vector<nlohmann::json>& out) {
    if (node["kind"] == "ink") out.push_back(node);
    if (node.contains("children"))
        for (const auto& child : node["children"]) collectInk(child, out);
}

TEST_F(Guidance, InkFollowsEachTouchBetweenTheCharacterAndTheMarkersAndGoesWithTheReveal) {
    touch({50, 300}, {{60, 300}, {70, 305}, {80, 310}});
    tapAt({50, 350});  // a touch that does not move draws nothing
    touch({40, 200}, {{45, 200}});
    std::vector<nlohmann::json> ink;
    collectInk(engine::dumpTree(rt->appLayer()), ink);
    ASSERT_EQ(ink.size(), 2u);
    EXPECT_EQ(ink[0]["points"], 4);
    EXPECT_EQ(ink[1]["points"], 2);
    const auto lines = all<engine::Polyline>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->points().back().y, 310);
    EXPECT_FLOAT_EQ(lines[0]->lineWidth(), kConfig.laterMarker.width);

    const auto isInk = [](const engine::DisplayObject& o) { return std::string(o.kind()) == "ink"; };
    EXPECT_LT(drawnAt([](auto& o) { return o.id == "letter_img"; }), drawnAt(isInk));
    EXPECT_LT(drawnAt(isInk), drawnAt([](auto& o) { return dynamic_cast<const pebbleward::Marker*>(&o); }));

    for (const auto& p : kTwoStrokes.points) touch(p, {p});  // every marker in order: the reveal
    const float before = lines[0]->effectiveAlpha();
    runFrames(*rt, 800);
    EXPECT_LT(lines[0]->effectiveAlpha(), before);
    runFrames(*rt, 900);
    ink.clear();
    collectInk(engine::dumpTree(rt->appLayer()), ink);
    EXPECT_TRUE(ink.empty());
    touch({50, 300}, {{60, 300}});  // the character is traced: no more ink
    EXPECT_TRUE(all<engine::Polyline>().empty());
}

// The hand starts on the first marker as the board opens, travels the first
// stroke at 120 units a second, each marker pulsing as it comes, rests on
// the stroke's end and goes; 4 s later, with nothing passed, it comes back.
TEST_F(Guidance, TheHandShowsTheFirstStrokeAtAChildsPaceAndAgainAfterFourSecondsWithoutAPass) {
    ASSERT_TRUE(hand());
    EXPECT_FLOAT_EQ(handAt().x, 100);
    const double opened = rt->nowMs();
    std::vector<float> largest(7, 1);
    while (hand()) {
        const double t = rt->nowMs() - opened;
        EXPECT_NEAR(handAt().x, std::min(100 + 0.12 * t, 148.0), 0.01) << t;
        EXPECT_FLOAT_EQ(handAt().y, 100) << "the hand keeps to the first stroke";
        const auto now = scales();
        for (size_t i = 0; i < now.size(); ++i) largest[i] = std::max(largest[i], now[i]);
        rt->stepFrame();
    }
    const double ended = rt->nowMs();
    EXPECT_NEAR(ended - opened, 400 + 500, rt->frameMs());  // 48 units, then a rest
    EXPECT_THAT(largest,
                ElementsAre(testing::Gt(1.4f), testing::Gt(1.4f), testing::Gt(1.4f), testing::Gt(1.4f), 1, 1, 1));
    EXPECT_THAT(scales(), testing::Each(1.0f));

    EXPECT_NEAR(msUntilTheHandComes(), 4000, rt->frameMs());
    ASSERT_TRUE(hand());
    EXPECT_FLOAT_EQ(handAt().x, 100);
}

TEST_F(Guidance, ATouchStopsTheHandAtOnceAndTheNextComesForTheCurrentStroke) {
    runFrames(*rt, 200);
    ASSERT_TRUE(hand());
    rt->injectTouch(engine::TouchPhase::Began, 3, kFar);
    EXPECT_FALSE(hand());
    EXPECT_THAT(scales(), testing::Each(1.0f));
    rt->injectTouch(engine::TouchPhase::Ended, 3, kFar);

    for (const auto& p : std::vector<Point>(kTwoStrokes.points.begin(), kTwoStrokes.points.begin() + 4))
        touch(p, {p});  // the first stroke
    EXPECT_NEAR(msUntilTheHandComes(), 4000, rt->frameMs());
    ASSERT_TRUE(hand());
    EXPECT_FLOAT_EQ(handAt().x, 200);
    EXPECT_FLOAT_EQ(handAt().y, 150);

    // While a finger moves on the board nothing is shown; lain still for the
    // wait, it counts as lifted (its end may go to a button beneath).
    rt->injectTouch(engine::TouchPhase::Began, 3, kFar);
    for (int i = 0; i < 180; ++i) {
        rt->injectTouch(engine::TouchPhase::Moved, 3, {kFar.x + static_cast<float>(i % 2), kFar.y});
        rt->stepFrame();
    }
    EXPECT_FALSE(hand());
    EXPECT_NEAR(msUntilTheHandComes(), 4000, rt->frameMs());
}

// Once the character is traced there is nothing left to show: the button goes.
TEST_F(Guidance, ShowMeShowsTheRestOfTheCurrentStroke) {
    touch(kTwoStrokes.points[0], {kTwoStrokes.points[0]});
    touch(kTwoStrokes.points[1], {kTwoStrokes.points[1]});
    tap("btn_showme");  // the hand starts as the finger lifts, a frame ago
    ASSERT_TRUE(hand());
    EXPECT_NEAR(handAt().x, 132, 0.12 * rt->frameMs() + 0.01);
    EXPECT_FLOAT_EQ(handAt().y, 100);
    runFrames(*rt, 300);
    ASSERT_TRUE(hand());
    EXPECT_FLOAT_EQ(handAt().x, 148);
    EXPECT_FLOAT_EQ(handAt().y, 100);

    for (size_t i = 2; i < kTwoStrokes.points.size(); ++i) touch(kTwoStrokes.points[i], {kTwoStrokes.points[i]});
    EXPECT_TRUE(markers().empty());
    EXPECT_FALSE(hand());
    EXPECT_FALSE(find("btn_showme"));
    EXPECT_TRUE(find("eng"));
}

// Each stroke's number stands on its first marker until that marker passes;
// arrows along the stroke sit on the next three markers, fainter each.
TEST_F(Guidance, NumberedStartsAndArrowsShowWhereAndWhichWay) {
    struct Arrow {
        float x, y, rotation, alpha;
        bool operator==(const Arrow&) const = default;
    };
    const auto arrows = [this] {
        std::vector<Arrow> shown;
        for (const auto& a : images("images/direction.png"))
            shown.push_back({a->x, a->y, static_cast<float>(std::lround(a->rotation)), a->alpha});
        return shown;
    };
    const auto at = [this](const char* id) {
        auto o = find(id);
        return o ? Point{o->x, o->y} : Point{-1, -1};
    };
    EXPECT_FLOAT_EQ(at("start_1").x, 100);
    EXPECT_FLOAT_EQ(at("start_2").x, 200);
    EXPECT_THAT(arrows(), ElementsAre(Arrow{116, 100, 0, 1}, Arrow{132, 100, 0, 0.7f}, Arrow{148, 100, 0, 0.4f}));

    touch(kTwoStrokes.points[0], {kTwoStrokes.points[0]});
    EXPECT_FALSE(find("start_1"));
    EXPECT_THAT(arrows(), ElementsAre(Arrow{116, 100, 0, 1}, Arrow{132, 100, 0, 0.7f}, Arrow{148, 100, 0, 0.4f}));

    for (int i = 1; i < 4; ++i) touch(kTwoStrokes.points[i], {kTwoStrokes.points[i]});
    EXPECT_TRUE(find("start_2"));
    EXPECT_THAT(arrows(), ElementsAre(Arrow{200, 166, 90, 1}, Arrow{200, 182, 90, 0.7f}));
    touch(kTwoStrokes.points[4], {kTwoStrokes.points[4]});
    EXPECT_FALSE(find("start_2"));
}

TEST_F(Guidance, AVoiceButtonGoesDownUnderTheFinger) {
    const auto centre = find("eng")->contentCentre();
    rt->injectTouch(engine::TouchPhase::Began, 4, centre);
    EXPECT_EQ(images("images/lang_eng_ovr.png").size(), 1u);
    EXPECT_TRUE(images("images/lang_eng.png").empty());
    rt->injectTouch(engine::TouchPhase::Ended, 4, centre);
    EXPECT_TRUE(images("images/lang_eng_ovr.png").empty());
    EXPECT_EQ(images("images/lang_eng.png").size(), 1u);
}

}  // namespace
