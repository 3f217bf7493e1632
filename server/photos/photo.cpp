#include "server/photos/photo.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace ranking {
namespace {

constexpr int kQuality = 85;
constexpr int kChannels = 3;  // RGB throughout

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows of width * kChannels bytes, no padding
};

// The size that fits the longer side into kPhotoMaxSide, the aspect kept.
void targetSize(int width, int height, int& outWidth, int& outHeight) {
    int longer = std::max(width, height);
    if (longer <= kPhotoMaxSide) {
        outWidth = width;
        outHeight = height;
        return;
    }
    double scale = static_cast<double>(kPhotoMaxSide) / longer;
    outWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    outHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
}

// The smallest of the decoder's own reductions (1/2, 1/4, 1/8 ...) that still
// leaves at least the target size: the decoder shrinks in the DCT domain for
// almost nothing, so the full-size image of a 12-megapixel camera is never
// held in memory, and the area filter below does the rest.
tjscalingfactor decodeScale(int width, int height, int targetWidth, int targetHeight) {
    tjscalingfactor best{1, 1};
    int count = 0;
    tjscalingfactor* factors = tjGetScalingFactors(&count);
    for (int i = 0; factors != nullptr && i < count; ++i) {
        const tjscalingfactor& f = factors[i];
        if (f.num > f.denom) continue;  // an enlargement
        if (TJSCALED(width, f) < targetWidth || TJSCALED(height, f) < targetHeight) continue;
        if (static_cast<long long>(f.num) * best.denom < static_cast<long long>(best.num) * f.denom) best = f;
    }
    return best;
}

// For each output coordinate, the source coordinates it covers and how much
// of each (an area, or box, filter: every source pixel counts by the share of
// it that falls inside the output pixel).
struct Span {
    int first = 0;
    std::vector<float> weights;  // summing to 1
};

std::vector<Span> areaSpans(int sourceSize, int outSize) {
    std::vector<Span> spans(outSize);
    double ratio = static_cast<double>(sourceSize) / outSize;
    for (int o = 0; o < outSize; ++o) {
        double begin = o * ratio;
        double end = std::min(static_cast<double>(sourceSize), (o + 1) * ratio);
        int first = static_cast<int>(begin);
        int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(end)) - 1);
        Span& span = spans[o];
        span.first = first;
        for (int s = first; s <= last; ++s) {
            double covered = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
            span.weights.push_back(static_cast<float>(covered / (end - begin)));
        }
    }
    return spans;
}

Image shrink(const Image& source, int outWidth, int outHeight) {
    if (source.width == outWidth && source.height == outHeight) return source;
    std::vector<Span> columns = areaSpans(source.width, outWidth);
    std::vector<Span> rows = areaSpans(source.height, outHeight);

    // Rows first, into floats, so rounding happens once.
    std::vector<float> narrow(static_cast<size_t>(source.height) * outWidth * kChannels);
    for (int y = 0; y < source.height; ++y) {
        const uint8_t* in = &source.rgb[static_cast<size_t>(y) * source.width * kChannels];
        float* out = &narrow[static_cast<size_t>(y) * outWidth * kChannels];
        for (int x = 0; x < outWidth; ++x) {
            const Span& span = columns[x];
            for (int c = 0; c < kChannels; ++c) {
                float sum = 0;
                for (size_t k = 0; k < span.weights.size(); ++k) {
                    sum += span.weights[k] * in[(span.first + k) * kChannels + c];
                }
                out[x * kChannels + c] = sum;
            }
        }
    }

    Image result{outWidth, outHeight, std::vector<uint8_t>(static_cast<size_t>(outWidth) * outHeight * kChannels)};
    size_t rowLength = static_cast<size_t>(outWidth) * kChannels;
    std::vector<float> sum(rowLength);
    for (int y = 0; y < outHeight; ++y) {
        const Span& span = rows[y];
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (size_t k = 0; k < span.weights.size(); ++k) {
            const float* in = &narrow[(span.first + k) * rowLength];
            for (size_t i = 0; i < rowLength; ++i) sum[i] += span.weights[k] * in[i];
        }
        uint8_t* out = &result.rgb[y * rowLength];
        for (size_t i = 0; i < rowLength; ++i) {
            out[i] = static_cast<uint8_t>(std::clamp(std::lround(sum[i]), 0L, 255L));
        }
    }
    return result;
}

}  // namespace

std::optional<std::string> reencodePhoto(const std::string& jpegBytes, std::string& error) {
    // The marker check gives a plain reason for the common mistake (a PNG, a
    // text) where the decoder's own message would be cryptic.
    if (jpegBytes.size() < 4 || static_cast<uint8_t>(jpegBytes[0]) != 0xFF ||
        static_cast<uint8_t>(jpegBytes[1]) != 0xD8) {
        error = jpegBytes.empty() ? "the photo is empty" : "the photo is not a JPEG";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(jpegBytes.data());
    auto size = static_cast<unsigned long>(jpegBytes.size());

    Handle decoder(tjInitDecompress());
    if (!decoder) {
        error = "the JPEG decoder could not start";
        return std::nullopt;
    }
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(decoder.get(), data, size, &width, &height, &subsampling, &colorspace) != 0) {
        error = std::string("the photo is not a readable JPEG: ") + tjGetErrorStr2(decoder.get());
        return std::nullopt;
    }
    if (width <= 0 || height <= 0) {
        error = "the photo is not a whole JPEG: it holds no image";
        return std::nullopt;
    }
    if (static_cast<long long>(width) * height > kPhotoMaxPixels) {
        error = "the photo is too large (" + std::to_string(width) + "x" + std::to_string(height) + ")";
        return std::nullopt;
    }
    // TurboJPEG converts these to nothing but CMYK; phones never send them.
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) {
        error = "the photo is a CMYK JPEG";
        return std::nullopt;
    }

    int outWidth = 0, outHeight = 0;
    targetSize(width, height, outWidth, outHeight);
    tjscalingfactor scale = decodeScale(width, height, outWidth, outHeight);
    Image decoded;
    decoded.width = TJSCALED(width, scale);
    decoded.height = TJSCALED(height, scale);
    decoded.rgb.resize(static_cast<size_t>(decoded.width) * decoded.height * kChannels);
    // Warnings are errors: a truncated or damaged file would otherwise decode
    // "successfully" with grey where its data is missing. LIMITSCANS refuses
    // progressive files built to make the decoder loop for minutes.
    int flags = TJFLAG_ACCURATEDCT | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(decoder.get(), data, size, decoded.rgb.data(), decoded.width, decoded.width * kChannels,
                      decoded.height, TJPF_RGB, flags) != 0) {
        error = std::string("the photo could not be decoded: ") + tjGetErrorStr2(decoder.get());
        return std::nullopt;
    }

    Image small = shrink(decoded, outWidth, outHeight);

    Handle encoder(tjInitCompress());
    if (!encoder) {
        error = "the JPEG encoder could not start";
        return std::nullopt;
    }
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    if (tjCompress2(encoder.get(), small.rgb.data(), small.width, small.width * kChannels, small.height, TJPF_RGB,
                    &encoded, &encodedSize, TJSAMP_420, kQuality, TJFLAG_ACCURATEDCT) != 0) {
        error = std::string("the photo could not be encoded: ") + tjGetErrorStr2(encoder.get());
        tjFree(encoded);
        return std::nullopt;
    }
    std::string result(reinterpret_cast<const char*>(encoded), encodedSize);
    tjFree(encoded);
    return result;
}

}  // namespace ranking
