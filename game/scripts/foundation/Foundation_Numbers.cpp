// Numbers as the interface shows them: every digit with a comma between
// groups of three (1,234,567), or a short form of at most four digits, one
// cut-off decimal and a "K", "M" or "B" suffix (1.2M). The sign is carried
// apart from the digits: any "-" in the value's text makes it negative, else
// any "+" keeps a "+" in front. Also the play-time, version and title
// texts of the menus.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

namespace {

struct SNumberDigits {
    std::string digits;
    bool negative = false;
    bool positive = false;
};

std::string Numbers_OnlyDigits(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

// The digits of a whole number (already rounded), without its sign.
std::string Numbers_WholeDigits(double whole)
{
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", std::fabs(whole));
    return text;
}

// The digits and sign of a value. A number with a fraction (or a text that
// holds one) is rounded first, ties to even, so its decimals never join the
// whole part's digits.
SNumberDigits Numbers_Read(const qvx::Value& value)
{
    SNumberDigits out;
    if (value.IsReal()) {
        const double r = value.AsReal().d;
        if (std::isfinite(r)) {
            const double whole = std::nearbyint(r);
            out.digits = Numbers_WholeDigits(whole);
            out.negative = whole < 0;
            return out;
        }
    }
    char* raw = ScriptValue_ToNewText(value.Raw());
    const std::string text = raw != nullptr ? raw : "";
    Runtime_Free(raw);
    out.negative = text.find('-') != std::string::npos;
    out.positive = !out.negative && text.find('+') != std::string::npos;
    out.digits = Numbers_OnlyDigits(text);
    if (value.IsString() && text.find('.') != std::string::npos) {
        std::string bare;
        for (char c : text)
            if (c != ',' && c != '+' && c != ' ') bare += c;
        char* end = nullptr;
        const double parsed = std::strtod(bare.c_str(), &end);
        if (end != nullptr && *end == '\0' && end != bare.c_str() && std::isfinite(parsed))
            out.digits = Numbers_WholeDigits(std::nearbyint(parsed));
    }
    return out;
}

qvx::Value Numbers_WithSign(const SNumberDigits& n, const std::string& body)
{
    const std::string text = (n.negative ? "-" : n.positive ? "+" : "") + body;
    return qvx::Value(text.c_str());
}

std::string Numbers_Grouped(const std::string& digits)
{
    std::string out;
    const size_t length = digits.size();
    for (size_t i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// 4 to 12 digits: the leading digits, a point before the last kept one
// (dropped with it when that digit is 0) and the suffix; the rest are cut.
// Fewer digits come back as they are, and so do 13 or more.
std::string Numbers_Short(const std::string& digits)
{
    const size_t length = digits.size();
    if (length <= 3 || length >= 13) return digits;
    const char* suffix = length <= 6 ? "K" : length <= 9 ? "M" : "B";
    const size_t kept = length <= 6 ? length - 2 : length <= 9 ? length - 5 : length - 8;
    const std::string whole = digits.substr(0, kept - 1);
    const char decimal = digits[kept - 1];
    std::string out = whole;
    if (decimal != '0') {
        out += '.';
        out += decimal;
    }
    return out + suffix;
}

} // namespace

QVX_SCRIPT(string_thousands)
{
    const SNumberDigits n = Numbers_Read(Arg(0));
    return Numbers_WithSign(n, Numbers_Grouped(n.digits));
}

QVX_SCRIPT(string_shortnum)
{
    const SNumberDigits n = Numbers_Read(Arg(0));
    return Numbers_WithSign(n, Numbers_Short(n.digits));
}

// The full form below the limit, the short form from the limit on.
QVX_SCRIPT(string_shortnum_ext)
{
    const Real value = Arg(0).IsString() ? Call(F::real, {Arg(0)}).AsReal() : ArgReal(0);
    if (value < ArgReal(1)) return CallScript(qvx_Script_string_thousands, {Arg(0)});
    return CallScript(qvx_Script_string_shortnum, {Arg(0)});
}

// ---- Times, versions and titles ------------------------------------------------------

// Whole hours and whole minutes, each at least two digits ("01:01"); the
// seconds are dropped and the hours have no cap.
QVX_SCRIPT(valueGetTimeString)
{
    const Real seconds = ArgReal(0);
    const Real hours = Div(Trunc(seconds), 3600);
    const Real minutes = Div(Trunc(Mod(seconds, 3600)), 60);
    auto two = [&](Real n) {
        const Value text = Call(F::string, {n});
        return n < 10 ? Value("0") + text : text;
    };
    return two(hours) + Value(":") + two(minutes);
}

// A version held with three decimals as a dotted text: 1.234 is "1.23.4".
QVX_SCRIPT(versionString)
{
    Value s = Call(F::string_format, {Call(F::real, {Arg(0)}), 1, 3});
    if (Call(F::string_length, {s}).AsReal() > 4) s = Call(F::string_insert, {".", s, 5});
    return s;
}

// Lower case with the first character in upper case.
QVX_SCRIPT(string_capitalize)
{
    const Value s = Call(F::string_lower, {Arg(0)});
    const Value first = Call(F::string_char_at, {s, 1});
    return Call(F::string_replace, {s, first, Call(F::string_upper, {first})});
}

// A title from a file name: "_" as blanks, every "@" and ".txt" removed.
QVX_SCRIPT(string_filename_fix)
{
    Value s = Call(F::string, {Arg(0)});
    s = Call(F::string_replace_all, {s, "_", " "});
    s = Call(F::string_replace_all, {s, "@", ""});
    s = Call(F::string_replace_all, {s, ".txt", ""});
    return CallScript(qvx_Script_string_capitalize, {s});
}
