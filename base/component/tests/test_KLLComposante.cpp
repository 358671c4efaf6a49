// The generic component interface: counted initialisation and the answers
// of InfoComposante.
#include <gtest/gtest.h>

#include "base/component/KLLComposante.h"
#include "base/testing/ModuleHooks.h"

namespace {

class InitLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { gclTestHooks = CTestHooks{}; }
    void TearDown() override {
        while (KLL_nNbInitLibrary() > 0) KLL_ExternalTermLibrary();
        gclTestHooks = CTestHooks{};
    }
};

TEST_F(InitLibraryTest, FirstInitialisationAndLastTerminationRunOnce) {
    EXPECT_EQ(KLL_bExternalInitLibrary(nullptr), 1);
    EXPECT_EQ(KLL_bExternalInitLibrary(nullptr), 1);
    EXPECT_EQ(gclTestHooks.nInitOnProcessAttach, 1);
    KLL_ExternalTermLibrary();
    EXPECT_EQ(gclTestHooks.nTermOnProcessDetach, 0);
    KLL_ExternalTermLibrary();
    EXPECT_EQ(gclTestHooks.nTermOnProcessDetach, 1);
    KLL_ExternalTermLibrary();  // one too many: nothing happens
    EXPECT_EQ(gclTestHooks.nTermOnProcessDetach, 1);
    EXPECT_EQ(KLL_nNbInitLibrary(), 0);
}

TEST_F(InitLibraryTest, FailedFirstInitialisationLeavesTheCountAtZero) {
    gclTestHooks.bInitOnProcessAttach = false;
    EXPECT_EQ(KLL_bExternalInitLibrary(nullptr), 0);
    EXPECT_EQ(KLL_nNbInitLibrary(), 0);
    KLL_ExternalTermLibrary();
    EXPECT_EQ(gclTestHooks.nTermOnProcessDetach, 0);
    gclTestHooks.bInitOnProcessAttach = true;
    EXPECT_EQ(KLL_bExternalInitLibrary(nullptr), 1);  // tried again
    EXPECT_EQ(gclTestHooks.nInitOnProcessAttach, 2);
}

TEST(InfoComposante, AnswersFromTheDescriptor) {
    static const wchar_t* const textes[] = {L"a", L"b", L"c", nullptr};
    static const STKLFonction fonctions[2] = {};
    STKLComposante d{};
    d.nTaille = 200;
    d.ppszDescription = textes;
    d.ppszAide = textes;
    d.pstFonctions = fonctions;
    d.nModule = 99;
    d.nDeux = 2;
    d.nGenere1 = 4504;
    d.nGenere2 = -1;
    d.nNbFonction = 2;
    d.nTailleBlocNom = 7;
    struct { unsigned type; int index; int64_t expected; } cases[] = {
        {0, 0, 16},
        {1, 0, 99},
        {32, 0, 2},
        {2, 0, 4504},
        {3, 0, -1},  // counts are sign-extended
        {22, 0, 2},
        {29, 0, 7},
        {21, 0, reinterpret_cast<int64_t>(fonctions)},
        {33, 0, reinterpret_cast<int64_t>(&d)},
        {27, 1, reinterpret_cast<int64_t>(textes[1])},
        {4, 2, reinterpret_cast<int64_t>(textes[2])},
        {4, 3, 0},    // the terminating null
        {4, 4, 0},    // past it: bounded, not read
        {27, -1, 0},
        {7, 0, 0}, {12, 0, 0}, {30, 0, 0}, {31, 0, 0}, {34, 0, 0},
    };
    for (auto& c : cases) EXPECT_EQ(KLL_nInfoComposante(&d, c.type, c.index), c.expected) << c.type << "/" << c.index;
    EXPECT_EQ(KLL_nInfoComposante(nullptr, 0, 0), 0);
}

TEST(InfoComposante, DescriptorsChainInFrontOfTheList) {
    STKLComposante* ancien = gpstListeComposante;
    STKLComposante a{}, b{};
    KLL_EnregistreComposante(&a);
    KLL_EnregistreComposante(&b);
    EXPECT_EQ(gpstListeComposante, &b);
    EXPECT_EQ(b.pstSuivant, &a);
    EXPECT_EQ(a.pstSuivant, ancien);
    gpstListeComposante = ancien;
}

TEST(DeclareProxy, ClearsItsOutputs) {
    uint64_t a = 1, c = 1;
    uint16_t b = 1, d = 1;
    EXPECT_EQ(KLL_nDeclareProxy(&a, &b, &c, &d), 0);
    EXPECT_EQ(a + b + c + d, 0u);
}

}  // namespace
