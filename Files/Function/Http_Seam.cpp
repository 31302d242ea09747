// SEAM: HTTP transfers (built-in function library) are not built yet; the
// HTTP layer replaces this file. Until then a request is only a record on
// the global list (nothing transfers its data), and there are no worker
// threads to reap.
#include "Files/Function/Http_Request.h"

#include "Files/Base/Value.h"
#include "Platform/MemoryManager.h"

HTTP_REQ_CONTEXT* g_pHttpRequestList = nullptr;

namespace {
// Shared by every asynchronous request.
int32_t g_HttpSeamNextId = 0;
} // namespace

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(const char* address, int32_t bufferSize, CompletionCallback completionCallback,
                                   CleanupCallback cleanupCallback, void* userData)
    : id(g_HttpSeamNextId++),
      url(String_Duplicate(address)),
      dataSize(bufferSize > 0 ? bufferSize : 0),
      completion(completionCallback),
      cleanup(cleanupCallback),
      user(userData),
      next(g_pHttpRequestList)
{
    g_pHttpRequestList = this;
}

HTTP_REQ_CONTEXT::~HTTP_REQ_CONTEXT()
{
    HttpRequest_Unlink(this);
    MemoryManager_Free(url);
    MemoryManager_Free(data);
}

void HttpRequest_Unlink(HTTP_REQ_CONTEXT* request)
{
    for (HTTP_REQ_CONTEXT** link = &g_pHttpRequestList; *link != nullptr; link = &(*link)->next) {
        if (*link == request) {
            *link = request->next;
            request->next = nullptr;
            return;
        }
    }
}

void LoadSave_PollHttpThreads() {}
