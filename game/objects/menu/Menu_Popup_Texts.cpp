// The information popup, modal over a dimmed screen with one "Okay" button,
// and the passive texts of the menus: a caption on a dark plate, and the
// wrapped help paragraphs.
#include "game/objects/menu/Menu_Widget.h"

namespace {

constexpr double kEdgeTile = 20;
constexpr double kTextMargin = 10;
constexpr double kBigTextWidth = 600;

} // namespace

// ---- obj_menu_popup_info --------------------------------------------------------------

QVX_EVENT(obj_menu_popup_info, Create, 0)
{
    Set(B::depth, menus::kPopupDepth);
    Self(I::mycol) = menus::kColourNormal;
    Self(I::ID) = -1;
    Self(I::mysur) = -1;
    Self(I::mw) = 400;
}

// Renders the framed box and the message into the popup's surface, once.
QVX_EVENT(obj_menu_popup_info, Other, 11)
{
    Call(F::draw_set_font, {Global(G::font).At(1)});
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {0});
    if (!Call(F::surface_exists, {Self(I::mysur)}).IsTrue()) {
        const Value width = Call(F::string_width_ext, {Self(I::text), -1, Self(I::mw)}) + 20;
        const Value height = Call(F::string_height_ext, {Self(I::text), -1, Self(I::mw)}) + 40;
        Self(I::mysur) = Call(F::surface_create, {width, height});
    }
    const Real sx = Call(F::surface_get_width, {Self(I::mysur)}).AsReal();
    const Real sy = Call(F::surface_get_height, {Self(I::mysur)}).AsReal();
    Call(F::surface_set_target, {Self(I::mysur)});
    Call(F::draw_clear_alpha, {0, 0});
    Call(F::draw_sprite_tiled, {ids::sprite::spr_GUI_bg_1, 0, 0, 0});
    const Value edges = Global(G::GUIedge).At(0);
    for (int i = 0; i < std::ceil(sx.d / kEdgeTile); ++i) {
        Call(F::draw_sprite, {edges, 4, i * kEdgeTile, 0});
        Call(F::draw_sprite, {edges, 6, i * kEdgeTile, sy - kEdgeTile});
    }
    for (int i = 0; i < std::ceil(sy.d / kEdgeTile); ++i) {
        Call(F::draw_sprite, {edges, 7, 0, i * kEdgeTile});
        Call(F::draw_sprite, {edges, 5, sx - kEdgeTile, i * kEdgeTile});
    }
    Call(F::draw_sprite, {edges, 0, 0, 0});
    Call(F::draw_sprite, {edges, 1, sx - kEdgeTile, 0});
    Call(F::draw_sprite, {edges, 2, sx - kEdgeTile, sy - kEdgeTile});
    Call(F::draw_sprite, {edges, 3, 0, sy - kEdgeTile});
    CallScript(qvx_Script_draw_text_outline,
               {kTextMargin, kTextMargin, Self(I::text), menus::kColourNormal, 1, Self(I::mw)});
    Self(I::sx) = sx / 2;
    Self(I::sy) = sy - 16;
    Call(F::surface_reset_target);
}

QVX_EVENT(obj_menu_popup_info, Step, 0)
{
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    Self(I::mycol) = w.SelectionColour();
    Set(B::image_alpha, w.FadeAlpha());
}

// Confirmed: a sound, and the popup goes.
QVX_EVENT(obj_menu_popup_info, Other, 10)
{
    CallScript(qvx_Script_audioQueueSound, {ids::snd_menublam, menus::kSoundPriority});
    Call(F::instance_destroy);
}

QVX_EVENT(obj_menu_popup_info, Destroy, 0)
{
    if (Call(F::surface_exists, {Self(I::mysur)}).IsTrue()) Call(F::surface_free, {Self(I::mysur)});
}

QVX_EVENT(obj_menu_popup_info, Draw, 0) {}

// The whole screen dimmed, the box above the anchor and the button on it.
QVX_EVENT(obj_menu_popup_info, Draw, 64)
{
    qvx_units::MenuWidget w(self, other, 0, nullptr);
    const Real gx = w.GuiX(), gy = w.GuiY(), s = w.Scale();
    Call(F::draw_set_alpha, {0.5});
    Call(F::draw_set_colour, {0});
    Call(F::draw_rectangle, {0, 0, Call(F::display_get_gui_width), Call(F::display_get_gui_height), 0});
    Call(F::draw_set_alpha, {1});
    if (!Call(F::surface_exists, {Self(I::mysur)}).IsTrue()) EventUser(1);
    Call(F::draw_surface_ext, {Self(I::mysur), gx - Self(I::sx).AsReal() * s, gy - Self(I::sy).AsReal() * s, s, s, 0,
                               0xFFFFFF, 1});
    Call(F::draw_set_font, {Global(G::font).At(1)});
    Call(F::draw_set_halign, {1});
    Call(F::draw_set_valign, {1});
    Call(F::draw_sprite_ext, {ids::sprite::spr_menu_button_tiny, 0, gx, gy, s, s, 0, 0xFFFFFF, 1});
    CallScript(qvx_Script_draw_text_outline_ext, {menus::RoundEven(gx.d), menus::RoundEven(gy.d), "Okay",
                                                  Self(I::mycol), s, 999, Get(B::image_alpha)});
}

// ---- obj_menu_text: a caption centred on a dark plate ---------------------------------

QVX_EVENT(obj_menu_text, Create, 0)
{
    Set(B::depth, menus::kWidgetDepth);
    Self(I::ID) = -2;
    Self(I::static_) = 0;
}

QVX_EVENT(obj_menu_text, Draw, 0) {}

QVX_EVENT(obj_menu_text, Draw, 64)
{
    qvx_units::MenuWidget widget(self, other, 0, nullptr);
    const Real cx = menus::RoundEven(widget.GuiX().d), cy = menus::RoundEven(widget.GuiY().d);
    const Real s = widget.Scale();
    Call(F::draw_set_font, {Global(G::font).At(2)});
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {0});
    const Value text = Call(F::string, {Self(I::text)});
    const Real w = menus::RoundEven(Call(F::string_width, {text}).AsReal().d * 0.5 * Global(G::view_wratio).AsReal().d);
    const Real h = menus::RoundEven(Call(F::string_height, {text}).AsReal().d * 0.5 * Global(G::view_hratio).AsReal().d);
    const Real p = menus::RoundEven(s.d * 8);
    Call(F::draw_set_colour, {0});
    Call(F::draw_set_alpha, {0.6});
    Call(F::draw_roundrect, {cx - (w + p), cy - (h + p), cx + w + p, cy + h + p, 0});
    Call(F::draw_set_alpha, {1});
    CallScript(qvx_Script_draw_text_outline, {cx - w, cy - h, Self(I::text), menus::kColourNormal, s, 999});
}

// ---- obj_menu_text_help, obj_menu_text_helpbig: wrapped paragraphs ---------------------

namespace qvx_units {

struct HelpText : MenuWidget {
    using MenuWidget::MenuWidget;

    void Create()
    {
        EventInherited();
        ButtonDefaults();
        Self(I::ID) = -2;
    }

    // The plate from the panel's position over the wrapped text, then the
    // text.
    void Draw(const qvx::Value& wrap, double plateAlpha)
    {
        const qvx::Real gx = GuiX(), gy = GuiY();
        const qvx::Real s = Scale() * Self(I::scalecoff).AsReal();
        Call(F::draw_set_font, {Global(G::font).At(1)});
        Call(F::draw_set_halign, {0});
        Call(F::draw_set_valign, {0});
        const qvx::Real w = Call(F::string_width_ext, {Self(I::text), -1, wrap}).AsReal() + 2;
        const qvx::Real h = Call(F::string_height_ext, {Self(I::text), -1, wrap}).AsReal();
        Call(F::draw_set_colour, {0});
        Call(F::draw_set_alpha, {plateAlpha});
        Call(F::draw_roundrect, {menus::RoundEven((gx - s * 2).d), menus::RoundEven(gy.d),
                                 menus::RoundEven((gx + w * s).d), menus::RoundEven((gy + h * s).d), 0});
        Call(F::draw_set_alpha, {1});
        CallScript(qvx_Script_draw_text_outline,
                   {menus::RoundEven(gx.d), menus::RoundEven(gy.d), Self(I::text), Self(I::mycol), s, wrap});
    }
};

} // namespace qvx_units

QVX_EVENT(obj_menu_text_help, Create, 0)
{
    qvx_units::HelpText(self, other, 0, nullptr).Create();
    Self(I::stringwidth) = 0;
}

QVX_EVENT(obj_menu_text_help, Other, 10) {}
QVX_EVENT(obj_menu_text_help, Draw, 0) {}

QVX_EVENT(obj_menu_text_help, Draw, 64)
{
    qvx_units::HelpText(self, other, 0, nullptr).Draw(Self(I::stringwidth), 0.6);
}

QVX_EVENT(obj_menu_text_helpbig, Create, 0)
{
    qvx_units::HelpText(self, other, 0, nullptr).Create();
}

QVX_EVENT(obj_menu_text_helpbig, Other, 10) {}
QVX_EVENT(obj_menu_text_helpbig, Draw, 0) {}

QVX_EVENT(obj_menu_text_helpbig, Draw, 64)
{
    qvx_units::HelpText(self, other, 0, nullptr).Draw(kBigTextWidth, 0.7);
}
