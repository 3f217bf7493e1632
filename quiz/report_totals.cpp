#include "quiz/report_totals.h"

#include "engine/runtime/runtime.h"
#include "player/player_record.h"
#include "player/ranking_client.h"
#include "shell/app.h"

namespace pebbleward {

// The answer only prints, so it answers to the App, not to the map: a report
// still on its way when the child leaves the map prints all the same.
void reportTotals(App& app) {
    const auto request = reportTotalsRequest(app.total_score, app.level_reached, app.mysql_player_id, playerToken(app));
    sendToService(app, request, app.lifetime, [&rt = app.rt](const engine::HttpAnswer& answer) {
        rt.print(answer.isError ? "Network error!" : "saved!");
    });
}

}  // namespace pebbleward
