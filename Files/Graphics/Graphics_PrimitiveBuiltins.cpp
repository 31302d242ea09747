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

PRIM_BUILTIN(F_PrimDrawSetColour) { PRIM_UNUSED_RESULT; DrawState_SetColour(PrimColourTrunc(args, argc, 0)); }
PRIM_BUILTIN(F_PrimDrawSetAlpha) { PRIM_UNUSED_RESULT; DrawState_SetAlpha(PrimArg(args, argc, 0)); }

PRIM_BUILTIN(F_PrimDrawGetColour)
{
    PRIM_NO_ARGS;
    ScriptValue_SetReal(result, static_cast<double>(DrawState_GetColour() & 0xFFFFFFu));
}

PRIM_BUILTIN(F_PrimDrawGetAlpha)
{
    PRIM_NO_ARGS;
    ScriptValue_SetReal(result, DrawState_GetAlpha());
}

PRIM_BUILTIN(F_PrimDrawSetBlendMode) { PRIM_UNUSED_RESULT; Draw_SetBlendMode(PrimRound(args, argc, 0)); }

PRIM_BUILTIN(F_PrimDrawSetBlendModeExt)
{
    PRIM_UNUSED_RESULT;
    Graphics_SetBlendFactors(static_cast<uint32_t>(PrimRound(args, argc, 0)),
                             static_cast<uint32_t>(PrimRound(args, argc, 1)));
}

PRIM_BUILTIN(F_PrimDrawSetColourWriteEnable)
{
    PRIM_UNUSED_RESULT;
    Graphics_SetColourWrite(PrimFlag(args, argc, 0), PrimFlag(args, argc, 1), PrimFlag(args, argc, 2),
                            PrimFlag(args, argc, 3));
}

PRIM_BUILTIN(F_PrimDrawSetAlphaTest) { PRIM_UNUSED_RESULT; Graphics_SetAlphaTest(PrimFlag(args, argc, 0)); }

PRIM_BUILTIN(F_PrimDrawSetAlphaTestRef)
{
    PRIM_UNUSED_RESULT;
    Graphics_SetAlphaTestRef(static_cast<uint32_t>(PrimRound(args, argc, 0)));
}

PRIM_BUILTIN(F_PrimDrawGetAlphaTest)
{
    PRIM_NO_ARGS;
    ScriptValue_SetReal(result, Graphics_GetAlphaTest() ? 1.0 : 0.0);
}

PRIM_BUILTIN(F_PrimDrawGetAlphaTestRef)
{
    PRIM_NO_ARGS;
    ScriptValue_SetReal(result, static_cast<double>(Graphics_GetAlphaTestRef()));
}

PRIM_BUILTIN(F_PrimDrawClear)
{
    PRIM_UNUSED_RESULT;
    Graphics_Clear(Colour_WithAlphaByte(PrimColourRound(args, argc, 0), 255));
}

PRIM_BUILTIN(F_PrimDrawClearAlpha)
{
    PRIM_UNUSED_RESULT;
    Graphics_ClearAlpha(PrimColourRound(args, argc, 0), PrimArg(args, argc, 1));
}

PRIM_BUILTIN(F_PrimDrawPoint) { PRIM_UNUSED_RESULT; Draw_Point(PrimArgF(args, argc, 0), PrimArgF(args, argc, 1)); }

PRIM_BUILTIN(F_PrimDrawPointColour)
{
    PRIM_UNUSED_RESULT;
    Draw_PointColour(PrimArgF(args, argc, 0), PrimArgF(args, argc, 1), PrimColourTrunc(args, argc, 2));
}

PRIM_BUILTIN(F_PrimDrawLine)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_Line(a(0), a(1), a(2), a(3));
}

PRIM_BUILTIN(F_PrimDrawLineWidth)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_LineWidth(a(0), a(1), a(2), a(3), a(4));
}

PRIM_BUILTIN(F_PrimDrawLineColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_LineColour(a(0), a(1), a(2), a(3), PrimColourRound(args, argc, 4), PrimColourRound(args, argc, 5));
}

PRIM_BUILTIN(F_PrimDrawLineWidthColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_LineWidthColour(a(0), a(1), a(2), a(3), a(4), PrimColourRound(args, argc, 5), PrimColourRound(args, argc, 6));
}

PRIM_BUILTIN(F_PrimDrawRectangle)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_Rectangle(a(0), a(1), a(2), a(3), PrimFlag(args, argc, 4));
}

PRIM_BUILTIN(F_PrimDrawRectangleColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    auto c = [&](int i) { return PrimColourRound(args, argc, i); };
    Draw_RectangleColour(a(0), a(1), a(2), a(3), c(4), c(5), c(6), c(7), PrimFlag(args, argc, 8));
}

PRIM_BUILTIN(F_PrimDrawRoundRect)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_RoundRect(a(0), a(1), a(2), a(3), 10.0f, 10.0f, PrimFlag(args, argc, 4));
}

PRIM_BUILTIN(F_PrimDrawRoundRectExt)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_RoundRect(a(0), a(1), a(2), a(3), a(4), a(5), PrimFlag(args, argc, 6));
}

PRIM_BUILTIN(F_PrimDrawRoundRectColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_RoundRectColour(a(0), a(1), a(2), a(3), 10.0f, 10.0f, PrimColourRound(args, argc, 4),
                         PrimColourRound(args, argc, 5), PrimFlag(args, argc, 6));
}

PRIM_BUILTIN(F_PrimDrawRoundRectColourExt)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_RoundRectColour(a(0), a(1), a(2), a(3), a(4), a(5), PrimColourRound(args, argc, 6),
                         PrimColourRound(args, argc, 7), PrimFlag(args, argc, 8));
}

PRIM_BUILTIN(F_PrimDrawTriangle)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_Triangle(a(0), a(1), a(2), a(3), a(4), a(5), PrimFlag(args, argc, 6));
}

PRIM_BUILTIN(F_PrimDrawTriangleColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    auto c = [&](int i) { return PrimColourRound(args, argc, i); };
    Draw_TriangleColour(a(0), a(1), a(2), a(3), a(4), a(5), c(6), c(7), c(8), PrimFlag(args, argc, 9));
}

PRIM_BUILTIN(F_PrimDrawCircle)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_Circle(a(0), a(1), a(2), PrimFlag(args, argc, 3));
}

PRIM_BUILTIN(F_PrimDrawCircleColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_CircleColour(a(0), a(1), a(2), PrimColourRound(args, argc, 3), PrimColourRound(args, argc, 4),
                      PrimFlag(args, argc, 5));
}

PRIM_BUILTIN(F_PrimDrawEllipse)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_Ellipse(a(0), a(1), a(2), a(3), PrimFlag(args, argc, 4));
}

PRIM_BUILTIN(F_PrimDrawEllipseColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_EllipseColour(a(0), a(1), a(2), a(3), PrimColourRound(args, argc, 4), PrimColourRound(args, argc, 5),
                       PrimFlag(args, argc, 6));
}

PRIM_BUILTIN(F_PrimDrawArrow)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_Arrow(a(0), a(1), a(2), a(3), a(4));
}

PRIM_BUILTIN(F_PrimDrawButton)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Draw_Button(a(0), a(1), a(2), a(3), PrimFlag(args, argc, 4));
}

PRIM_BUILTIN(F_PrimDrawHealthbar)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    auto c = [&](int i) { return PrimColourRound(args, argc, i); };
    const uint32_t minColour = c(6), maxColour = c(7);
    Draw_Healthbar(a(0), a(1), a(2), a(3), a(4), c(5), minColour, Colour_Merge(minColour, maxColour, 0.5f), maxColour,
                   PrimRound(args, argc, 8), PrimFlag(args, argc, 9), PrimFlag(args, argc, 10));
}

PRIM_BUILTIN(F_PrimDrawPath)
{
    PRIM_UNUSED_RESULT;
    const int index = PrimRound(args, argc, 0);
    const CMotionPath* path = MotionPath_ByIndex(index);
    if (path == nullptr) {
        CodeError_ReportRuntime("Trying to drawn non-existing path.", false);
        return;
    }
    // Absolute drawing keeps the path's own coordinates.
    const bool absolute = PrimFlag(args, argc, 3);
    path->Draw(absolute ? 0.0f : PrimArgF(args, argc, 1), absolute ? 0.0f : PrimArgF(args, argc, 2), absolute);
}

PRIM_BUILTIN(F_PrimDrawSetCirclePrecision) { PRIM_UNUSED_RESULT; Draw_SetCirclePrecision(PrimRound(args, argc, 0)); }

PRIM_BUILTIN(F_PrimDrawPrimitiveBegin) { PRIM_UNUSED_RESULT; Primitive_BeginTexture(PrimRound(args, argc, 0), -1); }

PRIM_BUILTIN(F_PrimDrawPrimitiveBeginTexture)
{
    PRIM_UNUSED_RESULT;
    const int64_t texture = argc > 1 ? Arg_GetIntOrPointer(args, 1) : -1;
    Primitive_BeginTexture(PrimRound(args, argc, 0), texture);
}

PRIM_BUILTIN(F_PrimDrawPrimitiveEnd)
{
    PRIM_UNUSED_RESULT;
    PRIM_NO_ARGS;
    Primitive_End();
}

PRIM_BUILTIN(F_PrimDrawVertex) { PRIM_UNUSED_RESULT; Primitive_AddVertex(PrimArgF(args, argc, 0), PrimArgF(args, argc, 1)); }

PRIM_BUILTIN(F_PrimDrawVertexColour)
{
    PRIM_UNUSED_RESULT;
    Primitive_AddVertexColour(PrimArgF(args, argc, 0), PrimArgF(args, argc, 1), PrimColourRound(args, argc, 2),
                              PrimArg(args, argc, 3));
}

PRIM_BUILTIN(F_PrimDrawVertexTexture)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Primitive_AddVertexTexture(a(0), a(1), a(2), a(3));
}

PRIM_BUILTIN(F_PrimDrawVertexTextureColour)
{
    PRIM_UNUSED_RESULT;
    auto a = [&](int i) { return PrimArgF(args, argc, i); };
    Primitive_AddVertexTextureColour(a(0), a(1), a(2), a(3), PrimColourRound(args, argc, 4), PrimArg(args, argc, 5));
}

} // namespace

void Primitive_OfferBuiltins()
{
    Builtin_Offer("draw_set_color", F_PrimDrawSetColour);
    Builtin_Offer("draw_set_alpha", F_PrimDrawSetAlpha);
    Builtin_Offer("draw_get_color", F_PrimDrawGetColour);
    Builtin_Offer("draw_get_alpha", F_PrimDrawGetAlpha);
    Builtin_Offer("draw_set_blend_mode", F_PrimDrawSetBlendMode);
    Builtin_Offer("draw_set_blend_mode_ext", F_PrimDrawSetBlendModeExt);
    Builtin_Offer("draw_set_color_write_enable", F_PrimDrawSetColourWriteEnable);
    Builtin_Offer("draw_set_alpha_test", F_PrimDrawSetAlphaTest);
    Builtin_Offer("draw_set_alpha_test_ref_value", F_PrimDrawSetAlphaTestRef);
    Builtin_Offer("draw_get_alpha_test", F_PrimDrawGetAlphaTest);
    Builtin_Offer("draw_get_alpha_test_ref_value", F_PrimDrawGetAlphaTestRef);
    Builtin_Offer("draw_clear", F_PrimDrawClear);
    Builtin_Offer("draw_clear_alpha", F_PrimDrawClearAlpha);
    Builtin_Offer("draw_point", F_PrimDrawPoint);
    Builtin_Offer("draw_line", F_PrimDrawLine);
    Builtin_Offer("draw_line_width", F_PrimDrawLineWidth);
    Builtin_Offer("draw_rectangle", F_PrimDrawRectangle);
    Builtin_Offer("draw_roundrect", F_PrimDrawRoundRect);
    Builtin_Offer("draw_roundrect_ext", F_PrimDrawRoundRectExt);
    Builtin_Offer("draw_triangle", F_PrimDrawTriangle);
    Builtin_Offer("draw_circle", F_PrimDrawCircle);
    Builtin_Offer("draw_ellipse", F_PrimDrawEllipse);
    Builtin_Offer("draw_arrow", F_PrimDrawArrow);
    Builtin_Offer("draw_button", F_PrimDrawButton);
    Builtin_Offer("draw_healthbar", F_PrimDrawHealthbar);
    Builtin_Offer("draw_path", F_PrimDrawPath);
    Builtin_Offer("draw_point_color", F_PrimDrawPointColour);
    Builtin_Offer("draw_line_color", F_PrimDrawLineColour);
    Builtin_Offer("draw_line_width_color", F_PrimDrawLineWidthColour);
    Builtin_Offer("draw_rectangle_color", F_PrimDrawRectangleColour);
    Builtin_Offer("draw_roundrect_color", F_PrimDrawRoundRectColour);
    Builtin_Offer("draw_roundrect_color_ext", F_PrimDrawRoundRectColourExt);
    Builtin_Offer("draw_triangle_color", F_PrimDrawTriangleColour);
    Builtin_Offer("draw_circle_color", F_PrimDrawCircleColour);
    Builtin_Offer("draw_ellipse_color", F_PrimDrawEllipseColour);
    Builtin_Offer("draw_set_circle_precision", F_PrimDrawSetCirclePrecision);
    Builtin_Offer("draw_primitive_begin", F_PrimDrawPrimitiveBegin);
    Builtin_Offer("draw_primitive_begin_texture", F_PrimDrawPrimitiveBeginTexture);
    Builtin_Offer("draw_primitive_end", F_PrimDrawPrimitiveEnd);
    Builtin_Offer("draw_vertex", F_PrimDrawVertex);
    Builtin_Offer("draw_vertex_color", F_PrimDrawVertexColour);
    Builtin_Offer("draw_vertex_texture", F_PrimDrawVertexTexture);
    Builtin_Offer("draw_vertex_texture_color", F_PrimDrawVertexTextureColour);
}
