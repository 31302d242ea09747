#include "support/FormBuilder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "Files/Runner/Runner_FormLayout.h"

namespace {

// The order in which the game's own block stores its chunks; the loader
// relies on parts of it (GEN8 first, OPTN before the audio chunks, TPAG
// before TXTR). Tags not listed follow in the order they were added.
const char* const kFormChunkOrder[] = {"GEN8", "GEN7", "GENL", "OPTN", "EXTN", "SOND", "AGRP", "SPRT",
                                       "BGND", "PATH", "SCPT", "SHDR", "FONT", "TMLN", "OBJT", "ROOM",
                                       "DAFL", "TPAG", "CODE", "VARI", "FUNC", "STRG", "TXTR", "AUDO"};

int FormBuilder_Rank(const std::string& tag)
{
    const int n = static_cast<int>(sizeof kFormChunkOrder / sizeof kFormChunkOrder[0]);
    for (int i = 0; i < n; ++i)
        if (tag == kFormChunkOrder[i]) return i;
    return n;
}

void FormBuilder_Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
    b[at + 2] = static_cast<uint8_t>(v >> 16);
    b[at + 3] = static_cast<uint8_t>(v >> 24);
}

} // namespace

uint32_t FormRead32(const std::vector<uint8_t>& block, size_t at)
{
    return static_cast<uint32_t>(block.at(at)) | (static_cast<uint32_t>(block.at(at + 1)) << 8) |
           (static_cast<uint32_t>(block.at(at + 2)) << 16) | (static_cast<uint32_t>(block.at(at + 3)) << 24);
}

void FormWrite32(std::vector<uint8_t>& block, size_t at, uint32_t v)
{
    if (at + 4 > block.size()) throw std::out_of_range("FormWrite32");
    FormBuilder_Put32(block, at, v);
}

// ---- Records ----------------------------------------------------------------------

FormRecord& FormRecord::U8(uint8_t v)
{
    bytes.push_back(v);
    return *this;
}

FormRecord& FormRecord::U16(uint16_t v)
{
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
}

FormRecord& FormRecord::U32(uint32_t v)
{
    bytes.resize(bytes.size() + 4);
    FormBuilder_Put32(bytes, bytes.size() - 4, v);
    return *this;
}

FormRecord& FormRecord::U64(uint64_t v)
{
    U32(static_cast<uint32_t>(v));
    return U32(static_cast<uint32_t>(v >> 32));
}

FormRecord& FormRecord::Bytes(const void* data, size_t n)
{
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + n);
    return *this;
}

FormRecord& FormRecord::Zeros(size_t n)
{
    bytes.resize(bytes.size() + n, 0);
    return *this;
}

FormRecord& FormRecord::Str(const std::string& text)
{
    return Ref(owner->String(text));
}

FormRecord& FormRecord::Ref(FormRef target, uint32_t addend)
{
    fixups.push_back(Fixup{bytes.size(), target, addend});
    return U32(0);
}

FormRecord& FormRecord::PadTo(size_t size)
{
    if (bytes.size() < size) bytes.resize(size, 0);
    return *this;
}

FormRecord& FormRecord::PatchU32(size_t at, uint32_t v)
{
    PadTo(at + 4);
    FormBuilder_Put32(bytes, at, v);
    return *this;
}

FormRecord& FormRecord::StrAt(size_t at, const std::string& text)
{
    return RefAt(at, owner->String(text));
}

FormRecord& FormRecord::RefAt(size_t at, FormRef target, uint32_t addend)
{
    PadTo(at + 4);
    fixups.push_back(Fixup{at, target, addend});
    return *this;
}

// ---- Chunks -------------------------------------------------------------------------

FormRecord& FormChunk::Add()
{
    FormRecord& r = owner->NewRecord();
    records.push_back(&r);
    return r;
}

FormRecord& FormChunk::AddSlot()
{
    FormRecord& r = Add();
    slots.push_back(&r);
    return r;
}

FormChunk& FormChunk::AddEmptySlot()
{
    slots.push_back(nullptr);
    return *this;
}

// ---- Code ---------------------------------------------------------------------------

FormBuilder::Code& FormBuilder::Code::Instr(uint32_t word)
{
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
    return *this;
}

FormBuilder::Code& FormBuilder::Code::Instr(uint32_t word, uint32_t operand)
{
    Instr(word);
    return Instr(operand);
}

FormBuilder::Code& FormBuilder::Code::Instr(uint32_t word, uint64_t operand8)
{
    Instr(word);
    Instr(static_cast<uint32_t>(operand8));
    return Instr(static_cast<uint32_t>(operand8 >> 32));
}

FormBuilder::Code& FormBuilder::Code::UseVariable(const std::string& variable, uint32_t topBits)
{
    // push.v with a 4-byte operand: bit 0x40 of the top byte, type 5.
    return UseVariable(0x40050000u | 0xC0000000u, variable, topBits);
}

FormBuilder::Code& FormBuilder::Code::UseVariable(uint32_t word, const std::string& variable, uint32_t topBits)
{
    uses.push_back(Use{bytes.size(), variable, true, topBits & 7u});
    return Instr(word, 0u);
}

FormBuilder::Code& FormBuilder::Code::UseFunction(const std::string& function)
{
    uses.push_back(Use{bytes.size(), function, false, 0});
    // call with a 4-byte operand: type 2.
    return Instr(0x40020000u | 0xD9000000u, 0u);
}

FormBuilder::Code& FormBuilder::Code::Call(const std::string& function, uint16_t arguments)
{
    uses.push_back(Use{bytes.size(), function, false, 0});
    return Instr(0xDA020000u | arguments, 0u);
}

// ---- The builder ------------------------------------------------------------------------

FormBuilder::FormBuilder(int bytecodeVersion) : version(bytecodeVersion) {}

FormBuilder::~FormBuilder() = default;

FormRecord& FormBuilder::NewRecord()
{
    recordStore.push_back(FormRecord(this, FormRef{nextId++}));
    return recordStore.back();
}

FormChunk& FormBuilder::NewChunk(const std::string& tag, bool isList)
{
    if (tag.size() != 4) throw std::invalid_argument("chunk tags have 4 characters");
    chunkStore.push_back(FormChunk(this, tag, isList));
    chunks.push_back(&chunkStore.back());
    return chunkStore.back();
}

FormRef FormBuilder::String(const std::string& text)
{
    auto it = strings.find(text);
    if (it != strings.end()) return it->second;
    const FormRef ref{nextId++};
    strings.emplace(text, ref);
    stringOrder.emplace_back(text, ref);
    return ref;
}

uint32_t FormBuilder::StringIndex(const std::string& text)
{
    const FormRef ref = String(text);
    for (size_t i = 0; i < stringOrder.size(); ++i)
        if (stringOrder[i].second.id == ref.id) return static_cast<uint32_t>(i);
    return 0;
}

FormChunk& FormBuilder::SetGeneral(const FormGeneral& g, const char* tag)
{
    FormChunk& chunk = NewChunk(tag, false);
    FormRecord& r = chunk.Add();
    const uint32_t orderAt = Form_RoomOrderOffset(version);
    r.PadTo(std::max<uint32_t>(Form_GeneralSize(version), orderAt + 4 + 4 * static_cast<uint32_t>(g.roomOrder.size())));
    r.bytes[0] = g.flags;
    r.bytes[1] = static_cast<uint8_t>(version);
    r.StrAt(4, g.name).StrAt(8, g.config);
    r.PatchU32(12, g.lastInstanceId).PatchU32(16, g.lastTileId).PatchU32(20, g.gameId);
    std::memcpy(&r.bytes[24], g.guid, 16);
    if (version >= 8 || orderAt + 4 + 4 * g.roomOrder.size() <= 40) r.StrAt(40, g.projectName);
    if (version >= 8) {
        r.PatchU32(60, g.windowWidth).PatchU32(64, g.windowHeight).PatchU32(68, g.infoFlags);
        r.PatchU32(72, g.word72).PatchU32(92, g.word92);
    }
    if (version >= 10) r.StrAt(100, g.displayName);
    if (version >= 11) r.PatchU32(104, static_cast<uint32_t>(g.word104)).PatchU32(108, static_cast<uint32_t>(g.word104 >> 32));
    if (version >= 12)
        r.PatchU32(112, static_cast<uint32_t>(g.platformOptions)).PatchU32(116, static_cast<uint32_t>(g.platformOptions >> 32));
    if (version >= 13) r.PatchU32(120, g.platformAppId);
    if (version >= 14) r.PatchU32(124, g.word124);
    // The room order last: with versions outside the table it overlaps fields.
    std::vector<FormRecord::Fixup> kept;
    for (const auto& f : r.fixups)
        if (f.at < orderAt || f.at >= orderAt + 4 + 4 * g.roomOrder.size()) kept.push_back(f);
    r.fixups = kept;
    r.PatchU32(orderAt, static_cast<uint32_t>(g.roomOrder.size()));
    for (size_t i = 0; i < g.roomOrder.size(); ++i) r.PatchU32(orderAt + 4 + 4 * i, g.roomOrder[i]);
    return chunk;
}

FormChunk& FormBuilder::SetOptions(const FormOptions& o)
{
    FormChunk& chunk = NewChunk("OPTN", false);
    FormRecord& r = chunk.Add();
    uint32_t listAt;
    if (!o.oldLayout) {
        r.I32(o.firstWord).U32(o.layoutVersion).U64(o.flags).I32(o.int16).U32(o.windowColour);
        r.I32(o.colourDepth).I32(o.resolution).I32(o.frequency).I32(o.int36).I32(o.int40).Zeros(8);
        r.U32(o.position52).U32(o.int56);
        listAt = 60;
    } else {
        r.PadTo(140);
        for (const auto& [at, word] : o.oldWords) r.PatchU32(at, word);
        listAt = 140;
    }
    r.PadTo(listAt);
    r.U32(static_cast<uint32_t>(o.constants.size()));
    for (const auto& c : o.constants) {
        if (c.hasName) r.Str(c.name); else r.U32(0);
        if (c.hasValue) r.Str(c.value); else r.U32(0);
    }
    return chunk;
}

FormChunk& FormBuilder::AddChunk(const std::string& tag)
{
    return NewChunk(tag, false);
}

FormChunk& FormBuilder::AddListChunk(const std::string& tag)
{
    return NewChunk(tag, true);
}

FormChunk& FormBuilder::AddRawChunk(const std::string& tag, const std::vector<uint8_t>& data)
{
    FormChunk& chunk = NewChunk(tag, false);
    if (!data.empty()) chunk.Add().Bytes(data.data(), data.size());
    return chunk;
}

FormChunk& FormBuilder::AddPathChunk(const std::vector<FormPath>& paths)
{
    FormChunk& chunk = AddListChunk("PATH");
    for (const FormPath& path : paths) {
        if (path.emptySlot) {
            chunk.AddEmptySlot();
            continue;
        }
        FormRecord& r = chunk.AddSlot();
        r.Str(path.name).U32(path.kind).U32(path.closed).I32(path.precision);
        r.U32(static_cast<uint32_t>(path.points.size()));
        for (const FormPath::Point& p : path.points)
            r.U32(std::bit_cast<uint32_t>(p.x)).U32(std::bit_cast<uint32_t>(p.y)).U32(std::bit_cast<uint32_t>(p.speed));
    }
    return chunk;
}

std::vector<FormRef> FormBuilder::AddTexturePageChunk(const std::vector<FormTexturePageItem>& items)
{
    FormChunk& chunk = AddListChunk("TPAG");
    std::vector<FormRef> refs;
    for (const FormTexturePageItem& t : items) {
        FormRecord& r = chunk.AddSlot();
        for (int16_t v : {t.sourceX, t.sourceY, t.sourceWidth, t.sourceHeight, t.targetX, t.targetY, t.targetWidth,
                          t.targetHeight, t.frameWidth, t.frameHeight, t.page})
            r.U16(static_cast<uint16_t>(v));
        refs.push_back(r.Self());
    }
    return refs;
}

FormChunk& FormBuilder::AddTextureChunk(const std::vector<std::vector<uint8_t>>& images, uint32_t flags)
{
    FormChunk& chunk = AddListChunk("TXTR");
    std::vector<FormRecord*> entries;
    for (size_t i = 0; i < images.size(); ++i) entries.push_back(&chunk.AddSlot());
    for (size_t i = 0; i < images.size(); ++i) {
        FormRecord& image = chunk.Add();
        image.Bytes(images[i].data(), images[i].size());
        image.PadTo((image.Size() + 3) & ~size_t{3});
        entries[i]->U32(flags).Ref(image.Self());
    }
    return chunk;
}

FormChunk& FormBuilder::AddFontChunk(const std::vector<FormFont>& fonts, const std::vector<uint16_t>& characterTable)
{
    FormChunk& chunk = AddListChunk("FONT");
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    for (const FormFont& f : fonts) {
        if (f.emptySlot) {
            chunk.AddEmptySlot();
            continue;
        }
        FormRecord& r = chunk.AddSlot();
        r.Str(f.name).Str(f.typeface).I32(f.size).U32(f.bold).U32(f.italic).U32(f.range).I32(f.last).Ref(f.item);
        r.U32(bits(f.scaleX)).U32(bits(f.scaleY)).U32(static_cast<uint32_t>(f.glyphs.size()));
        for (const FormGlyph& g : f.glyphs) {
            FormRecord& gr = chunk.Add();
            gr.U16(g.ch).U16(static_cast<uint16_t>(g.x)).U16(static_cast<uint16_t>(g.y));
            gr.U16(static_cast<uint16_t>(g.width)).U16(static_cast<uint16_t>(g.height));
            gr.U16(static_cast<uint16_t>(g.shift)).U16(static_cast<uint16_t>(g.offset)).U16(0);
            r.Ref(gr.Self());
        }
    }
    FormRecord& table = chunk.Add();
    for (int i = 0; i < 256; ++i) {
        uint16_t code = i < 128 ? static_cast<uint16_t>(i) : uint16_t{63};
        if (static_cast<size_t>(i) < characterTable.size()) code = characterTable[static_cast<size_t>(i)];
        table.U16(code);
    }
    return chunk;
}

FormChunk& FormBuilder::AddSpriteChunk(const std::vector<FormSprite>& sprites)
{
    FormChunk& chunk = AddListChunk("SPRT");
    for (const FormSprite& sp : sprites) {
        if (sp.emptySlot) {
            chunk.AddEmptySlot();
            continue;
        }
        FormRecord& r = chunk.AddSlot();
        r.Str(sp.name).I32(sp.width).I32(sp.height);
        r.I32(sp.bboxLeft).I32(sp.bboxRight).I32(sp.bboxBottom).I32(sp.bboxTop);
        r.U32(sp.transparent).U32(sp.smooth).U32(sp.preload).I32(sp.bboxMode).U32(sp.precise);
        r.I32(sp.xOrigin).I32(sp.yOrigin);
        if (sp.specialKind != 0) {
            r.I32(-1).U32(0).I32(sp.specialKind).U32(0);
            if (!sp.specialData.empty()) r.Bytes(sp.specialData.data(), sp.specialData.size());
            continue;
        }
        r.U32(static_cast<uint32_t>(sp.frames.size()));
        for (const FormRef& frame : sp.frames) r.Ref(frame);
        r.U32(static_cast<uint32_t>(sp.masks.size()));
        const size_t w = static_cast<size_t>(std::max(sp.width, 0));
        const size_t h = static_cast<size_t>(std::max(sp.height, 0));
        const size_t rowBytes = (w + 7) / 8;
        for (const std::vector<uint8_t>& mask : sp.masks) {
            if (mask.size() != w * h) throw std::invalid_argument("a sprite mask needs width x height bytes");
            std::vector<uint8_t> packed(rowBytes * h, 0);
            for (size_t y = 0; y < h; ++y)
                for (size_t x = 0; x < w; ++x)
                    if (mask[y * w + x] != 0) packed[y * rowBytes + x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
            if (!packed.empty()) r.Bytes(packed.data(), packed.size());
        }
        r.PadTo((r.Size() + 3) & ~size_t{3});
    }
    return chunk;
}

FormChunk& FormBuilder::AddBackgroundChunk(const std::vector<FormBackground>& backgrounds)
{
    FormChunk& chunk = AddListChunk("BGND");
    for (const FormBackground& bg : backgrounds) {
        if (bg.emptySlot) {
            chunk.AddEmptySlot();
            continue;
        }
        FormRecord& r = chunk.AddSlot();
        r.Str(bg.name).U32(bg.transparent).U32(bg.smooth).U32(bg.preload).Ref(bg.item);
    }
    return chunk;
}

namespace {

// Writes an action list into `r`; its action record goes into the chunk.
void FormBuilder_ActionList(FormChunk& chunk, FormRecord& r, const FormActions& actions)
{
    if (actions.none) {
        r.U32(0);
        return;
    }
    // The game's 56-byte action: 1, 603, 7, 0, 0, 1, 2, an empty name, the
    // code index, then 1, -1, 0, 0, 0.
    FormRecord& action = chunk.Add();
    action.U32(1).U32(603).U32(7).U32(0).U32(0).U32(1).U32(2).Str("");
    action.I32(actions.codeIndex).U32(1).I32(-1).U32(0).U32(0).U32(0);
    r.U32(1).Ref(action.Self());
}

} // namespace

FormChunk& FormBuilder::AddScriptChunk(const std::vector<FormScript>& scripts)
{
    FormChunk& chunk = AddListChunk("SCPT");
    for (const FormScript& sc : scripts) {
        if (sc.emptySlot) chunk.AddEmptySlot();
        else chunk.AddSlot().Str(sc.name).U32(sc.word);
    }
    return chunk;
}

FormChunk& FormBuilder::AddTimeLineChunk(const std::vector<FormTimeLine>& timeLines)
{
    FormChunk& chunk = AddListChunk("TMLN");
    for (const FormTimeLine& tl : timeLines) {
        if (tl.emptySlot) {
            chunk.AddEmptySlot();
            continue;
        }
        FormRecord& r = chunk.AddSlot();
        r.Str(tl.name).U32(static_cast<uint32_t>(tl.moments.size()));
        for (const FormTimeLine::Moment& m : tl.moments) {
            FormRecord& list = chunk.Add();
            FormBuilder_ActionList(chunk, list, m.actions);
            r.I32(m.step).Ref(list.Self());
        }
    }
    return chunk;
}

FormChunk& FormBuilder::AddObjectChunk(const std::vector<FormObject>& objects)
{
    FormChunk& chunk = AddListChunk("OBJT");
    for (const FormObject& o : objects) {
        if (o.emptySlot) {
            chunk.AddEmptySlot();
            continue;
        }
        FormRecord& r = chunk.AddSlot();
        r.Str(o.name).U32(o.spriteWord).U32(o.visible).U32(o.solid).I32(o.depth).U32(o.persistent);
        r.I32(o.parent).I32(o.mask);
        if (version >= 6) {
            r.U32(o.physics).U32(o.sensor).I32(o.shape).U32(std::bit_cast<uint32_t>(o.density));
            r.U32(std::bit_cast<uint32_t>(o.restitution)).I32(o.group);
            r.U32(std::bit_cast<uint32_t>(o.linearDamping)).U32(std::bit_cast<uint32_t>(o.angularDamping));
            r.U32(static_cast<uint32_t>(o.points.size()));
            if (version >= 9) r.U32(std::bit_cast<uint32_t>(o.friction)).U32(o.awake).U32(o.kinematic);
            for (const auto& [x, y] : o.points) r.U32(std::bit_cast<uint32_t>(x)).U32(std::bit_cast<uint32_t>(y));
        }
        // The event table: {type count, offset per type}; each type {n, event
        // offsets}; each event {subtype, action list}.
        r.U32(o.typeCount);
        for (uint32_t t = 0; t < o.typeCount; ++t) {
            FormRecord& type = chunk.Add();
            std::vector<const FormObject::Event*> ofType;
            for (const FormObject::Event& e : o.events)
                if (e.type == t) ofType.push_back(&e);
            type.U32(static_cast<uint32_t>(ofType.size()));
            for (const FormObject::Event* e : ofType) {
                FormRecord& ev = chunk.Add();
                ev.U32(e->subtype);
                FormBuilder_ActionList(chunk, ev, e->actions);
                type.Ref(ev.Self());
            }
            r.Ref(type.Self());
        }
    }
    return chunk;
}

FormChunk& FormBuilder::AddSoundChunk(const std::vector<FormSound>& sounds)
{
    FormChunk& chunk = AddListChunk("SOND");
    for (const FormSound& sound : sounds) {
        if (sound.emptySlot) {
            chunk.AddEmptySlot();
            continue;
        }
        FormRecord& r = chunk.AddSlot();
        r.Str(sound.name).U32(sound.kind).Str(sound.extension);
        if (sound.fileName.empty())
            r.U32(0);
        else
            r.Str(sound.fileName);
        r.U32(sound.word16).U32(std::bit_cast<uint32_t>(sound.volume)).U32(sound.word24).U32(sound.group);
        r.I32(sound.audoIndex);
    }
    return chunk;
}

FormChunk& FormBuilder::AddLegacySoundChunk(const std::vector<FormLegacySound>& sounds)
{
    FormChunk& chunk = AddListChunk("SOND");
    for (const FormLegacySound& sound : sounds) {
        if (sound.emptySlot) {
            chunk.AddEmptySlot();
            continue;
        }
        FormRecord& r = chunk.AddSlot();
        r.Str(sound.name).U32(sound.kind).Str(sound.extension).Str(sound.fileName).U32(sound.effects);
        r.U32(std::bit_cast<uint32_t>(sound.volume)).U32(std::bit_cast<uint32_t>(sound.pan)).U32(sound.preload);
        r.I32(sound.dataIndex);
    }
    return chunk;
}

FormChunk& FormBuilder::AddAudioGroupChunk(const std::vector<std::string>& names)
{
    FormChunk& chunk = AddListChunk("AGRP");
    for (const std::string& name : names) {
        FormRecord& r = chunk.AddSlot();
        if (name.empty())
            r.U32(0);
        else
            r.Str(name);
    }
    return chunk;
}

FormChunk& FormBuilder::AddAudioDataChunk(const std::vector<std::vector<uint8_t>>& files)
{
    FormChunk& chunk = AddListChunk("AUDO");
    for (const std::vector<uint8_t>& file : files) {
        if (file.empty()) {
            chunk.AddEmptySlot();
            continue;
        }
        chunk.AddSlot().U32(static_cast<uint32_t>(file.size())).Bytes(file.data(), file.size()).PadTo((file.size() + 7) & ~size_t{3});
    }
    return chunk;
}

std::vector<uint8_t> FormBuilder::AudioGroupFile(const std::vector<std::vector<uint8_t>>& files)
{
    std::vector<uint8_t> out(16 + 4 + 4 * files.size(), 0);
    std::memcpy(out.data(), "FORM", 4);
    std::memcpy(out.data() + 8, "AUDO", 4);
    FormWrite32(out, 16, static_cast<uint32_t>(files.size()));
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i].empty()) continue;   // offset 0: an empty slot
        const size_t at = out.size();
        FormWrite32(out, 20 + 4 * i, static_cast<uint32_t>(at));
        out.resize(at + 4 + ((files[i].size() + 3) & ~size_t{3}), 0);
        FormWrite32(out, at, static_cast<uint32_t>(files[i].size()));
        std::memcpy(out.data() + at + 4, files[i].data(), files[i].size());
    }
    FormWrite32(out, 4, static_cast<uint32_t>(out.size() - 8));
    FormWrite32(out, 12, static_cast<uint32_t>(out.size() - 16));
    return out;
}

FormBuilder::Code& FormBuilder::AddCode(const std::string& name)
{
    codes.push_back(std::make_unique<Code>());
    codes.back()->name = name;
    return *codes.back();
}

void FormBuilder::BuildCodeChunks()
{
    if (codes.empty()) return;
    FormChunk& code = AddListChunk("CODE");
    std::vector<FormRecord*> entries;
    for (const auto& c : codes) {
        FormRecord& r = code.AddSlot();
        r.Str(c->name).U32(static_cast<uint32_t>(c->bytes.size()));
        if (!c->bytes.empty()) r.Bytes(c->bytes.data(), c->bytes.size());
        entries.push_back(&r);
    }
    // One 12-byte entry per name, in the order of first use.
    for (bool variables : {true, false}) {
        std::vector<std::string> names;
        std::map<std::string, std::pair<FormRef, uint32_t>> first;
        std::map<std::string, uint32_t> counts;
        for (size_t e = 0; e < codes.size(); ++e) {
            for (const auto& u : codes[e]->uses) {
                if (u.variable != variables) continue;
                if (counts[u.name]++ == 0) {
                    names.push_back(u.name);
                    first[u.name] = {entries[e]->Self(), static_cast<uint32_t>(8 + u.at)};
                }
            }
        }
        if (names.empty()) continue;
        FormChunk& refs = AddChunk(variables ? "VARI" : "FUNC");
        FormRecord& r = refs.Add();
        for (const auto& n : names) r.Str(n).U32(counts[n]).Ref(first[n].first, first[n].second);
    }
}

void FormBuilder::BuildStrings()
{
    if (omitStrings || stringOrder.empty()) return;
    FormChunk& strg = AddListChunk("STRG");
    for (const auto& [text, ref] : stringOrder) {
        FormRecord& r = strg.AddSlot();
        r.U32(static_cast<uint32_t>(text.size())).Bytes(text.data(), text.size()).U8(0);
        r.PadTo((r.Size() + 3) & ~size_t{3});
        // The string's own id stands for the text's first byte.
        stringRecords.emplace_back(ref, r.Self());
    }
}

std::vector<uint8_t> FormBuilder::Build()
{
    BuildCodeChunks();
    BuildStrings();

    std::vector<FormChunk*> order = chunks;
    if (!keepOrder)
        std::stable_sort(order.begin(), order.end(),
                         [](const FormChunk* a, const FormChunk* b) { return FormBuilder_Rank(a->tag) < FormBuilder_Rank(b->tag); });

    // First pass: every record's offset.
    offsets.clear();
    places.clear();
    std::vector<uint32_t> sizes;
    uint32_t pos = 8;
    for (FormChunk* c : order) {
        const uint32_t header = pos;
        pos += 8;
        if (c->isList) pos += 4 + 4 * static_cast<uint32_t>(c->slots.size());
        for (FormRecord* r : c->records) {
            offsets[r->self.id] = pos;
            pos += static_cast<uint32_t>(r->bytes.size());
        }
        places.push_back(ChunkPlace{c->tag, header, pos - header - 8});
    }
    for (const auto& [str, rec] : stringRecords) offsets[str.id] = offsets.at(rec.id) + 4;

    // Second pass: the bytes, with every reference resolved.
    std::vector<uint8_t> block(pos, 0);
    std::memcpy(block.data(), "FORM", 4);
    FormBuilder_Put32(block, 4, pos - 8);
    auto resolve = [&](FormRef ref, uint32_t addend) -> uint32_t {
        if (ref.IsNone()) return 0;
        auto it = offsets.find(ref.id);
        if (it == offsets.end()) throw std::logic_error("a reference to a string or record that is not in the block");
        return it->second + addend;
    };
    for (size_t i = 0; i < order.size(); ++i) {
        const FormChunk* c = order[i];
        uint32_t at = places[i].header;
        std::memcpy(&block[at], c->tag.data(), 4);
        FormBuilder_Put32(block, at + 4, places[i].size);
        at += 8;
        if (c->isList) {
            FormBuilder_Put32(block, at, static_cast<uint32_t>(c->slots.size()));
            for (size_t s = 0; s < c->slots.size(); ++s)
                FormBuilder_Put32(block, at + 4 + 4 * s, c->slots[s] != nullptr ? offsets.at(c->slots[s]->self.id) : 0);
        }
        for (const FormRecord* r : c->records) {
            const uint32_t base = offsets.at(r->self.id);
            if (!r->bytes.empty()) std::memcpy(&block[base], r->bytes.data(), r->bytes.size());
            for (const auto& f : r->fixups) FormBuilder_Put32(block, base + f.at, resolve(f.target, f.addend));
        }
    }

    // The use chains of the byte code: each use's operand holds the byte
    // distance to the next use of the same name.
    if (!codes.empty()) {
        const FormChunk* codeChunk = nullptr;
        for (const FormChunk* c : chunks)
            if (c->tag == "CODE") codeChunk = c;
        std::map<std::pair<bool, std::string>, std::vector<std::pair<uint32_t, uint32_t>>> chains;
        for (size_t e = 0; e < codes.size(); ++e) {
            const uint32_t base = offsets.at(codeChunk->slots[e]->self.id) + 8;
            for (const auto& u : codes[e]->uses)
                chains[{u.variable, u.name}].push_back({base + static_cast<uint32_t>(u.at), u.topBits});
        }
        for (const auto& [key, uses] : chains) {
            for (size_t k = 0; k < uses.size(); ++k) {
                const uint32_t here = uses[k].first;
                const uint32_t distance = k + 1 < uses.size() ? uses[k + 1].first - here : 0;
                const uint32_t word = key.first ? (uses[k].second << 29) | (distance & 0x1FFFFFFFu) : distance;
                FormBuilder_Put32(block, here + 4, word);
            }
        }
    }
    return block;
}

uint32_t FormBuilder::OffsetOf(FormRef ref) const
{
    auto it = offsets.find(ref.id);
    return it != offsets.end() ? it->second : 0;
}
