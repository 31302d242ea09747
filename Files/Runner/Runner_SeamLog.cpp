#include "Files/Runner/Runner_SeamLog.h"

#include <cstring>

namespace {
SSeamCall g_SeamLogCalls[SEAM_LOG_CAPACITY];
int g_SeamLogCount = 0;
} // namespace

void SeamLog_Record(const char* name, const uint8_t* chunk, uint32_t size)
{
    if (g_SeamLogCount >= SEAM_LOG_CAPACITY) return;
    g_SeamLogCalls[g_SeamLogCount++] = SSeamCall{name, chunk, size};
}

int SeamLog_Count()
{
    return g_SeamLogCount;
}

const SSeamCall* SeamLog_Get(int i)
{
    return i >= 0 && i < g_SeamLogCount ? &g_SeamLogCalls[i] : nullptr;
}

int SeamLog_CountOf(const char* name)
{
    int n = 0;
    for (int i = 0; i < g_SeamLogCount; ++i)
        if (std::strcmp(g_SeamLogCalls[i].name, name) == 0) ++n;
    return n;
}

const SSeamCall* SeamLog_Find(const char* name)
{
    for (int i = g_SeamLogCount - 1; i >= 0; --i)
        if (std::strcmp(g_SeamLogCalls[i].name, name) == 0) return &g_SeamLogCalls[i];
    return nullptr;
}

void SeamLog_Clear()
{
    g_SeamLogCount = 0;
}
