// The create events of the players' companions: after the friendly set-up,
// each sets its look and family, takes the stats of a monster kind, and
// gets its mods, skill rows, sight and return distances and name, in the
// order of its table. Whoever summons a companion sets its owner and may
// overwrite the distances afterwards.
#include "game/objects/monsters/MonsterObjCreate.h"
#include "game_ids.h"

namespace {

using namespace monsterobj;
namespace spr = qvx::ids::sprite;
namespace obj = qvx::ids::object;
namespace I = qvx::I;

#define COMPANION_OBJ_CHASE(steps) Set(I::chasemax, steps), Set(I::chasetime, steps)
#define COMPANION_OBJ_WANDER(speed) Set(I::walkmin, 10), Set(I::walkmax, 20), Set(I::walkspd, speed)
#define COMPANION_OBJ_NEAR Set(I::LOS, 200), Set(I::returndist, 296)
#define COMPANION_OBJ_FAR Set(I::LOS, 300), Set(I::returndist, 396)
#define COMPANION_OBJ_HIT_BOX_13 Set(I::hitbox_height, 13), Set(I::hitbox_width, 10)
#define COMPANION_OBJ_PIXIE_SPRITES                                                                              \
    Sprites(spr::spr_pixie_idle, spr::spr_pixie_run, spr::spr_pixie_attack, spr::spr_pixie_death)
#define COMPANION_OBJ_IMP_LOOK                                                                                   \
    Sprites(spr::spr_imp_idle, spr::spr_imp_run, spr::spr_imp_attack, spr::spr_imp_death),                     \
        Set(I::monsterType, 21), Box(6, 6, 15, 12, 16)
#define COMPANION_OBJ_PTO_LOOK                                                                                   \
    Sprites(spr::spr_pto_idle, spr::spr_pto_idle, spr::spr_pto_attack, spr::spr_pto_death),                    \
        Set(I::monsterType, 25), Box(8, 8, 12, 15, 12), Colours(94, 98, 68), Set(I::my_huetol, 0.1),           \
        Stats(kOwnType, kMonsterLevel)

const Step kCompanionObjCerberus[] = {
    Sprites(spr::spr_cerberus_idle, spr::spr_cerberus_run, spr::spr_cerberus_attack, spr::spr_cerberus_death),
    Set(I::monsterType, 23),
    Box(8, 8, 14, 10, 8),
    Colours(108, 83, 79),
    Set(I::my_huetol, 0.1),
    Stats(kOwnType, kMonsterLevel),
    Skill(0, obj::spell_sear, 1, 5, 60),
    Skill(1, obj::spell_holyfire, 1, 35, 600),
    Name("Hellhound"),
};
const Step kCompanionObjGhost[] = {
    Sprites(spr::spr_ghost_idle_2, spr::spr_ghost_run_2, spr::spr_ghost_attack_2, spr::spr_ghost_death_2),
    Set(I::monsterType, 4),
    COMPANION_OBJ_HIT_BOX_13,
    Colours(43, 172, 210),
    Stats(kOwnType, kMonsterLevel),
    Special(Op::GhostMod),
    Set(I::def_alpha, 0.7),
    Name("Ghost"),
};
const Step kCompanionObjHyena[] = {
    Sprites(spr::spr_hyena_idle, spr::spr_hyena_run, spr::spr_hyena_attack, spr::spr_hyena_death),
    Set(I::sprite_special, spr::spr_hyena_attack),
    Set(I::monsterType, 18),
    Box(8, 6, 14, 10, 8),
    Colours(186, 31, 31),
    Set(I::my_huetol, 0.01),
    Stats(18, kOwnLevel),
    COMPANION_OBJ_FAR,
    Mod(30),
    ImageSpeed(0.2),
    Name("Rabid Hyena"),
};
const Step kCompanionObjImp[] = {
    COMPANION_OBJ_IMP_LOOK,
    Colours(169, 33, 33),
    Set(I::my_huetol, 0.1),
    Stats(kOwnType, kMonsterLevel),
    Set(I::ranged, 1),
    Set(I::prefdist, 90),
    Skill(0, obj::spell_flashfire, 1, 5, 20),
    Name("Imp"),
};
const Step kCompanionObjLittleDevil[] = {
    COMPANION_OBJ_IMP_LOOK,
    MyColour(169, 33, 33),
    ModColour(63, 47, 119),
    Set(I::my_huetol, 0.1),
    Stats(kOwnType, kMonsterLevel),
    Set(I::ranged, 0),
    Set(I::prefdist, 32),
    Skill(0, obj::spell_sear, 1, 5, 60),
    Name("Little Devil"),
};
const Step kCompanionObjPixie[] = {
    COMPANION_OBJ_PIXIE_SPRITES,
    Set(I::monsterType, 9),
    Box(4, 4, 9, 10, 14),
    COMPANION_OBJ_CHASE(400),
    COMPANION_OBJ_WANDER(2),
    Set(I::hover, 1),
    Colours(121, 149, 26),
    Set(I::my_huetol, 0.08),
    Stats(9, kOwnLevel),
    Mod(2),
    Skill(0, obj::spell_charged_blade, 1, 3, 30),
    COMPANION_OBJ_NEAR,
    ImageSpeed(0.2),
    Name("Pixie"),
};
// Its skill row comes before the stats call, which then sets the row's
// cooldown from the stats table.
const Step kCompanionObjPlaguebearer[] = {
    Sprites(spr::spr_beholder_idle, spr::spr_beholder_run, spr::spr_beholder_attack, spr::spr_beholder_death),
    Set(I::monsterType, 12),
    Box(6, 6, 10, 10, 16),
    Set(I::hover, 1),
    Skill(0, obj::spell_poison_bolt, 1, 5, 60),
    Colours(81, 77, 102),
    Stats(9, kOwnLevel),
    COMPANION_OBJ_NEAR,
    Set(I::prefdist, 180),
    ImageSpeed(0.2),
    Name("Plague Bearer"),
};
const Step kCompanionObjPto[] = {
    COMPANION_OBJ_PTO_LOOK,
    Name("Pterrodyl"),
};
const Step kCompanionObjPtoDl[] = {
    COMPANION_OBJ_PTO_LOOK,
    Skill(0, obj::spell_sear, 1, 5, 60),
    Name("Pterrodyl"),
};
// The soul-raised skeletons: no display name of their own.
const Step kCompanionObjRdArcher[] = {
    Sprites(spr::spr_skeleton_archer_idle, spr::spr_skeleton_archer_run, spr::spr_skeleton_archer_attack,
            spr::spr_skeleton_archer_death),
    Set(I::monsterType, 29),
    COMPANION_OBJ_HIT_BOX_13,
    Set(I::hitbox_y, 14),
    COMPANION_OBJ_CHASE(300),
    MyColour(215, 201, 189),
    ModColour(111, 93, 127),
    Stats(kOwnType, kMonsterLevel),
    Skill(0, obj::spell_arrow, 1, 0, 30),
};
const Step kCompanionObjRdWarrior[] = {
    Sprites(spr::spr_skeleton_idle_2, spr::spr_skeleton_run_2, spr::spr_skeleton_attack_2,
            spr::spr_skeleton_death_2),
    Set(I::monsterType, 1),
    COMPANION_OBJ_HIT_BOX_13,
    Set(I::hitbox_y, 14),
    COMPANION_OBJ_CHASE(300),
    Set(I::blockrate, 0.15),
    Set(I::blockdmg, 0.2),
    MyColour(215, 201, 189),
    ModColour(111, 93, 127),
    Stats(kOwnType, kMonsterLevel),
    Skill(0, obj::spell_strike, 1, 0, 45),
};
const Step kCompanionObjSparkie[] = {
    COMPANION_OBJ_PIXIE_SPRITES,
    Set(I::monsterType, 9),
    Box(4, 4, 9, 10, 14),
    COMPANION_OBJ_CHASE(400),
    COMPANION_OBJ_WANDER(2),
    Set(I::hover, 1),
    MyColour(121, 149, 26),
    ModColour(0, 255, 230),
    Set(I::my_huetol, 0.08),
    Stats(9, kOwnLevel),
    Skill(0, obj::spell_chainlightning, 1, 3, 80),
    Mod(2),
    Set(I::ranged, 1),
    Set(I::prefdist, 180),
    COMPANION_OBJ_NEAR,
    ImageSpeed(0.2),
    Name("Sparkie"),
};
#define COMPANION_OBJ_SPIDER_TAIL(spiderName)                                                                    \
    COMPANION_OBJ_NEAR, ImageSpeed(0.2), Name(spiderName), Set(I::sporeling, 0),                                 \
        Skill(0, obj::spell_strike_psn, 1, 3, 5)
const Step kCompanionObjSpider[] = {
    Sprites(spr::spr_spider_idle, spr::spr_spider_run, spr::spr_spider_attack, spr::spr_spider_death),
    Set(I::monsterType, 13),
    Box(8, 8, 16, 14, 16),
    COMPANION_OBJ_CHASE(400),
    COMPANION_OBJ_WANDER(2),
    Colours(230, 196, 57),
    Stats(13, kOwnLevel),
    COMPANION_OBJ_SPIDER_TAIL("Spider"),
};
const Step kCompanionObjSpiderling[] = {
    Sprites(spr::spr_spiderling_idle, spr::spr_spiderling_run, spr::spr_spiderling_attack,
            spr::spr_spiderling_death),
    Set(I::monsterType, 14),
    Box(2, 2, 5, 5, 2),
    COMPANION_OBJ_CHASE(400),
    COMPANION_OBJ_WANDER(2),
    Colours(138, 104, 87),
    Stats(14, kOwnLevel),
    COMPANION_OBJ_SPIDER_TAIL("Spiderling"),
};
const Step kCompanionObjStag[] = {
    Sprites(spr::spr_stag_idle, spr::spr_stag_run, spr::spr_stag_attack, spr::spr_stag_death),
    Set(I::sprite_special, spr::spr_stag_attack),
    Set(I::monsterType, 10),
    Stats(10, kOwnLevel),
    Box(8, 6, 16, 12, 7),
    MyColour(146, 174, 79),
    ModColour(130, 35, 197),
    Set(I::my_huetol, 0.08),
    ReturnFromSight(),
    ImageSpeed(0.5),
    Skill(0, obj::spell_strike, 1, 0, 45),
    Skill(-1, obj::spell_explosivepunch, 0, 1, 600),
    Skill(-1, obj::spell_giftofgaia, 1, 900, 6000),
    Name("Stag"),
};
// A healer that keeps its distance and looks for no foes.
const Step kCompanionObjStormMender[] = {
    COMPANION_OBJ_PIXIE_SPRITES,
    Set(I::monsterType, 9),
    Box(4, 4, 9, 10, 14),
    COMPANION_OBJ_WANDER(2),
    Set(I::hover, 1),
    MyColour(121, 149, 26),
    ModColour(255, 215, 0),
    Set(I::my_huetol, 0.08),
    Stats(9, kOwnLevel),
    Skill(0, obj::spell_storm_mender, 1, 6, 300),
    Mod(2),
    Set(I::healer, 1),
    Set(I::peaceful, 1),
    Set(I::ranged, 1),
    COMPANION_OBJ_CHASE(0),
    Set(I::LOS, 0),
    Set(I::prefdist, 300),
    Set(I::returndist, 96),
    ImageSpeed(0.2),
    Name("Storm Mender"),
};
// The dancing blades: the mods give them their extra skill rows, whose
// cooldowns are then shortened.
const Step kCompanionObjSword[] = {
    Sprites(spr::spr_dancing_blade_idle, spr::spr_dancing_blade_run, spr::spr_dancing_blade_attack,
            spr::spr_dancing_blade_death),
    Set(I::sprite_special, spr::spr_dancing_blade_attack),
    Set(I::monsterType, 18),
    Box(8, 6, 14, 10, 8),
    Colours(170, 220, 226),
    Set(I::my_huetol, 0.01),
    Stats(18, kOwnLevel),
    Set(I::attack_frame, 2),
    COMPANION_OBJ_FAR,
    Mod(30),
    Mod(51),
    Mod(39),
    Mod(77),
    SkillCooldown(0, 10),
    SkillCooldown(1, 100),
    ImageSpeed(0.2),
    Name("Dancing Blade"),
};
#define COMPANION_OBJ_TREANT_BODY(r, g, b, treantName)                                                                 \
    Set(I::monsterType, 8), Box(8, 6, 16, 12, 7), Colours(r, g, b), Stats(8, kOwnLevel), COMPANION_OBJ_NEAR,     \
        ImageSpeed(0.2), Name(treantName)
const Step kCompanionObjTreant[] = {
    Sprites(spr::spr_treant_idle, spr::spr_treant_run, spr::spr_treant_attack, spr::spr_treant_death),
    COMPANION_OBJ_TREANT_BODY(77, 142, 32, "Treant Guard"),
};
const Step kCompanionObjTreantStrider[] = {
    Sprites(spr::spr_treant_palm_idle, spr::spr_treant_palm_run, spr::spr_treant_palm_attack,
            spr::spr_treant_palm_death),
    COMPANION_OBJ_TREANT_BODY(90, 188, 1, "Treant Strider"),
};
const Step kCompanionObjWisp[] = {
    Sprites(spr::spr_wisp_idle, spr::spr_wisp_run, spr::spr_wisp_attack, spr::spr_wisp_death),
    Set(I::monsterType, 221),
    Box(4, 4, 5, 5, 10),
    COMPANION_OBJ_CHASE(400),
    COMPANION_OBJ_WANDER(2),
    Set(I::hover, 1),
    Set(I::wispjump, 0),
    MyColour(177, 221, 255),
    ModColourCopy(),
    Set(I::my_huetol, 0.08),
    Stats(221, kOwnLevel),
    Mod(2),
    Skill(0, obj::spell_wisp_lightning, 1, 3, 30),
    COMPANION_OBJ_NEAR,
    ImageSpeed(0.2),
    Name("Wisp"),
    Set(I::ranged, 1),
    Set(I::prefdist, 300),
    Set(I::deathanim, 0.6),
    Set(I::idleanim, 1),
    Set(I::moveanim, 1),
    Set(I::attackanim, 1),
    Set(I::attack_frame, 4),
};
#define COMPANION_OBJ_WOLF_BODY                                                                                  \
    Sprites(spr::spr_wolf_pet_idle, spr::spr_wolf_pet_run, spr::spr_wolf_pet_attack, spr::spr_wolf_pet_death), \
        Set(I::sprite_special, spr::spr_wolf_pet_howl), Set(I::monsterType, 26), Stats(26, kOwnLevel),         \
        Box(8, 6, 14, 10, 8), Colours(186, 31, 31), Set(I::my_huetol, 0.01), ReturnFromSight(),                \
        Set(I::superspells, 1), ImageSpeed(0.2)
const Step kCompanionObjWolfAlpha[] = {
    COMPANION_OBJ_WOLF_BODY,
    Name("Alpha Wolf"),
    Skill(0, obj::spell_bite_wolf, 1, 1, 35),
};
const Step kCompanionObjWolfPack[] = {
    COMPANION_OBJ_WOLF_BODY,
    Name("Pack Wolf"),
    Set(I::scale, 0.5),
    Skill(0, obj::spell_bite_wolf, 1, 1, 35),
};
const Step kCompanionObjWraith[] = {
    Sprites(spr::spr_wraith_idle_2, spr::spr_wraith_run_2, spr::spr_wraith_attack_2, spr::spr_wraith_death_2),
    Set(I::monsterType, 3),
    COMPANION_OBJ_HIT_BOX_13,
    COMPANION_OBJ_CHASE(120),
    Set(I::hover, 1),
    Colours(57, 108, 84),
    Stats(kOwnType, kMonsterLevel),
    Name("Wraith"),
};
const Step kCompanionObjZombie[] = {
    Sprites(spr::spr_zombie_idle_2, spr::spr_zombie_run_2, spr::spr_zombie_attack_2, spr::spr_zombie_death_2),
    Set(I::monsterType, 2),
    Box(6, 6, 10, 10, 16),
    COMPANION_OBJ_CHASE(180),
    COMPANION_OBJ_WANDER(4),
    Set(I::hover, 0),
    Colours(171, 145, 39),
    Set(I::my_huetol, 0.06),
    Stats(2, kOwnLevel),
    Skill(0, obj::spell_strike_psn, 1, 5, 60),
    COMPANION_OBJ_NEAR,
    Set(I::prefdist, 32),
    ImageSpeed(0.2),
    Name("Zombie"),
};

// The poison slimes of Outbreak: Living Blood and its larger twin, the Clot,
// drawn in red through the palette swap.
#define COMPANION_OBJ_SLIME_BODY(slimeKind, slimeName, slimeDist)                                                          \
    Set(I::monsterType, slimeKind), COMPANION_OBJ_CHASE(400), COMPANION_OBJ_WANDER(2), Set(I::hover, 0),             \
        MyColour(91, 159, 34), ModColourValue(255), Stats(slimeKind, kOwnLevel), Mod(2),                             \
        Skill(0, obj::spell_strike_psn, 1, 3, 30), COMPANION_OBJ_NEAR, ImageSpeed(0.2), Name(slimeName),       \
        Set(I::ranged, 0), Set(I::prefdist, slimeDist)
const Step kCompanionObjBlood[] = {
    Sprites(spr::spr_slime_baby_idle, spr::spr_slime_baby_run, spr::spr_slime_baby_attack,
            spr::spr_slime_baby_death),
    Box(3, 3, 5, 5, 2),
    COMPANION_OBJ_SLIME_BODY(32, "Living Blood", 22),
};
const Step kCompanionObjClot[] = {
    Sprites(spr::spr_slime_idle, spr::spr_slime_run, spr::spr_slime_attack, spr::spr_slime_death),
    Box(5, 5, 7, 8, 4),
    COMPANION_OBJ_SLIME_BODY(31, "Clot", 36),
};

// The infernal demon: five skills, an orange light and the "Hasty" mod.
const Step kCompanionObjInfernalDemon[] = {
    Sprites(spr::spr_demon_pet_idle, spr::spr_demon_pet_run, spr::spr_demon_pet_attack, spr::spr_demon_pet_death),
    Set(I::sprite_special, spr::spr_demon_pet_special),
    Set(I::monsterType, 27),
    Box(10, 10, 12, 16, 16),
    Stats(27, kMonsterLevel),
    Colours(255, 213, 43),
    Set(I::my_huetol, 0.088),
    Light(1, 32, 18175, 1, 12),
    Name("Infernal Demon"),
    ReturnFromSight(),
    Mod(35),
    Skill(0, obj::spell_holyfire, 1, 5, 60),
    Skill(1, obj::spell_provoke, 1, 10, 160, kCastSpecial),
    Skill(2, obj::spell_slam, 1, 15, 190),
    Skill(3, obj::spell_flamewrath, 1, 36, 360, kCastSpecial),
    Skill(4, obj::spell_explosion, 1, 1, 450, kCastSpecial),
    Special(Op::Facing),
};

// The ring's goblin: fast and regenerating, in its own colours, greeting its
// owner.
const Step kCompanionObjGoblin[] = {
    Sprites(spr::spr_goblin_idle, spr::spr_goblin_run, spr::spr_goblin_attack, spr::spr_goblin_death),
    Set(I::sprite_special, spr::spr_goblin_attack),
    Set(I::monsterType, 17),
    Stats(17, kOwnLevel),
    Mod(30),
    Mod(20),
    ReturnFromSight(),
    Box(3, 3, 4, 5, 1),
    MyColour(208, 201, 55),
    ModColourValue(228 + 255 * 256 + 234 * 65536),
    Set(I::my_huetol, 0.1),
    ImageSpeed(0.5),
    Name("Golsmeg"),
    Skill(0, obj::spell_strike, 1, 0, 45),
    Special(Op::Greeting),
};

// The death tendril, rooted where it grows, for either side.
constexpr double kCompanionObjTendrilColour = 2370871;
const Step kCompanionObjTendril[] = {
    Sprites(spr::spr_boss_beast_ten1_idle, spr::spr_boss_beast_ten1_idle, spr::spr_boss_beast_ten1_attack,
            spr::spr_boss_beast_ten1_death),
    Set(I::monsterType, 25),
    Stats(25, kOwnLevel),
    Special(Op::RandomFrame),
    Set(I::static_, 1),
    Box(6, 6, 6, 10, 16),
    Set(I::ranged, 0),
    MyColour(130, 43, 30),
    ModColourValue(kCompanionObjTendrilColour),
    Light(1, 58, kCompanionObjTendrilColour, 1, 3),
    Skill(0, obj::spell_strike, 1, 5, 30),
    Skill(1, obj::spell_deathblast, 0, 9, 60),
    Skill(2, obj::spell_blood_orbs, 0, 17, 99),
    Skill(3, obj::spell_provoke, 0, 22, 180),
    Set(I::LOS, 200),
    Set(I::returndist, 999999999999.0),
    Set(I::prefdist, 48),
    ImageSpeed(0.2),
    Name("Death Tendril"),
    Set(I::moveSpeed, 0),
    Set(I::moveAcc, 0),
};

#undef COMPANION_OBJ_CHASE
#undef COMPANION_OBJ_WANDER
#undef COMPANION_OBJ_NEAR
#undef COMPANION_OBJ_FAR
#undef COMPANION_OBJ_HIT_BOX_13
#undef COMPANION_OBJ_PIXIE_SPRITES
#undef COMPANION_OBJ_IMP_LOOK
#undef COMPANION_OBJ_PTO_LOOK
#undef COMPANION_OBJ_TREANT_BODY
#undef COMPANION_OBJ_WOLF_BODY
#undef COMPANION_OBJ_SLIME_BODY
#undef COMPANION_OBJ_SPIDER_TAIL

} // namespace

MONSTER_OBJ_CREATE(obj_pet_cerberus, kCompanionObjCerberus)
MONSTER_OBJ_CREATE(obj_pet_cerberus_dl, kCompanionObjCerberus)
MONSTER_OBJ_CREATE(obj_pet_ghost, kCompanionObjGhost)
MONSTER_OBJ_CREATE(obj_pet_hyena, kCompanionObjHyena)
MONSTER_OBJ_CREATE(obj_pet_imp, kCompanionObjImp)
MONSTER_OBJ_CREATE(obj_pet_imp_dl, kCompanionObjImp)
MONSTER_OBJ_CREATE(obj_pet_little_devil, kCompanionObjLittleDevil)
MONSTER_OBJ_CREATE(obj_pet_little_devil_dl, kCompanionObjLittleDevil)
MONSTER_OBJ_CREATE(obj_pet_pixie, kCompanionObjPixie)
MONSTER_OBJ_CREATE(obj_pet_plaguebearer, kCompanionObjPlaguebearer)
MONSTER_OBJ_CREATE(obj_pet_pto, kCompanionObjPto)
MONSTER_OBJ_CREATE(obj_pet_pto_dl, kCompanionObjPtoDl)
MONSTER_OBJ_CREATE(obj_pet_rd_archer, kCompanionObjRdArcher)
MONSTER_OBJ_CREATE(obj_pet_dl_archer, kCompanionObjRdArcher)
MONSTER_OBJ_CREATE(obj_pet_rd_warrior, kCompanionObjRdWarrior)
MONSTER_OBJ_CREATE(obj_pet_dl_warrior, kCompanionObjRdWarrior)
MONSTER_OBJ_CREATE(obj_pet_sparkie, kCompanionObjSparkie)
MONSTER_OBJ_CREATE(obj_pet_spider, kCompanionObjSpider)
MONSTER_OBJ_CREATE(obj_pet_spiderling, kCompanionObjSpiderling)
MONSTER_OBJ_CREATE(obj_pet_stag, kCompanionObjStag)
MONSTER_OBJ_CREATE(obj_pet_storm_mender, kCompanionObjStormMender)
MONSTER_OBJ_CREATE(obj_pet_sword, kCompanionObjSword)
MONSTER_OBJ_CREATE(obj_pet_treant, kCompanionObjTreant)
MONSTER_OBJ_CREATE(obj_pet_treant_strider, kCompanionObjTreantStrider)
MONSTER_OBJ_CREATE(obj_pet_wisp, kCompanionObjWisp)
MONSTER_OBJ_CREATE(obj_pet_wolf_alpha, kCompanionObjWolfAlpha)
MONSTER_OBJ_CREATE(obj_wolf, kCompanionObjWolfAlpha)
MONSTER_OBJ_CREATE(obj_pet_wolf_pack, kCompanionObjWolfPack)
MONSTER_OBJ_CREATE(obj_pet_wraith, kCompanionObjWraith)
MONSTER_OBJ_CREATE(obj_pet_zombie, kCompanionObjZombie)
MONSTER_OBJ_CREATE(obj_pet_blood, kCompanionObjBlood)
MONSTER_OBJ_CREATE(obj_pet_clot, kCompanionObjClot)
MONSTER_OBJ_CREATE(obj_infernaldemon, kCompanionObjInfernalDemon)
MONSTER_OBJ_CREATE(obj_pet_goblin, kCompanionObjGoblin)
MONSTER_OBJ_CREATE(obj_pet_tentacle, kCompanionObjTendril)
MONSTER_OBJ_CREATE(obj_pet_tentacle_enemy, kCompanionObjTendril)
