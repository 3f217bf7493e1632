// The tracing sets: stroke-point files keyed by chooser id, every marker on
// the ink of its filled character and numbered with its stroke, markers
// evenly spaced, and every image a board needs present at its display size.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "asset_files.h"
#include "image_size.h"

namespace {

struct Point {
    double x, y;
};

// How the board shows one set on a 320 x 480 content area: the character
// image centred at (160, 200), each marker at its point plus the y offset.
struct TracingSet {
    std::string points_file;
    std::vector<std::string> keys;
    std::function<std::string(const std::string& key)> stem;  // key -> image file stem
    std::string outline_dir, filled_dir, chooser_dir, picture_dir, picture_ext;
    int width, height;
    double y_offset;
    int first_marker, later_marker;
    bool chooser_is_filled;  // the Chinese pages show the filled image as the button
    int chooser_width, chooser_height;
};

std::vector<std::string> ids(int first, int last) {
    std::vector<std::string> keys;
    for (int i = first; i <= last; ++i) keys.push_back(std::to_string(i));
    return keys;
}

std::string letter(const std::string& key) {
    return std::string(1, char('a' + std::stoi(key) - 1));
}
std::string same(const std::string& key) {
    return key;
}

const std::vector<TracingSet>& sets() {
    static const std::vector<TracingSet> all = {
        {"cap_alphabet.json", ids(1, 26), letter, "images/cap_alphabet/alphabet/", "images/cap_alphabet/fill/",
         "images/cap_alphabet/", "images/letter_image/", ".jpg", 180, 265, 40, 16, 14, false, 50, 52},
        {"sml_alphabet.json", ids(1, 26), letter, "images/sml_alphabet/alphabet/", "images/sml_alphabet/fill/",
         "images/sml_alphabet/", "images/letter_image/", ".jpg", 180, 265, 40, 16, 14, false, 50, 52},
        {"roma_number.json", ids(0, 9), same, "images/number/roma/", "images/number/fill/", "images/number/",
         "images/number/desc/", ".png", 180, 265, 40, 16, 14, false, 90, 90},
        {"chn_number.json", ids(1, 10), same, "images/chinese/number/word/", "images/chinese/number/fill/", "",
         "images/number/desc/", ".png", 225, 235, -20, 16, 14, true, 70, 70},
        {"chn_words.json", ids(1, 16), same, "images/chinese/words/", "images/chinese/words/fill/", "",
         "images/chinese/words/desc/", ".png", 225, 235, 0, 14, 10, true, 70, 70},
    };
    return all;
}

std::vector<Point> points_of(const nlohmann::json& entry) {
    std::vector<Point> points;
    for (const auto& p : entry) points.push_back({p.at("x").get<double>(), p.at("y").get<double>()});
    return points;
}

// The filled image as RGBA pixels, so alpha reads the same on any format.
struct Rgba {
    explicit Rgba(const std::string& rel) {
        SDL_Surface* loaded = IMG_Load((asset_files::root() / rel).c_str());
        if (loaded) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Rgba() { SDL_FreeSurface(surface); }
    Rgba(const Rgba&) = delete;
    Rgba& operator=(const Rgba&) = delete;

    bool inked(int x, int y) const {
        if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return false;
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return row[x * 4 + 3] > 0;
    }
    SDL_Surface* surface = nullptr;
};

// gtest shows a parameter's bytes unless told how to print it.
void PrintTo(const TracingSet& set, std::ostream* os) {
    *os << set.points_file;
}

class Tracing : public testing::TestWithParam<TracingSet> {};

TEST_P(Tracing, FileHasAPointListForEveryChooserId) {
    const auto& set = GetParam();
    const auto json = asset_files::read_json(set.points_file);
    ASSERT_TRUE(json.is_object());
    std::set<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.insert(key);
        ASSERT_TRUE(value.is_array()) << key;
        EXPECT_FALSE(value.empty()) << set.points_file << " " << key << " has no markers";
        int stroke = 0;  // strokes are numbered from 1, in order
        for (const auto& p : value) {
            ASSERT_TRUE(p.contains("x") && p.contains("y") && p["x"].is_number() && p["y"].is_number())
                << set.points_file << " " << key << ": " << p.dump();
            ASSERT_TRUE(p.contains("stroke") && p["stroke"].is_number_integer()) << set.points_file << " " << key;
            EXPECT_TRUE(p["stroke"] == stroke || p["stroke"] == stroke + 1) << set.points_file << " " << key;
            stroke = p["stroke"];
        }
    }
    EXPECT_EQ(keys, std::set<std::string>(set.keys.begin(), set.keys.end()));
}

TEST_P(Tracing, EveryMarkerLiesOnTheInkOfItsFilledCharacter) {
    const auto& set = GetParam();
    const auto json = asset_files::read_json(set.points_file);
    const double left = 160 - set.width / 2.0, top = 200 - set.height / 2.0;
    for (const auto& key : set.keys) {
        const auto rel = set.filled_dir + set.stem(key) + ".png";
        Rgba filled(rel);
        ASSERT_NE(filled.surface, nullptr) << rel << ": " << IMG_GetError();
        ASSERT_EQ(filled.surface->w, set.width) << rel;
        for (const auto& p : points_of(json.at(key))) {
            const int px = int(std::floor(p.x - left)), py = int(std::floor(p.y + set.y_offset - top));
            EXPECT_TRUE(filled.inked(px, py))
                << set.points_file << " " << key << ": marker at (" << p.x << ", " << p.y << ") is off the ink";
        }
    }
}

// Neighbours never cover each other by more than half, and along a stroke
// they sit a finger's step apart (the long gaps are the jumps between strokes).
TEST_P(Tracing, MarkersAreEvenlySpaced) {
    const auto& set = GetParam();
    const auto json = asset_files::read_json(set.points_file);
    for (const auto& key : set.keys) {
        const auto points = points_of(json.at(key));
        std::vector<double> gaps;
        for (size_t i = 1; i < points.size(); ++i) {
            const double gap = std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
            EXPECT_GE(gap, set.later_marker / 2.0)
                << set.points_file << " " << key << " markers " << i << ", " << i + 1;
            gaps.push_back(gap);
        }
        if (gaps.empty()) continue;
        std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
        const double median = gaps[gaps.size() / 2];
        EXPECT_GE(median, 10) << set.points_file << " " << key;
        EXPECT_LE(median, 22) << set.points_file << " " << key;
    }
}

TEST_P(Tracing, EveryImageABoardNeedsExistsAtItsDisplaySize) {
    const auto& set = GetParam();
    for (const auto& key : set.keys) {
        const auto stem = set.stem(key);
        image_size::expect_variants({set.outline_dir + stem + ".png", set.width, set.height, {1, 2, 4}});
        image_size::expect_variants({set.filled_dir + stem + ".png", set.width, set.height, {1, 2, 4}});
        if (!set.chooser_is_filled)
            image_size::expect_variants({set.chooser_dir + key + ".png", set.chooser_width, set.chooser_height});
        image_size::expect_variants({set.picture_dir + stem + set.picture_ext, 220, 124});
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, Tracing, testing::ValuesIn(sets()), [](const testing::TestParamInfo<TracingSet>& info) {
    auto name = info.param.points_file;
    return name.substr(0, name.find('.'));
});

// The pieces every board shares, its guides among them, and the number picture only Chinese ten uses.
TEST(TracingBoard, SharedImagesExistAtTheirDisplaySizes) {
    const std::vector<image_size::Expected> expected = {
        {"images/bg.jpg", 380, 570, {1, 2, 4}},
        {"images/greatwall.jpg", 380, 570, {1, 2, 4}},
        {"images/scr_play_640960.jpg", 380, 570, {1, 2, 4}},
        {"images/word_bg.png", 225, 235, {1, 2, 4}},
        {"images/photoframe.png", 230, 136},
        {"images/star.png", 16, 16},
        {"images/star0.png", 20, 20},
        {"images/arrow.png", 14, 14},
        {"images/lang_eng.png", 40, 35},
        {"images/lang_chn.png", 40, 35},
        {"images/lang_hk.png", 40, 35},
        {"images/lang_eng_ovr.png", 40, 35},
        {"images/lang_chn_ovr.png", 40, 35},
        {"images/lang_hk_ovr.png", 40, 35},
        {"images/number/desc/10.png", 220, 124},
        {"images/button/btn_showme.png", 40, 40},
        {"images/button/btn_showme_ovr.png", 40, 40},
        {"images/demo_hand.png", 64, 64},
        {"images/direction.png", 14, 14, {1, 2, 4}},
        {"images/traced_star.png", 26, 26},
    };
    for (const auto& e : expected) image_size::expect_variants(e);
    // A number for every stroke of the character with the most: eight.
    for (int n = 1; n <= 8; ++n)
        image_size::expect_variants({"images/start/" + std::to_string(n) + ".png", 20, 20, {1, 2, 4}});
}

}  // namespace
