// CColonne, a column reference as written in a statement: table qualifier,
// column name and table alias (each a shared text of the engine's string
// cache, so equal names share one pointer), array index (1-based, -1 none),
// the number of the FROM item it resolves to (-1 until checked), the
// positions of the table and column parts, and its flags. The column operand
// owns one; the parser keeps a loose one on its object list.
//
// The check resolves the column against the statement's FROM items (or its
// main statement's, for a correlated reference), tries the array form
// name_3 for element 3 of an array item, and registers the data-file column
// the statement reads. The SQL text quotes a name that is not a plain
// identifier or that is a reserved word.
#pragma once
#include <cstdint>

#include "base/strings/kldstr.h"
#include "sql/analyse/InfoToken.h"
#include "base/containers/ZList.h"
#include "sql/types/XCachedString.h"

class CAny;
class CContext;
class CHashTableBounce;
class ICopyContextInfo;
class CCommandeSqlRub;
class CInfoAccesNQ;
class CInfoSelect;
class ICombinaisonVM;
class IEnumerationVM;
class CCorrecteurSql;
class CMapVue;
class CTableauView;
class ICommandeForOp;
class IDataAccess;
class IItemData;

class CColonne : public CZList {
public:
    static constexpr uint32_t FLAG_JOINTURE_EXTERNE = 0x01;    // written with (+)
    static constexpr uint32_t FLAG_ALIAS_SELECT = 0x02;        // the name is a select-list alias
    static constexpr uint32_t FLAG_TABLE_ECRITE = 0x04;        // a table name was written
    static constexpr uint32_t FLAG_ETOILE = 0x08;              // * or t.*
    static constexpr uint32_t FLAG_REQUETE_PRINCIPALE = 0x10;  // from the main query, in a sub-query

    // A column of a table (empty: none written) with its index and
    // positions; the alias is the table name.
    CColonne(const wchar_t* pszTable, const wchar_t* pszNom, int nIndice, const CInfoToken& clPositionTable,
             const CInfoToken& clPositionColonne);
    explicit CColonne(const wchar_t* pszNom);
    CColonne(const CColonne& cl);
    // The empty target of a deep copy.
    CColonne() = default;
    // Records (source, this) in the copy table unless the source is there,
    // then copies the source's names, positions, numbers and flags.
    virtual void vxCopyContext(CContext* pclContexte, CColonne* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    // A new column filled by vxCopyContext; null when the copy failed.
    virtual CColonne* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                       unsigned nOptions);
    CColonne& operator=(const CColonne& cl);

    const wchar_t* pszGetTable() const { return s_psz(m_sTable); }
    const wchar_t* pszGetNom() const { return s_psz(m_sNom); }
    // The alias, the table name when none was set.
    const wchar_t* pszGetAlias() const { return m_sAlias.bEstVide() ? pszGetTable() : m_sAlias.pszGet(); }
    const wchar_t* pszGetAliasSeul() const { return s_psz(m_sAlias); }
    void SetNomColonne(const wchar_t* psz) { m_sNom.SetString(psz); }
    void SetNomTable(const wchar_t* psz) { m_sTable.SetString(psz); }
    void SetNomAliasTable(const wchar_t* psz) { m_sAlias.SetString(psz); }
    void SetAlias(const wchar_t* psz) { SetNomAliasTable(psz); }
    void SetNomEtAliasTable(const wchar_t* psz) {
        m_sTable.SetString(psz);
        m_sAlias = m_sTable;
    }
    void CopyNomTable(const CColonne& cl) { m_sTable = cl.m_sTable; }
    void CopyNomAliasTable(const CColonne& cl) { m_sAlias = cl.m_sAlias; }
    void CopyNomColonne(const CColonne& cl) { m_sNom = cl.m_sNom; }
    void __CopyNomTableDansAlias() { m_sAlias = m_sTable; }

    int nGetIndice() const { return m_nIndice; }
    void SetIndice(int n) { m_nIndice = n; }
    int nGetNumTable() const { return m_nTable; }
    void SetNumTable(int n) { m_nTable = n; }
    uint32_t dwGetFlags() const { return m_dwFlags; }
    bool bFlag(uint32_t dw) const { return (m_dwFlags & dw) != 0; }
    void SetFlag(uint32_t dw, bool b) { m_dwFlags = b ? (m_dwFlags | dw) : (m_dwFlags & ~dw); }
    bool bTableEcrite() const { return bFlag(FLAG_TABLE_ECRITE); }
    const CInfoToken& clGetPositionTable() const { return m_clPositionTable; }
    const CInfoToken& clGetPositionColonne() const { return m_clPositionColonne; }
    // The table and column parts merged, or the column part alone.
    void GetTokenComplet(CInfoToken* pcl) const;

    // The item of the column in a data access: with a table, by alias and
    // name, then by name alone; without, by name.
    IItemData* piGetItemData(IDataAccess* piAcces) const;
    // The same FROM item number (0 or more), or the same column name and the
    // same alias (or, when either alias is empty, the same table name).
    bool bMemeNomComplet(const CColonne& cl) const;
    // table.name (no quoting).
    CXYString<wchar_t> csGetNomComplet() const;

    // ---- What the check found, through the statement's data-file column
    // of the column (neutral values before the check) ----
    int eGetTypeNQ(ICommandeForOp* piRequete) const;
    int nGetSize(ICommandeForOp* piRequete) const;
    CAny clGetValeurDefaut(ICommandeForOp* piRequete) const;
    void GetIntegerAndDecimalPart(ICommandeForOp* piRequete, int* pnEntier, int* pnDecimal) const;
    const wchar_t* pszGetUnicodeLocale(ICommandeForOp* piRequete) const;
    IEnumerationVM* piGetEnumerationVM(ICommandeForOp* piRequete) const;
    ICombinaisonVM* piGetCombinaisonVM(ICommandeForOp* piRequete) const;
    // The checker's key type of (table, column).
    uint16_t wGetTypeCle(CCorrecteurSql* pclCorrecteur) const;

    // ---- Checks ----
    // The full check against the statement (and its main statement);
    // true when valid; a refusal raises its diagnostic through the checker.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, int nContexte1, int nContexte2);
    // name_n tried as element n of the array item name; bTableau receives
    // whether an element was found.
    bool __bVerifieTableau(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, int nContexte1, int nContexte2,
                           int& bTableau);
    // Only that the column's table exists (t.* of a SELECT list).
    bool bVerifieTable(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete);

    // ---- Rewriting ----
    // Table name, then alias, replaced by their image in the map of views.
    void PatchTableName(const CMapVue* pclMap);

    // After a sub-query was merged into pclRequete: the column's data-file
    // column there (a column of the main statement stays one); a column of
    // a table is then written with its table.
    void PatchAferMergeSubQuery(CCommandeSqlRub* pclRequete);
    // After the FROM sub-query pclSous was merged into pclRequete: a column
    // of pclSous (its alias) answers the sub-query's SELECT item it names,
    // whose expression or column the caller puts in its place. Any other
    // column answers null and is registered again in pclRequete; a SELECT
    // alias read through pclSous first takes the table of pclRequete's item
    // of that name (none when that item is no column).
    CInfoSelect* pclGetPatchAferMergeSubQuery(CCommandeSqlRub* pclRequete, CCommandeSqlRub* pclSous);

    // ---- SQL text ----
    // The full name (or the column part), then " (+) " or " ".
    bool bGetSQL(CXYString<wchar_t>* ps) const;
    void GetNomColonneAvecCrochet(CXYString<wchar_t>* ps) const;
    void GetNomTableAvecCrochet(CXYString<wchar_t>* ps) const;
    void GetNomCompletAvecCrochet(CXYString<wchar_t>* ps) const;
    // [table].[name], or [name] alone (the normalised text of the operand).
    void GetNomCompletNormalise(CXYString<wchar_t>* ps) const;
    // Appends a name, between double quotes (doubled inside) when it needs it.
    static void AvecSeparateurEspace(const wchar_t* pszNom, CXYString<wchar_t>* ps);
    // Whether a name must be quoted: not an identifier of ASCII letters,
    // digits, "_" and the lower-case accented letters, or a reserved word.
    static bool bNeedEscapement(const wchar_t* pszNom);
    // Whether a text is a valid item name.
    static bool bNomValide(const wchar_t* pszNom);

private:
    static const wchar_t* s_psz(const CXNomPartage& s) { return s.pszGet(); }
    CInfoAccesNQ* _pclAcces(ICommandeForOp* piRequete) const;
    bool _bEnregistre(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, ICommandeForOp* piProprietaire,
                      const CTableauView* pclVues, int nContexte2);

    CInfoToken m_clPositionTable;
    CInfoToken m_clPositionColonne;
    CXNomPartage m_sTable;
    CXNomPartage m_sNom;
    CXNomPartage m_sAlias;
    int32_t m_nTable = -1;
    int32_t m_nIndice = -1;
    uint32_t m_dwFlags = 0;
};
