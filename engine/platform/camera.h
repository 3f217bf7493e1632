#pragma once
// Taking a picture. What comes back is the name of a file in the temporary
// folder, copied there and checked to decode as an image: the app shows it
// with Image(graphics, Folder::Temporary, name) and can save a group holding
// it as a JPEG. Each picture gets a name of its own, so one shown earlier
// never stands in for a new one.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Folders;
class Trace;

// The picture's name in the temporary folder, or nullopt: cancelled, no
// camera, or not a picture.
using PictureCallback = std::function<void(std::optional<std::string>)>;

class Camera {
public:
    virtual ~Camera() = default;
    // Asks for one picture. `done` runs once, on the event thread during a
    // later frame. A capture while one is open is answered nullopt at once.
    virtual void capture(PictureCallback done) = 0;
    // Called by the runtime once a frame: delivers what has come.
    virtual void poll() = 0;
};

// Whether a file decodes as an image; the drawing backend knows.
using ImageCheck = std::function<bool(const std::filesystem::path&)>;

// Copies a chosen file into the temporary folder under a fresh name and
// keeps it only when it decodes; one log line when it can't.
class PictureKeeper {
public:
    PictureKeeper(Folders& folders, Trace& trace, ImageCheck isImage);
    std::optional<std::string> keep(const std::filesystem::path& source);

private:
    Folders& folders_;
    Trace& trace_;
    ImageCheck isImage_;
    std::uint64_t taken_ = 0;
};

}  // namespace engine
