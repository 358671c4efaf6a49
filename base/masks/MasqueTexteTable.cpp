// The patterns of the predefined text kinds. Those that the kinds describe
// in words (IPv6, ISBN, e-mail, postal codes with letter rules) are written
// here as alternations of fixed sequences: no quantified group holds another
// quantifier, so a failing match cannot backtrack out of proportion. The
// e-mail lists of kinds 62 and 63 are matched address by address by the
// mask, which is what keeps their patterns flat.
#include "base/masks/detail/MasqueTexteTable.h"

#include <algorithm>

namespace kvmasque {

namespace {

// --- IPv6 -----------------------------------------------------------------

const std::wstring s_sGroupe6 = L"[0-9A-Fa-f]{1,4}";
const std::wstring s_sGroupe6Partiel = L"[0-9A-Fa-f]{0,4}";

// n groups joined by ':' (n >= 1; 0 gives the empty text).
std::wstring s_sGroupesIPv6(int n) {
    std::wstring s;
    for (int i = 0; i < n; ++i) s += (i ? L":" : L"") + s_sGroupe6;
    return s;
}

// Any prefix of at most nMax groups joined by ':' (nMax >= 1): j complete
// groups each followed by ':' and a partial group.
std::wstring s_sPrefixeGroupesIPv6(int nMax) {
    std::wstring s;
    for (int j = 0; j < nMax; ++j) {
        if (j) s += L"|";
        for (int i = 0; i < j; ++i) s += s_sGroupe6 + L":";
        s += s_sGroupe6Partiel;
    }
    return s;
}

// Eight groups, or k groups (0 to 7), "::" and at most 7 - k groups.
std::wstring s_sIPv6Complet() {
    std::wstring s = s_sGroupesIPv6(8);
    for (int k = 0; k <= 7; ++k) {
        s += L"|" + s_sGroupesIPv6(k) + L"::";
        if (k == 7) break;
        s += L"(";
        for (int m = 1; m <= 7 - k; ++m) s += s_sGroupesIPv6(m) + L"|";
        s += L")";
    }
    return s;
}

// Any prefix of the complete form.
std::wstring s_sIPv6Saisie() {
    std::wstring s = s_sPrefixeGroupesIPv6(8) + L"|:";
    for (int k = 0; k <= 7; ++k) {
        s += L"|" + s_sGroupesIPv6(k) + L"::";
        if (k < 7) s += L"(" + s_sPrefixeGroupesIPv6(7 - k) + L")";
    }
    return s;
}

// --- ISBN -----------------------------------------------------------------

// Group, publisher and title of nine digits in all, each optionally
// followed by a hyphen, then the check character: the group has 1 to 5
// digits, the publisher 2 to 7 after a one-digit group, 1 to 6 after two,
// 1 to 5 after three, 1 to 4 after four and 1 to 3 after five, the title at
// least one digit. The empty text matches too.
std::wstring s_sISBN(const std::wstring& sPrefixe, const std::wstring& sCle) {
    static const int s_anEditeurMax[6] = {0, 7, 6, 5, 4, 3};
    std::wstring s;
    for (int g = 1; g <= 5; ++g) {
        for (int p = (g == 1 ? 2 : 1); p <= s_anEditeurMax[g]; ++p) {
            const int t = 9 - g - p;
            s += L"|" + sPrefixe + L"[0-9]{" + std::to_wstring(g) + L"}-?[0-9]{" + std::to_wstring(p) +
                 L"}-?[0-9]{" + std::to_wstring(t) + L"}-?" + sCle;
        }
    }
    return s;
}

// --- E-mail ---------------------------------------------------------------

const wchar_t s_szTLD[] =
#include "base/masks/detail/ListeTLD.inc"
    ;

#define KV_LOCAL L"[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]"
#define KV_LOCAL_PARTIE KV_LOCAL L"(" KV_LOCAL L"|\\." KV_LOCAL L")*"
#define KV_LABEL_SAISIE L"[A-Za-z0-9-]"
#define KV_LABEL L"[a-z0-9-]"

// Any prefix of a strict address: the local part with single dots, then
// "@" and labels with single dots.
const wchar_t s_szEmailSaisie[] = L"|" KV_LOCAL_PARTIE L"\\.?|" KV_LOCAL_PARTIE L"@|" KV_LOCAL_PARTIE
                                  L"@" KV_LABEL_SAISIE L"(" KV_LABEL_SAISIE L"|\\." KV_LABEL_SAISIE L")*\\.?";

// The local part, "@", lower-case labels each followed by "." and a
// top-level domain of the list.
std::wstring s_sEmailComplet() {
    return std::wstring(KV_LOCAL_PARTIE L"@" KV_LABEL L"(" KV_LABEL L"|\\." KV_LABEL L")*\\.(") + s_szTLD + L")";
}

// Simple addresses: at most one "@" among the characters allowed.
#define KV_EMAIL_SIMPLE_CAR L"[^()<>,;:\\\" @]"
const wchar_t s_szEmailSimple[] = KV_EMAIL_SIMPLE_CAR L"*|" KV_EMAIL_SIMPLE_CAR L"*@" KV_EMAIL_SIMPLE_CAR L"*";

// --- Postal codes and identifiers described by their letters ---------------

// Consonants: the letters other than A, E, I, O, U and Y.
#define KV_CONS L"[B-DF-HJ-NP-TV-XZb-df-hj-np-tv-xz]"
#define KV_CONS6 KV_CONS L"{3} ?" KV_CONS L"{3} ?"
#define KV_L L"[A-Za-z]"
const wchar_t s_szId16Saisie[] =
    KV_CONS L"{0,3}|" KV_CONS L"{3} ?" KV_CONS L"{0,3}|"
    KV_CONS6 L"[0-9]{0,2}|"
    KV_CONS6 L"[0-9]{2} ?" KV_L L"?|"
    KV_CONS6 L"[0-9]{2} ?" KV_L L" ?[0-9]{0,2}|"
    KV_CONS6 L"[0-9]{2} ?" KV_L L" ?[0-9]{2} ?" KV_L L"?|"
    KV_CONS6 L"[0-9]{2} ?" KV_L L" ?[0-9]{2} ?" KV_L L"[0-9]{0,3}|"
    KV_CONS6 L"[0-9]{2} ?" KV_L L" ?[0-9]{2} ?" KV_L L"[0-9]{3} ?" KV_L L"?";

// First letter: not D, F, I, O, Q, U, W or Z; the others: not D, F, I, O,
// Q or U.
#define KV_CP_L1 L"[ABCEGHJ-NPRSTVXYabceghj-nprstvxy]"
#define KV_CP_L L"[ABCEGHJ-NPRSTV-Zabceghj-nprstv-z]"
const wchar_t s_szCPLettresSaisie[] =
    KV_CP_L1 L"?|" KV_CP_L1 L"[0-9]|" KV_CP_L1 L"[0-9]" KV_CP_L L" ?|"
    KV_CP_L1 L"[0-9]" KV_CP_L L" ?[0-9]|" KV_CP_L1 L"[0-9]" KV_CP_L L" ?[0-9]" KV_CP_L L"|"
    KV_CP_L1 L"[0-9]" KV_CP_L L" ?[0-9]" KV_CP_L L"[0-9]";

// Outward part (one or two letters, a digit, an optional letter or digit),
// then the inward part (a digit and two letters).
const wchar_t s_szCPExtIntSaisie[] =
    L"[A-Za-z]{0,2}|[A-Za-z]{1,2}[0-9][A-Za-z0-9]? ?|[A-Za-z]{1,2}[0-9][A-Za-z0-9]? ?[0-9][A-Za-z]{0,2}";

#define KV_NIR L"[12][[:digit:]]?[[:digit:]]?[[:digit:]]?[[:digit:]]?[[:digit:]]?[[:digit:]AB]?[[:digit:]]*|"
#define KV_OCTET L"(25[0-5]|2[0-4][0-9]|[0-1]?[0-9]?[0-9])"
#define KV_URL_CAR L"[A-Za-z0-9\\-\\.\\,\\?\\#\\\\/\\:\\;\\=\\@\\_\\&\\%\\+\\=-]"
#define KV_HEXA_T L"([A-Fa-f0-9]*)\\-"
#define KV_UUID_5 KV_HEXA_T KV_HEXA_T KV_HEXA_T KV_HEXA_T L"([A-Fa-f0-9]*)"

constexpr int ILLIMITE = 2147483647;
constexpr int MSG = 5851;

// A hyphen inside brackets is written last and unescaped: this syntax reads
// a backslash there as itself, so an escaped hyphen would let backslashes
// into ISBNs, UUIDs and hexadecimal strings.
std::vector<STDefMasqueTexte> s_tabConstruit() {
    const std::wstring sMaj = L"(.*)";
    std::vector<STDefMasqueTexte> t = {
        {1, L"", L"^(.)(.*)", L"%A1%2", L"", L"^(.)(.*)", L"%A1%2", ILLIMITE, MSG},
        {2, L"", sMaj, L"%A1", L"", sMaj, L"%A1", ILLIMITE, MSG},
        {3, L"", sMaj, L"%a1", L"", sMaj, L"%a1", ILLIMITE, MSG},
        {4, L"[[:alpha:] ]*", L"", L"", L"", L"", L"", ILLIMITE, MSG},
        {5, L"[0-9 ]*", L"", L"", L"", L"", L"", ILLIMITE, MSG},
        {6, L"[[:alnum:] ]*", L"", L"", L"", L"", L"", ILLIMITE, MSG},
        {7, L"[[:alpha:] ]*", sMaj, L"%A1", L"", L"", L"", ILLIMITE, MSG},
        {8, L"[[:alnum:] ]*", sMaj, L"%A1", L"", L"", L"", ILLIMITE, MSG},
        {9, L"[0-9 ().+-]*", L"", L"", L"", L"", L"", ILLIMITE, MSG},
        {10, L"[^*?|\"<>]*", L"", L"", L"", L"", L"", 4096, MSG},
        {11, KV_NIR, L"", L"", L"", L"", L"", 13, 5948},
        {12, KV_NIR, L"", L"", L"", L"", L"", 15, 5949},
        {13, L"[[:alpha:] ][[:alnum:]]*|", L"", L"", L"", L"", L"", ILLIMITE, MSG},
        {14, L"[[:alpha:]][[:alnum:]]*|", sMaj, L"%A1", L"", L"", L"", ILLIMITE, MSG},
        {15, L"[0-9,.+ &-]*", L"&", L"1", L"", L"", L"", ILLIMITE, MSG},
        {16, L"[^*?<>\"|:\\/]*", L"", L"", L"", L"", L"", 4096, MSG},
        {17, s_szEmailSimple, L"", L"", L"", L"", L"", 4096, 5950},
        {18, L"", sMaj, L"%A1", L"", sMaj, L"%A1", ILLIMITE, MSG},
        {19, L"[[:alnum:] '-]*", L"", L"", L"", L"", L"", ILLIMITE, MSG},
        {20, L"[[:alnum:] '-]*", sMaj, L"%A1", L"", L"", L"", ILLIMITE, MSG},
        {21, L"[0-9 .-]*", L"", L"", L"", L"", L"", 14, MSG},
        {22, KV_OCTET L"?([.]" KV_OCTET L"?){0,3}", L"", L"", KV_OCTET L"(\\." KV_OCTET L"){3}", L"", L"", 15, 5951},
        {23, s_sIPv6Saisie(), L"", L"", s_sIPv6Complet(), L"", L"", 39, 5952},
        {24, L"[0-9]{0,9}", L"", L"", L"[0-9]{9}", L"([0-9]{3})([0-9]{3})([0-9]{3})", L"%1 %2 %3", 9, 5953},
        {25, L"[0-9]{0,14}", L"", L"", L"[0-9]{14}", L"([0-9]{3})([0-9]{3})([0-9]{3})([0-9]{5})", L"%1 %2 %3 %4",
         14, 5954},
        {26,
         L"((([0-9a-fA-F]{2})[:-]?){0,5}([0-9a-fA-F]{0,2}))|(([0-9a-fA-F]{2})[:-]?([0-9a-fA-F]{2})[:-]?"
         L"([0-9a-fA-F]{2})[:-]?([0-9a-fA-F]{2})[:-]?([0-9a-fA-F]{2})[:-]?([0-9a-fA-F]{2}))",
         L"", L"", L"(([0-9a-fA-F]{2})[:-]?){5}([0-9a-fA-F]{2})",
         L"([0-9a-fA-F]{2})[:-]?([0-9a-fA-F]{2})[:-]?([0-9a-fA-F]{2})[:-]?([0-9a-fA-F]{2})[:-]?([0-9a-fA-F]{2})[:-]?"
         L"([0-9a-fA-F]{2})",
         L"%1:%2:%3:%4:%5:%6", 17, 5955},
        {27, s_szEmailSaisie, L"(.)", L"%a1", s_sEmailComplet(), L"", L"", ILLIMITE, 5950},
        {28, L"[MDCLXVImdclxvi]*", sMaj, L"%A1", L"M{0,4}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})", L"", L"",
         ILLIMITE, 5956},
        {29, L"[0-9]{0,5}", L"", L"", L"[0-9]{5}", L"", L"", 5, 5957},
        {30,
         L"[A-Za-z]{0,2}|[A-Za-z]{2}[0-9]{0,2}|[A-Za-z]{2}[0-9]{2} ?[A-Za-z0-9]{0,4}"
         L"|[A-Za-z]{2}[0-9]{2} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{0,4}"
         L"|[A-Za-z]{2}[0-9]{2} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{0,4}"
         L"|[A-Za-z]{2}[0-9]{2} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{0,4}"
         L"|[A-Za-z]{2}[0-9]{2} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{0,4}"
         L"|[A-Za-z]{2}[0-9]{2} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4}"
         L" ?[A-Za-z0-9]{0,4}"
         L"|[A-Za-z]{2}[0-9]{2} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4}"
         L" ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{0,4}"
         L"|[A-Za-z]{2}[0-9]{2} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4}"
         L" ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{4} ?[A-Za-z0-9]{0,2}",
         sMaj, L"%A1",
         L"([A-Za-z]{2}[0-9]{2} ?[A-Za-z0-9]{0,4} ?[A-Za-z0-9]{0,4} ?[A-Za-z0-9]{0,4} ?[A-Za-z0-9]{0,4} ?"
         L"[A-Za-z0-9]{0,4} ?[A-Za-z0-9]{0,4} ?[A-Za-z0-9]{0,4} ?[A-Za-z0-9]{0,2})",
         sMaj, L"%1", 42, 5958},
        {31, L"([0-9]{4} ?){0,3}[0-9]{0,4}", L"", L"", L"([0-9]{4} ?){3}[0-9]{4}",
         L"([0-9]{4}) ?([0-9]{4}) ?([0-9]{4}) ?([0-9]{4})", L"%1 %2 %3 %4", 19, 5959},
        {32, L"([0-9]{0,4})|([0-9]{4} ?[0-9]{0,6})|([0-9]{4} ?[0-9]{6} ?[0-9]{0,5})", L"", L"",
         L"[0-9]{4} ?[0-9]{6} ?[0-9]{5}", L"([0-9]{4}) ?([0-9]{6}) ?([0-9]{5})", L"%1 %2 %3", 17, 5960},
        {33,
         L"[A-Za-z]{0,2}|[A-Za-z]{2} ?[0-9]{0,2}|[A-Za-z]{2} ?[0-9]{2} ?[0-9]{0,2}|[A-Za-z]{2} ?[0-9]{2} ?[0-9]{2} ?"
         L"[0-9]{0,2}|[A-Za-z]{2} ?[0-9]{2} ?[0-9]{2} ?[0-9]{2} ?[A-Za-z]",
         sMaj, L"%A1", L"[A-Z]{2} ?[0-9]{2} ?[0-9]{2} ?[0-9]{2} ?[A-Z]",
         L"([A-Z]{2}) ?([0-9]{2}) ?([0-9]{2}) ?([0-9]{2}) ?([A-Z])", L"%1 %2 %3 %4 %5", 13, 5961},
        {34, L"[0-9]{0,3}|[0-9]{3}-?[0-9]{0,2}|[0-9]{3}-?[0-9]{2}-?[0-9]{0,4}", L"", L"", L"[0-9]{3}-?[0-9]{2}-?[0-9]{4}",
         L"([0-9]{3})-?([0-9]{2})-?([0-9]{4})", L"%1-%2-%3", 11, 5962},
        {35, L"[0-9]{0,3}|[0-9]{3}-?[0-9]{0,3}|[0-9]{3}-?[0-9]{3}-?[0-9]{0,3}", L"", L"", L"[0-9]{3}-?[0-9]{3}-?[0-9]{3}",
         L"([0-9]{3})-?([0-9]{3})-?([0-9]{3})", L"%1-%2-%3", 11, 5963},
        {36, L"[0-9]{0,10}", L"", L"", L"[0-9]{9,10}", L"", L"", 10, 5964},
        {37, L"[0-9]{0,6}|[0-9]{6} ?[0-9]{0,3}|[0-9]{6} ?[0-9]{3} ?[0-9]{0,2}", L"", L"", L"[0-9]{6} ?[0-9]{3} ?[0-9]{2}",
         L"([0-9]{6}) ?([0-9]{3}) ?([0-9]{2})", L"%1 %2 %3", 13, 5965},
        {38, L"[0-9]{0,8}|[0-9]{8}-?[A-Za-z]|[xX][0-9]{0,7}|[xX][0-9]{7}-?[A-Za-z]", sMaj, L"%A1",
         L"[0-9]{8}[A-Z]|X[0-9]{7}-?[A-Z]", L"(X?[0-9]{7,8})-?([A-Z])", L"%1-%2", 10, 5966},
        {39, L"[A-Za-z]?|[A-Za-z]-?[0-9]{0,5}", sMaj, L"%A1", L"[A-Z]-?[0-9]{5}", L"([A-Z])-?([0-9]{5})", L"%1-%2", 7,
         5967},
        {40, s_szId16Saisie, sMaj, L"%A1",
         L"[A-Za-z]{3} ?[A-Za-z]{3} ?[0-9]{2} ?[A-Za-z] ?[0-9]{2} ?[A-Za-z][0-9]{3} ?[A-Za-z]",
         L"([A-Z]{3}) ?([A-Z]{3}) ?([0-9]{2}[A-Z][0-9]{2}) ?([A-Z][0-9]{3}) ?([A-Z])", L"%1 %2 %3 %4 %5", 20, 5968},
        {41, L"[0-9]{0,9}", L"", L"", L"[0-9]{9}", L"", L"", 9, 5969},
        {42, L"[SFTGsftg]?|[SFTGsftg] ?[0-9]{0,7}|[SFTGsftg] ?[0-9]{7} ?[A-Za-z]", sMaj, L"%A1",
         L"[SFTG] ?[0-9]{7} ?[A-Z]", L"([SFTG]) ?([0-9]{7}) ?([A-Z])", L"%1 %2 %3", 11, 5970},
        {43, L"[0-9]{0,11}", L"", L"", L"[0-9]{11}", L"", L"", 11, 5971},
        {44, L"[0-9X-]{0,13}", L"", L"", s_sISBN(L"", L"[0-9Xx]"), L"", L"", 13, 5972},
        {45, L"[0-9]{0,5}|[oOwW]-?|[oOwW]-[0-9]{0,4}", sMaj, L"%A1", L"[0-9]{4,5}|[OW]-[0-9]{4}", L"", L"", 6, 5973},
        {46, L"[0-9]{0,4}", L"", L"", L"[0-9]{4}", L"", L"", 4, 5974},
        {47, L"[0-9]{0,4}", L"", L"", L"[0-9]{4}", L"", L"", 4, 5975},
        {48, L"[0-9]{0,4}", L"", L"", L"[0-9]{4}", L"", L"", 4, 5976},
        {49, s_szCPLettresSaisie, sMaj, L"%A1", L"[A-Z][0-9][A-Z] ?[0-9][A-Z][0-9]", L"([A-Z0-9]{3}) ?([A-Z0-9]{3})",
         L"%1 %2", 7, 5978},
        {50, L"[1-9]?|[1-9][0-9]{0,3}|[1-9][0-9]{3} ?[A-Za-z]{0,2}", sMaj, L"%A1", L"[1-9][0-9]{3} ?[A-Z]{2}",
         L"([1-9][0-9]{3}) ?([A-Z]{2})", L"%1 %2", 7, 5979},
        {51, L"[0-9]{0,5}", L"", L"", L"[0-9]{5}", L"", L"", 5, 5980},
        {52, L"[0-9]{0,5}", L"", L"", L"[0-9]{5}", L"", L"", 5, 5981},
        {53, s_szCPExtIntSaisie, sMaj, L"%A1",
         L"([A-Z]{1,2}[0-9]{1,2} ?[0-9][A-Z]{2})|([A-Z]{1,2}[0-9][A-Z] ?[0-9][A-Z]{2})",
         L"([A-Z]{1,2}[0-9]{1,2}|[A-Z]{1,2}[0-9][A-Z]) ?([0-9][A-Z]{2})", L"%1 %2", 8, 5983},
        {54, L"[0-9]{0,5}|[0-9]{5}-?[0-9]{0,4}", L"", L"", L"[0-9]{5}|[0-9]{5}-?[0-9]{4}", L"", L"", 10, 5984},
        {55, L"[0-9]{0,5}|[0-9]{5}-?[0-9]{0,3}", L"", L"", L"[0-9]{5}-?[0-9]{3}", L"([0-9]{5})-?([0-9]{3})", L"%1-%2", 9,
         5985},
        {56, L"[0-9]{0,5}", L"", L"", L"[0-9]{5}", L"", L"", 5, 5982},
        {57, L"[0-9]{0,4}|[0-9]{4}-?[0-9]{0,3}|", sMaj, L"%A1", L"[0-9]{4}-?[0-9]{3}", L"([0-9]{4})-?([0-9]{3})",
         L"%1-%2", 38, 5986},
        {58, L"[0-9]{0,6}", L"", L"", L"[0-9]{6}", L"", L"", 6, 5987},
        {59, L"[0-9]{0,4}", L"", L"", L"[0-9]{4}", L"", L"", 4, 5977},
        {60, L"[0-9-]{0,17}", L"", L"", s_sISBN(L"[0-9]{3}-?", L"[0-9]"), L"", L"", 17, 5972},
        {61,
         L"[0-9]{0,5}|[0-9]{5} ?[0-9]{0,5}|[0-9]{5} ?[0-9]{5} ?[A-Za-z0-9]{0,11}|[0-9]{5} ?[0-9]{5} ?[A-Za-z0-9]{11} ?"
         L"[0-9]{0,2}",
         sMaj, L"%A1", L"[0-9]{5} ?[0-9]{5} ?[A-Za-z0-9]{11} ?[0-9]{2}",
         L"([0-9]{5}) ?([0-9]{5}) ?([A-Za-z0-9]{11}) ?([0-9]{2})", L"%1 %2 %3 %4", 26, 6004},
        {62, s_szEmailSimple, L"", L"", L"", L"", L"", ILLIMITE, 5950},
        {63, s_szEmailSaisie, L"(.)", L"%a1", s_sEmailComplet(), L"", L"", ILLIMITE, 5950},
        {64, L"(" KV_URL_CAR L")*", L"", L"",
         L"((http:)|(https:)|(ftp:))?(//)?.(\\.[A-Za-z0-9])*(" KV_URL_CAR L"*)?", L"", L"", ILLIMITE, 7055},
        {65, L"[^*?|\"<>]*", L"", L"", L"", L"", L"", 4096, MSG},
        {75, L"[0-9 .-]*", L"", L"", L"", L"", L"", 14, MSG},
        {76, L"[0-9 .-]*", L"", L"", L"", L"", L"", 14, MSG},
        {77, L"[0-9 .-]*", L"", L"", L"", L"", L"", 14, MSG},
        {78, L"[A-Fa-f0-9-]*", KV_UUID_5, L"%1%2%3%4%5", L"", KV_UUID_5, L"%1%2%3%4%5", ILLIMITE, 9787},
        {79, L"[A-Fa-f0-9-]*", L"", L"", L"", L"", L"", ILLIMITE, 9787},
        {80, L"\\{?[A-Fa-f0-9-]*\\}?", L"", L"", L"", L"\\{?([A-Fa-f0-9-]*)\\}?", L"{%1}", ILLIMITE, 9787},
        {81, L"[A-Fa-f0-9]*", L"", L"", L"", L"", L"", ILLIMITE, 9787},
        {82, L"[A-Fa-f0-9-]*", L"", L"", L"", L"", L"", ILLIMITE, 9787},
    };
    return t;
}

}  // namespace

const std::vector<STDefMasqueTexte>& tabDefMasqueTexte() {
    static const std::vector<STDefMasqueTexte> s_tab = s_tabConstruit();
    return s_tab;
}

const STDefMasqueTexte* pstDefMasqueTexte(int nType) {
    const auto& t = tabDefMasqueTexte();
    auto it = std::lower_bound(t.begin(), t.end(), nType,
                               [](const STDefMasqueTexte& d, int n) { return d.nType < n; });
    return it != t.end() && it->nType == nType ? &*it : nullptr;
}

}  // namespace kvmasque
