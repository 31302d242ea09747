// The object table: reading the "OBJT" chunk, name lookups, objects made and
// deleted at run time, preparing the event code, and parent linking.
#include "Files/Object/Object_Main.h"

#include <cstdio>
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"

CIntHashMap g_ObjectTable(512);
uint32_t g_ObjectSpriteRunFlag = 0;

namespace {

int32_t g_ObjectCount = 0;

// Visits every record in table order: buckets 0 to 511, each bucket's nodes
// in insertion order. The visitor must not change the table.
template <typename Visit>
void ObjectMain_ForEach(Visit&& visit)
{
    for (int32_t b = 0; b <= g_ObjectTable.mask; ++b) {
        for (SIntHashNode* node = g_ObjectTable.buckets[b].first; node != nullptr; node = node->next) {
            if (node->value != nullptr) visit(static_cast<CObjectDef*>(node->value));
        }
    }
}

void ObjectMain_DeleteAll()
{
    ObjectMain_ForEach([](CObjectDef* obj) { delete obj; });
    g_ObjectTable.Clear();
}

// Every parent index from 0 to 99,999 that names a record gets it as the
// parent object; other objects keep what they had.
void ObjectMain_LinkParents()
{
    ObjectMain_ForEach([](CObjectDef* obj) {
        if (obj->parent < 0 || obj->parent > 99999) return;
        if (CObjectDef* parent = Object_Find(obj->parent)) obj->parentObject = parent;
    });
}

// A parent chain that comes back to where it started (only damaged data can
// hold one) would make every walk up the chain endless.
bool ObjectMain_ParentChainsEnd()
{
    bool ok = true;
    const int32_t limit = g_ObjectTable.count;
    ObjectMain_ForEach([&](CObjectDef* obj) {
        if (!ok) return;
        int32_t steps = 0;
        for (CObjectDef* o = Object_Find(obj->parent); o != nullptr && obj->parent >= 0;
             o = o->parent >= 0 ? Object_Find(o->parent) : nullptr) {
            if (o == obj || ++steps > limit) {
                GameData_ReportDamage("the parent chain of object %d leads back to it", obj->index);
                ok = false;
                return;
            }
        }
    });
    return ok;
}

} // namespace

int32_t Object_Count()
{
    return g_ObjectCount;
}

bool Object_IsValid(int32_t index)
{
    return Object_Find(index) != nullptr;
}

const char* Object_NameOf(int32_t index)
{
    const CObjectDef* obj = Object_Find(index);
    return obj != nullptr && obj->name != nullptr ? obj->name : "<undefined>";
}

int32_t Object_IndexOfName(const char* name)
{
    if (name == nullptr) return -1;
    int32_t found = -1;
    ObjectMain_ForEach([&](CObjectDef* obj) {
        if (found < 0 && obj->name != nullptr && std::strcmp(obj->name, name) == 0) found = obj->index;
    });
    return found;
}

int32_t Object_Add()
{
    const int32_t index = g_ObjectCount;
    auto* obj = new CObjectDef(index);
    obj->Clear();
    char name[32];
    std::snprintf(name, sizeof name, "__newobject%d", index);
    obj->SetName(name);
    g_ObjectTable.Insert(index, obj);
    ++g_ObjectCount;
    return index;
}

bool Object_Delete(int32_t index)
{
    CObjectDef* obj = Object_Find(index);
    if (obj == nullptr) return true;
    g_ObjectTable.Remove(index);
    // Children keep the index (their walks stop at the missing record) but
    // must not keep a pointer to the deleted record.
    ObjectMain_ForEach([&](CObjectDef* child) {
        if (child->parentObject == obj) child->parentObject = nullptr;
    });
    obj->Clear();
    delete obj;
    return true;
}

void Object_ForEachDefinition()
{
    ObjectMain_ForEach([](CObjectDef* obj) {
        obj->ownInstances.Clear();
        obj->familyInstances.Clear();
    });
}

void Object_FreeAll()
{
    ObjectMain_DeleteAll();
    g_ObjectCount = 0;
}

void Object_ResetTable()
{
    ObjectMain_DeleteAll();
    g_ObjectCount = 0;
    g_ObjectSpriteRunFlag = 0;
}

bool Object_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    // Records are read through the checked access to the block being walked.
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return false;
    ObjectMain_DeleteAll();
    g_ObjectCount = static_cast<int32_t>(count);
    for (uint32_t n = 0; n < count; ++n) {
        const uint32_t offset = GameData_ResourceOffset(chunk, n);
        if (offset == 0) continue;
        auto* obj = new CObjectDef(static_cast<int32_t>(n));
        if (!obj->LoadFromChunk(offset)) {
            delete obj;
            return false;
        }
        uint32_t nameOffset = 0;
        GameData_ReadU32(offset, &nameOffset);   // inside the record just read
        const char* name = GameData_String(nameOffset);
        if (nameOffset != 0 && name == nullptr) {   // reported as damage
            delete obj;
            return false;
        }
        obj->SetName(name);
        g_ObjectTable.Insert(static_cast<int32_t>(n), obj);
    }
    ObjectMain_LinkParents();
    return ObjectMain_ParentChainsEnd();
}

bool Object_Prepare()
{
    DebugConsole.Output("Preparing %d objects:\n", g_ObjectCount);
    bool ok = true;
    ObjectMain_ForEach([&](CObjectDef* obj) {
        if (!ok) return;
        DebugConsole.Output("\tObjects %d: %s\n", obj->index, obj->name != nullptr ? obj->name : "");
        g_EventObject = obj->index;
        ok = obj->CompileEvents();
    });
    if (!ok) return false;
    ObjectMain_LinkParents();
    return true;
}
