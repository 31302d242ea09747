#include "game/scripts/areagen/AreaGen_Internal.h"

#include <map>

#include "Files/Support/Support_DsGrid.h"
#include "game/scripts/foundation/Foundation.h"

namespace areagen {

namespace {

// The colours of the lists of kMarkerListSlots, in the same order.
constexpr std::array<int32_t, kMarkerListCount> kMarkerListColours = {
    0xB33939, 0x37B437, 0x0C1643, 0x1530C4, 0x1868C0, 0xAEA52B,
    0xD94100, 0x3A1FBA, 0x15C0C4, 0x8080FF, 0x00FFFF, 0xC100C1,
};

// A script that reads neither self nor other, called with no instance.
qvx::Value AreaGen_Run(ScriptFunction script, qvx::Args list)
{
    ScriptValue* pointers[4] = {};
    int n = 0;
    for (const qvx::Value& v : list) pointers[n++] = const_cast<ScriptValue*>(v.Raw());
    qvx::Value result(0.0);
    script(nullptr, nullptr, result.Raw(), n, pointers);
    return result;
}

} // namespace

const std::array<qvx::I::InstanceSlot, kMarkerListCount> kMarkerListSlots = {
    qvx::I::breakpos,   qvx::I::chestpos,  qvx::I::shrinepos,   qvx::I::trappos,
    qvx::I::lightpos,   qvx::I::secretpos, qvx::I::altareapos,  qvx::I::portalpos,
    qvx::I::waypointpos, qvx::I::detailpos, qvx::I::monsterspawnpos, qvx::I::puzzlepos,
};

qvx::Value CallBuiltin(qvx::F::BuiltinFunction fn, qvx::Args list)
{
    ScriptValue* pointers[8] = {};   // the calls here pass at most eight arguments
    int n = 0;
    for (const qvx::Value& v : list) pointers[n++] = const_cast<ScriptValue*>(v.Raw());
    qvx::Value result;
    Script_CallBuiltin(nullptr, nullptr, result.Raw(), n, qvx::g_FunctionRefs[fn].id, pointers);
    return result;
}

namespace {

// A sampler id: a real of 0 or more (roomData keeps -1 in entry 0).
bool AreaGen_IsSampler(const qvx::Value& v)
{
    return v.IsReal() && !(v.AsReal() < 0);
}

int32_t AreaGen_Colour(const qvx::Value& sampler, int x, int y)
{
    const qvx::Value pixel = AreaGen_Run(qvx_Script_sampler_sample, {sampler, x, y});
    return qvx::ToInt(qvx::Trunc(AreaGen_Run(qvx_Script_abgr_get_rgb, {pixel}).AsReal()));
}

} // namespace

int ConnectionOf(int32_t colour)
{
    for (size_t d = 0; d < kConnections.size(); ++d)
        if (kConnections[d].colour == colour) return static_cast<int>(d);
    return -1;
}

int DirectionOf(qvx::Real code)
{
    for (int d = 0; d < 4; ++d)
        if (code == qvx::Real(d)) return d;
    return -1;
}

int MarkerListOf(int32_t colour)
{
    for (size_t i = 0; i < kMarkerListColours.size(); ++i)
        if (kMarkerListColours[i] == colour) return static_cast<int>(i);
    return -1;
}

void ReadTemplate(const qvx::Value& roomData, const qvx::Value& tileId, const qvx::Value& index, STemplate* out)
{
    const qvx::Value cellLayer = CallBuiltin(qvx::F::ds_list_find_value, {roomData, index});
    const qvx::Value markerLayer = CallBuiltin(qvx::F::ds_list_find_value, {roomData, index.AsReal() + 1});
    ReadLayers(cellLayer, markerLayer, tileId, out);
}

void ReadLayers(const qvx::Value& cellLayer, const qvx::Value& markerLayer, const qvx::Value& tileId, STemplate* out)
{
    std::map<int32_t, qvx::Value> legend;   // the cell values of the colours met so far
    const bool hasCells = AreaGen_IsSampler(cellLayer);
    const bool hasMarkers = AreaGen_IsSampler(markerLayer);
    for (int x = 0; x < kTemplateSize; ++x) {
        for (int y = 0; y < kTemplateSize; ++y) {
            const size_t i = size_t(x * kTemplateSize + y);
            out->marker[i] = hasMarkers ? AreaGen_Colour(markerLayer, x, y) : 0;
            if (!hasCells) {
                out->cell[i] = qvx::Value(0.0);
                continue;
            }
            const int32_t colour = AreaGen_Colour(cellLayer, x, y);
            auto it = legend.find(colour);
            if (it == legend.end()) {
                qvx::Value v = CallBuiltin(qvx::F::ds_map_find_value, {tileId, colour});
                if (v.IsUndefined()) v = qvx::Value(0.0);
                it = legend.emplace(colour, v).first;
            }
            out->cell[i] = it->second;
        }
    }
}

bool SGrid::Inside(qvx::Real x, qvx::Real y) const
{
    return !(x < 0) && x < width && !(y < 0) && y < height;
}

double SGrid::At(qvx::Real x, qvx::Real y) const
{
    const ScriptValue* cell = DsGrid_CellAddress(id, qvx::ToInt(qvx::Trunc(x)), qvx::ToInt(qvx::Trunc(y)));
    if (cell == nullptr) return 0;
    return cell->IsReal() ? cell->real : ScriptValue_ToReal(cell);
}

void SGrid::Set(qvx::Real x, qvx::Real y, const qvx::Value& value) const
{
    DsGrid_SetValue(id, qvx::ToInt(qvx::Trunc(x)), qvx::ToInt(qvx::Trunc(y)), value.Raw());
}

SGrid GridOf(const qvx::Value& grid)
{
    SGrid g;
    g.id = qvx::ToInt(qvx::Trunc(grid.AsReal()));
    g.width = CallBuiltin(qvx::F::ds_grid_width, {grid}).AsReal();
    g.height = CallBuiltin(qvx::F::ds_grid_height, {grid}).AsReal();
    return g;
}

} // namespace areagen
