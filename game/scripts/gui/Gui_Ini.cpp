// GUIini: the start state of the HUD and of every player's windows, the
// shared GUI tables (stash prices, equipment order, frame sprites, area
// names, loading tips, gamepad glyphs, colours) and the HUD layout. The
// controller's create event runs it once, after the player roster and before
// the enchant tables, which read the quality numbers made here.
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/gui/Gui_Internal.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

#include <algorithm>

namespace {

struct SAreaName {
    double id;
    const char* name;
};

// The display name of every area that has one, in the order they are added.
const SAreaName kAreaNames[] = {
    {1003, "The Rigged Vault"},
    {1000, "The Crumbling Reliquary"},
    {1001, "Champion's Domain"},
    {1002, "The Arena of Death"},
    {1004, "Survival Challenge"},
    {1006, "Anomaly"},
    {1007, "Ranked Anomaly"},
    {1005, "Unstable Dimension"},
    {999, "Brightness Check"},
    {998, "Test Area"},
    {1, "Main Menu"},
    {0, "The Quorvanth"},
    {997, "Varuv's Domain"},
    {2, "The Fallen Temple"},
    {3, "Lower Temple Halls"},
    {105, "Temple Hallways"},
    {100, "The Lyceum"},
    {4, "Upper Temple Halls"},
    {5, "High Priest Altar"},
    {13, "The Old Tunnels"},
    {6, "Hall of Prayers"},
    {7, "Shrine of Ayeela"},
    {8, "Servant Dormitory"},
    {9, "Guard Barracks"},
    {10, "Storage Area"},
    {11, "Initiation Chamber"},
    {12, "A Sealed Chamber"},
    {101, "Hall of Learning"},
    {102, "Chamber of Healing"},
    {103, "Offering Chamber"},
    {104, "Chamber of Meditation"},
    {14, "Captain's Quarters"},
    {15, "A Reeking Cellar"},
    {16, "Dormitory Storage"},
    {17, "Forgotten Chambers"},
    {18, "Ceremonial Chamber"},
    {19, "Prayer Chamber"},
    {20, "The Forest Frontline"},
    {30, "Ranger Outpost"},
    {21, "The Southern Advance"},
    {23, "The Stampede"},
    {22, "The Northern Advance"},
    {33, "The Living Barricade"},
    {24, "Deepwood"},
    {25, "Treant Glade"},
    {26, "Pixie Shrine"},
    {27, "Stag Rock"},
    {28, "Rosewood"},
    {29, "Archdruid's Retreat"},
    {31, "Druid's Glade"},
    {32, "Spider Cavern"},
    {37, "The Hive"},
    {35, "A Small Clearing"},
    {36, "Thornbough Garden"},
    {34, "A Mysterious Garden"},
    {39, "Thundering Cave"},
    {38, "A Small Cave"},
    {40, "Zidurevevud Exterior"},
    {41, "Servant Quarters"},
    {42, "Zidurevevud Halls"},
    {43, "The Courtyard"},
    {44, "The Throne"},
    {45, "The Lower Levels"},
    {46, "The Catacombs"},
    {108, "Unknown Tomb"},
    {109, "Unknown Tomb"},
    {110, "Unknown Tomb"},
    {47, "Chamber of Torment"},
    {48, "Eastern Wall"},
    {49, "The Dark Tower, level 1"},
    {50, "The Dark Tower, level 2"},
    {51, "The Dark Tower, level 3"},
    {52, "The Dark Tower, level 4"},
    {53, "The Dark Tower, level 5"},
    {54, "The Dark Tower, level 6"},
    {55, "The Pinnacle of Madness"},
    {56, "A Hidden Cellar"},
    {57, "Infested Cellar"},
    {58, "The Test Chamber"},
    {59, "The Laboratory"},
    {106, "The Doctor's Quarters"},
    {107, "Herb Garden"},
    {60, "Dried Riverbed"},
    {62, "The Badlands"},
    {67, "Orcish Wastes"},
    {68, "Blood-Tooth Arena"},
    {69, "Throne of Bones"},
    {70, "The Whispering Canyon"},
    {72, "The Winding Steppes"},
    {75, "The Roost"},
    {76, "The Lushlands"},
    {77, "The Forgotten City"},
    {78, "Forgotten City Temple"},
    {79, "The Eternal Pools"},
    {80, "Mushroom Cavern"},
    {82, "Wormhive"},
    {84, "The Birthing Sands"},
    {74, "A Whistling Cavern"},
    {73, "Cave of Murmurs"},
    {61, "A Hidden Canyon"},
    {63, "Ancient Ruins"},
    {64, "Ancient Ruins Cellar"},
    {65, "The Remnants"},
    {66, "The Deep Remnants"},
    {71, "Howling Gorge"},
    {81, "Gobtown"},
    {83, "The Feeding Dunes"},
    {130, "The Devil's Doorstep"},
    {131, "The Rumbling Depths Level 1"},
    {132, "The Rumbling Depths Level 2"},
    {133, "Fields of Torture"},
    {134, "Abastrix's Domain"},
    {135, "The Molten Sea"},
    {136, "Lair of the Serpent"},
    {137, "Lair of the Golem"},
    {138, "Lair of the Arachnid"},
    {139, "The Belly Of The Beast"},
    {140, "Imp Crucible"},
    {141, "Cerberus Kennels"},
    {142, "The Harvestry"},
};

// The loading tips, by list position, in the four batches they are added in.
const char* const kTips[] = {
    "Remember to spend your skill points!",
    "All monsters behave differently, keep an eye on their tags as they will list most special powers and behaviours!",
    "Some monsters are extra powerful, these are called Champions. They are much more dangerous than regular monsters, but will award with more loot and experience!",
    "Spells and abilities that own their own don't seem so useful are often very useful in combation with certain other spells or abilities, especially in co-op!",
    "There are many optional quests to complete and many secrets to find, all of which are highly rewarding!",
    "Part of being a good fighter is knowing when you are outmatched and should retreat. You can't win every fight.",
    "Keep an eye out for items with red colored text, these are extremely rare and powerful, and will sometimes alter your abilities drastically!",
    "There are five different equipment rarities; Ordinary, Enchanted, Rare, Unique, and Legendary.",
    "Most main areas will have a waypoint spawn somewhere in them, find this to be able to quickly return to the area later.",
    "Be on the lookout for Shrines! They may provide you with temporary powerful bonuses, but not always...",
    "Sarek in The Quorvanth will purchase any goods you don't need. He'll also periodically update his own stock with fresh equipment and potions!",
    "You can use a Scroll of Return at any time to get back to the Quorvanth. However some special areas are restricted from portal use.",
    "Are you lost or don't know what to do? Check your quest log for clues!",
    "Need help with something, or do you find something confusing? Check out the Help index in the menu!",
    "Do you feel the game is a bit too dark? Change the \"Extra Ambient Light\" setting on the Video & Interface options.",
    "Did you know you can rebind all keys, including the gamepad, for all players? Check out the controls in the options menu!",
    "Too easy or too hard? Remember that you can change the difficulty setting before you enter the game!",
    "You can click/interact with talking NPC's multiple times to change the scrolling speed of the text.",
    "Collecting a full item set may be difficult, but the set bonuses makes it worth it!",
    "Starting from level 30, Legendary class sets can be found. These are some of the best in the game!",
    "Tarot in The Quorvanth has some of the most valuable items in the world.. maybe. Take a gamble and see if you get lucky!",
    "Too many numbers on the screen in combat? Check out the Video and Interface options to customize your experience!",
    "On higher difficulties you definitely want to invest in defensive skills and auras. Also keep a look out for items with resistance bonuses!",
    "Once you reach level 100, you unlock a new tier of equipment only found on Legendary difficulty!",
    "Confused or unsure about what a specific stat does? Check out the Help section in the menu!",
    "When you beat the story you should have a word with Varuv... he's been working on something special!",
    "Ethereal damage is a special damage type used by some special items and effects. It ignores all resistances and uses your strongest damage element to deal damage!",
    "True Legendary items can be found on the Legendary difficulty, and higher. You must be level 100, and you cannot gamble them!",
    "Your difficulty level also affects the chance to roll higher base stats on all items!",
    "Remember, once you've unlocked Gemma, you can place sockets on any item!",
    "Don't forget to Augment your favorite enchants at Chantie's!",
    "Overpower is a great stat to have, especially on high difficulties. It allows you to ignore some of your foe's resistances!",
    "Don't forget that Gemma can help you upgrade your gems!",
};

// The tips go into the list in four calls of 13, 10, 5 and 5 texts.
constexpr int kTipBatches[] = {13, 10, 5, 5};

// Gamepad button code -> frame of the glyph sprite, in the order added.
struct SGlyph {
    double code;
    double frame;
};
const SGlyph kGlyphs[] = {
    {32769, 0},  {32770, 1},  {32771, 2},  {32772, 3}, {32773, 4},  {32774, 5},  {32782, 6},  {32783, 7},
    {32781, 8},  {32784, 9},  {32777, 10}, {32778, 11}, {32775, 12}, {32776, 13}, {32780, 14}, {32779, 15},
};

// Colours, 0xBBGGRR: the bars of a player's bar panel, the six item
// qualities and the four players.
const double kBarColours[] = {394944, 12540466, 13824767, 3965650};
const double kQualityColours[] = {16765650, 13795900, 14430865, 11801850, 1644970, 51455};
const double kPlayerColours[] = {1315990, 9835540, 1349140, 2004690};

} // namespace

namespace qvx_units {
using namespace qvx;
using gui::kNoone;

// The steps of GUIini, each one stretch of the script in order.
struct GuiIniSteps : Script {
    using Script::Script;

    Value NewList() { return Call(F::ds_list_create); }
    Value NewMap() { return Call(F::ds_map_create); }

    // The HUD's hover and tooltip state, the queue lists, the label settings
    // and the quality numbers.
    void OpeningBlock()
    {
        Global(G::gemUiBoxes) = NewList();
        Call(F::ds_list_add, {Global(G::gemUiBoxes), 2, 3, 4, 5, 6, 7});
        Call(F::ds_list_add, {Global(G::gemUiBoxes), 13, 14, 15});
        Call(F::ds_list_add, {Global(G::gemUiBoxes), 22, 25, 26});
        Global(G::popupActive) = 0;
        Global(G::mouseItemTag) = kNoone;
        Global(G::showhiddenitems) = 1;
        Global(G::minimap_tilset) = ids::background::tileset_minimap_base;
        Global(G::mapiconscale) = 1;
        Global(G::stashtab) = 0;
        Global(G::GUIskilltooltip) = 0;
        Global(G::GUIskillslot) = kNoone;
        Global(G::GUInoticetooltip) = 0;
        Global(G::GUInoticeslot) = kNoone;
        Global(G::GUIexptooltip) = 0;
        for (int p = 0; p < 4; ++p) Global(G::GUIupdate).SetAt(p, NewList());
        for (int p = 0; p < 4; ++p) Global(G::showstatranges).SetAt(p, 0);
        Global(G::loadimg) = kNoone;
        Global(G::cursorscale) = 1.5;
        Global(G::statustxt) = 1;
        Global(G::tooltipDelay) = 12;
        for (int p = 0; p < 4; ++p) Global(G::tooltipTime).SetAt(p, Global(G::tooltipDelay).Get());
        Global(G::noaffix) = 0;
        Global(G::playernametag) = 0;
        Global(G::petnametag) = 1;
        Global(G::inspectconsume) = 1;
        Global(G::inspectmaterial) = 1;
        Global(G::inspectAllToggle) = 0;
        Global(G::GUIbuffslot) = -1;
        Global(G::bufftip_sur) = kNoone;
        Global(G::GUIbufftooltip) = 0;
        Global(G::GUIbuffDebuff) = 0;
        for (int q = 0; q < 6; ++q) Global(G::rarityIndex).SetAt(q, q);
        for (int p = 0; p < 4; ++p) Global(G::inspectAllForce).SetAt(p, 0);
    }

    // Players 0 to 3: the buff strip, enchanter, stat sheet and gem cutter
    // records and the inventory tab.
    void CraftingPass(int p)
    {
        Global(G::buffDrawIndex).SetAt(p, NewList());
        Global(G::debuffDrawIndex).SetAt(p, NewList());
        Global(G::updatebars).SetAt(p, 0);
        Global(G::enchanterItem).SetAt(p, "");
        Global(G::enchanterItemInv).SetAt(p, kNoone);
        Global(G::enchanterItemSlot).SetAt(p, kNoone);
        Global(G::enchanterAugment).SetAt(p, 0);
        Global(G::enchanterReroll).SetAt(p, 0);
        Global(G::enchanterMinorEnchants).SetAt(p, NewList());
        Global(G::enchanterMajorEnchants).SetAt(p, NewList());
        Global(G::statarray).SetAt(p, NewList());
        Global(G::statnamearray).SetAt(p, NewList());
        Global(G::gemcutterItemInv).SetAt(p, kNoone);
        Global(G::gemcutterGem).SetAt(p, kNoone);
        Global(G::gemcutterGemResult).SetAt(p, kNoone);
        Global(G::gemcutterItem).SetAt(p, "");
        Global(G::gemcutterItemSlot).SetAt(p, kNoone);
        Global(G::gemcutterItemGems).SetAt(p, NewList());
        Global(G::gemcutterItemSockets).SetAt(p, NewList());
        Global(G::inventoryTab).SetAt(p, 0);
    }

    // The shared stash, the equipment order, the display options, the frame
    // sprites, the counters and the buff tables.
    void Settings()
    {
        Global(G::playerstashsize) = 30;
        Global(G::stashcost).SetAt(0, 0);
        Global(G::stashcost).SetAt(3, 10000);
        Global(G::stashcost).SetAt(4, 100000);
        Global(G::stashcost).SetAt(5, 1000000);
        Global(G::stashcost).SetAt(6, 3000000);
        Global(G::stashcost).SetAt(7, 5000000);
        for (int k = 8; k < 40; ++k) Global(G::stashcost).SetAt(k, 5000000);
        const double slots[] = {0, 4, 1, 6, 3, 7, 2, 5};
        for (int i = 0; i < 8; ++i) Global(G::e_slot_item).SetAt(i, slots[i]);
        Global(G::auto_inspect) = 1;
        Global(G::inspect_filter_class) = 0;
        Global(G::inspect_min_quality) = 1;
        Global(G::showexactnumbers) = 1;
        Global(G::menuSurface) = -1;
        Global(G::talentplus) = 0;
        Global(G::screenshakeStr) = 1;
        Global(G::playerhealthbar) = 0;
        Global(G::pethealthbar) = 1;
        Global(G::enemyhealthbar) = 0;
        // Indexed by class number: 0 neutral, 1 Templar, 2 Berserker,
        // 3 Warden, 4 Warlock.
        Global(G::GUIedge).SetAt(2, ids::sprite::spr_gui_edges_berserker);
        Global(G::GUIedge).SetAt(1, ids::sprite::spr_gui_edges_templar);
        Global(G::GUIedge).SetAt(0, ids::sprite::spr_gui_edges);
        Global(G::GUIedge).SetAt(3, ids::sprite::spr_gui_edges_warden);
        Global(G::GUIedge).SetAt(4, ids::sprite::spr_gui_edges_warlock);
        Global(G::dotnum) = 1;
        Global(G::critnum) = 0;
        Global(G::gameover) = 0;
        Global(G::dmgnumfriendly) = 1;
        Global(G::healnumfriendly) = 1;
        Global(G::dmgnumenemy) = 1;
        Global(G::shortnum) = 1;
        Global(G::healnumenemy) = 1;
        Global(G::VSYNC) = 0;
        for (int p = 0; p < 4; ++p) Global(G::statmaxscroll).SetAt(p, 210);
        Global(G::GUIopacity) = 0.7;
        Global(G::extendedItemInfo) = 1;
        Global(G::killcountsur) = kNoone;
        Global(G::killcount) = 0;
        Global(G::killstreakxp) = 0;
        Global(G::killtimer) = 0;
        Global(G::killdisplay) = 0;
        Global(G::killstreak) = 0;
        Global(G::killstring) = "";
        for (int p = 0; p < 4; ++p) Global(G::crystalcount).SetAt(p, 0);
        Global(G::crystaltimer) = 0;
        Global(G::crystalcountsize) = 1;
        Global(G::GUIinterpolation) = 1;
        Global(G::buffDisplayMode) = 1;
        Global(G::buffImg) = NewMap();
        CallScript(qvx_Script_buffIndexSprites);
        CallScript(qvx_Script_buffIndexDetails);
        Global(G::guiscale) = 1;
        Global(G::interfaceScale) = 1;
        Global(G::tagscale) = 1;
        Global(G::dmgnumscale) = 1;
        Global(G::txtscale) = 1;
        Global(G::betterShadows) = 1;
        Global(G::bloodEffects) = 1;
        Global(G::areaAnnounce) = 0;
    }

    void AreaNamesAndTips()
    {
        Global(G::areaNameIndex) = NewMap();
        Global(G::areaName) = "";
        for (const SAreaName& a : kAreaNames) Call(F::ds_map_set, {Global(G::areaNameIndex), a.id, a.name});

        Global(G::loadtip) = 0;
        Global(G::protip) = NewList();
        size_t next = 0;
        for (int batch : kTipBatches) {
            Value args[14];
            args[0] = Global(G::protip).Get();
            for (int i = 0; i < batch; ++i) args[i + 1] = Value(kTips[next++]);
            Call(F::ds_list_add, args, static_cast<size_t>(batch) + 1);
        }
    }

    // Players 3 down to 0: surfaces, the skill-choice popup, the open page,
    // the cursors and selections, the stash in use, the talent, quest and stat
    // windows, the comparison figures and the death message.
    void WindowPass(int p)
    {
        Global(G::dispSur).SetAt(p, -1);
        Global(G::barSur).SetAt(p, -1);
        Global(G::buffSur).SetAt(p, -1);
        Global(G::activeSkillSelectPos).SetAt(p, 0);
        Global(G::activeSkillSelectMap).SetAt(p, NewMap());
        Global(G::inventorystatpage).SetAt(p, 0);
        Global(G::tooltip_sur).SetAt(p, 0, -1);
        Global(G::tooltip_sur).SetAt(p, 1, -1);
        Global(G::activeSkillList).SetAt(p, NewList());

        Global(G::GUIpage).SetAt(p, -1);
        Global(G::statscroll).SetAt(p, 0);
        for (G::GlobalSlot s : {G::invSur, G::talentSur, G::questSur, G::statSur}) Global(s).SetAt(p, -1);
        for (G::GlobalSlot s : {G::qSelect, G::qBegin, G::qStop, G::itemInspect, G::itemCompare, G::inventoryPos,
                                G::inventorymenu, G::inventorymenupos, G::inventoryBags, G::inventoryBelt})
            Global(s).SetAt(p, 0);
        Global(G::stashpointer).SetAt(p, kNoone);
        Global(G::stashsize).SetAt(p, Global(G::playerstashsize).Get());
        Global(G::talentPos).SetAt(p, 0, 0);
        Global(G::talentPos).SetAt(p, 1, 0);
        Global(G::talentbind).SetAt(p, 0);
        Global(G::talentbindpos).SetAt(p, 0);
        Global(G::talentpage).SetAt(p, 0);
        Global(G::GUIpopupSurface).SetAt(p, kNoone);
        Global(G::talentselect).SetAt(p, 0);
        for (G::GlobalSlot s : {G::iSelect, G::eSelect, G::bSelect, G::beltSelect}) Global(s).SetAt(p, -1);
        for (G::GlobalSlot s : {G::inStock, G::inBuyBack, G::inStashLocks, G::inInventoryTabs, G::inGemTabs,
                                G::inStashTabs, G::inQuickButtons})
            Global(s).SetAt(p, 0);
        Global(G::GUIcompSlot).SetAt(p, -1);
        Global(G::GUIbAlt).SetAt(p, 0);
        Global(G::inventoryGear).SetAt(p, 0);
        Global(G::killer).SetAt(p, "");
        for (int k = 0; k < 10; ++k) {
            Global(G::GUIiStat).SetAt(p, k, 0);
            Global(G::GUIstat).SetAt(p, k, 0);
            Global(G::GUIstatdiff).SetAt(p, k, 0);
        }
    }

    void GlyphsAndColours()
    {
        Global(G::GUIbtnimg) = NewMap();
        for (const SGlyph& g : kGlyphs) Call(F::ds_map_add, {Global(G::GUIbtnimg), g.code, g.frame});

        for (int i = 0; i < 4; ++i) Global(G::guibarcol).SetAt(i, kBarColours[i]);
        for (int i = 0; i < 6; ++i) Global(G::guiItemQcol).SetAt(i, kQualityColours[i]);
        for (int i = 0; i < 4; ++i) Global(G::colPlayer).SetAt(i, kPlayerColours[i]);
        for (int p = 0; p < 4; ++p) {
            const Value colour = Global(G::colPlayer).At(p);
            Global(G::colPlayerRgb).SetAt(p, 0, Call(F::color_get_red, {colour}) / Real(255));
            Global(G::colPlayerRgb).SetAt(p, 1, Call(F::color_get_green, {colour}) / Real(255));
            Global(G::colPlayerRgb).SetAt(p, 2, Call(F::color_get_blue, {colour}) / Real(255));
        }
        Global(G::guiWidth) = Global(G::VIEWWIDTH).Get();
        Global(G::guiHeight) = Global(G::VIEWHEIGHT).Get();
    }

    // The largest whole multiple of the base view that fits the display, at
    // least 1 (a display smaller than the base view would ask for a size of
    // 0, which the resize refuses).
    static Real WholeMultiple(Real display, Real base)
    {
        const double d = std::trunc(display.d), b = std::trunc(base.d);
        const double q = b >= 1 ? std::trunc(d / b) : 0;
        return std::max(q, 1.0);
    }

    void Layout()
    {
        Global(G::GUImaxscale) = 2;
        Global(G::INVmaxscale) = 2;
        Global(G::worldmaxscale) = 2;
        Global(G::drawGUI) = 1;
        Global(G::guiToWorld) = 0;
        Global(G::guiX).SetAt(0, 0);
        Global(G::guiX).SetAt(1, Call(F::display_get_gui_width) - Real(220));
        Global(G::guiX).SetAt(2, Call(F::display_get_gui_width) - Real(220));
        Global(G::guiX).SetAt(3, 0);
        Global(G::guiY).SetAt(0, Call(F::display_get_gui_height) - Real(110));
        Global(G::guiY).SetAt(1, Call(F::display_get_gui_height) - Real(110));
        Global(G::guiY).SetAt(2, 0);
        Global(G::guiY).SetAt(3, 0);

        const Value surface = Get(B::application_surface);
        const Real baseW = Global(G::VIEWWIDTH).AsReal(), baseH = Global(G::VIEWHEIGHT).AsReal();
        const Real qx = WholeMultiple(Call(F::display_get_width).AsReal(), baseW);
        const Real qy = WholeMultiple(Call(F::display_get_height).AsReal(), baseH);
        Call(F::surface_resize, {surface, Call(F::round, {qx * baseW}), Call(F::round, {qy * baseH})});
    }
};

} // namespace qvx_units

QVX_SCRIPT_NO_VALUE(GUIini)
{
    GuiIniSteps steps(self, other, 0, nullptr);
    steps.OpeningBlock();
    for (int p = 0; p <= 3; ++p) steps.CraftingPass(p);
    steps.Settings();
    steps.AreaNamesAndTips();
    for (int p = 3; p >= 0; --p) steps.WindowPass(p);
    steps.GlyphsAndColours();
    steps.Layout();
}
