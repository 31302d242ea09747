// The data-structure built-in family: RegisterDSFunctions adds its 128
// built-ins to the registry (declared with the other families in
// Function_Families.h).
#pragma once

struct CObjectInstance;
struct ScriptValue;

void RegisterDSFunctions();

// ds_map_secure_save (map id, file name) and ds_map_secure_load (file name):
// the secure map files of the file library.
void DsMap_SecureSaveBuiltin(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                             ScriptValue* args);
void DsMap_SecureLoadBuiltin(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                             ScriptValue* args);
