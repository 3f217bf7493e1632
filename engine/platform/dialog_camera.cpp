/*
 * Runs a desktop file chooser as a child process and turns the path it prints into a picture.
 * capture stores the callback and start spawns the first program that works; poll then drains the
 * pipe until it closes, reaps the child and passes the path through keeper_ to finish. pending_
 * marks a capture in progress, while child_ and output_ are -1 whenever no dialog runs.
 */
#include "engine/platform/dialog_camera.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/common/trace.h"

extern char** environ;

namespace engine {

// Tried in this order. The filter syntaxes differ: zenity wants the label before the patterns,
// kdialog after them.
DialogCommands desktopPictureDialogs() {
    return {
        {"zenity", "--file-selection", "--title=Choose a picture",
         "--file-filter=Pictures | *.png *.jpg *.jpeg *.bmp *.gif *.PNG *.JPG *.JPEG"},
        {"kdialog", "--getopenfilename", ".", "*.png *.jpg *.jpeg *.bmp *.gif|Pictures"},
    };
}

DialogCamera::DialogCamera(DialogCommands dialogs, PictureKeeper keeper, Trace& trace)
    : dialogs_(std::move(dialogs)), keeper_(std::move(keeper)), trace_(trace) {}

DialogCamera::~DialogCamera() {
    // Waiting after the kill reaps the child, so no zombie is left; a capture still pending gets
    // no answer.
    if (child_ > 0) {
        ::kill(child_, SIGTERM);
        ::waitpid(child_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
}

void DialogCamera::capture(PictureCallback done) {
    if (pending_) {
        done(std::nullopt);
        return;
    }
    pending_ = std::move(done);
    if (!start()) {
        trace_.log("no file chooser is installed to take a picture with");
        unavailable_ = true;
    }
}

bool DialogCamera::start() {
    for (const auto& command : dialogs_) {
        if (command.empty()) continue;
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        pid_t pid = -1;
        const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        // The parent must give up its write end: while it held one, read would never return 0 and
        // poll would never see the dialog finish.
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (failed != 0) {
            ::close(fds[0]);
            continue;
        }
        ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
        child_ = pid;
        output_ = fds[0];
        chosen_.clear();
        return true;
    }
    return false;
}

void DialogCamera::poll() {
    if (!pending_) return;
    if (unavailable_) {
        unavailable_ = false;
        finish(std::nullopt);
        return;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(output_, buffer, sizeof buffer);
        if (n > 0) {
            // A path, never a stream: more than a few pages of output is no answer.
            if (chosen_.size() < (64u << 10)) chosen_.append(buffer, static_cast<size_t>(n));
            // Output past the cap is still drained, so the dialog can't block on a full pipe.
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return;  // nothing yet: the dialog is still open
        break;              // the dialog closed its output
    }
    ::close(output_);
    output_ = -1;
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    while (!chosen_.empty() && (chosen_.back() == '\n' || chosen_.back() == '\r')) chosen_.pop_back();
    // A dialog ended by a signal counts as a cancel, and so does output of more than one line.
    const bool chose =
        WIFEXITED(status) && WEXITSTATUS(status) == 0 && !chosen_.empty() && chosen_.find('\n') == std::string::npos;
    finish(chose ? keeper_.keep(chosen_) : std::nullopt);
}

void DialogCamera::finish(std::optional<std::string> picture) {
    // Emptied before the call, so the callback may start the next capture itself.
    PictureCallback done = std::move(pending_);
    pending_ = nullptr;
    done(std::move(picture));
}

}  // namespace engine
