// Stand-ins until the area generators are built: the hidden domain and the
// anomaly floor, which the area build calls in its generation stage; each
// only records its call and builds nothing.
#include "game/scripts/areagen/AreaGen.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(areaGenTinkasDomain, 0)
QVX_SEAM(areaGenAnomaly, 0)
