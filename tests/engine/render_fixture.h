/*
 * Carries a test from display objects to colours it can compare. A test opens a screen at some
 * pixel size, adds objects to the root, calls draw and then reads pixels from the last frame. The
 * order is fixed: there is no screen before open and no picture before draw. Opening again
 * replaces the screen but leaves the root as it was, so tests that loop over screens clear it
 * themselves.
 */
#pragma once
// An offscreen screen over a temporary resource folder, with helpers to write
// small PNG fixtures and to read back the pixels of a frame.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/common/clock.h"
#include "engine/common/trace.h"
#include "engine/display/group.h"
#include "engine/platform/folders.h"
#include "engine/render/screen.h"

struct Rgb {
    int r, g, b;
};

// The tolerance applies to each channel separately and includes its limit: with 8, a channel of
// 120 matches 128 and 119 does not. The result carries both colours, so a failed EXPECT_TRUE
// prints them.
inline ::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance = 8) {
    const bool ok = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                    std::abs(actual.b - expected.b) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") instead of (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ")";
}

class RenderTest : public ::testing::Test {
protected:
    // Clears the folder first, since a run that was cut short may have left files that would
    // change which images are found.
    RenderTest() {
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(base_ / "res" / "images");
        trace.keepEvents(true);
    }
    ~RenderTest() override {
        // The screen goes first, while the folders and the trace it was made with still exist.
        screen.reset();
        std::filesystem::remove_all(base_);
    }

    // A screen of `pixels` showing a 320 x 480 content area.
    engine::Screen& open(engine::Size pixels, const std::filesystem::path& resources = {}) {
        // Without a path the current folders stay in use, including ones set by an earlier call.
        if (!resources.empty())
            folders = std::make_unique<engine::Folders>(resources, base_ / "docs", base_ / "tmp", trace);
        screen = engine::makeOffscreenScreen(engine::Viewport({320, 480}, pixels), *folders, trace);
        return *screen;
    }

    // A w x h PNG in the resource folder: `left` colour on its left half, `right` on its right half.
    void writeImage(const std::string& name, int w, int h, Rgb left, Rgb right) {
        writeImageFile(base_ / "res" / name, w, h, left, right);
    }
    // The same as a PNG at any path, its folder made first.
    void writeImageFile(const std::filesystem::path& file, int w, int h, Rgb left, Rgb right) {
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect half{0, 0, w / 2, h};
        SDL_FillRect(s, &half, SDL_MapRGB(s->format, left.r, left.g, left.b));
        half.x = w / 2;
        // The right part takes the odd column: a width of 5 splits into 2 and 3.
        half.w = w - w / 2;
        SDL_FillRect(s, &half, SDL_MapRGB(s->format, right.r, right.g, right.b));
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
    void writeImage(const std::string& name, int w, int h, Rgb colour) { writeImage(name, w, h, colour, colour); }
    void writeImageFile(const std::filesystem::path& file, int w, int h, Rgb colour) {
        writeImageFile(file, w, h, colour, colour);
    }

    // Draws a frame and reads it back through a screenshot file.
    void draw() {
        screen->drawFrame(*root);
        const auto file = base_ / "shot.png";
        // A failed ASSERT leaves only this helper, so the calling test runs on after it.
        ASSERT_TRUE(screen->saveScreenshot(file.string()));
        shot_.reset(IMG_Load(file.c_str()), SDL_FreeSurface);
        ASSERT_TRUE(shot_);
        // One fixed 32-bit format lets pixel read whole Uint32 values, whatever format the PNG
        // loads as. The old surface is freed only after the new one has been made from it.
        shot_.reset(SDL_ConvertSurfaceFormat(shot_.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    }
    // Needs a drawn frame and a point inside it. The pitch counts bytes, so the row is found on a
    // byte pointer before the cast lets x count whole pixels.
    Rgb pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(shot_->pixels) + y * shot_->pitch;
        const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
        Uint8 r, g, b;
        SDL_GetRGB(value, shot_->format, &r, &g, &b);
        return {r, g, b};
    }
    // The comparison adds 1 for each event of kind "log"; other events are left out.
    int logLines() const {
        int n = 0;
        for (const auto& e : trace.events()) n += e["ev"] == "log";
        return n;
    }

    // The test's name keeps tests with different names out of each other's files. Declared ahead
    // of the folders, which are built from it.
    const std::filesystem::path base_ =
        std::filesystem::temp_directory_path() /
        ("pw-render-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    engine::ManualClock clock;
    engine::Trace trace{clock};
    std::unique_ptr<engine::Folders> folders =
        std::make_unique<engine::Folders>(base_ / "res", base_ / "docs", base_ / "tmp", trace);
    std::unique_ptr<engine::Screen> screen;
    std::shared_ptr<engine::Group> root = engine::make<engine::Group>(nullptr);

private:
    std::shared_ptr<SDL_Surface> shot_;
};

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};
