// libFuzzer target for the readers of outside texts: the text forms of every
// data-structure kind (packed forms and their legacy values, map texts) and
// the INI reader.
//
// Not part of the normal build. Build and run (from the source root):
//
//   tests/fuzz/build_fuzz.sh [build folder, default build-fuzz]
//   build-fuzz/ds_text_fuzz -max_total_time=600 build-fuzz/ds_text_corpus
//
// Input: byte 0 chooses the reader (bits 0-2: stack, queue, list, priority
// queue, grid, map, INI; bit 3: legacy values; bit 4: the rest is given as the
// text itself rather than as the bytes a hexadecimal text encodes; map and INI
// texts are always the rest as it is). Every
// text that reads must also write and read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Files/Base/IniFile.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsPriority.h"
#include "Files/Support/Support_DsStack.h"
#include "Files/Support/Support_DsTable.h"
#include "Platform/MemoryManager.h"

namespace {

std::string DsFuzz_Hex(const uint8_t* data, size_t size)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        s.push_back(kDigits[data[i] >> 4]);
        s.push_back(kDigits[data[i] & 15]);
    }
    return s;
}

// Reads the text; when it reads, what it writes must read back to itself.
template <typename T>
void DsFuzz_Form(const std::string& text, bool legacy)
{
    T first;
    if (!first.ReadText(text.c_str(), legacy)) return;
    char* written = first.WriteText();
    T second;
    if (!second.ReadText(written, false)) __builtin_trap();
    char* again = second.WriteText();
    if (std::strcmp(written, again) != 0) __builtin_trap();
    MemoryManager_Free(written);
    MemoryManager_Free(again);
}

void DsFuzz_Map(const std::string& text)
{
    CDS_HashMap first(64);
    first.ReadText(text.c_str());
    char* written = first.WriteText();
    CDS_HashMap second(64);
    second.ReadText(written);
    char* again = second.WriteText();
    if (std::strcmp(written, again) != 0) __builtin_trap();
    MemoryManager_Free(written);
    MemoryManager_Free(again);
}

void DsFuzz_Ini(const std::string& text)
{
    IniFile ini;
    ini.LoadFromText(text.c_str());
    ini.SetValue("s", "k", "v");
    ini.DeleteKey("s", "k");
    char* written = ini.Flush();
    IniFile back;
    back.LoadFromText(written);
    MemoryManager_Free(written);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_Headless = true;
    g_RunnerChildGame = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20)) return 0;
    const uint8_t selector = data[0];
    const bool legacy = (selector & 8) != 0;
    const bool asText = (selector & 16) != 0;
    std::string text = asText ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                              : DsFuzz_Hex(data + 1, size - 1);
    text = text.c_str();   // a text ends at its first zero byte
    // Map texts and INI texts are read as the characters they are.
    const std::string raw = std::string(reinterpret_cast<const char*>(data + 1), size - 1).c_str();
    switch (selector & 7) {
    case 0: DsFuzz_Form<CDS_Stack>(text, legacy); break;
    case 1: DsFuzz_Form<CDS_Queue>(text, legacy); break;
    case 2: DsFuzz_Form<CDS_List>(text, legacy); break;
    case 3: DsFuzz_Form<CDS_Priority>(text, legacy); break;
    case 4: DsFuzz_Form<CDS_Grid>(text, legacy); break;
    case 5: DsFuzz_Map(raw); break;
    default: DsFuzz_Ini(raw); break;
    }
    DsTable_ResetAll();
    CodeError_Reset();
    return 0;
}
