#include "engine/platform/camera.h"

#include <cctype>

#include "engine/common/trace.h"
#include "engine/platform/folders.h"
#include "engine/platform/regular_file.h"

namespace engine {

namespace {

// Phone cameras' photos run to a few megabytes; more is not a photo.
constexpr std::uintmax_t kPictureLimit = 32u << 20;

// The source's extension when it is a plain short one, so the copy keeps its
// kind for anyone looking at the folder; decoding doesn't rely on it.
std::string extensionOf(const std::filesystem::path& source) {
    std::string ext = source.extension().string();
    if (ext.size() < 2 || ext.size() > 5) return ".img";
    for (size_t i = 1; i < ext.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(ext[i]))) return ".img";
        ext[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(ext[i])));
    }
    return ext;
}

}  // namespace

PictureKeeper::PictureKeeper(Folders& folders, Trace& trace, PictureFit fit)
    : folders_(folders), trace_(trace), fit_(std::move(fit)) {}

PictureKeeper::PictureKeeper(PictureKeeper&& other) noexcept
    : folders_(other.folders_),
      trace_(other.trace_),
      fit_(std::move(other.fit_)),
      taken_(other.taken_),
      kept_(std::move(other.kept_)) {
    other.kept_.clear();
}

PictureKeeper::~PictureKeeper() {
    for (const auto& name : kept_) folders_.remove(Folder::Temporary, name);
}

std::optional<std::string> PictureKeeper::keep(const std::filesystem::path& source) {
    std::string refusal;
    const auto content = readRegularFile(source, kPictureLimit, Links::Follow, refusal);
    if (!content) {
        trace_.log("cannot take the picture \"" + source.filename().string() +
                   "\": " + (refusal.empty() ? "no such file" : refusal));
        return std::nullopt;
    }
    const auto fitted = fit_(*content);
    if (!fitted) {
        trace_.log("cannot take the picture \"" + source.filename().string() + "\": not an image");
        return std::nullopt;
    }
    const std::string name = "camera-" + std::to_string(++taken_) + (fitted->reencoded ? ".jpg" : extensionOf(source));
    if (!folders_.write(Folder::Temporary, name, fitted->bytes)) return std::nullopt;
    kept_.push_back(name);
    return name;
}

}  // namespace engine
