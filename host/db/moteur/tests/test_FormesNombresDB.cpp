// Key forms of numbers that are not of the component's own kind, as a
// computed constant gives them (7 % 3 is a real): a real holding an integer
// is that integer; a real between two values of an integer or date
// component sorts between their forms, so a key range on it keeps what the
// comparison keeps, ascending and descending, on every component.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/errors/XError.h"
#include "base/testing/TestSupport.h"
#include "base/values/Any.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/AccesDonneesDB.h"

using namespace kvdb;

namespace {

CAny AnyReel(double d) {
    CAny a;
    a.__SetType(ANYTYPE_KLR8);
    a.SetValue(&d);
    return a;
}

CAny AnyEntier(int64_t n) {
    CAny a;
    a.__SetType(ANYTYPE_KLI8);
    a.SetValue(&n);
    return a;
}

CAny AnyTexte(const wchar_t* psz) {
    CAny a;
    a.SetPSTRX(psz);
    return a;
}

class FormesNombresDB : public CFixtureServices {
protected:
    void SetUp() override {
        CFixtureServices::SetUp();
        char sz[] = "/tmp/kvdbfnXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        SChargement ch;
        ch.sDossier = m_sDossier + "/base";
        // Key 0: a signed item then a descending unsigned one; key 1: a
        // descending date.
        ch.sSchema = "table Mesure\nitem a 25\nitem b 26\nitem j 14\nkey ab a+b-\nkey jd j-\n";
        ch.mapCSV[L"Mesure"] = "a,b,j\n1,1,20240101\n";
        std::string sErr;
        m_pBase = pCharge(ch, &sErr);
        ASSERT_TRUE(m_pBase) << sErr;
        m_pAcces = CAccesDonneesDB::pOuvre(m_pBase, L"Mesure", &sErr);
        ASSERT_TRUE(m_pAcces) << sErr;
    }
    void TearDown() override {
        if (m_pAcces) m_pAcces->dwRelease();
        m_pBase.reset();
        std::filesystem::remove_all(m_sDossier);
        CFixtureServices::TearDown();
    }
    std::string sForme(int nCle, std::vector<CAny> tab) {
        return m_pAcces->sFormeCle(nCle, tab.data(), static_cast<int>(tab.size()), 0);
    }
    std::string m_sDossier;
    std::shared_ptr<CBase> m_pBase;
    CAccesDonneesDB* m_pAcces = nullptr;
};

TEST_F(FormesNombresDB, RealHoldingAnIntegerIsThatInteger) {
    EXPECT_EQ(sForme(0, {AnyReel(2.0)}), sForme(0, {AnyEntier(2)}));
    EXPECT_EQ(sForme(0, {AnyReel(-3.0), AnyReel(7.0)}), sForme(0, {AnyEntier(-3), AnyEntier(7)}));
    EXPECT_EQ(sForme(1, {AnyReel(20240102.0)}), sForme(1, {AnyTexte(L"20240102")}));
}

TEST_F(FormesNombresDB, RealBetweenTwoValuesSortsBetweenTheirForms) {
    const CAny clNull;
    // Each case: the value's form lies above every form in tabBas and below
    // every form in tabHaut.
    struct SCas {
        const char* pszNom;
        std::string sForme;
        std::vector<std::string> tabBas, tabHaut;
    };
    const SCas tabCas[] = {
        {"ascending 1.5", sForme(0, {AnyReel(1.5)}),
         {sForme(0, {AnyEntier(1)}), sForme(0, {AnyEntier(1), clNull}), sForme(0, {AnyEntier(1), AnyEntier(0)})},
         {sForme(0, {AnyEntier(2)}), sForme(0, {AnyEntier(2), clNull})}},
        {"ascending -0.5", sForme(0, {AnyReel(-0.5)}), {sForme(0, {AnyEntier(-1), AnyEntier(0)})},
         {sForme(0, {AnyEntier(0), clNull})}},
        {"ascending below every integer", sForme(0, {AnyReel(-1e30)}), {sForme(0, {clNull, AnyEntier(0)})},
         {sForme(0, {AnyEntier(INT64_MIN), clNull})}},
        {"ascending above every integer", sForme(0, {AnyReel(1e30)}),
         {sForme(0, {AnyEntier(INT64_MAX), AnyEntier(0)})}, {}},
        // Further components are of no use past a value no record holds.
        {"ascending, then a value", sForme(0, {AnyReel(1.5), AnyEntier(4)}), {sForme(0, {AnyEntier(1), AnyEntier(0)})},
         {sForme(0, {AnyEntier(2), clNull})}},
        {"descending 1.5", sForme(0, {AnyEntier(1), AnyReel(1.5)}), {sForme(0, {AnyEntier(1), AnyEntier(2)})},
         {sForme(0, {AnyEntier(1), AnyEntier(1)})}},
        {"descending below 0", sForme(0, {AnyEntier(1), AnyReel(-0.5)}), {sForme(0, {AnyEntier(1), AnyEntier(0)})},
         {sForme(0, {AnyEntier(1), clNull})}},
        {"descending above every integer", sForme(0, {AnyEntier(1), AnyReel(1e30)}),
         {sForme(0, {AnyEntier(0), AnyEntier(0)})}, {sForme(0, {AnyEntier(1), AnyEntier(INT64_MAX)})}},
        {"descending date", sForme(1, {AnyReel(20240102.5)}), {sForme(1, {AnyTexte(L"20240103")})},
         {sForme(1, {AnyTexte(L"20240102")}), sForme(1, {clNull})}},
    };
    for (const SCas& c : tabCas) {
        for (const std::string& s : c.tabBas) EXPECT_LT(s, c.sForme) << c.pszNom;
        for (const std::string& s : c.tabHaut) EXPECT_GT(s, c.sForme) << c.pszNom;
        EXPECT_LE(c.sForme.size(), TAILLE_MAX_FORME_CLE) << c.pszNom;
    }
}

TEST_F(FormesNombresDB, NumbersWithNoFormAreStillRefused) {
    // A date component takes no number of the wrong width, a value of no
    // number no integer component.
    EXPECT_THROW(sForme(1, {AnyReel(2024.5)}), CXError);
    EXPECT_THROW(sForme(0, {AnyTexte(L"abc")}), CXError);
}

}  // namespace
