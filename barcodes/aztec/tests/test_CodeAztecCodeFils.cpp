// Aztec symbols generated on several threads at once (the test the
// ThreadSanitizer build runs of the Aztec symbology's tests: compiled there
// without the others).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "barcodes/aztec/CodeAztecCode.h"
#include "barcodes/aztec/tests/SymbologieAztecTest.h"
#include "barcodes/testing/PeintureEssai.h"

// Several threads generating at once get the same symbols as one alone.
TEST_F(SymbologieAztec, PlusieursFils) {
    const std::vector<std::wstring> valeurs = {L"ABC", L"Hello, World. 123", std::wstring(300, L'\u00E9'),
                                               L"mixed CASE 42: \r\n ok"};
    auto vMatrice = [](const std::wstring& w) {
        barcessai::CReglagesEssai r;
        CCodeAztecCode a(&r);
        a.nSetChaine(w.c_str());
        std::string s;
        if (a.vnGenereSequence() != 0) return s;
        for (int y = 0; y < a.nGetTaille(); ++y)
            for (int x = 0; x < a.nGetTaille(); ++x) s += a.m_clAztecCode.nGet(x, y) ? '1' : '0';
        return s;
    };
    std::vector<std::string> attendus;
    for (const auto& w : valeurs) attendus.push_back(vMatrice(w));
    std::vector<int> ecarts(4, 0);
    std::vector<std::thread> fils;
    for (int t = 0; t < 4; ++t)
        fils.emplace_back([&, t] {
            for (int k = 0; k < 5; ++k)
                for (size_t i = 0; i < valeurs.size(); ++i)
                    if (vMatrice(valeurs[i]) != attendus[i]) ++ecarts[static_cast<size_t>(t)];
        });
    for (auto& f : fils) f.join();
    EXPECT_EQ(ecarts, std::vector<int>(4, 0));
}
