// The quicksort shared by lists, tables and loopers: it sorts lines it only
// knows by index, through a comparison and an exchange of two lines that the
// caller gives (so that the caller moves its records and keeps selection and
// focus on their lines). Not stable. The tables extend the shared list logic
// with their multi-key comparisons on the same function.
#pragma once

// Below 0, 0 or above 0 as line a sorts before, with or after line b.
using PFN_TRI_COMPARE = int (*)(void* pContexte, long a, long b);
// Exchanges lines a and b.
using PFN_TRI_ECHANGE = void (*)(void* pContexte, long a, long b);

// Sorts the lines 0 to nNb - 1.
void TriRapideUser(void* pContexte, long nNb, PFN_TRI_COMPARE pfnCompare, PFN_TRI_ECHANGE pfnEchange);
