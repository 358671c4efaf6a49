#include "barcodes/exports/ExportsBARC.h"

#include "barcodes/exports/DecompresseBARC.h"

#include <cwchar>
#include <new>

#include "barcodes/entree/ModuleBARC.h"
#include "barcodes/objet/CodeBarre.h"
#include "base/abi/ICodeBarre.h"

#include "base/component/KLLComposante.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"

namespace {
int gnNbDemarrage = 0;
}

// ---- Module start and stop ----
// The loader calls them one at a time: the count needs no lock.

// The loader passes the module's handle, which this module does not use.
KLL_EXPORT int bExternalInitLibrary(void*) {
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

void* KLL_pQueryOtherProxy(int nProxy) {
    // Proxy 1: a new bar-code object, owned by the requester.
    if (nProxy == PROXY_CODEBARRE) return static_cast<ICodeBarre*>(new (std::nothrow) CCodeBarre(0));
    return nullptr;
}

// ---- Flat exports ----
// Each drives one bar-code object. The objects of nInit and pszLire belong
// to the caller, even when the result reports a failure; a null object
// answers the "type not available" error.

namespace {
CCodeBarre* pclObjet(void* p) { return static_cast<CCodeBarre*>(static_cast<ICodeBarre*>(p)); }
}  // namespace

KLL_EXPORT int nInit(void** ppObjet, int eType, const wchar_t* pszTexte, const tagRECT* prc, unsigned nOptions,
                     int nLignes, int nColonnes) {
    if (!ppObjet) return BARC_ERR_TYPE_NON_DISPONIBLE;
    auto* pcl = new (std::nothrow) CCodeBarre(0);
    *ppObjet = pcl ? static_cast<ICodeBarre*>(pcl) : nullptr;
    if (!pcl) return BARCERR_MEMOIRE;
    const tagRECT rc = prc ? *prc : tagRECT{0, 0, 0, 0};
    return pcl->nInit(static_cast<eTYPECODEBARRE>(eType), pszTexte, rc, nOptions, nLignes, nColonnes);
}
KLL_EXPORT int nSetRatio(void* p, double d) { return p ? pclObjet(p)->nSetRatio(d) : BARC_ERR_TYPE_NON_DISPONIBLE; }
KLL_EXPORT int nSetErrorCorrectionLevel(void* p, int n) {
    return p ? pclObjet(p)->nSetErrorCorrectionLevel(n) : BARC_ERR_TYPE_NON_DISPONIBLE;
}
KLL_EXPORT int nSetRowHeight(void* p, double d) {
    return p ? pclObjet(p)->nSetRowHeight(d) : BARC_ERR_TYPE_NON_DISPONIBLE;
}
KLL_EXPORT int nSetRowWidth(void* p, int n) { return p ? pclObjet(p)->nSetRowWidth(n) : BARC_ERR_TYPE_NON_DISPONIBLE; }
KLL_EXPORT int nPaint(void* p, void* pDC, float f) {
    return p ? pclObjet(p)->nPaintDC(pDC, f) : BARC_ERR_TYPE_NON_DISPONIBLE;
}
KLL_EXPORT const wchar_t* pszGetLastErrorMessage(void* p) { return p ? pclObjet(p)->pszGetLastErrorMessage() : nullptr; }
KLL_EXPORT void Release(void* p) {
    if (p) pclObjet(p)->Release();
}
KLL_EXPORT const wchar_t* pszLire(void** ppObjet, int eType, const int* pnPixels, int nHauteur, int nLargeur,
                                  unsigned nOptions, unsigned nMode) {
    if (!ppObjet) return nullptr;
    auto* pcl = new (std::nothrow) CCodeBarre(0);
    *ppObjet = pcl ? static_cast<ICodeBarre*>(pcl) : nullptr;
    if (!pcl) return nullptr;
    return pcl->pszLire(static_cast<eTYPECODEBARRE>(eType), pnPixels, nHauteur, nLargeur, nOptions, nMode);
}

KLL_EXPORT int nGetTypePossibleMatrixDimensions(wchar_t* pszOut, int eType) {
    auto* pcl = new (std::nothrow) CCodeBarre(0);
    if (!pcl) return BARCERR_MEMOIRE;
    const wchar_t* pszListe = nullptr;
    int n = pcl->nGetTypePossibleMatrixDimensions(&pszListe, static_cast<eTYPECODEBARRE>(eType));
    if (n == 0 && pszOut) {
        // The caller's buffer holds BARC_TAILLE_DIMENSIONS_MATRICE characters:
        // a list that would not fit is refused rather than written past it.
        const size_t nLongueur = pszListe ? wcsnlen(pszListe, BARC_TAILLE_DIMENSIONS_MATRICE) : 0;
        if (nLongueur >= static_cast<size_t>(BARC_TAILLE_DIMENSIONS_MATRICE)) {
            n = BARCERR_PLACE;
        } else {
            wmemcpy(pszOut, pszListe ? pszListe : L"", nLongueur);
            pszOut[nLongueur] = 0;
        }
    }
    pcl->Release();
    return n;
}

KLL_EXPORT int nGetTypeOptionsMask(int eType) {
    auto* pcl = new (std::nothrow) CCodeBarre(0);
    if (!pcl) return BARCERR_MEMOIRE;
    const int n = pcl->nGetTypeOptionsMask(static_cast<eTYPECODEBARRE>(eType));
    pcl->Release();
    return n;
}

KLL_EXPORT int nStringDeCompress(char* pOut, int* pnTaille, const uint8_t* pbyEntree, int nEntree) {
    return BARC_nStringDeCompress(pOut, pnTaille, pbyEntree, nEntree);
}
