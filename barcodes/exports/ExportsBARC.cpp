#include "barcodes/exports/ExportsBARC.h"

#include "base/component/KLLComposante.h"
#include "base/resources/DataCompressor.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"

namespace {
int gnNbDemarrage = 0;
}

// ---- Module start and stop ----
// The loader calls them one at a time: the count needs no lock.

KLL_EXPORT int bExternalInitLibrary() {
    if (gnNbDemarrage++ <= 0) DLLRES_bInit(nullptr, 0);
    return 1;
}

KLL_EXPORT void ExternalTermLibrary() {
    if (gnNbDemarrage <= 0) return;
    if (--gnNbDemarrage == 0) {
        CBaseExecutionDLL::s_TermineDLL();
        DLLRES_Term();
    }
}

int BARC_nNbDemarrage() { return gnNbDemarrage; }

// The base library's shared start and stop are not this module's: it has no
// first-initialisation work of its own.
bool _bInitOnProcessAttach(void*) { return DLLRES_bInit(nullptr, 0) != 0; }
bool _bTermOnProcessDetach(void*) {
    DLLRES_Term();
    return true;
}

// ---- Proxies ----

void* KLL_pQueryOtherProxy(int) {
    // Proxy 1 is the bar-code object, which this build does not carry yet.
    return nullptr;
}

// ---- Flat exports ----

KLL_EXPORT int nInit(void** ppObjet, int, const wchar_t*, const tagRECT*, unsigned, int, int) {
    if (ppObjet) *ppObjet = nullptr;
    return BARC_ERR_TYPE_NON_DISPONIBLE;
}
KLL_EXPORT int nSetRatio(void*, double) { return BARC_ERR_TYPE_NON_DISPONIBLE; }
KLL_EXPORT int nSetErrorCorrectionLevel(void*, int) { return BARC_ERR_TYPE_NON_DISPONIBLE; }
KLL_EXPORT int nSetRowHeight(void*, double) { return BARC_ERR_TYPE_NON_DISPONIBLE; }
KLL_EXPORT int nSetRowWidth(void*, int) { return BARC_ERR_TYPE_NON_DISPONIBLE; }
KLL_EXPORT int nPaint(void*, void*, float) { return BARC_ERR_TYPE_NON_DISPONIBLE; }
KLL_EXPORT const wchar_t* pszGetLastErrorMessage(void*) { return nullptr; }
KLL_EXPORT void Release(void*) {}
KLL_EXPORT const wchar_t* pszLire(void** ppObjet, int, const int*, int, int, unsigned, unsigned) {
    if (ppObjet) *ppObjet = nullptr;
    return nullptr;
}
KLL_EXPORT int nGetTypePossibleMatrixDimensions(wchar_t*, int) { return BARC_ERR_TYPE_NON_DISPONIBLE; }
KLL_EXPORT int nGetTypeOptionsMask(int) { return BARC_ERR_TYPE_NON_DISPONIBLE; }

KLL_EXPORT int nStringDeCompress(char* pOut, int* pnTaille, const uint8_t* pbyEntree, int nEntree) {
    if (!pnTaille || !pOut || *pnTaille <= 0 || nEntree < 0 || (nEntree > 0 && !pbyEntree))
        return BARC_DECOMPRESSE_INVALIDE;
    CDataCompressor clDecompresseur;
    switch (clDecompresseur.nDeCompress(pOut, pnTaille, pbyEntree, nEntree)) {
    case CDataCompressor::RES_OK:
        return BARC_DECOMPRESSE_OK;
    case CDataCompressor::RES_TROP_PETIT:
        return BARC_DECOMPRESSE_COUPE;
    default:
        // A corrupt group, an unknown symbol or an escape past the end.
        return BARC_DECOMPRESSE_INVALIDE;
    }
}
