// menuSetState(state): the one operation that changes what the menus show.
// Every call logs the change, records the state, tears down the widgets of
// the page (popup messages with them; a bare obj_menu_popup stays), works out
// the page's origin, builds the page of the state's whole part or performs
// its action, and ends in the common tail, which lets a button the pointer
// has just moved onto take the selection and forgets a picked hero except on
// the way into renaming. State 48 only draws a random name.
//
// menuCenter(): centres the movable widgets of a page in view 0, or, when
// they do not fit, puts them 35 pixels below its top with a scroll bar.
#include "game/scripts/menus/MenuScreens.h"

namespace {

constexpr int kFrameRandomName = 48;
constexpr int kFrameRenamePage = 37, kFrameRenameAction = 38;
constexpr int kFrameLastState = 52;
// The page's top line below the top of view 0.
constexpr double kFrameTopLine = 100;
// menuCenter's layout: the top margin, the extra of the fit test, the scroll
// bar's inset and height above the view's middle, the margin below.
constexpr double kCentreMargin = 35, kCentreFitExtra = 6, kCentreBarInset = 20, kCentreBarRise = 100,
                 kCentreBelow = 20;

} // namespace

namespace qvx_units {

struct MenuFrame : MenuScreens {
    using MenuScreens::MenuScreens;

    void Run();

private:
    bool Dispatch(int page);
    void Tail(int page);
};

void MenuFrame::Run()
{
    const Value arg = Arg(0);
    StringBuilder line;
    line << "setting menu state to " << Call(F::string, {arg});
    Log(line.Take());
    const int page = ToInt(Trunc(arg.AsReal()));
    if (page == kFrameRandomName) {
        const Value cls = Global(G::playerclass).At(CurrentPlayer());
        SetMenu(I::pname, CallScript(qvx_Script_randomizeName, {cls}));
        return;
    }
    SetMenu(I::prevstate, Menu(I::state));
    SetMenu(I::state, arg);
    SetMenu(I::menuPos, 0);
    SetMenu(I::activedropdown, menus::kNoone);
    Self(I::drawbg) = 0;
    QVX_WITH(ids::object::obj_menu_item)
    {
        if (GetReal(B::object_index) != ids::object::obj_menu_popup) Call(F::instance_destroy);
    }
    Self(I::pname) = "";
    xoff = Global(G::VIEWWIDTH).AsReal() * 0.25;
    if (InRoom(ids::menuroom) || InRoom(ids::brightroom)) {
        x0 = ViewW() * 0.5;
        y0 = kFrameTopLine;
        if (InRoom(ids::menuroom)) Self(I::drawbg) = 1;
    } else {
        x0 = ViewX() + ViewW() * 0.5;
        y0 = ViewY() + kFrameTopLine;
        Self(I::drawbg) = 0;
    }
    Self(I::activedrag) = menus::kNoone;
    if (page >= 0 && page <= kFrameLastState && !Dispatch(page)) return;
    Tail(page);
}

// The page or action of the state; false when it ends the call itself.
bool MenuFrame::Dispatch(int page)
{
    switch (page) {
    case 0: return TitlePage();
    case 1: return HeroMenu();
    case 2: case 43: return HeroList(page);
    case 3: return ClassChoice();
    case 4: return CoopJoin();
    case 5: return OptionsIndex();
    case 6: return QuitQuestion();
    case 7: return QuitGame();
    case 8: return AudioOptions();
    case 9: return VideoOptions();
    case 10: return ControlsPage();
    case 11: return GameplayOptions();
    case 12: case 13: case 14: case 15: return KeyBindings(page);
    case 16: return PausePage();
    case 17: return NameEntry();
    case 18: return ConfirmHero();
    case 19: return NextPlayerSetup();
    case 20: return DifficultyPage();
    case 21: return EnterWorld();
    case 22: return ReturnToGame();
    case 23: return SaveToTitle();
    case 24: case 49: return ExitQuestion(page);
    case 25: return GameOverPage();
    case 26: case 27: return PaidRespawn(page);
    case 28: return HomeRespawn();
    case 29: return LeaveChallenge();
    case 30: case 33: return DocumentIndex(page);
    case 31: case 32: return DocumentPage(page);
    case 34: return AmbientLight();
    case 35: return DeleteHero();
    case 36: return DeleteQuestion();
    case 37: return RenamePage();
    case 38: return RenameHero();
    case 39: case 40: case 41: case 42: return GamepadSettings(page);
    case 44: return ResetQuestion();
    case 45: return ResetHero();
    case 47: return StartCredits();
    case 50: return SaveAndQuit();
    case 51: return InterfaceOptions();
    case 52: return PlayPickedHero();
    default: return true;  // 46 builds nothing
    }
}

// The common tail: a button under a pointer that moved in both x and y
// takes the selection (the last one visited); the picked hero is forgotten
// unless the page is the rename page or its action.
void MenuFrame::Tail(int page)
{
    QVX_WITH(ids::object::obj_menu_button)
    {
        if (!CallScript(qvx_Script_mouseInsideBounds).IsTrue()) continue;
        if (Get(B::mouse_x) == Global(G::mouse_xprev).Get()) continue;
        if (Get(B::mouse_y) == Global(G::mouse_yprev).Get()) continue;
        SetMenu(I::menuPos, Self(I::ID));
    }
    if (page != kFrameRenamePage && page != kFrameRenameAction) SetMenu(I::loadedChar, 0);
}

bool MenuScreens::AdvancePlayer()
{
    for (;;) {
        const int next = CurrentPlayer() + 1;
        if (next > 3) {
            SetMenu(I::currentPlayer, 0);
            return false;
        }
        SetMenu(I::currentPlayer, next);
        if (Active(next)) return true;
    }
}

void MenuScreens::NameKeyboard()
{
    constexpr int kKeys = 27, kRow = 10;
    constexpr double kPitch = 26, kLeft = 117, kTop = 48;
    for (int i = 0; i < kKeys; ++i) {
        const Value label = Get(ids::object::obj_menu, I::kkey, i);
        CallScript(qvx_Script_menuCreateKey,
                   {x0 - kLeft + kPitch * (i % kRow), y0 + kTop + kPitch * (i / kRow), label, i});
    }
}

// The movable widgets: menu items other than the corner back button, then
// the special panels, neither static.
struct MenuCentre : qvx::Script {
    using Script::Script;

    template <class Visit>
    void EachMovable(Visit visit)
    {
        QVX_WITH(ids::object::obj_menu_item)
        {
            if (GetReal(B::object_index) == ids::object::obj_menu_backbutton) continue;
            if (Self(I::static_).Get().IsTrue()) continue;
            visit();
        }
        QVX_WITH(ids::object::obj_menu_special)
        {
            if (Self(I::static_).Get().IsTrue()) continue;
            visit();
        }
    }

    void Run()
    {
        Real top = 10000, bottom = -10000;
        EachMovable([&] {
            const Real y = GetReal(B::y);
            if (y < top) top = y;
            if (y > bottom) bottom = y;
        });
        const bool titleRoom = InTitleRoom();
        const Real offset = titleRoom ? Real(0) : GetReal(B::view_yview, 0);
        const Real barX = titleRoom ? Real(kCentreBarInset) : GetReal(B::view_xview, 0) + kCentreBarInset;
        top -= offset;
        bottom -= offset;
        const Real viewH = GetReal(B::view_hview, 0);
        const Real viewHeight = Global(G::VIEWHEIGHT).AsReal();
        Real shift;
        if (bottom - top > viewH - (kCentreMargin + kCentreFitExtra)) {
            CallScript(qvx_Script_debug_log_add, {"COULD NOT CENTER, MENU TOO BIG; CREATING SLIDER"});
            shift = kCentreMargin - top;
            CallScript(qvx_Script_menuCreateScroll, {Call(F::round, {barX}), viewH * 0.5 - kCentreBarRise + offset,
                                                     bottom + shift + kCentreBelow - viewHeight});
        } else {
            CallScript(qvx_Script_debug_log_add, {"CENTERED MENU"});
            shift = viewHeight * 0.5 - (top + bottom) / 2;
        }
        EachMovable([&] {
            Set(B::y, GetReal(B::y) + shift);
            Set(B::ystart, Get(B::y));
        });
    }

private:
    bool InTitleRoom()
    {
        const Real room = GetReal(B::room);
        return room == ids::menuroom || room == ids::brightroom;
    }
};

} // namespace qvx_units

QVX_SCRIPT_NO_VALUE_ON(MenuFrame, menuSetState)
{
    MenuFrame::Run();
}

QVX_SCRIPT_NO_VALUE_ON(MenuCentre, menuCenter)
{
    MenuCentre::Run();
}
