// Particle types, systems and effects: what program entry and the frame loop
// call.
#pragma once

#include <cstdint>

// The image block built into the program (tools/Particle_Images.cpp writes
// it): the 14 particle shapes, a white square, the debug font sheet and the
// splash palette image.
extern const uint8_t g_ParticleImageBlock[];

// Module initialisation: remembers the table of built-in particle shape
// images; the start of every run destroys every particle type and system.
void Particle_SetShapeImageTable(const uint8_t* table);
void Particles_ClearAll();
// Start-up step "Part Create Textures": the textures of the 14 built-in
// shapes and a 64 x 64 white texture.
void Particle_CreateShapeTextures();
// The frame's automatic update of every system that updates itself.
void Particles_UpdateAll();
// Shut-down: frees every system, type and the shape textures.
void Particles_Shutdown();
// Room start: clears the particles of both effect systems.
void Effect_ClearAll();

// Depth queries and drawing of the automatically drawn particle systems for
// the room drawing: the highest depth (-1e9 when none), the highest depth
// strictly below a depth (-1e9 when none), and drawing every such system
// within 0.01 of a depth, in index order.
float Particles_GetTopDepth();
float Particles_GetNextDepthBelow(float depth);
void Particles_DrawAtDepth(float depth);
