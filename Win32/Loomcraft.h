// The program's start sequence and its window services.
#pragma once

// Posts the quit message to the main window: the message pump then ends the
// game loop.
void Window_PostQuit();

// SEAM test aids until the window exists: whether the quit message was
// posted since the last clear.
bool WindowSeam_QuitPosted();
void WindowSeam_ClearQuit();
