// Uploaded photos: what is accepted and how it comes out (size, layout,
// a smooth downscale, no camera metadata), and what is refused. The fixture
// JPEGs are made here with TurboJPEG.

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "server/photos/photo.h"

using ranking::reencodePhoto;

namespace {

struct Rgb {
    uint8_t r, g, b;
};

struct Decoded {
    int width = 0;
    int height = 0;
    int subsampling = -1;
    std::vector<uint8_t> rgb;
    Rgb at(int x, int y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

std::string makeJpeg(int width, int height, const std::function<Rgb(int, int)>& pixel, int subsampling = TJSAMP_444,
                     int quality = 95) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb c = pixel(x, y);
            uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
        }
    }
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    int failed =
        tjCompress2(handle, rgb.data(), width, width * 3, height, TJPF_RGB, &out, &size, subsampling, quality, 0);
    tjDestroy(handle);
    std::string jpeg = failed ? std::string() : std::string(reinterpret_cast<char*>(out), size);
    tjFree(out);
    return jpeg;
}

std::string plainJpeg(int width, int height) {
    return makeJpeg(width, height, [](int x, int y) { return Rgb{uint8_t(x * 7), uint8_t(y * 3), 90}; });
}

Decoded decode(const std::string& jpeg) {
    Decoded d;
    tjhandle handle = tjInitDecompress();
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
    int colorspace = 0;
    if (tjDecompressHeader3(handle, data, jpeg.size(), &d.width, &d.height, &d.subsampling, &colorspace) == 0) {
        d.rgb.resize(static_cast<size_t>(d.width) * d.height * 3);
        if (tjDecompress2(handle, data, jpeg.size(), d.rgb.data(), d.width, 0, d.height, TJPF_RGB, 0) != 0) {
            d = Decoded{};
        }
    }
    tjDestroy(handle);
    return d;
}

// The markers of the segments before the image data (APPn, COM, DQT, SOF ...).
std::vector<uint8_t> headerMarkers(const std::string& jpeg) {
    std::vector<uint8_t> markers;
    size_t at = 2;  // after SOI
    while (at + 4 <= jpeg.size() && static_cast<uint8_t>(jpeg[at]) == 0xFF) {
        uint8_t marker = static_cast<uint8_t>(jpeg[at + 1]);
        markers.push_back(marker);
        if (marker == 0xDA) break;  // start of scan
        size_t length = (static_cast<uint8_t>(jpeg[at + 2]) << 8) | static_cast<uint8_t>(jpeg[at + 3]);
        at += 2 + length;
    }
    return markers;
}

void put16(std::string& s, uint16_t v) {
    s += char(v & 0xFF), s += char(v >> 8);
}
void put32(std::string& s, uint32_t v) {
    put16(s, uint16_t(v & 0xFFFF)), put16(s, uint16_t(v >> 16));
}
void entry(std::string& s, uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
    put16(s, tag), put16(s, type), put32(s, count), put32(s, value);
}

// The JPEG with a camera's APP1 EXIF segment after SOI: IFD0 pointing to a
// GPS IFD with latitude 48° 51' 23.92" N, as phones write it.
std::string withExifGps(const std::string& jpeg) {
    std::string tiff = "II*";
    tiff += '\0';
    put32(tiff, 8);                  // IFD0 at 8
    put16(tiff, 1);                  // one entry
    entry(tiff, 0x8825, 4, 1, 26);   // GPSInfo: the GPS IFD at 26
    put32(tiff, 0);                  // no next IFD
    put16(tiff, 2);                  // GPS IFD: two entries
    entry(tiff, 0x0001, 2, 2, 'N');  // GPSLatitudeRef "N\0"
    entry(tiff, 0x0002, 5, 3, 56);   // GPSLatitude: three rationals at 56
    put32(tiff, 0);
    for (uint32_t v : {48u, 1u, 51u, 1u, 2392u, 100u}) put32(tiff, v);
    std::string payload = std::string("Exif\0\0", 6) + tiff;
    size_t length = payload.size() + 2;
    std::string segment = "\xFF\xE1";
    segment += char(length >> 8), segment += char(length & 0xFF);
    return jpeg.substr(0, 2) + segment + payload + jpeg.substr(2);
}

// The JPEG with its frame header claiming another size; the data stays that
// of the small image.
std::string declaringSize(std::string jpeg, int width, int height) {
    size_t sof = jpeg.find("\xFF\xC0");
    if (sof == std::string::npos) return {};
    jpeg[sof + 5] = char(height >> 8), jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8), jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

TEST(Photos, ShrinkToAtMost512OnTheLongerSideKeepingTheAspect) {
    struct Case {
        int width, height, subsampling;
        int outWidth, outHeight;
    };
    const Case cases[] = {
        {1024, 768, TJSAMP_444, 512, 384},                                      // landscape, halved
        {768, 1024, TJSAMP_420, 384, 512},                                      // portrait
        {4032, 3024, TJSAMP_420, 512, 384},                                     // a phone camera's full size
        {1000, 600, TJSAMP_422, 512, 307},                                      // a ratio that isn't a power of two
        {3000, 17, TJSAMP_444, 512, 3},                                         // a thin strip keeps a row or more
        {512, 512, TJSAMP_444, 512, 512},                                       // already the limit
        {300, 200, TJSAMP_444, 300, 200},                                       // smaller ones are never enlarged
        {1, 1, TJSAMP_444, 1, 1},           {700, 700, TJSAMP_GRAY, 512, 512},  // greyscale comes out as colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::string input = makeJpeg(
            c.width, c.height,
            [](int x, int y) {
                return Rgb{uint8_t(x), uint8_t(y), 128};
            },
            c.subsampling);
        ASSERT_FALSE(input.empty());
        std::string error;
        std::optional<std::string> output = reencodePhoto(input, error);
        ASSERT_TRUE(output) << error;
        Decoded d = decode(*output);
        EXPECT_EQ(d.width, c.outWidth);
        EXPECT_EQ(d.height, c.outHeight);
        EXPECT_EQ(d.subsampling, TJSAMP_420);
    }
}

TEST(Photos, KeepThePicturesLayoutAndColours) {
    // Quadrants red, green / blue, white, at a size that needs both the
    // decoder's and the filter's reduction.
    auto quadrants = [](int x, int y) {
        if (y < 600) return x < 1000 ? Rgb{220, 20, 20} : Rgb{20, 200, 20};
        return x < 1000 ? Rgb{20, 20, 220} : Rgb{250, 250, 250};
    };
    std::string error;
    std::optional<std::string> output = reencodePhoto(makeJpeg(2000, 1200, quadrants), error);
    ASSERT_TRUE(output) << error;
    Decoded d = decode(*output);
    ASSERT_EQ(d.width, 512);
    ASSERT_EQ(d.height, 307);
    struct Probe {
        int x, y;
        Rgb expected;
    };
    for (const Probe& p : {Probe{128, 77, {220, 20, 20}}, Probe{384, 77, {20, 200, 20}}, Probe{128, 230, {20, 20, 220}},
                           Probe{384, 230, {250, 250, 250}}}) {
        Rgb got = d.at(p.x, p.y);
        SCOPED_TRACE("at " + std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_NEAR(got.r, p.expected.r, 24);
        EXPECT_NEAR(got.g, p.expected.g, 24);
        EXPECT_NEAR(got.b, p.expected.b, 24);
    }
}

TEST(Photos, ShrinkByAveragingSoFineDetailTurnsGreyNotStriped) {
    // Black and white columns a pixel wide: an average of neighbours gives
    // even grey; picking one source pixel per output pixel gives black, white
    // or coarse stripes. 1536 wide: neither a power of two nor the decoder's
    // own reduction alone.
    std::string stripes = makeJpeg(1536, 1100, [](int x, int) { return x % 2 ? Rgb{255, 255, 255} : Rgb{0, 0, 0}; });
    std::string error;
    std::optional<std::string> output = reencodePhoto(stripes, error);
    ASSERT_TRUE(output) << error;
    Decoded d = decode(*output);
    ASSERT_EQ(d.width, 512);
    int darkest = 255, lightest = 0;
    for (int y = 8; y < d.height - 8; ++y) {
        for (int x = 8; x < d.width - 8; ++x) {
            int g = d.at(x, y).g;
            darkest = std::min(darkest, g), lightest = std::max(lightest, g);
        }
    }
    EXPECT_GE(darkest, 100);
    EXPECT_LE(lightest, 155);
}

TEST(Photos, LeaveTheCamerasMetadataBehind) {
    std::string input = withExifGps(plainJpeg(800, 600));
    input = input.substr(0, 2) +
            std::string(
                "\xFF\xFE\x00\x0A"
                "phone 12",
                12) +
            input.substr(2);  // a comment
    std::vector<uint8_t> inputMarkers = headerMarkers(input);
    ASSERT_NE(std::find(inputMarkers.begin(), inputMarkers.end(), 0xE1), inputMarkers.end()) << "fixture lacks APP1";
    ASSERT_NE(std::find(inputMarkers.begin(), inputMarkers.end(), 0xFE), inputMarkers.end()) << "fixture lacks COM";

    std::string error;
    std::optional<std::string> output = reencodePhoto(input, error);
    ASSERT_TRUE(output) << error;
    for (uint8_t marker : headerMarkers(*output)) {
        // APP0 is the encoder's own JFIF header; no other APPn, no comment.
        bool application = marker >= 0xE1 && marker <= 0xEF;
        EXPECT_FALSE(application || marker == 0xFE) << "segment FF" << std::hex << int(marker);
    }
    EXPECT_EQ(output->find("Exif"), std::string::npos);
    EXPECT_EQ(output->find("phone 12"), std::string::npos);
    EXPECT_EQ(decode(*output).width, 512);
}

TEST(Photos, RefuseWhatIsNotAWholeJpegOfASaneSize) {
    std::string jpeg = plainJpeg(64, 48);
    // A PNG's signature and the start of its header chunk.
    const char png[] = "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x40\0\0\0\x30\x08\x02\0\0\0";
    std::string pngSignature(png, sizeof png - 1);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reasonHas;  // a word of the one-line reason
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"a PNG", pngSignature, "not a JPEG"},
        {"text", "image_file=hello", "not a JPEG"},
        {"start-of-image only", "\xFF\xD8", "not a JPEG"},
        {"start-of-image and end", "\xFF\xD8\xFF\xD9", "JPEG"},
        {"cut within the header", jpeg.substr(0, 100), "JPEG"},
        {"cut halfway through the image data", jpeg.substr(0, jpeg.size() / 2), "decoded"},
        {"cut before the end marker", jpeg.substr(0, jpeg.size() - 2), "decoded"},
        {"declaring 10000 x 10000 pixels", declaringSize(jpeg, 10000, 10000), "too large"},
        {"declaring 65000 x 800 pixels", declaringSize(jpeg, 65000, 800), "too large"},
        {"declaring no width", declaringSize(jpeg, 0, 48), "JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(reencodePhoto(c.bytes, error));
        EXPECT_NE(error.find(c.reasonHas), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(reencodePhoto(jpeg, error)) << "the intact fixture: " << error;
}

}  // namespace
