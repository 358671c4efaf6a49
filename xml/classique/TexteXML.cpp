/*
 * Handles XML as plain character strings, without a parser: one function locates an element by
 * scanning for its tags, the two others convert between text and escaped XML by successive literal
 * replacements on a copy. The replacements run one after another over the whole string, so their
 * order is part of the result.
 */
#include "xml/classique/TexteXML.h"

#include <cwctype>

namespace kvxmlc {

namespace {

void Remplace(std::wstring& s, const std::wstring& de, const std::wstring& vers) {
    if (de.empty()) return;
    size_t n = 0;
    while ((n = s.find(de, n)) != std::wstring::npos) {
        s.replace(n, de.size(), vers);
        // Going on after the inserted text keeps it from being searched again; "&" replaced by
        // "&amp;" would otherwise be found for ever.
        n += vers.size();
    }
}

std::wstring sMajuscules(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return s;
}

}  // namespace

std::wstring XMLExtraitChaine(const std::wstring& sTexteOrigine, const std::wstring& sBaliseOrigine, int nOccurrence,
                              unsigned nOptions) {
    if (nOccurrence < 1) return std::wstring();
    const bool bCasse = (nOptions & 0x10) != 0;
    // Upper case keeps the length of each character, so positions found in
    // the upper-case copy are those of the original.
    const std::wstring sTexte = bCasse ? sMajuscules(sTexteOrigine) : sTexteOrigine;
    const std::wstring sBalise = bCasse ? sMajuscules(sBaliseOrigine) : sBaliseOrigine;
    const std::wstring sOuvre = L"<" + sBalise;
    const std::wstring sFerme = L"</" + sBalise + L">";
    size_t n = 0;
    int nVu = 0;
    while ((n = sTexte.find(sOuvre, n)) != std::wstring::npos) {
        const size_t nApres = n + sOuvre.size();
        const wchar_t c = nApres < sTexte.size() ? sTexte[nApres] : L'\0';
        // The character after the name must end it, so that a search for "a" passes over a tag
        // "ab".
        if (c != L'\0' && (std::iswspace(static_cast<wint_t>(c)) || c == L'/' || c == L'>')) {
            if (++nVu == nOccurrence) {
                const size_t nChevron = sTexte.find(L'>', nApres);
                if (nChevron == std::wstring::npos || sTexte[nChevron - 1] == L'/') return std::wstring();
                const size_t nFin = sTexte.find(sFerme, nApres);
                if (nFin == std::wstring::npos || nFin < nChevron) return std::wstring();
                // For tag a around "xy", nChevron is 2 and nFin is 5, so two characters are taken
                // from index 3, in the original's letter case.
                return sTexteOrigine.substr(nChevron + 1, nFin - nChevron - 1);
            }
        }
        n = nApres;
    }
    return std::wstring();
}

std::wstring TexteVersXML(const std::wstring& sTexte) {
    std::wstring s = sTexte;
    // Comes first, since the later lines insert "&" characters of their own that must stay as they
    // are.
    Remplace(s, L"&", L"&amp;");
    Remplace(s, L"'", L"&apos;");
    Remplace(s, L"\"", L"&quot;");
    Remplace(s, L"<", L"&lt;");
    Remplace(s, L">", L"&gt;");
    return s;
}

std::wstring XMLVersTexte(const std::wstring& sTexte) {
    std::wstring s = sTexte;
    Remplace(s, L"&apos;", L"'");
    Remplace(s, L"&quot;", L"\"");
    Remplace(s, L"&lt;", L"<");
    Remplace(s, L"&gt;", L">");
    Remplace(s, L"&#39;", L"'");
    Remplace(s, L"&#34;", L"\"");
    Remplace(s, L"&#38;#60;", L"<");
    Remplace(s, L"&#62;", L">");
    Remplace(s, L"&amp;", L"&");
    Remplace(s, L"&#38;38;", L"&");
    return s;
}

}  // namespace kvxmlc
