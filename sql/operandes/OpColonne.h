// COpColonne, the expression node of a column reference (kind 47). It owns
// the column's description and, once bound to a data access, that column's
// item data: every evaluation reads the record on which the access stands,
// so the same tree gives a new value at each record. It also answers the
// planner's questions about its table and writes itself back as SQL.
#pragma once
#include <cstdint>
#include <memory>

#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"

class IItemData;
class ILocale;
class CInfoSelect;

class COpColonne : public COpExpression {
public:
    // The node owns a copy of clColonne / takes pclColonne over.
    COpColonne(const CColonne& clColonne, ICommandeForOp* piRequete);
    COpColonne(CColonne* pclColonne, ICommandeForOp* piRequete);
    ~COpColonne() override;
    COpColonne* vpclCommeColonne() noexcept override { return this; }

    // Binds the node to the column's item in piAcces and gives the item's
    // access its alias in the query; answers piAcces.
    IDataAccess* xpiInitItemData(IDataAccess* piAcces) override;
    // Binds an unbound node for an evaluable expression over piAcces: in
    // query mode by alias and name at level 2; otherwise by alias and name
    // when a table was written (then by name alone), else by name.
    void vxLieAcces(IDataAccessSqlOp* piAcces, int bModeRequete);
    // Binds an unbound node to an evaluable expression's access, in query
    // mode when the evaluable's mode is non-zero (planner conditions bind
    // through LieItemData).
    void vxMiseAJourCAnyColonne(CExpEvaluable* pclEvaluable, CConditionSimple* pclCondition) override;
    // Binds an unbound node to an item a planner condition gives for the
    // node's first table.
    void LieItemData(IItemData* piItemData);

    // The current record's value (held by the node, NULL when the access
    // has no current record); null when unbound.
    CAny* pclGetValeur() override;
    CAny* pclGetValeurSupLike() override { return pclGetValeur(); }
    // The current value converted into the column's stored format.
    CAny* pclGetValeurFormat() override;
    bool bHasValeur() const override { return _piItem() != nullptr; }
    CColonne* pclGetColonne() const { return m_pclColonne; }
    // Reads the current value straight into pclSortie (no current-record
    // test); nothing when unbound.
    void Evalue(CAny* pclSortie) override;
    // Evalue, telling whether the item wrote the value: false when unbound
    // or when the item's read failed (pclSortie may then hold anything).
    bool bEvalueDans(CAny* pclSortie);
    // Compares the key form of the current value for an item type and key
    // type word (the engine's form of what Evalue reads) with the key form
    // clForme holds, the item reading the value from its record: *pnOrdre
    // -1, 0 or 1, 2 for NULL. False when unbound, for an element of an
    // array, an enumeration read as its literal, or when the item cannot
    // tell that way (the caller evaluates the column).
    bool bCompareFormeCle(int* pnOrdre, const CAny& clForme, int nTypeRubrique, uint16_t wTypeCle) const;
    bool bEvalue() override { return _piItem() != nullptr; }
    // The item type: the cached one, else the item's, mapped onto the types
    // of results.
    eNQTYPES eGetTypeNQ() const override;
    eNQTYPES eCalculeTypeNQ();
    // The item's language type; 50 when nothing is known.
    uint16_t vwGetKLType() const;
    uint16_t vwGetKLType(CCorrecteurSql*) override { return vwGetKLType(); }
    // A column changes from row to row; its table and column sets are its own.
    bool vbConstant(int) const override { return false; }
    // A column is no relational analysis node.
    COpAnalyse* Analyse() const override { return nullptr; }
    // Resolves the names against the statement, then, for a column naming a
    // select-list alias, takes its type from that item and sets it as the
    // checker's expected type.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // Fills the table and column sets: the column's table, or the tables of
    // the select item it names (whose expression is prepared once, here).
    void InitAnalyse(int n, COpExpression* pclParent) override;
    // InitAnalyse; a column naming the alias of a constant answers that
    // constant, which the caller puts in its place.
    COpExpression* pclInitAnalyse(int n, COpExpression* pclParent) override;
    // The cached type; else, bound, the item's; unbound, what the check
    // found for the column in the statement.
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp* piRequete, IDataAccessSqlOp*) override;
    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    void InitializeIntegerAndDecimalPart(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                         IDataAccessSqlOp* piAcces) override;
    IEnumerationVM* piGetEnumerationVM(const ICommandeForOp* piRequete, IDataAccessSqlOp*) override;
    ICombinaisonVM* piGetCombinaisonVM(const ICommandeForOp* piRequete, IDataAccessSqlOp*) override;
    // The column's locale for a Unicode text; null otherwise.
    const wchar_t* pszGetUnicodeLocale(IDataAccess*) override;
    // A column without table, unbound, that names a select item whose
    // expression has a type known only at evaluation.
    bool vbTypeDynamique() const override;
    // Marks the column "(+)" when its table is nTable.
    void SetJoinPlus(CCommandeSqlRub* pclRequete, int nTable) override;
    // Marks the column "(+)" when its table is among clTables.
    void SetJoinPlus(CCommandeSqlRub* pclRequete, const CFixedBitSet<64u>& clTables);
    // The node to use in place of a column that names a select item: null
    // when it names none; this node, renamed, when the item is a column;
    // else, as bPremier and bSecond ask, a duplicate of the item's
    // expression (null otherwise).
    COpExpression* xpclDupliqueSelect(int bPremier, int bSecond);
    // After a sub-query was merged into pclRequete: the column's data-file
    // column there.
    void PatchAferMergeSubQueryInSubQuery(CCommandeSqlRub* pclRequete) override;
    // After the FROM sub-query pclSelect was merged into pclRequete: a column
    // that reads one of the sub-query's items (or, inside the sub-query, names
    // one of its aliases) takes that item's column, or answers a copy of the
    // item's expression (no reference) for the caller to put in its place;
    // every other column is registered again in pclRequete.
    COpExpression* pclGetPatchAferMergeSubQuery(CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect) override;
    // A duplicate of pclExpression rewritten for that merge and bound to
    // pclRequete, without a reference.
    static COpExpression* s_pclCopieFusion(const COpExpression* pclExpression, CCommandeSqlRub* pclRequete,
                                           CRequeteSelect* pclSelect);
    // The (file name, from-main-query) pairs of a tree: true when this
    // column's pair is already in the set, else it is added.
    bool vbMemeFichierDansArbre(CFichiersArbre* pclFichiers) override;
    // The item's default value when bound; otherwise the base's.
    CAny clGetValeurDefaut(CCorrecteurSql* pclCorrecteur) override;
    // The item's collator for a Unicode text column; null otherwise.
    ILocale* xpiGetCollator() const override;
    // The item's key kind (bound nodes only).
    int wGetTypeCle() const override;
    // The checker's key type of the column's table and name.
    uint16_t wGetTypeCle(CCorrecteurSql* pclCorrecteur) const { return m_pclColonne->wGetTypeCle(pclCorrecteur); }
    // pclEntree converted into the column's stored format, into pclSortie
    // (bound nodes only; nothing otherwise).
    void GetConvertFormat(CAny* pclEntree, CAny* pclSortie) const;

    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    COpExpression* Duplique(int a, int b) const override;
    const wchar_t* pszGetFileName() const override;
    const COpExpression* vpclGetPremiereColonne() const override { return this; }
    bool bIsParamInterne() const override { return m_nParamInterne != 0; }
    COpExpression* pclRemplaceParametre(CParameterValueSet&, CGestionErreur*, int) override { return this; }
    bool vbFromMainQuery() const override { return m_pclColonne->bFlag(CColonne::FLAG_REQUETE_PRINCIPALE); }
    bool vbJointureMultiFichier(const wchar_t** ppszFichier) override;
    // A column written with a table reads only the given tables when its
    // table's number is among them (or is no table of the statement);
    // otherwise *ppclColonne is this node. A column without a table reads
    // no table of its own.
    bool vbUseOnlyTable(const CFixedBitSet<64u>& clTables, COpColonne** ppclColonne) override;
    // This node when its table alias is the access's alias in the query or
    // its name; null otherwise.
    COpColonne* pclGetBestColonne(IDataAccess* piAcces) override;
    // The better key column of piAcces of two candidates (either may be
    // null): an automatic identifier first, then an item walked by its key
    // that is not costly to read, then one that is not costly, then a; an
    // item the access does not know counts for nothing.
    static COpColonne* sBestColonne(COpColonne* a, COpColonne* b, IDataAccess* piAcces);

    // A new node copied into a context (null when it could not be made):
    // the base part, the mark, a copy of the column and the item's own copy
    // (those already in the copy table are reused).
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, COpColonne* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    CColonne& clGetColonne() { return *m_pclColonne; }
    const CColonne& clGetColonne() const { return *m_pclColonne; }
    // The bound item; null when unbound or bound in a former run of the
    // node's statement tree.
    IItemData* piGetItemData() const { return _piItem(); }
    void SetParamInterne(int n) { m_nParamInterne = n; }

    // The index the data layer reads: the written index less 1; -1 stays.
    int nGetIndiceLecture() const;

private:
    // The select item this column names (a column without table), or null.
    CInfoSelect* _pclItemSelect() const;
    // The shared part of InitAnalyse: answers the item's prepared
    // expression when the column names a select item.
    COpExpression* _pclPrepare(int n, COpExpression* pclParent);
    COpColonne();

    CColonne* m_pclColonne;
    int32_t m_nParamInterne = 0;
    // The item of the binding, and the run it was made in: the run mark of
    // the node's statement then, and the cell that holds the statement's
    // current mark (none without a statement). A statement run again from
    // the top has a new mark: a binding of a former run reads items of data
    // accesses since released, and counts as none (the binding operations
    // bind the node afresh). In one run a bound node keeps its item, so the
    // outer row's column of a correlated sub-query stays the outer one's.
    IItemData* m_piItemData = nullptr;
    std::shared_ptr<const uint32_t> m_pMarque;
    uint32_t m_nExecution = 0;
    // The item of a binding of the current run, else null.
    IItemData* _piItem() const {
        return m_piItemData && (!m_pMarque || *m_pMarque == m_nExecution) ? m_piItemData : nullptr;
    }
    // Binds the node to pi (null unbinds it) in the current run.
    void _Lie(IItemData* pi);
};
