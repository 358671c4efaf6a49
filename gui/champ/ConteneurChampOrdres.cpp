// Orders, overlap lists and focus moves of a container's controls, and the
// orders pushed to the native widgets.
//
// The z-order table holds entry i = the child of z-order i + 1. It is kept
// in step by the small updates (adding, removing, moving one control) and
// rebuilt whole by _ResetTabZOrder; after every rebuild the children's
// z-orders are exactly 1..n: values that cannot take their slot (duplicates,
// 0, negative, above n) are renumbered by (value read, creation order).
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/WidgetOBJ.h"

namespace {

// Largest reach of an anchored control when its window gives no limit.
constexpr int64_t REACH_MAX = 1073741823;  // 0x3FFFFFFF

CChamp* _pclDuNoeud(CListeDeBuffer::CLinkedElement* pNoeud) {
    return *reinterpret_cast<CChamp**>(pNoeud->pElement());
}

// Calls f on each child in creation order without moving the list's cursor.
template <typename F>
void _PourChaqueFils(const CListeDeBuffer& clListe, F f) {
    for (CListeDeBuffer::CLinkedElement* p = clListe.pclGetPremier(); p; p = p->pSuivant) f(_pclDuNoeud(p));
}

// A stable sort of an array of controls by a three-way comparison.
void _TrieStable(CTTableauPtr<CChamp>& tab, int (*pfnCompare)(CChamp* const*, CChamp* const*)) {
    CChamp** pDebut = tab.pGetData();
    if (!pDebut) return;
    std::stable_sort(pDebut, pDebut + tab.nGetNbElement(),
                     [pfnCompare](CChamp* a, CChamp* b) { return pfnCompare(&a, &b) < 0; });
}

// The children in creation order appended to tab, stably sorted by a key
// read once for each child (a comparison would ask a child's virtual tests
// at each of its log n comparisons).
template <typename F>
void _AjouteTriesParCle(const CListeDeBuffer& clListe, CTTableauPtr<CChamp>& tab, F cle) {
    struct STCle {
        int64_t n;
        CChamp* pcl;
    };
    std::vector<STCle> vCles;
    vCles.reserve(static_cast<size_t>(clListe.nGetNbElement()));
    _PourChaqueFils(clListe, [&](CChamp* p) { vCles.push_back(STCle{cle(p), p}); });
    std::stable_sort(vCles.begin(), vCles.end(), [](const STCle& a, const STCle& b) { return a.n < b.n; });
    tab.xAgranditMemoire(static_cast<int>(vCles.size()));
    for (const STCle& st : vCles) tab.xAjoute(st.pcl);
}

int _nCompare(int a, int b) { return (a > b) - (a < b); }

int32_t _nBorne32(int64_t n) {
    return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

int64_t _nBorneReach(int64_t n) { return std::clamp<int64_t>(n, 0, REACH_MAX); }

bool _bIntersecte(const tagRECT& a, const tagRECT& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// Records that two controls overlap, each in the other's lists. Callers
// pair each two controls once after emptying their lists (_SortDesListes),
// so no entry is doubled.
void _Apparie(CChamp* a, CChamp* b) {
    if (!a || !b || a == b) return;
    a->AddChampListeSuperposition(b);
    b->AddChampListeSuperposition(a);
}

// The control leaves the overlap lists of the controls it lists (of this
// container or of others), and its own lists are emptied.
void _SortDesListes(CChamp* pclChamp) {
    pclChamp->RemoveRefExterneListesSuperposition();
    pclChamp->RAZListeSuperposition();
}

// _SortDesListes for every child of a container, as one step: a child
// leaves the lists of the controls of other containers, and its siblings'
// lists, which are all emptied, are not searched for it.
void _VideListesDesFils(const CListeDeBuffer& clListe) {
    _PourChaqueFils(clListe, [](CChamp* p) { p->RemoveRefExterneListesSuperpositionSiConteneurDifferent(); });
    _PourChaqueFils(clListe, [](CChamp* p) { p->RAZListeSuperposition(); });
}

}  // namespace

// ---------------------------------------------------------------------------
// Comparisons

int CConteneurChamp::nCompareTabOrder(CChamp* const* ppA, CChamp* const* ppB) {
    CChamp* a = *ppA;
    CChamp* b = *ppB;
    const bool bA = a->vbTabStop(1);
    const bool bB = b->vbTabStop(1);
    if (bA != bB) return bA ? -1 : 1;
    if (bA) return _nCompare(a->nGetTabOrder(), b->nGetTabOrder());
    return _nCompare(a->nGetZOrder(), b->nGetZOrder());
}

int CConteneurChamp::nCompareZOrderWIN32(CChamp* const* ppA, CChamp* const* ppB) {
    CChamp* a = *ppA;
    CChamp* b = *ppB;
    const bool bA = a->vbPrioritaireEveSouris();
    const bool bB = b->vbPrioritaireEveSouris();
    if (bA != bB) return bA ? -1 : 1;
    return _nCompare(b->nGetZOrder(), a->nGetZOrder());
}

int CConteneurChamp::nCompareZorderEtTopMostCallback(CChamp* const* ppA, CChamp* const* ppB) {
    CChamp* a = *ppA;
    CChamp* b = *ppB;
    const bool bA = a->vbTopMost();
    const bool bB = b->vbTopMost();
    if (bA != bB) return bA ? 1 : -1;
    return _nCompare(a->nGetZOrder(), b->nGetZOrder());
}

int CConteneurChamp::nCompareZOrderChamp(CChamp* const* ppA, CChamp* const* ppB) {
    return _nCompare((*ppA)->nGetZOrder(), (*ppB)->nGetZOrder());
}

// ---------------------------------------------------------------------------
// Z-order

int CConteneurChamp::_nGetNbChampZOrder() const { return nGetNbChamp(); }

int CConteneurChamp::_nGetMaxZOrder() const {
    if (nGetNbChamp() == 0) return -1;
    int nMax = INT_MIN;
    _PourChaqueFils(m_clListeChamps, [&](CChamp* p) { nMax = std::max(nMax, p->nGetZOrder()); });
    return nMax;
}

bool CConteneurChamp::_bZOrderInUse(int nZOrder) const {
    bool b = false;
    _PourChaqueFils(m_clListeChamps, [&](CChamp* p) { b = b || p->nGetZOrder() == nZOrder; });
    return b;
}

CChamp* CConteneurChamp::pclGetChampFromZOrder(int nZOrder) const {
    // A z-order read from a record may be anything: below 1 none is there.
    if (nZOrder < 1) return nullptr;
    CChamp** pp = m_tabZOrder.pGet(nZOrder - 1);
    return pp ? *pp : nullptr;
}

CObjetAPCodeOBJ* CConteneurChamp::vpclEnumereChamp_ParZOrder(int i) {
    CChamp** pp = m_tabZOrder.pGet(i);
    return pp && *pp ? static_cast<CObjetAPCodeOBJ*>(*pp) : nullptr;
}

void CConteneurChamp::_DecaleZOrderBetween(CChamp* pclChamp, int nBas, int nHaut, int nDelta) {
    _PourChaqueFils(m_clListeChamps, [&](CChamp* p) {
        const int z = p->nGetZOrder();
        if (p != pclChamp && z >= nBas && z <= nHaut) p->_SetZOrderInternal(_nBorne32(int64_t(z) + nDelta), 0);
    });
}

void CConteneurChamp::_AddToZOrder(CChamp* pclChamp) { _AddToZOrderEx(pclChamp, false); }

void CConteneurChamp::_AddToZOrderEx(CChamp* pclChamp, bool bTableSuit) {
    if (!pclChamp) return;
    int z = pclChamp->nGetZOrder();
    if (z == CChamp::NON_PLACE) return;
    const int n = _nGetNbChampZOrder();
    if (z > n) z = n;
    // A negative value other than "not placed" has no place to open: it is
    // placed on top like a 0.
    if (z > 0 && bTableSuit && m_tabZOrder.nGetNbElement() == n - 1) {
        // The others hold 1..n-1, each at its entry: the ones from z up are
        // the entries from z - 1 on, and no other child moves.
        for (int i = n - 2; i >= z - 1; --i) m_tabZOrder[i]->_SetZOrderInternal(i + 2, 0);
        pclChamp->_SetZOrderInternal(z, 0);
        if (m_tabZOrder.xInsere(pclChamp, z - 1)) {
            _NoteZOrderEnPhase();
            return;
        }
        _ResetTabZOrder();
        return;
    }
    if (z > 0) {
        _DecaleZOrderBetween(pclChamp, z, INT_MAX, 1);
        pclChamp->_SetZOrderInternal(z, 0);
    } else if (bTableSuit && m_tabZOrder.nGetNbElement() == n - 1) {
        // On top of the others, which hold 1..n-1: z-order n, appended to
        // the table, without a walk; then its lists as the general case
        // below makes them, over the table with it.
        pclChamp->_SetZOrderInternal(n, 0);
        if (m_tabZOrder.xInsere(pclChamp, n - 1)) _NoteZOrderEnPhase();
        pclChamp->UpdateListesSuperposition(1);
        _ResetTabZOrder();
        return;
    } else {
        z = _nBorne32(int64_t(_nGetMaxZOrder()) + 1);
        if (z < 1) z = 1;
        pclChamp->_SetZOrderInternal(z, 1);
    }
    // The table follows when it was in step; otherwise it is rebuilt.
    if (m_tabZOrder.nGetNbElement() == n - 1 && m_tabZOrder.xInsere(pclChamp, z - 1)) return;
    _ResetTabZOrder();
}

void CConteneurChamp::RemoveFromZOrder(CChamp* pclChamp, unsigned nFlags) {
    if (!pclChamp) return;
    pclChamp->vOnRemoveFromZOrder();
    pclChamp->RemoveRefExterneListesSuperposition();
    pclChamp->RAZListeSuperposition();
    const int z = pclChamp->nGetZOrder();
    if (nFlags & 1) {
        if (z == CChamp::NON_PLACE || pclGetChampFromZOrder(z) != pclChamp) return;
    }
    // Only a control that holds a place in the stack leaves a gap to close:
    // shifting from a 0 or a negative value would push every other control
    // down out of 1..n.
    if (z >= 1) _DecaleZOrderBetween(pclChamp, z, INT_MAX, -1);
    _OublieZOrderEnPhase();
    for (int i = 0; i < m_tabZOrder.nGetNbElement(); ++i) {
        if (m_tabZOrder[i] != pclChamp) continue;
        m_tabZOrder.Supprime(i, 1);
        break;
    }
}

void CConteneurChamp::ChangeZOrderChamp(CChamp* pclChamp, int nZOrder) {
    // Only a child has a place here to move; the children would otherwise
    // shift for a control that is not among them.
    if (!pclChamp || !bChampDansConteneur(pclChamp)) return;
    // The lists that wait are made from the z-orders they were left with.
    CChamp::sRegleSuperpositions();
    const int n = _nGetNbChampZOrder();
    const int nAncien = std::min(pclChamp->nGetZOrder(), n);
    const int nNouveau = std::clamp(nZOrder, 1, n + 1);
    if (nAncien == nNouveau) return;
    if (nAncien < nNouveau) _DecaleZOrderBetween(pclChamp, nAncien, nNouveau, -1);
    else _DecaleZOrderBetween(pclChamp, nNouveau, nAncien, 1);
    pclChamp->_SetZOrderInternal(nNouveau == n + 1 ? n : nNouveau, 1);
    _ResetTabZOrder();
}

namespace {

// Numbers the children 1..n in the order of their z-order values, equal
// values in creation order; values of 0 or less count as above all others.
void _RenumeroteZOrder(const CListeDeBuffer& clListe) {
    std::vector<CChamp*> tab;
    tab.reserve(static_cast<size_t>(clListe.nGetNbElement()));
    _PourChaqueFils(clListe, [&](CChamp* p) { tab.push_back(p); });
    auto cle = [](CChamp* p) {
        const int z = p->nGetZOrder();
        return z > 0 ? z : INT_MAX;
    };
    std::stable_sort(tab.begin(), tab.end(), [&](CChamp* a, CChamp* b) { return cle(a) < cle(b); });
    for (size_t i = 0; i < tab.size(); ++i) tab[i]->_SetZOrderInternal(static_cast<int>(i) + 1, 0);
}

// Whether the children's z-orders are exactly 1..n.
bool _bZOrderUnAN(const CListeDeBuffer& clListe) {
    const int n = clListe.nGetNbElement();
    std::vector<char> tabPris(static_cast<size_t>(n) + 1, 0);
    bool bOk = true;
    _PourChaqueFils(clListe, [&](CChamp* p) {
        const int z = p->nGetZOrder();
        if (z < 1 || z > n || tabPris[static_cast<size_t>(z)]) bOk = false;
        else tabPris[static_cast<size_t>(z)] = 1;
    });
    return bOk;
}

}  // namespace

void CConteneurChamp::_ResetTabZOrder() {
    const int n = _nGetNbChampZOrder();
    // In step since it was last made (no child came or went, no z-order
    // changed): the table is what the rebuild would make.
    if (n > 0 && _bZOrderEnPhase() && m_tabZOrder.nGetNbElement() == n) {
        _vForceTopMostInInitListeZOrder();
        return;
    }
    m_tabZOrder.SupprimeToutEtLibere();
    bool bTrou = false;
    if (n > 0) {
        for (int nPasse = 0; nPasse < 2; ++nPasse) {
            CChamp* const pclAucun = nullptr;
            m_tabZOrder.xInitialise(pclAucun, n);
            bTrou = false;
            _PourChaqueFils(m_clListeChamps, [&](CChamp* p) {
                const int z = p->nGetZOrder();
                if (z >= 1 && z <= n && !m_tabZOrder[z - 1]) m_tabZOrder[z - 1] = p;
                else bTrou = true;
            });
            // A child that found no slot leaves a slot empty: number them
            // all again and place them once more.
            if (!bTrou) break;
            _RenumeroteZOrder(m_clListeChamps);
        }
    }
    // Each of the n children took its own one of the n entries.
    if (bTrou) _OublieZOrderEnPhase();
    else _NoteZOrderEnPhase();
    _vForceTopMostInInitListeZOrder();
}

void CConteneurChamp::_RepareZOrder() {
    const int n = _nGetNbChampZOrder();
    if (n == 0) return;
    std::vector<char> tabPris(static_cast<size_t>(n) + 1, 0);
    _PourChaqueFils(m_clListeChamps, [&](CChamp* p) {
        const int z = p->nGetZOrder();
        if (z >= 1 && z <= n) tabPris[static_cast<size_t>(z)] = 1;
    });
    int nLibre = n;  // the free values are taken from the top down
    _PourChaqueFils(m_clListeChamps, [&](CChamp* p) {
        if (p->nGetZOrder() != 0) return;
        while (nLibre >= 1 && tabPris[static_cast<size_t>(nLibre)]) --nLibre;
        if (nLibre < 1) return;  // every value is used: it stays 0
        tabPris[static_cast<size_t>(nLibre)] = 1;
        p->_SetZOrderInternal(nLibre, 0);
    });
    // Duplicates, values above n or negative ones would leave holes in the
    // table: the values are then made 1..n, keeping their order.
    if (!_bZOrderUnAN(m_clListeChamps)) _RenumeroteZOrder(m_clListeChamps);
}

void CConteneurChamp::_RepareZOrderSiChampIgnore() {
    const int n = _nGetNbChampZOrder();
    if (n >= _nGetMaxZOrder()) return;
    CTTableauPtr<CChamp> tab(32);
    ChampGetListeChampsFilsDirect(tab);
    _TrieStable(tab, nCompareZOrderChamp);
    for (int i = 0; i < tab.nGetNbElement(); ++i) tab[i]->_SetZOrderInternal(i + 1, 0);
}

void CConteneurChamp::InitListeZOrder() { InitListeZOrderEx(1); }

namespace {

// The pairs of unanchored controls whose frames meet (i < j, entries of
// the frames given), found through a grid of cells about the controls'
// mean size: when nearly every frame fits in a cell, each is put in the
// cell of its corner (_bPairesParCoins); otherwise each frame is put in the
// cells it covers, and a pair is kept in the one cell holding the top left
// corner of the two frames' intersection, so that it is found once. Answers
// the pairs in ascending order.
struct STCadrePaire {
    tagRECT rc;
    int i;
};

// The working arrays of the pair search, kept from one search to the next
// (a window's rebuilds are made one after the other on its thread): a
// search over thousands of frames allocates and faults in no new memory.
struct STTravailPaires {
    std::vector<int> vDebutTri;
    std::vector<std::pair<int, int>> vTries;
    std::vector<int64_t> vDebut, vPlein;
    std::vector<STCadrePaire> vCellules;
    std::vector<size_t> vGrands;
    std::vector<char> vGrand;
};
STTravailPaires& _rstTravailPaires() {
    thread_local STTravailPaires st;
    return st;
}

// Puts pairs of entries (first < second) in ascending order in linear
// time: counted out by their first entry, then each run (a control's few
// partners) ordered by its second one.
void _TriePaires(std::vector<std::pair<int, int>>& vPaires, const std::vector<STCadrePaire>& vCadres) {
    if (vPaires.size() < 2) return;
    int nMax = 0;
    for (const STCadrePaire& c : vCadres) nMax = std::max(nMax, c.i);
    STTravailPaires& stTravail = _rstTravailPaires();
    std::vector<int>& vDebut = stTravail.vDebutTri;
    vDebut.assign(static_cast<size_t>(nMax) + 2, 0);
    for (const auto& pr : vPaires) ++vDebut[static_cast<size_t>(pr.first) + 1];
    for (size_t c = 1; c < vDebut.size(); ++c) vDebut[c] += vDebut[c - 1];
    std::vector<std::pair<int, int>>& vTries = stTravail.vTries;
    vTries.resize(vPaires.size());
    for (const auto& pr : vPaires) vTries[static_cast<size_t>(vDebut[static_cast<size_t>(pr.first)]++)] = pr;
    // vDebut[i] now ends run i, which starts where run i - 1 ends.
    for (size_t a = 0, i = 0; i + 1 < vDebut.size(); ++i) {
        const size_t b = static_cast<size_t>(vDebut[i]);
        if (b - a > 1) std::sort(vTries.begin() + static_cast<std::ptrdiff_t>(a), vTries.begin() + static_cast<std::ptrdiff_t>(b));
        a = b;
    }
    vPaires.swap(vTries);
}

// The cells of a pair search: powers of two about the frames' mean size
// (the largest within it, or with bAuDessus the smallest at or above it),
// so that a frame's cells are found by shifts, widened while there are more
// than a few cells per frame (frames far apart).
struct STGrille {
    int nDecL, nDecH;
    int64_t nX, nY;
};
STGrille _stGrille(int64_t m, int64_t nEtendueX, int64_t nEtendueY, int64_t nSommeL, int64_t nSommeH, bool bAuDessus) {
    const auto nDecalage = [bAuDessus](int64_t nMoyenne) {
        int n = 0;
        if (bAuDessus)
            while (n < 62 && (int64_t(1) << n) < nMoyenne) ++n;
        else
            while (n < 62 && (int64_t(1) << (n + 1)) <= nMoyenne) ++n;
        return n;
    };
    const auto nCellules = [](int64_t nEtendue, int nDec) { return std::max<int64_t>(1, ((nEtendue - 1) >> nDec) + 1); };
    STGrille st{nDecalage(nSommeL / m), nDecalage(nSommeH / m), 0, 0};
    st.nX = nCellules(nEtendueX, st.nDecL), st.nY = nCellules(nEtendueY, st.nDecH);
    while (st.nX * st.nY > 4 * m) {
        if (st.nX >= st.nY) ++st.nDecL;
        else ++st.nDecH;
        st.nX = nCellules(nEtendueX, st.nDecL);
        st.nY = nCellules(nEtendueY, st.nDecH);
    }
    return st;
}

// The pair search when nearly every frame is no larger than a cell (sizes
// alike, the common window): each such frame is put in the one cell of its
// top left corner, so that a frame meeting it has its corner in the same
// cell or a neighbouring one. Each pair is then found once, from the frame
// met first, by looking at the rest of its own cell with the cell after it
// on its row, and at the three cells under those on the next row: two runs
// of the cells' array, with few loops whose ends the processor cannot
// foresee. The few larger frames are tested against every other. False,
// nothing done, when more than a few frames are larger than a cell.
bool _bPairesParCoins(const std::vector<STCadrePaire>& vCadres, int64_t nMinX, int64_t nMinY, int64_t nMaxX,
                      int64_t nMaxY, int64_t nSommeL, int64_t nSommeH, std::vector<std::pair<int, int>>& vPaires) {
    constexpr size_t nMAX_GRANDS = 32;
    // Cells at or above the mean size: frames of about that size fit in one.
    const STGrille stGrille = _stGrille(static_cast<int64_t>(vCadres.size()), nMaxX - nMinX, nMaxY - nMinY, nSommeL,
                                        nSommeH, true);
    const int nDecL = stGrille.nDecL, nDecH = stGrille.nDecH;
    const int64_t nX = stGrille.nX, nY = stGrille.nY;
    const int64_t nCelluleL = int64_t(1) << nDecL, nCelluleH = int64_t(1) << nDecH;
    STTravailPaires& st = _rstTravailPaires();
    std::vector<size_t>& vGrands = st.vGrands;
    vGrands.clear();
    std::vector<char>& vGrand = st.vGrand;
    vGrand.assign(vCadres.size(), 0);
    for (size_t k = 0; k < vCadres.size(); ++k) {
        const tagRECT& rc = vCadres[k].rc;
        if (int64_t(rc.right) - rc.left > nCelluleL || int64_t(rc.bottom) - rc.top > nCelluleH) {
            if (vGrands.size() == nMAX_GRANDS) return false;
            vGrands.push_back(k);
            vGrand[k] = 1;
        }
    }
    const auto nCellule = [&](const tagRECT& rc) {
        return static_cast<size_t>(((rc.top - nMinY) >> nDecH) * nX + ((rc.left - nMinX) >> nDecL));
    };
    std::vector<int64_t>& vDebut = st.vDebut;
    vDebut.assign(static_cast<size_t>(nX * nY) + 1, 0);
    for (size_t k = 0; k < vCadres.size(); ++k)
        if (!vGrand[k]) ++vDebut[nCellule(vCadres[k].rc) + 1];
    for (size_t c = 1; c < vDebut.size(); ++c) vDebut[c] += vDebut[c - 1];
    std::vector<STCadrePaire>& vCellules = st.vCellules;
    vCellules.resize(static_cast<size_t>(vDebut.back()));
    std::vector<int64_t>& vPlein = st.vPlein;
    vPlein.assign(vDebut.begin(), vDebut.end() - 1);
    for (size_t k = 0; k < vCadres.size(); ++k)
        if (!vGrand[k]) vCellules[static_cast<size_t>(vPlein[nCellule(vCadres[k].rc)]++)] = vCadres[k];
    // Each pair tested is written at the end and kept by moving the end on
    // (no branch on whether two frames meet); the room is made beforehand.
    size_t nPaires = 0;
    const auto Reserve = [&](size_t n) {
        if (vPaires.size() < nPaires + n) vPaires.resize(std::max(2 * vPaires.size(), nPaires + n));
    };
    const auto Teste = [&](const STCadrePaire& ca, const STCadrePaire* pDebut, const STCadrePaire* pFin) {
        std::pair<int, int>* pPaires = vPaires.data();
        for (const STCadrePaire* pb = pDebut; pb < pFin; ++pb) {
            const STCadrePaire& cb = *pb;
            const bool bGarde = (std::max(ca.rc.left, cb.rc.left) < std::min(ca.rc.right, cb.rc.right)) &
                                (std::max(ca.rc.top, cb.rc.top) < std::min(ca.rc.bottom, cb.rc.bottom));
            pPaires[nPaires] = {std::min(ca.i, cb.i), std::max(ca.i, cb.i)};
            nPaires += bGarde ? 1u : 0u;
        }
    };
    const STCadrePaire* pCellules = vCellules.data();
    for (int64_t nCY = 0, c = 0; nCY < nY; ++nCY) {
        const bool bLigneSuivante = nCY + 1 < nY;
        for (int64_t nCX = 0; nCX < nX; ++nCX, ++c) {
            const int64_t nFinCellule = vDebut[static_cast<size_t>(c) + 1];
            const int64_t nFin1 = vDebut[static_cast<size_t>(c) + (nCX + 1 < nX ? 2 : 1)];
            int64_t nDebut2 = 0, nFin2 = 0;
            if (bLigneSuivante) {
                const int64_t nBase = c + nX;
                nDebut2 = vDebut[static_cast<size_t>(nBase - (nCX > 0 ? 1 : 0))];
                nFin2 = vDebut[static_cast<size_t>(nBase + (nCX + 1 < nX ? 2 : 1))];
            }
            for (int64_t a = vDebut[static_cast<size_t>(c)]; a < nFinCellule; ++a) {
                Reserve(static_cast<size_t>(nFin1 - a - 1 + nFin2 - nDebut2));
                const STCadrePaire& ca = pCellules[a];
                Teste(ca, pCellules + a + 1, pCellules + nFin1);
                Teste(ca, pCellules + nDebut2, pCellules + nFin2);
            }
        }
    }
    // A larger frame against every small one, and against the larger ones
    // after it.
    for (size_t g = 0; g < vGrands.size(); ++g) {
        Reserve(vCadres.size());
        const STCadrePaire& ca = vCadres[vGrands[g]];
        Teste(ca, pCellules, pCellules + vCellules.size());
        for (size_t h = g + 1; h < vGrands.size(); ++h) Teste(ca, &vCadres[vGrands[h]], &vCadres[vGrands[h]] + 1);
    }
    vPaires.resize(nPaires);
    return true;
}

std::vector<std::pair<int, int>> _vPairesSeCoupant(const std::vector<STCadrePaire>& vCadres) {
    std::vector<std::pair<int, int>> vPaires;
    const int64_t m = static_cast<int64_t>(vCadres.size());
    if (m < 2) return vPaires;
    int64_t nMinX = INT64_MAX, nMinY = INT64_MAX, nMaxX = INT64_MIN, nMaxY = INT64_MIN;
    int64_t nSommeL = 0, nSommeH = 0;
    for (const STCadrePaire& c : vCadres) {
        nMinX = std::min<int64_t>(nMinX, c.rc.left);
        nMinY = std::min<int64_t>(nMinY, c.rc.top);
        nMaxX = std::max<int64_t>(nMaxX, c.rc.right);
        nMaxY = std::max<int64_t>(nMaxY, c.rc.bottom);
        nSommeL += int64_t(c.rc.right) - c.rc.left;
        nSommeH += int64_t(c.rc.bottom) - c.rc.top;
    }
    if (_bPairesParCoins(vCadres, nMinX, nMinY, nMaxX, nMaxY, nSommeL, nSommeH, vPaires)) {
        _TriePaires(vPaires, vCadres);
        return vPaires;
    }
    // Cells within the mean size: a frame covers a few.
    const STGrille stGrille = _stGrille(m, nMaxX - nMinX, nMaxY - nMinY, nSommeL, nSommeH, false);
    const int nDecL = stGrille.nDecL, nDecH = stGrille.nDecH;
    const int64_t nX = stGrille.nX, nY = stGrille.nY;
    // A frame's cells, found again by shifts in the second pass (cheaper
    // than keeping them).
    struct STPlage {
        int64_t x0, x1, y0, y1;
    };
    const auto stPlage = [&](const tagRECT& rc) {
        // Every frame lies within the bounds: the offsets are not negative.
        return STPlage{(rc.left - nMinX) >> nDecL, (int64_t(rc.right) - 1 - nMinX) >> nDecL, (rc.top - nMinY) >> nDecH,
                       (int64_t(rc.bottom) - 1 - nMinY) >> nDecH};
    };
    STTravailPaires& stTravail = _rstTravailPaires();
    std::vector<int64_t>& vDebut = stTravail.vDebut;
    vDebut.assign(static_cast<size_t>(nX * nY) + 1, 0);
    for (size_t k = 0; k < vCadres.size(); ++k) {
        const STPlage p = stPlage(vCadres[k].rc);
        for (int64_t y = p.y0; y <= p.y1; ++y)
            for (int64_t x = p.x0; x <= p.x1; ++x) ++vDebut[static_cast<size_t>(y * nX + x) + 1];
    }
    for (size_t c = 1; c < vDebut.size(); ++c) vDebut[c] += vDebut[c - 1];
    // Each cell's frames copied in a row: a cell's pairs read one run.
    std::vector<STCadrePaire>& vCellules = stTravail.vCellules;
    vCellules.resize(static_cast<size_t>(vDebut.back()));
    std::vector<int64_t>& vPlein = stTravail.vPlein;
    vPlein.assign(vDebut.begin(), vDebut.end() - 1);
    for (size_t k = 0; k < vCadres.size(); ++k) {
        const STPlage p = stPlage(vCadres[k].rc);
        for (int64_t y = p.y0; y <= p.y1; ++y)
            for (int64_t x = p.x0; x <= p.x1; ++x) vCellules[static_cast<size_t>(vPlein[static_cast<size_t>(y * nX + x)]++)] = vCadres[k];
    }
    // A pair is kept in the cell that holds the top left corner of its
    // common part (the corner is never left of or above the grid). The
    // tests are made without branches: whether two frames of a cell meet
    // follows no pattern.
    // Each pair tested is written at the end and kept by moving the end
    // on, so that keeping it is no branch either; a cell's room is made
    // before its tests.
    size_t nPaires = 0;
    for (int64_t nCY = 0, c = 0; nCY < nY; ++nCY) {
        for (int64_t nCX = 0; nCX < nX; ++nCX, ++c) {
            const int64_t nDebutCellule = vDebut[static_cast<size_t>(c)];
            const int64_t nFin = vDebut[static_cast<size_t>(c) + 1];
            const auto k = static_cast<size_t>(nFin - nDebutCellule);
            if (k < 2) continue;
            if (vPaires.size() < nPaires + k * (k - 1) / 2) vPaires.resize(std::max(2 * vPaires.size(), nPaires + k * (k - 1) / 2));
            std::pair<int, int>* pPaires = vPaires.data();
            for (int64_t a = nDebutCellule; a < nFin; ++a) {
                const STCadrePaire& ca = vCellules[static_cast<size_t>(a)];
                for (int64_t b = a + 1; b < nFin; ++b) {
                    const STCadrePaire& cb = vCellules[static_cast<size_t>(b)];
                    const auto x = std::max(ca.rc.left, cb.rc.left), y = std::max(ca.rc.top, cb.rc.top);
                    const bool bGarde = (x < std::min(ca.rc.right, cb.rc.right)) & (y < std::min(ca.rc.bottom, cb.rc.bottom)) &
                                        (((int64_t(x) - nMinX) >> nDecL) == nCX) & (((int64_t(y) - nMinY) >> nDecH) == nCY);
                    pPaires[nPaires] = {std::min(ca.i, cb.i), std::max(ca.i, cb.i)};
                    nPaires += bGarde ? 1u : 0u;
                }
            }
        }
    }
    vPaires.resize(nPaires);
    _TriePaires(vPaires, vCadres);
    return vPaires;
}

// The entries of a z-order table as the pair search takes them: which are
// anchored (ascending), and the unempty frames of the others.
struct STCadresTable {
    std::vector<char> vAncre;
    std::vector<int> vAncres;
    std::vector<STCadrePaire> vLibres;
    // What the test apart from the frames asks of each entry, taken the
    // first time the entry is met in a pair (0: not yet).
    enum : uint8_t { ATTR_PRIS = 1, ATTR_PLAN = 2, ATTR_ID_119 = 4, ATTR_FLOTTANT = 8, ATTR_EDITION = 16 };
    mutable std::vector<uint8_t> vAttributs;
    explicit STCadresTable(int n) : vAncre(static_cast<size_t>(n), 0), vAttributs(static_cast<size_t>(n), 0) {
        vLibres.reserve(static_cast<size_t>(n));
    }
    uint8_t nAttributs(CChamp* p, int i) const {
        uint8_t& n = vAttributs[static_cast<size_t>(i)];
        if (!n) {
            n = ATTR_PRIS;
            if (p->rclGetPlans().bDansUnPlan()) n |= ATTR_PLAN;
            if (p->dwGetId() == 119) n |= ATTR_ID_119;
            if (p->bDansBarreOutilFlottante()) n |= ATTR_FLOTTANT;
            if (p->bModeEdition()) n |= ATTR_EDITION;
        }
        return n;
    }
    // CConteneurChamp::_sbChampSuperposeHorsCadres from the attributes: two
    // controls lie in different planes only when both lie in one.
    bool bSuperposeHorsCadres(const CTTableauPtr<CChamp>& tab, int i, int j) const {
        const uint8_t a = nAttributs(tab[i], i), b = nAttributs(tab[j], j);
        if ((a & ATTR_PLAN) && (b & ATTR_PLAN) && tab[i]->bChampDansPlanDifferent(tab[j])) return false;
        return sbSuperposeSelonAttributs(a, b);
    }
    // The same for two entries (i < j) of which at most one lies in a plane:
    // their attributes alone answer.
    static bool sbSuperposeSelonAttributs(uint8_t a, uint8_t b) {
        if (!(a & ATTR_EDITION) && ((a | b) & ATTR_ID_119)) return false;
        return ((a ^ b) & ATTR_FLOTTANT) == 0;
    }
    // Takes entry i (in ascending order).
    void Prend(CChamp* p, int i, int bInitial) {
        const unsigned wAncrage = p->wGetFlagAutoResize();
        tagRECT rc{};
        if (wAncrage == 0) {
            if (bInitial) p->GetCadreExterneInitialEcr(&rc);
            else p->GetCadreExterne(&rc);
        }
        Prend(i, wAncrage, rc);
    }
    // The same from its anchoring flags and frame, read by the caller.
    void Prend(int i, unsigned wAncrage, const tagRECT& rc) {
        if (wAncrage != 0) {
            vAncre[static_cast<size_t>(i)] = 1;
            vAncres.push_back(i);
            return;
        }
        // An empty frame meets no other unanchored one.
        if (rc.left < rc.right && rc.top < rc.bottom) vLibres.push_back(STCadrePaire{rc, i});
    }
};

// Every two entries of the z-order table that overlap (i < j), in the order
// testing every pair gives (i ascending, then j), which the lists' order
// follows, from the entries taken (STCadresTable): an anchored control (its
// reach depends on the other one) is asked about every other, two
// unanchored ones only when their frames meet. Asking changes nothing: the
// pairs can be made before any list is touched.
std::vector<std::pair<int, int>> _vPairesSuperposees(CConteneurChamp& clConteneur, const CTTableauPtr<CChamp>& tab,
                                                     int bInitial, const STCadresTable& stCadres) {
    const int n = tab.nGetNbElement();
    const std::vector<char>& vAncre = stCadres.vAncre;
    const std::vector<int>& vAncres = stCadres.vAncres;
    const std::vector<STCadrePaire>& vLibres = stCadres.vLibres;
    const std::vector<std::pair<int, int>> vPaires = _vPairesSeCoupant(vLibres);
    std::vector<std::pair<int, int>> vSuperposees;
    vSuperposees.reserve(vPaires.size());
    const auto Teste = [&](int i, int j) {
        if (clConteneur._bChampSuperpose(tab[i], tab[j], bInitial)) vSuperposees.emplace_back(i, j);
    };
    // Two unanchored controls met in the grid: their frames meet already.
    const auto TesteHorsCadres = [&](int i, int j) {
        if (stCadres.bSuperposeHorsCadres(tab, i, j)) vSuperposees.emplace_back(i, j);
    };
    // No anchored entry: the grid's pairs, in their order, are all there is
    // to ask.
    if (vAncres.empty()) {
        for (const auto& [i, j] : vPaires) TesteHorsCadres(i, j);
        return vSuperposees;
    }
    size_t k = 0;
    for (int i = 0; i < n; ++i) {
        if (!tab[i]) continue;
        if (vAncre[static_cast<size_t>(i)]) {
            for (int j = i + 1; j < n; ++j)
                if (tab[j]) Teste(i, j);
            continue;
        }
        // Its pairs met in the grid and the anchored ones after it, merged
        // in ascending order.
        auto itAncre = std::upper_bound(vAncres.begin(), vAncres.end(), i);
        while (k < vPaires.size() && vPaires[k].first < i) ++k;
        while (true) {
            const bool bPaire = k < vPaires.size() && vPaires[k].first == i;
            const bool bAncre = itAncre != vAncres.end();
            if (!bPaire && !bAncre) break;
            if (bPaire && (!bAncre || vPaires[k].second < *itAncre)) TesteHorsCadres(i, vPaires[k++].second);
            else Teste(i, *itAncre++);
        }
    }
    return vSuperposees;
}

// Pairs every two overlapping entries of the z-order table, in order, into
// lists the caller emptied.
void _ApparieTable(CConteneurChamp& clConteneur, const CTTableauPtr<CChamp>& tab, int bInitial) {
    STCadresTable stCadres(tab.nGetNbElement());
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        if (tab[i]) stCadres.Prend(tab[i], i, bInitial);
    for (const auto& [i, j] : _vPairesSuperposees(clConteneur, tab, bInitial, stCadres)) _Apparie(tab[i], tab[j]);
}

// The pairs of a container whose pairs follow from its children's records
// alone (no anchored child, none in a plane), from the pairs its store made
// and the few children whose records changed: the pairs of two unchanged
// children stay, and each changed child is tested against every other from
// the records. The same pairs as a whole search, ascending.
std::vector<std::pair<int, int>> _vPairesApresChangements(const CMagasinGeometrie& clMagasin,
                                                          const std::vector<CMagasinGeometrie::STFils>& vFils,
                                                          const std::vector<int>& vChanges) {
    const size_t n = vFils.size();
    std::vector<char> vChange(n, 0);
    for (int i : vChanges) vChange[static_cast<size_t>(i)] = 1;
    std::vector<std::pair<int, int>> vGardees;
    vGardees.reserve(clMagasin.m_vPaires.size());
    for (const auto& pr : clMagasin.m_vPaires)
        if (!vChange[static_cast<size_t>(pr.first)] && !vChange[static_cast<size_t>(pr.second)]) vGardees.push_back(pr);
    std::vector<std::pair<int, int>> vNouvelles;
    for (int c : vChanges) {
        for (size_t k = 0; k < n; ++k) {
            const int nK = static_cast<int>(k);
            // Two changed children are paired once, from the lower one.
            if (nK == c || (vChange[k] && nK < c)) continue;
            const int i = std::min(c, nK), j = std::max(c, nK);
            const CMagasinGeometrie::STFils& a = vFils[static_cast<size_t>(i)];
            const CMagasinGeometrie::STFils& b = vFils[static_cast<size_t>(j)];
            if (_bIntersecte(a.rc, b.rc) && STCadresTable::sbSuperposeSelonAttributs(a.nAttributs, b.nAttributs))
                vNouvelles.emplace_back(i, j);
        }
    }
    std::sort(vNouvelles.begin(), vNouvelles.end());
    std::vector<std::pair<int, int>> vPaires(vGardees.size() + vNouvelles.size());
    std::merge(vGardees.begin(), vGardees.end(), vNouvelles.begin(), vNouvelles.end(), vPaires.begin());
    return vPaires;
}

// Emptying the children's lists and pairing them again (_VideListesDesFils,
// then _ApparieTable) without the churn, for the common container: when its
// table holds each child at its z-order (entry i: z-order i + 1), no child
// holds controls (a container hands overlaps down to its own children) nor
// is a tab control (placed apart in the lists below), and the children list
// only one another. Pairing then gives each child, in both of its lists, its
// partners by ascending entry: those of lower entries below, those of higher
// entries above. Each child's lists are given that result, and a list that
// holds it already is kept, so that moving controls that still overlap the
// same ones takes and drops no reference. False, nothing changed, when the
// container is not such a one.
bool _bRefaitListesEnPlace(CConteneurChamp& clConteneur, const CListeDeBuffer& clListe,
                           const CTTableauPtr<CChamp>& tab, int bInitial) {
    constexpr uint32_t nID_ONGLET = 16, nID_SUPER_CHAMP = 40;
    const int n = tab.nGetNbElement();
    CMagasinGeometrie& clMagasin = clConteneur.rclGetMagasinGeometrie();
    if (n != clListe.nGetNbElement()) {
        clMagasin.Invalide();
        return false;
    }
    // The store made by the last rebuild still describes these children
    // with the lists it gave them: no list, z-order or overlap list changed
    // since. Their places in the table and their lists (siblings only) are
    // then known, and only their frames are read.
    const bool bConnu = clMagasin.bValide(tab.pGetData(), n, CConteneurChamp::s_stCompteursMagasin());
    // The frames are taken on the way, each control being read once.
    STCadresTable stCadres(n);
    std::vector<CMagasinGeometrie::STFils> vFils(static_cast<size_t>(n));
    bool bMemesFiches = bConnu, bSelonFiches = true;
    // The children whose records changed since the store's, while they are
    // few.
    constexpr size_t nMAX_CHANGES = 8;
    std::vector<int> vChanges;
    bool bPeuDeChanges = bConnu && clMagasin.m_bSelonFichesSeules;
    for (int i = 0; i < n; ++i) {
        // Many children do not stay in the caches: asked for ahead.
        if (i + 8 < n && tab[i + 8]) tab[i + 8]->PrefetchPourPasse();
        CChamp* p = tab[i];
        if (!bConnu) {
            if (!p || p->nGetZOrder() != i + 1 || p->pclCastToChampConteneurChamp()) {
                clMagasin.Invalide();
                return false;
            }
            const uint32_t nId = p->dwGetId();
            bool bAutres = nId == nID_ONGLET || nId == nID_SUPER_CHAMP;
            for (int k = 0; k < p->_nGetNbChampDessousTel() && !bAutres; ++k)
                bAutres = p->_pclGetChampDessousTel(k)->pclGetConteneur() != &clConteneur;
            for (int k = 0; k < p->_nGetNbChampDessusTel() && !bAutres; ++k)
                bAutres = p->_pclGetChampDessusTel(k)->pclGetConteneur() != &clConteneur;
            if (bAutres) {
                clMagasin.Invalide();
                return false;
            }
        }
        CMagasinGeometrie::STFils& stFils = vFils[static_cast<size_t>(i)];
        stFils.wAncrage = p->wGetFlagAutoResize();
        if (bInitial) p->GetCadreExterneInitialEcr(&stFils.rc);
        else p->GetCadreExterne(&stFils.rc);
        stFils.bInitial = bInitial ? 1 : 0;
        stCadres.Prend(i, stFils.wAncrage, stFils.rc);
        // Its attributes too while it is in the caches (the pair search would
        // read it again for them).
        stFils.nAttributs = stCadres.nAttributs(p, i);
        if (stFils.wAncrage != 0 || (stFils.nAttributs & STCadresTable::ATTR_PLAN)) bSelonFiches = false;
        if (bConnu && !(stFils == clMagasin.m_vFils[static_cast<size_t>(i)])) {
            bMemesFiches = false;
            if (bPeuDeChanges && vChanges.size() < nMAX_CHANGES) vChanges.push_back(i);
            else bPeuDeChanges = false;
        }
    }
    // No child moved: the pairs, which here follow from the records alone,
    // are the ones the lists hold.
    if (bMemesFiches && bSelonFiches && clMagasin.m_bSelonFichesSeules) return true;
    // A few children moved among many: their pairs are found again, the
    // others' kept, as long as every pair follows from the records.
    std::vector<std::pair<int, int>> vPaires =
        bPeuDeChanges && bSelonFiches && vChanges.size() * 4 <= static_cast<size_t>(n)
            ? _vPairesApresChangements(clMagasin, vFils, vChanges)
            : _vPairesSuperposees(clConteneur, tab, bInitial, stCadres);
    // Child i's partners: below from vDebut[i] (vNbDessous[i] of them), then
    // above; both runs ascending.
    std::vector<int> vDebut(static_cast<size_t>(n) + 1, 0), vNbDessous(static_cast<size_t>(n), 0);
    for (const auto& [i, j] : vPaires) {
        ++vDebut[static_cast<size_t>(i) + 1];
        ++vDebut[static_cast<size_t>(j) + 1];
        ++vNbDessous[static_cast<size_t>(j)];
    }
    for (size_t i = 1; i < vDebut.size(); ++i) vDebut[i] += vDebut[i - 1];
    std::vector<CChamp*> vPartenaires(static_cast<size_t>(vDebut.back()));
    std::vector<int> vBas(vDebut.begin(), vDebut.end() - 1), vHaut(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) vHaut[static_cast<size_t>(i)] = vDebut[static_cast<size_t>(i)] + vNbDessous[static_cast<size_t>(i)];
    // In ascending (i, j): each child's lower partners come in ascending i,
    // its higher ones in ascending j.
    for (const auto& [i, j] : vPaires) {
        vPartenaires[static_cast<size_t>(vHaut[static_cast<size_t>(i)]++)] = tab[j];
        vPartenaires[static_cast<size_t>(vBas[static_cast<size_t>(j)]++)] = tab[i];
    }
    for (int i = 0; i < n; ++i) {
        // A child whose partners are the ones its lists hold (as the store
        // made them, the cursors on their last entries) is not touched.
        if (bConnu && clMagasin.bMemesPartenaires(i, vDebut.data(), vNbDessous.data(), vPartenaires.data())) continue;
        if (i + 8 < n) tab[i + 8]->PrefetchPourPasse();
        CChamp* const* pp = vPartenaires.data() + vDebut[static_cast<size_t>(i)];
        const int nDessous = vNbDessous[static_cast<size_t>(i)];
        const int nDessus = vDebut[static_cast<size_t>(i) + 1] - vDebut[static_cast<size_t>(i)] - nDessous;
        tab[i]->RemplaceListesSuperposition(pp, nDessous, pp + nDessous, nDessus);
    }
    // The store now holds what the lists hold, at the counts the writes
    // leave.
    clMagasin.m_vChamps.assign(tab.pGetData(), tab.pGetData() + n);
    clMagasin.m_vFils.swap(vFils);
    clMagasin.m_vDebut.swap(vDebut);
    clMagasin.m_vNbDessous.swap(vNbDessous);
    clMagasin.m_vPartenaires.swap(vPartenaires);
    clMagasin.m_vPaires.swap(vPaires);
    clMagasin.m_bSelonFichesSeules = bSelonFiches;
    clMagasin.m_stCompteurs = CConteneurChamp::s_stCompteursMagasin();
    clMagasin.m_bValide = true;
    return true;
}

}  // namespace

void CConteneurChamp::InitListeZOrderEx(int bInitial) {
    CChamp::sRegleSuperpositions();
    if (nGetNbChamp() == 0) {
        m_tabZOrder.SupprimeToutEtLibere();
        _OublieZOrderEnPhase();
        return;
    }
    _RepareZOrder();
    _ResetTabZOrder();
    if (_bRefaitListesEnPlace(*this, m_clListeChamps, m_tabZOrder, bInitial)) return;
    _VideListesDesFils(m_clListeChamps);
    _ApparieTable(*this, m_tabZOrder, bInitial);
}

void CConteneurChamp::ReInitListeZOrderEx(int bInitial) {
    CChamp::sRegleSuperpositions();
    if (nGetNbChamp() == 0) {
        m_tabZOrder.SupprimeToutEtLibere();
        _OublieZOrderEnPhase();
        return;
    }
    _ResetTabZOrder();
    if (_bRefaitListesEnPlace(*this, m_clListeChamps, m_tabZOrder, bInitial)) return;
    _VideListesDesFils(m_clListeChamps);
    _ApparieTable(*this, m_tabZOrder, bInitial);
}

void CConteneurChamp::UpdateListeZOrder(CChamp* pclChamp, int bInitial) {
    CChamp::sRegleSuperpositions();
    _ResetTabZOrder();
    if (!pclChamp) return;
    // Its lists are made again from its current place.
    _SortDesListes(pclChamp);
    // An unanchored control whose frame is empty (one just made, not yet
    // sized) meets no other: another's anchoring never widens its frame.
    if (pclChamp->wGetFlagAutoResize() == 0) {
        tagRECT rc{};
        if (bInitial) pclChamp->GetCadreExterneInitialEcr(&rc);
        else pclChamp->GetCadreExterne(&rc);
        if (rc.left >= rc.right || rc.top >= rc.bottom) return;
    }
    for (int i = 0; i < m_tabZOrder.nGetNbElement(); ++i) {
        CChamp* p = m_tabZOrder[i];
        if (p != pclChamp && _bChampSuperpose(pclChamp, p, bInitial)) _Apparie(pclChamp, p);
    }
}

// ---------------------------------------------------------------------------
// Overlap lists held by the window

bool CFenPrincipale::bNoteSuperpositionEnAttente(CChamp* pclChamp) {
    if (m_nTenueSuperposition <= 0 || !pclChamp) return false;
    if (!pclChamp->m_pclFenSuperpositionEnAttente) {
        pclChamp->m_pclFenSuperpositionEnAttente = this;
        pclChamp->m_nNoteSuperpositionEnAttente = static_cast<int32_t>(m_vSuperpositionEnAttente.size());
        m_vSuperpositionEnAttente.push_back(pclChamp);
    }
    return true;
}

void CFenPrincipale::OublieSuperpositionEnAttente(CChamp* pclChamp) {
    const auto i = static_cast<size_t>(pclChamp->m_nNoteSuperpositionEnAttente);
    if (pclChamp->m_pclFenSuperpositionEnAttente != this || i >= m_vSuperpositionEnAttente.size() ||
        m_vSuperpositionEnAttente[i] != pclChamp)
        return;
    m_vSuperpositionEnAttente[i] = nullptr;
    pclChamp->m_pclFenSuperpositionEnAttente = nullptr;
    pclChamp->m_nNoteSuperpositionEnAttente = -1;
}

void CFenPrincipale::_OublieToutesSuperpositionsEnAttente(std::vector<CChamp*>& vNotes) {
    vNotes.swap(m_vSuperpositionEnAttente);
    m_vSuperpositionEnAttente.clear();
    std::erase(vNotes, nullptr);
    for (CChamp* pcl : vNotes) {
        pcl->m_pclFenSuperpositionEnAttente = nullptr;
        pcl->m_nNoteSuperpositionEnAttente = -1;
    }
}

namespace {

// The container holding the control that holds this container; null for
// the window's own.
CConteneurChamp* _pclConteneurParent(CConteneurChamp* pclConteneur) {
    CFenCommun* pclProp = pclConteneur->pclGetFenCommunForThis();
    CChamp* pclChamp = pclProp ? pclProp->vpclGetChamp() : nullptr;
    return pclChamp ? pclChamp->pclGetConteneur() : nullptr;
}

}  // namespace

void CFenPrincipale::RelacheListesSuperposition() {
    if (m_nTenueSuperposition <= 0 || --m_nTenueSuperposition > 0) return;
    // The lists are made when they are next read or changed, which a
    // window that moves its controls again before (a layout after another,
    // with nothing drawn between) does only once.
    if (!m_vSuperpositionEnAttente.empty()) _NoteSuperpositionARegler();
}

bool CFenPrincipale::bDiffereListesLecture() {
    // A window in edit mode, or one closing or going, makes them at once.
    if (!m_bEnLecture || m_bModeEdition || m_bEnFermeture || m_bDetruite) return false;
    // The orders are made now, as the container's InitListeZOrder makes
    // them first: what reads the z-orders alone finds them as it did. The
    // lists' rebuild makes them again, unchanged.
    _RepareZOrder();
    _ResetTabZOrder();
    m_bListesLectureEnAttente = true;
    _NoteSuperpositionARegler();
    return true;
}

void CFenPrincipale::OublieListesEnAttente() {
    _OublieSuperpositionARegler();
    m_bListesLectureEnAttente = false;
    if (!m_vSuperpositionEnAttente.empty()) {
        std::vector<CChamp*> vNotes;
        _OublieToutesSuperpositionsEnAttente(vNotes);
    }
}

// The windows whose lists wait are chained through themselves, first
// noted first: nothing is allocated for them, and the chain's ends are two
// plain pointers, which a module unloaded at the program's exit leaves
// nothing behind for and which a window destroyed at exit can still leave.
void CFenPrincipale::_NoteSuperpositionARegler() {
    if (m_bSuperpositionARegler) return;
    m_bSuperpositionARegler = true;
    m_pclSuivantARegler = nullptr;
    m_pclPrecedentARegler = s_pclDernierARegler;
    if (s_pclDernierARegler) s_pclDernierARegler->m_pclSuivantARegler = this;
    else s_pclPremierARegler = this;
    s_pclDernierARegler = this;
    ++CChamp::s_nFenSuperpositionARegler;
}

void CFenPrincipale::_OublieSuperpositionARegler() {
    if (!m_bSuperpositionARegler) return;
    m_bSuperpositionARegler = false;
    (m_pclPrecedentARegler ? m_pclPrecedentARegler->m_pclSuivantARegler : s_pclPremierARegler) = m_pclSuivantARegler;
    (m_pclSuivantARegler ? m_pclSuivantARegler->m_pclPrecedentARegler : s_pclDernierARegler) = m_pclPrecedentARegler;
    m_pclPrecedentARegler = m_pclSuivantARegler = nullptr;
    --CChamp::s_nFenSuperpositionARegler;
}

void CChamp::_sRegleSuperpositionsEnAttente() { CFenPrincipale::_sRegleSuperpositionsEnAttente(); }

void CFenPrincipale::_sRegleSuperpositionsEnAttente() {
    // Taken all at once: what the rebuilds read and write of the lists then
    // finds nothing waiting, and each window is made once.
    std::vector<CFenPrincipale*> v;
    v.reserve(static_cast<size_t>(CChamp::s_nFenSuperpositionARegler));
    for (CFenPrincipale* pclFen = s_pclPremierARegler; pclFen;) {
        CFenPrincipale* pclSuivant = pclFen->m_pclSuivantARegler;
        pclFen->m_bSuperpositionARegler = false;
        pclFen->m_pclPrecedentARegler = pclFen->m_pclSuivantARegler = nullptr;
        pclFen->AddRef();
        v.push_back(pclFen);
        pclFen = pclSuivant;
    }
    s_pclPremierARegler = s_pclDernierARegler = nullptr;
    CChamp::s_nFenSuperpositionARegler = 0;
    // Each window made and its reference dropped, whatever the others'
    // rebuild does (a window closed meanwhile has dropped what waited).
    std::exception_ptr pErreur;
    for (CFenPrincipale* pclFen : v) {
        try {
            pclFen->_RefaitSuperpositionsNotees();
        } catch (...) {
            if (!pErreur) pErreur = std::current_exception();
        }
        pclFen->nRelease();
    }
    if (pErreur) std::rethrow_exception(pErreur);
}

void CFenPrincipale::_RefaitSuperpositionsNotees() {
    // The lists left by the reading first, as the reading would have made
    // them (the container's children from their initial frames): the
    // layouts' notes came after. A control this frees leaves the notes.
    if (m_bListesLectureEnAttente) {
        m_bListesLectureEnAttente = false;
        InitListeZOrder();
    }
    // The notes are taken and the controls forget them before anything is
    // rebuilt: a rebuild may drop a control's last reference, and the
    // controls are only read until the containers are found.
    std::vector<CChamp*> vNotes;
    _OublieToutesSuperpositionsEnAttente(vNotes);
    // What each control's own rebuild would have done: a control container
    // orders its children again from their initial frames, the control's
    // container pairs it with its siblings. Rebuilding a nested container
    // drops its children's links with the controls over its holder, which
    // its holder's rebuild makes again: the holders are rebuilt too, the
    // deepest containers first.
    struct STAFaire {
        CConteneurChamp* pcl;
        int nProfondeur;
        bool bRepare, bRefait;
    };
    std::vector<STAFaire> vAFaire;
    std::unordered_map<CConteneurChamp*, size_t> clIndices;
    // Noting a container twice alike changes nothing: the controls of one
    // container, noted one after the other, are looked up once.
    std::pair<CConteneurChamp*, bool> stDernier{nullptr, false};
    const auto Note = [&](CConteneurChamp* pcl, bool bRepare) {
        if (!pcl || stDernier == std::make_pair(pcl, bRepare)) return;
        stDernier = {pcl, bRepare};
        if (pcl->vbEstPourDessinVue()) return;
        const auto [it, bNouveau] = clIndices.try_emplace(pcl, vAFaire.size());
        if (bNouveau) vAFaire.push_back(STAFaire{pcl, 0, false, false});
        STAFaire& st = vAFaire[it->second];
        (bRepare ? st.bRepare : st.bRefait) = true;
    };
    // A noted control that holds controls is held while its own container
    // is rebuilt (a rebuild may drop the last reference of a control taken
    // out of its container meanwhile), on every way out.
    std::vector<CChamp*> vTenus;
    struct CLache {
        std::vector<CChamp*>& v;
        ~CLache() {
            for (CChamp* pcl : v) pcl->nRelease();
        }
    } clLache{vTenus};
    for (size_t i = 0; i < vNotes.size(); ++i) {
        if (i + 8 < vNotes.size()) vNotes[i + 8]->PrefetchPourPasse();
        CChamp* pcl = vNotes[i];
        if (pcl->pclCastToChampConteneurChamp()) {
            pcl->AddRef();
            vTenus.push_back(pcl);
            Note(pcl->vpclGetConteneurFils(), true);
        }
        Note(pcl->pclGetConteneur(), false);
    }
    for (size_t i = 0; i < vAFaire.size(); ++i) Note(_pclConteneurParent(vAFaire[i].pcl), false);
    for (STAFaire& st : vAFaire) {
        int n = 0;
        for (CConteneurChamp* p = _pclConteneurParent(st.pcl); p && n < 4096; p = _pclConteneurParent(p)) ++n;
        st.nProfondeur = n;
    }
    std::stable_sort(vAFaire.begin(), vAFaire.end(),
                     [](const STAFaire& a, const STAFaire& b) { return a.nProfondeur > b.nProfondeur; });
    for (const STAFaire& st : vAFaire) {
        if (st.bRepare) st.pcl->InitListeZOrder();
        if (st.bRefait) st.pcl->ReInitListeZOrderEx(0);
    }
}

void CConteneurChamp::AddChampFinListeZOrder(CChamp* pclChamp) {
    if (!pclChamp) return;
    CChamp::sRegleSuperpositions();
    const int n = nGetNbChamp();
    _OublieZOrderEnPhase();
    if (n == 0) {
        m_tabZOrder.SupprimeToutEtLibere();
        return;
    }
    bool bPresent = false;
    for (int i = 0; i < m_tabZOrder.nGetNbElement() && !bPresent; ++i) bPresent = m_tabZOrder[i] == pclChamp;
    if (!bPresent) m_tabZOrder.xAjoute(pclChamp);
    _SortDesListes(pclChamp);
    _RepareZOrder();
    // The repair may have renumbered: the table then follows the values.
    bool bEnPhase = m_tabZOrder.nGetNbElement() == n;
    for (int i = 0; i < m_tabZOrder.nGetNbElement() && bEnPhase; ++i) bEnPhase = m_tabZOrder[i]->nGetZOrder() == i + 1;
    if (!bEnPhase) _ResetTabZOrder();
    // The entries below it, which are all the others once it is on top.
    for (int i = 0; i < m_tabZOrder.nGetNbElement(); ++i) {
        CChamp* p = m_tabZOrder[i];
        if (p != pclChamp && _bChampSuperpose(pclChamp, p, 1)) _Apparie(pclChamp, p);
    }
}

void CConteneurChamp::AjouteSuperpositionAuDessus(CChamp* pclChamp) {
    if (!pclChamp) return;
    CChamp::sRegleSuperpositions();
    bool bPremier = true;
    for (CListeDeBuffer::CLinkedElement* pNoeud = m_clListeChamps.pclGetPremier(); pNoeud;
         pNoeud = pNoeud->pSuivant) {
        CChamp* p = _pclDuNoeud(pNoeud);
        if (p == pclChamp) continue;
        if (p->wGetFlagAutoResize() == 0) {
            // A control placed out of sight (wholly left of or above the
            // window) cannot lie under anything.
            if (p->nGetPosXInitialAPI() + p->nGetLargeurInitialeAPI() < 0 ||
                p->nGetPosYInitialAPI() + p->nGetHauteurInitialeAPI() < 0)
                continue;
        }
        if (bPremier) {
            // Recorded already: nothing to add.
            if (p->bDansListeSuperpositionSup(pclChamp)) return;
            bPremier = false;
        }
        p->AjouteChampListeSuperpositionDirect(pclChamp, 1);
        pclChamp->AjouteChampListeSuperpositionDirect(p, 0);
    }
}

// ---------------------------------------------------------------------------
// Overlap

bool CConteneurChamp::_bChampSuperpose(CChamp* pclA, CChamp* pclB, int bInitial) {
    if (!pclA || !pclB) return false;
    // Every test below only answers false, so the frames come first: two
    // unanchored controls whose frames do not meet (most pairs of a window)
    // need no other question.
    tagRECT rcA{}, rcB{};
    if (bInitial) {
        pclA->GetCadreExterneInitialEcr(&rcA);
        pclB->GetCadreExterneInitialEcr(&rcB);
    } else {
        pclA->GetCadreExterne(&rcA);
        pclB->GetCadreExterne(&rcB);
    }
    if (pclA->wGetFlagAutoResize() != 0 || pclB->wGetFlagAutoResize() != 0) {
        _CalcRectSelonAncragePourSuperposition(pclA, pclB, &rcA);
        _CalcRectSelonAncragePourSuperposition(pclB, pclA, &rcB);
    }
    return _bIntersecte(rcA, rcB) && _sbChampSuperposeHorsCadres(pclA, pclB);
}

bool CConteneurChamp::_sbChampSuperposeHorsCadres(CChamp* pclA, CChamp* pclB) {
    if (pclA->bChampDansPlanDifferent(pclB)) return false;
    if (!pclA->bModeEdition() && (pclA->dwGetId() == 119 || pclB->dwGetId() == 119)) return false;
    return pclA->bDansBarreOutilFlottante() == pclB->bDansBarreOutilFlottante();
}

bool CConteneurChamp::_bChampSuperposeImmediat(CChamp* pclA, CChamp* pclB) {
    if (!pclA || !pclB) return false;
    if (pclA->bChampDansPlanDifferent(pclB)) return false;
    tagRECT rcA{}, rcB{};
    pclA->GetCadreExterne(&rcA);
    pclB->GetCadreExterne(&rcB);
    return _bIntersecte(rcA, rcB);
}

void CConteneurChamp::_CalcRectSelonAncragePourSuperposition(CChamp* pclChamp, CChamp* pclAutre, tagRECT* prc) {
    if (!pclChamp || !pclAutre || !prc) return;
    const unsigned f = pclChamp->wGetFlagAutoResize();
    const unsigned g = pclAutre->wGetFlagAutoResize();

    // How far the container can shrink or grow from its initial size.
    int64_t nReduitGauche = REACH_MAX, nGranditDroite = REACH_MAX;
    int64_t nGranditBas = REACH_MAX, nReduitHaut = REACH_MAX;
    if (CFenPrincipale* pclFen = pclChamp->pclGetFenPrincipale()) {
        CFenCommun* pclRef = pclFen;
        CConteneurChamp* pclConteneur = pclChamp->pclGetConteneur();
        if (pclConteneur && pclConteneur->vpclCastToSuperChamp())
            if (CFenCommun* pclSuper = pclConteneur->pclGetFenCommunForThis()) pclRef = pclSuper;
        const int64_t nL = pclRef->nGetLargeurInitialeAPI();
        const int64_t nH = pclRef->nGetHauteurInitialeAPI();
        nReduitGauche = _nBorneReach(nL - pclRef->nGetSafeLargeurMinAPI());
        nGranditDroite = _nBorneReach(static_cast<int64_t>(pclRef->nGetLargeurMaxAPI()) - nL);
        nGranditBas = _nBorneReach(static_cast<int64_t>(pclRef->nGetHauteurMaxAPI()) - nH);
        nReduitHaut = _nBorneReach(nH - pclRef->nGetSafeHauteurMinAPI());
    }

    int64_t nGauche = prc->left, nDroite = prc->right, nHaut = prc->top, nBas = prc->bottom;
    auto ecrit = [&]() {
        prc->left = _nBorne32(nGauche);
        prc->right = _nBorne32(nDroite);
        prc->top = _nBorne32(nHaut);
        prc->bottom = _nBorne32(nBas);
    };

    if ((f & 4) && !(g & 4)) {
        nGauche -= nReduitGauche;
        nDroite += nGranditDroite;
    }
    // A splitter and the control it is attached to move together.
    for (int bVertical = 0; bVertical < 2; ++bVertical)
        for (int nCote = 0; nCote < 2; ++nCote)
            if (pclChamp->pclGetSplitter(bVertical, nCote) == pclAutre ||
                pclAutre->pclGetSplitter(bVertical, nCote) == pclChamp) {
                ecrit();
                return;
            }
    if ((f & 8) && (!(g & 4) || pclAutre->nGetTauxAncrageDroite() < pclChamp->nGetTauxAncrageLargeur())) {
        if (nDroite < REACH_MAX) nDroite += nGranditDroite;
    }
    if (f & 1) {
        if (g & 1) return ecrit();
        if (nHaut >= -1073741822) nHaut -= nReduitHaut;
        if (nBas <= 1073741822) nBas += nGranditBas;
        if (!(f & 2)) return ecrit();
    } else {
        if (!(f & 2) || (g & 1)) return ecrit();
    }
    if (nBas <= 1073741822) nBas += nGranditBas;
    ecrit();
}

// ---------------------------------------------------------------------------
// Tab order

void CConteneurChamp::_InitTabTabOrder() {
    delete m_ptabTabOrder;
    m_ptabTabOrder = nullptr;
    auto* ptab = new CTTableauPtr<CChamp>(32);
    // nCompareTabOrder's order: tab stops first by tab order (a tab stop's
    // key is its order less 2^33, below every z-order), the others by
    // z-order, ties in creation order.
    _AjouteTriesParCle(m_clListeChamps, *ptab, [](CChamp* p) {
        return p->vbTabStop(1) ? int64_t(p->nGetTabOrder()) - (int64_t(1) << 33) : int64_t(p->nGetZOrder());
    });
    m_ptabTabOrder = ptab;
}

CChamp* CConteneurChamp::pclGetChamp_ParTabOrder(int i) {
    if (i == 0 || !m_ptabTabOrder) _InitTabTabOrder();
    const int n = m_ptabTabOrder->nGetNbElement();
    if (i < 0 || i >= n) return nullptr;
    CChamp* p = (*m_ptabTabOrder)[i];
    if (i == n - 1) {
        // The enumeration is over: the next one starts from a fresh order.
        delete m_ptabTabOrder;
        m_ptabTabOrder = nullptr;
    }
    return p;
}

CObjetAPCodeOBJ* CConteneurChamp::vpclEnumereChamp_ParTabOrder(int i) {
    CChamp* p = pclGetChamp_ParTabOrder(i);
    return p ? static_cast<CObjetAPCodeOBJ*>(p) : nullptr;
}

bool CConteneurChamp::_bInTabOrder(CChamp* pclChamp) const { return pclChamp && pclChamp->vbTabStop(0); }

int CConteneurChamp::_nGetMaxTabOrder() const {
    int nMax = -1;
    _PourChaqueFils(m_clListeChamps, [&](CChamp* p) {
        if (p->bGetTabStop()) nMax = std::max(nMax, p->nGetTabOrder());
    });
    return nMax;
}

// In the searches below only numbers from 0 are places in the order: -1
// (to append) and -2 (not placed) are never a first, last, next or
// previous control.

CChamp* CConteneurChamp::_pclGetFirstInTabOrderList(const CTTableauPtr<CChamp>& tabListe) {
    CChamp* pclMeilleur = nullptr;
    for (int i = 0; i < tabListe.nGetNbElement(); ++i) {
        CChamp* p = tabListe[i];
        if (!p || !p->vbTabStop(0)) continue;
        const int n = p->nGetTabOrder();
        if (n < 0) continue;
        if (n == 0) return p;
        if (!pclMeilleur || n < pclMeilleur->nGetTabOrder()) pclMeilleur = p;
    }
    return pclMeilleur;
}

CChamp* CConteneurChamp::pclGetFirstInTabOrder() {
    // The children sorted by tab order, equal orders in creation order: the
    // first tab stop from number 0 is the one the list's rule gives (the
    // first created of number 0, else of the lowest number).
    const std::vector<STOrdreTab>& tab = _tabOrdreTab();
    auto it = std::lower_bound(tab.begin(), tab.end(), 0, [](const STOrdreTab& a, int v) { return a.n < v; });
    return _pclSuivantDepuis(static_cast<size_t>(it - tab.begin()));
}

CChamp* CConteneurChamp::_pclGetLastInTabOrder() {
    CChamp* pclMeilleur = nullptr;
    _PourChaqueFils(m_clListeChamps, [&](CChamp* p) {
        if (!p->vbTabStop(0) || p->nGetTabOrder() < 0) return;
        if (!pclMeilleur || p->nGetTabOrder() > pclMeilleur->nGetTabOrder()) pclMeilleur = p;
    });
    return pclMeilleur;
}

// The children sorted by tab order: the next one is the first tab stop
// after the order given (the first created among equal orders), the
// previous one the first created tab stop of the highest order below it.
CChamp* CConteneurChamp::_pclGetNextInTabOrder(int nTabOrder) {
    const std::vector<STOrdreTab>& tab = _tabOrdreTab();
    const int nSeuil = nTabOrder < 0 ? -1 : nTabOrder;
    auto it = std::upper_bound(tab.begin(), tab.end(), nSeuil, [](int v, const STOrdreTab& a) { return v < a.n; });
    return _pclSuivantDepuis(static_cast<size_t>(it - tab.begin()));
}

bool CConteneurChamp::_bTabStopNote(STOrdreTab& st) {
    if (st.nNote == 0) st.nNote = st.pcl->_nNoteTabStop(this);
    if (st.nNote == 1) return st.pcl->vbTabStop(0);
    if (st.nNote == 3) {
        assert(!st.pcl->vbTabStop(0));
        return false;
    }
    // The window's own part, read once while no state changes (its visible
    // flag and state are counted as its controls' are).
    if (m_nNoteConteneurTab < 0) m_nNoteConteneurTab = (bIsVisible() && !vbVoletInactif() && bIsEnabled()) ? 1 : 0;
    // A note the control no longer answers is a state change not counted.
    assert((m_nNoteConteneurTab != 0) == st.pcl->vbTabStop(0));
    return m_nNoteConteneurTab != 0;
}

CChamp* CConteneurChamp::_pclSuivantDepuis(size_t nPos) {
    // Notes taken before the last change of state are read again.
    if (m_nGenerationNotesTab != CFenCommun::s_nGenerationEtats) {
        for (STOrdreTab& st : m_tabOrdreTab) st.nNote = 0;
        m_nNoteConteneurTab = -1;
        m_nGenerationNotesTab = CFenCommun::s_nGenerationEtats;
    }
    for (; nPos < m_tabOrdreTab.size(); ++nPos) {
        CChamp* pcl = m_tabOrdreTab[nPos].pcl;
        if (!_bTabStopNote(m_tabOrdreTab[nPos])) continue;
        // Remembered: the next walk step starts from it.
        m_stSuivantConnu = STSuivantConnu{pcl, nPos, s_nGenerationListes, s_nGenerationOrdresTab};
        return pcl;
    }
    return nullptr;
}

CChamp* CConteneurChamp::_pclGetNextApresConnu(const CChamp* pclChamp, bool* pbConnu) {
    // The control the last search answered, while no list and no tab order
    // changed since: it is still a child (a control that leaves a list
    // changes the count), found at its place without a search. The next one
    // is the first tab stop after the controls of its order.
    const STSuivantConnu& st = m_stSuivantConnu;
    *pbConnu = pclChamp && pclChamp == st.pcl && st.nListes == s_nGenerationListes && st.nTab == s_nGenerationOrdresTab &&
               m_nGenerationOrdreTabListes == s_nGenerationListes && m_nGenerationOrdreTab == s_nGenerationOrdresTab &&
               st.nPos < m_tabOrdreTab.size() && m_tabOrdreTab[st.nPos].pcl == pclChamp;
    if (!*pbConnu) return nullptr;
    const int nSeuil = std::max(-1, m_tabOrdreTab[st.nPos].n);
    size_t nPos = st.nPos + 1;
    while (nPos < m_tabOrdreTab.size() && m_tabOrdreTab[nPos].n <= nSeuil) ++nPos;
    return _pclSuivantDepuis(nPos);
}

CChamp* CConteneurChamp::_pclGetPrevInTabOrder(int nTabOrder) {
    const std::vector<STOrdreTab>& tab = _tabOrdreTab();
    const auto avant = [](const STOrdreTab& a, int v) { return a.n < v; };
    const auto fin = std::lower_bound(tab.begin(), tab.end(), nTabOrder, avant);
    for (auto it = fin; it != tab.begin();) {
        --it;
        if (it->n < 0) break;
        if (!it->pcl->vbTabStop(0)) continue;
        // The highest order below holding a tab stop: its first created one.
        for (auto debut = std::lower_bound(tab.begin(), fin, it->n, avant); debut != fin; ++debut)
            if (debut->pcl->vbTabStop(0)) return debut->pcl;
    }
    return nullptr;
}

void CConteneurChamp::_DecaleTabOrderAfter(int nApres, int nDelta) {
    _PourChaqueFils(m_clListeChamps, [&](CChamp* p) {
        if (p->bGetTabStop() && p->nGetTabOrder() > nApres) p->SetTabOrderDirect(_nBorne32(int64_t(p->nGetTabOrder()) + nDelta));
    });
}

bool CConteneurChamp::_bMaxTabStopConnu() const {
    return m_stConnus.nListesTS == s_nGenerationListes && m_stConnus.nTabTS == s_nGenerationOrdresTab;
}

void CConteneurChamp::_NoteMaxTabStop(int32_t nMax) {
    m_stConnus.nMaxTabStop = nMax;
    m_stConnus.nListesTS = s_nGenerationListes;
    m_stConnus.nTabTS = s_nGenerationOrdresTab;
}

int CConteneurChamp::_nGetMaxTabOrderConnu() {
    if (!_bMaxTabStopConnu()) _NoteMaxTabStop(_nGetMaxTabOrder());
    return m_stConnus.nMaxTabStop;
}

void CConteneurChamp::AddToTabOrder(CChamp* pclChamp) {
    if (!pclChamp || !pclChamp->bGetTabStop()) return;
    const int n = pclChamp->nGetTabOrder();
    if (n == CChamp::NON_PLACE) return;
    if (n == CChamp::TAB_ORDER_A_LA_FIN) {
        pclChamp->SetTabOrderDirect(_nBorne32(int64_t(_nGetMaxTabOrderConnu()) + 1));
        return;
    }
    // Opens the place n: every numbered control from n on moves up. A
    // control that is not yet a child opens nothing when every child's
    // order is below n (a control made at run time takes the count).
    if (pclChamp->pclGetConteneur() != this && _bMaxTabConnu() && m_stConnus.nMaxTab < n) return;
    int32_t nMax = INT32_MIN;
    _PourChaqueFils(m_clListeChamps, [&](CChamp* p) {
        if (p != pclChamp && p->bGetTabStop() && int64_t(p->nGetTabOrder()) > int64_t(n) - 1)
            p->SetTabOrderDirect(_nBorne32(int64_t(p->nGetTabOrder()) + 1));
        nMax = std::max(nMax, int32_t{p->nGetTabOrder()});
    });
    _NoteMaxTab(nMax);
}

void CConteneurChamp::RemoveFromTabOrder(CChamp* pclChamp) {
    if (!pclChamp || !pclChamp->bGetTabStop()) return;
    const int n = pclChamp->nGetTabOrder();
    // Only a numbered control leaves a gap; -1 and -2 hold no place.
    if (n < 0) return;
    _PourChaqueFils(m_clListeChamps, [&](CChamp* p) {
        if (p != pclChamp && p->bGetTabStop() && p->nGetTabOrder() > n) p->SetTabOrderDirect(p->nGetTabOrder() - 1);
    });
}

void CConteneurChamp::_RepareTabOrder() {
    // Numbers read from a record may reach the 32-bit limit: the next ones
    // stay at it rather than wrap.
    int64_t nProchain = int64_t(_nGetMaxTabOrder()) + 1;
    _PourChaqueFils(m_clListeChamps, [&](CChamp* p) {
        if (p->vbTabStop(0) && p->nGetTabOrder() == CChamp::TAB_ORDER_A_LA_FIN) p->SetTabOrderDirect(_nBorne32(nProchain++));
    });
}

// ---------------------------------------------------------------------------
// Focus

namespace {

// Gives the keyboard focus to the main window's own widget.
void _DonneFocusFenetre(CFenPrincipale* pclFen) {
    if (pclFen) OBJ_pDonneFocus(pclFen->hGetHwnd());
}

}  // namespace

void CConteneurChamp::DonneFocusSuivantCause(CChamp* pclChamp, int nCause) {
    // Walking the tab order, the focus control is the one the last step
    // chose: its next one without looking it up again.
    bool bConnu = false;
    if (CChamp* pclSuivant = _pclGetNextApresConnu(pclChamp, &bConnu); bConnu) {
        if (pclSuivant) pclSuivant->bSetFocus(nCause, nullptr);
        else DonneFocusApresLeDernier(nCause);
        return;
    }
    if (pclChamp && !bChampDansConteneur(pclChamp)) {
        CChamp* pclParent = pclChamp->pclGetChampParent();
        if (pclParent && bChampDansConteneur(pclParent)) pclChamp = pclParent;
    }
    if (pclChamp && bChampDansConteneur(pclChamp)) {
        if (CChamp* pclSuivant = _pclGetNextInTabOrder(pclChamp->nGetTabOrder())) pclSuivant->bSetFocus(nCause, nullptr);
        else DonneFocusApresLeDernier(nCause);
        return;
    }
    if (CChamp* pclPremier = pclGetFirstInTabOrder()) {
        pclPremier->bSetFocus(nCause, nullptr);
        return;
    }
    _DonneFocusFenetre(pclChamp ? pclChamp->pclGetFenPrincipale() : pclGetFenPrincipaleConteneur());
}

void CConteneurChamp::DonneFocusSuivant(CChamp* pclChamp, int bParProgramme) {
    DonneFocusSuivantCause(pclChamp, bParProgramme ? 5 : 1);
}

void CConteneurChamp::DonneFocusPrecedent(CChamp* pclChamp) {
    if (pclChamp && bChampDansConteneur(pclChamp)) {
        if (CChamp* pclPrecedent = _pclGetPrevInTabOrder(pclChamp->nGetTabOrder())) pclPrecedent->bSetFocus(1, nullptr);
        else DonneFocusAvantLePremier();
        return;
    }
    if (CChamp* pclDernier = _pclGetLastInTabOrder()) {
        pclDernier->bSetFocus(1, nullptr);
        return;
    }
    _DonneFocusFenetre(pclChamp ? pclChamp->pclGetFenPrincipale() : pclGetFenPrincipaleConteneur());
}

void CConteneurChamp::DonneFocusApresLeDernier(int nCause) {
    if (CChamp* pclPremier = pclGetFirstInTabOrder()) pclPremier->bSetFocus(nCause, nullptr);
}

void CConteneurChamp::DonneFocusAvantLePremier() {
    if (CChamp* pclDernier = _pclGetLastInTabOrder()) pclDernier->bSetFocus(1, nullptr);
}

// ---------------------------------------------------------------------------
// Native widgets

void CConteneurChamp::GetListeChampZOrderWIN32(CTTableauPtr<CChamp>& tabListe) {
    tabListe.SupprimeToutEtLibere();
    // nCompareZOrderWIN32's order: mouse-priority controls first (without
    // it the key is 2^33 above), then the top of the stack first, ties in
    // creation order.
    _AjouteTriesParCle(m_clListeChamps, tabListe, [](CChamp* p) {
        return (p->vbPrioritaireEveSouris() ? 0 : int64_t(1) << 33) - int64_t(p->nGetZOrder());
    });
}

void CConteneurChamp::xDestroyChamp() {
    CTTableauPtr<CChamp> tab(32);
    GetListeChampZOrderWIN32(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        if (tab[i]->bVivant()) tab[i]->vDestruitChampSystemeGenerique();
}

void CConteneurChamp::UpdateQTZOrder() {
    // Top of the stack first, each sent below its siblings: the last one
    // sent ends lowest, and mouse-priority controls end above the others.
    CTTableauPtr<CChamp> tab(32);
    GetListeChampZOrderWIN32(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CChamp* p = tab[i];
        if (!p->bVivant()) continue;
        if (QWidget* pWidget = p->hGetHwnd()) pWidget->lower();
    }
}

void CConteneurChamp::_PlaceQTZOrder(CChamp* pclNouveau) {
    QWidget* pWidget = pclNouveau && pclNouveau->bVivant() ? pclNouveau->hGetHwnd() : nullptr;
    if (!pWidget) return;
    QWidget* pParent = pWidget->parentWidget();
    // With the z-order table in step the z-orders are distinct: the nearest
    // control above a new one without mouse priority is the first one
    // without it up the table whose widget is a sibling (the controls with
    // it all sort above). With none up there the full search below decides.
    const int z = pclNouveau->nGetZOrder();
    if (pParent && _bZOrderEnPhase() && pclGetChampFromZOrder(z) == pclNouveau && !pclNouveau->vbPrioritaireEveSouris()) {
        for (int i = z; i < m_tabZOrder.nGetNbElement(); ++i) {
            CChamp* p = m_tabZOrder[i];
            if (p->vbPrioritaireEveSouris()) continue;
            QWidget* pW = p->bVivant() ? p->hGetHwnd() : nullptr;
            if (!pW || pW == pWidget || pW->parentWidget() != pParent) continue;
            pWidget->stackUnder(pW);
            return;
        }
    }
    // The children in the order GetListeChampZOrderWIN32 sorts them (top of
    // the stack first, ties kept in list order), without sorting them: only
    // the new control's two neighbours among the widgets of its parent count.
    CTTableauPtr<CChamp> tab(32);
    ChampGetListeChampsFilsDirect(tab);
    int k = -1;
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        if (tab[i] == pclNouveau) k = i;
    if (k < 0 || !pParent) {
        UpdateQTZOrder();
        return;
    }
    auto bAvant = [&](int a, int b) {  // a before b in the sorted order
        const int n = nCompareZOrderWIN32(&tab[a], &tab[b]);
        return n < 0 || (n == 0 && a < b);
    };
    int nDessus = -1, nDessous = -1;
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        if (i == k) continue;
        CChamp* p = tab[i];
        QWidget* pW = p->bVivant() ? p->hGetHwnd() : nullptr;
        if (!pW || pW == pWidget || pW->parentWidget() != pParent) continue;
        if (bAvant(i, k)) {
            if (nDessus < 0 || bAvant(nDessus, i)) nDessus = i;
        } else if (nDessous < 0 || bAvant(i, nDessous)) {
            nDessous = i;
        }
    }
    // Just under the nearest control above it.
    if (nDessus >= 0) {
        pWidget->stackUnder(tab[nDessus]->hGetHwnd());
        return;
    }
    // The top control: just above the nearest control below it, and so
    // under the parent's widgets that are no control's (a full restack
    // leaves every control's widget under those).
    if (nDessous >= 0) {
        const QObjectList& lst = pParent->children();
        const int n = lst.indexOf(tab[nDessous]->hGetHwnd());
        for (int j = n + 1; j < lst.size(); ++j) {
            QWidget* pAuDessus = qobject_cast<QWidget*>(lst[j]);
            if (!pAuDessus || pAuDessus->isWindow()) continue;
            if (pAuDessus != pWidget) pWidget->stackUnder(pAuDessus);
            return;
        }
        pWidget->raise();
        return;
    }
    UpdateQTZOrder();
}

void CConteneurChamp::MAJOrdreTabulationQT() {
    CFenPrincipale* pclFen = pclGetFenPrincipaleConteneur();
    if (!pclFen || !pclFen->bVivant() || pclFen->bEnCreationFenetres()) return;
    pclFen->OublieDemandeOrdreTabulationQT();
    pclFen->UpdateQTTabOrder();
}

void CConteneurChamp::MAJOrdreTabulationQTDifferee() {
    CFenPrincipale* pclFen = pclGetFenPrincipaleConteneur();
    if (!pclFen || !pclFen->bVivant() || pclFen->bEnCreationFenetres()) return;
    pclFen->DemandeOrdreTabulationQT();
}

void CFenPrincipale::DemandeOrdreTabulationQT() {
    if (m_bOrdreTabQTDemande) return;
    if (!m_pOrdreTabQT) m_pOrdreTabQT = new QObject;
    m_bOrdreTabQTDemande = true;
    // Queued: the call is posted now, so it runs before any key posted
    // after this request; the receiver goes with the window.
    QMetaObject::invokeMethod(
        m_pOrdreTabQT,
        [this] {
            if (!m_bOrdreTabQTDemande) return;
            m_bOrdreTabQTDemande = false;
            if (bVivant() && !bEnCreationFenetres()) UpdateQTTabOrder();
        },
        Qt::QueuedConnection);
}

void CConteneurChamp::UpdateQTTabOrder() {
    _InitTabTabOrder();
    // The walk keeps its own copy: the nested updates and the widgets
    // never see this snapshot, which is dropped at the end.
    CTTableauPtr<CChamp> tab(32);
    tab._Duplique(*m_ptabTabOrder);
    delete m_ptabTabOrder;
    m_ptabTabOrder = nullptr;
    for (int i = 0; i + 1 < tab.nGetNbElement(); ++i) {
        CChamp* a = tab[i];
        CChamp* b = tab[i + 1];
        if (CConteneurChamp* pclFils = a->vpclGetConteneurFils()) {
            pclFils->UpdateQTTabOrder();
            if (CChamp* p = pclFils->_pclGetLastInTabOrder()) a = p;
        }
        if (CConteneurChamp* pclFils = b->vpclGetConteneurFils()) {
            pclFils->UpdateQTTabOrder();
            if (CChamp* p = pclFils->pclGetFirstInTabOrder()) b = p;
        }
        QWidget* pA = a->vpclGetWidgetPourTabulation();
        QWidget* pB = b->vpclGetWidgetPourTabulation();
        if (pA && pB && pA != pB) QWidget::setTabOrder(pA, pB);
    }
}
