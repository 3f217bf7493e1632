#pragma once
// The display tree as JSON, for the headless driver and tests.

#include <nlohmann/json.hpp>

namespace engine {

class DisplayObject;

// Every object in drawing order: kind, image or text, id, x and y as set,
// cx and cy (its centre in content units), width, height, rotation, scales,
// alpha, visible, and a group's children.
nlohmann::json dumpTree(const DisplayObject& root);

}  // namespace engine
