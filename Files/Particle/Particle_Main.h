// Particle types, systems and effects: what program entry and the frame loop
// call.
#pragma once

// Module initialisation: remembers the table of built-in particle shape
// images, and destroys every particle type and system.
void Particle_SetShapeImageTable();
void Particles_ClearAll();
// Start-up step "Part Create Textures": the textures of the 14 built-in
// shapes and a 64 x 64 white texture.
void Particle_CreateShapeTextures();
// The frame's automatic update of every system that updates itself.
void Particles_UpdateAll();
// Shut-down: frees every system, type and the shape textures.
void Particles_Shutdown();
