#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/platform/file_descriptor.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Names are random, so a clash means another writer's temporary: try another.
constexpr int kTemporaryNameAttempts = 16;

std::string randomSuffix() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
    return text;
}

// A new file beside `path`; -1 when none could be made. O_EXCL with O_NOFOLLOW
// never opens what is already there, so a stale or planted link is not written
// through. Only the user may read it: documents hold the player's token.
int createTemporaryBeside(const fs::path& path, fs::path& temporary) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = path;
        temporary += ".partial-" + randomSuffix();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, const std::string& content) {
    const char* next = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        next += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// A rename reaches the disk with the folder that holds the name.
bool syncFolder(const fs::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.valid() && ::fsync(dir.get()) == 0 && dir.close();
}

std::string failure(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

}  // namespace

// Temporaries of earlier saves that a kill or a power cut left behind. Only
// their own names go (links included, never what they point to), so the
// folder doesn't fill up with one per interrupted save.
void removeLeftoverTemporaries(const fs::path& path) {
    const std::string prefix = path.filename().string() + ".partial-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path.has_parent_path() ? path.parent_path() : ".", ec))
        if (entry.path().filename().string().starts_with(prefix)) fs::remove(entry.path(), ec);
}

bool replaceFileAtomically(const fs::path& path, const std::string& content, std::string& error) {
    removeLeftoverTemporaries(path);
    fs::path temporary;
    FileDescriptor file(createTemporaryBeside(path, temporary));
    if (!file.valid()) {
        error = failure("cannot create a temporary file");
        return false;
    }
    const char* failedStep = !writeAll(file.get(), content)                   ? "cannot write the temporary file"
                             : ::fsync(file.get()) != 0                       ? "cannot flush the temporary file"
                             : !file.close()                                  ? "cannot close the temporary file"
                             : ::rename(temporary.c_str(), path.c_str()) != 0 ? "cannot rename the temporary file"
                                                                              : nullptr;
    if (failedStep) {
        error = failure(failedStep);
        ::unlink(temporary.c_str());
        return false;
    }
    if (!syncFolder(path.has_parent_path() ? path.parent_path() : fs::path("."))) {
        error = failure("cannot flush the folder");
        return false;
    }
    return true;
}

}  // namespace engine
