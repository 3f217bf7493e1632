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

bool uploadBinary(App& app, int64_t id, engine::HttpDone done) {
    const auto jpeg = app.rt.folders().read(engine::Folder::Documents, photoFile(id));
    if (!jpeg) return false;
    return sendToService(app, uploadPhotoRequest(*jpeg, id, playerToken(app)), app.lifetime, std::move(done));
}

}  // namespace pebbleward
