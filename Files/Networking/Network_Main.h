// Sockets and servers: what the frame loop and the shut-down call.
#pragma once

// Once per step: polls every used socket and server, advances connects and
// handshakes and runs the reliable-datagram service.
void Network_Update();
// Shut-down: destroys all 1024 socket slots.
void Network_DestroyAllSockets();
