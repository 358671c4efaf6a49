#include "gui/tablelogic/HTabInfoEneteSurligneTcd.h"

uint32_t CHTabInfoEneteSurligneTcd::dwVHashVal(const STInfoPosEnteteOlap* pstPos) const {
    return static_cast<uint32_t>(pstPos->nC) * 2000u + static_cast<uint32_t>(pstPos->nA) * 256u +
           static_cast<uint32_t>(pstPos->nB);
}

bool CHTabInfoEneteSurligneTcd::bCleEgales(const STInfoPosEnteteOlap* pstStockee,
                                           const STInfoPosEnteteOlap* pstPos) const {
    return pstStockee->nC == pstPos->nC && pstStockee->nA == pstPos->nA && pstStockee->nB == pstPos->nB;
}

CSurligneRech* CHTabInfoEneteSurligneTcd::pclGetInfoSurligne(const STInfoPosEnteteOlap& stPos) const {
    CInfoEneteteEtSurligne* pclInfo = nullptr;
    return bRecherche(&stPos, &pclInfo, nullptr) ? pclInfo->pclSurligne : nullptr;
}

void CHTabInfoEneteSurligneTcd::SetInfoSurligne(const STInfoPosEnteteOlap& stPos, CSurligneRech* pclSurligne) {
    CInfoEneteteEtSurligne* pclInfo = nullptr;
    if (bRecherche(&stPos, &pclInfo, nullptr)) {
        if (!pclSurligne) {
            // The entry's own position is the stored key: out of the table first.
            bSupprime(&stPos);
            pclInfo->pclSurligne->Release();
            delete pclInfo;
            return;
        }
        // The new one first: it may be the same highlight.
        pclSurligne->AddRef();
        pclInfo->pclSurligne->Release();
        pclInfo->pclSurligne = pclSurligne;
        return;
    }
    if (!pclSurligne) return;
    pclInfo = new CInfoEneteteEtSurligne{stPos, pclSurligne};
    pclSurligne->AddRef();
    Ajoute(&pclInfo->stPos, pclInfo);
}

void CHTabInfoEneteSurligneTcd::SupprimeEtLibereTout() {
    int nBucket = 0;
    CInfoEneteteEtSurligne* pclInfo = nullptr;
    while (bSupprimeCourant(&nBucket, &pclInfo, nullptr)) {
        if (!pclInfo) break;
        if (pclInfo->pclSurligne) pclInfo->pclSurligne->Release();
        delete pclInfo;
    }
    SupprimeTout();
}
