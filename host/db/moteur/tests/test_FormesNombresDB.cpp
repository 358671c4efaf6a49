// Key forms of numbers that are not of the component's own kind, as a
// computed constant gives them (7 % 3 is a real): a real holding an integer
// is that integer; a real between two values of an integer or date
// component sorts between their forms, so a key range on it keeps what the
// comparison keeps, ascending and descending, on every component.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// An integer past a component's range sorts past every form the component
// takes on that side (decimals and currency come through the SQL oracle
// files: their values need the language's casts).
TEST_F(FormesNombresDB, IntegerPastTheComponentsRange) {
    const CAny clNull;
    // Below the descending unsigned b: after its values, before its NULLs.
    const std::string sMoins = sForme(0, {AnyEntier(1), AnyEntier(-1)});
    EXPECT_LT(sForme(0, {AnyEntier(1), AnyEntier(0)}), sMoins);
    EXPECT_GT(sForme(0, {AnyEntier(1), clNull}), sMoins);
    // Above every signed integer of a: after all its forms.
    CAny clGrand;
    const uint64_t nGrand = UINT64_MAX;
    clGrand.__SetType(ANYTYPE_KLUI8);
    clGrand.SetValue(&nGrand);
    EXPECT_GT(sForme(0, {clGrand}), sForme(0, {AnyEntier(INT64_MAX), AnyEntier(0)}));
}

TEST_F(FormesNombresDB, NumbersWithNoFormAreStillRefused) {
    // A date component takes no number of the wrong width, a value of no
    // number no integer component.
    EXPECT_THROW(sForme(1, {AnyReel(2024.5)}), CXError);
    EXPECT_THROW(sForme(0, {AnyTexte(L"abc")}), CXError);
}

}  // namespace

namespace {

// Items of every integer width, signed and unsigned, each the whole of a
// key (some descending; one also leads a composite key): an item's own key
// form of a value is the access's form of that value for its key, whatever
// the value's integer type and whether the item can hold it.
class FormesEntiersItemDB : public CFixtureServices {
protected:
    void SetUp() override {
        CFixtureServices::SetUp();
        char sz[] = "/tmp/kvdbfeXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        SChargement ch;
        ch.sDossier = m_sDossier + "/base";
        ch.sSchema =
            "table T\nitem i1 4\nitem i2 3\nitem i4 5\nitem i8 25\nitem u1 36\nitem u2 9\nitem u4 26\nitem u8 27\n"
            "item b 37\nitem c 25\nitem d 5\nitem e 25\n"
            "key i1\nkey i2 i2-\nkey i4\nkey i8 unique\nkey u1\nkey u2\nkey u4 u4-\nkey u8\nkey b\nkey dc d+c\n"
            "key d d-\nkey e e-\n";
        ch.mapCSV[L"T"] = "i1,i2,i4,i8,u1,u2,u4,u8,b,c,d,e\n1,1,1,1,1,1,1,1,1,1,1,1\n";
        std::string sErr;
        m_pBase = pCharge(ch, &sErr);
        ASSERT_TRUE(m_pBase) << sErr;
        m_pAcces = CAccesDonneesDB::pOuvre(m_pBase, L"T", &sErr);
        ASSERT_TRUE(m_pAcces) << sErr;
    }
    void TearDown() override {
        if (m_pAcces) m_pAcces->dwRelease();
        m_pBase.reset();
        std::filesystem::remove_all(m_sDossier);
        CFixtureServices::TearDown();
    }
    std::string m_sDossier;
    std::shared_ptr<CBase> m_pBase;
    CAccesDonneesDB* m_pAcces = nullptr;
};

template <typename T>
CAny AnyDeType(uint16_t nType, T n) {
    CAny a;
    a.__SetType(nType);
    a.SetValue(&n);
    return a;
}

// The bytes of a form, or "refused" when it has none.
std::string sOctetsForme(const std::function<void(CAny*)>& fn) {
    try {
        CAny cl;
        fn(&cl);
        const void* p = nullptr;
        TAILLEANY n = 0;
        if (cl.nGetDataAdr(&p) != 0 || cl.nGetDataSize(&n) != 0 || !p) return "no bytes";
        return std::string(static_cast<const char*>(p), static_cast<size_t>(n));
    } catch (CXError&) {
        return "refused";
    }
}

TEST_F(FormesEntiersItemDB, AnItemsFormOfAnIntegerIsItsKeysForm) {
    const std::vector<std::pair<const char*, CAny>> tabValeurs = {
        {"true", AnyDeType<int32_t>(ANYTYPE_KLBOOL, 1)},  // a boolean holds 4 bytes
        {"int8 -5", AnyDeType<int8_t>(ANYTYPE_KLI1, -5)},
        {"int16 300", AnyDeType<int16_t>(ANYTYPE_KLI2, 300)},
        {"int32 -70000", AnyDeType<int32_t>(ANYTYPE_KLI4, -70000)},
        {"int64 0", AnyDeType<int64_t>(ANYTYPE_KLI8, 0)},
        {"int64 min", AnyDeType<int64_t>(ANYTYPE_KLI8, INT64_MIN)},
        {"int64 max", AnyDeType<int64_t>(ANYTYPE_KLI8, INT64_MAX)},
        {"uint8 200", AnyDeType<uint8_t>(ANYTYPE_KLUI1, 200)},
        {"uint32 max", AnyDeType<uint32_t>(ANYTYPE_KLUI4, UINT32_MAX)},
        {"int64 -1", AnyDeType<int64_t>(ANYTYPE_KLI8, -1)},
        {"uint64 max", AnyDeType<uint64_t>(ANYTYPE_KLUI8, UINT64_MAX)},
    };
    for (const wchar_t* pszItem : {L"i1", L"i2", L"i4", L"i8", L"u1", L"u2", L"u4", L"u8", L"b", L"d", L"e"}) {
        const std::string sNom(pszItem, pszItem + std::wcslen(pszItem));
        IItemData* piItem = m_pAcces->piGetItemData(pszItem);
        ASSERT_TRUE(piItem);
        ASSERT_NE(piItem->nGetTypeCle(), 0);
        const int nCle = m_pAcces->nCleDeNom(pszItem);
        ASSERT_GE(nCle, 0) << sNom;
        for (const auto& cas : tabValeurs) {
            const char* pszValeur = cas.first;
            const CAny& v = cas.second;
            const std::string sItem = sOctetsForme([&](CAny* p) { piItem->vxConvertitCle(p, &v, 0); });
            const std::string sCle = sOctetsForme([&](CAny* p) {
                const std::string s = m_pAcces->sFormeCle(nCle, &v, 1, 0);
                p->__SetType(ANYTYPE_KLBIN);
                p->SetValue(s.data(), static_cast<TAILLEANY>(s.size()));
            });
            EXPECT_EQ(sItem, sCle) << sNom << " = " << pszValeur;
            // The same value converted twice into one output (the join's
            // interval rewritten in place) gives the same bytes.
            CAny clDeux;
            const std::string sDeux = sOctetsForme([&](CAny* p) {
                piItem->vxConvertitCle(&clDeux, &v, 0);
                piItem->vxConvertitCle(&clDeux, &v, 0);
                *p = clDeux;
            });
            EXPECT_EQ(sDeux, sItem) << sNom << " = " << pszValeur;
        }
    }
}

}  // namespace
