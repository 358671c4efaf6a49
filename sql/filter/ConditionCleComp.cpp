/*
 * Collects interval bounds for the leading components of a composite key and folds them into one
 * inherited interval of whole key values. Bounds are appended in key order, because a bound's
 * position in m_tabBorne is also its component number in every lookup on the key.
 * xConstruitValCondition rebuilds the inherited interval from those bounds through the data
 * access. xFormateIndex then rewrites that interval's values in place, so it has to run after the
 * build, and once per build. The sort check and the context copy read the component bounds
 * themselves.
 */
#include "sql/filter/ConditionCleComp.h"

#include <memory>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"
#include "sql/expressions/OpExpression.h"
#include "sql/filter/Borne.h"

namespace {
// The same bit is tested in a component's flags and in the flags of the key as a whole.
constexpr uint32_t FLAG_COMPOSANTE_DESCENDANTE = 0x400;
}

// A null name is stored as an empty text; _pclNouveau relies on this to create a blank condition
// that vxCopyContext then fills.
CConditionCleComp::CConditionCleComp(const wchar_t* pszNomCle, unsigned nIndiceCle)
    : m_sNomCle(pszNomCle ? pszNomCle : L""), m_nIndiceCle(nIndiceCle) {}

CConditionCleComp::~CConditionCleComp() { VideTabBorne(); }

void CConditionCleComp::xAjouteBorne(const CBorne* pclBorne) {
    auto pst = std::make_unique<stBORNECLECOMP>();
    const wchar_t* psz = pclBorne->pszGetNomColonne();
    pst->sNomColonne = CXYString<wchar_t>(psz ? psz : L"");
    // The starts-with mark comes from the upper expression alone; a bound without one is never
    // marked.
    if (pclBorne->pclGetExpSup() && pclBorne->pclGetExpSup()->vbIsBorneSupLike())
        pst->nFlags |= stBORNECLECOMP::FLAG_COMMENCE_PAR;
    if (pclBorne->bFlag(CBorne::FLAG_JOINTURE)) pst->nFlags |= stBORNECLECOMP::FLAG_JOINTURE;
    pst->clInterval.SetValMin(pclBorne->pclGetValInf(), pclBorne->eGetOpInf() != OPSUPERIEUR);
    pst->clInterval.SetValMax(pclBorne->pclGetValSup(), pclBorne->eGetOpSup() != OPINFERIEUR);
    pst->clInterval.SetActif(1);
    m_tabBorne.push_back(std::move(pst));
}

// Only the last bound counts: a starts-with on an earlier component is not reported, and without
// bounds the answer is false.
bool CConditionCleComp::bIsCommancePar() const {
    return !m_tabBorne.empty() && (m_tabBorne.back()->nFlags & stBORNECLECOMP::FLAG_COMMENCE_PAR);
}

bool CConditionCleComp::bHasJoin() const {
    for (const auto& p : m_tabBorne)
        if (p->nFlags & stBORNECLECOMP::FLAG_JOINTURE) return true;
    return false;
}

void CConditionCleComp::__TransformNullToEmpty(CAny* tabValeur, int nIndice, IItem* piCle) {
    CAny& v = tabValeur[nIndice];
    if (!v.bIsNull()) return;
    IItem* piComposante = piCle ? piCle->piGetComposante(nIndice) : nullptr;
    // Without a key or component the type stays 0, so the value becomes an empty text and the
    // final cast is skipped.
    const int nType = piComposante ? piComposante->nGetTypeRubrique() : 0;
    if (nType == 44 || nType == 46) v.__SetType(ANYTYPE_KLUUID_128);
    else if (nType == 45 || nType == 47) v.__SetType(ANYTYPE_KLUUID_256);
    else v.SetPSTRX(L"");
    v.EffaceFlags();
    if (piComposante) v.__nCastTo(static_cast<uint16_t>(piComposante->nGetTypeKL()), nullptr, 1);
}

// L and U count the leading components that have a low and a high end. With A in [5,5] and B >= 3,
// both ascending, L is 2 and U is 1: the lower key value is built from (5,3), the upper one from
// (5) alone.
void CConditionCleComp::xConstruitValCondition(IDataAccess* piAcces) {
    ITableDesc* piDesc = piAcces ? piAcces->piGetTableDesc() : nullptr;
    // The description is the caller's reference until the end.
    std::unique_ptr<ITableDesc, void (*)(ITableDesc*)> garde(piDesc, [](ITableDesc* pi) {
        // The guard releases the description on exceptions too; piCle is obtained from it and is
        // used until the end.
        if (pi) pi->vRelease();
    });
    IItem* piCle = piDesc ? piDesc->piGetCle(static_cast<int>(m_nIndiceCle)) : nullptr;
    // Each component's two ends in key order: a descending component reads
    // its upper bound first.
    struct SBout {
        // These point into the component intervals without copying, so m_tabBorne must not change
        // while they are in use. Low and high follow key order: a descending component in [3,9]
        // has 9 as its low end and 3 as its high end.
        CAny* pclBas;
        int bBasInclus;
        CAny* pclHaut;
        int bHautInclus;
    };
    std::vector<SBout> tabBout;
    int L = 0, U = 0;
    bool bL = true, bU = true;
    for (size_t i = 0; i < m_tabBorne.size() && (bL || bU); ++i) {
        CInterval& it = m_tabBorne[i]->clInterval;
        const bool bDesc = piCle && (piCle->dwGetFlagsComposante(static_cast<int>(i)) & FLAG_COMPOSANTE_DESCENDANTE);
        SBout b = bDesc ? SBout{it.pclGetValMax(), it.bIsMaxIn(), it.pclGetValMin(), it.bIsMinIn()}
                        : SBout{it.pclGetValMin(), it.bIsMinIn(), it.pclGetValMax(), it.bIsMaxIn()};
        tabBout.push_back(b);
        // The first missing end closes that side for good: a later component with a value cannot
        // extend a prefix that has a gap.
        if (bL && b.pclBas) ++L;
        else bL = false;
        if (bU && b.pclHaut) ++U;
        else bU = false;
    }
    _Reset();
    if (L || U) {
        std::vector<CAny> tab(tabBout.size());
        CAny* pclResultat = nullptr;
        if (L) {
            for (int i = 0; i < L; ++i) {
                // Works on a copy, so replacing NULL leaves the component's own bound untouched.
                tab[static_cast<size_t>(i)] = *tabBout[static_cast<size_t>(i)].pclBas;
                __TransformNullToEmpty(tab.data(), i, piCle);
            }
            piAcces->vxHBuildKeyValueByIndice(tab.data(), m_nIndiceCle, static_cast<unsigned>(L), &pclResultat);
            // The whole value is inclusive or not according to the last component it contains.
            SetValMin(pclResultat, tabBout[static_cast<size_t>(L - 1)].bBasInclus);
        }
        if (U) {
            // Every leading component takes its upper end: equal ends on the
            // leading components give the lower value's components again.
            for (int i = 0; i < U; ++i) {
                tab[static_cast<size_t>(i)] = *tabBout[static_cast<size_t>(i)].pclHaut;
                __TransformNullToEmpty(tab.data(), i, piCle);
            }
            pclResultat = nullptr;
            // Entries beyond U may still hold lower values from the previous pass; passing U as
            // the count keeps them out.
            piAcces->vxHBuildKeyValueByIndice(tab.data(), m_nIndiceCle, static_cast<unsigned>(U), &pclResultat);
            SetValMax(pclResultat, tabBout[static_cast<size_t>(U - 1)].bHautInclus);
        }
    }
    // A side with no usable component gets a null value, yet the interval is still put in force
    // below.
    if (!L) SetValMin(nullptr, 1);
    if (!U) SetValMax(nullptr, 1);
    SetActif(1);
}

void CConditionCleComp::xFormateIndex(IDataAccess* piAcces, int) {
    if (!piAcces) return;
    ITableDesc* piDesc = piAcces->piGetTableDesc();
    std::unique_ptr<ITableDesc, void (*)(ITableDesc*)> garde(piDesc, [](ITableDesc* pi) {
        if (pi) pi->vRelease();
    });
    IItem* piCle = piDesc ? piDesc->piGetCle(static_cast<int>(m_nIndiceCle)) : nullptr;
    const bool bDescendante = piCle && (piCle->dwGetFlags() & FLAG_COMPOSANTE_DESCENDANTE);
    // From here to the exchange back, the lower value read is the stored upper one, so each value
    // is converted in the mode of its place in key order.
    if (bDescendante) _EchangeValeurs();
    try {
        if (CAny* pclMin = pclGetValMin()) piAcces->vCalculateKeyValue(m_nIndiceCle, pclMin, pclMin, 0);
        if (CAny* pclMax = pclGetValMax()) {
            if (bIsCommancePar()) {
                // The upper end of a starts-with is converted from its bytes.
                CAny clBinaire;
                clBinaire.__SetType(ANYTYPE_KLBIN);
                const void* p = nullptr;
                TAILLEANY n = 0;
                // The bytes are taken only when both calls return less than 100 and the address is
                // not null.
                if (pclMax->nGetDataAdr(&p) < 100 && pclMax->nGetDataSize(&n) < 100 && p) clBinaire.SetValue(p, n);
                // The index cannot be negative, since bIsCommancePar is true only when there is a
                // bound.
                IItem* piComposante = piCle ? piCle->piGetComposante(nGetNbBorne() - 1) : nullptr;
                const unsigned nMode = piCle && piCle->bComposee() && piComposante && piComposante->dwGetCollation() ? 55 : 7;
                piAcces->vCalculateKeyValue(m_nIndiceCle, pclMax, &clBinaire, nMode);
            } else {
                piAcces->vCalculateKeyValue(m_nIndiceCle, pclMax, pclMax, 4);
            }
        }
    } catch (...) {
        // Undoes the exchange before the error goes on, otherwise the caller would keep an
        // interval with swapped ends.
        if (bDescendante) _EchangeValeurs();
        throw;
    }
    if (bDescendante) _EchangeValeurs();
}

bool CConditionCleComp::bCleCompOkPourTri(ITableDesc* piTableDesc,
                                          const std::vector<STRubriqueTri>& tabOrderBy) const {
    IItem* piCle = piTableDesc ? piTableDesc->piGetCle(static_cast<int>(m_nIndiceCle)) : nullptr;
    const int nComposantes = piCle ? piCle->nGetNbComposante() : 0;
    if (tabOrderBy.empty() || nComposantes <= 0) return false;
    for (const STRubriqueTri& st : tabOrderBy)
        if (st.eType == 1 || st.eType == 2) return false;
    size_t nRubrique = 0;
    int nSens = -1;  // the direction the first match fixes
    for (int i = 0; i < nComposantes; ++i) {
        const STRubriqueTri& st = tabOrderBy[nRubrique];
        IItem* piComposante = piCle->piGetComposante(i);
        const bool bAscendante = !(piCle->dwGetFlagsComposante(i) & FLAG_COMPOSANTE_DESCENDANTE);
        // 1 when component and item have the same sense, 0 when they are opposed. For a key (A
        // ascending, B descending), ORDER BY A, B DESC gives 1 and 1, a forward read; ORDER BY A
        // DESC, B gives 0 and 0, a backward read.
        const int nDirection = bAscendante != (st.eSens == 1) ? 1 : 0;
        const wchar_t* pszNom = piComposante ? piComposante->pszGetNom() : nullptr;
        if (pszNom && st.pszNom && STR_nCompareW(pszNom, st.pszNom, 3) == 0 && (nSens < 0 || nSens == nDirection)) {
            nSens = nDirection;
            // Key components after the last matched item do not matter.
            if (++nRubrique == tabOrderBy.size()) return true;
            continue;
        }
        // A component fixed to one value by its bound does not change the order.
        if (i >= nGetNbBorne()) return false;
        const stBORNECLECOMP* pst = m_tabBorne[static_cast<size_t>(i)].get();
        if (pst->nFlags & stBORNECLECOMP::FLAG_COMMENCE_PAR) return false;
        CAny* pMin = const_cast<CInterval&>(pst->clInterval).pclGetValMin();
        CAny* pMax = const_cast<CInterval&>(pst->clInterval).pclGetValMax();
        int bEgal = 0;
        // Equal ends are required; a missing end or a comparison returning 100 or more counts as
        // not fixed.
        if (!pMin || !pMax || nEgalite(*pMin, *pMax, &bEgal, 0) >= 100 || !bEgal) return false;
    }
    // The key ran out of components before every item was matched.
    return false;
}

void CConditionCleComp::vxCopyContext(CContext* pclContexte, CInterval* pclSource, CHashTableBounce* pclTable,
                                      ICopyContextInfo* piInfo, unsigned nOptions) {
    // This stands outside the try, so its exceptions reach the caller, unlike those of the steps
    // below.
    CInterval::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    auto* pcl = dynamic_cast<CConditionCleComp*>(pclSource);
    // A source that is a plain interval gives only its interval; the key fields and bounds here
    // stay as they were.
    if (!pcl) return;
    try {
        m_sNomCle = pcl->m_sNomCle;
        m_nIndiceCle = pcl->m_nIndiceCle;
        m_llNbEnr = pcl->m_llNbEnr;
        m_bTri = pcl->m_bTri;
        VideTabBorne();
        for (const auto& pSource : pcl->m_tabBorne) {
            auto p = std::make_unique<stBORNECLECOMP>();
            p->sNomColonne = pSource->sNomColonne;
            p->nFlags = pSource->nFlags;
            p->clInterval.vxCopyContext(pclContexte, &pSource->clInterval, pclTable, piInfo, nOptions);
            // Appended only after its interval is copied, so a failure never leaves a half-copied
            // bound in the list.
            m_tabBorne.push_back(std::move(p));
        }
    } catch (...) {
        // The copy keeps what was copied before the failure.
    }
}
