// The data-structure built-ins and their registration. Each handler reads its
// arguments straight from the argument values (ids, counts and coordinates as
// numbers, values as whole values that are copied when stored), finds the
// structure by id and calls one operation of it; only the _read built-ins go
// through the argument fetchers and so report argument type errors.
#include <cmath>
#include <limits>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_DataStructures.h"
#include "Files/Function/Function_Families.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsPriority.h"
#include "Files/Support/Support_DsStack.h"
#include "Files/Support/Support_DsTable.h"

namespace DsBuiltin {

// Stands in for an argument the caller did not pass.
const ScriptValue kMissingArg = [] {
    ScriptValue v;
    v.flags = 0;
    ScriptValue_SetUndefined(&v);
    return v;
}();

inline const ScriptValue* Arg(int argc, const ScriptValue* args, int n) { return n < argc ? &args[n] : &kMissingArg; }

// A number argument: reals and integers by value; a value of any other kind
// (or a missing one) is no number, and as an id it names nothing.
double Real(int argc, const ScriptValue* args, int n)
{
    const ScriptValue* v = Arg(argc, args, n);
    switch (v->Kind()) {
    case KIND_REAL: return v->real;
    case KIND_INT32: return double(v->i32);
    case KIND_INT64: return double(v->i64);
    default: return std::numeric_limits<double>::quiet_NaN();
    }
}

inline int32_t Round(int argc, const ScriptValue* args, int n) { return Ds_RoundId(Real(argc, args, n)); }
inline int32_t Trunc(int argc, const ScriptValue* args, int n) { return Ds_TruncId(Real(argc, args, n)); }

inline void SetReal(ScriptValue* result, double d) { ScriptValue_SetReal(result, d); }
inline void SetBool(ScriptValue* result, bool b) { ScriptValue_SetReal(result, b ? 1.0 : 0.0); }

// The text argument of the _read built-ins: true with the text (a string
// without a block is the empty text); anything else reports the fetcher's
// type error.
bool TextArg(int argc, const ScriptValue* args, int n, const char** out)
{
    if (n >= argc) {
        Arg_GetString(&kMissingArg, 0);
        return false;
    }
    if (args[n].Kind() != KIND_STRING) {
        Arg_GetString(args, n);
        return false;
    }
    *out = args[n].str != nullptr ? args[n].str : "";
    return true;
}

// ds_stack_read and its siblings: (id truncated, text, legacy flag when
// exactly three arguments are given and the third is above 0).
template <typename T>
void ReadForm(T* (*lookup)(int32_t), int argc, ScriptValue* args)
{
    const int32_t id = argc > 0 ? Arg_GetInt32(args, 0) : INT32_MIN;
    T* ds = lookup(id);
    if (ds == nullptr) return;
    const char* text = nullptr;
    if (!TextArg(argc, args, 1, &text)) return;
    const bool legacy = argc == 3 && Arg_GetInt32(args, 2) > 0;
    ds->ReadText(text, legacy);
}

template <typename T>
void WriteForm(T* ds, ScriptValue* result)
{
    if (ds != nullptr) ScriptValue_TakeString(result, ds->WriteText());
}

// Result = a copy of a stored value without its nesting marks; nothing for null.
inline void CopyOut(ScriptValue* result, const ScriptValue* stored)
{
    if (stored != nullptr) DsValue_CopyOut(result, stored);
}

// An end of a stack or queue: its value, or 0 when the structure is empty.
inline void CopyOutOrZero(ScriptValue* result, const ScriptValue* stored)
{
    if (stored != nullptr) DsValue_CopyOut(result, stored);
    else SetReal(result, 0.0);
}

#define DS_BUILTIN(name)                                                                                      \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)
#define ARG(n) Arg(argc, args, n)
#define REAL(n) Real(argc, args, n)
#define ROUND(n) Round(argc, args, n)

// ---- General --------------------------------------------------------------------------

DS_BUILTIN(ds_set_precision) { Ds_SetPrecision(REAL(0)); }
DS_BUILTIN(ds_exists) { SetReal(result, Ds_Exists(REAL(0), REAL(1))); }

// ---- Stack ----------------------------------------------------------------------------

DS_BUILTIN(ds_stack_create) { SetReal(result, DsStack_CreateId()); }
DS_BUILTIN(ds_stack_destroy) { DsStack_DestroyId(ROUND(0)); }
DS_BUILTIN(ds_stack_clear)
{
    if (CDS_Stack* s = DsStack_Lookup(ROUND(0))) s->Clear();
}
DS_BUILTIN(ds_stack_copy)
{
    CDS_Stack* s = DsStack_Lookup(ROUND(0));
    if (s == nullptr) return;
    if (const CDS_Stack* source = DsStack_Lookup(ROUND(1))) s->CopyFrom(source);
}
DS_BUILTIN(ds_stack_size)
{
    if (CDS_Stack* s = DsStack_Lookup(ROUND(0))) SetReal(result, s->Size());
}
DS_BUILTIN(ds_stack_empty)
{
    if (CDS_Stack* s = DsStack_Lookup(ROUND(0))) SetBool(result, s->Size() == 0);
}
DS_BUILTIN(ds_stack_push)
{
    if (argc < 2) {
        Ds_ReportBadIndex();
        return;
    }
    CDS_Stack* s = DsStack_Lookup(Trunc(argc, args, 0));
    if (s == nullptr) return;
    for (int i = 1; i < argc; ++i) s->Push(&args[i]);
}
DS_BUILTIN(ds_stack_pop)
{
    if (CDS_Stack* s = DsStack_Lookup(ROUND(0))) CopyOutOrZero(result, s->Pop());
}
DS_BUILTIN(ds_stack_top)
{
    if (CDS_Stack* s = DsStack_Lookup(ROUND(0))) CopyOutOrZero(result, s->Top());
}
DS_BUILTIN(ds_stack_write) { WriteForm(DsStack_Lookup(ROUND(0)), result); }
DS_BUILTIN(ds_stack_read) { ReadForm(DsStack_Lookup, argc, args); }

// ---- Queue ----------------------------------------------------------------------------

DS_BUILTIN(ds_queue_create) { SetReal(result, DsQueue_CreateId()); }
DS_BUILTIN(ds_queue_destroy) { DsQueue_DestroyId(ROUND(0)); }
DS_BUILTIN(ds_queue_clear)
{
    if (CDS_Queue* q = DsQueue_Lookup(ROUND(0))) q->Clear();
}
DS_BUILTIN(ds_queue_copy)
{
    CDS_Queue* q = DsQueue_Lookup(ROUND(0));
    if (q == nullptr) return;
    if (const CDS_Queue* source = DsQueue_Lookup(ROUND(1))) q->CopyFrom(source);
}
DS_BUILTIN(ds_queue_size)
{
    if (CDS_Queue* q = DsQueue_Lookup(ROUND(0))) SetReal(result, q->Size());
}
DS_BUILTIN(ds_queue_empty)
{
    if (CDS_Queue* q = DsQueue_Lookup(ROUND(0))) SetBool(result, q->Size() == 0);
}
DS_BUILTIN(ds_queue_enqueue)
{
    CDS_Queue* q = DsQueue_Lookup(ROUND(0));
    if (q == nullptr) return;
    for (int i = 1; i < argc; ++i) q->Enqueue(&args[i]);
}
DS_BUILTIN(ds_queue_dequeue)
{
    if (CDS_Queue* q = DsQueue_Lookup(ROUND(0))) CopyOutOrZero(result, q->Dequeue());
}
DS_BUILTIN(ds_queue_head)
{
    if (CDS_Queue* q = DsQueue_Lookup(ROUND(0))) CopyOutOrZero(result, q->Head());
}
DS_BUILTIN(ds_queue_tail)
{
    if (CDS_Queue* q = DsQueue_Lookup(ROUND(0))) CopyOutOrZero(result, q->Tail());
}
DS_BUILTIN(ds_queue_write) { WriteForm(DsQueue_Lookup(ROUND(0)), result); }
DS_BUILTIN(ds_queue_read) { ReadForm(DsQueue_Lookup, argc, args); }

// ---- List -----------------------------------------------------------------------------

DS_BUILTIN(ds_list_create) { SetReal(result, DsList_Create()); }
DS_BUILTIN(ds_list_destroy) { DsList_DestroyId(ROUND(0)); }
DS_BUILTIN(ds_list_clear)
{
    if (CDS_List* l = DsList_Lookup(ROUND(0))) l->Clear();
}
DS_BUILTIN(ds_list_copy)
{
    CDS_List* l = DsList_Lookup(ROUND(0));
    if (l == nullptr) return;
    if (const CDS_List* source = DsList_Lookup(ROUND(1))) l->CopyFrom(source);
}
DS_BUILTIN(ds_list_size)
{
    if (CDS_List* l = DsList_Lookup(ROUND(0))) SetReal(result, l->Size());
}
DS_BUILTIN(ds_list_empty)
{
    if (CDS_List* l = DsList_Lookup(ROUND(0))) SetBool(result, l->Size() == 0);
}
DS_BUILTIN(ds_list_add)
{
    if (argc < 2) {
        Ds_ReportBadIndex();
        return;
    }
    CDS_List* l = DsList_Lookup(ROUND(0));
    if (l == nullptr) return;
    for (int i = 1; i < argc; ++i) l->Add(&args[i]);
}
DS_BUILTIN(ds_list_insert)
{
    if (CDS_List* l = DsList_Lookup(ROUND(0))) l->Insert(ROUND(1), ARG(2));
}
DS_BUILTIN(ds_list_replace)
{
    if (CDS_List* l = DsList_Lookup(ROUND(0))) l->Replace(ROUND(1), ARG(2));
}
DS_BUILTIN(ds_list_delete)
{
    if (CDS_List* l = DsList_Lookup(ROUND(0))) l->Delete(ROUND(1));
}
DS_BUILTIN(ds_list_find_index)
{
    if (CDS_List* l = DsList_Lookup(Trunc(argc, args, 0))) SetReal(result, l->FindIndex(ARG(1)));
}
DS_BUILTIN(ds_list_find_value)
{
    if (CDS_List* l = DsList_Lookup(ROUND(0))) CopyOut(result, l->At(ROUND(1)));
}
DS_BUILTIN(ds_list_mark_as_list)
{
    if (CDS_List* l = DsList_Lookup(ROUND(0))) CopyOut(result, l->Mark(ROUND(1), DS_MARK_LIST));
}
DS_BUILTIN(ds_list_mark_as_map)
{
    if (CDS_List* l = DsList_Lookup(ROUND(0))) CopyOut(result, l->Mark(ROUND(1), DS_MARK_MAP));
}
DS_BUILTIN(ds_list_sort)
{
    if (CDS_List* l = DsList_Lookup(ROUND(0))) l->Sort(REAL(1) >= 0.5);
}
DS_BUILTIN(ds_list_shuffle)
{
    if (CDS_List* l = DsList_Lookup(ROUND(0))) l->Shuffle();
}
DS_BUILTIN(ds_list_write) { WriteForm(DsList_Lookup(ROUND(0)), result); }
DS_BUILTIN(ds_list_read) { ReadForm(DsList_Lookup, argc, args); }
DS_BUILTIN(ds_list_set)
{
    if (CDS_List* l = DsList_Lookup(ROUND(0))) l->Set(ROUND(1), ARG(2));
}
DS_BUILTIN(ds_list_set_post)
{
    CDS_List* l = DsList_Lookup(ROUND(0));
    if (l == nullptr) return;
    l->Set(ROUND(1), ARG(2), result);
    result->kind &= ~DS_MARK_BITS;
}
DS_BUILTIN(ds_list_set_pre)
{
    CDS_List* l = DsList_Lookup(ROUND(0));
    if (l == nullptr) return;
    l->Set(ROUND(1), ARG(2));
    CopyOut(result, ARG(2));
}

// ---- Map ------------------------------------------------------------------------------

DS_BUILTIN(ds_map_create)
{
    SetReal(result, argc == 1 ? DsMap_CreateWithBuckets(Trunc(argc, args, 0)) : DsMap_Create());
}
DS_BUILTIN(ds_map_destroy) { DsMap_DestroyId(ROUND(0)); }
DS_BUILTIN(ds_map_clear)
{
    if (CDS_HashMap* m = DsMap_Lookup(ROUND(0))) m->Clear();
}
DS_BUILTIN(ds_map_copy)
{
    CDS_HashMap* m = DsMap_Lookup(ROUND(0));
    if (m == nullptr) return;
    if (const CDS_HashMap* source = DsMap_Lookup(ROUND(1))) m->CopyFrom(source);
}
DS_BUILTIN(ds_map_size)
{
    if (CDS_HashMap* m = DsMap_Lookup(ROUND(0))) SetReal(result, m->Size());
}
DS_BUILTIN(ds_map_empty)
{
    if (CDS_HashMap* m = DsMap_Lookup(ROUND(0))) SetBool(result, m->Empty());
}
DS_BUILTIN(ds_map_add)
{
    SetReal(result, 0.0);
    if (CDS_HashMap* m = DsMap_Lookup(ROUND(0))) SetBool(result, m->Add(ARG(1), ARG(2)));
}
DS_BUILTIN(ds_map_set)
{
    if (CDS_HashMap* m = DsMap_Lookup(ROUND(0))) m->Set(ARG(1), ARG(2));
}
DS_BUILTIN(ds_map_set_pre)
{
    CopyOut(result, ARG(2));
    if (CDS_HashMap* m = DsMap_Lookup(ROUND(0))) m->Set(ARG(1), ARG(2));
}
DS_BUILTIN(ds_map_set_post)
{
    CDS_HashMap* m = DsMap_Lookup(ROUND(0));
    if (m == nullptr) return;
    m->Set(ARG(1), ARG(2), result);
    result->kind &= ~DS_MARK_BITS;
}

// ds_map_add_list / ds_map_add_map and the replace forms: result preset 0; a
// nested id that names no live list (map) is reported and nothing is stored.
void MapNested(ScriptValue* result, int argc, ScriptValue* args, uint32_t mark, bool replace)
{
    SetReal(result, 0.0);
    CDS_HashMap* m = DsMap_Lookup(ROUND(0));
    if (m == nullptr) return;
    int32_t nested = -1;
    if (!DsMap_CheckNestedId(ARG(2), mark, &nested)) return;
    SetBool(result, replace ? m->ReplaceNested(ARG(1), nested, mark) : m->AddNested(ARG(1), nested, mark));
}
DS_BUILTIN(ds_map_add_list) { MapNested(result, argc, args, DS_MARK_LIST, false); }
DS_BUILTIN(ds_map_add_map) { MapNested(result, argc, args, DS_MARK_MAP, false); }
DS_BUILTIN(ds_map_replace)
{
    SetReal(result, 0.0);
    if (CDS_HashMap* m = DsMap_Lookup(ROUND(0))) SetBool(result, m->Replace(ARG(1), ARG(2)));
}
DS_BUILTIN(ds_map_replace_list) { MapNested(result, argc, args, DS_MARK_LIST, true); }
DS_BUILTIN(ds_map_replace_map) { MapNested(result, argc, args, DS_MARK_MAP, true); }
DS_BUILTIN(ds_map_delete)
{
    if (CDS_HashMap* m = DsMap_Lookup(ROUND(0))) m->Delete(ARG(1));
}
DS_BUILTIN(ds_map_exists)
{
    if (CDS_HashMap* m = DsMap_Lookup(ROUND(0))) SetBool(result, m->Exists(ARG(1)));
}
DS_BUILTIN(ds_map_find_value)
{
    CDS_HashMap* m = DsMap_Lookup(ROUND(0));
    if (m == nullptr) return;
    if (const SDsMapEntry* e = m->Find(ARG(1))) CopyOut(result, &e->value);
}
DS_BUILTIN(ds_map_find_previous)
{
    if (CDS_HashMap* m = DsMap_Lookup(ROUND(0))) CopyOut(result, m->FindPrevious(ARG(1)));
}
DS_BUILTIN(ds_map_find_next)
{
    if (CDS_HashMap* m = DsMap_Lookup(ROUND(0))) CopyOut(result, m->FindNext(ARG(1)));
}
DS_BUILTIN(ds_map_find_first)
{
    if (CDS_HashMap* m = DsMap_Lookup(ROUND(0))) CopyOut(result, m->FindFirst());
}
DS_BUILTIN(ds_map_find_last)
{
    if (CDS_HashMap* m = DsMap_Lookup(ROUND(0))) CopyOut(result, m->FindLast());
}
DS_BUILTIN(ds_map_write) { WriteForm(DsMap_Lookup(ROUND(0)), result); }
DS_BUILTIN(ds_map_read)
{
    CDS_HashMap* m = DsMap_Lookup(ROUND(0));
    if (m == nullptr) return;
    const char* text = nullptr;
    if (!TextArg(argc, args, 1, &text)) return;
    if (argc >= 3) Arg_GetInt32(args, 2);   // the flag is fetched and has no effect on maps
    m->ReadText(text);
}

// ---- Priority queue -------------------------------------------------------------------------

DS_BUILTIN(ds_priority_create) { SetReal(result, DsPriority_Create()); }
DS_BUILTIN(ds_priority_destroy) { DsPriority_DestroyId(ROUND(0)); }
DS_BUILTIN(ds_priority_clear)
{
    if (CDS_Priority* p = DsPriority_Lookup(ROUND(0))) p->Clear();
}
DS_BUILTIN(ds_priority_copy)
{
    CDS_Priority* p = DsPriority_Lookup(ROUND(0));
    if (p == nullptr) return;
    if (const CDS_Priority* source = DsPriority_Lookup(ROUND(1))) p->CopyFrom(source);
}
DS_BUILTIN(ds_priority_size)
{
    if (CDS_Priority* p = DsPriority_Lookup(ROUND(0))) SetReal(result, p->Size());
}
DS_BUILTIN(ds_priority_empty)
{
    if (CDS_Priority* p = DsPriority_Lookup(ROUND(0))) SetBool(result, p->Size() == 0);
}
DS_BUILTIN(ds_priority_add)
{
    if (CDS_Priority* p = DsPriority_Lookup(ROUND(0))) p->Add(ARG(1), ARG(2));
}
DS_BUILTIN(ds_priority_change_priority)
{
    if (CDS_Priority* p = DsPriority_Lookup(ROUND(0))) p->ChangePriority(ARG(1), ARG(2));
}
DS_BUILTIN(ds_priority_find_priority)
{
    if (CDS_Priority* p = DsPriority_Lookup(ROUND(0))) CopyOut(result, p->FindPriority(ARG(1)));
}
DS_BUILTIN(ds_priority_delete_value)
{
    if (CDS_Priority* p = DsPriority_Lookup(ROUND(0))) p->DeleteValue(ARG(1));
}
DS_BUILTIN(ds_priority_delete_min)
{
    if (CDS_Priority* p = DsPriority_Lookup(ROUND(0))) p->DeleteMin(result);
}
DS_BUILTIN(ds_priority_find_min)
{
    if (CDS_Priority* p = DsPriority_Lookup(ROUND(0))) CopyOut(result, p->FindMin());
}
DS_BUILTIN(ds_priority_delete_max)
{
    if (CDS_Priority* p = DsPriority_Lookup(ROUND(0))) p->DeleteMax(result);
}
DS_BUILTIN(ds_priority_find_max)
{
    if (CDS_Priority* p = DsPriority_Lookup(ROUND(0))) CopyOut(result, p->FindMax());
}
DS_BUILTIN(ds_priority_write) { WriteForm(DsPriority_Lookup(ROUND(0)), result); }
DS_BUILTIN(ds_priority_read) { ReadForm(DsPriority_Lookup, argc, args); }

// ---- Grid -------------------------------------------------------------------------------

DS_BUILTIN(ds_grid_create) { SetReal(result, DsGrid_Create(ROUND(0), ROUND(1))); }
DS_BUILTIN(ds_grid_destroy) { DsGrid_DestroyId(ROUND(0)); }
DS_BUILTIN(ds_grid_copy)
{
    CDS_Grid* g = DsGrid_Lookup(ROUND(0));
    if (g == nullptr) return;
    if (const CDS_Grid* source = DsGrid_Lookup(ROUND(1))) g->CopyFrom(source);
}
DS_BUILTIN(ds_grid_resize)
{
    CDS_Grid* g = DsGrid_Lookup(ROUND(0));
    if (g == nullptr) return;
    // The check is made on the numbers as given, before rounding.
    const double width = REAL(1);
    const double height = REAL(2);
    if (width <= 0.0 || height <= 0.0) {
        Script_RaiseError("Error: Can not resize a grid with a dimension of 0\n");
        return;
    }
    g->Resize(Ds_RoundId(width), Ds_RoundId(height));
}
DS_BUILTIN(ds_grid_width)
{
    SetReal(result, 0.0);
    if (CDS_Grid* g = DsGrid_Lookup(ROUND(0))) SetReal(result, g->m_width);
}
DS_BUILTIN(ds_grid_height)
{
    SetReal(result, 0.0);
    if (CDS_Grid* g = DsGrid_Lookup(ROUND(0))) SetReal(result, g->m_height);
}
DS_BUILTIN(ds_grid_clear)
{
    if (CDS_Grid* g = DsGrid_Lookup(ROUND(0))) g->Fill(ARG(1));
}
DS_BUILTIN(ds_grid_set_pre)
{
    const int32_t id = ROUND(0);
    CDS_Grid* g = DsGrid_Lookup(id);
    if (g == nullptr) return;
    const int32_t x = ROUND(1), y = ROUND(2);
    const bool inside = g->Cell(x, y) != nullptr;
    g->ApplyCell(id, DS_GRID_OP_SET, x, y, ARG(3));
    if (inside) CopyOut(result, ARG(3));
}
DS_BUILTIN(ds_grid_set_post)
{
    const int32_t id = ROUND(0);
    CDS_Grid* g = DsGrid_Lookup(id);
    if (g == nullptr) return;
    const int32_t x = ROUND(1), y = ROUND(2);
    CopyOut(result, g->Cell(x, y));
    g->ApplyCell(id, DS_GRID_OP_SET, x, y, ARG(3));
}

void GridCellOp(int argc, ScriptValue* args, int32_t op)
{
    const int32_t id = ROUND(0);
    if (CDS_Grid* g = DsGrid_Lookup(id)) g->ApplyCell(id, op, ROUND(1), ROUND(2), ARG(3));
}
DS_BUILTIN(ds_grid_add) { GridCellOp(argc, args, DS_GRID_OP_ADD); }
DS_BUILTIN(ds_grid_multiply) { GridCellOp(argc, args, DS_GRID_OP_MULTIPLY); }

void GridRegionOp(int argc, ScriptValue* args, int32_t op)
{
    if (CDS_Grid* g = DsGrid_Lookup(ROUND(0))) g->ApplyRegion(op, ROUND(1), ROUND(2), ROUND(3), ROUND(4), ARG(5));
}
DS_BUILTIN(ds_grid_set_region) { GridRegionOp(argc, args, DS_GRID_OP_SET); }
DS_BUILTIN(ds_grid_add_region) { GridRegionOp(argc, args, DS_GRID_OP_ADD); }
DS_BUILTIN(ds_grid_multiply_region) { GridRegionOp(argc, args, DS_GRID_OP_MULTIPLY); }

void GridDiskOp(int argc, ScriptValue* args, int32_t op)
{
    if (CDS_Grid* g = DsGrid_Lookup(ROUND(0))) g->ApplyDisk(op, REAL(1), REAL(2), REAL(3), ARG(4));
}
DS_BUILTIN(ds_grid_set_disk) { GridDiskOp(argc, args, DS_GRID_OP_SET); }
DS_BUILTIN(ds_grid_add_disk) { GridDiskOp(argc, args, DS_GRID_OP_ADD); }
DS_BUILTIN(ds_grid_multiply_disk) { GridDiskOp(argc, args, DS_GRID_OP_MULTIPLY); }

void GridGridOp(int argc, ScriptValue* args, int32_t op)
{
    CDS_Grid* g = DsGrid_Lookup(ROUND(0));
    if (g == nullptr) return;
    const CDS_Grid* source = DsGrid_Lookup(ROUND(1));
    if (source == nullptr) return;
    g->ApplyGridRegion(op, source, ROUND(2), ROUND(3), ROUND(4), ROUND(5), ROUND(6), ROUND(7));
}
DS_BUILTIN(ds_grid_set_grid_region) { GridGridOp(argc, args, DS_GRID_OP_SET); }
DS_BUILTIN(ds_grid_add_grid_region) { GridGridOp(argc, args, DS_GRID_OP_ADD); }
DS_BUILTIN(ds_grid_multiply_grid_region) { GridGridOp(argc, args, DS_GRID_OP_MULTIPLY); }

DS_BUILTIN(ds_grid_get_sum)
{
    if (CDS_Grid* g = DsGrid_Lookup(ROUND(0))) SetReal(result, g->GetSum(ROUND(1), ROUND(2), ROUND(3), ROUND(4)));
}
DS_BUILTIN(ds_grid_get_max)
{
    if (CDS_Grid* g = DsGrid_Lookup(ROUND(0))) CopyOut(result, g->GetMax(ROUND(1), ROUND(2), ROUND(3), ROUND(4)));
}
DS_BUILTIN(ds_grid_get_min)
{
    if (CDS_Grid* g = DsGrid_Lookup(ROUND(0))) CopyOut(result, g->GetMin(ROUND(1), ROUND(2), ROUND(3), ROUND(4)));
}
DS_BUILTIN(ds_grid_get_mean)
{
    if (CDS_Grid* g = DsGrid_Lookup(ROUND(0))) SetReal(result, g->GetMean(ROUND(1), ROUND(2), ROUND(3), ROUND(4)));
}
DS_BUILTIN(ds_grid_get_disk_sum)
{
    if (CDS_Grid* g = DsGrid_Lookup(ROUND(0))) SetReal(result, g->GetDiskSum(REAL(1), REAL(2), REAL(3)));
}
DS_BUILTIN(ds_grid_get_disk_max)
{
    if (CDS_Grid* g = DsGrid_Lookup(ROUND(0))) CopyOut(result, g->GetDiskMax(REAL(1), REAL(2), REAL(3)));
}
DS_BUILTIN(ds_grid_get_disk_min)
{
    if (CDS_Grid* g = DsGrid_Lookup(ROUND(0))) CopyOut(result, g->GetDiskMin(REAL(1), REAL(2), REAL(3)));
}
DS_BUILTIN(ds_grid_get_disk_mean)
{
    if (CDS_Grid* g = DsGrid_Lookup(ROUND(0))) SetReal(result, g->GetDiskMean(REAL(1), REAL(2), REAL(3)));
}

// 0 exists, 1 x, 2 y of the first cell equal to the value.
void GridValueFind(ScriptValue* result, int argc, ScriptValue* args, int what, bool disk)
{
    CDS_Grid* g = DsGrid_Lookup(ROUND(0));
    if (g == nullptr) return;
    int32_t x = -1, y = -1;
    const bool found = disk ? g->FindValueDisk(REAL(1), REAL(2), REAL(3), ARG(4), &x, &y)
                            : g->FindValue(ROUND(1), ROUND(2), ROUND(3), ROUND(4), ARG(5), &x, &y);
    if (what == 0) SetBool(result, found);
    else SetReal(result, !found ? -1.0 : (what == 1 ? x : y));
}
DS_BUILTIN(ds_grid_value_exists) { GridValueFind(result, argc, args, 0, false); }
DS_BUILTIN(ds_grid_value_x) { GridValueFind(result, argc, args, 1, false); }
DS_BUILTIN(ds_grid_value_y) { GridValueFind(result, argc, args, 2, false); }
DS_BUILTIN(ds_grid_value_disk_exists) { GridValueFind(result, argc, args, 0, true); }
DS_BUILTIN(ds_grid_value_disk_x) { GridValueFind(result, argc, args, 1, true); }
DS_BUILTIN(ds_grid_value_disk_y) { GridValueFind(result, argc, args, 2, true); }
DS_BUILTIN(ds_grid_shuffle)
{
    if (CDS_Grid* g = DsGrid_Lookup(ROUND(0))) g->Shuffle();
}
DS_BUILTIN(ds_grid_write) { WriteForm(DsGrid_Lookup(ROUND(0)), result); }
DS_BUILTIN(ds_grid_read) { ReadForm(DsGrid_Lookup, argc, args); }
DS_BUILTIN(ds_grid_sort)
{
    // Only exactly three plain reals; anything else is ignored without a word,
    // a bad id included.
    if (argc != 3 || args[0].kind != KIND_REAL || args[1].kind != KIND_REAL || args[2].kind != KIND_REAL) return;
    CDS_Grid* g = DsGrid_Get(Ds_TruncId(args[0].real));
    if (g != nullptr) g->Sort(Ds_TruncId(args[1].real), args[2].real > 0.5);
}

#undef ARG
#undef REAL
#undef ROUND
#undef DS_BUILTIN

} // namespace DsBuiltin

void RegisterDSFunctions()
{
    using namespace DsBuiltin;
    Function_Add("ds_set_precision", ds_set_precision, 1);
    Function_Add("ds_exists", ds_exists, 2);

    Function_Add("ds_stack_create", ds_stack_create, 0);
    Function_Add("ds_stack_destroy", ds_stack_destroy, 1);
    Function_Add("ds_stack_clear", ds_stack_clear, 1);
    Function_Add("ds_stack_copy", ds_stack_copy, 2);
    Function_Add("ds_stack_size", ds_stack_size, 1);
    Function_Add("ds_stack_empty", ds_stack_empty, 1);
    Function_Add("ds_stack_push", ds_stack_push, -1);
    Function_Add("ds_stack_pop", ds_stack_pop, 1);
    Function_Add("ds_stack_top", ds_stack_top, 1);
    Function_Add("ds_stack_write", ds_stack_write, 1);
    Function_Add("ds_stack_read", ds_stack_read, 2);

    Function_Add("ds_queue_create", ds_queue_create, 0);
    Function_Add("ds_queue_destroy", ds_queue_destroy, 1);
    Function_Add("ds_queue_clear", ds_queue_clear, 1);
    Function_Add("ds_queue_copy", ds_queue_copy, 2);
    Function_Add("ds_queue_size", ds_queue_size, 1);
    Function_Add("ds_queue_empty", ds_queue_empty, 1);
    Function_Add("ds_queue_enqueue", ds_queue_enqueue, -1);
    Function_Add("ds_queue_dequeue", ds_queue_dequeue, 1);
    Function_Add("ds_queue_head", ds_queue_head, 1);
    Function_Add("ds_queue_tail", ds_queue_tail, 1);
    Function_Add("ds_queue_write", ds_queue_write, 1);
    Function_Add("ds_queue_read", ds_queue_read, 2);

    Function_Add("ds_list_create", ds_list_create, 0);
    Function_Add("ds_list_destroy", ds_list_destroy, 1);
    Function_Add("ds_list_clear", ds_list_clear, 1);
    Function_Add("ds_list_copy", ds_list_copy, 2);
    Function_Add("ds_list_size", ds_list_size, 1);
    Function_Add("ds_list_empty", ds_list_empty, 1);
    Function_Add("ds_list_add", ds_list_add, -1);
    Function_Add("ds_list_insert", ds_list_insert, 3);
    Function_Add("ds_list_replace", ds_list_replace, 3);
    Function_Add("ds_list_delete", ds_list_delete, 2);
    Function_Add("ds_list_find_index", ds_list_find_index, 2);
    Function_Add("ds_list_find_value", ds_list_find_value, 2);
    Function_Add("ds_list_mark_as_list", ds_list_mark_as_list, 2);
    Function_Add("ds_list_mark_as_map", ds_list_mark_as_map, 2);
    Function_Add("ds_list_sort", ds_list_sort, 2);
    Function_Add("ds_list_shuffle", ds_list_shuffle, 1);
    Function_Add("ds_list_write", ds_list_write, 1);
    Function_Add("ds_list_read", ds_list_read, 2);
    Function_Add("ds_list_set", ds_list_set, 3);
    Function_Add("ds_list_set_post", ds_list_set_post, 3);
    Function_Add("ds_list_set_pre", ds_list_set_pre, 3);

    Function_Add("ds_map_create", ds_map_create, 0);
    Function_Add("ds_map_destroy", ds_map_destroy, 1);
    Function_Add("ds_map_clear", ds_map_clear, 1);
    Function_Add("ds_map_copy", ds_map_copy, 2);
    Function_Add("ds_map_size", ds_map_size, 1);
    Function_Add("ds_map_empty", ds_map_empty, 1);
    Function_Add("ds_map_add", ds_map_add, 3);
    Function_Add("ds_map_set", ds_map_set, 3);
    Function_Add("ds_map_set_pre", ds_map_set_pre, 3);
    Function_Add("ds_map_set_post", ds_map_set_post, 3);
    Function_Add("ds_map_add_list", ds_map_add_list, 3);
    Function_Add("ds_map_add_map", ds_map_add_map, 3);
    Function_Add("ds_map_replace", ds_map_replace, 3);
    Function_Add("ds_map_replace_list", ds_map_replace_list, 3);
    Function_Add("ds_map_replace_map", ds_map_replace_map, 3);
    Function_Add("ds_map_delete", ds_map_delete, 2);
    Function_Add("ds_map_exists", ds_map_exists, 2);
    Function_Add("ds_map_find_value", ds_map_find_value, 2);
    Function_Add("ds_map_find_previous", ds_map_find_previous, 2);
    Function_Add("ds_map_find_next", ds_map_find_next, 2);
    Function_Add("ds_map_find_first", ds_map_find_first, 1);
    Function_Add("ds_map_find_last", ds_map_find_last, 1);
    Function_Add("ds_map_write", ds_map_write, 1);
    Function_Add("ds_map_read", ds_map_read, 2);
    Function_Add("ds_map_secure_save", DsMap_SecureSaveBuiltin, 2);
    Function_Add("ds_map_secure_load", DsMap_SecureLoadBuiltin, 1);

    Function_Add("ds_priority_create", ds_priority_create, 0);
    Function_Add("ds_priority_destroy", ds_priority_destroy, 1);
    Function_Add("ds_priority_clear", ds_priority_clear, 1);
    Function_Add("ds_priority_copy", ds_priority_copy, 2);
    Function_Add("ds_priority_size", ds_priority_size, 1);
    Function_Add("ds_priority_empty", ds_priority_empty, 1);
    Function_Add("ds_priority_add", ds_priority_add, 3);
    Function_Add("ds_priority_change_priority", ds_priority_change_priority, 3);
    Function_Add("ds_priority_find_priority", ds_priority_find_priority, 2);
    Function_Add("ds_priority_delete_value", ds_priority_delete_value, 2);
    Function_Add("ds_priority_delete_min", ds_priority_delete_min, 1);
    Function_Add("ds_priority_find_min", ds_priority_find_min, 1);
    Function_Add("ds_priority_delete_max", ds_priority_delete_max, 1);
    Function_Add("ds_priority_find_max", ds_priority_find_max, 1);
    Function_Add("ds_priority_write", ds_priority_write, 1);
    Function_Add("ds_priority_read", ds_priority_read, 2);

    Function_Add("ds_grid_create", ds_grid_create, 2);
    Function_Add("ds_grid_destroy", ds_grid_destroy, 1);
    Function_Add("ds_grid_copy", ds_grid_copy, 2);
    Function_Add("ds_grid_resize", ds_grid_resize, 3);
    Function_Add("ds_grid_width", ds_grid_width, 1);
    Function_Add("ds_grid_height", ds_grid_height, 1);
    Function_Add("ds_grid_clear", ds_grid_clear, 2);
    Function_Add("ds_grid_set", DsGrid_SetChecked, 4);
    Function_Add("ds_grid_set_pre", ds_grid_set_pre, 4);
    Function_Add("ds_grid_set_post", ds_grid_set_post, 4);
    Function_Add("ds_grid_add", ds_grid_add, 4);
    Function_Add("ds_grid_multiply", ds_grid_multiply, 4);
    Function_Add("ds_grid_set_region", ds_grid_set_region, 6);
    Function_Add("ds_grid_add_region", ds_grid_add_region, 6);
    Function_Add("ds_grid_multiply_region", ds_grid_multiply_region, 6);
    Function_Add("ds_grid_set_disk", ds_grid_set_disk, 5);
    Function_Add("ds_grid_add_disk", ds_grid_add_disk, 5);
    Function_Add("ds_grid_multiply_disk", ds_grid_multiply_disk, 5);
    Function_Add("ds_grid_set_grid_region", ds_grid_set_grid_region, 8);
    Function_Add("ds_grid_add_grid_region", ds_grid_add_grid_region, 8);
    Function_Add("ds_grid_multiply_grid_region", ds_grid_multiply_grid_region, 8);
    Function_Add("ds_grid_get", DsGrid_GetChecked, 3);
    Function_Add("ds_grid_get_sum", ds_grid_get_sum, 5);
    Function_Add("ds_grid_get_max", ds_grid_get_max, 5);
    Function_Add("ds_grid_get_min", ds_grid_get_min, 5);
    Function_Add("ds_grid_get_mean", ds_grid_get_mean, 5);
    Function_Add("ds_grid_get_disk_sum", ds_grid_get_disk_sum, 4);
    Function_Add("ds_grid_get_disk_max", ds_grid_get_disk_max, 4);
    Function_Add("ds_grid_get_disk_min", ds_grid_get_disk_min, 4);
    Function_Add("ds_grid_get_disk_mean", ds_grid_get_disk_mean, 4);
    Function_Add("ds_grid_value_exists", ds_grid_value_exists, 6);
    Function_Add("ds_grid_value_x", ds_grid_value_x, 6);
    Function_Add("ds_grid_value_y", ds_grid_value_y, 6);
    Function_Add("ds_grid_value_disk_exists", ds_grid_value_disk_exists, 5);
    Function_Add("ds_grid_value_disk_x", ds_grid_value_disk_x, 5);
    Function_Add("ds_grid_value_disk_y", ds_grid_value_disk_y, 5);
    Function_Add("ds_grid_shuffle", ds_grid_shuffle, 1);
    Function_Add("ds_grid_write", ds_grid_write, 1);
    Function_Add("ds_grid_read", ds_grid_read, 2);
    Function_Add("ds_grid_sort", ds_grid_sort, 3);
}
