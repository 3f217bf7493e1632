#include "player/registration.h"

#include <cctype>
#include <utility>

#include "engine/runtime/runtime.h"
#include "player/player_record.h"
#include "player/profile_photo.h"
#include "player/ranking_client.h"
#include "shell/app.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

constexpr const char* kDamagedSuffix = ".damaged";
// How much of an answer that is not an id goes into the log line.
constexpr size_t kLoggedAnswerChars = 80;

std::string firstLine(const std::string& text) {
    const auto end = std::min(text.find_first_of("\r\n"), kLoggedAnswerChars);
    return text.substr(0, end);
}

// The record as the documents folder holds it, or the shipped one when the
// working copy is damaged.
nlohmann::json loadPlayerinfo(App& app) {
    auto& folders = app.rt.folders();
    setup_FILE(folders, kPlayerFile);
    if (auto record = decodePlayerinfo(jsonFile(folders, kPlayerFile, engine::Folder::Documents))) return *record;

    const std::string aside = std::string(kPlayerFile) + kDamagedSuffix;
    app.rt.trace().log(std::string("\"") + kPlayerFile + "\" is not a list of player records: set aside as \"" + aside +
                       "\", starting from the shipped one");
    folders.rename(engine::Folder::Documents, kPlayerFile, aside);
    setup_FILE(folders, kPlayerFile);
    if (auto record = decodePlayerinfo(jsonFile(folders, kPlayerFile, engine::Folder::Documents))) return *record;
    // The shipped copy is always there; should it not be, an empty record registers all the same.
    return nlohmann::json::array({nlohmann::json::object()});
}

}  // namespace

std::string localeCountry(const std::string& locale) {
    std::string id = locale.substr(0, locale.find_first_of(".@"));
    const auto sep = id.find_last_of("_-");
    if (sep == std::string::npos) return "";
    std::string country = id.substr(sep + 1);
    if (country.size() != 2 || !std::isalpha(static_cast<unsigned char>(country[0])) ||
        !std::isalpha(static_cast<unsigned char>(country[1])))
        return "";
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return country;
}

void check_playerinfo(App& app) {
    app.playerinfo = loadPlayerinfo(app);
    const auto& first = app.playerinfo[0];
    if (isRegistered(first)) {
        restorePlayer(app, first);
        sendPendingPhoto(app);
        return;
    }
    if (holdsSavedProfile(first)) {
        // Saved on the profile screen while no registration got through: register what the child saved.
        restorePlayer(app, first);
    } else {
        const auto& device = app.rt.device();
        app.playername = device.deviceName;
        app.country = localeCountry(device.locale);
        app.gender = "M";
        app.age = 0;
    }
    // A photo taken while no registration got through goes up under the new id.
    whenRegistered(app, [&app] { sendPendingPhoto(app); });
}

void fn_save(App& app) {
    const auto request =
        registerRequest(app.playername.value_or(""), app.country.value_or(""), app.age, app.gender, app.platformTag);
    // The answer changes app-wide state only, which lives as long as the App.
    app.registering = sendToService(app, request, app.lifetime,
                                    [&app](const engine::HttpAnswer& a) { applyRegistrationAnswer(app, a); });
    // No answer will come to what waited.
    if (!app.registering) app.waitingForId.clear();
}

void whenRegistered(App& app, std::function<void()> then) {
    if (app.mysql_player_id > 0) {
        then();
        return;
    }
    app.waitingForId.push_back(std::move(then));
    if (!app.registering) fn_save(app);
}

void applyRegistrationAnswer(App& app, const engine::HttpAnswer& answer) {
    app.registering = false;
    // Taken first: what runs after the id may ask for another registration.
    const auto waiting = std::exchange(app.waitingForId, {});
    if (answer.isError) {
        app.rt.print("Network error!");
        return;
    }
    const auto id = readPlayerId(answer.body);
    if (!id) {
        app.rt.print("Network error!");
        app.rt.trace().log("the registration answer is not a player id: \"" + firstLine(answer.body) + "\"");
        return;
    }
    app.mysql_player_id = *id;
    app.rt.print("mysql_player_id:" + std::to_string(*id));

    auto& first = firstRecord(app);
    // Saved from the profile screen while the answer was on its way: keep what the child saved.
    const bool savedMeanwhile = holdsSavedProfile(first);
    first["connected"] = true;
    first["mysql_player_id"] = *id;
    first["playerid"] = *id;
    const std::string token = answer.header("Player-Token");
    if (token.empty())
        app.rt.trace().log(
            "the registration answer carries no Player-Token: the service will refuse this player's writes");
    first["token"] = token;
    if (!savedMeanwhile) {
        const auto put = [&first](const char* key, const std::optional<std::string>& value) {
            if (value)
                first[key] = *value;
            else
                first.erase(key);
        };
        put("country", app.country);
        put("playername", app.playername);
        first["gender"] = app.gender;
        first["age"] = 0;
    }
    savePlayerinfo(app);
    adoptPendingPhoto(app);
    for (const auto& then : waiting) then();
}

}  // namespace pebbleward
