#include "player/ranking_client.h"

#include <string>

#include "engine/runtime/runtime.h"
#include "shell/app.h"

namespace pebbleward {

bool sendToService(App& app, const ServiceRequest& request, std::weak_ptr<const void> owner, engine::HttpDone done) {
    auto& rt = app.rt;
    if (request.writesFor == 0) {
        rt.trace().log(std::string(request.name) + " not sent: the player has no id yet (not registered)");
        return false;
    }
    const auto base = rt.settings().get("server");
    if (!base || base->empty()) {
        rt.trace().log(std::string(request.name) + " not sent: no ranking service address (the setting \"server\")");
        return false;
    }
    const auto url = serviceUrl(*base, request.target);
    if (request.method == "POST")
        rt.http().post(url, request.body, std::move(owner), std::move(done));
    else
        rt.http().get(url, std::move(owner), std::move(done));
    return true;
}

}  // namespace pebbleward
