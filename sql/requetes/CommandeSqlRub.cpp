// The statement with columns and tables: its lists, the lookups expression
// nodes make through ICommandeForOp, termination and copies, and the passes
// that run between parsing and execution (check, views, table names). The
// operations over column references are in sql/operandes/CommandeSqlRubColonnes.cpp.
#include <cwchar>
#include <memory>

#include "base/abi/ITableManager.h"
#include "base/containers/HashTableBounce.h"
#include "base/errors/XError.h"
#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/requetes/ColonneAgregat.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/detail/NomsSansCasse.h"

using requetes_detail::bEgal;

CCommandeSqlRub::CCommandeSqlRub(eTYPEREQUETE e, int bTousLitterauxUnicode, const CCompatAnsiUnicode& cl,
                                 eOptimizerVersion eVersion, int bNomPhysique, int bModeExecution)
    : CCommandeSql(bTousLitterauxUnicode, cl, eVersion, bNomPhysique) {
    m_eType = e;
    m_nNiveauClasse = 1;
    // Set with an OR so that any bit already in m_nFlagsRub stays; xDuplique and vxCopyContext
    // later carry this bit over to copies.
    if (bModeExecution) m_nFlagsRub |= RUB_MODE_EXECUTION;
}

CCommandeSqlRub::CCommandeSqlRub() {
    m_nNiveauClasse = 1;
    // A plain assignment: execution mode is the only bit set in a statement built this way.
    m_nFlagsRub = RUB_MODE_EXECUTION;
}

// A normal vTerm leaves m_nNbParamPropre at 0, so the loop at the end has work only when
// FLAG_TERMINAISON was already set and vTerm was skipped.
CCommandeSqlRub::~CCommandeSqlRub() {
    // vTerm returns at once while m_bPrepare is set, so it must be cleared first or the lists of a
    // prepared statement would never be released here.
    m_bPrepare = false;
    if (!(m_nFlags & FLAG_TERMINAISON)) vTerm(0);
    // Parameters gathered from sub-queries belong to them.
    for (int i = 0; i < m_tabParametres.nGetNbElement() && i < m_nNbParamPropre; ++i) m_tabParametres[i]->dwRelease();
}

// Hooks that let this class reach the statement inside a COpSousRequete through a plain function
// pointer. Both start null, and each use tests for that, so without them the expression
// sub-queries are simply not visited.
void (*CCommandeSqlRub::ms_pfnTermeSousRequete)(COpSousRequete*) = nullptr;
CCommandeSqlRub* (*CCommandeSqlRub::ms_pfnRequeteSousRequete)(COpSousRequete*) = nullptr;

void CCommandeSqlRub::vTerm(int n) {
    // A prepared statement's next run lets go of this run's accesses itself.
    if ((m_nFlags & FLAG_TERMINAISON) || m_bPrepare) return;
    // Acts as a guard against re-entry: an inner statement that terminates can call vTerm on its
    // main statement, which may be this one, and the flag makes that nested call return at once.
    // It is removed at the end so that a later run can be terminated too.
    m_nFlags |= FLAG_TERMINAISON;
    for (CColonneAgregat* pcl : m_tabAgregats) pcl->dwRelease();
    m_tabAgregats.clear();
    // Own parameters come first in the list and are the only ones released here. With 2 of its own
    // and 3 gathered from sub-queries, entries 0 and 1 are released and 2 to 4 are left to their
    // sub-queries.
    for (int i = 0; i < m_tabParametres.nGetNbElement() && i < m_nNbParamPropre; ++i) m_tabParametres[i]->dwRelease();
    m_tabParametres.SupprimeToutEtLibere();
    // Must go back to 0 along with the list, since the destructor and the next vTerm use it as the
    // limit for their releases.
    m_nNbParamPropre = 0;
    DetachSubQuery();
    // Each inner statement lets go of this one, its main statement.
    if (ms_pfnTermeSousRequete) {
        // The walk uses a copy, so it stays valid if terminating an inner statement changes
        // m_tabOpSousRequetes.
        const std::vector<COpSousRequete*> tab = m_tabOpSousRequetes;
        for (COpSousRequete* pcl : tab)
            if (pcl) ms_pfnTermeSousRequete(pcl);
    }
    m_tabOpSousRequetes.clear();
    // The same pointer serves as parent link or main statement link. It is released only when
    // RUB_REF_PRINCIPALE says a reference is held and RUB_PARENTE is not set; a parent link is
    // never counted.
    if (!(m_nFlagsRub & RUB_PARENTE) && (m_nFlagsRub & RUB_REF_PRINCIPALE) && m_piPrincipale) {
        m_piPrincipale->vTerm(1);
        m_piPrincipale->vRelease();
        m_piPrincipale = nullptr;
        // Pointer and bit are cleared together, so another termination cannot release the main
        // statement a second time.
        m_nFlagsRub &= ~RUB_REF_PRINCIPALE;
    }
    // The destructor passes 0 and so skips the interface's own termination; DetachSubQuery passes
    // 1 and gets it.
    if (n) ICommandeForOp::vTerm(n);
    m_nFlags &= ~FLAG_TERMINAISON;
}

// The list is swapped into a local vector first, so anything that comes back to this statement
// while a sub-query terminates finds it already empty. The release answers the AddRef made by
// SousRequeteFrom or by vxCopyContext.
void CCommandeSqlRub::DetachSubQuery() {
    std::vector<CCommandeSqlRub*> v;
    v.swap(m_tabSousRequetesFrom.m_v);
    for (CCommandeSqlRub* pcl : v) {
        pcl->vTerm(1);
        pcl->dwRelease();
    }
}

// ---- Building ----

int CCommandeSqlRub::nAjouteTable(const wchar_t* pszNom, const wchar_t* pszAlias, CInfoToken* pclPositionNom,
                                  CInfoToken* pclPositionAlias, bool bDoublon) {
    // The lookup goes by alias when there is one, else by name; -2 means no such table. Without
    // bDoublon, a second "CLIENT C" gives back the index of the first, while with bDoublon it gets
    // an entry of its own.
    const int n = m_tabFrom.nNumTable(pszAlias && *pszAlias ? pszAlias : pszNom);
    if (n != -2 && !bDoublon) return n;
    return m_tabFrom.nAjouteTable(pszNom, pszAlias && *pszAlias ? pszAlias : nullptr, pclPositionNom,
                                  pclPositionAlias);
}

// A FROM sub-query needs a name for the lookups and the file list, so one is made up when the text
// gives no alias.
void CCommandeSqlRub::SetAliasSousRequete(const wchar_t* psz) {
    if (psz && *psz) {
        m_sAlias.SetString(psz);
        return;
    }
    wchar_t sz[64];
    // The address makes the name distinct among statements alive at the same time, but it changes
    // from run to run, so it must not be stored or compared across runs. The prefix takes 17
    // characters, which leaves ample room in the 64 for a pointer.
    std::swprintf(sz, 64, L"SOUSREQUETE_FROM_%p", static_cast<void*>(this));
    m_sAlias.SetString(sz);
}

// Returns the position in m_tabSousRequetesFrom, which is not a position in m_tabFrom: the
// sub-query becomes a FROM item only later, in vAjouteSousRequeteFrom. The list takes its own
// reference, so a caller that holds one must still release it.
int CCommandeSqlRub::SousRequeteFrom(CCommandeSqlRub* pclSousRequete, const wchar_t* pszAlias) {
    pclSousRequete->SetAliasSousRequete(pszAlias);
    pclSousRequete->SetRequeteParente(this);
    m_tabSousRequetesFrom.m_v.push_back(pclSousRequete);
    pclSousRequete->AddRef();
    // A sub-query that already has a table manager keeps it.
    if (!pclSousRequete->m_piGestionnaire) pclSousRequete->m_piGestionnaire = m_piGestionnaire;
    return m_tabSousRequetesFrom.nGetNbElement() - 1;
}

// Clearing RUB_PARENTE is what makes vpclGetRequetePrincipale return the pointer. No reference is
// taken here and RUB_REF_PRINCIPALE is left as it was.
void CCommandeSqlRub::SetRequetePrincipale(ICommandeForOp* pi) {
    m_nFlagsRub &= ~RUB_PARENTE;
    m_piPrincipale = pi;
    if (!m_piGestionnaire && pi) m_piGestionnaire = pi->vpiGetTableManager();
}

// The link back to the parent is not counted: the parent already holds a reference on its
// sub-query, and a counted link would keep both alive for good.
void CCommandeSqlRub::SetRequeteParente(ICommandeForOp* pi) {
    m_piPrincipale = pi;
    m_nFlagsRub |= RUB_PARENTE;
}

void CCommandeSqlRub::vSetCorrelation(int nTable) {
    m_nFlagsRub |= RUB_CORRELATION;
    // One bit per table of the FROM list: table 3 sets the value 8. An index outside 0 to 63 has
    // no bit, and then only the RUB_CORRELATION flag records the correlation.
    if (nTable >= 0 && nTable < 64) m_nCorrelation |= uint64_t{1} << nTable;
}

void CCommandeSqlRub::vxAjouteColonneAgregat(CColonneAgregat* pclColonne) {
    m_tabAgregats.push_back(pclColonne);
    // This reference is given back in vTerm, when the aggregate list is emptied.
    pclColonne->AddRef();
}

// Finds an aggregate already listed for the same operation and arguments, so that one column can
// serve several uses of it. Returns null when there is none.
CColonneAgregat* CCommandeSqlRub::vpclRechercheColonneAgregat(eOPEXPRESSION eOp, COpExpression* pclArgument,
                                                              COpExpression* pclSecond) {
    for (CColonneAgregat* pcl : m_tabAgregats) {
        if (pcl->eGetOp() != eOp) continue;
        CColonneCalcAgregat* pclArg = pcl->pclGetArgument();
        // An aggregate without argument, such as a count of rows, matches only a request that has
        // no argument either.
        if (!pclArg) {
            if (!pclArgument && !pclSecond) return pcl;
            continue;
        }
        COpExpression* pclA = pclArg->pclGetArgument();
        // The same node matches straight away; otherwise the two expressions are compared by
        // content, so two separate nodes for the same expression still find one column.
        if (!pclArgument || !pclA || !(pclA == pclArgument || *pclA == *pclArgument)) continue;
        if (pclSecond) {
            COpExpression* pclS = pclArg->pclGetSecond();
            if (!pclS || !(pclS == pclSecond || *pclS == *pclSecond)) continue;
        }
        return pcl;
    }
    return nullptr;
}

void CCommandeSqlRub::vAjouteSousRequete(COpSousRequete* pclSousRequete) {
    // The operator belongs to its expression; the statement only lists it.
    m_tabOpSousRequetes.push_back(pclSousRequete);
}

void CCommandeSqlRub::Analyse(ITableManager*) { m_vProjection.assign(static_cast<size_t>(vnGetNbColonne()), false); }

// ---- Lookups ----

bool CCommandeSqlRub::vbIsModeSearchOptimKVREQ() {
    return m_pclSearchOptim && *reinterpret_cast<const int32_t*>(m_pclSearchOptim) != 0;
}

const wchar_t* CCommandeSqlRub::vpszGetNomFrom(int nTable) {
    CInfoFrom* pcl = m_tabFrom.pclGet(nTable);
    return pcl ? pcl->pszNom() : nullptr;
}

const wchar_t* CCommandeSqlRub::vpszGetAliasFrom(int nTable) {
    CInfoFrom* pcl = m_tabFrom.pclGet(nTable);
    return pcl ? pcl->pszAlias() : nullptr;
}

// The caller's n is the cursor: start at 0 and call until null comes back. It moves only when an
// item is found, so with two tables it stops at 2 and further calls keep returning null.
IInfoFrom* CCommandeSqlRub::piEnumFichierFrom(unsigned& n) {
    CInfoFrom* pcl = m_tabFrom.pclGet(static_cast<int>(n));
    if (pcl) ++n;
    return pcl;
}

int CCommandeSqlRub::vnNumTableAccesNQ(int nColonne) {
    CInfoAccesNQ* pcl = m_tabAccesNQ.pclGet(nColonne);
    return pcl ? pcl->nGetTable() : -2;
}

const wchar_t* CCommandeSqlRub::pszGetItemName(int i) { return m_tabAccesNQ.pclGet(i)->pszGetNomRubrique(); }

int CCommandeSqlRub::vnAjouteAccesNQ(const wchar_t* pszAlias, const wchar_t* pszRubrique, int nIndice, int bExterne) {
    // An external access is recorded with -2, the value for no table, even if an alias of this
    // statement would match.
    const int nTable = bExterne ? -2 : m_tabFrom.nNumTable(pszAlias);
    return m_tabAccesNQ.nAjouteAccesNQ(nTable, pszAlias, pszRubrique, nIndice);
}

ICommandeForOp* CCommandeSqlRub::vpclGetRequetePrincipale() {
    // In a FROM sub-query the pointer leads to the parent, which is not a main statement, hence
    // null.
    return (m_nFlagsRub & RUB_PARENTE) ? nullptr : m_piPrincipale;
}

// ---- The check ----

bool CCommandeSqlRub::bVerification(CCorrecteurSql* pclCorrecteur) {
    if (m_clQuiExecute.bExecuteOnNexquilServer(m_pclSearchOptim)) {
        _InitTabFichierRequete(1, m_tabFichiers);
        return true;
    }
    if (!_bVerifie(pclCorrecteur)) return false;
    // Asked again because _bVerifie can settle the place of execution through bVerifieADO, so the
    // answer may differ from the one above.
    if (m_clQuiExecute.bExecuteOnNexquilServer(m_pclSearchOptim)) _InitTabFichierRequete(1, m_tabFichiers);
    return true;
}

bool CCommandeSqlRub::_bVerifie(CCorrecteurSql* pclCorrecteur) {
    return _bVerifieStart(pclCorrecteur) && _bVerifieEnd(pclCorrecteur);
}

// The order matters. Sub-queries become FROM items before that list is checked, and they are
// checked before their parameters are gathered, because each one completes its own list during its
// check. The place of execution comes last, and any failure stops the sequence.
bool CCommandeSqlRub::_bVerifieStart(CCorrecteurSql* pclCorrecteur) {
    pclCorrecteur->RAZInfoDerniereColonne();
    vAjouteSousRequeteFrom();
    if (!__bVerifieSousRequete(pclCorrecteur)) return false;
    __RemplieParamSousRequetes();
    if (!m_tabFrom.bVerifie(pclCorrecteur, this)) return false;
    if (!bVerifieADO(pclCorrecteur, &m_clQuiExecute)) return false;
    pclCorrecteur->RAZInfoDerniereColonne();
    return true;
}

bool CCommandeSqlRub::__bVerifieSousRequete(CCorrecteurSql* pclCorrecteur) {
    if (m_clQuiExecute.bMustExecuteOnClient(m_pclSearchOptim))
        pclCorrecteur->SetFlag(CCorrecteurSql::FLAG_EXECUTION_CLIENT, true);
    for (CCommandeSqlRub* pcl : m_tabSousRequetesFrom.m_v)
        if (!pcl->bVerification(pclCorrecteur)) return false;
    return true;
}

// The select list is checked when the server does not run the statement, when the list needs
// expansion, or when the corrector carries the client flag. DELETE and DROP skip this check in all
// cases.
bool CCommandeSqlRub::_bVerifieEnd(CCorrecteurSql* pclCorrecteur) {
    const bool bA = !m_clQuiExecute.bExecuteOnNexquilServer(m_pclSearchOptim) || m_tabSelect.bNeedExpension() ||
                    pclCorrecteur->bFlag(CCorrecteurSql::FLAG_EXECUTION_CLIENT);
    const bool bB = m_eType != eREQUETE_DELETE && m_eType != eREQUETE_DROP;
    if (bA && bB) return m_tabSelect.bVerifie(pclCorrecteur, this);
    return true;
}

// ---- FROM sub-queries as FROM items ----

void CCommandeSqlRub::vAjouteSousRequeteFrom() {
    for (CCommandeSqlRub* pcl : m_tabSousRequetesFrom.m_v) {
        if (m_clQuiExecute.bExecuteOnNexquilServer(m_pclSearchOptim)) {
            __AjouteFichierSousRequeteFrom(&m_tabFrom, pcl);
            continue;
        }
        // Once: a statement checked again (prepared, then run) has it already.
        bool bPresente = false;
        for (int i = 0; i < m_tabFrom.nGetNbElement() && !bPresente; ++i)
            bPresente = m_tabFrom.pclGet(i)->pclGetSousRequete() == pcl;
        if (!bPresente) m_tabFrom.AjouteTable(pcl, pcl->pszGetAliasSousRequete());
    }
}

void CCommandeSqlRub::__AjouteFichierSousRequeteFrom(CTableauFrom* pclListe, CCommandeSqlRub* pclSousRequete) {
    // Goes to the deepest level first: a sub-query on A that contains another on B adds B, then A.
    for (CCommandeSqlRub* pcl : pclSousRequete->m_tabSousRequetesFrom.m_v) __AjouteFichierSousRequeteFrom(pclListe, pcl);
    for (int i = 0; i < pclSousRequete->m_tabFrom.nGetNbElement(); ++i) {
        CInfoFrom* pcl = pclSousRequete->m_tabFrom.pclGet(i);
        pclListe->nAjouteTable(pcl->pszNom(), pcl->pszAlias(), &pcl->clGetPositionNom(), &pcl->clGetPositionAlias());
    }
}

// Adds the items without looking for existing ones, unlike vAjouteSousRequeteFrom, so it is for a
// tree whose FROM lists do not hold their sub-queries yet.
void CCommandeSqlRub::AddSubQueryInEachFromArray() {
    for (CCommandeSqlRub* pcl : m_tabSousRequetesFrom.m_v) {
        m_tabFrom.AjouteTable(pcl, pcl->pszGetAliasSousRequete());
        pcl->AddSubQueryInEachFromArray();
    }
}

void CCommandeSqlRub::vAddFromSubQueryInTabFromAndProcessSubQueryInJoin() {
    for (CCommandeSqlRub* pcl : m_tabSousRequetesFrom.m_v) {
        m_tabFrom.AjouteTable(pcl, pcl->pszGetAliasSousRequete());
        pcl->vAddFromSubQueryInTabFromAndProcessSubQueryInJoin();
    }
}

void CCommandeSqlRub::__RemplieParamSousRequetes() {
    // The statement's own parameters were counted as its text was read
    // (AjouteParametre): what the list holds beyond them was gathered by an
    // earlier check and stays the sub-queries', so that a second check of a
    // statement without parameters of its own does not take them for its
    // own (they would be released twice).
    if (m_nNbParamPropre < 0) m_nNbParamPropre = 0;
    // Gathered entries go after the statement's own, and m_nNbParamPropre does not move: 2 own and
    // 3 from a sub-query give a list of 5 with the count still 2, which is what keeps the releases
    // right.
    for (CCommandeSqlRub* pcl : m_tabSousRequetesFrom.m_v) {
        // The sub-query keeps the ownership of its entries.
        for (int i = 0; i < pcl->m_tabParametres.nGetNbElement(); ++i) m_tabParametres.xAjoute(pcl->m_tabParametres[i]);
    }
}

// This level only passes the values down to the FROM sub-queries, and stops at the first one that
// fails.
bool CCommandeSqlRub::bRemplaceParamArbre(CParameterValueSet& clValeurs, CGestionErreur* pclErreurs) {
    for (CCommandeSqlRub* pcl : m_tabSousRequetesFrom.m_v)
        if (!pcl->bRemplaceParamArbre(clValeurs, pclErreurs)) return false;
    return true;
}

void CCommandeSqlRub::_InitTabFichierRequete(int bRecursif, CTStringArray& tab) {
    for (int i = 0; i < m_tabFrom.nGetNbElement(); ++i) {
        CInfoFrom* pcl = m_tabFrom.pclGet(i);
        // A sub-query has no table name and is listed under its alias.
        const wchar_t* psz = pcl->bEstSousRequete() ? pcl->pszAlias() : pcl->pszNom();
        // Each name goes in once, whatever the number of levels that use it, because the same list
        // is handed down the recursion.
        if (tab.nRecherche(psz, 0, 0) < 0) tab.xAjoute(psz);
    }
    if (bRecursif)
        for (CCommandeSqlRub* pcl : m_tabSousRequetesFrom.m_v) pcl->_InitTabFichierRequete(bRecursif, tab);
}

// ---- Views ----

bool CCommandeSqlRub::vbReplaceView(ITableManager* piGestionnaire, CMapVue* pclMap, CXError* pclErreur) {
    if (m_eType < eREQUETE_SELECT || m_eType > eREQUETE_DELETE) return true;
    // The index has no step in the loop header because removing a view moves the next item into
    // its place. In FROM T, V, U, replacing V at 1 brings U to 1, and j must stay there or U would
    // be skipped.
    for (int j = 0; j < m_tabFrom.nGetNbElement();) {
        CInfoFrom* pclFrom = m_tabFrom.pclGet(j);
        if (pclFrom->bEstSousRequete()) {
            if (pclErreur && pclErreur->eGetErrorLevel() != ERRORLEVEL_AUCUNE) return false;
            ++j;
            continue;
        }
        CXYString<wchar_t> sTexte;
        if (!piGestionnaire->vbEstVue(pclFrom->pszNom(), &sTexte, pclErreur)) {
            // A false answer means either a plain table or a failed lookup; only the error level
            // tells them apart.
            if (pclErreur && pclErreur->eGetErrorLevel() != ERRORLEVEL_AUCUNE) return false;
            ++j;
            continue;
        }
        // Both names are held apart from the FROM item, which is removed below while the view's
        // name is still needed.
        const CXYString<wchar_t> sVue(pclFrom->pszNom());
        // Without an alias the view's own name becomes the sub-query's alias, so a column written
        // V.x still finds its source after the replacement.
        const CXYString<wchar_t> sAlias(*pclFrom->pszAlias() ? pclFrom->pszAlias() : pclFrom->pszNom());
        CCommandeSqlRub* pclDefinition = s_pclAnalyseVue(sVue.pszGet(), sTexte, bModeExecution(), piGestionnaire);
        // s_pclAnalyseVue hands over one reference and SousRequeteFrom takes another. The guard
        // drops the first at the end of the turn, including when a call in between throws.
        std::unique_ptr<CCommandeSqlRub, void (*)(CCommandeSqlRub*)> pGarde(
            pclDefinition, [](CCommandeSqlRub* pcl) { pcl->dwRelease(); });
        pclDefinition->SetCodeSQLSousRequete(sTexte);
        const int nSousRequete = SousRequeteFrom(pclDefinition, sAlias.pszGet());
        if (pclMap) pclMap->Ajoute(pclDefinition->pszGetAliasSousRequete(), sVue.pszGet());
        m_tabFrom.Supprime(j);
        // Joins refer to FROM items by position, so they are told the old table index j and the
        // index of the sub-query that takes over.
        _vRemplaceTableByQueryInJoin(j, nSousRequete);
        // ConvertTableToPhysicalName passes over tables that carry a view name.
        pclDefinition->AddViewNameInFrom(sVue.pszGet());
        pclDefinition->SetFlagRub(RUB_VUE, true);
    }
    // A view defined through itself, directly or through other views, would
    // be replaced without end: past NB_VUES_IMBRIQUEES_MAX definitions
    // inside one another the replacement is refused.
    static thread_local int s_nProfondeurVues = 0;
    // Covers the sub-queries written in the text and the definitions just added above, which is
    // how views used inside views get replaced.
    for (size_t i = 0; i < m_tabSousRequetesFrom.m_v.size(); ++i) {
        CCommandeSqlRub* pclSous = m_tabSousRequetesFrom.m_v[i];
        const bool bVue = (pclSous->m_nFlagsRub & RUB_VUE) != 0;
        // Only levels that come from a view count towards the limit; ordinary nested sub-queries
        // can go deeper. The counter belongs to the thread, so parallel replacements do not add
        // up.
        if (bVue && s_nProfondeurVues >= NB_VUES_IMBRIQUEES_MAX) {
            if (pclErreur) {
                pclErreur->SetSystemErrorMessagePrintf(L"The view %ls is defined through itself.",
                                                       pclSous->pszGetAliasSousRequete());
                pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
            }
            return false;
        }
        if (bVue) ++s_nProfondeurVues;
        const bool b = pclSous->vbReplaceView(piGestionnaire, pclMap, pclErreur);
        if (bVue) --s_nProfondeurVues;
        if (!b) return false;
    }
    // Then the statement of each sub-query of an expression (WHERE, SET,
    // VALUES, a select item): the views it names are replaced as well. A
    // copy: a replacement may list nodes of its own.
    if (ms_pfnRequeteSousRequete) {
        const std::vector<COpSousRequete*> tab = m_tabOpSousRequetes;
        for (COpSousRequete* pclOp : tab) {
            CCommandeSqlRub* pclInterne = pclOp ? ms_pfnRequeteSousRequete(pclOp) : nullptr;
            if (pclInterne && pclInterne != this && !pclInterne->vbReplaceView(piGestionnaire, pclMap, pclErreur))
                return false;
        }
    }
    return true;
}

// Gives back a parsed definition with one reference that the caller must release. Failure goes
// through xThrowErrorSQL with the view's name, not through a null result.
CCommandeSqlRub* CCommandeSqlRub::s_pclAnalyseVue(const wchar_t* pszVue, const CXYString<wchar_t>& sTexte,
                                                  int bModeExecution, ITableManager* piGestionnaire) {
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    CParserSql clParser(sTexte, &clErreurs, 1);
    clParser.SetParametresRequete(0, 0, eOPTIMIZER_NOUVEAU, 0, bModeExecution);
    const bool bOk = SectionCritique_bParse(&clParser);
    CCommandeSqlRub* pcl =
        bOk && clParser.nGetNbRequete() > 0 ? pclComme<CCommandeSqlRub>(clParser.pclGetRequete(0)) : nullptr;
    // Also reached when the text parses but gives no statement, or one of another class.
    if (!pcl) {
        if (bOk) clErreurs.bLeveErreur(0, tagRECT{0, 0, 0, 0});
        xThrowErrorSQL(&clErreurs, 0, 0, 2394, pszVue, clErreurs.pszGetMessage());
    }
    // Taken while the local parser still exists, so that the statement can outlive it.
    pcl->AddRef();
    pcl->vSetTableManager(piGestionnaire);
    return pcl;
}

void CCommandeSqlRub::AddViewNameInFrom(const wchar_t* pszVue) {
    for (int i = 0; i < m_tabFrom.nGetNbElement(); ++i) m_tabFrom.pclGet(i)->clGetVues().AddView(pszVue);
    // Tables at every depth of the definition are marked, not just those of its first level.
    for (CCommandeSqlRub* pcl : m_tabSousRequetesFrom.m_v) pcl->AddViewNameInFrom(pszVue);
}

// ---- Table names ----

void CCommandeSqlRub::GetTableDependancy(std::vector<CXYString<wchar_t>>& tab) {
    for (int i = 0; i < m_tabFrom.nGetNbElement(); ++i) {
        CInfoFrom* pcl = m_tabFrom.pclGet(i);
        if (pcl->bEstSousRequete()) {
            pcl->pclGetSousRequete()->GetTableDependancy(tab);
            continue;
        }
        bool bPresent = false;
        for (const CXYString<wchar_t>& s : tab) bPresent = bPresent || bEgal(s.pszGet(), pcl->pszNom());
        if (!bPresent) tab.emplace_back(pcl->pszNom());
    }
}

void CCommandeSqlRub::ConvertTableToPhysicalName(ITableManager* piGestionnaire, int bRecursif) {
    for (int i = 0; i < m_tabFrom.nGetNbElement(); ++i) {
        CInfoFrom* pcl = m_tabFrom.pclGet(i);
        if (pcl->bEstSousRequete()) {
            pcl->pclGetSousRequete()->ConvertTableToPhysicalName(piGestionnaire, bRecursif);
            continue;
        }
        // Tables that came out of a view definition keep the name written there.
        if (pcl->clGetVues().nGetNbElement() > 0) continue;
        CXError clErreur(&gstMyModuleInfo28);
        // No text is requested here: the only question is whether the name is a view, which has no
        // physical name to put in its place.
        if (piGestionnaire->vbEstVue(pcl->pszNom(), nullptr, &clErreur)) continue;
        if (clErreur.eGetErrorLevel() != ERRORLEVEL_AUCUNE) xThrowErrorSQL(&clErreur, 1);
        const wchar_t* pszPhysique = piGestionnaire->vpszGetPhysicalName(pcl->pszNom());
        if (!pszPhysique && clErreur.eGetErrorLevel() != ERRORLEVEL_AUCUNE) xThrowErrorSQL(&clErreur, 1);
        const CXYString<wchar_t> sAncien(pcl->pszNom());
        // The former name becomes the alias so that columns qualified with it still resolve:
        // CLIENT renamed to CLI01 is then known as CLI01 with alias CLIENT. An alias already given
        // is kept.
        if (!*pcl->pszAlias()) pcl->SetAlias(sAncien.pszGet());
        const CXYString<wchar_t> sPhysique(pszPhysique ? pszPhysique : L"");
        pcl->SetNom(sPhysique.pszGet());
    }
    if (bRecursif)
        for (CCommandeSqlRub* pcl : m_tabSousRequetesFrom.m_v) pcl->ConvertTableToPhysicalName(piGestionnaire, bRecursif);
}

void CCommandeSqlRub::vNormalizeFrom(CXYString<wchar_t>* psTexte, ITableManager* piGestionnaire) const {
    // Runs from the last item to the first because each replacement can change the text length. In
    // "SELECT * FROM A, B", B at 17 is rewritten first, and A is still at 14. This relies on the
    // list following the order of the text.
    for (int i = m_tabFrom.nGetNbElement() - 1; i >= 0; --i) {
        const CInfoFrom* pcl = m_tabFrom.pclGet(i);
        if (pcl->bEstSousRequete()) continue;
        // The engine writes at most 256 characters and the terminator.
        wchar_t szNom[257] = {};
        piGestionnaire->vGetCurrentPhysicalName(pcl->pszNom(), szNom);
        if (!szNom[0] || bEgal(szNom, pcl->pszNom())) continue;
        // An alias equal to the table name does not count as one to keep.
        const bool bGardeAlias = *pcl->pszAlias() && !bEgal(pcl->pszAlias(), pcl->pszNom());
        __RemplaceNom(psTexte, pcl, szNom, bGardeAlias ? 1 : 0);
    }
}

void CCommandeSqlRub::__RemplaceNom(CXYString<wchar_t>* psTexte, const CInfoFrom* pclFrom, const wchar_t* pszNom,
                                   int bGardeAlias) const {
    // Both positions are inclusive. In "SELECT * FROM CLIENT" the name runs from 14 to 19; with
    // CLI01 the text becomes "SELECT * FROM CLI01 CLIENT". With bGardeAlias, "CLIENT C" becomes
    // "CLI01 C", since the alias already follows in the text.
    const int nDebut = pclFrom->clGetPositionNom().m_nColonneDebut;
    const int nFin = pclFrom->clGetPositionNom().m_nColonneFin;
    const int nLongueur = psTexte->nGetLength();
    // An item without a usable position in this text leaves it untouched. For a length of 20, the
    // last valid end is 19.
    if (nDebut < 0 || nFin < nDebut || nFin >= nLongueur) return;
    CXYString<wchar_t> s;
    s.nConcat(psTexte->pszGet(), nDebut);
    if (bGardeAlias) {
        s.nConcat(pszNom);
    } else {
        s.nConcat(pszNom);
        s.nConcat(L" ");
        s.nConcat(psTexte->pszGet() + nDebut, nFin - nDebut + 1);
    }
    // When the name ends the text, this starts on the terminator and adds nothing.
    s.nConcat(psTexte->pszGet() + nFin + 1);
    *psTexte = s;
}

bool CCommandeSqlRub::bGetSQL_FROM(CXYString<wchar_t>* ps, const CGetSqlFlags& clFlags) {
    ps->nConcat(L"\r\nFROM ");
    return m_tabFrom.bGetSQL(ps, clFlags);
}

// ---- Place of execution ----

void CCommandeSqlRub::_GetElementsFrom(std::vector<STElementFrom>& v) {
    for (int i = 0; i < m_tabFrom.nGetNbElement(); ++i) {
        CInfoFrom* pcl = m_tabFrom.pclGet(i);
        v.push_back(STElementFrom{pcl->pszNom(), pcl->pclGetSousRequete()});
    }
}

void CCommandeSqlRub::_GetSousRequetesADO(std::vector<CCommandeSql*>& v) {
    for (CCommandeSqlRub* pcl : m_tabSousRequetesFrom.m_v) v.push_back(pcl);
}

// Settles one place of execution for the whole tree: the same pclPlace goes through the FROM items
// and then each sub-query. As soon as one member requires the client, the decision is final and
// the rest is not visited.
bool CCommandeSqlRub::bVerifieADO(CCorrecteurSql* pclCorrecteur, CQuiExecute* pclPlace) {
    // Nothing to do once the place is decided, or when a search optimisation is attached to the
    // statement.
    if (pclPlace->m_bDecide || m_pclSearchOptim) return true;
    std::vector<STElementFrom> vFrom;
    _GetElementsFrom(vFrom);
    if (!vFrom.empty()) {
        if (!pclPlace->bVerifieFrom(pclCorrecteur, vFrom.data(), static_cast<int>(vFrom.size()), m_pclSearchOptim))
            return false;
        if (pclPlace->bMustExecuteOnClient(m_pclSearchOptim)) {
            pclPlace->m_bDecide = 1;
            return true;
        }
    }
    std::vector<CCommandeSql*> vSous;
    _GetSousRequetesADO(vSous);
    for (CCommandeSql* pcl : vSous) {
        if (!pcl || pcl == this) continue;
        if (!pcl->bVerifieADO(pclCorrecteur, pclPlace)) return false;
        if (pclPlace->bMustExecuteOnClient(m_pclSearchOptim)) {
            pclPlace->m_bDecide = 1;
            return true;
        }
        // The member's own walk ended by deciding; the rest of this tree
        // still counts.
        pclPlace->m_bDecide = 0;
    }
    // Reached only when the full walk found nothing that forces the client.
    pclPlace->m_bDecide = 1;
    return true;
}

// ---- Copies ----

void CCommandeSqlRub::xDuplique(CCommandeSql* pclSource, int n) {
    CCommandeSql::xDuplique(pclSource, n);
    auto* pclRub = pclComme<CCommandeSqlRub>(pclSource);
    if (!pclRub) return;
    // RUB_REF_PRINCIPALE is left out on purpose: the main statement pointer is copied below
    // without a reference, so the copy must not release it.
    const uint8_t nCopies = RUB_CORRELATION | RUB_PARENTE | RUB_MODE_EXECUTION;
    // Only the bits in nCopies come from the source; the others keep the value they have in this
    // object.
    m_nFlagsRub = static_cast<uint8_t>((m_nFlagsRub & ~nCopies) | (pclRub->m_nFlagsRub & nCopies));
    m_piPrincipale = pclRub->m_piPrincipale;
    // The aggregates are shared with the source, each with one more reference, whereas
    // vxCopyContext makes or looks up copies.
    for (CColonneAgregat* pcl : pclRub->m_tabAgregats) vxAjouteColonneAgregat(pcl);
    m_tabFrom.xDuplique(pclRub->m_tabFrom);
    _CopieSelect(pclRub->m_tabSelect);
    m_tabAccesNQ.xDuplique(pclRub->m_tabAccesNQ);
}

void CCommandeSqlRub::_CopieSelect(const CTableauSelect& clSource) {
    for (int i = 0; i < clSource.nGetNbElement(); ++i) {
        auto* pcl = static_cast<CInfoSelect*>(clSource.pclGet(i)->vxpclCopyContextAlt(nullptr, nullptr, 0));
        // The copied item must point to this statement, not to the one it was copied from.
        pcl->SetRequete(this);
        m_tabSelect.xAdd(pcl);
    }
}

// The deep copy. pclTable links originals to their copies, so an object met twice is copied once
// and the sharing between expressions, aggregates and sub-queries is kept. It may be null, and
// then everything is copied anew.
void CCommandeSqlRub::vxCopyContext(CContext* pclContexte, CCommandeSql* pclSource, CHashTableBounce* pclTable,
                                    ICopyContextInfo* piInfo, unsigned nOptions) {
    CCommandeSql::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    auto* pclRub = pclComme<CCommandeSqlRub>(pclSource);
    if (!pclRub) return;
    try {
        const uint8_t nCopies = RUB_CORRELATION | RUB_REF_PRINCIPALE | RUB_PARENTE | RUB_MODE_EXECUTION;
        m_nFlagsRub = static_cast<uint8_t>((m_nFlagsRub & ~nCopies) | (pclRub->m_nFlagsRub & nCopies));
        m_sAlias = pclRub->m_sAlias;
        for (int i = 0; i < pclRub->m_tabParametres.nGetNbElement(); ++i) {
            COpExpression* pcl = pclRub->m_tabParametres[i];
            void* pCopie = nullptr;
            COpExpression* pclCopie = nullptr;
            if (pclTable && pclTable->bGetElement(pcl, &pCopie, nullptr))
                pclCopie = static_cast<COpExpression*>(pCopie);
            else
                pclCopie = pcl->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
            if (!pclCopie) continue;
            m_tabParametres.xAjoute(pclCopie);
            // Gathered entries stay their sub-query's.
            if (i < pclRub->m_nNbParamPropre) pclCopie->AddRef();
        }
        // Can be taken as it is because the copies are added in source order, own parameters
        // first.
        m_nNbParamPropre = pclRub->m_nNbParamPropre;
        m_tabInfoParam.vxCopyContext(pclContexte, &pclRub->m_tabInfoParam, pclTable, piInfo, nOptions);
        m_tabAccesNQ.vxCopyContext(pclContexte, pclRub->m_tabAccesNQ, pclTable, piInfo, nOptions);
        m_tabFrom.vxCopyContext(pclContexte, pclRub->m_tabFrom, pclTable, piInfo, nOptions);
        _CopieSelect(pclRub->m_tabSelect);
        for (CColonneAgregat* pcl : pclRub->m_tabAgregats) {
            void* p = nullptr;
            auto* pclCopie = pclTable && pclTable->bGetElement(pcl, &p, nullptr)
                                 ? static_cast<CColonneAgregat*>(p)
                                 : static_cast<CColonneAgregat*>(pcl->vxpclCopyContextAlt(pclTable, piInfo, nOptions));
            vxAjouteColonneAgregat(pclCopie);
        }
        for (CCommandeSqlRub* pclSous : pclRub->m_tabSousRequetesFrom.m_v) {
            void* p = nullptr;
            // The table works with untyped pointers, so the key and the result must both go
            // through CCommandeSql. With several base classes, the address of another base could
            // differ and the lookup would miss or give a wrong pointer.
            CCommandeSqlRub* pclCopie =
                pclTable && pclTable->bGetElement(static_cast<CCommandeSql*>(pclSous), &p, nullptr)
                    ? static_cast<CCommandeSqlRub*>(static_cast<CCommandeSql*>(p))
                    : static_cast<CCommandeSqlRub*>(pclSous->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions));
            if (!pclCopie) continue;
            m_tabSousRequetesFrom.m_v.push_back(pclCopie);
            pclCopie->AddRef();
            // The copy is attached to this statement instead of the source's parent; as elsewhere,
            // this link is not counted.
            pclCopie->m_piPrincipale = this;
        }
        m_piGestionnaire = pclRub->m_piGestionnaire;
        ICommandeForOp::vxCopyContext(pclContexte, pclRub, pclTable, piInfo, nOptions);
    } catch (...) {
        // What could not be copied stays empty.
    }
}

ICommandeForOp* CCommandeSqlRub::vxpiCopyContext(CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                                 unsigned nOptions) {
    auto* pcl = static_cast<CCommandeSqlRub*>(vxpclCopyContext(nullptr, pclTable, piInfo, nOptions));
    return pcl;
}

// Only looks for a copy already made and never creates one: false with a null result means that
// the statement has not been copied through this table.
bool CCommandeSqlRub::bGetInterfaceHashReference(ICommandeForOp** ppiCopie, CHashTableBounce* pclTable, unsigned) {
    *ppiCopie = nullptr;
    void* p = nullptr;
    if (!pclTable || !pclTable->bGetElement(static_cast<CCommandeSql*>(this), &p, nullptr)) return false;
    *ppiCopie = static_cast<CCommandeSqlRub*>(static_cast<CCommandeSql*>(p));
    return true;
}
