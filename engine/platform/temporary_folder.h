#pragma once
// The app's temporary folder. Unless a setting names one, each run makes a
// folder of its own, that only its user may open, and takes it away at the
// end, as a phone gives each app its own: two runs at once, or two users of
// one machine, never write over or delete each other's pictures.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class TemporaryFolder {
public:
    // The folder a setting names: used as it is and left behind.
    static TemporaryFolder named(std::filesystem::path folder);
    // A new folder "<base>/<prefix>-XXXXXX" for this run alone; nullopt, and
    // why in `error`, when `base` takes no new folder.
    static std::optional<TemporaryFolder> ownFolder(const std::filesystem::path& base, const std::string& prefix,
                                                    std::string& error);

    TemporaryFolder(TemporaryFolder&& other) noexcept;
    TemporaryFolder& operator=(TemporaryFolder&&) = delete;
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    // Takes a run's own folder away with everything in it.
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    TemporaryFolder(std::filesystem::path path, bool owned) : path_(std::move(path)), owned_(owned) {}

    std::filesystem::path path_;
    bool owned_;
};

}  // namespace engine
