#pragma once
// A headless app with the tracing screens registered, the music playing on
// channel 1 and a stand-in practice chooser, plus the moves of a finger and
// the shipped characters' strokes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/widgets/image_button.h"
#include "headless_runtime.h"
#include "shell/app.h"
#include "tracing/tracing_board.h"
#include "tracing/tracing_scenes.h"

class TracingTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // A screen of one pixel per content unit keeps the frames cheap.
    // `settings` go over the runtime's own ("documents", "trace_tolerance").
    void start(engine::Size content = {320, 480}, const std::filesystem::path& resources = PEBBLEWARD_ASSETS_DIR,
               const std::string& screen = "", const std::map<std::string, std::string>& settings = {}) {
        app.reset();
        rt = makeHeadlessRuntime(
            resources, content,
            screen.empty() ? std::to_string(content.width) + "x" + std::to_string(content.height) : screen, settings);
        app = std::make_unique<pebbleward::App>(*rt);
        app->W = static_cast<float>(content.width);
        app->H = static_cast<float>(content.height);
        app->random.seed(5);
        app->sounds.load(rt->audio());
        rt->audio().reserveChannels(1);
        rt->audio().play(app->sounds.Music, {.channel = 1, .loops = -1});
        rt->scenes().add("scene_play", [] { return std::make_unique<engine::Scene>(); });
        pebbleward::registerTracingScenes(*app);
    }

    void open(const std::string& scene) {
        rt->scenes().gotoScene(scene);
        runFrames(*rt, 100);
    }

    // Everything on the screens' layers, bottom to top.
    template <class T = engine::DisplayObject>
    std::vector<std::shared_ptr<T>> all(bool visibleOnly = true) const {
        std::vector<std::shared_ptr<T>> found;
        collect(rt->appLayer(), visibleOnly, found);
        return found;
    }
    std::shared_ptr<engine::DisplayObject> find(const std::string& id) const {
        for (auto& obj : all())
            if (obj->id == id) return obj;
        return nullptr;
    }
    std::vector<std::shared_ptr<engine::Image>> images(const std::string& file) const {
        std::vector<std::shared_ptr<engine::Image>> found;
        for (auto& img : all<engine::Image>())
            if (img->file() == file) found.push_back(img);
        return found;
    }
    std::vector<std::shared_ptr<pebbleward::Marker>> markers() const { return all<pebbleward::Marker>(); }

    void tap(const std::string& id) {
        auto obj = find(id);
        ASSERT_TRUE(obj) << "nothing shown with id " << id;
        tapAt(obj->contentCentre());
    }
    void tapAt(engine::Point at) {
        rt->injectTouch(engine::TouchPhase::Began, 1, at);
        rt->stepFrame();
        rt->injectTouch(engine::TouchPhase::Ended, 1, at);
        rt->stepFrame();
    }
    // One touch: down at the first point, a frame and a move to each point, up at the last.
    void slide(const std::vector<engine::Point>& path) {
        if (path.empty()) return;
        rt->injectTouch(engine::TouchPhase::Began, 2, path.front());
        for (const auto& p : path) {
            rt->stepFrame();
            rt->injectTouch(engine::TouchPhase::Moved, 2, p);
        }
        rt->injectTouch(engine::TouchPhase::Ended, 2, path.back());
    }

    // One touch within a frame: began at `from`, one movement to each point, ended.
    void touch(engine::Point from, const std::vector<engine::Point>& moves) {
        rt->injectTouch(engine::TouchPhase::Began, 3, from);
        for (const auto& p : moves) rt->injectTouch(engine::TouchPhase::Moved, 3, p);
        rt->injectTouch(engine::TouchPhase::Ended, 3, moves.empty() ? from : moves.back());
        rt->stepFrame();
    }

    // The sound events since the test began.
    std::vector<nlohmann::json> events(const std::string& ev) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : rt->trace().events())
            if (e["ev"] == ev) found.push_back(e);
        return found;
    }
    std::vector<std::string> soundsSince(double ms) const {
        std::vector<std::string> files;
        for (const auto& e : events("sound"))
            if (e["t"].get<double>() >= ms) files.push_back(e["file"]);
        return files;
    }

    // The points of one character as the shipped file has them.
    static std::vector<engine::Point> shippedPoints(const std::string& file, int id) {
        std::vector<engine::Point> points;
        for (const auto& stroke : shippedStrokes(file, id)) points.insert(points.end(), stroke.begin(), stroke.end());
        return points;
    }
    // The same, one list a stroke, as the points' `stroke` numbers cut them.
    static std::vector<std::vector<engine::Point>> shippedStrokes(const std::string& file, int id) {
        std::ifstream in(std::filesystem::path(PEBBLEWARD_ASSETS_DIR) / file);
        const auto json = nlohmann::json::parse(in);
        std::vector<std::vector<engine::Point>> strokes;
        int last = 0;
        for (const auto& p : json.at(std::to_string(id))) {
            if (strokes.empty() || p["stroke"] != last) strokes.emplace_back();
            last = p["stroke"];
            strokes.back().push_back({p["x"].get<float>(), p["y"].get<float>()});
        }
        return strokes;
    }
    // A finger following a stroke `offset` units to its left (negative: to
    // its right), with a touch event every `spacing` units of the way. A
    // stroke of one point is a dab across it, one event either side.
    static std::vector<engine::Point> fingerAlong(const std::vector<engine::Point>& stroke, float offset,
                                                  float spacing) {
        if (stroke.size() == 1) {
            const engine::Point p = stroke[0];
            return {{p.x - spacing / 2, p.y + offset}, {p.x + spacing / 2, p.y + offset}};
        }
        std::vector<engine::Point> side;
        for (size_t i = 0; i < stroke.size(); ++i) {
            const engine::Point a = stroke[i == 0 ? 0 : i - 1], b = stroke[std::min(i + 1, stroke.size() - 1)];
            const float length = std::hypot(b.x - a.x, b.y - a.y);
            side.push_back({stroke[i].x - (b.y - a.y) / length * offset, stroke[i].y + (b.x - a.x) / length * offset});
        }
        std::vector<engine::Point> events = {side[0]};
        float due = spacing;  // along the way to the next event
        for (size_t i = 1; i < side.size(); ++i) {
            const engine::Point a = side[i - 1], b = side[i];
            const float length = std::hypot(b.x - a.x, b.y - a.y);
            for (; due <= length; due += spacing)
                events.push_back({a.x + (b.x - a.x) * due / length, a.y + (b.y - a.y) * due / length});
            due -= length;
        }
        events.push_back(side.back());
        return events;
    }
    // Where the board shows a stored point: moved with the character image
    // from its place on 320 x 480, and by the set's marker offset.
    engine::Point onBoard(engine::Point stored, float markerOffsetY) const {
        return {stored.x + app->W / 2 - 160, stored.y + markerOffsetY + app->H / 2 - 240};
    }

    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<pebbleward::App> app;

private:
    template <class T>
    static void collect(engine::DisplayObject& obj, bool visibleOnly, std::vector<std::shared_ptr<T>>& found) {
        if (visibleOnly && !obj.visible) return;
        if (auto typed = std::dynamic_pointer_cast<T>(obj.shared_from_this())) found.push_back(typed);
        if (auto* group = dynamic_cast<engine::Group*>(&obj))
            for (const auto& child : group->children()) collect(*child, visibleOnly, found);
    }
};
