/*
 * Turns a chart text into a numeric mask, lends it to a formatting call and frees it with its
 * holder. Each early return in the constructor leaves the mask null, which later selects plain
 * formatting instead of an error.
 */
#include "charts/format/MasqueAutoGraphe.h"

#include "base/abi/IInfoLocale.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueNumerique.h"
#include "base/runtime/DLLExecution.h"
#include "charts/entree/ChaineErreur6.h"
#include "charts/format/FormatValeur.h"

Graphe::CGrapheMasqueAuto::CGrapheMasqueAuto(const Graphe* pclGraphe, int eTexte, const wchar_t* pszRepli) {
    if (pclGraphe == nullptr) return;
    const wchar_t* pszMasque = nullptr;
    // An index out of range only skips the lookup: 500 with the fallback "999,99" still gets a
    // mask.
    if (eTexte >= 0 && eTexte < GRF_NB_TEXTES) pszMasque = pclGraphe->clGetParamDessin().pszGetTexte(eTexte);
    if (pszMasque == nullptr || pszMasque[0] == 0) pszMasque = pszRepli;
    if (pszMasque == nullptr || pszMasque[0] == 0) return;
    m_pclMasque = CMasque::pclGetNewMasqueNumerique(pszMasque, pszGetChaineErreur6);
    if (m_pclMasque == nullptr) return;
    // The language of the virtual machine, when the chart has one.
    const STInfoMasqueLangueGRF st = pclGraphe->stGetInfoMasques();
    if (st.piInfoLangue != nullptr) {
        // With the code page of the current character set.
        IInfoLocale* piLocale = CInformationDLL::ms_piInfoLocale;
        const unsigned nCodePage = piLocale ? static_cast<unsigned>(piLocale->nGetCurrentCodePage()) : 0;
        m_pclMasque->vSetInfoLangueMasque(st.piInfoLangue, 0, nCodePage);
    }
}

Graphe::CGrapheMasqueAuto::~CGrapheMasqueAuto() { delete m_pclMasque; }

void Graphe::ConstruitEtFormateValeur(double dValeur, CTString* psSortie, const CMasqueNumerique* pclMasque,
                                      int nDecimales) const {
    // nDecimales counts only without a mask: 12.25 with 3 gives "12.25" plainly, but "12" under
    // "999 999 999".
    if (pclMasque != nullptr)
        MasqueValeur(dValeur, psSortie, pclMasque);
    else
        FormateDouble(dValeur, psSortie, nDecimales);
}

void Graphe::ConstruitEtFormateValeurDirect(double dValeur, CTString* psSortie, int eTexte, int nDecimales) const {
    // The holder owns the mask, so it must outlive the call below; with no fallback, an empty text
    // means plain formatting.
    const CGrapheMasqueAuto clMasque(this, eTexte, nullptr);
    ConstruitEtFormateValeur(dValeur, psSortie, clMasque.pclGetMasque(), nDecimales);
}

