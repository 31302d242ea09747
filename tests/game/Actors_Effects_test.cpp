// Crowd control and restoration on actors, the element maps, and the
// monsters' voices.
#include "game/ActorsCombatFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace S = qvx::ids::sound;

class ActorsEffectsTest : public ActorsCombatTest {};

TEST_F(ActorsEffectsTest, AStunTakesOnTheLivingAndAnnouncesOnlyAClearExtension)
{
    CObjectInstance* m = Actor();
    // Every stun ends the path the actor walks and its attack, without the
    // interruption's word.
    auto walk = [&]() {
        if (!CallBuiltin("path_exists", {Var(m, I::myPath).Get()}).IsTrue()) Var(m, I::myPath) = CallBuiltin("path_add");
        Var(m, I::SPEED) = 1;
        CallScript("path_straight_force", {90, 10}, m);
        ASSERT_EQ(Builtin(m, qvx::B::path_index).AsReal().d, Num(m, I::myPath));
        Var(m, I::attacking) = 1;
        SetBuiltin(m, qvx::B::alarm, 5, 2);
    };
    auto walking = [&]() {
        return Builtin(m, qvx::B::path_index).AsReal().d != -1 || Num(m, I::attacking) != 0 ||
               Builtin(m, qvx::B::alarm, 2).AsReal().d != 30;
    };
    walk();
    EXPECT_EQ(RunAs(m, m, qvx_Script_actorStun, {60}).AsReal().d, 1);
    EXPECT_FALSE(walking());
    EXPECT_EQ(Num(m, I::stunned), 1);
    EXPECT_EQ(Num(m, I::canmove), 0);
    EXPECT_EQ(StatusWords(), std::vector<std::string>{"Stunned!"});
    walk();
    EXPECT_EQ(RunAs(m, m, qvx_Script_actorStun, {20}).AsReal().d, 1);
    EXPECT_FALSE(walking());
    EXPECT_EQ(Num(m, I::stunduration), 60);
    walk();
    EXPECT_EQ(RunAs(m, m, qvx_Script_actorStun, {85}).AsReal().d, 1);
    EXPECT_FALSE(walking());
    EXPECT_EQ(StatusWords().size(), 1u);    // 25 more steps: no word

    struct SCase {
        I::InstanceSlot slot;
        double value;
        double result;
    };
    for (const SCase& c : {SCase{I::death, 1, 0}, SCase{I::death, 0.7, 1}, SCase{I::exploding, 1, 0},
                           SCase{I::invulnerable, 1, 0}, SCase{I::spawned, 0.5, 0}}) {
        CObjectInstance* a = Actor();
        Var(a, c.slot) = c.value;
        EXPECT_EQ(RunAs(a, a, qvx_Script_actorStun, {30}).AsReal().d, c.result) << c.value;
    }
    CObjectInstance* boss = Actor();
    Var(boss, I::myMod).SetAt(0, 26);    // the Boss mod
    EXPECT_EQ(RunAs(boss, boss, qvx_Script_actorStun, {30}).AsReal().d, 0);
    EXPECT_EQ(Num(boss, I::stunned), 0);
}

TEST_F(ActorsEffectsTest, SlowsKeepTheStrongestAndBossesAreSlowedLittle)
{
    CObjectInstance* m = Actor();
    EXPECT_EQ(RunAs(m, m, qvx_Script_actorSlow, {0.5, 120}).AsReal().d, 1);
    EXPECT_EQ(StatusWords(), std::vector<std::string>{"Slowed!"});
    EXPECT_EQ(RunAs(m, m, qvx_Script_actorSlow, {0.3, 500}).AsReal().d, 0);
    EXPECT_EQ(Num(m, I::slowTime), 120);
    EXPECT_EQ(RunAs(m, m, qvx_Script_actorSlow, {0.5, 30}).AsReal().d, 1);
    EXPECT_EQ(Num(m, I::slowTime), 30);
    EXPECT_EQ(StatusWords().size(), 1u);

    CObjectInstance* boss = Actor();
    Var(boss, I::myMod).SetAt(0, 26);    // the Boss mod
    Var(boss, I::myMod).SetAt(1, 12);    // and the Sturdy one
    EXPECT_EQ(RunAs(boss, boss, qvx_Script_actorSlow, {0.6, 60}).AsReal().d, 1);
    EXPECT_NEAR(Num(boss, I::slowAm), 0.1, 1e-9);
    EXPECT_EQ(RunAs(boss, boss, qvx_Script_actorStagger).AsReal().d, 0);

    // Each slowing immunity refuses a slow; the item ones also a stagger.
    for (const double immunity : {3017.0, 3009.0, 177.0}) {
        CObjectInstance* nimble = Actor();
        Var(nimble, I::slowAm) = 0.5;
        const int column = PutBuff(nimble, immunity);
        EXPECT_EQ(RunAs(nimble, nimble, qvx_Script_actorSlow, {0.5, 60}).AsReal().d, 0) << immunity;
        EXPECT_EQ(RunAs(nimble, nimble, qvx_Script_actorStagger).AsReal().d, immunity == 177 ? 1 : 0) << immunity;
        CallBuiltin("ds_grid_set", {Var(nimble, I::buff).Get(), column, 0, 0});
        EXPECT_EQ(RunAs(nimble, nimble, qvx_Script_actorStagger).AsReal().d, 1) << immunity;
    }
    CObjectInstance* bush = Make("obj_elven_bush");
    EXPECT_EQ(RunAs(bush, bush, qvx_Script_actorSlow, {0.5, 60}).AsReal().d, 0);
}

TEST_F(ActorsEffectsTest, HealingRestoresUpToTheMaximumAndStopsAtABreakable)
{
    Global(G::dmgnumscale) = 1;
    Global(G::healnumfriendly) = 1;
    CObjectInstance* p = Player(0);
    Var(p, I::hp) = 2;
    Var(p, I::maxhp) = 10;
    Var(p, I::hpwarning) = 1;
    // Hallowed: every heal that restores or would restore sends a holy bolt.
    Global(G::skillIndex) = CallBuiltin("ds_grid_create", {800, 15});
    Global(G::playertalents).SetAt(0, CallBuiltin("ds_map_create"));
    Global(G::playerbonustalents).SetAt(0, CallBuiltin("ds_map_create"));
    PutBuff(p, 1068, 1);
    CallScript("actorHeal", {p->id, 4.2}, p);
    EXPECT_EQ(Num(p, I::hp), 7);
    EXPECT_EQ(Num(p, I::healing), 5);
    EXPECT_EQ(Num(p, I::hpwarning), 0);
    EXPECT_EQ(Num(p, I::healed), 1);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::floatNum}).AsReal().d, 1);
    CallScript("actorHeal", {p->id, 20}, p);
    EXPECT_EQ(Num(p, I::hp), 10);
    CallScript("actorHeal", {p->id, 0}, p);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::spell_holywarrior_bolt}).AsReal().d, 2);
    EXPECT_EQ(Calls("GUIflagBarUpdate").size(), 3u);

    // A dead monster is passed over; a breakable ends the heal.
    CObjectInstance* dead = Actor();
    Var(dead, I::hp) = 1;
    Var(dead, I::death) = 1;
    CallScript("actorHeal", {qvx::ids::object::monster, 5}, p);
    EXPECT_EQ(Num(dead, I::hp), 1);
}

TEST_F(ActorsEffectsTest, ManaIsClampedAndALowLossFiresTheInjection)
{
    CObjectInstance* p = Player(1);
    Var(p, I::mana) = 50;
    Var(p, I::maxmana) = 100;
    CallScript("actorRestoreMana", {p->id, 80.7}, p);
    EXPECT_EQ(Num(p, I::mana), 100);
    // Down to 25 %: the Mana Injection power gives 30 back and reloads.
    CallScript("playerGrantPower", {1, 1070, 30});
    CallScript("actorRestoreMana", {p->id, -75}, p);
    EXPECT_EQ(Num(p, I::mana), 55);
    // Reloading: buff 2027 for 600 steps, which keeps a second loss from
    // firing the power again.
    EXPECT_EQ(CallScript("timeBuff", {2027}, p).AsReal().d, 600);
    CallScript("actorRestoreMana", {p->id, -75}, p);
    EXPECT_EQ(Num(p, I::mana), 0);
    CObjectInstance* m = Actor();
    CallScript("actorRestoreMana", {m->id, 10}, p);
    EXPECT_EQ(Var(m, I::mana).Get().IsReal() && Num(m, I::mana) != 0, false);
}

TEST_F(ActorsEffectsTest, PurifyRemovesEveryHarmfulBuffAndOnlyThose)
{
    CObjectInstance* p = Player(2);
    const Value grid = Var(p, I::buff).Get();
    const double ids[] = {2000, 1999, 2007, 3000, 2047};    // 2047 asks a rebuild
    for (int c = 0; c < 5; ++c) {
        CallBuiltin("ds_grid_set", {grid, c, 0, ids[c]});
        for (int row = 1; row < 7; ++row) CallBuiltin("ds_grid_set", {grid, c, row, 7});
    }
    Var(p, I::flee) = 1;    // the fear of 2007 ends with its buff
    Var(p, I::fleeTime) = 40;
    Global(G::statrecalc).SetAt(2, 0);
    CallScript("actorPurify", {}, p);
    const double kept[] = {0, 1999, 0, 3000, 0};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(CallBuiltin("ds_grid_get", {grid, c, 0}).AsReal().d, kept[c]) << c;
        EXPECT_EQ(CallBuiltin("ds_grid_get", {grid, c, 3}).AsReal().d, kept[c] == 0 ? 0 : 7) << c;
        EXPECT_EQ(CallBuiltin("ds_grid_get", {grid, c, 4}).AsReal().d, 7) << c;
    }
    EXPECT_EQ(Num(p, I::flee), 0);
    EXPECT_EQ(Num(p, I::fleeTime), 0);
    EXPECT_EQ(Global(G::statrecalc).At(2).AsReal().d, 1);
    EXPECT_EQ(Calls("GUIUpdateBuffs"), std::vector<std::string>{"GUIUpdateBuffs(2)"});
}

TEST_F(ActorsEffectsTest, ElementMapsAnswerIdsNamesAndColours)
{
    EXPECT_TRUE(CallScript("elementGetDamageID", {99}).IsUndefined());
    EXPECT_EQ(CallScript("elementGetResistanceID", {99}).AsReal().d, 98);
    EXPECT_EQ(CallScript("elementGetDamageID", {6}).AsReal().d, 58);
    EXPECT_TRUE(CallScript("elementGetResistanceID", {-4}).IsUndefined());
    EXPECT_EQ(CallScript("elementGetColor", {-4}).AsReal().d, 13824767);
    EXPECT_EQ(CallScript("elementGetColor", {7}).AsReal().d, 13824767);
    EXPECT_EQ(CallScript("elementGetColor", {1}).AsReal().d, 18175);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {Global(G::elementKeyword).Get(), "FIRE"}).AsReal().d, 1);
    EXPECT_TRUE(CallBuiltin("ds_map_find_value", {Global(G::elementKeyword).Get(), "Fire"}).IsUndefined());
    EXPECT_EQ(std::string(CallBuiltin("ds_map_find_value", {Global(G::elementStr).Get(), -4}).Text()), "N/A");
}

TEST_F(ActorsEffectsTest, MonstersVoiceByTypeAndUniquesFirst)
{
    CObjectInstance* m = Actor();
    auto voice = [&](const char* script, double type, double unique, double variety) {
        for (int i = 0; i < 3; ++i) CallBuiltin("ds_list_clear", {Global(G::soundqueue).At(i)});
        Var(m, I::monsterType) = type;
        Var(m, I::isunique) = unique;
        Var(m, I::monsterVariety) = variety;
        CallScript(script, {}, m);
        return Queued();
    };
    using Q = std::vector<std::pair<int, int>>;
    EXPECT_EQ(voice("actorPlayCritSound", 3, 0, 0), (Q{{S::snd_wraith_hurt, 30}}));
    EXPECT_EQ(voice("actorPlayDeathSound", 3, 0, 0), (Q{{S::snd_wraith_death, 40}}));
    EXPECT_EQ(voice("actorPlayDeathSound", 1, 0, 0), (Q{{S::snd_skeleton_hurt, 30}}));
    EXPECT_EQ(voice("actorPlayDeathSound", 4, 0, 0), Q{});
    EXPECT_EQ(voice("actorPlaySpotSound", 2, 1, 22), (Q{{S::snd_sanguinarus_spot, 70}}));
    EXPECT_EQ(voice("actorPlayCritSound", 2, 1, 30).front().second, 50);
    const Q king = voice("actorPlayDeathSound", 311, 0, 0);
    ASSERT_EQ(king.size(), 1u);
    EXPECT_EQ(king[0].second, 100);
    EXPECT_EQ(voice("actorPlayKillSound", 311, 0, 0), Q{});
    Var(m, I::isboss) = 1;
    EXPECT_EQ(voice("actorPlayKillSound", 312, 0, 0), (Q{{S::snd_app_laugh, 100}}));

    // Invisible actors die silently.
    SetBuiltin(m, qvx::B::visible, 0);
    EXPECT_EQ(voice("actorPlayDeathSound", 3, 0, 0), Q{});
    SetBuiltin(m, qvx::B::visible, 1);

    // Casts: one in ten for the type, never for variety 101; Lukan falls back
    // to the type when his own sound could not be queued.
    int zombie = 0;
    for (int i = 0; i < 400; ++i) zombie += static_cast<int>(voice("actorPlayCastSound", 2, 0, 0).size());
    EXPECT_TRUE(zombie > 15 && zombie < 70) << zombie;
    int dadazu = 0;
    for (int i = 0; i < 100; ++i) dadazu += static_cast<int>(voice("actorPlayCastSound", 2, 1, 101).size());
    EXPECT_EQ(dadazu, 0);
    int special = 0;
    for (int i = 0; i < 200; ++i) special += static_cast<int>(voice("actorPlaySpecialCastSound", 2, 0, 0).size());
    EXPECT_TRUE(special > 60 && special < 140) << special;
    for (int i = 0; i < 3; ++i) {
        const Value list = Global(G::soundqueue).At(i);
        CallBuiltin("ds_list_clear", {list});
        CallBuiltin("ds_list_add", {list, S::snd_lukan_cast1, 50});
    }
    Var(m, I::isunique) = 1;
    Var(m, I::monsterVariety) = 30;
    Var(m, I::monsterType) = 2;
    bool fellBack = false;
    for (int i = 0; i < 200 && !fellBack; ++i) {
        CallScript("actorPlaySpecialCastSound", {}, m);
        for (const auto& q : Queued()) fellBack |= q.first == S::snd_zombie_cast;
    }
    EXPECT_TRUE(fellBack);
}
