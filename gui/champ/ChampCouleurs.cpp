// Colours, transparency and frame drawing of the control base: the colours
// the style holds, the background after inheritance from the parent object,
// the transparency answers the views ask before they draw, the drawing
// state of the frame, the temporary text colour of a caption while it is
// drawn, the caption frame's drawing, and the invalidation and non-client
// update of the widget.
#include <cwchar>

#include "base/gdi/Couleur.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/Style.h"
#include "gui/fenetre/VueBase_QT.h"

namespace {

constexpr uint32_t kTRANSPARENT = 0xFF000000u;
constexpr uint32_t kAUCUNE = 0xFFFFFFFFu;
constexpr uint32_t kAUTOMATIQUE = 0xFF000001u;
// A caption's text colour that stands for the looper row's current one.
constexpr uint32_t kCOULEUR_LIGNE_ZR = 0xFFFFFFFDu;
constexpr wchar_t kESC = 27;

bool bSansCouleur(uint32_t n) { return n == kAUCUNE || n == kTRANSPARENT; }

}  // namespace

// ---------------------------------------------------------------------------
// Colours of the style

uint32_t CChamp::vclGetPropCouleur() {
    if (!m_pclStyle) return COULEUR_NON_CAPTUREE;
    return m_pclStyle->clGetCadreLibelle().clGetLibelle().clGetCouleur().nGetValeur();
}

void CChamp::vSetPropCouleur(uint32_t nCouleur) {
    if (CStyle* pclStyle = pclGetStyleModif()) pclStyle->clGetCadreLibelle().clGetLibelle().SetCouleur(CCouleur(nCouleur));
}

uint32_t CChamp::vclGetPropCouleurFond() {
    if (!m_pclStyle) return COULEUR_NON_CAPTUREE;
    return m_pclStyle->clGetCadreLibelle().clGetCouleurFond().nGetValeur();
}

void CChamp::vSetPropCouleurFond(uint32_t nCouleur) {
    CStyle* pclStyle = pclGetStyleModif();
    if (!pclStyle) return;
    CCadreLibelle& clCadre = pclStyle->clGetCadreLibelle();
    clCadre.SetCouleurFond(CCouleur(nCouleur));
    clCadre.clGetLibelle().SetCouleurFond(CCouleur(nCouleur));
}

// The container's automatic text colour, or the system text colour when the
// control lies in no container.
uint32_t CChamp::vclGetcouleurTexteAutoChamp() {
    if (m_pclConteneur) return m_pclConteneur->vclGetcouleurTexteAuto();
    return CCouleur::SysTexte.nGetValeur();
}

bool CChamp::_bCouleurChange(uint32_t nCouleur, int* pnDynamique) {
    if (nCouleur != CCouleur::SysTexte.nGetValeur() && nCouleur != kCOULEUR_LIGNE_ZR && nCouleur != kAUTOMATIQUE)
        return false;
    if (pnDynamique) *pnDynamique = 1;
    return true;
}

// ---------------------------------------------------------------------------
// Background and transparency

bool CChamp::bForceFondTransparent() {
    CColonneDeTable* pclColonne = nullptr;
    if (!vbEstChampColTable(&pclColonne)) return false;
    // A super control in a column never paints a background of its own.
    if (dwGetId() == 40) return true;
    // The band a table draws over its row in input: tables do not draw one yet.
    return false;
}

uint32_t CChamp::_vclGetBackGroundColor() {
    if (bForceFondTransparent()) return kTRANSPARENT;
    const uint32_t nFond = vclGetPropCouleurFond();
    // A colour never set (no style) paints nothing rather than 0xFBADC0DE.
    if (nFond == COULEUR_NON_CAPTUREE) return kTRANSPARENT;
    if (nFond != kAUTOMATIQUE) return nFond;
    // An automatic background is the parent object's (never this control's
    // own answer, which would not end).
    CObjetAPCodeOBJ* pclParent = vpclGetParentKL();
    CFenCommun* pclFenCommun = pclParent ? pclParent->pclGetFenCommunBase() : nullptr;
    if (!pclFenCommun || pclFenCommun == this) return kTRANSPARENT;
    return pclFenCommun->_vclGetBackGroundColor();
}

bool CChamp::vbClientTransparent() {
    if (m_pclStyle && m_pclStyle->clGetCadreLibelle().bGetFondDegrade()) return false;
    return bSansCouleur(_vclGetBackGroundColor());
}

bool CChamp::vbNCTransparent() {
    if (!m_pclStyle) return CFenCommunQT::vbNCTransparent();
    CCadreLibelle& clCadre = m_pclStyle->clGetCadreLibelle();
    if (clCadre.bGetFondDegrade()) return false;
    const bool bAvecLibelle = clCadre.bGetPresenceLibelle();
    if (clCadre.eGetStyle() == CADRE_LIGNE && !bAvecLibelle) return false;
    if (clCadre.bPartieTransparente()) return true;
    const bool bFondCadreTransparent = bSansCouleur(clCadre.clGetCouleurFond().nGetValeur());
    if (bAvecLibelle) {
        const wchar_t* pszTexte = _vpszGetLibelleCadre();
        if (bSansCouleur(clCadre.clGetLibelle().clGetCouleurFond().nGetValeur()) && pszTexte && *pszTexte) return true;
        return bFondCadreTransparent;
    }
    if (clCadre.bReductionCadreInterneIsNULL()) return false;
    return bFondCadreTransparent;
}

// ---------------------------------------------------------------------------
// Drawing state and temporary text colour

int CChamp::_vnGetNumEtatPourDessin() {
    if (bIsGrayed()) return 2;
    if (!bInDessinZR()) {
        bool bSurvol = bMouseOver();
        // The vertical scroll bar is a control of its own, with its own flag.
        if (!bSurvol && m_pclAscenseurV) {
            CChamp* pclAscenseur = s_pclChampDeAscenseur(m_pclAscenseurV);
            bSurvol = pclAscenseur && pclAscenseur->bMouseOver();
        }
        if (bSurvol) return (bIsEnabled() || bIHaveFocus()) ? 4 : 0;
    }
    return bIHaveFocus() ? 3 : 0;
}

namespace {
const CChamp::STCrochetsCouleurZR* gpstCrochetsCouleurZR = nullptr;
}  // namespace

void CChamp::s_SetCrochetsCouleurZR(const STCrochetsCouleurZR* pst) { gpstCrochetsCouleurZR = pst; }

bool CChamp::_bSetCouleurTempSiDessinZR(CLibelle& clLibelle, uint32_t* pnSauve) {
    int nDynamique = 0;
    const uint32_t nCouleur = clLibelle.clGetCouleur().nGetValeur();
    if (!_bCouleurChange(nCouleur, &nDynamique)) return false;
    if (!bSansCouleur(clLibelle.clGetCouleurFond().nGetValeur())) return false;
    // The row colours come from the attribute interface of the looper or
    // column container the control lies in (its current row's text colour
    // while drawn as a row, else its colour in input): a static text in a
    // selected row takes the selection's text colour.
    CObjetAPCodeOBJ* pclHote = piGetZROuColConteneurParentNoRef();
    const STCrochetsCouleurZR* pst = gpstCrochetsCouleurZR;
    if (!pclHote || !pst || !pst->pfnCouleurTexte) return false;
    uint32_t nLigne = 0;
    if (!pst->pfnCouleurTexte(pclHote, this, nCouleur == kCOULEUR_LIGNE_ZR, &nLigne)) return false;
    if (nLigne == COULEUR_NON_CAPTUREE || nLigne == kTRANSPARENT || nLigne == kAUCUNE) return false;
    if (pnSauve) *pnSauve = nCouleur;
    clLibelle.SetCouleur(CCouleur(nLigne));
    return true;
}

void CChamp::SetCouleurTempDessinTexte(CLibelle& clLibelle, uint32_t* pnSauve) {
    uint32_t nSauve = COULEUR_NON_CAPTUREE;
    if (!_bSetCouleurTempSiDessinZR(clLibelle, &nSauve) && clLibelle.clGetCouleur().nGetValeur() == kAUTOMATIQUE) {
        nSauve = kAUTOMATIQUE;
        clLibelle.SetCouleur(CCouleur(vclGetcouleurTexteAutoChamp()));
    }
    if (pnSauve) *pnSauve = nSauve;
}

void CChamp::RestaureCouleurTempDessinTexte(CLibelle& clLibelle, uint32_t nSauve) {
    if (nSauve != COULEUR_NON_CAPTUREE) clLibelle.SetCouleur(CCouleur(nSauve));
}

// ---------------------------------------------------------------------------
// The caption frame

void CChamp::_RedrawNCCadreExterne(const CInfoDessin& clDessin) {
    if (!m_pclStyle) return;
    RemetRectCadreDansStyle();
    CCadreLibelle& clCadre = m_pclStyle->clGetCadreLibelle();
    const wchar_t* pszTexte = _vpszGetLibelleCadre();
    const int bGrise = bIsGrayed() ? 1 : 0;
    if (pszTexte && std::wcschr(pszTexte, kESC)) {
        // Graphic-string markup: the frame, then the interpreted text in the
        // window, with the caption's own colours.
        clCadre.DessinGestChaineGraph(clDessin, pszTexte, bGrise, m_pclFenPrincipale, 2);
        return;
    }
    uint32_t nSauve = COULEUR_NON_CAPTUREE;
    SetCouleurTempDessinTexte(clCadre.clGetLibelle(), &nSauve);
    if (clCadre.eGetStyle() == CADRE_9IMAGES) clCadre.SetNumEtat(_vnGetNumEtatPourDessin());
    clCadre.Draw(clDessin, pszTexte, bGrise);
    RestaureCouleurTempDessinTexte(clCadre.clGetLibelle(), nSauve);
}

void CChamp::vReduitDesDimentionsDuCadreEx(const CInfoDessin& /*clDessin*/, tagRECT* prc, int /*nOptions*/) {
    if (!prc || !m_pclStyle) return;
    const tagRECT r = *prc;
    m_pclStyle->clGetCadreLibelle().GetReductionCadre(r, prc);
}

void CChamp::vReduitDesDimentionsDuCadre(void* /*pDC*/, const CCadreLibelle& clCadre, tagRECT* prc) {
    if (!prc) return;
    const tagRECT r = *prc;
    clCadre.GetReductionCadre(r, prc);
}

// ---------------------------------------------------------------------------
// Style services

IStyle* CChamp::pICreateAndGetStyle() {
    CStyle* pclStyle = InitStylePourEd();
    return pclStyle ? static_cast<IStyle*>(pclStyle->pIQueryInterface()) : nullptr;
}

CStyle* CChamp::InitStylePourEd() {
    // Whoever holds the style may change it: a control sharing its style
    // takes a copy of its own first.
    pclGetStyleModif();
    if (m_pclStyle && !m_pclStyle->pclGetChamp()) m_pclStyle->Init(this);
    return m_pclStyle;
}

void CChamp::RechargeImage() {
    if (m_pclStyle) m_pclStyle->vRechargeImageStyle();
}

void CChamp::vDiscardFontCache() {
    if (!m_pclStyle) return;
    m_nCacheUniteMultiplateforme = -1;
    m_nCacheDpi = 0;
    m_pclStyle->DiscardFontCache(piGetContextePolice());
    m_pclStyle->clGetCadreLibelle().UpdateHauteurTexte();
    MAJZoneNC();
}

bool CChamp::_bGetUseXPTheme() {
    if (!m_pclStyle) return false;
    const int bStyle = m_pclStyle->bGetUseXPTheme();
    if (bStyle && m_pclChampParent && dynamic_cast<CChampAVoletBase*>(m_pclChampParent)) return true;
    CStyle* pclStyleFen = m_pclFenPrincipale ? m_pclFenPrincipale->pclGetStyle() : nullptr;
    if (pclStyleFen) return (bStyle & pclStyleFen->bGetUseXPTheme()) != 0;
    return (bStyle & 0x1) != 0;
}

// ---------------------------------------------------------------------------
// Invalidation and the non-client area

bool CChamp::_bPeutRepeindre() {
    if (!bVivant() || bInDessinZR()) return false;
    return !(m_pclConteneur && m_pclConteneur->vbEstPourDessinVue());
}

void CChamp::Invalidate(const tagRECT* prc, unsigned nFlags) {
    if (!_bPeutRepeindre()) return;
    // A looper's template control: the looper repaints the rows showing it.
    // (Repaint requests only mark areas: no code runs that could take the
    // control away.)
    if (m_pclConteneur) m_pclConteneur->vonInvalidateChampFils(this, prc, nFlags);
    CFenCommunQT::Invalidate(nullptr, nFlags);
}

void CChamp::_InvalidateDansWidget(const tagRECT& rc, unsigned nFlags) {
    if (_bPeutRepeindre()) CFenCommunQT::Invalidate(&rc, nFlags);
}

void CChamp::MAJZoneNC() {
    if (m_byStatut2 & STATUT2_EN_MAJ_NC) return;
    m_byStatut2 |= STATUT2_EN_MAJ_NC;
    MAJDecalageClient();
    CFenCommunQT::MAJZoneNC();
    m_byStatut2 = static_cast<uint8_t>(m_byStatut2 & ~STATUT2_EN_MAJ_NC);
}

void CChamp::TraiteOnSize(int nLargeur, int nHauteur) {
    MAJDecalageClient();
    CFenCommunQT::TraiteOnSize(nLargeur, nHauteur);
    _NoteRectCadreStyle();
}

void CChamp::MAJDecalageClient() {
    // The offset places the client area inside the widget: a control
    // without one keeps what it has. The reduction may read the offset back
    // (a band placed from it): it then finds the one stored before.
    if (m_bCalculDecalageClient || !bVivant()) return;
    m_bCalculDecalageClient = true;
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(this, nullptr, &rc);
    m_nDecalageClientX = rc.left;
    m_nDecalageClientY = rc.top;
    m_bCalculDecalageClient = false;
}
