// The two quicksorts shared by lists, tables and loopers (and the web pages'
// list logic):
// - TriRapideUser sorts elements it only knows by index, through a
//   comparison and an exchange of two elements that the caller gives (so
//   that the caller moves its records and keeps selection and focus on their
//   lines);
// - TriRapide sorts an array of fixed-size elements stored one after the
//   other, through callbacks on element addresses (byte by byte without
//   them).
// Both partition around the median of the middle, second and last elements
// and insertion-sort ranges of 7 elements or fewer; elements equal to the
// pivot stop both scans and are exchanged, so runs of equal keys split
// evenly. Neither is stable. The callers rely on the exact order of the
// comparisons and exchanges (their callbacks may count or log them), so the
// scheme is kept step for step; the pending ranges wait on a fixed stack of
// 64 entries, which holds any 64-bit count because the longer part is always
// the one that waits.
#pragma once
#include <cstddef>
#include <cstdint>

// Below 0, 0 or above 0 as element a sorts before, with or after element b.
using PFN_TRI_COMPARE = int (*)(void* pContexte, int64_t a, int64_t b);
// Exchanges elements a and b (a may equal b: the exchange then changes nothing).
using PFN_TRI_ECHANGE = void (*)(void* pContexte, int64_t a, int64_t b);

// Sorts the elements 0 to nNb - 1. Nothing for nNb below 2 or a missing
// callback; n = 0 or 1 calls neither callback.
void TriRapideUser(void* pContexte, int64_t nNb, PFN_TRI_COMPARE pfnCompare, PFN_TRI_ECHANGE pfnEchange);

// The callbacks of the array sort receive the element size first.
using PFN_TRI_COMPARE_OCTETS = int (*)(size_t nTaille, const void* a, const void* b);
using PFN_TRI_ECHANGE_OCTETS = void (*)(size_t nTaille, void* a, void* b);

// Sorts nNb elements of nTaille bytes each from pBase. Without a comparison
// the elements compare as memcmp over nTaille bytes; without an exchange
// they are exchanged byte by byte. Nothing for nNb below 2, nTaille 0, a
// null base, or an array whose byte length does not fit a size_t.
void TriRapide(void* pBase, size_t nNb, size_t nTaille, PFN_TRI_COMPARE_OCTETS pfnCompare,
               PFN_TRI_ECHANGE_OCTETS pfnEchange);
