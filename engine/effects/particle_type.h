#pragma once
// What a kind of particle looks like and how it moves, from birth to the end
// of its life. Speeds are per second, times in ms, distances in content
// units, angles in degrees clockwise with 0 straight up. A type is made once
// and shared, read-only, by every emitter it is attached to.

#include <memory>
#include <string>

#include "engine/render/canvas.h"

namespace engine {

class Texture;

// One gravity in content units per second squared: a dropped particle falls
// the height of a phone's content area (480 units) in about a second.
constexpr float kGravity = 980;

struct ParticleSettings {
    std::string image;  // a file of the resource folder
    // The size at scale 1; 0 takes the image's own size.
    float width = 0, height = 0;
    // Along the emitter's direction at birth.
    float speed = 0;
    // Start values are the value plus up to the variation at random.
    float alpha = 1, alphaVariation = 0;
    // Alpha per second while fading in: it rises to 1 at most (a start above
    // 1 stays, so a particle can stay opaque for a while as it fades out),
    // until the fade-out starts.
    float fadeInSpeed = 0;
    // Alpha per second (negative fades) from fadeOutDelayMs of age on; 0 for no fade-out.
    float fadeOutSpeed = 0;
    double fadeOutDelayMs = 0;
    float scale = 1, scaleVariation = 0;
    // Scale per second until the scale-out starts; then scaleOutSpeed from
    // scaleOutDelayMs on (0 for none). A scale never goes below 0.
    float scaleInSpeed = 0;
    float scaleOutSpeed = 0;
    double scaleOutDelayMs = 0;
    float rotation = 0, rotationVariation = 0;
    float rotationSpeed = 0;  // degrees per second
    // A factor of kGravity; negative makes the particle rise.
    float weight = 0;
    double lifeMs = 1000;
    // Whether the image turns by the emitter's direction at birth (0: upright).
    bool turnsWithEmitter = false;
    // Whether it ends as soon as none of it can show on the screen.
    bool diesOffScreen = false;
    Blend blend = Blend::Normal;
};

struct ParticleType {
    std::string name;
    ParticleSettings settings;
    // Null when the image can't be loaded: its particles live but show nothing.
    std::shared_ptr<Texture> texture;
    // The size at scale 1: the settings', or the image's own.
    float width = 0, height = 0;
};

}  // namespace engine
