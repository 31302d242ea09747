// The two class panels of the class-choice page. obj_menu_classbio, at the
// right edge, shows the picked class's name plate and biography;
// obj_menu_classinfo, its child at the left edge, the class's ratings and
// elements. Both hold the choosing player's class and unroll downwards in 25
// steps whenever a class is picked; their contents show once fully open.
// They act and draw only while the menu shows the class-choice page.
#include <cmath>

#include "game/objects/menu/Menu_Widget.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/MenuHero.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

using qvx::menus::HeroClassRow;

namespace {

constexpr int kHeroClassPage = 3;
constexpr double kHeroRollMax = 240, kHeroRollSpeed = 5;
constexpr double kHeroPanelTiles = 20, kHeroPanelWidth = 200, kHeroPanelTop = 64, kHeroBioMargin = 16;
constexpr double kHeroFullWidth = 1280;
constexpr int kHeroWhite = 0xFFFFFF, kHeroText = 13824767;
constexpr int kHeroBarEmpty = 0x404040, kHeroBarOutline = 0x3C82D2;
constexpr double kHeroPanelTextWidth = 180;

} // namespace

namespace qvx_units {

struct HeroPanel : MenuWidget {
    using MenuWidget::MenuWidget;

    void Create()
    {
        Self(qvx::I::class_) = 1;
        Self(qvx::I::roll) = 0;
        Self(qvx::I::rollmax) = kHeroRollMax;
        Set(qvx::B::depth, qvx::menus::kWidgetDepth);
        Self(qvx::I::rollspd) = kHeroRollSpeed;
        Self(qvx::I::static_) = 0;
    }

    bool OnClassPage() { return Get(qvx::ids::object::obj_menu, qvx::I::state) == qvx::Value(kHeroClassPage); }

    // Eases open by a tenth of the distance left, never slower than rollspd,
    // landing exactly on rollmax.
    void Step()
    {
        using qvx::Real;
        if (!OnClassPage()) return;
        const Real roll = Self(qvx::I::roll).AsReal(), rollmax = Self(qvx::I::rollmax).AsReal();
        if (!(roll < rollmax)) return;
        const Real grow = std::max(Self(qvx::I::rollspd).AsReal().d, ((rollmax - roll) / 10).d);
        Self(qvx::I::roll) = std::min(std::max((roll + grow).d, 0.0), rollmax.d);
    }

    void Pick()
    {
        Self(qvx::I::roll) = 0;
        const int p = qvx::ToInt(qvx::Trunc(Get(qvx::ids::object::obj_menu, qvx::I::currentPlayer).AsReal()));
        Self(qvx::I::class_) = Global(qvx::G::playerclass).At(p);
    }

    // The drawing scale: the whole GUI scale (never below 1), shrunk in a
    // narrow view.
    qvx::Real PanelScale()
    {
        qvx::Real s = Scale();
        const qvx::Real width = Global(qvx::G::view_width).AsReal();
        if (width < qvx::Real(kHeroFullWidth)) s = s * width / kHeroFullWidth;
        return s;
    }
    int Row() { return HeroClassRow(Self(qvx::I::class_).AsReal().d); }
    bool Open() { return Self(qvx::I::roll).AsReal() >= Self(qvx::I::rollmax).AsReal(); }

    void Piece(const qvx::Value& sprite, int frame, qvx::Real x, qvx::Real y, qvx::Real xs, qvx::Real ys,
               const qvx::Value& colour)
    {
        Call(qvx::F::draw_sprite_ext, {sprite, frame, x, y, xs, ys, 0, colour, 1});
    }

    // The background and the frame of tiles, `roll` x s taller than closed.
    void Frame(qvx::Real left, qvx::Real top, qvx::Real s)
    {
        using qvx::Real;
        const Real w = Real(kHeroPanelWidth) * s - 1;
        const Real h = Self(qvx::I::roll).AsReal() * s;
        const Real tile = Real(kHeroPanelTiles) * s;
        const qvx::Value edge = Global(qvx::G::GUIedge).At(Row());
        Call(qvx::F::draw_set_halign, {0});
        Call(qvx::F::draw_set_valign, {0});
        Call(qvx::F::draw_sprite_part_ext, {qvx::ids::sprite::spr_GUI_bg_1, 0, 0, 0, kHeroPanelWidth,
                                            Real(2) * kHeroPanelTiles + h / s, left, top, s, s, kHeroWhite, 1});
        const int sides = qvx::ToInt(Real(std::ceil((h / tile).d)));
        for (int i = 1; i <= sides; ++i) {
            Piece(edge, 7, left, top + tile * i, s, s, kHeroWhite);
            Piece(edge, 5, left + w - Real(19) * s, top + tile * i, s, s, kHeroWhite);
        }
        const Real bottom = top + h + tile;
        Piece(edge, 0, left, top, s, s, kHeroWhite);
        for (int i = 1; i <= 8; ++i) Piece(edge, 4, left + tile * i, top, s, s, kHeroWhite);
        Piece(edge, 1, left + Real(180) * s, top, s, s, kHeroWhite);
        Piece(edge, 3, left, bottom, s, s, kHeroWhite);
        for (int i = 1; i <= 8; ++i) Piece(edge, 6, left + tile * i, bottom, s, s, kHeroWhite);
        Piece(edge, 2, left + Real(180) * s, bottom, s, s, kHeroWhite);
    }

    // The class's name plate and over it the overlay in the player's colour.
    void Plate(qvx::Real x, qvx::Real y, qvx::Real xs, qvx::Real s)
    {
        const int p = qvx::ToInt(qvx::Trunc(Get(qvx::ids::object::obj_menu, qvx::I::currentPlayer).AsReal()));
        Piece(qvx::ids::sprite::spr_class_name_bg, Row(), x, y, xs, s, kHeroWhite);
        Piece(qvx::ids::sprite::spr_class_name_bg, 0, x, y, xs, s,
              qvx::Trunc(Global(qvx::G::colPlayer).At(p).AsReal()));
    }
};

} // namespace qvx_units

// ---- obj_menu_classbio ------------------------------------------------------------------

QVX_EVENT(obj_menu_classbio, Create, 0)
{
    qvx_units::HeroPanel(self, other, 0, nullptr).Create();
}

QVX_EVENT(obj_menu_classbio, Step, 0)
{
    qvx_units::HeroPanel(self, other, 0, nullptr).Step();
}

QVX_EVENT(obj_menu_classbio, Other, 10)
{
    qvx_units::HeroPanel(self, other, 0, nullptr).Pick();
}

QVX_EVENT(obj_menu_classbio, Draw, 0) {}

// At the right edge of the GUI layer: the frame, the plate and, once open,
// the biography.
QVX_EVENT(obj_menu_classbio, Draw, 64)
{
    qvx_units::HeroPanel panel(self, other, 0, nullptr);
    if (!panel.OnClassPage()) return;
    const Real s = panel.PanelScale();
    const Real w = Real(kHeroPanelWidth) * s - 1;
    const Real left = Call(F::display_get_gui_width).AsReal() - (w + kHeroBioMargin);
    const Real top = Real(kHeroPanelTop) * s;
    panel.Frame(left, top, s);
    panel.Plate(left, top, s, s);
    if (panel.Open()) {
        Call(F::draw_set_font, {Global(G::font).At(1)});
        CallScript(qvx_Script_draw_text_outline, {left + Real(10) * s, top + Real(45) * s,
                                                  Global(G::classBio).At(panel.Row()), kHeroText, s,
                                                  kHeroPanelTextWidth});
    }
    Call(F::draw_set_font, {Global(G::font).At(3)});
    Call(F::draw_set_halign, {0});
}

// ---- obj_menu_classinfo -----------------------------------------------------------------

QVX_EVENT(obj_menu_classinfo, Create, 0)
{
    qvx_units::HeroPanel(self, other, 0, nullptr).Create();
}

QVX_EVENT(obj_menu_classinfo, Step, 0)
{
    qvx_units::HeroPanel(self, other, 0, nullptr).Step();
}

QVX_EVENT(obj_menu_classinfo, Other, 10)
{
    qvx_units::HeroPanel(self, other, 0, nullptr).Pick();
}

QVX_EVENT(obj_menu_classinfo, Draw, 0) {}

// At the left edge: the frame, the mirrored plate and, once open, five
// rating bars and the class's elements.
QVX_EVENT(obj_menu_classinfo, Draw, 64)
{
    qvx_units::HeroPanel panel(self, other, 0, nullptr);
    if (!panel.OnClassPage()) return;
    const Real s = panel.PanelScale();
    const Real left = 16, top = Real(kHeroPanelTop) * s;
    const Real w = Real(kHeroPanelWidth) * s - 1;
    panel.Frame(left, top, s);
    panel.Plate(left + w, top, -s, s);
    if (!panel.Open()) return;
    Call(F::draw_set_font, {Global(G::font).At(1)});
    const int row = panel.Row();
    for (int r = 0; r < 5; ++r) {
        const Real rowY = Real(20) * s * r;
        CallScript(qvx_Script_draw_text_outline, {left + Real(10) * s, top + Real(45) * s + rowY,
                                                  Global(G::classInfoTxt).At(r), kHeroText, s, kHeroPanelTextWidth});
        const Real x1 = left + Real(20) * s, y1 = top + Real(59) * s + rowY, y2 = top + Real(67) * s + rowY;
        Call(F::draw_set_colour, {kHeroBarEmpty});
        Call(F::draw_rectangle, {x1, y1, left + w - Real(20) * s, y2, 0});
        const Real rating = Global(G::classInfo).At(row, r).AsReal();
        Call(F::draw_set_colour, {kHeroText});
        Call(F::draw_rectangle, {x1, y1, x1 + rating / 10 * (w - Real(40) * s), y2, 0});
        Call(F::draw_set_colour, {kHeroBarOutline});
        Call(F::draw_rectangle, {x1, y1, left + w - Real(20) * s, y2, 1});
    }
    CallScript(qvx_Script_draw_text_outline,
               {left + Real(10) * s, top + Real(150) * s, "Elements", kHeroText, s, kHeroPanelTextWidth});
    Value elements = Global(G::classInfo).At(row, 5);
    if (!elements.IsString()) elements = "";
    CallScript(qvx_Script_print_text_color_outline_ext,
               {left + Real(20) * s, top + Real(165) * s, elements, kHeroText, 1, w - Real(40) * s, s});
}
