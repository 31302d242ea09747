// The game's sound: its start-up state (music state, pauses between tracks,
// the sound queue and the five emitters that group sounds by volume
// setting), the sound queue that plays each one-shot sound at most once per
// step, the routing of a sound to its emitter, the pitch variation, and the
// few looping sounds.
#include <cmath>

#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr int kQueueLists = 3;
constexpr double kQueueCapacity = 50;   // values: 25 entries of sound and priority
constexpr double kCursorStep = 0.2;

// The voice lines, which follow the speech volume.
const int32_t kSpeechSounds[] = {
    qvx::ids::sound::snd_high_priest_intro, qvx::ids::sound::snd_high_priest_rise, qvx::ids::sound::snd_radoz_death,
    qvx::ids::sound::snd_radoz_intro,       qvx::ids::sound::snd_radoz_special,    qvx::ids::sound::snd_ferenel_death,
    qvx::ids::sound::snd_ferenel_spot,      qvx::ids::sound::snd_ferenel_spot2,    qvx::ids::sound::snd_caelis_death,
    qvx::ids::sound::snd_caelis_spot,       qvx::ids::sound::snd_dadazu_intro,     qvx::ids::sound::snd_dadazu_death,
    qvx::ids::sound::snd_dadazu_cast1,      qvx::ids::sound::snd_king_death,       qvx::ids::sound::snd_king_intro,
    qvx::ids::sound::snd_king_summon,       qvx::ids::sound::snd_stamm_death,      qvx::ids::sound::snd_stamm_special,
    qvx::ids::sound::snd_stamm_spot,        qvx::ids::sound::snd_app_intro,        qvx::ids::sound::snd_app_death,
    qvx::ids::sound::snd_app_elixir,        qvx::ids::sound::snd_app_hot,          qvx::ids::sound::snd_app_juice,
    qvx::ids::sound::snd_app_poison,        qvx::ids::sound::snd_maddoc_amuse,     qvx::ids::sound::snd_maddoc_death,
    qvx::ids::sound::snd_maddoc_intro1a,    qvx::ids::sound::snd_maddoc_intro1b,   qvx::ids::sound::snd_maddoc_start_fight,
    qvx::ids::sound::snd_maddoc_intro1c,    qvx::ids::sound::snd_maddoc_intro_revised,
};

// Sounds that keep their pitch, as ranges of sound indexes: the shouts,
// quest cues, voice lines and most boss sounds, item handling sounds and
// interface cues.
struct SSoundRange {
    int32_t first, last;
};
const SSoundRange kSteadyPitch[] = {
    {134, 138}, {168, 170}, {187, 188}, {191, 191}, {194, 194}, {197, 197}, {199, 200}, {204, 207},
    {210, 210}, {214, 216}, {219, 221}, {224, 224}, {228, 231}, {234, 234}, {238, 274}, {315, 318},
    {343, 350}, {352, 365}, {369, 371}, {374, 380},
};

// A sound argument as its whole number (toward zero); values beyond the
// index range are no sound.
int64_t Audio_SoundIndex(qvx::Real sound)
{
    const double d = std::trunc(sound.d);
    return d > -1e9 && d < 1e9 ? static_cast<int64_t>(d) : -1;
}

} // namespace

QVX_SCRIPT(audioIni)
{
    Global(G::currentmusic) = -4;
    Global(G::nextmusic) = -4;
    Global(G::musicstopped) = 0;
    Global(G::musicinterval) = Call(F::ds_map_create);
    Call(F::ds_map_set, {Global(G::musicinterval), "Seldom", 5400});
    Call(F::ds_map_set, {Global(G::musicinterval), "Often", 1800});
    Call(F::ds_map_set, {Global(G::musicinterval), "Loop", 1});
    Global(G::musicfade) = 0;
    Global(G::musicfadeam) = 0;
    Global(G::sndQlen) = kQueueLists;
    Global(G::sndCq) = 0;
    for (int i = 0; i < kQueueLists; ++i) Global(G::soundqueue).SetAt(i, Call(F::ds_list_create));

    const G::GlobalSlot emitters[] = {G::emittermusic, G::emittersound, G::emitterloot, G::emitterambience,
                                      G::emitterspeech};
    const char* const volumes[] = {"musicvolume", "soundvolume", "lootvolume", "ambiencevolume", "speechvolume"};
    for (G::GlobalSlot e : emitters) Global(e) = Call(F::audio_emitter_create);
    Call(F::audio_master_gain, {0.8});
    for (int i = 0; i < 5; ++i)
        Call(F::audio_emitter_gain, {Global(emitters[i]), Call(F::ds_map_find_value, {Global(G::optionmap), volumes[i]})});
    Call(F::audio_channel_num, {64});

    // A frequency that is none of the three names plays as "Loop", so the
    // music never waits on an undefined timer.
    Global(G::musicfreq) = Call(F::ds_map_find_value, {Global(G::optionmap), "musicfreq"});
    Value timer = Call(F::ds_map_find_value, {Global(G::musicinterval), Global(G::musicfreq)});
    if (!timer.IsReal()) timer = Call(F::ds_map_find_value, {Global(G::musicinterval), "Loop"});
    Global(G::musictimer) = timer;
    return 0;
}

// Queues a one-shot sound for the end of this step: into the current list,
// or the next one that does not hold it yet and has room. 1 when queued.
// Only the sounds of a list's entries count as held, never their priorities.
QVX_SCRIPT(audioQueueSound)
{
    const Value sound = Arg(0);
    auto holds = [&](const Value& list) {
        const Real size = Call(F::ds_list_size, {list}).AsReal();
        for (Real k = 0; k < size; k += 2)
            if (Call(F::ds_list_find_value, {list, k}) == sound) return true;
        return false;
    };
    const Real lists = Global(G::sndQlen).AsReal();
    Real i = Call(F::floor, {Global(G::sndCq)}).AsReal();
    for (Real tries = 0; tries < lists; tries += 1) {
        const Value list = Global(G::soundqueue).At(ToInt(i));
        if (Call(F::ds_list_size, {list}).AsReal() < kQueueCapacity && sound.AsReal() > 0 &&
            !holds(list)) {
            Call(F::ds_list_add, {list, sound, Arg(1)});
            return 1;
        }
        i = CallScript(qvx_Script_loop_val, {i + 1, 0, lists - 1}).AsReal();
    }
    return 0;
}

// Plays and empties the current list (each entry on its sound's emitter,
// unless sound is off or that emitter is silent), then moves the cursor on
// by 0.2: each list stays current for five steps.
QVX_SCRIPT(audioSoundPlay)
{
    const Value list = Global(G::soundqueue).At(ToInt(Call(F::floor, {Global(G::sndCq)}).AsReal()));
    while (Call(F::ds_list_size, {list}).AsReal() > 0) {
        const Value sound = Call(F::ds_list_find_value, {list, 0});
        const Value emitter = CallScript(qvx_Script_audioGetEmitter, {sound});
        const Real gain = CallScript(qvx_Script_audioGetEmitterVolume, {emitter}).AsReal();
        if (gain > 0 && Call(F::ds_map_find_value, {Global(G::optionmap), "enablesound"}).IsTrue()) {
            const Value instance =
                Call(F::audio_play_sound_on, {emitter, sound, 0, Call(F::ds_list_find_value, {list, 1})});
            if (CallScript(qvx_Script_soundShiftPitch, {sound}).IsTrue())
                Call(F::audio_sound_pitch, {instance, Call(F::random_range, {0.9, 1.1})});
        }
        Call(F::ds_list_delete, {list, 0});
        Call(F::ds_list_delete, {list, 0});
    }
    const Real lists = Global(G::sndQlen).AsReal();
    Global(G::sndCq) = CallScript(qvx_Script_loop_val_frac,
                                  {Global(G::sndCq).AsReal() + kCursorStep, 0, lists - kCursorStep, kCursorStep});
    return 0;
}

// The emitter of a sound: voice lines on the speech emitter, the rare-drop
// sound on the loot emitter, everything else on the sound emitter.
QVX_SCRIPT(audioGetEmitter)
{
    const int64_t sound = Audio_SoundIndex(ArgReal(0));
    if (sound == qvx::ids::sound::snd_raredrop) return Global(G::emitterloot).Get();
    for (int32_t speech : kSpeechSounds)
        if (sound == speech) return Global(G::emitterspeech).Get();
    return Global(G::emittersound).Get();
}

QVX_SCRIPT(audioGetEmitterVolume)
{
    return Call(F::audio_emitter_get_gain, {Arg(0)});
}

// 1 when the sound starts at a random pitch of 0.9 to 1.1.
QVX_SCRIPT(soundShiftPitch)
{
    const int64_t sound = Audio_SoundIndex(ArgReal(0));
    for (const SSoundRange& r : kSteadyPitch)
        if (sound >= r.first && sound <= r.last) return 0;
    return 1;
}

// Starts a looping sound on the sound emitter at once and returns its
// handle; no value while sound is off or its volume is 0.
QVX_SCRIPT(audioSoundLoop)
{
    if (!(Call(F::ds_map_find_value, {Global(G::optionmap), "soundvolume"}).AsReal() > 0)) return Value();
    if (!Call(F::ds_map_find_value, {Global(G::optionmap), "enablesound"}).IsTrue()) return Value();
    const Value handle = Call(F::audio_play_sound_on, {Global(G::emittersound), Arg(0), 1, Arg(1)});
    if (CallScript(qvx_Script_soundShiftPitch, {Arg(0)}).IsTrue())
        Call(F::audio_sound_pitch, {handle, Call(F::random_range, {0.9, 1.1})});
    return handle;
}

QVX_SCRIPT(audioStopLoop)
{
    if (Call(F::audio_is_playing, {Arg(0)}).IsTrue()) Call(F::audio_stop_sound, {Arg(0)});
    return 0;
}
