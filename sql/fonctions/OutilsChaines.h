// Small helpers of the string functions: a counted text written into a
// value as 8-bit text (type 19) or wide text (type 16).
#pragma once
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

// The value becomes the text s, zeros included.
template <typename T>
void EcritTexte(CAny* pcl, const T* p, int n) {
    pcl->__SetType(sizeof(T) == 1 ? ANYTYPE_KLDSTRA : ANYTYPE_KLDSTRW);
    // The holder takes the length in bytes.
    pcl->SetValue(p, static_cast<TAILLEANY>(n) * static_cast<TAILLEANY>(sizeof(T)));
}

template <typename T>
void EcritTexte(CAny* pcl, const CXYString<T>& s) {
    EcritTexte(pcl, s.pszGet(), s.nGetLength());
}

// Throws the module error of a library code: 100 the out-of-memory error,
// 108 a text beyond the string limit (0x7FFFFEFF bytes), others as they
// stand.
[[noreturn]] void xLeveCodeChaine(int nCode);

// s takes n characters of p; a length beyond the limit or a failed
// allocation throws (xLeveCodeChaine).
template <typename T>
void xAffecteTexte(CXYString<T>* ps, const T* p, size_t n) {
    if (n > static_cast<size_t>(CXYString<T>::nLONGUEUR_MAX)) xLeveCodeChaine(108);
    const int nCode = ps->nAffecteConversion(p, static_cast<int>(n));
    if (nCode >= 100) xLeveCodeChaine(nCode);
}
