// Lists of pairs: entries 2k and 2k + 1 form pair k. Only whole pairs take
// part: a lone last entry of an odd-sized list is never read as half a pair.
#include <cmath>

#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

// 1 when (a, b) is one of the list's pairs; no value when it is not.
QVX_SCRIPT(ds_list_check_duplicate_entry)
{
    const Value list = Arg(0);
    const Real size = Call(F::ds_list_size, {list}).AsReal();
    for (Real i = 0; i + 1 < size; i += 2) {
        if (Call(F::ds_list_find_value, {list, i}) == Arg(1) && Call(F::ds_list_find_value, {list, i + 1}) == Arg(2))
            return 1;
    }
    return Value();
}

// Removes every later copy of a pair, keeping the first and the order.
QVX_SCRIPT(ds_list_remove_duplicate_entries)
{
    const Value list = Arg(0);
    auto size = [&] { return Call(F::ds_list_size, {list}).AsReal(); };
    for (Real i = 0; i + 1 < size(); i += 2) {
        const Value a = Call(F::ds_list_find_value, {list, i});
        const Value b = Call(F::ds_list_find_value, {list, i + 1});
        Real j = i + 2;
        while (j + 1 < size()) {
            if (Call(F::ds_list_find_value, {list, j}) == a && Call(F::ds_list_find_value, {list, j + 1}) == b) {
                Call(F::ds_list_delete, {list, j});
                Call(F::ds_list_delete, {list, j});
            } else {
                j += 2;
            }
        }
    }
    return 0;
}

// A total capped at 2,000,000,000; a negative one (an overflowed sum) is
// taken as the cap.
QVX_SCRIPT(intOverflowCap)
{
    const Real x = ArgReal(0);
    constexpr double kCap = 2000000000.0;
    if (x.d < 0) return kCap;
    return std::fmin(Call(F::floor, {x}).AsReal().d, kCap);
}
