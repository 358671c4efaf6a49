/*
 * Computes where a row of a list or looper lies when cells run over several columns, and for some
 * layouts which row lies under a point. Cells of one size are placed by arithmetic alone. Cells of
 * various sizes are chained, each taking its start from the one before, and an index of lines
 * shortens point searches. The layout with breaks reads records that a walk by the provider adds
 * to a cache on demand. Sizes, index and records are kept between calls, so veOnUpdateLayout must
 * run after a change and before the next query.
 */
#include "gui/listes/LayoutManagerMultiCol.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "gui/listes/CacheHauteurListe.h"

namespace {

// Highest element number the record cache takes. Its indexes are int, and the casts from int64_t
// below rely on this bound.
constexpr int64_t MAX_INDICE = 2147483647;
// Used for the internal calls: the row is placed even outside range 0, and with breaks the
// rectangle covers them too.
constexpr unsigned FLAGS_ELEMENT_TOUT_INDICE = layout_flag::TOUT_INDICE | layout_flag::ELEMENT;

// A non-negative position divided by a positive extent, floored; -1 when
// out of the 64-bit row range.
int64_t nQuotient(double dPos, double dTaille) {
    const double d = std::floor(dPos / dTaille);
    // The negated test also rejects NaN. The upper bound stays under 2^63, so the cast below is
    // always defined.
    if (!(d >= 0) || d >= 9.0e18) return -1;
    return static_cast<int64_t>(d);
}

}  // namespace

// ---------------------------------------------------------------------------
// Cells of one size, lines going down

CLayoutManager_MultiColVertical::CLayoutManager_MultiColVertical(ILayoutDataProviderListe* piFournisseur)
    : CLayoutManager_Base(piFournisseur), m_piFournisseurListe(piFournisseur) {
    // Without a common size the members set here keep their initial values.
    CSizeF st;
    if (piFournisseur->vbToutLigneMemeTailleLayout(&st)) {
        m_nLargeur = static_cast<int32_t>(st.cx);
        m_nHauteur = static_cast<int32_t>(st.cy);
        m_nNbColonne = piFournisseur->vnGetNbColonneFixeLayout();
        m_nMarge = piFournisseur->vnGetMargePourCentrageAlign();
    }
}

CRectF CLayoutManager_MultiColVertical::vclGetRectFromLigne(int64_t llLigne, unsigned, const CRectF*) {
    if (llLigne < 0 || m_nNbColonne <= 0) return CRectF();
    const int64_t n = m_nNbColonne;
    return CRectF(static_cast<double>(llLigne % n) * m_nLargeur + m_nMarge,
                  static_cast<double>(llLigne / n) * m_nHauteur, m_nLargeur, m_nHauteur);
}

int CLayoutManager_MultiColVertical::veOnUpdateLayout(const STModifChamp& stModif) {
    int eResultat = CLayoutManager_Base::veOnUpdateLayout(stModif);
    if (!_sbMAJTailleCellule(m_piFournisseurListe, m_nLargeur, m_nHauteur, eResultat)) return reorg_layout::TOUT;
    _sMAJMarge(m_piFournisseurListe, m_nMarge, eResultat);
    const int nNbColonne = m_piFournisseurListe->vnGetNbColonneFixeLayout();
    if (nNbColonne != m_nNbColonne) {
        m_nNbColonne = nNbColonne;
        // Another column count moves rows to other lines, so this overrides any lesser result
        // found above.
        eResultat = reorg_layout::TOUT;
    }
    return eResultat;
}

int64_t CLayoutManager_MultiColVertical::vnGetLigneFromPos(const CPointF& pt, unsigned nFlags) {
    const STPlageLayout stPlage = m_piDataProvider->vstGetPlageLayout(0);
    // Guards the divisions below and keeps the positions given to nQuotient non-negative. The
    // margin belongs to no cell.
    if (m_nNbColonne > 0 && m_nLargeur > 0 && m_nHauteur > 0 && pt.y >= 0 && pt.x >= m_nMarge) {
        const int64_t n = m_nNbColonne;
        const int64_t llColonne = nQuotient(pt.x - m_nMarge, m_nLargeur);
        const int64_t llRang = nQuotient(pt.y, m_nHauteur);
        if (llColonne >= 0 && llColonne < n && llRang >= 0 && llRang <= stPlage.llFin / n) {
            const int64_t llLigne = llRang * n + llColonne;
            if (llLigne >= stPlage.llDebut && llLigne < stPlage.llFin) return llLigne;
        }
    }
    // The origin gives row 0 even when no cell covers it, for instance with a margin or an empty
    // range.
    if (pt.x == 0 && pt.y == 0) return 0;
    // With TOUT_INDICE a miss gives the row after the last one, also for a point beside the
    // columns and not only below them.
    if ((nFlags & layout_flag::TOUT_INDICE) && pt.y > 0) return stPlage.llFin;
    return -1;
}

int64_t CLayoutManager_MultiColVertical::vnModuloAxeData(int64_t llLigne) {
    if (llLigne < 0) return -1;
    // First row of the line: with 3 columns, row 7 gives 6.
    return m_nNbColonne > 0 ? llLigne - llLigne % m_nNbColonne : llLigne;
}

// ---------------------------------------------------------------------------
// Cells of various heights

CLayoutManager_MultiColHauteurVariable::CLayoutManager_MultiColHauteurVariable(ILayoutDataProvider* piFournisseur,
                                                                               ILayoutDataProviderZR* piZR)
    : CLayoutManager_Base(piFournisseur), m_piZR(piZR), m_stParam(piZR->vstGetParamLayoutMCV()) {}

// Places a cell from its column and from the start of its line, which the caller has found. The
// column offset is a multiple of this cell's own width, so it holds only when the cells before it
// on the line are as wide.
CRectF CLayoutManager_MultiColHauteurVariable::_clPlaceCellule(int64_t llLigne, double dDebut,
                                                               const STTailleCellLayout& st) {
    const int64_t n = _nParLigne();
    return CRectF(static_cast<double>(llLigne % n) * st.cx + static_cast<double>(m_stParam.llMarge), dDebut, st.cx,
                  st.cy);
}

// Finds where the line of a row starts, by the cheapest means at hand: the previous rectangle,
// then an extrapolation past the end of range 1, then a walk from the start of range 0. A given
// pclPrecedent must be that of the row placed just before, as nothing here checks it. Without it
// the cost grows with the number of rows walked. _nParLigne() must be positive, which
// vclGetRectFromLigne checks.
double CLayoutManager_MultiColHauteurVariable::_dDebutLigne(int64_t llLigne, const CRectF* pclPrecedent) {
    const int64_t n = _nParLigne();
    const double dDefaut = static_cast<double>(m_stParam.llHauteurDefaut);
    // Row - 1 on the row's line: the line's start; else the line after the
    // previous one's last cell.
    const bool bMemeLigne = llLigne > 0 && (llLigne - 1) / n == llLigne / n;
    if (pclPrecedent && !pclPrecedent->bEstVide())
        return bMemeLigne ? _dDebutData(*pclPrecedent) : _dFinData(*pclPrecedent);
    const STPlageLayout stPlage1 = m_piDataProvider->vstGetPlageLayout(1);
    if (!stPlage1.bEstVide() && llLigne >= stPlage1.llFin) {
        const CRectF rc = vclGetRectFromLigne(stPlage1.llFin - 1, FLAGS_ELEMENT_TOUT_INDICE);
        // Past range 1 the lines count at the default height, the last one of the range included.
        // With 2 cells per line, a range ending at 10, its last line starting at 80 and a default
        // of 20, row 10 starts at 100 and row 13 at 120.
        return _dDebutData(rc) + static_cast<double>((llLigne - stPlage1.llFin) / n + 1) * dDefaut;
    }
    // Summed from the range start: the rows before it at the default size,
    // then each visible row placed from the one before, as a walk over the
    // rows places them.
    const STPlageLayout stPlage = m_piDataProvider->vstGetPlageLayout(0);
    const int64_t llDebut = stPlage.llDebut;
    // With a range starting at row 6, 3 cells per line and a default of 20, two lines come before
    // it and the base is 40. The minimum lets a row before the range count its own line: row 4
    // gives 20.
    const double dBase = llDebut > 0 ? static_cast<double>(std::min(llDebut, llLigne) / n) * dDefaut : 0;
    // This return also ends the recursion: the call below for llDebut comes back here and stops.
    if (llDebut < 0 || llLigne <= llDebut) return dBase;
    CRectF rc = vclGetRectFromLigne(llDebut, FLAGS_ELEMENT_TOUT_INDICE);
    for (int64_t l = llDebut;;) {
        const int64_t llSuivante = m_piDataProvider->vnGetNumLigneVisibleSuivanteLayout(l, FLAGS_ELEMENT_TOUT_INDICE);
        // A provider with no further row to give, or one that does not advance, must end the loop.
        // The row asked for is never placed here, only those before it.
        if (llSuivante <= l || llSuivante >= llLigne) break;
        // Handing over the last rectangle keeps each step short; without it every row would start
        // a walk of its own.
        rc = vclGetRectFromLigne(llSuivante, FLAGS_ELEMENT_TOUT_INDICE, &rc);
        l = llSuivante;
    }
    if (rc.bEstVide()) return dBase;
    return bMemeLigne ? _dDebutData(rc) : _dFinData(rc);
}

CRectF CLayoutManager_MultiColHauteurVariable::vclGetRectFromLigne(int64_t llLigne, unsigned nFlags,
                                                                   const CRectF* pclPrecedent) {
    // The divisions by _nParLigne() in _dDebutLigne and _clPlaceCellule have no test of their own
    // and depend on this one.
    if (llLigne < 0 || _nParLigne() <= 0) return CRectF();
    if (!(nFlags & layout_flag::TOUT_INDICE)) {
        const STPlageLayout st = m_piDataProvider->vstGetPlageLayout(0);
        if (llLigne < st.llDebut || llLigne >= st.llFin) return CRectF();
    }
    const STTailleCellLayout st = m_piZR->vstGetTailleCellLayout(llLigne);
    return _clPlaceCellule(llLigne, _dDebutLigne(llLigne, pclPrecedent), st);
}

int CLayoutManager_MultiColHauteurVariable::veOnUpdateLayout(const STModifChamp& stModif) {
    // Dropped before anything else, so that both returns leave no index holding rectangles of the
    // former sizes.
    _OublieIndex();
    const STParamLayoutMCV st = m_piZR->vstGetParamLayoutMCV();
    if (!(st == m_stParam)) {
        m_stParam = st;
        return reorg_layout::TOUT;
    }
    return CLayoutManager_Base::veOnUpdateLayout(stModif);
}

int64_t CLayoutManager_MultiColHauteurVariable::vnModuloAxeData(int64_t llLigne) {
    if (llLigne < 0) return -1;
    const int64_t n = _nParLigne();
    return n > 0 ? llLigne - llLigne % n : llLigne;
}

// Builds one entry per line with its first row, that row's rectangle, the start of the line and
// the greatest end reached so far. Returns false whenever a search in the index could differ from
// the row by row walk, and the caller then uses the walk.
bool CLayoutManager_MultiColHauteurVariable::_bConstruitIndex(const STPlageLayout& stPlage) {
    m_tabIndex.clear();
    const int64_t n = _nParLigne();
    if (n <= 0 || stPlage.llDebut < 0 || stPlage.bEstVide()) return false;
    try {
        CRectF rc;
        double dFinMax = 0;
        for (int64_t l = stPlage.llDebut; l < stPlage.llFin; ++l) {
            rc = vclGetRectFromLigne(l, FLAGS_ELEMENT_TOUT_INDICE, l == stPlage.llDebut ? nullptr : &rc);
            // The first row of the range opens an entry even in the middle of a line, so back()
            // below always has one. With 3 cells per line and a range starting at 4, entries open
            // at 4, 6 and 9.
            if (l == stPlage.llDebut || (l - 1) / n != l / n) {
                const double dDebut = _dDebutData(rc);
                // The binary searches need starts in ascending order, equal ones allowed.
                if (!m_tabIndex.empty() && dDebut < m_tabIndex.back().dDebut) return false;
                m_tabIndex.push_back({l, rc, dDebut, dFinMax});
            }
            // A running maximum never decreases, so it can be searched by halves even when a line
            // ends before an earlier one does.
            dFinMax = std::max(dFinMax, _dFinData(rc));
            m_tabIndex.back().dFinMax = dFinMax;
            // The index follows the rows one by one, as the walk does when
            // it skips none.
            const int64_t llSuivante = m_piDataProvider->vnGetNumLigneVisibleSuivanteLayout(l, 16);
            // After the last row, the provider may answer anything outside the range; a further
            // row inside it makes the index unusable.
            if (l + 1 < stPlage.llFin ? llSuivante != l + 1 : (llSuivante >= 0 && llSuivante < stPlage.llFin))
                return false;
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory only costs speed, as the search falls back to the base class.
        m_tabIndex.clear();
        return false;
    }
    return true;
}

int64_t CLayoutManager_MultiColHauteurVariable::vnGetLigneFromPos(const CPointF& pt, unsigned nFlags) {
    const STPlageLayout stPlage = m_piDataProvider->vstGetPlageLayout(0);
    if (!m_bIndexConstruit || stPlage.llDebut != m_stPlageIndex.llDebut || stPlage.llFin != m_stPlageIndex.llFin) {
        m_bIndexUtilisable = _bConstruitIndex(stPlage);
        m_stPlageIndex = stPlage;
        // Set even when the build failed, so an unusable index is not built again at each call on
        // the same range.
        m_bIndexConstruit = true;
    }
    if (!m_bIndexUtilisable) return CLayoutManager_Base::vnGetLigneFromPos(pt, nFlags);
    const double d = _dPos(pt);
    // The lines that may hold the point: from the first whose rows reach
    // past it to the last starting at or before it, in the walk's order.
    const auto itFin = std::upper_bound(m_tabIndex.begin(), m_tabIndex.end(), d,
                                        [](double dPos, const STLigneIndex& st) { return dPos < st.dDebut; });
    auto it = std::upper_bound(m_tabIndex.begin(), itFin, d,
                               [](double dPos, const STLigneIndex& st) { return dPos < st.dFinMax; });
    for (; it < itFin; ++it) {
        const int64_t llFinLigne = it + 1 < m_tabIndex.end() ? (it + 1)->llPremier : stPlage.llFin;
        // The line's rows lie in range 0: placed without its check, as the
        // walk places them.
        CRectF rc = it->rcPremier;
        for (int64_t l = it->llPremier;;) {
            if (rc.bContientPointDemiOuvert(pt)) return l;
            if (++l >= llFinLigne) break;
            // Each row is placed from the one before on the same line, so no walk from the start
            // of the range is needed.
            rc = vclGetRectFromLigne(l, nFlags | layout_flag::TOUT_INDICE, &rc);
        }
    }
    if (pt.x == 0 && pt.y == 0) return 0;
    // Here the test is on the position along the data axis, which is not y in every derived
    // layout.
    if ((nFlags & layout_flag::TOUT_INDICE) && d > 0) return stPlage.llFin;
    return -1;
}

// ---------------------------------------------------------------------------
// Cells of various widths

CRectF CLayoutManager_MultiColVerticalLargeurDiverse::vclGetRectFromLigne(int64_t llLigne, unsigned nFlags,
                                                                          const CRectF* pclPrecedent) {
    const int64_t n = _nParLigne();
    // The first cell of a line has nothing to its left, so the parent's placement is right for it.
    // Rows and column counts that are not valid go there too and come back empty.
    if (llLigne < 0 || n <= 0 || llLigne % n == 0)
        return CLayoutManager_MultiColHauteurVariable::vclGetRectFromLigne(llLigne, nFlags, pclPrecedent);
    if (!(nFlags & layout_flag::TOUT_INDICE)) {
        const STPlageLayout st = m_piDataProvider->vstGetPlageLayout(0);
        if (llLigne < st.llDebut || llLigne >= st.llFin) return CRectF();
    }
    const STTailleCellLayout st = m_piZR->vstGetTailleCellLayout(llLigne);
    if (pclPrecedent && !pclPrecedent->bEstVide())
        return CRectF(pclPrecedent->x + pclPrecedent->cx, pclPrecedent->y, st.cx, pclPrecedent->cy);
    // Only the vertical position and height of this result are used. The range was checked above,
    // hence the forced TOUT_INDICE.
    const CRectF rc = CLayoutManager_MultiColHauteurVariable::vclGetRectFromLigne(
        llLigne, nFlags | layout_flag::TOUT_INDICE, nullptr);
    double dX = static_cast<double>(m_stParam.llMarge);
    // Adds up the widths of the cells to the left: with a margin of 10 and widths of 50 and 30
    // before it, the third cell starts at 90.
    for (int64_t l = llLigne - llLigne % n; l < llLigne; ++l) dX += m_piZR->vstGetTailleCellLayout(l).cx;
    return CRectF(dX, rc.y, st.cx, rc.cy);
}

// ---------------------------------------------------------------------------
// Columns going right, cells of various widths

CLayoutManager_MultiLigneLargeurVariable::CLayoutManager_MultiLigneLargeurVariable(
    ILayoutDataProviderListe* piFournisseur, ILayoutDataProviderZR* piZR)
    : CLayoutManager_MultiColHauteurVariable(piFournisseur, piZR),
      m_piFournisseurListe(piFournisseur),
      m_nMarge2(piFournisseur->vnGetMargePourCentrageAlign()) {}

// The axes are swapped here: the start found by _dDebutLigne is an x, and the rank in the column
// gives y. With 3 cells per column, row 7 is the second of its column, so it lies one cell height
// below the margin.
CRectF CLayoutManager_MultiLigneLargeurVariable::_clPlaceCellule(int64_t llLigne, double dDebut,
                                                                 const STTailleCellLayout& st) {
    const int64_t n = _nParLigne();
    return CRectF(dDebut, static_cast<double>(llLigne % n) * st.cy + m_nMarge2, st.cx, st.cy);
}

CSizeF CLayoutManager_MultiLigneLargeurVariable::vclGetTailleTouteLigne(CCacheHauteurListe*) {
    const STPlageLayout stPlage = m_piDataProvider->vstGetPlageLayout(0);
    if (stPlage.bEstVide() || stPlage.llFin < 1) return CSizeF();
    // The width is the right edge of the last row, which means a walk over the rows when no
    // previous rectangle is known.
    const CRectF rc = vclGetRectFromLigne(stPlage.llFin - 1, FLAGS_ELEMENT_TOUT_INDICE);
    return CSizeF(rc.x + rc.cx, m_piFournisseurListe->vnGetLargeurLigneLayout());
}

int CLayoutManager_MultiLigneLargeurVariable::veOnUpdateLayout(const STModifChamp& stModif) {
    _OublieIndex();
    // Calls the base class and not the direct parent, so the parameters are compared below
    // instead.
    int eResultat = CLayoutManager_Base::veOnUpdateLayout(stModif);
    const int nMarge2 = m_piFournisseurListe->vnGetMargePourCentrageAlign();
    if (nMarge2 != m_nMarge2) {
        m_nMarge2 = nMarge2;
        // A new margin shifts the cells without resizing them, so it must not weaken a TOUT
        // already decided.
        if (eResultat != reorg_layout::TOUT) eResultat = reorg_layout::TOUT_MEME_TAILLE;
    }
    const STParamLayoutMCV st = m_piZR->vstGetParamLayoutMCV();
    if (!(st == m_stParam)) {
        m_stParam = st;
        // Tested last, as new parameters outweigh both results above.
        eResultat = reorg_layout::TOUT;
    }
    return eResultat;
}

// ---------------------------------------------------------------------------
// A looper in several columns with breaks

const STInfoElemZRRMC* CLayoutManager_MultiColAvecRupture::pstGetInfoCache(int64_t llElement) const {
    // Reads the cache without filling it, so null also means not walked yet. The pointer is into
    // the cache: do not keep it across a call that may grow or cut it.
    if (llElement < 0 || llElement >= m_tabInfo.nGetNbElement()) return nullptr;
    return m_tabInfo.pGet(static_cast<int>(llElement));
}

// Keeps the records before llElement and drops the rest. With 10 records, a cut at 6 removes 4;
// zero or a negative number empties the cache, and a number past the end changes nothing.
void CLayoutManager_MultiColAvecRupture::_CoupeCache(int64_t llElement) {
    const int n = m_tabInfo.nGetNbElement();
    if (llElement <= 0)
        m_tabInfo.SupprimeDernier(n);
    else if (llElement < n)
        m_tabInfo.SupprimeDernier(n - static_cast<int>(llElement));
}

void CLayoutManager_MultiColAvecRupture::_RempliJusqua(int64_t llElement) {
    // The walk resumes after the last kept element that closed its
    // multi-row: the elements after it belong to a multi-row not complete.
    const int n = m_tabInfo.nGetNbElement();
    int nFin = -1;
    // Stops at 1: when no later element closed a multi-row, the walk starts again from element 0.
    for (int i = n - 1; i >= 1; --i)
        if (m_tabInfo.pGet(i)->bFinMultiLigne) {
            nFin = i;
            break;
        }
    // The previous record is handed as a copy: the cache grows during the walk.
    STInfoElemZRRMC stPrecedent;
    const STInfoElemZRRMC* pstPrecedent = nullptr;
    int64_t llPremier = 0;
    if (nFin >= 1) {
        // With 8 records and the last closed multi-row ending at 5, two are dropped and the walk
        // resumes at 6.
        m_tabInfo.SupprimeDernier(n - 1 - nFin);
        stPrecedent = *m_tabInfo.pGet(nFin);
        pstPrecedent = &stPrecedent;
        llPremier = nFin + 1;
    } else {
        m_tabInfo.SupprimeDernier(n);
    }
    class CStocke final : public IVisiteurZRRuptMC {
    public:
        CStocke(CTTableau<STInfoElemZRRMC>& tab, int64_t ll) : m_tab(tab), m_llCible(ll) {}
        bool vbVisiteElem(int64_t llElem, const STInfoElemZRRMC& st) override {
            // Protects the cast to int below.
            if (llElem < 0 || llElem > MAX_INDICE) return false;
            const STInfoElemZRRMC stVide;
            // Without memory the walk stops; the element asked stays unknown.
            if (!m_tab.Etend(static_cast<int>(llElem), &st, &stVide)) return false;
            // Goes on past the element asked until its multi-row closes, so that the records kept
            // for it are complete.
            return !(llElem >= m_llCible && st.bFinMultiLigne);
        }

    private:
        CTTableau<STInfoElemZRRMC>& m_tab;
        int64_t m_llCible;
    } clStocke(m_tabInfo, llElement);
    // The visitor decides where to stop; MAX_INDICE is only the outer limit.
    m_piZR->vbVisiteElementRuptureMultiCol(llPremier, pstPrecedent, MAX_INDICE, clStocke);
}

const STInfoElemZRRMC* CLayoutManager_MultiColAvecRupture::pstGetInfo(int64_t llElement) {
    if (llElement < 0 || llElement > MAX_INDICE) return nullptr;
    // Fills on demand. The walk may end before the element, and the result is then null, so
    // callers must test it.
    if (llElement >= m_tabInfo.nGetNbElement()) _RempliJusqua(llElement);
    return pstGetInfoCache(llElement);
}

CRectF CLayoutManager_MultiColAvecRupture::vclGetRectFromLigne(int64_t llLigne, unsigned nFlags, const CRectF*) {
    if (llLigne < 0 || llLigne > MAX_INDICE) return CRectF();
    // The limit here is the element count of the looper, not range 0 as in the other layouts.
    if (!(nFlags & layout_flag::TOUT_INDICE) && llLigne >= m_piZR->vllGetNbElementLayout()) return CRectF();
    const STInfoElemZRRMC* p = pstGetInfo(llLigne);
    if (!p) return CRectF();
    const STInfoElemZRRMC& st = *p;
    // The order of these tests matters: an element with no triggered break is empty here whatever
    // part is asked, then the top break wins over the bottom one.
    if ((nFlags & layout_flag::SANS_RUPTURE_VIDE) && !st.bRuptureHautDeclenchee && !st.bRuptureBasDeclenchee)
        return CRectF();
    if (nFlags & layout_flag::HAUT_RUPTURE) return st.bRuptureHautDeclenchee ? _sclRect(st.rcHaut) : CRectF();
    if (nFlags & layout_flag::BAS_RUPTURE) return st.bRuptureBasDeclenchee ? _sclRect(st.rcBas) : CRectF();
    if (nFlags & (layout_flag::AVEC_HAUT | layout_flag::ELEMENT)) {
        // Works on a copy, since the cached record must keep the element's own rectangle.
        STRectZRRMC rc = st.rcElement;
        if (st.bRuptureHautDeclenchee && !st.rcHaut.bEstVide()) {
            rc.left = std::min(rc.left, st.rcHaut.left);
            rc.top = std::min(rc.top, st.rcHaut.top);
            rc.right = std::max(rc.right, st.rcHaut.right);
            rc.bottom = std::max(rc.bottom, st.rcHaut.bottom);
        }
        // AVEC_HAUT wins over ELEMENT and leaves the bottom break out. For an element from 40 to
        // 60, a top break from 20 to 40 and a bottom one from 60 to 75, AVEC_HAUT gives 20 to 60
        // and ELEMENT alone 20 to 75.
        if (!(nFlags & layout_flag::AVEC_HAUT) && st.bRuptureBasDeclenchee) {
            rc.bottom = std::max(rc.bottom, st.rcBas.bottom);
            rc.left = std::min(rc.left, st.rcBas.left);
            rc.right = std::max(rc.right, st.rcBas.right);
        }
        return _sclRect(rc);
    }
    return _sclRect(st.rcElement);
}

CSizeF CLayoutManager_MultiColAvecRupture::vclGetTailleTouteLigne(CCacheHauteurListe*) {
    const STPlageLayout stPlage = m_piDataProvider->vstGetPlageLayout(0);
    if (stPlage.bEstVide() || stPlage.llFin < 1) return CSizeF();
    // Asking for the last element makes the cache fill up to it, so the first call after a cut can
    // be long.
    const CRectF rc = vclGetRectFromLigne(stPlage.llFin - 1, FLAGS_ELEMENT_TOUT_INDICE);
    return CSizeF(m_piZR->vnGetLargeurZRLayout(), rc.y + rc.cy);
}

bool CLayoutManager_MultiColAvecRupture::vbEstDernierSurAxeSecondaire(int64_t llLigne) {
    // Looks only in the cache: an element not walked yet answers false, and no walk is started.
    const STInfoElemZRRMC* p = pstGetInfoCache(llLigne);
    return p && p->bFinMultiLigne;
}

int64_t CLayoutManager_MultiColAvecRupture::vnModuloAxeData(int64_t llLigne) {
    if (llLigne < 0) return -1;
    // May start a walk. The tests below matter because a zeroed record names element 0 as the
    // first of its line, which would send the caller to the top of the looper.
    const STInfoElemZRRMC* p = pstGetInfo(llLigne);
    // An element the walk skipped (a collapsed break) has a zeroed record.
    if (!p || p->llPremierElemMultiLigne < 0 || p->llPremierElemMultiLigne > llLigne ||
        (p->rcElement.bEstVide() && !p->bFinMultiLigne && p->llPremierElemMultiLigne == 0))
        return llLigne;
    return p->llPremierElemMultiLigne;
}

// Cuts the cache at the first record the change can affect; later queries fill it again from
// there. The result tells the caller how much to lay out again.
int CLayoutManager_MultiColAvecRupture::veOnUpdateLayout(const STModifChamp& stModif) {
    const int64_t llElement = stModif.llLigne;
    if (stModif.eType == 4) {
        // An element not first of its line changes nothing before it nor
        // the line's height: the records are kept. An element not kept yet
        // is taken as first of its line.
        const STInfoElemZRRMC* p = pstGetInfoCache(llElement);
        if (llElement < 0 || !p || p->llPremierElemMultiLigne == llElement) {
            int64_t llCoupe = llElement;
            // The cut moves back by one table column count, not below 0: element 10 with 4 columns
            // cuts at 6.
            if (stModif.dwFlags & 0x08) llCoupe = std::max<int64_t>(0, llElement - m_piZR->vnGetNbColonneTableLayout());
            if (llCoupe <= MAX_INDICE) _CoupeCache(llCoupe);
        }
        return reorg_layout::DEPUIS_ELEMENT;
    }
    if (stModif.eType == 2) {
        if (stModif.llNbLigne > 1) {
            const int64_t llAvant = stModif.llNbLigne - 2;
            const STInfoElemZRRMC* p = pstGetInfoCache(llAvant);
            int64_t llCoupe = llAvant;
            // The cut goes back to the start of the multi-row, as its records depend on one
            // another. With llNbLigne at 10, element 8 is looked up, and if its multi-row starts
            // at 6 the records from 6 on are dropped.
            if (p && p->llPremierElemMultiLigne >= 0 && p->llPremierElemMultiLigne <= llAvant)
                llCoupe = p->llPremierElemMultiLigne;
            if (llCoupe <= MAX_INDICE) _CoupeCache(llCoupe);
        }
        return reorg_layout::DEPUIS_ELEMENT;
    }
    // For the other change types no record is kept.
    _CoupeCache(0);
    return reorg_layout::TOUT;
}
