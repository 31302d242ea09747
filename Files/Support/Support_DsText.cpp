#include "Files/Support/Support_DsText.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "Files/Base/RefArray.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsPriority.h"
#include "Files/Support/Support_DsStack.h"
#include "Files/Support/Support_DsTable.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

namespace ds_text_detail {

constexpr char kDsTextHex[] = "0123456789ABCDEF";

// The two digits of every byte value.
struct DsTextHexPairs {
    char digits[512];
    constexpr DsTextHexPairs() : digits{}
    {
        for (int b = 0; b < 256; ++b) {
            digits[2 * b] = kDsTextHex[b >> 4];
            digits[2 * b + 1] = kDsTextHex[b & 15];
        }
    }
};
constexpr DsTextHexPairs kDsTextPairs;

// Writes the packed bytes straight out as hexadecimal digits into a text
// sized beforehand, so a form costs one allocation.
struct DsTextHexSink {
    char* p;
    void Byte(uint8_t b)
    {
        std::memcpy(p, &kDsTextPairs.digits[2 * b], 2);
        p += 2;
    }
    void Int32(int32_t value)
    {
        const uint32_t u = uint32_t(value);
        Byte(uint8_t(u));
        Byte(uint8_t(u >> 8));
        Byte(uint8_t(u >> 16));
        Byte(uint8_t(u >> 24));
    }
    void Double(double d)
    {
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        for (int i = 0; i < 8; ++i) Byte(uint8_t(bits >> (8 * i)));
    }
    void Bytes(const char* data, size_t n)
    {
        const auto* b = reinterpret_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) Byte(b[i]);
    }
};

// The same bytes into a byte stream.
struct DsTextStreamSink {
    CByteStream* s;
    void Int32(int32_t value) { s->WriteInt32(value); }
    void Double(double d) { s->WriteDouble(d); }
    void Bytes(const char* data, size_t n) { s->WriteBytes(data, int32_t(n)); }
};

int64_t DsTextValueBytes(const ScriptValue* v)
{
    switch (v->Kind()) {
    case KIND_REAL: return 12;
    case KIND_STRING: return 8 + int64_t(v->str != nullptr ? std::strlen(v->str) : 0);
    case KIND_ARRAY: {
        int64_t n = 8;
        const SRefArray* a = v->arr;
        const int32_t rows = a != nullptr ? a->rowCount : 0;
        for (int32_t r = 0; r < rows; ++r) {
            n += 4;
            for (int32_t j = 0; j < a->rows[r].length; ++j) n += DsTextValueBytes(&a->rows[r].items[j]);
        }
        return n;
    }
    default: return 4;
    }
}

template <typename Sink>
void DsTextEncode(Sink& out, const ScriptValue* v)
{
    const uint32_t kind = v->Kind();
    out.Int32(int32_t(kind));
    switch (kind) {
    case KIND_REAL:
        out.Double(v->real);
        break;
    case KIND_STRING: {
        const size_t n = v->str != nullptr ? std::strlen(v->str) : 0;
        out.Int32(int32_t(n));
        out.Bytes(v->str, n);
        break;
    }
    case KIND_ARRAY: {
        const SRefArray* a = v->arr;
        const int32_t rows = a != nullptr ? a->rowCount : 0;
        out.Int32(rows);
        for (int32_t r = 0; r < rows; ++r) {
            const SRefArrayRow& row = a->rows[r];
            out.Int32(row.length);
            for (int32_t j = 0; j < row.length; ++j) DsTextEncode(out, &row.items[j]);
        }
        break;
    }
    default:
        break;
    }
}

int64_t DsTextValuesBytes(const ScriptValue* values, int64_t n)
{
    int64_t bytes = 0;
    for (int64_t i = 0; i < n; ++i) bytes += DsTextValueBytes(&values[i]);
    return bytes;
}

// A new text of 2 x bytes hexadecimal digits filled by body(sink).
template <typename Body>
char* DsTextBuild(int64_t bytes, Body&& body)
{
    char* text = static_cast<char*>(MEM_ALLOC(size_t(bytes) * 2 + 1));
    DsTextHexSink sink{text};
    body(sink);
    *sink.p = '\0';
    return text;
}

// ---- Reading ------------------------------------------------------------------------

int64_t DsTextRemaining(const CByteStream& s)
{
    const int64_t r = s.Size() - s.Position();
    return r > 0 ? r : 0;
}

// A count of values (each at least a 4-byte kind word) the rest of the text can hold.
bool DsTextCountFits(const CByteStream& s, int64_t values)
{
    return values >= 0 && values <= DsTextRemaining(s) / 4;
}

void DsTextSkipBytes(CByteStream& s, int32_t n)
{
    if (n <= 0) return;
    const int64_t left = DsTextRemaining(s);
    s.Seek(n < left ? n : left, 1);
}

// Walks over one value without building it; false when the value is damaged
// (an array count beyond the text, or arrays nested too deep).
bool DsTextSkipValue(CByteStream& s, bool legacy, int depth)
{
    if (legacy) {
        s.ReadInt32();
        s.ReadDouble();
        DsTextSkipBytes(s, s.ReadInt32());
        return true;
    }
    switch (s.ReadInt32()) {
    case KIND_REAL:
        s.ReadDouble();
        return true;
    case KIND_STRING:
        DsTextSkipBytes(s, s.ReadInt32());
        return true;
    case KIND_ARRAY: {
        if (depth >= DS_TEXT_MAX_DEPTH) return false;
        const int32_t rows = s.ReadInt32();
        if (!DsTextCountFits(s, rows)) return false;
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t length = s.ReadInt32();
            if (!DsTextCountFits(s, length)) return false;
            for (int32_t j = 0; j < length; ++j) {
                if (!DsTextSkipValue(s, false, depth + 1)) return false;
            }
        }
        return true;
    }
    default:
        return true;
    }
}

bool DsTextSkipValues(CByteStream& s, bool legacy, int64_t n)
{
    for (int64_t i = 0; i < n; ++i) {
        if (!DsTextSkipValue(s, legacy, 0)) return false;
    }
    return true;
}

void DsTextReadValue(ScriptValue* v, CByteStream& s, bool legacy, int depth);

void DsTextReadArray(ScriptValue* v, CByteStream& s, int depth)
{
    v->flags = 0;
    v->kind = KIND_ARRAY;
    v->arr = RefArray_Create(v);
    int32_t rows = s.ReadInt32();
    // Damaged counts are cut to what the text can hold, and arrays below the
    // deepest level read empty; ReadText refuses such texts before this runs.
    if (depth >= DS_TEXT_MAX_DEPTH || rows < 0) rows = 0;
    if (!DsTextCountFits(s, rows)) rows = int32_t(DsTextRemaining(s) / 4);
    if (rows == 0) return;
    SRefArray* a = v->arr;
    a->rows = static_cast<SRefArrayRow*>(MEM_ALLOC_CLEAR(sizeof(SRefArrayRow) * size_t(rows)));
    a->rowCount = rows;
    for (int32_t r = 0; r < rows; ++r) {
        int32_t length = s.ReadInt32();
        if (length < 0) length = 0;
        if (!DsTextCountFits(s, length)) length = int32_t(DsTextRemaining(s) / 4);
        if (length == 0) continue;
        SRefArrayRow& row = a->rows[r];
        row.items = static_cast<ScriptValue*>(MEM_ALLOC_CLEAR(sizeof(ScriptValue) * size_t(length)));
        row.length = length;
        for (int32_t j = 0; j < length; ++j) DsTextReadValue(&row.items[j], s, false, depth + 1);
    }
}

void DsTextReadValue(ScriptValue* v, CByteStream& s, bool legacy, int depth)
{
    ScriptValue_Free(v);
    v->flags = 0;
    v->i64 = 0;
    if (legacy) {
        const int32_t kind = s.ReadInt32();
        const double d = s.ReadDouble();
        if (kind == KIND_STRING) {
            char* text = nullptr;
            s.ReadString(&text);
            ScriptValue_TakeString(v, text);
            return;
        }
        DsTextSkipBytes(s, s.ReadInt32());
        if (kind == KIND_REAL) ScriptValue_SetReal(v, d);
        else v->kind = KIND_UNDEFINED;
        return;
    }
    const int32_t kind = s.ReadInt32();
    switch (kind) {
    case KIND_REAL:
        ScriptValue_SetReal(v, s.ReadDouble());
        break;
    case KIND_STRING: {
        char* text = nullptr;
        s.ReadString(&text);
        ScriptValue_TakeString(v, text);
        break;
    }
    case KIND_ARRAY:
        DsTextReadArray(v, s, depth);
        break;
    case KIND_INT64:
    case KIND_INT32:
    case KIND_UNDEFINED:
    case KIND_PTR:
        v->kind = uint32_t(kind);
        break;
    default:
        // A kind word this runner never writes (or one carrying nesting marks)
        // must not make a value of an unknown kind or a marked one.
        v->kind = KIND_UNDEFINED;
        break;
    }
}

// A new cleared block of n values (real 0), or null for none.
ScriptValue* DsTextNewSlots(int64_t n)
{
    return n > 0 ? static_cast<ScriptValue*>(MEM_ALLOC_CLEAR(sizeof(ScriptValue) * size_t(n))) : nullptr;
}

// Decodes the text and checks its form number; the stream is then after word 0.
bool DsTextOpen(CByteStream& s, const char* text, int32_t form)
{
    s.FromHexText(text);
    return s.ReadInt32() == form;
}

// ---- Map text ----------------------------------------------------------------------

// 2 digits per byte of a text key or value, up to 16 for a number.
int64_t DsTextMapFieldChars(const ScriptValue* v)
{
    if (v->kind == KIND_STRING) return v->str != nullptr ? 2 * int64_t(std::strlen(v->str)) : 0;
    return 16;
}

// The 8 payload bytes of a field that is not a text. An array's payload is an
// address on this platform and means nothing in a text: it is written as 0.
uint64_t DsTextMapPayload(const ScriptValue* v)
{
    if ((v->kind & KIND_MASK) == KIND_ARRAY) return 0;
    return uint64_t(v->i64);
}

char* DsTextMapWriteField(char* p, const ScriptValue* v)
{
    if (v->kind == KIND_STRING) {
        const auto* b = reinterpret_cast<const uint8_t*>(v->str != nullptr ? v->str : "");
        for (; *b != 0; ++b, p += 2) std::memcpy(p, &kDsTextPairs.digits[2 * *b], 2);
        return p;
    }
    // Most significant byte first, stopping once every lower byte is zero.
    const uint64_t bits = DsTextMapPayload(v);
    if (bits == 0) return p;
    int lowest = 0;
    while (((bits >> (8 * lowest)) & 0xFF) == 0) ++lowest;
    for (int i = 7; i >= lowest; --i) {
        const uint8_t b = uint8_t(bits >> (8 * i));
        *p++ = kDsTextHex[b >> 4];
        *p++ = kDsTextHex[b & 15];
    }
    return p;
}

// The value of a hexadecimal digit (either case); any other character counts as 0.
struct DsTextNibbles {
    uint8_t value[256];
    constexpr DsTextNibbles() : value{}
    {
        for (int c = '0'; c <= '9'; ++c) value[c] = uint8_t(c - '0');
        for (int c = 'A'; c <= 'F'; ++c) value[c] = uint8_t(c - 'A' + 10);
        for (int c = 'a'; c <= 'f'; ++c) value[c] = uint8_t(c - 'a' + 10);
    }
};
constexpr DsTextNibbles kDsTextNibbles;

inline uint8_t DsTextNibble(char c) { return kDsTextNibbles.value[uint8_t(c)]; }

// Reads one field from p into v (a text borrowing scratch, or a real); returns
// where the field ended. A key ends at ":", "," or the end; a value at "," or
// the end.
template <bool kKey>
const char* DsTextMapReadField(const char* p, bool isText, ScriptValue* v, std::string& scratch)
{
    const char* end = p;
    while (*end != '\0' && *end != ',' && !(kKey && *end == ':')) ++end;
    v->flags = 0;
    if (isText) {
        // One byte per pair of digits; a lone last digit is dropped.
        const size_t n = size_t(end - p) / 2;
        scratch.resize(n);
        for (size_t i = 0; i < n; ++i) scratch[i] = char((DsTextNibble(p[2 * i]) << 4) | DsTextNibble(p[2 * i + 1]));
        v->kind = KIND_STRING;
        v->str = scratch.data();
        return end;
    }
    // Up to 16 digits fill the 8 bytes from the most significant one down;
    // digits beyond 16 are passed over.
    uint64_t bits = 0;
    const ptrdiff_t digits = std::min<ptrdiff_t>(end - p, 16);
    for (ptrdiff_t i = 0; i < digits; ++i) bits |= uint64_t(DsTextNibble(p[i])) << (60 - 4 * i);
    v->kind = KIND_REAL;
    v->i64 = int64_t(bits);
    return end;
}

} // namespace ds_text_detail

using namespace ds_text_detail;

// ---- Values --------------------------------------------------------------------------

void DsValue_Write(CByteStream* stream, const ScriptValue* value)
{
    DsTextStreamSink sink{stream};
    DsTextEncode(sink, value);
}

void DsValue_Read(ScriptValue* value, CByteStream* stream, bool legacy)
{
    DsTextReadValue(value, *stream, legacy, 0);
}

// ---- Stack ---------------------------------------------------------------------------

char* CDS_Stack::WriteText() const
{
    return DsTextBuild(8 + DsTextValuesBytes(m_values, m_count), [&](DsTextHexSink& out) {
        out.Int32(DS_FORM_STACK);
        out.Int32(m_count);
        for (int32_t i = 0; i < m_count; ++i) DsTextEncode(out, &m_values[i]);
    });
}

bool CDS_Stack::ReadText(const char* text, bool legacy)
{
    CByteStream s;
    if (!DsTextOpen(s, text, DS_FORM_STACK)) return false;
    const int32_t count = s.ReadInt32();
    const int64_t start = s.Position();
    if (!DsTextCountFits(s, count) || !DsTextSkipValues(s, legacy, count)) return false;
    s.SetPosition(start);
    Clear();
    m_values = DsTextNewSlots(count);
    m_capacity = count;
    m_count = count;
    for (int32_t i = 0; i < count; ++i) DsTextReadValue(&m_values[i], s, legacy, 0);
    return true;
}

// ---- Queue ---------------------------------------------------------------------------

char* CDS_Queue::WriteText() const
{
    return DsTextBuild(16 + DsTextValuesBytes(m_values, m_slotCount), [&](DsTextHexSink& out) {
        out.Int32(DS_FORM_QUEUE);
        out.Int32(m_end);
        out.Int32(m_head);
        out.Int32(m_slotCount);
        for (int32_t i = 0; i < m_slotCount; ++i) DsTextEncode(out, &m_values[i]);
    });
}

bool CDS_Queue::ReadText(const char* text, bool legacy)
{
    CByteStream s;
    if (!DsTextOpen(s, text, DS_FORM_QUEUE)) return false;
    const int32_t end = s.ReadInt32();
    const int32_t head = s.ReadInt32();
    const int32_t slots = s.ReadInt32();
    const int64_t start = s.Position();
    // The live values must lie inside the slots that are read.
    if (head < 0 || head > end || end > slots) return false;
    if (!DsTextCountFits(s, slots) || !DsTextSkipValues(s, legacy, slots)) return false;
    s.SetPosition(start);
    Clear();
    MemoryManager_Free(m_values);
    m_values = DsTextNewSlots(slots);
    m_end = end;
    m_head = head;
    m_slotCount = slots;
    for (int32_t i = 0; i < slots; ++i) DsTextReadValue(&m_values[i], s, legacy, 0);
    return true;
}

// ---- List ----------------------------------------------------------------------------

char* CDS_List::WriteText() const
{
    return DsTextBuild(8 + DsTextValuesBytes(m_values, m_size), [&](DsTextHexSink& out) {
        out.Int32(DS_FORM_LIST);
        out.Int32(m_size);
        for (int32_t i = 0; i < m_size; ++i) DsTextEncode(out, &m_values[i]);
    });
}

bool CDS_List::ReadText(const char* text, bool legacy)
{
    CByteStream s;
    if (!DsTextOpen(s, text, DS_FORM_LIST)) return false;
    const int32_t size = s.ReadInt32();
    const int64_t start = s.Position();
    if (!DsTextCountFits(s, size) || !DsTextSkipValues(s, legacy, size)) return false;
    s.SetPosition(start);
    Clear();
    MemoryManager_Free(m_values);
    m_values = DsTextNewSlots(size);
    m_capacity = size;
    m_size = size;
    for (int32_t i = 0; i < size; ++i) DsTextReadValue(&m_values[i], s, legacy, 0);
    return true;
}

// ---- Priority queue --------------------------------------------------------------------

char* CDS_Priority::WriteText() const
{
    const int64_t bytes = 8 + DsTextValuesBytes(m_priorities, m_count) + DsTextValuesBytes(m_values, m_count);
    return DsTextBuild(bytes, [&](DsTextHexSink& out) {
        out.Int32(DS_FORM_PRIORITY);
        out.Int32(m_count);
        for (int32_t i = 0; i < m_count; ++i) DsTextEncode(out, &m_priorities[i]);
        for (int32_t i = 0; i < m_count; ++i) DsTextEncode(out, &m_values[i]);
    });
}

bool CDS_Priority::ReadText(const char* text, bool legacy)
{
    CByteStream s;
    if (!DsTextOpen(s, text, DS_FORM_PRIORITY)) return false;
    const int32_t count = s.ReadInt32();
    const int64_t start = s.Position();
    if (!DsTextCountFits(s, 2 * int64_t(count)) || !DsTextSkipValues(s, legacy, 2 * int64_t(count))) return false;
    s.SetPosition(start);
    Clear();
    m_priorities = DsTextNewSlots(count);
    m_values = DsTextNewSlots(count);
    m_priorityCapacity = count;
    m_valueCapacity = count;
    m_count = count;
    for (int32_t i = 0; i < count; ++i) DsTextReadValue(&m_priorities[i], s, legacy, 0);
    for (int32_t i = 0; i < count; ++i) DsTextReadValue(&m_values[i], s, legacy, 0);
    ++m_changes;
    return true;
}

// ---- Grid ----------------------------------------------------------------------------

char* CDS_Grid::WriteText() const
{
    const int64_t cells = m_cells != nullptr ? int64_t(m_width) * m_height : 0;
    return DsTextBuild(12 + DsTextValuesBytes(m_cells, cells), [&](DsTextHexSink& out) {
        out.Int32(DS_FORM_GRID);
        out.Int32(m_width);
        out.Int32(m_height);
        if (m_cells == nullptr) return;
        for (int64_t x = 0; x < m_width; ++x) {
            for (int64_t y = 0; y < m_height; ++y) DsTextEncode(out, &m_cells[x + y * m_width]);
        }
    });
}

bool CDS_Grid::ReadText(const char* text, bool legacy)
{
    CByteStream s;
    if (!DsTextOpen(s, text, DS_FORM_GRID)) return false;
    const int32_t width = s.ReadInt32();
    const int32_t height = s.ReadInt32();
    const int64_t start = s.Position();
    if (width < 0 || height < 0) return false;
    const int64_t cells = int64_t(width) * height;
    if (!DsTextCountFits(s, cells) || !DsTextSkipValues(s, legacy, cells)) return false;
    s.SetPosition(start);
    Reset(width, height);
    if (m_cells == nullptr) return true;
    for (int64_t x = 0; x < width; ++x) {
        for (int64_t y = 0; y < height; ++y) DsTextReadValue(&m_cells[x + y * width], s, legacy, 0);
    }
    return true;
}

// ---- Map -----------------------------------------------------------------------------

char* CDS_HashMap::WriteText() const
{
    // First walk: the size; second walk: the text.
    int64_t chars = 1;
    for (const SHashNode* n = FirstNode(); n != nullptr; n = NextNode(n)) {
        chars += 4 + DsTextMapFieldChars(&n->entry.key) + DsTextMapFieldChars(&n->entry.value);
    }
    char* text = static_cast<char*>(MEM_ALLOC(size_t(chars)));
    char* p = text;
    for (const SHashNode* n = FirstNode(); n != nullptr; n = NextNode(n)) {
        if (p != text) *p++ = ',';
        const int kind = (n->entry.key.kind == KIND_STRING ? 1 : 0) + (n->entry.value.kind == KIND_STRING ? 2 : 0);
        *p++ = char('0' + kind);
        *p++ = ':';
        p = DsTextMapWriteField(p, &n->entry.key);
        *p++ = ':';
        p = DsTextMapWriteField(p, &n->entry.value);
    }
    *p = '\0';
    return text;
}

void CDS_HashMap::ReadText(const char* text)
{
    RemoveAll();
    if (text == nullptr) return;
    std::string keyText, valueText;
    const char* p = text;
    while (*p != '\0') {
        const uint8_t t = uint8_t(*p++);
        if (*p != '\0') ++p;   // the ":" after the kind character
        ScriptValue key, value;
        p = DsTextMapReadField<true>(p, (t & 1) != 0, &key, keyText);
        if (*p != '\0') ++p;   // the ":" before the value
        p = DsTextMapReadField<false>(p, (t & 2) != 0, &value, valueText);
        Append(&key, &value);
        if (*p == ',') ++p;
    }
}
