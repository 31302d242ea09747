// The step of the menu controller obj_menu: all input of the menu, in one
// fixed order of stages. Escape, then a modal popup or an open drop-down
// take the input alone; otherwise the pointer hovers, a waiting key-binding
// box captures, the page's navigation moves the selection, and the mouse
// buttons, the accept action, left and right on a slider and the back action
// act on the widgets. A page a widget asked for is built at the very end.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/Menus.h"
#include "game/scripts/menus/Menus_Internal.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

// Input actions.
constexpr int kUp = 13, kDown = 14, kRight = 15, kLeft = 16, kAccept = 17, kCancel = 18;
constexpr int kEscape = 27;
constexpr int kLeftButton = 1;
// Pages with navigation of their own.
constexpr int kNameEntry = 17, kDifficulty = 20, kHeroList = 2, kHeroReset = 43;
constexpr int kClassChoice = 3, kRename = 37;
// The on-screen keyboard: keys 0..26 in rows of ten, buttons from 27.
constexpr int kLastKey = 26, kFirstButton = 27, kKeyRow = 10;
// The difficulty row 0..4 and its two buttons.
constexpr int kLastDifficulty = 4, kEnterWorld = 5, kMiddleDifficulty = 2;
// The grid's search: a widget nearer than this, within the cone.
constexpr double kGridReach = 9999, kGridCone = 40;
// Keeping the selection in view: the top band, where a widget comes to rest
// below the top, and the gap above the bottom.
constexpr double kTopBand = 150, kTopRest = 100, kBottomGap = 12;

} // namespace

namespace qvx_units {

struct MenuStep : qvx::Script {
    using Script::Script;

    void Run();

private:
    qvx::Value Player() { return Self(I::currentPlayer); }
    bool Pressed(int action, const qvx::Value& player)
    {
        return CallScript(qvx_Script_buttonPressed, {action, player}).IsTrue();
    }
    bool Released(int action, const qvx::Value& player)
    {
        return CallScript(qvx_Script_buttonReleased, {action, player}).IsTrue();
    }
    bool Mouse(F::BuiltinFunction query) { return Call(query, {kLeftButton}).IsTrue(); }
    bool CanPress(const qvx::Value& player) { return Global(G::canPress).At(ToInt(Trunc(player.AsReal()))).IsTrue(); }
    void Spend(const qvx::Value& player) { Global(G::canPress).SetAt(ToInt(Trunc(player.AsReal())), 0); }
    void Sound(int sound) { CallScript(qvx_Script_audioQueueSound, {sound, menus::kSoundPriority}); }
    bool InsideMe() { return CallScript(qvx_Script_mouseInsideBounds).IsTrue(); }
    // menuPos of the controller, read through the object (inside with blocks too).
    qvx::Value MenuPos() { return Get(ids::object::obj_menu, I::menuPos); }
    bool Selected() { return Self(I::ID).Get() == MenuPos(); }
    void MoveTo(const qvx::Value& low, const qvx::Value& step, const qvx::Value& high)
    {
        Self(I::menuPos) = Call(F::clamp, {Self(I::menuPos).Get() + step, low, high});
    }
    bool PointerMoved()
    {
        return Get(B::mouse_x) != Global(G::mouse_xprev).Get() || Get(B::mouse_y) != Global(G::mouse_yprev).Get();
    }
    bool IsObject(int object) { return GetReal(B::object_index) == object; }

    void PopupInput();
    void DropdownInput();
    void Hover();
    qvx::Real WaitingKeyBox();
    void KeyCapture(qvx::Real box);
    bool Navigate();
    void NameEntry();
    void DifficultyRow();
    bool Grid();
    void List();
    void KeepInViewTop();
    void KeepInViewBottom();
    void Feedback(const qvx::Value& before);
    void MouseButtons();
    void AcceptAndSliders();
    bool Back();
};

void MenuStep::Run()
{
    // Ready: before the menu takes input only player 0's pad accept acts.
    if (Global(G::useController).At(0).IsTrue() && Pressed(kAccept, 0)) Self(I::init) = 1;
    if (!Self(I::init).Get().IsTrue()) return;
    // Escape goes back without a sound, even over a popup; the step goes on
    // on the new page.
    if (Call(F::keyboard_check_pressed, {kEscape}).IsTrue() && Self(I::backstate).Get() != Self(I::state).Get())
        CallScript(qvx_Script_menuSetState, {Self(I::backstate)});
    if (Call(F::instance_exists, {ids::object::obj_menu_popup}).IsTrue()) {
        PopupInput();
        return;
    }
    if (Self(I::activedropdown).AsReal() != menus::kNoone) {
        DropdownInput();
        return;
    }
    if (PointerMoved()) Hover();
    Self(I::updatestate) = menus::kNoone;
    const Real box = WaitingKeyBox();
    if (box > 0.5) {
        KeyCapture(box);
    } else {
        const Value before = Self(I::menuPos);
        if (!Navigate()) return;
        Feedback(before);
        MouseButtons();
        AcceptAndSliders();
        if (Back()) return;
    }
    if (Self(I::updatestate).Get() != Value(menus::kNoone)) CallScript(qvx_Script_menuSetState, {Self(I::updatestate)});
}

// While a popup is up: the pointer selects its button or nothing, a
// direction selects its button, and a left release anywhere or the accept
// action answers every popup.
void MenuStep::PopupInput()
{
    const Value player = Player();
    if (PointerMoved()) {
        QVX_WITH(ids::object::obj_menu_popup)
        {
            if (InsideMe()) {
                if (MenuPos() != Self(I::ID).Get()) {
                    Set(ids::object::obj_menu, I::menuPos, Self(I::ID));
                    Sound(ids::snd_menublip);
                }
            } else {
                Set(ids::object::obj_menu, I::menuPos, -999);
            }
        }
    }
    if (Pressed(kLeft, player) || Pressed(kRight, player) || Pressed(kUp, player) || Pressed(kDown, player))
        Self(I::menuPos) = -1;
    if (Mouse(F::mouse_check_button_released) || Released(kAccept, player)) {
        QVX_WITH(ids::object::obj_menu_popup) EventUser(0);
    }
}

// While a drop-down list is open: a click inside the open list picks, one
// outside folds it; accept picks, cancel folds.
void MenuStep::DropdownInput()
{
    const Value player = Player();
    QVX_WITH(ToInt(Self(I::activedropdown).AsReal()))
    {
        if (Global(G::playeronecontroller).Get().IsTrue() || !Mouse(F::mouse_check_button_released)) continue;
        const Real x = GetReal(B::x), y = GetReal(B::y);
        const Real bottom = y + 16 + Self(I::options).AsReal() * 32;
        if (CallScript(qvx_Script_mouseInsideBoundsExt, {x - 100, y - 16, x + 100, bottom}).IsTrue()) {
            EventUser(0);
        } else {
            Self(I::folded) = 1;
            Set(ids::object::obj_menu, I::activedropdown, menus::kNoone);
        }
    }
    if (Released(kAccept, player) && Self(I::activedropdown).AsReal() != menus::kNoone) {
        QVX_WITH(ToInt(Self(I::activedropdown).AsReal())) EventUser(0);
    }
    if (Released(kCancel, player) && Self(I::activedropdown).AsReal() != menus::kNoone) {
        QVX_WITH(ToInt(Self(I::activedropdown).AsReal())) Self(I::folded) = 1;
        Self(I::activedropdown) = menus::kNoone;
    }
}

// The pointer moved: a button under it, inside its band and not yet
// selected, becomes the selection with a blip and a pop.
void MenuStep::Hover()
{
    QVX_WITH(ids::object::obj_menu_button)
    {
        if (Global(G::playeronecontroller).Get().IsTrue()) continue;
        if (!InsideMe()) continue;
        if (Self(I::ID).AsReal() == -9999) continue;
        if (!menus::AtLeast(Get(B::y), Self(I::miny))) continue;
        if (!menus::AtMost(Get(B::y), Self(I::maxy))) continue;
        if (Selected()) continue;
        Set(ids::object::obj_menu, I::menuPos, Self(I::ID));
        Sound(ids::snd_menublip);
        Self(I::scaledir) = 1;
    }
}

// The selected key-binding box that waits for its input (the last found),
// or 0.
qvx::Real MenuStep::WaitingKeyBox()
{
    Real found = 0;
    QVX_WITH(ids::object::obj_menu_keybind_box)
    {
        if (!Selected()) continue;
        if (ToInt(Self(I::edit).AsReal()) <= 0) continue;
        found = GetReal(B::id);
    }
    return found;
}

// The awaited release for the box's player: a pad button for a pad player
// with a press left, else any key or mouse button.
void MenuStep::KeyCapture(qvx::Real box)
{
    Value player;
    QVX_WITH(ToInt(box)) player = Self(I::playerID);
    const int p = ToInt(Trunc(player.AsReal()));
    bool done = false;
    if (Global(G::useController).At(p).IsTrue() &&
        CallScript(qvx_Script_gamepadAnyReleased, {p}).AsReal() != menus::kNoone && CanPress(p))
        done = true;
    else if (!Global(G::useController).At(p).IsTrue() &&
             (Call(F::keyboard_check_released, {1}).IsTrue() || Call(F::mouse_check_button_released, {-1}).IsTrue()))
        done = true;
    if (!done) return;
    QVX_WITH(ToInt(box))
    {
        Spend(p);
        EventUser(0);
    }
}

// The navigation of the page; false when the step ends here.
bool MenuStep::Navigate()
{
    const Real page = Self(I::state).AsReal();
    if (page == kNameEntry)
        NameEntry();
    else if (page == kDifficulty)
        DifficultyRow();
    else if (page == kHeroList || page == kHeroReset)
        return Grid();
    else
        List();
    return true;
}

// The on-screen keyboard and its buttons. Which part holds the selection is
// decided once; the moves of one step add up; accept types the key under
// the selection at once.
void MenuStep::NameEntry()
{
    const Value player = Player();
    if (Self(I::menuPos).AsReal() < kFirstButton) {
        if (Pressed(kLeft, player)) MoveTo(0, -1, kLastKey);
        if (Pressed(kRight, player)) MoveTo(0, 1, kLastKey);
        if (Pressed(kDown, player)) MoveTo(0, kKeyRow, kFirstButton);
        if (Self(I::menuPos).AsReal() > kKeyRow - 1) {
            if (Pressed(kUp, player)) MoveTo(0, -kKeyRow, kLastKey);
        } else if (Pressed(kUp, player)) {
            MoveTo(0, -1, kLastKey);
        }
    } else {
        if (Pressed(kDown, player)) MoveTo(0, 1, Self(I::menuMaxPos));
        if (Pressed(kUp, player)) MoveTo(0, -1, Self(I::menuMaxPos));
    }
    if (!Pressed(kAccept, player) || !CanPress(player)) return;
    QVX_WITH(ids::object::obj_menu_key)
    {
        if (!Selected()) continue;
        Spend(Other(I::currentPlayer));
        EventUser(0);
        break;
    }
}

// The difficulty row above its two buttons; only player 0 steers, and the
// release of accept presses the selection.
void MenuStep::DifficultyRow()
{
    if (Pressed(kLeft, 0)) MoveTo(0, -1, kLastDifficulty);
    if (Pressed(kRight, 0)) MoveTo(0, 1, kLastDifficulty);
    if (Pressed(kDown, 0)) {
        if (Self(I::menuPos).AsReal() < kEnterWorld)
            Self(I::menuPos) = kEnterWorld;
        else
            MoveTo(0, 1, Self(I::menuMaxPos));
    }
    if (Pressed(kUp, 0)) {
        if (Self(I::menuPos).AsReal() == kEnterWorld)
            Self(I::menuPos) = kMiddleDifficulty;
        else
            MoveTo(0, -1, Self(I::menuMaxPos));
    }
    if (!Released(kAccept, 0) || !CanPress(0)) return;
    QVX_WITH(ids::object::obj_menu_button)
    {
        if (!Selected() || IsObject(ids::object::obj_menu_slider)) continue;
        Spend(0);
        EventUser(0);
        break;
    }
}

// The hero grids: the nearest numbered widget within 40 degrees of the
// direction pressed. False when no widget holds the selection.
bool MenuStep::Grid()
{
    const Value player = Player();
    if (!Pressed(kUp, player) && !Pressed(kDown, player) && !Pressed(kLeft, player) && !Pressed(kRight, player) &&
        !Call(F::mouse_wheel_up).IsTrue() && !Call(F::mouse_wheel_down).IsTrue())
        return true;
    Global(G::stickdelay).SetAt(ToInt(Trunc(player.AsReal())), 0, 0);
    Real direction = 0;
    if (Pressed(kUp, player) || Call(F::mouse_wheel_up).IsTrue()) direction = 90;
    if (Pressed(kDown, player) || Call(F::mouse_wheel_down).IsTrue()) direction = 270;
    if (Pressed(kLeft, player)) direction = 180;
    if (Pressed(kRight, player)) direction = 0;

    Real from = menus::kNoone;
    QVX_WITH(ids::object::obj_menu_item)
    {
        if (Selected()) from = GetReal(B::id);
    }
    if (from == menus::kNoone) return false;
    CObjectInstance* origin = nullptr;
    QVX_WITH(ToInt(from)) origin = self;
    Real best = kGridReach;
    Real to = from;
    const Value limit = Self(I::menuMaxPos);
    QVX_WITH(ids::object::obj_menu_item)
    {
        const Value id = Self(I::ID);
        if (id == MenuPos()) continue;
        if (!menus::AtLeast(id, 0)) continue;
        if (!(id.IsReal() && limit.IsReal() && id.AsReal() < limit.AsReal())) continue;
        const Value ox = GetOf(origin, B::x), oy = GetOf(origin, B::y);
        const Real distance = Call(F::point_distance, {Get(B::x), Get(B::y), ox, oy}).AsReal();
        if (!(distance < best)) continue;
        const Value heading = Call(F::point_direction, {ox, oy, Get(B::x), Get(B::y)});
        if (!(Call(F::abs, {Call(F::angle_difference, {heading, direction})}).AsReal() < kGridCone)) continue;
        best = distance;
        to = GetReal(B::id);
    }
    QVX_WITH(ToInt(to)) Set(ids::object::obj_menu, I::menuPos, Self(I::ID));
    QVX_WITH(ids::object::obj_menu_item)
    {
        if (!Selected()) continue;
        KeepInViewTop();
        KeepInViewBottom();
    }
    return true;
}

// Every other page: one up or down (the wheel too), the page scrolled so the
// selection stays in view.
void MenuStep::List()
{
    const Value player = Player();
    if (Pressed(kUp, player) || Call(F::mouse_wheel_up).IsTrue()) {
        MoveTo(0, -1, Self(I::menuMaxPos));
        QVX_WITH(ids::object::obj_menu_item)
        {
            if (Selected()) KeepInViewTop();
        }
    }
    if (Pressed(kDown, player) || Call(F::mouse_wheel_down).IsTrue()) {
        MoveTo(0, 1, Self(I::menuMaxPos));
        QVX_WITH(ids::object::obj_menu_item)
        {
            if (Selected()) KeepInViewBottom();
        }
    }
}

// Self is the selected widget: when it lies near the top of the view, the
// scroll target is lowered so that it comes to rest 100 pixels below it.
void MenuStep::KeepInViewTop()
{
    const Real top = GetReal(B::view_yview, 0);
    if (!(GetReal(B::y) - top < kTopBand)) return;
    QVX_WITH(ids::object::obj_menu_scrollbar)
    {
        const Real want = Call(F::clamp, {GetOf(other, B::ystart).AsReal() - top - kTopRest, Self(I::minval),
                                          Self(I::maxval)})
                              .AsReal();
        if (Self(I::toval).AsReal() > want) Self(I::toval) = want;
    }
}

// Self is the selected widget: when its bottom lies below the view (or its
// own band), the scroll target is raised so that it ends 12 pixels above.
void MenuStep::KeepInViewBottom()
{
    const Real top = GetReal(B::view_yview, 0);
    const Real edge = Call(F::min, {Get(B::view_hview, 0), Self(I::maxy)}).AsReal();
    if (!(GetReal(B::y) - top + GetReal(B::sprite_height) > edge)) return;
    QVX_WITH(ids::object::obj_menu_scrollbar)
    {
        const Real ystart = GetOf(other, B::ystart).AsReal();
        const Real height = GetOf(other, B::sprite_height).AsReal();
        const Real want =
            Call(F::clamp, {ystart - top + (height + kBottomGap) - edge, Self(I::minval), Self(I::maxval)}).AsReal();
        if (Self(I::toval).AsReal() < want) Self(I::toval) = want;
    }
}

// A selection moved by the page's navigation: a blip and a pop.
void MenuStep::Feedback(const qvx::Value& before)
{
    if (before == Self(I::menuPos).Get()) return;
    Sound(ids::snd_menublip);
    QVX_WITH(ids::object::obj_menu_item)
    {
        if (Selected()) Self(I::scaledir) = 1;
    }
}

// The left button: pressed look, a press on release over a button (not when
// a drag ends), and dragging of sliders and scroll bars while held.
void MenuStep::MouseButtons()
{
    const bool released = Mouse(F::mouse_check_button_released);
    if (released) {
        QVX_WITH(ids::object::obj_menu_button) Self(I::down) = 0;
    }
    if (Mouse(F::mouse_check_button_pressed) && Self(I::activedrag).AsReal() == menus::kNoone) {
        QVX_WITH(ids::object::obj_menu_button) Self(I::down) = InsideMe() ? 1 : 0;
    }
    if (released && Self(I::activedrag).AsReal() == menus::kNoone) {
        QVX_WITH(ids::object::obj_menu_button)
        {
            if (InsideMe()) EventUser(0);
            Self(I::down) = 0;
        }
    }
    if (Mouse(F::mouse_check_button)) {
        QVX_WITH(ids::object::obj_menu_button)
        {
            const bool held =
                InsideMe() || Get(ids::object::obj_menu, I::activedrag).AsReal() == GetReal(B::id);
            if (held && (IsObject(ids::object::obj_menu_slider) || IsObject(ids::object::obj_menu_scrollbar)))
                EventUser(0);
        }
    }
    if (released) Self(I::activedrag) = menus::kNoone;
}

// The accept action presses the first selected button (not a slider or a
// key); left or right step the selected slider. One of them a step.
void MenuStep::AcceptAndSliders()
{
    const Value player = Player();
    if (Released(kAccept, player) && CanPress(player)) {
        QVX_WITH(ids::object::obj_menu_button)
        {
            if (!Selected() || IsObject(ids::object::obj_menu_slider) || IsObject(ids::object::obj_menu_key))
                continue;
            Spend(player);
            EventUser(0);
            break;
        }
    }
    if (Self(I::state).AsReal() == kClassChoice || !CanPress(player)) return;
    if (!Pressed(kLeft, player) && !Pressed(kRight, player)) return;
    QVX_WITH(ids::object::obj_menu_slider)
    {
        if (!Selected()) continue;
        Spend(player);
        Global(G::stickdelay).SetAt(ToInt(Trunc(player.AsReal())), 0, 0);
        EventUser(0);
        break;
    }
}

// The back action, except on the main page, the name entry and the rename
// page: back to the page's back state, or on the hero list with a hero
// chosen, the list again without it. True when it acted (the step ends).
bool MenuStep::Back()
{
    const Value player = Player();
    if (!Released(kCancel, player) || !CanPress(player)) return false;
    const Real page = Self(I::state).AsReal();
    if (page == 0 || page == kNameEntry || page == kRename) return false;
    if (page == kHeroList && Trunc(Self(I::loadedChar).AsReal()) > 0) {
        Sound(ids::snd_negative);
        Spend(player);
        Self(I::loadedChar) = 0;
        CallScript(qvx_Script_menuSetState, {Self(I::state)});
        return true;
    }
    Sound(ids::snd_menublam);
    Spend(player);
    CallScript(qvx_Script_menuSetState, {Self(I::backstate)});
    return true;
}

} // namespace qvx_units

QVX_EVENT(obj_menu, Step, 0)
{
    qvx_units::MenuStep step(self, other, 0, nullptr);
    step.Run();
}
