// The game's particle vocabulary, made once at start-up: the decal cap, the
// front and ground particle systems and every particle type, each kept in a
// global of its own. Effects only write settings into these types and emit
// them; nothing creates or destroys a system or a type later.
#include "game/scripts/particles/Particles.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

namespace spr = qvx::ids::sprite;
namespace G = qvx::G;

constexpr double kPartFxDecalCap = 300;
constexpr double kPartFxFrontDepth = -99997;
constexpr double kPartFxGroundDepth = 997;
constexpr int kPartFxShapeRing = 6;

// The runner's colour constants the table uses (0xBBGGRR).
constexpr double c_white = 0xFFFFFF, c_yellow = 0x00FFFF, c_orange = 0x40A0FF, c_red = 0x0000FF,
                 c_aqua = 0xFFFF00, c_blue = 0xFF0000, c_purple = 0x800080, c_fuchsia = 0xFF00FF,
                 c_green = 0x008000, c_gray = 0x808080;

// How a type shows its sprite: the three frame flags of part_type_sprite
// (animate, stretch, random), or the built-in ring shape.
enum PartFxLook { kAnim, kLoop, kRandomFrame, kFrameZero, kRing };

struct PartFxRange {
    double min = 0, max = 0, increment = 0, wiggle = 0;
    bool relative = false;   // orientation only: the angle added to the direction
};
struct PartFxValues {
    int count = 0;           // 0: the setting is not made
    double v[3] = {0, 0, 0};
};

// One particle type as the start-up leaves it. A setting left out keeps the
// default of a new type (life 100, alpha 1, white, normal blending, size and
// scale 1, no motion, gravity 0 towards 270).
struct PartFxType {
    G::GlobalSlot global;
    int sprite;
    PartFxLook look;
    PartFxRange life = {100, 100};
    PartFxValues alpha = {};
    PartFxValues colour = {};
    bool add = false;
    PartFxRange ang = {};
    PartFxRange dir = {};
    PartFxRange spd = {};
    PartFxRange size = {1, 1};
    PartFxRange scale = {1, 1};
    PartFxRange grav = {0, 270};
};

// Every type, in creation order.
const PartFxType kPartFxTypes[] = {
    {.global = G::p_soul, .sprite = spr::spr_soul_move, .look = kRandomFrame, .life = {8, 8},
     .alpha = {3, 0.6, 0.8, 0.3}, .colour = {1, 0xFA00B4}, .add = true},
    {.global = G::p_screamingskull, .sprite = spr::spr_deathblast, .look = kAnim, .life = {15, 15},
     .alpha = {3, 1, 1, 0}, .add = true},
    {.global = G::p_bonespear, .sprite = spr::spr_bone_spear, .look = kAnim, .life = {15, 15}, .alpha = {3, 1, 1, 0},
     .add = true},
    {.global = G::p_baneofthedead, .sprite = spr::spr_baneofthedead, .look = kAnim, .life = {25, 30},
     .alpha = {3, 1, 1, 0}},
    {.global = G::p_infection, .sprite = spr::spr_infection, .look = kRandomFrame, .life = {25, 30},
     .alpha = {3, 0.6, 0.9, 0.6}, .add = true, .ang = {0, 359, 0, 0, false}, .dir = {0, 359, 0, 2},
     .spd = {0.7, 0.8, -0.03, 0}},
    {.global = G::p_bloodcurse, .sprite = spr::spr_curse_blood, .look = kAnim, .life = {60, 60},
     .alpha = {3, 0.8, 1, 0.7}, .add = true},
    {.global = G::p_fleshrot, .sprite = spr::spr_curse_flesh_rot, .look = kAnim, .life = {60, 60},
     .alpha = {3, 0.8, 1, 0.7}, .add = true},
    {.global = G::p_mindtorture, .sprite = spr::spr_curse_mind_torture, .look = kAnim, .life = {60, 60},
     .alpha = {3, 0.8, 1, 0.7}, .add = true},
    {.global = G::p_corruption, .sprite = spr::spr_curse_corruption, .look = kAnim, .life = {60, 60},
     .alpha = {3, 0.8, 1, 0.7}, .add = true},
    {.global = G::p_frozenflesh, .sprite = spr::spr_curse_frozen_flesh, .look = kAnim, .life = {60, 60},
     .alpha = {3, 0.8, 1, 0.7}, .add = true},
    {.global = G::p_ruin, .sprite = spr::spr_curse_ruin, .look = kAnim, .life = {60, 60}, .alpha = {3, 0.8, 1, 0.7},
     .add = true},
    {.global = G::p_frozenfate, .sprite = spr::spr_curse_frozen_fate, .look = kAnim, .life = {60, 60},
     .alpha = {3, 0.8, 1, 0.7}, .add = true},
    {.global = G::p_curseofdoom, .sprite = spr::spr_curse_of_doom, .look = kAnim, .life = {60, 60},
     .alpha = {3, 0.8, 1, 0.7}, .add = true},
    {.global = G::p_handofdeath, .sprite = spr::spr_curse_hand_of_death, .look = kAnim, .life = {60, 60},
     .alpha = {3, 0.8, 1, 0.7}, .add = true},
    {.global = G::p_curseofwoe, .sprite = spr::spr_curse_of_woe, .look = kAnim, .life = {60, 60},
     .alpha = {3, 0.8, 1, 0.7}, .add = true},
    {.global = G::p_curseofterror, .sprite = spr::spr_curse_of_terror, .look = kAnim, .life = {60, 60},
     .alpha = {3, 0.8, 1, 0.7}, .add = true},
    {.global = G::p_curseofreckoning, .sprite = spr::spr_curse_of_reckoning, .look = kAnim, .life = {60, 60},
     .alpha = {3, 0.8, 1, 0.7}, .add = true},
    {.global = G::p_bonecurse, .sprite = spr::spr_curse_bone, .look = kAnim, .life = {60, 60},
     .alpha = {3, 0.8, 1, 0.7}, .add = true},
    {.global = G::p_frostnova, .sprite = spr::spr_frost_nova_part, .look = kAnim, .life = {20, 30},
     .alpha = {3, 0.8, 1, 0}, .add = true, .ang = {0, 359, 0, 0, true}},
    {.global = G::p_explosion_absorb, .sprite = spr::spr_holylight2, .look = kAnim, .life = {10, 10},
     .alpha = {3, 0.8, 1, 0}, .colour = {1, 0x0046FF}, .add = true, .ang = {0, 359, 0, 0, false}},
    {.global = G::p_itemstack, .sprite = spr::spr_holy_star, .look = kFrameZero, .life = {6, 6},
     .alpha = {3, 0.8, 1, 0}, .add = true, .scale = {0.3, 0.3}},
    {.global = G::p_lightning_spark, .sprite = spr::spr_lightning_spark, .look = kRandomFrame, .life = {7, 12},
     .alpha = {3, 1, 1, 0.5}, .add = true, .ang = {0, 0, 0, 0, true}, .dir = {45, 135, 0, 0}, .spd = {4, 5, -0.03, 0},
     .grav = {0.1, 270}},
    {.global = G::p_bouldertrail, .sprite = spr::spr_boulder_small, .look = kAnim, .life = {30, 30},
     .alpha = {3, 0.5, 0.8, 0.3}, .colour = {1, c_gray}, .ang = {0, 359, 0, 0, false}, .dir = {90, 90, 0, 0},
     .spd = {0.1, 0.1, -0.003, 0}, .size = {0.6, 1.1, -0.01, 0}},
    {.global = G::p_icechunktrail, .sprite = spr::spr_ice_chunk_small, .look = kAnim, .life = {30, 30},
     .alpha = {3, 0.5, 0.8, 0.3}, .add = true, .ang = {0, 359, 0, 0, false}, .dir = {90, 90, 0, 0},
     .spd = {0.1, 0.1, -0.003, 0}, .size = {0.6, 1.1, -0.01, 0}},
    {.global = G::p_boulderfrag, .sprite = spr::spr_boulder_small, .look = kAnim, .life = {30, 30},
     .alpha = {3, 0.8, 1, 0.3}, .ang = {0, 359, 0, 0, false}, .dir = {60, 120, 0, 0}, .spd = {2, 2, 0, 0},
     .size = {0.3, 0.7, 0, 0}, .grav = {0.1, 270}},
    {.global = G::p_icechunkfrag, .sprite = spr::spr_ice_chunk_small, .look = kAnim, .life = {30, 30},
     .alpha = {3, 0.8, 1, 0.3}, .ang = {0, 359, 0, 0, false}, .dir = {60, 120, 0, 0}, .spd = {2, 2, 0, 0},
     .size = {0.3, 0.7, 0, 0}, .grav = {0.1, 270}},
    {.global = G::p_punch, .sprite = spr::spr_impact_punch, .look = kAnim, .life = {30, 30}, .alpha = {3, 0.8, 1, 0.3},
     .add = true},
    {.global = G::p_razorwind, .sprite = spr::spr_razor_wind, .look = kAnim, .life = {30, 30},
     .alpha = {3, 0.8, 1, 0.3}, .add = true},
    {.global = G::p_claw, .sprite = spr::spr_impact_claw, .look = kAnim, .life = {30, 30}, .alpha = {3, 0.8, 1, 0.3},
     .add = true},
    {.global = G::p_sword1, .sprite = spr::spr_sword_cut, .look = kAnim, .life = {30, 30}, .alpha = {3, 0.8, 1, 0.3},
     .add = true},
    {.global = G::p_molten_steel, .sprite = spr::spr_molten_steel, .look = kAnim, .life = {60, 60},
     .alpha = {3, 0.8, 1, 0.3}, .add = true},
    {.global = G::p_shield1, .sprite = spr::spr_shield_particle_1, .look = kRandomFrame, .life = {60, 60},
     .alpha = {3, 0.8, 1, 0.3}, .colour = {1, c_yellow}, .add = true},
    {.global = G::p_shield2, .sprite = spr::spr_shield_particle_1, .look = kRandomFrame, .life = {30, 30},
     .alpha = {3, 0.8, 1, 0.3}, .colour = {1, c_purple}, .add = true, .size = {1, 1, 0.3, 0}},
    {.global = G::p_fragment, .sprite = spr::spr_metal_fragment, .look = kRandomFrame, .life = {15, 15},
     .alpha = {3, 0.8, 1, 0.3}, .colour = {1, c_red}, .add = true, .size = {1, 1, -0.03, 0}},
    {.global = G::p_damage_circle, .sprite = -1, .look = kRing, .life = {5, 5}, .colour = {1, c_white}},
    {.global = G::p_stormcloud, .sprite = spr::spr_cloud, .look = kRandomFrame, .life = {20, 30},
     .alpha = {3, 0.3, 0.5, 0}, .dir = {0, 359, 0, 0.1}, .spd = {0.3, 0.4, -0.001, 0}},
    {.global = G::p_holy_glow, .sprite = spr::spr_holylight2, .look = kAnim, .life = {20, 30}, .alpha = {3, 1, 0.9, 0},
     .add = true, .ang = {0, 359, 0, 0, false}, .dir = {0, 359, 0, 0.1}, .spd = {2, 2.2, -0.001, 0}},
    {.global = G::p_healthdrop, .sprite = spr::spr_healthdrop, .look = kFrameZero, .life = {6, 6},
     .alpha = {3, 0.8, 8, 0}, .add = true},
    {.global = G::p_manadrop, .sprite = spr::spr_manadrop, .look = kFrameZero, .life = {6, 6}, .alpha = {3, 0.8, 8, 0},
     .add = true},
    {.global = G::p_currency, .sprite = spr::spr_mem_frag, .look = kFrameZero, .life = {6, 6}, .alpha = {3, 0.8, 8, 0},
     .add = true},
    {.global = G::p_ghost, .sprite = spr::spr_skullsmoke_1, .look = kRandomFrame, .life = {4, 4},
     .alpha = {3, 0.3, 0.3, 0}, .colour = {3, c_aqua, c_blue, c_white}, .add = true, .ang = {0, 359, 0, 0, false}},
    {.global = G::p_scorch_big, .sprite = spr::spr_scorch_large, .look = kRandomFrame, .life = {600, 600},
     .alpha = {3, 0.8, 0.8, 0}, .ang = {0, 359, 0, 0, false}},
    {.global = G::p_scorch_med, .sprite = spr::spr_scorch_medium, .look = kRandomFrame, .life = {600, 600},
     .alpha = {3, 0.8, 0.8, 0}, .ang = {0, 359, 0, 0, false}},
    {.global = G::p_scorch_small, .sprite = spr::spr_scorch_small, .look = kRandomFrame, .life = {600, 600},
     .alpha = {3, 0.8, 0.8, 0}, .ang = {0, 359, 0, 0, false}},
    {.global = G::p_blood_ground, .sprite = spr::spr_blood_ground, .look = kRandomFrame, .life = {600, 600},
     .alpha = {3, 0.8, 0.8, 0}, .ang = {0, 359, 0, 0, false}},
    {.global = G::p_blood_ground_spider, .sprite = spr::spr_blood_spider_ground, .look = kRandomFrame,
     .life = {600, 600}, .alpha = {3, 0.8, 0.8, 0}, .ang = {0, 359, 0, 0, false}},
    {.global = G::p_blood_ground_beholder, .sprite = spr::spr_blood_beholder_ground, .look = kRandomFrame,
     .life = {600, 600}, .alpha = {3, 0.8, 0.8, 0}, .ang = {0, 359, 0, 0, false}},
    {.global = G::p_crack_big, .sprite = spr::spr_shockwave, .look = kRandomFrame, .life = {600, 600},
     .alpha = {3, 0.8, 0.8, 0}},
    {.global = G::p_blood, .sprite = spr::spr_blood, .look = kRandomFrame, .life = {20, 30}, .alpha = {3, 1, 0.9, 0},
     .ang = {0, 359, 0, 0, false}, .dir = {0, 359, 0, 0}, .spd = {3, 5, -0.2, 0}},
    {.global = G::p_bone, .sprite = spr::spr_bones, .look = kRandomFrame, .life = {20, 30}, .alpha = {3, 1, 0.9, 0},
     .add = true, .ang = {0, 359, 0, 0, false}, .dir = {0, 359, 0, 0}, .spd = {3, 5, -0.1, 0}},
    {.global = G::p_explosion1, .sprite = spr::spr_explosivepunch, .look = kAnim, .life = {20, 20},
     .alpha = {3, 0.5, 1, 0}, .colour = {3, c_yellow, c_orange, c_red}, .add = true, .ang = {0, 359, 0, 0, false}},
    {.global = G::p_explosion2, .sprite = spr::spr_explosion_2, .look = kRandomFrame, .life = {25, 30},
     .alpha = {3, 0.5, 1, 0}, .colour = {3, c_yellow, c_orange, c_red}, .add = true, .ang = {0, 359, 0, 0, false},
     .dir = {0, 359, 1, 0}, .spd = {2, 3, -0.1, 0}},
    {.global = G::p_explosion_fragment, .sprite = spr::spr_explosion_fragment, .look = kRandomFrame, .life = {10, 20},
     .alpha = {3, 0.5, 1, 0}, .colour = {3, c_yellow, c_orange, c_red}, .add = true, .ang = {0, 359, 0, 0, false},
     .dir = {0, 359, 1, 0}, .spd = {8, 9, -0.05, 0}},
    {.global = G::p_burn_ground, .sprite = spr::spr_flames, .look = kAnim, .life = {25, 30}, .alpha = {3, 0.5, 1, 0},
     .add = true, .ang = {0, 0, 0, 3, false}, .size = {0.5, 1, 0, 0.01}},
    {.global = G::p_burn_ground_small, .sprite = spr::spr_flames, .look = kAnim, .life = {25, 30},
     .alpha = {3, 0.5, 1, 0}, .add = true, .ang = {0, 0, 0, 3, false}, .size = {0.3, 0.4, 0, 0.01}},
    {.global = G::p_burn, .sprite = spr::spr_burn, .look = kAnim, .life = {25, 30}, .alpha = {3, 0.5, 1, 0},
     .add = true, .ang = {0, 0, 0, 3, false}, .dir = {85, 95, 0, 0.1}, .spd = {2, 3, -0.1, 0}},
    {.global = G::p_lightning, .sprite = spr::spr_electric_line, .look = kFrameZero, .life = {6, 6},
     .colour = {3, 0xE6FF00, c_white, 0xE6FF00}, .add = true, .ang = {0, 359, 0, 45, false}},
    {.global = G::p_lightning_nova, .sprite = spr::spr_electric_line, .look = kFrameZero, .life = {6, 6},
     .colour = {3, 0xE6FF00, c_white, 0xE6FF00}, .add = true, .ang = {0, 359, 0, 45, false}},
    {.global = G::p_sludge, .sprite = spr::spr_sludge_bubble, .look = kAnim, .life = {15, 30},
     .alpha = {3, 1, 0.9, 0.9}, .colour = {3, 0x32B5AC, c_yellow, 0x32B5AC}, .add = true},
    {.global = G::p_psn_nova, .sprite = spr::spr_psn, .look = kRandomFrame, .life = {100, 100},
     .colour = {3, 0x32B5AC, c_yellow, 0x32B5AC}, .add = true},
    {.global = G::p_poison_cloud_nova, .sprite = spr::spr_poison_smoke1, .look = kAnim, .life = {100, 100},
     .colour = {3, 0x32B5AC, c_yellow, 0x32B5AC}, .add = true},
    {.global = G::p_psn, .sprite = spr::spr_psn, .look = kRandomFrame, .life = {25, 30},
     .colour = {3, 0x32B5AC, c_yellow, 0x32B5AC}, .add = true, .ang = {0, 359, 0, 0, false}, .dir = {0, 359, 0, 2},
     .spd = {0.7, 0.8, -0.03, 0}},
    {.global = G::p_chill, .sprite = spr::spr_chill, .look = kRandomFrame, .life = {25, 30}, .alpha = {3, 0.5, 1, 0},
     .colour = {3, c_aqua, c_white, c_white}, .add = true, .ang = {0, 359, 0, 0, false}, .dir = {85, 95, 0, 90},
     .spd = {0.5, 0.5, 0, 0}},
    {.global = G::p_chill_whirl, .sprite = spr::spr_chill, .look = kRandomFrame, .life = {25, 30},
     .alpha = {3, 0.5, 1, 0}, .colour = {3, c_aqua, c_white, c_white}, .add = true, .ang = {0, 359, 0, 0, false},
     .dir = {0, 259, 6, 0.1}, .spd = {2, 2, 0, 0}},
    {.global = G::p_splinter, .sprite = spr::spr_splinter, .look = kAnim, .life = {15, 15}, .alpha = {3, 1, 1, 0},
     .add = true, .ang = {0, 359, 0, 0, true}, .dir = {0, 359, 0, 0}, .spd = {2, 2, -0.05, 0}},
    {.global = G::p_bleed, .sprite = spr::spr_bleed, .look = kAnim, .life = {15, 30}, .alpha = {3, 0.5, 1, 0}},
    {.global = G::p_candle, .sprite = spr::spr_candle, .look = kRandomFrame, .life = {25, 30}, .alpha = {3, 0.5, 1, 0},
     .colour = {3, c_yellow, c_orange, c_red}, .add = true, .ang = {-5, 5, 0, 0, true},
     .size = {0.5, 0.5, 0.01, 0.02}},
    {.global = G::p_candle_blu, .sprite = spr::spr_candle, .look = kRandomFrame, .life = {25, 30},
     .alpha = {3, 0.5, 1, 0}, .colour = {3, c_white, c_aqua, c_blue}, .add = true, .ang = {-5, 5, 0, 0, true},
     .size = {0.5, 0.5, 0.01, 0.02}},
    {.global = G::p_dragonbomb, .sprite = spr::spr_impact_dragon, .look = kAnim, .life = {20, 30},
     .alpha = {3, 0.8, 1, 0}, .add = true},
    {.global = G::p_flamewrath, .sprite = spr::spr_impact_dragon, .look = kAnim, .life = {20, 30},
     .alpha = {3, 0.8, 1, 0}, .add = true, .ang = {0, 359, 0, 0, true}},
    {.global = G::p_freezingbreath, .sprite = spr::spr_chill, .look = kAnim, .life = {20, 30}, .alpha = {3, 0.8, 1, 0},
     .add = true, .ang = {0, 359, 1, 0, false}, .dir = {0, 359, 0, 0}, .spd = {3, 3, -0.01, 0}},
    {.global = G::p_warcry, .sprite = spr::spr_warcry, .look = kAnim, .life = {30, 30}, .alpha = {3, 0.8, 1, 0.6},
     .add = true},
    {.global = G::p_shout, .sprite = spr::spr_warcry, .look = kAnim, .life = {30, 30}, .alpha = {3, 0.8, 1, 0.6},
     .add = true},
    {.global = G::p_slam, .sprite = spr::spr_slam2, .look = kFrameZero, .life = {10, 10}, .alpha = {3, 1, 0, 1},
     .colour = {2, c_white, c_orange}, .add = true, .scale = {2, 2}},
    {.global = G::p_slam2, .sprite = spr::spr_slam, .look = kRandomFrame, .life = {60, 60}, .alpha = {3, 1, 1, 0},
     .colour = {2, c_white, c_orange}, .add = true},
    {.global = G::p_shieldtoss, .sprite = spr::spr_shield_particle_1, .look = kRandomFrame, .life = {20, 30},
     .alpha = {3, 0.5, 0.6, 0}, .colour = {1, c_yellow}, .add = true, .ang = {0, 359, 1, 0, true}},
    {.global = G::p_shieldtoss2, .sprite = spr::spr_shield_toss, .look = kFrameZero, .life = {30, 30},
     .alpha = {3, 0.5, 1, 0}, .dir = {0, 359, 0, 0}, .size = {1, 1, 0.1, 0}},
    {.global = G::p_whirlwind, .sprite = spr::spr_whirlwind, .look = kFrameZero, .life = {10, 10}, .alpha = {2, 1, 0.5},
     .colour = {2, c_white, c_red}, .add = true, .ang = {0, 359, 0, 0, true}, .dir = {-90, 0, 0, 0}, .scale = {2, 2}},
    {.global = G::p_thunderstrike, .sprite = spr::spr_thunderstrike, .look = kAnim, .life = {20, 20},
     .alpha = {3, 0.8, 1, 0.8}, .add = true, .ang = {-15, 15, 0, 0, false}},
    {.global = G::p_holylight, .sprite = spr::spr_holylight2, .look = kAnim, .life = {20, 30}, .alpha = {3, 1, 0.9, 0},
     .add = true, .ang = {0, 359, 0, 0, false}, .dir = {80, 100, 0, 0.1}, .spd = {0.2, 0.3, -0.01, 0}},
    {.global = G::p_holylightbeam, .sprite = spr::spr_holylightbeam, .look = kFrameZero, .life = {3, 3},
     .alpha = {2, 0.5, 0}, .add = true},
    {.global = G::p_holylightbeam_long, .sprite = spr::spr_holylightbeam, .look = kFrameZero, .life = {30, 30},
     .alpha = {3, 0.5, 1, 0}, .add = true},
    {.global = G::p_blessing, .sprite = spr::spr_blessing, .look = kAnim, .life = {20, 20}, .alpha = {3, 1, 0.9, 0},
     .add = true},
    {.global = G::p_leafwind, .sprite = spr::spr_twister1, .look = kAnim, .life = {20, 20}, .alpha = {3, 1, 0.9, 0},
     .add = true},
    {.global = G::p_holy_hammer, .sprite = spr::spr_holy_hammer2, .look = kFrameZero, .life = {10, 10},
     .alpha = {3, 0.8, 0.8, 0}, .add = true},
    {.global = G::p_holy_blade, .sprite = spr::spr_sword_dance, .look = kFrameZero, .life = {10, 10},
     .alpha = {3, 0.8, 0.8, 0}, .add = true, .scale = {0.5, 0.5}},
    {.global = G::p_arrowhail, .sprite = spr::spr_arrow_trail, .look = kRandomFrame, .life = {10, 10},
     .alpha = {2, 0.5, 0}, .colour = {1, c_aqua}, .add = true},
    {.global = G::p_arrowtrail, .sprite = spr::spr_arrow_trail, .look = kRandomFrame, .life = {10, 10},
     .alpha = {2, 0.5, 0}, .add = true},
    {.global = G::p_multishot, .sprite = spr::spr_arrow_trail, .look = kRandomFrame, .life = {10, 10},
     .alpha = {2, 0.5, 0}, .colour = {1, c_green}, .add = true},
    {.global = G::p_explosiveshot, .sprite = spr::spr_arrow_trail, .look = kRandomFrame, .life = {10, 10},
     .alpha = {2, 0.5, 0}, .colour = {1, c_red}, .add = true},
    {.global = G::p_acid_rain, .sprite = spr::spr_acid_rain, .look = kRandomFrame, .life = {10, 10},
     .alpha = {3, 1, 0.9, 0}, .add = true},
    {.global = G::p_arrow, .sprite = spr::spr_arrow_trail, .look = kRandomFrame, .life = {10, 10}, .alpha = {2, 0.5, 0},
     .colour = {1, c_white}, .add = true},
    {.global = G::p_piercing, .sprite = spr::spr_wind_effect1, .look = kRandomFrame, .life = {20, 30},
     .alpha = {2, 0.5, 0}, .add = true, .ang = {0, 359, 1, 0, true}, .dir = {0, 359, 0, 0}, .spd = {0.2, 1, -0.1, 0}},
    {.global = G::p_thunder, .sprite = spr::spr_thunderstrike, .look = kAnim, .life = {20, 20},
     .alpha = {3, 0.8, 1, 0.8}, .add = true, .ang = {-15, 15, 0, 0, false}},
    {.global = G::p_spore, .sprite = spr::spr_spore, .look = kRandomFrame, .life = {20, 30}, .alpha = {3, 1, 0.9, 0},
     .colour = {3, 0x32B5AC, c_orange, 0x32B5AC}, .add = true, .ang = {0, 359, 0, 30, false}, .dir = {0, 359, 6, 0.1},
     .spd = {1, 2, -0.03, 0}},
    {.global = G::p_hail, .sprite = spr::spr_hail, .look = kFrameZero, .life = {10, 10}, .alpha = {3, 0.9, 0.7, 0},
     .add = true, .ang = {0, 359, 0, 0, false}, .size = {1, 1, -0.08, 0}, .scale = {0.5, 0.5}},
    {.global = G::p_hail_burst, .sprite = spr::spr_hail, .look = kFrameZero, .life = {25, 25},
     .alpha = {3, 0.9, 0.7, 0}, .add = true, .ang = {0, 359, 0, 0, false}, .dir = {45, 135, 0, 0},
     .spd = {2, 2.5, 0, 0}, .scale = {0.5, 0.5}, .grav = {0.1, 270}},
    {.global = G::p_hail_shatter, .sprite = spr::spr_hail, .look = kFrameZero, .life = {15, 15},
     .alpha = {3, 0.9, 0.7, 0}, .add = true, .ang = {0, 359, 0, 0, false}, .dir = {0, 359, 0, 0},
     .spd = {2, 2.5, -0.01, 0}, .scale = {0.5, 0.5}},
    {.global = G::p_firebomb, .sprite = spr::spr_burn, .look = kRandomFrame, .life = {25, 30}, .alpha = {3, 0.5, 1, 0},
     .colour = {3, c_yellow, c_yellow, c_orange}, .add = true, .spd = {2, 3, -0.1, 0}},
    {.global = G::p_hellfire, .sprite = spr::spr_hellfire, .look = kRandomFrame, .life = {10, 10},
     .alpha = {3, 0.5, 1, 1}, .add = true, .dir = {315, 315, 0, 0}, .spd = {10, 10, 0, 0}},
    {.global = G::p_magic, .sprite = spr::spr_magic_missile, .look = kRandomFrame, .life = {10, 10},
     .alpha = {3, 0.1, 0.7, 0}, .add = true},
    {.global = G::p_frostblitz, .sprite = spr::spr_ice_spear_thin, .look = kRandomFrame, .life = {10, 10},
     .alpha = {2, 0.5, 0}, .colour = {2, c_white, c_aqua}, .add = true},
    {.global = G::p_icicle, .sprite = spr::spr_icicle, .look = kAnim, .life = {30, 30}, .alpha = {1, 0.8}, .add = true,
     .dir = {-10, 10, 0, 0}, .scale = {0.5, 0.5}},
    {.global = G::p_skullblast1, .sprite = spr::spr_skullsmoke_1, .look = kRandomFrame, .life = {10, 15},
     .alpha = {3, 0.9, 0.7, 0.2}, .colour = {1, c_green}, .add = true, .ang = {0, 359, 0, 0, true},
     .dir = {0, 359, 0, 0}, .spd = {1, 1, -0.01, 0}, .scale = {0.2, 0.2}},
    {.global = G::p_plague1, .sprite = spr::spr_plague1, .look = kRandomFrame, .life = {10, 15},
     .alpha = {3, 0.9, 0.7, 0.2}, .add = true, .ang = {0, 359, 0, 0, false}, .dir = {0, 359, 0, 0},
     .spd = {0.01, 0.02, 0, 0}},
    {.global = G::p_vampirism_debuff, .sprite = spr::spr_vampirism_2, .look = kRandomFrame, .life = {4, 4},
     .alpha = {1, 0.9}, .add = true},
    {.global = G::p_vampirism, .sprite = spr::spr_vampirism_1, .look = kRandomFrame, .life = {10, 15},
     .alpha = {3, 0.9, 0.7, 0.2}, .add = true, .ang = {0, 359, 0, 0, false}, .dir = {0, 359, 0, 0},
     .spd = {0.01, 0.02, 0, 0}},
    {.global = G::p_vampirism2, .sprite = spr::spr_vampirism_1, .look = kRandomFrame, .life = {10, 15},
     .alpha = {3, 0.9, 0.7, 0.2}, .add = true, .ang = {0, 359, 0, 0, false}, .dir = {0, 359, 0, 0},
     .spd = {0.01, 0.02, 0, 0}},
    {.global = G::p_vampirism3, .sprite = spr::spr_vampirism_4, .look = kRandomFrame, .life = {10, 15},
     .alpha = {3, 0.9, 0.7, 0.2}, .add = true, .ang = {0, 359, 0, 0, false}, .dir = {0, 359, 0, 0},
     .spd = {0.01, 0.02, 0, 0}},
    {.global = G::p_magicmissile2, .sprite = spr::spr_magic_missile, .look = kRandomFrame, .life = {10, 10},
     .alpha = {2, 0.5, 0}, .colour = {1, c_fuchsia}, .add = true, .ang = {0, 359, 0, 0, true}},
    {.global = G::p_deathblast, .sprite = spr::spr_fear, .look = kFrameZero, .life = {15, 20},
     .alpha = {3, 0.4, 0.5, 0}, .add = true, .size = {0.1, 0.1, 0.1, 0}},
    {.global = G::p_reaper, .sprite = spr::spr_fear, .look = kFrameZero, .life = {40, 50}, .alpha = {3, 0.9, 0.7, 0},
     .add = true, .dir = {0, 359, 5, 0}, .spd = {1, 1, -0.003, 0}, .size = {0.1, 0.1, 0.1, 0}},
    {.global = G::p_bonestorm, .sprite = spr::spr_gibs_bone, .look = kRandomFrame, .life = {40, 50},
     .alpha = {3, 0.9, 0.7, 0}, .add = true, .ang = {0, 359, 10, 3, false}, .dir = {0, 359, 5, 0.1},
     .spd = {5, 5, 0, 0}},
    {.global = G::p_bloodorb, .sprite = spr::spr_blood_orb, .look = kLoop, .life = {25, 30}, .alpha = {3, 0.5, 1, 0},
     .add = true, .ang = {0, 359, 0, 0, false}, .dir = {0, 359, 0, 0.1}, .spd = {0.1, 0.2, 0, 0}},
    {.global = G::p_mysteryorb, .sprite = spr::spr_rainbow_orb, .look = kLoop, .life = {25, 30},
     .alpha = {3, 0.5, 1, 0}, .add = true, .ang = {0, 359, 0, 0, false}, .dir = {0, 359, 0, 0.1},
     .spd = {0.1, 0.2, 0, 0}},
    {.global = G::p_poison, .sprite = spr::spr_poison_smoke1, .look = kAnim, .life = {30, 60},
     .alpha = {3, 0.9, 0.7, 0.5}, .colour = {1, 0x32B5AC}, .add = true, .ang = {0, 359, 0, 0, false}},
    {.global = G::p_poison2, .sprite = spr::spr_poison_smoke1, .look = kAnim, .life = {30, 60},
     .alpha = {3, 0.9, 0.7, 0.5}, .colour = {1, c_purple}, .add = true, .ang = {0, 359, 0, 0, false}},
    {.global = G::p_poison3, .sprite = spr::spr_poison_smoke1, .look = kAnim, .life = {30, 60},
     .alpha = {3, 0.7, 1, 0.5}, .colour = {1, 0x32B5AC}, .add = true, .ang = {0, 359, 0, 0, false}},
    {.global = G::p_holy_nova, .sprite = spr::spr_holy_nova, .look = kRandomFrame, .life = {20, 20},
     .alpha = {3, 1, 0.9, 0}, .add = true, .ang = {0, 359, 0, 0, false}, .dir = {0, 359, 0, 0},
     .spd = {7, 7, -0.4, 0}},
    {.global = G::p_burn_nova, .sprite = spr::spr_burn, .look = kRandomFrame, .life = {20, 20}, .alpha = {3, 1, 0.9, 0},
     .add = true, .ang = {0, 0, 0, 1, false}, .dir = {0, 359, 0, 0}, .spd = {7, 7, -0.4, 0}},
    {.global = G::p_ice_nova, .sprite = spr::spr_ice_spear_thin, .look = kFrameZero, .life = {100, 100},
     .alpha = {3, 1, 0.9, 0}, .add = true},
};

bool PartFxIsDefault(const PartFxRange& r, double value)
{
    return r.min == value && r.max == value && r.increment == 0 && r.wiggle == 0 && !r.relative;
}

} // namespace

QVX_SCRIPT_NO_VALUE(partSysIni)
{
    Global(G::max_decals) = kPartFxDecalCap;
    Global(G::ps_spell) = Call(F::part_system_create);
    Global(G::ps_deep) = Call(F::part_system_create);
    Call(F::part_system_depth, {Global(G::ps_spell), kPartFxFrontDepth});
    Call(F::part_system_depth, {Global(G::ps_deep), kPartFxGroundDepth});

    for (const PartFxType& t : kPartFxTypes) {
        const Value type = Call(F::part_type_create);
        Global(t.global) = type;
        switch (t.look) {
        case kRing: Call(F::part_type_shape, {type, kPartFxShapeRing}); break;
        case kAnim: Call(F::part_type_sprite, {type, t.sprite, 1, 1, 0}); break;
        case kLoop: Call(F::part_type_sprite, {type, t.sprite, 1, 0, 0}); break;
        case kRandomFrame: Call(F::part_type_sprite, {type, t.sprite, 0, 0, 1}); break;
        case kFrameZero: Call(F::part_type_sprite, {type, t.sprite, 0, 0, 0}); break;
        }
        Call(F::part_type_life, {type, t.life.min, t.life.max});
        const double* a = t.alpha.v;
        if (t.alpha.count == 1) Call(F::part_type_alpha1, {type, a[0]});
        if (t.alpha.count == 2) Call(F::part_type_alpha2, {type, a[0], a[1]});
        if (t.alpha.count == 3) Call(F::part_type_alpha3, {type, a[0], a[1], a[2]});
        const double* c = t.colour.v;
        if (t.colour.count == 1) Call(F::part_type_colour1, {type, c[0]});
        if (t.colour.count == 2) Call(F::part_type_colour2, {type, c[0], c[1]});
        if (t.colour.count == 3) Call(F::part_type_colour3, {type, c[0], c[1], c[2]});
        if (t.add) Call(F::part_type_blend, {type, 1});
        if (!PartFxIsDefault(t.ang, 0))
            Call(F::part_type_orientation,
                 {type, t.ang.min, t.ang.max, t.ang.increment, t.ang.wiggle, t.ang.relative ? 1 : 0});
        if (!PartFxIsDefault(t.dir, 0))
            Call(F::part_type_direction, {type, t.dir.min, t.dir.max, t.dir.increment, t.dir.wiggle});
        if (!PartFxIsDefault(t.spd, 0))
            Call(F::part_type_speed, {type, t.spd.min, t.spd.max, t.spd.increment, t.spd.wiggle});
        if (!PartFxIsDefault(t.size, 1))
            Call(F::part_type_size, {type, t.size.min, t.size.max, t.size.increment, t.size.wiggle});
        if (t.scale.min != 1 || t.scale.max != 1) Call(F::part_type_scale, {type, t.scale.min, t.scale.max});
        if (t.grav.min != 0 || t.grav.max != 270) Call(F::part_type_gravity, {type, t.grav.min, t.grav.max});
    }
}
