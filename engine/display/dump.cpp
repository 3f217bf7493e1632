/*
 * Builds the JSON for one object and recurses through a group's children, first drawn first.
 */
#include "engine/display/dump.h"

#include "engine/display/group.h"

namespace engine {

nlohmann::json dumpTree(const DisplayObject& obj) {
    nlohmann::json out = {{"kind", obj.kind()}};
    obj.describe(out);
    if (!obj.id.empty()) out["id"] = obj.id;
    const Point centre = obj.contentCentre();
    // Written after describe, so these common fields win over any of the same name it set.
    out.update({{"x", obj.x},
                {"y", obj.y},
                {"cx", centre.x},
                {"cy", centre.y},
                {"width", obj.width()},
                {"height", obj.height()},
                {"rotation", obj.rotation},
                {"xScale", obj.xScale},
                {"yScale", obj.yScale},
                {"alpha", obj.alpha},
                {"visible", obj.visible}});
    if (auto* group = dynamic_cast<const Group*>(&obj)) {
        // Made before the loop so that an empty group still gets an empty list.
        auto children = nlohmann::json::array();
        for (const auto& c : group->children()) children.push_back(dumpTree(*c));
        out["children"] = std::move(children);
    }
    return out;
}

}  // namespace engine
