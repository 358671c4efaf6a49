// CColonne, a column reference as written in a statement: table qualifier,
// column name, table alias (the table name when none was written), array
// index (1-based, -1 none), statement column number, the positions of the
// table and column parts, and its flags. The column operand owns one; the
// parser keeps a loose one on its object list (a copy is never linked).
#pragma once
#include <cstdint>

#include "base/strings/kldstr.h"
#include "sql/analyse/InfoToken.h"
#include "sql/analyse/ZList.h"

class IDataAccess;
class IItemData;

class CColonne : public CZList {
public:
    static constexpr uint32_t FLAG_JOINTURE_EXTERNE = 0x01;  // written with (+)
    static constexpr uint32_t FLAG_ALIAS_SELECT = 0x02;      // the name is a select-list alias
    static constexpr uint32_t FLAG_TABLE_ECRITE = 0x04;      // a table name was written
    static constexpr uint32_t FLAG_ETOILE = 0x08;            // t.*
    static constexpr uint32_t FLAG_REQUETE_PRINCIPALE = 0x10;  // from the main query, in a sub-query

    // A column of a table (empty: none written) with its index and positions.
    CColonne(const wchar_t* pszTable, const wchar_t* pszNom, int nIndice, const CInfoToken& clPositionTable,
             const CInfoToken& clPositionColonne);
    explicit CColonne(const wchar_t* pszNom);
    CColonne(const CColonne& cl);
    CColonne& operator=(const CColonne& cl);

    const wchar_t* pszGetTable() const { return m_sTable.pszGet(); }
    const wchar_t* pszGetNom() const { return m_sNom.pszGet(); }
    // The alias, the table name when none was set.
    const wchar_t* pszGetAlias() const { return m_sAlias.bEstVide() ? m_sTable.pszGet() : m_sAlias.pszGet(); }
    void SetAlias(const wchar_t* psz) { m_sAlias = CXYString<wchar_t>(psz ? psz : L""); }
    void SetNomColonne(const wchar_t* psz) { m_sNom = CXYString<wchar_t>(psz ? psz : L""); }
    int nGetIndice() const { return m_nIndice; }
    void SetIndice(int n) { m_nIndice = n; }
    int nGetNumColonne() const { return m_nNumColonne; }
    void SetNumColonne(int n) { m_nNumColonne = n; }
    uint32_t dwGetFlags() const { return m_dwFlags; }
    bool bFlag(uint32_t dw) const { return (m_dwFlags & dw) != 0; }
    void SetFlag(uint32_t dw, bool b) { m_dwFlags = b ? (m_dwFlags | dw) : (m_dwFlags & ~dw); }
    bool bTableEcrite() const { return bFlag(FLAG_TABLE_ECRITE); }
    const CInfoToken& clGetPositionTable() const { return m_clPositionTable; }
    const CInfoToken& clGetPositionColonne() const { return m_clPositionColonne; }

    // The item of the column in a data access: with a table, by alias and
    // name, then by name alone; without, by name.
    IItemData* piGetItemData(IDataAccess* piAcces) const;
    // Same column number, or same name and table (names compared ignoring
    // case), or the same qualifier when a table name is empty.
    bool bMemeNomComplet(const CColonne& cl) const;
    // table.name, or the name alone.
    CXYString<wchar_t> csGetNomComplet() const;
    // [table].[name], or [name] alone.
    void GetNomCompletAvecCrochet(CXYString<wchar_t>* ps) const;
    // Appends the column as SQL: " table.name" (names quoted where they need
    // it), then " (+)" for an outer-join column.
    bool bGetSQL(CXYString<wchar_t>* ps) const;
    // Appends a name, between double quotes (doubled inside) when it holds a
    // character that is no identifier character.
    static void AvecSeparateurEspace(const wchar_t* pszNom, CXYString<wchar_t>* ps);

private:
    CXYString<wchar_t> m_sTable;
    CXYString<wchar_t> m_sNom;
    CXYString<wchar_t> m_sAlias;
    int32_t m_nIndice = -1;
    int32_t m_nNumColonne = -1;
    CInfoToken m_clPositionTable;
    CInfoToken m_clPositionColonne;
    uint32_t m_dwFlags = 0;
};
