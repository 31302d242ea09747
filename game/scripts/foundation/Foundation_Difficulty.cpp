// The difficulty ladder: five named difficulties and the Mythical tiers above
// them. difficultyCalcStat turns a difficulty level into one tuning value,
// worldSetDifficulty sets all of them for the area being built, and the name
// and description scripts fill the difficulty menu. The table itself
// (difficultyName, difficultyInfo, difficultyLevel, difficultyGrowth) is
// filled at start-up by the player roster and only read here.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

namespace {

// The last index of difficultyLevel.
constexpr int32_t kDifficultyLastIndex = 504;

} // namespace

// One tuning value of difficulty level v; 0 for a key it does not know.
QVX_SCRIPT(difficultyCalcStat)
{
    const Real v = ArgReal(0);
    const Value keyText = Call(F::string, {Arg(1)});
    const char* key = keyText.Text() != nullptr ? keyText.Text() : "";
    Slot levels = Global(G::difficultyLevel);
    const Real l0 = levels.At(0).AsReal();
    const Real l1 = levels.At(1).AsReal();
    const Real l2 = levels.At(2).AsReal();
    const Real l3 = levels.At(3).AsReal();
    const Real l4 = levels.At(4).AsReal();
    const Real l5 = levels.At(5).AsReal();
    auto band = [&](Real a, Real b, Real c, Real d, Real e) -> Real {
        if (v <= l1) return a;
        if (v <= l2) return b;
        if (v <= l3) return c;
        if (v <= l4) return d;
        return e;
    };
    auto power = [&](Real base, Real exponent) { return Call(F::power, {base, exponent}).AsReal(); };
    auto is = [&](const char* name) { return std::strcmp(key, name) == 0; };

    Real result = 0;
    if (is("streak_xp")) {
        result = Call(F::log2, {v * 500 + 1000}).AsReal() / 50;
        CallScript(qvx_Script_debug_log_add, {Value("STREAK XP IS ") + Call(F::string, {result})});
        CallScript(qvx_Script_debug_log_add, {Value("OLD STREAK XP IS ") + Call(F::string, {v * 0.01 + 0.1})});
    } else if (is("min_elite_mod")) {
        result = band(1, 2, 3, 4, 5);
    } else if (is("max_elite_mod")) {
        result = band(v == l0 ? 1 : 2, 2, 3, 4, 5);
    } else if (is("min_champ_mod") || is("max_champ_mod")) {
        result = band(2, 3, 3, 5, 6);
    } else if (is("mf")) {
        result = band(0, v / l2 * 30, v / l3 * 50, v / l4 * 100, v / l5 * 150);
        if (Global(G::gamemode).AsReal() == 2) result += 50;
    } else if (is("xp")) {
        result = band(0, v / l2 * 15, v / l3 * 40, v / l4 * 100, v / l4 * 100 + power(v, 0.3) * 10);
        CallScript(qvx_Script_debug_log_add, {Value("EXP BONUS: ") + Call(F::string, {result})});
        CallScript(qvx_Script_debug_log_add,
                   {Value("OLD EXP BONUS: ") + Call(F::string, {100 + v / l5 * (v / 100 + 100)})});
    } else if (is("crystal")) {
        result = band(0, v / l2 * 20, v / l3 * 60, v / l4 * 150, 150 + v / l5 * 200);
    } else if (is("champions")) {
        result = Call(F::round, {std::max((v * 5.761 + 78.626).d, 100.0) / 100}).AsReal();
    } else if (is("elites")) {
        result = Call(F::round, {std::max((v * 8.058 + 82.226).d, 100.0) / 100}).AsReal();
    } else if (is("ele_dmg")) {
        result = 0;
    } else if (is("ele_res")) {
        result = v < l5 ? Real(0) : Real(std::min(((v - 50) * 0.03).d, 0.5));
    } else if (is("ele_loss")) {
        const Real capped = std::min(v.d, l5.d);
        const Real step = Div(Trunc(v - 30), 10);
        result = band(0, v / l2 * 0.1, v / l3 * 0.15, v / l4 * 0.25,
                      std::min((capped / l5 * 0.3 + step / 100).d, 0.5));
    } else if (is("hp")) {
        result = band(1, 2, 3, 4.5, power(v * 1.3 - l4, 1.9) / 100 + 4.5);
    } else if (is("dmg")) {
        result = band(1, 1.5, 2, 3, power(v * 1.3 - l4, 1.01) / 20 + 3);
    }
    return result;
}

// Sets the tuning globals of the area being built: from the chosen
// difficulty in an ordinary area, from the anomaly level elsewhere.
QVX_SCRIPT(worldSetDifficulty)
{
    Slot levels = Global(G::difficultyLevel);
    const Real l1 = levels.At(1).AsReal();
    const Real l2 = levels.At(2).AsReal();
    const Real l3 = levels.At(3).AsReal();
    const Real l4 = levels.At(4).AsReal();
    const Real l5 = levels.At(5).AsReal();
    auto bandOf = [&](Real v) -> Real {
        if (v >= l5) return 5;
        if (v >= l4) return 4;
        if (v >= l3) return 3;
        if (v >= l2) return 2;
        if (v >= l1) return 1;
        return 0;
    };

    Real v;
    Value nameIndex;
    if (Global(G::gamemode).AsReal() == 1) {
        nameIndex = Global(G::difficulty).Get();
        v = levels.At(ToInt(nameIndex.AsReal())).AsReal();
    } else {
        v = Global(G::anomalyLevel).AsReal();
        nameIndex = v >= l5 ? Div(Trunc(v - l5), Trunc(Global(G::difficultyGrowth).AsReal())) + 5 : bandOf(v);
    }
    Global(G::d_name) = CallScript(qvx_Script_difficultyGetName, {nameIndex});

    struct SOutput {
        G::GlobalSlot slot;
        const char* key;
    };
    static const SOutput kOutputs[] = {
        {G::d_ksxp, "streak_xp"},   {G::d_min_em, "min_elite_mod"}, {G::d_max_em, "max_elite_mod"},
        {G::d_min_mod, "min_champ_mod"}, {G::d_max_mod, "max_champ_mod"}, {G::d_mf, "mf"},
        {G::d_exp, "xp"},           {G::d_crystal, "crystal"},      {G::d_champ, "champions"},
        {G::d_elite, "elites"},     {G::d_eledmg, "ele_dmg"},       {G::d_eleres, "ele_res"},
        {G::d_eleloss, "ele_loss"}, {G::d_hp, "hp"},                {G::d_dmg, "dmg"},
    };
    for (const SOutput& o : kOutputs) Global(o.slot) = CallScript(qvx_Script_difficultyCalcStat, {v, o.key});
    Global(G::d_mod) = bandOf(v);

    auto percent = [&](G::GlobalSlot slot) {
        return CallScript(qvx_Script_string_thousands, {Call(F::round, {Global(slot).AsReal() * 100})});
    };
    StringBuilder summary;
    summary << "MONSTER STATS FOR DIFF LEVEL " << Call(F::string, {v}) << ":\r\nHP: " << percent(G::d_hp)
            << "%  \r\nDMG: " << percent(G::d_dmg) << "%  \r\nELEDMG: " << percent(G::d_eledmg)
            << "%  \r\nELERES: " << percent(G::d_eleres) << "%  \r\nELITERATE: " << percent(G::d_elite)
            << "%  \r\nCHAMPRATE: " << percent(G::d_champ) << "%  \r\nELELOSS: " << percent(G::d_eleloss) << "%";
    CallScript(qvx_Script_debug_log_add, {summary.Take()});
    return 0;
}

// "Casual" to "Legendary", then "Mythical" and the tier in roman numerals.
// The tier is read from the level table; an index past its end (an anomaly
// level beyond the last tier) is named by its index, index - 4, instead.
QVX_SCRIPT(difficultyGetName)
{
    const Real d = ArgReal(0);
    Slot names = Global(G::difficultyName);
    if (d < 5) return names.At(ToInt(d));
    Real tier;
    if (d > kDifficultyLastIndex) {
        tier = Trunc(d) - 4;
    } else {
        Slot levels = Global(G::difficultyLevel);
        tier = Div(Trunc(levels.At(ToInt(d)).AsReal() - levels.At(5).AsReal()),
                   Trunc(Global(G::difficultyGrowth).AsReal())) + 1;
    }
    return names.At(5) + Value(" ") + CallScript(qvx_Script_realToRoman, {tier});
}

QVX_SCRIPT(difficultyGetString)
{
    const Real d = ArgReal(0);
    const Value text = Global(G::difficultyInfo).At(d < 5 ? ToInt(d) : 5);
    return CallScript(qvx_Script_difficultyParseString, {text, Arg(0)});
}

// The template with ELELOSS, MF, CF and XP replaced by the numbers of
// difficulty index d, as whole numbers.
QVX_SCRIPT(difficultyParseString)
{
    const Real v = Global(G::difficultyLevel).At(ToInt(ArgReal(1))).AsReal();
    Value text = Arg(0);
    struct SPlaceholder {
        const char* name;
        const char* key;
        double factor;
    };
    static const SPlaceholder kPlaceholders[] = {
        {"ELELOSS", "ele_loss", 100}, {"MF", "mf", 1}, {"CF", "crystal", 1}, {"XP", "xp", 1}};
    for (const SPlaceholder& p : kPlaceholders) {
        const Real stat = CallScript(qvx_Script_difficultyCalcStat, {v, p.key}).AsReal() * p.factor;
        text = Call(F::string_replace_all, {text, p.name, Call(F::string_format, {stat, 0, 0})});
    }
    return text;
}
