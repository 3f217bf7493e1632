/*
 * Draws pictures, single-line texts and rectangles on a canvas. Image and Text each hold a shared
 * texture: Image asks for it once, at construction, while Text asks again when its words or colour
 * change and takes its size from the result. Rect has no texture; it computes its corner points on
 * every draw, already transformed, and passes them on as polygons.
 */
#include "engine/display/shapes.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/canvas.h"

namespace engine {

Image::Image(Graphics& graphics, std::string file) : Image(graphics, Folder::Resource, std::move(file)) {}

Image::Image(Graphics& graphics, std::string file, float width, float height)
    : Image(graphics, Folder::Resource, std::move(file), width, height) {}

// file_ is declared before texture_, so it is set when the lookup reads it; the parameter has been
// moved from by then.
Image::Image(Graphics& graphics, Folder folder, std::string file)
    : folder_(folder), file_(std::move(file)), texture_(graphics.image(folder, file_)) {
    if (texture_) DisplayObject::setSize(texture_->width(), texture_->height());
}

Image::Image(Graphics& graphics, Folder folder, std::string file, float width, float height)
    : Image(graphics, folder, std::move(file)) {
    // Replaces the texture's own size, set by the constructor delegated to, and applies even when
    // no texture was loaded.
    DisplayObject::setSize(width, height);
}

Text::Text(Graphics& graphics, std::string text, TextStyle style)
    : graphics_(graphics), text_(std::move(text)), style_(std::move(style)) {
    render();
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    render();
}

void Text::setColor(Color c) {
    if (c == style_.color) return;
    style_.color = c;
    render();
}

void Text::render() {
    texture_ = graphics_.text(style_, text_);
    // Written to the fields directly, since Text overrides setSize to do nothing. Without a
    // texture the text has no width but keeps a height of style_.size.
    width_ = texture_ ? texture_->width() : 0;
    height_ = texture_ ? texture_->height() : style_.size;
}

Rect::Rect(float width, float height, float radius) : cornerRadius(radius) {
    DisplayObject::setSize(width, height);
}

void Image::describe(nlohmann::json& out) const {
    out["image"] = file_;
    if (folder_ == Folder::Documents) out["folder"] = "documents";
    if (folder_ == Folder::Temporary) out["folder"] = "temporary";
}
void Text::describe(nlohmann::json& out) const {
    out["text"] = text_;
}

void Image::drawSelf(Canvas& canvas, const Affine& transform, float alpha) const {
    if (texture_)
        canvas.drawSprite(
            *texture_, transform,
            {.centre = anchorOffset(), .width = width(), .height = height(), .alpha = alpha, .source = region});
}

void Text::drawSelf(Canvas& canvas, const Affine& transform, float alpha) const {
    if (texture_) canvas.drawTexture(*texture_, transform, anchorOffset(), width(), height(), alpha);
}

namespace {

// The outline of a rectangle of w x h around centre, inset by `inset`, with
// corners of the given radius, as content points. Rounded outlines always
// have the same number of points, so a stroke can join two of them.
std::vector<Point> roundedOutline(const Affine& m, Point centre, float w, float h, float radius, float inset) {
    const float hw = w / 2 - inset, hh = h / 2 - inset;
    const int segments = radius > 0 ? 8 : 0;  // per corner: smooth at phone sizes
    // Taking the inset off the radius keeps the outer and inner arcs of a corner on one centre
    // while nothing is capped. The half sides are the cap: 100 x 40 with radius 30 and no inset
    // gives min(30, 50, 20) = 20.
    const float r = std::max(0.0f, std::min({radius - inset, hw, hh}));
    const Point corners[4] = {{hw - r, -hh + r}, {hw - r, hh - r}, {-hw + r, hh - r}, {-hw + r, -hh + r}};
    std::vector<Point> points;
    points.reserve(4 * (segments + 1));
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= segments; ++i) {
            // A square corner is a single point, and r = 0 puts it on the corner itself. Otherwise
            // i = 0 to 8 sweeps a quarter turn: corner 0 goes from -90 to 0 degrees, corner 1 from
            // 0 to 90.
            const float turn = segments == 0 ? 0.5f : static_cast<float>(i) / static_cast<float>(segments);
            const float angle = static_cast<float>(M_PI) / 2 * (static_cast<float>(c) - 1 + turn);
            const Point p{corners[c].x + r * std::cos(angle), corners[c].y + r * std::sin(angle)};
            points.push_back(m.apply({centre.x + p.x, centre.y + p.y}));
        }
    }
    return points;
}

Color faded(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

}  // namespace

void Rect::drawSelf(Canvas& canvas, const Affine& transform, float alpha) const {
    const Point centre = anchorOffset();
    const auto outline = roundedOutline(transform, centre, width(), height(), cornerRadius, 0);
    // With no visible stroke the fill takes the whole outline, even if strokeWidth is set but the
    // stroke is transparent.
    if (strokeWidth <= 0 || stroke.a <= 0) {
        canvas.fillPolygon(outline, faded(fill, alpha));
        return;
    }
    // The stroke lies inside the rectangle's edge, the fill inside the stroke.
    const auto inner = roundedOutline(transform, centre, width(), height(), cornerRadius, strokeWidth);
    canvas.fillPolygon(inner, faded(fill, alpha));
    canvas.fillRing(outline, inner, faded(stroke, alpha));
}

}  // namespace engine
