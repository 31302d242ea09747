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

namespace players_tags_test {

// The left button's press as the test sets it.
bool g_LeftPressed = false;
void FakeLeftPressed(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    ScriptValue_SetReal(r, g_LeftPressed && ScriptValue_ToReal(&args[0]) == 1 ? 1 : 0);
}

} // namespace players_tags_test

class PlayersPartyTagClickTest : public PlayersPartyTagsTest {
protected:
    void SetUp() override
    {
        PlayersPartyTagsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        players_tags_test::g_LeftPressed = true;
        Function_Replace("mouse_check_button_pressed", players_tags_test::FakeLeftPressed);
        Record({"mouse_clear"});
        // A 25 x 12 floor inside a wall ring, with its path grid.
        const Value grid = CallBuiltin("ds_grid_create", {25, 12});
        CallBuiltin("ds_grid_clear", {grid, 10});
        CallBuiltin("ds_grid_set_region", {grid, 1, 1, 23, 10, 1});
        Global(G::DUNGEON) = grid;
        CallScript("pathfinding_setup");
        CallScript("pathfinding_find_obstacles");
        Global(G::clicktomove) = 0;
        Global(G::btnInteract).SetAt(0, 1001);   // interact on a mouse button
        for (int kind = 0; kind < 2; ++kind) Global(G::classSprite).SetAt(1, kind, 0);
    }
    void TearDown() override
    {
        players_tags_test::g_LeftPressed = false;
        PlayersPartyTagsTest::TearDown();
    }
    int Pickups(double item)
    {
        const std::string call = "playerInteractNearest(" + std::to_string(static_cast<int>(item)) + ")";
        int n = 0;
        for (const std::string& c : qvx::Seam_Calls()) n += c == call ? 1 : 0;
        return n;
    }
    bool ClickUsed() const { return !Calls("mouse_clear").empty(); }
};

// Player (number `player`) at (300, 200), the item `dx` to its right: whether
// the hovered item is picked up, walked to, and whether the click is used.
TEST_F(PlayersPartyTagClickTest, TheClickPicksUpWithinReachOrWalksToTheItem)
{
    struct Case {
        const char* what;
        double clicktomove;
        int player;
        double controller;
        double interact;   // binding of the interact action, player 0's keyboard and mouse
        double dx;
        bool wall;          // a wall cell between item and player
        bool attacking;
        bool gone;          // the item destroyed after the draw
        bool pickup, walk, used;
    };
    const Case cases[] = {
        {"mouse-bound reach, at 70", 0, 0, 0, 1001, 70, false, false, false, true, false, true},
        {"mouse-bound reach, at 70.5", 0, 0, 0, 1001, 70.5, false, false, false, false, false, true},
        {"key-bound reach, at 40", 0, 0, 0, 69, 40, false, false, false, true, false, true},
        {"key-bound reach, at 41", 0, 0, 0, 69, 41, false, false, false, false, false, true},
        {"gamepad player one, at 70", 0, 0, 1, 1001, 70, false, false, false, false, false, true},
        {"gamepad player one, at 40", 0, 0, 1, 1001, 40, false, false, false, true, false, true},
        {"player two, at 40", 0, 1, 0, 1001, 40, false, false, false, true, false, true},
        {"player two, at 70", 0, 1, 0, 1001, 70, false, false, false, false, false, true},
        {"wall between, inside the reach", 0, 0, 0, 1001, 60, true, false, false, false, false, true},
        {"attacking", 0, 0, 0, 1001, 10, false, true, false, false, false, false},
        {"item gone", 0, 0, 0, 1001, 10, false, false, true, false, false, false},
        {"click-to-move, next to the player", 1, 0, 0, 1001, 10, false, false, false, false, true, true},
        {"click-to-move, far off", 1, 0, 0, 1001, 300, false, false, false, false, true, true},
        {"click-to-move half on counts as off", 0.9, 0, 0, 1001, 10, false, false, false, true, false, true},
        {"click-to-move is player one's only", 1, 1, 0, 1001, 10, false, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvx::Seam_Reset();
        Global(G::clicktomove) = c.clicktomove;
        Global(G::playeronecontroller) = c.controller;
        Global(G::btnInteract).SetAt(0, c.interact);
        CallBuiltin("ds_grid_set", {Global(G::DUNGEON), 10, 6, c.wall ? 10 : 1});
        CObjectInstance* hero = Player(c.player, 300, 200);
        Var(hero, I::class_) = 1;
        Var(hero, I::attacking) = c.attacking ? 1 : 0;
        Var(hero, I::clickInteract) = 0;
        Var(hero, I::moveInteractObj) = -4;
        CObjectInstance* item = Loot(300 + c.dx, 200);
        const double itemId = item->id;
        Global(G::mouseItemTag) = itemId;
        if (c.gone) Command_DestroyInstance(item);
        const size_t clearsBefore = Calls("mouse_clear").size();
        CallScript("isPlayerHoverItemTag", {c.player}, hero);

        EXPECT_EQ(Global(G::mouseItemTag).AsReal().d, -4);
        EXPECT_EQ(Pickups(itemId), c.pickup ? 1 : 0);
        EXPECT_EQ(Calls("mouse_clear").size() > clearsBefore, c.used);
        EXPECT_EQ(Var(hero, I::clickInteract).AsReal().d, c.walk ? 1 : 0);
        if (c.walk) {
            EXPECT_EQ(Var(hero, I::pathx).AsReal().d, 300 + c.dx);
            EXPECT_EQ(Var(hero, I::pathy).AsReal().d, 200);
            EXPECT_EQ(Var(hero, I::moveInteractObj).AsReal().d, itemId);
            EXPECT_EQ(Var(hero, I::nearestLoot).AsReal().d, itemId);
        } else {
            EXPECT_EQ(Var(hero, I::moveInteractObj).AsReal().d, -4);
        }
        Command_DestroyInstance(hero);
        if (!c.gone) Command_DestroyInstance(item);
    }
}

TEST_F(PlayersPartyTagClickTest, AWalkNoPathReachesChangesNothingAndOnlyTheFirstCallerActs)
{
    // Click-to-move to an item in the wall ring: no route, nothing set, the
    // click used all the same.
    Global(G::clicktomove) = 1;
    CObjectInstance* hero = Player(0, 300, 200);
    Var(hero, I::class_) = 1;
    Var(hero, I::clickInteract) = 0;
    Var(hero, I::moveInteractObj) = -4;
    CObjectInstance* walled = Loot(16, 16);
    Global(G::mouseItemTag) = Builtin(walled, B::id);
    CallScript("isPlayerHoverItemTag", {0}, hero);
    EXPECT_EQ(Var(hero, I::clickInteract).AsReal().d, 0);
    EXPECT_EQ(Var(hero, I::moveInteractObj).AsReal().d, -4);
    EXPECT_EQ(Calls("mouse_clear").size(), 1u);

    // Two players in one step: the first clears the hover, the second sees
    // none and does nothing.
    Global(G::clicktomove) = 0;
    CObjectInstance* second = Player(1, 300, 200);
    CObjectInstance* item = Loot(310, 200);
    Global(G::mouseItemTag) = Builtin(item, B::id);
    CallScript("isPlayerHoverItemTag", {1}, second);
    CallScript("isPlayerHoverItemTag", {0}, hero);
    EXPECT_EQ(Pickups(item->id), 1);
    EXPECT_EQ(Pickups(walled->id), 0);
    EXPECT_EQ(Calls("mouse_clear").size(), 2u);
}
