// Element helpers of arrays of CTString kept in raw storage, and the
// placement pair that builds an object in storage its caller provides.
#pragma once
#include <cstddef>

class CTString;

// Builds n empty strings in the slots.
void ConstructObject(CTString* pclSlots, int n);
// Destroys n strings (the storage stays).
void DestructObject(CTString* pclSlots, int n);
// Assigns from[i] to to[i] for i from 0 to n - 1, in order.
void CopyObject(CTString* pclVers, const CTString* pclDepuis, int n);

// Builds in pWhere without allocating; the second pointer is not used.
void* operator new(size_t nTaille, void* pWhere, void* pInutilise) noexcept;
// Called only when a constructor throws in such a placement: the storage
// belongs to the caller, who frees it, so nothing is freed here.
void operator delete(void* p, void* pWhere, void* pInutilise) noexcept;
