/*
 * Evaluates the predicates that set a value against an inner SELECT: x op (SELECT), EXISTS, and x
 * op ANY or ALL, with IN as one of their spellings. An evaluation first brings the inner result up
 * to date, then takes the left operand if there is one, and gives a boolean, or a NULL boolean
 * when the comparison is unknown. The plain comparison keeps the sub-query's value in
 * m_clValeurSR, while the ANY/ALL form goes back to the rows through m_piAcces and m_piColonne, so
 * it moves the read position of that access. An uncorrelated = ANY can give way during analysis to
 * a list of literals or to false, which runs the inner statement at that point.
 */
#include "sql/sousrequetes/OpSRComp.h"

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"
#include "base/values/AnyCalc.h"
#include "base/errors/XError.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/predicats/OpIn.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CommandeSql.h"

#include <vector>

namespace {

// The value is built apart and assigned whole, so pcl may be the very object the caller has just
// used as an operand.
void Booleen(CAny* pcl, bool b) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLBOOL);
    const int n = b ? 1 : 0;
    cl.SetValue(&n);
    *pcl = cl;
}

// The null mark comes second: Booleen assigns a whole new value over *pcl, which would wipe out a
// mark set before it.
void BooleenNull(CAny* pcl) {
    Booleen(pcl, false);
    pcl->SetNull();
}

}  // namespace

// ---- COpSRComp ----

COpSRComp::COpSRComp(COpExpression* pclValeur, eOPEXPRESSION eOpComp, CRequeteSelect* pclInterne,
                     ICommandeForOp* piRequete)
    : COpSousRequete(pclValeur, pclInterne, piRequete), m_eOpComp(eOpComp) {
    m_eTypeSR = eSR_COMPARAISON;
}

// The empty node that vxpclCopyContext creates; vxCopyContext then fills in the operator, the
// value and the column.
COpSRComp::COpSRComp() : COpSousRequete() { m_eTypeSR = eSR_COMPARAISON; }

// The one-column check comes after the base check because _bPrepare reads select item 0 and no
// other.
bool COpSRComp::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    return COpSousRequete::bVerifie(pclCorrecteur, nMode) &&
           bUneColonne(pclCorrecteur, COpExpression::clGetPosition().stGetPosition());
}

// Finds the column of the first select item in the inner result and makes sure that result has
// been run. False means there is nothing to read from: no inner statement, no data access, an item
// without a name, or a name the access does not know.
bool COpSRComp::_bPrepare() {
    if (!m_pclInterne || !m_piAcces) return false;
    const wchar_t* pszNom = m_pclInterne->pszGetNomSelect(0);
    if (!pszNom || !*pszNom) return false;
    m_piColonne = m_piAcces->piGetItemData(pszNom);
    // The select index counts from 1 and m_nIndice from 0, so 3 becomes 2; -1 stands for no index
    // and is kept as it is.
    const int n = m_pclInterne->nGetIndiceSelect(0);
    m_nIndice = n == -1 ? -1 : n - 1;
    // The base version is named on purpose: this class's own _ExecuteVue calls _xInit, which calls
    // _bPrepare again, and a correlated sub-query would recurse without end.
    COpSousRequete::_ExecuteVue();
    return m_piColonne != nullptr;
}

// Reads the sub-query's value into m_clValeurSR. ETAT_VIDE records that no row gave a value;
// m_clValeurSR is not reset in that case, so readers must test the flag before they use it.
void COpSRComp::_xInit() {
    if (!_bPrepare()) return;
    if (_bLitValeurUnique(m_piColonne, m_nIndice, &m_clValeurSR)) m_nEtat &= static_cast<uint8_t>(~ETAT_VIDE);
    else m_nEtat |= ETAT_VIDE;
}

// A correlated sub-query depends on the outer row and is read again at each evaluation; another
// one is read until ETAT_VUE is set, after which the stored value serves.
void COpSRComp::_ExecuteVue() {
    if (bCorrelee() || !(m_nEtat & ETAT_VUE)) _xInit();
}

// Neither side may be NULL here: the answer has two states only, and the callers turn NULLs into
// an unknown result beforehand. An operator outside the list compares as false.
bool COpSRComp::_bCompare(const CAny& clValeur) {
    int n = 0;
    switch (m_eOpComp) {
        case OPEGAL: nEgalite(clValeur, m_clValeurSR, &n, 0); break;
        case OPDIFFERENT: nDifferent(clValeur, m_clValeurSR, &n, 0); break;
        case OPINFERIEUR: nInferieur(clValeur, m_clValeurSR, &n, 0); break;
        case OPINFERIEUREGAL: nInfEgal(clValeur, m_clValeurSR, &n, 0); break;
        case OPSUPERIEUR: nSuperieur(clValeur, m_clValeurSR, &n, 0); break;
        case OPSUPERIEUREGAL: nSupEgal(clValeur, m_clValeurSR, &n, 0); break;
        case OPEGALSOUPLE: nPresqueEgal(clValeur, m_clValeurSR, &n, 0); break;
        case OPEGALTRESSOUPLE: nSoupleEgal(clValeur, m_clValeurSR, &n, 0); break;
        default: return false;
    }
    return n != 0;
}

void COpSRComp::Evalue(CAny* pclResultat) {
    _ExecuteVue();
    // No row is no value: the comparison is unknown, as with a NULL, so
    // that NOT over it does not hold either.
    if (m_nEtat & ETAT_VIDE) {
        BooleenNull(pclResultat);
        return;
    }
    if (!m_pclOperande1) return;
    // pclResultat first serves as the holder of the left value; the comparison has read it by the
    // time Booleen overwrites it.
    m_pclOperande1->Evalue(pclResultat);
    // A NULL side makes the comparison unknown, as any comparison.
    if (pclResultat->bIsNull() || m_clValeurSR.bIsNull()) BooleenNull(pclResultat);
    else Booleen(pclResultat, _bCompare(*pclResultat));
}

// Same rules as Evalue, but the result becomes the node's current value through SetValeur. The new
// CAny is handed over there, so it is deleted here only on the path that does not reach that call.
bool COpSRComp::bEvalue() {
    _ExecuteVue();
    auto* pcl = new CAny;
    if (m_nEtat & ETAT_VIDE) {
        BooleenNull(pcl);
    } else {
        if (!m_pclOperande1 || !m_pclOperande1->bEvalue() || !m_pclOperande1->pclGetValeur()) {
            delete pcl;
            return true;  // the current value stays
        }
        const CAny& clValeur = *m_pclOperande1->pclGetValeur();
        if (clValeur.bIsNull() || m_clValeurSR.bIsNull()) BooleenNull(pcl);
        else Booleen(pcl, _bCompare(clValeur));
    }
    SetValeur(pcl);
    return true;
}

// Used for the normalized text alone, where = and <> are spelled as IN and NOT IN; vbGetSQL writes
// the real operator.
const wchar_t* COpSRComp::_pszOperateurNormalise() const {
    if (m_eOpComp == OPEGAL) return L"IN";
    if (m_eOpComp == OPDIFFERENT) return L"NOT IN";
    return s_pszGetOperateur(m_eOpComp);
}

void COpSRComp::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L"( ");
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    ps->nConcat(L" ");
    ps->nConcat(_pszOperateurNormalise());
    ps->nConcat(L" ( ");
    if (m_pclInterne) m_pclInterne->bGetSQL(ps, CGetSqlFlags(CGetSqlFlags::FLAG_AJOUTE));
    ps->nConcat(L" ) ) ");
}

// A false return can leave the opening part of the text in ps, since the string is filled as the
// parts are written.
bool COpSRComp::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(L"( ");
    if (m_pclOperande1 && !m_pclOperande1->vbGetSQL(ps, piCible, clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE)))
        return false;
    ps->nConcat(s_pszGetOperateur(m_eOpComp));
    ps->nConcat(L" ");
    const bool b = COpSousRequete::vbGetSQL(ps, piCible, clFlags);
    ps->nConcat(L" ) ");
    return b;
}

// The copy gets its own inner statement and left operand but shares the data access. Column and
// index are not carried over: if the view has already run, the copied value is enough for an
// uncorrelated sub-query, and otherwise the first _ExecuteVue finds them again.
COpExpression* COpSRComp::Duplique(int a, int b) const {
    CRequeteSelect* pclInterne = m_pclInterne ? m_pclInterne->xpclDuplique() : nullptr;
    COpExpression* pclValeur = m_pclOperande1 ? m_pclOperande1->Duplique(a, b) : nullptr;
    auto* pcl = new COpSRComp(pclValeur, m_eOpComp, pclInterne, pclGetRequete());
    // The local reference from xpclDuplique is dropped once the new node holds the statement;
    // releasing it before the constructor would leave the node with a dead pointer.
    if (pclInterne) pclInterne->dwRelease();
    pcl->SetInternePropre();
    pcl->SetDataAccessSousRequete(m_piAcces);
    pcl->m_piPrincipale = m_piPrincipale;
    pcl->m_nEtat = static_cast<uint8_t>(m_nEtat & (ETAT_EXECUTE | ETAT_VUE | ETAT_VIDE));
    // With ETAT_VIDE set there is no value worth copying, and the copied flag keeps the new node
    // from reading one.
    if (!(m_nEtat & ETAT_VIDE)) pcl->m_clValeurSR = m_clValeurSR;
    return pcl;
}

void COpSRComp::vxCopyContext(CContext* pclContexte, COpSRComp* pclSource, CHashTableBounce* pclTable,
                              ICopyContextInfo* piInfo, unsigned nOptions) {
    try {
        COpSousRequete::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
        m_eOpComp = pclSource->m_eOpComp;
        m_clValeurSR = pclSource->m_clValeurSR;
        // Only the ETAT_VIDE bit is taken from the source here; the other bits stay as the base
        // copy left them.
        m_nEtat = static_cast<uint8_t>((m_nEtat & ~ETAT_VIDE) | (pclSource->m_nEtat & ETAT_VIDE));
        m_nIndice = pclSource->m_nIndice;
        m_piColonne = nullptr;
        if (IItemData* piSource = pclSource->m_piColonne) {
            void* pCopie = nullptr;
            // A column already copied for another node is taken from the table, so that both
            // copies point to the same item; otherwise it is copied now.
            if (pclTable && pclTable->bGetElement(piSource, &pCopie, nullptr))
                m_piColonne = static_cast<IItemData*>(pCopie);
            else m_piColonne = piSource->vxpiCopyContext(pclTable, piInfo, nOptions);
        }
    } catch (...) {
        // A part that cannot be copied is found again by the next preparation.
    }
}

COpExpression* COpSRComp::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                           ICopyContextInfo* piInfo, unsigned nOptions) {
    // No cleanup is needed around the copy because vxCopyContext catches what its parts throw; the
    // node comes back even when partly filled.
    auto* pcl = new COpSRComp();
    pcl->vxCopyContext(pclContexte, this, pclTable, piInfo, nOptions);
    return pcl;
}

// ---- COpSRExists ----

COpSRExists::COpSRExists(CRequeteSelect* pclInterne, ICommandeForOp* piRequete)
    : COpSousRequete(nullptr, pclInterne, piRequete) {
    m_eTypeSR = eSR_EXISTS;
    m_eTypeNQ = NQTYPE_BOOLEEN;
}

COpSRExists::COpSRExists() : COpSousRequete() {
    m_eTypeSR = eSR_EXISTS;
    m_eTypeNQ = NQTYPE_BOOLEEN;
}

eNQTYPES COpSRExists::eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) {
    m_eTypeNQ = NQTYPE_BOOLEEN;
    return m_eTypeNQ;
}

// The flag is toggled, not set, so two NOTs cancel out and give EXISTS again.
void COpSRExists::vNegation() { m_nFlagsB ^= FLAGB_NEGATION; }

void COpSRExists::InitAnalyse(int n, COpExpression* pclParent) { COpSousRequete::InitAnalyse(n, pclParent); }

// Opens the result on its first row and looks whether there is one; no column is read, so a row
// made of NULLs counts. Without an access or an executed view the answer is false before the
// negation is applied, for NOT EXISTS as well.
bool COpSRExists::_bExiste() {
    COpSousRequete::_ExecuteVue();
    if (!m_piAcces || !(m_nEtat & ETAT_EXECUTE)) return false;
    // No key name is given: the order of the rows does not matter when one is enough.
    m_piAcces->xParseFirst(nullptr, 0x80);
    const bool bLigne = !m_piAcces->bGetHEnDehors();
    return bNegation() ? !bLigne : bLigne;
}

// The answer is true or false and is not NULL, unlike that of the other comparisons here.
void COpSRExists::Evalue(CAny* pclResultat) { Booleen(pclResultat, _bExiste()); }

bool COpSRExists::bEvalue() {
    auto* pcl = new CAny;
    // Running or reading the sub-query may throw, and pcl has no owner until SetValeur.
    try {
        Booleen(pcl, _bExiste());
    } catch (...) {
        delete pcl;
        throw;
    }
    SetValeur(pcl);
    return true;
}

void COpSRExists::vxNormalize(CXYString<wchar_t>* ps, CTabValParser*) const {
    ps->nConcat(bNegation() ? L"( NOT EXISTS ( " : L"( EXISTS ( ");
    if (m_pclInterne) m_pclInterne->bGetSQL(ps, CGetSqlFlags(CGetSqlFlags::FLAG_AJOUTE));
    ps->nConcat(L" ) ) ");
}

bool COpSRExists::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(bNegation() ? L"( NOT EXISTS " : L"( EXISTS ");
    const bool b = COpSousRequete::vbGetSQL(ps, piCible, clFlags);
    ps->nConcat(L" ) ");
    return b;
}

COpExpression* COpSRExists::Duplique(int, int) const {
    CRequeteSelect* pclInterne = m_pclInterne ? m_pclInterne->xpclDuplique() : nullptr;
    auto* pcl = new COpSRExists(pclInterne, pclGetRequete());
    if (pclInterne) pclInterne->dwRelease();
    pcl->SetInternePropre();
    pcl->SetDataAccessSousRequete(m_piAcces);
    pcl->m_piPrincipale = m_piPrincipale;
    // The constructor starts from a plain EXISTS, so the negation bit alone is carried over and
    // the copy's other flags stay its own.
    pcl->m_nFlagsB = static_cast<uint8_t>((pcl->m_nFlagsB & ~FLAGB_NEGATION) | (m_nFlagsB & FLAGB_NEGATION));
    pcl->_xInit();
    return pcl;
}

COpExpression* COpSRExists::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                             ICopyContextInfo* piInfo, unsigned nOptions) {
    auto* pcl = new COpSRExists();
    try {
        // Unlike the comparison's copy, the base copy called here may let an exception out: the
        // half-made node is deleted and the caller gets null.
        pcl->COpSousRequete::vxCopyContext(pclContexte, this, pclTable, piInfo, nOptions);
    } catch (...) {
        delete pcl;
        return nullptr;
    }
    return pcl;
}

// ---- COpSRCompAnyAll ----

COpSRCompAnyAll::COpSRCompAnyAll(COpExpression* pclValeur, eOPEXPRESSION eOpComp, int bAll, int nIn,
                                 CRequeteSelect* pclInterne, ICommandeForOp* piRequete)
    : COpSRComp(pclValeur, eOpComp, pclInterne, piRequete) {
    m_eTypeSR = bAll ? eSR_ALL : eSR_ANY;
    // ETAT_IN remembers that the text said IN or NOT IN; it changes how vbGetSQL writes the node,
    // not how it compares.
    if (nIn & 1) m_nEtat |= ETAT_IN;
}

COpSRCompAnyAll::COpSRCompAnyAll() : COpSRComp() { m_eTypeSR = eSR_ANY; }

// No single value is read, unlike in the plain comparison: the rows are consulted at each
// comparison. The result of _bPrepare may be ignored because _nCompare tests m_piColonne itself,
// and -1 makes _nContenu look at the new rows.
void COpSRCompAnyAll::_xInit() {
    m_nContenu = -1;
    _bPrepare();
}

// Tells whether the result is empty or holds a NULL, which a key seek cannot show. The walk stops
// at the first NULL; without one it reads to the end. Callers must have checked m_piAcces and
// m_piColonne.
int8_t COpSRCompAnyAll::_nContenu() {
    // The finding is kept only while the rows stay the same, hence not for a correlated sub-query,
    // whose rows change with the outer row.
    const bool bGarde = !bCorrelee() && (m_nEtat & ETAT_VUE);
    if (bGarde && m_nContenu >= 0) return m_nContenu;
    int8_t n = 0;
    const wchar_t* pszCle = m_piColonne->pszGetNom();
    m_piAcces->xParseFirst(pszCle, 0x80);
    if (m_piAcces->bGetHEnDehors()) n = CONTENU_VIDE;
    while (!m_piAcces->bGetHEnDehors()) {
        CAny v;
        m_piColonne->bGetValeur(&v, m_nIndice, 0);
        m_piColonne->vnApresLecture(m_nIndice);
        if (v.bIsNull()) {
            n = CONTENU_NULL;
            break;
        }
        m_piAcces->xParseNext(pszCle, 1, 0x800);
    }
    m_nContenu = bGarde ? n : -1;
    return n;
}

namespace {
// x op v for one row of a walk.
bool bCompareOp(eOPEXPRESSION eOp, const CAny& x, const CAny& v) {
    int n = 0;
    switch (eOp) {
        case OPEGAL: nEgalite(x, v, &n, 0); break;
        case OPDIFFERENT: nDifferent(x, v, &n, 0); break;
        case OPINFERIEUR: nInferieur(x, v, &n, 0); break;
        case OPINFERIEUREGAL: nInfEgal(x, v, &n, 0); break;
        case OPSUPERIEUR: nSuperieur(x, v, &n, 0); break;
        case OPSUPERIEUREGAL: nSupEgal(x, v, &n, 0); break;
        case OPEGALSOUPLE: nPresqueEgal(x, v, &n, 0); break;
        case OPEGALTRESSOUPLE: nSoupleEgal(x, v, &n, 0); break;
        default: return false;
    }
    return n != 0;
}
}  // namespace

// Answers 1, 0 or -1 for unknown by reading the rows in turn. With rows {1, NULL}, 1 = ANY answers
// 1 at the first row, while 2 = ANY finds no match and answers -1 because of the NULL. Likewise 1
// <> ALL answers 0 and 2 <> ALL answers -1.
int COpSRCompAnyAll::_nParcoursComplet(const CAny& x) {
    const bool bAll = m_eTypeSR == eSR_ALL;
    const wchar_t* pszNom = m_piColonne->pszGetNom();
    m_piAcces->xParseFirst(pszNom, 0x80);
    // Emptiness is tested before a NULL x: over no row ALL is true and ANY false, whatever x is.
    if (m_piAcces->bGetHEnDehors()) return bAll ? 1 : 0;
    if (x.bIsNull()) return -1;
    bool bNull = false;
    while (!m_piAcces->bGetHEnDehors()) {
        CAny v;
        m_piColonne->bGetValeur(&v, m_nIndice, 0);
        m_piColonne->vnApresLecture(m_nIndice);
        if (v.bIsNull()) {
            bNull = true;
        } else {
            // ANY is decided by a row that holds, ALL by one that does not.
            const bool b = bCompareOp(m_eOpComp, x, v);
            if (b != bAll) return b ? 1 : 0;
        }
        m_piAcces->xParseNext(pszNom, 1, 0x80);
    }
    return bNull ? -1 : (bAll ? 1 : 0);
}

// Three-state answer for a keyed result: 1, 0, or -1 for unknown. _nContenu must run before
// _bCompare, as both move the same read position and _bCompare passes over NULL rows without
// reporting them.
int COpSRCompAnyAll::_nCompare(const CAny& x) {
    if (!m_piAcces || !m_piColonne) return x.bIsNull() ? -1 : 0;
    // A result the query manager built has neither key nor order: every
    // row is read.
    if (m_piAcces->vbSnapShot()) return _nParcoursComplet(x);
    const bool bAll = m_eTypeSR == eSR_ALL;
    const int8_t nContenu = _nContenu();
    if (nContenu & CONTENU_VIDE) return bAll ? 1 : 0;
    if (x.bIsNull()) return -1;
    const bool b = _bCompare(x);
    // A non-NULL row decided (ANY found a row, ALL found one against);
    // otherwise a NULL row leaves the answer unknown.
    if (bAll != b) return b ? 1 : 0;
    // Reached when no row settled the matter: ANY found none, or ALL found none against. For 4 =
    // ANY over {1, NULL} b is false and the NULL gives -1; over {1, 2} it gives 0.
    return (nContenu & CONTENU_NULL) ? -1 : (b ? 1 : 0);
}

// Seeks x by the column's key, so the result must have one; the read position moves with the seek.
bool COpSRCompAnyAll::_bCherche(const CAny& x) {
    m_piAcces->xSearch(m_piColonne->pszGetNom(), &x, 0x80);
    return m_piAcces->bGetHTrouve();
}

// x < ANY, x <= ANY, x > ANY, x >= ANY: a seek for the equal forms, then
// the first row in key order that decides.
bool COpSRCompAnyAll::_bAnyOrdonne(const CAny& x, eOPEXPRESSION eOp) {
    const wchar_t* pszCle = m_piColonne->pszGetNom();
    const bool bEgal = eOp == OPINFERIEUREGAL || eOp == OPSUPERIEUREGAL;
    if (_bCherche(x) && bEgal) return true;
    // The search is cancelled before the walk, which has to start from an end of the key and not
    // from where the seek stopped.
    m_piAcces->xHAnnuleRecherche(pszCle);
    // x < v for some v: the greatest row decides, read from the end; x > v:
    // the smallest, read from the start. NULL rows, wherever the key puts
    // them, are passed over.
    const bool bInferieur = eOp == OPINFERIEUR || eOp == OPINFERIEUREGAL;
    if (bInferieur) m_piAcces->xParseLast(pszCle, 0x80);
    else m_piAcces->xParseFirst(pszCle, 0x80);
    while (!m_piAcces->bGetHEnDehors()) {
        CAny v;
        m_piColonne->bGetValeur(&v, m_nIndice, 0);
        m_piColonne->vnApresLecture(m_nIndice);
        int n = 0;
        if (!v.bIsNull()) {
            // The strict test is enough for <= and >= too, as the seek has already dealt with
            // equality. For 5 < ANY over {2, 7} the walk starts at 7 and holds at once; for 5 >
            // ANY it starts at 2.
            if (bInferieur) nInferieur(x, v, &n, 0);
            else nSuperieur(x, v, &n, 0);
            if (n) return true;
        }
        if (bInferieur) m_piAcces->xParsePrevious(pszCle, 1, 0x800);
        else m_piAcces->xParseNext(pszCle, 1, 0x800);
    }
    return false;
}

// Verdict over the non-NULL rows alone; _nCompare has already settled an empty result and a NULL
// x, and corrects the answer for NULL rows.
bool COpSRCompAnyAll::_bCompare(const CAny& x) {
    if (!m_piAcces || !m_piColonne) return false;
    const bool bAll = m_eTypeSR == eSR_ALL;
    const wchar_t* pszCle = m_piColonne->pszGetNom();
    // Walks the rows: fn answers the row's verdict; the walk stops at the
    // first row whose verdict is bArret and answers it. A NULL row decides
    // nothing (its comparison is unknown): it is passed over, and the
    // caller makes the answer unknown when no other row decided.
    auto Parcours = [&](int (*fn)(const CAny&, const CAny&, int*, uint32_t), bool bArret, bool bFin,
                        bool bDernier) -> bool {
        m_piAcces->xParseFirst(pszCle, 0x80);
        bool bReponse = bFin;
        while (!m_piAcces->bGetHEnDehors()) {
            CAny v;
            m_piColonne->bGetValeur(&v, m_nIndice, 0);
            m_piColonne->vnApresLecture(m_nIndice);
            if (!v.bIsNull()) {
                int n = 0;
                fn(x, v, &n, 0);
                if ((n != 0) == bArret) return bArret;
                if (bDernier) bReponse = n != 0;
            }
            m_piAcces->xParseNext(pszCle, 1, 0x800);
        }
        return bReponse;
    };
    switch (m_eOpComp) {
        case OPEGAL:
            if (!bAll) return _bCherche(x);
            // x = ALL fails as soon as one row differs, so the walk looks for a difference and the
            // answer is reversed.
            return !Parcours(nDifferent, true, false, false);
        case OPDIFFERENT:
            // x <> ALL is the same as x not being found, which one seek tells; x <> ANY needs a
            // row that differs, hence the walk.
            if (bAll) return !_bCherche(x);
            return Parcours(nDifferent, true, false, false);
        case OPINFERIEUR:
        case OPINFERIEUREGAL:
        case OPSUPERIEUR:
        case OPSUPERIEUREGAL: {
            if (!bAll) return _bAnyOrdonne(x, m_eOpComp);
            // x op ALL: false when the opposite ANY holds. An empty result
            // answers true, as every ALL over no row.
            static const eOPEXPRESSION tabOppose[] = {OPSUPERIEUREGAL, OPSUPERIEUR, OPINFERIEUREGAL, OPINFERIEUR};
            // The table is indexed from OPINFERIEUR and relies on the enum keeping the order <,
            // <=, >, >=. For 3 < ALL over {5, 8} the opposite is 3 >= ANY: the seek fails, 3 is
            // above neither row, and the reversed answer is true.
            return !_bAnyOrdonne(x, tabOppose[m_eOpComp - OPINFERIEUR]);
        }
        case OPEGALSOUPLE:
            // ALL stops with false at the first row that does not match and otherwise answers the
            // last row's verdict; ANY stops with true at the first match.
            return bAll ? Parcours(nPresqueEgal, false, false, true) : Parcours(nPresqueEgal, true, false, false);
        case OPEGALTRESSOUPLE:
            return bAll ? Parcours(nSoupleEgal, false, false, true) : Parcours(nSoupleEgal, true, false, false);
        default: return false;
    }
}

void COpSRCompAnyAll::Evalue(CAny* pclResultat) {
    _ExecuteVue();
    if (!m_pclOperande1) return;
    m_pclOperande1->Evalue(pclResultat);
    const int n = _nCompare(*pclResultat);
    if (n < 0) BooleenNull(pclResultat);
    else Booleen(pclResultat, n != 0);
}

bool COpSRCompAnyAll::bEvalue() {
    _ExecuteVue();
    // Without a left value this returns false and sets nothing, where the plain comparison returns
    // true and keeps its current value.
    if (!m_pclOperande1 || !m_pclOperande1->bEvalue() || !m_pclOperande1->pclGetValeur()) return false;
    const CAny& clValeur = *m_pclOperande1->pclGetValeur();
    auto* pcl = new CAny;
    try {
        const int n = _nCompare(clValeur);
        if (n < 0) BooleenNull(pcl);
        else Booleen(pcl, n != 0);
    } catch (...) {
        delete pcl;
        throw;
    }
    SetValeur(pcl);
    return true;
}

bool COpSRCompAnyAll::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(L"( ");
    if (m_pclOperande1 && !m_pclOperande1->vbGetSQL(ps, piCible, clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE)))
        return false;
    // For a node written as IN, the operator alone picks the spelling: = gives IN, another one NOT
    // IN, and ANY or ALL is not written.
    if (bIn()) {
        ps->nConcat(m_eOpComp == OPEGAL ? L" IN " : L" NOT IN ");
    } else {
        ps->nConcat(s_pszGetOperateur(m_eOpComp));
        ps->nConcat(m_eTypeSR == eSR_ALL ? L" ALL " : L" ANY ");
    }
    const bool b = COpSousRequete::vbGetSQL(ps, piCible, clFlags);
    ps->nConcat(L" ) ");
    return b;
}

COpExpression* COpSRCompAnyAll::Duplique(int a, int b) const {
    CRequeteSelect* pclInterne = m_pclInterne ? m_pclInterne->xpclDuplique() : nullptr;
    COpExpression* pclValeur = m_pclOperande1 ? m_pclOperande1->Duplique(a, b) : nullptr;
    auto* pcl = new COpSRCompAnyAll(pclValeur, m_eOpComp, m_eTypeSR == eSR_ALL, bIn() ? 1 : 0, pclInterne,
                                    pclGetRequete());
    if (pclInterne) pclInterne->dwRelease();
    pcl->SetInternePropre();
    pcl->SetDataAccessSousRequete(m_piAcces);
    pcl->m_piPrincipale = m_piPrincipale;
    // ETAT_IN comes from the constructor call above and must survive, so the execution bits are
    // added beside it.
    pcl->m_nEtat = static_cast<uint8_t>((pcl->m_nEtat & ETAT_IN) | (m_nEtat & (ETAT_EXECUTE | ETAT_VUE | ETAT_VIDE)));
    // Needed because ETAT_VUE has been copied: _ExecuteVue would then skip the preparation of an
    // uncorrelated copy, m_piColonne would stay null, and _nCompare would answer 0 for a non-NULL
    // x.
    pcl->_xInit();
    return pcl;
}

COpExpression* COpSRCompAnyAll::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                 ICopyContextInfo* piInfo, unsigned nOptions) {
    auto* pcl = new COpSRCompAnyAll();
    pcl->COpSRComp::vxCopyContext(pclContexte, this, pclTable, piInfo, nOptions);
    // The default constructor makes an ANY, so an ALL would change its meaning without this line.
    pcl->m_eTypeSR = m_eTypeSR;
    pcl->m_nEtat = static_cast<uint8_t>((pcl->m_nEtat & ~ETAT_IN) | (m_nEtat & ETAT_IN));
    return pcl;
}

// ---- Replacement of = ANY by an IN list ----

COpExpression* COpSRCompAnyAll::pclInitAnalyse(int n, COpExpression* pclParent) {
    COpExpression* pcl = COpExpression::pclInitAnalyse(n, pclParent);
    if (pcl != this) return pcl;
    ICommandeForOp* piRequete = pclGetRequete();
    // Each of these cases leaves before _ExecuteVue, so the inner statement is not run here for
    // them. A correlated sub-query could not become a fixed list, since its rows vary with the
    // outer row.
    if (m_eTypeSR != eSR_ANY || m_eOpComp != OPEGAL || !m_pclOperande1 || !m_pclInterne || bCorrelee() ||
        (m_pclInterne->nGetFlags() & CCommandeSql::FLAG_EXPLAIN) ||
        (piRequete && piRequete->vbIsModeSearchOptimServer()) || !m_piAcces)
        return this;
    _ExecuteVue();
    if (!m_piColonne) return this;
    COpExpression* pclNouveau = this;
    if (m_piAcces->vbSnapShot()) pclNouveau = _pclRemplaceSnapshot(pclParent);
    else if (m_piColonne->bParcourable()) pclNouveau = _pclRemplaceParcours(pclParent);
    // Replaced: the statement no longer lists the node, which goes with the
    // old tree.
    if (pclNouveau != this) {
        vTerm();  // its inner statement lets go of the main one
        if (auto* pclRub = dynamic_cast<CCommandeSqlRub*>(piRequete)) pclRub->RetireSousRequete(this);
    }
    return pclNouveau;
}

// The left operand is shared with this node, not duplicated; it serves both as the tested value
// and as the list's column.
COpIn* COpSRCompAnyAll::_pclNouveauIn() const {
    auto* pcl = new COpIn(m_pclOperande1, 0, pclGetRequete());
    pcl->AjouteTableColonne(m_pclOperande1);
    return pcl;
}

// = ANY over no row is false. The literal is used only where false and NULL have the same effect
// at this place in the condition; elsewhere the node stays and answers for itself.
COpExpression* COpSRCompAnyAll::_pclRemplaceVide(COpExpression* pclParent) {
    if (!bReturningFalseEquivalentToNull(pclParent ? pclParent : this)) return this;
    CAny cl;
    Booleen(&cl, false);
    auto* pcl = new COpLitteral(cl, 0, 0, nullptr);
    pcl->SetRequete(pclGetRequete());
    pcl->eCalculeTypeNQ();
    return pcl;
}

// Builds the IN list from distinct values. Rows 3, NULL, 3, 5, NULL give the items 3, NULL, 5, or
// just 3 and 5 when a NULL makes no difference.
COpExpression* COpSRCompAnyAll::_pclRemplaceSnapshot(COpExpression* pclParent) {
    const int64_t nEnr = m_piAcces->xllHNbEnr(1, 0);
    if (nEnr == 0) return _pclRemplaceVide(pclParent);
    COpIn* pclIn = _pclNouveauIn();
    try {
        // The values are compared with one another in turn, so the work grows with the square of
        // the number of distinct values.
        std::vector<CAny> tabVus;  // the values met, compared by nEgalite
        // A NULL in the list makes a value not found unknown (the IN list
        // answers it so, for IN as under NOT); where false counts as NULL it
        // can make nothing true and is left out.
        const bool bNullUtile = !bReturningFalseEquivalentToNull(pclParent ? pclParent : this);
        bool bNullVu = false;
        // Read by a walk: a result has no record numbers to read by.
        const wchar_t* pszNom = m_piColonne->pszGetNom();
        for (m_piAcces->xParseFirst(pszNom, 0x80); !m_piAcces->bGetHEnDehors(); m_piAcces->xParseNext(pszNom, 1, 0x80)) {
            CAny v;
            m_piColonne->bGetValeur(&v, m_nIndice, 0);
            m_piColonne->vnApresLecture(m_nIndice);
            if (v.bIsNull()) {
                if (bNullUtile && !bNullVu) pclIn->AjouteItem(new COpLitteral(v, 0, 1, pclGetRequete()));
                bNullVu = true;
                continue;
            }
            bool bVu = false;
            for (const CAny& w : tabVus) {
                int nEgal = 0;
                nEgalite(v, w, &nEgal, 0);
                if (nEgal != 0) {
                    bVu = true;
                    break;
                }
            }
            if (bVu) continue;
            tabVus.push_back(v);
            pclIn->AjouteItem(new COpLitteral(v, 0, 1, pclGetRequete()));
        }
        // The type is asked for once the items are in, since it is worked out for the list as a
        // whole.
        pclIn->eGetTypeNQ(nullptr, pclGetRequete(), nullptr);
        m_pclOperande1->InitializeIntegerAndDecimalPart(nullptr, pclGetRequete(), nullptr);
    } catch (...) {
        // No one holds the new node yet: taking a reference and dropping it frees it together with
        // its items.
        pclIn->AddRef();
        pclIn->dwRelease();
        throw;
    }
    return pclIn;
}

// Builds the list by a walk along the column's key. A row read becomes an item as it is, NULL
// included, without the check for values already met that the snapshot form makes.
COpExpression* COpSRCompAnyAll::_pclRemplaceParcours(COpExpression* pclParent) {
    const wchar_t* pszCle = m_piColonne->pszGetNom();
    m_piAcces->xParseFirst(pszCle, 0x80);
    if (m_piAcces->bGetHEnDehors()) return _pclRemplaceVide(pclParent);
    COpIn* pclIn = _pclNouveauIn();
    try {
        while (!m_piAcces->bGetHEnDehors()) {
            CAny v;
            m_piColonne->bGetValeur(&v, m_nIndice, 0);
            m_piColonne->vnApresLecture(m_nIndice);
            pclIn->AjouteItem(new COpLitteral(v, 0, 1, pclGetRequete()));
            m_piAcces->xParseNext(pszCle, 1, 0x800);
        }
        pclIn->eGetTypeNQ(nullptr, pclGetRequete(), nullptr);
        m_pclOperande1->InitializeIntegerAndDecimalPart(nullptr, pclGetRequete(), nullptr);
    } catch (...) {
        pclIn->AddRef();
        pclIn->dwRelease();
        throw;
    }
    return pclIn;
}
