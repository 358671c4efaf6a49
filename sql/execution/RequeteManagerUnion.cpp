// The dispatcher's steps that run the statements a SELECT reads from before
// the SELECT itself: its UNION parts and its FROM sub-queries (views
// included, once replaced by their definitions). Each runs through the
// dispatcher as a statement of its own and keeps its result; the FROM
// sub-queries' results are also handed to the table manager, which gives
// them back to the planner by the sub-query's alias.
#include <cwchar>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableManager.h"
#include "base/platform/GardeReference.h"
#include "sql/module/RequeteManager.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/sousrequetes/OpSousRequete.h"

namespace {

// A result read locally as a snapshot, filled now unless the statement
// leaves its results to be filled on first read.
void RemplitSnapshot(IDataAccess* pi, CCommandeSql* pclRequete, CCommandeSql* pclSource, int nFlags) {
    if (!pi || !pi->vbSnapShot() || pclRequete->pclGetSearchOptimContext() ||
        (static_cast<uint32_t>(nFlags) & CRequeteSelect::FLAGEXEC_SANS_REMPLISSAGE))
        return;
    if (pclSource->clGetQuiExecute().bExecuteOnNexquilServer(pclSource->pclGetSearchOptimContext()) ||
        pclSource->clGetQuiExecute().bExecuteADO(pclSource->pclGetSearchOptimContext()))
        return;
    pi->xHExecuteVue(nullptr);
}

std::wstring sFormate(const wchar_t* pszFormat, int n, const void* p) {
    wchar_t sz[96];
    if (n >= 0) std::swprintf(sz, 96, pszFormat, n, p);
    else std::swprintf(sz, 96, pszFormat, p);
    return sz;
}

// A sub-query of an expression runs through the dispatcher with the
// options of a nested statement (views replaced, checked, placed).
IDataAccess* piAccesSousRequete(CRequeteManager* pclManager, const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                int nFlags, ITableManager* piTables, CRequeteSelect* pclRequete) {
    return pclManager->xpclGetTableAccesQuery(pszNom, sTexte, nFlags, piTables, pclRequete, 15, nullptr, nullptr);
}
// The sub-query area reaches the dispatcher through its hook.
const bool s_bAccesSousRequete = (COpSousRequete::ms_pfnAccesRequete = piAccesSousRequete, true);

}  // namespace

int CRequeteManager::__xbExecuteUnion(const CXYString<wchar_t>& sTexte, int nFlags, ITableManager* piTableManager,
                                      CCommandeSql* pclRequete, const wchar_t* pszNom) {
    auto* pclSelect = pclComme<CRequeteSelect>(pclRequete);
    if (!pclSelect || pclSelect->nGetNbUnion() == 0) return 0;
    pclSelect->SetNomUnion(sFormate(L"UNION_%p", -1, pclSelect).c_str());
    const bool bServeur = pclSelect->clGetQuiExecute().bExecuteOnNexquilServer(pclSelect->pclGetSearchOptimContext());
    const COptionExecution nOption = bServeur ? 0x34 : 0x24;
    CTabFichierRequete& clFichiers = pclSelect->clGetTabFichierRequete();
    for (int n = 1; n <= pclSelect->nGetNbUnion(); ++n) {
        CRequeteSelect* pclPartie = pclSelect->pclGetUnion(n - 1);
        const std::wstring sNom = sFormate(L"UNION_SRC%d_%p", n, pclPartie);
        IDataAccess* pi = xpclGetTableAccesQuery(sNom.c_str(), sTexte, nFlags, piTableManager, pclPartie, nOption,
                                                 pszNom, nullptr);
        SGardeReferences<IDataAccess> garde;
        garde.v.push_back(pi);
        pclPartie->SetDataAccessUnion(pi);
        // The statement answers for the data files its parts read.
        pclPartie->InitTabFichierRequete(1);
        CTabFichierRequete& clPartie = pclPartie->clGetTabFichierRequete();
        for (int i = 0; i < clPartie.nGetNbElement(); ++i) {
            const CTString* ps = clPartie[i];
            if (ps && ps->pszGet() && clFichiers.nRecherche(ps->pszGet(), 0, 0) < 0) clFichiers.xAjoute(ps->pszGet());
        }
        RemplitSnapshot(pi, pclSelect, pclPartie, nFlags);
    }
    return 1;
}

int CRequeteManager::__xbExecuteRequeteFrom(const CXYString<wchar_t>& sTexte, int nFlags,
                                            ITableManager* piTableManager, CCommandeSql* pclRequete,
                                            COptionExecution nOption) {
    (void)sTexte;
    auto* pclRub = pclComme<CCommandeSqlRub>(pclRequete);
    if (!pclRub || pclRub->clGetSousRequetesFrom().nGetNbElement() == 0 || !piTableManager) return 0;
    piTableManager->vFinRequete();
    const bool bServeur = pclRequete->clGetQuiExecute().bExecuteOnNexquilServer(pclRequete->pclGetSearchOptimContext());
    const int eType = pclRequete->eGetType();
    int nOptionSous = 0x0A | (nOption & 0x10);
    if (!bServeur && (nOption & 0x04)) nOptionSous |= 0x04;
    if (eType == eREQUETE_UPDATE || eType == eREQUETE_INSERT || eType == eREQUETE_DELETE) nOptionSous |= 0x40;
    // Every sub-query runs before any result is handed over: a sub-query's
    // own FROM step starts with the manager's end of query, which would
    // drop the results handed before it.
    SGardeReferences<IDataAccess> resultats;
    const std::vector<CCommandeSqlRub*> tabSous = pclRub->clGetSousRequetesFrom().m_v;
    for (CCommandeSqlRub* pclSous : tabSous) {
        const wchar_t* pszAlias = pclSous->pszGetAliasSousRequete();
        const wchar_t* pszCode = pclSous->pszGetCodeSQLSousRequete();
        auto* pclSelect = pclComme<CRequeteSelect>(pclSous);
        // Its rows are found under its alias.
        if (pclSelect && !*pclSelect->pszGetNomRequete()) pclSelect->SetNomRequete(pszAlias);
        const CXYString<wchar_t> sCode(pszCode ? pszCode : L"");
        IDataAccess* pi = xpclGetTableAccesQuery(pszAlias, sCode, nFlags, piTableManager, pclSous,
                                                 static_cast<COptionExecution>(nOptionSous), nullptr, nullptr);
        resultats.v.push_back(pi);
        if (pszCode && *pszCode) RemplitSnapshot(pi, pclRequete, pclSous, nFlags);
        if (pclSelect) pclSelect->SetDataAccessFrom(pi);
    }
    for (IDataAccess*& pi : resultats.v) {
        if (pi) piTableManager->vRendAccesSousRequete(pi);
    }
    return 1;
}

void CRequeteManager::__xCreeDataAccessSousRequetes(CCommandeSql* pclRequete, int nFlags,
                                                    ITableManager* piTableManager) {
    auto* pclRub = pclComme<CCommandeSqlRub>(pclRequete);
    if (!pclRub) return;
    // A copy: a sub-query's run may add operators to the statement.
    const std::vector<COpSousRequete*> tab = pclRub->tabGetOpSousRequetes();
    for (COpSousRequete* pcl : tab)
        if (pcl) pcl->xCreeDataAccessSousRequete(this, nFlags, piTableManager);
}
