// Every player's window shows one page at a time (-1: closed; 0 inventory,
// 1 talents, 2 quest log, 3 stats, 4 stash, 6 enchanter, 7 gem cutter).
// GUIsetPage opens or closes it, GUIswapPage resets the window state and
// prepares the page (also moving between pages for the gamepad tabs), and
// the refresh queue defers a page's rebuild to the controller's end step.
// Also the tab rows (gamepad and mouse), their hover highlight, the cursor
// location reset and the talents tab's points notice.
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/gui/Gui_Internal.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/inventory/Inventory.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/quests/Quests.h"
#include "game/scripts/screens/Screens.h"
#include "game/scripts/skilltables/SkillTables.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

#include <cmath>

namespace {

constexpr double kInventoryRefresh = 527;    // GUIinventoryRefresh
constexpr double kTalentscreenRefresh = 602; // GUItalentscreenRefresh
constexpr double kStashTabSlots = 80;
constexpr double kQuestRowsShown = 13;
constexpr int kActionPageLeft = 20;
constexpr int kActionPageRight = 21;
constexpr double kMouseLeft = 1;

// The page each tab of a window's tab row opens, tab 0 rightmost.
const double kStashTabs[] = {-1, 0, 4};
const double kVendorTabs[] = {-1};
const double kFullTabs[] = {-1, 3, 2, 1, 0};

struct STabRow {
    const double* pages;
    int count;
};

// At a stash the stash row, else at a vendor the close tab alone, else the
// full row.
STabRow Gui_TabRow(bool instash, bool invendor)
{
    if (instash) return {kStashTabs, 3};
    if (invendor) return {kVendorTabs, 1};
    return {kFullTabs, 5};
}

} // namespace

namespace qvx_units {
using namespace qvx;
using gui::kNoone;

// The state shared by the page scripts: which player, and whether that
// player uses a gamepad (any player but 0, or player 0 while the setting
// says so).
struct GuiPlayer : Script {
    using Script::Script;

    bool OnGamepad(Real p) { return p > 0.5 || Global(G::playeronecontroller).AsReal() > 0.5; }
    bool Flag(G::GlobalSlot s, int p) { return Global(s).At(p).AsReal() > 0.5; }
    STabRow TabRow(int p) { return Gui_TabRow(Flag(G::instash, p), Flag(G::invendor, p)); }
};

// The comparison of the item under the cursor with the equipped one; with
// no cursor, or a cursor (the stash page's) past the inventory grid, the
// comparison is reset.
struct GuiCompare : GuiPlayer {
    using GuiPlayer::GuiPlayer;

    void Run(int p)
    {
        const Value grid = Global(G::playerinventory).At(p);
        const Real pos = Global(G::inventoryPos).At(p).AsReal();
        if (pos != kNoone && pos >= 0 && pos < Call(F::ds_grid_width, {grid}).AsReal()) {
            const Value item = Call(F::ds_grid_get, {grid, pos, 0});
            CallScript(qvx_Script_GUIstatdiffCalc, {p, item});
            CallScript(qvx_Script_GUIgetItemStats, {p, item});
        } else {
            CallScript(qvx_Script_GUIstatdiffReset, {p});
            CallScript(qvx_Script_GUIgetItemStats, {p, ""});
        }
    }
};

} // namespace qvx_units

// GUIsetPage(player, page): -1 closes the window. The page is prepared again
// even when it is already shown; the sound plays only for a new page.
QVX_SCRIPT_NO_VALUE(GUIsetPage)
{
    const Value player = Arg(0), page = Arg(1);
    const int p = ToInt(Trunc(player.AsReal()));
    QVX_WITH(ids::object::SYSTEM)
    {
        if (Global(G::GUIpage).At(p) != page) CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_menublip, 100});
        Global(G::GUIpage).SetAt(p, page);
        Global(G::canPress).SetAt(p, 0);
        CallScript(qvx_Script_GUIswapPage, {player, 0});
    }
}

// GUIswapPage(player, direction): resets the player's window state, moves
// the page by a non-zero direction (the gamepad tabs), then prepares the
// page now shown.
QVX_SCRIPT_NO_VALUE(GUIswapPage)
{
    GuiPlayer is(self, other, 0, nullptr);
    const Real player = ArgReal(0);
    const int p = ToInt(Trunc(player));
    for (G::GlobalSlot s : {G::eSelect, G::iSelect, G::bSelect, G::beltSelect}) Global(s).SetAt(p, kNoone);
    Global(G::inventoryTab).SetAt(p, 0);
    if (!(player > 0.5)) {
        for (G::GlobalSlot s : {G::GUIbufftooltip, G::GUIskilltooltip, G::GUInoticetooltip, G::GUIexptooltip})
            Global(s) = 0;
    }
    CallScript(qvx_Script_GUIresetLocation, {p});
    const Value inst = CallScript(qvx_Script_playerGetInstance, {p});
    if (Call(F::instance_exists, {inst}).IsTrue()) Set(ToInt(inst.AsReal()), I::inspectItem, kNoone);

    Global(G::enchanterItem).SetAt(p, "");
    Global(G::enchanterItemInv).SetAt(p, kNoone);
    Global(G::enchanterItemSlot).SetAt(p, kNoone);
    Global(G::enchanterAugment).SetAt(p, 0);
    Global(G::enchanterReroll).SetAt(p, 0);
    Call(F::ds_list_clear, {Global(G::enchanterMinorEnchants).At(p)});
    Call(F::ds_list_clear, {Global(G::enchanterMajorEnchants).At(p)});
    Global(G::gemcutterItem).SetAt(p, "");
    for (G::GlobalSlot s : {G::gemcutterItemInv, G::gemcutterItemSlot, G::gemcutterGem, G::gemcutterGemResult})
        Global(s).SetAt(p, kNoone);
    Call(F::ds_list_clear, {Global(G::gemcutterItemGems).At(p)});
    Call(F::ds_list_clear, {Global(G::gemcutterItemSockets).At(p)});
    Global(G::tooltipTime).SetAt(p, Global(G::tooltipDelay).Get());

    const Real direction = ArgReal(1);
    if (direction != 0) {
        const Real page = Global(G::GUIpage).At(p).AsReal();
        if (is.Flag(G::instash, p))
            Global(G::GUIpage).SetAt(p, page == 0 ? 4 : 0);
        else if (!is.Flag(G::invendor, p))
            Global(G::GUIpage).SetAt(p, Call(F::clamp, {page + direction, 0, 3}));
    }

    const bool gamepad = is.OnGamepad(player);
    switch (ToInt(Trunc(Global(G::GUIpage).At(p).AsReal()))) {
    case 0:
    case 6:
    case 7:
        CallScript(qvx_Script_playerGetInventorySize, {p});
        if (is.Flag(G::instash, p)) CallScript(qvx_Script_stashSave);
        Global(G::inventoryPos).SetAt(p, gamepad ? 0 : kNoone);
        GuiCompare(self, other, 0, nullptr).Run(p);
        CallScript(qvx_Script_inventoryGemRefreshGemPage, {p});
        CallScript(qvx_Script_GUIqueueUpdate, {p, kInventoryRefresh});
        break;
    case 1:
        Global(G::instash).SetAt(p, 0);
        Global(G::talentPos).SetAt(p, 0, 0);
        Global(G::talentPos).SetAt(p, 1, 0);
        if (gamepad) {
            Global(G::talentPos).SetAt(p, 0, 0);
            Global(G::talentPos).SetAt(p, 1, 3);
        }
        CallScript(qvx_Script_skillTreeUpdateSelectedSlots, {p, Global(G::talentpage).At(p)});
        CallScript(qvx_Script_GUItalentscreenAnimateAll, {p});
        Global(G::talentbind).SetAt(p, 0);
        Global(G::talentbindpos).SetAt(p, 0);
        CallScript(qvx_Script_GUIqueueUpdate, {p, kTalentscreenRefresh});
        break;
    case 2: {
        Global(G::instash).SetAt(p, 0);
        CallScript(qvx_Script_questLogRefresh, {p});
        Global(G::qSelect).SetAt(p, 0);
        Global(G::qBegin).SetAt(p, 0);
        const Value entries = Call(F::ds_list_size, {Global(G::questlog).At(p)});
        Global(G::qStop).SetAt(p, Call(F::min, {Global(G::qBegin).At(p) + kQuestRowsShown, entries}));
        CallScript(qvx_Script_GUIcreateQuestscreen, {p});
        break;
    }
    case 3:
        Global(G::instash).SetAt(p, 0);
        Global(G::statscroll).SetAt(p, 0);
        CallScript(qvx_Script_GUIcreateStatscreen, {p});
        break;
    case 4:
        Global(G::instash).SetAt(p, 1);
        if (gamepad) {
            const bool shared = Global(G::stashpointer).At(p) == Global(G::playerstash).Get();
            Global(G::inventoryPos).SetAt(p, shared ? Global(G::stashtab).Get() * kStashTabSlots : Value(0));
        } else {
            Global(G::inventoryPos).SetAt(p, kNoone);
        }
        GuiCompare(self, other, 0, nullptr).Run(p);
        CallScript(qvx_Script_GUIqueueUpdate, {p, kInventoryRefresh});
        CallScript(qvx_Script_stashSave);
        break;
    case -1:
        if (is.Flag(G::instash, p)) {
            CallScript(qvx_Script_stashSave);
            if (Global(G::stashpointer).At(p) == Global(G::playerstash).Get()) Global(G::stashtab) = 0;
        }
        Global(G::GUIpage).SetAt(p, -1);
        Global(G::invendor).SetAt(p, 0);
        Global(G::vendortype).SetAt(p, 0);
        Global(G::instash).SetAt(p, 0);
        Global(G::vendorTarget).SetAt(p, kNoone);
        for (G::GlobalSlot s : {G::questSur, G::invSur, G::talentSur, G::statSur})
            Call(F::surface_free, {Global(s).At(p)});
        CallScript(qvx_Script_GUIcreateDisplay, {p});
        CallScript(qvx_Script_debug_log_add, {"Freeing surfaces"});
        break;
    default:
        break;
    }
}

// GUInavCancel(player): closes the player's window.
QVX_SCRIPT_NO_VALUE(GUInavCancel)
{
    CallScript(qvx_Script_GUIsetPage, {Arg(0), -1});
}

// GUIqueueUpdate(player, script index): queues the refresh once; the
// controller's end step runs each queued script with the player number.
QVX_SCRIPT_NO_VALUE(GUIqueueUpdate)
{
    const Value list = Global(G::GUIupdate).At(ToInt(Trunc(ArgReal(0))));
    if (Call(F::ds_list_find_index, {list, Arg(1)}).AsReal() == -1) Call(F::ds_list_add, {list, Arg(1)});
}

// GUIresetLocation(player): forgets where the player's cursor is in the
// windows (the area flags, the item menu, the talent selection);
// inventoryPos stays.
QVX_SCRIPT_NO_VALUE(GUIresetLocation)
{
    const int p = ToInt(Trunc(ArgReal(0)));
    if (p < 0) return;
    for (G::GlobalSlot s : {G::inventoryBelt, G::inventoryBags, G::inStock, G::inBuyBack, G::inStashLocks,
                            G::inStashTabs, G::inQuickButtons, G::inventoryGear, G::inventorymenu,
                            G::inventorymenupos, G::talentselect, G::inInventoryTabs, G::inGemTabs})
        Global(s).SetAt(p, 0);
}

// GUInavTabs(player): the gamepad's page right and page left, at most once
// per player and step; 1 when the page was switched.
QVX_SCRIPT(GUInavTabs)
{
    const Value player = Arg(0);
    const int p = ToInt(Trunc(player.AsReal()));
    Real direction = 0;
    if (CallScript(qvx_Script_buttonPressed, {kActionPageRight, player}).AsReal() > 0.5 &&
        Global(G::canPress).At(p).AsReal() > 0.5)
        direction = 1;
    else if (CallScript(qvx_Script_buttonPressed, {kActionPageLeft, player}).AsReal() > 0.5 &&
             Global(G::canPress).At(p).AsReal() > 0.5)
        direction = -1;
    if (direction == 0) return 0;
    CallScript(qvx_Script_GUIswapPage, {player, direction});
    Global(G::canPress).SetAt(p, 0);
    Global(G::tooltipTime).SetAt(p, Global(G::tooltipDelay).Get());
    CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_menublip, 100});
    return 1;
}

// GUInavTabsMouse(player, scale, mouse x, mouse y from the window's top): a
// new left press on a tab switches to its page and is used up; 1 then.
QVX_SCRIPT(GUInavTabsMouse)
{
    GuiPlayer is(self, other, 0, nullptr);
    const int p = ToInt(Trunc(ArgReal(0)));
    const Real s = ArgReal(1);
    const STabRow row = is.TabRow(p);
    Real taken = 0;
    for (int i = 0; i < row.count; ++i) {
        const Real left = s * 364 - s * 26 * i;
        if (!Call(F::mouse_check_button_pressed, {kMouseLeft}).IsTrue()) continue;
        if (!Call(F::point_in_rectangle, {Arg(2), Arg(3), left, s * 10, s * 386 - s * 26 * i, s * 32}).IsTrue())
            continue;
        Call(F::mouse_clear, {kMouseLeft});
        CallScript(qvx_Script_GUIsetPage, {Arg(0), row.pages[i]});
        taken = 1;
    }
    return taken;
}

// GUIdrawMousePageNavHighlight(player, window top, scale): a half-white
// square over the tab under the mouse pointer.
QVX_SCRIPT_NO_VALUE(GUIdrawMousePageNavHighlight)
{
    GuiPlayer is(self, other, 0, nullptr);
    Call(F::draw_set_colour, {0xFFFFFF});
    Call(F::draw_set_alpha, {0.5});
    const Value mx = Call(F::device_mouse_x_to_gui, {0});
    const Value my = Call(F::device_mouse_y_to_gui, {0});
    const Real s = ArgReal(2);
    const Real left = s * 364, pitch = s * 26, size = s * 22, top = s * 10 + ArgReal(1);
    const STabRow row = is.TabRow(ToInt(Trunc(ArgReal(0))));
    for (int i = 0; i < row.count; ++i) {
        const Real x1 = left - pitch * i, x2 = left + size - pitch * i;
        if (Call(F::point_in_rectangle, {mx, my, x1, top, x2, top + size}).IsTrue())
            Call(F::draw_rectangle, {x1, top, x2, top + size, 0});
    }
    Call(F::draw_set_alpha, {1});
}

// GUIdrawTalentNotice(player, window x, window y, scale): a pulsing green
// "+" on the talents tab while the player has skill points to spend.
QVX_SCRIPT_NO_VALUE(GUIdrawTalentNotice)
{
    GuiPlayer is(self, other, 0, nullptr);
    const int p = ToInt(Trunc(ArgReal(0)));
    if (!(Global(G::talentpoints).At(p).AsReal() > 0.5)) return;
    if (is.Flag(G::invendor, p) || is.Flag(G::instash, p)) return;
    const Real s = ArgReal(3);
    const Real x = ArgReal(1) + s * 296 + s, y = ArgReal(2) + s * 10 + s * 11;
    Call(F::draw_set_halign, {1});
    Call(F::draw_set_valign, {1});
    Call(F::draw_set_font, {Global(G::font).At(1)});
    const Real pulse = std::fabs(std::sin((Global(G::talentplus).AsReal() / 10).d));
    CallScript(qvx_Script_draw_text_outline, {x, y, "+", 0x00FF00, s * 2 + pulse * 2, 99});
}
