// The fixture of the player stat tests: the stand-in game with the roster
// made at start-up, the class tables the world's class set-up fills, and
// player instances of a chosen class and level.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/ActorsCombatFixture.h"
#include "game/scripts/players/Players_Stats.h"

namespace G = qvx::G;
namespace I = qvx::I;
namespace B = qvx::B;

class PlayersStatsTest : public ActorsCombatTest {
protected:
    void SetUp() override
    {
        ActorsCombatTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The scripts called without an instance run on this one.
        caller = Make("monster", -500, -500);
        StartLog();
        Global(G::areaVisited) = CallBuiltin("ds_map_create");
        Global(G::actUnlocked) = CallBuiltin("ds_map_create");
        Global(G::worldseed) = CallBuiltin("ds_map_create");
        for (int p = 0; p < 4; ++p) Global(G::activeSkillSelectMap).SetAt(p, CallBuiltin("ds_map_create"));
        CallScript("multiPlayersIni");
        // The class tables that the world's class set-up fills.
        const double health[] = {0, 60, 70, 50, 40}, healthIncr[] = {0, 4000, 6000, 1500, 1300};
        const double mana[] = {0, 20, 20, 22, 25}, manaIncr[] = {0, 1700, 2000, 2200, 3000};
        const double dmg[] = {0, 11, 13, 10, 10}, dmgIncr[] = {0, 250, 300, 200, 200};
        const double regen[] = {0, 0.01, 0.02, 0.01, 0.01}, reduction[] = {0, 0.3, 0.3, 0, 0};
        for (int c = 0; c < 5; ++c) {
            Global(G::classHealth).SetAt(c, health[c]);
            Global(G::classHealthIncr).SetAt(c, healthIncr[c]);
            Global(G::classMana).SetAt(c, mana[c]);
            Global(G::classManaIncr).SetAt(c, manaIncr[c]);
            Global(G::classDmg).SetAt(c, dmg[c]);
            Global(G::classDmgIncr).SetAt(c, dmgIncr[c]);
            Global(G::classHPR).SetAt(c, regen[c]);
            Global(G::classMPR).SetAt(c, regen[c]);
            Global(G::classDmgRed).SetAt(c, reduction[c]);
            for (int e = 0; e < 7; ++e) Global(G::classEleRes).SetAt(c, e, c == 1 ? 0.15 : 0.0);
        }
        Global(G::enchantmax) = 10;
        Global(G::setIndex) = CallBuiltin("ds_map_create");
        Global(G::monsterlevel) = 1;
        CallScript("itemGearScoreIni");   // the gear score weights of start-up
    }

    // A player instance of number p and class c at level L, with its stats
    // at the class's base.
    CObjectInstance* Hero(int p, int c, int level = 1)
    {
        Global(G::playerclass).SetAt(p, c);
        Global(G::playerlevel).SetAt(p, level);
        CObjectInstance* hero = Player(p);
        Var(hero, I::ragetick) = 1;
        Var(hero, I::soultick) = 1;
        CallScript("playerCalcBaseStats", {}, hero);
        return hero;
    }
    double Stat(int p, int stat) { return CallScript("statGet", {p, stat}).AsReal().d; }
    // Points of player p in the skills.
    void Learn(int p, std::initializer_list<double> skills, double points)
    {
        for (double s : skills) CallBuiltin("ds_map_set", {Global(G::playertalents).At(p), s, points});
    }
    // A skill's effect at player p's level of it.
    double E(int p, double skill)
    {
        const qvx::Value level = CallScript("skillGetLevel", {p, skill});
        return CallScript("skillGetEffect", {skill, level, p}).AsReal().d;
    }
    double RawStat(int p, int stat)
    {
        return CallBuiltin("ds_map_find_value", {Global(G::playerstats).At(p), stat}).AsReal().d;
    }
    double At(G::GlobalSlot slot, int p) { return Global(slot).At(p).AsReal().d; }
    double PlayerVar(int p, const char* key)
    {
        return CallBuiltin("ds_map_find_value", {Global(G::playerVars).At(p), key}).AsReal().d;
    }
    int LogCount(const std::string& line)
    {
        const std::vector<std::string> log = LogMessages();
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    // The first item id of the item tables with that type.
    double ItemOfType(double type)
    {
        for (int id = 0; id < 2000; ++id)
            if (CallScript("itemGetType", {id}).AsReal().d == type) return id;
        ADD_FAILURE() << "no item of type " << type;
        return -1;
    }
    // Puts an item map (key, value pairs) into equipment slot s of player p.
    void Equip(int p, int s, std::initializer_list<std::pair<const char*, double>> fields)
    {
        const Value item = CallBuiltin("ds_map_create");
        for (const auto& f : fields) CallBuiltin("ds_map_set", {item, f.first, f.second});
        CallBuiltin("ds_grid_set", {Global(G::playerequipment).At(p), s, 0, CallBuiltin("ds_map_write", {item})});
        CallBuiltin("ds_grid_set", {Global(G::playerequipment).At(p), s, 1, 1});
        CallBuiltin("ds_map_destroy", {item});
    }
};
