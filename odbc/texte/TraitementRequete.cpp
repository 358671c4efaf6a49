#include "odbc/texte/TraitementRequete.h"

#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

bool bCaractereNom(wchar_t c) { return c == L'_' || std::iswalnum(static_cast<wint_t>(c)) != 0; }

// For each character of s: true when it lies inside a single-quoted literal
// (its quotes included; '' inside one is a quote of the literal). Quotes
// inside a double-quoted name start nothing.
std::vector<bool> Litteraux(const std::wstring& s) {
    std::vector<bool> a(s.size(), false);
    bool bLitteral = false, bNom = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (bLitteral) {
            a[i] = true;
            if (c == L'\'') {
                if (i + 1 < s.size() && s[i + 1] == L'\'') {
                    a[++i] = true;
                } else {
                    bLitteral = false;
                }
            }
        } else if (bNom) {
            if (c == L'"') bNom = false;
        } else if (c == L'\'') {
            bLitteral = true;
            a[i] = true;
        } else if (c == L'"') {
            bNom = true;
        }
    }
    return a;
}

// Whether the occurrence of sMotif at n may be taken as a name: outside
// the literals, not the end of a longer name, not followed by more of one.
bool bOccurrenceNom(const std::wstring& s, const std::vector<bool>& aLitteral, size_t n, const std::wstring& sMotif) {
    for (size_t i = n; i < n + sMotif.size(); ++i)
        if (aLitteral[i]) return false;
    if (bCaractereNom(sMotif.front()) && n > 0 && bCaractereNom(s[n - 1])) return false;
    return true;
}

}  // namespace

void g_ExtractAnaName(std::wstring& sTexte, const wchar_t* pszCatalogue) {
    if (!pszCatalogue || !*pszCatalogue) return;
    const std::wstring sN = pszCatalogue;
    // A catalogue name is made of name characters and dots: removing
    // anything else (a quote, "~", "?") would change which parts of the text
    // are literals, names, qualifiers and markers.
    for (wchar_t c : sN)
        if (!bCaractereNom(c) && c != L'.') return;
    // P: every part but the last in double quotes.
    std::wstring sP;
    for (size_t nDebut = 0;;) {
        const size_t nPoint = sN.find(L'.', nDebut);
        if (nPoint == std::wstring::npos) {
            sP += sN.substr(nDebut);
            break;
        }
        sP += L"\"" + sN.substr(nDebut, nPoint - nDebut) + L"\".";
        nDebut = nPoint + 1;
    }
    const std::wstring sM = sN.substr(0, 64);
    const std::wstring asMotifs[] = {L"~\"" + sN, sP, L"~\"" + sN + L"\"", L"\"" + sN + L"\"", sN,
                                     L"\"" + sM + L"\"~", sM};
    for (const std::wstring& sMotif : asMotifs) {
        std::vector<bool> aLitteral = Litteraux(sTexte);
        size_t n = 0;
        while ((n = sTexte.find(sMotif, n)) != std::wstring::npos) {
            const size_t nFin = n + sMotif.size();
            const bool bSeparateurDedans = sMotif.back() == L'~';
            const bool bSeparateur = nFin < sTexte.size() && (sTexte[nFin] == L'~' || sTexte[nFin] == L'.');
            if (!bOccurrenceNom(sTexte, aLitteral, n, sMotif) || (!bSeparateurDedans && !bSeparateur)) {
                ++n;
                continue;
            }
            // A leading "~" joins this qualifier to the name before it and
            // stays; what goes holds whole double-quoted names only, so the
            // names and literals of the rest keep their bounds.
            const size_t nDebut = n + (sMotif.front() == L'~' ? 1 : 0);
            const size_t nLongueur = nFin - nDebut + (bSeparateurDedans ? 0 : 1);
            size_t nGuillemets = 0;
            for (size_t i = nDebut; i < nDebut + nLongueur; ++i) nGuillemets += sTexte[i] == L'"';
            if (nLongueur == 0 || nGuillemets % 2 != 0) {
                ++n;
                continue;
            }
            sTexte.erase(nDebut, nLongueur);
            aLitteral = Litteraux(sTexte);
        }
    }
}

std::vector<size_t> tabMarqueurs(const std::wstring& s) {
    const std::vector<bool> aLitteral = Litteraux(s);
    std::vector<size_t> tab;
    bool bNom = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (aLitteral[i]) continue;
        if (s[i] == L'"') bNom = !bNom;
        else if (s[i] == L'?' && !bNom) tab.push_back(i);
    }
    return tab;
}

size_t nCompteMarqueurs(const wchar_t* pszTexte) { return pszTexte ? tabMarqueurs(pszTexte).size() : 0; }

size_t nReplaceNQVariable(std::wstring& sTexte, const wchar_t* pszNom, int64_t llValeur) {
    if (!pszNom || !*pszNom) return 0;
    const std::wstring sNom = pszNom;
    const std::wstring sValeur = std::to_wstring(llValeur);
    std::vector<bool> aLitteral = Litteraux(sTexte);
    size_t nRemplaces = 0;
    size_t n = 0;
    while ((n = sTexte.find(sNom, n)) != std::wstring::npos) {
        const size_t nFin = n + sNom.size();
        if (!bOccurrenceNom(sTexte, aLitteral, n, sNom) ||
            (nFin < sTexte.size() && bCaractereNom(sNom.back()) && bCaractereNom(sTexte[nFin]))) {
            ++n;
            continue;
        }
        sTexte.replace(n, sNom.size(), sValeur);
        aLitteral = Litteraux(sTexte);
        n += sValeur.size();
        ++nRemplaces;
    }
    return nRemplaces;
}
