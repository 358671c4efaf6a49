// The data scroll bar of a list: its actions, the thumb turned into a pixel
// and a line over a 32-bit range, the moves prepared on a data file in
// direct access, the row cache kept to the visible rows, the drag to the
// end of a large file, and the visible part reread from the file.
//
// In direct access the line count may still be an estimate and moving far
// means reading records: a move longer than a page jumps the cache window
// straight to its target, and a thumb dropped within a thousandth of the
// end shows the true end without reading the file on the way.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "gui/champ/TientChamp.h"
#include "gui/controles/Ascenseur.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/moteur/MoteurNQ.h"

namespace {
namespace ascenseur_data {

// Scroll codes of the moves used here.
constexpr int RAISON_PAS_BARRE = 3;
constexpr int RAISON_SANS_NOTIFICATION = 7;
constexpr int RAISON_TOUT_DELTA = 11;
constexpr int RAISON_POUCE = 12;
constexpr int RAISON_POUCE_FIN_LUE = 13;
constexpr int RAISON_DERNIER_PAS = 16;
// A line within this share of the line count from the end is at the end.
constexpr double PART_FIN = 0.001;
// Resizes of the cache at most for one update with automatic heights.
constexpr int MAX_REDIMENSIONNEMENTS = 10;

double dSurAxe(const CPointF& pt, bool bY) { return bY ? pt.y : pt.x; }
double& rSurAxe(CPointF& pt, bool bY) { return bY ? pt.y : pt.x; }

// The file position of a direct access held over a move of its window:
// saved on construction, given back (the record read again) and freed on
// destruction.
class CGardePositionAD {
public:
    explicit CGardePositionAD(CAccesDirect& clAD)
        : m_clAD(clAD), m_h(clAD.bAvecFichier() ? clAD.hSauvePositionNQ(true) : -1) {}
    ~CGardePositionAD() {
        if (m_h != -1) m_clAD.bRetourPositionNQEx(m_h, CMoteurNQ::RETOUR_4, 0);
    }
    CGardePositionAD(const CGardePositionAD&) = delete;
    CGardePositionAD& operator=(const CGardePositionAD&) = delete;

private:
    CAccesDirect& m_clAD;
    int32_t m_h;
};

// The reference line the scroll hand-off carries (the line after the last
// whole one before the move), placed by the layout as it stands once the
// rows moved: lines that left or joined the row cache change the heights
// above it. The hand-off carries the pixel it had before the move.
double dGetPosLigneOrigLayout(CLayoutManager_Base& clLayout, const STDataPourDelegue& stData) {
    if (stData.llApresDernierEntier < 0) return stData.dPosApresDernierEntier;
    return clLayout.dGetPosFromNumLigne(stData.llApresDernierEntier);
}

}  // namespace ascenseur_data
}  // namespace

namespace asc_data = ascenseur_data;

// ---------------------------------------------------------------------------
// The bar: position, look, parameters

int CChampListe::_vnGetPosAscenceurData() {
    if (!m_pclScrollView.p || !m_pclLayout.p) return 0;
    // In the bar's units (scaled past 32 bits, _bBarreAEchelle).
    return _nPixelsVersUniteBarre(dGetPosPremierVisiblePixel());
}

void CChampListe::_RepositionneAscenceurData() {
    // The vertical bar has its own upkeep (tables move it through columns
    // in vertical mode); the horizontal one when it carries the data axis.
    if (_bAscenceurDataAxeY()) return _RepositionneAscenceurV();
    CAscenseur* pcl = pclGetAscenseurH();
    if (!pcl || !_bScrollbarXXXActive(pcl) || !pcl->bIsEnabled()) return;
    const int nPos = _vnGetPosAscenceurData();
    if (pcl->nGetPos() != nPos) pcl->SetPos(nPos, 1);
}

void CChampListe::_RepositionneAscenceurDataApresChangePos(const STInfoPosSCroll& stInfo) {
    if (bInDessinZR()) return;
    _RepositionneAscenceurData();
    if (!_bChangeValeurVScrollChangeVue(stInfo)) return;
    if (stInfo.nAction == asc_data::RAISON_PAS_BARRE)
        _vRedrawScrollbarData();
    else
        _vInvalidateScrollbarData();
}

void CChampListe::_vInvalidateScrollbarData() {
    tagRECT rc{0, 0, 0, 0};
    if (_bAscenceurDataAxeY())
        _vGetRectVScrollbar(&rc);
    else
        _vGetRectHScrollbar(&rc);
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    // A non-client rectangle.
    Invalidate(&rc, 1);
}

void CChampListe::_vUpdateParamsAscenceurData() {
    if (bMultiColonne()) return;
    CAscenseur* pcl = pclGetAscenseurV();
    if (!pcl) return;
    CChamp* pclBarre = pcl;
    if ((m_eCreeAscenceurV == CREE_ASC_TOUJOURS || _bForceAscenceurV()) &&
        !_bAscenceurDataReallyNeeded(nGetHauteurZoneClient())) {
        _SetStateScrollBarXX(pcl, 0, 0);
        return;
    }
    if (pclBarre->eGetState() != FEN_ACTIF) {
        _SetStateScrollBarXX(pcl, 0, 1);
        InvalidateAscenceurV();
    }
    _UpdateRangeAscenceurV();
    _RepositionneAscenceurData();
}

// ---------------------------------------------------------------------------
// Actions of the data scroll bar

void CChampListe::_onScrollData(int nCode, unsigned long nParam) {
    // An open combo column of a table closes first.
    _vFermeColonneCombo();
    const bool bY = _bAscenceurDataAxeY();
    // The hidden lines the tooltip counts hold for one drag only (a bar gone
    // ends the drag too).
    const bool bBarre = (bY ? pclGetAscenseurV() : pclGetAscenseurH()) != nullptr;
    m_bSuiviPouce = bBarre && nCode == 5;
    if (!m_bSuiviPouce) {
        m_tabLignesCacheesBulle.clear();
        m_llNbLignesBulle = -1;
    }
    if (!bBarre) return;
    // A horizontal data axis of a right-to-left layout runs backwards.
    const bool bMiroir = !bY && vbDroiteAGauche();
    switch (nCode) {
        case 0: bMiroir ? AscenceurVaSuivant(3) : AscenceurVaPrecedent(3); break;
        case 1: bMiroir ? AscenceurVaPrecedent(3) : AscenceurVaSuivant(3); break;
        case 2: bMiroir ? AscenceurVaPageDown(3) : AscenceurVaPageUp(3); break;
        case 3: bMiroir ? AscenceurVaPageUp(3) : AscenceurVaPageDown(3); break;
        case 4: {
            const STPosScrollData st = _stGetPosScrollData(nParam);
            if (m_pclScrollView.p && m_pclLayout.p)
                _bSetPosScrollData(st.dPixel, asc_data::RAISON_POUCE);
            else
                SetPosPremierVisible(static_cast<long>(nParam));
            break;
        }
        case 5: {
            const STPosScrollData st = _stGetPosScrollData(nParam);
            _vLanceAffichageBulleAutoOnScroll(static_cast<long>(st.llLigne), 0);
            if (!m_pclScrollView.p || !m_pclLayout.p) {
                SetPosPremierVisible(static_cast<long>(nParam));
            } else if (bAccesDirect() && !m_bDeplaceDansFichierSurAscenceur) {
                // Only the thumb follows: the file is read when it is let go.
                if (CAscenseur* pcl = bY ? pclGetAscenseurV() : pclGetAscenseurH()) pcl->SetPos(st.nPouce, 1);
            } else {
                _bSetPosScrollData(st.dPixel, asc_data::RAISON_POUCE);
            }
            break;
        }
        case 6: bMiroir ? AscenceurVaDernier(1, true, false) : AscenceurVaPremier(); break;
        case 7: bMiroir ? AscenceurVaPremier() : AscenceurVaDernier(1, true, false); break;
        case 8: break;
        default: return;
    }
    _vRedrawScrollbarData();
}

CChampListe::STPosScrollData CChampListe::_stGetPosScrollData(unsigned long nParam) {
    if (!m_pclLayout.p) return {};
    const int32_t nPouce = _bAscenceurDataAxeY() ? static_cast<int32_t>(_nGetPosTrackerV(nParam)) : _nGetPosTrackerH(nParam);
    return _stGetPosScrollDataDepuisPouce(nPouce);
}

CChampListe::STPosScrollData CChampListe::_stGetPosScrollDataDepuisPouce(int32_t nPouce) {
    STPosScrollData st;
    if (!m_pclLayout.p) return st;
    // In 64 bits: a scaled thumb reaches pixels far past 32 bits.
    st.nPouce = nPouce;
    st.dPixel = _dUniteBarreVersPixels(nPouce);
    if (!_bDeplacementAuPixel(1)) {
        st.dPixel = m_pclLayout.p->ForcePosSurDebutLigne(st.dPixel);
        if (_bBarreAEchelle()) st.nPouce = _nPixelsVersUniteBarre(std::trunc(st.dPixel));
    }
    CPointF pt{0, 0};
    asc_data::rSurAxe(pt, m_pclLayout.p->vbAxeDataY()) = st.dPixel;
    st.llLigne = m_pclLayout.p->vnGetLigneFromPos(pt, layout_flag::AVEC_HAUT);
    return st;
}

// ---------------------------------------------------------------------------
// Moving the visible zone

bool CChampListe::_bSetPosScrollData(double dPosition, int nRaison) {
    if (!m_pclScrollView.p || !m_pclLayout.p) return false;
    const bool bY = m_pclLayout.p->vbAxeDataY();
    CPointF st = m_pclScrollView.p->vclGetPosZoneVisible();
    asc_data::rSurAxe(st, bY) = dPosition;
    // A move asked while another one is under way waits, except a silent one.
    if (nRaison != asc_data::RAISON_SANS_NOTIFICATION && m_pclScrollView.p->bChangementEnCours()) return false;
    if (nRaison == asc_data::RAISON_POUCE && bAccesDirect()) {
        CPointF pt{0, 0};
        asc_data::rSurAxe(pt, bY) = dPosition;
        const int64_t llCible = m_pclLayout.p->vnGetLigneFromPos(pt, layout_flag::ELEMENT);
        if (llCible >= 0 && _bPositionEstALaFinGrosFichier(static_cast<long>(llCible))) {
            // The thumb near the end of a large file shows the last line at
            // the bottom.
            _UpdateLayout(1, -1, 0);
            int nDecalage = 0;
            const long nPremier = _nGetPosPourVisibleDernier(vnListeOccurrenceAvecTotaux() - 1, 24, &nDecalage);
            asc_data::rSurAxe(st, bY) = m_pclLayout.p->dGetPosFromNumLigne(nPremier) + nDecalage;
            if (_vbLitFichierDansPosPourVisibleDernier()) nRaison = asc_data::RAISON_POUCE_FIN_LUE;
        }
    }
    return m_pclScrollView.p->vbSetPosZoneVisible(st, nRaison);
}

void CChampListe::_SetPosScrollDataLigne(long nLigne, unsigned nRaison) {
    if (!m_pclLayout.p) return;
    _bSetPosScrollData(nLigne <= 0 ? 0 : std::trunc(m_pclLayout.p->dGetPosFromNumLigne(nLigne)),
                       static_cast<int>(nRaison));
}

bool CChampListe::_bPositionEstALaFinGrosFichier(long nLigne) {
    if (!bVivant() || !m_pclLayout.p || !m_pclScrollView.p) return false;
    const int64_t n = llListeOccurrence();
    if (n <= 0 || m_clAccesDirect.bParcourtArrierePlanEnCours()) return false;
    const int64_t llLigne = m_pclLayout.p->vnModuloAxeData(nLigne);
    const int64_t llPremier = m_clCalcLigneVisible.nGetPosPremierVisible();
    if (llLigne <= 0 || llLigne == llPremier || llLigne == m_pclLayout.p->vnGetPrecedentAxeData(llPremier))
        return false;
    const bool bY = m_pclLayout.p->vbAxeDataY();
    if (m_pclLayout.p->dGetPosFromNumLigne(llLigne) >= asc_data::dSurAxe(m_pclScrollView.p->clGetPosMax(), bY)) return true;
    if (!bAccesDirect()) return false;
    const int64_t llVisibles = m_clCalcLigneVisible.nGetNbVisiblePartiel();
    return static_cast<double>(n - llVisibles - llLigne) / static_cast<double>(n) < asc_data::PART_FIN;
}

bool CChampListe::_vbLitFichierDansPosPourVisibleDernier() { return bAccesDirect() && _vbHauteurLigneAutoData(); }

// ---------------------------------------------------------------------------
// Moves in direct access

namespace {

// The part of a move that lines shrinking at the end absorb: the rows the
// cache loses for each step of the move. Lines of one height absorb none
// (nothing computed for them).
long nDeplacementCompenseParReductionTailleLocal(CChampListe& cl, long nDelta) {
    if (nDelta <= 0 || !cl._vbHauteurLigneDiverse()) return 0;
    long nTotal = 0;
    for (long i = 1; i <= nDelta; ++i) {
        int nPerdus = 0;
        if (cl._bCachePertUnElementSiDeplace(static_cast<int>(i), &nPerdus)) nTotal += nPerdus;
    }
    return std::min(nTotal, nDelta);
}

}  // namespace

int CChampListe::_ePrepareMouvementAscenceurData(long nDelta, int nRaison, STActionScroll* pstAction) {
    const int64_t llPremier = m_clCalcLigneVisible.nGetPosPremierVisible();
    STActionScroll stLocal;
    STActionScroll& st = pstAction ? *pstAction : stLocal;
    st.dPosition = m_pclLayout.p ? m_pclLayout.p->dGetPosFromNumLigne(llPremier) : 0;
    if (bEstVide() || !bAccesDirect()) return MVT_CONTINUE;
    const bool bLigneEnTete = bUseValSpecialUser();
    if (bLigneEnTete && nDelta < 0 && llPremier + nDelta <= 0) {
        // The extra first line is no record: at the top there is nowhere to go.
        if (nDelta == -1) return llPremier != 0 ? MVT_CONTINUE : MVT_ANNULE;
        ++nDelta;
    }
    const int64_t llAffichables = m_clCalcLigneVisible.nGetNbAffichablePartiel();
    if (std::labs(nDelta) > llAffichables) {
        // Far: the window jumps, the records on the way are not read.
        const int64_t llCible = std::max<int64_t>(0, llPremier + nDelta - (bLigneEnTete && nDelta > 0 ? 1 : 0));
        // The file's current record stays where it was.
        asc_data::CGardePositionAD clGarde(m_clAccesDirect);
        // A window that reaches the end is read from the last record: a
        // jump lands near its row only, the end must show the last record.
        // The window is the page's (the cache may not be sized yet).
        const int64_t llFenetre = std::max<int64_t>({1, m_clAccesDirect.nGetNbCache(), llAffichables});
        if (!m_clAccesDirect.bParcourtArrierePlanEnCours() && llCible + llFenetre >= m_clAccesDirect.nEvalueTaille())
            m_clAccesDirect.VaDernier(-1);
        else
            m_clAccesDirect.VaPosAbsolue(llCible, false);
        return MVT_CONTINUE;
    }
    long nAbsorbe = 0;
    if (nRaison != asc_data::RAISON_TOUT_DELTA) {
        nAbsorbe = nDeplacementCompenseParReductionTailleLocal(*this, nDelta);
        nDelta -= nAbsorbe;
        if (nDelta == 0) return MVT_CONTINUE;
    }
    if (!m_clAccesDirect.bAvecFichier()) return MVT_CONTINUE;
    int64_t llLus = 0;
    int nIssue = 0;
    {
        // The file's current record stays where it was.
        asc_data::CGardePositionAD clGarde(m_clAccesDirect);
        nIssue = m_clAccesDirect.nDeplacementEtLecture(nDelta, &llLus, false);
    }
    switch (nIssue) {
        case 2:
            // The end of the file came first: the move stops on it, in the
            // direction of the move.
            if (m_pclLayout.p)
                st.dPosition = m_pclLayout.p->dGetPosFromNumLigne(llPremier + (nDelta < 0 ? -llLus : llLus) + nAbsorbe);
            return MVT_POSITION;
        case 1:
            st.dPosition = 0;
            return MVT_POSITION;
        case 999: return MVT_ANNULE;
        default: return MVT_CONTINUE;
    }
}

void CChampListe::_OnScrollChangeApresGrosfichier(const STInfoPosSCroll& stInfo, const STDataPourDelegue& stData) {
    if (!m_pclScrollView.p || !m_pclLayout.p || !m_clAccesDirect.bAvecFichier()) return;
    const bool bY = m_pclLayout.p->vbAxeDataY();
    const int64_t llPremier = m_clCalcLigneVisible.nGetPosPremierVisible();
    bool bSaut = stData.llPremierVisibleAvant + stData.llDeplacement != llPremier;
    // Lines of varied heights: the view and the bar are refreshed for every
    // reason (the jump found here plays no part for the last step, 16).
    if (_vbHauteurLigneDiverse()) {
        const double dTotalAvant = asc_data::dSurAxe(CPointF{m_pclScrollView.p->stGetTailleContenu().cx,
                                                       m_pclScrollView.p->stGetTailleContenu().cy}, bY);
        _UpdateSCrollView(STModifChamp{4, -1, llListeOccurrence(), 0x100000, 0});
        _UpdateRangeAscenceurV();
        const CSizeF stC = m_pclScrollView.p->stGetTailleContenu();
        const double dTotal = bY ? stC.cy : stC.cx;
        const CSizeF stV = m_pclScrollView.p->stGetTailleVue();
        if (dTotal != dTotalAvant && llPremier != stData.llPremierVisibleAvant) bSaut = true;
        if (asc_data::dSurAxe(m_pclScrollView.p->vclGetPosZoneVisible(), bY) + (bY ? stV.cy : stV.cx) > dTotal &&
            dTotal > (bY ? stV.cy : stV.cx))
            bSaut = true;
    }
    bool bAlignement = false;
    if (stInfo.nAction == asc_data::RAISON_DERNIER_PAS) {
        if (stData.llDeplacement == 0) {
            _bUpdateTailleCache(0);
            return;
        }
        _SynchronisePositionCache();
        bAlignement = true;
    } else {
        if (!bSaut && stInfo.nAction == asc_data::RAISON_POUCE_FIN_LUE) m_clCalcLigneVisible.onScrollChangePos();
        if (stData.llDeplacement != 0) {
            _SynchronisePositionCache();
            bAlignement = !bSaut;
        } else if (!bSaut) {
            _bUpdateTailleCache(0);
            return;
        } else {
            _SynchronisePositionCache();
        }
    }
    if (!bAlignement) {
        // A jump: the window goes to the first visible line (the file's
        // current record kept, _SynchronisePositionCache), sized for the
        // view, which is laid out again around it.
        _SynchronisePositionCache();
        _bUpdateTailleCache(0);
        _UpdateSCrollView(STModifChamp{4, -1, llListeOccurrence(), 0x100000, 0});
        _UpdateRangeAscenceurV();
        const double dLigne = m_pclLayout.p->dGetPosFromNumLigne(llPremier);
        if (asc_data::dSurAxe(m_pclScrollView.p->vclGetPosZoneVisible(), bY) != dLigne)
            _bSetPosScrollData(dLigne, asc_data::RAISON_SANS_NOTIFICATION);
        m_clCalcLigneVisible.onScrollChangePos();
        return;
    }
    // Alignment on the reference line: lines read on the way may have
    // changed the height above it.
    bool bDeplace = false;
    if (stData.llApresDernierEntier >= 0) {
        double dEcart = asc_data::dGetPosLigneOrigLayout(*m_pclLayout.p, stData) - stData.dPosApresDernierEntier;
        const double dPas = (bY ? stInfo.dNouveauY - stInfo.dAncienY : stInfo.dNouveauX - stInfo.dAncienX);
        const int nDefaut = nHauteurDefautLigneCache();
        if (stInfo.nAction == asc_data::RAISON_PAS_BARRE && std::fabs(dPas) == nDefaut && stData.llPremierVisibleAvant > 0)
            dEcart -= nHauteurLigne(static_cast<long>(stData.llPremierVisibleAvant - 1)) - nDefaut;
        if (std::fabs(dEcart) >= 1e-6) {
            _bSetPosScrollData(asc_data::dSurAxe(m_pclScrollView.p->vclGetPosZoneVisible(), bY) + dEcart,
                               asc_data::RAISON_SANS_NOTIFICATION);
            bDeplace = true;
        }
    }
    // The scroll hand-off notified the calculator just before this call:
    // with lines of one height and the view where it was, the rows moved in
    // the cache change no line's place and the lines it found still hold.
    if (bDeplace || _vbHauteurLigneDiverse()) m_clCalcLigneVisible.onScrollChangePos();
    _bUpdateTailleCache(0);
}

// ---------------------------------------------------------------------------
// The row cache

void CChampListe::_SynchronisePositionCache() {
    if (!m_clAccesDirect.bAvecFichier()) return;
    const int64_t llCible = _llLigneFichierDe(m_clCalcLigneVisible.nGetPosPremierVisible());
    // Rows read ahead by the prepared move are kept: the window only drops
    // those before its new first row.
    if (llCible > m_clAccesDirect.llGetPremierCache() && m_clAccesDirect.bLigneInCache(llCible)) {
        m_clAccesDirect.DeplacemePremierCacheAt(llCible);
    } else if (llCible != m_clAccesDirect.llGetPremierCache() || m_clAccesDirect.nGetNbCache() == 0) {
        // Reading the window moves the file: its current record stays.
        asc_data::CGardePositionAD clGarde(m_clAccesDirect);
        m_clAccesDirect.VaPosAbsolue(llCible, false);
    }
}

void CChampListe::_SetPosPremierVisibleSansCache(long nLigne) {
    m_nPremierVisible = std::clamp(nLigne, 0L, std::max(0L, nListeOccurrence() - 1));
    bSynchroniseLayout(false);
}

bool CChampListe::_bCachePertUnElementSiDeplace(int nDelta, int* pnPerdus) {
    if (pnPerdus) *pnPerdus = 0;
    const long nPremier = nGetPosPremierVisible() + nDelta;
    auto nCache = [this](long nDebut) {
        if (nDebut < 0) return 0;
        return _vnCalculeNbElementCache(static_cast<int>(_nGetNbMaxAffichableAt(nDebut)), nDebut);
    };
    const int n = nCache(nPremier - 1) - nCache(nPremier);
    if (n <= 0) return false;
    if (pnPerdus) *pnPerdus = n;
    return true;
}

bool CChampListe::_UdpateElementVisible_Fichier(unsigned nFlags, int* pbRelance, int, int) {
    if (pbRelance) *pbRelance = 0;
    if (!bAccesDirect() || !m_clAccesDirect.bAvecFichier()) return false;
    if (!_bUpdateTailleCache(0) && (nFlags & 2)) {
        _bRazParcourtPositionnement(1);
        if (pbRelance) *pbRelance = 1;
        return true;
    }
    if (!_vbHauteurLigneAutoData()) return true;
    // Rows read may change the heights, and so the rows visible.
    for (int i = 0; i < asc_data::MAX_REDIMENSIONNEMENTS; ++i) {
        const long nVisibles = nGetNbVisibleMemePartiel();
        const bool bPartiel = m_clCalcLigneVisible.bDernierVisiblePartiel();
        _UpdateLayout(1, -1, 0);
        if (nGetNbVisibleMemePartiel() == nVisibles && m_clCalcLigneVisible.bDernierVisiblePartiel() == bPartiel) break;
        _bUpdateTailleCache(0);
    }
    return true;
}

// ---------------------------------------------------------------------------
// The visible part read again from the file

void CChampListe::ListeAffiche_PartieVisible() {
    const bool bFichier = m_sFichierParcouru.nTaille() != 0;
    if (bAccesDirect() && m_clAccesDirect.bAvecFichier()) {
        // A list control keeps the file's current record where it was.
        const int32_t h = dwGetId() == 7 ? m_clAccesDirect.hSauvePositionNQ(true) : -1;
        _ListeAfficheFichier_PartieVisible();
        if (h != -1) m_clAccesDirect.bRetourPositionNQEx(h, CMoteurNQ::RETOUR_4, 0);
    } else if (m_eModeAcces == TAD_FICHIER_MEMOIRE && bFichier) {
        _ListeAfficheMemSourceFichier_PartieVisible();
    } else if (bVivant()) {
        Invalidate(nullptr, 0);
    }
}

bool CChampListe::_GestionEnregAjouteTableAfficheCourant() {
    CAccesDirect& clAD = m_clAccesDirect;
    // Only a count still evaluated by a background browse set up and at
    // rest, the last line counted being in the cache.
    if (!clAD.bTailleComplexeAEvaluer() || !clAD.bParcourtArrierePlanLance() || clAD.bParcourtArrierePlanEnCours())
        return false;
    const int64_t n = nListeOccurrence();
    if (n <= 0 || !clAD.bLigneInCache(n - 1)) return false;
    clAD.bChangeTailleCache(1, false);
    const long nPage = static_cast<long>(m_clCalcLigneVisible.nGetNbAffichablePartiel());
    if (nPage < 1) return false;
    const int64_t llEstimation = clAD.nTailleEvalueeParParcourt();
    clAD.SetTailleEvalueeParParcourt(llEstimation + nPage);
    int64_t llLus = 0;
    const int nIssue = clAD.nDeplacementEtLecture(nPage, &llLus, false);
    clAD.SetTailleEvalueeParParcourt(llEstimation);
    if ((nIssue != 0 && nIssue != 2) || llLus < 1) return false;
    clAD.SetTailleEvalueeParParcourt(nGetPosPremierVisible() + llLus + 1);
    return true;
}

void CChampListe::_ListeAfficheFichier_PartieVisible() {
    CAccesDirect& clAD = m_clAccesDirect;
    if (!bAccesDirect() || !clAD.bAvecFichier()) {
        if (bVivant()) Invalidate(nullptr, 0);
        return;
    }
    // 1. The selection and the focus are remembered (their lines follow
    // their records below) and put back at the end.
    std::vector<int64_t> tabSelection = tabGetSelection();
    long nFocus = static_cast<long>(m_llLigneFocus);
    const long nAncien = static_cast<long>(m_clCalcLigneVisible.nGetListeOccurrence());
    const double dAncienneTaille = _dTailleLignes();
    auto RemetSelection = [&] {
        const int64_t n = llListeOccurrence();
        std::vector<int64_t> tab;
        for (const int64_t l : tabSelection)
            if (l >= 0 && l < n) tab.push_back(l);
        if (tabGetSelection() == tab) return;
        ListeDeselectionneTout();
        for (size_t i = 0; i < tab.size(); ++i) {
            if (i == 0)
                ListeSelectNL(static_cast<long>(tab[i]));
            else
                ListeSelectPlusNL(static_cast<long>(tab[i]));
        }
    };
    DonneFocusElement(-1, 4);
    const long nPremier = nGetPosPremierVisible();
    // 2. The cached rows from the first visible one: those gone are skipped.
    const int nCache = clAD.nGetNbCache();
    const int64_t llDebut = clAD.llGetPremierCache();
    int nDisparues = 0;
    while (nDisparues < nCache && !clAD.bRelitLigne(llDebut + nDisparues, 9)) ++nDisparues;
    if (nCache == 0 || nDisparues == nCache) {
        // 3. Nothing left of the window: the browse starts again where it was.
        CTientChamp clTient(this);
        _bRazParcourtPositionnement(2);
        if (clTient.bMort()) return;
        if (nPremier > 0) _SetPosScrollDataLigne(nPremier, 0);
        RemetSelection();
        if (nFocus >= 0 && nFocus < llListeOccurrence()) DonneFocusElement(nFocus, 0);
        if (!vbSelectionEnModeAndroidIos() && !_vbExecuteCodeSelection()) return;
        if (clTient.bMort()) return;
        if (bVivant()) Invalidate(nullptr, 0);
        return;
    }
    if (nDisparues > 0) {
        // 4.
        if (clAD.bTailleComplexeAEvaluer())
            clAD.SetTailleEvalueeParParcourt(std::max<int64_t>(0, nListeOccurrence() - nDisparues));
        // The surviving rows keep their records and move up in the place
        // of the vanished ones; the window is read on from its last
        // survivor below. Nothing is looked up again by its rank in the file.
        clAD.DeplacemePremierCacheAt(llDebut + nDisparues);
        clAD.SetValeurPremierCache(llDebut);
        for (int i = 0; i < nDisparues; ++i) _SynchroFocusEtSelectionApresSuppression(nPremier, 0);
        // The focus and the selection move with their records, and go with
        // vanished ones.
        auto Decale = [&](int64_t l) -> int64_t {
            if (l >= nPremier + nDisparues) return l - nDisparues;
            return l >= nPremier ? -1 : l;
        };
        nFocus = static_cast<long>(Decale(nFocus));
        for (int64_t& l : tabSelection) l = Decale(l);
        clAD.InvalideNbEnregTotal();
        UpdateListeOccurrence(0);
        clAD.bRetourPosition(llDebut);
    }
    // 5. The file is on the first visible row's record: its true rank (when
    // it is known exactly, not guessed from the record's place in the file)
    // may differ, records above the window having come or gone.
    bool bExact = false;
    const int64_t llRang = clAD.nGetCurrentPosFromNQPos(clAD.pszNomRubTri(), 1, &bExact);
    // The record is the window's first row (numbered llDebut).
    if (llRang >= 0 && bExact && llRang != llDebut) {
        const long nLigneRang = std::max(0L, static_cast<long>(nPremier + (llRang - llDebut)));
        {
            if (clAD.bParcourtArrierePlanLance() && llRang >= clAD.nEvalueTaille()) {
                // Past what the count has reached: counted again from the start.
                CTientChamp clTient(this);
                _bRazParcourtPositionnement(1);
                if (clTient.bMort()) return;
                RemetSelection();
                return;
            }
            // The lines move with their records: the window is numbered
            // from the record's rank, then shown there.
            for (int64_t& l : tabSelection)
                if (l >= 0) l += nLigneRang - nPremier;
            if (nFocus >= 0) nFocus += nLigneRang - nPremier;
            clAD.SetValeurPremierCache(llRang);
            // Records came or went above: the file's count is asked again.
            clAD.InvalideNbEnregTotal();
            UpdateListeOccurrence(0);
            _SetPosScrollDataLigne(nLigneRang, 0);
            _UpdateRangeAscenceurV();
        }
    }
    // 6.
    if (!_GestionEnregAjouteTableAfficheCourant()) {
        clAD.bChangeTailleCache(1, false);
        _bUpdateTailleCache(0);
    }
    const int64_t llPremierFichier = _llLigneFichierDe(nGetPosPremierVisible());
    if (clAD.llGetPremierCache() != llPremierFichier) clAD.VaPosAbsolue(llPremierFichier, false);
    // 7. Recounted against the count and size remembered first.
    _UpdateListeOccurrence(1, nAncien, dAncienneTaille, true);
    _bScrollSiLignesVidesEnBas(0);
    RemetSelection();
    if (nFocus >= 0 && nFocus < llListeOccurrence()) DonneFocusElement(nFocus, 0);
    ViderCacheValAff();
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampListe::_ListeAfficheMemSourceFichier_PartieVisible() {
    const long nPremier = nGetPosPremierVisible();
    const long nFocus = static_cast<long>(m_llLigneFocus);
    const std::vector<int64_t> tabSelection = tabGetSelection();
    // The user's sort survives the restart.
    void* pTriSauve = _vpSauveTri();
    CTientChamp clTient(this);
    _bRazParcourtPositionnement(2);
    if (clTient.bMort()) {
        _vRestaureTri(pTriSauve);
        return;
    }
    if (nPremier >= nListeOccurrence()) {
        if (m_clAccesDirect.bParcourtArrierePlanLance() || vbLectureTacheDeFondEnCours()) {
            // The lines shown are not counted yet: the background browse
            // reads on to them.
            FiniCalculOccurrence(nPremier + nGetNbLignesVisibles());
            if (clTient.bMort()) {
                _vRestaureTri(pTriSauve);
                return;
            }
        } else {
            // The lines shown are gone: nothing to scroll back to.
            _vRestaureTri(pTriSauve);
            if (bVivant()) Invalidate(nullptr, 0);
            return;
        }
    }
    _vRestaureTri(pTriSauve);
    if (nPremier > 0) _SetPosScrollDataLigne(nPremier, 0);
    _bScrollSiLignesVidesEnBas(0);
    const int64_t n = llListeOccurrence();
    bool bPremiere = true;
    for (const int64_t l : tabSelection) {
        if (l < 0 || l >= n) continue;
        if (bPremiere)
            ListeSelectNL(static_cast<long>(l));
        else
            ListeSelectPlusNL(static_cast<long>(l));
        bPremiere = false;
    }
    if (nFocus >= 0 && nFocus < n) DonneFocusElement(nFocus, 0);
    ViderCacheValAff();
    if (bVivant()) Invalidate(nullptr, 0);
}

// ---------------------------------------------------------------------------
// Line heights, the tooltip of the drag

void CChampListe::_vMAjCacheHauteurTotaleApresAjoutLigne(long nLigne, int nTotalAvant) {
    if (bMultiColonne()) {
        if (_vbMajCacheHauteurTotaleApresAjoutZRMultiCol(nLigne, nTotalAvant)) return;
    } else if (!vbAvecRupture() && m_clCacheHauteur.bEstValide() && m_clCacheHauteur.nGetHauteur() == nTotalAvant) {
        m_clCacheHauteur.AjouteHauteur(nHauteurLigne(nLigne));
        return;
    }
    m_clCacheHauteur.SetInvalide();
}

int CChampListe::vnHauteurDefautLigneNoCache() {
    // The drop-down list of a combo box held by a table's column takes the
    // table's drop-down row height.
    if (m_pclComboParent) {
        CChamp* pclCombo = m_pclComboParent;
        if (auto* pclTable = dynamic_cast<CChampListe*>(pclCombo->pclGetChampParent())) {
            const int n = pclTable->nGetHauteurLigneComboDD(pclCombo);
            if (n >= 0) return n;
        }
    }
    return nHauteurDefautLigne();
}

void CChampListe::_vLanceAffichageBulleAutoOnScroll(long nLigne, int) {
    const long n = llListeOccurrence();
    if (n <= 0) return;
    m_llLigneBulle = _vnGetPosBulle(std::clamp(nLigne, 0L, n - 1));
    if (m_bBulleAuto) _vUpdateTexteBulleAuto(static_cast<long>(m_llLigneBulle));
}

long CChampListe::_nLignesCacheesAvant(long nLigne) {
    if (nLigne <= 0) return 0;
    if (!m_bSuiviPouce) {
        long n = 0;
        for (long l = 0; l < nLigne; ++l)
            if (bLigneEstInvisibleOuRepliee(l)) ++n;
        return n;
    }
    // A drag sends a tracking message per thumb move: the lines are walked
    // once for it, as far as the thumb has gone.
    const int64_t llNb = llListeOccurrence();
    if (m_llNbLignesBulle != llNb) {
        m_tabLignesCacheesBulle.clear();
        m_llParcourusBulle = 0;
        m_llNbLignesBulle = llNb;
    }
    const int64_t llJusqua = std::min<int64_t>(nLigne, llNb);
    for (; m_llParcourusBulle < llJusqua; ++m_llParcourusBulle)
        if (bLigneEstInvisibleOuRepliee(static_cast<long>(m_llParcourusBulle)))
            m_tabLignesCacheesBulle.push_back(m_llParcourusBulle);
    return static_cast<long>(std::lower_bound(m_tabLignesCacheesBulle.begin(), m_tabLignesCacheesBulle.end(),
                                              static_cast<int64_t>(nLigne)) -
                             m_tabLignesCacheesBulle.begin());
}

long CChampListe::_vnGetPosBulle(long nLigne) {
    if (!vbAvecLigneInvisibleOuRepliee()) return nLigne;
    return nLigne - _nLignesCacheesAvant(nLigne);
}

long CChampListe::_vnGetNbElmentBulle() {
    const long n = llListeOccurrence();
    if (!vbAvecLigneInvisibleOuRepliee()) return n;
    return n - _nLignesCacheesAvant(n);
}
