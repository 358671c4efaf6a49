/*
 * Builds, destroys and assigns strings slot by slot in storage the caller owns. CopyObject
 * assigns, so its target slots must already hold strings, for instance from ConstructObject.
 */
#include "base/utilitaires/ObjetTString.h"

#include <new>

#include "base/strings/Tstring.h"

void ConstructObject(CTString* pclSlots, int n) {
    for (int i = 0; i < n; ++i) ::new (static_cast<void*>(pclSlots + i)) CTString();
}

void DestructObject(CTString* pclSlots, int n) {
    for (int i = 0; i < n; ++i) pclSlots[i].~CTString();
}

void CopyObject(CTString* pclVers, const CTString* pclDepuis, int n) {
    for (int i = 0; i < n; ++i) pclVers[i] = pclDepuis[i];
}

void* operator new(size_t, void* pWhere, void*) noexcept { return pWhere; }

void operator delete(void*, void*, void*) noexcept {}
