// Monster voices: the cast, special-cast, hurt, death, spot and boss-taunt
// sounds, chosen by monster type, with the voices of a few uniques first.
// Each sound goes to the sound queue with its play priority.
#include <initializer_list>
#include <vector>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

namespace S = qvx::ids::sound;

// One sound request: one of the sounds, each equally likely, at a priority.
// No sounds: nothing is queued.
struct Voice {
    std::vector<int32_t> sounds;
    double priority = 0;
    bool Empty() const { return sounds.empty(); }
};

struct TypeVoices {
    std::vector<int> types;
    Voice cast, special, hurt;
    bool deathAsHurt;
    Voice death, spot;
};

const std::vector<TypeVoices>& TypeTable()
{
    static const std::vector<TypeVoices> table = {
        {{1, 29, 30}, {}, {}, {{S::snd_skeleton_hurt}, 30}, true, {}, {{S::snd_skeleton_spot}, 30}},
        {{2},
         {{S::snd_zombie_cast}, 50},
         {{S::snd_zombie_cast}, 50},
         {{S::snd_zombie_hurt, S::snd_zombie_hurt2}, 30},
         false,
         {{S::snd_zombie_death, S::snd_zombie_death2, S::snd_zombie_death3}, 40},
         {{S::snd_zombie_spot, S::snd_zombie_spot2, S::snd_zombie_spot3}, 50}},
        {{3}, {{S::snd_wraith_cast}, 50}, {{S::snd_wraith_cast}, 50}, {{S::snd_wraith_hurt}, 30}, false,
         {{S::snd_wraith_death}, 40}, {{S::snd_wraith_spot}, 50}},
        {{6}, {}, {{S::snd_ranger_special}, 50}, {{S::snd_ranger_hurt}, 30}, false,
         {{S::snd_ranger_death1, S::snd_ranger_death2}, 40}, {{S::snd_ranger_spot}, 50}},
        {{7}, {{S::snd_druid_cast}, 50}, {{S::snd_druid_special}, 50}, {{S::snd_druid_hurt1, S::snd_druid_hurt2}, 50},
         false, {{S::snd_druid_death}, 40}, {{S::snd_druid_spot}, 50}},
        {{8}, {{S::snd_treant_attack1, S::snd_treant_attack2}, 50}, {{S::snd_treant_special}, 50},
         {{S::snd_treant_hurt}, 50}, false, {{S::snd_treant_death}, 40}, {{S::snd_treant_spot}, 50}},
        {{9}, {{S::snd_pixie_attack}, 50}, {{S::snd_pixie_attack}, 50}, {{S::snd_pixie_hurt}, 50}, false,
         {{S::snd_pixie_hurt}, 40}, {{S::snd_pixie_spot}, 50}},
        {{10}, {{S::snd_stag_attack}, 50}, {{S::snd_stag_attack}, 50}, {{S::snd_stag_hurt}, 50}, false,
         {{S::snd_stag_death}, 40}, {{S::snd_stag_spot}, 50}},
        {{11}, {{S::snd_trog_attack}, 50}, {{S::snd_trog_attack}, 50}, {{S::snd_trog_hurt}, 50}, false,
         {{S::snd_trog_death}, 40}, {{S::snd_trog_spot}, 50}},
        {{13, 14}, {}, {}, {{S::snd_spider_hurt}, 50}, true, {}, {}},
        {{31}, {{S::snd_slime_attack}, 50}, {{S::snd_slime_attack}, 50}, {{S::snd_slime_hurt}, 50}, false,
         {{S::snd_slime_death}, 50}, {{S::snd_slime_spot}, 50}},
        {{32}, {{S::snd_slimeling_attack}, 50}, {{S::snd_slimeling_attack}, 50}, {{S::snd_slimeling_hurt}, 50},
         false, {{S::snd_slimeling_death}, 50}, {{S::snd_slimeling_spot}, 50}},
        {{33}, {{S::snd_garg_attack}, 50}, {{S::snd_garg_attack}, 50}, {{S::snd_garg_hurt}, 50}, false,
         {{S::snd_garg_death}, 50}, {{S::snd_garg_spot}, 50}},
        {{305}, {}, {}, {{S::snd_high_priest_hurt1, S::snd_high_priest_hurt2}, 100}, true, {}, {}},
        {{306}, {}, {}, {{S::snd_caelis_hurt1, S::snd_caelis_hurt2}, 100}, true, {}, {}},
        {{307}, {}, {}, {{S::snd_ferenel_hurt1, S::snd_ferenel_hurt2}, 100}, true, {}, {}},
        {{308}, {}, {}, {{S::snd_stamm_hurt1, S::snd_stamm_hurt2, S::snd_stamm_hurt3}, 100}, true, {}, {}},
        {{309, 315, 316, 317}, {}, {}, {{S::snd_radoz_hurt}, 100}, true, {}, {}},
        {{310}, {}, {}, {{S::snd_dadazu_hurt1, S::snd_dadazu_hurt2}, 100}, true, {}, {}},
        {{311}, {}, {}, {{S::snd_king_hurt1, S::snd_king_hurt2, S::snd_king_hurt3}, 100}, true, {}, {}},
        {{312}, {}, {}, {{S::snd_app_hurt1, S::snd_app_hurt2, S::snd_app_hurt3}, 100}, true, {}, {}},
        {{314}, {}, {}, {{S::snd_maddoc_hurt1, S::snd_maddoc_hurt2, S::snd_maddoc_hurt3}, 100}, true, {}, {}},
    };
    return table;
}

// Types without a row make no sound and die with their (absent) hurt sound.
const TypeVoices* VoicesOf(int type)
{
    for (const TypeVoices& row : TypeTable())
        for (int t : row.types)
            if (t == type) return &row;
    return nullptr;
}

struct UniqueVoices {
    int variety;
    Voice cast, special, hurt, death, spot;
};

constexpr int kDadazu = 101;
constexpr int kLukan = 30;

const std::vector<UniqueVoices>& UniqueTable()
{
    static const std::vector<UniqueVoices> table = {
        {kDadazu, {}, {{S::snd_dadazu_cast2}, 100}, {{S::snd_dadazu_hurt1, S::snd_dadazu_hurt2}, 100},
         {{S::snd_dadazu_death}, 100}, {}},
        {kLukan, {{S::snd_lukan_cast1}, 50}, {{S::snd_lukan_cast1}, 50}, {{S::snd_lukan_hurt1, S::snd_lukan_hurt3}, 50},
         {{S::snd_lukan_death}, 50}, {{S::snd_lukan_spot}, 70}},
        {22, {}, {}, {}, {}, {{S::snd_sanguinarus_spot}, 70}},
        {5, {}, {}, {}, {}, {{S::snd_treasurer_spot}, 70}},
    };
    return table;
}

} // namespace

namespace qvx_units {

struct ActorVoice : Script {
    using Script::Script;

    int Type() { return ToInt(Trunc(Self(I::monsterType).AsReal())); }
    const TypeVoices* Voices() { return VoicesOf(Type()); }
    // The unique voices of this actor, when it is a unique that has some.
    const UniqueVoices* Unique()
    {
        if (!(Self(I::isunique).AsReal() > 0.5)) return nullptr;
        const int variety = ToInt(Trunc(Self(I::monsterVariety).AsReal()));
        for (const UniqueVoices& u : UniqueTable())
            if (u.variety == variety) return &u;
        return nullptr;
    }
    bool IsVariety(const UniqueVoices* u, std::initializer_list<int> varieties)
    {
        if (u == nullptr) return false;
        for (int v : varieties)
            if (u->variety == v) return true;
        return false;
    }
    // 1 when the sound was queued; nothing is queued for an empty voice.
    bool Queue(const Voice& voice)
    {
        if (voice.Empty()) return false;
        Value sound = voice.sounds[0];
        if (voice.sounds.size() > 1) {
            std::vector<Value> choices(voice.sounds.begin(), voice.sounds.end());
            sound = Call(F::choose, choices.data(), choices.size());
        }
        return CallScript(qvx_Script_audioQueueSound, {sound, voice.priority}).IsTrue();
    }
    void QueueTypeVoice(Voice TypeVoices::*which)
    {
        if (const TypeVoices* v = Voices()) Queue(v->*which);
    }
};

} // namespace qvx_units

using qvx_units::ActorVoice;

// One ordinary cast in ten makes a sound.
QVX_SCRIPT_NO_VALUE(actorPlayCastSound)
{
    ActorVoice v(self, other, 0, nullptr);
    if (Call(F::irandom, {9}).AsReal() != 0) return;
    const UniqueVoices* u = v.Unique();
    if (v.IsVariety(u, {kDadazu})) return;
    if (v.IsVariety(u, {kLukan}) && v.Queue(u->cast)) return;
    v.QueueTypeVoice(&TypeVoices::cast);
}

// A unique's own special-cast sound, else one special cast in two.
QVX_SCRIPT_NO_VALUE(actorPlaySpecialCastSound)
{
    ActorVoice v(self, other, 0, nullptr);
    const UniqueVoices* u = v.Unique();
    if (v.IsVariety(u, {kDadazu, kLukan}) && v.Queue(u->special)) return;
    if (Call(F::irandom, {1}).AsReal() != 1) return;
    v.QueueTypeVoice(&TypeVoices::special);
}

// The hurt sound of a critical hit.
QVX_SCRIPT_NO_VALUE(actorPlayCritSound)
{
    ActorVoice v(self, other, 0, nullptr);
    const UniqueVoices* u = v.Unique();
    if (v.IsVariety(u, {kDadazu, kLukan}) && v.Queue(u->hurt)) return;
    v.QueueTypeVoice(&TypeVoices::hurt);
}

// The death cry of a visible actor; types without one cry their hurt sound.
QVX_SCRIPT_NO_VALUE(actorPlayDeathSound)
{
    ActorVoice v(self, other, 0, nullptr);
    if (!Get(B::visible).IsTrue()) return;
    const UniqueVoices* u = v.Unique();
    if (v.IsVariety(u, {kDadazu, kLukan}) && v.Queue(u->death)) return;
    const TypeVoices* voices = v.Voices();
    if (voices != nullptr && !voices->deathAsHurt) {
        v.Queue(voices->death);
        return;
    }
    CallScript(qvx_Script_actorPlayCritSound);
}

// The sound of spotting a target; a few uniques only ever use their own.
QVX_SCRIPT_NO_VALUE(actorPlaySpotSound)
{
    ActorVoice v(self, other, 0, nullptr);
    const UniqueVoices* u = v.Unique();
    if (v.IsVariety(u, {kLukan, 22, 5})) {
        v.Queue(u->spot);
        return;
    }
    v.QueueTypeVoice(&TypeVoices::spot);
}

// A boss's taunt after it killed a player.
QVX_SCRIPT_NO_VALUE(actorPlayKillSound)
{
    ActorVoice v(self, other, 0, nullptr);
    if (!(Self(I::isboss).AsReal() > 0.5)) return;
    switch (v.Type()) {
    case 311: v.Queue({{S::snd_king_kill1, S::snd_king_kill2}, 100}); break;
    case 312: v.Queue({{S::snd_app_laugh}, 100}); break;
    case 314: v.Queue({{S::snd_maddoc_kill}, 100}); break;
    default: break;
    }
}
