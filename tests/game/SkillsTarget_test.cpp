// Target circles: placing one, its life from fade-in to fade-out, and its
// drawing at the size of the area.
#include <sstream>

#include "game/SpellObjFixture.h"
#include "game/scripts/skills/Skills.h"

namespace I = qvx::I;
namespace B = qvx::B;

class SkillsTargetTest : public SpellObjTest {
protected:
    CObjectInstance* Circle(float x, float y, double range, double colour, CObjectInstance* owner, double follow)
    {
        const qvx::Value id = CallScript("spellCreateTargetCircle",
                                         {x, y, range, colour, owner != nullptr ? owner->id : -4, follow});
        return Instance(id);
    }
    void Step(CObjectInstance* c) { Perform(c, 3, 0); }
    double Alpha(CObjectInstance* c) { return Builtin(c, B::image_alpha).AsReal().d; }
};

TEST_F(SkillsTargetTest, ACircleFadesInSettlesFollowsItsOwnerAndGoesAfterIt)
{
    CObjectInstance* owner = Make("monster", 50, 60);
    CObjectInstance* c = Circle(10, 20, 40, 255, owner, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Builtin(c, B::object_index).AsReal().d, qvx::ids::object::obj_target_circle);
    EXPECT_EQ(Num(c, I::range), 40);
    EXPECT_EQ(Num(c, I::col), 255);
    EXPECT_EQ(Num(c, I::papi), owner->id);
    EXPECT_EQ(Num(c, I::follow), 1);
    EXPECT_EQ(Num(c, I::ID), 23565432);
    EXPECT_NEAR(Alpha(c), 0.3, 1e-6);
    const double angle = Builtin(c, B::image_angle).AsReal().d;
    EXPECT_TRUE(angle >= 0 && angle <= 359 && angle == std::floor(angle));

    // Seven steps of fade-in; the seventh already sinks below full.
    for (int s = 0; s < 6; ++s) Step(c);
    EXPECT_EQ(Num(c, I::fadeIn), 1);
    Step(c);
    EXPECT_EQ(Num(c, I::fadeIn), 0);
    EXPECT_NEAR(Alpha(c), 0.97, 1e-4);
    EXPECT_EQ(Builtin(c, B::x).AsReal().d, 50);   // on its owner
    for (int s = 0; s < 10; ++s) Step(c);
    EXPECT_NEAR(Alpha(c), 0.79, 1e-4);

    // The owner gone: 0.06 a step, gone at 0 or below, never moving again.
    const double id = c->id;
    Destroy(owner);
    int steps = 0;
    while (Exists(id) && steps < 100) {
        Step(c);
        ++steps;
    }
    EXPECT_EQ(steps, 14);
}

TEST_F(SkillsTargetTest, WithoutAnOwnerItFadesInFullyThenOutAndNeverMoves)
{
    CObjectInstance* c = Circle(10, 20, 32, 16777215, nullptr, 1);
    const double id = c->id;
    int steps = 0;
    while (Exists(id) && steps < 100) {
        Step(c);
        if (Exists(id)) {
            EXPECT_EQ(Builtin(c, B::x).AsReal().d, 10);
        }
        ++steps;
    }
    EXPECT_EQ(steps, 7 + 17);   // in at 0.97, then out from there

    // A circle that does not follow stays while its owner moves.
    CObjectInstance* owner = Make("monster", 50, 60);
    CObjectInstance* d = Circle(10, 20, 32, 16777215, owner, 0);
    for (int s = 0; s < 3; ++s) Step(d);
    EXPECT_EQ(Builtin(d, B::x).AsReal().d, 10);
}

TEST_F(SkillsTargetTest, TheDrawPicksTheSpriteBySizeAndTurnsOneDegree)
{
    namespace spr = qvx::ids::sprite;
    // (radius, sprite, scale)
    const struct {
        double radius;
        int sprite;
        double scale;
    } rows[] = {{32, spr::spr_target_64, 1},      {31.9, spr::spr_target_32, 1.99375}, {48, spr::spr_target_96, 1},
                {100, spr::spr_target_96, 200.0 / 96}, {47.9, spr::spr_target_64, 95.8 / 64}, {0, spr::spr_target_32, 0}};
    Record({"draw_sprite_ext", "draw_set_blend_mode", "texture_set_interpolation"});
    CObjectInstance* c = Circle(10, 20, 32, 255, nullptr, 0);
    SetBuiltin(c, B::image_angle, 100);
    SetBuiltin(c, B::image_alpha, 0.5);
    double turn = 100;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.radius);
        Var(c, I::range) = r.radius;
        const size_t mark = Recorded().size();
        Perform(c, 8, 0);
        ASSERT_EQ(Recorded().size(), mark + 5);
        EXPECT_EQ(Recorded()[mark], "draw_set_blend_mode(1)");
        EXPECT_EQ(Recorded()[mark + 1], "texture_set_interpolation(1)");
        std::stringstream in(Recorded()[mark + 2].substr(16));
        std::vector<double> n;
        double v;
        char sep;
        while (in >> v) {
            n.push_back(v);
            in >> sep;
        }
        ASSERT_EQ(n.size(), 9u);
        EXPECT_EQ(n[0], r.sprite);
        EXPECT_EQ(n[1], 0);
        EXPECT_EQ(n[2], 10);
        EXPECT_EQ(n[3], 20);
        EXPECT_NEAR(n[4], r.scale, 0.006);
        EXPECT_NEAR(n[5], r.scale, 0.006);
        EXPECT_EQ(n[6], turn);
        EXPECT_EQ(n[7], 255);
        EXPECT_NEAR(n[8], 0.5, 1e-6);
        EXPECT_EQ(Recorded()[mark + 3], "texture_set_interpolation(0)");
        EXPECT_EQ(Recorded()[mark + 4], "draw_set_blend_mode(0)");
        turn += 1;
        EXPECT_EQ(Builtin(c, B::image_angle).AsReal().d, turn);
    }
}
