// The item tags drawn on the GUI layer: the tag of the one instance a player
// inspects, and the inspect-all column of the items lying near a player, whose
// hovered tag is handed to the next step in `mouseItemTag`.
#include <algorithm>
#include <string>

#include "game/scripts/enchants/Enchants.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/Menus.h"
#include "game/scripts/players/Players.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace qvx_units {

using namespace ::qvx;

constexpr int kTagsBoxFill = 0x404040;
constexpr int kTagsPale = 0xD2F2FF;
constexpr int kTagsTrueLegendary = 0x2150DE;
constexpr int kTagsNpc = 0x3C82D2;

struct ItemTags : Script {
    using Script::Script;

    Real Scale() { return Global(G::txtscale).AsReal(); }
    // A room position on the GUI layer.
    Real GuiX(Real x) { return (x - GetReal(B::view_xview, 0)) * Global(G::view_wratio).AsReal(); }
    Real GuiY(Real y) { return (y - GetReal(B::view_yview, 0)) * Global(G::view_hratio).AsReal(); }
    Real Width(const Value& text, int wrap) { return Call(F::string_width_ext, {text, -1, wrap}).AsReal(); }
    Real Height(const Value& text, int wrap) { return Call(F::string_height_ext, {text, -1, wrap}).AsReal(); }
    // A rounded box filled in `fill` and bordered in `border`, at alpha 0.8.
    void Box(Real left, Real top, Real right, Real bottom, Real radius, int fill, int border = kTagsPale)
    {
        Call(F::draw_set_alpha, {0.8});
        Call(F::draw_set_colour, {fill});
        Call(F::draw_roundrect_ext, {left, top, right, bottom, radius, radius, 0});
        Call(F::draw_set_colour, {border});
        Call(F::draw_roundrect_ext, {left, top, right, bottom, radius, radius, 1});
    }
    void Text(Real x, Real y, const Value& text, const Value& colour, const Value& scale, int wrap)
    {
        CallScript(qvx_Script_draw_text_outline, {x, y, text, colour, scale, wrap});
    }
    // A number of an item map; a missing key reads as 0.
    Real MapReal(const Value& map, const char* key)
    {
        const Value v = Call(F::ds_map_find_value, {map, key});
        return v.IsUndefined() ? Real(0) : v.AsReal();
    }
    static bool AtLeastOne(Real r) { return Trunc(r) >= Real(1); }
    // The item map's quantity in brackets after the name, for a stack.
    Value WithQuantity(const Value& name, const Value& data)
    {
        const Value qt = Call(F::ds_map_find_value, {data, "qt"});
        return name + "(" + Call(F::string, {qt}) + ")";
    }
};

} // namespace qvx_units

// The tag of the instance the calling player inspects, standing on an anchor
// above that instance (player one on keyboard and mouse) or above the player,
// with a leader line down to the instance.
QVX_SCRIPT_NO_VALUE_ON(ItemTags, playerDrawItemInspection)
{
    if (!Self(I::drawInteract).Get().IsTrue()) return;
    if (Self(I::inspectItem).AsReal() == Real(-4)) return;
    if (!Call(F::instance_exists, {Self(I::inspectItem).Get()}).IsTrue()) return;
    const int item = ToInt(Trunc(Self(I::inspectItem).AsReal()));
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {0});
    Call(F::draw_set_font, {Trunc(Global(G::font).At(1).AsReal())});
    const bool mouse = !AtLeastOne(Global(G::playeronecontroller).AsReal()) && Self(I::ID).AsReal() <= Real(0);
    const Value me = Self(I::name).Get();
    const int player = ToInt(Trunc(Self(I::ID).AsReal()));
    Real px = GetReal(B::x), py = GetReal(B::y);
    Value name, text, extra, data;
    Real ix = 0, iy = 0, hitbox = 0, quality = 0;
    Value value;
    bool hasData = false;
    int kind = 0;
    QVX_WITH(item)
    {
        ix = GetReal(B::x);
        iy = GetReal(B::y);
        hitbox = Self(I::hitbox_y).AsReal();
        name = Self(I::name).Get();
        text = Self(I::txt).Get();
        extra = Self(I::txt2).Get();
        data = Self(I::data).Get();
        quality = Self(I::quality).AsReal();
        hasData = Self(I::hasdata).Get().IsTrue();
        value = Self(I::value).Get();
        kind = ToInt(GetReal(B::object_index));
    }
    if (mouse) {
        px = ix;
        py = iy;
    }
    Real ax = GuiX(px);
    Real ay = GuiY(py - 42);
    if (Global(G::extendedItemInfo).Get().IsTrue()) {
        const std::string a = Call(F::string, {text}).Text(), b = Call(F::string, {extra}).Text();
        if (!a.empty() && !b.empty()) text = text + "#" + extra;
        else if (a.empty()) text = extra;
    }
    ax = Call(F::round, {ax}).AsReal();
    ay = Call(F::round, {ay}).AsReal();
    const Real itemX = GuiX(ix), itemY = GuiY(iy - hitbox);
    const bool loot = Real(kind) == Real(ids::object::LOOT);
    bool fixture = false;
    for (int k : {ids::object::SHRINE, ids::object::SECRET, ids::object::CHEST, ids::object::LEVER, ids::object::NPC})
        if (Call(F::object_is_ancestor, {kind, k}).IsTrue()) {
            fixture = true;
            break;
        }
    Value colour;
    if (loot) {
        colour = Global(G::guiItemQcol).At(ToInt(Trunc(quality)));
        if (CallScript(qvx_Script_itemHasEnchant, {data, 95}).IsTrue()) colour = Value(Real(kTagsTrueLegendary));
    } else {
        colour = Value(Real(Call(F::object_is_ancestor, {kind, ids::object::NPC}).IsTrue() ? kTagsNpc : kTagsPale));
    }
    if (loot && hasData && MapReal(data, "qt") - Real(1) > Real(0))
        name = WithQuantity(name, data);
    if (std::string(Call(F::string, {name}).Text()).empty()) return;

    const Real s = Scale();
    Real width = 0, height = 0, nameHeight = 0;
    if (loot || fixture) {
        width = std::max({Real(0), Width(name, 200), Width(text, 200)}, [](Real a, Real b) { return a.d < b.d; }) * s;
        height = (Height(name, 200) + Height(text, 200)) * s;
        nameHeight = Height(name, 200) * s;
        if (loot) height = height + Call(F::string_height, {"AA"}).AsReal() * s;
    } else {
        width = std::max(Real(0).d, Width(name, 200).d) * s;
        height = Height(name, 200) * s;
    }
    width = width + 12;
    const Real top = ay - height;
    Call(F::draw_set_halign, {1});
    const Real radius = s * 3;
    const Real tagscale = Global(G::tagscale).AsReal();
    const Real plateHeight = Call(F::string_height, {me}).AsReal() * tagscale;
    const Real plateWidth = Call(F::string_width, {me}).AsReal() * tagscale + 12;
    const Real plateTop = top - plateHeight;

    if (!mouse && CallScript(qvx_Script_playerGetCount).AsReal() >= Real(2)) {
        Box(ax - plateWidth / 2, plateTop, ax + plateWidth / 2, plateTop + plateHeight, radius, kTagsBoxFill);
        // The plate is bordered in white, not in the tag colour.
        Call(F::draw_set_colour, {0xFFFFFF});
        Call(F::draw_roundrect_ext, {ax - plateWidth / 2, plateTop, ax + plateWidth / 2, plateTop + plateHeight,
                                     radius, radius, 1});
        Call(F::draw_set_alpha, {1});
        Text(ax, plateTop, me, Global(G::colPlayer).At(player), Global(G::tagscale).Get(), 999);
    }
    Box(ax - width / 2, top, ax + width / 2, top + height, radius, kTagsBoxFill);
    Call(F::draw_set_alpha, {1});
    Text(ax, top, name, colour, s, 200);
    if (loot || fixture) Text(ax, top + nameHeight, text, kTagsPale, s, 200);
    if (loot) {
        const Real valueTop = top + nameHeight + Height(text, 200) * s;
        const Value shown = CallScript(qvx_Script_string_thousands, {value});
        Text(ax, valueTop, shown, 0xFF00FF, s, 200);
        const Real valueWidth = Call(F::string_width, {CallScript(qvx_Script_string_thousands, {value})}).AsReal() * s;
        const float iconX = static_cast<float>((ax + Call(F::ceil, {valueWidth / 2}).AsReal() + s * 8).d);
        const float iconY = static_cast<float>((valueTop + s * 8).d);
        const float iconScale = static_cast<float>(s.d);
        Call(F::draw_sprite_ext, {ids::sprite::spr_crystal_icon, 0, iconX, iconY, iconScale, iconScale, 0,
                                  0xFFFFFF, 1});
    }
    Call(F::draw_set_alpha, {0.8});
    Call(F::draw_set_colour, {kTagsPale});
    Call(F::draw_line_width, {ax, top + height - 1, itemX, itemY, s + 2});
    Call(F::draw_set_colour, {Trunc(colour.AsReal())});
    Call(F::draw_line_width, {ax, top + height - 1, itemX, itemY, s});
    Call(F::draw_set_alpha, {1});
}

namespace qvx_units {

// One tag of the inspect-all column: the k-th item from the nearest.
struct ItemTagsAllRow {
    Real ax, ay, top, w, h;
    Value colour, text;
    bool hovered;
};

struct ItemTagsAll : ItemTags {
    using ItemTags::ItemTags;

    int player = 0;
    Real playerX = 0, playerY = 0;

    // Worked out with the item as self.
    ItemTagsAllRow Row(int k)
    {
        ItemTagsAllRow r;
        const Real s = Scale();
        r.ax = Call(F::round, {GuiX(playerX)}).AsReal();
        r.ay = Call(F::round, {GuiY(playerY - 48)}).AsReal();
        const Real quality = Self(I::quality).AsReal();
        const Value data = Self(I::data).Get();
        r.colour = Global(G::guiItemQcol).At(ToInt(Trunc(quality)));
        if (quality == Real(4) && CallScript(qvx_Script_itemHasEnchant, {data, 95}).IsTrue())
            r.colour = Value(Real(kTagsTrueLegendary));
        r.text = Self(I::name).Get();
        if (MapReal(data, "qt") > Real(1)) r.text = WithQuantity(r.text, data);
        r.w = Width(r.text, 300) * s + 6;
        r.h = Height(r.text, 300) * s;
        r.top = r.ay - r.h * (k + 1);
        r.hovered = !(ArgReal(0) > Real(0.5)) && !(Global(G::playeronecontroller).AsReal() > Real(0.5)) &&
                    CallScript(qvx_Script_mouseInsideBoundsDisplay,
                               {r.ax - r.w / 2, r.top, r.ax + r.w / 2, r.top + r.h}).IsTrue();
        return r;
    }
    // Whether the settings let the item (self) into the column.
    bool Wanted()
    {
        const Value data = Self(I::data).Get();
        const Value quality = Self(I::quality).Get(), least = Global(G::inspect_min_quality).Get();
        // Values of different kinds are not ordered: the type decides then.
        if (!(quality.IsReal() && least.IsReal() && quality.AsReal() >= least.AsReal())) {
            const Real type = MapReal(data, "type");
            const bool plain = AtLeastOne(Global(G::inspectconsume).AsReal()) && (type == Real(8) || type == Real(5));
            if (!(type == Real(7) || plain || type == Real(6))) return false;
        }
        if (Global(G::inspect_filter_class).AsReal() > Real(0.5)) {
            Value cls = Call(F::ds_map_find_value, {data, "class"});
            if (cls.IsUndefined()) cls = Value(Real(0));
            const bool on = AtLeastOne(Global(G::inspect_filter_class).AsReal());
            const bool any = cls.AsReal() == Real(0);
            if (!(on && (any || cls == Global(G::playerclass).At(player)))) return false;
        }
        return true;
    }
};

} // namespace qvx_units

// playerDrawItemInspectionAll(player): the tags of up to ten items lying
// within 200 of the player, stacked above its head nearest first, with lines
// and dots down to the items; player one on keyboard and mouse may hover a
// tag, which records its item in `mouseItemTag`.
QVX_SCRIPT_NO_VALUE_ON(ItemTagsAll, playerDrawItemInspectionAll)
{
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {0});
    Call(F::draw_set_font, {Global(G::font).At(1)});
    player = ToInt(Trunc(ArgReal(0)));
    Real found = ArgReal(0);
    QVX_WITH(ids::object::obj_player)
    {
        if (Self(I::ID).AsReal() == found) found = GetReal(B::id);
    }
    if (found < Real(100)) return;
    const int me = ToInt(found);
    QVX_WITH(me)
    {
        playerX = GetReal(B::x);
        playerY = GetReal(B::y);
    }
    const Value list = Call(F::ds_list_create);
    int count = 0;
    QVX_WITH(ids::object::LOOT)
    {
        if (!(GetReal(B::object_index) == Real(ids::object::LOOT))) continue;
        if (!Wanted()) continue;
        const Real d = Call(F::point_distance, {Get(B::x), Get(B::y), playerX, playerY}).AsReal();
        if (!(d < Real(200))) continue;
        const int n = ToInt(Call(F::ds_list_size, {list}).AsReal());
        int at = n;
        for (int i = 0; i < n; ++i) {
            const int other = ToInt(Call(F::ds_list_find_value, {list, i}).AsReal());
            Real od = 0;
            QVX_WITH(other) od = Call(F::point_distance, {Get(B::x), Get(B::y), playerX, playerY}).AsReal();
            if (od > d) {
                at = i;
                break;
            }
        }
        Call(F::ds_list_insert, {list, at, Get(B::id)});
        if (++count >= 10) break;
    }
    const Real s = Scale();
    const int n = ToInt(Call(F::ds_list_size, {list}).AsReal());
    for (int k = 0; k < n; ++k) {
        QVX_WITH(ToInt(Call(F::ds_list_find_value, {list, k}).AsReal()))
        {
            const ItemTagsAllRow r = Row(k);
            const Real ix = GuiX(Self(I::drawX).AsReal());
            const Real iy = GuiY(Self(I::drawY).AsReal() + Self(I::flipY).AsReal());
            Call(F::draw_set_alpha, {0.8});
            Call(F::draw_set_colour, {r.hovered ? kTagsPale : 0x808080});
            Call(F::draw_line_width, {r.ax, r.top + r.h - 1, ix, iy, s + 2});
            Call(F::draw_circle, {ix, iy, 6, 0});
            Call(F::draw_set_colour, {Trunc(r.colour.AsReal())});
            Call(F::draw_circle, {ix, iy, 5, 0});
            Call(F::draw_line_width, {r.ax, r.top + r.h - 1, ix, iy, s});
        }
    }
    for (int k = 0; k < n; ++k) {
        QVX_WITH(ToInt(Call(F::ds_list_find_value, {list, k}).AsReal()))
        {
            const ItemTagsAllRow r = Row(k);
            Call(F::draw_set_halign, {1});
            if (r.hovered) Global(G::mouseItemTag) = Get(B::id);
            Box(r.ax - r.w / 2, r.top, r.ax + r.w / 2, r.top + r.h, s * 3, r.hovered ? 0xC0C0C0 : kTagsBoxFill);
            Call(F::draw_set_alpha, {1});
            Text(r.ax, r.top, r.text, r.colour, s, 300);
        }
    }
    Call(F::draw_set_colour, {0xFFFFFF});
    Call(F::draw_set_alpha, {1});
    Call(F::ds_list_destroy, {list});
}
