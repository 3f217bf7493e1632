#pragma once
// The base of everything drawn. Positions are in the parent's frame and name
// the anchor point (the centre unless the anchor says otherwise).
//
// A display object belongs to its parent group. Removing it (or emptying its
// group) marks it and everything below it removed: the clock drops their
// transitions, input skips them, and callbacks that hold a weak_ptr find them
// gone.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/common/affine.h"
#include "engine/display/touch_event.h"

namespace engine {

class Canvas;
class Group;

// The animatable numbers of a display object.
enum class Property { X, Y, Rotation, XScale, YScale, Alpha, Width, Height };

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // "group", "image", "text", "rect", "roundedRect", "button", ...
    virtual const char* kind() const = 0;

    float x = 0, y = 0;
    float rotation = 0;  // degrees, clockwise on screen
    float xScale = 1, yScale = 1;
    float alpha = 1;  // multiplies down the tree
    bool visible = true;
    float anchorX = 0.5f, anchorY = 0.5f;  // which point of the rectangle x and y place
    std::string id;

    virtual float width() const { return width_; }
    virtual float height() const { return height_; }
    virtual void setSize(float w, float h) {
        width_ = w;
        height_ = h;
    }
    void setPosition(float px, float py) {
        x = px;
        y = py;
    }

    float get(Property p) const;
    void set(Property p, float value);

    // Called with the touch phases that reach this object; returning true
    // claims the touch so nothing beneath sees it. Without a handler the
    // touch passes through.
    std::function<bool(const TouchEvent&)> onTouch;
    std::function<bool(const TapEvent&)> onTap;

    Group* parent() const { return parent_; }
    bool removed() const { return removed_; }
    // Takes the object out of its group for good; nothing happens when it is already out.
    void removeSelf();
    void toFront();

    Affine localTransform() const;
    Affine contentTransform() const;  // local to content coordinates, through every parent
    // The centre of the object's rectangle in content coordinates.
    Point contentCentre() const;
    // Whether every group up to the stage is visible, and this object too.
    bool visibleOnStage() const;
    // The product of the alphas up to the stage.
    float effectiveAlpha() const;

    // Draws this object (and, for groups, its children) when it is visible.
    // `parent` maps the parent's frame to content units; `parentAlpha` is the
    // product of the parents' alphas.
    void draw(Canvas& canvas, const Affine& parent, float parentAlpha) const;

    // Adds what the object shows to its entry in a dump of the display tree
    // ("image", "text", ...); the common fields are written by the dump.
    virtual void describe(nlohmann::json&) const {}

    // Whether a content point lies inside the object's rotated, scaled
    // rectangle (for groups: inside any visible child).
    virtual bool hitTest(Point content) const;

protected:
    // Where the rectangle's centre is relative to the anchor point, in local units.
    virtual Point anchorOffset() const;
    virtual void markRemoved() { removed_ = true; }
    // What the object itself shows, with its full transform and alpha.
    virtual void drawSelf(Canvas&, const Affine& /*transform*/, float /*alpha*/) const {}

    float width_ = 0, height_ = 0;

private:
    friend class Group;
    Group* parent_ = nullptr;
    bool removed_ = false;
};

// True while the object exists and is still on the stage.
template <class T>
std::shared_ptr<T> alive(const std::weak_ptr<T>& weak) {
    auto strong = weak.lock();
    return strong && !strong->removed() ? strong : nullptr;
}

}  // namespace engine
