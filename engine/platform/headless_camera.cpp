/*
 * Answers captures without any device: capture only stores the callback, and the next poll calls
 * it with the configured picture, or with nothing.
 */
#include "engine/platform/headless_camera.h"

#include "engine/common/trace.h"

namespace engine {

HeadlessCamera::HeadlessCamera(std::optional<std::string> setting, PictureKeeper keeper, Trace& trace)
    : setting_(std::move(setting)), keeper_(std::move(keeper)), trace_(trace) {}

void HeadlessCamera::capture(PictureCallback done) {
    if (pending_) {
        done(std::nullopt);
        return;
    }
    pending_ = std::move(done);
}

void HeadlessCamera::poll() {
    if (!pending_) return;
    // Cleared before the callback runs, so that it may ask for another capture.
    PictureCallback done = std::move(pending_);
    pending_ = nullptr;
    if (!setting_) {
        trace_.log("no camera: the setting \"camera\" names no picture");
        done(std::nullopt);
        return;
    }
    done(*setting_ == "cancel" ? std::nullopt : keeper_.keep(*setting_));
}

}  // namespace engine
