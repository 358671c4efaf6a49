// CREATE TABLE: the definition form (columns and indexes described on an
// engine table description, checked column by column so that a refusal is
// reported at its column) and the query form (CREATE TABLE name [(aliases)]
// AS SELECT ..., the SELECT run into the new data file by the query
// manager).
#pragma once
#include <vector>

#include "sql/requetes/CommandeSql.h"

class CColonneDesc;
class CIndexDesc;
class CRequeteManager;
class INQTableDescription;
class ITableManager;

class CRequeteCreateTable : public CCommandeSql {
public:
    CRequeteCreateTable(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys);
    ~CRequeteCreateTable() override;

    // ---- Filled by the parser ----
    void SetName(const wchar_t* psz) { m_sNom = psz ? psz : L""; }
    CInfoToken& clGetPositionNom() { return m_clPositionNom; }
    // Takes the description over.
    void AjouteColonne(CColonneDesc* pcl) { m_tabColonnes.push_back(pcl); }
    void AjouteIndex(CIndexDesc* pcl) { m_tabIndex.push_back(pcl); }
    void AjouteAlias(const wchar_t* psz) { m_tabAlias.emplace_back(psz ? psz : L""); }
    // The query form: one reference on the SELECT, and the WITH [NO] DATA
    // option (1 by default).
    void SetRequeteSource(CCommandeSqlRub* pcl, int bAvecDonnees);

    const wchar_t* pszGetNom() const { return m_sNom.pszGet() ? m_sNom.pszGet() : L""; }
    int nGetNbColonne() const { return static_cast<int>(m_tabColonnes.size()); }
    CColonneDesc* pclGetColonne(int i) const { return m_tabColonnes[static_cast<size_t>(i)]; }
    int nGetNbIndex() const { return static_cast<int>(m_tabIndex.size()); }
    CIndexDesc* pclGetIndex(int i) const { return m_tabIndex[static_cast<size_t>(i)]; }
    int nGetNbAlias() const { return static_cast<int>(m_tabAlias.size()); }
    int bGetAvecDonnees() const { return m_bAvecDonnees; }
    const CInfoTokenTexte& clGetTokenTexte() const { return m_clTexte; }
    INQTableDescription* piGetDescription() const { return m_piDescription; }

    // ---- Statement operations ----
    // Ends the source query too (its data accesses go with it).
    void vTerm(int n) override;
    bool bVerification(CCorrecteurSql* pclCorrecteur) override;
    bool bVerifieADO(CCorrecteurSql* pclCorrecteur, CQuiExecute* pclPlace) override;
    // The statement as written.
    int bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) override;
    ICommandeSql* vpiGetReqSource() override;
    const wchar_t* vpszGetCreateAlterTableName(tagRECT& st) override;
    void SetTableManager(ITableManager* pi) {
        if (pi) m_piGestionnaire = pi;
    }
    void vSetTokenText(const CInfoTokenTexte& cl) override { m_clTexte = cl; }

    // Runs the statement: the query form when there is a source query.
    void xExecute(CRequeteManager* pclManager);

private:
    bool _bVerificationDefinition(CCorrecteurSql* pclCorrecteur);
    // A name "pk_%u" or "index_%u" that no composite index and no column
    // of the statement has.
    CXYString<wchar_t> _sNomIndex(bool bPrimaire) const;
    void _xExecuteDefinition();
    void _xExecuteRequete(CRequeteManager* pclManager);

    CXYString<wchar_t> m_sNom;
    CInfoToken m_clPositionNom;
    CInfoTokenTexte m_clTexte;
    std::vector<CColonneDesc*> m_tabColonnes;
    std::vector<CIndexDesc*> m_tabIndex;
    INQTableDescription* m_piDescription = nullptr;
    std::vector<CXYString<wchar_t>> m_tabAlias;
    CCommandeSqlRub* m_pclSource = nullptr;
    int32_t m_bAvecDonnees = 1;
    bool m_bDecrite = false;
    ITableManager* m_piGestionnaire = nullptr;
};
