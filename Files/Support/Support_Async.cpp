#include "Files/Support/Support_Async.h"

#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"

HTTP_REQ_CONTEXT* g_AsyncRequestList = nullptr;
int32_t g_AsyncRequestNextId = 0;
int32_t g_AsyncLoadMapId = -1;

namespace async_detail {

AsyncEventObserver g_AsyncEventObserver = nullptr;

// Destroys a result map when its id still names one.
void AsyncDestroyMap(int32_t id)
{
    if (id >= 0 && DsMap_Get(id) != nullptr) DsMap_DestroyId(id);
}

void AsyncRaise(int32_t subtype)
{
    if (g_AsyncEventObserver != nullptr) g_AsyncEventObserver(subtype, g_AsyncLoadMapId);
    PerformAsyncEvent(subtype);
}

} // namespace async_detail

using namespace async_detail;

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(const char* requestUrl, int32_t bufferSize, AsyncProcessFn processFn,
                                   AsyncCleanupFn cleanupFn, void* data)
    : process(processFn), cleanup(cleanupFn), userData(data)
{
    next = g_AsyncRequestList;
    g_AsyncRequestList = this;
    if (bufferSize > 0) {
        buffer = static_cast<uint8_t*>(MEM_ALLOC(size_t(bufferSize)));
        std::memset(buffer, 0xFF, size_t(bufferSize));
        bufferCapacity = bufferSize;
    }
    id = g_AsyncRequestNextId++;
    if (requestUrl != nullptr) url = String_Duplicate(requestUrl);
}

HTTP_REQ_CONTEXT::~HTTP_REQ_CONTEXT() { ReleaseData(); }

void HTTP_REQ_CONTEXT::ReleaseData()
{
    MemoryManager_Free(buffer);
    buffer = nullptr;
    bufferCapacity = 0;
    MemoryManager_Free(url);
    url = nullptr;
    const int32_t map = headerMap.exchange(-1);
    AsyncDestroyMap(map);
}

// ---- Posted events --------------------------------------------------------------------

void Async_PostEventWithBuffer(int32_t mapId, int32_t bufferId, int32_t subtype)
{
    auto* record = static_cast<SAsyncPostedEvent*>(MEM_ALLOC(sizeof(SAsyncPostedEvent)));
    record->mapId = mapId;
    record->subtype = subtype;
    record->bufferId = bufferId;
    auto* context = new HTTP_REQ_CONTEXT(nullptr, 0, Async_PostedEventProcess, Async_PostedEventCleanup, record);
    context->state = ASYNC_STATE_COMPLETE;
}

void Async_PostEvent(int32_t mapId, int32_t subtype) { Async_PostEventWithBuffer(mapId, -1, subtype); }

int32_t Async_PostedEventProcess(HTTP_REQ_CONTEXT* /*context*/, void* userData, int32_t* asyncMapId)
{
    const auto* record = static_cast<const SAsyncPostedEvent*>(userData);
    *asyncMapId = record->mapId;
    return record->subtype;
}

void Async_PostedEventCleanup(HTTP_REQ_CONTEXT* context)
{
    auto* record = static_cast<SAsyncPostedEvent*>(context->userData);
    if (record == nullptr) return;
    AsyncDestroyMap(record->mapId);
    if (record->bufferId >= 0) Buffer_Delete(record->bufferId);
    MemoryManager_Free(record);
    context->userData = nullptr;
}

int32_t HttpAsyncResultMap(HTTP_REQ_CONTEXT* context, void* /*userData*/, int32_t* asyncMapId)
{
    *asyncMapId = DsMap_CreateFrom(5, "id", double(context->id), static_cast<const char*>(nullptr), "status", 1.0,
                                   static_cast<const char*>(nullptr), "url", 0.0, static_cast<const char*>(context->url),
                                   "contentLength", double(context->contentLength.load()),
                                   static_cast<const char*>(nullptr), "sizeDownloaded",
                                   double(context->bytesReceived.load()), static_cast<const char*>(nullptr));
    return 62;
}

// ---- The walk ---------------------------------------------------------------------------

void Async_ProcessRequestList()
{
    HTTP_REQ_CONTEXT* previous = nullptr;
    HTTP_REQ_CONTEXT* context = g_AsyncRequestList;
    while (context != nullptr) {
        if (!context->active) {
            previous = context;
            context = context->next;
            continue;
        }
        if (context->frame != nullptr) context->frame(context);
        const int32_t state = context->state.load();
        if (state == ASYNC_STATE_DOWNLOADING && context->process != nullptr) {
            g_AsyncLoadMapId = -1;
            HttpAsyncResultMap(context, context->userData, &g_AsyncLoadMapId);
            AsyncRaise(62);
            AsyncDestroyMap(g_AsyncLoadMapId);
            g_AsyncLoadMapId = -1;
        } else if (state == ASYNC_STATE_COMPLETE) {
            // Unlinked first: the event may add contexts at the head.
            if (previous != nullptr) previous->next = context->next;
            else g_AsyncRequestList = context->next;
            g_AsyncLoadMapId = -1;
            if (context->process != nullptr) {
                const int32_t subtype = context->process(context, context->userData, &g_AsyncLoadMapId);
                if (subtype >= 60) AsyncRaise(subtype);
            }
            AsyncDestroyMap(g_AsyncLoadMapId);
            g_AsyncLoadMapId = -1;
            if (context->cleanup != nullptr) context->cleanup(context);
            delete context;
            previous = nullptr;
            context = g_AsyncRequestList;
            continue;
        }
        previous = context;
        context = context->next;
    }
}

void Async_ForgetRequests() { g_AsyncRequestList = nullptr; }

void Async_SetEventObserver(AsyncEventObserver observer) { g_AsyncEventObserver = observer; }

void Async_NotifyEventObserver(int subtype, int32_t mapId)
{
    if (g_AsyncEventObserver != nullptr) g_AsyncEventObserver(subtype, mapId);
}
