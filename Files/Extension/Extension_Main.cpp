// Extension packages: reading the "EXTN" chunk, binding library functions at
// the prepare step, the per-id call tables, the calls, and the init and final
// functions of each file.
#include "Files/Extension/Extension_Main.h"

#include <cstdio>
#include <cstring>

#include "Files/Base/Common.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Extension/Extension_Dll.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Main.h"

namespace {

// The engine maker's own package: never used.
constexpr const char* kReservedIdentifier = "VurlGames";

enum ECallType : uint8_t { CALL_LIBRARY = 0, CALL_SCRIPT = 1, CALL_STUB = 2 };

std::vector<std::unique_ptr<CExtensionPackage>> g_Packages;

// The call tables, one entry per id (largest id + 1).
struct SCallEntry {
    int32_t library = -1;
    ECallType type = CALL_LIBRARY;
    CExtensionFunction* function = nullptr;
};
std::vector<SCallEntry> g_Calls;

std::string Text(uint32_t offset)
{
    const char* s = offset != 0 ? GameData_String(offset) : nullptr;
    return s != nullptr ? s : "";
}

// Word `index` of the record at `record`; false (damage reported) outside the data.
bool Field(uint32_t record, uint32_t index, uint32_t* out)
{
    const uint64_t at = uint64_t(record) + uint64_t(index) * 4;
    if (at > 0xFFFFFFFFu || !GameData_ReadU32(uint32_t(at), out)) {
        GameData_ReportDamage("an extension record lies outside the game data");
        return false;
    }
    return true;
}

// The record's words [first, first + count) all lie in the data.
bool Fits(uint32_t record, uint32_t first, uint32_t count)
{
    const uint64_t at = uint64_t(record) + uint64_t(first) * 4;
    const uint64_t length = uint64_t(count) * 4;
    if (at + length > 0xFFFFFFFFu || !GameData_Range(uint32_t(at), uint32_t(length))) {
        GameData_ReportDamage("an extension record lies outside the game data");
        return false;
    }
    return true;
}

std::unique_ptr<CExtensionFunction> ReadFunction(uint32_t record)
{
    uint32_t w[6];
    for (uint32_t i = 0; i < 6; ++i)
        if (!Field(record, i, &w[i])) return nullptr;
    if (!Fits(record, 6, w[5])) return nullptr;
    auto f = std::make_unique<CExtensionFunction>();
    f->name = Text(w[0]);
    f->id = int32_t(w[1]);
    f->callKind = int32_t(w[2]);
    f->resultKind = int32_t(w[3]);
    f->externalName = Text(w[4]);
    f->argCount = int32_t(w[5]);
    for (uint32_t i = 0; i < w[5] && i < uint32_t(EXTENSION_MAX_ARG_KINDS); ++i) {
        uint32_t kind = 2;
        Field(record, 6 + i, &kind);
        f->argKinds[i] = int32_t(kind);
    }
    return f;
}

std::unique_ptr<CExtensionFile> ReadFile(uint32_t record)
{
    uint32_t w[5];
    for (uint32_t i = 0; i < 5; ++i)
        if (!Field(record, i, &w[i])) return nullptr;
    if (!Fits(record, 5, w[4])) return nullptr;
    auto file = std::make_unique<CExtensionFile>();
    file->fileName = Text(w[0]);
    file->finalName = Text(w[1]);
    file->initName = Text(w[2]);
    file->kind = int32_t(w[3]);
    for (uint32_t i = 0; i < w[4]; ++i) {
        uint32_t at = 0;
        Field(record, 5 + i, &at);
        if (at == 0) continue;
        std::unique_ptr<CExtensionFunction> f = ReadFunction(at);
        if (f == nullptr) return nullptr;
        // An id this large would size the call tables: the function is dropped.
        if (f->id < 0 || f->id >= EXTENSION_MAX_ID) {
            DebugConsole.Output("Extension function %s has id %d outside 0..%d: dropped\n", f->name.c_str(), f->id,
                                EXTENSION_MAX_ID - 1);
            continue;
        }
        file->functions.push_back(std::move(f));
    }
    return file;
}

std::unique_ptr<CExtensionPackage> ReadPackage(uint32_t record)
{
    uint32_t w[4];
    for (uint32_t i = 0; i < 4; ++i)
        if (!Field(record, i, &w[i])) return nullptr;
    if (!Fits(record, 4, w[3])) return nullptr;
    auto package = std::make_unique<CExtensionPackage>();
    package->identifier = Text(w[0]);
    package->name = Text(w[1]);
    package->third = Text(w[2]);
    for (uint32_t i = 0; i < w[3]; ++i) {
        uint32_t at = 0;
        Field(record, 4 + i, &at);
        if (at == 0) continue;
        std::unique_ptr<CExtensionFile> file = ReadFile(at);
        if (file == nullptr) return nullptr;
        package->files.push_back(std::move(file));
    }
    return package;
}

// A library name that could reach outside the game's folder.
bool LeavesGameFolder(const std::string& name)
{
    return name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
           name.find("..") != std::string::npos;
}

void BindLibraryFunction(const CExtensionFile& file, CExtensionFunction& f, SCallEntry* entry)
{
    entry->type = CALL_LIBRARY;
    entry->library = -1;
    if (LeavesGameFolder(file.fileName)) {
        DebugConsole.Output("Extension library %s refused: only files of the game's folder load\n",
                            file.fileName.c_str());
        return;
    }
    bool texts[EXTERNAL_MAX_ARGS] = {};
    for (int i = 0; i < f.argCount && i < EXTERNAL_MAX_ARGS; ++i) texts[i] = f.ArgKind(i) == 1;
    entry->library = ExternalDll_Define(file.fileName.c_str(), f.externalName.c_str(), f.callKind, f.argCount, texts,
                                        f.resultKind == 1);
}

// Runs a file's init or final function: a script of that name, else the
// package's function of that name.
bool RunFileFunction(const CExtensionPackage& package, const std::string& name, const char* missingFormat)
{
    CObjectInstance* instance = new CObjectInstance(0.0f, 0.0f, 0, 0, false);
    bool ok = true;
    ScriptValue result;
    ScriptValue_SetReal(&result, 0.0);
    const int script = Script_IndexOfName(name.c_str());
    if (script >= 0) {
        if (!Script_RunByIndex(script, instance, instance, 0, nullptr, &result)) {
            CodeError_Show(error_last != nullptr ? error_last : "", true);
            ok = false;
        }
    } else if (const CExtensionFunction* f = package.FindFunction(name.c_str())) {
        ScriptValue none[1] = {};
        Extension_CallByIndex(f->id, 0, none, &result);
    } else {
        char text[1024];
        std::snprintf(text, sizeof text, missingFormat, name.c_str());
        CodeError_Show(text, true);
        ok = false;
    }
    ScriptValue_Free(&result);
    delete instance;
    return ok;
}

bool RunFileFunctions(bool init)
{
    for (const auto& package : g_Packages) {
        if (package == nullptr) continue;
        for (const auto& file : package->files) {
            const std::string& name = init ? file->initName : file->finalName;
            if (name.empty()) continue;
            if (!RunFileFunction(*package, name, init ? "Could not locate initialization function %s"
                                                      : "Could not locate finalization function %s"))
                return false;
        }
    }
    return true;
}

}  // namespace

// ---- Classes --------------------------------------------------------------------------------

CExtensionPackage::CExtensionPackage() : identifier("temp" + std::to_string(Random_Next32() % 999)) {}

CExtensionFunction* CExtensionFile::FindFunction(const char* functionName) const
{
    for (const auto& f : functions)
        if (functionName != nullptr && f->name == functionName) return f.get();
    return nullptr;
}

CExtensionFunction* CExtensionPackage::FindFunction(const char* functionName) const
{
    for (const auto& file : files)
        if (CExtensionFunction* f = file->FindFunction(functionName)) return f;
    return nullptr;
}

CExtensionFunction* CExtensionPackage::FindFunctionById(int32_t functionId) const
{
    for (const auto& file : files)
        for (const auto& f : file->functions)
            if (f->id == functionId) return f.get();
    return nullptr;
}

// ---- Loading and preparing --------------------------------------------------------------------

void Extension_Load(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    Extension_FreeAll();
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return;
    g_Packages.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = GameData_ResourceOffset(chunk, i);
        if (at == 0) continue;
        g_Packages[i] = ReadPackage(at);
        if (GameData_IsDamaged()) return;
    }
}

bool Extension_Prepare()
{
    int32_t largest = 0;
    for (auto& package : g_Packages) {
        if (package == nullptr) continue;
        if (package->identifier == kReservedIdentifier) {
            package.reset();
            continue;
        }
        for (const auto& file : package->files)
            for (const auto& f : file->functions)
                if (f->id > largest) largest = f->id;
    }
    g_Calls.assign(size_t(largest) + 1, SCallEntry{});
    for (const auto& package : g_Packages) {
        if (package == nullptr) continue;
        for (const auto& file : package->files) {
            for (const auto& f : file->functions) {
                f->package = package.get();
                SCallEntry& entry = g_Calls[size_t(f->id)];
                entry.function = f.get();
                // Script-kind functions carry no text in this format: they
                // stay without code, as plain entries that call nothing.
                if (file->kind == 1)
                    BindLibraryFunction(*file, *f, &entry);
                else if (file->kind == 4)
                    entry.type = CALL_STUB;
            }
        }
    }
    return true;
}

void Extension_Adopt(std::vector<std::unique_ptr<CExtensionPackage>> packages)
{
    Extension_FreeAll();
    g_Packages = std::move(packages);
}

void Extension_FreeAll()
{
    g_Packages.clear();
    g_Calls.clear();
}

const std::vector<std::unique_ptr<CExtensionPackage>>& Extension_Packages() { return g_Packages; }

int32_t Extension_TableSize() { return int32_t(g_Calls.size()); }

// ---- Lookups --------------------------------------------------------------------------------

int32_t Extension_FindFunction(const char* name)
{
    for (const auto& package : g_Packages)
        if (package != nullptr)
            if (const CExtensionFunction* f = package->FindFunction(name)) return f->id;
    return -1;
}

std::string Extension_GetFunctionName(int32_t index)
{
    for (const auto& package : g_Packages) {
        if (package == nullptr) continue;
        const CExtensionFunction* f = package->FindFunctionById(index);
        if (f != nullptr && !f->name.empty()) return f->name;
    }
    return "";
}

int32_t Extension_GetFunctionArgCount(int32_t index)
{
    for (const auto& package : g_Packages) {
        if (package == nullptr) continue;
        if (const CExtensionFunction* f = package->FindFunctionById(index)) return f->argCount;
    }
    return -1;
}

// ---- Calls ------------------------------------------------------------------------------------

bool Extension_CallFunction(int32_t index, CObjectInstance* /*self*/, CObjectInstance* /*other*/, int argc,
                            ScriptValue* args, ScriptValue* result)
{
    if (index < 0 || size_t(index) >= g_Calls.size()) return false;
    const SCallEntry& entry = g_Calls[size_t(index)];
    switch (entry.type) {
    case CALL_LIBRARY: ExternalDll_Call(entry.library, argc, args, result); return true;
    case CALL_STUB: return true;
    default: return false;
    }
}

bool Extension_CallByIndex(int32_t index, int argc, ScriptValue* args, ScriptValue* result)
{
    if (index < 0 || size_t(index) >= g_Calls.size()) return false;
    const SCallEntry& entry = g_Calls[size_t(index)];
    if (entry.type != CALL_LIBRARY) return false;
    ExternalDll_Call(entry.library, argc, args, result);
    return true;
}

bool Extension_RunInitFunctions() { return RunFileFunctions(true); }

bool Extension_RunFinalFunctions() { return RunFileFunctions(false); }
