// SEAM: the surface and texture built-ins are not built yet; their module in
// the graphics subsystem replaces this file, which holds the one helper of
// theirs that other built-ins use: one-row arrays of reals as results.
#include "Files/Base/RefArray.h"
#include "Files/Graphics/Graphics_Services.h"

void ScriptValue_MakeRealArray(ScriptValue* result, int count, const double* values)
{
    ScriptValue_Free(result);
    if (count <= 0) {
        result->kind = KIND_ARRAY;
        result->arr = RefArray_Create(result);
        return;
    }
    ScriptValue v;
    // The last element first, so that the row is made at its full length once.
    for (int i = count - 1; i >= 0; --i) {
        ScriptValue_SetReal(&v, values[i]);
        RefArray_SetElement(result, &v, i);
    }
}
