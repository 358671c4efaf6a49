#include "base/dates/Money.h"

#include <charconv>
#include <cmath>
#include <cstring>

// The 80-bit values are worked on as 128-bit integers: R sign-extended for
// signed work, |R| (at most 2^79) for the magnitudes that products and
// quotients are formed from. A product of two magnitudes (up to 2^158) is
// formed in three 64-bit limbs.

namespace {

__extension__ typedef __int128 Entier128;
__extension__ typedef unsigned __int128 NaturelEntier128;

constexpr NaturelEntier128 kLimite = NaturelEntier128(1) << 79;  // |R| bound
constexpr NaturelEntier128 kMasque80 = (NaturelEntier128(1) << 80) - 1;
constexpr uint64_t kMillion = 1000000;

bool bNegatif(const CMoney* p) { return (p->m_awMot[4] & 0x8000u) != 0; }

// The 80 bits as they stand.
NaturelEntier128 uLitBits(const CMoney* p) {
    NaturelEntier128 u = 0;
    for (int i = 4; i >= 0; --i) u = (u << 16) | p->m_awMot[i];
    return u;
}

// R sign-extended from its 80 bits.
Entier128 nLitR(const CMoney* p) {
    NaturelEntier128 u = uLitBits(p);
    if (bNegatif(p)) u |= ~kMasque80;
    return static_cast<Entier128>(u);
}

// |R|, 2^79 for the smallest value.
NaturelEntier128 uAbsR(const CMoney* p) {
    const Entier128 r = nLitR(p);
    return r < 0 ? -static_cast<NaturelEntier128>(r) : static_cast<NaturelEntier128>(r);
}

// Writes the low 80 bits.
void EcritBits(CMoney* p, NaturelEntier128 u) {
    for (int i = 0; i < 5; ++i) {
        p->m_awMot[i] = static_cast<uint16_t>(u & 0xFFFFu);
        u >>= 16;
    }
}

void EcritR(CMoney* p, Entier128 r) { EcritBits(p, static_cast<NaturelEntier128>(r)); }

// A magnitude with a sign, as the low 80 bits of the signed result.
void EcritSigne(CMoney* p, NaturelEntier128 u, bool bMoins) { EcritBits(p, bMoins ? -u : u); }

// u / d rounded half away from zero (on magnitudes).
NaturelEntier128 uDivArrondi(NaturelEntier128 u, NaturelEntier128 d) {
    NaturelEntier128 q = u / d;
    if (2 * (u - q * d) >= d) ++q;  // the remainder without a second division
    return q;
}

// R / 10^6 rounded half away from zero, signed.
Entier128 nQuotientArrondi(const CMoney* p) {
    const NaturelEntier128 q = uDivArrondi(uAbsR(p), kMillion);
    return bNegatif(p) ? -static_cast<Entier128>(q) : static_cast<Entier128>(q);
}

// R / 10^6 truncated toward zero, signed.
Entier128 nQuotientTronque(const CMoney* p) {
    const NaturelEntier128 q = uAbsR(p) / kMillion;
    return bNegatif(p) ? -static_cast<Entier128>(q) : static_cast<Entier128>(q);
}

// 10^n for n 0-6.
constexpr uint32_t kPuissance10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// Writes the digits of u (base 10) backward from pszFin; returns the start.
wchar_t* pszChiffresArriere(wchar_t* pszFin, NaturelEntier128 u, int nMin) {
    int n = 0;
    // 128-bit divisions are slow: only while the value needs them.
    while (u > UINT64_MAX) {
        *--pszFin = static_cast<wchar_t>(L'0' + static_cast<int>(u % 10));
        u /= 10;
        ++n;
    }
    uint64_t u64 = static_cast<uint64_t>(u);
    do {
        *--pszFin = static_cast<wchar_t>(L'0' + static_cast<int>(u64 % 10));
        u64 /= 10;
        ++n;
    } while (u64 || n < nMin);
    return pszFin;
}

void CopieTexte(wchar_t* pszBuffer, const wchar_t* pszDebut, const wchar_t* pszFin) {
    const size_t n = static_cast<size_t>(pszFin - pszDebut);
    std::memmove(pszBuffer, pszDebut, n * sizeof(wchar_t));
    pszBuffer[n] = 0;
}

}  // namespace

void SetMonetaireToMin(CMoney* pstValeur) { EcritBits(pstValeur, kLimite); }

void SetMonetaireToMax(CMoney* pstValeur) { EcritBits(pstValeur, kLimite - 1); }

// --- Arithmetic ---------------------------------------------------------

CMoney* NegMonetaire(CMoney* pstValeur) {
    EcritBits(pstValeur, -uLitBits(pstValeur));
    return pstValeur;
}

CMoney* pstAbsMonetaire(CMoney* pstValeur) {
    if (bNegatif(pstValeur)) NegMonetaire(pstValeur);
    return pstValeur;
}

CMoney* pstAddMonetaire(CMoney* a, const CMoney* b) {
    const bool bA = bNegatif(a), bB = bNegatif(b);
    EcritBits(a, uLitBits(a) + uLitBits(b));
    const bool bS = bNegatif(a);
    if (bA == bB && bS != bA) return nullptr;
    if (bA && bB && uLitBits(a) == kLimite) return nullptr;
    return a;
}

CMoney* pstSubMonetaire(CMoney* a, const CMoney* b) {
    CMoney moinsB = *b;
    NegMonetaire(&moinsB);
    if (uLitBits(b) == kLimite) {
        // -b does not exist for the smallest value (it negates to itself, so
        // the addition's sign tests would judge a + (-2^79)): a - (-2^79) =
        // a + 2^79 fits exactly when a is negative. The wrapped content is
        // the same either way.
        const bool bOk = bNegatif(a);
        EcritBits(a, uLitBits(a) + kLimite);
        return bOk ? a : nullptr;
    }
    return pstAddMonetaire(a, &moinsB);
}

CMoney* pstMulMonetaire(CMoney* a, const CMoney* b) {
    const bool bMoins = bNegatif(a) != bNegatif(b);
    const NaturelEntier128 ua = uAbsR(a), ub = uAbsR(b);
    // The exact product in three 64-bit limbs (magnitudes are at most 2^79).
    const uint64_t la = static_cast<uint64_t>(ua), ha = static_cast<uint64_t>(ua >> 64);
    const uint64_t lb = static_cast<uint64_t>(ub), hb = static_cast<uint64_t>(ub >> 64);
    const NaturelEntier128 t0 = NaturelEntier128(la) * lb;
    const NaturelEntier128 t1 = NaturelEntier128(la) * hb + NaturelEntier128(ha) * lb + (t0 >> 64);
    const uint64_t l0 = static_cast<uint64_t>(t0), l1 = static_cast<uint64_t>(t1);
    const uint64_t l2 = ha * hb + static_cast<uint64_t>(t1 >> 64);
    // Divided by one million 32 bits at a time (the product is below 2^158,
    // so l2 holds 30 bits): each partial dividend stays below 2^52 and each
    // quotient digit below 2^32, in native 64-bit divisions by a constant.
    const uint32_t anChiffres[5] = {static_cast<uint32_t>(l2), static_cast<uint32_t>(l1 >> 32),
                                    static_cast<uint32_t>(l1), static_cast<uint32_t>(l0 >> 32),
                                    static_cast<uint32_t>(l0)};
    uint64_t r = 0;
    uint64_t q2 = 0;
    NaturelEntier128 q = 0;
    for (int i = 0; i < 5; ++i) {
        const uint64_t c = (r << 32) | anChiffres[i];
        r = c % kMillion;
        if (i == 0)
            q2 = c / kMillion;
        else
            q = (q << 32) | (c / kMillion);
    }
    // Rounded only when below the bound, so that the increment cannot wrap.
    bool bDeborde = q2 != 0 || q >= kLimite;
    if (!bDeborde && 2 * r >= kMillion) bDeborde = ++q >= kLimite;
    if (bDeborde) {
        pstAbsMonetaire(a);
        return nullptr;
    }
    EcritSigne(a, q, bMoins);
    return a;
}

CMoney* pstDivMonetaire(CMoney* a, const CMoney* b) {
    const NaturelEntier128 ub = uAbsR(b);
    if (ub == 0) return nullptr;
    const bool bMoins = bNegatif(a) != bNegatif(b);
    // |a| * 10^6 is below 2^99.
    EcritSigne(a, uDivArrondi(uAbsR(a) * kMillion, ub), bMoins);
    return a;
}

bool bIncrementeMonetaire(CMoney* pstValeur) {
    EcritBits(pstValeur, uLitBits(pstValeur) + kMillion);
    return true;
}

bool bDecrementeMonetaire(CMoney* pstValeur) {
    EcritBits(pstValeur, uLitBits(pstValeur) - kMillion);
    return true;
}

bool bMul10Monetaire(CMoney* pstValeur) {
    const NaturelEntier128 u = uLitBits(pstValeur);
    if (u >= kLimite || u * 10 >= kLimite) return false;
    EcritBits(pstValeur, u * 10);
    return true;
}

bool bMulMonetaireWord(CMoney* pstValeur, uint16_t wMultiplicateur, wchar_t cChiffre) {
    const Entier128 t = static_cast<Entier128>(uAbsR(pstValeur) * wMultiplicateur) +
                        (static_cast<Entier128>(cChiffre) - L'0');
    if (t < 0 || t >= static_cast<Entier128>(kLimite)) return false;
    EcritSigne(pstValeur, static_cast<NaturelEntier128>(t), bNegatif(pstValeur));
    return true;
}

// --- Conversions from other types ------------------------------------------

CMoney* pstInt32VersMonetaire(CMoney* pstValeur, int n) {
    EcritR(pstValeur, static_cast<Entier128>(n) * kMillion);
    return pstValeur;
}

CMoney* pstTresLongVersMonetaire(CMoney* pstValeur, int64_t ll) {
    const Entier128 r = static_cast<Entier128>(ll) * kMillion;
    if (r >= static_cast<Entier128>(kLimite) || r < -static_cast<Entier128>(kLimite)) return nullptr;
    EcritR(pstValeur, r);
    return pstValeur;
}

CMoney* pstTresLongSansSigneVersMonetaire(CMoney* pstValeur, uint64_t ull) {
    const NaturelEntier128 r = static_cast<NaturelEntier128>(ull) * kMillion;
    if (r >= kLimite) return nullptr;
    EcritBits(pstValeur, r);
    return pstValeur;
}

CMoney* pstChaineVersMonetaire(CMoney* pstValeur, const wchar_t* pszTexte) {
    const wchar_t* p = pszTexte;
    while (*p == L' ') ++p;
    bool bMoins = false;
    if (*p == L'+' || *p == L'-' || *p == 0xFF0B || *p == 0xFF0D) {
        bMoins = (*p == L'-' || *p == 0xFF0D);
        ++p;
    }
    // The integer part must stay below 2^79 / 10^6 once scaled.
    NaturelEntier128 uEntier = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        uEntier = uEntier * 10 + static_cast<unsigned>(*p - L'0');
        if (uEntier * kMillion >= kLimite) return nullptr;
    }
    uint32_t nDecimales = 0;
    int nNbDecimales = 0;
    if (*p == L'.' && p[1] >= L'0' && p[1] <= L'9') {
        for (++p; *p >= L'0' && *p <= L'9' && nNbDecimales < 6; ++p, ++nNbDecimales)
            nDecimales = nDecimales * 10 + static_cast<uint32_t>(*p - L'0');
    }
    const NaturelEntier128 u = uEntier * kMillion + NaturelEntier128(nDecimales) * kPuissance10[6 - nNbDecimales];
    if (u >= kLimite) return nullptr;
    EcritSigne(pstValeur, u, bMoins);
    return pstValeur;
}

CMoney* pstDoubleVersMonetaire(CMoney* pstValeur, double x) {
    if (!std::isfinite(x)) return nullptr;
    // The same text as "%.6f" in the C locale, whatever the process locale.
    char sz[400];
    auto res = std::to_chars(sz, sz + sizeof sz, x, std::chars_format::fixed, 6);
    if (res.ec != std::errc()) return nullptr;
    const char* p = sz;
    bool bMoins = false;
    if (p < res.ptr && *p == '-') {
        bMoins = true;
        ++p;
    }
    // Digits accumulated into |R| (the point is skipped: exactly six
    // decimals follow it); the magnitude must stay below 2^79.
    NaturelEntier128 u = 0;
    for (; p < res.ptr; ++p) {
        if (*p == '.') continue;
        u = u * 10 + static_cast<unsigned>(*p - '0');
        if (u >= kLimite) return nullptr;
    }
    EcritSigne(pstValeur, u, bMoins);
    return pstValeur;
}

CMoney* pstChaineHexaVersMonetaire(CMoney* pstValeur, wchar_t* pszTexte) {
    wchar_t* p = pszTexte;
    while (*p == L' ') ++p;
    for (wchar_t* q = p; *q; ++q)
        if (*q >= L'a' && *q <= L'z') *q = static_cast<wchar_t>(*q - L'a' + L'A');
    NaturelEntier128 u = 0;
    for (int n = 0; n < 20; ++n, ++p) {
        unsigned v;
        if (*p >= L'0' && *p <= L'9')
            v = static_cast<unsigned>(*p - L'0');
        else if (*p >= L'A' && *p <= L'F')
            v = static_cast<unsigned>(*p - L'A' + 10);
        else
            break;
        u = (u << 4) | v;
    }
    EcritBits(pstValeur, u);
    return pstValeur;
}

// --- Conversions to other types ----------------------------------------

wchar_t* pszMonetaireVersChaineC(wchar_t* pszBuffer, const CMoney* pstValeur) {
    wchar_t sz[48];
    wchar_t* pszFin = sz + 48;
    const NaturelEntier128 u = uAbsR(pstValeur);
    // The six decimals without their trailing zeros, then the integer part.
    uint32_t nDecimales = static_cast<uint32_t>(u % kMillion);
    int nNb = 6;
    while (nNb > 0 && nDecimales % 10 == 0) {
        nDecimales /= 10;
        --nNb;
    }
    wchar_t* p = pszFin;
    if (nNb > 0) {
        p = pszChiffresArriere(p, nDecimales, nNb);
        *--p = L'.';
    }
    p = pszChiffresArriere(p, u / kMillion, 1);
    if (bNegatif(pstValeur)) *--p = L'-';
    CopieTexte(pszBuffer, p, pszFin);
    return pszBuffer;
}

wchar_t* pszMonetaireVersChaineHexa(wchar_t* pszBuffer, const CMoney* pstValeur) {
    static const wchar_t kChiffres[] = L"0123456789ABCDEF";
    NaturelEntier128 u = uLitBits(pstValeur);
    wchar_t sz[24];
    wchar_t* pszFin = sz + 24;
    wchar_t* p = pszFin;
    do {
        *--p = kChiffres[static_cast<int>(u & 15)];
        u >>= 4;
    } while (u);
    CopieTexte(pszBuffer, p, pszFin);
    return pszBuffer;
}

wchar_t* pszMonetaireVersChaineOctale(wchar_t* pszBuffer, const CMoney* pstValeur) {
    // The 81-bit form of R: the sign fills the third bit of the top digit.
    NaturelEntier128 u = static_cast<NaturelEntier128>(nLitR(pstValeur)) & ((NaturelEntier128(1) << 81) - 1);
    wchar_t sz[32];
    wchar_t* pszFin = sz + 32;
    wchar_t* p = pszFin;
    do {
        *--p = static_cast<wchar_t>(L'0' + static_cast<int>(u & 7));
        u >>= 3;
    } while (u);
    CopieTexte(pszBuffer, p, pszFin);
    return pszBuffer;
}

double dMonetaireVersDouble(const CMoney* pstValeur) {
    NaturelEntier128 u = uAbsR(pstValeur);
    // "[-]integer.dddddd", built from the right.
    char sz[48];
    char* p = sz + sizeof sz;
    for (int i = 0; i < 6; ++i) {
        *--p = static_cast<char>('0' + static_cast<int>(u % 10));
        u /= 10;
    }
    *--p = '.';
    do {
        *--p = static_cast<char>('0' + static_cast<int>(u % 10));
        u /= 10;
    } while (u);
    if (bNegatif(pstValeur)) *--p = '-';
    double d = 0;
    std::from_chars(p, sz + sizeof sz, d);
    return d;
}

int lMonetaireVersInt32(const CMoney* pstValeur) {
    return static_cast<int>(static_cast<uint32_t>(nQuotientArrondi(pstValeur)));
}

int64_t lMonetaireVersTresLong(const CMoney* pstValeur) {
    return static_cast<int64_t>(static_cast<uint64_t>(nQuotientArrondi(pstValeur)));
}

uint64_t lMonetaireVersTresLongSansSigne(const CMoney* pstValeur) {
    return static_cast<uint64_t>(nQuotientArrondi(pstValeur));
}

bool bMonetaireVersInt32(const CMoney* pstValeur, int* pn) {
    const Entier128 q = nQuotientTronque(pstValeur);
    if (q < INT32_MIN || q > INT32_MAX) return false;
    *pn = static_cast<int>(q);
    return true;
}

bool bMonetaireVersTresLong(const CMoney* pstValeur, int64_t* pll) {
    // |R| / 10^6 is below 2^60.
    *pll = static_cast<int64_t>(nQuotientTronque(pstValeur));
    return true;
}

bool bMonetaireVersTresLongSansSigne(const CMoney* pstValeur, uint64_t* pull) {
    const Entier128 q = nQuotientArrondi(pstValeur);
    const auto wHaut = static_cast<uint16_t>(static_cast<NaturelEntier128>(q) >> 64);
    *pull = static_cast<uint64_t>(q);
    return wHaut == 0 || wHaut == 0xFFFF;
}

void MonetaireVersCleNQ(void* pKey, const CMoney* pstValeur) {
    uint8_t aby[10];
    std::memcpy(aby, pstValeur, 10);
    auto* pbyCle = static_cast<uint8_t*>(pKey);
    pbyCle[0] = static_cast<uint8_t>(aby[9] ^ 0x80u);
    for (int i = 1; i < 10; ++i) pbyCle[i] = aby[9 - i];
}

// --- Comparison and tests ------------------------------------------------

int nCmpMonetaire(const CMoney* a, const CMoney* b) {
    if (!a) return b ? 1 : 0;
    if (!b) return -1;
    const Entier128 ra = nLitR(a), rb = nLitR(b);
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

int nCmpMonetaireEtInt32(const CMoney* a, int n) {
    CMoney b;
    pstInt32VersMonetaire(&b, n);
    return nCmpMonetaire(a, &b);
}

bool bMonetaireZero(const CMoney* pstValeur) { return uLitBits(pstValeur) == 0; }

// --- Rounding and parts ----------------------------------------------------

CMoney* pstArrMonetaire(CMoney* pstValeur, int nDecimales) {
    if (nDecimales < 0 || nDecimales > 5) return pstValeur;
    const uint32_t nUnite = kPuissance10[6 - nDecimales];
    NaturelEntier128 u = uAbsR(pstValeur) + nUnite / 2;
    if (u >= kLimite) return nullptr;
    u -= u % nUnite;
    EcritSigne(pstValeur, u, bNegatif(pstValeur));
    return pstValeur;
}

CMoney* _pstArrMonetaireInfSup(CMoney* pstValeur, unsigned nDecimales, bool bVersMoins) {
    if (nDecimales > 5) return pstValeur;
    const uint32_t nUnite = kPuissance10[6 - nDecimales];
    const bool bMoins = bNegatif(pstValeur);
    NaturelEntier128 u = uAbsR(pstValeur);
    const uint32_t nCoupe = static_cast<uint32_t>(u % nUnite);
    if (nCoupe == 0) return pstValeur;
    u -= nCoupe;
    // Away from zero when rounding up a positive value or down a negative one.
    if (bVersMoins == bMoins) u += nUnite;
    if (u >= kLimite) return nullptr;
    EcritSigne(pstValeur, u, bMoins);
    return pstValeur;
}

CMoney* pstArrMonetaireSup(CMoney* pstValeur, int nDecimales) {
    return _pstArrMonetaireInfSup(pstValeur, static_cast<unsigned>(nDecimales), false);
}

CMoney* pstArrMonetaireInf(CMoney* pstValeur, int nDecimales) {
    return _pstArrMonetaireInfSup(pstValeur, static_cast<unsigned>(nDecimales), true);
}

CMoney* pstEntMonetaire(CMoney* pstValeur) {
    const Entier128 r = nLitR(pstValeur);
    Entier128 m = r % static_cast<Entier128>(kMillion);
    if (m < 0) m += kMillion;
    const Entier128 e = r - m;
    if (e < -static_cast<Entier128>(kLimite)) return nullptr;
    EcritR(pstValeur, e);
    return pstValeur;
}

CMoney* pstDecMonetaire(CMoney* pstValeur) {
    // The decimals written in the value's text, whatever its sign.
    EcritBits(pstValeur, uAbsR(pstValeur) % kMillion);
    return pstValeur;
}
