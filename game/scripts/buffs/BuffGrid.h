// Layout of an actor's buff grid (the instance variable `buff`): one buff per
// column, seven rows per column. Shared by every buff script.
#pragma once

namespace buffgrid {

inline constexpr int kColumns = 30;  // the most buffs an actor holds at once
inline constexpr int kRows = 7;

inline constexpr int kRowId = 0;        // buff id; 0 marks a free column
inline constexpr int kRowSource = 1;    // who or what applied it
inline constexpr int kRowTime = 2;      // steps left; kPermanent never counts down
inline constexpr int kRowValue = 3;     // summed value (per second for periodic buffs)
inline constexpr int kRowStacks = 4;
inline constexpr int kRowNextTick = 5;  // steps to the next periodic tick
inline constexpr int kRowPeriod = 6;    // tick period in steps; 0 never ticks

inline constexpr int kPermanent = -99;

}  // namespace buffgrid
