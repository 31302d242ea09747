// The create events of the plain monsters: the basic undead, the forest
// family and the monsters of the later regions. Each takes the actor set-up
// of its parents, then the steps of its table: sprites, family, collision
// box, behaviour numbers and the colours of its palette swap. Stats, skills
// and mods come later from the spawner.
#include "game/objects/monsters/MonsterObjCreate.h"
#include "game_ids.h"

namespace {

using namespace monsterobj;
namespace spr = qvx::ids::sprite;
namespace obj = qvx::ids::object;
namespace I = qvx::I;

// The hit box of the skeleton-like monsters, set without collision_ini.
#define MONSTER_OBJ_HIT_BOX_13 Set(I::hitbox_height, 13), Set(I::hitbox_width, 10)
#define MONSTER_OBJ_CHASE(steps) Set(I::chasemax, steps), Set(I::chasetime, steps)
#define MONSTER_OBJ_WANDER(speed) Set(I::walkmin, 10), Set(I::walkmax, 20), Set(I::walkspd, speed)

// ---- The basic monsters.
const Step kMonsterObjSkeleton[] = {
    Sprites(spr::spr_skeleton_idle_2, spr::spr_skeleton_run_2, spr::spr_skeleton_attack_2,
            spr::spr_skeleton_death_2),
    Set(I::monsterType, 1),
    MONSTER_OBJ_HIT_BOX_13,
    Set(I::hitbox_y, 14),
    MONSTER_OBJ_CHASE(300),
    Set(I::blockrate, 0.15),
    Set(I::blockdmg, 0.2),
    Colours(215, 201, 189),
};
const Step kMonsterObjBat[] = {
    Sprites(spr::spr_bat_idle, spr::spr_bat_run, spr::spr_bat_attack, spr::spr_bat_death),
    Set(I::monsterType, 5),
    Box(4, 4, 10, 8, 14),
    MONSTER_OBJ_CHASE(400),
    MONSTER_OBJ_WANDER(2),
    Set(I::hover, 1),
    Colours(70, 43, 36),
};
const Step kMonsterObjZombie[] = {
    Sprites(spr::spr_zombie_idle_2, spr::spr_zombie_run_2, spr::spr_zombie_attack_2, spr::spr_zombie_death_2),
    Set(I::monsterType, 2),
    MONSTER_OBJ_HIT_BOX_13,
    MONSTER_OBJ_CHASE(180),
    MONSTER_OBJ_WANDER(4),
    Colours(171, 145, 39),
    Set(I::my_huetol, 0.06),
};
// The training dummy: the zombie's look, never moving and never striking.
const Step kMonsterObjDummy[] = {
    Sprites(spr::spr_zombie_idle_2, spr::spr_zombie_run_2, spr::spr_zombie_attack_2, spr::spr_zombie_death_2),
    Set(I::monsterType, 2),
    MONSTER_OBJ_HIT_BOX_13,
    MONSTER_OBJ_CHASE(0),
    Set(I::walkmin, 0),
    Set(I::walkmax, 0),
    Set(I::walkspd, 0),
    Set(I::static_, 1),
    Set(I::canmove, 0),
    Skill(0, -1, 0, 0, 0, kCastZero),
    Colours(171, 145, 39),
    Set(I::my_huetol, 0.06),
};
const Step kMonsterObjGhost[] = {
    Sprites(spr::spr_ghost_idle_2, spr::spr_ghost_run_2, spr::spr_ghost_attack_2, spr::spr_ghost_death_2),
    Set(I::monsterType, 4),
    MONSTER_OBJ_HIT_BOX_13,
    MONSTER_OBJ_CHASE(500),
    Set(I::hover, 1),
    Set(I::def_alpha, 0.7),
    Colours(43, 172, 210),
};
const Step kMonsterObjWraith[] = {
    Sprites(spr::spr_wraith_idle_2, spr::spr_wraith_run_2, spr::spr_wraith_attack_2, spr::spr_wraith_death_2),
    Set(I::monsterType, 3),
    MONSTER_OBJ_HIT_BOX_13,
    MONSTER_OBJ_CHASE(120),
    Set(I::hover, 1),
    Set(I::knocks, 0),
    Set(I::knockstr, 2),
    Colours(57, 108, 84),
};

// ---- The forest monsters.
const Step kMonsterObjElf[] = {
    Sprites(spr::spr_ranger_idle, spr::spr_ranger_run, spr::spr_ranger_attack, spr::spr_ranger_death),
    Set(I::monsterType, 6),
    Colours(72, 137, 41),
    Set(I::ranged, 1),
};
const Step kMonsterObjDruid[] = {
    Sprites(spr::spr_druid_idle, spr::spr_druid_run, spr::spr_druid_attack, spr::spr_druid_death),
    Set(I::monsterType, 7),
    Colours(55, 155, 208),
    Set(I::ranged, 1),
};
const Step kMonsterObjPixie[] = {
    Sprites(spr::spr_pixie_idle, spr::spr_pixie_run, spr::spr_pixie_attack, spr::spr_pixie_death),
    Set(I::monsterType, 9),
    MONSTER_OBJ_CHASE(400),
    MONSTER_OBJ_WANDER(2),
    Set(I::hover, 1),
    Colours(121, 149, 26),
    Set(I::my_huetol, 0.08),
    Box(4, 4, 9, 10, 14),
};
const Step kMonsterObjStag[] = {
    Sprites(spr::spr_stag_idle, spr::spr_stag_run, spr::spr_stag_attack, spr::spr_stag_death),
    Set(I::monsterType, 10),
    Box(8, 6, 16, 12, 11),
    Colours(146, 174, 79),
    Set(I::my_huetol, 0.08),
};
const Step kMonsterObjTreant[] = {
    Sprites(spr::spr_treant_idle, spr::spr_treant_run, spr::spr_treant_attack, spr::spr_treant_death),
    Set(I::monsterType, 8),
    Box(8, 6, 16, 12, 7),
    Colours(77, 142, 32),
};

// ---- The monsters of the later regions.
const Step kMonsterObjBeholder[] = {
    Sprites(spr::spr_beholder_idle, spr::spr_beholder_run, spr::spr_beholder_attack, spr::spr_beholder_death),
    Set(I::monsterType, 12),
    Box(6, 6, 10, 10, 13),
    Set(I::ranged, 1),
    Set(I::hover, 1),
    Colours(81, 77, 102),
};
const Step kMonsterObjSkeletonCastle[] = {
    Sprites(spr::spr_skeleton_guard_idle, spr::spr_skeleton_guard_move, spr::spr_skeleton_guard_attack,
            spr::spr_skeleton_guard_death),
    Set(I::monsterType, 30),
    MONSTER_OBJ_HIT_BOX_13,
    Set(I::hitbox_y, 14),
    MONSTER_OBJ_CHASE(300),
    Set(I::blockrate, 0.2),
    Set(I::blockdmg, 0.25),
    Colours(215, 201, 189),
};
const Step kMonsterObjSkeletonArcher[] = {
    Sprites(spr::spr_skeleton_archer_idle, spr::spr_skeleton_archer_run, spr::spr_skeleton_archer_attack,
            spr::spr_skeleton_archer_death),
    Set(I::monsterType, 29),
    MONSTER_OBJ_HIT_BOX_13,
    Set(I::hitbox_y, 14),
    MONSTER_OBJ_CHASE(300),
    Set(I::ranged, 1),
    Colours(215, 201, 189),
};
const Step kMonsterObjTrog[] = {
    Sprites(spr::spr_trog_idle, spr::spr_trog_run, spr::spr_trog_attack, spr::spr_trog_death),
    Set(I::monsterType, 11),
    Box(8, 8, 12, 16, 16),
    Colours(71, 85, 66),
    Set(I::my_huetol, 0.1),
};
#define MONSTER_OBJ_SLIME_LIKE MONSTER_OBJ_CHASE(400), MONSTER_OBJ_WANDER(2), Set(I::hover, 0)
const Step kMonsterObjSlimeBaby[] = {
    Sprites(spr::spr_slime_baby_idle, spr::spr_slime_baby_run, spr::spr_slime_baby_attack,
            spr::spr_slime_baby_death),
    Set(I::monsterType, 32),
    Box(3, 3, 5, 5, 2),
    MONSTER_OBJ_SLIME_LIKE,
    MyColour(91, 159, 34),
    ModColourCopy(),
};
const Step kMonsterObjSlime[] = {
    Sprites(spr::spr_slime_idle, spr::spr_slime_run, spr::spr_slime_attack, spr::spr_slime_death),
    Set(I::monsterType, 31),
    Box(5, 5, 10, 12, 9),
    MONSTER_OBJ_SLIME_LIKE,
    MyColour(91, 159, 34),
    ModColourCopy(),
};
const Step kMonsterObjGargoyle[] = {
    Sprites(spr::spr_gargoyle_idle, spr::spr_gargoyle_run, spr::spr_gargoyle_attack, spr::spr_gargoyle_death),
    Set(I::monsterType, 33),
    Box(8, 8, 12, 16, 16),
    MONSTER_OBJ_SLIME_LIKE,
    MyColour(122, 122, 122),
    ModColourCopy(),
};
const Step kMonsterObjSpider[] = {
    Sprites(spr::spr_spider_idle, spr::spr_spider_run, spr::spr_spider_attack, spr::spr_spider_death),
    Set(I::monsterType, 13),
    Box(8, 8, 16, 14, 16),
    Colours(230, 196, 57),
};
const Step kMonsterObjSpiderling[] = {
    Sprites(spr::spr_spiderling_idle, spr::spr_spiderling_run, spr::spr_spiderling_attack,
            spr::spr_spiderling_death),
    Set(I::monsterType, 14),
    Box(2, 2, 5, 5, 2),
    Colours(138, 104, 87),
};
const Step kMonsterObjGoblin[] = {
    Sprites(spr::spr_goblin_idle, spr::spr_goblin_run, spr::spr_goblin_attack, spr::spr_goblin_death),
    Set(I::monsterType, 17),
    Box(3, 3, 7, 9, 6),
    MONSTER_OBJ_CHASE(400),
    MONSTER_OBJ_WANDER(2),
    Colours(208, 201, 55),
    Set(I::my_huetol, 0.1),
};
const Step kMonsterObjOrc[] = {
    Sprites(spr::spr_orc_idle_2, spr::spr_orc_run_2, spr::spr_orc_attack_2, spr::spr_orc_death_2),
    Set(I::monsterType, 16),
    Box(6, 6, 12, 15, 12),
    Colours(105, 157, 53),
    Set(I::my_huetol, 0.03),
};
const Step kMonsterObjSpikehog[] = {
    Sprites(spr::spr_spikehog_idle, spr::spr_spikehog_run, spr::spr_spikehog_attack, spr::spr_spikehog_death),
    Set(I::monsterType, 19),
    Box(8, 8, 12, 16, 16),
    Colours(200, 141, 62),
    Set(I::my_huetol, 0.04),
};
const Step kMonsterObjHyena[] = {
    Sprites(spr::spr_hyena_idle, spr::spr_hyena_run, spr::spr_hyena_attack, spr::spr_hyena_death),
    Set(I::monsterType, 18),
    Box(8, 6, 14, 10, 8),
    Colours(186, 31, 31),
    Set(I::my_huetol, 0.01),
};
const Step kMonsterObjGolem[] = {
    Sprites(spr::spr_golem_idle, spr::spr_golem_run, spr::spr_golem_attack, spr::spr_golem_death),
    Set(I::monsterType, 24),
    Box(10, 10, 12, 16, 16),
    Colours(255, 213, 43),
    Set(I::my_huetol, 0.088),
};
// A golem shard: half the size and a fifth of the strength of the values it
// was created with.
const Step kMonsterObjGolemChip[] = {
    Sprites(spr::spr_golem_idle, spr::spr_golem_run, spr::spr_golem_attack, spr::spr_golem_death),
    Set(I::monsterType, 24),
    Box(6, 6, 6, 8, 4),
    Special(Op::ChipScale),
};
const Step kMonsterObjImp[] = {
    Sprites(spr::spr_imp_idle, spr::spr_imp_run, spr::spr_imp_attack, spr::spr_imp_death),
    Set(I::monsterType, 21),
    Box(6, 6, 15, 12, 16),
    MONSTER_OBJ_CHASE(400),
    MONSTER_OBJ_WANDER(2),
    Set(I::hover, 1),
    Colours(169, 33, 33),
    Set(I::my_huetol, 0.1),
};
// The idle sprite serves for moving too.
const Step kMonsterObjPto[] = {
    Sprites(spr::spr_pto_idle, spr::spr_pto_idle, spr::spr_pto_attack, spr::spr_pto_death),
    Set(I::monsterType, 25),
    Box(8, 8, 12, 15, 12),
    Colours(94, 98, 68),
    Set(I::my_huetol, 0.1),
    Set(I::hover, 1),
};
const Step kMonsterObjCerberus[] = {
    Sprites(spr::spr_cerberus_idle, spr::spr_cerberus_run, spr::spr_cerberus_attack, spr::spr_cerberus_death),
    Set(I::monsterType, 23),
    Box(8, 8, 14, 10, 8),
    Colours(108, 83, 79),
    Set(I::my_huetol, 0.1),
};
// The healing pylon: a machine that never walks until spawned.
const Step kMonsterObjPylon[] = {
    Sprites(spr::spr_healingmachine_a3, spr::spr_healingmachine_a3, spr::spr_healingmachine_a3_attack,
            spr::spr_healingmachine_a3_break),
    Set(I::monsterType, 34),
    Box(6, 6, 10, 16, 20),
    Set(I::static_, 1),
    Set(I::myspell, -4),
    Set(I::ranged, 1),
    Set(I::hover, 0),
    MyColour(34, 177, 76),
    ModColourCopy(),
    Set(I::my_huetol, 0.08),
};

#undef MONSTER_OBJ_HIT_BOX_13
#undef MONSTER_OBJ_CHASE
#undef MONSTER_OBJ_WANDER
#undef MONSTER_OBJ_SLIME_LIKE

} // namespace

MONSTER_OBJ_CREATE(obj_skeleton, kMonsterObjSkeleton)
MONSTER_OBJ_CREATE(obj_bat, kMonsterObjBat)
MONSTER_OBJ_CREATE(obj_zombie, kMonsterObjZombie)
MONSTER_OBJ_CREATE(obj_dummy, kMonsterObjDummy)
MONSTER_OBJ_CREATE(obj_ghost, kMonsterObjGhost)
MONSTER_OBJ_CREATE(obj_wraith, kMonsterObjWraith)
MONSTER_OBJ_CREATE(obj_elf, kMonsterObjElf)
MONSTER_OBJ_CREATE(obj_druid, kMonsterObjDruid)
MONSTER_OBJ_CREATE(obj_pixie, kMonsterObjPixie)
MONSTER_OBJ_CREATE(obj_stag, kMonsterObjStag)
MONSTER_OBJ_CREATE(obj_treant, kMonsterObjTreant)
MONSTER_OBJ_CREATE(obj_beholder, kMonsterObjBeholder)
MONSTER_OBJ_CREATE(obj_skeleton_castle, kMonsterObjSkeletonCastle)
MONSTER_OBJ_CREATE(obj_skeleton_archer, kMonsterObjSkeletonArcher)
MONSTER_OBJ_CREATE(obj_trog, kMonsterObjTrog)
MONSTER_OBJ_CREATE(obj_slime_baby, kMonsterObjSlimeBaby)
MONSTER_OBJ_CREATE(obj_slime, kMonsterObjSlime)
MONSTER_OBJ_CREATE(obj_gargoyle, kMonsterObjGargoyle)
MONSTER_OBJ_CREATE(obj_spider, kMonsterObjSpider)
MONSTER_OBJ_CREATE(obj_spiderling, kMonsterObjSpiderling)
MONSTER_OBJ_CREATE(obj_goblin, kMonsterObjGoblin)
MONSTER_OBJ_CREATE(obj_orc, kMonsterObjOrc)
MONSTER_OBJ_CREATE(obj_spikehog, kMonsterObjSpikehog)
MONSTER_OBJ_CREATE(obj_hyena, kMonsterObjHyena)
MONSTER_OBJ_CREATE(obj_golem, kMonsterObjGolem)
MONSTER_OBJ_CREATE(obj_golem_chip, kMonsterObjGolemChip)
MONSTER_OBJ_CREATE(obj_imp, kMonsterObjImp)
MONSTER_OBJ_CREATE(obj_pto, kMonsterObjPto)
MONSTER_OBJ_CREATE(obj_cerberus, kMonsterObjCerberus)
MONSTER_OBJ_CREATE(obj_pylon, kMonsterObjPylon)
