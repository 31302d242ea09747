// The date built-ins with the calendar in UTC and the C locale: creation and
// its roll-over, validity, the fields, increments, spans, comparisons, texts
// and the failure values of dates before 1970.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "Files/Function/Function_Date.h"
#include "Files/Function/Function_Misc.h"
#include "support/BuiltinTestUtil.h"

namespace datebuiltin_test {

// Saves an environment variable and puts it back.
class EnvGuard {
public:
    EnvGuard(const char* name, const char* value) : name(name)
    {
        const char* old = std::getenv(name);
        had = old != nullptr;
        if (had) saved = old;
        setenv(name, value, 1);
    }
    ~EnvGuard()
    {
        if (had) setenv(name, saved.c_str(), 1);
        else unsetenv(name);
    }

private:
    const char* name;
    std::string saved;
    bool had = false;
};

class DateBuiltinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tzset();
        RegisterMiscFunctions();
    }
    void TearDown() override { Date_ResetTimezone(); }

    // Destroyed last: the time zone is read again once TZ is back.
    struct TzsetOnExit {
        ~TzsetOnExit() { tzset(); }
    } tzsetOnExit;
    EnvGuard tz{"TZ", "UTC"};
    EnvGuard locale{"LC_ALL", "C"};
    BuiltinTableScope scope;
};

// The date value of a UTC moment (days since 30 December 1899).
double Day(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm f{};
    f.tm_year = year - 1900;
    f.tm_mon = month - 1;
    f.tm_mday = day;
    f.tm_hour = hour;
    f.tm_min = minute;
    f.tm_sec = second;
    return (static_cast<double>(timegm(&f)) + 0.5) / 86400.0 + 25569.0;
}

TEST_F(DateBuiltinTest, TheEpochIsAThursdayOf1970InBothModes)
{
    for (int zone : {0, 1}) {
        CallReal("date_set_timezone", {zone});
        EXPECT_EQ(CallReal("date_get_timezone", {}), zone);
        EXPECT_EQ(CallReal("date_get_year", {25569}), 1970.0);
        EXPECT_EQ(CallReal("date_get_weekday", {25569}), 4.0);
        EXPECT_EQ(CallReal("date_get_month", {25569}), 1.0);
        EXPECT_EQ(CallReal("date_get_day", {25569}), 1.0);
    }
    CallReal("date_set_timezone", {0.4});   // rounds to 0: local
    EXPECT_EQ(CallReal("date_get_timezone", {}), 0.0);
}

TEST_F(DateBuiltinTest, CreationRollsOverAndTruncatesBackToTheSameSecond)
{
    const double march = CallReal("date_create_date", {2014, 3, 1});
    EXPECT_EQ(march, Day(2014, 3, 1));
    EXPECT_EQ(CallReal("date_create_date", {2014, 2, 29}), march);
    const double moment = CallReal("date_create_datetime", {2014, 6, 15, 13, 45, 30});
    EXPECT_EQ(moment, Day(2014, 6, 15, 13, 45, 30));
    EXPECT_EQ(CallReal("date_get_hour", {moment}), 13.0);
    EXPECT_EQ(CallReal("date_get_minute", {moment}), 45.0);
    EXPECT_EQ(CallReal("date_get_second", {moment}), 30.0);
    // A time alone lies on date 0 (30 December 1899): only its fraction.
    EXPECT_NEAR(CallReal("date_create_time", {10, 30, 0}), 0.4375, 1e-5);
}

TEST_F(DateBuiltinTest, CreatingADateBefore1970IsFatal)
{
    TestValue r;
    const SeenReport seen = ReportSeenDuring([&] { CallBuiltin("date_create_date", r, {1969, 12, 31}); });
    EXPECT_TRUE(seen.Contains("invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect"))
        << seen.text;
    EXPECT_TRUE(seen.fatal);
}

TEST_F(DateBuiltinTest, Validity)
{
    const struct {
        const char* name;
        std::initializer_list<TestArg> args;
        double expected;
    } cases[] = {
        {"date_valid_date", {2014, 2, 29}, 0},
        {"date_valid_date", {2012, 2, 29}, 1},
        {"date_valid_date", {1969, 12, 31}, 0},
        {"date_valid_date", {2014, 2, 28.5}, 0},
        {"date_valid_date", {2014, 13, 1}, 0},
        {"date_valid_date", {2014, 2}, 0},
        {"date_valid_date", {"2014", 2, 1}, 0},
        {"date_valid_time", {23, 59, 59}, 1},
        {"date_valid_time", {24, 0, 0}, 0},
        {"date_valid_time", {0, 60, 0}, 0},
        {"date_valid_datetime", {2000, 2, 29, 12, 0, 0}, 1},
        {"date_valid_datetime", {1900, 2, 29, 12, 0, 0}, 0},
        {"date_valid_datetime", {2000, 2, 29, 12, 0, -1}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CallReal(c.name, c.args), c.expected) << c.name;
}

TEST_F(DateBuiltinTest, FieldsOfTheYear)
{
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(CallReal("date_get_week", {Day(2014, 1, day)}), 0.0) << day;
    EXPECT_EQ(CallReal("date_get_week", {Day(2014, 1, 8)}), 1.0);
    EXPECT_EQ(CallReal("date_get_day_of_year", {Day(2012, 12, 31, 23)}), 366.0);
    EXPECT_EQ(CallReal("date_get_day_of_year", {Day(2014, 1, 1)}), 1.0);
    EXPECT_EQ(CallReal("date_get_hour_of_year", {Day(2014, 1, 1, 5, 30)}), 5.0);
    EXPECT_EQ(CallReal("date_get_minute_of_year", {Day(2014, 1, 2, 0, 1)}), 1441.0);
    EXPECT_EQ(CallReal("date_get_second_of_year", {Day(2014, 1, 1, 0, 1, 2)}), 62.0);
    EXPECT_EQ(CallReal("date_days_in_month", {Day(2012, 2, 10)}), 29.0);
    EXPECT_EQ(CallReal("date_days_in_month", {Day(2014, 2, 10)}), 28.0);
    EXPECT_EQ(CallReal("date_days_in_year", {Day(2000, 5, 1)}), 366.0);
    EXPECT_EQ(CallReal("date_leap_year", {Day(1900 + 200, 5, 1)}), 0.0);   // 2100
    EXPECT_EQ(CallReal("date_is_today", {CallReal("date_current_datetime", {})}), 1.0);
    EXPECT_EQ(CallReal("date_is_today", {Day(2014, 1, 1)}), 0.0);
}

TEST_F(DateBuiltinTest, DatesBefore1970GiveTheFailureValues)
{
    const double old = 100.0;   // April 1900
    for (const char* name : {"date_get_year", "date_get_month", "date_get_week", "date_get_day", "date_get_hour",
                             "date_get_minute", "date_get_second", "date_get_weekday"}) {
        EXPECT_EQ(CallReal(name, {old}), -1.0) << name;
    }
    for (const char* name : {"date_get_day_of_year", "date_get_hour_of_year", "date_get_second_of_year",
                             "date_days_in_month", "date_leap_year"}) {
        EXPECT_EQ(CallReal(name, {old}), 0.0) << name;
    }
    EXPECT_EQ(CallReal("date_days_in_year", {old}), 365.0);
    EXPECT_EQ(CallReal("date_inc_day", {old, 1}), -1.0);
    EXPECT_EQ(CallText("date_date_string", {old}), "invalid time");
}

TEST_F(DateBuiltinTest, IncrementsRollOverInUtc)
{
    EXPECT_EQ(CallReal("date_inc_month", {Day(2014, 1, 31), 1}), Day(2014, 3, 3));
    EXPECT_EQ(CallReal("date_inc_month", {Day(2012, 1, 31), 1}), Day(2012, 3, 2));
    EXPECT_EQ(CallReal("date_inc_year", {Day(2012, 2, 29), 1}), Day(2013, 3, 1));
    EXPECT_EQ(CallReal("date_inc_week", {Day(2014, 12, 29), 1}), Day(2015, 1, 5));
    EXPECT_EQ(CallReal("date_inc_day", {Day(2014, 1, 1), 1.9}), Day(2014, 1, 2));    // truncated
    EXPECT_EQ(CallReal("date_inc_hour", {Day(2014, 1, 1), 1.9}), Day(2014, 1, 1, 2)); // rounded
    EXPECT_EQ(CallReal("date_inc_minute", {Day(2014, 1, 1), -1}), Day(2013, 12, 31, 23, 59));
    EXPECT_EQ(CallReal("date_inc_second", {Day(2014, 1, 1), 61}), Day(2014, 1, 1, 0, 1, 1));
}

TEST_F(DateBuiltinTest, SpansAndComparisons)
{
    EXPECT_DOUBLE_EQ(CallReal("date_year_span", {40000, 40000 + 365.25}), 1.0);
    EXPECT_DOUBLE_EQ(CallReal("date_week_span", {40014, 40000}), 2.0);
    EXPECT_DOUBLE_EQ(CallReal("date_day_span", {40000.5, 40000}), 0.5);
    EXPECT_DOUBLE_EQ(CallReal("date_hour_span", {40000.5, 40000}), 12.0);
    EXPECT_DOUBLE_EQ(CallReal("date_second_span", {40000, 40000.5}), 43200.0);
    const double morning = Day(2014, 5, 5, 8);
    const double evening = Day(2014, 5, 5, 20);
    EXPECT_EQ(CallReal("date_compare_date", {morning, evening}), 0.0);
    EXPECT_EQ(CallReal("date_compare_datetime", {morning, evening}), -1.0);
    EXPECT_EQ(CallReal("date_compare_time", {evening, Day(2014, 5, 1, 8)}), 1.0);
    EXPECT_EQ(CallReal("date_date_of", {evening}), std::trunc(evening));
    EXPECT_DOUBLE_EQ(CallReal("date_time_of", {-1.25}), -0.25);

    TestValue r;
    const SeenReport seen = ReportSeenDuring([&] { CallBuiltin("date_day_span", r, {"x", 1}); });
    EXPECT_TRUE(seen.Contains("incorrect type expecting a Number")) << seen.text;
}

TEST_F(DateBuiltinTest, TextsAndTheCurrentTime)
{
    EXPECT_EQ(CallText("date_datetime_string", {25569}), "Thu Jan  1 00:00:00 1970");
    EXPECT_EQ(CallText("date_date_string", {Day(2014, 6, 15, 13, 45, 30)}), "06/15/14");
    EXPECT_EQ(CallText("date_time_string", {Day(2014, 6, 15, 13, 45, 30)}), "13:45:30");

    const double before = (static_cast<double>(std::time(nullptr)) + 0.5) / 86400.0 + 25569.0;
    const double time = CallReal("date_current_time", {});
    const double date = CallReal("date_current_date", {});
    const double datetime = CallReal("date_current_datetime", {});
    for (double v : {time, date, datetime}) EXPECT_NEAR(v, before, 2.0 / 86400.0);
}

// The calendar variables read now through the time-zone setting: ten hours
// east of UTC here, so the local hour is the UTC hour + 10.
TEST_F(DateBuiltinTest, TheCurrentCalendarFollowsTheTimezoneSetting)
{
    EnvGuard east("TZ", "XYZ-10");
    tzset();
    std::tm utc{}, local{};
    CallReal("date_set_timezone", {1});
    ASSERT_TRUE(Date_CurrentTm(&utc));
    CallReal("date_set_timezone", {0});
    ASSERT_TRUE(Date_CurrentTm(&local));
    const int minutesUtc = utc.tm_hour * 60 + utc.tm_min, minutesLocal = local.tm_hour * 60 + local.tm_min;
    // (A minute may turn between the two reads.)
    const int difference = ((minutesLocal - minutesUtc) % 1440 + 1440) % 1440;
    EXPECT_GE(difference, 600);
    EXPECT_LE(difference, 601);
}

} // namespace datebuiltin_test
