#pragma once
// Reads that take only plain files: a FIFO in a file's place would block the
// event thread, a device such as /dev/zero never ends.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Enough for any JSON document or data file the app reads.
constexpr std::uintmax_t kDefaultReadLimit = 4u << 20;

// Whether the last component of the path may be a symbolic link.
enum class Links { Follow, Refuse };

// The whole content of the regular file at `path` when it holds at most
// `limit` bytes; otherwise nullopt, and `refusal` says why a file that is
// there was not read ("it is a folder", ...). `refusal` stays empty when
// nothing is at the path.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::uintmax_t limit, Links links,
                                           std::string& refusal);

// A file the user named (a settings file, a script): links are followed, and
// `error` says why there is nothing, a missing file included.
std::optional<std::string> readGivenFile(const std::filesystem::path& path, std::string& error);

}  // namespace engine
