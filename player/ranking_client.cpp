/*
 * Turns a ServiceRequest into a call on the app's HTTP object. Both senders first ask urlToSend,
 * which joins the "server" setting and the request's target or logs why nothing goes out. True
 * means only that the call was handed over; its outcome comes through `done`, which is not called
 * after false.
 */
#include "player/ranking_client.h"

#include <optional>
#include <string>

#include "engine/runtime/runtime.h"
#include "shell/app.h"

namespace pebbleward {

namespace {

// The request's url, or nullopt (and one log line) when it must not go out.
std::optional<std::string> urlToSend(App& app, const ServiceRequest& request) {
    auto& rt = app.rt;
    // Requests that leave `writesFor` unset, registering among them, must not compare equal to 0
    // here, or no player could ever get an id.
    if (request.writesFor == 0) {
        rt.trace().log(std::string(request.name) + " not sent: the player has no id yet (not registered)");
        return std::nullopt;
    }
    const auto base = rt.settings().get("server");
    if (!base || base->empty()) {
        rt.trace().log(std::string(request.name) + " not sent: no ranking service address (the setting \"server\")");
        return std::nullopt;
    }
    return serviceUrl(*base, request.target);
}

}  // namespace

bool sendToService(App& app, const ServiceRequest& request, std::weak_ptr<const void> owner, engine::HttpDone done) {
    const auto url = urlToSend(app, request);
    if (!url) return false;
    // Any method other than "POST" goes out as a GET, and its `body` is dropped.
    if (request.method == "POST")
        app.rt.http().post(*url, request.body, std::move(owner), std::move(done));
    else
        app.rt.http().get(*url, std::move(owner), std::move(done));
    return true;
}

bool downloadFromService(App& app, const ServiceRequest& request, engine::Folder folder, const std::string& name,
                         std::weak_ptr<const void> owner, engine::HttpDone done) {
    const auto url = urlToSend(app, request);
    if (!url) return false;
    app.rt.http().download(*url, folder, name, std::move(owner), std::move(done));
    return true;
}

}  // namespace pebbleward
