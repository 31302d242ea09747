// A player's colours: the base colour of its class, and the modifier colour
// that follows its strongest skill tree.
#include "game/scripts/players/Players.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"

QVX_DECLARE_SCRIPT(skillGetBaseSkill);
QVX_DECLARE_SCRIPT(skillGetElement);

namespace {

struct PartyRgb {
    int r, g, b;
};

// Templar (and any class without a row of its own), Berserker, Warden,
// Warlock.
constexpr PartyRgb kPartyClassColours[] = {{145, 41, 30}, {179, 33, 26}, {96, 197, 35}, {57, 79, 113}};
// The Warlock's own colours for its four trees.
constexpr PartyRgb kPartyWarlockTrees[] = {{92, 96, 50}, {52, 81, 130}, {104, 41, 18}, {48, 33, 76}};

} // namespace

QVX_SCRIPT(classGetBaseColor)
{
    const int c = ToInt(Trunc(ArgReal(0)));
    const PartyRgb& rgb = kPartyClassColours[c >= 2 && c <= 4 ? c - 1 : 0];
    return Call(F::make_colour_rgb, {rgb.r, rgb.g, rgb.b});
}

// The colour of the tree whose tree skill has the highest level (the lower
// tree on a tie), or noone while no tree skill has a level.
QVX_SCRIPT(getPlayerModColor)
{
    const Value player = Arg(0);
    const Value c = Global(G::playerclass).At(ToInt(Trunc(player.AsReal())));
    Value levels[4];
    for (int k = 0; k < 4; ++k)
        levels[k] = CallScript(qvx_Script_skillGetLevel, {player, CallScript(qvx_Script_skillGetBaseSkill, {c, k})});
    const Value top = Call(F::max, {levels[0], levels[1], levels[2], levels[3]});
    if (!(top.AsReal() > Real(0))) return -4;
    int tree = 0;
    while (tree < 3 && levels[tree].AsReal() != top.AsReal()) ++tree;
    const int cls = ToInt(Trunc(c.AsReal()));
    if (cls >= 1 && cls <= 3) {
        const Value element = CallScript(qvx_Script_skillGetElement, {CallScript(qvx_Script_skillGetBaseSkill, {c, tree})});
        return Call(F::ds_map_find_value, {Global(G::elementCol), element});
    }
    if (cls == 4) {
        const PartyRgb& rgb = kPartyWarlockTrees[tree];
        return Call(F::make_colour_rgb, {rgb.r, rgb.g, rgb.b});
    }
    return -4;
}
