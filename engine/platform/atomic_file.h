#pragma once
// Replacing a file so that a killed process or a power cut leaves either the
// old file or the new one, never half of either.

#include <filesystem>
#include <string>

namespace engine {

// Writes `content` to a fresh temporary file beside `path` (created
// exclusively, never through a link), flushes it to the disk, renames it over
// `path` and flushes the folder. False with the failed step in `error`; the
// temporary is then gone and, unless only the last flush failed, the old file
// is untouched. Temporaries that earlier, interrupted saves of `path` left
// are removed first.
bool replaceFileAtomically(const std::filesystem::path& path, const std::string& content, std::string& error);

}  // namespace engine
