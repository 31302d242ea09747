// JSON text to and from the runner's data structures: a JSON object becomes a
// ds_map, an array a ds_list, nested to any depth, and a map (with its nested
// maps and lists) becomes JSON text again.
#pragma once

#include <cstdint>
#include <string>

struct ScriptValue;
struct CObjectInstance;

// Parses text. With mapId -1 the object becomes a new map whose id is
// returned; otherwise its members are added to that map and -1 is returned.
// Text that is not a JSON object gives -1.
int32_t Json_DecodeToMap(const char* text, int32_t mapId);
// Puts the JSON text of a map into holder. An id that names no map leaves the
// holder unchanged and gives false.
bool Json_EncodeMap(int32_t mapId, std::string* holder);

void Json_DecodeBuiltin(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                        ScriptValue* args);
void Json_EncodeBuiltin(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                        ScriptValue* args);
// Offers json_decode and json_encode to the file family's registration.
void Json_OfferBuiltins();
