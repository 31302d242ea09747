#include "Files/Sprite/Sprite_Main.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "Files/Code/Code_Error.h"
#include "Files/IO/IO_Path.h"
#include "Files/Platform/cARRAY_CLASS.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Image.h"
#include "Files/Sprite/Sprite_TextureHandle.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"

namespace {

// The two tables always have the same length.
cARRAY_CLASS<CSprite> g_Sprites;
cARRAY_MEMORY<char> g_SpriteNames;

char* SpriteMain_CopyName(const char* text)
{
    const size_t n = std::strlen(text);
    char* copy = static_cast<char*>(MEM_ALLOC(n + 1));
    std::memcpy(copy, text, n + 1);
    return copy;
}

void SpriteMain_FreeNames()
{
    g_SpriteNames.SetLength(0);
}

// Removes the last slot again (an add that failed).
void SpriteMain_DropLast()
{
    const int32_t last = g_Sprites.GetLength() - 1;
    if (last < 0) return;
    Sprite_Delete(last);
    g_Sprites.SetLength(last);
    g_SpriteNames.SetLength(last);
}

// A sprite in the slot, created (with the slot's name) when the slot is empty.
CSprite* SpriteMain_SlotSprite(int32_t index)
{
    CSprite* sprite = g_Sprites[index];
    if (sprite == nullptr) {
        sprite = new CSprite();
        g_Sprites[index] = sprite;
        if (g_SpriteNames[index] == nullptr) {
            char name[32];
            std::snprintf(name, sizeof name, "__newsprite%d", index);
            g_SpriteNames[index] = SpriteMain_CopyName(name);
        }
    }
    sprite->index = index;
    sprite->name = g_SpriteNames[index];
    return sprite;
}

bool SpriteMain_IsVectorFile(const char* name)
{
    char* extension = Path_GetExtension(name);
    const bool vector = extension != nullptr && strcasecmp(extension, ".qjs") == 0;
    MemoryManager_Free(extension);
    return vector;
}

uint8_t SpriteMain_DownloadFlags(bool precise, bool transparent, bool smooth, bool preload)
{
    return static_cast<uint8_t>((precise ? SPRITE_DOWNLOAD_PRECISE : 0) | (transparent ? SPRITE_DOWNLOAD_TRANSPARENT : 0) |
                                (smooth ? SPRITE_DOWNLOAD_SMOOTH : 0) | (preload ? SPRITE_DOWNLOAD_PRELOAD : 0));
}

// Loads a file into the sprite; vector files (".qjs") through the vector reader.
bool SpriteMain_LoadFile(CSprite* sprite, const char* name, int32_t frames, bool precise, bool transparent, bool smooth,
                         bool preload, int32_t xOrigin, int32_t yOrigin, bool keepAlpha)
{
    if (SpriteMain_IsVectorFile(name)) return VectorSprite_LoadFile(sprite, name, xOrigin, yOrigin);
    return sprite->LoadFromFile(name, frames, precise, transparent, smooth, preload, xOrigin, yOrigin, keepAlpha);
}

} // namespace

void Sprite_ClearTable()
{
    // Script numbers of texture page items may name items of the game data
    // that is going away.
    TPItem_ForgetAllHandles();
    Sprite_FreeAll();
    SpriteMain_FreeNames();
}

bool Sprite_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block)
{
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return false;
    Sprite_ClearTable();
    g_Sprites.SetLength(static_cast<int>(count));
    g_SpriteNames.SetLength(static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i) {
        g_Sprites[i] = nullptr;
        g_SpriteNames[i] = nullptr;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = GameData_ResourceOffset(chunk, i);
        if (offset == 0) continue;
        uint32_t nameOffset = 0;
        if (!GameData_ReadU32(offset, &nameOffset)) {
            GameData_ReportDamage("sprite %u at offset %u lies outside the data", i, offset);
            return false;
        }
        const char* name = GameData_String(nameOffset);
        if (nameOffset != 0 && name == nullptr) return false;   // reported as damage
        CSprite* sprite = new CSprite();
        if (!sprite->LoadFromChunk(offset, block)) {
            delete sprite;
            return false;
        }
        g_Sprites[i] = sprite;
        g_SpriteNames[i] = name != nullptr ? SpriteMain_CopyName(name) : nullptr;
        sprite->index = static_cast<int32_t>(i);
        sprite->name = g_SpriteNames[i];
    }
    return true;
}

void Sprite_InitTextures()
{
    for (int32_t i = 0; i < g_Sprites.GetLength(); ++i) {
        CSprite* sprite = g_Sprites[i];
        if (sprite == nullptr) continue;
        sprite->CreateTextures();
        sprite->CreateFrameItems();
    }
}

bool Sprite_IsValid(int32_t index)
{
    return g_Sprites.Get(index) != nullptr;
}

CSprite* Sprite_ByIndex(int32_t index)
{
    return g_Sprites.Get(index);
}

const char* Sprite_NameOf(int32_t index)
{
    if (g_Sprites.Get(index) == nullptr) return "<undefined>";
    const char* name = g_SpriteNames.Get(index);
    return name != nullptr ? name : "<undefined>";
}

int32_t Sprite_IndexOfName(const char* name)
{
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < g_Sprites.GetLength(); ++i) {
        if (g_Sprites[i] == nullptr) continue;
        const char* own = g_SpriteNames.Get(i);
        if (own != nullptr && std::strcmp(own, name) == 0) return i;
    }
    return -1;
}

int32_t Sprite_Count()
{
    return g_Sprites.GetLength();
}

int32_t Sprite_CreateEmpty()
{
    const int32_t index = g_Sprites.GetLength();
    char name[32];
    std::snprintf(name, sizeof name, "__newsprite%d", index);
    g_Sprites.SetLength(index + 1);
    g_SpriteNames.SetLength(index + 1);
    CSprite* sprite = new CSprite();
    g_Sprites[index] = sprite;
    g_SpriteNames[index] = SpriteMain_CopyName(name);
    sprite->index = index;
    sprite->name = g_SpriteNames[index];
    return index;
}

bool Sprite_Delete(int32_t index)
{
    CSprite* sprite = g_Sprites.Get(index);
    if (sprite == nullptr) return false;
    sprite->Clear();
    delete sprite;
    g_Sprites[index] = nullptr;
    MemoryManager_Free(g_SpriteNames[index]);
    g_SpriteNames[index] = nullptr;
    return true;
}

int32_t Sprite_Add(const char* name, int32_t frames, bool precise, bool transparent, bool smooth, bool preload,
                   int32_t xOrigin, int32_t yOrigin)
{
    if (name == nullptr) return -1;
    const int32_t index = Sprite_CreateEmpty();
    if (SpriteImage_IsAddress(name)) {
        const SSpriteDownload record{index, frames, xOrigin, yOrigin,
                                     SpriteMain_DownloadFlags(precise, transparent, smooth, preload)};
        Sprite_StartDownload(name, record);
        return index;
    }
    if (!SpriteImage_FileExists(name)) {
        SpriteMain_DropLast();
        return -1;
    }
    CSprite* sprite = g_Sprites[index];
    if (!SpriteMain_LoadFile(sprite, name, frames, precise, transparent, smooth, preload, xOrigin, yOrigin,
                             !transparent)) {
        SpriteMain_DropLast();
        return -1;
    }
    sprite->index = index;
    sprite->name = g_SpriteNames[index];
    return index;
}

bool Sprite_ReplaceFromFile(int32_t index, const char* name, int32_t frames, bool precise, bool transparent,
                            bool smooth, bool preload, int32_t xOrigin, int32_t yOrigin)
{
    if (index < 0 || index >= g_Sprites.GetLength() || name == nullptr) return false;
    if (SpriteImage_IsAddress(name)) {
        SpriteMain_SlotSprite(index);
        const SSpriteDownload record{index, frames, xOrigin, yOrigin,
                                     SpriteMain_DownloadFlags(precise, transparent, smooth, preload)};
        Sprite_StartDownload(name, record);
        return false;
    }
    if (!SpriteImage_FileExists(name)) return false;
    CSprite* sprite = SpriteMain_SlotSprite(index);
    const bool ok = SpriteMain_LoadFile(sprite, name, frames, precise, transparent, smooth, preload, xOrigin, yOrigin,
                                        !transparent);
    sprite->index = index;
    sprite->name = g_SpriteNames[index];
    return ok;
}

int32_t Sprite_AddAlpha(const char* name, int32_t frames, bool precise, bool preload, int32_t xOrigin,
                        int32_t yOrigin)
{
    if (!SpriteImage_FileExists(name)) return -1;
    const int32_t index = Sprite_CreateEmpty();
    CSprite* sprite = g_Sprites[index];
    if (!sprite->LoadFromFile(name, frames, precise, true, false, preload, xOrigin, yOrigin, true)) {
        SpriteMain_DropLast();
        return -1;
    }
    sprite->index = index;
    sprite->name = g_SpriteNames[index];
    return index;
}

bool Sprite_ReplaceAlpha(int32_t index, const char* name, int32_t frames, bool precise, bool preload,
                         int32_t xOrigin, int32_t yOrigin)
{
    if (index < 0 || index >= g_Sprites.GetLength() || !SpriteImage_FileExists(name)) return false;
    CSprite* sprite = SpriteMain_SlotSprite(index);
    const bool ok = sprite->LoadFromFile(name, frames, precise, true, false, preload, xOrigin, yOrigin, true);
    sprite->index = index;
    sprite->name = g_SpriteNames[index];
    return ok;
}

int32_t Sprite_Duplicate(int32_t index)
{
    const CSprite* source = Sprite_ByIndex(index);
    if (source == nullptr) return -1;
    const int32_t copyIndex = Sprite_CreateEmpty();
    CSprite* copy = g_Sprites[copyIndex];
    copy->Assign(source);
    if (copy->bitmapCount == 0 && copy->ExtractBitmaps()) {
        // The copy now owns its frames: own textures and items replace the
        // shared game-data items.
        MemoryManager_Free(copy->items);
        copy->items = nullptr;
        copy->RebuildFromBitmaps(false);
    }
    copy->index = copyIndex;
    copy->name = g_SpriteNames[copyIndex];
    return copyIndex;
}

bool Sprite_Assign(int32_t destination, int32_t source)
{
    if (destination < 0 || destination >= g_Sprites.GetLength()) return false;
    const CSprite* from = Sprite_ByIndex(source);
    if (from == nullptr) return false;
    CSprite* to = SpriteMain_SlotSprite(destination);
    to->Assign(from);
    to->index = destination;
    to->name = g_SpriteNames[destination];
    return true;
}

void Sprite_InvalidateInstanceBoxes(int32_t index)
{
    if (g_CurrentRoom == nullptr) return;
    CInstanceList* lists[2] = {&g_CurrentRoom->activeInstances, &g_CurrentRoom->deactivatedInstances};
    for (CInstanceList* list : lists)
        for (CObjectInstance* inst = list->first; inst != nullptr; inst = inst->next)
            if (inst->sprite_index == index) inst->bboxDirty = 1;
}

int32_t Sprite_HttpLoaded(const char* url, int32_t httpStatus, const uint8_t* data, uint32_t length,
                          const SSpriteDownload& record, int32_t* mapId)
{
    const bool arrived = data != nullptr && length > 0;
    const char* noText = nullptr;
    *mapId = DsMap_CreateFrom(4, "filename", 0.0, url, "id", static_cast<double>(record.index), noText,
                              "http_status", static_cast<double>(httpStatus), noText, "status",
                              arrived ? 0.0 : -1.0, noText);
    CSprite* sprite = Sprite_ByIndex(record.index);
    if (httpStatus != 200 || !arrived || sprite == nullptr) return 60;
    const bool transparent = (record.flags & SPRITE_DOWNLOAD_TRANSPARENT) != 0;
    const bool loaded = sprite->LoadFromData(data, length, record.frames, (record.flags & SPRITE_DOWNLOAD_PRECISE) != 0,
                                             transparent, (record.flags & SPRITE_DOWNLOAD_SMOOTH) != 0,
                                             record.xOrigin, record.yOrigin, !transparent);
    sprite->index = record.index;
    sprite->name = g_SpriteNames[record.index];
    if (!loaded) DebugConsole.Output("Failed to decode data in Sprite_Add %s\n", url != nullptr ? url : "");
    return 60;
}

void Sprite_Finalise()
{
    for (int32_t i = 0; i < g_Sprites.GetLength(); ++i)
        if (g_Sprites[i] != nullptr) g_Sprites[i]->name = nullptr;
    SpriteMain_FreeNames();
    for (int32_t i = 0; i < g_Sprites.GetLength(); ++i)
        if (g_Sprites[i] != nullptr) g_Sprites[i]->FreeTextures();
    Sprite_FreeAll();
}

void Sprite_FreeAll()
{
    g_Sprites.SetLength(0);
}

void Sprite_ModuleFinalise() {}
