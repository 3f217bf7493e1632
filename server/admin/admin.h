#pragma once
// The operator's subcommands of the server binary, run against the same store
// as the service:
//
//   seed --players N          N made-up players with made-up totals, for
//                             benchmarks and demos only
//   moderate list             the pending photos, oldest first, one a line:
//                             the id and the upload time in UTC, e.g.
//                             "42 2026-12-24T11:48:07Z"
//   moderate approve ID       the pending photo is served from then on
//   moderate reject ID        the pending photo is deleted
//   delete ID                 the player and its photo, gone for good
//
// The caller (main) takes `--db URL` off the command line, opens the store
// and passes the remaining words here.

#include <ostream>
#include <string>
#include <vector>

#include "server/store/store.h"

namespace ranking {

// Exit codes of runAdmin.
constexpr int kAdminOk = 0;
constexpr int kAdminNotFound = 1;     // no such player, or no pending photo
constexpr int kAdminUsage = 2;        // an unknown subcommand or a malformed word
constexpr int kAdminStoreFailed = 3;  // the database failed (StoreError), or the country list seed reads

// True when `word` (the first word after the binary's name) names a subcommand.
bool isAdminCommand(const std::string& word);

// Runs the subcommand that `args` spell, e.g. {"seed", "--players", "1000"};
// results go to `out`, one-line errors to `err`. Returns an exit code above.
int runAdmin(const std::vector<std::string>& args, Store& store, std::ostream& out, std::ostream& err);

// The words of the usage text, for main's own usage message.
extern const char* const kAdminUsageText;

}  // namespace ranking
