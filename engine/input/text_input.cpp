/*
 * Tracks which receiver holds the keyboard, through a weak pointer, and tells the platform when
 * that changes.
 */
#include "engine/input/text_input.h"

namespace engine {

void TextInput::focus(const std::shared_ptr<TextReceiver>& receiver, const TextArea& area) {
    if (auto old = receiver_.lock(); old && old != receiver) {
        // Cleared before blur(), so a receiver that calls release() from there no longer holds the
        // keyboard and does not trigger onStop.
        receiver_.reset();
        old->blur();
    }
    receiver_ = receiver;
    if (onStart) onStart(area);
}

void TextInput::dismiss() {
    auto old = receiver_.lock();
    stop();
    if (old) old->blur();
}

void TextInput::release(const TextReceiver* receiver) {
    if (focused(receiver)) stop();
}

bool TextInput::focused(const TextReceiver* receiver) const {
    auto held = receiver_.lock();
    return held && held.get() == receiver;
}

bool TextInput::deliver(const TextEdit& edit) {
    // The locked pointer keeps the receiver alive through edit(), even if that drops its last
    // other owner.
    auto held = receiver_.lock();
    if (!held) return false;
    held->edit(edit);
    return true;
}

void TextInput::stop() {
    const bool had = active();
    receiver_.reset();
    if (had && onStop) onStop();
}

}  // namespace engine
