#include "support/ResourceTestUtil.h"

#include <gtest/gtest.h>

#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Main.h"
#include "support/FormBuilder.h"

namespace TestResources {

namespace {
// The scripts' names point into it while they exist.
std::vector<uint8_t> g_TestScriptBlock;
} // namespace

void LoadScripts(const std::vector<std::string>& names, const std::vector<int32_t>& codeIndexes)
{
    FormBuilder b(14);
    FormChunk& chunk = b.AddListChunk("SCPT");
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            chunk.AddEmptySlot();
            continue;
        }
        const int32_t code = i < codeIndexes.size() ? codeIndexes[i] : static_cast<int32_t>(i);
        chunk.AddSlot().Str(names[i]).I32(code);
    }
    g_TestScriptBlock = b.Build();
    // Without a general information chunk the header pass only makes the
    // block the one being read.
    ReadHeaderChunks(g_TestScriptBlock.data(), static_cast<uint32_t>(g_TestScriptBlock.size()));
    for (const auto& place : b.Places()) {
        if (place.tag != "SCPT") continue;
        Script_ReadChunk(g_TestScriptBlock.data() + place.header + 8, place.size, g_TestScriptBlock.data());
    }
    EXPECT_FALSE(GameData_IsDamaged()) << GameData_DamageText();
    ReadHeaderChunks(nullptr, 0);
}

void FreeScripts()
{
    Script_FreeAll();
    g_TestScriptBlock.clear();
}

} // namespace TestResources

CObjectDef* Object_CreateSimple(int32_t index, int32_t parent)
{
    auto* obj = new CObjectDef(index);
    obj->Clear();
    obj->SetParent(parent);
    g_ObjectTable.Insert(index, obj);
    return obj;
}

void Object_DeleteAllSimple()
{
    Object_FreeAll();
}
