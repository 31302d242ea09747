// The particle system of a physics world: fluid particles in one flat index
// space, stepped with the world's sub-steps. Groups hold contiguous ranges of
// that space; scripts address groups through a small table of entries.
// Units are the library's: metres, seconds, radians.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

// Particle flags the solver acts on; every other bit is kept as given.
constexpr uint32_t kParticleZombie = 1u << 1;    // removed at the next step
constexpr uint32_t kParticleWall = 1u << 2;      // never moves
constexpr uint32_t kParticleViscous = 1u << 5;   // shares velocity with its neighbours
// Group flags.
constexpr uint32_t kGroupRigid = 1u << 1;        // moves as one rigid piece
constexpr uint32_t kGroupCanBeEmpty = 1u << 2;   // outlives its last particle
// No world holds more particles than this, whatever its maximum count says.
constexpr int32_t kMaxParticlesPerWorld = 200000;

struct SParticleColour {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool IsZero() const { return (r | g | b | a) == 0; }
};

struct SParticleGroup {
    int32_t first = 0;   // particle range [first, last)
    int32_t last = 0;
    uint32_t groupFlags = 0;
    float strength = 1.0f;
    int32_t userData = 0;
    b2Vec2 position{0.0f, 0.0f};   // the group transform: rigid groups carry it along
    float angle = 0.0f;
    int32_t tableIndex = -1;       // its entry in the group table, -1 when it has none
    int32_t Count() const { return last - first; }
};

// The group a script is describing, kept between groups.
struct SParticleGroupDef {
    uint32_t flags = 0;
    uint32_t groupFlags = 0;
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
    b2Vec2 linearVelocity{0.0f, 0.0f};
    float angularVelocity = 0.0f;
    SParticleColour colour;
    float strength = 1.0f;
    int32_t userData = 0;
    std::unique_ptr<b2Shape> shape;   // kept for the next groups
    std::vector<b2Vec2> points;       // an empty polygon's points
};

// Mass values of a group computed from its particles.
struct SParticleGroupStats {
    float mass = 0.0f;
    float inertia = 0.0f;
    b2Vec2 centre{0.0f, 0.0f};
    b2Vec2 velocity{0.0f, 0.0f};
    float angularVelocity = 0.0f;
};

class CParticleSystem {
public:
    CParticleSystem() = default;
    CParticleSystem(const CParticleSystem&) = delete;
    CParticleSystem& operator=(const CParticleSystem&) = delete;

    int32_t Count() const { return static_cast<int32_t>(flags.size()); }
    // The index of the new particle, or -1 when the system is full.
    int32_t CreateParticle(uint32_t particleFlags, b2Vec2 p, b2Vec2 v, SParticleColour c, int32_t user);
    // Marks the particle for removal at the next step.
    void DestroyParticle(int32_t index);
    // Marks every particle inside the placed shape; the number marked.
    int32_t DestroyInShape(const b2Shape& shape, const b2Transform& xf);
    // Fills the shape, placed by the definition, with particles one diameter
    // apart; null when they would not fit in a world (refused and reported).
    SParticleGroup* CreateGroup(const SParticleGroupDef& def, const b2Shape* shape);
    // Moves b's particles into a and destroys b.
    void JoinGroups(SParticleGroup* a, SParticleGroup* b);
    void DestroyGroupParticles(SParticleGroup* group);
    SParticleGroupStats GroupStats(const SParticleGroup& group) const;
    // Mass of one particle: its lattice cell of one diameter square.
    float ParticleMass() const { return density * 4.0f * radius * radius; }

    // The group table: an entry index per group, null entries free.
    int32_t AddToTable(SParticleGroup* group);
    SParticleGroup* FromTable(int32_t index) const;
    void RemoveFromTable(SParticleGroup* group);
    int32_t TableSize() const { return static_cast<int32_t>(table.size()); }

    // One sub-step of dt seconds in the world (gravity, fixtures).
    void Step(b2World& world, float dt);

    // Settings.
    int32_t maxCount = 0;   // 0: no limit but the world's
    float radius = 0.5f;
    float density = 1.0f;
    float damping = 1.0f;
    float gravityScale = 1.0f;
    // Set once a particle has been given a colour other than all zero.
    bool hasColours = false;

    // Particles, one entry each per index.
    std::vector<uint32_t> flags;
    std::vector<b2Vec2> position;
    std::vector<b2Vec2> velocity;
    std::vector<SParticleColour> colour;
    std::vector<int32_t> userData;
    std::vector<SParticleGroup*> owner;

private:
    struct SContact {
        int32_t i, j;
        float weight;   // 1 touching centres, 0 one diameter apart
        b2Vec2 normal;  // from i to j
    };
    void Append(uint32_t particleFlags, b2Vec2 p, b2Vec2 v, SParticleColour c, int32_t user, SParticleGroup* group);
    // Reorders the particles so that every group is one range again, drops
    // the marked ones when asked and destroys groups left empty.
    void Regroup(bool dropZombies);
    void DestroyGroup(SParticleGroup* group);
    void BuildGrid();
    void FindContacts();
    void SolvePairs(float dt);
    void SolveRigidGroups(float dt);
    void CollideWithFixtures(b2World& world);
    void PushOutOfFixture(b2Fixture* fixture, int32_t child);
    template <typename Visit>
    void ForParticlesIn(const b2AABB& box, Visit visit) const;

    std::vector<std::unique_ptr<SParticleGroup>> groups_;
    std::vector<SParticleGroup*> table;
    bool hasZombies_ = false;
    // Neighbour search: particles sorted by hashed grid cell.
    float cellSize_ = 1.0f;
    uint32_t cellMask_ = 0;
    std::vector<int32_t> cellStart_;   // cellMask_ + 2 entries
    std::vector<int32_t> sorted_;
    std::vector<uint32_t> cellOf_;
    std::vector<SContact> contacts_;
    std::vector<float> weight_;
};
