/*
 * Each call first leaves an "ad" event in the trace; showBanner may then draw a grey strip and its
 * label straight on the runtime's overlay, not in a scene's view.
 */
#include "shell/ads.h"

#include "engine/display/shapes.h"
#include "engine/runtime/runtime.h"

namespace pebbleward::ads {

namespace {

constexpr float kBannerHeight = 50;  // the standard phone banner: full width, 50 units high

}  // namespace

void init(engine::Runtime& rt, const std::string& provider, const std::string& unit) {
    rt.trace().event("ad", {{"call", "init"}, {"provider", provider}, {"unit", unit}});
}

void showBanner(engine::Runtime& rt, float x, float y) {
    rt.trace().event("ad", {{"call", "show"}, {"kind", "banner"}, {"x", x}, {"y", y}});
    // Tested after the event, so the trace holds the call even when nothing is drawn.
    if (!rt.settings().flag("ads", false)) return;

    auto strip = engine::make<engine::Rect>(&rt.overlay(), static_cast<float>(rt.content().width), kBannerHeight);
    strip->id = "ad_banner";
    // Anchor 0 puts the strip's top-left corner at (x, y); at (0, 0) on content 320 wide, the
    // label goes to (160, 25).
    strip->anchorX = strip->anchorY = 0;
    strip->setPosition(x, y);
    strip->fill = engine::Color::rgb255(236, 236, 236, 230);
    strip->stroke = engine::Color::rgb255(190, 190, 190);
    strip->strokeWidth = 1;
    auto label = engine::make<engine::Text>(&rt.overlay(), rt.graphics(), "Ad",
                                            engine::TextStyle{"system", 14, engine::Color::rgb255(140, 140, 140)});
    label->setPosition(x + strip->width() / 2, y + kBannerHeight / 2);
}

}  // namespace pebbleward::ads
