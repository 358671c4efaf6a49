// The axis record and its graduation levels, the plain graduation iterator
// and the store of user-defined graduation labels.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "charts/axes/Axe.h"
#include "charts/axes/LibelleGraduation.h"
#include "charts/testing/ServicesEssai.h"

namespace {

// The reference count of a counted iterator, read by one more reference.
int nCompte(IIterateurGraduation* pi) {
    int n = pi->vAddRef();
    pi->vRelease();
    return n - 1;
}

std::vector<int> Parcours(IIterateurGraduation& it, int nMax = 100) {
    std::vector<int> v;
    for (it.vBegin(); it.vbIteratorValid() && static_cast<int>(v.size()) < nMax; it.vIteratorNext())
        v.push_back(it.vnIteratorGetValue());
    return v;
}

}  // namespace

TEST(Axe, NiveauxTaillesEtPositions) {
    CAxe a;
    EXPECT_EQ(a.nGetNbNiveau(), 1);
    EXPECT_EQ(a.bLibellesHorizontaux, 1);
    // Level 0 not measured yet: position of level 1 is 0 as well.
    auto* pi = new CIterateurGraduationSimple(0, 10, 1);
    a.AddNiveau(CSousAxe(pi, 12));
    a.AddNiveau(CSousAxe(pi, -1));
    a.AddNiveau(CSousAxe(pi, 7));
    struct {
        int nNiveau, nTaille, nPosition;
    } cas[] = {
        {-3, -1, 0}, {0, -1, 0}, {1, 12, 0}, {2, -1, 12}, {3, 7, 12}, {4, -1, -1}, {INT_MAX, -1, -1},
    };
    for (auto& c : cas) {
        EXPECT_EQ(a.nGetTailleNiveauAxe(c.nNiveau), c.nTaille) << c.nNiveau;
        EXPECT_EQ(a.nGetPositionNiveauPixel(c.nNiveau), c.nPosition) << c.nNiveau;
    }
    a.SetTailleNiveauAxePixel(0, 20);
    a.SetTailleNiveauAxePixel(2, 5);
    a.SetTailleNiveauAxePixel(4, 99);  // beyond the last level: ignored
    EXPECT_EQ(a.nGetPositionNiveauPixel(3), 20 + 12 + 5);
    EXPECT_EQ(a.nGetTailleNiveauAxe(4), -1);
    EXPECT_EQ(a.pclGetSousAxeNiveau(0), nullptr);
    EXPECT_EQ(a.pclGetSousAxeNiveau(4), nullptr);
    ASSERT_NE(a.pclGetSousAxeNiveau(3), nullptr);
    EXPECT_EQ(a.pclGetSousAxeNiveau(3)->nTaille, 7);

    // Each level holds one reference; a copy of the axis one more each.
    EXPECT_EQ(nCompte(pi), 1 + 3);
    {
        CAxe b(a);
        EXPECT_EQ(nCompte(pi), 1 + 6);
    }
    EXPECT_EQ(nCompte(pi), 1 + 3);
    a.ClearSousNiveau();
    EXPECT_EQ(a.nGetNbNiveau(), 1);
    EXPECT_EQ(a.nGetTailleNiveauAxe(0), -1);
    EXPECT_EQ(nCompte(pi), 1);
    pi->vRelease();
}

TEST(Axe, SousAxeAffectationGardeLesComptes) {
    auto* p1 = new CIterateurGraduationSimple(0, 1, 1);
    auto* p2 = new CIterateurGraduationSimple(0, 1, 1);
    CSousAxe s1(p1, 3), s2(p2, 4);
    s1 = s2;
    CSousAxe& rMeme = s1;
    s1 = rMeme;  // itself: nothing changes
    EXPECT_EQ(s1.piGetIterateur(), p2);
    EXPECT_EQ(s1.nTaille, 4);
    EXPECT_EQ(nCompte(p1), 1);
    EXPECT_EQ(nCompte(p2), 3);
    s1.SetIterateur(nullptr);
    EXPECT_EQ(nCompte(p2), 2);
    p1->vRelease();
    p2->vRelease();
}

TEST(Axe, BornesZoomSauveesUneFois) {
    CAxe a;
    a.dMin = -4;
    a.dMax = 9;
    a.SauveBornesZoom();
    EXPECT_EQ(a.dZoomMin, -4);
    EXPECT_EQ(a.dZoomMax, 9);
    a.dMin = 1;
    a.dMax = 2;
    a.SauveBornesZoom();
    EXPECT_EQ(a.dZoomMin, -4);
    // One bound non-zero is enough to count as saved.
    a.SetBornesZoom(0, 5);
    a.SauveBornesZoom();
    EXPECT_EQ(a.dZoomMin, 0);
    EXPECT_EQ(a.dZoomMax, 5);
    a.ResetBornesZoom();
    a.SauveBornesZoom();
    EXPECT_EQ(a.dZoomMin, 1);
    EXPECT_EQ(a.dZoomMax, 2);
}

TEST(IterateurGraduation, Parcours) {
    struct {
        int nPremier, nDernier, nIncrement;
        std::vector<int> attendu;
    } cas[] = {
        {1, 7, 3, {1, 4, 7}},
        {1, 8, 3, {1, 4, 7}},
        {5, 5, 2, {5}},
        {6, 5, 1, {}},
        // The step past the largest number ends the walk instead of wrapping.
        {INT_MAX - 2, INT_MAX, 2, {INT_MAX - 2, INT_MAX}},
        {INT_MAX, INT_MAX, 1, {INT_MAX}},
        // An increment that is not positive would stand still or go back.
        {3, 10, 0, {3}},
        {3, 10, -2, {3}},
    };
    for (auto& c : cas) {
        auto* pi = new CIterateurGraduationSimple(c.nPremier, c.nDernier, c.nIncrement);
        EXPECT_EQ(Parcours(*pi), c.attendu) << c.nPremier << ".." << c.nDernier << " by " << c.nIncrement;
        // vBegin starts again.
        EXPECT_EQ(Parcours(*pi), c.attendu);
        pi->vRelease();
    }
}

TEST(LibelleGraduation, AjoutRechercheSuppression) {
    CLibelleGraduation l;
    CXYString<wchar_t> s;
    EXPECT_FALSE(l.bGetLibelleGraduation(1, 2.0, s));
    l.AjouteLibelleGraduation(1, 2.0, L"deux");
    l.AjouteLibelleGraduation(1, 2.0, L"bis");
    l.AjouteLibelleGraduation(1, 3.0, nullptr);  // adds nothing
    l.AjouteLibelleGraduation(1, 3.0, L"");
    EXPECT_EQ(l.vnGetNbLibelleGraduation(1), 2);

    struct {
        double dValeur;
        bool bTrouve;
    } cas[] = {{2.0, true}, {2.000005, true}, {1.999995, true}, {2.00002, false}, {1.99998, false}, {3.0, false}};
    for (auto& c : cas) EXPECT_EQ(l.bGetLibelleGraduation(1, c.dValeur, s), c.bTrouve) << c.dValeur;

    ASSERT_TRUE(l.bGetLibelleGraduation(1, 2.0, s));
    EXPECT_STREQ(s.pszGet(), L"deux");
    l.SupprimeLibelleGraduation(1, 2.00002);  // no match: nothing
    EXPECT_EQ(l.vnGetNbLibelleGraduation(1), 2);
    l.SupprimeLibelleGraduation(1, 2.000001);
    ASSERT_TRUE(l.bGetLibelleGraduation(1, 2.0, s));
    EXPECT_STREQ(s.pszGet(), L"bis");
    EXPECT_EQ(l.vnGetNbLibelleGraduation(1), 1);
}

TEST(LibelleGraduation, ListesParAxe) {
    CLibelleGraduation l;
    l.AjouteLibelleGraduation(2, 1.0, L"secondaire");
    l.AjouteLibelleGraduation(0, 1.0, L"valeurs");
    l.AjouteLibelleGraduation(3, 1.0, L"profondeur");
    l.AjouteLibelleGraduation(17, 5.0, L"autre");
    CXYString<wchar_t> s;
    // Axes 1, 2 and any number other than 0 and 3 share the category list.
    struct {
        int eAxe;
        const wchar_t* pszAttendu;
        int nNb;
    } cas[] = {{1, L"secondaire", 2}, {2, L"secondaire", 2}, {-1, L"secondaire", 2},
               {0, L"valeurs", 1},    {3, L"profondeur", 1}};
    for (auto& c : cas) {
        ASSERT_TRUE(l.bGetLibelleGraduation(c.eAxe, 1.0, s)) << c.eAxe;
        EXPECT_STREQ(s.pszGet(), c.pszAttendu);
        EXPECT_EQ(l.vnGetNbLibelleGraduation(c.eAxe), c.nNb);
        EXPECT_TRUE(l.bPossedelibelleGraduation(c.eAxe));
    }
    ILibelleGraduation::STInfoLibelleGraduation st;
    l.vGetLibelleGraduationAt(1, 1, st);
    EXPECT_STREQ(st.sLibelle.pszGet(), L"autre");
    EXPECT_EQ(st.dValeur, 5.0);
    // An index outside the list leaves the record as it was.
    l.vGetLibelleGraduationAt(1, 2, st);
    l.vGetLibelleGraduationAt(1, -1, st);
    EXPECT_STREQ(st.sLibelle.pszGet(), L"autre");
    EXPECT_EQ(l.vnGetVersion(), 0);

    CLibelleGraduation copie(l);
    l.SupprimeLibelleGraduation(0);
    EXPECT_FALSE(l.bPossedelibelleGraduation(0));
    EXPECT_TRUE(l.bPossedelibelleGraduation(3));
    l.SupprimeLibelleGraduation();
    EXPECT_FALSE(l.bPossedelibelleGraduation(1));
    EXPECT_FALSE(l.bPossedelibelleGraduation(3));
    // The copy kept its own lists, with the labels' buffers shared.
    EXPECT_EQ(copie.vnGetNbLibelleGraduation(1), 2);
    ASSERT_TRUE(copie.bGetLibelleGraduation(0, 1.0, s));
    EXPECT_STREQ(s.pszGet(), L"valeurs");
}

// The iterator and the label store are read by drawers compiled apart: each
// operation answers at its slot, called as such a caller calls it.
TEST(Axes, OperationsAuxSlots) {
    using kvabitest::AppelSlot;
    auto* pi = new CIterateurGraduationSimple(2, 6, 2);
    void* p = static_cast<IIterateurGraduation*>(pi);
    EXPECT_EQ(AppelSlot<int>(p, 0), 2);  // vAddRef
    EXPECT_EQ(AppelSlot<int>(p, 1), 1);  // vRelease
    AppelSlot(p, 2);                     // vIteratorNext
    EXPECT_EQ(AppelSlot<int32_t>(p, 4), 4);  // vnIteratorGetValue
    AppelSlot(p, 5);                         // vBegin
    EXPECT_EQ(AppelSlot<int32_t>(p, 4), 2);
    EXPECT_TRUE(AppelSlot<bool>(p, 3));  // vbIteratorValid
    pi->vRelease();

    CLibelleGraduation l;
    l.AjouteLibelleGraduation(3, 7.5, L"z");
    void* q = static_cast<ILibelleGraduation*>(&l);
    EXPECT_EQ(AppelSlot<int>(q, 2), 0);     // vnGetVersion
    EXPECT_EQ(AppelSlot<int>(q, 3, 3), 1);  // vnGetNbLibelleGraduation
    ILibelleGraduation::STInfoLibelleGraduation st;
    AppelSlot<void, int, long, ILibelleGraduation::STInfoLibelleGraduation*>(q, 4, 3, 0L, &st);
    EXPECT_EQ(st.dValeur, 7.5);
    EXPECT_STREQ(st.sLibelle.pszGet(), L"z");
}
