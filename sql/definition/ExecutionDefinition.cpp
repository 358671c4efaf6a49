#include "sql/definition/ExecutionDefinition.h"

#include "sql/definition/RequeteAlterTable.h"
#include "sql/definition/RequeteCreateTable.h"
#include "sql/definition/RequeteDrop.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "base/abi/ITableManager.h"
#include "base/abi/IDataAccess.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"

namespace {

// The check with the table manager; its first error thrown at its place.
void xVerifie(CCommandeSql* pclRequete, CCorrecteurSql* pclCorrecteur, const CXYString<wchar_t>& sTexte,
              const wchar_t* pszNom) {
    if (pclRequete->bVerification(pclCorrecteur)) return;
    CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur();
    xThrowErrorSQL(sTexte.pszGet(), 1, pclErreurs, 1, 12, SQLERR_REQUETE, pszNom,
                   pclErreurs ? pclErreurs->pszGetMessage() : L"");
}

}  // namespace

// Defined here rather than with the statement: the query form goes through
// the query manager, which only the module and its dispatcher's tests link.
void CRequeteCreateTable::xExecute(CRequeteManager* pclManager) {
    if (m_pclSource) _xExecuteRequete(pclManager);
    else _xExecuteDefinition();
}

void CRequeteCreateTable::_xExecuteRequete(CRequeteManager* pclManager) {
    // The aliases name the select-list columns, and the SELECT runs into
    // the new table (0xC000: WITH NO DATA).
    for (size_t i = 0; i < m_tabAlias.size(); ++i) {
        CInfoSelect* pcl = m_pclSource->clGetTableauSelect().pclGet(static_cast<int>(i));
        if (pcl) pcl->SetAlias(m_tabAlias[i].pszGet());
    }
    // The query's result is named after the new table: the engine makes
    // its data file under that name.
    if (auto* pclSelect = dynamic_cast<CRequeteSelect*>(m_pclSource)) pclSelect->SetNomRequete(pszGetNom());
    IDataAccess* pi = pclManager->xpclGetTableAccesQuery(pszGetNom(), CXYString<wchar_t>(L""),
                                                         m_bAvecDonnees ? 0x4000 : 0xC000, m_piGestionnaire,
                                                         m_pclSource, 39, nullptr, nullptr);
    if (pi) pi->dwRelease();
    // An engine that made no data file of the result has not run the
    // statement: say so rather than report a table that is not there.
    if (!m_piGestionnaire || !m_piGestionnaire->vbTableExiste(pszGetNom()))
        xThrowErrorSQL(2, static_cast<unsigned>(eREQUETE_CREATE_TABLE), SQLERR_NON_DISPONIBLE);
}

void xExecuteDefinition(CRequeteManager* pclManager, CCommandeSql* pclRequete, ITableManager* piGestionnaire,
                        CCorrecteurSql* pclCorrecteur, const CXYString<wchar_t>& sTexte, const wchar_t* pszNom) {
    if (auto* pcl = dynamic_cast<CRequeteCreateTable*>(pclRequete)) {
        pcl->SetTableManager(piGestionnaire);
        if (!pcl->vpiGetReqSource()) xVerifie(pcl, pclCorrecteur, sTexte, pszNom);
        pcl->xExecute(pclManager);
    } else if (auto* pcl = dynamic_cast<CRequeteAlterTable*>(pclRequete)) {
        pcl->SetTableManager(piGestionnaire);
        xVerifie(pcl, pclCorrecteur, sTexte, pszNom);
        pcl->xExecute();
    } else if (auto* pcl = dynamic_cast<CRequeteDropIndex*>(pclRequete)) {
        pcl->SetTableManager(piGestionnaire);
        xVerifie(pcl, pclCorrecteur, sTexte, pszNom);
        pcl->xExecute();
    } else if (auto* pcl = dynamic_cast<CRequeteDrop*>(pclRequete)) {
        pcl->SetTableManager(piGestionnaire);
        pcl->xExecute();
    } else {
        // A statement parsed without this area's builder.
        xThrowErrorSQL(2, static_cast<unsigned>(pclRequete->eGetType()), SQLERR_NON_DISPONIBLE);
    }
}
