// A small game whose code is all byte code, built with the fixture builder:
// object "obj_counter" (placed once in the only room) has a create event that
// stores scr_double(21) in global.total and prints "create event ran"; the
// room's creation code prints global.total and script_execute(scr_double, 4).
// Run by the program, its debug output reads "create event ran", "42", "8".
// The damaged form ends its create event with a branch past the unit's end
// and its room has no creation code.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> Fixture_ByteCodeGame(bool damaged = false);
