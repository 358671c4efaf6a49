// The stand-in's decimal numbers (see HostDecimal.h). Exact intermediate
// results (sums, products, the digits of a quotient) are formed as 256-bit
// magnitudes or digit strings and then rounded once, on their digits, to the
// decimal's limits: rounding half away from zero only looks at the first
// dropped digit, so a truncated run of exact digits rounds correctly.
#include "host/vm/HostDecimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

#include "base/abi/VMValueServices.h"

namespace kvhost {
namespace {

// Unsigned 128-bit values reach about 3.4 * 10^38, so a 38-digit magnitude fits with room left to
// double it, which bDecimalArrondi relies on.
typedef unsigned __int128 Naturel128;

// The result fits 128 bits up to n = 38; for n <= 0 the loop does not run and the result is 1.
Naturel128 Puissance10(int n) {
    Naturel128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

const Naturel128 kLimite = Puissance10(DECIMAL_CHIFFRES_MAX);  // |m| < 10^38

// ---- 256-bit magnitudes, four 64-bit words, least significant first ----

struct STNaturel256 {
    uint64_t w[4] = {};
};

STNaturel256 N256(Naturel128 u) {
    STNaturel256 r;
    r.w[0] = static_cast<uint64_t>(u);
    r.w[1] = static_cast<uint64_t>(u >> 64);
    return r;
}

bool bZero(const STNaturel256& a) { return !(a.w[0] | a.w[1] | a.w[2] | a.w[3]); }

int nCompare256(const STNaturel256& a, const STNaturel256& b) {
    for (int i = 3; i >= 0; --i)
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    return 0;
}

STNaturel256 Somme(const STNaturel256& a, const STNaturel256& b) {
    STNaturel256 r;
    Naturel128 c = 0;
    for (int i = 0; i < 4; ++i) {
        // The running sum carries into the next word through its upper 64 bits. A carry out of the
        // top word is dropped, which cannot happen for two aligned operands: each is below 10^76,
        // and 2^256 is above 10^77.
        c += static_cast<Naturel128>(a.w[i]) + b.w[i];
        r.w[i] = static_cast<uint64_t>(c);
        c >>= 64;
    }
    return r;
}

// a - b with a >= b.
STNaturel256 Difference(const STNaturel256& a, const STNaturel256& b) {
    STNaturel256 r;
    uint64_t nEmprunt = 0;
    for (int i = 0; i < 4; ++i) {
        // When the word of a is too small the subtraction wraps modulo 2^128 and sets the upper 64
        // bits; that is how the next line but one detects the borrow.
        const Naturel128 x = static_cast<Naturel128>(a.w[i]) - b.w[i] - nEmprunt;
        r.w[i] = static_cast<uint64_t>(x);
        nEmprunt = (x >> 64) ? 1 : 0;
    }
    return r;
}

// Two magnitudes below 2^128: the product fits.
STNaturel256 Produit(Naturel128 a, Naturel128 b) {
    const uint64_t x[2] = {static_cast<uint64_t>(a), static_cast<uint64_t>(a >> 64)};
    const uint64_t y[2] = {static_cast<uint64_t>(b), static_cast<uint64_t>(b >> 64)};
    STNaturel256 r;
    for (int i = 0; i < 2; ++i) {
        Naturel128 c = 0;
        for (int j = 0; j < 2; ++j) {
            // The largest possible total, (2^64-1)^2 + 2 * (2^64-1), is exactly 2^128-1, so
            // product, previous word and carry never overflow the accumulator.
            c += static_cast<Naturel128>(x[i]) * y[j] + r.w[i + j];
            r.w[i + j] = static_cast<uint64_t>(c);
            c >>= 64;
        }
        r.w[i + 2] = static_cast<uint64_t>(c);
    }
    return r;
}

STNaturel256 Decale1(const STNaturel256& a) {
    STNaturel256 r;
    for (int i = 3; i >= 0; --i) r.w[i] = (a.w[i] << 1) | (i ? a.w[i - 1] >> 63 : 0);
    return r;
}

// Quotient and remainder; b is not zero and below 2^255.
void Division(const STNaturel256& a, const STNaturel256& b, STNaturel256& q, STNaturel256& r) {
    q = STNaturel256();
    r = STNaturel256();
    // Binary long division from the top bit down: the remainder is doubled, takes the next bit of
    // a, and gives up b when it can. It stays below b between steps, so with b below 2^255 the
    // doubling loses no bit.
    for (int nBit = 255; nBit >= 0; --nBit) {
        r = Decale1(r);
        r.w[0] |= (a.w[nBit / 64] >> (nBit % 64)) & 1;
        if (nCompare256(r, b) >= 0) {
            r = Difference(r, b);
            q.w[nBit / 64] |= uint64_t(1) << (nBit % 64);
        }
    }
}

// Decimal digits, most significant first, by repeated division by ten across the four words. Zero
// gives an empty string, which nDepuisChiffres reads as 0 and sDecimalVersTexte pads to "0".
std::string sChiffres(STNaturel256 a) {
    std::string s;
    while (!bZero(a)) {
        Naturel128 nReste = 0;
        for (int i = 3; i >= 0; --i) {
            // The remainder carried down is at most 9, so x is below 10 * 2^64 and x / 10 fits one
            // word.
            const Naturel128 x = (nReste << 64) | a.w[i];
            a.w[i] = static_cast<uint64_t>(x / 10);
            nReste = x % 10;
        }
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(nReste)));
    }
    return s;
}

std::string sChiffres(Naturel128 u) { return sChiffres(N256(u)); }

// Negating in unsigned arithmetic stays defined even for the most negative 128-bit integer, whose
// magnitude has no signed form.
Naturel128 uAbs(EntierDecimal n) { return n < 0 ? static_cast<Naturel128>(0) - static_cast<Naturel128>(n) : n; }

// The one rounding step: value = ±digits × 10^nExposant, rounded half away
// from zero to at most 38 significant digits and nEchelleMax decimals.
int nDepuisChiffres(bool bNegatif, std::string s, long nExposant, int nEchelleMax, STDecimalHote& d) {
    // d is written only on success: an out-of-range result leaves it as it was. A zero loses its
    // sign here, so "-0" becomes plain 0.
    const size_t nZerosTete = s.find_first_not_of('0');
    if (nZerosTete == std::string::npos) {
        d = STDecimalHote();
        return 0;
    }
    s.erase(0, nZerosTete);
    // Dropping trailing zeros normalises the value: "150" with exponent -1 becomes "15" with
    // exponent 0. The non-zero digit found above stops the loop before the string is empty.
    while (s.back() == '0') {
        s.pop_back();
        ++nExposant;
    }
    const long nLongueur = static_cast<long>(s.size());
    if (nExposant >= 0) {
        // Tested before the zeros are appended, so a huge exponent is refused without building a
        // huge string.
        if (nLongueur + nExposant > DECIMAL_CHIFFRES_MAX) return KVHOST_DEPASSEMENT;
        s.append(static_cast<size_t>(nExposant), '0');
        nExposant = 0;
    } else {
        // The number of digits to drop is the larger of the excess decimals and the excess over 38
        // digits. For 1.255 kept to 2 decimals, "1255" with exponent -3 drops one digit; the '5'
        // rounds "125" up to "126", giving 1.26.
        long nRetire = std::max({0L, -nExposant - nEchelleMax, nLongueur - DECIMAL_CHIFFRES_MAX});
        if (nRetire > 0) {
            // Here the first dropped digit would be a zero ahead of the run, so the value rounds
            // to 0: 0.04 to 0 decimals is "4" with two digits to drop. When the counts are equal
            // the first digit decides, and 0.5 becomes 1.
            if (nRetire > nLongueur) {
                d = STDecimalHote();
                return 0;
            }
            const bool bHaut = s[static_cast<size_t>(nLongueur - nRetire)] >= '5';
            s.resize(static_cast<size_t>(nLongueur - nRetire));
            nExposant += nRetire;
            if (bHaut) {
                // Carry up the digits; "999" becomes "1000".
                size_t i = s.size();
                while (i > 0 && s[i - 1] == '9') s[--i] = '0';
                if (i == 0) {
                    s.insert(s.begin(), '1');
                } else {
                    ++s[i - 1];
                }
            }
            // The carry may leave trailing zeros or an empty run.
            return nDepuisChiffres(bNegatif, s.empty() ? std::string("0") : s, nExposant, nEchelleMax, d);
        }
    }
    // At most 38 digits remain, so u is below 10^38 and fits the signed type, and the exponent
    // lies between -38 and 0.
    Naturel128 u = 0;
    for (char c : s) u = u * 10 + static_cast<unsigned>(c - '0');
    d.m = bNegatif ? -static_cast<EntierDecimal>(u) : static_cast<EntierDecimal>(u);
    d.nEchelle = static_cast<uint8_t>(-nExposant);
    return 0;
}

bool bBlancDecimal(wchar_t c) { return c == L' ' || c == L'\t'; }

// The digits of |a| aligned to nEchelle decimals (nEchelle >= a's scale).
STNaturel256 Aligne(const STDecimalHote& a, int nEchelle) {
    // Both factors stay within 10^38, so the product is below 10^76.
    return Produit(uAbs(a.m), Puissance10(nEchelle - a.nEchelle));
}

// ---- The object and its factory ----

// A decimal number kept in its 18-byte data form.
class CHostDecimal final : public IDecimalVM {
public:
    // The object destroys itself, so it must come from new, as the factory makes it, and no
    // pointer to it or to its bytes may be used afterwards.
    void Release() override { delete this; }
    void AffecteDepuis(const IDecimalVM* piAutre) override {
        if (piAutre && piAutre != this) piAutre->EcritOctets(m_aby);
    }
    void SetOctets(const uint8_t* pby, int nTaille) override {
        // Clearing first makes a short input leave zeros in the remaining bytes; input past 18
        // bytes is cut off.
        std::memset(m_aby, 0, sizeof m_aby);
        if (pby && nTaille > 0) std::memcpy(m_aby, pby, nTaille < 18 ? static_cast<size_t>(nTaille) : 18);
    }
    void EcritOctets(uint8_t* pbyOut) const override { std::memcpy(pbyOut, m_aby, sizeof m_aby); }
    int nSigne() const override {
        // The sign comes from the 16 magnitude bytes first, so a zero with its sign bit set still
        // answers 0.
        bool bNul = true;
        for (int i = 0; i < 16; ++i) bNul = bNul && m_aby[i] == 0;
        if (bNul) return 0;
        return (m_aby[17] & 0x80) ? -1 : 1;
    }
    const uint8_t* pbyGetDonnees(int* pnTaille) const override {
        if (pnTaille) *pnTaille = sizeof m_aby;
        // The pointer aims into the object itself: it follows later changes and dies with Release.
        return m_aby;
    }

private:
    uint8_t m_aby[18] = {};
};

class CHostFabriqueDecimaux final : public IVMFactory {
public:
    IDecimalVM* piCreeDecimal(int) override { return new (std::nothrow) CHostDecimal(); }
    void LibereDecimal(IDecimalVM* piDecimal) override {
        if (piDecimal) piDecimal->Release();
    }
};

}  // namespace

int nDecimalDepuisTexte(const std::wstring& s, bool bExposant, STDecimalHote& d) {
    size_t i = 0, j = s.size();
    while (i < j && bBlancDecimal(s[i])) ++i;
    while (j > i && bBlancDecimal(s[j - 1])) --j;
    // Set to 0 before parsing, so d holds 0 for a blank text and after a refusal or an overflow.
    d = STDecimalHote();
    if (i == j) return 0;
    bool bNegatif = false;
    if (s[i] == L'+' || s[i] == L'-') bNegatif = s[i++] == L'-';
    std::string sChiffresLus;
    long nExposant = 0;
    bool bPoint = false, bChiffre = false;
    // Digits are gathered without the point, each one after it lowering the exponent: "-1.5e3"
    // gives "15", exponent -1 + 3 = 2, hence -1500. A second '.' ends the loop and is refused
    // below as leftover text.
    for (; i < j && ((s[i] >= L'0' && s[i] <= L'9') || (s[i] == L'.' && !bPoint)); ++i) {
        if (s[i] == L'.') {
            bPoint = true;
            continue;
        }
        bChiffre = true;
        sChiffresLus += static_cast<char>(s[i]);
        if (bPoint) --nExposant;
    }
    // A sign or a point alone has no digit and is refused, while ".5" and "5." are accepted.
    if (!bChiffre) return KVHOST_NON_CONVERTIBLE;
    if (i < j && bExposant && (s[i] == L'e' || s[i] == L'E')) {
        ++i;
        bool bExposantNegatif = false;
        if (i < j && (s[i] == L'+' || s[i] == L'-')) bExposantNegatif = s[i++] == L'-';
        if (i == j) return KVHOST_NON_CONVERTIBLE;
        long n = 0;
        for (; i < j && s[i] >= L'0' && s[i] <= L'9'; ++i)
            if (n < 1000000) n = n * 10 + (s[i] - L'0');  // far beyond any range: saturate
        nExposant += bExposantNegatif ? -n : n;
    }
    if (i != j) return KVHOST_NON_CONVERTIBLE;
    return nDepuisChiffres(bNegatif, sChiffresLus, nExposant, DECIMAL_CHIFFRES_MAX, d);
}

int nDecimalDepuisEntier(EntierDecimal nEntier, int nEchelle, STDecimalHote& d) {
    // The shared rounding step also normalises: 120 with scale 2 becomes 12 with scale 1, which is
    // 1.2.
    return nDepuisChiffres(nEntier < 0, sChiffres(uAbs(nEntier)), -nEchelle, DECIMAL_CHIFFRES_MAX, d);
}

std::wstring sDecimalVersTexte(const STDecimalHote& d) {
    std::string s = sChiffres(uAbs(d.m));
    const size_t nEchelle = d.nEchelle;
    // Pads so that at least one integer digit precedes the decimals: 5 with scale 3 becomes
    // "0005", split into "0" and "005", hence "0.005".
    if (s.size() <= nEchelle) s.insert(0, nEchelle - s.size() + 1, '0');
    std::string sEntier = s.substr(0, s.size() - nEchelle), sDecimales = s.substr(s.size() - nEchelle);
    while (!sDecimales.empty() && sDecimales.back() == '0') sDecimales.pop_back();
    std::string r = (d.m < 0 ? "-" : "") + sEntier + (sDecimales.empty() ? "" : "." + sDecimales);
    return std::wstring(r.begin(), r.end());
}

double dDecimalVersReel(const STDecimalHote& d) {
    const std::wstring w = sDecimalVersTexte(d);
    const std::string s(w.begin(), w.end());
    double x = 0;
    // Parsing the exact decimal text rounds once, whereas dividing two converted reals could round
    // several times; from_chars also ignores the locale's decimal separator.
    std::from_chars(s.data(), s.data() + s.size(), x);
    return x;
}

bool bDecimalArrondi(const STDecimalHote& d, int nEchelle, EntierDecimal& n) {
    if (nEchelle >= d.nEchelle)
        return !__builtin_mul_overflow(d.m, static_cast<EntierDecimal>(Puissance10(nEchelle - d.nEchelle)), &n);
    // Fewer decimals than stored: divide the magnitude, then round on the remainder. For -2.5 to 0
    // decimals, 25 / 10 leaves 2 and 5; 5 * 2 reaches 10, so the answer is -3. Working on the
    // magnitude is what makes halves move away from zero.
    const Naturel128 p = Puissance10(d.nEchelle - nEchelle);
    const Naturel128 u = uAbs(d.m);
    Naturel128 q = u / p;
    if ((u % p) * 2 >= p) ++q;
    n = d.m < 0 ? -static_cast<EntierDecimal>(q) : static_cast<EntierDecimal>(q);
    return true;
}

EntierDecimal nDecimalTronque(const STDecimalHote& d, bool& bFraction) {
    const auto p = static_cast<EntierDecimal>(Puissance10(d.nEchelle));
    // Integer division and remainder truncate toward zero: -2.75 is -275 / 100, giving -2 with a
    // non-zero remainder.
    bFraction = d.m % p != 0;
    return d.m / p;
}

int nCompareDecimaux(const STDecimalHote& a, const STDecimalHote& b) {
    // Integer parts, then the decimals brought to 38 places: both fit.
    const auto pa = static_cast<EntierDecimal>(Puissance10(a.nEchelle));
    const auto pb = static_cast<EntierDecimal>(Puissance10(b.nEchelle));
    const EntierDecimal ia = a.m / pa, ib = b.m / pb;
    if (ia != ib) return ia < ib ? -1 : 1;
    // The remainder keeps the sign of m, so negative fractions order correctly: for -1.5 and -1.25
    // the integer parts tie, and -5 * 10^37 is below -25 * 10^36. Scaling also makes 1.50 equal
    // 1.5.
    const EntierDecimal fa = (a.m % pa) * static_cast<EntierDecimal>(Puissance10(DECIMAL_CHIFFRES_MAX - a.nEchelle));
    const EntierDecimal fb = (b.m % pb) * static_cast<EntierDecimal>(Puissance10(DECIMAL_CHIFFRES_MAX - b.nEchelle));
    return fa < fb ? -1 : fa > fb ? 1 : 0;
}

// Works on magnitudes and signs apart, then leaves all rounding to nDepuisChiffres. The operands
// are read before r is written, so r may be one of them; on an error r is unchanged.
int nCalculDecimal(EOperationHote e, const STDecimalHote& a, const STDecimalHote& b, STDecimalHote& r) {
    switch (e) {
        case OP_ADDITION:
        case OP_SOUSTRACTION: {
            const int nEchelle = std::max(a.nEchelle, b.nEchelle);
            const bool bNegA = a.m < 0;
            // Subtraction is addition with b's sign flipped. For 2 - 3.5 the aligned magnitudes
            // are 20 and 35 with opposite signs; the larger one gives the sign and the difference
            // 15 gives -1.5.
            const bool bNegB = (b.m < 0) != (e == OP_SOUSTRACTION);
            const STNaturel256 x = Aligne(a, nEchelle), y = Aligne(b, nEchelle);
            if (bNegA == bNegB) return nDepuisChiffres(bNegA, sChiffres(Somme(x, y)), -nEchelle, 38, r);
            const bool bXPlusGrand = nCompare256(x, y) >= 0;
            const STNaturel256 z = bXPlusGrand ? Difference(x, y) : Difference(y, x);
            return nDepuisChiffres(bXPlusGrand ? bNegA : bNegB, sChiffres(z), -nEchelle, 38, r);
        }
        case OP_MULTIPLICATION:
            return nDepuisChiffres((a.m < 0) != (b.m < 0), sChiffres(Produit(uAbs(a.m), uAbs(b.m))),
                                   -(a.nEchelle + b.nEchelle), DECIMAL_CHIFFRES_MAX, r);
        case OP_DIVISION: {
            if (b.m == 0) return KVHOST_DIVISION_PAR_ZERO;
            // The quotient's exact digits down to one place beyond the 18
            // kept: |a| * 10^x / |b| with x = 19 + b's scale - a's scale.
            const int nEchelle = DECIMAL_ECHELLE_QUOTIENT + 1;
            const int x = nEchelle + b.nEchelle - a.nEchelle;
            // The power of ten is capped at 38 to keep the numerator below 10^76; when x is
            // larger, up to 57, the loop below produces the remaining digits one at a time.
            const int nA = std::min(std::max(x, 0), DECIMAL_CHIFFRES_MAX);
            const STNaturel256 num = Produit(uAbs(a.m), Puissance10(nA));
            const STNaturel256 den = Produit(uAbs(b.m), Puissance10(x < 0 ? -x : 0));
            STNaturel256 q, reste;
            Division(num, den, q, reste);
            std::string s = sChiffres(q);
            for (int k = nA; k < x; ++k) {
                // Ten times the remainder stays below 2^256: the divisor is below 10^58.
                STNaturel256 dix = reste;
                for (int n = 0; n < 9; ++n) dix = Somme(dix, reste);
                STNaturel256 chiffre;
                Division(dix, den, chiffre, reste);
                // The remainder is below the divisor, so ten times it yields a quotient of 0 to 9,
                // a single digit.
                s += static_cast<char>('0' + chiffre.w[0]);
            }
            // The extra 19th decimal serves only to round: 2 / 3 gives nineteen 6s, and dropping
            // the last one raises the eighteenth to 7.
            return nDepuisChiffres((a.m < 0) != (b.m < 0), s, -nEchelle, DECIMAL_ECHELLE_QUOTIENT, r);
        }
        default: return KVHOST_NON_APPLICABLE;
    }
}

void DecimalVersDonnees(const STDecimalHote& d, uint8_t (&aby)[18]) {
    const Naturel128 u = uAbs(d.m);
    // Shifts fix the layout as least significant byte first whatever the machine's order. For -1.5
    // byte 0 is 0x0F, byte 16 holds the scale 1 and byte 17 is 0x80.
    for (int i = 0; i < 16; ++i) aby[i] = static_cast<uint8_t>(u >> (8 * i));
    aby[16] = d.nEchelle;
    aby[17] = d.m < 0 ? 0x80 : 0;
}

bool bDecimalDepuisDonnees(const uint8_t (&aby)[18], STDecimalHote& d) {
    Naturel128 u = 0;
    for (int i = 15; i >= 0; --i) u = (u << 8) | aby[i];
    // The magnitude is checked before the conversion to the signed type, and d is left untouched
    // on refusal. Accepted values are not normalised: 150 with scale 2 stays so.
    if (u >= kLimite || aby[16] > DECIMAL_CHIFFRES_MAX || (aby[17] & 0x7F)) return false;
    d.m = (aby[17] & 0x80) ? -static_cast<EntierDecimal>(u) : static_cast<EntierDecimal>(u);
    d.nEchelle = aby[16];
    return true;
}

IVMFactory& FabriqueDecimaux() {
    // Built at the first call and shared by later ones; it holds no state, so the objects it
    // creates do not depend on one another.
    static CHostFabriqueDecimaux fabrique;
    return fabrique;
}

IDecimalVM* piCreeDecimal(const STDecimalHote& d) {
    // The caller owns the object and ends it with Release or the factory's LibereDecimal.
    IDecimalVM* pi = FabriqueDecimaux().piCreeDecimal(0);
    if (pi) {
        uint8_t aby[18];
        DecimalVersDonnees(d, aby);
        pi->SetOctets(aby, sizeof aby);
    }
    return pi;
}

}  // namespace kvhost
