// The table of predefined text kinds: per kind its four patterns (empty:
// absent), the rewrites' replacements, the maximum input length and the
// error message. Kept apart from the mask so that the tests can read it.
#pragma once
#include <string>
#include <vector>

namespace kvmasque {

struct STDefMasqueTexte {
    int nType;
    std::wstring sSaisie;               // input in progress
    std::wstring sReecritSaisie;        // rewrite while typing ...
    std::wstring sRemplacementSaisie;   // ... and its replacement
    std::wstring sComplet;              // complete input
    std::wstring sReecritAffichage;     // rewrite for display ...
    std::wstring sRemplacementAffichage;
    int nMaxInputChar;
    int nIDResErreur;
};

// Every kind that has an entry, by increasing kind.
const std::vector<STDefMasqueTexte>& tabDefMasqueTexte();
// The entry of a kind, or null.
const STDefMasqueTexte* pstDefMasqueTexte(int nType);

}  // namespace kvmasque
