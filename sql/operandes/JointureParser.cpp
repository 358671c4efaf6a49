// Joins of the FROM clause: construction, the statement's roots, the check
// of their ON conditions, their USING columns and their SQL text; and the
// statement's operations over its join roots.
#include "sql/operandes/JointureParser.h"
#include "sql/requetes/InfoFrom.h"

#include <cwchar>
#include <string>
#include <utility>

#include "base/abi/IExpEvaluable.h"
#include "base/abi/ITTableau.h"
#include "base/containers/HashTableBounce.h"

#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "base/utilitaires/DynamicBitSet.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpColonne.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/detail/NomsSansCasse.h"

using requetes_detail::bEgal;

namespace {

// AND's operator kind.
constexpr int OPAND_JOINTURE = 24;

// pclPli AND pclAutre as a join condition, given and answered as counted
// references; a null side leaves the other.
COpExpression* pclEtJointure(COpExpression* pclPli, COpExpression* pclAutre, ICommandeForOp* piRequete) {
    if (!pclPli) return pclAutre;
    if (!pclAutre) return pclPli;
    // The two references passed in are released once the AND node exists, because the node keeps
    // its own on both operands. The AddRef gives the caller the single reference it will have to
    // release.
    auto* pclEt = new COpExpression(static_cast<eOPEXPRESSION>(OPAND_JOINTURE), pclPli, pclAutre, piRequete);
    pclEt->AddRef();
    pclPli->dwRelease();
    pclAutre->dwRelease();
    return pclEt;
}

// A number outside 0 to 63 gives the empty set instead of an undefined shift: nBit(3) is 8,
// nBit(-2) and nBit(64) are 0. A table numbered 64 or more therefore appears in no table set.
uint64_t nBit(int n) { return n >= 0 && n < 64 ? uint64_t{1} << n : 0; }

// Indexed directly by m_eOption in bGetSQL, so the order must follow the values of the
// enumeration. Each text ends with a space because the right side is appended straight after it.
const wchar_t* const g_apszOption[] = {L"INNER JOIN ", L"FULL OUTER JOIN ", L"RIGHT OUTER JOIN ",
                                       L"LEFT OUTER JOIN ", L"CROSS JOIN "};

// Two overloads let the array template below drop a reference whichever interface it holds, as the
// two name their release method differently.
void LibereInterface(IInfoJointure* pi) { pi->vRelease(); }
void LibereInterface(IExpOpExpression* pi) { pi->Release(); }

// An array handed to the engine that holds one reference on each element
// and drops them when the caller releases it.
template <class I>
class CTableauInterfaces final : public ITTableau<I*> {
public:
    int vnGetVersionITTableau() override { return 1; }
    // The array destroys itself, so it must be created with new and not touched after this call.
    void vRelease() override { delete this; }
    int vnGetNbElement() override { return static_cast<int>(m_tab.size()); }
    // nIndice must lie between 0 and vnGetNbElement() - 1. The pointer is lent: the array keeps
    // its reference, so a caller that wants to hold the element beyond the array's life needs its
    // own.
    I* vGetElement(int nIndice) override { return m_tab[static_cast<size_t>(nIndice)]; }
    // Takes over the reference of pi (nothing for null).
    void Ajoute(I* pi) {
        if (!pi) return;
        // push_back can throw when the vector grows. The reference was already handed over at that
        // point, so it is dropped here before the exception goes on, otherwise nobody would
        // release it.
        try {
            m_tab.push_back(pi);
        } catch (...) {
            LibereInterface(pi);
            throw;
        }
    }
    ~CTableauInterfaces() {
        for (I* pi : m_tab) LibereInterface(pi);
    }

private:
    // Holds no null pointer, since Ajoute skips them; the destructor relies on this.
    std::vector<I*> m_tab;
};

// The statement's FROM item for a table number; null for a side that is a
// join or still a FROM sub-query, or a statement of another kind.
IInfoFrom* piTableCote(ICommandeSql* piRequete, bool bTable, int nTable) {
    if (!bTable || nTable < 0) return nullptr;
    auto* pclRequete = dynamic_cast<CCommandeSqlRub*>(piRequete);
    return pclRequete ? pclRequete->vpclGetTable(nTable) : nullptr;
}

}  // namespace

// The function that turns a condition into the view given to the engine. While it is null,
// vpiGetConditionOn answers null and vpiEnumJointureON an empty array.
CJointureParser::PFNVUE CJointureParser::ms_pfnVue = nullptr;

IInfoFrom* CJointureParser::vpiGetFilsGaucheTable(ICommandeSql* piRequete) {
    return piTableCote(piRequete, m_bGaucheTable != 0, m_nGauche);
}

IInfoFrom* CJointureParser::vpiGetFilsDroiteTable(ICommandeSql* piRequete) {
    return piTableCote(piRequete, m_bDroiteTable != 0, m_nDroite);
}

// Answers only a side that is itself a join, with one more reference that the caller must release.
// For a side that is a table the answer is null and vpiGetFilsGaucheTable gives the FROM item.
IInfoJointure* CJointureParser::vpiGetFilsGauche() {
    if (m_bGaucheTable || !m_pclGauche) return nullptr;
    m_pclGauche->AddRef();
    return m_pclGauche;
}

IInfoJointure* CJointureParser::vpiGetFilsDroite() {
    if (m_bDroiteTable || !m_pclDroite) return nullptr;
    m_pclDroite->AddRef();
    return m_pclDroite;
}

// Null also for a join without a condition, which includes a NATURAL or USING join until
// bVerifieNaturalUsing has built its equalities.
IExpOpExpression* CJointureParser::vpiGetConditionOn() {
    return m_pclCondition && ms_pfnVue ? ms_pfnVue(m_pclCondition) : nullptr;
}

// Walks the tree in the order the joins are written: left sub-tree, own condition, right sub-tree.
// The pointers are stored without a reference, so the list is valid only while the tree keeps
// these conditions.
void CJointureParser::AjouteDansListeParcours(std::vector<const COpExpression*>& tab) const {
    if (m_pclGauche) m_pclGauche->AjouteDansListeParcours(tab);
    if (m_pclCondition) tab.push_back(m_pclCondition);
    if (m_pclDroite) m_pclDroite->AjouteDansListeParcours(tab);
}

// Common end of the four constructors. The sides must already be set, since the table set and the
// outer flag are derived from them.
void CJointureParser::_Init(eOPTIONJOINTURE eOption) {
    m_eOption = eOption;
    // The tables of both sides as one bit mask: table 0 on the left and table 2 on the right give
    // 1 | 4 = 5. A side that is a join brings the whole mask of its sub-tree.
    m_nTables = (m_bGaucheTable ? nBit(m_nGauche) : (m_pclGauche ? m_pclGauche->m_nTables : 0)) |
                (m_bDroiteTable ? nBit(m_nDroite) : (m_pclDroite ? m_pclDroite->m_nTables : 0));
    // True when this join or any join below it is outer, so SimplifyOuterJoin can skip whole
    // sub-trees. It is not lowered when a join is later simplified to INNER, so it means that the
    // tree may hold an outer join.
    m_bExterne = (eOption != eJOINTURE_INTERNE && eOption != eJOINTURE_CROISEE) ||
                 (m_pclGauche && m_pclGauche->m_bExterne) || (m_pclDroite && m_pclDroite->m_bExterne);
    // The new join holds its own reference on each sub-tree; the creator keeps the ones it had.
    if (m_pclGauche) m_pclGauche->AddRef();
    if (m_pclDroite) m_pclDroite->AddRef();
}

CJointureParser::CJointureParser(int nGauche, int nDroite, eOPTIONJOINTURE eOption)
    : m_bGaucheTable(1), m_bDroiteTable(1), m_nGauche(nGauche), m_nDroite(nDroite) {
    _Init(eOption);
}

CJointureParser::CJointureParser(CJointureParser* pclGauche, int nDroite, eOPTIONJOINTURE eOption)
    : m_bDroiteTable(1), m_pclGauche(pclGauche), m_nDroite(nDroite) {
    _Init(eOption);
}

CJointureParser::CJointureParser(int nGauche, CJointureParser* pclDroite, eOPTIONJOINTURE eOption)
    : m_bGaucheTable(1), m_nGauche(nGauche), m_pclDroite(pclDroite) {
    _Init(eOption);
}

CJointureParser::CJointureParser(CJointureParser* pclGauche, CJointureParser* pclDroite, eOPTIONJOINTURE eOption)
    : m_pclGauche(pclGauche), m_pclDroite(pclDroite) {
    _Init(eOption);
}

// Sub-trees and conditions are shared and counted, so they are released; the USING list belongs to
// this join alone and is deleted.
CJointureParser::~CJointureParser() {
    if (m_pclGauche) m_pclGauche->dwRelease();
    if (m_pclDroite) m_pclDroite->dwRelease();
    if (m_pclCondition) m_pclCondition->dwRelease();
    if (m_pclConditionWhere) m_pclConditionWhere->dwRelease();
    delete m_pclUsing;
}

// Replaces the condition held, it does not AND the new one to it; null removes it. The new
// condition gets its reference before the old one loses its own, because the new one may be an AND
// whose operand is the old one, as in _AjouteEgalite.
void CJointureParser::AjouteCondition(CCommandeSqlRub*, COpExpression* pclCondition) {
    if (pclCondition == m_pclCondition) return;
    if (pclCondition) pclCondition->AddRef();
    if (m_pclCondition) m_pclCondition->dwRelease();
    m_pclCondition = pclCondition;
}

void CJointureParser::InitAnalyse() {
    for (CJointureParser* pclFils : {m_pclGauche, m_pclDroite})
        if (pclFils) pclFils->InitAnalyse();
    if (!m_pclCondition) return;
    COpExpression* pcl = m_pclCondition->pclInitAnalyse(0, m_pclCondition);
    // The analysis may answer another root for the expression. An unchanged or null answer leaves
    // the condition in place.
    if (pcl && pcl != m_pclCondition) AjouteCondition(nullptr, pcl);
}

// Takes ownership of the list and deletes the one held before. The test for the same pointer
// prevents deleting the list that is being kept.
void CJointureParser::SetUsing(CListeOpColonne* pclListe) {
    if (pclListe == m_pclUsing) return;
    delete m_pclUsing;
    m_pclUsing = pclListe;
}

// Takes out of the root list every join that has become part of this tree, at any depth, and
// answers the highest place emptied, or -1 when there was none. For roots [A, B] and a new join
// over both, the two places become null and the answer is 1.
int CJointureParser::RetireFils(std::vector<CJointureParser*>& tabRacines) const {
    int nPlace = -1;
    for (CJointureParser* pclFils : {m_pclGauche, m_pclDroite}) {
        if (!pclFils) continue;
        for (size_t i = 0; i < tabRacines.size(); ++i) {
            if (tabRacines[i] != pclFils) continue;
            // The place is emptied rather than erased so that the indices found so far stay valid.
            // This is why the loops over m_tabJointures test for null.
            tabRacines[i] = nullptr;
            // Drops the root list's reference only; the parent join took its own in _Init, so the
            // sub-tree stays alive.
            pclFils->dwRelease();
            nPlace = static_cast<int>(i);
        }
        const int n = pclFils->RetireFils(tabRacines);
        if (n > nPlace) nPlace = n;
    }
    return nPlace;
}

// Turns the sides that still name a FROM sub-query by its index into ordinary FROM numbers, once
// those sub-queries have a place in the FROM list. It can run again: a side already resolved no
// longer carries the flag.
void CJointureParser::TraitementSousRequete(CCommandeSqlRub* pclRequete) {
    const auto resout = [pclRequete](int32_t& n) {
        // -2 marks a side without a table number. As a signed integer it has every bit set but the
        // lowest, so it must be excluded before the flag is tested.
        if (n == -2 || !(n & SOUS_REQUETE)) return;
        CCommandeSqlRub* pclSous = pclRequete->clGetSousRequetesFrom().pclGet(n & ~SOUS_REQUETE);
        const int nFrom = pclSous ? pclRequete->clGetTableauFrom().nNumRequete(pclSous) : -2;
        // A sub-query not found in the FROM list keeps its flagged number, and a later pass can
        // still resolve it.
        if (nFrom >= 0) n = nFrom;
    };
    if (m_pclGauche) m_pclGauche->TraitementSousRequete(pclRequete);
    if (m_pclDroite) m_pclDroite->TraitementSousRequete(pclRequete);
    if (m_bGaucheTable) resout(m_nGauche);
    if (m_bDroiteTable) resout(m_nDroite);
    // Computed after the children, whose masks may just have changed, and after this join's own
    // numbers.
    m_nTables = (m_bGaucheTable ? nBit(m_nGauche) : (m_pclGauche ? m_pclGauche->m_nTables : 0)) |
                (m_bDroiteTable ? nBit(m_nDroite) : (m_pclDroite ? m_pclDroite->m_nTables : 0));
}

// Follows a FROM table that becomes a sub-query and leaves its place in the numbering. With nTable
// 1, sides 0, 1 and 2 become 0, the flagged sub-query index and 1.
void CJointureParser::RemplaceTableByQuery(int nTable, int nSousRequete) {
    if (m_pclGauche) m_pclGauche->RemplaceTableByQuery(nTable, nSousRequete);
    if (m_pclDroite) m_pclDroite->RemplaceTableByQuery(nTable, nSousRequete);
    const auto remplace = [&](int32_t& n) {
        if (n < 0) return;
        if (n == nTable) n = nSousRequete | SOUS_REQUETE;
        else if (n > nTable) --n;
    };
    if (m_bGaucheTable) remplace(m_nGauche);
    if (m_bDroiteTable) remplace(m_nDroite);
    m_nTables = (m_bGaucheTable ? nBit(m_nGauche) : (m_pclGauche ? m_pclGauche->m_nTables : 0)) |
                (m_bDroiteTable ? nBit(m_nDroite) : (m_pclDroite ? m_pclDroite->m_nTables : 0));
}

// Reads the mask stored in the child instead of walking the sub-tree, so a method that renumbers
// tables must finish the children before it calls this.
uint64_t CJointureParser::_nTablesCote(bool bGauche) const {
    if (bGauche) return m_bGaucheTable ? nBit(m_nGauche) : (m_pclGauche ? m_pclGauche->m_nTables : 0);
    return m_bDroiteTable ? nBit(m_nDroite) : (m_pclDroite ? m_pclDroite->m_nTables : 0);
}

// Flag, number and sub-tree describe one side together and have to move together. The ON condition
// and m_nTables do not depend on the order of the sides and stay as they are.
void CJointureParser::_EchangeCotes() {
    std::swap(m_bGaucheTable, m_bDroiteTable);
    std::swap(m_nGauche, m_nDroite);
    std::swap(m_pclGauche, m_pclDroite);
}

// nNonNull holds the tables for which a condition above this join rejects NULL. Rows that an outer
// join completes with NULLs on such a table cannot survive, so the join can be reduced to a
// stricter kind.
void CJointureParser::SimplifyOuterJoin(uint64_t nNonNull) {
    if (!m_bExterne) return;
    const uint64_t nG = _nTablesCote(true), nD = _nTablesCote(false);
    switch (m_eOption) {
        case eJOINTURE_COMPLETE:
            // Rejecting NULL on the left removes the right rows without a partner, which leaves a
            // LEFT join, or an INNER one if the right side is covered too. Rejecting it on the
            // right alone leaves a RIGHT join, written as a LEFT one with the sides exchanged: for
            // tables 0 and 1 with mask 2, the result is 1 LEFT JOIN 0.
            if (nNonNull & nG) {
                m_eOption = (nNonNull & nD) ? eJOINTURE_INTERNE : eJOINTURE_GAUCHE;
            } else if (nNonNull & nD) {
                _EchangeCotes();
                m_eOption = eJOINTURE_GAUCHE;
            }
            break;
        case eJOINTURE_DROITE:
            if (nNonNull & nG) {
                m_eOption = eJOINTURE_INTERNE;
            } else {
                // A RIGHT join that stays outer is also rewritten as LEFT, so the code below only
                // has to deal with FULL, LEFT, INNER and CROSS.
                _EchangeCotes();
                m_eOption = eJOINTURE_GAUCHE;
            }
            break;
        case eJOINTURE_GAUCHE:
            if (nNonNull & nD) m_eOption = eJOINTURE_INTERNE;
            break;
        default: break;
    }
    uint64_t nGauche = 0, nDroite = 0;
    // Chooses what each sub-tree may assume. Nothing is passed down through a FULL join, since it
    // keeps unmatched rows of both sides.
    if (m_eOption != eJOINTURE_COMPLETE) {
        const uint64_t nOn = m_pclCondition ? m_pclCondition->FindNonNullableTableId() : 0;
        if (m_eOption == eJOINTURE_INTERNE || m_eOption == eJOINTURE_CROISEE) {
            // An INNER join loses the rows its own ON rejects, so both sides receive the tables
            // from above and those of the ON condition.
            nGauche = nDroite = nNonNull | nOn;
        } else {
            // The ON condition of a LEFT join does not remove kept rows, so the left side gets
            // only what comes from above. On the optional side a row that fails ON finds no
            // partner, so there the ON condition counts.
            nGauche = nNonNull;
            nDroite = nOn;
        }
    }
    if (m_pclGauche && m_pclGauche->m_bExterne) m_pclGauche->SimplifyOuterJoin(nGauche);
    if (m_pclDroite && m_pclDroite->m_bExterne) m_pclDroite->SimplifyOuterJoin(nDroite);
}

void CJointureParser::Analyse(ITableManager* piManager) {
    if (m_pclGauche) m_pclGauche->Analyse(piManager);
    if (m_pclDroite) m_pclDroite->Analyse(piManager);
    if (!m_pclCondition) return;
    COpExpression* pcl = m_pclCondition->pclInitAnalyse(0, m_pclCondition);
    // AjouteCondition does nothing when the analysis answers the same root.
    AjouteCondition(nullptr, pcl);
}

// Looks for the join that holds the table directly and tells whether that join is a FULL one.
// Neither output is written when the table is absent, so the caller sets them beforehand.
void CJointureParser::SearchSubQuery(int nTable, int& bTrouve, int& bComplete) const {
    if ((m_bGaucheTable && m_nGauche == nTable) || (m_bDroiteTable && m_nDroite == nTable)) {
        bTrouve = 1;
        bComplete = m_eOption == eJOINTURE_COMPLETE ? 1 : 0;
        return;
    }
    if (m_pclGauche) m_pclGauche->SearchSubQuery(nTable, bTrouve, bComplete);
    if (m_pclDroite) m_pclDroite->SearchSubQuery(nTable, bTrouve, bComplete);
}

// Shifts the tables of a merged sub-query to their numbers in the outer statement. With a shift of
// 2, tables 0 and 1 become 2 and 3 and the mask goes from 3 to 12. The test for 0 or more keeps
// the mark -2 intact.
void CJointureParser::OffsetTableIdAferMergeSubQuery(int nDecalage) {
    if (m_pclGauche) m_pclGauche->OffsetTableIdAferMergeSubQuery(nDecalage);
    if (m_pclDroite) m_pclDroite->OffsetTableIdAferMergeSubQuery(nDecalage);
    if (m_bGaucheTable && m_nGauche >= 0) m_nGauche += nDecalage;
    if (m_bDroiteTable && m_nDroite >= 0) m_nDroite += nDecalage;
    m_nTables = _nTablesCote(true) | _nTablesCote(false);
}

void CJointureParser::_PatchOn(CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect) {
    if (!m_pclCondition) return;
    if (COpExpression* pcl = m_pclCondition->pclGetPatchAferMergeSubQuery(pclRequete, pclSelect))
        AjouteCondition(pclRequete, pcl);
    // Done whether or not the patch produced a new expression, because the condition belongs to
    // the receiving statement from now on.
    m_pclCondition->SetRequete(pclRequete);
}

void CJointureParser::PatchOnAndOffsetTableIdAferMergeSubQuery(int nDecalage, CCommandeSqlRub* pclRequete,
                                                               CRequeteSelect* pclSelect) {
    if (m_pclGauche) m_pclGauche->PatchOnAndOffsetTableIdAferMergeSubQuery(nDecalage, pclRequete, pclSelect);
    if (m_pclDroite) m_pclDroite->PatchOnAndOffsetTableIdAferMergeSubQuery(nDecalage, pclRequete, pclSelect);
    _PatchOn(pclRequete, pclSelect);
    if (m_bGaucheTable && m_nGauche >= 0) m_nGauche += nDecalage;
    if (m_bDroiteTable && m_nDroite >= 0) m_nDroite += nDecalage;
    m_nTables = _nTablesCote(true) | _nTablesCote(false);
}

// Puts the content of a merged sub-query in place of table nTable: either one table, nNouvelle, or
// the join tree pclArbre. Answers 0 when the table is not below this join, 1 when it was found and
// its WHERE condition dealt with, 2 when that condition still has to be applied higher up.
int CJointureParser::_nFusion(int nTable, int nNouvelle, CJointureParser* pclArbre, COpExpression* pclWhere,
                              CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect) {
    // The children are walked before this join's own sides are replaced, so a tree attached below
    // is not visited afterwards and is neither renumbered nor patched a second time.
    const int nG = m_pclGauche ? m_pclGauche->_nFusion(nTable, nNouvelle, pclArbre, pclWhere, pclRequete, pclSelect) : 0;
    const int nD = m_pclDroite ? m_pclDroite->_nFusion(nTable, nNouvelle, pclArbre, pclWhere, pclRequete, pclSelect) : 0;
    _PatchOn(pclRequete, pclSelect);
    // The side that held the table takes its replacement.
    const auto remplace = [&](int32_t& bTable, int32_t& n, CJointureParser*& pclFils) {
        if (!bTable || n < 0) return false;
        if (n > nTable) {
            // The merged sub-query's number disappears, so the tables after it move down by one:
            // with nTable 1, table 2 becomes 1.
            --n;
            return false;
        }
        if (n != nTable) return false;
        if (pclArbre) {
            // The parent join takes its own reference on the attached tree. The flag is cleared
            // and the number set to -2 so that the side is read as a join from here on.
            pclArbre->AddRef();
            bTable = 0;
            n = -2;
            pclFils = pclArbre;
        } else {
            n = nNouvelle;
        }
        return true;
    };
    // remplace stands before the || so that it runs in all cases, since it also renumbers the
    // side. A child's answer of 2 is treated as if the merged table were directly on this side.
    const bool bG = remplace(m_bGaucheTable, m_nGauche, m_pclGauche) || nG == 2;
    const bool bD = remplace(m_bDroiteTable, m_nDroite, m_pclDroite) || nD == 2;
    int nResultat = (nG == 1 || nD == 1) ? 1 : 0;
    if (bG || bD) {
        // The preserved side of an outer join keeps all its rows: the
        // condition must filter them above this join.
        if ((bG && m_eOption == eJOINTURE_GAUCHE) || (bD && m_eOption == eJOINTURE_DROITE)) {
            // In (S LEFT JOIN B) INNER JOIN C, where S is the merged sub-query, the LEFT join
            // answers 2; the INNER join above then adds the condition to its ON and answers 1.
            nResultat = 2;
        } else {
            if (pclWhere) {
                COpExpression* pclPli = m_pclCondition;
                // pclEtJointure consumes one reference on each side, so both get an extra one
                // first. Without it, the join's own reference on the old condition and the
                // caller's on pclWhere would be used up.
                if (pclPli) pclPli->AddRef();
                pclWhere->AddRef();
                COpExpression* pclNouvelle = pclEtJointure(pclPli, pclWhere, pclRequete);
                AjouteCondition(pclRequete, pclNouvelle);
                // AjouteCondition has taken its own reference, so the one answered by
                // pclEtJointure is dropped.
                pclNouvelle->dwRelease();
            }
            nResultat = 1;
        }
    }
    m_nTables = _nTablesCote(true) | _nTablesCote(false);
    return nResultat;
}

bool CJointureParser::bPatchOnAndMergeWhereAferMergeSubQuery(int nTable, int nNouvelle, COpExpression* pclWhere,
                                                             CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect) {
    // True means that pclWhere was placed in no ON condition, because the table is on the
    // preserved side all the way up. The caller then has to apply it in the WHERE of the
    // statement.
    return _nFusion(nTable, nNouvelle, nullptr, pclWhere, pclRequete, pclSelect) == 2;
}

bool CJointureParser::bFusionJoinAferMergeSubQuery(int nTable, CJointureParser* pclArbre, COpExpression* pclWhere,
                                                   CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect) {
    // A shift of 0 leaves the table numbers as they are and only patches the ON conditions of the
    // tree. It is done here, before the tree is attached, because _nFusion does not go into it.
    if (pclArbre) pclArbre->PatchOnAndOffsetTableIdAferMergeSubQuery(0, pclRequete, pclSelect);
    return _nFusion(nTable, -2, pclArbre, pclWhere, pclRequete, pclSelect) == 2;
}

bool CJointureParser::bVerifie(CCommandeSqlRub* pclRequete, CCorrecteurSql* pclCorrecteur) {
    if (m_pclGauche && !m_pclGauche->bVerifie(pclRequete, pclCorrecteur)) return false;
    if (m_pclDroite && !m_pclDroite->bVerifie(pclRequete, pclCorrecteur)) return false;
    if (!m_pclCondition) return true;
    // The condition is attached to this statement before it is checked. The sub-trees come first,
    // and the first failure ends the check.
    m_pclCondition->SetRequete(pclRequete);
    return m_pclCondition->bVerifie(pclCorrecteur, 0);
}

// An ON condition may read only the tables joined at or below its own join. In a JOIN b ON a.x =
// c.y, the mask holds a and b, so c.y is reported with error 84. The mask must be up to date,
// which is why TraitementSousRequete runs before this.
bool CJointureParser::bVerifieTableCondition(CCorrecteurSql* pclCorrecteur) {
    if (m_pclGauche && !m_pclGauche->bVerifieTableCondition(pclCorrecteur)) return false;
    if (m_pclDroite && !m_pclDroite->bVerifieTableCondition(pclCorrecteur)) return false;
    if (!m_pclCondition) return true;
    CFixedBitSet<64u> clTables;
    for (int i = 0; i < 64; ++i)
        if (m_nTables & (uint64_t{1} << i)) clTables.SetBit(i);
    COpColonne* pclColonne = nullptr;
    // An error is raised only when the test hands back the offending column, since its name and
    // position are needed for the message.
    if (m_pclCondition->vbUseOnlyTable(clTables, &pclColonne) || !pclColonne) return true;
    // The text of the condition goes into the message; a null text is read as empty and its
    // trailing spaces are cut.
    CXYString<wchar_t> sCondition;
    m_pclCondition->vbGetSQL(&sCondition, nullptr, CGetSqlFlags(CGetSqlFlags::FLAG_AJOUTE));
    std::wstring s(sCondition.pszGet() ? sCondition.pszGet() : L"");
    while (!s.empty() && s.back() == L' ') s.pop_back();
    const CColonne& cl = pclColonne->clGetColonne();
    const CXYString<wchar_t> sNom = cl.csGetNomComplet();
    CSqlErreur* pclErreur = pclCorrecteur->pclGetErreur();
    pclErreur->SetInfoColonne(cl.pszGetTable(), cl.pszGetNom());
    CInfoToken clPosition;
    cl.GetTokenComplet(&clPosition);
    pclErreur->bLeveErreur(84, clPosition.stGetPosition(), sNom.pszGet(), s.c_str());
    return false;
}

bool CJointureParser::bRemplaceParamArbre(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs) {
    if (m_pclGauche && !m_pclGauche->bRemplaceParamArbre(clValeurs, pclErreurs)) return false;
    if (m_pclDroite && !m_pclDroite->bRemplaceParamArbre(clValeurs, pclErreurs)) return false;
    if (!m_pclCondition) return true;
    // The address of the member is passed so that the root itself can be replaced, as when the
    // whole condition is one parameter.
    return COpExpression::bRemplaceParametreComplet(&m_pclCondition, clValeurs, pclErreurs, 0);
}

// ---- The old optimizer's WHERE form ----

COpExpression* CJointureParser::pclGetConditionWhere(CCommandeSqlRub* pclRequete) {
    // Answers the conditions of the whole tree joined by AND, with one reference for the caller,
    // or null when no join in it has a condition.
    COpExpression* pcl = nullptr;
    if (m_pclCondition) {
        if (m_eOption == eJOINTURE_INTERNE) {
            // The condition of an INNER join means the same in the WHERE, needs no mark and is
            // shared as it is.
            pcl = m_pclCondition;
        } else {
            m_pclCondition->SetRequete(pclRequete);
            // The other kinds work on a copy, because ModifOptionJointure sets the join marks on
            // it. Marking m_pclCondition itself would change the ON condition that bGetSQL writes.
            COpExpression* pclCopie = m_pclCondition->Duplique(0, 0);
            pclCopie->AddRef();
            if (m_pclConditionWhere) m_pclConditionWhere->dwRelease();
            // Kept for ModifOptionJointure, which has to mark the very nodes that sit in the
            // WHERE. A second call replaces the earlier copy.
            m_pclConditionWhere = pclCopie;
            pcl = pclCopie;
        }
        // This reference is the caller's; it comes on top of the one held by m_pclCondition or
        // m_pclConditionWhere.
        pcl->AddRef();
    }
    for (CJointureParser* pclFils : {m_pclGauche, m_pclDroite})
        if (pclFils) pcl = pclEtJointure(pcl, pclFils->pclGetConditionWhere(pclRequete), pclRequete);
    return pcl;
}

namespace {

// The operands of the AND nodes at the top of an ON condition, left to right.
void ConjointsFormeWhere(COpExpression* pcl, std::vector<COpExpression*>& tab) {
    // For (a AND b) AND c the list is a, b, c. An OR is one part and is not opened. The pointers
    // are lent, without references, and a null condition leaves the list empty.
    if (!pcl) return;
    if (pcl->eGetOp() == OPAND) {
        ConjointsFormeWhere(pcl->pclGetOperande1(), tab);
        ConjointsFormeWhere(pcl->pclGetOperande2(), tab);
        return;
    }
    tab.push_back(pcl);
}

// The tables whose columns a part of the condition reads (found as the (+)
// marks find them: by alias, then by name); *pbInconnue set for a column
// of no table of the statement.
uint64_t qwTablesPartie(COpExpression* pcl, CCommandeSqlRub* pclRequete, bool* pbInconnue) {
    CTTableau<const COpExpression*> tab;
    pcl->GetColonneList(&tab);
    uint64_t qw = 0;
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        auto* p = dynamic_cast<const COpColonne*>(tab[i]);
        if (!p || !p->pclGetColonne()) continue;
        const int n = pclRequete->vnNumParAliasPuisNom(p->pclGetColonne()->pszGetAlias());
        // A table numbered 64 or more has no bit in the mask, so it is reported like an unknown
        // one.
        if (n < 0 || n >= 64) *pbInconnue = true;
        else qw |= uint64_t{1} << n;
    }
    return qw;
}

// The tables a written WHERE condition makes non-NULL, read before the
// analysis gives its nodes their table sets: those of the columns an AND-ed
// comparison (=, <>, <, <=, >, >=) reads directly, against a column or a
// value without columns.
uint64_t qwNonNullFormeWhere(COpExpression* pclWhere, CCommandeSqlRub* pclRequete) {
    std::vector<COpExpression*> tab;
    ConjointsFormeWhere(pclWhere, tab);
    uint64_t qw = 0;
    for (COpExpression* pcl : tab) {
        // The range test relies on the six comparison operators being consecutive between OPEGAL
        // and OPSUPERIEUREGAL. Other parts, such as an OR or an IS NULL, prove nothing here and
        // are passed over.
        if (pcl->eGetOp() < OPEGAL || pcl->eGetOp() > OPSUPERIEUREGAL) continue;
        uint64_t qwPartie = 0;
        // Becomes false as soon as one operand cannot be read with certainty; the whole comparison
        // then adds no table.
        bool bLue = true;
        for (COpExpression* pclOperande : {pcl->pclGetOperande1(), pcl->pclGetOperande2()}) {
            if (!pclOperande) {
                bLue = false;
            } else if (auto* p = dynamic_cast<COpColonne*>(pclOperande)) {
                const int n = p->pclGetColonne() ? pclRequete->vnNumParAliasPuisNom(p->pclGetColonne()->pszGetAlias()) : -1;
                if (n < 0 || n >= 64) bLue = false;
                else qwPartie |= uint64_t{1} << n;
            } else {
                // An expression that contains columns may turn NULL into a value, as COALESCE(b.x,
                // 0) does, so it does not prove that b is non-NULL. An expression without columns
                // is accepted.
                CTTableau<const COpExpression*> tabColonnes;
                pclOperande->GetColonneList(&tabColonnes);
                if (tabColonnes.nGetNbElement() > 0) bLue = false;
            }
        }
        // With a as table 0 and b as table 1, b.x = 3 AND a.y = b.z adds 2, then 3, and the answer
        // is 3.
        if (bLue) qw |= qwPartie;
    }
    return qw;
}

// Whether a tree holds a FULL join.
bool bJointureCompleteArbre(const CJointureParser* pcl) {
    if (!pcl) return false;
    return pcl->eGetOption() == eJOINTURE_COMPLETE || bJointureCompleteArbre(pcl->pclGetGauche()) ||
           bJointureCompleteArbre(pcl->pclGetDroite());
}

// The outer joins of a tree.
int nJointuresExternesArbre(const CJointureParser* pcl) {
    if (!pcl) return 0;
    const int n = pcl->eGetOption() == eJOINTURE_INTERNE ? 0 : 1;
    return n + nJointuresExternesArbre(pcl->pclGetGauche()) + nJointuresExternesArbre(pcl->pclGetDroite());
}

}  // namespace

// The WHERE form of a LEFT or RIGHT join marks the optional table's columns
// with (+). A part of the ON condition on one table of the kept side alone
// is marked too: the older optimizer hands such a part to the join, where
// it chooses the partners (a kept row it rejects is completed with NULLs)
// instead of filtering the kept rows. Read so only when the statement has
// no other outer join whose marks it could be taken for.
bool CJointureParser::bFormeWhereFidele(CCommandeSqlRub* pclRequete, bool* pbPartiesGardees) const {
    // One join that cannot be written in the WHERE form makes the whole tree unfit.
    for (const CJointureParser* pclFils : {m_pclGauche, m_pclDroite})
        if (pclFils && !pclFils->bFormeWhereFidele(pclRequete, pbPartiesGardees)) return false;
    if (m_eOption != eJOINTURE_GAUCHE && m_eOption != eJOINTURE_DROITE) return true;
    const bool bGauche = m_eOption == eJOINTURE_GAUCHE;
    // The optional side must be a single table; a join on that side is refused.
    if (!(bGauche ? m_bDroiteTable : m_bGaucheTable)) return false;
    const uint64_t qwOptionnelle = nBit(bGauche ? m_nDroite : m_nGauche);
    std::vector<COpExpression*> tab;
    ConjointsFormeWhere(m_pclCondition, tab);
    // A join without an ON condition has no part to misread and is accepted. Otherwise at least
    // one part must read the optional table, or the WHERE form would have nothing that pairs it.
    bool bPartenaire = tab.empty();
    uint64_t qwGardeesPartenaires = 0;
    for (COpExpression* pcl : tab) {
        bool bInconnue = false;
        const uint64_t qw = qwTablesPartie(pcl, pclRequete, &bInconnue);
        if (bInconnue) return false;
        if (qw & qwOptionnelle) {
            bPartenaire = true;
            // The parts that pair the optional table read one kept table:
            // with two, the WHERE form would join it to each apart.
            qwGardeesPartenaires |= qw & ~qwOptionnelle;
            // x & (x - 1) clears the lowest bit, so a result other than 0 means at least two
            // tables. With a, b, c as tables 0, 1, 2 and c optional, c.x = a.x AND c.y = b.y
            // gathers 1, then 3; 3 & 2 is 2 and the join is refused.
            if ((qwGardeesPartenaires & (qwGardeesPartenaires - 1)) != 0) return false;
            continue;
        }
        // On the kept side: one table, which the marks can name.
        if (qw == 0 || (qw & (qw - 1)) != 0) return false;
        // Only ever set to true, so one variable can gather the answer over several joins and
        // roots.
        if (pbPartiesGardees) *pbPartiesGardees = true;
    }
    return bPartenaire;
}

// Marks the copies made by pclGetConditionWhere, which must have run before. A join without such a
// copy has nothing to mark.
void CJointureParser::ModifOptionJointure(CCommandeSqlRub* pclRequete) {
    if (m_pclGauche) m_pclGauche->ModifOptionJointure(pclRequete);
    if (m_pclDroite) m_pclDroite->ModifOptionJointure(pclRequete);
    if (!m_pclConditionWhere) return;
    const auto marque = [&](bool bTable, int nTable, const CJointureParser* pclFils) {
        if (bTable) {
            m_pclConditionWhere->SetJoinPlus(pclRequete, nTable);
            return;
        }
        // When the optional side is a join, the mark is set for each table of its sub-tree.
        for (int i = 0; pclFils && i < 64; ++i)
            if (pclFils->m_nTables & (uint64_t{1} << i)) m_pclConditionWhere->SetJoinPlus(pclRequete, i);
    };
    // A LEFT join marks its right side, a RIGHT join its left side, a FULL join both. The present
    // option is read, so a join that SimplifyOuterJoin has made INNER gets no mark.
    if (m_eOption == eJOINTURE_COMPLETE || m_eOption == eJOINTURE_GAUCHE) marque(m_bDroiteTable, m_nDroite, m_pclDroite);
    if (m_eOption == eJOINTURE_COMPLETE || m_eOption == eJOINTURE_DROITE) marque(m_bGaucheTable, m_nGauche, m_pclGauche);
    if (m_eOption != eJOINTURE_GAUCHE && m_eOption != eJOINTURE_DROITE) return;
    // The parts on one kept table alone, marked on that table.
    const bool bGauche = m_eOption == eJOINTURE_GAUCHE;
    if (!(bGauche ? m_bDroiteTable : m_bGaucheTable)) return;
    const uint64_t qwOptionnelle = nBit(bGauche ? m_nDroite : m_nGauche);
    std::vector<COpExpression*> tab;
    ConjointsFormeWhere(m_pclConditionWhere, tab);
    for (COpExpression* pcl : tab) {
        bool bInconnue = false;
        const uint64_t qw = qwTablesPartie(pcl, pclRequete, &bInconnue);
        // Keeps only the parts that read exactly one known table, other than the optional one;
        // parts on the optional table were marked above.
        if (bInconnue || qw == 0 || (qw & qwOptionnelle) || (qw & (qw - 1)) != 0) continue;
        // The mask has a single bit here, and its position is the table number: a mask of 4 gives
        // table 2. It cannot be 0, for which the builtin is undefined, since that case was passed
        // over above.
        pcl->SetJoinPlus(pclRequete, __builtin_ctzll(qw));
    }
}

// ---- NATURAL and USING ----

void CJointureParser::_Entrees(CCommandeSqlRub* pclRequete, CCorrecteurSql* pclCorrecteur, bool bGauche,
                               std::vector<SEntree>& v) const {
    // A side that is a join answers the columns of its whole tree, with its own join columns
    // already reduced.
    if (CJointureParser* pcl = bGauche ? m_pclGauche : m_pclDroite) {
        pcl->_EntreesArbre(pclRequete, pclCorrecteur, v);
        return;
    }
    CInfoFrom* pclFrom = pclRequete->clGetTableauFrom().pclGet(bGauche ? m_nGauche : m_nDroite);
    if (!pclFrom) return;
    // The alias is preferred, since the references built from these entries look their table up by
    // that name.
    const std::wstring sTable(*pclFrom->pszAlias() ? pclFrom->pszAlias() : pclFrom->pszNom());
    if (CCommandeSqlRub* pclSous = pclFrom->pclGetSousRequete()) {
        // The columns of a FROM sub-query are the visible items of its SELECT list, so no table
        // description is needed.
        for (int i = 0; i < pclSous->vnGetNbColonneSELECT(); ++i) {
            CInfoSelect* pcl = pclSous->pclGetInfoSelect(i);
            if (!pcl->vbIsInvisible()) v.push_back(SEntree{sTable, pcl->pszGetNom(), false});
        }
        return;
    }
    // A successful call opens a description that FinDescriptionTable closes below; a way out added
    // in between would have to close it too. A table without a description adds no entry.
    if (!pclCorrecteur->bGetDescriptionTable(pclFrom->pszNom(), pclRequete)) return;
    for (int i = 0; i < pclCorrecteur->nGetNbColonne(); ++i) {
        if (!pclCorrecteur->bEstVisible(i) || pclCorrecteur->bEstCleComposee(i)) continue;
        wchar_t sz[257] = {};
        pclCorrecteur->GetNomColonne(i, sz);
        v.push_back(SEntree{sTable, sz, false});
    }
    pclCorrecteur->FinDescriptionTable();
}

// The NATURAL names are known only once bVerifieNaturalUsing has filled m_tabNaturel, so a parent
// must let its children run first.
bool CJointureParser::_bColonneJointure(const std::wstring& s) const {
    for (const std::wstring& n : m_tabNaturel)
        if (bEgal(n.c_str(), s.c_str())) return true;
    for (int i = 0; m_pclUsing && i < m_pclUsing->nGetNbElement(); ++i)
        if (bEgal(m_pclUsing->pclGetElement(i)->clGetColonne().pszGetNom(), s.c_str())) return true;
    return false;
}

void CJointureParser::_EntreesArbre(CCommandeSqlRub* pclRequete, CCorrecteurSql* pclCorrecteur,
                                    std::vector<SEntree>& v) const {
    std::vector<SEntree> vGauche, vDroite;
    _Entrees(pclRequete, pclCorrecteur, true, vGauche);
    _Entrees(pclRequete, pclCorrecteur, false, vDroite);
    // The join columns appear once: the preserved side's (both, marked, for
    // a FULL join).
    const auto retire = [this](std::vector<SEntree>& w) {
        std::vector<SEntree> r;
        for (SEntree& e : w)
            if (!_bColonneJointure(e.sColonne)) r.push_back(std::move(e));
        w.swap(r);
    };
    // In a FULL join either side can be NULL in a result row, so both columns stay and are marked
    // for merging. For A(id, x) and B(id, y) joined on id, a LEFT join lists A.id, A.x, B.y and a
    // RIGHT join A.x, B.id, B.y.
    if (m_eOption == eJOINTURE_COMPLETE) {
        for (auto* w : {&vGauche, &vDroite})
            for (SEntree& e : *w)
                if (_bColonneJointure(e.sColonne)) e.bCoalesce = true;
    } else if (m_eOption == eJOINTURE_DROITE) {
        retire(vGauche);
    } else {
        retire(vDroite);
    }
    // Left entries go first: s_pclReference starts from the first entry that has the name.
    v.insert(v.end(), vGauche.begin(), vGauche.end());
    v.insert(v.end(), vDroite.begin(), vDroite.end());
}

COpExpression* CJointureParser::s_pclReference(CCommandeSqlRub* pclRequete, const std::vector<SEntree>& v,
                                               const std::wstring& sColonne) {
    // Builds the expression that stands for a column name on one side: the first entry of that
    // name, merged with the later ones that are marked. For a FULL join of A and B on id it
    // combines A.id and B.id. No entry of that name gives null.
    COpExpression* pclReference = nullptr;
    for (const SEntree& e : v) {
        if (!bEgal(e.sColonne.c_str(), sColonne.c_str())) continue;
        CColonne clColonne(e.sTable.c_str(), e.sColonne.c_str(), -1, CInfoToken(), CInfoToken());
        clColonne.SetFlag(CColonne::FLAG_TABLE_ECRITE, true);
        if (!pclReference) {
            pclReference = new COpColonne(clColonne, pclRequete);
            pclReference->AddRef();
            continue;
        }
        if (!e.bCoalesce || !CTableauSelect::ms_pfnCoalesce) continue;
        auto* pclAutre = new COpColonne(clColonne, pclRequete);
        pclAutre->AddRef();
        COpExpression* pclCoalesce = CTableauSelect::ms_pfnCoalesce(pclReference, pclAutre, pclRequete);
        pclAutre->dwRelease();
        // The merge may answer the expression it was given; the reference already held then stays
        // valid and nothing changes. Otherwise the new node is referenced before the old reference
        // is dropped.
        if (pclCoalesce != pclReference) {
            pclCoalesce->AddRef();
            pclReference->dwRelease();
            pclReference = pclCoalesce;
        }
    }
    return pclReference;  // one reference for the caller
}

void CJointureParser::_AjouteEgalite(CCommandeSqlRub* pclRequete, const std::vector<SEntree>& vGauche,
                                     const std::vector<SEntree>& vDroite, const std::wstring& sColonne) {
    COpExpression* pclGauche = s_pclReference(pclRequete, vGauche, sColonne);
    COpExpression* pclDroite = s_pclReference(pclRequete, vDroite, sColonne);
    if (!pclGauche || !pclDroite) {
        // The callers ask only for columns both sides have.
        if (pclGauche) pclGauche->dwRelease();
        if (pclDroite) pclDroite->dwRelease();
        return;
    }
    auto* pclEgal = new COpExpression(static_cast<eOPEXPRESSION>(9), pclGauche, pclDroite, pclRequete);
    pclEgal->AddRef();
    pclGauche->dwRelease();
    pclDroite->dwRelease();
    // Successive columns are joined by AND: two common columns a and b give A.a = B.a AND A.b =
    // B.b.
    if (m_pclCondition) {
        auto* pclEt = new COpExpression(static_cast<eOPEXPRESSION>(OPAND_JOINTURE), m_pclCondition, pclEgal, pclRequete);
        // No reference of its own is needed for pclEt: AjouteCondition takes one first and only
        // then releases the old condition, which lives on as an operand.
        AjouteCondition(pclRequete, pclEt);
    } else {
        AjouteCondition(pclRequete, pclEgal);
    }
    pclEgal->dwRelease();
}

bool CJointureParser::bVerifieNaturalUsing(CCommandeSqlRub* pclRequete, CCorrecteurSql* pclCorrecteur) {
    // The children go first because the columns this join sees on a side depend on the NATURAL
    // names its sub-tree has recorded.
    if (m_pclGauche && !m_pclGauche->bVerifieNaturalUsing(pclRequete, pclCorrecteur)) return false;
    if (m_pclDroite && !m_pclDroite->bVerifieNaturalUsing(pclRequete, pclCorrecteur)) return false;
    // A join that already has a condition is left alone, so a second check does not add the
    // equalities again.
    if (m_pclCondition || (!m_bNaturel && !m_pclUsing)) return true;
    std::vector<SEntree> vGauche, vDroite;
    _Entrees(pclRequete, pclCorrecteur, true, vGauche);
    _Entrees(pclRequete, pclCorrecteur, false, vDroite);
    const auto garde = [](std::vector<SEntree>& w, const std::vector<SEntree>& autre) {
        std::vector<SEntree> r;
        for (SEntree& e : w) {
            bool b = false;
            for (const SEntree& a : autre) b = b || bEgal(a.sColonne.c_str(), e.sColonne.c_str());
            if (b) r.push_back(std::move(e));
        }
        w.swap(r);
    };
    // Each side keeps only the columns the other one has too. The second call compares with the
    // reduced left list, which loses nothing: a left column with a partner on the right is still
    // in it.
    garde(vGauche, vDroite);
    garde(vDroite, vGauche);
    if (m_bNaturel) {
        // Each common name once, from the table that has more of them.
        std::vector<SEntree> v = vGauche;
        // Counted once, before any entry goes.
        const std::vector<SEntree> vCompte = v;
        const auto nombre = [&vCompte](const std::wstring& sTable) {
            int n = 0;
            for (const SEntree& e : vCompte) n += bEgal(e.sTable.c_str(), sTable.c_str()) ? 1 : 0;
            return n;
        };
        // The left side may hold the same name from several tables. For A.id, B.id, B.no the
        // counts are A 1 and B 2, so A.id goes and B.id stays; on equal counts the earlier entry
        // stays.
        for (size_t i = 0; i < v.size(); ++i) {
            for (size_t j = i + 1; j < v.size();) {
                if (!bEgal(v[i].sColonne.c_str(), v[j].sColonne.c_str())) {
                    ++j;
                    continue;
                }
                if (nombre(v[i].sTable) < nombre(v[j].sTable)) {
                    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                    // The entry that followed has moved into place i, so its comparisons start
                    // again from the next one.
                    j = i + 1;
                    if (i >= v.size()) break;
                } else {
                    v.erase(v.begin() + static_cast<std::ptrdiff_t>(j));
                }
            }
        }
        for (const SEntree& e : v) {
            // Recorded for _bColonneJointure, through which parent joins and column lookups know
            // that this name is shared. Only the name goes to _AjouteEgalite, which finds the
            // operands in the two lists itself.
            m_tabNaturel.push_back(e.sColonne);
            _AjouteEgalite(pclRequete, vGauche, vDroite, e.sColonne);
        }
    } else {
        for (int i = 0; i < m_pclUsing->nGetNbElement(); ++i) {
            const CColonne& cl = m_pclUsing->pclGetElement(i)->clGetColonne();
            const std::wstring sColonne(cl.pszGetNom());
            bool bGauche = false, bDroite = false;
            for (const SEntree& e : vGauche) bGauche = bGauche || bEgal(e.sColonne.c_str(), sColonne.c_str());
            for (const SEntree& e : vDroite) bDroite = bDroite || bEgal(e.sColonne.c_str(), sColonne.c_str());
            // A USING column must exist on both sides. Error 46 is raised at its position in the
            // text and ends the check.
            if (!bGauche || !bDroite) {
                pclCorrecteur->pclGetErreur()->SetInfoColonne(L"", sColonne.c_str());
                pclCorrecteur->pclGetErreur()->bLeveErreur(46, cl.clGetPositionColonne().stGetPosition(),
                                                           sColonne.c_str());
                return false;
            }
            _AjouteEgalite(pclRequete, vGauche, vDroite, sColonne);
        }
    }
    // A NATURAL join without a common column ends here without a condition, which is no error.
    if (!m_pclCondition) return true;
    m_pclCondition->SetRequete(pclRequete);
    // _bVerifieJointures calls bVerifie before these equalities exist, so the condition built here
    // is checked separately.
    return m_pclCondition->bVerifie(pclCorrecteur, 0);
}

bool CJointureParser::bIsColonneUtiliseParUsingouNatural(CCommandeSqlRub* pclRequete, const wchar_t* pszTable,
                                                         const wchar_t* pszColonne, int* pbExterne) const {
    // The outermost join that shares the column answers first, then the sub-trees, left before
    // right. *pbExterne is written only on a match and describes the join that matched.
    const int nTable = pclRequete->vnNumParAliasPuisNom(pszTable);
    if (nTable >= 0 && (m_nTables & nBit(nTable)) && _bColonneJointure(pszColonne ? pszColonne : L"")) {
        if (pbExterne) *pbExterne = m_eOption != eJOINTURE_INTERNE ? 1 : 0;
        return true;
    }
    return (m_pclGauche && m_pclGauche->bIsColonneUtiliseParUsingouNatural(pclRequete, pszTable, pszColonne, pbExterne)) ||
           (m_pclDroite && m_pclDroite->bIsColonneUtiliseParUsingouNatural(pclRequete, pszTable, pszColonne, pbExterne));
}

bool CJointureParser::_bCoteSQL(CCommandeSqlRub* pclRequete, int nTable, CJointureParser* pcl,
                                CXYString<wchar_t>* ps, CGetSqlFlags clFlags) const {
    if (pcl) {
        // The parentheses keep the shape of the tree, since a join nested on the right would
        // otherwise be read as part of a chain from the left.
        ps->nConcat(L"(");
        if (!pcl->bGetSQL(pclRequete, ps, clFlags)) return false;
        ps->nConcat(L")");
        return true;
    }
    CInfoFrom* pclFrom = nullptr;
    if (nTable != -2 && (nTable & SOUS_REQUETE)) {
        // Before the check a FROM sub-query is not in the FROM list yet.
        CCommandeSqlRub* pclSous = pclRequete->clGetSousRequetesFrom().pclGet(nTable & ~SOUS_REQUETE);
        if (!pclSous) return false;
        const int nFrom = pclRequete->clGetTableauFrom().nNumRequete(pclSous);
        // The sub-query has no FROM number yet, so its text and alias are written here directly.
        // Afterwards the FROM item does it.
        if (nFrom < 0) {
            ps->nConcat(L"(");
            if (!pclSous->bGetSQL(ps, clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE))) return false;
            ps->nConcat(L") ");
            CColonne::AvecSeparateurEspace(pclSous->pszGetAliasSousRequete(), ps);
            ps->nConcat(L" ");
            return true;
        }
        pclFrom = pclRequete->clGetTableauFrom().pclGet(nFrom);
    } else {
        pclFrom = pclRequete->clGetTableauFrom().pclGet(nTable);
    }
    return pclFrom && pclFrom->bGetSQL(ps, clFlags);
}

bool CJointureParser::bGetSQL(CCommandeSqlRub* pclRequete, CXYString<wchar_t>* ps, CGetSqlFlags clFlags) const {
    if (!_bCoteSQL(pclRequete, m_nGauche, m_bGaucheTable ? nullptr : m_pclGauche, ps, clFlags)) return false;
    ps->nConcat(L" ");
    if (m_bNaturel) ps->nConcat(L"NATURAL ");
    // The range test protects the index into g_apszOption; an option outside 0 to 4 writes no join
    // keyword.
    if (m_eOption >= 0 && m_eOption <= 4) ps->nConcat(g_apszOption[m_eOption]);
    if (!_bCoteSQL(pclRequete, m_nDroite, m_bDroiteTable ? nullptr : m_pclDroite, ps, clFlags)) return false;
    // A checked NATURAL join may also hold the equalities built for it. They are not written,
    // because NATURAL already implies them; the USING branch leaves them out for the same reason.
    if (m_bNaturel) return true;
    if (m_pclUsing) {
        ps->nConcat(L"USING (");
        for (int i = 0; i < m_pclUsing->nGetNbElement(); ++i) {
            if (i) ps->nConcat(L", ");
            m_pclUsing->pclGetElement(i)->clGetColonne().GetNomColonneAvecCrochet(ps);
        }
        ps->nConcat(L")");
    } else if (m_pclCondition) {
        ps->nConcat(L"ON ");
        return m_pclCondition->vbGetSQL(ps, nullptr, clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE));
    }
    return true;
}

// Finds only sub-queries that are still named by their flagged index. Once TraitementSousRequete
// has put in the FROM number, the answer is false.
bool CJointureParser::bContientSousRequete(int nIndice) const {
    const int32_t n = nIndice | SOUS_REQUETE;
    return (m_bGaucheTable && m_nGauche == n) || (m_bDroiteTable && m_nDroite == n) ||
           (m_pclGauche && m_pclGauche->bContientSousRequete(nIndice)) ||
           (m_pclDroite && m_pclDroite->bContientSousRequete(nIndice));
}

// Copies the plain settings only. The sub-trees, the condition and the USING list need references
// or copies of their own, which the two callers make differently.
void CJointureParser::__CopieReglages(CJointureParser* pcl) const {
    pcl->m_bGaucheTable = m_bGaucheTable;
    pcl->m_bDroiteTable = m_bDroiteTable;
    pcl->m_bNaturel = m_bNaturel;
    pcl->m_nGauche = m_nGauche;
    pcl->m_nDroite = m_nDroite;
    pcl->m_eOption = m_eOption;
    pcl->m_nTables = m_nTables;
    pcl->m_bExterne = m_bExterne;
    pcl->m_tabNaturel = m_tabNaturel;
}

CJointureParser* CJointureParser::pclDuplicate() const {
    auto* pcl = new CJointureParser();
    pcl->AddRef();
    __CopieReglages(pcl);
    try {
        // The copies of the sub-trees come with the caller's reference.
        if (m_pclGauche) pcl->m_pclGauche = m_pclGauche->pclDuplicate();
        if (m_pclDroite) pcl->m_pclDroite = m_pclDroite->pclDuplicate();
        // The condition is shared with the source and only gains a reference, while the sub-trees
        // and the USING list are duplicated. The WHERE form is not carried over.
        pcl->AjouteCondition(nullptr, m_pclCondition);
        if (m_pclUsing) pcl->m_pclUsing = m_pclUsing->Duplique();
    } catch (...) {
        // Releasing the only reference destroys the partial copy along with the sub-trees already
        // attached to it.
        pcl->dwRelease();
        throw;
    }
    return pcl;
}

CJointureParser* CJointureParser::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                   ICopyContextInfo* piInfo, unsigned nOptions) const {
    auto* pcl = new CJointureParser();
    pcl->AddRef();
    try {
        // Registered before the children are copied, so that a later lookup of this join in the
        // table finds the copy. An entry already present is kept.
        if (pclTable && !pclTable->bGetElement(this, nullptr, nullptr)) pclTable->xAddElement(this, pcl);
        __CopieReglages(pcl);
        if (m_pclGauche) pcl->m_pclGauche = m_pclGauche->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        if (m_pclDroite) pcl->m_pclDroite = m_pclDroite->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        // A sub-tree whose copy failed makes the whole copy fail, as a join with a side missing
        // could not be used.
        if ((m_pclGauche && !pcl->m_pclGauche) || (m_pclDroite && !pcl->m_pclDroite)) {
            pcl->dwRelease();
            return nullptr;
        }
        if (m_pclCondition) {
            void* p = nullptr;
            // A condition the table already knows is not copied again: the new join uses the
            // existing copy, so an expression shared in the source stays shared.
            COpExpression* pclCopie = pclTable && pclTable->bGetElement(m_pclCondition, &p, nullptr)
                                          ? static_cast<COpExpression*>(p)
                                          : m_pclCondition->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
            if (!pclCopie) {
                pcl->dwRelease();
                return nullptr;
            }
            pcl->AjouteCondition(nullptr, pclCopie);
        }
        if (m_pclUsing) {
            pcl->m_pclUsing = new CListeOpColonne();
            pcl->m_pclUsing->vxCopyContext(pclContexte, m_pclUsing, pclTable, piInfo, nOptions);
        }
    } catch (...) {
        pcl->dwRelease();
        // A failure is answered as null here, unlike in pclDuplicate, which lets the exception
        // through.
        return nullptr;
    }
    return pcl;
}

// ---- The statement's join roots ----

void CCommandeSqlWhere::AjouteJointureParser(CJointureParser* pcl) {
    if (!pcl) return;
    // The new join takes the last place freed by its own sub-trees, which keeps the roots in
    // order. With roots [A, B, C] and a join J over A and B, the list becomes [null, J, C].
    const int nPlace = pcl->RetireFils(m_tabJointures);
    if (nPlace >= 0) {
        m_tabJointures[static_cast<size_t>(nPlace)] = pcl;
    } else {
        m_tabJointures.push_back(pcl);
    }
    // Taken after the join is in the list: if push_back throws, no reference is left without an
    // owner.
    pcl->AddRef();
}

// The empty places are left out, so an index in this list is not an index in m_tabJointures. The
// pointers carry no reference.
std::vector<CJointureParser*> CCommandeSqlWhere::tabGetJointures() const {
    std::vector<CJointureParser*> v;
    for (CJointureParser* pcl : m_tabJointures)
        if (pcl) v.push_back(pcl);
    return v;
}

// The ON conditions of all roots in the order of their trees. Without any condition the answer is
// an empty array, not null; the caller ends it with vRelease.
ITTableau<IExpOpExpression*>* CCommandeSqlWhere::vpiEnumJointureON() {
    std::vector<const COpExpression*> tabConditions;
    for (CJointureParser* pcl : m_tabJointures)
        if (pcl) pcl->AjouteDansListeParcours(tabConditions);
    auto* pclTableau = new CTableauInterfaces<IExpOpExpression>();
    try {
        if (CJointureParser::ms_pfnVue)
            for (const COpExpression* pcl : tabConditions) pclTableau->Ajoute(CJointureParser::ms_pfnVue(pcl));
    } catch (...) {
        pclTableau->vRelease();
        throw;
    }
    return pclTableau;
}

// Answers null, not an empty array, when the statement has no join.
ITTableau<IInfoJointure*>* CCommandeSqlWhere::piGetListeInfoJointure() {
    const std::vector<CJointureParser*> tabRacines = tabGetJointures();
    if (tabRacines.empty()) return nullptr;
    auto* pclTableau = new CTableauInterfaces<IInfoJointure>();
    try {
        for (CJointureParser* pcl : tabRacines) {
            // This reference passes to the array, which releases it even when adding the element
            // fails.
            pcl->AddRef();
            pclTableau->Ajoute(pcl);
        }
    } catch (...) {
        pclTableau->vRelease();
        throw;
    }
    return pclTableau;
}

bool CCommandeSqlWhere::vbIsColonneUtiliseParUsingouNatural(CCorrecteurSql*, const wchar_t* pszTable,
                                                            const wchar_t* pszColonne, int* pbExterne) {
    for (CJointureParser* pcl : m_tabJointures)
        if (pcl && pcl->bIsColonneUtiliseParUsingouNatural(this, pszTable, pszColonne, pbExterne)) return true;
    return false;
}

bool CCommandeSqlWhere::_bVerifieJointures(CCorrecteurSql* pclCorrecteur) {
    for (CJointureParser* pcl : m_tabJointures) {
        if (!pcl) continue;
        // The order matters: the ON conditions are checked, the sides then get their final FROM
        // numbers, and only with these can the tables allowed in each ON be tested.
        if (!pcl->bVerifie(this, pclCorrecteur)) return false;
        pcl->TraitementSousRequete(this);
        if (!pcl->bVerifieTableCondition(pclCorrecteur)) return false;
        // The server resolves NATURAL and USING itself.
        if (!vbExecuteOnNexquilServer() && !pcl->bVerifieNaturalUsing(this, pclCorrecteur)) return false;
    }
    return true;
}

bool CCommandeSqlWhere::_bFusionneColonnesUsing(CCorrecteurSql* pclCorrecteur, COpExpression*& pclRacine) {
    if (!pclRacine || m_tabJointures.empty()) return true;
    if (pclRacine->eGetOp() == OPCOL) {
        auto* pclOp = dynamic_cast<COpColonne*>(pclRacine);
        if (!pclOp || !pclOp->pclGetColonne()) return true;
        bool bOk = true;
        // A column written without its table may be shared by a NATURAL or USING join; the call
        // answers the expression to use instead, or null to keep the column. bOk reports an error
        // apart from that result.
        COpExpression* pclFusion =
            CTableauSelect::s_pclColonneFusionnee(pclCorrecteur, this, *pclOp->pclGetColonne(), bOk);
        if (pclFusion) {
            // pclRacine refers to the parent's own operand, so the replacement takes effect in the
            // tree. The old node gives up the reference that the new one brings.
            pclRacine->dwRelease();
            pclRacine = pclFusion;
        }
        return bOk;
    }
    unsigned n = 0;
    while (COpExpression** pp = pclRacine->vppclGetOperande(n))
        if (!_bFusionneColonnesUsing(pclCorrecteur, *pp)) return false;
    return true;
}

void CCommandeSqlWhere::__CompleteWhere() {
    // Starts again from the condition as written, so that a second call does not add the join
    // conditions twice.
    s_Remplace(m_pclWhere, m_pclWhereSansJointure);
    COpExpression* pclPli = nullptr;
    for (CJointureParser* pcl : m_tabJointures)
        if (pcl) pclPli = pclEtJointure(pclPli, pcl->pclGetConditionWhere(this), this);
    if (!pclPli) return;
    if (m_pclWhere) {
        // The join conditions come first, then the written one: FROM a JOIN b ON a.x = b.x WHERE
        // a.y = 1 becomes a.x = b.x AND a.y = 1, while m_pclWhereSansJointure stays a.y = 1.
        auto* pclEt = new COpExpression(static_cast<eOPEXPRESSION>(OPAND_JOINTURE), pclPli, m_pclWhere, this);
        pclEt->AddRef();
        pclPli->dwRelease();
        pclPli = pclEt;
    }
    // The condition as written stays the one without joins.
    COpExpression* pclSans = m_pclWhereSansJointure;
    // The extra reference keeps the written condition alive while m_pclWhere is replaced.
    if (pclSans) pclSans->AddRef();
    s_Remplace(m_pclWhere, pclPli);
    pclPli->dwRelease();
    s_Remplace(m_pclWhereSansJointure, pclSans);
    if (pclSans) pclSans->dwRelease();
}

void CCommandeSqlWhere::vAddFromSubQueryInTabFromAndProcessSubQueryInJoin() {
    // The base call must come first, since TraitementSousRequete looks the sub-queries up in the
    // FROM list.
    CCommandeSqlRub::vAddFromSubQueryInTabFromAndProcessSubQueryInJoin();
    for (CJointureParser* pcl : m_tabJointures)
        if (pcl) pcl->TraitementSousRequete(this);
}

void CCommandeSqlWhere::_vRemplaceTableByQueryInJoin(int nTable, int nSousRequete) {
    for (CJointureParser* pcl : m_tabJointures)
        if (pcl) pcl->RemplaceTableByQuery(nTable, nSousRequete);
}

void CCommandeSqlWhere::__ModifOptionJointure() {
    // A written WHERE condition that rejects NULL on an outer join's
    // optional side makes the join inner there (a FULL join a LEFT or an
    // INNER one), as the join planner reads it: the WHERE form then says it.
    const uint64_t qwNonNull = qwNonNullFormeWhere(m_pclWhereSansJointure, this);
    // Done before any mark is set, because ModifOptionJointure chooses the sides to mark from the
    // option each join has at that moment.
    if (qwNonNull)
        for (CJointureParser* pcl : m_tabJointures)
            if (pcl && pcl->bExterne()) pcl->SimplifyOuterJoin(qwNonNull);
    bool bPartiesGardees = false;
    int nExternes = 0;
    // A SELECT reads the joins its WHERE form cannot say as FROM writes
    // them; the other statements keep the refusal of unfaithful forms.
    const bool bSelect = m_eType == eREQUETE_SELECT || m_eType == eREQUETE_UNION;
    for (CJointureParser* pcl : m_tabJointures) {
        if (!pcl) continue;
        // An outer join the WHERE form cannot say is not read by the older
        // optimizer rather than read with another meaning.
        if (!pcl->bFormeWhereFidele(this, &bPartiesGardees)) m_bJointureExterneSansFormeWhere = true;
        // Two (+) marks cannot say which rows a FULL join pairs once other
        // joins or conditions of its tables stand beside it.
        if (bSelect && bJointureCompleteArbre(pcl)) m_bJointureExterneSansFormeWhere = true;
        // Nor can they say an outer join over a FROM sub-query, whose rows
        // the decomposition may join before the outer join takes them.
        const int nExternesArbre = nJointuresExternesArbre(pcl);
        // Tests each table of the tree, through its bit in the mask, for being a FROM sub-query.
        for (int i = 0; bSelect && nExternesArbre > 0 && i < 64; ++i) {
            const CInfoFrom* pclFrom = (pcl->nGetTables() & (uint64_t{1} << i)) ? vpclGetTable(i) : nullptr;
            if (pclFrom && pclFrom->bEstSousRequete()) m_bJointureExterneSansFormeWhere = true;
        }
        nExternes += nExternesArbre;
        // The marks are set even when the statement has been found unfit;
        // m_bJointureExterneSansFormeWhere carries that verdict, and the tests here only ever
        // raise it.
        pcl->ModifOptionJointure(this);
    }
    // An OR of the written condition across tables makes a union of
    // branches, which the WHERE form of an outer join cannot be split by.
    if (bSelect && nExternes > 0) {
        std::vector<COpExpression*> tab;
        ConjointsFormeWhere(m_pclWhereSansJointure, tab);
        for (COpExpression* pcl : tab) {
            if (pcl->eGetOp() != OPOR) continue;
            bool bInconnue = false;
            const uint64_t qw = qwTablesPartie(pcl, this, &bInconnue);
            // a.x = 1 OR b.y = 2 over tables 0 and 1 gives mask 3, and 3 & 2 is not 0, so it
            // counts as crossing tables. a.x = 1 OR a.y = 2 gives mask 1 and passes.
            if (bInconnue || (qw & (qw - 1)) != 0) m_bJointureExterneSansFormeWhere = true;
        }
    }
    // Marked kept-side parts are told from the optional side's own parts
    // only when one outer join has marks.
    if (bPartiesGardees && nExternes > 1) m_bJointureExterneSansFormeWhere = true;
}

bool CCommandeSqlWhere::_bRemplaceParamJointures(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs) {
    for (CJointureParser* pcl : m_tabJointures)
        if (pcl && !pcl->bRemplaceParamArbre(clValeurs, pclErreurs)) return false;
    return true;
}

void CCommandeSqlWhere::_LibereJointures() {
    // The list is emptied before the releases, so the statement holds no pointer to a join that is
    // being destroyed.
    std::vector<CJointureParser*> v;
    v.swap(m_tabJointures);
    for (CJointureParser* pcl : v)
        if (pcl) pcl->dwRelease();
}

void CCommandeSqlWhere::_CopieJointuresContexte(CContext* pclContexte, const CCommandeSqlWhere& cl,
                                                CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                                unsigned nOptions) {
    // With the room reserved beforehand, push_back does not have to grow the vector, so a copy
    // just made cannot be lost to an exception there.
    m_tabJointures.reserve(m_tabJointures.size() + cl.m_tabJointures.size());
    for (CJointureParser* pcl : cl.m_tabJointures) {
        if (!pcl) continue;
        // The copy's reference becomes the statement's.
        if (CJointureParser* pclCopie = pcl->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions))
            m_tabJointures.push_back(pclCopie);
    }
}

void CCommandeSqlWhere::_CopieJointures(const CCommandeSqlWhere& cl, bool bCopie) {
    m_tabJointures.reserve(m_tabJointures.size() + cl.m_tabJointures.size());
    for (CJointureParser* pcl : cl.m_tabJointures) {
        if (!pcl) continue;
        // With bCopie the statement gets trees of its own. Without it both statements share the
        // same join objects, and a change made through one is seen by the other.
        if (bCopie) {
            CJointureParser* pclCopie = pcl->pclDuplicate();
            m_tabJointures.push_back(pclCopie);  // the duplicate's reference
        } else {
            m_tabJointures.push_back(pcl);
            pcl->AddRef();
        }
    }
}
