#include "base/dates/Money.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

__extension__ typedef __int128 Entier128;
__extension__ typedef unsigned __int128 NaturelEntier128;

// R sign-extended from its 80 bits.
Entier128 nLitR(const CMoney* p) {
    NaturelEntier128 u = 0;
    for (int i = 4; i >= 0; --i) u = (u << 16) | p->m_awMot[i];
    if (p->m_awMot[4] & 0x8000u) u |= ~NaturelEntier128(0) << 80;
    return static_cast<Entier128>(u);
}

void EcritR(CMoney* p, Entier128 r) {
    auto u = static_cast<NaturelEntier128>(r);
    for (int i = 0; i < 5; ++i) {
        p->m_awMot[i] = static_cast<uint16_t>(u & 0xFFFFu);
        u >>= 16;
    }
}

constexpr Entier128 kLimite = Entier128(1) << 79;

}  // namespace

double dMonetaireVersDouble(const CMoney* pstValeur) {
    Entier128 r = nLitR(pstValeur);
    bool bNegatif = r < 0;
    NaturelEntier128 u = bNegatif ? -static_cast<NaturelEntier128>(r) : static_cast<NaturelEntier128>(r);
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
    if (bNegatif) *--p = '-';
    double d = 0;
    std::from_chars(p, sz + sizeof sz, d);
    return d;
}

CMoney* pstDoubleVersMonetaire(CMoney* pstValeur, double x) {
    if (!std::isfinite(x)) return nullptr;
    // The same text as "%.6f" in the C locale, whatever the process locale.
    char sz[400];
    auto res = std::to_chars(sz, sz + sizeof sz, x, std::chars_format::fixed, 6);
    if (res.ec != std::errc()) return nullptr;
    const char* p = sz;
    bool bNegatif = false;
    if (p < res.ptr && *p == '-') {
        bNegatif = true;
        ++p;
    }
    // Digits accumulated into |R| (the point is skipped: exactly six
    // decimals follow it); the magnitude must stay below 2^79.
    Entier128 r = 0;
    for (; p < res.ptr; ++p) {
        if (*p == '.') continue;
        r = r * 10 + (*p - '0');
        if (r >= kLimite) return nullptr;
    }
    EcritR(pstValeur, bNegatif ? -r : r);
    return pstValeur;
}
