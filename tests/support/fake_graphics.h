#pragma once
// Graphics without a backend: every image is 10 x 10 units unless a size is
// set for it, a text is 8 units wide per byte; missing files are named.

#include <map>
#include <set>
#include <string>

#include "engine/render/graphics.h"

class FakeTexture : public engine::Texture {
public:
    FakeTexture(float w, float h) : w_(w), h_(h) {}
    float width() const override { return w_; }
    float height() const override { return h_; }

private:
    float w_, h_;
};

class FakeGraphics : public engine::Graphics {
public:
    std::map<std::string, std::pair<float, float>> sizes;
    std::set<std::string> missing;

    std::shared_ptr<engine::Texture> image(const std::string& path) override {
        if (missing.count(path)) return nullptr;
        auto it = sizes.find(path);
        return it == sizes.end() ? std::make_shared<FakeTexture>(10, 10)
                                 : std::make_shared<FakeTexture>(it->second.first, it->second.second);
    }
    // The documents' and temporary folders' files are found by their bare names too.
    std::shared_ptr<engine::Texture> image(engine::Folder, const std::string& name) override { return image(name); }
    std::shared_ptr<engine::Texture> text(const engine::TextStyle& style, const std::string& text) override {
        if (text.empty()) return nullptr;
        return std::make_shared<FakeTexture>(8.0f * static_cast<float>(text.size()), style.size);
    }
};
