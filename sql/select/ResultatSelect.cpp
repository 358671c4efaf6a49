// The local SELECT result: the statement's access, a snapshot of it and a
// sorted view over that, by the flags word of the query and the execution
// option.
#include "sql/select/ResultatSelect.h"

#include <cwchar>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "base/platform/GardeReference.h"
#include "base/strings/Tstring.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/JointureParser.h"
#include "sql/operandes/TableauTri.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/select/TableauTriVue.h"

namespace {

// Flags word bits read here.
constexpr uint32_t FLAG_SANS_TRI = 0x1;
constexpr uint32_t FLAG_INTERRUPTIBLE = 0x2;
constexpr uint32_t FLAG_SANS_COPIE = 0x8;
constexpr uint32_t FLAG_VUE = 0x4000;
constexpr uint32_t FLAG_VUE_REQUETE = 0x8000;
constexpr uint32_t FLAG_UNION_PARTIES = 0x80000;
constexpr uint32_t FLAG_TELEMETRIE = 0x800000;
constexpr uint32_t FLAG_SANS_REMPLISSAGE = 0x1000000;
constexpr uint32_t FLAG_ACCES_SEUL = 0x20000000;
// The engine's access kind that is executed into before its snapshot.
constexpr int ACCES_A_EXECUTER = 12;

}  // namespace

int CResultatSelect::s_nModeSnapshot(uint32_t dwFlags) {
    if (!(dwFlags & FLAG_VUE)) return 0;
    if (dwFlags & FLAG_VUE_REQUETE) return 2;
    return (dwFlags & 0x80000000u) ? 3 : 1;
}

IDataAccess* CResultatSelect::xpiGetTableAccessQueryNQSelect(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                                             uint32_t dwFlags, CCorrecteurSqlNQExec* pclCorrecteur,
                                                             CRequeteSelect* pclSelect, int nOption,
                                                             const std::function<IDataAccess*(int)>* pfnRelance,
                                                             bool bMinMax) {
    ITableManager* piGestionnaire = pclCorrecteur->piGetTableManager();
    const bool bRemplit = (nOption & OPTION_REMPLIT) != 0;
    const bool bUnion = pclSelect->nGetNbUnion() > 0;
    const uint32_t dwFlagsAcces = bUnion ? (dwFlags & ~FLAG_UNION_PARTIES) : dwFlags;
    // The result is filled here: the only place where an empty result of
    // MIN or MAX read as one record can be seen and answered.
    const bool bCorrele = (pclSelect->nGetFlagsRub() & CCommandeSqlRub::RUB_CORRELATION) != 0;
    const bool bRemplieIci = !(nOption & OPTION_SANS_EXECUTION) && !pclSelect->vbExecuteADO() &&
                             !pclSelect->vbExecuteOnNexquilServer() && bRemplit && !bCorrele &&
                             !pclSelect->pclGetSearchOptimContext() &&
                             !(dwFlags & (FLAG_SANS_REMPLISSAGE | FLAG_ACCES_SEUL | FLAG_SANS_TRI));
    // The copy of the statement as written, ended (as the query manager
    // ends the statements it runs) and released on every way out.
    struct STelQuel {
        CRequeteSelect* pcl = nullptr;
        ~STelQuel() {
            if (!pcl) return;
            pcl->vTerm(1);
            pcl->dwRelease();
        }
    } telQuel;
    if (bMinMax && bRemplieIci && pclSelect->OptimiseMinMax(piGestionnaire, &telQuel.pcl) && telQuel.pcl) {
        telQuel.pcl->vSetTableManager(piGestionnaire);
        telQuel.pcl->SetNomRequete(pclSelect->pszGetNomRequete());
    }
    // The statement as written answers when the record read is missing.
    const auto xpiTelQuelSiVide = [&](IDataAccess* piResultat) -> IDataAccess* {
        if (!telQuel.pcl || !piResultat || piResultat->xllHNbEnr(1, 1) != 0) return piResultat;
        piResultat->dwRelease();
        return xpiGetTableAccessQueryNQSelect(pszNom, sTexte, dwFlags, pclCorrecteur, telQuel.pcl, nOption, nullptr,
                                              false);
    };
    pclSelect->Analyse(piGestionnaire);
    // The condition in its analysis form, which the planner reads (once:
    // the form of a prepared condition is itself).
    pclSelect->InitAnalyseFiltre();
    for (CJointureParser* pclJointure : pclSelect->tabGetJointures()) pclJointure->InitAnalyse();
    int bTri = 0;
    SGardeReference<IDataAccess> acces;
    if (pclSelect->bOldQueryOptimizer()) {
        CXYString<wchar_t> sCle;
        bTri = pclSelect->xbRecupCleTri(pclCorrecteur, &sCle);
        // The WHERE condition's tree, decomposed and given its filters; the
        // tables are read in the key that gives ORDER BY only when the
        // filters kept it, else ORDER BY is sorted.
        pclSelect->AnalyseOldOptimizer();
        // A union of branches: each branch a UNION part, the whole run again
        // through the dispatcher, which checks the parts. The statement was
        // checked already: checked again it would take its FROM
        // sub-queries into its FROM list a second time.
        if (pfnRelance && *pfnRelance && !bUnion && pclSelect->xbDecoupeUnionImplicite())
            return xpiTelQuelSiVide((*pfnRelance)(bRemplit ? 0x06 : 0x04));
        CTString sCleTri(sCle.pszGet() ? sCle.pszGet() : L"");
        if (!pclSelect->bOptimise_OldOptimizer(piGestionnaire, pclCorrecteur, &sCleTri) && sCle.pszGet() &&
            *sCle.pszGet())
            bTri = 1;
        acces.pi = pclSelect->pclCreeDataAccess_OldOptimizer(pszNom, sTexte, piGestionnaire, pclCorrecteur,
                                                             bRemplit ? 1 : 0, static_cast<int>(dwFlagsAcces));
    } else {
        acces.pi = pclSelect->xpclCreeDataAccess(pszNom, sTexte, pclCorrecteur, nOption,
                                                 static_cast<int>(dwFlagsAcces), &bTri);
    }
    pclSelect->SetFlagsExecution(dwFlags);
    if (!acces.pi) return nullptr;
    if ((dwFlags & FLAG_SANS_TRI) || !bRemplit) bTri = 0;
    if ((dwFlags & FLAG_ACCES_SEUL) || pclSelect->pclGetSearchOptimContext()) return acces.piRend();

    const bool bDistinct = pclSelect->bDistinct();
    const CInfoSelectPartiel* pclPartiel = pclSelect->pclGetSelectPartiel();
    const bool bPartiel = pclSelect->ePartiel() != eSELECTPARTIEL_AUCUN;
    const bool bUnionAll = pclSelect->vbIsUnionAll();
    const bool bUnionRemplie = bRemplit && bUnion;

    // The snapshot: the rows copied so that they can be sorted, made
    // distinct or cut.
    SGardeReference<IDataAccess> vue;
    const bool bSnapshot = acces.pi->vbSnapShot();
    const bool bCopie = bUnionRemplie ? !(bUnionAll && (dwFlags & FLAG_SANS_COPIE))
                                      : (!(dwFlags & FLAG_SANS_COPIE) || bTri || bDistinct || bPartiel);
    if (!bSnapshot && bCopie) {
        CXYString<wchar_t> sNom(pclSelect->pszGetNomRequete());
        if (!sNom.pszGet() || !*sNom.pszGet()) {
            wchar_t sz[64];
            std::swprintf(sz, 64, L"SnapShot_%p", static_cast<void*>(pclSelect));
            sNom = CXYString<wchar_t>(sz);
        }
        if (acces.pi->eGetAccessType() == ACCES_A_EXECUTER) {
            CXError clErreur(&gstMyModuleInfo28);
            IDataAccess* piSortie = nullptr;
            if (!piGestionnaire->vbExecuteRequete(&piSortie, pclSelect, sNom.pszGet(), sTexte.pszGet(), dwFlags,
                                                  acces.pi, 1, &clErreur) ||
                !piSortie)
                xThrowErrorSQL(&clErreur, 1);
            acces.pi->dwRelease();
            acces.pi = piSortie;
        }
        vue.pi = piGestionnaire->vpiCreeVue(sNom.pszGet(), acces.pi, L"*", s_nModeSnapshot(dwFlags));
        if (!vue.pi) xThrowErrorSQL(7, 5, SQLERR_NON_DISPONIBLE);
        const int nOffset = pclPartiel ? pclPartiel->nGetOffset() : 0;
        vue.pi->SetBreakable((dwFlags & FLAG_INTERRUPTIBLE) ? 1 : 0);
        vue.pi->SetQueryMode();
        // Over a written UNION the first part's DISTINCT is its own (its
        // access has it already): the union's rows are distinct unless
        // UNION ALL. The parts of an implicit union are one statement.
        const bool bImplicite = pclSelect->bUnionImplicite();
        vue.pi->SetDistinctRecord(bUnionRemplie ? (bImplicite ? bDistinct : !bUnionAll) : bDistinct);
        vue.pi->SetPartOption(pclSelect->ePartiel());
        vue.pi->SetPartNumber(nOffset + (pclPartiel ? pclPartiel->nGetNbEnreg() : 0));
        vue.pi->SetPartOffset(nOffset);
        vue.pi->SetPartPercent(pclSelect->bPourCent() ? 1 : 0);
    } else if (bSnapshot) {
        acces.pi->AddRef();
        vue.pi = acces.pi;
    }

    // The sorted view.
    CTableauTriVue clTri;
    if (!(dwFlags & FLAG_SANS_COPIE) || bTri) pclSelect->xFillTabSortItem(clTri.ptab());
    const bool bVueTriee =
        vue.pi && (bUnionRemplie ? (!bUnionAll || !(dwFlags & FLAG_SANS_COPIE))
                                 : (!(dwFlags & FLAG_SANS_COPIE) || bTri || bDistinct || bPartiel || bSnapshot));
    if (!bVueTriee) return acces.piRend();
    // Correlated with the outer row, the view fills itself again on every
    // first read (the flag: the outer table may have no number of its own).
    int nMode = nModeVueDepuisFlags(dwFlags);
    if (bCorrele || (dwFlags & FLAG_VUE)) nMode |= 0x1000;
    if (!bUnion && pclSelect->bCountTrivial()) nMode |= 0x400000;
    vue.pi->xHCreeVue(clTri.clFacade(), nullptr, nMode | 2, 0);
    if (!(nOption & OPTION_SANS_EXECUTION) && !pclSelect->vbExecuteADO() && !pclSelect->vbExecuteOnNexquilServer() &&
        bRemplit && !bCorrele && !pclSelect->pclGetSearchOptimContext() && !(dwFlags & FLAG_SANS_REMPLISSAGE)) {
        if ((dwFlags & FLAG_TELEMETRIE) && (nOption & OPTION_TELEMETRIE)) vue.pi->vInitTelemetry();
        vue.pi->xHExecuteVue(nullptr);
    }
    return xpiTelQuelSiVide(vue.piRend());
}
