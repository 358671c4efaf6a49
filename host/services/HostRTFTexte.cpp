/*
 * Turns RTF markup into plain text in one left-to-right pass, with no parse tree. A stack of group
 * states follows the braces: an opening brace copies the current state, a closing one returns to
 * the enclosing state. Characters reach the result through one lambda, which first uses up pending
 * Unicode fallback and then drops text of ignored groups. Malformed input raises no error:
 * whatever could be read is returned.
 */
#include "host/services/HostRTFTexte.h"

#include <cwctype>
#include <set>
#include <vector>

namespace kvhost {

namespace {

// Code page 1252 from 0x80 to 0x9F (the rest is Latin-1); undefined bytes
// keep their value.
constexpr wchar_t kCP1252[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Only 0x80 to 0x9F goes through the table: 0x80 takes entry 0 and gives 0x20AC, while 0xE9 is
// returned as it is.
wchar_t cDepuis1252(unsigned n) { return n >= 0x80 && n < 0xA0 ? kCP1252[n - 0x80] : static_cast<wchar_t>(n); }

// -1 marks a character that is no hex digit, since 0 is a valid digit value.
int nHex(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Destinations whose text is not part of the document's body.
const std::set<std::wstring>& Ignorees() {
    // Built once, at the first call. The match is exact and case-sensitive, and is made only for
    // the word that opens a group, so the same word later in a group hides nothing.
    static const std::set<std::wstring> s = {
        L"fonttbl",  L"colortbl",  L"stylesheet", L"info",      L"pict",       L"object",     L"header",
        L"headerl",  L"headerr",   L"headerf",    L"footer",    L"footerl",    L"footerr",    L"footerf",
        L"listtable", L"listoverridetable", L"rsidtbl", L"generator", L"themedata", L"colorschememapping",
        L"datastore", L"latentstyles", L"xmlnstbl", L"filetbl", L"revtbl", L"pgdsctbl", L"fldinst",
        L"author",   L"operator",  L"title",      L"subject",   L"keywords",   L"comment",    L"doccomm",
        L"bkmkstart", L"bkmkend",  L"footnote",   L"annotation", L"private",   L"pntext",     L"pntxta",
        L"pntxtb",   L"objdata",   L"result"};
    return s;
}

// Copied whole when a group opens, so a nested group inherits both settings and its own changes
// vanish when it closes.
struct SEtat {
    bool bIgnore = false;
    int nUC = 1;  // fallback characters after a Unicode escape
};

}  // namespace

std::wstring sRTFVersTexte(const wchar_t* pszRTF) {
    std::wstring sSortie;
    if (!pszRTF) return sSortie;
    const std::wstring s(pszRTF);
    // The bottom entry is the state outside the groups. It is never popped, which keeps
    // pile.back() valid throughout.
    std::vector<SEtat> pile{SEtat()};
    size_t i = 0;
    const size_t n = s.size();
    int nASauter = 0;  // fallback characters still to skip
    // A group's first control word may name a destination to skip.
    bool bDebutGroupe = false;
    bool bEtoile = false;
    // The pending count is tested before bIgnore, so fallback is used up in ignored groups too.
    // One call counts as one character: a whole hex escape is a single fallback character.
    auto Ecrit = [&](wchar_t c) {
        if (nASauter > 0) {
            --nASauter;
            return;
        }
        if (!pile.back().bIgnore) sSortie += c;
    };
    while (i < n) {
        const wchar_t c = s[i];
        if (c == L'{') {
            pile.push_back(pile.back());
            bDebutGroupe = true;
            bEtoile = false;
            nASauter = 0;
            ++i;
            continue;
        }
        if (c == L'}') {
            // A surplus closing brace is passed over, so the bottom state survives.
            if (pile.size() > 1) pile.pop_back();
            bDebutGroupe = false;
            bEtoile = false;
            nASauter = 0;
            ++i;
            continue;
        }
        // Raw line ends are layout of the RTF source, not text. bDebutGroupe is left alone, so a
        // destination word on the line after its brace is still recognised.
        if (c == L'\r' || c == L'\n') {
            ++i;
            continue;
        }
        if (c != L'\\') {
            bDebutGroupe = false;
            Ecrit(c);
            ++i;
            continue;
        }
        // A control symbol or word.
        ++i;
        if (i >= n) break;
        const wchar_t d = s[i];
        if (!std::iswalpha(static_cast<wint_t>(d)) || d > 0x7F) {
            ++i;
            switch (d) {
                case L'\\': case L'{': case L'}': Ecrit(d); break;
                case L'~': Ecrit(0xA0); break;
                case L'_': Ecrit(L'-'); break;
                // With a CR LF pair the CR writes the line feed and the LF is then skipped as a
                // raw line end, so only one comes out.
                case L'\r': case L'\n': Ecrit(L'\n'); break;
                case L'*':
                    if (bDebutGroupe) {
                        bEtoile = true;
                        pile.back().bIgnore = true;
                    }
                    break;
                case L'\'': {
                    const int h = i < n ? nHex(s[i]) : -1;
                    const int l = i + 1 < n ? nHex(s[i + 1]) : -1;
                    // Both digits must be valid before either is consumed. For \'e9 the value is
                    // 14 * 16 + 9 = 233.
                    if (h >= 0 && l >= 0) {
                        i += 2;
                        Ecrit(cDepuis1252(static_cast<unsigned>(h * 16 + l)));
                    }
                    break;
                }
                default: break;  // \- \: \| and the like leave nothing
            }
            // After \* the group still counts as just opened.
            if (d != L'*') bDebutGroupe = false;
            continue;
        }
        std::wstring sMot;
        while (i < n && s[i] < 0x80 && std::iswalpha(static_cast<wint_t>(s[i]))) sMot += s[i++];
        bool bParam = false;
        long nParam = 0;
        bool bNegatif = false;
        if (i < n && s[i] == L'-') {
            bNegatif = true;
            ++i;
        }
        while (i < n && s[i] >= L'0' && s[i] <= L'9') {
            bParam = true;
            // Digits beyond the limit are consumed but not added, so the value stays at or below
            // 999999999 and fits an int.
            if (nParam < 100000000) nParam = nParam * 10 + (s[i] - L'0');
            ++i;
        }
        if (bNegatif) nParam = -nParam;
        if (i < n && s[i] == L' ') ++i;  // the delimiting space belongs to the word

        const bool bPremier = bDebutGroupe;
        bDebutGroupe = false;
        if (bPremier && !bEtoile && Ignorees().count(sMot)) {
            pile.back().bIgnore = true;
            continue;
        }
        bEtoile = false;
        if (sMot == L"par" || sMot == L"line" || sMot == L"sect" || sMot == L"page" || sMot == L"row") {
            nASauter = 0;
            Ecrit(L'\n');
        } else if (sMot == L"tab" || sMot == L"cell") {
            nASauter = 0;
            Ecrit(L'\t');
        } else if (sMot == L"uc") {
            pile.back().nUC = bParam && nParam >= 0 ? static_cast<int>(nParam) : 1;
        } else if (sMot == L"u" && bParam) {
            // Cleared first, or this character would itself be swallowed as fallback of the
            // previous escape. The new count is set only after the write, for the same reason.
            nASauter = 0;
            // The parameter is a signed 16-bit number: -4096 stands for 61440.
            long nCode = nParam < 0 ? nParam + 65536 : nParam;
            Ecrit(static_cast<wchar_t>(nCode));
            nASauter = pile.back().nUC;
        } else if (sMot == L"emdash") {
            Ecrit(0x2014);
        } else if (sMot == L"endash") {
            Ecrit(0x2013);
        } else if (sMot == L"lquote") {
            Ecrit(0x2018);
        } else if (sMot == L"rquote") {
            Ecrit(0x2019);
        } else if (sMot == L"ldblquote") {
            Ecrit(0x201C);
        } else if (sMot == L"rdblquote") {
            Ecrit(0x201D);
        } else if (sMot == L"bullet") {
            Ecrit(0x2022);
        } else if (sMot == L"bin" && bParam && nParam > 0) {
            // Binary data: skipped whole.
            i += static_cast<size_t>(nParam) < n - i ? static_cast<size_t>(nParam) : n - i;
        }
    }
    return sSortie;
}

}  // namespace kvhost
