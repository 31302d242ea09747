// SEAM: the particle system of a physics world is not built yet. Its
// built-ins (physics_particle_*) keep their places in the family's order but
// nobody offers a handler for them, so they register with the registry's
// not-built handler (see Physics_Builtins.cpp). Until particles exist, a
// world steps and draws no particles.
