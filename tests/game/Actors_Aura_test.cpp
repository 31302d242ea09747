// The aura list of an actor and the ring drawn for the current aura.
#include <cmath>

#include "game/ActorsWorld.h"

namespace I = qvx::I;
namespace B = qvx::B;

class ActorsAuraTest : public ActorMotionTest {
protected:
    std::vector<double> Entries(CObjectInstance* a)
    {
        std::vector<double> out;
        for (int i = 0; i < 11; ++i) out.push_back(Var(a, I::auraEffect).At(i).AsReal().d);
        return out;
    }
    // The recorded draws of sprite images: image, x, y, angle, colour and
    // alpha of each.
    struct Draw {
        double sprite, image, x, y, angle, colour, alpha;
    };
    static std::vector<Draw> Draws()
    {
        std::vector<Draw> out;
        for (const std::string& line : Recorded()) {
            if (line.rfind("draw_sprite_ext(", 0) != 0) continue;
            Draw d{};
            double sx = 0, sy = 0;
            std::sscanf(line.c_str(), "draw_sprite_ext(%lf, %lf, %lf, %lf, %lf, %lf, %lf, %lf, %lf)", &d.sprite,
                        &d.image, &d.x, &d.y, &sx, &sy, &d.angle, &d.colour, &d.alpha);
            out.push_back(d);
        }
        return out;
    }
    static std::vector<std::string> BlendModes()
    {
        std::vector<std::string> out;
        for (const std::string& line : Recorded())
            if (line.rfind("draw_set_blend_mode(", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(ActorsAuraTest, AurasFillTheFirstEmptyEntryAndClearOneAtATime)
{
    CObjectInstance* a = Actor("monster");
    for (int aura : {4, 13, 4}) Run("auraAddVisual", a, {aura});
    Run("auraClearVisual", a, {4});
    std::vector<double> expected(11, 0);
    expected[1] = 13;
    expected[2] = 4;
    EXPECT_EQ(Entries(a), expected);
    Run("auraAddVisual", a, {19});
    expected[0] = 19;
    EXPECT_EQ(Entries(a), expected);
    Run("auraClearVisual", a, {25});   // not shown: nothing changes
    EXPECT_EQ(Entries(a), expected);

    // Eleven entries hold eleven auras; a twelfth is ignored.
    for (int aura = 20; aura < 28; ++aura) Run("auraAddVisual", a, {aura});
    const std::vector<double> full = Entries(a);
    EXPECT_EQ(full[10], 27);
    Run("auraAddVisual", a, {30});
    EXPECT_EQ(Entries(a), full);

    Run("auraClearVisual", a, {-3});
    EXPECT_EQ(Entries(a), std::vector<double>(11, 0));
}

TEST_F(ActorsAuraTest, TheRingHasTheAurasCountOfImagesAroundTheActor)
{
    Record({"draw_sprite_ext", "draw_set_blend_mode"});
    CObjectInstance* a = Actor("monster", 100, 200);
    Var(a, I::auraRot) = 29;
    Put(a, B::image_alpha, 0.5);
    Run("actorDrawAura", a, {13});
    EXPECT_EQ(Num(a, I::auraRot), 30);
    EXPECT_EQ(Num(a, I::auraCol), 65280);
    EXPECT_EQ(Num(a, I::auraImg), 17);
    const std::vector<Draw> ring = Draws();
    ASSERT_EQ(ring.size(), 3u);
    for (size_t k = 0; k < ring.size(); ++k) {
        const double angle = 30 + 120.0 * k;
        EXPECT_EQ(ring[k].sprite, qvx::ids::sprite::spr_aura_misc);
        EXPECT_EQ(ring[k].image, 17);
        EXPECT_NEAR(ring[k].angle, angle, 1e-3);
        EXPECT_NEAR(ring[k].x, 100 + 16 * std::cos(angle * M_PI / 180), 1e-2);
        EXPECT_NEAR(ring[k].y, 200 - 16 * std::sin(angle * M_PI / 180), 1e-2);
        EXPECT_EQ(ring[k].colour, 65280);
        EXPECT_NEAR(ring[k].alpha, 0.5, 1e-6);
    }
    EXPECT_EQ(BlendModes(), (std::vector<std::string>{"draw_set_blend_mode(1)", "draw_set_blend_mode(0)"}));
    EXPECT_EQ(Count("lightIni("), 0u);
}

TEST_F(ActorsAuraTest, ThornsBreatheAndShieldsLightTheActor)
{
    Record({"draw_sprite_ext", "draw_set_blend_mode"});
    CObjectInstance* a = Actor("monster", 100, 200);
    Var(a, I::auraRot) = 359;
    Run("actorDrawAura", a, {7});
    EXPECT_EQ(Num(a, I::auraRot), 0);
    const std::vector<Draw> thorns = Draws();
    ASSERT_EQ(thorns.size(), 12u);
    for (size_t k = 0; k < thorns.size(); ++k) {
        const double angle = 30.0 * k;
        const double r = 8 + 3 * std::cos(angle / 3.6);
        EXPECT_EQ(thorns[k].sprite, qvx::ids::sprite::spr_aura_thorns);
        EXPECT_NEAR(thorns[k].x, 100 + r * std::cos(angle * M_PI / 180), 1e-2) << k;
        EXPECT_NEAR(thorns[k].alpha, 0.7, 1e-6);
    }

    Run("actorDrawAura", a, {1});
    EXPECT_EQ(Calls("lightIni("), std::vector<std::string>{"lightIni(1, 48, 18175, 1, 3, 0, 0)"});
    EXPECT_EQ(Draws().size(), 18u);
    EXPECT_EQ(Draws().back().sprite, qvx::ids::sprite::spr_aura_shield);
    EXPECT_NEAR(Draws().back().alpha, 0.8, 1e-6);

    // White mixed with a fifth of blue.
    Run("actorDrawAura", a, {33});
    EXPECT_EQ(Num(a, I::auraCol), CallBuiltin("merge_colour", {16777215, 16711680, 0.8}).AsReal().d);
}

TEST_F(ActorsAuraTest, AurasWithoutAPictureDrawNothingButStillTurn)
{
    Record({"draw_sprite_ext", "draw_set_blend_mode"});
    CObjectInstance* a = Actor("monster");
    Var(a, I::auraCol) = 123;
    Var(a, I::auraImg) = 4;
    for (double aura : {11.0, 35.0, 0.0, 38.0, 4.5}) Run("actorDrawAura", a, {aura});
    EXPECT_EQ(Num(a, I::auraRot), 5);
    EXPECT_EQ(Num(a, I::auraCol), 123);
    EXPECT_EQ(Num(a, I::auraImg), 4);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(BlendModes(), std::vector<std::string>(5, "draw_set_blend_mode(0)"));
}
