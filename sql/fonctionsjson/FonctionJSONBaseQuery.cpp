// The common base of the SQL/JSON query functions: PASSING parameters, path
// compilation and variable check, JSON reading, the path run, SQL text,
// normal form, equality and copies.
#include "sql/fonctionsjson/FonctionJSONBaseQuery.h"

#include <cstring>

#include "base/strings/kldstr.h"
#include "base/text/STOCAW.h"
#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/CopieContexte.h"
#include "sql/fonctions/FonctionDate.h"
#include "sql/json/JSONTexte.h"
#include "sql/jsonpath/JsonPath.h"
#include "sql/jsonpath/JsonPathItem.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/CorrecteurSql.h"

namespace {

// Check errors of the parser's table.
constexpr int ERREUR_PASSING_REPETE = 94;
// Raised when the path uses a variable that no PASSING parameter names.
constexpr int ERREUR_VARIABLE_INCONNUE = 95;

// Parameter names are kept in UTF-8 because the compiled path gives its variable names as char
// text. Null and empty both give an empty string.
std::string sUTF8(const wchar_t* psz) {
    CXYString<char> s;
    if (psz && *psz) s.nAffecteToUTF8(psz, static_cast<int>(std::wcslen(psz)));
    return std::string(s.pszGet(), static_cast<size_t>(s.nGetLength()));
}

// Appends a keyword to SQL text, after a space when the text written so far
// does not end with one (a literal's text ends on its last character).
void AjouteMotCle(CXYString<wchar_t>* ps, const wchar_t* pszMotCle) {
    const int n = ps->nGetLength();
    if (n && ps->pszGet()[n - 1] != L' ') ps->nConcat(L" ");
    ps->nConcat(pszMotCle);
}

// The way back from sUTF8, for names that go into SQL text or messages.
CXYString<wchar_t> sLarge(const std::string& s) {
    CXYString<wchar_t> w;
    if (!s.empty()) w.nAffecteUTF8(s.c_str(), static_cast<int>(s.size()));
    return w;
}

// The UTF-8 text of a value, the value converted in place when it is not
// already an 8-bit string (which is taken as it is); null for none.
const char* pszTexteUTF8(CAny& cl) {
    // 65001 is the UTF-8 code page. The pointer belongs to the value passed in, so callers keep
    // that value alive while they use the text.
    STOCAW st;
    st.nCodePage = 65001;
    const char* psz = nullptr;
    if (cl.__nCastToString(&psz, &st) >= 100) return nullptr;
    return psz;
}

}  // namespace

CFonctionJSONBaseQuery::CFonctionJSONBaseQuery(int eOp) : COpExpression() { SetOp(static_cast<eOPEXPRESSION>(eOp)); }

CFonctionJSONBaseQuery::CFonctionJSONBaseQuery(int eOp, COpExpression* pclJSON, COpExpression* pclChemin,
                                               ICommandeForOp* piRequete)
    : COpExpression(static_cast<eOPEXPRESSION>(eOp), pclJSON, pclChemin, piRequete) {}

// STPARAM holds a plain pointer, so clearing the list would not give back the references taken by
// __AjouteParametre; they are released one by one first.
CFonctionJSONBaseQuery::~CFonctionJSONBaseQuery() {
    for (STPARAM& st : m_tabParametres)
        if (st.pclExpression) st.pclExpression->dwRelease();
    m_tabParametres.clear();
    __LiberePath();
}

// Leaves the pointer null, which makes a second call harmless and tells bVerifie and _eExecute
// that a path has to be compiled.
void CFonctionJSONBaseQuery::__LiberePath() {
    if (m_pclChemin) m_pclChemin->dwRelease();
    m_pclChemin = nullptr;
}

// ---- PASSING parameters ----

CFonctionJSONBaseQuery::STPARAM* CFonctionJSONBaseQuery::__pstCherche(const char* pszNom) {
    // Names are compared byte for byte, so x and X are two different parameters.
    for (STPARAM& st : m_tabParametres)
        if (st.sNom == pszNom) return &st;
    return nullptr;
}

const CFonctionJSONBaseQuery::STPARAM* CFonctionJSONBaseQuery::__pstCherche(const char* pszNom) const {
    return const_cast<CFonctionJSONBaseQuery*>(this)->__pstCherche(pszNom);
}

// Takes its own reference on the expression and does not look for duplicates: bAddParameter does
// that, and the copy methods start from a list that already has distinct names.
void CFonctionJSONBaseQuery::__AjouteParametre(const std::string& sNom, COpExpression* pclExpression) {
    STPARAM st;
    st.sNom = sNom;
    st.pclExpression = pclExpression;
    st.pclNoeud = std::make_unique<CJsonNodeStorage>();
    m_tabParametres.push_back(std::move(st));
    if (pclExpression) pclExpression->AddRef();
}

bool CFonctionJSONBaseQuery::bAddParameter(const wchar_t* pszNom, COpExpression* pclExpression,
                                           CParserSql* pclParser, const CInfoToken& clPosition) {
    const std::string sNom = sUTF8(pszNom);
    // A repeated name is refused before any reference is taken, so the caller's expression is
    // untouched. Without a parser the refusal shows only in the return value.
    if (__pstCherche(sNom.c_str())) {
        if (pclParser) pclParser->bLeveErreurTokenPos(ERREUR_PASSING_REPETE, clPosition.stGetPosition(), pszNom);
        return false;
    }
    __AjouteParametre(sNom, pclExpression);
    return true;
}

const CJsonNodeBase* CFonctionJSONBaseQuery::pclGetParameterValue(const char* pszNom) {
    STPARAM* pst = pszNom ? __pstCherche(pszNom) : nullptr;
    if (!pst) return nullptr;
    // The stamp makes each parameter lazy: it is evaluated when the path first asks for it, then
    // reused until _eExecute moves the counter. A path that names x three times evaluates its
    // expression once per run, and a parameter the path never reaches is not evaluated.
    if (pst->nStamp != m_nCompteur) {
        if (pst->pclExpression) pst->pclExpression->Evalue(&pst->clValeur);
        else pst->clValeur.SetNull();
        pst->pclNoeud->setAny(pst->clValeur);
        // A string node holds a raw body, escapes included, as the reader
        // leaves them: the text is stored escaped, so that the path's
        // comparisons decode it back to itself and JSON_QUERY writes it as
        // valid JSON (a quotation mark or a backslash in the value).
        CJsonNodeBase* pclNoeud = pst->pclNoeud->pclGetNoeud();
        if (pclNoeud->eGetType() == JSON_NODE_STRING) {
            auto* pclChaine = static_cast<CJsonNodeString*>(pclNoeud);
            const std::string sTexte(pclChaine->m_pszTexte ? pclChaine->m_pszTexte : "",
                                     static_cast<size_t>(pclChaine->m_nLongueur > 0 ? pclChaine->m_nLongueur : 0));
            CXYString<char> sEchappe;
            JSONWriteStringUTF8(sEchappe, sTexte.c_str());
            const int n = sEchappe.nGetLength();
            // The writer puts quotation marks around the text, and only the body is wanted. The
            // value a"b is written as "a\"b", 6 characters, of which the 4 in the middle, a\"b,
            // are kept.
            pst->sCorps.assign(n >= 2 ? sEchappe.pszGet() + 1 : "", static_cast<size_t>(n >= 2 ? n - 2 : 0));
            // The node only points at the body, which sCorps owns; changing sCorps without setting
            // these two fields again would leave the node on stale memory.
            pclChaine->m_pszTexte = pst->sCorps.c_str();
            pclChaine->m_nLongueur = static_cast<int32_t>(pst->sCorps.size());
        }
        // Stamped last, so an evaluation that throws is not taken for a finished one and is tried
        // again at the next request.
        pst->nStamp = m_nCompteur;
    }
    return pst->pclNoeud->pclGetNoeud();
}

bool CFonctionJSONBaseQuery::bParseDate(const wchar_t* pszFormat, const wchar_t* pszTexte, CDateTime& dt) {
    return CFonctionDate::bParseDate(pszFormat, pszTexte, dt);
}

// ---- Operands ----

COpExpression** CFonctionJSONBaseQuery::vppclGetOperande(unsigned& nCurseur) {
    // The JSON and path operands as every node walks them (the cursor ends
    // at 2), then the PASSING expressions.
    if (COpExpression** pp = COpExpression::vppclGetOperande(nCurseur)) return pp;
    // The cursor runs on from the two operands: 2 is parameter 0, 3 is parameter 1. It moves
    // before the return, so the next call resumes after this parameter, and parameters without an
    // expression are passed over. The address is returned, which lets a caller replace the
    // expression in place.
    while (nCurseur - 2 < m_tabParametres.size()) {
        STPARAM& st = m_tabParametres[nCurseur - 2];
        ++nCurseur;
        if (st.pclExpression) return &st.pclExpression;
    }
    return nullptr;
}

// ---- Check ----

bool CFonctionJSONBaseQuery::__bCompile(const char* pszTexte, CXError& clErreur, CInfoToken& clPosition) {
    // The old path goes first, so a failed parse leaves the node without a path rather than with
    // an outdated one.
    __LiberePath();
    auto* pclChemin = new CJsonPath();
    // This reference is the one the node will own; on a failed parse, releasing it gives the new
    // path up.
    pclChemin->AddRef();
    if (!pclChemin->bParse(pszTexte ? pszTexte : "", clErreur, clPosition)) {
        pclChemin->dwRelease();
        return false;
    }
    m_pclChemin = pclChemin;
    return true;
}

// Follows the chain of items in a loop and goes down into each item's arguments by recursion, so a
// variable nested inside an argument is found too. The first unknown name ends the walk.
bool CFonctionJSONBaseQuery::__bCheckParam(const CJsonPathItem* pclItem, CCorrecteurSql* pclCorrecteur) const {
    for (; pclItem; pclItem = pclItem->m_pclSuivant) {
        if (pclItem->m_eType == CJsonPathItem::VARIABLE) {
            const char* pszNom = pclItem->m_arg1.pszTexte ? pclItem->m_arg1.pszTexte : "";
            if (!__pstCherche(pszNom)) {
                if (CGestionErreur* pclErreurs = pclCorrecteur ? pclCorrecteur->pclGetErreur() : nullptr) {
                    // The position reported is that of the whole path operand, since the item's
                    // own place in the text is not used here.
                    const CInfoToken clPosition = m_pclOperande2 ? m_pclOperande2->clGetTokenExpression() : CInfoToken();
                    pclErreurs->bLeveErreur(ERREUR_VARIABLE_INCONNUE, clPosition.stGetPosition(),
                                            sLarge(pszNom).pszGet());
                }
                return false;
            }
        }
        // The loop never changes i itself; it relies on pclGetArg to move it to the next argument.
        int i = 0;
        while (const CJsonPathItem* pclArg = pclItem->pclGetArg(i))
            if (!__bCheckParam(pclArg, pclCorrecteur)) return false;
    }
    return true;
}

// Checks the document, the path and the parameters in that order, and only then compiles the path,
// because compiling evaluates the path operand. The first failure ends the check.
bool CFonctionJSONBaseQuery::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    if (m_pclOperande1 && !m_pclOperande1->bVerifie(pclCorrecteur, nMode)) return false;
    if (m_pclOperande2) {
        // Resets what the previous operand's check may have recorded about its last column, so
        // that it does not carry over to this one; the parameters below get the same reset.
        pclCorrecteur->SetInfoDerniereColonne(0, nullptr, nullptr);
        if (!m_pclOperande2->bVerifie(pclCorrecteur, nMode)) return false;
    }
    for (STPARAM& st : m_tabParametres) {
        if (!st.pclExpression) continue;
        pclCorrecteur->SetInfoDerniereColonne(0, nullptr, nullptr);
        if (!st.pclExpression->bVerifie(pclCorrecteur, nMode)) return false;
    }
    // A path given as a query parameter is compiled once it is replaced.
    if (!m_pclOperande2 || m_pclOperande2->eGetOp() == OPPARAM) return true;
    // A path already compiled, by an earlier check or shared by a copy, is kept; only its
    // variables are checked again.
    if (!m_pclChemin) {
        CAny clChemin;
        m_pclOperande2->Evalue(&clChemin);
        const char* pszTexte = pszTexteUTF8(clChemin);
        _CXErrorModule28 clErreur;
        CInfoToken clSpan;
        if (!__bCompile(pszTexte, clErreur, clSpan)) {
            if (CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur()) {
                CInfoToken clPosition = m_pclOperande2->clGetTokenExpression();
                // The faulty token inside the literal, past its opening quote.
                if (clSpan.m_nColonneDebut > 0 || clSpan.m_nColonneFin > 0) {
                    // Columns inside the path are moved to columns of the statement, the extra 1
                    // standing for the quote. With the literal at column 10 and a faulty token at
                    // 2 to 5, the error covers 13 to 16. When both span columns are 0 the whole
                    // literal is reported.
                    const int nDebut = clPosition.m_nColonneDebut;
                    clPosition.m_nColonneDebut = nDebut + clSpan.m_nColonneDebut + 1;
                    clPosition.m_nColonneFin = nDebut + clSpan.m_nColonneFin + 1;
                    clPosition.m_nLigneFin = clPosition.m_nLigneDebut;
                }
                pclErreurs->bLeveErreur(&clErreur, clPosition.stGetPosition());
            }
            return false;
        }
    }
    // A path is present by now, compiled above or earlier, so its root can be read without a test.
    return __bCheckParam(m_pclChemin->pclGetRacine(), pclCorrecteur);
}

// ---- Evaluation ----

const CJsonNodeBase* CFonctionJSONBaseQuery::__EvalueBase(CXError& clErreur, CJsonAllocateur& clNoeuds) {
    // The value is a member and not a local, so the text handed to the reader outlives this call
    // and stays until the next evaluation.
    if (m_pclOperande1) m_pclOperande1->Evalue(&m_clValeur1);
    else m_clValeur1.SetNull();
    const char* pszTexte = pszTexteUTF8(m_clValeur1);
    // A value without text is read as an empty document, which leaves it to the reader to fill
    // clErreur.
    return JsonNodeParse(pszTexte ? pszTexte : "", clErreur, clNoeuds);
}

CJsonpathExecutor::ERESULT CFonctionJSONBaseQuery::_eExecute(const CJsonNodeBase* pclRacine, CJsonValueList* pclListe,
                                                            CJsonAllocateur& clNoeuds) {
    if (!m_pclChemin) {
        // Never checked (a path given as a parameter): compiled now, once.
        CAny clChemin;
        if (m_pclOperande2) m_pclOperande2->Evalue(&clChemin);
        const char* pszTexte = pszTexteUTF8(clChemin);
        _CXErrorModule28 clErreur;
        CInfoToken clSpan;
        // There is no corrector to report to at this stage, so a path that does not compile is
        // thrown instead of being recorded as in bVerifie.
        if (!__bCompile(pszTexte, clErreur, clSpan)) xThrowErrorSQL(&clErreur, 0);
    }
    // Must come before the run: it makes every stored parameter value out of date, so the values
    // of the previous row are not used for this one.
    ++m_nCompteur;
    // The node passes itself as the source of the parameter values, which is how the run comes
    // back to pclGetParameterValue.
    return CJsonpathExecutor::eExecute(*m_pclChemin, pclRacine, pclListe, *this, clNoeuds);
}

void CFonctionJSONBaseQuery::_xThrowErreurChemin(unsigned nCode, CJsonpathExecutor::ERESULT e) const {
    _CXErrorModule28 clErreur;
    clErreur.SetUserErrorIE(25, 1, &gstMyModuleInfo28, nCode, s_pszGetOperateur(m_eOp));
    // The run's own result is added to the error before the throw, as the general code alone does
    // not tell what went wrong in the path.
    CJsonpathExecutor::CompleteError(clErreur, e);
    throw clErreur;
}

void CFonctionJSONBaseQuery::_xThrowDocumentIllisible(CXError& clErreur) const {
    // Works on the reader's own error and changes its user message, so what the reader recorded
    // travels on with it.
    clErreur.ChangeUserError(&gstMyModuleInfo28, SQLERR_JSON_VIDE, s_pszGetOperateur(m_eOp));
    xThrowErrorSQL(&clErreur, 0);
}

void CFonctionJSONBaseQuery::_xThrowAucunElement() const {
    // Added under it: the path selects no item.
    constexpr unsigned MSG_AUCUN_ELEMENT = 9863;
    // Here the path ran without an error and merely found nothing, so there is no error to extend
    // and a new one is built.
    _CXErrorModule28 clVide;
    clVide.SetUserError(&gstMyModuleInfo28, SQLERR_JSON_VIDE, s_pszGetOperateur(m_eOp));
    clVide.AddUserMessage(&gstMyModuleInfo28, MSG_AUCUN_ELEMENT);
    throw clVide;
}

// ---- SQL text and normal form ----

bool CFonctionJSONBaseQuery::_bGetSQStart(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    // Writes the call up to its last parameter and leaves the parenthesis open, as in
    // NAME(doc,path PASSING v AS x, for the caller to add its clauses and close it. When an
    // operand fails, the text written so far stays in ps and only the false result tells that it
    // is incomplete.
    ps->nConcat(s_pszGetOperateur(m_eOp));
    ps->nConcat(L"(");
    if (m_pclOperande1 && !m_pclOperande1->vbGetSQL(ps, piCible, clFlags)) return false;
    ps->nConcat(L",");
    if (m_pclOperande2 && !m_pclOperande2->vbGetSQL(ps, piCible, clFlags)) return false;
    if (!m_tabParametres.empty()) {
        AjouteMotCle(ps, L"PASSING ");
        for (size_t i = 0; i < m_tabParametres.size(); ++i) {
            if (i) ps->nConcat(L", ");
            const STPARAM& st = m_tabParametres[i];
            if (st.pclExpression && !st.pclExpression->vbGetSQL(ps, piCible, clFlags)) return false;
            AjouteMotCle(ps, L"AS ");
            ps->nConcat(sLarge(st.sNom));
        }
    }
    return true;
}

// Same order as _bGetSQStart and the same open parenthesis, but the operands write their normal
// form through pclValeurs and no failure is reported.
void CFonctionJSONBaseQuery::_xNormalizeStart(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L" ");
    ps->nConcat(s_pszGetOperateur(m_eOp));
    ps->nConcat(L"(");
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    ps->nConcat(L",");
    if (m_pclOperande2) m_pclOperande2->vxNormalize(ps, pclValeurs);
    if (!m_tabParametres.empty()) {
        ps->nConcat(L" PASSING");
        for (size_t i = 0; i < m_tabParametres.size(); ++i) {
            if (i) ps->nConcat(L",");
            const STPARAM& st = m_tabParametres[i];
            if (st.pclExpression) st.pclExpression->vxNormalize(ps, pclValeurs);
            ps->nConcat(L" AS ");
            ps->nConcat(sLarge(st.sNom));
        }
    }
}

// ---- Equality and copies ----

bool CFonctionJSONBaseQuery::operator==(const COpExpression& cl) const {
    const auto* pcl = dynamic_cast<const CFonctionJSONBaseQuery*>(&cl);
    if (!pcl || pcl->m_eOp != m_eOp) return false;
    // Two missing operands are equal; one missing and one present are not.
    auto Egaux = [](const COpExpression* a, const COpExpression* b) { return a && b ? *a == *b : a == b; };
    if (!Egaux(m_pclOperande1, pcl->m_pclOperande1) || !Egaux(m_pclOperande2, pcl->m_pclOperande2)) return false;
    if (m_tabParametres.size() != pcl->m_tabParametres.size()) return false;
    // Parameters are matched by name, so "a AS x, b AS y" equals "b AS y, a AS x". Since the
    // counts are equal and bAddParameter keeps names distinct, searching in one direction is
    // enough.
    for (const STPARAM& st : m_tabParametres) {
        const STPARAM* pst = pcl->__pstCherche(st.sNom.c_str());
        if (!pst || !Egaux(st.pclExpression, pst->pclExpression)) return false;
    }
    return true;
}

void CFonctionJSONBaseQuery::_DupliqueVers(CFonctionJSONBaseQuery* pclCible, int a, int b) const {
    COpExpression* const tab[] = {m_pclOperande1, m_pclOperande2};
    _pclDupliqueOperandes(tab, a, b, [&](COpExpression* const* t) {
        pclCible->SetOperande1(t[0]);
        pclCible->SetOperande2(t[1]);
        return pclCible;
    });
    if (m_pclChemin) {
        // The compiled path is shared, not compiled again. The reference is taken before the
        // target frees its own path: if both were the same object, the reverse order could destroy
        // it.
        m_pclChemin->AddRef();
        pclCible->__LiberePath();
        pclCible->m_pclChemin = m_pclChemin;
    }
    // Parameter expressions are shared with the source, each list holding its own reference; the
    // new entries have storage of their own for the evaluated value.
    for (const STPARAM& st : m_tabParametres) pclCible->__AjouteParametre(st.sNom, st.pclExpression);
}

COpExpression* CFonctionJSONBaseQuery::pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur,
                                                            int n) {
    // The document and the path are indispensable: if a replacement fails or leaves one of them
    // empty, the whole node is given up with a null result.
    for (COpExpression** pp : {&m_pclOperande1, &m_pclOperande2}) {
        if (!*pp) continue;
        if (!bRemplaceParametreComplet(pp, clValeurs, pclErreur, n) || !*pp) return nullptr;
    }
    // Walks from the last parameter to the first because entries may be erased on the way:
    // removing index 1 of 3 leaves index 0, the next one visited, where it was.
    for (size_t i = m_tabParametres.size(); i-- > 0;) {
        STPARAM& st = m_tabParametres[i];
        if (!st.pclExpression) continue;
        if (!bRemplaceParametreComplet(&st.pclExpression, clValeurs, pclErreur, n)) return nullptr;
        // A parameter whose expression vanished is dropped without an error; if the path still
        // uses its name, a later bVerifie raises error 95.
        if (!st.pclExpression) m_tabParametres.erase(m_tabParametres.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return this;
}

void CFonctionJSONBaseQuery::vxCopyContext(CContext* pclContexte, CFonctionJSONBaseQuery* pclSource,
                                           CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    if (pclSource->m_pclChemin) {
        // Shared between contexts like in _DupliqueVers, with the reference again taken before the
        // old path is released.
        pclSource->m_pclChemin->AddRef();
        __LiberePath();
        m_pclChemin = pclSource->m_pclChemin;
    }
    // Parameters already in the target are released first; otherwise the copied ones would be
    // added behind them under names already in use.
    for (STPARAM& st : m_tabParametres)
        if (st.pclExpression) st.pclExpression->dwRelease();
    m_tabParametres.clear();
    // Unlike _DupliqueVers, which shares the expressions, each one is copied into the new context.
    // Evaluated values are not carried over, so the copy evaluates its parameters itself.
    for (const STPARAM& st : pclSource->m_tabParametres)
        __AjouteParametre(st.sNom,
                          s_pclCopieDansContexte(st.pclExpression, pclContexte, pclTable, piInfo, nOptions));
}
