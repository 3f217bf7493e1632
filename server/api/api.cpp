/*
 * Routes a request by its path and answers it from the store. Api::handle splits the target into
 * path and query, parses the query or the upload's body into Fields where values are needed, and
 * hands them to a Handler made for that one request. The Handler checks the values through a
 * FieldReader, then the token where one is needed, and only then changes the store. Writes run
 * inside writing(), which notes them in the ChangeWatch; both caches compare their answers with
 * its version, so a write makes old lists and positions stale. Photos bypass the caches.
 */
#include "server/api/api.h"

#include <array>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/api/country_names.h"
#include "server/api/fields.h"
#include "server/api/token.h"
#include "server/photos/photo.h"

namespace ranking {
namespace {

constexpr std::string_view kInsertPath = "/write/player_insert.php";
constexpr std::string_view kUploadPath = "/write/playerimage.php";
constexpr std::string_view kDeletePath = "/write/player_delete.php";
// The other paths start with this prefix too; it is the ".jpg" at the end that tells a photo from
// them.
constexpr std::string_view kPhotoPrefix = "/write/";
constexpr std::string_view kPhotoSuffix = ".jpg";

Response text(int status, std::string body) {
    Response r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

Response badRequest(const std::string& reason) {
    return text(400, reason + "\n");
}
// Also the answer when the token matched but the store call then returned false, so the app sees
// the same 403 in both cases.
Response forbidden() {
    return text(403, "not this player's token\n");
}
Response notFound(std::string_view what) {
    return text(404, std::string(what) + "\n");
}
Response ok() {
    return text(200, "ok\n");
}

// HTTP asks a 405 to name the methods that do work, hence the Allow header beside the text.
Response methodNotAllowed(std::string_view allowed) {
    Response r = text(405, "use " + std::string(allowed) + "\n");
    r.headers.emplace_back("Allow", std::string(allowed));
    return r;
}

// Whether `fields` carry the token of player `id`. A missing token, an unknown
// player and a player without a token (a seeded one) all fail alike.
bool authorised(Store& store, PlayerId id, const Fields& fields) {
    const std::string* token = fields.find("token");
    if (!token) return false;
    const auto hash = store.tokenHash(id);
    // The hash is tested first: without one there is nothing to dereference for tokenMatches.
    return hash && tokenMatches(*token, *hash);
}

// The JSON array of a list's players, as the app reads it.
std::string encodeList(const std::vector<RankedPlayer>& players) {
    auto list = nlohmann::ordered_json::array();
    for (const RankedPlayer& p : players) {
        // Each inner pair begins with a string, so the JSON library builds an object from the
        // braces and not an array of arrays; ordered_json keeps the keys in the order written
        // here. "withphoto" is a number, 1 for a served photo and 2 for none, not a boolean.
        list.push_back({{"id", p.id},
                        {"playername", p.profile.playername},
                        {"country", p.profile.country},
                        {"country_name", countryName(p.profile.country)},
                        {"gender", p.profile.gender},
                        {"age", p.profile.age},
                        {"total_score", p.totalScore},
                        {"withphoto", p.photoServed ? 1 : 2}});
    }
    // Names are checked UTF-8 on the way in; replace keeps a damaged row from
    // failing the whole list all the same.
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The four keys of a profile, as registering and saving both send them; read
// in the order they stand, so the first bad one is the one named.
struct ProfileFields {
    // Each stays empty when its own read failed or an earlier one did, so value() may dereference
    // them only after read.ok() held.
    std::optional<std::string> name, country;
    std::optional<int> age;
    std::optional<std::string> gender;
    // Only once the reader is ok.
    Profile value() const { return {.playername = *name, .country = *country, .age = *age, .gender = *gender}; }
};

// No check is needed between the reads: after the first failure the reader returns nothing for the
// later keys and keeps its first error. The caller reads its own further keys with the same reader
// and tests ok() once at the end.
ProfileFields readProfile(FieldReader& read) {
    ProfileFields p;
    p.name = read.name("playername");
    p.country = read.base64Country("country");
    p.age = read.age("age");
    p.gender = read.gender("gender");
    return p;
}

// The three age groups of the lists and the own-position paths, by the
// number in their names.
struct GroupPath {
    std::string_view suffix;
    AgeGroup group;
};
constexpr std::array<GroupPath, 3> kGroupPaths{{
    {"0.php", AgeGroup::Under7},
    {"6.php", AgeGroup::From7To12},
    {"12.php", AgeGroup::From13},
}};

// Compares all that follows the prefix, not just its start: "/write/ranking12.php" leaves "12.php"
// and gives From13, while "/write/ranking_country.php" leaves "_country.php", matches nothing and
// goes on to its own branch in handle().
std::optional<AgeGroup> groupOf(std::string_view path, std::string_view prefix) {
    if (!path.starts_with(prefix)) return std::nullopt;
    for (const auto& g : kGroupPaths)
        if (path.substr(prefix.size()) == g.suffix) return g.group;
    return std::nullopt;
}

using ListCache = AnswerCache<ListQuery, std::shared_ptr<const std::string>>;
using PositionCache = AnswerCache<std::pair<PlayerId, AgeGroup>, std::optional<int64_t>>;

// Holds only references, so making one per request costs next to nothing; what must outlive the
// request, the caches and the options, belongs to Api.
class Handler {
public:
    Handler(Store& store, const ApiOptions& options, ListCache& lists, PositionCache& positions)
        : store_(store), options_(options), lists_(lists), positions_(positions) {}

    // One path serves three different writes, told apart by "flag". Each of them starts a fresh
    // FieldReader on the same fields, so the keys it needs are checked only once the flag is
    // known.
    Response playerInsert(const Fields& f) {
        FieldReader read(f);
        const auto flag = read.text("flag");
        if (!flag) return badRequest(read.error());
        if (*flag == "1") return registerPlayer(f);
        if (*flag == "2") return saveProfile(f);
        if (*flag == "3") return reportTotals(f);
        return badRequest("flag: not 1, 2 or 3");
    }

    // The player is named by the file name alone, "42.jpg" for player 42, and the token must be
    // that player's. What gets stored is the output of reencodePhoto, not the bytes that were
    // sent.
    Response upload(const Fields& f) {
        FieldReader read(f);
        const auto filename = read.text("image_filename");
        if (!filename) return badRequest(read.error());
        const auto id = photoId(*filename);
        if (!id) return badRequest("image_filename: not a player id + \".jpg\"");
        const auto bytes = read.base64Bytes("image_file");
        if (!bytes) return badRequest(read.error());
        // The token before the decoding: strangers don't get to spend our CPU.
        if (!authorised(store_, *id, f)) return forbidden();
        std::string why;
        const auto jpeg = reencodePhoto(*bytes, why);
        if (!jpeg) return badRequest("image_file: " + why);
        // With moderation on, which is the default, the last argument is false and the photo waits
        // for approval instead of being served at once.
        if (!store_.storePhoto(*id, *jpeg, !options_.moderation)) return forbidden();
        return ok();
    }

    // `name` is the path between "/write/" and ".jpg". Anything but digits, or a number too large
    // for an id, is a 400; a proper id without a served photo is a 404.
    Response photo(std::string_view name) {
        const auto id = wholeNumber(name, std::numeric_limits<PlayerId>::max());
        if (!id) return badRequest("photo: not a player id + \".jpg\"");
        auto jpeg = store_.servedPhoto(*id);
        if (!jpeg) return notFound("no photo");
        Response r;
        r.contentType = "image/jpeg";
        r.body = std::move(*jpeg);
        return r;
    }

    // The cache keeps a shared pointer to the finished JSON, so a hit copies only the pointer
    // while the cache's mutex is held; the text itself is copied into the body afterwards. The
    // store is queried and the list encoded only when the kept answer is stale or absent.
    Response list(const ListQuery& query) {
        const auto json =
            lists_.get(query, [&] { return std::make_shared<const std::string>(encodeList(store_.list(query))); });
        Response r;
        r.contentType = "application/json";
        r.body = *json;
        return r;
    }

    // The country comes as plain text here, unlike the Base64 one of a profile. Empty text passes
    // the check as well and asks for the list of the empty country.
    Response countryList(const Fields& f) {
        FieldReader read(f);
        const auto country = read.country("country");
        if (!country) return badRequest(read.error());
        return list({.kind = ListQuery::Kind::Country, .country = *country});
    }

    Response position(const Fields& f, AgeGroup group) {
        FieldReader read(f);
        const auto id = read.id("playerid");
        if (!id) return badRequest(read.error());
        // The key needs the group as well as the id, since a player's place is asked for per
        // group. A player without a place is kept in the cache like any other result and answered
        // with 200 and an empty body, not with an error.
        const auto place = positions_.get({*id, group}, [&] { return store_.position(*id, group); });
        return text(200, place ? std::to_string(*place) : "");
    }

    Response deletePlayer(const Fields& f) {
        FieldReader read(f);
        const auto id = read.id("id");
        if (!id) return badRequest(read.error());
        if (!authorised(store_, *id, f)) return forbidden();
        if (!store_.deletePlayer(*id)) return forbidden();
        return ok();
    }

private:
    // No token is checked, as the player does not exist yet; one is made here. The store is handed
    // only its hash, so the header of this answer is where the app must pick the token up.
    Response registerPlayer(const Fields& f) {
        FieldReader read(f);
        const ProfileFields profile = readProfile(read);
        auto os = read.os("os");
        if (!read.ok()) return badRequest(read.error());
        const std::string token = newToken();
        const PlayerId id = store_.addPlayer(profile.value(), *os, hashToken(token));
        Response r = text(200, std::to_string(id));
        r.headers.emplace_back("Player-Token", token);
        return r;
    }

    // The whole set of keys is checked before the token, so a malformed value is a 400 whoever
    // sends it. withPhoto goes to the store as the 1 or 2 that was sent.
    Response saveProfile(const Fields& f) {
        FieldReader read(f);
        const ProfileFields profile = readProfile(read);
        auto id = read.id("id");
        auto withPhoto = read.withPhoto("withphoto");
        if (!read.ok()) return badRequest(read.error());
        if (!authorised(store_, *id, f)) return forbidden();
        if (!store_.saveProfile(*id, profile.value(), *withPhoto)) return forbidden();
        return ok();
    }

    // Both numbers are required and 0 is accepted for either; a report with one of them missing
    // stores neither.
    Response reportTotals(const Fields& f) {
        FieldReader read(f);
        auto total = read.total("total_score");
        auto level = read.total("level_reached");
        auto id = read.id("id");
        if (!read.ok()) return badRequest(read.error());
        if (!authorised(store_, *id, f)) return forbidden();
        if (!store_.reportTotals(*id, *total, *level)) return forbidden();
        return ok();
    }

    // The id of "<digits>.jpg".
    static std::optional<PlayerId> photoId(std::string_view filename) {
        // "42.jpg" gives 42; ".jpg" leaves empty text, which wholeNumber refuses. The suffix is
        // compared by case, so "42.JPG" is refused too.
        if (!filename.ends_with(kPhotoSuffix)) return std::nullopt;
        filename.remove_suffix(kPhotoSuffix.size());
        return wholeNumber(filename, std::numeric_limits<PlayerId>::max());
    }

    Store& store_;
    const ApiOptions& options_;
    ListCache& lists_;
    PositionCache& positions_;
};

}  // namespace

// Method and path must both match: a GET of the upload path gets the small limit.
std::size_t bodyLimit(std::string_view method, std::string_view target) {
    return method == "POST" && pathOf(target) == kUploadPath ? kUploadBodyLimit : kOtherBodyLimit;
}

// Must agree with the write branches of Api::handle: a new write path has to be added in both. It
// goes by method and path alone, so an insert that later fails on its flag still counts as a write
// here.
bool writes(std::string_view method, std::string_view target) {
    const std::string_view path = pathOf(target);
    return (method == "GET" && (path == kInsertPath || path == kDeletePath)) ||
           (method == "POST" && path == kUploadPath);
}

std::string_view pathOf(std::string_view target) {
    // Without a "?" find() gives npos, and substr then returns the whole target.
    return target.substr(0, target.find('?'));
}

// Both caches watch the same ChangeWatch, so a single noted write outdates the kept lists and the
// kept positions together.
Api::Api(Store& store, ApiOptions options)
    : store_(store),
      options_(options),
      changes_(store),
      lists_(changes_, kListsKept),
      positions_(changes_, kPositionsKept) {}

template <typename Write>
Response Api::writing(Write&& write) {
    try {
        Response r = write();
        // Refused requests come back with another status and are not noted; otherwise each bad one
        // would force the kept answers to be rebuilt.
        if (r.status == 200) changes_.noteWrite();
        return r;
    } catch (...) {
        changes_.noteWrite();
        throw;
    }
}

Response Api::handle(const Request& request) {
    const std::string_view target = request.target;
    const std::string_view path = pathOf(target);
    // The path is shorter than the target only when there was a "?", and the + 1 steps over it.
    // For "/write/ranking0.php?" that lands exactly at the end, which substr allows and answers
    // with empty text.
    const std::string_view query = path.size() < target.size() ? target.substr(path.size() + 1) : "";
    const bool get = request.method == "GET";
    Handler handler(store_, options_, lists_, positions_);

    // Parses the query (or the body), or answers 400.
    const auto withFields = [](std::string_view raw, auto&& then) {
        std::string why;
        const auto fields = Fields::parse(raw, why);
        return fields ? then(*fields) : badRequest(why);
    };
    // Wraps the error answers of the write paths too. Two of the writes are GETs, which a cache on
    // the way might otherwise answer itself, so that a repeated call would never reach the store.
    const auto noStore = [](Response r) {
        r.headers.emplace_back("Cache-Control", "no-store");
        return r;
    };

    if (path == kInsertPath) {
        if (!get) return noStore(methodNotAllowed("GET"));
        return noStore(
            withFields(query, [&](const Fields& f) { return writing([&] { return handler.playerInsert(f); }); }));
    }
    if (path == kUploadPath) {
        if (request.method != "POST") return noStore(methodNotAllowed("POST"));
        return noStore(
            withFields(request.body, [&](const Fields& f) { return writing([&] { return handler.upload(f); }); }));
    }
    if (path == kDeletePath) {
        if (!get) return noStore(methodNotAllowed("GET"));
        return noStore(
            withFields(query, [&](const Fields& f) { return writing([&] { return handler.deletePlayer(f); }); }));
    }

    // Reads from here on.
    std::optional<Response> answer;
    // The branches match the path first and the method second. A known path with the wrong method
    // leaves `answer` empty, which becomes the 405 at the end; only an unknown path reaches the
    // 404.
    if (path == "/write/ranking_all.php") {
        if (get) answer = handler.list({.kind = ListQuery::Kind::All});
    } else if (const auto group = groupOf(path, "/write/ranking")) {
        if (get) answer = handler.list({.kind = ListQuery::Kind::AgeGroup, .group = *group});
    } else if (path == "/write/ranking_country.php") {
        if (get) answer = withFields(query, [&](const Fields& f) { return handler.countryList(f); });
    } else if (const auto group = groupOf(path, "/write/player_rank_position")) {
        if (get) answer = withFields(query, [&](const Fields& f) { return handler.position(f, *group); });
    } else if (path.starts_with(kPhotoPrefix) && path.ends_with(kPhotoSuffix) &&
               path.size() > kPhotoPrefix.size() + kPhotoSuffix.size()) {
        // Cuts the prefix of 7 and the suffix of 4 characters: "/write/42.jpg" has 13, which
        // leaves the 2 of "42". The length test above sends "/write/.jpg", with nothing between
        // them, to the 404.
        if (get)
            answer = handler.photo(
                path.substr(kPhotoPrefix.size(), path.size() - kPhotoPrefix.size() - kPhotoSuffix.size()));
    } else {
        return notFound("no such path");
    }
    return answer ? std::move(*answer) : methodNotAllowed("GET");
}

}  // namespace ranking
