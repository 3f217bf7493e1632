#pragma once
// What widgets draw with and take touches from. The runtime hands it out
// (Runtime::widgets()), so widgets need nothing else of it.

namespace engine {

class Clock;
class Graphics;
class TextInput;
class Touches;

struct WidgetContext {
    Graphics& graphics;
    Touches& touches;
    TextInput& textInput;
    const Clock& clock;  // app time, for what blinks
};

}  // namespace engine
