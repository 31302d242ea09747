// Stand-ins for the generators of the forest, castle, desert and special
// areas and the test area, which later issues build (the forest, castle and
// badlands, the desert and challenge, and the anomaly issues). Each records
// its call, logs its name and builds the brightness-check room, so that
// every area id gives a small walkable area until its generator lands.
// Delete an entry when its generator is built.
#include "game/scripts/areagen/AreaGen.h"
#include "game/scripts/areagen/GenActs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Seam.h"

namespace {

class AreaGenLaterRoom : public GenActsRoom {
public:
    using GenActsRoom::GenActsRoom;
    void Build(const char* name)
    {
        CallScript(qvx_Script_debug_log_add, {name});
        BrightnessRoom();
    }
};

} // namespace

#define AREAGEN_LATER(name)                                                                                      \
    QVX_UNIT_SIGNATURE(qvx_Script_##name)                                                                        \
    {                                                                                                            \
        ::qvx::Seam_Run(#name, 0, result, argc, args);                                                           \
        AreaGenLaterRoom room(self, other, argc, args);                                                          \
        room.Build(#name);                                                                                       \
        return result;                                                                                           \
    }

// The forest act's generators (the forest, castle and badlands issues).
AREAGEN_LATER(areaGenElvenFrontier)
AREAGEN_LATER(areaGenForestAdv1)
AREAGEN_LATER(areaGenForestAdv2)
AREAGEN_LATER(areaGenElvenStampede)
AREAGEN_LATER(areaGenElvenForestDepths)
AREAGEN_LATER(areaGenElvenTreantGrove)
AREAGEN_LATER(areaGenElvenPixieShrine)
AREAGEN_LATER(areaGenElvenStagRock)
AREAGEN_LATER(areaGenElvenRosewood)
AREAGEN_LATER(areaGenElvenArchdruid)
AREAGEN_LATER(areaGenElvenOutpost)
AREAGEN_LATER(areaGenElvenDruidGrove)
AREAGEN_LATER(areaGenForestCave1)
AREAGEN_LATER(areaGenElvenBarricade)
AREAGEN_LATER(areaGenElvenMysterious)
AREAGEN_LATER(areaGenElvenSmallClearing)
AREAGEN_LATER(areaGenElvenThornboughGarden)
AREAGEN_LATER(areaGenElvenHive)
AREAGEN_LATER(areaGenForestSmallCave)
AREAGEN_LATER(areaGenForestThunderingCave)

// The castle act's generators (the forest, castle and badlands issues).
AREAGEN_LATER(areaGenCastleExterior)
AREAGEN_LATER(areaGenCastleServant)
AREAGEN_LATER(areaGenCastleHallways)
AREAGEN_LATER(areaGenCastleCourtyard)
AREAGEN_LATER(areaGenCastleThrone)
AREAGEN_LATER(areaGenCastleLower)
AREAGEN_LATER(areaGenCastleCatacombs)
AREAGEN_LATER(areaGenCastleChamberofTorment)
AREAGEN_LATER(areaGenCastleWall)
AREAGEN_LATER(areaGenCastleTower1)
AREAGEN_LATER(areaGenCastleTower2)
AREAGEN_LATER(areaGenCastleTowerMid)
AREAGEN_LATER(areaGenCastleTower4)
AREAGEN_LATER(areaGenCastleTower5)
AREAGEN_LATER(areaGenCastleTower6)
AREAGEN_LATER(areaGenCastleTowerTop)
AREAGEN_LATER(areaGenCastleHiddenCellar)
AREAGEN_LATER(areaGenCastleInfested)
AREAGEN_LATER(areaGenCastleTestChamber)
AREAGEN_LATER(areaGenCastleLaboratory)
AREAGEN_LATER(areaGenCastleDoctorsQuarters)
AREAGEN_LATER(areaGenCastleGarden)
AREAGEN_LATER(areaGenCastleTomb1)
AREAGEN_LATER(areaGenCastleTomb2)
AREAGEN_LATER(areaGenCastleTomb3)

// The desert act's generators (the desert and challenge issues).
AREAGEN_LATER(areaGenDesertRiverbed)
AREAGEN_LATER(areaGenDesertHiddenCanyon)
AREAGEN_LATER(areaGenDesertBadlands)
AREAGEN_LATER(areaGenDesertRuins)
AREAGEN_LATER(areaGenDesertRuinsCellar)
AREAGEN_LATER(areaGenDesertRemnant)
AREAGEN_LATER(areaGenDesertRemnantDeep)
AREAGEN_LATER(areaGenDesertOrc)
AREAGEN_LATER(areaGenDesertArena)
AREAGEN_LATER(areaGenDesertThrone)
AREAGEN_LATER(areaGenDesertCanyon)
AREAGEN_LATER(areaGenDesertGorge)
AREAGEN_LATER(areaGenDesertSteppes)
AREAGEN_LATER(areaGenDesertMurmur)
AREAGEN_LATER(areaGenDesertCavern)
AREAGEN_LATER(areaGenDesertRoost)
AREAGEN_LATER(areaGenDesertLush)
AREAGEN_LATER(areaGenDesertForgottenCity)
AREAGEN_LATER(areaGenDesertCityCellar)
AREAGEN_LATER(areaGenDesertPool)
AREAGEN_LATER(areaGenDesertMushroom)
AREAGEN_LATER(areaGenDesertWormhive)
AREAGEN_LATER(areaGenDesertDunes)
AREAGEN_LATER(areaGenDesertBirth)

// The challenge areas, the dimension and the test area (the desert and challenge, and anomaly issues).
AREAGEN_LATER(areaGenSpecialTrap)
AREAGEN_LATER(areaGenSpecialChamp)
AREAGEN_LATER(areaGenSpecialHorde)
AREAGEN_LATER(areaGenSpecialChestrun)
AREAGEN_LATER(areaGenSpecialDimension)
AREAGEN_LATER(areaGenTest)
