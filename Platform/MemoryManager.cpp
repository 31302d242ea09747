#include "Platform/MemoryManager.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Files/Code/Code_Error.h"
#include "Port/Win32/Dialog.h"

namespace {

std::atomic<int64_t> g_TotalInUse{0};

SMemBlockHeader* HeaderOf(const void* p)
{
    return reinterpret_cast<SMemBlockHeader*>(const_cast<char*>(static_cast<const char*>(p)) - sizeof(SMemBlockHeader));
}

// Installed before program entry: the platform allocator (operator new) calls
// the failure handler when it cannot satisfy a request.
struct OutOfMemoryHandlerInstaller {
    OutOfMemoryHandlerInstaller() { std::set_new_handler([] { Memory_OutOfMemory(); }); }
} g_OutOfMemoryHandlerInstaller;

} // namespace

[[noreturn]] void Memory_OutOfMemory()
{
    Port_MessageBox("Fatal Memory Error", "Out of Memory!", PORT_MB_TOPMOST);
    std::_Exit(-1);
}

void* MemoryManager_Alloc(size_t size, const char* /*file*/, int /*line*/, bool clear)
{
    if (size == 0) return nullptr;
    // The header keeps a 32-bit size; a larger request cannot be described.
    if (size > 0x7FFFFFFFu - sizeof(SMemBlockHeader)) Memory_OutOfMemory();
    void* raw = std::malloc(size + sizeof(SMemBlockHeader));
    if (raw == nullptr) Memory_OutOfMemory();
    auto* h = static_cast<SMemBlockHeader*>(raw);
    h->size = static_cast<uint32_t>(size);
    h->guard1 = MEM_GUARD1;
    h->guard2 = MEM_GUARD2;
    h->reserved = 0;
    g_TotalInUse.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
    void* data = h + 1;
    if (clear) std::memset(data, 0, size);
    return data;
}

bool MemoryManager_IsOwn(const void* p)
{
    if (p == nullptr) return false;
    const SMemBlockHeader* h = HeaderOf(p);
    return h->guard1 == MEM_GUARD1 && h->guard2 == MEM_GUARD2;
}

void MemoryManager_Free(void* p)
{
    if (p == nullptr) return;
    if (!MemoryManager_IsOwn(p)) {
        std::free(p);
        return;
    }
    SMemBlockHeader* h = HeaderOf(p);
    g_TotalInUse.fetch_sub(static_cast<int64_t>(h->size), std::memory_order_relaxed);
    // Clear the guards so a second free of the same block is not taken as ours.
    h->guard1 = 0;
    h->guard2 = 0;
    std::free(h);
}

void* MemoryManager_ReAlloc(void* p, size_t size, const char* file, int line)
{
    if (p == nullptr) return size == 0 ? nullptr : MemoryManager_Alloc(size, file, line, true);
    if (!MemoryManager_IsOwn(p)) {
        std::fprintf(stderr, "MemoryManager_ReAlloc: foreign block from %s:%d\n", file ? file : "?", line);
        std::abort();
    }
    const uint32_t oldSize = HeaderOf(p)->size;
    if (oldSize >= size) return p;
    void* np = MemoryManager_Alloc(size, file, line, true);
    std::memcpy(np, p, oldSize & 0x7FFFFFFFu);
    MemoryManager_Free(p);
    return np;
}

size_t MemoryManager_Size(const void* p)
{
    if (p == nullptr) return 0;
    return HeaderOf(p)->size & 0x7FFFFFFFu;
}

int64_t MemoryManager_Total()
{
    return g_TotalInUse.load(std::memory_order_relaxed);
}

void MemoryManager_DumpTotal()
{
    const int64_t total = MemoryManager_Total();
    DebugConsole.Output("Total memory used = %lld(0x%08llx) bytes\n", static_cast<long long>(total),
                        static_cast<unsigned long long>(total));
}
