// JSON_OBJECT and JSON_ARRAY over expressions: text, checks, SQL text,
// normal form, equality, copies and parameter replacement.
#include "sql/fonctionsjson/FonctionJSONObject.h"

#include "base/strings/kldstr.h"
#include "base/text/STOCAW.h"
#include "base/text/STRLocale.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/fonctions/OutilsChaines.h"
#include "sql/expressions/CopieContexte.h"
#include "sql/json/JSONTexte.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/CorrecteurSql.h"

void JSONOnNullToString(CXYString<wchar_t>* ps, EJSON_OBJECT_ON_NULL eClause) {
    ps->nConcat(pszJSONOnNull(eClause));
}

namespace {

// Appends a non-NULL value: a JSON-typed value's text as it is (an 8-bit
// string taken as UTF-8, wide text encoded), any other by JSONWriteValue.
void EcritValeur(CXYString<char>& s, CAny& clValeur, int eTypeNQ, unsigned nCodePage) {
    // Writes the JSON literal null; whether a NULL is written or dropped was decided by the caller
    // under its ON NULL clause.
    if (clValeur.bIsNull()) {
        s.nConcat("null");
        return;
    }
    if (eTypeNQ == NQTYPE_JSON) {
        // JSON text as it is: an 8-bit string holds UTF-8 already; any other
        // form (wide text) is converted, so that the value is never lost.
        CXYString<char> t;
        if (clValeur.nGetTypeCode() == ANYTYPE_KLDSTRA) {
            clValeur.__nFillString(t, nullptr);
        } else {
            // Code page 65001 is UTF-8, the encoding of the whole buffer. A nested JSON_OBJECT or
            // JSON_ARRAY comes this way, as its result is wide text.
            STOCAW st;
            st.nCodePage = 65001;
            clValeur.__nFillString(t, &st);
        }
        if (t.nGetLength()) s.nConcat(t);
        return;
    }
    JSONWriteValue(s, clValeur, nCodePage);
}

// A missing operand passes the check. The corrector's last-column information is reset before each
// operand, so that what one operand left there is not taken for the next one's.
bool bVerifieOperande(COpExpression* pcl, CCorrecteurSql* pclCorrecteur, int nMode) {
    if (!pcl) return true;
    pclCorrecteur->SetInfoDerniereColonne(0, nullptr, nullptr);
    return pcl->bVerifie(pclCorrecteur, nMode);
}

// Two missing operands are equal, a missing one differs from a present one, and two present ones
// are compared by content, not by address.
bool bEgaux(const COpExpression* a, const COpExpression* b) { return a && b ? *a == *b : a == b; }

}  // namespace

// Writes one array element and its separator; bPremier is the caller's state and must start true,
// after the opening bracket. Any clause other than JSON_ON_NULL_NULL drops a NULL, whereas
// JSON_OBJECT drops one only under JSON_ON_NULL_ABSENT. For values written as 1, NULL and 2, the
// text becomes "[ 1 , 2" when NULLs are dropped, and "[ 1 , null , 2" when they are kept. A
// dropped element leaves bPremier alone, so no stray comma appears.
void JSONEcritElement(CXYString<char>& s, CAny& clValeur, int eTypeNQ, EJSON_OBJECT_ON_NULL eClause,
                      unsigned nCodePage, bool& bPremier) {
    if (clValeur.bIsNull() && eClause != JSON_ON_NULL_NULL) return;
    s.nConcat(bPremier ? " " : " , ");
    bPremier = false;
    EcritValeur(s, clValeur, eTypeNQ, nCodePage);
}

// bPremier still true means that nothing was written, which gives "[]"; otherwise a space precedes
// the bracket, as in "[ 1 ]".
void JSONFermeTableau(CXYString<char>& s, bool bPremier) { s.nConcat(bPremier ? "]" : " ]"); }

void JSONResultatTexte(CAny* pclResultat, const CXYString<char>& s) {
    // The text is built as UTF-8; the result is wide text, as every other
    // text result that may hold any character: an 8-bit string would be read
    // in the caller's code page, every character past ASCII changed.
    // A failed conversion (out of memory) is the module's error, never an
    // empty JSON text given as the answer.
    CXYString<wchar_t> w;
    // Codes from 100 up are failures and throw; lower ones are accepted. An empty text skips the
    // conversion and leaves w empty.
    if (s.nGetLength())
        if (const int nCode = w.nAffecteUTF8(s.pszGet(), s.nGetLength()); nCode >= 100) xLeveCodeChaine(nCode);
    EcritTexte(pclResultat, w);
    pclResultat->EffaceFlags();
}

// ---- JSON_OBJECT ----

CFonctionJSONObject::CFonctionJSONObject(ICommandeForOp* piRequete)
    : COpExpression(static_cast<eOPEXPRESSION>(OPJSON_OBJECT), nullptr, nullptr, piRequete) {
    // The JSON type is what EcritValeur tests to embed a value's text as it is. Without it, a
    // nested object would go through JSONWriteValue like an ordinary value.
    m_eTypeNQ = NQTYPE_JSON;
}

CFonctionJSONObject::~CFonctionJSONObject() { __Libere(); }

// Drops the one reference that AddMember took on each key and value. The table is emptied as well,
// because vxCopyContext refills it afterwards.
void CFonctionJSONObject::__Libere() {
    for (STPAIR& st : m_tabPaires) {
        if (st.pclCle) st.pclCle->dwRelease();
        if (st.pclValeur) st.pclValeur->dwRelease();
    }
    m_tabPaires.clear();
}

// Takes its own reference on each operand and accepts null for either. The pair is stored before
// the references are taken, so a push_back that throws leaves the counts unchanged.
void CFonctionJSONObject::AddMember(COpExpression* pclCle, COpExpression* pclValeur) {
    m_tabPaires.push_back({pclCle, pclValeur});
    if (pclCle) pclCle->AddRef();
    if (pclValeur) pclValeur->AddRef();
}

// The cursor numbers keys and values alternately: with two pairs, 0 is the first key, 1 its value,
// 2 the second key and 3 its value. Missing operands are skipped, and the cursor is left just past
// the one returned, ready for the next call. The address of the slot itself is returned, so it
// stays valid only while the table does not grow or shrink.
COpExpression** CFonctionJSONObject::vppclGetOperande(unsigned& nCurseur) {
    const unsigned n = static_cast<unsigned>(2 * m_tabPaires.size());
    while (nCurseur < n) {
        STPAIR& st = m_tabPaires[nCurseur / 2];
        COpExpression** pp = (nCurseur % 2) ? &st.pclValeur : &st.pclCle;
        ++nCurseur;
        if (*pp) return pp;
    }
    return nullptr;
}

bool CFonctionJSONObject::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    for (STPAIR& st : m_tabPaires) {
        if (!bVerifieOperande(st.pclCle, pclCorrecteur, nMode)) return false;
        if (!bVerifieOperande(st.pclValeur, pclCorrecteur, nMode)) return false;
    }
    return true;
}

void CFonctionJSONObject::Evalue(CAny* pclResultat) {
    const unsigned nCodePage = static_cast<unsigned>(STR_nGetCurrentCodePage());
    CXYString<char> s("{");
    bool bPremier = true;
    CAny clCle, clValeur;
    for (STPAIR& st : m_tabPaires) {
        // clCle and clValeur are reused from pair to pair, so a missing operand must reset them to
        // NULL or the preceding pair's content would be written again.
        if (st.pclCle) st.pclCle->Evalue(&clCle);
        else clCle.SetNull();
        // The key is tested before the value is evaluated, so a NULL key throws even where the
        // pair would have been left out by the ON NULL clause.
        if (clCle.bIsNull()) xThrowErrorSQL(23, 1, SQLERR_JSON_CLE_NULL);
        if (st.pclValeur) st.pclValeur->Evalue(&clValeur);
        else clValeur.SetNull();
        // Skipping before the separator is written keeps the commas right: if the first pair is
        // dropped, the second still starts with a single space.
        if (clValeur.bIsNull() && m_eOnNull == JSON_ON_NULL_ABSENT) continue;
        s.nConcat(bPremier ? " " : " , ");
        bPremier = false;
        JSONWriteString(s, clCle, nCodePage);
        s.nConcat(" : ");
        EcritValeur(s, clValeur, st.pclValeur ? st.pclValeur->eGetTypeNQ() : NQTYPE_AUCUN, nCodePage);
    }
    s.nConcat(bPremier ? "}" : " }");
    JSONResultatTexte(pclResultat, s);
}

// Stops at the first operand that cannot give its SQL text; ps then holds the part already
// written, so the caller must not use it after false.
bool CFonctionJSONObject::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(L"JSON_OBJECT(");
    for (size_t i = 0; i < m_tabPaires.size(); ++i) {
        if (i) ps->nConcat(L",");
        const STPAIR& st = m_tabPaires[i];
        if (st.pclCle && !st.pclCle->vbGetSQL(ps, piCible, clFlags)) return false;
        ps->nConcat(L" VALUE ");
        if (st.pclValeur && !st.pclValeur->vbGetSQL(ps, piCible, clFlags)) return false;
    }
    ps->nConcat(pszJSONOnNullApresValeur(m_eOnNull));
    ps->nConcat(L") ");
    return true;
}

// Mirrors vbGetSQL, but passes pclValeurs to each operand and takes the clause text from
// JSONOnNullToString instead of pszJSONOnNullApresValeur. A change to the clause's wording has to
// consider both.
void CFonctionJSONObject::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L" JSON_OBJECT(");
    for (size_t i = 0; i < m_tabPaires.size(); ++i) {
        if (i) ps->nConcat(L",");
        const STPAIR& st = m_tabPaires[i];
        if (st.pclCle) st.pclCle->vxNormalize(ps, pclValeurs);
        ps->nConcat(L" VALUE ");
        if (st.pclValeur) st.pclValeur->vxNormalize(ps, pclValeurs);
    }
    JSONOnNullToString(ps, m_eOnNull);
    ps->nConcat(L")");
}

// The comparison follows position: the same pairs in another order make a different expression, as
// they would give a different text.
bool CFonctionJSONObject::operator==(const COpExpression& cl) const {
    const auto* pcl = dynamic_cast<const CFonctionJSONObject*>(&cl);
    if (!pcl || pcl->m_eOp != m_eOp || pcl->m_eOnNull != m_eOnNull || pcl->m_tabPaires.size() != m_tabPaires.size())
        return false;
    for (size_t i = 0; i < m_tabPaires.size(); ++i) {
        if (!bEgaux(m_tabPaires[i].pclCle, pcl->m_tabPaires[i].pclCle)) return false;
        if (!bEgaux(m_tabPaires[i].pclValeur, pcl->m_tabPaires[i].pclValeur)) return false;
    }
    return true;
}

COpExpression* CFonctionJSONObject::Duplique(int a, int b) const {
    auto* pcl = new CFonctionJSONObject(pclGetRequete());
    try {
        DuplicationVers(pcl);
        pcl->m_eOnNull = m_eOnNull;
        for (const STPAIR& st : m_tabPaires) {
            COpExpression* pclCle = st.pclCle ? st.pclCle->Duplique(a, b) : nullptr;
            COpExpression* pclValeur = nullptr;
            // Until AddMember takes it, the duplicated key belongs to nobody. If duplicating the
            // value throws, the outer handler cannot reach that key, so it is released here.
            try {
                pclValeur = st.pclValeur ? st.pclValeur->Duplique(a, b) : nullptr;
            } catch (...) {
                if (pclCle) {
                    pclCle->AddRef();
                    pclCle->dwRelease();
                }
                throw;
            }
            pcl->AddMember(pclCle, pclValeur);
        }
    } catch (...) {
        // The new node has no reference yet, so one is taken and dropped to destroy it, which also
        // releases the members already added.
        pcl->AddRef();
        pcl->dwRelease();
        throw;
    }
    return pcl;
}

COpExpression* CFonctionJSONObject::pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur,
                                                         int n) {
    // Runs from the end because erasing shifts only the later pairs, which are already done: with
    // three pairs, erasing index 1 moves the last one to 1 and the loop goes on to 0.
    for (size_t i = m_tabPaires.size(); i-- > 0;) {
        STPAIR& st = m_tabPaires[i];
        if (st.pclCle && !bRemplaceParametreComplet(&st.pclCle, clValeurs, pclErreur, n)) return nullptr;
        if (st.pclValeur && !bRemplaceParametreComplet(&st.pclValeur, clValeurs, pclErreur, n)) return nullptr;
        // The replacement works on the slot and may leave it null. A pair lacking either half is
        // removed whole, the remaining half being released first.
        if (!st.pclCle || !st.pclValeur) {
            if (st.pclCle) st.pclCle->dwRelease();
            if (st.pclValeur) st.pclValeur->dwRelease();
            m_tabPaires.erase(m_tabPaires.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return this;
}

void CFonctionJSONObject::vxCopyContext(CContext* pclContexte, CFonctionJSONObject* pclSource,
                                        CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_eOnNull = pclSource->m_eOnNull;
    // Members already held are released before the source's are copied, so the copy ends with the
    // source's pairs alone, in the same order.
    __Libere();
    for (const STPAIR& st : pclSource->m_tabPaires) {
        COpExpression* pclCle = s_pclCopieDansContexte(st.pclCle, pclContexte, pclTable, piInfo, nOptions);
        COpExpression* pclValeur = s_pclCopieDansContexte(st.pclValeur, pclContexte, pclTable, piInfo, nOptions);
        AddMember(pclCle, pclValeur);
    }
}

COpExpression* CFonctionJSONObject::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                     ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new CFonctionJSONObject(), pclContexte, this, pclTable, piInfo, nOptions);
}

// ---- JSON_ARRAY ----

CFonctionJSONArray::CFonctionJSONArray(ICommandeForOp* piRequete)
    : COpExpression(static_cast<eOPEXPRESSION>(OPJSON_ARRAY), nullptr, nullptr, piRequete) {
    m_eTypeNQ = NQTYPE_JSON;
}

CFonctionJSONArray::~CFonctionJSONArray() { __Libere(); }

void CFonctionJSONArray::__Libere() {
    for (COpExpression* pcl : m_tabElements)
        if (pcl) pcl->dwRelease();
    m_tabElements.clear();
}

void CFonctionJSONArray::AddElement(COpExpression* pclElement) {
    m_tabElements.push_back(pclElement);
    if (pclElement) pclElement->AddRef();
}

// Here the cursor is simply the element index. With a null in the middle of three slots, the
// second call skips it, returns the third slot and leaves the cursor at 3.
COpExpression** CFonctionJSONArray::vppclGetOperande(unsigned& nCurseur) {
    while (nCurseur < m_tabElements.size()) {
        COpExpression** pp = &m_tabElements[nCurseur++];
        if (*pp) return pp;
    }
    return nullptr;
}

bool CFonctionJSONArray::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    for (COpExpression* pcl : m_tabElements)
        if (!bVerifieOperande(pcl, pclCorrecteur, nMode)) return false;
    return true;
}

void CFonctionJSONArray::Evalue(CAny* pclResultat) {
    const unsigned nCodePage = static_cast<unsigned>(STR_nGetCurrentCodePage());
    CXYString<char> s("[");
    bool bPremier = true;
    CAny clValeur;
    for (COpExpression* pcl : m_tabElements) {
        // A missing element counts as NULL, so the ON NULL clause decides whether it appears; the
        // reset also clears the preceding element's value.
        if (pcl) pcl->Evalue(&clValeur);
        else clValeur.SetNull();
        JSONEcritElement(s, clValeur, pcl ? pcl->eGetTypeNQ() : NQTYPE_AUCUN, m_eOnNull, nCodePage, bPremier);
    }
    JSONFermeTableau(s, bPremier);
    JSONResultatTexte(pclResultat, s);
}

bool CFonctionJSONArray::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(L"JSON_ARRAY(");
    for (size_t i = 0; i < m_tabElements.size(); ++i) {
        if (i) ps->nConcat(L",");
        // A missing element writes nothing between its commas, so the positions of the others are
        // kept in the text.
        if (m_tabElements[i] && !m_tabElements[i]->vbGetSQL(ps, piCible, clFlags)) return false;
    }
    ps->nConcat(pszJSONOnNullApresValeur(m_eOnNull));
    ps->nConcat(L") ");
    return true;
}

void CFonctionJSONArray::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L" JSON_ARRAY(");
    for (size_t i = 0; i < m_tabElements.size(); ++i) {
        if (i) ps->nConcat(L",");
        if (m_tabElements[i]) m_tabElements[i]->vxNormalize(ps, pclValeurs);
    }
    JSONOnNullToString(ps, m_eOnNull);
    ps->nConcat(L")");
}

// Elements are compared in order, after the cheaper tests on the operator, the clause and the
// count; the equal counts make the shared index valid for both tables.
bool CFonctionJSONArray::operator==(const COpExpression& cl) const {
    const auto* pcl = dynamic_cast<const CFonctionJSONArray*>(&cl);
    if (!pcl || pcl->m_eOp != m_eOp || pcl->m_eOnNull != m_eOnNull ||
        pcl->m_tabElements.size() != m_tabElements.size())
        return false;
    for (size_t i = 0; i < m_tabElements.size(); ++i)
        if (!bEgaux(m_tabElements[i], pcl->m_tabElements[i])) return false;
    return true;
}

COpExpression* CFonctionJSONArray::Duplique(int a, int b) const {
    auto* pcl = new CFonctionJSONArray(pclGetRequete());
    // AddElement gives the new node a reference on each duplicate, so destroying the node on an
    // exception also frees the elements copied so far.
    try {
        DuplicationVers(pcl);
        pcl->m_eOnNull = m_eOnNull;
        for (COpExpression* pclElement : m_tabElements)
            pcl->AddElement(pclElement ? pclElement->Duplique(a, b) : nullptr);
    } catch (...) {
        pcl->AddRef();
        pcl->dwRelease();
        throw;
    }
    return pcl;
}

COpExpression* CFonctionJSONArray::pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur,
                                                        int n) {
    for (size_t i = m_tabElements.size(); i-- > 0;) {
        // Unlike JSON_OBJECT, a slot that was already null is kept; only one emptied by the
        // replacement is erased. The backward loop keeps the remaining indexes valid.
        if (!m_tabElements[i]) continue;
        if (!bRemplaceParametreComplet(&m_tabElements[i], clValeurs, pclErreur, n)) return nullptr;
        if (!m_tabElements[i]) m_tabElements.erase(m_tabElements.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return this;
}

void CFonctionJSONArray::vxCopyContext(CContext* pclContexte, CFonctionJSONArray* pclSource,
                                       CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_eOnNull = pclSource->m_eOnNull;
    // Empties the table first, so that elements are not appended to those the node already held.
    __Libere();
    for (COpExpression* pcl : pclSource->m_tabElements)
        AddElement(s_pclCopieDansContexte(pcl, pclContexte, pclTable, piInfo, nOptions));
}

COpExpression* CFonctionJSONArray::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                    ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new CFonctionJSONArray(), pclContexte, this, pclTable, piInfo, nOptions);
}
