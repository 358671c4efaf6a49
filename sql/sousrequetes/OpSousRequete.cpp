/*
 * Gives a sub-query node of an expression its life: it holds the inner SELECT and that SELECT's
 * data access by reference, and stays listed in the outer statement so that the statement can hand
 * its own access over, mark a new run or let accesses go. xCreeDataAccessSousRequete builds the
 * access and starts the node through _xInit, and _ExecuteVue then decides whether the view must
 * run. Two state bits, ETAT_EXECUTE and ETAT_VUE, carry that decision; replacing the access clears
 * the second. The value node at the end builds on this to read one column of at most one row, keep
 * it in m_clValeurSR and answer from there. The statement's side of the list is written here too,
 * since both sides must agree on who is listed.
 */
#include "sql/sousrequetes/OpSousRequete.h"

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/OpParametre.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/expressions/CopieContexte.h"

namespace {

// The error of a value sub-query: its detail text.
constexpr unsigned RES_DETAIL_PLUSIEURS_LIGNES = 3027;
// A value sub-query must have exactly one select item.
constexpr int ERREUR_UNE_COLONNE = 69;

void TermeSousRequete(COpSousRequete* pcl) { pcl->vTerm(); }
// Installed while the program's static data is initialised: the comma expression stores the
// function in the statement class's hook, and the bool exists only to carry that assignment. The
// statement class thus reaches a node through a pointer.
[[maybe_unused]] const bool s_bTermeSousRequete = (CCommandeSqlRub::ms_pfnTermeSousRequete = TermeSousRequete, true);

CCommandeSqlRub* pclRequeteSousRequete(COpSousRequete* pcl) { return pcl->pclGetRequeteInterne(); }
[[maybe_unused]] const bool s_bRequeteSousRequete =
    (CCommandeSqlRub::ms_pfnRequeteSousRequete = pclRequeteSousRequete, true);

}  // namespace

// ---- COpSousRequete ----

COpSousRequete::PFNACCESREQUETE COpSousRequete::ms_pfnAccesRequete = nullptr;

// The inner statement gets a reference of the node's own, so a caller that created it must still
// release its own, as Duplique does. The access of the outer statement is only borrowed. With a
// null statement the node is in no list and m_piInscription stays unset.
COpSousRequete::COpSousRequete(COpExpression* pclOperande, CRequeteSelect* pclInterne, ICommandeForOp* piRequete)
    : COpExpression(OPSOUSREQUETE, pclOperande, nullptr, piRequete), m_pclInterne(pclInterne) {
    if (m_pclInterne) m_pclInterne->AddRef();
    if (piRequete) {
        m_piPrincipale = piRequete->pclGetDataAccess();
        piRequete->vAjouteSousRequete(this);
        m_piInscription = piRequete;
    }
}

COpSousRequete::COpSousRequete() : COpExpression() {}

void COpSousRequete::SetRequete(ICommandeForOp* piRequete) {
    COpExpression::SetRequete(piRequete);
    // Only a listed node moves: copies made otherwise are listed by the
    // code that makes them.
    if (!m_piInscription || !piRequete || piRequete == m_piInscription) return;
    // A statement of another class has no list to join: the node then stays in its former list,
    // although the base has already taken the new statement.
    auto* pclNouvelle = dynamic_cast<CCommandeSqlRub*>(piRequete);
    if (!pclNouvelle) return;
    if (auto* pclAncienne = dynamic_cast<CCommandeSqlRub*>(m_piInscription)) pclAncienne->RetireSousRequete(this);
    // The node may already be in the new list; adding it again would make every walk of the list
    // handle it twice.
    const std::vector<COpSousRequete*>& tab = pclNouvelle->tabGetOpSousRequetes();
    if (std::find(tab.begin(), tab.end(), this) == tab.end()) pclNouvelle->vAjouteSousRequete(this);
    m_piInscription = piRequete;
}

COpSousRequete::~COpSousRequete() {
    // The statement lists its nodes without holding them: a node that goes
    // first (a copy the planner made and let go of) leaves the list, so
    // that handing the statement's data access over never reaches it.
    if (m_piInscription)
        if (auto* pclRub = dynamic_cast<CCommandeSqlRub*>(m_piInscription)) pclRub->RetireSousRequete(this);
    if (m_piAcces) m_piAcces->dwRelease();
    // A duplicate's own inner statement that ran (the duplicate listed by a
    // statement run again) holds its result, whose record filter holds the
    // inner statement back: ended here, it lets go of both, else neither
    // ever goes.
    if (m_pclInterne && m_bInternePropre) m_pclInterne->vTerm(1);
    if (m_pclInterne) m_pclInterne->dwRelease();
}

// Named after the node's address, so two live nodes never share a name and a copy gets a name
// different from its source's. The name can be computed again at any time in the node's life with
// the same result, which lets the statement and its access be named by separate calls.
CXYString<wchar_t> COpSousRequete::sNomSousRequete() const {
    wchar_t sz[64];
    std::swprintf(sz, 64, L"SOUSREQUETE_%p", static_cast<const void*>(this));
    return CXYString<wchar_t>(sz);
}

bool COpSousRequete::bCorrelee() const {
    return m_pclInterne && (m_pclInterne->nGetFlagsRub() & CCommandeSqlRub::RUB_CORRELATION) != 0;
}

// The new access is held before the old one is released, so passing the access already held cannot
// destroy it. ETAT_VUE goes because the view belonged to the former access; ETAT_EXECUTE is kept.
// Code that copies the state bits must therefore do it after this call.
void COpSousRequete::SetDataAccessSousRequete(IDataAccess* piAcces) {
    if (piAcces) piAcces->AddRef();
    if (m_piAcces) m_piAcces->dwRelease();
    m_piAcces = piAcces;
    m_nEtat &= static_cast<uint8_t>(~ETAT_VUE);
}

// The outer access is borrowed: no reference is taken here and none is released by the destructor.
// A node without an access of its own just remembers the pointer, which _ExecuteVue later tests.
void COpSousRequete::SetDataAccessPrincipale(IDataAccess* piPrincipale) {
    m_piPrincipale = piPrincipale;
    if (m_piAcces) m_piAcces->vRemplitTabItemDataRestant();
}

void CCommandeSqlRub::_SetDataAccessSR(IDataAccess* piAcces) const {
    // A copy: binding may not change the list, but a node may be added by a
    // nested statement's run.
    const std::vector<COpSousRequete*> tab = m_tabOpSousRequetes;
    for (COpSousRequete* pcl : tab)
        if (pcl) pcl->SetDataAccessPrincipale(piAcces);
}

// Compares addresses without reading the node, so a node can call it from its own destructor. A
// node that is not listed changes nothing.
void CCommandeSqlRub::RetireSousRequete(const COpSousRequete* pclSousRequete) {
    std::erase(m_tabOpSousRequetes, pclSousRequete);
}

void CCommandeSqlRub::LacheAccesSousRequetes() {
    // Letting an access go may release copies of nodes (held by what the
    // access held), which leave the list: the list is read again each time.
    std::vector<const COpSousRequete*> tabFaits;
    // Each turn takes the first listed node not yet done and starts again from the head. With A,
    // B, C listed, if letting A go removes B, the next turn finds C and no iterator into the
    // changed list is used. The addresses in tabFaits may belong to nodes already gone, so they
    // are compared and never followed.
    for (;;) {
        COpSousRequete* pclSuivant = nullptr;
        for (COpSousRequete* pcl : m_tabOpSousRequetes)
            if (pcl && std::find(tabFaits.begin(), tabFaits.end(), pcl) == tabFaits.end()) {
                pclSuivant = pcl;
                break;
            }
        if (!pclSuivant) break;
        tabFaits.push_back(pclSuivant);
        pclSuivant->LacheAccesSousRequete();
    }
    // The same is done for the statements nested in FROM and for the members of a union, whose
    // nodes are in their own lists. The FROM list is copied first because a release may change it.
    const std::vector<CCommandeSqlRub*> tabFrom = m_tabSousRequetesFrom.m_v;
    for (CCommandeSqlRub* pcl : tabFrom)
        if (pcl) pcl->LacheAccesSousRequetes();
    if (CRequeteSelect* pclSelect = vpclCommeSelect())
        for (int i = 0; i < pclSelect->nGetNbUnion(); ++i)
            if (CRequeteSelect* pcl = pclSelect->pclGetUnion(i)) pcl->LacheAccesSousRequetes();
}

uint32_t CCommandeSqlRub::s_nNouvelleExecution() {
    static std::atomic<uint32_t> s_nDerniere{0};
    // The counter is shared by all threads and wraps: after 4294967295 the increment gives 0,
    // which is skipped, so the next number is 1.
    uint32_t n = ++s_nDerniere;
    // 0 is the mark of a statement that has not run.
    if (n == 0) n = ++s_nDerniere;
    return n;
}

void CCommandeSqlRub::MarqueExecution(uint32_t n) {
    // The statements of the tree are held while the former accesses go:
    // letting an access go may release nodes that list or hold statements.
    std::vector<CCommandeSqlRub*> tab;
    // This first pass marks and holds the whole tree before anything is released; the passes below
    // then work on a fixed list instead of walking links that a release may alter.
    _MarqueArbre(n, tab);
    // A SELECT's data access of the former run goes: until this run builds
    // its own, the statement has none, so a correlated sub-query planned
    // first waits for it, as in the first run (the former access's items
    // are released with it).
    for (CCommandeSqlRub* pcl : tab) {
        if (!pcl->m_piDataAccess || !dynamic_cast<CRequeteSelect*>(pcl)) continue;
        IDataAccess* pi = pcl->m_piDataAccess;
        // The member is cleared before the release, so code run by that release finds no access
        // here rather than one being destroyed.
        pcl->m_piDataAccess = nullptr;
        pi->dwRelease();
    }
    // Balances the AddRef made by _MarqueArbre for each statement in the list. It comes last
    // because a statement may be destroyed here.
    for (CCommandeSqlRub* pcl : tab) pcl->dwRelease();
}

void CCommandeSqlRub::_MarqueArbre(uint32_t n, std::vector<CCommandeSqlRub*>& tab) {
    // A statement reached twice is marked once.
    if (nGetExecution() == n) return;
    // Marked before going down, so a statement that leads back to itself meets its own mark and
    // the recursion ends. The reference taken next is owed by the caller, one for each entry of
    // tab.
    SetExecution(n);
    AddRef();
    tab.push_back(this);
    for (COpSousRequete* pcl : m_tabOpSousRequetes)
        if (CRequeteSelect* pclInterne = pcl ? pcl->pclGetRequeteInterne() : nullptr) pclInterne->_MarqueArbre(n, tab);
    for (CCommandeSqlRub* pcl : m_tabSousRequetesFrom.m_v)
        if (pcl) pcl->_MarqueArbre(n, tab);
    if (CRequeteSelect* pclSelect = vpclCommeSelect())
        for (int i = 0; i < pclSelect->nGetNbUnion(); ++i)
            if (CRequeteSelect* pcl = pclSelect->pclGetUnion(i)) pcl->_MarqueArbre(n, tab);
    // An INSERT's source query runs as its FROM sub-query.
    if (auto* pclSource = dynamic_cast<CCommandeSqlRub*>(vpiGetReqSource())) pclSource->_MarqueArbre(n, tab);
}

void COpSousRequete::LacheAccesSousRequete() {
    // Held while the inner statement's own are let go.
    CRequeteSelect* pclInterne = m_pclInterne;
    if (pclInterne) pclInterne->AddRef();
    // Dropping the access also clears ETAT_VUE, so the next _ExecuteVue does not take the former
    // result for a current one. The inner statement's nodes follow, which carries the call down
    // through all nested levels.
    SetDataAccessSousRequete(nullptr);
    if (pclInterne) {
        pclInterne->LacheAccesSousRequetes();
        pclInterne->dwRelease();
    }
}

// Called through the hook set at the top. Once the listing is forgotten, neither the destructor
// nor SetRequete touches that statement's list again.
void COpSousRequete::vTerm() {
    // The statement that listed the node lets go of it (or is gone).
    m_piInscription = nullptr;
    if (m_pclInterne) m_pclInterne->vTerm(1);
}

// Gives the inner statement its name and its main statement, gets an access for it from the
// dispatcher, then lets the node prepare itself through _xInit. When the outer statement runs by
// ADO, nothing is built and the node has no access from here.
void COpSousRequete::xCreeDataAccessSousRequete(CRequeteManager* pclManager, int nFlags, ITableManager* piTables) {
    ICommandeForOp* piRequete = pclGetRequete();
    if (!m_pclInterne || (piRequete && piRequete->vbExecuteADO())) return;  // the other database runs it
    m_pclInterne->SetNomRequete(sNomSousRequete().pszGet());
    m_pclInterne->SetRequetePrincipale(piRequete);
    m_nEtat &= static_cast<uint8_t>(~ETAT_VUE);
    if (m_eTypeSR == eSR_EXISTS) nFlags |= 0x10000;
    // Without the query manager's dispatcher (an area linked alone), the
    // statement cannot run.
    if (!ms_pfnAccesRequete || !pclManager) xThrowErrorSQL(4, 2, SQLERR_NON_DISPONIBLE);
    CXYString<wchar_t> sTexte;
    // The text kept with the statement is preferred; it is generated from the tree only when that
    // text is missing or empty.
    if (const wchar_t* psz = m_pclInterne->pszGetCodeSQLSousRequete(); psz && *psz) sTexte = CXYString<wchar_t>(psz);
    else m_pclInterne->bGetSQL(&sTexte, CGetSqlFlags(0));
    IDataAccess* pi = ms_pfnAccesRequete(pclManager, sNomSousRequete().pszGet(), sTexte, nFlags, piTables, m_pclInterne);
    // Also replaces an access left from an earlier call, even when the dispatcher returned null.
    // The reference that came with pi is then given back, leaving the one held by the node.
    SetDataAccessSousRequete(pi);
    if (!pi) return;
    pi->dwRelease();  // the node holds its own reference
    // A correlated inner statement's columns of the outer row are bound
    // when the outer statement hands its data access over
    // (SetDataAccessPrincipale); its view runs again for every outer row.
    try {
        _xInit();
    } catch (...) {
        // A node whose preparation failed must not keep the access, or the evaluation methods,
        // which test m_piAcces, would take it as ready.
        SetDataAccessSousRequete(nullptr);
        throw;
    }
}

// An independent sub-query is run once and skipped when both bits are set; a correlated one runs
// at each call, since its result depends on the outer row.
void COpSousRequete::_ExecuteVue() {
    const bool bCorrele = bCorrelee();
    if (bCorrele) {
        // Before its first run a correlated sub-query needs the outer access. Without it the
        // method leaves with no bit set, so a later call starts from the same state.
        if (!(m_nEtat & ETAT_EXECUTE) && !m_piPrincipale) return;
    } else if ((m_nEtat & (ETAT_EXECUTE | ETAT_VUE)) == (ETAT_EXECUTE | ETAT_VUE)) {
        return;  // run once for the whole statement
    }
    // The view is run only for a snapshot access, outside an optimiser search context and outside
    // EXPLAIN. In the other cases ETAT_VUE stays clear, so an independent node passes the test
    // above again at its next call.
    if (m_piAcces && m_piAcces->vbSnapShot() && m_pclInterne && !m_pclInterne->pclGetSearchOptimContext() &&
        !(m_pclInterne->nGetFlags() & CCommandeSql::FLAG_EXPLAIN)) {
        // The filter of the previous outer row is reset first, so the new run starts from the
        // current row's values.
        if (bCorrele) m_piAcces->vxResetFilter(0);
        m_piAcces->xHExecuteVue(nullptr);
        m_nEtat |= ETAT_VUE;
    }
    m_nEtat |= ETAT_EXECUTE;
}

void COpSousRequete::InitAnalyse(int n, COpExpression* pclParent) {
    COpExpression::InitAnalyse(n, pclParent);
    if (!m_pclInterne) return;
    // Bit i of the mask stands for outer table i. A mask of 5 has bits 0 and 2 set, so tables 0
    // and 2 are added to this node's set and the condition counts as depending on them. The 64-bit
    // constant is needed: shifting a plain int by 32 or more is undefined.
    const uint64_t qw = m_pclInterne->nGetCorrelation();
    for (int i = 0; i < 64; ++i)
        if (qw & (uint64_t{1} << i)) AjouteTable(i);
}

bool COpSousRequete::bVerifie(CCorrecteurSql* pclCorrecteur, int) {
    if (!m_pclInterne) return false;
    // A FROM sub-query's link is its parent; here the node's statement
    // becomes its main statement.
    if ((m_pclInterne->nGetFlagsRub() & CCommandeSqlRub::RUB_PARENTE) ||
        !m_pclInterne->vpclGetRequetePrincipaleOuParente()) {
        m_pclInterne->SetNomRequete(sNomSousRequete().pszGet());
        m_pclInterne->SetRequetePrincipale(pclGetRequete());
    }
    // The tested operand is verified before the inner statement, and its failure ends the check.
    // Once the node has an access, the inner statement is not verified again.
    if (m_pclOperande1 && !m_pclOperande1->bVerifie(pclCorrecteur, 0)) return false;
    if (!m_piAcces) return m_pclInterne->bVerification(pclCorrecteur);
    return true;
}

bool COpSousRequete::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess*, CGetSqlFlags clFlags) {
    ps->nConcat(L"( ");
    // FLAG_AJOUTE makes the inner text follow the parenthesis already written. The closing one is
    // added even on failure, so the result must be read from the return value and not from the
    // text.
    const bool b = m_pclInterne && m_pclInterne->bGetSQL(ps, clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE)) != 0;
    ps->nConcat(L" ) ");
    return b;
}

// The duplicate gets its own copy of the inner statement but shares the data access. The
// constructor takes its own references and lists the duplicate in the same outer statement, hence
// the release of the local one.
COpExpression* COpSousRequete::Duplique(int a, int b) const {
    CRequeteSelect* pclInterne = m_pclInterne ? m_pclInterne->xpclDuplique() : nullptr;
    COpExpression* pclOperande = m_pclOperande1 ? m_pclOperande1->Duplique(a, b) : nullptr;
    auto* pcl = new COpSousRequete(pclOperande, pclInterne, pclGetRequete());
    if (pclInterne) pclInterne->dwRelease();
    // Tells the destructor that this inner statement belongs to the duplicate and must be ended
    // with it.
    pcl->SetInternePropre();
    pcl->m_eTypeSR = m_eTypeSR;
    pcl->SetDataAccessSousRequete(m_piAcces);
    pcl->m_piPrincipale = m_piPrincipale;
    // Set after SetDataAccessSousRequete, which clears ETAT_VUE; in the other order the duplicate
    // would run again a view that the shared access already has.
    pcl->m_nEtat = static_cast<uint8_t>(m_nEtat & (ETAT_EXECUTE | ETAT_VUE));
    return pcl;
}

void COpSousRequete::vNegation() {
    if (!m_pclInterne) return;
    if (COpExpression* pcl = m_pclInterne->pclGetWhere()) pcl->vNegation();
}

// The values are replaced inside the inner statement's tree; the node itself keeps its place,
// hence the return of this.
COpExpression* COpSousRequete::pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur, int) {
    if (m_pclInterne) m_pclInterne->bRemplaceParamArbre(clValeurs, pclErreur);
    return this;
}

void COpSousRequete::RemplieParamSousRequetes(CCommandeSqlRub* pclRequete) {
    if (!m_pclInterne || !pclRequete) return;
    for (int i = 0; i < m_pclInterne->nGetNbParam(); ++i)
        pclRequete->AjouteParametreSousRequete(m_pclInterne->pclGetParam(i));
}

void COpSousRequete::GetTableDependancy(std::vector<CXYString<wchar_t>>& tab) {
    if (m_pclInterne) m_pclInterne->GetTableDependancy(tab);
}

void COpSousRequete::ConvertTableToPhysicalName(ITableManager* piManager, int n) {
    if (m_pclInterne) m_pclInterne->ConvertTableToPhysicalName(piManager, n);
}

void COpSousRequete::ConvertTableToLogicalName(IGlobalAnalyse* piAnalyse) {
    if (m_pclInterne) m_pclInterne->ConvertTableToLogicalName(piAnalyse);
}

// Copies the links through pclTable, so an access or statement shared by several nodes is copied
// once and stays shared among the copies. The copy is not listed in a statement here.
void COpSousRequete::vxCopyContext(CContext* pclContexte, COpSousRequete* pclSource, CHashTableBounce* pclTable,
                                   ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_eTypeSR = pclSource->m_eTypeSR;
    // Only the two run bits come from the source; the other bits of this node are kept.
    m_nEtat = static_cast<uint8_t>((m_nEtat & ~(ETAT_EXECUTE | ETAT_VUE)) |
                                   (pclSource->m_nEtat & (ETAT_EXECUTE | ETAT_VUE)));
    m_piPrincipale = pclSource->m_piPrincipale;
    if (IDataAccess* piSource = pclSource->m_piAcces) {
        IDataAccessSqlOp* piCopie = nullptr;
        // An access already copied gets one more reference for this node; a fresh copy is kept
        // with the reference it comes with.
        if (piSource->bGetInterfaceHashReference(&piCopie, pclTable, nOptions)) {
            if (piCopie) static_cast<IDataAccess*>(piCopie)->AddRef();
        } else {
            piCopie = piSource->vxpiCopyContext(pclTable, piInfo, nOptions);
        }
        if (m_piAcces) m_piAcces->dwRelease();
        m_piAcces = static_cast<IDataAccess*>(piCopie);
    }
    if (CRequeteSelect* pclSourceInterne = pclSource->m_pclInterne) {
        void* pCopie = nullptr;
        CRequeteSelect* pclCopie = nullptr;
        // The table deals in untyped addresses, so the statement is looked up as a CCommandeSql
        // pointer and the answer is cast back through that same type. Casting straight from void
        // to CRequeteSelect could give a wrong address if the base is not at the start of the
        // object.
        if (pclTable->bGetElement(static_cast<CCommandeSql*>(pclSourceInterne), &pCopie, nullptr)) {
            pclCopie = static_cast<CRequeteSelect*>(static_cast<CCommandeSql*>(pCopie));
            if (pclCopie) pclCopie->AddRef();
        } else {
            pclCopie = static_cast<CRequeteSelect*>(
                pclSourceInterne->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions));
            if (pclCopie) pclCopie->AddRef();
        }
        if (m_pclInterne) m_pclInterne->dwRelease();
        m_pclInterne = pclCopie;
    }
}

COpExpression* COpSousRequete::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new COpSousRequete(), pclContexte, this, pclTable, piInfo, nOptions);
}

// Reads the value in the order of the result column. No row: false, and pclValeur is untouched.
// One row: true. Two or more: the error is raised, with pclValeur already holding the first row's
// value.
bool COpSousRequete::_bLitValeurUnique(IItemData* piItem, int nIndice, CAny* pclValeur) {
    const wchar_t* pszParcours = piItem->pszGetNom();
    m_piAcces->xParseFirst(pszParcours, 0x80);
    if (m_piAcces->bGetHEnDehors()) return false;
    piItem->bGetValeur(pclValeur, nIndice, 0);
    piItem->vnApresLecture(nIndice);
    // The value is read before this move, which leaves the row. Standing outside the result
    // afterwards proves that the row was the only one.
    m_piAcces->xParseNext(pszParcours, 1, 0x80);
    if (!m_piAcces->bGetHEnDehors()) {
        CXYString<wchar_t> sDetail;
        DLLRES_bLoadString(&gstMyModuleInfo28, RES_DETAIL_PLUSIEURS_LIGNES, &sDetail,
                           CInformationModule::s_nGetLangueFramework());
        xThrowErrorSQL(4, 1, SQLERR_SOUS_REQUETE, sDetail.pszGet() ? sDetail.pszGet() : L"");
    }
    return true;
}

// ---- COpExpSousRequete ----

COpExpSousRequete::COpExpSousRequete(CRequeteSelect* pclInterne, ICommandeForOp* piRequete,
                                     const CInfoToken& clPosition)
    : COpSousRequete(nullptr, pclInterne, piRequete), m_clPosition(clPosition) {
    m_eTypeSR = eSR_VALEUR;
}

COpExpSousRequete::COpExpSousRequete() : COpSousRequete() { m_eTypeSR = eSR_VALEUR; }

int COpExpSousRequete::nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int) const {
    CInfoSelect* pcl = m_pclInterne ? m_pclInterne->pclGetInfoSelect(0) : nullptr;
    // The size is that of the first select item; 4 stands in when there is none.
    return pcl ? pcl->nGetTaillePhysique() : 4;
}

void COpExpSousRequete::InitializeIntegerAndDecimalPart(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) {
    CInfoSelect* pcl = m_pclInterne ? m_pclInterne->pclGetInfoSelect(0) : nullptr;
    // The two parts are taken over for a numeric column alone; for another type the node's own are
    // left as they were.
    if (pcl && pcl->eGetTypeNQ() == NQTYPE_NUMERIQUE)
        SetPartiesEntiereDecimale(pcl->vnGetIntegerPart(), pcl->vnGetDecimalPart());
}

eNQTYPES COpExpSousRequete::eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) {
    CInfoSelect* pcl = m_pclInterne ? m_pclInterne->pclGetInfoSelect(0) : nullptr;
    m_eTypeNQ = pcl ? static_cast<eNQTYPES>(pcl->eGetTypeNQ()) : NQTYPE_AUCUN;
    return m_eTypeNQ;
}

void COpExpSousRequete::vxNormalize(CXYString<wchar_t>* ps, CTabValParser*) const {
    ps->nConcat(L" ( ");
    if (m_pclInterne) m_pclInterne->bGetSQL(ps, CGetSqlFlags(CGetSqlFlags::FLAG_AJOUTE));
    ps->nConcat(L" ) ");
}

bool COpExpSousRequete::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(L"( ");
    // The base writes parentheses too, so the sub-query ends up within two pairs.
    const bool b = COpSousRequete::vbGetSQL(ps, piCible, clFlags);
    ps->nConcat(L" ) ");
    return b;
}

COpExpression* COpExpSousRequete::Duplique(int, int) const {
    CRequeteSelect* pclInterne = m_pclInterne ? m_pclInterne->xpclDuplique() : nullptr;
    auto* pcl = new COpExpSousRequete(pclInterne, pclGetRequete(), m_clPosition);
    if (pclInterne) pclInterne->dwRelease();
    pcl->SetInternePropre();
    // As in the base, the access comes before the state bits. The value already read is copied
    // with them: an independent duplicate with ETAT_VUE set answers from it without reading again.
    pcl->SetDataAccessSousRequete(m_piAcces);
    pcl->m_piPrincipale = m_piPrincipale;
    pcl->m_nEtat = static_cast<uint8_t>(m_nEtat & (ETAT_EXECUTE | ETAT_VUE));
    pcl->m_clValeurSR = m_clValeurSR;
    return pcl;
}

// With a select list of two items the answer is false and error 69 is raised at the given
// position. Without a corrector or an error manager the answer is still false, but nothing is
// reported.
bool COpSousRequete::bUneColonne(CCorrecteurSql* pclCorrecteur, const tagRECT& stPosition) const {
    if (m_pclInterne && m_pclInterne->clGetTableauSelect().nGetNbElement() == 1) return true;
    if (CGestionErreur* pclErreurs = pclCorrecteur ? pclCorrecteur->pclGetErreur() : nullptr)
        pclErreurs->bLeveErreur(ERREUR_UNE_COLONNE, stPosition);
    return false;
}

bool COpExpSousRequete::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    // The column count is tested only after the common check succeeds, so a sub-query that failed
    // it gets no second error here.
    return COpSousRequete::bVerifie(pclCorrecteur, nMode) && bUneColonne(pclCorrecteur, m_clPosition.stGetPosition());
}

void COpExpSousRequete::_xInitData() {
    const wchar_t* pszNom = m_pclInterne->pszGetNomSelect(0);
    if (!pszNom || !*pszNom) return;
    // Called by its qualified name on purpose: a virtual call would reach this class's
    // _ExecuteVue, which calls this method again without end.
    COpSousRequete::_ExecuteVue();
    IItemData* piItem = m_piAcces->piGetItemData(pszNom);
    if (!piItem) {
        // The data access has no such item: no value can be read.
        m_clValeurSR.SetNull();
        return;
    }
    const int nIndiceEcrit = m_pclInterne->nGetIndiceSelect(0);
    // The select item's index counts from 1 and the item's from 0: 3 becomes 2. The mark -1, for
    // no index, is passed on unchanged.
    const int nIndice = nIndiceEcrit == -1 ? -1 : nIndiceEcrit - 1;
    if (!_bLitValeurUnique(piItem, nIndice, &m_clValeurSR)) {
        // Without a row the read leaves the value alone, so that of an earlier outer row would
        // remain. It is replaced by a NULL that carries the column's type.
        CAny clNull;
        if (IItem* pi = piItem->piGetItem()) clNull.__SetType(static_cast<uint16_t>(pi->nGetTypeKL()));
        clNull.SetNull();
        m_clValeurSR = clNull;
    }
}

void COpExpSousRequete::Evalue(CAny* pclResultat) {
    if (!m_piAcces || !m_pclInterne) return;
    // A correlated value is read again at each evaluation. An independent one is kept once
    // ETAT_VUE is set; over an access that is not a snapshot the bit stays clear, so the value is
    // read each time.
    if (bCorrelee() || !(m_nEtat & ETAT_VUE)) _xInitData();
    if (pclResultat != &m_clValeurSR) *pclResultat = m_clValeurSR;
}

void COpExpSousRequete::_ExecuteVue() {
    // Same test as in Evalue, but the value is only stored in the node and handed to no one.
    if (m_piAcces && m_pclInterne && (bCorrelee() || !(m_nEtat & ETAT_VUE))) _xInitData();
}

bool COpExpSousRequete::bEvalue() {
    if (!m_pclValeur) m_pclValeur = new CAny;
    // Evalue returns without writing when the node has no access or no inner statement; the reset
    // keeps the value of an earlier call from showing through.
    m_pclValeur->SetNull();
    Evalue(m_pclValeur);
    return true;
}

void COpExpSousRequete::vxCopyContext(CContext* pclContexte, COpExpSousRequete* pclSource, CHashTableBounce* pclTable,
                                      ICopyContextInfo* piInfo, unsigned nOptions) {
    COpSousRequete::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    // The base has copied ETAT_VUE, which tells Evalue that the stored value may be used as it is,
    // so the value must travel with it.
    m_clValeurSR = pclSource->m_clValeurSR;
    m_clPosition = pclSource->m_clPosition;
    m_nEtat = static_cast<uint8_t>((m_nEtat & ~ETAT_COPIE) | (pclSource->m_nEtat & ETAT_COPIE));
}

COpExpression* COpExpSousRequete::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                   ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new COpExpSousRequete(), pclContexte, this, pclTable, piInfo, nOptions);
}
