// The program's start sequence and its message loop.
#pragma once

// Posts the quit message to the main window (to the thread when there is no
// window): the message pump then ends the game loop.
void Window_PostQuit();

// Takes and dispatches every waiting window message of the thread; the quit
// message clears g_GameRunning and ends the pumping (the rest stays queued).
void PumpWindowMessages();
