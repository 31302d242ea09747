// What the travel, build and waypoint scripts share.
#pragma once

#include "game/support/Support_Value.h"

namespace world_travel {

// The truth of a looked-up value: a key that holds nothing (undefined)
// counts as false, as every reader of the waypoint and act maps expects.
inline bool IsSet(const qvx::Value& v)
{
    return !v.IsUndefined() && v.IsTrue();
}

} // namespace world_travel
