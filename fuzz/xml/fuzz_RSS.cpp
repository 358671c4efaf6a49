// Fuzzes RSS feeds: the first byte chooses the encoding of the write-back
// (its value modulo 24), the rest is the feed loaded as its own content. The
// loaded feed is read through its accessors, changed, and written back; a
// feed that cannot be loaded gives an empty one. Errors, never a crash.
#include <cstdint>
#include <cstdlib>

#include "base/errors/XError.h"
#include "fuzz/xml/FuzzModuleXML.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/KLBIN.h"
#include "xml/rss/RSSFlux.h"
#include "xml/rss/RSSFonctions.h"

namespace {

template <class T>
T* pclVisite(CXmlObject* pcl) {
    CVisiteur clVisiteur;
    if (pcl) pcl->vAccepte(&clVisiteur);
    return clVisiteur.pGet<T>();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    if (nTaille < 1) return 0;
    const int nEncodage = pData[0] % 24;
    CKLBIN clSource;
    clSource.nAssign(pData + 1, static_cast<int>(nTaille - 1));
    STManipAUB st{clSource.pGetData(), STManipAUB::TYPE_BINAIRE};
    CXErrorModule clErreur;
    CRSSFlux* pclFlux = rss::pclInitialise(st, 1, nullptr, &clErreur);
    if (!pclFlux) abort();
    pclFlux->GetVersion();
    for (int i = 0; CXmlObject* pcl = pclFlux->pclGetPropriete("channel", i); ++i) {
        CRSSCanal* pclCanal = pclVisite<CRSSCanal>(pcl);
        if (!pclCanal) abort();
        pclCanal->GetTitre();
        pclCanal->GetDatePublication();
        pclCanal->GetDureeValidite();
        if (CRSSCloud* p = pclCanal->GetObjetCloud()) {
            p->GetPort();
            p->vRelease();
        }
        for (int j = 0; CXmlObject* pclItem = pclCanal->pclGetPropriete("item", j); ++j) {
            CRSSEntree* pclEntree = pclVisite<CRSSEntree>(pclItem);
            if (!pclEntree) abort();
            pclEntree->GetDescription();
            if (CRSSDocumentJoint* p = pclEntree->GetObjetDocumentJoint()) {
                p->GetTaille();
                p->vRelease();
            }
            if (j == 0) pclEntree->SetTitre(nullptr, nullptr, CXYString<wchar_t>(L"fuzz"));
        }
    }
    CKLBIN clSortie;
    CXErrorModule clEcriture;
    rss::bRSSVersBuffer(pclFlux, rss::eGetEncodageKL2Enum(nEncodage), clSortie, &clEcriture);
    pclFlux->vRelease();
    return 0;
}
