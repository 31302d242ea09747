#include "Files/Background/Background_Main.h"

#include <cstdio>
#include <cstring>

#include "Files/Background/Background_Class.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Platform/cARRAY_CLASS.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Image.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"

namespace {

// The two tables always have the same length.
cARRAY_CLASS<CBackgroundImage> g_Backgrounds;
cARRAY_MEMORY<char> g_BackgroundNames;

enum : uint8_t { BACKGROUND_DOWNLOAD_REMOVE = 1, BACKGROUND_DOWNLOAD_SMOOTH = 2, BACKGROUND_DOWNLOAD_PRELOAD = 4 };

char* BackgroundMain_CopyName(const char* text)
{
    const size_t n = std::strlen(text);
    char* copy = static_cast<char*>(MEM_ALLOC(n + 1));
    std::memcpy(copy, text, n + 1);
    return copy;
}

// A background in the slot, created when it is empty.
CBackgroundImage* BackgroundMain_Slot(int32_t index)
{
    CBackgroundImage* background = g_Backgrounds[index];
    if (background == nullptr) {
        background = new CBackgroundImage();
        g_Backgrounds[index] = background;
        if (g_BackgroundNames[index] == nullptr) {
            char name[40];
            std::snprintf(name, sizeof name, "__newbackground%d", index);
            g_BackgroundNames[index] = BackgroundMain_CopyName(name);
        }
    }
    return background;
}

bool BackgroundMain_InTable(int32_t index)
{
    return index >= 0 && index < g_Backgrounds.GetLength();
}

} // namespace

void Background_ClearTables()
{
    g_Backgrounds.SetLength(0);
    g_BackgroundNames.SetLength(0);
}

bool Background_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block)
{
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return false;
    Background_ClearTables();
    g_Backgrounds.SetLength(static_cast<int>(count));
    g_BackgroundNames.SetLength(static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i) {
        g_Backgrounds[i] = nullptr;
        g_BackgroundNames[i] = nullptr;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = GameData_ResourceOffset(chunk, i);
        if (offset == 0) continue;
        if (!GameData_Range(offset, 20)) {
            GameData_ReportDamage("background %u at offset %u lies outside the data", i, offset);
            return false;
        }
        const uint32_t nameOffset = GameData_U32(block + offset);
        const char* name = GameData_String(nameOffset);
        if (nameOffset != 0 && name == nullptr) return false;   // reported as damage
        auto* background = new CBackgroundImage();
        if (!background->LoadFromChunk(offset, block)) {
            delete background;
            return false;
        }
        g_Backgrounds[i] = background;
        g_BackgroundNames[i] = name != nullptr ? BackgroundMain_CopyName(name) : nullptr;
    }
    return true;
}

void Background_InitTextures()
{
    for (int32_t i = 0; i < g_Backgrounds.GetLength(); ++i)
        if (g_Backgrounds[i] != nullptr) g_Backgrounds[i]->CreateTexture();
}

bool Background_IsValid(int32_t index)
{
    return g_Backgrounds.Get(index) != nullptr;
}

CBackgroundImage* Background_ByIndex(int32_t index)
{
    return g_Backgrounds.Get(index);
}

const char* Background_NameOf(int32_t index)
{
    if (g_Backgrounds.Get(index) == nullptr) return "<undefined>";
    const char* name = g_BackgroundNames.Get(index);
    return name != nullptr ? name : "<undefined>";
}

int32_t Background_IndexOfName(const char* name)
{
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < g_Backgrounds.GetLength(); ++i) {
        if (g_Backgrounds[i] == nullptr) continue;
        const char* own = g_BackgroundNames.Get(i);
        if (own != nullptr && std::strcmp(own, name) == 0) return i;
    }
    return -1;
}

int32_t Background_Count()
{
    return g_Backgrounds.GetLength();
}

bool Background_GetSize(int32_t index, int32_t* width, int32_t* height)
{
    const CBackgroundImage* background = Background_ByIndex(index);
    if (background == nullptr) return false;
    *width = background->width;
    *height = background->height;
    return true;
}

int32_t Background_CreateEmpty()
{
    const int32_t index = g_Backgrounds.GetLength();
    g_Backgrounds.SetLength(index + 1);
    g_BackgroundNames.SetLength(index + 1);
    g_Backgrounds[index] = nullptr;
    g_BackgroundNames[index] = nullptr;
    BackgroundMain_Slot(index);
    return index;
}

int32_t Background_Add(const char* name, bool removeBackground, bool smooth, bool preload)
{
    if (name == nullptr) return -1;
    if (SpriteImage_IsAddress(name)) {
        const int32_t index = Background_CreateEmpty();
        const uint8_t flags = static_cast<uint8_t>((removeBackground ? BACKGROUND_DOWNLOAD_REMOVE : 0) |
                                                   (smooth ? BACKGROUND_DOWNLOAD_SMOOTH : 0) |
                                                   (preload ? BACKGROUND_DOWNLOAD_PRELOAD : 0));
        Background_StartDownload(name, SBackgroundDownload{index, flags});
        return index;
    }
    if (!SpriteImage_FileExists(name)) return -1;
    const int32_t index = Background_CreateEmpty();
    g_Backgrounds[index]->LoadFromFile(name, removeBackground, smooth, preload, !removeBackground);
    return index;
}

bool Background_ReplaceFromFile(int32_t index, const char* name, bool removeBackground, bool smooth, bool preload)
{
    if (!BackgroundMain_InTable(index) || name == nullptr) return false;
    if (SpriteImage_IsAddress(name)) {
        BackgroundMain_Slot(index);
        const uint8_t flags = static_cast<uint8_t>((removeBackground ? BACKGROUND_DOWNLOAD_REMOVE : 0) |
                                                   (smooth ? BACKGROUND_DOWNLOAD_SMOOTH : 0) |
                                                   (preload ? BACKGROUND_DOWNLOAD_PRELOAD : 0));
        Background_StartDownload(name, SBackgroundDownload{index, flags});
        return false;
    }
    if (!SpriteImage_FileExists(name)) return false;
    return BackgroundMain_Slot(index)->LoadFromFile(name, removeBackground, smooth, preload, !removeBackground);
}

int32_t Background_AddAlpha(const char* name, bool preload)
{
    if (!SpriteImage_FileExists(name)) return -1;
    const int32_t index = Background_CreateEmpty();
    g_Backgrounds[index]->LoadFromFile(name, true, false, preload, true);
    return index;
}

bool Background_ReplaceAlpha(int32_t index, const char* name, bool preload)
{
    if (!BackgroundMain_InTable(index) || !SpriteImage_FileExists(name)) return false;
    return BackgroundMain_Slot(index)->LoadFromFile(name, true, false, preload, true);
}

bool Background_Delete(int32_t index)
{
    CBackgroundImage* background = Background_ByIndex(index);
    if (background == nullptr) return false;
    delete background;
    g_Backgrounds[index] = nullptr;
    MemoryManager_Free(g_BackgroundNames[index]);
    g_BackgroundNames[index] = nullptr;
    return true;
}

int32_t Background_Duplicate(int32_t index)
{
    const CBackgroundImage* source = Background_ByIndex(index);
    if (source == nullptr) return -1;
    const int32_t copy = Background_CreateEmpty();
    g_Backgrounds[copy]->Assign(source);
    g_Backgrounds[copy]->ExtractBitmap();
    return copy;
}

bool Background_Assign(int32_t destination, int32_t source)
{
    const CBackgroundImage* from = Background_ByIndex(source);
    if (!BackgroundMain_InTable(destination) || from == nullptr) return false;
    BackgroundMain_Slot(destination)->Assign(from);
    return true;
}

int32_t Background_HttpLoaded(const char* url, int32_t httpStatus, const uint8_t* data, uint32_t length,
                              const SBackgroundDownload& record, int32_t* mapId)
{
    const bool arrived = data != nullptr && length > 0;
    const char* noText = nullptr;
    *mapId = DsMap_CreateFrom(4, "filename", 0.0, url, "id", static_cast<double>(record.index), noText,
                              "http_status", static_cast<double>(httpStatus), noText, "status",
                              arrived ? 0.0 : -1.0, noText);
    CBackgroundImage* background = Background_ByIndex(record.index);
    if (httpStatus != 200 || !arrived || background == nullptr) return 60;
    const bool remove = (record.flags & BACKGROUND_DOWNLOAD_REMOVE) != 0;
    background->LoadFromData(url, data, length, remove, (record.flags & BACKGROUND_DOWNLOAD_SMOOTH) != 0,
                             (record.flags & BACKGROUND_DOWNLOAD_PRELOAD) != 0, !remove);
    return 60;
}

void Background_FreeAll()
{
    g_BackgroundNames.SetLength(0);
    for (int32_t i = 0; i < g_Backgrounds.GetLength(); ++i)
        if (g_Backgrounds[i] != nullptr) g_Backgrounds[i]->FreeTexture();
    g_Backgrounds.SetLength(0);
}

// ---- The room drawing's view of backgrounds ---------------------------------------

bool Background_Exists(int32_t index)
{
    return Background_IsValid(index);
}

bool Background_DrawPart(int32_t index, float left, float top, float width, float height, float x, float y,
                         float xscale, float yscale, uint32_t colour, double alpha)
{
    const CBackgroundImage* background = Background_ByIndex(index);
    if (background == nullptr) return false;
    background->DrawPart(left, top, width, height, x, y, xscale, yscale, colour, alpha);
    return true;
}

bool Background_DrawTiled(int32_t index, float x, float y, float xscale, float yscale, bool htile, bool vtile,
                          float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour,
                          double alpha)
{
    const CBackgroundImage* background = Background_ByIndex(index);
    if (background == nullptr) return false;
    background->DrawTiled(x, y, xscale, yscale, htile, vtile, areaLeft, areaTop, areaWidth, areaHeight, colour,
                          alpha);
    return true;
}

bool Background_GetTexture(int32_t index, STexturePageItem** item, int* page)
{
    const CBackgroundImage* background = Background_ByIndex(index);
    if (background == nullptr) return false;
    *item = background->item;
    *page = background->texture;
    return true;
}
