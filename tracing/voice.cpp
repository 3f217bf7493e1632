/*
 * Picks a voice by its button id and plays its first sound at once, leaving a second one to a
 * runtime timer.
 */
#include "tracing/voice.h"

#include "engine/runtime/runtime.h"

namespace pebbleward {

namespace {

constexpr double kSecondSoundDelayMs = 1000;

void play(engine::Runtime& rt, const std::string& file) {
    rt.audio().play(rt.audio().loadSound(file));
}

}  // namespace

const Voice& Voices::of(const std::string& id) const {
    if (id == "eng") return eng;
    if (id == "chn") return chn;
    return hk;
}

Voices numberVoices(int number) {
    // For 7 the English file is "soundmp3/e/7.mp3". `later` stays empty in all three voices, so
    // say() starts no timer for them.
    const std::string file = std::to_string(number) + ".mp3";
    return {.eng = {"soundmp3/e/" + file}, .chn = {"soundmp3/m/" + file}, .hk = {"soundmp3/c/" + file}};
}

void say(engine::Runtime& rt, const Voice& voice) {
    play(rt, voice.now);
    if (voice.later.empty()) return;
    // The runtime outlives every timer it runs, so the reference stays good.
    rt.after(kSecondSoundDelayMs, [&rt, later = voice.later](int) { play(rt, later); });
}

}  // namespace pebbleward
