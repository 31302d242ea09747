// What the debugger link's server tells the debugger link: a connection
// finished its handshake, a connection went away, and a debugger packet
// arrived (the link answers through the connection, writing into the reply
// buffer).
#pragma once

#include <cstdint>

class IBuffer;
class qjSocket;

void DebugLink_Connected(qjSocket* connection);
void DebugLink_Disconnected(qjSocket* connection);
void ProcessDebugPacket(qjSocket* connection, IBuffer* reply, const uint8_t* block, int32_t length);
