// Stand-ins until the buff procs are built: the buffs' effects on
// block, heal and death only record their calls. buffOnHurt(target, source, damage, hitter, element) answers the
// damage it was given: no buff changes it.
#include "game/scripts/procs/Procs.h"
#include "game/support/Support_Script.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(buffOnBlock, 0)
QVX_SEAM(buffOnDeath, 0)
QVX_SEAM(buffOnHeal, 0)

QVX_UNIT_SIGNATURE(qvx_Script_buffOnHurt)
{
    (void)self;
    (void)other;
    qvx::Seam_Run("buffOnHurt", 0, result, argc, args);
    if (argc > 2) ScriptValue_Assign(result, args[2], ARRAY_INDEX_NONE);
    return result;
}
