// A new local player joining the roster, and the set-up of a player's
// instance when it is created or revived.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(lightIni);
QVX_DECLARE_SCRIPT(classSetHueTol);
QVX_DECLARE_SCRIPT(classGetBaseColor);
QVX_DECLARE_SCRIPT(playerSetInstance);

namespace {

// The roster has four places.
constexpr int kPartyPlaces = 4;

} // namespace

// Takes the next place of the roster for a new player with a default name
// no earlier player holds. The name source gives one fixed name, so after a
// clash the name is tried again with a number after it; with at most three
// earlier players a free name is found by the fourth try. A fifth player is
// refused.
QVX_SCRIPT(playerAdd)
{
    const int p = ToInt(Trunc(Global(G::players).AsReal()));
    if (p < 0 || p >= kPartyPlaces) {
        CallScript(qvx_Script_debug_log_add, {"no free player place"});
        return 0;
    }
    Global(G::playerisactive).SetAt(p, 1);
    const Value base = CallScript(qvx_Script_playerGetRandomName);
    for (int attempt = 0; attempt <= p; ++attempt) {
        Value name = base;
        if (attempt > 0) {
            StringBuilder numbered;
            numbered << base << " " << Real(attempt + 1);
            name = numbered.Take();
        }
        Global(G::playername).SetAt(p, name);
        bool clash = false;
        for (int i = 0; i < p; ++i) {
            if (Global(G::playername).At(i) != name) continue;
            clash = true;
            StringBuilder line;
            line << "name taken: " << Call(F::string, {Global(G::playername).At(i)});
            CallScript(qvx_Script_debug_log_add, {line.Take()});
        }
        if (!clash) break;
    }
    Global(G::players) = Global(G::players).Get() + Value(1);
    return 0;
}

// Sets up player `player`'s instance (self): its collision box, its place in
// the roster, its starting state, light, alarms, colours, stats and
// animation; a character at level 0 gets its first level here.
QVX_SCRIPT(playerIni)
{
    const Value player = Arg(0);
    const int p = ToInt(Trunc(player.AsReal()));
    CallScript(qvx_Script_collision_ini, {5, 5, 6, 12, 12});
    CallScript(qvx_Script_playerSetInstance, {player, Get(B::id)});

    Self(I::ragetick) = 1;
    Self(I::soultick) = 1;
    Self(I::foe) = ids::object::enemy;
    Self(I::friend_) = ids::object::friendly;
    Self(I::hpwarning) = 0;
    Self(I::tarx) = Get(B::x);
    Self(I::tary) = Get(B::y);
    Self(I::def_alpha) = 1;
    for (I::InstanceSlot s : {I::healthpercentage, I::manapercentage, I::hprpercentage, I::mprpercentage,
                              I::thornspercentage, I::dmgpercentage})
        Self(s) = 1;
    for (I::InstanceSlot s : {I::spawntimemax, I::spawntime, I::vampcd, I::leechcd, I::thornsElement, I::buffupdated})
        Self(s) = 0;
    Self(I::regtick) = 6;
    Self(I::collided) = 0;
    Self(I::updategui) = 1;
    Self(I::thorns) = 0;
    Self(I::mf) = 0;
    Set(B::alarm, 60, 1);

    Self(I::moveInteractObj) = -4;
    Self(I::moveAttack) = 0;
    Self(I::mouseCooldown) = 5;
    Self(I::pathforce) = 0;
    Self(I::clickInteract) = 0;
    Self(I::clicktomoveActive) = 0;
    for (I::InstanceSlot s : {I::sprite_move, I::sprite_attack, I::sprite_death, I::sprite_special}) Self(s) = -4;
    Self(I::sprite_idle) = ids::sprite::spr_templar_idle;
    Self(I::canaim) = 1;
    Self(I::ID) = player;
    Self(I::spellslot) = 0;
    Self(I::myspell) = -4;
    CallScript(qvx_Script_lightIni, {1, 96, Global(G::lighting_src_col), 1, 0});

    Self(I::canmove) = 1;
    Self(I::movetimer) = 0;
    Self(I::inportal) = 0;
    Global(G::isalive).SetAt(p, 1);
    Self(I::class_) = Global(G::playerclass).At(p);
    Self(I::animstate) = 0;
    Self(I::base_image_speed) = 0.1;
    Self(I::facedir) = 0;
    Self(I::prevface) = 0;
    Self(I::nearestLoot) = -4;
    Self(I::aimdir) = 0;
    Self(I::maxspell) = 2;
    for (I::InstanceSlot s : {I::sprinting, I::tumble, I::blocking}) Self(s) = 0;
    Self(I::playercontrol) = 1;
    Self(I::drawInteract) = 0;
    Self(I::inspectItem) = -4;
    Set(B::alarm, 120, 9);
    Set(B::alarm, 180, 8);

    Self(I::moveSpeed) = 2;
    Self(I::bonusMoveSpeed) = 0;
    Self(I::moveAcc) = 0.5;
    for (int k = 0; k < 6; ++k) Self(I::spell).SetAt(k, -4);
    Self(I::name) = Global(G::playername).At(p);
    Self(I::my_color) = CallScript(qvx_Script_classGetBaseColor, {Self(I::class_).Get()});
    for (I::InstanceSlot s : {I::mana, I::hp, I::maxhp, I::maxmana, I::stamina, I::absorb, I::maxabsorb}) Self(s) = 0;
    Self(I::mod_color) = Self(I::my_color).Get();

    CallScript(qvx_Script_statSet, {player, 80, 0});
    CallScript(qvx_Script_playerCalcBaseStats);
    CallScript(qvx_Script_gearRecalculate, {player});
    Self(I::hp) = Self(I::maxhp).Get();
    Self(I::mana) = Self(I::maxmana).Get();
    Self(I::stamina) = Self(I::maxstamina).Get();
    Self(I::attacktype) = 0;
    CallScript(qvx_Script_classSetHueTol, {Self(I::class_).Get()});
    CallScript(qvx_Script_playerSetAnimation, {0});
    Call(F::path_clear_points, {Self(I::myPath).Get()});
    if (Global(G::playerlevel).At(p).AsReal() == Real(0)) CallScript(qvx_Script_playerLevelUp, {player});
    CallScript(qvx_Script_debug_log_add, {"player ini done"});
    return 0;
}
