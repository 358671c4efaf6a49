// The number readers against glibc's strtod and wcstod: where they agree the
// results must match exactly, and the table shows the three departures (a
// 'd' exponent is read, words and hexadecimal forms are not numbers).
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/format/ztaStrtod.h"
#include "base/testing/TestSupport.h"

namespace {

bool bMemeValeur(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

}  // namespace

TEST(ztaStrtod, AgainstGlibc) {
    CLocaleGardee locale(LC_NUMERIC, "C");
    enum EEcart { AUCUN, EXPOSANT_D, PAS_DE_NOMBRE };
    struct Cas {
        const char* s;
        EEcart e;
    } cas[] = {
        {"1.5", AUCUN},          {"  -2.5", AUCUN},        {"+3e2", AUCUN},          {".5x", AUCUN},
        {"12abc", AUCUN},        {"1,5", AUCUN},           {"- 5", AUCUN},           {"1e400", AUCUN},
        {"\t7", AUCUN},          {"00x1", AUCUN},          {"1e", AUCUN},            {"-.e1", AUCUN},
        {"1.5d3", EXPOSANT_D},   {"1.5D-2", EXPOSANT_D},   {"2d", EXPOSANT_D},       {"1.5 dollars", EXPOSANT_D},
        {"123456789012345678901234567890.5d1", EXPOSANT_D}, // longer than the stack copy
        {"nan", PAS_DE_NOMBRE},  {"inf", PAS_DE_NOMBRE},   {"-Infinity", PAS_DE_NOMBRE},
        {"0x10", PAS_DE_NOMBRE}, {"-0X1A", PAS_DE_NOMBRE}, {"", PAS_DE_NOMBRE},      {"   ", PAS_DE_NOMBRE},
        {"abc", PAS_DE_NOMBRE},  {"+", PAS_DE_NOMBRE},
    };
    for (auto& c : cas) {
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
