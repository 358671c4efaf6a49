// How a list box scrolls along its data axis beyond single steps: to a
// line, to its ends and by several lines; when its scroll bars exist, where
// they go, their range and thumb; the wheel over very tall lines and the
// finger; the empty space under the last line taken back; the automatic
// scrolling of a drag held past an edge; the columns of a multi-column
// list; the grip and edge zones of a resizable drop-down list.
//
// Over the scroll view when the list has one (its layout places the lines);
// a list without one still scrolls its stacked rows.
#include <QtCore/QRect>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gui/controles/Ascenseur.h"
#include "gui/fenetre/TouchScroller.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
namespace defilement_liste {

// Scroll codes of the wheel steps, down and up.
constexpr int CODE_MOLETTE_BAS = 2;
constexpr int CODE_MOLETTE_HAUT = 3;
// Codes of the scroll view's moves used here.
constexpr int CODE_FIN = 10;
// Unlike the codes around it, this one labels a change sent to _UpdateSCrollView: the last field
// of that record holds the pixels by which the wanted position passes the view's maximum.
constexpr int CODE_AU_DELA = 11;
constexpr int CODE_LIGNE_BAS = 16;
constexpr int CODE_DOIGT = 5;
constexpr int CODE_DOIGT_INERTIE = 6;
// Past this many lines the end grows the scroll view rather than stopping
// at its maximum.
constexpr int64_t SEUIL_CROISSANCE_FIN = 999;
// Past 32 bits of lines or of pixels a thumb unit stands for this many
// pixels.
constexpr int64_t SEUIL_ECHELLE_POUCE = 2147483647;
// At 3,000,050,000 pixels the bar holds 30,000 units, and reading it back gives 3,000,000,000: a
// scaled thumb places the list to within 100,000 pixels.
constexpr double ECHELLE_POUCE = 100000.0;
// A size or position of pixels as a 32-bit count, clamped.
int nBorneInt(double d) { return static_cast<int>(std::clamp<double>(d, INT32_MIN, INT32_MAX)); }
// The grip of a resizable drop-down, in units.
constexpr int TAILLE_GRIP_DD = 12;
// Non-client zones of a drop-down list.
constexpr int ZONE_ASC_V = 1;
constexpr int ZONE_ASC_H = 2;
constexpr int ZONE_GRIP = 7;
constexpr int ZONE_BORD_BAS = 9;
// Repaint flag of the band a scroll uncovers.
constexpr unsigned REPEINT_BANDE = 128;
// The selection flags of the automatic scrolling.
constexpr unsigned MODIF_SCROLLING_AUTO = 64;

}  // namespace defilement_liste
}  // namespace

// ---------------------------------------------------------------------------
// The finger's face

class CChampListe::CScrollableListe final : public IScrollable {
public:
    // The adapter keeps a plain reference because the list owns it through m_pclScrollable; it
    // must not be handed to anything that outlives the list.
    explicit CScrollableListe(CChampListe& cl) : m_clListe(cl) {}
    bool vbScrollHAllowed() override { return m_clListe.bAscenceurHNeeded(); }
    double vdGetFacteurScrollH() override { return 1.0; }
    // With lines stacked vertically, or without a layout or a view, a horizontal gesture shifts
    // the content sideways; otherwise it moves along the data. The answer is true even when
    // nothing moved.
    bool vbScrollH(const STInfoScroll& stInfo) override {
        CSCrollViewListe* pclVue = m_clListe.pclGetScrollView();
        // The layout is tested for null before its axis is read, so the order of these terms
        // matters.
        const bool bAxeY = !m_clListe.pclGetLayout() || m_clListe.pclGetLayout()->vbAxeDataY() || !pclVue;
        if (bAxeY) {
            const int n = m_clListe.nGetDecalageHorizontal() + stInfo.nPasX;
            // A step that would make the offset negative is dropped whole, not shortened: at
            // offset 5, a step of -8 leaves 5.
            if (n >= 0) m_clListe.SetDecalageHorizontal(n);
        } else if (stInfo.nPasX != 0) {
            m_clListe._bScrollDataAuDoigt(stInfo.nPasX, stInfo.nType == 0 ? 1 : 0);
        }
        return true;
    }
    bool vbScrollVAllowed() override { return true; }
    double vdGetFacteurScrollV() override { return 1.0; }
    // In the 90-degree mode a vertical gesture drives the horizontal offset, with the same refusal
    // of negative results as in vbScrollH; otherwise it scrolls the data.
    bool vbScrollV(const STInfoScroll& stInfo) override {
        if (m_clListe.vbModeRotation90()) {
            const int n = m_clListe.nGetDecalageHorizontal() + stInfo.nPasY;
            if (n >= 0) m_clListe.SetDecalageHorizontal(n);
        } else if (stInfo.nPasY != 0) {
            m_clListe._bScrollDataAuDoigt(stInfo.nPasY, stInfo.nType == 0 ? 1 : 0);
        }
        return true;
    }
    // The gesture goes to the axis it moved most along.
    bool vbScrollHV(const STInfoScroll& stInfo) override {
        // The totals of the gesture choose the axis, but the step of that axis is what gets
        // applied. Equal totals go to the vertical axis: 12 and -12 scroll vertically.
        return std::abs(stInfo.nTotalX) > std::abs(stInfo.nTotalY) ? vbScrollH(stInfo) : vbScrollV(stInfo);
    }
    bool vbAvecGestureBalayage(IDestBalayage** ppiDest) override { return m_clListe.vbAvecGestureBalayage(ppiDest); }
    bool vbAvecGesturePullToRefresh(IPullToRefreshGestureHandler**) override { return false; }

private:
    CChampListe& m_clListe;
};

// The deleter is defined here because delete needs the complete class, and CScrollableListe is
// defined in this file.
void CChampListe::LacheScrollable::operator()(CScrollableListe* p) const { delete p; }

// The adapter is created at the first request and reused afterwards. The pointer returned stays
// the property of the list, so callers must not delete it.
IScrollable* CChampListe::piGetScrollableListe() {
    if (!m_pclScrollable) m_pclScrollable.reset(new CScrollableListe(*this));
    return m_pclScrollable.get();
}

// Any non-zero integer is stored as 1. The flag reaches beyond the finger: _bDeplacementAuPixel
// tests it first, so setting it also makes the other moves of the list work by pixels.
void CChampListe::xSet_PropScrollAuDoigt(const CAny& clValeur, const STProp*) {
    m_bScrollAuDoigt = nGetINTFromCAnyValDefaut(clValeur, 0) != 0 ? 1 : 0;
}

void CChampListe::xGet_PropScrollAuDoigt(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bScrollAuDoigt != 0);
}

// ---------------------------------------------------------------------------
// Steps

void CChampListe::AscenceurVaSuivant(int nCode) {
    // Without a view or a layout the position is a plain line index. No bound is applied here, so
    // the request may be one past the last useful position and SetPosPremierVisible has to cope
    // with it.
    if (!m_pclScrollView.p || !m_pclLayout.p) {
        SetPosPremierVisible(m_nPremierVisible + 1);
        return;
    }
    if (bMultiColonne()) {
        __AscenceurHVaColonne(true);
        return;
    }
    _bAscenceurVaSuivantI(0, nCode);
}

void CChampListe::AscenceurVaPrecedent(int nCode) {
    if (!m_pclScrollView.p || !m_pclLayout.p) {
        SetPosPremierVisible(m_nPremierVisible - 1);
        return;
    }
    // A multi-column list steps by columns both ways.
    if (bMultiColonne()) {
        __AscenceurHVaColonne(false);
        return;
    }
    _bAscenceurVaPrecedentI(nCode);
}

void CChampListe::AscenceurVaPageUp(int nCode) {
    if (!m_pclScrollView.p || !m_pclLayout.p) {
        SetPosPremierVisible(m_nPremierVisible - nGetNbLignesVisibles());
        return;
    }
    _bAscenceurVaPageUpI(nCode);
}

void CChampListe::AscenceurVaPageDown(int nCode) {
    if (!m_pclScrollView.p || !m_pclLayout.p) {
        SetPosPremierVisible(m_nPremierVisible + nGetNbLignesVisibles());
        return;
    }
    _bAscenceurVaPageDownI(nCode);
}

// Moves by a signed number of single steps, positive towards the end, with the list and its
// vertical bar locked so that one repaint at the end replaces one per step.
void CChampListe::_AscenceurDeplace(long nLignes) {
    if (nLignes == 0) return;
    CChamp* pclBarre = pclGetAscenseurV();
    // The lock state is read before locking so that a lock already held by a caller is still in
    // force on return.
    const bool bVerrouille = (m_byFlags & FLAG_VERROU_MAJ) != 0;
    SetLockWindowUpdate(1, 0);
    if (pclBarre) pclBarre->SetLockWindowUpdate(1, 0);
    for (long i = 0; i < std::labs(nLignes); ++i) {
        if (nLignes > 0) {
            if (!m_pclScrollView.p || !m_pclLayout.p) {
                // The step reports nothing in this mode, so an unchanged first line is the sign
                // that the end is reached. This keeps a large count from looping uselessly.
                const long nAvant = m_nPremierVisible;
                AscenceurVaSuivant(defilement_liste::CODE_LIGNE_BAS);
                if (m_nPremierVisible == nAvant) break;
            } else if (!_bAscenceurVaSuivantI(0, defilement_liste::CODE_LIGNE_BAS)) {
                break;
            }
        } else {
            // Going up has no early stop: a count of -5 makes five calls, whatever the position.
            AscenceurVaPrecedent(0);
        }
    }
    if (pclBarre) pclBarre->SetLockWindowUpdate(0, 0);
    // The saved state is put back before the redraw requests; unlocking unconditionally would
    // cancel the caller's lock.
    SetLockWindowUpdate(bVerrouille ? 1 : 0, 0);
    _vRedrawScrollbarData();
    if (bVivant()) Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Positions

bool CChampListe::bAscenceurDataToutAuDebut() {
    // The position is a line index without a view and a pixel offset with one; both versions treat
    // a negative value as the start.
    if (!m_pclScrollView.p || !m_pclLayout.p) return m_nPremierVisible <= 0;
    return dGetPosPremierVisiblePixel() <= 0;
}

bool CChampListe::bFinDeListe() {
    const long n = llListeOccurrence();
    if (n <= 0) return true;
    if (!m_pclScrollView.p || !m_pclLayout.p) return m_nPremierVisible + nGetNbLignesVisibles() >= n;
    const STPointD stMax = m_pclScrollView.p->clGetPosMax();
    // Two tests can prove the end. This one compares the pixel position with the view's maximum
    // along the data axis.
    if (dGetPosPremierVisiblePixel() >= (m_pclLayout.p->vbAxeDataY() ? stMax.y : stMax.x)) return true;
    // Short of that maximum, the end is still reached when the last line, index n - 1, shows in
    // full with no partial line after it.
    return m_clCalcLigneVisible.nGetPosDernierVisibleEntierment() >= n - 1 && !m_clCalcLigneVisible.bDernierVisiblePartiel();
}

void CChampListe::AscenceurVaposAbsolueAvecDecalagePixel(long nLigne, int nDecalage) {
    if (!m_pclLayout.p) return;
    // The line is clamped to 0, but the pixel offset is added afterwards and is not. The layout
    // alone is required here; the scroll itself is left to _bSetPosScrollData.
    _bSetPosScrollData(m_pclLayout.p->dGetPosFromNumLigne(std::max(0L, nLigne)) + nDecalage, 0);
}

void CChampListe::AscenceurVaPremier() {
    // Guards against re-entry: moving to the start can lead back here, and the nested call must do
    // nothing while the outer one is still placing the list.
    if (m_bDansVaPremier) return;
    if (!m_pclScrollView.p || !m_pclLayout.p) {
        SetPosPremierVisible(0);
        return;
    }
    // Leaving before the flag is set matters: an exit between setting and clearing it would block
    // later calls.
    if (bAscenceurDataToutAuDebut()) return;
    m_bDansVaPremier = 1;
    _SetPosPremierVisibleAbsolu(0, 1, 0);
    _RepositionneAscenceurV();
    m_bDansVaPremier = 0;
    if (bVivant()) {
        Invalidate(nullptr, 0);
        _vRedrawScrollbarData();
    }
}

void CChampListe::AscenceurVaDernier(int, bool bSiPasALaFin, bool bLectureArriere) {
    // Lines added since the last refresh are part of the end.
    bSynchroniseLayout(false);
    // This test comes after the synchronisation; on an outdated layout, a list that has just grown
    // could still believe it is at its end.
    if (bSiPasALaFin && bFinDeListe()) return;
    const long n = llListeOccurrence();
    if (!m_pclScrollView.p || !m_pclLayout.p) {
        SetPosPremierVisible(n - nGetNbLignesVisibles());
        return;
    }
    // Past this point n - 1 is a valid line index.
    if (n <= 0) return;
    int nDecalage = 0;
    // The values 144 and 16 both lack bit 8, the one _nGetPosPourVisibleDernier tests, so the
    // rounding to a whole first line stays possible in either case.
    const long nPremier = _nGetPosPourVisibleDernier(n - 1, bLectureArriere ? 144 : 16, &nDecalage);
    const bool bY = m_pclLayout.p->vbAxeDataY();
    // The target is the start of the first line plus the part of it to hide: a line starting at
    // 900 with an offset of 7 gives 907.
    const double dPosition = m_pclLayout.p->dGetPosFromNumLigne(nPremier) + nDecalage;
    const STPointD stMax = m_pclScrollView.p->clGetPosMax();
    const double dMax = bY ? stMax.y : stMax.x;
    // A long list's content is only an estimate: the end grows it.
    if (dPosition > dMax && n > defilement_liste::SEUIL_CROISSANCE_FIN)
        _UpdateSCrollView(STModifChamp{defilement_liste::CODE_AU_DELA, -1, n, 0, dPosition - dMax});
    // The move comes after any growth of the view, otherwise the old maximum could stop it short
    // of the last line.
    _bSetPosScrollData(dPosition, defilement_liste::CODE_FIN);
}

void CChampListe::_SetPosPremierVisibleAbsolu(long nLigne, int, unsigned nFlags) {
    if (!m_pclScrollView.p || !m_pclLayout.p) {
        SetPosPremierVisible(nLigne);
        return;
    }
    _SetPosScrollDataLigne(nLigne, nFlags);
}

void CChampListe::_SetPosPremierVisibleRelatif(long nDelta, unsigned nFlags) {
    _SetPosPremierVisibleAbsolu(nGetPosPremierVisible() + nDelta, 0, nFlags);
}

void CChampListe::ListeUpdatePosition(long nLigne, unsigned nFlags) {
    // The position is set even when the window is not alive; the bar and the repaint wait for a
    // living one.
    _SetPosPremierVisibleAbsolu(nLigne, 0, nFlags);
    if (!bVivant()) return;
    _RepositionneAscenceurV();
    _vRedrawScrollbarData();
    Invalidate(nullptr, 0);
}

void CChampListe::ListeAffiche_Position(long nLigne) {
    AscenceurVaposAbsolue(nLigne);
    ListeAffiche_PartieVisible();
}

// Finds which first line puts nLigne at the bottom of the view. The result comes in two parts, the
// line returned and the pixels of it to hide in pnDecalage, and callers must add both to get a
// position.
long CChampListe::_nGetPosPourVisibleDernier(long nLigne, unsigned nFlags, int* pnDecalage) {
    *pnDecalage = 0;
    if (!m_pclLayout.p) return 0;
    const int64_t llFin = m_pclLayout.p->vnModuloAxeData(nLigne);
    double dReste = 0;
    int64_t llDelta = 0;
    // A memory list needs no reader: its lines are all there. The reader
    // steps back one more line when the user's own first line is shown.
    const bool bLigneUtilisateur = llListeOccurrence() > nListeOccurrence();
    int64_t llPremier = m_clCalcLigneVisible.nCalculPositionPourFin(std::max<int64_t>(0, llFin), 0, nullptr,
                                                                    bLigneUtilisateur, &dReste, &llDelta);
    if (!(nFlags & 8) && _bAccepteZoneVideSousDerniereLigne() && llDelta != 0) {
        llPremier = m_pclLayout.p->vnGetSuivantAxeData(llPremier);
        dReste = 0;
    }
    *pnDecalage = static_cast<int>(dReste);
    return static_cast<long>(std::max<int64_t>(0, llPremier));
}

// Brings a cut last line fully into view, by aligning it to the bottom in pixel mode or by one
// step forward in line mode.
void CChampListe::_ForceDerniereLigneEntreVisibleEntierement(long nLigne, int nCode) {
    if (!m_pclScrollView.p || !m_pclLayout.p) {
        _MontreLigneEnEntier(nLigne);
        return;
    }
    // In line mode nothing moves if the line is already the first visible one, since a step
    // forward would push it out of view at the top.
    if (_bDeplacementAuPixel(0))
        _MontreEnBas(nLigne);
    else if (nLigne != m_clCalcLigneVisible.nGetPosPremierVisible())
        _bAscenceurVaSuivantI(0, nCode);
}

void CChampListe::_MontreEnBas(long nLigne) {
    int nDecalage = 0;
    const long nPremier = _nGetPosPourVisibleDernier(nLigne, 0, &nDecalage);
    AscenceurVaposAbsolueAvecDecalagePixel(nPremier, nDecalage);
}

// Removes the pixel offset inside the first visible line, so that this line starts exactly at the
// edge of the view.
void CChampListe::_RAZDecalageData(int) {
    if (!m_pclScrollView.p || !m_pclLayout.p) return;
    const bool bY = m_pclLayout.p->vbAxeDataY();
    const STPointD stZone = m_pclScrollView.p->vclGetPosZoneVisible();
    // At position 0 the first line is already aligned, so its rectangle need not be computed.
    if ((bY ? stZone.y : stZone.x) == 0) return;
    // The zone goes back to the start of its partly hidden first line.
    const STRectD rc = m_pclLayout.p->vclGetRectFromLigne(m_clCalcLigneVisible.nGetPosPremierVisible(), 8);
    // Positions are doubles, so they are compared with a tolerance; an exact comparison could
    // trigger a scroll for a mere rounding residue.
    if (std::fabs(rc.x - stZone.x) >= 0.000001 || std::fabs(rc.y - stZone.y) >= 0.000001)
        _bSetPosScrollData(bY ? rc.y : rc.x, 0);
}

bool CChampListe::_bScrollDataAuDoigt(int nDelta, unsigned nFlags) {
    if (nDelta == 0) return true;
    // The start is cut to a whole pixel so that fractions do not pile up over a gesture: from
    // 120.7 a step of -5 goes to 115.
    const double dDepart = std::trunc(dGetPosPremierVisiblePixel());
    // Bit 1 of nFlags, which the finger's adapter sets when the gesture type is 0, selects the
    // inertia code. No bound is applied to the sum here.
    _bSetPosScrollData(dDepart + nDelta,
                       (nFlags & 1) ? defilement_liste::CODE_DOIGT_INERTIE : defilement_liste::CODE_DOIGT);
    UpdateWindow();
    return true;
}

void CChampListe::SetValeurPosition(long nLigne) {
    // An index outside the list, -1 included, means no current line: the combo values, the
    // selection and the focus are all cleared, and the scroll position is left alone.
    if (nLigne < 0 || nLigne >= llListeOccurrence()) {
        // The optimised combo's values become null.
        for (CAny* pcl : {&m_clValMemCombo, &m_clValAffCombo}) {
            pcl->SetPSTRX(L"");
            pcl->SetNull();
        }
        ListeDeselectionneTout();
        DonneFocusElement(-1, 0);
        return;
    }
    // While bInDessinZR is true nothing scrolls, yet the selection and the focus below are still
    // updated.
    if (m_pclScrollView.p && m_pclLayout.p && !bInDessinZR()) {
        const CCalcLigneVisibleDansScrollView& c = m_clCalcLigneVisible;
        // A last line that is cut at the bottom is brought fully into view, unless it is the only
        // one showing: a line taller than the view could never fit, and trying would move it for
        // nothing.
        if (nLigne == c.nGetPosDernierVisibleMemePartiel() && c.nGetNbVisiblePartiel() > 1 &&
            c.nGetNbAffichablePartiel() == c.nGetNbVisiblePartiel() && c.bDernierVisiblePartiel())
            _ForceDerniereLigneEntreVisibleEntierement(nLigne, 0);
        else if (nLigne < c.nGetPosPremierVisible())
            AscenceurVaposAbsolue(nLigne);
        else if (nLigne > c.nGetPosDernierVisibleMemePartiel())
            _MontreEnBas(nLigne);
    } else if (!bInDessinZR()) {
        _MontreLigneEnEntier(nLigne);
    }
    if (vbSelectionAutorisee()) {
        // The focus will not change for a line that already has it, so the repaint is requested
        // here, before the selection alters its look.
        if (nLigne == m_llLigneFocus && !bIsSelected(nLigne)) InvalidateElement(nLigne, 0);
        ListeSelectNL(nLigne);
    }
    DonneFocusElement(nLigne, 0);
}

// ---------------------------------------------------------------------------
// Scroll bars: need and conditions

bool CChampListe::_bAscenceurDataReallyNeeded(int nTaille) {
    // The cheap refusals come first: no room, no lines, or a drop-down that is closed and so has
    // nothing to scroll.
    if (nTaille == 0 || bEstVide()) return false;
    CChampCombo* pclCombo = nullptr;
    if (bEstDDCombo(&pclCombo) && pclCombo && !pclCombo->bComboOuverte()) return false;
    // The drop-down of an edit control's earlier entries, while closed.
    CSaisie* pclSaisie = nullptr;
    if (bEstDDSaisie(&pclSaisie) && pclSaisie && !pclSaisie->bListeDDFaaSauveSaisieEstOuverte()) return false;
    // A list that has left its start keeps its bar even if everything would now fit, otherwise the
    // user would have no bar to come back with.
    if (!bAscenceurDataToutAuDebut()) return true;
    // Without a synchronised layout the size is estimated: 50 lines of 18 pixels make 900, which
    // needs a bar in 400. The count is widened to 64 bits before the product so that long lists do
    // not overflow.
    if (!bSynchroniseLayout(false))
        return static_cast<int64_t>(nListeOccurrence()) * _nHauteurLigneLayout() > nTaille;
    // The view and the layout are used without a null test: success of bSynchroniseLayout is taken
    // to mean that both exist. The comparison is strict, so content that fits exactly needs no
    // bar.
    const STTailleD& st = m_pclScrollView.p->stGetTailleContenu();
    return (m_pclLayout.p->vbAxeDataY() ? st.cy : st.cx) > nTaille;
}

bool CChampListe::_bForceAscenceurV() {
    // The explicit setting wins before the drop-down and its widths are looked at.
    if (m_eCreeAscenceurV == CREE_ASC_TOUJOURS) return true;
    // A resizable drop-down whose lines are wider than it.
    return (_bEstDDComboAvecResize() || _bEstDDSaisieAvecResize()) && m_nLargeurContenu > nGetLargeurZoneClient();
}

bool CChampListe::_vbAscenceurVNeeded(int nHauteurInt) {
    // Several columns scroll horizontally, so the vertical bar is refused even under
    // CREE_ASC_TOUJOURS; this test must stay ahead of the forced case.
    if (bMultiColonne() || m_eCreeAscenceurV == CREE_ASC_JAMAIS) return false;
    if (_bForceAscenceurV()) return true;
    if (vbModeRotation90() ? m_nDecalageH > 0 : !bAscenceurDataToutAuDebut()) return true;
    // Measuring the need can ask the same question again. The nested call answers false, which
    // ends the recursion and lets the outer call conclude.
    if (m_bDansBesoinV) return false;
    m_bDansBesoinV = 1;
    const bool b = _vbAscenceurVReallyNeeded(nHauteurInt);
    m_bDansBesoinV = 0;
    return b;
}

// The two explicit settings decide without any measurement; the sizes count only for the
// remaining, automatic setting.
bool CChampListe::_vbAscenceurHNeeded(int nLargeurInt) {
    if (m_eCreeAscenceurH == CREE_ASC_JAMAIS) return false;
    if (m_eCreeAscenceurH == CREE_ASC_TOUJOURS) return true;
    return _vbAscenceurHReallyNeeded(nLargeurInt);
}

bool CChampListe::_vbAscenceurHReallyNeeded(int nLargeurInt) {
    // With several columns the data run horizontally, so the width is tested as the data size.
    // Otherwise only content strictly wider than the zone counts: 300 in 300 needs no bar.
    if (bMultiColonne()) return _bAscenceurDataReallyNeeded(nLargeurInt);
    return nLargeurInt < m_nLargeurContenu;
}

void CChampListe::SetConditionCreationAscenceur(int eCondition, bool bVertical) {
    (bVertical ? m_eCreeAscenceurV : m_eCreeAscenceurH) = eCondition;
    // The condition is stored before this test, so a setting made before the window lives is kept
    // and applied when its geometry is computed.
    if (!bVivant()) return;
    InvalidateNC();
    UpdateGeometry(0, 0);
    // A bar that may no longer show goes at once.
    if (eCondition == CREE_ASC_JAMAIS) {
        if (bVertical)
            UpdateGeometryAscenceurV();
        else
            UpdateGeometryAscenceurH();
    }
}

int CChampListe::veSetVisibleAscenceurXXX(int nQuoi, int nValeur) {
    // The automatic setting cannot be restored through this path: a value becomes either always or
    // never. A non-zero nQuoi designates the vertical bar.
    SetConditionCreationAscenceur(nValeur ? CREE_ASC_TOUJOURS : CREE_ASC_JAMAIS, nQuoi != 0);
    return 0;
}

int CChampListe::nGetHauteurMinSansAscenceurV() {
    // The frame's height is the difference between the two heights, and the content is added to
    // it: 200 - 190 + 640 gives 650. The sum is bounded because the content may exceed 32 bits.
    double d = nGetHauteur() - nGetHauteurZoneClient();
    if (m_pclScrollView.p) d += m_pclScrollView.p->stGetTailleContenu().cy;
    return defilement_liste::nBorneInt(d);
}

// ---------------------------------------------------------------------------
// Scroll bars: place, range and thumb

bool CChampListe::_bBarreAEchelle() {
    // The line count is tested first because it answers without a view.
    if (llListeOccurrence() > defilement_liste::SEUIL_ECHELLE_POUCE) return true;
    // Lines of many pixels pass 32 bits of pixels long before 32 bits of
    // lines: unscaled, the thumb could not reach the end.
    if (!m_pclScrollView.p) return false;
    const STTailleD& stC = m_pclScrollView.p->stGetTailleContenu();
    // The size is taken along the data axis; without a layout the vertical size is used.
    const double dTotal = (m_pclLayout.p && !m_pclLayout.p->vbAxeDataY()) ? stC.cx : stC.cy;
    return dTotal > static_cast<double>(defilement_liste::SEUIL_ECHELLE_POUCE);
}

// Turns pixels into bar units. Total, page and position must pass through the same conversion,
// since a bar given scaled and unscaled values would place its thumb wrongly.
int CChampListe::_nPixelsVersUniteBarre(double dPixels) {
    if (_bBarreAEchelle()) dPixels /= defilement_liste::ECHELLE_POUCE;
    return defilement_liste::nBorneInt(dPixels);
}

// The inverse conversion. It depends on the current content, so a unit must be converted under the
// scale it was produced with: 30,000 units mean 30,000 pixels on a short list.
double CChampListe::_dUniteBarreVersPixels(int32_t nUnites) {
    return _bBarreAEchelle() ? static_cast<double>(nUnites) * defilement_liste::ECHELLE_POUCE : static_cast<double>(nUnites);
}

void CChampListe::_GetRangeAscenceurData(int* pnTotal, int* pnPage) {
    *pnTotal = *pnPage = 0;
    // On failure both outputs stay 0; callers test the total and leave the range of the bar
    // untouched.
    if (!bSynchroniseLayout(false)) return;
    const bool bY = m_pclLayout.p->vbAxeDataY();
    const STTailleD& stC = m_pclScrollView.p->stGetTailleContenu();
    const STTailleD& stV = m_pclScrollView.p->stGetTailleVue();
    *pnTotal = _nPixelsVersUniteBarre(bY ? stC.cy : stC.cx);
    *pnPage = _nPixelsVersUniteBarre(bY ? stV.cy : stV.cx);
}

void CChampListe::UpdateGeometryAscenceurV() {
    CChampCombo* pclCombo = nullptr;
    // For a closed combo the bar is left as it is, neither shown nor removed.
    if (bEstDDCombo(&pclCombo) && pclCombo && !pclCombo->bComboOuverte()) return;
    if (!bVivant()) return;
    if (bAscenceurVNeeded()) {
        _ShowAscenceurV(0);
        _UpdateParamsAscenceurV();
    } else {
        _RemoveAscenceurV();
    }
}

void CChampListe::_vRedrawScrollbarData() {
    if (m_pclLayout.p && !m_pclLayout.p->vbAxeDataY())
        _RedrawHorzScrollbar();
    else
        _RedrawVertScrollbar();
}

// The range goes first so that the position is set against the current limits, not those of the
// earlier content.
void CChampListe::_UpdateParamsAscenceurV() {
    _UpdateRangeAscenceurV();
    _RepositionneAscenceurV();
}

void CChampListe::_UpdateRangeAscenceurV() {
    CAscenseur* pcl = pclGetAscenseurV();
    if (!pcl) return;
    int nTotal = 0, nPage = 0;
    vGetRangeAscenceurV(&nTotal, &nPage);
    if (nTotal <= 0) return;
    // The upper limit is inclusive, so 1000 units give 0 to 999. The page is at least 1, even for
    // a view of no height.
    pcl->SetRange(0, nTotal - 1, std::max(1, nPage));
}

void CChampListe::_RepositionneAscenceurV() {
    CAscenseur* pcl = pclGetAscenseurV();
    if (!pcl || !_bScrollbarXXXActive(pcl) || !pcl->bIsEnabled()) return;
    const int nPos = _nPixelsVersUniteBarre(dGetPosPremierVisiblePixel());
    // An unchanged position is not sent again, which spares the bar a useless update during
    // repeated refreshes.
    if (pcl->nGetPos() != nPos) pcl->SetPos(nPos, 1);
}

// The geometry is settled first, because it decides whether there is a bar to receive a range and
// a position.
void CChampListe::UpdateGeometryAscenceurH() {
    _UpdateGeometryAscenceurH(0);
    if (bAscenceurHNeeded()) _UpdateRangeAscenceurH();
    _RepositionneAscenceurH();
}

void CChampListe::_UpdateRangeAscenceurH() {
    CAscenseur* pcl = pclGetAscenseurH();
    if (!pcl) return;
    // With several columns the bar follows the data, so its range comes from the content of the
    // view and not from the width of the lines.
    if (bMultiColonne()) {
        int nTotal = 0, nPage = 0;
        _GetRangeAscenceurData(&nTotal, &nPage);
        if (nTotal > 0) pcl->SetRange(0, nTotal - 1, std::max(1, nPage));
        return;
    }
    // At least 1, so that an empty content gives the range 0 to 0 rather than 0 to -1.
    const int r = std::max(1, m_nLargeurContenu), p = nGetLargeurZoneClient();
    pcl->SetRange(0, r - 1, std::max(1, p));
    const FEN_ETAT e = static_cast<CChamp*>(pcl)->eGetState();
    // The state of the bar must match the widths: greyed although 350 pixels of content exceed
    // 200, or active although everything fits, it has its geometry recomputed.
    if ((m_eCreeAscenceurH == CREE_ASC_TOUJOURS && p < r && e == FEN_GRISE_4) || (e == FEN_ACTIF && p >= r))
        _UpdateGeometryAscenceurH(1);
}

void CChampListe::_RepositionneAscenceurH() {
    CAscenseur* pcl = pclGetAscenseurH();
    if (!pcl || !static_cast<CChamp*>(pcl)->bVivant()) return;
    int nPos = m_nDecalageH;
    if (bMultiColonne() && m_pclScrollView.p && m_pclLayout.p) nPos = static_cast<int>(dGetPosPremierVisiblePixel());
    if (pcl->nGetPos() != nPos) pcl->SetPos(nPos, 1);
}

int64_t CChampListe::_nGetPosTrackerV(unsigned long) {
    CAscenseur* pcl = pclGetAscenseurV();
    if (!pcl) return 0;
    int nMin = 0, nMax = 0, nPage = 0;
    pcl->GetRange(&nMin, &nMax, &nPage);
    // The thumb in the bar's units (_stGetPosScrollData scales it).
    return std::min<int64_t>(pcl->nGetPos(), std::max<int64_t>(0, int64_t{nMax} - nPage + 1));
}

int CChampListe::_nGetPosTrackerH(unsigned long nPos) {
    if (CAscenseur* pcl = pclGetAscenseurH()) return pcl->nGetPos();
    // Without a bar the position is taken from the upper 16 bits of the message value: 0x00780005
    // gives 0x78, or 120.
    return static_cast<int>((nPos >> 16) & 0xFFFF);
}

// Tells whether a scroll changes the thumb on screen. On a long list many small moves land on the
// same thumb pixel, and the bar then needs no redraw. A horizontal data axis skips the comparison
// and answers true.
bool CChampListe::_bChangeValeurVScrollChangeVue(const STInfoPosSCroll& stInfo) {
    const bool bY = !m_pclLayout.p || m_pclLayout.p->vbAxeDataY();
    CAscenseur* pcl = bY ? pclGetAscenseurV() : pclGetAscenseurH();
    if (!pcl) return false;
    if (!bY) return true;
    int nMin = 0, nMax = 0, nPage = 0;
    pcl->GetRange(&nMin, &nMax, &nPage);
    int p1 = 0, t1 = 0, r1 = 0, p2 = 0, t2 = 0, r2 = 0;
    pcl->GetPosEtTailleThumbSelonParam_V(nMin, nMax, _nPixelsVersUniteBarre(stInfo.dAncienY), &p1, &t1, &r1);
    pcl->GetPosEtTailleThumbSelonParam_V(nMin, nMax, _nPixelsVersUniteBarre(stInfo.dNouveauY), &p2, &t2, &r2);
    return p1 != p2 || t1 != t2;
}

// The same comparison for a change of content size, at an unchanged position. With no earlier size
// there is nothing to compare, so a redraw is requested.
bool CChampListe::_bChangeRangeVScrollChangeVue(double dAncienneTaille, double dNouvelleTaille) {
    CAscenseur* pcl = pclGetAscenseurV();
    if (!pcl) return false;
    if (dAncienneTaille <= 0) return true;
    int p1 = 0, t1 = 0, r1 = 0, p2 = 0, t2 = 0, r2 = 0;
    const int nPos = pcl->nGetPos();
    pcl->GetPosEtTailleThumbSelonParam_V(0, _nPixelsVersUniteBarre(dAncienneTaille) - 1, nPos, &p1, &t1, &r1);
    pcl->GetPosEtTailleThumbSelonParam_V(0, _nPixelsVersUniteBarre(dNouvelleTaille) - 1, nPos, &p2, &t2, &r2);
    return p1 != p2 || t1 != t2;
}

void CChampListe::__vUpdateParamsOnChangeOccurrence(unsigned nFlags, long nAncien, long nNouveau,
                                                    double dAncienneTaille) {
    if (!bVivant()) return;
    auto bActive = [this](CAscenseur* pcl) {
        return _bScrollbarXXXActive(pcl) && static_cast<CChamp*>(pcl)->bIsEnabled();
    };
    // The state of the bars is recorded before the view is updated, because the final choice
    // compares what was shown with what is now needed.
    const bool bEtaitV = bActive(pclGetAscenseurV());
    const bool bDoitV = m_eCreeAscenceurV == CREE_ASC_TOUJOURS || _bForceAscenceurV() || bEtaitV;
    const bool bEtaitH = bActive(pclGetAscenseurH()) || m_eCreeAscenceurH == CREE_ASC_TOUJOURS;
    if (m_pclScrollView.p && m_pclLayout.p)
        _UpdateSCrollView(STModifChamp{(nFlags & 0x10000) ? 2 : 1, nNouveau - 1, nNouveau, nFlags, 0});
    // The life of the window is checked again because the update of the view has run in between.
    if (!bVivant()) return;
    // The focus must not point past the end: with focus on 9 and 7 lines left it becomes 6, and
    // with no line left it becomes -1.
    if (m_llLigneFocus >= nNouveau) m_llLigneFocus = nNouveau - 1;
    const bool bRotation = vbModeRotation90();
    const bool bBesoinV = bAscenceurVNeeded();
    const bool bBesoinH = dwGetId() == 102 || bAscenceurHNeeded();
    if (!bRotation) {
        // One line more on a list that already shows its bar moves nothing
        // of the bar but its range.
        if (!(bDoitV && bBesoinV && nNouveau == nAncien + 1)) CChamp::_UpdateGeometryAscenceurV(0);
        if (bBesoinV) _UpdateParamsAscenceurV();
    }
    if (bBesoinH && (bMultiColonne() || bRotation)) UpdateGeometryAscenceurH();
    // When both bars keep their presence, the client area has the same size and only the bars may
    // need a repaint.
    if (bEtaitH == bBesoinH && bEtaitV == bBesoinV) {
        if (bBesoinV && (nFlags & 1) && m_pclScrollView.p &&
            _bChangeRangeVScrollChangeVue(dAncienneTaille, m_pclScrollView.p->stGetTailleContenu().cy))
            InvalidateAscenceurV();
        if (bBesoinH && (bRotation || (bMultiColonne() && (nFlags & 1)))) InvalidateAscenceurH();
        return;
    }
    // A bar came or went: the client area changed.
    if (!m_bEnChangeAgencement) InvalidateNC();
}

void CChampListe::onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve) {
    CChamp::onChangePlanFenetre(nPlanAvant, nPlanApres, nFlags, ppReserve);
    // A list still at its start needs no refresh of the bar here; one that has scrolled has its
    // range and position sent again.
    if (bIsVisible() && !bAscenceurDataToutAuDebut()) _UpdateParamsAscenceurV();
}

// ---------------------------------------------------------------------------
// Drop-down grip and edges

int CChampListe::nGeTailleGipDD_API() { return nConvertKVKMVersAPI(defilement_liste::TAILLE_GRIP_DD); }

// The horizontal bar gives up its right end to the grip of a resizable drop-down, but keeps the
// base rectangle when an active vertical bar is present.
void CChampListe::_vGetRectHScrollbar(tagRECT* prc) {
    CChamp::_vGetRectHScrollbar(prc);
    if (!prc || !(_bEstDDComboAvecResize() || _bEstDDSaisieAvecResize())) return;
    if (_bScrollbarXXXActive(pclGetAscenseurV())) return;
    prc->right -= nGeTailleGipDD_API();
}

int CChampListe::eGetZoneFromPointNC(const tagPOINT& pt) {
    tagPOINT stDecalage{0, 0};
    GetOffsetZoneClient(&stDecalage);
    if (_bEstDDComboAvecResize() || _bEstDDSaisieAvecResize()) {
        const int w = nGetLargeur(), h = nGetHauteur(), g = nGeTailleGipDD_API();
        // The grip is tested before the bottom edge because the two overlap in the corner. For a
        // 200 by 150 list and a 12-pixel grip, it covers x 188 to 199 and y 138 to 149.
        if (pt.x >= w - g && pt.x < w && pt.y >= h - g && pt.y < h) return defilement_liste::ZONE_GRIP;
        // The thickness of the bottom edge is what remains under the interior: 150 - 2 - 145
        // leaves 3 pixels, y 147 to 149.
        const int nBord = h - stDecalage.y - nGetHauteurInt();
        if (nBord > 0 && pt.y >= h - nBord && pt.y < h && pt.x >= 0 && pt.x < w) return defilement_liste::ZONE_BORD_BAS;
    }
    // This test expects client coordinates, hence the subtraction. Results other than 1 and 2 are
    // reported as 0, no zone.
    const int e = eGetZoneFromPosNC(pt.x - stDecalage.x, pt.y - stDecalage.y);
    return e == 2 ? defilement_liste::ZONE_ASC_H : e == 1 ? defilement_liste::ZONE_ASC_V : 0;
}

// ---------------------------------------------------------------------------
// Repaint by scrolling

bool CChampListe::_bScrollVerticalAvecApiOk() { return bVivant() && !bEstTranslucide() && !bLignesTransparentes(); }

void CChampListe::vScrollVertical(int nDelta, unsigned nFlags) {
    if (!bVivant() || m_bEnChangeAgencement) return;
    // Moving pixels works only if they belong to the list alone. With translucency or transparent
    // lines they include what lies behind, which must not move, so everything is repainted.
    if (!pGetWidget() || !_bScrollVerticalAvecApiOk()) {
        Invalidate(nullptr, nFlags);
        return;
    }
    if (nDelta == 0) return;
    tagRECT rcDeplace{}, rcDecouvert{};
    _vGetRectScrollVertical(nDelta, &rcDeplace, &rcDecouvert);
    const tagRECT rcZone{0, 0, nGetLargeurZoneClient(), nGetHauteurZoneClient()};
    // The sign is reversed because the pixels go against the scroll: advancing by 20 moves the
    // image up by 20 and uncovers a band at the bottom.
    _DeplacePixelsClient(0, -nDelta, rcZone, rcDecouvert, defilement_liste::REPEINT_BANDE | nFlags);
}

tagRECT CChampListe::_rcClientVersWidget(const tagRECT& rc) {
    // Where the view paints the client area: inside the frames.
    tagRECT rcClient{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(this, nullptr, &rcClient);
    const int dx = rcClient.left, dy = rcClient.top;
    // A pure translation: the width and height of the rectangle do not change.
    return tagRECT{rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
}

// Shifts the pixels already painted, then repaints only the uncovered band. Both rectangles are
// expected in client coordinates.
void CChampListe::_DeplacePixelsClient(int nDx, int nDy, const tagRECT& rcZone, const tagRECT& rcDecouvert,
                                       unsigned nFlags) {
    QWidget* pWidget = pGetWidget();
    if (!pWidget) return;
    // The widget has the client zone at the client area's offset.
    const tagRECT rc = _rcClientVersWidget(rcZone);
    // QRect takes a width and a height, not the right and bottom edges held by tagRECT.
    const QRect rcQt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    if (!rcQt.isEmpty()) pWidget->scroll(nDx, nDy, rcQt);
    // The band is passed in client coordinates because Invalidate makes the translation itself;
    // converting it here too would offset it twice.
    Invalidate(&rcDecouvert, nFlags);
}

void CChampListe::Invalidate(const tagRECT* prc, unsigned nFlags) {
    // The list's own rectangles are client ones: the widget's repaint takes
    // them where the view paints the client area. A non-client one (flag 1:
    // a scroll bar's frame) repaints the whole widget.
    if (!prc || (nFlags & 1)) {
        CChamp::Invalidate(prc, nFlags);
        return;
    }
    _InvalidateDansWidget(_rcClientVersWidget(*prc), nFlags);
}

// ---------------------------------------------------------------------------
// Wheel

bool CChampListe::_bDeplacementAuPixel(int) {
    // The finger setting outranks the restrictions below: with direct access, the other pixel
    // setting is ignored if lines have diverse heights or the bar does not move within the file.
    if (m_bScrollAuDoigt) return true;
    if (bAccesDirect() && (!m_bDeplaceDansFichierSurAscenceur || _vbHauteurLigneDiverse())) return false;
    return m_bDeplacementAuPixel != 0;
}

bool CChampListe::vbElementsTresHautWheel() {
    if (!_bDeplacementAuPixel(0) && !m_bDeplacementAuPixel) return false;
    // Three default lines filling the view are enough to call them very tall: 3 x 40 = 120 in a
    // view of 110. Failing that, room for fewer than four lines gives the same answer.
    if (3 * nHauteurDefautLigneCache() >= nGetHauteurZoneClient()) return true;
    return m_clCalcLigneVisible.nGetNbAffichablePartiel() < 4;
}

void CChampListe::vAscensceurDeplWheelElemTresHaut(bool bHaut) {
    if (!m_pclScrollView.p || !m_pclLayout.p) {
        bHaut ? AscenceurVaPrecedent(0) : AscenceurVaSuivant(0);
        return;
    }
    if (bHaut) {
        // A first line that is partly hidden is aligned before moving to the previous one, so its
        // top is not skipped; the next notch then changes line.
        if (_nGetDecalagePremierVisible() != 0) {
            _RAZDecalageData(1);
            _RepositionneAscenceurV();
        } else {
            _bAscenceurVaPrecedentI(0);
        }
        return;
    }
    // Going down, a cut last line is shown whole before the list advances by a step. The target is
    // the line after the last whole one, or one row further in several columns: 7 + 3 = 10 for
    // three columns.
    if (m_clCalcLigneVisible.bDernierVisiblePartiel()) {
        const int64_t llLigne =
            m_clCalcLigneVisible.nGetPosDernierVisibleEntierment() + std::max(1, bMultiColonne() ? nGetNbColonneListe() : 1);
        _ForceDerniereLigneEntreVisibleEntierement(static_cast<long>(llLigne), defilement_liste::CODE_MOLETTE_BAS);
    } else {
        _bAscenceurVaSuivantI(0, defilement_liste::CODE_MOLETTE_BAS);
    }
}

// Very tall lines are handled first because an ordinary step could jump over parts never seen.
// Several columns and stacked rows then go through the general steps, the rest through the view
// with the wheel codes.
void CChampListe::_PasMolette(bool bHaut) {
    if (vbElementsTresHautWheel()) {
        vAscensceurDeplWheelElemTresHaut(bHaut);
        return;
    }
    if (!m_pclScrollView.p || !m_pclLayout.p || bMultiColonne()) {
        bHaut ? AscenceurVaPrecedent(0) : AscenceurVaSuivant(0);
        return;
    }
    if (bHaut)
        _bAscenceurVaPrecedentI(defilement_liste::CODE_MOLETTE_HAUT);
    else
        _bAscenceurVaSuivantI(0, defilement_liste::CODE_MOLETTE_BAS);
}

// ---------------------------------------------------------------------------
// Empty space under the last line

bool CChampListe::_vbScrollSiLignesVidesEnBasParam(long nExtra) {
    // At the start there is nothing to take back: a short list may leave space below it, and
    // scrolling cannot fill that.
    if (bEstVide() || !m_pclScrollView.p || !m_pclLayout.p || bAscenceurDataToutAuDebut()) return false;
    const bool bY = m_pclLayout.p->vbAxeDataY();
    const STTailleD stTotal = m_pclLayout.p->vclGetTailleTouteLigne(&m_clCacheHauteur);
    double dBas = bY ? stTotal.cy : stTotal.cx;
    if (nExtra != -1) {
        const int64_t llDebut = m_clCalcLigneVisible.nGetPosPremierVisible() + 1;
        for (long i = 0; i < nExtra; ++i) dBas += nHauteurLigne(static_cast<long>(llDebut + i));
    }
    const STRectD rc = m_pclScrollView.p->clGetRectZoneVisible();
    const double dFinVisible = bY ? rc.y + rc.cy : rc.x + rc.cx;
    // The comparison is between the end of the visible zone and the end of the lines: 500 against
    // 460 leaves 40 empty pixels, and equality leaves none.
    if (dFinVisible <= dBas) return false;
    // By pixels a gap can be closed exactly, so its presence is enough to scroll.
    if (_bDeplacementAuPixel(0) || nExtra != -1) return true;
    int nDecalage = 0;
    const long nPremier = _nGetPosPourVisibleDernier(static_cast<long>(llListeOccurrence()) - 1, 64, &nDecalage);
    // By whole lines some gap may be unavoidable. If the end position is already the current one,
    // scrolling would change nothing, and answering true would repeat the move for no gain.
    return !(nPremier == m_clCalcLigneVisible.nGetPosPremierVisible() && nDecalage == 0);
}

bool CChampListe::_bScrollSiLignesVidesEnBas(int) {
    if (!_vbScrollSiLignesVidesEnBasParam(-1)) return false;
    // The list has no data file that fills from its end: it goes to its end.
    AscenceurVaDernier(1, false, false);
    return true;
}

// ---------------------------------------------------------------------------
// Automatic scrolling of a drag

void CChampListe::vOnTimerScrollingAuto(bool bHaut, bool bSansSelection) {
    if (bEstVide()) return;
    long nLigne = 0;
    const bool bVue = m_pclScrollView.p && m_pclLayout.p;
    if (bHaut) {
        AscenceurVaPrecedent(0);
        nLigne = nGetPosPremierVisible();
    } else {
        AscenceurVaSuivant(0);
        // The line that follows the drag is the last whole one, read after the step so that the
        // selection extends to what has just appeared. The upward case likewise takes the new
        // first line.
        nLigne = bVue ? static_cast<long>(m_clCalcLigneVisible.nGetPosDernierVisibleEntierment())
                      : nGetDernierEntierementVisible();
    }
    if (bSansSelection || nLigne < 0) return;
    _vRedrawScrollbarData();
    // The selection may run user code that closes the list. The reference keeps the object valid
    // until nRelease, after which no member may be touched.
    AddRef();
    const PFNActionSelection pfn = bMultiSelection() ? &CChampListe::_SelectRangeToUser : &CChampListe::_ListeSelectNLUser;
    // Surviving the user code is not enough: the window must also still be alive before it
    // receives the focus.
    const bool bSurvit = _vbUserModification(pfn, nLigne, defilement_liste::MODIF_SCROLLING_AUTO) && bVivant();
    if (bSurvit) DonneFocusElement(nLigne, 0);
    nRelease();
}

// ---------------------------------------------------------------------------
// Columns of a multi-column list

void CChampListe::__AscenceurHVaColonne(bool bAvant) {
    // The step is the width of one column, 100 for 300 pixels and three columns. The minimum of 1
    // avoids a division by zero.
    const int nColonne = nGetLargeurZoneClient() / std::max(1, nGetNbColonneListe());
    _bSetPosScrollData(dGetPosPremierVisiblePixel() + (bAvant ? nColonne : -nColonne), 3);
}

void CChampListe::_AscenceurHVaPositionFromUser(int nPosition) {
    if (!m_pclLayout.p) return;
    // A thumb position can fall in the middle of a column, so the layout moves it to the start of
    // a line first.
    _bSetPosScrollData(m_pclLayout.p->ForcePosSurDebutLigne(nPosition), 3);
    _RedrawHorzScrollbar();
}

// Translates the codes of the horizontal bar into column moves. In right-to-left reading the
// direction of the steps is reversed, and the left end of the bar is the end of the list.
void CChampListe::_onHScrollMulticolonne(int nCode, unsigned long nPos) {
    const bool bRTL = vbDroiteAGauche();
    switch (nCode) {
        case 0:
        case 2: __AscenceurHVaColonne(bRTL); break;
        case 1:
        case 3:
        case 7: __AscenceurHVaColonne(!bRTL); break;
        case 4:
        // Dragging and releasing the thumb share one path, so the list follows the thumb while it
        // moves.
        case 5: _AscenceurHVaPositionFromUser(_nGetPosTrackerH(nPos)); break;
        case 6:
            if (bRTL)
                AscenceurVaDernier(1, true, false);
            else
                AscenceurVaPremier();
            break;
        // Nothing moves for this code; the bar is only redrawn in its settled state.
        case 8: _RedrawHorzScrollbar(); break;
        default: return;
    }
}
