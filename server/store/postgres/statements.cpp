/*
 * Holds the store's SQL as one table of named statements, which prepareStatements registers on a
 * connection. Callers bind parameters by position and read columns by index, so the order of the
 * $n and of the select lists is part of the contract with them. Statements for many rows take
 * parallel arrays, one per column, which unnest turns back into rows; their number of parameters
 * stays the same whatever the number of rows. The counts are changed by adding deltas in the
 * database, so no writer overwrites another's sum.
 */
#include "server/store/postgres/statements.h"

namespace ranking::postgres {
namespace {

// ---- statements: a name and its text, prepared on every connection
struct Statement {
    // The key that callers give to exec_prepared. It must be unique in the table, since a
    // connection can't hold two statements of one name.
    const char* name;
    // The casts on array parameters, such as $1::bigint[], are needed because unnest can't tell
    // the element type from an untyped parameter.
    const char* sql;
};

// Joined to the text after it as adjacent string literals, so each use must begin with a space.
// The list statements share it because one loop reads all their rows by index. They sort by
// arrival within a total, the same order that "position" counts by.
#define RANKED_COLUMNS "SELECT id, playername, country, age, gender, total_score, photo_served FROM players"
// next_arrivals adds the wanted number to the counter and returns the new end: last = 7 and 3
// wanted gives 10, so 8, 9 and 10 are taken. The arrays of the ON CONFLICT statements must hold
// each key once, since PostgreSQL refuses to update one row twice in such a statement. In
// "position", total 37 reads buckets 38 to 47 at level 0, 3 to 15 at level 1 and 1 to 15 at level
// 2; a total of 40, 50 or 300 is thus counted once each. With 3 players above, 2 at 37 and one of
// these later, the place is 3 + 2 - 1 = 4.
constexpr Statement kStatements[] = {
    {"insert_player",
     "INSERT INTO players (playername, country, age, gender, os, token_hash, with_photo, total_score, level_reached,"
     " age_group, arrival, photo_served) VALUES ($1, $2, $3, $4, $5, $6, 2, 0, 0, $7, $8, false) RETURNING id"},
    {"player_for_write", "SELECT age_group, total_score, arrival FROM players WHERE id = $1 FOR UPDATE"},
    // In the order of their ids: writers lock players in one order.
    {"players_for_write",
     "SELECT id, age_group, total_score, arrival FROM players WHERE id = ANY($1::bigint[]) ORDER BY id FOR UPDATE"},
    {"token_hash", "SELECT token_hash FROM players WHERE id = $1"},
    {"player",
     "SELECT playername, country, age, gender, os, with_photo, total_score, level_reached, photo_served"
     " FROM players WHERE id = $1"},
    {"update_profile",
     "UPDATE players SET playername = $2, country = $3, age = $4, gender = $5, with_photo = $6, age_group = $7"
     " WHERE id = $1"},
    {"update_many_totals",
     "UPDATE players AS p SET total_score = u.total, arrival = u.arrival, level_reached = u.level"
     " FROM unnest($1::bigint[], $2::bigint[], $3::bigint[], $4::bigint[]) AS u (id, total, arrival, level)"
     " WHERE p.id = u.id"},
    {"delete_player", "DELETE FROM players WHERE id = $1"},
    {"next_arrivals",
     "INSERT INTO score_arrivals AS a (total, last) SELECT * FROM unnest($1::bigint[], $2::bigint[])"
     " ON CONFLICT (total) DO UPDATE SET last = a.last + excluded.last RETURNING total, last"},
    {"add_score_counts",
     "INSERT INTO score_counts AS c (grp, lvl, bucket, n)"
     " SELECT * FROM unnest($1::integer[], $2::integer[], $3::bigint[], $4::bigint[])"
     " ON CONFLICT (grp, lvl, bucket) DO UPDATE SET n = c.n + excluded.n RETURNING grp, lvl, bucket, n"},
    {"drop_score_counts",
     "DELETE FROM score_counts AS c USING unnest($1::integer[], $2::integer[], $3::bigint[]) AS k (grp, lvl, bucket)"
     " WHERE c.grp = k.grp AND c.lvl = k.lvl AND c.bucket = k.bucket AND c.n = 0"},
    {"add_tie_counts",
     "INSERT INTO tie_counts AS c (grp, total, lvl, bucket, n)"
     " SELECT * FROM unnest($1::integer[], $2::bigint[], $3::integer[], $4::bigint[], $5::bigint[])"
     " ON CONFLICT (grp, total, lvl, bucket) DO UPDATE SET n = c.n + excluded.n RETURNING grp, total, lvl, bucket, n"},
    {"drop_tie_counts",
     "DELETE FROM tie_counts AS c"
     " USING unnest($1::integer[], $2::bigint[], $3::integer[], $4::bigint[]) AS k (grp, total, lvl, bucket)"
     " WHERE c.grp = k.grp AND c.total = k.total AND c.lvl = k.lvl AND c.bucket = k.bucket AND c.n = 0"},
    {"reserve_ids", "SELECT nextval(pg_get_serial_sequence('players', 'id')) FROM generate_series(1, $1)"},
    {"seed_players",
     "INSERT INTO players (id, playername, country, age, gender, os, token_hash, with_photo, total_score,"
     " level_reached, age_group, arrival, photo_served)"
     " SELECT id, playername, country, age, gender, os, '', 2, total, level, grp, arrival, false"
     " FROM unnest($1::bigint[], $2::text[], $3::text[], $4::integer[], $5::text[], $6::text[], $7::bigint[],"
     " $8::bigint[], $9::integer[], $10::bigint[])"
     " AS s (id, playername, country, age, gender, os, total, level, grp, arrival)"},
    {"store_photo",
     "INSERT INTO photos (player_id, jpeg, approved, uploaded_at_ms) VALUES ($1, $2, $3, $4)"
     " ON CONFLICT (player_id) DO UPDATE SET jpeg = excluded.jpeg, approved = excluded.approved,"
     " uploaded_at_ms = excluded.uploaded_at_ms"},
    {"set_photo_served", "UPDATE players SET photo_served = $2 WHERE id = $1"},
    {"served_photo", "SELECT jpeg FROM photos WHERE player_id = $1 AND approved"},
    {"pending_photos",
     "SELECT player_id, uploaded_at_ms FROM photos WHERE NOT approved ORDER BY uploaded_at_ms, player_id"},
    {"approve_photo", "UPDATE photos SET approved = true WHERE player_id = $1 AND NOT approved"},
    {"reject_photo", "DELETE FROM photos WHERE player_id = $1 AND NOT approved"},
    {"delete_photo", "DELETE FROM photos WHERE player_id = $1"},
    {"count_change", "UPDATE change_counter SET n = n + 1"},
    {"change_count", "SELECT n FROM change_counter"},
    {"list_all", RANKED_COLUMNS " ORDER BY total_score DESC, arrival LIMIT $1"},
    {"list_group", RANKED_COLUMNS " WHERE age_group = $1 ORDER BY total_score DESC, arrival LIMIT $2"},
    {"list_country", RANKED_COLUMNS " WHERE country = $1 ORDER BY total_score DESC, arrival LIMIT $2"},
    // The place as rank_counts.h derives it: the siblings above the total at
    // each of 16 levels, plus the players at the total, less the ties that
    // arrived later (at most 15 by the index, the rest from tie_counts). No
    // row when the player is not in the group. Each level is a subquery of
    // its own, so that it is always a range of the primary key (a join
    // would let the planner scan a whole table once it is small).
    {"position", R"sql(
WITH me AS (SELECT age_group AS g, total_score AS s, arrival AS q FROM players WHERE id = $1 AND age_group = $2),
lv AS (SELECT l FROM generate_series(0, 15) AS l)
SELECT (
  (SELECT sum((SELECT coalesce(sum(c.n), 0) FROM score_counts AS c
      WHERE c.grp = me.g AND c.lvl = lv.l
        AND c.bucket > (me.s >> (4 * lv.l)) AND c.bucket <= ((me.s >> (4 * lv.l)) | 15)))
    FROM lv)
  + (SELECT c.n FROM score_counts AS c WHERE c.grp = me.g AND c.lvl = 0 AND c.bucket = me.s)
  - (SELECT count(*) FROM players AS o
      WHERE o.age_group = me.g AND o.total_score = me.s AND o.arrival > me.q AND o.arrival <= (me.q | 15))
  - (SELECT coalesce(sum((SELECT coalesce(sum(t.n), 0) FROM tie_counts AS t
      WHERE t.grp = me.g AND t.total = me.s AND t.lvl = lv.l
        AND t.bucket > (me.q >> (4 * lv.l)) AND t.bucket <= ((me.q >> (4 * lv.l)) | 15))), 0)
    FROM lv WHERE lv.l >= 1)
)::bigint FROM me
)sql"},
};
#undef RANKED_COLUMNS

}  // namespace

// PostgreSQL keeps prepared statements per session, so a connection that replaces a lost one
// starts with none and needs this call before its first exec_prepared.
void prepareStatements(pqxx::connection& connection) {
    for (const Statement& s : kStatements) connection.prepare(s.name, s.sql);
}

}  // namespace ranking::postgres
