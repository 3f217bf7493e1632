#include "player/delete_player.h"

#include "engine/runtime/runtime.h"
#include "player/player_record.h"
#include "player/profile_photo.h"
#include "player/ranking_cache.h"
#include "player/ranking_client.h"
#include "player/ranking_record.h"
#include "shell/app.h"
#include "shell/utility.h"

namespace pebbleward {

namespace {

void removePhotos(App& app) {
    auto& folders = app.rt.folders();
    for (const int64_t id : {app.mysql_player_id, int64_t{0}}) folders.remove(engine::Folder::Documents, photoFile(id));
    // The leaderboards keep the photos they showed there.
    folders.remove(engine::Folder::Temporary, photoFile(app.mysql_player_id));
}

// The leaderboards' stored list, shown before the next answer comes, shows
// the player no more; the other players' rows stay.
void dropFromStoredList(App& app) {
    const auto list = keptRankingList(app);
    auto others = nlohmann::json::array();
    for (const auto& record : list)
        if (photoId(record) != app.mysql_player_id) others.push_back(record);
    if (others.size() != list.size()) keepRankingList(app, others);
}

void forgetPlayer(App& app) {
    removePhotos(app);
    dropFromStoredList(app);
    auto shipped = decodePlayerinfo(jsonFile(app.rt.folders(), kPlayerFile));
    app.playerinfo = shipped ? *shipped : nlohmann::json::array({nlohmann::json::object()});
    savePlayerinfo(app);
    // Back to the values the app starts with.
    const App start(app.rt);
    app.playername = start.playername;
    app.country = start.country;
    app.city = start.city;
    app.gender = start.gender;
    app.age = start.age;
    app.mysql_player_id = start.mysql_player_id;
    app.playerid = start.playerid;
    app.withphoto = start.withphoto;
}

}  // namespace

void deletePlayer(App& app, std::function<void(bool deleted)> done) {
    if (app.mysql_player_id == 0) {
        // Its answer would make a record for the player again.
        if (app.registering) {
            app.rt.trace().log("delete player not sent: the registration is still on its way");
            done(false);
            return;
        }
        forgetPlayer(app);
        done(true);
        return;
    }
    const auto request = deletePlayerRequest(app.mysql_player_id, playerToken(app));
    const bool sent = sendToService(app, request, app.lifetime, [&app, done](const engine::HttpAnswer& answer) {
        if (answer.isError) {
            app.rt.print("Network error!");
            done(false);
            return;
        }
        forgetPlayer(app);
        done(true);
    });
    if (!sent) done(false);
}

}  // namespace pebbleward
