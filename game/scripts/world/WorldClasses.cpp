// The character classes (0 Peasant, 1 Templar, 2 Berserker, 3 Warden,
// 4 Warlock): classesIni fills the class arrays with their names, texts,
// ratings, animations, base stats and resistances; classSetHueTol gives an
// instance its class's colour-swap hue tolerance; classSetStartEquipment and
// classSetStartSpells lay a new character's start kit.
#include <cstdint>

#include "game/scripts/enchants/Enchants.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/world/World.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

namespace spr = qvx::ids::sprite;

constexpr int kWorldClassCount = 5;
constexpr int kWorldClassAnimations = 10;
constexpr int kWorldClassElements = 7;
// An image speed that plays the animation once in 30 steps.
constexpr double kWorldClassOnceIn30 = -1;

struct SWorldClassAnimation {
    int32_t sprite;
    double frame;   // execution frame
    double speed;   // image speed, or kWorldClassOnceIn30
};

// Animations of classes 1 to 4: idle, run, attack, death, then the six
// action animations.
const SWorldClassAnimation kWorldClassAnimationRows[4][kWorldClassAnimations] = {
    {{spr::spr_templar_idle, 0, 0.15}, {spr::spr_templar_run, 0, 0.1}, {spr::spr_templar_attack, 5, kWorldClassOnceIn30},
     {spr::spr_templar_death, 0, 0.1}, {spr::spr_templar_whirlwind, 6, kWorldClassOnceIn30},
     {spr::spr_templar_shieldthrow, 7, kWorldClassOnceIn30}, {spr::spr_templar_provoke, 6, kWorldClassOnceIn30},
     {spr::spr_templar_charge, 0, kWorldClassOnceIn30}, {spr::spr_templar_holy, 8, kWorldClassOnceIn30},
     {spr::spr_templar_block, 6, kWorldClassOnceIn30}},
    {{spr::spr_berserker_idle, 0, 0.15}, {spr::spr_berserker_run, 0, 0.1}, {spr::spr_berserker_attack, 5, kWorldClassOnceIn30},
     {spr::spr_berserker_death, 0, 0.1}, {spr::spr_berserker_stomp, 4, kWorldClassOnceIn30},
     {spr::spr_berserker_heavy_punch, 11, kWorldClassOnceIn30}, {spr::spr_berserker_warcry, 7, kWorldClassOnceIn30},
     {spr::spr_berserker_stomp2, 6, kWorldClassOnceIn30}, {spr::spr_berserker_slam, 11, kWorldClassOnceIn30},
     {spr::spr_berserker_roll, 1, kWorldClassOnceIn30}},
    {{spr::spr_warden_idle, 0, 0.13}, {spr::spr_warden_run, 0, 0.1}, {spr::spr_warden_attack, 6, kWorldClassOnceIn30},
     {spr::spr_warden_death, 0, 0.1}, {spr::spr_warden_horn, 14, kWorldClassOnceIn30}, {spr::spr_warden_cast, 13, kWorldClassOnceIn30},
     {spr::spr_warden_horn, 14, kWorldClassOnceIn30}, {spr::spr_warden_cast, 13, kWorldClassOnceIn30},
     {spr::spr_warden_heal, 14, kWorldClassOnceIn30}, {spr::spr_warden_tumble, 1, 0.2}},
    {{spr::spr_warlock_idle, 0, 0.1}, {spr::spr_warlock_run, 0, 0.1}, {spr::spr_warlock_ice1, 8, kWorldClassOnceIn30},
     {spr::spr_warlock_death, 0, 0.1}, {spr::spr_warlock_fire2, 10, kWorldClassOnceIn30},
     {spr::spr_warlock_fire1, 8, kWorldClassOnceIn30}, {spr::spr_warlock_warp2, 0, kWorldClassOnceIn30},
     {spr::spr_warlock_ice1, 8, kWorldClassOnceIn30}, {spr::spr_warlock_ice2, 9, kWorldClassOnceIn30},
     {spr::spr_warlock_warp1, 17, kWorldClassOnceIn30}},
};

struct SWorldClassRow {
    const char* bio;
    const char* special;
    double ratings[5];
    const char* elements;
    double minrange, health, healthIncr, hpr, mana, manaIncr, mpr, dmg, dmgIncr, dmgRed, eleRes;
    double stepFrames[2];
};

// Classes 1 to 4.
const SWorldClassRow kWorldClassRows[4] = {
    {"The Templar is a noble & strong warrior, who is capable of wielding the power of the Light, Fire, and "
     "Lightning to cause both healing and destruction. Her abilities mainly focus on close quarters combat, damage "
     "absorption, and healing. However the Templar also possess a few ranged abilities to draw the attention of her "
     "foes, or to finish off those who would flee her might. The Templar won't go down easy.",
     "The Templar has access to Shields and may block incoming damage while wearing one, or she may opt for more "
     "offensive Tomes. She have powerful Aura skills to boost both herself and her allies in combat. The Templar "
     "also has a base resistance of 10% to all elements.",
     {7, 10, 5, 2, 3.5}, "PHYSICAL, HOLY, FIRE, and LIGHTNING.",
     32, 60, 4000, 0.01, 20, 1700, 0.01, 11, 250, 0.3, 0.15, {2, 6}},
    {"The Berserker is a fierce fighter, able to wield the powers of the Dragons: Fire, Lightning and Frost. He "
     "focuses on quickly getting close to his enemies to destroy them with ancient Dragon powers and brute "
     "strength. While a strongly offensive class, the Berserker have a lot of defensive options. With high damage "
     "output and mobility, the Berserker is a dangerous killing machine.",
     "The Berserker builds Rage through combat which is used to fuel both passive stat bonuses and active skills. "
     "He has powerful Rage buffs that empower him in various ways the more Rage he generates. The Berserker also "
     "has a higher base Health and Health regeneration.",
     {9, 6, 3, 4, 8}, "PHYSICAL, FIRE, FROST, and LIGHTNING",
     32, 70, 6000, 0.02, 20, 2000, 0.02, 13, 300, 0.3, 0, {2, 6}},
    {"The Warden is a powerful and versatile fighter, who is not only an expert marksman but also wield the power "
     "of Nature itself, using spells of Lightning, Frost, and Poison. She may also call upon various creatures of "
     "the wild to aid her in the destruction of her foes. While she has low defenses, her natural speed and "
     "avoidance abilities make her suited for hit & run tactics, or she may rely on her companions to attract the "
     "attention of her foes.",
     "The Warden is very agile and may Evade attacks, completely avoiding damage. She has access to both a wide "
     "array of companions and buffs to aid herself and allies in combat. The Warden also have a 5% increased "
     "chance to score critical hits.",
     {9, 3, 10, 4, 6}, "PHYSICAL, POISON, FROST, and LIGHTNING",
     300, 50, 1500, 0.01, 22, 2200, 0.01, 10, 200, 0, 0, {2, 6}},
    {"The Warlock is a powerful magician, able to to wield the power of Shadow, Frost, Poison, and Fire to cause "
     "great destruction and suffering. He may also summon demons, undead, and other unholy beings to do his "
     "bidding. Wearing nothing but cloth robes, the Warlock must keep his enemies at bay using his minions and "
     "various defensive spells, so that he may bring them a quick death from afar.",
     "The Warlock collect the Souls of his slain foes, empowering special abilities. He has access to powerful "
     "Soul Rituals, passively and actively empowering him the more Souls he reap. The Warlock also have a higher "
     "base Mana and Mana Regeneration.",
     {10, 5, 9, 4, 4}, "SHADOW, FIRE, FROST, and POISON",
     300, 40, 1300, 0.01, 25, 3000, 0.01, 10, 200, 0, 0, {0, 3}},
};

const char* const kWorldClassNames[kWorldClassCount] = {"Peasant", "Templar", "Berserker", "Warden", "Warlock"};
const char* const kWorldClassCaptions[5] = {"Offense", "Defense", "Ranged Ability", "Avoidance", "Mobility"};
constexpr double kWorldClassHueTolerance[kWorldClassCount] = {0, 0.005, 0.03, 0.09, 0.025};

// ---- Start kit ----------------------------------------------------------------------------
struct SWorldKitPiece {
    int32_t item;
    const char* name;   // null: the weapon, named after the character
};

struct SWorldKitRow {
    SWorldKitPiece helmet, armour, weapon, offhand;
    const char* weaponSuffix;
    int offhandSlot;
};

const SWorldKitRow kWorldKitRows[4] = {
    {{7, "Worn Helmet"}, {8, "Worn Armor"}, {28, nullptr}, {456, "Worn Shield"}, "'s Blade", 7},
    {{19, "Tattered Cap"}, {20, "Tattered Vest"}, {34, nullptr}, {442, "Tattered Cloak"}, "'s Punchers", 3},
    {{1, "Frayed Hood"}, {2, "Frayed Armor"}, {25, nullptr}, {419, "Arrows"}, "'s Bow", 7},
    {{13, "Old Hood"}, {14, "Old Robes"}, {31, nullptr}, {69, "Old Spellbook"}, "'s Staff", 7},
};

constexpr int kWorldKitBerserker = 2;
constexpr double kWorldKitCloakColour = 394944;
constexpr int32_t kWorldKitBoots = 37;
// Inventory stacks: item and quantity, in slots 0 to 3.
constexpr int32_t kWorldKitStacks[4][2] = {{250, 5}, {251, 5}, {249, 3}, {93, 1}};
constexpr int32_t kWorldKitHeart = 38;
constexpr int32_t kWorldKitHeartEnchant = 25;
// The basic attack of class c is skill 199 + c.
constexpr int kWorldKitBasicAttackBase = 199;

} // namespace

QVX_SCRIPT_NO_VALUE(classesIni)
{
    for (int c = 0; c < kWorldClassCount; ++c) Global(G::className).SetAt(c, Value(kWorldClassNames[c]));
    for (int i = 0; i < 5; ++i) Global(G::classInfoTxt).SetAt(i, Value(kWorldClassCaptions[i]));
    for (int c = 1; c < kWorldClassCount; ++c) {
        const SWorldClassRow& row = kWorldClassRows[c - 1];
        Global(G::classBio).SetAt(c, Value(row.bio));
        Global(G::classSpecialText).SetAt(c, Value(row.special));
        for (int i = 0; i < 5; ++i) Global(G::classInfo).SetAt(c, i, Value(row.ratings[i]));
        Global(G::classInfo).SetAt(c, 5, Value(row.elements));
        Global(G::classminrange).SetAt(c, Value(row.minrange));
        Global(G::classHealth).SetAt(c, Value(row.health));
        Global(G::classHealthIncr).SetAt(c, Value(row.healthIncr));
        Global(G::classHPR).SetAt(c, Value(row.hpr));
        Global(G::classMana).SetAt(c, Value(row.mana));
        Global(G::classManaIncr).SetAt(c, Value(row.manaIncr));
        Global(G::classMPR).SetAt(c, Value(row.mpr));
        Global(G::classDmg).SetAt(c, Value(row.dmg));
        Global(G::classDmgIncr).SetAt(c, Value(row.dmgIncr));
        Global(G::classDmgRed).SetAt(c, Value(row.dmgRed));
        for (int e = 0; e < kWorldClassElements; ++e) Global(G::classEleRes).SetAt(c, e, Value(row.eleRes));
        Global(G::classStepFrame).SetAt(c, 0, Value(row.stepFrames[0]));
        Global(G::classStepFrame).SetAt(c, 1, Value(row.stepFrames[1]));
        for (int a = 0; a < kWorldClassAnimations; ++a) {
            const SWorldClassAnimation& anim = kWorldClassAnimationRows[c - 1][a];
            Global(G::classSprite).SetAt(c, a, Value(anim.sprite));
            Global(G::classExecutionFrame).SetAt(c, a, Value(anim.frame));
            // The frame count of the sprite just written.
            const Value speed = anim.speed == kWorldClassOnceIn30
                                    ? Call(F::sprite_get_number, {Global(G::classSprite).At(c, a)}) / Real(30)
                                    : Value(anim.speed);
            Global(G::classSpriteSpeed).SetAt(c, a, speed);
        }
    }
    Global(G::classDmgRed).SetAt(0, Value(0));
    Global(G::classSprite).SetAt(0, 0, Value(spr::spr_goblin_idle));
    for (int c = 0; c < kWorldClassCount; ++c) Global(G::classPlaying).SetAt(c, Value(c == 0 ? 1 : 0));
}

// classSetHueTol(class): the current instance's hue tolerance for the class;
// another value leaves it.
QVX_SCRIPT_NO_VALUE(classSetHueTol)
{
    const Real c = Trunc(ArgReal(0));
    if (c >= 1 && c <= 4) Self(I::my_huetol) = kWorldClassHueTolerance[ToInt(c)];
}

// classSetStartEquipment(player, class): the class pieces, the boots, the
// four stacks, the keepsake and the belt. Another class gets no class pieces.
QVX_SCRIPT_NO_VALUE(classSetStartEquipment)
{
    const int p = ToInt(Trunc(ArgReal(0)));
    const int c = ToInt(Trunc(ArgReal(1)));
    const Value equipment = Global(G::playerequipment).At(p);
    const Value inventory = Global(G::playerinventory).At(p);
    auto make = [&](int32_t item, const char* name) {
        const Value map = CallScript(qvx_Script_itemGetData, {item, 1, -1});
        if (name != nullptr) Call(F::ds_map_set, {map, "name", name});
        return map;
    };
    Value pieces[3];
    const bool known = c >= 1 && c <= 4;
    if (known) {
        const SWorldKitRow& kit = kWorldKitRows[c - 1];
        pieces[0] = make(kit.helmet.item, kit.helmet.name);
        pieces[1] = make(kit.armour.item, kit.armour.name);
        pieces[2] = make(kit.weapon.item, nullptr);
        Call(F::ds_map_set, {pieces[2], "name",
                             Call(F::string, {Global(G::playername).At(p)}) + Value(kit.weaponSuffix)});
        const Value offhand = make(kit.offhand.item, kit.offhand.name);
        if (c == kWorldKitBerserker) Call(F::ds_map_set, {offhand, "col", kWorldKitCloakColour});
        CallScript(qvx_Script_itemInsertInventory, {equipment, offhand, kit.offhandSlot});
        Call(F::ds_map_destroy, {offhand});
    }
    const Value boots = make(kWorldKitBoots, "Worn Boots");
    Call(F::ds_map_set, {boots, "enchant0", 0});
    if (known)
        for (int i = 0; i < 3; ++i) CallScript(qvx_Script_itemInsertInventory, {equipment, pieces[i], i});
    CallScript(qvx_Script_itemInsertInventory, {equipment, boots, 6});
    if (known)
        for (const Value& piece : pieces) Call(F::ds_map_destroy, {piece});
    Call(F::ds_map_destroy, {boots});

    for (int s = 0; s < 4; ++s) {
        const Value stack = make(kWorldKitStacks[s][0], nullptr);
        CallScript(qvx_Script_itemInsertInventory, {inventory, stack, s});
        Call(F::ds_grid_set, {inventory, s, 1, kWorldKitStacks[s][1]});
        Call(F::ds_map_destroy, {stack});
    }

    const Value heart = CallScript(qvx_Script_itemGetData, {kWorldKitHeart, 1, 3});
    Call(F::ds_map_set, {heart, "enchant0", kWorldKitHeartEnchant});
    Call(F::ds_map_set,
         {heart, "enchant_value0", CallScript(qvx_Script_itemRollEnchantStrength, {kWorldKitHeartEnchant, 1, 3})});
    Call(F::ds_map_set, {heart, "enchant_solid0", 1});
    Call(F::ds_map_set, {heart, "enchant_locked0", 1});
    Call(F::ds_map_set, {heart, "name", "Heart of the Supporter"});
    CallScript(qvx_Script_itemInsertInventory, {inventory, heart, 4});
    Call(F::ds_map_destroy, {heart});

    for (int b = 0; b < 3; ++b) Global(G::playerbelt).SetAt(p, b, Value(b));
}

// classSetStartSpells(player, class): the class's basic attack in action
// slot 1, every other slot empty.
QVX_SCRIPT_NO_VALUE(classSetStartSpells)
{
    const int p = ToInt(Trunc(ArgReal(0)));
    const int c = ToInt(Trunc(ArgReal(1)));
    if (c < 1 || c > 4) return;
    for (int s = 0; s < 6; ++s) Global(G::playerspells).SetAt(p, s, Value(s == 1 ? kWorldKitBasicAttackBase + c : -4));
}
