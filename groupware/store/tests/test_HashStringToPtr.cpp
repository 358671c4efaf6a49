// The name-to-object table of the rights tables and the array that releases
// its elements: the references each holds, the key copies, lookups without
// regard to case and accents.
#include <gtest/gtest.h>

#include "base/containers/Tableau.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "groupware/store/EtatElement.h"
#include "groupware/store/HashStringToPtr.h"

namespace {

class HashStringToPtr : public CFixtureServicesHote {};

// An element whose destruction is seen by the test.
class CEtatSuivi : public CEtatElement {
public:
    CEtatSuivi(const wchar_t* psz, int* pnDetruits) : CEtatElement(psz), m_pnDetruits(pnDetruits) {}
    ~CEtatSuivi() override { ++*m_pnDetruits; }
    int* m_pnDetruits;
};

}  // namespace

TEST_F(HashStringToPtr, ReferencesAndKeyCopies) {
    int nDetruits = 0;
    auto* a = new CEtatSuivi(L"FEN_Main.BTN_OK", &nDetruits);
    auto* b = new CEtatSuivi(L"\u00c9l\u00e9ment", &nDetruits);
    {
        CHashStringToPtr h;
        wchar_t szCle[] = L"FEN_Main.BTN_OK";
        ASSERT_TRUE(h.bAjoute(szCle, a));
        ASSERT_TRUE(h.bAjoute(L"\u00c9l\u00e9ment", b));
        ASSERT_TRUE(h.bAjoute(L"Vide", nullptr));
        EXPECT_FALSE(h.bAjoute(nullptr, a));
        EXPECT_EQ(h.dwGetNumElement(), 3u);
        szCle[0] = L'X';  // the table keeps its own copy of the key

        IInterfaceAddRefRelease* p = nullptr;
        const wchar_t* psz = h.pszCherche(L"fen_main.btn_ok", &p);
        ASSERT_NE(psz, nullptr);
        EXPECT_STREQ(psz, L"FEN_Main.BTN_OK");
        EXPECT_EQ(p, static_cast<IInterfaceAddRefRelease*>(a));
        EXPECT_NE(h.pszCherche(L"ELEMENT", nullptr), nullptr);
        EXPECT_EQ(h.pszCherche(L"Autre", &p), nullptr);

        // The table holds one reference of its own on each object.
        a->vRelease();
        EXPECT_EQ(nDetruits, 0);
        EXPECT_TRUE(h.bSupprime(L"FEN_MAIN.BTN_OK"));
        EXPECT_EQ(nDetruits, 1);
        EXPECT_FALSE(h.bSupprime(L"FEN_Main.BTN_OK"));
        EXPECT_TRUE(h.bSupprime(L"vide"));
    }
    // The destructor released b's table reference; the test still holds one.
    EXPECT_EQ(nDetruits, 1);
    b->vRelease();
    EXPECT_EQ(nDetruits, 2);
}

TEST_F(HashStringToPtr, ArrayReleasesItsElements) {
    int nDetruits = 0;
    {
        CTTableauPtr_vRelease<CEtatElement> t(20, 30);
        for (const wchar_t* psz : {L"A", L"B", L"C"}) {
            CEtatElement* p = new CEtatSuivi(psz, &nDetruits);
            ASSERT_GE(t.Ajoute(&p), 0);
        }
        CEtatElement* pNul = nullptr;
        ASSERT_GE(t.Ajoute(&pNul), 0);
        t[1]->vAddRef();
        CEtatElement* pGarde = t[1];
        t.SupprimeTout();
        EXPECT_EQ(t.nGetNbElement(), 0);
        EXPECT_EQ(nDetruits, 2);
        pGarde->vRelease();
        EXPECT_EQ(nDetruits, 3);
        CEtatElement* p = new CEtatSuivi(L"D", &nDetruits);
        t.Ajoute(&p);
    }
    EXPECT_EQ(nDetruits, 4);
}
