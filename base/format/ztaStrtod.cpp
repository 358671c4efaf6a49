#include "base/format/ztaStrtod.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

template <typename T>
bool bEspace(T c) {
    if constexpr (sizeof(T) == 1)
        return std::iswspace(static_cast<unsigned char>(c)) != 0;
    else
        return std::iswspace(static_cast<wint_t>(c)) != 0;
}

template <typename T>
bool bLettre(T c) {
    return (c >= T('A') && c <= T('Z')) || (c >= T('a') && c <= T('z'));
}

double dPlateforme(const char* s, char** ppEnd) { return std::strtod(s, ppEnd); }
double dPlateforme(const wchar_t* s, wchar_t** ppEnd) { return std::wcstod(s, ppEnd); }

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
