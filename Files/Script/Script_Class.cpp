// CScript: reading a script record, binding or compiling its code, and its
// source text.
#include "Files/Script/Script_Class.h"

#include <cstdio>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

CScript::CScript(const char* scriptName) : name(scriptName) {}

CScript::~CScript()
{
    DeleteByteStream(textStream);
    delete code;
    MemoryManager_Free(text);
}

void CScript::Delete(CScript* script)
{
    delete script;
}

bool CScript::LoadFromChunk(uint32_t record)
{
    if (!GameData_Range(record, 8)) {
        GameData_ReportDamage("SCPT record at %u lies outside the game data", record);
        return false;
    }
    const uint8_t* r = GameData_Block() + record;
    const uint32_t nameOffset = GameData_U32(r);
    const char* own = GameData_String(nameOffset);
    if (nameOffset != 0 && own == nullptr) return false;   // reported as damage
    name = own;
    DeleteByteStream(textStream);
    textStream = nullptr;
    delete code;
    code = nullptr;
    compiledEntry = nullptr;
    MemoryManager_Free(text);
    text = nullptr;
    const uint32_t word = GameData_U32(r + 4);
    if (g_CodePresent || g_CompiledAhead) {
        codeIndex = static_cast<int32_t>(word);
        return true;
    }
    const char* source = GameData_String(word);
    if (word != 0 && source == nullptr) return false;   // reported as damage
    text = source != nullptr ? String_Duplicate(source) : nullptr;
    return true;
}

bool CScript::Compile()
{
    if (g_CompiledAhead) {
        const SCompiledGameInfo* info = g_pCompiledGameInfo;
        compiledEntry = nullptr;
        if (info != nullptr && info->codeTable != nullptr && codeIndex >= 0 && codeIndex < info->codeCount)
            compiledEntry = &info->codeTable[codeIndex];
        return true;
    }
    delete code;
    if (g_CodePresent) {
        code = CCode::CCodeForEntry(codeIndex, false);
        return true;
    }
    code = new CCode(GetSourceText(), false);
    char unitName[256];
    std::snprintf(unitName, sizeof unitName, "Script.%s", name != nullptr ? name : "");
    return code->Compile(unitName);
}

const char* CScript::GetSourceText()
{
    if (text != nullptr) return text;
    if (textStream == nullptr || textStream->Size() <= 0 || textStream->Size() > INT32_MAX) return "";
    // The stream stays scrambled; a copy of it is unscrambled and read.
    CByteStream copy;
    copy.WriteBytes(textStream->Memory(), static_cast<int32_t>(textStream->Size()));
    copy.ApplyByteTable(SCRIPT_TEXT_STREAM_SEED, 0, 0);
    copy.SetPosition(0);
    char* decoded = nullptr;
    copy.ReadString(&decoded);
    if (decoded == nullptr) return "";
    text = decoded;
    return text;
}
