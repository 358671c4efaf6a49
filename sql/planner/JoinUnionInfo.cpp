// Union infos of the OR expansion and the conversions of table sets to
// copies.
#include "sql/planner/JoinUnionInfo.h"

#include <utility>

#include "sql/planner/JoinInfo.h"

// Translates table sets into the numbers of their copies and tells, for an OR turned into a union,
// whether one, two or three relations supply its parts. The constructor derives the branch sets
// through ConvertTableSet; the tests afterwards only read them and check whether a part lies
// wholly within a relation's tables. m_bAvecDirect separates two families of tests, each of which
// refuses the infos of the other kind.
void ConvertTableSet(CDynamicBitSet& out, const CDynamicBitSet& in, const CMapCopie* pmap) {
    CDynamicBitSet r;
    for (int t = in.IteratorBegin(); t >= 0; t = in.IteratorNext(t)) {
        auto it = pmap ? pmap->find(t) : CMapCopie::const_iterator{};
        r.SetBit(static_cast<uint32_t>(pmap && it != pmap->end() ? it->second : t));
    }
    out = r;
}

void ConvertTableSet(CDynamicBitSet& out, const CDynamicBitSet& in, const CMapDoublons& map,
                     const CDynamicBitSet& clCible) {
    CDynamicBitSet r;
    for (int t = in.IteratorBegin(); t >= 0; t = in.IteratorNext(t)) {
        auto it = map.find(t);
        // A table without an entry drops out here, whereas the overload with a CMapCopie keeps it
        // unchanged.
        if (it == map.end()) continue;
        CDynamicBitSet cl;
        cl.Intersection(it->second, clCible);
        r.Union(cl);
    }
    out = r;
}

void AddTableSet(CDynamicBitSet& set, const CDynamicBitSet& S, const CMapCopie* pmap1, const CMapCopie& map2) {
    // The copies are gathered apart and added at the end, so the loop does not walk a set that
    // grows under it.
    CDynamicBitSet clAjout;
    for (int t = set.IteratorBegin(); t >= 0; t = set.IteratorNext(t)) {
        if (!S[static_cast<uint32_t>(t)]) continue;
        for (const CMapCopie* pmap : {pmap1, &map2}) {
            if (!pmap) continue;
            auto it = pmap->find(t);
            if (it != pmap->end()) clAjout.SetBit(static_cast<uint32_t>(it->second));
        }
    }
    set.Union(clAjout);
}

// For S = {0,1} with copies {4,5} and {6,7}, the direct part is {0,1}, the branches are the two
// copies and m_nNbTable is 6. Without pmap1 the branches are {0,1} and {6,7}, the direct part
// stays empty and the count is 4.
CJoinUnionInfo::CJoinUnionInfo(const CDynamicBitSet& S, const CMapCopie* pmap1, const CMapCopie& map2) {
    const int64_t n = S.nGetNbBit();
    if (pmap1) {
        m_clDirect = S;
        ConvertTableSet(m_clPremier, S, pmap1);
        m_bAvecDirect = 1;
        m_nNbTable = 3 * n;
    } else {
        m_clPremier = S;
        m_nNbTable = 2 * n;
    }
    ConvertTableSet(m_clSecond, S, &map2);
    m_clToutes.Union(m_clPremier, m_clSecond);
    m_clToutes.Union(m_clDirect);
}

bool CJoinUnionInfo::bUseWithDirect(const CDynamicBitSet& T) const {
    return m_bAvecDirect && (m_clDirect.IsSubSet(T) || m_clPremier.IsSubSet(T) || m_clSecond.IsSubSet(T));
}

// T1 stands for the first part it holds, in the order direct, first, second; T2 must then hold one
// of the other two.
bool CJoinUnionInfo::bUseWithDirect(const CDynamicBitSet& T1, const CDynamicBitSet& T2) const {
    if (!m_bAvecDirect) return false;
    const CDynamicBitSet* tab[] = {&m_clDirect, &m_clPremier, &m_clSecond};
    for (int i = 0; i < 3; ++i) {
        if (!tab[i]->IsSubSet(T1)) continue;
        for (int j = 0; j < 3; ++j)
            if (j != i && tab[j]->IsSubSet(T2)) return true;
        return false;
    }
    return false;
}

bool CJoinUnionInfo::bUseWithoutDirect(const CDynamicBitSet& T) const {
    return !m_bAvecDirect && (m_clPremier.IsSubSet(T) || m_clSecond.IsSubSet(T));
}

bool CJoinUnionInfo::bUseWithoutDirect(const CDynamicBitSet& T1, const CDynamicBitSet& T2) const {
    if (m_bAvecDirect) return false;
    const bool p1 = m_clPremier.IsSubSet(T1), s1 = m_clSecond.IsSubSet(T1);
    const bool p2 = m_clPremier.IsSubSet(T2), s2 = m_clSecond.IsSubSet(T2);
    // A relation that already holds both branches cannot stand for a single one.
    if ((p1 && s1) || (p2 && s2)) return false;
    return (p1 && s2) || (s1 && p2);
}

bool CJoinUnionInfo::bUseAndOrder(CJoinInfoBase** ppR1, CJoinInfoBase** ppR2, CJoinInfoBase** ppR3) const {
    if (!m_bAvecDirect) return false;
    CJoinInfoBase** tab[] = {ppR1, ppR2, ppR3};
    for (CJoinInfoBase** pp : tab) {
        const CDynamicBitSet& T = (*pp)->clGetTables();
        if (m_clDirect.IsSubSet(T) && m_clPremier.IsSubSet(T) && m_clSecond.IsSubSet(T)) return false;
    }
    // The swap is made in the caller's own pointers and remains even when the last test returns
    // false.
    if (!m_clDirect.IsSubSet((*ppR1)->clGetTables())) {
        if (m_clDirect.IsSubSet((*ppR2)->clGetTables())) std::swap(*ppR1, *ppR2);
        else if (m_clDirect.IsSubSet((*ppR3)->clGetTables())) std::swap(*ppR1, *ppR3);
        else return false;
    }
    // Read after the swap, since it may have put another relation behind either pointer.
    const CDynamicBitSet& T2 = (*ppR2)->clGetTables();
    const CDynamicBitSet& T3 = (*ppR3)->clGetTables();
    return (m_clPremier.IsSubSet(T2) && m_clSecond.IsSubSet(T3)) || (m_clSecond.IsSubSet(T2) && m_clPremier.IsSubSet(T3));
}
