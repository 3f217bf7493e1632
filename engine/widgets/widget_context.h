#pragma once
// What widgets draw with and take touches from. The runtime hands it out
// (Runtime::widgets()), so widgets need nothing else of it.

namespace engine {

class Graphics;
class Touches;

struct WidgetContext {
    Graphics& graphics;
    Touches& touches;
};

}  // namespace engine
