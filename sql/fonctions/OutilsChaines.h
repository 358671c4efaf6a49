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
