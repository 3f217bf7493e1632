#pragma once
// A JSON object of single values, read without building a tree, so that no
// depth of nesting in a hostile file can exhaust the stack.

#include <map>
#include <string>

namespace engine {

// Adds each member of the object to `out` as text: strings as they are,
// numbers as written, true and false as words. False with a reason when the
// text is not such an object (a nested value, null, broken JSON); `out` is
// then unchanged.
bool parseFlatObject(const std::string& text, std::map<std::string, std::string>& out, std::string& error);

}  // namespace engine
