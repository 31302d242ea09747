#include "game/scripts/items/Items_Internal.h"

#include <cmath>
#include <string>

#include "game/scripts/foundation/Foundation_Internal.h"
#include "game/scripts/inventory/Inventory.h"

qvx::Value Items_Key(const char* prefix, int64_t n)
{
    return qvx::Value((std::string(prefix) + std::to_string(n)).c_str());
}

qvx::Value Items_GridGet(const qvx::Value& grid, const qvx::Value& x, const qvx::Value& y)
{
    return Foundation_Call(qvx::F::ds_grid_get, {grid, x, y});
}

int32_t Items_SlotOfType(const qvx::Value& type)
{
    return qvx::ToInt(qvx::Trunc(Foundation_CallScript(qvx_Script_itemGetSlot, {type}).AsReal()));
}

double Items_CalcStat(double atZero, double atHundred, double level)
{
    const double q = (atHundred - atZero) / 280;
    double g = level / 50;
    g = g + 0.8;
    g = g * level;
    const double p = g * q;
    return std::floor(atZero + p);
}
