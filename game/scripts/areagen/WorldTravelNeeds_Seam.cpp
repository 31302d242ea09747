// Stand-ins until the area generators are built: the act dispatchers, the
// hub, the hidden domain, the brightness check and the anomaly floor, which
// the area build calls in its generation stage; each only records its call
// and builds nothing.
#include "game/scripts/areagen/AreaGen.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(areaGenTemple, 0)
QVX_SEAM(areaGenForest, 0)
QVX_SEAM(areaGenCastle, 0)
QVX_SEAM(areaGenDesert, 0)
QVX_SEAM(areaGenHell, 0)
QVX_SEAM(areaGenSpecial, 0)
QVX_SEAM(areaGenCrystalChamber, 0)
QVX_SEAM(areaGenTinkasDomain, 0)
QVX_SEAM(areaGenBrightnesscheck, 0)
QVX_SEAM(areaGenAnomaly, 0)
