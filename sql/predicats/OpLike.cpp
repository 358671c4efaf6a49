#include "sql/predicats/OpLike.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <string_view>
#include <typeinfo>

#include "base/abi/INQUtil.h"
#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "base/text/Echappement.h"
#include "sql/expressions/TabValParser.h"
#include "sql/module/SQLManager.h"
#include "sql/noeuds/OutilsNoeuds.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/operandes/OpParametre.h"
#include "sql/types/ConversionTypes.h"
#include "sql/expressions/CopieContexte.h"

namespace {

template <typename C>
size_t nLong(const C* p) {
    size_t n = 0;
    while (p[n]) ++n;
    return n;
}

// A copy in a new malloc block (the compiled forms live in the system heap).
template <typename C>
C* pszCopieMalloc(const C* psz, size_t n) {
    auto* p = static_cast<C*>(std::malloc((n + 1) * sizeof(C)));
    if (!p) throw std::bad_alloc();
    std::memcpy(p, psz, n * sizeof(C));
    p[n] = 0;
    return p;
}

wchar_t* pszCopieNew(const wchar_t* psz) {
    if (!psz) return nullptr;
    const size_t n = nLong(psz);
    auto* p = new wchar_t[n + 1];
    std::wmemcpy(p, psz, n + 1);
    return p;
}

// Folds a wide text in place with the database engine's text folding (case
// and accents), or with the standard form when no engine is known.
void PlieW(wchar_t* psz) {
    INQUtil* pi = CSQLManager::ms_piNQUtil;
    if (IUnicodeManager* piU = pi ? pi->vpiGetUnicodeManager() : nullptr) {
        piU->vPlieTexte(psz);
        return;
    }
    wchar_t* pszPlie = nullptr;
    STR_nCreateMapString(3, &pszPlie, psz);
    if (!pszPlie) throw std::bad_alloc();
    std::wcsncpy(psz, pszPlie, nLong(psz));
    std::free(pszPlie);
}

template <typename C>
COpLike::eMATCH eMatch(const C* t, const C* tf, const C* p, const C* pf, C e) {
    if (p == pf) return t == tf ? COpLike::MATCH_OK : COpLike::MATCH_NON;
    while (t < tf && p < pf) {
        const C c = *p;
        if (c == e && p + 1 < pf && (p[1] == C('%') || p[1] == C('_') || p[1] == e)) {
            if (p[1] != *t) return COpLike::MATCH_NON;
            p += 2;
            ++t;
        } else if (c == C('%')) {
            while (p < pf && *p == C('%')) ++p;
            if (p == pf) return COpLike::MATCH_OK;
            const C d = *p;
            // Only the positions whose character can start the rest of the
            // pattern are tried.
            for (; t < tf; ++t) {
                if (d == *t || d == C('_') || d == e) {
                    const COpLike::eMATCH r = eMatch(t, tf, p, pf, e);
                    if (r != COpLike::MATCH_NON) return r;
                }
            }
            return COpLike::MATCH_ABANDON;
        } else if (c == C('_')) {
            ++p;
            ++t;
        } else {
            if (c != *t) return COpLike::MATCH_NON;
            ++p;
            ++t;
        }
    }
    if (t < tf) return COpLike::MATCH_NON;
    while (p < pf && *p == C('%')) ++p;
    return p == pf ? COpLike::MATCH_OK : COpLike::MATCH_ABANDON;
}

template <typename C>
bool bContientT(C* psz, C e) {
    const size_t n = nLong(psz);
    if (n == 0 || psz[0] != C('%') || psz[n - 1] != C('%')) return false;
    size_t i = 0;
    while (i < n && psz[i] == C('%')) ++i;
    if (i == n) {
        psz[0] = 0;
        return true;
    }
    const size_t nDebut = i;
    while (i < n) {
        const C c = psz[i];
        if (c == e) {
            i += 2;
            continue;
        }
        if (c == C('_')) return false;
        if (c == C('%')) {
            for (size_t j = i; j < n; ++j)
                if (psz[j] != C('%')) return false;
            std::memmove(psz, psz + nDebut, (i - nDebut) * sizeof(C));
            psz[i - nDebut] = 0;
            return true;
        }
        ++i;
    }
    return false;
}

// Marks the escapes of a compiled pattern so that folding cannot take them
// for letters: each escape before % or _ becomes a control character the
// pattern does not hold (folding keeps it), an escaped escape becomes the
// character alone. Answers the escape to match with: that mark, or e
// unchanged when every control character is taken.
template <typename C>
C cMarqueEscapesLike(C* p, C e) {
    C cMarque = 0;
    for (unsigned c = 1; c < 0x20 && !cMarque; ++c) {
        bool bPris = false;
        for (const C* q = p; *q && !bPris; ++q) bPris = static_cast<unsigned>(*q) == c;
        if (!bPris) cMarque = static_cast<C>(c);
    }
    if (!cMarque) return e;
    C* w = p;
    for (const C* r = p; *r;) {
        if (*r == e && (r[1] == '%' || r[1] == '_')) {
            *w++ = cMarque;
            *w++ = r[1];
            r += 2;
        } else if (*r == e && r[1] == e) {
            *w++ = e;
            r += 2;
        } else {
            *w++ = *r++;
        }
    }
    *w = 0;
    return cMarque;
}

// The escape character as one byte of the code page of the current
// character set; false when it takes none or several.
bool bEscapeEnOctetLike(wchar_t c, char* pe) {
    const wchar_t sz[2] = {c, 0};
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(sz);
    CXYString<char> s;
    cl.__nFillString(s, nullptr);
    if (s.nGetLength() != 1 || !s.pszGet()) return false;
    // Back to wide: a character the code page lacks comes back as another.
    CAny cl8;
    cl8.__SetType(ANYTYPE_KLDSTRA);
    cl8.SetValueFromANSI(s.pszGet());
    CXYString<wchar_t> w;
    cl8.__nFillString(w, nullptr);
    if (w.nGetLength() != 1 || !w.pszGet() || w.pszGet()[0] != c) return false;
    *pe = s.pszGet()[0];
    return true;
}

template <typename C>
bool bMatchT(const C* t, const C* tf, const C* p, const C* pf, C e, bool bPrefixe, bool bContient) {
    const size_t nt = static_cast<size_t>(tf - t), np = static_cast<size_t>(pf - p);
    if (bPrefixe) return nt >= np && std::memcmp(t, p, np * sizeof(C)) == 0;
    if (bContient) {
        // The library's search: it seeks the first character, then compares
        // (no call per position of the text).
        if (np == 0) return true;
        return std::basic_string_view<C>(t, nt).find(std::basic_string_view<C>(p, np)) !=
               std::basic_string_view<C>::npos;
    }
    return eMatch(t, tf, p, pf, e) == COpLike::MATCH_OK;
}

// The folding (flags 3) of the ASCII characters 1 to 127, taken once from
// the locale service; null when the service does not map them one for one.
const char* pszPliageASCII() {
    static const std::array<char, 128> s_tab = [] {
        std::array<char, 128> tab{};
        char sz[128];
        for (int i = 1; i < 128; ++i) sz[i - 1] = static_cast<char>(i);
        sz[127] = 0;
        char* pszPlie = nullptr;
        const int n = STR_nCreateMapString(3, &pszPlie, sz);
        if (pszPlie && n == 127) {
            tab[0] = 1;  // usable
            for (int i = 1; i < 128; ++i) tab[static_cast<size_t>(i)] = pszPlie[i - 1];
        }
        std::free(pszPlie);
        return tab;
    }();
    return s_tab[0] ? s_tab.data() : nullptr;
}

// A wide text of ASCII characters alone copied into the 8-bit buffer psz
// (nCap bytes), folded through pszPlie when given: the bytes its conversion
// to the 8-bit page would give (ASCII is the same in every page the engine
// uses), then folded, without the conversion service or a new block. The
// count, or -1 when a character is not ASCII or the text does not fit.
int nCopieASCII(const wchar_t* pw, char* psz, int nCap, const char* pszPlie) {
    int n = 0;
    for (; *pw; ++pw, ++n) {
        const wchar_t c = *pw;
        if (c < 0 || c > 127 || n + 1 >= nCap) return -1;
        psz[n] = pszPlie ? pszPlie[c] : static_cast<char>(c);
    }
    psz[n] = 0;
    return n;
}

bool bHexa(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f'); }

// The node's boolean type and the tested value's tables on a node built by
// analysis.
COpExpression* pclPrepareNouveau(COpExpression* pcl, const COpExpression* pclValeur) {
    if (pclValeur->eGetOp() != OPLIT) pcl->AjouteTableColonne(pclValeur);
    pcl->SetTypeNQ(NQTYPE_BOOLEEN);
    pcl->SetPartiesEntiereDecimale(-1, -1);
    return pcl;
}

}  // namespace

// ---- Construction ----

COpLike::COpLike(COpExpression* pclValeur, int bPositif, const wchar_t* pszMotif, wchar_t cEscape,
                 ICommandeForOp* piRequete, int nCaseSensitive, eOPEXPRESSION eSpecial)
    : COpExpression(OPLIKE, pclValeur, nullptr, piRequete),
      m_cEscape(cEscape),
      m_nCaseSensitive(nCaseSensitive),
      m_eSpecial(eSpecial) {
    if (!bPositif) m_nFlagsB |= FLAGB_NEGATION;
    m_pszMotif = pszCopieNew(pszMotif ? pszMotif : L"");
    CAny cl;
    cl.__SetType(ANYTYPE_KLPSTRW);
    cl.SetValueFromUNICODE(m_pszMotif);
    m_pclLitteralMotif = new COpLitteral(cl, 0, 0, piRequete);
    m_pclLitteralMotif->AddRef();
}

COpLike::COpLike(COpExpression* pclValeur, int bPositif, COpExpression* pclMotif, wchar_t cEscape,
                 ICommandeForOp* piRequete, int nCaseSensitive, eOPEXPRESSION eSpecial)
    : COpExpression(OPLIKE, pclValeur, nullptr, piRequete),
      m_cEscape(cEscape),
      m_nCaseSensitive(nCaseSensitive),
      m_pclExpressionMotif(pclMotif),
      m_eSpecial(eSpecial) {
    if (!bPositif) m_nFlagsB |= FLAGB_NEGATION;
    if (m_pclExpressionMotif) m_pclExpressionMotif->AddRef();
}

COpLike::COpLike() : COpExpression() {}

COpLike::~COpLike() {
    delete[] m_pszMotif;
    if (m_pclExpressionMotif) m_pclExpressionMotif->dwRelease();
    if (m_pclLitteralMotif) m_pclLitteralMotif->dwRelease();
    std::free(m_pszMotifA);
    std::free(m_pszMotifW);
}

void COpLike::SetPositionFormat(const CInfoToken& cl) {
    if (!m_pclLitteralMotif) return;
    const CInfoToken clPosition(cl.m_nColonneDebut, cl.m_nColonneFin);
    m_pclLitteralMotif->SetPosition(clPosition);
    m_pclLitteralMotif->SetTokenExpression(clPosition);
}

COpExpression** COpLike::vppclGetOperande(unsigned& nCurseur) {
    if (nCurseur == 0) {
        nCurseur = 1;
        if (m_pclOperande1) return &m_pclOperande1;
    }
    if (nCurseur == 1) {
        nCurseur = 2;
        if (m_pclLitteralMotif) return reinterpret_cast<COpExpression**>(&m_pclLitteralMotif);
        if (m_pclExpressionMotif) return &m_pclExpressionMotif;
    }
    return nullptr;
}

// ---- Compilation and matching ----

COpLike::eMATCH COpLike::s_eMatchTextLike(const char* t, const char* tf, const char* p, const char* pf, char e) {
    return eMatch(t, tf, p, pf, e);
}
COpLike::eMATCH COpLike::s_eMatchTextLike(const wchar_t* t, const wchar_t* tf, const wchar_t* p, const wchar_t* pf,
                                          wchar_t e) {
    return eMatch(t, tf, p, pf, e);
}
bool COpLike::s_bContient(char* psz, char e) { return bContientT(psz, e); }
bool COpLike::s_bContient(wchar_t* psz, wchar_t e) { return bContientT(psz, e); }

void COpLike::__ProcessmMotifW() {
    std::free(m_pszMotifW);
    m_pszMotifW = m_pszFinMotifW = nullptr;
    const wchar_t* pszMotif = m_pszMotif ? m_pszMotif : L"";
    const size_t n = nLong(pszMotif);
    wchar_t* p = pszCopieMalloc(pszMotif, n);
    PurgeQuote(p, 1);
    m_bContient = 0;
    wchar_t e = m_cEscape;
    if (m_bPrefixe) {
        if (*p) p[nLong(p) - 1] = 0;
        PurgeEscape(p, e);
    } else if (bContientT(p, e)) {
        PurgeEscape(p, e);
        m_bContient = 1;
    } else {
        e = cMarqueEscapesLike(p, e);
    }
    m_cEscapeMotifW = e;
    if (m_nCaseSensitive == 0) {
        try {
            PlieW(p);
        } catch (...) {
            std::free(p);
            throw;
        }
    }
    m_pszMotifW = p;
    m_pszFinMotifW = p + nLong(p);
}

void COpLike::__ProcessmMotifA() {
    std::free(m_pszMotifA);
    m_pszMotifA = m_pszFinMotifA = nullptr;
    // The pattern in the code page of the current character set.
    CAny clMotif;
    clMotif.__SetType(ANYTYPE_KLDSTRW);
    clMotif.SetValueFromUNICODE(m_pszMotif ? m_pszMotif : L"");
    CXYString<char> s;
    clMotif.__nFillString(s, nullptr);
    char e = '\\';
    m_bEscapeHorsPage = bEscapeEnOctetLike(m_cEscape, &e) ? 0 : 1;
    char* p = pszCopieMalloc(s.pszGet(), static_cast<size_t>(s.nGetLength()));
    PurgeQuote(p, 1);
    m_bContient = 0;
    if (m_bPrefixe) {
        if (*p) p[nLong(p) - 1] = 0;
        PurgeEscape(p, e);
    } else if (bContientT(p, e)) {
        PurgeEscape(p, e);
        m_bContient = 1;
    } else {
        e = cMarqueEscapesLike(p, e);
    }
    m_cEscapeMotifA = e;
    if (m_nCaseSensitive == 0) {
        char* pszPlie = nullptr;
        STR_nCreateMapString(3, &pszPlie, p);
        std::free(p);
        if (!pszPlie) throw std::bad_alloc();
        p = pszPlie;
    }
    m_pszMotifA = p;
    m_pszFinMotifA = p + nLong(p);
}

bool COpLike::__MatchText(const char* psz, const char* pszFin) {
    if (!m_pszMotifA) __ProcessmMotifA();
    return bMatchT(psz, pszFin, m_pszMotifA, m_pszFinMotifA, m_cEscapeMotifA, m_bPrefixe != 0, m_bContient != 0);
}

bool COpLike::__MatchText(const wchar_t* psz, const wchar_t* pszFin) {
    if (!m_pszMotifW) __ProcessmMotifW();
    return bMatchT(psz, pszFin, m_pszMotifW, m_pszFinMotifW, m_cEscapeMotifW, m_bPrefixe != 0, m_bContient != 0);
}

// ---- Evaluation ----

void COpLike::Evalue(CAny* pclResultat) {
    if (!m_pclOperande1) {
        SetBooleen(pclResultat, false);
        return;
    }
    // A column is read into the node's own value, whose wide text block is
    // reused from one row to the next (the result, a new value for each row,
    // would allocate the text and free it again for the truth value). Any
    // other operand, an unbound column or a failed read goes into the
    // result, as it always did.
    CAny* pclValeur = pclResultat;
    if (m_pclOperande1->eGetOp() == OPCOL && typeid(*m_pclOperande1) == typeid(COpColonne)) {
        // Only an owned wide text is kept between rows: anything else starts
        // from an empty value, as the result does.
        if (m_clLu.wGetType() != ANYTYPE_KLPSTRW) CAny().swap(m_clLu);
        if (static_cast<COpColonne*>(m_pclOperande1)->bEvalueDans(&m_clLu)) pclValeur = &m_clLu;
        else m_pclOperande1->Evalue(pclResultat);
    } else {
        m_pclOperande1->Evalue(pclResultat);
    }
    _EvalueValeur(pclValeur, pclResultat);
    if (pclValeur == &m_clLu && m_clLu.wGetType() != ANYTYPE_KLPSTRW) CAny().swap(m_clLu);
}

void COpLike::_EvalueValeur(CAny* pclValeur, CAny* pclResultat) {
    // A pattern still to be given by a parameter cannot be matched: NULL.
    if (pclValeur->bIsNull() || pclValeur->nGetTypeCode() == 0 || !m_pszMotif) {
        _SetResultatBOOLNull(pclResultat);
        return;
    }
    bool bMatch = false;
    const eNQTYPES eType = m_pclOperande1->eGetTypeNQ();
    bool bLarge = eType == NQTYPE_TEXTE_UNICODE || eType == NQTYPE_MEMO_UNICODE;
    if (!bLarge) {
        if (!m_pszMotifA) __ProcessmMotifA();
        bLarge = m_bEscapeHorsPage != 0;
    }
    if (bLarge) {
        CXYString<wchar_t> s;
        pclValeur->__nFillString(s, nullptr);
        const int n = s.nGetLength();
        if (m_nCaseSensitive == 0) {
            std::unique_ptr<wchar_t[]> p(new wchar_t[static_cast<size_t>(n) + 1]);
            std::wmemcpy(p.get(), s.pszGet(), static_cast<size_t>(n) + 1);
            PlieW(p.get());
            bMatch = __MatchText(p.get(), p.get() + n);
        } else {
            bMatch = __MatchText(s.pszGet(), s.pszGet() + n);
        }
    } else {
        // A wide text of ASCII characters (the usual column value) is
        // matched without its conversion and folding by the services.
        const wchar_t* pw = nullptr;
        const char* pszPlie = m_nCaseSensitive == 0 ? pszPliageASCII() : nullptr;
        char szCourt[256];
        int n = -1;
        if ((m_nCaseSensitive != 0 || pszPlie) && pclValeur->nGetPCWSTR(&pw) == 0 && pw)
            n = nCopieASCII(pw, szCourt, static_cast<int>(sizeof szCourt), pszPlie);
        if (n >= 0) {
            bMatch = __MatchText(szCourt, szCourt + n);
            SetBooleen(pclResultat, bMatch != ((m_nFlagsB & FLAGB_NEGATION) != 0));
            return;
        }
        CXYString<char> s;
        pclValeur->__nFillString(s, nullptr);
        if (m_nCaseSensitive == 0) {
            char* pszPlie = nullptr;
            const int n = STR_nCreateMapString(3, &pszPlie, s.pszGet());
            if (!pszPlie) throw std::bad_alloc();
            std::unique_ptr<char, decltype(&std::free)> p(pszPlie, &std::free);
            bMatch = __MatchText(pszPlie, pszPlie + n);
        } else {
            bMatch = __MatchText(s.pszGet(), s.pszGet() + s.nGetLength());
        }
    }
    SetBooleen(pclResultat, bMatch != ((m_nFlagsB & FLAGB_NEGATION) != 0));
}

bool COpLike::bEvalue() {
    auto* pclNouveau = new CAny;
    try {
        Evalue(pclNouveau);
    } catch (...) {
        delete pclNouveau;
        return false;
    }
    SetValeur(pclNouveau);
    return true;
}

// ---- Text forms ----

bool COpLike::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    if (m_pclOperande1 && !m_pclOperande1->vbGetSQL(ps, piCible, clFlags)) return false;
    if (m_nFlagsB & FLAGB_NEGATION) ps->nConcat(L"NOT ");
    ps->nConcat(s_pszGetOperateur(OPLIKE));
    ps->nConcat(L" ");
    if (!m_pszMotif && m_pclExpressionMotif) {
        // A pattern still to come from a parameter is written as the
        // parameter ({p}, {p}%, %{p}%, %{p}), so that the text keeps it.
        if (!m_pclExpressionMotif->vbGetSQL(ps, piCible, clFlags)) return false;
    } else {
        ps->nConcat(L"'");
        if (m_pszMotif) ps->nConcat(m_pszMotif);
        ps->nConcat(L"'");
    }
    if (m_cEscape != L'\\') {
        ps->nConcat(L" ESCAPE '");
        ps->nConcat(&m_cEscape, 1);
        ps->nConcat(L"'");
    }
    ps->nConcat(L" ");
    return true;
}

void COpLike::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    const bool bNon = (m_nFlagsB & FLAGB_NEGATION) != 0;
    ps->nConcat(bNon ? L" NOT LIKE " : L" LIKE ");
    if (!m_pszMotif && m_pclExpressionMotif) {
        // A parameter pattern is no literal: its own text, no value record.
        m_pclExpressionMotif->vxNormalize(ps, pclValeurs);
        if (m_cEscape != L'\\') {
            ps->nConcat(L" ESCAPE '");
            ps->nConcat(&m_cEscape, 1);
            ps->nConcat(L"'");
        }
        return;
    }
    ps->nConcat(L" '");
    // The pattern's text starts here: its record points at the opening quote.
    const int nPosition = ps->nGetLength() - 1;
    const wchar_t* pszMotif = m_pszMotif ? m_pszMotif : L"";
    ps->nConcat(pszMotif);
    ps->nConcat(L"'");
    if (m_cEscape != L'\\') {
        ps->nConcat(L" ESCAPE '");
        ps->nConcat(&m_cEscape, 1);
        ps->nConcat(L"'");
    }
    if (pclValeurs) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLPSTRW);
        cl.SetValueFromUNICODE(pszMotif);
        pclValeurs->xAjoute(cl, nPosition, static_cast<int>(nLong(pszMotif)) + 2);
    }
}

bool COpLike::operator==(const COpExpression& cl) const {
    if (!COpExpression::operator==(cl)) return false;
    const auto* pcl = dynamic_cast<const COpLike*>(&cl);
    if (!pcl) return false;
    if ((m_nFlagsB & FLAGB_NEGATION) != (pcl->m_nFlagsB & FLAGB_NEGATION) || m_cEscape != pcl->m_cEscape ||
        m_nCaseSensitive != pcl->m_nCaseSensitive)
        return false;
    return std::wcscmp(m_pszMotif ? m_pszMotif : L"", pcl->m_pszMotif ? pcl->m_pszMotif : L"") == 0;
}

// ---- Copies ----

COpExpression* COpLike::Duplique(int a, int b) const {
    COpExpression* pclValeur = m_pclOperande1 ? m_pclOperande1->Duplique(a, b) : nullptr;
    if (pclValeur) pclValeur->AddRef();
    COpLike* pclNouveau = nullptr;
    try {
        const int bPositif = (m_nFlagsB & FLAGB_NEGATION) ? 0 : 1;
        if (m_pszMotif) {
            pclNouveau = new COpLike(pclValeur, bPositif, m_pszMotif, m_cEscape, nullptr, m_nCaseSensitive, m_eSpecial);
        } else {
            COpExpression* pclMotif = m_pclExpressionMotif ? m_pclExpressionMotif->Duplique(a, b) : nullptr;
            pclNouveau = new COpLike(pclValeur, bPositif, pclMotif, m_cEscape, nullptr, m_nCaseSensitive, m_eSpecial);
        }
    } catch (...) {
        if (pclValeur) pclValeur->dwRelease();
        throw;
    }
    if (pclValeur) pclValeur->dwRelease();
    if (m_pclLitteralMotif && pclNouveau->m_pclLitteralMotif) {
        pclNouveau->m_pclLitteralMotif->SetPosition(m_pclLitteralMotif->clGetPosition());
        pclNouveau->m_pclLitteralMotif->SetTokenExpression(m_pclLitteralMotif->clGetTokenExpression());
    }
    DuplicationVers(pclNouveau);
    pclNouveau->m_bPrefixe = m_bPrefixe;
    pclNouveau->m_clPositionEscape = m_clPositionEscape;
    return pclNouveau;
}

void COpLike::vxCopyContext(CContext* pclContexte, COpLike* pclSource, CHashTableBounce* pclTable,
                            ICopyContextInfo* piInfo, unsigned nOptions) {
    try {
        COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
        m_cEscape = pclSource->m_cEscape;
        m_nCaseSensitive = pclSource->m_nCaseSensitive;
        m_bContient = pclSource->m_bContient;
        m_bPrefixe = pclSource->m_bPrefixe;
        m_eSpecial = pclSource->m_eSpecial;
        m_clPositionEscape = pclSource->m_clPositionEscape;
        delete[] m_pszMotif;
        m_pszMotif = pszCopieNew(pclSource->m_pszMotif);
        m_cEscapeMotifA = pclSource->m_cEscapeMotifA;
        m_cEscapeMotifW = pclSource->m_cEscapeMotifW;
        m_bEscapeHorsPage = pclSource->m_bEscapeHorsPage;
        if (pclSource->m_pszMotifA) {
            m_pszMotifA = pszCopieMalloc(pclSource->m_pszMotifA, nLong(pclSource->m_pszMotifA));
            m_pszFinMotifA = m_pszMotifA + nLong(m_pszMotifA);
        }
        if (pclSource->m_pszMotifW) {
            m_pszMotifW = pszCopieMalloc(pclSource->m_pszMotifW, nLong(pclSource->m_pszMotifW));
            m_pszFinMotifW = m_pszMotifW + nLong(m_pszMotifW);
        }
        if (pclSource->m_pclExpressionMotif) {
            m_pclExpressionMotif = pclSource->m_pclExpressionMotif->Duplique(0, 0);
            m_pclExpressionMotif->AddRef();
        }
    } catch (...) {
        // The copy stays partial.
    }
}

COpExpression* COpLike::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                         ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new COpLike(), pclContexte, this, pclTable, piInfo, nOptions);
}

// ---- Parameters ----

COpExpression* COpLike::pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur, int n) {
    if (!m_pclExpressionMotif) return this;
    int eMode = 0;
    if (m_pclExpressionMotif->eGetOp() == OPPARAM)
        eMode = static_cast<COpParametre*>(m_pclExpressionMotif)->eGetTypeParam();
    if (!bRemplaceParametreComplet(&m_pclExpressionMotif, clValeurs, pclErreur, n)) return nullptr;
    if (!m_pclExpressionMotif) return nullptr;
    CAny cl;
    m_pclExpressionMotif->Evalue(&cl);
    if (cl.bIsNull()) {
        // A pattern bound to NULL matches nothing and fails nothing: the
        // condition is unknown, the NULL literal that takes its place (and
        // that the statement's text writes back as NULL).
        return COpLitteral::s_pclNull(*this);
    }
    CXYString<wchar_t> sValeur;
    cl.__nFillString(sValeur, nullptr);
    const size_t nLongueur = static_cast<size_t>(sValeur.nGetLength());
    std::unique_ptr<wchar_t[]> pEchappe(new wchar_t[2 * nLongueur + 2]);
    const int bTout = (eMode == ePARAM_COMMENCE || eMode == ePARAM_CONTIENT || eMode == ePARAM_TERMINE) ? 1 : 0;
    if (bTout)
        Escape(sValeur.pszGet(), pEchappe.get(), 1, 1, 1, 1, 1, 1, 1, 1, L'\\', m_cEscape);
    else
        Escape(sValeur.pszGet(), pEchappe.get(), 1, 1, 1, 0, 0, 1, 0, 1, L'\\', m_cEscape);
    CXYString<wchar_t> sMotif;
    bool bDefini = true;
    switch (eMode) {
        case ePARAM_NOMME: case ePARAM_ODBC: sMotif.nConcat(pEchappe.get()); break;
        case ePARAM_COMMENCE:
            sMotif.nConcat(pEchappe.get());
            sMotif.nConcat(L"%");
            break;
        case ePARAM_CONTIENT:
            sMotif.nConcat(L"%");
            sMotif.nConcat(pEchappe.get());
            sMotif.nConcat(L"%");
            break;
        case ePARAM_TERMINE:
            sMotif.nConcat(L"%");
            sMotif.nConcat(pEchappe.get());
            break;
        default: bDefini = false; break;
    }
    if (bDefini) {
        delete[] m_pszMotif;
        m_pszMotif = pszCopieNew(sMotif.pszGet());
        std::free(m_pszMotifA);
        std::free(m_pszMotifW);
        m_pszMotifA = m_pszFinMotifA = nullptr;
        m_pszMotifW = m_pszFinMotifW = nullptr;
    }
    m_pclExpressionMotif->dwRelease();
    m_pclExpressionMotif = nullptr;
    return this;
}

// ---- Analysis ----

bool COpLike::s_bEvaluationJamaisVrai(eNQTYPES eType, const wchar_t* pszMotif) {
    if (eType != NQTYPE_UUID && eType != NQTYPE_UUID256 && eType != NQTYPE_UUID_AUTO && eType != NQTYPE_UUID256_AUTO)
        return false;
    if (!pszMotif || !*pszMotif) return true;
    int nChiffres = 0;
    bool bPourcent = false;
    for (const wchar_t* p = pszMotif; *p; ++p) {
        if (bHexa(*p) || *p == L'_') ++nChiffres;
        else if (*p == L'%') bPourcent = true;
        // The text form of a UUID holds dashes between its groups: a dash
        // counts for nothing wherever it stands.
        else if (*p == L'-') continue;
        else return true;
    }
    const int nTotal = (eType == NQTYPE_UUID || eType == NQTYPE_UUID_AUTO) ? 32 : 64;
    return nChiffres > nTotal || (nChiffres < nTotal && !bPourcent);
}

COpExpression* COpLike::pclInitAnalyse(int n, COpExpression* pclParent) {
    if (COpExpression* pcl = _pclConstantSimplify()) return pcl;
    InitAnalyse(n, pclParent);
    if (COpExpression* pcl = _pclConstantSimplify()) return pcl;
    if (!m_pclOperande1) return this;
    // A pattern node (LIKE NULL) gives no equality or key range: the node
    // stays, unknown on every row, and keeps its column's table for the
    // optimizers that place conditions by table.
    if (!m_pszMotif) return this;
    std::unique_ptr<wchar_t[]> pMotif;
    if (*m_pszMotif) {
        pMotif.reset(pszCopieNew(m_pszMotif));
        PurgeQuote(pMotif.get(), 1);
    }
    const wchar_t* P = pMotif.get();
    const eNQTYPES T = m_pclOperande1->eGetTypeNQ();
    if (T == NQTYPE_ENUMERATION || T == NQTYPE_COMBINAISON) return this;
    const bool bNon = (m_nFlagsB & FLAGB_NEGATION) != 0;
    ICommandeForOp* piRequete = pclGetRequete();
    if (s_bEvaluationJamaisVrai(T, P)) {
        if (!bReturningFalseEquivalentToNull(pclParent)) return this;
        CAny cl;
        SetBooleen(&cl, bNon);
        auto* pclLit = new COpLitteral(cl, 0, 1, piRequete);
        return pclLit;
    }
    // The form: exact (no wildcard) or prefix (a single final %).
    bool bPrefixe = false;
    if (P) {
        for (const wchar_t* p = P; *p; ++p) {
            if (*p == m_cEscape) {
                if (!p[1]) break;
                ++p;
            } else if (*p == L'_') {
                return this;
            }
        }
        for (const wchar_t* p = P; *p; ++p) {
            if (*p == m_cEscape) {
                if (!p[1]) break;
                ++p;
            } else if (*p == L'%') {
                if (p[1]) return this;
                bPrefixe = true;
                m_bPrefixe = 1;
                break;
            }
        }
    }
    if (bIsNQTypeNumeric(T) && bPrefixe) return this;

    // The literal text: escapes before %, _ and the escape removed, and a
    // prefix's final %; gathered in place in the pattern's copy (never
    // longer than the pattern), then made one text.
    CXYString<wchar_t> L;
    if (wchar_t* pEcrit = pMotif.get()) {
        for (const wchar_t* p = pEcrit; *p; ++p) {
            if (*p == m_cEscape && p[1] && (p[1] == L'%' || p[1] == L'_' || p[1] == m_cEscape)) ++p;
            *pEcrit++ = *p;
        }
        int nLongueur = static_cast<int>(pEcrit - pMotif.get());
        if (bPrefixe && nLongueur > 0) --nLongueur;
        if (nLongueur > 0) L.nConcat(pMotif.get(), nLongueur);
    }
    const bool bUnicode = T == NQTYPE_TEXTE_UNICODE || T == NQTYPE_MEMO_UNICODE;
    auto Valeur = [&](const wchar_t* psz) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLDSTRW);
        cl.SetValueFromUNICODE(psz);
        if (!bUnicode) cl.__nCastTo(ANYTYPE_KLDSTRA, nullptr, 1);
        return cl;
    };
    auto Comparaison = [&](int eOp, COpExpression* a, COpExpression* b) {
        return pclPrepareNouveau(new COpExpression(static_cast<eOPEXPRESSION>(eOp), a, b, piRequete),
                                 m_pclOperande1);
    };
    if (!bPrefixe) {
        auto* pclLit = new COpLitteral(Valeur(L.pszGet()), 0, 1, piRequete);
        pclLit->CastPourComparaionTypeSimple(T);
        COpExpression* pclNouveau = Comparaison(bNon ? OPDIFFERENT : OPEGAL, m_pclOperande1, pclLit);
        // <> on a column becomes two ranges in place; the other answers
        // (a boolean operand read as a truth value) are not taken here.
        if (COpExpression* pcl = pclNouveau->pclSimplifyDiff()) {
            if (pcl != pclNouveau->pclGetOperande1() && pcl != pclNouveau->pclGetOperande2()) {
                pcl->AddRef();
                pcl->dwRelease();
            }
        }
        return pclNouveau;
    }
    // The bounds of the key range; on a UUID item the prefix is padded to
    // the lowest and highest full UUID texts that begin with it.
    auto Borne = [&](bool bInferieure) {
        CXYString<wchar_t> s = L;
        const bool bUUID = bBorneUUIDPrefixe(s, T, bInferieure);
        auto* pcl = new COpLitteral(Valeur(s.pszGet()), (!bInferieure && !bUUID) ? 1 : 0, 1, piRequete);
        pcl->CastPourComparaionTypeSimple(T);
        return pcl;
    };
    COpLitteral* pclMin = Borne(true);
    if (L.nGetLength() == 0) return Comparaison(bNon ? OPINFERIEUR : OPSUPERIEUREGAL, m_pclOperande1, pclMin);
    COpLitteral* pclMax = Borne(false);
    COpExpression* pclCopie = m_pclOperande1->Duplique(0, 0);
    if (!bNon)
        return Comparaison(OPAND, Comparaison(OPSUPERIEUREGAL, pclCopie, pclMin),
                           Comparaison(OPINFERIEUR, m_pclOperande1, pclMax));
    return Comparaison(OPOR, Comparaison(OPINFERIEUR, pclCopie, pclMin),
                       Comparaison(OPSUPERIEUREGAL, m_pclOperande1, pclMax));
}
