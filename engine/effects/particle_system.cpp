/*
 * Keeps the registry of particle types and emitters and passes each step on to the emitters. A
 * type is built once, with its image and size settled, and then shared by pointer; attaching looks
 * up both names and leaves the rest to the emitter.
 */
#include "engine/effects/particle_system.h"

#include "engine/common/trace.h"
#include "engine/display/group.h"
#include "engine/render/graphics.h"

namespace engine {

// world_ refers to random_ rather than copying it, so a generator set later also serves emitters
// that exist already.
ParticleSystem::ParticleSystem(Group& layer, Graphics& graphics, const Clock& clock, const Viewport& viewport,
                               Trace& trace)
    : layer_(layer), graphics_(graphics), trace_(trace), world_{clock, random_, viewport} {}

bool ParticleSystem::createType(const std::string& name, ParticleSettings settings) {
    if (types_.count(name)) {
        trace_.log("particle type \"" + name + "\" exists already: the new one is refused");
        return false;
    }
    auto type = std::make_shared<ParticleType>();
    type->name = name;
    type->texture = graphics_.image(settings.image);
    // One missing dimension is enough to take both from the image: 40 by 0 does not keep the 40.
    // Without a texture the settings' numbers stand.
    const bool ownSize = settings.width <= 0 || settings.height <= 0;
    type->width = ownSize && type->texture ? type->texture->width() : settings.width;
    type->height = ownSize && type->texture ? type->texture->height() : settings.height;
    // Moved last, since the lines above still read the settings.
    type->settings = std::move(settings);
    types_.emplace(name, std::move(type));
    return true;
}

std::shared_ptr<const ParticleType> ParticleSystem::type(const std::string& name) const {
    const auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::shared_ptr<Emitter> ParticleSystem::createEmitter(const std::string& name, const EmitterSettings& settings) {
    if (emitters_.count(name)) {
        trace_.log("emitter \"" + name + "\" exists already: the new one is refused");
        return nullptr;
    }
    auto made = make<Emitter>(&layer_, name, settings, world_);
    emitters_.emplace(name, made);
    return made;
}

std::shared_ptr<Emitter> ParticleSystem::emitter(const std::string& name) const {
    const auto it = emitters_.find(name);
    return it == emitters_.end() ? nullptr : it->second;
}

bool ParticleSystem::attach(const std::string& emitterName, const std::string& typeName, Stream stream) {
    const auto target = emitter(emitterName);
    const auto attached = type(typeName);
    if (!target || !attached) {
        // When both names are unknown, the log names the emitter.
        trace_.log("cannot attach particle type \"" + typeName + "\" to emitter \"" + emitterName +
                   "\": " + (target ? "no such type" : "no such emitter"));
        return false;
    }
    return target->attach(attached, stream);
}

void ParticleSystem::step() {
    // The map goes in name order, so emitters draw from the shared generator in the same order on
    // every run.
    for (const auto& [name, e] : emitters_) e->step();
}

}  // namespace engine
