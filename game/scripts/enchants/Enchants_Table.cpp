// The enchant table: the 193 enchants the game knows, registered once at
// start-up in a fixed order. The order matters: it decides the order of the
// enchant numbers inside every item type's roll list and inside the list of
// level-based enchants.
#include <cstddef>
#include <cstdint>

#include "game/scripts/crafting/Crafting.h"
#include "game/scripts/enchants/Enchants.h"
#include "game/support/Support_Script.h"

namespace {

using namespace qvx;

// One registration: the enchant's number, display name, plain and capped
// affix words, kind (1 minor, 2 major, 3 ultimate, 4 epic) and augment step;
// its caps for qualities 0 to 5 when it has caps; the item types whose roll
// lists take it (0 ends the list); whether its numbers grow with item level.
struct SEnchantRow {
    int16_t id;
    const char* name;
    const char* fix;
    const char* superFix;
    int8_t kind;
    double augment;
    bool hasCaps;
    int16_t caps[6];
    int8_t types[14];
    bool levelBased;
};

// Majors: supporter, slot, rage, block and overpower, then the core majors.
const SEnchantRow kMajorRows[] = {
    {25, "Supporter", "Supporter's", "Supporter's", 2, 1, true, {20, 20, 20, 20, 20, 20}, {}, false},
    {56, "Slot", "", "", 2, 0, false, {}, {}, false},
    {103, "Minimum Rage", "Angry", "Raging", 2, 1, true, {3, 4, 5, 6, 7, 10}, {18, 24}, false},
    {104, "Maximum Rage", "Furious", "Outraged", 2, 1, true, {10, 15, 20, 30, 50, 100}, {18, 24}, false},
    {96, "Block Rate", "Blocking", "Barricading", 2, 1, true, {12, 15, 17, 20, 25, 30}, {}, false},
    {97, "Block Damage", "Guarding", "Defending", 2, 1, true, {12, 15, 17, 20, 25, 30}, {}, false},
    {101, "Overpower", "Overpowering", "Crushing", 2, 1, true, {5, 8, 11, 15, 18, 22}, {24, 4, 13, 12, 16, 18, 20, 17}, false},
    {98, "Bonus Block Rate", "Blocking", "Barricading", 2, 1, true, {12, 15, 17, 20, 23, 25}, {19}, false},
    {99, "Bonus Block Damage", "Guarding", "Defending", 2, 1, true, {12, 15, 17, 20, 25, 30}, {19}, false},
    {1, "Health", "Healthy", "Hearty", 2, 50, true, {500, 700, 900, 1100, 1500, 2000}, {3, 2, 13, 12, 19, 23, 22, 21, 24, 4, 14}, true},
    {2, "Mana", "Energized", "Innervated", 2, 40, true, {100, 200, 300, 450, 600, 800}, {3, 2, 13, 12, 16, 19, 17, 23, 22, 21, 24, 4, 14}, true},
    {6, "Health Regeneration", "Replenishing", "Revitalizing", 2, 3, true, {10, 15, 20, 35, 75, 150}, {3, 2, 14, 13, 12, 16, 18, 17, 20, 19, 4}, true},
    {7, "Mana Regeneration", "Refreshing", "Reinvigorating", 2, 3, true, {7, 10, 18, 30, 50, 110}, {3, 2, 14, 13, 12, 16, 18, 17, 20, 19, 4}, true},
    {3, "Damage", "Hurtful", "Devastating", 2, 30, true, {200, 400, 600, 800, 1000, 1600}, {19, 16, 18, 17, 20, 21, 22, 24, 23, 13}, true},
    {4, "Movement Speed", "Agile", "Atheltic", 2, 1, true, {10, 12, 15, 18, 20, 25}, {14, 12, 13, 20, 18, 4}, false},
    {5, "Attack Speed", "Swift", "Hasty", 2, 1, true, {6, 8, 10, 13, 15, 20}, {13, 12, 18, 20, 16, 17, 21, 23, 22, 24, 4}, false},
    {9, "Vampire", "Draining", "Vampiric", 2, 3, true, {10, 20, 40, 55, 70, 100}, {21, 24, 22, 12, 23, 18, 16, 19, 20, 17}, true},
    {10, "Leech", "Leeching", "Siphoning", 2, 3, true, {7, 16, 25, 45, 65, 90}, {21, 24, 22, 23, 13, 17}, true},
    {106, "Burn", "Burning", "Incinerating", 2, 4, true, {55, 55, 75, 105, 150, 250}, {21, 24, 22, 23, 4, 13, 18, 16, 17}, false},
    {108, "Chill", "Chilling", "Freezing", 2, 3, true, {40, 40, 60, 90, 120, 200}, {21, 24, 22, 23, 4, 13, 18, 20, 17}, false},
    {111, "Holy Smite", "Smiting", "Heavenly", 2, 3, true, {40, 40, 60, 90, 120, 200}, {21, 24, 22, 23, 4, 13, 18, 20, 17}, false},
    {107, "Poison", "Toxic", "Noxious", 2, 4, true, {55, 55, 75, 105, 150, 250}, {21, 24, 22, 23, 4, 13, 20, 17}, false},
    {112, "Blight", "Decaying", "Afflictive", 2, 4, true, {55, 55, 75, 105, 150, 250}, {21, 24, 22, 23, 4, 13, 20, 17}, false},
    {110, "Bleed", "Puncturing", "Rupturing", 2, 4, true, {55, 55, 75, 105, 150, 250}, {21, 24, 22, 23, 4, 13, 18, 19, 20}, false},
    {109, "Chain Lightning", "Electrifying", "Shocking", 2, 3, true, {40, 40, 60, 90, 120, 200}, {21, 24, 22, 23, 4, 13, 16, 20, 18}, false},
    {19, "Critical Hit Chance", "Punishing", "Executing", 2, 1, true, {5, 8, 10, 12, 15, 20}, {21, 24, 22, 23, 13, 12, 16, 20, 18, 17, 4, 3}, false},
    {20, "Knockback", "Forceful", "Propelling", 2, 1, true, {12, 15, 17, 21, 25, 30}, {23, 22, 20, 17, 16, 19, 18, 4, 14}, false},
    {27, "Physical Resistance", "Reinforcing", "Fortifying", 2, 1, true, {6, 8, 11, 14, 17, 20}, {2, 3, 12, 14, 19}, false},
    {39, "Fire Damage", "of Fire", "of Conflagration", 2, 1, true, {10, 14, 17, 20, 25, 35}, {3, 21, 24, 23, 16, 19, 18, 17, 13, 12, 4}, false},
    {40, "Frost Damage", "of Frost", "of Ice", 2, 1, true, {10, 14, 17, 20, 25, 35}, {3, 24, 23, 22, 18, 20, 17, 13, 12, 4}, false},
    {42, "Lightning Damage", "of Lightning", "of Fulmination", 2, 1, true, {10, 14, 17, 20, 25, 35}, {3, 21, 24, 22, 18, 20, 16, 19, 13, 12, 4}, false},
    {41, "Poison Damage", "of Poison", "of Venom", 2, 1, true, {10, 14, 17, 20, 25, 35}, {3, 22, 23, 20, 17, 13, 12, 4}, false},
    {53, "Shadow Damage", "of Shadow", "of Darkness", 2, 1, true, {10, 14, 17, 20, 25, 35}, {3, 23, 17, 13, 12, 4}, false},
    {43, "Holy Damage", "of Light", "of Divinity", 2, 1, true, {10, 14, 17, 20, 25, 35}, {3, 21, 16, 19, 13, 12, 4}, false},
    {44, "Physical Damage", "of Pain", "of Suffering", 2, 1, true, {10, 14, 17, 20, 25, 35}, {3, 22, 21, 24, 20, 18, 16, 19, 13, 12, 4}, false},
    {102, "Bleed Damage", "Sharpened", "Razor", 2, 1, true, {15, 20, 30, 40, 60, 100}, {22, 21, 24, 20, 18, 16, 19, 13}, false},
    {47, "Resist All", "Diamond", "Pristine", 2, 1, true, {6, 8, 10, 12, 15, 20}, {13, 12, 4, 19, 14, 2}, false},
    {48, "Power All", "of Dominance", "of Supremacy", 2, 1, true, {8, 10, 12, 15, 20, 25}, {13, 12, 21, 22, 24, 23, 18, 16, 19, 17, 20, 2}, false},
    {51, "Critical Hit Damage", "Bruising", "Destroying", 2, 1, true, {8, 12, 15, 20, 25, 35}, {13, 12, 21, 22, 24, 23, 18, 16, 19, 17, 20, 3}, false},
};

// Minors.
const SEnchantRow kMinorRows[] = {
    {105, "Rage Generation", "of Ire", "of Fury", 1, 1, true, {10, 15, 20, 30, 40, 50}, {18, 24}, false},
    {100, "Reach", "Reaching", "Spanning", 1, 1, true, {5, 6, 8, 11, 15, 20}, {3, 4, 12, 18, 16, 19, 20, 17}, false},
    {8, "Thorns", "Spiked", "Barbed", 1, 50, true, {500, 800, 950, 1250, 1800, 2800}, {3, 2, 21, 24, 22, 23, 16, 17, 19, 18, 20, 4, 14}, true},
    {13, "Magic Find", "Lucky", "Fortunate", 1, 2, true, {8, 10, 15, 20, 25, 50}, {3, 12, 13, 4, 14, 21, 24, 22, 23, 19, 16, 18, 20, 17}, false},
    {21, "Effect Duration", "Sustaining", "Preserving", 1, 1, true, {6, 9, 12, 15, 20, 25}, {3, 13, 12, 19, 16, 18, 20, 17}, false},
    {22, "Pickup Strength", "Aiding", "Bolstering", 1, 2, true, {8, 10, 15, 20, 25, 50}, {13, 12, 2, 4, 16, 19, 18, 20, 17, 14}, false},
    {26, "Pickup Radius", "Attracting", "Enticing", 1, 2, true, {15, 20, 25, 35, 45, 60}, {13, 12, 2, 4, 16, 19, 18, 20, 17, 21, 24, 22, 23, 14}, false},
    {23, "Crystal Find", "Greedy", "Avaricious", 1, 3, true, {10, 16, 20, 25, 33, 50}, {13, 12, 14, 4, 3}, false},
    {24, "Experience", "Teaching", "Educating", 1, 2, true, {10, 16, 20, 25, 33, 50}, {12, 13, 3, 4, 21, 24, 22, 23, 19, 16, 18, 20, 17}, false},
    {34, "Fire Resistance", "Ruby", "Cardinal", 1, 1, true, {8, 10, 12, 15, 20, 30}, {3, 2, 13, 12, 19, 16, 18, 20, 17, 14}, false},
    {35, "Frost Resistance", "Sapphire", "Cerluean", 1, 1, true, {8, 10, 12, 15, 20, 30}, {3, 2, 13, 12, 19, 16, 18, 20, 17, 14}, false},
    {37, "Lightning Resistance", "Pearl", "Turquoise", 1, 1, true, {8, 10, 12, 15, 20, 30}, {3, 2, 13, 12, 19, 16, 18, 20, 17, 14}, false},
    {36, "Poison Resistance", "Emerald", "Forest", 1, 1, true, {8, 10, 12, 15, 20, 30}, {3, 2, 13, 12, 19, 16, 18, 20, 17, 14}, false},
    {38, "Holy Resistance", "Topaz", "Amber", 1, 1, true, {8, 10, 12, 15, 20, 30}, {3, 2, 13, 12, 19, 16, 18, 20, 17, 14}, false},
    {52, "Shadow Resistance", "Onyx", "Ebony", 1, 1, true, {8, 10, 12, 15, 20, 30}, {3, 2, 13, 12, 19, 16, 18, 20, 17, 14}, false},
    {45, "Companion Health", "Companion's", "Sidekick's", 1, 2, true, {8, 12, 15, 20, 25, 35}, {13, 12, 4, 20, 17, 18, 16, 19, 2}, false},
    {46, "Companion Damage", "Companion's", "Sidekick's", 1, 2, true, {8, 12, 15, 20, 25, 40}, {13, 12, 4, 21, 24, 22, 23, 3, 14}, false},
    {49, "Mana Cost Reduction", "Energetic", "Spirited", 1, 1, true, {5, 7, 8, 10, 12, 18}, {13, 12, 2, 4, 16, 19, 18, 17, 20}, false},
    {50, "Cooldown Reduction", "Prompt", "Expeditious", 1, 1, true, {4, 5, 7, 10, 13, 15}, {3, 13, 12, 4, 21, 24, 22, 23}, false},
    {54, "Light Radius", "Glowing", "Shining", 1, 3, true, {15, 20, 28, 35, 45, 60}, {3, 13, 12}, false},
    {55, "Potion Effectiveness", "Alchemist's", "Apothecary's", 1, 3, true, {12, 16, 22, 30, 35, 45}, {13, 12, 16, 17, 4, 14}, false},
};

// Ultimates.
const SEnchantRow kUltimateRows[] = {
    {28, "Thunderous Orb", "Thunderous", "Thunderous", 3, 2, true, {15, 15, 25, 50, 100, 150}, {13, 12}, false},
    {29, "Frozen Orb", "Frozen", "Frozen", 3, 2, true, {20, 20, 35, 65, 115, 180}, {13, 12}, false},
    {30, "Molten Orb", "Molten", "Molten", 3, 2, true, {20, 20, 30, 50, 110, 165}, {13, 12}, false},
    {31, "Voodoo Orb", "Voodoo", "Voodoo", 3, 2, true, {20, 20, 30, 55, 120, 180}, {13, 12}, false},
    {32, "Angelic Orb", "Angelic", "Angelic", 3, 2, true, {20, 20, 35, 65, 125, 200}, {13, 12}, false},
    {58, "Grip", "Gripping", "Magnetic", 3, 1, true, {8, 10, 12, 15, 20, 25}, {21, 24, 22, 23}, false},
    {59, "Twister", "of Storms", "of Cyclones", 3, 3, true, {25, 25, 45, 75, 150, 250}, {21, 24, 22, 23}, false},
    {60, "Hellfire", "of Hellfire", "of Armageddon", 3, 3, true, {30, 30, 55, 90, 180, 300}, {21, 24, 22, 23}, false},
    {62, "Enrage", "Enraging", "Furious", 3, 1, true, {8, 10, 12, 15, 20, 25}, {21, 24, 22, 23}, false},
    {63, "Burst", "Bursting", "Erupting", 3, 2, true, {30, 30, 50, 75, 100, 150}, {21, 24, 22, 23}, false},
    {65, "Kill Hoarder", "of Riches", "of Wealth", 3, 1, true, {8, 10, 12, 15, 20, 25}, {13, 12}, false},
    {66, "Kill Explode", "of Combustion", "of Detonation", 3, 1, true, {8, 10, 12, 15, 20, 25}, {13, 12}, false},
    {67, "Kill Pickups", "Blooming", "Blossoming", 3, 1, true, {8, 10, 12, 15, 20, 25}, {13, 12}, false},
    {68, "Kill Damage", "of Furor", "of Frenzy", 3, 1, true, {8, 10, 12, 15, 20, 25}, {13, 12}, false},
    {69, "Kill Restoration", "of Restoration", "of Greater Restoration", 3, 1, true, {10, 10, 15, 25, 40, 60}, {13, 12, 2}, false},
    {70, "Kill Recharge", "Recharging", "Reenergizing", 3, 1, true, {10, 10, 15, 25, 40, 60}, {13, 12, 2}, false},
    {71, "Kill Healing", "of Healing", "of Greater Healing", 3, 1, true, {4, 4, 5, 6, 7, 8}, {13, 12, 2}, false},
    {72, "Kill Haste", "of Haste", "of Greater Haste", 3, 1, true, {8, 10, 12, 15, 20, 25}, {13, 12, 14}, false},
    {73, "Gib Regeneration", "of Blood", "of Bloodbath", 3, 3, true, {50, 70, 90, 125, 150, 200}, {24, 22, 23, 21}, false},
    {74, "Gib Damage", "of Carnage", "of Massacre", 3, 1, true, {8, 10, 12, 15, 20, 25}, {24, 22, 23, 21}, false},
    {75, "Gib Heal", "of Slaying", "of Butchery", 3, 1, true, {4, 4, 5, 6, 7, 8}, {24, 22, 23, 21}, false},
    {76, "Hurt Slow", "Delaying", "Slowing", 3, 1, true, {10, 15, 20, 25, 30, 35}, {14, 13, 12}, false},
    {77, "Hurt Root", "Rooting", "Grasping", 3, 1, true, {10, 15, 20, 25, 30, 35}, {14, 13, 12}, false},
    {78, "Hurt Fear", "of Panic", "of Terror", 3, 1, true, {10, 15, 20, 25, 30, 35}, {2, 13, 12}, false},
    {79, "Hurt Knockback", "Jostling", "Bulldozing", 3, 1, true, {10, 15, 20, 25, 30, 35}, {13, 12, 2}, false},
    {80, "Frost Nova", "Icicle", "Glacier", 3, 4, true, {40, 40, 80, 140, 200, 380}, {2, 12}, false},
    {81, "Holy Nova", "Glaring", "Blinding", 3, 4, true, {40, 40, 80, 140, 200, 380}, {2, 12}, false},
    {82, "Death Nova", "Grave", "Crypt", 3, 3, true, {30, 30, 40, 75, 120, 250}, {2, 12}, false},
    {83, "Discharge", "Jolting", "Electrocuting", 3, 3, true, {30, 30, 40, 75, 120, 200}, {2, 12}, false},
    {84, "Hurt Movement Speed", "Escaping", "Elusive", 3, 1, true, {12, 15, 20, 25, 30, 40}, {14, 13}, true},
    {85, "Hurt Poison", "Corrupted", "Tainted", 3, 3, true, {30, 30, 45, 60, 120, 200}, {14, 13}, false},
    {86, "Hurt Burn", "Igniting", "Blazing", 3, 3, true, {30, 30, 45, 60, 120, 200}, {14, 13}, false},
    {87, "Low Health Heal", "Rescuing", "Saving", 3, 150, true, {1000, 1200, 1500, 2000, 2500, 4000}, {12}, true},
    {88, "Low Health Damage", "of Revenge", "of Vindication", 3, 1, true, {10, 12, 15, 20, 25, 30}, {13}, false},
    {89, "Low Health Explode", "of Recklessness", "of Defiance", 3, 5, true, {60, 60, 100, 150, 300, 500}, {13}, false},
    {93, "Phasewalk", "Phasewalking", "Phasewalking", 3, 1, true, {1, 1, 1, 1, 1, 1}, {14}, false},
    {94, "Ironsole", "Ironsole", "Ironsole", 3, 1, true, {1, 1, 1, 1, 1, 1}, {14}, false},
    {92, "Sludge Threads", "Grimy", "Filthy", 3, 50, true, {30, 30, 50, 80, 140, 220}, {14}, false},
    {33, "Sturdy", "Anchoring", "Anchoring", 3, 1, true, {1, 1, 1, 1, 1, 1}, {14, 4, 12}, false},
};

// Epics: every one is the base enchant of one item definition.
const SEnchantRow kEpicRows[] = {
    {1058, "Golden Guard", "", "", 4, 10, true, {200, 200, 200, 200, 500, 1000}, {3}, false},
    {1012, "Shield Maiden", "", "", 4, 1, true, {75, 75, 75, 75, 75, 75}, {2}, false},
    {1013, "Blessed Raiment", "", "", 4, 1, true, {30, 30, 30, 30, 30, 40}, {2}, false},
    {1014, "Iactus", "", "", 4, 1, true, {100, 100, 100, 100, 100, 100}, {19}, false},
    {1015, "Aegis", "", "", 4, 1, true, {25, 25, 25, 25, 25, 25}, {19}, false},
    {1085, "Retaliator", "", "", 4, 1, true, {250, 250, 250, 250, 300, 350}, {19}, false},
    {1016, "Book of Prayer", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {16}, false},
    {1023, "Tome of Vengeance", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {16}, false},
    {1022, "Tome of Wrath", "", "", 4, 1, true, {100, 100, 100, 100, 100, 100}, {16}, false},
    {1025, "Tome of Redemption", "", "", 4, 3, true, {100, 100, 100, 100, 100, 100}, {16}, false},
    {1024, "Tome of Condemnation", "", "", 4, 1, true, {100, 100, 100, 100, 100, 100}, {16}, false},
    {1017, "Heart of Grace", "", "", 4, 1, true, {100, 100, 100, 100, 100, 100}, {4}, false},
    {1018, "Starfell", "", "", 4, 1, true, {50, 50, 50, 50, 50, 50}, {21}, false},
    {1019, "Iapetus", "", "", 4, 1, true, {35, 35, 35, 35, 35, 35}, {21}, false},
    {1020, "Jupiter", "", "", 4, 1, true, {50, 50, 50, 50, 50, 50}, {21}, false},
    {1021, "Hallowed Blade", "", "", 4, 1, true, {50, 50, 50, 50, 50, 50}, {21}, false},
    {1026, "Claws of Glutony", "", "", 4, 1, true, {20, 20, 20, 20, 20, 25}, {18}, false},
    {1027, "Amp Claw", "", "", 4, 1, true, {80, 80, 80, 80, 80, 100}, {18}, false},
    {1028, "Wrath Claw", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {18}, false},
    {1029, "Wyrmtooth", "", "", 4, 1, true, {40, 40, 40, 40, 40, 50}, {18}, false},
    {1030, "Bad Boys", "", "", 4, 1, true, {20, 20, 20, 20, 35, 50}, {24}, false},
    {1031, "Arsonists", "", "", 4, 1, true, {50, 50, 50, 50, 50, 80}, {24}, false},
    {1032, "Thunder Claps", "", "", 4, 2, true, {45, 45, 45, 45, 45, 70}, {24}, false},
    {1033, "Icebergs", "", "", 4, 1, true, {2, 2, 2, 2, 3, 5}, {24}, false},
    {1034, "Wrathborn", "", "", 4, 1, true, {20, 20, 20, 20, 20, 25}, {3}, false},
    {1035, "Helm of Might", "", "", 4, 1, true, {40, 40, 40, 40, 40, 50}, {3}, false},
    {1062, "Firebreather", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {3}, false},
    {1063, "Brutal Stompers", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {14}, false},
    {1080, "Helm o' War", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {3}, false},
    {1081, "Flamebound", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {2}, false},
    {1082, "Pain Bolts", "", "", 4, 1, true, {20, 20, 20, 20, 20, 25}, {20}, false},
    {1046, "Wind Razor", "", "", 4, 1, true, {40, 40, 40, 40, 40, 50}, {20}, false},
    {1047, "Nature's Barbs", "", "", 4, 1, true, {30, 30, 30, 30, 30, 40}, {20}, false},
    {1048, "Thunderpoint", "", "", 4, 1, true, {20, 20, 20, 20, 20, 25}, {20}, false},
    {1049, "Snowpiercer", "", "", 4, 1, true, {40, 40, 40, 40, 40, 50}, {20}, false},
    {1042, "Terra Nova", "", "", 4, 1, true, {20, 20, 20, 20, 30, 35}, {22}, false},
    {1043, "Zuzuze's Rose", "", "", 4, 1, true, {80, 80, 80, 80, 80, 100}, {22}, false},
    {1044, "Thunderstring", "", "", 4, 1, true, {30, 30, 30, 30, 30, 40}, {22}, false},
    {1045, "Stormdraw", "", "", 4, 1, true, {35, 35, 35, 35, 35, 40}, {22}, false},
    {1064, "Packleader", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {2}, false},
    {1065, "Forest Embrace", "", "", 4, 1, true, {1, 1, 1, 1, 30, 45}, {2}, false},
    {1066, "Storm Pendant", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {12}, false},
    {1079, "Band of Nature", "", "", 4, 1, true, {20, 20, 20, 20, 30, 40}, {13}, false},
    {1083, "Stormdweller", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {3}, false},
    {1061, "Infernal Horns", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {3}, false},
    {1050, "Book of Boils", "", "", 4, 1, true, {3, 3, 3, 3, 3, 4}, {17}, false},
    {1051, "Book of Duplus", "", "", 4, 1, true, {25, 25, 25, 25, 25, 30}, {17}, false},
    {1052, "Book of Destruction", "", "", 4, 1, true, {20, 20, 20, 20, 20, 25}, {17}, false},
    {1053, "Book of Desecration", "", "", 4, 1, true, {100, 100, 100, 100, 100, 150}, {17}, false},
    {1054, "Frostborne", "", "", 4, 1, true, {3, 3, 3, 3, 3, 5}, {23}, false},
    {1055, "Hellstaff", "", "", 4, 1, true, {40, 40, 40, 40, 40, 50}, {23}, false},
    {1056, "Vavezuze", "", "", 4, 1, true, {50, 50, 50, 50, 50, 70}, {23}, false},
    {1057, "Bile Rod", "", "", 4, 1, true, {3, 3, 3, 3, 3, 5}, {23}, false},
    {1084, "Brimestone", "", "", 4, 1, true, {20, 20, 20, 20, 30, 35}, {23}, false},
    {1075, "Death List", "", "", 4, 1, true, {5, 5, 5, 5, 5, 6}, {4}, false},
    {1077, "Pestilence", "", "", 4, 1, true, {5, 5, 5, 10, 10, 13}, {13}, false},
    {1076, "Lich Touch", "", "", 4, 1, true, {15, 15, 15, 15, 15, 20}, {4}, false},
    {1078, "Hellstone", "", "", 4, 1, true, {15, 15, 15, 15, 15, 20}, {12}, false},
    {64, "Lazarus", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {4}, false},
    {1069, "Health Injection", "", "", 4, 220, true, {75, 3000, 3000, 3000, 4000, 5000}, {4}, true},
    {1070, "Mana Injection", "", "", 4, 180, true, {1800, 1800, 1800, 1800, 1800, 3000}, {4}, true},
    {1003, "Heartstone", "", "", 4, 1, true, {50, 50, 50, 50, 50, 60}, {4}, false},
    {1000, "Boomer", "", "", 4, 3, true, {400, 400, 400, 400, 400, 400}, {13}, false},
    {1001, "Jeopardy", "", "", 4, 3, true, {40, 40, 40, 40, 40, 50}, {13}, false},
    {1002, "Choker", "", "", 4, 5, true, {650, 650, 650, 650, 650, 650}, {12}, false},
    {1004, "Pathmakers", "", "", 4, 3, true, {150, 150, 150, 150, 150, 150}, {14}, false},
    {1011, "Fleetstride", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {14}, false},
    {1067, "Hermes", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {14}, false},
    {1068, "Nimble", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {14}, false},
    {1005, "Extra-Ordinary", "", "", 4, 1, true, {50, 50, 50, 50, 50, 50}, {3}, false},
    {1006, "Elementium", "", "", 4, 1, true, {50, 50, 50, 50, 50, 60}, {2}, false},
    {1036, "Titan Ring", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {13}, false},
    {1041, "Royal Armor", "", "", 4, 8, true, {200, 200, 200, 200, 200, 300}, {2}, false},
    {1039, "Skull Mask", "", "", 4, 1, true, {11, 11, 11, 11, 11, 15}, {3}, false},
    {1038, "Quadruplets", "", "", 4, 1, true, {10, 10, 10, 10, 10, 15}, {4}, false},
    {1037, "Despair", "", "", 4, 1, true, {20, 20, 20, 20, 20, 25}, {12}, false},
    {1060, "Life Guard", "", "", 4, 1, true, {30, 30, 30, 30, 30, 50}, {3}, false},
    {1059, "Unbreakable Bond", "", "", 4, 1, true, {80, 80, 80, 80, 80, 90}, {13}, false},
    {1074, "Hydra Scale", "", "", 4, 8, true, {400, 400, 400, 400, 400, 500}, {4}, false},
    {1072, "Smolder", "", "", 4, 3, true, {200, 200, 200, 200, 240, 300}, {4}, false},
    {1071, "Skyshard", "", "", 4, 10, true, {400, 400, 400, 400, 400, 500}, {4}, false},
    {1007, "Hurtblock", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {19}, false},
    {1008, "Dodgeclaw", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {18}, false},
    {1009, "Meteora", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {17}, false},
    {1010, "Tumblespike", "", "", 4, 1, true, {1, 1, 1, 1, 1, 1}, {20}, false},
};

// Late entries: names and affix words only.
const SEnchantRow kLateRows[] = {
    {11, "Stamina", "", "", 1, 1, false, {}, {}, false},
    {12, "Stamina", "", "", 1, 1, false, {}, {}, false},
    {57, "Extra Slots", "", "", 2, 1, false, {}, {}, false},
    {61, "Crit Heal", "", "", 3, 0, false, {}, {}, false},
    {14, "Burn", "Burning", "Incinerating", 2, 40, false, {}, {}, false},
    {15, "Chill", "Chilling", "Freezing", 2, 30, false, {}, {}, false},
    {16, "Poison", "Toxic", "Noxious", 2, 25, false, {}, {}, false},
    {17, "Bleed", "Puncturing", "Rupturing", 2, 40, false, {}, {}, false},
    {18, "Chain Lightning", "Electrifying", "Shocking", 2, 30, false, {}, {}, false},
};
// The item types that have a roll list, in the order their lists are made.
constexpr int kRollListTypes[] = {3, 2, 12, 13, 14, 4, 17, 18, 16, 19, 20, 22, 21, 24, 23};

} // namespace

namespace {

// Registers one block of rows through the registry scripts, each row's calls
// before the next row's.
class EnchantTable_Block : public Script {
public:
    using Script::Script;

    template <size_t N>
    void Register(const SEnchantRow (&rows)[N])
    {
        for (const SEnchantRow& r : rows) {
            CallScript(qvx_Script_enchantIndexEnchant,
                       {r.id, r.name, r.fix, r.superFix, static_cast<int>(r.kind), r.augment});
            if (r.hasCaps)
                CallScript(qvx_Script_enchantIndexCaps,
                           {r.id, r.caps[0], r.caps[1], r.caps[2], r.caps[3], r.caps[4], r.caps[5]});
            RegisterTypes(r);
            if (r.levelBased) CallScript(qvx_Script_enchantSetLevelBased, {r.id});
        }
    }

private:
    // enchantIndexItems(id, type, type, ...) with the row's types.
    void RegisterTypes(const SEnchantRow& r)
    {
        Value values[15] = {Value(r.id)};
        ScriptValue* pointers[15] = {values[0].Raw()};
        int count = 1;
        for (int8_t t : r.types) {
            if (t == 0) break;
            values[count] = Value(static_cast<int>(t));
            pointers[count] = values[count].Raw();
            ++count;
        }
        if (count == 1) return;
        Value result;
        qvx_Script_enchantIndexItems(self, other, result.Raw(), count, pointers);
    }
};

} // namespace

// Creates the registry's maps and lists, has the reforge prices filled, then
// registers every enchant: majors, minors, ultimates, epics, late entries.
QVX_SCRIPT_NO_VALUE(itemEnchantIni)
{
    Global(G::enchantName) = Call(F::ds_map_create);
    Global(G::enchantFix) = Call(F::ds_map_create);
    Global(G::enchantSuperFix) = Call(F::ds_map_create);
    Global(G::enchantType) = Call(F::ds_map_create);
    Global(G::enchantCap) = Call(F::ds_map_create);
    Global(G::enchantAugmentValue) = Call(F::ds_map_create);
    Global(G::enchantLevelBased) = Call(F::ds_list_create);
    Global(G::reforgeMaterialCost) = Call(F::ds_map_create);
    for (int type : kRollListTypes) Global(G::itemTypeEnchants).SetAt(type, Call(F::ds_list_create));

    CallScript(qvx_Script_iniReforgeCosts, {});

    EnchantTable_Block block(self, other, 0, nullptr);
    block.Register(kMajorRows);
    block.Register(kMinorRows);
    block.Register(kUltimateRows);
    block.Register(kEpicRows);
    block.Register(kLateRows);
}
