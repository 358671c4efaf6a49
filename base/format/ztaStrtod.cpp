#include "base/format/ztaStrtod.h"

#include <locale.h>
#include <stdlib.h>
#include <wchar.h>
#include <wctype.h>

#include <string>

namespace {

// The C locale as an object, so that reading never depends on the locale
// the process (or the calling thread) has set. glibc gives the C locale
// without allocating, so this cannot fail.
locale_t LocaleC() {
    static const locale_t s_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return s_locale;
}

template <typename T>
bool bEspace(T c) {
    if constexpr (sizeof(T) == 1)
        return iswspace_l(static_cast<unsigned char>(c), LocaleC()) != 0;
    else
        return iswspace_l(static_cast<wint_t>(c), LocaleC()) != 0;
}

template <typename T>
bool bLettre(T c) {
    return (c >= T('A') && c <= T('Z')) || (c >= T('a') && c <= T('z'));
}

double dPlateforme(const char* s, char** ppEnd) { return strtod_l(s, ppEnd, LocaleC()); }
double dPlateforme(const wchar_t* s, wchar_t** ppEnd) { return wcstod_l(s, ppEnd, LocaleC()); }

template <typename T>
double dLit(const T* s, T** ppEnd) {
    if (ppEnd) *ppEnd = const_cast<T*>(s);
    if (!s) return 0.0;
    const T* p = s;
    while (*p && bEspace(*p)) ++p;
    if (*p == T('+') || *p == T('-')) ++p;
    if (*p == 0 || bLettre(*p) || (p[0] == T('0') && (p[1] == T('x') || p[1] == T('X')))) return 0.0;

    const T* pD = p;
    while (*pD && *pD != T('d') && *pD != T('D')) ++pD;
    T* pFin = nullptr;
    double d;
    if (!*pD) {
        d = dPlateforme(s, &pFin);
        if (ppEnd) *ppEnd = pFin;
        return d;
    }
    // A copy of the whole text with the 'd' made an 'e': on the stack for
    // the usual short texts.
    constexpr size_t kLocal = 30;
    T local[kLocal];
    std::basic_string<T> tas;
    size_t nLg = std::char_traits<T>::length(s);
    T* pCopie = local;
    if (nLg >= kLocal) {
        tas.assign(s, nLg);
        pCopie = tas.data();
    } else {
        std::char_traits<T>::copy(local, s, nLg + 1);
    }
    pCopie[pD - s] = T('E');
    d = dPlateforme(pCopie, &pFin);
    if (ppEnd) *ppEnd = const_cast<T*>(s) + (pFin - pCopie);
    return d;
}

}  // namespace

namespace zta {

double wcstod(const wchar_t* s, wchar_t** ppEnd) { return dLit(s, ppEnd); }

double strtod(const char* s, char** ppEnd) { return dLit(s, ppEnd); }

}  // namespace zta
