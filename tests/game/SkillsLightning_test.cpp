// Lightning bolts rebuilt and drawn, the crackle on a struck actor, and the
// numbers a skill instance hands to its children.
#include <cmath>
#include <sstream>

#include "game/SpellObjFixture.h"
#include "game/scripts/skills/Skills.h"

namespace I = qvx::I;
namespace G = qvx::G;
namespace B = qvx::B;

class SkillsLightningTest : public SpellObjTest {
protected:
    CObjectInstance* Bolt(const char* object, CObjectInstance* base, CObjectInstance* target)
    {
        CObjectInstance* b = Make(object, 0, 0);
        Var(b, I::segmentlist) = CallBuiltin("ds_list_create");
        Var(b, I::base) = base->id;
        Var(b, I::target) = target->id;
        Var(b, I::arcs) = 1;
        SetBuiltin(b, B::image_blend, 255);
        return b;
    }
    std::vector<double> Points(CObjectInstance* b)
    {
        std::vector<double> out;
        const qvx::Value list = Var(b, I::segmentlist).Get();
        const double n = CallBuiltin("ds_list_size", {list}).AsReal().d;
        for (int k = 0; k < n; ++k) out.push_back(CallBuiltin("ds_list_find_value", {list, k}).AsReal().d);
        return out;
    }
    void Rebuild(CObjectInstance* b) { RunAs(b, b, qvx_Script_spellLightingUpdatePointlist); }
    void Draw(CObjectInstance* b) { RunAs(b, b, qvx_Script_spellLightningDraw); }
    // The draw_sprite_ext calls recorded after the first `from`, each as its
    // numbers.
    std::vector<std::vector<double>> Sprites(size_t from)
    {
        std::vector<std::vector<double>> out;
        for (size_t k = from; k < Recorded().size(); ++k) {
            const std::string& line = Recorded()[k];
            if (line.rfind("draw_sprite_ext(", 0) != 0) continue;
            std::vector<double> numbers;
            std::stringstream in(line.substr(16));
            double v;
            char sep;
            while (in >> v) {
                numbers.push_back(v);
                in >> sep;
            }
            out.push_back(numbers);
        }
        return out;
    }
};

TEST_F(SkillsLightningTest, ARebuildWalksFromTheEndToTheStartEveryTenPixels)
{
    CObjectInstance* from = Make("monster", 100, 100);
    CObjectInstance* to = Make("monster", 125, 100);
    const double lift = -0.5 * Builtin(to, B::sprite_height).AsReal().d;
    CObjectInstance* b = Bolt("o_spell_lightning", from, to);
    Rebuild(b);
    EXPECT_EQ(Num(b, I::flash), 1);
    EXPECT_NEAR(Num(b, I::len), 25, 1e-9);
    EXPECT_EQ(Builtin(b, B::x).AsReal().d, 125);
    EXPECT_NEAR(Builtin(b, B::y).AsReal().d, 100 + lift, 1e-4);
    const std::vector<double> p = Points(b);
    ASSERT_EQ(p.size(), 6u);   // 0, 10 and 20 pixels from the end
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(std::hypot(p[2 * k] - (125 - 10 * k), p[2 * k + 1] - (100 + lift)), 8 * std::sqrt(2) + 1e-3) << k;
    }
    EXPECT_EQ(FrontParticles(), 3);   // sparks only on the plain bolt object

    // The ends gone: the last end points stay and the walk goes on.
    Destroy(to);
    Destroy(from);
    Rebuild(b);
    EXPECT_NEAR(Num(b, I::tarx), 125, 1e-9);
    EXPECT_NEAR(Num(b, I::basex), 100, 1e-9);
    EXPECT_EQ(Points(b).size(), 6u);

    // One point for ends on one spot; no sparks for another bolt object.
    CObjectInstance* a = Make("monster", 300, 300);
    CObjectInstance* c = Bolt("obj_lightning_effect", a, a);
    CallBuiltin("part_particles_clear", {Global(G::ps_spell)});
    Rebuild(c);
    EXPECT_EQ(Points(c).size(), 2u);
    EXPECT_EQ(FrontParticles(), 0);
}

TEST_F(SkillsLightningTest, DrawingFadesTheFlashAndDrawsEachSegmentArcsTimes)
{
    Record({"draw_sprite_ext", "draw_set_blend_mode"});
    CObjectInstance* a = Make("monster", 0, 0);
    CObjectInstance* b = Bolt("obj_lightning_effect", a, a);
    const qvx::Value list = Var(b, I::segmentlist).Get();
    for (double v : {0.0, 0.0, 10.0, 0.0, 10.0, 20.0}) CallBuiltin("ds_list_add", {list, v});
    Var(b, I::flash) = 1;
    Var(b, I::arcs) = 2.7;
    SetBuiltin(b, B::image_index, 2.6);
    for (const double flash : {1.0, 0.75, 0.5, 0.25, 0.0, 0.0}) {
        const size_t mark = Recorded().size();
        Draw(b);
        const double colour = CallBuiltin("merge_colour", {255, 16777215, flash}).AsReal().d;
        const auto sprites = Sprites(mark);
        ASSERT_EQ(sprites.size(), 4u);
        for (const auto& s : sprites) EXPECT_EQ(s[7], colour) << flash;
        EXPECT_NEAR(sprites[0][4], 1.1, 1e-6);   // 10 pixels and one more
        EXPECT_NEAR(sprites[1][6], 270, 1e-4);   // straight down on screen
        EXPECT_EQ(sprites[0][1], 2);
    }
    Var(b, I::arcs) = 0;
    Var(b, I::flash) = 1;
    const size_t mark = Recorded().size();
    Draw(b);
    EXPECT_TRUE(Sprites(mark).empty());
    EXPECT_EQ(Num(b, I::flash), 0.75);
    EXPECT_EQ(Recorded().back(), "draw_set_blend_mode(0)");
}

TEST_F(SkillsLightningTest, OneCrackleRidesOnAStruckActorAndStartsAgainOnEachHit)
{
    CObjectInstance* m = Target(200, 200);
    Var(m, I::scale) = 2;
    CObjectInstance* attacker = Target(260, 200);
    const int effect = qvx::ids::object::obj_lightning_damage_effect;
    qvx::Seam_Reset();
    Hit(m, attacker, 10, 0, 3, 0);
    ASSERT_EQ(All(effect).size(), 1u);
    CObjectInstance* first = All(effect)[0];
    EXPECT_EQ(Num(first, I::papi), m->id);
    EXPECT_EQ(Num(first, I::scale), 2);
    EXPECT_EQ(Builtin(first, B::alarm, 0).AsReal().d, 30);
    EXPECT_EQ(Builtin(first, B::alarm, 1).AsReal().d, 1);
    EXPECT_EQ(Calls("lightIni").back(), "lightIni(1, 32, 15138560, 1, 5, 0, 0)");
    const double firstId = first->id;
    Hit(m, attacker, 10, 0, 3, 0);
    ASSERT_EQ(All(effect).size(), 1u);
    EXPECT_FALSE(Exists(firstId));
    // Another actor's crackle is left alone; other elements make none.
    Hit(attacker, m, 10, 0, 3, 0);
    Hit(m, attacker, 10, 0, 1, 0);
    EXPECT_EQ(All(effect).size(), 2u);
}

TEST_F(SkillsLightningTest, ChildrenTakeTheSkillsNumbersAsSeparateCopies)
{
    CObjectInstance* skill = Make("spell_arrow", 0, 0);
    CObjectInstance* child = Make("spell_arrow", 0, 0);
    const I::InstanceSlot general[] = {I::dmg, I::tar, I::papi, I::crit, I::element, I::hitsound, I::range, I::level};
    const I::InstanceSlot arrow[] = {I::passthrough, I::passchance, I::stagger, I::passdamage};
    double n = 1;
    for (I::InstanceSlot s : general) Var(skill, s) = n++;
    for (I::InstanceSlot s : arrow) Var(skill, s) = n++;
    Var(skill, I::element) = qvx::Value();   // undefined stays undefined
    for (I::InstanceSlot s : general) Var(child, s) = -7;
    for (I::InstanceSlot s : arrow) Var(child, s) = -7;

    RunAs(child, skill, qvx_Script_arrowTransferStats);
    for (I::InstanceSlot s : general) EXPECT_EQ(Num(child, s), -7);
    for (I::InstanceSlot s : arrow) EXPECT_EQ(Num(child, s), Num(skill, s));

    RunAs(child, skill, qvx_Script_skillTransferStats);
    for (I::InstanceSlot s : general) {
        if (s != I::element) {
            EXPECT_EQ(Num(child, s), Num(skill, s));
        }
    }
    EXPECT_TRUE(Var(child, I::element).Get().IsUndefined());
    Var(child, I::dmg) = Var(child, I::dmg).Get() * qvx::Real(0.5);
    EXPECT_EQ(Num(skill, I::dmg), 1);
}
