#include "Files/Support/LoadSave_Http.h"

#include <cstring>
#include <string>

#include "Files/Code/Code_Error.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"
#include "Port/WinINet/WinINet.h"
#include "Port/Win32/System.h"

namespace {

struct SHttpThread {
    PortThread* thread;
    HTTP_REQ_CONTEXT_WIN32* context;
};

SHttpThread g_HttpThreads[HTTP_MAX_WORKERS];
int32_t g_HttpThreadCount = 0;

enum class HttpWorkerKind { Get, Post, Full };

// Makes the context's buffer hold at least capacity bytes (worker thread:
// the main thread does not touch the buffer until the worker has ended).
void HttpEnsureCapacity(HTTP_REQ_CONTEXT* context, int64_t capacity)
{
    if (capacity <= context->bufferCapacity) return;
    context->buffer = static_cast<uint8_t*>(MEM_REALLOC(context->buffer, size_t(capacity)));
    context->bufferCapacity = int32_t(capacity);
}

// Fills the context from the response as it arrives.
class HttpContextSink : public PortHttpSink {
public:
    explicit HttpContextSink(HTTP_REQ_CONTEXT_WIN32* c) : context(c) {}
    void OnResponse(int32_t status, const std::string& rawHeaders, int64_t contentLength) override
    {
        context->httpStatus = status;
        context->rawHeaders = rawHeaders;
        context->headersReceived = true;
        context->state = ASYNC_STATE_DOWNLOADING;
        if (contentLength >= 0) {
            context->contentLength = int32_t(contentLength > HTTP_MAX_RESPONSE ? HTTP_MAX_RESPONSE : contentLength);
            if (contentLength < HTTP_MAX_RESPONSE && context->bufferCapacity < contentLength)
                HttpEnsureCapacity(context, contentLength + 1);
        }
    }
    bool OnBody(const uint8_t* bytes, size_t count) override
    {
        const int64_t received = context->bytesReceived.load();
        const int64_t needed = received + int64_t(count);
        if (needed > HTTP_MAX_RESPONSE) {
            tooLarge = true;
            return false;
        }
        if (needed > context->bufferCapacity) {
            int64_t grown = int64_t(context->bufferCapacity) * 3 / 2;
            if (grown < needed) grown = needed;
            if (grown > HTTP_MAX_RESPONSE) grown = HTTP_MAX_RESPONSE;
            HttpEnsureCapacity(context, grown);
        }
        std::memcpy(context->buffer + received, bytes, count);
        context->bytesReceived = int32_t(needed);
        return true;
    }
    HTTP_REQ_CONTEXT_WIN32* context;
    bool tooLarge = false;
};

template <HttpWorkerKind Kind>
void* HttpWorker(void* argument)
{
    auto* context = static_cast<HTTP_REQ_CONTEXT_WIN32*>(argument);
    PortHttpRequest request;
    request.url = context->url;
    if (Kind == HttpWorkerKind::Get) {
        request.method = "GET";
        context->state = ASYNC_STATE_GET_SENT;
    } else if (Kind == HttpWorkerKind::Post) {
        request.method = "POST";
        request.formBody = true;
        context->state = ASYNC_STATE_POST_SENT;
    } else {
        auto* full = static_cast<HTTP_REQ_CONTEXT_FULL*>(context);
        request.method = full->method.c_str();
        request.headerText = full->headerText.c_str();
        if (full->method == "POST")
            context->state = ASYNC_STATE_POST_SENT;
        else if (full->method == "GET")
            context->state = ASYNC_STATE_GET_SENT;
    }
    if (Kind != HttpWorkerKind::Get && context->bodyLength > 0) {
        request.body = context->buffer;
        request.bodyLength = size_t(context->bodyLength);
    }
    // The response overwrites the buffer from its start, so the body is sent
    // from a copy.
    std::string body;
    if (request.body != nullptr) {
        body.assign(reinterpret_cast<const char*>(request.body), request.bodyLength);
        request.body = reinterpret_cast<const uint8_t*>(body.data());
    }
    HttpContextSink sink(context);
    std::string error;
    if (!Port_HttpPerform(request, &sink, &error)) {
        if (sink.tooLarge) error = "InternetReadFile: the response is larger than the limit";
        if (error.size() > 511) error.resize(511);
        context->errorText = error;
    }
    context->workerDone.store(true, std::memory_order_release);
    return nullptr;
}

using HttpWorkerFn = void* (*)(void*);

HttpWorkerFn HttpWorkerFor(int32_t waitingState)
{
    if (waitingState == ASYNC_STATE_POST_WAITING) return HttpWorker<HttpWorkerKind::Post>;
    if (waitingState == ASYNC_STATE_FULL_WAITING) return HttpWorker<HttpWorkerKind::Full>;
    return HttpWorker<HttpWorkerKind::Get>;
}

// Unlinks a context from the request list and destroys it.
void HttpRemoveRequest(HTTP_REQ_CONTEXT* context)
{
    HTTP_REQ_CONTEXT** link = &g_AsyncRequestList;
    while (*link != nullptr && *link != context) link = &(*link)->next;
    if (*link == context) *link = context->next;
    delete context;
}

// False when eight workers run. A thread that cannot be created drops the
// request (reported) and counts as started.
bool HttpStartThread(HTTP_REQ_CONTEXT_WIN32* context, HttpWorkerFn worker)
{
    if (g_HttpThreadCount >= HTTP_MAX_WORKERS) return false;
    PortThread* thread = nullptr;
    const int error = Port_CreateThread(&thread, worker, context);
    if (error != 0) {
        DebugConsole.Output("Create Http Thread: %s\n", std::strerror(error));
        HttpRemoveRequest(context);
        return true;
    }
    g_HttpThreads[g_HttpThreadCount++] = {thread, context};
    return true;
}

void HttpStartOrWait(HTTP_REQ_CONTEXT_WIN32* context, int32_t waitingState)
{
    if (!HttpStartThread(context, HttpWorkerFor(waitingState))) context->state = waitingState;
}

} // namespace

HTTP_REQ_CONTEXT_WIN32::HTTP_REQ_CONTEXT_WIN32(const char* requestUrl, int32_t bufferSize, AsyncProcessFn processFn,
                                               AsyncCleanupFn cleanupFn, void* data, const void* body,
                                               int32_t length)
    : HTTP_REQ_CONTEXT(requestUrl, bufferSize, processFn, cleanupFn, data)
{
    if (body == nullptr) return;
    const int64_t n = length < 0 ? int64_t(std::strlen(static_cast<const char*>(body))) : int64_t(length);
    if (n > bufferCapacity) {
        MemoryManager_Free(buffer);
        buffer = static_cast<uint8_t*>(MEM_ALLOC(size_t(n)));
        bufferCapacity = int32_t(n);
    }
    if (n > 0) std::memcpy(buffer, body, size_t(n));
    bodyLength = int32_t(n);
}

HTTP_REQ_CONTEXT_WIN32::~HTTP_REQ_CONTEXT_WIN32() = default;

HTTP_REQ_CONTEXT_FULL::HTTP_REQ_CONTEXT_FULL(const char* requestUrl, const char* verb, const char* headers,
                                             const void* body, int32_t length, AsyncProcessFn processFn,
                                             AsyncCleanupFn cleanupFn, void* data)
    : HTTP_REQ_CONTEXT_WIN32(requestUrl, HTTP_BUFFER_SIZE, processFn, cleanupFn, data, body, length),
      method(verb != nullptr ? verb : ""), headerText(headers != nullptr ? headers : "")
{
}

void LoadSave_HttpGet(const char* url, AsyncProcessFn process, AsyncCleanupFn cleanup, void* userData)
{
    auto* context = new HTTP_REQ_CONTEXT_WIN32(url, HTTP_BUFFER_SIZE, process, cleanup, userData, nullptr, 0);
    HttpStartOrWait(context, ASYNC_STATE_GET_WAITING);
}

void LoadSave_HttpPost(const char* url, const char* body, AsyncProcessFn process, AsyncCleanupFn cleanup,
                       void* userData)
{
    auto* context =
        new HTTP_REQ_CONTEXT_WIN32(url, HTTP_BUFFER_SIZE, process, cleanup, userData, body != nullptr ? body : "", -1);
    HttpStartOrWait(context, ASYNC_STATE_POST_WAITING);
}

void LoadSave_HttpRequest(const char* url, const char* method, const char* headerText, const void* body,
                          int32_t bodyLength, AsyncProcessFn process, AsyncCleanupFn cleanup, void* userData)
{
    auto* context = new HTTP_REQ_CONTEXT_FULL(url, method, headerText, body, bodyLength, process, cleanup, userData);
    HttpStartOrWait(context, ASYNC_STATE_FULL_WAITING);
}

void HttpResponseHeaders_Parse(HTTP_REQ_CONTEXT* context, const char* rawHeaders)
{
    const int32_t id = DsMap_Create();
    context->headerMap = id;
    CDS_HashMap* map = DsMap_Get(id);
    const char* p = rawHeaders;
    while (*p != '\0') {
        const size_t n = std::strcspn(p, "\r\n");
        const std::string line(p, n);
        const size_t colon = line.find(": ");
        if (colon != std::string::npos)
            map->AddKeyValue(line.substr(0, colon).c_str(), 0.0, line.substr(colon + 2).c_str());
        p += n;
        while (*p == '\r' || *p == '\n') ++p;
    }
}

void LoadSave_PollHttpThreads()
{
    for (int32_t i = 0; i < g_HttpThreadCount; ++i) {
        HTTP_REQ_CONTEXT_WIN32* context = g_HttpThreads[i].context;
        if (!context->workerDone.load(std::memory_order_acquire)) continue;
        Port_JoinThread(g_HttpThreads[i].thread);
        if (!context->errorText.empty()) DebugConsole.Output("HttpError:%s\n", context->errorText.c_str());
        // The header map is made here, on the main thread, which owns the map table.
        if (context->headersReceived) HttpResponseHeaders_Parse(context, context->rawHeaders.c_str());
        context->state = ASYNC_STATE_COMPLETE;
        g_HttpThreads[i] = g_HttpThreads[--g_HttpThreadCount];
        if (g_HttpThreadCount >= HTTP_MAX_WORKERS - 1) LoadSave_StartWaitingHttpRequest();
    }
}

void LoadSave_StartWaitingHttpRequest()
{
    // Contexts are pushed at the head, so the last waiting one is the oldest.
    HTTP_REQ_CONTEXT_WIN32* oldest = nullptr;
    int32_t oldestState = 0;
    for (HTTP_REQ_CONTEXT* c = g_AsyncRequestList; c != nullptr; c = c->next) {
        const int32_t state = c->state.load();
        if (c->active && (state == ASYNC_STATE_POST_WAITING || state == ASYNC_STATE_GET_WAITING ||
                          state == ASYNC_STATE_FULL_WAITING)) {
            oldest = static_cast<HTTP_REQ_CONTEXT_WIN32*>(c);
            oldestState = state;
        }
    }
    if (oldest == nullptr) return;
    oldest->state = ASYNC_STATE_STARTED;
    if (!HttpStartThread(oldest, HttpWorkerFor(oldestState))) oldest->state = oldestState;
}

int32_t LoadSave_HttpWorkerCount() { return g_HttpThreadCount; }
