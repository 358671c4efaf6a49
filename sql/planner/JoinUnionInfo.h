// An OR split into a union by the planner: the tables S it reads were
// copied, once (without direct alternative: S itself is the first branch,
// its copies the second) or twice (S itself evaluates the whole OR, the
// two copies are the branches). The union info tells the search which
// relations may be combined into a union path.
#pragma once
#include <cstdint>
#include <unordered_map>

#include "base/utilitaires/DynamicBitSet.h"

class CJoinInfoBase;

// A table number and the table that stands for it in one copy.
using CMapCopie = std::unordered_map<int, int>;
// A table of the statement and every table that stands for it.
using CMapDoublons = std::unordered_map<int, CDynamicBitSet>;

// Each table of in replaced by its copy when the map has one (as it is
// without map).
void ConvertTableSet(CDynamicBitSet& out, const CDynamicBitSet& in, const CMapCopie* pmap);
// Each table of in replaced by the tables of the target that stand for it.
void ConvertTableSet(CDynamicBitSet& out, const CDynamicBitSet& in, const CMapDoublons& map,
                     const CDynamicBitSet& clCible);
// The copies (by each map given) of the tables of set that lie in S added.
void AddTableSet(CDynamicBitSet& set, const CDynamicBitSet& S, const CMapCopie* pmap1, const CMapCopie& map2);

struct CJoinUnionInfo {
    CJoinUnionInfo(const CDynamicBitSet& S, const CMapCopie* pmap1, const CMapCopie& map2);

    bool bUseWithDirect(const CDynamicBitSet& T) const;
    bool bUseWithDirect(const CDynamicBitSet& T1, const CDynamicBitSet& T2) const;
    bool bUseWithoutDirect(const CDynamicBitSet& T) const;
    bool bUseWithoutDirect(const CDynamicBitSet& T1, const CDynamicBitSet& T2) const;
    // The three relations reordered so that the first holds the direct
    // part and the two others the branches; false when they cannot be.
    bool bUseAndOrder(CJoinInfoBase** ppR1, CJoinInfoBase** ppR2, CJoinInfoBase** ppR3) const;

    CDynamicBitSet m_clDirect;
    CDynamicBitSet m_clPremier;
    CDynamicBitSet m_clSecond;
    CDynamicBitSet m_clToutes;
    int64_t m_nNbTable = 0;
    int m_bAvecDirect = 0;
};
