// A test chart put on the test drawing support: named, given the painter
// stand-in's main object (null when the stand-in is not there) and the
// support. The caller chooses the painter back end first.
#pragma once

#include "charts/model/Graphe.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"

namespace kvgrf_essai {

inline void PoseSurSupport(Graphe& g, kvgrfessai::CSupportDessinEssai& support, const wchar_t* pszNom) {
    kvgrfessai::CApiPeintre& api = kvgrfessai::CApiPeintre::Instance();
    support.piMainPnt = api.pfnMainPnt ? api.pfnMainPnt() : nullptr;
    g.SetNom(pszNom);
    g.SetMainPnt(support.piMainPnt);
    g.SetSupportDessin(&support);
}

}  // namespace kvgrf_essai
