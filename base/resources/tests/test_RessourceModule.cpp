// Message lookup: the tables that kvrespack wrote from the test module's
// messages file (module 99) and from a file of non-Latin texts (module 98),
// and hand-built tables for the search and its bounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/resources/DataCompressor.h"
#include "base/resources/RessourceModule.h"

// Drives message lookup and unpacking as one path: a number and a language go into an
// STRessourceModule, bGetResAnsi points it at packed bytes in a table, and CDataCompressor turns
// those bytes into wide text. sMessage runs the whole path for the cases that compare texts, while
// the others look at the filled record itself. Tables are either linked in or put together by
// CBloc, whose byte layout has to match what bGetResAnsi reads. The block descriptors hold bare
// pointers, so a CBloc must outlive the tables made from it.
extern const STMessageTable gstMessageTable99;
extern const STMessageTable gstMessageTable98;

namespace {

// The text of a message, or "<absent>".
std::wstring sMessage(const STMessageTable& st, uint32_t nNumero, uint32_t nLangue, int* pnUtilisation = nullptr,
                      uint32_t* pnEncodage = nullptr) {
    STRessourceModule stRes;
    stRes.nNumero = nNumero;
    stRes.nLangue = nLangue;
    // On a miss the output parameters keep the caller's values, since they are copied only after a
    // successful lookup.
    if (!bGetResAnsi(&st, &stRes)) return L"<absent>";
    if (pnUtilisation) *pnUtilisation = stRes.nUtilisation;
    if (pnEncodage) *pnEncodage = stRes.nEncodage;
    wchar_t* psz = CDataCompressor::s_pszDeCompress(&stRes);
    if (!psz) return L"<illisible>";
    std::wstring s(psz);
    // The unpacked text belongs to the caller and is released with free, so it is copied into s
    // first.
    std::free(psz);
    return s;
}

TEST(RessourceModule, GeneratedTableOfTheTestModule) {
    const struct {
        uint32_t nNumero;
        uint32_t nLangue;
        const wchar_t* pszTexte;
        int nUtilisation;
    } cas[] = {
        {1001, 12, L"Le fichier \u00ab %s \u00bb est introuvable.", 0},
        {1001, 9, L"The file \"%s\" cannot be found.", 0},
        {1001, 10, L"No se encuentra el archivo \u00ab%s\u00bb.", 0},
        {1002, 12, L"%d \u00e9l\u00e9ment supprim\u00e9\n\u00a7\n%d \u00e9l\u00e9ments supprim\u00e9s", 1},
        {1002, 4, L"%d item deleted\n\u00a7\n%d items deleted", 1},
        {1002, 10, L"%d elemento eliminado\n\u00a7\n%d elementos eliminados", 1},
        {1003, 12, L"Co\u00fbt : %d \u20ac.\t\u00c7a y est ! \U0001F389", 0},
        {1003, 0, L"Cost: %d \u20ac.\tThat\u2019s it! \U0001F389", 0},
        {1003, 10, L"\u00bfCoste? %d \u20ac.\t\u00a1Ya est\u00e1! \U0001F389", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.nNumero) + " language " + std::to_string(c.nLangue));
        // Starts at -1, which no row expects, so a count that was never filled in shows up.
        int nUtilisation = -1;
        uint32_t nEncodage = 0;
        EXPECT_EQ(sMessage(gstMessageTable99, c.nNumero, c.nLangue, &nUtilisation, &nEncodage), c.pszTexte);
        EXPECT_EQ(nUtilisation, c.nUtilisation);
        EXPECT_EQ(nEncodage, RES_ENCODAGE_UTF8);
    }
    // Numbers around and between the known ones.
    for (uint32_t n : {0u, 1000u, 1004u, 65535u, 66537u})
        for (uint32_t l : {9u, 10u, 12u}) EXPECT_EQ(sMessage(gstMessageTable99, n, l), L"<absent>") << n;
}

TEST(RessourceModule, GeneratedUTF16Texts) {
    uint32_t nEncodage = 0;
    // The encoding belongs to the entry, not the table: message 7 is UTF-16 in two languages and
    // UTF-8 in the third.
    EXPECT_EQ(sMessage(gstMessageTable98, 7, 12, nullptr, &nEncodage), L"\u6587\u4ef6\u672a\u627e\u5230");
    EXPECT_EQ(nEncodage, RES_ENCODAGE_UTF16LE);
    EXPECT_EQ(sMessage(gstMessageTable98, 7, 10, nullptr, &nEncodage), L"\u627e\u4e0d\u5230\u6587\u4ef6");
    EXPECT_EQ(nEncodage, RES_ENCODAGE_UTF16LE);
    EXPECT_EQ(sMessage(gstMessageTable98, 7, 9, nullptr, &nEncodage), L"File not found");
    EXPECT_EQ(nEncodage, RES_ENCODAGE_UTF8);
    // 0 and 65535 are the ends of the 16-bit number range, and both are ordinary message numbers.
    EXPECT_EQ(sMessage(gstMessageTable98, 0, 9), L"zero");
    EXPECT_EQ(sMessage(gstMessageTable98, 65535, 1), L"\u6700\u540e\u7684\u6d88\u606f");
    // Module 98 has no French message 0.
    EXPECT_EQ(sMessage(gstMessageTable98, 0, 12), L"<absent>");
}

// Builds a block of entries from (number, text) pairs in ascending order.
struct CBloc {
    std::vector<uint8_t> vBuffer;
    // Offset in vBuffer of each entry, in the order added; the search relies on the numbers
    // ascending along it.
    std::vector<uint32_t> vIndex;
    void Ajoute(uint16_t wNumero, const std::string& sTexte, uint8_t byFlags = 0) {
        // With a null output the compressor only returns the size needed; the second call fills a
        // buffer of exactly that size.
        const int n = CDataCompressor::s_nCompress(sTexte.data(), static_cast<int>(sTexte.size()), nullptr, 0);
        std::vector<uint8_t> p(static_cast<size_t>(n));
        CDataCompressor::s_nCompress(sTexte.data(), static_cast<int>(sTexte.size()), p.data(), n);
        // Taken before the bytes are appended, so it is the offset where this entry starts.
        vIndex.push_back(static_cast<uint32_t>(vBuffer.size()));
        // The entry size counts its 7-byte header, so a 5-byte packed text gives 12.
        const uint16_t wTaille = static_cast<uint16_t>(7 + n);
        // Two-byte fields are stored low byte first: number 300 (0x012C) becomes 2C 01.
        const uint8_t e[7] = {static_cast<uint8_t>(wTaille), static_cast<uint8_t>(wTaille >> 8),
                              static_cast<uint8_t>(wNumero), static_cast<uint8_t>(wNumero >> 8), byFlags,
                              static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)};
        vBuffer.insert(vBuffer.end(), e, e + 7);
        vBuffer.insert(vBuffer.end(), p.begin(), p.end());
    }
    // Points into the vectors, so take it after the last Ajoute: a later one may reallocate them.
    STMessageBloc st() const {
        return {vBuffer.data(), static_cast<uint32_t>(vBuffer.size()), vIndex.data(),
                static_cast<uint32_t>(vIndex.size())};
    }
};

TEST(RessourceModule, BinarySearchOverManyEntries) {
    CBloc bloc;
    // Numbers run 3, 10, 17 up to 2999, leaving gaps of six; the low two bits of each serve as its
    // usage count.
    for (uint16_t w = 3; w < 3000; w += 7) bloc.Ajoute(w, "message " + std::to_string(w), static_cast<uint8_t>(w & 3));
    const STMessageTable st{{}, bloc.st(), {}};
    for (uint32_t n = 0; n < 3010; ++n) {
        STRessourceModule r;
        r.nNumero = n;
        r.nLangue = 9;
        const bool bAttendu = n >= 3 && n < 3000 && (n - 3) % 7 == 0;
        ASSERT_EQ(bGetResAnsi(&st, &r), bAttendu) << n;
        if (bAttendu) {
            EXPECT_EQ(r.nUtilisation, static_cast<int>(n & 3));
            wchar_t* psz = CDataCompressor::s_pszDeCompress(&r);
            ASSERT_NE(psz, nullptr);
            EXPECT_EQ(std::wstring(psz), L"message " + std::to_wstring(n));
            std::free(psz);
        } else {
            EXPECT_EQ(r.pbyDonnees, nullptr);
            EXPECT_EQ(r.nTaille, 0u);
            EXPECT_EQ(r.nEncodage, 0u);
            EXPECT_EQ(r.nUtilisation, -1);
        }
    }
}

TEST(RessourceModule, LanguageSelectsTheBlock) {
    CBloc fr, us, es;
    fr.Ajoute(5, "fr");
    us.Ajoute(5, "us");
    es.Ajoute(5, "es");
    const STMessageTable st{fr.st(), us.st(), es.st()};
    const struct {
        uint32_t nLangue;
        const wchar_t* psz;
    } cas[] = {{12, L"fr"}, {10, L"es"}, {9, L"us"}, {4, L"us"}, {0, L"us"}, {11, L"us"}, {0xFFFFFFFF, L"us"}};
    for (const auto& c : cas) EXPECT_EQ(sMessage(st, 5, c.nLangue), c.psz) << c.nLangue;
}

TEST(RessourceModule, FlagsAndBounds) {
    CBloc bloc;
    // One flag byte carries both the encoding bit and the usage count, and the lookup has to
    // separate them.
    bloc.Ajoute(1, "a", RES_FLAG_UTF16 | 2);
    bloc.Ajoute(2, "bcd");
    STRessourceModule r;
    r.nNumero = 1;
    const STMessageTable st{{}, bloc.st(), {}};
    ASSERT_TRUE(bGetResAnsi(&st, &r));
    EXPECT_EQ(r.nEncodage, RES_ENCODAGE_UTF16LE);
    EXPECT_EQ(r.nUtilisation, 2);
    // The result points into the block, just past the 7-byte header; nothing is copied.
    EXPECT_EQ(r.pbyDonnees, bloc.vBuffer.data() + 7);
    // The first entry starts at 0, so the second entry's offset is the first one's full size.
    EXPECT_EQ(r.nTaille, static_cast<uint32_t>(bloc.vIndex[1] - 7));

    // An entry cut by the end of its buffer, an offset past it, empty blocks.
    CBloc coupe = bloc;
    STMessageBloc stCoupe = coupe.st();
    // One byte less cuts only the last entry, message 2.
    stCoupe.nTailleBuffer -= 1;
    const STMessageTable stT{{}, stCoupe, {}};
    // Clears what the successful lookup left, so the null pointer checked below comes from this
    // miss.
    r = STRessourceModule{};
    r.nNumero = 2;
    EXPECT_FALSE(bGetResAnsi(&stT, &r));
    EXPECT_EQ(r.pbyDonnees, nullptr);
    coupe.vIndex[1] = 100000;
    const STMessageTable stO{{}, coupe.st(), {}};
    EXPECT_FALSE(bGetResAnsi(&stO, &r));
    const STMessageTable stVide{};
    EXPECT_FALSE(bGetResAnsi(&stVide, &r));
    EXPECT_FALSE(bGetResAnsi(nullptr, &r));
    EXPECT_FALSE(bGetResAnsi(&st, nullptr));
}

}  // namespace
