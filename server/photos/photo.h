#pragma once
// An uploaded photo, made safe to show to other children: decoded as a JPEG,
// shrunk and encoded afresh. Encoding afresh keeps only the pixels, so the
// camera's metadata (EXIF, the GPS position among it) never leaves the server.
//
// The orientation a camera writes into EXIF is not applied: the app sends
// photos it has already drawn upright, and any other upload is shown as its
// pixels lie.

#include <optional>
#include <string>

namespace ranking {

// The longer side of a stored photo, at most.
constexpr int kPhotoMaxSide = 512;
// The most pixels an upload may declare; larger ones are refused before
// decoding, so a small file can't make the server allocate gigabytes.
constexpr long long kPhotoMaxPixels = 50'000'000;

// The upload re-encoded as a baseline JPEG (quality 85, 4:2:0) of at most
// kPhotoMaxSide pixels on its longer side, the aspect kept; smaller photos
// keep their size. Nullopt with a one-line reason in `error` when the bytes
// are not a whole, decodable JPEG of a sane size. Safe to call from several
// threads at once.
std::optional<std::string> reencodePhoto(const std::string& jpegBytes, std::string& error);

}  // namespace ranking
