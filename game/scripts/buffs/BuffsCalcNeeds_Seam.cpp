// Stand-ins until the buff removal and queries are built: buffFade(column)
// records its call and frees the column (rows 0 to 4 set to 0) without
// ending the buff's side effects; valueBuff(id) records its call and answers
// -4 (no column holds the buff).
#include "game/scripts/buffs/BuffGrid.h"
#include "game/support/Support_Script.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(valueBuff, -4)

namespace {

struct BuffsCalcNeedsFade : qvx::Script {
    using Script::Script;
    void Run()
    {
        for (int row = buffgrid::kRowId; row <= buffgrid::kRowStacks; ++row)
            Call(qvx::F::ds_grid_set, {Self(qvx::I::buff), Arg(0), row, 0});
    }
};

} // namespace

QVX_UNIT_SIGNATURE(qvx_Script_buffFade)
{
    qvx::Value unused;
    qvx::Seam_Run("buffFade", 0, unused.Raw(), argc, args);
    BuffsCalcNeedsFade(self, other, argc, args).Run();
    return result;
}
