/*
 * Checks how a listener list dispatches when listeners edit it mid-call, and when one of them
 * claims the value by returning true.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/common/listener_list.h"

using engine::Handle;
using engine::ListenerList;

// The second dispatch also adds a listener, yet "added" appears once, since that one waits too.
TEST(ListenerList, ChangesDuringDispatchTakeEffectSafely) {
    ListenerList<int> list;
    std::vector<std::string> calls;
    Handle second;
    list.add([&](int) {
        calls.push_back("first");
        list.remove(second);                                             // not called this time
        list.add([&](int) { return calls.push_back("added"), false; });  // first called next time
        return false;
    });
    // Captured by reference above, so the first listener sees this handle once dispatch runs.
    second = list.add([&](int) { return calls.push_back("second"), false; });
    list.dispatch(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    list.dispatch(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

// "back" is claimed before the counter runs; "menu" passes both, leaving later at 1.
TEST(ListenerList, AClaimStopsTheListenersAfterIt) {
    ListenerList<const std::string&> keys;
    int later = 0;
    keys.add([](const std::string& k) { return k == "back"; });
    keys.add([&](const std::string&) { return ++later, false; });
    EXPECT_TRUE(keys.dispatch("back"));
    EXPECT_FALSE(keys.dispatch("menu"));
    EXPECT_EQ(later, 1);
}
