/*
 * Paints a list box and measures its rows. The non-client pass places and draws the frames and
 * scroll bars; the client pass clips to the useful rectangle and walks the layout with one of two
 * visitors, which hand the rows in sight to vAfficheLigne. That method chooses the style and
 * state, bAfficheLigneData applies the mask and cuts the tab columns, and _bAfficheLigneData
 * measures or paints one cell. The captions belong to styles that rows can share, so a cell sets
 * its zone before drawing and puts the colours back after it.
 */
#include "gui/listes/VueChampListe_Win32.h"

#include <algorithm>
#include <cwchar>

#include "base/abi/IPeintre.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/Rectangle2D.h"
#include "base/masks/Masque.h"
#include "base/values/Any.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/lien/ChaineErreur.h"
#include "gui/listes/ChampListe.h"
#include "gui/style/StyleListe.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// One such character anywhere in a text makes it a graphic string, which is drawn whole and not
// cut at its tabs.
constexpr wchar_t kESC = 27;
constexpr wchar_t kTAB = L'\t';
constexpr uint32_t kTRANSPARENT = 0xFF000000u;
constexpr uint32_t kAUCUNE = 0xFFFFFFFFu;

// Three different values count as having no colour. A selected row whose text colour is one of
// them takes the system's selected-text colour instead.
bool bSansCouleur(CCouleur cl) {
    const uint32_t n = cl.nGetValeur();
    return n == kAUCUNE || n == kTRANSPARENT || n == COULEUR_INDEFINIE;
}

// Right and bottom are exclusive edges, so a rectangle from 10 to 10 is already empty, and an
// inverted one is too.
bool bVide(const tagRECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The visitor that draws each row the layout places and the context shows.
class CDessineLignes final : public IVisiteurLayoutListe {
public:
    CDessineLignes(CVueChampListe_Win32& clVue, CChampListe& clListe, CInfoDessin& clDessin)
        : m_clVue(clVue), m_clListe(clListe), m_clDessin(clDessin) {}
    void vVisiteLigne(long nLigne, const tagRECT& rcLigne) override {
        tagRECT rc = rcLigne;
        // The conversion works on a copy and must come before the visibility test, which compares
        // client coordinates. Only the left and top go on to the row drawing, which works out its
        // own width and height.
        if (!m_clListe.bLayoutEnCoordonneesClient()) m_clListe.ConvertRectLayoutToClient(&rc);
        if (m_clDessin.bRectVisible(&rc)) m_clVue.vAfficheLigne(nLigne, m_clDessin, rc.left, rc.top, 0);
    }

private:
    CVueChampListe_Win32& m_clVue;
    CChampListe& m_clListe;
    CInfoDessin& m_clDessin;
};

// The visitor that draws the visible lines the layout places, moved from
// layout to client coordinates by the visible zone's position.
class CDessineLignesLayout final : public IVisiteurPlageLayout {
public:
    CDessineLignesLayout(CVueChampListe_Win32& clVue, CInfoDessin& clDessin, const STPointD& stZone)
        : m_clVue(clVue), m_clDessin(clDessin), m_stZone(stZone) {}
    bool vbVisite(int64_t llLigne, const STRectD& rc) override {
        // Each edge is summed first and cut to an integer last. With the zone at 0, a row at y
        // 10.6 that is 20.6 high runs from 10 to 31, and the next one, at 31.2, starts at 31: no
        // gap opens between them.
        tagRECT r{static_cast<int32_t>(rc.x - m_stZone.x), static_cast<int32_t>(rc.y - m_stZone.y),
                  static_cast<int32_t>(rc.x + rc.cx - m_stZone.x), static_cast<int32_t>(rc.y + rc.cy - m_stZone.y)};
        if (m_clDessin.bRectVisible(&r))
            m_clVue.vAfficheLigne(static_cast<long>(llLigne), m_clDessin, r.left, r.top, 0);
        return true;
    }

private:
    CVueChampListe_Win32& m_clVue;
    CInfoDessin& m_clDessin;
    // Taken once at construction, so one pass places its rows from a single scroll position.
    STPointD m_stZone;
};

}  // namespace

void CVueChampListe_Win32::_DessineLignesVisibles(CChampListe& clListe, CInfoDessin& clDessin) {
    const CCalcLigneVisibleDansScrollView& clCalc = clListe.clGetCalcLigneVisible();
    // Both ends are held inside the list. An empty list gives a last line of -1 against a first
    // line of 0, and the test below leaves before the layout is asked for anything.
    const int64_t llPremier = std::max<int64_t>(0, clCalc.nGetPosPremierVisible());
    const int64_t llDernier =
        std::min<int64_t>(clCalc.nGetPosDernierVisibleMemePartiel(), clListe.llListeOccurrence() - 1);
    if (llDernier < llPremier) return;
    CDessineLignesLayout clVisiteur(*this, clDessin, clListe.pclGetScrollView()->vclGetPosZoneVisible());
    clListe.pclGetLayout()->vVisitePlage({llPremier, llDernier + 1}, clVisiteur);
}

CVueChampListe_Win32::CVueChampListe_Win32(CChampListe* pclListe) : CVueChamp_QT(pclListe) {}

CVueChampListe_Win32::~CVueChampListe_Win32() { FreeMasque(); }

// Null both when the view has no control and when the control is not a list, so callers test the
// result before using it.
CChampListe* CVueChampListe_Win32::_pclGetListe() const {
    CChamp* pclChamp = _pclGetChamp();
    return pclChamp ? pclChamp->vpclCastToListe() : nullptr;
}

void CVueChampListe_Win32::SetMasque(CMasque* pclMasque) {
    // Setting the mask already held must do nothing: the delete below would otherwise destroy the
    // very object being kept.
    if (pclMasque == m_pclMasque) return;
    delete m_pclMasque;
    m_pclMasque = pclMasque;
}

void CVueChampListe_Win32::FreeMasque() {
    delete m_pclMasque;
    // The pointer is cleared so that the destructor, or a second call, deletes null, which has no
    // effect.
    m_pclMasque = nullptr;
}

// ---------------------------------------------------------------------------
// Model notifications

void CVueChampListe_Win32::vOnSupprimeTout() {
    if (CChampListe* pclListe = _pclGetListe()) pclListe->InvalidateAllNCDirect();
}

void CVueChampListe_Win32::vOnSupprimeLigne(long nLigne) {
    CChampListe* pclListe = _pclGetListe();
    if (!pclListe) return;
    pclListe->InvalidateFromElement(nLigne);
    if (pclListe->bAvecLigneVideEntierementAlaFin() && !pclListe->bDebutDeListe()) pclListe->AscenceurVaPrecedent(0);
}

void CVueChampListe_Win32::vonChangeSelection(long nLigne, int) {
    if (CChampListe* pclListe = _pclGetListe()) pclListe->InvalidateElement(nLigne, 128);
}

// ---------------------------------------------------------------------------
// Non-client pass

void CVueChampListe_Win32::vDessinNonClient(const CInfoDessin& clDessin) {
    CChampListe* pclListe = _pclGetListe();
    CStyleListe* pclStyle = pclListe ? pclListe->pclGetStyleListe() : nullptr;
    if (!pclStyle) return;
    CCadreLibelle& clCadre = pclStyle->clGetCadreLibelle();
    tagRECT rInterne{0, 0, 0, 0};
    clCadre.GetInternalRect(&rInterne);
    // The inner frame's place is derived anew in each pass and must be set before
    // vDessinCadreInterneNC, which draws the frame with the rectangle it finds.
    pclStyle->clGetCadreInterne().SetRect(rInterne);
    pclListe->_RedrawNCCadreExterne(clDessin);
    vDessinCadreInterneNC(clDessin);
    pclListe->_RedrawVertScrollbar(clDessin);
    pclListe->_RedrawHorzScrollbar(clDessin);
}

void CVueChampListe_Win32::vDessinCadreInterneNC(const CInfoDessin& clDessin) {
    CChampListe* pclListe = _pclGetListe();
    CStyleListe* pclStyle = pclListe ? pclListe->pclGetStyleListe() : nullptr;
    if (pclStyle && pclStyle->clGetCadreInterne().eGetStyle() != CADRE_AUCUN) pclStyle->clGetCadreInterne().Draw(clDessin);
}

// ---------------------------------------------------------------------------
// Client area

tagRECT CVueChampListe_Win32::rcGetRectClientUtile() {
    tagRECT rc{0, 0, 0, 0};
    GetRectClient(&rc);
    CChampListe* pclListe = _pclGetListe();
    if (!pclListe) return rc;
    // A bar takes room only if it exists and is needed: the horizontal one shortens the height,
    // the vertical one the width.
    if (pclListe->pclGetAscenseurH() && pclListe->vbAscenceurHNeeded()) rc.bottom -= pclListe->vnGetHauteurAscenceurH();
    if (pclListe->pclGetAscenseurV() && pclListe->vbAscenceurVNeeded()) rc.right -= pclListe->vnGetLargeurAscenceurV();
    // A client area smaller than its bars becomes empty rather than inverted: a height of 10 less
    // a bar of 17 would put the bottom at -7, and it is brought back to the top.
    rc.right = std::max(rc.left, rc.right);
    rc.bottom = std::max(rc.top, rc.bottom);
    return rc;
}

void CVueChampListe_Win32::vPrepareInfoDessinZoneClient(CInfoDessin* pclDessin) {
    if (!pclDessin || !s_bCalculeOffsetZoneClient(m_pclModele, pclDessin, nullptr)) return;
    const tagRECT rc = rcGetRectClientUtile();
    if (IPeintre* piPeintre = pclDessin->piGetPeintreNoRef(nullptr)) {
        // The painter is clipped after the drawing offset is applied, on a copy, and the new clip
        // replaces the current one instead of being intersected with it.
        tagRECT r = rc;
        pclDessin->AppliqueOffset(&r);
        piPeintre->ClipRectangle(CRectangle2D(r), CLIP_REMPLACE);
    }
}

void CVueChampListe_Win32::vDessinClientAt(const CInfoDessin& clDessinConst) {
    CChampListe* pclListe = _pclGetListe();
    if (!pclListe || !pclListe->pclGetStyleListe()) return;
    // The caller's context: its clipping is saved here and restored below.
    CInfoDessin& clDessin = const_cast<CInfoDessin&>(clDessinConst);
    const tagRECT rcClient = rcGetRectClientUtile();
    // The token identifies the clipping saved here. Every path from this point must reach the
    // RestaureClipping call at the end, so no return may be added between the two.
    const int nJeton = clDessin.nSauveClippingEtIntersectRect(rcClient);
    const uint32_t nFond = pclListe->vclGetPropCouleurFond();
    if ((nFond == kAUCUNE || nFond == kTRANSPARENT) && pclListe->bEstDDCombo())
        sFillColorRect(clDessin, CCouleur(0xFFFFFFu), rcClient);
    // Both branches end in vAfficheLigne. The first asks the layout for the visible lines only;
    // the second walks the range the list gives and relies on the visitor to drop the rows out of
    // sight.
    if (pclListe->bRattrapeNombreLignes()) {
        _DessineLignesVisibles(*pclListe, clDessin);
    } else {
        CDessineLignes clVisiteur(*this, *pclListe, clDessin);
        pclListe->ParcourtLayout(pclListe->stGetPlagePoutTouteLigne(), clVisiteur);
    }
    clDessin.RestaureClipping(nJeton);
}

// ---------------------------------------------------------------------------
// Rows

void CVueChampListe_Win32::vAfficheLigneDansLayout(long nLigne, CInfoDessin& clDessin, const tagRECT& rcLigne, int) {
    vAfficheLigne(nLigne, clDessin, rcLigne.left, rcLigne.top, 0);
}

void CVueChampListe_Win32::vAfficheLigne(long nLigne, CInfoDessin& clDessin, int nX, int nY, int bMesure) {
    CChampListe* pclListe = _pclGetListe();
    CStyleListe* pclStyle = pclListe ? pclListe->pclGetStyleListe() : nullptr;
    STElemListe* pstVal = pclListe ? pclListe->pstGetValLigne(nLigne) : nullptr;
    if (!pclStyle || !pstVal) return;
    const CTString sTexte(pstVal->pszTexte());
    const int nLargeur = pclListe->nGetLargeurElementAPI();
    const int bSelection = pclListe->bIsSelectedForPaint(nLigne) ? 1 : 0;
    bool bTient;
    if (clDessin.bModeTranslucideDessus()) {
        // Over a translucent layer the unselected caption lets it show.
        CStyleLigne clCopie;
        // The background is changed on a local copy, so the row's style or the shared default
        // keeps its own. The copy is then passed as if it were the row's own style, and the cell
        // therefore gives it the list's alignment even when it came from the default.
        clCopie.CopieFrom(pstVal->pclStyleLigne ? *pstVal->pclStyleLigne : pclStyle->clGetStyleLigne());
        clCopie.clGetLibelleLigne().SetCouleurFond(CCouleur(kTRANSPARENT));
        const STEtatAffichage stEtat{bMesure, bSelection, 0};
        bTient = bAfficheLigneData(nLigne, sTexte, clDessin, nX, nY, nLargeur, stEtat, &clCopie, 0);
    } else {
        // A row is greyed by the whole list or by its own flag. Its style is passed on even when
        // null, because the cell drawing treats default-style rows differently.
        const int bGrise =
            (pclListe->bIsGrayed() || (pclListe->dwGetLigneFlags(nLigne) & STElemListe::GRISEE)) ? 1 : 0;
        const STEtatAffichage stEtat{bMesure, bSelection, bGrise};
        bTient = bAfficheLigneData(nLigne, sTexte, clDessin, nX, nY, nLargeur, stEtat, pstVal->pclStyleLigne, 0);
    }
    // The row may have gone with the drawing: read it again.
    if (STElemListe* pst = pclListe->pstGetValLigne(nLigne)) pst->nMarqueLargeur = bMesure ? (bTient ? 1 : 2) : 0;
}

// The caller must have checked that a mask is set. The comparison with the error text is exact,
// and an empty error text matches nothing, so an empty row still goes through the mask.
void CVueChampListe_Win32::_FormateAvecMasque(const CTString& sTexte, CTString* psSortie) {
    const CAny& clErreur = rclGetChaineErreur1(1);
    // Declared ahead of the conversion and alive until the method ends, so text the conversion may
    // build in it can still be compared.
    CAny clTravail;
    int bOk = 0;
    const wchar_t* pszErreur = clErreur.nGetTypeCode() ? pszGetCSTRFromCAnyRC(clErreur, &clTravail, &bOk) : nullptr;
    if (pszErreur && *pszErreur && std::wcscmp(pszErreur, sTexte.pszGet()) == 0) {
        *psSortie = sTexte;
        return;
    }
    m_pclMasque->Formate(sTexte.pszGet(), psSortie, nullptr);
}

bool CVueChampListe_Win32::bAfficheLigneData(long nLigne, const CTString& sTexteLigne, CInfoDessin& clDessin, int nX,
                                             int nY, int nLargeur, const STEtatAffichage& stEtat,
                                             CStyleLigne* pclStyleLigne, int nHauteur) {
    CChampListe* pclListe = _pclGetListe();
    if (!pclListe) return true;
    CTString sTexte = sTexteLigne;
    if (m_pclMasque) {
        CTString sValeur, sSource = sTexte;
        if (std::wcschr(sTexte.pszGet(), kESC) && bChaineGraphiquegARecuperer(sTexte.pszGet(), &sValeur))
            SupprimePartieGraphique(sTexteLigne.pszGet(), &sSource, pclListe->pclGetFenPrincipale(),
                                    CDessinInterpChaine::SUPPRIME_SANS_SEPARATEUR);
        // The formatted text replaces the row's text before the tab and escape tests, so it is the
        // mask's result that decides whether the row is cut.
        _FormateAvecMasque(sSource, &sTexte);
    }
    const wchar_t* psz = sTexte.pszGet();
    if (!pclListe->bAvecTabulation() || !std::wcschr(psz, kTAB) || std::wcschr(psz, kESC))
        return _bAfficheLigneData(nLigne, psz, clDessin, nX, nY, nLargeur, stEtat, pclStyleLigne, nHauteur);

    // Tab columns: column i starts after the tab widths of the columns
    // before it; a width of 0 ends the row there.
    bool bReponse = true;
    // Running sum of the tab widths. With a row of 200 and tabs of 80 and 50, the columns start at
    // 0, 80 and 130 and have 200, 120 and 70 left to them.
    int nDebut = 0;
    for (int i = 0;; ++i) {
        const wchar_t* pszFin = std::wcschr(psz, kTAB);
        CTString sColonne;
        if (pszFin)
            sColonne.Set(psz, static_cast<unsigned long>(pszFin - psz));
        else
            sColonne.Set(psz);
        const int nReste = std::max(0, nLargeur - nDebut);
        int nLargeurCol = nReste;
        // A right-aligned column must end at its own tab, not at the end of the row: with a tab of
        // 80 in a row of 200 its text stops at 80. Other columns receive all the width that
        // remains.
        if (sColonne.pszGet()[0] == CAR_ALIGNE_DROITE && pclListe->_nGetLargeurTabulation(i) > 0)
            nLargeurCol = pclListe->_nGetLargeurTabulation(i);
        bReponse = _bAfficheLigneData(nLigne, sColonne.pszGet(), clDessin, nX + nDebut, nY, nLargeurCol, stEtat,
                                      pclStyleLigne, nHauteur);
        if (!pszFin) break;
        const int nTab = pclListe->_nGetLargeurTabulation(i);
        if (nTab <= 0) return true;
        nDebut += nTab;
        psz = pszFin + 1;
    }
    return bReponse;
}

bool CVueChampListe_Win32::_bAfficheLigneData(long nLigne, const wchar_t* pszTexte, CInfoDessin& clDessin, int nX,
                                              int nY, int nLargeur, const STEtatAffichage& stEtat,
                                              CStyleLigne* pclStyleLigneDonne, int nHauteur) {
    CChampListe* pclListe = _pclGetListe();
    CStyleListe* pclStyle = pclListe ? pclListe->pclGetStyleListe() : nullptr;
    if (!pclStyle || !pszTexte) return true;
    const int nDecalage = pclListe->nGetDecalageHorizontal();
    const int nAlignH = pclListe->nGetAlignementHLignes();
    // With alignment 0 or several columns, the right edge stays put while scrolling: a width of
    // 200 and an offset of 30 give w = 230, from nX - 30 to nX + 200. Otherwise the cell spans the
    // whole content, so that alignment is relative to it: a content of 500 runs from nX - 30 to nX
    // + 470.
    const int w = (nAlignH == 0 || pclListe->bMultiColonne()) ? nLargeur + nDecalage
                                                                : std::max(nLargeur, pclListe->nGetLargeurContenu());
    CStyleLigne& clStyleLigne = pclStyleLigneDonne ? *pclStyleLigneDonne : pclStyle->clGetStyleLigne();
    const int nHauteurLigne = pclStyleLigneDonne && pclStyleLigneDonne->bAHauteurPropre()
                                  ? pclListe->nConvertKVKMVersAPI(pclStyleLigneDonne->nGetHauteurLigne())
                                  : pclListe->nHauteurDefautLigne();
    const tagRECT rc{nX - nDecalage, nY, nX + w - nDecalage, nY + (nHauteur > 0 ? nHauteur : nHauteurLigne)};
    // This test also precedes the measurement, so a cell out of sight answers that it fits.
    if (bVide(rc) || !clDessin.bRectVisible(&rc)) return true;

    CLibelle& clLibelle = stEtat.bSelection ? clStyleLigne.clGetLibelleLigneSelect() : clStyleLigne.clGetLibelleLigne();
    clLibelle.SetZone(rc);
    if (pclStyleLigneDonne) clLibelle.SetAlign(static_cast<EVAlign>(-1), static_cast<EHAlign>(nAlignH));

    CCouleur clFond = clLibelle.clGetCouleurFond();
    // Only the standard window background turns to the button colour when greyed; a background
    // chosen by the style is kept.
    if (stEtat.bGrise && clFond.nGetValeur() == CCouleur::SysFondFenetre.nGetValeur()) clFond = CCouleur::Sys3DBouton;
    // Applied after the greyed colour and so wins over it. Selected rows and rows with their own
    // style keep their background.
    if (pclListe->bLignesTransparentes() && !pclStyleLigneDonne && !stEtat.bSelection) clFond = CCouleur(kTRANSPARENT);

    const bool bDroite = pszTexte[0] == CAR_ALIGNE_DROITE;
    const bool bGraphique = std::wcschr(pszTexte, kESC) != nullptr;
    // Measuring returns before any colour is changed or any pixel painted. An image string counts
    // as fitting, the alignment mark is left out of the width, and an exact fit is a fit.
    if (stEtat.bMesureSeule) {
        if (bGraphique && bChaineGraphiqueImage(pszTexte)) return true;
        int nBesoin = 0;
        clLibelle.GetNeededSizePeintre(clDessin, bDroite ? pszTexte + 1 : pszTexte, &nBesoin, nullptr, 2, 0);
        return w >= nBesoin;
    }

    // The fill uses the colour chosen above, which can differ from the caption's own. The caption
    // is then made transparent so that it does not paint over that fill.
    sFillColorRect(clDessin, clFond, rc);
    // The left indent is the caption's own indentation (RetraitGauche).

    const CCouleur clFondSauve = clLibelle.clGetCouleurFond();
    // Saved because the caption outlives this call inside its style; a return added before the
    // restoring lines would tint the later rows that use it.
    const CCouleur clTexteSauve = clLibelle.clGetCouleur();
    clLibelle.SetCouleurFond(CCouleur(kTRANSPARENT));
    // Greyed wins over selected, and a selected row keeps its text colour if it has one.
    if (stEtat.bGrise)
        clLibelle.SetCouleur(CCouleur::Sys3DFonce);
    else if (stEtat.bSelection && bSansCouleur(clTexteSauve))
        clLibelle.SetCouleur(CCouleur::SysSelectedText);

    if (bGraphique) {
        CDessinInterpChaine clDessinChaine(&clLibelle, pszTexte);
        unsigned nFlags = CDessinInterpChaine::DESSIN_ALIGNE | CDessinInterpChaine::DESSIN_CLIP;
        clDessinChaine.DessinPeintreGLC(clDessin, pclListe->pclGetFenPrincipale(), nFlags);
    } else if (bDroite) {
        // The alignment is borrowed for this one text and put back at once; pszTexte + 1 skips the
        // mark.
        const EHAlign eAvant = clLibelle.eGetHAlign();
        clLibelle.SetAlign(static_cast<EVAlign>(-1), HALIGN_DROITE);
        clLibelle.DrawPeintre(clDessin, pszTexte + 1, stEtat.bGrise);
        clLibelle.SetAlign(static_cast<EVAlign>(-1), eAvant);
    } else {
        clLibelle.DrawPeintre(clDessin, pszTexte, stEtat.bGrise);
    }
    (void)nLigne;
    clLibelle.SetCouleur(clTexteSauve);
    clLibelle.SetCouleurFond(clFondSauve);
    return true;
}
