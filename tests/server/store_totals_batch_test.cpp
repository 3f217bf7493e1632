// PostgreSQL writes reported totals many to one transaction: a batch must
// land as if each report had been its own, in its order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pqxx/pqxx>

#include "server/store/postgres/statements.h"
#include "server/store/postgres/totals_batch.h"
#include "store_fixture.h"

namespace ranking::testing {
namespace {

using ::testing::ElementsAre;

using PostgresTotalsBatch = PostgresOnlyTest;

TEST_F(PostgresTotalsBatch, ReportsInOneBatchLandAsIfEachWereItsOwn) {
    const PlayerId a = store().addPlayer({"A", "US", 5, "M"}, "IOS", "h");
    const PlayerId b = store().addPlayer({"B", "US", 5, "M"}, "IOS", "h");
    const PlayerId c = store().addPlayer({"C", "US", 5, "M"}, "IOS", "h");
    const PlayerId unknown = c + 100;

    pqxx::connection connection(url());
    postgres::prepareStatements(connection);
    pqxx::work tx(connection);
    // One after the other: A reaches 500 first, then B; A moves on to 700 and
    // C reaches 500; A comes back to 500, behind both; B reports 500 again,
    // which keeps its place and takes the new level.
    const std::vector<bool> found = postgres::reportTotalsBatch(tx, {
                                                                        {a, 500, 1},
                                                                        {b, 500, 2},
                                                                        {a, 700, 3},
                                                                        {c, 500, 4},
                                                                        {unknown, 100, 1},
                                                                        {a, 500, 5},
                                                                        {b, 500, 6},
                                                                    });
    tx.commit();

    EXPECT_THAT(found, ElementsAre(true, true, true, true, false, true, true));
    std::vector<PlayerId> order;
    for (const RankedPlayer& row : store().list({.kind = ListQuery::Kind::All})) order.push_back(row.id);
    EXPECT_THAT(order, ElementsAre(b, c, a));
    EXPECT_EQ(store().position(b, AgeGroup::Under7), 1);
    EXPECT_EQ(store().position(c, AgeGroup::Under7), 2);
    EXPECT_EQ(store().position(a, AgeGroup::Under7), 3);
    EXPECT_EQ(store().player(a)->levelReached, 5);
    EXPECT_EQ(store().player(b)->levelReached, 6);
    EXPECT_EQ(store().player(c)->levelReached, 4);
    // The counts behind the places agree with a report that comes alone.
    ASSERT_TRUE(store().reportTotals(c, 800, 7));
    EXPECT_EQ(store().position(c, AgeGroup::Under7), 1);
    EXPECT_EQ(store().position(b, AgeGroup::Under7), 2);
    EXPECT_EQ(store().position(a, AgeGroup::Under7), 3);
}

}  // namespace
}  // namespace ranking::testing
