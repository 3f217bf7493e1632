#pragma once
// A desktop has no camera: a capture opens the desktop's own file chooser for
// a picture, the first of the given dialog programs that starts, and reads
// the chosen path from its output between frames so the loop never waits.

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/platform/camera.h"

namespace engine {

// Each an argument vector; the first word is looked up on PATH. The chosen
// file's path is the dialog's output, a cancel its non-zero exit.
using DialogCommands = std::vector<std::vector<std::string>>;

// The file choosers of the common desktops.
DialogCommands desktopPictureDialogs();

class DialogCamera final : public Camera {
public:
    DialogCamera(DialogCommands dialogs, PictureKeeper keeper, Trace& trace);
    // A dialog still open is closed.
    ~DialogCamera() override;
    DialogCamera(const DialogCamera&) = delete;
    DialogCamera& operator=(const DialogCamera&) = delete;

    void capture(PictureCallback done) override;
    void poll() override;

private:
    // The dialog's process and the read end of its output; false when none starts.
    bool start();
    void finish(std::optional<std::string> picture);

    DialogCommands dialogs_;
    PictureKeeper keeper_;
    Trace& trace_;
    PictureCallback pending_;
    bool unavailable_ = false;  // no dialog started: answer at the next frame
    pid_t child_ = -1;
    int output_ = -1;
    std::string chosen_;
};

}  // namespace engine
