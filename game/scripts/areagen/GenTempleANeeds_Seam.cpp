// Stand-ins for the temple generators the second half of the temple act
// builds on the same frame (GenTempleB_*.cpp); each records its call and
// builds nothing. This file goes when those generators land.
#include "game/scripts/areagen/AreaGen.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(areaGenTempleHalfboss, 0)
QVX_SEAM(areaGenTempleChamberofPrayers, 0)
QVX_SEAM(areaGenTempleBigboss, 0)
QVX_SEAM(areaGenTempleDorms, 0)
QVX_SEAM(areaGenTempleStorage, 0)
QVX_SEAM(areaGenTempleChamberofIni, 0)
QVX_SEAM(areaGenTempleSealedChamber, 0)
QVX_SEAM(areaGenTempleTunnels, 0)
QVX_SEAM(areaGenTempleDormStorage, 0)
QVX_SEAM(areaGenTempleForgottenChambers, 0)
QVX_SEAM(areaGenTempleCeremonyChamber, 0)
QVX_SEAM(areaGenTemplePrayerChamber, 0)
QVX_SEAM(areaGenTempleTheLyceum, 0)
QVX_SEAM(areaGenTempleHallofLearning, 0)
QVX_SEAM(areaGenTempleChamberofHealing, 0)
QVX_SEAM(areaGenTempleOfferingChamber, 0)
QVX_SEAM(areaGenTempleChamberofMeditation, 0)
QVX_SEAM(areaGenTempleHallways, 0)
