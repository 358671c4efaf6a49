// The aggregate columns and their computed arguments.
#include "sql/requetes/ColonneAgregat.h"

#include <cwchar>

#include "base/containers/HashTableBounce.h"
#include "sql/expressions/ExpEvaluable.h"
#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/detail/ChiffresLarges.h"
#include "sql/requetes/CommandeSql.h"

// Computes nothing itself, but gives the data layer the columns behind an aggregate function. An
// outer column carries the operator and its options; an inner one holds the function's two
// argument expressions and an evaluable form of the first. Binding, analysis and type requests
// reach the outer column and are forwarded to the inner one. Expressions and evaluables are
// reference counted, so a stored pointer has its own reference, released when it is replaced or
// when the column dies. An evaluable that is already bound to a data access is not bound again: a
// fresh one takes its place.
const wchar_t* const CColonneAgregat::ms_StrAlias = L"\r\nCOLONNEAGREGAT";
const wchar_t* const CColonneCalcAgregat::ms_StrAlias = L"\r\nCOLONNECALCAGREGAT";
// While this factory is null no evaluable can be built, and both piGetNewColonneCalcule and
// piGetNewAggExpresion2 answer null.
CColonneCalcAgregat::PFNNOUVELEVALUABLE CColonneCalcAgregat::ms_pfnNouvelEvaluable = nullptr;

// Stores at most TAILLE_MAX characters, in the inline buffer when the name is short and on the
// heap otherwise. The source may be this object's own current name, which dictates the order of
// the steps in both branches.
void CNomColonneAgregat::_Set(const wchar_t* psz, size_t n) {
    if (n > TAILLE_MAX) n = TAILLE_MAX;
    wchar_t* pszCible = m_sz;
    // A name of exactly TAILLE_COURTE characters already goes to the heap, since the inline form
    // also needs its terminating zero.
    if (n >= TAILLE_COURTE) {
        // psz may be the current long name.
        std::unique_ptr<wchar_t[]> p(new wchar_t[n + 1]);
        std::wmemcpy(p.get(), psz, n);
        p[n] = 0;
        m_pszLong = std::move(p);
        return;
    }
    // An overlapping copy is allowed for, and the long name is let go last because psz may still
    // point into it.
    std::wmemmove(pszCible, psz, n);
    pszCible[n] = 0;
    m_pszLong.reset();
}

// A null name is stored as an empty one.
void CNomColonneAgregat::Set(const wchar_t* psz) { _Set(psz ? psz : L"", psz ? std::wcslen(psz) : 0); }

// Builds a name from a readable start and the address pv. With the start PRIX, the underscore and
// index 3, the parts are PRIX, "_", the digits of 3, "_" and the address. No terminator is written
// in the local buffer because _Set receives the length.
void CNomColonneAgregat::SetGenere(const wchar_t* pszDebut, bool bSouligne, int nIndice, const void* pv) {
    // At most TAILLE_MAX characters of the start, then "_", 10 digits,
    // "_", "0x" and 16 digits.
    wchar_t sz[TAILLE_MAX + 32];
    size_t n = pszDebut ? std::wcslen(pszDebut) : 0;
    if (n > TAILLE_MAX) n = TAILLE_MAX;
    if (n) std::wmemcpy(sz, pszDebut, n);
    if (bSouligne) sz[n++] = L'_';
    wchar_t* p = sz + n;
    // A negative index leaves out both the digits and the underscore after them.
    if (nIndice >= 0) {
        p = operandes_detail::pszEcritDecimal(p, static_cast<unsigned>(nIndice));
        *p++ = L'_';
    }
    p = operandes_detail::pszEcritAdresse(p, pv);
    n = static_cast<size_t>(p - sz);
    _Set(sz, n);
}

namespace {

// Answers the column of a plain column node, and null for a null pointer or any other kind of
// node. The caller gets no ownership of it.
const CColonne* pclColonneDe(COpExpression* pcl) {
    if (!pcl || pcl->eGetOp() != OPCOL) return nullptr;
    const auto* pclOp = dynamic_cast<const COpColonne*>(pcl);
    return pclOp ? pclOp->pclGetColonne() : nullptr;
}

// Two null expressions are equal, a null and a non-null one are not. The pointer test spares the
// comparison of a tree with itself.
bool bExpressionsEgales(COpExpression* a, COpExpression* b) {
    if (!a || !b) return a == b;
    return a == b || *a == *b;
}

// The sub-query nodes the argument's statement lists: a duplicate of an
// argument that holds value sub-queries adds its own to the list.
size_t nSousRequetesDeLArgument(COpExpression* pcl) {
    auto* pclRub = pcl ? dynamic_cast<CCommandeSqlRub*>(pcl->pclGetRequete()) : nullptr;
    return pclRub ? pclRub->tabGetOpSousRequetes().size() : 0;
}

CAny clValeurZero() {
    CAny cl = clEntierZero();
    return cl;
}

}  // namespace

// ---- The computed argument ----

CColonneCalcAgregat::CColonneCalcAgregat() : CInfoRubrique(CLASSE_CALC_AGREGAT) {}

CColonneCalcAgregat::CColonneCalcAgregat(COpExpression* pclArgument, COpExpression* pclSecond)
    : CInfoRubrique(CLASSE_CALC_AGREGAT), m_pclSecond(pclSecond) {
    if (m_pclSecond) m_pclSecond->AddRef();
    __ConstruitAlias(pclArgument);
    // Counted before the evaluable is built, because building it may duplicate the argument and
    // lengthen the list. A count taken afterwards would hide the growth that
    // __DiffereSiSousRequetes looks for.
    const size_t nSousRequetes = nSousRequetesDeLArgument(pclArgument);
    m_pclArgument = pclArgument;
    if (m_pclArgument) m_pclArgument->AddRef();
    // The destructor does not run for an object whose constructor throws, so the references taken
    // above are given back by hand.
    try {
        __NouvelEvaluable();
    } catch (...) {
        if (m_pclArgument) m_pclArgument->dwRelease();
        if (m_pclSecond) m_pclSecond->dwRelease();
        throw;
    }
    __DiffereSiSousRequetes(nSousRequetes);
}

// Drops the evaluable when building it lengthened the statement's sub-query list: with one node
// before and two after it is released, with equal counts it stays. xInit copes with the null
// pointer left behind.
void CColonneCalcAgregat::__DiffereSiSousRequetes(size_t nAvant) {
    // The argument holds sub-queries: the duplicate's nodes, listed by the
    // statement before its sub-queries' accesses exist, would each get an
    // inner statement run of their own, which keeps the whole statement
    // alive after its result is let go. The evaluable is made at the first
    // binding instead, when a duplicate shares the statement's accesses.
    if (!m_pclEvaluable || nSousRequetesDeLArgument(m_pclArgument) == nAvant) return;
    m_pclEvaluable->dwRelease();
    m_pclEvaluable = nullptr;
}

CColonneCalcAgregat::~CColonneCalcAgregat() {
    if (m_pclEvaluable) m_pclEvaluable->dwRelease();
    if (m_pclArgument) m_pclArgument->dwRelease();
    if (m_pclSecond) m_pclSecond->dwRelease();
}

// The new evaluable gets its reference before the former one is released, so the swap holds even
// if the factory hands back the same object. Without an argument the result is null.
void CColonneCalcAgregat::__NouvelEvaluable() {
    CExpEvaluable* pcl = m_pclArgument && ms_pfnNouvelEvaluable ? ms_pfnNouvelEvaluable(m_pclArgument) : nullptr;
    if (pcl) pcl->AddRef();
    if (m_pclEvaluable) m_pclEvaluable->dwRelease();
    m_pclEvaluable = pcl;
}

// Three cases: no evaluable yet, so one is made, analysed and bound; one already bound, so a fresh
// one replaces it; one not yet bound, which is simply bound.
void CColonneCalcAgregat::xInit(IDataAccess* piAcces) {
    if (!m_pclEvaluable) {
        // Made at the first binding (an argument holding sub-queries).
        __NouvelEvaluable();
        if (!m_pclEvaluable) return;
        // InitAnalyse of this column had nothing to prepare while the evaluable was missing, so
        // the analysis is done here, ahead of the binding.
        m_pclEvaluable->InitAnalyse();
        m_pclEvaluable->xInit(piAcces);
        return;
    }
    // Its columns keep the items they were first bound to: once bound (a
    // statement run again over new accesses, or a duplicate that shares
    // this column), the argument gets a fresh evaluable form, prepared as
    // the former one was. The data layer keeps its reference on the former.
    if (m_pclEvaluable->piGetDataAccess()) {
        __NouvelEvaluable();
        if (!m_pclEvaluable) return;
        m_pclEvaluable->InitAnalyse();
    }
    m_pclEvaluable->xInit(piAcces);
}

// The pointer is read after xInit, which may have replaced the evaluable.
IExpEvaluable* CColonneCalcAgregat::piGetNewColonneCalcule(IDataAccess* piAcces) {
    xInit(piAcces);
    if (!m_pclEvaluable) return nullptr;
    // The data layer releases what it is handed: it gets its own reference,
    // so the evaluable stays this column's as well.
    m_pclEvaluable->AddRef();
    return m_pclEvaluable;
}

// Each call makes a new evaluable of the second argument and does not keep it; the one reference
// taken here goes to the caller.
IExpEvaluable* CColonneCalcAgregat::piGetNewAggExpresion2(IDataAccess* piAcces) {
    if (!m_pclSecond || !ms_pfnNouvelEvaluable) return nullptr;
    CExpEvaluable* pcl = ms_pfnNouvelEvaluable(m_pclSecond);
    if (!pcl) return nullptr;
    pcl->AddRef();
    // A failed binding must release that reference, since the caller never receives the pointer.
    try {
        pcl->xInit(piAcces);
    } catch (...) {
        pcl->dwRelease();
        throw;
    }
    return pcl;
}

void CColonneCalcAgregat::InitAnalyse() {
    if (m_pclEvaluable) m_pclEvaluable->InitAnalyse();
    if (!m_pclSecond) return;
    COpExpression* pcl = m_pclSecond->pclInitAnalyse(0, nullptr);
    // The analysis may answer another root. It is retained before the old one is released, as it
    // may be a part of the old tree; a null answer keeps the current expression.
    if (pcl && pcl != m_pclSecond) {
        pcl->AddRef();
        m_pclSecond->dwRelease();
        m_pclSecond = pcl;
    }
}

// Genre 0 marks an argument that is a plain column, genre 1 any other. The name and index methods
// below consult the column only for genre 0.
void CColonneCalcAgregat::__ConstruitAlias(COpExpression* pclArgument) {
    const CColonne* pcl = pclColonneDe(pclArgument);
    if (!pcl) {
        m_nGenre = 1;
        m_clNom.SetGenere(ms_StrAlias, false, -1, this);
        return;
    }
    m_nGenre = 0;
    if (pcl->nGetIndice() < 0)
        m_clNom.SetGenere(pcl->pszGetNom(), true, -1, this);
    else
        m_clNom.SetGenere(pcl->pszGetNom(), true, pcl->nGetIndice(), this);
}

const wchar_t* CColonneCalcAgregat::pszGetNomFichier() {
    const CColonne* pcl = m_nGenre == 0 ? pclColonneDe(m_pclArgument) : nullptr;
    return pcl ? pcl->pszGetAlias() : L"";
}

const wchar_t* CColonneCalcAgregat::pszGetNomFichierOriginal() {
    const CColonne* pcl = m_nGenre == 0 ? pclColonneDe(m_pclArgument) : nullptr;
    return pcl ? pcl->pszGetTable() : L"";
}

// A computed argument has no source column, so its generated name is answered instead.
const wchar_t* CColonneCalcAgregat::pszGetNomRubriqueOriginale() {
    const CColonne* pcl = m_nGenre == 0 ? pclColonneDe(m_pclArgument) : nullptr;
    return pcl ? pcl->pszGetNom() : m_clNom.psz();
}

int CColonneCalcAgregat::nGetIndice() {
    const CColonne* pcl = m_nGenre == 0 ? pclColonneDe(m_pclArgument) : nullptr;
    return pcl ? pcl->nGetIndice() : -1;
}

int CColonneCalcAgregat::eGetTypeNQ(IDataAccess*) { return m_pclArgument ? m_pclArgument->eGetTypeNQ() : 0; }

CAny CColonneCalcAgregat::clGetValeurDefaut(IDataAccess*) { return clValeurZero(); }
CAny CColonneCalcAgregat::clGetValeurDefaut() { return clValeurZero(); }

tagRECT CColonneCalcAgregat::stGetPosition() { return tagRECT{0, 0, 0, 0}; }

void CColonneCalcAgregat::GetIntegerAndDecimalPart(IDataAccess*, int* pnEntier, int* pnDecimal) {
    if (pnEntier) *pnEntier = 0;
    if (pnDecimal) *pnDecimal = 0;
}

// A copy made by vxpclCopyContextAlt keeps the name and shares the expressions, so it equals its
// source.
bool CColonneCalcAgregat::operator==(const CColonneCalcAgregat& cl) const {
    return m_nGenre == cl.m_nGenre && ::wcscasecmp(m_clNom.psz(), cl.m_clNom.psz()) == 0 &&
           bExpressionsEgales(m_pclArgument, cl.m_pclArgument) && bExpressionsEgales(m_pclSecond, cl.m_pclSecond);
}

// Takes the arguments as they stand after the merge. An unchanged pointer keeps its evaluable; a
// new first argument gets a new name and a new evaluable.
void CColonneCalcAgregat::PatchAferMergeSubQuery(COpExpression* pclArgument, COpExpression* pclSecond) {
    if (pclArgument != m_pclArgument) {
        __ConstruitAlias(pclArgument);
        // Retained before the old argument is released, because the new one may belong to the old
        // tree.
        if (pclArgument) pclArgument->AddRef();
        if (m_pclArgument) m_pclArgument->dwRelease();
        m_pclArgument = pclArgument;
        const size_t nSousRequetes = nSousRequetesDeLArgument(pclArgument);
        __NouvelEvaluable();
        __DiffereSiSousRequetes(nSousRequetes);
    }
    // A column that had no second argument does not acquire one here.
    if (m_pclSecond && pclSecond != m_pclSecond) {
        if (pclSecond) pclSecond->AddRef();
        m_pclSecond->dwRelease();
        m_pclSecond = pclSecond;
    }
}

// The copy shares both argument expressions, with references of its own, and takes a copied
// evaluable. It is returned without a reference; the aggregate column's copy below takes one.
CInfoRubrique* CColonneCalcAgregat::vxpclCopyContextAlt(CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                                        unsigned nOptions) {
    auto* pcl = new CColonneCalcAgregat();
    pcl->m_clNom.Set(m_clNom.psz());
    pcl->m_nGenre = m_nGenre;
    pcl->m_pclArgument = m_pclArgument;
    if (pcl->m_pclArgument) pcl->m_pclArgument->AddRef();
    pcl->m_pclSecond = m_pclSecond;
    if (pcl->m_pclSecond) pcl->m_pclSecond->AddRef();
    if (m_pclEvaluable) {
        // An evaluable already copied through the table stays shared.
        void* pCopie = nullptr;
        CExpEvaluable* pclEvaluable = pclTable && pclTable->bGetElement(m_pclEvaluable, &pCopie, nullptr)
                                          ? static_cast<CExpEvaluable*>(pCopie)
                                          : m_pclEvaluable->vxpclCopyContext(nullptr, pclTable, piInfo, nOptions);
        if (pclEvaluable) pclEvaluable->AddRef();
        pcl->m_pclEvaluable = pclEvaluable;
    }
    return pcl;
}

// ---- The aggregate column ----

CColonneAgregat::CColonneAgregat() : CInfoRubrique(CLASSE_AGREGAT), m_eOp(OPPLUS) {}

CColonneAgregat::CColonneAgregat(eOPEXPRESSION eOp, COpExpression* pclArgument, COpExpression* pclSecond,
                                 const wchar_t* pszNom)
    : CInfoRubrique(CLASSE_AGREGAT), m_eOp(eOp) {
    // A generated name is used only when the pointer is null; an empty text is kept as the name.
    if (pszNom) {
        m_clNom.Set(pszNom);
    } else {
        m_clNom.SetGenere(ms_StrAlias, false, -1, this);
    }
    if (pclArgument) {
        m_pclArgument = new CColonneCalcAgregat(pclArgument, pclSecond);
        m_pclArgument->AddRef();
    }
}

CColonneAgregat::~CColonneAgregat() {
    if (m_pclArgument) m_pclArgument->dwRelease();
}

const wchar_t* CColonneAgregat::pszGetAliasColInterne() {
    return m_pclArgument ? m_pclArgument->pszGetNomRubrique() : nullptr;
}

int CColonneAgregat::nGetIndice() {
    if (!m_pclArgument) return -1;
    const CColonne* pcl = pclColonneDe(m_pclArgument->pclGetArgument());
    return pcl ? pcl->nGetIndice() : -1;
}

int CColonneAgregat::eGetTypeNQ(IDataAccess* pi) { return m_pclArgument ? m_pclArgument->eGetTypeNQ(pi) : 5; }

CAny CColonneAgregat::clGetValeurDefaut(IDataAccess*) { return clValeurZero(); }
CAny CColonneAgregat::clGetValeurDefaut() { return clValeurZero(); }

IExpEvaluable* CColonneAgregat::piGetNewColonneCalcule(IDataAccess* piAcces) {
    return m_pclArgument ? m_pclArgument->piGetNewColonneCalcule(piAcces) : nullptr;
}

IExpEvaluable* CColonneAgregat::piGetNewAggExpresion2(IDataAccess* piAcces) {
    return m_pclArgument ? m_pclArgument->piGetNewAggExpresion2(piAcces) : nullptr;
}

void CColonneAgregat::InitAnalyse() {
    if (m_pclArgument) m_pclArgument->InitAnalyse();
}

// Without an argument both outputs are left untouched, so the caller must have set them
// beforehand.
void CColonneAgregat::GetIntegerAndDecimalPart(IDataAccess* pi, int* pnEntier, int* pnDecimal) {
    if (m_pclArgument) m_pclArgument->GetIntegerAndDecimalPart(pi, pnEntier, pnDecimal);
}

// An aggregate without an argument equals only another without one. The aggregate's own name is
// not compared.
bool CColonneAgregat::operator==(const CColonneAgregat& cl) const {
    if (m_eOp != cl.m_eOp || m_nOption != cl.m_nOption || m_nJSONOnNull != cl.m_nJSONOnNull) return false;
    if (!m_pclArgument || !cl.m_pclArgument) return m_pclArgument == cl.m_pclArgument;
    return *m_pclArgument == *cl.m_pclArgument;
}

CInfoRubrique* CColonneAgregat::vxpclCopyContextAlt(CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                                    unsigned nOptions) {
    auto* pcl = new CColonneAgregat();
    pcl->m_eOp = m_eOp;
    pcl->m_nOption = m_nOption;
    pcl->m_nJSONOnNull = m_nJSONOnNull;
    pcl->m_clNom.Set(m_clNom.psz());
    if (m_pclArgument) {
        // The cast holds because the inner column's copy method creates exactly that class.
        pcl->m_pclArgument = static_cast<CColonneCalcAgregat*>(m_pclArgument->vxpclCopyContextAlt(pclTable, piInfo, nOptions));
        pcl->m_pclArgument->AddRef();
    }
    return pcl;
}
