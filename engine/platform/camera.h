#pragma once
// Taking a picture. What comes back is the name of a file in the temporary
// folder, copied there, checked to decode as an image and shrunk to at most
// kPictureMaxSide pixels on its longer side: the app shows it with
// Image(graphics, Folder::Temporary, name) and can save a group holding it
// as a JPEG. Each picture gets a name of its own, so one shown earlier never
// stands in for a new one. The file is the app's: it removes it once done
// with it, and what is left is removed when the camera goes (the run ends).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// The longest side in pixels of a picture the camera hands on: the largest
// texture every phone's graphics take, and more than a phone's screen shows.
// A camera's 12 megapixels would hold some 48 MB as a texture.
inline constexpr int kPictureMaxSide = 2048;

struct FittedPicture {
    std::string bytes;
    bool reencoded = false;  // a JPEG of the picture shrunk, not the file's own bytes
};

// A picture file's bytes as the app may hold them: the bytes themselves when
// the picture is small enough, else a JPEG of it shrunk to kPictureMaxSide;
// nullopt when they don't decode as an image. The drawing backend knows how.
using PictureFit = std::function<std::optional<FittedPicture>(const std::string& bytes)>;

// Copies a chosen file into the temporary folder under a fresh name, fitted,
// and keeps it only when it decodes; one log line when it can't. Removes the
// copies still there when it goes.
class PictureKeeper {
public:
    PictureKeeper(Folders& folders, Trace& trace, PictureFit fit);
    ~PictureKeeper();
    PictureKeeper(PictureKeeper&& other) noexcept;
    PictureKeeper(const PictureKeeper&) = delete;
    PictureKeeper& operator=(const PictureKeeper&) = delete;
    PictureKeeper& operator=(PictureKeeper&&) = delete;

    std::optional<std::string> keep(const std::filesystem::path& source);

private:
    Folders& folders_;
    Trace& trace_;
    PictureFit fit_;
    std::uint64_t taken_ = 0;
    std::vector<std::string> kept_;
};

}  // namespace engine
