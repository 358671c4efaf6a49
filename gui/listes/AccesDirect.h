// The direct-access object of a list: what reads a data file's records as
// the list shows them. The list holds one as a member. Until the data
// binding brings data files, it has none: every list works in memory, and
// the operations below answer "no data file" (the data binding extends this
// class with its cache, positions, filter and background browse).
#pragma once
#include <cstdint>

struct STElemListe;

class CAccesDirect {
public:
    // Whether a data file is open behind the list.
    bool bAvecFichier() const { return false; }
    // The record count of the data file (0 without one).
    int64_t nEvalueTaille(unsigned) const { return 0; }
    // The cached record of a line (null without a data file).
    STElemListe* pstGetValLigne(int64_t) { return nullptr; }
    // A line searched in the data file (-1 without one).
    int64_t nRecherche(const wchar_t*, const wchar_t*, unsigned, int64_t*) const { return -1; }
    void VideCache() {}
    void RAZTotal() {}
    void OnListeDeselectionneTout() {}
};
