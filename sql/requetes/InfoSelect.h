// The SELECT list as the statement with columns needs it: one item per
// result column (CInfoSelect: a column, an expression or an aggregate
// function, with its item name, alias and positions) and the list that holds
// them (CTableauSelect). The items' own checks and texts are those of the
// column reference (sql/operandes/InfoSelect.cpp).
#pragma once
#include <utility>
#include <vector>

#include "sql/analyse/InfoToken.h"
#include "sql/expressions/GetSqlFlags.h"
#include "sql/requetes/InfoRubrique.h"

class CColonne;
class CCommandeSqlRub;
class CCorrecteurSql;
class COpExpression;
class ICommandeForOp;
class CColonneAgregat;
class CRequeteSelect;
class CParameterValueSet;
class CGestionErreur;

class CInfoSelect : public CInfoRubrique {
public:
    enum : int32_t { eCOLONNE = 0, eEXPRESSION = 1, eFONCTION = 2 };

    // A column item takes the column over; an expression item takes one
    // reference on its expression.
    CInfoSelect(int32_t eGenre, CColonne* pclColonne, COpExpression* pclExpression, const wchar_t* pszNom,
                const CInfoToken* pclPosition, const CInfoToken* pclPositionAlias, int bInvisible);
    ~CInfoSelect() override;

    int32_t eGetGenre() const { return m_eGenre; }
    CColonne* pclGetColonne() const { return m_pclColonne; }
    COpExpression* pclGetExpression() const { return m_pclExpression; }
    // The item name (the alias when one was given).
    const wchar_t* pszGetNom() const { return m_sNom.pszGet(); }
    const CInfoToken& clGetPositionAlias() const { return m_clPositionAlias; }
    void SetPosition(const CInfoToken& cl) { m_clPosition = cl; }
    // Checks the item's column (a star checks its table only).
    bool bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete);
    // The GROUP BY check of the item's expression; true for a column item.
    bool bVerifieGroupBy(CCorrecteurSql* pclCorrecteur);
    // The expression or the column, then (when bAlias is not 0) " AS " and
    // the alias, then " ". A star writes no alias; neither does an item
    // whose name is only the one its column or text gives it.
    bool vbGetSQL(CXYString<wchar_t>* ps, int bAlias, CGetSqlFlags clFlags);
    // The values of the parameters the item's expression holds (each one
    // required): the expression becomes a copy with the values in place, so
    // that the statement a duplicate was made from, which shares the item's
    // expression, keeps its markers. True without a parameter; false when a
    // value is missing (the error is in the sink).
    bool bRemplaceParamArbre(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs);
    // An item of a duplicated statement whose expression holds a sub-query
    // takes a copy of it, attached to the item's statement: the duplicate
    // makes and runs that sub-query's data access itself.
    void CopiePropreSiSousRequete();
    // The item's new name (its alias in the result).
    void SetAlias(const wchar_t* pszAlias);
    // The item stands for a column a USING or NATURAL join names.
    void SetUsing(bool b) { m_bUsing = b ? 1 : 0; }
    bool bUsing() const { return m_bUsing != 0; }
    // The item becomes an expression item over pclExpression (one reference
    // taken); its column is deleted (the expression holds its own copy).
    void DevientExpression(COpExpression* pclExpression);
    // The item becomes a column item that takes the column over; its
    // expression is released.
    void DevientColonne(CColonne* pclColonne);
    // The expression of an expression or function item is prepared once,
    // by the first column that names the item; the prepared form replaces
    // it (one reference taken, the old one released).
    bool bPrepare() const { return m_bPrepare != 0; }
    void MarquePrepare() { m_bPrepare = 1; }
    void RemplaceExpression(COpExpression* pclExpression);
    // After the FROM sub-query pclSous was merged into pclRequete: the
    // expression rewritten (its columns of the sub-query replaced by the
    // sub-query's items), a column of the sub-query replaced by the item it
    // names (its expression or column, the alias kept); the item then
    // belongs to pclRequete.
    void PatchAferMergeSubQuery(CCommandeSqlRub* pclRequete, CRequeteSelect* pclSous);
    // The expression's operator; 47 (column operand) for a column item, -1
    // for an empty item.
    int eGetOpExpression() override;

    const wchar_t* pszGetNomFichier() override;
    const wchar_t* pszGetNomRubrique() override { return pszGetNom(); }
    const wchar_t* pszGetNomRubriqueOriginale() override;
    const wchar_t* pszGetNomFichierOriginal() override;
    const wchar_t* vpszGetNomAlias() override { return pszGetNom(); }
    int nGetIndice() override;
    int eGetTypeRubrique() override { return m_eGenre; }
    // A column item answers what the check found for its column in the
    // statement that holds it; other items their neutral values.
    int nGetTaillePhysique(IDataAccess*) override { return nGetTaillePhysique(); }
    // An expression item without a stored type asks its expression.
    int eGetTypeNQ(IDataAccess* piAcces) override;
    CAny clGetValeurDefaut(IDataAccess*) override { return clGetValeurDefaut(); }
    int nGetTaillePhysique() override;
    int eGetTypeNQ() override;
    CAny clGetValeurDefaut() override;
    CAny* pclGetValeurDefaut() override { return nullptr; }
    tagRECT stGetPosition() override { return m_clPosition.stGetPosition(); }
    void GetIntegerAndDecimalPart(IDataAccess*, int* pnEntier, int* pnDecimal) override;
    const wchar_t* pszGetUnicodeLocale(IDataAccess*) override;
    IEnumerationVM* vpiGetDescriptionEnumeration(IDataAccess*) override;
    ICombinaisonVM* vpiGetDescriptionCombinaison(IDataAccess*) override;
    int vnGetIntegerPart() override;
    int vnGetDecimalPart() override;
    // The statement that holds the item (not owned).
    void SetRequete(ICommandeForOp* pi) { m_piRequete = pi; }

    // ---- What the data layer reads of a computed or aggregate item ----
    // A new computed column over the item's expression and piAcces, owned by
    // the caller; null for a column item or without the maker.
    IExpEvaluable* piGetNewColonneCalcule(IDataAccess* piAcces) override;
    // The aggregate column the item's aggregate expression is bound to.
    IInfoRubrique* piGetColonneAgregat() override;
    // The engine's view of the item's expression (one reference for the
    // caller); null for a column item or without the maker.
    IExpOpExpression* piGetExpOpExpression() override {
        return m_pclExpression && ms_pfnVueExpression ? ms_pfnVueExpression(m_pclExpression) : nullptr;
    }
    // The aggregate's option (DISTINCT 0) and ON NULL clause; 1 and 0 for
    // any other item.
    int eGetOption() override;
    int eGetJSONOnNull() override;
    // The makers of the areas above this one: the evaluables area's computed
    // column of an item, the function area's aggregate column of an
    // aggregate node (null for another node).
    using PFNCOLONNECALCULE = IExpEvaluable* (*)(IDataAccess* piAcces, CInfoSelect* pclItem);
    using PFNCOLONNEAGREGAT = CColonneAgregat* (*)(COpExpression* pclExpression);
    static PFNCOLONNECALCULE ms_pfnColonneCalcule;
    static PFNCOLONNEAGREGAT ms_pfnColonneAgregat;
    // The evaluables area's view of an expression for the engine.
    using PFNVUEEXPRESSION = IExpOpExpression* (*)(const COpExpression* pclExpression);
    static PFNVUEEXPRESSION ms_pfnVueExpression;
    // The function area's: each aggregate node of the tree whose argument
    // holds a sub-query and that shares its column gets a column of its own
    // (same kind, name and option) over its own operands; each pair (shared
    // column, own column) is appended to the list.
    using PFNCOLONNESPROPRES = void (*)(COpExpression* pclExpression,
                                        std::vector<std::pair<CColonneAgregat*, CColonneAgregat*>>& tab);
    static PFNCOLONNESPROPRES ms_pfnColonnesPropres;
    bool vbIsInvisible() override { return m_bInvisible != 0; }
    CInfoRubrique* vxpclCopyContextAlt(CHashTableBounce*, ICopyContextInfo*, unsigned) override;

private:
    // Takes over the source item's kind and its expression (a rewritten
    // copy) or a copy of its column; the alias stays.
    void __xTransfertWithoutAlias(CInfoSelect* pclSource, CCommandeSqlRub* pclRequete, CRequeteSelect* pclSous);

    int32_t m_eGenre;
    CColonne* m_pclColonne;
    COpExpression* m_pclExpression;
    CXYString<wchar_t> m_sNom;
    CInfoToken m_clPosition;
    CInfoToken m_clPositionAlias;
    int m_bInvisible;
    ICommandeForOp* m_piRequete = nullptr;
    int32_t m_bUsing = 0;
    int32_t m_bPrepare = 0;
    // The name is written as an alias (an item that took a merged
    // sub-query's expression keeps the name it had).
    int32_t m_bAliasEcrit = 0;
};

// The SELECT list: each item holds one reference. The check expands the
// star (every column of every FROM item) and the qualified star (every
// column of one table, view or FROM sub-query) into one column item each,
// and gives every item an alias unique in the list ("Expr1", "Expr2" ... for
// items without one; a column's name, then name1, name2 ... for the columns
// of a star).
class CTableauSelect {
public:
    CTableauSelect() = default;
    CTableauSelect(const CTableauSelect&) = delete;
    CTableauSelect& operator=(const CTableauSelect&) = delete;
    ~CTableauSelect() { Clear(); }

    // Appends the item; one without alias first gets a generated one.
    void xAdd(CInfoSelect* pcl);
    int nGetNbElement() const { return static_cast<int>(m_v.size()); }
    // Item i leaves the list (its reference released).
    void Supprime(int i) {
        if (i < 0 || i >= nGetNbElement()) return;
        CInfoSelect* pcl = m_v[static_cast<size_t>(i)];
        m_v.erase(m_v.begin() + i);
        pcl->dwRelease();
    }
    CInfoSelect* pclGet(int i) const { return i >= 0 && i < nGetNbElement() ? m_v[static_cast<size_t>(i)] : nullptr; }
    // The list is empty or an item is a star.
    bool bNeedExpension() const;
    // Expands the stars, checks every other item and makes its alias unique
    // among the items before it; false at the first failure (the list may
    // then be partly expanded).
    bool bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete);
    // The visible items separated by ", " (with their aliases when bAlias).
    bool bGetSQL(CXYString<wchar_t>* ps, int bAlias, CGetSqlFlags clFlags);
    // Same kinds, columns (full names and indexes) and expressions, item by item.
    bool bEstEgal(const CTableauSelect& cl) const;
    // Every item's PatchAferMergeSubQuery, in order.
    void PatchAferMergeSubQuery(CCommandeSqlRub* pclRequete, CRequeteSelect* pclSous);
    // The alias of the table of the first column item of that item name.
    const wchar_t* pszGetAliasTableFromRubrique(const wchar_t* pszRubrique) const;
    // The column name behind a SELECT alias (for the table, when given).
    const wchar_t* pszGetNomFromAlias(const wchar_t* pszColonne, const wchar_t* pszTable) const;
    void Clear();
    // Items i and j change places.
    void Echange(int i, int j) {
        if (i >= 0 && j >= 0 && i < nGetNbElement() && j < nGetNbElement())
            std::swap(m_v[static_cast<size_t>(i)], m_v[static_cast<size_t>(j)]);
    }
    // The next generated alias ("Expr%d") that none of the first nLimite
    // items carries (all items when nLimite is below 0).
    void __ConstruitAlias(CInfoSelect* pcl, int nLimite);
    // The maker of the COALESCE node that merges the occurrences of a column
    // of an outer USING join: a new node over both, or the existing COALESCE
    // given one more argument. The function area registers it; without it
    // such a merge is refused.
    using PFNCOALESCE = COpExpression* (*)(COpExpression* pclExistant, COpExpression* pclNouveau,
                                           ICommandeForOp* piRequete);
    static PFNCOALESCE ms_pfnCoalesce;
    // The first item for that column name that a USING or NATURAL join
    // merges, or null.
    CInfoSelect* __pclGetColonneDansSortie(const wchar_t* pszNom) const;

    // The COALESCE (one reference, checked) an unqualified column stands for
    // when an outer USING or NATURAL join merges it; null when it reads its
    // own table's column, or on an error (bOk false, the checker holds it).
    static COpExpression* s_pclColonneFusionnee(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete,
                                                const CColonne& clColonne, bool& bOk);

private:
    struct SExpansion;
    bool __bAddAllItemsFromAllTableToSelect(SExpansion& e);
    bool __bAddAllItemsFromTableToSelect(SExpansion& e, const wchar_t* pszTable, const wchar_t* pszAlias,
                                         const CInfoToken& clPosition, bool bFusion);
    bool __bAddAllItemsFromSubQueryToSelect(SExpansion& e, CCommandeSqlRub* pclSousRequete, const wchar_t* pszTable,
                                            const wchar_t* pszAlias, const CInfoToken& clPosition, bool bFusion);
    bool __bAddAllItemsToSelect(SExpansion& e, const wchar_t* pszTable, const wchar_t* pszAlias,
                                const wchar_t* pszColonne, const CInfoToken& clPosition, bool bFusion);
    bool __bFusionneColonneUsing(SExpansion& e, CInfoSelect* pcl, const wchar_t* pszDesignation,
                                 const wchar_t* pszColonne, const CInfoToken& clPosition);
    bool _bAliasPris(const wchar_t* pszAlias, int nLimite) const;
    // After a merge: the merged items' expressions checked again.
    bool _bVerifieFusions(const SExpansion& e);
    // An unqualified column item that an outer USING or NATURAL join names
    // becomes the COALESCE of the column of each table the join merges.
    bool __bFusionneColonneNonQualifiee(SExpansion& e, CInfoSelect* pcl);


    std::vector<CInfoSelect*> m_v;
    int32_t m_nCompteurAlias = 0;
};
