#pragma once
// Which places of a leaderboard the board shows, and how a swipe pages them:
// ten places a page, the window kept when another list is chosen.

namespace pebbleward {

inline constexpr int kPlacesPerPage = 10;

// The first and the last place shown, both included; places the list
// doesn't have are left out when the rows are drawn.
struct RankWindow {
    int first = 1;
    int last = kPlacesPerPage;
    bool operator==(const RankWindow&) const = default;
};

// The finger moved up the screen: the places after the last one shown, ten
// or up to the end of the list. When the list has nothing after the last
// place shown, the window stays.
RankWindow nextPage(RankWindow window, int count);

// The finger moved down: the ten places before, unless the window starts at
// the top already.
RankWindow previousPage(RankWindow window);

}  // namespace pebbleward
