// The skills of a new monster and the looks of three unique monsters.
// monsterGetSkills enters the skills of an ordinary monster's kind (and a few
// AI settings) and then gives its main attack the kind's cooldown;
// monsterGetSkillsUnique does the same for a unique monster by its unique id;
// monsterGetUniqueSkin gives three uniques their own sprites, box, colour,
// animation speeds and cast sprites. Each skill goes through monsterSkillSet:
// place -1 takes the lowest empty place, and a skill waits at least five
// steps before its first use. Skills cast with the monster's attack sprite
// unless a row says its special sprite.
#include <cstdint>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

namespace obj = qvx::ids::object;
namespace spr = qvx::ids::sprite;

enum class ESkillStepOp : uint8_t {
    End,            // no more steps
    Skill,          // monsterSkillSet
    ChampionOnly,   // monsterSkillSet, for a champion only
    ChampionPick,   // monsterSkillSet, a champion's object or another one
    Set,            // an AI setting
    Light,          // the fiery light of the big bat
};

enum class ESkillReady : uint8_t {
    Fixed,   // lo
    Range,   // irandom_range(lo, hi)
    UpTo,    // irandom(lo)
};

struct SSkillReady {
    ESkillReady kind;
    int lo, hi;
};
constexpr SSkillReady SkillReady(int steps) { return {ESkillReady::Fixed, steps, 0}; }
constexpr SSkillReady SkillReadyRange(int lo, int hi) { return {ESkillReady::Range, lo, hi}; }
constexpr SSkillReady SkillReadyUpTo(int hi) { return {ESkillReady::UpTo, hi, 0}; }

struct SSkillStep {
    ESkillStepOp op = ESkillStepOp::End;
    int place = 0;
    int object = 0;
    int plainObject = 0;   // ChampionPick: the object of a monster that is no champion
    int close = 0;
    SSkillReady ready{ESkillReady::Fixed, 0, 0};
    int cooldown = 0;
    bool special = false;   // cast with sprite_special instead of sprite_attack
    qvx::I::InstanceSlot slot{};
    double value = 0;
};

constexpr SSkillStep SkillStep(int place, int object, int close, SSkillReady ready, int cooldown, bool special = false)
{
    return {ESkillStepOp::Skill, place, object, 0, close, ready, cooldown, special};
}
constexpr SSkillStep SkillChampionOnly(int place, int object, int close, SSkillReady ready, int cooldown)
{
    return {ESkillStepOp::ChampionOnly, place, object, 0, close, ready, cooldown};
}
constexpr SSkillStep SkillChampionPick(int place, int object, int plainObject, int close, SSkillReady ready,
                                       int cooldown)
{
    return {ESkillStepOp::ChampionPick, place, object, plainObject, close, ready, cooldown};
}
constexpr SSkillStep SkillSet(qvx::I::InstanceSlot slot, double value)
{
    SSkillStep s{};
    s.op = ESkillStepOp::Set;
    s.slot = slot;
    s.value = value;
    return s;
}
constexpr SSkillStep SkillLight()
{
    SSkillStep s{};
    s.op = ESkillStepOp::Light;
    return s;
}

constexpr int kSkillMaxSteps = 6;

struct SSkillRow {
    int id;   // a kind id, or a unique id
    SSkillStep steps[kSkillMaxSteps];
};

// Skills by kind.
constexpr SSkillRow kSkillKindRows[] = {
    {3, {SkillStep(0, obj::spell_bloodbolt, 1, SkillReady(0), 100)}},   // 3 Wraith
    {6, {SkillStep(0, obj::spell_arrow, 1, SkillReady(0), 30)}},   // 6 Elven Ranger
    {7, {SkillStep(0, obj::spell_holybolt, 1, SkillReady(0), 30)}},   // 7 Elven Druid
    {12, {SkillStep(0, obj::spell_bloodbolt, 1, SkillReady(0), 30)}},   // 12 Beholder
    {29, {SkillStep(0, obj::spell_arrow, 1, SkillReady(0), 60)}},   // 29 Skeleton Archer
    {34, {SkillStep(0, obj::spell_beam_heal, 1, SkillReady(3), 180), SkillSet(qvx::I::healer, 1)}},   // 34 Pylon
    {101, {SkillStep(-1, obj::spell_jawbreaker, 1, SkillReady(30), 600)}},   // 101 Guard Lieutenant
    {110, {SkillStep(0, obj::spell_bloodbolt, 1, SkillReady(0), 100)}},   // 110 Corrupted Cleric
    {111, {SkillStep(0, obj::spell_bloodbolt, 1, SkillReady(0), 100)}},   // 111 Dark Shade
    {112, {SkillStep(0, obj::spell_bloodbolt, 1, SkillReady(0), 100)}},   // 112 Deathbringer
    {123, {SkillStep(0, obj::spell_arrow, 1, SkillReady(0), 30), SkillStep(1, obj::spell_multishot, 1, SkillReadyRange(180, 299), 399)}},   // 123 Frontline Ranger
    {124, {SkillStep(0, obj::spell_arrow, 1, SkillReady(0), 30)}},   // 124 Sharpshooter
    {125, {SkillStep(0, obj::spell_frost_spear, 1, SkillReady(0), 30), SkillStep(-1, obj::spell_thunderstorm, 1, SkillReadyRange(30, 200), 6000)}},   // 125 Stormcaller
    {126, {SkillStep(0, obj::spell_holybolt, 1, SkillReady(0), 5), SkillStep(1, obj::spell_holynova, 1, SkillReadyRange(200, 400), 500)}},   // 126 Commander
    {127, {SkillStep(0, obj::spell_holybolt, 1, SkillReady(0), 30)}},   // 127 Animal Handler
    {133, {SkillStep(0, obj::spell_magic, 1, SkillReady(0), 20), SkillSet(qvx::I::ranged, 1), SkillSet(qvx::I::prefdist, 166)}},   // 133 Forest Spirit
    {134, {SkillStep(0, obj::spell_bloodbolt, 1, SkillReady(0), 30)}},   // 134 Thing
    {135, {SkillStep(0, obj::spell_bloodbolt, 1, SkillReady(0), 30)}},   // 135 Observer
    {136, {SkillStep(0, obj::spell_bloodbolt, 1, SkillReady(0), 30)}},   // 136 Defiler
    {170, {SkillStep(0, obj::spell_arrow, 1, SkillReady(0), 20), SkillStep(1, obj::spell_poisonarrow, 1, SkillReadyRange(180, 299), 500)}},   // 170 Archer
    {171, {SkillStep(0, obj::spell_arrow, 1, SkillReady(0), 20), SkillStep(1, obj::spell_explosive_shot, 1, SkillReadyRange(180, 299), 350)}},   // 171 Saboteur
    {172, {SkillStep(0, obj::spell_frost_spear, 1, SkillReady(1), 15), SkillStep(1, obj::spell_firebomb, 1, SkillReady(1), 15)}},   // 172 Spellbinder
    {174, {SkillStep(0, obj::spell_blood_orbs, 1, SkillReady(0), 60)}},   // 174 Blood Mage
    {176, {SkillStep(0, obj::spell_blessing, 0, SkillReady(0), 120), SkillSet(qvx::I::ranged, 1), SkillSet(qvx::I::prefdist, 128)}},   // 176 Forest Mender
    {200, {SkillChampionOnly(-1, obj::spell_mystery_orb_nova, 1, SkillReady(1), 300)}},   // 200 Mystical Stag
    {201, {SkillChampionPick(0, obj::spell_mystery_orbs, obj::spell_mystery_orb, 1, SkillReady(1), 5), SkillSet(qvx::I::ranged, 1), SkillSet(qvx::I::prefdist, 200), SkillSet(qvx::I::LOS, 250)}},   // 201 Mystical Pixie
    {202, {SkillChampionOnly(-1, obj::spell_mystery_orb_nova, 1, SkillReady(1), 300)}},   // 202 Mystical Treant
    {204, {SkillStep(0, obj::spell_poison_bolt, 1, SkillReady(1), 60)}},   // 204 Wailing Scholar
    {211, {SkillStep(0, obj::spell_beam_heal, 1, SkillReady(3), 180), SkillSet(qvx::I::healer, 1)}},   // 211 Healing Pylon
    {212, {SkillStep(0, obj::spell_beam_slow, 1, SkillReady(3), 180)}},   // 212 Freezing Pylon
    {213, {SkillStep(0, obj::spell_beam_poison, 1, SkillReady(3), 180)}},   // 213 Toxic Pylon
    {214, {SkillStep(0, obj::spell_beam_heal, 1, SkillReady(3), 180), SkillSet(qvx::I::healer, 1)}},   // 214 Super Healing Pylon
};

// Skills by unique id (title, object).
constexpr SSkillRow kSkillUniqueRows[] = {
    {4, {SkillStep(-1, obj::spell_blizzard_orb, 1, SkillReadyUpTo(60), 600)}},   // 4 (Zzzz..., obj_zombie)
    {5, {SkillStep(0, obj::spell_magic, 1, SkillReady(1), 5)}},   // 5 (Holds The Key, obj_wraith)
    {8, {SkillStep(0, obj::spell_skullblast, 1, SkillReadyUpTo(60), 90), SkillStep(-1, obj::spell_frost_nova, 1, SkillReadyUpTo(500), 1200)}},   // 8 (Watches You, obj_beholder)
    {10, {SkillStep(-1, obj::spell_boss1_knockback, 1, SkillReadyUpTo(400), 900)}},   // 10 (The Bloody, obj_ghost)
    {11, {SkillStep(0, obj::spell_firebomb, 1, SkillReadyUpTo(60), 120), SkillStep(-1, obj::spell_hellfire, 0, SkillReadyUpTo(180), 1200), SkillSet(qvx::I::ranged, 1), SkillSet(qvx::I::prefdist, 196), SkillSet(qvx::I::superspells, 1), SkillLight()}},   // 11 (Big, obj_bat)
    {16, {SkillStep(-1, obj::spell_jawbreaker, 1, SkillReady(1), 300), SkillSet(qvx::I::superspells, 1)}},   // 16 (The First, obj_treant)
    {17, {SkillSet(qvx::I::superspells, 1)}},   // 17 (The Stagfather, obj_stag)
    {18, {SkillStep(0, obj::spell_magic, 1, SkillReady(1), 5), SkillStep(-1, obj::spell_discharge, 0, SkillReady(60), 300), SkillSet(qvx::I::ranged, 1), SkillSet(qvx::I::prefdist, 196)}},   // 18 (The Shy, obj_pixie)
    {19, {SkillStep(-1, obj::spell_twister, 0, SkillReady(5), 120)}},   // 19 (The Shrubbery, obj_treant)
    {20, {SkillStep(-1, obj::spell_skullblast, 1, SkillReady(60), 300), SkillSet(qvx::I::superspells, 1)}},   // 20 (The Hive Mother, obj_spider)
    {22, {SkillStep(0, obj::spell_bloodbolt, 1, SkillReady(1), 5), SkillStep(1, obj::spell_blood_orb_nova, 0, SkillReady(50), 600), SkillStep(2, obj::spell_summon_zombie_servants, 0, SkillReady(5), 1000)}},   // 22 (Ceremonial Master, obj_wraith)
    {23, {SkillStep(1, obj::spell_bonestorm, 0, SkillReady(30), 600)}},   // 23 (The Foul, obj_zombie)
    {25, {SkillStep(0, obj::spell_arrow, 1, SkillReady(1), 5)}},   // 25 (The Deadeye, obj_elf)
    {26, {SkillSet(qvx::I::superspells, 1)}},   // 26 (The Blazing, obj_stag)
    {27, {SkillStep(0, obj::spell_arrow, 1, SkillReady(1), 5)}},   // 27 (The Quick, obj_elf)
    {28, {SkillStep(-1, obj::spell_rapid_strikes, 1, SkillReady(1), 300)}},   // 28 (The Lurking, obj_pixie)
    {29, {SkillStep(0, obj::spell_holybolt, 1, SkillReady(1), 5), SkillStep(-1, obj::spell_holynova, 0, SkillReady(1), 90)}},   // 29 (The Gardener, obj_druid)
    {30, {SkillStep(0, obj::spell_firebomb, 1, SkillReady(4), 60), SkillStep(1, obj::spell_explosion, 1, SkillReady(140), 300), SkillStep(2, obj::spell_hellfire, 1, SkillReady(199), 560)}},   // 30 (Spellweaver, obj_wraith)
    {32, {SkillStep(-1, obj::spell_psn_vial, 0, SkillReady(35), 300)}},   // 32 (The First Of Many, obj_trog)
    {33, {SkillStep(0, obj::spell_poison_bolt, 0, SkillReady(1), 60), SkillStep(1, obj::spell_life_reap, 0, SkillReady(35), 300)}},   // 33 (The Whispering Eye, obj_beholder)
    {34, {SkillStep(-1, obj::spell_life_reap, 0, SkillReady(35), 300)}},   // 34 (Haunting You, obj_ghost)
    {35, {SkillStep(-1, obj::spell_acid_rain, 0, SkillReady(25), 600)}},   // 35 (The Spinner, obj_spider)
    {36, {SkillStep(-1, obj::spell_rapid_strikes, 1, SkillReady(5), 180)}},   // 36 (Yum!, obj_slime)
    {37, {SkillStep(-1, obj::spell_gale, 0, SkillReady(35), 600)}},   // 37 (The Absolute, obj_gargoyle)
    {38, {SkillStep(-1, obj::spell_nature_heal, 0, SkillReady(5), 300)}},   // 38 (The Rotten, obj_treant)
    {39, {SkillStep(-1, obj::spell_psn_vial, 0, SkillReady(5), 180)}},   // 39 (The Putrid, obj_slime)
    {40, {SkillStep(0, obj::spell_deathblast, 1, SkillReady(5), 60), SkillStep(-1, obj::spell_life_reap, 1, SkillReady(35), 240)}},   // 40 (The Torn, obj_wraith)
    {41, {SkillStep(0, obj::spell_rapidshot, 1, SkillReady(5), 30), SkillStep(-1, obj::spell_multishot, 1, SkillReady(45), 240), SkillStep(-1, obj::spell_arrowhail, 0, SkillReady(45), 600)}},   // 41 (The Eyepiercer, obj_skeleton_archer)
    {100, {SkillStep(-1, obj::spell_explosivepunch, 0, SkillReady(30), 300), SkillStep(-1, obj::spell_provoke, 0, SkillReady(100), 400)}},   // 100 (The Rattler, obj_skeleton)
    {101, {SkillStep(1, obj::spell_ember, 0, SkillReady(40), 160, true)}},   // 101 (The Ever Burning, obj_zombie)
    {102, {SkillStep(0, obj::spell_frost_spear, 1, SkillReady(1), 5)}},   // 102 (The Cold One, obj_wraith)
    {103, {SkillStep(0, obj::spell_poison_bolt, 0, SkillReady(1), 60), SkillStep(-1, obj::spell_poison_skull, 0, SkillReady(3), 300, true)}},   // 103 (Mistress of Death, obj_wraith)
    {104, {SkillStep(0, obj::spell_arrow, 1, SkillReady(1), 5), SkillStep(-1, obj::spell_arrowhail, 1, SkillReady(50), 600), SkillStep(-1, obj::spell_explosive_shot, 1, SkillReady(100), 120)}},   // 104 (Master Ranger, obj_elf)
    {105, {SkillStep(0, obj::spell_deathblast, 1, SkillReady(1), 5), SkillStep(-1, obj::spell_boss1_raise, 0, SkillReady(30), 900), SkillStep(-1, obj::spell_life_reap, 1, SkillReady(60), 555)}},   // 105 (The Banished, obj_druid)
    {106, {SkillStep(-1, obj::spell_bramblevine, 0, SkillReady(300), 444)}},   // 106 (The Everliving, obj_treant)
    {107, {SkillStep(-1, obj::spell_surge, 0, SkillReady(30), 300)}},   // 107 (The Flash, obj_stag)
    {108, {SkillStep(-1, obj::spell_thunderslam, 1, SkillReady(5), 300)}},   // 108 (no title, obj_spider)
    {110, {SkillStep(-1, obj::spell_firebomb, 0, SkillReady(5), 90)}},   // 110 (The Molten, obj_slime)
    {111, {SkillStep(0, obj::spell_mystery_orbs, 0, SkillReady(5), 60)}},   // 111 (no title, obj_beholder)
    {112, {SkillStep(0, obj::spell_arrow, 1, SkillReady(1), 5), SkillStep(-1, obj::spell_scattershot, 1, SkillReady(50), 400)}},   // 112 (Former Master Ranger, obj_skeleton_archer)
    {113, {SkillStep(0, obj::spell_holy_bolt, 0, SkillReady(3), 60), SkillStep(-1, obj::spell_sear, 1, SkillReady(5), 60), SkillStep(-1, obj::spell_sparkstrike, 1, SkillReady(5), 60)}},   // 113 (Marble-ous, obj_gargoyle)
};

// The big bat's light: size 64, orange, full colour amount, setting 8.
constexpr int kSkillLightSize = 64;
constexpr int kSkillLightColour = 0x0046FF;
constexpr int kSkillLightSetting = 8;

constexpr int kSkillPlaces = 10;
constexpr int kSkillCooldownColumn = 3;
constexpr int kSkillSpriteColumn = 4;
constexpr int kSkillStatCooldownColumn = 2;   // the main attack's cooldown in monsterStat

// The looks of a unique with a skin of its own.
struct SSkin {
    int id;
    int idle, move, attack, death, special;   // special -1: left as it is
    double box[5];                            // collision_ini
    int colour;
    double attackFrame;
    bool castSpecial;   // every place casts sprite_special (else sprite_attack)
};

constexpr SSkin kSkins[] = {
    {101, spr::spr_dadazu_idle, spr::spr_dadazu_run, spr::spr_dadazu_attack, spr::spr_dadazu_death,
     spr::spr_dadazu_special, {4, 4, 16, 25, 30}, 0x629B88, 5, true},
    {102, spr::spr_w_wraith_idle, spr::spr_w_wraith_run, spr::spr_w_wraith_ice1, spr::spr_w_wraith_warp1, -1,
     {4, 4, 16, 25, 30}, 0x546C39, 6, false},
    {103, spr::spr_boss1_idle, spr::spr_boss1_idle, spr::spr_boss1_attack, spr::spr_boss1_death,
     spr::spr_boss1_summon, {12, 12, 12, 25, 25}, 0x16168D, 9, true},
};

template <size_t N>
const SSkillRow* SkillRowOf(const SSkillRow (&rows)[N], int id)
{
    for (const SSkillRow& row : rows)
        if (row.id == id) return &row;
    return nullptr;
}

} // namespace

namespace qvx_units {

using namespace ::qvx;

class MonsterAffixSkillsBase : public Script {
public:
    using Script::Script;

protected:
    Value SkillsReady(const SSkillReady& ready)
    {
        switch (ready.kind) {
        case ESkillReady::Range: return Call(F::irandom_range, {ready.lo, ready.hi});
        case ESkillReady::UpTo: return Call(F::irandom, {ready.lo});
        case ESkillReady::Fixed: break;
        }
        return ready.lo;
    }
    void SkillsEnter(const SSkillStep& step, int object)
    {
        // The ready draw comes before the sprite is read, as the arguments run.
        const Value ready = SkillsReady(step.ready);
        const Value sprite = Self(step.special ? I::sprite_special : I::sprite_attack).Get();
        CallScript(qvx_Script_monsterSkillSet, {step.place, object, step.close, ready, step.cooldown, sprite});
    }
    bool SkillsChampion() { return Self(I::ischampion).AsReal() > 0.5; }
    void SkillsRun(const SSkillRow* row)
    {
        if (row == nullptr) return;
        for (const SSkillStep& step : row->steps) {
            switch (step.op) {
            case ESkillStepOp::End: return;
            case ESkillStepOp::Skill: SkillsEnter(step, step.object); break;
            case ESkillStepOp::ChampionOnly:
                if (SkillsChampion()) SkillsEnter(step, step.object);
                break;
            case ESkillStepOp::ChampionPick: SkillsEnter(step, SkillsChampion() ? step.object : step.plainObject); break;
            case ESkillStepOp::Set: Self(step.slot) = step.value; break;
            case ESkillStepOp::Light:
                CallScript(qvx_Script_lightIni, {1, kSkillLightSize, kSkillLightColour, 1, kSkillLightSetting, 0, 0});
                break;
            }
        }
    }
};

} // namespace qvx_units

// monsterGetSkills(kind, champion): the kind's skills; then the main attack's
// cooldown from the kind's stats, for every kind. The champion tests read the
// monster's own `ischampion`.
QVX_SCRIPT_NO_VALUE_ON(MonsterAffixSkillsBase, monsterGetSkills)
{
    const int kind = ToInt(Trunc(ArgReal(0)));
    SkillsRun(SkillRowOf(kSkillKindRows, kind));
    Self(I::mySkill).SetAt(0, kSkillCooldownColumn, Global(G::monsterStat).At(kind, kSkillStatCooldownColumn));
}

// monsterGetSkillsUnique(id): the unique's skills and AI settings.
QVX_SCRIPT_NO_VALUE_ON(MonsterAffixSkillsBase, monsterGetSkillsUnique)
{
    SkillsRun(SkillRowOf(kSkillUniqueRows, ToInt(Trunc(ArgReal(0)))));
}

// monsterGetUniqueSkin(id): the looks of the three uniques that have their
// own; any other id changes nothing.
QVX_SCRIPT_NO_VALUE(monsterGetUniqueSkin)
{
    const int id = ToInt(Trunc(ArgReal(0)));
    const SSkin* skin = nullptr;
    for (const SSkin& s : kSkins)
        if (s.id == id) skin = &s;
    if (skin == nullptr) return;
    Self(I::sprite_idle) = skin->idle;
    Self(I::sprite_move) = skin->move;
    Self(I::sprite_attack) = skin->attack;
    Self(I::sprite_death) = skin->death;
    if (skin->special >= 0) Self(I::sprite_special) = skin->special;
    CallScript(qvx_Script_collision_ini, {skin->box[0], skin->box[1], skin->box[2], skin->box[3], skin->box[4]});
    Self(I::my_color) = skin->colour;
    Self(I::def_alpha) = 1;
    Self(I::attack_frame) = skin->attackFrame;
    Self(I::attackanim) = 0.2;
    Self(I::moveanim) = 0.1;
    Self(I::idleanim) = 0.1;
    Self(I::deathanim) = 0.1;
    const Value cast = Self(skin->castSpecial ? I::sprite_special : I::sprite_attack).Get();
    for (int p = 0; p < kSkillPlaces; ++p) Self(I::mySkill).SetAt(p, kSkillSpriteColumn, cast);
    if (skin->castSpecial) Self(I::mySkill).SetAt(0, kSkillSpriteColumn, Self(I::sprite_attack).Get());
}
