// The draw colour, alpha, blend, clear, 2D primitive and user primitive
// built-ins, offered to the graphics family's registration.
#include <cmath>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Register.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Path/Path_Class.h"
#include "Files/Path/Path_Main.h"

namespace {

// Argument i as a real; arguments beyond the count read as 0.
double PrimArg(const ScriptValue* args, int argc, int i) { return i < argc ? ScriptValue_ToReal(&args[i]) : 0.0; }
float PrimArgF(const ScriptValue* args, int argc, int i) { return static_cast<float>(PrimArg(args, argc, i)); }
bool PrimFlag(const ScriptValue* args, int argc, int i) { return PrimArg(args, argc, i) >= 0.5; }
int PrimRound(const ScriptValue* args, int argc, int i) { return Real_ToInt32(std::nearbyint(PrimArg(args, argc, i))); }
// Colours keep all 32 bits of the number.
uint32_t PrimColourRound(const ScriptValue* args, int argc, int i)
{
    return static_cast<uint32_t>(Real_ToInt64(std::nearbyint(PrimArg(args, argc, i))));
}
uint32_t PrimColourTrunc(const ScriptValue* args, int argc, int i)
{
    return static_cast<uint32_t>(Real_ToInt64(PrimArg(args, argc, i)));
}

#define PRIM_BUILTIN(name) void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
#define PRIM_UNUSED_RESULT (void)result
#define PRIM_NO_ARGS \
    (void)argc;      \
    (void)args

PRIM_BUILTIN(F_DrawSetColour) { PRIM_UNUSED_RESULT; DrawState_SetColour(PrimColourTrunc(args, argc, 0)); }
PRIM_BUILTIN(F_DrawSetAlpha) { PRIM_UNUSED_RESULT; DrawState_SetAlpha(PrimArg(args, argc, 0)); }

PRIM_BUILTIN(F_DrawGetColour)
{
    PRIM_NO_ARGS;
    ScriptValue_SetReal(result, static_cast<double>(DrawState_GetColour() & 0xFFFFFFu));
}

PRIM_BUILTIN(F_DrawGetAlpha)
{
    PRIM_NO_ARGS;
    ScriptValue_SetReal(result, DrawState_GetAlpha());
}

PRIM_BUILTIN(F_DrawSetBlendMode) { PRIM_UNUSED_RESULT; Draw_SetBlendMode(PrimRound(args, argc, 0)); }

PRIM_BUILTIN(F_DrawSetBlendModeExt)
{
    PRIM_UNUSED_RESULT;
    Graphics_SetBlendFactors(static_cast<uint32_t>(PrimRound(args, argc, 0)),
                             static_cast<uint32_t>(PrimRound(args, argc, 1)));
}

PRIM_BUILTIN(F_DrawSetColourWriteEnable)
{
    PRIM_UNUSED_RESULT;
    Graphics_SetColourWrite(PrimFlag(args, argc, 0), PrimFlag(args, argc, 1), PrimFlag(args, argc, 2),
                            PrimFlag(args, argc, 3));
}

PRIM_BUILTIN(F_DrawSetAlphaTest) { PRIM_UNUSED_RESULT; Graphics_SetAlphaTest(PrimFlag(args, argc, 0)); }

PRIM_BUILTIN(F_DrawSetAlphaTestRef)
{
    PRIM_UNUSED_RESULT;
    Graphics_SetAlphaTestRef(static_cast<uint32_t>(PrimRound(args, argc, 0)));
}

PRIM_BUILTIN(F_DrawGetAlphaTest)
{
    PRIM_NO_ARGS;
    ScriptValue_SetReal(result, Graphics_GetAlphaTest() ? 1.0 : 0.0);
}

PRIM_BUILTIN(F_DrawGetAlphaTestRef)
{
    PRIM_NO_ARGS;
    ScriptValue_SetReal(result, static_cast<double>(Graphics_GetAlphaTestRef()));
}

PRIM_BUILTIN(F_DrawClear)
{
    PRIM_UNUSED_RESULT;
    Graphics_Clear(Colour_WithAlphaByte(PrimColourRound(args, argc, 0), 255));
}

PRIM_BUILTIN(F_DrawClearAlpha)
{
    PRIM_UNUSED_RESULT;
    Graphics_ClearAlpha(PrimColourRound(args, argc, 0), PrimArg(args, argc, 1));
}

PRIM_BUILTIN(F_DrawPoint) { PRIM_UNUSED_RESULT; Draw_Point(PrimArgF(args, argc, 0), PrimArgF(args, argc, 1)); }

PRIM_BUILTIN(F_DrawPointColour)
{
    PRIM_UNUSED_RESULT;
    Draw_PointColour(PrimArgF(args, argc, 0), PrimArgF(args, argc, 1), PrimColourTrunc(args, argc, 2));
}

PRIM_BUILTIN(F_DrawLine)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_Line(a(0), a(1), a(2), a(3));
}

PRIM_BUILTIN(F_DrawLineWidth)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_LineWidth(a(0), a(1), a(2), a(3), a(4));
}

PRIM_BUILTIN(F_DrawLineColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_LineColour(a(0), a(1), a(2), a(3), PrimColourRound(args, argc, 4), PrimColourRound(args, argc, 5));
}

PRIM_BUILTIN(F_DrawLineWidthColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_LineWidthColour(a(0), a(1), a(2), a(3), a(4), PrimColourRound(args, argc, 5), PrimColourRound(args, argc, 6));
}

PRIM_BUILTIN(F_DrawRectangle)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_Rectangle(a(0), a(1), a(2), a(3), PrimFlag(args, argc, 4));
}

PRIM_BUILTIN(F_DrawRectangleColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    auto c = [&](int i) { return PrimColourRound(args, argc, i); };
    Draw_RectangleColour(a(0), a(1), a(2), a(3), c(4), c(5), c(6), c(7), PrimFlag(args, argc, 8));
}

PRIM_BUILTIN(F_DrawRoundRect)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_RoundRect(a(0), a(1), a(2), a(3), 10.0f, 10.0f, PrimFlag(args, argc, 4));
}

PRIM_BUILTIN(F_DrawRoundRectExt)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_RoundRect(a(0), a(1), a(2), a(3), a(4), a(5), PrimFlag(args, argc, 6));
}

PRIM_BUILTIN(F_DrawRoundRectColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_RoundRectColour(a(0), a(1), a(2), a(3), 10.0f, 10.0f, PrimColourRound(args, argc, 4),
                         PrimColourRound(args, argc, 5), PrimFlag(args, argc, 6));
}

PRIM_BUILTIN(F_DrawRoundRectColourExt)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_RoundRectColour(a(0), a(1), a(2), a(3), a(4), a(5), PrimColourRound(args, argc, 6),
                         PrimColourRound(args, argc, 7), PrimFlag(args, argc, 8));
}

PRIM_BUILTIN(F_DrawTriangle)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_Triangle(a(0), a(1), a(2), a(3), a(4), a(5), PrimFlag(args, argc, 6));
}

PRIM_BUILTIN(F_DrawTriangleColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    auto c = [&](int i) { return PrimColourRound(args, argc, i); };
    Draw_TriangleColour(a(0), a(1), a(2), a(3), a(4), a(5), c(6), c(7), c(8), PrimFlag(args, argc, 9));
}

PRIM_BUILTIN(F_DrawCircle)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_Circle(a(0), a(1), a(2), PrimFlag(args, argc, 3));
}

PRIM_BUILTIN(F_DrawCircleColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_CircleColour(a(0), a(1), a(2), PrimColourRound(args, argc, 3), PrimColourRound(args, argc, 4),
                      PrimFlag(args, argc, 5));
}

PRIM_BUILTIN(F_DrawEllipse)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_Ellipse(a(0), a(1), a(2), a(3), PrimFlag(args, argc, 4));
}

PRIM_BUILTIN(F_DrawEllipseColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_EllipseColour(a(0), a(1), a(2), a(3), PrimColourRound(args, argc, 4), PrimColourRound(args, argc, 5),
                       PrimFlag(args, argc, 6));
}

PRIM_BUILTIN(F_DrawArrow)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_Arrow(a(0), a(1), a(2), a(3), a(4));
}

PRIM_BUILTIN(F_DrawButton)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_Button(a(0), a(1), a(2), a(3), PrimFlag(args, argc, 4));
}

PRIM_BUILTIN(F_DrawHealthbar)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    auto c = [&](int i) { return PrimColourRound(args, argc, i); };
    const uint32_t minColour = c(6), maxColour = c(7);
    Draw_Healthbar(a(0), a(1), a(2), a(3), a(4), c(5), minColour, Colour_Merge(minColour, maxColour, 0.5f), maxColour,
                   PrimRound(args, argc, 8), PrimFlag(args, argc, 9), PrimFlag(args, argc, 10));
}

PRIM_BUILTIN(F_DrawPath)
{
    PRIM_UNUSED_RESULT;
    const int index = PrimRound(args, argc, 0);
    const CMotionPath* path = MotionPath_ByIndex(index);
    if (path == nullptr) {
        CodeError_ReportRuntime("Trying to drawn non-existing path.", false);
        return;
    }
    path->Draw(PrimArgF(args, argc, 1), PrimArgF(args, argc, 2), PrimFlag(args, argc, 3));
}

PRIM_BUILTIN(F_DrawSetCirclePrecision) { PRIM_UNUSED_RESULT; Draw_SetCirclePrecision(PrimRound(args, argc, 0)); }

PRIM_BUILTIN(F_DrawPrimitiveBegin) { PRIM_UNUSED_RESULT; Primitive_BeginTexture(PrimRound(args, argc, 0), -1); }

PRIM_BUILTIN(F_DrawPrimitiveBeginTexture)
{
    PRIM_UNUSED_RESULT;
    const int64_t texture = argc > 1 ? Arg_GetIntOrPointer(args, 1) : -1;
    Primitive_BeginTexture(PrimRound(args, argc, 0), texture);
}

PRIM_BUILTIN(F_DrawPrimitiveEnd)
{
    PRIM_UNUSED_RESULT;
    PRIM_NO_ARGS;
    Primitive_End();
}

PRIM_BUILTIN(F_DrawVertex) { PRIM_UNUSED_RESULT; Primitive_AddVertex(PrimArgF(args, argc, 0), PrimArgF(args, argc, 1)); }

PRIM_BUILTIN(F_DrawVertexColour)
{
    PRIM_UNUSED_RESULT;
    Primitive_AddVertexColour(PrimArgF(args, argc, 0), PrimArgF(args, argc, 1), PrimColourRound(args, argc, 2),
                              PrimArg(args, argc, 3));
}

PRIM_BUILTIN(F_DrawVertexTexture)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Primitive_AddVertexTexture(a(0), a(1), a(2), a(3));
}

PRIM_BUILTIN(F_DrawVertexTextureColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Primitive_AddVertexTextureColour(a(0), a(1), a(2), a(3), PrimColourRound(args, argc, 4), PrimArg(args, argc, 5));
}

} // namespace

void Primitive_OfferBuiltins()
{
    Builtin_Offer("draw_set_color", F_DrawSetColour);
    Builtin_Offer("draw_set_alpha", F_DrawSetAlpha);
    Builtin_Offer("draw_get_color", F_DrawGetColour);
    Builtin_Offer("draw_get_alpha", F_DrawGetAlpha);
    Builtin_Offer("draw_set_blend_mode", F_DrawSetBlendMode);
    Builtin_Offer("draw_set_blend_mode_ext", F_DrawSetBlendModeExt);
    Builtin_Offer("draw_set_color_write_enable", F_DrawSetColourWriteEnable);
    Builtin_Offer("draw_set_alpha_test", F_DrawSetAlphaTest);
    Builtin_Offer("draw_set_alpha_test_ref_value", F_DrawSetAlphaTestRef);
    Builtin_Offer("draw_get_alpha_test", F_DrawGetAlphaTest);
    Builtin_Offer("draw_get_alpha_test_ref_value", F_DrawGetAlphaTestRef);
    Builtin_Offer("draw_clear", F_DrawClear);
    Builtin_Offer("draw_clear_alpha", F_DrawClearAlpha);
    Builtin_Offer("draw_point", F_DrawPoint);
    Builtin_Offer("draw_line", F_DrawLine);
    Builtin_Offer("draw_line_width", F_DrawLineWidth);
    Builtin_Offer("draw_rectangle", F_DrawRectangle);
    Builtin_Offer("draw_roundrect", F_DrawRoundRect);
    Builtin_Offer("draw_roundrect_ext", F_DrawRoundRectExt);
    Builtin_Offer("draw_triangle", F_DrawTriangle);
    Builtin_Offer("draw_circle", F_DrawCircle);
    Builtin_Offer("draw_ellipse", F_DrawEllipse);
    Builtin_Offer("draw_arrow", F_DrawArrow);
    Builtin_Offer("draw_button", F_DrawButton);
    Builtin_Offer("draw_healthbar", F_DrawHealthbar);
    Builtin_Offer("draw_path", F_DrawPath);
    Builtin_Offer("draw_point_color", F_DrawPointColour);
    Builtin_Offer("draw_line_color", F_DrawLineColour);
    Builtin_Offer("draw_line_width_color", F_DrawLineWidthColour);
    Builtin_Offer("draw_rectangle_color", F_DrawRectangleColour);
    Builtin_Offer("draw_roundrect_color", F_DrawRoundRectColour);
    Builtin_Offer("draw_roundrect_color_ext", F_DrawRoundRectColourExt);
    Builtin_Offer("draw_triangle_color", F_DrawTriangleColour);
    Builtin_Offer("draw_circle_color", F_DrawCircleColour);
    Builtin_Offer("draw_ellipse_color", F_DrawEllipseColour);
    Builtin_Offer("draw_set_circle_precision", F_DrawSetCirclePrecision);
    Builtin_Offer("draw_primitive_begin", F_DrawPrimitiveBegin);
    Builtin_Offer("draw_primitive_begin_texture", F_DrawPrimitiveBeginTexture);
    Builtin_Offer("draw_primitive_end", F_DrawPrimitiveEnd);
    Builtin_Offer("draw_vertex", F_DrawVertex);
    Builtin_Offer("draw_vertex_color", F_DrawVertexColour);
    Builtin_Offer("draw_vertex_texture", F_DrawVertexTexture);
    Builtin_Offer("draw_vertex_texture_color", F_DrawVertexTextureColour);
}
