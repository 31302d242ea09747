// Secure map files: a map saved so that a text editor does not show it in the
// clear and only the machine that wrote it reads it back. The file holds an
// 80-digit machine tag and then the base64 of the map's JSON text.
#include "Files/Function/Function_DataStructures.h"
#include "Files/Function/Function_SecureMap.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Function/Function_Json.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_Hash.h"
#include "Platform/MemoryManager.h"
#include "Port/Win32/MachineId.h"

namespace {
// The two texts digested for the tag: the game's identifier (so each game
// has its own tag), the machine identifier and a distinct ending each.
void SecureMapDigest(const std::string& machine, const char* ending, uint32_t out[5])
{
    char game[33];
    for (int i = 0; i < 16; ++i) std::snprintf(game + 2 * i, 3, "%02x", g_GameGuidBytes[i]);
    const std::string text = std::string(game) + ":" + machine + ":" + ending;
    SSha1Context ctx;
    Sha1_Start(&ctx);
    Sha1_Feed(&ctx, text.data(), text.size());
    Sha1_Finish(&ctx);
    for (int i = 0; i < 5; ++i) out[i] = ctx.hash[i];
}
} // namespace

std::string DsMap_MachineTag()
{
    const std::string machine = Platform_GetMachineId();
    uint32_t a[5], b[5];
    SecureMapDigest(machine, "map-tag-a", a);
    SecureMapDigest(machine, "map-tag-b", b);
    char tag[81];
    for (int i = 0; i < 5; ++i) std::snprintf(tag + 16 * i, 17, "%08x%08x", a[i], b[i]);
    return std::string(tag, 80);
}

bool DsMap_MachineTagMatches(const char* bytes80)
{
    const std::string tag = DsMap_MachineTag();
    for (int group = 0; group < 5; ++group)
        for (int half = 0; half < 2; ++half) {
            const int at = group * 16 + half * 8;
            if (std::memcmp(bytes80 + at, tag.data() + at, 8) != 0) return false;
        }
    return true;
}

void DsMap_SecureSaveBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, 0.0);
    if (argc < 2 || args[1].Kind() != KIND_STRING || args[1].str == nullptr) return;
    const std::string tag = DsMap_MachineTag();
    std::string json;
    const double d = ScriptValue_ToReal(&args[0]);
    if (!Json_EncodeMap(Real_ToInt32(d), &json) || json.empty()) json = "{ }";
    std::vector<char> file(80 + Base64_EncodedSize(json.size()));
    std::memcpy(file.data(), tag.data(), 80);
    Base64_Encode(json.data(), json.size(), file.data() + 80);
    LoadSave_WriteFile(args[1].str, file.data(), int64_t(80 + std::strlen(file.data() + 80)));
}

void DsMap_SecureLoadBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 1 || args[0].Kind() != KIND_STRING || args[0].str == nullptr) return;
    uint32_t length = 0;
    uint8_t* bytes = LoadSave_ReadSaveFile(args[0].str, &length);
    if (bytes == nullptr) return;
    if (length >= 80 && DsMap_MachineTagMatches(reinterpret_cast<const char*>(bytes))) {
        const std::string rest(reinterpret_cast<const char*>(bytes) + 80, length - 80);
        std::vector<char> decoded((rest.size() + 1) * 3 / 4 + 4);
        Base64_Decode(rest.c_str(), decoded.size(), decoded.data(), true);
        ScriptValue_SetReal(result, double(Json_DecodeToMap(decoded.data(), -1)));
    }
    MemoryManager_Free(bytes);
}
