#include "base/dates/FmtNum.h"

#include <cwchar>
#include <string>

#include "base/dates/detail/OutilsDates.h"

using dates_detail::bChiffre;

namespace {

bool bSeparateur(wchar_t c) { return c == L'.' || c == L','; }

// Adds one to the number written in s up to and including nPosition (see
// FmtInc); returns true when a '1' was inserted.
bool bIncremente(std::wstring& s, size_t nPosition) {
    if (s.empty()) return false;
    if (nPosition >= s.size()) nPosition = s.size() - 1;
    size_t nGauche = std::wstring::npos;  // leftmost digit that carried
    for (size_t i = nPosition + 1; i-- > 0;) {
        if (!bChiffre(s[i])) continue;
        if (s[i] != L'9') {
            ++s[i];
            return false;
        }
        s[i] = L'0';
        nGauche = i;
    }
    if (nGauche == std::wstring::npos) return false;
    s.insert(nGauche, 1, L'1');
    return true;
}

size_t nSeparateur(const std::wstring& s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (bSeparateur(s[i])) return i;
    return std::wstring::npos;
}

bool bChiffreNonNul(const std::wstring& s) {
    for (wchar_t c : s)
        if (c >= L'1' && c <= L'9') return true;
    return false;
}

// The exponent's value, bounded: the text stops growing at 50 characters
// whatever it is.
int nExposant(const std::wstring& sExp) {
    size_t i = 1;  // after the 'e'
    bool bMoins = false;
    if (i < sExp.size() && (sExp[i] == L'+' || sExp[i] == L'-')) bMoins = sExp[i++] == L'-';
    int n = 0;
    for (; i < sExp.size() && bChiffre(sExp[i]); ++i)
        if (n < 100000) n = n * 10 + (sExp[i] - L'0');
    return bMoins ? -n : n;
}

// Moves the separator of s by n places (the digits' value times 10^n).
void DeveloppeExposant(std::wstring& s, int n) {
    size_t nSep = nSeparateur(s);
    wchar_t cSep = L'.';
    if (nSep == std::wstring::npos) {
        nSep = s.size();
    } else {
        cSep = s[nSep];
        s.erase(nSep, 1);
    }
    const size_t nDebut = (!s.empty() && (s[0] == L'-' || s[0] == L'+')) ? 1 : 0;
    for (; n > 0 && s.size() <= 49; --n) {
        if (nSep >= s.size()) s.push_back(L'0');
        ++nSep;
    }
    for (; n < 0 && s.size() <= 49; ++n) {
        // At least one digit stays in front of the separator.
        if (nSep <= nDebut + 1) {
            s.insert(nDebut, 1, L'0');
            ++nSep;
        }
        --nSep;
    }
    if (nSep < s.size()) s.insert(nSep, 1, cSep);
}

void Significatifs(std::wstring& s, int nSignificatifs) {
    size_t i = 0;
    while (i < s.size() && !(s[i] >= L'1' && s[i] <= L'9')) ++i;
    size_t nDernier = std::wstring::npos;
    for (int n = 0; i < s.size(); ++i) {
        if (!bChiffre(s[i])) continue;
        if (n++ == nSignificatifs - 1) {
            nDernier = i;
            break;
        }
    }
    if (nDernier == std::wstring::npos) return;
    wchar_t cDecide = 0;
    for (size_t j = nDernier + 1; j < s.size(); ++j) {
        if (!bChiffre(s[j])) continue;
        if (!cDecide) cDecide = s[j];
        s[j] = L'0';
    }
    if (cDecide > L'4') bIncremente(s, nDernier);
}

void Decimales(std::wstring& s, int nDecimales) {
    size_t nSep = nSeparateur(s);
    if (nDecimales == -1) {
        if (nSep == std::wstring::npos) return;
        while (s.size() > nSep + 1 && s.back() == L'0') s.pop_back();
        if (s.size() == nSep + 1) s.pop_back();
        return;
    }
    if (nDecimales < 0) return;
    const size_t nVoulu = static_cast<size_t>(nDecimales);
    if (nSep == std::wstring::npos) {
        if (nVoulu == 0) return;
        s.push_back(L'.');
        nSep = s.size() - 1;
    }
    if (s.size() - nSep - 1 > nVoulu) {
        const wchar_t cDecide = s[nSep + 1 + nVoulu];
        s.resize(nSep + 1 + nVoulu);
        if (cDecide > L'4') bIncremente(s, s.size() - 1);
    } else {
        // A text ending with its separator is padded too. The zeros stop at
        // the buffer's length.
        while (s.size() - nSep - 1 < nVoulu && s.size() < static_cast<size_t>(FMTNUM_LONGUEUR_MAX)) s.push_back(L'0');
    }
    if (!s.empty() && bSeparateur(s.back())) s.pop_back();
}

void EcritResultat(wchar_t* pszBuffer, const std::wstring& s) {
    if (s.size() > static_cast<size_t>(FMTNUM_LONGUEUR_MAX)) {
        std::wcscpy(pszBuffer, L"*E*");
        return;
    }
    s.copy(pszBuffer, s.size());
    pszBuffer[s.size()] = 0;
}

}  // namespace

void FmtInsCar(wchar_t* pszTexte, int nPosition, wchar_t c) {
    const size_t n = std::wcslen(pszTexte);
    const size_t nPos = nPosition < 0 ? 0 : (static_cast<size_t>(nPosition) > n ? n : static_cast<size_t>(nPosition));
    std::wmemmove(pszTexte + nPos + 1, pszTexte + nPos, n - nPos + 1);
    pszTexte[nPos] = c;
}

void FmtSupCar(wchar_t* pszTexte, int nPosition) {
    const size_t n = std::wcslen(pszTexte);
    if (nPosition < 0 || static_cast<size_t>(nPosition) >= n) return;
    std::wmemmove(pszTexte + nPosition, pszTexte + nPosition + 1, n - static_cast<size_t>(nPosition));
}

void FmtInc(wchar_t* pszDebut, int nPosition) {
    if (nPosition < 0) return;
    std::wstring s(pszDebut);
    if (s.empty()) return;
    bIncremente(s, static_cast<size_t>(nPosition));
    s.copy(pszDebut, s.size());
    pszDebut[s.size()] = 0;
}

void FmtNum(wchar_t* pszBuffer, int nLargeur, int nDecimales, int nSignificatifs, int nAlignement,
            int bDevelopperExposant, int bSupprimeZeros) {
    std::wstring s(pszBuffer);
    // 1. Blanks around the number.
    const size_t nDebut = s.find_first_not_of(L' ');
    if (nDebut == std::wstring::npos) {
        s.clear();
    } else {
        s = s.substr(nDebut, s.find_last_not_of(L' ') - nDebut + 1);
    }
    // 2. The exponent, set aside as 'e' and its own sign and digits.
    std::wstring sExp;
    const size_t nE = s.find_first_of(L"Ee");
    if (nE != std::wstring::npos) {
        sExp = L"e" + s.substr(nE + 1);
        s.resize(nE);
    }
    if (!s.empty() && s[0] == L'+') s.erase(0, 1);
    // 3. The exponent applied to the digits.
    if (bDevelopperExposant && !sExp.empty()) {
        DeveloppeExposant(s, nExposant(sExp));
        if (nLargeur != -1 && s.size() > static_cast<size_t>(nLargeur < 0 ? 0 : nLargeur)) {
            EcritResultat(pszBuffer, L"*E*");
            return;
        }
        sExp.clear();
    }
    // 4. Significant digits.
    if (nSignificatifs > 0) Significatifs(s, nSignificatifs);
    // 5. Decimals.
    Decimales(s, nDecimales);
    // 6. No negative zero.
    if (!s.empty() && s[0] == L'-' && !bChiffreNonNul(s)) s.erase(0, 1);
    // 7. The kept exponent.
    if (!bDevelopperExposant) s += sExp;
    // 8. Width and alignment.
    if (nLargeur != -1) {
        if (nLargeur < 0 || s.size() > static_cast<size_t>(nLargeur)) {
            EcritResultat(pszBuffer, L"*E*");
            return;
        }
        const size_t nVoulu = nLargeur > FMTNUM_LONGUEUR_MAX ? FMTNUM_LONGUEUR_MAX : static_cast<size_t>(nLargeur);
        if (s.size() < nVoulu) {
            if (nAlignement == 1)
                s.append(nVoulu - s.size(), L' ');
            else if (nAlignement == 0)
                s.insert(0, nVoulu - s.size(), L' ');
        }
    }
    // 9. Trailing zeros of the decimals.
    if (bSupprimeZeros && s.find(L'.') != std::wstring::npos) {
        while (!s.empty() && s.back() == L'0') s.pop_back();
        if (!s.empty() && s.back() == L'.') s.pop_back();
    }
    EcritResultat(pszBuffer, s);
}
