#pragma once
// The app started as the binary starts it, on a headless runtime, with
// helpers to find objects by id, touch them and read the trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/compose.h"
#include "find_by_id.h"
#include "headless_runtime.h"
#include "shell/app.h"
#include "shell/startup.h"

class StartedApp : public ::testing::Test {
protected:
    std::unique_ptr<engine::Runtime> rt = makeHeadlessRuntime(PEBBLEWARD_ASSETS_DIR);
    pebbleward::App app{*rt};

    // Loading, the 200 ms wait and the menu's 300 ms zoom.
    void start() {
        pebbleward::composeApp(app);
        pebbleward::startApp(app);
        runFrames(*rt, 600);
    }

    // Runs frames until the scene change under way has ended; the time it took.
    double msUntilTheChangeEnds() {
        const double began = rt->nowMs();
        while (rt->scenes().changing()) rt->stepFrame();
        return rt->nowMs() - began;
    }

    std::shared_ptr<engine::DisplayObject> find(const std::string& id) const { return findById(rt->stage(), id); }

    // A touch that begins and ends on the object's centre.
    void tap(const std::string& id) {
        auto obj = find(id);
        ASSERT_TRUE(obj) << "no " << id << " on the stage";
        const auto at = obj->contentCentre();
        rt->injectTouch(engine::TouchPhase::Began, 1, at);
        rt->stepFrame();
        rt->injectTouch(engine::TouchPhase::Ended, 1, at);
    }

    std::vector<nlohmann::json> traced(const std::string& ev) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : rt->trace().events())
            if (e["ev"] == ev) found.push_back(e);
        return found;
    }

    size_t musicPlays() const {
        const auto sounds = traced("sound");
        return static_cast<size_t>(
            std::count_if(sounds.begin(), sounds.end(), [](const auto& e) { return e["channel"] == 1; }));
    }
};

// A tracing screen until the real ones come: it only has a name.
class StandInScene : public engine::Scene {};
