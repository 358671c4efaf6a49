// CXException: numbered messages whose texts come from the module's message
// factory, the growth of the message array, and factories that answer real
// texts (the buffer's real size is what they are told, long texts are cut).
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "base/errors/XException.h"

namespace {

// A factory with texts by id; records the size each lookup was told.
class CFabriqueTest final : public CErrorMessage {
public:
    CFabriqueTest() : CErrorMessage(1, nullptr) {}
    int nGetMessage(unsigned int nId, wchar_t* pszBuffer, int nTaille) override {
        vTailles.push_back(nTaille);
        if (nId == 1) return nCopie(L"Valeur %d de %s", pszBuffer, nTaille);
        if (nId == 2) return nCopie(L"%s", pszBuffer, nTaille);
        if (nId == 3) {
            // Fills the whole buffer it was told about, without a terminator.
            for (int i = 0; i < nTaille; ++i) pszBuffer[i] = L'a';
            return nTaille;
        }
        return 0;
    }
    std::vector<int> vTailles;

private:
    static int nCopie(const wchar_t* psz, wchar_t* pszBuffer, int nTaille) {
        const int n = static_cast<int>(std::wcslen(psz));
        if (n >= nTaille) return 0;
        std::wmemcpy(pszBuffer, psz, static_cast<size_t>(n) + 1);
        return n;
    }
};

class XException : public ::testing::Test {
protected:
    void SetUp() override { m_pAncienne = CXException::mg_pclMessageFactory; }
    void TearDown() override { CXException::mg_pclMessageFactory = m_pAncienne; }
    CErrorMessage* m_pAncienne = nullptr;
};

TEST_F(XException, SystemFactoryGivesEmptyTextsAndIdsInOrder) {
    CErrorMessage fabrique(1, nullptr);
    for (CErrorMessage* p : {static_cast<CErrorMessage*>(nullptr), &fabrique}) {
        CXException::mg_pclMessageFactory = p;
        CXException e(77, 10, 1, 2);
        EXPECT_EQ(e.nGetCode(), 77u);
        EXPECT_EQ(e.nGetNbAlloue(), 1u);
        e.AddMessage(11);
        EXPECT_EQ(e.nGetNbAlloue(), 3u);
        e.AddMessage(12, L"x");
        EXPECT_EQ(e.nGetNbAlloue(), 3u);
        e.AddMessage(13);
        EXPECT_EQ(e.nGetNbAlloue(), 6u) << "count 3 gives 3 + 1 + 2";
        ASSERT_EQ(e.nGetNbMessage(), 4u);
        for (unsigned i = 0; i < 4; ++i) {
            EXPECT_EQ(e.nGetErrorID(i), static_cast<int>(10 + i));
            ASSERT_NE(e.pszGetMessage(i), nullptr);
            EXPECT_EQ(e.pszGetMessage(i)[0], 0);
        }
        EXPECT_EQ(e.nGetErrorID(4), 0);
        EXPECT_EQ(e.pszGetMessage(4), nullptr);
    }
    wchar_t sz[4] = L"abc";
    EXPECT_EQ(fabrique.nKMLoadMessage(1, sz, 4), 0);
    EXPECT_EQ(std::wstring(sz), L"abc") << "the buffer is left untouched";
    EXPECT_EQ(fabrique.nGetFlag(), 1u);
}

TEST_F(XException, FactoryTextsAreFormattedWithinTheirBounds) {
    CFabriqueTest fabrique;
    CXException::mg_pclMessageFactory = &fabrique;
    CXException e(1, 1, 5, L"cinq");
    EXPECT_EQ(std::wstring(e.pszGetMessage(0)), L"Valeur 5 de cinq");
    ASSERT_EQ(fabrique.vTailles.size(), 1u);
    EXPECT_EQ(fabrique.vTailles[0], 513) << "the buffer's size in characters";

    // A formatted message is cut to 515 characters.
    const std::wstring sLong(600, L'x');
    e.AddMessage(2, sLong.c_str());
    EXPECT_EQ(std::wstring(e.pszGetMessage(1)), sLong.substr(0, 515));
    // A factory that fills its whole buffer: the text stops at 512 characters.
    e.AddMessage(3);
    EXPECT_EQ(std::wstring(e.pszGetMessage(2)), std::wstring(512, L'a'));
    // An id the factory does not know: empty.
    e.AddMessage(4, 1);
    EXPECT_EQ(std::wstring(e.pszGetMessage(3)), L"");

    e.Init(9, 1, nullptr);
    EXPECT_EQ(e.nGetCode(), 9u);
    ASSERT_EQ(e.nGetNbMessage(), 5u);
    EXPECT_EQ(std::wstring(e.pszGetMessage(4)), L"Valeur %d de %s") << "no argument list: not a format";
}

TEST_F(XException, ThrownByValueWithItsMessages) {
    CFabriqueTest fabrique;
    CXException::mg_pclMessageFactory = &fabrique;
    try {
        CXException e(3, 1, 7, L"sept");
        e.AddMessage(8);
        throw e;
    } catch (const CXException& e) {
        EXPECT_EQ(e.nGetCode(), 3u);
        ASSERT_EQ(e.nGetNbMessage(), 2u);
        EXPECT_EQ(std::wstring(e.pszGetMessage(0)), L"Valeur 7 de sept");
        EXPECT_EQ(e.nGetErrorID(1), 8);
    }
}

}  // namespace
