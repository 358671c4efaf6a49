// Selectivity estimates of conditions for the join planner.
#include "sql/planner/JoinSelectivity.h"

#include "sql/expressions/OpExpression.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/Restriction.h"

namespace {

// Walks a condition tree and turns its nodes into fractions of kept rows: logical nodes combine
// the results of their operands, comparisons go to __dFilterCompSelectivity and BETWEEN to
// __dFilterRangeSelectivity. A comparison is answered for a key column of the table set S, from
// row counts, distinct counts or value statistics that the planner supplies. No state is kept
// between calls, and a lacking estimate travels up in the same double as a real one.
constexpr double SANS = CJoinSelectivity::SANS_ESTIMATION;

// A column node reading one column of one table of S, not a column of the
// enclosing query (unless bSansRequetePrincipale is off).
bool bColonneSimple(const COpExpression* e, const CFixedBitSet<64u>& S, bool bTestePrincipale = true) {
    if (!e || e->eGetOp() != OPCOL || !e->bColonneUnique()) return false;
    const CFixedBitSet<64u> clTables = e->clGetTables();
    if (clTables.IsEmpty() || !clTables.IsSubSet(S)) return false;
    return !bTestePrincipale || !e->vbFromMainQuery();
}

// Both helpers return the index of a single bit, so callers first make sure that the node names
// one table and one column.
int nTable(const COpExpression* e) { return e->clGetTables().nGetSingleBitIndice(); }
int nColonne(const COpExpression* e) { return e->clGetColonnes().nGetSingleBitIndice(); }

// The value of a literal node as a truth: only booleans and 4-byte
// integers, not NULL.
bool IsAnyTrue(const CAny* pcl) {
    if (!pcl || pcl->bIsNull()) return false;
    const uint16_t w = pcl->wGetType();
    if (w != 1 && w != 4 && w != 8) return false;
    int n = 0;
    pcl->nGetI4(&n);
    return n != 0;
}

const CAny* pclValeurLitterale(const COpExpression* e) {
    return const_cast<COpExpression*>(e)->pclGetValeur();
}

bool bNegatif(const COpExpression* e) { return (e->nGetFlagsB() & COpExpression::FLAGB_NEGATION) != 0; }

}  // namespace

// No estimate acts as the neutral element: 3.0 and 0.2 give 0.2, 0.5 and 0.2 give 0.1, and two
// lacking estimates still give 3.0.
double CJoinSelectivity::dEt(double a, double b) {
    if (a > 2.0) return b;
    if (b > 2.0) return a;
    return a * b;
}

double CJoinSelectivity::dClauseSelectivity(CJoinPlanifier* pclPlan, const COpExpression* e,
                                            const CFixedBitSet<64u>& S) {
    if (!e) return SANS;
    const int eOp = e->eGetOp();
    switch (eOp) {
        // A NULL literal, or one of a type that IsAnyTrue does not read, counts as false and keeps
        // no rows.
        case OPLIT: return IsAnyTrue(pclValeurLitterale(e)) ? 1.0 : 0.0;
        // The test must come before the subtraction: 1 - 3.0 is -2.0, which is below 2 and would
        // pass for a real estimate.
        case OPNOT: {
            const double s = dClauseSelectivity(pclPlan, e->pclGetOperande1(), S);
            return s > 2.0 ? SANS : 1.0 - s;
        }
        case OPAND:
            return dEt(dClauseSelectivity(pclPlan, e->pclGetOperande1(), S),
                       dClauseSelectivity(pclPlan, e->pclGetOperande2(), S));
        case OPOR: {
            const double a = dClauseSelectivity(pclPlan, e->pclGetOperande1(), S);
            const double b = dClauseSelectivity(pclPlan, e->pclGetOperande2(), S);
            // The overlap of the two sides is not subtracted: 0.3 and 0.4 give 0.7. A sum such as
            // 0.6 + 0.5 is no fraction any more and becomes no estimate.
            if (a > 2.0 || b > 2.0 || a + b >= 1.0) return SANS;
            return a + b;
        }
        // Estimated as the complement of equality: with 50 distinct values and no better
        // statistics, 1 - 0.02 = 0.98.
        case OPDIFFERENT: {
            const double s = __dFilterCompSelectivity(pclPlan, OPEGAL, e->pclGetOperande1(), e->pclGetOperande2(), S);
            return s > 2.0 ? SANS : 1.0 - s;
        }
        case OPEGAL:
        case OPINFERIEUR:
        case OPINFERIEUREGAL:
        case OPSUPERIEUR:
        case OPSUPERIEUREGAL:
        case OPEGALSOUPLE:
        case OPEGALTRESSOUPLE: {
            const double s = __dFilterCompSelectivity(pclPlan, eOp, e->pclGetOperande1(), e->pclGetOperande2(), S);
            return s > 2.0 ? SANS : s;
        }
        // The first operand is the column and the cursor n then runs over the items, each counted
        // as an equality. Three items at 0.05 each give 0.15, or 0.85 when negated; repeated items
        // count again, hence the cap at 1.
        case OPIN: {
            unsigned n = 0;
            const COpExpression* pclColonne = e->pclOperandeSuivant(n);
            if (!bColonneSimple(pclColonne, S, false)) return SANS;
            double s = 0;
            while (const COpExpression* pclItem = e->pclOperandeSuivant(n))
                s += __dFilterCompSelectivity(pclPlan, OPEGAL, pclColonne, pclItem, S);
            if (s > 1.0) s = 1.0;
            return bNegatif(e) ? 1.0 - s : s;
        }
        case OPBETWEEN: {
            // The three calls share the cursor n, so their order decides which operand is the
            // column, the lower and the upper bound.
            unsigned n = 0;
            const COpExpression* pclColonne = e->pclOperandeSuivant(n);
            const COpExpression* pclMin = e->pclOperandeSuivant(n);
            const COpExpression* pclMax = e->pclOperandeSuivant(n);
            const double s = __dFilterRangeSelectivity(pclPlan, pclColonne, pclMin, pclMax, S);
            if (!bNegatif(e)) return s;
            return s > 2.0 ? SANS : 1.0 - s;
        }
        default: return SANS;
    }
}

double CJoinSelectivity::dClauseSelectivity(CJoinPlanifier* pclPlan, const std::vector<CRestriction*>& tab,
                                            const CFixedBitSet<64u>& S) {
    // Starting from no estimate lets the first real one replace it through dEt, and a list without
    // any is still recognisable at the end.
    double s = SANS;
    for (const CRestriction* r : tab) s = dEt(s, dClauseSelectivity(pclPlan, r->pclGetExpression(), S));
    return s > 2.0 ? 1.0 : s;
}

double CJoinSelectivity::__dFilterCompSelectivity(CJoinPlanifier* pclPlan, int eOp, const COpExpression* pclGauche,
                                                  const COpExpression* pclDroite, const CFixedBitSet<64u>& S) {
    // The column is wanted on the left, so 5 < a is read as a > 5. An operator without a mirrored
    // form (-1) ends the attempt.
    if (!bColonneSimple(pclGauche, S)) {
        eOp = COpExpression::eGetCommute(eOp);
        if (eOp == -1) return SANS;
        std::swap(pclGauche, pclDroite);
        if (!bColonneSimple(pclGauche, S)) return SANS;
    }
    const int t = nTable(pclGauche), c = nColonne(pclGauche);
    int bUnique = 0;
    if (!pclPlan->bIsKey(t, c, bUnique)) return SANS;
    const bool bLitteral = pclDroite && pclDroite->eGetOp() == OPLIT;
    double d = 0;
    if (eOp == OPEGAL) {
        // A value of a unique key meets at most one row: 1000 rows give 0.001.
        if (bUnique) return 1.0 / static_cast<double>(pclPlan->llGetNbRec(t));
        if (bLitteral && pclPlan->bGetStatRange(OPEGAL, t, c, pclValeurLitterale(pclDroite), d)) return d;
        if (pclDroite && pclDroite->eGetOp() == OPCOL && pclDroite->clGetTables().nGetNbBit() == 1 &&
            pclDroite->clGetColonnes().nGetNbBit() == 1) {
            const int t2 = nTable(pclDroite), c2 = nColonne(pclDroite);
            // When the other side is a unique key of its own table, a row matches at most one row
            // there, so that table's count is used: 500 rows give 0.002.
            if (pclPlan->bIsUniqueKey(t2, c2)) return 1.0 / static_cast<double>(pclPlan->llGetNbRec(t2));
        }
        const int64_t nDistinct = pclPlan->llGetNbDistinct(t, c);
        // A distinct count of 0 or -1 is treated as unknown, and ten rows per value are assumed:
        // 10 / 1000 = 0.01.
        if (nDistinct == 0 || nDistinct == -1) return 10.0 / static_cast<double>(pclPlan->llGetNbRec(t));
        return 1.0 / static_cast<double>(nDistinct);
    }
    if (bLitteral && pclPlan->bGetStatRange(eOp, t, c, pclValeurLitterale(pclDroite), d)) return d;
    return 1.0 / 3.0;
}

double CJoinSelectivity::__dFilterRangeSelectivity(CJoinPlanifier* pclPlan, const COpExpression* pclColonne,
                                                   const COpExpression* pclMin, const COpExpression* pclMax,
                                                   const CFixedBitSet<64u>& S) {
    if (!bColonneSimple(pclColonne, S, false)) return SANS;
    // Two literal bounds are first asked as one interval, because the product below treats the
    // bounds as independent of each other.
    if (pclMin && pclMax && pclMin->eGetOp() == OPLIT && pclMax->eGetOp() == OPLIT) {
        double d = 0;
        if (pclPlan->bGetStatRange(nTable(pclColonne), nColonne(pclColonne), pclValeurLitterale(pclMin),
                                   pclValeurLitterale(pclMax), d))
            return d;
    }
    // Without statistics each bound of a key column counts for one third, together 1/9. The first
    // call has the column on the right and relies on the swap in __dFilterCompSelectivity.
    return dEt(__dFilterCompSelectivity(pclPlan, OPINFERIEUR, pclMin, pclColonne, S),
               __dFilterCompSelectivity(pclPlan, OPINFERIEUR, pclColonne, pclMax, S));
}
