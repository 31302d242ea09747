// The font resource built-ins and the lookup of any asset by name, registered
// as groups of the resource family in their table's order.
#include <cmath>

#include "Files/Animation/TimeLine_Main.h"
#include "Files/Background/Background_Main.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Object/Object_Main.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

#define FONT_BUILTIN(name) \
    void name(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args)
#define FONT_UNUSED (void)self, (void)other, (void)argc

int32_t FontBuiltin_Int(const ScriptValue* args, int n) { return Real_RoundToInt32(Arg_GetReal(args, n)); }
bool FontBuiltin_Flag(const ScriptValue* args, int n) { return Arg_GetReal(args, n) >= 0.5; }

void FontBuiltin_Real(ScriptValue* result, double value)
{
    ScriptValue_Free(result);
    ScriptValue_SetReal(result, value);
}

void FontBuiltin_Text(ScriptValue* result, const char* text)
{
    ScriptValue_Free(result);
    ScriptValue_SetString(result, text != nullptr ? text : "");
}

FONT_BUILTIN(font_exists)
{
    FONT_UNUSED;
    FontBuiltin_Real(result, Font_IsValid(FontBuiltin_Int(args, 0)) ? 1.0 : 0.0);
}

FONT_BUILTIN(font_get_name)
{
    FONT_UNUSED;
    FontBuiltin_Text(result, Font_NameOf(FontBuiltin_Int(args, 0)));
}

FONT_BUILTIN(font_get_fontname)
{
    FONT_UNUSED;
    const CFontZQ* font = Font_ByIndex(FontBuiltin_Int(args, 0));
    FontBuiltin_Text(result, font != nullptr ? font->typeface : "");
}

// The numeric getters: -1 for a missing font.
template <typename Get>
void FontBuiltin_Query(ScriptValue* result, const ScriptValue* args, Get get)
{
    const CFontZQ* font = Font_ByIndex(FontBuiltin_Int(args, 0));
    FontBuiltin_Real(result, font != nullptr ? static_cast<double>(get(*font)) : -1.0);
}

FONT_BUILTIN(font_get_size)
{
    FONT_UNUSED;
    FontBuiltin_Query(result, args, [](const CFontZQ& f) { return f.size; });
}

FONT_BUILTIN(font_get_bold)
{
    FONT_UNUSED;
    FontBuiltin_Query(result, args, [](const CFontZQ& f) { return f.bold ? 1 : 0; });
}

FONT_BUILTIN(font_get_italic)
{
    FONT_UNUSED;
    FontBuiltin_Query(result, args, [](const CFontZQ& f) { return f.italic ? 1 : 0; });
}

FONT_BUILTIN(font_get_first)
{
    FONT_UNUSED;
    FontBuiltin_Query(result, args, [](const CFontZQ& f) { return f.first; });
}

FONT_BUILTIN(font_get_last)
{
    FONT_UNUSED;
    FontBuiltin_Query(result, args, [](const CFontZQ& f) { return f.last; });
}

FONT_BUILTIN(font_add)
{
    FONT_UNUSED;
    const char* name = Arg_GetString(args, 0);
    const int32_t index = Font_AddFromFile(name != nullptr ? name : "", FontBuiltin_Int(args, 1),
                                           FontBuiltin_Flag(args, 2), FontBuiltin_Flag(args, 3),
                                           FontBuiltin_Int(args, 4), FontBuiltin_Int(args, 5));
    FontBuiltin_Real(result, index);
}

// The sprite argument of the sprite-font built-ins; false after reporting a
// missing one.
bool FontBuiltin_SpriteExists(int32_t sprite, const char* error)
{
    if (Sprite_IsValid(sprite)) return true;
    CodeError_ReportRuntime(error, false);
    return false;
}

bool FontBuiltin_FontExists(int32_t font, const char* error)
{
    if (Font_IsValid(font)) return true;
    CodeError_ReportRuntime(error, false);
    return false;
}

constexpr const char* kFontNoSpriteToCreate = "Trying to create font from non-existing sprite.";
constexpr const char* kFontNoFontToReplace = "Trying to replace non-existing font.";
constexpr const char* kFontNoSpriteToReplace = "Trying to replace font from non-existing sprite.";

FONT_BUILTIN(font_add_sprite)
{
    FONT_UNUSED;
    FontBuiltin_Real(result, -1.0);
    const int32_t sprite = FontBuiltin_Int(args, 0);
    if (!FontBuiltin_SpriteExists(sprite, kFontNoSpriteToCreate)) return;
    FontBuiltin_Real(result, Font_AddFromSprite(sprite, FontBuiltin_Int(args, 1), FontBuiltin_Flag(args, 2),
                                                FontBuiltin_Int(args, 3)));
}

FONT_BUILTIN(font_add_sprite_ext)
{
    FONT_UNUSED;
    FontBuiltin_Real(result, -1.0);
    const int32_t sprite = FontBuiltin_Int(args, 0);
    const char* map = Arg_GetString(args, 1);
    if (!FontBuiltin_SpriteExists(sprite, kFontNoSpriteToCreate)) return;
    FontBuiltin_Real(result, Font_AddFromSpriteExt(sprite, map != nullptr ? map : "", FontBuiltin_Flag(args, 2),
                                                   FontBuiltin_Int(args, 3)));
}

FONT_BUILTIN(font_replace)
{
    FONT_UNUSED;
    FontBuiltin_Real(result, 0.0);
    const int32_t font = FontBuiltin_Int(args, 0);
    const char* name = Arg_GetString(args, 1);
    if (!FontBuiltin_FontExists(font, kFontNoFontToReplace)) return;
    const bool done = Font_Replace(font, name != nullptr ? name : "", FontBuiltin_Int(args, 2),
                                   FontBuiltin_Flag(args, 3), FontBuiltin_Flag(args, 4), FontBuiltin_Int(args, 5),
                                   FontBuiltin_Int(args, 6));
    FontBuiltin_Real(result, done ? 1.0 : 0.0);
}

FONT_BUILTIN(font_replace_sprite)
{
    FONT_UNUSED;
    FontBuiltin_Real(result, 0.0);
    const int32_t font = FontBuiltin_Int(args, 0), sprite = FontBuiltin_Int(args, 1);
    if (!FontBuiltin_FontExists(font, kFontNoFontToReplace)) return;
    if (!FontBuiltin_SpriteExists(sprite, kFontNoSpriteToReplace)) return;
    const bool done =
        Font_ReplaceSprite(font, sprite, FontBuiltin_Int(args, 2), FontBuiltin_Flag(args, 3), FontBuiltin_Int(args, 4));
    FontBuiltin_Real(result, done ? 1.0 : 0.0);
}

FONT_BUILTIN(font_replace_sprite_ext)
{
    FONT_UNUSED;
    FontBuiltin_Real(result, 0.0);
    const int32_t font = FontBuiltin_Int(args, 0), sprite = FontBuiltin_Int(args, 1);
    const char* map = Arg_GetString(args, 2);
    if (!FontBuiltin_FontExists(font, kFontNoFontToReplace)) return;
    if (!FontBuiltin_SpriteExists(sprite, kFontNoSpriteToReplace)) return;
    const bool done = Font_ReplaceSpriteExt(font, sprite, map != nullptr ? map : "", FontBuiltin_Flag(args, 3),
                                            FontBuiltin_Int(args, 4));
    FontBuiltin_Real(result, done ? 1.0 : 0.0);
}

FONT_BUILTIN(font_delete)
{
    FONT_UNUSED;
    FontBuiltin_Real(result, 0.0);
    const int32_t font = FontBuiltin_Int(args, 0);
    if (!Font_IsValid(font)) {
        CodeError_ReportRuntime("Trying to delete non-existing font.", false);
        return;
    }
    FontBuiltin_Real(result, Font_Delete(font) ? 1.0 : 0.0);
}

FONT_BUILTIN(asset_get_index)
{
    (void)self, (void)other;
    if (argc != 1 || args[0].Kind() != KIND_STRING || args[0].str == nullptr) {
        FontBuiltin_Real(result, -1.0);
        return;
    }
    Constant_Resolve(args[0].str, result);
}

// The kind of the first resource with that name, kinds tried in this order.
int32_t FontBuiltin_AssetType(const char* name)
{
    if (Object_IndexOfName(name) >= 0) return 0;
    if (Sprite_IndexOfName(name) >= 0) return 1;
    if (Audio_FindByName(name) >= 0 || Sound_Find(name) >= 0) return 2;
    if (Background_IndexOfName(name) >= 0) return 4;
    if (MotionPath_IndexOfName(name) >= 0) return 5;
    if (Font_IndexOfName(name) >= 0) return 7;
    if (TimeLine_IndexOfName(name) >= 0) return 8;
    if (Script_IndexOfName(name) >= 0) return 6;
    if (Room_IndexOfName(name) >= 0) return 3;
    return -1;
}

FONT_BUILTIN(asset_get_type)
{
    (void)self, (void)other;
    const bool text = argc == 1 && args[0].Kind() == KIND_STRING && args[0].str != nullptr;
    FontBuiltin_Real(result, text ? FontBuiltin_AssetType(args[0].str) : -1.0);
}

} // namespace

void ResourceFont_Register()
{
    Function_Add("font_exists", font_exists, 1);
    Function_Add("font_get_name", font_get_name, 1);
    Function_Add("font_name", font_get_name, 1);
    Function_Add("font_get_fontname", font_get_fontname, 1);
    Function_Add("font_get_size", font_get_size, 1);
    Function_Add("font_get_bold", font_get_bold, 1);
    Function_Add("font_get_italic", font_get_italic, 1);
    Function_Add("font_get_first", font_get_first, 1);
    Function_Add("font_get_last", font_get_last, 1);
    Function_Add("font_add", font_add, 6);
    Function_Add("font_add_sprite", font_add_sprite, 4);
    Function_Add("font_add_sprite_ext", font_add_sprite_ext, 4);
    Function_Add("font_replace", font_replace, 7);
    Function_Add("font_replace_sprite", font_replace_sprite, 5);
    Function_Add("font_replace_sprite_ext", font_replace_sprite_ext, 5);
    Function_Add("font_delete", font_delete, 1);
}

void ResourceAsset_Register()
{
    Function_Add("asset_get_index", asset_get_index, 1);
    Function_Add("asset_get_type", asset_get_type, 1);
}
