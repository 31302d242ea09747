#include "Files/Object/Event_Name.h"

#include <gtest/gtest.h>

#include <string>

namespace eventname_test {

struct NameCase {
    int type;
    int subtype;
    const char* shortName;
    const char* longName;
};

// One row per event type, with the subtypes whose names are formatted.
const NameCase kNameCases[] = {
    {0, 0, "Create", "Create Event"},
    {1, 0, "Destroy", "Destroy Event"},
    {2, 11, "Alarm 11", "Alarm Event for alarm 11"},
    {3, 0, "Step", "Step Event"},
    {3, 1, "BeginStep", "Begin Step Event"},
    {3, 2, "EndStep", "End Step Event"},
    {3, 7, "Step", "Step Event7"},
    {4, 3, "<undefined>", "Collision Event with object <undefined>"},
    {5, 37, "<Left>", "Keyboard Event for <Left> Key"},
    {6, 60, "Mouse Wheel Up", "Mouse Event for Mouse Wheel Up"},
    {7, 7, "Animation End", "Other Event: Animation End"},
    {7, 62, "HTTP", "Async Event: HTTP"},
    {7, 64, "<unknown>", "Async Event: <unknown>"},
    {8, 0, "Draw", "Draw Event"},
    {9, 65, "press A-key", "Key Press Event for A-key Key"},
    {10, 112, "release F1", "Key Release Event for F1 Key"},
    {11, 0, "<Unknown Event>", "<Unknown Event>"},
    {-1, 0, "<Unknown Event>", "<Unknown Event>"},
};

TEST(EventName, ShortAndLongNamesOfEveryType)
{
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE("event " + std::to_string(c.type) + "," + std::to_string(c.subtype));
        EXPECT_STREQ(Event_ShortName(c.type, c.subtype), c.shortName);
        EXPECT_STREQ(Event_LongName(c.type, c.subtype), c.longName);
    }
}

TEST(EventName, KeyNames)
{
    const struct {
        int key;
        const char* name;
    } cases[] = {
        {0, "<no key>"},  {1, "<any key>"}, {8, "<Backspace>"}, {13, "<Enter>"},  {27, "<Escape>"},
        {46, "<Delete>"}, {48, "0-key"},    {57, "9-key"},      {65, "A-key"},    {90, "Z-key"},
        {91, "<unknown>"}, {96, "Keypad-0"}, {97, "Keypad-1"},  {105, "Keypad-9"}, {106, "Keypad *"},
        {108, "<unknown>"}, {111, "Keypad /"}, {112, "F1"},     {123, "F12"},     {124, "<unknown>"},
        {47, "<unknown>"}, {-5, "<unknown>"}, {256, "<unknown>"},
    };
    for (const auto& c : cases) EXPECT_STREQ(Event_KeyName(c.key), c.name) << "key " << c.key;
}

TEST(EventName, SubtypeTablesHaveGapsAndBounds)
{
    EXPECT_STREQ(Event_MouseName(11), "Mouse Leave");
    EXPECT_STREQ(Event_MouseName(12), "<unknown>");
    EXPECT_STREQ(Event_MouseName(13), "<unknown>");
    EXPECT_STREQ(Event_MouseName(21), "Joystick 1 Button 1");
    EXPECT_STREQ(Event_MouseName(43), "Joystick 2 Button 8");
    EXPECT_STREQ(Event_MouseName(58), "Glob Middle Released");
    EXPECT_STREQ(Event_MouseName(61), "Mouse Wheel Down");
    EXPECT_STREQ(Event_MouseName(62), "<unknown>");
    EXPECT_STREQ(Event_MouseName(-1), "<unknown>");

    EXPECT_STREQ(Event_OtherName(10), "User Defined 0");
    EXPECT_STREQ(Event_OtherName(25), "User Defined 15");
    EXPECT_STREQ(Event_OtherName(26), "<unknown>");
    EXPECT_STREQ(Event_OtherName(30), "Close Button");
    EXPECT_STREQ(Event_OtherName(47), "Outside View 7");
    EXPECT_STREQ(Event_OtherName(50), "Boundary View 0");
    EXPECT_STREQ(Event_OtherName(58), "Animation Update");
    EXPECT_STREQ(Event_OtherName(59), "<unknown>");

    EXPECT_STREQ(Event_AsyncName(59), "<unknown>");
    EXPECT_STREQ(Event_AsyncName(60), "Image Loaded");
    EXPECT_STREQ(Event_AsyncName(65), "<unknown>");
    EXPECT_STREQ(Event_AsyncName(75), "System Event");
    EXPECT_STREQ(Event_AsyncName(76), "<unknown>");
    EXPECT_STREQ(Event_AsyncName(INT32_MIN), "<unknown>");

    EXPECT_STREQ(Event_StepKindName(0), "");
    EXPECT_STREQ(Event_StepKindName(3), "");
}

// The texts live in static buffers: the next call overwrites them.
TEST(EventName, FormattedNamesShareOneBuffer)
{
    const char* first = Event_ShortName(2, 1);
    const std::string kept = first;
    const char* second = Event_ShortName(2, 2);
    EXPECT_EQ(first, second);
    EXPECT_EQ(kept, "Alarm 1");
    EXPECT_STREQ(second, "Alarm 2");
}

} // namespace eventname_test
