#pragma once
// Sends the ranking service's requests to the base address that the setting
// "server" names. Answers come during a later frame; a failure only sets the
// answer's error flag, and nothing is retried.

#include <memory>
#include <string>

#include "engine/net/http.h"
#include "player/ranking_requests.h"

namespace pebbleward {

struct App;

// The address of the ranking service that `make serve` runs by default.
inline constexpr const char* kDefaultServer = "http://127.0.0.1:8765/";

// Sends the request; `done` hears the answer while `owner` lives. Not sent,
// with one log line and false, when it is a write for player id 0 (the player
// is not registered yet: every unregistered child would share that record)
// or when no service address is set.
bool sendToService(App& app, const ServiceRequest& request, std::weak_ptr<const void> owner, engine::HttpDone done);

// Sends a GET whose answer replaces the file `name` in `folder` (see
// Http::download), on the same terms as sendToService.
bool downloadFromService(App& app, const ServiceRequest& request, engine::Folder folder, const std::string& name,
                         std::weak_ptr<const void> owner, engine::HttpDone done);

}  // namespace pebbleward
