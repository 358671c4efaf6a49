#include "xml/json/ParserJSON.h"

#include <cstring>
#include <cwchar>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <iterator>
#include <new>

#include "base/dates/Money.h"
#include "base/files/XStream.h"
#include "base/text/CharHexa.h"
#include "base/values/Any.h"
#include "base/values/AnyHolder.h"
#include "base/values/ParseNombre.h"
#include "xml/json/ElementJSON.h"

namespace {

// Thrown when the text ends inside a string.
constexpr int FIN_DANS_CHAINE = 1;

constexpr wchar_t ECHAPPEMENT = L'\\';
constexpr wchar_t ECHAPPEMENT_PLEINE_CHASSE = 0xFF3C;

bool bChiffre(char c) { return c >= '0' && c <= '9'; }

// Reads the run of decimal digits from p on (before pFin) into n (n = n x 10
// + digit for each, wrapping modulo 2^64) and returns where the run ends.
// Eight bytes are looked at together while they are all inside the text:
// the run's length in them is found from a mask of their non-digit bytes,
// and its digits are summed in three multiplications, with no branch per
// digit (a number's length changes from one to the next, and a loop's exit
// at its last digit is mispredicted as often).
const char* pLitChiffres(const char* p, const char* pFin, uint64_t& n) {
    static constexpr uint64_t anPuissances[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    while (pFin - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        // A byte is a digit when its high nibble is 3, and still is once 6
        // is added to it. A carry out of a byte only comes from a non-digit
        // and only reaches the bytes after it, which are not read.
        const uint64_t nNonChiffres =
            ((w & 0xF0F0F0F0F0F0F0F0ull) ^ 0x3030303030303030ull) |
            (((w + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) ^ 0x3030303030303030ull);
        const int k = nNonChiffres ? __builtin_ctzll(nNonChiffres) >> 3 : 8;
        if (k == 0) return p;
        // The run's k digits moved to the top bytes, the first the highest
        // place once summed; the bytes below are zeros (leading zeros).
        uint64_t v = (w & 0x0F0F0F0F0F0F0F0Full) << (8 * (8 - k));
        v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
        v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
        v = (v * 10000 + (v >> 32)) & 0x00000000FFFFFFFFull;
        n = n * anPuissances[k] + v;
        p += k;
        if (k < 8) return p;
    }
    while (p < pFin && bChiffre(*p)) {
        n = n * 10 + static_cast<uint64_t>(*p - '0');
        ++p;
    }
    return p;
}

// The code unit of the four hexadecimal digits at s[i..i+3]; -1 when fewer
// than four characters are left or one is no hexadecimal digit.
long nUnite(const wchar_t* s, size_t nTaille, size_t i) {
    if (i + 4 > nTaille) return -1;
    long n = 0;
    for (size_t k = i; k < i + 4; ++k) {
        const int h = nChiffreHexaAscii(s[k]);
        if (h < 0) return -1;
        n = n * 16 + h;
    }
    return n;
}

bool bEchappement(wchar_t c) { return c == ECHAPPEMENT || c == ECHAPPEMENT_PLEINE_CHASSE; }

// The first byte from p on (before pFin) that a string scan must look at:
// a quote, a reverse solidus, a zero and, with bHaut, a byte of 0x80 and
// above; pFin when there is none. Sixteen bytes at a time while they are
// all inside the text.
const char* pOctetNotable(const char* p, const char* pFin, bool bHaut) {
#ifdef __SSE2__
    const __m128i vGuillemet = _mm_set1_epi8('"');
    const __m128i vBarre = _mm_set1_epi8('\\');
    const __m128i vZero = _mm_setzero_si128();
    while (pFin - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, vGuillemet), _mm_cmpeq_epi8(v, vBarre)),
                                       _mm_cmpeq_epi8(v, vZero));
        unsigned nMasque = static_cast<unsigned>(_mm_movemask_epi8(m));
        if (bHaut) nMasque |= static_cast<unsigned>(_mm_movemask_epi8(v));
        if (nMasque) return p + __builtin_ctz(nMasque);
        p += 16;
    }
#endif
    for (; p < pFin; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\' || c == 0 || (bHaut && c >= 0x80)) return p;
    }
    return pFin;
}

// The bytes a plain member name is made of: ASCII, neither a quote, nor a
// reverse solidus, nor a zero.
struct STOctetsNomSimple {
    bool ab[256] = {};
    constexpr STOctetsNomSimple() {
        for (int c = 1; c < 0x80; ++c) ab[c] = c != '"' && c != '\\';
    }
};
constexpr STOctetsNomSimple kOctetsNomSimple;

}  // namespace

CParserJSON* CParserJSON::s_pclCree(const char* pszTexte) {
    if (!pszTexte) pszTexte = "";
    return new CParserJSON(pszTexte, std::strlen(pszTexte));
}

CParserJSON::CParserJSON(const char* pTexte, size_t nTaille)
    : m_pDebut(pTexte),
      m_p(pTexte),
      m_pFin(pTexte + nTaille),
      m_pDebutToken(pTexte),
      m_pclReserve(CReserveJSON::s_pclCree()) {
    _PrendPiles();
}

CParserJSON::STPiles& CParserJSON::s_rPilesLibres() {
    static thread_local STPiles s_stPiles;
    return s_stPiles;
}

void CParserJSON::_PrendPiles() {
    STPiles& st = s_rPilesLibres();
    m_tabNiveaux.swap(st.tabNiveaux);
    m_tabEnfants.swap(st.tabEnfants);
    m_sChaine.swap(st.sChaine);
}

// Given back empty when the thread keeps no room already (a parser made
// while another runs on the thread has its own); the room of a very deep
// or very long text is let go.
void CParserJSON::_RendPiles() {
    constexpr size_t kGARDEE = 4096;
    STPiles& st = s_rPilesLibres();
    m_tabNiveaux.clear();
    m_tabEnfants.clear();
    m_sChaine.clear();
    if (st.tabNiveaux.capacity() == 0 && m_tabNiveaux.capacity() <= kGARDEE) m_tabNiveaux.swap(st.tabNiveaux);
    if (st.tabEnfants.capacity() == 0 && m_tabEnfants.capacity() <= kGARDEE) m_tabEnfants.swap(st.tabEnfants);
    if (st.sChaine.capacity() < 64 && m_sChaine.capacity() <= kGARDEE) m_sChaine.swap(st.sChaine);
}

CParserJSON::CParserJSON(IXStream* pclFlux) : CParserJSON("", 0) {
    m_pclFlux = pclFlux;
    if (m_pclFlux) m_pclFlux->AddRef();
}

CParserJSON::~CParserJSON() {
    _LibereNiveaux();
    _RendPiles();
    JSON_LibereNoeud(m_pclValeurToken);
    JSON_LibereNoeud(m_pclResultat);
    m_pclReserve->Lache();
    if (m_pclFlux) m_pclFlux->dwRelease();
}

void CParserJSON::Erreur(const char* pszMessage) {
    if (m_bErreur) return;
    m_bErreur = 1;
    m_pszErreur = pszMessage ? pszMessage : "error";
    const char* const pPosition = m_pDebutToken < m_pFin ? m_pDebutToken : m_pFin;
    m_nPositionErreur = static_cast<size_t>(pPosition - m_pDebut);
    m_nLigneErreur = 1;
    const char* pLigne = m_pDebut;
    for (const char* p = m_pDebut; p < pPosition; ++p) {
        if (*p == '\n') {
            ++m_nLigneErreur;
            pLigne = p + 1;
        }
    }
    m_nColonneErreur = static_cast<int>(pPosition - pLigne) + 1;
}

// The stream's bytes in blocks of growing size, up to its end (a read that
// gives nothing) or a failed read.
void CParserJSON::_LitFlux() {
    uint32_t nBloc = 4096;
    for (;;) {
        const size_t nAvant = m_sTexteFlux.size();
        m_sTexteFlux.resize(nAvant + nBloc);
        uint32_t nLu = 0;
        const bool bOk = m_pclFlux->bRead(m_sTexteFlux.data() + nAvant, nBloc, &nLu);
        if (nLu > nBloc) nLu = nBloc;
        m_sTexteFlux.resize(nAvant + nLu);
        if (!bOk) {
            m_bErreurFlux = true;
            break;
        }
        if (nLu == 0) break;
        if (nBloc < (1u << 20)) nBloc *= 2;
    }
    m_pDebut = m_p = m_pDebutToken = m_sTexteFlux.data();
    m_pFin = m_pDebut + m_sTexteFlux.size();
}

void CParserJSON::SetJSON(CElementJSON* pclElement) {
    JSON_LibereNoeud(m_pclResultat);
    m_pclResultat = pclElement;
}

CElementJSON* CParserJSON::pclTakeValeur() {
    CElementJSON* p = m_pclResultat;
    m_pclResultat = nullptr;
    return p;
}

// The element's value is new (the empty holder, its storage zeroed) and the
// holder of these types has no initial value and stores the value's bytes
// as they are: it is installed and the bytes written as its setter would,
// without the calls through its table.
template <unsigned char nType, typename T>
CElementJSON* CParserJSON::_pclNouveauScalaire(const T& v, unsigned short wFlags) {
    static_assert(nType == ANYTYPE_KLBOOL || nType == ANYTYPE_KLI4 || nType == ANYTYPE_KLI8 || nType == ANYTYPE_KLR8 ||
                  nType == ANYTYPE_KLCY);
    static const STAnyHolderInfo& s_stInfo = AnyHolder_stInfo(nType);
    auto* pclElement = new (m_pclReserve) CElementJSON(CElementJSON::STValeurLocale{});
    CAny& clValeur = pclElement->clValeurLocale();
    clValeur._SetTable(s_stInfo.pstTable);
    clValeur._SetTypeWord(static_cast<uint16_t>(s_stInfo.nCodeStocke | wFlags));
    std::memcpy(clValeur.pbyGetValeur(), &v, sizeof v);
    return pclElement;
}

// ---------------------------------------------------------------------------
// Scanner

int CParserJSON::_nToken() {
    if (m_pclValeurToken) {
        JSON_LibereNoeud(m_pclValeurToken);
        m_pclValeurToken = nullptr;
    }
    while (m_p < m_pFin) {
        const char c = *m_p;
        m_pDebutToken = m_p;
        switch (c) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            ++m_p;
            continue;
        case '{':
            ++m_p;
            return JSONTOK_ACCOLADE_OUVRANTE;
        case '}':
            ++m_p;
            return JSONTOK_ACCOLADE_FERMANTE;
        case '[':
            ++m_p;
            return JSONTOK_CROCHET_OUVRANT;
        case ']':
            ++m_p;
            return JSONTOK_CROCHET_FERMANT;
        case ',':
            ++m_p;
            return JSONTOK_VIRGULE;
        case ':':
            ++m_p;
            return JSONTOK_DEUX_POINTS;
        case '"':
            ++m_p;
            _LitChaine();
            if (m_bErreur) return JSONTOK_FIN;
            // The value object is made when the string is a value, not a
            // member name (_pclCreeValeurLitterale).
            return JSONTOK_CHAINE;
        case 't':
            // Each word compared at its constant length (inline).
            if (m_pFin - m_p >= 4 && std::memcmp(m_p, "true", 4) == 0) {
                m_p += 4;
                return JSONTOK_TRUE;
            }
            Erreur("bad character");
            return JSONTOK_FIN;
        case 'f':
            if (m_pFin - m_p >= 5 && std::memcmp(m_p, "false", 5) == 0) {
                m_p += 5;
                return JSONTOK_FALSE;
            }
            Erreur("bad character");
            return JSONTOK_FIN;
        case 'n':
            if (m_pFin - m_p >= 4 && std::memcmp(m_p, "null", 4) == 0) {
                m_p += 4;
                return JSONTOK_NULL;
            }
            Erreur("bad character");
            return JSONTOK_FIN;
        default:
            break;
        }
        if (c == '-' || bChiffre(c)) {
            const int nToken = _nLitNombre();
            if (nToken) return nToken;
        }
        // Any other character (a lone minus sign included): bad character.
        Erreur("bad character");
        return JSONTOK_FIN;
    }
    m_pDebutToken = m_p;
    return JSONTOK_FIN;
}

// The token after a value inside a level: a comma or a closing bracket
// straight after it is taken here, anything else by the scanner.
int CParserJSON::_nTokenApresValeur() {
    if (m_p < m_pFin) {
        const char c = *m_p;
        m_pDebutToken = m_p;
        if (c == ',') {
            ++m_p;
            return JSONTOK_VIRGULE;
        }
        if (c == '}') {
            ++m_p;
            return JSONTOK_ACCOLADE_FERMANTE;
        }
        if (c == ']') {
            ++m_p;
            return JSONTOK_CROCHET_FERMANT;
        }
    }
    return _nToken();
}

// Where a member name is expected: a string straight after is read here.
// A name of plain ASCII characters (no escape, no zero) is widened straight
// into the store (m_pszNomLu), the others are read into m_sChaine.
int CParserJSON::_nTokenNom() {
    m_pszNomLu = nullptr;
    if (m_p < m_pFin && *m_p == '"') {
        m_pDebutToken = m_p;
        ++m_p;
        const char* p = m_p;
        while (p < m_pFin && kOctetsNomSimple.ab[static_cast<unsigned char>(*p)]) ++p;
        if (p < m_pFin && *p == '"') {
            const size_t n = static_cast<size_t>(p - m_p);
            auto* psz = static_cast<wchar_t*>(m_pclReserve->pAlloue((n + 1) * sizeof(wchar_t)));
            for (size_t i = 0; i < n; ++i) psz[i] = static_cast<unsigned char>(m_p[i]);
            psz[n] = 0;
            m_pszNomLu = psz;
            m_nNomLu = static_cast<int>(n);
            m_p = p + 1;
            return JSONTOK_CHAINE;
        }
        _LitChaine();
        return m_bErreur ? JSONTOK_FIN : JSONTOK_CHAINE;
    }
    return _nToken();
}

// After a member name: a colon straight after is taken here.
int CParserJSON::_nTokenDeuxPoints() {
    if (m_p < m_pFin && *m_p == ':') {
        m_pDebutToken = m_p;
        ++m_p;
        return JSONTOK_DEUX_POINTS;
    }
    return _nToken();
}

// A number at m_p: an optional minus sign, 0 or a digit 1-9 and digits, then
// a point and digits, then an exponent. The longest match is taken: a point
// or an exponent sign without the digits that must follow is left for the
// next token. 0 (nothing consumed) for a minus sign without a digit.
int CParserJSON::_nLitNombre() {
    const char* p = m_p;
    const bool bMoins = *p == '-';
    if (bMoins) ++p;
    if (p == m_pFin || !bChiffre(*p)) return 0;
    // The integer digits' value, read as they are passed (it wraps beyond
    // 19 digits, where it is not used).
    uint64_t nEntier = 0;
    if (*p == '0') {
        ++p;
    } else {
        p = pLitChiffres(p, m_pFin, nEntier);
    }
    const char* const pPoint = p;
    const auto nEntiers = pPoint - m_p - (bMoins ? 1 : 0);
    // With a fraction: every digit's value, the point left out (it wraps
    // beyond 19 digits, where it is not used), and the fraction's digits.
    uint64_t nTous = nEntier;
    int nDecimales = 0;
    int nToken = JSONTOK_ENTIER;
    if (p + 1 < m_pFin && *p == '.' && bChiffre(p[1])) {
        p = pLitChiffres(p + 1, m_pFin, nTous);
        nDecimales = static_cast<int>(p - pPoint - 1);
        nToken = JSONTOK_REEL;
    }
    if (p < m_pFin && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < m_pFin && (*q == '+' || *q == '-')) ++q;
        if (q < m_pFin && bChiffre(*q)) {
            while (q < m_pFin && bChiffre(*q)) ++q;
            p = q;
            nToken = JSONTOK_REEL_EXPOSANT;
        }
    }
    const size_t nLongueur = static_cast<size_t>(p - m_p);
    if (nToken == JSONTOK_ENTIER && nLongueur <= 18) {
        // The common short integer read here, with the types of ParseEntier:
        // up to 9 characters a 4-byte integer, then an 8-byte one (18
        // characters always fit).
        int64_t n = static_cast<int64_t>(nEntier);
        if (bMoins) n = -n;
        m_p = p;
        if (nLongueur < 10) {
            const int32_t n32 = static_cast<int32_t>(n);
            m_pclValeurToken = _pclNouveauScalaire<ANYTYPE_KLI4>(n32);
        } else {
            m_pclValeurToken = _pclNouveauScalaire<ANYTYPE_KLI8>(n);
        }
        return nToken;
    }
    if (nToken == JSONTOK_REEL && nLongueur > 10) {
        // A longer real with at most 6 decimals is a currency value (R =
        // value x 10^6 in 80 bits); with at most 12 integer digits R fits
        // a 64-bit integer and is made here, as the currency reader would.
        if (nEntiers <= 12 && nDecimales <= 6) {
            static constexpr int64_t anPuissances[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
            int64_t r = static_cast<int64_t>(nTous) * anPuissances[6 - nDecimales];
            if (bMoins) r = -r;
            CMoney stMonetaire;
            const auto u = static_cast<uint64_t>(r);
            for (int k = 0; k < 4; ++k) stMonetaire.m_awMot[k] = static_cast<uint16_t>(u >> (16 * k));
            stMonetaire.m_awMot[4] = r < 0 ? 0xFFFF : 0;
            m_p = p;
            m_pclValeurToken = _pclNouveauScalaire<ANYTYPE_KLCY>(stMonetaire);
            return nToken;
        }
    }
    if (nToken == JSONTOK_REEL && nLongueur <= 10) {
        // A short real (too short to be read as currency) with at most 9
        // digits: the digits as an integer over a power of ten, both exact
        // in a double, give the correctly rounded value the text reader
        // gives.
        static constexpr double adPuissances[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
        double d = static_cast<double>(nTous) / adPuissances[nDecimales];
        if (bMoins) d = -d;
        m_p = p;
        m_pclValeurToken = _pclNouveauScalaire<ANYTYPE_KLR8>(d);
        return nToken;
    }
    // The token's text is ASCII: widened byte by byte, on the stack for the
    // usual short numbers.
    wchar_t aszCourt[64];
    std::wstring sLong;
    wchar_t* pszTexte = aszCourt;
    if (nLongueur >= std::size(aszCourt)) {
        sLong.resize(nLongueur);
        pszTexte = sLong.data();
    }
    for (size_t i = 0; i < nLongueur; ++i) pszTexte[i] = static_cast<unsigned char>(m_p[i]);
    pszTexte[nLongueur] = 0;
    m_p = p;
    m_pclValeurToken = new (m_pclReserve) CElementJSON(CElementJSON::STValeurLocale{});
    CAny& clValeur = m_pclValeurToken->clValeurLocale();
    switch (nToken) {
    case JSONTOK_ENTIER:
        ParseEntier(clValeur, pszTexte);
        break;
    case JSONTOK_REEL:
        ParseReel(clValeur, pszTexte);
        break;
    default:
        ParseForceReel(clValeur, pszTexte);
        break;
    }
    return nToken;
}

// The rest of a string after its opening quote, up to the unescaped closing
// quote; its text, escapes read, in m_sChaine.
void CParserJSON::_LitChaine() {
    if (_bLitChaineUnePasse()) return;
    // A first pass finds the closing quote and what the string holds. A
    // string of ASCII bytes (the usual case) is its own conversion: its bytes
    // are widened in place of the UTF-8 decoding, and without escapes that is
    // all. Without an escaped quote, the raw bytes are the string's bytes:
    // they are decoded in place, without the copy below.
    {
        const char* p = m_p;
        bool bAscii = true;
        bool bEchappe = false;
        bool bGuillemetEchappe = false;
        for (;;) {
            p = pOctetNotable(p, m_pFin, bAscii);
            if (p >= m_pFin || *p == 0) break;
            const char c = *p;
            if (c == '"') break;
            ++p;
            if (c != '\\') {
                bAscii = false;
                continue;
            }
            bEchappe = true;
            if (p >= m_pFin || *p == 0) break;
            if (static_cast<unsigned char>(*p) >= 0x80) bAscii = false;
            if (*p == '"') bGuillemetEchappe = true;
            ++p;
        }
        if (p < m_pFin && *p == '"') {
            const char* pDebut = m_p;
            const size_t n = static_cast<size_t>(p - m_p);
            m_p = p + 1;
            if (bAscii && !bEchappe) {
                m_sChaine.resize(n);
                wchar_t* w = m_sChaine.data();
                for (size_t i = 0; i < n; ++i) w[i] = static_cast<unsigned char>(pDebut[i]);
                return;
            }
            if (_bLitChaineDirecte(pDebut, p)) return;
            if (bAscii) {
                m_sLarge.resize(n);
                wchar_t* w = m_sLarge.data();
                for (size_t i = 0; i < n; ++i) w[i] = static_cast<unsigned char>(pDebut[i]);
                if (!_bLitEchappements()) Erreur("bad escape");
                return;
            }
            if (!bGuillemetEchappe) {
                if (!_bDecodeChaine(pDebut, n)) Erreur("bad escape");
                return;
            }
            m_p = pDebut;
        }
    }
    m_sBrut.clear();
    for (;;) {
        // The run of plain bytes in one append.
        const char* pRun = pOctetNotable(m_p, m_pFin, false);
        m_sBrut.append(m_p, pRun);
        m_p = pRun;
        if (m_p >= m_pFin || *m_p == 0) throw FIN_DANS_CHAINE;
        const char c = *m_p++;
        if (c == '"') break;
        if (c == '\\') {
            if (m_p >= m_pFin || *m_p == 0) throw FIN_DANS_CHAINE;
            const char d = *m_p++;
            // An escaped quote is taken here; every other escape is read
            // after the conversion.
            if (d != '"') m_sBrut.push_back(c);
            m_sBrut.push_back(d);
            continue;
        }
        m_sBrut.push_back(c);
    }
    if (!_bDecodeChaine(m_sBrut.data(), m_sBrut.size())) Erreur("bad escape");
}

namespace {

// One character of a string that is not a plain ASCII byte, as the one-pass
// readings take it: an escape (p[0] == '\\') or a well-formed UTF-8 sequence
// (no overlong form, no surrogate, nothing beyond U+10FFFF). Gives the
// character in c and the bytes read; 0 when the general reading must decide
// (an escape it may refuse, a \u surrogate that is not one half of a pair of
// plain \u escapes, bytes that are not well-formed UTF-8, the full-width
// escape character).
inline __attribute__((always_inline)) int nCaractereDirect(const char* p, const char* pFin, wchar_t& c) {
    const auto nQuatreHexa = [](const char* q) {
        long n = 0;
        for (int k = 0; k < 4; ++k) {
            const int h = nChiffreHexaAscii(static_cast<wchar_t>(static_cast<unsigned char>(q[k])));
            if (h < 0) return -1L;
            n = n * 16 + h;
        }
        return n;
    };
    const unsigned o = static_cast<unsigned char>(*p);
    if (o == '\\') {
        if (pFin - p < 2) return 0;
        switch (p[1]) {
        case '"':
        case '/':
        case '\\': c = static_cast<wchar_t>(p[1]); return 2;
        case 'b': c = 0x08; return 2;
        case 'f': c = 0x0C; return 2;
        case 'n': c = 0x0A; return 2;
        case 'r': c = 0x0D; return 2;
        case 't': c = 0x09; return 2;
        case 'u': {
            if (pFin - p < 6) return 0;
            const long n = nQuatreHexa(p + 2);
            if (n < 0 || (n >= 0xDC00 && n <= 0xDFFF)) return 0;
            if (n >= 0xD800 && n <= 0xDBFF) {
                if (pFin - p < 12 || p[6] != '\\' || p[7] != 'u') return 0;
                const long nBas = nQuatreHexa(p + 8);
                if (nBas < 0xDC00 || nBas > 0xDFFF) return 0;
                c = static_cast<wchar_t>(0x10000 + ((n - 0xD800) << 10) + (nBas - 0xDC00));
                return 12;
            }
            c = static_cast<wchar_t>(n);
            return 6;
        }
        default: return 0;
        }
    }
    int nSuite;
    unsigned long cp;
    if (o >= 0xC2 && o <= 0xDF) {
        nSuite = 1;
        cp = o & 0x1F;
    } else if (o >= 0xE0 && o <= 0xEF) {
        nSuite = 2;
        cp = o & 0x0F;
    } else if (o >= 0xF0 && o <= 0xF4) {
        nSuite = 3;
        cp = o & 0x07;
    } else {
        return 0;
    }
    if (pFin - p <= nSuite) return 0;
    for (int i = 1; i <= nSuite; ++i) {
        const unsigned d = static_cast<unsigned char>(p[i]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    if ((nSuite == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (nSuite == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    if (cp == static_cast<unsigned long>(ECHAPPEMENT_PLEINE_CHASSE)) return 0;
    c = static_cast<wchar_t>(cp);
    return nSuite + 1;
}

}  // namespace

// Reads the bytes of a string [p, pFin) (its closing quote excluded), escapes
// included, straight into m_sChaine in one pass. False, m_sChaine left to be
// rebuilt, when the string needs the general reading: bytes that are not
// well-formed UTF-8, the full-width escape character, an escape that the
// general reading refuses or a \u surrogate that is not one half of a pair
// of plain \u escapes. On well-formed text both readings give the same
// characters.
bool CParserJSON::_bLitChaineDirecte(const char* p, const char* pFin) {
    // No more characters than bytes.
    m_sChaine.resize(static_cast<size_t>(pFin - p));
    wchar_t* const wDebut = m_sChaine.data();
    wchar_t* w = wDebut;
    while (p < pFin) {
        const unsigned c = static_cast<unsigned char>(*p);
        if (c < 0x80 && c != '\\') {
            *w++ = static_cast<wchar_t>(c);
            ++p;
            continue;
        }
        const int nLu = nCaractereDirect(p, pFin, *w);
        if (!nLu) return false;
        ++w;
        p += nLu;
    }
    m_sChaine.resize(static_cast<size_t>(w - wDebut));
    return true;
}

// Reads the string at m_p (after its opening quote) in one pass up to its
// closing quote, decoding as it goes: true with its text in m_sChaine and
// m_p after the quote. False, m_p unchanged, when the string needs the
// general reading: the text ends (or a zero byte comes) before the closing
// quote, bytes that are not well-formed UTF-8, the full-width escape
// character, an escape that the general reading refuses or a \u surrogate
// that is not one half of a pair of plain \u escapes. The escapes are taken
// as the first pass of the general reading takes them, so the closing quote
// and the characters are those of the general reading.
bool CParserJSON::_bLitChaineUnePasse() {
    const char* p = m_p;
    const char* const pFin = m_pFin;
    size_t nCapacite = m_sChaine.size();
    if (nCapacite < 64) {
        nCapacite = 64;
        m_sChaine.resize(nCapacite);
    }
    wchar_t* w = m_sChaine.data();
    size_t k = 0;
    for (;;) {
        // Room for the 16 characters a step writes at most.
        if (k + 16 > nCapacite) {
            nCapacite *= 2;
            m_sChaine.resize(nCapacite);
            w = m_sChaine.data();
        }
#ifdef __SSE2__
        if (pFin - p >= 16) {
            // Sixteen bytes widened at once; those up to the first one that
            // is not a plain ASCII byte are kept.
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i m = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
                _mm_cmpeq_epi8(v, _mm_setzero_si128()));
            const unsigned nMasque =
                static_cast<unsigned>(_mm_movemask_epi8(m)) | static_cast<unsigned>(_mm_movemask_epi8(v));
            const __m128i z = _mm_setzero_si128();
            const __m128i vBas = _mm_unpacklo_epi8(v, z);
            const __m128i vHaut = _mm_unpackhi_epi8(v, z);
            auto* pw = reinterpret_cast<__m128i*>(w + k);
            _mm_storeu_si128(pw, _mm_unpacklo_epi16(vBas, z));
            _mm_storeu_si128(pw + 1, _mm_unpackhi_epi16(vBas, z));
            _mm_storeu_si128(pw + 2, _mm_unpacklo_epi16(vHaut, z));
            _mm_storeu_si128(pw + 3, _mm_unpackhi_epi16(vHaut, z));
            const unsigned nPlats = nMasque ? static_cast<unsigned>(__builtin_ctz(nMasque)) : 16u;
            k += nPlats;
            p += nPlats;
            if (nPlats == 16) continue;
        }
#endif
        if (p >= pFin) return false;
        const unsigned c = static_cast<unsigned char>(*p);
        if (c == '"') {
            m_p = p + 1;
            m_sChaine.resize(k);
            return true;
        }
        if (c == 0) return false;
        if (c < 0x80 && c != '\\') {
            w[k++] = static_cast<wchar_t>(c);
            ++p;
            continue;
        }
        const int nLu = nCaractereDirect(p, pFin, w[k]);
        if (!nLu) return false;
        ++k;
        p += nLu;
    }
}

namespace {

// Decodes n bytes of UTF-8 into out (room for n characters: a byte gives at
// most one), the way a strict decoder that replaces errors reads them: a
// well-formed sequence gives its character; otherwise the longest start of
// a well-formed sequence found there (or the one bad byte) gives one U+FFFD
// and reading goes on at the byte that broke it, so a bad lead byte never
// takes the character after it. Returns the characters written.
size_t nDecodeUTF8RemplaceJSON(const unsigned char* p, size_t n, wchar_t* out) {
    constexpr wchar_t kREMPLACEMENT = 0xFFFD;
    size_t k = 0;
    size_t i = 0;
    while (i < n) {
        const unsigned b = p[i];
        if (b < 0x80) {
            out[k++] = static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        int nSuite;
        unsigned cp;
        // The range the first continuation byte must lie in (it excludes
        // overlong forms, surrogates and values beyond U+10FFFF).
        unsigned nMin = 0x80, nMax = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            nSuite = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            nSuite = 2;
            cp = b & 0x0F;
            if (b == 0xE0) nMin = 0xA0;
            if (b == 0xED) nMax = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            nSuite = 3;
            cp = b & 0x07;
            if (b == 0xF0) nMin = 0x90;
            if (b == 0xF4) nMax = 0x8F;
        } else {
            out[k++] = kREMPLACEMENT;
            ++i;
            continue;
        }
        size_t j = i + 1;
        int nLus = 0;
        for (; nLus < nSuite && j < n; ++nLus, ++j) {
            const unsigned d = p[j];
            if (d < (nLus == 0 ? nMin : 0x80u) || d > (nLus == 0 ? nMax : 0xBFu)) break;
            cp = (cp << 6) | (d & 0x3F);
        }
        out[k++] = nLus == nSuite ? static_cast<wchar_t>(cp) : kREMPLACEMENT;
        i = j;
    }
    return k;
}

}  // namespace

// Converts the raw bytes from UTF-8 (bytes that are not well-formed UTF-8
// give U+FFFD, see above) and reads the escapes. False for an unknown
// escape, a \u escape without four hexadecimal digits and a surrogate that
// is not one half of a pair of \u escapes (a pair gives its one character).
bool CParserJSON::_bDecodeChaine(const char* pBrut, size_t nTailleBrut) {
    m_sLarge.resize(nTailleBrut);
    const size_t k =
        nDecodeUTF8RemplaceJSON(reinterpret_cast<const unsigned char*>(pBrut), nTailleBrut, m_sLarge.data());
    m_sLarge.resize(k);
    return _bLitEchappements();
}

// Reads the escapes of m_sLarge into m_sChaine.
bool CParserJSON::_bLitEchappements() {
    const std::wstring& s = m_sLarge;
    m_sChaine.clear();
    m_sChaine.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (!bEchappement(c)) {
            // The run up to the next escape in one append.
            size_t j = i + 1;
            while (j < s.size() && !bEchappement(s[j])) ++j;
            m_sChaine.append(s.data() + i, j - i);
            i = j - 1;
            continue;
        }
        if (i + 1 >= s.size()) return false;
        const wchar_t d = s[i + 1];
        wchar_t r;
        switch (d) {
        case L'"':
        case L'/':
        case L'\\':
            r = d;
            break;
        case L'b':
            r = 0x08;
            break;
        case L'f':
            r = 0x0C;
            break;
        case L'n':
            r = 0x0A;
            break;
        case L'r':
            r = 0x0D;
            break;
        case L't':
            r = 0x09;
            break;
        case L'u': {
            const long n = nUnite(s.data(), s.size(), i + 2);
            if (n < 0) return false;
            i += 5;
            if (n >= 0xDC00 && n <= 0xDFFF) return false;
            if (n >= 0xD800 && n <= 0xDBFF) {
                // The low half must follow as the next escape.
                if (i + 2 >= s.size() || !bEchappement(s[i + 1]) || s[i + 2] != L'u') return false;
                const long nBas = nUnite(s.data(), s.size(), i + 3);
                if (nBas < 0xDC00 || nBas > 0xDFFF) return false;
                i += 6;
                m_sChaine.push_back(static_cast<wchar_t>(0x10000 + ((n - 0xD800) << 10) + (nBas - 0xDC00)));
                continue;
            }
            m_sChaine.push_back(static_cast<wchar_t>(n));
            continue;
        }
        default:
            return false;
        }
        m_sChaine.push_back(r);
        ++i;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Parser

CElementJSON* CParserJSON::_pclCreeValeurLitterale(int nToken) {
    if (nToken != JSONTOK_TRUE && nToken != JSONTOK_FALSE && nToken != JSONTOK_NULL && nToken != JSONTOK_CHAINE) {
        // A number: its element was made by the scanner.
        CElementJSON* p = m_pclValeurToken;
        m_pclValeurToken = nullptr;
        return p;
    }
    if (nToken == JSONTOK_TRUE || nToken == JSONTOK_FALSE) {
        // The boolean holder keeps a 4-byte word.
        const int32_t b = nToken == JSONTOK_TRUE ? 1 : 0;
        return _pclNouveauScalaire<ANYTYPE_KLBOOL>(b);
    }
    if (nToken == JSONTOK_NULL) {
        const int32_t n = 0;
        return _pclNouveauScalaire<ANYTYPE_KLI4>(n, ANY_FLAG_NULL);
    }
    return _pclCreeChaine();
}

namespace {
// The key of a short string (n characters, 1 to kCHAINE_PARTAGEE_MAX) for
// the table of shared strings: its bytes taken eight at a time in two
// chains that do not wait on each other (a multiplication per character in
// one chain was most of the lookup's time), then mixed into 32 bits.
unsigned nCleChaine(const wchar_t* psz, size_t n) {
    static_assert(sizeof(wchar_t) == 4, "the tail is one character of four bytes");
    constexpr uint64_t kMULT = 0x9E3779B97F4A7C15ull;
    const char* p = reinterpret_cast<const char*>(psz);
    const size_t nOctets = n * sizeof(wchar_t);
    uint64_t h1 = n, h2 = 0;
    size_t i = 0;
    for (; i + 16 <= nOctets; i += 16) {
        uint64_t a, b;
        std::memcpy(&a, p + i, 8);
        std::memcpy(&b, p + i + 8, 8);
        h1 = (h1 ^ a) * kMULT;
        h2 = (h2 ^ b) * kMULT;
    }
    if (i + 8 <= nOctets) {
        uint64_t a;
        std::memcpy(&a, p + i, 8);
        h1 = (h1 ^ a) * kMULT;
        i += 8;
    }
    if (i < nOctets) {
        uint32_t a;
        std::memcpy(&a, p + i, 4);
        h2 = (h2 ^ a) * kMULT;
    }
    const uint64_t h = (h1 ^ (h2 >> 29) ^ (h2 << 3)) * kMULT;
    return static_cast<unsigned>(h >> 32);
}

// The new empty value of an element becomes a wide string holding the
// counted buffer pData (null: the empty string), whose count it takes over:
// the holder keeps the buffer's handle in the storage (AnyHolder.h), as its
// setter and its copy would leave it.
void InstalleChaine(CAny& clValeur, wchar_t* pData) {
    static const STAnyHolderInfo& s_stInfo = AnyHolder_stInfo(ANYTYPE_KLDSTRW);
    clValeur._SetTable(s_stInfo.pstTable);
    clValeur._SetTypeWord(s_stInfo.nCodeStocke);
    std::memcpy(clValeur.pbyGetValeur(), &pData, sizeof pData);
}
}  // namespace

CElementJSON* CParserJSON::_pclCreeChaine() {
    const size_t n = m_sChaine.size();
    STChainePartagee* pstCase = nullptr;
    unsigned nCle = 0;
    if (n > 0 && n <= kCHAINE_PARTAGEE_MAX) {
        nCle = nCleChaine(m_sChaine.data(), n);
        if (!m_pstChainesPartagees) {
            const size_t nTaille = kNB_CHAINES_PARTAGEES * sizeof(STChainePartagee);
            m_pstChainesPartagees = static_cast<STChainePartagee*>(m_pclReserve->pAlloue(nTaille));
            std::memset(m_pstChainesPartagees, 0, nTaille);
        }
        pstCase = &m_pstChainesPartagees[(nCle ^ (nCle >> 13)) & (kNB_CHAINES_PARTAGEES - 1)];
        // Compared in place: the texts are short, most often a few
        // characters, where a call costs more than the loop.
        const auto bEgale = [&] {
            for (size_t i = 0; i < n; ++i)
                if (pstCase->psz[i] != m_sChaine[i]) return false;
            return true;
        };
        if (pstCase->psz && pstCase->nCle == nCle && pstCase->nLongueur == n && bEgale()) {
            // The same text as a string made earlier by this parse (still
            // in its tree): its buffer is shared, one count more.
            auto* pclElement = new (m_pclReserve) CElementJSON(CElementJSON::STValeurLocale{});
            CBaseStrMem::s_AddRef(pstCase->psz);
            InstalleChaine(pclElement->clValeurLocale(), const_cast<wchar_t*>(pstCase->psz));
            return pclElement;
        }
    }
    auto* pclElement = new (m_pclReserve) CElementJSON(CElementJSON::STValeurLocale{});
    // The characters copied into a buffer of their length: the string may
    // hold a U+0000. A text too long for a string leaves it empty.
    CXYString<wchar_t> sTexte;
    try {
        if (n > 0 && sTexte.nSetLength(static_cast<int>(n)) == 0) {
            std::memcpy(sTexte.pGetBuffer(), m_sChaine.data(), n * sizeof(wchar_t));
            sTexte.SetUtilLength(static_cast<int>(n));
        }
    } catch (...) {
        JSON_LibereNoeud(pclElement);
        throw;
    }
    wchar_t* pData = sTexte.pDetache();
    InstalleChaine(pclElement->clValeurLocale(), pData);
    if (pstCase && pData) *pstCase = {pData, static_cast<unsigned>(n), nCle};
    return pclElement;
}

void CParserJSON::_PrendNom() {
    STNiveau& n = m_tabNiveaux.back();
    if (m_pszNomLu) {
        n.pszNom = m_pszNomLu;
        n.nLongueurNom = m_nNomLu;
        return;
    }
    const CNomMembreJSON::STEnReserve stNom =
        CNomMembreJSON::s_stCopieEnReserve(m_sChaine.data(), m_sChaine.size(), m_pclReserve);
    n.pszNom = stNom.pszNom;
    n.nLongueurNom = stNom.nLongueur;
}

template <typename T>
CElementJSON* CParserJSON::_pclNouveauConteneur(T* pclConteneur) {
    try {
        return new (m_pclReserve) CElementJSON(pclConteneur);
    } catch (...) {
        JSON_LibereNoeud(pclConteneur);
        throw;
    }
}

bool CParserJSON::_bEntrees(int nDelta) {
    if (m_nEntrees + nDelta >= PILE_MAX) {
        Erreur("parser stack exhausted");
        return false;
    }
    m_nEntrees += nDelta;
    return true;
}

CElementJSON* CParserJSON::_pclFermeNiveau() {
    STNiveau& n = m_tabNiveaux.back();
    CElementJSON* p = n.pclElement;
    // The level's items go into its container in one step, sized once.
    CAddRefRelease* const* ppDebut = m_tabEnfants.data() + n.nDebut;
    const size_t nNb = m_tabEnfants.size() - n.nDebut;
    if (n.bObjet) {
        p->pclGetObjet()->ReprendMembres(ppDebut, nNb, m_pclReserve);
    } else {
        p->pclGetTableau()->ReprendElements(ppDebut, nNb, m_pclReserve);
    }
    m_tabEnfants.resize(n.nDebut);
    m_nEntrees -= n.nEntrees;
    m_tabNiveaux.pop_back();
    return p;
}

void CParserJSON::_LibereNiveaux() {
    while (!m_tabEnfants.empty()) {
        CAddRefRelease* p = m_tabEnfants.back();
        m_tabEnfants.pop_back();
        JSON_LibereNoeud(p);
    }
    while (!m_tabNiveaux.empty()) {
        CElementJSON* p = m_tabNiveaux.back().pclElement;
        m_tabNiveaux.pop_back();
        JSON_LibereNoeud(p);
    }
    m_nEntrees = 0;
}

bool CParserJSON::bParse() {
    m_pstChainesPartagees = nullptr;
    m_tabNiveaux.reserve(PILE_INITIALE);
    m_tabEnfants.reserve(PILE_INITIALE);
    if (m_pclFlux) _LitFlux();
    try {
        _Analyse();
    } catch (int) {
        // The text ended inside a string (the token that started it is the
        // string's opening quote).
        Erreur("unterminated string");
    }
    // A stream that failed part-way gave only part of the text.
    if (m_bErreurFlux && !m_bErreur) {
        m_pDebutToken = m_pFin;
        Erreur("stream read failed");
    }
    _LibereNiveaux();
    if (!m_bErreur) return true;
    JSON_LibereNoeud(m_pclResultat);
    m_pclResultat = nullptr;
    return false;
}

// The stack's entries follow those of the grammar's LALR(1) parser: its
// first state, one per open "[" or "{", two more for the pending member
// name and colon, one more for the list (and one for its comma) once a level
// has a first item, and one for the token being shifted, a closing bracket
// included.
void CParserJSON::_Analyse() {
    m_nEntrees = 1;
    int nToken = _nToken();
    for (;;) {
        if (m_bErreur) return;
        // A value starts with nToken.
        CElementJSON* pclValeur = nullptr;
        switch (nToken) {
        case JSONTOK_CHAINE:
        case JSONTOK_ENTIER:
        case JSONTOK_REEL:
        case JSONTOK_REEL_EXPOSANT:
        case JSONTOK_TRUE:
        case JSONTOK_FALSE:
        case JSONTOK_NULL:
            if (m_nEntrees + 1 >= PILE_MAX) {
                Erreur("parser stack exhausted");
                return;
            }
            pclValeur = _pclCreeValeurLitterale(nToken);
            break;
        case JSONTOK_CROCHET_OUVRANT:
        case JSONTOK_ACCOLADE_OUVRANTE: {
            if (!_bEntrees(1)) return;
            const bool bObjet = nToken == JSONTOK_ACCOLADE_OUVRANTE;
            CElementJSON* pclConteneur =
                bObjet ? _pclNouveauConteneur(new (m_pclReserve) CObjetJSON)
                       : _pclNouveauConteneur(new (m_pclReserve) CTableauJSON);
            try {
                m_tabNiveaux.push_back({pclConteneur, bObjet, 1, m_tabEnfants.size(), nullptr, 0});
            } catch (...) {
                m_nEntrees -= 1;
                JSON_LibereNoeud(pclConteneur);
                throw;
            }
            nToken = bObjet ? _nTokenNom() : _nToken();
            if (m_bErreur) return;
            if (nToken == (bObjet ? JSONTOK_ACCOLADE_FERMANTE : JSONTOK_CROCHET_FERMANT)) {
                if (!_bEntrees(1)) return;  // the closing token, shifted before the reduction
                m_tabNiveaux.back().nEntrees += 1;
                pclValeur = _pclFermeNiveau();
                break;
            }
            if (bObjet) {
                // The first member's name and colon.
                if (nToken != JSONTOK_CHAINE) return Erreur("syntax error");
                if (!_bEntrees(2)) return;
                m_tabNiveaux.back().nEntrees += 2;
                _PrendNom();
                if (_nTokenDeuxPoints() != JSONTOK_DEUX_POINTS) return Erreur("syntax error");
                nToken = _nToken();
            }
            continue;
        }
        default:
            return Erreur("syntax error");
        }

        // A value is complete: it closes levels as long as their closing
        // token follows.
        for (;;) {
            if (m_tabNiveaux.empty()) {
                // The document is one value followed by the end of the text.
                try {
                    nToken = _nToken();
                } catch (...) {
                    JSON_LibereNoeud(pclValeur);
                    throw;
                }
                if (nToken != JSONTOK_FIN || m_bErreur) {
                    JSON_LibereNoeud(pclValeur);
                    return Erreur("syntax error");
                }
                SetJSON(pclValeur);
                return;
            }
            STNiveau& n = m_tabNiveaux.back();
            // The item waits with those of its level until the level closes.
            CAddRefRelease* pclItem = pclValeur;
            try {
                if (n.bObjet)
                    pclItem = new (m_pclReserve) CMembreJSON({n.pszNom, n.nLongueurNom}, pclValeur);
                m_tabEnfants.push_back(pclItem);
            } catch (...) {
                JSON_LibereNoeud(pclItem);
                throw;
            }
            pclValeur = nullptr;
            // The level now holds its list: the name and colon are gone.
            m_nEntrees += 2 - n.nEntrees;
            n.nEntrees = 2;
            const int nFermant = n.bObjet ? JSONTOK_ACCOLADE_FERMANTE : JSONTOK_CROCHET_FERMANT;
            nToken = _nTokenApresValeur();
            if (m_bErreur) return;
            if (nToken == JSONTOK_VIRGULE) {
                if (!_bEntrees(1)) return;
                n.nEntrees = 3;
                nToken = n.bObjet ? _nTokenNom() : _nToken();
                if (m_bErreur) return;
                // One trailing comma is allowed.
                if (nToken == nFermant) {
                    if (!_bEntrees(1)) return;
                    n.nEntrees += 1;
                    pclValeur = _pclFermeNiveau();
                    continue;
                }
                if (n.bObjet) {
                    if (nToken != JSONTOK_CHAINE) return Erreur("syntax error");
                    if (!_bEntrees(2)) return;
                    n.nEntrees = 5;
                    _PrendNom();
                    if (_nTokenDeuxPoints() != JSONTOK_DEUX_POINTS) return Erreur("syntax error");
                    nToken = _nToken();
                }
                break;
            }
            if (nToken == nFermant) {
                if (!_bEntrees(1)) return;
                n.nEntrees += 1;
                pclValeur = _pclFermeNiveau();
                continue;
            }
            return Erreur("syntax error");
        }
    }
}
