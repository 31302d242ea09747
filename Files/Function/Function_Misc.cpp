// The miscellaneous family's registration, its debug-output built-ins and
// the argument readers its modules share.
#include "Files/Function/Function_Misc.h"

#include <cmath>
#include <iterator>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Graphics/Graphics_WindowOps.h"
#include "Files/Runner/Runner_Form.h"

double MiscArg_Real(int argc, const ScriptValue* args, int n)
{
    if (n < 0 || n >= argc || args == nullptr) return 0.0;
    const ScriptValue& v = args[n];
    switch (v.Kind()) {
    case KIND_REAL: return v.real;
    case KIND_INT32: return static_cast<double>(v.i32);
    case KIND_INT64: return static_cast<double>(v.i64);
    default: return 0.0;
    }
}

int32_t MiscArg_Round(int argc, const ScriptValue* args, int n)
{
    return Real_RoundToInt32(MiscArg_Real(argc, args, n));
}

const char* MiscArg_Text(int argc, const ScriptValue* args, int n)
{
    if (n < 0 || n >= argc || args == nullptr || args[n].Kind() != KIND_STRING) return nullptr;
    return args[n].str != nullptr ? args[n].str : "";
}

void DebugOutput_PrintValue(const ScriptValue* value)
{
    if (value == nullptr) return;
    if (value->Kind() == KIND_STRING) {
        ErrorConsole.Output("%s\n", value->str != nullptr ? value->str : "");
        return;
    }
    STextBuffer text;
    TextBuffer_Init(&text, 256);
    ScriptValue_ToText(&text, value);
    ErrorConsole.Output("%s\n", text.start != nullptr ? text.start : "");
    TextBuffer_Free(&text);
}

uint32_t MakeColourRGB(int32_t red, int32_t green, int32_t blue)
{
    return (static_cast<uint32_t>(red) & 0xFFu) | ((static_cast<uint32_t>(green) & 0xFFu) << 8) |
           ((static_cast<uint32_t>(blue) & 0xFFu) << 16);
}

namespace MiscBuiltin {

void show_debug_message(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc >= 1) DebugOutput_PrintValue(&args[0]);
}

// Only one real argument counts; anything else leaves the overlay as it is.
void show_debug_overlay(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc != 1 || args[0].Kind() != KIND_REAL) return;
    if (args[0].real > 0.5) {
        g_DebugOverlayFlags |= 2u;
    } else {
        g_DebugOverlayFlags &= ~2u;
    }
}

// The family in its order; the external-call group (kExternal) sits between
// the event and the window built-ins.
constexpr SOrderedBuiltin kEvents[] = {
    {"event_inherited", 0, nullptr},
    {"event_perform", 2, nullptr},
    {"event_user", 1, nullptr},
    {"event_perform_object", 3, nullptr},
};

constexpr SOrderedBuiltin kExternal[] = {
    {"external_define", -1, nullptr}, {"external_call", -1, nullptr},  {"external_free", 1, nullptr},
    {"external_define0", 3, nullptr}, {"external_call0", 1, nullptr},  {"external_define1", 4, nullptr},
    {"external_call1", 2, nullptr},   {"external_define2", 5, nullptr}, {"external_call2", 3, nullptr},
    {"external_define3", 6, nullptr}, {"external_call3", 4, nullptr},  {"external_define4", 7, nullptr},
    {"external_call4", 5, nullptr},   {"external_define5", 3, nullptr}, {"external_call5", 6, nullptr},
    {"external_define6", 3, nullptr}, {"external_call6", 7, nullptr},  {"external_define7", 3, nullptr},
    {"external_call7", 8, nullptr},   {"external_define8", 3, nullptr}, {"external_call8", 9, nullptr},
};

constexpr SOrderedBuiltin kRest[] = {
    {"window_handle", 0, nullptr},
    {"window_device", 0, nullptr},
    {"show_debug_message", 1, nullptr},
    {"show_debug_overlay", 1, nullptr},
    {"set_program_priority", 1, nullptr},
    {"set_application_title", 1, nullptr},
    {"variable_global_exists", 1, nullptr},
    {"variable_global_get", 1, nullptr},
    {"variable_global_array_get", 2, nullptr},
    {"variable_global_array2_get", 3, nullptr},
    {"variable_global_set", 2, nullptr},
    {"variable_global_array_set", 3, nullptr},
    {"variable_global_array2_set", 4, nullptr},
    {"variable_local_exists", 1, nullptr},
    {"variable_local_get", 1, nullptr},
    {"variable_local_array_get", 2, nullptr},
    {"variable_local_array2_get", 3, nullptr},
    {"variable_local_set", 2, nullptr},
    {"variable_local_array_set", 3, nullptr},
    {"variable_local_array2_set", 4, nullptr},
    {"clipboard_has_text", 0, nullptr},
    {"clipboard_set_text", 1, nullptr},
    {"clipboard_get_text", 0, nullptr},
    {"date_current_datetime", 0, nullptr},
    {"date_current_date", 0, nullptr},
    {"date_current_time", 0, nullptr},
    {"date_create_datetime", 6, nullptr},
    {"date_create_date", 3, nullptr},
    {"date_create_time", 3, nullptr},
    {"date_valid_datetime", 6, nullptr},
    {"date_valid_date", 3, nullptr},
    {"date_valid_time", 3, nullptr},
    {"date_inc_year", 2, nullptr},
    {"date_inc_month", 2, nullptr},
    {"date_inc_week", 2, nullptr},
    {"date_inc_day", 2, nullptr},
    {"date_inc_hour", 2, nullptr},
    {"date_inc_minute", 2, nullptr},
    {"date_inc_second", 2, nullptr},
    {"date_get_year", 1, nullptr},
    {"date_get_month", 1, nullptr},
    {"date_get_week", 1, nullptr},
    {"date_get_day", 1, nullptr},
    {"date_get_hour", 1, nullptr},
    {"date_get_minute", 1, nullptr},
    {"date_get_second", 1, nullptr},
    {"date_get_weekday", 1, nullptr},
    {"date_get_day_of_year", 1, nullptr},
    {"date_get_hour_of_year", 1, nullptr},
    {"date_get_minute_of_year", 1, nullptr},
    {"date_get_second_of_year", 1, nullptr},
    {"date_year_span", 2, nullptr},
    {"date_month_span", 2, nullptr},
    {"date_week_span", 2, nullptr},
    {"date_day_span", 2, nullptr},
    {"date_hour_span", 2, nullptr},
    {"date_minute_span", 2, nullptr},
    {"date_second_span", 2, nullptr},
    {"date_compare_datetime", 2, nullptr},
    {"date_compare_date", 2, nullptr},
    {"date_compare_time", 2, nullptr},
    {"date_date_of", 1, nullptr},
    {"date_time_of", 1, nullptr},
    {"date_datetime_string", 1, nullptr},
    {"date_date_string", 1, nullptr},
    {"date_time_string", 1, nullptr},
    {"date_days_in_month", 1, nullptr},
    {"date_days_in_year", 1, nullptr},
    {"date_leap_year", 1, nullptr},
    {"date_is_today", 1, nullptr},
    {"date_set_timezone", 1, nullptr},
    {"date_get_timezone", 0, nullptr},
};

} // namespace MiscBuiltin

void RegisterMiscFunctions()
{
    using namespace MiscBuiltin;
    // Every list takes its handlers from the offers made just before it (an
    // ordered registration clears the offers when it is done).
    Event_OfferBuiltins();
    Builtin_RegisterInOrder(kEvents, static_cast<int>(std::size(kEvents)));
    if (!g_NoExternalCalls) {
        External_OfferBuiltins();
        Builtin_RegisterInOrder(kExternal, static_cast<int>(std::size(kExternal)));
    }
    Event_OfferBuiltins();
    Date_OfferBuiltins();
    Process_OfferBuiltins();
    Builtin_Offer("show_debug_message", show_debug_message);
    Builtin_Offer("show_debug_overlay", show_debug_overlay);
    Builtin_RegisterInOrder(kRest, static_cast<int>(std::size(kRest)));
}
