// The built-in mods of every monster kind and the tint that goes with them
// (monsterGetMods). Each monster type has rows: one for each kind with a row
// of its own and one for every other kind of that type. A row's steps run
// from left to right, so mods fill the slots in that order, each mod's
// set-up runs at once, and a later colour step overrides what a set-up or an
// earlier step wrote. Types without rows get nothing.
#include <cstdint>

#include "game/scripts/monsters/MonsterMod.h"
#include "game/support/Support_Script.h"

namespace {

enum class EKindStepOp : uint8_t {
    End,        // no more steps
    OwnColour,  // mod_color := my_color
    AddMod,     // monsterAddMod(value)
    Colour,     // mod_color := value
    MixOwn,     // mod_color := merge_colour(value, my_color, mix)
    MixBlack,   // mod_color := merge_colour(value, black, mix)
    Pick,       // mod_color := one of magenta, cyan, green
    Alpha,      // def_alpha := value
    Append,     // txt += text
};

struct SKindStep {
    EKindStepOp op = EKindStepOp::End;
    double value = 0;
    double mix = 0;
    const char* text = nullptr;
};

constexpr SKindStep kKindOwn{EKindStepOp::OwnColour};
constexpr SKindStep kKindPick{EKindStepOp::Pick};
constexpr SKindStep KindMod(int id) { return {EKindStepOp::AddMod, double(id)}; }
constexpr SKindStep KindColour(int colour) { return {EKindStepOp::Colour, double(colour)}; }
constexpr SKindStep KindMixOwn(int colour, double mix) { return {EKindStepOp::MixOwn, double(colour), mix}; }
constexpr SKindStep KindMixBlack(int colour, double mix) { return {EKindStepOp::MixBlack, double(colour), mix}; }
constexpr SKindStep KindAlpha(double alpha) { return {EKindStepOp::Alpha, alpha}; }
constexpr SKindStep KindAppend(const char* text) { return {EKindStepOp::Append, 0, 0, text}; }

constexpr int kKindAnyOther = -1;
constexpr int kKindMaxSteps = 8;
// The three colours a mystical kind picks from: magenta, cyan, green.
constexpr int kKindPickColours[] = {0xFF00FF, 0xFFFF00, 0x00FF00};

struct SKindRow {
    int type;
    int kind;   // kKindAnyOther: every kind of the type without a row of its own
    SKindStep steps[kKindMaxSteps];
};

// The rows by type; within a type the kinds with their own rows come first.
constexpr SKindRow kKindRows[] = {
    {1, 100, {kKindOwn, KindMod(61), KindColour(0x46849E)}},   // 100 Fallen Guard
    {1, 101, {kKindOwn, KindMod(61), KindMod(28), KindMod(70), KindColour(0xC0C0C0)}},   // 101 Guard Lieutenant
    {1, 102, {kKindOwn, KindMod(61), KindMod(3), KindColour(0xFFFFFF)}},   // 102 Castle Guard
    {1, 103, {kKindOwn, KindMod(61), KindMod(11), KindColour(0x23B7C5)}},   // 103 Ancient Guardian
    {1, 104, {kKindOwn, KindMod(61), KindMod(16), KindColour(0x404040)}},   // 104 Charred Bones
    {1, 205, {kKindOwn, KindMod(61), KindMod(51), KindMod(30)}},   // 205 Hallway Guard
    {1, -1, {kKindOwn, KindMod(61)}},   // any other kind
    {2, 105, {kKindOwn, KindMod(61), KindMod(30), KindMod(51), KindColour(0x0606C0)}},   // 105 Raging Disciple
    {2, 106, {kKindOwn, KindMod(61), KindMod(17), KindColour(0xEAFFE4)}},   // 106 Living Dead
    {2, 107, {kKindOwn, KindMod(61), KindMod(1), KindColour(0x46849E)}},   // 107 Fallen Refugee
    {2, 108, {kKindOwn, KindMod(61), KindMod(1), KindColour(0x000080)}},   // 108 Mindless Servant
    {2, 109, {kKindOwn, KindMod(61), KindMod(20), KindColour(0x00FFFF)}},   // 109 Ghoul
    {2, 203, {kKindOwn, KindMod(61), KindMod(20)}},   // 203 Late Student
    {2, -1, {kKindOwn, KindMod(61)}},   // any other kind
    {3, 3, {kKindOwn, KindMod(62), KindMod(21), kKindOwn}},   // 3 Wraith
    {3, 110, {kKindOwn, KindMod(62), KindMod(4), KindMod(2), KindColour(0x404040)}},   // 110 Corrupted Cleric
    {3, 111, {kKindOwn, KindMod(62), KindMod(7), KindColour(0x404040), KindAlpha(0.8)}},   // 111 Dark Shade
    {3, 112, {kKindOwn, KindMod(62), KindMod(23), KindColour(0x000000)}},   // 112 Deathbringer
    {3, 174, {kKindOwn, KindMod(62), KindMod(5), KindMod(28)}},   // 174 Blood Mage
    {3, -1, {kKindOwn, KindMod(62)}},   // any other kind
    {4, 4, {kKindOwn, KindMod(62), KindMod(7), kKindOwn, KindMod(2)}},   // 4 Ghost
    {4, 113, {kKindOwn, KindMod(62), KindMod(2), KindMod(6), KindColour(0xEAFFE4), KindAlpha(0.5)}},   // 113 Lost Spirit
    {4, 114, {kKindOwn, KindMod(62), KindMod(7), KindColour(0x648C64)}},   // 114 Tormented Soul
    {4, 115, {kKindOwn, KindMod(62), KindMod(8), KindColour(0x0606C0)}},   // 115 Enraged Ghost
    {4, 116, {kKindOwn, KindMod(62), KindMod(7), KindColour(0x46849E)}},   // 116 Forlorn Spirit
    {4, 117, {kKindOwn, KindMod(62), KindMod(8), KindMod(9), KindColour(0x5137A0)}},   // 117 Tortured Soul
    {4, 175, {kKindOwn, KindMod(62), KindMod(5), KindMod(1)}},   // 175 Blood Drinker
    {4, 204, {kKindOwn, KindMod(62), KindMod(5), KindMod(29)}},   // 204 Wailing Scholar
    {4, 206, {kKindOwn, KindMod(62), KindMod(4), KindMod(7), KindMod(10)}},   // 206 Elven Spirit
    {4, -1, {kKindOwn, KindMod(62)}},   // any other kind
    {5, 118, {kKindOwn, KindMod(63), KindMod(5), kKindOwn}},   // 118 Leecher
    {5, 119, {kKindOwn, KindMod(63), KindMod(17), kKindOwn}},   // 119 Plaguebat
    {5, 120, {kKindOwn, KindMod(63), KindMod(5), KindColour(0x404040)}},   // 120 Bloodsucker
    {5, 121, {kKindOwn, KindMod(63), KindMod(30), kKindOwn}},   // 121 Sandwings
    {5, 122, {kKindOwn, KindMod(63), KindMod(16), kKindOwn}},   // 122 Hellbat
    {5, -1, {kKindOwn, KindMod(63)}},   // any other kind
    {6, 6, {kKindOwn, KindMod(67), KindMod(2), kKindOwn}},   // 6 Elven Ranger
    {6, 123, {kKindOwn, KindMod(67), KindMod(2), KindColour(0x0606C0)}},   // 123 Frontline Ranger
    {6, 124, {kKindOwn, KindMod(67), KindMod(39), KindColour(0xC3604C)}},   // 124 Sharpshooter
    {6, 170, {kKindOwn, KindMod(67), KindMod(50), KindColour(0x32B5AC)}},   // 170 Archer
    {6, 171, {kKindOwn, KindMod(67), KindAppend(", Embershot"), KindColour(0x0046FF)}},   // 171 Saboteur
    {6, -1, {kKindOwn, KindMod(67)}},   // any other kind
    {7, 7, {kKindOwn, KindMod(67), KindMod(21), kKindOwn}},   // 7 Elven Druid
    {7, 125, {kKindOwn, KindMod(67), KindMod(46), KindMod(12), KindColour(0xEAFFE4)}},   // 125 Stormcaller
    {7, 126, {kKindOwn, KindMod(67), KindMod(28), KindMod(45), KindMod(70), KindColour(0x5137A0)}},   // 126 Commander
    {7, 127, {kKindOwn, KindMod(67), KindMod(53), KindMod(69), KindColour(0x648C64)}},   // 127 Animal Handler
    {7, 172, {kKindOwn, KindMod(67), KindAppend(", Fireball, Ice Spear"), KindColour(0xE6FF00)}},   // 172 Spellbinder
    {7, -1, {kKindOwn, KindMod(67)}},   // any other kind
    {8, 8, {kKindOwn, KindMod(67), KindMod(28), KindMod(27), KindMod(47), kKindOwn}},   // 8 Treant
    {8, 130, {kKindOwn, KindMod(67), KindMod(28), KindMod(27), KindMod(12), KindMixBlack(0xFF00FF, 0.5)}},   // 130 Forest Guardian
    {8, 131, {kKindOwn, KindMod(67), KindMod(28), KindMod(27), KindMod(29), KindColour(0xC52382)}},   // 131 Ancient Protector
    {8, -1, {kKindOwn, KindMod(67)}},   // any other kind
    {9, 9, {kKindOwn, KindMod(63), KindMod(67), KindMod(2), kKindOwn}},   // 9 Pixie
    {9, 132, {kKindOwn, KindMod(63), KindMod(67), KindMod(2), KindMod(30), KindColour(0x46849E)}},   // 132 Swarmer
    {9, 133, {kKindOwn, KindMod(63), KindMod(67), KindMod(2), KindMod(20), KindColour(0xBF5A32)}},   // 133 Forest Spirit
    {9, 173, {kKindOwn, KindMod(63), KindMod(67), KindMod(2), KindMod(10), KindMod(7), KindColour(0x00D7FF)}},   // 173 Dream Sprite
    {9, 176, {kKindOwn, KindMod(63), KindMod(67), KindMod(2), KindColour(0x008000)}},   // 176 Forest Mender
    {9, -1, {kKindOwn, KindMod(63), KindMod(67), KindMod(2)}},   // any other kind
    {10, 10, {kKindOwn, KindMod(67), KindMod(30), kKindOwn}},   // 10 Stag
    {10, 128, {kKindOwn, KindMod(67), KindMod(30), KindMod(27), KindColour(0x242D37)}},   // 128 Stampeder
    {10, 129, {kKindOwn, KindMod(67), KindMod(30), KindMod(3), KindMod(54), KindColour(0xAEBDBB)}},   // 129 Stag Charger
    {10, -1, {kKindOwn, KindMod(67)}},   // any other kind
    {11, 11, {kKindOwn, KindMod(8), kKindOwn}},   // 11 Trogdolyte
    {11, 137, {kKindOwn, KindMod(20), KindMod(17), KindColour(0x46849E)}},   // 137 Mutated Patient
    {11, 138, {kKindOwn, KindMod(27), KindMod(1), KindMod(66), KindColour(0xAEA52B)}},   // 138 Failed Experiment
    {11, -1, {kKindOwn}},   // any other kind
    {12, 12, {kKindOwn, KindMod(20), kKindOwn}},   // 12 Beholder
    {12, 134, {kKindOwn, KindMod(30), KindMod(2), KindColour(0x3E6275)}},   // 134 Thing
    {12, 135, {kKindOwn, KindMod(20), KindMod(7), KindColour(0x333396)}},   // 135 Observer
    {12, 136, {kKindOwn, KindMod(27), KindMod(9), KindColour(0x0B3BFA)}},   // 136 Defiler
    {12, -1, {kKindOwn}},   // any other kind
    {13, 13, {kKindOwn, KindMod(64), KindMod(49), kKindOwn}},   // 13 Deathleaper
    {13, 139, {kKindOwn, KindMod(64), KindMod(29), KindColour(0x404040)}},   // 139 Giant Spider
    {13, 140, {kKindOwn, KindMod(64), KindMod(18), KindColour(0x00FF00)}},   // 140 Skitterer
    {13, 141, {kKindOwn, KindMod(64), KindMod(17), KindColour(0x46849E)}},   // 141 Plague Spinner
    {13, 142, {kKindOwn, KindMod(64), KindMod(16), KindColour(0x0B3BFA)}},   // 142 Dark Dweller
    {13, -1, {kKindOwn, KindMod(64)}},   // any other kind
    {14, 14, {kKindOwn, KindMod(63), KindMod(64), KindMod(49), KindMod(30), kKindOwn}},   // 14 Spiderling
    {14, 143, {kKindOwn, KindMod(63), KindMod(64), KindMod(49), KindMod(18), KindColour(0x008000)}},   // 143 Hatchling
    {14, -1, {kKindOwn, KindMod(63), KindMod(64)}},   // any other kind
    {16, 16, {kKindOwn, KindMod(8), KindMod(66), kKindOwn}},   // 16 Orc
    {16, 144, {kKindOwn, KindMod(31), KindMod(66), KindColour(0x333396)}},   // 144 Orc Captain
    {16, 145, {kKindOwn, KindMod(27), KindMod(66), KindMod(25), KindColour(0x7E3461)}},   // 145 Bonecrusher
    {16, 146, {kKindOwn, KindMod(28), KindColour(0x1C1D2B)}},   // 146 Houndmaster
    {16, -1, {kKindOwn}},   // any other kind
    {17, 17, {kKindOwn, KindMod(63), KindMod(32), kKindOwn}},   // 17 Goblin
    {17, 147, {kKindOwn, KindMod(63), KindMod(32), KindMod(30), KindColour(0x46849E)}},   // 147 Loota
    {17, 148, {kKindOwn, KindMod(63), KindMod(7), KindMod(2), KindColour(0x3E6275)}},   // 148 Sneaka
    {17, 149, {kKindOwn, KindMod(63), KindMod(28), KindMod(12), KindMod(3), KindColour(0x333396)}},   // 149 Bigboy
    {17, -1, {kKindOwn, KindMod(63)}},   // any other kind
    {18, 18, {kKindOwn, KindMod(30), kKindOwn}},   // 18 Hyena
    {18, 150, {kKindOwn, KindMod(30), KindColour(0x46849E)}},   // 150 Dune Snarler
    {18, 151, {kKindOwn, KindMod(30), KindColour(0x404040)}},   // 151 Hound
    {18, -1, {kKindOwn}},   // any other kind
    {19, 19, {kKindOwn, KindMod(13), KindMod(49), kKindOwn}},   // 19 Spikehog
    {19, 152, {kKindOwn, KindMod(49), KindMod(30), KindMod(13), KindColour(0x46849E)}},   // 152 Needler
    {19, 153, {kKindOwn, KindMod(49), KindMod(39), KindMod(13), KindColour(0x3E6275)}},   // 153 Razorclaw
    {19, -1, {kKindOwn}},   // any other kind
    {21, 21, {kKindOwn, KindMod(63), KindMod(65), KindMod(32), kKindOwn}},   // 21 Imp
    {21, 154, {kKindOwn, KindMod(63), KindMod(65), KindMod(16), KindColour(0x404040)}},   // 154 Little Devil
    {21, 155, {kKindOwn, KindMod(63), KindMod(65), KindMod(9)}},   // 155 Bloated Imp
    {21, -1, {kKindOwn, KindMod(63), KindMod(65)}},   // any other kind
    {23, 160, {kKindOwn, KindMod(65), KindMod(7), KindColour(0x333396)}},   // 160 Hellhound
    {23, 161, {kKindOwn, KindMod(65), KindMod(4), KindColour(0x404040)}},   // 161 Demon Dog
    {23, -1, {kKindOwn, KindMod(65)}},   // any other kind
    {24, 24, {kKindOwn, KindMod(66), KindMod(11), KindMod(16), KindMod(28), kKindOwn}},   // 24 Golem
    {24, 156, {kKindOwn, KindMod(41), KindMod(16), KindMod(37), KindColour(0x0B3BFA)}},   // 156 Molten Giant
    {24, 157, {kKindOwn, KindMod(30), KindMod(27), KindMod(37), KindColour(0xFFFFFF)}},   // 157 Rumbler
    {24, -1, {kKindOwn}},   // any other kind
    {25, 158, {kKindOwn, KindMod(65), KindMod(30), KindMod(2), KindColour(0x46849E)}},   // 158 Swooper
    {25, 159, {kKindOwn, KindMod(65), KindMod(27), KindColour(0x404040)}},   // 159 Winged Demon
    {25, -1, {kKindOwn, KindMod(65)}},   // any other kind
    {29, -1, {KindMod(61)}},   // any kind
    {30, 207, {KindMod(61), KindMod(28)}},   // 207 Royal Guard
    {30, -1, {KindMod(61)}},   // any other kind
    {31, 208, {KindColour(0x00D7FF), KindMod(29), KindMod(37), KindMod(48), KindMod(14)}},   // 208 King Slime
    {31, 209, {KindMod(74), KindColour(0xFA00B4)}},   // 209 Ooze
    {31, -1, {}},   // any other kind
    {32, 210, {KindMod(63), KindMod(9), KindColour(0x0046FF)}},   // 210 Volatile Goo
    {32, -1, {KindMod(63)}},   // any other kind
    {33, 33, {kKindOwn, KindMod(11)}},   // 33 Gargoyle
    {33, 215, {kKindOwn, KindMod(56), KindMod(16), KindMod(41), KindMixOwn(0x0046FF, 0.5)}},   // 215 Gargoyle of Fire
    {33, 216, {kKindOwn, KindMod(57), KindMod(6), KindMod(22), KindMixOwn(0xFFBE00, 0.3)}},   // 216 Gargoyle of Frost
    {33, 217, {kKindOwn, KindMod(59), KindMod(18), KindMod(74), KindColour(0x32B5AC)}},   // 217 Gargoyle of Poison
    {33, 218, {kKindOwn, KindMod(58), KindMod(10), KindMod(33), KindMixOwn(0xE6FF00, 0.5)}},   // 218 Gargoyle of Lightning
    {33, 219, {kKindOwn, KindMod(72), KindMod(21), KindMod(5), KindMod(38), KindMixBlack(0xFA00B4, 0.5)}},   // 219 Gargoyle of Shadow
    {33, 220, {kKindOwn, KindMod(60), KindMod(53), KindMod(45), KindMixOwn(0x00D7FF, 0.5)}},   // 220 Gargoyle of Light
    {33, -1, {kKindOwn}},   // any other kind
    {34, 211, {KindColour(0x0606C0), KindMod(80)}},   // 211 Healing Pylon
    {34, 212, {KindColour(0xFFBE00), KindMod(80)}},   // 212 Freezing Pylon
    {34, 213, {KindColour(0x32B5AC), KindMod(80)}},   // 213 Toxic Pylon
    {34, 214, {KindColour(0x0606C0), KindMod(80)}},   // 214 Super Healing Pylon
    {34, -1, {KindMod(80)}},   // any other kind
    {199, 200, {KindMod(68), KindMod(30), kKindPick}},   // 200 Mystical Stag
    {199, 201, {KindMod(68), KindMod(20), kKindPick}},   // 201 Mystical Pixie
    {199, 202, {KindMod(68), KindMod(28), KindMod(27), KindMod(12), kKindPick}},   // 202 Mystical Treant
    {199, -1, {KindMod(68), kKindPick}},   // any other kind
};

} // namespace

namespace qvx_units {

using namespace ::qvx;

class MonsterAffixKindsBase : public Script {
public:
    using Script::Script;

protected:
    // The row of the kind within the type's rows, else the type's row for
    // any other kind; null for a type without rows.
    static const SKindRow* KindsRowOf(int type, int kind)
    {
        const SKindRow* fallback = nullptr;
        for (const SKindRow& row : kKindRows) {
            if (row.type != type) continue;
            if (row.kind == kind) return &row;
            if (row.kind == kKindAnyOther) fallback = &row;
        }
        return fallback;
    }
    void KindsRun(const SKindStep& step)
    {
        switch (step.op) {
        case EKindStepOp::End: break;
        case EKindStepOp::OwnColour: Self(I::mod_color) = Self(I::my_color).Get(); break;
        case EKindStepOp::AddMod: CallScript(qvx_Script_monsterAddMod, {step.value}); break;
        case EKindStepOp::Colour: Self(I::mod_color) = step.value; break;
        case EKindStepOp::MixOwn:
            Self(I::mod_color) = Call(F::merge_colour, {step.value, Self(I::my_color).Get(), step.mix});
            break;
        case EKindStepOp::MixBlack: Self(I::mod_color) = Call(F::merge_colour, {step.value, 0, step.mix}); break;
        case EKindStepOp::Pick:
            Self(I::mod_color) = Call(F::choose, {kKindPickColours[0], kKindPickColours[1], kKindPickColours[2]});
            break;
        case EKindStepOp::Alpha: Self(I::def_alpha) = step.value; break;
        case EKindStepOp::Append: Self(I::txt) = Self(I::txt).Get() + Value(step.text); break;
        }
    }
};

} // namespace qvx_units

// monsterGetMods(type, kind): the built-in mods and tint of the current
// monster's kind.
QVX_SCRIPT_NO_VALUE_ON(MonsterAffixKindsBase, monsterGetMods)
{
    const SKindRow* row = KindsRowOf(ToInt(Trunc(ArgReal(0))), ToInt(Trunc(ArgReal(1))));
    if (row == nullptr) return;
    for (const SKindStep& step : row->steps) {
        if (step.op == EKindStepOp::End) break;
        KindsRun(step);
    }
}
