// SEAM: particles (graphics subsystem) are not built yet; the particle module
// replaces this file. Until then there are no particle types, systems or
// shape textures, and each call is only recorded.
#include "Files/Particle/Particle_Main.h"

#include "Files/Runner/Runner_SeamLog.h"

void Particle_SetShapeImageTable()
{
    SeamLog_Record("Particle_SetShapeImageTable");
}

void Particles_ClearAll()
{
    SeamLog_Record("Particles_ClearAll");
}

void Particle_CreateShapeTextures()
{
    SeamLog_Record("Particle_CreateShapeTextures");
}

void Particles_UpdateAll()
{
    SeamLog_Record("Particles_UpdateAll");
}

void Particles_Shutdown()
{
    SeamLog_Record("Particles_Shutdown");
}
