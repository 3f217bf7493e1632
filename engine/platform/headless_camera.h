#pragma once
// The camera of a headless run: the setting "camera" names the picture file
// that every capture takes, or is "cancel" for a child who backs out.

#include <optional>
#include <string>

#include "engine/platform/camera.h"

namespace engine {

class HeadlessCamera final : public Camera {
public:
    // `setting` is the "camera" setting's value, if any.
    HeadlessCamera(std::optional<std::string> setting, PictureKeeper keeper, Trace& trace);

    void capture(PictureCallback done) override;
    void poll() override;

private:
    std::optional<std::string> setting_;
    PictureKeeper keeper_;
    Trace& trace_;
    PictureCallback pending_;
};

}  // namespace engine
