#pragma once
// The first object with this id at or below `node`, in drawing order, that
// is still on the stage; null when there is none.

#include <memory>
#include <string>

#include "engine/display/group.h"

inline std::shared_ptr<engine::DisplayObject> findById(const engine::DisplayObject& node, const std::string& id) {
    if (node.id == id && !node.removed())
        return std::const_pointer_cast<engine::DisplayObject>(node.shared_from_this());
    if (auto* group = dynamic_cast<const engine::Group*>(&node))
        for (const auto& child : group->children())
            if (auto hit = findById(*child, id)) return hit;
    return nullptr;
}
