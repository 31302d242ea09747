// SEAM: the joints and the particle system of a physics world are not built
// yet. Their built-ins (physics_joint_* and physics_particle_*) keep their
// places in the family's order but nobody offers a handler for them, so they
// register with the registry's not-built handler (see Physics_Builtins.cpp).
// Until joints exist, destroying a body has no joints to take with it and
// debug drawing shows none.
