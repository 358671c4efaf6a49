// The evaluable expressions handed to the data layer (declared in
// sql/expressions/ExpEvaluable.h).
#include "sql/expressions/ExpEvaluable.h"

#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"
#include "sql/expressions/OpExpression.h"
#include "sql/evaluables/ColonneCalcule.h"
#include "sql/predicats/OpFullText.h"
#include "sql/requetes/ColonneAgregat.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/InfoSelect.h"
#include "sql/expressions/CopieContexte.h"

namespace {

// An aggregate's argument is evaluated per record through an evaluable over
// a duplicate of it, so binding it to the grouped records leaves the
// statement's own node as it was.
CExpEvaluable* pclEvaluableArgument(COpExpression* pclExpression) {
    // The zero after the expression skips InitAnalyse; the constructor still duplicates the
    // argument, and no access is bound yet.
    return new CExpEvaluable(nullptr, pclExpression, 0, 0, 0);
}

// The aggregate columns, in an area below this one, make their arguments'
// evaluables through this maker.
[[maybe_unused]] const bool s_bMakerAgregats = (CColonneCalcAgregat::ms_pfnNouvelEvaluable = pclEvaluableArgument, true);

// A computed SELECT item handed to the data layer: its expression prepared,
// duplicated and bound to the access, one reference for the caller.
IExpEvaluable* piColonneCalcule(IDataAccess* piAcces, CInfoSelect* pclItem) {
    return CExpEvaluable::s_xpclInitialise(new CColonneCalcule(piAcces, pclItem));
}

// The comma expression exists for its side effect: it stores the function pointer while this
// unit's static objects are initialised. Initialisation code in another unit must not count on the
// pointer, since the order between units is not fixed.
[[maybe_unused]] const bool s_bMakerColonneCalcule = (CInfoSelect::ms_pfnColonneCalcule = piColonneCalcule, true);

}  // namespace

// The preparation runs on the caller's own expression and the duplicate is taken afterwards, so it
// is taken from a prepared tree. With a null expression the access and the mode are still stored,
// and the methods below answer their defaults.
CExpEvaluable::CExpEvaluable(IDataAccessSqlOp* piAcces, COpExpression* pclExpression, int bPrepare, int nMode,
                             int nHint)
    : m_piAcces(piAcces), m_nMode(nMode) {
    if (!pclExpression) return;
    if (bPrepare) pclExpression->InitAnalyse(nHint, nullptr);
    _SetExpression(pclExpression->Duplique(0, 0));
}

// Unlike the constructor above, this one keeps the caller's node itself, with one reference and no
// duplicate. Whatever later binds or changes the expression therefore acts on the caller's tree.
CExpEvaluable::CExpEvaluable(COpExpression* pclExpression, int bPrepare) {
    if (pclExpression && bPrepare) pclExpression->InitAnalyse(0, nullptr);
    _SetExpression(pclExpression);
}

CExpEvaluable::CExpEvaluable() = default;

CExpEvaluable::~CExpEvaluable() { _SetExpression(nullptr); }

// Taking the new reference before releasing the old one matters when the new expression is a child
// of the current one: releasing the parent first could destroy the child before it is held.
void CExpEvaluable::_SetExpression(COpExpression* pclExpression) {
    if (pclExpression == m_pclExpression) return;
    if (pclExpression) pclExpression->AddRef();
    if (m_pclExpression) m_pclExpression->dwRelease();
    m_pclExpression = pclExpression;
}

// The duplicate is made even when the current expression is passed in. It is neither prepared nor
// bound here, so a caller that needs either step calls InitAnalyse or xInit afterwards.
void CExpEvaluable::ChangeOpExpression(COpExpression* pclExpression) {
    COpExpression* pclDuplique = pclExpression ? pclExpression->Duplique(0, 0) : nullptr;
    _SetExpression(pclDuplique);
}

// Without an expression the result is left untouched, and bEvalue still answers true.
void CExpEvaluable::xEvalue(CAny* pclResultat) {
    if (m_pclExpression) m_pclExpression->Evalue(pclResultat);
}

bool CExpEvaluable::bEvalue(CAny* pclResultat) {
    try {
        xEvalue(pclResultat);
    } catch (CXError& e) {
        // The error is kept as a copy because the caught object ends with this handler. A later
        // success does not clear it, so it describes the last failure and is meaningful right
        // after a false answer. Exceptions of other types pass through to the caller.
        m_clErreurEvaluation.vCopy(&e);
        return false;
    }
    return true;
}

void CExpEvaluable::xInit() {
    if (m_pclExpression) m_pclExpression->vxMiseAJourCAnyColonne(this, nullptr);
}

void CExpEvaluable::xInit(IDataAccessSqlOp* piAcces) {
    // The access is stored before the binding because the binding call receives this evaluable and
    // no access of its own.
    m_piAcces = piAcces;
    xInit();
}

bool CExpEvaluable::vbConstant(int n) const { return m_pclExpression && m_pclExpression->vbConstant(n); }

const wchar_t* CExpEvaluable::vpszGetNomFullText() {
    // The kind is tested before the cast, which is what makes the static_cast valid; an expression
    // of another kind has no search name.
    if (!m_pclExpression || m_pclExpression->eGetOp() != OPRECHERCHETEXTE) return nullptr;
    // The search object exists once the match was bound to an access.
    IOpFullText* pi = static_cast<COpFullText*>(m_pclExpression)->piGetOpFullTextNQ(nullptr);
    return pi ? pi->vpszGetNom() : nullptr;
}

bool CExpEvaluable::vbGetSQL(CXYString<wchar_t>* psSQL) {
    if (!m_pclExpression || !psSQL) return false;
    CGetSqlFlags clFlags(0);
    return m_pclExpression->vbGetSQL(psSQL, nullptr, clFlags);
}

bool CExpEvaluable::vbDeterministic() const { return m_pclExpression && m_pclExpression->bDeterministic(); }
bool CExpEvaluable::vbPrecise() const { return m_pclExpression && m_pclExpression->vbPrecise(); }
int CExpEvaluable::eGetTypeNQ() const { return m_pclExpression ? m_pclExpression->eGetTypeNQ() : 0; }
// Without an expression the digit counts are -1, which stays distinct from a real count of zero.
int CExpEvaluable::vnGetIntegerPart() const { return m_pclExpression ? m_pclExpression->nGetPartieEntiere() : -1; }
int CExpEvaluable::vnGetDecimalPart() const { return m_pclExpression ? m_pclExpression->nGetPartieDecimale() : -1; }

// The size needs both an expression and an access; 0 is the answer when either is missing. The
// statement comes from the virtual _piGetRequetePropre, through which a derived class supplies its
// own command.
int CExpEvaluable::vnGetTaillePhysique() const {
    if (!m_pclExpression || !m_piAcces) return 0;
    return m_pclExpression->nGetTaillePhysique(nullptr, _piGetRequetePropre(), m_piAcces, 1);
}

IEnumerationVM* CExpEvaluable::vpiGetEnumerationVM() const {
    if (!m_pclExpression || !m_piAcces) return nullptr;
    return m_pclExpression->piGetEnumerationVM(_piGetRequetePropre(), m_piAcces);
}

ICombinaisonVM* CExpEvaluable::vpiGetCombinaisonVM() const {
    if (!m_pclExpression || !m_piAcces) return nullptr;
    return m_pclExpression->piGetCombinaisonVM(_piGetRequetePropre(), m_piAcces);
}

void CExpEvaluable::vRemplitTabItemDataRestant() {
    if (!m_pclExpression) return;
    ICommandeForOp* piRequete = m_pclExpression->pclGetRequete();
    // Columns already bound keep their binding: the others take the items of
    // the main statement, then of the statements around it in turn (a
    // sub-query may read a column two or more levels out).
    IDataAccessSqlOp* piAvant = m_piAcces;
    // The walk starts at the parent, not at the expression's own statement. For a query C inside B
    // inside A, an expression of C is bound with the access of B, then with that of A.
    for (ICommandeForOp* pi = piRequete ? piRequete->vpclGetRequetePrincipale() : nullptr; pi;
         pi = pi->vpclGetRequetePrincipale()) {
        IDataAccess* piAccesPrincipal = pi->pclGetDataAccess();
        // A statement without an access ends the walk, even if one further out has an access.
        if (!piAccesPrincipal) break;
        m_piAcces = piAccesPrincipal;
        try {
            m_pclExpression->vxMiseAJourCAnyColonne(this, nullptr);
        } catch (...) {
            m_piAcces = piAvant;
            throw;
        }
    }
    m_piAcces = piAvant;
}

void CExpEvaluable::InitAnalyse() {
    if (m_pclExpression) m_pclExpression->InitAnalyse(0, nullptr);
}

void CExpEvaluable::vxCopyContext(CContext* pclContexte, CExpEvaluable* pclSource, CHashTableBounce* pclTable,
                                  ICopyContextInfo* piInfo, unsigned nOptions) {
    void* pDeja = nullptr;
    // The pair is registered before the expression is copied, so a nested copy that comes back to
    // this source finds the target instead of making another. The test lets a caller register the
    // pair beforehand.
    if (!pclTable->bGetElement(pclSource, &pDeja, nullptr)) pclTable->xAddElement(pclSource, this);
    if (COpExpression* pcl = pclSource->m_pclExpression) {
        COpExpression* pclCopie = COpExpression::s_pclCopieDansContexte(pcl, pclContexte, pclTable, piInfo, nOptions);
        _SetExpression(pclCopie);
    }
    // When the source has no access, the target keeps the one it has; the same holds for the
    // expression above.
    if (IDataAccessSqlOp* pi = pclSource->m_piAcces) {
        IDataAccessSqlOp* piCopie = nullptr;
        if (!pi->bGetInterfaceHashReference(&piCopie, pclTable, nOptions) || !piCopie)
            piCopie = pi->vxpiCopyContext(pclTable, piInfo, nOptions);
        m_piAcces = piCopie;
    }
}

CExpEvaluable* CExpEvaluable::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                               ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new CExpEvaluable(), pclContexte, this, pclTable, piInfo, nOptions);
}

IExpEvaluable* CExpEvaluable::vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo,
                                              unsigned nOptions) {
    return vxpclCopyContext(nullptr, pclCopies, piInfo, nOptions);
}

// The table is keyed by the source's address as a CExpEvaluable and holds the copy's address as
// the same type, as vxCopyContext registers them; the cast back from void is valid only while both
// sides keep to that type. A null table counts as not found, and a miss writes null to the output
// when there is one.
bool CExpEvaluable::bGetInterfaceHashReference(IExpEvaluable** ppiCopie, CHashTableBounce* pclCopies, unsigned) {
    void* pCopie = nullptr;
    const bool bTrouve = pclCopies && pclCopies->bGetElement(this, &pCopie, nullptr);
    if (ppiCopie) *ppiCopie = bTrouve ? static_cast<CExpEvaluable*>(pCopie) : nullptr;
    return bTrouve;
}
