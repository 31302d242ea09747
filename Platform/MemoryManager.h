// The runner's one allocator. Every block carries a 16-byte header (size and
// two guard words) so the manager can report a block's size and keep a
// running total of bytes in use; the manager keeps the set of its live blocks
// to tell them from foreign pointers.
#pragma once

#include <cstddef>
#include <cstdint>

struct SMemBlockHeader {
    uint32_t size;       // requested size; the size query ignores the top bit
    uint32_t guard1;     // 0xDEADC0DE
    uint32_t guard2;     // 0xBAADB00B
    uint32_t reserved;   // 0
};
static_assert(sizeof(SMemBlockHeader) == 16);

// The largest block the manager hands out: its size and the header fit the
// 31 bits the size word keeps.
constexpr size_t MEM_MAX_BLOCK = 0x7FFFFFFFu - sizeof(SMemBlockHeader);

constexpr uint32_t MEM_GUARD1 = 0xDEADC0DEu;
constexpr uint32_t MEM_GUARD2 = 0xBAADB00Bu;

void* MemoryManager_Alloc(size_t size, const char* file, int line, bool clear);
void MemoryManager_Free(void* p);
bool MemoryManager_IsOwn(const void* p);
void* MemoryManager_ReAlloc(void* p, size_t size, const char* file, int line);
size_t MemoryManager_Size(const void* p);
// Bytes in use by live managed blocks (64-bit running total).
int64_t MemoryManager_Total();
void MemoryManager_DumpTotal();

template <typename T>
T* MemoryManager_ReAllocInPlace(T*& var, size_t size, const char* file, int line)
{
    var = static_cast<T*>(MemoryManager_ReAlloc(var, size, file, line));
    return var;
}

// The allocation-failure handler: shows "Out of Memory!" and ends the process
// with exit code -1. No caller ever sees a failed allocation.
[[noreturn]] void Memory_OutOfMemory();

#define MEM_ALLOC(size) MemoryManager_Alloc((size), __FILE__, __LINE__, false)
#define MEM_ALLOC_CLEAR(size) MemoryManager_Alloc((size), __FILE__, __LINE__, true)
#define MEM_REALLOC(p, size) MemoryManager_ReAlloc((p), (size), __FILE__, __LINE__)
