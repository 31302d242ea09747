// The font table.
#include "Files/Font/Font_Main.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Internal.h"
#include "Files/Font/Text_Main.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace {

// The two tables always have the same length.
std::vector<CFontZQ*> g_Fonts;
std::vector<char*> g_FontNames;
// The sprite-font character table: the last 512 bytes of the "FONT" chunk
// (256 little-endian 16-bit codes), or null without one.
const uint8_t* g_FontCharacterTable = nullptr;

char* FontMain_CopyName(const char* text)
{
    const size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MEM_ALLOC(n));
    std::memcpy(copy, text, n);
    return copy;
}

void FontMain_Empty()
{
    for (CFontZQ* f : g_Fonts) delete f;
    for (char* n : g_FontNames) MemoryManager_Free(n);
    g_Fonts.clear();
    g_FontNames.clear();
    g_FontCharacterTable = nullptr;
}

int32_t FontMain_Append(CFontZQ* font)
{
    const int32_t index = static_cast<int32_t>(g_Fonts.size());
    if (g_Fonts.size() == g_Fonts.capacity()) {
        g_Fonts.reserve(g_Fonts.size() + 5);
        g_FontNames.reserve(g_Fonts.size() + 5);
    }
    char name[32];
    std::snprintf(name, sizeof name, "__newfont%d", index);
    g_Fonts.push_back(font);
    g_FontNames.push_back(FontMain_CopyName(name));
    return index;
}

// The character of frame i of Font_AddFromSprite, as UTF-8 into `out`.
void FontMain_TableCharacter(int32_t code, char*& out)
{
    uint32_t ch;
    if (code >= 0 && code < 256 && g_FontCharacterTable != nullptr)
        ch = static_cast<uint32_t>(g_FontCharacterTable[2 * code]) |
             (static_cast<uint32_t>(g_FontCharacterTable[2 * code + 1]) << 8);
    else
        ch = code > 0 ? static_cast<uint32_t>(code) : 63u;
    Utf8_Encode(out, ch);
}

// The character string of a sprite font whose frame i shows `first + i`,
// through the character table or as the code itself.
std::string FontMain_SpriteCharacters(int32_t sprite, int32_t first, bool throughTable)
{
    const CSprite* s = Sprite_ByIndex(sprite);
    std::string text;
    if (s == nullptr) return text;
    const int32_t frames = s->frameCount > 0 && s->frameCount < 0x10000 ? s->frameCount : 0;
    for (int32_t i = 0; i < frames; ++i) {
        char buffer[4];
        char* out = buffer;
        const int64_t code = static_cast<int64_t>(first) + i;
        const int32_t c = code > 0xFFFF ? 63 : static_cast<int32_t>(code);
        if (throughTable)
            FontMain_TableCharacter(c, out);
        else
            Utf8_Encode(out, c > 0 ? static_cast<uint32_t>(c) : 63u);
        text.append(buffer, static_cast<size_t>(out - buffer));
    }
    return text;
}

CFontZQ* FontMain_NewSpriteFont(int32_t sprite, const char* characters, bool proportional, int32_t separation)
{
    CFontZQ* font = new CFontZQ();
    font->CreateFromSprite(sprite, characters, proportional, separation);
    return font;
}

bool FontMain_ReplaceEntry(int32_t index, CFontZQ* font)
{
    if (index < 0 || index >= static_cast<int32_t>(g_Fonts.size())) {
        delete font;
        return false;
    }
    delete g_Fonts[static_cast<size_t>(index)];
    g_Fonts[static_cast<size_t>(index)] = font;
    return true;
}

} // namespace

void Font_Init()
{
    Font_StartRasteriser();
    FontMain_Empty();
    Text_ForgetDefaultFont();
}

bool Font_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block)
{
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return false;
    FontMain_Empty();
    if (size >= 4 + 4 * static_cast<uint64_t>(count) + 512) g_FontCharacterTable = chunk + size - 512;
    g_Fonts.assign(count, nullptr);
    g_FontNames.assign(count, nullptr);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = GameData_ResourceOffset(chunk, i);
        if (offset == 0) continue;
        uint32_t nameOffset = 0;
        if (!GameData_ReadU32(offset, &nameOffset)) {
            GameData_ReportDamage("font %u at offset %u lies outside the data", i, offset);
            return false;
        }
        const char* name = GameData_String(nameOffset);
        if (nameOffset != 0 && name == nullptr) return false;   // reported as damage
        CFontZQ* font = new CFontZQ();
        if (!font->LoadFromChunk(offset, block)) {
            delete font;
            return false;
        }
        g_Fonts[i] = font;
        g_FontNames[i] = name != nullptr ? FontMain_CopyName(name) : nullptr;
    }
    return true;
}

void Font_InitTextures()
{
    for (CFontZQ* f : g_Fonts) {
        if (f == nullptr) continue;
        if (f->IsFileFont())
            f->ResetGlyphCache();
        else
            f->CreateTextureFromAlpha();
    }
}

void Font_FreeTextures()
{
    for (CFontZQ* f : g_Fonts)
        if (f != nullptr) f->FreeTexture();
}

void Font_Finalise()
{
    Font_FreeTextures();
    FontMain_Empty();
    // Every face went with its font.
    Font_StopRasteriser();
}

bool Font_IsValid(int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(g_Fonts.size()) && g_Fonts[static_cast<size_t>(index)] != nullptr;
}

const char* Font_NameOf(int32_t index)
{
    if (!Font_IsValid(index)) return "<undefined>";
    const char* name = g_FontNames[static_cast<size_t>(index)];
    return name != nullptr ? name : "<undefined>";
}

int32_t Font_IndexOfName(const char* name)
{
    if (name == nullptr) return -1;
    for (size_t i = 0; i < g_Fonts.size(); ++i)
        if (g_Fonts[i] != nullptr && g_FontNames[i] != nullptr && std::strcmp(g_FontNames[i], name) == 0)
            return static_cast<int32_t>(i);
    return -1;
}

CFontZQ* Font_ByIndex(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(g_Fonts.size())) return nullptr;
    return g_Fonts[static_cast<size_t>(index)];
}

int32_t Font_Count() { return static_cast<int32_t>(g_Fonts.size()); }

bool Font_GetTexture(int32_t index, STexturePageItem** item, int* page)
{
    const CFontZQ* font = Font_ByIndex(index);
    if (font == nullptr) return false;
    *item = font->pageItem;
    *page = font->pageItem != nullptr ? -1 : font->runtimeTexture;
    return true;
}

int32_t Font_AddFromFile(const char* fileName, int32_t size, bool bold, bool italic, int32_t first, int32_t last)
{
    CFontZQ* font = new CFontZQ();
    font->CreateFromFile(fileName, size, bold, italic, first, last);
    return FontMain_Append(font);
}

int32_t Font_AddFromSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation)
{
    const std::string characters = FontMain_SpriteCharacters(sprite, first, true);
    return FontMain_Append(FontMain_NewSpriteFont(sprite, characters.c_str(), proportional, separation));
}

int32_t Font_AddFromSpriteExt(int32_t sprite, const char* characters, bool proportional, int32_t separation)
{
    return FontMain_Append(FontMain_NewSpriteFont(sprite, characters, proportional, separation));
}

bool Font_Replace(int32_t index, const char* fileName, int32_t size, bool bold, bool italic, int32_t first,
                  int32_t last)
{
    if (index < 0 || index >= Font_Count()) return false;
    CFontZQ* font = new CFontZQ();
    font->CreateFromFile(fileName, size, bold, italic, first, last);
    return FontMain_ReplaceEntry(index, font);
}

bool Font_ReplaceSprite(int32_t index, int32_t sprite, int32_t first, bool proportional, int32_t separation)
{
    if (index < 0 || index >= Font_Count()) return false;
    const std::string characters = FontMain_SpriteCharacters(sprite, first, false);
    return FontMain_ReplaceEntry(index, FontMain_NewSpriteFont(sprite, characters.c_str(), proportional, separation));
}

bool Font_ReplaceSpriteExt(int32_t index, int32_t sprite, const char* characters, bool proportional,
                           int32_t separation)
{
    if (index < 0 || index >= Font_Count()) return false;
    return FontMain_ReplaceEntry(index, FontMain_NewSpriteFont(sprite, characters, proportional, separation));
}

bool Font_Delete(int32_t index)
{
    if (!Font_IsValid(index)) return false;
    delete g_Fonts[static_cast<size_t>(index)];
    g_Fonts[static_cast<size_t>(index)] = nullptr;
    MemoryManager_Free(g_FontNames[static_cast<size_t>(index)]);
    g_FontNames[static_cast<size_t>(index)] = nullptr;
    return true;
}
