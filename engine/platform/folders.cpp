/*
 * Maps a folder and a relative name to a real path and does the app's file work there. Every
 * operation goes through resolve first, so a name that is absolute or holds ".." never reaches the
 * disk. Failures come back as false or nullopt instead of exceptions, with the reason sent to
 * trace_.
 */
#include "engine/platform/folders.h"

#include <system_error>

#include "engine/common/trace.h"
#include "engine/platform/atomic_file.h"

namespace engine {

namespace fs = std::filesystem;

Folders::Folders(fs::path resources, fs::path documents, fs::path temporary, Trace& trace)
    : roots_{std::move(resources), std::move(documents), std::move(temporary)}, trace_(trace) {
    // Errors are dropped here, so a folder that can't be made shows up only when it is used. The
    // resource folder is not created.
    std::error_code ignored;
    fs::create_directories(roots_[1], ignored);
    fs::create_directories(roots_[2], ignored);
}

const fs::path& Folders::root(Folder f) const {
    // The enum's values index roots_, so they must keep the constructor's order: resources,
    // documents, temporary.
    return roots_[static_cast<int>(f)];
}

const char* Folders::name(Folder f) {
    switch (f) {
        case Folder::Resource: return "resource";
        case Folder::Documents: return "documents";
        case Folder::Temporary: return "temporary";
    }
    return "?";
}

std::optional<fs::path> Folders::resolve(Folder f, const std::string& name) const {
    const fs::path rel(name);
    if (name.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    // Compares whole components: "a..b" passes, while "x/../y" is refused even though it would
    // stay inside.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return root(f) / rel;
}

std::optional<std::string> Folders::read(Folder f, const std::string& name, std::uintmax_t limit) const {
    const auto path = resolve(f, name);
    if (!path) return std::nullopt;
    std::string refusal;
    auto content = readRegularFile(*path, limit, Links::Refuse, refusal);
    // A missing file leaves refusal empty and so is not logged.
    if (!refusal.empty()) trace_.log("cannot read \"" + name + "\" in the " + Folders::name(f) + " folder: " + refusal);
    return content;
}

bool Folders::exists(Folder f, const std::string& name) const {
    const auto path = resolve(f, name);
    std::error_code ignored;
    // symlink_status looks at the link itself, and an error gives a type that is not a regular
    // file, hence false.
    return path && fs::is_regular_file(fs::symlink_status(*path, ignored));
}

bool Folders::write(Folder f, const std::string& name, const std::string& content) {
    const auto path = resolve(f, name);
    if (!path) {
        trace_.log("cannot write \"" + name + "\": not a file name inside the " + Folders::name(f) + " folder");
        return false;
    }
    std::string error;
    if (!replaceFileAtomically(*path, content, error)) {
        trace_.log("cannot write \"" + name + "\" in the " + Folders::name(f) + " folder: " + error);
        return false;
    }
    trace_.event("write", {{"folder", Folders::name(f)}, {"file", name}});
    return true;
}

bool Folders::rename(Folder f, const std::string& from, const std::string& to) {
    const auto source = resolve(f, from), target = resolve(f, to);
    std::error_code err;
    // Runs only when both names resolve; otherwise err stays clear and the log line below carries
    // no system reason.
    if (source && target) fs::rename(*source, *target, err);
    if (!source || !target || err) {
        trace_.log("cannot rename \"" + from + "\" to \"" + to + "\" in the " + Folders::name(f) + " folder" +
                   (err ? ": " + err.message() : ""));
        return false;
    }
    return true;
}

bool Folders::remove(Folder f, const std::string& name) {
    const auto path = resolve(f, name);
    std::error_code err;
    // Removing what is not there sets no error, so it counts as success.
    if (path) fs::remove(*path, err);
    if (!path || err) {
        trace_.log("cannot remove \"" + name + "\" in the " + Folders::name(f) + " folder" +
                   (err ? ": " + err.message() : ""));
        return false;
    }
    return true;
}

}  // namespace engine
