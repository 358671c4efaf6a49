/*
 * Runs a script against a module line by line: a line is parsed, turned into a call on m_pilote or
 * on the GUI module's gate, and its outcome is printed behind the line's label. The result is kept
 * in m_resultats under the line's number, and "$n" in a later line names it again, as an argument
 * or as the object to act on. The helpers at the top read literals and print values in matching
 * forms. Lines between "code" and "end", or loaded by "serve", are registered with VM() and run
 * later through the same _bExecuteLigne, when the machine fires their event. Registered codes and
 * the sub-objects kept in m_sousObjets are given back by the destructor.
 */
#include "host/driver/Script.h"

#include <cstdio>
#include <cstdlib>
#include <istream>
#include <memory>
#include <sstream>
#include <ostream>

#include "base/abi/IKLLibrary.h"
#include "base/abi/IObjGate.h"
#include "base/abi/VMServices.h"
#include "host/services/HostArguments.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostComposantes.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostErreur.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/services/HostTexte.h"

namespace kvhost {

// The carriage return counts as a blank because std::getline leaves it at the end of a line that
// finishes in CR LF. A text of blanks alone gives an empty string, tested first since substr would
// throw on a start of npos.
std::string sSansBlancs(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return std::string();
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

namespace {

// Bytes from 0x80 up are accepted so that an accented letter, two or more such bytes in UTF-8,
// stays inside a name. The cast matters where char is signed: 0xC3 would otherwise compare as a
// negative number.
bool bCaractereNom(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The text between the quotes at s[nDebut] (a '"'), escapes resolved; nFin
// is set after the closing quote. False when it is not closed.
bool bLitGuillemets(const std::string& s, size_t nDebut, std::string& out, size_t& nFin) {
    // On failure out holds what was read so far and nFin is left untouched, so the callers test
    // the answer before they look at nFin.
    out.clear();
    for (size_t i = nDebut + 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            nFin = i + 1;
            return true;
        }
        if (c == '\\' && i + 1 < s.size()) {
            c = s[++i];
            if (c == 't') c = '\t';
            else if (c == 'n') c = '\n';
        }
        out += c;
    }
    return false;
}

// Splits an argument list at the commas outside quotes.
std::vector<std::string> Decoupe(const std::string& s) {
    // An empty list gives no parts, so "f()" has no arguments, while "1," gives two parts, the
    // second one empty. Blanks around a part are trimmed; blanks inside quotes stay, since the
    // quotes themselves are kept in the part.
    std::vector<std::string> parts;
    std::string cur;
    bool bGuillemets = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // Both characters of an escape are copied together. Without this the quote in "a\"b,c"
        // would end the quoted state and the comma would split the text. The escape itself is
        // resolved later, by bLitGuillemets.
        if (bGuillemets && c == '\\' && i + 1 < s.size()) {
            cur += c;
            cur += s[++i];
            continue;
        }
        if (c == '"') bGuillemets = !bGuillemets;
        if (c == ',' && !bGuillemets) {
            parts.push_back(sSansBlancs(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    // A last part is added when it has content or when a comma came before it; that second case is
    // what makes a trailing comma visible as an empty argument.
    if (!sSansBlancs(cur).empty() || !parts.empty()) parts.push_back(sSansBlancs(cur));
    return parts;
}

// Escapes what bLitGuillemets resolves (quote, backslash, tab, newline), so a printed text can be
// pasted back into a script. Working byte by byte is sound here: in UTF-8 the bytes of a non-ASCII
// character are all 0x80 or above and cannot be mistaken for one of these four.
std::string sCite(const std::wstring& w) {
    std::string out = "\"";
    for (char c : sVersUTF8(w)) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

// The loop variable is unsigned so that byte 0x80 prints as "80"; a negative char would be widened
// to "ffffff80" and cut by the buffer, which has room for two digits and the terminator.
std::string sHexOctets(const std::string& s) {
    std::string out = "x\"";
    char sz[4];
    for (unsigned char c : s) {
        std::snprintf(sz, sizeof sz, "%02x", c);
        out += sz;
    }
    return out + "\"";
}

std::string sReel(double d) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%.17g", d);
    return sz;
}

// "$n" at the start of s: n, and the position after it; 0 when absent.
int nReference(const std::string& s, size_t& nFin) {
    // nFin is not written when there is no "$", so callers start it at 0. "$0" also answers 0, the
    // same as absent, which loses nothing because bExecute numbers lines from 1.
    if (s.empty() || s[0] != '$') return 0;
    size_t i = 1;
    // The bound on n stops the digits before an int could overflow: at most eight are read, and
    // nFin then stands on the next digit, which the callers see as unexpected text after the
    // reference.
    int n = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 10000000) n = n * 10 + (s[i++] - '0');
    nFin = i;
    return i > 1 ? n : 0;
}

// "$n[i]" alone on its line: an element of an array result.
bool bElementTableau(const std::string& s) {
    // "$12[3]" matches. "$12.Tab[3]" does not, because a point follows the number, and that line
    // is left to the member syntax further down.
    size_t nFin = 0;
    return nReference(s, nFin) && nFin < s.size() && s[nFin] == '[' && s.back() == ']' &&
           s.find(']') == s.size() - 1;
}

// ---- Dates, times and durations ----
// Up to 1582 a leap day every fourth year, Gregorian from 1583 on.
bool bBissextile(int a) { return a <= 1582 ? a % 4 == 0 : (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }
// m must be 1 to 12, as it indexes the table; bLitDate checks the month before it calls. February
// has 29 days in 1500 (1500 % 4 is 0, old rule) and 28 in 1900 (a century not divisible by 400).
int nJoursMois(int m, int a) {
    static const int n[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && bBissextile(a) ? 29 : n[m - 1];
}

// nChiffres digits at s[i] (advanced past them): false when they are not digits.
bool bChiffres(const std::string& s, size_t& i, size_t nChiffres, int64_t& n) {
    // On failure i has already moved past the digits that were good, so a caller must give up the
    // whole literal and not try another reading from i. The callers ask for nine digits at most,
    // which keeps n far from overflow.
    n = 0;
    for (size_t k = 0; k < nChiffres; ++k, ++i) {
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
        n = n * 10 + (s[i] - '0');
    }
    return true;
}

// "YYYY-MM-DD" from s[i]: year 1 to 9999, a day of the month.
bool bLitDate(const std::string& s, size_t& i, int& a, int& m, int& j) {
    int64_t na = 0, nm = 0, nj = 0;
    // The conditions run from left to right and move i as they go: the bound test has to stand
    // before s[i++], and a '-' is consumed in the same step that checks it. i ends just after the
    // day, where a date-time goes on reading.
    if (!bChiffres(s, i, 4, na) || i >= s.size() || s[i++] != '-' || !bChiffres(s, i, 2, nm) || i >= s.size() ||
        s[i++] != '-' || !bChiffres(s, i, 2, nj))
        return false;
    // The month's range is tested before nJoursMois is called with it. 2027-02-29 is refused here,
    // 2028-02-29 passes.
    if (na < 1 || nm < 1 || nm > 12 || nj < 1 || nj > nJoursMois(static_cast<int>(nm), static_cast<int>(na))) return false;
    a = static_cast<int>(na), m = static_cast<int>(nm), j = static_cast<int>(nj);
    return true;
}

// "H:MM[:SS[.f]]" from s[i] (f: 1 to 3 digits, a fraction of a second);
// hours of nChiffresHeure digits (0: 1 to 9 digits) up to nMaxHeure.
bool bLitHeure(const std::string& s, size_t& i, size_t nChiffresHeure, int64_t nMaxHeure, int64_t& ms) {
    // ms is written at the very end, so it keeps its former value when the text is refused. i is
    // left after the last character read, and the callers compare it with the text's size to
    // refuse trailing text.
    int64_t h = 0, mi = 0, se = 0, f = 0;
    if (nChiffresHeure) {
        if (!bChiffres(s, i, nChiffresHeure, h)) return false;
    } else {
        size_t n = 0;
        while (i + n < s.size() && s[i + n] >= '0' && s[i + n] <= '9') ++n;
        // Nine digits of hours at most: 999999999 hours are about 3.6e15 milliseconds, well inside
        // an int64_t.
        if (n == 0 || n > 9 || !bChiffres(s, i, n, h)) return false;
    }
    if (h > nMaxHeure || i >= s.size() || s[i++] != ':' || !bChiffres(s, i, 2, mi) || mi > 59) return false;
    if (i < s.size() && s[i] == ':') {
        ++i;
        if (!bChiffres(s, i, 2, se) || se > 59) return false;
        if (i < s.size() && s[i] == '.') {
            ++i;
            size_t n = 0;
            while (i + n < s.size() && s[i + n] >= '0' && s[i + n] <= '9') ++n;
            if (n == 0 || n > 3 || !bChiffres(s, i, n, f)) return false;
            // Scales the fraction to milliseconds by its number of digits: ".5" is read as 5 and
            // becomes 500, ".25" becomes 250, ".250" stays 250.
            for (; n < 3; ++n) f *= 10;
        }
    }
    // For 13:45:30.250: 13 * 60 + 45 = 825 minutes, 825 * 60 + 30 = 49530 seconds, so 49530250
    // milliseconds.
    ms = ((h * 60 + mi) * 60 + se) * 1000 + f;
    return true;
}

// The text of a date, time, date-time or duration literal (between its
// quotes) as an argument; false when it is not of the literal's form.
bool bLitTemps(const std::string& sMot, const std::string& s, CArgumentPilote& a) {
    // i runs through the whole text, and each form ends by comparing it with the size, so
    // "2027-01-31x" is refused. sMot is one of the four words _bArgument tries; a word other than
    // the first three is read as a duration.
    size_t i = 0;
    int an = 0, m = 0, j = 0;
    int64_t ms = 0;
    if (sMot == "date") {
        if (!bLitDate(s, i, an, m, j) || i != s.size()) return false;
        a = CArgumentPilote::Date(an, m, j);
    } else if (sMot == "heure") {
        if (!bLitHeure(s, i, 2, 23, ms) || i != s.size()) return false;
        a = CArgumentPilote::Heure(static_cast<uint32_t>(ms));
    } else if (sMot == "dateheure") {
        if (!bLitDate(s, i, an, m, j)) return false;
        if (i < s.size()) {
            // ++i steps over the separator and is passed by reference, so bLitHeure starts on the
            // hour and leaves i at the end of the text. With the date alone this test is skipped
            // and ms stays 0: midnight.
            if ((s[i] != ' ' && s[i] != 'T') || !bLitHeure(s, ++i, 2, 23, ms) || i != s.size()) return false;
        }
        // Date is called just to pack year, month and day into the date word; the milliseconds are
        // stored beside it.
        a = CArgumentPilote::DateHeure(CArgumentPilote::Date(an, m, j).nDate, static_cast<uint32_t>(ms));
    } else {
        // "[-][<days>j ]H:MM[:SS[.f]]": hours below 24 after a number of days.
        const bool bMoins = i < s.size() && s[i] == '-';
        if (bMoins) ++i;
        int64_t nJours = 0;
        // The letter j decides between the two forms. In "1j 02:00:00" it is found at 1, one digit
        // is read before it, and "j " with its blank must follow; i then moves to the hours.
        const size_t nJ = s.find('j', i);
        if (nJ != std::string::npos) {
            if (nJ == i || nJ - i > 9 || !bChiffres(s, i, nJ - i, nJours) || s.compare(i, 2, "j ") != 0) return false;
            i += 2;
        }
        // After a number of days the hours stop at 23, so "1j 25:00" is refused. Without days they
        // may be large: "49:00" is two days and one hour.
        if (!bLitHeure(s, i, 0, nJ != std::string::npos ? 23 : 999999999, ms) || i != s.size()) return false;
        // "1j 02:00:00" gives 7200000 + 86400000 = 93600000. With nine digits of days the sum is
        // about 8.6e16, which still fits.
        ms += nJours * 86400000;
        a = CArgumentPilote::Duree(bMoins ? -ms : ms);
    }
    return true;
}

// The year is in the high 16 bits, the month and the day in the two low bytes: 132841759 is 2027
// << 16 | 1 << 8 | 31 and prints 2027-01-31.
std::string sDate(uint32_t nDate) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%04u-%02u-%02u", nDate >> 16, (nDate >> 8) & 0xFF, nDate & 0xFF);
    return sz;
}
// Three digits of milliseconds are printed even when they are zero. 49530250 gives 13:45:30.250:
// 49530250 / 60000 is 825 minutes, and 825 % 60 is 45.
std::string sHeure(uint32_t ms) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%02u:%02u:%02u.%03u", ms / 3600000u, ms / 60000u % 60u, ms / 1000u % 60u, ms % 1000u);
    return sz;
}
// The 8 bytes hold the date word in the low half and the milliseconds of the day in the high half,
// the same split bArgumentTemps uses to make an argument of the value.
std::string sDateHeure(int64_t n) {
    const auto u = static_cast<uint64_t>(n);
    return "dateheure\"" + sDate(static_cast<uint32_t>(u)) + " " + sHeure(static_cast<uint32_t>(u >> 32)) + "\"";
}
std::string sDuree(int64_t n) {
    // (the magnitude of the most negative count does not fit an int64_t)
    const uint64_t u = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    // The remainder is below one day, so it fits the 32 bits sHeure takes, and its hours stay
    // below 24, as bLitTemps requires after a number of days. 93600000 prints as duree"1j
    // 02:00:00.000".
    const uint64_t nJours = u / 86400000u, ms = u % 86400000u;
    char sz[64];
    // The temporary string whose c_str() is passed lives until the end of the whole call, so the
    // pointer is good while snprintf reads it. The day count of a 64-bit duration has at most
    // twelve digits, which leaves ample room in the buffer.
    std::snprintf(sz, sizeof sz, "%s%s%s", n < 0 ? "-" : "",
                  nJours ? (std::to_string(nJours) + "j ").c_str() : "", sHeure(static_cast<uint32_t>(ms)).c_str());
    return std::string("duree\"") + sz + "\"";
}
// A date's 8 digits and a time's 9 (a value of type 24 or 25), as literals;
// other texts quoted as they are.
std::string sDateChiffres(const std::wstring& w) {
    // Once the text is known to be ASCII digits, its UTF-8 form has the same length and the fixed
    // positions apply: "20270131" gives date"2027-01-31". Digits that form no real date are still
    // printed this way.
    if (w.size() == 8 && w.find_first_not_of(L"0123456789") == std::wstring::npos) {
        const std::string s = sVersUTF8(w);
        return "date\"" + s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + "\"";
    }
    return "date" + sCite(w);
}
std::string sHeureChiffres(const std::wstring& w) {
    // The positions are two digits each of hours, minutes and seconds, then three of milliseconds:
    // "134530250" gives heure"13:45:30.250".
    if (w.size() == 9 && w.find_first_not_of(L"0123456789") == std::wstring::npos) {
        const std::string s = sVersUTF8(w);
        return "heure\"" + s.substr(0, 2) + ":" + s.substr(2, 2) + ":" + s.substr(4, 2) + "." + s.substr(6, 3) + "\"";
    }
    return "heure" + sCite(w);
}
// The argument a date or time value of a result stands for (a date's or a
// time's digits, a date-time's or a duration's 8 bytes).
bool bArgumentTemps(int nType, const CHostResultat& r, CArgumentPilote& a) {
    // Dates and times are put in the literal's form and read by bLitTemps, so its checks apply:
    // "00000000" is refused for its year 0. A text of another length is passed as it is and has to
    // satisfy the same parser. Date-times and durations are taken from their bytes unchecked.
    const std::string s = sVersUTF8(r.sTexte);
    switch (nType) {
        case 24: return bLitTemps("date", s.size() == 8 ? s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6) : s, a);
        case 25:
            return bLitTemps("heure", s.size() == 9 ? s.substr(0, 2) + ":" + s.substr(2, 2) + ":" + s.substr(4, 2) + "." + s.substr(6) : s, a);
        case 26: {
            const auto u = static_cast<uint64_t>(r.nEntier);
            a = CArgumentPilote::DateHeure(static_cast<uint32_t>(u), static_cast<uint32_t>(u >> 32));
            return true;
        }
        case 27: a = CArgumentPilote::Duree(r.nEntier); return true;
        default: return false;
    }
}

// The machine gives itself to the GUI module's application object, as the
// product's machine does once the module is loaded (the aggregate of the
// gate's object 0, its slot 6: LoadVM): windows then take their code
// contexts from it. Nothing when the GUI module is not loaded.
void DonneVMApplicationGUI() {
    // The module is asked for and released at once: the answer matters here just as a sign that it
    // is there, and without it the shop's gate is not asked for.
    bool bCharge = false;
    auto* piModule = static_cast<IKLLibrary*>(pQueryProxyComposante(OBJGATE_COMPOSANTE, 60, bCharge));
    if (!piModule) return;
    piModule->Release();
    auto* piGate = static_cast<IObjGate*>(Boutique()->pQueryProxy(OBJGATE_PROXY, OBJGATE_COMPOSANTE, OBJGATE_NOM, nullptr));
    if (!piGate) return;
    void* pi = nullptr;
    if (piGate->bCree(0, &pi, nullptr) && pi) {
        void** vt = *static_cast<void***>(pi);
        reinterpret_cast<void (*)(void*, IVM*)>(vt[6])(pi, &VM());
        reinterpret_cast<int (*)(void*)>(vt[2])(pi);
    }
    piGate->Release();
}

// The type ids of a table and of a table column (the factory's entries
// that hand the aggregate of an existing object).
constexpr int TYPE_TABLE = 9;
// The sub-objects of "sub" lines are also reached under this id when they are released, in
// _bLigneLibere and in the destructor.
constexpr int TYPE_COLONNE = 56;

}  // namespace

// Tells the forms apart by their first characters, from the fixed words to the numbers, which are
// what is left. In the refusals, "return sErreur = ..., false" uses the comma operator: the
// message is stored, then false is returned.
bool CScript::_bArgument(const std::string& t, CArgumentPilote& a, std::string& sErreur) const {
    std::string s;
    size_t nFin = 0;
    if (t == "NULL") {
        a = CArgumentPilote::Nul();
        return true;
    }
    if (t == "Vrai" || t == "true" || t == "Faux" || t == "false") {
        a = CArgumentPilote::Booleen(t == "Vrai" || t == "true");
        return true;
    }
    // date"2027-01-31", heure"13:45:30.250", dateheure"2027-01-31 13:45:30.250", duree"1j 02:00:00".
    for (const char* pszMot : {"date", "heure", "dateheure", "duree"}) {
        // The quote must follow the word directly. dateheure"..." also begins with "date", but its
        // character at index 4 is 'h', so the loop goes on until the full word matches; the order
        // of the words in the list does not matter.
        const std::string sMot = pszMot;
        if (t.size() <= sMot.size() || t.compare(0, sMot.size(), sMot) != 0 || t[sMot.size()] != '"') continue;
        // nFin has to be the end of the argument, so text after the closing quote is refused with
        // the same message as a missing quote.
        if (!bLitGuillemets(t, sMot.size(), s, nFin) || nFin != t.size()) return sErreur = "unclosed text: " + t, false;
        if (!bLitTemps(sMot, s, a)) {
            // Built once, at the first refused literal, and read with at(), which would throw for
            // a word that is missing: a new word in the loop above needs its form here.
            static const std::map<std::string, const char*> formes = {
                {"date", "date\"YYYY-MM-DD\""},
                {"heure", "heure\"HH:MM[:SS[.mmm]]\""},
                {"dateheure", "dateheure\"YYYY-MM-DD[ HH:MM[:SS[.mmm]]]\""},
                {"duree", "duree\"[-][<days>j ]H:MM[:SS[.mmm]]\""}};
            return sErreur = "not a valid " + sMot + ": " + t + " (expected " + formes.at(sMot) + ")", false;
        }
        return true;
    }
    if (!t.empty() && t[0] == '"') {
        if (!bLitGuillemets(t, 0, s, nFin) || nFin != t.size()) return sErreur = "unclosed text: " + t, false;
        a = CArgumentPilote::Texte(sVersLarge(s));
        return true;
    }
    if (t.rfind("image\"", 0) == 0) {
        // 5 is the index of the quote in image", after the five letters of the word.
        if (!bLitGuillemets(t, 5, s, nFin) || nFin != t.size()) return sErreur = "unclosed text: " + t, false;
        a = CArgumentPilote::Image(sVersLarge(s));
        return true;
    }
    if (t.size() >= 2 && (t[0] == 'a' || t[0] == 'x') && t[1] == '"') {
        if (!bLitGuillemets(t, 1, s, nFin) || nFin != t.size()) return sErreur = "unclosed text: " + t, false;
        if (t[0] == 'a') {
            a = CArgumentPilote::TexteA(s);
            return true;
        }
        // Two digits make one byte, and x"" gives an empty binary string. The quotes were read by
        // bLitGuillemets, so the count is taken after escapes are resolved.
        if (s.size() % 2) return sErreur = "odd number of hexadecimal digits: " + t, false;
        std::string octets;
        for (size_t i = 0; i < s.size(); i += 2) {
            char* pFin = nullptr;
            const std::string sOctet = s.substr(i, 2);
            const long n = std::strtol(sOctet.c_str(), &pFin, 16);
            // *pFin catches a pair such as "4g", where strtol stops early. The second test is
            // needed because strtol itself takes a sign or a leading blank: "+5" would otherwise
            // pass as the byte 05.
            if (*pFin || sOctet.find_first_of("+- ") != std::string::npos)
                return sErreur = "not hexadecimal: " + t, false;
            octets += static_cast<char>(n);
        }
        a = CArgumentPilote::Binaire(octets);
        return true;
    }
    // nReference answers 0 when the argument does not begin with "$" and a number, and the text
    // then goes on to the number forms below.
    if (const int n = nReference(t, nFin)) {
        auto it = m_resultats.find(n);
        if (nFin != t.size() || it == m_resultats.end()) return sErreur = "no result on line " + std::to_string(n), false;
        const CResultatPilote& r = it->second;
        const std::string sLigne = "line " + std::to_string(n);
        if (m_lignesLiberees.count(n)) return sErreur = "the object of " + sLigne + " was released", false;
        // The type is the low byte of the code. The multiple value is compared on the full code
        // instead, and before the types are looked at.
        int nType = r.nCode & 0xFF;
        if (r.nCode == CHostResultat::kCODE_MULTIPLE) {
            // A name and an object: the object.
            int nObjet = 0, nNb = 0;
            for (int nElement : r.objetsMultiple)
                if (nElement) nObjet = nElement, ++nNb;
            // Exactly one element must be an object, so that there is no doubt which one is meant:
            // ("name", control) passes the control, while two objects or none are refused.
            if (nNb != 1) return sErreur = sLigne + " gave a multiple value, which cannot be an argument", false;
            if (!m_pilote.bHandle(nObjet)) return sErreur = "the object of " + sLigne + " was released", false;
            return a = CArgumentPilote::Objet(nObjet), true;
        }
        if (nType == 31 || nType == 73) {
            // Bit 0x100 marks a Null value whatever its type, so it is tested before the type byte
            // is used.
            if (r.wTypeAny & 0x100) return a = CArgumentPilote::Nul(), true;
            // From here on the value's own type replaces "any type", and the switch below treats
            // it as a direct result: a value of type 8 becomes an integer argument just like a
            // result 8.
            nType = r.wTypeAny & 0xFF;
            if (nType == 19 || nType == 17 || nType == 18) return a = CArgumentPilote::TexteA(r.sOctets), true;
            if (nType >= 24 && nType <= 27) {
                if (bArgumentTemps(nType, r, a)) return true;
                return sErreur = "the value of " + sLigne + " cannot be an argument", false;
            }
        }
        if (nType == 19) return a = CArgumentPilote::TexteA(r.sOctets), true;
        switch (nType) {
            case 111: case 57: case 139: case 140:
                // A handle the driver still holds (a null object is no object).
                if (!r.nObjet) return sErreur = sLigne + " gave " + _sAffiche(r) + ": no object", false;
                if (!m_pilote.bHandle(r.nObjet)) return sErreur = "the object of " + sLigne + " was released", false;
                a = CArgumentPilote::Objet(r.nObjet);
                return true;
            // A date-time and a duration handed back as such: their 8 bytes.
            case 26: case 27: return bArgumentTemps(nType, r, a);
            // Kept apart from the integers so that the argument stays a boolean: passed on as a
            // value of any type it is typed 1, not 8.
            case 1: a = CArgumentPilote::Booleen(r.nEntier != 0); return true;
            case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 14:
                a = CArgumentPilote::Entier(r.nEntier);
                return true;
            case 12: a = CArgumentPilote::Reel(r.dReel); return true;
            case 16: case 110: case 121: case 130: a = CArgumentPilote::Texte(r.sTexte); return true;
            case 28: a = CArgumentPilote::Binaire(r.sOctets); return true;
            case 0: return sErreur = sLigne + " gave no result, no object nor value", false;
            default: return sErreur = "the result of " + sLigne + " cannot be an argument", false;
        }
    }
    // A number: an integer (decimal or 0x), or a real.
    if (t.find_first_of(".eE") != std::string::npos && t.find("0x") == std::string::npos) {
        // The test for "0x" keeps hexadecimal integers out of this branch: 0x1E contains an 'E'
        // and would otherwise be taken for a real.
        double d = 0;
        std::string sErreurReel;
        if (!bLitReel(t, 0, d, sErreurReel)) return sErreur = "not an argument: " + t, false;
        a = CArgumentPilote::Reel(d);
        return true;
    }
    int64_t n = 0;
    std::string sErreurEntier;
    if (!bLitEntier(t, 0x09, 0, n, sErreurEntier)) return sErreur = "not an argument: " + t, false;
    a = CArgumentPilote::Entier(n);
    return true;
}

bool CScript::_bLigneGate(const std::string& sReste, CResultatPilote& res, std::string& sErreur) {
    // "$n #p", "NULL #p", optionally followed by "= arg".
    size_t nFin = 0;
    // Stays null for "gate NULL #p"; the property is then asked of the gate without an object. A
    // "$n" whose object is null ends the same way, as _bObjetGate accepts it.
    void* pObjet = nullptr;
    std::string s = sSansBlancs(sReste);
    if (s.rfind("NULL", 0) == 0) {
        nFin = 4;
    } else if (const int n = nReference(s, nFin)) {
        if (!_bObjetGate(n, pObjet, sErreur)) return false;
    } else {
        return sErreur = "expected gate $n #property or gate NULL #property", false;
    }
    s = sSansBlancs(s.substr(nFin));
    int64_t nPropriete = 0;
    std::string sErreurEntier;
    if (s.empty() || s[0] != '#') return sErreur = "expected #<property number>", false;
    const size_t nEgal = s.find('=');
    // In "#12 = 5" the number is what lies between '#' and '='. The first '=' is the separator, so
    // a text value may contain others.
    const std::string sNumero = sSansBlancs(s.substr(1, nEgal == std::string::npos ? std::string::npos : nEgal - 1));
    if (!bLitEntier(sNumero, 0x08, 0, nPropriete, sErreurEntier)) return sErreur = "expected #<property number>", false;
    CArgumentPilote a;
    CAny* pclValeur = nullptr;
    if (nEgal != std::string::npos) {
        if (!_bArgument(sSansBlancs(s.substr(nEgal + 1)), a, sErreur)) return false;
        // An object, an image or NULL makes no such value and is refused here, before the gate or
        // the module is asked for.
        pclValeur = pCreeAnyArgument(a);
        if (!pclValeur) return sErreur = "the value must be a number, a text, a date, a time or a duration", false;
    } else {
        // For a read the value is made beforehand, as an integer 0, because the gate writes its
        // answer into an existing value.
        pclValeur = pCreeAnyEntier(0);
    }
    // The gate the shop hands out, and the error object of a module object
    // of the GUI module for its answer.
    auto* piGate = static_cast<IObjGate*>(Boutique()->pQueryProxy(OBJGATE_PROXY, OBJGATE_COMPOSANTE, OBJGATE_NOM, nullptr));
    bool bCharge = false;
    auto* piModule = static_cast<IKLLibrary*>(pQueryProxyComposante(OBJGATE_COMPOSANTE, 60, bCharge));
    CXError* pclErreur = piModule ? piModule->pclGetError() : nullptr;
    // One of the two may be there without the other, so what was obtained is given back piece by
    // piece, the value included.
    if (!piGate || !pclErreur) {
        LibereAny(pclValeur);
        if (piModule) piModule->Release();
        if (piGate) piGate->Release();
        return sErreur = "the GUI module's gate is not there", false;
    }
    // Clears what an earlier call may have left, so that the level read after the call belongs to
    // this one.
    EffaceErreurVM(pclErreur);
    const int n = static_cast<int>(nPropriete);
    const int b = nEgal != std::string::npos ? piGate->bSetPropriete(pObjet, n, *pclValeur, pclErreur)
                                              : piGate->bGetPropriete(pObjet, n, pclValeur, pclErreur);
    // Level 1 means no error, as in CResultatPilote::bErreur. The fields are copied before the
    // error is cleared, and it is cleared so that the next call does not find it. The line still
    // answers true: the error travels in res and is printed by _bExecuteLigne.
    if (nErreurU32(pclErreur, ERR_OFS_NIVEAU) != 1) {
        res.nErreurNiveau = nErreurU32(pclErreur, ERR_OFS_NIVEAU);
        res.nErreurCode = nErreurU32(pclErreur, ERR_OFS_CODE);
        res.sErreurMessage = sErreurTexte(pclErreur, ERR_OFS_MSG_UTILISATEUR);
        EffaceErreurVM(pclErreur);
    } else if (b && nEgal == std::string::npos) {
        // Read as type 31, so the result is printed and passed on by the type the gate put in the
        // value.
        bLitValeurModule(pclValeur, 31, res);
        res.nCode = 31;
    } else {
        // Reached by a write, or by a read the gate answered with 0. A write that succeeded prints
        // Vrai; an answer of 0 gives code 0 and prints "(no result)".
        res.nCode = b ? 1 : 0;
        res.nEntier = b;
    }
    // The value is released after bLitValeurModule has read it, and the module after the last use
    // of its error object.
    LibereAny(pclValeur);
    piModule->Release();
    piGate->Release();
    return true;
}

bool CScript::_bObjetGate(int n, void*& pObjet, std::string& sErreur) const {
    auto it = m_resultats.find(n);
    // An unknown line counts as type 0 and is refused together with the other types. The mask also
    // lets the gate's own kind through, since 0x1039 has 0x39, that is 57, as its low byte.
    const int nType = it == m_resultats.end() ? 0 : it->second.nCode & 0xFF;
    if (nType != 57 && nType != 140) return sErreur = "line " + std::to_string(n) + " gave no object with code", false;
    if (m_lignesLiberees.count(n) || (it->second.nObjet && !m_pilote.bHandle(it->second.nObjet)))
        return sErreur = "the object of line " + std::to_string(n) + " was released", false;
    // An "object", "column" or "sub" line keeps the gate's own pointer (as
    // a handle of the gate's kind). A call's result is a handle of the driver: an
    // object with code (57) is the interface the module hands out, whose
    // slot 2 is its object.
    if (!it->second.nObjet) {
        // May be null when the earlier line found nothing. The answer is still true, and the
        // caller decides: object, column and sub lines refuse a null object, the gate line passes
        // it on.
        pObjet = it->second.pObjet;
    } else {
        // Handles of the gate's own kind and controls are used as they are. The test below
        // compares the full kind with 57, so a pointer that is already the gate's object is not
        // converted a second time.
        pObjet = m_pilote.pPointeur(it->second.nObjet);
        // Only the GUI module's faces are read, and only once it is there
        // (without its gate the line goes no further).
        if (IObjGate* piGate = m_pilote.nCodePointeur(it->second.nObjet) == 57 && pObjet ? piGateGUI() : nullptr) {
            // The gate was asked for to know that it is there; its reference goes back before the
            // face is read.
            piGate->Release();
            pObjet = pObjetDeFaceGUI(pObjet);
        }
    }
    return true;
}

bool CScript::_bLigneObjet(const std::string& sReste, CResultatPilote& res, std::string& sErreur) {
    // "\"name\"" or "$n \"name\"".
    std::string s = sSansBlancs(sReste);
    // Null for the form with a name alone: the name is then looked up without a context object.
    void* pContexte = nullptr;
    size_t nFin = 0;
    if (const int n = nReference(s, nFin)) {
        if (!_bObjetGate(n, pContexte, sErreur)) return false;
        if (!pContexte) return sErreur = "line " + std::to_string(n) + " gave object with code null", false;
        s = sSansBlancs(s.substr(nFin));
    }
    std::string sNom;
    if (s.empty() || s[0] != '"' || !bLitGuillemets(s, 0, sNom, nFin) || nFin != s.size())
        return sErreur = "expected object \"name\" or object $n \"name\"", false;
    IObjGate* piGate = piGateGUI();
    if (!piGate) return sErreur = "the GUI module's gate is not there", false;
    const std::wstring wNom = sVersLarge(sNom);
    // The code is set whether or not the name is found. An unknown name gives a null pObjet, the
    // line succeeds and prints "object with code null".
    res.nCode = 57;
    res.pObjet = piGate->pclGetObjectFromName(wNom.c_str(), pContexte);
    piGate->Release();
    return true;
}

bool CScript::_bObjetEtIndice(const std::string& sReste, const char* pszForme, int& n, void*& pObjet, int& nIndice,
                              std::string& sErreur) const {
    // "$n [i]".
    std::string s = sSansBlancs(sReste);
    size_t nFin = 0;
    // n is also an output, set before anything is checked, because the callers name the line in
    // their own messages.
    n = nReference(s, nFin);
    if (!n) return sErreur = std::string("expected ") + pszForme, false;
    if (!_bObjetGate(n, pObjet, sErreur)) return false;
    if (!pObjet) return sErreur = "line " + std::to_string(n) + " gave object with code null", false;
    s = sSansBlancs(s.substr(nFin));
    // Read as 64 bits and compared with the limits of an int before it is narrowed; 4294967297
    // would otherwise quietly become index 1.
    int64_t nLu = 0;
    std::string sErreurEntier;
    if (s.size() < 3 || s[0] != '[' || s.back() != ']' ||
        !bLitEntier(sSansBlancs(s.substr(1, s.size() - 2)), 0x08, 0, nLu, sErreurEntier) || nLu < INT32_MIN ||
        nLu > INT32_MAX)
        return sErreur = std::string("expected ") + pszForme + " with a 32-bit index", false;
    nIndice = static_cast<int>(nLu);
    return true;
}

bool CScript::_bEstTable(void* pObjet) const {
    // The object's Type (property 2) through the gate: 9 for a table.
    int nType = 0;
    // An object whose type the gate cannot answer counts as no table, since the caller goes on to
    // use slots that belong to a table's interface.
    return bTypeObjetGUI(pObjet, nType) && nType == TYPE_TABLE;
}

bool CScript::_bLigneColonne(const std::string& sReste, CResultatPilote& res, std::string& sErreur) {
    int n = 0, nIndice = 0;
    void* pObjet = nullptr;
    if (!_bObjetEtIndice(sReste, "column $n [index]", n, pObjet, nIndice, sErreur)) return false;
    // This test must come before the slot call below: slot 230, two pointers before the face, has
    // this meaning for a table alone.
    if (!_bEstTable(pObjet)) return sErreur = "the object of line " + std::to_string(n) + " is no table", false;
    void* piFace = pFaceTypeGUI(TYPE_TABLE, pObjet);
    if (!piFace) return sErreur = "the object of line " + std::to_string(n) + " has no interface", false;
    // The table's interface (IChampTable) starts two pointers before the
    // face; its slot 230 is the column's interface (a face, with a
    // reference), null for a number outside the columns.
    void* piTable = static_cast<void**>(piFace) - 2;
    void** vt = *static_cast<void***>(piTable);
    void* piColonne = reinterpret_cast<void* (*)(void*, int)>(vt[230])(piTable, nIndice);
    res.nCode = 57;
    // The column comes back as a face with a reference, while the result keeps the object behind
    // it without one. The object is therefore read first and the face released after.
    if (piColonne) {
        res.pObjet = pObjetDeFaceGUI(piColonne);
        LibereFaceGUI(piColonne);
    }
    // Released last, because piTable is an address computed from this face. When no column was
    // answered, the result is a null object and the line still succeeds.
    LibereFaceGUI(piFace);
    return true;
}

bool CScript::_bLigneSous(const std::string& sReste, CResultatPilote& res, std::string& sErreur) {
    // "$n [i]", or "$n [\"text\"]" for a control that takes a value.
    std::string s = sSansBlancs(sReste);
    size_t nFin = 0;
    const int n = nReference(s, nFin);
    void* pObjet = nullptr;
    if (!n) return sErreur = "expected sub $n [index]", false;
    if (!_bObjetGate(n, pObjet, sErreur)) return false;
    if (!pObjet) return sErreur = "line " + std::to_string(n) + " gave object with code null", false;
    s = sSansBlancs(s.substr(nFin));
    if (s.size() < 3 || s[0] != '[' || s.back() != ']') return sErreur = "expected sub $n [index]", false;
    CArgumentPilote a;
    // The subscript is read like an argument of a call, so it may be a "$n" too. Whether an
    // integer or another value is wanted is known after the object has been asked, further down.
    if (!_bArgument(sSansBlancs(s.substr(1, s.size() - 2)), a, sErreur)) return false;
    const bool bIndice = a.eGenre == CArgumentPilote::ENTIER && a.n >= INT32_MIN && a.n <= INT32_MAX;
    // A sub line's answer is a cell, whose aggregate has no object-with-code
    // table: it takes no subscript here.
    if (m_lignesSous.count(n)) return sErreur = "line " + std::to_string(n) + " gave a cell: no subscript", false;
    bool bCharge = false;
    auto* piModule = static_cast<IKLLibrary*>(pQueryProxyComposante(OBJGATE_COMPOSANTE, 60, bCharge));
    // Without the module there is no error object to pass, and piFace below stays null, which ends
    // the line with "has no interface".
    CXError* pclErreur = piModule ? piModule->pclGetError() : nullptr;
    // A table column answers the code of its kind (from 20001); a control
    // its type id.
    int nType = 0;
    // When the type cannot be read, bControle stays false and the object is tried as a column.
    const bool bType = bTypeObjetGUI(pObjet, nType);
    // A window (type 1) holds its interfaces in another order: no subscript.
    if (bType && nType < 2) {
        if (piModule) piModule->Release();
        return sErreur = "the object of line " + std::to_string(n) + " takes no subscript", false;
    }
    // Type 56 and the codes from 20000 up are columns; from 2 up, the other types are controls. A
    // control's face is asked for under its own type, a column's under TYPE_COLONNE: code 20001 is
    // never passed to pFaceTypeGUI.
    const bool bControle = bType && nType != TYPE_COLONNE && nType < 20000;
    void* piFace = pclErreur ? pFaceTypeGUI(bControle ? nType : TYPE_COLONNE, pObjet) : nullptr;
    if (!piFace) {
        if (piModule) piModule->Release();
        return sErreur = "the object of line " + std::to_string(n) + " has no interface", false;
    }
    // The object-with-code table is the pointer before the face (of a
    // column's aggregate as of a control's). A control whose sub-object
    // operation (slot 30) is 3 takes the subscript as a value (slot 32);
    // otherwise slot 9 makes the sub-object of an index. Either answers the
    // object with its reference, or null with the error filled.
    EffaceErreurVM(pclErreur);
    void* piTable = static_cast<void**>(piFace) - 1;
    void** vt = *static_cast<void***>(piTable);
    // A column is not asked through slot 30; 1 stands for any operation other than 3 and leads to
    // the index form.
    const int nOperation = bControle ? reinterpret_cast<int (*)(void*)>(vt[30])(piTable) : 1;
    void* pSous = nullptr;
    if (nOperation == 3) {
        // The value is used during the call and released right after it. An object, an image or
        // NULL makes none: slot 32 is then not called and the message ends the line below.
        CAny* pclValeur = pCreeAnyArgument(a);
        if (pclValeur) pSous = reinterpret_cast<void* (*)(void*, const CAny&, CXError*)>(vt[32])(piTable, *pclValeur, pclErreur);
        LibereAny(pclValeur);
        if (!pclValeur) sErreur = "the subscript must be a number or a text";
    } else if (bIndice) {
        pSous = reinterpret_cast<void* (*)(void*, int, CXError*)>(vt[9])(piTable, static_cast<int>(a.n), pclErreur);
    } else {
        sErreur = "expected sub $n [index] with a 32-bit index";
    }
    // From here on piTable must not be used: it is an address computed from this face.
    LibereFaceGUI(piFace);
    // sErreur doubles as the sign that no call was made, so it must be empty when the method is
    // entered; _bExecuteLigne passes a fresh string.
    if (!sErreur.empty()) {
        piModule->Release();
        return false;
    }
    // The sub-object came with a reference that the script now owns. It is kept here until a
    // release line or the destructor gives it back.
    if (pSous) m_sousObjets.push_back(pSous);
    if (nErreurU32(pclErreur, ERR_OFS_NIVEAU) != 1) {
        res.nErreurNiveau = nErreurU32(pclErreur, ERR_OFS_NIVEAU);
        res.nErreurCode = nErreurU32(pclErreur, ERR_OFS_CODE);
        res.sErreurMessage = sErreurTexte(pclErreur, ERR_OFS_MSG_UTILISATEUR);
        EffaceErreurVM(pclErreur);
    }
    piModule->Release();
    // Set even when the call raised an error or answered null. The line counts as made, and the
    // caller prints the error from res.
    res.nCode = 57;
    res.pObjet = pSous;
    return true;
}

bool CScript::_bLigneLibere(const std::string& sReste, std::string& sErreur) {
    // "$n": the object of line n is given back; the line's result is no
    // argument any more.
    const std::string s = sSansBlancs(sReste);
    size_t nFin = 0;
    const int n = nReference(s, nFin);
    if (!n || nFin != s.size()) return sErreur = "expected release $n", false;
    auto it = m_resultats.find(n);
    if (it == m_resultats.end()) return sErreur = "no result on line " + std::to_string(n), false;
    if (m_lignesLiberees.count(n)) return sErreur = "the object of line " + std::to_string(n) + " was already released", false;
    const CResultatPilote& r = it->second;
    const int nType = r.nCode & 0xFF;
    // A multiple value is refused even when it contains an object. The test on nObjet covers null
    // objects, which have no handle to give back.
    if (r.nCode == CHostResultat::kCODE_MULTIPLE || (nType != 111 && nType != 57 && nType != 139 && nType != 140) ||
        !r.nObjet)
        return sErreur = "line " + std::to_string(n) + " gave no object", false;
    // A sub line's cell: the script's reference goes back now.
    if (m_lignesSous.count(n)) {
        // Searches for the pointer, releases it through its face as the destructor does, and takes
        // it out of the list, or the destructor would give the same reference back a second time.
        // The break must follow the erase, which makes the iterator invalid.
        for (auto itSous = m_sousObjets.begin(); itSous != m_sousObjets.end(); ++itSous) {
            if (*itSous != r.pObjet) continue;
            if (void* piFace = pFaceTypeGUI(TYPE_COLONNE, r.pObjet)) {
                LibereFaceGUI(piFace);
                LibereFaceGUI(piFace);
            }
            m_sousObjets.erase(itSous);
            break;
        }
    }
    m_pilote.Libere(r.nObjet);
    // The result itself stays in m_resultats; this mark is what makes later uses answer "was
    // released", a clearer message than "no result".
    m_lignesLiberees.insert(n);
    return true;
}

bool CScript::_bArguments(const std::string& sListe, std::vector<CArgumentPilote>& args, std::string& sErreur) const {
    // On a refusal args is left with the arguments read so far; the callers make no call in that
    // case.
    args.clear();
    for (const std::string& p : Decoupe(sListe)) {
        CArgumentPilote a;
        if (!_bArgument(p, a, sErreur)) return false;
        args.push_back(std::move(a));
    }
    return true;
}

std::string CScript::_sAffiche(const CResultatPilote& r) const {
    if (r.nCode == CHostResultat::kCODE_MULTIPLE) {
        // A multiple value: its elements in order, "(\"name\", control)".
        std::string s = "(";
        for (size_t i = 0; i < r.valeurs.size(); ++i) {
            // The elements are plain CHostResultat values without a handle, so the handle is
            // joined to each from objetsMultiple at the same index. This lets the recursive call
            // print the class of an object element.
            CResultatPilote e;
            static_cast<CHostResultat&>(e) = r.valeurs[i];
            e.nObjet = i < r.objetsMultiple.size() ? r.objetsMultiple[i] : 0;
            s += (i ? ", " : "") + _sAffiche(e);
        }
        return s + ")";
    }
    switch (r.nCode & 0xFF) {
        case 0: return "(no result)";
        case 1: return r.nEntier ? "Vrai" : "Faux";
        case 12: return sReel(r.dReel);
        // A negative count stands for a null array, which is printed differently from an array of
        // 0 elements.
        case 112: return r.nEntier < 0 ? "array null" : "array of " + std::to_string(r.nEntier) + " element(s)";
        case 16: case 121: case 122: case 130: return sCite(r.sTexte);
        case 17: return sCite(std::wstring(1, static_cast<wchar_t>(r.nEntier & 0xFF)));
        case 19: return "a" + sCite(sVersLarge(r.sOctets));
        case 26: return sDateHeure(r.nEntier);
        case 27: return sDuree(r.nEntier);
        case 28: return sHexOctets(r.sOctets);
        case 30:
            // The file's name is preferred; a memo without one is described by the size of its
            // bytes.
            if (!r.sTexte.empty()) return "image memo " + sCite(r.sTexte);
            return "image memo, " + std::to_string(r.sOctets.size()) + " byte(s)";
        // An object line's result carries its pointer in pObjet, a call's result a handle in
        // nObjet, so either one means there is an object.
        case 57: return r.nObjet || r.pObjet ? "object with code" : "object with code null";
        case 139: return r.nObjet ? "break or widget" : "break or widget null";
        case 140: return r.nObjet ? "control" : "control null";
        // A procedure member (0x8D), by pointer.
        case 0x8D: return r.pObjet ? "procedure" : "procedure null";
        case 111: {
            if (!r.nObjet) return "object null";
            const int c = m_pilote.nClasseObjet(r.nObjet);
            // A class index of -1 means the type belongs to another module; its identifier is
            // shown in place of a class name.
            return "object " + (c >= 0 ? m_pilote.sNomClasse(c) : m_pilote.sTypeObjet(r.nObjet));
        }
        case 31:
        case 73: {
            // Prints the value's type, then the value: "any 8: 5". The type is printed because the
            // same digits may come from different types. Bit 0x100 is Null, and the type is still
            // shown with it.
            const int nType = r.wTypeAny & 0xFF;
            std::string s = "any " + std::to_string(nType) + ": ";
            if (r.wTypeAny & 0x100) return s + "Null";
            switch (nType) {
                case 1: return s + (r.nEntier ? "Vrai" : "Faux");
                case 11: case 12: return s + sReel(r.dReel);
                case 16: case 20: case 81: case 110: case 148: case 149: return s + sCite(r.sTexte);
                case 17: case 18: case 19: return s + "a" + sCite(sVersLarge(r.sOctets));
                case 28: case 29: return s + sHexOctets(r.sOctets);
                case 24: return s + sDateChiffres(r.sTexte);
                case 25: return s + sHeureChiffres(r.sTexte);
                // The same digits as types 24 and 25, held here as 8-bit text, so they are widened
                // before they are formatted.
                case 128: return s + sDateChiffres(sVersLarge(r.sOctets));
                case 129: return s + sHeureChiffres(sVersLarge(r.sOctets));
                case 26: return s + sDateHeure(r.nEntier);
                case 27: return s + sDuree(r.nEntier);
                case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 14:
                    return s + std::to_string(r.nEntier);
                default: return s + "(not shown)";
            }
        }
        default: return std::to_string(r.nEntier);
    }
}

CScript::~CScript() {
    // The registered functions hold this script's address, so they are withdrawn from the machine
    // before the script goes away; an event fired later would run on a destroyed object.
    for (const auto& [nIdentite, nEvenement] : m_codes) VM().EffaceCode(nIdentite, nEvenement);
    // Through each one's face: the reference the face comes with, then the
    // sub-object's own (a cell goes with it; a sibling column the table
    // still holds stays).
    for (void* p : m_sousObjets) {
        if (void* piFace = pFaceTypeGUI(TYPE_COLONNE, p)) {
            LibereFaceGUI(piFace);
            LibereFaceGUI(piFace);
        }
    }
}

void CScript::_EnregistreCode(uint64_t nIdentite, int nEvenement, const std::string& sNom, CLignesCode lignes) {
    // The lines are held by a shared pointer because the machine stores a std::function, which may
    // be copied: copies then share one list, and it lives as long as one of them does.
    auto pLignes = std::make_shared<const CLignesCode>(std::move(lignes));
    VM().EnregistreCodeIdentite(nIdentite, nEvenement, [this, sNom, nEvenement, pLignes](CHostExecutionCode&) {
        return _nExecuteCode(sNom, nEvenement, *pLignes);
    });
    // The destructor's list of what to withdraw from the machine.
    m_codes.emplace_back(nIdentite, nEvenement);
}

int CScript::_nExecuteCode(const std::string& sNom, int nEvenement, const CLignesCode& lignes) {
    // Printed where the line that made the module run the code prints.
    std::ostringstream clPerdu;
    // Three choices in order: the stream of the script line now running, then m_pSortieCode, then
    // a local stream whose text is dropped. An event can thus run its lines when no script line is
    // active.
    std::ostream& out = m_pSortie ? *m_pSortie : m_pSortieCode ? *m_pSortieCode : clPerdu;
    // Raised while the lines run, so that _bExecuteLigne refuses "code", "end" and "serve" inside
    // event code.
    ++m_nProfondeurCode;
    int k = 0;
    for (const auto& [nLigne, sTexte] : lignes) {
        ++k;
        // The label shows where the line comes from. Lines typed in the script keep their number;
        // served lines are registered with number 0 and are labelled by name, event and rank, as
        // "Name:16:2" for the second line of event 16.
        const std::string sEtiquette =
            "  " + (nLigne > 0 ? std::to_string(nLigne)
                               : sNom + ":" + std::to_string(nEvenement) + ":" + std::to_string(k));
        // A failed line does not stop the ones after it. As the answer to the machine is always 1,
        // the failure is remembered in m_bEchecCode and turns up in the result of bExecute.
        if (!_bExecuteLigne(nLigne, sEtiquette, sTexte, out)) m_bEchecCode = true;
    }
    --m_nProfondeurCode;
    return 1;
}

bool CScript::_bLigneServe(const std::string& sReste, std::string& sResultat, std::string& sErreur) {
    const std::string s = sSansBlancs(sReste);
    std::string sDossier;
    size_t nFin = 0;
    if (s.empty() || s[0] != '"' || !bLitGuillemets(s, 0, sDossier, nFin) || nFin != s.size())
        return sErreur = "expected serve \"folder\"", false;
    if (!bChargeElementsCompiles(sDossier, sErreur)) return false;
    // Done after the elements are loaded and before their codes are registered. Without the GUI
    // module it does nothing, and the line can still succeed.
    DonneVMApplicationGUI();
    const std::vector<CCodeLignes> codes = CodesLignesElements();
    for (const CCodeLignes& c : codes) {
        CLignesCode lignes;
        // Number 0 marks a line that is not in the script: its result is not kept, so "$n" cannot
        // name it.
        for (const std::wstring& l : c.lignes) lignes.emplace_back(0, sVersUTF8(l));
        _EnregistreCode(c.nIdentite, c.nEvenement, sVersUTF8(c.sNomComplet), std::move(lignes));
    }
    sResultat = "served " + sCite(sVersLarge(sDossier)) + ", " + std::to_string(codes.size()) + " event code(s)";
    return true;
}

bool CScript::_bLigneCode(int nLigne, const std::string& sReste, std::string& sErreur) {
    const std::string s = sSansBlancs(sReste);
    const size_t nEspace = s.find_first_of(" \t");
    int64_t nEvenement = 0;
    std::string sErreurEntier;
    // The name ends at the first blank, so it cannot contain one itself. The number is read as 64
    // bits and limited to 0 to 65535 before it is narrowed.
    if (nEspace == std::string::npos || !bLitEntier(sSansBlancs(s.substr(nEspace)), 0x08, 0, nEvenement, sErreurEntier) ||
        nEvenement < 0 || nEvenement > 0xFFFF)
        return sErreur = "expected code <full name> <event number>", false;
    auto p = std::make_unique<CCodeEnCours>();
    p->nLigne = nLigne;
    p->sNom = s.substr(0, nEspace);
    p->nEvenement = static_cast<int>(nEvenement);
    // The identity is looked up now and not at "end", and m_pCode is set after it. When the name
    // is unknown the block is not opened: the lines that follow run as ordinary lines and "end"
    // reports "end without code".
    if (!bIdentiteObjet(sVersLarge(p->sNom), p->nIdentite))
        return sErreur = "no object " + p->sNom + " in the served side table", false;
    m_pCode = std::move(p);
    return true;
}

bool CScript::bExecuteLigne(int nLigne, const std::string& sLigne, std::ostream& out) {
    return _bExecuteLigne(nLigne, std::to_string(nLigne), sLigne, out);
}

bool CScript::_bExecuteLigne(int nLigne, const std::string& sEtiquette, const std::string& sLigneBrute,
                             std::ostream& out) {
    std::string sLigne = sSansBlancs(sLigneBrute);
    const std::string sNo = sEtiquette + ": ";
    // Inside a code block every line is the code's, up to "end".
    if (m_pCode) {
        if (sLigne != "end") {
            // Stored with its own number, which it gets again as label and as key of its result
            // when the event runs it. Nothing is parsed yet, so a mistake in the line shows when
            // the code runs.
            if (!sLigne.empty() && sLigne[0] != '#') m_pCode->lignes.emplace_back(nLigne, sLigne);
            return true;
        }
        // Moving the block out leaves m_pCode null, so the next line is read as an ordinary line
        // again.
        const std::unique_ptr<CCodeEnCours> p = std::move(m_pCode);
        out << sNo << "code of " << p->sNom << " for event " << p->nEvenement << ", " << p->lignes.size()
            << " line(s)\n";
        _EnregistreCode(p->nIdentite, p->nEvenement, p->sNom, p->lignes);
        return true;
    }
    if (sLigne.empty() || sLigne[0] == '#') return true;
    // Running a line can make the module fire an event whose code runs further lines through this
    // same method, so the former stream is remembered. The small struct puts it back on whichever
    // return is taken.
    std::ostream* const pSortieAvant = m_pSortie;
    m_pSortie = &out;
    struct CRetablit {
        std::ostream*& r;
        std::ostream* p;
        ~CRetablit() { r = p; }
    } clRetablit{m_pSortie, pSortieAvant};
    bool bAttendErreur = false;
    if (sLigne[0] == '!') {
        bAttendErreur = true;
        sLigne = sSansBlancs(sLigne.substr(1));
        if (sLigne.empty()) {
            out << sNo << "cannot run: nothing after !\n";
            return false;
        }
    }
    // A command of the host: its refusal is the error a "!" line expects.
    if (!m_commandes.empty()) {
        // The first word, up to a blank, is looked up before the built-in words, so a command
        // registered by the host under the name of a built-in one takes its place.
        const size_t nBlanc = sLigne.find(' ');
        auto it = m_commandes.find(sLigne.substr(0, nBlanc));
        if (it != m_commandes.end()) {
            std::string sResultat, sErreur;
            if (!it->second(nBlanc == std::string::npos ? std::string() : sSansBlancs(sLigne.substr(nBlanc)), sResultat,
                            sErreur)) {
                out << sNo << "cannot run: " << sErreur << "\n";
                // A refused command passes under "!" and fails otherwise. Commands leave nothing
                // in m_resultats.
                return bAttendErreur;
            }
            out << sNo << sResultat << "\n";
            if (bAttendErreur) {
                out << sNo << "expected an error\n";
                return false;
            }
            return true;
        }
    }
    if (sLigne == "end" || sLigne.rfind("code ", 0) == 0 || sLigne.rfind("serve ", 0) == 0) {
        // These lines return before results are stored, so "$n" cannot refer to them.
        std::string sErreur, sResultat;
        bool bOk = false;
        // A block opened by event code would swallow the lines that come after it, in the code and
        // then in the script.
        if (m_nProfondeurCode > 0) sErreur = "not inside event code";
        else if (sLigne == "end") sErreur = "end without code";
        else if (sLigne[0] == 'c') bOk = _bLigneCode(nLigne, sLigne.substr(5), sErreur);
        else bOk = _bLigneServe(sLigne.substr(6), sResultat, sErreur);
        if (!bOk) {
            out << sNo << "cannot run: " << sErreur << "\n";
            return false;
        }
        if (!sResultat.empty()) out << sNo << sResultat << "\n";
        return true;
    }
    CResultatPilote res;
    std::string sErreur;
    bool bOk = false;
    bool bFait = false;  // the line was understood and the call made
    std::vector<int> elements;
    std::vector<std::string> valeurs;  // [*].Property: one value per element
    bool bParcours = false;
    // Handle of the language object a line gave, or 0 when the line is unknown, was released, or
    // gave something other than code 111. Controls and objects with code are thus refused by copy,
    // reset and the member syntax.
    auto objet = [&](const std::string& s, size_t& nFin) -> int {
        const int n = nReference(s, nFin);
        auto it = m_resultats.find(n);
        return it != m_resultats.end() && (it->second.nCode & 0xFF) == 111 && !m_lignesLiberees.count(n)
                   ? it->second.nObjet
                   : 0;
    };
    size_t nFin = 0;
    if (sLigne.rfind("new ", 0) == 0) {
        bOk = m_pilote.bCree(sSansBlancs(sLigne.substr(4)), res, sErreur);
        bFait = true;
    } else if (sLigne.rfind("save ", 0) == 0) {
        std::string sReste = sSansBlancs(sLigne.substr(5));
        const int nImage = nReference(sReste, nFin);
        auto it = m_resultats.find(nImage);
        sReste = sSansBlancs(sReste.substr(nFin));
        std::string sChemin;
        size_t nFinChemin = 0;
        // Whether the handle really is an Image is left to bSauveImagePNG, which refuses it with a
        // message; here it has to be a handle and a complete quoted path.
        if (it == m_resultats.end() || !it->second.nObjet || sReste.empty() || sReste[0] != '"' ||
            !bLitGuillemets(sReste, 0, sChemin, nFinChemin) || nFinChemin != sReste.size()) {
            sErreur = "expected save $n \"file.png\" with a line that gave an Image";
        } else {
            bOk = m_pilote.bSauveImagePNG(it->second.nObjet, sVersLarge(sChemin), sErreur);
            bFait = true;
        }
    } else if (sLigne.rfind("copy ", 0) == 0 || sLigne.rfind("reset ", 0) == 0) {
        const bool bCopie = sLigne[0] == 'c';
        std::string sReste = sSansBlancs(sLigne.substr(bCopie ? 5 : 6));
        const int nCible = objet(sReste, nFin);
        sReste = sSansBlancs(sReste.substr(nFin));
        const int nSource = bCopie ? objet(sReste, nFin) : 0;
        // For copy, nFin now belongs to the second reference and must reach the end of the text;
        // for reset, nothing may remain after the first.
        if (!nCible || (bCopie && (!nSource || nFin != sReste.size())) || (!bCopie && !sReste.empty())) {
            sErreur = "expected " + std::string(bCopie ? "copy $n $m" : "reset $n") + " with lines that gave objects";
        } else {
            bOk = bCopie ? m_pilote.bCopie(nCible, nSource, res, sErreur) : m_pilote.bRAZ(nCible, res, sErreur);
            bFait = true;
        }
    } else if (sLigne.rfind("gate ", 0) == 0) {
        bOk = _bLigneGate(sLigne.substr(5), res, sErreur);
        // False when the line could not be read or the gate was not there. An error raised by the
        // gate comes back as true with res filled, which is what lets "!" expect it.
        bFait = bOk;
    } else if (sLigne.rfind("object ", 0) == 0) {
        bOk = bFait = _bLigneObjet(sLigne.substr(7), res, sErreur);
    } else if (sLigne.rfind("sub ", 0) == 0) {
        bOk = bFait = _bLigneSous(sLigne.substr(4), res, sErreur);
        // Remembered by line number so that a later sub line refuses this cell as its object and a
        // release line gives back the script's reference.
        if (bFait) m_lignesSous.insert(nLigne);
    } else if (sLigne.rfind("column ", 0) == 0) {
        bOk = bFait = _bLigneColonne(sLigne.substr(7), res, sErreur);
    } else if (sLigne.rfind("release ", 0) == 0) {
        bOk = bFait = _bLigneLibere(sLigne.substr(8), sErreur);
    } else if (sLigne.rfind("error_mode ", 0) == 0) {
        int64_t nMode = 0;
        std::string sErreurEntier;
        if (!bLitEntier(sSansBlancs(sLigne.substr(11)), 0x08, 0, nMode, sErreurEntier)) {
            sErreur = "expected error_mode <integer>";
        } else {
            VM().SetModeGestionErreur(static_cast<int>(nMode));
            res.nCode = 8;
            res.nEntier = nMode;
            bOk = bFait = true;
        }
    } else if (sLigne[0] == '$' && bElementTableau(sLigne)) {
        // "$n[i]": element i of the array line n gave, as an object.
        size_t nFinRef = 0;
        const int nRef = nReference(sLigne, nFinRef);
        auto it = m_resultats.find(nRef);
        int64_t n = -1;
        std::string sErreurEntier;
        // In "$12[3]" nFinRef is 3 and the size 6, so the index starts at 4 and is 6 - 3 - 2 = 1
        // character long.
        const std::string sIndice = sSansBlancs(sLigne.substr(nFinRef + 1, sLigne.size() - nFinRef - 2));
        if (it == m_resultats.end() || (it->second.nCode & 0xFF) != 112) {
            sErreur = "line " + std::to_string(nRef) + " gave no array";
        } else if (!bLitEntier(sIndice, 0x08, 0, n, sErreurEntier) || n < 0 || n >= it->second.nEntier) {
            sErreur = "no element [" + sIndice + "] in the array of line " + std::to_string(nRef);
        } else if (static_cast<size_t>(n) >= it->second.objetsTableau.size() || !it->second.objetsTableau[n] ||
                   !m_pilote.bHandle(it->second.objetsTableau[n])) {
            sErreur = "element [" + sIndice + "] of line " + std::to_string(nRef) + " is no object";
        } else {
            // The result shares the array's own handle; no new one is made. Once this line is
            // released, the same element of the array is refused too, by the bHandle test above.
            res.nCode = 111;
            res.nObjet = it->second.objetsTableau[static_cast<size_t>(n)];
            bOk = bFait = true;
        }
    } else if (sLigne[0] == '$') {
        const int nObjet = objet(sLigne, nFin);
        size_t i = nFin;
        size_t nFinRef = 0;
        const int nRef = nReference(sLigne, nFinRef);
        // Asked after the handle is known to be missing, to tell a released object from a line
        // that gave none.
        if (!nObjet && m_lignesLiberees.count(nRef)) {
            sErreur = "the object of line " + std::to_string(nRef) + " was released";
        } else if (!nObjet) {
            sErreur = "the line referred to gave no object";
        } else if (i >= sLigne.size() || sLigne[i] != '.') {
            sErreur = "expected $n.member";
        } else {
            // From the character after the point, the name runs up to the first character
            // bCaractereNom refuses; what follows the name decides between method call, append,
            // subscript, read and write.
            size_t j = ++i;
            while (j < sLigne.size() && bCaractereNom(sLigne[j])) ++j;
            const std::string sNom = sLigne.substr(i, j - i);
            const std::string sReste = sSansBlancs(sLigne.substr(j));
            CArgumentPilote a;
            std::vector<CArgumentPilote> args;
            if (sNom.empty()) {
                sErreur = "expected a member name";
            } else if (!sReste.empty() && sReste[0] == '(') {
                // bFait is set once the arguments were read and the call made. When they cannot be
                // read it stays false and the line ends as "cannot run".
                if (sReste.back() != ')') sErreur = "expected ')' at the end";
                else if (_bArguments(sReste.substr(1, sReste.size() - 2), args, sErreur))
                    bOk = m_pilote.bMethode(nObjet, sNom, args, res, sErreur), bFait = true;
            } else if (sReste.rfind("+=", 0) == 0) {
                if (_bArgument(sSansBlancs(sReste.substr(2)), a, sErreur))
                    bOk = m_pilote.bAjouteElement(nObjet, sNom, a, res, sErreur), bFait = true;
            } else if (!sReste.empty() && sReste[0] == '[') {
                const size_t nFerme = sReste.find(']');
                // "?" stands in when the bracket is not closed: it is neither empty nor "*", so
                // the line cannot be taken for a count or for a list of elements.
                const std::string sIndice = nFerme != std::string::npos ? sSansBlancs(sReste.substr(1, nFerme - 1)) : "?";
                const std::string sSuite = nFerme != std::string::npos ? sReste.substr(nFerme + 1) : std::string();
                int64_t n = 0;
                std::string sErreurEntier;
                // k starts after the point and runs over the property's name. For ".Nom" it ends
                // at 4, the size of the text; ".Nom.X" stops at 4 as well, short of the end, and
                // is refused just below.
                size_t k = 1;
                while (k < sSuite.size() && bCaractereNom(sSuite[k])) ++k;
                if (!sSuite.empty() && (sIndice != "*" || sSuite[0] != '.' || k == 1 || k != sSuite.size())) {
                    sErreur = "expected [], [*], [index] or [*].Property";
                } else if (!sSuite.empty()) {
                    // Every element's property, read during the element's step.
                    const std::string sPropriete = sSuite.substr(1);
                    bOk = m_pilote.bParcourt(
                        nObjet, sNom,
                        [&](int nElement, CResultatPilote& r, std::string& sErreurPropriete) {
                            // The element's handle is valid for its step, so the property is read
                            // first and the handle released at once, whether or not the read
                            // succeeded; a long walk does not pile up handles. Answering false
                            // stops the walk.
                            const bool b = m_pilote.bLitPropriete(nElement, sPropriete, r, sErreurPropriete);
                            m_pilote.Libere(nElement);
                            if (b) valeurs.push_back(_sAffiche(r));
                            return b;
                        },
                        res, sErreur);
                    bFait = bParcours = true;
                } else if (sIndice.empty()) {
                    int nNb = 0;
                    // The count is printed from res; nNb is there because the call asks for it.
                    bOk = m_pilote.bNbElement(nObjet, sNom, nNb, res, sErreur), bFait = true;
                } else if (sIndice == "*") {
                    bOk = m_pilote.bElements(nObjet, sNom, elements, res, sErreur), bFait = true;
                } else if (bLitEntier(sIndice, 0x08, 0, n, sErreurEntier)) {
                    bOk = m_pilote.bElement(nObjet, sNom, static_cast<int>(n), res, sErreur), bFait = true;
                } else {
                    sErreur = "expected [], [*] or [index]";
                }
            } else if (sReste.empty()) {
                bOk = m_pilote.bLitPropriete(nObjet, sNom, res, sErreur), bFait = true;
            } else if (sReste.rfind(":=", 0) == 0 || sReste[0] == '=') {
                // ":=" goes through the direct setter, "=" through the ordinary one; the two forms
                // differ by one character in what is skipped before the value.
                const bool bDirect = sReste[0] == ':';
                if (_bArgument(sSansBlancs(sReste.substr(bDirect ? 2 : 1)), a, sErreur))
                    bOk = m_pilote.bEcritPropriete(nObjet, sNom, a, bDirect, res, sErreur), bFait = true;
            } else {
                sErreur = "cannot read the line";
            }
        }
    } else {
        size_t j = 0;
        while (j < sLigne.size() && bCaractereNom(sLigne[j])) ++j;
        const std::string sNom = sLigne.substr(0, j);
        const std::string sReste = sSansBlancs(sLigne.substr(j));
        std::vector<CArgumentPilote> args;
        // Two characters are the least, "()", so that substr below removes both parentheses
        // without its length going below zero.
        if (sNom.empty() || sReste.size() < 2 || sReste[0] != '(' || sReste.back() != ')') {
            sErreur = "expected Function(arguments)";
        } else if (_bArguments(sReste.substr(1, sReste.size() - 2), args, sErreur)) {
            bOk = m_pilote.bAppelle(sNom, args, res, sErreur);
            bFait = true;
        }
    }
    // The call was not made, which is not the error a "!" line waits for: the line fails with or
    // without "!". It also returns before m_resultats is touched.
    if (!bFait) {
        out << sNo << "cannot run: " << sErreur << "\n";
        return false;
    }
    // The object an object, column or sub line found goes to functions too:
    // the driver keeps it as a handle of the gate's object (no reference).
    if (res.pObjet && !res.nObjet && (res.nCode & 0xFF) == 57) res.nObjet = m_pilote.nGardePointeur(res.pObjet, CPilote::kPOINTEUR_OBJET_GATE);
    if (nLigne > 0) {
        // Stored even when the call raised an error, so "$n" then sees this outcome and not an
        // older one. A line of event code is run again at each event and replaces its own result.
        m_resultats[nLigne] = res;
        // The new result has its own object, so the mark left by an earlier release of this line
        // no longer applies.
        m_lignesLiberees.erase(nLigne);
    }
    if (res.bErreur()) {
        out << sNo << "error " << res.nErreurCode << ": " << sVersUTF8(res.sErreurMessage) << "\n";
        if (!bAttendErreur) return false;
        return true;
    }
    // A call refused by the driver itself, without an error raised by the module. It fails the
    // line under "!" too, as "!" expects an error that came back in res.
    if (!bOk) {
        out << sNo << "cannot run: " << sErreur << "\n";
        return false;
    }
    // The walk's values are already texts, made during the steps because the elements' handles are
    // gone by now.
    if (bParcours) {
        out << sNo << valeurs.size() << " element(s)\n";
        for (size_t k = 0; k < valeurs.size(); ++k) out << nLigne << "[" << k << "]: " << valeurs[k] << "\n";
    } else if (!elements.empty() || (res.nCode == 8 && sLigne.find("[*]") != std::string::npos)) {
        out << sNo << elements.size() << " element(s)\n";
        for (size_t k = 0; k < elements.size(); ++k) {
            CResultatPilote e;
            e.nCode = 111;
            // The elements of "[*]" are handles, printed through a result built for the occasion.
            // The second half of the test above is for an empty collection, which must print "0
            // element(s)" and not the bare count.
            e.nObjet = elements[k];
            out << nLigne << "[" << k << "]: " << _sAffiche(e) << "\n";
        }
    } else {
        out << sNo << _sAffiche(res) << "\n";
    }
    // The outcome is printed first, so the output shows what the line gave where an error was
    // expected.
    if (bAttendErreur) {
        out << sNo << "expected an error\n";
        return false;
    }
    return true;
}

bool CScript::bExecute(std::istream& in, std::ostream& out) {
    bool bOk = true;
    std::string sLigne;
    // Numbers start at 1, which leaves 0 free for "no reference" and for served lines. In the loop
    // bOk stands to the right of &&, so a line is still run after an earlier one has failed.
    int n = 0;
    while (std::getline(in, sLigne)) bOk = bExecuteLigne(++n, sLigne, out) && bOk;
    // The script ended inside a block: its lines were collected but not registered, so none of
    // them can run. The message carries the number of the "code" line.
    if (m_pCode) {
        out << m_pCode->nLigne << ": cannot run: code without end\n";
        m_pCode.reset();
        bOk = false;
    }
    // Lines run by events count as well: their failures do not show in the answer of the line that
    // set them off, just in m_bEchecCode.
    return bOk && !m_bEchecCode;
}

}  // namespace kvhost
