// Extension packages: functions implemented outside the compiled game, in a
// shared library beside the game data, reached through function ids
// 500000 + extension id. The game data's "EXTN" chunk lists the packages,
// their files and functions; the prepare step binds the library functions
// and builds the per-id call tables; the game start runs each file's
// initialisation function and the game end its finalisation function.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CObjectInstance;
struct ScriptValue;

constexpr int EXTENSION_MAX_ARG_KINDS = 16;
// Ids at or above this are dropped when loading (they would size the call
// tables).
constexpr int32_t EXTENSION_MAX_ID = 65536;

class CExtensionPackage;

class CExtensionFunction {
public:
    virtual ~CExtensionFunction() = default;
    // Argument kind n (1 text, else real); 2 beyond the kept 16.
    int32_t ArgKind(int n) const { return n >= 0 && n < EXTENSION_MAX_ARG_KINDS ? argKinds[n] : 2; }

    std::string name;
    std::string externalName;
    int32_t callKind = 0;
    int32_t id = -1;
    int32_t argCount = 0;
    int32_t argKinds[EXTENSION_MAX_ARG_KINDS] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    int32_t resultKind = 2;
    const CExtensionPackage* package = nullptr;
};

class CExtensionFile {
public:
    virtual ~CExtensionFile() = default;
    // The first function of that name (exact comparison), or null.
    CExtensionFunction* FindFunction(const char* functionName) const;

    std::string fileName;
    std::string initName;
    std::string finalName;
    int32_t kind = 0;   // 1 external library, 2 script text, 4 stub
    std::vector<std::unique_ptr<CExtensionFunction>> functions;
};

class CExtensionPackage {
public:
    CExtensionPackage();
    virtual ~CExtensionPackage() = default;
    CExtensionFunction* FindFunction(const char* functionName) const;
    CExtensionFunction* FindFunctionById(int32_t functionId) const;

    std::string identifier;
    std::string name;
    std::string third;   // kept, not used
    std::vector<std::unique_ptr<CExtensionFile>> files;
};

// Loading: the "EXTN" chunk (offsets and counts checked against the game
// data; damage is reported) and the prepare step that binds the packages.
void Extension_Load(const uint8_t* chunk, uint32_t size, uint8_t* block);
bool Extension_Prepare();
// Takes packages made elsewhere in place of the loaded ones (then prepare).
void Extension_Adopt(std::vector<std::unique_ptr<CExtensionPackage>> packages);
// Forgets every package and table (game data freed, tests).
void Extension_FreeAll();

// The id of the first function of that name in the first package that has
// one, or -1.
int32_t Extension_FindFunction(const char* name);
// The name of the function with that id in the first package that has one,
// or "" when none has.
std::string Extension_GetFunctionName(int32_t index);
// The argument count of the function with that id in the first package that
// has one, or -1.
int32_t Extension_GetFunctionArgCount(int32_t index);

// The call of the tree interpreter (index = id - 500000): false for an index
// outside the tables.
bool Extension_CallFunction(int32_t index, CObjectInstance* self, CObjectInstance* other, int argc,
                            ScriptValue* args, ScriptValue* result);
// The call of the byte-code interpreter and of the init and final runs.
bool Extension_CallByIndex(int32_t index, int argc, ScriptValue* args, ScriptValue* result);

// Game start and game end: every extension file's initialisation or
// finalisation function; false after the first that fails (reported).
bool Extension_RunInitFunctions();
bool Extension_RunFinalFunctions();

// The loaded packages (empty slots are null) and the size of the call
// tables (largest id + 1, at least 1 once prepared).
const std::vector<std::unique_ptr<CExtensionPackage>>& Extension_Packages();
int32_t Extension_TableSize();
