// Outer joins written in the WHERE clause with the (+) marker on the columns
// of the optional table: the marked conjuncts become outer-join conditions,
// and each marked comparison between two tables an outer-join info (left
// when one side is marked, full when both are), merged with an earlier info
// over the same sides.
#include <vector>

#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/requetes/CommandeSql.h"

namespace {

// Sorts the conjuncts of a WHERE clause by whether a marked column occurs in them and passes both
// groups to the planner's condition distribution, the marked ones first. __DistributeWhere drives
// this: __SplitWhereOracle cuts the AND nodes apart, __GetOracleNullableTable collects the marked
// tables, and __ParserOracleJoinInfo walks the clause again to fill m_tabOJ. The two split lists
// hold one reference per expression, which __DistributeWhere gives back on success and on failure
// alike. Tables are bits 0 to 63 throughout.
void AjouteTables(CFixedBitSet<64u>& cl, uint64_t n) {
    for (int i = 0; i < 64; ++i)
        if (n & (uint64_t{1} << i)) cl.SetBit(i);
}

int nNbBits(const CFixedBitSet<64u>& cl) {
    int n = 0;
    for (int i = 0; i < 64; ++i) n += cl[i] ? 1 : 0;
    return n;
}

// AND of the two parts of a split AND node: the node itself when the parts
// are its two operands, one part alone when the other is missing. The parts'
// references pass to the result.
COpExpression* pclRecombine(COpExpression* e, COpExpression* x, COpExpression* y) {
    // When both parts are null the result is null too, which leaves the caller's output empty.
    if (!x) return y;
    if (!y) return x;
    COpExpression* a = e->pclGetOperande1();
    COpExpression* b = e->pclGetOperande2();
    if ((x == a && y == b) || (x == b && y == a)) {
        e->AddRef();
        x->dwRelease();
        y->dwRelease();
        return e;
    }
    // Reached when a marker deeper down changed a part: the unmarked parts of (a AND b(+)) AND c
    // are a and c, and a is no operand of the outer node. The new node then needs the tables and
    // columns of both parts added to it.
    auto* pcl = new COpExpression(OPAND, x, y, x->pclGetRequete());
    pcl->AddRef();
    pcl->AjouteTableColonne(x);
    pcl->AjouteTableColonne(y);
    x->dwRelease();
    y->dwRelease();
    return pcl;
}

}  // namespace

// Searches the whole subtree and stops at the first marked column. The cursor n is moved on by
// pclOperandeSuivant, whose null result ends the loop.
bool CJoinPlanifier::s_bHasOraclePlus(const COpExpression* e) {
    if (!e) return false;
    if (e->eGetOp() == OPCOL) {
        const CColonne* pcl = static_cast<const COpColonne*>(e)->pclGetColonne();
        return pcl && pcl->bFlag(CColonne::FLAG_JOINTURE_EXTERNE);
    }
    unsigned n = 0;
    while (const COpExpression* o = e->pclOperandeSuivant(n))
        if (s_bHasOraclePlus(o)) return true;
    return false;
}

void CJoinPlanifier::__SplitWhereOracle(COpExpression* e, COpExpression*& pclAvec, COpExpression*& pclSans) {
    pclAvec = pclSans = nullptr;
    if (!e) return;
    if (!s_bHasOraclePlus(e)) {
        e->AddRef();
        pclSans = e;
        return;
    }
    // Only AND nodes with two operands are cut. Any other marked node stays whole, so a OR b(+)
    // goes to pclAvec with its unmarked half.
    if (e->eGetOp() != OPAND || !e->pclGetOperande1() || !e->pclGetOperande2()) {
        e->AddRef();
        pclAvec = e;
        return;
    }
    COpExpression *w1 = nullptr, *s1 = nullptr, *w2 = nullptr, *s2 = nullptr;
    __SplitWhereOracle(e->pclGetOperande1(), w1, s1);
    try {
        __SplitWhereOracle(e->pclGetOperande2(), w2, s2);
    } catch (...) {
        // The parts of the first operand are already referenced when the second one throws, and
        // the caller has not received them yet.
        for (COpExpression* p : {w1, s1})
            if (p) p->dwRelease();
        throw;
    }
    pclAvec = pclRecombine(e, w1, w2);
    pclSans = pclRecombine(e, s1, s2);
}

void CJoinPlanifier::__SplitWhereOracle(const std::vector<COpExpression*>& tab, std::vector<COpExpression*>& tabAvec,
                                        std::vector<COpExpression*>& tabSans) {
    for (COpExpression* c : tab) {
        COpExpression *pclAvec = nullptr, *pclSans = nullptr;
        __SplitWhereOracle(c, pclAvec, pclSans);
        if (pclAvec) tabAvec.push_back(pclAvec);
        if (pclSans) tabSans.push_back(pclSans);
    }
}

// Adds to both sets without clearing them, which lets the recursion accumulate. A marked column
// enters both, so clMarquees stays within clTables when both start empty.
void CJoinPlanifier::__ParseOracleExpression(CFixedBitSet<64u>& clTables, CFixedBitSet<64u>& clMarquees,
                                             const COpExpression* e) {
    if (!e) return;
    if (e->eGetOp() == OPCOL) {
        AjouteTables(clTables, e->qwGetTables());
        if (s_bHasOraclePlus(e)) AjouteTables(clMarquees, e->qwGetTables());
        return;
    }
    unsigned n = 0;
    while (const COpExpression* o = e->pclOperandeSuivant(n)) __ParseOracleExpression(clTables, clMarquees, o);
}

void CJoinPlanifier::__GetOracleNullableTable(CDynamicBitSet& clTables, const COpExpression* e) {
    CFixedBitSet<64u> clT, clM;
    __ParseOracleExpression(clT, clM, e);
    for (int i = 0; i < 64; ++i)
        if (clM[i]) clTables.SetBit(static_cast<uint32_t>(i));
}

// AND and OR are descended alike, so every comparison below them is examined alone. One without a
// marker, or naming other than two tables, yields no info: a.x(+) = 5 names a single table.
void CJoinPlanifier::__ParserOracleJoinInfo(COpExpression* e) {
    if (!e) return;
    if (e->eGetOp() == OPAND || e->eGetOp() == OPOR) {
        __ParserOracleJoinInfo(e->pclGetOperande1());
        __ParserOracleJoinInfo(e->pclGetOperande2());
        return;
    }
    CFixedBitSet<64u> T, P;
    __ParseOracleExpression(T, P, e);
    if (nNbBits(P) == 0 || nNbBits(T) != 2) return;
    const int f = T.nGetSingleBitIndice();
    int g = -1;
    for (int i = f + 1; i < 64 && g < 0; ++i)
        if (T[i]) g = i;
    // The marked table always goes to the right. With tables 1 and 3, a marker on 3 gives left {1}
    // and right {3}, a marker on 1 gives left {3} and right {1}, and markers on both give a full
    // join with the lower number on the left.
    CDynamicBitSet clGauche, clDroite;
    eOPTIONJOINTURE eOption = eJOINTURE_GAUCHE;
    if (P[f] && P[g]) {
        eOption = eJOINTURE_COMPLETE;
        clGauche.SetBit(static_cast<uint32_t>(f));
        clDroite.SetBit(static_cast<uint32_t>(g));
    } else if (P[f]) {
        clGauche.SetBit(static_cast<uint32_t>(g));
        clDroite.SetBit(static_cast<uint32_t>(f));
    } else {
        clGauche.SetBit(static_cast<uint32_t>(f));
        clDroite.SetBit(static_cast<uint32_t>(g));
    }
    for (COutterJoinInfo* J : m_tabOJ) {
        if (!clGauche.IsSubSet(J->m_clGauche) || !clDroite.IsSubSet(J->m_clDroite)) continue;
        // The same sides: this comparison joins the info's conditions, first.
        std::vector<COpExpression*> tabConj{e};
        tabConj.insert(tabConj.end(), J->m_tabConjonctions.begin(), J->m_tabConjonctions.end());
        // J is both source and target of the next call, so its sets are copied out before it is
        // passed in.
        CDynamicBitSet clG = J->m_clGauche, clD = J->m_clDroite, clI = J->m_clInternes;
        __ConstructOutterJoinInfo(J, clG, clD, clI, J->m_eOption, tabConj);
        return;
    }
    CDynamicBitSet clInternes;
    COutterJoinInfo* J = __pclMakeOuterJoinInfo(clGauche, clDroite, clInternes, eOption, {e});
    m_tabOJ.push_back(J);
}

void CJoinPlanifier::__DistributeWhere(const std::vector<COpExpression*>& tab) {
    std::vector<COpExpression*> tabAvec, tabSans;
    const auto libere = [&] {
        for (COpExpression* c : tabAvec) c->dwRelease();
        for (COpExpression* c : tabSans) c->dwRelease();
    };
    try {
        __SplitWhereOracle(tab, tabAvec, tabSans);
        const CDynamicBitSet clToutes(m_clToutes);
        if (!tabAvec.empty()) {
            // The nullable tables come from the entire WHERE, not from the conjunct at hand, so
            // each marked conjunct is distributed with all marked tables known. The unmarked
            // conjuncts below get no such set.
            COpExpression* pclWhere = m_pclRequete->pclGetWhere();
            CDynamicBitSet clNullables;
            __GetOracleNullableTable(clNullables, pclWhere);
            for (COpExpression* c : tabAvec) __DistributeConditionToRelations(c, 0, clToutes, nullptr, &clNullables, 1);
            __ParserOracleJoinInfo(pclWhere);
        }
        for (COpExpression* c : tabSans) __DistributeConditionToRelations(c, 0, clToutes, nullptr, nullptr, 1);
    } catch (...) {
        libere();
        throw;
    }
    libere();
}
