// Asynchronous dialogs (message, question, input and login dialogs that do
// not block the game).
#pragma once

struct PortMessage;

// Offers a window message to the open asynchronous dialog; true when the
// dialog took it (it is then not dispatched further).
bool InputQuery_TakeWindowMessage(const PortMessage* message);
