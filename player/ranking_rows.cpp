/*
 * Draws one page of a ranking list into the caller's layer and hands back where the photos belong.
 * For each place in the window drawRows lays a bar, on the first page a medal over the bar of the
 * top three, then the fields of the record, so the order of the calls is also the order of
 * stacking. The constants are measured from the corner that boardOrigin gives, and a field missing
 * from a record leaves its spot blank without stopping the row.
 */
#include "player/ranking_rows.h"

#include "engine/runtime/runtime.h"
#include "player/ranking_record.h"

namespace pebbleward {

namespace {

using engine::Color;
using engine::TextStyle;

constexpr float kLaidOutWidth = 320, kLaidOutHeight = 480;
// Row numbers start at 1, so the first row drawn sits at 75 + 25 = 100 and the tenth at 325.
constexpr float kFirstRowY = 75, kRowSpacing = 25;
constexpr float kBarWidth = 300, kBarHeight = 23;
constexpr float kBarX = kLaidOutWidth / 2, kPlaceX = 25, kPhotoX = 85, kFlagX = 55, kNameX = 150, kGenderX = 210,
                kAgeX = 230, kScoreX = 275;
constexpr float kFlagWidth = 30, kFlagHeight = 18;
constexpr float kIconHeight = 18, kMaleWidth = 7.4f, kFemaleWidth = 9.4f;

const Color kBlack{0, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};
// The styles use the colours above and must stay below them: constants of one file are initialised
// in the order they are written.
const TextStyle kRowText{"system", 12, kBlack};
const TextStyle kCountryText{"system", 7, kWhite};
const TextStyle kScoreText{"system", 10, kWhite};

const char* const kMedals[] = {"images/rank_1.png", "images/rank_2.png", "images/rank_3.png"};

}  // namespace

engine::Point boardOrigin(float W, float H) {
    // A content area of 360 x 640 gives (20, 80); one smaller than 320 x 480 gives negative
    // offsets, which keeps the middle in place.
    return {(W - kLaidOutWidth) / 2, (H - kLaidOutHeight) / 2};
}

float rowY(int row) {
    return kFirstRowY + kRowSpacing * static_cast<float>(row);
}

void RankRows::placeBar(int place, int row) const {
    const std::string name = std::to_string(place);
    const float y = origin_.y + rowY(row);
    auto bar = engine::make<engine::Image>(&layer_, rt_.graphics(), "images/rank_4.png", kBarWidth, kBarHeight);
    bar->id = "bar_" + name;
    bar->setPosition(origin_.x + kBarX, y);
    auto number = engine::make<engine::Text>(&layer_, rt_.graphics(), name, kRowText);
    number->id = "place_" + name;
    number->setPosition(origin_.x + kPlaceX, y);
}

std::vector<PhotoSpot> RankRows::drawRows(const nlohmann::json& list, RankWindow window) const {
    std::vector<PhotoSpot> photos;
    // Anything but an array counts as empty, so it draws nothing and returns no photos.
    const int count = list.is_array() ? static_cast<int>(list.size()) : 0;
    // A short list ends the page early: window 11 to 20 with 13 records draws 11 to 13 on rows 1
    // to 3. The window must start at 1 or later, since place - 1 indexes the list.
    for (int place = window.first; place <= window.last && place <= count; ++place) {
        const int row = place - window.first + 1;
        const float y = origin_.y + rowY(row);
        placeBar(place, row);
        // Later pages have rows 1 to 3 too, so the row alone doesn't earn a medal; the limit of 3
        // also keeps the index inside kMedals.
        if (window.first == 1 && row <= 3) {
            auto medal = engine::make<engine::Image>(&layer_, rt_.graphics(), kMedals[row - 1], kBarWidth, kBarHeight);
            medal->id = "medal_" + std::to_string(place);
            medal->setPosition(origin_.x + kBarX, y);
        }
        drawRecord(list[static_cast<size_t>(place - 1)], place, y, photos);
    }
    return photos;
}

void RankRows::drawRecord(const nlohmann::json& record, int place, float y, std::vector<PhotoSpot>& photos) const {
    auto& graphics = rt_.graphics();
    const std::string suffix = "_" + std::to_string(place);
    const float left = origin_.x;
    // The x is counted from the board's left edge, but ty is already a position in the layer,
    // because y arrives with the origin added.
    const auto text = [&](const std::string& id, const std::string& shown, const TextStyle& style, float x, float ty) {
        auto t = engine::make<engine::Text>(&layer_, graphics, shown, style);
        t->id = id + suffix;
        t->setPosition(left + x, ty);
    };

    if (hasPhoto(record))
        if (auto id = photoId(record)) photos.push_back({*id, place, left + kPhotoX, y});
    if (auto country = shownField(record, "country")) {
        text("country", "(" + shownField(record, "country_name").value_or("") + ")", kCountryText, kNameX, y + 6);
        if (auto flag = placeFlag(rt_, layer_, *country, kFlagWidth, kFlagHeight, left + kFlagX, y))
            flag->id = "flag" + suffix;
    }
    if (auto name = shownField(record, "playername")) text("name", shortName(*name), kRowText, kNameX, y - 5);
    if (auto gender = shownField(record, "gender")) {
        // Every value other than "M" gets the female icon; only a missing field gets none.
        const bool male = *gender == "M";
        auto icon = engine::make<engine::Image>(&layer_, graphics, male ? "images/male.png" : "images/female.png",
                                                male ? kMaleWidth : kFemaleWidth, kIconHeight);
        icon->id = "gender" + suffix;
        icon->setPosition(left + kGenderX, y);
    }
    if (auto age = shownField(record, "age")) text("age", *age, kRowText, kAgeX, y);
    if (auto score = shownField(record, "total_score")) text("score", *score, kScoreText, kScoreX, y - 1);
}

std::shared_ptr<engine::Image> placeFlag(engine::Runtime& rt, engine::Group& layer, const std::string& code,
                                         float width, float height, float x, float y) {
    // Checked before the code becomes part of a file name.
    if (!isCountryCode(code)) return nullptr;
    const std::string file = "country/" + code + ".png";
    if (!rt.folders().exists(engine::Folder::Resource, file)) return nullptr;
    auto flag = engine::make<engine::Image>(&layer, rt.graphics(), file, width, height);
    flag->setPosition(x, y);
    return flag;
}

}  // namespace pebbleward
