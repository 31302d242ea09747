#include "Platform/MemoryManager.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Port/Win32/Dialog.h"

namespace {

std::atomic<int64_t> g_TotalInUse{0};

// The blocks this manager handed out and has not freed: ownership is decided
// by looking a pointer up here, never by reading memory before it (a foreign
// pointer may have nothing readable there). The set is split in shards by
// address, each an open-addressing table of addresses under its own lock.
class CLiveBlocks {
public:
    void Add(const void* p)
    {
        SShard& s = ShardOf(p);
        std::lock_guard<std::mutex> guard(s.lock);
        if ((s.used + 1) * 4 > s.slots.size() * 3) Rehash(s);
        size_t i = Start(p, s);
        while (s.slots[i] > kTombstone) i = (i + 1) & (s.slots.size() - 1);
        if (s.slots[i] == kEmpty) ++s.used;
        s.slots[i] = Key(p);
        ++s.live;
    }

    // True (and the block forgotten) when p is a live block of ours.
    bool Remove(const void* p)
    {
        SShard& s = ShardOf(p);
        std::lock_guard<std::mutex> guard(s.lock);
        const size_t i = Find(p, s);
        if (i == kNotFound) return false;
        s.slots[i] = kTombstone;
        --s.live;
        return true;
    }

    bool Contains(const void* p)
    {
        SShard& s = ShardOf(p);
        std::lock_guard<std::mutex> guard(s.lock);
        return Find(p, s) != kNotFound;
    }

private:
    static constexpr uintptr_t kEmpty = 0;
    static constexpr uintptr_t kTombstone = 1;
    static constexpr size_t kNotFound = ~size_t(0);
    static constexpr size_t kShards = 64;

    struct SShard {
        std::mutex lock;
        std::vector<uintptr_t> slots;
        size_t used = 0;   // live entries and tombstones
        size_t live = 0;
    };

    static uintptr_t Key(const void* p) { return reinterpret_cast<uintptr_t>(p); }
    static uint64_t Hash(const void* p) { return (static_cast<uint64_t>(Key(p)) >> 4) * 0x9E3779B97F4A7C15ull; }
    SShard& ShardOf(const void* p) { return m_Shards[Hash(p) >> 58]; }
    static size_t Start(const void* p, const SShard& s) { return static_cast<size_t>(Hash(p)) & (s.slots.size() - 1); }

    static size_t Find(const void* p, const SShard& s)
    {
        if (s.slots.empty()) return kNotFound;
        for (size_t i = Start(p, s);; i = (i + 1) & (s.slots.size() - 1)) {
            if (s.slots[i] == Key(p)) return i;
            if (s.slots[i] == kEmpty) return kNotFound;
        }
    }

    static void Rehash(SShard& s)
    {
        size_t size = 64;
        while (size < s.live * 4) size *= 2;
        std::vector<uintptr_t> old;
        old.swap(s.slots);
        s.slots.assign(size, kEmpty);
        s.used = 0;
        for (uintptr_t key : old) {
            if (key <= kTombstone) continue;
            size_t i = Start(reinterpret_cast<const void*>(key), s);
            while (s.slots[i] != kEmpty) i = (i + 1) & (size - 1);
            s.slots[i] = key;
            ++s.used;
        }
    }

    SShard m_Shards[kShards];
};

// Made on first use and never destroyed: blocks are freed until the very end
// of the process, after static destructors ran.
CLiveBlocks& LiveBlocks()
{
    static CLiveBlocks* s_Blocks = new CLiveBlocks();
    return *s_Blocks;
}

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
    if (size > MEM_MAX_BLOCK) Memory_OutOfMemory();
    void* raw = std::malloc(size + sizeof(SMemBlockHeader));
    if (raw == nullptr) Memory_OutOfMemory();
    auto* h = static_cast<SMemBlockHeader*>(raw);
    h->size = static_cast<uint32_t>(size);
    h->guard1 = MEM_GUARD1;
    h->guard2 = MEM_GUARD2;
    h->reserved = 0;
    g_TotalInUse.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
    void* data = h + 1;
    LiveBlocks().Add(data);
    if (clear) std::memset(data, 0, size);
    return data;
}

bool MemoryManager_IsOwn(const void* p)
{
    return p != nullptr && LiveBlocks().Contains(p);
}

void MemoryManager_Free(void* p)
{
    if (p == nullptr) return;
    if (!LiveBlocks().Remove(p)) {
        std::free(p);
        return;
    }
    SMemBlockHeader* h = HeaderOf(p);
    g_TotalInUse.fetch_sub(static_cast<int64_t>(h->size), std::memory_order_relaxed);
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
