#include "sql/analyse/ParserSql.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <memory>
#include <mutex>
#include <vector>

#include "base/dates/DateTimeBase.h"
#include "base/text/CodePage.h"
#include "base/text/Langue.h"
#include "base/text/STRLocale.h"
#include "base/text/Echappement.h"
#include "sql/module/SectionCritique.h"

namespace {

// Exponents beyond this are saturated: the number is then far outside every
// integer and decimal range and types as a double.
constexpr long nEXPOSANT_MAX = 100000;

int nChiffreHexa(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void CParserSql::__GetNumberToken(STParseNumber& st, const char* pszTexte) {
    std::memset(&st, 0, sizeof(st));
    const char* p = pszTexte;
    // Digits of the mantissa, integer part then decimals.
    std::string sChiffres;
    long nI = 0, nD = 0;
    while (*p >= '0' && *p <= '9') {
        sChiffres += *p++;
        ++nI;
    }
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9') {
            sChiffres += *p++;
            ++nD;
        }
    }
    long nE = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        bool bNegatif = false;
        if (*p == '+' || *p == '-') bNegatif = (*p++ == '-');
        while (*p >= '0' && *p <= '9') {
            if (nE < nEXPOSANT_MAX) nE = nE * 10 + (*p - '0');
            ++p;
        }
        if (nE > nEXPOSANT_MAX) nE = nEXPOSANT_MAX;
        if (bNegatif) nE = -nE;
    }
    const long nD0 = nD;
    const long nI0 = nI;  // integer digits as written
    if (nE > 0) {
        nI += nE;
        nD = nD > nE ? nD - nE : 0;
    } else if (nE < 0) {
        nI += nE;
        nD -= nE;
    }
    if (nD == 0 && nI <= 18) {
        // Exact value: the digits times ten to (E - D0), which is >= 0 here.
        int64_t n = 0;
        for (char c : sChiffres) n = n * 10 + (c - '0');
        for (long i = 0; i < nE - nD0; ++i) n *= 10;
        if (nI <= 9) {
            st.u.n32 = static_cast<int32_t>(n);
            st.nType = STParseNumber::eENTIER32;
        } else {
            st.u.n64 = n;
            st.nType = STParseNumber::eENTIER64;
        }
        return;
    }
    if (nI + nD >= 16 && nI + nD <= 38 && nD <= 38) {
        // The decimal form: magnitude and scale, the value being
        // magnitude / 10^scale.
        unsigned __int128 n = 0;
        for (char c : sChiffres) n = n * 10 + static_cast<unsigned>(c - '0');
        for (long i = 0; i < nE - nD0; ++i) n *= 10;
        for (int i = 0; i < 16; ++i) st.u.abyNumerique[i] = static_cast<uint8_t>(n >> (8 * i));
        st.u.abyNumerique[16] = static_cast<uint8_t>(nD);
        st.u.abyNumerique[17] = 0;
        st.nType = STParseNumber::eNUMERIQUE;
        return;
    }
    double d = 0;
    const auto r = std::from_chars(pszTexte, pszTexte + std::strlen(pszTexte), d);
    // Out of range: from_chars leaves d unchanged. The value overflows to
    // infinity (which the token reader refuses) when its first significant
    // digit stands left of the point, else it underflows to 0.
    if (r.ec == std::errc::result_out_of_range) {
        const size_t nPremier = sChiffres.find_first_not_of('0');
        const long nGrandeur = nPremier == std::string::npos ? 0 : nI0 - static_cast<long>(nPremier) + nE;
        d = nGrandeur > 0 ? HUGE_VAL : 0;
    }
    st.u.d = d;
    st.nType = STParseNumber::eREEL;
}

int CParserSql::VersEntier(const STParseNumber& st) {
    if (st.nType == STParseNumber::eENTIER32) return st.u.n32;
    if (st.nType == STParseNumber::eENTIER64 && st.u.n64 < 2147483648LL) return static_cast<int>(st.u.n64);
    return 2147483647;
}

CXYString<wchar_t> CParserSql::s_sTexteLitteral(const wchar_t* pszTexte) {
    CXYString<wchar_t> s;
    const int n = pszTexte ? static_cast<int>(std::wcslen(pszTexte)) : 0;
    if (n < 3) return s;
    s.nConcat(pszTexte + 1, n - 2);
    if (s.nUnshare() == 0 && s.pGetBuffer()) {
        PurgeEscapeBackSlash(s.pGetBuffer());
        s.SetUtilLength(static_cast<int>(std::wcslen(s.pszGet())));
    }
    return s;
}

CLitteral* CParserSql::_pclAjouteLitteral(CAny& clValeur) {
    std::unique_ptr<CLitteral> pcl(new CLitteral());
    pcl->clGetValeur().swap(clValeur);
    ZObject_OUT(pcl.get());
    return pcl.release();
}

bool CParserSql::s_bNegationNombre(CAny& cl) {
    void* p = nullptr;
    if (cl.nGetDataAdr(&p) != 0 || !p) return false;
    switch (cl.nGetTypeCode()) {
        case ANYTYPE_KLI8: {
            int64_t n;
            std::memcpy(&n, p, sizeof n);
            n = static_cast<int64_t>(0 - static_cast<uint64_t>(n));
            cl.SetValue(&n);
            return true;
        }
        case ANYTYPE_KLI4: {
            int32_t n;
            std::memcpy(&n, p, sizeof n);
            n = static_cast<int32_t>(0u - static_cast<uint32_t>(n));
            cl.SetValue(&n);
            return true;
        }
        case ANYTYPE_KLR8: {
            double d;
            std::memcpy(&d, p, sizeof d);
            d = -d;  // flips the sign bit, zero and NaN included
            cl.SetValue(&d);
            return true;
        }
        case ANYTYPE_KLDECIMAL: {
            uint8_t aby[18];
            std::memcpy(aby, p, sizeof aby);
            aby[17] ^= 0x80;
            cl.SetValue(aby, static_cast<TAILLEANY>(sizeof aby));
            return true;
        }
        default: return false;
    }
}

CLitteral* CParserSql::CreeLitteralNombre(const STParseNumber& st, int bNegatif) {
    CAny cl;
    switch (st.nType) {
        case STParseNumber::eENTIER64: {
            const int64_t n = st.u.n64;
            cl.__SetType(ANYTYPE_KLI8);
            cl.SetValue(&n);
            break;
        }
        case STParseNumber::eENTIER32: {
            const int32_t n = st.u.n32;
            cl.__SetType(ANYTYPE_KLI4);
            cl.SetValue(&n);
            break;
        }
        case STParseNumber::eREEL: {
            const double d = st.u.d;
            cl.__SetType(ANYTYPE_KLR8);
            cl.SetValue(&d);
            break;
        }
        default: {
            uint8_t aby[18];
            std::memcpy(aby, st.u.abyNumerique, sizeof aby);
            cl.__SetType(ANYTYPE_KLDECIMAL);
            cl.SetValue(aby, static_cast<TAILLEANY>(sizeof aby));
            break;
        }
    }
    if (bNegatif) s_bNegationNombre(cl);
    cl.EffaceFlags();
    return _pclAjouteLitteral(cl);
}

CLitteral* CParserSql::CreeLitteralBinaire(const unsigned char* pby) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLBIN);
    if (pby) {
        // The data of a binary string on the string list: its length is in
        // the buffer's header.
        CKLBIN s(pby, static_cast<int>(CBaseStrMem::s_pEntete(pby)->nLength));
        cl.SetValue(&s);
    }
    return _pclAjouteLitteral(cl);
}

CLitteral* CParserSql::CreeLitteral(const wchar_t* pszTexte, int bLarge) {
    const CXYString<wchar_t> s = s_sTexteLitteral(pszTexte);
    CAny cl;
    // An ANSI string in the current code page; a text that page cannot hold
    // stays wide rather than lose characters to '?'.
    const unsigned nPage = dwGetCodePageFromCharset(STR_nGetCurrentChangeCharset());
    const int n = s.nGetLength();
    // The bytes of a short text on the stack, of a longer one on the heap.
    const size_t nTaille = static_cast<size_t>(n) * 4 + 1;
    char szCourt[256];
    std::unique_ptr<char[]> pLong;
    if (nTaille > sizeof szCourt) pLong.reset(new char[nTaille]);
    char* ab = pLong ? pLong.get() : szCourt;
    int bDefaut = 0;
    const int nOctets = (!bLarge && !m_bUnicode && n)
                            ? WideCharToMultiByte(nPage, 0, s.pszGet(), n, ab, static_cast<int>(nTaille) - 1, nullptr,
                                                  &bDefaut)
                            : 0;
    if (!bLarge && !m_bUnicode && !bDefaut) {
        ab[nOctets > 0 ? static_cast<size_t>(nOctets) : 0] = 0;
        cl.__SetType(ANYTYPE_KLPSTRA);
        cl.SetValueFromANSI(ab);
    } else {
        cl.__SetType(ANYTYPE_KLPSTRW);
        cl.SetValueFromUNICODE(s.pszGet());
    }
    return _pclAjouteLitteral(cl);
}

namespace {

// Past the brace, the spaces and the letters of an ODBC escape and the
// spaces before its quote: the first character after the quote.
const wchar_t* pszApresQuote(const wchar_t* p) {
    if (*p == L'{') ++p;
    while (*p == L' ') ++p;
    while (*p && *p != L' ' && *p != L'\'') ++p;
    while (*p == L' ') ++p;
    if (*p == L'\'') ++p;
    return p;
}

// The decimal number of the n characters at p (digits only by the scanner).
int nNombre(const wchar_t* p, int n) {
    int v = 0;
    for (int i = 0; i < n && p[i] >= L'0' && p[i] <= L'9'; ++i) v = v * 10 + (p[i] - L'0');
    return v;
}

void LitDate(CDateTimeBase& dt, const wchar_t* p) {
    dt.bModifieAnnee(nNombre(p, 4));
    dt.bModifieMois(nNombre(p + 5, 2));
    dt.bModifieJour(nNombre(p + 8, 2));
}

void LitHeure(CDateTimeBase& dt, const wchar_t* p) {
    dt.bModifieHeure(static_cast<unsigned>(nNombre(p, 2)));
    dt.bModifieMinute(static_cast<unsigned>(nNombre(p + 3, 2)));
    dt.bModifieSeconde(static_cast<unsigned>(nNombre(p + 6, 2)));
    if (p[8] == L'.') dt.bModifieMilli(static_cast<unsigned>(nNombre(p + 9, 3)));
}

}  // namespace

CLitteral* CParserSql::CreeLitteralODBCDate(const wchar_t* pszTexte) {
    CDateTimeBase dt;
    dt.InitDate();
    LitDate(dt, pszApresQuote(pszTexte));
    wchar_t sz[9] = {};
    dt.nVersDate(sz, 9);
    CAny cl;
    cl.__SetType(ANYTYPE_KLDATEA);
    cl.SetValueFromUNICODE(sz);
    return _pclAjouteLitteral(cl);
}

CLitteral* CParserSql::CreeLitteralODBCTime(const wchar_t* pszTexte) {
    CDateTimeBase dt;
    dt.InitDate();
    LitHeure(dt, pszApresQuote(pszTexte));
    wchar_t sz[10] = {};
    dt.nVersHeure(sz, 10);
    CAny cl;
    cl.__SetType(ANYTYPE_KLTIMEA);
    cl.SetValueFromUNICODE(sz);
    return _pclAjouteLitteral(cl);
}

CLitteral* CParserSql::CreeLitteralODBCDateTime(const wchar_t* pszTexte) {
    CDateTimeBase dt;
    dt.InitDate();
    const wchar_t* p = pszApresQuote(pszTexte);
    LitDate(dt, p);
    p += 10;
    while (*p == L' ') ++p;
    LitHeure(dt, p);
    CAny cl;
    cl.__SetType(ANYTYPE_KLDATETIME);
    cl.SetValue(&dt);
    return _pclAjouteLitteral(cl);
}

bool CParserSql::bLeveErreur(int nCode) { return bLeveErreurTokenTexte(nCode, clTokenCourantTexte()); }

bool CParserSql::bLeveErreurTokenPos(int nCode, const CInfoToken& clPosition) {
    const bool b = !m_pclErreurs || m_pclErreurs->bLeveErreur(nCode, clPosition.stGetPosition());
    if (!b) m_bArret = 1;
    return b;
}

bool CParserSql::bLeveErreurTokenPos(int nCode, tagRECT stPosition, ...) {
    bool b = true;
    if (m_pclErreurs) {
        va_list args;
        va_start(args, stPosition);
        b = m_pclErreurs->bLeveErreurArgList(nCode, stPosition, args);
        va_end(args);
    }
    if (!b) m_bArret = 1;
    return b;
}

bool CParserSql::bLeveErreurTokenTexte(int nCode, const CInfoTokenTexte& clToken) {
    const bool b =
        !m_pclErreurs || m_pclErreurs->bLeveErreur(nCode, clToken.stGetPosition(), clToken.pszGetTexte());
    if (!b) m_bArret = 1;
    return b;
}

void CParserSql::_xLeveEtArrete(int nCode) {
    bLeveErreur(nCode);
    m_bArret = 1;
    throw _CXErrorModule28();
}

// The binary value of a binary string token: pairs of hexadecimal digits
// before the closing quote.
const unsigned char* CParserSql::_pbyBinaire() {
    const char* pszTexte = m_pclLexer->pszGetTexte();
    int nChiffres = m_pclLexer->nGetLongueurTexte() - 1;  // the closing quote
    if (nChiffres < 0) nChiffres = 0;
    if (nChiffres % 2 != 0) _xLeveEtArrete(91);
    for (int i = 0; i < nChiffres; ++i) {
        if (nChiffreHexa(pszTexte[i]) < 0) {
            // Only ASCII digits come before it: its column is two past the X
            // plus one per digit and per skipped line feed.
            const int nColonne = m_clTokenCourant.m_nColonneDebut + 2 + i + m_pclLexer->nGetSautsAvant(i);
            m_clTokenCourant.SetPosition(0, nColonne, 0, nColonne);
            _xLeveEtArrete(92);
        }
    }
    std::string sOctets(static_cast<size_t>(nChiffres / 2), '\0');
    for (int i = 0; i < nChiffres / 2; ++i)
        sOctets[static_cast<size_t>(i)] =
            static_cast<char>(nChiffreHexa(pszTexte[2 * i]) * 16 + nChiffreHexa(pszTexte[2 * i + 1]));
    auto* pcl = new CZBinaryString(
        CKLBIN(reinterpret_cast<const unsigned char*>(sOctets.data()), static_cast<int>(sOctets.size())));
    ZString_OUT(pcl);
    return pcl->GetBinary().pGetData();
}

int CParserSql::nNextToken(SQL_YYSTYPE* pValeur, SQLLTYPE* pLocation) {
    const int nToken = nLexNextToken(pValeur, pLocation, m_bUnicode);
    SQL_YYSTYPE stValeur;
    std::memset(&stValeur, 0, sizeof(stValeur));
    switch (nToken) {
        case SQL_NAME:
        case SQL_STRINGW:
        case SQL_STRING:
        case SQL_PARAM:
        case SQL_ODBC_DATE:
        case SQL_ODBC_TIME:
        case SQL_ODBC_DATETIME: {
            stValeur.psz = pszGardeTexteToken();
            break;
        }
        case SQL_BINARYSTRING:
            stValeur.pby = _pbyBinaire();
            break;
        case SQL_REEL:
        case SQL_REEL_EXP:
        case SQL_ENTIER:
            __GetNumberToken(stValeur.stNombre, m_pclLexer->pszGetTexte());
            // A number beyond the range of a real is refused where it stands.
            if (stValeur.stNombre.nType == STParseNumber::eREEL && !std::isfinite(stValeur.stNombre.u.d))
                _xLeveEtArrete(ERREUR_NOMBRE_HORS_LIMITES);
            break;
        case LEX_ERREUR_1:
            _xLeveEtArrete(2);
        case LEX_ERREUR_2:
            _xLeveEtArrete(14);
        case LEX_ERREUR_3: {
            // The binary-memo marker cannot appear inside braces.
            std::string s = m_pclLexer->pszGetTexte();
            for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            _xLeveEtArrete(s.find("KVMEMOBINAIRE") != std::string::npos ? 39 : 14);
        }
        default:
            stValeur.n = nToken;
            break;
    }
    if (pValeur) *pValeur = stValeur;
    return nToken;
}

int sqllex(SQL_YYSTYPE* pValeur, SQLLTYPE* pLocation, CParserSql* pclParser) {
    return pclParser->nNextToken(pValeur, pLocation);
}

bool SectionCritique_bParse(CParserSql* pclParser) {
    std::recursive_mutex* pVerrou = SectionCritique_pVerrou();
    std::unique_lock<std::recursive_mutex> verrou;
    if (pVerrou) verrou = std::unique_lock<std::recursive_mutex>(*pVerrou);
    try {
        if (pclParser->nCallBison() != 0) return false;
    } catch (CXError&) {
        return false;
    }
    CGestionErreur* pcl = pclParser->pclGetErreurs();
    return !pcl || pcl->nGetDerniereErreur() == 0;
}

void SectionCritique_AttenteDebutUtilisationObjet() {
    if (std::recursive_mutex* p = SectionCritique_pVerrou()) p->lock();
}

void SectionCritique_FinUtilisationObjet() {
    if (std::recursive_mutex* p = SectionCritique_pVerrou()) p->unlock();
}

int CParserSql::nCallBison() { return sqlparse(this); }

void* CParserSql::pvAlloueBison(size_t n) {
    m_vPileBison.reserve(m_vPileBison.size() + 1);
    m_vPileBison.emplace_back(new char[n]);
    return m_vPileBison.back().get();
}

void CParserSql::LibereBison(void* pv) {
    for (size_t i = m_vPileBison.size(); i-- > 0;) {
        if (m_vPileBison[i].get() == pv) {
            m_vPileBison.erase(m_vPileBison.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void CParserSql::ErreurSyntaxe(const SQLLTYPE& stLocation) {
    // The message quotes the source text of the location.
    bLeveErreurTokenTexte(1, __CreateTokenTexte(stLocation));
    m_bArret = 1;
}

bool CParserSql::bProfondeur(int& nResultat, int nProfondeur, const SQLLTYPE& stLocation) {
    nResultat = nProfondeur;
    if (nProfondeur <= PROFONDEUR_MAX) return true;
    ErreurSyntaxe(stLocation);
    return false;
}

bool CParserSql::bNonGere(const SQLLTYPE& stLocation) {
    // The statements of a CREATE SCHEMA's elements are never completed: they
    // are freed here, so that the stack is empty for the next command and
    // a good parse leaves nothing on the object list.
    LibereRequetesOuvertes();
    return bLeveErreurTokenTexte(0, __CreateTokenTexte(stLocation));
}

