// Fixed tables of the game: the shrine powers and their texts, the names of
// keys, mouse buttons and pad buttons, and the test mode's hooks.
#include <string>

#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

// ---- Shrines ----------------------------------------------------------------------------

namespace {

struct SShrineText {
    double power;
    const char* text;
};

const SShrineText kShrineTexts[] = {
    {35, "Your burden is eased..."},
    {32, "Nothing can take you off your path..."},
    {2, "Now you see me..."},
    {34, "You become charged..."},
    {36, "You feel vitalic..."},
    {33, "A foul stench rises..."},
    {37, "You feel your luck growing..."},
    {38, "Thorns grow from your skin..."},
    {113, "Knowledge reveals itself..."},
    {44, "Fire engulfs your weapon..."},
    {45, "Poison seethes from your weapon..."},
    {46, "A great chill emanates from your weapon..."},
    {47, "Lightning cracks from your weapon..."},
    {225, "Your weapon shimmers with holy power..."},
    {226, "Darkness envelops your weapon..."},
    {90, "Escape your past.."},
    {91, "Your blood boils!"},
    {94, "Strike down your foes!"},
    {39, "Your wounds close and you feel refreshed"},
    {40, "A worthy adversary!"},
    {41, "Treasures..."},
    {224, "Most precious..."},
    {223, "Riches..."},
    {42, "Shiny!"},
    {43, "A fiery death awaits..."},
    {50, "The gift of a swift death..."},
};

} // namespace

// The powers an ordinary shrine and an anomaly shrine may grant, and the
// text of each power.
QVX_SCRIPT(shrineIni)
{
    Global(G::shrinepowers) = Call(F::ds_list_create);
    Global(G::anomalyshrinepowers) = Call(F::ds_list_create);
    const Value ordinary = Global(G::shrinepowers);
    Call(F::ds_list_add, {ordinary, 32, 2, 34, 36, 37});
    Call(F::ds_list_add, {ordinary, 39, 40});
    Call(F::ds_list_add, {ordinary, 44, 46, 45, 47, 38});
    Call(F::ds_list_add, {ordinary, 90, 91, 94, 113});
    Call(F::ds_list_add, {ordinary, 41, 42, 224, 223, 225, 226});
    const Value anomaly = Global(G::anomalyshrinepowers);
    Call(F::ds_list_add, {anomaly, 32, 34, 36, 37});
    Call(F::ds_list_add, {anomaly, 39, 40});
    Call(F::ds_list_add, {anomaly, 44, 46, 45, 47, 38});
    Call(F::ds_list_add, {anomaly, 90, 91, 94, 113});
    Call(F::ds_list_add, {anomaly, 42, 224, 223, 225, 226});
    Global(G::shrinetext) = Call(F::ds_map_create);
    for (const SShrineText& t : kShrineTexts) Call(F::ds_map_set, {Global(G::shrinetext), t.power, t.text});
    return 0;
}

// ---- Key and button names -------------------------------------------------------------

namespace {

struct SKeyName {
    int code;
    const char* name;
};

const SKeyName kKeyNames[] = {
    {0, "<none>"},      {3, "CANCEL"},       {5, "XB1"},          {6, "XB2"},          {8, "BACK"},
    {9, "TAB"},         {12, "CLEAR"},       {13, "RET"},         {16, "SHFT"},        {17, "CTRL"},
    {18, "ALT"},        {19, "PAUSE"},       {20, "CAPS"},        {21, "HANGUL"},      {23, "JUNJA"},
    {24, "FINAL"},      {25, "HANJA"},       {27, "ESC"},         {28, "CONV"},        {29, "NCONV"},
    {30, "ACC"},        {31, "MC"},          {32, "SPACE"},       {33, "PGUP"},        {34, "PGDN"},
    {35, "END"},        {36, "HOME"},        {37, "LEFT"},        {38, "UP"},          {39, "RIGHT"},
    {40, "DOWN"},       {41, "SEL"},         {42, "PRINT"},       {43, "EXE"},         {44, "PRINT SCR"},
    {45, "INS"},        {46, "DEL"},         {47, "HELP"},        {91, "LWIN"},        {92, "RWIN"},
    {93, "APPS"},       {95, "SLEEP"},       {106, "*"},          {107, "+"},          {108, "SEP"},
    {109, "-"},         {110, ","},          {111, "/"},          {144, "NUMLOCK"},    {145, "SCROLL"},
    {160, "LSHIFT"},    {161, "RSHIFT"},     {162, "LCTRL"},      {163, "RCTRL"},      {164, "LALT"},
    {165, "RALT"},      {166, "BRBACK"},     {167, "BRFORWARD"},  {168, "BRREFRESH"},  {169, "BRSTOP"},
    {170, "BRSEARCH"},  {171, "BRFAVORITES"}, {172, "BRHOME"},    {173, "VOLMUTE"},    {174, "VOLDOWN"},
    {175, "VOLUP"},     {176, "MEDNEXT"},    {177, "MEDPREV"},    {178, "MEDSTOP"},    {179, "MEDPLAY"},
    {180, "MAIL"},      {181, "MEDIA"},      {182, "APP1"},       {183, "APP2"},       {186, ":"},
    {187, "+"},         {188, ","},          {189, "-"},          {190, "."},          {191, "?"},
    {192, "~"},         {219, "["},          {220, "\\"},         {221, "]"},          {222, "'"},
    {229, "PROCESS"},   {231, "PACKET"},     {246, "ATTN"},       {247, "CRSEL"},      {248, "EXSEL"},
    {249, "EREOF"},     {250, "PLAY"},       {251, "ZOOM"},       {253, "PA1"},        {254, "CLEAR"},
    {1001, "LMB"},      {1002, "RMB"},       {1003, "MMB"},
};

const char* const kPadButtonNames[16] = {
    "A",           "B",     "X",                  "Y",
    "LEFT SHOULDER", "RIGHT SHOULDER", "LEFT SHOULDER TRIGGER", "RIGHT SHOULDER TRIGGER",
    "SELECT/BACK", "START", "LEFT STICK PRESSED", "RIGHT STICK PRESSED",
    "DPAD UP",     "DPAD DOWN", "DPAD LEFT",       "DPAD RIGHT",
};

// The key's name in the binding menus; "" when it has none.
std::string Tables_KeyName(int code)
{
    if (code >= 48 && code <= 57) return "[" + std::string(1, static_cast<char>(code)) + "]";
    if (code >= 65 && code <= 90) return "[" + std::string(1, static_cast<char>(code)) + "]";
    if (code >= 96 && code <= 105) return "NUM" + std::to_string(code - 96);
    if (code >= 112 && code <= 135) return "F" + std::to_string(code - 111);
    for (const SKeyName& k : kKeyNames)
        if (k.code == code) return k.name;
    return "";
}

// The mixed-case name of the last key for keyMapping; "" when it has none.
std::string Tables_MappingName(int code)
{
    switch (code) {
    case 9: return "Tab";
    case 17: return "Ctrl";
    case 32: return "Space";
    case 37: return "Left";
    case 38: return "Up";
    case 39: return "Right";
    case 40: return "Down";
    default: break;
    }
    if (code >= 65 && code <= 90) return std::string(1, static_cast<char>(code));
    if (code >= 96 && code <= 105) return "Num" + std::to_string(code - 96);
    return "";
}

} // namespace

// A keyboard or mouse input code as the menus show it; "UNSUPPORTED" for a
// code with no name (-4, no binding, among them).
QVX_SCRIPT(getKeyName)
{
    const std::string name = Tables_KeyName(ToInt(Trunc(ArgReal(0))));
    return Value(name.empty() ? "UNSUPPORTED" : name.c_str());
}

// A pad button's name; no value for any other code.
QVX_SCRIPT(getBtnName)
{
    const int64_t index = static_cast<int64_t>(ToInt(Trunc(ArgReal(0)))) - 32769;
    if (index < 0 || index > 15) return Value();
    return Value(kPadButtonNames[index]);
}

// Takes the last key pressed as the calling instance's binding when it has
// a name here (Mapping 1, name and code set); otherwise Mapping 0.
QVX_SCRIPT(keyMapping)
{
    Self(I::Mapping) = 1;
    const Value last = Get(B::keyboard_lastkey);
    const std::string name = Tables_MappingName(ToInt(Trunc(last.AsReal())));
    if (name.empty()) {
        Self(I::Mapping) = 0;
    } else {
        Self(I::name) = name.c_str();
    }
    if (Self(I::Mapping).Get().IsTrue()) Self(I::code) = last;
    return 0;
}

QVX_SCRIPT(xboxkeysnotes)
{
    return Value();
}

// ---- Test mode ---------------------------------------------------------------------------

// 1 when the class is one of the test mode's classes.
QVX_SCRIPT(testmodeClassAllowed)
{
    const Value index = Call(F::ds_list_find_index, {Global(G::testmodeclasses), Arg(0)});
    return Real(index.AsReal() + 1) != 0 ? 1 : 0;
}

QVX_SCRIPT(testmodeDeleteOld)
{
    return Value();
}

QVX_SCRIPT(testmodeSpecial)
{
    return Value();
}
