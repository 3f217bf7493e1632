/*
 * Stores the leaderboard list and reads it back, answering a missing or unusable file with an
 * empty array so that callers get an array in each case.
 */
#include "player/ranking_cache.h"

#include <string>

#include "engine/runtime/runtime.h"
#include "shell/app.h"
#include "shell/utility.h"

namespace pebbleward {

nlohmann::json keptRankingList(App& app) {
    const auto text = jsonFile(app.rt.folders(), kRankingFile, engine::Folder::Documents);
    if (!text) return nlohmann::json::array();  // the main menu seeds it; nothing to show until a list comes
    auto list = nlohmann::json::parse(*text, nullptr, false);
    // Broken JSON fails this test too, as the non-throwing parse returns a discarded value.
    if (list.is_array()) return list;
    app.rt.trace().log(std::string("\"") + kRankingFile + "\" holds no list: the board starts empty");
    return nlohmann::json::array();
}

void keepRankingList(App& app, const nlohmann::json& list) {
    save_jsonFile(app.rt.folders(), list, kRankingFile, engine::Folder::Documents);
}

}  // namespace pebbleward
