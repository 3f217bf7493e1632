#include "engine/platform/temporary_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

TemporaryFolder TemporaryFolder::named(std::filesystem::path folder) {
    return {std::move(folder), false};
}

std::optional<TemporaryFolder> TemporaryFolder::ownFolder(const std::filesystem::path& base, const std::string& prefix,
                                                          std::string& error) {
    std::string name = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp picks a name nobody holds and makes the folder 0700 in one step,
    // so nobody else can have placed a folder or a link there first.
    if (!mkdtemp(name.data())) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    return TemporaryFolder(std::move(name), true);
}

TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept
    : path_(std::move(other.path_)), owned_(std::exchange(other.owned_, false)) {}

TemporaryFolder::~TemporaryFolder() {
    if (!owned_) return;
    std::error_code ignored;  // at the end of a run there is nobody left to tell
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine
