// The GUI's start state and its window services: GUIini's tables and
// per-player state, the window pages and the refresh queue, the tab rows,
// the cursor location, stat and quantity texts, glyphs and key names, the
// interface scale, surfaces, framed boxes and the announcements.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"
#include "support/SaveFolderScope.h"

using qvx::Value;
namespace G = qvx::G;

namespace {

double g_DisplayWidth = 0, g_DisplayHeight = 0;

void Gui_display_get_width(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_DisplayWidth);
}

void Gui_display_get_height(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_DisplayHeight);
}

void Gui_always(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, 1);
}

// A surface id names a surface when it is 0 or more.
void Gui_surface_exists(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    ScriptValue_SetReal(r, args[0].IsReal() && args[0].real >= 0 ? 1 : 0);
}

bool Called(const std::string& call)
{
    for (const std::string& c : qvx::Seam_Calls())
        if (c == call) return true;
    return false;
}

} // namespace

class GuiTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        saves = std::make_unique<SaveFolderScope>("gui");
        ASSERT_TRUE(HasStandIn()) << "no stand-in game data";
        ASSERT_TRUE(StartStandIn());
        const Value id = CallBuiltin("instance_find", {qvx::ids::object::SYSTEM, 0});
        system = Instance_Find(qvx::ToInt(id.AsReal()));
        ASSERT_NE(system, nullptr);
        caller = system;
        // One sound queue of our own, to see what was queued.
        Global(G::sndQlen) = 1;
        Global(G::sndCq) = 0;
        Global(G::soundqueue).SetAt(0, CallBuiltin("ds_list_create"));
        qvx::Seam_Reset();
    }
    void TearDown() override
    {
        GameHarnessTest::TearDown();
        saves.reset();
    }

    double Real(G::GlobalSlot s, int i) { return Global(s).At(i).AsReal().d; }
    double Real(G::GlobalSlot s, int i, int j) { return Global(s).At(i, j).AsReal().d; }
    double Length(G::GlobalSlot s) { return CallBuiltin("array_length_1d", {Global(s).Get()}).AsReal().d; }
    double ListSize(const Value& list) { return CallBuiltin("ds_list_size", {list}).AsReal().d; }

    // How often the sound was queued since SetUp.
    int Queued(double sound)
    {
        const Value list = Global(G::soundqueue).At(0);
        int n = 0;
        for (double k = 0; k < ListSize(list); k += 2)
            if (CallBuiltin("ds_list_find_value", {list, k}).AsReal().d == sound) ++n;
        return n;
    }
    void ClearSounds() { CallBuiltin("ds_list_clear", {Global(G::soundqueue).At(0)}); }

    // Records the built-ins; Calls() gives the calls recorded since.
    void Rec(std::initializer_list<const char*> builtins)
    {
        Record(builtins);
        mark = GameHarnessTest::Recorded().size();
    }
    std::vector<std::string> Calls()
    {
        const std::vector<std::string>& all = GameHarnessTest::Recorded();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
    }
    size_t mark = 0;

    std::unique_ptr<SaveFolderScope> saves;
    CObjectInstance* system = nullptr;
};

// ---- GUIini --------------------------------------------------------------------------------

TEST_F(GuiTest, TheOpeningBlockBuildsTheGemBoxesQueuesAndHoverState)
{
    CallScript("GUIini");
    const Value boxes = Global(G::gemUiBoxes).Get();
    EXPECT_EQ(ListSize(boxes), 12);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", {boxes, 0}).AsReal().d, 2);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", {boxes, 11}).AsReal().d, 26);
    EXPECT_EQ(CallBuiltin("ds_list_find_index", {boxes, 13}).AsReal().d, 6);
    std::set<double> queues;
    for (int p = 0; p < 4; ++p) {
        queues.insert(Real(G::GUIupdate, p));
        EXPECT_EQ(ListSize(Global(G::GUIupdate).At(p)), 0);
        EXPECT_EQ(Real(G::tooltipTime, p), 12);
    }
    queues.insert(Global(G::gemUiBoxes).AsReal().d);
    EXPECT_EQ(queues.size(), 5u);
    for (G::GlobalSlot s : {G::showstatranges, G::tooltipTime, G::inspectAllForce}) EXPECT_EQ(Length(s), 4);
    EXPECT_EQ(Length(G::rarityIndex), 6);
    for (int q = 0; q < 6; ++q) EXPECT_EQ(Real(G::rarityIndex, q), q);
    EXPECT_EQ(Global(G::GUIbuffslot).AsReal().d, -1);
    for (G::GlobalSlot s : {G::GUIskillslot, G::GUInoticeslot, G::mouseItemTag}) EXPECT_EQ(Global(s).AsReal().d, -4);
    // The countdowns hold copies.
    Global(G::tooltipDelay) = 30;
    EXPECT_EQ(Real(G::tooltipTime, 2), 12);
}

TEST_F(GuiTest, ThePlayerPassesGiveEveryPlayerFreshState)
{
    CallScript("GUIini");
    const G::GlobalSlot lists[] = {G::buffDrawIndex,          G::debuffDrawIndex, G::enchanterMinorEnchants,
                                   G::enchanterMajorEnchants, G::statarray,       G::statnamearray,
                                   G::gemcutterItemGems,      G::gemcutterItemSockets};
    std::set<double> ids;
    for (G::GlobalSlot s : lists) {
        EXPECT_EQ(Length(s), 4);
        for (int p = 0; p < 4; ++p) {
            ids.insert(Real(s, p));
            EXPECT_EQ(ListSize(Global(s).At(p)), 0);
        }
    }
    EXPECT_EQ(ids.size(), 32u);
    for (G::GlobalSlot s : {G::GUIpage, G::killer, G::stashsize, G::inventoryPos, G::GUIpopupSurface, G::eSelect,
                            G::inventoryTab, G::statmaxscroll, G::crystalcount})
        EXPECT_EQ(Length(s), 4);
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(Real(G::GUIpage, p), -1);
        for (G::GlobalSlot s : {G::questSur, G::invSur, G::talentSur, G::statSur, G::dispSur, G::barSur, G::buffSur})
            EXPECT_EQ(Real(s, p), -1);
        EXPECT_EQ(Real(G::tooltip_sur, p, 1), -1);
        EXPECT_EQ(Real(G::GUIpopupSurface, p), -4);
        EXPECT_EQ(Real(G::stashpointer, p), -4);
        EXPECT_EQ(Real(G::stashsize, p), 30);
        EXPECT_STREQ(Global(G::killer).At(p).Text(), "");
        EXPECT_STREQ(Global(G::enchanterItem).At(p).Text(), "");
        for (G::GlobalSlot s : {G::iSelect, G::eSelect, G::bSelect, G::beltSelect}) EXPECT_EQ(Real(s, p), -1);
        EXPECT_EQ(Real(G::inventoryPos, p), 0);
        EXPECT_EQ(Real(G::GUIstatdiff, p, 9), 0);
        EXPECT_EQ(Real(G::statmaxscroll, p), 210);
    }
}

TEST_F(GuiTest, TheSmallTablesHoldTheirValues)
{
    CallScript("GUIini");
    EXPECT_EQ(Length(G::stashcost), 40);
    const double costs[] = {0, 0, 0, 10000, 100000, 1000000, 3000000, 5000000};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Real(G::stashcost, k), costs[k]) << k;
    EXPECT_EQ(Real(G::stashcost, 39), 5000000);
    const double slots[] = {0, 4, 1, 6, 3, 7, 2, 5};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Real(G::e_slot_item, k), slots[k]) << k;
    EXPECT_EQ(Real(G::GUIedge, 2), qvx::ids::sprite::spr_gui_edges_berserker);
    EXPECT_EQ(Real(G::GUIedge, 1), qvx::ids::sprite::spr_gui_edges_templar);
    EXPECT_STREQ(Global(G::killstring).Get().Text(), "");

    const Value names = Global(G::areaNameIndex).Get();
    EXPECT_EQ(CallBuiltin("ds_map_size", {names}).AsReal().d, 120);
    EXPECT_STREQ(CallBuiltin("ds_map_find_value", {names, 0}).Text(), "The Quorvanth");
    EXPECT_STREQ(CallBuiltin("ds_map_find_value", {names, 1007}).Text(), "Ranked Anomaly");
    EXPECT_STREQ(CallBuiltin("ds_map_find_value", {names, 110}).Text(), "Unknown Tomb");
    EXPECT_TRUE(CallBuiltin("ds_map_find_value", {names, 85}).IsUndefined());
    EXPECT_STREQ(Global(G::areaName).Get().Text(), "");

    const Value tips = Global(G::protip).Get();
    EXPECT_EQ(ListSize(tips), 33);
    EXPECT_STREQ(CallBuiltin("ds_list_find_value", {tips, 32}).Text(),
                 "Don't forget that Gemma can help you upgrade your gems!");

    const Value glyphs = Global(G::GUIbtnimg).Get();
    EXPECT_EQ(CallBuiltin("ds_map_size", {glyphs}).AsReal().d, 16);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {glyphs, 32781}).AsReal().d, 8);   // pad up
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {glyphs, 32780}).AsReal().d, 14);  // right stick
    EXPECT_TRUE(CallBuiltin("ds_map_find_value", {glyphs, 32785}).IsUndefined());

    EXPECT_EQ(Length(G::guiItemQcol), 6);
    EXPECT_EQ(Real(G::colPlayerRgb, 3, 0), 210.0 / 255);
    EXPECT_EQ(Real(G::colPlayerRgb, 0, 2), 20.0 / 255);
    EXPECT_EQ(Global(G::guiWidth).AsReal().d, Global(G::VIEWWIDTH).AsReal().d);
}

TEST_F(GuiTest, TheLayoutPlacesTheCornersAndSizesTheSurfaceToWholeMultiples)
{
    Function_Replace("display_get_width", Gui_display_get_width);
    Function_Replace("display_get_height", Gui_display_get_height);
    CallBuiltin("display_set_gui_size", {1280, 720});
    struct Case {
        double displayW, displayH, baseW, baseH;
        const char* size;
    };
    for (const Case& c : {Case{1366, 768, 640, 360, "1280, 720)"}, Case{1920, 1080, 400, 300, "1600, 900)"},
                          Case{600, 300, 640, 360, "640, 360)"}}) {
        SCOPED_TRACE(c.size);
        g_DisplayWidth = c.displayW;
        g_DisplayHeight = c.displayH;
        Global(G::VIEWWIDTH) = c.baseW;
        Global(G::VIEWHEIGHT) = c.baseH;
        Rec({"surface_resize"});
        CallScript("GUIini");
        ASSERT_EQ(Calls().size(), 1u);
        const std::string call = Calls()[0];
        const std::string size = c.size;
        EXPECT_EQ(call.substr(call.size() - size.size()), size) << call;
    }
    const double x[] = {0, 1060, 1060, 0}, y[] = {610, 610, 0, 0};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(Real(G::guiX, p), x[p]);
        EXPECT_EQ(Real(G::guiY, p), y[p]);
    }
    EXPECT_EQ(Global(G::INVmaxscale).AsReal().d, 2);
    EXPECT_EQ(Global(G::drawGUI).AsReal().d, 1);
}

TEST_F(GuiTest, TheEnchantCapsAreKeyedByTheQualityNumbers)
{
    // The start-up ran GUIini before the enchant tables: every cap key of
    // an enchant is its id, "_" and one of the quality numbers.
    const Value caps = Global(G::enchantCap).Get();
    ASSERT_GT(CallBuiltin("ds_map_size", {caps}).AsReal().d, 0);
    const std::string key = CallBuiltin("ds_map_find_first", {caps}).Text();
    const char last = key.back();
    EXPECT_TRUE(last >= '0' && last <= '5') << key;
    EXPECT_EQ(key[key.size() - 2], '_') << key;
}

// ---- Pages ---------------------------------------------------------------------------------

TEST_F(GuiTest, PagesArePreparedAsTheyOpenMoveAndClose)
{
    const double blip = qvx::ids::sound::snd_menublip;
    struct Case {
        const char* name;
        int player;
        double page;   // before
        double instash, invendor, onePad;
        bool set;      // GUIsetPage to `to`, else GUIswapPage by `to`
        double to;
        double pageAfter;
        int blips;
    };
    const Case cases[] = {
        {"same page: no sound, prepared again", 1, 3, 0, 0, 0, true, 3, 3, 0},
        {"new page: a sound", 1, 2, 0, 0, 0, true, 3, 3, 1},
        {"left on page 0 stays", 1, 0, 0, 0, 0, false, -1, 0, 0},
        {"right on page 3 stays", 1, 3, 0, 0, 0, false, 1, 3, 0},
        {"a tab on a closed window opens page 0", 1, -1, 0, 0, 0, false, 1, 0, 0},
        {"stash: 0 to 4", 1, 0, 1, 0, 0, false, 1, 4, 0},
        {"stash: 4 to 0", 1, 4, 1, 0, 0, false, -1, 0, 0},
        {"vendor: never moves", 1, 6, 0, 1, 0, false, 1, 6, 0},
        {"talents, mouse", 0, 0, 0, 0, 0, true, 1, 1, 1},
        {"talents, pad", 0, 0, 0, 0, 1, true, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qvx::Seam_Reset();
        ClearSounds();
        const int p = c.player;
        Global(G::GUIpage).SetAt(p, c.page);
        Global(G::instash).SetAt(p, c.instash);
        Global(G::invendor).SetAt(p, c.invendor);
        Global(G::playeronecontroller) = c.onePad;
        Global(G::canPress).SetAt(p, 1);
        Global(G::eSelect).SetAt(p, 5);
        CallBuiltin("ds_list_clear", {Global(G::GUIupdate).At(p)});
        if (c.set)
            CallScript("GUIsetPage", {p, c.to});
        else
            CallScript("GUIswapPage", {p, c.to});
        EXPECT_EQ(Real(G::GUIpage, p), c.pageAfter);
        EXPECT_EQ(Queued(blip), c.blips);
        EXPECT_EQ(Real(G::eSelect, p), -4);
        if (c.pageAfter == 3) {
            EXPECT_TRUE(Called("GUIcreateStatscreen(" + std::to_string(p) + ")"));
        }
        if (c.pageAfter == 0 || c.pageAfter == 4 || c.pageAfter == 6) {
            EXPECT_EQ(CallBuiltin("ds_list_find_index", {Global(G::GUIupdate).At(p), 527}).AsReal().d, 0);
        }
        if (c.pageAfter == 1) {
            EXPECT_EQ(Real(G::talentPos, p, 0), 0);
            EXPECT_EQ(Real(G::talentPos, p, 1), c.onePad > 0 ? 3 : 0);
            EXPECT_EQ(Real(G::instash, p), 0);
            EXPECT_EQ(CallBuiltin("ds_list_find_index", {Global(G::GUIupdate).At(p), 602}).AsReal().d, 0);
        }
        if (c.set) {
            EXPECT_EQ(Real(G::canPress, p), 0);
        }
    }
}

TEST_F(GuiTest, TheInventoryCursorStartsWhereThePlayerCanUseIt)
{
    Global(G::playeronecontroller) = 0;
    // Mouse player 0 gets no cursor and a reset comparison.
    CallScript("GUIsetPage", {0, 0});
    EXPECT_EQ(Real(G::inventoryPos, 0), -4);
    EXPECT_TRUE(Called("GUIstatdiffReset(0)"));
    EXPECT_TRUE(Called("GUIgetItemStats(0, )"));
    // A pad player the first slot, compared with what is equipped.
    CallScript("GUIsetPage", {3, 0});
    EXPECT_EQ(Real(G::inventoryPos, 3), 0);
    const Value item = CallBuiltin("ds_grid_get", {Global(G::playerinventory).At(3), 0, 0});
    EXPECT_TRUE(Called("GUIstatdiffCalc(3, " + std::string(CallBuiltin("string", {item}).Text()) + ")"));
    // On the shared stash's third tab, slot 160: past the inventory grid, so
    // the comparison is reset.
    qvx::Seam_Reset();
    Global(G::stashpointer).SetAt(2, Global(G::playerstash).Get());
    Global(G::stashtab) = 2;
    CallScript("GUIsetPage", {2, 4});
    EXPECT_EQ(Real(G::inventoryPos, 2), 160);
    EXPECT_EQ(Real(G::instash, 2), 1);
    EXPECT_TRUE(Called("GUIstatdiffReset(2)"));
    const std::string stashFile = std::string(CallBuiltin("string", {Global(G::savedir)}).Text()) + "player.stash";
    EXPECT_EQ(CallBuiltin("file_exists", {stashFile.c_str()}).AsReal().d, 1);
    // Closing after the shared stash puts its tab back to 0.
    CallScript("GUInavCancel", {2});
    EXPECT_EQ(Global(G::stashtab).AsReal().d, 0);
    EXPECT_EQ(Real(G::instash, 2), 0);
    EXPECT_EQ(Real(G::vendorTarget, 2), -4);
}

TEST_F(GuiTest, TheQuestLogShowsAtMostThirteenRows)
{
    for (double entries : {20.0, 5.0, 0.0}) {
        SCOPED_TRACE(entries);
        const Value log = CallBuiltin("ds_list_create");
        for (double i = 0; i < entries; ++i) CallBuiltin("ds_list_add", {log, i});
        Global(G::questlog).SetAt(1, log);
        CallScript("GUIsetPage", {1, 2});
        EXPECT_EQ(Real(G::qStop, 1), std::min(13.0, entries));
        EXPECT_TRUE(Called("questLogRefresh(1)"));
        EXPECT_TRUE(Called("GUIcreateQuestscreen(1)"));
    }
}

TEST_F(GuiTest, ClosingFreesTheSurfacesAndRebuildsTheHud)
{
    StartLog();
    Global(G::invendor).SetAt(1, 1);
    Global(G::vendortype).SetAt(1, 2);
    CallScript("GUIsetPage", {1, -1});
    EXPECT_EQ(Real(G::GUIpage, 1), -1);
    EXPECT_EQ(Real(G::invendor, 1), 0);
    EXPECT_EQ(Real(G::vendortype, 1), 0);
    EXPECT_TRUE(Called("GUIcreateDisplay(1)"));
    const std::vector<std::string> log = LogMessages();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("Freeing surfaces"), std::string::npos) << log.front();
}

TEST_F(GuiTest, AQueuedRefreshRunsOncePerPlayerInPlayerOrderAndWaitsWhilePaused)
{
    // Closing a window rebuilds the player's HUD: a queued close shows in the
    // HUD stand-in's calls.
    const double close = qvx::ids::script::GUInavCancel;
    g_CurrentRoomIndex = qvx::ids::gameroom;
    for (int p = 0; p < 4; ++p) Global(G::playerisactive).SetAt(p, 0);
    auto runEndStep = [&] {
        const ScriptFunction f = qvx::FindCode("qvx_Object_SYSTEM_Step_2");
        ASSERT_NE(f, nullptr);
        Value result(0.0);
        f(system, system, result.Raw(), 0, nullptr);
    };
    auto displays = [] {
        std::vector<std::string> out;
        for (const std::string& c : qvx::Seam_Calls())
            if (c.rfind("GUIcreateDisplay", 0) == 0) out.push_back(c);
        return out;
    };

    Global(G::gamepause) = 1;
    CallScript("GUIqueueUpdate", {2, close});
    CallScript("GUIqueueUpdate", {2, close});
    CallScript("GUIqueueUpdate", {0, close});
    EXPECT_EQ(ListSize(Global(G::GUIupdate).At(2)), 1);
    runEndStep();
    EXPECT_TRUE(displays().empty());
    Global(G::gamepause) = 0;
    Global(G::popupActive) = 1;
    runEndStep();
    EXPECT_TRUE(displays().empty());
    Global(G::popupActive) = 0;
    runEndStep();
    EXPECT_EQ(displays(), (std::vector<std::string>{"GUIcreateDisplay(0)", "GUIcreateDisplay(2)"}));
    for (int p = 0; p < 4; ++p) EXPECT_EQ(ListSize(Global(G::GUIupdate).At(p)), 0) << p;
}

// ---- Tabs ----------------------------------------------------------------------------------

TEST_F(GuiTest, TheShoulderButtonsSwitchPagesOncePerStep)
{
    Function_Replace("keyboard_check_pressed", Gui_always);
    Global(G::playeronecontroller) = 0;
    Global(G::GUIpage).SetAt(0, 3);
    Global(G::canPress).SetAt(0, 1);
    Global(G::tooltipTime).SetAt(0, 0);
    EXPECT_EQ(CallScript("GUInavTabs", {0}).AsReal().d, 1);
    EXPECT_EQ(Real(G::GUIpage, 0), 3);
    EXPECT_EQ(Queued(qvx::ids::sound::snd_menublip), 1);
    EXPECT_EQ(Real(G::tooltipTime, 0), Global(G::tooltipDelay).AsReal().d);
    EXPECT_EQ(Real(G::canPress, 0), 0);
    // The token is used up: a second call in the step does nothing.
    Global(G::GUIpage).SetAt(0, 1);
    EXPECT_EQ(CallScript("GUInavTabs", {0}).AsReal().d, 0);
    EXPECT_EQ(Real(G::GUIpage, 0), 1);
    EXPECT_EQ(Queued(qvx::ids::sound::snd_menublip), 1);
}

TEST_F(GuiTest, AMousePressOnATabOpensItsPage)
{
    Function_Replace("mouse_check_button_pressed", Gui_always);
    struct Case {
        double instash, x, y;
        double page;   // after; 9: nothing hit
        double scale;
    };
    for (const Case& c : {Case{0, 375, 20, -1, 1}, Case{0, 349, 20, 3, 1}, Case{0, 271, 20, 0, 1},
                          Case{0, 361, 20, 9, 1}, Case{0, 363, 20, 9, 1}, Case{0, 364, 10, -1, 1},
                          Case{0, 386, 32, -1, 1}, Case{0, 771, 63, -1, 2}, Case{1, 349, 20, 0, 1},
                          Case{1, 323, 20, 4, 1}, Case{1, 271, 20, 9, 1}}) {
        SCOPED_TRACE(std::to_string(c.x) + (c.instash > 0 ? " at the stash" : ""));
        Rec({"mouse_clear"});
        Global(G::GUIpage).SetAt(0, 9);
        Global(G::instash).SetAt(0, c.instash);
        Global(G::invendor).SetAt(0, 0);
        const double hit = CallScript("GUInavTabsMouse", {0, c.scale, c.x, c.y}).AsReal().d;
        EXPECT_EQ(hit, c.page == 9 ? 0 : 1);
        EXPECT_EQ(Real(G::GUIpage, 0), c.page);
        EXPECT_EQ(Calls().size(), c.page == 9 ? 0u : 1u);
    }
}

TEST_F(GuiTest, TheHoverHighlightCoversTheTabUnderThePointer)
{
    // The recorded pointer reads (0, 0): over no tab at scale 1, over every
    // tab's single point at scale 0.
    Rec({"draw_rectangle", "device_mouse_x_to_gui", "device_mouse_y_to_gui"});
    Global(G::instash).SetAt(0, 0);
    Global(G::invendor).SetAt(0, 1);
    CallScript("GUIdrawMousePageNavHighlight", {0, 0, 1});
    EXPECT_EQ(Calls().size(), 2u);
    Rec({"draw_rectangle", "device_mouse_x_to_gui", "device_mouse_y_to_gui"});
    CallScript("GUIdrawMousePageNavHighlight", {0, 0, 0});
    // At a vendor the close tab alone.
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls()[2], "draw_rectangle(0, 0, 0, 0, 0)");
}

// ---- Location, stat texts, scale, glyphs and key names -----------------------------------

TEST_F(GuiTest, ResettingTheLocationClearsOnlyThePlayersThirteenEntries)
{
    const G::GlobalSlot area[] = {G::inventoryBelt, G::inventoryBags,    G::inStock,        G::inBuyBack,
                                  G::inStashLocks,  G::inStashTabs,      G::inQuickButtons, G::inventoryGear,
                                  G::inventorymenu, G::inventorymenupos, G::talentselect,   G::inInventoryTabs,
                                  G::inGemTabs};
    for (G::GlobalSlot s : area)
        for (int p = 0; p < 4; ++p) Global(s).SetAt(p, 1);
    Global(G::inventoryPos).SetAt(2, 17);
    Global(G::tooltipTime).SetAt(2, 5);
    Global(G::stashsize).SetAt(2, 40);
    CallScript("GUIresetLocation", {2});
    for (G::GlobalSlot s : area) {
        EXPECT_EQ(Real(s, 2), 0);
        EXPECT_EQ(Real(s, 1), 1);
        EXPECT_EQ(Real(s, 3), 1);
    }
    EXPECT_EQ(Real(G::inventoryPos, 2), 17);
    EXPECT_EQ(Real(G::tooltipTime, 2), 5);
    EXPECT_EQ(Real(G::stashsize, 2), 40);
}

TEST_F(GuiTest, AStatTextIsLedByAStarAtItsCap)
{
    const Value stats = CallBuiltin("ds_map_create");
    Global(G::playerstats).SetAt(1, stats);
    Global(G::statCap) = CallBuiltin("ds_map_create");
    struct Case {
        double value, cap;
        const char* text;
    };
    for (const Case& c : {Case{0.9, 0.9, "*90"}, Case{0.896, 0.9, "*90"}, Case{0.894, 0.9, "89"},
                          Case{0.95, 0.9, "*95"}, Case{0.125, 0, "12"}, Case{0.375, 0, "38"}, Case{15, 0, "1,500"},
                          Case{-0.05, 0, "-5"}}) {
        SCOPED_TRACE(c.value);
        CallBuiltin("ds_map_replace", {stats, 60, c.value});
        CallBuiltin("ds_map_replace", {Global(G::statCap), 60, c.cap});
        EXPECT_STREQ(CallScript("GUIstatGet", {1, 60, 1, 1, 0}).Text(), c.text);
    }
}

TEST_F(GuiTest, TheInterfaceScaleFitsTheWindowsOfThePlayers)
{
    struct Case {
        double cap, players, w, h, scale;
    };
    for (const Case& c : {Case{1.5, 1, 1920, 1080, 1.5}, Case{1.5, 1, 400, 300, 1}, Case{1.5, 2, 1024, 768, 1.28},
                          Case{1.5, 3, 1280, 720, 1.2}, Case{2, 0, 1280, 720, 2}, Case{2, 4, 1920, 1080, 1.8}}) {
        SCOPED_TRACE(c.players);
        Global(G::INVmaxscale) = c.cap;
        Global(G::view_width) = c.w;
        Global(G::view_height) = c.h;
        for (int p = 0; p < 4; ++p) Global(G::playerisactive).SetAt(p, p < c.players);
        EXPECT_DOUBLE_EQ(CallScript("GUIgetInterfaceScale").AsReal().d, c.scale);
    }
}

TEST_F(GuiTest, GlyphsAndKeyNamesFollowTheBindings)
{
    // Page right's bindings: row 0 keyboard and mouse, row p + 1 player p's pad.
    struct Case {
        double code;
        const char* name;
    };
    Global(G::playeronecontroller) = 0;
    for (const Case& c : {Case{65, "[A]"}, Case{0, "<none>"}, Case{1002, "RMB"}, Case{32769, "UNSUPPORTED"}}) {
        Global(G::btnNavPageright).SetAt(0, c.code);
        EXPECT_STREQ(CallScript("GUIgetkeyname", {21, 0}).Text(), c.name) << c.code;
    }
    Global(G::btnNavPageright).SetAt(2, 32769);
    EXPECT_EQ(CallScript("GUIgetbtnimg", {21, 1}).AsReal().d, 0);
    Global(G::btnNavPageright).SetAt(2, 32781);
    EXPECT_EQ(CallScript("GUIgetbtnimg", {21, 1}).AsReal().d, 8);
    Global(G::btnNavPageright).SetAt(2, 87);
    EXPECT_TRUE(CallScript("GUIgetbtnimg", {21, 1}).IsUndefined());
    EXPECT_EQ(CallScript("GUIgetbtnimg", {34, 2}).AsReal().d, 14);
}

TEST_F(GuiTest, QualitySymbolsAndQuantityTexts)
{
    EXPECT_STREQ(CallScript("getRaritySymbol", {2}).Text(), "\u00A2");
    EXPECT_STREQ(CallScript("getRaritySymbol", {5.9}).Text(), "\u00BD");
    EXPECT_STREQ(CallScript("getRaritySymbol", {-0.5}).Text(), "\u00A7");
    // Outside 0 to 5 the caller's result stays (the harness passes real 0).
    EXPECT_EQ(CallScript("getRaritySymbol", {6}).AsReal().d, 0);
    EXPECT_EQ(CallScript("getRaritySymbol", {-1}).AsReal().d, 0);

    struct Case {
        double quantity;
        const char* text;
    };
    for (const Case& c : {Case{0, "x0"}, Case{99, "x99"}, Case{-3, "x-3"}, Case{2.5, "x2.50"}, Case{99.999, "x100.00"},
                          Case{100, "100"}, Case{999.999, "1000.00"}, Case{1000, "1K"}, Case{1049, "1K"},
                          Case{1050, "1.1K"}, Case{1250, "1.3K"}, Case{9999, "10K"}, Case{12350, "12.4K"},
                          Case{99999, "100K"}, Case{1000000, "1000K"}})
        EXPECT_STREQ(CallScript("itemFormatQT", {c.quantity}).Text(), c.text) << c.quantity;
    EXPECT_EQ(CallScript("itemFormatQT", {"12"}).AsReal().d, 0);
    EXPECT_EQ(CallScript("itemFormatQT", {Value()}).AsReal().d, 0);
}

// ---- Announcements -------------------------------------------------------------------------

class GuiAnnounceTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        CallScript("announcementIni");
        Global(G::guiWidth) = 1280;
        Global(G::guiscale) = 1;
    }
    std::string Head()
    {
        const Value head = CallBuiltin("ds_list_find_value", {Global(G::announcementList), 0});
        return head.IsString() ? head.Text() : "";
    }
    // One draw: the text drawn, "" when none.
    std::string Draw()
    {
        Rec({"draw_text_ext_transformed"});
        CallScript("GUIdrawAnnounce");
        if (Calls().empty()) return "";
        const std::string call = Calls().back();
        const size_t from = call.find(", ", call.find(", ") + 2) + 2;
        return call.substr(from, call.find(", ", from) - from);
    }
};

TEST_F(GuiAnnounceTest, QueuedAnnouncementsShowInTurnWithTheirSounds)
{
    const double soundA = qvx::ids::sound::snd_menublip, soundB = qvx::ids::sound::snd_negative;
    CallScript("announcementAdd", {"first", 10, 255, soundA});
    CallScript("announcementAdd", {"second", 12, 65280, soundB});
    CallScript("announcementAdd", {"third", 10, 65535, -4});
    CallScript("announcementAdd", {"second", 50, 0, soundA});   // queued already: ignored
    EXPECT_EQ(ListSize(Global(G::announcementList)), 12);
    EXPECT_EQ(Queued(soundA), 1);
    EXPECT_EQ(Queued(soundB), 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Draw(), "first") << i;
    // The second took over in the first's last call, with its sound.
    EXPECT_EQ(Queued(soundB), 1);
    EXPECT_EQ(Global(G::areaAnnounce).AsReal().d, 12);
    EXPECT_EQ(Global(G::announcementCol).AsReal().d, 65280);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Draw(), "second") << i;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Draw(), "third") << i;
    EXPECT_EQ(Draw(), "");
    EXPECT_EQ(ListSize(Global(G::announcementList)), 0);
    // Gone from the queue, it can come again.
    CallScript("announcementAdd", {"first", 10, 255, -4});
    EXPECT_EQ(Draw(), "first");
}

TEST_F(GuiAnnounceTest, AnOverrideReplacesTheHead)
{
    CallScript("announcementAdd", {"old", 100, 255, -4});
    CallScript("announcementAdd", {"next", 10, 255, -4});
    CallScript("announcementOverride", {"next", 30, 65535, -4});   // waiting further back: nothing
    EXPECT_EQ(Head(), "old");
    CallScript("announcementOverride", {"now", 30, 65535, qvx::ids::sound::snd_negative});
    EXPECT_EQ(Head(), "now");
    EXPECT_EQ(Global(G::areaAnnounce).AsReal().d, 30);
    EXPECT_EQ(Queued(qvx::ids::sound::snd_negative), 1);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Draw(), "now");
    EXPECT_EQ(Draw(), "next");
    // On an empty queue it makes the four entries.
    CallScript("announcementClear");
    CallScript("announcementOverride", {"alone", 20, 255, -4});
    EXPECT_EQ(ListSize(Global(G::announcementList)), 4);
    EXPECT_EQ(Draw(), "alone");
}

TEST_F(GuiAnnounceTest, AHundredStepsFadeOverTheLastNineAtTheTopCentre)
{
    Global(G::guiscale) = 2;
    CallScript("announcementAdd", {"fade", 100, 255, -4});
    std::vector<std::string> alphas;
    std::string position;
    for (int i = 0; i < 100; ++i) {
        Rec({"draw_set_alpha", "draw_text_ext_transformed"});
        CallScript("GUIdrawAnnounce");
        ASSERT_EQ(Calls().size(), 7u) << i;
        alphas.push_back(Calls()[0]);
        position = Calls()[5];
    }
    for (int i = 0; i < 91; ++i) EXPECT_EQ(alphas[i], "draw_set_alpha(1)") << i;
    EXPECT_EQ(alphas[91], "draw_set_alpha(0.90)");
    EXPECT_EQ(alphas[99], "draw_set_alpha(0.10)");
    EXPECT_EQ(position.rfind("draw_text_ext_transformed(640, 64, fade", 0), 0u) << position;
    Rec({"draw_text_ext_transformed"});
    CallScript("GUIdrawAnnounce");
    EXPECT_TRUE(Calls().empty());
}

TEST_F(GuiAnnounceTest, ClearingDropsTheTimeLeftSoTheNextStartsAfresh)
{
    CallScript("announcementAdd", {"cleared", 100, 255, -4});
    CallScript("announcementClear");
    EXPECT_EQ(Draw(), "");
    EXPECT_EQ(Global(G::areaAnnounce).AsReal().d, 0);
    CallScript("announcementAdd", {"fresh", 20, 65280, qvx::ids::sound::snd_negative});
    EXPECT_EQ(Global(G::areaAnnounce).AsReal().d, 20);
    EXPECT_EQ(Global(G::announcementCol).AsReal().d, 65280);
    EXPECT_EQ(Queued(qvx::ids::sound::snd_negative), 1);
    EXPECT_EQ(Draw(), "fresh");
}

// ---- Surfaces and framed boxes -------------------------------------------------------------

TEST_F(GuiTest, SurfaceStartMakesOrResizesTheTargetAndClearsIt)
{
    StartLog();
    Function_Replace("surface_exists", Gui_surface_exists);
    const std::initializer_list<const char*> surfaceCalls = {
        "surface_create", "surface_resize", "surface_set_target", "draw_clear_alpha", "surface_reset_target",
        "draw_set_colour_write_enable"};
    // No surface yet: a new one (the recorded create answers 0).
    Rec(surfaceCalls);
    EXPECT_EQ(CallScript("surface_start", {-4, 50, 40}).AsReal().d, 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"surface_create(50, 40)", "surface_set_target(0)",
                                                    "draw_clear_alpha(0, 0)"}));
    EXPECT_NE(LogMessages().front().find("Surface recreated"), std::string::npos);
    // An existing one keeps its id.
    Rec(surfaceCalls);
    EXPECT_EQ(CallScript("surface_start", {7, 64, 32}).AsReal().d, 7);
    CallScript("surface_end");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"surface_resize(7, 64, 32)", "surface_set_target(7)",
                                                    "draw_clear_alpha(0, 0)", "surface_reset_target()",
                                                    "draw_set_colour_write_enable(1, 1, 1, 1)"}));
}

TEST_F(GuiTest, APopupBaseTilesTheFrameOfThePlayersClass)
{
    Function_Replace("surface_exists", Gui_surface_exists);
    Rec({"surface_create", "surface_resize", "surface_set_target", "draw_clear_alpha", "draw_sprite"});
    Global(G::playerclass).SetAt(1, 2);
    Global(G::GUIpopupSurface).SetAt(1, 5);
    CallScript("GUIpopupMakeBase", {1, 50, 50});
    EXPECT_EQ(Real(G::GUIpopupSurface, 1), 5);
    const std::string e = "draw_sprite(" + std::to_string(qvx::ids::sprite::spr_gui_edges_berserker) + ", ";
    const std::string bg = std::to_string(qvx::ids::sprite::spr_GUI_bg_1);
    const std::vector<std::string> expected = {
        "surface_resize(5, 50, 50)", "surface_set_target(5)", "draw_clear_alpha(0, 0)",
        "draw_sprite(" + bg + ", 0, 0, 0)",
        e + "4, 0, 0)",  e + "6, 0, 30)",  e + "4, 20, 0)", e + "6, 20, 30)", e + "4, 40, 0)", e + "6, 40, 30)",
        e + "7, 0, 0)",  e + "5, 30, 0)",  e + "7, 0, 20)", e + "5, 30, 20)", e + "7, 0, 40)", e + "5, 30, 40)",
        e + "0, 0, 0)",  e + "1, 30, 0)",  e + "2, 30, 30)", e + "3, 0, 30)"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(GuiTest, AFramedBoxCutsItsLastTilesAndTakesTheNeutralFrameForAnUnknownStyle)
{
    Rec({"draw_sprite_part", "draw_sprite", "draw_rectangle"});
    CallScript("GUIcreateBox", {10, 5, 45, 40, 0, 7});
    const std::string e = std::to_string(qvx::ids::sprite::spr_gui_edges);
    std::vector<std::string> expected = {"draw_rectangle(11, 6, 54, 44, 0)"};
    for (int i = 0; i < 3; ++i) {
        const std::string w = i < 2 ? "20" : "5";
        const std::string x = std::to_string(10 + 20 * i);
        expected.push_back("draw_sprite_part(" + e + ", 4, 0, 0, " + w + ", 20, " + x + ", 5)");
        expected.push_back("draw_sprite_part(" + e + ", 6, 0, 0, " + w + ", 20, " + x + ", 25)");
    }
    for (int i = 0; i < 2; ++i) {
        const std::string y = std::to_string(5 + 20 * i);
        expected.push_back("draw_sprite_part(" + e + ", 7, 0, 0, 20, 20, 10, " + y + ")");
        expected.push_back("draw_sprite_part(" + e + ", 5, 0, 0, 20, 20, 35, " + y + ")");
    }
    for (const char* corner : {"0, 10, 5)", "1, 35, 5)", "2, 35, 25)", "3, 10, 25)"})
        expected.push_back("draw_sprite(" + e + ", " + corner);
    EXPECT_EQ(Calls(), expected);

    // The load button's box: the background's corner of its size, then whole
    // tiles, the last overhanging the far side.
    Rec({"draw_sprite", "draw_sprite_part"});
    CallScript("GUIDrawBox", {150, 70, 1.7});
    ASSERT_EQ(Calls().size(), 1u + 8u * 2 + 4u * 2 + 4u);
    const std::string bg = std::to_string(qvx::ids::sprite::spr_GUI_bg_1);
    EXPECT_EQ(Calls()[0], "draw_sprite_part(" + bg + ", 0, 0, 0, 150, 70, 0, 0)");
    const std::string t = std::to_string(qvx::ids::sprite::spr_gui_edges_templar);
    EXPECT_EQ(Calls()[16], "draw_sprite(" + t + ", 6, 140, 50)");
    EXPECT_EQ(Calls()[24], "draw_sprite(" + t + ", 5, 130, 60)");
}

TEST_F(GuiTest, TheWindowBaseLightsTheOpenPagesTab)
{
    const std::string icon = "draw_sprite(" + std::to_string(qvx::ids::sprite::spr_menu_icon) + ", ";
    Global(G::playerclass).SetAt(1, 4);
    Global(G::GUIpage).SetAt(1, 2);
    Global(G::instash).SetAt(1, 0);
    Global(G::invendor).SetAt(1, 0);
    Rec({"draw_sprite"});
    CallScript("GUIDrawBase", {1});
    // Background, 40 + 30 edge tiles, 4 corners, 4 tabs of two pieces, and
    // for a pad player the arrows and shoulder buttons.
    const std::vector<std::string> r = Calls();
    ASSERT_EQ(r.size(), 1u + 70 + 4 + 8 + 4);
    EXPECT_EQ(r[1], "draw_sprite(" + std::to_string(qvx::ids::sprite::spr_gui_edges_warlock) + ", 4, 0, 0)");
    EXPECT_EQ(r[75], icon + "0, 338, 10)");
    EXPECT_EQ(r[77], icon + "3, 312, 10)");
    EXPECT_EQ(r[85], icon + "12, 229, 10)");
}

TEST_F(GuiTest, TheTalentNoticePulsesOnTheTalentsTab)
{
    Rec({"draw_text_ext_transformed"});
    Global(G::talentpoints).SetAt(2, 0);
    CallScript("GUIdrawTalentNotice", {2, 100, 50, 1});
    EXPECT_TRUE(Calls().empty());
    Global(G::talentpoints).SetAt(2, 1);
    Global(G::instash).SetAt(2, 0);
    Global(G::invendor).SetAt(2, 0);
    Global(G::talentplus) = 0;
    CallScript("GUIdrawTalentNotice", {2, 100, 50, 2});
    ASSERT_EQ(Calls().size(), 5u);
    EXPECT_EQ(Calls()[4], "draw_text_ext_transformed(694, 92, +, -1, 99, 4, 4, 0)");
    Rec({"draw_text_ext_transformed"});
    Global(G::instash).SetAt(2, 1);
    CallScript("GUIdrawTalentNotice", {2, 100, 50, 2});
    EXPECT_TRUE(Calls().empty());
}
