// The graphics family's font, alignment, string size and text drawing
// built-ins: they convert their arguments and call the text module.
#include <cmath>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Font/Text_Main.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Graphics/Graphics_Register.h"

namespace {

#define TEXTDRAW_BUILTIN(name) \
    void name(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args)
#define TEXTDRAW_UNUSED (void)self, (void)other, (void)argc

float TextDraw_F(const ScriptValue* args, int n) { return static_cast<float>(Arg_GetReal(args, n)); }
int32_t TextDraw_Floor(const ScriptValue* args, int n) { return Real_ToInt32(std::floor(Arg_GetReal(args, n))); }
int32_t TextDraw_Round(const ScriptValue* args, int n) { return Real_RoundToInt32(Arg_GetReal(args, n)); }
uint32_t TextDraw_Colour(const ScriptValue* args, int n) { return static_cast<uint32_t>(TextDraw_Round(args, n)); }

// The text of a drawn value: a string as it is, anything else in its text
// form (held until the drawing is done).
class CTextDrawValue {
public:
    explicit CTextDrawValue(const ScriptValue* v)
    {
        if (v->Kind() == KIND_STRING) {
            text = v->str != nullptr ? v->str : "";
            return;
        }
        TextBuffer_Init(&buffer, 1024);
        ScriptValue_ToText(&buffer, v);
        text = buffer.start != nullptr ? buffer.start : "";
    }
    ~CTextDrawValue()
    {
        if (buffer.start != nullptr) TextBuffer_Free(&buffer);
    }
    CTextDrawValue(const CTextDrawValue&) = delete;
    CTextDrawValue& operator=(const CTextDrawValue&) = delete;
    const char* Get() const { return text; }

private:
    STextBuffer buffer;
    const char* text = "";
};

TEXTDRAW_BUILTIN(draw_set_font)
{
    TEXTDRAW_UNUSED;
    (void)result;
    Text_SetFont(TextDraw_Floor(args, 0));
}

TEXTDRAW_BUILTIN(draw_set_halign)
{
    TEXTDRAW_UNUSED;
    (void)result;
    Text_SetHAlign(TextDraw_Floor(args, 0));
}

TEXTDRAW_BUILTIN(draw_set_valign)
{
    TEXTDRAW_UNUSED;
    (void)result;
    Text_SetVAlign(TextDraw_Floor(args, 0));
}

// The text argument of the string size built-ins, or null after the
// non-fatal error (the result is then -1).
const char* TextDraw_SizeText(ScriptValue* result, const ScriptValue* args, const char* error)
{
    if (args[0].Kind() == KIND_STRING) return args[0].str != nullptr ? args[0].str : "";
    CodeError_ReportRuntime(error, false);
    ScriptValue_Free(result);
    ScriptValue_SetReal(result, -1.0);
    return nullptr;
}

void TextDraw_SetReal(ScriptValue* result, int32_t value)
{
    ScriptValue_Free(result);
    ScriptValue_SetReal(result, static_cast<double>(value));
}

TEXTDRAW_BUILTIN(string_width)
{
    TEXTDRAW_UNUSED;
    const char* text = TextDraw_SizeText(result, args, "string_width: parameter is not a string!");
    if (text != nullptr) TextDraw_SetReal(result, Text_StringWidth(text, -1));
}

TEXTDRAW_BUILTIN(string_height)
{
    TEXTDRAW_UNUSED;
    const char* text = TextDraw_SizeText(result, args, "string_height: parameter is not a string!");
    if (text != nullptr) TextDraw_SetReal(result, Text_StringHeight(text, -1, -1));
}

TEXTDRAW_BUILTIN(string_width_ext)
{
    TEXTDRAW_UNUSED;
    const char* text = TextDraw_SizeText(result, args, "string_width_ext: parameter is not a string!");
    if (text != nullptr) TextDraw_SetReal(result, Text_StringWidth(text, TextDraw_Round(args, 2)));
}

TEXTDRAW_BUILTIN(string_height_ext)
{
    TEXTDRAW_UNUSED;
    const char* text = TextDraw_SizeText(result, args, "string_height_ext: parameter is not a string!");
    if (text != nullptr)
        TextDraw_SetReal(result, Text_StringHeight(text, TextDraw_Round(args, 1), TextDraw_Round(args, 2)));
}

TEXTDRAW_BUILTIN(draw_text)
{
    TEXTDRAW_UNUSED;
    (void)result;
    const CTextDrawValue text(&args[2]);
    Text_Draw(TextDraw_F(args, 0), TextDraw_F(args, 1), text.Get(), -1, -1);
}

TEXTDRAW_BUILTIN(draw_text_ext)
{
    TEXTDRAW_UNUSED;
    (void)result;
    const CTextDrawValue text(&args[2]);
    Text_Draw(TextDraw_F(args, 0), TextDraw_F(args, 1), text.Get(), TextDraw_Round(args, 3), TextDraw_Round(args, 4));
}

TEXTDRAW_BUILTIN(draw_text_transformed)
{
    TEXTDRAW_UNUSED;
    (void)result;
    const CTextDrawValue text(&args[2]);
    Text_DrawTransformed(TextDraw_F(args, 0), TextDraw_F(args, 1), text.Get(), -1, -1, TextDraw_F(args, 3),
                         TextDraw_F(args, 4), TextDraw_F(args, 5));
}

TEXTDRAW_BUILTIN(draw_text_ext_transformed)
{
    TEXTDRAW_UNUSED;
    (void)result;
    const CTextDrawValue text(&args[2]);
    Text_DrawTransformed(TextDraw_F(args, 0), TextDraw_F(args, 1), text.Get(), TextDraw_Round(args, 3),
                         TextDraw_Round(args, 4), TextDraw_F(args, 5), TextDraw_F(args, 6), TextDraw_F(args, 7));
}

TEXTDRAW_BUILTIN(draw_text_colour)
{
    TEXTDRAW_UNUSED;
    (void)result;
    const CTextDrawValue text(&args[2]);
    Text_DrawColoured(TextDraw_F(args, 0), TextDraw_F(args, 1), text.Get(), -1, -1, TextDraw_Colour(args, 3),
                      TextDraw_Colour(args, 4), TextDraw_Colour(args, 5), TextDraw_Colour(args, 6),
                      Arg_GetReal(args, 7));
}

TEXTDRAW_BUILTIN(draw_text_transformed_colour)
{
    TEXTDRAW_UNUSED;
    (void)result;
    const CTextDrawValue text(&args[2]);
    Text_DrawTransformedColoured(TextDraw_F(args, 0), TextDraw_F(args, 1), text.Get(), -1, -1, TextDraw_F(args, 3),
                                 TextDraw_F(args, 4), TextDraw_F(args, 5), TextDraw_Colour(args, 6),
                                 TextDraw_Colour(args, 7), TextDraw_Colour(args, 8), TextDraw_Colour(args, 9),
                                 Arg_GetReal(args, 10));
}

TEXTDRAW_BUILTIN(draw_text_ext_colour)
{
    TEXTDRAW_UNUSED;
    (void)result;
    const CTextDrawValue text(&args[2]);
    Text_DrawColoured(TextDraw_F(args, 0), TextDraw_F(args, 1), text.Get(), TextDraw_Round(args, 3),
                      TextDraw_Round(args, 4), TextDraw_Colour(args, 5), TextDraw_Colour(args, 6),
                      TextDraw_Colour(args, 7), TextDraw_Colour(args, 8), Arg_GetReal(args, 9));
}

TEXTDRAW_BUILTIN(draw_text_ext_transformed_colour)
{
    TEXTDRAW_UNUSED;
    (void)result;
    const CTextDrawValue text(&args[2]);
    Text_DrawTransformedColoured(TextDraw_F(args, 0), TextDraw_F(args, 1), text.Get(), TextDraw_Round(args, 3),
                                 TextDraw_Round(args, 4), TextDraw_F(args, 5), TextDraw_F(args, 6),
                                 TextDraw_F(args, 7), TextDraw_Colour(args, 8), TextDraw_Colour(args, 9),
                                 TextDraw_Colour(args, 10), TextDraw_Colour(args, 11), Arg_GetReal(args, 12));
}

} // namespace

void TextDraw_OfferBuiltins()
{
    Builtin_Offer("draw_set_font", draw_set_font);
    Builtin_Offer("draw_set_halign", draw_set_halign);
    Builtin_Offer("draw_set_valign", draw_set_valign);
    Builtin_Offer("string_width", string_width);
    Builtin_Offer("string_height", string_height);
    Builtin_Offer("string_width_ext", string_width_ext);
    Builtin_Offer("string_height_ext", string_height_ext);
    Builtin_Offer("draw_text", draw_text);
    Builtin_Offer("draw_text_ext", draw_text_ext);
    Builtin_Offer("draw_text_transformed", draw_text_transformed);
    Builtin_Offer("draw_text_ext_transformed", draw_text_ext_transformed);
    Builtin_Offer("draw_text_color", draw_text_colour);
    Builtin_Offer("draw_text_transformed_color", draw_text_transformed_colour);
    Builtin_Offer("draw_text_ext_color", draw_text_ext_colour);
    Builtin_Offer("draw_text_ext_transformed_color", draw_text_ext_transformed_colour);
}
