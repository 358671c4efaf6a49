// The plain text of RTF texts, against unrtf --text as the peer (its header,
// comment lines and trailing blanks left out, its Latin-1 output read back),
// and the converter's cases unrtf renders its own way (Unicode escapes,
// tabs) by their expected text.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IPasserellesExe.h"
#include "base/testing/PeerTool.h"
#include "host/services/HostPasserellesExe.h"
#include "host/services/HostRTFTexte.h"

namespace {

// unrtf's text output: the lines after its body rule, its "###" comment
// lines dropped, trailing blanks of every line and final line feeds removed.
std::wstring sTexteUnrtf(const std::string& sSortie) {
    std::wstring s;
    size_t nDebut = sSortie.find("-----------------\n");
    nDebut = nDebut == std::string::npos ? 0 : nDebut + 18;
    size_t i = nDebut;
    while (i <= sSortie.size()) {
        size_t j = sSortie.find('\n', i);
        if (j == std::string::npos) j = sSortie.size();
        std::string sLigne = sSortie.substr(i, j - i);
        if (sLigne.rfind("###", 0) != 0) {
            while (!sLigne.empty() && (sLigne.back() == ' ' || sLigne.back() == '\t')) sLigne.pop_back();
            for (unsigned char c : sLigne) s += static_cast<wchar_t>(c);
            s += L'\n';
        }
        i = j + 1;
    }
    while (!s.empty() && s.back() == L'\n') s.pop_back();
    return s;
}

std::wstring sNormalise(std::wstring s) {
    std::wstring r;
    size_t i = 0;
    while (i <= s.size()) {
        size_t j = s.find(L'\n', i);
        if (j == std::wstring::npos) j = s.size();
        std::wstring sLigne = s.substr(i, j - i);
        while (!sLigne.empty() && (sLigne.back() == L' ' || sLigne.back() == L'\t')) sLigne.pop_back();
        r += sLigne + L'\n';
        i = j + 1;
    }
    while (!r.empty() && r.back() == L'\n') r.pop_back();
    return r;
}

std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

TEST(HostRTFTexte, AgreesWithUnrtf) {
    std::string sVersion;
    if (!bPeerCommande("unrtf --version 2>&1", sVersion)) GTEST_SKIP() << "unrtf is not installed";
    const char* const textes[] = {
        R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl;\red255\green0\blue0;}
\f0\fs20 Bonjour \b le\b0  monde\par Caf\'e9 \cf1 rouge\cf0\par
{\i italique} et {\f1 fixe}\par
Accolades \{x\} et \\ barre\par Apr\'e8s}
)",
        R"({\rtf1\ansi{\stylesheet{\s0 Normal;}}{\info{\title Titre}{\author Moi}}Premier\line second\par
{\pict\wmetafile8\picw10\pich10 0102030405}Fin \'e0 \'ff}
)",
        R"({\rtf1 Texte sans table\par\par Deux lignes plus bas})",
    };
    for (const char* psz : textes) {
        SCOPED_TRACE(psz);
        std::string sSortie;
        ASSERT_TRUE(bPeerCommandeSurFichier("unrtf --nopict --text", psz, sSortie));
        EXPECT_EQ(sNormalise(kvhost::sRTFVersTexte(sLarge(psz).c_str())), sTexteUnrtf(sSortie));
    }
}

// What unrtf renders its own way: Unicode escapes with their fallbacks
// (\ucN), tabs, the bytes 0x80 to 0x9F of code page 1252, optional
// destinations, non-breaking spaces, binary data.
TEST(HostRTFTexte, EscapesAndDestinations) {
    const struct {
        const wchar_t* pszRTF;
        const wchar_t* pszTexte;
    } cas[] = {
        {L"{\\rtf1 a\\u8364?b}", L"a\u20ACb"},
        {L"{\\rtf1\\uc2 a\\u-3913??b}", L"a\uF0B7b"},
        {L"{\\rtf1\\uc0 x\\u233 y}", L"x\u00E9y"},
        {L"{\\rtf1 a\\tab b}", L"a\tb"},
        {L"{\\rtf1 \\'80\\'93x\\'94}", L"\u20AC\u201Cx\u201D"},
        {L"{\\rtf1 a{\\*\\generator Essai;}b{\\*\\unknown zz}c}", L"abc"},
        {L"{\\rtf1 a\\~b\\_c}", L"a\u00A0b-c"},
        {L"{\\rtf1 a\\bin3 {}}b}", L"ab"},
        {L"plain text", L"plain text"},
        {L"", L""},
    };
    for (const auto& c : cas) EXPECT_EQ(kvhost::sRTFVersTexte(c.pszRTF), c.pszTexte) << c.pszRTF;
}

// The shop's converter: the length of the whole text, a truncated copy
// always terminated, -1 for no text.
TEST(HostRTFTexte, ConverterService) {
    IConvertisseurHtmlRtf* pi = &kvhost::ConvertisseurHtmlRtfHote();
    wchar_t sz[4] = {L'x', L'x', L'x', L'x'};
    EXPECT_EQ(pi->nRTFVersTexte(L"{\\rtf1 abcdef}", sz, 4), 6);
    EXPECT_STREQ(sz, L"abc");
    EXPECT_EQ(pi->nRTFVersTexte(L"{\\rtf1 abcdef}", nullptr, 0), 6);
    EXPECT_EQ(pi->nRTFVersTexte(nullptr, sz, 4), -1);
}
