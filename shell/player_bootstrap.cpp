/*
 * Supplies check_playerinfo with an empty body, leaving the App untouched.
 */
#include "shell/player_bootstrap.h"

namespace pebbleward {

void check_playerinfo(App&) {}

}  // namespace pebbleward
