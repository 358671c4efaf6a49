/*
 * Converts between the decimal text of a value and the hexadecimal digits an edit control shows
 * and takes. The constructor gets the digit count from the mask text, and the prefix and suffix
 * from the return format. Formate and FormateEnSaisie both go through GetChaineHexadecimale;
 * Formate then checks the length and adds the text around the digits. GetChaineDecimale goes the
 * other way and depends on the digit count set at construction. The way to hexadecimal is not
 * limited to 64 bits, so a number too large shows as an overflow and not as wrapped digits.
 */
#include "base/masks/MasqueHexadecimal.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr wchar_t HEXA_RUN_16_CHIFFRES[] = L"0xFFFFFFFFFFFFFFFF";
constexpr wchar_t HEXA_DEBUT_RUN[] = L"0xF";

// The value of a hexadecimal digit in either case, -1 for any other
// character.
int s_nValeurHexa(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
}

// Fills the buffer from its end, lowest digit first, so nothing has to be reversed. The do loop
// writes at least one digit, so 0 gives "0"; 64 bits need at most 16 digits and the terminator.
void s_AjouteHexa(uint64_t v, std::wstring& s) {
    wchar_t sz[17];
    int i = 16;
    sz[i] = 0;
    do {
        sz[--i] = L"0123456789ABCDEF"[v & 0xF];
        v >>= 4;
    } while (v != 0);
    s += sz + i;
}

// Decimal digits (no leading zero, at least one) as hexadecimal, however
// many there are: repeated division by 16 of the decimal digits.
std::wstring s_sHexaGrand(std::vector<uint8_t> chiffres) {
    std::wstring sInverse;
    while (!chiffres.empty()) {
        unsigned nReste = 0;
        std::vector<uint8_t> quotient;
        quotient.reserve(chiffres.size());
        // One long division by 16: for 255 the running values are 2, 25 and 95, which leave the
        // quotient 15 and the remainder 15, the digit F. The next pass turns 15 into a second F
        // and an empty quotient.
        for (uint8_t d : chiffres) {
            const unsigned n = nReste * 10 + d;
            // Leading zeros of the quotient are dropped; otherwise it would never become empty and
            // the outer loop would not end.
            if (!quotient.empty() || n / 16 != 0) quotient.push_back(static_cast<uint8_t>(n / 16));
            nReste = n % 16;
        }
        sInverse += L"0123456789ABCDEF"[nReste];
        chiffres.swap(quotient);
    }
    return std::wstring(sInverse.rbegin(), sInverse.rend());
}

}  // namespace



CMasqueHexadecimal::CMasqueHexadecimal(const wchar_t* pszMasque, const wchar_t* pszFormat) {
    long nPos = 0, nFin = 0;
    int nNbChiffre = 0;
    if (!__bGetPosFormatRetourHexa(pszMasque, &nPos, &nNbChiffre, &nFin)) return;
    const bool bFormat = pszFormat != nullptr && *pszFormat != 0;
    if (bFormat && nPos != 0) return;
    m_nMaxInputChar = nNbChiffre;
    wchar_t szMotif[40];
    std::swprintf(szMotif, 40, L"^[[:xdigit:]]{0,%d}", nNbChiffre);
    m_clSaisie.nCompile(szMotif);
    _SetFormatRetour(bFormat ? pszFormat : pszMasque);
}

CMasqueHexadecimal::~CMasqueHexadecimal() = default;

int CMasqueHexadecimal::__nGetTailleChaineHexa(const wchar_t* pszTexte) {
    int n = 0;
    while (pszTexte[n] == L'F') ++n;
    return n;
}

bool CMasqueHexadecimal::__bGetPosFormatRetourHexa(const wchar_t* pszTexte, long* pnPos, int* pnNbChiffre,
                                                   long* pnFin) {
    *pnNbChiffre = 0;
    *pnPos = *pnFin = 0;
    if (pszTexte == nullptr) return false;
    // The full run is looked for first, so it wins over a shorter run standing before it. F's past
    // the sixteenth stay outside the run and, in a return format, start the suffix.
    if (const wchar_t* p = std::wcsstr(pszTexte, HEXA_RUN_16_CHIFFRES)) {
        *pnPos = p - pszTexte;
        *pnNbChiffre = NB_CHIFFRE_MAX;
        *pnFin = *pnPos + 2 + NB_CHIFFRE_MAX;
        return true;
    }
    if (const wchar_t* p = std::wcsstr(pszTexte, HEXA_DEBUT_RUN)) {
        *pnPos = p - pszTexte;
        // Fewer than 16: a run of 16 would have been found above.
        *pnNbChiffre = __nGetTailleChaineHexa(p + 2);
        *pnFin = *pnPos + 2 + *pnNbChiffre;
        return true;
    }
    return false;
}

void CMasqueHexadecimal::_SetFormatRetour(const wchar_t* pszFormat) {
    long nPos = 0, nFin = 0;
    int nNbChiffre = 0;
    m_sPrefixeFormat.Vide();
    m_sSuffixeFormat.Vide();
    m_nNbChiffreFormat = 0;
    if (!__bGetPosFormatRetourHexa(pszFormat, &nPos, &nNbChiffre, &nFin)) return;
    m_nNbChiffreFormat = nNbChiffre;
    m_sPrefixeFormat.Set(pszFormat, static_cast<unsigned long>(nPos));
    m_sSuffixeFormat.Set(pszFormat + nFin);
}

int CMasqueHexadecimal::nGetNbChiffre() const {
    return m_nMaxInputChar == MAX_INPUT_CHAR_ILLIMITE ? 0 : m_nMaxInputChar;
}

bool CMasqueHexadecimal::bEstVide() const { return false; }

int CMasqueHexadecimal::eGetTypeMaskTexte() const { return TYPE_MASQUE_HEXA; }

void CMasqueHexadecimal::vSetMasquePourSaisieEtAff(const wchar_t*, const wchar_t*) {}

void CMasqueHexadecimal::ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) { psSortie->Set(pszTexte); }

void CMasqueHexadecimal::FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) {
    GetChaineHexadecimale(pszValeur, psSortie);
}

void CMasqueHexadecimal::Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode*) const {
    CTString sChiffres;
    GetChaineHexadecimale(pszValeur, &sChiffres);
    // With a format of four digits 65535 shows as FFFF, while 65536 needs five digits and shows as
    // "++++". A negative 64-bit value takes sixteen digits, so a shorter format shows it as '+'
    // too.
    if (sChiffres.nTaille() > m_nNbChiffreFormat) {
        psSortie->Vide();
        psSortie->Complete(m_nNbChiffreFormat, L'+');
        return;
    }
    psSortie->Set(m_sPrefixeFormat.pszGet(), sChiffres.pszGet(), m_sSuffixeFormat.pszGet());
}

void CMasqueHexadecimal::GetChaineHexadecimale(const wchar_t* pszTexte, CTString* psSortie) {
    if (pszTexte == nullptr || *pszTexte == 0) {
        psSortie->Vide();
        return;
    }
    // Read as a signed decimal number: blanks, a sign, then digits up to
    // the first other character.
    const wchar_t* p = pszTexte;
    while (*p == L' ' || *p == L'\t') ++p;
    bool bNegatif = false;
    if (*p == L'-' || *p == L'+') bNegatif = *p++ == L'-';
    while (*p == L'0') ++p;
    std::vector<uint8_t> chiffres;
    for (; *p >= L'0' && *p <= L'9'; ++p) chiffres.push_back(static_cast<uint8_t>(*p - L'0'));
    if (chiffres.empty()) {
        // Zero, or no number at all.
        psSortie->Set(pszTexte);
        return;
    }
    // Whether the magnitude fits in 64 bits, and its value when it does.
    uint64_t v = 0;
    // The leading zeros are gone, so more than 20 digits surely exceed 64 bits: the largest value,
    // 18446744073709551615, has 20.
    bool b64 = chiffres.size() <= 20;
    for (size_t i = 0; b64 && i < chiffres.size(); ++i) {
        // Tested before the multiplication, because an unsigned overflow would wrap silently.
        if (v > (UINT64_MAX - chiffres[i]) / 10) b64 = false;
        else v = v * 10 + chiffres[i];
    }
    std::wstring s;
    if (bNegatif) {
        // The magnitude may reach 2^63, one more than the largest positive signed value: it gives
        // 8000000000000000, and -1 gives sixteen F's.
        if (b64 && v <= (uint64_t{1} << 63)) {
            s_AjouteHexa(~v + 1, s);
        } else {
            // Such a magnitude has at least 16 hexadecimal digits, so with the "-" the text is
            // longer than any mask allows and Formate shows the overflow.
            s = L"-" + s_sHexaGrand(chiffres);
        }
    } else if (b64) {
        s_AjouteHexa(v, s);
    } else {
        // Too large for any mask: the digits show that it does not fit.
        s = s_sHexaGrand(chiffres);
    }
    psSortie->Set(s.c_str());
}

void CMasqueHexadecimal::GetChaineDecimale(const wchar_t* pszTexte, CTString* psSortie) const {
    const int n = nGetNbChiffre();
    if (n <= 0 || n > NB_CHIFFRE_MAX) {
        psSortie->Set(L"ERROR");
        return;
    }
    if (pszTexte == nullptr) pszTexte = L"";
    // More than 16 digits would shift the first ones out of 64 bits.
    if (std::wcslen(pszTexte) > static_cast<size_t>(NB_CHIFFRE_MAX)) {
        psSortie->Set(L"ERROR");
        return;
    }
    uint64_t v = 0;
    for (const wchar_t* p = pszTexte; *p; ++p) {
        const int d = s_nValeurHexa(*p);
        if (d < 0) {
            psSortie->Set(L"ERROR");
            return;
        }
        v = v << 4 | static_cast<uint64_t>(d);
    }
    wchar_t sz[24];
    // The digit count of the mask, not of the text, sets the width: "1FF" read through a two-digit
    // mask keeps its low 8 bits and gives 255.
    if (n <= 2) {
        std::swprintf(sz, 24, L"%llu", static_cast<unsigned long long>(v & 0xFF));
    } else if (n <= 4) {
        std::swprintf(sz, 24, L"%llu", static_cast<unsigned long long>(v & 0xFFFF));
    } else if (n <= 8) {
        std::swprintf(sz, 24, L"%llu", static_cast<unsigned long long>(v & 0xFFFFFFFF));
    } else {
        // Sixteen F's give -1, the counterpart of what GetChaineHexadecimale writes for it.
        std::swprintf(sz, 24, L"%lld", static_cast<long long>(static_cast<int64_t>(v)));
    }
    psSortie->Set(sz);
}

CMasqueHexadecimal* CMasque::pclGetNewMasqueHexadecimal(const wchar_t* pszMasque, const wchar_t* pszFormat) {
    return new CMasqueHexadecimal(pszMasque, pszFormat);
}
