// The words the HUD shows for a buff: its name, its description with the
// amount filled in and coloured, and the time it has left; and two facts
// about a buff id that the buff code asks (whether its amount is a fraction
// shown as a percentage, and which skill's numbers its procs use).
#include <cmath>

#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/buffs/BuffsApply_Grid.h"

namespace {

// Buffs whose amount is shown as stored rather than as a percentage.
constexpr int kBuffsCatalogueWholeAmounts[] = {
    5,   6,   37,  38,  52,  90,  91,  92,  93,  96,  97,  113,  116,  125,  128,  130,  134,  165,  173,  175,
    182, 185, 191, 193, 194, 197, 202, 203, 205, 210, 1014, 1066, 2000, 2002, 2006, 2011, 2013, 2015, 2047, 2050,
};

struct SBuffsCatalogueSkill {
    int buff;
    int skill;
};

// The skill whose numbers a buff's procs use.
constexpr SBuffsCatalogueSkill kBuffsCatalogueSkills[] = {
    {68, 71}, {1014, 57}, {1029, 32}, {1030, 21}, {1032, 43}, {1034, 67}, {1035, 70}, {1036, 81}, {1038, 92},
};

} // namespace

// buffGetName(id): the display name, "???" for a buff without one.
QVX_SCRIPT(buffGetName)
{
    Value name = Call(F::ds_map_find_value, {Global(G::buffName), Arg(0)});
    return name.IsUndefined() ? Value("???") : name;
}

// buffGetDescription(id, amount): the template with the amount put in,
// green for a buff and red for a harmful one; "???" without a template.
QVX_SCRIPT(buffGetDescription)
{
    const Value text = Call(F::ds_map_find_value, {Global(G::buffTxt), Arg(0)});
    if (text.IsUndefined()) return "???";
    const Real id = ArgReal(0);
    Value amount = Arg(1);
    if (CallScript(qvx_Script_buffIsPercentage, {Arg(0)}).IsTrue()) amount = amount * Real(100);
    const Value shown = Value(id >= 2000 && id < 3000 ? "~" : "|") + Call(F::string, {amount});
    const Value filled = Call(F::string_replace, {text, "AMOUNT", shown});
    return Call(F::string_replace_all, {filled, ".00", ""});
}

// buffIsPercentage(id): 1 when the buff's amount is a fraction to show as a
// percentage.
QVX_SCRIPT(buffIsPercentage)
{
    const int id = ToInt(Trunc(ArgReal(0)));
    for (int whole : kBuffsCatalogueWholeAmounts)
        if (whole == id) return 0;
    return 1;
}

// buffGetSkill(id): the skill whose numbers the buff's procs use, or 0.
QVX_SCRIPT(buffGetSkill)
{
    const int id = ToInt(Trunc(ArgReal(0)));
    for (const SBuffsCatalogueSkill& s : kBuffsCatalogueSkills)
        if (s.buff == id) return s.skill;
    return 0;
}

// buffGetTimeString(column): the time left of that column of the current
// actor's buffs, rounded up to seconds, or to minutes above an hour of
// steps; empty for a permanent buff.
QVX_SCRIPT_ON(BuffsApplyGrid, buffGetTimeString)
{
    const Real left = Cell(ToInt(Trunc(ArgReal(0))), buffgrid::kRowTime).AsReal();
    if (left < 0) return "";
    StringBuilder text;
    if (left > 3600)
        text << Real(std::ceil(left.d / 3600)) << "m";
    else
        text << Real(std::ceil(left.d / 60)) << "s";
    return text.Take();
}
