#pragma once
// The profile screen on a headless runtime, its phone an Android one named
// "Mia" in Taiwan, against the ranking service started for real on a free
// loopback port. The camera takes kPicture's file (or what a test names).

#include <gmock/gmock.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/display/shapes.h"
#include "engine/widgets/radio_group.h"
#include "engine/widgets/text_field.h"
#include "find_by_id.h"
#include "headless_runtime.h"
#include "player/player_record.h"
#include "player/player_scenes.h"
#include "player/registration.h"
#include "service_process.h"
#include "shell/app.h"
#include "shell/myapp.h"
#include "shell/translations.h"

namespace profile_test {

using namespace pebbleward;
using nlohmann::json;

// The camera's picture: 400 x 300 pixels, red on its left half and blue on its right.
constexpr int kPictureWidth = 400, kPictureHeight = 300;

class ProfileScreen : public ::testing::Test {
protected:
    ProfileScreen() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect half{0, 0, kPictureWidth / 2, kPictureHeight};
        SDL_FillRect(s, &half, SDL_MapRGB(s->format, 220, 30, 30));
        half.x = kPictureWidth / 2;
        SDL_FillRect(s, &half, SDL_MapRGB(s->format, 30, 30, 220));
        IMG_SavePNG(s, picture().c_str());
        SDL_FreeSurface(s);
        start();
    }

    // A fresh run of the app on the same documents folder (a restart), its
    // camera taking `camera`, its service at `server` (the fixture's by default).
    void start(const std::string& camera = "", const std::string& server = "") {
        app.reset();
        rt = makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR, {320, 480}, "640x960",
                                 {{"server", server.empty() ? base() : server},
                                  {"documents", (folder_.path() / "docs").string()},
                                  {"temporary", (folder_.path() / "tmp").string()},
                                  {"camera", camera.empty() ? picture().string() : camera},
                                  {"device_name", "Mia"},
                                  {"locale", "zh_TW"},
                                  {"platform", "Android"}});
        app = std::make_unique<App>(*rt);
        app->W = 320;
        app->H = 480;
        app->translations = Translations::load();
        app->sounds.load(rt->audio());
        app->myapp = myappFor("Android", rt->settings());
        app->platformTag = "ANDROID";
        registerPlayerScenes(*app);
        rt->scenes().add("scr_main", [] { return std::make_unique<engine::Scene>(); });
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(service.port()) + "/"; }
    std::filesystem::path picture() const { return folder_.path() / "picture.png"; }
    std::filesystem::path documents() const { return folder_.path() / "docs"; }
    json record() const { return json::parse(httptest::readFile(documents() / kPlayerFile)); }
    void writeRecord(const json& content) const {
        std::filesystem::create_directories(documents());
        std::ofstream(documents() / kPlayerFile) << content.dump();
    }

    // Registered with the service for real, as a first start does; the id.
    int64_t registerPlayer() {
        check_playerinfo(*app);
        EXPECT_TRUE(settle());
        EXPECT_GT(app->mysql_player_id, 0);
        return app->mysql_player_id;
    }
    void open() {
        rt->scenes().gotoScene("scr_playerinfo");
        runFrames(*rt, 200);
    }
    bool settle() { return settleNetwork(*rt); }

    std::shared_ptr<engine::DisplayObject> find(const std::string& id) const { return findById(rt->stage(), id); }
    void tap(const std::string& id) {
        auto target = find(id);
        ASSERT_TRUE(target) << id;
        const engine::Point at = target->contentCentre();
        rt->injectTouch(engine::TouchPhase::Began, 1, at);
        rt->stepFrame();
        rt->injectTouch(engine::TouchPhase::Ended, 1, at);
        rt->stepFrame();
    }
    // Taps the field, deletes what it holds and types `text` as one input event.
    void retype(const std::string& id, const std::string& text) {
        tap(id);
        while (!fieldText(id).empty()) rt->injectKey("backspace", true);
        if (!text.empty()) rt->injectText({engine::TextEdit::Kind::Typed, text});
    }
    std::string fieldText(const std::string& id) const {
        auto field = std::dynamic_pointer_cast<engine::TextField>(find(id));
        return field ? field->text() : "(no field " + id + ")";
    }
    bool switchOn(const std::string& id) const {
        auto radio = std::dynamic_pointer_cast<engine::RadioSwitch>(find(id));
        return radio && radio->on();
    }
    // Whether a text that reads exactly so is on the stage.
    bool showsText(const std::string& text) const { return showsText(rt->stage(), text); }
    static bool showsText(const engine::DisplayObject& node, const std::string& text) {
        if (node.removed() || !node.visible) return false;
        if (auto* t = dynamic_cast<const engine::Text*>(&node)) return t->text() == text;
        if (auto* group = dynamic_cast<const engine::Group*>(&node))
            for (const auto& child : group->children())
                if (showsText(*child, text)) return true;
        return false;
    }

    std::vector<json> traced(const std::string& ev) const {
        std::vector<json> found;
        for (const auto& e : rt->trace().events())
            if (e["ev"] == ev) found.push_back(e);
        return found;
    }
    std::vector<std::string> printed() const {
        std::vector<std::string> found;
        for (const auto& e : traced("print")) found.push_back(e["text"]);
        return found;
    }
    std::vector<std::string> urlsSent() const {
        std::vector<std::string> urls;
        for (const auto& e : traced("http")) urls.push_back(e["url"]);
        return urls;
    }
    // The messages of the alerts opened.
    std::vector<std::string> alerts() const {
        std::vector<std::string> found;
        for (const auto& e : traced("alert")) found.push_back(e["message"]);
        return found;
    }
    // The player as the service lists it; null when it doesn't.
    json listed(int64_t id) const {
        const auto a = httptest::get(service.port(), "/write/ranking_all.php?");
        EXPECT_EQ(a.status, 200);
        for (const auto& p : json::parse(a.body))
            if (p["id"] == id) return p;
        return nullptr;
    }
    int photoStatus(int64_t id) const {
        return httptest::get(service.port(), "/write/" + std::to_string(id) + ".jpg").status;
    }

    httptest::TempFolder folder_;
    httptest::ServerProcess service;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<App> app;
};

}  // namespace profile_test
