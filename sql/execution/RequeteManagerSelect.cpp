// The local SELECT path of the query manager: the statement's result with
// the snapshot and the sorted view it needs (sql/select).
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/select/ResultatSelect.h"

IDataAccess* CRequeteManager::__xpclGetTableAccessQueryNQSelect(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                                                int nFlags, ITableManager* piTableManager,
                                                                CCommandeSql* pclRequete, COptionExecution nOption,
                                                                const IQueryExecution* piExecution) {
    auto* pclSelect = pclComme<CRequeteSelect>(pclRequete);
    if (!pclSelect) xThrowErrorSQL(2, 1, SQLERR_NON_DISPONIBLE);
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, nullptr);
    CCorrecteurSqlNQExec clCorrecteur(&clErreurs, piTableManager);
    // The statement split into an implicit union runs again as a whole.
    const std::function<IDataAccess*(int)> fnRelance = [&](int nOptionRelance) {
        return xpclGetTableAccesQuery(pszNom, sTexte, nFlags, piTableManager, pclSelect, nOptionRelance, nullptr,
                                      piExecution);
    };
    return CResultatSelect::xpiGetTableAccessQueryNQSelect(pszNom, sTexte, static_cast<uint32_t>(nFlags), &clCorrecteur,
                                                           pclSelect, nOption, &fnRelance);
}
