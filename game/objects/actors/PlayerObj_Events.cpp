// The player's user events (death, set-up, level and mastery up, the owner's
// death notice, the end of an animation), its animation end and path end,
// and its drawing.
#include "game/objects/actors/ActorObj.h"
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kPlayerObjMaxLevel = 100;
constexpr int kPlayerObjLevelSoundPriority = 100;
constexpr int kPlayerObjMasteryTint = 65280;
constexpr int kPlayerObjDying = 3;

} // namespace

namespace qvx_units {

struct PlayerObjEvents : qvx::Script {
    using Script::Script;

    int Player() { return qvx::ToInt(qvx::Trunc(Self(qvx::I::ID).AsReal())); }

    // Health and mana refilled and the floating text over a living player.
    void Celebrate(const char* text, bool tinted)
    {
        using namespace qvx;
        if (Self(I::death).Get().IsTrue()) return;
        Self(I::hp) = Self(I::maxhp).Get();
        Self(I::mana) = Self(I::maxmana).Get();
        const int32_t shown = ToInt(Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::obj_levelup}).AsReal());
        Set(shown, I::papi, Get(B::id));
        Set(shown, I::txt, text);
        if (tinted) {
            QVX_WITH(shown) { Set(B::image_blend, kPlayerObjMasteryTint); }
        }
    }
};

} // namespace qvx_units

// The player dies: the respawn countdown, and the death animation once.
QVX_EVENT(obj_player, Other, 10)
{
    qvx_units::PlayerObjEvents e(self, other, 0, nullptr);
    const int p = e.Player();
    const Value player = Self(I::ID).Get();
    Self(I::death) = 1;
    Global(G::isalive).SetAt(p, 0);
    Call(F::path_end);
    Self(I::SPEED) = 0;
    Self(I::tumble) = 0;
    Self(I::canmove) = 0;
    Global(G::skillQ).SetAt(p, -1);
    CallScript(qvx_Script_GUIsetPage, {player, -1});
    if (CallScript(qvx_Script_playerGetCount).AsReal() > 1)
        CallScript(qvx_Script_playerSetSpawnTime, {300, 0});
    else
        CallScript(qvx_Script_playerSetSpawnTime, {15, 1});
    if (Self(I::animstate).AsReal() != kPlayerObjDying) {
        CallScript(qvx_Script_GUIflagBarUpdate, {player});
        CallScript(qvx_Script_GUIcreateDisplay, {player});
        CallScript(qvx_Script_playerSetAnimation, {kPlayerObjDying});
        CallScript(qvx_Script_buffClearAll);
    }
}

// Set-up of a player instance the roster made.
QVX_EVENT(obj_player, Other, 13)
{
    CallScript(qvx_Script_playerIni, {Self(I::ID)});
    CallScript(qvx_Script_playerSetAnimation, {0});
}

QVX_EVENT(obj_player, Other, 16)
{
    qvx_units::PlayerObjEvents e(self, other, 0, nullptr);
    const int p = e.Player();
    Global(G::statrecalc).SetAt(p, 1);
    const bool top = Global(G::playerlevel).At(p).AsReal() == kPlayerObjMaxLevel;
    CallScript(qvx_Script_audioQueueSound,
               {top ? ids::sound::snd_levelup_max : ids::sound::snd_levelup, kPlayerObjLevelSoundPriority});
    e.Celebrate(top ? "Max level!" : "Level up!", false);
}

QVX_EVENT(obj_player, Other, 17)
{
    qvx_units::PlayerObjEvents e(self, other, 0, nullptr);
    Global(G::statrecalc).SetAt(e.Player(), 1);
    CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_mastery_up, kPlayerObjLevelSoundPriority});
    e.Celebrate("Mastery up!", true);
}

// The owner died (a player is its own owner): only the slow and the queued
// skill go.
QVX_EVENT(obj_player, Other, 19)
{
    qvx_units::PlayerObjEvents e(self, other, 0, nullptr);
    Self(I::slowAm) = 0;
    Global(G::skillQ).SetAt(e.Player(), -1);
}

QVX_EVENT(obj_player, Other, 25) {}

QVX_EVENT(obj_player, Other, 7)
{
    EventUser(14);
}

// An animation ended: actions hand back to idle, the death pose holds.
QVX_EVENT(obj_player, Other, 24)
{
    const int state = ToInt(Trunc(Self(I::animstate).AsReal()));
    if (state == 2 || (state >= 4 && state <= 9)) {
        CallScript(qvx_Script_playerSetAnimation, {0});
        if (!Self(I::knockback).Get().IsTrue() && !Self(I::pulled).Get().IsTrue()) Self(I::canmove) = 1;
        Self(I::attacking) = 0;
        Self(I::tumble) = 0;
    } else if (state == kPlayerObjDying) {
        Set(B::image_speed, 0);
        Set(B::image_index, Get(B::image_number) - 1);
        if (!Global(G::gameover).Get().IsTrue() && !Self(I::spawning).Get().IsTrue())
            CallScript(qvx_Script_GUIcreateDisplay, {Self(I::ID)});
    }
}

// A click-to-move walk arrived: stop, and do what the click asked for.
QVX_EVENT(obj_player, Other, 8)
{
    Self(I::pathforce) = 0;
    if (Self(I::death).Get().IsTrue() || !Global(G::clicktomove).Get().IsTrue() || Self(I::tumble).Get().IsTrue())
        return;
    Call(F::path_clear_points, {Self(I::myPath)});
    Self(I::walk) = 0;
    Self(I::running) = 0;
    Self(I::SPEED) = 0;
    CallScript(qvx_Script_playerSetAnimation, {0});
    if (Global(G::transition).Get().IsTrue()) Self(I::moveInteractObj) = -4;
    if (Self(I::moveInteractObj).AsReal() != -4) {
        CallScript(qvx_Script_playerInteractNearest, {Self(I::moveInteractObj)});
        Self(I::moveInteractObj) = -4;
    }
}

QVX_EVENT(obj_player, Draw, 0)
{
    const Value player = Self(I::ID).Get();
    if (Self(I::updategui).Get().IsTrue()) {
        CallScript(qvx_Script_GUIUpdateBars, {player});
        CallScript(qvx_Script_GUIUpdateBuffs, {player});
        CallScript(qvx_Script_GUIrefreshDisplay, {player});
        Self(I::updategui) = 0;
    } else if (!Self(I::buffupdated).Get().IsTrue()) {
        Self(I::buffupdated) = 1;
        CallScript(qvx_Script_GUIUpdateBuffs, {player});
    }
    CallScript(qvx_Script_playerDraw, {Get(B::x), Get(B::y), 1});
    const Real x = GetReal(B::x), y = GetReal(B::y);
    if (Global(G::drawhitbox).Get().IsTrue()) {
        const Real w = Self(I::hitbox_width).AsReal(), h = Self(I::hitbox_height).AsReal();
        const Real up = Self(I::hitbox_y).AsReal();
        Call(F::draw_set_colour, {65280});
        Call(F::draw_rectangle, {x - w, y - up - h, x + w, y - up + h, 1});
    }
    if (Global(G::drawcolbox).Get().IsTrue()) {
        const Real w = Self(I::boundary_width).AsReal(), h = Self(I::boundary_height).AsReal();
        Call(F::draw_set_colour, {255});
        Call(F::draw_rectangle, {x - w, y - h, x + w, y + h, 1});
    }
}
