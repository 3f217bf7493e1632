#include <gtest/gtest.h>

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
