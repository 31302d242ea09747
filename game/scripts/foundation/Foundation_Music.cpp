// Music: one track at a time on the music emitter. Game code requests a
// track (audioSetMusic) or silence (audioStopMusic); the player, run once a
// step, fades the old track out by 0.01 of gain a step, waits the pause of
// the "musicfreq" setting, starts the new track, and replays a track that
// ended by itself after the same pause. The main and boss themes start as
// soon as the fade is over. Every change is logged with "[MUSIC]".
#include <cmath>

#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kNoTrack = -4;

} // namespace

QVX_SCRIPT(musicIsImportant)
{
    const int32_t track = ToInt(Trunc(ArgReal(0)));
    return track == ids::sound::mu_main || track == ids::sound::mu_boss ? 1 : 0;
}

QVX_SCRIPT(audioStopMusic)
{
    Global(G::nextmusic) = kNoTrack;
    Global(G::musicfade) = 1;
    Global(G::musicstopped) = 1;
    Global(G::musicfadeam) = 0;
    CallScript(qvx_Script_debug_log_add, {"[MUSIC] Forcing music stop."});
    return Value();
}

QVX_SCRIPT(audioFadeMusic)
{
    Global(G::musicfade) = 1;
    Global(G::musicfadeam) = 0;
    if (!Call(F::audio_is_playing, {Global(G::currentmusic)}).IsTrue()) Global(G::musicfadeam) = 1;
    CallScript(qvx_Script_debug_log_add, {"[MUSIC] Fading out music."});
    return Value();
}

// A track to play next; -4, an undefined value or music switched off mean
// silence.
QVX_SCRIPT(audioSetMusic)
{
    const Value track = Arg(0);
    if (Call(F::ds_map_find_value, {Global(G::optionmap), "enablemusic"}).IsTrue() && track != Value(kNoTrack) &&
        !track.IsUndefined()) {
        Global(G::musicstopped) = 0;
        Global(G::nextmusic) = track;
        CallScript(qvx_Script_debug_log_add, {"[MUSIC] Set a new music track."});
        if (Global(G::currentmusic).Get() != Global(G::nextmusic).Get()) CallScript(qvx_Script_audioFadeMusic);
    } else {
        CallScript(qvx_Script_audioStopMusic);
    }
    return Value();
}

QVX_SCRIPT(audioMusicPlay)
{
    const Value options = Global(G::optionmap);
    const Real volume = Call(F::ds_map_find_value, {options, "musicvolume"}).AsReal();
    if (volume == 0 || !Call(F::ds_map_find_value, {options, "enablemusic"}).IsTrue()) return Value();
    if (Global(G::musictimer).AsReal() > 0) Global(G::musictimer) -= Real(1);
    auto log = [&](const char* text) { CallScript(qvx_Script_debug_log_add, {text}); };
    auto start = [&](const Value& track) {
        Call(F::audio_play_sound_on, {Global(G::emittermusic), track, 0, 100});
    };
    auto fullGain = [&] { Call(F::audio_emitter_gain, {Global(G::emittermusic), volume}); };
    auto playing = [&] { return Call(F::audio_is_playing, {Global(G::currentmusic)}).IsTrue(); };
    const Value none(kNoTrack);

    if (Global(G::musicfade).Get().IsTrue()) {
        if (Global(G::musicfadeam).AsReal() < volume) {
            Global(G::musicfadeam) += Real(0.01);
            Call(F::audio_emitter_gain, {Global(G::emittermusic), volume - Global(G::musicfadeam).AsReal()});
            return Value();
        }
        log("[MUSIC] Music has faded. Stopping.");
        Global(G::musicfade) = 0;
        Global(G::musicfadeam) = 0;
        if (playing()) Call(F::audio_stop_sound, {Global(G::currentmusic)});
        if (Global(G::nextmusic).Get() != none && Global(G::musicstopped).AsReal() == 0) {
            fullGain();
            if (CallScript(qvx_Script_musicIsImportant, {Global(G::nextmusic)}).AsReal() == 1) {
                Global(G::musictimer) = -1;
                Global(G::currentmusic) = Global(G::nextmusic).Get();
                Global(G::nextmusic) = kNoTrack;
                log("[MUSIC] Important track, will start right away!");
                start(Global(G::currentmusic));
                fullGain();
            } else if (Global(G::musictimer).AsReal() > 0) {
                log("[MUSIC] Timer for next track resumed.");
            } else {
                Global(G::musictimer) = Call(F::ds_map_find_value, {Global(G::musicinterval), Global(G::musicfreq)});
                log("[MUSIC] Timer for next track started.");
            }
        }
        return Value();
    }

    if (!(Global(G::musictimer).AsReal() <= 0) || Global(G::musicstopped).AsReal() != 0 || playing()) return Value();
    const Value next = Global(G::nextmusic);
    const Value current = Global(G::currentmusic);
    if (next != none && next != current) {
        if (current == none) {
            log("[MUSIC] Timer ended. No music playing. Playing next track.");
            Global(G::musictimer) = -1;
            start(next);
            fullGain();
            Global(G::currentmusic) = next;
        } else {
            log("[MUSIC] Playing next track!");
            Global(G::musictimer) = -1;
            Global(G::currentmusic) = next;
            Global(G::nextmusic) = kNoTrack;
            start(next);
            fullGain();
        }
    } else if (current != none) {
        log("[MUSIC] Music has stopped by itself, setting timer.");
        Global(G::currentmusic) = kNoTrack;
        CallScript(qvx_Script_audioSetMusic, {current});
    }
    return Value();
}

// The track of an area; -4 for an area without one. Most act 1 areas draw
// one of their two tracks on every call.
QVX_SCRIPT(areaGetMusic)
{
    const double d = std::trunc(ArgReal(0).d);
    const int64_t area = d > -1e12 && d < 1e12 ? static_cast<int64_t>(d) : -1;
    namespace S = ids::sound;
    if (area > 996) {
        if (area >= 1000 && area <= 1004) return S::mu_boss;
        if (area == 997 || area == 1005) return S::mu_act5;
        return kNoTrack;
    }
    auto in = [&](int64_t lo, int64_t hi) { return area >= lo && area <= hi; };
    if (area == 0) return S::mu_town;
    if (area == 1) return S::mu_main;
    if (area == 2 || area == 101 || area == 105) return S::mu_act1b;
    if (area == 13 || area == 32 || in(37, 39)) return S::mu_cave;
    if (in(3, 12) || in(14, 19) || in(102, 104)) return Call(F::choose, {S::mu_act1b, S::mu_act1});
    if (area == 28 || area == 34 || area == 36) return S::mu_act2b;
    if (in(20, 35)) return S::mu_act2;
    if (in(40, 43) || area == 48 || area == 107) return S::mu_act3b;
    if (in(44, 59) || area == 106 || in(108, 110)) return S::mu_act3;
    if (in(60, 84)) return S::mu_act4;
    if (in(130, 142)) return S::mu_act5;
    return kNoTrack;
}
