/*
 * Fits a bar-code symbol to the control's inner size, then paints it through the drawing context.
 * Initialisation obtains the bar-code object on first need and leaves behind the symbol's size and
 * the error text. Painting and the colour setters rely on that object and answer false while there
 * is none, so an initialisation has to come first.
 */
#include "gui/controles/VueChampCodeBarre.h"

#include <algorithm>

#include "base/abi/ICodeBarre.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/platform/WinGDI.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/ChampCodeBarre.h"
#include "gui/draw/InfoDessin.h"

// ---------------------------------------------------------------------------
// The shared part

CVueChampCodeBarre_Commun::~CVueChampCodeBarre_Commun() {
    if (m_piCodeBarre) m_piCodeBarre->Release();
    m_piCodeBarre = nullptr;
}

void CVueChampCodeBarre_Commun::_CopieErreurObjet() {
    const wchar_t* psz = m_piCodeBarre ? m_piCodeBarre->pszGetLastErrorMessage() : nullptr;
    // A null or empty message clears the text, so an earlier error does not outlive the call.
    if (psz && *psz)
        m_sErreur.Set(psz);
    else
        m_sErreur.Vide();
}

bool CVueChampCodeBarre_Commun::__bInitICodeBarre() {
    // A failed request leaves the pointer null, so the next call asks the shop again.
    if (m_piCodeBarre) return true;
    _CXErrorModule<1> clErreur;
    ILibShop* piShop = CInfoDessin::__s_piGetLibShop();
    void* pi = piShop ? piShop->pQueryProxy(PROXY_CB, COMPOSANTE_CB, NOM_CB, &clErreur) : nullptr;
    if (!pi) {
        const wchar_t* psz = clErreur.pszGetUserMessage();
        if (psz && *psz)
            m_sErreur.Set(psz);
        else
            m_sErreur.Vide();
        return false;
    }
    // No reference is added: the one received here is the one the destructor releases.
    m_piCodeBarre = static_cast<ICodeBarre*>(pi);
    return true;
}

bool CVueChampCodeBarre_Commun::_bInitCodeBarre(CChampCodeBarre* pclChamp, const CAny* pclValeur,
                                                const CInfoDessin* pclDessin) {
    if (!pclChamp || !__bInitICodeBarre()) return false;
    // Negative inner sizes count as 0, which keeps the rectangle from being inverted.
    const int nLargeurChamp = std::max(0, pclChamp->nGetLargeurInt());
    const int nHauteurChamp = std::max(0, pclChamp->nGetHauteurInt());
    tagRECT rc = {0, 0, nLargeurChamp, nHauteurChamp};
    // The size is kept without the offset, because each paint applies its own context's offset.
    m_nLargeur = nLargeurChamp;
    m_nHauteur = nHauteurChamp;
    if (pclDessin) pclDessin->AppliqueOffset(&rc);
    m_sErreur.Vide();
    CParamCodeBarre& clParam = pclChamp->clGetParam();
    clParam.vSetRect(rc);

    bool bEchec = false;
    if (pclValeur) {
        if (m_piCodeBarre->vnConvertParamFromAny(&clParam, *pclValeur, pclChamp->piGetVM()) != 0) {
            // The conversion error stays reported whatever the
            // initialisation does with the cleared text.
            _CopieErreurObjet();
            if (m_piCodeBarre->nInitComplet(&clParam) == 0) return false;
            bEchec = true;
        }
    }
    // After a failed conversion the full initialisation has already been tried above, so it is not
    // run twice.
    if (!bEchec) {
        if (m_piCodeBarre->nInitComplet(&clParam) == 0) {
            m_sErreur.Vide();
            return true;
        }
    }
    // Not placed: the symbol is given its smallest size from the top left
    // corner, larger than the control and clipped by it.
    _CopieErreurObjet();
    int nLargeurMin = 0, nHauteurMin = 0;
    if (m_piCodeBarre->nGetRectangleMin(nLargeurMin, nHauteurMin) != 0) return false;
    // Each side takes the larger of the two sizes: a 100 x 40 control with a 150 x 30 minimum
    // gives a 150 x 40 rectangle.
    rc.right = rc.left + std::max(nLargeurMin, nLargeurChamp);
    rc.bottom = rc.top + std::max(nHauteurMin, nHauteurChamp);
    m_nLargeur = rc.right - rc.left;
    m_nHauteur = rc.bottom - rc.top;
    if (m_piCodeBarre->nSetRectangleDestination(rc) != 0) return false;
    // The initialisation stopped before the colours: the symbol is still
    // drawn in the control's.
    m_piCodeBarre->nSetCouleurBarre(clParam.vcoGetCouleurBarre());
    m_piCodeBarre->nSetCouleurFond(clParam.vcoGetCouleurFond());
    m_sErreur.Vide();
    return true;
}

bool CVueChampCodeBarre_Commun::_bDessin(const CInfoDessin& clDessin) {
    if (!m_piCodeBarre) return false;
    IPeintre* piPeintre = const_cast<CInfoDessin&>(clDessin).piGetPeintreNoRef(nullptr);
    if (!piPeintre) return false;
    tagRECT rc = {0, 0, m_nLargeur, m_nHauteur};
    clDessin.AppliqueOffset(&rc);
    // The destination is set again at each paint, since the offset may differ from the one at
    // initialisation: 150 x 40 with offset (10, 5) gives (10, 5) to (160, 45).
    m_piCodeBarre->nSetRectangleDestination(rc);
    return m_piCodeBarre->nPaintPeintre(piPeintre, 0.0f) == 0;
}

// ---------------------------------------------------------------------------
// The view

CVueChampCodeBarre_OBJ::CVueChampCodeBarre_OBJ(CChamp* pclChamp) : CVueChampImage(pclChamp) {}

// Bases are destroyed in reverse order, so the bar-code object is released before the image view's
// cache.
CVueChampCodeBarre_OBJ::~CVueChampCodeBarre_OBJ() = default;

CChampCodeBarre* CVueChampCodeBarre_OBJ::_pclGetChampCodeBarre() const {
    // A null or different control gives null, which makes the initialisation answer false.
    return dynamic_cast<CChampCodeBarre*>(_pclGetChamp());
}

bool CVueChampCodeBarre_OBJ::vbInitCodeBarre(const CAny* pclValeur) {
    return _bInitCodeBarre(_pclGetChampCodeBarre(), pclValeur, nullptr);
}

bool CVueChampCodeBarre_OBJ::vbSetCouleur(unsigned int nCouleur) {
    if (!m_piCodeBarre) return false;
    // The control's parameters are not changed, so an initialisation that falls back to the
    // smallest size puts their colours back.
    m_piCodeBarre->nSetCouleurBarre(nCouleur);
    return true;
}

bool CVueChampCodeBarre_OBJ::vbSetCouleurFond(unsigned int nCouleur) {
    if (!m_piCodeBarre) return false;
    m_piCodeBarre->nSetCouleurFond(nCouleur);
    return true;
}

void CVueChampCodeBarre_OBJ::vDessinClientAt(const CInfoDessin& clDessin) {
    if (m_piCodeBarre) _bDessin(clDessin);
}
