// The native entry points: a window opened by name for code that embeds the
// virtual machine, its modal loop, and its return value and errors handed
// back in the caller's record.
#include "gui/fonctions/ExportsKLE.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"

extern const _stMyModuleInfo gstMyModuleInfo1;

namespace {

constexpr unsigned kKLE_ERR_FENETRE_ABSENTE = 10001;

// The module's state of these calls, on the GUI thread: the string that
// receives string results, the last error handed out, and the windows left
// open by a non-modal opening (one reference each).
struct CEtatKLE {
    CXYString<wchar_t> sResultat;
    CXError* pclDerniereErreur = nullptr;
    std::vector<CFenPrincipale*> tabGardees;
};
CEtatKLE& EtatKLE() {
    static CEtatKLE s;
    return s;
}

// The error becomes the record's and the module's last one (a copy).
void GardeErreur(_stCTXKLE* pstCtx, const CXError& clErreur) {
    CEtatKLE& e = EtatKLE();
    auto* pcl = new _CXErrorModule<1>();
    pcl->vCopy(&clErreur);
    delete e.pclDerniereErreur;
    e.pclDerniereErreur = pcl;
    if (pstCtx) pstCtx->pclErreur = pcl;
}

// Runs the window's loop and hands its return value back; the reference
// the caller held goes.
void ExecuteEtRend(_stCTXKLE* pstCtx, CFenPrincipale* pclFen) {
    if (pclFen->bVivant()) pclFen->bDoModal();
    CAny clValeur;
    pclFen->xGet_PropValeurRenvoyee(&clValeur, nullptr);
    _KLE_SetValRetourCtx(pstCtx, clValeur);
    pclFen->nRelease();
}

}  // namespace

void InitCTX(_stCTXKLE* pstCtx) {
    CEtatKLE& e = EtatKLE();
    e.sResultat = CXYString<wchar_t>(L"");
    delete e.pclDerniereErreur;
    e.pclDerniereErreur = nullptr;
    if (!pstCtx) return;
    pstCtx->nTypeResultat = 0;
    pstCtx->pclErreur = nullptr;
    pstCtx->nResultat = 0;
    pstCtx->pszResultat = e.sResultat.pszGet();
}

void _KLE_SetValRetourCtx(_stCTXKLE* pstCtx, CAny& clValeur) {
    if (!pstCtx) return;
    pstCtx->nTypeResultat = 0;
    const unsigned nType = clValeur.nGetTypeCode();
    if (nType >= 2 && nType <= 15) {
        CAny clEntier(clValeur);
        int n = 0;
        if (clEntier.nGetINT(&n) != 0) {
            double d = 0;
            if (clEntier.nGetREAL(&d) == 0) {
                n = static_cast<int>(d);
            } else {
                int64_t ll = 0;
                if (clEntier.nGetINT_64(&ll) == 0) {
                    n = static_cast<int>(ll);
                } else if (clEntier.__nCastTo(8, nullptr, 0) >= 100 || clEntier.nGetINT(&n) != 0) {
                    return;
                }
            }
        }
        pstCtx->nResultat = n;
        pstCtx->nTypeResultat = 1;
    } else if (nType == 110 || nType == 81 || nType == 134 || (nType >= 16 && nType <= 23)) {
        CEtatKLE& e = EtatKLE();
        const wchar_t* psz = nullptr;
        if ((nType == 110 || nType == 16) && clValeur.nGetPCWSTR(&psz) == 0) {
            e.sResultat = CXYString<wchar_t>(psz ? psz : L"");
        } else {
            CXYString<wchar_t> s;
            if (clValeur.__nFillString(s, nullptr) >= 100) return;
            e.sResultat = s;
        }
        pstCtx->pszResultat = e.sResultat.pszGet();
        pstCtx->nTypeResultat = 2;
    }
}

int _KLE_bOuvre(_stCTXKLE* pstCtx, const wchar_t* pszNom, void* /*hParent*/, int bModal) {
    IVM* piVM = pstCtx ? pstCtx->piVM : nullptr;
    if (!piVM && gpclExe) piVM = gpclExe->piGetVM();
    const void* pstRessource = pstCtx ? pstCtx->pstInfoRessource : nullptr;
    if (pstCtx) pstCtx->pstInfoRessource = nullptr;
    try {
        CFenPrincipale* pclFen = CComposanteOBJ::_xpclsOuvreInternal(
            nullptr, 0, nullptr, piVM, pszNom, nullptr, CFenPrincipale::eOuvreModale, pstRessource,
            CComposanteOBJ::eChargeSansCUF);
        if (!pclFen) return 1;
        if (bModal) {
            ExecuteEtRend(pstCtx, pclFen);
        } else {
            EtatKLE().tabGardees.push_back(pclFen);
        }
        return 1;
    } catch (const CXError& e) {
        GardeErreur(pstCtx, e);
        return 0;
    }
}

extern "C" {

int KLE_bOuvre(_stCTXKLE* pstCtx, const wchar_t* pszNom, void* hParent) {
    InitCTX(pstCtx);
    return _KLE_bOuvre(pstCtx, pszNom, hParent, 1);
}

int KLE_bOuvre2(_stCTXKLE* pstCtx, const wchar_t* pszNom, void* hParent, int bModal) {
    InitCTX(pstCtx);
    return _KLE_bOuvre(pstCtx, pszNom, hParent, bModal);
}

void* KLE_hHandle() { return nullptr; }

void KLE_DoModal(_stCTXKLE* pstCtx, const wchar_t* pszNom) {
    if (!gpclExe) return;
    CFenPrincipale* pclFen = gpclExe->pclGetFenetreFromName(pszNom ? pszNom : L"");
    if (!pclFen) {
        GardeErreur(pstCtx, _CXErrorModule<1>(kKLE_ERR_FENETRE_ABSENTE, pszNom ? pszNom : L""));
        return;
    }
    // The reference this call runs with: the one kept since a non-modal
    // opening, else one taken here.
    std::vector<CFenPrincipale*>& tab = EtatKLE().tabGardees;
    auto it = std::find(tab.begin(), tab.end(), pclFen);
    if (it != tab.end()) {
        tab.erase(it);
    } else {
        pclFen->AddRef();
    }
    ExecuteEtRend(pstCtx, pclFen);
}

}  // extern "C"
