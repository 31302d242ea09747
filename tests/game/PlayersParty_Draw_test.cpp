// Drawing a player character, as the draw calls it asks for: facing, the
// shadow, the heal glow, the aim pointer, the colour swap and the slow
// overlay; and the after-image snapshot of its sprite.
#include <string>
#include <vector>

#include "game/PlayersStatsFixture.h"

class PlayersPartyDrawTest : public PlayersStatsTest {
protected:
    CObjectInstance* Drawn()
    {
        CObjectInstance* hero = Player(0, 200, 150);
        Var(hero, I::my_color) = 255;
        Var(hero, I::mod_color) = 255;
        Var(hero, I::scale) = 1;
        Global(G::drawGUI) = 1;
        for (int p = 0; p < 4; ++p) Global(G::colPlayer).SetAt(p, 1000 + p);
        return hero;
    }
    void Draw(CObjectInstance* hero, double pointer = 1)
    {
        Record({"draw_sprite", "draw_sprite_ext", "draw_set_blend_mode", "shader_is_compiled", "shader_set",
                "shader_reset"});
        from = Recorded().size();
        CallScript("playerDraw", {200, 150, pointer}, hero);
    }
    size_t from = 0;
    // The calls of one built-in that the last Draw recorded.
    std::vector<std::string> Calls(const std::string& name) const
    {
        std::vector<std::string> out;
        for (size_t i = from; i < Recorded().size(); ++i)
            if (Recorded()[i].rfind(name + "(", 0) == 0) out.push_back(Recorded()[i]);
        return out;
    }
    bool Drew(const std::string& name, int sprite)
    {
        for (const std::string& line : Calls(name))
            if (line.rfind(name + "(" + std::to_string(sprite) + ",", 0) == 0) return true;
        return false;
    }
};

TEST_F(PlayersPartyDrawTest, TheAimDirectionDecidesTheFacing)
{
    CObjectInstance* hero = Drawn();
    struct Row {
        double aim, xscale;
    };
    for (const Row& r : {Row{90, 1}, Row{90.5, -1}, Row{180, -1}, Row{269.5, -1}, Row{270, 1}, Row{-90, 1},
                         Row{450, 1}}) {
        Var(hero, I::aimdir) = r.aim;
        SetBuiltin(hero, B::image_xscale, 2);
        Draw(hero);
        EXPECT_EQ(Builtin(hero, B::image_xscale).AsReal().d, r.xscale) << r.aim;
    }
}

TEST_F(PlayersPartyDrawTest, ThePointerNeedsTheSwitchTheGuiAndALivingPlayer)
{
    using namespace qvx::ids::sprite;
    CObjectInstance* hero = Drawn();
    Draw(hero, 0.99);
    EXPECT_FALSE(Drew("draw_sprite_ext", spr_player_pointer));
    Draw(hero, 1);
    ASSERT_TRUE(Drew("draw_sprite_ext", spr_player_pointer));
    EXPECT_EQ(Calls("draw_sprite_ext")[0], "draw_sprite_ext(242, 0, 200, 150, 1, 1, 0, 1000, 0.70)");
    Global(G::drawGUI) = 0;
    Draw(hero, 1);
    EXPECT_FALSE(Drew("draw_sprite_ext", spr_player_pointer));
    // Dead: no shadow and no pointer; the body is still drawn.
    Global(G::drawGUI) = 1;
    Var(hero, I::death) = 1;
    Draw(hero, 1);
    EXPECT_FALSE(Drew("draw_sprite_ext", spr_player_pointer));
    EXPECT_FALSE(Drew("draw_sprite", spr_shadow));
    EXPECT_EQ(Calls("draw_sprite_ext").size(), 1u);
}

TEST_F(PlayersPartyDrawTest, LiftGlowAndSlowOverlay)
{
    CObjectInstance* hero = Drawn();
    Var(hero, I::knocky) = 20;
    Var(hero, I::spawnanimy) = 3;
    Var(hero, I::healed) = 1;
    Var(hero, I::slowAm) = 0.3;
    Draw(hero);
    // The shadow stays on the ground, the glow at the instance, the pointer
    // and the body are lifted, the body and the overlay by spawnanimy too.
    EXPECT_EQ(Calls("draw_sprite"),
              (std::vector<std::string>{"draw_sprite(451, 0, 200, 153)", "draw_sprite(650, 0, 200, 150)"}));
    const std::vector<std::string> ext = Calls("draw_sprite_ext");
    ASSERT_EQ(ext.size(), 3u);
    EXPECT_EQ(ext[0].substr(0, 35), "draw_sprite_ext(242, 0, 200, 130, 1");
    EXPECT_NE(ext[1].find(", 200, 133, "), std::string::npos) << ext[1];
    EXPECT_EQ(ext[2].substr(0, 35), "draw_sprite_ext(651, -1, 200, 133, ");
    EXPECT_EQ(Calls("draw_set_blend_mode"), (std::vector<std::string>{"draw_set_blend_mode(1)", "draw_set_blend_mode(0)",
                                                                      "draw_set_blend_mode(0)", "draw_set_blend_mode(0)"}));
    Var(hero, I::slowAm) = 0;
    Draw(hero);
    EXPECT_FALSE(Drew("draw_sprite_ext", qvx::ids::sprite::spr_slow_effect));
}

TEST_F(PlayersPartyDrawTest, TheShaderIsAskedForOnlyWhenTheColoursDiffer)
{
    CObjectInstance* hero = Drawn();
    Draw(hero);
    EXPECT_TRUE(Calls("shader_is_compiled").empty());
    Var(hero, I::my_color) = Value();
    Var(hero, I::mod_color) = Value();
    Draw(hero);
    EXPECT_TRUE(Calls("shader_is_compiled").empty());
    Var(hero, I::my_color) = 255;
    Draw(hero);
    EXPECT_EQ(Calls("shader_is_compiled").size(), 1u);
    // Not compiled (the recorded answer is 0): no shader set, none reset.
    EXPECT_TRUE(Calls("shader_set").empty());
    EXPECT_TRUE(Calls("shader_reset").empty());
}

TEST_F(PlayersPartyDrawTest, TheAfterImageSnapshotTakesTheLastFrameAtTheInstanceScale)
{
    CObjectInstance* hero = Drawn();
    Record({"surface_create", "surface_set_target", "draw_set_alpha", "draw_clear_alpha", "draw_sprite_ext",
            "surface_reset_target"});
    const int sprite = qvx::ids::sprite::spr_templar_idle;
    SetBuiltin(hero, B::sprite_index, sprite);
    SetBuiltin(hero, B::image_xscale, -1);
    const int last = static_cast<int>(CallBuiltin("sprite_get_number", {sprite}).AsReal().d) - 1;
    ASSERT_GT(last, 0);   // a sprite of several frames, so the last one is told apart from the first
    CallScript("playerDrawCopyToSurface", {}, hero);
    const std::vector<std::string>& calls = Recorded();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], "surface_create(32, 32)");
    EXPECT_EQ(calls[1], "surface_set_target(0)");
    EXPECT_EQ(calls[2], "draw_set_alpha(1)");
    EXPECT_EQ(calls[3], "draw_clear_alpha(0, 0)");
    EXPECT_EQ(calls[4], "draw_sprite_ext(" + std::to_string(sprite) + ", " + std::to_string(last) + ", 0, 0, -1, 1, 0, 16777215, 1)");
    EXPECT_EQ(calls[5], "surface_reset_target()");
}

TEST_F(PlayersPartyDrawTest, NoSnapshotSurfaceMeansNothingIsDrawnAndNoTargetPopped)
{
    CObjectInstance* hero = Drawn();
    SetBuiltin(hero, B::sprite_index, -1);   // no sprite: a surface of no size
    Record({"surface_set_target", "draw_set_alpha", "draw_clear_alpha", "draw_sprite_ext", "surface_reset_target"});
    const Value result = CallScript("playerDrawCopyToSurface", {}, hero);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_FALSE(result.IsReal() && result.AsReal().d >= 0);
}
