#pragma once
// A group draws its children in insertion order (the last on top). Its alpha
// and visibility apply to all of them.

#include <memory>
#include <optional>
#include <vector>

#include "engine/display/display_object.h"

namespace engine {

class Group : public DisplayObject {
public:
    const char* kind() const override { return "group"; }

    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    size_t numChildren() const { return children_.size(); }

    // Puts the object on top of this group, taking it from its old group if it had one.
    void insert(std::shared_ptr<DisplayObject> child);
    // Removes one child for good (see DisplayObject::removeSelf).
    void remove(DisplayObject* child);
    // Removes every child, the topmost first.
    void clear();
    void bringToFront(DisplayObject* child);

    // When set, the children show only inside this rectangle of the group's
    // frame (on screen, the upright rectangle around it), and are touched
    // and measured only there.
    std::optional<Box> clip;
    // Whether a content point lies inside the clip (always, without one).
    bool clipContains(Point content) const;

    // Bounds of the visible children, in this group's frame.
    float width() const override;
    float height() const override;
    bool hitTest(Point content) const override;
    // What the visible children cover, in the group's own frame.
    struct Bounds {
        float minX, minY, maxX, maxY;
        bool empty;
    };
    Bounds bounds() const;

protected:
    void markRemoved() override;
    void drawSelf(Canvas& canvas, const Affine& transform, float alpha) const override;
    // A group is placed by its origin; anchors do not apply to it.
    Point anchorOffset() const override { return {}; }

private:
    void detach(DisplayObject* child);

    std::vector<std::shared_ptr<DisplayObject>> children_;
};

// Makes an object of type T (constructed from args) as the top child of
// parent; display objects are always made this way, owned by their group.
template <class T, class... Args>
std::shared_ptr<T> make(Group* parent, Args&&... args) {
    auto obj = std::shared_ptr<T>(new T(std::forward<Args>(args)...));
    if (parent) parent->insert(obj);
    return obj;
}

}  // namespace engine
