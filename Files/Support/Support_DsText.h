// Text forms of the data structures. Stacks, queues, lists, priority queues
// and grids share one packed layout of little-endian 32-bit words and encoded
// values, written out as upper-case hexadecimal digits; the first word names
// the form. Maps have a text form of their own ("T:K:V" entries). The game's
// save files are made of these texts, so every byte of them is fixed.
//
// Encoded value: a 32-bit kind word (the kind number alone, nesting marks
// dropped), then for a real its 8 bytes, for a string a 32-bit length and the
// bytes, for an array a row count and per row a length and its values; other
// kinds have nothing after the kind word.
//
// Reading checks the whole text before it changes anything: a text of another
// form, or one whose counts claim more values than its bytes could hold (each
// value takes at least its 4-byte kind word), or whose arrays nest deeper than
// DS_TEXT_MAX_DEPTH, is refused and the structure keeps its content. A text
// that merely stops early reads its missing numbers as 0.
#pragma once

#include <cstdint>

#include "Files/Base/Value.h"

class CByteStream;

enum EDsTextForm : int32_t {
    DS_FORM_STACK = 101,
    DS_FORM_QUEUE = 201,
    DS_FORM_LIST = 301,
    DS_FORM_PRIORITY = 501,
    DS_FORM_GRID = 601,
};

// Arrays inside stored values nest at most this deep in a text that is read.
constexpr int DS_TEXT_MAX_DEPTH = 64;

// Appends one encoded value to the stream.
void DsValue_Write(CByteStream* stream, const ScriptValue* value);
// Releases the value's content and reads one encoded value (or, with legacy
// set, one {kind, double, length, bytes} value) in its place. A kind number
// outside 0..6 reads as undefined. Array row counts beyond what the stream
// still holds are cut to it.
void DsValue_Read(ScriptValue* value, CByteStream* stream, bool legacy);
