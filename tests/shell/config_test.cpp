#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/runtime/runtime.h"
#include "shell/config.h"

using engine::Size;
using pebbleward::chooseContentArea;

TEST(ContentArea, FirstMatchingRowWins) {
    struct Case {
        const char* model;
        Size screen;
        Size content;
    } cases[] = {
        {"iPad", {768, 1024}, {360, 480}},
        {"iPad Pro", {2048, 2732}, {360, 480}},  // an iPad is never row 2, however tall
        {"iPhone", {640, 1136}, {320, 568}},
        {"iPhone", {640, 961}, {320, 568}},
        {"iPhone", {640, 960}, {320, 480}},  // exactly 960 is not "more than"
        {"iPod touch", {320, 480}, {320, 480}},
        {"Nexus 5", {1080, 1920}, {320, 570}},  // 1.78
        {"Galaxy", {1000, 1720}, {320, 512}},   // exactly 1.72 is not "above"
        {"Galaxy", {1000, 1721}, {320, 570}},
        {"Desktop", {640, 960}, {320, 512}},
        {"ipad", {768, 1024}, {320, 512}},  // the model test is case-sensitive
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseContentArea(c.model, c.screen), c.content)
            << c.model << " " << c.screen.width << "x" << c.screen.height;
}

// Told no screen, the desktop's window takes the shape of the content area
// chosen for its model, so no black bars show; a phone's screen is as given.
TEST(ContentArea, TheDefaultWindowIsShapedLikeTheContentArea) {
    struct Case {
        const char* model;
        const char* screen;  // "" for none
        Size window, content;
    } cases[] = {
        {"Desktop", "", {600, 960}, {320, 512}},
        {"iPhone", "", {640, 960}, {320, 480}},
        {"iPad", "", {720, 960}, {360, 480}},
        {"Pixel", "1080x1920", {1080, 1920}, {320, 570}},
    };
    for (const auto& c : cases) {
        engine::RuntimeConfig config;
        config.headless = true;
        config.settings.set("model", c.model);
        config.settings.set(
            "documents",
            (std::filesystem::temp_directory_path() / ("pw-config-test-" + std::to_string(::getpid()))).string());
        if (*c.screen) config.settings.set("screen", c.screen);
        config.contentArea = [](const engine::DeviceInfo& d) { return chooseContentArea(d); };
        engine::Runtime rt(std::move(config));
        EXPECT_EQ(rt.viewport().screen(), c.window) << c.model;
        EXPECT_EQ(rt.content(), c.content) << c.model;
        if (!*c.screen) {
            EXPECT_EQ(rt.viewport().origin().x, 0) << c.model << ": no bars";
        }
    }
}
