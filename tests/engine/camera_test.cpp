// Taking a picture: headless from the "camera" setting, on a desktop through a
// file chooser program; what comes back is a decodable copy in the temporary
// folder, no larger than a phone can hold, removed with the camera.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/common/trace.h"
#include "engine/display/shapes.h"
#include "engine/platform/dialog_camera.h"
#include "engine/platform/folders.h"
#include "engine/sdl/picture_fit.h"
#include "headless_runtime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test a folder with a real picture, a text file posing as one, and an empty "tmp"
// where the camera's copies go.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        fs::remove_all(base_);
        fs::create_directories(base_ / "tmp");
        // The text file ends in .png, so its name alone cannot show that it is no image; only
        // decoding it does.
        writePicture();
        std::ofstream(notPicture()) << "plain text, no picture";
    }
    void writePicture() const {
        // The picture is 12 by 8, unequal sides so that swapped width and height would show in the
        // checks.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 200, 0));
        IMG_SavePNG(s, picture().c_str());
        SDL_FreeSurface(s);
    }
    ~CameraTest() override { fs::remove_all(base_); }

    // The extension is in capitals while the copy is expected as "camera-1.png", so the test also
    // covers lowering it.
    fs::path picture() const { return base_ / "chosen.PNG"; }
    fs::path notPicture() const { return base_ / "notes.png"; }

    // An empty optional leaves the "camera" key out altogether, which is a different case from the
    // value "cancel": the first logs a line, the second does not.
    std::unique_ptr<Runtime> runtime(const std::optional<std::string>& camera) {
        std::map<std::string, std::string> settings{{"temporary", (base_ / "tmp").string()}};
        if (camera) settings["camera"] = *camera;
        return makeHeadlessRuntime(PEBBLEWARD_TEST_DATA, {320, 480}, "320x480", settings);
    }

    static int logLines(const Trace& trace) {
        int n = 0;
        for (const auto& e : trace.events()) n += e["ev"] == "log";
        return n;
    }

    // The process id and the test's name together keep parallel runs out of each other's folders.
    const fs::path base_ =
        fs::temp_directory_path() / ("pw-camera-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// What a capture answered, once its frame came.
struct Answer {
    // Counted rather than flagged, so that a callback run twice is noticed.
    int calls = 0;
    std::optional<std::string> picture;
};

// The callback keeps a reference, so the `Answer` must stay alive until it has been called or the
// camera holding it is gone.
PictureCallback into(Answer& answer) {
    return [&answer](std::optional<std::string> picture) {
        ++answer.calls;
        answer.picture = std::move(picture);
    };
}

}  // namespace

TEST_F(CameraTest, HeadlessSettingGivesAPictureOrNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> setting;
        bool picture;
        int logLines;
    };
    // Cancelling is the user's choice and logs nothing, while each kind of failure logs one line.
    // All of them answer with no picture.
    const Case cases[] = {
        {"a picture", picture().string(), true, 0},
        {"cancel", "cancel", false, 0},
        {"a missing file", (base_ / "none.png").string(), false, 1},
        {"a file that is no image", notPicture().string(), false, 1},
        {"a folder", base_.string(), false, 1},
        {"no setting", std::nullopt, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for every case, so the check that nothing is left behind sees only what this
        // case wrote.
        fs::remove_all(base_ / "tmp");
        fs::create_directories(base_ / "tmp");
        // A new runtime for each case starts with its own trace and its own numbering, which is
        // why the log count needs no earlier value subtracted and a copy is always number 1.
        auto rt = runtime(c.setting);
        Answer answer;
        rt->camera().capture(into(answer));
        EXPECT_EQ(answer.calls, 0);  // never inside capture
        rt->stepFrame();
        // The second frame is there to show that the answer does not come again.
        rt->stepFrame();
        ASSERT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.picture.has_value(), c.picture);
        EXPECT_EQ(logLines(rt->trace()), c.logLines);
        if (answer.picture) {
            EXPECT_EQ(*answer.picture, "camera-1.png");
            // The copy is the app's own: it shows at the picture's size even once the original is gone.
            fs::remove(picture());
            auto image = make<Image>(&rt->stage(), rt->graphics(), Folder::Temporary, *answer.picture);
            ASSERT_NE(image->texture(), nullptr);
            EXPECT_EQ(image->width(), 12);
            EXPECT_EQ(image->height(), 8);
            // Puts back the original that was deleted above, so later cases find the folder as the
            // fixture made it.
            writePicture();
        } else {
            // Nothing that failed is left behind.
            EXPECT_TRUE(fs::is_empty(base_ / "tmp"));
        }
    }
}

TEST_F(CameraTest, EveryPictureHasANameOfItsOwnAndASecondCaptureWhileOneIsOpenGetsNothing) {
    auto rt = runtime(picture().string());
    Answer first, second, third;
    rt->camera().capture(into(first));
    rt->camera().capture(into(second));
    // A refused capture is answered at once, inside the call, unlike an accepted one, which waits
    // for a frame. The first stays open and still gets its picture.
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.picture);
    rt->stepFrame();
    // Accepted, because the frame before it answered the first capture and closed it.
    rt->camera().capture(into(third));
    rt->stepFrame();
    ASSERT_TRUE(first.picture && third.picture);
    EXPECT_NE(*first.picture, *third.picture);
    // Taking a later picture must not remove or overwrite an earlier copy.
    EXPECT_TRUE(fs::exists(base_ / "tmp" / *first.picture));
}

TEST_F(CameraTest, APhotoLargerThanTheCapIsShrunkAndEveryCopyGoesWithTheCamera) {
    // A phone camera's 12 megapixels, 4:3.
    const fs::path photo = base_ / "photo.JPG";
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4032, 3024, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 40, 40));
        IMG_SaveJPG(s, photo.c_str(), 80);
        SDL_FreeSurface(s);
    }
    {
        // The runtime lives in this block so that its camera is destroyed before the folder is
        // checked below.
        auto rt = runtime(photo.string());
        std::vector<std::string> taken;
        for (int i = 0; i < 2; ++i) {
            Answer answer;
            rt->camera().capture(into(answer));
            rt->stepFrame();
            ASSERT_TRUE(answer.picture);
            taken.push_back(*answer.picture);
        }
        EXPECT_EQ(taken[0], "camera-1.jpg");
        auto image = make<Image>(&rt->stage(), rt->graphics(), Folder::Temporary, taken[0]);
        ASSERT_NE(image->texture(), nullptr);
        EXPECT_EQ(image->width(), kPictureMaxSide);
        // Shrinking keeps the 4:3 shape: 4032 to 3024 is the same ratio as 2048 to 1536, with the
        // longer side at the cap.
        EXPECT_EQ(image->height(), 1536);
        // The app removes what it is done with; the camera removes the rest.
        EXPECT_TRUE(rt->folders().remove(Folder::Temporary, taken[0]));
        // The second copy is still there while the runtime lives, so finding the folder empty
        // afterwards is the camera's doing.
        EXPECT_TRUE(fs::exists(base_ / "tmp" / taken[1]));
    }
    EXPECT_TRUE(fs::is_empty(base_ / "tmp"));
}

TEST_F(CameraTest, DesktopDialogAnswersWithItsOutputOrNothing) {
    ManualClock clock;
    Trace trace(clock);
    trace.keepEvents(true);
    Folders folders(base_, base_ / "docs", base_ / "tmp", trace);
    struct Case {
        const char* name;
        DialogCommands dialogs;
        bool picture;
        int logLines;
    };
    // Commands are tried in order until one starts. "echo" stands in for a chooser by printing a
    // path and a line break, and "false" for one closed without a choice: it ends with a failure
    // status and prints nothing.
    const Case cases[] = {
        // The first program that starts is the dialog; its output names the file.
        {"chosen", {{"pw-no-such-dialog"}, {"echo", picture().string()}}, true, 0},
        {"cancelled", {{"false"}}, false, 0},
        {"chose no picture", {{"echo", notPicture().string()}}, false, 1},
        {"no dialog installed", {{"pw-no-such-dialog"}, {"pw-nor-this-one"}}, false, 1},
        {"none at all", {}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One trace serves all the cases, so each compares the growth of the log and not its
        // total.
        const int before = logLines(trace);
        DialogCamera camera(c.dialogs, PictureKeeper(folders, trace, sdl::fitPicture), trace);
        Answer answer;
        camera.capture(into(answer));
        EXPECT_EQ(answer.calls, 0);
        // The dialog is a separate process that ends in its own time, so the camera is polled
        // every 10 ms. 500 rounds bound the wait at about 5 seconds of sleeping, after which the
        // assertion fails instead of hanging.
        for (int i = 0; i < 500 && answer.calls == 0; ++i) {
            camera.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.picture.has_value(), c.picture);
        EXPECT_EQ(logLines(trace) - before, c.logLines);
    }
}

TEST_F(CameraTest, DesktopDialogStillOpenIsClosedWithTheCamera) {
    ManualClock clock;
    Trace trace(clock);
    Folders folders(base_, base_ / "docs", base_ / "tmp", trace);
    // Declared outside the camera's block, so the callback's reference stays valid while the
    // camera is destroyed.
    Answer answer;
    const auto start = std::chrono::steady_clock::now();
    {
        DialogCamera camera({{"sleep", "30"}}, PictureKeeper(folders, trace, sdl::fitPicture), trace);
        camera.capture(into(answer));
        camera.poll();
    }
    // The program would run for 30 seconds. Finishing in under 5 shows that destroying the camera
    // does not wait for it to end by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(answer.calls, 0);  // nobody is left to hear it
}
