// The constant monster tables the monster scripts read for the whole run:
// monsterStat, the base stats of every monster kind (columns 0 to 14 written
// by monsterStatsSet, 15 to 28 by monsterStatsSetExt), and monsterUnique,
// the hand-made unique monsters. Both are two-index script arrays, sized by a
// first write to their last cell and then filled row by row.
#include <cstddef>
#include <cstdint>

#include "game/scripts/world/World.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

namespace obj = qvx::ids::object;

// ---- Base stats -------------------------------------------------------------------------
constexpr size_t kWorldMonstersMaxKinds = 10;
constexpr int kWorldMonstersBaseColumns = 17;   // 0 to 14, then the level-100 health and damage
constexpr int kWorldMonstersExtColumns = 14;    // 15 to 28

// Kinds that share every value of a row; 0 ends the kinds.
struct SWorldMonstersBaseRow {
    int16_t kinds[kWorldMonstersMaxKinds];
    double values[kWorldMonstersBaseColumns];
};

// Columns: 0 base health, 1 base damage, 2 first skill cooldown, 3 speed,
// 4 acceleration, 5 ranged, 6 preferred distance, 7 sight, 8 experience,
// 9 attack frame, 10 to 13 attack, move, idle and death animation speeds,
// 14 reaction time, then health and damage at level 100.
const SWorldMonstersBaseRow kWorldMonstersBase[] = {
    {{300}, {100, 10, 100, 0, 0, 1, 200, 9999, 45, 9, 0.2, 0.1, 0.1, 0.1, 5, 1000000, 750}},
    {{305}, {100, 8, 100, 1, 0.1, 1, 200, 9999, 30, 6, 0.2, 0.1, 0.1, 0.1, 5, 750000, 500}},
    {{309}, {100, 10, 70, 1, 0.1, 0, 48, 9999, 30, 3, 0.2, 0.2, 0.1, 0.2, 5, 650000, 500}},
    {{310}, {100, 10, 90, 0.3, 0.1, 0, 36, 9999, 30, 5, 0.2, 0.2, 0.07, 0.1, 5, 800000, 400}},
    {{306}, {100, 8, 100, 1, 0.1, 1, 200, 5000, 30, 4, 0.3, 0.1, 0.1, 0.1, 5, 700000, 500}},
    {{307}, {100, 8, 100, 1, 0.1, 0, 200, 5000, 30, 7, 0.3, 0.1, 0.1, 0.1, 5, 700000, 500}},
    {{308}, {100, 10, 100, 1, 0.1, 0, 200, 5000, 30, 7, 0.3, 0.1, 0.1, 0.2, 5, 900000, 500}},
    {{301}, {100, 10, 100, 0, 0, 1, 9999, 9999, 45, 0, 0.2, 0.1, 0.1, 0.1, 5, 1000000, 700}},
    {{311}, {100, 20, 70, 1, 0.1, 0, 48, 5000, 30, 12, 0.35, 0.2, 0.1, 0.2, 5, 800000, 700}},
    {{313}, {100, 20, 70, 0.6, 0.1, 0, 48, 5000, 30, 4, 0.2, 0.1, 0.1, 0.2, 5, 700000, 700}},
    {{315}, {100, 10, 70, 1, 0.1, 0, 48, 9999, 30, 3, 0.3, 0.2, 0.1, 0.2, 5, 550000, 400}},
    {{316}, {70, 10, 90, 1, 0.1, 0, 200, 9999, 30, 2, 0.1, 0.1, 0.1, 0.1, 5, 450000, 400}},
    {{317}, {70, 10, 60, 1, 0.1, 0, 48, 9999, 30, 5, 0.3, 0.2, 0.1, 0.2, 5, 450000, 400}},
    {{312}, {100, 20, 70, 1, 0.1, 0, 56, 5000, 30, 12, 0.35, 0.2, 0.1, 0.2, 5, 800000, 400}},
    {{314}, {100, 20, 70, 1.5, 0.1, 0, 48, 5000, 30, 20, 0.35, 0.2, 0.1, 0.2, 5, 1000000, 1000}},
    {{26}, {18, 1, 50, 1.4, 0.3, 0, 32, 200, 0, 6, 0.4, 0.1, 0.1, 0.15, 5, 20000, 150}},
    {{27}, {35, 2.3, 20, 1.4, 0.2, 0, 48, 200, 0, 4, 0.1, 0.1, 0.1, 0.2, 5, 22000, 200}},
    {{28}, {35, 1, 20, 1, 0.2, 0, 32, 200, 0, 5, 0.3, 0.1, 0.15, 0.1, 5, 10000, 200}},
    {{221}, {5.5, 1, 33, 2.1, 1, 1, 300, 240, 1.5, 3, 0.3, 0.1, 0.15, 0.2, 10, 7500, 150}},
    {{200}, {17, 3, 130, 1, 0.4, 0, 32, 156, 7.1, 5, 0.3, 0.1, 0.1, 0.3, 45, 25600, 300}},
    {{8,202}, {20, 4, 90, 1, 0.1, 0, 32, 128, 13, 7, 0.3, 0.1, 0.1, 0.2, 45, 40000, 300}},
    {{201}, {5.5, 1, 33, 2.1, 1, 1, 166, 96, 2.3, 3, 0.3, 0.1, 0.15, 0.2, 20, 7500, 50}},
    {{1,103}, {10, 2.5, 70, 0.7, 0.1, 0, 28, 156, 5, 2, 0.2, 0.2, 0.1, 0.2, 35, 20000, 250}},
    {{100}, {10, 2.5, 70, 0.7, 0.1, 0, 28, 156, 5, 2, 0.2, 0.2, 0.1, 0.2, 35, 21000, 250}},
    {{101}, {20, 2.5, 70, 0.7, 0.1, 0, 28, 156, 9, 2, 0.2, 0.2, 0.1, 0.2, 35, 39000, 250}},
    {{102,104}, {10, 2.5, 70, 0.7, 0.1, 0, 28, 156, 5, 2, 0.2, 0.2, 0.1, 0.2, 35, 22000, 250}},
    {{205}, {10, 2.5, 70, 0.7, 0.1, 0, 28, 156, 5, 2, 0.2, 0.2, 0.1, 0.2, 35, 23000, 250}},
    {{30,207}, {10, 2.5, 60, 0.7, 0.1, 0, 28, 156, 5, 3, 0.3, 0.2, 0.1, 0.2, 35, 20000, 250}},
    {{29}, {10, 2, 100, 0.5, 0.1, 1, 156, 156, 5, 5, 0.3, 0.2, 0.1, 0.2, 45, 20000, 220}},
    {{31,208,209}, {20, 3, 100, 0.7, 0.1, 0, 28, 156, 5, 3, 0.3, 0.2, 0.1, 0.2, 35, 30000, 300}},
    {{32,210}, {5, 1, 40, 1.5, 1, 0, 20, 96, 1.5, 3, 0.3, 0.1, 0.15, 0.1, 20, 8000, 150}},
    {{34,211,212,213,214}, {50, 3, 180, 0, 0, 1, 156, 156, 10, 4, 0.1, 0.1, 0.1, 0.1, 60, 60000, 300}},
    {{33}, {20, 3, 80, 1.5, 0.1, 0, 32, 156, 7, 4, 0.2, 0.2, 0.1, 0.2, 35, 30000, 300}},
    {{215,216,217,218,219,220}, {30, 3, 80, 1.5, 0.1, 0, 32, 156, 7, 4, 0.2, 0.2, 0.1, 0.2, 35, 80000, 350}},
    {{2,105,106,108}, {17, 3, 90, 0.3, 0.1, 0, 24, 156, 5.2, 6, 0.1, 0.2, 0.07, 0.1, 60, 25000, 290}},
    {{107}, {17, 3, 90, 0.3, 0.1, 0, 24, 156, 5.2, 6, 0.1, 0.2, 0.07, 0.1, 60, 23000, 290}},
    {{109}, {17, 3, 90, 0.3, 0.1, 0, 24, 156, 5.2, 6, 0.1, 0.2, 0.07, 0.1, 60, 26000, 290}},
    {{203}, {17, 3, 90, 0.3, 0.1, 0, 24, 156, 5.2, 6, 0.1, 0.2, 0.07, 0.1, 60, 25500, 290}},
    {{3,110,111,112,174}, {9, 1, 110, 1.5, 0.4, 1, 96, 156, 7, 2, 0.1, 0.1, 0.1, 0.1, 30, 16666, 180}},
    {{4,113,114,115,116,117,175}, {10, 3, 100, 2, 1, 0, 20, 196, 6, 3, 0.2, 0.1, 0.1, 0.1, 15, 20000, 300}},
    {{204}, {10, 6, 100, 2, 1, 1, 156, 196, 20, 3, 0.2, 0.1, 0.1, 0.1, 15, 45000, 300}},
    {{206}, {10, 3, 100, 2, 1, 0, 20, 196, 6, 3, 0.2, 0.1, 0.1, 0.1, 15, 20000, 200}},
    {{5,118,119,120,121,122}, {5, 1, 40, 2, 1, 0, 20, 96, 1.5, 4, 0.3, 0.1, 0.15, 0.1, 20, 8000, 150}},
    {{6,170}, {10, 1.5, 65, 1.2, 0.4, 1, 156, 156, 5, 4, 0.3, 0.1, 0.1, 0.1, 25, 17000, 180}},
    {{124}, {10, 1.5, 80, 1.1, 0.4, 1, 156, 156, 5, 4, 0.3, 0.1, 0.1, 0.1, 25, 17000, 180}},
    {{123}, {10, 1.5, 70, 1, 0.4, 1, 156, 156, 5, 4, 0.3, 0.1, 0.1, 0.1, 25, 17000, 180}},
    {{171}, {10, 1.5, 65, 1.3, 0.4, 1, 156, 156, 5, 4, 0.3, 0.1, 0.1, 0.1, 25, 17000, 180}},
    {{7}, {11, 2, 80, 1.3, 0.2, 1, 140, 128, 7.6, 7, 0.3, 0.1, 0.1, 0.1, 35, 19000, 200}},
    {{125}, {11, 2, 80, 1.3, 0.2, 1, 140, 128, 7.6, 7, 0.3, 0.1, 0.1, 0.1, 35, 19000, 190}},
    {{126}, {20, 2, 80, 1.3, 0.2, 1, 140, 128, 18, 7, 0.3, 0.1, 0.1, 0.1, 35, 40000, 200}},
    {{127}, {19, 2, 80, 1.3, 0.2, 1, 140, 128, 7.6, 7, 0.3, 0.1, 0.1, 0.1, 35, 42000, 200}},
    {{172}, {11, 2, 100, 1.3, 0.2, 1, 140, 128, 7.6, 7, 0.3, 0.1, 0.1, 0.1, 35, 19000, 120}},
    {{10,128,129}, {17, 3, 130, 1, 0.4, 0, 42, 156, 5, 5, 0.3, 0.1, 0.1, 0.3, 45, 25600, 260}},
    {{130}, {20, 4, 90, 1, 0.1, 0, 32, 128, 15, 7, 0.3, 0.1, 0.1, 0.2, 45, 40000, 300}},
    {{131}, {20, 4, 90, 1, 0.1, 0, 32, 128, 20, 3, 0.7, 0.1, 0.1, 0.2, 45, 40000, 300}},
    {{9,132}, {5.5, 1, 33, 2.1, 1, 0, 22, 96, 1.5, 3, 0.3, 0.1, 0.15, 0.2, 20, 7500, 150}},
    {{133}, {5.5, 1, 33, 2.1, 1, 1, 166, 96, 1.5, 3, 0.3, 0.1, 0.15, 0.2, 20, 7500, 100}},
    {{173}, {5.5, 1, 33, 1.2, 1, 0, 22, 96, 1.5, 3, 0.3, 0.1, 0.15, 0.2, 20, 7500, 150}},
    {{176}, {15, 3, 90, 1.2, 1, 1, 166, 96, 1.5, 3, 0.3, 0.1, 0.15, 0.2, 20, 20000, 600}},
    {{12}, {16, 1.5, 90, 3, 0.4, 1, 110, 156, 4.8, 6, 0.3, 0.1, 0.1, 0.25, 30, 16600, 140}},
    {{134,135,136}, {16, 1.5, 90, 3, 0.4, 1, 110, 156, 4.8, 6, 0.3, 0.1, 0.1, 0.25, 30, 16600, 160}},
    {{11,137,138}, {16, 2, 70, 1, 0.4, 0, 28, 128, 5, 5, 0.3, 0.1, 0.1, 0.2, 40, 22000, 260}},
    {{15}, {17, 1.5, 65, 2, 0.4, 0, 28, 128, 6.6, 5, 0.3, 0.1, 0.1, 0.2, 25, 17000, 257}},
    {{13,139,140,141,142}, {9, 1.5, 65, 2, 0.4, 0, 28, 128, 5, 5, 0.3, 0.1, 0.1, 0.2, 25, 18000, 260}},
    {{14}, {2, 1, 60, 1, 1, 0, 16, 96, 1.5, 4, 0.3, 0.1, 0.15, 0.1, 15, 6000, 130}},
    {{143}, {2, 1, 60, 1, 1, 0, 16, 96, 0.7, 4, 0.3, 0.1, 0.15, 0.1, 15, 6000, 130}},
    {{16,144,145,146}, {14, 2.5, 120, 1.5, 0.1, 0, 30, 156, 7, 3, 0.2, 0.1, 0.1, 0.15, 45, 21525, 320}},
    {{17,147,148,149}, {5, 1.4, 40, 2, 1, 0, 16, 128, 2.2, 3, 0.3, 0.1, 0.15, 0.2, 15, 7000, 180}},
    {{18,150,151}, {13, 2.6, 50, 1, 0.3, 0, 22, 156, 5, 3, 0.2, 0.1, 0.1, 0.15, 25, 22600, 270}},
    {{19,152,153}, {10, 2.3, 50, 1.5, 0.3, 0, 22, 128, 5.5, 3, 0.2, 0.1, 0.1, 0.15, 30, 18500, 260}},
    {{20}, {22, 1.5, 65, 2, 0.4, 0, 28, 128, 6.6, 5, 0.3, 0.1, 0.1, 0.2, 25, 25000, 300}},
    {{21,154,155}, {5, 1, 40, 2.1, 1, 0, 16, 156, 2.2, 4, 0.3, 0.1, 0.15, 0.2, 20, 6666, 150}},
    {{24,156,157}, {35, 5, 120, 1, 0.1, 0, 32, 156, 11, 10, 0.4, 0.1, 0.1, 0.2, 45, 25000, 260}},
    {{25,158,159}, {18, 3, 50, 1.8, 0.3, 0, 32, 156, 6, 3, 0.2, 0.1, 0.1, 0.15, 30, 22350, 260}},
    {{23,160,161}, {13, 2.6, 60, 2.3, 0.3, 0, 22, 128, 5, 3, 0.2, 0.1, 0.1, 0.15, 20, 16666, 220}},
    {{22}, {10, 1.5, 65, 2, 0.4, 0, 28, 128, 6.6, 5, 0.3, 0.1, 0.1, 0.2, 25, 15000, 200}},
};

// Resistance bonuses (physical, fire, frost, lightning, poison, holy) and
// element damage bonuses in the same order; every kind not listed has 0.
struct SWorldMonstersBonusRow {
    int16_t kinds[kWorldMonstersMaxKinds];
    double values[12];
};

const SWorldMonstersBonusRow kWorldMonstersBonus[] = {
    {{26}, {0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.1, 0, 0, 0, 0, 0}},
    {{27}, {0.2, 0.4, 0, 0.2, 0.2, 0.2, 0.1, 0.2, 0, 0, 0, 0}},
    {{28}, {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2}},
    {{202}, {0.1, -0.2, -0.1, 0.1, -0.1, 0, 0, 0, 0, 0, 0, 0}},
    {{31,33,208,209,215,216,217,218,219,220}, {0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {{8,130,131}, {0.1, -0.3, -0.2, 0.1, -0.1, 0, 0, 0, 0, 0, 0, 0}},
};

// The bonuses of a kind: its row, or none.
const double* WorldMonsters_Bonus(int kind)
{
    for (const SWorldMonstersBonusRow& row : kWorldMonstersBonus)
        for (int16_t k : row.kinds)
            if (k == kind) return row.values;
    return nullptr;
}

// ---- Uniques ------------------------------------------------------------------------------
constexpr size_t kWorldMonstersUniqueMods = 8;

constexpr double WorldMonsters_Rgb(int r, int g, int b)
{
    return r + g * 256.0 + b * 65536.0;
}

// The one colour mixed at start-up: half of 3323308 toward black.
constexpr double kWorldMonstersVenomColour = -1;
constexpr double kWorldMonstersVenomBase = 3323308;

struct SWorldMonstersUniqueRow {
    int16_t id;
    int32_t object;
    double damage;      // damage at level 100
    double health;      // health at level 100
    double size;
    double experience;  // experience factor
    const char* name;
    const char* title;
    double colour;      // 0xBBGGRR; kWorldMonstersVenomColour: mixed at start-up
    int16_t mods[kWorldMonstersUniqueMods];   // 0 ends the mods
};

// In the order the table is written.
const SWorldMonstersUniqueRow kWorldMonstersUniques[] = {
    {100, obj::obj_skeleton, 300, 1000000, 2, 5, "Clattergore", "The Rattler", 16777215, {61, 51, 39, 12}},
    {101, obj::obj_zombie, 300, 1000000, 1, 5, "Pyre", "The Ever Burning", 18175, {61, 16, 12}},
    {102, obj::obj_wraith, 300, 1000000, 1, 5, "Deathchill", "The Cold One", 16760320, {61, 21, 22, 12}},
    {103, obj::obj_wraith, 300, 1000000, 1, 5, "Venom", "Mistress of Death", kWorldMonstersVenomColour, {62, 18, 23, 12}},
    {104, obj::obj_elf, 260, 1000000, 2, 5, "Delen'mer", "Master Ranger", 1644970, {50, 2, 35, 12}},
    {105, obj::obj_druid, 260, 1000000, 2, 5, "Nek'rosis", "The Banished", 4210752, {61, 2, 44, 12}},
    {106, obj::obj_treant, 300, 1000000, 2, 5, "Bramblebranch", "The Everliving", 128, {67, 13, 20, 18, 19, 12}},
    {107, obj::obj_stag, 300, 1000000, 2, 5, "Sparkhorn", "The Flash", 15138560, {67, 35, 33, 12}},
    {108, obj::obj_spider, 290, 1000000, 2, 5, "Hopscotch", "", 16777215, {49, 50, 35, 2, 12}},
    {109, obj::obj_trog, 290, 1000000, 2, 5, "Corpse-Eater", "The Ravenous", 13824767, {61, 66, 5, 12}},
    {110, obj::obj_slime, 285, 1000000, 2, 5, "Magmuck", "The Molten", 18175, {16, 73, 35, 12}},
    {111, obj::obj_beholder, 265, 1000000, 2, 5, "The Witness", "", 394944, {7, 38, 12}},
    {112, obj::obj_skeleton_archer, 270, 1000000, 2, 5, "Ribshot", "Former Master Ranger", 32768, {61, 30, 40, 46, 12}},
    {113, obj::obj_gargoyle, 200, 1000000, 2, 5, "Sculptossus", "Marble-ous", 13824767, {77, 29, 12}},
    {4, obj::obj_zombie, 700, 300000, 1, 6, "The Sleepwalker", "Zzzz...", WorldMonsters_Rgb(0, 190, 255), {61}},
    {5, obj::obj_wraith, 700, 300000, 1, 2, "The Treasurer", "Holds The Key", 55295, {62, 23, 45}},
    {7, obj::obj_spider, 700, 300000, 1.5, 4, "Darkskitter", "Skitters", 0, {64, 7, 38, 59, 18}},
    {8, obj::obj_beholder, 650, 280000, 1, 4, "The Watcher", "Watches You", 0, {7, 4, 38}},
    {9, obj::obj_goblin, 600, 280000, 2, 4, "Mollug", "And His Precious", WorldMonsters_Rgb(247, 250, 200), {}},
    {10, obj::obj_ghost, 750, 280000, 1, 4, "Mary", "The Bloody", 255, {62, 7, 5, 51}},
    {11, obj::obj_bat, 600, 275000, 3, 4, "Outahel", "Big", 4235519, {65, 39}},
    {22, obj::obj_wraith, 600, 330000, 1, 6, "Sanguinarus", "Ceremonial Master", 1644970, {62, 29, 5, 51}},
    {23, obj::obj_zombie, 640, 250000, 1, 6, "Putridus", "The Foul", 128, {61, 29, 17, 18}},
    {30, obj::obj_wraith, 650, 350000, 1, 5, "Guardian Lukan", "Spellweaver", 8388736, {62, 24, 16}},
    {6, obj::obj_zombie, 630, 250000, 1, 2, "Glod", "The Greedy", 15400932, {61, 14, 48, 22}},
    {3, obj::obj_ghost, 600, 250000, 1, 2, "Grieving Mother", "Long Lost", 255, {62, 23, 38}},
    {21, obj::obj_treant, 700, 300000, 2, 5, "Zazarora", "The Guardian", 128, {67, 13, 20, 18, 19}},
    {24, obj::obj_treant, 700, 300000, 2, 5, "Thornbough", "The Ancient", 3355542, {67, 13, 11, 71}},
    {25, obj::obj_elf, 600, 220000, 1, 5, "Deren'la", "The Deadeye", 32896, {67, 39, 39, 39, 39}},
    {26, obj::obj_stag, 600, 270000, 1, 5, "Flamehorn", "The Blazing", 18175, {67, 54, 16, 56}},
    {27, obj::obj_elf, 600, 230000, 1, 5, "So'eira", "The Quick", 16777215, {67, 35, 50, 40}},
    {28, obj::obj_pixie, 550, 230000, 1, 5, "Paledust", "The Lurking", 13824767, {67, 7, 38}},
    {29, obj::obj_druid, 600, 250000, 1, 5, "Qu'ay-le", "The Gardener", 55295, {67, 47, 12, 15}},
    {31, obj::obj_spikehog, 660, 300000, 2, 5, "Thunderaan", "The Thunderous Thunderer", 15138560, {10, 58, 33, 14, 48}},
    {19, obj::obj_treant, 650, 250000, 1, 3, "Ni", "The Shrubbery", 51455, {13, 14, 48}},
    {16, obj::obj_treant, 650, 300000, 2, 8, "Tel'Dra-sil", "The First", 736250, {67, 47, 33, 46}},
    {18, obj::obj_pixie, 650, 300000, 1, 8, "Flutterwing", "The Shy", 16711935, {67, 50, 46, 45}},
    {17, obj::obj_stag, 650, 300000, 1, 8, "Rood'alf", "The Stagfather", 128, {67, 3, 51, 54}},
    {20, obj::obj_spider, 650, 300000, 2, 8, "Mos'ag", "The Hive Mother", 128, {64, 18, 4, 5}},
    {34, obj::obj_ghost, 650, 260000, 1, 6, "Shadow of the Past", "Haunting You", 0, {7, 1}},
    {35, obj::obj_spider, 700, 250000, 1, 6, "Flickerdeath", "The Spinner", 16384180, {44, 21, 18}},
    {36, obj::obj_slime, 600, 220000, 1, 6, "Brainpudding", "Yum!", WorldMonsters_Rgb(150, 75, 150), {4, 5}},
    {1, obj::obj_zombie, 700, 280000, 1, 6, "Huu", "The Hundredth Doctor", 15400932, {20}},
    {32, obj::obj_trog, 650, 280000, 1, 4, "Patient Zero", "The First Of Many", 3323308, {3, 30, 18, 74}},
    {33, obj::obj_beholder, 650, 300000, 4, 4, "Horrid Creation", "The Whispering Eye", 3323308, {17, 12}},
    {37, obj::obj_gargoyle, 700, 220000, 1, 6, "Obsidian", "The Absolute", 3422012, {11, 56, 57, 59, 58, 60, 72}},
    {38, obj::obj_treant, 700, 320000, 1, 6, "Rosebud", "The Rotten", 394944, {13, 47, 70, 17}},
    {39, obj::obj_slime, 600, 270000, 1, 6, "Mush", "The Putrid", 1644970, {29, 78}},
    {40, obj::obj_wraith, 700, 260000, 1, 6, "Moreq", "The Torn", 3422012, {38, 74, 21, 44}},
    {41, obj::obj_skeleton_archer, 650, 250000, 1, 6, "Brack", "The Eyepiercer", WorldMonsters_Rgb(200, 200, 100), {39, 44, 51}},
    {42, obj::obj_trog, 600, 230000, 1, 6, "Clot", "The Bloody", 394944, {5, 71, 21}},
    {43, obj::obj_trog, 500, 250000, 1, 6, "Glum", "The Grim", 12540466, {4, 77, 21}},
    {99, obj::obj_dummy, 0, 1e17, 1, 0, "Dum-Dum", "The Dummy", 128, {}},
    {12, obj::obj_goblin, 1000, 350000, 1, 2, "Stormageddon", "Dark Lord of All", WorldMonsters_Rgb(60, 0, 60), {23, 43, 22, 41}},
};

} // namespace

namespace qvx_units {

// Calls a setter script with an argument row built at run time, as self.
struct WorldMonstersTableWriter : qvx::Script {
    using Script::Script;
    void CallRow(ScriptFunction setter, qvx::Value* row, size_t count)
    {
        ScriptValue* pointers[32];
        for (size_t i = 0; i < count; ++i) pointers[i] = row[i].Raw();
        qvx::Value result(0.0);
        setter(self, other, result.Raw(), static_cast<int>(count), pointers);
    }
};

} // namespace qvx_units

// monsterStatsSet(kind, value, ...): the values into columns 0 on of the
// kind's row.
QVX_SCRIPT_NO_VALUE(monsterStatsSet)
{
    const int64_t kind = ToInt(Trunc(ArgReal(0)));
    Slot table = Global(G::monsterStat);
    for (int i = 1; i < ArgCount(); ++i) table.SetAt(kind, i - 1, Arg(i));
}

// monsterStatsSetExt(kind, value, ...): the values into columns 15 on.
QVX_SCRIPT_NO_VALUE(monsterStatsSetExt)
{
    const int64_t kind = ToInt(Trunc(ArgReal(0)));
    Slot table = Global(G::monsterStat);
    for (int i = 1; i < ArgCount(); ++i) table.SetAt(kind, i + 14, Arg(i));
}

QVX_SCRIPT_NO_VALUE_ON(WorldMonstersTableWriter, monsterIniStats)
{
    Global(G::monsterStat).SetAt(500, 30, Value(0.0));
    for (const SWorldMonstersBaseRow& row : kWorldMonstersBase) {
        for (int16_t kind : row.kinds) {
            if (kind == 0) break;
            Value set[16];
            set[0] = kind;
            for (int c = 0; c < 15; ++c) set[c + 1] = row.values[c];
            CallRow(qvx_Script_monsterStatsSet, set, 16);
            const double* bonus = WorldMonsters_Bonus(kind);
            Value ext[kWorldMonstersExtColumns + 1];
            ext[0] = kind;
            ext[1] = row.values[15];
            ext[2] = row.values[16];
            for (int c = 0; c < 12; ++c) ext[c + 3] = bonus != nullptr ? bonus[c] : 0.0;
            CallRow(qvx_Script_monsterStatsSetExt, ext, kWorldMonstersExtColumns + 1);
        }
    }
}

// monsterUniqueData(id, column 0, column 1, ...): one row of the unique
// table, reset first (0 in columns 0 to 7, -4 in the mod cells 8 to 15).
QVX_SCRIPT_NO_VALUE(monsterUniqueData)
{
    const int64_t id = ToInt(Trunc(ArgReal(0)));
    Slot table = Global(G::monsterUnique);
    for (int c = 0; c < 16; ++c) table.SetAt(id, c, Value(Real(c) - 8 >= 0 ? -4.0 : 0.0));
    for (int j = 0; j < ArgCount() - 1; ++j) table.SetAt(id, j, Arg(j + 1));
}

QVX_SCRIPT_NO_VALUE_ON(WorldMonstersTableWriter, monsterIndexUniques)
{
    Global(G::monsterUnique).SetAt(140, 15, Value(0.0));
    for (const SWorldMonstersUniqueRow& row : kWorldMonstersUniques) {
        Value set[1 + 8 + kWorldMonstersUniqueMods];
        size_t n = 0;
        set[n++] = row.id;
        set[n++] = row.object;
        set[n++] = row.damage;
        set[n++] = row.health;
        set[n++] = row.size;
        set[n++] = row.experience;
        set[n++] = row.name;
        set[n++] = row.title;
        set[n++] = row.colour == kWorldMonstersVenomColour ? Call(F::merge_colour, {kWorldMonstersVenomBase, 0, 0.5}) : Value(row.colour);
        for (int16_t mod : row.mods) {
            if (mod == 0) break;
            set[n++] = mod;
        }
        CallRow(qvx_Script_monsterUniqueData, set, n);
    }
}
