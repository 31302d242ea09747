// SEAM: secure map files are not built yet; the secure map files of the file
// library (machine tag, base64 of the map's JSON, Json_EncodeMap and
// Json_DecodeToMap) replace this file. Until then ds_map_secure_save writes
// nothing and gives 0, and ds_map_secure_load finds no file and gives -1, the
// results those built-ins give when the file cannot be written or read.
#include "Files/Function/Function_DataStructures.h"

#include "Files/Base/Value.h"
#include "Files/Runner/Runner_SeamLog.h"

void DsMap_SecureSaveBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    SeamLog_Record("ds_map_secure_save");
    ScriptValue_SetReal(result, 0.0);
}

void DsMap_SecureLoadBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    SeamLog_Record("ds_map_secure_load");
    ScriptValue_SetReal(result, -1.0);
}
