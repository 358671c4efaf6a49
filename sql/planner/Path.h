// The ways the join planner knows to compute one of its relations: read a
// table (CTablePath), join two paths by a nested loop of a kind
// (CJoinPath), or choose between the relation's ordinary paths and the two
// branches of an OR split into a union (CUnionPath). Every path starts with
// the same header; the left pointer tells the three apart (null: table,
// all ones: union). Paths are plain records from the planner's pools; their
// cost and row estimate are cached once computed to the end.
#pragma once
#include <cfloat>
#include <cstdint>
#include <vector>

class CJoinInfoBase;
class CJoinPlanifier;
class CRestriction;

struct CListeChemins {
    struct CPath* pclTete = nullptr;
    uint64_t nNombre = 0;
};

struct CPath {
    // The path after this one in the list that holds it.
    CPath* m_pclSuivant = nullptr;
    // The relation the path computes (a table info for a table path).
    CJoinInfoBase* m_pclRelation = nullptr;
    // Null for a table path, CHEMIN_UNION for a union path, else the outer
    // (driving) input of a join.
    CPath* m_pclGauche = nullptr;
    double m_dLignes = DBL_MAX;
    double m_dCout = DBL_MAX;

    static CPath* const CHEMIN_UNION;
    bool bJointure() const { return m_pclGauche && m_pclGauche != CHEMIN_UNION; }
    bool bUnion() const { return m_pclGauche == CHEMIN_UNION; }

    // The cost and rows under a bound (beyond it the caller is no longer
    // interested: a join or union that exceeds it answers DBL_MAX), with
    // extra restrictions or none; only a computation without restrictions
    // is cached. bDecide lets a union path keep its winning form.
    void GetCost(CJoinPlanifier* pclPlan, double& dCout, double& dLignes, double dBorne,
                 const std::vector<CRestriction*>* ptabRestrictions, int bDecide);
    double dGetCost(CJoinPlanifier* pclPlan, double dBorne, int bDecide) {
        double c = DBL_MAX, r = DBL_MAX;
        GetCost(pclPlan, c, r, dBorne, nullptr, bDecide);
        return c;
    }
    // The physical tables the path reads, as a 64-bit set.
    void __GetPhysicalTableId(uint64_t& nTables) const;
};

struct CTablePath : CPath {};

struct CJoinPath : CPath {
    CPath* m_pclDroite = nullptr;
    uint8_t m_eOption = 0;

    bool bSameLeft(const CJoinPath& cl) const { return m_pclGauche == cl.m_pclGauche; }
    bool bSameRight(const CJoinPath& cl) const { return m_pclDroite == cl.m_pclDroite; }
    // The inner input reads one table.
    bool bDeepLeft() const;
    // ((P, Q), R) against (P, (Q, R)) or the reverse, inputs by identity,
    // kinds ignored.
    bool bEquivalent(const CJoinPath& cl) const;
    // Whether a restriction still held by the relation refers to a table of
    // the left input (bGauche) or of the right one (bDroite).
    void HasFutureCondition(int& bGauche, int& bDroite) const;
    void __GetCostSimpleNestedJoin(CJoinPlanifier* pclPlan, int eOption, CPath* pclExterne, CPath* pclInterne,
                                   double dBorne, const std::vector<CRestriction*>* ptabParent, int bDecide,
                                   double& dCout, double& dLignes) const;
};

struct CUnionPath : CPath {
    CListeChemins m_clDirect;
    CListeChemins m_clPremier;
    CListeChemins m_clSecond;
    void __GetCostUnion(CJoinPlanifier* pclPlan, double dBorne, const std::vector<CRestriction*>* ptab,
                        int bDecide, double& dCout, double& dLignes);
};

// The best path of a list under a bound: the first of strictly least cost.
CPath* __GetCostBranchUnion(CJoinPlanifier* pclPlan, const CListeChemins& cl, double dBorne,
                            const std::vector<CRestriction*>* ptab, int bDecide, double& dCout, double& dLignes);
