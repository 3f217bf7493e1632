#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/common/clock.h"
#include "engine/common/trace.h"
#include "engine/display/group.h"
#include "engine/effects/particle_system.h"
#include "engine/platform/content_area.h"
#include "fake_graphics.h"
#include "recording_canvas.h"

using namespace engine;

namespace {

// Lives for as long as any test runs, so counting it counts births.
constexpr double kLongLife = 1e6;

ParticleType typeWith(ParticleSettings settings) {
    return ParticleType{"t", std::move(settings), nullptr, 10, 10};
}

// A particle born at 0 from (100, 100), updated to `ageMs`.
Particle agedParticle(const ParticleType& type, double ageMs, float direction = 0, float random = 0) {
    Random fixed = [random] { return random; };
    Particle p = spawnParticle(type, {100, 100}, direction, 0, fixed);
    EXPECT_TRUE(updateParticle(p, ageMs));
    return p;
}

class ParticlesTest : public ::testing::Test {
protected:
    ParticlesTest() {
        trace.keepEvents(true);
        system.setRandom([] { return 0.0f; });
    }

    // Frames of a 30th of a second up to `ms` (the last one shorter), each stepping the system.
    void runTo(double ms) { runTo(system, ms); }
    void runTo(ParticleSystem& s, double ms) {
        while (clock.nowMs() < ms) {
            clock.advance(std::min(1000.0 / 30, ms - clock.nowMs()));
            s.step();
        }
    }

    // A started emitter "e" with one stream of a type "t".
    std::shared_ptr<Emitter> startedEmitter(ParticleSettings type, Stream stream, EmitterSettings settings = {}) {
        EXPECT_TRUE(system.createType("t", std::move(type)));
        auto e = system.createEmitter("e", settings);
        EXPECT_TRUE(system.attach("e", "t", stream));
        e->start();
        system.step();
        return e;
    }

    int logLines() const {
        return static_cast<int>(std::count_if(trace.events().begin(), trace.events().end(),
                                              [](const auto& e) { return e["ev"] == "log"; }));
    }

    ManualClock clock;
    Trace trace{clock};
    FakeGraphics graphics;
    std::shared_ptr<Group> layer = make<Group>(nullptr);
    Viewport viewport{{320, 480}, {320, 480}};
    ParticleSystem system{*layer, graphics, clock, viewport, trace};
};

}  // namespace

// Fades and scales run at their in-speeds until their delays, then at their
// out-speeds; alpha fades in to 1 at most but may start above it; neither
// goes below 0.
TEST(Particle, FadesAndScalesChangeSpeedAfterTheirDelays) {
    const ParticleType flame = typeWith({.alpha = 2,
                                         .fadeOutSpeed = -3,
                                         .fadeOutDelayMs = 1,
                                         .scaleOutSpeed = -3,
                                         .scaleOutDelayMs = 1,
                                         .lifeMs = kLongLife});
    const ParticleType smoke = typeWith({.alpha = 0.25f,
                                         .fadeInSpeed = 0.6f,
                                         .fadeOutSpeed = -0.4f,
                                         .fadeOutDelayMs = 150,
                                         .scale = 0.2f,
                                         .scaleInSpeed = 5,
                                         .scaleOutSpeed = -0.2f,
                                         .scaleOutDelayMs = 200,
                                         .lifeMs = kLongLife});
    const ParticleType rising = typeWith({.alpha = 0.8f, .fadeInSpeed = 1, .scaleInSpeed = 1, .lifeMs = kLongLife});
    const struct {
        const char* what;
        const ParticleType& type;
        double ageMs;
        float alpha, scale;
    } cases[] = {
        {"flame at birth", flame, 0, 2, 1},
        {"flame fading", flame, 101, 1.7f, 0.7f},
        {"flame shrunk to nothing", flame, 401, 0.8f, 0},
        {"smoke fading and growing in", smoke, 100, 0.31f, 0.7f},
        {"smoke at its fade-out delay", smoke, 150, 0.34f, 0.95f},
        {"smoke fading out, grown", smoke, 650, 0.14f, 1.11f},
        {"smoke faded to nothing", smoke, 2000, 0, 0.84f},
        {"fade-in stops at 1, scale-in does not", rising, 500, 1, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Particle p = agedParticle(c.type, c.ageMs);
        EXPECT_NEAR(p.alpha, c.alpha, 1e-4);
        EXPECT_NEAR(p.scale, c.scale, 1e-4);
    }
}

TEST(Particle, StartValuesTakeTheirRandomPartsAndTheEmittersTurn) {
    const ParticleType type = typeWith({.alpha = 0.25f,
                                        .alphaVariation = 0.2f,
                                        .scale = 0.2f,
                                        .scaleVariation = 0.5f,
                                        .rotation = 10,
                                        .rotationVariation = 360,
                                        .rotationSpeed = 30,
                                        .lifeMs = kLongLife,
                                        .turnsWithEmitter = true});
    const Particle low = agedParticle(type, 0, 90, 0);
    EXPECT_FLOAT_EQ(low.alpha, 0.25f);
    EXPECT_FLOAT_EQ(low.scale, 0.2f);
    EXPECT_FLOAT_EQ(low.rotation, 100);
    const Particle high = agedParticle(type, 2000, 90, 1);
    EXPECT_FLOAT_EQ(high.alpha, 0.45f);
    EXPECT_FLOAT_EQ(high.scale, 0.7f);
    EXPECT_FLOAT_EQ(high.rotation, 10 + 360 + 90 + 60);  // 30 degrees a second for 2 s
}

TEST(Particle, FliesAlongTheDirectionAndFallsByItsWeight) {
    const struct {
        float direction, weight;
        double ageMs;
        Point at;
    } cases[] = {
        {0, 0, 500, {100, 0}},     // straight up
        {90, 0, 500, {200, 100}},  // clockwise: right
        {180, 0, 500, {100, 200}},
        {270, 0, 500, {0, 100}},
        {45, 0, 1000, {100 + 200 / std::sqrt(2.0f), 100 - 200 / std::sqrt(2.0f)}},
        {90, 1, 1000, {300, 100 + kGravity / 2}},
        {270, -0.05f, 2000, {-300, 100 - 0.05f * kGravity / 2 * 4}},  // a negative weight rises
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.direction << ", weight " << c.weight);
        const Particle p =
            agedParticle(typeWith({.speed = 200, .weight = c.weight, .lifeMs = kLongLife}), c.ageMs, c.direction);
        EXPECT_NEAR(p.position.x, c.at.x, 1e-3);
        EXPECT_NEAR(p.position.y, c.at.y, 1e-3);
    }
}

TEST(Particle, EndsWithItsLifeTime) {
    const ParticleType type = typeWith({.lifeMs = 250});
    Random none = [] { return 0.0f; };
    Particle p = spawnParticle(type, {}, 0, 1000, none);
    EXPECT_TRUE(updateParticle(p, 1249));
    EXPECT_FALSE(updateParticle(p, 1250));
}

// Particle k of a stream is born k intervals after the start plus the
// delay, whatever the frames, while that is within the duration.
TEST_F(ParticlesTest, StreamEmitsAtItsRateForItsDurationAfterItsDelay) {
    auto e = startedEmitter({.lifeMs = kLongLife}, {.perSecond = 20, .durationMs = 1000, .delayMs = 500});
    const struct {
        double ms;
        size_t live;
        bool running;
    } samples[] = {{499, 0, true}, {500, 1, true}, {549, 1, true}, {550, 2, true}, {1450, 20, true}, {3000, 20, false}};
    for (const auto& s : samples) {
        SCOPED_TRACE(::testing::Message() << "at " << s.ms << " ms");
        runTo(s.ms);
        EXPECT_EQ(e->live(), s.live);
        EXPECT_EQ(e->running(), s.running);  // it stops by itself once its streams have ended
    }
    for (size_t k = 0; k < e->live(); ++k) EXPECT_DOUBLE_EQ(e->particles()[k].bornMs, 500 + 50.0 * k);
}

TEST_F(ParticlesTest, LoopingEmitterStartsItsStreamsOverAtTheEndOfTheLongest) {
    for (bool looping : {true, false}) {
        SCOPED_TRACE(looping ? "looping" : "once");
        ParticleSystem fresh{*layer, graphics, clock, viewport, trace};
        fresh.createType("t", {.lifeMs = kLongLife});
        fresh.createType("late", {.lifeMs = kLongLife});
        auto e = fresh.createEmitter("e", {.looping = looping});
        fresh.attach("e", "t", {.perSecond = 10, .durationMs = 300});
        fresh.attach("e", "late", {.perSecond = 10, .durationMs = 100, .delayMs = 300});  // the cycle is 400 ms
        const double start = clock.nowMs();
        e->start();
        fresh.step();
        runTo(fresh, start + 1000);
        // Cycles at 0, 400, 800: three of "t" and one of "late" each, but the last is cut at 1000 ms.
        EXPECT_EQ(e->live(), looping ? 4u + 4u + 3u : 4u);
        EXPECT_EQ(e->running(), looping);
    }
}

TEST_F(ParticlesTest, StoppedEmitterBearsNoMoreAndItsParticlesLiveOutTheirLives) {
    auto e = startedEmitter({.lifeMs = 1000}, {.perSecond = 20, .durationMs = 10000});
    runTo(2000);
    EXPECT_EQ(e->live(), 20u);  // born from 1050 to 2000
    e->stop();
    runTo(2500);
    EXPECT_EQ(e->live(), 10u);
    EXPECT_FALSE(e->running());
    runTo(3000);
    EXPECT_EQ(e->live(), 0u);
    // Started again, it begins its streams afresh.
    e->start();
    system.step();
    EXPECT_EQ(e->live(), 1u);
}

TEST_F(ParticlesTest, ALongFrameMakesOnlyTheParticlesStillAlive) {
    auto e = startedEmitter({.lifeMs = 100}, {.perSecond = 100, .durationMs = 10000});
    clock.advance(1000);
    system.step();
    EXPECT_EQ(e->live(), 10u);  // born from 910 to 1000 ms
}

TEST_F(ParticlesTest, AStreamAttachedWhileRunningBeginsNow) {
    auto e = startedEmitter({.lifeMs = kLongLife}, {.perSecond = 1, .durationMs = 10000});
    runTo(1000);
    system.createType("more", {.lifeMs = kLongLife});
    EXPECT_TRUE(system.attach("e", "more", {.perSecond = 10, .durationMs = 10000}));
    runTo(1100);
    EXPECT_EQ(e->live(), 2u + 1u);  // not the eleven "more" would have made since the start
}

TEST_F(ParticlesTest, ASecondCreationUnderATakenNameIsRefusedAndTheFirstStays) {
    EXPECT_TRUE(system.createType("spark", {.speed = 10, .lifeMs = kLongLife}));
    EXPECT_FALSE(system.createType("spark", {.speed = 99}));
    EXPECT_EQ(system.type("spark")->settings.speed, 10);

    auto first = system.createEmitter("e", {.x = 5});
    EXPECT_EQ(system.createEmitter("e", {.x = 50}), nullptr);
    EXPECT_EQ(system.emitter("e"), first);
    EXPECT_EQ(first->x, 5);
    EXPECT_EQ(layer->numChildren(), 1u);
    EXPECT_EQ(logLines(), 2);

    // Attaching a type twice is how a caller makes sure it is there: refused quietly.
    EXPECT_TRUE(system.attach("e", "spark", {.perSecond = 10, .durationMs = 1000}));
    EXPECT_FALSE(system.attach("e", "spark", {.perSecond = 50, .durationMs = 1000}));
    EXPECT_EQ(logLines(), 2);
    first->start();
    runTo(clock.nowMs() + 1000);
    EXPECT_EQ(first->live(), 10u);

    EXPECT_FALSE(system.attach("e", "nothing", {}));
    EXPECT_FALSE(system.attach("nobody", "spark", {}));
    EXPECT_EQ(logLines(), 4);
}

// Dying off-screen means once none of the particle can show, in the
// letterbox strips too.
TEST_F(ParticlesTest, ParticleDiesOnceNothingOfItIsOnTheScreen) {
    const struct {
        const char* what;
        Size screen;
        float direction;
        double ms;
        bool dies, alive;
    } cases[] = {
        {"half over the edge", {320, 480}, 90, 165, true, true},
        {"past the edge", {320, 480}, 90, 200, true, false},
        {"past the edge, staying alive", {320, 480}, 90, 200, false, true},
        {"in the strip above the content", {640, 1136}, 0, 265, true, true},
        {"above the strip", {640, 1136}, 0, 300, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        viewport = Viewport({320, 480}, c.screen);
        ParticleSystem fresh{*layer, graphics, clock, viewport, trace};
        // 10 x 10 units at 1000 units a second from the middle.
        fresh.createType("t", {.speed = 1000, .lifeMs = kLongLife, .diesOffScreen = c.dies});
        auto e = fresh.createEmitter("e", {.x = 160, .y = 240, .direction = c.direction});
        fresh.attach("e", "t", {.perSecond = 1, .durationMs = 1});
        e->start();
        fresh.step();
        clock.advance(c.ms);
        fresh.step();
        EXPECT_EQ(e->live(), c.alive ? 1u : 0u);
    }
}

// Particles fly in the layer's frame: moving the emitter moves only where
// the next ones are born. A hidden emitter shows its particles, not itself.
TEST_F(ParticlesTest, ParticlesDrawWhereTheyFlyWithTheirTypesBlending) {
    graphics.sizes["glow.png"] = {32, 8};
    auto e = startedEmitter({.image = "glow.png", .speed = 50, .alpha = 2, .lifeMs = kLongLife, .blend = Blend::Add},
                            {.perSecond = 1, .durationMs = 10000}, {.x = 100, .y = 100, .direction = 90});
    runTo(999);
    e->setPosition(200, 200);
    runTo(1000);
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "visible" : "hidden");
        e->markerVisible = shown;
        RecordingCanvas canvas;
        layer->draw(canvas, Affine{}, 1);
        ASSERT_EQ(canvas.sprites.size(), 2u);
        EXPECT_NEAR(canvas.sprites[0].centre.x, 150, 1e-3);
        EXPECT_NEAR(canvas.sprites[0].centre.y, 100, 1e-3);
        EXPECT_NEAR(canvas.sprites[1].centre.x, 200, 1e-3);
        EXPECT_NEAR(canvas.sprites[1].centre.y, 200, 1e-3);
        EXPECT_FLOAT_EQ(canvas.sprites[0].width, 32);  // the image's own size
        EXPECT_FLOAT_EQ(canvas.sprites[0].alpha, 1);   // an alpha above 1 draws opaque
        EXPECT_EQ(canvas.sprites[0].blend, Blend::Add);
        EXPECT_EQ(canvas.rings, shown ? 1 : 0);
    }
}
