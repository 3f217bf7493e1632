#pragma once
// Small helpers many screens share: emptying a layer, blinking an object,
// shuffling, and the document files screens seed, read and write.

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/group.h"
#include "engine/platform/folders.h"

namespace pebbleward {

struct App;

// Removes every child of the group (and everything they hold), topmost
// first, until it is empty. Nothing happens for a null group.
void CleanGroup(engine::Group* group);

// Cancels the blink running anywhere (its object keeps the alpha it has),
// then blinks obj three times: 150 ms to alpha 0.2 and 150 ms back, 900 ms in all.
void startBlinking(App& app, const std::shared_ptr<engine::DisplayObject>& obj);

// Shuffles positions first..last (1-based, both included) in place, every
// order equally likely; nothing when first is not below last.
template <class T, class Random>
void shuffle(std::vector<T>& items, int first, int last, Random& random) {
    for (int p = first; p < last; ++p) {
        std::uniform_int_distribution<int> pick(p, last);
        const int q = pick(random);
        std::swap(items[static_cast<size_t>(p - 1)], items[static_cast<size_t>(q - 1)]);
    }
}

// Copies the shipped file of that name into the documents folder unless a
// document of that name already exists (even an empty or damaged one).
void setup_FILE(engine::Folders& folders, const std::string& name);

// The whole file as text, or nothing when it can't be opened.
std::optional<std::string> jsonFile(const engine::Folders& folders, const std::string& name,
                                    engine::Folder folder = engine::Folder::Resource);

// Writes the JSON as the whole file, replacing it atomically: a crash or a
// full disk never leaves half a file. A file that can't be written is left
// as it was (one log line for the developer, nothing for the user).
void save_jsonFile(engine::Folders& folders, const nlohmann::json& table, const std::string& name,
                   engine::Folder folder);

}  // namespace pebbleward
