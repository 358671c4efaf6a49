// The catalogue's LIKE matcher: the patterns a client sends, against a
// plain recursive reading of the pattern on small cases, and its work on
// patterns that make a recursive matcher try every split of the name.
#include <gtest/gtest.h>

#include <string>

#include "odbc/catalogue/CorrespondanceLike.h"
#include "odbc/catalogue/tests/LikeReference.h"

namespace {

eNQOLIKE eMatch(const std::wstring& t, const std::wstring& p, uint64_t* pnEtapes = nullptr) {
    return NQO_eMatchTextLike(t.data(), t.data() + t.size(), p.data(), p.data() + p.size(), pnEtapes);
}

}  // namespace

TEST(CorrespondanceLike, PatternsOfTheCatalogue) {
    struct Cas {
        const wchar_t* pszTexte;
        const wchar_t* pszMotif;
        bool bOui;
    };
    const Cas cas[] = {
        {L"CLIENT", L"CLI%", true},    {L"CLI", L"CLI%", true},      {L"CLI", L"CLI_", false},
        {L"CLIX", L"CLI_", true},      {L"ABC", L"%X", false},       {L"ABCX", L"%X", true},
        {L"A_B", L"A\\_B", true},      {L"AXB", L"A\\_B", false},    {L"AXB", L"A_B", true},
        {L"client", L"CLI%", false},   {L"CLIENT", L"cli%", false},  {L"", L"", true},
        {L"", L"%", true},             {L"", L"%%", true},           {L"", L"_", false},
        {L"A", L"", false},            {L"A%B", L"A\\%B", true},     {L"AXB", L"A\\%B", false},
        {L"A\\B", L"A\\\\B", true},    {L"A\\", L"A\\", true},       {L"A\\X", L"A\\X", true},
        {L"AB", L"A\\", false},        {L"%", L"\\%", true},         {L"BANANA", L"%AN%A", true},
        {L"BANANA", L"%N_N%", true},   {L"BANANA", L"B%N", false},   {L"\u00C9T\u00C9", L"_T\u00C9", true},
        {L"\u00C9T\u00C9", L"ET%", false}, {L"LIGNE_1", L"%\\_1", true}, {L"LIGNEX1", L"%\\_1", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "'" << std::wstring(c.pszTexte) << "' LIKE '" << c.pszMotif << "'");
        EXPECT_EQ(c.bOui, eMatch(c.pszTexte, c.pszMotif) == NQOLIKE_OUI);
        EXPECT_EQ(c.bOui, NQO_bLike(c.pszTexte, c.pszMotif));
        EXPECT_EQ(c.bOui, bLikeReference(c.pszTexte, 0, c.pszMotif, 0));
    }
    // Null texts count as empty.
    EXPECT_EQ(NQOLIKE_OUI, NQO_eMatchTextLike(nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(NQO_bLike(nullptr, L"%"));
}

// The explicit ends are the texts' ends: what follows them is not read.
TEST(CorrespondanceLike, EndsAreExplicit) {
    const std::wstring t = L"CLIENTS";
    const std::wstring p = L"CLI%X";
    EXPECT_EQ(NQOLIKE_OUI, NQO_eMatchTextLike(t.data(), t.data() + 3, p.data(), p.data() + 4));
    EXPECT_NE(NQOLIKE_OUI, NQO_eMatchTextLike(t.data(), t.data() + 6, p.data(), p.data() + 5));
}

// Every pattern over a small alphabet up to four characters against every
// name up to four characters: the same answer as the plain reading.
TEST(CorrespondanceLike, AgreesWithThePlainReading) {
    const wchar_t alphabetMotif[] = {L'a', L'b', L'%', L'_', L'\\'};
    const wchar_t alphabetTexte[] = {L'a', L'b', L'%', L'_', L'\\'};
    std::vector<std::wstring> motifs{L""}, textes{L""};
    for (int n = 0; n < 4; ++n) {
        const size_t nMotifs = motifs.size(), nTextes = textes.size();
        for (size_t i = 0; i < nMotifs; ++i)
            if (motifs[i].size() == size_t(n))
                for (wchar_t c : alphabetMotif) motifs.push_back(motifs[i] + c);
        for (size_t i = 0; i < nTextes; ++i)
            if (textes[i].size() == size_t(n))
                for (wchar_t c : alphabetTexte) textes.push_back(textes[i] + c);
    }
    int nEcarts = 0;
    for (const std::wstring& p : motifs)
        for (const std::wstring& t : textes)
            if ((eMatch(t, p) == NQOLIKE_OUI) != bLikeReference(t, 0, p, 0)) ++nEcarts;
    EXPECT_EQ(0, nEcarts);
}

// Thirty "%a" against a long name of "a" ending in "b": a matcher that tries
// every split of the name at each "%" would not end; this one takes at most
// (name + 1) x (pattern + 2) steps, counted.
TEST(CorrespondanceLike, WorkIsBoundedByTheLengths) {
    std::wstring p;
    for (int i = 0; i < 30; ++i) p += L"%a";
    p += L"%c";
    const std::wstring t = std::wstring(5000, L'a') + L"b";
    uint64_t nEtapes = 0;
    EXPECT_NE(NQOLIKE_OUI, eMatch(t, p, &nEtapes));
    EXPECT_LE(nEtapes, uint64_t(t.size() + 1) * (p.size() + 2));
    // The same pattern without its last "c" matches.
    p.resize(p.size() - 1);
    EXPECT_EQ(NQOLIKE_OUI, eMatch(t, p, &nEtapes));
    EXPECT_LE(nEtapes, uint64_t(t.size() + 1) * (p.size() + 2));
}
