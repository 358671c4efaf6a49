#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/DescriptionModifiableDB.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <utility>

#include "base/abi/INoeudXML.h"
#include "base/abi/ISQLFilter.h"
#include "base/abi/ISQLManager.h"
#include "base/dates/DateTimeBase.h"
#include "base/dates/Money.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/text/STRCP1252.h"
#include "base/values/Any.h"
#include "host/db/moteur/AccesVueDB.h"
#include "host/db/moteur/DescriptionSourceDB.h"
#include "host/db/moteur/TextesTenusDB.h"
#include "host/db/moteur/VueMemoireDB.h"

namespace kvdb {

namespace {

// The language type of an item type (the catalogue's column).
int nTypeKL(int nType) {
    static const struct {
        int nType, nKL;
    } kaTable[] = {{2, 18},   {3, 7},    {4, 6},   {5, 8},   {6, 11},  {7, 12},  {8, 3},   {9, 3},   {10, 23},
                   {11, 129}, {12, 17},  {13, 12}, {14, 128}, {15, 19}, {16, 29}, {17, 10}, {18, 29}, {23, 23},
                   {24, 9},   {25, 9},   {26, 4},  {27, 5},  {28, 28}, {29, 19}, {30, 29}, {33, 8},  {34, 26},
                   {35, 27},  {36, 2},   {37, 1},  {38, 8},  {39, 110}, {40, 16}, {41, 13}, {42, 135}, {43, 136},
                   {44, 154}, {45, 155}, {46, 154}, {47, 155}, {48, 19}};
    for (const auto& e : kaTable)
        if (e.nType == nType) return e.nKL;
    return 0;
}

std::wstring sMajuscule(const std::wstring& s) {
    std::wstring r = s;
    for (wchar_t& c : r)
        if (c >= L'a' && c <= L'z') c -= 32;
    return r;
}

// A UTF-8 message of the store as wide text.
std::wstring sLarge(const std::string& s) {
    std::wstring w;
    if (!bDepuisUTF8(s, &w)) w.assign(s.begin(), s.end());
    return w;
}

// The 8-bit text of a value: text in the item's code page, 1252.
std::wstring sDepuisPage1252(const char* psz) {
    // Straight into the result (a comparison of an 8-bit item asks this for
    // each row it reads).
    const int n = static_cast<int>(std::strlen(psz));
    std::wstring w(static_cast<size_t>(n), L'\0');
    if (n > 0) w.resize(static_cast<size_t>(STR_CP1252ToWideChar(psz, n, w.data(), n)));
    return w;
}

// The exact decimal text of a currency or decimal value; false for any
// other value. Items take these as they take a number written as text.
bool bTexteMonetaireOuDecimal(const CAny& any, std::wstring* ps) {
    if (any.nGetTypeCode() == ANYTYPE_KLCY) {
        CMoney m{};
        wchar_t sz[MONETAIRE_TAILLE_CHAINE];
        if (any.nFillDataBuffer(&m) != 0) return false;
        *ps = pszMonetaireVersChaineC(sz, &m);
        return true;
    }
    if (any.nGetTypeCode() != ANYTYPE_KLDECIMAL) return false;
    // 16 bytes of magnitude (little-endian), the scale, the sign (0x80).
    uint8_t ab[18] = {};
    if (any.nFillDataBuffer(ab) != 0 || ab[16] > 38) return false;
    unsigned __int128 u = 0;
    for (int i = 15; i >= 0; --i) u = (u << 8) | ab[i];
    std::wstring sChiffres;
    do {
        sChiffres.insert(sChiffres.begin(), static_cast<wchar_t>(L'0' + static_cast<int>(u % 10)));
        u /= 10;
    } while (u != 0);
    const size_t nEchelle = ab[16];
    if (sChiffres.size() <= nEchelle) sChiffres.insert(0, nEchelle + 1 - sChiffres.size(), L'0');
    if (nEchelle > 0) sChiffres.insert(sChiffres.size() - nEchelle, 1, L'.');
    *ps = ((ab[17] & 0x80) ? L"-" : L"") + sChiffres;
    return true;
}

// A real, decimal or currency value given for an integer item: its integer
// part toward minus infinity and whether a fraction remains. Magnitudes past
// 2^100 are held as +-2^100 (beyond every 64-bit item either way). False for
// any other value.
bool bPlancherNombreCle(const CAny& any, __int128* pnPlancher, bool* pbFraction) {
    constexpr __int128 nLimite = static_cast<__int128>(1) << 100;
    const uint8_t nCode = any.nGetTypeCode();
    if (nCode == ANYTYPE_KLR4 || nCode == ANYTYPE_KLR8) {
        double d;
        if (any.nGetREAL(&d) != 0 || d != d) return false;
        const double f = std::floor(d);
        *pbFraction = f != d;
        *pnPlancher = f >= 0x1p100 ? nLimite : f <= -0x1p100 ? -nLimite : static_cast<__int128>(f);
        return true;
    }
    std::wstring s;
    if (!bTexteMonetaireOuDecimal(any, &s)) return false;
    const bool bNegatif = !s.empty() && s[0] == L'-';
    __int128 n = 0;
    size_t i = bNegatif ? 1 : 0;
    for (; i < s.size() && s[i] != L'.'; ++i)
        if (n < nLimite) n = n * 10 + (s[i] - L'0');
    bool bFraction = false;
    for (++i; i < s.size(); ++i) bFraction = bFraction || s[i] != L'0';
    if (n > nLimite) n = nLimite;
    *pbFraction = bFraction;
    *pnPlancher = bNegatif ? -n - (bFraction ? 1 : 0) : n;
    return true;
}

}  // namespace

bool bFormeCleRecherche(std::string* psForme, const std::vector<SComposanteCle>& tabCompDonnees,
                        const std::vector<SValeur>& tabValDonnees, bool bMaximale) {
    const auto bHorsPage = [&](size_t i) {
        const SValeur& v = tabValDonnees[i];
        return eGenreType(tabCompDonnees[i].nType) == EGenre::Texte8 &&
               (v.eGenre == EGenre::Texte8 || v.eGenre == EGenre::TexteW) && !STR_bIsCp1252(v.sTexte.c_str());
    };
    // The values and components are copied only when a text has to be
    // rewritten (the bounds of every plan come here).
    size_t nPremier = 0;
    while (nPremier < tabValDonnees.size() && nPremier < tabCompDonnees.size() && !bHorsPage(nPremier)) ++nPremier;
    if (nPremier >= tabValDonnees.size() || nPremier >= tabCompDonnees.size())
        return bMaximale ? bFormeCleMaximale(psForme, tabCompDonnees, tabValDonnees)
                         : bFormeCle(psForme, tabCompDonnees, tabValDonnees);
    std::vector<SComposanteCle> tabComp = tabCompDonnees;
    std::vector<SValeur> tabVal = tabValDonnees;
    for (size_t i = nPremier; i < tabVal.size() && i < tabComp.size(); ++i) {
        SValeur& v = tabVal[i];
        if (!bHorsPage(i)) continue;
        // A searched text that code page 1252 cannot hold equals no stored
        // value; its form keeps the code page's bytes (as units, which the
        // wide form writes as the 8-bit form writes bytes) and puts each
        // other character after all of them, folded as the key folds.
        std::wstring t = v.sTexte;
        PlieTexte(t, tabComp[i].dwPliage, true);
        for (wchar_t& c : t) {
            unsigned char b = 0;
            if (STR_bIsCp1252(c, &b)) c = static_cast<wchar_t>(b);
            else if (static_cast<uint32_t>(c) < 0x100) c = static_cast<wchar_t>(0x100 + static_cast<uint32_t>(c));
        }
        v = SValeur::Texte(EGenre::TexteW, std::move(t));
        tabComp[i] = {39, 0, tabComp[i].bDescendant};
    }
    return bMaximale ? bFormeCleMaximale(psForme, tabComp, tabVal) : bFormeCle(psForme, tabComp, tabVal);
}

int nTailleDefaut(int nType) {
    switch (nType) {
    case 2: case 28: case 39: return 50;
    case 4: case 12: case 36: case 37: return 1;
    case 3: case 8: case 9: return 2;
    case 5: case 6: case 11: case 15: case 16: case 18: case 26: case 33: case 38: case 42: case 43: return 4;
    case 10: return 6;
    case 17: return 10;
    case 23: return 260;
    case 41: case 44: case 46: return 16;
    case 45: case 47: return 32;
    default: return 8;
    }
}

bool bValeurDepuisAny(int nType, const CAny& any, SValeur* pv) {
    // A value that holds nothing (type 0, as an outer column not yet read
    // gives it) is NULL.
    if (any.bIsNull() || any.bIsNullBD() || any.nGetTypeCode() == ANYTYPE_VIDE) {
        *pv = SValeur();
        return true;
    }
    EGenre e = eGenreType(nType);
    // A number given as text is read as the item type reads its texts (a
    // value that is a number already is taken as it is).
    uint8_t nCodeAny = any.nGetTypeCode();
    bool bNombre = ((nCodeAny >= ANYTYPE_KLBOOL && nCodeAny <= ANYTYPE_KLR8) && nCodeAny != ANYTYPE_KLCY) ||
                   nCodeAny == ANYTYPE_KLI8_ALIAS;
    // A currency or decimal value for an integer item is read as a real is
    // (below), not as its text: 44.0 is the integer 44.
    const bool bEntierDepuisDecimal =
        (e == EGenre::Entier || e == EGenre::NonSigne) && (nCodeAny == ANYTYPE_KLCY || nCodeAny == ANYTYPE_KLDECIMAL);
    if ((e == EGenre::Entier || e == EGenre::NonSigne || e == EGenre::Reel) && !bNombre && !bEntierDepuisDecimal) {
        const wchar_t* pszW = nullptr;
        const char* pszA = nullptr;
        std::string s;
        bool bTexte = false;
        std::wstring sExact;
        if (any.nGetPCWSTR(&pszW) == 0 && pszW) bTexte = bVersUTF8(pszW, &s);
        else if (any.nGetPCASTR(&pszA) == 0 && pszA) bTexte = (s = pszA, true);
        else if (bTexteMonetaireOuDecimal(any, &sExact)) bTexte = bVersUTF8(sExact, &s);
        if (bTexte) {
            SRubrique r;
            r.nType = nType;
            std::string sErr;
            return bValeurDepuisTexte(r, s, pv, &sErr);
        }
    }
    switch (e) {
    case EGenre::Entier:
    case EGenre::NonSigne: {
        int64_t n = 0;
        uint8_t nCode = any.nGetTypeCode();
        if (nCode == ANYTYPE_KLUI8 && e == EGenre::NonSigne) {
            const void* p = nullptr;
            if (any.nGetDataAdr(&p) != 0 || !p) return false;
            uint64_t u;
            std::memcpy(&u, p, 8);
            *pv = SValeur::NonSigne(u);
            return true;
        }
        __int128 nPlancher;
        bool bFraction;
        if ((nCode == ANYTYPE_KLR4 || nCode == ANYTYPE_KLR8 || nCode == ANYTYPE_KLCY || nCode == ANYTYPE_KLDECIMAL) &&
            bPlancherNombreCle(any, &nPlancher, &bFraction)) {
            // A real, currency or decimal with no fraction is that integer
            // (a computed value such as 7 % 3 is a real); any other has no
            // exact form.
            if (bFraction || nPlancher < (e == EGenre::NonSigne ? 0 : INT64_MIN) ||
                nPlancher > (e == EGenre::NonSigne ? static_cast<__int128>(UINT64_MAX) : INT64_MAX))
                return false;
            if (e == EGenre::NonSigne) *pv = SValeur::NonSigne(static_cast<uint64_t>(nPlancher));
            else *pv = SValeur::Entier(static_cast<int64_t>(nPlancher));
            return true;
        }
        if (any.nGetINT_64(&n) != 0) return false;
        if (e == EGenre::NonSigne) {
            if (n < 0) return false;
            *pv = SValeur::NonSigne(static_cast<uint64_t>(n));
        } else {
            *pv = SValeur::Entier(n);
        }
        return true;
    }
    case EGenre::Reel: {
        // Integers convert to reals, as the language's value rules say.
        double d;
        int64_t n;
        uint64_t u;
        if (any.nGetREAL(&d) == 0) *pv = SValeur::Reel(d);
        else if (any.nGetINT_64(&n) == 0) *pv = SValeur::Reel(static_cast<double>(n));
        else if (nCodeAny == ANYTYPE_KLUI8 && any.nGetBitField_64(u) == 0) *pv = SValeur::Reel(static_cast<double>(u));
        else return false;
        return true;
    }
    case EGenre::Octets: {
        const void* p = nullptr;
        TAILLEANY n = 0;
        if (any.nGetDataAdr(&p) != 0 || any.nGetDataSize(&n) != 0 || n < 0) return false;
        *pv = SValeur::Octets(std::string(static_cast<const char*>(p), static_cast<size_t>(n)));
        return true;
    }
    default: {
        std::wstring w;
        __int128 nPlancher;
        bool bFraction;
        const wchar_t* pszW = nullptr;
        const char* pszA = nullptr;
        if (any.nGetPCWSTR(&pszW) == 0 && pszW) w = pszW;
        else if (any.nGetPCASTR(&pszA) == 0 && pszA) w = sDepuisPage1252(pszA);
        else if (nCodeAny == ANYTYPE_KLDATETIME && (nType == 34 || nType == 14)) {
            // A date-time value: its digits YYYYMMDDHHMMSSmmm (a date item
            // takes the first 8).
            const void* p = nullptr;
            TAILLEANY nTaille = 0;
            CDateTimeBase dt;
            if (any.nGetDataSize(&nTaille) != 0 || nTaille != sizeof dt || any.nGetDataAdr(&p) != 0 || !p) return false;
            std::memcpy(&dt, p, sizeof dt);
            wchar_t sz[18];
            dt.VersChaine(sz, 17);
            w.assign(sz, static_cast<size_t>(nChiffresType(nType)));
        } else if (e == EGenre::Chiffres && bPlancherNombreCle(any, &nPlancher, &bFraction)) {
            // A real, decimal or currency value for a digit item (a date as
            // a number): the digits of its integer; a fraction has none.
            if (bFraction || nPlancher < 0 || nPlancher > INT64_MAX) return false;
            w = std::to_wstring(static_cast<int64_t>(nPlancher));
        } else if (e == EGenre::Decimal && (nCodeAny == ANYTYPE_KLR4 || nCodeAny == ANYTYPE_KLR8)) {
            // A real for a decimal item: the shortest decimal text that reads
            // back as that real.
            double d;
            char sz[400];
            if (any.nGetREAL(&d) != 0 || !std::isfinite(d)) return false;
            const auto res = std::to_chars(sz, sz + sizeof sz, d, std::chars_format::fixed);
            if (res.ec != std::errc()) return false;
            w.assign(sz, res.ptr);
        } else if (!bTexteMonetaireOuDecimal(any, &w)) {
            int64_t n;
            uint64_t u;
            if (any.nGetINT_64(&n) == 0) w = std::to_wstring(n);
            else if (nCodeAny == ANYTYPE_KLUI8 && any.nGetBitField_64(u) == 0) w = std::to_wstring(u);
            else return false;
        }
        if (e == EGenre::Decimal) {
            std::wstring sCanon;
            if (!bDecimalCanonique(w, &sCanon)) return false;
            w = sCanon;
        }
        *pv = SValeur::Texte(e, std::move(w));
        return true;
    }
    }
}

void ValeurVersAny(const SValeur& v, CAny* pAny) {
    switch (v.eGenre) {
    case EGenre::Aucun:
        pAny->__SetType(ANYTYPE_VIDE);
        pAny->AjouteFlags(ANY_FLAGS);
        break;
    case EGenre::Entier:
        pAny->__SetType(ANYTYPE_KLI8);
        pAny->SetValue(&v.nEntier);
        break;
    case EGenre::NonSigne:
        pAny->__SetType(ANYTYPE_KLUI8);
        pAny->SetValue(&v.nNonSigne);
        break;
    case EGenre::Reel:
        pAny->__SetType(ANYTYPE_KLR8);
        pAny->SetValue(&v.dReel);
        break;
    case EGenre::Octets:
        pAny->__SetType(ANYTYPE_KLBIN);
        pAny->SetValue(v.sOctets.data(), static_cast<TAILLEANY>(v.sOctets.size()));
        break;
    default:
        // Into a row a view is filling: the text held in the view's blocks.
        if (!CTextesTenusDB::s_bPose(pAny, v.sTexte)) pAny->SetPSTRX(v.sTexte.c_str());
        break;
    }
}

// ---- CItemDB ----

CItemDB::CItemDB(std::shared_ptr<CBase> pBase, int nTable, int nRubrique, int nCle)
    : m_pBase(std::move(pBase)), m_nTable(nTable), m_nRubrique(nRubrique), m_nCle(nCle) {
    if (m_nCle >= 0) {
        const SCle& cle = Table().tabCles[m_nCle];
        m_tabComposantes.reserve(cle.tabRubriques.size());
        for (int nR : cle.tabRubriques) m_tabComposantes.push_back(std::make_unique<CItemDB>(m_pBase, nTable, nR, -1));
        if (cle.dwPliage & PLIAGE_CI) m_sCollation += L"CI";
        if (cle.dwPliage & PLIAGE_AI) m_sCollation += m_sCollation.empty() ? L"AI" : L",AI";
        if (cle.dwPliage & PLIAGE_PI) m_sCollation += m_sCollation.empty() ? L"PI" : L",PI";
    } else {
        // An item that is the whole of a key takes the key's collation.
        const STable& t = Table();
        for (const SCle& cle : t.tabCles)
            if (cle.tabRubriques.size() == 1 && cle.tabRubriques[0] == m_nRubrique && bMemeNom(cle.sNom, t.tabRubriques[m_nRubrique].sNom)) {
                if (cle.dwPliage & PLIAGE_CI) m_sCollation += L"CI";
                if (cle.dwPliage & PLIAGE_AI) m_sCollation += m_sCollation.empty() ? L"AI" : L",AI";
                if (cle.dwPliage & PLIAGE_PI) m_sCollation += m_sCollation.empty() ? L"PI" : L",PI";
            }
    }
}

int CItemDB::nGetTypeRubrique() {
    if (m_nCle >= 0 && m_tabComposantes.size() == 1) return m_tabComposantes[0]->nGetTypeRubrique();
    if (m_nCle >= 0) return 2;  // a composite key compares as a text of its components
    return Table().tabRubriques[m_nRubrique].nType;
}

int CItemDB::nGetNbComposante() { return m_nCle >= 0 ? static_cast<int>(m_tabComposantes.size()) : 1; }

IItem* CItemDB::piGetComposante(int i) {
    if (m_nCle < 0) return i == 0 ? this : nullptr;
    return i >= 0 && i < static_cast<int>(m_tabComposantes.size()) ? m_tabComposantes[i].get() : nullptr;
}

const wchar_t* CItemDB::pszGetNom() {
    return m_nCle >= 0 ? Table().tabCles[m_nCle].sNom.c_str() : Table().tabRubriques[m_nRubrique].sNom.c_str();
}

const wchar_t* CItemDB::pszGetNomComposante() {
    if (m_nCle >= 0 && m_tabComposantes.size() == 1) return m_tabComposantes[0]->pszGetNom();
    return pszGetNom();
}

bool CItemDB::bComposee() { return m_nCle >= 0 && m_tabComposantes.size() > 1; }

uint32_t CItemDB::dwGetFlags() {
    if (m_nCle < 0) {
        // An item that is the whole of a key carries that key's flags.
        const STable& t = Table();
        for (size_t c = 0; c < t.tabCles.size(); ++c)
            if (t.tabCles[c].tabRubriques.size() == 1 && t.tabCles[c].tabRubriques[0] == m_nRubrique)
                return 0x1000 | (t.tabCles[c].bUnique ? 0x4000 : 0) | (t.tabCles[c].tabDescendant[0] ? 0x400 : 0) |
                       (wTypeCleDe(t.tabCles[c]) & 0xE0u);
        return 0;
    }
    const SCle& cle = Table().tabCles[m_nCle];
    return 0x1000 | (cle.bUnique ? 0x4000u : 0u) | (cle.tabRubriques.size() == 1 && cle.tabDescendant[0] ? 0x400u : 0u) |
           (wTypeCleDe(cle) & 0xE0u);
}

int CItemDB::nGetNumeroCle() {
    if (m_nCle >= 0) return m_nCle;
    const STable& t = Table();
    for (size_t c = 0; c < t.tabCles.size(); ++c)
        if (t.tabCles[c].tabRubriques.size() == 1 && t.tabCles[c].tabRubriques[0] == m_nRubrique)
            return static_cast<int>(c);
    return -1;
}

uint32_t CItemDB::dwGetFlagsComposante(int i) {
    if (i < 0 || m_nCle < 0) return dwGetFlags();
    const SCle& cle = Table().tabCles[m_nCle];
    if (i >= static_cast<int>(cle.tabRubriques.size())) return 0;
    return cle.tabDescendant[i] ? 0x400 : 0;
}

int CItemDB::nGetTypeKL() { return nTypeKL(nGetTypeRubrique()); }
const wchar_t* CItemDB::pszGetNomCollation() { return m_sCollation.c_str(); }

uint32_t CItemDB::dwGetCollation() {
    if (m_nCle >= 0) return Table().tabCles[m_nCle].dwPliage;
    uint32_t dw = 0;
    if (m_sCollation.find(L"CI") != std::wstring::npos) dw |= PLIAGE_CI;
    if (m_sCollation.find(L"AI") != std::wstring::npos) dw |= PLIAGE_AI;
    if (m_sCollation.find(L"PI") != std::wstring::npos) dw |= PLIAGE_PI;
    return dw;
}

const wchar_t* CItemDB::pszGetNomPourComposante(IItem* piComposante) { return pszGetNom(); }

int CItemDB::nGetTaille(int nIndice) {
    if (m_nCle >= 0) {
        if (nIndice >= 0) return nIndice < static_cast<int>(m_tabComposantes.size()) ? m_tabComposantes[nIndice]->nGetTaille(-1) : 0;
        int n = 0;
        for (auto& p : m_tabComposantes) n += p->nGetTaille(-1);
        return n;
    }
    const SRubrique& r = Table().tabRubriques[m_nRubrique];
    return r.nTaille ? static_cast<int>(r.nTaille) : nTailleDefaut(r.nType);
}

namespace {
// bMemeNom over two C strings, without making strings of them (a write
// looks its items up by name for every row, a statement's check each
// column in the description).
bool bMemeNomAccesDonnees(const wchar_t* a, const wchar_t* b) {
    if (!a) return false;
    for (;; ++a, ++b) {
        wchar_t x = *a, y = *b;
        if (x >= L'a' && x <= L'z') x -= 32;
        if (y >= L'a' && y <= L'z') y -= 32;
        if (x != y) return false;
        if (!x) return true;
    }
}
}  // namespace

// ---- CTableDescDB ----

CTableDescDB::CTableDescDB(std::shared_ptr<CBase> pBase, int nTable) : m_pBase(std::move(pBase)), m_nTable(nTable) {
    const STable& t = m_pBase->Schema().tabTables[nTable];
    m_tabItems.reserve(t.tabRubriques.size() + t.tabCles.size());
    for (size_t i = 0; i < t.tabRubriques.size(); ++i)
        m_tabItems.push_back(std::make_unique<CItemDB>(m_pBase, m_nTable, static_cast<int>(i), -1));
    for (size_t c = 0; c < t.tabCles.size(); ++c)
        m_tabItems.push_back(std::make_unique<CItemDB>(m_pBase, m_nTable, -1, static_cast<int>(c)));
}

CTableDescDB::~CTableDescDB() {
    if (INQDataSourceDescription* pi = m_piSource.load()) pi->vRelease();
}

INQDataSourceDescription* CTableDescDB::piGetDataSourceDescription() {
    INQDataSourceDescription* pi = m_piSource.load(std::memory_order_acquire);
    if (pi) return pi;
    // Made on first request; of two made at once, the first kept wins.
    INQDataSourceDescription* piNouvelle = new CDescriptionSourceDB(m_pBase->Schema().tabTables[m_nTable]);
    if (m_piSource.compare_exchange_strong(pi, piNouvelle, std::memory_order_acq_rel)) return piNouvelle;
    piNouvelle->vRelease();
    return pi;
}

IItem* CTableDescDB::piGetItem(const wchar_t* pszNom) {
    if (!pszNom) return nullptr;
    // An item, else a key of that name (a key named after its item is the
    // item's).
    const STable& t = m_pBase->Schema().tabTables[m_nTable];
    for (size_t i = 0; i < m_tabItems.size(); ++i) {
        const std::wstring& sNom =
            i < t.tabRubriques.size() ? t.tabRubriques[i].sNom : t.tabCles[i - t.tabRubriques.size()].sNom;
        if (bMemeNomAccesDonnees(sNom.c_str(), pszNom)) return pItemDescription(i);
    }
    return nullptr;
}

// ---- CDescriptionsDB ----

CDescriptionsDB::~CDescriptionsDB() {
    for (CTableDescDB* p : m_tab)
        if (p) p->vRelease();
}

CTableDescDB* CDescriptionsDB::pDescription(int nTable) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    const size_t n = static_cast<size_t>(nTable);
    if (n >= m_tab.size()) m_tab.resize(n + 1, nullptr);
    if (!m_tab[n]) m_tab[n] = new CTableDescDB(m_pBase, nTable);
    return m_tab[n]->pPrend();
}

IItem* CTableDescDB::piGetCle(int n) {
    size_t nItems = m_pBase->Schema().tabTables[m_nTable].tabRubriques.size();
    if (n < 0 || static_cast<size_t>(n) + nItems >= m_tabItems.size()) return nullptr;
    return pItemDescription(nItems + static_cast<size_t>(n));
}

INQTableDescription* CTableDescDB::vpiCopieModifiable(int) {
    if (!m_pBase->Schema().tabTables.bCourante(m_nTable)) return nullptr;
    return CDescriptionModifiableDB::pCree(*m_pBase, m_pBase->Schema().tabTables[m_nTable].sNom);
}

int CTableDescDB::nGetNbCle() { return static_cast<int>(m_pBase->Schema().tabTables[m_nTable].tabCles.size()); }

// ---- CCollateurDB ----

std::string CCollateurDB::sForme(const std::wstring& s) const {
    std::string f;
    if (!bFormeCle(&f, {{39, m_dwPliage, false}}, {SValeur::Texte(EGenre::TexteW, s)})) f.clear();
    return f;
}

int CCollateurDB::nCompareTexte(const wchar_t* psz1, const wchar_t* psz2) {
    if (!psz1 || !psz2) return 2;
    int n = sForme(psz1).compare(sForme(psz2));
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

int CCollateurDB::nCompareCle(const void* p1, uint32_t n1, const void* p2, uint32_t n2) {
    uint32_t n = n1 < n2 ? n1 : n2;
    int r = n ? std::memcmp(p1, p2, n) : 0;
    if (r == 0) r = n1 < n2 ? -1 : (n1 > n2 ? 1 : 0);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

uint32_t CCollateurDB::dwHashCle(const void* p, uint32_t n) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (uint32_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(p)[i]) * 16777619u;
    return h;
}

uint32_t CCollateurDB::dwHashTexte(const wchar_t* psz) {
    std::string f = psz ? sForme(psz) : std::string();
    return dwHashCle(f.data(), static_cast<uint32_t>(f.size()));
}

void CCollateurDB::vMajuscule(wchar_t* psz) {
    for (; psz && *psz; ++psz) {
        std::wstring s(1, *psz);
        PlieTexte(s, PLIAGE_CI, false);
        if (!s.empty()) *psz = s[0];
    }
}

void CCollateurDB::vMinuscule(wchar_t* psz) {
    for (; psz && *psz; ++psz) {
        wchar_t c = *psz;
        if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) *psz = c + 32;
        // The capitals code page 1252 holds past Latin-1: Œ, Š, Ž and Ÿ.
        else if (c == 0x152 || c == 0x160 || c == 0x17D) *psz = c + 1;
        else if (c == 0x178) *psz = 0xFF;
    }
}

int CCollateurDB::nCompareUTF16(const uint16_t* pw1, uint32_t n1, const uint16_t* pw2, uint32_t n2) {
    if ((!pw1 && n1) || (!pw2 && n2)) return 2;
    auto decode = [](const uint16_t* p, uint32_t n) {
        std::wstring s;
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t c = p[i];
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000)
                c = 0x10000 + ((c - 0xD800) << 10) + (p[++i] - 0xDC00);
            s += static_cast<wchar_t>(c);
        }
        return s;
    };
    return nCompareTexte(decode(pw1, n1).c_str(), decode(pw2, n2).c_str());
}

// ---- CItemDataDB ----

uint16_t wTypeCleDe(const SCle& cle) {
    uint16_t w = cle.bUnique ? 0x4000 : 0x2000;
    w |= cle.tabRubriques.size() == 1 && cle.tabDescendant[0] ? 0x400 : 0x800;
    // The folding bits of INQUtil's key type words, which its key forms
    // and comparisons read, and the description's flags for the same
    // foldings (0x80 case, 0x40 accents, 0x20 punctuation).
    w |= static_cast<uint16_t>(cle.dwPliage & (PLIAGE_CI | PLIAGE_AI | PLIAGE_PI));
    if (cle.dwPliage & PLIAGE_CI) w |= 0x80;
    if (cle.dwPliage & PLIAGE_AI) w |= 0x40;
    if (cle.dwPliage & PLIAGE_PI) w |= 0x20;
    return w;
}

CItemDataDB::CItemDataDB(CAccesDonneesDB* pAcces, CItemDB* pItem, int nRubrique, int nCle)
    : m_pAcces(pAcces), m_pItem(pItem), m_nRubrique(nRubrique), m_nCle(nCle), m_collateur(pItem->dwGetCollation()) {
    // An item that is the whole of a key is walked by that key: the first
    // such key, the one its name stands for (nCleDeNom) and whose flags it
    // carries, so that its key forms are those of the key read by its name.
    if (m_nCle < 0) {
        const STable& t = m_pItem->Table();
        for (size_t c = 0; c < t.tabCles.size() && m_nCle < 0; ++c)
            if (t.tabCles[c].tabRubriques.size() == 1 && t.tabCles[c].tabRubriques[0] == nRubrique)
                m_nCle = static_cast<int>(c);
    }
}

IDataAccess* CItemDataDB::piGetDataAccess() { return m_pAcces; }

void CItemDataDB::vxConvertitCle(CAny* pclSortie, const CAny* pclValeur, unsigned nMode) {
    // An integer for the integer item of a key of its own, in the plain
    // form (a keyed join's outer value, converted for each outer row): the
    // one component's form built at once, into the output's storage, as
    // the access's key form would build it.
    if (m_nCle >= 0 && nMode == 0 && pclValeur) {
        const int nTypeValeur = pclValeur->nGetTypeCode();
        // A signed 64-bit item (types 24, 25, 35), the whole of its key, and
        // a value that any such item holds (integers of up to 32 bits
        // unsigned, 64 signed): the marker and the eight bytes of the value
        // with its sign bit turned, complemented along a descending
        // component, as bAjouteForme writes them. What the key is made of
        // is read once for the item's life (the key an item is walked by
        // is chosen for it).
        if (m_nFormeEntiere < 0) {
            const STable& t = m_pItem->Table();
            const SCle& cle = t.tabCles[static_cast<size_t>(m_nCle)];
            const int nTypeItem = cle.tabRubriques.size() == 1 ? t.tabRubriques[cle.tabRubriques[0]].nType : 0;
            m_nFormeEntiere = nTypeItem != 24 && nTypeItem != 25 && nTypeItem != 35 ? 0 : cle.tabDescendant[0] ? 2 : 1;
        }
        int64_t n = 0;
        if (m_nFormeEntiere > 0 &&
            ((nTypeValeur >= ANYTYPE_KLUI1 && nTypeValeur <= ANYTYPE_KLUI4) ||
             (nTypeValeur >= ANYTYPE_KLI1 && nTypeValeur <= ANYTYPE_KLI8)) &&
            !pclValeur->bIsNull() && !pclValeur->bIsNullBD() && pclValeur->nGetINT_64(&n) == 0) {
            const uint8_t nMasque = m_nFormeEntiere == 2 ? 0xFF : 0x00;
            const uint64_t b = static_cast<uint64_t>(n) ^ 0x8000000000000000ULL;
            char aForme[9];
            aForme[0] = static_cast<char>(0x01 ^ nMasque);
            for (int i = 0; i < 8; ++i) aForme[1 + i] = static_cast<char>(((b >> (8 * (7 - i))) & 0xFF) ^ nMasque);
            pclSortie->__SetType(ANYTYPE_KLBIN);
            pclSortie->SetValue(aForme, 9);
            return;
        }
        const STable& t = m_pItem->Table();
        const SCle& cle = t.tabCles[static_cast<size_t>(m_nCle)];
        if (nTypeValeur >= ANYTYPE_KLBOOL && nTypeValeur <= ANYTYPE_KLI8 && !pclValeur->bIsNull() &&
            cle.tabRubriques.size() == 1) {
            const SComposanteCle stComp{t.tabRubriques[cle.tabRubriques[0]].nType, cle.dwPliage,
                                        static_cast<bool>(cle.tabDescendant[0])};
            const EGenre eGenre = eGenreType(stComp.nType);
            thread_local std::string tl_sForme;
            tl_sForme.clear();
            SValeur v;
            if ((eGenre == EGenre::Entier || eGenre == EGenre::NonSigne) &&
                bValeurDepuisAny(stComp.nType, *pclValeur, &v) && bAjouteForme(tl_sForme, stComp, v)) {
                pclSortie->__SetType(ANYTYPE_KLBIN);
                pclSortie->SetValue(tl_sForme.data(), static_cast<TAILLEANY>(tl_sForme.size()));
                return;
            }
        }
    }
    std::string s;
    if (m_nCle >= 0) {
        s = m_pAcces->sFormeCle(m_nCle, pclValeur, 1, nMode);
    } else {
        SValeur v;
        int nType = m_pItem->nGetTypeRubrique();
        if (!bValeurDepuisAny(nType, *pclValeur, &v) ||
            !(nMode == 1 ? bFormeCleMaximale(&s, {{nType, 0, false}}, {v}) : bFormeCle(&s, {{nType, 0, false}}, {v}))) {
            CXError e(nullptr);
            e.SetSystemErrorMessage(L"the value has no key form for this item");
            throw e;
        }
    }
    pclSortie->__SetType(ANYTYPE_KLBIN);
    pclSortie->SetValue(s.data(), static_cast<TAILLEANY>(s.size()));
}

int CItemDataDB::nGetTypeCle() {
    if (m_nCle < 0) return 0;
    if (m_nTypeCle < 0) m_nTypeCle = wTypeCleDe(m_pItem->Table().tabCles[m_nCle]);
    return m_nTypeCle;
}

bool CItemDataDB::bSetValeur(int nIndice, const CAny* pclValeur) {
    if (nIndice > 0) return false;  // items hold no arrays
    return m_pAcces->bEcritValeur(m_nRubrique, pclValeur);
}

bool CItemDataDB::vbCompareFormeCle(int* pnOrdre, const void* pForme, uint32_t nTaille, int nTypeRubrique,
                                    uint16_t wTypeCle) {
    if (m_nRubrique < 0 || !pnOrdre || (!pForme && nTaille)) return false;
    CAccesTable& a = m_pAcces->Acces();
    if (a.bEnDehors()) return false;
    // The component the engine's key form of a value takes (vxGetFormeCle).
    const SComposanteCle comp{nTypeRubrique, static_cast<uint32_t>(wTypeCle & 7), false};
    return a.bCompareFormeDans(m_nRubrique, comp, static_cast<const uint8_t*>(pForme), nTaille, pnOrdre);
}

bool CItemDataDB::bValeurDeType(int nType, SValeur* pv) {
    if (m_nRubrique < 0 || m_pItem->Table().tabRubriques[m_nRubrique].nType != nType) return false;
    CAccesTable& a = m_pAcces->Acces();
    if (a.bEnDehors()) return false;
    if (!a.bValeurDans(m_nRubrique, pv)) *pv = a.Valeur(m_nRubrique);
    return true;
}

bool CItemDataDB::bValeurCourante(SValeur* pv) {
    if (m_nRubrique < 0) return false;
    CAccesTable& a = m_pAcces->Acces();
    if (a.bEnDehors()) return false;
    if (!a.bValeurDans(m_nRubrique, pv)) *pv = a.Valeur(m_nRubrique);
    return true;
}

void CItemDataDB::vxCopieDe(IItemData* piSource) {
    // A value read as it is from an item of the same type goes over as the
    // engine holds it.
    if (piSource && m_nRubrique >= 0 && m_pAcces->bEcritureOuverte() &&
        bValeurDirecteDB(piSource, m_pItem->Table().tabRubriques[m_nRubrique].nType,
                         &m_pAcces->Ecriture()[m_nRubrique])) {
        m_pAcces->MarqueEcrite(m_nRubrique);
        return;
    }
    CAny any;
    if (!piSource || !piSource->bGetValeur(&any, -1, 0)) ValeurVersAny(SValeur(), &any);
    if (!m_pAcces->bEcritValeur(m_nRubrique, &any)) {
        CXError e(nullptr);
        e.SetSystemErrorMessage(m_pAcces->sErreurEcriture().c_str());
        throw e;
    }
}

void CItemDataDB::vGetValeurDefaut(CAny* pclValeur) {
    if (!pclValeur) {
        // The record being written keeps (takes) the item's default.
        if (m_pAcces->bEcritureOuverte() && m_nRubrique >= 0) {
            const SRubrique& r = m_pItem->Table().tabRubriques[m_nRubrique];
            m_pAcces->Ecriture()[m_nRubrique] = r.bDefaut ? r.vDefaut : SValeur();
            m_pAcces->MarqueTouchee(m_nRubrique);
        }
        return;
    }
    if (m_nRubrique < 0) {
        ValeurVersAny(SValeur(), pclValeur);
        return;
    }
    const SRubrique& r = m_pItem->Table().tabRubriques[m_nRubrique];
    ValeurVersAny(r.bDefaut ? r.vDefaut : SValeur(), pclValeur);
}

void* CItemDataDB::hGetCle() {
    return m_nCle >= 0 ? const_cast<SCle*>(&m_pItem->Table().tabCles[m_nCle]) : nullptr;
}

bool CItemDataDB::bGetValeur(CAny* pclValeur, int nIndice, unsigned) {
    CAccesTable& a = m_pAcces->Acces();
    if (a.bEnDehors()) return false;
    if (m_nRubrique >= 0) {
        // Decoded into a value whose buffers the thread keeps (no value
        // made per read), else read whole.
        thread_local SValeur tl_valeurLue;
        if (a.bValeurDans(m_nRubrique, &tl_valeurLue)) ValeurVersAny(tl_valeurLue, pclValeur);
        else ValeurVersAny(a.Valeur(m_nRubrique), pclValeur);
        return true;
    }
    // A key's value: its current key form.
    ValeurVersAny(SValeur::Octets(a.Position().sForme), pclValeur);
    return true;
}

// ---- CRechercheTexteDB ----

// A full-text search: the relevance of the access's current record. It
// does not hold the access (the access's filter holds the condition that
// holds the search, and a hold back would keep both for ever): the access
// tells it when it goes, and the relevance is then 0.
class CRechercheTexteDB final : public IOpFullText {
public:
    CRechercheTexteDB(CAccesDonneesDB* pAcces, int nIndex, std::wstring sTexte, bool bTout)
        : m_pAcces(pAcces), m_nIndex(nIndex), m_sTexte(std::move(sTexte)), m_bTout(bTout),
          m_sNom(pAcces->Table().tabIndexTexte[static_cast<size_t>(nIndex)].sNom) {
        m_pAcces->m_tabRecherches.push_back(this);
    }
    double vdGetPertinence() override {
        if (!m_pAcces) return 0;
        CAccesTable& a = m_pAcces->Acces();
        return a.bEnDehors() ? 0 : a.dPertinence(m_nIndex, m_sTexte, m_bTout, a.nNumeroCourant());
    }
    void vRelease() override {
        if (--m_nReferences == 0) delete this;
    }
    void vAddRef() override { ++m_nReferences; }
    const wchar_t* vpszGetNom() override { return m_sNom.c_str(); }
    IOpFullText* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override {
        vAddRef();
        return this;
    }
    // The access goes.
    void Detache() { m_pAcces = nullptr; }

private:
    ~CRechercheTexteDB() {
        if (!m_pAcces) return;
        auto& tab = m_pAcces->m_tabRecherches;
        tab.erase(std::remove(tab.begin(), tab.end(), this), tab.end());
    }
    CAccesDonneesDB* m_pAcces;
    int m_nIndex;
    std::wstring m_sTexte;
    bool m_bTout;
    std::wstring m_sNom;
    uint32_t m_nReferences = 1;
};

// ---- CAccesDonneesDB ----

// A read given an alias in the query is named by that alias only: its
// table's name then names another read of the same table, if any.
bool CAccesDonneesDB::bNommePar(const wchar_t* pszNom) const {
    return m_sAlias.empty() ? bMemeNom(pszNom, Table().sNom) : bMemeNom(pszNom, m_sAlias);
}

IOpFullText* CAccesDonneesDB::piGetOpFullText(const wchar_t* pszTable, const wchar_t* pszIndex, const wchar_t* pszTexte,
                                              int bTout) {
    if (pszTable && *pszTable && !bNommePar(pszTable)) return nullptr;
    if (!pszIndex || !pszTexte) return nullptr;
    for (size_t i = 0; i < Table().tabIndexTexte.size(); ++i)
        if (bMemeNom(Table().tabIndexTexte[i].sNom, pszIndex))
            return new CRechercheTexteDB(this, static_cast<int>(i), pszTexte, bTout != 0);
    return nullptr;
}

CAccesDonneesDB::CAccesDonneesDB(std::shared_ptr<CBase> pBase, int nTable, std::unique_ptr<CAccesTable> pAcces,
                                 std::shared_ptr<CDescriptionsDB> pDescriptions)
    : m_pBase(std::move(pBase)), m_nTable(nTable), m_pAcces(std::move(pAcces)),
      m_pDescriptions(std::move(pDescriptions)),
      m_pDescription(m_pDescriptions ? m_pDescriptions->pDescription(nTable) : new CTableDescDB(m_pBase, nTable)) {
    AddRef();  // the creator's reference
    const STable& t = Table();
    const size_t nItems = t.tabRubriques.size();
    m_tabItems.reserve(nItems + t.tabCles.size());
    for (size_t i = 0; i < nItems; ++i)
        m_tabItems.emplace_back(this, m_pDescription->pItemDescription(i), static_cast<int>(i), -1);
    for (size_t c = 0; c < t.tabCles.size(); ++c)
        m_tabItems.emplace_back(this, m_pDescription->pItemDescription(nItems + c), -1, static_cast<int>(c));
}

CAccesDonneesDB::~CAccesDonneesDB() {
    // The searches left (held by conditions of the filter released below,
    // or by copies elsewhere) read nothing of this access any more.
    for (CRechercheTexteDB* p : m_tabRecherches) p->Detache();
    m_tabRecherches.clear();
    m_tabItems.clear();
    m_pDescription->vRelease();
    m_pLecture.reset();
    if (m_piFiltre) m_piFiltre->dwRelease();
    for (ISQLFilter* pi : m_tabFiltresAnciens)
        if (pi) pi->dwRelease();
}

void CAccesDonneesDB::vxSetFilter(ISQLFilter* piFiltre, int, int) {
    if (piFiltre) piFiltre->AddRef();
    m_pLecture.reset();
    if (m_piFiltre) m_piFiltre->dwRelease();
    m_piFiltre = piFiltre;
    if (m_piFiltre) {
        m_pLecture = std::make_unique<CLectureFiltreeDB>(this, m_piFiltre);
        m_pLecture->SetFiltreParcours(m_tabFiltresAnciens[1]);
    }
}

void CAccesDonneesDB::vRemplitTabItemDataRestant() {
    if (m_piFiltre) m_piFiltre->vRemplitTabItemDataRestant();
    if (m_tabFiltresAnciens[1] && m_tabFiltresAnciens[1] != m_piFiltre) m_tabFiltresAnciens[1]->vRemplitTabItemDataRestant();
}

void CAccesDonneesDB::PoseFiltreAncien(int n, ISQLFilter* piFiltre) {
    if (piFiltre) piFiltre->AddRef();
    if (m_tabFiltresAnciens[n]) m_tabFiltresAnciens[n]->dwRelease();
    m_tabFiltresAnciens[n] = piFiltre;
    if (m_pLecture) m_pLecture->SetFiltreParcours(m_tabFiltresAnciens[1]);
}

void CAccesDonneesDB::vxResetFilter(int n) {
    if (m_piFiltre) m_piFiltre->xReset(n);
    // The own condition alone does not follow the other tables' rows; it
    // starts again with the statement (a correlated sub-query run again).
    if (n == 0 && m_tabFiltresAnciens[1]) m_tabFiltresAnciens[1]->xReset(n);
}

const wchar_t* CAccesDonneesDB::pszHFiltre(const CXYString<wchar_t>& sFiltre, int n, CXError* pclErreur) {
    if (!m_piGestionnaireFiltres) {
        bErreur(pclErreur, L"no filter manager to build the filter");
        return nullptr;
    }
    ISQLFilter* pi = m_piGestionnaireFiltres->piGetNewSQLFilter(m_piTableManager, this);
    if (!pi) {
        bErreur(pclErreur, L"the filter manager gave no filter");
        return nullptr;
    }
    pi->AddRef();  // held while it is set up
    try {
        pi->xInit(sFiltre, n, m_nCleParcours >= 0 ? pszGetQueryParseKey() : nullptr);
    } catch (CXError& e) {
        pi->dwRelease();
        if (pclErreur) pclErreur->vCopy(&e);
        return nullptr;
    }
    vxSetFilter(pi, 1, 1);
    pi->dwRelease();
    const wchar_t* psz = m_piFiltre->pszGetParseKey();
    m_sCleFiltre = psz ? psz : L"";
    return m_sCleFiltre.c_str();
}

void CAccesDonneesDB::vExplain(INoeudXML* piNoeud) {
    std::vector<std::pair<const char*, std::wstring>> tab{{"name", Table().sNom}, {"alias", pszGetAliasNameInQuery()}};
    const wchar_t* pszCle = m_piFiltre ? m_piFiltre->pszGetParseKey() : nullptr;
    if (!pszCle || !*pszCle) pszCle = pszGetQueryParseKey();
    bool bSequentiel = !*pszCle || (m_piFiltre && m_piFiltre->vbSequentialScan());
    tab.push_back({"key", bSequentiel ? std::wstring() : std::wstring(pszCle)});
    if (m_piFiltre) {
        tab.push_back({"ranges", std::to_wstring(m_piFiltre->nGetNbPlage())});
        tab.push_back({"intervals", std::to_wstring(m_piFiltre->nGetNbInterval())});
        tab.push_back({"norecord", m_piFiltre->bAucunEnreg() ? L"1" : L"0"});
    }
    if (INoeudXML* pi = piAjouteElement(piNoeud, "table", tab)) pi->ReleaseRef();
}

SPositionFiltre CAccesDonneesDB::SauvePosition() {
    if (m_pLecture) return m_pLecture->Position();
    SPositionFiltre p;
    p.bEnDehors = m_pAcces->bEnDehors();
    p.pos = m_pAcces->Position();
    return p;
}

bool CAccesDonneesDB::bRestaurePosition(const SPositionFiltre& p, bool bLibere) {
    if (m_pLecture) return m_pLecture->bRetour(p, bLibere);
    if (p.bEnDehors) {
        m_pAcces->PasseEnDehors();
        return false;
    }
    return m_pAcces->bRetourPosition(p.pos) && m_pAcces->nNumeroCourant() == p.pos.nNumero;
}

CAccesDonneesDB* CAccesDonneesDB::pOuvre(std::shared_ptr<CBase> pBase, std::wstring_view sTable, std::string* psErreur,
                                         std::shared_ptr<CDescriptionsDB> pDescriptions) {
    auto pAcces = CAccesTable::Ouvre(pBase, sTable, psErreur);
    if (!pAcces) return nullptr;
    const int nTable = pAcces->nTable();
    return new CAccesDonneesDB(std::move(pBase), nTable, std::move(pAcces), std::move(pDescriptions));
}

bool CAccesDonneesDB::bEcritValeur(int nRubrique, const CAny* pclValeur) {
    if (!m_bEcriture) {
        m_sErreurEcriture = L"no record is being written";
        return false;
    }
    if (nRubrique < 0 || !pclValeur) {
        m_sErreurEcriture = L"a key is not written";
        return false;
    }
    const SRubrique& r = Table().tabRubriques[nRubrique];
    // A real for a real item, or an integer for a signed one, the usual
    // computed values: set in place (no value made), as the general way
    // below sets them.
    const uint8_t nCode = pclValeur->nGetTypeCode();
    const EGenre eItem = eGenreType(r.nType);
    if (!pclValeur->bIsNull() && !pclValeur->bIsNullBD() &&
        ((eItem == EGenre::Reel && nCode == ANYTYPE_KLR8) ||
         (eItem == EGenre::Entier && (nCode == ANYTYPE_KLI4 || nCode == ANYTYPE_KLI8)))) {
        double d = 0;
        int64_t n = 0;
        int64_t nMin;
        uint64_t nMax;
        const bool bLu = eItem == EGenre::Reel ? pclValeur->nGetREAL(&d) == 0 : pclValeur->nGetINT_64(&n) == 0;
        const bool bHors = eItem == EGenre::Entier && bBornesEntier(r.nType, &nMin, &nMax) &&
                           (n < nMin || (n > 0 && static_cast<uint64_t>(n) > nMax));
        if (bLu && !bHors) {
            SValeur& v = m_tabEcriture[nRubrique];
            v.eGenre = eItem;
            v.nEntier = n;
            v.nNonSigne = 0;
            v.dReel = d;
            v.sTexte.clear();
            v.sOctets.clear();
            m_tabDonnees[nRubrique] = true;
            m_tabTouchees[nRubrique] = 1;
            return true;
        }
    }
    SValeur v;
    if (!bValeurDepuisAny(r.nType, *pclValeur, &v)) {
        m_sErreurEcriture = L"the value cannot be converted for item " + r.sNom + L" of " + Table().sNom;
        return false;
    }
    // An 8-bit item holds text in its code page (1252): a character the page
    // has no byte for is refused, never written as '?'.
    if (v.eGenre == EGenre::Texte8 && !STR_bIsCp1252(v.sTexte.c_str())) {
        m_sErreurEcriture = L"item " + r.sNom + L" of " + Table().sNom +
                            L" holds text in code page 1252, which cannot hold a character of the value";
        return false;
    }
    int nFixe = nTailleOctetsType(r.nType);
    if (!v.bNull() && nFixe > 0 && v.sOctets.size() != static_cast<size_t>(nFixe)) {
        m_sErreurEcriture = L"item " + r.sNom + L" takes " + std::to_wstring(nFixe) + L" bytes";
        return false;
    }
    int64_t nMin;
    uint64_t nMax;
    if (!v.bNull() && bBornesEntier(r.nType, &nMin, &nMax) &&
        ((v.eGenre == EGenre::Entier && (v.nEntier < nMin || (v.nEntier > 0 && static_cast<uint64_t>(v.nEntier) > nMax))) ||
         (v.eGenre == EGenre::NonSigne && v.nNonSigne > nMax))) {
        m_sErreurEcriture = L"the value is out of the range of item " + r.sNom + L" of " + Table().sNom;
        return false;
    }
    m_tabEcriture[nRubrique] = std::move(v);
    m_tabDonnees[nRubrique] = true;
    m_tabTouchees[nRubrique] = 1;
    return true;
}

void CAccesDonneesDB::xErreur(const std::wstring& s) {
    CXError e(nullptr);
    e.SetSystemErrorMessage(s.c_str());
    throw e;
}

bool CAccesDonneesDB::bErreur(CXError* pclErreur, const std::wstring& s) {
    if (pclErreur) pclErreur->SetSystemErrorMessage(s.c_str());
    return false;
}

int CAccesDonneesDB::nCleDeNom(const wchar_t* pszCle) const {
    if (!pszCle || !*pszCle) return m_nCleParcours;
    const STable& t = Table();
    int n = t.nCle(pszCle);
    if (n >= 0) return n;
    // An item that is the whole of a key names that key.
    int nR = t.nRubrique(pszCle);
    for (size_t c = 0; nR >= 0 && c < t.tabCles.size(); ++c)
        if (t.tabCles[c].tabRubriques.size() == 1 && t.tabCles[c].tabRubriques[0] == nR) return static_cast<int>(c);
    return -2;
}

int CAccesDonneesDB::nCleOuErreur(const wchar_t* pszCle) {
    int n = nCleDeNom(pszCle);
    if (n == -2) xErreur(std::wstring(L"no key ") + pszCle + L" in " + Table().sNom);
    return n;
}

namespace {
// A real, decimal or currency value for an integer or date (digits)
// component that none of the component's values equals (a fraction, or
// beyond the item's range), or an integer beyond an integer component's
// range (-1 for an unsigned item): pushes the neighbour it follows in key order
// (the value below it ascending, the one above descending; NULL before the
// lowest ascending integer), or nothing when it comes before every value
// (descending, above the highest integer).
// sFormeCle then pads that neighbour's form, so that a range on the value
// keeps exactly the records a comparison with it keeps. False for any other
// value or component.
bool bValeurEntreEntiersCle(int nType, bool bDescendant, const CAny& any, std::vector<SValeur>* ptab) {
    const EGenre e = eGenreType(nType);
    __int128 nPlancher = 0;
    bool bFraction = false;
    const uint8_t nCode = any.nGetTypeCode();
    int64_t ll;
    uint64_t u;
    if (e == EGenre::Entier || e == EGenre::NonSigne) {
        if (nCode >= ANYTYPE_KLUI1 && nCode <= ANYTYPE_KLUI8 && any.nGetBitField_64(u) == 0) nPlancher = u;
        else if (nCode >= ANYTYPE_KLI1 && nCode <= ANYTYPE_KLI8 && any.nGetINT_64(&ll) == 0) nPlancher = ll;
        else if (!bPlancherNombreCle(any, &nPlancher, &bFraction)) return false;
    } else if (e != EGenre::Chiffres || !bPlancherNombreCle(any, &nPlancher, &bFraction)) {
        return false;
    }
    if (e == EGenre::Chiffres) {
        // A digit item (a date as a number) between two of its values.
        if (!bFraction) return false;
        const __int128 nVoisin = bDescendant ? nPlancher + 1 : nPlancher;
        if (nVoisin < 0 || nVoisin > INT64_MAX) return false;
        std::wstring w = std::to_wstring(static_cast<int64_t>(nVoisin));
        if (w.size() != static_cast<size_t>(nChiffresType(nType))) return false;
        ptab->push_back(SValeur::Texte(e, std::move(w)));
        return true;
    }
    const __int128 nMin = e == EGenre::NonSigne ? 0 : INT64_MIN;
    const __int128 nMax = e == EGenre::NonSigne ? static_cast<__int128>(UINT64_MAX) : INT64_MAX;
    // A value the component holds exactly is no value between two.
    if (!bFraction && nPlancher >= nMin && nPlancher <= nMax) return false;
    __int128 nVoisin = bDescendant && bFraction ? nPlancher + 1 : nPlancher;
    if (!bDescendant && nVoisin < nMin) {
        ptab->push_back(SValeur());
        return true;
    }
    if (bDescendant && nVoisin > nMax) return true;
    nVoisin = nVoisin < nMin ? nMin : nVoisin > nMax ? nMax : nVoisin;
    ptab->push_back(e == EGenre::NonSigne ? SValeur::NonSigne(static_cast<uint64_t>(nVoisin))
                                          : SValeur::Entier(static_cast<int64_t>(nVoisin)));
    return true;
}
}  // namespace

std::string CAccesDonneesDB::sFormeCle(int nCle, const CAny* pclValeurs, int nValeurs, unsigned nMode) {
    const STable& t = Table();
    const SCle& cle = t.tabCles[nCle];
    // Asked for each outer row of a keyed join and each bound of a plan:
    // the values and components go in lists the thread keeps (their room
    // reused), copied only for the search form.
    thread_local std::vector<SValeur> tl_tab;
    thread_local std::vector<SComposanteCle> tl_tabComp;
    std::vector<SValeur>& tab = tl_tab;
    std::vector<SComposanteCle>& tabComp = tl_tabComp;
    tab.clear();
    tabComp.clear();
    int n = nValeurs < static_cast<int>(cle.tabRubriques.size()) ? nValeurs : static_cast<int>(cle.tabRubriques.size());
    for (size_t i = 0; i < cle.tabRubriques.size(); ++i)
        tabComp.push_back({t.tabRubriques[cle.tabRubriques[i]].nType, cle.dwPliage, static_cast<bool>(cle.tabDescendant[i])});
    bool bEntre = false, bComplete = false;
    for (int i = 0; i < n && !bEntre; ++i) {
        SValeur v;
        const int nType = t.tabRubriques[cle.tabRubriques[i]].nType;
        if (!bValeurDepuisAny(nType, pclValeurs[i], &v)) {
            const size_t nAvant = tab.size();
            if (!bValeurEntreEntiersCle(nType, tabComp[static_cast<size_t>(i)].bDescendant, pclValeurs[i], &tab))
                xErreur(L"a value has no key form for key " + cle.sNom);
            bEntre = true;
            bComplete = tab.size() > nAvant;
            continue;
        }
        tab.push_back(std::move(v));
    }
    std::string s;
    // The plain form built in place (a keyed join asks for one for each
    // outer row), unless a text of an 8-bit component falls outside code
    // page 1252 or the highest form is asked (mode 1): the search form.
    bool bPlain = nMode != 1;
    for (size_t i = 0; bPlain && i < tab.size(); ++i)
        bPlain = !(eGenreType(tabComp[i].nType) == EGenre::Texte8 &&
                   (tab[i].eGenre == EGenre::Texte8 || tab[i].eGenre == EGenre::TexteW) &&
                   !STR_bIsCp1252(tab[i].sTexte.c_str()));
    bool bBon = true;
    if (bPlain) {
        for (size_t i = 0; bBon && i < tab.size(); ++i) bBon = bAjouteForme(s, tabComp[i], tab[i]);
    } else {
        bBon = bFormeCleRecherche(&s, tabComp, tab, nMode == 1);
    }
    if (!bBon) xErreur(L"a value has no key form for key " + cle.sNom);
    // A value between two integers of an integer component: the highest
    // form beginning with the neighbour it follows in key order, which sorts
    // after every stored form beginning with it and before the next one.
    if (bComplete && s.size() < TAILLE_MAX_FORME_CLE) s.append(TAILLE_MAX_FORME_CLE - s.size(), '\xFF');
    return s;
}

IItemData* CAccesDonneesDB::piGetItemData(const wchar_t* pszNom) {
    if (!pszNom) return nullptr;
    for (CItemDataDB& item : m_tabItems)
        if (bMemeNomAccesDonnees(item.pszGetNom(), pszNom)) return &item;
    return nullptr;
}

IItemData* CAccesDonneesDB::vpiQuery_GetItemData(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                                 IDataAccessE::eITEMSEARCHLEVEL) {
    if (pszFichier && *pszFichier && !bNommePar(pszFichier)) return nullptr;
    return piGetItemData(pszRubrique);
}

IDataAccessSqlOp* CAccesDonneesDB::vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) {
    std::string s;
    CAccesDonneesDB* p = pOuvre(m_pBase, Table().sNom, &s, m_pDescriptions);
    if (!p) xErreur(sLarge(s));
    p->m_sAlias = m_sAlias;
    p->m_nCleParcours = m_nCleParcours;
    p->m_bArriere = m_bArriere;
    return p;
}

ITableDesc* CAccesDonneesDB::piGetTableDesc() { return m_pDescription->pPrend(); }

IItemData* CAccesDonneesDB::piGetDefaultParsingItem() {
    if (m_nCleParcours < 0) return nullptr;
    return &m_tabItems[Table().tabRubriques.size() + m_nCleParcours];
}

void CAccesDonneesDB::xAddResetFilterEntry_OldQueryOptimizer(IDataAccess*, IItemData*, IDataAccess*, IItemData*, int,
                                                             IDataAccess*) {}

ILink* CAccesDonneesDB::piGetLink(ILinkE::eSIDE* peCote, const wchar_t* pszRubrique, const wchar_t* pszFichierLie,
                                  const wchar_t* pszRubriqueLiee) {
    if (!pszRubrique || !pszFichierLie || !pszRubriqueLiee) return nullptr;
    for (const SLien& l : m_pBase->Schema().tabLiens) {
        // Side 1: this table is the link's first table, 2: its second.
        if (bMemeNom(l.sTable1, Table().sNom) && bMemeNom(l.sRubrique1, pszRubrique) && bMemeNom(l.sTable2, pszFichierLie) &&
            bMemeNom(l.sRubrique2, pszRubriqueLiee)) {
            if (peCote) *peCote = static_cast<ILinkE::eSIDE>(1);
            return new CLienDB(l);
        }
        if (bMemeNom(l.sTable2, Table().sNom) && bMemeNom(l.sRubrique2, pszRubrique) && bMemeNom(l.sTable1, pszFichierLie) &&
            bMemeNom(l.sRubrique1, pszRubriqueLiee)) {
            if (peCote) *peCote = static_cast<ILinkE::eSIDE>(2);
            return new CLienDB(l);
        }
    }
    return nullptr;
}

void CAccesDonneesDB::xSetQueryParseKey(const wchar_t* pszCle, _eHORDER eOrdre) {
    int n = (pszCle && *pszCle) ? nCleDeNom(pszCle) : -1;
    if (n == -2) xErreur(std::wstring(L"no key ") + pszCle + L" in " + Table().sNom);
    m_nCleParcours = n;
    m_bArriere = static_cast<int>(eOrdre) == 1011;
}

void CAccesDonneesDB::xHConstruitValCle(CAny* pclValeurs, const wchar_t* pszCle, unsigned nMode, CAny** ppclCle) {
    int n = nCleOuErreur(pszCle);
    if (n < 0) xErreur(L"record order has no key value");
    const SCle& cle = Table().tabCles[static_cast<size_t>(n)];
    std::string sForme = sFormeCle(n, pclValeurs, static_cast<int>(cle.tabRubriques.size()), nMode);
    if (!m_pclCle) m_pclCle = std::make_unique<CAny>();
    ValeurVersAny(SValeur::Octets(sForme), m_pclCle.get());
    if (ppclCle) *ppclCle = m_pclCle.get();
}

const wchar_t* CAccesDonneesDB::pszGetQueryParseKey() {
    return m_nCleParcours < 0 ? L"" : Table().tabCles[m_nCleParcours].sNom.c_str();
}

const std::string& CAccesDonneesDB::sAliasIdentite() {
    if (!m_bAliasIdentite) {
        m_sAliasIdentite.clear();
        for (const wchar_t* psz = pszGetAliasNameInQuery(); psz && *psz; ++psz)
            m_sAliasIdentite += static_cast<char>(*psz & 0x7F);
        m_bAliasIdentite = true;
    }
    return m_sAliasIdentite;
}

const wchar_t* CAccesDonneesDB::pszGetALIASNAMEINQUERY() {
    m_sAliasMajuscule = sMajuscule(pszGetAliasNameInQuery());
    return m_sAliasMajuscule.c_str();
}

bool CAccesDonneesDB::bFormeEntiereExacte(int nCle, const CAny& clValeur, std::string* psForme) {
    const STable& t = Table();
    const SCle& cle = t.tabCles[static_cast<size_t>(nCle)];
    const int nType = t.tabRubriques[cle.tabRubriques[0]].nType;
    const EGenre e = eGenreType(nType);
    SValeur v;
    if ((e != EGenre::Entier && e != EGenre::NonSigne) || !bValeurDepuisAny(nType, clValeur, &v) || v.bNull())
        return false;
    psForme->clear();
    return bAjouteForme(*psForme, {nType, cle.dwPliage, static_cast<bool>(cle.tabDescendant[0])}, v);
}

int64_t CAccesDonneesDB::nIntervalle(int nCle, const CAny* pclMin, int eMin, const CAny* pclMax, int eMax) {
    if (nCle < 0) return -1;
    // A composite key's bound is given as its key form already (binary).
    const bool bComposee = Table().tabCles[static_cast<size_t>(nCle)].tabRubriques.size() > 1;
    const auto bForme = [&](const CAny* p, std::string* ps) {
        SValeur v;
        if (!bComposee || p->nGetTypeCode() != ANYTYPE_KLBIN || !bValeurDepuisAny(28, *p, &v)) return false;
        *ps = v.sOctets;
        return true;
    };
    // The bounds of a simple key are values: along a descending key the
    // high value's form comes first.
    if (!bComposee && Table().tabCles[static_cast<size_t>(nCle)].tabDescendant[0]) {
        std::swap(pclMin, pclMax);
        std::swap(eMin, eMax);
    }
    std::string sMin, sMax;
    if (!bComposee && pclMin && pclMin == pclMax && eMin == 0 && eMax == 0 &&
        bFormeEntiereExacte(nCle, *pclMin, &sMin)) {
        // An equality on an integer key: every non-NULL form of the key has
        // one length, so the forms from the value's up to its highest are
        // the value's own. One form, and the count of those equal to it.
        return m_pAcces->nCompteIntervalle(nCle, sMin, true, sMin, true);
    }
    if (pclMin && !bForme(pclMin, &sMin)) sMin = sFormeCle(nCle, pclMin, 1, 0);
    // The upper bound covers every longer key beginning with the value.
    if (pclMax && bForme(pclMax, &sMax)) {
        if (eMax == 0) sMax.append(8, '\xff');
    } else if (pclMax) {
        sMax = sFormeCle(nCle, pclMax, 1, eMax == 0 ? 1 : 0);
    }
    return m_pAcces->nCompteIntervalle(nCle, sMin, eMin == 0, sMax, eMax == 0);
}

int64_t CAccesDonneesDB::vxllStatNbRecordRange(const wchar_t* pszCle, const CAny* pclMin, IDataAccess::ESTATEQ eMin,
                                               const CAny* pclMax, IDataAccess::ESTATEQ eMax, IDataAccess::ESTATINC, int,
                                               int) {
    int n = nCleDeNom(pszCle);
    return n < 0 ? -1 : nIntervalle(n, pclMin, static_cast<int>(eMin), pclMax, static_cast<int>(eMax));
}

int64_t CAccesDonneesDB::vxllStatNbRecordRangeByIndice(unsigned nIndice, const CAny* pclMin, IDataAccess::ESTATEQ eMin,
                                                       const CAny* pclMax, IDataAccess::ESTATEQ eMax,
                                                       IDataAccess::ESTATINC, int, int) {
    if (nIndice >= Table().tabCles.size()) return -1;
    return nIntervalle(static_cast<int>(nIndice), pclMin, static_cast<int>(eMin), pclMax, static_cast<int>(eMax));
}

int64_t CAccesDonneesDB::xllStatNbRecord(const wchar_t* pszCle) {
    int n = nCleDeNom(pszCle);
    return n < 0 ? -1 : m_pAcces->nStatNbEnr(n);
}

int64_t CAccesDonneesDB::xllStatNbDDuplicates(const wchar_t* pszCle) {
    int n = nCleDeNom(pszCle);
    return n < 0 ? -1 : m_pAcces->nStatNbDoublons(n);
}

void CAccesDonneesDB::xHModifie(long, unsigned long, CInfoPathReplication*) { xErreur(L"not available in the engine stand-in"); }
void CAccesDonneesDB::xHAjoute(unsigned long, CDistinctRecordHash*, CInfoPathReplication*) {
    xErreur(L"not available in the engine stand-in");
}
void CAccesDonneesDB::vxExecuteSQLCommand(const wchar_t*) { xErreur(L"not available in the engine stand-in"); }
void CAccesDonneesDB::xHCreeVue(ITTableau<_stITEMNAMEORDERED>&, const wchar_t*, int, unsigned) {
    xErreur(L"not available in the engine stand-in");
}
void CAccesDonneesDB::xHExecuteVue(const wchar_t*) { xErreur(L"not available in the engine stand-in"); }

void CAccesDonneesDB::Parcourt(const wchar_t* pszCle, bool bDernier) {
    if (bLectureFiltree(pszCle)) {
        m_pLecture->bPremier(bDernier != m_bArriere);
        return;
    }
    int n = nCleOuErreur(pszCle);
    // A descending parse key reads the key backwards.
    bool bInverse = m_bArriere && (!pszCle || !*pszCle);
    bool bFin = bDernier != bInverse;
    if (!(bFin ? m_pAcces->bDernier(n) : m_pAcces->bPremier(n)) && !m_pAcces->sErreur().empty())
        xErreur(sLarge(m_pAcces->sErreur()));
}

void CAccesDonneesDB::xParseFirst(const wchar_t* pszCle, unsigned) { Parcourt(pszCle, false); }
void CAccesDonneesDB::xParseLast(const wchar_t* pszCle, unsigned) { Parcourt(pszCle, true); }

void CAccesDonneesDB::xParseNext(const wchar_t* pszCle, long, unsigned) {
    if (bLectureFiltree(pszCle)) {
        m_pLecture->bSuivant(m_bArriere);
        return;
    }
    bool bInverse = m_bArriere && (!pszCle || !*pszCle);
    if (!(bInverse ? m_pAcces->bPrecedent() : m_pAcces->bSuivant()) && !m_pAcces->sErreur().empty())
        xErreur(sLarge(m_pAcces->sErreur()));
}

void CAccesDonneesDB::xParsePrevious(const wchar_t* pszCle, long, unsigned) {
    if (bLectureFiltree(pszCle)) {
        m_pLecture->bSuivant(!m_bArriere);
        return;
    }
    bool bInverse = m_bArriere && (!pszCle || !*pszCle);
    if (!(bInverse ? m_pAcces->bSuivant() : m_pAcces->bPrecedent()) && !m_pAcces->sErreur().empty())
        xErreur(sLarge(m_pAcces->sErreur()));
}

void CAccesDonneesDB::xSearch(const wchar_t* pszCle, const CAny* pclValeur, unsigned nOptions) {
    int n = nCleOuErreur(pszCle);
    if (n < 0) xErreur(L"a search needs a key");
    const STable& t = Table();
    const SCle& cle = t.tabCles[n];
    SValeur v;
    if (!pclValeur || !bValeurDepuisAny(t.tabRubriques[cle.tabRubriques[0]].nType, *pclValeur, &v))
        xErreur(L"the searched value has no key form for key " + cle.sNom);
    m_pAcces->bRecherche(n, {v}, (nOptions & 1) != 0);
    if (!m_pAcces->sErreur().empty()) xErreur(sLarge(m_pAcces->sErreur()));
}

void CAccesDonneesDB::xHAnnuleRecherche(const wchar_t*) {
    if (!m_pAcces->bEnDehors()) m_pAcces->bRetourPosition(m_pAcces->Position());
}

bool CAccesDonneesDB::bFirstComponentInComposedKey(const wchar_t* pszRubrique) {
    const STable& t = Table();
    int nR = pszRubrique ? t.nRubrique(pszRubrique) : -1;
    for (const SCle& cle : t.tabCles)
        if (nR >= 0 && cle.tabRubriques.size() > 1 && cle.tabRubriques[0] == nR) return true;
    return false;
}

IItemData* CAccesDonneesDB::piGetItemDataIndice(unsigned nIndice) {
    if (nIndice >= Table().tabCles.size()) return nullptr;
    return &m_tabItems[Table().tabRubriques.size() + nIndice];
}

bool CAccesDonneesDB::bHLitxxx(const wchar_t* pszCle, CTableE::ePARSEDIRECTION eSens, long, unsigned,
                               CXError* pclErreur) {
    if (bLectureFiltree(pszCle)) {
        // Without a key: the filtered read, as slots 38 to 41 do it.
        int nSens = static_cast<int>(eSens);
        if (nSens < 0 || nSens > 3) return bErreur(pclErreur, L"unknown read direction");
        try {
            bool bArriere = (nSens == 1 || nSens == 3) != m_bArriere;
            return nSens < 2 ? m_pLecture->bPremier(bArriere) : m_pLecture->bSuivant(bArriere);
        } catch (CXError& e) {
            if (pclErreur) pclErreur->vCopy(&e);
            return false;
        }
    }
    int n = nCleDeNom(pszCle);
    if (n == -2) return bErreur(pclErreur, L"no such key");
    bool b;
    switch (static_cast<int>(eSens)) {
    case 0: b = m_pAcces->bPremier(n); break;
    case 1: b = m_pAcces->bDernier(n); break;
    case 2: b = m_pAcces->bSuivant(); break;
    case 3: b = m_pAcces->bPrecedent(); break;
    default: return bErreur(pclErreur, L"unknown read direction");
    }
    if (!b && !m_pAcces->sErreur().empty()) return bErreur(pclErreur, sLarge(m_pAcces->sErreur()));
    return b;
}

bool CAccesDonneesDB::bHLit(long nEnregistrement, unsigned, CXError* pclErreur) {
    if (nEnregistrement <= 0) return bErreur(pclErreur, L"bad record number");
    bool b = m_pAcces->bLit(static_cast<uint64_t>(nEnregistrement));
    if (!b && !m_pAcces->sErreur().empty()) return bErreur(pclErreur, sLarge(m_pAcces->sErreur()));
    return b;
}

bool CAccesDonneesDB::bHAjoute(IRecord*, unsigned, CXError* pclErreur) {
    return bErreur(pclErreur, L"not available in the engine stand-in");
}
bool CAccesDonneesDB::bHModifie(IRecord*, IRecord*, unsigned, CXError* pclErreur) {
    return bErreur(pclErreur, L"not available in the engine stand-in");
}
bool CAccesDonneesDB::bHSupprime(IRecord*, unsigned, CXError* pclErreur) {
    return bErreur(pclErreur, L"not available in the engine stand-in");
}

// The third argument is the number of leading components given (0: all):
// the form of a value on the first components of a composite key.
void CAccesDonneesDB::vxHBuildKeyValueByIndice(CAny* pclValeurs, unsigned nIndice, unsigned nNbValeur, CAny** ppclCle) {
    if (nIndice >= Table().tabCles.size()) xErreur(L"no such key index");
    const SCle& cle = Table().tabCles[nIndice];
    const unsigned nComposantes = static_cast<unsigned>(cle.tabRubriques.size());
    const unsigned n = nNbValeur == 0 || nNbValeur > nComposantes ? nComposantes : nNbValeur;
    std::string s = sFormeCle(static_cast<int>(nIndice), pclValeurs, static_cast<int>(n), 0);
    if (!m_pclCle) m_pclCle = std::make_unique<CAny>();
    ValeurVersAny(SValeur::Octets(s), m_pclCle.get());
    if (ppclCle) *ppclCle = m_pclCle.get();
}

void CAccesDonneesDB::vCalculateKeyValue(unsigned nIndice, CAny* pclCle, const CAny* pclValeur, unsigned nMode) {
    if (nIndice >= Table().tabCles.size() || !pclCle || !pclValeur) return;
    if (Table().tabCles[nIndice].tabRubriques.size() > 1 && pclValeur->nGetTypeCode() == ANYTYPE_KLBIN) {
        // A composite value is a key form already (vxHBuildKeyValueByIndice);
        // modes 7 and 55 make it the highest form that begins with it.
        SValeur v;
        if (!bValeurDepuisAny(28, *pclValeur, &v)) xErreur(L"a value has no key form");
        if (nMode == 7 || nMode == 55) v.sOctets.append(8, '\xff');
        ValeurVersAny(SValeur::Octets(v.sOctets), pclCle);
        return;
    }
    ValeurVersAny(SValeur::Octets(sFormeCle(static_cast<int>(nIndice), pclValeur, 1, nMode)), pclCle);
}

int CAccesDonneesDB::veHEtat(long nEnregistrement, unsigned, CXError*) {
    return nEnregistrement > 0 ? m_pAcces->nEtat(static_cast<uint64_t>(nEnregistrement)) : 0;
}

}  // namespace kvdb

namespace kvdb {

bool CItemDataDB::bAjouteFormeTriDirecte(std::string& s, int nType, uint32_t dwPliage, bool bDescendant) {
    if (m_nRubrique < 0 || nType <= 0 || nType != m_pItem->nGetTypeRubrique()) return false;
    const EGenre e = eGenreType(nType);
    if (e != EGenre::Texte8 && e != EGenre::TexteW && e != EGenre::Entier && e != EGenre::NonSigne && e != EGenre::Reel)
        return false;
    CAccesTable& a = m_pAcces->Acces();
    if (a.bEnDehors()) return false;
    auto bAjouteDe = [&](const SValeur& v) {
        if (!v.bNull() && v.eGenre != e) return false;
        if (!v.bNull() && (e == EGenre::Texte8 || e == EGenre::TexteW)) {
            // The value as a CAny stops at its first NUL: such a text goes
            // that way. (A loop: the texts are short, a library search
            // costs more.)
            const wchar_t* psz = v.sTexte.data();
            const size_t n = v.sTexte.size();
            for (size_t i = 0; i < n; ++i)
                if (psz[i] == L'\0') return false;
            return bAjouteFormeTexte(s, {nType, dwPliage, bDescendant}, psz, n);
        }
        return bAjouteForme(s, {nType, dwPliage, bDescendant}, v);
    };
    // Decoded into a value whose buffers the thread keeps from one row to
    // the next, else read whole.
    thread_local SValeur tl_valeurTri;
    if (a.bValeurDans(m_nRubrique, &tl_valeurTri)) return bAjouteDe(tl_valeurTri);
    return bAjouteDe(a.Valeur(m_nRubrique));
}

}  // namespace kvdb
