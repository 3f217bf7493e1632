/*
 * Keeps an ordered list of children and a matching parent link in each child; insert, remove and
 * clear change both together. Moving a child only detaches it, while remove and clear also mark it
 * and its subtree removed. Size, drawing and hit testing are worked out from the current children
 * at each call, limited by the clip when there is one.
 */
#include "engine/display/group.h"

#include <algorithm>
#include <limits>

#include "engine/render/canvas.h"

namespace engine {

void Group::insert(std::shared_ptr<DisplayObject> child) {
    if (!child || child.get() == this) return;
    if (child->parent_) child->parent_->detach(child.get());
    // Set before the push, because the move leaves `child` empty.
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void Group::detach(DisplayObject* child) {
    // From the top: what goes is most often what came last.
    auto it = std::find_if(children_.rbegin(), children_.rend(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.rend()) return;
    // Keep the child alive until its parent link is cleared.
    auto keep = *it;
    // A reverse iterator's base() is one element further on, so step first: for the last of three
    // children, base() is the end and next(it).base() is index 2.
    children_.erase(std::next(it).base());
    keep->parent_ = nullptr;
}

void Group::remove(DisplayObject* child) {
    if (!child || child->parent_ != this) return;
    // The list may hold the last reference, and markRemoved still needs the object after detach.
    auto keep = child->shared_from_this();
    detach(child);
    keep->markRemoved();
}

void Group::clear() {
    // Topmost first, each taken straight off the back: emptying stays linear.
    while (!children_.empty()) {
        auto child = std::move(children_.back());
        children_.pop_back();
        child->parent_ = nullptr;
        child->markRemoved();
    }
}

void Group::bringToFront(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    auto keep = *it;
    children_.erase(it);
    children_.push_back(std::move(keep));
}

void Group::markRemoved() {
    // Marks the group itself first, then goes down through nested groups by the virtual call.
    DisplayObject::markRemoved();
    // Children stay attached (the subtree goes as a whole) but are all gone.
    for (auto& c : children_) c->markRemoved();
}

Group::Bounds Group::bounds() const {
    // The limits start inside out, so the first corner sets all four.
    Bounds b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
             std::numeric_limits<float>::lowest(), true};
    for (const auto& c : children_) {
        if (!c->visible) continue;
        const Affine m = c->localTransform();
        const Point centre = c->anchorOffset();
        const float hw = c->width() / 2, hh = c->height() / 2;
        // Turning can make any corner the extreme: a 100 by 20 child turned 90 degrees covers 20
        // by 100.
        for (Point corner : {Point{-hw, -hh}, Point{hw, -hh}, Point{hw, hh}, Point{-hw, hh}}) {
            const Point p = m.apply({centre.x + corner.x, centre.y + corner.y});
            b.minX = std::min(b.minX, p.x);
            b.minY = std::min(b.minY, p.y);
            b.maxX = std::max(b.maxX, p.x);
            b.maxY = std::max(b.maxY, p.y);
            b.empty = false;
        }
    }
    if (clip && !b.empty) {
        // Intersects with the clip: children over x 0 to 40 and a clip from 50 to 150 give min 50,
        // max 40, which counts as empty.
        b = {std::max(b.minX, clip->x), std::max(b.minY, clip->y), std::min(b.maxX, clip->x + clip->width),
             std::min(b.maxY, clip->y + clip->height), false};
        b.empty = b.minX > b.maxX || b.minY > b.maxY;
    }
    return b;
}

float Group::width() const {
    const auto b = bounds();
    return b.empty ? 0 : b.maxX - b.minX;
}

float Group::height() const {
    const auto b = bounds();
    return b.empty ? 0 : b.maxY - b.minY;
}

void Group::drawSelf(Canvas& canvas, const Affine& transform, float alpha) const {
    // A refused clip returns before popClip, so pops match successful pushes.
    if (clip && !canvas.pushClip(transform, *clip)) return;
    for (const auto& c : children_) c->draw(canvas, transform, alpha);
    if (clip) canvas.popClip();
}

bool Group::clipContains(Point content) const {
    if (!clip) return true;
    Affine inverse;
    return contentTransform().invert(inverse) && clip->contains(inverse.apply(content));
}

bool Group::hitTest(Point content) const {
    if (!clipContains(content)) return false;
    // The point is passed on in content units, since each child inverts its own full transform.
    for (const auto& c : children_)
        if (c->visible && c->hitTest(content)) return true;
    return false;
}

}  // namespace engine
