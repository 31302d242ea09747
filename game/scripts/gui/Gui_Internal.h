// Constants the GUI's files share.
#pragma once

namespace qvx::gui {

// The value of no instance, surface or selection.
constexpr double kNoone = -4;

} // namespace qvx::gui
