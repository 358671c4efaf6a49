#include "base/format/FormatMessage.h"

#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/format/NombresEnC.h"
#include "base/format/WinPrintf.h"
#include "base/format/detail/ConversionPrintf.h"
#include "base/platform/ConversionFormat.h"
#include "base/platform/UTF8.h"

namespace {
constexpr unsigned kAlloue = FORMAT_MESSAGE_ALLOCATE_BUFFER;

// The system's message for an error number, as a wide text in a block from
// malloc (null when memory runs out); n receives its length.
wchar_t* pszTexteSysteme(int nCode, size_t& n) {
    char tampon[256];
    const char* psz = strerror_r(nCode, tampon, sizeof(tampon));
    int nCar = UTF8_nDecodedLength(psz, -1);  // terminator included
    if (nCar <= 0) nCar = 1;
    auto* w = static_cast<wchar_t*>(std::malloc(static_cast<size_t>(nCar) * sizeof(wchar_t)));
    if (!w) return nullptr;
    int k = UTF8_nDecode(psz, -1, w, nCar);
    w[k > 0 ? k - 1 : 0] = 0;
    n = std::wcslen(w);
    return w;
}

// Whether a format has a conversion that takes an argument (anything after a
// '%' but a second '%'); such a format cannot be used without a list.
template <typename T>
bool bPrendArguments(const T* f) {
    for (; *f; ++f) {
        if (*f != '%') continue;
        if (f[1] != '%') return true;
        ++f;
    }
    return false;
}

int nAswprintf(wchar_t** out, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    int n = vaswprintf(out, format, args);
    va_end(args);
    return n;
}

int nSnprintf(char* out, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(out, size, format, args);
    va_end(args);
    return n;
}

int nAsprintf(char** out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = vasprintf(out, format, args);
    va_end(args);
    if (n < 0) *out = nullptr;
    return n;
}

// Hands an allocated result over, enlarged to nMin characters when shorter
// (the tail cleared). A null block or an empty text gives 0 and no block.
template <typename T>
unsigned nRemet(T* p, int n, unsigned nMin, T** ppOut) {
    if (!p || n <= 0) {
        std::free(p);
        return 0;
    }
    size_t nLong = static_cast<size_t>(n) + 1;
    if (nLong < nMin) {
        void* q = std::realloc(p, nMin * sizeof(T));
        if (!q) {
            std::free(p);
            return 0;
        }
        p = static_cast<T*>(q);
        std::memset(p + nLong, 0, (nMin - nLong) * sizeof(T));
    }
    *ppOut = p;
    return static_cast<unsigned>(n);
}
}  // namespace

unsigned int FormatMessageW(unsigned int flags, const void* source, unsigned int code, unsigned int,
                            wchar_t* out, unsigned int size, va_list* args) {
    const int nErrno = errno;
    if (!out) return 0;
    const bool bAlloue = (flags & kAlloue) != 0;
    wchar_t** ppOut = reinterpret_cast<wchar_t**>(out);
    if (bAlloue) {
        *ppOut = nullptr;
    } else if (size == 0) {
        return 0;
    }

    if (flags & FORMAT_MESSAGE_FROM_SYSTEM) {
        size_t n = 0;
        wchar_t* w = pszTexteSysteme(code ? static_cast<int>(code) : nErrno, n);
        if (!w) return 0;
        if (bAlloue) return nRemet(w, static_cast<int>(n), size, ppOut);
        // The whole text or nothing, as for a formatted text.
        unsigned r = 0;
        if (n < size) {
            std::wmemcpy(out, w, n + 1);
            r = static_cast<unsigned>(n);
        } else {
            out[0] = 0;
        }
        std::free(w);
        return r;
    }

    const auto* format = static_cast<const wchar_t*>(source);
    if (!format) return 0;
    if (!args && bPrendArguments(format)) {
        if (!bAlloue) out[0] = 0;
        return 0;
    }
    if (bAlloue) {
        wchar_t* p = nullptr;
        int n;
        if (args) {
            va_list ap;
            va_copy(ap, *args);
            n = vaswprintf(&p, format, ap);
            va_end(ap);
        } else {
            n = nAswprintf(&p, format);
        }
        return nRemet(p, n, size, ppOut);
    }
    int n;
    if (args) {
        va_list ap;
        va_copy(ap, *args);
        n = vsnwprintfWin(out, size, format, ap);
        va_end(ap);
    } else {
        n = snwprintfWin(out, size, format);
    }
    return n < 0 ? 0 : static_cast<unsigned>(n);
}

unsigned int FormatMessageA(unsigned int flags, const char* source, unsigned int code, unsigned int, char* out,
                            unsigned int size, va_list* args) {
    const int nErrno = errno;
    if (!out) return 0;
    const bool bAlloue = (flags & kAlloue) != 0;
    char** ppOut = reinterpret_cast<char**>(out);
    if (bAlloue) {
        *ppOut = nullptr;
    } else if (size == 0) {
        return 0;
    }

    if (flags & FORMAT_MESSAGE_FROM_SYSTEM) {
        char tampon[256];
        const char* psz = strerror_r(code ? static_cast<int>(code) : nErrno, tampon, sizeof(tampon));
        size_t n = std::strlen(psz);
        if (n > INT_MAX) return 0;
        if (bAlloue) {
            auto* p = static_cast<char*>(std::malloc(n + 1));
            if (!p) return 0;
            std::memcpy(p, psz, n + 1);
            return nRemet(p, static_cast<int>(n), size, ppOut);
        }
        if (n >= size) {
            out[0] = 0;
            return 0;
        }
        std::memcpy(out, psz, n + 1);
        return static_cast<unsigned>(n);
    }

    if (!source) return 0;
    // "%n" writes through its argument: refused, as by the wide formatters.
    if ((!args && bPrendArguments(source)) || FMT_bEcritArgument(source)) {
        if (!bAlloue) out[0] = 0;
        return 0;
    }
    // Numbers as "C" writes them, whatever the process locale.
    CNombresEnC nombres;
    if (bAlloue) {
        char* p = nullptr;
        int n;
        if (args) {
            va_list ap;
            va_copy(ap, *args);
            n = vasprintf(&p, source, ap);
            va_end(ap);
            if (n < 0) p = nullptr;
        } else {
            n = nAsprintf(&p, source);
        }
        return nRemet(p, n, size, ppOut);
    }
    int n;
    if (args) {
        va_list ap;
        va_copy(ap, *args);
        n = std::vsnprintf(out, size, source, ap);
        va_end(ap);
    } else {
        n = nSnprintf(out, size, source);
    }
    if (n < 0 || static_cast<size_t>(n) >= size) {
        out[0] = 0;
        return 0;
    }
    return static_cast<unsigned>(n);
}

// ---------------------------------------------------------------------------
// FormatMessageWin

namespace {
// How an argument is read from the va_list.
enum EClasse : unsigned char { CL_AUCUNE, CL_INT, CL_LLONG, CL_PTR, CL_DOUBLE, CL_LDOUBLE };

constexpr int kMaxSlots = 200;
constexpr int kMaxFormat = 30;  // characters between the "!" marks

union UValeur {
    unsigned long long u;
    double d;
    long double ld;
};

// One insert as read from the text.
struct SInsert {
    int nNumero = 0;                  // 1-99
    const wchar_t* pDebut = nullptr;  // the insert as written, from its '%'
    const wchar_t* pFin = nullptr;
    SConversionFormat spec;                 // its format, "s" when it has none
    EClasse eClasse = CL_PTR;
    int nEtoiles = 0;
};

bool bChiffre(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Reads a printf conversion from [p, pFin) with the library's reader, in
// the wide printf's conventions: flags, width, precision, size and one
// conversion that takes a value, nothing after it; no "m$" positions (the
// insert number is the position). "%n" and what lies outside the reader's
// table are refused.
bool bLitFormat(const wchar_t* p, const wchar_t* pFin, SInsert& ins) {
    SConversionFormat& s = ins.spec;
    if (FMT_pLitConversion(p, pFin, CONVFMT_WINDOWS, s) != pFin || !s.bValide() || s.bPositionnel()) return false;
    ins.nEtoiles = (s.nLargeurArg >= 0) + (s.nPrecisionArg >= 0);
    switch (s.eArgument) {
    case ARGFMT_ENTIER: ins.eClasse = CL_INT; return true;
    case ARGFMT_ENTIER64: ins.eClasse = CL_LLONG; return true;
    case ARGFMT_REEL: ins.eClasse = CL_DOUBLE; return true;
    case ARGFMT_REEL_LONG: ins.eClasse = CL_LDOUBLE; return true;
    case ARGFMT_TEXTE: case ARGFMT_TEXTE_8BITS: case ARGFMT_POINTEUR: ins.eClasse = CL_PTR; return true;
    default: return false;  // "%%" and "%m" take no value
    }
}

// Reads an insert; p points at its first digit and is moved past it.
bool bLitInsert(const wchar_t*& p, SInsert& ins) {
    ins.pDebut = p - 1;
    ins.nNumero = *p++ - L'0';
    if (bChiffre(*p)) {
        ins.nNumero = ins.nNumero * 10 + (*p++ - L'0');
        if (bChiffre(*p)) return false;  // three digits
    }
    if (*p == L'!') {
        const wchar_t* pFormat = ++p;
        while (*p && *p != L'!') ++p;
        if (*p != L'!') return false;
        if (p - pFormat > kMaxFormat || !bLitFormat(pFormat, p, ins)) return false;
        ++p;
    } else {
        static constexpr wchar_t kszDefaut[] = L"s";
        bLitFormat(kszDefaut, kszDefaut + 1, ins);
    }
    ins.pFin = p;
    return true;
}

// Classes of the same slot given by two inserts: integers and pointers
// share the general registers and read as the widest; a floating class
// cannot share a slot with anything else.
bool bFusionne(EClasse& e, EClasse n) {
    if (e == CL_AUCUNE || e == n) {
        e = n;
        return true;
    }
    bool bEntierE = e == CL_INT || e == CL_LLONG || e == CL_PTR;
    bool bEntierN = n == CL_INT || n == CL_LLONG || n == CL_PTR;
    if (!bEntierE || !bEntierN) return false;
    if (e == CL_PTR || n == CL_PTR) e = CL_PTR;
    else e = CL_LLONG;
    return true;
}

// The output under construction: a growing block, the column, the start of
// the current line and its last break place (a space or a tab).
class CSortieMessage {
public:
    CSortieMessage(int nLargeur, size_t nPlafond) : m_nLargeur(nLargeur), m_nPlafond(nPlafond) {}
    ~CSortieMessage() { std::free(m_p); }
    CSortieMessage(const CSortieMessage&) = delete;
    CSortieMessage& operator=(const CSortieMessage&) = delete;

    bool bEchecMemoire() const { return m_bEchecMemoire; }
    size_t nLongueur() const { return m_nPos; }
    wchar_t* pDetache() {
        wchar_t* p = m_p;
        m_p = nullptr;
        return p;
    }
    const wchar_t* p() const { return m_p; }

    // A character of the text or of an insert. A carriage return or line
    // feed that reaches here (from an insert) starts a new line.
    bool bCar(wchar_t c) {
        if (bArret()) return !m_bEchecMemoire;
        if (!bReserve(1)) return false;
        m_p[m_nPos++] = c;
        if (c == L'\r' || c == L'\n') {
            NouvelleLigne();
            return true;
        }
        if (c == L'\t') {
            m_nColonne = (m_nColonne / 8 + 1) * 8;
            m_nCoupure = m_nPos - 1;
        } else {
            ++m_nColonne;
            if (c == L' ') m_nCoupure = m_nPos - 1;
        }
        if (m_nLargeur >= 1 && m_nLargeur <= 254 && m_nColonne >= static_cast<size_t>(m_nLargeur)) return bCoupe();
        return true;
    }
    // "\r\n" or "\r", and the column restarts.
    bool bFinLigne(bool bAvecSautDeLigne) {
        if (bArret()) return !m_bEchecMemoire;
        if (!bReserve(2)) return false;
        m_p[m_nPos++] = L'\r';
        if (bAvecSautDeLigne) m_p[m_nPos++] = L'\n';
        NouvelleLigne();
        return true;
    }
    // Shrinks the block to nMin characters or to the text and its
    // terminator, whichever is more, and terminates it.
    bool bTermine(size_t nMin) {
        if (!bReserve(0)) return false;
        m_p[m_nPos] = 0;
        size_t n = m_nPos + 1 > nMin ? m_nPos + 1 : nMin;
        if (n != m_nCap) {
            void* q = std::realloc(m_p, n * sizeof(wchar_t));
            if (!q) {
                if (n > m_nCap) return bEchec();
            } else {
                m_p = static_cast<wchar_t*>(q);
                if (n > m_nPos + 1) std::wmemset(m_p + m_nPos + 1, 0, n - m_nPos - 1);
                m_nCap = n;
            }
        }
        return true;
    }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);

    // The text before the current line is final (all of it without
    // wrapping); once it passes the ceiling (the size of a caller's buffer)
    // the rest would be cut anyway.
    bool bArret() const {
        if (m_bEchecMemoire) return true;
        bool bRenvoi = m_nLargeur >= 1 && m_nLargeur <= 254;
        return (bRenvoi ? m_nDebutLigne : m_nPos) > m_nPlafond;
    }

    bool bEchec() {
        m_bEchecMemoire = true;
        return false;
    }

    // Room for n more characters and a terminator.
    bool bReserve(size_t n) {
        if (m_nPos + n + 1 <= m_nCap) return true;
        size_t nCap = m_nCap ? m_nCap : 256;
        while (nCap < m_nPos + n + 1) nCap *= 2;
        void* q = std::realloc(m_p, nCap * sizeof(wchar_t));
        if (!q) return bEchec();
        m_p = static_cast<wchar_t*>(q);
        m_nCap = nCap;
        return true;
    }

    void NouvelleLigne() {
        m_nColonne = 0;
        m_nDebutLigne = m_nPos;
        m_nCoupure = npos;
    }

    // The column reached the width: break the line at its last break place,
    // removing the run of spaces and tabs there, or where it stands.
    bool bCoupe() {
        if (m_nCoupure == npos) return bFinLigne(true);
        size_t k = m_nCoupure;
        while (k > m_nDebutLigne && (m_p[k - 1] == L' ' || m_p[k - 1] == L'\t')) --k;
        size_t nReste = m_nPos - (m_nCoupure + 1);
        if (!bReserve(1)) return false;  // a run of one grows by one
        std::wmemmove(m_p + k + 2, m_p + m_nCoupure + 1, nReste);
        m_p[k] = L'\r';
        m_p[k + 1] = L'\n';
        m_nPos = k + 2 + nReste;
        m_nDebutLigne = k + 2;
        m_nColonne = nReste;  // the rest holds no tab: a tab is a break place
        m_nCoupure = npos;
        return true;
    }

    int m_nLargeur;
    size_t m_nPlafond;
    wchar_t* m_p = nullptr;
    size_t m_nCap = 0;
    size_t m_nPos = 0;
    size_t m_nColonne = 0;
    size_t m_nDebutLigne = 0;
    size_t m_nCoupure = npos;
    bool m_bEchecMemoire = false;
};

// Formats one value with a Windows-style conversion; the text goes to the
// output character by character.
template <typename T>
bool bSortValeur(CSortieMessage& o, const wchar_t* mini, T v, int& nErreur) {
    wchar_t local[256];
    const wchar_t* psz = local;
    wchar_t* pTas = nullptr;
    int n = swprintfWin(local, 256, mini, v);
    if (n < 0 && errno == EOVERFLOW) {
        n = nAswprintf(&pTas, mini, v);
        psz = pTas;
    }
    if (n < 0) {
        nErreur = errno == ENOMEM ? FORMAT_MESSAGE_ERRNO_NO_MEMORY : EINVAL;
        std::free(pTas);
        return false;
    }
    bool bOk = true;
    for (int i = 0; i < n && bOk; ++i) bOk = o.bCar(psz[i]);
    std::free(pTas);
    if (!bOk) nErreur = FORMAT_MESSAGE_ERRNO_NO_MEMORY;
    return bOk;
}

// The walk over the text, once to learn the class of each argument slot,
// once to write the output.
class CMessage {
public:
    CMessage(const wchar_t* pszTexte, unsigned nFlags) : m_pszTexte(pszTexte), m_nFlags(nFlags) {}

    // First walk: the text's syntax and the class of every slot. nErreur
    // receives errno on failure.
    bool bAnalyse(int& nErreur) {
        m_nLus = 0;
        return bParcours(nullptr, nErreur);
    }
    int nSlots() const { return m_nMaxSlot; }
    EClasse eClasse(int i) const { return m_classes[i]; }
    void SetValeurs(const UValeur* v) { m_valeurs = v; }

    // Second walk: the output.
    bool bEcrit(CSortieMessage& o, int& nErreur) {
        m_nLus = 0;
        return bParcours(&o, nErreur);
    }

private:
    bool bIgnore() const { return (m_nFlags & FORMAT_MESSAGE_IGNORE_INSERTS) != 0; }
    int nLargeur() const { return static_cast<int>(m_nFlags & FORMAT_MESSAGE_MAX_WIDTH_MASK); }

    bool bParcours(CSortieMessage* o, int& nErreur) {
        auto car = [&](wchar_t c) {
            if (o && !o->bCar(c)) {
                nErreur = FORMAT_MESSAGE_ERRNO_NO_MEMORY;
                return false;
            }
            return true;
        };
        auto finLigne = [&](bool bSaut) {
            if (o && !o->bFinLigne(bSaut)) {
                nErreur = FORMAT_MESSAGE_ERRNO_NO_MEMORY;
                return false;
            }
            return true;
        };
        const wchar_t* p = m_pszTexte;
        while (*p) {
            wchar_t c = *p++;
            if (c == L'\r' || c == L'\n') {
                // CR, LF, CR LF or LF CR: one line end.
                if ((*p == L'\r' || *p == L'\n') && *p != c) ++p;
                if (!(nLargeur() == 0 ? finLigne(true) : car(L' '))) return false;
                continue;
            }
            if (c != L'%') {
                if (!car(c)) return false;
                continue;
            }
            c = *p;
            if (c == 0) {
                nErreur = EINVAL;  // a '%' at the end of the text
                return false;
            }
            if (c >= L'1' && c <= L'9') {
                SInsert ins;
                if (!bLitInsert(p, ins)) {
                    nErreur = EINVAL;
                    return false;
                }
                if (!bInsert(ins, o, nErreur)) return false;
                continue;
            }
            ++p;
            bool bOk = true;
            switch (c) {
            case L'0': return true;  // end of the output
            case L'n': bOk = finLigne(true); break;
            case L'r': bOk = finLigne(false); break;
            case L't': bOk = car(L'\t'); break;
            case L'b': bOk = car(L' '); break;
            default:
                if (bIgnore()) bOk = car(L'%');
                bOk = bOk && car(c);
                break;
            }
            if (!bOk) return false;
        }
        return true;
    }

    bool bInsert(const SInsert& ins, CSortieMessage* o, int& nErreur) {
        if (bIgnore()) {
            // Left as it stands.
            for (const wchar_t* q = ins.pDebut; q < ins.pFin; ++q) {
                if (o && !o->bCar(*q)) {
                    nErreur = FORMAT_MESSAGE_ERRNO_NO_MEMORY;
                    return false;
                }
            }
            return true;
        }
        // Slots are read as far as the highest insert used so far; each '*'
        // takes the next one not read yet.
        int slots[3] = {ins.nNumero, 0, 0};
        if (ins.nNumero > m_nLus) m_nLus = ins.nNumero;
        for (int i = 1; i <= ins.nEtoiles; ++i) slots[i] = ++m_nLus;
        if (m_nLus > kMaxSlots) {
            nErreur = EINVAL;
            return false;
        }
        if (!o) {
            // The platform's printf takes the slots in that order: the
            // width and precision first, then the value.
            for (int i = 0; i <= ins.nEtoiles; ++i) {
                EClasse e = i < ins.nEtoiles ? CL_INT : ins.eClasse;
                if (!bFusionne(m_classes[slots[i] - 1], e)) {
                    nErreur = EINVAL;
                    return false;
                }
            }
            if (m_nLus > m_nMaxSlot) m_nMaxSlot = m_nLus;
            return true;
        }
        int k = 0;
        const SConversionFormat& spec = ins.spec;
        int nLargeur = spec.nLargeur;
        int nPrecision = spec.nPrecision;
        unsigned nFlags = spec.nFlags;
        if (spec.nLargeurArg >= 0) {
            nLargeur = static_cast<int>(m_valeurs[slots[k++] - 1].u);
            if (nLargeur < 0) {
                if (nLargeur == INT_MIN) {
                    nErreur = EINVAL;
                    return false;
                }
                nFlags |= FLAGFMT_GAUCHE;  // a negative width left-justifies
                nLargeur = -nLargeur;
            }
        }
        if (spec.nPrecisionArg >= 0) {
            nPrecision = static_cast<int>(m_valeurs[slots[k++] - 1].u);
            if (nPrecision < 0) nPrecision = -1;  // a negative precision is none
        }
        // The conversion with its width and precision written out, for the
        // wide printf, which reads it with the same reader.
        wchar_t mini[64];
        wchar_t* q = mini;
        *q++ = L'%';
        FMT_EcritFlags(q, nFlags);
        printf_detail::TermineSpec(q, nLargeur, nPrecision, FMT_pszTaille(spec.eTaille), spec.cConversion);
        const UValeur& v = m_valeurs[slots[k] - 1];
        switch (ins.eClasse) {
        case CL_INT: return bSortValeur(*o, mini, static_cast<int>(v.u), nErreur);
        case CL_LLONG: return bSortValeur(*o, mini, static_cast<long long>(v.u), nErreur);
        case CL_PTR:
            return bSortValeur(*o, mini, reinterpret_cast<void*>(static_cast<uintptr_t>(v.u)), nErreur);
        case CL_DOUBLE: return bSortValeur(*o, mini, v.d, nErreur);
        case CL_LDOUBLE: return bSortValeur(*o, mini, v.ld, nErreur);
        default: nErreur = EINVAL; return false;
        }
    }

    const wchar_t* m_pszTexte;
    unsigned m_nFlags;
    int m_nLus = 0;
    int m_nMaxSlot = 0;
    EClasse m_classes[kMaxSlots] = {};
    const UValeur* m_valeurs = nullptr;
};

unsigned nRefuse(int nErreur = EINVAL) {
    errno = nErreur;
    return 0;
}

// The system's message for FormatMessageWin.
unsigned nMessageSysteme(int nCode, bool bAlloue, wchar_t* out, unsigned size) {
    size_t n = 0;
    wchar_t* w = pszTexteSysteme(nCode, n);
    if (!w || n > INT_MAX) {
        std::free(w);
        return nRefuse(FORMAT_MESSAGE_ERRNO_NO_MEMORY);
    }
    if (bAlloue) {
        size_t nBloc = (n > size ? n : size) + 1;
        void* q = std::realloc(w, nBloc * sizeof(wchar_t));
        if (!q) {
            std::free(w);
            return nRefuse(FORMAT_MESSAGE_ERRNO_NO_MEMORY);
        }
        w = static_cast<wchar_t*>(q);
        std::wmemset(w + n, 0, nBloc - n);
        *reinterpret_cast<wchar_t**>(out) = w;
        return static_cast<unsigned>(n);
    }
    size_t k = n < size ? n : size - 1;
    std::wmemcpy(out, w, k);
    out[k] = 0;
    std::free(w);
    if (k < n) errno = EOVERFLOW;
    return static_cast<unsigned>(k);
}
}  // namespace

unsigned int FormatMessageWin(unsigned int flags, const void* source, unsigned int code, unsigned int,
                              wchar_t* out, unsigned int size, va_list* args) {
    const int nErrno = errno;
    if (flags & FORMAT_MESSAGE_FROM_HMODULE) return nRefuse();
    if (!(flags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_SYSTEM))) return nRefuse();
    if (!out) return nRefuse();
    const bool bAlloue = (flags & kAlloue) != 0;
    if (bAlloue) {
        *reinterpret_cast<wchar_t**>(out) = nullptr;
    } else if (size == 0) {
        return nRefuse();
    }
    if (flags & FORMAT_MESSAGE_FROM_SYSTEM)
        return nMessageSysteme(code ? static_cast<int>(code) : nErrno, bAlloue, out, size);

    const auto* pszTexte = static_cast<const wchar_t*>(source);
    if (!pszTexte) return nRefuse();

    int nErreur = 0;
    CMessage m(pszTexte, flags);
    if (!m.bAnalyse(nErreur)) return nRefuse(nErreur);

    // The arguments, read once in slot order by their class.
    UValeur valeurs[kMaxSlots] = {};
    const int nSlots = m.nSlots();
    if (nSlots > 0) {
        if (!args) return nRefuse();
        if (flags & FORMAT_MESSAGE_ARGUMENT_ARRAY) {
            const auto* tableau = reinterpret_cast<const unsigned long long*>(static_cast<const void*>(args));
            for (int i = 0; i < nSlots; ++i) {
                unsigned long long u = tableau[i];
                switch (m.eClasse(i)) {
                case CL_DOUBLE: valeurs[i].d = std::bit_cast<double>(u); break;
                case CL_LDOUBLE: valeurs[i].ld = std::bit_cast<double>(u); break;
                default: valeurs[i].u = u; break;
                }
            }
        } else {
            va_list ap;
            va_copy(ap, *args);
            for (int i = 0; i < nSlots; ++i) {
                switch (m.eClasse(i)) {
                case CL_INT: valeurs[i].u = static_cast<unsigned long long>(va_arg(ap, int)); break;
                case CL_PTR: valeurs[i].u = reinterpret_cast<uintptr_t>(va_arg(ap, void*)); break;
                case CL_DOUBLE: valeurs[i].d = va_arg(ap, double); break;
                case CL_LDOUBLE: valeurs[i].ld = va_arg(ap, long double); break;
                default: valeurs[i].u = va_arg(ap, unsigned long long); break;  // unused: a 64-bit slot
                }
            }
            va_end(ap);
        }
    }
    m.SetValeurs(valeurs);

    // A caller's buffer needs no more than its size; an allocated one holds
    // the whole text.
    CSortieMessage o(static_cast<int>(flags & FORMAT_MESSAGE_MAX_WIDTH_MASK),
                     bAlloue ? static_cast<size_t>(-1) : static_cast<size_t>(size));
    if (!m.bEcrit(o, nErreur)) return nRefuse(nErreur);
    size_t n = o.nLongueur();
    if (bAlloue) {
        if (n == 0) return 0;  // nothing to hand over
        if (n > INT_MAX) return nRefuse(EOVERFLOW);
        if (!o.bTermine(size)) return nRefuse(FORMAT_MESSAGE_ERRNO_NO_MEMORY);
        *reinterpret_cast<wchar_t**>(out) = o.pDetache();
        return static_cast<unsigned>(n);
    }
    if (n + 1 > size) {
        std::wmemcpy(out, o.p(), size - 1);
        out[size - 1] = 0;
        errno = EOVERFLOW;
        return size - 1;
    }
    if (n) std::wmemcpy(out, o.p(), n);
    out[n] = 0;
    return static_cast<unsigned>(n);
}
