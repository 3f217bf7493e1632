#pragma once
// What display objects need from the drawing backend: textures for image
// files and for texts, with their size in content units. The same backend
// serves the window and the headless driver, so sizes agree in both.

#include <memory>
#include <string>

#include "engine/common/color.h"
#include "engine/common/folder.h"

namespace engine {

class Texture {
public:
    virtual ~Texture() = default;
    // Size in content units (pixels divided by the variant's scale).
    virtual float width() const = 0;
    virtual float height() const = 0;
};

struct TextStyle {
    std::string font;  // a name the fonts table maps to a shipped file
    float size = 16;   // content units
    Color color{0, 0, 0, 1};
    bool operator==(const TextStyle&) const = default;
};

class Graphics {
public:
    virtual ~Graphics() = default;
    // An image of the resource folder, its sharpest variant that the screen
    // needs ("@2x", "@4x"). Null, with one log line, when it can't be loaded.
    virtual std::shared_ptr<Texture> image(const std::string& resourcePath) = 0;
    // An image file the app saved or took, in the documents or temporary
    // folder, as it is (no variants). Null, with one log line, when it can't
    // be loaded or its name would leave the folder.
    virtual std::shared_ptr<Texture> image(Folder folder, const std::string& name) = 0;
    // A one-line text; null for an empty text.
    virtual std::shared_ptr<Texture> text(const TextStyle& style, const std::string& text) = 0;
};

}  // namespace engine
