#include "sql/ecriture/ExecutionEcriture.h"

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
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

// The name of the view a FROM sub-query stands for, under whatever alias:
// a name (its alias, or one its tables were read through) that names a
// view of the table manager whose text is the sub-query's own. False for a
// FROM sub-query written in the statement.
bool bNomVueSousRequete(CInfoFrom* pclFrom, ITableManager* piGestionnaire, CXYString<wchar_t>* psNom) {
    CCommandeSqlRub* pclSous = pclFrom->pclGetSousRequete();
    if (!piGestionnaire || !pclSous || !(pclSous->nGetFlagsRub() & CCommandeSqlRub::RUB_VUE)) return false;
    const wchar_t* pszCode = pclSous->pszGetCodeSQLSousRequete();
    if (!pszCode) return false;
    std::vector<std::wstring> tabNoms{pclFrom->pszAlias()};
    for (CCommandeSqlRub* pcl = pclSous; pcl && pcl->clGetTableauFrom().nGetNbElement() > 0;) {
        CInfoFrom* pclPremier = pcl->clGetTableauFrom().pclGet(0);
        const CTableauView* pclVues = pclPremier->pclGetVues();
        for (int i = 0; pclVues && i < pclVues->nGetNbElement(); ++i)
            if (const wchar_t* psz = pclVues->pszGet(i)) tabNoms.emplace_back(psz);
        pcl = pclPremier->pclGetSousRequete();
    }
    for (const std::wstring& sNom : tabNoms) {
        CXYString<wchar_t> sTexte;
        CXError clErreur(&gstMyModuleInfo28);
        if (!sNom.empty() && piGestionnaire->vbEstVue(sNom.c_str(), &sTexte, &clErreur) && sTexte.pszGet() &&
            std::wcscmp(sTexte.pszGet(), pszCode) == 0) {
            *psNom = sNom.c_str();
            return true;
        }
    }
    return false;
}

// The one FROM item of a view or FROM sub-query that can be written back:
// a single FROM item (a table, a view or a FROM sub-query of its own),
// no UNION, grouping, HAVING or DISTINCT (rows they merge cannot be told
// apart), every column a column of the item (renamed or not) or an
// expression over its columns. Null for any other shape. A partial result
// (TOP, LIMIT) and sub-queries in the view's expressions are written with
// it (bEcritParVue).
CInfoFrom* pclTableVue(CRequeteSelect* pclVue) {
    if (!pclVue || pclVue->nGetNbReqUnion() > 1 || pclVue->pclGetHaving() ||
        pclVue->clGetTableauFrom().nGetNbElement() != 1)
        return nullptr;
    if (pclVue->bDistinct() || pclVue->nGetNbRubriqueGroupe() > 0) return nullptr;
    CInfoFrom* pclTable = pclVue->clGetTableauFrom().pclGet(0);
    if (!pclTable) return nullptr;
    const int nSous = pclVue->clGetSousRequetesFrom().nGetNbElement();
    if (pclTable->bEstSousRequete() ? nSous != 1 : nSous != 0) return nullptr;
    CTableauSelect& clSelect = pclVue->clGetTableauSelect();
    for (int i = 0; i < clSelect.nGetNbElement(); ++i) {
        CInfoSelect* pcl = clSelect.pclGet(i);
        if (!pcl) return nullptr;
        const bool bColonne = pcl->eGetGenre() == CInfoSelect::eCOLONNE && pcl->pclGetColonne();
        if (!bColonne && !pcl->pclGetExpression()) return nullptr;
    }
    return pclTable;
}

// The text of a view or FROM sub-query as it reads its rows.
bool bTexteVue(CRequeteSelect* pclVue, CXYString<wchar_t>* ps) {
    if ((pclVue->nGetFlagsRub() & CCommandeSqlRub::RUB_VUE) && pclVue->pszGetCodeSQLSousRequete()) {
        ps->nConcat(pclVue->pszGetCodeSQLSousRequete());
        return true;
    }
    return pclVue->bGetSQL(ps, CGetSqlFlags(CGetSqlFlags::FLAG_AJOUTE));
}

// The target of the statement written again: the table, or the view by its
// name, with its alias for UPDATE and DELETE; a FROM sub-query of the view
// as its text under its alias (UPDATE and DELETE only). False when the
// target cannot be written.
bool bEcritCible(CInfoFrom* pclTable, bool bAlias, ITableManager* piGestionnaire, CXYString<wchar_t>* ps) {
    CXYString<wchar_t> sNom(pclTable->pszNom());
    if (pclTable->bEstSousRequete() && !bNomVueSousRequete(pclTable, piGestionnaire, &sNom)) {
        auto* pclSous = dynamic_cast<CRequeteSelect*>(pclTable->pclGetSousRequete());
        if (!bAlias || !pclSous) return false;
        ps->nConcat(L"(");
        if (!bTexteVue(pclSous, ps)) return false;
        ps->nConcat(L") ");
        CColonne::AvecSeparateurEspace(pclTable->pszAlias(), ps);
        ps->nConcat(L" ");
        return true;
    }
    CColonne::AvecSeparateurEspace(sNom.pszGet(), ps);
    ps->nConcat(L" ");
    if (bAlias && *pclTable->pszAlias() && wcscasecmp(pclTable->pszAlias(), sNom.pszGet()) != 0) {
        CColonne::AvecSeparateurEspace(pclTable->pszAlias(), ps);
        ps->nConcat(L" ");
    }
    return true;
}

void xExecuteTexte(const CXYString<wchar_t>& s, const wchar_t* pszNom, int nFlags, ITableManager* piGestionnaire,
                   CCorrecteurSqlNQExec* pclCorrecteur);

// The SQL literal of a key value read back: a number as written, a text
// quoted (quotes doubled); false for a value of another kind.
bool bLitteralCle(const CAny& cl, CXYString<wchar_t>* ps) {
    if (cl.bIsNull() || cl.bIsNullBD()) return false;
    const unsigned t = cl.nGetTypeCode();
    CXYString<wchar_t> sTexte;
    if (cl.__nFillString(sTexte, nullptr) != 0) return false;
    const std::wstring s(sTexte.pszGet() ? sTexte.pszGet() : L"");
    if (t >= ANYTYPE_KLBOOL && t <= ANYTYPE_KLI8_ALIAS) {
        if (s.empty() || s.find_first_not_of(L"0123456789.-+eE") != std::wstring::npos) return false;
        ps->nConcat(s.c_str());
        return true;
    }
    if (t != ANYTYPE_KLDSTRW && t != ANYTYPE_KLPSTRA && t != ANYTYPE_KLDSTRA && t != ANYTYPE_KLPSTRW &&
        t != ANYTYPE_KLDSTRW_148 && t != ANYTYPE_KLDSTRW_149)
        return false;
    std::wstring r(L"'");
    for (wchar_t c : s) {
        r += c;
        if (c == L'\'' || c == L'\\') r += c;
    }
    ps->nConcat((r + L"'").c_str());
    return true;
}

// Whether the column of a view (or FROM sub-query) named pszNom shows,
// as it is, a unique key of the table it reads in the end (through views
// and FROM sub-queries of one item each, which drop rows but repeat none).
bool bCleUnique(CRequeteSelect* pclVue, const wchar_t* pszNom, CCorrecteurSqlNQExec* pclCorrecteur) {
    for (int nNiveaux = 0; pclVue && pszNom && nNiveaux < 64; ++nNiveaux) {
        if (pclVue->clGetTableauFrom().nGetNbElement() != 1) return false;
        CTableauSelect& clSelect = pclVue->clGetTableauSelect();
        const CColonne* pclColonne = nullptr;
        for (int i = 0; i < clSelect.nGetNbElement() && !pclColonne; ++i) {
            CInfoSelect* pcl = clSelect.pclGet(i);
            if (pcl->eGetGenre() == CInfoSelect::eCOLONNE && pcl->pclGetColonne() &&
                wcscasecmp(pszNomVue(pcl), pszNom) == 0)
                pclColonne = pcl->pclGetColonne();
        }
        if (!pclColonne) return false;
        CInfoFrom* pclFrom = pclVue->clGetTableauFrom().pclGet(0);
        if (!pclFrom->bEstSousRequete())
            return (pclCorrecteur->wGetKeyType(pclFrom->pszNom(), pclColonne->pszGetNom()) & 0x4000) != 0;
        pclVue = dynamic_cast<CRequeteSelect*>(pclFrom->pclGetSousRequete());
        pszNom = pclColonne->pszGetNom();
    }
    return false;
}

// The condition that keeps the rows of a view with a partial result (TOP,
// LIMIT): a column of the view that shows a unique key of the table it
// reads, among the values the view gives for it, read first (as a SELECT
// of the view would read them, its ORDER BY included):
// "alias.key IN (value, ...)" ("0 = 1" when it shows no row). False when
// the view shows none of its table's unique keys, or a key value has no
// literal.
bool bConditionPartielle(CInfoFrom* pclFromVue, CInfoFrom* pclTable, int nFlags, ITableManager* piGestionnaire,
                         CCorrecteurSqlNQExec* pclCorrecteur, CXYString<wchar_t>* ps) {
    auto* pclVue = dynamic_cast<CRequeteSelect*>(pclFromVue->pclGetSousRequete());
    if (!pclVue || !pclCorrecteur || !SEcritureParTexte::ms_pfnAccesSource || !t_pclManager) return false;
    CTableauSelect& clSelect = pclVue->clGetTableauSelect();
    CInfoSelect* pclCle = nullptr;
    for (int i = 0; i < clSelect.nGetNbElement() && !pclCle; ++i)
        if (bCleUnique(pclVue, pszNomVue(clSelect.pclGet(i)), pclCorrecteur)) pclCle = clSelect.pclGet(i);
    if (!pclCle) return false;
    // The view by its name (its ORDER BY is read with it), a FROM
    // sub-query as its text.
    CXYString<wchar_t> sSelect(L"SELECT KVPARTIEL.");
    CColonne::AvecSeparateurEspace(pszNomVue(pclCle), &sSelect);
    sSelect.nConcat(L" FROM ");
    CXYString<wchar_t> sVue;
    if (bNomVueSousRequete(pclFromVue, piGestionnaire, &sVue)) {
        CColonne::AvecSeparateurEspace(sVue.pszGet(), &sSelect);
    } else {
        sSelect.nConcat(L"(");
        if (!bTexteVue(pclVue, &sSelect)) return false;
        sSelect.nConcat(L")");
    }
    sSelect.nConcat(L" KVPARTIEL");
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CParserSql clParser(sSelect, &clErreurs, 1);
    clParser.SetParametresRequete(0, 0, eOPTIMIZER_NOUVEAU, 0, 0);
    if (!SectionCritique_bParse(&clParser) || clParser.nGetNbRequete() != 1) return false;
    auto* pclLecture = dynamic_cast<CRequeteSelect*>(clParser.pclGetRequete(0));
    if (!pclLecture) return false;
    struct STerme {
        CCommandeSql* pcl;
        ~STerme() { pcl->vTerm(1); }
    } clTerme{pclLecture};
    pclLecture->vSetTableManager(piGestionnaire);
    CXError clErreurVue(&gstMyModuleInfo28);
    CCorrecteurSqlNQExec clCorrecteur(&clErreurs, piGestionnaire);
    if (!pclLecture->vbReplaceView(piGestionnaire, nullptr, &clErreurVue)) xThrowErrorSQL(&clErreurVue, 0);
    if (!pclLecture->bVerification(&clCorrecteur))
        xThrowErrorSQL(sSelect.pszGet(), 1, &clErreurs, 1, 3, SQLERR_REQUETE, L"", clErreurs.pszGetMessage());
    SGardeReference<IDataAccess> clAcces;
    clAcces.pi = SEcritureParTexte::ms_pfnAccesSource(t_pclManager, pclLecture, L"KVPARTIEL", sSelect, nFlags,
                                                      piGestionnaire);
    IDataAccess* pi = clAcces.pi ? clAcces.pi : pclLecture->piGetDataAccess();
    IItemData* piItem = pi ? pi->piGetItemDataIndice(0) : nullptr;
    if (!piItem) return false;
    CXYString<wchar_t> sValeurs;
    for (pi->xParseFirst(nullptr, 0); !pi->bGetHEnDehors(); pi->xParseNext(nullptr, 0, 0)) {
        CAny cl;
        piItem->bGetValeur(&cl, 0, 0);
        if (cl.bIsNull() || cl.bIsNullBD()) continue;
        if (!sValeurs.bEstVide()) sValeurs.nConcat(L", ");
        if (!bLitteralCle(cl, &sValeurs)) return false;
    }
    // No row shown: no record is written.
    if (sValeurs.bEstVide()) {
        ps->nConcat(L"0 = 1");
        return true;
    }
    CColonne::AvecSeparateurEspace(*pclTable->pszAlias() ? pclTable->pszAlias() : pclTable->pszNom(), ps);
    ps->nConcat(L".");
    CColonne::AvecSeparateurEspace(pclCle->pclGetColonne()->pszGetNom(), ps);
    ps->nConcat(L" IN (");
    ps->nConcat(sValeurs.pszGet());
    ps->nConcat(L")");
    return true;
}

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
                    // A FROM sub-query is named by its alias alone.
                    pclColonne->SetNomTable(m_pclTable->bEstSousRequete() ? m_pclTable->pszAlias()
                                                                           : m_pclTable->pszNom());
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
        while (COpExpression* pcl = pclExpression->pclOperandeSuivant(n))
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
bool bTexteParVue(CCommandeSqlWhere* pclRequete, CTableauAffectation* pclAffectations, int nFlags,
                  ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur, CXYString<wchar_t>* psTexte) {
    if (pclRequete->clGetSousRequetesFrom().nGetNbElement() != 1 || pclRequete->clGetTableauFrom().nGetNbElement() != 1)
        return false;
    auto* pclVue = dynamic_cast<CRequeteSelect*>(pclRequete->clGetSousRequetesFrom().pclGet(0));
    CInfoFrom* pclTable = pclTableVue(pclVue);
    if (!pclTable) return false;
    // The rows of a partial result are those of its text: the record is
    // written when its unique key is among the keys the view shows.
    CXYString<wchar_t> sPartiel;
    if (pclVue->ePartiel() != 0 &&
        !bConditionPartielle(pclRequete->clGetTableauFrom().pclGet(0), pclTable, nFlags, piGestionnaire,
                             pclCorrecteur, &sPartiel))
        return false;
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
    if (!bEcritCible(pclTable, true, piGestionnaire, &s)) return false;
    if (pclAffectations) {
        s.nConcat(L" ");
        if (!pclAffectations->bGetSQL(&s)) return false;
    }
    COpExpression* pclWhereVue = pclVue->pclGetWhere();
    COpExpression* pclWhere = pclRequete->pclGetWhere();
    const wchar_t* pszEt = L" WHERE ";
    if (pclWhereVue) {
        s.nConcat(L" WHERE (");
        if (!pclWhereVue->vbGetSQL(&s, nullptr, clFlags)) return false;
        s.nConcat(L")");
        pszEt = L" AND ";
    }
    if (pclWhere) {
        s.nConcat(pszEt);
        s.nConcat(L"(");
        if (!pclWhere->vbGetSQL(&s, nullptr, clFlags)) return false;
        s.nConcat(L")");
        pszEt = L" AND ";
    }
    if (!sPartiel.bEstVide()) {
        s.nConcat(pszEt);
        s.nConcat(sPartiel.pszGet());
    }
    clRenommage.Remplace(&s);
    *psTexte = s;
    return true;
}

bool bEcritParVue(CCommandeSqlWhere* pclRequete, CTableauAffectation* pclAffectations, const wchar_t* pszNom,
                  int nFlags, ITableManager* piGestionnaire, CCorrecteurSqlNQExec* pclCorrecteur) {
    CXYString<wchar_t> s;
    if (!bTexteParVue(pclRequete, pclAffectations, nFlags, piGestionnaire, pclCorrecteur, &s)) return false;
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

// The updatable-view check of a view or of a FROM sub-query written
// through (a FROM sub-query is checked as a view is, under its alias), with
// the columns written; its refusal (error 74) is thrown as the statement's
// error.
void xVerifieEcrivable(CRequeteSelect* pclVue, CCorrecteurSqlNQExec* pclCorrecteur, const wchar_t* pszNom,
                       const CXYString<wchar_t>& sTexte, const std::vector<CRequeteSelect::SColonneEcrite>* pInsert,
                       const std::vector<CRequeteSelect::SColonneEcrite>* pAffectations) {
    const bool bVue = (pclVue->nGetFlagsRub() & CCommandeSqlRub::RUB_VUE) != 0;
    pclVue->SetFlagRub(CCommandeSqlRub::RUB_VUE, true);
    const int b = pclVue->bVerifieVueUpdatable(pclCorrecteur, pInsert, pAffectations);
    pclVue->SetFlagRub(CCommandeSqlRub::RUB_VUE, bVue);
    if (b) return;
    CSqlErreur* pclErreurs = pclCorrecteur->pclGetErreur();
    xThrowErrorSQL(sTexte.pszGet(), 1, pclErreurs, 1, 12, SQLERR_REQUETE, pszNom ? pszNom : L"",
                   pclErreurs->pszGetMessage());
}

// An INSERT through a view: the same rows inserted in the table (or view,
// by its name) the view reads, each column written under the name of the
// column that the view column reads. A FROM sub-query between them is
// gone through in the same way, checked as a view. sValeurs is the
// statement's VALUES part or source query. False when a view or sub-query
// has another shape.
bool bInsereParVue(CCommandeSqlRub* pclRequete, const CXYString<wchar_t>& sValeurs, const wchar_t* pszNom, int nFlags,
                   const CXYString<wchar_t>& sTexte, ITableManager* piGestionnaire,
                   CCorrecteurSqlNQExec* pclCorrecteur) {
    CRequeteSelect* pclVue = nullptr;
    CTableauSousRequete& clSous = pclRequete->clGetSousRequetesFrom();
    for (int i = 0; i < clSous.nGetNbElement() && !pclVue; ++i) {
        auto* pcl = dynamic_cast<CRequeteSelect*>(clSous.pclGet(i));
        if (pcl && (pcl->nGetFlagsRub() & CCommandeSqlRub::RUB_VUE) != 0) pclVue = pcl;
    }
    CTableauSelect& clColonnes = pclRequete->clGetTableauSelect();
    if (!pclVue || clColonnes.nGetNbElement() == 0) return false;
    std::vector<CRequeteSelect::SColonneEcrite> tabColonnes;
    std::vector<std::wstring> tabNoms;
    for (int i = 0; i < clColonnes.nGetNbElement(); ++i) {
        const wchar_t* psz = pclRequete->pszGetNomSelectOrigine(i);
        tabNoms.emplace_back(psz ? psz : L"");
        tabColonnes.push_back({nullptr, clColonnes.pclGet(i)->stGetPosition()});
    }
    CXYString<wchar_t> s(L"INSERT INTO ");
    for (bool bPremier = true;; bPremier = false) {
        // Each level maps the names to those of the item it reads; the
        // first was checked with the statement.
        for (size_t i = 0; i < tabNoms.size(); ++i) tabColonnes[i].pszNom = tabNoms[i].c_str();
        if (!bPremier) xVerifieEcrivable(pclVue, pclCorrecteur, pszNom, sTexte, &tabColonnes, nullptr);
        CInfoFrom* pclTable = pclTableVue(pclVue);
        if (!pclTable) return false;
        CTableauSelect& clVue = pclVue->clGetTableauSelect();
        for (std::wstring& sColonne : tabNoms) {
            const wchar_t* pszSource = nullptr;
            for (int j = 0; !pszSource && j < clVue.nGetNbElement(); ++j) {
                CInfoSelect* pcl = clVue.pclGet(j);
                // A column showing an expression is refused by the check.
                if (pcl->eGetGenre() == CInfoSelect::eCOLONNE && wcscasecmp(pszNomVue(pcl), sColonne.c_str()) == 0)
                    pszSource = pcl->pclGetColonne()->pszGetNom();
            }
            if (!pszSource) return false;
            sColonne = pszSource;
        }
        CXYString<wchar_t> sVue;
        auto* pclSous = dynamic_cast<CRequeteSelect*>(pclTable->pclGetSousRequete());
        if (pclSous && !bNomVueSousRequete(pclTable, piGestionnaire, &sVue)) {
            pclVue = pclSous;
            continue;
        }
        if (!bEcritCible(pclTable, false, piGestionnaire, &s)) return false;
        break;
    }
    s.nConcat(L"(");
    for (size_t i = 0; i < tabNoms.size(); ++i) {
        if (i) s.nConcat(L", ");
        CColonne::AvecSeparateurEspace(tabNoms[i].c_str(), &s);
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
        xVerifieEcrivable(pclVue, pclCorrecteur, pszNom, sTexte, pInsert, pAffectations);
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

bool bTexteEcritureParVue(CCommandeSql* pclRequete, int nFlags, ITableManager* piGestionnaire,
                          CCorrecteurSqlNQExec* pclCorrecteur, CXYString<wchar_t>* psTexte) {
    if (auto* pclUpdate = dynamic_cast<CRequeteUpdate*>(pclRequete))
        return bTexteParVue(pclUpdate, &pclUpdate->clGetAffectations(), nFlags, piGestionnaire, pclCorrecteur,
                            psTexte);
    auto* pclDelete = dynamic_cast<CRequeteDelete*>(pclRequete);
    return pclDelete && bTexteParVue(pclDelete, nullptr, nFlags, piGestionnaire, pclCorrecteur, psTexte);
}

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
        if (!bInsereParVue(this, sValeurs, pszNom, nFlags, sTexte, piGestionnaire, pclCorrecteur))
            xNonDisponible(m_eType);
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
    m_pclValeurs->DebutExecution();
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
