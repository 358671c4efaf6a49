// Names compared without regard to case: the checker's shortcuts for equal
// and plainly different ASCII characters answer as the C library's
// wcscasecmp does, for ASCII, accented and other letters, symbols whose
// codes differ by the case bit, and names of different lengths.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

#include "sql/requetes/detail/NomsSansCasse.h"

namespace {

TEST(NomsSansCasse, AnswersAsWcscasecmp) {
    const char* pszAvant = std::setlocale(LC_CTYPE, nullptr);
    const std::string sAvant = pszAvant ? pszAvant : "C";
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const wchar_t* kapsz[] = {L"",        L"Mesure", L"MESURE", L"mesurE",  L"Mesures", L"Mesur",  L"IDMesure",
                              L"idmesure", L"IDRef",  L"@a",     L"`a",      L"[x",      L"{x",     L"a b",
                              L"a\x20\x20", L"\xC9t\xE9", L"\xE9T\xC9", L"\xE9t\xE8", L"\x212A", L"k", L"K",
                              L"\x0130", L"i", L"\x0131", L"\x03A3", L"\x03C3", L"\x03C2", L"_1", L"_1 "};
    const size_t n = sizeof kapsz / sizeof kapsz[0];
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            EXPECT_EQ(requetes_detail::bEgal(kapsz[i], kapsz[j]), ::wcscasecmp(kapsz[i], kapsz[j]) == 0)
                << "names " << i << " and " << j;
    EXPECT_TRUE(requetes_detail::bEgal(nullptr, L""));
    EXPECT_FALSE(requetes_detail::bEgal(nullptr, L"a"));
    std::setlocale(LC_CTYPE, sAvant.c_str());
}

}  // namespace
