// A join of the FROM clause as the grammar reads it (CJointureParser): two
// sides, each a table (its FROM number; a FROM sub-query by its sub-query
// index with the top bit set until the check resolves it) or a join built
// before; the kind, the NATURAL mark, an ON condition or a USING list, and
// the set of table numbers below the node (64 bits: numbers 0 to 63). The
// statement keeps the roots of the join trees; a join that takes another as
// a side takes it out of the roots.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/platform/KVUnknown.h"
#include "base/strings/kldstr.h"
#include "base/containers/ZList.h"
#include "sql/expressions/GetSqlFlags.h"

class CCommandeSqlRub;
class CContext;
class CCorrecteurSql;
class CHashTableBounce;
class ICopyContextInfo;
class CGestionErreur;
class CListeOpColonne;
class CParameterValueSet;
class ITableManager;
class COpExpression;
class CRequeteSelect;

// The kinds of join (the keyword written after the left side).
enum eOPTIONJOINTURE : int32_t {
    eJOINTURE_INTERNE = 0,
    eJOINTURE_COMPLETE = 1,
    eJOINTURE_DROITE = 2,
    eJOINTURE_GAUCHE = 3,
    eJOINTURE_CROISEE = 4,
};

// Seen by other subsystems as IInfoJointure.
class CJointureParser : public CKVUnknown, public CZList, public IInfoJointure {
public:
    // The read-only views of expression nodes sit in an area above this
    // one, which sets the maker when it is loaded; without it the ON
    // condition has no view.
    using PFNVUE = IExpOpExpression* (*)(const COpExpression* pclNoeud);
    static PFNVUE ms_pfnVue;

    // The side of a FROM sub-query before the check: its index with this bit.
    static constexpr int32_t SOUS_REQUETE = static_cast<int32_t>(0x80000000u);

    CJointureParser(int nGauche, int nDroite, eOPTIONJOINTURE eOption);
    CJointureParser(CJointureParser* pclGauche, int nDroite, eOPTIONJOINTURE eOption);
    CJointureParser(int nGauche, CJointureParser* pclDroite, eOPTIONJOINTURE eOption);
    CJointureParser(CJointureParser* pclGauche, CJointureParser* pclDroite, eOPTIONJOINTURE eOption);
    ~CJointureParser() override;
    CJointureParser(const CJointureParser&) = delete;
    CJointureParser& operator=(const CJointureParser&) = delete;

    // ---- IInfoJointure ----
    void vRelease() override { dwRelease(); }
    bool vbFilsGaucheEstTable() override { return m_bGaucheTable != 0; }
    IInfoFrom* vpiGetFilsGaucheTable(ICommandeSql* piRequete) override;
    IInfoJointure* vpiGetFilsGauche() override;
    bool vbFilsDroiteEstTable() override { return m_bDroiteTable != 0; }
    IInfoFrom* vpiGetFilsDroiteTable(ICommandeSql* piRequete) override;
    IInfoJointure* vpiGetFilsDroite() override;
    IExpOpExpression* vpiGetConditionOn() override;
    int veGetTypeJointure() override { return m_eOption; }

    // Appends the ON conditions of the tree: left sub-tree, this join,
    // then the right sub-tree.
    void AjouteDansListeParcours(std::vector<const COpExpression*>& tab) const;

    // The ON condition (one reference taken).
    void AjouteCondition(CCommandeSqlRub* pclRequete, COpExpression* pclCondition);
    // The USING list, taken over.
    void SetUsing(CListeOpColonne* pclListe);
    void SetNaturel(bool b) { m_bNaturel = b ? 1 : 0; }

    eOPTIONJOINTURE eGetOption() const { return m_eOption; }
    bool bNaturel() const { return m_bNaturel != 0; }
    bool bExterne() const { return m_bExterne != 0; }
    COpExpression* pclGetCondition() const { return m_pclCondition; }
    // The ON conditions of this tree in their analysis form (table and
    // column sets filled, constants folded), as the planner reads them.
    void InitAnalyse();
    CListeOpColonne* pclGetUsing() const { return m_pclUsing; }
    CJointureParser* pclGetGauche() const { return m_pclGauche; }
    CJointureParser* pclGetDroite() const { return m_pclDroite; }
    int nGetGauche() const { return m_nGauche; }
    int nGetDroite() const { return m_nDroite; }
    // The table numbers below the node, one bit each.
    uint64_t nGetTables() const { return m_nTables; }

    // Takes the joins below this one out of the statement's roots (a null
    // slot each), releasing the roots' references on them. Answers the
    // slot of the last one taken out, -1 when none was a root.
    int RetireFils(std::vector<CJointureParser*>& tabRacines) const;
    // The sides' FROM sub-query numbers become their FROM numbers, and the
    // table sets are made again from the numbers (sub-trees first).
    void TraitementSousRequete(CCommandeSqlRub* pclRequete);
    // The sub-trees' checks, then the ON condition's, bound to the statement.
    bool bVerifie(CCommandeSqlRub* pclRequete, CCorrecteurSql* pclCorrecteur);
    // FROM item nTable (a view) left the FROM list for FROM sub-query
    // nSousRequete: the side that held it now holds the sub-query, greater
    // table numbers go down by one, and the table sets follow.
    void RemplaceTableByQuery(int nTable, int nSousRequete);
    // Every ON condition of the tree may read only the tables of its own
    // join; another table's column is error 84 (the column, the condition's
    // text) at that column, and false.
    bool bVerifieTableCondition(CCorrecteurSql* pclCorrecteur);
    // The query parameters of every ON condition replaced by their values.
    bool bRemplaceParamArbre(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs);
    // NATURAL and USING joins of the tree (sub-trees first) get their ON
    // condition: the AND of the equalities of the columns both sides share
    // (NATURAL) or of the USING columns, a side's column being the COALESCE
    // of its occurrences that a FULL join below merged. A USING column
    // missing on a side is error 46. The condition is then checked.
    bool bVerifieNaturalUsing(CCommandeSqlRub* pclRequete, CCorrecteurSql* pclCorrecteur);
    // The condition the tree adds to WHERE (one reference for the caller,
    // null when none): an INNER join's ON condition itself, any other's a
    // copy kept as the node's WHERE form; the sub-trees' contributions
    // ANDed after it.
    COpExpression* pclGetConditionWhere(CCommandeSqlRub* pclRequete);
    // Marks the optional sides of the outer joins in their WHERE forms: the
    // right side of LEFT and FULL joins, the left side of RIGHT and FULL;
    // and the parts of a LEFT or RIGHT join's ON on one kept table alone.
    void ModifOptionJointure(CCommandeSqlRub* pclRequete);
    // Whether the WHERE form keeps the tree's meaning: the optional side of
    // each LEFT and RIGHT join is one table, and each AND-ed part of its ON
    // condition reads that table (the parts that do, one kept table in all)
    // or one kept table alone (the latter marked
    // too: the statement reads it only without another outer join); a join
    // nested in the optional side would filter the rows the join keeps.
    // *pbPartiesGardees (when given) is set when kept-side parts were found.
    bool bFormeWhereFidele(CCommandeSqlRub* pclRequete, bool* pbPartiesGardees = nullptr) const;
    // Whether a join of the tree over that table (alias, then name) names
    // the column in its USING list or among its NATURAL columns;
    // *pbExterne: that join is not INNER.
    bool bIsColonneUtiliseParUsingouNatural(CCommandeSqlRub* pclRequete, const wchar_t* pszTable,
                                            const wchar_t* pszColonne, int* pbExterne) const;
    // "left [NATURAL ]KIND right[ USING (c1, c2)| ON condition]"; false when
    // a part cannot be written (an ON condition the parser left out).
    bool bGetSQL(CCommandeSqlRub* pclRequete, CXYString<wchar_t>* ps, CGetSqlFlags clFlags) const;
    // Outer joins that a filter above makes inner (or left): nNonNull holds
    // the tables whose rows the filter proves non-null. A RIGHT join always
    // becomes a LEFT join with its sides swapped; the sub-trees are then
    // simplified with what this join's own ON condition proves.
    void SimplifyOuterJoin(uint64_t nNonNull);
    // Every ON condition replaced by its analysed form.
    void Analyse(ITableManager* piManager);
    // The join holding FROM item nTable directly on a side: bTrouve = 1 and
    // bComplete = whether it is a FULL join; both untouched when none does.
    void SearchSubQuery(int nTable, int& bTrouve, int& bComplete) const;
    // Adds nDecalage to every table number and makes the table sets again.
    void OffsetTableIdAferMergeSubQuery(int nDecalage);
    // A FROM sub-query merged into the statement: every ON condition of the
    // tree rewritten for the merge, and table numbers moved by nDecalage.
    void PatchOnAndOffsetTableIdAferMergeSubQuery(int nDecalage, CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect);
    // FROM item nTable leaves the list: the side that held it holds
    // nNouvelle (a table), or the join tree pclArbre (one reference taken,
    // its ON conditions rewritten first), greater numbers go down by one,
    // and every ON condition is rewritten for the merge. The sub-query's
    // condition pclWhere stays on the optional side: it is ANDed to the ON
    // condition of the join that held the table, unless the table was that
    // join's preserved side, where it goes up to the next join. True when it
    // goes up past the root: the statement's WHERE then takes it.
    bool bPatchOnAndMergeWhereAferMergeSubQuery(int nTable, int nNouvelle, COpExpression* pclWhere,
                                                CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect);
    bool bFusionJoinAferMergeSubQuery(int nTable, CJointureParser* pclArbre, COpExpression* pclWhere,
                                      CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect);
    // Whether a side of the tree is still FROM sub-query nIndice.
    bool bContientSousRequete(int nIndice) const;
    // A deep copy: sub-trees copied, the ON condition shared (one more
    // reference), the USING list copied. One reference for the caller.
    CJointureParser* pclDuplicate() const;
    // A copy into another context: sub-trees and ON condition copied through
    // the copy table, the USING list copied. One reference for the caller;
    // null when the copy failed.
    CJointureParser* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                      unsigned nOptions) const;

private:
    // The join's own settings (sides, kind, natural columns) copied into pcl.
    void __CopieReglages(CJointureParser* pcl) const;
    // One output column of a side: its table (alias, else name), its name,
    // and whether a FULL join below merged it from both its sides.
    struct SEntree {
        std::wstring sTable;
        std::wstring sColonne;
        bool bCoalesce;
    };
    void _Entrees(CCommandeSqlRub* pclRequete, CCorrecteurSql* pclCorrecteur, bool bGauche,
                  std::vector<SEntree>& v) const;
    void _EntreesArbre(CCommandeSqlRub* pclRequete, CCorrecteurSql* pclCorrecteur, std::vector<SEntree>& v) const;
    bool _bColonneJointure(const std::wstring& s) const;
    static COpExpression* s_pclReference(CCommandeSqlRub* pclRequete, const std::vector<SEntree>& v,
                                         const std::wstring& sColonne);
    void _AjouteEgalite(CCommandeSqlRub* pclRequete, const std::vector<SEntree>& vGauche,
                        const std::vector<SEntree>& vDroite, const std::wstring& sColonne);

    CJointureParser() = default;
    void _Init(eOPTIONJOINTURE eOption);
    // The merge below this join: 0 the table is not in the tree, 1 the
    // condition was placed, 2 it goes up.
    int _nFusion(int nTable, int nNouvelle, CJointureParser* pclArbre, COpExpression* pclWhere,
                 CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect);
    void _PatchOn(CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect);
    // The tables of the left or right side.
    uint64_t _nTablesCote(bool bGauche) const;
    void _EchangeCotes();
    bool _bCoteSQL(CCommandeSqlRub* pclRequete, int nTable, CJointureParser* pcl, CXYString<wchar_t>* ps,
                   CGetSqlFlags clFlags) const;

    int32_t m_bGaucheTable = 0;
    int32_t m_bDroiteTable = 0;
    int32_t m_bNaturel = 0;
    int32_t m_nGauche = -2;
    CJointureParser* m_pclGauche = nullptr;
    int32_t m_nDroite = -2;
    CJointureParser* m_pclDroite = nullptr;
    COpExpression* m_pclCondition = nullptr;
    COpExpression* m_pclConditionWhere = nullptr;
    eOPTIONJOINTURE m_eOption = eJOINTURE_INTERNE;
    CListeOpColonne* m_pclUsing = nullptr;
    uint64_t m_nTables = 0;
    int32_t m_bExterne = 0;
    // The columns a NATURAL join found on both sides.
    std::vector<std::wstring> m_tabNaturel;
};
