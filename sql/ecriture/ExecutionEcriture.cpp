#include "sql/ecriture/ExecutionEcriture.h"

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "base/platform/GardeReference.h"
#include "sql/analyse/ParserSql.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/InfoInsertion.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/TableauAffectation.h"
#include "sql/operandes/TableauInsertion.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/RequetesEcriture.h"
#include "sql/select/ResultatSelect.h"

namespace {

// The query manager running the statement being written (set for the
// time of xExecuteEcriture; a rewritten statement runs through it).
thread_local CRequeteManager* t_pclManager = nullptr;

[[noreturn]] void xNonDisponible(int eType) { xThrowErrorSQL(2, static_cast<unsigned>(eType), SQLERR_NON_DISPONIBLE); }

// An engine's refusal as the module's error: the engine's own user error
// as it is, else the statement error 28000002 carrying the engine's message
// (a message alone would read as success to the caller).
[[noreturn]] void xRefus(CXError& clErreur, const wchar_t* pszNom, unsigned nLieu) {
    if (clErreur.nGetUserErrorCode()) xThrowErrorSQL(&clErreur, 0);
    const wchar_t* psz = clErreur.pszGetSystemErrorMessage();
    xThrowErrorSQL(2, nLieu, SQLERR_REQUETE, pszNom ? pszNom : L"", psz ? psz : L"");
}

// The table manager's execute operation over the statement; its refusal is
// thrown with the engine's error.
void xExecuteRequete(ITableManager* piGestionnaire, ICommandeSql* piRequete, const wchar_t* pszNom,
                     const CXYString<wchar_t>& sTexte, int nFlags, IDataAccess* piSource) {
    CXError clErreur(&gstMyModuleInfo28);
    IDataAccess* piSortie = nullptr;
    const bool b = piGestionnaire->vbExecuteRequete(&piSortie, piRequete, pszNom, sTexte.pszGet() ? sTexte.pszGet() : L"",
                                                   static_cast<unsigned>(nFlags), piSource, 0, &clErreur);
    if (piSortie) piSortie->dwRelease();
    if (!b) xRefus(clErreur, pszNom, 22);
}

// The name a SELECT item of a view shows: its alias, else its column's name.
const wchar_t* pszNomVue(const CInfoSelect* pcl) {
    if (pcl->pszGetNom() && *pcl->pszGetNom()) return pcl->pszGetNom();
    return pcl->pclGetColonne() ? pcl->pclGetColonne()->pszGetNom() : L"";
}

// A FROM sub-query that is a view read under its own name: the alias names
// a view of the table manager whose text is the sub-query's own. (Under
// another alias the view's name is not known.)
bool bVueSousSonNom(CInfoFrom* pclFrom, ITableManager* piGestionnaire) {
    CCommandeSqlRub* pclSous = pclFrom->pclGetSousRequete();
    if (!piGestionnaire || !pclSous || !(pclSous->nGetFlagsRub() & CCommandeSqlRub::RUB_VUE)) return false;
    const wchar_t* pszCode = pclSous->pszGetCodeSQLSousRequete();
    CXYString<wchar_t> sTexte;
    CXError clErreur(&gstMyModuleInfo28);
    return pszCode && piGestionnaire->vbEstVue(pclFrom->pszAlias(), &sTexte, &clErreur) && sTexte.pszGet() &&
           std::wcscmp(sTexte.pszGet(), pszCode) == 0;
}

// The one table of a view or FROM sub-query read back as it stands: a single
// FROM table (under its name or an alias) or a view read under its own name,
// every column a column of it (renamed or not) or an expression over its
// columns. Null for any other shape. A view over a view is written again on
// the inner view, which the dispatcher then writes through in turn.
CInfoFrom* pclTableVue(CRequeteSelect* pclVue, ITableManager* piGestionnaire) {
    if (!pclVue || pclVue->nGetNbReqUnion() > 1 || pclVue->pclGetHaving() ||
        pclVue->clGetTableauFrom().nGetNbElement() != 1)
        return nullptr;
    // Rows the view leaves out by grouping, DISTINCT or a partial selection
    // cannot be told from the others by a condition.
    if (pclVue->bDistinct() || pclVue->ePartiel() != 0 || pclVue->nGetNbRubriqueGroupe() > 0) return nullptr;
    // A sub-query of the view's own expressions would be run by the
    // rewritten statement with other outer rows.
    if (!pclVue->tabGetOpSousRequetes().empty()) return nullptr;
    CInfoFrom* pclTable = pclVue->clGetTableauFrom().pclGet(0);
    if (!pclTable) return nullptr;
    const int nSous = pclVue->clGetSousRequetesFrom().nGetNbElement();
    if (pclTable->bEstSousRequete() ? nSous != 1 || !bVueSousSonNom(pclTable, piGestionnaire) : nSous != 0)
        return nullptr;
    CTableauSelect& clSelect = pclVue->clGetTableauSelect();
    for (int i = 0; i < clSelect.nGetNbElement(); ++i) {
        CInfoSelect* pcl = clSelect.pclGet(i);
        if (!pcl) return nullptr;
        const bool bColonne = pcl->eGetGenre() == CInfoSelect::eCOLONNE && pcl->pclGetColonne();
        if (!bColonne && !pcl->pclGetExpression()) return nullptr;
    }
    return pclTable;
}

// The target of the statement written again: the table (or inner view) by
// its name, with its alias for UPDATE and DELETE.
void EcritCible(const CInfoFrom* pclTable, bool bAlias, CXYString<wchar_t>* ps) {
    CColonne::AvecSeparateurEspace(pclTable->pszNom(), ps);
    ps->nConcat(L" ");
    if (bAlias && *pclTable->pszAlias() && wcscasecmp(pclTable->pszAlias(), pclTable->pszNom()) != 0) {
        CColonne::AvecSeparateurEspace(pclTable->pszAlias(), ps);
        ps->nConcat(L" ");
    }
}

void xExecuteTexte(const CXYString<wchar_t>& s, const wchar_t* pszNom, int nFlags, ITableManager* piGestionnaire,
                   CCorrecteurSqlNQExec* pclCorrecteur);

// The statement's columns (all of them the view's: a sub-query of the
// statement is written as it stands) renamed to the view's table and to the
// column each view column reads, for the time the statement's text is
// written on that table; the destructor gives them back their names. A
// column that shows an expression of the view takes a stand-in name that
// Remplace() then changes, in the written text, for that expression.
class CRenommageVue {
public:
    // The view's table keeps its alias in the statement written again (the
    // view's condition and expressions name it so).
    CRenommageVue(CRequeteSelect* pclVue, const CInfoFrom* pclTable) : m_pclVue(pclVue), m_pclTable(pclTable) {}
    ~CRenommageVue() {
        for (SAncien& st : m_tab) {
            st.pclColonne->SetNomColonne(st.sNom.pszGet());
            st.pclColonne->SetNomTable(st.sTable.pszGet());
            st.pclColonne->SetNomAliasTable(st.sAlias.pszGet());
        }
    }
    CRenommageVue(const CRenommageVue&) = delete;
    CRenommageVue& operator=(const CRenommageVue&) = delete;

    // False when a view expression cannot be written as text.
    bool bRenomme(CColonne* pclColonne) {
        if (!pclColonne) return true;
        CTableauSelect& clSelect = m_pclVue->clGetTableauSelect();
        for (int i = 0; i < clSelect.nGetNbElement(); ++i) {
            CInfoSelect* pcl = clSelect.pclGet(i);
            if (wcscasecmp(pszNomVue(pcl), pclColonne->pszGetNom()) != 0) continue;
            m_tab.push_back({pclColonne, CXYString<wchar_t>(pclColonne->pszGetNom()),
                             CXYString<wchar_t>(pclColonne->pszGetTable()),
                             CXYString<wchar_t>(pclColonne->pszGetAliasSeul())});
            if (const CColonne* pclSource = pcl->eGetGenre() == CInfoSelect::eCOLONNE ? pcl->pclGetColonne() : nullptr) {
                pclColonne->SetNomColonne(pclSource->pszGetNom());
                if (!CXYString<wchar_t>(pclColonne->pszGetTable()).bEstVide()) {
                    pclColonne->SetNomTable(m_pclTable->pszNom());
                    pclColonne->SetNomAliasTable(m_pclTable->pszAlias());
                }
                return true;
            }
            CXYString<wchar_t> sExpression(L"(");
            if (!pcl->pclGetExpression()->vbGetSQL(&sExpression, nullptr, CGetSqlFlags())) return false;
            sExpression.nConcat(L")");
            wchar_t sz[96];
            std::swprintf(sz, 96, L"KVVUECALCULEE_%p_%zu", static_cast<void*>(this), m_tabCalculees.size());
            m_tabCalculees.push_back({sz, std::wstring(sExpression.pszGet() ? sExpression.pszGet() : L"")});
            pclColonne->SetNomColonne(sz);
            pclColonne->SetNomTable(L"");
            pclColonne->SetNomAliasTable(L"");
            return true;
        }
        return true;
    }
    bool bRenomme(COpExpression* pclExpression) {
        if (!pclExpression) return true;
        if (auto* pcl = dynamic_cast<COpColonne*>(pclExpression)) return bRenomme(pcl->pclGetColonne());
        unsigned n = 0;
        while (COpExpression* pcl = pclExpression->vpclGetOperande(n))
            if (!bRenomme(pcl)) return false;
        return true;
    }
    // The view's expressions in place of their stand-in names.
    void Remplace(CXYString<wchar_t>* ps) const {
        if (m_tabCalculees.empty()) return;
        std::wstring s(ps->pszGet() ? ps->pszGet() : L"");
        for (const auto& [sNom, sExpression] : m_tabCalculees)
            for (size_t n = s.find(sNom); n != std::wstring::npos; n = s.find(sNom, n + sExpression.size()))
                s.replace(n, sNom.size(), sExpression);
        *ps = CXYString<wchar_t>(s.c_str());
    }

private:
    struct SAncien {
        CColonne* pclColonne;
        CXYString<wchar_t> sNom, sTable, sAlias;
    };
    CRequeteSelect* m_pclVue;
    const CInfoFrom* m_pclTable;
    std::vector<SAncien> m_tab;
    std::vector<std::pair<std::wstring, std::wstring>> m_tabCalculees;
};

// An UPDATE or DELETE through a view over one table: the same statement on
// the view's table, the view's condition added to its own (so that only the
// rows the view shows are written), parsed, verified and run in its place.
// False when the view has another shape.
bool bEcritParVue(CCommandeSqlWhere* pclRequete, CTableauAffectation* pclAffectations, const wchar_t* pszNom,
                  int nFlags, ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur) {
    if (pclRequete->clGetSousRequetesFrom().nGetNbElement() != 1 || pclRequete->clGetTableauFrom().nGetNbElement() != 1)
        return false;
    auto* pclVue = dynamic_cast<CRequeteSelect*>(pclRequete->clGetSousRequetesFrom().pclGet(0));
    CInfoFrom* pclTable = pclTableVue(pclVue, piGestionnaire);
    if (!pclTable) return false;
    CRenommageVue clRenommage(pclVue, pclTable);
    if (pclAffectations)
        for (int i = 0; i < pclAffectations->nGetNbElement(); ++i) {
            if (!clRenommage.bRenomme((*pclAffectations)[i]->pclGetColonne()) ||
                !clRenommage.bRenomme((*pclAffectations)[i]->pclGetExpression()))
                return false;
        }
    if (!clRenommage.bRenomme(pclRequete->pclGetWhere())) return false;
    const CGetSqlFlags clFlags;
    CXYString<wchar_t> s(pclAffectations ? L"UPDATE " : L"DELETE FROM ");
    EcritCible(pclTable, true, &s);
    if (pclAffectations) {
        s.nConcat(L" ");
        if (!pclAffectations->bGetSQL(&s)) return false;
    }
    COpExpression* pclWhereVue = pclVue->pclGetWhere();
    COpExpression* pclWhere = pclRequete->pclGetWhere();
    if (pclWhereVue || pclWhere) s.nConcat(L" WHERE ");
    if (pclWhereVue) {
        s.nConcat(L"(");
        if (!pclWhereVue->vbGetSQL(&s, nullptr, clFlags)) return false;
        s.nConcat(L")");
    }
    if (pclWhereVue && pclWhere) s.nConcat(L" AND ");
    if (pclWhere) {
        s.nConcat(L"(");
        if (!pclWhere->vbGetSQL(&s, nullptr, clFlags)) return false;
        s.nConcat(L")");
    }
    clRenommage.Remplace(&s);
    xExecuteTexte(s, pszNom, nFlags, piGestionnaire, pclCorrecteur);
    return true;
}

// A writing statement given as text (one that this module wrote) parsed,
// verified and run.
void xExecuteTexte(const CXYString<wchar_t>& s, const wchar_t* pszNom, int nFlags, ITableManager* piGestionnaire,
                   CCorrecteurSqlNQExec* pclCorrecteur) {
    // Parsed with an error manager of its own: the statement's check may
    // have left warnings in the caller's.
    CSqlErreur clErreursTexte(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CParserSql clParser(s, &clErreursTexte, 1);
    clParser.SetParametresRequete(0, 0, eOPTIMIZER_NOUVEAU, 0, 0);
    if (!SectionCritique_bParse(&clParser) || clParser.nGetNbRequete() != 1)
        xThrowErrorSQL(s.pszGet(), 1, &clErreursTexte, 1, 3, SQLERR_REQUETE, pszNom ? pszNom : L"",
                       clErreursTexte.pszGetMessage());
    CSqlErreur* pclErreurs = pclCorrecteur->pclGetErreur();
    CCommandeSql* pclSurTable = clParser.pclGetRequete(0);
    if (SEcritureParTexte::ms_pfnExecute && t_pclManager) {
        // Ended on every way out, before the parser lets it go.
        struct STerme {
            CCommandeSql* pcl;
            ~STerme() { pcl->vTerm(1); }
        } clTerme{pclSurTable};
        auto* pclRub = dynamic_cast<CCommandeSqlRub*>(pclSurTable);
        if (pclRub) pclRub->vSetTableManager(piGestionnaire);
        try {
            SEcritureParTexte::ms_pfnExecute(t_pclManager, pclSurTable, pszNom, s, nFlags, piGestionnaire);
        } catch (...) {
            // The sub-queries' accesses built before the error go with it.
            if (pclRub) pclRub->LacheAccesSousRequetes();
            throw;
        }
        return;
    }
    if (!pclSurTable->bVerifieADO(pclCorrecteur, &pclSurTable->clGetQuiExecute()))
        xThrowErrorSQL(s.pszGet(), 1, pclErreurs, 1, 3, SQLERR_REQUETE, pszNom ? pszNom : L"",
                       pclErreurs->pszGetMessage());
    xExecuteEcriture(nullptr, pclSurTable, pszNom, s, nFlags, piGestionnaire, pclCorrecteur);
}

// An INSERT through a view over one table: the same rows inserted in that
// table, each column written under the name of the table's column that the
// view column reads. sValeurs is the statement's VALUES part or source
// query. False when the view has another shape.
bool bInsereParVue(CCommandeSqlRub* pclRequete, const CXYString<wchar_t>& sValeurs, const wchar_t* pszNom, int nFlags,
                   ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur) {
    CRequeteSelect* pclVue = nullptr;
    CTableauSousRequete& clSous = pclRequete->clGetSousRequetesFrom();
    for (int i = 0; i < clSous.nGetNbElement() && !pclVue; ++i) {
        auto* pcl = dynamic_cast<CRequeteSelect*>(clSous.pclGet(i));
        if (pcl && (pcl->nGetFlagsRub() & CCommandeSqlRub::RUB_VUE) != 0) pclVue = pcl;
    }
    CInfoFrom* pclTable = pclTableVue(pclVue, piGestionnaire);
    CTableauSelect& clColonnes = pclRequete->clGetTableauSelect();
    if (!pclTable || clColonnes.nGetNbElement() == 0) return false;
    CXYString<wchar_t> s(L"INSERT INTO ");
    EcritCible(pclTable, false, &s);
    s.nConcat(L"(");
    CTableauSelect& clVue = pclVue->clGetTableauSelect();
    for (int i = 0; i < clColonnes.nGetNbElement(); ++i) {
        const wchar_t* pszColonne = pclRequete->pszGetNomSelectOrigine(i);
        const wchar_t* pszSource = nullptr;
        for (int j = 0; pszColonne && !pszSource && j < clVue.nGetNbElement(); ++j) {
            CInfoSelect* pcl = clVue.pclGet(j);
            // A column showing an expression is refused by the view's check.
            if (pcl->eGetGenre() == CInfoSelect::eCOLONNE && wcscasecmp(pszNomVue(pcl), pszColonne) == 0)
                pszSource = pcl->pclGetColonne()->pszGetNom();
        }
        if (!pszSource) return false;
        if (i) s.nConcat(L", ");
        CColonne::AvecSeparateurEspace(pszSource, &s);
    }
    s.nConcat(L") ");
    s.nConcat(sValeurs.pszGet() ? sValeurs.pszGet() : L"");
    xExecuteTexte(s, pszNom, nFlags, piGestionnaire, pclCorrecteur);
    return true;
}

// Writing through the FROM sub-queries of a statement (views replaced by
// their definitions): each view must pass the updatable-view check with the
// columns written (error 74 otherwise), and each column written must be one
// that the view or sub-query shows (error 10, an unknown column, otherwise);
// thrown as the statement's error.
void xVerifieVues(CCommandeSqlRub* pclRequete, CCorrecteurSqlNQExec* pclCorrecteur, const wchar_t* pszNom,
                  const CXYString<wchar_t>& sTexte, const std::vector<CRequeteSelect::SColonneEcrite>* pInsert,
                  const std::vector<CRequeteSelect::SColonneEcrite>* pAffectations) {
    CSqlErreur* pclErreurs = pclCorrecteur->pclGetErreur();
    const auto xErreur = [&] {
        xThrowErrorSQL(sTexte.pszGet(), 1, pclErreurs, 1, 12, SQLERR_REQUETE, pszNom ? pszNom : L"",
                       pclErreurs->pszGetMessage());
    };
    CTableauSousRequete& cl = pclRequete->clGetSousRequetesFrom();
    for (int i = 0; i < cl.nGetNbElement(); ++i) {
        auto* pclVue = dynamic_cast<CRequeteSelect*>(cl.pclGet(i));
        if (!pclVue) continue;
        const bool bVue = (pclVue->nGetFlagsRub() & CCommandeSqlRub::RUB_VUE) != 0;
        // An INSERT's source query is not written.
        if (!bVue && pInsert) continue;
        if (bVue && !pclVue->bVerifieVueUpdatable(pclCorrecteur, pInsert, pAffectations)) xErreur();
        for (const auto* p : {pInsert, pAffectations}) {
            if (!p) continue;
            for (const CRequeteSelect::SColonneEcrite& c : *p) {
                bool bMontree = false;
                CTableauSelect& clSelect = pclVue->clGetTableauSelect();
                for (int j = 0; j < clSelect.nGetNbElement() && !bMontree; ++j)
                    bMontree = c.pszNom && wcscasecmp(pszNomVue(clSelect.pclGet(j)), c.pszNom) == 0;
                if (bMontree) continue;
                const wchar_t* pszVue = *pclVue->pszGetNomRequete() ? pclVue->pszGetNomRequete()
                                                                      : pclVue->pszGetAliasSousRequete();
                pclErreurs->bLeveErreur(10, c.stPosition, c.pszNom ? c.pszNom : L"", pszVue);
                xErreur();
            }
        }
    }
}

// The written columns of a statement's column list (INSERT columns, UPDATE
// SET columns), with their positions.
std::vector<CRequeteSelect::SColonneEcrite> tabColonnesEcrites(CCommandeSqlRub* pclRequete) {
    std::vector<CRequeteSelect::SColonneEcrite> tab;
    for (int i = 0; i < pclRequete->clGetTableauSelect().nGetNbElement(); ++i) {
        CInfoSelect* pcl = pclRequete->clGetTableauSelect().pclGet(i);
        CRequeteSelect::SColonneEcrite st;
        st.pszNom = pclRequete->pszGetNomSelectOrigine(i);
        st.stPosition = pcl->stGetPosition();
        tab.push_back(st);
    }
    return tab;
}

}  // namespace

// ---- INSERT ----

void CRequeteInsert::xCreeDataAccess(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                     ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur, int nFlags) {
    CInfoFrom* pclCible = m_tabFrom.pclGet(0);
    // The view written through, first or after the source query.
    bool bVue = false;
    for (int i = 0; i < m_tabSousRequetesFrom.nGetNbElement(); ++i)
        bVue = bVue || (m_tabSousRequetesFrom.pclGet(i)->nGetFlagsRub() & RUB_VUE) != 0;
    if ((pclCible && pclCible->bEstSousRequete()) || bVue) {
        const std::vector<CRequeteSelect::SColonneEcrite> tab = tabColonnesEcrites(this);
        xVerifieVues(this, pclCorrecteur, pszNom, sTexte, &tab, nullptr);
        // The grammar's INSERT writes into a named table or view only.
        if (!bVue) xNonDisponible(m_eType);
        // The value sub-queries are written in the text and run by the
        // statement on the view's table.
        CXYString<wchar_t> sValeurs;
        CCommandeSqlRub* pclSource = pclGetSource();
        if (pclSource) {
            if (!pclSource->bGetSQL(&sValeurs, CGetSqlFlags(CGetSqlFlags::FLAG_AJOUTE))) xNonDisponible(m_eType);
        } else {
            sValeurs.nConcat(L"VALUES (");
            if (!m_pclValeurs->bGetSQL(&sValeurs)) xNonDisponible(m_eType);
            sValeurs.nConcat(L")");
        }
        if (!bInsereParVue(this, sValeurs, pszNom, nFlags, piGestionnaire, pclCorrecteur)) xNonDisponible(m_eType);
        return;
    }
    if (!pclCible) xNonDisponible(m_eType);
    // The source's rows are read before anything is written.
    SGardeReference<IDataAccess> clSource;
    struct SSourceLue {
        CRequeteInsert* pcl;
        ~SSourceLue() { pcl->SetSourceLue(nullptr); }
    } clSourceLue{this};
    if (CCommandeSqlRub* pclSource = pclGetSource()) {
        auto* pclSelect = dynamic_cast<CRequeteSelect*>(pclSource);
        if (!pclSelect) xNonDisponible(m_eType);
        pclSelect->vSetTableManager(piGestionnaire);
        if (pclSelect->clGetSousRequetesFrom().nGetNbElement() > 0 || pclSelect->nGetNbReqUnion() > 1) {
            // Its UNION parts and FROM sub-queries (views) run first,
            // through the dispatcher, as a SELECT's own do; the rows are
            // then read from the union of the parts' results.
            if (!SEcritureParTexte::ms_pfnAccesSource || !t_pclManager) xNonDisponible(m_eType);
            CXYString<wchar_t> sSource;
            if (!pclSelect->bGetSQL(&sSource, CGetSqlFlags(0))) xNonDisponible(m_eType);
            wchar_t sz[64];
            std::swprintf(sz, 64, L"INSERT_SRC_%p", static_cast<void*>(pclSelect));
            clSource.pi = SEcritureParTexte::ms_pfnAccesSource(t_pclManager, pclSelect, sz, sSource, nFlags,
                                                               piGestionnaire);
            // Merged down, the source gave way to its only FROM sub-query,
            // which read the rows.
            if (!pclSelect->piGetDataAccess() && pclSelect->clGetSousRequetesFrom().nGetNbElement() == 1) {
                CCommandeSqlRub* pclSous = pclSelect->clGetSousRequetesFrom().pclGet(0);
                if (pclSous && pclSous->piGetDataAccess()) SetSourceLue(pclSous);
            }
            if (!piGetInsertSource() || !piGetInsertSource()->piGetDataAccess()) xNonDisponible(m_eType);
        } else {
            // The sub-queries of its expressions are built first, as a
            // SELECT's own are.
            if (!pclSelect->tabGetOpSousRequetes().empty()) {
                if (!SEcritureParTexte::ms_pfnSousRequetes || !t_pclManager) xNonDisponible(m_eType);
                SEcritureParTexte::ms_pfnSousRequetes(t_pclManager, pclSelect,
                                                      (nFlags & ~(0x80000 | 0x4000)) | 0x2000, piGestionnaire);
            }
            clSource.pi = CResultatSelect::xpiGetTableAccessQueryNQSelect(
                pszNom, sTexte, static_cast<uint32_t>(nFlags), pclCorrecteur, pclSelect, 0);
        }
    }
    SGardeReference<IDataAccess> clCible;
    clCible.pi = CRequeteManager::xpiGetNewDataAccess(piGestionnaire, this, pclCible->pszGetNom(),
                                                      pclCible->pclGetVues(), pclCorrecteur, 0, 1, 0);
    if (!clCible.pi) xThrowErrorSQL(1, 2, SQLERR_REQUETE, pszNom ? pszNom : L"", L"");
    struct SPrincipal {
        IDataAccess*& pi;
        ~SPrincipal() {
            if (pi) pi->dwRelease();
            pi = nullptr;
        }
    } clPrincipal{m_piDataAccess};
    clCible.pi->AddRef();
    m_piDataAccess = clCible.pi;
    if (!vbIsModeSearchOptimKVREQ() && !clCible.pi->vbSnapShot() && !clCible.pi->vbQuery())
        clCible.pi->xHOuvre(2, 0x40000000, nullptr);
    xExecuteRequete(piGestionnaire, this, pszNom, sTexte, nFlags, clCible.pi);
}

// ---- UPDATE and DELETE ----

namespace {

// The planner's access over the statement's table becomes its principal
// access while the engine writes through it.
void xEcritParPlanificateur(CCommandeSqlWhere* pclRequete, IDataAccess*& piPrincipal, const wchar_t* pszNom,
                            const CXYString<wchar_t>& sTexte, ITableManager* piGestionnaire,
                            CCorrecteurSqlNQExec* pclCorrecteur, int nFlags) {
    if (pclRequete->vnGetNbTable() != 1 || pclRequete->clGetSousRequetesFrom().nGetNbElement() > 0)
        xNonDisponible(pclRequete->eGetType());
    CJoinPlanifier clPlan(pclRequete, piGestionnaire);
    CTString sCle(L"");
    int bCleNonGardee = 0;
    clPlan.xRun(&sCle, &bCleNonGardee, 0, pclCorrecteur);
    IDataAccess* pi = clPlan.piGetDataAccess();
    if (!pi) xThrowErrorSQL(1, 2, SQLERR_REQUETE, pszNom ? pszNom : L"", L"");
    struct SPrincipal {
        IDataAccess*& pi;
        ~SPrincipal() {
            if (pi) pi->dwRelease();
            pi = nullptr;
        }
    } clPrincipal{piPrincipal};
    pi->AddRef();
    piPrincipal = pi;
    // The sub-queries of its expressions (their accesses built by the
    // dispatcher) read the written record as their outer row.
    pclRequete->_SetDataAccessSR(pi);
    // The record filter evaluates the condition on each record read: its
    // columns read the one table's items.
    if (COpExpression* pclWhere = pclRequete->pclGetWhere()) pclWhere->xpiInitItemData(pi);
    xExecuteRequete(piGestionnaire, pclRequete, pszNom, sTexte, nFlags, pi);
}

}  // namespace

void CRequeteUpdate::xCreeDataAccess(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                     ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur, int nFlags) {
    if (m_tabSousRequetesFrom.nGetNbElement() > 0) {
        const std::vector<CRequeteSelect::SColonneEcrite> tab = tabColonnesEcrites(this);
        xVerifieVues(this, pclCorrecteur, pszNom, sTexte, nullptr, &tab);
        if (!bEcritParVue(this, m_pclAffectations, pszNom, nFlags, piGestionnaire, pclCorrecteur))
            xNonDisponible(m_eType);
        return;
    }
    xEcritParPlanificateur(this, m_piDataAccess, pszNom, sTexte, piGestionnaire, pclCorrecteur, nFlags);
}

void CRequeteDelete::xCreeDataAccess(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                     ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur, int nFlags) {
    if (m_tabSousRequetesFrom.nGetNbElement() > 0) {
        xVerifieVues(this, pclCorrecteur, pszNom, sTexte, nullptr, nullptr);
        if (!bEcritParVue(this, nullptr, pszNom, nFlags, piGestionnaire, pclCorrecteur)) xNonDisponible(m_eType);
        return;
    }
    xEcritParPlanificateur(this, m_piDataAccess, pszNom, sTexte, piGestionnaire, pclCorrecteur, nFlags);
}

// ---- Transactions ----

void CRequeteTransaction::xExecute() {
    if (m_eAction < eDEBUT || m_eAction > eISOLATION) return;
    if (!m_piGestionnaire) xThrowErrorSQL(1, 2, SQLERR_REQUETE, L"", L"");
    CXError clErreur(&gstMyModuleInfo28);
    bool b = true;
    switch (m_eAction) {
        case eDEBUT: b = m_piGestionnaire->vbDebutTransaction(m_nIsolation, &clErreur); break;
        case eVALIDE: b = m_piGestionnaire->vbValideTransaction(m_nNombre, &clErreur); break;
        case eANNULE: b = m_piGestionnaire->vbAnnuleTransaction(m_nNombre, &clErreur); break;
        case eISOLATION: b = m_piGestionnaire->vbSetNiveauIsolation(m_nIsolation, &clErreur); break;
        default: break;
    }
    if (!b) xRefus(clErreur, L"", 18 + m_eAction - eDEBUT);
}

// ---- The dispatcher's entry ----

SEcritureParTexte::PFNEXECUTE SEcritureParTexte::ms_pfnExecute = nullptr;
SEcritureParTexte::PFNSOUSREQUETES SEcritureParTexte::ms_pfnSousRequetes = nullptr;
SEcritureParTexte::PFNACCESSOURCE SEcritureParTexte::ms_pfnAccesSource = nullptr;

void xExecuteEcriture(CRequeteManager* pclManager, CCommandeSql* pclRequete, const wchar_t* pszNom,
                      const CXYString<wchar_t>& sTexte, int nFlags, ITableManager* piGestionnaire,
                      CCorrecteurSqlNQExec* pclCorrecteur) {
    struct SManager {
        CRequeteManager* pclAncien = t_pclManager;
        ~SManager() { t_pclManager = pclAncien; }
    } clManager;
    t_pclManager = pclManager;
    if (auto* pclTransaction = dynamic_cast<CRequeteTransaction*>(pclRequete)) {
        pclTransaction->vSetTableManager(piGestionnaire);
        pclTransaction->xExecute();
        return;
    }
    auto* pclRub = dynamic_cast<CCommandeSqlRub*>(pclRequete);
    // A value or condition whose operators build no node cannot run.
    if (!pclRub || pclRub->bClauseSansNoeud()) xNonDisponible(pclRequete->eGetType());
    if (auto* pcl = dynamic_cast<CRequeteInsert*>(pclRequete))
        pcl->xCreeDataAccess(pszNom, sTexte, piGestionnaire, pclCorrecteur, nFlags);
    else if (auto* pcl = dynamic_cast<CRequeteUpdate*>(pclRequete))
        pcl->xCreeDataAccess(pszNom, sTexte, piGestionnaire, pclCorrecteur, nFlags);
    else if (auto* pcl = dynamic_cast<CRequeteDelete*>(pclRequete))
        pcl->xCreeDataAccess(pszNom, sTexte, piGestionnaire, pclCorrecteur, nFlags);
    else
        xNonDisponible(pclRequete->eGetType());
}
