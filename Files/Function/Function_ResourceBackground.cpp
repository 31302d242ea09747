// The background group of the resource built-ins: queries, creating from a
// colour, a gradient, the screen, a surface or a file, replacing, copying,
// saving and deleting backgrounds by index. Queries of a missing background
// answer their default silently; operations on one report a non-fatal error.
// Game data below format 800 registers other argument counts (and the alpha
// forms in place of the unsupported background-file forms).
#include "Files/Function/Function_Resource.h"

#include <cmath>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Builtins.h"

namespace resbg {

#define RESBG_BUILTIN(name)                                                                                   \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

int32_t Index(const ScriptValue* args, int n) { return Real_RoundToInt32(Arg_GetReal(args, n)); }
bool AtLeastHalf(const ScriptValue* args, int n) { return Arg_GetReal(args, n) >= 0.5; }
bool AboveHalf(const ScriptValue* args, int n) { return Arg_GetReal(args, n) > 0.5; }
// A script colour 0xBBGGRR (rounded, low 32 bits).
uint32_t Colour(const ScriptValue* args, int n)
{
    return static_cast<uint32_t>(Real_ToInt64(std::nearbyint(Arg_GetReal(args, n))));
}
void Report(const char* text) { CodeError_ReportRuntime(text, false); }

// The numeric queries: -1 for a missing background.
template <int32_t (*Get)(const CBackgroundImage*)>
RESBG_BUILTIN(Query)
{
    const CBackgroundImage* background = Background_ByIndex(Index(args, 0));
    ScriptValue_SetReal(result, background != nullptr ? static_cast<double>(Get(background)) : -1.0);
}
int32_t Width(const CBackgroundImage* b) { return b->width; }
int32_t Height(const CBackgroundImage* b) { return b->height; }
int32_t Transparent(const CBackgroundImage* b) { return b->transparent ? 1 : 0; }
int32_t Smooth(const CBackgroundImage* b) { return b->smooth ? 1 : 0; }
int32_t Preload(const CBackgroundImage* b) { return b->preload ? 1 : 0; }

RESBG_BUILTIN(background_exists)
{
    ScriptValue_SetReal(result, Background_IsValid(Index(args, 0)) ? 1.0 : 0.0);
}

RESBG_BUILTIN(background_get_name)
{
    ScriptValue_SetString(result, Background_NameOf(Index(args, 0)));
}

RESBG_BUILTIN(background_set_alpha_from_background)
{
    ScriptValue_SetReal(result, 0.0);
    CBackgroundImage* background = Background_ByIndex(Index(args, 0));
    const CBackgroundImage* source = Background_ByIndex(Index(args, 1));
    if (background == nullptr || source == nullptr) return;
    background->SetAlphaFromBackground(source);
}

// The create built-ins append an empty background first: its index is the
// result whatever the filling gives.
CBackgroundImage* CreateEmpty(ScriptValue* result)
{
    const int32_t index = Background_CreateEmpty();
    ScriptValue_SetReal(result, static_cast<double>(index));
    return Background_ByIndex(index);
}

RESBG_BUILTIN(background_create_color)
{
    CBackgroundImage* background = CreateEmpty(result);
    const bool preload = argc >= 4 ? AboveHalf(args, 3) : true;
    // The fill is the colour made opaque, as 0xAARRGGBB.
    background->CreateColour(Index(args, 0), Index(args, 1), Colour_ToARGB(Colour(args, 2), 1.0), preload);
}

RESBG_BUILTIN(background_create_gradient)
{
    CBackgroundImage* background = CreateEmpty(result);
    const bool preload = argc >= 6 ? AboveHalf(args, 5) : true;
    background->CreateGradient(Index(args, 0), Index(args, 1), Colour(args, 2), Colour(args, 3), Index(args, 4),
                               preload);
}

RESBG_BUILTIN(background_create_from_screen)
{
    CBackgroundImage* background = CreateEmpty(result);
    const int32_t x = Index(args, 0), y = Index(args, 1), w = Index(args, 2), h = Index(args, 3);
    const bool removeBack = AboveHalf(args, 4), smooth = AboveHalf(args, 5);
    if (argc == 6) {
        CBitmap32* bitmap = SpriteCapture_Screen(x, y, w, h, removeBack, smooth, !removeBack);
        if (bitmap != nullptr) background->CreateFromBitmap(bitmap, removeBack, smooth, false);
    } else if (argc == 7) {
        CBitmap32* bitmap = SpriteCapture_Screen(x, y, w, h, removeBack, smooth, false);
        if (bitmap != nullptr) background->CreateFromBitmap(bitmap, removeBack, smooth, AboveHalf(args, 6));
    }
}

RESBG_BUILTIN(background_create_from_surface)
{
    CBackgroundImage* background = CreateEmpty(result);
    const bool removeBack = AboveHalf(args, 5), smooth = AboveHalf(args, 6);
    const bool preload = argc >= 8 && AboveHalf(args, 7);
    CBitmap32* bitmap = SpriteCapture_Surface(Index(args, 0), Index(args, 1), Index(args, 2), Index(args, 3),
                                              Index(args, 4), removeBack, smooth, !removeBack);
    if (bitmap != nullptr) background->CreateFromBitmap(bitmap, removeBack, smooth, preload);
}

RESBG_BUILTIN(background_add)
{
    ScriptValue_SetReal(result, -1.0);
    const bool preload = argc >= 4 ? AboveHalf(args, 3) : true;
    const int32_t index = Background_Add(Arg_GetString(args, 0), AtLeastHalf(args, 1), AtLeastHalf(args, 2), preload);
    ScriptValue_SetReal(result, static_cast<double>(index));
}

RESBG_BUILTIN(background_replace)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t index = Index(args, 0);
    if (!Background_IsValid(index)) return Report("Trying to replace non-existing background.");
    const bool preload = argc >= 5 ? AboveHalf(args, 4) : true;
    const bool ok =
        Background_ReplaceFromFile(index, Arg_GetString(args, 1), AtLeastHalf(args, 2), AtLeastHalf(args, 3), preload);
    ScriptValue_SetReal(result, ok ? 1.0 : 0.0);
}

RESBG_BUILTIN(background_add_alpha)
{
    ScriptValue_SetReal(result, -1.0);
    const int32_t index = Background_AddAlpha(Arg_GetString(args, 0), AtLeastHalf(args, 1));
    ScriptValue_SetReal(result, static_cast<double>(index));
}

RESBG_BUILTIN(background_replace_alpha)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t index = Index(args, 0);
    if (!Background_IsValid(index)) return Report("Trying to replace non-existing background.");
    const bool ok = Background_ReplaceAlpha(index, Arg_GetString(args, 1), AtLeastHalf(args, 2));
    ScriptValue_SetReal(result, ok ? 1.0 : 0.0);
}

RESBG_BUILTIN(Unsupported)
{
    DebugConsole.Output("unsupported function");
    ScriptValue_SetReal(result, -1.0);
}

RESBG_BUILTIN(background_delete)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t index = Index(args, 0);
    if (!Background_IsValid(index)) return Report("Trying to delete non-existing background.");
    ScriptValue_SetReal(result, Background_Delete(index) ? 1.0 : 0.0);
}

RESBG_BUILTIN(background_duplicate)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t index = Index(args, 0);
    if (!Background_IsValid(index)) return Report("Trying to duplicate non-existing background.");
    ScriptValue_SetReal(result, static_cast<double>(Background_Duplicate(index)));
}

// No result value is written.
RESBG_BUILTIN(background_assign)
{
    if (!Background_Assign(Index(args, 0), Index(args, 1))) Report("Error assigning a background.");
}

RESBG_BUILTIN(background_save)
{
    ScriptValue_SetReal(result, 0.0);
    const CBackgroundImage* background = Background_ByIndex(Index(args, 0));
    if (background == nullptr) return Report("Trying to save non-existing background bitmap.");
    const char* name = args[1].Kind() == KIND_STRING ? args[1].str : nullptr;
    if (name == nullptr || name[0] == 0) return Report("Trying to save background bitmap to empty image file name.");
    const CBitmap32* bitmap = background->bitmap;
    if (bitmap == nullptr || !bitmap->IsValid()) {
        DebugConsole.Output("background_save() failed - no bitmap data available\n");
        return;
    }
    // The bitmap's own size: it is the background's, and a damaged one is
    // never read past its end.
    SpriteSave_WritePng(name, bitmap->GetData(), bitmap->GetWidth(), bitmap->GetHeight());
}

} // namespace resbg

void ResourceBackground_Register()
{
    using namespace resbg;
    const bool legacy = g_RunnerFormat < 800;
    Function_Add("background_exists", background_exists, 1);
    Function_Add("background_get_name", background_get_name, 1);
    Function_Add("background_name", background_get_name, 1);
    Function_Add("background_get_width", Query<Width>, 1);
    Function_Add("background_get_height", Query<Height>, 1);
    Function_Add("background_get_transparent", Query<Transparent>, 1);
    Function_Add("background_get_smooth", Query<Smooth>, 1);
    Function_Add("background_get_preload", Query<Preload>, 1);
    Function_Add("background_set_alpha_from_background", background_set_alpha_from_background, 2);
    Function_Add("background_create_color", background_create_color, legacy ? 4 : 3);
    Function_Add("background_create_colour", background_create_color, legacy ? 4 : 3);
    Function_Add("background_replace", background_replace, legacy ? 5 : 4);
    Function_Add("background_create_from_screen", background_create_from_screen, legacy ? 7 : 6);
    Function_Add("background_create_from_surface", background_create_from_surface, legacy ? 8 : 7);
    Function_Add("background_create_gradient", background_create_gradient, legacy ? 6 : 5);
    Function_Add("background_add", background_add, legacy ? 4 : 3);
    if (legacy) {
        Function_Add("background_add_alpha", background_add_alpha, 2);
        Function_Add("background_replace_alpha", background_replace_alpha, 3);
    } else {
        Function_Add("background_add_background", Unsupported, 1);
        Function_Add("background_replace_background", Unsupported, 2);
    }
    Function_Add("background_delete", background_delete, 1);
    Function_Add("background_duplicate", background_duplicate, 1);
    Function_Add("background_assign", background_assign, 2);
    Function_Add("background_save", background_save, 2);
}
