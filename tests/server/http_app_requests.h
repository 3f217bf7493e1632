/*
 * Plays the client's half of the wire format for the server tests: it turns a profile or a player
 * into the path or body of a request, and reads ids, lists and photos back from the answers. A
 * test registers first and keeps the Player it gets, since the later writes carry that id and end
 * with its token. The builders check none of their values, so a test can pass wrong ones on
 * purpose. The JPEG helpers make photos in memory and measure those served.
 */
#pragma once
// The app's requests, built as the app builds them: keys in their order,
// Base64 unescaped, values plain; and the token after them.

#include <turbojpeg.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "service_process.h"

namespace httptest {

inline std::string base64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts matter where char is signed: a byte such as 0xe4 would otherwise widen to a
        // negative number and set bits above its own.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int s : {18, 12, 6, 0}) out += kAlphabet[(v >> s) & 63];
    }
    // One or two bytes are left over and padded to four digits. "US" is 0x55 0x53, so v is
    // 0x555300, the digits are 21, 21 and 12, and the result is "VVM=".
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

struct Player {
    int64_t id = 0;
    std::string token;
};

// The defaults make a valid registration, so a test sets just the fields it is about; designated
// initializers must follow this order.
struct Profile {
    std::string name = "Mia";
    std::string country = "US";
    int age = 6;
    std::string gender = "F";
};

inline std::string registerQuery(const Profile& p, const std::string& os = "ANDROID") {
    return "/write/player_insert.php?flag=1&playername=" + base64(p.name) + "&country=" + base64(p.country) +
           "&age=" + std::to_string(p.age) + "&gender=" + p.gender + "&os=" + os;
}

// Registers; the test fails when the answer is not an id and a token.
inline Player registerPlayer(uint16_t port, const Profile& p = {}) {
    const Answer a = get(port, registerQuery(p));
    EXPECT_EQ(a.status, 200) << a.body;
    Player player;
    try {
        // stoll throws on text that doesn't start with a number and on one too large; the id then
        // stays 0 and the test goes on, marked as failed.
        player.id = std::stoll(a.body);
    } catch (...) {
        ADD_FAILURE() << "register answered \"" << a.body << "\"";
    }
    player.token = a.header("player-token");
    return player;
}

inline std::string saveQuery(const Player& who, const Profile& p, int withPhoto = 2) {
    return "/write/player_insert.php?flag=2&playername=" + base64(p.name) + "&country=" + base64(p.country) +
           "&age=" + std::to_string(p.age) + "&gender=" + p.gender + "&id=" + std::to_string(who.id) +
           "&withphoto=" + std::to_string(withPhoto) + "&token=" + who.token;
}

inline std::string totalsQuery(const Player& who, int64_t total, int64_t level = 1) {
    return "/write/player_insert.php?flag=3&total_score=" + std::to_string(total) +
           "&level_reached=" + std::to_string(level) + "&id=" + std::to_string(who.id) + "&token=" + who.token;
}

inline std::string uploadBody(const std::string& jpeg, const std::string& filename, const std::string& token) {
    return "image_file=" + base64(jpeg) + "&image_filename=" + filename + "&token=" + token;
}

inline std::string deleteQuery(const Player& who) {
    return "/write/player_delete.php?id=" + std::to_string(who.id) + "&token=" + who.token;
}

// The list at `path` ("ranking_all.php?"), decoded; null when it isn't JSON.
inline nlohmann::json list(uint16_t port, const std::string& path) {
    const Answer a = get(port, "/write/" + path);
    EXPECT_EQ(a.status, 200) << path << ": " << a.body;
    EXPECT_EQ(a.header("content-type"), "application/json") << path;
    // With exceptions off, broken JSON gives a discarded value. It is no array, so idsOf makes an
    // empty list of it.
    return nlohmann::json::parse(a.body, nullptr, false);
}

inline std::vector<int64_t> idsOf(const nlohmann::json& list) {
    std::vector<int64_t> ids;
    // A row without an id counts as -1, so it shows up as a mismatch instead of vanishing.
    if (list.is_array())
        for (const auto& row : list) ids.push_back(row.value("id", int64_t{-1}));
    return ids;
}

// A width x height JPEG of a colour ramp; with `exif`, an APP1 Exif segment
// (a camera's metadata, where the GPS position would be) after the start marker.
inline std::string makeJpeg(int width, int height, bool exif = false) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* px = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            px[0] = static_cast<unsigned char>(x * 255 / width);
            px[1] = static_cast<unsigned char>(y * 255 / height);
            px[2] = 128;
        }
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // A null buffer makes the library allocate one, so it is copied to a string and then given
    // back with tjFree. The pitch of 0 means rows without padding.
    tjCompress2(tj, rgb.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_420, 90, 0);
    std::string jpeg(reinterpret_cast<char*>(out), size);
    tjFree(out);
    tjDestroy(tj);
    if (exif) {
        // The explicit 6 keeps the two zero bytes, at which a plain C string would end.
        const std::string payload = std::string("Exif\0\0", 6) + "GPS 51.5007N 0.1246W secret-marker";
        // The segment's length counts its own two bytes but not the marker: 40 bytes of payload
        // give 42, written high byte first as 00 2a.
        const std::size_t length = payload.size() + 2;
        std::string app1 = "\xff\xe1";
        app1 += static_cast<char>(length >> 8);
        app1 += static_cast<char>(length & 0xff);
        jpeg.insert(2, app1 + payload);
    }
    return jpeg;
}

// The width and height a JPEG declares, or {0, 0}.
inline std::pair<int, int> jpegSize(const std::string& jpeg) {
    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, sub = 0, space = 0;
    // A non-zero result is a failure, after which the sizes can't be relied on.
    if (tjDecompressHeader3(tj, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), &w, &h, &sub,
                            &space) != 0)
        w = h = 0;
    tjDestroy(tj);
    return {w, h};
}

}  // namespace httptest
