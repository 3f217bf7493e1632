#pragma once
// The quiz totals, as the level map reports them each time it is shown.

namespace pebbleward {

struct App;

// Sends `app.total_score` and `app.level_reached` with the player id
// `app.mysql_player_id` and the player's token to the ranking service. The
// answer only prints "Network error!" or "saved!"; a failed report is not
// retried. Before the player is registered (id 0) nothing is sent.
void reportTotals(App& app);

}  // namespace pebbleward
