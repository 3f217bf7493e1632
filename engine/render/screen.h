#pragma once
// Where frames go: a window, or an offscreen surface for the headless driver.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/common/folder.h"
#include "engine/platform/content_area.h"

namespace engine {

class DisplayObject;
class Folders;
class Graphics;
class Group;
class Trace;

// The memory that decoded pictures may keep for screens to come, unless a
// setting says otherwise: what a desktop spares easily.
inline constexpr size_t kDefaultPictureBudgetBytes = size_t{48} << 20;

// What the screen's pictures cost so far.
struct PictureStats {
    uint64_t decodes = 0;  // image files decoded
    size_t keptBytes = 0;  // shipped pictures' textures kept, shown or not
};

class Screen {
public:
    virtual ~Screen() = default;
    virtual Graphics& graphics() = 0;
    virtual const Viewport& viewport() const = 0;
    // A window's size changed: the content area stays, scale and letterbox
    // follow the new size. Pictures keep the sharpness chosen at start.
    virtual void fitToWindow() {}
    // Clears, draws the tree from root, presents.
    virtual void drawFrame(const DisplayObject& root) = 0;
    // The whole screen as a PNG file; false when it can't be written.
    virtual bool saveScreenshot(const std::string& path) = 0;
    // What the group's visible children cover, drawn at the screen's pixel
    // scale on white, saved as a JPEG file of the folder, atomically like
    // every document; false, with one log line, when it can't be.
    virtual bool saveJpeg(const Group& group, Folder folder, const std::string& name) = 0;
    virtual PictureStats pictures() const = 0;
};

// A window showing the viewport's screen size; throws std::runtime_error
// when no window can be opened (no display). Decoded pictures are kept
// within `pictureBudgetBytes` for the screens to come.
std::unique_ptr<Screen> makeWindowScreen(const std::string& title, const Viewport& viewport, Folders& folders,
                                         Trace& trace, size_t pictureBudgetBytes = kDefaultPictureBudgetBytes);
// An offscreen surface of the viewport's screen size.
std::unique_ptr<Screen> makeOffscreenScreen(const Viewport& viewport, Folders& folders, Trace& trace,
                                            size_t pictureBudgetBytes = kDefaultPictureBudgetBytes);

}  // namespace engine
