// Item tags, as the draw calls they ask for: the inspected instance's tag,
// the inspect-all column, and the hover that a click acts on in the next step.
#include <string>
#include <vector>

#include "game/PlayersStatsFixture.h"
#include "game/support/Support_Seam.h"

class PlayersPartyTagsTest : public PlayersStatsTest {
protected:
    void SetUp() override
    {
        PlayersStatsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        qvx::Seam_Reset();
        Global(G::txtscale) = 1;
        Global(G::tagscale) = 1;
        Global(G::view_wratio) = 1;
        Global(G::view_hratio) = 1;
        Global(G::playeronecontroller) = 0;
        Global(G::mouseItemTag) = -4;
        for (int q = 0; q < 6; ++q) Global(G::guiItemQcol).SetAt(q, 100 + q);
        // Measures answer 0, so every box is its fixed margin wide.
        Record({"draw_roundrect_ext", "draw_line_width", "draw_circle", "draw_sprite_ext", "string_width_ext",
                "string_height_ext", "string_width", "string_height", "draw_text_ext_transformed"});
    }
    void TearDown() override
    {
        qvx::Seam_Reset();
        PlayersStatsTest::TearDown();
    }
    CObjectInstance* Loot(float x, float y)
    {
        CObjectInstance* item = Make("LOOT", x, y);
        Var(item, I::name) = "Sword";
        Var(item, I::txt) = "";
        Var(item, I::txt2) = "";
        Var(item, I::quality) = 2;
        Var(item, I::data) = CallBuiltin("ds_map_create");
        Var(item, I::drawX) = x;
        Var(item, I::drawY) = y;
        Var(item, I::flipY) = 0;
        return item;
    }
    std::vector<std::string> Calls(const std::string& name) const
    {
        std::vector<std::string> out;
        for (const std::string& line : Recorded())
            if (line.rfind(name + "(", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(PlayersPartyTagsTest, TheInspectedItemsTagStandsAboveItWithALeaderLine)
{
    CObjectInstance* hero = Player(0, 300, 300);
    CObjectInstance* item = Loot(100.5f, 200);
    Var(hero, I::drawInteract) = 1;
    Var(hero, I::inspectItem) = Builtin(item, B::id);
    Var(item, I::hitbox_y) = 10;
    CallScript("playerDrawItemInspection", {}, hero);
    // Player one on keyboard and mouse: anchored at the item (100.5 rounds to
    // 100), 42 above it, box 12 wide and 0 high, no name plate.
    EXPECT_EQ(Calls("draw_roundrect_ext"),
              (std::vector<std::string>{"draw_roundrect_ext(94, 158, 106, 158, 3, 3, 0)",
                                        "draw_roundrect_ext(94, 158, 106, 158, 3, 3, 1)"}));
    EXPECT_EQ(Calls("draw_line_width"), (std::vector<std::string>{"draw_line_width(100, 157, 100.50, 190, 3)",
                                                                  "draw_line_width(100, 157, 100.50, 190, 1)"}));
    EXPECT_EQ(Calls("draw_sprite_ext").size(), 1u);   // the crystal beside the sell value
}

TEST_F(PlayersPartyTagsTest, NoTagWithoutAnInspectedLivingInstanceOrAName)
{
    CObjectInstance* hero = Player(0, 300, 300);
    CObjectInstance* item = Loot(100, 200);
    Var(hero, I::inspectItem) = Builtin(item, B::id);
    Var(hero, I::drawInteract) = 0;
    CallScript("playerDrawItemInspection", {}, hero);
    Var(hero, I::drawInteract) = 1;
    Var(hero, I::inspectItem) = -4;
    CallScript("playerDrawItemInspection", {}, hero);
    Var(hero, I::inspectItem) = Builtin(item, B::id);
    Var(item, I::name) = "";
    CallScript("playerDrawItemInspection", {}, hero);
    EXPECT_TRUE(Calls("draw_roundrect_ext").empty());
    EXPECT_TRUE(Calls("draw_line_width").empty());
}

TEST_F(PlayersPartyTagsTest, InspectAllTagsItemsInRangeNearestLowest)
{
    CObjectInstance* hero = Player(1, 300, 300);
    Global(G::inspect_min_quality) = 0;
    Global(G::inspect_filter_class) = 0;
    Loot(300, 250);   // 50 away
    Loot(300, 280);   // 20 away
    Loot(500, 300);   // exactly 200 away: left out
    CallScript("playerDrawItemInspectionAll", {1}, hero);
    const std::vector<std::string> circles = Calls("draw_circle");
    ASSERT_EQ(circles.size(), 4u);
    EXPECT_EQ(circles[0], "draw_circle(300, 280, 6, 0)");
    EXPECT_EQ(circles[2], "draw_circle(300, 250, 6, 0)");
    EXPECT_EQ(Calls("draw_roundrect_ext").size(), 4u);
    // Player two never hovers.
    EXPECT_EQ(Global(G::mouseItemTag).AsReal().d, -4);
    // No player with that number: nothing drawn.
    const size_t before = Recorded().size();
    CallScript("playerDrawItemInspectionAll", {3}, hero);
    EXPECT_EQ(Recorded().size(), before);
}

TEST_F(PlayersPartyTagsTest, TheQualityAndClassRulesThinTheColumn)
{
    CObjectInstance* hero = Player(1, 300, 300);
    Global(G::inspect_min_quality) = 3;
    Global(G::inspectconsume) = 0;
    Global(G::playerclass).SetAt(1, 3);
    CObjectInstance* quest = Loot(300, 290);
    CallBuiltin("ds_map_replace", {Var(quest, I::data).Get(), "type", 6});
    CObjectInstance* potion = Loot(300, 280);
    CallBuiltin("ds_map_replace", {Var(potion, I::data).Get(), "type", 8});
    CObjectInstance* other = Loot(300, 270);
    Var(other, I::quality) = 5;
    CallBuiltin("ds_map_replace", {Var(other, I::data).Get(), "class", 1});
    Global(G::inspect_filter_class) = 1;
    CallScript("playerDrawItemInspectionAll", {1}, hero);
    // Only the quest item: the potion is below the quality, the other
    // class's item is filtered out.
    EXPECT_EQ(Calls("draw_circle"), (std::vector<std::string>{"draw_circle(300, 290, 6, 0)", "draw_circle(300, 290, 5, 0)"}));
}

TEST_F(PlayersPartyTagsTest, TheHoverIsClearedOnEveryCallAndNoPressPicksNothingUp)
{
    CObjectInstance* hero = Player(0, 300, 300);
    CObjectInstance* item = Loot(310, 300);
    Global(G::mouseItemTag) = Builtin(item, B::id);
    CallScript("isPlayerHoverItemTag", {0}, hero);
    EXPECT_EQ(Global(G::mouseItemTag).AsReal().d, -4);
    for (const std::string& call : qvx::Seam_Calls()) EXPECT_EQ(call.rfind("playerInteractNearest(", 0), std::string::npos);
}
