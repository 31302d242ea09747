// monsterIndexData: the monster index the monster scripts read for the whole
// run, built once at start-up from the tables below, each walked in order:
// the champion name parts by monster type, the champion titles by mod, the
// mod names, the champion and elite mod pools, the elite adjectives, and the
// monster kinds with their objects, display names and squad sizes.
// monsterIniData stores one kind's record.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "game/scripts/monsters/Monsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids;

// ---- Champion name parts and titles ----------------------------------------------------
// Each row is one list: its texts in list order, stored under each of its
// keys (monster types for name parts, mod ids for titles). Keys of one row
// share the list itself, not copies of it.
enum EIndexMap { kPrefixes, kSuffixes, kTitles };

constexpr size_t kMaxRowKeys = 6;
constexpr size_t kMaxRowTexts = 13;

struct SIndexListRow {
    EIndexMap map;
    int16_t keys[kMaxRowKeys];            // 0 ends the keys
    const char* texts[kMaxRowTexts];      // null ends the texts
};

// Name parts: a prefix list, then a suffix list, per monster type. The pylon
// (34) has its lists though its champions are named otherwise; type 15 has
// its own though no object carries it; 199 is the type of the mystical kinds.
const SIndexListRow kNamePartRows[] = {
    {kPrefixes, {1, 30, 29}, {"Mad", "Black", "Rattle", "Pale", "Kill", "Death", "Steel", "Spike", "Crack", "Blood"}},
    {kSuffixes, {1, 30}, {" Skull", " Eye", " Bones", " Rib", " Fist", " Spear", " Cackle", " Rattle", " Spine",
                          " Scalp"}},
    {kSuffixes, {29}, {" Skull", " Eye", " Bones", " Rib", " Aim", " Cackle", " Rattle", " Spine"}},
    {kPrefixes, {31, 32}, {"Rot", "Stink", "Foul", "Vile", "Rank", "Taint", "Muck", "Barf"}},
    {kSuffixes, {31, 32}, {"pool", "slime", "plague", "pus", "dirt", "vomit", "goo", "gunk", "sludge", "scum", "ooze"}},
    {kPrefixes, {33}, {"Blood", "Death", "Pain", "Gaze", "Stone", "Wing", "Eye", "Face"}},
    {kSuffixes, {33}, {"tear", "mangle", "slash", "shred", "claw", "rend", "rip"}},
    {kPrefixes, {34}, {"Improved", "Strong", "Enchanced", "Effecient"}},
    {kSuffixes, {34}, {""}},
    {kPrefixes, {2}, {"Gurgle", "Gut", "Rot", "Puke", "Gore", "Moan", "Corpse", "Stink", "Barf"}},
    {kSuffixes, {2}, {"face", "gut", "brain", "ghoul", "nail", "toe", "vomit", "feast", "wart", "limb"}},
    {kPrefixes, {3}, {"Death", "Necro", "Cold", "Shadow", "Night", "Blood", "Taint"}},
    {kSuffixes, {3}, {"shade", "scream", "spawn", "spell", "curse", "chant"}},
    {kPrefixes, {4}, {"Death", "Blood", "Dark", "Shadow", "Night", "Screech", "Howl"}},
    {kSuffixes, {4}, {" Spectre", " Spirit", " Whisper", " Claw", " Curse", " Haunt", " Soul", " Mist", " Fog"}},
    {kPrefixes, {5}, {"Death", "Gloam", "Dark", "Shadow", "Night", "Dusk", "Blind", "Seethe"}},
    {kSuffixes, {5}, {"wing", "leech", "bite", "claw", "teeth", "spawn", "screech", "blood"}},
    {kPrefixes, {6, 7}, {"El'en", "Al'", "Sel'", "Lun'", "Men'", "Fae'"}},
    {kSuffixes, {6, 7}, {"Driel", "Las", "Drun", "Res", "Mer", "Fel", "Ell", "Lyn"}},
    {kPrefixes, {8}, {"Summer", "White", "Green", "Thorn", "Wood", "Spring", "Wise", "Bramble"}},
    {kSuffixes, {8}, {"bark", "leaf", "wood", "branch", "shrub", "seed", "tree", "oak", "twig"}},
    {kPrefixes, {10}, {"Swift", "Strong", "Moon", "Sun", "Star", "Spring", "Summer", "Winter"}},
    {kSuffixes, {10}, {"stomp", "horn", "fur", "steed", "charge", "hoof", "strider"}},
    {kPrefixes, {9}, {"Twinkle", "Sparkle", "Moon", "Sun", "Star", "Spring", "Summer"}},
    {kSuffixes, {9}, {"star", "spell", "wing", "dust", "pix", "flutter", "dust"}},
    {kPrefixes, {11}, {"Wrath", "Murder", "Rage", "Big", "Anger", "Craze", "Fever", "Hate"}},
    {kSuffixes, {11}, {"skin", "fist", "roar", "club", "face", "smell", "stench"}},
    {kPrefixes, {12}, {"Horror", "Plague", "Curse", "Mad", "Foul", "Filth", "Vile", "Hate"}},
    {kSuffixes, {12}, {"eye", "mind", "death", "gloom", "orb", "rot"}},
    {kPrefixes, {13, 14}, {"Skitter", "Black", "Death", "Sneak", "Venom"}},
    {kSuffixes, {13, 14}, {"leech", "fang", "eyes", "spinner", "web", "shred", "fray"}},
    {kPrefixes, {15}, {"Skitter", "Black", "Death", "Sharp", "Razor"}},
    {kSuffixes, {15}, {"leech", "fang", "eyes", "cut", "claw", "scythe"}},
    {kPrefixes, {16}, {"Grub", "Borag", "Garo", "Kon", "Dok", "Mook"}},
    {kSuffixes, {16}, {"", "-mal", "-mok", "-rok", "-dur", "-mar", "-tak"}},
    {kPrefixes, {17}, {"Lil'", "Da "}},
    {kSuffixes, {17}, {" Crappa", " Yappa", " Cutta", " Sneaka", " Stinga"}},
    {kPrefixes, {19}, {"Sting", "Razor", "Scythe", "Stab", "Spike"}},
    {kSuffixes, {19}, {"snarl", "cut", "hog"}},
    {kPrefixes, {18}, {"Death", "Razor", "Claw", "Dune"}},
    {kSuffixes, {18}, {"snarl", "howl", "bark", "bite", "snicker", "fang"}},
    {kPrefixes, {20}, {"Old", "Big", "The"}},
    {kSuffixes, {20}, {" Gobbla", " Breaka", " Tunnla", " Devoura"}},
    {kPrefixes, {21, 22, 25}, {"Kar", "Sar", "Zel", "Xal", "Xer"}},
    {kSuffixes, {21, 22, 25}, {"axx", "ix", "ezz", "axz", "eox"}},
    {kPrefixes, {23}, {"Flame", "Fire", "Demon", "Molten", "Taint", "Ember"}},
    {kSuffixes, {23}, {"tooth", "howl", "fangs", "heads", "claws", "fur"}},
    {kPrefixes, {24}, {"Flame", "Fire", "Ember", "Molten", "Blaze", "Flare"}},
    {kSuffixes, {24}, {"fist", "core", "stomp", "roar", "skin", "rock", "stone", "mauler", "maul"}},
    {kPrefixes, {199}, {"Mysterious", "Enigmatic", "Impossible", "Inexplicable", "Mystical", "Mystifying", "Obscure",
                        "Perplexing", "Puzzling", "Weird", "Arcane", "Veiled", "Uncanny"}},
    {kSuffixes, {199}, {" Jack"}},
};

// Titles by mod id.
const SIndexListRow kTitleRows[] = {
    {kTitles, {52}, {"The Foul", "The Fetid", "The Filthy", "The Vile", "The Rotten", "The Horrid", "The Tainted"}},
    {kTitles, {8}, {"The Angered", "The Infuriated", "The Hateful", "The Maddened", "The Mad", "The Furious",
                    "The Fierce"}},
    {kTitles, {30}, {"The Fast", "The Quick", "The Rapid"}},
    {kTitles, {35}, {"The Hasty", "The Swift", "The Nimble"}},
    {kTitles, {9}, {"The Explosive", "The Hazardous", "The Volatile", "The Unstable", "The Boomer"}},
    {kTitles, {28}, {"The Vigorous", "The Enduring", "The Vitalic", "The Resilent"}},
    {kTitles, {37}, {"The Everliving", "The Eternal", "The Everlasting"}},
    {kTitles, {6}, {"The Cold", "The Arctic", "The Frozen", "The Freezing"}},
    {kTitles, {2}, {"The Coward", "The Weak", "The Evasive", "The Gutless"}},
    {kTitles, {21}, {"The Warped", "The Shifter", "The Transient", "The Flash"}},
    {kTitles, {5}, {"The Vampire", "The Sanguine", "The Bloody", "The Thirsty", "The Drinker"}},
    {kTitles, {14}, {"The Treasurer", "The Looter"}},
    {kTitles, {79}, {"The Collector", "The Accumulator"}},
    {kTitles, {81}, {"The Aquisitive"}},
    {kTitles, {4}, {"The Leech", "The Siphoner", "The Drainer"}},
    {kTitles, {29}, {"The Giant", "The Colossal", "The Gargantuan", "The Monstrous"}},
    {kTitles, {12}, {"The Bulky", "The Heavy", "The Robust", "The Stout"}},
    {kTitles, {10}, {"The Charged", "The Electrifying", "The Shocking"}},
    {kTitles, {19}, {"The Hook", "The Capturer", "The Grabber", "The Kidnapper"}},
    {kTitles, {27}, {"The Brutal", "The Fierce", "The Powerful"}},
    {kTitles, {34}, {"The Murderous", "The Rampaging"}},
    {kTitles, {11}, {"The Rock", "The Boulder", "The Resistant", "The Enduring"}},
    {kTitles, {20}, {"The Invigorated", "The Renewed"}},
    {kTitles, {13}, {"The Thorny", "The Stinger", "The Retaliator", "The Barbed"}},
    {kTitles, {1}, {"The Grappler", "The Iron Grip", "The Nailer"}},
    {kTitles, {7}, {"The Unseen", "The Concealed", "The Hidden", "The Deceptive", "The Ethereal", "The Masked",
                    "The Stalker", "The Creep"}},
    {kTitles, {17}, {"The Plagued", "The Afflicted", "The Diseased", "The Infected"}},
    {kTitles, {15}, {"The Mender"}},
    {kTitles, {31}, {"The Leader", "The Empowering", "The Fierce"}},
    {kTitles, {16}, {"The Infernal", "The Molten", "The Burning", "The Incinerator"}},
    {kTitles, {3}, {"The Strong"}},
    {kTitles, {36}, {"The Challenger"}},
    {kTitles, {26, 32}, {""}},
    {kTitles, {24}, {"The Starcaller", "The Sunforger", "The Hellfire"}},
    {kTitles, {33}, {"The Thunderous"}},
    {kTitles, {22}, {"The Frostborn", "The Arctic"}},
    {kTitles, {25}, {"The Earthshatterer"}},
    {kTitles, {23}, {"The Screamer"}},
    {kTitles, {38}, {"The Shadow", "The Mirrored", "The Reflective", "The Illusionist"}},
    {kTitles, {39}, {"The Piercer", "The Sly", "The Needler"}},
    {kTitles, {40}, {"The Trapper", "The Trapmaster", "The Hunter"}},
    {kTitles, {41}, {"The Bomber", "The Demolitionist", "The Blaster"}},
    {kTitles, {42}, {"The Obliterator", "The Eradicator"}},
    {kTitles, {43}, {"of The Supernova", "The Nova"}},
    {kTitles, {44}, {"The Enhanced", "The Improved", "The Superior"}},
    {kTitles, {46}, {"The Cyclone", "The Windcaller"}},
    {kTitles, {45}, {"The Protected", "The Sheltered", "The Guarded"}},
    {kTitles, {47}, {"The Entangler"}},
    {kTitles, {48}, {"The Hoarder", "The Collector", "The Greedy"}},
    {kTitles, {49}, {"The Leaper", "The Soaring"}},
    {kTitles, {50}, {"The Dodger", "The Stray"}},
    {kTitles, {51}, {"The Bleeder", "The Bloodletter", "The Wounder"}},
    {kTitles, {18}, {"The Poisonous", "The Toxic", "The Venom"}},
    {kTitles, {53}, {"The Healer"}},
    {kTitles, {54}, {"The Charger"}},
    {kTitles, {78}, {"The Oozing", "The Foul", "The Rotten"}},
    {kTitles, {56, 57, 58, 59, 60, 72}, {"The Resistant"}},
    {kTitles, {68}, {"The Mystery"}},
    {kTitles, {70}, {"The Commander", "The Leader", "The Boss"}},
    {kTitles, {71}, {"The Blood Mage"}},
    {kTitles, {73}, {"The Eruptive", "The Volcanous", "The Conflagrator"}},
    {kTitles, {74}, {"The Gooey"}},
    {kTitles, {66}, {"The Brute", "The Savage", "The Beast", "The Ogre"}},
    {kTitles, {75}, {"The Obscure", "The Secluded"}},
    {kTitles, {76}, {"The Summoner", "The Caller", "The Conjurer", "The Invoker"}},
    {kTitles, {77}, {"The Flailing", "The Thrasher", "The Crazed"}},
};

// ---- Mods ----------------------------------------------------------------------------
struct SModText {
    int16_t mod;
    const char* text;
};

// Display names (every mod id from 1 to 81 but 55).
const SModText kModNames[] = {
    {52, "Poison cloud"},
    {8, "Enrages"},
    {9, "Explosive"},
    {28, "Extra Health"},
    {37, "Super Health"},
    {27, "Extra Damage"},
    {34, "Super Damage"},
    {30, "Fast"},
    {35, "Hasty"},
    {39, "Critical"},
    {2, "Evasive"},
    {21, "Warping"},
    {5, "Vampiric"},
    {14, "Treasurer"},
    {79, "Collector"},
    {81, "Gem Hoarder"},
    {4, "Mana Leecher"},
    {29, "Giant"},
    {12, "Sturdy"},
    {10, "Shocking"},
    {19, "Puller"},
    {11, "Stoneskin"},
    {20, "Regenerates"},
    {13, "Thorns"},
    {1, "Grappler"},
    {7, "Invisible"},
    {17, "Plagued"},
    {15, "Healing Aura"},
    {31, "Enforcer"},
    {3, "Knockbacks"},
    {26, "Boss"},
    {32, "Coward"},
    {36, "Challenger"},
    {22, "Blizzard"},
    {33, "Thunderous"},
    {53, "Healer"},
    {24, "Meteor"},
    {25, "Slamcross"},
    {23, "Screaming Skulls"},
    {38, "Shadowclone"},
    {54, "Charger"},
    {40, "Trapper"},
    {41, "Bomber"},
    {42, "Laser"},
    {43, "Nova"},
    {44, "Enhanced"},
    {46, "Twister"},
    {45, "Shielding"},
    {47, "Entangler"},
    {48, "Crystal Hoarder"},
    {49, "Leaper"},
    {50, "Dodger"},
    {16, "Infernal"},
    {51, "Bleeder"},
    {18, "Poisoned"},
    {6, "Frozen"},
    {56, "Fire Resistant"},
    {57, "Frost Resistant"},
    {58, "Lightning Resistant"},
    {59, "Poison Resistant"},
    {60, "Holy Resistant"},
    {72, "Shadow Resistant"},
    {73, "Eruption"},
    {74, "Gooey"},
    {70, "Commands Lesser"},
    {69, "Commands Stags"},
    {71, "Blood Nova"},
    {68, "Mysterious"},
    {66, "Brute"},
    {75, "Secret"},
    {76, "Summoner"},
    {77, "Flailing"},
    {78, "Poison Trail"},
    {80, "Mechanical"},
    {61, "Undead"},
    {62, "Spectral"},
    {65, "Demon"},
    {67, "Fae"},
    {64, "Arachnid"},
    {63, "Minion"},
};

// Adjectives of the mods that can name an elite.
const SModText kEliteAdjectives[] = {
    {16, "Infernal"},
    {3, "Repulsing"},
    {4, "Leeching"},
    {5, "Vampiric"},
    {17, "Plagued"},
    {51, "Ripping"},
    {18, "Venomous"},
    {8, "Hateful"},
    {7, "Fading"},
    {10, "Static"},
    {13, "Retaliating"},
    {6, "Frozen"},
    {9, "Explosive"},
    {48, "Crystal Hoarding"},
    {79, "Collecting"},
    {81, "Gem Hoarding"},
    {19, "Pulling"},
    {20, "Regenerating"},
    {21, "Warping"},
    {49, "Leaping"},
    {50, "Eluding"},
    {27, "Brutal"},
    {28, "Tough"},
    {30, "Hasty"},
    {29, "Gargantuan"},
    {14, "Treasuring"},
    {39, "Deadly"},
    {11, "Resistant"},
    {56, "Resistant"},
    {57, "Resistant"},
    {58, "Resistant"},
    {59, "Resistant"},
    {60, "Resistant"},
    {72, "Resistant"},
    {73, "Eruptive"},
    {74, "Gooey"},
    {66, "Brutal"},
    {75, "Secretive"},
    {76, "Summoning"},
    {77, "Flailing"},
    {78, "Rotten"},
    {22, "Tempest"},
    {43, "Nova"},
};

// The pools, one append per row: mod ids in order, 0 ends a row. Mod 7
// stands twice in the champion pool.
constexpr size_t kMaxPoolAppend = 10;

struct SPoolAppend {
    int16_t mods[kMaxPoolAppend];
};

const SPoolAppend kChampionPool[] = {
    {{1, 16, 2, 3, 4, 5, 17, 51, 18}},
    {{8, 7, 10, 11, 13, 6, 74}},
    {{9, 48, 79, 81}},
    {{15, 7, 52, 19, 20, 21, 31, 49, 50, 78}},
    {{27, 28, 37, 30, 29, 14, 34, 35, 39}},
    {{44, 66}},
    {{56, 57, 58, 59, 60, 72}},
    {{22, 24, 23, 25, 33, 38}},
    {{40, 41, 43, 45, 46, 47, 53, 54}},
    {{71, 73, 76, 77}},
};

const SPoolAppend kElitePool[] = {
    {{16, 3, 4, 5, 17, 51, 18, 8}},
    {{7, 10, 13, 6, 9, 48, 81}},
    {{19, 20, 21, 49, 50}},
    {{27, 28, 30, 29, 14, 79}},
    {{39, 74, 66, 77}},
    {{78}},
    {{11, 56, 57, 58, 59, 60, 72}},
};

// ---- Monster kinds -------------------------------------------------------------------
struct SMonsterKind {
    int16_t kind;
    int32_t object;
    const char* name;
    int16_t value;   // squad size
};

// A family's kind first, then its variants on the same object; the mystical
// variants and the two companions last.
const SMonsterKind kMonsterKinds[] = {
    {34, object::obj_pylon, "Pylon", 1},
    {211, object::obj_pylon, "Healing Pylon", 1},
    {212, object::obj_pylon, "Freezing Pylon", 1},
    {213, object::obj_pylon, "Toxic Pylon", 1},
    {214, object::obj_pylon, "Super Healing Pylon", 1},
    {1, object::obj_skeleton, "Skeleton", 5},
    {100, object::obj_skeleton, "Fallen Guard", 5},
    {101, object::obj_skeleton, "Guard Lieutenant", 4},
    {102, object::obj_skeleton, "Castle Guard", 4},
    {103, object::obj_skeleton, "Ancient Guardian", 4},
    {104, object::obj_skeleton, "Charred Bones", 4},
    {205, object::obj_skeleton, "Hallway Guard", 4},
    {30, object::obj_skeleton_castle, "Skeleton Guard", 5},
    {207, object::obj_skeleton_castle, "Royal Guard", 5},
    {29, object::obj_skeleton_archer, "Skeleton Archer", 4},
    {31, object::obj_slime, "Slime", 3},
    {208, object::obj_slime, "King Slime", 1},
    {209, object::obj_slime, "Ooze", 3},
    {32, object::obj_slime_baby, "Slimeling", 9},
    {210, object::obj_slime_baby, "Volatile Goo", 5},
    {33, object::obj_gargoyle, "Gargoyle", 2},
    {215, object::obj_gargoyle, "Gargoyle of Fire", 1},
    {216, object::obj_gargoyle, "Gargoyle of Frost", 1},
    {218, object::obj_gargoyle, "Gargoyle of Lightning", 1},
    {217, object::obj_gargoyle, "Gargoyle of Poison", 1},
    {219, object::obj_gargoyle, "Gargoyle of Shadow", 1},
    {220, object::obj_gargoyle, "Gargoyle of Light", 1},
    {2, object::obj_zombie, "Zombie", 5},
    {105, object::obj_zombie, "Raging Disciple", 5},
    {106, object::obj_zombie, "Living Dead", 5},
    {107, object::obj_zombie, "Fallen Refugee", 6},
    {108, object::obj_zombie, "Mindless Servant", 5},
    {109, object::obj_zombie, "Ghoul", 5},
    {203, object::obj_zombie, "Late Student", 5},
    {3, object::obj_wraith, "Wraith", 5},
    {110, object::obj_wraith, "Corrupted Cleric", 5},
    {111, object::obj_wraith, "Dark Shade", 5},
    {112, object::obj_wraith, "Deathbringer", 2},
    {174, object::obj_wraith, "Blood Mage", 4},
    {4, object::obj_ghost, "Ghost", 5},
    {113, object::obj_ghost, "Lost Spirit", 4},
    {114, object::obj_ghost, "Tormented Soul", 4},
    {115, object::obj_ghost, "Enraged Ghost", 4},
    {116, object::obj_ghost, "Forlorn Spirit", 4},
    {117, object::obj_ghost, "Tortured Soul", 4},
    {175, object::obj_ghost, "Blood Drinker", 4},
    {204, object::obj_ghost, "Wailing Scholar", 1},
    {206, object::obj_ghost, "Elven Spirit", 4},
    {5, object::obj_bat, "Bat", 9},
    {118, object::obj_bat, "Leecher", 9},
    {119, object::obj_bat, "Plaguebat", 8},
    {120, object::obj_bat, "Bloodsucker", 8},
    {121, object::obj_bat, "Sandwings", 8},
    {122, object::obj_bat, "Hellbat", 10},
    {6, object::obj_elf, "Elven Ranger", 4},
    {124, object::obj_elf, "Sharpshooter", 3},
    {123, object::obj_elf, "Frontline Ranger", 4},
    {170, object::obj_elf, "Archer", 4},
    {171, object::obj_elf, "Saboteur", 3},
    {7, object::obj_druid, "Elven Druid", 4},
    {125, object::obj_druid, "Stormcaller", 2},
    {126, object::obj_druid, "Commander", 1},
    {127, object::obj_druid, "Animal Handler", 1},
    {172, object::obj_druid, "Spellbinder", 3},
    {9, object::obj_pixie, "Pixie", 7},
    {132, object::obj_pixie, "Swarmer", 12},
    {133, object::obj_pixie, "Forest Spirit", 8},
    {173, object::obj_pixie, "Dream Sprite", 8},
    {176, object::obj_pixie, "Forest Mender", 4},
    {10, object::obj_stag, "Stag", 6},
    {128, object::obj_stag, "Stampeder", 6},
    {129, object::obj_stag, "Stag Charger", 5},
    {8, object::obj_treant, "Treant", 3},
    {130, object::obj_treant, "Forest Guardian", 2},
    {131, object::obj_treant, "Ancient Protector", 1},
    {12, object::obj_beholder, "Beholder", 4},
    {134, object::obj_beholder, "Thing", 4},
    {135, object::obj_beholder, "Observer", 4},
    {136, object::obj_beholder, "Defiler", 4},
    {11, object::obj_trog, "Trogdolyte", 4},
    {137, object::obj_trog, "Mutated Patient", 4},
    {138, object::obj_trog, "Failed Experiment", 4},
    {13, object::obj_spider, "Deathleaper", 4},
    {139, object::obj_spider, "Giant Spider", 1},
    {140, object::obj_spider, "Skitterer", 5},
    {141, object::obj_spider, "Plague Spinner", 5},
    {142, object::obj_spider, "Dark Dweller", 3},
    {14, object::obj_spiderling, "Spiderling", 14},
    {143, object::obj_spiderling, "Hatchling", 10},
    {15, object::obj_spider, "Arachnid", 10},
    {16, object::obj_orc, "Orc", 4},
    {144, object::obj_orc, "Orc Captain", 1},
    {145, object::obj_orc, "Bonecrusher", 2},
    {146, object::obj_orc, "Houndmaster", 1},
    {17, object::obj_goblin, "Goblin", 10},
    {147, object::obj_goblin, "Loota", 13},
    {148, object::obj_goblin, "Sneaka", 7},
    {149, object::obj_goblin, "Bigboy", 1},
    {18, object::obj_hyena, "Hyena", 7},
    {150, object::obj_hyena, "Dune Snarler", 7},
    {151, object::obj_hyena, "Hound", 4},
    {19, object::obj_spikehog, "Spikehog", 6},
    {153, object::obj_spikehog, "Razorclaw", 5},
    {152, object::obj_spikehog, "Needler", 5},
    {20, object::obj_spikehog, "Sandworm", 1},
    {21, object::obj_imp, "Imp", 10},
    {155, object::obj_imp, "Bloated Imp", 5},
    {154, object::obj_imp, "Little Devil", 6},
    {24, object::obj_golem, "Golem", 2},
    {156, object::obj_golem, "Molten Giant", 1},
    {157, object::obj_golem, "Rumbler", 2},
    {23, object::obj_cerberus, "Cerberus", 5},
    {160, object::obj_cerberus, "Hellhound", 5},
    {161, object::obj_cerberus, "Demon Dog", 3},
    {25, object::obj_pto, "Pterrordyl", 4},
    {158, object::obj_pto, "Swooper", 4},
    {159, object::obj_pto, "Winged Demon", 2},
    {22, object::obj_imp, "Tormentor", 3},
    {202, object::obj_treant, "Mystical Treant", 2},
    {200, object::obj_stag, "Mystical Stag", 5},
    {201, object::obj_pixie, "Mystical Pixie", 8},
    {26, object::obj_wolf, "Wolf", 1},
    {221, object::obj_pet_wisp, "Wisp", 7},
};

} // namespace

// The build, once per run. A second call would leave the first run's
// containers allocated and unreachable; it keeps them and builds nothing.
QVX_SCRIPT_NO_VALUE(monsterIndexData)
{
    if (Global(G::monsterIndexBuilt).Get().IsTrue()) return;
    Global(G::monsterIndexBuilt) = 1;

    Global(G::monstervalue) = Call(F::ds_map_create);
    Global(G::monstername) = Call(F::ds_map_create);
    Global(G::monsterID) = Call(F::ds_map_create);
    Global(G::cmdata) = Call(F::ds_map_create);
    Global(G::cmindex) = Call(F::ds_list_create);
    Global(G::emindex) = Call(F::ds_list_create);
    Global(G::championPrefixIndex) = Call(F::ds_map_create);
    Global(G::championSuffixIndex) = Call(F::ds_map_create);
    Global(G::championModNameIndex) = Call(F::ds_map_create);
    Global(G::eliteModNameIndex) = Call(F::ds_map_create);

    Global(G::champhp) = 8;
    Global(G::champdmg) = 1.7;
    Global(G::elitehp) = 3;
    Global(G::elitedmg) = 1.2;

    // The list rows: a new list, all of a row's texts in one append, then the
    // list stored under each of the row's keys.
    const G::GlobalSlot mapOf[] = {G::championPrefixIndex, G::championSuffixIndex, G::championModNameIndex};
    auto fillLists = [&](const SIndexListRow* row, const SIndexListRow* end) {
        for (; row != end; ++row) {
            Value add[1 + kMaxRowTexts];
            size_t count = 0;
            add[count++] = Call(F::ds_list_create);
            for (const char* text : row->texts) {
                if (text == nullptr) break;
                add[count++] = text;
            }
            Call(F::ds_list_add, add, count);
            for (int16_t key : row->keys) {
                if (key == 0) break;
                Call(F::ds_map_set, {Global(mapOf[row->map]), key, add[0]});
            }
        }
    };
    fillLists(std::begin(kNamePartRows), std::end(kNamePartRows));
    fillLists(std::begin(kTitleRows), std::end(kTitleRows));

    for (const SModText& m : kModNames) Call(F::ds_map_set, {Global(G::cmdata), m.mod, m.text});
    auto fillPool = [&](G::GlobalSlot pool, const SPoolAppend* row, const SPoolAppend* end) {
        for (; row != end; ++row) {
            Value add[1 + kMaxPoolAppend];
            size_t count = 0;
            add[count++] = Global(pool);
            for (int16_t mod : row->mods) {
                if (mod == 0) break;
                add[count++] = mod;
            }
            Call(F::ds_list_add, add, count);
        }
    };
    fillPool(G::cmindex, std::begin(kChampionPool), std::end(kChampionPool));
    fillPool(G::emindex, std::begin(kElitePool), std::end(kElitePool));
    for (const SModText& m : kEliteAdjectives) Call(F::ds_map_set, {Global(G::eliteModNameIndex), m.mod, m.text});

    for (const SMonsterKind& k : kMonsterKinds)
        CallScript(qvx_Script_monsterIniData, {k.kind, k.object, k.name, k.value});
}

// One kind's record: its object in monsterID, its display name in
// monstername and its squad size in monstervalue. Every caller passes the four
// arguments; a kind stored again replaces its record.
QVX_SCRIPT_NO_VALUE(monsterIniData)
{
    const Value kind = Arg(0);
    Call(F::ds_map_set, {Global(G::monsterID), kind, Arg(1)});
    Call(F::ds_map_set, {Global(G::monstername), kind, Arg(2)});
    Call(F::ds_map_set, {Global(G::monstervalue), kind, Arg(3)});
}
