// The pages of menuSetState around a running game and its end: the quit
// question of the title, the pause page and its exit questions, saving and
// leaving, returning to the game, and the game-over page with its respawns.
#include "game/scripts/menus/MenuScreens.h"

namespace {

constexpr int kGameOverPage = 25;
constexpr int kGameStatPaidForRespawns = 85;
constexpr int kGameHomeArea = 0, kGameModeArea = 997;

} // namespace

namespace qvx_units {

bool MenuScreens::QuitQuestion()
{
    SetMenu(I::backstate, 0);
    Text(x0, y0, "Really quit?");
    Button(x0, y0 + 48, "No", 0, 0);
    Button(x0, y0 + 68, "Yes", 1, 7);
    Center();
    SetMenu(I::menuMaxPos, 1);
    return true;
}

bool MenuScreens::QuitGame()
{
    Call(F::game_end);
    return true;
}

bool MenuScreens::PausePage()
{
    SetMenu(I::backstate, 22);
    Text(x0, y0 - 38, "Game Paused");
    Button(x0, y0 + 28, "Options", 0, 5);
    Button(x0, y0 + 48, "Help", 1, 30);
    Button(x0, y0 + 68, "Save & Exit To Menu", 2, 24);
    Button(x0, y0 + 88, "Save & Exit To Desktop", 3, 49);
    Button(x0, y0 + 128, "Return to Game", 4, 22);
    Center();
    SetMenu(I::menuMaxPos, 4);
    return true;
}

// "Save & Exit To Menu" (24) and "Save & Exit To Desktop" (49).
bool MenuScreens::ExitQuestion(int page)
{
    SetMenu(I::backstate, 16);
    Text(x0, y0 - 38,
         page == 24 ? "Really exit to menu?#All progress will be saved."
                    : "Really exit to desktop?#All progress will be saved.");
    Button(x0, y0 + 48, "No", 0, 16);
    Button(x0, y0 + 68, "Yes", 1, page == 24 ? 23 : 50);
    Center();
    SetMenu(I::menuMaxPos, 1);
    return true;
}

// Every joined player's hero is saved, then the game ends 30 steps later.
bool MenuScreens::SaveAndQuit()
{
    Text(x0, y0, "Saving...");
    SetMenu(I::backstate, menus::kNoone);
    CallScript(qvx_Script_audioStopMusic);
    QVX_WITH(ids::object::SYSTEM)
    {
        for (int p = 0; p < 4; ++p)
            if (Active(p)) CallScript(qvx_Script_characterSave, {p});
    }
    CallScript(qvx_Script_gameEndPrepare);
    return true;
}

bool MenuScreens::ReturnToGame()
{
    QVX_WITH(ids::object::SYSTEM) CallScript(qvx_Script_game_pause, {0});
    return true;
}

bool MenuScreens::SaveToTitle()
{
    QVX_WITH(ids::object::SYSTEM)
    {
        for (int p = 0; p < 4; ++p)
            if (Active(p)) CallScript(qvx_Script_characterSave, {p});
        CallScript(qvx_Script_game_pause, {0});
    }
    CallScript(qvx_Script_dunPrepareExitToMenu);
    return true;
}

// The respawn choices under the lines of what killed the players: a
// challenge area offers only its exit, a boss area only the free respawn at
// home, elsewhere two paid respawns and the free one.
bool MenuScreens::GameOverPage()
{
    SetMenu(I::backstate, kGameOverPage);
    const Real mode = Global(G::gamemode).AsReal();
    const char* home = mode == 2 || mode == 3 ? "Varuv's Domain" : "The Quorvanth";
    Call(F::draw_set_font, {Global(G::font).At(3)});
    Real h = Call(F::string_height, {"AA"}).AsReal() + 12;
    Call(F::draw_set_font, {Global(G::font).At(2)});
    for (int i = 0; i < 4; ++i) h += Call(F::string_height, {Global(G::killer).At(i)}).AsReal() + 10;
    h -= 100;
    const bool boss = CallScript(qvx_Script_areaCheckBossfight, {Global(G::worldlocation)}).IsTrue();
    const bool special = CallScript(qvx_Script_areaCheckSpecial, {Global(G::worldlocation)}).IsTrue();
    StringBuilder spawnHome;
    spawnHome << "Spawn in " << home;
    const Value homeLabel = spawnHome.Take();
    if (special) {
        Button(x0, y0 + h, "Exit the challenge", 0, 29);
        SetMenu(I::menuMaxPos, 0);
    } else if (boss) {
        Button(x0, y0 + h, homeLabel, 0, 28);
        SetMenu(I::menuMaxPos, 0);
    } else {
        const Value corpse = Call(F::floor, {CallScript(qvx_Script_equipmentCalculateValue, {0}) * Value(2)});
        CallScript(qvx_Script_menuCreateResurrectButton,
                   {x0, y0 + 28 + h, "Spawn on corpse -", corpse, 0, 27, ids::spr_crystal_icon});
        const Value entry = Call(F::floor, {CallScript(qvx_Script_equipmentCalculateValue, {0})});
        CallScript(qvx_Script_menuCreateResurrectButton,
                   {x0, y0 + 48 + h, "Spawn at entry -", entry, 1, 26, ids::spr_crystal_icon});
        Button(x0, y0 + 68 + h, homeLabel, 2, 28);
        SetMenu(I::menuMaxPos, 2);
    }
    Center();
    return true;
}

// A paid respawn at the entry (26) or on the corpse (27). The button only
// lets a player who holds the price through; here the payment is still
// capped at the crystals held.
bool MenuScreens::PaidRespawn(int page)
{
    const Value value = CallScript(qvx_Script_equipmentCalculateValue, {0});
    const Value cost = Call(F::floor, {page == 27 ? value * Value(2) : value});
    const Value paid = Call(F::min, {CallScript(qvx_Script_currencyGet, {0}), cost});
    CallScript(qvx_Script_currencyDeduct, {0, paid});
    CallScript(qvx_Script_statAdd, {0, kGameStatPaidForRespawns, paid});
    Global(G::gameover) = 0;
    QVX_WITH(ids::object::SYSTEM)
    {
        Set(B::alarm, 5, 8);
        Self(I::spawndoor) = page == 26 ? 1 : 0;
    }
    QVX_WITH(ids::object::SYSTEM) CallScript(qvx_Script_game_pause, {0});
    return true;
}

bool MenuScreens::HomeRespawn()
{
    Global(G::gameover) = 0;
    Global(G::portalFlag) = 0;
    Global(G::portalState) = 0;
    QVX_WITH(ids::object::obj_player)
    {
        Self(I::death) = 1;
        CallScript(qvx_Script_playerSetSpawnTime, {2, 1});
        Self(I::playercontrol) = 0;
    }
    QVX_WITH(ids::object::SYSTEM) CallScript(qvx_Script_game_pause, {0});
    const Real mode = Global(G::gamemode).AsReal();
    if (mode == 2 || mode == 3) {
        CallScript(qvx_Script_playerRemoveAllCooldowns, {-3});
        if (Global(G::anomalyBossFight).Get().IsTrue()) {
            CallScript(qvx_Script_sessionGenerateAnomalyID);
            CallScript(qvx_Script_dunClearAnomaly);
            Global(G::anomalySave) = 0;
        }
        CallScript(qvx_Script_world_goto, {kGameModeArea});
    } else {
        CallScript(qvx_Script_world_goto, {kGameHomeArea});
    }
    return true;
}

bool MenuScreens::LeaveChallenge()
{
    Global(G::gameover) = 0;
    Global(G::portalFlag) = 0;
    QVX_WITH(ids::object::obj_player)
    {
        Self(I::death) = 1;
        Self(I::alive) = 1;
        CallScript(qvx_Script_playerSetSpawnTime, {2, 1});
        Self(I::playercontrol) = 0;
    }
    QVX_WITH(ids::object::SYSTEM) CallScript(qvx_Script_game_pause, {0});
    CallScript(qvx_Script_playerRemoveAllCooldowns, {-3});
    CallScript(qvx_Script_world_goto, {Global(G::worldprevious)});
    return true;
}

} // namespace qvx_units
