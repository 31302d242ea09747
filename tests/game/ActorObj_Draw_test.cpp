// How a creature is drawn: body, colour swap, explosion warning, icons and
// overlays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ActorObjFixture.h"

using namespace qvx;

namespace {

class ActorObjDrawTest : public ActorObjTest {
protected:
    CObjectInstance* Monster()
    {
        CObjectInstance* m = Spawn("obj_zombie", 100.5f, 200.75f);
        Var(m, I::sprite_idle) = ids::sprite::spr_fear;    // 32 high
        Put(m, B::sprite_index, ids::sprite::spr_fear);
        return m;
    }
    std::vector<std::string> Draw(CObjectInstance* m)
    {
        RecordNow({"draw_sprite_ext", "draw_sprite", "shader_set", "shader_reset", "draw_set_blend_mode",
                "part_particles_create", "part_type_speed"});
        Raise(m, kDraw, 0);
        return Fresh();
    }
    static std::vector<std::string> Starting(const std::vector<std::string>& calls, const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    static std::string Sprite(int sprite) { return "(" + std::to_string(sprite) + ", "; }
};

TEST_F(ActorObjDrawTest, PlainActorIsOneBodyDrawWithoutShader)
{
    CObjectInstance* m = Monster();
    const std::vector<std::string> calls = Draw(m);
    EXPECT_TRUE(Starting(calls, "shader_set").empty());
    const std::vector<std::string> bodies = Starting(calls, "draw_sprite_ext");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], "draw_sprite_ext(" + std::to_string(ids::sprite::spr_fear) + ", 0, 100, 200, 1, 1, 0, 16777215, 1)");
    EXPECT_EQ(calls.back(), "draw_set_blend_mode(0)");
}

TEST_F(ActorObjDrawTest, ExplosionWarningRaisesShakesAndRecolours)
{
    CObjectInstance* m = Monster();
    Var(m, I::exploding) = 60;
    Var(m, I::maxexplode) = 60;
    Var(m, I::hitbox_width) = 10;
    std::vector<std::string> calls = Draw(m);
    EXPECT_EQ(Num(m, I::mod_color), 736252);
    EXPECT_EQ(Starting(calls, "part_particles_create").size(), 3u);
    for (const std::string& s : Starting(calls, "part_type_speed")) EXPECT_NE(s.find(", 5, 5, 0, 0)"), std::string::npos) << s;
    std::string body = Starting(calls, "draw_sprite_ext").front();
    EXPECT_NE(body.find(", 200, 1, 1, 0,"), std::string::npos) << body;    // not raised yet

    Var(m, I::exploding) = 1;
    calls = Draw(m);
    body = Starting(calls, "draw_sprite_ext").front();
    EXPECT_NE(body.find(", 190, 1, 1, 0,"), std::string::npos) << body;    // 200 - 9.83, rounded
}

TEST_F(ActorObjDrawTest, ProvokeIconShowsOnlyAboveTwoHundredSeventy)
{
    CObjectInstance* m = Monster();
    Var(m, I::provoked) = 1;
    Var(m, I::provoketime) = 270;
    EXPECT_TRUE(Starting(Draw(m), "draw_sprite" + Sprite(ids::sprite::spr_provoke)).empty());
    Var(m, I::provoketime) = 271;
    EXPECT_EQ(Starting(Draw(m), "draw_sprite" + Sprite(ids::sprite::spr_provoke)).size(), 1u);
    // An actor that has not spawned still shows it, a dead one not.
    Var(m, I::spawned) = 0;
    EXPECT_EQ(Starting(Draw(m), "draw_sprite" + Sprite(ids::sprite::spr_provoke)).size(), 1u);
    Var(m, I::death) = 1;
    EXPECT_TRUE(Starting(Draw(m), "draw_sprite" + Sprite(ids::sprite::spr_provoke)).empty());
}

TEST_F(ActorObjDrawTest, OverlaysForTheLivingCrownAndFear)
{
    CObjectInstance* m = Monster();
    Var(m, I::slowAm) = 0;
    Var(m, I::ischampion) = 1;
    Var(m, I::iselite) = 1;
    Var(m, I::flee) = 1;
    std::vector<std::string> calls = Draw(m);
    EXPECT_TRUE(Starting(calls, "draw_sprite_ext" + Sprite(ids::sprite::spr_slow_effect)).empty());
    // H = 32 + 12: the crown at 200 - 44, frame 1 only; fear 16 higher.
    const std::vector<std::string> crowns = Starting(calls, "draw_sprite_ext" + Sprite(ids::sprite::spr_champion_crown));
    ASSERT_EQ(crowns.size(), 1u);
    EXPECT_NE(crowns[0].find(", 1, 100, 156, "), std::string::npos) << crowns[0];
    const std::vector<std::string> fear = Starting(calls, "draw_sprite" + Sprite(ids::sprite::spr_fear));
    ASSERT_EQ(fear.size(), 1u);
    EXPECT_NE(fear[0].find(", 100, 140)"), std::string::npos) << fear[0];

    Var(m, I::ischampion) = 0;
    Var(m, I::slowAm) = 0.1;
    calls = Draw(m);
    EXPECT_EQ(Starting(calls, "draw_sprite_ext" + Sprite(ids::sprite::spr_slow_effect)).size(), 1u);
    EXPECT_NE(Starting(calls, "draw_sprite_ext" + Sprite(ids::sprite::spr_champion_crown))[0].find(", 0, 100, 156, "),
              std::string::npos);
    EXPECT_NE(Starting(calls, "draw_sprite" + Sprite(ids::sprite::spr_fear))[0].find(", 100, 156)"), std::string::npos);

    Var(m, I::death) = 1;
    calls = Draw(m);
    EXPECT_EQ(Starting(calls, "draw_sprite_ext").size(), 1u);    // the body only
    EXPECT_TRUE(Starting(calls, "draw_sprite(").empty());
}

TEST_F(ActorObjDrawTest, GhostlyKindsDrawAdditively)
{
    CObjectInstance* ghost = Spawn("obj_ghost");
    std::vector<std::string> calls = Draw(ghost);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(Starting(calls, "draw_set_blend_mode").front(), "draw_set_blend_mode(1)");
    CObjectInstance* replica = Spawn("obj_soul_replica");
    EXPECT_EQ(Starting(Draw(replica), "draw_sprite_ext").size(), 2u);
    CObjectInstance* pixie = Spawn("obj_pixie");
    EXPECT_EQ(Starting(Draw(pixie), "draw_set_blend_mode"), std::vector<std::string>{"draw_set_blend_mode(0)"});
    Var(pixie, I::death) = 1;
    EXPECT_EQ(Starting(Draw(pixie), "draw_set_blend_mode").front(), "draw_set_blend_mode(1)");
    CObjectInstance* skeleton = Spawn("obj_skeleton");
    Var(skeleton, I::death) = 1;
    EXPECT_EQ(Starting(Draw(skeleton), "draw_set_blend_mode"), std::vector<std::string>{"draw_set_blend_mode(0)"});
}

} // namespace
