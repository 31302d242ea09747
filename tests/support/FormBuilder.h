// Builds a game data block ("FORM" container) in memory from a C++
// description, in the exact byte layout the loader reads: little-endian, every
// position a u32 offset from byte 0, strings {u32 length, bytes, NUL} interned
// in "STRG" (a string field holds the offset of its first byte), resource
// chunks {u32 n, u32 offset[n]} with 0 for an empty slot.
//
// Records are described with fields that may refer to strings and to other
// records; Build() lays every chunk out (first pass) and then writes the
// referring fields (second pass). Chunks come out in the order the loader
// needs (the game's own order: GEN8 first, OPTN before the audio chunks, TPAG
// before TXTR), unless the test asks for its own order.
//
// Later resource readers add their chunks with AddListChunk (a resource list
// whose records refer to strings, to each other and to records of other
// chunks) or AddChunk (free layout).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FormBuilder;

// A handle of a string or record, resolved to its offset by Build().
struct FormRef {
    int32_t id = 0;   // 0: none (written as offset 0)
    bool IsNone() const { return id == 0; }
};

// A run of bytes inside a chunk. Fields are appended in order.
class FormRecord {
public:
    FormRecord& U8(uint8_t v);
    FormRecord& U16(uint16_t v);
    FormRecord& U32(uint32_t v);
    FormRecord& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    FormRecord& U64(uint64_t v);
    FormRecord& Bytes(const void* data, size_t n);
    FormRecord& Zeros(size_t n);
    // A u32 string field: the offset of the interned text's first byte.
    FormRecord& Str(const std::string& text);
    // A u32 field holding the offset of a string or record (0 for none),
    // plus `addend` bytes.
    FormRecord& Ref(FormRef target, uint32_t addend = 0);
    // Pads with zeros up to `size` bytes from the record's start.
    FormRecord& PadTo(size_t size);
    // Overwrites a u32 already written at byte `at` of the record, or makes
    // the u32 at `at` a string field or a reference.
    FormRecord& PatchU32(size_t at, uint32_t v);
    FormRecord& StrAt(size_t at, const std::string& text);
    FormRecord& RefAt(size_t at, FormRef target, uint32_t addend = 0);

    // This record, for references from other records.
    FormRef Self() const { return self; }
    size_t Size() const { return bytes.size(); }

private:
    friend class FormBuilder;
    struct Fixup {
        size_t at;
        FormRef target;
        uint32_t addend;
    };
    FormRecord(FormBuilder* owner, FormRef self) : owner(owner), self(self) {}
    FormBuilder* owner;
    FormRef self;
    std::vector<uint8_t> bytes;
    std::vector<Fixup> fixups;
};

// One chunk: a free sequence of records, or a resource list (then the list
// {u32 n, u32 offset[n]} comes first and each slot refers to its record).
class FormChunk {
public:
    // Appends a record to the chunk's data.
    FormRecord& Add();
    // Resource lists: a slot with a new record, or an empty slot (offset 0).
    FormRecord& AddSlot();
    FormChunk& AddEmptySlot();

    const std::string& Tag() const { return tag; }

private:
    friend class FormBuilder;
    FormChunk(FormBuilder* owner, std::string tag, bool isList) : owner(owner), tag(std::move(tag)), isList(isList) {}
    FormBuilder* owner;
    std::string tag;
    bool isList;
    std::vector<FormRecord*> records;   // in data order
    std::vector<FormRecord*> slots;     // list slots (null: empty)
};

// The general information ("GEN8"); fields at their version's offsets.
struct FormGeneral {
    uint8_t flags = 1;                 // bit 0: a build without debugging
    std::string name = "fixture";
    std::string config = "Default";
    uint32_t lastInstanceId = 100000;
    uint32_t lastTileId = 10000000;
    uint32_t gameId = 1234;
    uint8_t guid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::string projectName = "FixtureProject";
    uint32_t windowWidth = 640;        // version 8 and above
    uint32_t windowHeight = 480;
    uint32_t infoFlags = 0;
    uint32_t word72 = 0;
    uint32_t word92 = 0;
    std::string displayName = "Fixture Game";  // version 10 and above
    uint64_t word104 = 0;              // version 11 and above
    uint64_t platformOptions = 4;      // version 12 and above
    uint32_t platformAppId = 0;        // version 13 and above
    uint32_t word124 = 0;              // version 14 and above
    std::vector<uint32_t> roomOrder;   // written at the version's offset
};

// The game options ("OPTN"), new layout unless oldLayout is set.
struct FormOptions {
    bool oldLayout = false;
    int32_t firstWord = static_cast<int32_t>(0x80000000u);   // new layout: negative
    uint32_t layoutVersion = 2;
    uint64_t flags = 0;
    int32_t int16 = 100;
    uint32_t windowColour = 0xFFFFFF;
    int32_t colourDepth = 0, resolution = 0, frequency = 0;
    int32_t int36 = 0, int40 = 0;
    uint32_t position52 = 0;
    uint32_t int56 = 255;
    // Old layout: the words by byte offset (0..136), set as needed.
    std::map<uint32_t, uint32_t> oldWords;
    // Constants {name, value}; an empty optional text is written as offset 0.
    struct Constant {
        std::string name;
        std::string value;
        bool hasName = true;
        bool hasValue = true;
    };
    std::vector<Constant> constants;
};

// A path ("PATH" record): kind 0 straight, 1 smooth; points {x, y, speed}.
struct FormPath {
    std::string name = "path0";
    uint32_t kind = 0;
    uint32_t closed = 1;
    int32_t precision = 4;
    struct Point {
        float x, y, speed;
    };
    std::vector<Point> points;
    bool emptySlot = false;   // an empty slot (offset 0) instead of a record
};

// A texture page item ("TPAG" record): eleven 16-bit fields.
struct FormTexturePageItem {
    int16_t sourceX = 0, sourceY = 0, sourceWidth = 1, sourceHeight = 1;
    int16_t targetX = 0, targetY = 0, targetWidth = 1, targetHeight = 1;
    int16_t frameWidth = 1, frameHeight = 1;
    int16_t page = 0;   // the "TXTR" entry
};

// A font ("FONT" record) and its glyph records, in ascending character order.
struct FormGlyph {
    uint16_t ch = 32;
    int16_t x = 0, y = 0, width = 0, height = 0, shift = 0, offset = 0;
};
struct FormFont {
    std::string name = "fnt0";
    std::string typeface = "Sans";
    int32_t size = 12;
    uint32_t bold = 0, italic = 0;
    uint32_t range = 32u | (1u << 16);   // first character, character set, antialias level + 1
    int32_t last = 127;
    FormRef item;                         // the texture page item (none: offset 0)
    float scaleX = 1.0f, scaleY = 1.0f;
    std::vector<FormGlyph> glyphs;
    bool emptySlot = false;
};

// A sprite ("SPRT" record). Each frame refers to a texture page item (none:
// offset 0). Masks are given one byte per pixel (width x height, 0 or 1) and
// written packed, 1 bit per pixel.
struct FormSprite {
    std::string name = "spr0";
    int32_t width = 1, height = 1;
    int32_t bboxLeft = 0, bboxRight = 0, bboxBottom = 0, bboxTop = 0;
    uint32_t transparent = 1, smooth = 0, preload = 1;
    int32_t bboxMode = 0;
    uint32_t precise = 1;
    int32_t xOrigin = 0, yOrigin = 0;
    std::vector<FormRef> frames;
    std::vector<std::vector<uint8_t>> masks;
    // A special kind (1 vector, 2 skeleton) instead of frames: the frame
    // count -1, the kind at +64 and these bytes from +72.
    int32_t specialKind = 0;
    std::vector<uint8_t> specialData;
    bool emptySlot = false;   // an empty slot (offset 0) instead of a record
};

// A background ("BGND" record, 20 bytes): its size is its item's frame size.
struct FormBackground {
    std::string name = "bg0";
    uint32_t transparent = 0, smooth = 0, preload = 0;
    FormRef item;             // none: offset 0
    bool emptySlot = false;   // an empty slot (offset 0) instead of a record
};

// An action list {u32 count, u32 action offset[count]} of an event or a
// time-line moment: one 56-byte action record with the code index at offset
// 32, or no action at all.
struct FormActions {
    int32_t codeIndex = 0;
    bool none = false;   // an empty list (count 0)
};

// A script ("SCPT" record): {name, code index or text offset}.
struct FormScript {
    std::string name = "scr0";
    uint32_t word = 0;        // the code index (or, without code, a text offset)
    bool emptySlot = false;
};

// A time line ("TMLN" record): {name, n, n x {step, action list offset}}.
struct FormTimeLine {
    std::string name = "tl0";
    struct Moment {
        int32_t step;
        FormActions actions;
    };
    std::vector<Moment> moments;
    bool emptySlot = false;
};

// An object ("OBJT" record) with its event table. The physics block is written
// for bytecode version 6 and above (friction, awake and kinematic from 9).
struct FormObject {
    std::string name = "obj0";
    uint32_t spriteWord = 0xFFFFFFFFu;
    uint32_t visible = 1, solid = 0;
    int32_t depth = 0;
    uint32_t persistent = 0;
    int32_t parent = -1, mask = -1;
    uint32_t physics = 0, sensor = 0;
    int32_t shape = 1;
    float density = 0.5f, restitution = 0.1f;
    int32_t group = 0;
    float linearDamping = 0.1f, angularDamping = 0.1f;
    float friction = 0.2f;
    uint32_t awake = 1, kinematic = 0;
    std::vector<std::pair<float, float>> points;
    struct Event {
        uint32_t type;
        uint32_t subtype;
        FormActions actions;
    };
    std::vector<Event> events;   // in the order written within their type
    uint32_t typeCount = 12;     // the event table's type count
    bool emptySlot = false;
};

// A sound of the audio system ("SOND" record, 36 bytes).
struct FormSound {
    std::string name = "snd0";
    uint32_t kind = 101;             // 100 streamed, 101 WAV, 102 compressed, 103 decoded when prepared
    std::string extension = ".wav";
    std::string fileName = "snd0.wav";
    uint32_t word16 = 0;
    float volume = 1.0f;
    uint32_t word24 = 0;
    uint32_t group = 0;
    int32_t audoIndex = -1;          // entry in "AUDO"; -1 streamed from its file
    bool emptySlot = false;
};

// A sound of the legacy sound layer ("SOND" record, 36 bytes).
struct FormLegacySound {
    std::string name = "snd0";
    uint32_t kind = 0;               // 0 normal, 1 music, 2 3D, 3 by file name
    std::string extension = ".wav";
    std::string fileName = "snd0.wav";
    uint32_t effects = 0;
    float volume = 1.0f;
    float pan = 0.0f;
    uint32_t preload = 1;
    int32_t dataIndex = -1;
    bool emptySlot = false;
};

class FormBuilder {
public:
    explicit FormBuilder(int bytecodeVersion = 14);
    ~FormBuilder();
    FormBuilder(const FormBuilder&) = delete;
    FormBuilder& operator=(const FormBuilder&) = delete;

    int Version() const { return version; }

    // Interns a text in STRG; the same text gives the same string.
    FormRef String(const std::string& text);
    // Interns a text; its index in the STRG list (the operand of `push.s`).
    uint32_t StringIndex(const std::string& text);

    // The general information and options chunks from their descriptions.
    FormChunk& SetGeneral(const FormGeneral& general, const char* tag = "GEN8");
    FormChunk& SetOptions(const FormOptions& options);

    // A chunk of free layout, and a resource-list chunk.
    FormChunk& AddChunk(const std::string& tag);
    FormChunk& AddListChunk(const std::string& tag);
    // A chunk with exactly these data bytes.
    FormChunk& AddRawChunk(const std::string& tag, const std::vector<uint8_t>& data);
    // The "PATH" chunk: one slot per path.
    FormChunk& AddPathChunk(const std::vector<FormPath>& paths);
    // "SOND" of the audio system or of the legacy layer: one slot per sound.
    FormChunk& AddSoundChunk(const std::vector<FormSound>& sounds);
    FormChunk& AddLegacySoundChunk(const std::vector<FormLegacySound>& sounds);
    // "AGRP": one record per group holding its name's offset (an empty name
    // is written as offset 0).
    FormChunk& AddAudioGroupChunk(const std::vector<std::string>& names);
    // "AUDO": one entry {u32 length, bytes} per sound file; an empty file is
    // an empty slot (offset 0).
    FormChunk& AddAudioDataChunk(const std::vector<std::vector<uint8_t>>& files);
    // An audio group file: {"FORM", size, "AUDO", size, count, offsets,
    // entries}, every offset from the file's start.
    static std::vector<uint8_t> AudioGroupFile(const std::vector<std::vector<uint8_t>>& files);
    // The "TPAG" chunk: one slot per item; the items, in order, for the
    // sprites' frames.
    std::vector<FormRef> AddTexturePageChunk(const std::vector<FormTexturePageItem>& items);
    // The "TXTR" chunk: one entry {flags, image offset} per image, the image
    // files after the entries.
    FormChunk& AddTextureChunk(const std::vector<std::vector<uint8_t>>& images, uint32_t flags = 0);
    // The "SPRT" chunk: one slot per sprite.
    FormChunk& AddSpriteChunk(const std::vector<FormSprite>& sprites);
    // The "BGND" chunk: one slot per background.
    FormChunk& AddBackgroundChunk(const std::vector<FormBackground>& backgrounds);
    // The "FONT" chunk: one slot per font, each record followed by its glyph
    // records, and the 256-entry sprite-font character table as the last 512
    // bytes (by default 0..127 map to themselves, the rest to "?").
    FormChunk& AddFontChunk(const std::vector<FormFont>& fonts, const std::vector<uint16_t>& characterTable = {});
    // The "SCPT", "TMLN" and "OBJT" chunks: one slot per resource.
    FormChunk& AddScriptChunk(const std::vector<FormScript>& scripts);
    FormChunk& AddTimeLineChunk(const std::vector<FormTimeLine>& timeLines);
    FormChunk& AddObjectChunk(const std::vector<FormObject>& objects);

    // Byte code: a "CODE" entry {name, length, instructions}. Each use of a
    // variable or function is an instruction word with an operand that the
    // builder links into the "VARI" / "FUNC" use chains.
    class Code {
    public:
        Code& Instr(uint32_t word);
        Code& Instr(uint32_t word, uint32_t operand);
        Code& Instr(uint32_t word, uint64_t operand8);
        // An instruction with a 4-byte operand (type 5) that uses a variable;
        // `topBits` are the operand's top 3 bits (kept by patching).
        Code& UseVariable(const std::string& name, uint32_t topBits = 0);
        // Any instruction word with a 4-byte variable operand (push.v, pop).
        Code& UseVariable(uint32_t word, const std::string& name, uint32_t topBits);
        Code& UseFunction(const std::string& name);
        // A `call.i` of the function with `arguments` arguments.
        Code& Call(const std::string& function, uint16_t arguments);

    private:
        friend class FormBuilder;
        std::string name;
        std::vector<uint8_t> bytes;
        struct Use {
            size_t at;        // the instruction's offset inside `bytes`
            std::string name;
            bool variable;
            uint32_t topBits;
        };
        std::vector<Use> uses;
    };
    Code& AddCode(const std::string& name);

    // Write the chunks in the order they were added instead of the loader's.
    void KeepInsertionOrder() { keepOrder = true; }
    // Write no "STRG" chunk even when strings are used (damage tests).
    void OmitStrings() { omitStrings = true; }

    // Lays out and writes the block.
    std::vector<uint8_t> Build();

    // After Build(): where each chunk's header starts, in block order.
    struct ChunkPlace {
        std::string tag;
        uint32_t header;   // offset of the tag
        uint32_t size;     // data size
    };
    const std::vector<ChunkPlace>& Places() const { return places; }
    // After Build(): the offset of a string's first byte / of a record.
    uint32_t OffsetOf(FormRef ref) const;

private:
    friend class FormRecord;
    friend class FormChunk;
    FormRecord& NewRecord();
    FormChunk& NewChunk(const std::string& tag, bool isList);
    void BuildCodeChunks();
    void BuildStrings();

    int version;
    bool keepOrder = false;
    bool omitStrings = false;
    int32_t nextId = 1;
    std::deque<FormRecord> recordStore;
    std::deque<FormChunk> chunkStore;
    std::vector<FormChunk*> chunks;                 // insertion order
    std::map<std::string, FormRef> strings;
    std::vector<std::pair<std::string, FormRef>> stringOrder;
    std::vector<std::pair<FormRef, FormRef>> stringRecords;   // string -> its STRG record
    std::map<int32_t, uint32_t> offsets;            // id -> block offset (string: first byte)
    std::vector<std::unique_ptr<Code>> codes;
    std::vector<ChunkPlace> places;
};

// Little-endian access for tests that inspect or damage a built block.
uint32_t FormRead32(const std::vector<uint8_t>& block, size_t at);
void FormWrite32(std::vector<uint8_t>& block, size_t at, uint32_t v);
