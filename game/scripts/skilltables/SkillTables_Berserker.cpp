// skillIndexBerserker: the Berserker's four talent trees (Guardian, Sky Lord,
// Dragonkin, Frostborn), written once at start-up: for each tree its layout
// cells, one skill definition per skill and the requirement links, in that
// order.
#include "game/scripts/skilltables/SkillTables.h"
#include "game/scripts/skilltables/SkillTables_Internal.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids;

// ---- Guardian (tree 0) ------------------------------------------------------------------------------
constexpr skilltables::SLayoutCell kGuardianCells[] = {
    {0, 3, 380}, {2, 1, 10034}, {2, 2, 344}, {2, 3, 10029}, {2, 4, 345}, {3, 0, 346}, {3, 3, 347}, {3, 4, 10030},
    {3, 5, 348}, {3, 6, 349}, {4, 1, 350}, {4, 2, 351}, {4, 3, 10031}, {4, 4, 352}, {5, 0, 353}, {5, 2, 354},
    {5, 3, 10032}, {5, 5, 355}, {6, 1, 356}, {6, 2, 357}, {6, 4, 358}, {7, 0, 359}, {7, 5, 360}, {7, 6, 361},
    {8, 2, 362}, {8, 3, 10033}, {8, 4, 363}, {8, 5, 364}, {9, 3, 365}, {9, 4, 10035}, {9, 6, 479},
};
constexpr skilltables::SSkillRow kGuardianSkills[] = {
    {380, "Guardian", 1, 0, 0, 0, 0, 0, 0, 0, 91, 0, 0,
     "Each point spent in the |Guardian tree grants you bonus stats. Current bonus: +DAMAGE% PHYSICAL damage and "
     "Bleed Damage, +EFFECT% Health.",
     ""},
    {50, "Fists of Fury", 0, 0, 5, 200, 5, 2, 1, 17, 5, object::spell_fistsoffury, sound::snd_hit_punch,
     "The Berserker rapidly strikes foes in front of him twice with |double |attack |speed, for DAMAGE% XDAM "
     "PHYSICAL damage in total. With |Tireless, this skill should replace the default attack.",
     "DAMAGE% XDAM PHYSICAL damage in total."},
    {366, "Claw", 0, 0, 5, 200, 5, 5, 1, 15, 5, object::spell_claw, sound::snd_hit_sword,
     "The Berserker unleashes Claw, dealing DAMAGE% XDAM PHYSICAL damage to the foes in front of him. With "
     "|Tireless, this skill should replace the default attack.",
     "DAMAGE% XDAM PHYSICAL damage."},
    {367, "Stoneskin", 0, 0, 5, 200, 600, 6, 1, 13, 1, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker calls on Stoneskin. It grants the Berserker an EFFECT% bonus to his defences. The effect lasts "
     "DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {368, "Dragonscales", 0, 0, 5, 200, 600, 6, 1, 13, 1, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker calls on Dragonscales. It grants the Berserker an EFFECT% bonus to his defences. The effect "
     "lasts DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {344, "Endurance", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Endurance, the Berserker's Guardian skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {345, "Brute Force", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Brute Force, the Berserker's Guardian skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {52, "Jawbreaker", 0, 0, 5, 400, 300, 5, 1, 17, 5, object::spell_jawbreaker, sound::snd_hit_punch,
     "The Berserker unleashes Jawbreaker, dealing DAMAGE% XDAM PHYSICAL damage to all foes within RANGE meters. It "
     "strikes up to VALUE times.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE meter radius. VALUE times."},
    {369, "Stonefist", 0, 0, 5, 400, 300, 6, 1, 15, 5, object::spell_stonefist, sound::snd_hit_punch,
     "The Berserker conjures a massive fist of stone above his foes, up to RANGE meters away, striking down dealing "
     "DAMAGE% XDAM PHYSICAL damage too all foes within RANGE2 meters of the target.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE2 meter radius, up to RANGE meters away."},
    {370, "Take Down", 0, 0, 5, 400, 300, 9, 1, 17, 5, object::spell_takedown, sound::snd_hit_punch,
     "The Berserker unleashes Take Down, dealing DAMAGE% XDAM PHYSICAL damage to all foes within RANGE2 meters of a "
     "point up to RANGE meters away.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE2 meter radius, up to RANGE meters away."},
    {347, "Tireless", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "The mana cost of REQUIRED is reduced by EFFECT%.",
     "EFFECT% mana cost reduction."},
    {346, "Roughness", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED gains VALUE extra strength.",
     "Improves REQUIRED. VALUE stacks."},
    {348, "Inner Strength", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Inner Strength, the Berserker's Guardian skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {349, "Quake", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "All PHYSICAL skills has PROC% chance to cause small quakes on hit, dealing DAMAGE% XDAM PHYSICAL damage to all"
     " foes in a RANGE meter radius.",
     "PROC% chance to spawn Quake on hit, dealing DAMAGE% XDAM PHYSICAL damage in a RANGE meter radius."},
    {55, "Bloodlust", 18, 0, 0, 0, 1800, 6, 1, 0, 5, object::spell_dummy, sound::snd_hit_punch,
     "While active in a slot, Bloodlust grants the Berserker an EFFECT% bonus. Use: Doubles the effect for DURATION "
     "seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {371, "Brawler", 18, 0, 0, 0, 1800, 6, 1, 0, 5, object::spell_dummy, sound::snd_hit_punch,
     "While active in a slot, Brawler grants the Berserker an EFFECT% bonus. Use: Doubles the effect for DURATION "
     "seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {372, "Protector", 18, 0, 0, 0, 1800, 6, 1, 0, 5, object::spell_dummy, sound::snd_hit_punch,
     "While active in a slot, Protector grants the Berserker an EFFECT% bonus. Use: Adds VALUE% protection.",
     "+EFFECT% bonus. +VALUE% protection."},
    {350, "Primal Nature", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus to REQUIRED."},
    {351, "Bide", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Bide, the Berserker's Guardian skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {352, "Bruised", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus to REQUIRED. Lasts DURATION seconds."},
    {54, "Leap", 0, 0, 10, 400, 600, 4, 1, 17, 5, object::spell_leap, sound::snd_hit_punch,
     "The Berserker unleashes Leap, dealing DAMAGE% XDAM PHYSICAL damage to all foes within RANGE2 meters of a point"
     " up to RANGE meters away.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE2 meter radius, up to RANGE meters away."},
    {373, "Hungering Call", 0, 0, 10, 400, 660, 6, 1, 16, 5, object::spell_hungering_call, sound::snd_hit_sword,
     "The Berserker unleashes Hungering Call, dealing DAMAGE% XDAM PHYSICAL damage to all foes within RANGE meters.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE meter radius."},
    {374, "Earthshatter", 0, 0, 10, 400, 600, 7, 1, 15, 5, object::spell_earthshatter, sound::snd_hit_punch,
     "The Berserker unleashes Earthshatter, dealing DAMAGE% XDAM PHYSICAL damage to all foes within RANGE meters.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE meter radius."},
    {353, "Hunger", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Hunger, all PHYSICAL skills deal DAMAGE% more PHYSICAL damage. The Berserker also gains an EFFECT% bonus "
     "to his Health.",
     "DAMAGE% PHYSICAL damage. +EFFECT% bonus."},
    {354, "Determination", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus to REQUIRED."},
    {355, "Internal Hemorrhage", 1, 99, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "Critical hits cause |Internal |Hemorrhage, dealing DAMAGE% XDAM ETHEREAL damage over DURATION seconds.",
     "DAMAGE% XDAM ETHEREAL damage over DURATION seconds."},
    {356, "Tempered", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED gains VALUE extra strength.",
     "Improves REQUIRED. VALUE stacks."},
    {357, "Frenzy", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus to REQUIRED. Lasts DURATION seconds."},
    {358, "Strong Fists", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus to REQUIRED. Lasts DURATION seconds."},
    {359, "Devour", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Devour, the Berserker's Guardian skills gain VALUE extra strength.",
     "VALUE stacks."},
    {360, "Cripple", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Cripple, the Berserker's Guardian skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {361, "Stalagmites", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Stalagmites, all PHYSICAL skills have a PROC% chance to deal an additional DAMAGE% XDAM PHYSICAL damage "
     "to all foes within RANGE meters.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE meter radius. PROC% chance."},
    {362, "Vast Reach", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "Increases the range of REQUIRED by EFFECT%.",
     "+EFFECT% range of REQUIRED."},
    {363, "Jagged Rocks", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED deals DAMAGE% more PHYSICAL damage for DURATION seconds.",
     "DAMAGE% PHYSICAL damage. Improves REQUIRED. Lasts DURATION seconds."},
    {364, "Bloodbath", 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0,
     "Each trigger of |Internal |Hemorrhage grants a point of |Bloodbath, increasing Health Regeneration and Attack "
     "Speed by EFFECT%. Maximum VALUE stacks, DURATION seconds duration.",
     nullptr},
    {375, "Boulder", 0, 0, 5, 800, 1800, 8, 1, 17, 5, object::spell_boulder, sound::snd_hit_punch,
     "The Berserker unleashes Boulder, dealing DAMAGE% XDAM PHYSICAL damage to all foes within RANGE2 meters of a "
     "point up to RANGE meters away.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE2 meter radius, up to RANGE meters away."},
    {376, "Rock Pound", 0, 0, 5, 800, 1800, 5, 1, 17, 5, object::spell_rockpound, sound::snd_hit_punch,
     "The Berserker unleashes Rock Pound, dealing DAMAGE% XDAM PHYSICAL damage to all foes within RANGE meters.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE meter radius."},
    {377, "Shattering Roar", 0, 0, 5, 800, 1800, 6, 1, 16, 5, object::spell_shatteringroar, sound::snd_hit_punch,
     "The Berserker unleashes Shattering Roar, dealing DAMAGE% XDAM PHYSICAL damage to all foes within RANGE meters.",
     "DAMAGE% XDAM PHYSICAL damage in a RANGE meter radius."},
    {365, "Trauma", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED has a PROC% chance to strike twice for DURATION seconds.",
     "Improves REQUIRED. PROC% chance. Lasts DURATION seconds."},
    {378, "Dragon Guard", 5, 0, 5, 1500, 6000, 5, 1, 0, 1, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker infuses himself with his ancestral powers of the Dragon Guard, increasing his Health by EFFECT%,"
     " PHYSICAL damage by DAMAGE%, and giving all attacks a PROC% chance to stun foes for up to |3 seconds. Lasts "
     "DURATION seconds.",
     nullptr},
    {379, "Earthcaller", 5, 0, 5, 1500, 6000, 5, 1, 0, 1, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker calls upon Earthcaller, increasing his PHYSICAL damage by DAMAGE% and his Health by EFFECT%. "
     "Attacks have a PROC% chance to stun foes. Lasts DURATION seconds.",
     nullptr},
    {479, "Earth And Sky", 1, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Earth And Sky, the Berserker's Guardian skills have a PROC% chance to strike twice.",
     "PROC% chance."},
};
constexpr skilltables::SRequirementRow kGuardianLinks[] = {
    {347, {366, 50, 10029}}, {348, {345}}, {346, {367, 368, 10034}}, {350, {367, 368, 10034}}, {351, {344}},
    {352, {52, 369, 370, 10030}}, {358, {352}}, {354, {55, 371, 372, 10031}}, {356, {354}}, {359, {353}},
    {357, {54, 373, 374, 10032}}, {362, {357}}, {360, {355}}, {364, {360}}, {361, {349}},
    {363, {377, 376, 375, 10033}}, {365, {377, 376, 375, 10033}}, {479, {361}},
};

// ---- Sky Lord (tree 1) ------------------------------------------------------------------------------
constexpr skilltables::SLayoutCell kSkyLordCells[] = {
    {0, 3, 478}, {2, 0, 10041}, {2, 2, 407}, {2, 3, 10036}, {2, 6, 415}, {3, 1, 10037}, {3, 2, 408}, {3, 3, 382},
    {3, 5, 409}, {4, 0, 386}, {4, 1, 389}, {4, 3, 10038}, {4, 4, 413}, {5, 0, 390}, {5, 2, 10039}, {5, 5, 410},
    {5, 6, 416}, {6, 2, 397}, {6, 3, 394}, {6, 6, 414}, {7, 1, 398}, {7, 5, 411}, {8, 2, 403}, {8, 3, 10040},
    {8, 4, 402}, {9, 2, 10042}, {9, 5, 412},
};
constexpr skilltables::SSkillRow kSkyLordSkills[] = {
    {478, "Sky Lord", 1, 3, 0, 0, 0, 0, 0, 0, 90, 0, 0,
     "Each point spent in the |Sky |Lord tree grants you bonus stats. Current bonus: +DAMAGE% LIGHTNING damage, "
     "+EFFECT% Overpower and Movement Speed.",
     ""},
    {61, "Lightning Jab", 0, 3, 5, 200, 5, 2, 1, 17, 5, object::spell_lightningjab, sound::snd_hit_punch,
     "The Berserker rapidly strikes foes in front of him twice, for DAMAGE% XDAM LIGHTNING damage in total. With "
     "|Charged, this skill should replace the default attack.",
     "DAMAGE% XDAM LIGHTNING damage in total."},
    {381, "Thunder Slam", 0, 3, 5, 200, 5, 8, 1, 15, 5, object::spell_thunderslam, sound::snd_hit_punch,
     "The Berserker unleashes |Thunder |Slam, dealing DAMAGE% XDAM LIGHTNING damage to the foes in front of him. "
     "With |Charged, this skill should replace the default attack.",
     "DAMAGE% XDAM LIGHTNING damage."},
    {383, "Dive", 0, 3, 0, 0, 300, 9, 0, 13, 3, object::spell_dodgeroll, 0,
     "The Berserker calls on Dive, moving up to RANGE meters at once.",
     "RANGE meter range."},
    {384, "Hop", 0, 3, 0, 0, 300, 4, 0, 13, 3, object::spell_hop, 0,
     "The Berserker calls on Hop, moving up to RANGE meters at once.",
     "RANGE meter range."},
    {385, "Shout Blast", 0, 3, 0, 0, 300, 6, 0, 13, 3, object::spell_shoutblast, 0,
     "The Berserker lets out a powerful shout, blasting foes within RANGE meters up to RANGE2 meters away from him.",
     "Blast foes within RANGE meters up to RANGE2 meters away."},
    {407, "Rush", 1, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Rush, the Berserker's Sky Lord skills are improved by EFFECT%.",
     "With Rush, the Berserker's Sky Lord skills are improved by EFFECT%."},
    {415, "Booming Voice", 1, 3, 0, 0, 0, 0, 1, 0, 5, 0, 0,
     "With |Booming |Voice, the Berserker's Sky Lord skills are improved by EFFECT%.",
     "With |Booming |Voice, the Berserker's Sky Lord skills are improved by EFFECT%."},
    {63, "Arc Punch", 0, 3, 10, 350, 240, 5, 1, 17, 5, object::spell_arcpunch, sound::snd_hit_punch,
     "The Berserker unleashes |Arc |Punch, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE meters.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE meter radius."},
    {387, "Overload", 0, 3, 10, 400, 300, 6, 1, 16, 5, object::spell_overload, sound::snd_hit_punch,
     "The Berserker unleashes |Overload, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE meters.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE meter radius."},
    {388, "Lightning Fist", 0, 3, 10, 400, 240, 5, 1, 15, 5, object::spell_lightningfist, sound::snd_hit_punch,
     "The Berserker unleashes |Lightning |Fist, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE "
     "meters.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE meter radius."},
    {382, "Charged", 1, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "The mana cost of REQUIRED is reduced by EFFECT%.",
     "The mana cost of REQUIRED is reduced by EFFECT%."},
    {408, "Blitz", 1, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Blitz, the Berserker's Sky Lord skills are improved by EFFECT%.",
     "With Blitz, the Berserker's Sky Lord skills are improved by EFFECT%."},
    {409, "Dragon Spirit", 1, 3, 0, 0, 0, 0, 1, 0, 5, 0, 0,
     "With Dragon Spirit, all LIGHTNING skills are improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {386, "Hustle", 1, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "REQUIRED is improved by EFFECT% for DURATION seconds."},
    {389, "Charged Up", 1, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "REQUIRED is improved by EFFECT% for DURATION seconds."},
    {413, "Bloodline", 1, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With |Bloodline, the Berserker's Sky Lord skills are improved by EFFECT%.",
     "With |Bloodline, the Berserker's Sky Lord skills are improved by EFFECT%."},
    {391, "Rumbling Voice", 18, 3, 0, 0, 1800, 6, 1, 0, 5, object::spell_dummy, 0,
     "When active in a slot, increases the damage of all |Shout skills by up to EFFECT% at Maximum Rage. At Minimum "
     "Rage only half the effect is applied. Use: Stuns foes within RANGE meters for DURATION seconds.",
     "+EFFECT% |Shout skill damage. Use: Stun foes within RANGE meters for DURATION seconds."},
    {392, "Dragon Flight", 18, 3, 0, 0, 1800, 6, 1, 0, 5, object::spell_dummy, 0,
     "While active in a slot, Dragon Flight grants the Berserker an EFFECT% bonus. Use: Doubles the effect for "
     "DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {393, "Sky Power", 18, 3, 0, 0, 1800, 6, 1, 0, 5, object::spell_dummy, 0,
     "While active in a slot, |Sky |Power deals DAMAGE% XDAM LIGHTNING damage per second to all foes within reach. "
     "Use: Adds EFFECT% to the Berserker's damage for DURATION seconds.",
     "DAMAGE% XDAM LIGHTNING damage. +EFFECT% bonus. Lasts DURATION seconds."},
    {390, "Amplified", 1, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED deals DAMAGE% more damage.",
     "DAMAGE% damage."},
    {65, "Thunder Punch", 0, 3, 15, 450, 600, 5, 1, 17, 5, object::spell_thunderpunch, sound::snd_hit_punch,
     "The Berserker unleashes Thunder Punch, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE2 meters "
     "of a point up to RANGE meters away.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE2 meter radius, up to RANGE meters away."},
    {395, "Dragon Warp", 0, 3, 15, 450, 660, 6, 1, 15, 5, object::spell_dragonwarp, sound::snd_hit_punch,
     "The Berserker unleashes Dragon Warp, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE2 meters of"
     " a point up to RANGE meters away.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE2 meter radius, up to RANGE meters away."},
    {396, "Lightning Wyrms", 0, 3, 15, 450, 600, 6, 1, 16, 5, object::spell_lightningwyrms, sound::snd_hit_punch,
     "The Berserker unleashes Lightning Wyrms, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE meters.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE meter radius."},
    {410, "Dragon Soul", 1, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With |Dragon |Soul, all LIGHTNING skills have a PROC% chance to deal an additional DAMAGE% XDAM LIGHTNING "
     "damage to all foes within RANGE meters.",
     "DAMAGE% XDAM LIGHTNING damage. PROC% chance."},
    {416, "Deafening Voice", 1, 3, 0, 0, 0, 0, 1, 0, 5, 0, 0,
     "With |Deafening |Voice, the Berserker's Sky Lord skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {397, "Supercharged", 1, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {394, "Dexterity", 1, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {414, "Spirit Link", 1, 3, 0, 0, 0, 0, 1, 0, 5, 0, 0,
     "Foes struck by LIGHTNING skills have a PROC% chance to create a |Spirit |Link with up to VALUE foes within "
     "RANGE meters, pulling them together for DURATION seconds.",
     "PROC% chance to trigger, grabs up to VALUE foes within RANGE meters for DURATION seconds."},
    {411, "Dragon's Grace", 1, 3, 0, 0, 0, 0, 1, 0, 1, 0, 0,
     "|Dragon |Soul now also grants a short burst of Movement Speed when it triggers.",
     nullptr},
    {398, "Electric Air", 1, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {399, "Thundering Roar", 0, 3, 15, 800, 1800, 6, 1, 16, 5, object::spell_thunderingroar, sound::snd_hit_punch,
     "The Berserker unleashes Thundering Roar, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE meters.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE meter radius."},
    {400, "Dragon Storm", 0, 3, 15, 800, 1800, 6, 1, 15, 5, object::spell_dragonstorm, sound::snd_hit_punch,
     "The Berserker unleashes Dragon Storm, dealing DAMAGE% XDAM LIGHTNING damage to the foes in front of him. It "
     "strikes up to VALUE times. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM LIGHTNING damage. Lasts DURATION seconds."},
    {401, "Storm Fists", 0, 3, 15, 800, 1800, 6, 1, 17, 5, object::spell_stormfists, sound::snd_hit_punch,
     "The Berserker unleashes Storm Fists, dealing DAMAGE% XDAM LIGHTNING damage to all foes within RANGE meters. "
     "The effect lasts DURATION seconds.",
     "DAMAGE% XDAM LIGHTNING damage in a RANGE meter radius. Lasts DURATION seconds."},
    {402, "Blessing of The Skies", 1, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {403, "Spirit And Soul", 1, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED has a PROC% chance to strike twice.",
     "PROC% chance."},
    {412, "Dragon's Might", 1, 3, 0, 0, 0, 0, 1, 0, 1, 0, 0,
     "|Dragon |Soul has a PROC% chance to trigger |Explosive |Manouvers in the |Dragonkin tree, if you have the "
     "skill.",
     nullptr},
    {404, "Call of the Dragon", 5, 3, 40, 1500, 6000, 6, 1, 0, 1, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker calls upon |Call |of |the |Dragon, increasing his LIGHTNING damage by DAMAGE% and his Health by "
     "EFFECT%. Lasts DURATION seconds.",
     nullptr},
    {405, "Lord of the Skies", 5, 3, 40, 1500, 6000, 6, 1, 0, 1, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker calls upon his right as Lord of the Skies, causing all LIGHTNING skills to make Thunder strike "
     "foes within RANGE meters for DAMAGE% XDAM LIGHTNING damage. Additionally, LIGHTNING damage is increased by "
     "|50% and Attack Speed by EFFECT%. Lasts DURATION seconds.",
     nullptr},
    {406, "Voice of the Dragons", 5, 3, 40, 1500, 6000, 6, 1, 0, 1, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker calls upon |Voice |of |the |Dragons, increasing his LIGHTNING damage by DAMAGE% and his Health "
     "by EFFECT%. Lasts DURATION seconds.",
     nullptr},
};
constexpr skilltables::SRequirementRow kSkyLordLinks[] = {
    {382, {61, 381, 10036}}, {408, {407}}, {386, {383, 384, 385, 10041}}, {389, {63, 387, 388, 10037}},
    {413, {391, 392, 393, 10038}}, {390, {389}}, {410, {409}}, {416, {415}}, {397, {65, 395, 396, 10039}},
    {394, {391, 392, 393, 10038}}, {414, {410}}, {411, {410}}, {398, {397}}, {403, {399, 400, 401, 10040}},
    {402, {399, 400, 401, 10040}}, {412, {411}},
};

// ---- Dragonkin (tree 2) -----------------------------------------------------------------------------
constexpr skilltables::SLayoutCell kDragonkinCells[] = {
    {0, 3, 82}, {2, 1, 10048}, {2, 3, 10043}, {2, 5, 440}, {2, 6, 442}, {3, 0, 425}, {3, 3, 418}, {3, 4, 10044},
    {3, 5, 441}, {4, 1, 445}, {4, 2, 10045}, {4, 4, 421}, {4, 6, 443}, {5, 0, 426}, {5, 3, 10046}, {5, 5, 422},
    {5, 6, 81}, {6, 1, 446}, {6, 2, 429}, {6, 4, 432}, {7, 0, 447}, {7, 2, 448}, {7, 6, 211}, {8, 0, 436},
    {8, 1, 10047}, {8, 2, 437}, {8, 4, 433}, {9, 3, 10049}, {9, 6, 444},
};
constexpr skilltables::SSkillRow kDragonkinSkills[] = {
    {82, "Dragonkin", 1, 1, 0, 0, 0, 0, 1, 0, 92, 0, 0,
     "Each point spent in the |Dragonkin tree grants you bonus stats. Current bonus: +DAMAGE% FIRE damage, +VALUE "
     "Thorns, and +EFFECT% Health Regeneration.",
     ""},
    {72, "Blazing Fists", 0, 1, 5, 200, 5, 2, 1, 17, 5, object::spell_blazingfists, sound::snd_hit_punch,
     "The Berserker rapidly strikes foes in front of him twice, for DAMAGE% XDAM FIRE damage in total. With |Burning"
     " |Wrath, this skill should replace the default attack.",
     "DAMAGE% XDAM FIRE damage in total."},
    {417, "Dragon Punch", 0, 1, 5, 200, 5, 5, 1, 15, 5, object::spell_dragonpunch, sound::snd_hit_punch,
     "The Berserker unleashes |Dragon |Punch, dealing DAMAGE% XDAM FIRE damage to the foes in front of him. With "
     "|Burning |Wrath, this skill should replace the default attack.",
     "DAMAGE% XDAM FIRE damage."},
    {76, "Embershield", 0, 1, 15, 400, 720, 6, 1, 0, 3, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker unleashes Embershield, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE meters. The "
     "effect lasts DURATION seconds.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius. Lasts DURATION seconds."},
    {419, "Dragon Armor", 0, 1, 15, 400, 720, 6, 1, 0, 3, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker calls on Dragon Armor. It grants the Berserker an EFFECT% bonus to his defences. The effect "
     "lasts DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {420, "Dragon Spikes", 0, 1, 15, 400, 720, 6, 1, 0, 3, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker calls on Dragon Spikes. It grants the Berserker an EFFECT% bonus to his defences. The effect "
     "lasts DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {440, "Dragon Heart", 1, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0,
     "With Dragon Heart, the Berserker's Dragonkin skills are improved by EFFECT%.",
     "With Dragon Heart, the Berserker's Dragonkin skills are improved by EFFECT%."},
    {442, "Hot Headed", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Hot Headed, the Berserker's Dragonkin skills gain VALUE extra strength.",
     "With Hot Headed, the Berserker's Dragonkin skills gain VALUE extra strength."},
    {425, "Incineration", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED has a PROC% chance to incinerate incoming projectiles of any kind as they hit, causing them to not "
     "deal damage to the Berserker.",
     "PROC% chance to incinerate."},
    {418, "Burning Wrath", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "The mana cost of REQUIRED is reduced by EFFECT%.",
     "The mana cost of REQUIRED is reduced by EFFECT%."},
    {441, "Scaly Skin", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Scaly Skin, the Berserker's Dragonkin skills gain VALUE extra strength.",
     "With Scaly Skin, the Berserker's Dragonkin skills gain VALUE extra strength."},
    {74, "Slam", 0, 1, 5, 400, 300, 8, 1, 17, 5, object::spell_slam, sound::snd_hit_punch,
     "The Berserker unleashes Slam, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius."},
    {427, "Dragon Stomp", 0, 1, 5, 400, 300, 7, 1, 15, 5, object::spell_dragonstomp, sound::snd_hit_punch,
     "The Berserker unleashes Dragon Stomp, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius."},
    {428, "Dragon Leap", 0, 1, 5, 400, 300, 4, 1, 15, 5, object::spell_dragonleap, sound::snd_hit_punch,
     "The Berserker leaps towards his target location, up to RANGE meters away. Upon landing, VALUE explosions occur"
     " around him, each dealing DAMAGE% XDAM FIRE damage to foes within RANGE2 meters.",
     "DAMAGE% XDAM FIRE damage in a RANGE2 meter radius per explosion. VALUE explosions. RANGE meter leap range."},
    {445, "Warm Blood", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Warm Blood, the Berserker's Dragonkin skills gain VALUE extra strength.",
     "With Warm Blood, the Berserker's Dragonkin skills gain VALUE extra strength."},
    {421, "Fissures", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED now deals an additional DAMAGE% XDAM FIRE damage over DURATION seconds.",
     "DAMAGE% XDAM FIRE damage. Lasts DURATION seconds."},
    {443, "Furor", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Furor, the Berserker's Dragonkin skills gain VALUE extra strength.",
     "With Furor, the Berserker's Dragonkin skills gain VALUE extra strength."},
    {423, "Dragon Within", 18, 1, 0, 0, 1800, 6, 1, 0, 5, object::spell_dummy, 0,
     "When active in a slot, increases the damage of all |Dragon skills by up to EFFECT% at Maximum Rage. At Minimum"
     " Rage only half the effect is applied. Use: Instantly adds VALUE Rage.",
     "+EFFECT% |Dragon skill damage. Use: Add VALUE Rage."},
    {424, "Heart of Fire", 18, 1, 0, 0, 1800, 6, 1, 0, 5, object::spell_dummy, 0,
     "While active in a slot, Heart of Fire deals DAMAGE% XDAM FIRE damage per second to all foes within RANGE "
     "meters. Use: Adds EFFECT% to the Berserker's damage.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius. +EFFECT% bonus."},
    {426, "Power Within", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "REQUIRED is improved by EFFECT%."},
    {422, "Rumble", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "REQUIRED is improved by EFFECT%."},
    {81, "Explosive Manoeuvres", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "All FIRE skills have a PROC% chance to cause |1-VALUE explosions around the Berserker, each dealing DAMAGE% "
     "XDAM FIRE damage.",
     "PROC% chance to cause |1-VALUE explosions dealing DAMAGE% XDAM FIRE damage."},
    {80, "Explosive Punch", 0, 1, 15, 450, 600, 5, 1, 17, 5, object::spell_explosivepunch, sound::snd_hit_punch,
     "The Berserker unleashes Explosive Punch, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE2 meters of "
     "a point up to RANGE meters away.",
     "DAMAGE% XDAM FIRE damage in a RANGE2 meter radius, up to RANGE meters away."},
    {430, "Dragon Breath", 0, 1, 15, 450, 600, 6, 1, 15, 5, object::spell_dragonbreath, sound::snd_hit_punch,
     "The Berserker unleashes Dragon Breath, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius."},
    {431, "Flame Roll", 0, 1, 15, 450, 600, 9, 1, 17, 5, object::spell_flameroll, sound::snd_hit_punch,
     "The Berserker unleashes Flame Roll, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE2 meters of a "
     "point up to RANGE meters away.",
     "DAMAGE% XDAM FIRE damage in a RANGE2 meter radius, up to RANGE meters away."},
    {446, "Boiling", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Boiling, all FIRE skills are improved by EFFECT%.",
     "With Boiling, all FIRE skills are improved by EFFECT%."},
    {429, "Enkindled", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "REQUIRED is improved by EFFECT%."},
    {432, "Magma", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED now deals an additional DAMAGE% XDAM FIRE damage over DURATION seconds.",
     "DAMAGE% XDAM FIRE damage. Lasts DURATION seconds."},
    {447, "Molten Veins", 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0,
     "With Molten Veins, all FIRE skills reach RANGE meters further.",
     ""},
    {448, "Lava Blood", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With |Lava |Blood, the Berserker's Dragonkin skills have a PROC% chance to strike twice for DURATION seconds.",
     "PROC% chance. Lasts DURATION seconds."},
    {211, "Destructive Manoeuvres", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With |Destructive |Manoeuvres, all FIRE skills have a PROC% chance to deal an additional DAMAGE% XDAM FIRE "
     "damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius. PROC% chance."},
    {436, "Burn", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED deals DAMAGE% more damage for DURATION seconds.",
     "DAMAGE% damage. Lasts DURATION seconds."},
    {437, "Unleashed Rage", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED gains VALUE extra strength.",
     "REQUIRED gains VALUE extra strength."},
    {433, "Hot Footed", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "REQUIRED is improved by EFFECT% for DURATION seconds."},
    {78, "Flamewrath", 0, 1, 15, 750, 1800, 6, 0, 15, 5, object::spell_flamewrath, sound::snd_hit_fire,
     "The Berserker unleashes Flamewrath, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius."},
    {434, "Dragmageddon", 0, 1, 15, 750, 1800, 6, 0, 15, 5, object::spell_dragmageddon, sound::snd_hit_fire,
     "The Berserker unleashes Dragmageddon, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE2 meters of a "
     "point up to RANGE meters away. It strikes up to VALUE times. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM FIRE damage in a RANGE2 meter radius, up to RANGE meters away. VALUE times. Lasts DURATION "
     "seconds."},
    {435, "Magma Hydra", 0, 1, 15, 750, 1800, 6, 0, 15, 5, object::spell_magmahydra, sound::snd_hit_fire,
     "The Berserker summons a mighty Magma Hydra at his location that repeatedly spews fireballs from it's |3 heads "
     "over foes within RANGE meters, for DURATION seconds. The 3| fireballs deal DAMAGE% XDAM FIRE damage to all "
     "foes within RANGE2 meters of impact. The Magma Hydra is stationary.",
     "DAMAGE% XDAM FIRE damage in a RANGE2 meter radius for each fireball. The Hydra has RANGE meter range and lasts"
     " for DURATION seconds."},
    {444, "Cooling Off", 1, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "|Explosive |Manoeuvres has a PROC% chance to trigger |Frost |Winds from the |Frostborn skill tree, if you have"
     " the skill.",
     "PROC% chance to trigger |Frost |Winds."},
    {438, "Drakeform", 5, 1, 40, 1500, 6000, 6, 1, 0, 1, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker calls upon Drakeform, increasing his FIRE damage by DAMAGE% and his Health by EFFECT%. Lasts "
     "DURATION seconds.",
     nullptr},
    {439, "Dragon Rage", 5, 1, 40, 1500, 6000, 6, 1, 0, 1, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker calls upon |Dragon |Rage, increasing his Health by EFFECT%. VALUE allies rise to fight beside "
     "him. Lasts DURATION seconds.",
     nullptr},
};
constexpr skilltables::SRequirementRow kDragonkinLinks[] = {
    {418, {72, 417, 10043}}, {441, {440}}, {425, {76, 419, 420, 10048}}, {421, {74, 427, 428, 10044}}, {443, {442}},
    {426, {425}}, {422, {421}}, {446, {445}}, {429, {423, 424, 10045}}, {432, {80, 430, 431, 10046}}, {447, {446}},
    {448, {447}}, {211, {81}}, {436, {78, 434, 435, 10047}}, {437, {78, 434, 435, 10047}}, {433, {432}}, {444, {211}},
};

// ---- Frostborn (tree 3) -----------------------------------------------------------------------------
constexpr skilltables::SLayoutCell kFrostbornCells[] = {
    {0, 3, 93}, {2, 1, 10055}, {2, 3, 10050}, {2, 4, 51}, {2, 6, 471}, {3, 1, 453}, {3, 2, 10051}, {3, 3, 83},
    {3, 5, 474}, {4, 0, 454}, {4, 1, 10052}, {4, 2, 458}, {4, 6, 473}, {5, 1, 461}, {5, 3, 10053}, {5, 5, 88},
    {6, 2, 457}, {6, 3, 465}, {6, 4, 475}, {7, 4, 92}, {7, 5, 476}, {7, 6, 472}, {8, 0, 469}, {8, 1, 10054},
    {8, 2, 468}, {8, 3, 464}, {9, 3, 10056}, {9, 5, 477},
};
constexpr skilltables::SSkillRow kFrostbornSkills[] = {
    {93, "Frostborn", 1, 2, 0, 0, 0, 0, 1, 0, 87, 0, 0,
     "Each point spent in the |Frostborn tree grants you bonus stats. Current bonus: +DAMAGE% FROST damage, and "
     "+EFFECT% Reach and Critical Hit Chance.",
     ""},
    {449, "Ice Slam", 0, 2, 5, 200, 5, 8, 1, 17, 5, object::spell_iceslamm, sound::snd_hit_punch,
     "The Berserker slams the ground hard, causing ice to strike in front of him, dealing DAMAGE% XDAM FROST damage."
     " With |Frozen |Fists, this skill should replace the default attack.",
     "DAMAGE% XDAM FROST damage."},
    {450, "Frost Claw", 0, 2, 5, 200, 5, 5, 1, 15, 5, object::spell_frostclaw, sound::snd_hit_sword,
     "The Berserker unleashes |Frost |Claw, dealing DAMAGE% XDAM FROST damage to the foes in front of him. With "
     "|Frozen |Fists, this skill should replace the default attack.",
     "DAMAGE% XDAM FROST damage."},
    {77, "War Cry", 0, 2, 5, 200, 720, 6, 1, 13, 1, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker calls on War Cry, moving up to RANGE meters at once. It grants the Berserker an EFFECT% bonus to"
     " his defences. The effect lasts DURATION seconds.",
     "RANGE meter range. +EFFECT% bonus. Lasts DURATION seconds."},
    {451, "Rallying Cry", 0, 2, 5, 200, 660, 6, 1, 13, 1, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker calls on Rallying Cry, moving up to RANGE meters at once. It grants the Berserker an EFFECT% "
     "bonus to his defences. The effect lasts DURATION seconds.",
     "RANGE meter range. +EFFECT% bonus. Lasts DURATION seconds."},
    {452, "Dragon Cry", 0, 2, 5, 200, 780, 6, 1, 13, 1, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker calls on Dragon Cry, moving up to RANGE meters at once. The effect lasts DURATION seconds.",
     "RANGE meter range. Lasts DURATION seconds."},
    {51, "Hardened", 1, 2, 0, 0, 0, 0, 1, 0, 5, 0, 0,
     "With Hardened, the Berserker's Frostborn skills are improved by EFFECT%.",
     "With Hardened, the Berserker's Frostborn skills are improved by EFFECT%."},
    {471, "Focused", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Focused, the Berserker's Frostborn skills are improved by EFFECT%.",
     "With Focused, the Berserker's Frostborn skills are improved by EFFECT%."},
    {453, "Resonance", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "Increases the range of REQUIRED by EFFECT%.",
     "Increases the range of REQUIRED by EFFECT%."},
    {83, "Frozen Fists", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "The mana cost of REQUIRED is reduced by EFFECT%.",
     "The mana cost of REQUIRED is reduced by EFFECT%."},
    {474, "Crippling Cold", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Crippling Cold, all FROST skills are improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {91, "Glacial Roll", 0, 2, 5, 300, 300, 9, 1, 15, 5, object::spell_glacialroll, sound::snd_hit_frost,
     "The Berserker unleashes Glacial Roll, dealing DAMAGE% XDAM FROST damage to all foes within RANGE2 meters of a "
     "point up to RANGE meters away.",
     "DAMAGE% XDAM FROST damage in a RANGE2 meter radius, up to RANGE meters away."},
    {455, "Arctic Leap", 0, 2, 5, 300, 300, 4, 1, 17, 5, object::spell_arcticleap, sound::snd_hit_frost,
     "The Berserker unleashes Arctic Leap, dealing DAMAGE% XDAM FROST damage to all foes within RANGE2 meters of a "
     "point up to RANGE meters away.",
     "DAMAGE% XDAM FROST damage in a RANGE2 meter radius, up to RANGE meters away."},
    {456, "Frigid Roar", 0, 2, 5, 300, 300, 6, 1, 16, 5, object::spell_frigidroar, sound::snd_hit_frost,
     "The Berserker unleashes Frigid Roar, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius."},
    {454, "Inspire", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {457, "Impact", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED reaches RANGE meters further.",
     "RANGE meter range."},
    {472, "Anger Management", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Anger Management, the Berserker's Frostborn skills gain VALUE extra strength.",
     "With Anger Management, the Berserker's Frostborn skills gain VALUE extra strength."},
    {165, "Rime", 18, 2, 0, 0, 1800, 6, 1, 0, 5, object::spell_dummy, 0,
     "When active in a slot, deals up to DAMAGE% XDAM FROST damage per second to all foes within RANGE meters at "
     "Minimum Rage. At Maximum Rage half of the damage is dealt. Use: Adds a chill effect to attacks, dealing "
     "EFFECT% FROST damage. Effect lasts DURATION seconds.",
     "DAMAGE% XDAM FROST damage per second in a RANGE meter radius. Use: EFFECT% FROST damage added as chill effect "
     "to attacks for DURATION seconds."},
    {459, "Frost", 18, 2, 0, 0, 1800, 6, 1, 0, 5, object::spell_dummy, 0,
     "While active in a slot, Frost grants the Berserker an EFFECT% bonus within RANGE meters. Use: Increases FROST "
     "damage by DAMAGE% for DURATION seconds.",
     "DAMAGE% FROST damage in a RANGE meter radius. +EFFECT% bonus. Lasts DURATION seconds."},
    {460, "Frostskin", 18, 2, 0, 0, 1800, 6, 1, 0, 5, object::spell_dummy, 0,
     "While active in a slot, Frostskin grants the Berserker an EFFECT% bonus within RANGE meters. Use: Doubles the "
     "effect for DURATION seconds.",
     "RANGE meter range. +EFFECT% bonus. Lasts DURATION seconds."},
    {461, "Clearheaded", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {88, "Frostbite", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With |Frostbite, all FROST skills now deal an additional DAMAGE% XDAM FROST damage over DURATION seconds.",
     "DAMAGE% XDAM FROST damage. Lasts DURATION seconds."},
    {85, "Icicles", 0, 2, 10, 500, 600, 7, 1, 15, 5, object::spell_icicles, sound::snd_hit_frost,
     "The Berserker unleashes Icicles, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius."},
    {462, "Glacier", 0, 2, 10, 500, 660, 5, 1, 17, 5, object::spell_glacier, sound::snd_hit_frost,
     "The Berserker throws a massive chunk of ice at his target location, up to RANGE meters away, dealing DAMAGE% "
     "XDAM FROST damage in a RANGE2 meter radius and having a PROC% chance to stun for DURATION seconds.",
     "DAMAGE% XDAM FROST damage in a RANGE2 meter radius. RANGE meter throw range."},
    {463, "Freezing Breath", 0, 2, 10, 500, 600, 6, 1, 16, 5, object::spell_freezingbreath, sound::snd_hit_frost,
     "The Berserker unleashes Freezing Breath, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters. "
     "Each hit has a PROC% chance to stun the foe. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius. PROC% chance. Lasts DURATION seconds."},
    {458, "Chilled", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "REQUIRED is improved by EFFECT% for DURATION seconds."},
    {465, "Cool", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "The mana cost of REQUIRED is reduced by EFFECT%.",
     "The mana cost of REQUIRED is reduced by EFFECT%."},
    {475, "Frost Winds", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "All FROST skills have a PROC% chance on cast to cause small twisters to build up and slowly seek out nearby "
     "foes, dealing DAMAGE% XDAM FROST damage per second to all foes they come across. Twisters last for DURATION "
     "seconds, and is considered a damage over time effect. Maximum VALUE twisters active at once.",
     "DAMAGE% XDAM FROST damage per second. DURATION seconds duration. PROC% chance to trigger."},
    {92, "Biting Winds", 1, 2, 0, 0, 0, 0, 1, 0, 1, 0, 0,
     "|Frost |Winds now also chill every foe they pass through.",
     nullptr},
    {476, "Piercing Ice", 1, 2, 0, 0, 0, 0, 1, 0, 5, 0, 0,
     "With Piercing Ice, the Berserker's Frostborn skills are improved by EFFECT%.",
     "With Piercing Ice, the Berserker's Frostborn skills are improved by EFFECT%."},
    {473, "Rage Release", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "With Rage Release, all FROST skills now deal an additional DAMAGE% XDAM FROST damage to all foes within RANGE "
     "meters.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius."},
    {464, "Polar", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {469, "Shattered Skin", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED deals DAMAGE% more damage for DURATION seconds.",
     "DAMAGE% damage. Lasts DURATION seconds."},
    {468, "Shattering Cold", 1, 2, 0, 0, 0, 0, 1, 0, 3, 0, 0,
     "REQUIRED now deals an additional DAMAGE% XDAM FROST damage. The effect stacks up to VALUE times.",
     "DAMAGE% XDAM FROST damage. VALUE stacks."},
    {87, "Shattering Punch", 0, 2, 20, 750, 1800, 5, 1, 17, 5, object::spell_shattering_blow, sound::snd_hit_punch,
     "The Berserker unleashes Shattering Punch, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius."},
    {466, "Chomp", 0, 2, 20, 850, 1800, 6, 1, 15, 5, object::spell_chomp, sound::snd_hit_punch,
     "The Berserker unleashes Chomp, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters. Foes hit are"
     " weakened by EFFECT%.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius. +EFFECT% bonus."},
    {467, "Avalanche", 0, 2, 20, 950, 1800, 6, 1, 16, 5, object::spell_avalanche, sound::snd_hit_punch,
     "The Berserker unleashes Avalanche, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters. The "
     "effect lasts DURATION seconds.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius. Lasts DURATION seconds."},
    {477, "Razor Ice", 1, 2, 0, 0, 0, 0, 1, 0, 1, 0, 0,
     "FROST skills may also trigger |Internal |Hemorrhage from the |Guardian skill tree, if you have the skill.",
     nullptr},
    {470, "Dragonwing", 5, 2, 40, 1500, 6000, 6, 1, 0, 1, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker spreads his dragon wings granted by the Frost Drakes, giving |Frost |Winds a |100% chance to "
     "trigger. Additionally FROST damage is increased by DAMAGE% and Health by EFFECT%. Lasts DURATION seconds.",
     nullptr},
    {480, "Frostcall", 5, 2, 40, 1500, 6000, 6, 1, 0, 1, object::spell_dummy, sound::snd_hit_punch,
     "The Berserker calls upon |Frostcall, increasing his FROST damage by DAMAGE% and his Health by EFFECT%. Lasts "
     "DURATION seconds.",
     nullptr},
};
constexpr skilltables::SRequirementRow kFrostbornLinks[] = {
    {453, {77, 451, 452, 10055}}, {83, {449, 450, 10050}}, {454, {453}}, {458, {91, 455, 456, 10051}}, {473, {471}},
    {88, {474}}, {472, {473}}, {457, {458}}, {465, {85, 462, 463, 10053}}, {461, {165, 459, 460, 10052}}, {475, {88}},
    {92, {475}}, {464, {465}}, {469, {87, 466, 467, 10054}}, {468, {87, 466, 467, 10054}}, {477, {476}},
};

} // namespace

namespace skilltables {

const STreeBlock kBerserkerTrees[kTreesPerClass] = {
    SKILLTABLES_BLOCK(0, kGuardianCells, kGuardianSkills, kGuardianLinks),
    SKILLTABLES_BLOCK(1, kSkyLordCells, kSkyLordSkills, kSkyLordLinks),
    SKILLTABLES_BLOCK(2, kDragonkinCells, kDragonkinSkills, kDragonkinLinks),
    SKILLTABLES_BLOCK(3, kFrostbornCells, kFrostbornSkills, kFrostbornLinks),
};

} // namespace skilltables

QVX_SCRIPT_NO_VALUE(skillIndexBerserker)
{
    skilltables::TreeWriter(self, other)
        .Write(2, skilltables::kBerserkerTrees, skilltables::kTreesPerClass, skilltables::ELayoutStart::Cleared);
}
