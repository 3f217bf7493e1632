/*
 * Places an object on screen by chaining transforms up through its parents, and works out from
 * that chain where it is and whether a point hits it. Drawing goes the other way: draw is handed
 * the parent's combined transform and alpha, so it need not walk up. Removal and reordering are
 * passed to the parent group, which holds the list.
 */
#include "engine/display/display_object.h"

#include "engine/display/group.h"
#include "engine/render/canvas.h"

namespace engine {

float DisplayObject::get(Property p) const {
    switch (p) {
        case Property::X: return x;
        case Property::Y: return y;
        case Property::Rotation: return rotation;
        case Property::XScale: return xScale;
        case Property::YScale: return yScale;
        case Property::Alpha: return alpha;
        case Property::Width: return width();
        case Property::Height: return height();
    }
    return 0;
}

void DisplayObject::set(Property p, float value) {
    switch (p) {
        case Property::X: x = value; break;
        case Property::Y: y = value; break;
        case Property::Rotation: rotation = value; break;
        case Property::XScale: xScale = value; break;
        case Property::YScale: yScale = value; break;
        case Property::Alpha: alpha = value; break;
        case Property::Width: setSize(value, height()); break;
        case Property::Height: setSize(width(), value); break;
    }
}

void DisplayObject::removeSelf() {
    if (parent_) parent_->remove(this);
}

void DisplayObject::toFront() {
    if (parent_) parent_->bringToFront(this);
}

Point DisplayObject::anchorOffset() const {
    // With anchorX 0 and width 100 this gives x 50: the centre lies 50 right of the anchor.
    return {(0.5f - anchorX) * width(), (0.5f - anchorY) * height()};
}

Affine DisplayObject::localTransform() const {
    return Affine::of(x, y, rotation, xScale, yScale);
}

Affine DisplayObject::contentTransform() const {
    Affine m = localTransform();
    // Each parent multiplies from the left, so a point goes through the nearest group first and
    // the outermost last.
    for (const Group* g = parent_; g; g = g->parent()) m = g->localTransform() * m;
    return m;
}

Point DisplayObject::contentCentre() const {
    return contentTransform().apply(anchorOffset());
}

bool DisplayObject::visibleOnStage() const {
    for (const DisplayObject* o = this; o; o = o->parent())
        if (!o->visible) return false;
    return true;
}

float DisplayObject::effectiveAlpha() const {
    float a = 1;
    for (const DisplayObject* o = this; o; o = o->parent()) a *= o->alpha;
    return a;
}

void DisplayObject::draw(Canvas& canvas, const Affine& parent, float parentAlpha) const {
    const float a = parentAlpha * alpha;
    // Returning here skips drawSelf, and with it a group's whole subtree.
    if (!visible || a <= 0) return;
    drawSelf(canvas, parent * localTransform(), a);
}

bool DisplayObject::hitTest(Point content) const {
    Affine inverse;
    // A zero scale has no inverse, so such an object can't be hit.
    if (!contentTransform().invert(inverse)) return false;
    // In the local frame the rectangle is upright, so plain comparisons do; its edges count as
    // inside.
    const Point local = inverse.apply(content);
    const Point centre = anchorOffset();
    const float hw = width() / 2, hh = height() / 2;
    return local.x >= centre.x - hw && local.x <= centre.x + hw && local.y >= centre.y - hh && local.y <= centre.y + hh;
}

}  // namespace engine
