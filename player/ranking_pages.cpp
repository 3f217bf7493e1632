#include "player/ranking_pages.h"

namespace pebbleward {

RankWindow nextPage(RankWindow window, int count) {
    // Also when a shorter list came in while a later page was shown: paging
    // on would only show an empty board.
    if (window.last >= count) return window;
    const int first = window.last + 1;
    const int last = window.last + kPlacesPerPage < count ? window.last + kPlacesPerPage : count;
    return {first, last};
}

RankWindow previousPage(RankWindow window) {
    if (window.first == 1 || window.first - kPlacesPerPage <= 0) return window;
    const int first = window.first - kPlacesPerPage;
    return {first, first + kPlacesPerPage - 1};
}

}  // namespace pebbleward
