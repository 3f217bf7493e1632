/*
 * Keeps the photo file and its pending mark in step with what the service has taken.
 * markPhotoPending sets the mark; adoptPendingPhoto has to rename a photo taken without an id
 * before sendPendingPhoto, which looks under the real id, can find it. The mark is cleared only
 * after a successful answer, so a failed upload is tried again at the next call.
 */
#include "player/profile_photo.h"

#include "engine/runtime/runtime.h"
#include "player/player_record.h"
#include "player/ranking_client.h"
#include "shell/app.h"

namespace pebbleward {

std::string photoFile(int64_t id) {
    return std::to_string(id) + ".jpg";
}

void adoptPendingPhoto(App& app) {
    auto& folders = app.rt.folders();
    if (app.mysql_player_id > 0 && folders.exists(engine::Folder::Documents, photoFile(0)))
        folders.rename(engine::Folder::Documents, photoFile(0), photoFile(app.mysql_player_id));
}

bool uploadBinary(App& app, int64_t id, const std::string& jpeg, engine::HttpDone done) {
    return sendToService(app, uploadPhotoRequest(jpeg, id, playerToken(app)), app.lifetime, std::move(done));
}

void markPhotoPending(App& app) {
    firstRecord(app)[kPhotoPendingKey] = true;
    savePlayerinfo(app);
}

void sendPendingPhoto(App& app, std::function<void()> sent) {
    const int64_t id = app.mysql_player_id;
    const auto& record = firstRecord(app);
    // A record without the mark yields null here, which is not equal to true, so it ends the call
    // too.
    if (id <= 0 || record.value(kPhotoPendingKey, nlohmann::json()) != true) return;
    // Nothing to send when the file can't be read.
    auto photo = app.rt.folders().read(engine::Folder::Documents, photoFile(id));
    if (!photo) return;
    // The callback keeps its own copy of the bytes sent, to compare with the file when the answer
    // comes.
    uploadBinary(app, id, *photo, [&app, id, sent = std::move(sent), photo = *photo](const engine::HttpAnswer& answer) {
        if (answer.isError) {
            app.rt.print("upload failed!");
            return;
        }
        app.rt.print("upload complete!");
        // A picture taken while this one was on its way is still to go.
        if (app.mysql_player_id == id && app.rt.folders().read(engine::Folder::Documents, photoFile(id)) == photo) {
            firstRecord(app).erase(kPhotoPendingKey);
            savePlayerinfo(app);
        }
        if (sent) sent();
    });
}

}  // namespace pebbleward
