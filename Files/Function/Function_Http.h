// The HTTP built-ins: each starts a request and returns its id at once; the
// result arrives later as the asynchronous event (7, 62) whose async_load map
// carries the same id.
#pragma once

#include <cstdint>
#include <string>

struct ScriptValue;
struct CObjectInstance;
struct HTTP_REQ_CONTEXT;

// The request header text of a map: "key: value\r\n" per entry in the map's
// order; the "Content-Length" value goes to *contentLength (-1 when none).
// False (and no text) when the id names no map, or a key or value is not a
// string or holds a line break.
bool Http_HeaderText(int32_t mapId, std::string* text, int32_t* contentLength);

int32_t Http_ProcessText(HTTP_REQ_CONTEXT* context, void* userData, int32_t* asyncMapId);
int32_t Http_ProcessFile(HTTP_REQ_CONTEXT* context, void* userData, int32_t* asyncMapId);
int32_t Http_ProcessBuffer(HTTP_REQ_CONTEXT* context, void* userData, int32_t* asyncMapId);

// Offers http_get, http_get_file, http_post_string and http_request to the
// file family's registration.
void Http_OfferBuiltins();
void Http_GetBuiltin(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args);
void Http_GetFileBuiltin(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                         ScriptValue* args);
void Http_PostStringBuiltin(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                            ScriptValue* args);
void Http_RequestBuiltin(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                         ScriptValue* args);
