// The compiled game record and its name binding, the global value array, and
// code units with their code table.
#include "Files/Code/Code_Main.h"

#include <cctype>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "Files/Code/Code_Compile.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_VM.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

SCompiledGameInfo* g_pCompiledGameInfo = nullptr;
ScriptValue* g_GlobalSlots = nullptr;
int32_t g_GlobalSlotCount = 0;
ScriptValue** const g_GlobalSlotHolder = &g_GlobalSlots;
CCode* g_pFirstCode = nullptr;
int32_t g_TotalCodeBlocks = 0;
bool g_UseTreeInterpreter = false;
CCode** g_CodeTable = nullptr;
int32_t g_CodeTableCount = 0;
int32_t g_CodeTableCapacity = 0;

namespace {
CompiledGameFillFunction g_CodeMainFill = nullptr;
} // namespace

// ---- The compiled game record ------------------------------------------------

void Code_SetCompiledGameFill(CompiledGameFillFunction fill)
{
    g_CodeMainFill = fill;
}

SCompiledGameInfo* CompiledGame_Take()
{
    CompiledGame_Free();
    g_pCompiledGameInfo = static_cast<SCompiledGameInfo*>(MEM_ALLOC_CLEAR(sizeof(SCompiledGameInfo)));
    if (g_CodeMainFill != nullptr) g_CodeMainFill(g_pCompiledGameInfo);
    // Instances get the compiled game's slot count when they are created.
    const int32_t slots = g_pCompiledGameInfo->instanceSlotCount;
    g_InstanceSlotCount = slots > 0 ? slots : 0;
    return g_pCompiledGameInfo;
}

void CompiledGame_Free()
{
    MemoryManager_Free(g_pCompiledGameInfo);
    g_pCompiledGameInfo = nullptr;
}

void CompiledGame_BindNames()
{
    const SCompiledGameInfo* info = g_pCompiledGameInfo;
    if (info == nullptr) return;
    if (info->variableRefs != nullptr) {
        for (SCompiledNameRef* const* ref = info->variableRefs; *ref != nullptr; ++ref)
            (*ref)->id = Variable_FindId((*ref)->name);
    }
    if (info->functionRefs != nullptr) {
        // A name nothing has keeps -1: compiled code only reaches it when the
        // game calls a built-in this runner does not have.
        for (SCompiledNameRef* const* ref = info->functionRefs; *ref != nullptr; ++ref)
            Function_FindId((*ref)->name, &(*ref)->id);
    }
}

void Code_AllocateGlobalSlots()
{
    if (g_GlobalSlots != nullptr || g_pCompiledGameInfo == nullptr) return;
    const int32_t count = g_pCompiledGameInfo->globalSlotCount;
    if (count <= 0) return;
    // Cleared bytes are the real 0 in every slot.
    g_GlobalSlots = static_cast<ScriptValue*>(MEM_ALLOC_CLEAR(static_cast<size_t>(count) * sizeof(ScriptValue)));
    g_GlobalSlotCount = count;
}

// ---- Byte blocks and parse trees -------------------------------------------------

VMBuffer::~VMBuffer()
{
    if (ownsBytes) MemoryManager_Free(bytes);
}

namespace {

// The child arrays met while freeing one tree; each is freed once at the end.
struct SCodeTreeSeen {
    std::unordered_set<SCodeTreeNode*> set;
    std::vector<SCodeTreeNode*> arrays;

    bool Add(SCodeTreeNode* array)
    {
        if (!set.insert(array).second) return false;
        arrays.push_back(array);
        return true;
    }
};

void CodeTree_ReleaseChildren(SCodeTreeNode* node, SCodeTreeSeen* seen)
{
    if (node->children == nullptr) return;
    if (seen->Add(node->children)) {
        for (int32_t i = 0; i < node->childCount; ++i) {
            SCodeTreeNode* child = &node->children[i];
            CodeTree_ReleaseChildren(child, seen);
            ScriptValue_Free(&child->value);
        }
    }
    node->children = nullptr;
    node->childCount = 0;
}

void CodeTree_ReleaseTree(SCodeTreeNode* node)
{
    if (node->children == nullptr) {
        node->childCount = 0;
        return;
    }
    SCodeTreeSeen seen;
    CodeTree_ReleaseChildren(node, &seen);
    for (SCodeTreeNode* array : seen.arrays) MemoryManager_Free(array);
}

} // namespace

void CodeTree_InitNode(SCodeTreeNode* node, int32_t position)
{
    CodeTree_ReleaseTree(node);
    node->kind = -1;
    node->childCount = 0;
    node->children = nullptr;
    node->position = position;
}

void CodeTree_FreeNode(SCodeTreeNode* node, bool freeRecord)
{
    if (node == nullptr) return;
    CodeTree_ReleaseTree(node);
    ScriptValue_Free(&node->value);
    if (freeRecord) MemoryManager_Free(node);
}

// ---- Code units ---------------------------------------------------------------

namespace {

void CodeMain_InitFields(CCode* code)
{
    std::memset(&code->root, 0, sizeof code->root);
    code->root.kind = -1;
    ScriptValue_SetUndefined(&code->root.value);
    code->root.value.flags = 0;
    ScriptValue_SetUndefined(&code->constant);
    code->constant.flags = 0;
}

void CodeMain_Link(CCode* code)
{
    code->next = g_pFirstCode;
    g_pFirstCode = code;
    ++g_TotalCodeBlocks;
}

void CodeMain_Unlink(CCode* code)
{
    for (CCode** link = &g_pFirstCode; *link != nullptr; link = &(*link)->next) {
        if (*link == code) {
            *link = code->next;
            --g_TotalCodeBlocks;
            return;
        }
    }
}

// A byte code entry of the game data: {u32 name, u32 length, bytes}.
bool CodeMain_ReadEntry(int32_t index, const char** name, uint8_t** bytes, uint32_t* length)
{
    if (!g_CodePresent || index < 0 || index >= g_CodeEntryCount) return false;
    uint32_t entry = 0;
    uint32_t size = 0;
    uint32_t nameOffset = 0;
    if (!GameData_ReadU32(g_CodeListPos + 4u * static_cast<uint32_t>(index), &entry)) return false;
    if (!GameData_ReadU32(entry, &nameOffset) || !GameData_ReadU32(entry + 4u, &size)) return false;
    if (!GameData_Range(entry + 8u, size)) return false;
    *name = GameData_String(nameOffset);
    *bytes = const_cast<uint8_t*>(GameData_Block()) + entry + 8u;
    *length = size;
    return true;
}

// The debug side file's line table {u32 count, count words} and source text of
// code entry `index`, when the side file has them.
void CodeMain_ReadDebugInfo(CCode* code, int32_t index)
{
    const uint8_t* side = g_pDebugFileBuffer;
    const uint32_t length = g_DebugFileLength;
    auto read = [&](uint64_t offset, uint32_t* out) {
        if (side == nullptr || offset > length || length - offset < 4) return false;
        *out = GameData_U32(side + offset);
        return true;
    };
    const uint64_t slot = 4u + 4u * static_cast<uint64_t>(index);
    uint32_t lines = 0;
    uint32_t count = 0;
    if (g_DebugInfoPos != 0 && read(g_DebugInfoPos + slot, &lines) && read(lines, &count) &&
        count <= (length - lines - 4) / 4 && count < 0x3FFFFFFFu) {
        auto* table = new VMBuffer();
        table->size = static_cast<int32_t>(4 + 4 * count);
        table->bytes = const_cast<uint8_t*>(side) + lines;
        table->ownsBytes = false;
        code->lineTable = table;
    }
    uint32_t record = 0;
    uint32_t textOffset = 0;
    if (g_DebugScriptPos != 0 && read(g_DebugScriptPos + slot, &record) && read(record, &textOffset) &&
        textOffset < length && std::memchr(side + textOffset, 0, length - textOffset) != nullptr) {
        code->text = reinterpret_cast<const char*>(side + textOffset);
        code->lineText = code->text;
    }
}

} // namespace

CCode::CCode(const char* sourceText, bool isExpression)
    : kind(isExpression ? CODE_KIND_EXPRESSION : CODE_KIND_PROGRAM), text(sourceText)
{
    CodeMain_InitFields(this);
}

CCode* CCode::CCodeForEntry(int32_t index, bool isExpression)
{
    CCode* code = new CCode();
    code->kind = isExpression ? CODE_KIND_EXPRESSION : CODE_KIND_PROGRAM;
    code->text = nullptr;
    CodeMain_InitFields(code);
    code->index = index;
    code->fromText = 0;
    code->compiled = 1;
    if (g_CompiledAhead) {
        const SCompiledGameInfo* info = g_pCompiledGameInfo;
        code->text = "";
        if (info != nullptr && info->codeTable != nullptr && index >= 0 && index < info->codeCount) {
            code->compiledEntry = &info->codeTable[index];
            code->name = String_Duplicate(code->compiledEntry->name);
        }
    } else {
        const char* entryName = nullptr;
        uint8_t* bytes = nullptr;
        uint32_t length = 0;
        if (CodeMain_ReadEntry(index, &entryName, &bytes, &length)) {
            auto* buffer = new VMBuffer();
            buffer->size = static_cast<int32_t>(length);
            buffer->bytes = bytes;
            buffer->ownsBytes = false;
            code->code = buffer;
            code->name = String_Duplicate(entryName);
            CodeMain_ReadDebugInfo(code, index);
        }
    }
    if (index >= 0) CodeMain_Link(code);
    return code;
}

CCode::~CCode()
{
    if (fromText == 0 && index >= 0) CodeMain_Unlink(this);
    // The tree of a compiled unit goes with its values; the constant of a
    // folded expression is released as well.
    CodeTree_FreeNode(&root, false);
    ScriptValue_Free(&constant);
    delete code;
    delete lineTable;
    MemoryManager_Free(name);
}

bool CCode::Compile(const char* unitName)
{
    // The name is kept with white space turned into "_"; the old block is
    // reused when it is large enough.
    const char* source = unitName != nullptr ? unitName : "";
    const size_t length = std::strlen(source);
    if (name == nullptr || MemoryManager_Size(name) < length + 1) {
        MemoryManager_Free(name);
        name = static_cast<char*>(MEM_ALLOC(length + 1));
    }
    for (size_t i = 0; i < length; ++i)
        name[i] = std::isspace(static_cast<unsigned char>(source[i])) ? '_' : source[i];
    name[length] = '\0';

    if (compiled != 0) {
        CodeError_AtPosition(this, 0, "Internal Error: Recompiling compiled code.");
        return false;
    }
    const bool ok = Code_CompileFrontPhases(this);
    if (ok && kind == CODE_KIND_EXPRESSION && root.kind == 5) {
        // The expression folded to one constant: keep the value, no code.
        kind = CODE_KIND_CONSTANT;
        ScriptValue_Free(&constant);
        constant = root.value;
        ScriptValue_SetUndefined(&root.value);
    }
    compiled = 1;
    if (ok && !g_UseTreeInterpreter && kind != CODE_KIND_CONSTANT) {
        CodeGen_CompileUnit(this);
        if (code != nullptr && code->size == 0) {
            delete code;
            code = nullptr;
        }
    }
    return ok;
}

// ---- The code table ---------------------------------------------------------------

int32_t Code_AddForIndex(int32_t index, bool isExpression)
{
    if (g_CodeTableCount >= g_CodeTableCapacity) {
        int32_t capacity = (g_CodeTableCapacity * 3 + 1) / 2;
        if (g_CodeTableCapacity == 0 && g_CodeEntryCount > 0) capacity = g_CodeEntryCount;
        if (capacity <= g_CodeTableCount) capacity = g_CodeTableCount + 1;
        g_CodeTable = static_cast<CCode**>(MEM_REALLOC(g_CodeTable, static_cast<size_t>(capacity) * sizeof(CCode*)));
        g_CodeTableCapacity = capacity;
    }
    CCode* code = nullptr;
    if (g_CodePresent || g_CompiledAhead) {
        if (index != -1) code = CCode::CCodeForEntry(index, isExpression);
    } else {
        // The text of a unit lies in the game data; a position outside it
        // gives a unit without text.
        const uint8_t* block = GameData_Block();
        const uint32_t length = GameData_Length();
        const char* text = nullptr;
        const auto offset = static_cast<uint32_t>(index);
        if (block != nullptr && index > 0 && offset < length && std::memchr(block + offset, 0, length - offset) != nullptr)
            text = reinterpret_cast<const char*>(block + offset);
        code = new CCode(text, isExpression);
    }
    g_CodeTable[g_CodeTableCount] = code;
    return g_CodeTableCount++;
}

CCode* Code_GetByIndex(int32_t tableIndex)
{
    if (tableIndex < 0 || tableIndex >= g_CodeTableCount) return nullptr;
    return g_CodeTable[tableIndex];
}

void Code_FreeTable()
{
    VM_ForgetCodeAddresses();
    for (int32_t i = 0; i < g_CodeTableCount; ++i) delete g_CodeTable[i];
    MemoryManager_Free(g_CodeTable);
    g_CodeTable = nullptr;
    g_CodeTableCount = 0;
    g_CodeTableCapacity = 0;
}

void CodeMain_Finalise()
{
    VM_FreeArgumentSlots();
}
