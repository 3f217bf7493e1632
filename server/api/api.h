#pragma once
// The ranking service's requests: one handler per path, each parsing the raw
// query (or the upload's body), checking every value, calling the store and
// writing the answer. Nothing here knows about sockets.
//
// | path (under the base address)         | answer                                       |
// |---------------------------------------|----------------------------------------------|
// | GET write/player_insert.php flag=1    | the new id as text, header Player-Token       |
// | GET write/player_insert.php flag=2, 3 | "ok" (profile saved / totals reported)        |
// | POST write/playerimage.php            | "ok" (photo stored, re-encoded)               |
// | GET write/<digits>.jpg                | the served JPEG, or 404                       |
// | GET write/ranking_all.php, ranking0.php, ranking6.php, ranking12.php,             |
// |     ranking_country.php?country=CC    | a JSON array of at most 100 players           |
// | GET write/player_rank_position{0,6,12}.php?playerid=N | the place as text, or ""    |
// | GET write/player_delete.php?id=N&token=T | "ok" (player and photo gone)               |
//
// A missing key, a value of the wrong kind, broken Base64 or an unknown flag
// is 400 with a one-line reason and changes nothing; a write that names a
// player without that player's token is 403. Writes answer with
// "Cache-Control: no-store". Failures of the store itself throw StoreError
// out of handle(): the caller answers 500.
//
// The lists' answers and the positions are kept in the process and served
// again while the store does not change (answer_cache.h): a write of this
// process shows at once, one of another process sharing the database within
// ChangeWatch::kRecheckEvery.
//
// Safe to call from several threads at once when the store is.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "server/api/answer_cache.h"
#include "server/api/change_watch.h"
#include "server/api/message.h"
#include "server/store/store.h"

namespace ranking {

struct ApiOptions {
    // Uploaded photos wait for an operator's approval before they are served.
    bool moderation = true;
};

// The largest body an upload may carry: 2 MB of Base64 and its other keys.
constexpr std::size_t kUploadBodyLimit = 2 * 1024 * 1024 + 1024;
// Every other request sends its values in the query.
constexpr std::size_t kOtherBodyLimit = 8 * 1024;

// The body limit for a request, known from its header alone.
std::size_t bodyLimit(std::string_view method, std::string_view target);

// Whether the request writes: its answer waits for the store's commit.
bool writes(std::string_view method, std::string_view target);

// The path of a target without its query ("/write/ranking0.php" of
// "/write/ranking0.php?"): what a log line may show.
std::string_view pathOf(std::string_view target);

class Api {
public:
    Api(Store& store, ApiOptions options);

    Response handle(const Request& request);

    // The lists are a few hundred keys (four lists and one a country code);
    // positions are kept for this many players at most.
    static constexpr std::size_t kListsKept = 1024;
    static constexpr std::size_t kPositionsKept = 100'000;

private:
    // A write's answer; the write is noted as a change once it is done (an
    // exception may have come after the commit, so it counts too).
    template <typename Write>
    Response writing(Write&& write);

    Store& store_;
    ApiOptions options_;
    ChangeWatch changes_;
    AnswerCache<ListQuery, std::shared_ptr<const std::string>> lists_;
    AnswerCache<std::pair<PlayerId, AgeGroup>, std::optional<int64_t>> positions_;
};

}  // namespace ranking
