/*
 * Carries the profile between the player record, the app-wide values and the ranking service.
 * fillProfileForm sets the values from the record or from defaults. saveProfile takes one snapshot
 * of them, stores it in the record and passes it to whenRegistered, from where sendProfile sends
 * it. The snapshot travels by value, so what the child types while a registration is under way
 * doesn't change that request.
 */
#include "player/profile_form.h"

#include <charconv>
#include <tuple>
#include <utility>

#include "engine/runtime/runtime.h"
#include "engine/widgets/confirm_window.h"
#include "player/player_record.h"
#include "player/ranking_client.h"
#include "player/registration.h"
#include "shell/app.h"

namespace pebbleward {

namespace {

// Exclusive, so 99 is the highest age a field accepts.
constexpr int kAgeLimit = 100;
constexpr int kUnregisteredAge = 5;
const std::string kUnregisteredGender = "M";

// The values a save sends: those of the moment the child pressed save.
struct Profile {
    std::string playername, country, gender;
    std::optional<std::string> city;
    int age;
};

Profile currentProfile(const App& app) {
    return {app.playername.value_or(""), app.country.value_or(""), app.gender, app.city, app.age};
}

std::string orWhenEmpty(const std::optional<std::string>& text, const std::string& fallback) {
    return text && !text->empty() ? *text : fallback;
}

void storeLocally(App& app, const Profile& profile) {
    auto& first = firstRecord(app);
    // For a player without a registration, this mark alone makes the next fillProfileForm read the
    // record instead of going back to the defaults.
    first[kProfileSavedKey] = true;
    first["playername"] = profile.playername;
    first["country"] = profile.country;
    // Without a city the key is removed, or an earlier city would stay in the file and come back
    // with the next restore.
    if (profile.city)
        first["city"] = *profile.city;
    else
        first.erase("city");
    first["age"] = profile.age;
    first["gender"] = profile.gender;
    savePlayerinfo(app);
}

void sendProfile(App& app, const Profile& profile) {
    // The id, `withphoto` and the token come from `app` at the time of sending, not from the
    // snapshot, because a registration that came in between may have brought the id and token.
    const auto request = saveProfileRequest(profile.playername, profile.country, profile.age, profile.gender,
                                            app.mysql_player_id, app.withphoto, playerToken(app));
    // With `app.lifetime` as the owner, the answer is heard only while the app lives, which keeps
    // the captured reference valid.
    sendToService(app, request, app.lifetime, [&app](const engine::HttpAnswer& answer) {
        if (answer.isError)
            app.rt.print("Network error!");
        else
            alter_confirm(app);
    });
}

}  // namespace

void fillProfileForm(App& app) {
    const auto& device = app.rt.device();
    const std::string deviceCountry = localeCountry(device.locale);
    const nlohmann::json* first = app.playerinfo.is_array() && !app.playerinfo.empty() ? &app.playerinfo[0] : nullptr;
    if (first && first->is_object() && (isRegistered(*first) || holdsSavedProfile(*first))) {
        // Not registered yet, the record's id (0) is no news: the player keeps the one it has.
        const auto ids = std::pair{app.mysql_player_id, app.playerid};
        restorePlayer(app, *first);
        if (!isRegistered(*first)) std::tie(app.mysql_player_id, app.playerid) = ids;
        // A saved name can be empty, since currentProfile turns an unset one into "", so an empty
        // text needs the fallback as much as a missing one.
        app.playername = orWhenEmpty(app.playername, device.deviceName);
        app.country = orWhenEmpty(app.country, deviceCountry);
        return;
    }
    app.playername = device.deviceName;
    app.country = deviceCountry;
    app.gender = kUnregisteredGender;
    app.age = kUnregisteredAge;
}

std::optional<int> ageFromField(const std::string& text) {
    int age = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), age);
    // from_chars reads 12 out of "12a" without an error; only the test on `end` refuses it. "99"
    // passes, "100" doesn't.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || age < 0 || age >= kAgeLimit)
        return std::nullopt;
    return age;
}

void saveProfile(App& app) {
    const Profile profile = currentProfile(app);
    // Stored before anything is sent, so the profile is kept even when the registration or the
    // request fails.
    storeLocally(app, profile);
    whenRegistered(app, [&app, profile] { sendProfile(app, profile); });
}

void alter_confirm(App& app) {
    engine::showConfirmWindow(app.rt.alerts(),
                              {.title = "Pebbleward",
                               .text = "Saved!",
                               .icon = "images/star.png",
                               .buttons = {"Okay"},
                               .widthPercent = 65,
                               .centre = engine::Point{160, 200}},
                              nullptr);
}

}  // namespace pebbleward
