// The legacy "sound_" built-ins and the CD and media-control built-ins.
#pragma once

// Registers the legacy "sound_" built-ins, in the order of their function ids.
void SoundLegacy_RegisterFunctions();
// Registers the CD built-ins and MCI_command, in the order of their function ids.
void Mci_RegisterFunctions();
