// The questions before a hero is deleted (obj_menu_deleteconfirm) or reset
// (obj_menu_reset_confirm): each reads the choosing player's hero file once
// and names the hero, level and class; the deletion also the time played.
// Both draw the question in a dark rounded panel on the GUI layer. And the
// title logo, obj_menu_logo.
#include "game/objects/menu/Menu_Widget.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/MenuHero.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kHeroConfirmPlace = -2;
constexpr int kHeroTimeStat = 11;
constexpr int kHeroSkippedLines = 7;
constexpr double kHeroLogoPlace = -99999999999.0;

} // namespace

namespace qvx_units {

struct HeroConfirm : MenuWidget {
    using MenuWidget::MenuWidget;

    // What the question names: the hero, the level, the class row and (for
    // the deletion) the time played; `found` false when no file matches.
    struct Hero {
        bool found = false;
        qvx::Value name, level, time;
        int row = 0;
    };

    // Finds and reads the hero file of the choosing player: line 1 (class
    // and level) and, with `withTime`, line 8 (the time played). An
    // unopenable file gives the level "error" and class 0. Whatever it
    // opened is closed on every path.
    Hero Read(bool withTime)
    {
        using namespace qvx;
        Hero hero;
        const int p = ToInt(Trunc(Get(ids::object::obj_menu, I::currentPlayer).AsReal()));
        StringBuilder search;
        search << Global(G::savedir).Get() << Call(F::string, {Global(G::playername).At(p)}) << ".char";
        const Value found = Call(F::file_find_first, {search.Take(), 0});
        if (found.Text() != nullptr && found.Text()[0] != 0) {
            hero.found = true;
            hero.name = Call(F::string_replace_all, {found, ".char", ""});
            const Value file = Call(F::file_text_open_read, {Global(G::savedir).Get() + found});
            if (file.AsReal() == Real(-1)) {
                hero.level = "error";
                hero.time = "all the errrors";
            } else {
                const Value header = Call(F::file_text_read_string, {file});
                Value stats;
                if (withTime) {
                    for (int i = 0; i < kHeroSkippedLines; ++i) Call(F::file_text_readln, {file});
                    stats = Call(F::file_text_read_string, {file});
                }
                Call(F::file_text_close, {file});
                const Value list = Call(F::ds_list_create);
                Call(F::ds_list_read, {list, CallScript(qvx_Script_hexStringExpand, {header})});
                hero.row = menus::HeroClassRow(Call(F::ds_list_find_value, {list, 0}).AsReal().d);
                hero.level = Call(F::ds_list_find_value, {list, 1});
                Call(F::ds_list_destroy, {list});
                if (withTime) {
                    const Value map = Call(F::ds_map_create);
                    Call(F::ds_map_read, {map, CallScript(qvx_Script_hexStringExpand, {stats})});
                    Value seconds = Call(F::ds_map_find_value, {map, kHeroTimeStat});
                    if (seconds.IsUndefined()) seconds = 0;
                    hero.time = CallScript(qvx_Script_valueGetTimeString, {seconds});
                    Call(F::ds_map_destroy, {map});
                }
            }
        }
        Call(F::file_find_close);
        return hero;
    }

    void Defaults()
    {
        Set(qvx::B::depth, qvx::menus::kWidgetDepth);
        Self(qvx::I::ID) = kHeroConfirmPlace;
        Self(qvx::I::static_) = 0;
        Self(qvx::I::text) = "Error in reading hero file";
    }

    // The question centred on the widget in a panel of its size (plus the
    // margins), measured and drawn at one wrap width.
    void Draw(double marginX, double marginY)
    {
        using namespace qvx;
        const Real gx = menus::RoundEven(GuiX().d), gy = menus::RoundEven(GuiY().d);
        const Real s = Scale();
        const Real wrap = Global(G::VIEWWIDTH).AsReal() - 40;
        Call(F::draw_set_font, {Global(G::font).At(1)});
        Call(F::draw_set_halign, {1});
        Call(F::draw_set_valign, {1});
        const Real w = Call(F::string_width_ext, {Self(I::text), -1, wrap}).AsReal() * s + s * marginX;
        const Real h = Call(F::string_height_ext, {Self(I::text), -1, wrap}).AsReal() * s + s * marginY;
        Call(F::draw_set_colour, {0});
        Call(F::draw_set_alpha, {0.6});
        Call(F::draw_roundrect, {gx - w / 2, gy - h / 2, gx + w / 2, gy + h / 2, 0});
        Call(F::draw_set_alpha, {1});
        CallScript(qvx_Script_draw_text_outline, {gx, gy, Self(I::text), menus::kColourNormal, s, wrap});
    }
};

} // namespace qvx_units

// ---- obj_menu_deleteconfirm ---------------------------------------------------------

QVX_EVENT(obj_menu_deleteconfirm, Create, 0)
{
    qvx_units::HeroConfirm box(self, other, 0, nullptr);
    box.Defaults();
    const qvx_units::HeroConfirm::Hero hero = box.Read(true);
    if (!hero.found) return;
    Self(I::v) = hero.time;
    StringBuilder q;
    q << "Do you really want to delete..#" << hero.name << ", the level " << Call(F::string, {hero.level}) << " "
      << Global(G::className).At(hero.row) << "#That you've played for " << hero.time
      << "?##This will also delete all automatic backups permanently.";
    Self(I::text) = q.Take();
}

QVX_EVENT(obj_menu_deleteconfirm, Draw, 0) {}

QVX_EVENT(obj_menu_deleteconfirm, Draw, 64)
{
    qvx_units::HeroConfirm(self, other, 0, nullptr).Draw(12, 4);
}

// ---- obj_menu_reset_confirm ---------------------------------------------------------

QVX_EVENT(obj_menu_reset_confirm, Create, 0)
{
    qvx_units::HeroConfirm box(self, other, 0, nullptr);
    box.Defaults();
    const qvx_units::HeroConfirm::Hero hero = box.Read(false);
    if (!hero.found) return;
    StringBuilder q;
    q << "Do you want to do the following:#remove all Waypoints#reset all Quests#generate a new world layout##for "
      << hero.name << ", the level " << Call(F::string, {hero.level}) << " " << Global(G::className).At(hero.row)
      << "?";
    Self(I::text) = q.Take();
}

QVX_EVENT(obj_menu_reset_confirm, Draw, 0) {}

QVX_EVENT(obj_menu_reset_confirm, Draw, 64)
{
    qvx_units::HeroConfirm(self, other, 0, nullptr).Draw(0, 0);
}

// ---- obj_menu_logo ------------------------------------------------------------------

QVX_EVENT(obj_menu_logo, Create, 0)
{
    Set(B::depth, menus::kWidgetDepth);
    Self(I::mycol) = menus::kColourNormal;
    Self(I::ID) = kHeroLogoPlace;
}

QVX_EVENT(obj_menu_logo, Draw, 0)
{
    Call(F::draw_self);
}
