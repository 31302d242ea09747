// The spell parents: the spell state a new spell starts from, the fading
// light a lit spell leaves, the removal far outside view 0, the projectile's
// flight, impact, end and drawing, and the level-up effect.
#include <cmath>

#include "game/SpellObjFixture.h"

namespace G = qvx::G;
namespace I = qvx::I;
namespace B = qvx::B;
namespace obj = qvx::ids::object;

TEST_F(SpellObjTest, AFreshSpellStartsFromTheSharedDefaults)
{
    // A child without a create event of its own takes the parent's.
    for (const char* name : {"SPELL", "spell_strike"}) {
        qvx::Seam_Reset();
        CObjectInstance* s = Make(name, 10, 20);
        for (I::InstanceSlot noone : {I::papi, I::target, I::tar}) EXPECT_EQ(Num(s, noone), -4) << name;
        EXPECT_EQ(Num(s, I::crit), 5);
        EXPECT_EQ(Num(s, I::hitsound), 23);
        EXPECT_EQ(Num(s, I::trigger), 1);
        EXPECT_EQ(Num(s, I::static_), 1);
        EXPECT_EQ(Num(s, I::passdamage), 1);
        EXPECT_EQ(Num(s, I::level), 0);
        EXPECT_EQ(Num(s, I::element), 0);
        EXPECT_EQ(Calls("lightIni"), std::vector<std::string>{"lightIni(0, 128, 16777215, 1, 0)"});
    }
    // The two siblings set only their level and a light of their own.
    struct SCase {
        const char* object;
        const char* light;
    };
    for (const SCase& c : {SCase{"sSPELL", "lightIni(0, 0, 0, 0, 0)"},
                           SCase{"PASSIVE", "lightIni(0, 64, 16777215, 0, 0, 0, 0)"}}) {
        qvx::Seam_Reset();
        CObjectInstance* s = Make(c.object);
        EXPECT_EQ(Calls("lightIni"), std::vector<std::string>{c.light}) << c.object;
        EXPECT_EQ(Num(s, I::papi), 0) << c.object;
        EXPECT_EQ(Num(s, I::crit), 0) << c.object;
    }
}

TEST_F(SpellObjTest, ALitSpellLeavesAFadingCopyOfItsLight)
{
    // The light divides its time by its fade each step and goes at 1 or less.
    auto steps = [](double time, double fade) {
        int n = 0;
        for (; time > 1; ++n) time /= fade;
        return n;
    };
    struct SCase {
        double radius;
        int steps;
    };
    for (const SCase& c : {SCase{32, 20}, SCase{128, 27}}) {
        const size_t before = All(obj::LIGHT).size();
        CObjectInstance* s = Make("spell_strike", 70, 80);
        Var(s, I::light_on) = 1;
        Var(s, I::light_radius) = c.radius;
        Var(s, I::light_color) = 255;
        Var(s, I::light_flicker) = 4;
        Var(s, I::light_strobe) = 3;
        Destroy(s);
        const std::vector<CObjectInstance*> lights = All(obj::LIGHT);
        ASSERT_EQ(lights.size(), before + 1);
        CObjectInstance* l = lights.back();
        EXPECT_EQ(Builtin(l, B::x).AsReal().d, 70);
        EXPECT_EQ(Num(l, I::light_radius), c.radius);
        EXPECT_EQ(Num(l, I::light_color), 255);
        EXPECT_EQ(Num(l, I::light_flicker), 0);
        EXPECT_EQ(Num(l, I::light_strobe), 0);
        EXPECT_EQ(Num(l, I::time), c.radius);
        EXPECT_EQ(Num(l, I::timebase), c.radius);
        EXPECT_EQ(Num(l, I::light_end), 1);
        EXPECT_EQ(steps(Num(l, I::time), Num(l, I::fade)), c.steps);
    }
    // Unlit, or the parent object itself: no light.
    const size_t before = All(obj::LIGHT).size();
    Destroy(Make("spell_strike"));
    CObjectInstance* root = Make("SPELL");
    Var(root, I::light_on) = 1;
    Destroy(root);
    EXPECT_EQ(All(obj::LIGHT).size(), before);
}

TEST_F(SpellObjTest, SpellsFarOutsideViewZeroAreRemovedByTheirPosition)
{
    CObjectInstance* any = Make("SPELL");
    SetBuiltin(any, B::view_xview, 100, 0);
    SetBuiltin(any, B::view_yview, 50, 0);
    SetBuiltin(any, B::view_wview, 640, 0);
    SetBuiltin(any, B::view_hview, 480, 0);
    struct SCase {
        double x, y;
        bool gone;
    };
    // View 0 spans x 100..740 and y 50..530.
    for (const SCase& c : {SCase{880, 300, false}, SCase{881, 300, true}, SCase{-40, 300, false},
                           SCase{-41, 300, true}, SCase{300, -90, false}, SCase{300, -91, true},
                           SCase{300, 670, false}, SCase{300, 671, true}}) {
        CObjectInstance* s = Make("spell_strike", static_cast<float>(c.x), static_cast<float>(c.y));
        const double id = s->id;
        Perform(s, 7, 40);
        EXPECT_EQ(Exists(id), !c.gone) << c.x << ", " << c.y;
    }
}

class SpellObjProjectileTest : public SpellObjTest {
protected:
    // A projectile of the players' side flying right from (x, y), past
    // walls, from the starting state the projectile set-up gives.
    CObjectInstance* Shot(float x, float y, double spd, double papi = -4)
    {
        CObjectInstance* p = Make("spell_arrow", x, y);
        Var(p, I::transparent) = 1;
        Var(p, I::spd) = spd;
        Var(p, I::dmg) = 7.2;
        Var(p, I::crit) = 0;
        Var(p, I::tar) = obj::enemy;
        Var(p, I::papi) = papi;
        SetBuiltin(p, B::image_alpha, 1);
        SetBuiltin(p, B::direction, 0);
        qvx::Seam_Reset();
        return p;
    }
    double X(CObjectInstance* inst) { return Builtin(inst, B::x).AsReal().d; }
    bool InList(CObjectInstance* p, CObjectInstance* a)
    {
        return CallBuiltin("ds_list_find_index", {Var(p, I::lasthit).Get(), a->id}).AsReal().d >= 0;
    }
};

TEST_F(SpellObjProjectileTest, AProjectileStartsWithItsOwnSoundAndADarkLight)
{
    CObjectInstance* p = Make("spell_arrow");
    EXPECT_EQ(Num(p, I::hitsound), 13);
    EXPECT_EQ(Num(p, I::range), 0);
    EXPECT_EQ(Calls("lightIni"), std::vector<std::string>{"lightIni(0, 0, 0, 0, 0)"});
}

TEST_F(SpellObjProjectileTest, ItFliesInPiecesOfTenAndStopsAtTheFirstActorTouched)
{
    CObjectInstance* free = Shot(100, 100, 25);
    Perform(free, 3, 0);
    EXPECT_EQ(X(free), 125);
    EXPECT_EQ(Builtin(free, B::depth).AsReal().d, -108);

    // An actor touched after the first piece stops it there.
    CObjectInstance* m = Target(415, 100);
    CObjectInstance* p = Shot(400, 100, 25);
    Perform(p, 3, 0);
    EXPECT_EQ(X(p), 410);
    EXPECT_EQ(Num(p, I::projectilehit), 1);
    EXPECT_EQ(Num(p, I::dmgtarget), m->id);
    // The damage rounded up to 8, then rolled within 15% either way.
    EXPECT_GE(1000 - Num(m, I::hp), 7);
    EXPECT_LE(1000 - Num(m, I::hp), 9);
    EXPECT_TRUE(InList(p, m));

    // Speed 0: no move and no test.
    CObjectInstance* still = Shot(400, 100, 0);
    Perform(still, 3, 0);
    EXPECT_EQ(X(still), 400);
    EXPECT_EQ(Num(still, I::projectilehit), 0);
}

TEST_F(SpellObjProjectileTest, TheOwnerAndTheDeadAreNeverHit)
{
    CObjectInstance* owner = Target(715, 100);
    CObjectInstance* dead = Target(735, 100);
    Var(dead, I::death) = 1;
    CObjectInstance* p = Shot(700, 100, 40, owner->id);
    Perform(p, 3, 0);
    EXPECT_EQ(X(p), 740);
    EXPECT_EQ(Num(p, I::projectilehit), 0);
    EXPECT_EQ(Num(owner, I::hp), 1000);
    EXPECT_EQ(Num(dead, I::hp), 1000);
}

TEST_F(SpellObjProjectileTest, APiercingImpactMayStaggerAndHoldTheActor)
{
    CObjectInstance* m = Target(100, 300);
    CObjectInstance* p = Shot(100, 300, 0);
    Var(p, I::passthrough) = 1;
    Var(p, I::stagger) = 100;
    Var(p, I::dmgtarget) = m->id;
    Perform(p, 7, 12);
    EXPECT_TRUE(InList(p, m));
    EXPECT_EQ(Num(m, I::slowAm), 1);
    EXPECT_EQ(Num(m, I::slowTime), 5);
    // Not piercing: no stagger whatever the chance.
    CObjectInstance* n = Target(200, 300);
    CObjectInstance* q = Shot(200, 300, 0);
    Var(q, I::stagger) = 100;
    Var(q, I::dmgtarget) = n->id;
    Perform(q, 7, 12);
    EXPECT_EQ(Num(n, I::slowTime), 0);
    EXPECT_LT(Num(n, I::hp), 1000);
}

TEST_F(SpellObjProjectileTest, ItsEndMarksItFreesItsListAndLeavesItsLight)
{
    CObjectInstance* p = Shot(50, 60, 0);
    const Value list = Var(p, I::lasthit).Get();
    Var(p, I::light_on) = 1;
    Var(p, I::light_radius) = 32;
    const size_t lights = All(obj::LIGHT).size();
    SetBuiltin(p, B::alarm, 2, 9);
    Perform(p, 2, 9);
    EXPECT_EQ(CallBuiltin("ds_exists", {list, 2}).AsReal().d, 0);
    EXPECT_EQ(All(obj::LIGHT).size(), lights + 1);
}

TEST_F(SpellObjProjectileTest, ItDrawsAboveItsPositionAndOutlinesItsBoxesForDebugging)
{
    CObjectInstance* p = Shot(50, 60, 0);
    Record({"draw_sprite_ext", "draw_rectangle", "draw_set_colour"});
    Perform(p, 8, 0);
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0].rfind("draw_sprite_ext(", 0), 0u);
    EXPECT_NE(Recorded()[0].find(", 50, 52, 1, 1, 0, 16777215, 1)"), std::string::npos) << Recorded()[0];
    Global(G::drawhitbox) = 1;
    Global(G::drawcolbox) = 1;
    Perform(p, 8, 0);
    const std::vector<std::string> expected = {"draw_set_colour(65280)", "draw_rectangle(44, 46, 56, 58, 1)",
                                               "draw_set_colour(255)", "draw_rectangle(48, 58, 52, 62, 1)"};
    ASSERT_EQ(Recorded().size(), 6u);
    EXPECT_EQ(std::vector<std::string>(Recorded().begin() + 2, Recorded().end()), expected);
    Global(G::drawhitbox) = 0;
    Global(G::drawcolbox) = 0;
}

class SpellObjLevelUpTest : public SpellObjTest {
protected:
    CObjectInstance* Effect(CObjectInstance* player)
    {
        CObjectInstance* e = Make("obj_levelup", 0, 0);
        Var(e, I::papi) = player->id;
        return e;
    }
};

TEST_F(SpellObjLevelUpTest, TheEffectStartsYellowForTwoSeconds)
{
    CObjectInstance* e = Make("obj_levelup", 5, 6);
    EXPECT_EQ(Builtin(e, B::alarm, 0).AsReal().d, 120);
    EXPECT_EQ(Num(e, I::life), 1);
    EXPECT_STREQ(Var(e, I::txt).Get().Text(), "Level up!");
    EXPECT_EQ(Builtin(e, B::image_blend).AsReal().d, 65535);
    EXPECT_EQ(Num(e, I::static_), 1);
    EXPECT_EQ(Calls("lightIni"), std::vector<std::string>{"lightIni(1, 128, 65535, 1, 10)"});
    const double id = e->id;
    Perform(e, 2, 0);
    EXPECT_FALSE(Exists(id));
}

TEST_F(SpellObjLevelUpTest, ItFollowsItsPlayerGlowingInItsFirstHalf)
{
    CObjectInstance* player = Player(0, 300, 200);
    CObjectInstance* e = Effect(player);
    const Value front = Global(G::ps_spell).Get();
    Perform(e, 3, 0);
    EXPECT_EQ(Builtin(e, B::x).AsReal().d, 300);
    EXPECT_EQ(Builtin(e, B::depth).AsReal().d, -210);
    EXPECT_EQ(Num(e, I::light_radius), 64);
    std::vector<SParticle> ps = PartFxProbe::Particles(front);
    ASSERT_EQ(ps.size(), 1u);
    EXPECT_EQ(ps[0].y, 184);
    // At half its life no more glow; the light shrinks with the life.
    Var(e, I::life) = 0.5;
    Perform(e, 3, 0);
    EXPECT_EQ(PartFxProbe::Count(front), 1);
    Var(e, I::life) = 0.2;
    Perform(e, 3, 0);
    EXPECT_NEAR(Num(e, I::light_radius), 32, 1e-9);

    // Its player gone, it ends in that step.
    CObjectInstance* other = Player(1, 10, 10);
    CObjectInstance* orphan = Effect(other);
    const double id = orphan->id;
    Destroy(other);
    Perform(orphan, 3, 0);
    EXPECT_FALSE(Exists(id));
}

TEST_F(SpellObjLevelUpTest, ItsTextGrowsAsItFadesAndItsRaysTurn)
{
    CObjectInstance* e = Effect(Player(0, 300, 200));
    SetBuiltin(e, B::x, 300);
    SetBuiltin(e, B::y, 200);
    SetBuiltin(e, B::alarm, 60, 0);
    Global(G::view_wratio) = 2;
    Global(G::txtscale) = 2;
    Record({"draw_text_transformed", "draw_sprite_ext"});
    Perform(e, 8, 64);
    EXPECT_EQ(Num(e, I::life), 0.5);
    ASSERT_EQ(Recorded().size(), 2u);
    // The shadow, then the text, 64 room pixels above the effect in GUI
    // pixels, scaled by (2 - 0.5) x 2.
    const int sx = 2 * (300 - static_cast<int>(Builtin(e, B::view_xview, 0).AsReal().d));
    const int sy = 2 * (200 - 64 - static_cast<int>(Builtin(e, B::view_yview, 0).AsReal().d));
    const std::string at = "draw_text_transformed(" + std::to_string(sx) + ", " + std::to_string(sy) + ", ";
    EXPECT_EQ(Recorded()[1].rfind(at, 0), 0u) << Recorded()[1];
    EXPECT_NE(Recorded()[1].find(", 3, 3, 0)"), std::string::npos) << Recorded()[1];

    Perform(e, 8, 0);
    ASSERT_EQ(Recorded().size(), 6u);
    EXPECT_NE(Recorded()[2].find(", 300, 200, 1, 1, 0, 65535, 0.50)"), std::string::npos) << Recorded()[2];
    EXPECT_NE(Recorded()[5].find(", 270, 65535, 0.50)"), std::string::npos) << Recorded()[5];
    EXPECT_EQ(Builtin(e, B::direction).AsReal().d, 1);
}
