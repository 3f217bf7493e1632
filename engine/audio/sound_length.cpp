#include "engine/audio/sound_length.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {

class FileBytes {
public:
    explicit FileBytes(const std::filesystem::path& file) : in_(file, std::ios::binary) {
        std::error_code unknown;
        size_ = std::filesystem::file_size(file, unknown);
        if (unknown) size_ = 0;
    }
    bool open() const { return static_cast<bool>(in_); }
    uint64_t size() const { return size_; }
    // False when fewer than `count` bytes lie at `offset`.
    bool read(uint64_t offset, uint8_t* into, size_t count) {
        if (offset + count > size_) return false;
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
        return static_cast<size_t>(in_.gcount()) == count;
    }

private:
    std::ifstream in_;
    uint64_t size_ = 0;
};

uint32_t littleEndian(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

// ---- WAV: the data chunk's bytes over the format's bytes a second.
std::optional<double> wavLengthMs(FileBytes& in, std::string& error) {
    uint32_t bytesPerSecond = 0;
    for (uint64_t at = 12; at + 8 <= in.size();) {
        uint8_t chunk[16];
        if (!in.read(at, chunk, 8)) break;
        const uint32_t length = littleEndian(chunk + 4, 4);
        const std::string id(reinterpret_cast<char*>(chunk), 4);
        if (id == "fmt " && length >= 16 && in.read(at + 8, chunk, 16)) bytesPerSecond = littleEndian(chunk + 8, 4);
        if (id == "data") {
            if (bytesPerSecond == 0) break;
            // A file cut short plays what it holds.
            const uint64_t held = std::min<uint64_t>(length, in.size() - (at + 8));
            if (held == 0) break;
            return static_cast<double>(held) * 1000.0 / bytesPerSecond;
        }
        at += 8 + length + (length & 1);  // chunks are padded to an even length
    }
    error = "a WAV file without a readable format and data";
    return std::nullopt;
}

// ---- MP3: every frame's samples, walked header to header.
struct MpegFrame {
    uint32_t bytes = 0;
    uint32_t samples = 0;
    uint32_t sampleRate = 0;
    uint32_t sideInfoBytes = 0;  // where a layer III frame's tag would begin, after the header
};

std::optional<MpegFrame> mpegFrame(const uint8_t* h) {
    if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0) return std::nullopt;
    const int version = (h[1] >> 3) & 3;  // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
    const int layer = 4 - ((h[1] >> 1) & 3);
    const int bitrateIndex = h[2] >> 4, rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
    if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
    const bool mpeg1 = version == 3;
    static constexpr std::array<std::array<uint16_t, 15>, 5> kKbps = {{
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG 1, layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG 1, layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG 1, layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG 2 and 2.5, layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG 2 and 2.5, layers II, III
    }};
    static constexpr std::array<uint32_t, 3> kMpeg1Rates = {44100, 48000, 32000};
    const int table = mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
    const uint32_t bitrate = kKbps[table][bitrateIndex] * 1000u;
    MpegFrame frame;
    frame.sampleRate = kMpeg1Rates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    frame.samples = layer == 1 ? 384 : (layer == 3 && !mpeg1 ? 576 : 1152);
    frame.bytes = layer == 1 ? (12 * bitrate / frame.sampleRate + padding) * 4
                             : frame.samples / 8 * bitrate / frame.sampleRate + padding;
    const bool mono = (h[3] >> 6) == 3;
    frame.sideInfoBytes = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return frame;
}

// Past an ID3v2 tag at the start, if there is one.
uint64_t audioStart(FileBytes& in) {
    uint8_t tag[10];
    if (!in.read(0, tag, 10) || tag[0] != 'I' || tag[1] != 'D' || tag[2] != '3') return 0;
    const uint64_t size = (tag[6] & 0x7f) << 21 | (tag[7] & 0x7f) << 14 | (tag[8] & 0x7f) << 7 | (tag[9] & 0x7f);
    const bool footer = tag[5] & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

// Encoders put a tag frame first ("Xing" or "Info") that decoders skip: it holds no sound.
bool isTagFrame(FileBytes& in, uint64_t at, const MpegFrame& frame) {
    uint8_t id[4];
    if (!in.read(at + 4 + frame.sideInfoBytes, id, 4)) return false;
    const std::string text(reinterpret_cast<char*>(id), 4);
    return text == "Xing" || text == "Info";
}

std::optional<double> mpegLengthMs(FileBytes& in, std::string& error) {
    // Some files carry junk before the first frame; a sound never starts this far in.
    constexpr uint64_t kSearchBytes = 64 * 1024;
    const uint64_t start = audioStart(in);
    uint8_t header[4];
    uint64_t at = start;
    std::optional<MpegFrame> first;
    for (; at < start + kSearchBytes && in.read(at, header, 4); ++at)
        if ((first = mpegFrame(header))) break;
    if (!first) {
        error = "neither an MP3 nor a WAV file";
        return std::nullopt;
    }
    uint64_t samples = 0;
    bool leading = true;
    // Frame to frame while headers follow each other; a damaged or cut frame ends the sound there.
    for (std::optional<MpegFrame> frame = first; frame && frame->sampleRate == first->sampleRate;) {
        if (at + frame->bytes > in.size()) break;
        if (!(leading && isTagFrame(in, at, *frame))) samples += frame->samples;
        leading = false;
        at += frame->bytes;
        frame = in.read(at, header, 4) ? mpegFrame(header) : std::nullopt;
    }
    if (samples == 0) {
        error = "an MP3 file without a whole frame of sound";
        return std::nullopt;
    }
    return static_cast<double>(samples) * 1000.0 / first->sampleRate;
}

}  // namespace

std::optional<double> soundLengthMs(const std::filesystem::path& file, std::string& error) {
    FileBytes in(file);
    uint8_t magic[12];
    if (!in.open()) {
        error = "cannot be read";
        return std::nullopt;
    }
    if (in.read(0, magic, 12) && std::string(reinterpret_cast<char*>(magic), 4) == "RIFF" &&
        std::string(reinterpret_cast<char*>(magic) + 8, 4) == "WAVE")
        return wavLengthMs(in, error);
    return mpegLengthMs(in, error);
}

}  // namespace engine
