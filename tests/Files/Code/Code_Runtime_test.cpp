// The runtime interface of compiled code: built-in and script calls, target
// reads and writes, variables by id and slot, and the order of `with` blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <string>
#include <vector>

#include "Files/Base/RefArray.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Class.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/VariableList.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "support/ResourceTestUtil.h"
#include "support/ValueTestUtil.h"

// A room of objects and instances, emptied after each test. Instances keep
// their variables in a variable list unless a test sets a slot count.
class RuntimeInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedSlotCount = g_InstanceSlotCount;
        g_InstanceSlotCount = 0;
    }
    void TearDown() override
    {
        Instance_DestroyAllSimple();
        Object_DeleteAllSimple();
        g_InstanceSlotCount = savedSlotCount;
    }

    int savedSlotCount = 0;
};

// What one `with` block did, run the way compiled code runs it.
struct RuntimeWithRun {
    int n = 0;
    std::vector<CObjectInstance*> selves;   // self at each run of the body
    std::vector<CObjectInstance*> others;   // other at each run of the body
};

template <typename Body>
static RuntimeWithRun RuntimeTest_With(int32_t target, CObjectInstance*& self, CObjectInstance*& other, Body&& body)
{
    RuntimeWithRun run;
    SWithIterator it;
    run.n = With_Begin(&it, &self, &other, target);
    if (run.n > 0) {
        do {
            run.selves.push_back(self);
            run.others.push_back(other);
            body();
        } while (With_Next(&it, &self));
    }
    With_End(&it, &self, &other);
    return run;
}

static RuntimeWithRun RuntimeTest_With(int32_t target, CObjectInstance*& self, CObjectInstance*& other)
{
    return RuntimeTest_With(target, self, other, [] {});
}

// ---- with ---------------------------------------------------------------------------

TEST_F(RuntimeInterfaceTest, WithOverAnObjectVisitsItsInstancesLastCollectedFirst)
{
    Object_CreateSimple(0, -1);
    Object_CreateSimple(1, 0);   // child of 0: its instances are in 0's family
    CObjectInstance* a = Instance_CreateSimple(100001, 0);
    CObjectInstance* b = Instance_CreateSimple(100002, 1);
    CObjectInstance* c = Instance_CreateSimple(100003, 0);
    CObjectInstance* caller = Instance_CreateSimple(100004, 5);
    CObjectInstance* callerOther = Instance_CreateSimple(100005, 5);

    CObjectInstance* self = caller;
    CObjectInstance* other = callerOther;
    const RuntimeWithRun run = RuntimeTest_With(0, self, other);
    EXPECT_EQ(run.n, 3);
    EXPECT_EQ(run.selves, (std::vector<CObjectInstance*>{c, b, a}));
    EXPECT_EQ(run.others, (std::vector<CObjectInstance*>{caller, caller, caller}));
    EXPECT_EQ(self, caller);
    EXPECT_EQ(other, callerOther);

    // The child object's own family holds only b.
    EXPECT_EQ(RuntimeTest_With(1, self, other).selves, (std::vector<CObjectInstance*>{b}));
}

TEST_F(RuntimeInterfaceTest, WithOverSelfOtherAndNoone)
{
    CObjectInstance* me = Instance_CreateSimple(100001, 0);
    CObjectInstance* you = Instance_CreateSimple(100002, 0);
    CObjectInstance* self = me;
    CObjectInstance* other = you;

    RuntimeWithRun run = RuntimeTest_With(TARGET_OTHER, self, other);
    EXPECT_EQ(run.n, 1);
    EXPECT_EQ(run.selves, (std::vector<CObjectInstance*>{you}));
    EXPECT_EQ(run.others, (std::vector<CObjectInstance*>{me}));
    EXPECT_EQ(self, me);
    EXPECT_EQ(other, you);

    for (int32_t target : {TARGET_SELF, TARGET_AS_SELF}) {
        run = RuntimeTest_With(target, self, other);
        EXPECT_EQ(run.n, 1) << target;
        EXPECT_EQ(run.selves, (std::vector<CObjectInstance*>{me})) << target;
        EXPECT_EQ(run.others, (std::vector<CObjectInstance*>{me})) << target;
        EXPECT_EQ(other, you);
    }
    for (int32_t target : {TARGET_NOONE, TARGET_GLOBAL, TARGET_LOCAL}) {
        run = RuntimeTest_With(target, self, other);
        EXPECT_EQ(run.n, -1) << target;
        EXPECT_TRUE(run.selves.empty()) << target;
        EXPECT_EQ(self, me);
        EXPECT_EQ(other, you);
    }
    EXPECT_EQ(RuntimeTest_With(-8, self, other).n, 0);
}

TEST_F(RuntimeInterfaceTest, WithSkipsInstancesMarkedForDeletionOrDeactivated)
{
    Object_CreateSimple(3, -1);
    CObjectInstance* only = Instance_CreateSimple(100001, 3);
    only->marked = 1;
    CObjectInstance* caller = Instance_CreateSimple(100002, 9);
    CObjectInstance* self = caller;
    CObjectInstance* other = nullptr;

    RuntimeWithRun run = RuntimeTest_With(3, self, other);
    EXPECT_EQ(run.n, 0);
    EXPECT_TRUE(run.selves.empty());
    EXPECT_EQ(self, caller);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(RuntimeTest_With(100001, self, other).n, 0);

    only->marked = 0;
    only->deactivated = 1;
    EXPECT_EQ(RuntimeTest_With(3, self, other).n, 0);
    EXPECT_EQ(RuntimeTest_With(100001, self, other).n, 0);
    EXPECT_EQ(RuntimeTest_With(100002, self, other).selves, (std::vector<CObjectInstance*>{caller}));
    EXPECT_EQ(RuntimeTest_With(100999, self, other).n, 0);   // no such instance
    EXPECT_EQ(RuntimeTest_With(42, self, other).n, 0);       // no such object
}

TEST_F(RuntimeInterfaceTest, WithOverAllVisitsTheActiveListBackwards)
{
    CObjectInstance* a = Instance_CreateSimple(100001, 0);
    CObjectInstance* b = Instance_CreateSimple(100002, 1);
    CObjectInstance* gone = Instance_CreateSimple(100003, 1);
    CObjectInstance* c = Instance_CreateSimple(100004, 2);
    gone->deactivated = 1;
    CObjectInstance* self = nullptr;
    CObjectInstance* other = nullptr;
    EXPECT_EQ(RuntimeTest_With(TARGET_ALL, self, other).selves, (std::vector<CObjectInstance*>{c, b, a}));

    Instance_DestroyAllSimple();
    EXPECT_EQ(RuntimeTest_With(TARGET_ALL, self, other).n, 0);
}

TEST_F(RuntimeInterfaceTest, WithAddsPendingInstancesOfTheExactObjectOnce)
{
    Object_CreateSimple(4, -1);
    Object_CreateSimple(6, -1);
    CObjectInstance* member = Instance_CreateSimple(100001, 4);
    // Changed into object 4 during this stage: still in object 6's lists.
    CObjectInstance* changed = Instance_CreateSimple(100002, 6);
    changed->object_index = 4;
    PtrList_AddUnique(&g_PendingObjectChanges, changed);
    // Activated during this stage; also already in the object's list.
    PtrList_AddUnique(&g_PendingActivations, member);
    // Of another object: not collected.
    CObjectInstance* stranger = Instance_CreateSimple(100003, 6);
    PtrList_AddUnique(&g_PendingActivations, stranger);

    CObjectInstance* self = nullptr;
    CObjectInstance* other = nullptr;
    EXPECT_EQ(RuntimeTest_With(4, self, other).selves, (std::vector<CObjectInstance*>{changed, member}));
}

TEST_F(RuntimeInterfaceTest, WithListIsFixedWhenTheBlockBeginsAndNestedBlocksRestore)
{
    Object_CreateSimple(0, -1);
    Object_CreateSimple(1, -1);
    CObjectInstance* a = Instance_CreateSimple(100001, 0);
    CObjectInstance* b = Instance_CreateSimple(100002, 0);
    CObjectInstance* x = Instance_CreateSimple(100003, 1);
    CObjectInstance* caller = Instance_CreateSimple(100004, 2);
    CObjectInstance* self = caller;
    CObjectInstance* other = nullptr;

    int32_t nextId = 100100;
    std::vector<std::pair<CObjectInstance*, CObjectInstance*>> inner;   // (self, other) inside the inner block
    const RuntimeWithRun outer = RuntimeTest_With(0, self, other, [&] {
        Instance_CreateSimple(nextId++, 0);   // created by the body: not visited
        CObjectInstance* outerSelf = self;
        RuntimeTest_With(1, self, other, [&] { inner.emplace_back(self, other); });
        EXPECT_EQ(self, outerSelf);
        EXPECT_EQ(other, caller);
    });
    EXPECT_EQ(outer.selves, (std::vector<CObjectInstance*>{b, a}));
    EXPECT_EQ(inner, (std::vector<std::pair<CObjectInstance*, CObjectInstance*>>{{x, b}, {x, a}}));
    EXPECT_EQ(self, caller);
    EXPECT_EQ(other, nullptr);
}

// ---- Targets and variables by id ------------------------------------------------------

TEST_F(RuntimeInterfaceTest, SettingAVariableOfAnObjectWithoutInstancesIsFatal)
{
    Object_CreateSimple(7, -1);
    TestValue value(5.0);
    const int32_t var = CODE_VARIABLE_ID_BASE + 3;
    for (int32_t target : {7, 8, 100777, TARGET_ALL}) {
        bool result = true;
        const std::string error = ErrorRaisedBy([&] { result = Target_SetVar(target, var, ARRAY_INDEX_NONE, &value); });
        EXPECT_NE(error.find("Unable to find any instance for object index '" + std::to_string(target) + "'"),
                  std::string::npos)
            << error;
        EXPECT_FALSE(result);
    }
    // Negative targets other than all name no instance here and raise nothing.
    for (int32_t target : {TARGET_SELF, TARGET_OTHER, TARGET_NOONE, TARGET_GLOBAL, TARGET_AS_SELF, TARGET_LOCAL}) {
        bool result = true;
        EXPECT_EQ(ErrorRaisedBy([&] { result = Target_SetVar(target, var, ARRAY_INDEX_NONE, &value); }), "") << target;
        EXPECT_FALSE(result);
    }
}

TEST_F(RuntimeInterfaceTest, ReadingAVariableOfNoInstanceLeavesOutAndSetsTheFlag)
{
    Object_CreateSimple(7, -1);
    TestValue out(42.0);
    for (int32_t target : {7, 100777, TARGET_ALL, TARGET_SELF, TARGET_OTHER, TARGET_NOONE}) {
        g_NoInstanceFlag = false;
        EXPECT_FALSE(Target_GetVar(target, CODE_VARIABLE_ID_BASE + 3, ARRAY_INDEX_NONE, &out)) << target;
        EXPECT_TRUE(g_NoInstanceFlag) << target;
        EXPECT_EQ(out->Kind(), KIND_REAL);
        EXPECT_EQ(out->real, 42.0);
    }
    g_NoInstanceFlag = false;
}

TEST_F(RuntimeInterfaceTest, TargetWritesReachEveryInstanceAndReadsTheFirst)
{
    Object_CreateSimple(2, -1);
    CObjectInstance* a = Instance_CreateSimple(100001, 2);
    CObjectInstance* b = Instance_CreateSimple(100002, 2);
    CObjectInstance* marked = Instance_CreateSimple(100003, 2);
    marked->marked = 1;
    CObjectInstance* elsewhere = Instance_CreateSimple(100004, 3);
    const int32_t var = CODE_VARIABLE_ID_BASE + 11;

    TestValue seven(7.0);
    EXPECT_TRUE(Target_SetVar(2, var, ARRAY_INDEX_NONE, &seven));
    TestValue eight(8.0);
    EXPECT_TRUE(Target_SetVar(100002, var, ARRAY_INDEX_NONE, &eight));
    const std::pair<CObjectInstance*, double> expectations[] = {{a, 7.0}, {b, 8.0}};
    for (auto [inst, expected] : expectations) {
        TestValue out;
        EXPECT_TRUE(Instance_GetVar(inst, var, ARRAY_INDEX_NONE, &out));
        EXPECT_EQ(out->real, expected);
    }
    EXPECT_FALSE(marked->variables->Contains(var));
    EXPECT_FALSE(elsewhere->variables->Contains(var));

    TestValue out;
    g_NoInstanceFlag = true;
    EXPECT_TRUE(Target_GetVar(2, var, ARRAY_INDEX_NONE, &out));
    EXPECT_FALSE(g_NoInstanceFlag);
    EXPECT_EQ(out->real, 7.0);   // a, the first of the object's list

    TestValue nine(9.0);
    EXPECT_TRUE(Target_SetVar(TARGET_ALL, var, ARRAY_INDEX_NONE, &nine));
    EXPECT_TRUE(elsewhere->variables->Contains(var));
    EXPECT_FALSE(marked->variables->Contains(var));

    // An instance named by its id counts while deactivated, not once marked.
    b->deactivated = 1;
    EXPECT_TRUE(Target_GetVar(100002, var, ARRAY_INDEX_NONE, &out));
    EXPECT_FALSE(Target_GetVar(100003, var, ARRAY_INDEX_NONE, &out));
}

TEST_F(RuntimeInterfaceTest, ReadsAlsoFindInstancesBeingActivatedWritesDoNot)
{
    Object_CreateSimple(2, -1);
    CObjectInstance* waking = Instance_CreateSimple(100001, 2);
    CObjectInstance* dozing = Instance_CreateSimple(100002, 2);
    // Taken out of the object's lists as at a settle, then being activated.
    waking->object->RemoveInstance(waking);
    dozing->object->RemoveInstance(dozing);
    dozing->deactivated = 1;
    PtrList_AddUnique(&g_PendingActivations, dozing);
    PtrList_AddUnique(&g_PendingActivations, waking);
    const int32_t var = CODE_VARIABLE_ID_BASE + 1;
    TestValue five(5.0);
    waking->variables->Set(var, ARRAY_INDEX_NONE, &five);

    TestValue out;
    EXPECT_TRUE(Target_GetVar(2, var, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out->real, 5.0);
    bool result = true;
    EXPECT_NE(ErrorRaisedBy([&] { result = Target_SetVar(2, var, ARRAY_INDEX_NONE, &five); }), "");
    EXPECT_FALSE(result);
}

static int g_RuntimeTestSetterCalls = 0;
static int64_t g_RuntimeTestIndexSeen = 0;
static CObjectInstance* g_RuntimeTestInstanceSeen = nullptr;

static bool RuntimeTest_Getter(CObjectInstance* inst, int64_t arrayIndex, ScriptValue* out)
{
    g_RuntimeTestInstanceSeen = inst;
    g_RuntimeTestIndexSeen = arrayIndex;
    ScriptValue_SetReal(out, 31.0);
    return true;
}

static bool RuntimeTest_Setter(CObjectInstance* inst, int64_t arrayIndex, const ScriptValue* value)
{
    ++g_RuntimeTestSetterCalls;
    g_RuntimeTestInstanceSeen = inst;
    g_RuntimeTestIndexSeen = arrayIndex;
    return value->real > 0;
}

TEST_F(RuntimeInterfaceTest, BuiltinVariablesGoThroughTheirGetterAndSetter)
{
    const int savedCount = g_BuiltinVariableCount;
    const int32_t readOnly = g_BuiltinVariableCount;
    Variable_Register("runtime_test_readonly", RuntimeTest_Getter, nullptr);
    const int32_t writable = g_BuiltinVariableCount;
    Variable_Register("runtime_test_writable", RuntimeTest_Getter, RuntimeTest_Setter);
    CObjectInstance* inst = Instance_CreateSimple(100001, 0);
    g_RuntimeTestSetterCalls = 0;

    TestValue out;
    EXPECT_TRUE(Instance_GetVar(inst, readOnly, ArrayIndex(1, 2), &out));
    EXPECT_EQ(out->real, 31.0);
    EXPECT_EQ(g_RuntimeTestInstanceSeen, inst);
    EXPECT_EQ(g_RuntimeTestIndexSeen, ArrayIndex(1, 2));

    TestValue positive(1.0);
    TestValue negative(-1.0);
    EXPECT_FALSE(Instance_SetVar(inst, readOnly, ARRAY_INDEX_NONE, &positive));   // ignored
    EXPECT_EQ(g_RuntimeTestSetterCalls, 0);
    EXPECT_TRUE(Instance_SetVar(inst, writable, 3, &positive));
    EXPECT_FALSE(Instance_SetVar(inst, writable, 3, &negative));   // the setter's answer
    EXPECT_EQ(g_RuntimeTestSetterCalls, 2);
    EXPECT_EQ(g_RuntimeTestIndexSeen, 3);

    // Ids beyond the registry, below the code variables, name nothing.
    EXPECT_FALSE(Instance_GetVar(inst, BUILTIN_VARIABLE_ID_LIMIT, ARRAY_INDEX_NONE, &out));
    EXPECT_FALSE(Instance_SetVar(inst, BUILTIN_VARIABLE_ID_LIMIT, ARRAY_INDEX_NONE, &positive));
    EXPECT_TRUE(Target_SetVar(100001, writable, ARRAY_INDEX_NONE, &positive));
    EXPECT_EQ(g_RuntimeTestSetterCalls, 3);

    BuiltinVariable_Truncate(savedCount);
}

TEST_F(RuntimeInterfaceTest, AnInstanceWithoutAVariableListReadsZeroAndIgnoresWrites)
{
    g_InstanceSlotCount = 4;
    CObjectInstance* inst = Instance_CreateSimple(100001, 0);
    ASSERT_EQ(inst->variables, nullptr);
    TestValue value("text");
    EXPECT_TRUE(Instance_SetVar(inst, CODE_VARIABLE_ID_BASE + 2, ARRAY_INDEX_NONE, &value));
    TestValue out(99.0);
    EXPECT_TRUE(Instance_GetVar(inst, CODE_VARIABLE_ID_BASE + 2, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out->Kind(), KIND_REAL);
    EXPECT_EQ(out->real, 0.0);
}

TEST_F(RuntimeInterfaceTest, GlobalsByIdUseTheGlobalVariableList)
{
    const int32_t var = CODE_VARIABLE_ID_BASE + 4321;
    TestValue value("hello");
    EXPECT_TRUE(Global_SetById(var, ARRAY_INDEX_NONE, &value));
    TestValue out;
    EXPECT_TRUE(Global_GetById(var, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(TextOf(&out), "hello");
    EXPECT_TRUE(Global_Variables()->Contains(var));
}

// ---- Variables by slot ----------------------------------------------------------------------

TEST_F(RuntimeInterfaceTest, SlotsOfEveryInstanceOfATarget)
{
    g_InstanceSlotCount = 3;
    Object_CreateSimple(5, -1);
    CObjectInstance* a = Instance_CreateSimple(100001, 5);
    CObjectInstance* b = Instance_CreateSimple(100002, 5);
    CObjectInstance* c = Instance_CreateSimple(100003, 6);

    TestValue out(-1.0);
    EXPECT_TRUE(Target_GetSlot(5, 2, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out->real, 0.0);   // every slot starts as real 0

    TestValue value("slot");
    Target_SetSlot(5, 2, ARRAY_INDEX_NONE, &value);
    EXPECT_EQ(TextOf(&a->slots[2]), "slot");
    EXPECT_EQ(TextOf(&b->slots[2]), "slot");
    EXPECT_EQ(c->slots[2].Kind(), KIND_REAL);

    TestValue element(4.0);
    Target_SetSlot(100003, 1, ArrayIndex(0, 2), &element);
    TestValue read;
    EXPECT_TRUE(Target_GetSlot(100003, 1, ArrayIndex(0, 2), &read));
    EXPECT_EQ(read->real, 4.0);

    // No instance: nothing happens, no error, no flag.
    g_NoInstanceFlag = false;
    EXPECT_EQ(ErrorRaisedBy([&] { Target_SetSlot(77, 0, ARRAY_INDEX_NONE, &value); }), "");
    TestValue kept(12.0);
    EXPECT_FALSE(Target_GetSlot(77, 0, ARRAY_INDEX_NONE, &kept));
    EXPECT_EQ(kept->real, 12.0);
    EXPECT_FALSE(g_NoInstanceFlag);
}

// ---- Calls ---------------------------------------------------------------------------------------

static int g_RuntimeTestArgc = -1;
static const ScriptValue* g_RuntimeTestArgs = nullptr;
static std::vector<ScriptValue> g_RuntimeTestArgCopies;
static bool g_RuntimeTestResultWasUndefined = false;
static CObjectInstance* g_RuntimeTestSelf = nullptr;
static CObjectInstance* g_RuntimeTestOther = nullptr;
static std::string g_RuntimeTestName;

static void RuntimeTest_Builtin(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                                ScriptValue* args)
{
    g_RuntimeTestArgc = argc;
    g_RuntimeTestArgs = args;
    g_RuntimeTestArgCopies.assign(args, args + argc);
    g_RuntimeTestResultWasUndefined = result->IsUndefined();
    g_RuntimeTestSelf = self;
    g_RuntimeTestOther = other;
    g_RuntimeTestName = CurrentBuiltinName != nullptr ? CurrentBuiltinName : "";
    ScriptValue_SetReal(result, argc * 10.0);
}

// The built-in table of the process, swapped for one of the test's own.
class RuntimeCallTest : public RuntimeInterfaceTest {
protected:
    void SetUp() override
    {
        RuntimeInterfaceTest::SetUp();
        savedTable = g_BuiltinFunctions;
        savedCount = g_BuiltinFunctionCount;
        savedCapacity = g_BuiltinFunctionCapacity;
        g_BuiltinFunctions = nullptr;
        g_BuiltinFunctionCount = 0;
        g_BuiltinFunctionCapacity = 0;
        Function_Add("runtime_test_other", RuntimeTest_Builtin, -1);
        Function_Add("runtime_test_builtin", RuntimeTest_Builtin, -1);
    }
    void TearDown() override
    {
        Function_FreeAll();
        g_BuiltinFunctions = savedTable;
        g_BuiltinFunctionCount = savedCount;
        g_BuiltinFunctionCapacity = savedCapacity;
        TestResources::FreeScripts();
        g_pCompiledGameInfo = savedGameInfo;
        RuntimeInterfaceTest::TearDown();
    }

    SBuiltinFunction* savedTable = nullptr;
    int savedCount = 0;
    int savedCapacity = 0;
    SCompiledGameInfo* savedGameInfo = g_pCompiledGameInfo;
};

TEST_F(RuntimeCallTest, BuiltinGetsItsArgumentsContiguousAndBorrowed)
{
    CObjectInstance* self = Instance_CreateSimple(100001, 0);
    CObjectInstance* other = Instance_CreateSimple(100002, 0);
    TestValue real(2.5);
    TestValue text("borrowed");
    TestValue array;
    TestValue element(1.0);
    RefArray_SetElement(&array, &element, 3);
    const int32_t refCount = array->arr->refCount;
    ScriptValue* args[] = {&real, &text, &array};
    TestValue result("old result");

    ScriptValue* r = Script_CallBuiltin(self, other, &result, 3, 1, args);
    EXPECT_EQ(r, &result);
    EXPECT_TRUE(g_RuntimeTestResultWasUndefined);   // the old text was released first
    EXPECT_EQ(result->real, 30.0);
    EXPECT_EQ(g_RuntimeTestName, "runtime_test_builtin");
    EXPECT_EQ(g_RuntimeTestSelf, self);
    EXPECT_EQ(g_RuntimeTestOther, other);
    ASSERT_EQ(g_RuntimeTestArgc, 3);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(g_RuntimeTestArgs) % 16, 0u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::memcmp(&g_RuntimeTestArgCopies[i], args[i], sizeof(ScriptValue)), 0) << i;
    }
    // Texts and arrays are shared with the caller, not duplicated.
    EXPECT_EQ(g_RuntimeTestArgCopies[1].str, text->str);
    EXPECT_EQ(array->arr->refCount, refCount);
    EXPECT_EQ(TextOf(&text), "borrowed");
}

TEST_F(RuntimeCallTest, ManyArgumentsStayContiguous)
{
    std::vector<TestValue> values(40);
    std::vector<ScriptValue*> args;
    for (int i = 0; i < 40; ++i) {
        ScriptValue_SetReal(&values[i], i);
        args.push_back(&values[i]);
    }
    TestValue result;
    Script_CallBuiltin(nullptr, nullptr, &result, 40, 0, args.data());
    ASSERT_EQ(g_RuntimeTestArgc, 40);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(g_RuntimeTestArgs) % 16, 0u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(g_RuntimeTestArgCopies[i].real, i);
    EXPECT_EQ(g_RuntimeTestName, "runtime_test_other");
}

TEST_F(RuntimeCallTest, CallingAnUnknownFunctionIdIsAFatalErrorNotAJump)
{
    for (int32_t id : {-1, 2, 99999, FUNCTION_ID_SCRIPT_BASE}) {
        g_RuntimeTestArgc = -1;
        TestValue result("old");
        const std::string error = ErrorRaisedBy([&] { Script_CallBuiltin(nullptr, nullptr, &result, 0, id, nullptr); });
        EXPECT_NE(error.find("unknown function id " + std::to_string(id)), std::string::npos) << error;
        EXPECT_TRUE(result->IsUndefined());
        EXPECT_EQ(g_RuntimeTestArgc, -1);   // nothing was called
    }
}

// Outside a child game the error ends the process instead of returning.
static bool RuntimeTest_EndedByTheError(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) != 3;
}

TEST_F(RuntimeCallTest, UnboundNameCallEndsTheProcessWhenNotAChildGame)
{
    EXPECT_EXIT(
        {
            g_RunnerChildGame = false;
            TestValue result;
            Script_CallBuiltin(nullptr, nullptr, &result, 0, -1, nullptr);
            std::_Exit(3);   // reached only when the call returned
        },
        RuntimeTest_EndedByTheError, "");
}

static ScriptValue* RuntimeTest_Script(CObjectInstance* self, CObjectInstance*, ScriptValue* result, int argc,
                                       ScriptValue** args)
{
    // The result arrives as real 0.
    if (result->Kind() == KIND_REAL && result->real == 0.0) {
        ScriptValue_SetReal(result, args[0]->real + argc + (self != nullptr ? 100 : 0));
    }
    return result;
}

TEST_F(RuntimeCallTest, ScriptByIndexCallsItsCompiledFunction)
{
    // Script 1 is bound to the compiled code table's entry 1; entry 0 has no
    // function.
    static const SCompiledCodeEntry code[] = {{"qvx_Script_none", nullptr}, {"qvx_Script_test", RuntimeTest_Script}};
    SCompiledGameInfo info{};
    info.codeCount = 2;
    info.codeTable = code;
    g_pCompiledGameInfo = &info;
    TestResources::LoadScripts({"none", "test"});
    ASSERT_TRUE(Script_Prepare());
    CObjectInstance* self = Instance_CreateSimple(100001, 0);
    TestValue arg(5.0);
    ScriptValue* args[] = {&arg};
    TestValue result;
    EXPECT_EQ(Script_CallByIndex(self, nullptr, &result, 1, 1, args), &result);
    EXPECT_EQ(result->real, 106.0);

    for (int index : {0, 2, -1}) {
        TestValue r;
        const std::string error = ErrorRaisedBy([&] { Script_CallByIndex(self, nullptr, &r, 1, index, args); });
        EXPECT_NE(error.find("unknown script index " + std::to_string(index)), std::string::npos) << error;
        EXPECT_EQ(r->Kind(), KIND_REAL);
        EXPECT_EQ(r->real, 0.0);
    }
}

// ---- Lookups and pointer lists -----------------------------------------------------------

TEST_F(RuntimeInterfaceTest, LookupsByIdAndIndexShareBuckets)
{
    // 100000 and 100512 fall into the same bucket of the 512.
    CObjectInstance* a = Instance_CreateSimple(100000, 0);
    CObjectInstance* b = Instance_CreateSimple(100512, 0);
    EXPECT_EQ(Instance_Find(100000), a);
    EXPECT_EQ(Instance_Find(100512), b);
    EXPECT_EQ(Instance_Find(101024), nullptr);
    EXPECT_EQ(Instance_Find(-100000), nullptr);
    CObjectDef* o1 = Object_CreateSimple(1, -1);
    CObjectDef* o513 = Object_CreateSimple(513, 1);
    EXPECT_EQ(Object_Find(1), o1);
    EXPECT_EQ(Object_Find(513), o513);
    EXPECT_EQ(o513->parentObject, o1);
    EXPECT_EQ(Object_Find(1025), nullptr);
    EXPECT_EQ(Object_Find(-1), nullptr);
}

TEST(RuntimePtrListTest, AddUniqueKeepsOneOfEachAndDoublesItsCapacity)
{
    SPtrList list;
    std::vector<int> things(40);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(PtrList_AddUnique(&list, &things[i]), i);
    EXPECT_EQ(PtrList_AddUnique(&list, &things[17]), 17);
    EXPECT_EQ(list.count, 40);
    EXPECT_EQ(list.capacity, 64);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(list.items[i], &things[i]);
    MemoryManager_Free(list.items);
}
