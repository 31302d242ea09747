// Base64 text (RFC 4648 alphabet, "=" fill, no line breaks).
#pragma once

#include <cstddef>

// Writes 4 characters per 3 bytes and a NUL; out must hold 4 * ceil(count / 3) + 1 bytes.
void Base64_Encode(const void* bytes, size_t count, char* out);
// Bytes Base64_Encode writes for count input bytes, the NUL included.
size_t Base64_EncodedSize(size_t count);
// Decodes the valid prefix of text into out, writing at most outSize - 1 bytes;
// with terminate set a NUL follows when there is room below that limit.
// Returns the number of decoded bytes written (the NUL not counted).
size_t Base64_Decode(const char* text, size_t outSize, void* out, bool terminate);
