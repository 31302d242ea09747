// Motion-planning grids: what the shut-down calls.
#pragma once

// Shut-down: destroys every grid.
void MotionGrid_FreeAll();
