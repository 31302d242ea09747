// The companions' create events: stats of a monster kind, mods, skill rows,
// distances and names, and what their summoners overwrite afterwards.
#include <map>

#include "game/MonsterObjFixture.h"

using qvx::Value;
namespace I = qvx::I;
namespace obj = qvx::ids::object;
namespace spr = qvx::ids::sprite;

class CompanionObjTest : public MonsterObjTest {
protected:
    // A kind's stats as monsterStatsGet leaves them on a scratch actor.
    CObjectInstance* StatsOf(double kind, double level = 0)
    {
        CObjectInstance* scratch = Spawn(obj::obj_zombie, 900, 900);
        CallScript("monsterStatsGet", {kind, level}, scratch);
        return scratch;
    }
    void ExpectRow(CObjectInstance* c, int row, std::initializer_list<double> values)
    {
        int col = 0;
        for (double v : values) {
            EXPECT_EQ(Row(c, row, col), v) << "row " << row << " column " << col;
            ++col;
        }
    }
};

TEST_F(CompanionObjTest, APixieTakesItsKindsStatsThenItsOwnDistances)
{
    CObjectInstance* pixie = Spawn(obj::obj_pet_pixie);
    EXPECT_EQ(Mods(pixie), std::vector<double>{2});
    EXPECT_EQ(Num(pixie, I::monsterType), 9);
    EXPECT_EQ(Num(pixie, I::level), 0);
    EXPECT_EQ(Num(pixie, I::LOS), 200);
    EXPECT_EQ(Num(pixie, I::returndist), 296);
    EXPECT_EQ(Num(pixie, I::hover), 1);
    EXPECT_EQ(Num(pixie, I::hitbox_width), 9);
    EXPECT_DOUBLE_EQ(Num(pixie, I::my_huetol), 0.08);
    EXPECT_FLOAT_EQ(Built(pixie, qvx::B::image_speed), 0.2f);
    EXPECT_EQ(Text(pixie, I::name), "Pixie");
    ExpectRow(pixie, 0, {obj::spell_charged_blade, 1, 5, 30, spr::spr_pixie_attack});
    CObjectInstance* stats = StatsOf(9);
    EXPECT_EQ(Num(pixie, I::maxhp), Num(stats, I::maxhp));
    EXPECT_EQ(Num(pixie, I::moveSpeed), Num(stats, I::moveSpeed));
}

// companionSummon overwrites sight and return distance after the create
// event; a companion made directly keeps those of its create event.
TEST_F(CompanionObjTest, SummonersOverwriteTheDistancesOfTheCreateEvent)
{
    CObjectInstance* pixie = Find(CallScript("companionSummon", {obj::obj_pet_pixie, 1, 5}));
    ASSERT_NE(pixie, nullptr);
    EXPECT_EQ(Num(pixie, I::LOS), 216);
    EXPECT_EQ(Num(pixie, I::returndist), 540);
    EXPECT_EQ(Text(pixie, I::name), "Pixie");

    CObjectInstance* mender = Find(CallScript("companionSummon", {obj::obj_pet_storm_mender, 1, 5}));
    ASSERT_NE(mender, nullptr);
    EXPECT_EQ(Num(mender, I::LOS), 216);
    EXPECT_EQ(Num(mender, I::chasemax), 0);
    EXPECT_EQ(Num(mender, I::chasetime), 0);
    EXPECT_EQ(Num(mender, I::healer), 1);
    EXPECT_EQ(Num(mender, I::peaceful), 1);
    EXPECT_EQ(Num(mender, I::prefdist), 300);

    CObjectInstance* hyena = Spawn(obj::obj_pet_hyena);
    EXPECT_EQ(Num(hyena, I::LOS), 300);
    EXPECT_EQ(Num(hyena, I::returndist), 396);
    EXPECT_EQ(Num(hyena, I::sprite_special), spr::spr_hyena_attack);
    EXPECT_EQ(Mods(hyena), std::vector<double>{30});
}

TEST_F(CompanionObjTest, TheStagReturnsFromItsKindsSightAndHasThreeSkills)
{
    CObjectInstance* stag = Spawn(obj::obj_pet_stag);
    EXPECT_EQ(Num(stag, I::returndist), Num(StatsOf(10), I::LOS) + 96);
    EXPECT_FLOAT_EQ(Built(stag, qvx::B::image_speed), 0.5f);
    ExpectRow(stag, 0, {obj::spell_strike, 1, 5, 45, spr::spr_stag_attack});
    ExpectRow(stag, 1, {obj::spell_explosivepunch, 0, 5, 600, spr::spr_stag_attack});
    ExpectRow(stag, 2, {obj::spell_giftofgaia, 1, 900, 6000, spr::spr_stag_attack});
    EXPECT_EQ(Text(stag, I::name), "Stag");
}

TEST_F(CompanionObjTest, TwinObjectsEndWithTheSameValues)
{
    const std::pair<int, int> twins[] = {{obj::obj_pet_imp, obj::obj_pet_imp_dl},
                                         {obj::obj_pet_rd_archer, obj::obj_pet_dl_archer},
                                         {obj::obj_pet_rd_warrior, obj::obj_pet_dl_warrior},
                                         {obj::obj_pet_little_devil, obj::obj_pet_little_devil_dl},
                                         {obj::obj_pet_cerberus, obj::obj_pet_cerberus_dl},
                                         {obj::obj_pet_wolf_alpha, obj::obj_wolf}};
    const I::InstanceSlot slots[] = {I::monsterType, I::maxhp,     I::dmg,        I::LOS,          I::returndist,
                                     I::prefdist,    I::ranged,    I::my_color,   I::mod_color,    I::hitbox_y,
                                     I::chasemax,    I::blockrate, I::superspells, I::sprite_special};
    for (const auto& [a, b] : twins) {
        CObjectInstance* one = Spawn(a);
        CObjectInstance* two = Spawn(b);
        for (I::InstanceSlot s : slots) EXPECT_EQ(Num(one, s), Num(two, s)) << a << " slot " << s;
        for (int c = 0; c < 5; ++c) EXPECT_EQ(Row(one, 0, c), Row(two, 0, c)) << a;
        EXPECT_EQ(Text(one, I::name), Text(two, I::name)) << a;
    }
    // The soul-raised skeletons keep the name their kind's stats gave them;
    // the Pterrodyl of the dark legion differs only by its skill row.
    EXPECT_EQ(Text(Spawn(obj::obj_pet_rd_archer), I::name), "Skeleton Archer");
    CObjectInstance* pto = Spawn(obj::obj_pet_pto);
    CObjectInstance* ptoDl = Spawn(obj::obj_pet_pto_dl);
    EXPECT_EQ(Row(pto, 0, 0), obj::spell_strike);
    EXPECT_EQ(Row(ptoDl, 0, 0), obj::spell_sear);
    EXPECT_EQ(Text(ptoDl, I::name), "Pterrodyl");
}

TEST_F(CompanionObjTest, TheGhostIsColouredByTheModItDraws)
{
    const std::map<double, double> colours = {
        {27, Colour(220, 172, 210)}, {30, Colour(43, 220, 210)}, {28, Colour(43, 70, 210)}};
    std::map<double, int> drawn;
    for (int i = 0; i < 60 && drawn.size() < 3; ++i) {
        CObjectInstance* ghost = Spawn(obj::obj_pet_ghost);
        const std::vector<double> mods = Mods(ghost);
        ASSERT_EQ(mods.size(), 1u);
        const double mod = mods[0];
        ASSERT_EQ(colours.count(mod), 1u) << mod;
        ++drawn[mod];
        EXPECT_EQ(Num(ghost, I::mod_color), colours.at(mod)) << mod;
        EXPECT_EQ(Num(ghost, I::my_color), Colour(43, 172, 210));
        EXPECT_DOUBLE_EQ(Num(ghost, I::def_alpha), 0.7);
        EXPECT_EQ(Text(ghost, I::name), "Ghost");
        Command_DestroyInstance(ghost);
    }
    EXPECT_EQ(drawn.size(), 3u);
}

// Rows written before the stats call lose their cooldown to the stats table;
// the blades shorten the cooldowns of the rows their mods gave them.
TEST_F(CompanionObjTest, TheOrderOfStatsModsAndRowsHolds)
{
    CObjectInstance* bearer = Spawn(obj::obj_pet_plaguebearer);
    EXPECT_EQ(Row(bearer, 0, 0), obj::spell_poison_bolt);
    EXPECT_EQ(Row(bearer, 0, 3), Row(StatsOf(9), 0, 3));
    EXPECT_EQ(Num(bearer, I::prefdist), 180);

    CObjectInstance* blade = Spawn(obj::obj_pet_sword);
    EXPECT_EQ(Mods(blade), (std::vector<double>{30, 51, 39, 77}));
    EXPECT_EQ(Row(blade, 0, 3), 10);
    EXPECT_EQ(Row(blade, 1, 3), 100);
    EXPECT_EQ(Num(blade, I::attack_frame), 2);

    CObjectInstance* wisp = Spawn(obj::obj_pet_wisp);
    EXPECT_EQ(Num(wisp, I::attack_frame), 4);
    EXPECT_DOUBLE_EQ(Num(wisp, I::deathanim), 0.6);
    EXPECT_EQ(Num(wisp, I::prefdist), 300);
    EXPECT_EQ(Num(wisp, I::mod_color), Num(wisp, I::my_color));

    CObjectInstance* pack = Spawn(obj::obj_pet_wolf_pack);
    EXPECT_EQ(Num(pack, I::scale), 0.5);
    EXPECT_EQ(Num(pack, I::superspells), 1);
    EXPECT_EQ(Text(pack, I::name), "Pack Wolf");

    CObjectInstance* zombie = Spawn(obj::obj_pet_zombie);
    EXPECT_EQ(Num(zombie, I::hitbox_width), 10);
    EXPECT_EQ(Num(zombie, I::hitbox_height), 10);
    EXPECT_EQ(Num(zombie, I::hitbox_y), 16);
}

TEST_F(CompanionObjTest, LivingBloodAndClotAreRedSlimes)
{
    struct Slime {
        int object;
        double type, boundary, prefdist;
        const char* name;
        int idle;
    };
    const Slime slimes[] = {{obj::obj_pet_blood, 32, 3, 22, "Living Blood", spr::spr_slime_baby_idle},
                            {obj::obj_pet_clot, 31, 5, 36, "Clot", spr::spr_slime_idle}};
    for (const Slime& s : slimes) {
        CObjectInstance* c = Spawn(s.object);
        EXPECT_EQ(Num(c, I::monsterType), s.type);
        EXPECT_EQ(Num(c, I::boundary_width), s.boundary);
        EXPECT_EQ(Num(c, I::prefdist), s.prefdist);
        EXPECT_EQ(Num(c, I::sprite_idle), s.idle);
        EXPECT_EQ(Text(c, I::name), s.name);
        EXPECT_EQ(Num(c, I::my_color), Colour(91, 159, 34));
        EXPECT_EQ(Num(c, I::mod_color), 255);
        EXPECT_EQ(Num(c, I::LOS), 200);
        EXPECT_EQ(Num(c, I::returndist), 296);
        EXPECT_EQ(Num(c, I::level), 0);
        EXPECT_EQ(Num(c, I::walkmin), 10);
        ExpectRow(c, 0, {obj::spell_strike_psn, 1, 5, 30, double(s.idle == spr::spr_slime_idle
                                                                      ? spr::spr_slime_attack
                                                                      : spr::spr_slime_baby_attack)});
        EXPECT_EQ(Mods(c), std::vector<double>{2});
    }
}
