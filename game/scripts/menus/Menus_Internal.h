// What the menu controller, its widgets and their constructors share: the
// colours, depths and sounds of the menus, and the ordering and scale rules
// they all use.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/support/Support_Value.h"

namespace qvx::menus {

constexpr int kColourNormal = 13824767;     // pale cream
constexpr int kColourSelected = 3965650;    // orange
constexpr double kWidgetDepth = -99999999;
// The information popup is modal: it draws in front of every widget (an
// open drop-down list included), so its dimming covers them.
constexpr double kPopupDepth = -1000000000;
constexpr int kNoone = -4;
constexpr int kSoundPriority = 100;

// a <= b and a >= b of the script language: reals within the epsilon, texts by
// their bytes; values of other or mixed kinds are never ordered.
inline bool AtMost(const Value& a, const Value& b)
{
    if (a.IsReal() && b.IsReal()) return a.AsReal() <= b.AsReal();
    if (a.IsString() && b.IsString()) return std::strcmp(a.Text(), b.Text()) <= 0;
    return false;
}

inline bool AtLeast(const Value& a, const Value& b)
{
    if (a.IsReal() && b.IsReal()) return a.AsReal() >= b.AsReal();
    if (a.IsString() && b.IsString()) return std::strcmp(a.Text(), b.Text()) >= 0;
    return false;
}

// The whole-number GUI scale of the widgets. The scale factor starts at 0
// before the first resolution is applied; the widgets never draw below
// their natural size.
inline double GuiScale(Real guiToWorld)
{
    return std::max(1.0, std::floor(guiToWorld.d));
}

// The runner's round: halves to the even neighbour.
inline double RoundEven(double d)
{
    return std::nearbyint(d);
}

} // namespace qvx::menus
