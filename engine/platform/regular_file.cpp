/*
 * Reads a whole file into memory after checking that it is a regular one within a size limit.
 * readRegularFile tells a missing file from a refused one by leaving refusal empty; readGivenFile
 * builds on it and turns that silent case into an error too.
 */
#include "engine/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/file_descriptor.h"

namespace engine {

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::uintmax_t limit, Links links,
                                           std::string& refusal) {
    const auto refuse = [&](std::string why) -> std::optional<std::string> {
        refusal = std::move(why);
        return std::nullopt;
    };
    refusal.clear();
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const FileDescriptor file(::open(path.c_str(), flags));
    if (!file.valid()) {
        if (errno == ENOENT) return std::nullopt;
        // With O_NOFOLLOW, a link as the last component fails with ELOOP; when links are followed,
        // the same code means a loop of them.
        return refuse(errno == ELOOP && links == Links::Refuse ? "it is a link" : std::strerror(errno));
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced meanwhile.
    if (::fstat(file.get(), &st) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse(S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
    const std::string tooLarge = "it is larger than " + std::to_string(limit) + " bytes";
    if (static_cast<std::uintmax_t>(st.st_size) > limit) return refuse(tooLarge);

    // The file may grow while it is read: never take more than the limit.
    std::string content;
    char buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refuse(std::strerror(errno));
        if (got == 0) return content;
        // Checked before appending: with a limit of 4194304, 64 full buffers fit exactly and one
        // more byte is refused.
        if (content.size() + static_cast<std::uintmax_t>(got) > limit) return refuse(tooLarge);
        content.append(buffer, static_cast<size_t>(got));
    }
}

std::optional<std::string> readGivenFile(const std::filesystem::path& path, std::string& error) {
    auto content = readRegularFile(path, kDefaultReadLimit, Links::Follow, error);
    if (!content && error.empty()) error = "no such file";
    return content;
}

}  // namespace engine
