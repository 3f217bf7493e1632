#pragma once
// The app itself, started as a phone starts it, on a runtime that draws with
// the renderer a benchmark measures (the offscreen software screen, or a
// window on the accelerated one), with documents in a temporary folder of
// its own. Benchmarks reach the screens they measure from its main menu.

#include <filesystem>
#include <memory>
#include <string>

#include "recorded_frame.h"
#include "target.h"

namespace engine {
class DisplayObject;
class Runtime;
}  // namespace engine

namespace pebbleward {
struct App;
}

class AppFrame {
public:
    // Started and run until its main menu shows. Throws std::runtime_error
    // when the screen can't be opened.
    explicit AppFrame(Target target);
    ~AppFrame();
    AppFrame(const AppFrame&) = delete;
    AppFrame& operator=(const AppFrame&) = delete;

    // One frame as the app runs it: the runtime's step, then the drawing.
    void frame();
    // Frames for `ms` of app time, without drawing.
    void runFor(double ms);
    // What the next frame hands the renderer.
    RecordedFrame record() const { return recordFrame(*rt_); }
    // The first object shown with this id, or null.
    std::shared_ptr<const engine::DisplayObject> find(const std::string& id) const;

    engine::Runtime& rt() const { return *rt_; }
    pebbleward::App& app() { return *app_; }

private:
    Target target_;
    std::filesystem::path documents_;
    std::unique_ptr<pebbleward::App> app_;  // outlives the runtime, whose screens refer to it
    std::unique_ptr<engine::Runtime> rt_;
};
