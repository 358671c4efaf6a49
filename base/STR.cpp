#include "STR.h"

#include <cstdio>
#include <cstdlib>

#include "DLLExecution.h"
#include "IInfoLocale.h"

namespace {
// Comparison flags: ignore case (0x001) and ignore accents (0x002).
constexpr unsigned int kCompareSouple = 0x003;

IInfoLocale& riService() {
    IInfoLocale* pi = CInformationDLL::ms_piInfoLocale;
    if (!pi) {
        // A module that calls the locale layer before the virtual machine
        // handed its service over is broken: stop with a clear message
        // rather than call through null.
        std::fputs("base: locale service used before it was set\n", stderr);
        std::abort();
    }
    return *pi;
}

// The locale identifier and flags to pass on: the default one, or the
// current one when the caller asks for it (the bit itself is not passed on).
unsigned int nLCIDPour(unsigned int& flags, unsigned int lcidDefaut) {
    if (flags & STR_FLAG_LOCALE_COURANTE) {
        flags &= ~STR_FLAG_LOCALE_COURANTE;
        return CInformationDLL::ms_piInfoLocale->nGetCurrentLCID();
    }
    return lcidDefaut;
}
}  // namespace

int STR_nGetCurrentCodePage() {
    IInfoLocale* pi = CInformationDLL::ms_piInfoLocale;
    return pi ? pi->nGetCurrentCodePage() : 0;
}

IInfoLocale& STRG_riPrepareInfoLocalePourAppelsMultiples() {
    return riService().riPrepareForMultipleCalls();
}

int STRG_nCompareCharSouple(IInfoLocale& locale, wchar_t a, wchar_t b) {
    return locale.nCompareStringW(LCID_KV_USER_DEFAULT, kCompareSouple, &a, 1, &b, 1);
}

int STRG_nCompareCharSouple(IInfoLocale& locale, char a, char b) {
    return locale.nCompareStringA(LCID_KV_FRENCH, kCompareSouple, &a, 1, &b, 1);
}

int STR_nMapStringEx(unsigned int flags, wchar_t* dst, int cap, const wchar_t* src, int n) {
    if (!CInformationDLL::ms_piInfoLocale) return 0;
    unsigned int lcid = nLCIDPour(flags, LCID_KV_FRENCH);
    return CInformationDLL::ms_piInfoLocale->nMapStringW(lcid, flags, dst, cap, src, n);
}

int STR_nMapStringEx(unsigned int flags, char* dst, int cap, const char* src, int n) {
    if (!CInformationDLL::ms_piInfoLocale) return 0;
    unsigned int lcid = nLCIDPour(flags, LCID_KV_FRENCH);
    return CInformationDLL::ms_piInfoLocale->nMapStringA(lcid, flags, dst, cap, src, n);
}
