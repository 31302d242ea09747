#include "support/CodeTestUtil.h"

#include <cstring>

#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Exec.h"
#include "Files/Code/Code_Function.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/VariableList.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Main.h"
#include "support/FormBuilder.h"
#include "support/InstanceTestUtil.h"
#include "support/ResourceTestUtil.h"
#include "support/ValueTestUtil.h"

void CodeTextTest::SetUp()
{
    GameDataTest::SetUp();
    savedTree = g_UseTreeInterpreter;
    savedAhead = g_CompiledAhead;
    savedUnsetIsError = g_UnsetVariableIsError;
    savedSlotCount = g_InstanceSlotCount;
    g_UseTreeInterpreter = true;
    g_CompiledAhead = false;
    // As the program's start-up does before it loads the game.
    Constant_FreeAll();
    Constant_RegisterBuiltins();
    BuiltInVariable_Init();
    ASSERT_TRUE(LoadScripts({}));
}

void CodeTextTest::TearDown()
{
    units.clear();
    texts.clear();
    Instance_DestroyAllSimple();
    Object_DeleteAllSimple();
    Variable_ResetGlobals();
    Constant_FreeAll();
    g_UseTreeInterpreter = savedTree;
    g_CompiledAhead = savedAhead;
    g_UnsetVariableIsError = savedUnsetIsError;
    g_InstanceSlotCount = savedSlotCount;
    GameDataTest::TearDown();
}

bool CodeTextTest::LoadScripts(const std::vector<std::pair<std::string, std::string>>& scripts)
{
    Instance_DestroyAllSimple();
    Object_DeleteAllSimple();
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(FormOptions{});
    FormChunk& chunk = b.AddListChunk("SCPT");
    for (const auto& [name, text] : scripts) chunk.AddSlot().Str(name).Str(text);
    if (!LoadAndWalk(b.Build())) return false;
    g_UnsetVariableIsError = false;
    g_InstanceSlotCount = 0;
    Variable_ResetGlobals();
    Object_CreateSimple(0, -1);
    self = Instance_CreateSimple(100001, 0);
    other = Instance_CreateSimple(100002, 0);
    return Script_Prepare();
}

CCode* CodeTextTest::Compile(const std::string& text, bool expression)
{
    texts.push_back(std::make_unique<std::string>(text));
    units.push_back(std::make_unique<CCode>(texts.back()->c_str(), expression));
    CodeError_Reset();
    units.back()->Compile("test");
    return units.back().get();
}

bool CodeTextTest::Run(const std::string& text, ScriptValue* result)
{
    CCode* code = Compile(text);
    if (EvalErrorFlag) return false;
    TestValue own;
    return Code_Execute(self, other, code, result != nullptr ? result : &own);
}

std::string CodeTextTest_Message()
{
    if (LastCompileError == nullptr) return "";
    const std::string text = LastCompileError;
    const size_t at = text.rfind("position ");
    if (at == std::string::npos) return text;
    const size_t colon = text.find(": ", at);
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

int CodeTextTest::Column()
{
    if (LastCompileError == nullptr) return 0;
    const char* at = std::strstr(LastCompileError, "position ");
    return at != nullptr ? std::atoi(at + std::strlen("position ")) : 0;
}

double CodeTextTest::Real(const char* name)
{
    TestValue v;
    Instance_GetVar(self, Variable_FindId(name), 0, &v);
    return v->IsReal() ? v->real : -999999.0;
}

std::string CodeTextTest::Text(const char* name)
{
    TestValue v;
    Instance_GetVar(self, Variable_FindId(name), 0, &v);
    return TextOf(&v);
}
