/*
 * Evaluates, folds, checks, prints and copies a predicate that tests a text against a regular
 * expression. Evaluation reads the tested value first, then compiles the pattern through a shared
 * engine object if it is not already compiled, and applies the negation flag last. Folding calls
 * that same evaluation and keeps the result on the node, so later folding calls return at once.
 * The engine object and the compiled state belong to one node and are never handed to a copy.
 */
#include "sql/predicats/OpRegExp.h"

#include "base/abi/INQUtil.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SQLManager.h"
#include "sql/noeuds/OutilsNoeuds.h"
#include "sql/requetes/QuiExecute.h"

namespace {

// The operand's value as wide text; false for NULL or a value that cannot
// be written as text.
bool bTexteOperande(COpExpression* pcl, CXYString<wchar_t>& s) {
    // An absent operand counts as NULL, so a missing pattern ends as error 19/2 in __PrepareMotif
    // and is never dereferenced.
    if (!pcl) return false;
    CAny cl;
    pcl->Evalue(&cl);
    if (cl.bIsNull()) return false;
    return cl.__nFillString(s, nullptr) < 100;
}

bool bTypeTexte(uint16_t w) { return (w >= 16 && w <= 25) || w == 81 || w == 110 || w == 128 || w == 129 || w == 134; }

}  // namespace

COpRegExp::COpRegExp(eOPEXPRESSION eOp, COpExpression* pclValeur, COpExpression* pclMotif, bool bNegation)
    : COpExpression(eOp, pclValeur, pclMotif, nullptr) {
    // The operator stays the same for both forms; negation lives only in this flag, which
    // evaluation, printing and copying each read.
    if (bNegation) m_nFlagsB |= FLAGB_NEGATION;
    m_eTypeNQ = NQTYPE_BOOLEEN;
}

COpRegExp::~COpRegExp() {
    if (m_piRegExp) m_piRegExp->vRelease();
}

void COpRegExp::__PrepareMotif() {
    // The engine object is created once and kept, so a pattern that changes with the row only pays
    // for recompiling.
    if (!m_piRegExp) {
        INQUtil* pi = CSQLManager::ms_piNQUtil;
        IUnicodeManager* piU = pi ? pi->vpiGetUnicodeManager() : nullptr;
        m_piRegExp = piU ? piU->piCreeRegExp(0) : nullptr;
        if (!m_piRegExp) xThrowErrorSQL(19, 1, SQLERR_EXPRESSION_REGULIERE);
    }
    CXYString<wchar_t> sMotif;
    if (!bTexteOperande(m_pclOperande2, sMotif)) xThrowErrorSQL(19, 2, SQLERR_EXPRESSION_REGULIERE);
    CXError clErreur(&gstMyModuleInfo28);
    if (!m_piRegExp->vnCompile(sMotif.pszGet(), 0, &clErreur)) xThrowErrorSQL(&clErreur, 0);
}

void COpRegExp::Evalue(CAny* pclResultat) {
    CXYString<wchar_t> sTexte;
    // The tested value is read before the pattern, so a NULL value gives NULL even when the
    // pattern is NULL or malformed.
    if (!bTexteOperande(m_pclOperande1, sTexte)) {
        _SetResultatBOOLNull(pclResultat);
        return;
    }
    // The flag is set only after a successful compile; if __PrepareMotif throws, the next
    // evaluation tries again. A null second operand has already thrown there, which is why it can
    // be called without a test below.
    if (!m_bCompile) {
        __PrepareMotif();
        // A pattern that depends on the row is compiled again each time.
        if (m_pclOperande2->vbConstant(1)) m_bCompile = true;
    }
    const int nCorrespond = m_piRegExp->vnCorrespond(sTexte.pszGet(), 0);
    // An engine that could not tell (its matcher gave up on the pattern)
    // fails the statement: answering false would drop rows unseen.
    if (nCorrespond < 0) xThrowErrorSQL(19, 3, SQLERR_EXPRESSION_REGULIERE);
    const bool bMatch = nCorrespond != 0;
    // Unequal flags mean true: a match (true) under negation (true) gives false, and no match
    // under negation gives true. NULL has left earlier, so negation does not alter it.
    SetBooleen(pclResultat, bMatch != ((m_nFlagsB & FLAGB_NEGATION) != 0));
}

bool COpRegExp::bEvalue() {
    if (m_pclValeur) return true;
    // Both operands are folded before either answer is tested, so a constant pattern is still
    // folded when the tested value is a column.
    const bool b1 = !m_pclOperande1 || m_pclOperande1->bEvalue();
    const bool b2 = !m_pclOperande2 || m_pclOperande2->bEvalue();
    if (!b1 || !b2) return false;
    auto* pclNouveau = new CAny;
    try {
        Evalue(pclNouveau);
    } catch (...) {
        // An error while folding is not reported here; the node stays unfolded and Evalue raises
        // it if the predicate is really evaluated.
        delete pclNouveau;
        return false;
    }
    if (pclNouveau->bIsNull()) {
        delete pclNouveau;
        return false;
    }
    SetValeur(pclNouveau);
    return true;
}

bool COpRegExp::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    if (!m_pclOperande1 || !m_pclOperande2) return false;
    // The corrector's last-column information is cleared before each operand, so the pattern is
    // not checked with what the tested value left there.
    pclCorrecteur->RAZInfoDerniereColonne();
    if (!m_pclOperande1->bVerifie(pclCorrecteur, nMode)) return false;
    pclCorrecteur->RAZInfoDerniereColonne();
    if (!m_pclOperande2->bVerifie(pclCorrecteur, nMode)) return false;
    CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur();
    const tagRECT stPosition = m_pclOperande1->clGetTokenExpression().stGetPosition();
    // A parameter passes without a type test on either side; only other operands must have a text
    // type.
    if (m_pclOperande1->eGetOp() != OPPARAM && !bTypeTexte(m_pclOperande1->vwGetKLType(pclCorrecteur))) {
        if (pclErreurs) pclErreurs->bLeveErreur(62, stPosition, m_eOp == OPREGEXP ? L"REGEXP" : L"RLIKE");
        return false;
    }
    if (m_pclOperande2->eGetOp() != OPPARAM && !bTypeTexte(m_pclOperande2->vwGetKLType(pclCorrecteur))) {
        if (pclErreurs) pclErreurs->bLeveErreur(63, stPosition);
        return false;
    }
    return true;
}

bool COpRegExp::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    const bool bNon = (m_nFlagsB & FLAGB_NEGATION) != 0;
    if (m_eOp == OPREGEXP_LIKE) {
        if (bNon) ps->nConcat(L"NOT ");
        ps->nConcat(L"REGEXP_LIKE( ");
        if (m_pclOperande1) m_pclOperande1->vbGetSQL(ps, piCible, clFlags);
        ps->nConcat(L", ");
        if (m_pclOperande2) m_pclOperande2->vbGetSQL(ps, piCible, clFlags);
        ps->nConcat(L") ");
        return true;
    }
    ps->nConcat(L"( ");
    if (m_pclOperande1) m_pclOperande1->vbGetSQL(ps, piCible, clFlags);
    // The negation is written directly before the operator text, so the tilde form takes a joined
    // exclamation mark and the others a separate NOT.
    if (bNon) ps->nConcat(m_eOp == OPTILDE ? L"!" : L"NOT ");
    ps->nConcat(s_pszGetOperateur(m_eOp));
    ps->nConcat(L" ");
    if (m_pclOperande2) m_pclOperande2->vbGetSQL(ps, piCible, clFlags);
    ps->nConcat(L") ");
    return true;
}

COpExpression* COpRegExp::Duplique(int a, int b) const {
    COpExpression* p1 = m_pclOperande1 ? m_pclOperande1->Duplique(a, b) : nullptr;
    // The first copy is referenced before the second is made, so the handler can release it if the
    // second duplication or the constructor throws. The releases after construction drop only
    // these local references, leaving the node with its own.
    if (p1) p1->AddRef();
    COpExpression* p2 = nullptr;
    COpRegExp* pcl = nullptr;
    try {
        p2 = m_pclOperande2 ? m_pclOperande2->Duplique(a, b) : nullptr;
        if (p2) p2->AddRef();
        pcl = new COpRegExp(m_eOp, p1, p2, (m_nFlagsB & FLAGB_NEGATION) != 0);
    } catch (...) {
        if (p1) p1->dwRelease();
        if (p2) p2->dwRelease();
        throw;
    }
    if (p1) p1->dwRelease();
    if (p2) p2->dwRelease();
    DuplicationVers(pcl);
    return pcl;
}
