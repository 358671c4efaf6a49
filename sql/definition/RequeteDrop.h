// DROP TABLE / VIEW / MATERIALIZED VIEW (CRequeteDrop: one or more names,
// dropped in order) and DROP INDEX (CRequeteDropIndex: the index dropped
// from a modifiable copy of its table's description, applied like an
// ALTER TABLE).
#pragma once
#include <vector>

#include "sql/requetes/CommandeSql.h"

class INQTableDescription;
class ITableManager;

class CRequeteDrop : public CCommandeSql {
public:
    enum eDROP_TYPE : int32_t { eDROP_TABLE = 1, eDROP_VUE = 2, eDROP_VUE_MATERIALISEE = 3 };
    enum eDROP_OPTION : int32_t { eOPTION_AUCUNE = 0, eOPTION_RESTRICT = 1, eOPTION_CASCADE = 2 };

    CRequeteDrop(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys);

    // ---- Filled by the parser ----
    void SetDrop(int eType, int bSiExiste) {
        m_eDrop = static_cast<eDROP_TYPE>(eType);
        m_bSiExiste = bSiExiste;
    }
    void SetDropOption(int e) { m_eOption = static_cast<eDROP_OPTION>(e); }
    void AjouteTable(const wchar_t* pszNom, const CInfoToken& clPosition);

    int bGetSiExiste() const { return m_bSiExiste; }
    int eGetOption() const { return m_eOption; }
    int nGetNbNom() const { return static_cast<int>(m_tabNoms.size()); }
    const CInfoTokenTexte& clGetTokenTexte() const { return m_clTexte; }

    // ---- Statement operations ----
    bool bVerification(CCorrecteurSql* pclCorrecteur) override;
    int bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) override;
    // Name i and its position; null out of range.
    const wchar_t* vpszGetDropObjectName(tagRECT& st, int i) override;
    int veGetDropType() override { return m_eDrop; }
    void SetTableManager(ITableManager* pi) {
        if (pi) m_piGestionnaire = pi;
    }
    void vSetTokenText(const CInfoTokenTexte& cl) override { m_clTexte = cl; }
    // Writes into the statement text, from the last name to the first, the
    // name the table manager uses for each name that differs from it.
    void vNormalizeFrom(CXYString<wchar_t>* psTexte, ITableManager* piGestionnaire);
    // Drops each name in order; a failure stops there, the names before it
    // stay dropped.
    void xExecute();

private:
    eDROP_TYPE m_eDrop = eDROP_TABLE;
    int32_t m_bSiExiste = 0;
    eDROP_OPTION m_eOption = eOPTION_AUCUNE;
    std::vector<CXYString<wchar_t>> m_tabNoms;
    std::vector<tagRECT> m_tabPositions;
    CInfoTokenTexte m_clTexte;
    ITableManager* m_piGestionnaire = nullptr;
};

class CRequeteDropIndex : public CCommandeSql {
public:
    CRequeteDropIndex(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys);
    ~CRequeteDropIndex() override;

    void SetParam(int bSiExiste, const wchar_t* pszIndex, const CInfoToken& clPositionIndex, const wchar_t* pszTable,
                  const CInfoToken& clPositionTable);

    const wchar_t* pszGetIndex() const { return m_sIndex.pszGet() ? m_sIndex.pszGet() : L""; }
    const wchar_t* pszGetTable() const { return m_sTable.pszGet() ? m_sTable.pszGet() : L""; }

    bool bVerification(CCorrecteurSql* pclCorrecteur) override;
    // "DROP INDEX [IF EXISTS ]index ON table".
    int bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) override;
    // For i = 0 the table and its position.
    const wchar_t* vpszGetDropObjectName(tagRECT& st, int i) override;
    void SetTableManager(ITableManager* pi) {
        if (pi) m_piGestionnaire = pi;
    }
    void xExecute();

private:
    int32_t m_bSiExiste = 0;
    CXYString<wchar_t> m_sIndex;
    CInfoToken m_clPositionIndex;
    CXYString<wchar_t> m_sTable;
    CInfoToken m_clPositionTable;
    INQTableDescription* m_piModifiee = nullptr;
    ITableManager* m_piGestionnaire = nullptr;
};
