// Asynchronous request contexts and event posting. Every piece of work that
// finishes outside the script's own flow (HTTP requests, buffer saves and
// loads, audio groups, recording, platform replies, dialogs) is a context in
// one list, g_AsyncRequestList. Once per frame the asynchronous stage walks
// it: a complete context builds its result map, the event (7, subtype) runs
// with that map as async_load, the map is destroyed and the context freed.
// Contexts are pushed at the head, so of those completing in one frame the
// newest is delivered first.
#pragma once

#include <atomic>
#include <cstdint>

struct HTTP_REQ_CONTEXT;

// Called once when the context is complete: writes the id of its result map
// (or leaves -1) and returns the event subtype.
using AsyncProcessFn = int32_t (*)(HTTP_REQ_CONTEXT* context, void* userData, int32_t* asyncMapId);
// Called after the event, just before the context is destroyed.
using AsyncCleanupFn = void (*)(HTTP_REQ_CONTEXT* context);
// Called at every visit of the walk while the context is active.
using AsyncFrameFn = void (*)(HTTP_REQ_CONTEXT* context);

enum EAsyncState : int32_t {
    ASYNC_STATE_STARTED = 1,
    ASYNC_STATE_DOWNLOADING = 3,   // response headers in, body coming
    ASYNC_STATE_GET_SENT = 5,
    ASYNC_STATE_POST_SENT = 6,
    ASYNC_STATE_COMPLETE = 7,      // deliver at the next asynchronous stage
    ASYNC_STATE_POST_WAITING = 8,
    ASYNC_STATE_GET_WAITING = 9,
    ASYNC_STATE_FULL_WAITING = 10,
};

// The base of every context. The words a worker thread writes while the main
// thread may read them are atomic.
struct HTTP_REQ_CONTEXT {
    // Pushes the context at the head of the list: active, state 1, the next
    // request id; a buffer of bufferSize bytes filled with 0xFF when above 0;
    // the URL copied when given.
    HTTP_REQ_CONTEXT(const char* url, int32_t bufferSize, AsyncProcessFn process, AsyncCleanupFn cleanup,
                     void* userData);
    virtual ~HTTP_REQ_CONTEXT();
    HTTP_REQ_CONTEXT(const HTTP_REQ_CONTEXT&) = delete;
    HTTP_REQ_CONTEXT& operator=(const HTTP_REQ_CONTEXT&) = delete;
    // Frees the buffer and the URL copy, and destroys the response-header map.
    void ReleaseData();

    HTTP_REQ_CONTEXT* next = nullptr;
    uint8_t active = 1;
    std::atomic<int32_t> state{ASYNC_STATE_STARTED};
    AsyncProcessFn process = nullptr;
    AsyncCleanupFn cleanup = nullptr;
    AsyncFrameFn frame = nullptr;
    void* userData = nullptr;
    char* url = nullptr;
    int32_t id = 0;
    std::atomic<int32_t> httpStatus{200};
    std::atomic<int32_t> headerMap{-1};
    int32_t dialog = 0;
    uint8_t* buffer = nullptr;
    int32_t bufferCapacity = 0;
    std::atomic<int32_t> bytesReceived{0};
    std::atomic<int32_t> contentLength{-1};
};

extern HTTP_REQ_CONTEXT* g_AsyncRequestList;
// The id the next context gets; every context (posted events too) takes one.
extern int32_t g_AsyncRequestNextId;
// async_load: the map id of the asynchronous event being run, -1 outside one.
extern int32_t g_AsyncLoadMapId;

// The user data of a posted event.
struct SAsyncPostedEvent {
    int32_t mapId;
    int32_t subtype;
    int32_t bufferId;   // -1 when none
};

// Wraps a ready map into a complete context, delivered at the next stage; the
// context owns the map from then on (and the buffer, deleted after the event).
void Async_PostEvent(int32_t mapId, int32_t subtype);
void Async_PostEventWithBuffer(int32_t mapId, int32_t bufferId, int32_t subtype);
int32_t Async_PostedEventProcess(HTTP_REQ_CONTEXT* context, void* userData, int32_t* asyncMapId);
void Async_PostedEventCleanup(HTTP_REQ_CONTEXT* context);

// The progress map of a context that is downloading: {"id", "status" 1, "url",
// "contentLength", "sizeDownloaded"}; returns 62.
int32_t HttpAsyncResultMap(HTTP_REQ_CONTEXT* context, void* userData, int32_t* asyncMapId);

// The walk of the asynchronous stage (after the HTTP thread poll).
void Async_ProcessRequestList();
// Shut-down: the list is forgotten, not walked (a worker thread may still
// hold a context).
void Async_ForgetRequests();

// Raises the event (7, subtype) in every instance whose object handles it,
// with async_load as set; subtypes other than 60-64, 67 and 69-75 raise
// nothing. Provided by event dispatch.
void PerformAsyncEvent(int subtype);

// Sees every event the walk hands to event dispatch, with the async_load map
// id, just before dispatch runs it (null: none). For tests and diagnostics.
using AsyncEventObserver = void (*)(int subtype, int32_t asyncMapId);
void Async_SetEventObserver(AsyncEventObserver observer);
// Shows the observer an event raised outside the request list (the in-app
// purchase events).
void Async_NotifyEventObserver(int subtype, int32_t mapId);
