/*
 * Turns clock time into particles. Each step counts how many particles every stream owes since the
 * cycle began, spawns the shortfall with the birth times the schedule gives them, then moves all
 * particles and drops those that are finished. The cycle start and each stream's due count belong
 * together: both are set anew when the emitter starts and when a loop wraps.
 */
#include "engine/effects/emitter.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/common/clock.h"
#include "engine/platform/content_area.h"

namespace engine {

namespace {

// The ring a visible emitter shows: big enough to find, small enough not to hide its particles.
constexpr float kMarkerRadius = 6, kMarkerWidth = 2;
constexpr int kMarkerPoints = 16;

std::vector<Point> circle(const Affine& m, float radius) {
    std::vector<Point> points;
    points.reserve(kMarkerPoints);
    for (int i = 0; i < kMarkerPoints; ++i) {
        const float angle = 2 * static_cast<float>(M_PI) * static_cast<float>(i) / kMarkerPoints;
        points.push_back(m.apply({radius * std::cos(angle), radius * std::sin(angle)}));
    }
    return points;
}

}  // namespace

Emitter::Emitter(std::string name, const EmitterSettings& settings, const ParticleWorld& world)
    : direction(settings.direction),
      markerVisible(settings.visible),
      looping(settings.looping),
      name_(std::move(name)),
      world_(world) {
    setPosition(settings.x, settings.y);
}

void Emitter::describe(nlohmann::json& out) const {
    out["name"] = name_;
    out["running"] = running_;
    out["live"] = particles_.size();
}

bool Emitter::attach(std::shared_ptr<const ParticleType> type, Stream stream) {
    if (!type) return false;
    // Types are compared by address, not by name.
    const auto same = [&](const Attached& a) { return a.type == type; };
    if (std::any_of(streams_.begin(), streams_.end(), same)) return false;
    streams_.push_back({std::move(type), stream});
    if (running_) {
        // Whatever this stream would have emitted before now is not made up for at once.
        Attached& added = streams_.back();
        // At 10 per second without delay, attaching 250 ms into the cycle sets due to 3, so the
        // next birth is particle 3 at 300 ms.
        added.due = dueBy(added, world_.clock.nowMs());
    }
    return true;
}

void Emitter::start() {
    if (running_) return;
    running_ = true;
    cycleStartMs_ = world_.clock.nowMs();
    // due counts within the current cycle; a count left from an earlier run would hold back births
    // until the new cycle passed it.
    for (auto& a : streams_) a.due = 0;
}

void Emitter::stop() {
    running_ = false;
}

double Emitter::cycleMs() const {
    double longest = 0;
    // Streams of 500 ms and of 200 ms delay plus 600 ms give a cycle of 800 ms; the shorter one
    // waits for the longer before a loop.
    for (const auto& a : streams_) longest = std::max(longest, a.stream.delayMs + a.stream.durationMs);
    return longest;
}

uint64_t Emitter::dueBy(const Attached& a, double nowMs) const {
    const Stream& s = a.stream;
    // Such a stream owes nothing, so the loop in emitDue does not run for it.
    if (s.perSecond <= 0 || s.durationMs <= 0) return 0;
    const double sinceFirst = nowMs - (cycleStartMs_ + s.delayMs);
    if (sinceFirst < 0) return 0;
    // Particle k is due at k intervals after the first, while that is within the duration.
    const double interval = 1000.0 / s.perSecond;
    // Rounded up because particle 0 is born at once: 250 ms at 100 ms intervals holds births at 0,
    // 100 and 200. With 200 ms it holds two, as a birth right at the end is left out.
    const auto inDuration = static_cast<uint64_t>(std::ceil(s.durationMs / interval));
    return std::min(inDuration, static_cast<uint64_t>(sinceFirst / interval) + 1);
}

void Emitter::emitDue(Attached& a, double nowMs) {
    const uint64_t due = dueBy(a, nowMs);
    const double first = cycleStartMs_ + a.stream.delayMs, interval = 1000.0 / a.stream.perSecond;
    for (uint64_t k = a.due; k < due; ++k) {
        // The scheduled time, not now, so particles made in one late frame are spread along their
        // paths instead of lying on top of each other.
        const double bornMs = first + static_cast<double>(k) * interval;
        // After a long frame, a particle whose life would already be over is not made at all.
        if (nowMs - bornMs >= a.type->settings.lifeMs) continue;
        particles_.push_back(spawnParticle(*a.type, {x, y}, direction, bornMs, world_.random));
    }
    a.due = due;
}

void Emitter::emit(double nowMs) {
    const double cycle = cycleMs();
    // With no stream to emit, the cycle's end would never get past now and the loop below would
    // not finish.
    if (cycle <= 0) {
        running_ = looping;
        return;
    }
    for (;;) {
        // Emitted before the wrap, so births at the tail of the closing cycle are not lost.
        for (auto& a : streams_) emitDue(a, nowMs);
        const double end = cycleStartMs_ + cycle;
        if (nowMs < end) return;
        if (!looping) {
            running_ = false;
            return;
        }
        // The next cycle starts at the end of the last, not now: with an 800 ms cycle and a frame
        // at 1000, it starts at 800 and the next pass emits its first 200 ms.
        cycleStartMs_ = end;
        for (auto& a : streams_) a.due = 0;
    }
}

bool Emitter::offScreen(const Particle& p) const {
    const Viewport& v = world_.viewport;
    const Point topLeft = v.toContent({0, 0});
    const Point bottomRight =
        v.toContent({static_cast<float>(v.screen().width), static_cast<float>(v.screen().height)});
    // However it is turned, nothing of the particle lies farther from its centre than this.
    const float reach = std::hypot(p.type->width, p.type->height) / 2 * p.scale;
    return p.position.x + reach < topLeft.x || p.position.x - reach > bottomRight.x ||
           p.position.y + reach < topLeft.y || p.position.y - reach > bottomRight.y;
}

void Emitter::step() {
    const double nowMs = world_.clock.nowMs();
    if (running_) emit(nowMs);
    // Runs after emitting, so new particles are moved to their place for their age before they are
    // drawn. The screen test comes second because it reads the position and scale just updated.
    std::erase_if(particles_, [&](Particle& p) {
        return !updateParticle(p, nowMs) || (p.type->settings.diesOffScreen && offScreen(p));
    });
}

void Emitter::drawSelf(Canvas& canvas, const Affine& transform, float alpha) const {
    Affine toEmitter;
    if (!localTransform().invert(toEmitter)) return;
    // transform includes the emitter's own placement; undoing that leaves the layer's frame, in
    // which particle positions are kept.
    const Affine layer = transform * toEmitter;
    for (const Particle& p : particles_) {
        const ParticleType& type = *p.type;
        if (!type.texture) continue;
        // Alpha above 1 is cut only here: starting at 1.5 and fading by 1 per second from birth, a
        // particle stays opaque for half a second.
        canvas.drawSprite(*type.texture, layer * Affine::of(p.position.x, p.position.y, p.rotation, p.scale, p.scale),
                          {.width = type.width,
                           .height = type.height,
                           .alpha = alpha * std::min(p.alpha, 1.0f),
                           .blend = type.settings.blend});
    }
    if (markerVisible)
        canvas.fillRing(circle(transform, kMarkerRadius), circle(transform, kMarkerRadius - kMarkerWidth),
                        Color{1, 1, 1, 0.8f * alpha});
}

}  // namespace engine
