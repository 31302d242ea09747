// The create events of monsters and companions are one pattern: after the
// parents' create events, a creature sets its look, family, collision box,
// behaviour numbers, stats, mods, skill rows and name, in an order of its
// own. Each creature's create event is a table of steps that one routine
// runs in order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/support/Support_Script.h"

namespace monsterobj {

enum class Op : uint8_t {
    Sprites,          // sprite_idle, sprite_move, sprite_attack, sprite_death
    Set,              // one instance variable to a number
    Box,              // collision_ini(bw, bh, hw, hh, hy)
    Colours,          // my_color and mod_color, each its own make_colour_rgb
    MyColour,         // my_color alone
    ModColour,        // mod_color alone from red, green, blue
    ModColourValue,   // mod_color to a stored colour number
    ModColourCopy,    // mod_color takes my_color
    Stats,            // monsterStatsGet(kind, level)
    Mod,              // monsterAddMod(id)
    Skill,            // monsterSkillSet(row, object, close, first use, cooldown, cast sprite)
    SkillCooldown,    // column 3 of a skill row
    ReturnFromSight,  // returndist = LOS + 96
    ImageSpeed,       // the built-in animation speed
    Name,             // the display name
    Light,            // lightIni with seven arguments
    GhostMod,         // one of three mods at random, mod_color by the mod drawn
    ChipScale,        // the golem shard's halved size and fifth of the strength
    RandomFrame,      // image_index = irandom(image_number)
    Facing,           // image_xscale by the direction, kept when straight down
    Greeting,         // a random speech line
};

// Stats of the creature's own monsterType rather than a fixed kind.
constexpr double kOwnType = -1;
// Which level a stats call passes.
constexpr double kOwnLevel = 0;       // the instance's own `level`
constexpr double kMonsterLevel = 1;   // the global `monsterlevel`
// The cast sprite of a skill row.
constexpr double kCastAttack = 0;     // sprite_attack
constexpr double kCastSpecial = 1;    // sprite_special
constexpr double kCastZero = 2;       // the number 0

struct Step {
    Op op;
    qvx::I::InstanceSlot slot;
    double v[7];
    const char* text;
};

constexpr Step Sprites(int idle, int move, int attack, int death)
{
    return {Op::Sprites, {}, {double(idle), double(move), double(attack), double(death)}, nullptr};
}
constexpr Step Set(qvx::I::InstanceSlot slot, double value) { return {Op::Set, slot, {value}, nullptr}; }
constexpr Step Box(double bw, double bh, double hw, double hh, double hy)
{
    return {Op::Box, {}, {bw, bh, hw, hh, hy}, nullptr};
}
constexpr Step Colours(int r, int g, int b) { return {Op::Colours, {}, {double(r), double(g), double(b)}, nullptr}; }
constexpr Step MyColour(int r, int g, int b) { return {Op::MyColour, {}, {double(r), double(g), double(b)}, nullptr}; }
constexpr Step ModColour(int r, int g, int b)
{
    return {Op::ModColour, {}, {double(r), double(g), double(b)}, nullptr};
}
constexpr Step ModColourValue(double colour) { return {Op::ModColourValue, {}, {colour}, nullptr}; }
constexpr Step ModColourCopy() { return {Op::ModColourCopy, {}, {}, nullptr}; }
constexpr Step Stats(double kind, double level) { return {Op::Stats, {}, {kind, level}, nullptr}; }
constexpr Step Mod(double id) { return {Op::Mod, {}, {id}, nullptr}; }
constexpr Step Skill(double row, int object, double close, double first, double cooldown, double cast = kCastAttack)
{
    return {Op::Skill, {}, {row, double(object), close, first, cooldown, cast}, nullptr};
}
constexpr Step SkillCooldown(double row, double steps) { return {Op::SkillCooldown, {}, {row, steps}, nullptr}; }
constexpr Step ReturnFromSight() { return {Op::ReturnFromSight, {}, {}, nullptr}; }
constexpr Step ImageSpeed(double speed) { return {Op::ImageSpeed, {}, {speed}, nullptr}; }
constexpr Step Name(const char* name) { return {Op::Name, {}, {}, name}; }
constexpr Step Light(double on, double radius, double colour, double amount, double flicker)
{
    return {Op::Light, {}, {on, radius, colour, amount, flicker, 0, 0}, nullptr};
}
constexpr Step Special(Op op) { return {op, {}, {}, nullptr}; }

} // namespace monsterobj

namespace qvx_units {

// Runs a creature's create steps on the current instance.
struct MonsterObjCreate : ::qvx::Script {
    using Script::Script;

    template <size_t N>
    void Apply(const monsterobj::Step (&steps)[N])
    {
        for (const monsterobj::Step& s : steps) Run(s);
    }

private:
    void Run(const monsterobj::Step& s);
};

} // namespace qvx_units

// The parents' create events first, then the creature's own steps.
#define MONSTER_OBJ_CREATE(object, steps)                                                                        \
    QVX_EVENT(object, Create, 0)                                                                                 \
    {                                                                                                            \
        EventInherited();                                                                                        \
        qvx_units::MonsterObjCreate(self, other, 0, nullptr).Apply(steps);                                       \
    }
