// Asynchronous requests: HTTP transfers and the dialog requests built on
// them. Every request is on one global list, newest first; the asynchronous
// stage of the frame (HandleAsyncEvents) services the list, raises the
// requests' events and deletes the finished ones.
#pragma once

#include <cstdint>

// Request states.
constexpr int32_t HTTP_STATE_RUNNING = 1;
constexpr int32_t HTTP_STATE_ARRIVING = 3;   // data is arriving
constexpr int32_t HTTP_STATE_COMPLETE = 7;
constexpr int32_t HTTP_STATE_FAILED = 9;

struct HTTP_REQ_CONTEXT {
    // Runs every frame while the request is on the list.
    using ProcessCallback = void (*)(HTTP_REQ_CONTEXT* request);
    // Runs once the request is complete: returns the asynchronous event
    // subtype to raise (below 60: none) and may store the id of a result map.
    using CompletionCallback = int32_t (*)(HTTP_REQ_CONTEXT* request, void* user, int32_t* mapId);
    // Runs before the request is deleted; frees what the user data holds.
    using CleanupCallback = void (*)(HTTP_REQ_CONTEXT* request);

    // Puts the request at the head of the global list, running, with the
    // next request id and status 200. The address is copied (null: none).
    HTTP_REQ_CONTEXT(const char* address, int32_t bufferSize, CompletionCallback completion, CleanupCallback cleanup,
                     void* user);
    // Takes the request off the list when it is still on it and frees its
    // texts.
    virtual ~HTTP_REQ_CONTEXT();
    HTTP_REQ_CONTEXT(const HTTP_REQ_CONTEXT&) = delete;
    HTTP_REQ_CONTEXT& operator=(const HTTP_REQ_CONTEXT&) = delete;

    int32_t id = 0;
    int32_t status = 200;
    int32_t state = HTTP_STATE_RUNNING;
    char* url = nullptr;                 // owned copy, or null
    char* data = nullptr;                // the answer (owned), or null
    int32_t dataSize = 0;                // bytes allocated for the answer
    int32_t dataLength = 0;              // bytes received
    int64_t contentLength = 0;           // the size the server announced
    ProcessCallback process = nullptr;
    CompletionCallback completion = nullptr;
    CleanupCallback cleanup = nullptr;
    void* user = nullptr;
    HTTP_REQ_CONTEXT* next = nullptr;    // the global list
};

// The head of the global request list (newest first).
extern HTTP_REQ_CONTEXT* g_pHttpRequestList;
// Takes the request off the global list (nothing when it is not on it).
void HttpRequest_Unlink(HTTP_REQ_CONTEXT* request);

// Once per frame: reaps finished HTTP worker threads.
void LoadSave_PollHttpThreads();
