#include "Files/Sprite/Sprite_Main.h"

#include <cstdio>
#include <cstring>

#include "Files/Platform/cARRAY_CLASS.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Class.h"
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

} // namespace

void Sprite_ClearTable()
{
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
