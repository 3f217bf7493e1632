#include "quiz/report_totals.h"

#include <string>

#include "engine/runtime/runtime.h"
#include "shell/app.h"

namespace pebbleward {

// There is no ranking client yet: the report that would go out is logged for
// the developer, and nothing is printed, since no answer came.
void reportTotals(App& app) {
    app.rt.trace().log("report totals not sent, no ranking client yet: total_score " + std::to_string(app.total_score) +
                       ", level_reached " + std::to_string(app.level_reached) + ", id " +
                       std::to_string(app.mysql_player_id));
}

}  // namespace pebbleward
