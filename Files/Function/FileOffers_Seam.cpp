// SEAM: the HTTP and JSON built-ins are not built yet. These stand-ins offer
// nothing, so the file family registers those names with the not-built
// handler in their places; the HTTP built-ins (Function_Http) and the JSON
// module (Function_Json) define the routines and remove them here:
//   Http_OfferBuiltins   http_post_string, http_get, http_get_file, http_request
//   Json_OfferBuiltins   json_encode, json_decode
#include "Files/Function/Function_File.h"

void Http_OfferBuiltins() {}
void Json_OfferBuiltins() {}
