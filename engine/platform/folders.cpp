#include "engine/platform/folders.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/common/trace.h"

namespace engine {

namespace fs = std::filesystem;

Folders::Folders(fs::path resources, fs::path documents, fs::path temporary, Trace& trace)
    : roots_{std::move(resources), std::move(documents), std::move(temporary)}, trace_(trace) {
    std::error_code ignored;
    fs::create_directories(roots_[1], ignored);
    fs::create_directories(roots_[2], ignored);
}

const fs::path& Folders::root(Folder f) const {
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
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return root(f) / rel;
}

std::optional<std::string> Folders::read(Folder f, const std::string& name) const {
    const auto path = resolve(f, name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool Folders::exists(Folder f, const std::string& name) const {
    const auto path = resolve(f, name);
    std::error_code ignored;
    return path && fs::is_regular_file(*path, ignored);
}

bool Folders::write(Folder f, const std::string& name, const std::string& content) {
    const auto path = resolve(f, name);
    if (!path) {
        trace_.log("cannot write \"" + name + "\": not a file name inside the " + Folders::name(f) + " folder");
        return false;
    }
    fs::path temp = *path;
    temp += ".partial";
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        ok = out && out.write(content.data(), static_cast<std::streamsize>(content.size())) && out.flush();
    }
    std::error_code err;
    if (ok) fs::rename(temp, *path, err);
    if (!ok || err) {
        fs::remove(temp, err);
        trace_.log("cannot write \"" + name + "\" in the " + std::string(Folders::name(f)) + " folder");
        return false;
    }
    trace_.event("write", {{"folder", Folders::name(f)}, {"file", name}});
    return true;
}

}  // namespace engine
