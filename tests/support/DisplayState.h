// The window and display sizes and modes as the test program starts, put
// back by the graphics and window fixtures: a test that opens a window,
// changes the display or resizes the back buffer leaves nothing behind for
// the next test in the same process.
#pragma once

// Puts the window layer's sizes, the display module's back buffer, render
// and restore sizes, its full-screen, vsync and multisample requests, the
// start-up flags and the application surface's state back to their values
// at program start (the surface itself is not freed).
void DisplayState_RestoreStart();
