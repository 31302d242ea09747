#include "Files/Function/Function_Http.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/IO/IO_Path.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/LoadSave_Http.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"

namespace {

const char* const kHttpNoText = nullptr;

// Only "http://" and "https://" URLs (compared with case) are requested.
bool HttpUrlAllowed(const ScriptValue* v)
{
    if (v->Kind() != KIND_STRING || v->str == nullptr) return false;
    return std::strncmp(v->str, "http://", 7) == 0 || std::strncmp(v->str, "https://", 8) == 0;
}

const char* HttpUrlOf(const HTTP_REQ_CONTEXT* context) { return context->url != nullptr ? context->url : ""; }

// The user data of a request whose response goes into a buffer: the buffer's
// id and stamp, so a buffer deleted meanwhile is never written.
struct SHttpBufferTarget {
    int32_t id;
    uint32_t serial;
};

} // namespace

bool Http_HeaderText(int32_t mapId, std::string* text, int32_t* contentLength)
{
    text->clear();
    if (contentLength != nullptr) *contentLength = -1;
    CDS_HashMap* map = DsMap_Get(mapId);
    if (map == nullptr) return false;
    for (SHashNode* node = map->FirstNode(); node != nullptr; node = map->NextNode(node)) {
        const ScriptValue& key = node->entry.key;
        const ScriptValue& value = node->entry.value;
        if (key.Kind() != KIND_STRING || value.Kind() != KIND_STRING || key.str == nullptr || value.str == nullptr)
            return false;
        // A line break inside a header would let a value add headers of its own.
        if (std::strpbrk(key.str, "\r\n") != nullptr || std::strpbrk(value.str, "\r\n") != nullptr) return false;
        text->append(key.str).append(": ").append(value.str).append("\r\n");
        if (contentLength != nullptr && std::strcmp(key.str, "Content-Length") == 0)
            *contentLength = int32_t(std::strtol(value.str, nullptr, 10));
    }
    return true;
}

int32_t Http_ProcessText(HTTP_REQ_CONTEXT* context, void*, int32_t* asyncMapId)
{
    const int32_t received = context->bytesReceived.load();
    std::string result;
    if (received > 0 && context->buffer != nullptr) {
        const char* bytes = reinterpret_cast<const char*>(context->buffer);
        result.assign(bytes, strnlen(bytes, size_t(received)));
    }
    *asyncMapId = DsMap_CreateFrom(6, "id", double(context->id), kHttpNoText, "url", 0.0, HttpUrlOf(context),
                                   "result", 0.0, result.c_str(), "http_status", double(context->httpStatus.load()),
                                   kHttpNoText, "response_headers", double(context->headerMap.load()), kHttpNoText,
                                   "status", received > 0 ? 0.0 : -1.0, kHttpNoText);
    return 62;
}

int32_t Http_ProcessFile(HTTP_REQ_CONTEXT* context, void* userData, int32_t* asyncMapId)
{
    char* path = static_cast<char*>(userData);
    const int32_t received = context->bytesReceived.load();
    const bool written = path != nullptr && LoadSave_WriteFile(path, context->buffer, received > 0 ? received : 0);
    *asyncMapId = DsMap_CreateFrom(6, "id", double(context->id), kHttpNoText, "url", 0.0, HttpUrlOf(context),
                                   "result", 0.0, path != nullptr ? path : "", "http_status",
                                   double(context->httpStatus.load()), kHttpNoText, "response_headers",
                                   double(context->headerMap.load()), kHttpNoText, "status", written ? 0.0 : -1.0,
                                   kHttpNoText);
    MemoryManager_Free(path);
    context->userData = nullptr;
    return 62;
}

int32_t Http_ProcessBuffer(HTTP_REQ_CONTEXT* context, void* userData, int32_t* asyncMapId)
{
    auto* target = static_cast<SHttpBufferTarget*>(userData);
    const int32_t received = context->bytesReceived.load();
    double position = 0.0;
    if (target != nullptr && Buffer_IsSame(target->id, target->serial)) {
        IBuffer* buffer = Buffer_Get(target->id);
        if (received > 0) {
            const int32_t end = Buffer_CopyFromMemory(buffer, context->buffer, received, 0, received,
                                                      buffer->Position(), true, false, false);
            if (end >= 0) buffer->Seek(eBufferSeek_Start, end);
        } else {
            buffer->Seek(eBufferSeek_Start, 0);
        }
        position = double(buffer->Position());
    }
    *asyncMapId = DsMap_CreateFrom(8, "id", double(context->id), kHttpNoText, "url", 0.0, HttpUrlOf(context),
                                   "result", position, kHttpNoText, "http_status",
                                   double(context->httpStatus.load()), kHttpNoText, "response_headers",
                                   double(context->headerMap.load()), kHttpNoText, "contentLength", double(received),
                                   kHttpNoText, "sizeDownloaded", double(received), kHttpNoText, "status",
                                   received > 0 ? 0.0 : -1.0, kHttpNoText);
    MemoryManager_Free(target);
    context->userData = nullptr;
    return 62;
}

void Http_GetBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 1 || !HttpUrlAllowed(&args[0])) return;
    const int32_t id = g_AsyncRequestNextId;
    LoadSave_HttpGet(args[0].str, Http_ProcessText, nullptr, nullptr);
    ScriptValue_SetReal(result, double(id));
}

void Http_PostStringBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 2 || !HttpUrlAllowed(&args[0]) || args[1].Kind() != KIND_STRING) return;
    const int32_t id = g_AsyncRequestNextId;
    LoadSave_HttpPost(args[0].str, args[1].str != nullptr ? args[1].str : "", Http_ProcessText, nullptr, nullptr);
    ScriptValue_SetReal(result, double(id));
}

void Http_GetFileBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 2 || !HttpUrlAllowed(&args[0]) || args[1].Kind() != KIND_STRING) return;
    char mapped[1024];
    if (!LoadSave_SavePath(mapped, sizeof mapped, args[1].str)) return;
    File_EnsureFolder(mapped);
    const int32_t id = g_AsyncRequestNextId;
    LoadSave_HttpGet(args[0].str, Http_ProcessFile, nullptr, String_Duplicate(mapped));
    ScriptValue_SetReal(result, double(id));
}

void Http_RequestBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 4) return;
    std::string headers;
    int32_t contentLength = -1;
    if (!Http_HeaderText(Real_RoundToInt32(ScriptValue_ToReal(&args[2])), &headers, &contentLength)) return;
    if (!HttpUrlAllowed(&args[0]) || args[1].Kind() != KIND_STRING || args[1].str == nullptr) return;
    const char* url = args[0].str;
    const char* method = args[1].str;
    const int32_t id = g_AsyncRequestNextId;
    const uint32_t bodyKind = args[3].Kind();
    if (bodyKind == KIND_STRING) {
        LoadSave_HttpRequest(url, method, headers.c_str(), args[3].str != nullptr ? args[3].str : "", -1,
                             Http_ProcessText, nullptr, nullptr);
    } else if (bodyKind == KIND_REAL || bodyKind == KIND_INT32 || bodyKind == KIND_INT64) {
        const int32_t bufferId = Real_RoundToInt32(ScriptValue_ToReal(&args[3]));
        IBuffer* buffer = Buffer_Get(bufferId);
        if (buffer != nullptr && buffer->Position() != 0) {
            // The buffer's bytes from its start are the body: as many as the
            // "Content-Length" header says (never beyond the buffer), else up
            // to the first zero byte.
            const uint8_t* data = Buffer_GetDataPointer(buffer);
            const int32_t size = buffer->Size();
            int32_t length = contentLength;
            if (length < 0) length = int32_t(strnlen(reinterpret_cast<const char*>(data), size_t(size)));
            if (length > size) length = size;
            LoadSave_HttpRequest(url, method, headers.c_str(), data, length, Http_ProcessText, nullptr, nullptr);
        } else if (buffer != nullptr) {
            auto* target = static_cast<SHttpBufferTarget*>(MEM_ALLOC(sizeof(SHttpBufferTarget)));
            target->id = bufferId;
            target->serial = buffer->m_serial;
            LoadSave_HttpRequest(url, method, headers.c_str(), nullptr, 0, Http_ProcessBuffer, nullptr, target);
        } else {
            return;   // a number that names no buffer: no request
        }
    }
    ScriptValue_SetReal(result, double(id));
}

void Http_OfferBuiltins()
{
    Builtin_Offer("http_get", Http_GetBuiltin);
    Builtin_Offer("http_get_file", Http_GetFileBuiltin);
    Builtin_Offer("http_post_string", Http_PostStringBuiltin);
    Builtin_Offer("http_request", Http_RequestBuiltin);
}
