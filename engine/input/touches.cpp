/*
 * Routes each touch from its beginning to its end. A new touch records where it began and which
 * objects could take its tap; each phase then goes to the focused object, or else down the objects
 * hit until a handler claims it. Handlers can change both the tree and the touch table, so the
 * code works on copies and checks objects again before calling them.
 */
#include "engine/input/touches.h"

#include <cmath>
#include <vector>

#include "engine/display/group.h"

namespace engine {

namespace {

// Every visible object under the point that listens, topmost first: within a
// group its children (last inserted first), then the group itself.
template <class Has>
void collectHits(const DisplayObject& obj, Point at, Has has, std::vector<std::shared_ptr<DisplayObject>>& hits) {
    if (!obj.visible) return;
    bool childHit = false;
    if (auto* group = dynamic_cast<const Group*>(&obj)) {
        if (!group->clipContains(at)) return;
        const auto& kids = group->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            const size_t before = hits.size();
            collectHits(**it, at, has, hits);
            // A child that is hit counts even if it does not listen, so a group with a handler
            // gets touches on its plain children.
            childHit = childHit || hits.size() > before || ((*it)->visible && (*it)->hitTest(at));
        }
        if (childHit && has(obj)) hits.push_back(std::const_pointer_cast<DisplayObject>(obj.shared_from_this()));
        return;
    }
    if (has(obj) && obj.hitTest(at)) hits.push_back(std::const_pointer_cast<DisplayObject>(obj.shared_from_this()));
}

}  // namespace

void Touches::dispatch(TouchPhase phase, int touchId, Point at) {
    if (phase == TouchPhase::Began) {
        if (blocked_) return;
        std::vector<std::shared_ptr<DisplayObject>> hits;
        collectHits(
            root_, at, [](const DisplayObject& o) { return static_cast<bool>(o.onTap); }, hits);
        // Recorded before any handler runs, so a handler for the first phase can already call
        // setFocus for this touch.
        active_[touchId] = {at, at, {}, {hits.begin(), hits.end()}};
    }
    auto it = active_.find(touchId);
    if (it == active_.end()) return;  // a touch that began while blocked, or never began
    const Point start = it->second.start;
    const auto focus = alive(it->second.focus);
    std::vector<std::weak_ptr<DisplayObject>> tapCandidates;
    it->second.last = at;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        tapCandidates = std::move(it->second.tapCandidates);
        // Erased before the handlers run: one that calls cancelAll() does not end this touch a
        // second time.
        active_.erase(it);
    }

    TouchEvent event{touchId, phase, at.x, at.y, start.x, start.y, nullptr};
    if (focus) {
        event.target = focus;
        event.focused = true;
        if (focus->onTouch) focus->onTouch(event);
    } else {
        offer(event);
    }

    // A touch from (100, 100) to (106, 108) moved exactly 10 and still counts as a tap. This does
    // not depend on whether an onTouch handler claimed the touch.
    if (phase == TouchPhase::Ended && std::hypot(at.x - start.x, at.y - start.y) <= kTapSlop)
        offerTap(tapCandidates, at);
}

void Touches::offer(TouchEvent event) {
    std::vector<std::shared_ptr<DisplayObject>> hits;
    collectHits(
        root_, {event.x, event.y}, [](const DisplayObject& o) { return static_cast<bool>(o.onTouch); }, hits);
    for (auto& obj : hits) {
        if (obj->removed() || !obj->onTouch) continue;  // an earlier handler took it away
        event.target = obj;
        auto handler = obj->onTouch;  // the handler may replace itself
        if (handler(event)) return;
    }
}

void Touches::offerTap(const std::vector<std::weak_ptr<DisplayObject>>& candidates, Point at) {
    for (const auto& weak : candidates) {
        auto obj = alive(weak);
        // Tested again where the finger lifted: the object may have moved, been hidden or lost its
        // handler since the touch began.
        if (!obj || !obj->onTap || !obj->visibleOnStage() || !obj->hitTest(at)) continue;
        auto handler = obj->onTap;
        if (handler({at.x, at.y, obj})) return;
    }
}

void Touches::setFocus(const std::shared_ptr<DisplayObject>& obj, int touchId) {
    auto it = active_.find(touchId);
    // A touch that is not in progress is ignored, so no entry is made for it.
    if (it != active_.end()) it->second.focus = obj;
}

void Touches::cancelAll() {
    // Copied first, because dispatch erases from active_ while this goes through the touches.
    std::vector<std::pair<int, Point>> open;
    for (const auto& [id, touch] : active_) open.emplace_back(id, touch.last);
    for (const auto& [id, at] : open) dispatch(TouchPhase::Cancelled, id, at);
}

}  // namespace engine
