// The buffs whose effect comes from skill numbers, the shields, invisibility,
// the bad-luck death and the crowd control of the debuffs.
#include "game/scripts/buffs/BuffsCalc_Internal.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/players/Players.h"

QVX_DECLARE_SCRIPT(allPlayersDead);

namespace {

// The light each shield buff gives its shield object (blue-green-red).
struct BuffsCalcShield {
    int buff;
    double colour;    // -1: white mixed with cyan, made when needed
};
constexpr BuffsCalcShield kBuffsCalcShields[] = {
    {125, 0x40FFB9}, {134, -1}, {165, 0x00FF00}, {173, 0xE6FF00}, {203, 0xFFBE00}, {210, 0xFA00B4},
};

} // namespace

namespace qvx_units {

bool BuffsCalcColumn::Special(int id)
{
    switch (id) {
    case 5:
        Visual(5);
        Stat(67, E(426, L(426)));
        return true;
    case 49: case 133:
        Stat(44, 0.5);
        Stat(27, V(44, Amount()));
        Stat(28, V(44, Amount()));
        Visual(id);
        return true;
    case 51: {
        Self(I::sprite_idle) = ids::sprite::spr_w_wraith_idle;
        const Value d = D(190, Amount());
        const Value e = E(190, Amount());
        Stat(58, d);
        Scale(I::manareg, e + 1);
        Stat(28, StatOf(28) * e);
        return true;
    }
    case 54: case 123: case 124:
        Stat(40, 0.5);
        Self(I::hprpercentage) += Real(1);
        Self(I::mprpercentage) += Real(1);
        Visual(id);
        return true;
    case 66: {
        const Value e = CallScript(qvx_Script_skillGetEffect, {82, 1, pn});
        const Value v = CallScript(qvx_Script_skillGetValue, {82, 1, 1});
        Stat(40, e);
        Self(I::attackspeed) += v / 100;
        Self(I::moveSpeed) += 2 * (v / 100);
        return true;
    }
    case 67: Stat(41, CallScript(qvx_Script_skillGetEffect, {93, 1, pn})); return true;
    case 68: Self(I::attackspeed) += CallScript(qvx_Script_skillGetEffect, {71, 1, pn}); return true;
    case 78: Stat(43, D(120, 1)); Visual(78); return true;
    case 81: Stat(42, D(129, 1)); Visual(81); return true;
    case 82: Stat(43, E(633, 1)); Visual(82); return true;
    case 87: {
        const Value e = E(667, 1);
        const Value d = D(667, 1);
        Stat(25, e * 100);
        Stat(41, d);
        Visual(87);
        return true;
    }
    case 106: {
        const Value e = E(303, Amount());
        const Value d = D(303, Amount());
        Resistances(e, true);
        Self(I::thornspercentage) += d;
        Visual(106);
        return true;
    }
    case 107: {
        const Value e = E(304, Amount());
        const Value d = D(304, Amount());
        Stat(64, d);
        Stat(70, e);
        Visual(107);
        return true;
    }
    case 108: {
        const Value e = E(305, Amount());
        const Value d = D(305, Amount());
        Stat(65, e);
        Stat(66, e);
        Stat(71, d);
        Visual(108);
        return true;
    }
    case 138: case 139:
        if (id == 138) Stat(39, Amount());
        else Resistances(Amount(), false);
        Visual(id);
        Self(I::thorns) += V(346, L(346));
        Stat(75, E(350, L(350)));
        return true;
    case 143: Stat(45, D(379, L(379))); Self(I::attackspeed) += E(379, L(379)); Visual(143); return true;
    case 144: Stat(45, D(378, L(378))); Self(I::healthpercentage) += E(378, L(378)); Visual(144); return true;
    case 145: Stat(42, D(404, L(404))); Self(I::moveSpeed) += 2 * E(404, L(404)); Visual(145); return true;
    case 146: Stat(42, 0.5); Self(I::attackspeed) += E(405, L(405)); Visual(146); return true;
    case 147: Stat(74, D(406, L(406))); Stat(42, 0.25); Visual(147); return true;
    case 149:
        Visual(149);
        Self(I::healthpercentage) += Amount();
        Self(I::hprpercentage) += Amount();
        Stat(67, E(426, L(426)));
        return true;
    case 150:
        Visual(150);
        Self(I::thornspercentage) += Amount();
        Stat(67, E(426, L(426)));
        return true;
    case 151:
        Stat(40, D(438, L(438)));
        Self(I::thornspercentage) += E(438, L(438));
        Self(I::healthpercentage) += E(438, L(438));
        Visual(151);
        return true;
    case 152:
        Stat(82, CallScript(qvx_Script_skillGetValue, {439, L(439), 0, ID}));
        Stat(81, CallScript(qvx_Script_skillGetValue, {439, L(439), 0, ID}));
        Stat(83, E(439, L(439)));
        Visual(152);
        return true;
    case 154:
        Stat(41, 0.5);
        Stat(25, E(480, L(480)) * 100);
        Stat(59, D(480, L(480)));
        Visual(154);
        return true;
    case 156: Stat(41, D(470, L(470))); Self(I::healthpercentage) += E(470, L(470)); Visual(156); return true;
    case 162: case 163: {
        const int skill = id == 162 ? 503 : 502;
        const Value e = CallScript(qvx_Script_skillGetEffect, {skill, 1, pn});
        const Value d = CallScript(qvx_Script_skillGetDamage, {skill, 1, pn});
        Self(I::attackspeed) += e;
        if (id == 162) {
            Self(I::moveSpeed) += 2 * e;
            Stat(69, e);
        }
        Stat(45, d);
        Visual(id);
        return true;
    }
    case 170: {
        Stat(43, D(533, 1));
        const Value e = E(533, 1);
        Resistances(e, true);
        Visual(170);
        return true;
    }
    case 180: {
        Stat(42, D(568, 1));
        const Value e = E(568, 1);
        Stat(67, e);
        Stat(25, e * 100);
        Visual(180);
        return true;
    }
    case 189: {
        Stat(41, D(599, 1));
        const Value e = E(599, 1);
        Stat(69, e);
        Stat(68, e);
        Visual(189);
        return true;
    }
    case 190: Stat(41, D(598, 1)); Visual(190); return true;
    case 196: {
        Stat(43, D(634, 1));
        const Value e = E(634, 1);
        Self(I::mprpercentage) += e;
        Self(I::hprpercentage) += e;
        Visual(196);
        return true;
    }
    case 201: {
        const Value e = E(667, 1);
        const Value d = D(667, 1);
        const Value v = V(668, 1);
        Stat(60, e);
        Stat(41, d);
        Stat(28, v);
        return true;
    }
    case 209: {
        const Value e = E(697, 1);
        const Value d = D(697, 1);
        Self(I::moveSpeed) += 2 * e;
        Stat(40, d);
        Visual(209);
        return true;
    }
    case 217: {
        const Value e = E(734, 1);
        const Value d = D(734, 1);
        const Value v = V(734, 1);
        Stat(58, d);
        Stat(67, e);
        Stat(28, v);
        Visual(217);
        return true;
    }
    case 218: {
        const Value e = E(732, 1);
        const Value d = D(732, 1);
        Stat(102, d);
        Resistances(e, true);
        Visual(218);
        return true;
    }
    case 125: case 134: case 165: case 173: case 203: case 210: {
        if (id == 134) Visual(134);
        const Value owner = Get(B::id);
        const Value buff(id);
        if (OwnsOne(ids::object::effect_barrier, owner, &buff)) return true;
        double colour = 0;
        for (const BuffsCalcShield& s : kBuffsCalcShields)
            if (s.buff == id) colour = s.colour;
        const Value light = colour >= 0 ? Value(colour) : Call(F::merge_colour, {0xFFFF00, 0xFFFFFF, 0.5});
        const Value shield = Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::effect_barrier});
        QVX_WITH(ToInt(shield.AsReal()))
        {
            Self(I::papi) = owner;
            Self(I::spellpapi) = buff;
            Self(I::light_color) = light;
            if (id == 165) Set(B::sprite_index, ids::sprite::spr_rootveil);
        }
        return true;
    }
    case 10: {
        if (player) Resistances(Amount(), true);
        const Value owner = Get(B::id);
        if (OwnsOne(ids::object::spell_barrier, owner, nullptr)) return true;
        const Value time = Time();
        const Value barrier = Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::spell_barrier});
        QVX_WITH(ToInt(barrier.AsReal()))
        {
            Self(I::papi) = owner;
            Set(B::alarm, time, 0);
        }
        return true;
    }
    case 2: {
        Set(B::image_alpha, 0.11);
        if (player) CallScript(qvx_Script_achievementEarn, {"ach_invis"});
        const Value me = Get(B::id);
        QVX_WITH(ToInt(Self(I::foe).AsReal()))
        {
            if (!CallScript(qvx_Script_isActor, {Get(B::id)}).IsTrue()) continue;
            if (!SelfIsPlayer()) {
                if (Self(I::target).Get() != me) continue;
                Self(I::target) = -4;
                if (!SelfDerives(ids::object::boss)) {
                    Self(I::chase) = 0;
                    CallScript(qvx_Script_path_stop);
                }
            } else {
                const int64_t p = ToInt(Self(I::ID).AsReal());
                if (Global(G::playerTarget).At(p) != me) continue;
                Global(G::playerTarget).SetAt(p, -4);
                Script::Set(ToInt(me.AsReal()), I::targeted, 0);
                Self(I::target) = -4;
            }
        }
        return true;
    }
    case 50: {
        // The bad-luck death. It removes itself first; on an actor that is
        // not a player there is no character to kill.
        SetCell(buffgrid::kRowTime, 0);
        SetCell(buffgrid::kRowId, 0);
        SetCell(buffgrid::kRowValue, 0);
        if (!player) return true;
        if (StatOf(86).AsReal() > 0.5) return true;
        Self(I::hp) = 0;
        CallScript(qvx_Script_GUIflagBarUpdate, {ID});
        EventPerform(7, 10);
        Stat(5, 1);
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_death, 70});
        const int64_t p = ToInt(ID.AsReal());
        Global(G::killer).SetAt(p, Global(G::playername).At(p) + Value(" was killed by bad luck :)"));
        if (CallScript(qvx_Script_allPlayersDead).IsTrue()) {
            CallScript(qvx_Script_killcountEnd);
            QVX_WITH(ids::object::obj_player)
            {
                Set(B::alarm, 9999, 5);
                Self(I::spawning) = 0;
            }
            CallScript(qvx_Script_game_set_over);
        }
        CallScript(qvx_Script_achievementEarn, {"ach_shrine_death"});
        return true;
    }
    case 95:
        Self(I::attackspeed) += Real(0.2);
        CallScript(qvx_Script_playerSetAnimation, {Self(I::animstate)});
        return true;
    case 2001:
        if (player)
            Self(I::attackspeed) =
                Call(F::clamp, {Self(I::attackspeed).Get() - Amount(), 0.2, Self(I::attackspeed)});
        CallScript(qvx_Script_actorSlow, {Amount(), Time()});
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_freeze, 50});
        return true;
    case 2018: CallScript(qvx_Script_actorStun, {Time()}); return true;
    case 2035: Visual(2035); CallScript(qvx_Script_actorStun, {Time()}); return true;
    case 2036: case 2060: Visual(id); CallScript(qvx_Script_actorSlow, {1, Time()}); return true;
    case 2047: case 2063: CallScript(qvx_Script_actorSlow, {Amount(), Time()}); return true;
    default: return false;
    }
}

} // namespace qvx_units
