// The measuring drawing context of an object.
#include "gui/fenetre/InfoDessinPourCalcTailleCache.h"

#include "gui/fenetre/FenCommun.h"

CInfoDessinPourCalcTaille_Cache::CInfoDessinPourCalcTaille_Cache(CFenCommun* pclObjet)
    : CInfoDessin(pclObjet ? pclObjet->vpiGetPeintreCalcTailleCache() : nullptr) {}
