// The number readers against glibc's strtod and wcstod: where they agree the
// results must match exactly, and the table shows the three departures (a
// 'd' exponent is read, words and hexadecimal forms are not numbers). Under
// a French locale they must read exactly as under the C locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "base/format/ztaStrtod.h"
#include "base/testing/LocaleFrancaise.h"
#include "base/testing/TestSupport.h"

namespace {

bool bMemeValeur(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

enum EEcart { AUCUN, EXPOSANT_D, PAS_DE_NOMBRE };
struct Cas {
    const char* s;
    EEcart e;
};
const Cas kCas[] = {
    {"1.5", AUCUN},          {"  -2.5", AUCUN},        {"+3e2", AUCUN},          {".5x", AUCUN},
    {"12abc", AUCUN},        {"1,5", AUCUN},           {"- 5", AUCUN},           {"1e400", AUCUN},
    {"\t7", AUCUN},          {"00x1", AUCUN},          {"1e", AUCUN},            {"-.e1", AUCUN},
    {"1.5d3", EXPOSANT_D},   {"1.5D-2", EXPOSANT_D},   {"2d", EXPOSANT_D},       {"1.5 dollars", EXPOSANT_D},
    {"123456789012345678901234567890.5d1", EXPOSANT_D}, // longer than the stack copy
    {"nan", PAS_DE_NOMBRE},  {"inf", PAS_DE_NOMBRE},   {"-Infinity", PAS_DE_NOMBRE},
    {"0x10", PAS_DE_NOMBRE}, {"-0X1A", PAS_DE_NOMBRE}, {"", PAS_DE_NOMBRE},      {"   ", PAS_DE_NOMBRE},
    {"abc", PAS_DE_NOMBRE},  {"+", PAS_DE_NOMBRE},
};

// What both readers give for a text: value and end offset.
struct SLecture {
    double d;
    long nFin;
    double dw;
    long nFinW;
};

// The 8-bit form of a wide text: UTF-8.
std::string sUTF8(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w) {
        auto u = static_cast<unsigned>(c);
        if (u < 0x80) {
            s += static_cast<char>(u);
        } else if (u < 0x800) {
            s += static_cast<char>(0xC0 | (u >> 6));
            s += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            s += static_cast<char>(0xE0 | (u >> 12));
            s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return s;
}

SLecture Lit(const std::wstring& w) {
    std::string s = sUTF8(w);
    SLecture l{};
    char* pFin = nullptr;
    l.d = zta::strtod(s.c_str(), &pFin);
    l.nFin = pFin - s.c_str();
    wchar_t* pFinW = nullptr;
    l.dw = zta::wcstod(w.c_str(), &pFinW);
    l.nFinW = pFinW - w.c_str();
    return l;
}

}  // namespace

TEST(ztaStrtod, AgainstGlibc) {
    CLocaleGardee locale(LC_NUMERIC, "C");
    for (auto& c : kCas) {
        // What glibc reads from the text, or from the text with its first 'd'
        // after the number's start made an 'e'.
        std::string texte = c.s;
        if (c.e == EXPOSANT_D) texte[texte.find_first_of("dD")] = 'e';
        char* pFinGlibc = nullptr;
        double dGlibc = std::strtod(texte.c_str(), &pFinGlibc);
        long nFinGlibc = pFinGlibc - texte.c_str();
        if (c.e == PAS_DE_NOMBRE) {
            dGlibc = 0;
            nFinGlibc = 0;
        }
        char* pFin = nullptr;
        double d = zta::strtod(c.s, &pFin);
        EXPECT_TRUE(bMemeValeur(d, dGlibc)) << c.s << ": " << d << " / " << dGlibc;
        EXPECT_EQ(pFin - c.s, nFinGlibc) << c.s;
        // The wide reader agrees with glibc's wcstod in the same way.
        std::wstring w(c.s, c.s + std::strlen(c.s));
        wchar_t* pFinW = nullptr;
        double dw = zta::wcstod(w.c_str(), &pFinW);
        EXPECT_TRUE(bMemeValeur(dw, dGlibc)) << c.s;
        EXPECT_EQ(pFinW - w.c_str(), nFinGlibc) << c.s;
    }
    // The departures are real: glibc reads these differently.
    EXPECT_TRUE(std::isnan(std::strtod("nan", nullptr)));
    EXPECT_EQ(std::strtod("0x10", nullptr), 16.0);
    EXPECT_EQ(std::strtod("1.5d3", nullptr), 1.5);
    EXPECT_EQ(zta::strtod("1.5d3", nullptr), 1500.0);
    EXPECT_EQ(zta::strtod(nullptr, nullptr), 0.0);
}

TEST(ztaStrtod, FrenchLocaleReadsAsTheCLocale) {
    // The table's texts, others whose reading a French locale would change
    // (',' is its decimal point), and wide blanks that only its wide
    // white-space test accepts.
    std::vector<std::wstring> textes;
    for (auto& c : kCas) textes.emplace_back(c.s, c.s + std::strlen(c.s));
    for (const wchar_t* w : {L"3,25", L"-0.125e2", L"1.5d3", L"1 234,5", L"\u3000 1.5", L"\u2003-2.5", L"\u00a07"})
        textes.emplace_back(w);
    std::vector<SLecture> enC;
    {
        CLocaleGardee locale(LC_ALL, "C");
        for (const std::wstring& t : textes) enC.push_back(Lit(t));
    }
    KV_LOCALE_FRANCAISE(fr);
    // The locale really reads ',' and not '.'.
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5);
    ASSERT_EQ(std::wcstod(L"1.5", nullptr), 1.0);
    for (size_t i = 0; i < textes.size(); ++i) {
        SLecture l = Lit(textes[i]);
        const std::string sTexte = sUTF8(textes[i]);
        EXPECT_TRUE(bMemeValeur(l.d, enC[i].d)) << sTexte << ": " << l.d << " / " << enC[i].d;
        EXPECT_EQ(l.nFin, enC[i].nFin) << sTexte;
        EXPECT_TRUE(bMemeValeur(l.dw, enC[i].dw)) << sTexte << " (wide): " << l.dw << " / " << enC[i].dw;
        EXPECT_EQ(l.nFinW, enC[i].nFinW) << sTexte << " (wide)";
    }
    EXPECT_EQ(zta::strtod("3.25", nullptr), 3.25);
    EXPECT_EQ(zta::wcstod(L"3,25", nullptr), 3.0);
}
