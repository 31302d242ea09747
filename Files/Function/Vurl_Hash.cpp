// Base64 text and the MD5 and SHA-1 digests of texts and files for scripts.
// Every built-in takes one text and answers a text; any other call answers
// the empty text without a report.
#include <cstring>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Function/Vurl_Builtins.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_Hash.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace {

// The text argument, or null (and the result the empty text) when the call
// is not one text.
const char* VurlHash_Text(ScriptValue* result, int argc, const ScriptValue* args)
{
    ScriptValue_SetString(result, "");
    if (argc != 1 || !args[0].IsString() || args[0].str == nullptr) return nullptr;
    return args[0].str;
}

// The text as UTF-16 units, low byte first.
std::vector<uint8_t> VurlHash_Utf16(const char* text)
{
    std::vector<uint8_t> bytes;
    const char* cursor = text;
    while (*cursor != '\0') {
        const uint32_t unit = Utf8_Decode(cursor);
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>((unit >> 8) & 0xFF));
    }
    return bytes;
}

// A file of the save folder, else of the included files, read whole; null
// when it is in neither or cannot be read.
uint8_t* VurlHash_ReadFile(const char* name, uint32_t* length)
{
    if (LoadSave_SaveFileExists(name)) return LoadSave_ReadSaveFile(name, length);
    if (LoadSave_BundleFileExists(name)) return LoadSave_ReadBundleFile(name, length);
    return nullptr;
}

void VurlHash_Md5(ScriptValue* result, const void* bytes, size_t count)
{
    SMd5Context md5;
    Md5_Start(&md5);
    Md5_Feed(&md5, bytes, count);
    Md5_Finish(&md5);
    char text[33];
    Md5_DigestText(&md5, text);
    ScriptValue_SetString(result, text);
}

void VurlHash_Sha1(ScriptValue* result, const void* bytes, size_t count)
{
    SSha1Context sha1;
    Sha1_Start(&sha1);
    Sha1_Feed(&sha1, bytes, count);
    if (!Sha1_Finish(&sha1)) return;
    char text[41];
    Sha1_DigestText(&sha1, text);
    ScriptValue_SetString(result, text);
}

using VurlDigest = void (*)(ScriptValue* result, const void* bytes, size_t count);

void VurlHash_Utf8(ScriptValue* result, int argc, const ScriptValue* args, VurlDigest digest)
{
    if (const char* text = VurlHash_Text(result, argc, args)) digest(result, text, std::strlen(text));
}

void VurlHash_Unicode(ScriptValue* result, int argc, const ScriptValue* args, VurlDigest digest)
{
    if (const char* text = VurlHash_Text(result, argc, args)) {
        const std::vector<uint8_t> units = VurlHash_Utf16(text);
        digest(result, units.data(), units.size());
    }
}

void VurlHash_File(ScriptValue* result, int argc, const ScriptValue* args, VurlDigest digest)
{
    const char* name = VurlHash_Text(result, argc, args);
    uint32_t length = 0;
    uint8_t* bytes = name != nullptr ? VurlHash_ReadFile(name, &length) : nullptr;
    if (bytes == nullptr) return;
    digest(result, bytes, length);
    MemoryManager_Free(bytes);
}

} // namespace

namespace VurlBuiltin {

VURL_BUILTIN(base64_encode)
{
    const char* text = VurlHash_Text(result, argc, args);
    if (text == nullptr) return;
    const size_t length = std::strlen(text);
    std::vector<char> out(Base64_EncodedSize(length));
    Base64_Encode(text, length, out.data());
    ScriptValue_SetString(result, out.data());
}

VURL_BUILTIN(base64_decode)
{
    const char* text = VurlHash_Text(result, argc, args);
    if (text == nullptr) return;
    // Decoded bytes end at the first zero byte.
    std::vector<char> out((3 * std::strlen(text)) / 4 + 4, '\0');
    Base64_Decode(text, out.size(), out.data(), true);
    ScriptValue_SetString(result, out.data());
}

VURL_BUILTIN(md5_string_utf8) { VurlHash_Utf8(result, argc, args, VurlHash_Md5); }
VURL_BUILTIN(md5_string_unicode) { VurlHash_Unicode(result, argc, args, VurlHash_Md5); }
VURL_BUILTIN(md5_file) { VurlHash_File(result, argc, args, VurlHash_Md5); }
VURL_BUILTIN(sha1_string_utf8) { VurlHash_Utf8(result, argc, args, VurlHash_Sha1); }
VURL_BUILTIN(sha1_string_unicode) { VurlHash_Unicode(result, argc, args, VurlHash_Sha1); }
VURL_BUILTIN(sha1_file) { VurlHash_File(result, argc, args, VurlHash_Sha1); }

} // namespace VurlBuiltin
