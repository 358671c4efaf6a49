// Reading the parts of a numeric mask text: splitting on ";", colour names
// in brackets, percentages, parentheses around digit positions, and the
// digit positions on each side of the decimal character.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace masquenum {

// The parts of a mask (a text without ";" is one part).
inline std::vector<std::wstring> DecoupeParties(const std::wstring& sMasque) {
    std::vector<std::wstring> tab;
    std::wstring s;
    for (wchar_t c : sMasque) {
        if (c == L';') {
            tab.push_back(s);
            s.clear();
        } else {
            s += c;
        }
    }
    tab.push_back(s);
    return tab;
}

inline bool bEgalAsciiSansCasse(const std::wstring& a, const wchar_t* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i) {
        wchar_t x = a[i], y = b[i];
        if (x >= L'A' && x <= L'Z') x = static_cast<wchar_t>(x - L'A' + L'a');
        if (y >= L'A' && y <= L'Z') y = static_cast<wchar_t>(y - L'A' + L'a');
        if (x != y) return false;
    }
    return i == a.size() && b[i] == 0;
}

// The colour (0x00BBGGRR) of a colour name; 0xFBADC0DE for an unknown one.
inline uint32_t dwCouleurDeNom(const std::wstring& sNom) {
    struct STCouleur {
        const wchar_t* pszFr;
        const wchar_t* pszEn;
        uint32_t dw;
    };
    static const STCouleur s_tab[] = {
        {L"Rouge", L"Red", 0x0000FF},           {L"RougePastel", L"PastelRed", 0x9999FF},
        {L"Vert", L"Green", 0x00FF00},          {L"VertPastel", L"PastelGreen", 0x99FF99},
        {L"Bleu", L"Blue", 0xFF0000},           {L"BleuPastel", L"PastelBlue", 0xFF9999},
        {L"Noir", L"Black", 0},                 {L"Blanc", L"White", 0xFFFFFF},
        {L"Jaune", L"Yellow", 0x00FFFF},        {L"JaunePastel", L"PastelYellow", 0x99FFFF},
        {L"Orange", L"Orange", 0x40C0FF},       {L"OrangePastel", L"PastelOrange", 0x47B3FF},
    };
    for (const STCouleur& st : s_tab)
        if (bEgalAsciiSansCasse(sNom, st.pszFr) || bEgalAsciiSansCasse(sNom, st.pszEn)) return st.dw;
    if (sNom == L"transparent") return 0xFFFFFFFF;
    if (!sNom.empty() && sNom[0] == L'#') {
        uint32_t v = 0;
        for (size_t i = 1; i < sNom.size() && i <= 8; ++i) {
            const wchar_t c = sNom[i];
            int n;
            if (c >= L'0' && c <= L'9') {
                n = c - L'0';
            } else if (c >= L'a' && c <= L'f') {
                n = c - L'a' + 10;
            } else if (c >= L'A' && c <= L'F') {
                n = c - L'A' + 10;
            } else {
                break;
            }
            v = (v << 4) | static_cast<uint32_t>(n);
        }
        return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    }
    return 0xFBADC0DE;
}

// Removes the bracketed colour names of a part; the colour of the first.
inline uint32_t dwExtraitCouleur(std::wstring* psPartie) {
    uint32_t dw = 0xFBADC0DE;
    bool bTrouve = false;
    for (;;) {
        const size_t nDebut = psPartie->find(L'[');
        if (nDebut == std::wstring::npos) break;
        const size_t nFin = psPartie->find(L']', nDebut);
        if (nFin == std::wstring::npos) break;
        if (!bTrouve) {
            dw = dwCouleurDeNom(psPartie->substr(nDebut + 1, nFin - nDebut - 1));
            bTrouve = true;
        }
        psPartie->erase(nDebut, nFin - nDebut + 1);
    }
    return dw;
}

// A "%" that is neither doubled nor after a backslash makes a percentage.
inline bool bPartiePourcentage(const wchar_t* psz) {
    for (const wchar_t* p = psz; *p != 0; ++p) {
        if (*p == L'\\' && p[1] == L'%') {
            ++p;
        } else if (*p == L'%') {
            if (p[1] == L'%') {
                ++p;
            } else {
                return true;
            }
        }
    }
    return false;
}

// The text holds "(", then a digit position, then ")".
inline bool bParentheseAutourChiffre(const wchar_t* psz) {
    const wchar_t* p = psz;
    while (*p != 0 && *p != L'(') ++p;
    if (*p == 0) return false;
    bool bChiffre = false;
    for (++p; *p != 0; ++p) {
        if (*p == L'9' || *p == L'0') bChiffre = true;
        if (*p == L')') return bChiffre;
    }
    return false;
}
inline bool bParenthesePartie(const wchar_t* psz) { return bParentheseAutourChiffre(psz); }

struct STAnalysePartie {
    int nEntiers = 0;     // digit positions before the decimal character
    int nDecimales = 0;   // digit positions after it
    bool bDecimal = false;  // the part holds the decimal character
};

inline STAnalysePartie AnalysePartie(const wchar_t* psz, wchar_t cDecimal) {
    STAnalysePartie st;
    for (const wchar_t* p = psz; *p != 0; ++p) {
        if (*p == L'9' || *p == L'0') {
            if (st.bDecimal) {
                ++st.nDecimales;
            } else {
                ++st.nEntiers;
            }
        } else if (*p == cDecimal && !st.bDecimal) {
            st.bDecimal = true;
        }
    }
    return st;
}

}  // namespace masquenum
