// Texts tagged with a language, and the list of languages with labels read
// from the test module's messages.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/ListeLangue.h"
#include "base/strings/TStringML.h"
#include "base/strings/Tstring.h"
#include "base/testing/ModuleHooks.h"
#include "base/testing/TestSupport.h"

namespace {
constexpr unsigned kNORM_IGNORECASE = 1;  // the Windows comparison flag

class TStringMLTest : public CFixtureLocale {};
}  // namespace

TEST_F(TStringMLTest, EqualityAndComparisonNeedTheSameLanguage) {
    // A difference of language outweighs the texts, so nCompare gives -2 even for "abc" and "xyz".
    // The case flag makes "abc" and "ABC" compare as 0, but they stay unequal for the == operator.
    struct {
        const wchar_t* pszA;
        eLANGUE eA;
        const wchar_t* pszB;
        eLANGUE eB;
        bool bEgal;
        int nSigne;  // of nCompare with no option; -2 stands for itself
        int nSigneSansCasse;
    } const kCas[] = {
        {L"abc", LANGUE_FRANCAIS, L"abc", LANGUE_FRANCAIS, true, 0, 0},
        {L"abc", LANGUE_FRANCAIS, L"abc", LANGUE_ALLEMAND, false, -2, -2},
        {L"abc", LANGUE_FRANCAIS, L"xyz", LANGUE_ALLEMAND, false, -2, -2},
        {L"abc", LANGUE_FRANCAIS, L"ABC", LANGUE_FRANCAIS, false, 1, 0},
        {L"abc", LANGUE_ESPAGNOL, L"abd", LANGUE_ESPAGNOL, false, -1, -1},
        {L"", LANGUE_ESPAGNOL, L"", LANGUE_ESPAGNOL, true, 0, 0},
    };
    // Reduces a comparison to its sign, so 5 becomes 1. The value -2 is kept apart first, or a
    // difference of language would look like a plain "less than".
    auto signe = [](int n) { return n == -2 ? -2 : (n > 0) - (n < 0); };
    for (const auto& c : kCas) {
        const CTStringML a(CTString(c.pszA), c.eA);
        const CTStringML b(CTString(c.pszB), c.eB);
        SCOPED_TRACE(testing::Message() << "'" << c.pszA << "' / '" << c.pszB << "'");
        EXPECT_EQ(a == b, c.bEgal);
        EXPECT_EQ(a != b, !c.bEgal);
        EXPECT_EQ(signe(a.nCompare(b, 0)), c.nSigne);
        EXPECT_EQ(signe(a.nCompare(b, kNORM_IGNORECASE)), c.nSigneSansCasse);
    }
}

TEST_F(TStringMLTest, CopyAssignAndLanguage) {
    CTStringML s(LANGUE_FRANCAIS);
    EXPECT_STREQ(s.sGetTexte().pszGet(), L"");
    s = L"bonjour";
    EXPECT_EQ(s.eGetLangue(), LANGUE_FRANCAIS);
    CTStringML t(s);
    EXPECT_TRUE(t == s);
    // eSetLangue answers the former language. From here t and s differ by language alone, which is
    // enough for != to hold.
    EXPECT_EQ(t.eSetLangue(LANGUE_ALLEMAND), LANGUE_FRANCAIS);
    EXPECT_EQ(t.eGetLangue(), LANGUE_ALLEMAND);
    EXPECT_TRUE(t != s);
    // Assignment must take the language along with the text, or s would still be French and the
    // next check would fail.
    s = t;
    EXPECT_TRUE(s == t);
    t = L"guten Tag";
    EXPECT_STREQ(s.sGetTexte().pszGet(), L"bonjour");  // the copy owns its text
    EXPECT_STREQ(t.sGetTexte().pszGet(), L"guten Tag");
}

namespace {
// The test module's messages in English, whatever the framework language.
class ListeLangueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pointer is static and outlives this fixture. TearDown puts the former one back,
        // since it would otherwise point into a destroyed object.
        m_pnAvant = CInformationModule::ms_pnLangueFramework;
        CInformationModule::ms_pnLangueFramework = &m_nLangue;
    }
    void TearDown() override { CInformationModule::ms_pnLangueFramework = m_pnAvant; }

    // Rebuilds the order of the list from the index of each language. Absent ones answer -1 and
    // are skipped. A gap or an index used twice leaves LANGUE_INCONNUE in the result, and an index
    // past the count makes at() throw, so either fails the test. eTous must name every language
    // the list may hold.
    static std::vector<eLANGUE> Ordre(const CListeLangue& l, const std::vector<eLANGUE>& eTous) {
        std::vector<eLANGUE> v(static_cast<size_t>(l.nGetNbLangue()), LANGUE_INCONNUE);
        for (eLANGUE e : eTous) {
            const int i = l._nIndiceLangue(e);
            if (i >= 0) v.at(static_cast<size_t>(i)) = e;
        }
        return v;
    }

    int m_nLangue = 9;

private:
    int* m_pnAvant = nullptr;
};

const wchar_t kLibelle1001[] = L"The file \"%s\" cannot be found.";
}  // namespace

TEST_F(ListeLangueTest, AddFindMoveAndRemove) {
    const eLANGUE A = LANGUE_FRANCAIS, B = LANGUE_ALLEMAND, C = LANGUE_ESPAGNOL, D = LANGUE_FRANCAIS_CANADA;
    const std::vector<eLANGUE> eTous{A, B, C, D};

    CListeLangue l;
    EXPECT_EQ(l._nIndiceLangue(A), -1);
    CListeLangue::stINFOLANGUE* pA = l.AjoutLangue(&gstMyModuleInfoTest, A, 1001);
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(pA->eLangue, A);
    EXPECT_STREQ(pA->szLibelle, kLibelle1001);
    // Twice the same language: one record, the same one answered.
    EXPECT_EQ(l.AjoutLangue(&gstMyModuleInfoTest, A, 4242), pA);
    // The second call's message number was ignored: the label is still that of 1001.
    EXPECT_EQ(l.nGetNbLangue(), 1);
    EXPECT_STREQ(l.pszLibelleLangue(A), kLibelle1001);
    // A missing message gives an empty label.
    EXPECT_STREQ(l.AjoutLangue(&gstMyModuleInfoTest, B, 4242)->szLibelle, L"");
    l.AjoutLangue(&gstMyModuleInfoTest, C, 1001);
    EXPECT_EQ(Ordre(l, eTous), (std::vector<eLANGUE>{A, B, C}));

    // The moves run on one list, each from the order the one before left. From A, B, C, moving C
    // to 0 gives C, A, B, and moving it back to 2 restores A, B, C. The last three rows must
    // change nothing.
    struct {
        eLANGUE e;
        int nIndex;
        std::vector<eLANGUE> attendu;
    } const kDeplace[] = {
        {C, 0, {C, A, B}},  // the third first, the others shifted down
        {C, 2, {A, B, C}},
        {A, 1, {B, A, C}},
        {A, 3, {B, A, C}},   // not below the count
        {A, -1, {B, A, C}},  // negative
        {D, 0, {B, A, C}},   // absent
    };
    for (const auto& c : kDeplace) {
        l.SetIndiceLangue(c.e, c.nIndex);
        EXPECT_EQ(Ordre(l, eTous), c.attendu) << c.e << " -> " << c.nIndex;
    }
    EXPECT_STREQ(l.pszLibelleLangue(A), kLibelle1001);  // the record moved whole

    l.SupprimeLangue(D);
    EXPECT_EQ(l.nGetNbLangue(), 3);
    // A stands between B and C here, so its removal must bring C down from index 2 to 1.
    l.SupprimeLangue(A);
    EXPECT_EQ(Ordre(l, eTous), (std::vector<eLANGUE>{B, C}));
    // For an absent language the label is an empty text, not null, while the numbers are -1.
    EXPECT_STREQ(l.pszLibelleLangue(A), L"");
    EXPECT_EQ(l.nNumLangue(A), -1);
    EXPECT_EQ(l.nIndiceImage(A), -1);
    l.SupprimeTout();
    EXPECT_EQ(l.nGetNbLangue(), 0);
    l.SetIndiceLangue(B, 0);  // empty list
    EXPECT_EQ(l.nGetNbLangue(), 0);
}

TEST_F(ListeLangueTest, AssignmentEmptiesAndStubsAnswerNothing) {
    CListeLangue a, b;
    a.AjoutLangue(&gstMyModuleInfoTest, LANGUE_FRANCAIS, 1001);
    b.AjoutLangue(&gstMyModuleInfoTest, LANGUE_ALLEMAND, 1001);
    // The left side loses its own language and takes none from the right, which keeps its one.
    b = a;
    EXPECT_EQ(b.nGetNbLangue(), 0);
    EXPECT_EQ(a.nGetNbLangue(), 1);
    b += a;
    b.AjoutLangue(LANGUE_FRANCAIS);
    EXPECT_EQ(b.nGetNbLangue(), 0);

    CTString s(L"x");
    CListeLangue::RemplitLibelleLangue(&s, LANGUE_FRANCAIS);
    EXPECT_STREQ(s.pszGet(), L"");
    // 5 is what s_nLangueToKL gives for French below, yet the way back answers 0.
    EXPECT_EQ(a.eGetLangueKL(5), 0);
    // These getters give null, unlike pszLibelleLangue, so a caller has to test the result before
    // reading it as a text.
    EXPECT_EQ(a.pszAbrevLangue(LANGUE_FRANCAIS), nullptr);
    EXPECT_EQ(CListeLangue::s_pszAbrevLangue(LANGUE_FRANCAIS), nullptr);
    EXPECT_EQ(CListeLangue::s_pszSystemLocal(LANGUE_FRANCAIS), nullptr);
    EXPECT_EQ(CListeLangue::s_nGetNbLangueConnue(), 0);
    EXPECT_EQ(CListeLangue::s_nGetLangue(LANGUE_FRANCAIS), 0);
    EXPECT_EQ(CListeLangue::s_nIndiceImage(LANGUE_FRANCAIS), 0);
    EXPECT_EQ(CListeLangue::s_eGetLangueKL(5), 0);
    EXPECT_EQ(CListeLangue::s_eGetIndice2Langue(1), 0);
    // The static tables are reachable through the list.
    EXPECT_EQ(CListeLangue::s_nLangueToKL(LANGUE_FRANCAIS), 5);
}
