#include "Files/IO/IO_Number.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace io_number_detail {

inline bool NumberIsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool NumberIsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

} // namespace io_number_detail

using namespace io_number_detail;

size_t Number_ParseReal(const char* text, size_t n, double* out)
{
    *out = 0.0;
    if (text == nullptr) return 0;
    size_t i = 0;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t digitsStart = i;
    size_t digits = 0;
    while (i < n && NumberIsDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && NumberIsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && NumberIsDigit(text[j])) {
            while (j < n && NumberIsDigit(text[j])) ++j;
            i = j;
        }
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text + digitsStart, text + i, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small zero, as the run-time library does.
        const std::string s(text + digitsStart, text + i);
        value = std::strtod(s.c_str(), nullptr);
    }
    (void)end;
    *out = negative ? -value : value;
    return i;
}

double Number_LeadingReal(const char* text)
{
    if (text == nullptr) return 0.0;
    while (NumberIsSpace(*text)) ++text;
    double d = 0.0;
    Number_ParseReal(text, std::strlen(text), &d);
    return d;
}

int32_t Number_LeadingInt(const char* text)
{
    if (text == nullptr) return 0;
    while (NumberIsSpace(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    int64_t v = 0;
    while (NumberIsDigit(*text)) {
        v = v * 10 + (*text++ - '0');
        if (v > int64_t(INT32_MAX) + 1) v = int64_t(INT32_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    return int32_t(v);
}
