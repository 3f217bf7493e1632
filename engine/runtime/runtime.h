#pragma once
// The engine as the app sees it: one object that owns the stage, the clock,
// timers, transitions, input, scenes, audio, folders and the screen, and
// runs them one frame at a time on the event thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/common/clock.h"
#include "engine/common/event_queue.h"
#include "engine/common/listener_list.h"
#include "engine/common/trace.h"
#include "engine/display/group.h"
#include "engine/effects/effects.h"
#include "engine/input/keys.h"
#include "engine/input/text_input.h"
#include "engine/input/touches.h"
#include "engine/net/http.h"
#include "engine/platform/camera.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/settings.h"
#include "engine/platform/temporary_folder.h"
#include "engine/scene/scenes.h"
#include "engine/time/timers.h"
#include "engine/time/transitions.h"
#include "engine/widgets/widget_context.h"

namespace engine {

class Alerts;
class Graphics;
class Screen;

// The frame rate a "fps" setting gives: a whole number from 1 to 240 (30
// when unset); nullopt for anything else.
std::optional<int> frameRateSetting(const Settings& settings);
// The memory in bytes that a "texture_budget_mb" setting lets decoded
// pictures keep: a number of MiB from 0 up (48 when unset); nullopt for
// anything else.
std::optional<size_t> pictureBudgetSetting(const Settings& settings);

struct RuntimeConfig {
    // No window, no sound device, the manual clock.
    bool headless = false;
    std::string name;   // names the app's folders
    std::string title;  // the window's
    // Device facts, "resources", "documents", "temporary" folders, "fps".
    Settings settings;
    // The launch configuration: the content area for this device.
    std::function<Size(const DeviceInfo&)> contentArea;
};

struct FrameEvent {
    double nowMs;
    uint64_t frame;
};

class Runtime {
public:
    // Throws std::runtime_error when the window can't be opened.
    explicit Runtime(RuntimeConfig config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // ---- what the app uses
    // App time: ms since start. The manual clock in every mode: headless runs
    // advance it a frame at a time, the window by the real time that passed.
    double nowMs() const { return clock_.nowMs(); }
    const DeviceInfo& device() const { return device_; }
    const Settings& settings() const { return config_.settings; }
    Size content() const;
    const Viewport& viewport() const;

    Group& stage() { return *stage_; }
    // Screens' own layers go here, above the scene views, so scene effects don't move them.
    Group& appLayer() { return *appLayer_; }
    // Alerts and the ad banner: above everything.
    Group& overlay() { return *overlay_; }
    // Particles (drawn above the app layer, below the overlay), bitmap fonts
    // and glyph animations, for the whole run. Nothing moves until the app
    // registers effects().step() with onFrame, once at start-up.
    Effects& effects() { return *effects_; }
    Graphics& graphics();
    // What widgets (buttons, alerts, ...) are made with.
    WidgetContext widgets() { return {graphics(), *touches_, textInput_, clock_}; }

    Handle after(double delayMs, std::function<void(int)> fn, int iterations = 1);
    void cancel(Handle timer) { timers_.cancel(timer); }
    Handle transition(const std::shared_ptr<DisplayObject>& target, Tween tween);
    void cancelTransition(Handle h) { transitions_.cancel(h); }
    Handle onFrame(std::function<void(const FrameEvent&)> fn);
    void removeOnFrame(Handle h) { frameListeners_.remove(h); }

    Touches& touches() { return *touches_; }
    Keys& keys() { return keys_; }
    // The keyboard's text, for the text field that holds it.
    TextInput& textInput() { return textInput_; }
    Scenes& scenes() { return *scenes_; }
    Audio& audio() { return *audio_; }
    Folders& folders() { return *folders_; }
    // Pictures: the "camera" setting's file headless, a file chooser on a desktop.
    Camera& camera() { return *camera_; }
    // The group as a JPEG file of the folder, at the screen's pixel scale (see Screen::saveJpeg).
    bool saveJpeg(const Group& group, Folder folder, const std::string& name);
    // Requests to web services; answers arrive during frames.
    Http& http() { return *http_; }
    Trace& trace() { return trace_; }
    Alerts& alerts() { return *alerts_; }
    void print(const std::string& text) { trace_.print(text); }
    // Work from another thread, run on the event thread before the next frame.
    void post(std::function<void()> work) { queue_.post(std::move(work)); }
    // Run once right after the next frame is shown (headless, after the next
    // frame): loading that the first frame on the screen need not wait for.
    void afterPresent(std::function<void()> work) { afterPresent_.push_back(std::move(work)); }

    // Phones hide their status bar over the app; a desktop window has none.
    void hideStatusBar() {}

    // Ends the app after the current frame.
    void exit();
    bool exiting() const { return exiting_; }

    // ---- what drivers use
    // One frame: posted work, network answers, audio, timers, transitions, scene changes,
    // per-frame listeners, then drawing.
    void frame();
    // Headless: advances the manual clock by one frame and runs it.
    void stepFrame();
    // Headless, following real time: advances the clock by the `ms` that
    // passed (at most a frame gap's worth) and runs a frame.
    void stepFrameBy(double ms);
    double frameMs() const { return 1000.0 / fps_; }
    // Input in content units, through the same path as the window's events.
    // A back key that no key listener claims goes to the scene shown;
    // "enter" and "backspace" to the text field holding the keyboard.
    void injectTouch(TouchPhase phase, int touchId, Point content);
    void injectKey(const std::string& key, bool down);
    // Text typed or composed; false when no text field holds the keyboard.
    bool injectText(const TextEdit& edit) { return textInput_.deliver(edit); }
    Screen& screen() { return *screen_; }
    // Draws the stage as it is now and saves the whole screen as PNG.
    bool screenshot(const std::string& path);
    // The windowed app's loop: events, frames at the frame rate, until exit.
    void run();

private:
    void pollWindowEvents();
    // Tells the window's text input when a field wants the keyboard.
    void connectKeyboard();

    RuntimeConfig config_;
    DeviceInfo device_;
    ManualClock clock_;
    Trace trace_;
    int fps_ = 30;
    uint64_t frameCount_ = 0;
    bool exiting_ = false;

    // Before the folders and everything that reads from them, so it goes last.
    TemporaryFolder temporary_;
    std::unique_ptr<Folders> folders_;
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<Http> http_;
    std::unique_ptr<Screen> screen_;
    std::shared_ptr<Group> stage_, sceneLayer_, appLayer_, effectsLayer_, overlay_;
    EventQueue queue_;
    Timers timers_;
    Transitions transitions_;
    ListenerList<const FrameEvent&> frameListeners_;
    std::unique_ptr<Touches> touches_;
    Keys keys_;
    TextInput textInput_;
    std::unique_ptr<Scenes> scenes_;
    std::unique_ptr<Audio> audio_;
    std::vector<std::function<void()>> afterPresent_;
    std::unique_ptr<Alerts> alerts_;
    std::unique_ptr<Effects> effects_;
};

}  // namespace engine
