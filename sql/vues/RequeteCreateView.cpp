/*
 * Holds a view statement from its parsed parts to its creation or refresh in the engine. For a
 * creation, xExecute asks csGetViewSQL for the stored text, which first runs bPrepare once to
 * check the query and build a second, prepared one. The view query and the prepared query are both
 * reference-counted fields that change through s_Remplace. The table manager must be set before
 * execution, since preparation and the final engine call both go through it. A refresh skips the
 * preparation and sends the name and the data option.
 */
#include "sql/vues/RequeteCreateView.h"

#include <string>

#include "base/abi/ITTableau.h"
#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/Colonne.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/InfoFrom.h"
#include "sql/requetes/InfoSelect.h"

namespace {

// The names the view depends on, as the engine reads them.
class CTableauDependances final : public ITTableau<const wchar_t*> {
public:
    // The pointers are borrowed from the strings in tab, so that vector must outlive this object
    // and stay unchanged. A null string is handed out as an empty one.
    explicit CTableauDependances(const std::vector<CXYString<wchar_t>>& tab) {
        for (const CXYString<wchar_t>& s : tab) m_tab.push_back(s.pszGet() ? s.pszGet() : L"");
    }
    int vnGetVersionITTableau() override { return 1; }
    // The object lives on the stack of __xExecuteCreate, so a release by the engine must not
    // delete it.
    void vRelease() override {}
    int vnGetNbElement() override { return static_cast<int>(m_tab.size()); }
    // An index out of range gives the first element.
    const wchar_t* vGetElement(int i) override {
        // The empty list is dealt with first, because the fallback to index 0 needs at least one
        // element.
        if (m_tab.empty()) return nullptr;
        if (i < 0 || i >= vnGetNbElement()) i = 0;
        return m_tab[static_cast<size_t>(i)];
    }

private:
    std::vector<const wchar_t*> m_tab;
};

// Gives the statement name shown in error 73. It looks at the kind alone, so an ALTER VIEW is also
// reported as CREATE VIEW.
const wchar_t* pszNomGenre(int32_t eGenre) {
    switch (eGenre) {
        case CRequeteCreateView::VUE_MATERIALISEE: return L"CREATE MATERIALIZED VIEW";
        case CRequeteCreateView::RAFRAICHISSEMENT: return L"REFRESH MATERIALIZED VIEW";
        default: return L"CREATE VIEW";
    }
}

}  // namespace

CRequeteCreateView::~CRequeteCreateView() {
    s_Remplace(m_pclRequete, nullptr);
    s_Remplace(m_pclPrepare, nullptr);
}

// The new query gains its reference before the old one loses its own, in case the old one was
// keeping the new one alive. Setting the same pointer again leaves the count unchanged, and null
// just releases.
void CRequeteCreateView::s_Remplace(CRequeteSelect*& pclChamp, CRequeteSelect* pcl) {
    if (pcl == pclChamp) return;
    if (pcl) pcl->AddRef();
    if (pclChamp) pclChamp->dwRelease();
    pclChamp = pcl;
}

void CRequeteCreateView::CreateView(int bMaterialisee, int bAlter, const wchar_t* pszNom,
                                    const CInfoToken& clPosition) {
    m_eGenre = bMaterialisee ? VUE_MATERIALISEE : VUE;
    m_sNom = CXYString<wchar_t>(pszNom && *pszNom ? pszNom : L"");
    m_bAlter = bAlter ? 1 : 0;
    m_clPositionNom = clPosition;
}

void CRequeteCreateView::RefreshMaterializedView(const wchar_t* pszNom, const CInfoToken& clPosition,
                                                 int bAvecDonnees) {
    // The query field is not touched here: a refresh names an existing view and carries no query.
    m_eGenre = RAFRAICHISSEMENT;
    m_bAvecDonnees = bAvecDonnees ? 1 : 0;
    m_sNom = CXYString<wchar_t>(pszNom && *pszNom ? pszNom : L"");
    m_clPositionNom = clPosition;
}

void CRequeteCreateView::SetViewQueryAndOption(CRequeteSelect* pclRequete, const CInfoToken& clPosition,
                                               int bCheckOption, int bAvecDonnees) {
    s_Remplace(m_pclRequete, pclRequete);
    m_clPositionRequete = clPosition;
    m_bCheckOption = bCheckOption ? 1 : 0;
    m_bAvecDonnees = bAvecDonnees ? 1 : 0;
}

void CRequeteCreateView::SetAnaGuidAndVersion(const wchar_t* pszTexte) {
    std::wstring s(pszTexte ? pszTexte : L"");
    // Strips the whole run of apostrophes at both ends and keeps those inside. For '1234-ab' with
    // its quotes, a is 1 and b is 7, so 7 characters are kept. A text made of apostrophes alone
    // gives npos and becomes empty.
    const size_t a = s.find_first_not_of(L'\'');
    const size_t b = s.find_last_not_of(L'\'');
    s = a == std::wstring::npos ? std::wstring() : s.substr(a, b - a + 1);
    m_sIdentifiant = CXYString<wchar_t>(s.c_str());
}

void CRequeteCreateView::vTerm(int n) {
    // The flag stops endless recursion if ending the query leads back to this statement. It is
    // cleared at the end so that a later call works again.
    if (m_nFlags & FLAG_TERMINAISON) return;
    m_nFlags |= FLAG_TERMINAISON;
    if (m_pclRequete) m_pclRequete->vTerm(n);
    m_nFlags &= static_cast<uint8_t>(~FLAG_TERMINAISON);
}

bool CRequeteCreateView::bVerifieADO(CCorrecteurSql* pclCorrecteur, CQuiExecute* pclPlace) {
    // Nothing happens when the place is already decided or an optimiser search is attached. The
    // query's own answer is ignored; what counts is what it wrote into pclPlace.
    if (!pclPlace->m_bDecide && !m_pclSearchOptim) {
        if (m_eGenre != RAFRAICHISSEMENT && m_pclRequete) m_pclRequete->bVerifieADO(pclCorrecteur, pclPlace);
        pclPlace->m_bDecide = 1;
    }
    return true;
}

bool CRequeteCreateView::bVerification(CCorrecteurSql* pclCorrecteur) {
    const bool bServeur = m_clQuiExecute.bExecuteOnNexquilServer(m_pclSearchOptim);
    if (pclCorrecteur->vbIsTypeEdit() || bServeur || m_clQuiExecute.bExecuteADO(m_pclSearchOptim)) {
        if (bServeur && m_pclRequete) {
            // The query's file table is initialised before it is read, and null entries in it are
            // skipped.
            m_pclRequete->InitTabFichierRequete(0);
            CTabFichierRequete& tab = m_pclRequete->clGetTabFichierRequete();
            for (int i = 0; i < tab.nGetNbElement(); ++i)
                if (CTString* ps = tab[i]) m_tabFichiers.xAjoute(ps);
        }
        return true;
    }
    CSqlErreur* pclErreur = pclCorrecteur->pclGetErreur();
    // With no error object to raise through, the refusal is a plain false.
    return pclErreur ? pclErreur->bLeveErreur(73, m_clPositionNom.stGetPosition(), pszNomGenre(m_eGenre)) : false;
}

int CRequeteCreateView::bGetSQL(CXYString<wchar_t>* psSQL, const CGetSqlFlags& clFlags) {
    // Without the append flag the target starts empty; with it, the text goes after what the
    // caller already wrote.
    if (!(clFlags.dwGetFlags() & CGetSqlFlags::FLAG_AJOUTE)) *psSQL = CXYString<wchar_t>();
    if (m_eGenre == RAFRAICHISSEMENT) {
        psSQL->nConcat(L"REFRESH MATERIALIZED VIEW ");
        psSQL->nConcat(pszGetNom());
    } else {
        psSQL->nConcat(m_bAlter ? L"ALTER " : L"CREATE ");
        psSQL->nConcat(m_eGenre == VUE_MATERIALISEE ? L"MATERIALIZED VIEW " : L"VIEW ");
        psSQL->nConcat(pszGetNom());
        psSQL->nConcat(L" ");
        if (!m_tabAlias.empty()) {
            psSQL->nConcat(L"(");
            for (size_t i = 0; i < m_tabAlias.size(); ++i) {
                if (i) psSQL->nConcat(L", ");
                psSQL->nConcat(m_tabAlias[i].pszGet() ? m_tabAlias[i].pszGet() : L"");
            }
            psSQL->nConcat(L") ");
        }
        psSQL->nConcat(L"AS ");
        // The query must append, or it would wipe the "CREATE VIEW v AS " written just before. If
        // it fails, the target keeps that partial text.
        if (!m_pclRequete || !m_pclRequete->bGetSQL(psSQL, clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE))) return false;
        if (m_bCheckOption) psSQL->nConcat(L" WITH CHECK OPTION");
    }
    // A plain view never gets this clause, even when the option is 0, because it stores no rows.
    if (m_eGenre != VUE && !m_bAvecDonnees) psSQL->nConcat(L" WITH NO DATA");
    return true;
}

// The prepared query wins once it exists; a refresh has neither and gives null.
ICommandeSql* CRequeteCreateView::vpiGetReqSource() {
    if (m_pclPrepare) return m_pclPrepare;
    return m_pclRequete;
}

bool CRequeteCreateView::bPrepare(CCorrecteurSql* pclCorrecteur) {
    if (!m_pclRequete) return false;
    CSqlErreur* pclErreur = pclCorrecteur->pclGetErreur();
    // 1. The duplicate keeps the views' names.
    CRequeteSelect* pclPrepare = m_pclRequete->xpclDuplique();
    // The duplicate arrives with one reference and the field adds its own, so the release below
    // leaves the field as owner. The local pointer stays usable through it.
    s_Remplace(m_pclPrepare, pclPrepare);
    pclPrepare->dwRelease();
    // 2-3. The view query reads through the views' definitions.
    CXError clErreur(&gstMyModuleInfo28);
    CMapVue clMap;
    pclCorrecteur->SetFlag(CCorrecteurSql::FLAG_CREATE_VIEW, true);
    m_pclRequete->vSetTableManager(m_piGestionnaire);
    m_pclPrepare->vSetTableManager(m_piGestionnaire);
    // This changes m_pclRequete itself and records in clMap the views it replaced, which is why
    // the duplicate had to be made earlier.
    if (!m_pclRequete->vbReplaceView(m_piGestionnaire, &clMap, &clErreur)) {
        if (pclErreur) pclErreur->bLeveErreur(&clErreur, m_clPositionNom.stGetPosition());
        return false;
    }
    // 4.
    if (!m_pclRequete->bVerification(pclCorrecteur)) return false;
    // 5. More names than columns.
    CTableauSelect& tabSelect = m_pclRequete->clGetTableauSelect();
    // The columns are counted after the check, once the select list is written out. Three aliases
    // over two columns give 3 > 2 and error 71; fewer aliases than columns are accepted.
    if (nGetNbAlias() > tabSelect.nGetNbElement()) {
        if (pclErreur) pclErreur->bLeveErreur(71, m_clPositionRequete.stGetPosition());
        return false;
    }
    // 6. Without views read, the checked query is the prepared one (its
    // select list written out); with views, the duplicate keeps their names
    // and its columns name them rather than their definitions' aliases.
    if (clMap.bVide()) {
        pclPrepare = m_pclRequete->xpclDuplique();
        s_Remplace(m_pclPrepare, pclPrepare);
        pclPrepare->dwRelease();
    }
    CTableauSelect& tabPrepare = m_pclPrepare->clGetTableauSelect();
    for (int i = 0; i < tabPrepare.nGetNbElement(); ++i) {
        CInfoSelect* pcl = tabPrepare.pclGet(i);
        // Entries that are not columns, such as expressions, have no table name to patch.
        if (pcl && pcl->pclGetColonne()) pcl->pclGetColonne()->PatchTableName(&clMap);
    }
    // The second bound matters because, with views, this list is not the one counted in step 5.
    // With aliases (N, V2) over NOM, VILLE, the first column becomes N and the second V2; columns
    // beyond the aliases keep their names.
    for (int i = 0; i < nGetNbAlias() && i < tabPrepare.nGetNbElement(); ++i)
        tabPrepare.pclGet(i)->SetAlias(m_tabAlias[static_cast<size_t>(i)].pszGet());
    return true;
}

// An existing prepared query is reused. On failure the half-made one is dropped, so a later call
// does not take it for finished, and the collected message is thrown.
void CRequeteCreateView::__xPrepare() {
    if (m_pclPrepare) return;
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CCorrecteurSqlNQExec clCorrecteur(&clErreurs, m_piGestionnaire);
    if (!bPrepare(&clCorrecteur)) {
        s_Remplace(m_pclPrepare, nullptr);
        xThrowErrorSQL(&clErreurs, 1, 24, SQLERR_REQUETE, pszGetNom(), clErreurs.pszGetMessage());
    }
}

CXYString<wchar_t> CRequeteCreateView::csGetViewSQL() {
    __xPrepare();
    m_pclRequete->ConvertTableToPhysicalName(m_piGestionnaire, 0);
    m_pclPrepare->ConvertTableToPhysicalName(m_piGestionnaire, 1);
    m_pclPrepare->vAddFromSubQueryInTabFromAndProcessSubQueryInJoin();
    CXYString<wchar_t> s;
    m_pclPrepare->bGetSQL(&s, CGetSqlFlags());
    return s;
}

void CRequeteCreateView::__xExecuteCreate() {
    // This must come first: it creates m_pclPrepare, which is read just below for the
    // dependencies.
    const CXYString<wchar_t> sTexte = csGetViewSQL();
    std::vector<CXYString<wchar_t>> tabDependances;
    m_pclPrepare->GetTableDependancy(tabDependances);
    CTableauDependances clDependances(tabDependances);
    CXError clErreur(&gstMyModuleInfo28);
    // Without a manager the call is skipped and the error object is thrown as it was built. The
    // text and the dependency list are locals that stay alive during the call.
    if (!m_piGestionnaire ||
        !m_piGestionnaire->vbCreeVue(pszGetNom(), pszGetIdentifiant(), m_bAlter, m_eGenre == VUE_MATERIALISEE,
                                     m_bAvecDonnees, m_bCheckOption, sTexte.pszGet() ? sTexte.pszGet() : L"",
                                     &clDependances, &clErreur))
        xThrowErrorSQL(&clErreur, 0);
}

void CRequeteCreateView::__xExecuteRefresh() {
    CXError clErreur(&gstMyModuleInfo28);
    if (!m_piGestionnaire || !m_piGestionnaire->vbRafraichitVue(pszGetNom(), m_bAvecDonnees, &clErreur))
        xThrowErrorSQL(&clErreur, 0);
}

void CRequeteCreateView::xExecute() {
    switch (m_eGenre) {
        case VUE:
        case VUE_MATERIALISEE: __xExecuteCreate(); break;
        case RAFRAICHISSEMENT: __xExecuteRefresh(); break;
        default: break;
    }
}
