// The SELECT statement's chain of data accesses: the tables' access (the
// older optimizer's analysis tree, or the join planner's tree), the
// engine's query result over it, a grouping or DISTINCT view when needed,
// then the union access over the statement and its UNION parts.
#include <memory>

#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/evaluables/Having.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/ErreurSQL.h"
#include "sql/noeuds/OpAnalyse.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/TableauGroupBy.h"
#include "sql/operandes/TableauTri.h"
#include "sql/optimiseur/NCartesien.h"
#include "sql/optimiseur/Selection.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/select/TableauTriVue.h"
#include "sql/select/detail/ArbreAnalyse.h"

using select_detail::LibereArbre;

namespace {

// The engine's refusal, thrown as the module's error. A refusal told only
// by the engine's own message is an execution error keeping that message;
// one that carries nothing is told as "not available".
[[noreturn]] void xErreurMoteur(CXError* pclErreur) {
    if (!pclErreur->bEstErreur() && pclErreur->nGetUserErrorCode() == 0) {
        const wchar_t* psz = pclErreur->pszGetSystemErrorMessage();
        if (!psz || !*psz) xThrowErrorSQL(7, 6, SQLERR_NON_DISPONIBLE);
        _CXErrorModule28 cl(SQLERR_EXECUTION);
        cl.SetSystemErrorMessage(psz);
        // The user sees what failed, not only that something did.
        cl.AddUserMessageNoFormat(psz);
        throw cl;
    }
    xThrowErrorSQL(pclErreur, 1);
}

}  // namespace

void CRequeteSelect::__CreeeGroupDataAccess(IDataAccess** ppiSortie, ITableManager* piGestionnaire,
                                            const wchar_t* pszNom, const CXYString<wchar_t>& sTexte, int nFlags,
                                            IDataAccess* piSource) {
    // HAVING without GROUP BY or aggregate groups every row into one.
    const bool bGroupe = !m_tabAgregats.empty() || nGetNbRubriqueGroupe() > 0 || pclGetHaving();
    CXError clErreur(&gstMyModuleInfo28);
    *ppiSortie = nullptr;
    if (!piGestionnaire->vbExecuteRequete(ppiSortie, this, pszNom, sTexte.pszGet(), static_cast<unsigned>(nFlags),
                                          piSource, bGroupe ? 1 : 0, &clErreur) ||
        !*ppiSortie)
        xErreurMoteur(&clErreur);
    const uint32_t dw = static_cast<uint32_t>(nFlags);
    int nModeVue = 0;
    if ((dw & 0x4000) && m_tabUnion.empty()) nModeVue = (dw & 0x8000) ? 2 : (dw & 0x80000000u) ? 3 : 1;
    IDataAccess* piVue = nullptr;
    if (bGroupe) piVue = piGestionnaire->vpiCreeVueGroupee(pszNom, *ppiSortie, this, nModeVue);
    else if (bDistinct()) piVue = piGestionnaire->vpiCreeVue(pszNom, *ppiSortie, L"*", nModeVue);
    if (!bGroupe && !bDistinct()) {
        // A plain result: the manager's snapshot applies DISTINCT and the
        // partial result after its sort.
        if (!m_tabUnion.empty()) _CreeVueUnion(*ppiSortie, dw);
        return;
    }
    // The result is read through its view only.
    (*ppiSortie)->dwRelease();
    *ppiSortie = piVue;
    if (!piVue) xThrowErrorSQL(7, 2, SQLERR_NON_DISPONIBLE);
    IDataAccess* pi = *ppiSortie;
    pi->SetQueryMode();
    pi->SetDistinctRecord(bDistinct() ? 1 : 0);
    const CInfoSelectPartiel* pclPartiel = pclGetSelectPartiel();
    const int nOffset = pclPartiel ? pclPartiel->nGetOffset() : 0;
    pi->SetPartOption(ePartiel());
    pi->SetPartNumber(nOffset + (pclPartiel ? pclPartiel->nGetNbEnreg() : 0));
    pi->SetPartOffset(nOffset);
    pi->SetPartPercent(bPourCent() ? 1 : 0);
    if (pclGetHaving()) {
        CHaving* pclHaving = xpclGetHaving(pi);
        pi->SetHaving(pclHaving);
        // The access keeps its own reference.
        if (pclHaving) pclHaving->dwRelease();
    }
    if (!m_tabUnion.empty()) _CreeVueUnion(pi, dw);
}

void CRequeteSelect::_CreeVueUnion(IDataAccess* pi, uint32_t dwFlags) {
    // The first member of a union is read by the union access as it is.
    CTableauTriVue clTri;
    int nMode = nModeVueDepuisFlags(dwFlags);
    if (bCountTrivial()) nMode |= 0x400000;
    pi->xHCreeVue(clTri.clFacade(), nullptr, nMode | 2, 0);
}

IDataAccess* CRequeteSelect::piCreeAccesUnion(ITableManager* piGestionnaire) {
    IDataAccess* pi = nullptr;
    if (bUnionMixte()) {
        // UNION parts, then UNION ALL parts: the distinct rows of the parts
        // up to the last UNION, then that union read as the statement's rows
        // beside the parts after it, every row kept.
        struct SEtape {
            int32_t& n;
            ~SEtape() { n = 0; }
        } etape{m_nEtapeUnion};
        s_Remplace(m_piAccesUnion, nullptr);
        etape.n = 1;
        if (IDataAccess* piTete = piGestionnaire->vpiCreeUnionRequete(this, pszGetNomUnion())) {
            piTete->SetDistinctRecord(1);
            // Read as part 0 of the second union (its own hold taken there).
            s_Remplace(m_piAccesUnion, piTete);
            piTete->dwRelease();
            etape.n = 2;
            pi = piGestionnaire->vpiCreeUnionRequete(this, pszGetNomUnion());
        }
    } else {
        pi = piGestionnaire->vpiCreeUnionRequete(this, pszGetNomUnion());
    }
    // The statement keeps its own hold; the caller gets the one made here.
    s_Remplace(m_piAccesUnion, pi);
    if (pi) pi->SetDistinctRecord(m_bUnionAll ? 0 : 1);
    return pi;
}

IDataAccess* CRequeteSelect::__CreeUnionDataAccess(ITableManager* piGestionnaire, int bExecute,
                                                   const CXYString<wchar_t>& sTexte, int nFlags, IDataAccess* piSource) {
    if (m_tabUnion.empty()) {
        if (piSource) piSource->AddRef();
        return piSource;
    }
    if (m_piDataAccess && m_piDataAccess->vbSnapShot() && !vbIsModeSearchOptimKVREQ() &&
        !(static_cast<uint32_t>(nFlags) & FLAGEXEC_SANS_REMPLISSAGE))
        m_piDataAccess->xHExecuteVue(nullptr);
    IDataAccess* pi = piCreeAccesUnion(piGestionnaire);
    // The engine refused the union (parts of different shapes): the
    // statement is in error, under its name.
    if (!pi) xThrowErrorSQL(7, 3, SQLERR_REQUETE, pszGetNomRequete(), L"");
    if (bExecute) {
        CXError clErreur(&gstMyModuleInfo28);
        IDataAccess* piSortie = pi;
        if (!piGestionnaire->vbExecuteRequete(&piSortie, this, pszGetNomRequete(), sTexte.pszGet(),
                                              static_cast<unsigned>(nFlags), pi, 0, &clErreur)) {
            s_Remplace(m_piAccesUnion, nullptr);
            pi->dwRelease();
            xErreurMoteur(&clErreur);
        }
        if (piSortie && piSortie != pi) {
            // The engine answered another access over the union: that one is
            // the result.
            s_Remplace(m_piAccesUnion, piSortie);
            pi->dwRelease();
            pi = piSortie;
        }
    }
    return pi;
}

IDataAccess* CRequeteSelect::pclCreeDataAccess_OldOptimizer(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                                            ITableManager* piGestionnaire,
                                                            CCorrecteurSqlNQExec* pclCorrecteur, int bExecuteUnion,
                                                            int nFlags) {
    if (!m_piDataAccess) {
        if (vnGetNbTable() == 0) return nullptr;
        // The tree decomposed and given its filters (bOptimise_OldOptimizer)
        // when there is one; without WHERE, a product of every table.
        std::unique_ptr<COpAnalyse> pArbre;
        if (m_pclArbre) {
            pArbre.reset(m_pclArbre);
            m_pclArbre = nullptr;
        } else {
            auto* pclSelection = new CSelection(nullptr, this);
            pclSelection->SetTable(vnGetNbTable());
            pclSelection->AjouteTable(0);
            pArbre.reset(pclSelection);
            pArbre.reset(pArbre.release()->CompleteTable());
        }
        IDataAccess* piTables = pArbre->pclCreeDataAccess(piGestionnaire, pclCorrecteur, vbIsModeSearchOptimKVREQ());
        if (!piTables) return nullptr;
        piTables->AddRef();
        IDataAccess* piGroupe = nullptr;
        try {
            __CreeeGroupDataAccess(&piGroupe, piGestionnaire, pszNom, sTexte, nFlags, piTables);
        } catch (...) {
            if (piGroupe) piGroupe->dwRelease();
            piTables->dwRelease();
            throw;
        }
        piTables->dwRelease();
        // The tree's accesses live with the statement.
        if (m_pclArbre && m_pfnLibereArbre) m_pfnLibereArbre(m_pclArbre);
        m_pclArbre = pArbre.release();
        m_pfnLibereArbre = LibereArbre;
        s_Remplace(m_piDataAccess, piGroupe);
        piGroupe->dwRelease();
        _SetDataAccessSR(m_piDataAccess);
    }
    return __CreeUnionDataAccess(piGestionnaire, bExecuteUnion, sTexte, nFlags, m_piDataAccess);
}

IDataAccess* CRequeteSelect::xpclCreeDataAccess(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                                CCorrecteurSqlNQExec* pclCorrecteur, int nOption, int nFlags,
                                                int* pbTriNecessaire) {
    ITableManager* piGestionnaire = pclCorrecteur->piGetTableManager();
    CXYString<wchar_t> sCle;
    const int bTri = xbRecupCleTri(pclCorrecteur, &sCle);
    if (pbTriNecessaire) *pbTriNecessaire = bTri;
    if (vnGetNbTable() == 0) return nullptr;
    CTString sCleTri(sCle.pszGet() ? sCle.pszGet() : L"");
    int bCleNonGardee = 0;
    CJoinPlanifier clPlan(this, piGestionnaire);
    clPlan.xRun(&sCleTri, &bCleNonGardee, 0, pclCorrecteur);
    IDataAccess* piTables = clPlan.piGetDataAccess();
    if (!piTables) return nullptr;
    // The planner could not read in the key's order: the view sorts.
    if (bCleNonGardee && pbTriNecessaire && m_pclTri && m_pclTri->nGetNbElement() > 0) *pbTriNecessaire = 1;
    IDataAccess* piGroupe = nullptr;
    __CreeeGroupDataAccess(&piGroupe, piGestionnaire, pszNom, sTexte, nFlags, piTables);
    s_Remplace(m_piDataAccess, piGroupe);
    piGroupe->dwRelease();
    _SetDataAccessSR(m_piDataAccess);
    return __CreeUnionDataAccess(piGestionnaire, nOption & 0x02, sTexte, nFlags, m_piDataAccess);
}
