// The value widgets of the menus: the slider, bound to one setting, which
// the pointer drags and left and right step; and the scroll bar of a page
// taller than the view, which eases the page's scroll offset toward its
// target and moves the page's widgets by it.
#include "game/objects/menu/Menu_Widget.h"
#include "game/scripts/settings/Settings.h"

namespace {

constexpr double kTrackWidth = 70;
constexpr double kBarLength = 200;
constexpr double kEaseShare = 0.1, kEaseLeast = 3;
constexpr double kBandMargin = 60;
constexpr const char* kShakeTopWord = "Extreme";

} // namespace

// ---- obj_menu_slider ------------------------------------------------------------------

QVX_EVENT(obj_menu_slider, Create, 0)
{
    EventInherited();
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    w.ButtonDefaults();
    Self(I::myvar) = 0;
    Self(I::percentage) = 1;
    Self(I::w) = kTrackWidth;
    Self(I::xval) = 0;
    Self(I::val) = 0;
    Self(I::minval) = 0;
    Self(I::maxval) = 10;
    Self(I::incr) = 0;
    Self(I::centered) = 0;
}

QVX_EVENT(obj_menu_slider, Step, 0)
{
    EventInherited();
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    Self(I::mycol) = w.SelectionColour();
    const Real width = Self(I::w).AsReal();
    Self(I::xval) = width * (Self(I::val).AsReal() - Self(I::minval).AsReal()) /
                        (Self(I::maxval).AsReal() - Self(I::minval).AsReal()) -
                    width / 2;
}

// The press: the pointer sets the value while the left button is held over
// the slider or it is being dragged (snapped to the step); left and right of
// the player who drives the menu step it. A change goes to the setting with
// a blip.
QVX_EVENT(obj_menu_slider, Other, 10)
{
    const Value before = Self(I::val);
    const Value lowest = Self(I::minval), highest = Self(I::maxval);
    const bool dragging = Get(ids::object::obj_menu, I::activedrag).AsReal() == GetReal(B::id);
    if ((CallScript(qvx_Script_mouseInsideBounds).IsTrue() || dragging) &&
        Call(F::mouse_check_button, {1}).IsTrue()) {
        const Real width = Self(I::w).AsReal();
        const Real along = (GetReal(B::mouse_x) - (GetReal(B::x) - width / 2)) / width *
                           (highest.AsReal() - lowest.AsReal());
        Self(I::val) = Call(F::clamp, {along + lowest.AsReal(), lowest, highest});
        const Real step = Self(I::incr).AsReal();
        if (step > 0) Self(I::val) = menus::RoundEven(Self(I::val).AsReal().d / step.d) * step.d;
        Set(ids::object::obj_menu, I::activedrag, Get(B::id));
    }
    const Value player = Get(ids::object::obj_menu, I::currentPlayer);
    if (CallScript(qvx_Script_buttonPressed, {16, player}).IsTrue())
        Self(I::val) = Call(F::clamp, {Self(I::val).Get() - Self(I::incr).Get(), lowest, highest});
    if (CallScript(qvx_Script_buttonPressed, {15, player}).IsTrue())
        Self(I::val) = Call(F::clamp, {Self(I::val).Get() + Self(I::incr).Get(), lowest, highest});
    if (Self(I::val).Get() == before) return;
    CallScript(qvx_Script_settingSet, {Self(I::myvar), Self(I::val)});
    CallScript(qvx_Script_audioQueueSound, {ids::snd_menublip, menus::kSoundPriority});
}

QVX_EVENT(obj_menu_slider, Draw, 0) {}

namespace qvx_units {

struct SliderDraw : MenuWidget {
    using MenuWidget::MenuWidget;

    // Half the size of a text in the current font, in GUI pixels.
    qvx::Real HalfWidth(const qvx::Value& text)
    {
        return menus::RoundEven(Call(F::string_width, {text}).AsReal().d * 0.5 * Global(G::view_wratio).AsReal().d);
    }
    qvx::Real HalfHeight(const qvx::Value& text)
    {
        return menus::RoundEven(Call(F::string_height, {text}).AsReal().d * 0.5 * Global(G::view_hratio).AsReal().d);
    }

    // The value as the slider shows it: the world scale's part above 1, a
    // fixed word for the strongest screen shake, else per cent or plain.
    qvx::Value Caption(bool* ownSize)
    {
        const qvx::Value key = Self(I::myvar);
        const qvx::Real v = Self(I::val).AsReal();
        const char* name = key.Text();
        *ownSize = true;
        StringBuilder b;
        if (name != nullptr && std::strcmp(name, "worldmaxscale") == 0) {
            *ownSize = false;
            b << Call(F::string, {menus::RoundEven((v.d - 1) * 100)}) << "%";
            return b.Take();
        }
        if (name != nullptr && std::strcmp(name, "screenshake") == 0 && v > 1) return kShakeTopWord;
        if (Self(I::percentage).Get().IsTrue()) {
            b << Call(F::string, {menus::RoundEven(v.d * 100)}) << "%";
            return b.Take();
        }
        return Call(F::string, {Self(I::val)});
    }

    void Run()
    {
        const qvx::Real gx = GuiX(), gy = GuiY();
        const qvx::Real s = Scale() * Self(I::scalecoff).AsReal();
        const qvx::Real down = Self(I::down).AsReal();
        const qvx::Value colour = Self(I::mycol);
        // A dark band across the GUI behind the row.
        const qvx::Real band = menus::RoundEven((Global(G::VIEWWIDTH).AsReal().d - kBandMargin) * s.d);
        const qvx::Real gui = Call(F::display_get_gui_width).AsReal();
        const qvx::Real right = menus::RoundEven(gui.d * 0.5 + band.d * 0.5);
        const qvx::Real left = menus::RoundEven(gui.d * 0.5 - band.d * 0.5);
        Call(F::draw_set_colour, {0});
        Call(F::draw_set_alpha, {0.6});
        Call(F::draw_roundrect,
             {left, menus::RoundEven((gy - s * 8).d), right, menus::RoundEven((gy + s * 8).d), 0});
        Call(F::draw_set_alpha, {1});
        // Track and knob.
        Call(F::draw_sprite_ext, {ids::sprite::spr_menu_slider, 0, gx, gy, s, s, 0, 0xFFFFFF, 1});
        Call(F::draw_sprite_ext,
             {ids::sprite::spr_menu_slider, 1, gx + Self(I::xval).AsReal() * s, gy, s, s, 0, colour, 1});
        // The label: centred above the track, or at the band's left edge.
        Call(F::draw_set_font, {Global(G::font).At(1)});
        Call(F::draw_set_halign, {0});
        Call(F::draw_set_valign, {0});
        const qvx::Value text = Self(I::text);
        qvx::Real hw = HalfWidth(text), hh = HalfHeight(text);
        if (Self(I::centered).Get().IsTrue()) {
            Call(F::draw_set_halign, {1});
            CallScript(qvx_Script_draw_text_outline,
                       {menus::RoundEven((gx - hw).d) + down, menus::RoundEven((gy - hh - s * 32).d) + down, text,
                        colour, s, 999});
        } else {
            Call(F::draw_set_halign, {0});
            CallScript(qvx_Script_draw_text_outline,
                       {s * 8 + left + down, menus::RoundEven((gy - hh).d) + down, text, colour, s, 999});
        }
        // The value under the track.
        Call(F::draw_set_font, {Global(G::font).At(0)});
        const qvx::Value whole = Call(F::string, {menus::RoundEven(Self(I::val).AsReal().d)});
        hw = HalfWidth(whole);
        hh = HalfHeight(whole);
        Call(F::draw_set_halign, {0});
        bool ownSize = true;
        const qvx::Value caption = Caption(&ownSize);
        if (ownSize) {
            hw = HalfWidth(caption);
            hh = HalfHeight(caption);
        }
        CallScript(qvx_Script_draw_text_outline, {menus::RoundEven((gx - hw).d),
                                                  menus::RoundEven((gy - hh + s * 8).d), caption, colour, s, 999});
    }
};

} // namespace qvx_units

QVX_EVENT(obj_menu_slider, Draw, 64)
{
    qvx_units::SliderDraw(self, other, 0, nullptr).Run();
}

// ---- obj_menu_scrollbar ---------------------------------------------------------------

QVX_EVENT(obj_menu_scrollbar, Create, 0)
{
    EventInherited();
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    w.ButtonDefaults();
    Self(I::myvar) = 0;
    Self(I::h) = kBarLength;
    Self(I::yval) = 0;
    Self(I::val) = 0;
    Self(I::toval) = 0;
    Self(I::minval) = 0;
    Self(I::maxval) = 10;
    Self(I::ID) = -1;
    Self(I::static_) = 1;
}

// The knob shows the offset before this step's easing; the offset eases
// toward its target by a tenth of the way, at least 3 pixels, never past
// it; the page's scrollable widgets follow.
QVX_EVENT(obj_menu_scrollbar, Step, 0)
{
    const Real lowest = Self(I::minval).AsReal(), highest = Self(I::maxval).AsReal();
    if (highest > 0.5) Self(I::yval) = Self(I::h).AsReal() * (Self(I::val).AsReal() - lowest) / (highest - lowest);
    const Real val = Self(I::val).AsReal(), target = Self(I::toval).AsReal();
    if (val != target) {
        const double d = val.d - target.d;
        const double step = std::min(std::max(kEaseLeast, std::fabs(d) * kEaseShare), std::fabs(d));
        Self(I::val) = val.d - (d > 0 ? step : -step);
    }
    // The scrolled kinds; the help buttons scroll with their page too.
    static const int kScrolled[] = {
        ids::object::obj_menu_button,      ids::object::obj_menu_button_updatenote,
        ids::object::obj_menu_button_help, ids::object::obj_menu_checkbox,
        ids::object::obj_menu_difficulty,  ids::object::obj_menu_dropdown,
        ids::object::obj_menu_keybind_box, ids::object::obj_menu_loadbutton,
        ids::object::obj_menu_slider,      ids::object::obj_menu_text,
        ids::object::obj_menu_text_help,   ids::object::obj_menu_text_helpbig};
    QVX_WITH(ids::object::obj_menu_item)
    {
        const Real object = GetReal(B::object_index);
        bool scrolled = false;
        for (const int kind : kScrolled) scrolled = scrolled || object == kind;
        if (!scrolled || Self(I::static_).Get().IsTrue()) continue;
        Set(B::y, GetReal(B::ystart) - Other(I::val).AsReal());
    }
}

// Press and drag: the offset follows the pointer along the bar while the
// left button is held over it or it is being dragged.
QVX_EVENT(obj_menu_scrollbar, Other, 10)
{
    const bool dragging = Get(ids::object::obj_menu, I::activedrag).AsReal() == GetReal(B::id);
    if (!CallScript(qvx_Script_mouseInsideBounds).IsTrue() && !dragging) return;
    if (!Call(F::mouse_check_button, {1}).IsTrue() || ToInt(Self(I::maxval).AsReal()) <= 0) return;
    Self(I::val) = Call(F::clamp, {(GetReal(B::mouse_y) - GetReal(B::y)) / Self(I::h).AsReal() * Self(I::maxval).AsReal(),
                                   Self(I::minval), Self(I::maxval)});
    Self(I::toval) = Self(I::val);
    Set(ids::object::obj_menu, I::activedrag, Get(B::id));
}

QVX_EVENT(obj_menu_scrollbar, Draw, 0) {}

QVX_EVENT(obj_menu_scrollbar, Draw, 64)
{
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    const Real gx = w.GuiX(), gy = w.GuiY(), s = w.Scale();
    Call(F::draw_sprite_ext, {ids::sprite::spr_menu_scrollbar, 0, gx, gy, s, s, 0, 0xFFFFFF, 1});
    Call(F::draw_sprite_ext,
         {ids::sprite::spr_menu_scrollbar_scroll, 1, gx, gy + Self(I::yval).AsReal() * s, s, s, 0, 0xFFFFFF, 1});
}
