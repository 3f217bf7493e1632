/*
 * A list in order of use holds the textures, and an index leads from key to list node; both must
 * change together, along with the byte total.
 */
#include "engine/sdl/texture_cache.h"

namespace engine::sdl {

std::shared_ptr<SdlTexture> TextureCache::find(const std::string& key) {
    const auto it = byKey_.find(key);
    if (it == byKey_.end()) return nullptr;
    // Splicing relinks the node without copying it, so the iterators in byKey_ stay valid.
    recent_.splice(recent_.begin(), recent_, it->second);
    return it->second->texture;
}

void TextureCache::keep(const std::string& key, std::shared_ptr<SdlTexture> texture, size_t bytes) {
    if (const auto old = byKey_.find(key); old != byKey_.end()) {
        keptBytes_ -= old->second->bytes;
        recent_.erase(old->second);
    }
    recent_.push_front({key, std::move(texture), bytes});
    byKey_[key] = recent_.begin();
    keptBytes_ += bytes;
    trim();
}

void TextureCache::trim() {
    for (auto it = recent_.end(); it != recent_.begin() && keptBytes_ > budgetBytes_;) {
        --it;
        if (it->texture.use_count() > 1) continue;  // an object shows it
        keptBytes_ -= it->bytes;
        byKey_.erase(it->key);
        // erase returns the older neighbour, so the next --it reaches the next more recent entry.
        it = recent_.erase(it);
    }
}

}  // namespace engine::sdl
