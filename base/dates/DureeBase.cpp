// Durations: stored forms, binary form, durations in words and the display
// mask conversions.
#include "base/dates/DureeBase.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/dates/DateTimeBase.h"
#include "base/platform/PolitiqueModule.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/text/STR.h"

const wchar_t* const CDureeBase::ms_cpszFormatAffichage = L"%d%02d%02d%02d%03d";
const wchar_t* const CDureeBase::ms_cpszFormatAffichageCentieme = L"%d%02d%02d%02d%02d";

namespace {

// The parts of a duration, as absolute values.
struct SParties {
    uint64_t nJours;
    int nHeures, nMinutes, nSecondes, nMilli;
    bool bNegatif;
};

SParties Decoupe(int64_t nDuree) {
    SParties p{};
    p.bNegatif = nDuree < 0;
    const uint64_t u = p.bNegatif ? 0 - static_cast<uint64_t>(nDuree) : static_cast<uint64_t>(nDuree);
    p.nJours = u / 86400000;
    const uint64_t r = u % 86400000;
    p.nHeures = static_cast<int>(r / 3600000);
    p.nMinutes = static_cast<int>(r / 60000 % 60);
    p.nSecondes = static_cast<int>(r / 1000 % 60);
    p.nMilli = static_cast<int>(r % 1000);
    return p;
}

bool bChiffreAscii(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Value of an ASCII or fullwidth digit, -1 for another character.
int nValeurChiffre(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= 0xFF10 && c <= 0xFF19) return static_cast<int>(c - 0xFF10);
    return -1;
}

// a * b + c into *pn; false on 64-bit overflow.
bool bMultiplieAjoute(int64_t a, int64_t b, int64_t c, int64_t* pn) {
    int64_t x;
    if (__builtin_mul_overflow(a, b, &x)) return false;
    return !__builtin_add_overflow(x, c, pn);
}

// Decimal value of psz[nDebut, nFin) (digits only; another character ends
// the run); false on overflow.
bool bLitDecimal(const wchar_t* psz, size_t nDebut, size_t nFin, int64_t* pn) {
    int64_t n = 0;
    for (size_t i = nDebut; i < nFin && bChiffreAscii(psz[i]); ++i)
        if (!bMultiplieAjoute(n, 10, psz[i] - L'0', &n)) return false;
    *pn = n;
    return true;
}

}  // namespace

int CDureeBase::nCompare(const CDureeBase& a, const CDureeBase& b) {
    return a.m_llDuree < b.m_llDuree ? -1 : a.m_llDuree > b.m_llDuree ? 1 : 0;
}

int CDureeBase::__nVersChaine(wchar_t* pszBuffer, const wchar_t* pszFormat, int nTaille) const {
    if (pszBuffer == nullptr || pszFormat == nullptr || nTaille <= 0) return -1;
    const SParties p = Decoupe(m_llDuree);
    int nEcrit = 0;
    if (p.bNegatif) {
        if (nTaille < 2) return -1;
        *pszBuffer++ = L'-';
        --nTaille;
        nEcrit = 1;
    }
    const bool bCentieme = std::wcscmp(pszFormat, ms_cpszFormatAffichageCentieme) == 0;
    int nDernier = p.nMilli;
    if (bCentieme) {
        // The signed remainder rounded as the stored form always did: 995 ms
        // and above give 100, -5 ms gives 0 and +5 ms gives 1.
        const int64_t nReste = m_llDuree % 1000;
        const double d = static_cast<double>(nReste) / 10.0 + 0.5;
        nDernier = static_cast<int>(d < 0 ? -d : d);
    }
    int n;
    if (bCentieme || std::wcscmp(pszFormat, ms_cpszFormatAffichage) == 0) {
        // The days of a 64-bit duration do not all fit an int.
        n = swprintf(pszBuffer, static_cast<size_t>(nTaille), bCentieme ? L"%llu%02d%02d%02d%02d" : L"%llu%02d%02d%02d%03d",
                     static_cast<unsigned long long>(p.nJours), p.nHeures, p.nMinutes, p.nSecondes, nDernier);
    } else {
        n = swprintf(pszBuffer, static_cast<size_t>(nTaille), pszFormat, static_cast<int>(p.nJours), p.nHeures,
                     p.nMinutes, p.nSecondes, nDernier);
    }
    if (n < 0) return -1;
    return nEcrit + n;
}

int CDureeBase::nVersChaine(CXYString<wchar_t>* ps) const {
    wchar_t sz[40];
    if (__nVersChaine(sz, ms_cpszFormatAffichage, 40) < 0) return DATE_ERREUR_TROP_LONG;
    return ps->nAffecteConversion(sz, -1);
}

int CDureeBase::nVersChaineCentieme(CXYString<wchar_t>* ps) const {
    wchar_t sz[40];
    if (__nVersChaine(sz, ms_cpszFormatAffichageCentieme, 40) < 0) return DATE_ERREUR_TROP_LONG;
    return ps->nAffecteConversion(sz, -1);
}

wchar_t* CDureeBase::pszCreeChaine() const {
    wchar_t sz[40];
    __nVersChaine(sz, ms_cpszFormatAffichage, 40);
    return STR_xpszCreate(sz);
}

void CDureeBase::VersChaine(char (&sz)[25]) const {
    wchar_t szLarge[40];
    const int n = __nVersChaine(szLarge, ms_cpszFormatAffichage, 40);
    int i = 0;
    for (; i < n && i < 24; ++i) sz[i] = static_cast<char>(szLarge[i]);
    sz[i] = 0;
}

namespace {

// The stored form: sign, then nTaillePartie characters from the end as the
// last part, two each for seconds, minutes, hours, and the rest as days.
int nLitFormeStockee(const wchar_t* psz, int nChiffresFin, int nFacteurFin, int64_t* pn) {
    if (psz == nullptr) return DATE_ERREUR_DUREE;
    bool bNegatif = false;
    if (*psz == L'+' || *psz == 0xFF0B) {
        ++psz;
    } else if (*psz == L'-' || *psz == 0xFF0D) {
        bNegatif = true;
        ++psz;
    }
    const size_t n = std::wcslen(psz);
    const size_t nMin = static_cast<size_t>(nChiffresFin) + 7;
    if (n < nMin) return DATE_ERREUR_DUREE;
    int64_t nJours = 0, h = 0, m = 0, s = 0, f = 0;
    const size_t nFinJours = n - nChiffresFin - 6;
    if (!bLitDecimal(psz, 0, nFinJours, &nJours)) return DATE_ERREUR_DUREE;
    bLitDecimal(psz, nFinJours, nFinJours + 2, &h);
    bLitDecimal(psz, nFinJours + 2, nFinJours + 4, &m);
    bLitDecimal(psz, nFinJours + 4, nFinJours + 6, &s);
    bLitDecimal(psz, nFinJours + 6, n, &f);
    int64_t nTotal = 0;
    if (!bMultiplieAjoute(nJours, 86400000, h * 3600000 + m * 60000 + s * 1000 + f * nFacteurFin, &nTotal))
        return DATE_ERREUR_DUREE;
    *pn = bNegatif ? -nTotal : nTotal;
    return DATE_OK;
}

}  // namespace

int CDureeBase::nDepuisChaine(const wchar_t* psz) { return nLitFormeStockee(psz, 3, 1, &m_llDuree); }

int CDureeBase::nDepuisChaineCentieme(const wchar_t* psz) { return nLitFormeStockee(psz, 2, 10, &m_llDuree); }

int CDureeBase::nVersBinaire(CKLBIN* pBin, uint32_t) const {
    char sz[25];
    VersChaine(sz);
    return pBin->nAssign(reinterpret_cast<const unsigned char*>(sz), static_cast<int>(std::strlen(sz)));
}

int CDureeBase::nDepuisBinaire(const CKLBIN* pBin, uint32_t) {
    wchar_t sz[25];
    int n = pBin ? pBin->nGetSize() : 0;
    if (n > 24) n = 24;
    for (int i = 0; i < n; ++i) sz[i] = pBin->pGetData()[i];
    sz[n] = 0;
    return nDepuisChaine(sz);
}

// ---------------------------------------------------------------------------
// Durations in words

namespace {

// Blanks around numbers and units.
bool bBlanc(wchar_t c) { return c == L' ' || c == 0xA0 || c == L'\t' || c == L'_' || c == 0xFF3F; }
// Separators ignored between the digits of a number.
bool bSeparateurNombre(wchar_t c) { return c == L' ' || c == 0xA0 || c == L'_' || c == 0xFF3F; }
// A lower-case letter, ASCII or fullwidth, as ASCII; 0 otherwise.
wchar_t cLettre(wchar_t c) {
    if (c >= L'a' && c <= L'z') return c;
    if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<wchar_t>(L'a' + (c - 0xFF41));
    return 0;
}
// What may follow a unit.
bool bSuiteUnite(wchar_t c) {
    switch (c) {
        case 0: case L'\n': case L'\r': case L' ': case 0xA0: case L')': case L',': case L';': case L'>': case L']':
        case 0x3001: case 0x3011: case 0xFF09: case 0xFF0C: case 0xFF1B: case 0xFF1E: case 0xFF3D:
            return true;
        default:
            return nValeurChiffre(c) >= 0;
    }
}

enum eUNITE { UNITE_JOUR, UNITE_HEURE, UNITE_MINUTE, UNITE_SECONDE, UNITE_MILLI, UNITE_CENTIEME, UNITE_AUCUNE };

// The unit word at p and its length (UNITE_AUCUNE when none).
eUNITE LitUnite(const wchar_t* p, int* pnLongueur) {
    const wchar_t c0 = cLettre(p[0]);
    const wchar_t c1 = c0 ? cLettre(p[1]) : 0;
    *pnLongueur = 1;
    switch (c0) {
        case L'd': case L'j': return UNITE_JOUR;
        case L'h': return UNITE_HEURE;
        case L's': return UNITE_SECONDE;
        case L'm':
            *pnLongueur = 2;
            if (c1 == L's') return UNITE_MILLI;
            if (c1 == L'i' && cLettre(p[2]) == L'n') {
                *pnLongueur = 3;
                return UNITE_MINUTE;
            }
            return UNITE_AUCUNE;
        case L'c':
            *pnLongueur = 2;
            return c1 == L's' ? UNITE_CENTIEME : UNITE_AUCUNE;
        default: return UNITE_AUCUNE;
    }
}

}  // namespace

int CDureeBase::nDepuisChaineNaturelle(const wchar_t* pszTexte, const wchar_t** ppszFin) {
    m_llDuree = 0;
    if (ppszFin) *ppszFin = pszTexte;
    if (pszTexte == nullptr) return -1;
    constexpr int kChiffresMax = 99;
    static const int64_t s_anFacteur[] = {86400000, 3600000, 60000, 1000, 1, 10};
    static const int64_t s_anLimite[] = {INT64_MAX, 23, 60, 60, 999, 99};
    int64_t anParties[4] = {0, 0, 0, 0};  // days, hours, minutes, seconds (in ms)
    int64_t nMilli = 0;
    int nPlusPetite = -1;     // smallest of days..seconds read so far
    bool bFerme = false;      // ms or cs read: only ms or cs may follow
    bool bUnUnite = false;
    const wchar_t* p = pszTexte;
    const wchar_t* pFin = pszTexte;
    int nResultat = -1;
    for (;;) {
        // The number: digits, with separators between them ignored.
        int64_t nValeur = 0;
        bool bDeborde = false;
        int nCaracteres = 0;
        while (nValeurChiffre(*p) >= 0) {
            if (!bDeborde && !bMultiplieAjoute(nValeur, 10, nValeurChiffre(*p), &nValeur)) bDeborde = true;
            ++p;
            ++nCaracteres;
            const wchar_t* q = p;
            while (bSeparateurNombre(*q)) ++q;
            if (q != p && nValeurChiffre(*q) >= 0) {
                nCaracteres += static_cast<int>(q - p);
                p = q;
            }
            if (nCaracteres > kChiffresMax) break;
        }
        if (nCaracteres > kChiffresMax) break;
        while (bBlanc(*p)) ++p;
        int nLongueur = 0;
        const eUNITE eUnite = LitUnite(p, &nLongueur);
        if (eUnite == UNITE_AUCUNE || !bSuiteUnite(p[nLongueur])) break;
        const bool bPrecise = eUnite == UNITE_MILLI || eUnite == UNITE_CENTIEME;
        if (bPrecise ? false : (bFerme || static_cast<int>(eUnite) < nPlusPetite)) break;
        // The first unit has no upper limit; a later one has its own.
        if (bDeborde || (bUnUnite && nValeur > s_anLimite[eUnite])) {
            m_llDuree = 0;
            if (ppszFin) *ppszFin = pFin;
            return DATE_ERREUR_DUREE;
        }
        int64_t nPartie = 0;
        if (!bMultiplieAjoute(nValeur, s_anFacteur[eUnite], 0, &nPartie)) {
            m_llDuree = 0;
            if (ppszFin) *ppszFin = pFin;
            return DATE_ERREUR_DUREE;
        }
        if (bPrecise) {
            nMilli = nPartie;
            bFerme = true;
        } else {
            anParties[eUnite] = nPartie;
            nPlusPetite = eUnite;
        }
        int64_t nTotal = nMilli;
        for (int64_t x : anParties)
            if (__builtin_add_overflow(nTotal, x, &nTotal)) {
                m_llDuree = 0;
                if (ppszFin) *ppszFin = pFin;
                return DATE_ERREUR_DUREE;
            }
        m_llDuree = nTotal;
        bUnUnite = true;
        nResultat = 0;
        p += nLongueur;
        pFin = p;
        while (bBlanc(*p)) ++p;
    }
    if (ppszFin) *ppszFin = pFin;
    return nResultat;
}

// ---------------------------------------------------------------------------
// Display masks

// ---- The module's duration letters ----
namespace {
// The mask with the module's unit letters (its policy) turned into the
// built-in ones (J, H, M, S, L): each occurrence of a letter text, longest
// first, becomes the built-in letter. A module without letters of its own,
// or whose letters are the built-in ones, keeps the mask as it is.
std::wstring sMasqueLettresIntegrees(const wchar_t* pszMasque) {
    std::wstring s = pszMasque ? pszMasque : L"";
    const auto pfn = KV_stGetPolitiqueModule().pfnLettreDuree;
    if (pfn == nullptr) return s;
    static const wchar_t acIntegrees[5] = {L'J', L'H', L'M', L'S', L'L'};
    std::wstring asLettres[5];
    bool bIdentique = true;
    for (int i = 0; i < 5; ++i) {
        const wchar_t* psz = pfn(i);
        asLettres[i] = psz && psz[0] && std::wcslen(psz) <= 5 ? psz : std::wstring(1, acIntegrees[i]);
        bIdentique = bIdentique && asLettres[i] == std::wstring(1, acIntegrees[i]);
    }
    if (bIdentique) return s;
    std::wstring sResultat;
    for (size_t n = 0; n < s.size();) {
        int iTrouve = -1;
        for (int i = 0; i < 5; ++i)
            if (s.compare(n, asLettres[i].size(), asLettres[i]) == 0 &&
                (iTrouve < 0 || asLettres[i].size() > asLettres[iTrouve].size()))
                iTrouve = i;
        if (iTrouve < 0) {
            sResultat += s[n++];
        } else {
            sResultat += acIntegrees[iTrouve];
            n += asLettres[iTrouve].size();
        }
    }
    return sResultat;
}
}  // namespace

int nChaineVersDuree(CDureeBase* pDuree, const wchar_t* pszTexte, const wchar_t* pszMasque) {
    if (pszTexte == nullptr) pszTexte = L"";
    const std::wstring sMasqueIntegre = sMasqueLettresIntegrees(pszMasque);
    pszMasque = sMasqueIntegre.c_str();
    size_t nMasque = std::wcslen(pszMasque);
    size_t nTexte = std::wcslen(pszTexte);
    int64_t nJours = 0, nHeures = 0, nMinutes = 0, nSecondes = 0, nMilli = 0;
    bool bNegatif = false;
    const auto finit = [&](const wchar_t* psz) {
        const size_t n = std::wcslen(psz);
        return nMasque >= n && std::wcsncmp(pszMasque + nMasque - n, psz, n) == 0;
    };
    // Takes nLargeur characters from the end of the text as a number.
    const auto prend = [&](size_t nLargeur, int64_t* pn) {
        if (nTexte < nLargeur) return false;
        nTexte -= nLargeur;
        int64_t v = 0;
        bLitDecimal(pszTexte, nTexte, nTexte + nLargeur, &v);
        *pn = v;
        nMasque -= nLargeur;
        return true;
    };
    bool bFin = false;
    while (nMasque > 0 && !bFin) {
        bool bChamp = false;
        struct SChamp {
            const wchar_t* pszLettres;
            int64_t* pn;
            int64_t nFacteur;
        };
        const SChamp aChamps[] = {{L"LLL", &nMilli, 1}, {L"LL", &nMilli, 10}, {L"L", &nMilli, 100},
                                  {L"SS", &nSecondes, 1}, {L"MM", &nMinutes, 1}, {L"HH", &nHeures, 1}};
        for (const SChamp& c : aChamps) {
            if (!finit(c.pszLettres)) continue;
            if (!prend(std::wcslen(c.pszLettres), c.pn)) {
                bFin = true;  // the text is too short for this field
                break;
            }
            *c.pn *= c.nFacteur;
            bChamp = true;
        }
        if (bFin || nMasque == 0) break;
        const wchar_t c = pszMasque[nMasque - 1];
        if (c == L'J') {
            size_t nDebut = nTexte;
            while (nDebut > 0 && nTexte - nDebut < 19 && bChiffreAscii(pszTexte[nDebut - 1])) --nDebut;
            if (!bLitDecimal(pszTexte, nDebut, nTexte, &nJours)) return DATE_ERREUR_DUREE;
            nTexte = nDebut;
            --nMasque;
        } else if (c == L'+') {
            if (nTexte > 0 && pszTexte[nTexte - 1] == L'-') {
                bNegatif = true;
                --nTexte;
            }
            --nMasque;
        } else if (!bChamp) {
            if (nTexte > 0) --nTexte;
            --nMasque;
        }
    }
    int64_t nTotal = 0;
    if (!bMultiplieAjoute(nJours, 86400000, 0, &nTotal) ||
        __builtin_add_overflow(nTotal, nHeures * 3600000 + nMinutes * 60000 + nSecondes * 1000 + nMilli, &nTotal))
        return DATE_ERREUR_DUREE;
    pDuree->m_llDuree = bNegatif ? -nTotal : nTotal;
    return DATE_OK;
}

namespace {
void RemplaceTout(std::wstring& s, const wchar_t* pszMotif, const std::wstring& sPar) {
    const size_t n = std::wcslen(pszMotif);
    for (size_t i = s.find(pszMotif); i != std::wstring::npos; i = s.find(pszMotif, i + sPar.size()))
        s.replace(i, n, sPar);
}
std::wstring sNombre(const wchar_t* pszFormat, unsigned long long n) {
    wchar_t sz[32];
    swprintf(sz, 32, pszFormat, n);
    return sz;
}
}  // namespace

int nDureeVersChaine(const CDureeBase* pDuree, CXYString<wchar_t>* psResultat, const wchar_t* pszMasque) {
    std::wstring s = sMasqueLettresIntegrees(pszMasque);
    const SParties p = Decoupe(pDuree->m_llDuree);
    const bool bJours = s.find(L'J') != std::wstring::npos;
    RemplaceTout(s, L"J", sNombre(L"%llu", p.nJours));
    RemplaceTout(s, L"D", sNombre(L"%llu", p.nJours));
    const unsigned long long nHeures = bJours ? static_cast<unsigned long long>(p.nHeures) : p.nJours * 24 + p.nHeures;
    RemplaceTout(s, L"HH", sNombre(L"%02llu", nHeures));
    RemplaceTout(s, L"MM", sNombre(L"%02llu", static_cast<unsigned long long>(p.nMinutes)));
    RemplaceTout(s, L"SS", sNombre(L"%02llu", static_cast<unsigned long long>(p.nSecondes)));
    const std::wstring sMilli = sNombre(L"%03llu", static_cast<unsigned long long>(p.nMilli));
    if (s.find(L"LLL") != std::wstring::npos)
        RemplaceTout(s, L"LLL", sMilli);
    else if (s.find(L"LL") != std::wstring::npos)
        RemplaceTout(s, L"LL", sMilli.substr(0, 2));
    else
        RemplaceTout(s, L"L", sMilli.substr(0, 1));
    RemplaceTout(s, L"+", p.bNegatif ? L"-" : L"");
    if (s.size() > static_cast<size_t>(CXYString<wchar_t>::nLONGUEUR_MAX)) return DATE_ERREUR_TROP_LONG;
    if (s.empty()) {
        *psResultat = static_cast<const wchar_t*>(nullptr);
        return DATE_OK;
    }
    return psResultat->nAffecteConversion(s.c_str(), static_cast<int>(s.size()));
}
