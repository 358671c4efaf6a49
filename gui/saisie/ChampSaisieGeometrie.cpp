// The edit control's geometry: the editor widget on the client area, the
// frame reduction with the indents and the side button, the optimal size of
// the text (automatic sizing, scroll-bar needs), the scroll-bar settings and
// the widget state put back after a setting that changes it.
#include <algorithm>
#include <cwctype>

#include <QtCore/QPoint>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>

#include "base/gdi/Couleur.h"
#include "gui/controles/Ascenseur.h"
#include "gui/draw/InfoDessin.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/fenetre/InfoDessinPourCalcTailleCache.h"
#include "gui/fenetre/OpGraphOnResize.h"
#include "gui/fenetre/VueBase.h"
#include "gui/habillage/Libelle.h"
#include "gui/lien/ChaineErreur.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/IVueChampSaisie.h"
#include "gui/saisie/TableSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"
#include "gui/style/StyleAscenseur.h"
#include "gui/style/StyleSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace saisie_geometrie {

// Extra room given to the text measure of a scroll-bar need.
constexpr int MARGE_MESURE_V = 160;
// bGetTailleOptimaleEx caps its result at the maximum it is given, so a measure taken at the exact
// size could never come out larger. With an inner height of 100 the text is measured up to 260: a
// text of 180 gives 180, and 100 < 180 asks for a bar.
constexpr int MARGE_MESURE_H = 16;

// The application's overflow text of numbers too wide for their control.
const wchar_t* pszTexteDebordement(CAny* pclTravail) {
    // The callers keep pclTravail alive for as long as they use the returned pointer.
    int nOk = 0;
    return pszGetCSTRFromCAnyRC(rclGetChaineErreur1(0), pclTravail, &nOk);
}

// Stops at the end of the shorter text. The last comparison then tells a full match from a prefix:
// "ab" against "abc" compares the terminator with c and gives false.
bool bEgalSansCasse(const wchar_t* a, const wchar_t* b) {
    for (; *a && *b; ++a, ++b)
        if (std::towlower(*a) != std::towlower(*b)) return false;
    return *a == *b;
}

bool bSansCouleur(uint32_t n) { return n == 0xFFFFFFFFu || n == 0xFF000000u; }

}  // namespace saisie_geometrie

namespace sg = saisie_geometrie;

// ---------------------------------------------------------------------------
// Placing the editor

CStyleSaisie* CSaisie::_pclGetStyleSaisie() const { return dynamic_cast<CStyleSaisie*>(m_pclStyle); }

// The two deltas arrive as bTailleChange and bForce, where only zero or non-zero counts. A change
// of height alone therefore places the scroll bars again but does not check the overflow text of a
// number, which depends on the width.
void CSaisie::UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) { UpdateGeometryEx(0, nDeltaLargeur, nDeltaHauteur); }

// The presence of the side button is recorded first and the editor is placed last, after the base
// has done its own update.
void CSaisie::MAJZoneNC() {
    m_bBoutonADroitePlace = bAvecBoutonFaaADroite() ? 1 : 0;
    CChamp::MAJZoneNC();
    if (CVueChampSaisie_QT* pclVue = pclGetVueSaisie()) pclVue->PlaceEditeur();
}

void CSaisie::UpdateGeometryEx(unsigned nFlags, int bTailleChange, int bForce) {
    // The editor takes the client area (the frame, indents and side button
    // taken out).
    if (CVueChampSaisie_QT* pclVue = pclGetVueSaisie()) pclVue->PlaceEditeur();
    // Only a number is replaced by the overflow text, and only when the caller sets bit 1 of
    // nFlags or reports a size change.
    if (m_eTypeSaisie == TYPESAISIE_NUMERIQUE && ((nFlags & 1) || bTailleChange) && bVivant()) {
        CAny clTravail;
        const wchar_t* pszDebordement = sg::pszTexteDebordement(&clTravail);
        CTString sTexte;
        GetTextAffiche(&sTexte);
        if (*pszDebordement && sg::bEgalSansCasse(sTexte.pszGet(), pszDebordement)) {
            // Wide enough again, perhaps: the value is shown again.
            ValeurInterneVersAffichage(2);
        } else if (_bTexteTropLarge(sTexte.pszGet())) {
            // Only the displayed text is replaced here. The branch above relies on m_clValeur
            // still holding the number, to show it again at a later resize.
            SetTextAffiche(pszDebordement, 0);
        }
    }
    _UpdateCreationAscenceurAuBesoin();
    // In edit mode and while a looper row is drawn, the bars are placed again even when the size
    // has not changed.
    if (((nFlags & 1) || bTailleChange || bForce || bModeEdition() || bInDessinZR()) && bVivant()) {
        _UpdateGeometryAscenceurV(static_cast<int>(nFlags));
        _UpdateGeometryAscenceurH(static_cast<int>(nFlags));
    }
}

// Despite the name, the Qt editor is kept: the settings are applied to it in place, and the text,
// value, selection, focus and scroll position are saved first and put back afterwards.
void CSaisie::_DestroyAndRecreate() {
    CVueChampSaisie_QT* pclVue = pclGetVueSaisie();
    QTextEdit* pTexte = pclVue ? pclVue->pclGetTextEdit() : nullptr;
    QLineEdit* pLigne = pclVue ? pclVue->pclGetLineEdit() : nullptr;
    // The first visible line of a text edit, kept by its scroll position.
    const int nDefilement = pTexte ? pTexte->verticalScrollBar()->value() : 0;
    unsigned nDebut = 0, nFin = 0;
    GetSelection(&nDebut, &nFin);
    CTString sTexte;
    GetTextAffiche(&sTexte);
    // A copy, because the steps below may write the value while they change the editor. It is put
    // back before the text is displayed again.
    const CAny clCopie = m_clValeur;
    QWidget* pEditeur = pLigne ? static_cast<QWidget*>(pLigne) : pTexte;
    // The focus may be held by the Qt editor inside the control instead of the control itself, so
    // both are asked.
    const bool bFocus = bIHaveFocus() || (pEditeur && pEditeur->hasFocus());

    // The settings the editor takes in place: echo, wrapping, alignment.
    _AppliqueEchoMotDePasse();
    // m_bDefilAutoH and wrapping are opposites: a text that scrolls sideways has no wrapping,
    // otherwise lines break at the width of the widget.
    if (pTexte) pTexte->setLineWrapMode(m_bDefilAutoH ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    if (IVueChampSaisie* pi = _piGetVueTexte()) pi->vSetAlignment(static_cast<EHAlign>(m_nCadrageH));

    m_clValeur = clCopie;
    if (bFocus && pEditeur) pEditeur->setFocus(Qt::OtherFocusReason);
    SetTextAffiche(sTexte.pszGet(), 1);
    _SetSelectionWidget(static_cast<int>(nDebut), static_cast<int>(nFin));
    // Comes after the selection, since placing the cursor can scroll the text edit to make it
    // visible.
    if (pTexte) pTexte->verticalScrollBar()->setValue(nDefilement);
    Invalidate(nullptr, 1);
}

void CSaisie::_RecreeSiVivant() {
    if (!bVivant()) return;
    _DestroyAndRecreate();
}

void CSaisie::SetRetourALaLigneAutomatique(bool bRetour) {
    // Wrapping is stored inverted: m_bDefilAutoH at 0 means that lines wrap. The test leaves when
    // the requested state is already in force.
    if ((m_bDefilAutoH == 0) == bRetour) return;
    m_bDefilAutoH = bRetour ? 0 : 1;
    // Cleared before the tests on multiline and on a live control, so that a need measured under
    // the old wrapping is not found again later.
    InvalideCacheAscNeeded();
    if (!bMultiligne()) return;
    _RecreeSiVivant();
    _UpdateCreationAscenceurAuBesoin();
}

// ---------------------------------------------------------------------------
// Indents

int CSaisie::nGetRetraitGaucheAPI() {
    // The style holds the indent in KV units, and the geometry code works with the converted
    // value. A control whose style is not a CStyleSaisie has no indent.
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    return pclStyle ? nConvertKVVersAPI(static_cast<int>(pclStyle->nGetRetraitGaucheSaisie())) : 0;
}

int CSaisie::nGetRetraitDroitAPI() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    return pclStyle ? nConvertKVVersAPI(static_cast<int>(pclStyle->nGetRetraitDroitSaisie())) : 0;
}

void CSaisie::SetRetraitGaucheKV(int nRetrait) {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (!pclStyle) return;
    if (nRetrait < 0) nRetrait = 0;
    // Compared after conversion: a new indent that converts to the same API value changes nothing
    // on screen and leaves the style as it is.
    if (nConvertKVVersAPI(nRetrait) == nGetRetraitGaucheAPI()) return;
    // A style can be shared between edits, so the write goes through the pointer given by
    // _pclGetStyleSaisieModif and not through the one read above.
    pclStyle = _pclGetStyleSaisieModif();
    pclStyle->SetRetraitGaucheSaisie(static_cast<uint32_t>(nRetrait));
    if (!bVivant()) return;
    // The frame area is updated first, then the editor and the bars are placed in it, then the
    // whole is redrawn. A control that is not live only stores the indent in its style.
    MAJZoneNC();
    UpdateGeometryEx(1, 0, 0);
    Invalidate(nullptr, 1);
}

void CSaisie::SetRetraitDroitKV(int nRetrait) {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (!pclStyle) return;
    // A negative indent is stored as 0. The cast to unsigned below would otherwise turn -1 into a
    // huge value.
    if (nRetrait < 0) nRetrait = 0;
    pclStyle = _pclGetStyleSaisieModif();
    pclStyle->SetRetraitDroitSaisie(static_cast<uint32_t>(nRetrait));
    if (!bVivant()) return;
    MAJZoneNC();
    UpdateGeometryEx(1, 0, 0);
    Invalidate(nullptr, 1);
}

void CSaisie::xGet_PropRetraitGauche(CAny* pclResultat, const STProp*) {
    // Reads the KV value straight from the style, without the conversion to API units, so that the
    // property gives back the unit it was set in.
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    RenvoieXYLHPourPourPropKV(pclStyle ? static_cast<int>(pclStyle->nGetRetraitGaucheSaisie()) : 0, pclResultat, 0);
}

void CSaisie::xSet_PropRetraitGauche(const CAny& clValeur, const STProp*) {
    SetRetraitGaucheKV(nGetXYLHPourPourPropKV(clValeur, 0));
}

void CSaisie::xGet_PropRetraitDroit(CAny* pclResultat, const STProp*) {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    RenvoieXYLHPourPourPropKV(pclStyle ? static_cast<int>(pclStyle->nGetRetraitDroitSaisie()) : 0, pclResultat, 0);
}

void CSaisie::xSet_PropRetraitDroit(const CAny& clValeur, const STProp*) {
    SetRetraitDroitKV(nGetXYLHPourPourPropKV(clValeur, 0));
}

// ---------------------------------------------------------------------------
// Scroll settings

void CSaisie::SetAutoVScroll(int b) { (void)_bSetFlagScroll(b != 0, m_bDefilAutoH, m_eCreeAscV, m_eCreeAscH); }

// Turning this on also turns wrapping off, which makes _bSetFlagScroll measure the bars again and,
// on a live control, rebuild the editor state.
void CSaisie::SetAutoHScroll(int b) { (void)_bSetFlagScroll(m_bDefilAutoV, b != 0, m_eCreeAscV, m_eCreeAscH); }

// Forces one bar to CREEASC_TOUJOURS or CREEASC_JAMAIS and leaves the other direction as it was.
// CREEASC_SI_BESOIN can only be set through SetConditionCreationAscenceur.
int CSaisie::veSetVisibleAscenceurXXX(int bVertical, int bVisible) {
    const ECreeAscenceur e = bVisible ? CREEASC_TOUJOURS : CREEASC_JAMAIS;
    const ECreeAscenceur eV = bVertical ? e : m_eCreeAscV;
    const ECreeAscenceur eH = bVertical ? m_eCreeAscH : e;
    // Worked out before the call, because _bSetFlagScroll also returns false when it has stored
    // new settings on a control that is not live.
    const bool bChange = eV != m_eCreeAscV || eH != m_eCreeAscH;
    (void)_bSetFlagScroll(m_bDefilAutoV, m_bDefilAutoH, eV, eH);
    return bChange ? 1 : 0;
}

// Stores the four scroll settings together and applies them. True means that they changed and were
// applied to a live control; false covers both no change and a change that was only stored.
bool CSaisie::_bSetFlagScroll(int bAutoV, int bAutoH, ECreeAscenceur eV, ECreeAscenceur eH) {
    // Brought to 0 or 1 so that the comparison with the stored flags holds: a caller passing 5 on
    // a flag already at 1 must not count as a change.
    bAutoV = bAutoV != 0;
    bAutoH = bAutoH != 0;
    if (bAutoV == m_bDefilAutoV && bAutoH == m_bDefilAutoH && eV == m_eCreeAscV && eH == m_eCreeAscH) return false;
    const bool bChangeH = bAutoH != m_bDefilAutoH;
    m_bDefilAutoV = bAutoV;
    m_bDefilAutoH = bAutoH;
    m_eCreeAscV = eV;
    m_eCreeAscH = eH;
    // Wrapping changes what the text needs.
    if (bChangeH) InvalideCacheAscNeeded();
    if (!bVivant()) return false;
    const bool bV = bAscenceurVNeeded();
    const bool bH = bAscenceurHNeeded();
    if (bChangeH) {
        // While FLAG2_MAJ_WIDGET is set, OnCommandVScroll returns at once, so the scrolling caused
        // by the rebuild starts no redraw. The bit then gets its earlier state back, which keeps
        // it set if an outer caller had set it.
        const uint8_t nAvant = m_byFlags2;
        m_byFlags2 |= FLAG2_MAJ_WIDGET;
        _DestroyAndRecreate();
        m_byFlags2 = static_cast<uint8_t>((m_byFlags2 & ~FLAG2_MAJ_WIDGET) | (nAvant & FLAG2_MAJ_WIDGET));
    }
    if (!bV && !bH) {
        MAJZoneNC();
        return true;
    }
    // The base makes the missing bars and places them.
    _UpdateGeometryAscenceurV(1);
    _UpdateGeometryAscenceurH(1);
    MAJZoneNC();
    return true;
}

void CSaisie::SetConditionCreationAscenceur(ECreeAscenceur eCondition, int bVertical) {
    // Relies on CREEASC_TOUJOURS being the lowest condition and CREEASC_JAMAIS the highest. A
    // value outside that range is ignored.
    if (eCondition < CREEASC_TOUJOURS || eCondition > CREEASC_JAMAIS) return;
    if (!bVivant()) {
        (bVertical ? m_eCreeAscV : m_eCreeAscH) = eCondition;
        return;
    }
    (void)_bSetFlagScroll(m_bDefilAutoV, m_bDefilAutoH, bVertical ? eCondition : m_eCreeAscV,
                          bVertical ? m_eCreeAscH : eCondition);
    // Tested again because the call above may rebuild the editor state and move the focus.
    if (!bVivant()) return;
    MAJZoneNC();
    UpdateGeometry(0, 0);
}

void CSaisie::GetFlagScroll(int* pbAutoV, int* pbAutoH, int* pbVNeeded, int* pbHNeeded) {
    // Each pointer may be null. The two needs are worked out only when asked for, since they can
    // require a measure of the text.
    if (pbAutoV) *pbAutoV = m_bDefilAutoV;
    if (pbAutoH) *pbAutoH = m_bDefilAutoH;
    if (pbVNeeded) *pbVNeeded = bAscenceurVNeeded() ? 1 : 0;
    if (pbHNeeded) *pbHNeeded = bAscenceurHNeeded() ? 1 : 0;
}

void CSaisie::_UpdateCreationAscenceurAuBesoin() {
    if (m_eCreeAscV != CREEASC_SI_BESOIN && m_eCreeAscH != CREEASC_SI_BESOIN) return;
    if (!bVivant() || m_bCreationAscEnCours) return;
    // The editor shows its own bars on this back end: the guard only keeps
    // a later creation from re-entering.
    m_bCreationAscEnCours = 1;
    m_bCreationAscEnCours = 0;
}

bool CSaisie::_vbAscenceurVReallyNeeded(int nHauteur) {
    // With no height left nothing can be shown, so the bar counts as needed, even for a
    // single-line edit.
    if (nHauteur <= 0) return true;
    if (!bMultiligne()) return false;
    // The first cell holds the answer, or -1 when there is none, and the second the height it was
    // found for. Changes other than the height are not seen here and have to go through
    // InvalideCacheAscNeeded.
    if (m_nCacheAscVNeeded[0] != -1 && m_nCacheAscVNeeded[1] == nHauteur) return m_nCacheAscVNeeded[0] != 0;
    tagSIZE st{0, 0};
    m_nCacheAscVNeeded[1] = nHauteur;
    if (!bGetTailleOptimaleEx(&st, tagSIZE{nGetLargeurInt(), nHauteur + sg::MARGE_MESURE_V}, 4) || st.cy == 0) {
        // A failed measure or an empty text gives no bar, and the answer is not kept, so the next
        // call measures again.
        m_nCacheAscVNeeded[0] = -1;
        return false;
    }
    const bool b = nHauteur < st.cy;
    m_nCacheAscVNeeded[0] = b ? 1 : 0;
    return b;
}

bool CSaisie::_vbAscenceurHReallyNeeded(int nLargeur) {
    if (nLargeur <= 0) return true;
    if (!bMultiligne()) return false;
    if (m_nCacheAscHNeeded[0] != -1 && m_nCacheAscHNeeded[1] == nLargeur) return m_nCacheAscHNeeded[0] != 0;
    tagSIZE st{0, 0};
    (void)bGetTailleOptimaleEx(&st, tagSIZE{nLargeur + sg::MARGE_MESURE_H, nGetHauteurInt()}, 2);
    // The measure may reach 16 more than the width: for a width of 200, a line of 500 is capped at
    // 216, and 200 < 216 asks for a bar.
    const bool b = nLargeur < st.cx;
    m_nCacheAscHNeeded[0] = b ? 1 : 0;
    m_nCacheAscHNeeded[1] = nLargeur;
    return b;
}

void CSaisie::_vGetRectHScrollbar(tagRECT* prc) {
    // Without a horizontal bar the rectangle is left unwritten.
    if (!prc || !pclGetAscenseurH()) return;
    tagRECT rc{0, 0, nGetLargeur(), nGetHauteur()};
    if (m_pclStyle) {
        const tagRECT r = rc;
        m_pclStyle->clGetCadreLibelle().GetReductionCadre(r, &rc);
    }
    {
        CInfoDessinPourCalcTaille_Cache clDessin(this);
        vReduitDesDimentionsDuCadreEx(clDessin, &rc, 2);
    }
    const int nHauteurBarre = vnGetHauteurAscenceurH();
    const int nHauteurReduite = rc.bottom - rc.top;
    // The bar sits at the bottom of the reduced area: with a reduced height of 100 and a bar of 17
    // it runs from 83 to 100. A single-line edit moves it up by half of m_nEtatNC.
    int nHaut = nHauteurReduite - nHauteurBarre;
    if (!bMultiligne() && m_nEtatNC > 0) nHaut -= m_nEtatNC / 2;
    // The bar is shifted left by the indent, so that it starts before the indented text and keeps
    // the full reduced width.
    const int nRetrait = nGetRetraitGaucheAPI();
    *prc = tagRECT{-nRetrait, nHaut, (rc.right - rc.left) - nRetrait, nHaut + nHauteurBarre};
}

uint32_t CSaisie::_vclGetCouleurFondScrollbar() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    return pclStyle ? pclStyle->clGetStyleAscenseur().clGetCadreLibelle().clGetCouleurFond().nGetValeur()
                    : CChamp::_vclGetCouleurFondScrollbar();
}

void CSaisie::_vCopieStyleAscenceur(CAscenseur* pclAscenseur) {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (pclAscenseur && pclStyle) pclAscenseur->CopieStyle(pclStyle->clGetStyleAscenseur());
}

void CSaisie::OnCommandVScroll() {
    // Set while _bSetFlagScroll rebuilds the editor state, whose scrolling must not redraw here.
    if (m_byFlags2 & FLAG2_MAJ_WIDGET) return;
    m_bCommandeDefilV = 1;
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    // An edit with no background colour of its own is invalidated as well, since redrawing the bar
    // alone would not refresh its text area.
    if (pclStyle && sg::bSansCouleur(pclStyle->clGetCouleurFondSaisie().nGetValeur())) Invalidate(nullptr, 0x2100);
    CChamp::_RedrawVertScrollbar();
    m_bCommandeDefilV = 0;
}

void CSaisie::OnCommandHScroll() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (pclStyle && sg::bSansCouleur(pclStyle->clGetCouleurFondSaisie().nGetValeur())) Invalidate(nullptr, 0x100);
    CChamp::_RedrawHorzScrollbar();
}

// ---------------------------------------------------------------------------
// Optimal size

bool CSaisie::vbGetTailleOptimale(tagSIZE* pstTaille, tagSIZE stMaximum, unsigned nMode) {
    if (nMode == 1) return false;
    // 24 is 16 plus 8. Bit 8 lets a single-line edit with text be measured, which
    // vbGetTailleOptimalePourTexte otherwise refuses, and bit 16 adds the small margin without the
    // frame.
    if (nMode & 2) return bGetTailleOptimaleEx(pstTaille, stMaximum, nGetAncrageAuContenu() == 2 ? 24 : 16);
    return bGetTailleOptimaleEx(pstTaille, stMaximum, 1);
}

// Measures the displayed text or, with 0x40, the hint text in its place even if the control holds
// a text. An empty text without 0x40 succeeds with a width of 0 and, with 0x10, the height of one
// line; this holds for a single-line edit too.
bool CSaisie::bGetTailleOptimaleEx(tagSIZE* pstTaille, tagSIZE stMaximum, int nFlags) {
    if (!pstTaille) return false;
    CTString sTexte;
    GetTextAffiche(&sTexte);
    if (sTexte.nTaille() > 0 || (nFlags & 0x40)) {
        if (nFlags & 0x40) {
            sTexte.Vide();
            GetTexteConseil(&sTexte);
        }
        return vbGetTailleOptimalePourTexte(sTexte, pstTaille, stMaximum, nFlags | 0x80);
    }
    *pstTaille = tagSIZE{0, (nFlags & 0x10) ? nGetHauteurMinSaiseMonoligne() : 0};
    return true;
}

bool CSaisie::vbGetTailleOptimalePourTexte(CTString& sTexte, tagSIZE* pstTaille, tagSIZE stMaximum, int nFlags) {
    // False means that no size was worked out and that pstTaille was not written.
    if (!bMultiligne() && !(nFlags & 8)) return false;
    if (!_pclGetStyleSaisie()) return false;
    CLibelle clLibelle(piGetContextePolice());
    __InitialiseLibellePourTailleOptimale(clLibelle, stMaximum, nFlags);
    return __bGetTailleOptimalePourTexteGenerique(clLibelle, sTexte, pstTaille, stMaximum,
                                                  (nFlags & 0x10) || (nFlags & 1), nFlags);
}

void CSaisie::__InitialiseLibellePourTailleOptimale(CLibelle& clLibelle, tagSIZE stMaximum, int nFlags) {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    if (pclStyle) clLibelle.SetPoliceLibelle(pclStyle->clGetPoliceSaisie().stGetLogFont());
    clLibelle.SetMultiligne(bMultiligne());
    clLibelle.SetRetourALaLigne(m_bDefilAutoH == 0);
    // With 0x10 the text wraps in a zone one narrower than the maximum: 299 for a maximum of 300.
    const int nLargeur = (nFlags & 0x10) ? stMaximum.cx - 1 : stMaximum.cx;
    clLibelle.SetZone(tagRECT{0, 0, nLargeur, stMaximum.cy});
}

// Keeps at most nLignes lines, counted by line feeds and not by wrapping. With 2 lines,
// "ab\r\ncd\r\nef" has its second line feed at index 7 and a carriage return at 6, so it is cut at
// 6 and leaves "ab\r\ncd". Returns true only when the text was cut.
bool CSaisie::_bTronqueNbLigneMax(CTString& sTexte, int nLignes) {
    if (nLignes < 1) nLignes = 1;
    const wchar_t* psz = sTexte.pszGet();
    int nVues = 0;
    for (long i = 0; psz[i]; ++i) {
        if (psz[i] != L'\n') continue;
        if (++nVues == nLignes) {
            // Before the line feed (and the carriage return before it).
            const long nFin = (i > 0 && psz[i - 1] == L'\r') ? i - 1 : i;
            sTexte.Tronque(nFin);
            return true;
        }
    }
    return false;
}

bool CSaisie::__bGetTailleOptimalePourTexteGenerique(CLibelle& clLibelle, CTString& sTexte, tagSIZE* pstTaille,
                                                     tagSIZE stMaximum, bool bMarges, int nFlags) {
    if (!pstTaille) return false;
    // Lines far below the maximum height cannot change the capped result, so they are dropped
    // before the measure. Flag 2 asks for the width, and the widest line may be one of those, so
    // nothing is cut then.
    if (stMaximum.cy < HAUTEUR_MAX_TRONCAGE && sTexte.nTaille() > 0 && !(nFlags & 2)) {
        // At least 1, as it divides below. With a line height of 18 and a maximum of 260, a bar of
        // 17 gives 277 / 20 = 13 lines. The cut is made in the caller's string.
        const int nLigne = std::max(1, nGetHauteurMinSaiseMonoligne() + 2);
        _bTronqueNbLigneMax(sTexte, (stMaximum.cy + vnGetHauteurAscenceurH()) / nLigne);
    }
    int nLargeur = 0, nHauteur = 0;
    CInfoDessin clDessin(CInfoDessin::s_piGetPeintreTemp());
    clLibelle.GetNeededSizePeintre(clDessin, sTexte.pszGet(), &nLargeur, &nHauteur, 0, 0);
    if (bMarges) {
        nLargeur += 2;
        nHauteur += 2;
        // The inner frame is added only without 0x10; a measure with 0x10 gets just the margin of
        // 2.
        if (!(nFlags & 0x10) && m_pclStyle) {
            const tagRECT r = m_pclStyle->clGetCadreLibelle().stGetReduitCadreIntEcr();
            nLargeur += r.left + r.right;
            nHauteur += r.top + r.bottom;
        }
    }
    // Goes from the inner size to the size of the whole control by adding what lies between the
    // two.
    if (nFlags & 0x200) {
        nLargeur += nGetLargeur() - nGetLargeurInt();
        nHauteur += nGetHauteur() - nGetHauteurInt();
    }
    pstTaille->cx = std::min(nLargeur, stMaximum.cx);
    pstTaille->cy = std::min(nHauteur, stMaximum.cy);
    return true;
}

bool CSaisie::vbEstAdapteAuContenu(int* pnMode) {
    // This anchoring mode needs a multiline edit; the other cases are left to the base.
    if (!bMultiligne() && nGetAncrageAuContenu() == 1) return false;
    return CChamp::vbEstAdapteAuContenu(pnMode);
}

int CSaisie::nGetHauteurMinSaiseMonoligne() {
    IVueChampSaisie* pi = _piGetVueTexte();
    return pi ? pi->vnGetHauteurMinSaiseMonoligne() : 0;
}

int CSaisie::nvGetHauteurMinPourSpliter() {
    return std::max(nGetHauteurMinSaiseMonoligne() + (nGetHauteur() - nGetHauteurInt()), nGetLargeurMin_DirectAPI());
}

// ---------------------------------------------------------------------------
// Rectangles

void CSaisie::_GetRectSaisieAvecMarges(tagRECT* prc) {
    if (!prc) return;
    const int H = nGetHauteurInt();
    const int L = nGetHauteurMinSaiseMonoligne();
    int nHaut = 0, nBas = 0;
    if (L < H) {
        // A multiline edit starts one lower when its height is not a whole number of lines: 100
        // with lines of 18 leaves 10, so the top is 1. A line height of 0, given when there is no
        // view, must not reach the modulo.
        nHaut = (L != 0 && H % L != 0) ? 1 : 0;
        nBas = H;
    } else {
        // The control is no taller than one line: the rectangle goes past its bottom so that the
        // line still fits.
        nBas = L + 1;
    }
    if (!bMultiligne()) nHaut = std::max(0, (H - L) / 2);
    *prc = tagRECT{1, nHaut, nGetLargeurInt(), nBas};
}

void CSaisie::_UpdateRectSaisieSysteme() {
    if (IVueChampSaisie* pi = _piGetVueTexte()) pi->vUpdateRectSaisieSysteme();
}

// Reduces the rectangle in place: style frame, password offset, indents, base reduction, then side
// button. Bit 8 of nOptions leaves the indents in and 0x10 leaves the button's room in.
void CSaisie::vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) {
    if (!prc) return;
    if (auto* pclStyle = _pclGetStyleSaisie()) {
        const tagRECT r = *prc;
        pclStyle->clGetCadreSaisie().GetReductionCadre(r, prc);
    }
    if (bPassword()) prc->left += 1;
    if (!(nOptions & 8)) {
        prc->left += nGetRetraitGaucheAPI();
        prc->right -= nGetRetraitDroitAPI();
    }
    CChamp::vReduitDesDimentionsDuCadreEx(clDessin, prc, nOptions);
    if (!(nOptions & 0x10) && bAvecBoutonFaaADroite()) prc->right -= nGetLargeurBoutonCalendrier();
    // Never inside out.
    if (prc->right < prc->left) prc->right = prc->left;
    // Large indents in a small control can cross the edges. Callers subtract them to get sizes,
    // and these must not become negative.
    if (prc->bottom < prc->top) prc->bottom = prc->top;
}

int CSaisie::nGetLargeurCadreInterne() {
    CStyleSaisie* pclStyle = _pclGetStyleSaisie();
    // The rectangle is put back only if m_bRectCadreSaisieDessin says that one was kept for this
    // edit; a style that is not shared is read as it stands.
    if (!pclStyle) return nGetLargeurInt();
    // A shared style holds the rectangle of the edit drawn last.
    if (m_bRectCadreSaisieDessin && pclStyle->bPartage()) pclStyle->clGetCadreSaisie().SetRect(m_rCadreSaisieDessin);
    tagRECT rc{};
    pclStyle->clGetCadreSaisie().GetInternalRect(&rc);
    return rc.right - rc.left;
}

bool CSaisie::bBugCaretWin32Invisible() {
    if (bMultiligne() || m_nCadrageH != 0 || bPassword() || vbEstSaisieDeCombo() || m_piTable) return false;
    int nHauteur = nGetHauteurInt();
    // An inner height of 0 is replaced by one worked out from the outer size less the frame.
    if (nHauteur == 0) {
        tagRECT rc{0, 0, nGetLargeur(), nGetHauteur()};
        CInfoDessinPourCalcTaille_Cache clDessin(this);
        vReduitDesDimentionsDuCadreEx(clDessin, &rc, 4);
        nHauteur = rc.bottom - rc.top;
    }
    // With a line height of 18, heights from 1 to 16 answer true; 17 and above still count as
    // enough.
    return nHauteur > 0 && nHauteur < nGetHauteurMinSaiseMonoligne() - 1;
}

// No flag records the overflow: it is recognised by comparing the displayed text with the
// application's overflow text. An empty overflow text never matches.
bool CSaisie::_bAffichageEnOverflow() {
    if (m_eTypeSaisie != TYPESAISIE_NUMERIQUE) return false;
    CAny clTravail;
    const wchar_t* pszDebordement = sg::pszTexteDebordement(&clTravail);
    CTString sTexte;
    GetTextAffiche(&sTexte);
    return *pszDebordement && sTexte == pszDebordement;
}

bool CSaisie::bInPaint() {
    IVueChampSaisie* pi = _piGetVueTexte();
    return pi && pi->vbInPaint();
}

// ---------------------------------------------------------------------------
// Anchoring and dumps

void CSaisie::vDeferAutoRedim(STParamAncrage& stParam) {
    CChamp::vDeferAutoRedim(stParam);
    // Nothing is added for a multiline edit, without a list to queue the operations in, or when
    // the anchoring does not change the height.
    if (bMultiligne() || !stParam.pclOpResize || !(wGetFlagAutoResize() & ANCRAGE_HAUTEUR)) return;
    // A line edit that changes height is redrawn whole, its surroundings too.
    QWidget* pWidget = pGetWidget();
    stParam.pclOpResize->AjouteOperation(4, pWidget, this);
    stParam.pclOpResize->AjouteOperation(
        2, pWidget, this, tagRECT{-4000, -4000, nGetLargeur() + 4000, nGetHauteur() + 4000});
}

int CSaisie::vnGetTaillePourDump(unsigned nFlags) {
    // nGetSize returns 0 on success; a value whose size cannot be read counts for nothing.
    const auto nTailleAny = [](const CAny& cl) {
        TAILLEANY n = 0;
        return cl.nGetSize(&n) == 0 ? static_cast<int>(n) : 0;
    };
    // Bit 1 leaves out the size of the object itself. It is always passed to the base, because
    // sizeof(*this) below already includes the base part.
    int n = CChamp::vnGetTaillePourDump(nFlags | 1);
    if (!(nFlags & 1)) n += static_cast<int>(sizeof(*this));
    n += nTailleAny(m_clValeur);
    if (bTexteSansMasque()) n += nGetTextLength();
    n += nTailleAny(m_clBorneMin) + nTailleAny(m_clBorneMax);
    n += static_cast<int>(m_sSauveSaisie.nTaille() + m_sTexteSaisieAssistee.nTaille() + m_sTexteConseil.nTaille());
    if (m_pclSaisieAssistee) n += static_cast<int>(m_sLigneHistorique.nTaille());
    if (m_pclMasque) n += 40;
    return n;
}
