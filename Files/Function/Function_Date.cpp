// The date built-ins of the miscellaneous family. A date value counts days
// since 30 December 1899 00:00 (25569 is 1 January 1970 00:00 UTC): the whole
// part is the date, the fraction the time of day. A value always denotes an
// absolute moment; the time-zone setting only decides whether calendar fields
// are read from it and built into it in local time or in UTC. Moments before
// 1 January 1970 have no calendar fields here.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <locale.h>

#include "Files/Base/Value.h"
#include "Files/Function/Function_Date.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Function/Function_Ordered.h"

namespace {
// 1: calendar fields in local time; 0: in UTC.
int g_DateUseLocalTime = 1;
} // namespace

namespace DateBuiltin {

constexpr double kUnixEpochDays = 25569.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthLength(int month1, int64_t year)
{
    if (month1 < 1 || month1 > 12) return 0;
    return (month1 == 2 && IsLeapYear(year)) ? 29 : kMonthDays[month1 - 1];
}

// The half second makes the truncation back land on the same second.
double FromSeconds(int64_t t)
{
    return (static_cast<double>(t) + 0.5) / kSecondsPerDay + kUnixEpochDays;
}

int64_t ToSeconds(double v)
{
    return Real_ToInt64((v - kUnixEpochDays) * kSecondsPerDay);
}

// The calendar fields of a moment, local or UTC; false before 1970.
bool FieldsOfSeconds(int64_t t, bool local, std::tm* out)
{
    if (t < 0) return false;
    const std::time_t tt = static_cast<std::time_t>(t);
    return (local ? localtime_r(&tt, out) : gmtime_r(&tt, out)) != nullptr;
}

// The fields of a date value by the time-zone setting.
bool Fields(double v, std::tm* out)
{
    return FieldsOfSeconds(ToSeconds(v), g_DateUseLocalTime == 1, out);
}

// The moment of broken-down fields (out-of-range fields roll over); -1 when
// it lies before 1970.
int64_t SecondsOfFields(std::tm* fields, bool local)
{
    const std::time_t t = local ? mktime(fields) : timegm(fields);
    return t < 0 ? -1 : static_cast<int64_t>(t);
}

bool IsValidDay(int64_t day, int64_t month, int64_t year)
{
    if (year < 0) return false;
    if (month < 1 || month > 12 || day < 1 || year < 1970) return false;
    return day <= MonthLength(static_cast<int>(month), year);
}

int64_t SecondsIntoYear(int64_t year, int month1, int64_t day, int64_t hour, int64_t minute, int64_t second)
{
    int64_t days = 0;
    for (int m = 1; m < month1 && m <= 12; ++m) days += MonthLength(m, year);
    return ((days + day - 1) * 24 + hour) * 3600 + minute * 60 + second;
}

int64_t SecondsIntoYear(const std::tm& f)
{
    return SecondsIntoYear(int64_t(f.tm_year) + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec);
}

// Argument n must be a real with a whole value.
bool WholeReal(int argc, const ScriptValue* args, int n, int64_t* out)
{
    if (n >= argc || args[n].Kind() != KIND_REAL) return false;
    const double d = args[n].real;
    if (!std::isfinite(d) || d != std::floor(d)) return false;
    *out = Real_ToInt64(d);
    return true;
}

// True when exactly `count` arguments are given and all are whole reals
// (read into v[0..count-1]).
bool WholeReals(int argc, const ScriptValue* args, int count, int64_t* v)
{
    bool ok = argc == count;
    for (int i = 0; ok && i < count; ++i) ok = WholeReal(argc, args, i, &v[i]);
    return ok;
}

inline double Arg(int argc, const ScriptValue* args, int n) { return MiscArg_Real(argc, args, n); }
inline int64_t Rounded(int argc, const ScriptValue* args, int n) { return Real_ToInt64(std::nearbyint(Arg(argc, args, n))); }
inline int64_t Truncated(int argc, const ScriptValue* args, int n) { return Real_ToInt64(Arg(argc, args, n)); }

// A field value for struct tm, saturated to its int range.
inline int TmField(int64_t v)
{
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

#define DATE_BUILTIN(name)                                                                                     \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

// ---- Current time and creation --------------------------------------------------------------

DATE_BUILTIN(date_current_datetime)
{
    ScriptValue_SetReal(result, FromSeconds(static_cast<int64_t>(std::time(nullptr))));
}

constexpr const char* kBeforeEpoch = "invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect";

void Create(ScriptValue* result, std::tm& fields)
{
    fields.tm_isdst = -1;
    const int64_t t = SecondsOfFields(&fields, g_DateUseLocalTime == 1);
    if (t < 0) {
        Script_RaiseError(kBeforeEpoch);
        return;
    }
    ScriptValue_SetReal(result, FromSeconds(t));
}

DATE_BUILTIN(date_create_datetime)
{
    std::tm f{};
    int64_t year = Rounded(argc, args, 0) - 1900;
    if (year < 0) year = 0;
    f.tm_year = TmField(year);
    f.tm_mon = TmField(Truncated(argc, args, 1) - 1);
    f.tm_mday = TmField(Truncated(argc, args, 2));
    f.tm_hour = TmField(Truncated(argc, args, 3));
    f.tm_min = TmField(Truncated(argc, args, 4));
    f.tm_sec = TmField(Truncated(argc, args, 5));
    Create(result, f);
}

DATE_BUILTIN(date_create_date)
{
    std::tm f{};
    f.tm_year = TmField(Rounded(argc, args, 0) - 1900);
    f.tm_mon = TmField(Rounded(argc, args, 1) - 1);
    f.tm_mday = TmField(Rounded(argc, args, 2));
    Create(result, f);
}

// A time alone has no date that the calendar functions could place it on
// (every such moment lies before 1970): it is placed on date 0 (30 December
// 1899), so the value is the fraction of the day.
DATE_BUILTIN(date_create_time)
{
    const int64_t t = Rounded(argc, args, 0) * 3600 + Rounded(argc, args, 1) * 60 + Rounded(argc, args, 2);
    ScriptValue_SetReal(result, FromSeconds(t) - kUnixEpochDays);
}

// ---- Validity -----------------------------------------------------------------------------------

bool ValidTime(int64_t h, int64_t m, int64_t s)
{
    return h >= 0 && h <= 23 && m >= 0 && m <= 59 && s >= 0 && s <= 59;
}

DATE_BUILTIN(date_valid_datetime)
{
    int64_t v[6];
    const bool ok = WholeReals(argc, args, 6, v) && IsValidDay(v[2], v[1], v[0]) && ValidTime(v[3], v[4], v[5]);
    ScriptValue_SetReal(result, ok ? 1.0 : 0.0);
}

DATE_BUILTIN(date_valid_date)
{
    int64_t v[3];
    const bool ok = WholeReals(argc, args, 3, v) && IsValidDay(v[2], v[1], v[0]);
    ScriptValue_SetReal(result, ok ? 1.0 : 0.0);
}

DATE_BUILTIN(date_valid_time)
{
    int64_t v[3];
    const bool ok = WholeReals(argc, args, 3, v) && ValidTime(v[0], v[1], v[2]);
    ScriptValue_SetReal(result, ok ? 1.0 : 0.0);
}

// ---- Increments (always in UTC fields) --------------------------------------------------------

enum class DateField { Year, Month, Week, Day, Hour, Minute, Second };

void Increment(ScriptValue* result, int argc, const ScriptValue* args, DateField field)
{
    std::tm f{};
    if (!FieldsOfSeconds(ToSeconds(Arg(argc, args, 0)), false, &f)) {
        ScriptValue_SetReal(result, -1.0);
        return;
    }
    const int64_t n = field == DateField::Day ? Truncated(argc, args, 1) : Rounded(argc, args, 1);
    switch (field) {
    case DateField::Year: f.tm_year = TmField(int64_t(f.tm_year) + n); break;
    case DateField::Month: f.tm_mon = TmField(int64_t(f.tm_mon) + n); break;
    case DateField::Week: f.tm_mday = TmField(int64_t(f.tm_mday) + 7 * n); break;
    case DateField::Day: f.tm_mday = TmField(int64_t(f.tm_mday) + n); break;
    case DateField::Hour: f.tm_hour = TmField(int64_t(f.tm_hour) + n); break;
    case DateField::Minute: f.tm_min = TmField(int64_t(f.tm_min) + n); break;
    case DateField::Second: f.tm_sec = TmField(int64_t(f.tm_sec) + n); break;
    }
    const int64_t t = SecondsOfFields(&f, false);
    ScriptValue_SetReal(result, t < 0 ? -1.0 : FromSeconds(t));
}

DATE_BUILTIN(date_inc_year) { Increment(result, argc, args, DateField::Year); }
DATE_BUILTIN(date_inc_month) { Increment(result, argc, args, DateField::Month); }
DATE_BUILTIN(date_inc_week) { Increment(result, argc, args, DateField::Week); }
DATE_BUILTIN(date_inc_day) { Increment(result, argc, args, DateField::Day); }
DATE_BUILTIN(date_inc_hour) { Increment(result, argc, args, DateField::Hour); }
DATE_BUILTIN(date_inc_minute) { Increment(result, argc, args, DateField::Minute); }
DATE_BUILTIN(date_inc_second) { Increment(result, argc, args, DateField::Second); }

// ---- Fields ----------------------------------------------------------------------------------

// One field of the date argument, or `failure` when it has none.
template <typename F>
void GetField(ScriptValue* result, int argc, const ScriptValue* args, double failure, F field)
{
    std::tm f{};
    ScriptValue_SetReal(result, Fields(Arg(argc, args, 0), &f) ? static_cast<double>(field(f)) : failure);
}

DATE_BUILTIN(date_get_year) { GetField(result, argc, args, -1, [](const std::tm& f) { return int64_t(f.tm_year) + 1900; }); }
DATE_BUILTIN(date_get_month) { GetField(result, argc, args, -1, [](const std::tm& f) { return f.tm_mon + 1; }); }
DATE_BUILTIN(date_get_week) { GetField(result, argc, args, -1, [](const std::tm& f) { return f.tm_yday / 7; }); }
DATE_BUILTIN(date_get_day) { GetField(result, argc, args, -1, [](const std::tm& f) { return f.tm_mday; }); }
DATE_BUILTIN(date_get_hour) { GetField(result, argc, args, -1, [](const std::tm& f) { return f.tm_hour; }); }
DATE_BUILTIN(date_get_minute) { GetField(result, argc, args, -1, [](const std::tm& f) { return f.tm_min; }); }
DATE_BUILTIN(date_get_second) { GetField(result, argc, args, -1, [](const std::tm& f) { return f.tm_sec; }); }
DATE_BUILTIN(date_get_weekday) { GetField(result, argc, args, -1, [](const std::tm& f) { return f.tm_wday; }); }

DATE_BUILTIN(date_get_day_of_year)
{
    GetField(result, argc, args, 0, [](const std::tm& f) {
        return SecondsIntoYear(int64_t(f.tm_year) + 1900, f.tm_mon + 1, int64_t(f.tm_mday) + 1, 0, 0, 0) / 86400;
    });
}
DATE_BUILTIN(date_get_hour_of_year) { GetField(result, argc, args, 0, [](const std::tm& f) { return SecondsIntoYear(f) / 3600; }); }
DATE_BUILTIN(date_get_minute_of_year) { GetField(result, argc, args, 0, [](const std::tm& f) { return SecondsIntoYear(f) / 60; }); }
DATE_BUILTIN(date_get_second_of_year) { GetField(result, argc, args, 0, [](const std::tm& f) { return SecondsIntoYear(f); }); }

DATE_BUILTIN(date_days_in_month)
{
    GetField(result, argc, args, 0, [](const std::tm& f) { return MonthLength(f.tm_mon + 1, int64_t(f.tm_year) + 1900); });
}

DATE_BUILTIN(date_days_in_year)
{
    std::tm f{};
    const bool leap = Fields(Arg(argc, args, 0), &f) && IsLeapYear(int64_t(f.tm_year) + 1900);
    ScriptValue_SetReal(result, leap ? 366.0 : 365.0);
}

DATE_BUILTIN(date_leap_year)
{
    std::tm f{};
    const bool leap = Fields(Arg(argc, args, 0), &f) && IsLeapYear(int64_t(f.tm_year) + 1900);
    ScriptValue_SetReal(result, leap ? 1.0 : 0.0);
}

DATE_BUILTIN(date_is_today)
{
    std::tm f{};
    std::tm now{};
    const bool same = Fields(Arg(argc, args, 0), &f) &&
                      FieldsOfSeconds(static_cast<int64_t>(std::time(nullptr)), g_DateUseLocalTime == 1, &now) &&
                      f.tm_year == now.tm_year && f.tm_mon == now.tm_mon && f.tm_yday == now.tm_yday;
    ScriptValue_SetReal(result, same ? 1.0 : 0.0);
}

// ---- Spans and comparisons ---------------------------------------------------------------------

inline double Difference(int argc, const ScriptValue* args)
{
    return std::fabs(Arg(argc, args, 0) - Arg(argc, args, 1));
}

DATE_BUILTIN(date_year_span) { ScriptValue_SetReal(result, Difference(argc, args) * 0.0027378507871321013); }
DATE_BUILTIN(date_month_span) { ScriptValue_SetReal(result, Difference(argc, args) * 0.03285420944558522); }
DATE_BUILTIN(date_week_span) { ScriptValue_SetReal(result, Difference(argc, args) / 7.0); }
DATE_BUILTIN(date_hour_span) { ScriptValue_SetReal(result, Difference(argc, args) * 24.0); }
DATE_BUILTIN(date_minute_span) { ScriptValue_SetReal(result, Difference(argc, args) * 1440.0); }
DATE_BUILTIN(date_second_span) { ScriptValue_SetReal(result, Difference(argc, args) * 86400.0); }

// Both arguments go through the number check.
DATE_BUILTIN(date_day_span)
{
    if (argc < 2) {
        ScriptValue_SetReal(result, 0.0);
        return;
    }
    const double a = Arg_GetReal(args, 0);
    const double b = Arg_GetReal(args, 1);
    ScriptValue_SetReal(result, std::fabs(a - b));
}

inline double Compare(double a, double b) { return a == b ? 0.0 : (a > b ? 1.0 : -1.0); }
inline double Fraction(double v) { return v - std::trunc(v); }

DATE_BUILTIN(date_compare_datetime) { ScriptValue_SetReal(result, Compare(Arg(argc, args, 0), Arg(argc, args, 1))); }
DATE_BUILTIN(date_compare_date)
{
    ScriptValue_SetReal(result, Compare(std::trunc(Arg(argc, args, 0)), std::trunc(Arg(argc, args, 1))));
}
DATE_BUILTIN(date_compare_time)
{
    ScriptValue_SetReal(result, Compare(Fraction(Arg(argc, args, 0)), Fraction(Arg(argc, args, 1))));
}
DATE_BUILTIN(date_date_of) { ScriptValue_SetReal(result, std::trunc(Arg(argc, args, 0))); }
DATE_BUILTIN(date_time_of) { ScriptValue_SetReal(result, Fraction(Arg(argc, args, 0))); }

// ---- Texts ---------------------------------------------------------------------------------------

// The fields formatted in the user's default locale (the process locale
// itself is left alone), or "invalid time".
void Format(ScriptValue* result, int argc, const ScriptValue* args, const char* format)
{
    std::tm f{};
    if (!Fields(Arg(argc, args, 0), &f)) {
        ScriptValue_SetString(result, "invalid time");
        return;
    }
    char text[1024];
    text[0] = 0;
    locale_t user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) user = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (user != static_cast<locale_t>(0)) {
        if (strftime_l(text, sizeof text, format, &f, user) == 0) text[0] = 0;
        freelocale(user);
    } else if (std::strftime(text, sizeof text, format, &f) == 0) {
        text[0] = 0;
    }
    ScriptValue_SetString(result, text);
}

DATE_BUILTIN(date_datetime_string) { Format(result, argc, args, "%c"); }
DATE_BUILTIN(date_date_string) { Format(result, argc, args, "%x"); }
DATE_BUILTIN(date_time_string) { Format(result, argc, args, "%X"); }

// ---- Time zone ---------------------------------------------------------------------------------

DATE_BUILTIN(date_set_timezone)
{
    g_DateUseLocalTime = MiscArg_Round(argc, args, 0) == 0 ? 1 : 0;
    ScriptValue_SetReal(result, 0.0);
}

DATE_BUILTIN(date_get_timezone) { ScriptValue_SetReal(result, g_DateUseLocalTime == 1 ? 0.0 : 1.0); }

#undef DATE_BUILTIN

} // namespace DateBuiltin

void Date_OfferBuiltins()
{
    using namespace DateBuiltin;
    Builtin_Offer("date_current_datetime", date_current_datetime);
    Builtin_Offer("date_current_date", date_current_datetime);
    Builtin_Offer("date_current_time", date_current_datetime);
    Builtin_Offer("date_create_datetime", date_create_datetime);
    Builtin_Offer("date_create_date", date_create_date);
    Builtin_Offer("date_create_time", date_create_time);
    Builtin_Offer("date_valid_datetime", date_valid_datetime);
    Builtin_Offer("date_valid_date", date_valid_date);
    Builtin_Offer("date_valid_time", date_valid_time);
    Builtin_Offer("date_inc_year", date_inc_year);
    Builtin_Offer("date_inc_month", date_inc_month);
    Builtin_Offer("date_inc_week", date_inc_week);
    Builtin_Offer("date_inc_day", date_inc_day);
    Builtin_Offer("date_inc_hour", date_inc_hour);
    Builtin_Offer("date_inc_minute", date_inc_minute);
    Builtin_Offer("date_inc_second", date_inc_second);
    Builtin_Offer("date_get_year", date_get_year);
    Builtin_Offer("date_get_month", date_get_month);
    Builtin_Offer("date_get_week", date_get_week);
    Builtin_Offer("date_get_day", date_get_day);
    Builtin_Offer("date_get_hour", date_get_hour);
    Builtin_Offer("date_get_minute", date_get_minute);
    Builtin_Offer("date_get_second", date_get_second);
    Builtin_Offer("date_get_weekday", date_get_weekday);
    Builtin_Offer("date_get_day_of_year", date_get_day_of_year);
    Builtin_Offer("date_get_hour_of_year", date_get_hour_of_year);
    Builtin_Offer("date_get_minute_of_year", date_get_minute_of_year);
    Builtin_Offer("date_get_second_of_year", date_get_second_of_year);
    Builtin_Offer("date_year_span", date_year_span);
    Builtin_Offer("date_month_span", date_month_span);
    Builtin_Offer("date_week_span", date_week_span);
    Builtin_Offer("date_day_span", date_day_span);
    Builtin_Offer("date_hour_span", date_hour_span);
    Builtin_Offer("date_minute_span", date_minute_span);
    Builtin_Offer("date_second_span", date_second_span);
    Builtin_Offer("date_compare_datetime", date_compare_datetime);
    Builtin_Offer("date_compare_date", date_compare_date);
    Builtin_Offer("date_compare_time", date_compare_time);
    Builtin_Offer("date_date_of", date_date_of);
    Builtin_Offer("date_time_of", date_time_of);
    Builtin_Offer("date_datetime_string", date_datetime_string);
    Builtin_Offer("date_date_string", date_date_string);
    Builtin_Offer("date_time_string", date_time_string);
    Builtin_Offer("date_days_in_month", date_days_in_month);
    Builtin_Offer("date_days_in_year", date_days_in_year);
    Builtin_Offer("date_leap_year", date_leap_year);
    Builtin_Offer("date_is_today", date_is_today);
    Builtin_Offer("date_set_timezone", date_set_timezone);
    Builtin_Offer("date_get_timezone", date_get_timezone);
}

void Date_ResetTimezone()
{
    g_DateUseLocalTime = 1;
}

bool Date_CurrentTm(std::tm* out)
{
    return DateBuiltin::FieldsOfSeconds(static_cast<int64_t>(std::time(nullptr)), g_DateUseLocalTime == 1, out);
}
