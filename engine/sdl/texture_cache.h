#pragma once
// Pictures decoded once while they are likely to be shown again. A texture
// stays after the objects showing it are gone (a screen left is often
// entered again), until the kept textures pass the memory budget: then the
// least recently used of those that no object shows are let go first, as
// the next picture is decoded. One still shown is never let go (that would
// free nothing), so what the screen shows may exceed the budget on its own.

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/sdl/sdl_texture.h"

namespace engine::sdl {

class TextureCache {
public:
    explicit TextureCache(size_t budgetBytes) : budgetBytes_(budgetBytes) {}

    // The texture kept under the key, now the most recently used; null if none.
    std::shared_ptr<SdlTexture> find(const std::string& key);
    // A texture just decoded, of `bytes` in memory, kept as the most recently used.
    void keep(const std::string& key, std::shared_ptr<SdlTexture> texture, size_t bytes);
    size_t keptBytes() const { return keptBytes_; }

private:
    struct Entry {
        std::string key;
        std::shared_ptr<SdlTexture> texture;
        size_t bytes;
    };
    void trim();

    size_t budgetBytes_;
    size_t keptBytes_ = 0;
    std::list<Entry> recent_;  // the most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
};

}  // namespace engine::sdl
