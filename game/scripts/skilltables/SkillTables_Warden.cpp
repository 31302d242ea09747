// skillIndexWarden: the Warden's four talent trees (Wind Ranger, Druid, Storm
// Caller, Winter Herald), written once at start-up: for each tree its layout
// cells, one skill definition per skill and the requirement links, in that
// order.
#include "game/scripts/skilltables/SkillTables.h"
#include "game/scripts/skilltables/SkillTables_Internal.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids;

// ---- Wind Ranger (tree 0) ---------------------------------------------------------------------------
constexpr skilltables::SLayoutCell kWindRangerCells[] = {
    {0, 3, 512}, {2, 0, 10062}, {2, 2, 504}, {2, 3, 10057}, {2, 5, 506}, {3, 1, 10058}, {3, 3, 485}, {3, 4, 505},
    {3, 6, 507}, {4, 0, 483}, {4, 1, 489}, {4, 4, 10059}, {4, 5, 106}, {5, 0, 508}, {5, 2, 10060}, {5, 4, 500},
    {5, 6, 108}, {6, 1, 488}, {6, 2, 492}, {6, 5, 219}, {7, 0, 509}, {7, 3, 493}, {7, 4, 501}, {7, 6, 510},
    {8, 0, 496}, {8, 1, 10061}, {8, 2, 497}, {9, 3, 10063}, {9, 6, 511},
};
constexpr skilltables::SSkillRow kWindRangerSkills[] = {
    {512, "Wind Ranger", 1, 0, 0, 0, 0, 0, 1, 0, 90, 0, 0,
     "Each point spent in the |Wind |Ranger tree grants you bonus stats. Current bonus: +DAMAGE% PHYSICAL damage and"
     " +EFFECT% Attack Speed and Movement Speed.",
     ""},
    {100, "Tumble", 0, 0, 0, 0, 240, 9, 0, 13, 1, object::spell_tumble, 0,
     "The Warden calls on Tumble, moving up to RANGE meters at once.",
     "RANGE meter range."},
    {481, "Trapflip", 0, 0, 0, 0, 240, 9, 0, 13, 1, object::spell_trapflip, 0,
     "The Warden tumbles backwards up to RANGE meters and drops a Trap on her initial location. The Trap lasts for "
     "DURATION seconds and will deal DAMAGE% XDAM PHYSICAL damage in a RANGE2 meter radius when sprung.",
     "Tumble RANGE meters, drop trap dealing DAMAGE% XDAM PHYSICAL damage in a RANGE2 meter radius. DURATION seconds"
     " duration on trap."},
    {482, "Escape", 0, 0, 0, 0, 240, 9, 0, 13, 1, object::spell_escape, 0,
     "The Warden calls on Escape, moving up to RANGE meters at once.",
     "RANGE meter range."},
    {99, "Rapid Shot", 0, 0, 3, 130, 5, 2, 1, 19, 5, object::spell_rapidshot, sound::snd_hit_arrow,
     "The Warden rapidly shoots an arrow at twice the Warden's attack speed, dealing DAMAGE% XDAM PHYSICAL damage to"
     " a single foe. With |Tailwind, this skill should replace the default attack.",
     "DAMAGE% XDAM PHYSICAL damage."},
    {484, "Gust", 0, 0, 5, 200, 5, 5, 1, 21, 5, object::spell_gust, sound::snd_hit_arrow,
     "The Warden unleashes Gust, dealing DAMAGE% XDAM PHYSICAL damage to all foes within RANGE meters. With "
     "|Tailwind, this skill should replace the default attack.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE meter radius."},
    {504, "Readiness", 1, 0, 0, 0, 0, 0, 1, 0, 5, 0, 0,
     "With Readiness, the Warden's Wind Ranger skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {506, "Archer", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Archer, the Warden's Wind Ranger skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {485, "Tailwind", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "The mana cost of REQUIRED is reduced by EFFECT%.",
     "The mana cost of REQUIRED is reduced by EFFECT%."},
    {505, "Double Draw", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "All Archery skills have a PROC% chance to draw an additional arrow and fire it in the same direction, dealing "
     "DAMAGE% XDAM damage in the element of the skill used.",
     "PROC% chance to shoot additional arrow dealing DAMAGE% XDAM damage."},
    {507, "Distant Winds", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Distant Winds, the Warden's Wind Ranger skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {101, "Multi Shot", 0, 0, 5, 400, 300, 2, 1, 19, 5, object::spell_multishot, sound::snd_hit_arrow,
     "The Warden unleashes Multi Shot, dealing DAMAGE% XDAM PHYSICAL damage to the foes in front of her. It strikes "
     "up to VALUE times.",
     "DAMAGE% XDAM PHYSICAL damage. VALUE times."},
    {486, "Scatter Shot", 0, 0, 5, 400, 300, 2, 1, 19, 5, object::spell_scattershot, sound::snd_hit_arrow,
     "The Warden unleashes Scatter Shot, dealing DAMAGE% XDAM PHYSICAL damage to the foes in front of her. It "
     "strikes up to VALUE times.",
     "DAMAGE% XDAM PHYSICAL damage. VALUE times."},
    {487, "Razor Wind", 0, 0, 5, 400, 300, 5, 1, 21, 5, object::spell_razor_wind, sound::snd_hit_sword,
     "The Warden unleashes Razor Wind, dealing DAMAGE% XDAM PHYSICAL damage to all foes within RANGE meters.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE meter radius."},
    {483, "Kick", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED reaches RANGE meters further.",
     "RANGE meter range."},
    {489, "Expertise", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {106, "Overdraw", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Overdraw, the Warden's Wind Ranger skills have a PROC% chance to strike twice.",
     "PROC% chance."},
    {498, "Treant Guard", 4, 0, 0, 0, 720, 4, 1, 0, 5, object::spell_dummy, sound::snd_hit_arrow,
     "While active in a slot, summons a protective Treant companion that will aid the Warden in combat. The Treant "
     "gains DAMAGE% of the Warden's PHYSICAL damage and EFFECT% of the Warden's Health. |Use: Orders the Treant to "
     "Taunt all nearby foes.",
     "DAMAGE% damage, EFFECT% Health."},
    {499, "Treant Strider", 4, 0, 0, 0, 900, 4, 1, 0, 5, object::spell_dummy, sound::snd_hit_arrow,
     "While active in a slot, summons Treant Strider to fight for the Warden. They have DAMAGE% of the Warden's "
     "PHYSICAL damage and EFFECT% of the Warden's Health.",
     "DAMAGE% PHYSICAL damage. +EFFECT% bonus."},
    {500, "Oak Wisdom", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {508, "Move With The Wind", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Move With The Wind, the Warden's Wind Ranger skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {108, "Splinter", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Splinter, all PHYSICAL skills have a PROC% chance to deal an additional DAMAGE% XDAM PHYSICAL damage to "
     "all foes within RANGE meters.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE meter radius. PROC% chance."},
    {103, "Gale", 0, 0, 5, 500, 600, 5, 1, 21, 5, object::spell_gale, sound::snd_hit_arrow,
     "The Warden unleashes Gale, dealing DAMAGE% XDAM PHYSICAL damage to all foes within RANGE2 meters of a point up"
     " to RANGE meters away. It strikes up to VALUE times.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE meter radius. VALUE times."},
    {490, "Volley", 0, 0, 5, 500, 600, 2, 1, 19, 5, object::spell_volley, sound::snd_hit_arrow,
     "The Warden unleashes Volley, dealing DAMAGE% XDAM PHYSICAL damage to the foes in front of her. It strikes up "
     "to VALUE times. Foes hit are weakened by EFFECT%. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM PHYSICAL damage. +EFFECT% bonus. VALUE times. Lasts DURATION seconds."},
    {491, "Traps", 0, 0, 5, 500, 600, 5, 1, 19, 5, object::spell_traps, sound::snd_hit_arrow,
     "The Warden unleashes Traps, dealing DAMAGE% XDAM PHYSICAL damage to the foes in front of her. It strikes up to"
     " VALUE times. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM PHYSICAL damage. VALUE times. Lasts DURATION seconds."},
    {488, "Quickdraw", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED has a PROC% chance to strike twice.",
     "PROC% chance."},
    {492, "Exposed", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {219, "Stagger", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Stagger, the Warden's Wind Ranger skills have a PROC% chance to strike twice.",
     "PROC% chance."},
    {509, "Run With The Wind", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Run With The Wind, the Warden's Wind Ranger skills are improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {493, "Preparation", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {501, "Thorny", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%, stacking up to VALUE times.",
     "+EFFECT% bonus. VALUE stacks."},
    {510, "Razor Tips", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Razor Tips, all PHYSICAL skills now deal an additional DAMAGE% XDAM PHYSICAL damage over DURATION seconds.",
     "DAMAGE% XDAM PHYSICAL damage. Lasts DURATION seconds."},
    {496, "Disorient", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {497, "Barrage", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {107, "Arrow Hail", 0, 0, 20, 750, 1800, 2, 1, 19, 5, object::spell_arrowhail, sound::snd_hit_arrow,
     "The Warden unleashes Arrow Hail, dealing DAMAGE% XDAM PHYSICAL damage to all foes within RANGE meters. It "
     "strikes up to VALUE times.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE meter radius. VALUE times."},
    {495, "Empowered Shot", 0, 0, 20, 750, 1800, 2, 1, 19, 5, object::spell_empowered_shot, sound::snd_hit_arrow,
     "The Warden unleashes Empowered Shot, dealing DAMAGE% XDAM PHYSICAL damage to all foes within RANGE meters.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE meter radius."},
    {494, "Tornado", 0, 0, 20, 750, 1800, 5, 1, 21, 5, object::spell_tornado, sound::snd_hit_arrow,
     "The Warden unleashes Tornado, dealing DAMAGE% XDAM PHYSICAL damage to all foes within RANGE meters. The effect"
     " lasts DURATION seconds.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE meter radius. Lasts DURATION seconds."},
    {511, "Seeds", 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0,
     "Splinters now leave seeds behind that grow into thorny brambles.",
     ""},
    {503, "Windwalker", 5, 0, 40, 1500, 6000, 8, 1, 0, 1, object::spell_dummy, sound::snd_hit_arrow,
     "The Warden calls upon Windwalker, increasing her PHYSICAL damage by DAMAGE% and her Health by EFFECT%. Lasts "
     "DURATION seconds.",
     nullptr},
    {502, "Master Ranger", 5, 0, 40, 1500, 6000, 8, 1, 0, 1, object::spell_dummy, sound::snd_hit_arrow,
     "The Warden calls upon Master Ranger, increasing her PHYSICAL damage by DAMAGE% and her Health by EFFECT%. "
     "Lasts DURATION seconds.",
     nullptr},
};
constexpr skilltables::SRequirementRow kWindRangerLinks[] = {
    {485, {99, 484, 10057}}, {505, {506}}, {483, {100, 481, 482, 10062}}, {489, {101, 486, 487, 10058}}, {106, {506}},
    {500, {498, 499, 10059}}, {488, {489}}, {492, {490, 103, 491, 10060}}, {219, {106}}, {509, {508}}, {493, {492}},
    {501, {500}}, {510, {108}}, {496, {107, 494, 495, 10061}}, {497, {107, 494, 495, 10061}}, {511, {510}},
};

// ---- Druid (tree 1) ---------------------------------------------------------------------------------
constexpr skilltables::SLayoutCell kDruidCells[] = {
    {0, 3, 545}, {2, 0, 10069}, {2, 2, 195}, {2, 3, 10064}, {2, 6, 535}, {3, 1, 534}, {3, 3, 517}, {3, 4, 10065},
    {3, 5, 117}, {4, 0, 515}, {4, 1, 10066}, {4, 4, 522}, {4, 6, 536}, {5, 0, 532}, {5, 3, 10067}, {5, 4, 521},
    {5, 5, 537}, {6, 2, 541}, {6, 3, 525}, {6, 4, 539}, {6, 6, 540}, {7, 0, 115}, {7, 2, 119}, {7, 4, 526},
    {7, 5, 538}, {8, 0, 10068}, {8, 1, 529}, {8, 2, 530}, {8, 3, 543}, {9, 3, 10070}, {9, 5, 544},
};
constexpr skilltables::SSkillRow kDruidSkills[] = {
    {545, "Druid", 1, 4, 0, 0, 0, 0, 0, 0, 92, 0, 0,
     "Each point spent in the |Druid tree grants you bonus stats. Current bonus: +DAMAGE% POISON damage and +EFFECT%"
     " Health Regeneration and Mana Regeneration.",
     nullptr},
    {513, "Leaf Wind", 0, 4, 10, 300, 900, 8, 1, 13, 3, object::spell_leafwind, sound::snd_hit_psn,
     "The Warden calls on Leaf Wind. It grants the Warden an EFFECT% bonus to her defences. The effect lasts "
     "DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {514, "Root Veil", 0, 4, 10, 300, 900, 8, 1, 13, 3, object::spell_rootveil, sound::snd_hit_psn,
     "The Warden calls on Root Veil. It grants the Warden an EFFECT% bonus to her defences. The effect lasts "
     "DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {110, "Poison Arrow", 0, 4, 5, 200, 5, 2, 1, 20, 5, object::spell_poisonarrow, sound::snd_hit_psn,
     "The Warden fires a poisonous arrow, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters of "
     "impact. With |Natural |Toxins, this skill should replace the default attack.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius."},
    {516, "Spore Wind", 0, 4, 5, 200, 5, 5, 1, 21, 5, object::spell_sporewind, sound::snd_hit_psn,
     "The Warden unleashes Spore Wind, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters. With "
     "|Natural |Toxins, this skill should replace the default attack.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius."},
    {195, "Barkskin", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Barkskin, the Warden's Druid skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {535, "Forester", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Forester, the Warden's Druid skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {534, "Thornskin", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Thornskin, the Warden's Druid skills gain VALUE extra strength.",
     "VALUE stacks."},
    {517, "Natural Toxins", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "The mana cost of REQUIRED is reduced by EFFECT%.",
     "+EFFECT% bonus to REQUIRED."},
    {117, "Spores", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "Using POISON skills has a PROC% chance to trigger |Spores. |Spores launch into the air and move towards the "
     "closest foe, moving up to RANGE meters while dealing DAMAGE% XDAM POISON damage to any foe they touch.",
     "PROC% chance to trigger, DAMAGE% XDAM POISON damage, RANGE meters range."},
    {518, "Boom Shrooms", 0, 4, 5, 200, 300, 5, 1, 20, 5, object::spell_boomshrooms, sound::snd_hit_psn,
     "The Warden throws VALUE |Explosive |Mushrooms in a RANGE2 meter radius around her, each dealing DAMAGE% XDAM "
     "POISON damage in a RANGE meter radius.",
     "VALUE |Explosive |Mushrooms thrown in a RANGE2 meter wide radius, each dealing DAMAGE% XDAM POISON damage in a"
     " RANGE meter radius."},
    {519, "Fairy Ring", 0, 4, 5, 200, 300, 5, 1, 20, 5, object::spell_fairy_ring, sound::snd_hit_psn,
     "The Warden unleashes Fairy Ring, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters. It "
     "strikes up to VALUE times. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. VALUE times. Lasts DURATION seconds."},
    {520, "Hallucinative Gas", 0, 4, 5, 200, 360, 4, 1, 21, 5, object::spell_hallucinative_gas, sound::snd_hit_psn,
     "The Warden unleashes Hallucinative Gas, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters. "
     "The effect lasts DURATION seconds.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. Lasts DURATION seconds."},
    {515, "Wild Growth", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {522, "Dazed", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus to REQUIRED. Lasts DURATION seconds."},
    {536, "Naturalist", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Naturalist, the Warden's Druid skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {118, "Spiderlings", 4, 4, 0, 0, 180, 4, 1, 0, 5, object::spell_dummy, sound::snd_hit_psn,
     "While active in a slot, summons VALUE Spiderlings to help the Warden in combat. The Spiderlings each have "
     "DAMAGE% of the Warden's POISON damage and EFFECT% of the Warden's health. |Use: A single Spiderling burst "
     "open, releasing |3 |Spores.",
     "VALUE Spiderlings, DAMAGE% of POISON Damage, EFFECT% of Health."},
    {531, "Spider", 4, 4, 0, 0, 720, 4, 1, 0, 5, object::spell_dummy, sound::snd_hit_psn,
     "While active in a slot, summons Spider to fight for the Warden. They have DAMAGE% of the Warden's POISON "
     "damage and EFFECT% of the Warden's Health. Use: They fight with doubled strength for DURATION seconds.",
     "DAMAGE% POISON damage. +EFFECT% bonus. Lasts DURATION seconds."},
    {532, "Sporeling", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED has a PROC% chance to strike twice.",
     "PROC% chance."},
    {521, "Gardener", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {537, "Growth", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Growth, all POISON skills now deal an additional DAMAGE% XDAM POISON damage to all foes within RANGE "
     "meters over DURATION seconds.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. Lasts DURATION seconds."},
    {114, "Vine Shot", 0, 4, 7, 500, 600, 2, 1, 20, 5, object::spell_vineshot, sound::snd_hit_psn,
     "The Warden unleashes Vine Shot, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters. It strikes"
     " up to VALUE times. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. VALUE times. Lasts DURATION seconds."},
    {523, "Bramble Vine", 0, 4, 7, 500, 600, 5, 1, 20, 5, object::spell_bramblevine, sound::snd_hit_psn,
     "The Warden unleashes Bramble Vine, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters. The "
     "effect lasts DURATION seconds.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. Lasts DURATION seconds."},
    {524, "Bramble Storm", 0, 4, 7, 500, 600, 5, 1, 21, 5, object::spell_bramblestorm, sound::snd_hit_psn,
     "The Warden unleashes Bramble Storm, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters. The "
     "effect lasts DURATION seconds.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. Lasts DURATION seconds."},
    {541, "Pods", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Pods, all POISON skills have a PROC% chance to deal an additional DAMAGE% XDAM POISON damage to all foes "
     "within RANGE meters over DURATION seconds.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. PROC% chance. Lasts DURATION seconds."},
    {525, "Leeching Vines", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED gains VALUE extra strength for DURATION seconds.",
     "VALUE stacks. Lasts DURATION seconds."},
    {539, "Herbology", 1, 4, 0, 0, 0, 0, 0, 0, 2, 0, 0,
     "With Herbology, the Warden's Druid skills reach RANGE meters further for DURATION seconds.",
     "RANGE meter range. Lasts DURATION seconds."},
    {540, "Toxicology", 1, 4, 0, 0, 0, 0, 0, 0, 2, 0, 0,
     "With Toxicology, all POISON skills now deal an additional DAMAGE% XDAM POISON damage to all foes within RANGE "
     "meters over DURATION seconds.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. Lasts DURATION seconds."},
    {115, "Antivenom", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {119, "Bloom", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Bloom, the Warden's Druid skills are improved by EFFECT%, with a PROC% chance to strike twice.",
     "+EFFECT% bonus. PROC% chance."},
    {526, "Wild Vines", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Wild Vines, the Warden's Druid skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {538, "Accelerated Growth", 1, 4, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "With Accelerated Growth, the Warden's Druid skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {529, "Flourish", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {530, "Symbiosis", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {543, "Gift of Gaia", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Gift of Gaia, the Warden's Druid skills have a PROC% chance to strike twice.",
     "PROC% chance."},
    {116, "Acid Rain", 0, 4, 15, 750, 1800, 5, 1, 20, 5, object::spell_acid_rain, sound::snd_hit_psn,
     "The Warden unleashes Acid Rain, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius."},
    {527, "Spore Rain", 0, 4, 15, 750, 1800, 5, 1, 20, 5, object::spell_spore_rain, sound::snd_hit_psn,
     "The Warden calls on Spore Rain, moving up to RANGE meters at once. It strikes up to VALUE times.",
     "RANGE meter range. VALUE times."},
    {528, "Toxic Storm", 0, 4, 15, 750, 1800, 5, 1, 21, 5, object::spell_toxic_storm, sound::snd_hit_psn,
     "The Warden unleashes Toxic Storm, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters. The "
     "effect lasts DURATION seconds.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. Lasts DURATION seconds."},
    {120, "Overgrowth", 5, 4, 40, 1500, 6000, 8, 1, 0, 1, object::spell_dummy, sound::snd_hit_psn,
     "The Warden calls upon Overgrowth, increasing her POISON damage by DAMAGE% and her Health by EFFECT%. Lasts "
     "DURATION seconds.",
     nullptr},
    {533, "Forest Ward", 5, 4, 40, 1500, 6000, 8, 1, 0, 1, object::spell_dummy, sound::snd_hit_psn,
     "The Warden calls upon Forest Ward, increasing her POISON damage by DAMAGE% and her Health by EFFECT%. Foes "
     "within RANGE meters are struck as well. Lasts DURATION seconds.",
     nullptr},
    {544, "Storm Shrooms", 1, 4, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "With Storm Shrooms, the Warden's Druid skills reach RANGE meters further.",
     nullptr},
};
constexpr skilltables::SRequirementRow kDruidLinks[] = {
    {534, {195}}, {517, {110, 516, 10064}}, {515, {513, 514, 10069}}, {522, {518, 519, 520, 10065}}, {536, {535}},
    {532, {118, 531, 10066}}, {521, {522}}, {537, {117}}, {525, {114, 523, 524, 10067}}, {539, {537}}, {540, {537}},
    {115, {532}}, {119, {541}}, {526, {525}}, {538, {537}}, {529, {116, 527, 528, 10068}}, {530, {529}}, {543, {119}},
    {544, {538}},
};

// ---- Storm Caller (tree 2) --------------------------------------------------------------------------
constexpr skilltables::SLayoutCell kStormCallerCells[] = {
    {0, 3, 124}, {2, 0, 10076}, {2, 3, 10071}, {2, 4, 571}, {2, 5, 569}, {3, 0, 547}, {3, 1, 10072}, {3, 3, 550},
    {3, 4, 126}, {4, 0, 548}, {4, 1, 553}, {4, 2, 10073}, {4, 6, 576}, {5, 0, 554}, {5, 2, 567}, {5, 3, 10074},
    {5, 4, 572}, {6, 0, 574}, {6, 2, 128}, {6, 4, 558}, {6, 6, 577}, {7, 0, 575}, {7, 4, 559}, {7, 5, 218},
    {8, 1, 562}, {8, 2, 10075}, {8, 3, 563}, {8, 5, 573}, {9, 3, 10077}, {9, 6, 578},
};
constexpr skilltables::SSkillRow kStormCallerSkills[] = {
    {124, "Storm Caller", 1, 3, 0, 0, 0, 0, 0, 0, 91, 0, 0,
     "Each point spent in the |Storm |Caller tree grants you bonus stats. Current bonus: +DAMAGE% LIGHTNING damage "
     "and +EFFECT% Critical Hit Chance and Overpower.",
     nullptr},
    {111, "Agility", 0, 3, 5, 200, 900, 5, 1, 13, 3, object::spell_dummy, sound::snd_hit_electric,
     "The Warden calls on Agility. It grants the Warden an EFFECT% bonus to her defences. The effect lasts DURATION "
     "seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {546, "Sprint", 0, 3, 5, 200, 900, 5, 1, 13, 3, object::spell_dummy, sound::snd_hit_electric,
     "The Warden calls on Sprint. It grants the Warden an EFFECT% bonus to her defences. The effect lasts DURATION "
     "seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {121, "Charged Arrow", 0, 3, 5, 200, 5, 2, 1, 19, 5, object::spell_electric_arrow, sound::snd_hit_electric,
     "The Warden fires a Charged Arrow, dealing DAMAGE% XDAM LIGHTNING damage to any foes within RANGE meters of "
     "impact. With |Force |of |Nature, this skill should replace the default attack.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE meter radius."},
    {549, "Shock Orb", 0, 3, 5, 200, 5, 5, 1, 21, 5, object::spell_shockorb, sound::snd_hit_electric,
     "The Warden unleashes Shock Orb, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE meters. With "
     "|Force |of |Nature, this skill should replace the default attack.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE meter radius."},
    {571, "Stormer", 1, 3, 0, 0, 3, 0, 0, 0, 5, 0, 0,
     "With Stormer, the Warden's Storm Caller skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {569, "Siphon Energy", 1, 3, 0, 0, 3, 0, 0, 0, 5, 0, 0,
     "With Siphon Energy, the Warden's Storm Caller skills gain VALUE extra strength.",
     "VALUE stacks."},
    {547, "Swift", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {550, "Force of Nature", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "The mana cost of REQUIRED is reduced by EFFECT%.",
     "The mana cost of REQUIRED is reduced by EFFECT%."},
    {126, "Paralyze", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Paralyze, the Warden's Storm Caller skills have a PROC% chance to strike twice for DURATION seconds.",
     "PROC% chance. Lasts DURATION seconds."},
    {123, "Chain Lightning", 0, 3, 5, 400, 300, 5, 1, 20, 5, object::spell_chainlightning, sound::snd_hit_electric,
     "The Warden unleashes Chain Lightning, dealing DAMAGE% XDAM LIGHTNING damage to the foes in front of her. It "
     "strikes up to VALUE times.",
     "DAMAGE% XDAM LIGHTNING damage. VALUE times."},
    {551, "Storm Orbs", 0, 3, 5, 400, 300, 5, 1, 21, 5, object::spell_balllightning, sound::snd_hit_electric,
     "The Warden unleashes Storm Orbs, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE meters. It "
     "strikes up to VALUE times.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE meter radius. VALUE times."},
    {552, "Seeking Arrow", 0, 3, 5, 400, 300, 2, 1, 19, 5, object::spell_seeking_arrow, sound::snd_hit_electric,
     "The Warden unleashes Seeking Arrow, dealing DAMAGE% XDAM LIGHTNING damage to the foes in front of her. It "
     "strikes up to VALUE times.",
     "DAMAGE% XDAM LIGHTNING damage. VALUE times."},
    {548, "Elusive", 1, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "REQUIRED is improved for DURATION seconds.",
     "Lasts DURATION seconds."},
    {553, "Keen Sense", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {576, "Static", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "Foes struck by LIGHTNING skills become |Static for DURATION seconds, giving them a PROC% chance to deal "
     "DAMAGE% XDAM LIGHTNING damage as a Chain Lightning effect striking VALUE foes, when being hit.",
     "PROC% chance to deal DAMAGE% XDAM LIGHTNING damage to up to VALUE foes."},
    {127, "Pixies", 4, 3, 0, 0, 900, 4, 1, 0, 5, object::obj_dummy, sound::snd_hit_electric,
     "While active in a slot, summons VALUE Pixies to fight for the Warden. They have DAMAGE% of the Warden's "
     "LIGHTNING damage and EFFECT% of the Warden's Health. Use: They strike all foes within RANGE meters.",
     "DAMAGE% LIGHTNING damage. +EFFECT% bonus. VALUE summoned."},
    {564, "Sparkies", 4, 3, 0, 0, 720, 4, 1, 0, 5, object::obj_dummy, sound::snd_hit_electric,
     "While active in a slot, summons VALUE Sparkies to fight for the Warden. They have DAMAGE% of the Warden's "
     "LIGHTNING damage and EFFECT% of the Warden's Health. Use: They strike all foes within RANGE meters for "
     "DURATION seconds.",
     "DAMAGE% LIGHTNING damage. +EFFECT% bonus. VALUE summoned. Lasts DURATION seconds."},
    {565, "Storm Mender", 4, 3, 0, 0, 1800, 4, 1, 0, 5, object::obj_dummy, sound::snd_hit_electric,
     "While active in a slot, summons Storm Mender to fight for the Warden. They have DAMAGE% of the Warden's "
     "LIGHTNING damage and EFFECT% of the Warden's Health. Use: They fight with doubled strength for DURATION "
     "seconds.",
     "DAMAGE% LIGHTNING damage. +EFFECT% bonus. Lasts DURATION seconds."},
    {554, "Shock", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED has a PROC% chance to strike twice.",
     "PROC% chance."},
    {567, "Flutter", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {572, "Taze", 1, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "With Taze, the Warden's Storm Caller skills have a PROC% chance to strike twice.",
     "PROC% chance."},
    {555, "Lightning Arrow", 0, 3, 15, 550, 600, 2, 1, 19, 5, object::spell_lightning_arrow, sound::snd_hit_electric,
     "The Warden unleashes Lightning Arrow, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE meters. "
     "The effect lasts DURATION seconds.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE meter radius. Lasts DURATION seconds."},
    {556, "Thunder Orb", 0, 3, 15, 550, 600, 5, 1, 20, 5, object::spell_thunder_orb, sound::snd_hit_electric,
     "The Warden unleashes Thunder Orb, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE meters.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE meter radius."},
    {557, "Nimbus", 0, 3, 15, 550, 600, 4, 1, 21, 5, object::spell_nimbus, sound::snd_hit_electric,
     "The Warden unleashes Nimbus, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE2 meters of a point"
     " up to RANGE meters away. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE2 meter radius, up to RANGE meters away. Lasts DURATION seconds."},
    {574, "Wisp", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Wisp, all LIGHTNING skills now deal an additional DAMAGE% XDAM LIGHTNING damage. It also grants an "
     "EFFECT% bonus. The effect stacks up to VALUE times.",
     "DAMAGE% XDAM LIGHTNING damage. +EFFECT% bonus. VALUE stacks."},
    {128, "Empowerment", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {558, "Thunderstruck", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {577, "Lightning Rod", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Lightning Rod, all LIGHTNING skills have a PROC% chance to deal an additional DAMAGE% XDAM LIGHTNING "
     "damage.",
     "DAMAGE% XDAM LIGHTNING damage. PROC% chance."},
    {575, "Empowered Wisp", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Empowered Wisp, the Warden's Storm Caller skills are improved by EFFECT%, stacking up to VALUE times, "
     "with a PROC% chance to strike twice for DURATION seconds.",
     "+EFFECT% bonus. VALUE stacks. PROC% chance. Lasts DURATION seconds."},
    {559, "Overcast", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {218, "Energize", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Energize, the Warden's Storm Caller skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {562, "Storm Force", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {563, "Lightning Burns", 1, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {573, "Spark", 1, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "With Spark, the Warden's Storm Caller skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {130, "Thunder Storm", 0, 3, 15, 750, 1800, 4, 1, 21, 5, object::spell_thunderstorm, sound::snd_hit_electric,
     "The Warden unleashes Thunder Storm, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE meters. The"
     " effect lasts DURATION seconds.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE meter radius. Lasts DURATION seconds."},
    {560, "Wisp Ring", 0, 3, 15, 750, 1800, 5, 1, 20, 5, object::spell_wispring, sound::snd_hit_electric,
     "The Warden unleashes Wisp Ring, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE meters. It "
     "strikes up to VALUE times.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE meter radius. VALUE times."},
    {561, "Thunder Shot", 0, 3, 15, 750, 1800, 2, 1, 19, 5, object::spell_thunder_shot, sound::snd_hit_electric,
     "The Warden unleashes Thunder Shot, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE2 meters of a"
     " point up to RANGE meters away. It strikes up to VALUE times.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE2 meter radius, up to RANGE meters away. VALUE times."},
    {578, "Squall", 1, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "|Lightning |Rod also cause |Hail from the |Winter |Herald tree, if you have the skill.",
     nullptr},
    {568, "Thunder Sibyl", 5, 3, 40, 1500, 6000, 8, 1, 0, 1, object::spell_dummy, sound::snd_hit_electric,
     "The Warden becomes infused with the power of Thunder, increasing her LIGHTNING Damage by DAMAGE% and her "
     "Overpower and Critical Hit Chance by EFFECT%. Additionally all foes within RANGE meters are repeatedly knocked"
     " away RANGE2 meters. Lasts DURATION seconds.",
     nullptr},
    {129, "Eye of the Storm", 5, 3, 40, 1500, 6000, 4, 1, 0, 1, object::spell_dummy, sound::snd_hit_electric,
     "The Warden calls upon Eye of the Storm, increasing her LIGHTNING damage by DAMAGE%. Lasts DURATION seconds.",
     nullptr},
};
constexpr skilltables::SRequirementRow kStormCallerLinks[] = {
    {547, {111, 546, 10076}}, {550, {121, 549, 10071}}, {126, {571}}, {548, {547}}, {553, {123, 551, 552, 10072}},
    {554, {553}}, {567, {127, 564, 565, 10073}}, {572, {126}}, {128, {567}}, {558, {555, 556, 557, 10074}},
    {577, {576}}, {575, {574}}, {559, {558}}, {218, {569}}, {562, {130, 560, 561, 10075}},
    {563, {130, 560, 561, 10075}}, {573, {218}}, {578, {577}},
};

// ---- Winter Herald (tree 3) -------------------------------------------------------------------------
constexpr skilltables::SLayoutCell kWinterHeraldCells[] = {
    {0, 3, 609}, {2, 0, 10083}, {2, 1, 602}, {2, 3, 10078}, {2, 6, 133}, {3, 1, 603}, {3, 2, 10079}, {3, 3, 582},
    {3, 5, 137}, {4, 0, 581}, {4, 2, 585}, {4, 4, 10080}, {4, 6, 604}, {5, 0, 10081}, {5, 1, 140}, {5, 2, 586},
    {5, 3, 597}, {6, 0, 589}, {6, 1, 606}, {6, 4, 600}, {6, 5, 605}, {7, 0, 590}, {7, 1, 607}, {7, 3, 139},
    {7, 6, 601}, {8, 2, 594}, {8, 3, 10082}, {8, 4, 593}, {9, 3, 10084}, {9, 5, 608},
};
constexpr skilltables::SSkillRow kWinterHeraldSkills[] = {
    {609, "Winter Herald", 1, 2, 0, 0, 0, 0, 0, 0, 89, 0, 0,
     "Each point spent in the |Winter |Herald tree grants you bonus stats. Current bonus: +DAMAGE% FROST damage, and"
     " +EFFECT% Reach and Evasion.",
     nullptr},
    {579, "Flash Freeze", 0, 2, 5, 200, 900, 4, 1, 13, 3, object::spell_dummy, sound::snd_hit_frost,
     "The Warden calls on Flash Freeze, moving up to RANGE meters at once. The effect lasts DURATION seconds.",
     "RANGE meter range. Lasts DURATION seconds."},
    {580, "Cold Snap", 0, 2, 5, 200, 1200, 5, 1, 13, 3, object::spell_dummy, sound::snd_hit_frost,
     "The Warden calls on Cold Snap. It strikes up to VALUE times.",
     "VALUE times."},
    {132, "Frost Arrow", 0, 2, 5, 200, 5, 2, 1, 19, 5, object::spell_frost_arrow, sound::snd_hit_arrow,
     "The Warden fires an arrow imbued with the cold of winter, dealing DAMAGE% XDAM FROST damage to any foes within"
     " RANGE meters of the impact. With |Winter's |Kiss, this skill should replace the default attack.",
     "DAMAGE% XDAM FROST damage, RANGE meter radius."},
    {136, "Frost Bomb", 0, 2, 5, 200, 5, 5, 1, 20, 5, object::spell_frostbomb, sound::snd_hit_arrow,
     "The Warden throws a bomb of packed ice that bursts on impact, dealing DAMAGE% XDAM damage to all foes within "
     "RANGE meters. With |Winter's |Kiss, this skill should replace the default attack.",
     "DAMAGE% XDAM FROST damage, RANGE meter radius."},
    {133, "Guide", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Guide, the Warden's Winter Herald skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {602, "Briskness", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Briskness, the Warden's Winter Herald skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {603, "Tundra", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Tundra, the Warden's Winter Herald skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {582, "Winter's Kiss", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "The mana cost of REQUIRED is reduced by EFFECT%.",
     "The mana cost of REQUIRED is reduced by EFFECT%."},
    {137, "Winter's Chill", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Winter's Chill, all FROST skills are improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {134, "Winter Storm", 0, 2, 7, 400, 300, 5, 1, 21, 5, object::spell_winterstorm, sound::snd_hit_frost,
     "The Warden unleashes Winter Storm, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters. The "
     "effect lasts DURATION seconds.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius. Lasts DURATION seconds."},
    {583, "Ice Shard", 0, 2, 7, 400, 300, 5, 1, 20, 5, object::spell_ice_shard, sound::snd_hit_frost,
     "The Warden unleashes Ice Shard, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius."},
    {584, "Ice Arrow", 0, 2, 7, 400, 300, 2, 1, 19, 5, object::spell_ice_arrow, sound::snd_hit_frost,
     "The Warden unleashes Ice Arrow, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius."},
    {581, "Frost Ward", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {585, "Floes", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {604, "Winter Breeze", 1, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "|Winter's |Chill now also slows the attacks of the foes it chills.",
     nullptr},
    {595, "Alpha Wolf", 4, 2, 0, 0, 720, 4, 1, 0, 5, object::spell_dummy, sound::snd_hit_frost,
     "While active in a slot, summons an Alpha Wolf to help the Warden in combat. The Alpha Wolf has DAMAGE% of the "
     "Warden's FROST damage and EFFECT% of the Warden's health. |Use: The Alpha Wolf howls, frightening all foes "
     "within RANGE meters for DURATION seconds.",
     "DAMAGE% of FROST damage, EFFECT% of Health. The howl frightens foes within RANGE meters for DURATION seconds."},
    {596, "Wolfpack", 4, 2, 0, 0, 900, 4, 1, 0, 5, object::spell_dummy, sound::snd_hit_frost,
     "While active in a slot, summons VALUE wolves to help the Warden in combat. The Wolves each have DAMAGE% of the"
     " Warden's FROST damage and EFFECT% of the Warden's health. |Use: The Wolves will Howl, dealing twice their "
     "damage to all foes within RANGE meters.",
     "VALUE wolves, each with EFFECT% of Health, DAMAGE% of FROST damage. Howl damages all foes within RANGE meters "
     "for twice their damage."},
    {586, "Frost Burn", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED now deals an additional DAMAGE% XDAM FROST damage over DURATION seconds.",
     "DAMAGE% XDAM FROST damage. Lasts DURATION seconds."},
    {597, "Moon Howl", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {140, "Hail", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "FROST skills have a PROC% chance to strike the foe with |Hail on hit, dealing an additional DAMAGE% XDAM FROST"
     " damage.",
     "PROC% chance to deal DAMAGE% XDAM FROST damage."},
    {162, "Blizzard", 0, 2, 7, 400, 600, 5, 1, 21, 5, object::spell_winter_blizzard, sound::snd_icicle_form,
     "The Warden unleashes Blizzard, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters. Foes hit are"
     " weakened by EFFECT%. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius. +EFFECT% bonus. Lasts DURATION seconds."},
    {587, "Winter Blast", 0, 2, 7, 400, 600, 4, 1, 20, 5, object::spell_winter_blast, sound::snd_hit_frost,
     "The Warden conjures icicles all around her, instantly dealing DAMAGE% XDAM FROST damage and knocking away all "
     "foes in a RANGE meter radius up to RANGE2 meters.",
     "DAMAGE% XDAM FROST damage and RANGE2 meter knockback to all foes in a RANGE meter radius."},
    {588, "Freezing Shot", 0, 2, 7, 400, 600, 2, 1, 19, 5, object::spell_freezing_shot, sound::snd_hit_frost,
     "The Warden unleashes Freezing Shot, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters. The "
     "effect lasts DURATION seconds.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius. Lasts DURATION seconds."},
    {589, "Sweeping Frost", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {606, "Pelted", 1, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "Foes struck by |Hail become |Pelted and take more damage from the next |Hail.",
     nullptr},
    {600, "Ferocity", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Ferocity, the Warden's Winter Herald skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {605, "Snow Blast", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "Foes suffering from |Winter's |Chill may be struck by a |Snow |Blast, dealing DAMAGE% XDAM FROST damage to all"
     " foes within RANGE meters.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius."},
    {590, "Shivers", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {607, "Pummel", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "|Hail now strikes up to VALUE times, and each further |Hail deals EFFECT% more damage.",
     "Up to VALUE strikes, EFFECT% more damage for each further strike."},
    {139, "Biting Cold", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED gains a |Biting |Cold |Aura, lowering the damage of nearby foes by EFFECT%.",
     "EFFECT% lower damage for nearby foes."},
    {601, "Ice Dash", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Ice Dash, the Warden's Winter Herald skills are improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {594, "Torrent", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED has a PROC% chance to call down |Hail on the foes it hits, and its damage is increased by EFFECT%.",
     "PROC% chance to call down hail, EFFECT% more damage."},
    {593, "Winter", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "FROST skills improved. +EFFECT% bonus. Lasts DURATION seconds."},
    {141, "Hail Storm", 0, 2, 7, 400, 1800, 5, 1, 21, 5, object::spell_hailstorm, sound::snd_hit_frost,
     "The Warden unleashes Hail Storm, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters. The effect"
     " lasts DURATION seconds.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius. Lasts DURATION seconds."},
    {591, "Air Freeze", 0, 2, 7, 400, 1800, 5, 1, 20, 5, object::spell_air_freeze, sound::snd_hit_frost,
     "The Warden unleashes Air Freeze, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters. It strikes"
     " up to VALUE times.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius. VALUE times."},
    {592, "Blast Arrow", 0, 2, 7, 400, 1800, 2, 1, 19, 5, object::spell_blast_arrow, sound::snd_hit_frost,
     "The Warden unleashes Blast Arrow, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius."},
    {608, "Ice Splinters", 1, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "FROST arrows can now cause |Splinters from the |Wind |Ranger tree, if you have the skill.",
     nullptr},
    {598, "Ice Queen", 5, 2, 40, 1500, 6000, 8, 1, 0, 1, object::spell_dummy, sound::snd_hit_frost,
     "The Warden becomes the Ice Queen, increasing her FROST damage by DAMAGE% and calling |Hail down on all foes "
     "within RANGE meters. Lasts DURATION seconds.",
     nullptr},
    {599, "Winterbringer", 5, 2, 40, 1500, 6000, 8, 1, 0, 1, object::spell_dummy, sound::snd_hit_frost,
     "The Warden brings the winter with her, increasing her FROST damage by DAMAGE% and putting |Winter's |Chill on "
     "all foes within RANGE meters, slowing them by EFFECT%. Lasts DURATION seconds.",
     nullptr},
};
constexpr skilltables::SRequirementRow kWinterHeraldLinks[] = {
    {603, {602}}, {582, {132, 136, 10078}}, {581, {580, 579, 10083}}, {585, {134, 583, 584, 10079}}, {604, {137}},
    {586, {585}}, {597, {595, 596, 10080}}, {589, {162, 587, 588, 10081}}, {606, {140}}, {600, {595, 596, 10080}},
    {605, {137}}, {590, {589}}, {607, {606}}, {139, {597}}, {601, {604}}, {594, {141, 591, 592, 10082}},
    {593, {141, 591, 592, 10082}}, {608, {605}},
};

} // namespace

namespace skilltables {

const STreeBlock kWardenTrees[kTreesPerClass] = {
    SKILLTABLES_BLOCK(0, kWindRangerCells, kWindRangerSkills, kWindRangerLinks),
    SKILLTABLES_BLOCK(1, kDruidCells, kDruidSkills, kDruidLinks),
    SKILLTABLES_BLOCK(2, kStormCallerCells, kStormCallerSkills, kStormCallerLinks),
    SKILLTABLES_BLOCK(3, kWinterHeraldCells, kWinterHeraldSkills, kWinterHeraldLinks),
};

} // namespace skilltables

QVX_SCRIPT_NO_VALUE(skillIndexWarden)
{
    skilltables::TreeWriter(self, other)
        .Write(3, skilltables::kWardenTrees, skilltables::kTreesPerClass, skilltables::ELayoutStart::Cleared);
}
