/*
 * Turns row numbers into rectangles and points back into row numbers. The generic walks of the
 * base class need only vclGetRectFromLigne and the provider's answers; the concrete layouts
 * replace them where arithmetic or bisection answers faster. When row sizes vary, a rectangle
 * query looks for the whole element in the cache, otherwise places it from the nearest row known
 * before it, keeps it, and cuts the break parts off a copy. Cached positions rest on the rows
 * before them, so veOnUpdateLayout has to hear of a change before the next query: it forgets the
 * rows touched and reads the default height, cell size and margin again.
 */
#include "gui/listes/LayoutManagerListe.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gui/listes/CacheHauteurListe.h"

namespace {

// The cache is indexed by int, so a row beyond this number is computed at each query and not kept.
constexpr int64_t MAX_INDICE_CACHE = 2147483647;

// A quotient truncated toward zero, held in the 64-bit row range.
int64_t nTronque(double d) {
    // NaN is the one value that differs from itself. It has no integer value, so it gives row 0.
    if (!(d == d)) return 0;
    // Converting a double outside the 64-bit range is undefined behaviour. The bounds stand a
    // little inside the range (2^63 is about 9.22e18), so that the cast below only sees values
    // that fit.
    if (d >= 9.0e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.0e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

}  // namespace

// ---------------------------------------------------------------------------
// Generic walks

ILayoutDataProviderListe* CLayoutManager_Base::piGetFournisseur() const {
    return dynamic_cast<ILayoutDataProviderListe*>(m_piDataProvider);
}

// The secondary axis counts only when the data axis says the point is within. On a vertical axis
// with a rectangle at x 0, y 20, 50 wide and 20 high, the point (50, 30) gives 0 on y, then 1 on
// x, because the end is excluded.
int CLayoutManager_Base::vnComparePositionDansRect(const CPointF& pt, const CRectF& rc) {
    if (const int n = _snCmpIntervalle(_dPos(pt), _dPos(rc), _dTaille(rc))) return n;
    return _snCmpIntervalle(_dPosSecondaire(pt), _dPosSecondaire(rc), _dTailleSecondaire(rc));
}

// Each rectangle is handed to the next query as the previous row, so a layout can place a row from
// its neighbour instead of summing from the range start. The rows are asked for with TOUT_INDICE
// because the range may run past the last row.
void CLayoutManager_Base::vVisitePlage(const STPlageLayout& stPlage, IVisiteurPlageLayout& clVisiteur) {
    CRectF rcPrecedent;
    bool bPrecedent = false;
    for (int64_t l = stPlage.llDebut; l >= 0 && l < stPlage.llFin;) {
        const CRectF rc = vclGetRectFromLigne(l, layout_flag::TOUT_INDICE | layout_flag::ELEMENT,
                                              bPrecedent ? &rcPrecedent : nullptr);
        if (!clVisiteur.vbVisite(l, rc)) return;
        rcPrecedent = rc;
        bPrecedent = true;
        int64_t llSuivante = m_piDataProvider->vnGetNumLigneVisibleSuivanteLayout(l, 16);
        // Past the last shown row a range may go on over the places after
        // the rows (placed at the default height): one place after another.
        if (llSuivante < 0) llSuivante = std::max(l + 1, m_piDataProvider->vstGetPlageLayout(1).llFin);
        // A next row that does not advance would loop forever.
        if (llSuivante <= l) return;
        l = llSuivante;
    }
}

CSizeF CLayoutManager_Base::vclGetTailleTouteLigne(CCacheHauteurListe*) {
    class CEnglobe final : public IVisiteurPlageLayout {
    public:
        bool vbVisite(int64_t, const CRectF& rc) override {
            // An empty rectangle has no place in the box; counting it could stretch the box to a
            // position where no row stands.
            if (rc.bEstVide()) return true;
            if (!bUn) {
                dG = rc.x, dH = rc.y, dD = rc.x + rc.cx, dB = rc.y + rc.cy;
                bUn = true;
            } else {
                dG = std::min(dG, rc.x), dH = std::min(dH, rc.y);
                dD = std::max(dD, rc.x + rc.cx), dB = std::max(dB, rc.y + rc.cy);
            }
            return true;
        }
        bool bUn = false;
        double dG = 0, dH = 0, dD = 0, dB = 0;
    } clEnglobe;
    vVisitePlage(m_piDataProvider->vstGetPlageLayout(0), clEnglobe);
    // The result is the extent of the box and not its far edge: cells from x = 10 to x = 110 give
    // a width of 100, leaving out the margin before them.
    return clEnglobe.bUn ? CSizeF(clEnglobe.dD - clEnglobe.dG, clEnglobe.dB - clEnglobe.dH) : CSizeF();
}

CSizeF CLayoutManager_Base::vclGetTailleJusquaLigne(int64_t llLigne) {
    const CRectF rc = vclGetRectFromLigne(llLigne, layout_flag::ELEMENT);
    return CSizeF(rc.x + rc.cx, rc.y + rc.cy);
}

// Linear search: rows are placed one from the other until one holds the point. Rectangles are half
// open, so a point on the edge shared by two rows belongs to the second.
int64_t CLayoutManager_Base::vnGetLigneFromPos(const CPointF& pt, unsigned nFlags) {
    const STPlageLayout stPlage = m_piDataProvider->vstGetPlageLayout(0);
    // With TOUT_INDICE the walk does not ask the provider to skip the rows not shown; otherwise
    // flag 16 does.
    const unsigned nSuivante = (nFlags & layout_flag::TOUT_INDICE) ? 0 : 16;
    CRectF rcPrecedent;
    bool bPrecedent = false;
    for (int64_t l = stPlage.llDebut; l >= 0 && l < stPlage.llFin;) {
        const CRectF rc = vclGetRectFromLigne(l, nFlags, bPrecedent ? &rcPrecedent : nullptr);
        if (rc.bContientPointDemiOuvert(pt)) return l;
        rcPrecedent = rc;
        bPrecedent = true;
        const int64_t llSuivante = m_piDataProvider->vnGetNumLigneVisibleSuivanteLayout(l, nSuivante);
        if (llSuivante <= l) break;
        l = llSuivante;
    }
    // The origin answers row 0 even when no row holds it, as in an empty list.
    if (pt.x == 0 && pt.y == 0) return 0;
    // With TOUT_INDICE a point that no row holds, at a positive position, gives the row number
    // just after the range. vnGetSuivantAxeData gets this answer after the last line.
    if ((nFlags & layout_flag::TOUT_INDICE) && _dPos(pt) > 0) return stPlage.llFin;
    return -1;
}

// Walks back one row at a time to the first row that starts at exactly 0 across the data axis, and
// gives row 0 when none does. The cost grows with the length of a line.
int64_t CLayoutManager_Base::vnModuloAxeData(int64_t llLigne) {
    if (llLigne < 0) return -1;
    for (int64_t l = llLigne; l >= 0; --l) {
        const CRectF rc = vclGetRectFromLigne(l, layout_flag::AVEC_HAUT);
        if (_dPosSecondaire(rc) == 0) return l;
    }
    return 0;
}

// Finds the next line by a hit test on the far edge of this one: if the line covers 20 to 40, the
// point at 40 is already outside it and falls on the row that starts there.
int64_t CLayoutManager_Base::vnGetSuivantAxeData(int64_t llLigne) {
    if (llLigne < 0) return -1;
    const CRectF rc = vclGetRectFromLigne(vnModuloAxeData(llLigne), layout_flag::ELEMENT);
    CPointF pt = vbAxeDataY() ? CPointF(0, rc.y + rc.cy) : CPointF(rc.x + rc.cx, 0);
    // The start of the secondary axis is the layout's (a centring margin
    // moves the cells off 0).
    vCentrageSurAxeSecondaire(&pt);
    return vnGetLigneFromPos(pt, layout_flag::TOUT_INDICE | layout_flag::AVEC_HAUT);
}

// Gives the line of the row just before, which is the preceding line only when llLigne is the
// first row of its own.
int64_t CLayoutManager_Base::vnGetPrecedentAxeData(int64_t llLigne) {
    return llLigne < 1 ? -1 : vnModuloAxeData(llLigne - 1);
}

int64_t CLayoutManager_Base::vnGetNumLigneMinAtPosData(const CPointF& pt) {
    CPointF st = pt;
    vCentrageSurAxeSecondaire(&st);
    return vnGetLigneFromPos(st, layout_flag::TOUT_INDICE | layout_flag::ELEMENT);
}

int64_t CLayoutManager_Base::nGetNumLigneFromPosData(double dPosition, unsigned nFlags) {
    return vnGetLigneFromPos(vbAxeDataY() ? CPointF(0, dPosition) : CPointF(dPosition, 0), nFlags);
}

// AVEC_HAUT keeps the header inside the rectangle, so the start is the header's top. Without a
// break flag the start would move down by the header's height.
double CLayoutManager_Base::dGetPosFromNumLigne(int64_t llLigne) {
    return _dPos(vclGetRectFromLigne(llLigne, layout_flag::AVEC_HAUT));
}

double CLayoutManager_Base::dGetTailleFromNumLigne(int64_t llLigne) {
    return _dTaille(vclGetRectFromLigne(llLigne, layout_flag::ELEMENT));
}

// With rows of 20 and no margin, position 47 falls in row 2 and becomes 40.
double CLayoutManager_Base::ForcePosSurDebutLigne(double dPosition) {
    const int64_t llLigne = nGetNumLigneFromPosData(dPosition, layout_flag::AVEC_HAUT);
    return llLigne < 0 ? dPosition : dGetPosFromNumLigne(llLigne);
}

// ---------------------------------------------------------------------------
// Rectangle cache

bool CLayoutManager_AvecCache::_bStocke(int64_t llLigne, const CRectF& rc) {
    // An empty rectangle in the table means "not cached" to pclGetRectCache, so an empty element
    // cannot be kept. The upper bound also makes the cast to int below exact.
    if (llLigne < 0 || llLigne > MAX_INDICE_CACHE || rc.bEstVide()) return false;
    // Called while painting and hit testing: without memory the row is
    // simply not kept and will be computed again.
    const CRectF rcVide;
    if (!m_tabRect.Etend(static_cast<int>(llLigne), &rc, &rcVide)) return false;
    const int n = m_tabRect.nGetNbElement();
    // Storing the row just after the run extends the run over it and over rows cached ahead of it
    // earlier. If the run ends before row 5 and rows 6 and 7 are already cached, storing row 5
    // moves the end to 8.
    if (llLigne == m_nPrefixe)
        while (m_nPrefixe < n && !m_tabRect.pGet(m_nPrefixe)->bEstVide()) ++m_nPrefixe;
    return true;
}

void CLayoutManager_AvecCache::_CoupeCache(int64_t llLigne) {
    const int n = m_tabRect.nGetNbElement();
    // Callers subtract one or two rows from the changed one, so the row may be negative here; that
    // empties the cache like row 0.
    if (llLigne <= 0) {
        m_tabRect.SupprimeDernier(n);
        m_nPrefixe = m_nDebutPrefixe = 0;
        return;
    }
    // Rows 0 to llLigne - 1 stay: with 10 slots, a cut at 7 drops the last 3. The comparison with
    // n comes first, so the cast cannot lose digits.
    if (llLigne < n) m_tabRect.SupprimeDernier(n - static_cast<int>(llLigne));
    // The run must not reach past the rows left in the table, or the next walk would start from a
    // slot that is gone. The line after keeps its end from falling before its start, which leaves
    // an empty run.
    m_nPrefixe = static_cast<int32_t>(std::min<int64_t>(m_nPrefixe, llLigne));
    if (m_nPrefixe < m_nDebutPrefixe) m_nPrefixe = m_nDebutPrefixe;
}

CRectF CLayoutManager_AvecCache::_clSansEtendue(const CRectF& rc) {
    // A row the visible walk skips takes no room: it stands at the bottom
    // (the right edge across) of the row before it.
    return vbAxeDataY() ? CRectF(rc.x, rc.y + rc.cy, rc.cx, 0) : CRectF(rc.x + rc.cx, rc.y, 0, rc.cy);
}

CRectF CLayoutManager_AvecCache::_clParcoursDepuisPrefixe(int64_t llLigne, int64_t llDebutPlage) {
    // The walk starts from the run of cached rows that begins at the range
    // start (the rows before it are placed at the default height and do not
    // chain into it).
    if (m_nDebutPrefixe != llDebutPlage || m_nPrefixe < llDebutPlage) {
        // The range start has moved or the run ends before it: the run is measured again over the
        // cached rows that follow the start. The start fits in 32 bits because the caller has
        // checked that it lies below a row the cache can hold.
        m_nDebutPrefixe = static_cast<int32_t>(llDebutPlage);
        m_nPrefixe = m_nDebutPrefixe;
        const int n = m_tabRect.nGetNbElement();
        while (m_nPrefixe < n && !m_tabRect.pGet(m_nPrefixe)->bEstVide()) ++m_nPrefixe;
    }
    int64_t l;
    CRectF rc;
    // Resumes from the last row of the run, so that a query further down pays only for the rows
    // not yet placed. With an empty run the range start is computed alone, without a previous row.
    if (m_nPrefixe > llDebutPlage) {
        l = m_nPrefixe - 1;
        rc = *m_tabRect.pGet(static_cast<int>(l));
    } else {
        l = llDebutPlage;
        rc = _vclGetRectFromLigneSansCache(l, layout_flag::ELEMENT, nullptr);
        _bStocke(l, rc);
    }
    // There is no earlier row to chain from; the empty answer makes the caller compute the row by
    // itself.
    if (l >= llLigne) return CRectF();
    // At the top of each turn rc is the rectangle of row l. The walk stops before llLigne, which
    // the caller places and keeps itself.
    while (l + 1 < llLigne && !rc.bEstVide()) {
        int64_t llSuivante = m_piDataProvider->vnGetNumLigneVisibleSuivanteLayout(l, 16);
        // With no shown row before llLigne, the rows up to it are all filled in as skipped. From
        // row 4, with 7 the next one shown and 10 wanted, rows 5 and 6 are put without extent at
        // the end of row 4, then row 7 is placed from row 6.
        if (llSuivante <= l || llSuivante > llLigne) llSuivante = llLigne;
        for (int64_t k = l + 1; k < llSuivante; ++k) {
            rc = _clSansEtendue(rc);
            _bStocke(k, rc);
        }
        l = llSuivante - 1;
        if (llSuivante == llLigne) break;
        rc = _vclGetRectFromLigneSansCache(llSuivante, layout_flag::ELEMENT, &rc);
        _bStocke(llSuivante, rc);
        l = llSuivante;
    }
    return rc;
}

// Tries the cheapest starting point first: the rectangle given by the caller, the cached row just
// before, one two or three rows back, then the walk from the cached run. The result is the same
// element whatever the flags of the query, which is what lets one cached rectangle serve them all.
CRectF CLayoutManager_AvecCache::_clElementEnCache(int64_t llLigne, const CRectF* pclPrecedent) {
    if (const CRectF* p = pclGetRectCache(llLigne)) return *p;
    CRectF rcDepart;
    bool bDepart = false;
    if (pclPrecedent && !pclPrecedent->bEstVide()) {
        rcDepart = *pclPrecedent;
        bDepart = true;
    } else if (llLigne > 0) {
        if (const CRectF* p1 = pclGetRectCache(llLigne - 1)) {
            rcDepart = *p1;
            bDepart = true;
        } else if (pclGetRectCache(llLigne - 2)) {
            // The recursion ends at once, because row llLigne - 2 is cached and serves as the
            // starting point of row llLigne - 1.
            rcDepart = _clElementEnCache(llLigne - 1, nullptr);
            bDepart = !rcDepart.bEstVide();
        } else if (pclGetRectCache(llLigne - 3)) {
            // Same principle one row further back: llLigne - 2 is placed from the cached llLigne -
            // 3 and kept, then llLigne - 1 is computed from it as a starting point only.
            const CRectF rc2 = _clElementEnCache(llLigne - 2, nullptr);
            rcDepart =
                _vclGetRectFromLigneSansCache(llLigne - 1, layout_flag::ELEMENT, rc2.bEstVide() ? nullptr : &rc2);
            bDepart = !rcDepart.bEstVide();
        } else if (llLigne <= MAX_INDICE_CACHE) {
            // Further from the cached rows: the rows in between are placed
            // one from the other and kept, so that each is computed once
            // rather than summed again from the range start at every query.
            const STPlageLayout stPlage = m_piDataProvider->vstGetPlageLayout(0);
            // The walk covers only rows strictly inside the range. The range start, and places
            // before or after the range, are computed without a previous row.
            if (llLigne > stPlage.llDebut && llLigne < stPlage.llFin && stPlage.llDebut >= 0) {
                rcDepart = _clParcoursDepuisPrefixe(llLigne, stPlage.llDebut);
                bDepart = !rcDepart.bEstVide();
            }
        }
    }
    const CRectF rc = _vclGetRectFromLigneSansCache(llLigne, layout_flag::ELEMENT, bDepart ? &rcDepart : nullptr);
    _bStocke(llLigne, rc);
    return rc;
}

CRectF CLayoutManager_AvecCache::vclGetRectFromLigne(int64_t llLigne, unsigned nFlags, const CRectF* pclPrecedent) {
    if (!_vbIndiceOKPourGetRectFromLigne(llLigne, nFlags)) return CRectF();
    if (!m_piFournisseurCache->vbCacheLayoutValide())
        return _vclGetRectFromLigneSansCache(llLigne, nFlags, pclPrecedent);
    // rc is a copy, so cutting the break parts below leaves the cached whole element intact.
    CRectF rc = _clElementEnCache(llLigne, pclPrecedent);
    // An empty element has to stay empty; the reduction for a header or footer query would give it
    // a height.
    if (rc.bEstVide()) return rc;
    _vReduitSelonFlagRupture(llLigne, nFlags, &rc);
    return rc;
}

int CLayoutManager_AvecCache::veOnUpdateLayout(const STModifChamp& stModif) {
    if (m_bAffichageInactif) {
        // Nothing is applied while nothing is shown: the changes are merged
        // into one, applied when the display comes back.
        STModifChamp& st = m_stModifEnAttente;
        // The first change is kept as it is and later ones are merged into it. A change of kind 4
        // at row 12 followed by one at row 5 with flag 0x08 becomes kind 4, row 5, flag 0x08.
        if (!m_bModifEnAttente) {
            st = stModif;
            m_bModifEnAttente = 1;
        } else {
            // Two different kinds cannot be told by one row number, so the merged change becomes
            // kind 0, which empties the whole cache when applied. It stays 0 when changes of other
            // kinds follow.
            if (st.eType != stModif.eType) {
                st.eType = 0;
            } else if (stModif.eType == 2) {
                st.llLigne = std::min(st.llLigne, stModif.llLigne);
            } else if (stModif.eType == 4) {
                st.llLigne = std::min(st.llLigne, stModif.llLigne);
                st.dwFlags |= stModif.dwFlags;
            }
            // Each change carries the row count after it, so the latest one holds.
            st.llNbLigne = stModif.llNbLigne;
        }
        return reorg_layout::RIEN;
    }
    const int64_t llElement = stModif.llLigne;
    // With break footers the cut starts two rows earlier: a change at row 10 forgets the rows from
    // 8 on. A row number above the cache limit has nothing cached to forget.
    if (stModif.eType == 2) {
        if (llElement <= MAX_INDICE_CACHE)
            _CoupeCache(m_piFournisseurCache->vbAvecBasDeRuptureLayout() ? llElement - 2 : llElement);
    } else if (stModif.eType == 4) {
        if (llElement <= MAX_INDICE_CACHE) _CoupeCache((stModif.dwFlags & 0x08) ? llElement - 1 : llElement);
    } else {
        _CoupeCache(0);
    }
    return _veOnUpdateLayoutSansCache(stModif);
}

int CLayoutManager_AvecCache::veSetAffichageActif(bool bActif, STModifChamp* pstModif) {
    int eResultat = reorg_layout::RIEN;
    if (bActif && m_bAffichageInactif) {
        // Cleared before the change is applied; otherwise veOnUpdateLayout would take the display
        // for inactive and merge the change again instead of applying it.
        m_bAffichageInactif = 0;
        const STModifChamp st = m_stModifEnAttente;
        eResultat = veOnUpdateLayout(st);
        if (pstModif) *pstModif = st;
        m_bModifEnAttente = 0;
        // The base answer for kind 0 is "nothing", yet this kind may stand for several different
        // changes, so everything is redrawn.
        if (st.eType == 0) eResultat = reorg_layout::TOUT;
    }
    m_bAffichageInactif = bActif ? 0 : 1;
    return eResultat;
}

// ---------------------------------------------------------------------------
// Rows stacked downward

CLayoutManager_SimpleVertical::CLayoutManager_SimpleVertical(ILayoutDataProviderListe* piFournisseur)
    : CLayoutManager_AvecCache(piFournisseur), m_piFournisseurListe(piFournisseur) {
    // Both values are copies. _veOnUpdateLayoutSansCache compares them with the provider's at each
    // change and empties the cache when one differs.
    m_dHauteurDefaut = piFournisseur->vnGetHauteurDefautLigneLayout();
    m_nMarge = piFournisseur->vnGetMargePourCentrageAlign();
}

CRectF CLayoutManager_SimpleVertical::vclGetRectFromLigne(int64_t llLigne, unsigned nFlags,
                                                          const CRectF* pclPrecedent) {
    // Rows of one size are placed by arithmetic alone: nothing to cache.
    CSizeF st;
    if (!m_piFournisseurListe->vbToutLigneMemeTailleLayout(&st))
        return CLayoutManager_AvecCache::vclGetRectFromLigne(llLigne, nFlags, pclPrecedent);
    if (!_vbIndiceOKPourGetRectFromLigne(llLigne, nFlags)) return CRectF();
    // Asked for as a whole element so that the break parts are cut once, on the next line; passing
    // nFlags here would cut them twice.
    CRectF rc = _vclGetRectFromLigneSansCache(llLigne, layout_flag::ELEMENT, pclPrecedent);
    if (!rc.bEstVide()) _vReduitSelonFlagRupture(llLigne, nFlags, &rc);
    return rc;
}

bool CLayoutManager_SimpleVertical::_vbIndiceOKPourGetRectFromLigne(int64_t llLigne, unsigned nFlags) {
    if (nFlags & layout_flag::TOUT_INDICE) return true;
    const STPlageLayout st = m_piDataProvider->vstGetPlageLayout(0);
    return llLigne >= st.llDebut && llLigne < st.llFin;
}

// Cost is linear in the number of shown rows before llLigne. With a range starting at 2, a default
// height of 20 and rows 2 and 3 of 30 and 40, row 4 starts at 40 + 30 + 40 = 110.
double CLayoutManager_SimpleVertical::_dSommeJusqua(int64_t llLigne) {
    const STPlageLayout st = m_piDataProvider->vstGetPlageLayout(0);
    double d = st.llDebut > 0 ? static_cast<double>(std::min(st.llDebut, llLigne)) * m_dHauteurDefaut : 0;
    for (int64_t l = st.llDebut; l >= 0 && l < llLigne;) {
        d += m_piFournisseurListe->vnGetHauteurLigneLayout(l);
        const int64_t llSuivante = m_piDataProvider->vnGetNumLigneVisibleSuivanteLayout(l, 16);
        // No shown row follows: the rows left before llLigne add nothing.
        if (llSuivante <= l) break;
        l = llSuivante;
    }
    return d;
}

double CLayoutManager_SimpleVertical::_dGetYHautLigne(int64_t llLigne, const CRectF* pclPrecedent, int nMode) {
    // Negative rows stand before 0 at the default height: row -2 at 20 starts at -40.
    if (llLigne < 0) return static_cast<double>(llLigne) * m_dHauteurDefaut;
    CSizeF st;
    // This comes before the use of the previous rectangle: with one size the position is exact
    // from the row number alone, and no walk is needed.
    if (m_piFournisseurListe->vbToutLigneMemeTailleLayout(&st)) return static_cast<double>(llLigne) * st.cy;
    if (pclPrecedent && !pclPrecedent->bEstVide()) return pclPrecedent->y + pclPrecedent->cy;
    const STPlageLayout stPlage = m_piDataProvider->vstGetPlageLayout(1);
    if (!stPlage.bEstVide() && llLigne >= stPlage.llFin) {
        const int64_t llDerniere = stPlage.llFin - 1;
        // Row llFin - 1 lies below llFin, so its own query does not come back into this branch. If
        // it starts at 180 with a height of 25, for llFin = 10 and a default of 20, row 12 starts
        // at 180 + 25 + 2 * 20 = 245.
        const CRectF rc = vclGetRectFromLigne(llDerniere, layout_flag::TOUT_INDICE | layout_flag::ELEMENT);
        return rc.y + m_piFournisseurListe->vnGetHauteurLigneLayout(llDerniere) +
               static_cast<double>(llLigne - stPlage.llFin) * m_dHauteurDefaut;
    }
    if (nMode != 1)
        if (const CRectF* p = pclGetRectCache(llLigne)) return p->y;
    return _dSommeJusqua(llLigne);
}

CRectF CLayoutManager_SimpleVertical::_vclGetRectFromLigneSansCache(int64_t llLigne, unsigned nFlags,
                                                                    const CRectF* pclPrecedent) {
    CRectF rc(m_nMarge, _dGetYHautLigne(llLigne, pclPrecedent, 1), m_piFournisseurListe->vnGetLargeurLigneLayout(),
              m_piFournisseurListe->vnGetHauteurLigneLayout(llLigne));
    if (!(nFlags & layout_flag::ELEMENT)) _vReduitSelonFlagRupture(llLigne, nFlags, &rc);
    return rc;
}

// Cuts a whole element down to the part asked for; the first matching flag wins. For an element at
// y 100, 50 high, with a header of 10 and a footer of 5: the header is 100 to 110, the footer 145
// to 150, the row with its header 100 to 145, and the row alone 110 to 145.
void CLayoutManager_SimpleVertical::_vReduitSelonFlagRupture(int64_t llLigne, unsigned nFlags, CRectF* pclRect) {
    if (nFlags & layout_flag::ELEMENT) return;
    int nHaut = 0, nBas = 0;
    if (!m_piFournisseurListe->vbGetTailleRuptureLayout(llLigne, &nHaut, &nBas)) {
        // A row without break parts has no header or footer to give; for the other flags its
        // element is already the row.
        if (nFlags & (layout_flag::HAUT_RUPTURE | layout_flag::BAS_RUPTURE)) *pclRect = CRectF();
        return;
    }
    CRectF& rc = *pclRect;
    if (nFlags & layout_flag::HAUT_RUPTURE) {
        rc.cy = nHaut;
    } else if (nFlags & layout_flag::BAS_RUPTURE) {
        // The new top is taken from the old height, so it has to be set before the height is
        // replaced.
        rc.y = rc.y + rc.cy - nBas;
        rc.cy = nBas;
    } else if (nFlags & layout_flag::AVEC_HAUT) {
        rc.cy = std::max(0.0, rc.cy - nBas);
    } else {
        rc.y += nHaut;
        rc.cy = std::max(0.0, rc.cy - nHaut - nBas);
    }
}

int CLayoutManager_SimpleVertical::_nCmpElementAvecPos(int64_t llLigne, const CPointF& pt) {
    return _nCmpRectAvecPos(vclGetRectFromLigne(llLigne, layout_flag::TOUT_INDICE | layout_flag::ELEMENT), pt);
}

// The bisection needs positions that do not decrease with the row number, which stacking one row
// after another gives. Each comparison may compute and cache the middle row.
int64_t CLayoutManager_SimpleVertical::_nGetLigneFromPosDiverse(const CPointF& pt, unsigned nFlags) {
    const double dPos = _dPos(pt);
    const STPlageLayout st = m_piDataProvider->vstGetPlageLayout(0);
    // Position 0 is answered without a search. Without TOUT_INDICE, vnGetLigneFromPos still checks
    // that row 0 belongs to the range.
    if (dPos == 0) return (nFlags & layout_flag::TOUT_INDICE) || !st.bEstVide() ? 0 : -1;
    int64_t llBas = st.llDebut, llHaut = st.llFin - 1;
    // Rows already placed are compared straight from the cache.
    const bool bCache = m_piFournisseurListe->vbCacheLayoutValide();
    while (llBas <= llHaut) {
        // Halving the difference avoids the overflow that adding two large row numbers could
        // cause.
        const int64_t llMilieu = llBas + (llHaut - llBas) / 2;
        const CRectF* pclRect = bCache ? pclGetRectCache(llMilieu) : nullptr;
        const int n = pclRect ? _nCmpRectAvecPos(*pclRect, pt) : _nCmpElementAvecPos(llMilieu, pt);
        if (n == 0) {
            // The search compares whole elements, so a hit may lie in a part the flags leave out:
            // a point on the footer with AVEC_HAUT gives -1.
            if ((nFlags & layout_flag::RUPTURES) &&
                !vclGetRectFromLigne(llMilieu, nFlags).bContientPointDemiOuvert(pt))
                return -1;
            return llMilieu;
        }
        if (n > 0)
            llHaut = llMilieu - 1;
        else
            llBas = llMilieu + 1;
    }
    // No row holds the point: the row number is estimated from the extent of row 0, so position
    // 500 with a first row of 20 gives 25.
    if ((nFlags & layout_flag::TOUT_INDICE) && llBas > 0) {
        const double dTaille = _dTaille(vclGetRectFromLigne(0, layout_flag::TOUT_INDICE | layout_flag::ELEMENT));
        return dTaille > 0 ? nTronque(dPos / dTaille) : -1;
    }
    return -1;
}

int64_t CLayoutManager_SimpleVertical::vnGetLigneFromPos(const CPointF& pt, unsigned nFlags) {
    const double dTravers = _dPosSecondaire(pt);
    // Rows occupy only the strip that begins at the margin and is as wide as a row; beside it
    // there is no row, even with TOUT_INDICE.
    if (_dPos(pt) < 0 || dTravers < m_nMarge || dTravers >= m_nMarge + m_piFournisseurListe->vnGetLargeurLigneLayout())
        return -1;
    CSizeF st;
    int64_t llLigne;
    // Rows of one size: stacked at that height, side by side at the default
    // extent.
    const bool bMemeTaille = m_piFournisseurListe->vbToutLigneMemeTailleLayout(&st);
    const double dUnique = vbAxeDataY() ? st.cy : m_dHauteurDefaut;
    // With rows of 20, position 47 gives row 2. An extent of 0 cannot be divided by, so it goes to
    // the search.
    if (bMemeTaille && dUnique > 0)
        llLigne = nTronque(_dPos(pt) / dUnique);
    else
        llLigne = _nGetLigneFromPosDiverse(pt, nFlags);
    if (llLigne >= 0 && !(nFlags & layout_flag::TOUT_INDICE)) {
        const STPlageLayout stPlage = m_piDataProvider->vstGetPlageLayout(0);
        if (llLigne < stPlage.llDebut || llLigne >= stPlage.llFin) return -1;
    }
    return llLigne;
}

// The length along the data axis comes from a product when rows have one size, else from the
// height cache if it is valid, else from the rows themselves, and is then stored in that cache
// when one is given.
CSizeF CLayoutManager_SimpleVertical::vclGetTailleTouteLigne(CCacheHauteurListe* pclCache) {
    const bool bY = vbAxeDataY();
    const STPlageLayout stPlage = m_piDataProvider->vstGetPlageLayout(0);
    const double dTravers = m_piFournisseurListe->vnGetLargeurLigneLayout();
    double dLong = 0;
    CSizeF st;
    if (m_piFournisseurListe->vbToutLigneMemeTailleLayout(&st)) {
        // Rows side by side are placed at the default extent.
        dLong = static_cast<double>(std::max<int64_t>(0, stPlage.llFin - stPlage.llDebut)) *
                (bY ? st.cy : m_dHauteurDefaut);
    } else if (pclCache && pclCache->bEstValide()) {
        dLong = pclCache->nGetHauteur();
    } else {
        if (bY) {
            const int64_t llDerniere = stPlage.llFin - 1;
            // Rows are stacked, so the bottom of the last one is the total height. An empty range
            // leaves 0.
            if (llDerniere >= stPlage.llDebut && llDerniere >= 0) {
                const CRectF rc = vclGetRectFromLigne(llDerniere, 0x110);
                dLong = rc.y + rc.cy;
            }
        } else {
            dLong = CLayoutManager_Base::vclGetTailleTouteLigne(nullptr).cx;
        }
        // The cache takes a 32-bit integer, so the length is capped before the cast and loses its
        // fraction there. This call still returns the full value.
        if (pclCache) pclCache->SetHauteur(static_cast<int32_t>(std::min(dLong, 2147483647.0)), 0);
    }
    return bY ? CSizeF(dTravers, dLong) : CSizeF(dLong, dTravers);
}

// Only the data axis counts: a point to the side of a row, at its height, is reported as within
// it.
int CLayoutManager_SimpleVertical::vnComparePositionDansRect(const CPointF& pt, const CRectF& rc) {
    return _snCmpIntervalle(_dPos(pt), _dPos(rc), _dTaille(rc));
}

int CLayoutManager_SimpleVertical::_veOnUpdateLayoutSansCache(const STModifChamp& stModif) {
    const int eBase = CLayoutManager_Base::veOnUpdateLayout(stModif);
    const double dHauteur = m_piFournisseurListe->vnGetHauteurDefautLigneLayout();
    const int nMarge = m_piFournisseurListe->vnGetMargePourCentrageAlign();
    // Every cached row holds the margin and may rest on the default height:
    // a change of either forgets them all, whatever the change's kind.
    if (dHauteur != m_dHauteurDefaut) {
        // The margin is taken here too, so a change of both values is answered once, with the
        // stronger answer.
        m_dHauteurDefaut = dHauteur;
        m_nMarge = nMarge;
        _CoupeCache(0);
        return reorg_layout::TOUT;
    }
    if (nMarge != m_nMarge) {
        m_nMarge = nMarge;
        _CoupeCache(0);
        return eBase == reorg_layout::TOUT ? reorg_layout::TOUT : reorg_layout::TOUT_MEME_TAILLE;
    }
    return eBase;
}

// ---------------------------------------------------------------------------
// Rows side by side

double CLayoutManager_SimpleHorizontal::_dGetXGaucheLigne(int64_t llLigne, const CRectF* pclPrecedent) {
    // Filled by the call but not used: rows of one size are placed side by side at the default
    // extent.
    CSizeF st;
    if (llLigne < 0 || m_piFournisseurListe->vbToutLigneMemeTailleLayout(&st))
        return static_cast<double>(llLigne) * m_dHauteurDefaut;
    if (pclPrecedent && !pclPrecedent->bEstVide()) return pclPrecedent->x + pclPrecedent->cx;
    const STPlageLayout stPlage = m_piDataProvider->vstGetPlageLayout(1);
    if (!stPlage.bEstVide() && llLigne >= stPlage.llFin) {
        const CRectF rc = vclGetRectFromLigne(stPlage.llFin - 1, layout_flag::TOUT_INDICE | layout_flag::ELEMENT);
        return rc.x + static_cast<double>(llLigne - stPlage.llFin + 1) * m_dHauteurDefaut;
    }
    return _dSommeJusqua(llLigne);
}

CRectF CLayoutManager_SimpleHorizontal::_vclGetRectFromLigneSansCache(int64_t llLigne, unsigned,
                                                                      const CRectF* pclPrecedent) {
    // The axes are swapped: the row's height becomes the extent along x, its width the extent
    // along y, and the centring margin moves it down.
    return CRectF(_dGetXGaucheLigne(llLigne, pclPrecedent), m_nMarge,
                  m_piFournisseurListe->vnGetHauteurLigneLayout(llLigne),
                  m_piFournisseurListe->vnGetLargeurLigneLayout());
}

// ---------------------------------------------------------------------------
// Columns of equal rows side by side

CLayoutManager_MultiColHorizontal::CLayoutManager_MultiColHorizontal(ILayoutDataProviderListe* piFournisseur)
    : CLayoutManager_Base(piFournisseur), m_piFournisseurListe(piFournisseur) {
    CSizeF st;
    if (piFournisseur->vbToutLigneMemeTailleLayout(&st)) {
        m_nLargeur = static_cast<int32_t>(st.cx);
        m_nHauteur = static_cast<int32_t>(st.cy);
        m_nNbLigne = piFournisseur->vnGetNbLigneFixeLayout();
        m_nMarge = piFournisseur->vnGetMargePourCentrageAlign();
    }
}

// Returns a row number, not a column number. With a width of 100, 5 rows per column and 12 rows, x
// = 230 is column 2 and gives row 10.
int64_t CLayoutManager_MultiColHorizontal::_nColonneFromX(double dPosition, unsigned nFlags) {
    const int64_t n = m_piFournisseurListe->vllGetNbLigneLayout();
    if (n <= 0) return -1;
    if (dPosition < 0) dPosition = 0;
    const int64_t nPar = _nParColonne();
    int64_t llLigne = m_nLargeur > 0 ? nTronque(std::floor(dPosition / m_nLargeur)) : 0;
    // A column number above the row count is surely past the end; capping it before the
    // multiplication keeps a saturated quotient from overflowing.
    llLigne = llLigne > n ? n : llLigne * nPar;
    if (llLigne >= n) return (nFlags & layout_flag::AVEC_HAUT) ? vnModuloAxeData(n - 1) : -1;
    return llLigne;
}

// Placed by arithmetic alone, without range check or use of the flags. With 5 rows per column, row
// 7 is in column 1 at rank 2, so at x = width and y = 2 * height + margin. The products are made
// in double, out of reach of 32-bit overflow.
CRectF CLayoutManager_MultiColHorizontal::vclGetRectFromLigne(int64_t llLigne, unsigned, const CRectF*) {
    if (llLigne < 0) return CRectF();
    const int64_t n = _nParColonne();
    return CRectF(static_cast<double>(m_nLargeur) * static_cast<double>(llLigne / n),
                  static_cast<double>(m_nHauteur) * static_cast<double>(llLigne % n) + m_nMarge, m_nLargeur,
                  m_nHauteur);
}

CSizeF CLayoutManager_MultiColHorizontal::vclGetTailleTouteLigne(CCacheHauteurListe*) {
    const int64_t n = std::max<int64_t>(0, m_piFournisseurListe->vllGetNbLigneLayout()), nPar = _nParColonne();
    // Rounds up so that a partly filled column counts: 12 rows by 5 give (12 + 4) / 5 = 3 columns.
    const int64_t nColonnes = (n + nPar - 1) / nPar;
    return CSizeF(static_cast<double>(m_nLargeur) * static_cast<double>(nColonnes),
                  static_cast<double>(m_nHauteur) * static_cast<double>(std::min(n, nPar)));
}

int64_t CLayoutManager_MultiColHorizontal::vnGetLigneFromPos(const CPointF& pt, unsigned nFlags) {
    const int64_t llColonne = _nColonneFromX(pt.x, nFlags);
    if (llColonne < 0) return llColonne;
    const int64_t n = m_piFournisseurListe->vllGetNbLigneLayout(), nPar = _nParColonne();
    const double dY = pt.y - m_nMarge;
    // A point in or above the top margin counts as the first line of the column.
    const int64_t llRang = m_nHauteur > 0 && dY > 0 ? nTronque(std::floor(dY / m_nHauteur)) : 0;
    // Below the last line, AVEC_HAUT gives the last row of that column, held at the last row of
    // the list when the column is not full.
    if (llRang >= nPar) return (nFlags & layout_flag::AVEC_HAUT) ? std::min(n - 1, llColonne + nPar - 1) : -1;
    const int64_t llLigne = llColonne + llRang;
    // The last column may be short: with 12 rows by 5, rank 3 of the column starting at row 10
    // would be row 13, so the answer is row 11 with AVEC_HAUT, else -1.
    if (llLigne < n) return llLigne;
    return (nFlags & layout_flag::AVEC_HAUT) ? n - 1 : -1;
}

bool CLayoutManager_Base::_sbMAJTailleCellule(ILayoutDataProviderListe* pi, int32_t& nLargeur, int32_t& nHauteur,
                                              int& eResultat) {
    CSizeF st;
    if (!pi->vbToutLigneMemeTailleLayout(&st)) return false;
    const int32_t nL = static_cast<int32_t>(st.cx), nH = static_cast<int32_t>(st.cy);
    if (nL != nLargeur || nH != nHauteur) {
        // Compared before nHauteur is overwritten, since the answer depends on whether the height
        // changed.
        const bool bMemeHauteur = nH == nHauteur;
        nLargeur = nL;
        nHauteur = nH;
        if (!bMemeHauteur)
            eResultat = reorg_layout::TOUT;
        else if (eResultat != reorg_layout::TOUT)
            eResultat = reorg_layout::TOUT_MEME_TAILLE;
    }
    return true;
}

void CLayoutManager_Base::_sMAJMarge(ILayoutDataProviderListe* pi, int& nMarge, int& eResultat) {
    const int n = pi->vnGetMargePourCentrageAlign();
    if (n == nMarge) return;
    nMarge = n;
    // An answer of "everything" already given is stronger and must not be weakened.
    if (eResultat != reorg_layout::TOUT) eResultat = reorg_layout::TOUT_MEME_TAILLE;
}

int CLayoutManager_MultiColHorizontal::veOnUpdateLayout(const STModifChamp& stModif) {
    int eResultat = CLayoutManager_Base::veOnUpdateLayout(stModif);
    _sMAJMarge(m_piFournisseurListe, m_nMarge, eResultat);
    // Without a common size the grid cannot be updated: the former cell size and rows per column
    // stay, and a full redraw is asked for.
    if (!_sbMAJTailleCellule(m_piFournisseurListe, m_nLargeur, m_nHauteur, eResultat)) return reorg_layout::TOUT;
    const int nNbLigne = m_piFournisseurListe->vnGetNbLigneFixeLayout();
    if (nNbLigne != m_nNbLigne) {
        m_nNbLigne = nNbLigne;
        eResultat = reorg_layout::TOUT;
    }
    return eResultat;
}

int64_t CLayoutManager_MultiColHorizontal::vnModuloAxeData(int64_t llLigne) {
    return llLigne < 0 ? -1 : llLigne - llLigne % _nParColonne();
}

// A negative row leads to the first column. The result is not checked against the row count, so
// from the last column it lies past the end.
int64_t CLayoutManager_MultiColHorizontal::vnGetSuivantAxeData(int64_t llLigne) {
    return llLigne < 0 ? 0 : vnModuloAxeData(llLigne) + _nParColonne();
}

int64_t CLayoutManager_MultiColHorizontal::vnGetPrecedentAxeData(int64_t llLigne) {
    const int64_t llDebut = vnModuloAxeData(llLigne);
    // Covers both the -1 of a negative row and the first column, neither of which has a column
    // before it. With 5 per column, row 12 starts from 10 and gives 5.
    return llDebut <= 0 ? -1 : llDebut - _nParColonne();
}
