#include "host/db/FormeCle.h"

#include <cstring>

#include "host/db/Description.h"

namespace kvdb {

namespace {

// Code page 1252's units 0x80-0x9F (0 where the code page has none).
const uint16_t kaw1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                              0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

int nOctet1252(uint32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kaw1252[i] != 0 && kaw1252[i] == c) return 0x80 + i;
    return -1;
}

uint32_t cDepuis1252(uint8_t b) {
    const uint32_t c = b >= 0x80 && b <= 0x9F ? kaw1252[b - 0x80] : 0;
    return c ? c : b;
}

namespace {

uint32_t cSansAccent(uint32_t c) {
    static const char* const kszLatin1 =  // 0xC0-0xFF, '.' where unchanged
        "AAAAAA.CEEEEIIII.NOOOOO..UUUUY.."
        "aaaaaa.ceeeeiiii.nooooo..uuuuy.y";
    if (c >= 0xC0 && c <= 0xFF) {
        char r = kszLatin1[c - 0xC0];
        return r == '.' ? c : static_cast<uint32_t>(r);
    }
    switch (c) {
    case 0x160: return 'S';
    case 0x161: return 's';
    case 0x17D: return 'Z';
    case 0x17E: return 'z';
    case 0x178: return 'Y';
    default: return c;
    }
}

uint32_t cMajuscule(uint32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    switch (c) {
    case 0xFF: return 0x178;
    case 0x153: return 0x152;
    case 0x161: return 0x160;
    case 0x17E: return 0x17D;
    default: return c;
    }
}

bool bPonctuation(uint32_t c) {
    return c < 0x80 && ((c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
                        (c >= 0x7B && c <= 0x7E));
}

void AjouteUnite(std::string& s, uint32_t u) {
    if (u < 0x7F) {
        s += static_cast<char>(u + 1);
    } else if (u - 0x7F < 0x3F00) {  // first byte 0x80-0xBE
        uint32_t v = u - 0x7F;
        s += static_cast<char>(0x80 + (v >> 8));
        s += static_cast<char>(v & 0xFF);
    } else {
        s += static_cast<char>(0xFF);
        s += static_cast<char>(u >> 24);
        s += static_cast<char>((u >> 16) & 0xFF);
        s += static_cast<char>((u >> 8) & 0xFF);
        s += static_cast<char>(u & 0xFF);
    }
}

void AjouteBE(std::string& s, uint64_t n) {
    for (int i = 7; i >= 0; --i) s += static_cast<char>((n >> (8 * i)) & 0xFF);
}

// The ascending body of a component (texts and bytes with their
// terminator unless bPrefixe).
bool bCorps(std::string& s, const SComposanteCle& c, const SValeur& v, bool bPrefixe) {
    EGenre eGenre = eGenreType(c.nType);
    switch (eGenre) {
    case EGenre::Entier: {
        int64_t n;
        if (v.eGenre == EGenre::Entier) n = v.nEntier;
        else if (v.eGenre == EGenre::NonSigne && v.nNonSigne <= static_cast<uint64_t>(INT64_MAX)) n = static_cast<int64_t>(v.nNonSigne);
        else return false;
        AjouteBE(s, static_cast<uint64_t>(n) ^ 0x8000000000000000ULL);
        return true;
    }
    case EGenre::NonSigne: {
        uint64_t n;
        if (v.eGenre == EGenre::NonSigne) n = v.nNonSigne;
        else if (v.eGenre == EGenre::Entier && v.nEntier >= 0) n = static_cast<uint64_t>(v.nEntier);
        else return false;
        AjouteBE(s, n);
        return true;
    }
    case EGenre::Reel: {
        double d;
        if (v.eGenre == EGenre::Reel) d = v.dReel;
        else if (v.eGenre == EGenre::Entier) d = static_cast<double>(v.nEntier);
        else if (v.eGenre == EGenre::NonSigne) d = static_cast<double>(v.nNonSigne);
        else return false;
        if (d != d) return false;
        if (d == 0) d = 0;  // -0 and +0 are one key
        uint64_t b;
        std::memcpy(&b, &d, 8);
        b = (b & 0x8000000000000000ULL) ? ~b : (b | 0x8000000000000000ULL);
        AjouteBE(s, b);
        return true;
    }
    case EGenre::Decimal: {
        std::wstring sCanon;
        if (v.eGenre != EGenre::Decimal || !bDecimalCanonique(v.sTexte, &sCanon)) return false;
        bool bNegatif = sCanon[0] == L'-';
        std::wstring sAbs = bNegatif ? sCanon.substr(1) : sCanon;
        size_t nPoint = sAbs.find(L'.');
        std::wstring sEntiere = sAbs.substr(0, nPoint);
        std::wstring sFraction = nPoint == std::wstring::npos ? L"" : sAbs.substr(nPoint + 1);
        std::wstring sChiffres = (sEntiere == L"0" ? L"" : sEntiere) + sFraction;
        int nExposant = sEntiere == L"0" ? 0 : static_cast<int>(sEntiere.size());
        size_t nDebut = sChiffres.find_first_not_of(L'0');
        if (nDebut == std::wstring::npos) {
            s += '\x02';  // zero
            return true;
        }
        nExposant -= static_cast<int>(nDebut);
        sChiffres = sChiffres.substr(nDebut);
        while (!sChiffres.empty() && sChiffres.back() == L'0') sChiffres.pop_back();
        std::string sMagnitude;
        uint16_t wExposant = static_cast<uint16_t>(nExposant + 0x8000);
        sMagnitude += static_cast<char>(wExposant >> 8);
        sMagnitude += static_cast<char>(wExposant & 0xFF);
        for (wchar_t ch : sChiffres) sMagnitude += static_cast<char>(ch);
        sMagnitude += '\0';
        if (bNegatif) {
            s += '\x01';
            for (char& ch : sMagnitude) ch = static_cast<char>(~static_cast<uint8_t>(ch));
        } else {
            s += '\x03';
        }
        s += sMagnitude;
        return true;
    }
    case EGenre::Chiffres: {
        if (v.eGenre != EGenre::Chiffres || v.sTexte.size() != static_cast<size_t>(nChiffresType(c.nType)))
            return false;
        for (wchar_t ch : v.sTexte) {
            if (ch < L'0' || ch > L'9') return false;
            s += static_cast<char>(ch);
        }
        return true;
    }
    case EGenre::Texte8:
    case EGenre::TexteW: {
        if (v.eGenre != EGenre::Texte8 && v.eGenre != EGenre::TexteW) return false;
        std::wstring t = v.sTexte;
        bool b8 = eGenre == EGenre::Texte8;
        PlieTexte(t, c.dwPliage, b8);
        for (wchar_t ch : t) {
            uint32_t u = static_cast<uint32_t>(ch);
            if (b8) {
                int n = nOctet1252(u);
                if (n < 0) return false;
                u = static_cast<uint32_t>(n);
            }
            AjouteUnite(s, u);
        }
        if (!bPrefixe) s += '\0';
        return true;
    }
    case EGenre::Octets: {
        if (v.eGenre != EGenre::Octets) return false;
        for (char ch : v.sOctets) AjouteUnite(s, static_cast<uint8_t>(ch));
        if (!bPrefixe) s += '\0';
        return true;
    }
    default:
        return false;
    }
}

// Appends one component's form (its marker and body) to s; on failure s
// may hold a part of it.
// A descending component is complemented whole, its marker included, so
// that its NULL (0xFF) sorts after its values (0xFE ...).
bool bAjouteComposante(std::string& s, const SComposanteCle& stComp, const SValeur& v, bool bPrefixe) {
    const size_t nDebut = s.size();
    if (v.bNull()) {
        s += '\0';
    } else {
        s += '\x01';
        if (!bCorps(s, stComp, v, bPrefixe)) return false;
    }
    if (stComp.bDescendant)
        for (size_t k = nDebut; k < s.size(); ++k) s[k] = static_cast<char>(~static_cast<uint8_t>(s[k]));
    return true;
}

bool bForme(std::string* ps, const std::vector<SComposanteCle>& tabComp, const std::vector<SValeur>& tabVal,
            bool bDernierPrefixe) {
    if (tabVal.size() > tabComp.size()) return false;
    std::string s;
    for (size_t i = 0; i < tabVal.size(); ++i)
        if (!bAjouteComposante(s, tabComp[i], tabVal[i], bDernierPrefixe && i + 1 == tabVal.size())) return false;
    *ps = std::move(s);
    return true;
}

}  // namespace

// One character folded by the options; false when it is dropped (a
// punctuation sign under PLIAGE_PI).
[[gnu::always_inline]] static inline bool bPlieCaractereForme(uint32_t& c, uint32_t dwPliage, bool b8Bits) {
    const bool bPlusHaut = b8Bits ? c == 0xFF : c == 0xFFFFFFFFu;
    if (bPlusHaut || dwPliage == 0) return true;
    if ((dwPliage & PLIAGE_PI) && bPonctuation(c)) return false;
    if (dwPliage & PLIAGE_AI) c = cSansAccent(c);
    if (dwPliage & PLIAGE_CI) {
        uint32_t m = cMajuscule(c);
        // An 8-bit text keeps 0xFF (its highest unit) unfolded.
        if (!(b8Bits && c == 0xFF)) c = m;
    }
    return true;
}

void PlieTexte(std::wstring& s, uint32_t dwPliage, bool b8Bits) {
    while (!s.empty() && s.back() == L' ') s.pop_back();
    // In place: a character is never written ahead of the one read.
    size_t j = 0;
    for (wchar_t ch : s) {
        uint32_t c = static_cast<uint32_t>(ch);
        if (!bPlieCaractereForme(c, dwPliage, b8Bits)) continue;
        s[j++] = static_cast<wchar_t>(c);
    }
    s.resize(j);
}

namespace {

// For the characters below 0x100, the unit each one gives in a key form
// once folded (its code page 1252 byte for an 8-bit item), by item kind
// (8-bit, wide) and folding options (their three low bits); -1 when an
// 8-bit item cannot hold it, -2 when the folding drops it.
struct STablesUnitesForme {
    int32_t tab[2][8][256];
    STablesUnitesForme() {
        for (int b = 0; b < 2; ++b)
            for (uint32_t dw = 0; dw < 8; ++dw)
                for (uint32_t c0 = 0; c0 < 256; ++c0) {
                    uint32_t c = c0;
                    int32_t& r = tab[b][dw][c0];
                    if (!bPlieCaractereForme(c, dw, b == 0)) {
                        r = -2;
                    } else if (b == 0) {
                        r = nOctet1252(c);
                    } else {
                        r = static_cast<int32_t>(c);
                    }
                }
    }
};

}  // namespace

namespace {

const STablesUnitesForme& TablesUnitesForme() {
    static_assert((PLIAGE_CI | PLIAGE_AI | PLIAGE_PI) < 8, "the folding options index the unit tables");
    static const STablesUnitesForme kstTables;
    return kstTables;
}

// What one character gives in a text's key form: how the character is
// turned into its bytes, for one item kind and folding.
struct SUnitesForme {
    const int32_t* ptabUnite;
    uint32_t dwPliage;
    bool b8, bTable;
    SUnitesForme(const SComposanteCle& stComp, bool b8Bits)
        : ptabUnite(TablesUnitesForme().tab[b8Bits ? 0 : 1][stComp.dwPliage & 7]),
          dwPliage(stComp.dwPliage),
          b8(b8Bits),
          bTable((stComp.dwPliage & ~7u) == 0) {}
    // Writes the bytes of character u at p (at most five): their count, 0
    // when the folding drops it, -1 when an 8-bit item cannot hold it.
    [[gnu::always_inline]] int nEcrit(uint32_t u, unsigned char* p) const {
        if (u < 0x100 && bTable) {
            const int32_t nUnite = ptabUnite[u];
            if (nUnite < 0) return nUnite == -2 ? 0 : -1;
            u = static_cast<uint32_t>(nUnite);
        } else if (!bPlieCaractereForme(u, dwPliage, b8)) {
            return 0;
        } else if (b8) {
            const int nOctet = nOctet1252(u);
            if (nOctet < 0) return -1;
            u = static_cast<uint32_t>(nOctet);
        }
        // The units of AjouteUnite.
        if (u < 0x7F) {
            p[0] = static_cast<unsigned char>(u + 1);
            return 1;
        }
        if (u - 0x7F < 0x3F00) {
            const uint32_t v = u - 0x7F;
            p[0] = static_cast<unsigned char>(0x80 + (v >> 8));
            p[1] = static_cast<unsigned char>(v & 0xFF);
            return 2;
        }
        p[0] = 0xFF;
        p[1] = static_cast<unsigned char>(u >> 24);
        p[2] = static_cast<unsigned char>((u >> 16) & 0xFF);
        p[3] = static_cast<unsigned char>((u >> 8) & 0xFF);
        p[4] = static_cast<unsigned char>(u & 0xFF);
        return 5;
    }
};

// Whether the rest of a stored text would still give the form the bytes
// met so far begin: every character read, none U+0000, each with its unit
// in the item's kind.
bool bVerifieTexteStocke(const SUnitesForme& unites, const uint8_t* q, size_t n) {
    const uint8_t* const qFin = q + n;
    while (q < qFin) {
        if (*q < 0x80 && *q != 0) {
            ++q;
            continue;
        }
        uint32_t c;
        unsigned char ac[5];
        if (!bLitCaractereStocke(q, qFin, &c) || c == 0 || unites.nEcrit(c, ac) < 0) return false;
    }
    return true;
}

}  // namespace

bool bAjouteFormeTexte(std::string& sForme, const SComposanteCle& stComp, const wchar_t* psz, size_t n) {
    const EGenre eGenre = eGenreType(stComp.nType);
    if (eGenre != EGenre::Texte8 && eGenre != EGenre::TexteW) return false;
    const SUnitesForme unites(stComp, eGenre == EGenre::Texte8);
    while (n > 0 && psz[n - 1] == L' ') --n;
    // Written through a pointer into room for the longest form (marker,
    // two bytes per 8-bit unit or five per wide one, terminator), then cut.
    const size_t nDebut = sForme.size();
    sForme.resize(nDebut + 2 + (unites.b8 ? 2 : 5) * n);
    unsigned char* p = reinterpret_cast<unsigned char*>(sForme.data() + nDebut);
    *p++ = 0x01;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t u = static_cast<uint32_t>(psz[i]);
        // ASCII letters and digits without folding tables: the usual case.
        if (u < 0x100 && unites.bTable && unites.ptabUnite[u] >= 0 && unites.ptabUnite[u] < 0x7F) {
            *p++ = static_cast<unsigned char>(unites.ptabUnite[u] + 1);
            continue;
        }
        const int k = unites.nEcrit(u, p);
        if (k < 0) {
            sForme.resize(nDebut);
            return false;
        }
        p += k;
    }
    *p++ = 0x00;
    sForme.resize(static_cast<size_t>(reinterpret_cast<char*>(p) - sForme.data()));
    if (stComp.bDescendant)
        for (size_t k = nDebut; k < sForme.size(); ++k) sForme[k] = static_cast<char>(~static_cast<uint8_t>(sForme[k]));
    return true;
}

bool bCompareFormeTexteStocke(const SComposanteCle& stComp, const uint8_t* pTexte, size_t nTexte,
                              const uint8_t* pForme, size_t nForme, int* pnOrdre) {
    const EGenre eGenre = eGenreType(stComp.nType);
    if ((eGenre != EGenre::Texte8 && eGenre != EGenre::TexteW) || stComp.bDescendant) return false;
    const SUnitesForme unites(stComp, eGenre == EGenre::Texte8);
    // The bytes of the text's form, met one after the other against the
    // given form's (after its marker): the first that differs decides, or
    // the end of either.
    if (nForme == 0 || pForme[0] != 0x01) {
        if (!bVerifieTexteStocke(unites, pTexte, nTexte)) return false;
        *pnOrdre = nForme == 0 || pForme[0] < 0x01 ? 1 : -1;
        return true;
    }
    size_t i = 1;
    int nOrdre = 2;  // 2: not decided yet
    auto bCompare = [&](const unsigned char* p, int k) {
        for (int j = 0; j < k; ++j, ++i) {
            if (i == nForme) return nOrdre = 1, false;
            if (p[j] != pForme[i]) return nOrdre = p[j] < pForme[i] ? -1 : 1, false;
        }
        return true;
    };
    // Spaces count only once a character follows them (trailing ones are
    // dropped before the form is made).
    size_t nEspaces = 0;
    const uint8_t* q = pTexte;
    const uint8_t* const qFin = pTexte + nTexte;
    while (q < qFin) {
        uint32_t c = *q;
        if (c == ' ') {
            ++q;
            ++nEspaces;
            continue;
        }
        unsigned char ac[5];
        int k;
        const int32_t nUnite = c < 0x80 && unites.bTable ? unites.ptabUnite[c] : -3;
        if (nUnite >= 0 && nUnite < 0x7F && c != 0) {
            // An ASCII character the table turns into one byte.
            ++q;
            ac[0] = static_cast<unsigned char>(nUnite + 1);
            k = 1;
        } else {
            if (!bLitCaractereStocke(q, qFin, &c) || c == 0) return false;  // U+0000 cuts the value's text
            k = unites.nEcrit(c, ac);
            if (k < 0) return false;
        }
        const unsigned char ucEspace = ' ' + 1;
        for (; nEspaces > 0 && nOrdre == 2; --nEspaces) bCompare(&ucEspace, 1);
        if (nOrdre == 2) bCompare(ac, k);
        if (nOrdre != 2) {
            // Decided: the rest is still read, since a character an 8-bit
            // item cannot hold, U+0000 or a damaged text would give the
            // value another form than the one these bytes begin.
            if (!bVerifieTexteStocke(unites, q, static_cast<size_t>(qFin - q))) return false;
            *pnOrdre = nOrdre;
            return true;
        }
    }
    // The terminator against what is left of the given form.
    *pnOrdre = i == nForme ? 1 : pForme[i] != 0x00 ? -1 : nForme > i + 1 ? -1 : 0;
    return true;
}

bool bAjouteForme(std::string& sForme, const SComposanteCle& stComp, const SValeur& v) {
    const size_t n = sForme.size();
    if (bAjouteComposante(sForme, stComp, v, false)) return true;
    sForme.resize(n);
    return false;
}

bool bFormeCle(std::string* psForme, const std::vector<SComposanteCle>& tabComp, const std::vector<SValeur>& tabVal) {
    return bForme(psForme, tabComp, tabVal, false);
}

bool bFormeCleGenerique(std::string* psForme, const std::vector<SComposanteCle>& tabComp,
                        const std::vector<SValeur>& tabVal) {
    return bForme(psForme, tabComp, tabVal, true);
}

bool bFormeCleMaximale(std::string* psForme, const std::vector<SComposanteCle>& tabComp,
                       const std::vector<SValeur>& tabVal) {
    if (!bForme(psForme, tabComp, tabVal, true)) return false;
    if (psForme->size() < TAILLE_MAX_FORME_CLE) psForme->append(TAILLE_MAX_FORME_CLE - psForme->size(), '\xFF');
    return true;
}

size_t nTailleMaxForme(const std::vector<SComposanteCle>& tabComp, const std::vector<uint32_t>& tabTaille) {
    size_t n = 0;
    for (size_t i = 0; i < tabComp.size(); ++i) {
        uint32_t nTaille = i < tabTaille.size() ? tabTaille[i] : 0;
        n += 1;
        switch (eGenreType(tabComp[i].nType)) {
        case EGenre::Entier: case EGenre::NonSigne: case EGenre::Reel: n += 8; break;
        case EGenre::Decimal: n += 1 + 2 + 40 + 1; break;
        case EGenre::Chiffres: n += static_cast<size_t>(nChiffresType(tabComp[i].nType)); break;
        case EGenre::Texte8: case EGenre::Octets:
            // 8-bit units take at most two bytes.
            if (nTaille == 0) return SIZE_MAX;
            n += 2 * static_cast<size_t>(nTaille) + 1;
            break;
        case EGenre::TexteW:
            if (nTaille == 0) return SIZE_MAX;
            n += 5 * static_cast<size_t>(nTaille) + 1;
            break;
        default: return SIZE_MAX;
        }
    }
    return n;
}

bool bDecimalCanonique(const std::wstring& s, std::wstring* psCanon) {
    size_t i = 0;
    bool bNegatif = false;
    if (i < s.size() && (s[i] == L'-' || s[i] == L'+')) bNegatif = s[i++] == L'-';
    std::wstring sEntiere, sFraction;
    while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') sEntiere += s[i++];
    if (i < s.size() && s[i] == L'.') {
        ++i;
        while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') sFraction += s[i++];
    }
    if (i != s.size() || (sEntiere.empty() && sFraction.empty())) return false;
    if (sEntiere.size() + sFraction.size() > 38) return false;
    size_t n = sEntiere.find_first_not_of(L'0');
    sEntiere = n == std::wstring::npos ? L"0" : sEntiere.substr(n);
    while (!sFraction.empty() && sFraction.back() == L'0') sFraction.pop_back();
    if (sEntiere == L"0" && sFraction.empty()) bNegatif = false;
    *psCanon = (bNegatif ? L"-" : L"") + sEntiere + (sFraction.empty() ? L"" : L"." + sFraction);
    return true;
}

}  // namespace kvdb
