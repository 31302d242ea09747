// The act dispatchers: each turns an area id into a call of that area's
// generator, after setting the act's tile set; the temple's also seeds the
// random generator from the stored seed of `worldlocation`, a few areas
// award an achievement or get their triggers, and the test area clears the
// boss-room flag.
#include "game/scripts/areagen/AreaGen.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/areas/Areas_Internal.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

// The forest, castle, desert and special generators other parts build.
QVX_DECLARE_SCRIPT(areaGenElvenFrontier);
QVX_DECLARE_SCRIPT(areaGenForestAdv1);
QVX_DECLARE_SCRIPT(areaGenForestAdv2);
QVX_DECLARE_SCRIPT(areaGenElvenStampede);
QVX_DECLARE_SCRIPT(areaGenElvenForestDepths);
QVX_DECLARE_SCRIPT(areaGenElvenTreantGrove);
QVX_DECLARE_SCRIPT(areaGenElvenPixieShrine);
QVX_DECLARE_SCRIPT(areaGenElvenStagRock);
QVX_DECLARE_SCRIPT(areaGenElvenRosewood);
QVX_DECLARE_SCRIPT(areaGenElvenArchdruid);
QVX_DECLARE_SCRIPT(areaGenElvenOutpost);
QVX_DECLARE_SCRIPT(areaGenElvenDruidGrove);
QVX_DECLARE_SCRIPT(areaGenForestCave1);
QVX_DECLARE_SCRIPT(areaGenElvenBarricade);
QVX_DECLARE_SCRIPT(areaGenElvenMysterious);
QVX_DECLARE_SCRIPT(areaGenElvenSmallClearing);
QVX_DECLARE_SCRIPT(areaGenElvenThornboughGarden);
QVX_DECLARE_SCRIPT(areaGenElvenHive);
QVX_DECLARE_SCRIPT(areaGenForestSmallCave);
QVX_DECLARE_SCRIPT(areaGenForestThunderingCave);
QVX_DECLARE_SCRIPT(areaGenCastleExterior);
QVX_DECLARE_SCRIPT(areaGenCastleServant);
QVX_DECLARE_SCRIPT(areaGenCastleHallways);
QVX_DECLARE_SCRIPT(areaGenCastleCourtyard);
QVX_DECLARE_SCRIPT(areaGenCastleThrone);
QVX_DECLARE_SCRIPT(areaGenCastleLower);
QVX_DECLARE_SCRIPT(areaGenCastleCatacombs);
QVX_DECLARE_SCRIPT(areaGenCastleChamberofTorment);
QVX_DECLARE_SCRIPT(areaGenCastleWall);
QVX_DECLARE_SCRIPT(areaGenCastleTower1);
QVX_DECLARE_SCRIPT(areaGenCastleTower2);
QVX_DECLARE_SCRIPT(areaGenCastleTowerMid);
QVX_DECLARE_SCRIPT(areaGenCastleTower4);
QVX_DECLARE_SCRIPT(areaGenCastleTower5);
QVX_DECLARE_SCRIPT(areaGenCastleTower6);
QVX_DECLARE_SCRIPT(areaGenCastleTowerTop);
QVX_DECLARE_SCRIPT(areaGenCastleHiddenCellar);
QVX_DECLARE_SCRIPT(areaGenCastleInfested);
QVX_DECLARE_SCRIPT(areaGenCastleTestChamber);
QVX_DECLARE_SCRIPT(areaGenCastleLaboratory);
QVX_DECLARE_SCRIPT(areaGenCastleDoctorsQuarters);
QVX_DECLARE_SCRIPT(areaGenCastleGarden);
QVX_DECLARE_SCRIPT(areaGenCastleTomb1);
QVX_DECLARE_SCRIPT(areaGenCastleTomb2);
QVX_DECLARE_SCRIPT(areaGenCastleTomb3);
QVX_DECLARE_SCRIPT(areaGenDesertRiverbed);
QVX_DECLARE_SCRIPT(areaGenDesertHiddenCanyon);
QVX_DECLARE_SCRIPT(areaGenDesertBadlands);
QVX_DECLARE_SCRIPT(areaGenDesertRuins);
QVX_DECLARE_SCRIPT(areaGenDesertRuinsCellar);
QVX_DECLARE_SCRIPT(areaGenDesertRemnant);
QVX_DECLARE_SCRIPT(areaGenDesertRemnantDeep);
QVX_DECLARE_SCRIPT(areaGenDesertOrc);
QVX_DECLARE_SCRIPT(areaGenDesertArena);
QVX_DECLARE_SCRIPT(areaGenDesertThrone);
QVX_DECLARE_SCRIPT(areaGenDesertCanyon);
QVX_DECLARE_SCRIPT(areaGenDesertGorge);
QVX_DECLARE_SCRIPT(areaGenDesertSteppes);
QVX_DECLARE_SCRIPT(areaGenDesertMurmur);
QVX_DECLARE_SCRIPT(areaGenDesertCavern);
QVX_DECLARE_SCRIPT(areaGenDesertRoost);
QVX_DECLARE_SCRIPT(areaGenDesertLush);
QVX_DECLARE_SCRIPT(areaGenDesertForgottenCity);
QVX_DECLARE_SCRIPT(areaGenDesertCityCellar);
QVX_DECLARE_SCRIPT(areaGenDesertPool);
QVX_DECLARE_SCRIPT(areaGenDesertMushroom);
QVX_DECLARE_SCRIPT(areaGenDesertWormhive);
QVX_DECLARE_SCRIPT(areaGenDesertDunes);
QVX_DECLARE_SCRIPT(areaGenDesertBirth);
QVX_DECLARE_SCRIPT(areaGenSpecialTrap);
QVX_DECLARE_SCRIPT(areaGenSpecialChamp);
QVX_DECLARE_SCRIPT(areaGenSpecialHorde);
QVX_DECLARE_SCRIPT(areaGenSpecialChestrun);
QVX_DECLARE_SCRIPT(areaGenSpecialDimension);

namespace {

// One row of a dispatcher: the area id, its generator (nullptr: none), an
// achievement awarded before or after it, and whether the area's triggers
// follow it.
struct SGenActRow {
    int area;
    ScriptFunction generator;
    const char* achievementBefore;
    const char* achievementAfter;
    bool triggers;
};

constexpr SGenActRow kGenActTemple[] = {
    {2, qvx_Script_areaGenTempleEntrance, nullptr, nullptr, false},
    {3, qvx_Script_areaGenTempleHalls1, nullptr, nullptr, false},
    {4, qvx_Script_areaGenTempleHalls2, nullptr, nullptr, false},
    {5, qvx_Script_areaGenTempleHalfboss, nullptr, nullptr, true},
    {6, qvx_Script_areaGenTempleChamberofPrayers, nullptr, nullptr, false},
    {7, qvx_Script_areaGenTempleBigboss, nullptr, nullptr, true},
    {8, qvx_Script_areaGenTempleDorms, nullptr, nullptr, false},
    {9, qvx_Script_areaGenTempleBarracks, nullptr, nullptr, false},
    {10, qvx_Script_areaGenTempleStorage, nullptr, nullptr, false},
    {11, qvx_Script_areaGenTempleChamberofIni, nullptr, nullptr, false},
    {12, qvx_Script_areaGenTempleSealedChamber, "ach_secret_treasury", nullptr, false},
    {13, qvx_Script_areaGenTempleTunnels, nullptr, nullptr, false},
    {14, qvx_Script_areaGenTempleCaptain, nullptr, nullptr, false},
    {15, qvx_Script_areaGenTempleReekingCellar, nullptr, nullptr, false},
    {16, qvx_Script_areaGenTempleDormStorage, nullptr, nullptr, false},
    {17, qvx_Script_areaGenTempleForgottenChambers, nullptr, nullptr, false},
    {18, qvx_Script_areaGenTempleCeremonyChamber, nullptr, nullptr, false},
    {19, qvx_Script_areaGenTemplePrayerChamber, nullptr, nullptr, false},
    {100, qvx_Script_areaGenTempleTheLyceum, nullptr, nullptr, false},
    {101, qvx_Script_areaGenTempleHallofLearning, nullptr, nullptr, false},
    {102, qvx_Script_areaGenTempleChamberofHealing, nullptr, nullptr, false},
    {103, qvx_Script_areaGenTempleOfferingChamber, nullptr, nullptr, false},
    {104, qvx_Script_areaGenTempleChamberofMeditation, nullptr, nullptr, false},
    {105, qvx_Script_areaGenTempleHallways, nullptr, nullptr, false},
};

constexpr SGenActRow kGenActForest[] = {
    {20, qvx_Script_areaGenElvenFrontier, nullptr, nullptr, false},
    {21, qvx_Script_areaGenForestAdv1, nullptr, nullptr, false},
    {22, qvx_Script_areaGenForestAdv2, nullptr, nullptr, false},
    {23, qvx_Script_areaGenElvenStampede, nullptr, nullptr, false},
    {24, qvx_Script_areaGenElvenForestDepths, nullptr, nullptr, false},
    {25, qvx_Script_areaGenElvenTreantGrove, nullptr, nullptr, false},
    {26, qvx_Script_areaGenElvenPixieShrine, nullptr, nullptr, false},
    {27, qvx_Script_areaGenElvenStagRock, nullptr, nullptr, false},
    {28, qvx_Script_areaGenElvenRosewood, nullptr, nullptr, false},
    {29, qvx_Script_areaGenElvenArchdruid, nullptr, nullptr, false},
    {30, qvx_Script_areaGenElvenOutpost, nullptr, nullptr, false},
    {31, qvx_Script_areaGenElvenDruidGrove, nullptr, nullptr, false},
    {32, qvx_Script_areaGenForestCave1, nullptr, nullptr, false},
    {33, qvx_Script_areaGenElvenBarricade, nullptr, nullptr, false},
    {34, qvx_Script_areaGenElvenMysterious, nullptr, "ach_secret_mystery", false},
    {35, qvx_Script_areaGenElvenSmallClearing, nullptr, nullptr, false},
    {36, qvx_Script_areaGenElvenThornboughGarden, nullptr, nullptr, false},
    {37, qvx_Script_areaGenElvenHive, nullptr, nullptr, false},
    {38, qvx_Script_areaGenForestSmallCave, nullptr, nullptr, false},
    {39, qvx_Script_areaGenForestThunderingCave, nullptr, nullptr, false},
};

constexpr SGenActRow kGenActCastle[] = {
    {40, qvx_Script_areaGenCastleExterior, nullptr, nullptr, false},
    {41, qvx_Script_areaGenCastleServant, nullptr, nullptr, false},
    {42, qvx_Script_areaGenCastleHallways, nullptr, nullptr, false},
    {43, qvx_Script_areaGenCastleCourtyard, nullptr, nullptr, false},
    {44, qvx_Script_areaGenCastleThrone, nullptr, nullptr, false},
    {45, qvx_Script_areaGenCastleLower, nullptr, nullptr, false},
    {46, qvx_Script_areaGenCastleCatacombs, nullptr, nullptr, false},
    {47, qvx_Script_areaGenCastleChamberofTorment, nullptr, nullptr, false},
    {48, qvx_Script_areaGenCastleWall, nullptr, nullptr, false},
    {49, qvx_Script_areaGenCastleTower1, nullptr, nullptr, false},
    {50, qvx_Script_areaGenCastleTower2, nullptr, nullptr, false},
    {51, qvx_Script_areaGenCastleTowerMid, nullptr, nullptr, false},
    {52, qvx_Script_areaGenCastleTower4, nullptr, nullptr, false},
    {53, qvx_Script_areaGenCastleTower5, nullptr, nullptr, false},
    {54, qvx_Script_areaGenCastleTower6, nullptr, nullptr, false},
    {55, qvx_Script_areaGenCastleTowerTop, nullptr, nullptr, false},
    {56, qvx_Script_areaGenCastleHiddenCellar, nullptr, nullptr, false},
    {57, qvx_Script_areaGenCastleInfested, nullptr, nullptr, false},
    {58, qvx_Script_areaGenCastleTestChamber, nullptr, nullptr, false},
    {59, qvx_Script_areaGenCastleLaboratory, nullptr, nullptr, false},
    {106, qvx_Script_areaGenCastleDoctorsQuarters, nullptr, nullptr, false},
    {107, qvx_Script_areaGenCastleGarden, nullptr, nullptr, false},
    {108, qvx_Script_areaGenCastleTomb1, nullptr, nullptr, false},
    {109, qvx_Script_areaGenCastleTomb2, nullptr, nullptr, false},
    {110, qvx_Script_areaGenCastleTomb3, nullptr, nullptr, false},
};

constexpr SGenActRow kGenActDesert[] = {
    {60, qvx_Script_areaGenDesertRiverbed, nullptr, nullptr, false},
    {61, qvx_Script_areaGenDesertHiddenCanyon, nullptr, nullptr, false},
    {62, qvx_Script_areaGenDesertBadlands, nullptr, nullptr, false},
    {63, qvx_Script_areaGenDesertRuins, nullptr, nullptr, false},
    {64, qvx_Script_areaGenDesertRuinsCellar, nullptr, nullptr, false},
    {65, qvx_Script_areaGenDesertRemnant, nullptr, nullptr, false},
    {66, qvx_Script_areaGenDesertRemnantDeep, nullptr, nullptr, false},
    {67, qvx_Script_areaGenDesertOrc, nullptr, nullptr, false},
    {68, qvx_Script_areaGenDesertArena, nullptr, nullptr, false},
    {69, qvx_Script_areaGenDesertThrone, nullptr, nullptr, false},
    {70, qvx_Script_areaGenDesertCanyon, nullptr, nullptr, false},
    {71, qvx_Script_areaGenDesertGorge, nullptr, nullptr, false},
    {72, qvx_Script_areaGenDesertSteppes, nullptr, nullptr, false},
    {73, qvx_Script_areaGenDesertMurmur, nullptr, nullptr, false},
    {74, qvx_Script_areaGenDesertCavern, nullptr, nullptr, false},
    {75, qvx_Script_areaGenDesertRoost, nullptr, nullptr, false},
    {76, qvx_Script_areaGenDesertLush, nullptr, nullptr, false},
    {77, qvx_Script_areaGenDesertForgottenCity, nullptr, nullptr, false},
    {78, qvx_Script_areaGenDesertCityCellar, nullptr, nullptr, false},
    {79, qvx_Script_areaGenDesertPool, nullptr, nullptr, false},
    {80, qvx_Script_areaGenDesertMushroom, nullptr, nullptr, false},
    {81, nullptr, nullptr, nullptr, false},
    {82, qvx_Script_areaGenDesertWormhive, nullptr, nullptr, false},
    {83, qvx_Script_areaGenDesertDunes, nullptr, nullptr, false},
    {84, qvx_Script_areaGenDesertBirth, nullptr, nullptr, false},
};

constexpr SGenActRow kGenActSpecial[] = {
    {998, qvx_Script_areaGenTest, nullptr, nullptr, false},
    {999, nullptr, nullptr, nullptr, false},
    {1000, qvx_Script_areaGenSpecialTrap, nullptr, nullptr, false},
    {1001, qvx_Script_areaGenSpecialChamp, nullptr, nullptr, false},
    {1002, qvx_Script_areaGenSpecialHorde, nullptr, nullptr, false},
    {1003, qvx_Script_areaGenSpecialChestrun, nullptr, nullptr, false},
    {1004, nullptr, nullptr, nullptr, false},
    {1005, qvx_Script_areaGenSpecialDimension, nullptr, nullptr, false},
};

} // namespace

class GenActDispatch : public qvx::Script {
public:
    using Script::Script;

protected:
    // Runs the row of the argument's area id; false when there is none.
    template <size_t N>
    bool Dispatch(const SGenActRow (&rows)[N])
    {
        const int area = areas::AreaIdOf(ArgReal(0));
        for (const SGenActRow& row : rows) {
            if (row.area != area) continue;
            if (row.achievementBefore != nullptr) CallScript(qvx_Script_achievementEarn, {row.achievementBefore});
            if (row.generator != nullptr) CallScript(row.generator);
            if (row.achievementAfter != nullptr) CallScript(qvx_Script_achievementEarn, {row.achievementAfter});
            if (row.triggers) CallScript(qvx_Script_areaCreateTriggers, {Global(qvx::G::worldlocation).Get()});
            return true;
        }
        return false;
    }
};

// The temple: seeded again from the stored seed of `worldlocation`, which
// the area build passes as the argument too.
QVX_SCRIPT_NO_VALUE_ON(GenActDispatch, areaGenTemple)
{
    Global(G::area_tileset) = 24;
    Call(F::random_set_seed, {CallScript(qvx_Script_areaGetSeed, {Global(G::worldlocation).Get()})});
    Dispatch(kGenActTemple);
}

QVX_SCRIPT_NO_VALUE_ON(GenActDispatch, areaGenForest)
{
    Global(G::area_tileset) = 26;
    Dispatch(kGenActForest);
}

// Every id without a row of its own gets the test area.
QVX_SCRIPT_NO_VALUE_ON(GenActDispatch, areaGenCastle)
{
    Global(G::area_tileset) = 24;
    if (!Dispatch(kGenActCastle)) CallScript(qvx_Script_areaGenTest);
}

QVX_SCRIPT_NO_VALUE_ON(GenActDispatch, areaGenDesert)
{
    Global(G::area_tileset) = 34;
    Dispatch(kGenActDesert);
}

QVX_SCRIPT_NO_VALUE(areaGenHell)
{
    Global(G::area_tileset) = 24;
}

// The test area is no boss fight: the flag the area build set is cleared
// before it is generated.
QVX_SCRIPT_NO_VALUE_ON(GenActDispatch, areaGenSpecial)
{
    if (areas::AreaIdOf(ArgReal(0)) == 998) Global(G::bossroom) = 0;
    Dispatch(kGenActSpecial);
}
