#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Platform/cARRAY_CLASS.h"
#include "Platform/MemoryManager.h"

TEST(MemoryManager, ZeroBytesGiveNullAndLeaveTotal)
{
    const int64_t before = MemoryManager_Total();
    EXPECT_EQ(MemoryManager_Alloc(0, __FILE__, __LINE__, true), nullptr);
    MemoryManager_Free(nullptr);
    EXPECT_EQ(MemoryManager_Total(), before);
    EXPECT_EQ(MemoryManager_ReAlloc(nullptr, 0, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(MemoryManager_Size(nullptr), 0u);
}

TEST(MemoryManager, RunningTotalIsSumOfLiveBlocks)
{
    const int64_t before = MemoryManager_Total();
    void* a = MEM_ALLOC(10);
    void* b = MEM_ALLOC(20);
    EXPECT_EQ(MemoryManager_Total(), before + 30);
    MemoryManager_Free(a);
    EXPECT_EQ(MemoryManager_Total(), before + 20);
    MemoryManager_Free(b);
    EXPECT_EQ(MemoryManager_Total(), before);
    static_assert(sizeof(MemoryManager_Total()) == 8, "running total is 64-bit");
}

TEST(MemoryManager, HeaderCarriesGuardWords)
{
    auto* p = static_cast<char*>(MEM_ALLOC(8));
    const auto* h = reinterpret_cast<const SMemBlockHeader*>(p - 16);
    EXPECT_EQ(h->size, 8u);
    EXPECT_EQ(h->guard1, 0xDEADC0DEu);
    EXPECT_EQ(h->guard2, 0xBAADB00Bu);
    EXPECT_EQ(h->reserved, 0u);
    EXPECT_TRUE(MemoryManager_IsOwn(p));
    EXPECT_FALSE(MemoryManager_IsOwn(p + 4));   // middle of a block
    EXPECT_FALSE(MemoryManager_IsOwn(nullptr));
    void* foreign = std::calloc(1, 64);
    EXPECT_FALSE(MemoryManager_IsOwn(static_cast<char*>(foreign) + 32));
    std::free(foreign);
    MemoryManager_Free(p);
}

TEST(MemoryManager, OwnershipNeverDependsOnTheBytesBeforeAPointer)
{
    // A foreign block whose bytes before the pointer look like a header of ours.
    auto* foreign = static_cast<char*>(std::calloc(1, 64));
    const SMemBlockHeader fake{8, MEM_GUARD1, MEM_GUARD2, 0};
    std::memcpy(foreign, &fake, sizeof fake);
    EXPECT_FALSE(MemoryManager_IsOwn(foreign + 16));
    // A foreign pointer at the start of its block: nothing before it is read.
    EXPECT_FALSE(MemoryManager_IsOwn(foreign));
    MemoryManager_Free(foreign);   // handed back to the system allocator
    // Among many blocks freed in any order, every live one stays ours.
    std::vector<void*> blocks;
    for (int i = 0; i < 5000; ++i) blocks.push_back(MEM_ALLOC(1 + i % 40));
    void* gone = blocks.back();
    blocks.pop_back();
    MemoryManager_Free(gone);
    for (void* b : blocks) ASSERT_TRUE(MemoryManager_IsOwn(b));
    for (size_t i = 0; i < blocks.size(); i += 2) MemoryManager_Free(blocks[i]);
    for (size_t i = 1; i < blocks.size(); i += 2) {
        ASSERT_TRUE(MemoryManager_IsOwn(blocks[i]));
        MemoryManager_Free(blocks[i]);
    }
}

TEST(MemoryManager, ReAllocNeverShrinksAndClearsGrowth)
{
    auto* p = static_cast<unsigned char*>(MEM_ALLOC(16));
    std::memset(p, 0xAB, 16);
    EXPECT_EQ(MEM_REALLOC(p, 8), p);
    EXPECT_EQ(MemoryManager_Size(p), 16u);
    EXPECT_EQ(MEM_REALLOC(p, 0), p);

    const int64_t before = MemoryManager_Total();
    auto* q = static_cast<unsigned char*>(MEM_REALLOC(p, 32));
    EXPECT_NE(q, p);
    EXPECT_EQ(MemoryManager_Size(q), 32u);
    EXPECT_EQ(MemoryManager_Total(), before + 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(q[i], 0xAB) << i;
    for (int i = 16; i < 32; ++i) EXPECT_EQ(q[i], 0) << i;
    MemoryManager_Free(q);

    auto* fresh = static_cast<unsigned char*>(MEM_REALLOC(nullptr, 5));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fresh[i], 0);
    MemoryManager_Free(fresh);
}

TEST(MemoryManagerDeathTest, ReAllocOfForeignPointerStops)
{
    void* foreign = std::malloc(32);
    EXPECT_DEATH(MemoryManager_ReAlloc(foreign, 64, __FILE__, __LINE__), "");
    std::free(foreign);
}

namespace {
struct Counted {
    static int live;
    Counted() { ++live; }
    ~Counted() { --live; }
};
int Counted::live = 0;
} // namespace

TEST(OwningArrays, SetLengthAndInsert)
{
    {
        cARRAY_CLASS<Counted> a;
        a.SetLength(3);
        for (int i = 0; i < 3; ++i) a[i] = new Counted;
        EXPECT_EQ(Counted::live, 3);
        Counted* kept[3] = {a[0], a[1], a[2]};
        a.SetLength(1);   // shrinking to non-zero destroys none
        EXPECT_EQ(Counted::live, 3);
        delete kept[1];
        delete kept[2];
        a.SetLength(0);
        EXPECT_EQ(Counted::live, 0);
        EXPECT_EQ(a.items, nullptr);
        EXPECT_EQ(a.GetLength(), 0);
    }
    int x = 1, y = 2, z = 3;
    cARRAY_BASE<int, detail::FreeOwnBlock> b;   // holds foreign pointers: never freed
    b.SetLength(2);
    b[0] = &x;
    b[1] = &y;
    b.Insert(0, &z);
    ASSERT_EQ(b.GetLength(), 3);
    EXPECT_EQ(b[0], &z);
    EXPECT_EQ(b[1], &x);
    EXPECT_EQ(b[2], &y);
    EXPECT_EQ(decltype(b)::LengthOf(nullptr), 0);
}
