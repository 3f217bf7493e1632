#pragma once
// The three folders the app sees: the shipped resources (read-only), the
// documents folder (private, kept between runs) and the temporary folder.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/common/folder.h"
#include "engine/platform/regular_file.h"

namespace engine {

class Trace;

class Folders {
public:
    Folders(std::filesystem::path resources, std::filesystem::path documents, std::filesystem::path temporary,
            Trace& trace);

    const std::filesystem::path& root(Folder f) const;
    // A bare file name or a relative path inside the folder; nullopt when the
    // name would leave the folder (absolute, or with "..").
    std::optional<std::filesystem::path> resolve(Folder f, const std::string& name) const;

    // The whole file, or nullopt when there is none. Only a regular file of at
    // most `limit` bytes is read, and never through a link: anything else is
    // refused with one log line.
    std::optional<std::string> read(Folder f, const std::string& name, std::uintmax_t limit = kDefaultReadLimit) const;
    // A regular file, not a link, is there.
    bool exists(Folder f, const std::string& name) const;
    // Replaces the file atomically and durably (see replaceFileAtomically), so
    // a crash, a power cut or a full disk never leaves half a file; a link in
    // the file's place is replaced, never followed. Traces a "write" event;
    // false (and one log line) when it can't be written.
    bool write(Folder f, const std::string& name, const std::string& content);
    // Renames what is at `from` (a file of any kind, a link itself) to `to`
    // inside the folder, replacing a file there: how a damaged document is
    // set aside. False (and one log line) when it can't be renamed.
    bool rename(Folder f, const std::string& from, const std::string& to);
    // Removes the file (or a link itself) when there is one; false (and one
    // log line) only when something there can't be removed.
    bool remove(Folder f, const std::string& name);

    static const char* name(Folder f);

private:
    std::filesystem::path roots_[3];
    Trace& trace_;
};

}  // namespace engine
