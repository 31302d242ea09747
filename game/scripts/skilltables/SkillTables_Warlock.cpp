// skillIndexWarlock: the Warlock's four talent trees (Corruptor, Lich,
// Demonologist, Reaper), written once at start-up: for each tree its layout
// cells, one skill definition per skill and the requirement links, in that
// order.
#include "game/scripts/skilltables/SkillTables.h"
#include "game/scripts/skilltables/SkillTables_Internal.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids;

// ---- Corruptor (tree 0) -----------------------------------------------------------------------------
constexpr skilltables::SLayoutCell kCorruptorCells[] = {
    {0, 3, 642}, {2, 0, 635}, {2, 1, 10090}, {2, 3, 10085}, {2, 5, 181}, {3, 1, 613}, {3, 2, 10086}, {3, 4, 615},
    {3, 6, 156}, {4, 0, 636}, {4, 1, 620}, {4, 4, 10087}, {4, 5, 638}, {5, 1, 619}, {5, 3, 10088}, {5, 4, 632},
    {5, 5, 153}, {6, 0, 637}, {6, 2, 624}, {6, 6, 639}, {7, 2, 623}, {7, 4, 631}, {7, 5, 746}, {7, 6, 640},
    {8, 0, 628}, {8, 1, 10089}, {8, 3, 627}, {9, 3, 10091}, {9, 5, 641},
};
constexpr skilltables::SSkillRow kCorruptorSkills[] = {
    {610, "Soul Bane", 0, 4, 5, 200, 900, 2, 1, 2, 1, object::spell_dummy, sound::snd_hit_psn,
     "The Warlock sacrifices all Souls to increase the damage of all Bane spells by EFFECT% for each Soul "
     "sacrificed. Effect lasts DURATION seconds.",
     "+EFFECT% damage to Bane skills for each Soul sacrificed. Lasts DURATION seconds."},
    {611, "Soul Curse", 0, 4, 5, 200, 900, 2, 1, 2, 1, object::spell_dummy, sound::snd_hit_psn,
     "The Warlock sacrifices all Souls to increase the damage of all Curse spells by EFFECT% for each Soul "
     "sacrificed. Effect lasts DURATION seconds.",
     "+EFFECT% damage to Curse skills for each Soul sacrificed. Lasts DURATION seconds."},
    {612, "Soul Sorcery", 0, 4, 5, 200, 900, 2, 1, 2, 1, object::spell_dummy, sound::snd_hit_psn,
     "The Warlock sacrifices all Souls to increase the damage of all Sorcery spells by EFFECT% for each Soul "
     "sacrificed. Effect lasts DURATION seconds.",
     "+EFFECT% damage to Sorcery skills for each Soul sacrificed. Lasts DURATION seconds."},
    {613, "Master of the Arts", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     nullptr},
    {148, "Poison Bolt", 0, 4, 5, 200, 5, 2, 1, 22, 5, object::spell_poison_bolt, sound::snd_hit_psn,
     "The Warlock shoots a Poison Bolt, passing through foes and dealing DAMAGE% XDAM POISON damage. With |Blight, "
     "this skill should replace the default attack.",
     "DAMAGE% XDAM POISON damage."},
    {614, "Blood Curse", 0, 4, 5, 200, 5, 2, 1, 24, 5, object::spell_blood_curse, sound::snd_hit_psn,
     "The Warlock unleashes Blood Curse, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters. The "
     "effect lasts DURATION seconds. With |Blight, this skill should replace the default attack.",
     "DAMAGE% XDAM POISON damage. Lasts DURATION seconds."},
    {615, "Blight", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "The mana cost of REQUIRED is reduced by EFFECT%.",
     "The mana cost of REQUIRED is reduced by EFFECT%."},
    {616, "Poison Skull", 0, 4, 10, 400, 180, 2, 1, 22, 5, object::spell_poison_skull, sound::snd_hit_psn,
     "The Warlock unleashes Poison Skull, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius."},
    {617, "Plague", 0, 4, 10, 400, 180, 2, 1, 23, 5, object::spell_plague, sound::snd_hit_psn,
     "The Warlock unleashes Plague, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters. The effect "
     "lasts DURATION seconds.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. Lasts DURATION seconds."},
    {618, "Flesh Rot", 0, 4, 10, 400, 180, 2, 1, 24, 5, object::spell_flesh_rot, sound::snd_hit_psn,
     "The Warlock unleashes Flesh Rot, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters. The "
     "effect lasts DURATION seconds.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. Lasts DURATION seconds."},
    {619, "Widespread Disease", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus to REQUIRED."},
    {620, "Misery", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {151, "Poison Nova", 0, 4, 10, 600, 600, 2, 1, 22, 5, object::spell_poison_nova, sound::snd_hit_psn,
     "The Warlock unleashes Poison Nova, dealing DAMAGE% XDAM POISON damage to the foes in front of him. It strikes "
     "up to VALUE times.",
     "DAMAGE% XDAM POISON damage. VALUE times."},
    {621, "Bane of the Dead", 0, 4, 10, 600, 600, 2, 1, 23, 5, object::spell_bane_of_the_dead, sound::snd_hit_psn,
     "The Warlock unleashes Bane of the Dead, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius."},
    {622, "Mind Torture", 0, 4, 10, 600, 600, 2, 1, 24, 5, object::spell_mind_torture, sound::snd_hit_psn,
     "The Warlock curses all foes in a RANGE meter radius around him, dealing instant DAMAGE% XDAM POISON damage and"
     " having a PROC% chance to stun for DURATION seconds.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius, PROC% chance to stun for DURATION seconds."},
    {623, "Rapid Spread", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus to REQUIRED."},
    {624, "Sickly Fatigue", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {625, "Vile Pool", 0, 4, 10, 750, 1800, 2, 1, 22, 5, object::spell_pool_of_corruption, sound::snd_hit_psn,
     "The Warlock unleashes Vile Pool, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters. The "
     "effect lasts DURATION seconds.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. Lasts DURATION seconds."},
    {626, "Affliction", 0, 4, 10, 750, 1800, 2, 1, 23, 5, object::spell_ringofaffliction, sound::snd_hit_psn,
     "The Warlock unleashes Affliction, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters. The "
     "effect lasts DURATION seconds.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. Lasts DURATION seconds."},
    {150, "Corruption", 0, 4, 10, 750, 1800, 2, 1, 24, 5, object::spell_corruption, sound::snd_hit_psn,
     "The Warlock unleashes Corruption, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters. Foes hit"
     " are weakened by EFFECT%.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. +EFFECT% bonus."},
    {627, "Fueled By Disease", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {628, "Soul Power", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {630, "Plague Bearer", 4, 4, 0, 0, 180, 4, 0, 0, 5, object::spell_dummy, 0,
     "While active in a slot, summons VALUE Plague Bearers to fight for the Warlock. The Plague Bearers have EFFECT%"
     " of the Warlock's Maximum Health, and DAMAGE% of the Warlock's POISON damage, and cast |Poison |Bolts. Use: "
     "Detonate a single Plague Bearer, casting |Plague on their location.",
     "VALUE Plague Bearers with EFFECT% Health and DAMAGE% POISON damage."},
    {629, "Zombie", 4, 4, 0, 0, 900, 4, 0, 0, 5, object::spell_dummy, 0,
     "While active in a slot, summons VALUE Zombie to fight for the Warlock. They have DAMAGE% of the Warlock's "
     "POISON damage and EFFECT% of the Warlock's Health. Use: They fight with doubled strength for DURATION seconds.",
     "DAMAGE% POISON damage. +EFFECT% bonus. VALUE summoned. Lasts DURATION seconds."},
    {631, "Horde", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED gains VALUE extra strength.",
     "Improves REQUIRED. VALUE stacks."},
    {632, "Pestilence", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED deals DAMAGE% more POISON damage for DURATION seconds.",
     "DAMAGE% POISON damage. Lasts DURATION seconds."},
    {633, "Plague Lord", 5, 4, 40, 1500, 6000, 7, 1, 0, 1, object::spell_dummy, 0,
     "The Warlock calls upon Plague Lord, dealing DAMAGE% XDAM POISON damage every second to nearby foes and "
     "increasing his Health by EFFECT%. Lasts DURATION seconds.",
     nullptr},
    {634, "Cloak of Infection", 5, 4, 40, 1500, 6000, 7, 1, 0, 1, object::spell_dummy, 0,
     "The Warlock calls upon Cloak of Infection, increasing his POISON damage by DAMAGE% and his Health by EFFECT%. "
     "Foes within RANGE meters are struck as well. Lasts DURATION seconds.",
     nullptr},
    {642, "Corruptor", 1, 4, 0, 0, 0, 0, 0, 0, 91, 0, 0,
     "Each point spent in the |Corruptor tree grants you bonus stats. Current bonus: +DAMAGE% POISON damage and "
     "+EFFECT% Mana Regeneration and Reach.",
     nullptr},
    {635, "Epidemic", 1, 4, 0, 0, 0, 0, 0, 0, 5, 0, 0,
     "With Epidemic, the Warlock's Corruptor skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {636, "Tainted Blood", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Tainted Blood, the Warlock's Corruptor skills gain VALUE extra strength.",
     "VALUE stacks."},
    {637, "Toxic Veil", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Toxic Veil, the Warlock's Corruptor skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {181, "Summoner", 1, 4, 0, 0, 0, 0, 0, 0, 5, 0, 0,
     "With Summoner, the Warlock's Corruptor skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {746, "Soul Toxin", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Soul Toxin, the Warlock's Corruptor skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {156, "Infection", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Infection, all POISON skills now deal an additional DAMAGE% XDAM POISON damage over DURATION seconds.",
     "DAMAGE% XDAM POISON damage. Lasts DURATION seconds."},
    {638, "Bursting Boils", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Bursting Boils, the Warlock's Corruptor skills have a PROC% chance to strike twice within RANGE meters.",
     "RANGE meter range. PROC% chance."},
    {153, "Contagion", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Contagion, the Warlock's Corruptor skills have a PROC% chance to strike twice.",
     "PROC% chance."},
    {639, "Outbreak", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Outbreak, the Warlock's Corruptor skills are improved by EFFECT%, with a PROC% chance to strike twice "
     "within RANGE meters.",
     "RANGE meter range. +EFFECT% bonus. PROC% chance."},
    {640, "Living Blood", 1, 4, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Living Blood, all POISON skills have a PROC% chance to deal an additional DAMAGE% XDAM POISON damage to "
     "all foes within RANGE meters over DURATION seconds. It also grants an EFFECT% bonus.",
     "DAMAGE% XDAM POISON damage in a RANGE meter radius. +EFFECT% bonus. Lasts DURATION seconds."},
    {641, "Infected Souls", 1, 4, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "Souls taken from infected foes carry the infection on to the next foe the Warlock strikes.",
     ""},
    {155, "Pool of Corruption", 0, 4, 10, 750, 1800, 2, 1, 0, 10, object::spell_pool_of_corruption, sound::snd_hit_psn,
     "The Warlock unleashes Pool of Corruption, dealing DAMAGE% XDAM POISON damage to all foes within RANGE meters. "
     "The effect lasts DURATION seconds.",
     nullptr},
};
constexpr skilltables::SRequirementRow kCorruptorLinks[] = {
    {613, {610, 611, 612, 10090}}, {615, {148, 614, 10085}}, {636, {635}}, {620, {616, 617, 618, 10086}},
    {638, {156}}, {619, {620}}, {632, {629, 630, 10087}}, {153, {638}}, {637, {636}}, {624, {151, 621, 622, 10088}},
    {639, {156}}, {623, {624}}, {631, {632}}, {746, {639}}, {640, {639}}, {628, {625, 626, 150, 10089}},
    {627, {625, 626, 150, 10089}}, {641, {746}},
};

// ---- Lich (tree 1) ----------------------------------------------------------------------------------
constexpr skilltables::SLayoutCell kLichCells[] = {
    {0, 3, 748}, {2, 0, 10097}, {2, 1, 747}, {2, 3, 10092}, {2, 5, 669}, {3, 0, 645}, {3, 3, 648}, {3, 4, 10093},
    {3, 6, 670}, {4, 0, 646}, {4, 2, 10094}, {4, 4, 652}, {4, 5, 675}, {5, 2, 665}, {5, 3, 10095}, {5, 5, 676},
    {5, 6, 671}, {6, 1, 666}, {6, 3, 657}, {6, 4, 653}, {6, 5, 677}, {7, 1, 223}, {7, 3, 656}, {7, 5, 674},
    {7, 6, 672}, {8, 0, 661}, {8, 1, 10096}, {8, 2, 660}, {9, 3, 10098}, {9, 6, 673},
};
constexpr skilltables::SSkillRow kLichSkills[] = {
    {643, "Soul Warp", 0, 2, 0, 0, 180, 9, 1, 13, 1, object::spell_warp, sound::snd_hit_frost,
     "The Warlock sacrifices up to VALUE Souls to rapidly shift through the plane of death, teleporting up to RANGE "
     "meters forwards, plus an additional RANGE2 meters per Soul sacrificed, instantly.",
     "Sacrifice up to VALUE Souls to teleport up to RANGE meters, plus RANGE2 meters per Soul sacrificed."},
    {644, "Death Shroud", 0, 2, 0, 0, 900, 9, 1, 13, 1, object::spell_dummy, sound::snd_hit_frost,
     "The Warlock calls on Death Shroud. It strikes up to VALUE times. The effect lasts DURATION seconds.",
     "VALUE times. Lasts DURATION seconds."},
    {645, "Flicker", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {646, "Soul Thief", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED has a PROC% chance to strike twice.",
     "PROC% chance."},
    {158, "Frost Spear", 0, 2, 5, 200, 5, 2, 1, 22, 5, object::spell_frost_spear, sound::snd_hit_frost,
     "The Warlock fires a Frost Spear, having a PROC% chance to pass through foes and dealing DAMAGE% XDAM FROST "
     "damage. With |Frost |Finger, this skill should replace the default attack.",
     "DAMAGE% XDAM FROST damage, PROC% chance to pass through."},
    {647, "Frozen Flesh", 0, 2, 5, 200, 5, 2, 1, 24, 5, object::spell_frozen_flesh, sound::snd_hit_frost,
     "The Warlock unleashes Frozen Flesh, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters. With "
     "|Frost |Finger, this skill should replace the default attack.",
     "DAMAGE% XDAM FROST damage."},
    {648, "Frost Finger", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "The mana cost of REQUIRED is reduced by EFFECT%.",
     "The mana cost of REQUIRED is reduced by EFFECT%."},
    {649, "Serrated Spears", 0, 2, 10, 400, 180, 2, 1, 22, 5, object::spell_serrated_spears, sound::snd_hit_frost,
     "The Warlock unleashes Serrated Spears, dealing DAMAGE% XDAM FROST damage to the foes in front of him. It "
     "strikes up to VALUE times. Each hit has a PROC% chance to stun the foe.",
     "DAMAGE% XDAM FROST damage. VALUE times. PROC% chance."},
    {650, "Skull Bomb", 0, 2, 10, 400, 180, 2, 1, 23, 5, object::spell_skull_bomb, sound::snd_hit_frost,
     "The Warlock unleashes Skull Bomb, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius."},
    {651, "Ruin", 0, 2, 10, 400, 180, 8, 1, 24, 5, object::spell_ruin, sound::snd_hit_frost,
     "The Warlock unleashes Ruin, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters. The effect "
     "lasts DURATION seconds.",
     "DAMAGE% XDAM FROST damage. Lasts DURATION seconds."},
    {652, "Quick Freeze", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {653, "Frost Hand", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {654, "Frigid Star", 0, 2, 10, 600, 600, 2, 1, 22, 5, object::spell_blizzard_orb, sound::snd_hit_frost,
     "The Warlock unleashes Frigid Star, dealing DAMAGE% XDAM FROST damage to the foes in front of him. Each hit has"
     " a PROC% chance to stun the foe. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM FROST damage. PROC% chance. Lasts DURATION seconds."},
    {160, "Frost Nova", 0, 2, 10, 600, 600, 8, 1, 23, 5, object::spell_frost_nova, sound::snd_hit_frost,
     "The Warlock unleashes Frost Nova, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius."},
    {655, "Frozen Fate", 0, 2, 10, 600, 600, 8, 1, 24, 5, object::spell_frozen_fate, sound::snd_hit_frost,
     "The Warlock unleashes Frozen Fate, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters. The "
     "effect lasts DURATION seconds.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius. Lasts DURATION seconds."},
    {656, "Doublecast", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED has a PROC% chance to strike twice.",
     "PROC% chance."},
    {657, "Brittle Bones", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {166, "Comet", 0, 2, 10, 750, 1800, 8, 1, 22, 5, object::spell_comet, sound::snd_hit_frost,
     "The Warlock unleashes Comet, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius."},
    {658, "Deathly Barrage", 0, 2, 10, 750, 1800, 8, 1, 23, 5, object::spell_deathly_barrage, sound::snd_hit_frost,
     "The Warlock unleashes Deathly Barrage, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters. It "
     "strikes up to VALUE times. Each hit has a PROC% chance to stun the foe. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius. VALUE times. PROC% chance. Lasts DURATION seconds."},
    {659, "Curse of Doom", 0, 2, 10, 750, 1800, 8, 1, 24, 5, object::spell_curse_of_doom, sound::snd_hit_frost,
     "The Warlock unleashes Curse of Doom, dealing DAMAGE% XDAM FROST damage to all foes within RANGE meters. It "
     "strikes up to VALUE times. Foes hit are weakened by EFFECT%. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius. +EFFECT% bonus. VALUE times. Lasts DURATION seconds."},
    {660, "Anguish", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED has a PROC% chance to strike twice for DURATION seconds.",
     "PROC% chance. Lasts DURATION seconds."},
    {661, "Cold Embrace", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {662, "Ritual of Perforation", 25, 2, 0, 0, 1800, 2, 0, 0, 5, object::spell_dummy, 0,
     "While active in a slot, increases the chance for all Frost Spear spells to pass through foes by PROC%. Use: "
     "All Frost Spears deal their full damage to all foes within RANGE meters when passing through foes. Effect "
     "lasts DURATION seconds.",
     "Active: +PROC% chance to passthrough. Use: RANGE meter range, DURATION second duration."},
    {663, "Ritual of Tongues", 25, 2, 0, 0, 1800, 2, 0, 0, 5, object::spell_dummy, 0,
     "While active in a slot, Ritual of Tongues grants the Warlock an EFFECT% bonus. Use: Adds VALUE stacks.",
     "+EFFECT% bonus. VALUE times."},
    {664, "Ritual of Summoning", 25, 2, 0, 0, 1800, 2, 0, 0, 5, object::spell_dummy, 0,
     "While active in a slot, Ritual of Summoning grants the Warlock an EFFECT% bonus. Use: Increases FROST damage "
     "by DAMAGE%.",
     "DAMAGE% FROST damage. +EFFECT% bonus."},
    {665, "Ritualistic Sorcery", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {666, "Chant", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {667, "Frozen Death", 5, 2, 40, 1500, 6000, 7, 1, 0, 1, object::spell_dummy, 0,
     "The Warlock calls upon Frozen Death, increasing his FROST damage by DAMAGE% and his Health by EFFECT%. Lasts "
     "DURATION seconds.",
     nullptr},
    {668, "Lich Form", 5, 2, 40, 1500, 6000, 7, 1, 0, 1, object::spell_dummy, 0,
     "The Warlock takes on the form of a Lich, increasing FROST damage by DAMAGE%, Health on Hit by VALUE, and "
     "Cooldown Reduction by EFFECT%. Lasts DURATION seconds.",
     nullptr},
    {748, "Lich", 1, 2, 0, 0, 0, 0, 0, 0, 95, 0, 0,
     "Each point spent in the |Lich tree grants you bonus stats. Current bonus: +DAMAGE% FROST damage, +VALUE Mana, "
     "and +EFFECT% Crit Chance.",
     ""},
    {669, "Deep Pools", 1, 2, 0, 0, 0, 0, 0, 0, 5, 0, 0,
     "With Deep Pools, the Warlock's Lich skills gain VALUE extra strength.",
     "VALUE stacks."},
    {223, "Frozen Core", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Frozen Core, the Warlock's Lich skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {747, "Shattering Ice", 1, 2, 0, 0, 0, 0, 0, 0, 5, 0, 0,
     "With Shattering Ice, the Warlock's Lich skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {670, "Bone Chill", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Bone Chill, the Warlock's Lich skills are improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {671, "Cold Death", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Cold Death, all FROST skills now deal an additional DAMAGE% XDAM FROST damage.",
     "DAMAGE% XDAM FROST damage."},
    {672, "Corpse Shatter", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Corpse Shatter, all FROST skills have a PROC% chance to deal an additional DAMAGE% XDAM FROST damage to "
     "all foes within RANGE meters.",
     "DAMAGE% XDAM FROST damage in a RANGE meter radius. PROC% chance."},
    {673, "Corpse Combustion", 1, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "Corpses shattered by the Warlock burst into a cloud of freezing bone dust.",
     ""},
    {674, "Coldhearted", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Coldhearted, the Warlock's Lich skills are improved by EFFECT%, stacking up to VALUE times for DURATION "
     "seconds.",
     "+EFFECT% bonus. VALUE stacks. Lasts DURATION seconds."},
    {675, "Frozen Veil", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Frozen Veil, the Warlock's Lich skills are improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {676, "Death's Breath", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Death's Breath, the Warlock's Lich skills reach RANGE meters further.",
     "RANGE meter range."},
    {677, "Vengeful Souls", 1, 2, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Vengeful Souls, all FROST skills now deal an additional DAMAGE% XDAM FROST damage.",
     "DAMAGE% XDAM FROST damage."},
};
constexpr skilltables::SRequirementRow kLichLinks[] = {
    {645, {643, 644, 10097}}, {648, {158, 647, 10092}}, {646, {645}}, {652, {649, 650, 651, 10093}}, {675, {670}},
    {665, {662, 663, 664, 10094}}, {676, {675}}, {671, {670}}, {666, {665}}, {657, {654, 160, 655, 10095}},
    {653, {652}}, {677, {671}}, {656, {657}}, {674, {677}}, {672, {671}}, {661, {166, 658, 659, 10096}},
    {660, {166, 658, 659, 10096}}, {673, {672}},
};

// ---- Demonologist (tree 2) --------------------------------------------------------------------------
constexpr skilltables::SLayoutCell kDemonologistCells[] = {
    {0, 3, 707}, {2, 0, 699}, {2, 1, 10104}, {2, 3, 10099}, {2, 5, 698}, {3, 1, 680}, {3, 2, 10100}, {3, 3, 172},
    {3, 6, 174}, {4, 0, 700}, {4, 2, 684}, {4, 4, 10101}, {4, 5, 705}, {5, 1, 10102}, {5, 3, 702}, {5, 4, 695},
    {5, 6, 178}, {6, 0, 689}, {6, 2, 685}, {6, 5, 703}, {7, 0, 688}, {7, 4, 696}, {7, 6, 704}, {8, 0, 693},
    {8, 1, 692}, {8, 2, 10103}, {8, 3, 701}, {9, 3, 10105}, {9, 6, 706},
};
constexpr skilltables::SSkillRow kDemonologistSkills[] = {
    {678, "Soul Trap", 0, 1, 5, 200, 900, 2, 1, 13, 3, object::spell_dummy, 0,
     "The Warlock calls on Soul Trap. It grants the Warlock an EFFECT% bonus to his defences.",
     "+EFFECT% bonus."},
    {679, "Blood Rite", 0, 1, 5, 200, 900, 2, 1, 13, 3, object::spell_dummy, 0,
     "The Warlock calls on Blood Rite. It grants the Warlock an EFFECT% bonus to his defences. Each hit has a PROC% "
     "chance to stun the foe. The effect lasts DURATION seconds.",
     "+EFFECT% bonus. PROC% chance. Lasts DURATION seconds."},
    {680, "Thirsty Souls", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED has a PROC% chance to strike twice.",
     "PROC% chance."},
    {169, "Firebomb", 0, 1, 5, 200, 5, 2, 1, 22, 5, object::spell_firebomb, sound::snd_hit_fire,
     "The Warlock throws a Fire Bomb at his target location, dealing DAMAGE% XDAM FIRE damage in a RANGE meter "
     "radius on impact. With |Molten |Core, this skill should replace the default attack.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius."},
    {681, "Flashfire", 0, 1, 5, 200, 5, 5, 1, 23, 5, object::spell_flashfire, sound::snd_hit_fire,
     "The Warlock unleashes Flashfire, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE meters. With "
     "|Molten |Core, this skill should replace the default attack.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius."},
    {172, "Molten Core", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "The mana cost of REQUIRED is reduced by EFFECT%.",
     "The mana cost of REQUIRED is reduced by EFFECT%."},
    {171, "Detonation", 0, 1, 10, 400, 180, 4, 1, 22, 5, object::spell_explosion, sound::snd_hit_fire,
     "The Warlock unleashes Detonation, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE2 meters of a point"
     " up to RANGE meters away.",
     "DAMAGE% XDAM FIRE damage in a RANGE2 meter radius, up to RANGE meters away."},
    {682, "Hell Pit", 0, 1, 10, 400, 180, 5, 1, 23, 5, object::spell_hellpit, sound::snd_hit_fire,
     "The Warlock unleashes Hell Pit, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE meters. The effect "
     "lasts DURATION seconds.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius. Lasts DURATION seconds."},
    {683, "Heat Wave", 0, 1, 10, 400, 180, 5, 1, 22, 5, object::spell_heatwave, sound::snd_hit_fire,
     "The Warlock unleashes Heat Wave, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius."},
    {684, "Torment", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {685, "Burning Attunement", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {177, "Hellfire", 0, 1, 10, 750, 600, 5, 1, 22, 5, object::spell_hellfire, sound::snd_hit_fire,
     "The Warlock unleashes Hellfire, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE2 meters of a point "
     "up to RANGE meters away. It strikes up to VALUE times.",
     "DAMAGE% XDAM FIRE damage in a RANGE2 meter radius, up to RANGE meters away. VALUE times."},
    {686, "Fire Nova", 0, 1, 10, 750, 600, 4, 1, 23, 5, object::spell_fire_nova, sound::snd_hit_fire,
     "The Warlock unleashes Fire Nova, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius."},
    {687, "Wall of Fire", 0, 1, 10, 750, 600, 5, 1, 22, 5, object::spell_firewall, sound::snd_hit_fire,
     "The Warlock unleashes Wall of Fire, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE meters. The "
     "effect lasts DURATION seconds.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius. Lasts DURATION seconds."},
    {688, "Living Flames", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {689, "Devastation", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {173, "Inferno", 0, 1, 10, 600, 1800, 5, 1, 22, 5, object::spell_inferno, sound::snd_hit_fire,
     "The Warlock unleashes Inferno, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE2 meters of a point up"
     " to RANGE meters away. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM FIRE damage in a RANGE2 meter radius, up to RANGE meters away. Lasts DURATION seconds."},
    {690, "Meteor", 0, 1, 10, 600, 1800, 4, 1, 22, 5, object::spell_meteor, sound::snd_hit_fire,
     "The Warlock unleashes Meteor, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE meters.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius."},
    {691, "Fire Storm", 0, 1, 10, 600, 1800, 4, 1, 23, 5, object::spell_firestorm, sound::snd_hit_fire,
     "The Warlock unleashes Fire Storm, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE meters. The effect"
     " lasts DURATION seconds.",
     "DAMAGE% XDAM FIRE damage in a RANGE meter radius. Lasts DURATION seconds."},
    {692, "Hell Caller", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED has a PROC% chance to strike twice.",
     "PROC% chance."},
    {693, "Armageddon", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED has a PROC% chance to strike twice.",
     "PROC% chance."},
    {175, "Imps", 4, 1, 0, 0, 900, 2, 0, 0, 5, object::spell_dummy, 0,
     "While active in a slot, summons VALUE Imps to fight for the Warlock. The Imps have EFFECT% of the Warlock's "
     "Maximum Health, and DAMAGE% of the Warlock's FIRE damage, and cast |Flash |Fire. Use: The Imps cast "
     "|Detonation on their location.",
     "VALUE Imps with EFFECT% Health and DAMAGE% FIRE damage."},
    {694, "Little Devils", 4, 1, 0, 0, 900, 2, 0, 0, 5, object::spell_dummy, 0,
     "While active in a slot, summons VALUE Little Devils to fight for the Warlock. The Little Devils have EFFECT% "
     "of the Warlock's Maximum Health, and DAMAGE% of the Warlock's FIRE damage, and cast |Fire |Nova as they fall.",
     "VALUE Little Devils with EFFECT% Health and DAMAGE% FIRE damage."},
    {695, "Volatile", 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "Companions summoned by REQUIRED become |Explosive, dealing DAMAGE% XDAM FIRE damage to all foes within RANGE "
     "meters when they fall.",
     ""},
    {696, "Demonic Strength", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Demonic Strength, the Warlock's Demonologist skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {179, "Infernal Demon", 5, 1, 40, 1500, 6000, 7, 1, 0, 1, object::spell_infernaldemon, 0,
     "The Warlock calls upon Infernal Demon, increasing his FIRE damage by DAMAGE% and his Health by EFFECT%. Lasts "
     "DURATION seconds.",
     nullptr},
    {697, "Demon Spawn", 5, 1, 40, 1500, 6000, 7, 1, 0, 1, object::spell_dummy, 0,
     "The Warlock takes on the powers of a Demon Spawn, granting him wings that increases his Movement Speed by "
     "EFFECT% and FIRE damage by DAMAGE%. Any foes who get within RANGE meters of the Warlock are knocked back "
     "RANGE2 meters. Lasts DURATION seconds.",
     nullptr},
    {707, "Demonologist", 1, 1, 0, 0, 0, 0, 0, 0, 88, 0, 0,
     "Each point spent in the |Demonologist tree grants you bonus stats. Current bonus: +DAMAGE% FIRE damage and "
     "+EFFECT% Crit Damage and Movement Speed.",
     ""},
    {698, "Demon Heart", 1, 1, 0, 0, 0, 0, 0, 0, 5, 0, 0,
     "With Demon Heart, the Warlock's Demonologist skills gain VALUE extra strength.",
     "VALUE stacks."},
    {699, "Demon Skin", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Demon Skin, the Warlock's Demonologist skills gain VALUE extra strength.",
     "VALUE stacks."},
    {700, "Demonic Fury", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Demonic Fury, all FIRE skills are improved by EFFECT% within RANGE meters.",
     "RANGE meter range. +EFFECT% bonus."},
    {701, "Demonic Appetite", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Demonic Appetite, the Warlock's Demonologist skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {702, "Soul Empowerment", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Soul Empowerment, the Warlock's Demonologist skills are improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {703, "Fiery Soul", 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "Souls gained by the Warlock can now set off |Combustion.",
     ""},
    {174, "Flaming Hells", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "FIRE spells set foes ablaze to |Burn, dealing DAMAGE% XDAM FIRE damage per second for DURATION seconds.",
     "DAMAGE% XDAM FIRE damage per second for DURATION seconds."},
    {178, "Combustion", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "The Warlocks FIRE spells a PROC% chance to cause an explosion on foes affected by |Flaming |Hells, dealing an "
     "additional DAMAGE% XDAM FIRE damage in a RANGE meter radius.",
     "PROC% chance to trigger, RANGE meter radius, DAMAGE% XDAM FIRE damage."},
    {704, "Eruption", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "|Combustion has a PROC% chance to erupt a second time, dealing EFFECT% more damage.",
     "PROC% chance to erupt again, EFFECT% more damage."},
    {705, "Eternal Flames", 1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "|Flaming |Hells lasts EFFECT% longer.",
     "+EFFECT% duration of |Flaming |Hells."},
    {706, "Death and Destruction", 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "FIRE spells can now trigger |Sudden |Death from the |Reaper tree, if you have the skill.",
     nullptr},
};
constexpr skilltables::SRequirementRow kDemonologistLinks[] = {
    {680, {678, 679, 10104}}, {172, {169, 681, 10099}}, {700, {699}}, {684, {171, 682, 683, 10100}}, {705, {174}},
    {695, {175, 694, 10101}}, {178, {174}}, {689, {177, 686, 687, 10102}}, {685, {684}}, {703, {178}}, {688, {689}},
    {696, {695}}, {704, {178}}, {693, {692}}, {692, {690, 173, 691, 10103}}, {701, {702}}, {706, {704}},
};

// ---- Reaper (tree 3) --------------------------------------------------------------------------------
constexpr skilltables::SLayoutCell kReaperCells[] = {
    {0, 3, 182}, {2, 0, 738}, {2, 1, 10111}, {2, 3, 10106}, {2, 5, 735}, {3, 0, 185}, {3, 2, 10107}, {3, 3, 713},
    {3, 6, 739}, {4, 1, 710}, {4, 2, 717}, {4, 4, 10108}, {4, 5, 742}, {5, 0, 737}, {5, 1, 718}, {5, 3, 10109},
    {5, 6, 740}, {6, 0, 736}, {6, 2, 722}, {6, 4, 731}, {6, 5, 743}, {7, 0, 744}, {7, 2, 723}, {7, 6, 741},
    {8, 1, 727}, {8, 2, 726}, {8, 3, 10110}, {9, 0, 745}, {9, 4, 10112},
};
constexpr skilltables::SSkillRow kReaperSkills[] = {
    {708, "Soul Eater", 0, 6, 5, 200, 900, 2, 1, 13, 3, object::spell_dummy, 0,
     "The Warlock calls on Soul Eater. It grants the Warlock an EFFECT% bonus to his defences.",
     "+EFFECT% bonus."},
    {709, "Soul Barrier", 0, 6, 5, 200, 1500, 2, 1, 13, 3, object::spell_dummy, 0,
     "The Warlock calls on Soul Barrier. It grants the Warlock an EFFECT% bonus to his defences. The effect lasts "
     "DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {710, "Endless Thirst", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {711, "Screaming Skull", 0, 6, 5, 200, 5, 2, 1, 23, 5, object::spell_screaming_skull, sound::snd_hit_shadow,
     "The Warlock unleashes Screaming Skull, dealing DAMAGE% XDAM SHADOW damage to the foes in front of him. With "
     "|Death |Come |Near |Me, this skill should replace the default attack.",
     "DAMAGE% XDAM SHADOW damage."},
    {712, "Hand of Death", 0, 6, 5, 200, 5, 2, 1, 24, 5, object::spell_handofdeath, sound::snd_hit_shadow,
     "The Warlock curses his target and all foes within RANGE meters of it, dealing DAMAGE% XDAM SHADOW damage "
     "instantly and per second, for DURATION seconds. With |Death |Come |Near |Me, this skill should replace the "
     "default attack.",
     "DAMAGE% XDAM SHADOW damage, DURATION seconds damage effect."},
    {713, "Death Come Near Me", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "The mana cost of REQUIRED is reduced by EFFECT%.",
     "The mana cost of REQUIRED is reduced by EFFECT%."},
    {714, "Life Reap", 0, 6, 10, 400, 240, 2, 1, 23, 5, object::spell_life_reap, sound::snd_hit_sword,
     "The Warlock unleashes Life Reap, dealing DAMAGE% XDAM SHADOW damage to all foes within RANGE meters. Foes hit "
     "are weakened by EFFECT%.",
     "DAMAGE% XDAM SHADOW damage in a RANGE meter radius. +EFFECT% bonus."},
    {715, "Curse of Woe", 0, 6, 10, 400, 240, 2, 1, 24, 5, object::spell_curse_of_woe, sound::snd_hit_shadow,
     "The Warlock unleashes Curse of Woe, dealing DAMAGE% XDAM SHADOW damage to all foes within RANGE meters. Foes "
     "hit are weakened by EFFECT%. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM SHADOW damage in a RANGE meter radius. +EFFECT% bonus. Lasts DURATION seconds."},
    {716, "Grave Blast", 0, 6, 10, 400, 240, 2, 1, 23, 5, object::spell_grave_blast, sound::snd_hit_shadow,
     "The Warlock unleashes Grave Blast, dealing DAMAGE% XDAM SHADOW damage to all foes within RANGE meters.",
     "DAMAGE% XDAM SHADOW damage in a RANGE meter radius."},
    {717, "Weakened Soul", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {718, "Soul Reaper", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED has a PROC% chance to steal an additional Soul from foes killed.",
     "PROC% chance."},
    {719, "Curse of Reckoning", 0, 6, 10, 750, 600, 2, 1, 24, 5, object::spell_curse_of_reckoning, sound::snd_hit_shadow,
     "The Warlock unleashes Curse of Reckoning, dealing DAMAGE% XDAM SHADOW damage to all foes within RANGE meters. "
     "Foes hit are weakened by EFFECT%. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM SHADOW damage in a RANGE meter radius. +EFFECT% bonus. Lasts DURATION seconds."},
    {720, "Curse of Terror", 0, 6, 10, 750, 600, 2, 1, 24, 5, object::spell_curse_of_terror, sound::snd_hit_shadow,
     "The Warlock unleashes Curse of Terror, dealing DAMAGE% XDAM SHADOW damage to all foes within RANGE meters. "
     "Each hit has a PROC% chance to stun the foe. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM SHADOW damage in a RANGE meter radius. PROC% chance. Lasts DURATION seconds."},
    {721, "Bone Spears", 0, 6, 10, 750, 600, 2, 1, 23, 5, object::spell_bone_spears, sound::snd_bonestorm,
     "The Warlock unleashes Bone Spears, dealing DAMAGE% XDAM SHADOW damage to all foes within RANGE meters.",
     "DAMAGE% XDAM SHADOW damage in a RANGE meter radius."},
    {722, "Relish In Their Pain", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT% for DURATION seconds.",
     "+EFFECT% bonus. Lasts DURATION seconds."},
    {723, "Death's Reach", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {724, "Bone Scythe", 0, 6, 10, 600, 1800, 2, 1, 23, 5, object::spell_bone_scythe, sound::snd_bonestorm,
     "The Warlock unleashes Bone Scythe, dealing DAMAGE% XDAM SHADOW damage to all foes within RANGE meters.",
     "DAMAGE% XDAM SHADOW damage in a RANGE meter radius."},
    {187, "Bone Storm", 0, 6, 10, 600, 1800, 2, 1, 23, 5, object::spell_bonestorm, sound::snd_bonestorm,
     "The Warlock unleashes Bone Storm, dealing DAMAGE% XDAM SHADOW damage to all foes within RANGE meters. The "
     "effect lasts DURATION seconds.",
     "DAMAGE% XDAM SHADOW damage in a RANGE meter radius. Lasts DURATION seconds."},
    {725, "Bone Curse", 0, 6, 10, 600, 1800, 2, 1, 24, 5, object::spell_bone_curse, sound::snd_hit_shadow,
     "The Warlock unleashes Bone Curse, dealing DAMAGE% XDAM SHADOW damage to all foes within RANGE meters. Foes hit"
     " are weakened by EFFECT%. The effect lasts DURATION seconds.",
     "DAMAGE% XDAM SHADOW damage in a RANGE meter radius. +EFFECT% bonus. Lasts DURATION seconds."},
    {726, "Bone Splinters", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED now deals an additional DAMAGE% XDAM damage over DURATION seconds.",
     "DAMAGE% XDAM damage. Lasts DURATION seconds."},
    {727, "Exoskeleton", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Exoskeleton, all PHYSICAL skills are improved by EFFECT% for DURATION seconds.",
     "PHYSICAL skills improved. +EFFECT% bonus. Lasts DURATION seconds."},
    {728, "Ritual of Banes", 25, 6, 0, 0, 1800, 2, 0, 0, 5, object::spell_dummy, 0,
     "While active in a slot, increases all Resistances by EFFECT% for each Bane spell equipped. |Use: Sacrifice all"
     " Souls, increasing the damage of Bane spells by DAMAGE% per Soul sacrificed, for DURATION seconds.",
     "+EFFECT% to all Resistances per Bane spell. DAMAGE% increased Bane damage per Soul sacrificed for DURATION "
     "seconds."},
    {729, "Ritual of Souls", 25, 6, 0, 0, 1800, 2, 0, 0, 5, object::spell_dummy, 0,
     "While active in a slot, increases the Souls gained from fallen foes by EFFECT%. |Use: Sacrifice all Souls, "
     "restoring Health every second for DURATION seconds.",
     "+EFFECT% Souls gained. Health restored every second for DURATION seconds."},
    {730, "Ritual of the Occult", 25, 6, 0, 0, 1800, 2, 0, 0, 5, object::spell_dummy, 0,
     "While active in a slot, Ritual of the Occult grants the Warlock an EFFECT% bonus. Use: Adds VALUE stacks.",
     "+EFFECT% bonus. VALUE times."},
    {731, "Collector", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "REQUIRED is improved by EFFECT%.",
     "+EFFECT% bonus."},
    {732, "Death Knight", 5, 6, 40, 1500, 6000, 7, 1, 0, 1, object::spell_dummy, 0,
     "The Warlock calls upon Death Knight, increasing his damage by DAMAGE% and his Health by EFFECT%. Lasts "
     "DURATION seconds.",
     nullptr},
    {733, "Raise Dead", 5, 6, 40, 1500, 6000, 7, 1, 0, 1, object::spell_dummy, 0,
     "Instantly raise a random mix of VALUE Skeleton Warriors and Skeleton Archers to fight for the Warlock. Each "
     "Skeleton has EFFECT% of the Warlock's Health, and DAMAGE% of the Warlock's SHADOW Damage. Lasts DURATION "
     "seconds.",
     nullptr},
    {734, "Vampire Lord", 5, 6, 40, 1500, 6000, 7, 1, 0, 1, object::spell_dummy, 0,
     "The Warlock calls upon Vampire Lord, increasing his SHADOW damage by DAMAGE% and his Health by EFFECT%. VALUE "
     "allies rise to fight beside him. Lasts DURATION seconds.",
     nullptr},
    {182, "Reaper", 1, 6, 0, 0, 0, 0, 0, 0, 90, 0, 0,
     "Each point spent in the |Reaper tree grants you bonus stats. Current bonus: +DAMAGE% SHADOW damage, +VALUE "
     "Health, and +EFFECT% Overpower.",
     ""},
    {735, "The Dark Side", 1, 6, 0, 0, 0, 0, 0, 0, 5, 0, 0,
     "With The Dark Side, the Warlock's Reaper skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {736, "Shadow Armor", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Shadow Armor, all PHYSICAL skills are improved by EFFECT%.",
     "PHYSICAL skills improved. +EFFECT% bonus."},
    {185, "Vampirism", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Vampirism, the Warlock's Reaper skills gain VALUE extra strength.",
     "VALUE stacks."},
    {737, "Soul Feast", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Soul Feast, the Warlock's Reaper skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {738, "Undeath", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Undeath, the Warlock's Reaper skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {739, "Masochism", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Masochism, the Warlock's Reaper skills are improved by EFFECT%, stacking up to VALUE times for DURATION "
     "seconds.",
     "+EFFECT% bonus. VALUE stacks. Lasts DURATION seconds."},
    {740, "Dark Pleasure", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "|Masochism also increases the Warlock's damage by EFFECT%.",
     "+EFFECT% damage while Masochism lasts."},
    {741, "Dark Souls", 1, 6, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "Each Soul gained adds |1 stack of |Masochism.",
     ""},
    {742, "Soul Rip", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Soul Rip, the Warlock's Reaper skills are improved by EFFECT%.",
     "+EFFECT% bonus."},
    {743, "Desecration", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Desecration, all SHADOW skills now deal an additional DAMAGE% XDAM SHADOW damage to all foes within RANGE"
     " meters.",
     "DAMAGE% XDAM SHADOW damage in a RANGE meter radius."},
    {744, "Sudden Death", 1, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0,
     "With Sudden Death, all SHADOW skills are improved by EFFECT%, with a PROC% chance to strike twice.",
     "+EFFECT% bonus. PROC% chance."},
    {745, "Necrosis", 1, 6, 0, 0, 0, 0, 0, 0, 1, 0, 0,
     "SHADOW spells can now apply |Infection from the |Corruptor tree, if you have the skill. |Infection will also "
     "benefit from any passive upgrade skills.",
     ""},
};
constexpr skilltables::SRequirementRow kReaperLinks[] = {
    {185, {738}}, {713, {711, 712, 10106}}, {710, {708, 709, 10111}}, {717, {714, 715, 716, 10107}}, {742, {735}},
    {737, {185}}, {718, {717}}, {740, {739}}, {736, {737}}, {722, {719, 720, 721, 10109}},
    {731, {728, 729, 730, 10108}}, {743, {742}}, {723, {722}}, {741, {740}}, {727, {726}},
    {726, {187, 724, 725, 10110}}, {745, {744}},
};

} // namespace

namespace skilltables {

const STreeBlock kWarlockTrees[kTreesPerClass] = {
    SKILLTABLES_BLOCK(0, kCorruptorCells, kCorruptorSkills, kCorruptorLinks),
    SKILLTABLES_BLOCK(1, kLichCells, kLichSkills, kLichLinks),
    SKILLTABLES_BLOCK(2, kDemonologistCells, kDemonologistSkills, kDemonologistLinks),
    SKILLTABLES_BLOCK(3, kReaperCells, kReaperSkills, kReaperLinks),
};

} // namespace skilltables

QVX_SCRIPT_NO_VALUE(skillIndexWarlock)
{
    skilltables::TreeWriter(self, other)
        .Write(4, skilltables::kWarlockTrees, skilltables::kTreesPerClass, skilltables::ELayoutStart::Cleared);
}
