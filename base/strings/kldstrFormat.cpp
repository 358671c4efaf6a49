// Counted strings: the members that rely on the base library's text
// services: printf-style formatting, integer text, mapping through the
// locale service and the loose (case- and accent-blind) comparisons.
#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>

#include "base/format/NombresEnC.h"
#include "base/format/WinPrintf.h"
#include "base/platform/ConversionFormat.h"
#include "base/platform/XMath.h"
#include "base/strings/detail/CodesChaine.h"
#include "base/strings/kldstr.h"
#include "base/text/STR.h"

using strmem_detail::kOK;
using strmem_detail::kSansEffet;
using strmem_detail::kTropLong;

namespace {

// Where a formatting lands before it becomes (part of) the string: on the
// stack for the usual short results, else on the heap. Formatting never
// writes into the string itself, so arguments may point into it.
template <typename T>
class CTamponFormat {
public:
    T* p = m_local;
    size_t nTaille = kLocal;

    void Agrandit(size_t n) {
        m_tas.reset(new T[n]);
        p = m_tas.get();
        nTaille = n;
    }

private:
    static constexpr size_t kLocal = 256;
    T m_local[kLocal];
    std::unique_ptr<T[]> m_tas;
};

// Length of the formatted text, or minus a result code. The size of the
// output is never guessed: 8-bit formatting measures first, wide formatting
// retries with twice the room until the text fits.
int nFormate(CTamponFormat<char>& t, const char* pszFormat, va_list args) {
    // "%n" writes through its argument: refused, as by the wide formatters.
    if (FMT_bEcritArgument(pszFormat)) return -kSansEffet;
    CNombresEnC nombres;  // numbers as "C" writes them, whatever the process locale
    va_list a;
    va_copy(a, args);
    int n = std::vsnprintf(t.p, t.nTaille, pszFormat, a);
    va_end(a);
    if (n < 0) return -kSansEffet;
    if (static_cast<size_t>(n) < t.nTaille) return n;
    if (n >= CXYString<char>::nLONGUEUR_MAX) return -kTropLong;  // the text and its zero
    t.Agrandit(static_cast<size_t>(n) + 1);
    va_copy(a, args);
    n = std::vsnprintf(t.p, t.nTaille, pszFormat, a);
    va_end(a);
    return n < 0 ? -kSansEffet : n;
}

int nFormate(CTamponFormat<wchar_t>& t, const wchar_t* pszFormat, va_list args) {
    constexpr size_t nMax = static_cast<size_t>(CXYString<wchar_t>::nLONGUEUR_MAX);
    for (;;) {
        va_list a;
        va_copy(a, args);
        errno = 0;
        int n = vswprintfWin(t.p, t.nTaille, pszFormat, a);
        va_end(a);
        if (n >= 0) return n;
        // Only a text that did not fit is worth more room; a malformed format
        // or a character that cannot be converted never will.
        if (errno != EOVERFLOW) return -kSansEffet;
        if (t.nTaille >= nMax) return -kTropLong;
        t.Agrandit(t.nTaille * 2 < nMax ? t.nTaille * 2 : nMax);
    }
}

}  // namespace

// ---- Formatting ----

template <typename T>
int CXYString<T>::_nFormate(const T* pszFormat, va_list args, bool bAjoute) {
    if (!pszFormat) {
        if (!bAjoute) _Libere();
        return kOK;
    }
    CTamponFormat<T> t;
    int n;
    try {
        n = nFormate(t, pszFormat, args);
    } catch (...) {
        if (!bAjoute) _Libere();
        throw;
    }
    if (n < 0) {
        if (!bAjoute) _Libere();
        return -n;
    }
    // The text counts up to its first zero.
    n = static_cast<int>(std::char_traits<T>::length(t.p));
    if (bAjoute) return nConcat(t.p, n);
    if (n == 0) {
        _Libere();
        return kOK;
    }
    // Whatever happens, the old content does not survive a replacing format.
    int nCode;
    try {
        nCode = _nRemplaceContenu(t.p, n);
    } catch (...) {
        _Libere();
        throw;
    }
    if (nCode) _Libere();
    return nCode;
}

template <typename T>
int CXYString<T>::nPrintfArgList(const T* pszFormat, va_list args) {
    return _nFormate(pszFormat, args, false);
}

template <typename T>
int CXYString<T>::nAddPrintfArgList(const T* pszFormat, va_list args) {
    return _nFormate(pszFormat, args, true);
}

#define KLDSTR_VARIADIQUE(APPEL)        \
    va_list args;                       \
    va_start(args, pszFormat);          \
    int nCode;                          \
    try {                               \
        nCode = APPEL(pszFormat, args); \
    } catch (...) {                     \
        va_end(args);                   \
        throw;                          \
    }                                   \
    va_end(args);                       \
    return nCode

template <typename T>
int CXYString<T>::nPrintf(const T* pszFormat, ...) {
    KLDSTR_VARIADIQUE(nPrintfArgList);
}

template <typename T>
int CXYString<T>::printf(const T* pszFormat, ...) {
    KLDSTR_VARIADIQUE(nPrintfArgList);
}

template <typename T>
int CXYString<T>::nAddPrintf(const T* pszFormat, ...) {
    KLDSTR_VARIADIQUE(nAddPrintfArgList);
}

#undef KLDSTR_VARIADIQUE

// ---- Integer text ----

template <typename T>
template <typename TEntier>
int CXYString<T>::nConcatEntier(TEntier nValue, int nWidth, eREMPLISSAGE eFill, eTRONCATION eCut, int nBase) requires(sizeof(T) == 4) {
    if (nBase < 2 || nBase > 36) return kSansEffet;
    wchar_t szChiffres[34];
    itow(nValue, szChiffres, nBase);
    int nChiffres = static_cast<int>(std::wcslen(szChiffres));
    int nLargeur = nWidth < 0 ? 0 : nWidth;
    if (nChiffres < nLargeur) {
        int nZeros = nLargeur - nChiffres;
        if (eFill == REMPLISSAGE_GAUCHE) {
            int nCode = _nAjouteRepete(L'0', nZeros);
            return nCode ? nCode : nConcat(szChiffres, nChiffres);
        }
        if (eFill == REMPLISSAGE_DROITE) {
            int nCode = nConcat(szChiffres, nChiffres);
            return nCode ? nCode : _nAjouteRepete(L'0', nZeros);
        }
        return nConcat(szChiffres, nChiffres);
    }
    if (nChiffres > nLargeur) {
        if (eCut == TRONCATION_GARDE_FIN) return nConcat(szChiffres + nChiffres - nLargeur, nLargeur);
        if (eCut == TRONCATION_GARDE_DEBUT) return nConcat(szChiffres, nLargeur);
    }
    return nConcat(szChiffres, nChiffres);
}

// ---- Mapping ----

template <typename T>
int CXYString<T>::MapString(unsigned nMapFlags) {
    int nLg = nGetLength();
    if (nLg == 0) return kOK;
    int nCode = __nPrepareModification(nLg, 0);
    if (nCode) return nCode;
    int n = STR_nMapStringEx(nMapFlags, m_pData, nLg, m_pData, nLg);
    if (n < 0) return kSansEffet;
    if (n == 0) {
        _Libere();
        return kOK;
    }
    _EffaceMarqueFin();
    _SetLongueur(n < nLg ? n : nLg);
    return kOK;
}

// ---- Loose comparisons ----

namespace {

// The part of a text (length -1: up to its zero) without the spaces around it.
struct STSansEspaces {
    const wchar_t* p;
    int n;
};

STSansEspaces stSansEspaces(const wchar_t* psz, int nLen, bool bDebut, bool bFin) {
    if (!psz) return {L"", 0};
    if (nLen < 0) nLen = static_cast<int>(std::wcslen(psz));
    int d = 0;
    if (bDebut)
        while (d < nLen && psz[d] == L' ') ++d;
    int f = nLen;
    if (bFin)
        while (f > d && psz[f - 1] == L' ') --f;
    return {psz + d, f - d};
}

}  // namespace

template <typename T>
int CXYString<T>::__s_nCompareSouple(const T* a, int nA, const T* b, int nB, EOptionComparaison eOpt) requires(sizeof(T) == 4) {
    STSansEspaces sa = stSansEspaces(a, nA, true, true);
    STSansEspaces sb = stSansEspaces(b, nB, true, true);
    if (eOpt == COMPARAISON_DEBUT && sa.n > sb.n) sa.n = sb.n;
    if (sa.n == 0) return sb.n == 0 ? 0 : -1;
    if (sb.n == 0) return 1;
    IInfoLocale& riLocale = STRG_riPrepareInfoLocalePourAppelsMultiples();
    int n = sa.n < sb.n ? sa.n : sb.n;
    for (int i = 0; i < n; ++i) {
        int r = STRG_nCompareCharSouple(riLocale, sa.p[i], sb.p[i]);
        if (r) return r;
    }
    return sa.n < sb.n ? -1 : sa.n > sb.n ? 1 : 0;
}

template <typename T>
int CXYString<T>::s_nCompareSouple(const T* a, int nA, const T* b, int nB, EOptionComparaison eOpt) requires(sizeof(T) == 4) {
    return __s_nCompareSouple(a, nA, b, nB, eOpt);
}

template <typename T>
bool CXYString<T>::__s_bContientSouple(const T* a, int nA, const T* b, int nB) requires(sizeof(T) == 4) {
    STSansEspaces sa = stSansEspaces(a, nA, true, true);
    STSansEspaces sb = stSansEspaces(b, nB, true, true);
    if (sb.n == 0) return true;
    if (sb.n > sa.n) return false;
    IInfoLocale& riLocale = STRG_riPrepareInfoLocalePourAppelsMultiples();
    for (int s = 0; s + sb.n <= sa.n; ++s) {
        int i = 0;
        while (i < sb.n && STRG_nCompareCharSouple(riLocale, sa.p[s + i], sb.p[i]) == 0) ++i;
        if (i == sb.n) return true;
    }
    return false;
}

template <typename T>
bool CXYString<T>::bTermineParSouple(const T* psz, int nLen) const requires(sizeof(T) == 4) {
    STSansEspaces suffixe = stSansEspaces(psz, nLen, true, true);
    if (suffixe.n == 0) return true;
    STSansEspaces texte = stSansEspaces(m_pData, nGetLength(), false, true);
    if (suffixe.n > texte.n) return false;
    IInfoLocale& riLocale = STRG_riPrepareInfoLocalePourAppelsMultiples();
    for (int i = 1; i <= suffixe.n; ++i)
        if (STRG_nCompareCharSouple(riLocale, texte.p[texte.n - i], suffixe.p[suffixe.n - i]) != 0) return false;
    return true;
}

// ---- Instances ----

template int CXYString<char>::_nFormate(const char*, va_list, bool);
template int CXYString<char>::nPrintfArgList(const char*, va_list);
template int CXYString<char>::nAddPrintfArgList(const char*, va_list);
template int CXYString<char>::nPrintf(const char*, ...);
template int CXYString<char>::printf(const char*, ...);
template int CXYString<char>::nAddPrintf(const char*, ...);
template int CXYString<char>::MapString(unsigned);

template int CXYString<wchar_t>::_nFormate(const wchar_t*, va_list, bool);
template int CXYString<wchar_t>::nPrintfArgList(const wchar_t*, va_list);
template int CXYString<wchar_t>::nAddPrintfArgList(const wchar_t*, va_list);
template int CXYString<wchar_t>::nPrintf(const wchar_t*, ...);
template int CXYString<wchar_t>::printf(const wchar_t*, ...);
template int CXYString<wchar_t>::nAddPrintf(const wchar_t*, ...);
template int CXYString<wchar_t>::MapString(unsigned);
template int CXYString<wchar_t>::nConcatEntier<int>(int, int, eREMPLISSAGE, eTRONCATION, int);
template int CXYString<wchar_t>::__s_nCompareSouple(const wchar_t*, int, const wchar_t*, int, EOptionComparaison);
template int CXYString<wchar_t>::s_nCompareSouple(const wchar_t*, int, const wchar_t*, int, EOptionComparaison);
template bool CXYString<wchar_t>::__s_bContientSouple(const wchar_t*, int, const wchar_t*, int);
template bool CXYString<wchar_t>::bTermineParSouple(const wchar_t*, int) const;
