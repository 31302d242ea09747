// The periodic effects of buffs: what buffLoop hands to the effect of a buff
// whose tick falls due, and the effects by name. Each effect runs with the
// carrier as the current instance and buffLoop's other instance as the
// other.
#pragma once

#include "game/support/Support_Value.h"

struct CObjectInstance;

namespace qvx {

struct BuffTick {
    CObjectInstance* carrier;
    CObjectInstance* other;
    int column;          // the ticking column of the carrier's grid
    Value value;         // the column's value as the tick began
    double amount;       // that value scaled from per second to one tick
    bool carrierIsPlayer;
};

using BuffTickEffect = void (*)(const BuffTick&);

// Damage and healing over time.
void BuffTick_Heal(const BuffTick&);        // 14 "Healing Touch", 227 "Storm Mended"
void BuffTick_Bleed(const BuffTick&);       // 2000 "Bleeding", 2013
void BuffTick_Chill(const BuffTick&);       // 2001 "Chilled", 2015, 2050
void BuffTick_Poison(const BuffTick&);      // 2011 "Poisoned", 2051, 2052 (spreads), 2057

// Auras, pulses, trails and the other periodic effects.
void BuffTick_Embershield(const BuffTick&);         // 5
void BuffTick_RumblingStomach(const BuffTick&);     // 33
void BuffTick_PlagueLord(const BuffTick&);          // 82
void BuffTick_FireTrail(const BuffTick&);           // 117
void BuffTick_RimeAura(const BuffTick&);            // 158
void BuffTick_FrostAura(const BuffTick&);           // 159
void BuffTick_LeafWind(const BuffTick&);            // 164
void BuffTick_ForestWard(const BuffTick&);          // 170
void BuffTick_ThunderSibyl(const BuffTick&);        // 180
void BuffTick_Winterbringer(const BuffTick&);       // 189
void BuffTick_IceQueen(const BuffTick&);            // 190
void BuffTick_CloakOfInfection(const BuffTick&);    // 196
void BuffTick_DemonSpawn(const BuffTick&);          // 209
void BuffTick_HolyFireAura(const BuffTick&);        // 1066
void BuffTick_Burn(const BuffTick&);                // 2002 "Burning", 2003, 2025
void BuffTick_Plagued(const BuffTick&);             // 2006
void BuffTick_Fuse(const BuffTick&);                // 2009
void BuffTick_Spark(const BuffTick&);               // 2018
void BuffTick_Infection(const BuffTick&);           // 2020
void BuffTick_StarStruck(const BuffTick&);          // 2030
void BuffTick_HolyBurn(const BuffTick&);            // 2032
void BuffTick_GroundFreeze(const BuffTick&);        // 2036, 2060
void BuffTick_Pod(const BuffTick&);                 // 2038
void BuffTick_LeechingVines(const BuffTick&);       // 2043
void BuffTick_Shock(const BuffTick&);               // 2046
void BuffTick_Hail(const BuffTick&);                // 2049
void BuffTick_Gather(const BuffTick&);              // 2061
void BuffTick_FrostBurn(const BuffTick&);           // 2062
void BuffTick_ColdDeath(const BuffTick&);           // 2063
void BuffTick_ShadowBurn(const BuffTick&);          // 2068
void BuffTick_ScoutSet(const BuffTick&);            // 3030
void BuffTick_Scouting(const BuffTick&);            // 3031 "Scoutin'"
void BuffTick_SludgeTrail(const BuffTick&);         // 3034
void BuffTick_Taunt(const BuffTick&);               // 3039
void BuffTick_Masochism(const BuffTick&);           // 3041

} // namespace qvx
