// Game save and load: saving writes at once; a load is queued and carried out
// at the start of the next step.
#pragma once

// Loads the saved game queued by game_load or game_load_buffer, if any.
void PerformPendingGameLoad();
