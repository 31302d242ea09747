// The on-hit procs with skill objects that act on their own: the thunder
// strike whose hits run the procs again and the lightning orb's pull to its
// edge. A small game holds the actor family at its own indexes and the two
// objects as they behave when cast: the orb with its collision box of 3 by
// 3 and its defaults, the strike hitting its target for its owner at once.
#include "Files/Run/Run_Command.h"
#include "game/GameHarness.h"
#include "game/scripts/procs/Procs.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;
namespace I = qvx::I;

namespace {

int g_ProcsHitStrikeCasts = 0;

// The orb's create event as far as the proc relies on it.
struct ProcsHitOrbCreate : qvx::Script {
    using Script::Script;
    Value Run()
    {
        CallScript(qvx_Script_collision_ini, {3, 3, 8, 8, 0});
        Self(I::element) = 3;
        Self(I::crit) = 5;
        Self(I::range) = 54;
        Self(I::trig) = 1;
        Self(I::tar) = qvx::ids::object::enemy;
        Self(I::ricochet) = 0;
        return 0;
    }
};

// The strike's cast: a Lightning hit of 10 on its target, reported to the
// owner's buffs as actorDamage reports an attack; then it gives its owner a
// buff with a proc in a column the walk has not reached yet.
struct ProcsHitStrikeCast : qvx::Script {
    using Script::Script;
    Value Run()
    {
        if (++g_ProcsHitStrikeCasts > 4) return 0;    // a runaway chain stops here
        const Value owner = Self(I::papi);
        const Value strike = Get(qvx::B::id);
        QVX_WITH(qvx::ToInt(Self(I::target).AsReal()))
        {
            CallScript(qvx_Script_buffOnHit, {Get(qvx::B::id), owner, 10, 3, 0, strike});
        }
        const Value grid = Get(qvx::ToInt(owner.AsReal()), I::buff);
        Call(qvx::F::ds_grid_set, {grid, 9, 0, 1030});
        Call(qvx::F::ds_grid_set, {grid, 9, 3, 20});
        return 0;
    }
};

} // namespace

class ProcsHitStrikeTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        g_ProcsHitStrikeCasts = 0;
        GameHarness::World world;
        std::vector<GameHarness::Object>& o = world.objects;
        // Object n sits at o[n - 1]: the caller object takes index 0.
        for (int i = 1; i <= qvx::ids::object::BREAKABLE; ++i) o.push_back({"filler" + std::to_string(i), "", {}});
        o[qvx::ids::object::actor - 1].name = "actor";
        o[qvx::ids::object::boss - 1] = {"boss", "enemy", {}};
        o[qvx::ids::object::enemy - 1] = {"enemy", "actor", {}};
        o[qvx::ids::object::friendly - 1] = {"friendly", "actor", {}};
        o[qvx::ids::object::monster - 1] = {"monster", "enemy", {}};
        o[qvx::ids::object::SPELL - 1].name = "SPELL";
        o[qvx::ids::object::spell_lightning_orb - 1] = {
            "spell_lightning_orb", "SPELL", {{0, 0, &GameHarness::Unit<ProcsHitOrbCreate>}}};
        o[qvx::ids::object::spell_thunder_small - 1] = {
            "spell_thunder_small", "SPELL", {{7, 10, &GameHarness::Unit<ProcsHitStrikeCast>}}};
        o[qvx::ids::object::BREAKABLE - 1] = {"BREAKABLE", "actor", {}};
        Start(world);
        if (HasFatalFailure()) return;
        ASSERT_EQ(ObjectIndex("spell_thunder_small"), qvx::ids::object::spell_thunder_small);
        ASSERT_EQ(ObjectIndex("monster"), qvx::ids::object::monster);
        Global(qvx::G::skillIndex) = CallBuiltin("ds_grid_create", {800, 15});
        Record({"irandom"});    // every roll 0: every proc that is reached fires
    }

    // A spawned monster with an empty buff grid, free to be pulled.
    CObjectInstance* Foe(float x, float y)
    {
        CObjectInstance* m = Create("monster", x, y);
        if (m == nullptr) return m;
        const Value grid = CallBuiltin("ds_grid_create", {30, 7});
        CallBuiltin("ds_grid_clear", {grid, 0});
        Var(m, I::buff) = grid;
        Var(m, I::spawned) = 1;
        Var(m, I::friend_) = qvx::ids::object::enemy;
        Var(m, I::ID) = -1;
        Var(m, I::critrate) = 3;
        for (I::InstanceSlot s : {I::knockcd, I::slowAm, I::death, I::static_, I::pulled})
            Var(m, s) = 0;
        for (int i = 0; i < 16; ++i) Var(m, I::myMod).SetAt(i, 0);
        return m;
    }
    void PutColumn(CObjectInstance* actor, int column, double id, double value)
    {
        CallBuiltin("ds_grid_set", {Var(actor, I::buff).Get(), column, 0, id});
        CallBuiltin("ds_grid_set", {Var(actor, I::buff).Get(), column, 3, value});
    }
    void OnHit(CObjectInstance* victim, CObjectInstance* attacker, double damage, double element)
    {
        const Value args[] = {victim->id, attacker->id, damage, element, 0, attacker->id};
        std::vector<ScriptValue*> pointers;
        for (const Value& v : args) pointers.push_back(const_cast<ScriptValue*>(v.Raw()));
        Value result(0.0);
        qvx_Script_buffOnHit(victim, attacker, result.Raw(), 6, pointers.data());
    }
    double Num(CObjectInstance* inst, I::InstanceSlot slot) { return Var(inst, slot).AsReal().d; }
    double Count(const char* object) { return CallBuiltin("instance_number", {ObjectIndex(object)}).AsReal().d; }
    size_t Draws(const std::string& call)
    {
        size_t n = 0;
        for (const std::string& c : Recorded()) n += c == call ? 1 : 0;
        return n;
    }
};

TEST_F(ProcsHitStrikeTest, AStrikesOwnHitsRunTheProcsAgainButNeverAnotherStrike)
{
    CObjectInstance* attacker = Foe(100, 100);
    CObjectInstance* victim = Foe(300, 300);
    PutColumn(attacker, 0, 3023, 1);
    OnHit(victim, attacker, 10, 3);
    EXPECT_EQ(g_ProcsHitStrikeCasts, 1);
    EXPECT_EQ(Count("spell_thunder_small"), 1);
    EXPECT_EQ(Draws("irandom(29)"), 1u);
    // The buff the strike handed over, in column 9, acted on the same hit:
    // one orb, from the outer walk only.
    EXPECT_EQ(Count("spell_lightning_orb"), 1);

    // A later hit strikes again.
    OnHit(victim, attacker, 10, 0);
    EXPECT_EQ(g_ProcsHitStrikeCasts, 2);
}

TEST_F(ProcsHitStrikeTest, AnOrbPullsItsSideToTheEdgeThatFacesEachActor)
{
    CObjectInstance* attacker = Foe(100, 100);    // no player: Magnetic Overload at level 1
    CObjectInstance* victim = Foe(200, 200);
    CObjectInstance* below = Foe(200, 230);
    CObjectInstance* edge = Foe(236, 200);         // exactly the 36 of level 1
    PutColumn(attacker, 0, 1030, 20);
    OnHit(victim, attacker, 25, 3);
    ASSERT_EQ(Count("spell_lightning_orb"), 1);
    const Value found = CallBuiltin("instance_find", {qvx::ids::object::spell_lightning_orb, 0});
    CObjectInstance* orb = Instance_Find(qvx::ToInt(found.AsReal()));
    ASSERT_NE(orb, nullptr);
    // The proc's values replace the orb's own.
    EXPECT_EQ(Num(orb, I::range), 36);
    EXPECT_EQ(Num(orb, I::trig), 0);
    EXPECT_EQ(Num(orb, I::crit), 0);
    EXPECT_EQ(Num(orb, I::dmg), 3);
    EXPECT_EQ(Num(orb, I::boundary_width), 3);

    // The victim stands on the orb: pulled 3 pixels east.
    EXPECT_EQ(Num(victim, I::pulled), 1);
    EXPECT_NEAR(Num(victim, I::pullx), 203, 1e-4);
    EXPECT_NEAR(Num(victim, I::pully), 200, 1e-4);
    EXPECT_NEAR(Num(victim, I::pulldist), 3, 1e-4);
    EXPECT_EQ(Num(below, I::pulled), 1);
    EXPECT_NEAR(Num(below, I::pullx), 200, 1e-4);
    EXPECT_NEAR(Num(below, I::pully), 203, 1e-4);
    EXPECT_NEAR(Num(below, I::pulldist), 27, 1e-4);
    EXPECT_EQ(Num(edge, I::pulled), 0);
}
