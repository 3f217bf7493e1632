#pragma once
// How long a sound file plays, read from its headers without decoding it and
// without a sound device: what the simulated audio needs to keep time. Knows
// the formats the app ships and its tests make: MP3 (MPEG audio layers I to
// III) and PCM WAV.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The length in ms; nullopt, with the reason in `error`, for a file that is
// missing, of another format, damaged before its first frame, or silent (no
// samples at all).
std::optional<double> soundLengthMs(const std::filesystem::path& file, std::string& error);

}  // namespace engine
