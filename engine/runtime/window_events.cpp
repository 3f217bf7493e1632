// The window's events, turned into the engine's touches, keys and text.

#include <SDL.h>

#include "engine/render/screen.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {

constexpr int kMouseTouchId = 0;

std::optional<std::string> keyName(SDL_Scancode code) {
    if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) return "back";
    if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) return "enter";
    if (code == SDL_SCANCODE_BACKSPACE) return "backspace";
    return std::nullopt;
}

}  // namespace

void Runtime::connectKeyboard() {
    // A desktop's SDL starts with text input on: text events come only while a field wants them.
    SDL_StopTextInput();
    textInput_.onStart = [this](const TextArea& area) {
        const Viewport& vp = viewport();
        const Point topLeft = vp.toPixels({area.x, area.y});
        SDL_Rect rect{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                      static_cast<int>(area.width * vp.scale()), static_cast<int>(area.height * vp.scale())};
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();  // phones show their on-screen keyboard
    };
    textInput_.onStop = [] { SDL_StopTextInput(); };
}

void Runtime::pollWindowEvents() {
    const Viewport& vp = viewport();
    const auto toContent = [&](float px, float py) { return vp.toContent({px, py}); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: exit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    screen_->fitToWindow();
                    screen_->drawFrame(*stage_);  // at once, so no stale or cropped frame shows while resizing
                }
                break;
            // A finger also produces mouse events (which == SDL_TOUCH_MOUSEID): count it once.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    injectTouch(TouchPhase::Began, kMouseTouchId, toContent(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                    injectTouch(TouchPhase::Moved, kMouseTouchId, toContent(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    injectTouch(TouchPhase::Ended, kMouseTouchId, toContent(e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are normalised to 0..1 of the screen.
                const auto phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                const auto screen = vp.screen();
                injectTouch(phase, static_cast<int>(e.tfinger.fingerId % 1000000) + 1,
                            toContent(e.tfinger.x * static_cast<float>(screen.width),
                                      e.tfinger.y * static_cast<float>(screen.height)));
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Held, backspace deletes on; nothing else repeats.
                if (e.key.repeat && e.key.keysym.scancode != SDL_SCANCODE_BACKSPACE) break;
                if (auto key = keyName(e.key.keysym.scancode)) injectKey(*key, e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: injectText({TextEdit::Kind::Typed, e.text.text}); break;
            case SDL_TEXTEDITING: injectText({TextEdit::Kind::Composing, e.edit.text}); break;
            default: break;
        }
    }
}

}  // namespace engine
