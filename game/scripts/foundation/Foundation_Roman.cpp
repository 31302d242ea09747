// realToRoman: a number in roman numerals for display (difficulty tiers, the
// buff tooltip, a debug key). The numeral set stops at C, so hundreds are
// written as repeated C.
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

namespace {

const char* const kRomanUnits[10] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};

struct SRomanStep {
    int value;
    const char* letters;
};
const SRomanStep kRomanSteps[] = {{100, "C"}, {90, "XC"}, {50, "L"}, {40, "XL"}, {10, "X"}};

} // namespace

// The value (a number or a text) is read through its text form, digits only:
// a sign is lost, and a fraction counts with its two decimals (2.5 is 250).
QVX_SCRIPT(realToRoman)
{
    Real n = Call(F::real, {Call(F::string_digits, {Call(F::string, {Arg(0)})})}).AsReal();
    CallScript(qvx_Script_debug_log_add, {Value("CONVERTING ") + Call(F::string, {n})});

    StringBuilder roman;
    for (const SRomanStep& step : kRomanSteps) {
        const Real times = Div(n, step.value);
        for (Real i = 0; i < times; i += 1) roman << step.letters;
        n -= times * step.value;
    }
    const int32_t units = ToInt(n);
    if (units >= 0 && units < 10) roman << kRomanUnits[units];
    Value result = roman.Take();

    CallScript(qvx_Script_debug_log_add, {Value("RESULT: ") + Call(F::string, {result})});
    return result;
}
