// HTTP requests: each runs on a worker thread of its own and fills the
// receive buffer of its request context; at most eight run at once and later
// ones wait in the context list until a worker ends. Once per frame the main
// thread reaps the workers that ended, sets their contexts complete and
// starts the oldest waiting request.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Files/Support/Support_Async.h"

constexpr int32_t HTTP_BUFFER_SIZE = 0x20000;
constexpr int32_t HTTP_MAX_WORKERS = 8;
// Responses larger than this are abandoned (the counts are 32-bit).
constexpr int64_t HTTP_MAX_RESPONSE = 512ll * 1024 * 1024;

struct HTTP_REQ_CONTEXT_WIN32 : HTTP_REQ_CONTEXT {
    // The body (bodyLength -1: a zero-terminated text) goes to the start of
    // the buffer, which is enlarged first when it does not fit.
    HTTP_REQ_CONTEXT_WIN32(const char* url, int32_t bufferSize, AsyncProcessFn process, AsyncCleanupFn cleanup,
                           void* userData, const void* body, int32_t bodyLength);
    ~HTTP_REQ_CONTEXT_WIN32() override;

    int32_t bodyLength = 0;
    std::string errorText;           // last failure of the worker; empty when none
    std::string rawHeaders;          // response header lines, parsed on the main thread
    bool headersReceived = false;
    std::atomic<bool> workerDone{false};
};

struct HTTP_REQ_CONTEXT_FULL : HTTP_REQ_CONTEXT_WIN32 {
    HTTP_REQ_CONTEXT_FULL(const char* url, const char* method, const char* headerText, const void* body,
                          int32_t bodyLength, AsyncProcessFn process, AsyncCleanupFn cleanup, void* userData);
    std::string method;
    std::string headerText;
};

// Start a request (main thread). The request id is g_AsyncRequestNextId read
// before the call.
void LoadSave_HttpGet(const char* url, AsyncProcessFn process, AsyncCleanupFn cleanup, void* userData);
void LoadSave_HttpPost(const char* url, const char* body, AsyncProcessFn process, AsyncCleanupFn cleanup,
                       void* userData);
void LoadSave_HttpRequest(const char* url, const char* method, const char* headerText, const void* body,
                          int32_t bodyLength, AsyncProcessFn process, AsyncCleanupFn cleanup, void* userData);

// Reaps ended workers (main thread, once per frame, before the list walk).
void LoadSave_PollHttpThreads();
// Starts the oldest waiting request, if any.
void LoadSave_StartWaitingHttpRequest();
// The workers running now.
int32_t LoadSave_HttpWorkerCount();
// Builds the response-header map of a context from its raw header lines:
// "Key: value" lines give entries (first value kept), others are skipped.
void HttpResponseHeaders_Parse(HTTP_REQ_CONTEXT* context, const char* rawHeaders);
