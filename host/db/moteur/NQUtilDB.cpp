/*
 * Supplies the engine-side helpers of the SQL module: day, month and currency names and numbers in
 * words for three languages, a regular expression adapter, item and table descriptions, key forms
 * of values, object identifiers and a cache of shared texts. CNQUtilDB and CUnicodeManagerDB are
 * the entry points, and the classes they create are hidden in the unnamed namespace. An item
 * description is filled through its setters, read into an SDescriptionRubrique by
 * bLitDescriptionRubrique, then added to an STable by vbAjouteRubrique; pTableDeDescription gives
 * that table back. The text cache and the identifiers are shared state, each behind its own lock,
 * while the objects created here carry no lock.
 */
#include "host/db/moteur/NQUtilDB.h"

#include <cstring>
#include <cwchar>
#include <vector>

#include "base/abi/ITableDesc.h"
#include "base/errors/XError.h"
#include "base/regex/RegExp.h"
#include "base/text/STRCP1252.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/detail/ErreurMoteur.h"
#include "host/db/DefautDB.h"

namespace kvdb {

namespace {

// Covers ASCII and the Latin-1 letters, whose two cases lie 32 apart: 0xE9 gives 0xC9. 0xF7 is the
// division sign inside that range, and 0xFF is left as it is because its capital lies outside
// Latin-1.
wchar_t cMaj(wchar_t c) {
    if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    return c;
}
// The reverse of cMaj over 0xC0 to 0xDE; 0xD7 is the multiplication sign and has no small form.
wchar_t cMin(wchar_t c) {
    if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    return c;
}

// One character gives one character, so the length is kept. A case value that is neither upper nor
// lower raises the first letter and leaves the rest, so "lundi" gives "Lundi" under such a value.
std::wstring sCasse(const std::wstring& s, ILocalizedSymbols::eSYMBOL_CASE e) {
    std::wstring r = s;
    for (size_t i = 0; i < r.size(); ++i) {
        if (e == ILocalizedSymbols::eCASE_MAJUSCULE) r[i] = cMaj(r[i]);
        else if (e == ILocalizedSymbols::eCASE_MINUSCULE) r[i] = cMin(r[i]);
        else r[i] = i == 0 ? cMaj(r[i]) : r[i];
    }
    return r;
}

// The words of one language, as pointers to literals. The days start on Sunday and the months in
// January, and the lookups subtract 1 from the number they are given, so the order of the entries
// matters.
struct SLangue {
    const wchar_t* aszJours[7];
    const wchar_t* aszJoursAbr[7];
    const wchar_t* aszMois[12];
    const wchar_t* aszMoisAbr[12];
    const wchar_t* pszEre;
    const wchar_t* pszEreAbr;
    const wchar_t* pszDecimal;
    const wchar_t* pszMilliers;
};

const SLangue kFrancais = {
    {L"dimanche", L"lundi", L"mardi", L"mercredi", L"jeudi", L"vendredi", L"samedi"},
    {L"dim.", L"lun.", L"mar.", L"mer.", L"jeu.", L"ven.", L"sam."},
    {L"janvier", L"f\u00E9vrier", L"mars", L"avril", L"mai", L"juin", L"juillet", L"ao\u00FBt", L"septembre", L"octobre",
     L"novembre", L"d\u00E9cembre"},
    {L"janv.", L"f\u00E9vr.", L"mars", L"avr.", L"mai", L"juin", L"juil.", L"ao\u00FBt", L"sept.", L"oct.", L"nov.",
     L"d\u00E9c."},
    L"apr\u00E8s J\u00E9sus-Christ", L"ap. J.-C.", L",", L"\u00A0"};
const SLangue kAnglais = {
    {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"},
    {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"},
    {L"January", L"February", L"March", L"April", L"May", L"June", L"July", L"August", L"September", L"October",
     L"November", L"December"},
    {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun", L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"},
    L"Anno Domini", L"AD", L".", L","};
const SLangue kEspagnol = {
    {L"domingo", L"lunes", L"martes", L"mi\u00E9rcoles", L"jueves", L"viernes", L"s\u00E1bado"},
    {L"dom", L"lun", L"mar", L"mi\u00E9", L"jue", L"vie", L"s\u00E1b"},
    {L"enero", L"febrero", L"marzo", L"abril", L"mayo", L"junio", L"julio", L"agosto", L"septiembre", L"octubre",
     L"noviembre", L"diciembre"},
    {L"ene", L"feb", L"mar", L"abr", L"may", L"jun", L"jul", L"ago", L"sep", L"oct", L"nov", L"dic"},
    L"despu\u00E9s de Cristo", L"d. C.", L",", L"."};

// ---- Numbers in words ----

std::wstring sAnglais(uint32_t n) {
    // The words up to nineteen are looked up directly, since they are not built from a ten and a
    // unit. The caller must keep n at or below 999999999: a larger one would index this table past
    // its end through the millions group.
    static const wchar_t* const kaUnites[] = {L"zero", L"one", L"two", L"three", L"four", L"five", L"six", L"seven",
                                              L"eight", L"nine", L"ten", L"eleven", L"twelve", L"thirteen", L"fourteen",
                                              L"fifteen", L"sixteen", L"seventeen", L"eighteen", L"nineteen"};
    // The first two entries are placeholders: numbers below 20 have returned before this table is
    // read.
    static const wchar_t* const kaDizaines[] = {L"", L"", L"twenty", L"thirty", L"forty", L"fifty", L"sixty", L"seventy",
                                                L"eighty", L"ninety"};
    // Words for one group of three digits, 0 to 999; zero gives an empty text. 342 gives "three
    // hundred", then 42 gives "forty" and "-two": "three hundred forty-two".
    auto cent = [&](uint32_t m) {
        std::wstring s;
        if (m >= 100) s = std::wstring(kaUnites[m / 100]) + L" hundred";
        m %= 100;
        if (m == 0) return s;
        if (!s.empty()) s += L" ";
        if (m < 20) return s + kaUnites[m];
        s += kaDizaines[m / 10];
        if (m % 10) s += std::wstring(L"-") + kaUnites[m % 10];
        return s;
    };
    if (n == 0) return kaUnites[0];
    std::wstring s;
    // Each group of three digits is written apart and a zero group is left out: 1002003 gives "one
    // million two thousand three", and 5000000 stops at "five million".
    if (n >= 1000000) s += cent(n / 1000000) + L" million";
    if (n / 1000 % 1000) s += (s.empty() ? L"" : L" ") + cent(n / 1000 % 1000) + L" thousand";
    if (n % 1000) s += (s.empty() ? L"" : L" ") + cent(n % 1000);
    return s;
}

// Works by groups of three digits as sAnglais does, with the same upper limit on n, but the
// spelling of a group also depends on whether it ends the number, which bFinal carries down.
std::wstring sFrancais(uint32_t n) {
    static const wchar_t* const kaUnites[] = {L"z\u00E9ro", L"un", L"deux", L"trois", L"quatre", L"cinq", L"six", L"sept",
                                              L"huit", L"neuf", L"dix", L"onze", L"douze", L"treize", L"quatorze",
                                              L"quinze", L"seize", L"dix-sept", L"dix-huit", L"dix-neuf"};
    // Stops at sixty: 70 to 79 are counted on from 60, and 80 to 99 from 80.
    static const wchar_t* const kaDizaines[] = {L"", L"", L"vingt", L"trente", L"quarante", L"cinquante", L"soixante"};
    // 0-99; bFinal: the last word of the number ("quatre-vingts").
    auto dizaines = [&](uint32_t m, bool bFinal) -> std::wstring {
        if (m < 20) return kaUnites[m];
        uint32_t d = m / 10, u = m % 10;
        // Seventy and ninety take the words ten to nineteen, hence the index 10 + u: 97 gives
        // "quatre-vingt" and kaUnites[17], "quatre-vingt-dix-sept". Only 71 takes "et", as
        // "soixante et onze"; 91 keeps the hyphen.
        if (d == 7 || d == 9) {
            std::wstring sBase = d == 7 ? L"soixante" : L"quatre-vingt";
            std::wstring sJoint = (d == 7 && u == 1) ? L" et " : L"-";
            return sBase + sJoint + kaUnites[10 + u];
        }
        // 80 takes its plural "s" only when it ends the number: 80 gives "quatre-vingts", 80000
        // "quatre-vingt mille". 81 has a hyphen and no "et", so it must be settled before the u ==
        // 1 case below.
        if (d == 8) return u == 0 ? (bFinal ? L"quatre-vingts" : L"quatre-vingt") : std::wstring(L"quatre-vingt-") + kaUnites[u];
        std::wstring s = kaDizaines[d];
        if (u == 1) return s + L" et un";
        if (u) s += std::wstring(L"-") + kaUnites[u];
        return s;
    };
    auto cent = [&](uint32_t m, bool bFinal) -> std::wstring {
        // One hundred is "cent" without "un". Several hundreds take the plural only with nothing
        // after them: 200 gives "deux cents", 203 "deux cent trois" and 200000 "deux cent mille".
        uint32_t c = m / 100, r = m % 100;
        std::wstring s;
        if (c == 1) s = L"cent";
        else if (c > 1) s = std::wstring(kaUnites[c]) + (r == 0 && bFinal ? L" cents" : L" cent");
        if (r) s += (s.empty() ? L"" : L" ") + dizaines(r, bFinal);
        return s;
    };
    if (n == 0) return kaUnites[0];
    std::wstring s;
    uint32_t nMillions = n / 1000000, nMilliers = n / 1000 % 1000, nReste = n % 1000;
    if (nMillions) s += cent(nMillions, false) + (nMillions > 1 ? L" millions" : L" million");
    // A single thousand is "mille" alone, where a single million keeps its "un". The thousands
    // pass false for bFinal because "mille" follows them.
    if (nMilliers) s += (s.empty() ? L"" : L" ") + (nMilliers == 1 ? std::wstring(L"mille") : cent(nMilliers, false) + L" mille");
    if (nReste) s += (s.empty() ? L"" : L" ") + cent(nReste, true);
    return s;
}

std::wstring sEspagnol(uint32_t n) {
    // Runs up to 29, since Spanish writes those numbers as one word; from 30 on, a ten and a unit
    // are joined with "y", so 42 gives "cuarenta y dos".
    static const wchar_t* const kaUnites[] = {
        L"cero", L"uno", L"dos", L"tres", L"cuatro", L"cinco", L"seis", L"siete", L"ocho", L"nueve", L"diez",
        L"once", L"doce", L"trece", L"catorce", L"quince", L"diecis\u00E9is", L"diecisiete", L"dieciocho", L"diecinueve",
        L"veinte", L"veintiuno", L"veintid\u00F3s", L"veintitr\u00E9s", L"veinticuatro", L"veinticinco",
        L"veintis\u00E9is", L"veintisiete", L"veintiocho", L"veintinueve"};
    static const wchar_t* const kaDizaines[] = {L"", L"", L"", L"treinta", L"cuarenta", L"cincuenta", L"sesenta",
                                                L"setenta", L"ochenta", L"noventa"};
    static const wchar_t* const kaCentaines[] = {L"", L"ciento", L"doscientos", L"trescientos", L"cuatrocientos",
                                                 L"quinientos", L"seiscientos", L"setecientos", L"ochocientos",
                                                 L"novecientos"};
    auto cent = [&](uint32_t m) -> std::wstring {
        // Exactly one hundred has its own word, also before a noun: 100000 gives "cien mil", while
        // 101 takes "ciento" from the table and gives "ciento uno".
        if (m == 100) return L"cien";
        std::wstring s = kaCentaines[m / 100];
        uint32_t r = m % 100;
        if (r == 0) return s;
        if (!s.empty()) s += L" ";
        if (r < 30) return s + kaUnites[r];
        s += kaDizaines[r / 10];
        if (r % 10) s += std::wstring(L" y ") + kaUnites[r % 10];
        return s;
    };
    // "uno" before a noun shortens ("veintiún mil", "un millón").
    auto apocope = [](std::wstring s) {
        // Must come before the shorter test, which also matches this ending and would lose the
        // accent. "veintiuno" loses "uno" and gets the accented ending; "treinta y uno" falls to
        // the next test and becomes "treinta y un".
        if (s.size() >= 9 && s.compare(s.size() - 9, 9, L"veintiuno") == 0) return s.substr(0, s.size() - 3) + L"\u00FAn";
        if (s.size() >= 3 && s.compare(s.size() - 3, 3, L"uno") == 0) return s.substr(0, s.size() - 1);
        return s;
    };
    if (n == 0) return kaUnites[0];
    std::wstring s;
    uint32_t nMillions = n / 1000000, nMilliers = n / 1000 % 1000, nReste = n % 1000;
    // The millions and thousands stand before a noun and are shortened by apocope; the last group
    // is not, so 21 stays "veintiuno". A lone thousand is "mil", without a word for one.
    if (nMillions) s += apocope(cent(nMillions)) + (nMillions > 1 ? L" millones" : L" mill\u00F3n");
    if (nMilliers) s += (s.empty() ? L"" : L" ") + (nMilliers == 1 ? std::wstring(L"mil") : apocope(cent(nMilliers)) + L" mil");
    if (nReste) s += (s.empty() ? L"" : L" ") + cent(nReste);
    return s;
}

// Only the last word of a number becomes an ordinal: in "twenty-one" it starts after the hyphen,
// "one" is found in the table, and the result is "twenty-first". The text must not be empty, which
// holds for what sAnglais returns.
std::wstring sOrdinalAnglais(std::wstring s) {
    static const std::pair<const wchar_t*, const wchar_t*> kaIrr[] = {
        {L"one", L"first"}, {L"two", L"second"}, {L"three", L"third"}, {L"five", L"fifth"},
        {L"eight", L"eighth"}, {L"nine", L"ninth"}, {L"twelve", L"twelfth"}};
    size_t nDebut = s.find_last_of(L" -") == std::wstring::npos ? 0 : s.find_last_of(L" -") + 1;
    std::wstring sMot = s.substr(nDebut);
    for (auto& [a, b] : kaIrr)
        if (sMot == a) return s.substr(0, nDebut) + b;
    // A ten ending in "y" changes it to "ieth": "twenty" gives "twentieth". Regular words take
    // "th", as "four" gives "fourth".
    if (sMot.back() == L'y') return s.substr(0, s.size() - 1) + L"ieth";
    return s + L"th";
}

std::wstring sOrdinalFrancais(uint32_t n, std::wstring s) {
    // Only the number 1 itself is "premier"; 21 goes on with its words and ends as "vingt et
    // unième".
    if (n == 1) return L"premier";
    if (s.size() >= 5 && s.compare(s.size() - 5, 5, L"vingts") == 0) s.pop_back();
    // The plural "s" goes before the suffix: "deux cents" gives "deux centième".
    if (s.size() >= 5 && s.compare(s.size() - 5, 5, L"cents") == 0) s.pop_back();
    // These two endings change before the suffix: "cinq" takes a "u", giving "cinquième", and
    // "neuf" turns its "f" into "v", giving "neuvième".
    if (s.size() >= 4 && s.compare(s.size() - 4, 4, L"cinq") == 0) return s + L"ui\u00E8me";
    if (s.size() >= 4 && s.compare(s.size() - 4, 4, L"neuf") == 0) return s.substr(0, s.size() - 1) + L"vi\u00E8me";
    // A final mute "e" is dropped: "quatre" gives "quatrième" and "mille" gives "millième".
    if (!s.empty() && s.back() == L'e') s.pop_back();
    return s + L"i\u00E8me";
}

// Symbols of one language, counted by reference. The count starts at 1 for whoever created the
// object, and the private destructor leaves dwRelease as the way to end it.
class CSymbolesDB final : public ILocalizedSymbols {
public:
    CSymbolesDB(int nLangue, uint32_t nLCID) : m_nLangue(nLangue), m_nLCID(nLCID) {}
    uint32_t dwAddRef() override { return ++m_nReferences; }
    uint32_t dwRelease() override {
        // The count is copied first, because the member no longer exists once the object has
        // deleted itself.
        uint32_t n = --m_nReferences;
        if (n == 0) delete this;
        return n;
    }
    // Days are numbered from 1, Sunday, to 7, Saturday; any other number gives an empty text.
    void vGetNomJour(CXYString<wchar_t>* ps, unsigned nJour, int bAbrege, eSYMBOL_CASE e) override {
        *ps = nJour >= 1 && nJour <= 7 ? sCasse((bAbrege ? L().aszJoursAbr : L().aszJours)[nJour - 1], e).c_str() : L"";
    }
    void vGetNomMois(CXYString<wchar_t>* ps, unsigned nMois, int bAbrege, eSYMBOL_CASE e) override {
        *ps = nMois >= 1 && nMois <= 12 ? sCasse((bAbrege ? L().aszMoisAbr : L().aszMois)[nMois - 1], e).c_str() : L"";
    }
    void vGetNomEre(CXYString<wchar_t>* ps, int bAbrege, eSYMBOL_CASE e) override {
        *ps = sCasse(bAbrege ? L().pszEreAbr : L().pszEre, e).c_str();
    }
    void vGetLargeursJours(int* pnAbrege, int* pnComplet, int* pbAnsi) override {
        Largeurs(L().aszJoursAbr, L().aszJours, 7, pnAbrege, pnComplet, pbAnsi);
    }
    void vGetLargeursMois(int* pnAbrege, int* pnComplet, int* pbAnsi) override {
        Largeurs(L().aszMoisAbr, L().aszMois, 12, pnAbrege, pnComplet, pbAnsi);
    }
    // The territory decides first, then the language. An object made from a bare language number
    // has m_nLCID 0, so English without a territory gives USD; French and Spanish give EUR.
    void vGetCodeISODevise(CXYString<wchar_t>* ps) override {
        *ps = m_nLCID == 0x0409 ? L"USD" : m_nLCID == 0x0809 ? L"GBP" : m_nLangue == 0x09 ? L"USD" : L"EUR";
    }
    void vGetSymboleDevise(CXYString<wchar_t>* ps) override {
        *ps = m_nLCID == 0x0809 ? L"\u00A3" : (m_nLangue == 0x09 ? L"$" : L"\u20AC");
    }
    void vGetSeparateurDecimal(CXYString<wchar_t>* ps) override { *ps = L().pszDecimal; }
    void vGetSeparateurMilliers(CXYString<wchar_t>* ps) override { *ps = L().pszMilliers; }
    // Writes digits or words according to the format, the language and the size, then applies the
    // case to the whole text, sign included.
    void vGetNombreEnLettres(CXYString<wchar_t>* ps, int nValeur, eNUMBER_FORMAT eFormat, eSYMBOL_CASE e) override {
        // Widened before the sign is changed: the lowest int, -2147483648, has no positive
        // counterpart in 32 bits.
        int64_t v = nValeur;
        uint64_t a = v < 0 ? static_cast<uint64_t>(-v) : static_cast<uint64_t>(v);
        int nFormat = static_cast<int>(eFormat);
        std::wstring s;
        // Digits are used in three cases: the eNUMBER_TH format, Spanish in any format but
        // eNUMBER_SP, and magnitudes above 999999999, which the word functions do not cover. The
        // magnitude is tested in every format, so a spelled one can end here too.
        if (nFormat == eNUMBER_TH || (nFormat != eNUMBER_SP && m_nLangue == 0x0A) || a > 999999999) {
            s = std::to_wstring(v);
            if (nFormat != eNUMBER_SP && nFormat != eNUMBER_AUCUN) {
                if (m_nLangue == 0x09) {
                    uint64_t d = a % 100;
                    // The last two digits are looked at first because the teens take "th": 112 has
                    // 12 and gives "112th", while 121 has 21 and gives "121st".
                    s += (d / 10 == 1) ? L"th" : a % 10 == 1 ? L"st" : a % 10 == 2 ? L"nd" : a % 10 == 3 ? L"rd" : L"th";
                } else if (m_nLangue == 0x0C) {
                    // French has its own suffix for 1 alone: "1er", then "2e" and "21e".
                    s += a == 1 ? L"er" : L"e";
                } else {
                    s += L"\u00BA";
                }
            }
        } else {
            uint32_t n = static_cast<uint32_t>(a);
            s = m_nLangue == 0x09 ? sAnglais(n) : m_nLangue == 0x0C ? sFrancais(n) : sEspagnol(n);
            // Spanish ordinals in the eNUMBER_SPTH format were sent to the digits above, so the
            // second choice here means French.
            if (nFormat == eNUMBER_SPTH || nFormat == 9) s = m_nLangue == 0x09 ? sOrdinalAnglais(s) : sOrdinalFrancais(n, s);
            // The sign is added after the ordinal is made, since sOrdinalFrancais returns
            // "premier" for 1 without using the text it was given: -1 gives "moins premier".
            if (v < 0) s = (m_nLangue == 0x09 ? L"minus " : m_nLangue == 0x0C ? L"moins " : L"menos ") + s;
        }
        *ps = sCasse(s, e).c_str();
    }

private:
    ~CSymbolesDB() = default;
    // Spanish is the fallback, and piGetSymbolesLangue creates objects for these three languages
    // only.
    const SLangue& L() const { return m_nLangue == 0x0C ? kFrancais : m_nLangue == 0x09 ? kAnglais : kEspagnol; }
    // The longest abbreviated and full names of a table, in characters. The flag stays 1 while the
    // full names hold nothing above 0xFF; abbreviations are not looked at for it. Any of the three
    // results may be left out with a null pointer.
    static void Largeurs(const wchar_t* const* ppAbr, const wchar_t* const* ppComplet, int n, int* pnAbr, int* pnComplet,
                         int* pbAnsi) {
        int nA = 0, nC = 0, bAnsi = 1;
        for (int i = 0; i < n; ++i) {
            nA = std::max(nA, static_cast<int>(std::wcslen(ppAbr[i])));
            nC = std::max(nC, static_cast<int>(std::wcslen(ppComplet[i])));
            for (const wchar_t* p = ppComplet[i]; *p; ++p) bAnsi &= *p <= 0xFF;
        }
        if (pnAbr) *pnAbr = nA;
        if (pnComplet) *pnComplet = nC;
        if (pbAnsi) *pbAnsi = bAnsi;
    }
    int m_nLangue;
    uint32_t m_nLCID;
    uint32_t m_nReferences = 1;
};

// The base library's expression, searched for anywhere in a text.
class CRegExpRechercheDB : public CRegExp {
public:
    // The first position where the pattern matches, -1 for none, -2 when
    // nothing is compiled or the matcher gave up (its step budget ran out).
    int nCherche(const wchar_t* pszTexte) {
        if (!bCompile()) return -2;
        const size_t n = std::wcslen(pszTexte);
        // The matcher takes its lengths as int, so a longer text is turned away before the
        // conversion below could overflow.
        if (n > 0x7FFFFFFF) return -2;
        // Wide text goes through code page 1252, as the pattern did.
        std::string s(n, '?');
        // One byte is written per wide character, so a position found in the bytes is the same
        // position in the wide text. A character the code page cannot hold keeps the '?' the
        // string was filled with.
        for (size_t i = 0; i < n; ++i) {
            unsigned char b;
            if (STR_bIsCp1252(pszTexte[i], &b)) s[i] = static_cast<char>(b);
        }
        const int nLongueur = static_cast<int>(n);
        return kvregex::re_search(&m_Buffer, s.data(), nLongueur, 0, nLongueur, nullptr);
    }
};

// Compiles a wide pattern as the engine's expressions take it (flag 1:
// letters folded through the 8-bit pattern).
bool bCompileMotifDB(CRegExp& clRegExp, const wchar_t* pszMotif, unsigned nFlags) {
    // The two compile calls report success differently, nCompile with 0 and _bCompile with true;
    // both come out of here as true for success.
    if (!(nFlags & 1)) return clRegExp.nCompile(pszMotif) == 0;
    std::string s;
    // Code page 1252, as nCherche narrows the searched text.
    for (const wchar_t* p = pszMotif; *p; ++p) {
        unsigned char b;
        s += STR_bIsCp1252(*p, &b) ? static_cast<char>(b) : '?';
    }
    return clRegExp._bCompile(s.c_str(), 0);
}

// A compiled pattern behind the module's interface. It has one owner and no count: vRelease
// destroys it.
class CRegExpDB final : public IRegExp {
public:
    void vRelease() override { delete this; }
    // A match anywhere in the text, as REGEXP and like_regex ask (anchors
    // make a whole-text match); -1 when the matcher gave up. The search
    // tries each start position on one budget, and what it explored from a
    // position that failed is not explored again from the next one.
    int vnCorrespond(const wchar_t* pszTexte, int) override {
        // A null text, or a pattern that was not compiled, counts as no match and not as a failure
        // of the matcher.
        if (!pszTexte || !m_regex.bCompile()) return 0;
        const int n = m_regex.nCherche(pszTexte);
        // A match at position 0 is a match, hence the test on n >= 0. With compilation checked
        // above, -2 now means that the matcher gave up or the text was too long, and it goes out
        // as -1.
        return n >= 0 ? 1 : n == -2 ? -1 : 0;
    }
    int vnCompile(const wchar_t* pszMotif, unsigned nFlags, CXError* pclErreur) override {
        // A null pattern fails without writing a message, so a caller cannot count on pclErreur
        // being filled after a 0.
        if (!pszMotif) return 0;
        const bool bBon = bCompileMotifDB(m_regex, pszMotif, nFlags);
        if (!bBon && pclErreur) pclErreur->SetSystemErrorMessage(L"invalid regular expression");
        return bBon ? 1 : 0;
    }

private:
    ~CRegExpDB() = default;
    CRegExpRechercheDB m_regex;
};

// Collects what the module says of one item or index. Nothing is checked against a table here: the
// fields are public so that bLitDescriptionRubrique and vbAjouteRubrique can read them once the
// setters have run.
class CItemDescriptionDB final : public INQItemDescription {
public:
    void vRelease() override { delete this; }
    void vSetNom(const wchar_t* psz) override { sNom = psz ? psz : L""; }
    // The module gives the engine's type codes: kept as the stand-in's.
    void vSetType(int n) override { nType = nTypeDepuisTypeMoteur(n); }
    void vSetTaille(uint32_t n) override { nTaille = n; }
    // The value is converted to the item's type at once, so vSetType must have been called before.
    // A value that does not convert leaves the item without a default.
    void vSetValeurDefaut(const CAny* pcl) override {
        bDefaut = pcl && bValeurDepuisAny(nType, *pcl, &vDefaut);
    }
    void vSetPropriete(int nPropriete, const CAny* pcl, int nComposante) override {
        SValeur v;
        // A property is on when its value converts to a non-zero number; a null pointer or an
        // unreadable value counts as off.
        bool bUn = pcl && bValeurDepuisAny(4, *pcl, &v) && v.nEntier != 0;
        switch (nPropriete) {
        // The key properties only add up: once one has been given as on, a later off does not
        // clear it. A primary key is kept as a unique key. The not-null property, in contrast,
        // follows the last value given.
        case PROPRIETE_CLE_UNIQUE: bUnique = bUnique || bUn; break;
        case PROPRIETE_CLE_PRIMAIRE: bUnique = bUnique || bUn; break;
        case PROPRIETE_CLE_DOUBLONS: bCle = bCle || bUn; break;
        case PROPRIETE_COMPOSANTE_ASCENDANTE:
        case PROPRIETE_COMPOSANTE_CI:
        case PROPRIETE_COMPOSANTE_AI:
        case PROPRIETE_COMPOSANTE_PI: {
            // Per component from 1; -1 sets every component.
            if (nComposante == 0 || nComposante > 64) break;
            // Setting every component still makes at least one entry, so that a single-item key,
            // which has no list of components, finds its options in entry 0.
            size_t nMax = nComposante < 0 ? 1 : static_cast<size_t>(nComposante);
            if (tabOptions.size() < nMax) tabOptions.resize(nMax, 0);
            uint32_t dw = nPropriete == PROPRIETE_COMPOSANTE_ASCENDANTE ? 1 : nPropriete == PROPRIETE_COMPOSANTE_CI ? 2
                          : nPropriete == PROPRIETE_COMPOSANTE_AI                 ? 4 : 8;
            // The direction is stored inverted so that a zero word means ascending with nothing
            // ignored, which is what a component without options gets.
            bool bValeur = nPropriete == PROPRIETE_COMPOSANTE_ASCENDANTE ? !bUn : bUn;  // kept as "descending"
            auto applique = [&](uint32_t& w) { w = bValeur ? (w | dw) : (w & ~dw); };
            if (nComposante < 0) {
                bOptionsTous = true;
                for (uint32_t& w : tabOptions) applique(w);
                // The number of components may not be known yet, so the choice is also kept here
                // for those beyond tabOptions; bLitDescriptionRubrique falls back on it.
                applique(dwOptionsTous);
            } else {
                applique(tabOptions[nComposante - 1]);
            }
            break;
        }
        case PROPRIETE_NON_NULL: bNonNull = bUn; break;
        default: break;  // caption, collation, default-is-NULL: kept by no stored form
        }
    }
    void vSetComposantes(const wchar_t* psz) override { sComposantes = psz ? psz : L""; }
    // Tells of key properties on the item itself; an index described by its components is
    // recognised by sComposantes instead.
    bool vbEstCle() override { return bUnique || bCle; }
    // A computed column keeps its expression (Description.h: computed
    // items); PERSISTED or not, its value is computed at each write. A
    // default expression is evaluated then into the constant the stored
    // description keeps (DefautDB.h).
    void vSetDefinitionTexte(const wchar_t* psz, int, int) override {
        bExpression = true;
        sCalcul = psz ? psz : L"";
    }
    std::wstring sCalcul;
    void vSetDefautExpression(const wchar_t* psz, int, int) override {
        sDefautExpression = psz ? psz : L"";
        bDefautExpression = true;
    }
    bool bExpression = false;
    bool bDefautExpression = false;
    std::wstring sDefautExpression;
    std::wstring sNom;
    int nType = 0;
    uint32_t nTaille = 0;
    bool bDefaut = false;
    SValeur vDefaut;
    bool bUnique = false, bCle = false, bNonNull = false;
    std::wstring sComposantes;
    // Per component: 1 descending, 2 case, 4 accents, 8 punctuation ignored.
    std::vector<uint32_t> tabOptions;
    uint32_t dwOptionsTous = 0;
    bool bOptionsTous = false;

private:
    ~CItemDescriptionDB() = default;
};

// Builds an STable one description at a time. Items must come before the indexes that name them,
// as keys store positions in the list of items.
class CTableDescriptionDB final : public INQTableDescription {
public:
    void vRelease() override { delete this; }
    void vSetNom(const wchar_t* psz) override { m_table.sNom = m_sNom = psz ? psz : L""; }
    void vSetNomFichier(const wchar_t* psz) override { m_sFichier = psz ? psz : L""; }
    void vSetGenre(int n) override { m_nGenre = n; }
    // A refused description leaves the table as it was: what was added for it is taken off again
    // before returning false. The description must be one made by vpiCreeItemDescription.
    bool vbAjouteRubrique(INQItemDescription* pi, CXError* pclErreur) override {
        auto* p = static_cast<CItemDescriptionDB*>(pi);
        SDescriptionRubrique d;
        // A description with components adds a key and no item, so none of the item checks below
        // apply to it.
        if (p && !p->sComposantes.empty()) return bLitDescriptionRubrique(pi, &d) && bAjouteCle(d, pclErreur);
        std::string sErr;
        // A computed column without a type takes the type of its expression.
        if (p && p->bExpression && p->nType == 0 && !(p->nType = nTypeCalcul(m_table, p->sCalcul, &sErr)))
            return bRefusDescriptionDB(pclErreur, sLargeErreurDB(sErr));
        if (!p || !bNomValide(p->sNom, &sErr) || eGenreType(p->nType) == EGenre::Aucun)
            return bRefusDescriptionDB(pclErreur, p && !sErr.empty() ? sLargeErreurDB(sErr) : std::wstring(L"bad item description"));
        for (const SRubrique& r : m_table.tabRubriques)
            if (bMemeNom(r.sNom, p->sNom)) return bRefusDescriptionDB(pclErreur, L"item named twice");
        SDescriptionRubrique dr;
        bLitDescriptionRubrique(pi, &dr);
        // bLitDescriptionRubrique returns true even when the default was refused, so the error
        // text is what has to be tested.
        if (!dr.sErreurDefaut.empty()) return bRefusDescriptionDB(pclErreur, sLargeErreurDB(dr.sErreurDefaut));
        // Added before it is fully checked: bVerifieCalcul takes the item's position in the table,
        // and bAjouteCle looks the item up by name. Both failures below therefore remove it.
        m_table.tabRubriques.push_back(dr.r);
        if (p->bExpression && !bVerifieCalcul(m_table, static_cast<int>(m_table.tabRubriques.size()) - 1, &sErr)) {
            m_table.tabRubriques.pop_back();
            return bRefusDescriptionDB(pclErreur, sLargeErreurDB(sErr));
        }
        if (p->vbEstCle() && (!bLitDescriptionRubrique(pi, &d) || !bAjouteCle(d, pclErreur))) {
            m_table.tabRubriques.pop_back();
            return false;
        }
        return true;
    }
    // An item with a key property gets a key of its own name; an item
    // description with components is an index over the items added before.
    bool bAjouteCle(const SDescriptionRubrique& d, CXError* pclErreur) {
        SCle c;
        c.sNom = d.r.sNom;
        c.bUnique = d.bUnique;
        c.dwPliage = d.dwPliage;
        auto composantes = d.tabComposantes;
        // A key property on a plain item is a key of one component, the item itself, in the item's
        // own direction.
        if (composantes.empty()) composantes.push_back({d.r.sNom, d.bDescendant});
        for (const auto& [sR, bDesc] : composantes) {
            int n = m_table.nRubrique(sR);
            // The unknown item is tested first, since a negative position must not be used as an
            // index.
            if (n < 0 || bMemoType(m_table.tabRubriques[n].nType))
                return bRefusDescriptionDB(pclErreur, n < 0 ? L"an index names an unknown item"
                                                            : L"a memo item cannot be a key");
            c.tabRubriques.push_back(n);
            c.tabDescendant.push_back(bDesc);
        }
        // Checked before the key joins the table; each refusal in this method leaves tabCles
        // untouched, which is what lets vbAjouteRubrique undo the item alone.
        if (c.sNom.empty() || m_table.nCle(c.sNom) >= 0)
            return bRefusDescriptionDB(pclErreur, L"index without a name or named twice");
        m_table.tabCles.push_back(std::move(c));
        return true;
    }
    bool vbTermine(int) override { return !m_table.tabRubriques.empty(); }
    const STable& Table() const { return m_table; }

private:
    ~CTableDescriptionDB() = default;
    std::wstring m_sNom, m_sFichier;
    int m_nGenre = 0;
    STable m_table;
};

}  // namespace

// Turns a filled description into plain data. False means only that pi is null or of another
// class; a default that could not be kept is told through sErreurDefaut.
bool bLitDescriptionRubrique(INQItemDescription* pi, SDescriptionRubrique* pd) {
    auto* p = dynamic_cast<CItemDescriptionDB*>(pi);
    if (!p) return false;
    pd->r = {p->sNom, p->nType, p->nTaille, p->bDefaut, p->vDefaut, p->bNonNull, p->sCalcul};
    pd->bUnique = p->bUnique;
    pd->bCle = p->bCle;
    pd->bExpression = p->bExpression;
    pd->sErreurDefaut.clear();
    if (pd->r.bDefaut && !pd->r.vDefaut.bNull()) {
        // A literal default is kept as the stored description writes it
        // and reads it back: one it could not read back is refused here.
        SValeur v;
        std::string sErr;
        if (bValeurDepuisTexte(pd->r, sTexteValeur(pd->r.vDefaut), &v, &sErr))
            pd->r.vDefaut = v;
        else
            pd->sErreurDefaut = "DEFAULT: " + (sErr.empty() ? std::string("the value does not fit the item") : sErr);
    }
    // Comes after the literal default, so an expression that can be evaluated replaces it. One
    // that evaluates to null leaves the item with no default.
    if (p->bDefautExpression) {
        SValeur v;
        if (bDefautDepuisExpression(pd->r, p->sDefautExpression, &v, &pd->sErreurDefaut)) {
            pd->r.bDefaut = !v.bNull();
            pd->r.vDefaut = v;
        }
    }
    pd->tabComposantes.clear();
    pd->dwPliage = 0;
    if (!p->sComposantes.empty()) {
        size_t nDebut = 0, k = 0;
        // The bound is inclusive, and nDebut passes the length only after the last name. "A+B"
        // gives "A" at 0 and "B" at 2, then nDebut is 4 and the loop ends. A trailing "+" gives an
        // empty last name.
        while (nDebut <= p->sComposantes.size()) {
            size_t nFin = p->sComposantes.find(L'+', nDebut);
            if (nFin == std::wstring::npos) nFin = p->sComposantes.size();
            // The component's own options come first, then those given for every component, else
            // none: ascending, nothing ignored.
            uint32_t dw = k < p->tabOptions.size() ? p->tabOptions[k] : p->bOptionsTous ? p->dwOptionsTous : 0;
            pd->tabComposantes.push_back({p->sComposantes.substr(nDebut, nFin - nDebut), (dw & 1) != 0});
            // The direction is kept per component, but folding belongs to the whole key: if one
            // component ignores case, the key does.
            pd->dwPliage |= (dw & 2 ? PLIAGE_CI : 0) | (dw & 4 ? PLIAGE_AI : 0) | (dw & 8 ? PLIAGE_PI : 0);
            nDebut = nFin + 1;
            ++k;
        }
    } else {
        // Without components the options of the first one, if set, describe the item's own key.
        uint32_t dw = p->tabOptions.empty() ? p->dwOptionsTous : p->tabOptions[0];
        pd->bDescendant = (dw & 1) != 0;
        pd->dwPliage = (dw & 2 ? PLIAGE_CI : 0) | (dw & 4 ? PLIAGE_AI : 0) | (dw & 8 ? PLIAGE_PI : 0);
    }
    return true;
}

// The table still belongs to the description, so the pointer must not be used once that has been
// released. Null when pi is null or of another class.
const STable* pTableDeDescription(INQTableDescription* pi) {
    auto* p = dynamic_cast<CTableDescriptionDB*>(pi);
    return p ? &p->Table() : nullptr;
}

// ---- CUnicodeManagerDB ----

void CUnicodeManagerDB::vPlieTexte(wchar_t* psz) {
    if (!psz) return;
    std::wstring s = psz;
    size_t n = s.size();
    // Case and accents only: a folding that never changes the length (the
    // trailing spaces are kept as they are).
    PlieTexte(s, PLIAGE_CI | PLIAGE_AI, false);
    // Written back into the caller's buffer within the old length, so the terminating zero stays
    // where it was.
    for (size_t i = 0; i < s.size() && i < n; ++i) psz[i] = s[i];
}

ILocalizedSymbols* CUnicodeManagerDB::piGetSymbolesLangue(uint32_t nId, int) {
    // The low ten bits of a Windows locale number are its primary language: 0x040C gives 0x0C, and
    // 0x0809 gives 0x09. Bare language numbers pass through unchanged, so both kinds are accepted;
    // other languages give null.
    uint32_t nLangue = nId & 0x3FF;
    if (nLangue != 0x0C && nLangue != 0x09 && nLangue != 0x0A) return nullptr;
    // A bare language number is stored as territory 0, which makes the currency follow the
    // language. The caller receives the first reference.
    return new CSymbolesDB(static_cast<int>(nLangue), nId > 0x3FF ? nId : 0);
}

ILocalizedSymbols* CUnicodeManagerDB::piGetSymbolesLocale(uint32_t nLCID, int n) { return piGetSymbolesLangue(nLCID, n); }

uint32_t CUnicodeManagerDB::nGetIdLangue(const char* pszNom, uint32_t) {
    if (!pszNom) return 0;
    std::string s;
    for (const char* p = pszNom; *p; ++p) s += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    // The literal is cut in two because a hexadecimal escape takes every hex digit after it, and
    // the "a" of "ais" would be one. "o" is not, so the Spanish name needs no cut.
    if (s == "french" || s == "francais" || s == "fran\xE7" "ais" || s == "fr") return 0x0C;
    if (s == "english" || s == "anglais" || s == "en") return 0x09;
    if (s == "spanish" || s == "espagnol" || s == "espa\xF1ol" || s == "es") return 0x0A;
    return 0;
}

uint32_t CUnicodeManagerDB::nGetIdTerritoire(const char* pszNom) {
    if (!pszNom) return 0;
    std::string s;
    for (const char* p = pszNom; *p; ++p) s += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    // These are full locale numbers, so their result can be given to piGetSymbolesLocale; 0 stands
    // for an unknown territory.
    if (s == "france") return 0x040C;
    if (s == "united states" || s == "etats-unis" || s == "usa") return 0x0409;
    if (s == "united kingdom" || s == "royaume-uni") return 0x0809;
    if (s == "spain" || s == "espagne" || s == "espa\xF1" "a") return 0x0C0A;
    return 0;
}

IRegExp* CUnicodeManagerDB::piCreeRegExp(int) { return new CRegExpDB(); }

// ---- CNQUtilDB ----

uint32_t CNQUtilDB::vnGetTaillePhysique(int nType, uint32_t nTaille, int nChiffres) {
    // Sizes in bytes: a wide text takes two per character, so 20 characters give 40, while a memo
    // counts as 8 whatever its length.
    switch (eGenreType(nType)) {
    case EGenre::Texte8: return bMemoType(nType) ? 8 : nTaille;
    case EGenre::TexteW: return bMemoType(nType) || nType == 48 ? 8 : 2 * nTaille;
    case EGenre::Octets: return nTailleOctetsType(nType) ? nTailleOctetsType(nType) : bMemoType(nType) ? 8 : nTaille;
    case EGenre::Decimal: return nType == 41 ? 16 : 10;
    case EGenre::Chiffres: return static_cast<uint32_t>(nChiffresType(nType));
    case EGenre::Aucun: return 0;
    default: {
        int64_t nMin;
        uint64_t nMax;
        if (nType == 6) return 4;
        if (nType == 7 || nType == 13) return 8;
        bBornesEntier(nType, &nMin, &nMax);
        // The size follows from the highest value alone. A signed type falls in the right class
        // too: a maximum of 32767 is above 255 and within 65535, so it takes 2 bytes.
        return nMax <= UINT8_MAX ? 1 : nMax <= UINT16_MAX ? 2 : nMax <= UINT32_MAX ? 4 : 8;
    }
    }
}

void CNQUtilDB::vxConvertitPourComparaison(CAny* pclSortie, const CAny* pclValeur, int nType, uint16_t wTypeCle, int) {
    SValeur v;
    // Null pointers are refused along with unconvertible values; the lines below rely on
    // xErreurMoteur not returning.
    if (!pclSortie || !pclValeur || !bValeurDepuisAny(nType, *pclValeur, &v))
        xErreurMoteur(L"the value cannot be converted to that item type");
    // Only texts are folded, by the flags of the key type; other values go out simply converted to
    // the item's type.
    if (v.eGenre == EGenre::Texte8 || v.eGenre == EGenre::TexteW)
        PlieTexte(v.sTexte, wTypeCle & (PLIAGE_CI | PLIAGE_AI | PLIAGE_PI), v.eGenre == EGenre::Texte8);
    ValeurVersAny(v, pclSortie);
}

void CNQUtilDB::vxGetFormeCle(CAny* pclSortie, const CAny* pclValeur, int nType, uint16_t wTypeCle, int nMode) {
    const SComposanteCle comp{nType, static_cast<uint32_t>(wTypeCle & 7), false};
    // The plain form of a wide text (what a comparison asks for each row it
    // reads): the text is read where the value holds it and the form built
    // in buffers the thread keeps, without a copy of the value per row.
    const EGenre eType = eGenreType(nType);
    // The pointers are tested before anything is read through them. Null and empty values and mode
    // 1 are left to the general path below, which handles every case this one does not.
    if (pclSortie && pclValeur && nMode != 1 && (eType == EGenre::Texte8 || eType == EGenre::TexteW) &&
        !pclValeur->bIsNull() && !pclValeur->bIsNullBD() && pclValeur->nGetTypeCode() != ANYTYPE_VIDE) {
        const wchar_t* psz = nullptr;
        // A text of an 8-bit item that code page 1252 cannot hold fails here
        // and takes the search form below.
        if (pclValeur->nGetPCWSTR(&psz) == 0 && psz) {
            // One buffer per thread needs no lock and keeps its storage between calls. It is
            // cleared first because an earlier form, or part of a failed one, may still be in it.
            thread_local std::string tl_sForme;
            tl_sForme.clear();
            if (bAjouteFormeTexte(tl_sForme, comp, psz, std::wcslen(psz))) {
                pclSortie->__SetType(ANYTYPE_KLBIN);
                pclSortie->SetValue(tl_sForme.data(), static_cast<TAILLEANY>(tl_sForme.size()));
                return;
            }
        }
    }
    SValeur v;
    std::string s;
    if (!pclSortie || !pclValeur || !bValeurDepuisAny(nType, *pclValeur, &v))
        xErreurMoteur(L"the value has no key form for that item type");
    // Called for each row a comparison reads: the plain form is built in
    // place; a text of an 8-bit item that code page 1252 cannot hold, and
    // mode 1 (the highest form that begins with the value, so that a range
    // ending there keeps every longer value with that prefix), take the
    // search form.
    const bool bTexteHors1252 = eGenreType(nType) == EGenre::Texte8 &&
                                (v.eGenre == EGenre::Texte8 || v.eGenre == EGenre::TexteW) &&
                                !STR_bIsCp1252(v.sTexte.c_str());
    // The value is moved only into the search form, and nothing reads it afterwards;
    // bTexteHors1252 had to be worked out before that.
    const bool bBon = nMode != 1 && !bTexteHors1252 ? bAjouteForme(s, comp, v)
                                                    : bFormeCleRecherche(&s, {comp}, {std::move(v)}, nMode == 1);
    if (!bBon) xErreurMoteur(L"the value has no key form for that item type");
    // The form goes out as a binary value with an explicit length, since its bytes are not a text
    // ended by a zero.
    pclSortie->__SetType(ANYTYPE_KLBIN);
    pclSortie->SetValue(s.data(), static_cast<TAILLEANY>(s.size()));
}

void CNQUtilDB::vxCopieTabItemData(IItemData** ppiCopies, IItemData* const* ppiSources, int nNombre,
                                   CHashTableBounce* pclCopies, ICopyContextInfo* piInfo, unsigned nOptions) {
    // The copies keep the places of their sources, and a null source gives a null copy, so
    // positions still match.
    for (int i = 0; i < nNombre; ++i)
        ppiCopies[i] = ppiSources[i] ? ppiSources[i]->vxpiCopyContext(pclCopies, piInfo, nOptions) : nullptr;
}

uint32_t CNQUtilDB::vdwGetIdFromObject(void* pObjet, int nGenre) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    while (m_dwIdSuivant == 0 || m_mapIds.count(m_dwIdSuivant)) ++m_dwIdSuivant;
    // Zero is not given out. When the counter wraps round, the loop above steps over zero and over
    // numbers still held, so two live objects do not share one.
    uint32_t dw = m_dwIdSuivant++;
    m_mapIds[dw] = {pObjet, nGenre};
    return dw;
}

void CNQUtilDB::vRendId(uint32_t dwId) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    // The number becomes free, but the counter goes on from where it is, so it is not given again
    // until the counter has wrapped. An unknown number is ignored.
    m_mapIds.erase(dwId);
}

// Equal texts get the same pointer, and each call takes one reference that vReleaseTexte must give
// back. A null text gives null and takes none.
const wchar_t* CNQUtilDB::vpszInterneTexte(const wchar_t* psz) {
    if (!psz) return nullptr;
    std::lock_guard<CVerrouTextes> verrou(m_verrouTextes);
    // A name copied from another one is often the cached copy itself, met
    // a moment ago: its entry is found by its address, without hashing.
    auto& r = m_aRecentes[(reinterpret_cast<uintptr_t>(psz) >> 4) % NB_ADRESSES_RECENTES];
    CTextes::value_type* p = r.first == psz ? r.second : nullptr;
    if (!p) {
        const std::wstring_view sTexte(psz);
        // Looked up through a view, so a string is built only for a text that is not in the cache
        // yet.
        auto it = m_mapTextes.find(sTexte);
        if (it == m_mapTextes.end()) {
            it = m_mapTextes.emplace(std::wstring(sTexte), STexte()).first;
            // The pointer given out is the buffer of the map's own key, so it lives as long as the
            // entry and needs no storage of its own.
            it->second.psz = it->first.c_str();
            m_mapAdresses[it->second.psz] = &*it;  // entries of an unordered map never move
        }
        p = &*it;
        // Its references and releases, and copies of it, come next.
        m_aRecentes[(reinterpret_cast<uintptr_t>(p->second.psz) >> 4) % NB_ADRESSES_RECENTES] = {p->second.psz, p};
    }
    STexte& t = p->second;
    // Going from no reference to one makes the text held. If it was waiting in the cache unheld,
    // it also leaves the count of free texts, which keeps both counters exact.
    if (t.nReferences++ == 0) {
        ++m_nTextesTenus;
        if (t.bLibre) {
            t.bLibre = false;
            --m_nTextesLibres;
        }
    }
    return t.psz;
}

// Finds an entry by the address vpszInterneTexte gave out, not by content: another buffer with the
// same text is not found. The caller must hold m_verrouTextes, since the table of recent addresses
// is both read and changed.
CNQUtilDB::CTextes::value_type* CNQUtilDB::pEntreeDe(const wchar_t* psz) {
    auto& r = m_aRecentes[(reinterpret_cast<uintptr_t>(psz) >> 4) % NB_ADRESSES_RECENTES];
    // The null test matters because an unused slot holds a null address too, and would otherwise
    // seem to match.
    if (psz && r.first == psz) return r.second;
    auto it = m_mapAdresses.find(psz);
    if (it == m_mapAdresses.end()) return nullptr;
    r = {psz, it->second};
    return it->second;
}

void CNQUtilDB::vAddRefTexte(const wchar_t* psz) {
    std::lock_guard<CVerrouTextes> verrou(m_verrouTextes);
    auto* p = pEntreeDe(psz);
    // A text whose last reference went is no longer given out.
    if (p && p->second.nReferences) ++p->second.nReferences;
}

void CNQUtilDB::vReleaseTexte(const wchar_t* psz) {
    std::lock_guard<CVerrouTextes> verrou(m_verrouTextes);
    auto* p = pEntreeDe(psz);
    // Not a cached text, or one whose last reference went: ignored.
    if (!p || p->second.nReferences == 0) return;
    STexte& t = p->second;
    if (--t.nReferences) return;
    // The names of one statement come back with the next one: a text no
    // longer held stays in the cache, unheld, until there are too many of
    // them; then all of them go.
    --m_nTextesTenus;
    t.bLibre = true;
    // Crossing the limit clears all the free texts in one pass, so the cost of walking the map is
    // spread over many releases.
    if (++m_nTextesLibres <= NB_TEXTES_LIBRES_MAX) return;
    // Emptied before the entries go: a slot left behind would point to an erased entry, and its
    // address could later belong to a different text.
    for (auto& r : m_aRecentes) r = {};
    for (auto itT = m_mapTextes.begin(); itT != m_mapTextes.end();) {
        if (itT->second.bLibre) {
            // The address is removed first, because it is read from the entry that the next line
            // destroys.
            m_mapAdresses.erase(itT->second.psz);
            itT = m_mapTextes.erase(itT);
        } else {
            ++itT;
        }
    }
    // Every free text is gone, the one just released included, so a caller must not use its
    // pointer after its last release.
    m_nTextesLibres = 0;
}

size_t CNQUtilDB::nTextesCaches() {
    std::lock_guard<CVerrouTextes> verrou(m_verrouTextes);
    // Counts the texts that still have a reference, not those waiting unheld in the cache.
    return m_nTextesTenus;
}

IResolveurKL* CNQUtilDB::vpiGetResolveurKL(CXError* pclErreur) {
    // The resolver is handed out as it is, without taking a reference; without one the result is
    // null and the message, if asked for, says why. vpiGetVM works the same way.
    if (m_piResolveurKL) return m_piResolveurKL;
    if (pclErreur) pclErreur->SetSystemErrorMessage(L"no language resolver in the engine stand-in");
    return nullptr;
}

IVM* CNQUtilDB::vpiGetVM(CXError* pclErreur) {
    if (m_piVM) return m_piVM;
    if (pclErreur) pclErreur->SetSystemErrorMessage(L"no virtual machine in the engine stand-in");
    return nullptr;
}

// Each call gives a new, empty description that belongs to the caller until its vRelease. The
// table copies what it needs from an item, so an item may be released once it has been added.
INQItemDescription* CNQUtilDB::vpiCreeItemDescription() { return new CItemDescriptionDB(); }
INQTableDescription* CNQUtilDB::vpiCreeTableDescription() { return new CTableDescriptionDB(); }

}  // namespace kvdb
