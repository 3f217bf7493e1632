#pragma once
// Key events reach listeners in the order they were added; a listener that
// returns true claims the key, so later ones and the platform's own handling
// do not see it.

#include <string>

#include "engine/common/listener_list.h"

namespace engine {

struct KeyEvent {
    std::string key;  // "back": Android's back key, Escape on a desktop
    bool down = true;
};

using Keys = ListenerList<const KeyEvent&>;

}  // namespace engine
