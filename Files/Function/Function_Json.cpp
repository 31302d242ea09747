#include "Files/Function/Function_Json.h"

#include <json-c/json.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Files/Base/RefArray.h"
#include "Files/Base/Value.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsTable.h"

namespace {

// ---- JSON to values ----------------------------------------------------------

int32_t JsonArrayToNewList(json_object* array);
int32_t JsonObjectToNewMap(json_object* object);

// A scalar (string, double, integer, boolean) as a value. Integers keep their
// 32-bit value (json-c clamps larger ones), as the stored numbers are reals.
void JsonScalarToValue(json_object* item, ScriptValue* out)
{
    switch (json_object_get_type(item)) {
    case json_type_string:
        ScriptValue_SetString(out, json_object_get_string(item));
        break;
    case json_type_double:
        ScriptValue_SetReal(out, json_object_get_double(item));
        break;
    case json_type_int:
        ScriptValue_SetReal(out, double(json_object_get_int(item)));
        break;
    case json_type_boolean:
        ScriptValue_SetReal(out, json_object_get_boolean(item) ? 1.0 : 0.0);
        break;
    default:
        ScriptValue_SetReal(out, 0.0);
        break;
    }
}

// Fills a map from an object's members in text order. Members whose value is
// null are skipped; a key already in the map keeps its first value (the
// structure made for the refused value is destroyed again).
void JsonObjectIntoMap(json_object* object, CDS_HashMap* map)
{
    json_object_object_foreach(object, key, item)
    {
        if (item == nullptr) continue;
        ScriptValue k;
        ScriptValue_SetString(&k, key);
        const json_type type = json_object_get_type(item);
        if (type == json_type_object || type == json_type_array) {
            const bool isMap = type == json_type_object;
            const int32_t id = isMap ? JsonObjectToNewMap(item) : JsonArrayToNewList(item);
            if (!map->AddNested(&k, id, isMap ? DS_MARK_MAP : DS_MARK_LIST)) {
                if (isMap)
                    DsMap_DestroyId(id);
                else
                    DsList_DestroyId(id);
            }
        } else {
            ScriptValue v;
            JsonScalarToValue(item, &v);
            map->Add(&k, &v);
            ScriptValue_Free(&v);
        }
        ScriptValue_Free(&k);
    }
}

// Appends an array's elements in order; null elements become real 0.
void JsonArrayIntoList(json_object* array, CDS_List* list)
{
    const size_t n = json_object_array_length(array);
    for (size_t i = 0; i < n; ++i) {
        json_object* item = json_object_array_get_idx(array, i);
        const json_type type = item == nullptr ? json_type_null : json_object_get_type(item);
        ScriptValue v;
        if (type == json_type_object || type == json_type_array) {
            const bool isMap = type == json_type_object;
            const int32_t id = isMap ? JsonObjectToNewMap(item) : JsonArrayToNewList(item);
            ScriptValue_SetReal(&v, double(id));
            list->Add(&v);
            list->Mark(list->Size() - 1, isMap ? DS_MARK_MAP : DS_MARK_LIST);
        } else {
            if (item == nullptr)
                ScriptValue_SetReal(&v, 0.0);
            else
                JsonScalarToValue(item, &v);
            list->Add(&v);
            ScriptValue_Free(&v);
        }
    }
}

// New structures take their ids only after they are filled, so the
// structures they hold have lower ids than they do.
int32_t JsonObjectToNewMap(json_object* object)
{
    auto* map = new CDS_HashMap(4096);
    JsonObjectIntoMap(object, map);
    const int32_t id = DsMap_NewIndex();
    DsMap_StoreAt(id, map);
    return id;
}

int32_t JsonArrayToNewList(json_object* array)
{
    auto* list = new CDS_List();
    JsonArrayIntoList(array, list);
    const int32_t id = DsTable_Reserve(&g_DsListTable);
    DsTable_Store(&g_DsListTable, id, list);
    return id;
}

// ---- Values to JSON ----------------------------------------------------------

// The structures being written on the current path: a map or list that
// (directly or through others) holds itself is written as null where it
// recurs, instead of recursing without end.
struct JsonEncodePath {
    std::vector<const void*> open;
    bool Holds(const void* s) const
    {
        for (const void* o : open)
            if (o == s) return true;
        return false;
    }
};

json_object* JsonMapToObject(const CDS_HashMap* map, JsonEncodePath* path);
json_object* JsonListToArray(const CDS_List* list, JsonEncodePath* path);

// Every number is written as a double with six decimals. JSON has no
// infinities or NaN: they are written as null, so the text reads back.
json_object* JsonNewDouble(double d)
{
    if (!std::isfinite(d)) return nullptr;
    char text[512];
    std::snprintf(text, sizeof text, "%lf", d);
    return json_object_new_double_s(d, text);
}

json_object* JsonValueToJson(const ScriptValue* v, JsonEncodePath* path)
{
    if (DsValue_IsMarked(v)) {
        const int32_t id = Ds_TruncId(v->real);
        if ((v->kind & DS_MARK_MAP) != 0) {
            const auto* map = static_cast<const CDS_HashMap*>(DsTable_Find(&g_DsMapTable, id));
            if (map == nullptr || path->Holds(map)) return nullptr;
            return JsonMapToObject(map, path);
        }
        const auto* list = static_cast<const CDS_List*>(DsTable_Find(&g_DsListTable, id));
        if (list == nullptr || path->Holds(list)) return nullptr;
        return JsonListToArray(list, path);
    }
    switch (v->Kind()) {
    case KIND_REAL:
        return JsonNewDouble(v->real);
    case KIND_STRING:
        return json_object_new_string(v->str != nullptr ? v->str : "");
    case KIND_UNDEFINED:
        return json_object_new_object();
    case KIND_ARRAY: {
        // Every element, row after row (a two-dimensional array is flattened).
        json_object* array = json_object_new_array();
        const SRefArray* a = v->arr;
        if (a != nullptr)
            for (int32_t r = 0; r < a->rowCount; ++r)
                for (int32_t c = 0; c < a->rows[r].length; ++c)
                    json_object_array_add(array, JsonValueToJson(&a->rows[r].items[c], path));
        return array;
    }
    default:
        return nullptr;
    }
}

json_object* JsonMapToObject(const CDS_HashMap* map, JsonEncodePath* path)
{
    path->open.push_back(map);
    json_object* object = json_object_new_object();
    for (SHashNode* node = map->FirstNode(); node != nullptr; node = map->NextNode(node)) {
        const ScriptValue* key = &node->entry.key;
        char keyText[32];
        const char* name = keyText;
        if (key->Kind() == KIND_STRING) {
            name = key->str != nullptr ? key->str : "";
        } else {
            const double d = std::trunc(ScriptValue_ToReal(key));
            std::snprintf(keyText, sizeof keyText, "%" PRId64, Real_ToInt64(d));
        }
        json_object_object_add(object, name, JsonValueToJson(&node->entry.value, path));
    }
    path->open.pop_back();
    return object;
}

json_object* JsonListToArray(const CDS_List* list, JsonEncodePath* path)
{
    path->open.push_back(list);
    json_object* array = json_object_new_array();
    for (int32_t i = 0; i < list->Size(); ++i) json_object_array_add(array, JsonValueToJson(list->At(i), path));
    path->open.pop_back();
    return array;
}

// json-c's text parser: null on a parse error.
json_object* JsonParse(const char* text) { return json_tokener_parse(text); }

std::string JsonWrapAsString(const char* text)
{
    return std::string("{ \"default\" : \"") + text + "\" }";
}

bool JsonIsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

} // namespace

int32_t Json_DecodeToMap(const char* text, int32_t mapId)
{
    if (text == nullptr) return -1;
    json_object* root = JsonParse(text);
    if (root == nullptr) return -1;
    int32_t result = -1;
    if (json_object_get_type(root) == json_type_object) {
        if (mapId == -1) {
            result = JsonObjectToNewMap(root);
        } else if (CDS_HashMap* map = DsMap_Get(mapId)) {
            JsonObjectIntoMap(root, map);
        }
    }
    json_object_put(root);
    return result;
}

bool Json_EncodeMap(int32_t mapId, std::string* holder)
{
    const auto* map = static_cast<const CDS_HashMap*>(DsTable_Find(&g_DsMapTable, mapId));
    if (map == nullptr) return false;
    JsonEncodePath path;
    json_object* object = JsonMapToObject(map, &path);
    const char* text = json_object_to_json_string(object);
    if (text != nullptr)
        *holder = text;
    else
        holder->clear();
    json_object_put(object);
    return true;
}

void Json_DecodeBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 1) return;
    std::string argument;
    const uint32_t kind = args[0].Kind();
    if (kind == KIND_STRING) {
        argument = args[0].str != nullptr ? args[0].str : "";
    } else if (kind == KIND_REAL || kind == KIND_INT32 || kind == KIND_INT64) {
        char text[400];
        std::snprintf(text, sizeof text, "{ \"default\" : \"%.2f\" }", ScriptValue_ToReal(&args[0]));
        argument = text;
    } else {
        return;
    }

    // The shape test looks at the text without surrounding white space.
    size_t first = 0, last = argument.size();
    while (first < last && JsonIsSpace(argument[first])) ++first;
    while (last > first && JsonIsSpace(argument[last - 1])) --last;
    std::string text;
    if (last - first >= 1 && argument[first] == '{' && argument[last - 1] == '}')
        text = argument;
    else if (last - first >= 1 && argument[first] == '[' && argument[last - 1] == ']')
        text = "{ \"default\" : " + argument + " }";
    else
        text = JsonWrapAsString(argument.c_str());

    int32_t id = Json_DecodeToMap(text.c_str(), -1);
    if (id < 0) id = Json_DecodeToMap(JsonWrapAsString(argument.c_str()).c_str(), -1);
    ScriptValue_SetReal(result, double(id));
}

void Json_EncodeBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    std::string text;
    if (argc >= 1) {
        const double d = std::trunc(ScriptValue_ToReal(&args[0]));
        if (d >= 0.0 && d < double(g_DsMapTable.count)) Json_EncodeMap(int32_t(d), &text);
    }
    ScriptValue_SetString(result, text.c_str());
}

void Json_OfferBuiltins()
{
    Builtin_Offer("json_decode", Json_DecodeBuiltin);
    Builtin_Offer("json_encode", Json_EncodeBuiltin);
}
