#include "game/support/Support_Code.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/support/Support_Names.h"

namespace qvx {

namespace {

// Made on first use: registrars run during static initialisation, in an order
// the language leaves open.
std::vector<SCompiledCodeEntry>& CodeUnits()
{
    static std::vector<SCompiledCodeEntry> units;
    return units;
}

bool g_CodeTableSorted = false;

const std::vector<SCompiledCodeEntry>& SortedUnits()
{
    std::vector<SCompiledCodeEntry>& units = CodeUnits();
    if (!g_CodeTableSorted) {
        std::sort(units.begin(), units.end(), [](const SCompiledCodeEntry& a, const SCompiledCodeEntry& b) {
            return std::strcmp(a.name, b.name) < 0;
        });
        g_CodeTableSorted = true;
    }
    return units;
}

} // namespace

CodeRegistrar::CodeRegistrar(const char* name, ScriptFunction function)
{
    CodeUnits().push_back(SCompiledCodeEntry{name, function});
    g_CodeTableSorted = false;
}

const SCompiledCodeEntry* CodeTable()
{
    return SortedUnits().data();
}

int32_t CodeCount()
{
    return static_cast<int32_t>(SortedUnits().size());
}

int32_t CodeIndexOf(const char* unitName)
{
    if (unitName == nullptr) return -1;
    const std::vector<SCompiledCodeEntry>& units = SortedUnits();
    const auto at = std::lower_bound(units.begin(), units.end(), unitName,
                                     [](const SCompiledCodeEntry& e, const char* n) { return std::strcmp(e.name, n) < 0; });
    if (at == units.end() || std::strcmp(at->name, unitName) != 0) return -1;
    return static_cast<int32_t>(at - units.begin());
}

ScriptFunction FindCode(const char* unitName)
{
    const int32_t index = CodeIndexOf(unitName);
    return index >= 0 ? CodeTable()[index].function : nullptr;
}

void FillCompiledGame(SCompiledGameInfo* info, const uint8_t* data, uint32_t dataSize)
{
    info->data = data;
    info->dataSize = data != nullptr ? dataSize : 0;
    info->globalSlotCount = G::GLOBAL_SLOT_COUNT;
    info->instanceSlotCount = I::INSTANCE_SLOT_COUNT;
    info->codeCount = CodeCount();
    info->variableRefs = g_VariableRefList;
    info->functionRefs = g_FunctionRefList;
    info->codeTable = CodeTable();
}

} // namespace qvx
