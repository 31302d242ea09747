// The game the code benchmarks run in: no code entries, the scripts given as
// {name, text}, loaded once through the runner's own start steps (which also
// register every built-in) and compiled in the mode set when it loads.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "support/FormBuilder.h"

namespace code_bench {

inline std::vector<uint8_t>& Block()
{
    static std::vector<uint8_t> s_Block;
    return s_Block;
}

inline void Fill(SCompiledGameInfo* info)
{
    info->data = Block().data();
    info->dataSize = static_cast<uint32_t>(Block().size());
}

// True once the game is loaded and its scripts compiled (tree mode when
// `tree` is set, byte code otherwise).
inline bool LoadGame(const std::vector<std::pair<std::string, std::string>>& scripts, bool tree)
{
    static bool s_Loaded = false;
    if (s_Loaded) return true;
    g_Headless = true;
    g_CompiledAhead = false;
    g_UseTreeInterpreter = tree;
    Constant_RegisterBuiltins();
    BuiltInVariable_Init();
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(FormOptions{});
    FormChunk& chunk = b.AddListChunk("SCPT");
    for (const auto& [name, text] : scripts) chunk.AddSlot().Str(name).Str(text);
    Block() = b.Build();
    Code_SetCompiledGameFill(Fill);
    RunnerLoadGame();
    if (g_pGameFileBuffer == nullptr) {
        std::fprintf(stderr, "no game loaded\n");
        return false;
    }
    ReadHeaderChunks(g_pGameFileBuffer, g_GameFileLength);
    if (!LoadGameData()) {
        std::fprintf(stderr, "game data: %s\n", GameData_DamageText());
        return false;
    }
    s_Loaded = Script_Prepare();
    if (!s_Loaded) std::fprintf(stderr, "%s\n", error_last != nullptr ? error_last : "");
    return s_Loaded;
}

} // namespace code_bench
