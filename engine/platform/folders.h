#pragma once
// The three folders the app sees: the shipped resources (read-only), the
// documents folder (private, kept between runs) and the temporary folder.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

enum class Folder { Resource, Documents, Temporary };

class Trace;

class Folders {
public:
    Folders(std::filesystem::path resources, std::filesystem::path documents, std::filesystem::path temporary,
            Trace& trace);

    const std::filesystem::path& root(Folder f) const;
    // A bare file name or a relative path inside the folder; nullopt when the
    // name would leave the folder (absolute, or with "..").
    std::optional<std::filesystem::path> resolve(Folder f, const std::string& name) const;

    // The whole file, or nullopt when it can't be opened.
    std::optional<std::string> read(Folder f, const std::string& name) const;
    bool exists(Folder f, const std::string& name) const;
    // Replaces the file atomically (a temporary beside it, flushed, then
    // renamed), so a crash or a full disk never leaves half a file. Traces a
    // "write" event; false (and one log line) when it can't be written.
    bool write(Folder f, const std::string& name, const std::string& content);

    static const char* name(Folder f);

private:
    std::filesystem::path roots_[3];
    Trace& trace_;
};

}  // namespace engine
