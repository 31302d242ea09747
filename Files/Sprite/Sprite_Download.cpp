// Sprites added or replaced from an http:// or https:// address: an HTTP GET
// on a worker thread whose answer is loaded into the sprite in the
// asynchronous stage of a later frame.
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/LoadSave_Http.h"

namespace {

int32_t SpriteDownload_Process(HTTP_REQ_CONTEXT* context, void* userData, int32_t* mapId)
{
    const auto* record = static_cast<const SSpriteDownload*>(userData);
    if (record == nullptr) return -1;
    const int32_t received = context->bytesReceived.load();
    const bool arrived = received > 0 && context->buffer != nullptr;
    return Sprite_HttpLoaded(context->url, context->httpStatus.load(), arrived ? context->buffer : nullptr,
                             arrived ? static_cast<uint32_t>(received) : 0u, *record, mapId);
}

void Sprite_HttpRequestFree(HTTP_REQ_CONTEXT* context)
{
    delete static_cast<SSpriteDownload*>(context->userData);
    context->userData = nullptr;
}

} // namespace

void Sprite_StartDownload(const char* url, const SSpriteDownload& record)
{
    LoadSave_HttpGet(url, SpriteDownload_Process, Sprite_HttpRequestFree, new SSpriteDownload(record));
}
