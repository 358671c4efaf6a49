// The SQL engine's JSON reader: a validating recursive-descent reader over
// UTF-8 text ending at the first zero byte. It builds nothing: it reports
// each value to a handler (objects and arrays when they start, strings,
// numbers and literals when they end) and stops at the first error, or as
// soon as the handler answers false. Objects and arrays nest at most 199
// deep. The UTF-8 check looks at the lead byte's length and the
// continuation bytes only (five- and six-byte forms, overlong forms and
// encoded surrogates pass).
#pragma once
#include <locale.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <string>

// The reader's error codes (messages 9802 to 9823 of the module).
enum EJSONReaderError : int32_t {
    JSONERR_VIDE = 0,                 // empty text or white space only
    JSONERR_APRES_RACINE = 1,         // characters after the root value
    JSONERR_VALEUR = 2,               // not a valid value
    JSONERR_SURROGATE = 3,            // high surrogate without its low half
    JSONERR_ECHAPPEMENT = 4,          // unknown escape letter
    JSONERR_CHAINE_OUVERTE = 5,       // string not closed
    JSONERR_UTF8 = 6,                 // invalid UTF-8 sequence
    JSONERR_CONTROLE = 7,             // control character inside a string
    JSONERR_OBJET_SEPARATEUR = 8,     // neither , nor } after a member
    JSONERR_OBJET_NOM = 9,            // member name not a string
    JSONERR_OBJET_DEUX_POINTS = 10,   // : missing after a member name
    JSONERR_TABLEAU_SEPARATEUR = 11,  // neither , nor ] after an element
    JSONERR_FRACTION = 12,            // no digit after the decimal point
    JSONERR_EXPOSANT = 13,            // no digit in the exponent
    JSONERR_HEXA = 14,                // not hexadecimal in \u
    JSONERR_NOMBRE_TROP_GRAND = 15,   // exponent minus fraction digits above 308
    JSONERR_PROFONDEUR = 16,          // nested too deep
    JSONERR_INCONNUE = 17,
    JSONERR_ZERO_INITIAL = 18,        // a leading zero followed by a digit
};

// The kind of a reported value.
enum EJSONGenre : int32_t { JSONGENRE_AUCUN = 0, JSONGENRE_OBJET = 2, JSONGENRE_TABLEAU = 3, JSONGENRE_SCALAIRE = 4 };

// A handler that builds: it hears each value with its content (strings and
// keys as their raw body, numbers as values, reals with their text too).
template <typename T>
concept CJSONHandlerDetail = requires(T& h, const char* p, double d) {
    h.StartObject();
    h.EndObject();
    h.StartArray();
    h.EndArray();
    h.Null();
    h.Bool(true);
    h.RawString(p, 0);
    h.RawKey(p, 0);
    h.NumberUnsigned64(uint64_t{0});
    h.NumberSigned64(int64_t{0});
    h.NumberDouble(d, p, 0);
};

// THandler::bValeur(EJSONGenre), or the detailed callbacks above, answer
// whether to go on.
template <typename THandler, typename TIter = const char*>
class JSONReader {
public:
    static constexpr int PROFONDEUR_MAX = 200;

    JSONReader(THandler& clHandler, TIter p) : m_clHandler(clHandler), m_pDebut(p), m_p(p), m_pDebutLigne(p) {}

    // The whole text is one value with white space around it.
    bool bLit() {
        __SkipWhitespace();
        if (!*m_p) return _bErreur(JSONERR_VIDE);
        if (!__bParseValue()) return false;
        __SkipWhitespace();
        if (*m_p) return _bErreur(JSONERR_APRES_RACINE);
        return true;
    }

    void __SkipWhitespace() {
        for (;; ++m_p) {
            const char c = *m_p;
            if (c == '\n') {
                ++m_nLigne;
                m_pDebutLigne = m_p + 1;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
        }
    }

    // True when one value was read and the handler wants to go on.
    bool __bParseValue() {
        switch (*m_p) {
            case 'f': return _bLitteral("false");
            case 't': return _bLitteral("true");
            case 'n': return _bLitteral("null");
            case '"':
                if (!_bChaine()) return false;
                if constexpr (CJSONHandlerDetail<THandler>)
                    return _bSuite(m_clHandler.RawString(m_pCorps, m_nCorps));
                else
                    return _bRapporte(JSONGENRE_SCALAIRE);
            case '{': return _bObjet();
            case '[': return _bTableau();
            default: return _bNombre();
        }
    }

    EJSONReaderError eGetErreur() const { return m_eErreur; }
    int nGetLigne() const { return m_nLigne; }
    // The 1-based column, in UTF-8 characters from the start of the line.
    int nGetColonne() const {
        int n = 1;
        for (TIter p = m_pDebutLigne; p < m_p; ++p)
            if ((static_cast<uint8_t>(*p) & 0xC0) != 0x80) ++n;
        return n;
    }
    TIter pGetPosition() const { return m_p; }

private:
    bool _bErreur(EJSONReaderError e) {
        m_eErreur = e;
        return false;
    }
    bool _bSuite(bool b) {
        if (b) return true;
        m_eErreur = JSONERR_INCONNUE;
        return false;
    }
    bool _bRapporte(EJSONGenre e) {
        if constexpr (CJSONHandlerDetail<THandler>) {
            switch (e) {
                case JSONGENRE_OBJET: return _bSuite(m_clHandler.StartObject());
                case JSONGENRE_TABLEAU: return _bSuite(m_clHandler.StartArray());
                default: return _bSuite(m_clHandler.Null());
            }
        } else {
            if (m_clHandler.bValeur(e)) return true;
        }
        m_eErreur = JSONERR_INCONNUE;
        return false;
    }
    bool _bLitteral(const char* psz) {
        const char c0 = *psz;
        TIter p = m_p;
        for (; *psz; ++psz, ++p)
            if (*p != *psz) return _bErreur(JSONERR_VALEUR);
        m_p = p;
        if constexpr (CJSONHandlerDetail<THandler>) {
            if (c0 == 'n') return _bSuite(m_clHandler.Null());
            return _bSuite(m_clHandler.Bool(c0 == 't'));
        }
        return _bRapporte(JSONGENRE_SCALAIRE);
    }
    static int _nHexa(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    }
    // Four hexadecimal digits after \u (m_p on the first); -1 on error.
    int _nHexa4() {
        int n = 0;
        for (int i = 0; i < 4; ++i, ++m_p) {
            const int d = _nHexa(*m_p);
            if (d < 0) return -1;
            n = n << 4 | d;
        }
        return n;
    }
    // A string (m_p on its opening quote); m_p ends after the closing quote.
    bool _bChaine() {
        // The length of a UTF-8 character by its lead byte >> 2 (0: cannot
        // start a character).
        static const uint8_t tabLongueur[64] = {
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5, 6};
        ++m_p;
        m_pCorps = &*m_p;
        for (;;) {
            const uint8_t c = static_cast<uint8_t>(*m_p);
            if (c == '"') {
                m_nCorps = static_cast<int32_t>(m_p - m_pCorps);
                ++m_p;
                return true;
            }
            if (c == 0) return _bErreur(JSONERR_CHAINE_OUVERTE);
            if (c < 0x20) return _bErreur(JSONERR_CONTROLE);
            if (c == '\\') {
                ++m_p;
                const char e = *m_p;
                if (e == '"' || e == '/' || e == '\\' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') {
                    ++m_p;
                    continue;
                }
                if (e != 'u') return _bErreur(e ? JSONERR_ECHAPPEMENT : JSONERR_CHAINE_OUVERTE);
                ++m_p;
                const int n = _nHexa4();
                if (n < 0) return _bErreur(JSONERR_HEXA);
                if (n >= 0xD800 && n <= 0xDBFF) {
                    if (m_p[0] != '\\' || m_p[1] != 'u') return _bErreur(JSONERR_SURROGATE);
                    m_p += 2;
                    const int b = _nHexa4();
                    if (b < 0) return _bErreur(JSONERR_HEXA);
                    if (b < 0xDC00 || b > 0xDFFF) return _bErreur(JSONERR_SURROGATE);
                }
                continue;
            }
            const int n = tabLongueur[c >> 2];
            if (n == 0) return _bErreur(JSONERR_UTF8);
            ++m_p;
            for (int i = 1; i < n; ++i, ++m_p)
                if ((static_cast<uint8_t>(*m_p) & 0xC0) != 0x80) return _bErreur(JSONERR_UTF8);
        }
    }
    static bool _bChiffre(char c) { return c >= '0' && c <= '9'; }
    bool _bNombre() {
        TIter p = m_p;
        const TIter pDebut = m_p;
        const bool bMoins = *p == '-';
        uint64_t nEntier = 0;
        bool bReel = false;
        if (bMoins) ++p;
        if (*p == '0') {
            ++p;
            if (_bChiffre(*p)) {
                m_p = p;
                return _bErreur(JSONERR_ZERO_INITIAL);
            }
        } else if (*p >= '1' && *p <= '9') {
            uint64_t n = 0;
            for (; _bChiffre(*p); ++p) {
                const unsigned d = static_cast<unsigned>(*p - '0');
                if (n > 1844674407370955161ull || (n == 1844674407370955161ull && d > 5)) {
                    // Beyond 64 bits: the number goes on as a real.
                    bReel = true;
                    while (_bChiffre(*p)) ++p;
                    break;
                }
                n = n * 10 + d;
            }
            nEntier = n;
        } else {
            return _bErreur(JSONERR_VALEUR);
        }
        int nFraction = 0;
        if (*p == '.') {
            ++p;
            if (!_bChiffre(*p)) {
                m_p = p;
                return _bErreur(JSONERR_FRACTION);
            }
            bReel = true;
            for (; _bChiffre(*p); ++p) ++nFraction;
        }
        if (*p == 'e' || *p == 'E') {
            ++p;
            bool bNegatif = false;
            if (*p == '+' || *p == '-') bNegatif = *p++ == '-';
            if (!_bChiffre(*p)) {
                m_p = p;
                return _bErreur(JSONERR_EXPOSANT);
            }
            int64_t nExposant = 0;
            for (; _bChiffre(*p); ++p)
                if (nExposant < 100000000) nExposant = nExposant * 10 + (*p - '0');
            if (bNegatif) nExposant = -nExposant;
            if (nExposant - nFraction > 308) {
                m_p = p;
                return _bErreur(JSONERR_NOMBRE_TROP_GRAND);
            }
            bReel = true;
        }
        m_p = p;
        if constexpr (CJSONHandlerDetail<THandler>) {
            // Integers; a negative beyond -2^63 is a real.
            if (!bReel && !bMoins) return _bSuite(m_clHandler.NumberUnsigned64(nEntier));
            if (!bReel && nEntier <= (1ull << 63))
                return _bSuite(m_clHandler.NumberSigned64(static_cast<int64_t>(0 - nEntier)));
            const double dValeur = _dReel(&*pDebut, static_cast<size_t>(p - pDebut));
            return _bSuite(m_clHandler.NumberDouble(dValeur, &*pDebut, static_cast<int32_t>(p - pDebut)));
        } else {
            (void)bMoins;
            (void)pDebut;
            (void)bReel;
            (void)nEntier;
            return _bRapporte(JSONGENRE_SCALAIRE);
        }
    }
    // The nearest double to a checked number text, in the C locale (a
    // value beyond the double range gives an infinity, a tiny one 0).
    static double _dReel(const char* p, size_t n) {
        static const locale_t locC = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        char tab[64];
        std::string s;
        const char* psz = tab;
        if (n < sizeof tab) {
            std::memcpy(tab, p, n);
            tab[n] = 0;
        } else {
            s.assign(p, n);
            psz = s.c_str();
        }
        return strtod_l(psz, nullptr, locC);
    }
    bool _bObjet() {
        if (++m_nProfondeur > PROFONDEUR_MAX) return _bErreur(JSONERR_PROFONDEUR);
        if (!_bRapporte(JSONGENRE_OBJET)) return false;
        ++m_p;
        __SkipWhitespace();
        if (*m_p == '}') {
            ++m_p;
            --m_nProfondeur;
            return _bFin(true);
        }
        for (;;) {
            if (*m_p != '"') return _bErreur(JSONERR_OBJET_NOM);
            if (!_bChaine()) return false;
            if constexpr (CJSONHandlerDetail<THandler>)
                if (!_bSuite(m_clHandler.RawKey(m_pCorps, m_nCorps))) return false;
            __SkipWhitespace();
            if (*m_p != ':') return _bErreur(JSONERR_OBJET_DEUX_POINTS);
            ++m_p;
            __SkipWhitespace();
            if (!__bParseValue()) return false;
            __SkipWhitespace();
            if (*m_p == '}') {
                ++m_p;
                --m_nProfondeur;
                return _bFin(true);
            }
            if (*m_p != ',') return _bErreur(JSONERR_OBJET_SEPARATEUR);
            ++m_p;
            __SkipWhitespace();
        }
    }
    bool _bFin(bool bObjet) {
        if constexpr (CJSONHandlerDetail<THandler>)
            return _bSuite(bObjet ? m_clHandler.EndObject() : m_clHandler.EndArray());
        (void)bObjet;
        return true;
    }
    bool _bTableau() {
        if (++m_nProfondeur > PROFONDEUR_MAX) return _bErreur(JSONERR_PROFONDEUR);
        if (!_bRapporte(JSONGENRE_TABLEAU)) return false;
        ++m_p;
        __SkipWhitespace();
        if (*m_p == ']') {
            ++m_p;
            --m_nProfondeur;
            return _bFin(false);
        }
        for (;;) {
            if (!__bParseValue()) return false;
            __SkipWhitespace();
            if (*m_p == ']') {
                ++m_p;
                --m_nProfondeur;
                return _bFin(false);
            }
            if (*m_p != ',') return _bErreur(JSONERR_TABLEAU_SEPARATEUR);
            ++m_p;
            __SkipWhitespace();
        }
    }

    THandler& m_clHandler;
    TIter m_pDebut;
    TIter m_p;
    int m_nLigne = 1;
    TIter m_pDebutLigne;
    // The body of the last string read.
    const char* m_pCorps = nullptr;
    int32_t m_nCorps = 0;
    int m_nProfondeur = 1;
    EJSONReaderError m_eErreur = JSONERR_INCONNUE;
};

// The handler of IS JSON: records the kind of the top-level value.
class TypeHandler {
public:
    explicit TypeHandler(bool bContinue) : m_bContinue(bContinue) {}
    bool bValeur(EJSONGenre e) {
        if (m_eGenre == JSONGENRE_AUCUN) m_eGenre = e;
        return m_bContinue;
    }
    EJSONGenre eGetGenre() const { return m_eGenre; }

private:
    bool m_bContinue;
    EJSONGenre m_eGenre = JSONGENRE_AUCUN;
};
