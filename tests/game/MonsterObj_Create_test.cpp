// The create events of the plain monsters: family, collision box, colours
// and behaviour numbers over the actor defaults, the golem shard's scaling
// and the training dummy.
#include "game/MonsterObjFixture.h"

using qvx::Value;
namespace I = qvx::I;
namespace obj = qvx::ids::object;
namespace spr = qvx::ids::sprite;

namespace {

constexpr double kMonsterObjDefault = -1;

struct MonsterObjLook {
    int object;
    double type;
    double box[5];   // boundary width, height; hit box width, height, y
    int my[3];
    int mod[3];
    double huetol;
    double chase;
};

} // namespace

TEST_F(MonsterObjTest, EachMonsterTakesItsFamilyBoxAndColours)
{
    const MonsterObjLook looks[] = {
        {obj::obj_skeleton, 1, {6, 6, 10, 13, 14}, {215, 201, 189}, {215, 201, 189}, kMonsterObjDefault, 300},
        {obj::obj_bat, 5, {4, 4, 10, 8, 14}, {70, 43, 36}, {70, 43, 36}, kMonsterObjDefault, 400},
        {obj::obj_zombie, 2, {6, 6, 10, 13, 16}, {171, 145, 39}, {171, 145, 39}, 0.06, 180},
        {obj::obj_ghost, 4, {6, 6, 10, 13, 16}, {43, 172, 210}, {43, 172, 210}, kMonsterObjDefault, 500},
        {obj::obj_wraith, 3, {6, 6, 10, 13, 16}, {57, 108, 84}, {57, 108, 84}, kMonsterObjDefault, 120},
        {obj::obj_elf, 6, {6, 6, 6, 16, 16}, {72, 137, 41}, {72, 137, 41}, kMonsterObjDefault, 600},
        {obj::obj_pixie, 9, {4, 4, 9, 10, 14}, {121, 149, 26}, {121, 149, 26}, 0.08, 400},
        {obj::obj_stag, 10, {8, 6, 16, 12, 11}, {146, 174, 79}, {146, 174, 79}, 0.08, 600},
        {obj::obj_treant, 8, {8, 6, 16, 12, 7}, {77, 142, 32}, {77, 142, 32}, kMonsterObjDefault, 600},
        {obj::obj_beholder, 12, {6, 6, 10, 10, 13}, {81, 77, 102}, {81, 77, 102}, kMonsterObjDefault, 600},
        {obj::obj_skeleton_castle, 30, {6, 6, 10, 13, 14}, {215, 201, 189}, {215, 201, 189}, kMonsterObjDefault, 300},
        {obj::obj_skeleton_archer, 29, {6, 6, 10, 13, 14}, {215, 201, 189}, {215, 201, 189}, kMonsterObjDefault, 300},
        {obj::obj_slime, 31, {5, 5, 10, 12, 9}, {91, 159, 34}, {91, 159, 34}, kMonsterObjDefault, 400},
        {obj::obj_gargoyle, 33, {8, 8, 12, 16, 16}, {122, 122, 122}, {122, 122, 122}, kMonsterObjDefault, 400},
        {obj::obj_orc, 16, {6, 6, 12, 15, 12}, {105, 157, 53}, {105, 157, 53}, 0.03, 600},
        {obj::obj_hyena, 18, {8, 6, 14, 10, 8}, {186, 31, 31}, {186, 31, 31}, 0.01, 600},
        {obj::obj_golem, 24, {10, 10, 12, 16, 16}, {255, 213, 43}, {255, 213, 43}, 0.088, 600},
        {obj::obj_imp, 21, {6, 6, 15, 12, 16}, {169, 33, 33}, {169, 33, 33}, 0.1, 400},
        {obj::obj_cerberus, 23, {8, 8, 14, 10, 8}, {108, 83, 79}, {108, 83, 79}, 0.1, 600},
        {obj::obj_pylon, 34, {6, 6, 10, 16, 20}, {34, 177, 76}, {34, 177, 76}, 0.08, 600},
    };
    // What the actor set-up leaves where a monster keeps the default.
    CObjectInstance* plain = Command_CreateInstance(obj::actor, 0, 0);
    CallScript("actorIniDefaults", {}, plain);
    const double defaultHuetol = Num(plain, I::my_huetol);
    const I::InstanceSlot box[] = {I::boundary_width, I::boundary_height, I::hitbox_width, I::hitbox_height,
                                   I::hitbox_y};
    for (const MonsterObjLook& l : looks) {
        CObjectInstance* m = Spawn(l.object);
        ASSERT_NE(m, nullptr) << l.object;
        EXPECT_EQ(Num(m, I::monsterType), l.type) << l.object;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Num(m, box[i]), l.box[i]) << l.object << " box " << i;
        EXPECT_EQ(Num(m, I::my_color), Colour(l.my[0], l.my[1], l.my[2])) << l.object;
        EXPECT_EQ(Num(m, I::mod_color), Colour(l.mod[0], l.mod[1], l.mod[2])) << l.object;
        EXPECT_DOUBLE_EQ(Num(m, I::my_huetol), l.huetol == kMonsterObjDefault ? defaultHuetol : l.huetol)
            << l.object;
        EXPECT_EQ(Num(m, I::chasemax), l.chase) << l.object;
        EXPECT_EQ(Num(m, I::chasetime), l.chase) << l.object;
    }
}

TEST_F(MonsterObjTest, BehaviourNumbersOverTheDefaults)
{
    CObjectInstance* beholder = Spawn(obj::obj_beholder);
    EXPECT_EQ(Num(beholder, I::ranged), 1);
    EXPECT_EQ(Num(beholder, I::hover), 1);
    EXPECT_EQ(Num(beholder, I::sprite_idle), spr::spr_beholder_idle);
    EXPECT_EQ(Num(beholder, I::sprite_death), spr::spr_beholder_death);

    CObjectInstance* skeleton = Spawn(obj::obj_skeleton);
    EXPECT_DOUBLE_EQ(Num(skeleton, I::blockrate), 0.15);
    EXPECT_DOUBLE_EQ(Num(skeleton, I::blockdmg), 0.2);
    EXPECT_EQ(Num(skeleton, I::walkmin), 30);   // the default wandering stays

    CObjectInstance* ghost = Spawn(obj::obj_ghost);
    EXPECT_DOUBLE_EQ(Num(ghost, I::def_alpha), 0.7);
    EXPECT_EQ(Built(ghost, qvx::B::image_alpha), 1);   // drawn as created until a buff ends

    CObjectInstance* wraith = Spawn(obj::obj_wraith);
    EXPECT_EQ(Num(wraith, I::knockstr), 2);

    CObjectInstance* pto = Spawn(obj::obj_pto);
    EXPECT_EQ(Num(pto, I::sprite_idle), spr::spr_pto_idle);
    EXPECT_EQ(Num(pto, I::sprite_move), spr::spr_pto_idle);
    EXPECT_EQ(Num(pto, I::hover), 1);

    CObjectInstance* elf = Spawn(obj::obj_elf);
    EXPECT_EQ(Num(elf, I::ranged), 1);
    EXPECT_EQ(Num(elf, I::prefdist), 10);
    EXPECT_EQ(Num(elf, I::LOS), 128);
    EXPECT_EQ(Num(elf, I::hp), 10);

    CObjectInstance* pixie = Spawn(obj::obj_pixie);
    EXPECT_EQ(Num(pixie, I::walkmin), 10);
    EXPECT_EQ(Num(pixie, I::walkmax), 20);
    EXPECT_EQ(Num(pixie, I::hover), 1);

    CObjectInstance* slime = Spawn(obj::obj_slime_baby);
    EXPECT_EQ(Num(slime, I::hover), 0);
    EXPECT_EQ(Num(slime, I::hitbox_y), 2);

    CObjectInstance* pylon = Spawn(obj::obj_pylon);
    EXPECT_EQ(Num(pylon, I::static_), 1);
    EXPECT_EQ(Num(pylon, I::myspell), -4);
    EXPECT_EQ(Num(pylon, I::sprite_move), spr::spr_healingmachine_a3);
}

TEST_F(MonsterObjTest, TheDummyNeverMovesNorStrikes)
{
    CObjectInstance* dummy = Spawn(obj::obj_dummy);
    EXPECT_EQ(Num(dummy, I::monsterType), 2);
    EXPECT_EQ(Num(dummy, I::sprite_idle), spr::spr_zombie_idle_2);
    for (I::InstanceSlot s : {I::chasemax, I::chasetime, I::walkmin, I::walkmax, I::walkspd, I::canmove})
        EXPECT_EQ(Num(dummy, s), 0) << s;
    EXPECT_EQ(Num(dummy, I::static_), 1);
    const double row0[] = {-1, 0, 5, 0, 0};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Row(dummy, 0, c), row0[c]) << c;
}

TEST_F(MonsterObjTest, TheGolemShardScalesTheValuesItWasCreatedWith)
{
    CObjectInstance* chip = Spawn(obj::obj_golem_chip);
    EXPECT_EQ(Num(chip, I::scale), 0.5);
    EXPECT_EQ(Num(chip, I::prefdist), 5);
    EXPECT_EQ(Num(chip, I::dmg), 1);
    EXPECT_EQ(Num(chip, I::maxhp), 2);
    EXPECT_EQ(Num(chip, I::hp), 2);
    EXPECT_EQ(Num(chip, I::expvalue), 1);
    EXPECT_EQ(Num(chip, I::knocks), 0);
    EXPECT_EQ(Num(chip, I::knockstr), 20);
    EXPECT_EQ(Num(chip, I::monsterType), 24);
    EXPECT_EQ(Num(chip, I::hitbox_y), 4);
    CObjectInstance* plain = Command_CreateInstance(obj::actor, 0, 0);
    CallScript("actorIniDefaults", {}, plain);
    EXPECT_EQ(Num(chip, I::my_color), Num(plain, I::my_color));   // the defaults' colours stay
    EXPECT_EQ(Num(chip, I::mod_color), Num(plain, I::mod_color));

    // Whole numbers up: a fifth of 12 damage is 3, of 101 health 21; half
    // of 9 preferred distance 5. Animation speeds double, moving halves.
    if (ParentsBuilt()) return;   // the parents would reset the values first
    Var(chip, I::dmg) = 12;
    Var(chip, I::maxhp) = 101;
    Var(chip, I::prefdist) = 9;
    Var(chip, I::attackanim) = 0.3;
    Var(chip, I::moveanim) = 0.4;
    Var(chip, I::idleanim) = 0.1;
    Recreate(chip);
    EXPECT_EQ(Num(chip, I::dmg), 3);
    EXPECT_EQ(Num(chip, I::maxhp), 21);
    EXPECT_EQ(Num(chip, I::hp), 21);
    EXPECT_EQ(Num(chip, I::prefdist), 5);
    EXPECT_DOUBLE_EQ(Num(chip, I::attackanim), 0.6);
    EXPECT_DOUBLE_EQ(Num(chip, I::moveanim), 0.2);
    EXPECT_DOUBLE_EQ(Num(chip, I::idleanim), 0.2);
}

TEST_F(MonsterObjTest, TheSpawnerKeepsTheBaseFamilyAndRecordsTheKind)
{
    CObjectInstance* imp = Find(CallScript("monsterSpawn", {100, 200, 22, 0, 0}));
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(imp->object_index, obj::obj_imp);
    EXPECT_EQ(Num(imp, I::monsterType), 21);
    EXPECT_EQ(Num(imp, I::monsterVariety), 22);
    EXPECT_EQ(Num(imp, I::my_color), Colour(169, 33, 33));
}
