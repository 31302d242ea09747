// SEAM: 3D models are not built yet; the model module of the graphics
// subsystem replaces this file. Until then every model built-in leaves its
// result as it is and does nothing, and no model is ever recording.
#include "Files/Graphics/Graphics_Services.h"

namespace {
void ModelSeam_Nothing(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {}
}

BuiltinFunction Model_GetBuiltin(const char*) { return ModelSeam_Nothing; }

bool Model_RecordPrimitive(int, int, const void*) { return false; }
