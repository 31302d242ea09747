// Players joining the roster, set up in the world and put onto walkable
// ground.
#include <string>
#include <vector>

#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Command.h"
#include "game/PlayersStatsFixture.h"

class PlayersPartyWorldTest : public PlayersStatsTest {
protected:
    // DUNGEON w x h, all wall (10) but the floor cells given.
    void Grid(int w, int h, std::initializer_list<std::pair<int, int>> floor)
    {
        const Value grid = CallBuiltin("ds_grid_create", {w, h});
        CallBuiltin("ds_grid_clear", {grid, 10});
        for (const auto& c : floor) CallBuiltin("ds_grid_set", {grid, c.first, c.second, 1});
        Global(G::DUNGEON) = grid;
    }
    double X(CObjectInstance* inst) { return Builtin(inst, B::x).AsReal().d; }
    double Y(CObjectInstance* inst) { return Builtin(inst, B::y).AsReal().d; }
    std::vector<CObjectInstance*> PlayersNumbered(int p)
    {
        std::vector<CObjectInstance*> found;
        for (CObjectInstance* inst : Instances("obj_player"))
            if (Var(inst, I::ID).AsReal().d == p) found.push_back(inst);
        return found;
    }
    std::vector<CObjectInstance*> Instances(const char* object)
    {
        std::vector<CObjectInstance*> out;
        const double count = CallBuiltin("instance_number", {ObjectIndex(object)}).AsReal().d;
        for (int i = 0; i < count; ++i) {
            const double id = CallBuiltin("instance_find", {ObjectIndex(object), i}).AsReal().d;
            out.push_back(Instance_Find(static_cast<int32_t>(id)));
        }
        return out;
    }
};

TEST_F(PlayersPartyWorldTest, SpawnFindPicksTheNearestFloorCellColumnByColumn)
{
    CObjectInstance* hero = Player(0, 0, 0);
    // A floor base cell is used as it is.
    Grid(20, 10, {{10, 4}});
    CallScript("spawnFind", {320, 128}, hero);
    EXPECT_EQ(X(hero), 328);
    EXPECT_EQ(Y(hero), 136);
    // Floor at (+1, -1) and (-1, +1): column -1 comes first.
    Grid(20, 10, {{11, 3}, {9, 5}});
    CallScript("spawnFind", {320, 128}, hero);
    EXPECT_EQ(X(hero), 9 * 32 + 8);
    EXPECT_EQ(Y(hero), 5 * 32 + 8);
    // Two cells away, column -2 first.
    Grid(20, 10, {{12, 4}, {8, 6}});
    CallScript("spawnFind", {320, 128}, hero);
    EXPECT_EQ(X(hero), 8 * 32 + 8);
    EXPECT_EQ(Y(hero), 6 * 32 + 8);
    // The log names the cells of the point, truncated.
    CallScript("spawnFind", {100.7, 50}, hero);
    const std::vector<std::string> log = LogMessages();
    ASSERT_GE(log.size(), 2u);
    EXPECT_NE(log[1].find("Checking player spawns; cells: 3,1"), std::string::npos) << log[1];
    EXPECT_NE(log[0].find("Player spawns found"), std::string::npos) << log[0];
}

TEST_F(PlayersPartyWorldTest, ASearchOnAGridWithoutFloorEndsOnTheStartCell)
{
    CObjectInstance* hero = Player(0, 0, 0);
    Grid(6, 5, {});
    CallScript("spawnFind", {2 * 32 + 5, 3 * 32 + 1}, hero);
    EXPECT_EQ(X(hero), 2 * 32 + 8);
    EXPECT_EQ(Y(hero), 3 * 32 + 8);
    // Also from a corner, and from outside the grid.
    CallScript("spawnFind", {0, 0}, hero);
    EXPECT_EQ(X(hero), 8);
    CallScript("spawnFind", {-64, 400}, hero);
    EXPECT_EQ(X(hero), -2 * 32 + 8);
    EXPECT_EQ(Y(hero), 12 * 32 + 8);
}

TEST_F(PlayersPartyWorldTest, SpawnPlayersSpreadsTheActivePlayersOverTheCell)
{
    Grid(20, 10, {{10, 4}});
    for (int p = 0; p < 4; ++p) Global(G::playerisactive).SetAt(p, p != 1);
    CObjectInstance* heroes[4];
    for (int p = 0; p < 4; ++p) heroes[p] = Hero(p, 2, 5);
    Var(heroes[0], I::spawntimemax) = 40;
    Var(heroes[2], I::spawntimemax) = 5;
    Var(heroes[1], I::SPEED) = 3;
    CallScript("spawnPlayers", {320, 128});
    const double at[4][2] = {{328, 136}, {100, 100}, {344, 136}, {328, 152}};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(X(heroes[p]), at[p][0]) << p;
        EXPECT_EQ(Y(heroes[p]), at[p][1]) << p;
        // Every player instance, placed or not, stands ready.
        EXPECT_EQ(Num(heroes[p], I::SPEED), 0) << p;
        EXPECT_EQ(Num(heroes[p], I::canmove), 1) << p;
    }
    EXPECT_EQ(Num(heroes[0], I::spawntime), 15);
    EXPECT_EQ(Num(heroes[0], I::spawntimemax), 15);
    EXPECT_EQ(Num(heroes[0], I::spawnforce), 1);
    EXPECT_EQ(Num(heroes[2], I::spawntimemax), 5);
}

TEST_F(PlayersPartyWorldTest, SpawnPlayersBringsCompanionsAlongAndRecreatesMissingPlayers)
{
    Grid(20, 10, {{10, 4}});
    Global(G::playerisactive).SetAt(0, 1);
    Global(G::playerisactive).SetAt(1, 1);
    CObjectInstance* hero = Hero(0, 2, 5);
    CObjectInstance* wolf = Actor("obj_pet_wolf_pack", 500, 300);
    CObjectInstance* deadWolf = Actor("obj_pet_wolf_pack", 500, 300);
    CObjectInstance* totem = Actor("obj_pet_treant", 50, 50);
    for (CObjectInstance* pet : {wolf, deadWolf}) Var(pet, I::papi) = Builtin(hero, B::id);
    Var(deadWolf, I::death) = 1;
    Var(totem, I::static_) = 1;
    const double totemId = Builtin(totem, B::id).AsReal().d;
    CallScript("spawnPlayers", {320, 128});
    EXPECT_EQ(X(wolf), 328);
    EXPECT_EQ(Builtin(wolf, B::xprevious).AsReal().d, 328);
    EXPECT_EQ(X(deadWolf), 500);
    EXPECT_FALSE(CallBuiltin("instance_exists", {totemId}).IsTrue());
    // Player 1 had no instance: one is made at its quarter and set up.
    const std::vector<CObjectInstance*> made = PlayersNumbered(1);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(X(made[0]), 344);
    EXPECT_EQ(Y(made[0]), 136);
    EXPECT_EQ(LogCount("=================RECREATED PLAYER!!!!!!!!!!========================"), 1);
}

TEST_F(PlayersPartyWorldTest, JoiningTakesTheNextPlaceWithAFreeName)
{
    Global(G::players) = 0;
    CallScript("playerAdd");
    EXPECT_EQ(Global(G::players).AsReal().d, 1);
    EXPECT_EQ(Global(G::playerisactive).At(0).AsReal().d, 1);
    EXPECT_EQ(LogCount("name taken: Hero"), 0);
    const std::string first = Global(G::playername).At(0).Text();
    // The name source gives one name: every later player clashes with each
    // earlier one until its number makes the name free.
    CallScript("playerAdd");
    CallScript("playerAdd");
    CallScript("playerAdd");
    EXPECT_EQ(Global(G::players).AsReal().d, 4);
    std::vector<std::string> names;
    for (int p = 0; p < 4; ++p) names.push_back(Global(G::playername).At(p).Text());
    EXPECT_EQ(names, (std::vector<std::string>{first, first + " 2", first + " 3", first + " 4"}));
    EXPECT_EQ(LogCount("name taken: " + first), 3);
    EXPECT_EQ(LogCount("name taken: " + first + " 2"), 2);
    // A fifth player is refused.
    CallScript("playerAdd");
    EXPECT_EQ(Global(G::players).AsReal().d, 4);
}

TEST_F(PlayersPartyWorldTest, SetUpGivesANewCharacterItsFirstLevelAndFullResources)
{
    Global(G::playermaxexp) = 100;
    // The idle sprite of the class table, which the world's class set-up fills.
    Global(G::classSprite).SetAt(3, 0, qvx::ids::sprite::spr_templar_idle);
    Global(G::classSpriteSpeed).SetAt(3, 0, 0.2);
    Global(G::playername).SetAt(1, "Ilse");
    for (int level : {0, 5}) {
        SCOPED_TRACE(level);
        Global(G::playerclass).SetAt(1, 3);
        Global(G::playerlevel).SetAt(1, level);
        CObjectInstance* hero = Player(1);
        Var(hero, I::hp) = 1;
        Var(hero, I::spawntime) = -3;
        CallScript("playerIni", {1}, hero);
        EXPECT_EQ(Global(G::playerlevel).At(1).AsReal().d, level == 0 ? 1 : 5);
        EXPECT_GT(Num(hero, I::maxhp), 0);
        EXPECT_EQ(Num(hero, I::hp), Num(hero, I::maxhp));
        EXPECT_EQ(Num(hero, I::mana), Num(hero, I::maxmana));
        EXPECT_EQ(Num(hero, I::stamina), Num(hero, I::maxstamina));
        EXPECT_EQ(Num(hero, I::spawntime), 0);
        EXPECT_EQ(Num(hero, I::sprite_idle), qvx::ids::sprite::spr_templar_idle);
        EXPECT_EQ(Global(G::playerInstance).At(1).AsReal().d, Builtin(hero, B::id).AsReal().d);
        EXPECT_EQ(Global(G::isalive).At(1).AsReal().d, 1);
        EXPECT_EQ(std::string(Var(hero, I::name).Get().Text()), "Ilse");
        const double warden = 96 + 256 * 197 + 65536 * 35;
        EXPECT_EQ(Num(hero, I::my_color), warden);
        EXPECT_EQ(Num(hero, I::mod_color), warden);
        EXPECT_EQ(Builtin(hero, B::alarm, 8).AsReal().d, 180);
        EXPECT_EQ(LogCount("player ini done"), level == 0 ? 1 : 2);
        Command_DestroyInstance(hero);
    }
}
