// Build-time tool: writes the game's stand-in game data from the resource
// manifest with the fixture builder's writer.
//   loomcraft_game_form <manifest folder> <font file> <output file>
//
// No original art, sound or data exists here, so every resource is a stand-in
// at its stated size: a sprite frame is a tinted box with an outline, the
// sprite's initials and the frame number; a room-template sprite is drawn
// from the text maps in <manifest>/room_templates/ through the colour legend
// <manifest>/room_template_legend.tsv; a tile set is its sheet of 40 x 40
// slots; a sound is a few milliseconds of silence; a font is rasterised from
// the given TrueType file; a shader is our own trivial GLSL. Objects get an
// event only where the compiled code table holds its handler
// ("qvx_Object_<object>_<Event>_<n>"), scripts their unit's code index.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/support/Support_Code.h"
#include "support/FormBuilder.h"
#include "support/RoomFixture.h"
#include "support/ShaderSource.h"
#include "tools/Manifest_Read.h"

namespace {

// ---- Images ------------------------------------------------------------------

struct GameFormImage {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    GameFormImage(int w, int h, uint32_t fill = 0) : width(w), height(h), argb(static_cast<size_t>(w) * h, fill) {}
    void Set(int x, int y, uint32_t c)
    {
        if (x >= 0 && y >= 0 && x < width && y < height) argb[static_cast<size_t>(y) * width + x] = c;
    }
};

// A 3 x 5 pixel alphabet for initials and frame numbers: five rows of three
// bits, the leftmost pixel the highest bit.
const uint8_t* GameForm_Glyph(char c)
{
    static const uint8_t digits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                          {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                          {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
    static const uint8_t letters[26][5] = {
        {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
        {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7},
        {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5},
        {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5},
        {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7}};
    if (c >= '0' && c <= '9') return digits[c - '0'];
    if (c >= 'a' && c <= 'z') return letters[c - 'a'];
    if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
    return nullptr;
}

void GameForm_Text(GameFormImage& image, int x, int y, const std::string& text, uint32_t colour)
{
    for (char c : text) {
        const uint8_t* rows = GameForm_Glyph(c);
        if (rows != nullptr)
            for (int r = 0; r < 5; ++r)
                for (int b = 0; b < 3; ++b)
                    if (rows[r] & (4 >> b)) image.Set(x + b, y + r, colour);
        x += 4;
    }
}

void GameForm_Outline(GameFormImage& image, int x0, int y0, int w, int h, uint32_t colour)
{
    for (int x = x0; x < x0 + w; ++x) {
        image.Set(x, y0, colour);
        image.Set(x, y0 + h - 1, colour);
    }
    for (int y = y0; y < y0 + h; ++y) {
        image.Set(x0, y, colour);
        image.Set(x0 + w - 1, y, colour);
    }
}

// A colour of the name: the same name always gets the same tint.
uint32_t GameForm_Tint(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return 0x80000000u | ((h & 0x7F7F7Fu) + 0x404040u);
}

// The initials of a resource name without its kind prefix ("spr_ice_chunk_small" -> "ICS").
std::string GameForm_Initials(const std::string& name)
{
    const size_t cut = name.find('_');
    const std::string rest = cut != std::string::npos && cut + 1 < name.size() ? name.substr(cut + 1) : name;
    std::string out;
    bool start = true;
    for (char c : rest) {
        if (c == '_') {
            start = true;
        } else if (start) {
            out += c;
            start = false;
        }
    }
    return out.substr(0, 3);
}

GameFormImage GameForm_PlaceholderFrame(const std::string& name, int w, int h, int frame)
{
    GameFormImage image(w, h, GameForm_Tint(name));
    GameForm_Outline(image, 0, 0, w, h, 0xFFFFFFFFu);
    GameForm_Text(image, 2, 2, GameForm_Initials(name), 0xFF000000u);
    GameForm_Text(image, 2, h - 7, std::to_string(frame), 0xFF000000u);
    return image;
}

// ---- Texture pages: shelves of images on 1024 x 1024 pages ----------------------

class GameFormPages {
public:
    static constexpr int kSize = 1024;

    // Places an image and returns its texture page item.
    size_t Place(const GameFormImage& image)
    {
        const int w = std::min(image.width, static_cast<int>(kSize)), h = std::min(image.height, static_cast<int>(kSize));
        if (pages.empty() || x + w > kSize) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (pages.empty() || y + h > kSize) {
            pages.emplace_back(kSize, kSize);
            x = y = shelf = 0;
        }
        GameFormImage& page = pages.back();
        for (int row = 0; row < h; ++row)
            std::copy_n(image.argb.begin() + static_cast<size_t>(row) * image.width, w,
                        page.argb.begin() + static_cast<size_t>(y + row) * kSize + x);
        FormTexturePageItem item;
        item.sourceX = static_cast<int16_t>(x);
        item.sourceY = static_cast<int16_t>(y);
        item.sourceWidth = item.targetWidth = item.frameWidth = static_cast<int16_t>(w);
        item.sourceHeight = item.targetHeight = item.frameHeight = static_cast<int16_t>(h);
        item.page = static_cast<int16_t>(pages.size() - 1);
        items.push_back(item);
        x += w;
        shelf = std::max(shelf, h);
        return items.size() - 1;
    }

    std::vector<FormTexturePageItem> items;
    std::vector<GameFormImage> pages;

private:
    int x = 0, y = 0, shelf = 0;
};

// A page as an 8-bit RGBA PNG, compressed for speed: the pages are mostly
// flat colour and the build makes them every time the manifest changes.
void GameForm_PngWrite(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void GameForm_PngFlush(png_structp) {}

std::vector<uint8_t> GameForm_Png(const GameFormImage& image)
{
    std::vector<uint8_t> out;
    std::vector<uint8_t> rgba(image.argb.size() * 4);
    for (size_t i = 0; i < image.argb.size(); ++i) {
        const uint32_t c = image.argb[i];
        rgba[4 * i] = static_cast<uint8_t>(c >> 16);
        rgba[4 * i + 1] = static_cast<uint8_t>(c >> 8);
        rgba[4 * i + 2] = static_cast<uint8_t>(c);
        rgba[4 * i + 3] = static_cast<uint8_t>(c >> 24);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("a texture page could not be encoded");
    }
    png_set_write_fn(png, &out, GameForm_PngWrite, GameForm_PngFlush);
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) png_write_row(png, &rgba[static_cast<size_t>(y) * image.width * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// ---- Room templates ------------------------------------------------------------

// The legend: one character per colour 0xBBGGRR ("." outside the room).
std::map<char, uint32_t> GameForm_ReadLegend(const std::string& path)
{
    std::map<char, uint32_t> legend;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // "<char><tab><colour>...": the character may itself be "#".
        if (line.size() < 3 || line[1] != '\t') continue;
        legend[line[0]] = static_cast<uint32_t>(std::stoul(line.substr(2, line.find('\t', 2) - 2), nullptr, 16));
    }
    return legend;
}

// The frames of a template sprite given by its text map: "frame <n>" then one
// text line per pixel row ("# " starts a comment line). Frames without a map
// stay transparent.
std::map<int, GameFormImage> GameForm_ReadTemplates(const std::string& path, const std::map<char, uint32_t>& legend,
                                                    int w, int h)
{
    std::map<int, GameFormImage> frames;
    std::ifstream in(path);
    std::string line;
    GameFormImage* current = nullptr;
    int row = 0;
    while (std::getline(in, line)) {
        // Comments are "# " lines; a pixel row holds no space.
        if (line.empty() || line.rfind("# ", 0) == 0 || line == "#") continue;
        if (line.rfind("frame ", 0) == 0) {
            const int n = std::stoi(line.substr(6));
            current = &frames.emplace(n, GameFormImage(w, h)).first->second;
            row = 0;
            continue;
        }
        if (current == nullptr) continue;
        for (int x = 0; x < static_cast<int>(line.size()); ++x) {
            const auto it = legend.find(line[x]);
            if (it == legend.end() || line[x] == '.') continue;
            const uint32_t c = it->second;   // 0xBBGGRR
            current->Set(x, row, 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu));
        }
        ++row;
    }
    return frames;
}

// ---- Sounds, shaders, fonts --------------------------------------------------------

void GameForm_Put(std::vector<uint8_t>& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A hundredth of a second of silence, 16-bit mono at 22050 Hz.
std::vector<uint8_t> GameForm_SilentWav()
{
    constexpr uint32_t rate = 22050, frames = rate / 100;
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    GameForm_Put(out, 36 + frames * 2, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    GameForm_Put(out, 16, 4);
    GameForm_Put(out, 1, 2);
    GameForm_Put(out, 1, 2);
    GameForm_Put(out, rate, 4);
    GameForm_Put(out, rate * 2, 4);
    GameForm_Put(out, 2, 2);
    GameForm_Put(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    GameForm_Put(out, frames * 2, 4);
    out.resize(out.size() + frames * 2, 0);
    return out;
}

// Every stand-in shader draws the texture tinted; the uniforms the game sets
// exist so that their lookups succeed.
const char* const kGameFormFragment = R"(#version 120
uniform sampler2D zq_BaseTexture;
uniform vec4 colorIn;
uniform vec4 colorOut;
uniform vec4 colorTolerance;
uniform float blend;
uniform vec4 outlineColour;
uniform float amount;
varying vec4 v_Colour;
varying vec2 v_Tex;
void main()
{
    gl_FragColor = texture2D(zq_BaseTexture, v_Tex) * v_Colour;
}
)";

void GameForm_AddShaders(FormBuilder& b, const Manifest& m)
{
    FormChunk& chunk = b.AddListChunk("SHDR");
    size_t next = 0;
    const std::vector<ManifestEntry>& shaders = m.Of("shader");
    for (int32_t index = 0; index < m.SlotCount("shader"); ++index) {
        if (next >= shaders.size() || shaders[next].index != index) {
            chunk.AddEmptySlot();
            continue;
        }
        FormRecord& r = chunk.AddSlot();
        r.Str(shaders[next++].name).U32(0x80000001u);
        for (int k = 0; k < 8; ++k) {
            if (k == 2)
                r.Str(kPassThroughVertexShader);
            else if (k == 3)
                r.Str(kGameFormFragment);
            else
                r.U32(0);
        }
        r.U32(3).Str("in_Position").Str("in_Colour").Str("in_TextureCoord");
        r.U32(2).PadTo(108);
    }
}

// The glyphs of one font, rasterised with FreeType onto one image.
struct GameFormFont {
    GameFormImage image{1, 1};
    struct Glyph {
        int16_t code, x, y, w, h, shift, offset;
    };
    std::vector<Glyph> glyphs;
};

// Characters first..last at `pixels` pixels a line, in cells of twice that.
bool GameForm_Rasterise(FT_Library library, const std::string& file, int pixels, int first, int last,
                        GameFormFont* font)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) return false;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    const int cell = pixels * 2;
    const int count = last - first + 1;
    font->image = GameFormImage(16 * cell, ((count + 15) / 16) * cell);
    for (int code = first; code <= last; ++code) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        const int cx = ((code - first) % 16) * cell, cy = ((code - first) / 16) * cell;
        const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
        const int top = std::max(0, ascent - g->bitmap_top);
        for (unsigned r = 0; r < g->bitmap.rows; ++r)
            for (unsigned c = 0; c < g->bitmap.width; ++c) {
                const uint8_t a = g->bitmap.buffer[r * g->bitmap.pitch + c];
                if (a != 0 && static_cast<int>(c) < cell && top + static_cast<int>(r) < cell)
                    font->image.Set(cx + static_cast<int>(c), cy + top + static_cast<int>(r),
                                    (static_cast<uint32_t>(a) << 24) | 0xFFFFFFu);
            }
        const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
        font->glyphs.push_back(GameFormFont::Glyph{
            static_cast<int16_t>(code), static_cast<int16_t>(cx), static_cast<int16_t>(cy),
            static_cast<int16_t>(std::min<int>(cell, static_cast<int>(g->advance.x >> 6))),
            static_cast<int16_t>(std::min(cell, lineHeight)), static_cast<int16_t>(g->advance.x >> 6),
            static_cast<int16_t>(0)});
    }
    FT_Done_Face(face);
    return true;
}

// The point size of a game font where the manifest states none, from its
// name (small, medium, large, huge).
int GameForm_FontSize(const std::string& name)
{
    if (name.find("huge") != std::string::npos) return 16;
    if (name.find("large") != std::string::npos) return 11;
    if (name.find("medium") != std::string::npos) return 8;
    return 6;
}

// ---- The game data --------------------------------------------------------------------

struct GameFormEvent {
    uint32_t type, subtype;
    int32_t code;
};

// Events of the objects from the handler names of the compiled code table.
std::map<std::string, std::vector<GameFormEvent>> GameForm_Events(const Manifest& m)
{
    std::map<std::string, std::vector<GameFormEvent>> events;
    const SCompiledCodeEntry* table = qvx::CodeTable();
    for (int32_t i = 0; i < qvx::CodeCount(); ++i) {
        const std::string unit = table[i].name;
        if (unit.rfind("qvx_Object_", 0) != 0) continue;
        ManifestHandler h;
        if (Manifest_ParseHandler(unit, m, &h))
            events[h.object].push_back(GameFormEvent{h.type, h.subtype, i});
        else
            std::fprintf(stderr, "note: %s is no event of an object of the manifest\n", unit.c_str());
    }
    // The table is sorted by name ("Alarm_10" before "Alarm_2"); the event
    // lists go by type and subtype.
    for (auto& [object, list] : events)
        std::sort(list.begin(), list.end(), [](const GameFormEvent& a, const GameFormEvent& b) {
            return a.type != b.type ? a.type < b.type : a.subtype < b.subtype;
        });
    return events;
}

std::vector<uint8_t> GameForm_Build(const Manifest& m, const std::string& folder, const std::string& fontFile)
{
    FormBuilder b(14);
    FormGeneral general;
    general.name = "loomcraft";
    general.projectName = "Loomcraft";
    general.displayName = "Loomcraft";
    // A platform app of our own: the game runs against the platform stand-in
    // library when it lies beside the program.
    general.platformAppId = 424200;
    general.windowWidth = 1280;
    general.windowHeight = 720;
    for (const ManifestEntry& room : m.Of("room")) general.roomOrder.push_back(static_cast<uint32_t>(room.index));
    general.lastInstanceId = 100000 + static_cast<uint32_t>(m.roomInstances.size());
    b.SetGeneral(general);
    FormOptions options;
    options.flags = 0x4;   // the sounds are served by the OpenAL audio system
    b.SetOptions(options);

    // Sounds: a silent WAV each.
    std::vector<FormSound> sounds;
    std::vector<std::vector<uint8_t>> audio;
    {
        size_t next = 0;
        const std::vector<ManifestEntry>& list = m.Of("sound");
        for (int32_t index = 0; index < m.SlotCount("sound"); ++index) {
            FormSound s;
            if (next < list.size() && list[next].index == index) {
                s.name = list[next++].name;
                s.fileName = s.name + ".wav";
                s.audoIndex = static_cast<int32_t>(audio.size());
                audio.push_back(GameForm_SilentWav());
            } else {
                s.emptySlot = true;
            }
            sounds.push_back(s);
        }
    }
    b.AddSoundChunk(sounds);
    b.AddAudioDataChunk(audio);

    // Pictures: sprite frames, backgrounds and fonts share the texture pages.
    GameFormPages pages;
    const std::map<char, uint32_t> legend = GameForm_ReadLegend(folder + "/room_template_legend.tsv");
    struct SpritePlan {
        FormSprite sprite;
        std::vector<size_t> items;
    };
    std::vector<SpritePlan> sprites;
    {
        size_t next = 0;
        const std::vector<ManifestEntry>& list = m.Of("sprite");
        for (int32_t index = 0; index < m.SlotCount("sprite"); ++index) {
            SpritePlan plan;
            if (next >= list.size() || list[next].index != index) {
                plan.sprite.emptySlot = true;
                sprites.push_back(plan);
                continue;
            }
            const ManifestEntry& e = list[next++];
            const int w = std::clamp(e.Int("width", 32), 1, 1024), h = std::clamp(e.Int("height", 32), 1, 1024);
            const int frames = std::clamp(e.Int("frames", 1), 1, 256);
            FormSprite& s = plan.sprite;
            s.name = e.name;
            s.width = w;
            s.height = h;
            s.xOrigin = e.Int("xorigin", 0);
            s.yOrigin = e.Int("yorigin", 0);
            s.bboxLeft = e.Int("bbox_left", 0);
            s.bboxTop = e.Int("bbox_top", 0);
            s.bboxRight = e.Int("bbox_right", w - 1);
            s.bboxBottom = e.Int("bbox_bottom", h - 1);
            s.precise = 0;
            if (e.name.rfind("spr_room_", 0) == 0) {
                const std::map<int, GameFormImage> maps =
                    GameForm_ReadTemplates(folder + "/room_templates/" + e.name + ".txt", legend, w, h);
                for (int f = 0; f < frames; ++f) {
                    const auto it = maps.find(f);
                    plan.items.push_back(pages.Place(it != maps.end() ? it->second : GameFormImage(w, h)));
                }
            } else {
                for (int f = 0; f < frames; ++f) plan.items.push_back(pages.Place(GameForm_PlaceholderFrame(e.name, w, h, f)));
            }
            sprites.push_back(std::move(plan));
        }
    }
    std::vector<std::pair<std::string, size_t>> backgrounds;   // name (empty: empty slot), item
    {
        size_t next = 0;
        const std::vector<ManifestEntry>& list = m.Of("background");
        for (int32_t index = 0; index < m.SlotCount("background"); ++index) {
            if (next >= list.size() || list[next].index != index) {
                backgrounds.emplace_back(std::string(), 0);
                continue;
            }
            const ManifestEntry& e = list[next++];
            const int w = std::clamp(e.Int("width", 64), 1, 1024), h = std::clamp(e.Int("height", 64), 1, 1024);
            GameFormImage image(w, h, GameForm_Tint(e.name));
            // A tile sheet: the 32 x 32 tile of every 40 x 40 slot outlined,
            // its column and row written in it.
            for (int row = 0; row * 40 + 36 <= h; ++row)
                for (int col = 0; col * 40 + 36 <= w; ++col) {
                    GameForm_Outline(image, col * 40 + 4, row * 40 + 4, 32, 32, 0xFFFFFFFFu);
                    GameForm_Text(image, col * 40 + 7, row * 40 + 7, std::to_string(col), 0xFF000000u);
                    GameForm_Text(image, col * 40 + 7, row * 40 + 14, std::to_string(row), 0xFF000000u);
                }
            GameForm_Text(image, 2, h - 7, GameForm_Initials(e.name), 0xFFFFFFFFu);
            backgrounds.emplace_back(e.name, pages.Place(image));
        }
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType could not start");
    struct FontPlan {
        std::string name;
        int size = 0, first = 32, last = 127;
        GameFormFont font;
        size_t item = 0;
    };
    std::vector<FontPlan> fonts;
    {
        size_t next = 0;
        const std::vector<ManifestEntry>& list = m.Of("font");
        for (int32_t index = 0; index < m.SlotCount("font"); ++index) {
            FontPlan plan;
            if (next < list.size() && list[next].index == index) {
                const ManifestEntry& e = list[next++];
                plan.name = e.name;
                plan.size = std::clamp(e.Int("size", GameForm_FontSize(e.name)), 1, 64);
                plan.first = std::clamp(e.Int("first", 32), 0, 0xFFFF);
                plan.last = std::clamp(e.Int("last", 127), plan.first, plan.first + 1023);
                // Two pixels a point: the game draws its interface text scaled.
                if (!GameForm_Rasterise(library, fontFile, plan.size * 2, plan.first, plan.last, &plan.font))
                    throw std::runtime_error("cannot read the font " + fontFile);
                plan.item = pages.Place(plan.font.image);
            }
            fonts.push_back(std::move(plan));
        }
    }
    FT_Done_FreeType(library);

    const std::vector<FormRef> items = b.AddTexturePageChunk(pages.items);
    std::vector<std::vector<uint8_t>> pngs;
    for (const GameFormImage& page : pages.pages) pngs.push_back(GameForm_Png(page));
    b.AddTextureChunk(pngs);

    std::vector<FormSprite> spriteRecords;
    for (SpritePlan& plan : sprites) {
        for (size_t item : plan.items) plan.sprite.frames.push_back(items[item]);
        spriteRecords.push_back(plan.sprite);
    }
    b.AddSpriteChunk(spriteRecords);

    FormChunk& bgnd = b.AddListChunk("BGND");
    for (const auto& [name, item] : backgrounds) {
        if (name.empty())
            bgnd.AddEmptySlot();
        else
            bgnd.AddSlot().Str(name).U32(1).U32(0).U32(1).Ref(items[item]);
    }

    // Paths: a straight two-point stand-in each.
    std::vector<FormPath> paths;
    {
        size_t next = 0;
        const std::vector<ManifestEntry>& list = m.Of("path");
        for (int32_t index = 0; index < m.SlotCount("path"); ++index) {
            FormPath p;
            if (next < list.size() && list[next].index == index) {
                p.name = list[next++].name;
                p.closed = 0;
                p.points = {{0.0f, 0.0f, 100.0f}, {32.0f, 0.0f, 100.0f}};
            } else {
                p.emptySlot = true;
            }
            paths.push_back(p);
        }
    }
    b.AddPathChunk(paths);

    std::vector<FormScript> scripts;
    {
        size_t next = 0;
        const std::vector<ManifestEntry>& list = m.Of("script");
        for (int32_t index = 0; index < m.SlotCount("script"); ++index) {
            FormScript s;
            if (next < list.size() && list[next].index == index) {
                s.name = list[next++].name;
                s.word = static_cast<uint32_t>(qvx::CodeIndexOf(("qvx_Script_" + s.name).c_str()));
            } else {
                s.emptySlot = true;
            }
            scripts.push_back(s);
        }
    }
    b.AddScriptChunk(scripts);

    GameForm_AddShaders(b, m);

    // Fonts: the records, their glyphs, and the sprite-font character table last.
    FormChunk& fontChunk = b.AddListChunk("FONT");
    for (const FontPlan& plan : fonts) {
        if (plan.name.empty()) {
            fontChunk.AddEmptySlot();
            continue;
        }
        std::vector<FormRef> glyphRefs;
        FormRecord& r = fontChunk.AddSlot();
        r.Str(plan.name).Str("DejaVu Sans").I32(plan.size).U32(0).U32(0);
        r.U32(static_cast<uint32_t>(plan.first) | (1u << 16)).I32(plan.last).Ref(items[plan.item]);
        const float one = 1.0f;
        r.Bytes(&one, 4).Bytes(&one, 4).U32(static_cast<uint32_t>(plan.font.glyphs.size()));
        const size_t firstGlyph = r.Size();
        for (size_t g = 0; g < plan.font.glyphs.size(); ++g) r.U32(0);
        for (size_t g = 0; g < plan.font.glyphs.size(); ++g) {
            const GameFormFont::Glyph& gl = plan.font.glyphs[g];
            FormRecord& gr = fontChunk.Add();
            gr.U16(static_cast<uint16_t>(gl.code)).U16(static_cast<uint16_t>(gl.x)).U16(static_cast<uint16_t>(gl.y));
            gr.U16(static_cast<uint16_t>(gl.w)).U16(static_cast<uint16_t>(gl.h)).U16(static_cast<uint16_t>(gl.shift));
            gr.U16(static_cast<uint16_t>(gl.offset)).U16(0);
            r.RefAt(firstGlyph + 4 * g, gr.Self());
        }
    }
    {
        FormRecord& table = fontChunk.Add();
        for (int c = 0; c < 256; ++c) table.U16(static_cast<uint16_t>(c < 128 ? c : 63));
    }

    // Objects with the events whose handlers are built.
    const std::map<std::string, std::vector<GameFormEvent>> events = GameForm_Events(m);
    std::vector<FormObject> objects;
    {
        size_t next = 0;
        const std::vector<ManifestEntry>& list = m.Of("object");
        for (int32_t index = 0; index < m.SlotCount("object"); ++index) {
            FormObject o;
            if (next >= list.size() || list[next].index != index) {
                o.emptySlot = true;
                objects.push_back(o);
                continue;
            }
            const ManifestEntry& e = list[next++];
            o.name = e.name;
            o.spriteWord = static_cast<uint32_t>(m.IndexOf("sprite", e.Text("sprite")));
            o.mask = m.IndexOf("sprite", e.Text("mask"));
            o.parent = m.IndexOf("object", e.Text("parent"));
            o.depth = e.Int("depth", 0);
            o.visible = static_cast<uint32_t>(e.Int("visible", 1));
            o.solid = static_cast<uint32_t>(e.Int("solid", 0));
            o.persistent = static_cast<uint32_t>(e.Int("persistent", 0));
            const auto it = events.find(e.name);
            if (it != events.end())
                for (const GameFormEvent& ev : it->second)
                    o.events.push_back(FormObject::Event{ev.type, ev.subtype, FormActions{ev.code, false}});
            objects.push_back(o);
        }
    }
    b.AddObjectChunk(objects);

    // The rooms of the room order with their placed instances.
    std::vector<FixtureRoom> rooms;
    int32_t nextId = 100001;
    for (const ManifestEntry& e : m.Of("room")) {
        FixtureRoom room;
        room.name = e.name;
        room.caption = "";
        room.width = static_cast<uint32_t>(e.Int("width", 1280));
        room.height = static_cast<uint32_t>(e.Int("height", 720));
        room.speed = e.Int("speed", 60);
        for (const ManifestRoomInstance& placed : m.roomInstances) {
            if (placed.room != e.name) continue;
            FixtureRoomInstance i;
            i.object = m.IndexOf("object", placed.object);
            i.id = nextId++;
            i.x = placed.x;
            i.y = placed.y;
            room.instances.push_back(i);
        }
        rooms.push_back(room);
    }
    Fixture_AddRoomChunk(b, rooms);
    return b.Build();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <manifest folder> <font file> <output file>\n",
                     argc > 0 ? argv[0] : "loomcraft_game_form");
        return 2;
    }
    Manifest manifest;
    std::string error;
    if (!Manifest_Read(argv[1], &manifest, &error)) {
        std::fprintf(stderr, "the manifest could not be read: %s\n", error.c_str());
        return 1;
    }
    try {
        const std::vector<uint8_t> block = GameForm_Build(manifest, argv[1], argv[2]);
        if (!Manifest_WriteOutput(argv[3], block.data(), block.size())) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the stand-in game data could not be built: %s\n", e.what());
        return 1;
    }
    return 0;
}
