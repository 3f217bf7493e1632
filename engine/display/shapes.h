#pragma once
// The drawable leaves of the display tree.

#include <memory>
#include <optional>
#include <string>

#include "engine/common/color.h"
#include "engine/display/display_object.h"
#include "engine/render/canvas.h"
#include "engine/render/graphics.h"

namespace engine {

// An image file, at a given size or at its own.
class Image : public DisplayObject {
public:
    // Its own size (in content units) when width and height are not given.
    Image(Graphics& graphics, std::string file);
    Image(Graphics& graphics, std::string file, float width, float height);
    // A file the app saved or took, in the documents or temporary folder.
    Image(Graphics& graphics, Folder folder, std::string file);
    Image(Graphics& graphics, Folder folder, std::string file, float width, float height);

    const char* kind() const override { return "image"; }
    void describe(nlohmann::json& out) const override;
    const std::string& file() const { return file_; }
    Folder folder() const { return folder_; }
    // Null when the file could not be loaded: the image then shows nothing.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The part of the picture shown, in the texture's own units (see
    // Texture::width()), stretched over the image's size; all of it when unset.
    std::optional<TextureRegion> region;

protected:
    void drawSelf(Canvas& canvas, const Affine& transform, float alpha) const override;

private:
    Folder folder_;
    std::string file_;
    std::shared_ptr<Texture> texture_;
};

// One line of text; its size follows the text.
class Text : public DisplayObject {
public:
    Text(Graphics& graphics, std::string text, TextStyle style);

    const char* kind() const override { return "text"; }
    void describe(nlohmann::json& out) const override;
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextStyle& style() const { return style_; }
    void setColor(Color c);
    void setSize(float, float) override {}  // a text is as large as its glyphs

    const std::shared_ptr<Texture>& texture() const { return texture_; }

protected:
    void drawSelf(Canvas& canvas, const Affine& transform, float alpha) const override;

private:
    void render();

    Graphics& graphics_;
    std::string text_;
    TextStyle style_;
    std::shared_ptr<Texture> texture_;
};

// A filled rectangle, optionally with rounded corners and a stroke.
class Rect : public DisplayObject {
public:
    Rect(float width, float height, float cornerRadius = 0);

    const char* kind() const override { return cornerRadius > 0 ? "roundedRect" : "rect"; }

    Color fill{1, 1, 1, 1};
    Color stroke{0, 0, 0, 0};
    float strokeWidth = 0;
    float cornerRadius = 0;

protected:
    void drawSelf(Canvas& canvas, const Affine& transform, float alpha) const override;
};

}  // namespace engine
