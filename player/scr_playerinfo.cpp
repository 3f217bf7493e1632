/*
 * Builds the profile screen, where the child edits name, age, gender and photo. Edits go straight
 * into App, so saving needs nothing from the widgets. A picture goes from the camera to
 * keepPicture, which stores it as a JPEG, marks it pending and sends it once the player has an id,
 * while showImage puts the stored file into the frame. Camera, network and timer answers may come
 * after the screen has gone, so their callbacks hold App by reference and the scene's objects only
 * weakly.
 */
#include "player/scr_playerinfo.h"

#include <algorithm>
#include <string>

#include "engine/display/shapes.h"
#include "engine/runtime/runtime.h"
#include "engine/widgets/alerts.h"
#include "engine/widgets/radio_group.h"
#include "engine/widgets/text_field.h"
#include "menus/menu_button.h"
#include "player/delete_player.h"
#include "player/parental_gate.h"
#include "player/profile_form.h"
#include "player/profile_photo.h"
#include "player/registration.h"
#include "shell/app.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

using engine::make;
using engine::Phase;

constexpr const char* kSceneName = "scr_playerinfo";
constexpr double kSlideMs = 100;
constexpr double kShowPhotoAfterMs = 3000;
// Measured inside the form group, so the photo moves with the form on taller screens.
constexpr float kPhotoY = 110;
// The form is laid out for a screen this tall and kept in the middle of
// taller ones, on the board that is.
constexpr float kFormHeight = 480;
const engine::Color kLabelInk = engine::Color::rgb255(61, 59, 142);

// The stored photo in its frame, on top of any shown before; nothing once
// the screen is gone or while there is no photo. Its middle square fills the
// frame, so a face is never squeezed.
void showImage(App& app, const std::weak_ptr<engine::Group>& photoLayer) {
    const auto layer = engine::alive(photoLayer);
    // The name is worked out at each call: a photo taken before registration is renamed when the
    // id comes, and a name kept from earlier would no longer find it.
    const std::string file = photoFile(app.mysql_player_id);
    if (!layer || !app.rt.folders().exists(engine::Folder::Documents, file)) return;
    auto photo = make<engine::Image>(layer.get(), app.rt.graphics(), engine::Folder::Documents, file, 70, 70);
    photo->id = "photo";
    photo->setPosition(app.W / 2, kPhotoY);
    if (const auto& texture = photo->texture()) {
        // The region is in texture pixels: a 900 x 1200 photo gives side 900 at (0, 150), cutting
        // 150 from the top and the bottom.
        const float w = texture->width(), h = texture->height(), side = std::min(w, h);
        photo->region = engine::TextureRegion{(w - side) / 2, (h - side) / 2, side, side};
    }
}

// The picture, scaled to nine tenths of the screen's larger cover, saved as
// the player's photo and sent once the player has an id.
void keepPicture(App& app, const std::weak_ptr<engine::Group>& photoLayer, const std::string& picture) {
    // Made without a parent, so the picture is never part of the screen while it is being
    // prepared.
    auto image = make<engine::Image>(nullptr, app.rt.graphics(), engine::Folder::Temporary, picture);
    // A picture that can't be loaded changes nothing: the earlier photo and the pending mark stay
    // as they were.
    if (!image->texture()) return;
    // The larger ratio is the one that covers the screen. On 320 x 480 a picture of 960 x 1280 has
    // the ratios 0.333 and 0.375, so the scale is 0.9 * 0.375 = 0.3375 and the result 324 x 432.
    image->xScale = image->yScale = 0.9f * std::max(app.W / image->width(), app.H / image->height());
    image->setPosition(app.W / 2, app.H / 2);
    // saveJpeg takes a group, and one that holds only the picture keeps the rest of the screen out
    // of the file.
    auto alone = make<engine::Group>(nullptr);
    alone->insert(image);
    // Leaves before withphoto and the pending mark are set, so a failed write never announces a
    // photo that isn't there.
    if (!app.rt.saveJpeg(*alone, engine::Folder::Documents, photoFile(app.mysql_player_id))) return;
    app.withphoto = 1;
    // Must come before whenRegistered, which runs its callback at once when the player already has
    // an id.
    markPhotoPending(app);
    whenRegistered(app,
                   [&app, photoLayer] { sendPendingPhoto(app, [&app, photoLayer] { showImage(app, photoLayer); }); });
    // Shows the new photo right away, without waiting for registration or upload.
    showImage(app, photoLayer);
}

// The order of the steps in create matters: form_ must exist before its contents, photoLayer_
// before the camera button and the timer take weak references to it, and windowLayer_ and home_
// before the parental gate, which is given both.
class ScrPlayerinfo : public engine::Scene {
public:
    explicit ScrPlayerinfo(App& app) : app_(app) {}

    void create() override {
        // Comes first because the labels, fields and switches below read their starting values
        // from App once, as they are built.
        fillProfileForm(app_);
        placeBackdropAndBoard();
        form_ = make<engine::Group>(&view());
        // On a height of 568 the form moves down by 44; on 480 it stays at 0.
        form_->y = (app_.H - kFormHeight) / 2;
        placePhotoFrame();
        placeLabels();
        placeFields();
        placeGenderSwitches();
        placeSaveAndHome();
        windowLayer_ = make<engine::Group>(&view());
        placeParentalGate();
        // The gate is given view() as well, and whatever it adds there comes after the layer;
        // moving the layer to the front keeps windows above it.
        windowLayer_->toFront();
        // Nothing cancels this timer when the screen closes; the weak reference lets showImage
        // notice that the layer has gone.
        app_.rt.after(kShowPhotoAfterMs,
                      [&app = app_, photos = std::weak_ptr(photoLayer_)](int) { showImage(app, photos); });
    }

    void show(Phase phase) override {
        if (phase == Phase::Will) app_.rt.scenes().removeHidden();
    }

    void back() override {
        // Goes through the home button, so leaving by back takes the same path as a touch on it,
        // with the same cleaning of the layers.
        if (auto home = engine::alive(home_)) home->activate();
    }

private:
    void placeBackdropAndBoard() {
        auto& graphics = app_.rt.graphics();
        // Larger than every content area, so it reaches into the spare strips.
        auto backdrop = make<engine::Image>(&view(), graphics, "images/bg_star.jpg", 380, 570);
        backdrop->setPosition(app_.W / 2, app_.H / 2);
        backdrop->alpha = 0.7f;
        make<engine::Image>(&view(), graphics, "images/bg_rank.png", 300, 340)
            ->setPosition(app_.W / 2, app_.H / 2 - 20);
    }

    void placePhotoFrame() {
        auto frame = make<engine::Rect>(form_.get(), 80, 80, 12);
        frame->fill = engine::Color::rgb255(140, 140, 140);
        frame->stroke = engine::Color::rgb255(180, 180, 180);
        frame->strokeWidth = 3;
        frame->setPosition(app_.W / 2, kPhotoY);
        // Created after the frame so that photos lie over it; at 70 in a frame of 80 they leave a
        // border of 5 on each side.
        photoLayer_ = make<engine::Group>(form_.get());

        auto camera = make<engine::ImageButton>(form_.get(), app_.rt.widgets(),
                                                engine::ImageButtonSpec{.id = "btn_camera",
                                                                        .normal = "images/camera.png",
                                                                        .pressed = "images/camera.png",
                                                                        .width = 36,
                                                                        .height = 36});
        // Positions are centres: the 18 is half of the button's 36, which puts its left edge 50 to
        // the right of the middle and its top at 90.
        camera->setPosition(app_.W / 2 + 50 + 18, 90 + 18);
        auto& app = app_;
        // Every event of the touch says so, the press and the release alike.
        const auto press = camera->onTouch;
        camera->onTouch = [&app, press](const engine::TouchEvent& e) {
            app.rt.print("Start Camera Capture");
            return press(e);
        };
        camera->onRelease = [&app, photos = std::weak_ptr(photoLayer_)](const engine::TouchEvent&) {
            app.rt.camera().capture([&app, photos](std::optional<std::string> picture) {
                if (!picture) {
                    app.rt.print("No Image Selected");
                    return;
                }
                // A picture that arrives after the screen has closed is dropped, not stored.
                if (engine::alive(photos)) keepPicture(app, photos, *picture);
                // Done last, since keepPicture reads this file; the temporary copy goes whether or
                // not the picture was kept.
                app.rt.folders().remove(engine::Folder::Temporary, *picture);
            });
        };
    }

    void placeLabels() {
        // A missing translation gives an empty label, not a failure.
        const auto text = [this](const char* key) { return app_.translations.text(key, app_.lang).value_or(""); };
        const auto label = [this](const std::string& words, float y) {
            auto line = make<engine::Text>(form_.get(), app_.rt.graphics(), words,
                                           engine::TextStyle{app_.myapp.fontBold, 14, kLabelInk});
            // Places each line by its left edge, so words of different lengths start in one
            // column.
            line->anchorX = 0;
            line->setPosition(20, y);
        };
        label(text("Name"), 180);
        label(text("Gender"), 230);
        label(text("Age"), 280);
        // The country is only shown here, and the line is built once, so a later change to
        // app.country doesn't appear in it.
        label(text("Country") + ":" + app_.country.value_or(""), 330);
        auto& graphics = app_.rt.graphics();
        make<engine::Image>(form_.get(), graphics, "images/male.png", 15, 30)->setPosition(160, 230);
        make<engine::Image>(form_.get(), graphics, "images/female.png", 15, 30)->setPosition(230, 230);
    }

    void placeFields() {
        auto& app = app_;
        auto name = make<engine::TextField>(form_.get(), app.rt.widgets(),
                                            engine::TextFieldSpec{.id = "playername",
                                                                  .width = 220,
                                                                  .height = 34,
                                                                  .font = app.myapp.font,
                                                                  .size = 16,
                                                                  .placeholder = "Player Name",
                                                                  .text = app.playername.value_or("")});
        // Half the width is added to the left edge: 70 + 110 here and 70 + 20 for the age, so both
        // fields start at 70.
        name->setPosition(70 + 110, 180);
        name->onInput = [&app](engine::TextField& field, engine::TextFieldPhase phase) {
            // Stored at every edit, so a save is up to date even while the keyboard is still open.
            if (phase == engine::TextFieldPhase::Edited) app.playername = field.text();
            dismissOnEnd(field, phase);
        };

        auto age = make<engine::TextField>(form_.get(), app.rt.widgets(),
                                           engine::TextFieldSpec{.id = "age",
                                                                 .width = 40,
                                                                 .height = 30,
                                                                 .font = app.myapp.font,
                                                                 .size = 16,
                                                                 .text = std::to_string(app.age),
                                                                 .numeric = true});
        age->setPosition(70 + 20, 280);
        age->onInput = [&app](engine::TextField& field, engine::TextFieldPhase phase) {
            // Text that yields no age leaves the last good one in App, so the field may for a
            // moment show something other than what would be saved.
            if (phase == engine::TextFieldPhase::Edited)
                if (const auto typed = ageFromField(field.text())) app.age = *typed;
            dismissOnEnd(field, phase);
        };
    }

    static void dismissOnEnd(engine::TextField& field, engine::TextFieldPhase phase) {
        if (phase == engine::TextFieldPhase::Ended || phase == engine::TextFieldPhase::Submitted)
            field.dismissKeyboard();
    }

    void placeGenderSwitches() {
        auto& app = app_;
        // The ids double as the values stored in app.gender, and app.gender picks the switch that
        // starts selected. Each switch sits 30 to the left of its icon from placeLabels.
        auto gender = make<engine::RadioGroup>(
            form_.get(), app.rt.widgets(),
            std::vector<engine::RadioSpec>{{.id = "M", .x = 130, .y = 230}, {.id = "F", .x = 200, .y = 230}},
            app.gender, [&app](const std::string& id) { app.gender = id; });
        gender->id = "gender";
    }

    void placeSaveAndHome() {
        auto& app = app_;
        // Save and home belong to view() and are placed from the bottom edge, so they don't shift
        // with the form.
        auto save = make<engine::ImageButton>(&view(), app.rt.widgets(),
                                              engine::ImageButtonSpec{.id = "btn_save",
                                                                      .normal = "images/button/btn_save.png",
                                                                      .pressed = "images/button/btn_save_ovr.png",
                                                                      .width = 64,
                                                                      .height = 64});
        save->setPosition(app.W / 2 - 50, app.H - 50);
        save->onRelease = [&app](const engine::TouchEvent&) { saveProfile(app); };

        const MenuButton home[] = {{"btn_home", "images/button/btn_home.png", "images/button/btn_home_ovr.png", 64, 64,
                                    app.W / 2 + 50, app.H - 50, "scr_main"}};
        // One button goes in, so front() is the home button. The callback captures this and may
        // therefore run only while the scene lives.
        home_ = placeButtons(app, view(), home, kSceneName, kSlideMs, [this] { cleanLayers(); }).front();
    }

    // Small and out of the way: for parents, not for the child.
    void placeParentalGate() {
        auto& app = app_;
        // The qualification is needed: inside the class the plain name finds this method, not the
        // free function.
        pebbleward::placeParentalGate(
            app, view(), *windowLayer_,
            {.id = "btn_delete_player",
             .label = "Parents",
             .at = {38, app.H - 14},
             .purpose = "Delete this player's data for good?",
             .confirm = "Delete"},
            [&app, home = home_] {
                // The answer may come after the scene has been destroyed, so the callbacks carry
                // App and a weak copy of home_, never this.
                deletePlayer(app, [&app, home](bool deleted) {
                    // After a failure the form stays open with its values, and the child can try
                    // again.
                    if (!deleted) {
                        app.rt.alerts().show("Pebbleward", "Not deleted. Please try again later.", {"Okay"}, nullptr);
                        return;
                    }
                    app.rt.alerts().show("Pebbleward", "Deleted.", {"Okay"}, nullptr);
                    // The form shows what is gone: home, unless the child has left already.
                    if (auto button = engine::alive(home)) button->activate();
                });
            });
    }

    // Given to the home button before windowLayer_ exists; it reads the members only when called,
    // and by then create has filled both.
    void cleanLayers() {
        CleanGroup(photoLayer_.get());
        CleanGroup(windowLayer_.get());
    }

    // Must outlive the scene and also the callbacks left with the camera, the timer and the
    // network, which keep using it.
    App& app_;
    std::shared_ptr<engine::Group> form_, photoLayer_, windowLayer_;
    // Weak, so the scene doesn't keep the button alive; back() does nothing once it has gone.
    std::weak_ptr<engine::ImageButton> home_;
};

}  // namespace

// The class is local to this file, so callers know the screen only as an engine::Scene, and they
// own it.
std::unique_ptr<engine::Scene> makeScrPlayerinfo(App& app) {
    return std::make_unique<ScrPlayerinfo>(app);
}

}  // namespace pebbleward
