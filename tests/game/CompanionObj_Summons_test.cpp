// The summon effects: a cast calls one companion to the owner's side with
// the owner's damage, side and name, its own lifetime and the summoners'
// distances, marks it with a tinted spawn effect and removes itself.
#include <algorithm>
#include <map>

#include "game/MonsterObjFixture.h"

using qvx::Value;
namespace I = qvx::I;
namespace obj = qvx::ids::object;

class CompanionObjSummonsTest : public MonsterObjTest {
protected:
    // A summoning object cast as spellCreateOther casts it.
    CObjectInstance* Cast(int object, double owner, double crit = 5, double element = 0, double life = -1)
    {
        CObjectInstance* s = Command_CreateInstance(object, 200, 150);
        if (s == nullptr) return nullptr;
        Var(s, I::papi) = owner;
        Var(s, I::crit) = crit;
        Var(s, I::element) = element;
        if (life >= 0) Var(s, I::life) = life;
        Perform<7, 10>(s);
        return s;
    }
    // The companions of an object, newest last.
    std::vector<CObjectInstance*> All(int object)
    {
        std::vector<CObjectInstance*> out;
        const int n = int(Count(object));
        for (int i = 0; i < n; ++i) out.push_back(Find(CallBuiltin("instance_find", {object, i})));
        std::sort(out.begin(), out.end(), [](CObjectInstance* a, CObjectInstance* b) { return a->id < b->id; });
        return out;
    }
};

TEST_F(CompanionObjSummonsTest, APlayersGhostServesWithThePlayersNumbers)
{
    // The player's damage with no element: no element bonus applies.
    Var(caller, I::dmg) = 40;
    CallBuiltin("ds_map_set", {Global(qvx::G::playerstats).At(0), 40, 0.5});
    CObjectInstance* summon = Cast(obj::spell_summonghost, Id(caller), 12);
    ASSERT_NE(summon, nullptr);
    ASSERT_EQ(Count(obj::obj_pet_ghost), 1);
    CObjectInstance* ghost = All(obj::obj_pet_ghost)[0];
    EXPECT_EQ(Num(ghost, I::dmg), 40);
    EXPECT_EQ(Num(ghost, I::tar), obj::enemy);
    EXPECT_EQ(Num(ghost, I::papi), Id(caller));
    EXPECT_EQ(Num(ghost, I::follower), 1);
    EXPECT_EQ(Num(ghost, I::foe), obj::enemy);
    EXPECT_EQ(Num(ghost, I::friend_), obj::friendly);
    EXPECT_EQ(Num(ghost, I::crit), 12);
    EXPECT_EQ(Num(ghost, I::critrate), 12);
    EXPECT_EQ(Text(ghost, I::txt), "Ana's summon");
    EXPECT_EQ(Text(ghost, I::name), "Ghost");
    EXPECT_EQ(Num(ghost, I::life), 900);
    EXPECT_EQ(Built(ghost, qvx::B::alarm, 9), 900);
    EXPECT_EQ(Num(ghost, I::LOS), 500);
    EXPECT_EQ(Num(ghost, I::returndist), 800);
    EXPECT_EQ(Row(ghost, 0, 0), obj::spell_charged_blade);
    EXPECT_EQ(Row(ghost, 0, 2), 5);
    EXPECT_EQ(Row(ghost, 0, 3), 30);

    ASSERT_EQ(Count(obj::spell_effect_spawn_nature), 1);
    CObjectInstance* effect = Find(CallBuiltin("instance_find", {obj::spell_effect_spawn_nature, 0}));
    EXPECT_EQ(Num(effect, I::papi), Id(ghost));
    EXPECT_EQ(Built(effect, qvx::B::image_blend), 16776960);

    // The summoning object goes at the next alarm stage; the others stay.
    EXPECT_EQ(Num(summon, I::level), 0);
    EXPECT_EQ(Built(summon, qvx::B::alarm, 0), 1);
    Perform<2, 0>(summon);
    EXPECT_EQ(Count(obj::spell_summonghost), 0);
    EXPECT_EQ(Count(obj::obj_pet_ghost), 1);
}

TEST_F(CompanionObjSummonsTest, TheWhistleAndTheRandomDemonHandOnCriticalAndElement)
{
    CObjectInstance* whistle = Cast(obj::spell_cerberus_whistle, Id(caller), 7, 3, 50);
    ASSERT_NE(whistle, nullptr);
    CObjectInstance* hound = All(obj::obj_pet_cerberus).at(0);
    EXPECT_EQ(Num(hound, I::critrate), 7);
    EXPECT_EQ(Num(hound, I::element), 0);
    EXPECT_EQ(Num(hound, I::life), 600);   // whatever the creator stored
    EXPECT_EQ(Text(hound, I::name), "Hellhound");
    CObjectInstance* effect = Find(CallBuiltin("instance_find", {obj::spell_effect_spawn_nature, 0}));
    EXPECT_EQ(Built(effect, qvx::B::image_blend), 736250);

    // Every cast makes one more; each of the three demons comes up.
    std::map<int, int> kinds;
    const int demons[] = {obj::obj_pet_imp, obj::obj_pet_pto, obj::obj_pet_cerberus};
    // The demons deal the player's Fire damage: 40 x 1.5.
    Var(caller, I::dmg) = 40;
    CallBuiltin("ds_map_set", {Global(qvx::G::playerstats).At(0), 40, 0.5});
    for (int i = 0; i < 45; ++i) Cast(obj::spell_randomdemon, Id(caller), 5, 1);
    int total = 0;
    for (int d : demons) {
        const std::vector<CObjectInstance*> made = All(d);
        for (CObjectInstance* m : made) {
            if (m == hound) continue;
            ++kinds[d];
            ++total;
            EXPECT_EQ(Num(m, I::element), 1);
            EXPECT_EQ(Num(m, I::critrate), 5);
            EXPECT_EQ(Num(m, I::life), 300);
            EXPECT_EQ(Num(m, I::dmg), 60);
        }
    }
    EXPECT_EQ(total, 45);
    for (int d : demons) EXPECT_GE(kinds[d], 5) << d;
}

TEST_F(CompanionObjSummonsTest, AMonstersSummonTakesTheMonstersDamageNameAndFoes)
{
    CObjectInstance* monster = Spawn(obj::obj_zombie);
    Var(monster, I::dmg) = 12;
    Var(monster, I::name) = "Gorr";
    Mark();
    Cast(obj::spell_randomdemon, Id(monster));
    EXPECT_TRUE(Since("actorGetDamage").empty());
    CObjectInstance* demon = nullptr;
    for (int d : {obj::obj_pet_imp, obj::obj_pet_pto, obj::obj_pet_cerberus})
        if (Count(d) > 0) demon = All(d)[0];
    ASSERT_NE(demon, nullptr);
    EXPECT_EQ(Num(demon, I::dmg), 12);
    EXPECT_EQ(Text(demon, I::txt), "Gorr's summon");
    EXPECT_EQ(Num(demon, I::tar), obj::friendly);
    EXPECT_EQ(Num(demon, I::foe), obj::friendly);
    EXPECT_EQ(Num(demon, I::friend_), obj::enemy);
}

TEST_F(CompanionObjSummonsTest, WithoutALivingOwnerNothingIsSummoned)
{
    CObjectInstance* summon = Cast(obj::spell_cerberus_whistle, 999999);
    EXPECT_EQ(Count(obj::obj_pet_cerberus), 0);
    EXPECT_EQ(Built(summon, qvx::B::alarm, 0), 1);

    // A player with an empty name.
    Global(qvx::G::playername).SetAt(0, Value(""));
    Cast(obj::spell_cerberus_whistle, Id(caller));
    EXPECT_EQ(Text(All(obj::obj_pet_cerberus).at(0), I::txt), "'s summon");
}
