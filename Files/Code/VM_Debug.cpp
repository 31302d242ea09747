// What the debugger link needs of byte code: 64-bit code addresses that name
// a unit's byte code through a table (never a memory address), the table of
// saved code words that breakpoints replace, and the step target.
#include "Files/Code/Code_VM.h"

#include <cstring>
#include <vector>

#include "Files/Code/Code_Main.h"
#include "Files/Code/VM_Format.h"

int32_t g_VMStepMode = -1;
int32_t g_VMStepLine = -1;
const VMBuffer* g_VMStepCode = nullptr;
int32_t g_VMStepDepth = 0;

namespace {

// Slot i of the address table names the unit whose code address is
// (i + 1) << 32; an instruction's address adds its byte offset.
std::vector<const VMBuffer*> g_CodeAddresses;

struct SSavedWord {
    uint32_t word;
    uint64_t address;   // VM_NO_ADDRESS: free
    VMBuffer* code;
    int32_t offset;
};
SSavedWord g_SavedWords[VM_SAVED_WORD_COUNT];
bool g_SavedWordsReady = false;

void EnsureSavedWords()
{
    if (g_SavedWordsReady) return;
    for (SSavedWord& s : g_SavedWords) s = SSavedWord{0, VM_NO_ADDRESS, nullptr, 0};
    g_SavedWordsReady = true;
}

uint32_t ReadWord(const VMBuffer* code, int32_t offset)
{
    uint32_t w;
    std::memcpy(&w, code->bytes + offset, 4);
    return w;
}

void WriteWord(VMBuffer* code, int32_t offset, uint32_t word) { std::memcpy(code->bytes + offset, &word, 4); }

// True when the unit is one of the units made from code entries (the blocks
// the game structure announces).
bool IsAnnounced(const VMBuffer* code)
{
    for (const CCode* c = g_pFirstCode; c != nullptr; c = c->next)
        if (c->code == code) return true;
    return false;
}

}  // namespace

uint64_t VM_CodeAddress(const VMBuffer* code)
{
    if (code == nullptr) return VM_NO_ADDRESS;
    for (size_t i = 0; i < g_CodeAddresses.size(); ++i)
        if (g_CodeAddresses[i] == code) return uint64_t(i + 1) << 32;
    g_CodeAddresses.push_back(code);
    return uint64_t(g_CodeAddresses.size()) << 32;
}

VMBuffer* VM_CodeAtAddress(uint64_t address, int32_t* offset)
{
    const uint64_t slot = address >> 32;
    if (slot == 0 || slot > g_CodeAddresses.size()) return nullptr;
    auto* code = const_cast<VMBuffer*>(g_CodeAddresses[slot - 1]);
    if (!IsAnnounced(code) || code->bytes == nullptr) return nullptr;
    const auto at = int64_t(address & 0xFFFFFFFFu);
    // Only the start of an instruction of the block takes a breakpoint.
    for (int64_t pc = 0; pc < code->size;) {
        if (pc == at) {
            *offset = int32_t(at);
            return code;
        }
        uint32_t word = ReadWord(code, int32_t(pc));
        VM_SavedWordAt(code, int32_t(pc), &word);
        const int n = VM_InstructionSize(word);
        if (n <= 0) return nullptr;
        pc += n;
    }
    return nullptr;
}

void VM_ForgetCodeAddresses()
{
    SavedWordTable_Clear();
    g_CodeAddresses.clear();
}

// ---- Saved code words ----------------------------------------------------------------

void SavedWordTable_Add(uint64_t address)
{
    EnsureSavedWords();
    SSavedWord* free = nullptr;
    for (SSavedWord& s : g_SavedWords) {
        if (s.address == address) return;
        if (free == nullptr && s.address == VM_NO_ADDRESS) free = &s;
    }
    if (free == nullptr) return;
    int32_t offset = 0;
    VMBuffer* code = VM_CodeAtAddress(address, &offset);
    if (code == nullptr) return;
    *free = SSavedWord{ReadWord(code, offset), address, code, offset};
}

void SavedWordTable_Remove(uint64_t address)
{
    EnsureSavedWords();
    for (SSavedWord& s : g_SavedWords) {
        if (s.address != address) continue;
        // A breakpoint cleared while the code is armed (during a pause) gives
        // its word back at once.
        if (ReadWord(s.code, s.offset) == VM_BREAK_WORD) WriteWord(s.code, s.offset, s.word);
        s = SSavedWord{0, VM_NO_ADDRESS, nullptr, 0};
    }
}

void SavedWordTable_Clear()
{
    g_SavedWordsReady = false;
    EnsureSavedWords();
}

void SavedWordTable_Arm()
{
    EnsureSavedWords();
    for (const SSavedWord& s : g_SavedWords)
        if (s.address != VM_NO_ADDRESS) WriteWord(s.code, s.offset, VM_BREAK_WORD);
}

void SavedWordTable_Restore()
{
    EnsureSavedWords();
    for (int i = VM_SAVED_WORD_COUNT - 1; i >= 0; --i) {
        const SSavedWord& s = g_SavedWords[i];
        if (s.address != VM_NO_ADDRESS) WriteWord(s.code, s.offset, s.word);
    }
}

int SavedWordTable_Count()
{
    EnsureSavedWords();
    int n = 0;
    for (const SSavedWord& s : g_SavedWords) n += s.address != VM_NO_ADDRESS ? 1 : 0;
    return n;
}

bool SavedWordTable_Lookup(uint64_t address, uint32_t* word)
{
    EnsureSavedWords();
    for (const SSavedWord& s : g_SavedWords) {
        if (s.address != address) continue;
        *word = s.word;
        return true;
    }
    return false;
}

bool VM_SavedWordAt(const VMBuffer* code, int32_t offset, uint32_t* word)
{
    if (*word != VM_BREAK_WORD) return false;
    EnsureSavedWords();
    for (const SSavedWord& s : g_SavedWords) {
        if (s.address == VM_NO_ADDRESS || s.code != code || s.offset != offset) continue;
        *word = s.word;
        return true;
    }
    return false;
}
