// Resource built-ins of paths, scripts and time lines: query and edit paths,
// query scripts and run one by index, create, query and edit time lines.
// Indexes are rounded (halves to even); a missing resource gives the query
// default without an error, and the editing built-ins named "silent" change
// nothing for one.
#include "Files/Function/Function_Resource.h"

#include <cmath>

#include "Files/Animation/TimeLine_Class.h"
#include "Files/Animation/TimeLine_Main.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Path/Path_Class.h"
#include "Files/Path/Path_Main.h"
#include "Files/Script/Script_Class.h"
#include "Files/Script/Script_Main.h"

namespace rescode {

#define RES_BUILTIN(fn) void fn(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args)

int32_t Index(const ScriptValue* args, int n) { return Real_RoundToInt32(ScriptValue_ToReal(&args[n])); }
double Real(const ScriptValue* args, int n) { return ScriptValue_ToReal(&args[n]); }
float Float(const ScriptValue* args, int n) { return float(ScriptValue_ToReal(&args[n])); }

// The path of the first argument, or null.
CMotionPath* PathArg(const ScriptValue* args) { return MotionPath_ByIndex(Index(args, 0)); }

// ---- Paths -------------------------------------------------------------------

RES_BUILTIN(path_exists)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, MotionPath_IsValid(Index(args, 0)) ? 1.0 : 0.0);
}

RES_BUILTIN(path_get_name)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetString(result, MotionPath_NameOf(Index(args, 0)));
}

RES_BUILTIN(path_get_length)
{
    (void)self, (void)other, (void)argc;
    const CMotionPath* p = PathArg(args);
    ScriptValue_SetReal(result, p != nullptr ? double(p->GetLength()) : -1.0);
}

RES_BUILTIN(path_get_kind)
{
    (void)self, (void)other, (void)argc;
    const CMotionPath* p = PathArg(args);
    ScriptValue_SetReal(result, p != nullptr ? double(p->GetKind()) : -1.0);
}

RES_BUILTIN(path_get_closed)
{
    (void)self, (void)other, (void)argc;
    const CMotionPath* p = PathArg(args);
    ScriptValue_SetReal(result, p != nullptr ? (p->GetClosed() ? 1.0 : 0.0) : -1.0);
}

RES_BUILTIN(path_get_precision)
{
    (void)self, (void)other, (void)argc;
    const CMotionPath* p = PathArg(args);
    ScriptValue_SetReal(result, p != nullptr ? double(p->GetPrecision()) : -1.0);
}

RES_BUILTIN(path_get_number)
{
    (void)self, (void)other, (void)argc;
    const CMotionPath* p = PathArg(args);
    ScriptValue_SetReal(result, p != nullptr ? double(p->GetPointCount()) : -1.0);
}

// Control point n: 0 for n outside the points.
double PathPointField(const ScriptValue* args, int field)
{
    const CMotionPath* p = PathArg(args);
    if (p == nullptr) return -1.0;
    const SPathPoint point = p->GetPoint(Index(args, 1));
    return field == 0 ? point.x : field == 1 ? point.y : point.speed;
}

RES_BUILTIN(path_get_point_x)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, PathPointField(args, 0));
}

RES_BUILTIN(path_get_point_y)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, PathPointField(args, 1));
}

RES_BUILTIN(path_get_point_speed)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, PathPointField(args, 2));
}

// The position at a fraction of the path.
double PathPositionField(const ScriptValue* args, int field)
{
    const CMotionPath* p = PathArg(args);
    if (p == nullptr) return -1.0;
    const float fraction = Float(args, 1);
    return field == 0 ? p->GetX(fraction) : field == 1 ? p->GetY(fraction) : p->GetSpeed(fraction);
}

RES_BUILTIN(path_get_x)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, PathPositionField(args, 0));
}

RES_BUILTIN(path_get_y)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, PathPositionField(args, 1));
}

RES_BUILTIN(path_get_speed)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, PathPositionField(args, 2));
}

RES_BUILTIN(path_set_kind)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CMotionPath* p = PathArg(args)) p->SetKind(uint32_t(Index(args, 1)));
}

RES_BUILTIN(path_set_closed)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CMotionPath* p = PathArg(args)) p->SetClosed(Real(args, 1) >= 0.5);
}

RES_BUILTIN(path_set_precision)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CMotionPath* p = PathArg(args)) p->SetPrecision(Index(args, 1));
}

RES_BUILTIN(path_add)
{
    (void)self, (void)other, (void)argc, (void)args;
    ScriptValue_SetReal(result, double(MotionPath_Add()));
}

RES_BUILTIN(path_duplicate)
{
    (void)self, (void)other, (void)argc;
    const int32_t index = Index(args, 0);
    if (!MotionPath_IsValid(index)) {
        ScriptValue_SetReal(result, -1.0);
        CodeError_ReportRuntime("Trying to duplicate non-existing path.", false);
        return;
    }
    ScriptValue_SetReal(result, double(MotionPath_Duplicate(index)));
}

RES_BUILTIN(path_assign)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (!MotionPath_Assign(Index(args, 0), Index(args, 1)))
        CodeError_ReportRuntime("Error assigning a path.", false);
}

RES_BUILTIN(path_append)
{
    (void)result, (void)self, (void)other, (void)argc;
    CMotionPath* target = PathArg(args);
    if (target == nullptr) {
        CodeError_ReportRuntime("Appending to non-existing path.", false);
        return;
    }
    const CMotionPath* source = MotionPath_ByIndex(Index(args, 1));
    if (source == nullptr) {
        CodeError_ReportRuntime("Appending a non-existing path.", false);
        return;
    }
    target->Append(source);
}

RES_BUILTIN(path_delete)
{
    (void)self, (void)other, (void)argc;
    const int32_t index = Index(args, 0);
    if (!MotionPath_IsValid(index)) {
        ScriptValue_SetReal(result, 0.0);
        CodeError_ReportRuntime("Trying to delete non-existing path.", false);
        return;
    }
    ScriptValue_SetReal(result, MotionPath_Delete(index) ? 1.0 : 0.0);
}

RES_BUILTIN(path_add_point)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CMotionPath* p = PathArg(args)) p->AddPoint(Float(args, 1), Float(args, 2), Float(args, 3));
}

RES_BUILTIN(path_insert_point)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CMotionPath* p = PathArg(args)) p->InsertPoint(Index(args, 1), Float(args, 2), Float(args, 3), Float(args, 4));
}

RES_BUILTIN(path_change_point)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CMotionPath* p = PathArg(args)) p->ChangePoint(Index(args, 1), Float(args, 2), Float(args, 3), Float(args, 4));
}

RES_BUILTIN(path_delete_point)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CMotionPath* p = PathArg(args)) p->DeletePoint(Index(args, 1));
}

RES_BUILTIN(path_clear_points)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CMotionPath* p = PathArg(args)) p->ClearPoints();
}

RES_BUILTIN(path_reverse)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CMotionPath* p = PathArg(args)) p->Reverse();
}

RES_BUILTIN(path_mirror)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CMotionPath* p = PathArg(args)) p->Mirror();
}

RES_BUILTIN(path_flip)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CMotionPath* p = PathArg(args)) p->Flip();
}

RES_BUILTIN(path_rotate)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CMotionPath* p = PathArg(args)) p->Rotate(Float(args, 1));
}

RES_BUILTIN(path_rescale)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CMotionPath* p = PathArg(args)) p->Rescale(Float(args, 1), Float(args, 2));
}

RES_BUILTIN(path_shift)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CMotionPath* p = PathArg(args)) p->Shift(Float(args, 1), Float(args, 2));
}

// ---- Scripts -----------------------------------------------------------------

RES_BUILTIN(script_exists)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, Script_IsValid(Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
}

RES_BUILTIN(script_get_name)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetString(result, Script_NameOf(Index(args, 0)));
}

RES_BUILTIN(script_get_text)
{
    (void)self, (void)other, (void)argc;
    CScript* script = Script_ByIndex(Index(args, 0));
    const char* text = script != nullptr ? script->GetSourceText() : nullptr;
    ScriptValue_SetString(result, text != nullptr ? text : "");
}

// Runs a script by index with at most 15 of the arguments after the index.
RES_BUILTIN(script_execute)
{
    if (argc < 1 || args[0].Kind() != KIND_REAL || !Script_IsValid(Index(args, 0))) {
        CodeError_ReportRuntime("Trying to execute non-existing script.", false);
        return;
    }
    const int count = argc - 1 > 15 ? 15 : argc - 1;
    ScriptValue copies[15];
    for (int i = 0; i < count; ++i) {
        copies[i].kind = KIND_UNDEFINED;
        copies[i].ptr = nullptr;
        ScriptValue_Copy(&copies[i], &args[i + 1]);
    }
    ScriptValue local;
    ScriptValue_SetUndefined(&local);
    const int32_t savedCount = g_ArgumentCount;
    g_ArgumentCount = count;
    Script_RunByIndex(Index(args, 0), self, other, count, copies, &local);
    g_ArgumentCount = savedCount;
    if (EvalErrorFlag) {
        EvalErrorFlag = false;
        CodeError_ReportRuntime(LastCompileError, false);
    }
    ScriptValue_Free(result);
    ScriptValue_Copy(result, &local);
    ScriptValue_Free(&local);
    for (int i = 0; i < count; ++i) ScriptValue_Free(&copies[i]);
}

// ---- Time lines ----------------------------------------------------------------

CTimeLine* TimeLineArg(const ScriptValue* args) { return TimeLine_ByIndex(Index(args, 0)); }

RES_BUILTIN(timeline_exists)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, TimeLine_IsValid(Index(args, 0)) ? 1.0 : 0.0);
}

RES_BUILTIN(timeline_get_name)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetString(result, TimeLine_NameOf(Index(args, 0)));
}

RES_BUILTIN(timeline_add)
{
    (void)self, (void)other, (void)argc, (void)args;
    ScriptValue_SetReal(result, double(TimeLine_Add()));
}

RES_BUILTIN(timeline_delete)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, 0.0);
    if (!TimeLine_Delete(Index(args, 0))) {
        CodeError_ReportRuntime("Trying to delete non-existing timeline.", false);
        return;
    }
    ScriptValue_SetReal(result, 1.0);
}

RES_BUILTIN(timeline_moment_clear)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CTimeLine* t = TimeLineArg(args)) t->ClearMoment(Index(args, 1));
}

RES_BUILTIN(timeline_clear)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CTimeLine* t = TimeLineArg(args)) t->ClearMoments();
}

RES_BUILTIN(timeline_size)
{
    (void)self, (void)other, (void)argc;
    if (const CTimeLine* t = TimeLineArg(args)) ScriptValue_SetReal(result, double(t->GetMomentCount()));
}

RES_BUILTIN(timeline_max_moment)
{
    (void)self, (void)other, (void)argc;
    if (const CTimeLine* t = TimeLineArg(args)) {
        const int32_t n = t->GetMomentCount();
        ScriptValue_SetReal(result, n > 0 ? double(t->GetMomentTime(n - 1)) : 0.0);
    }
}

RES_BUILTIN(timeline_moment_add)
{
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    DebugConsole.Output("timeline_moment_add :: deprecated function\n");
}

RES_BUILTIN(timeline_moment_add_script)
{
    (void)result, (void)self, (void)other, (void)argc;
    CTimeLine* t = TimeLineArg(args);
    if (t == nullptr) return;
    const int32_t step = Index(args, 1);
    const int32_t script = Index(args, 2);
    if (t->FindMoment(step) >= 0)
        t->SetMomentScript(step, script);
    else
        t->InsertMomentScript(step, script);
}

#undef RES_BUILTIN

} // namespace rescode

void ResourceScript_Register()
{
    using namespace rescode;
    Function_Add("script_exists", script_exists, 1);
    Function_Add("script_get_name", script_get_name, 1);
    Function_Add("script_name", script_get_name, 1);
    Function_Add("script_get_text", script_get_text, 1);
    Function_Add("script_execute", script_execute, -1);
}

void ResourcePath_Register()
{
    using namespace rescode;
    Function_Add("path_exists", path_exists, 1);
    Function_Add("path_get_name", path_get_name, 1);
    Function_Add("path_name", path_get_name, 1);
    Function_Add("path_get_length", path_get_length, 1);
    Function_Add("path_get_kind", path_get_kind, 1);
    Function_Add("path_get_closed", path_get_closed, 1);
    Function_Add("path_get_precision", path_get_precision, 1);
    Function_Add("path_get_number", path_get_number, 1);
    Function_Add("path_get_point_x", path_get_point_x, 2);
    Function_Add("path_get_point_y", path_get_point_y, 2);
    Function_Add("path_get_point_speed", path_get_point_speed, 2);
    Function_Add("path_get_x", path_get_x, 2);
    Function_Add("path_get_y", path_get_y, 2);
    Function_Add("path_get_speed", path_get_speed, 2);
    Function_Add("path_set_kind", path_set_kind, 2);
    Function_Add("path_set_closed", path_set_closed, 2);
    Function_Add("path_set_precision", path_set_precision, 2);
    Function_Add("path_add", path_add, 0);
    Function_Add("path_duplicate", path_duplicate, 1);
    Function_Add("path_assign", path_assign, 2);
    Function_Add("path_append", path_append, 2);
    Function_Add("path_delete", path_delete, 1);
    Function_Add("path_add_point", path_add_point, 4);
    Function_Add("path_insert_point", path_insert_point, 5);
    Function_Add("path_change_point", path_change_point, 5);
    Function_Add("path_delete_point", path_delete_point, 2);
    Function_Add("path_clear_points", path_clear_points, 1);
    Function_Add("path_reverse", path_reverse, 1);
    Function_Add("path_mirror", path_mirror, 1);
    Function_Add("path_flip", path_flip, 1);
    Function_Add("path_rotate", path_rotate, 2);
    Function_Add("path_rescale", path_rescale, 3);
    Function_Add("path_shift", path_shift, 3);
}

void ResourceTimeLine_Register()
{
    using namespace rescode;
    Function_Add("timeline_exists", timeline_exists, 1);
    Function_Add("timeline_get_name", timeline_get_name, 1);
    Function_Add("timeline_name", timeline_get_name, 1);
    Function_Add("timeline_add", timeline_add, 0);
    Function_Add("timeline_delete", timeline_delete, 1);
    Function_Add("timeline_moment_clear", timeline_moment_clear, 2);
    Function_Add("timeline_clear", timeline_clear, 1);
    Function_Add("timeline_size", timeline_size, 1);
    Function_Add("timeline_max_moment", timeline_max_moment, 1);
    Function_Add("timeline_moment_add", timeline_moment_add, 3);
    Function_Add("timeline_moment_add_script", timeline_moment_add_script, 3);
}
