// CREATE VIEW, ALTER VIEW, CREATE [ALTER] MATERIALIZED VIEW and REFRESH
// MATERIALIZED VIEW (statement kind 11). The engine stores a view: the
// statement hands it the view's name and options, the SQL text of its query
// written over physical table names, and the tables the query reads. On
// local data files the check refuses it (SQL error 73): views live on a
// database server, or are created through a pass-through connection.
#pragma once
#include <cstdint>
#include <vector>

#include "base/strings/kldstr.h"
#include "sql/analyse/InfoToken.h"
#include "sql/requetes/CommandeSql.h"

class ITableManager;
class CCorrecteurSql;

class CRequeteCreateView : public CCommandeSql {
public:
    // The statement's kinds.
    static constexpr int32_t VUE = 0;
    static constexpr int32_t VUE_MATERIALISEE = 1;
    static constexpr int32_t RAFRAICHISSEMENT = 2;

    CRequeteCreateView(int bLitU, const CCompatAnsiUnicode& cl, eOptimizerVersion eV, int bPhys)
        : CCommandeSql(bLitU, cl, eV, bPhys) {
        m_eType = eREQUETE_CREATE_VIEW;
    }
    ~CRequeteCreateView() override;

    // ---- Filled by the parser ----
    // The kind (0 or 1), the ALTER flag and the name (empty: none).
    void CreateView(int bMaterialisee, int bAlter, const wchar_t* pszNom, const CInfoToken& clPosition);
    // REFRESH MATERIALIZED VIEW name [WITH [NO] DATA]: WITH NO DATA empties
    // the view's rows rather than being dropped.
    void RefreshMaterializedView(const wchar_t* pszNom, const CInfoToken& clPosition, int bAvecDonnees);
    // The query (one reference taken, a previous one released), WITH CHECK
    // OPTION and the with-data option (0 for WITH NO DATA).
    void SetViewQueryAndOption(CRequeteSelect* pclRequete, const CInfoToken& clPosition, int bCheckOption,
                               int bAvecDonnees);
    void AjouteAlias(const wchar_t* pszAlias) { m_tabAlias.emplace_back(pszAlias ? pszAlias : L""); }
    // WITH UUID = '...': kept without its enclosing apostrophes.
    void SetAnaGuidAndVersion(const wchar_t* pszTexte);
    void vSetTableManager(ITableManager* pi) { m_piGestionnaire = pi; }

    // ---- Read back ----
    int32_t eGetGenre() const { return m_eGenre; }
    bool bAlter() const { return m_bAlter != 0; }
    bool bCheckOption() const { return m_bCheckOption != 0; }
    bool bAvecDonnees() const { return m_bAvecDonnees != 0; }
    const wchar_t* pszGetNom() const { return m_sNom.pszGet() ? m_sNom.pszGet() : L""; }
    const wchar_t* pszGetIdentifiant() const { return m_sIdentifiant.pszGet() ? m_sIdentifiant.pszGet() : L""; }
    int nGetNbAlias() const { return static_cast<int>(m_tabAlias.size()); }
    CRequeteSelect* pclGetRequete() const { return m_pclRequete; }

    // ---- Statement overrides ----
    void vTerm(int n) override;
    // In edit mode, on the server or through a pass-through connection the
    // check passes (on the server the query's data files become the
    // statement's); on local data files SQL error 73 at the view's name.
    bool bVerification(CCorrecteurSql* pclCorrecteur) override;
    // The view query decides the statement's place (not for a refresh).
    bool bVerifieADO(CCorrecteurSql* pclCorrecteur, CQuiExecute* pclPlace) override;
    int bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) override;
    ICommandeSql* vpiGetReqSource() override;

    // ---- Preparation and execution ----
    // Makes the prepared query: a duplicate of the view query in which the
    // views read keep their names, the select list as checked (views
    // replaced), the aliases given to its columns. False with the error
    // raised through the checker (71: more aliases than columns).
    bool bPrepare(CCorrecteurSql* pclCorrecteur);
    // The view's text over physical names, as the engine stores it
    // (prepares first when not done; a failure is thrown).
    CXYString<wchar_t> csGetViewSQL();
    // Creates (kinds 0 and 1) or refreshes (kind 2) through the table
    // manager; a refusal is thrown as the module's error.
    void xExecute();

private:
    void __xPrepare();
    void __xExecuteCreate();
    void __xExecuteRefresh();
    static void s_Remplace(CRequeteSelect*& pclChamp, CRequeteSelect* pcl);

    CRequeteSelect* m_pclRequete = nullptr;
    CRequeteSelect* m_pclPrepare = nullptr;
    CXYString<wchar_t> m_sNom;
    CInfoToken m_clPositionNom;
    std::vector<CXYString<wchar_t>> m_tabAlias;
    CInfoToken m_clPositionRequete;
    int32_t m_eGenre = VUE;
    int32_t m_bCheckOption = 0;
    int32_t m_bAvecDonnees = 1;
    int32_t m_bAlter = 0;
    CXYString<wchar_t> m_sIdentifiant;
    ITableManager* m_piGestionnaire = nullptr;
};
