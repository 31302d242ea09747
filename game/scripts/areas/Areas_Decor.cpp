// Decoration clusters: each script puts a few breakable pieces (crates,
// urns, rocks, barrels, bushes, beds...) right of and below the current
// instance, from one of four fixed layouts or at a small random offset,
// all inside the 32-pixel cell whose corner the instance stands on.
#include "game/scripts/areas/Areas.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

struct SPieceOffset {
    int dx, dy;
};

// A layout: up to four pieces, in creation order.
struct SClusterLayout {
    int count;
    SPieceOffset pieces[4];
};

// The four layouts of a cluster, by the draw irandom(3).
struct SClusterLayouts {
    SClusterLayout layout[4];
};

constexpr SClusterLayouts kBoxLayouts = {{
    {3, {{22, 15}, {13, 8}, {4, 21}}},
    {2, {{9, 9}, {22, 27}}},
    {1, {{15, 15}}},
    {3, {{15, 15}, {24, 26}, {11, 5}}},
}};
constexpr SClusterLayouts kUrnLayouts = {{
    {3, {{22, 15}, {13, 8}, {4, 21}}},
    {4, {{6, 8}, {17, 22}, {26, 11}, {12, 16}}},
    {2, {{9, 9}, {22, 27}}},
    {3, {{15, 15}, {24, 26}, {11, 5}}},
}};
constexpr SClusterLayouts kBarrelLayouts = {{
    {3, {{22, 15}, {13, 8}, {4, 21}}},
    {3, {{6, 8}, {19, 10}, {12, 16}}},
    {2, {{9, 9}, {22, 27}}},
    {2, {{15, 15}, {24, 26}}},
}};
constexpr SClusterLayouts kBushLayouts = {{
    {3, {{15, 5}, {4, 26}, {25, 22}}},
    {2, {{9, 9}, {22, 27}}},
    {2, {{9, 18}, {20, 22}}},
    {3, {{15, 28}, {24, 21}, {11, 5}}},
}};

} // namespace

namespace qvx_units {

struct DecorSpawner : qvx::Script {
    using Script::Script;

    void Piece(const qvx::Value& dx, const qvx::Value& dy, int object)
    {
        using namespace qvx;
        CallScript(qvx_Script_instanceSpawn, {Get(B::x) + dx, Get(B::y) + dy, object});
    }

    // One layout drawn with irandom(3), its pieces in order.
    void Cluster(const SClusterLayouts& layouts, int object)
    {
        const int draw = qvx::ToInt(Call(qvx::F::irandom, {3}).AsReal());
        const SClusterLayout& chosen = layouts.layout[draw];
        for (int k = 0; k < chosen.count; ++k) Piece(chosen.pieces[k].dx, chosen.pieces[k].dy, object);
    }

    // One piece at dx 16 and dy 3 to 23.
    void Tall(int object)
    {
        using namespace qvx;
        const Value x = Get(B::x);
        const Value y = Get(B::y);
        const Value draw = Call(F::irandom, {20});
        CallScript(qvx_Script_instanceSpawn, {x + Value(16), y + Value(3) + draw, object});
    }

    // One piece at dx 15 and dy 16 to 23.
    void Low(int object)
    {
        using namespace qvx;
        const Value x = Get(B::x);
        const Value y = Get(B::y);
        const Value draw = Call(F::irandom_range, {16, 23});
        CallScript(qvx_Script_instanceSpawn, {x + Value(15), y + draw, object});
    }
};

} // namespace qvx_units

namespace obj = qvx::ids::object;

QVX_SCRIPT_NO_VALUE_ON(DecorSpawner, spawnBoxes) { Cluster(kBoxLayouts, obj::obj_temple_box); }
QVX_SCRIPT_NO_VALUE_ON(DecorSpawner, spawnUrns) { Cluster(kUrnLayouts, obj::obj_temple_urn); }
QVX_SCRIPT_NO_VALUE_ON(DecorSpawner, spawnBadrocks) { Cluster(kUrnLayouts, obj::obj_rock_badland); }
QVX_SCRIPT_NO_VALUE_ON(DecorSpawner, spawnBarrel) { Cluster(kBarrelLayouts, obj::obj_castle_barrel); }
QVX_SCRIPT_NO_VALUE_ON(DecorSpawner, spawnBushes) { Cluster(kBushLayouts, obj::obj_elven_bush); }
QVX_SCRIPT_NO_VALUE_ON(DecorSpawner, spawnCastleBushes) { Cluster(kBushLayouts, obj::obj_castle_bush); }
QVX_SCRIPT_NO_VALUE_ON(DecorSpawner, spawnWebbedVictims) { Cluster(kBushLayouts, obj::obj_webbed_victim); }
QVX_SCRIPT_NO_VALUE_ON(DecorSpawner, spawnRocksCave) { Cluster(kBushLayouts, obj::obj_rock_cave); }
QVX_SCRIPT_NO_VALUE_ON(DecorSpawner, spawnBeds) { Tall(obj::obj_temple_bed); }
QVX_SCRIPT_NO_VALUE_ON(DecorSpawner, spawnTables) { Tall(obj::obj_temple_table); }
QVX_SCRIPT_NO_VALUE_ON(DecorSpawner, spawnSkullPiles) { Low(obj::obj_skullpile); }
QVX_SCRIPT_NO_VALUE_ON(DecorSpawner, spawnBadskeleton) { Low(obj::obj_badskeleton); }

// A skull pile, or a metal cage a little to either side.
QVX_SCRIPT_NO_VALUE_ON(DecorSpawner, spawnCageSkullPiles)
{
    if (Call(F::irandom, {1}).AsReal() == Real(1)) {
        Low(obj::obj_skullpile);
        return;
    }
    const Value x = Get(B::x);
    const Value dx = Call(F::irandom_range, {-4, 4});
    const Value y = Get(B::y);
    const Value dy = Call(F::irandom_range, {16, 23});
    CallScript(qvx_Script_instanceSpawn, {x + Value(15) + dx, y + dy, obj::obj_metal_cage});
}
