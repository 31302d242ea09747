// Backgrounds added or replaced from an http:// or https:// address: an HTTP
// GET on a worker thread whose answer is loaded into the background in the
// asynchronous stage of a later frame.
#include "Files/Background/Background_Main.h"
#include "Files/Support/LoadSave_Http.h"

namespace {

int32_t BackgroundDownload_Process(HTTP_REQ_CONTEXT* context, void* userData, int32_t* mapId)
{
    const auto* record = static_cast<const SBackgroundDownload*>(userData);
    if (record == nullptr) return -1;
    const int32_t received = context->bytesReceived.load();
    const bool arrived = received > 0 && context->buffer != nullptr;
    return Background_HttpLoaded(context->url, context->httpStatus.load(), arrived ? context->buffer : nullptr,
                                 arrived ? static_cast<uint32_t>(received) : 0u, *record, mapId);
}

void Background_HttpRequestFree(HTTP_REQ_CONTEXT* context)
{
    delete static_cast<SBackgroundDownload*>(context->userData);
    context->userData = nullptr;
}

} // namespace

void Background_StartDownload(const char* url, const SBackgroundDownload& record)
{
    LoadSave_HttpGet(url, BackgroundDownload_Process, Background_HttpRequestFree, new SBackgroundDownload(record));
}
