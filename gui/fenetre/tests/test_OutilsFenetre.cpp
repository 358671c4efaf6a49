// The small window helpers: the after-resize drawing list, the positioner
// and the child-window language object (its ids and the two properties it
// asks of its window).
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>
#include <string>

#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/MaFenetreFille.h"
#include "gui/fenetre/OpGraphOnResize.h"
#include "gui/fenetre/PositionneurFen.h"
#include "gui/objet/TabProp.h"

namespace outilsfenetre {

// Widgets are not looked into by the list: tokens.
QWidget* Jeton(int n) { return reinterpret_cast<QWidget*>(static_cast<intptr_t>(0x1000 + 16 * n)); }

// Converts a copy, because cl is const. A failed conversion or a null text gives "?", so the
// comparison fails with a visible value and no wstring is built from a null pointer.
std::wstring sTexte(const CAny& cl) {
    const wchar_t* psz = nullptr;
    CAny c(cl);
    return c.__nCastToString(&psz, nullptr) == 0 && psz ? psz : L"?";
}

TEST(OpGraphOnResize, RecordsOnlyOperationsOnAWidgetAndARealRectangle) {
    COpGraphOnResize cl(nullptr);
    // Also a token: the object pointer is stored and compared, never followed.
    auto* pclObjet = reinterpret_cast<CFenCommun*>(Jeton(9));
    struct {
        const char* pszCas;
        QWidget* pWidget;
        bool bAvecRect;
        tagRECT stRect;
        bool bAjoute;
    } const cas[] = {
        {"no rectangle", Jeton(1), false, {}, true},
        {"no rectangle, no widget", nullptr, false, {}, false},
        {"rectangle", Jeton(2), true, {5, 6, 40, 30}, true},
        {"rectangle, no widget", nullptr, true, {5, 6, 40, 30}, false},
        {"right on left", Jeton(3), true, {10, 0, 10, 20}, false},
        {"bottom on top", Jeton(3), true, {0, 20, 10, 20}, false},
        {"right before left", Jeton(3), true, {10, 0, 5, 20}, false},
    };
    // Running total over the table, so a refused case must leave the count where the previous one
    // put it. Two of the seven cases are kept.
    int nAttendu = 0;
    for (const auto& c : cas) {
        if (c.bAvecRect) cl.AjouteOperation(7, c.pWidget, pclObjet, c.stRect);
        else cl.AjouteOperation(7, c.pWidget, pclObjet);
        if (c.bAjoute) ++nAttendu;
        EXPECT_EQ(cl.nGetNbOperation(), nAttendu) << c.pszCas;
    }
    // Fatal on purpose: the lines below read entries 0 and 1.
    ASSERT_EQ(cl.nGetNbOperation(), 2);
    const STOperationOnResize& a = cl.stGetOperation(0);
    EXPECT_EQ(a.nOperation, 7);
    EXPECT_EQ(a.pWidget, Jeton(1));
    EXPECT_EQ(a.pclObjet, pclObjet);
    // The OR is 0 only if all four sides are 0, which is what an operation given without a
    // rectangle records.
    EXPECT_EQ(a.stRect.left | a.stRect.top | a.stRect.right | a.stRect.bottom, 0);
    const STOperationOnResize& b = cl.stGetOperation(1);
    EXPECT_EQ(b.stRect.left, 5);
    EXPECT_EQ(b.stRect.bottom, 30);
    // Nothing is replayed, nothing is forgotten.
    cl.RunAllOperation();
    EXPECT_EQ(cl.nGetNbOperation(), 2);
}

TEST(PositionneurFen, MovesAndSizesTheWidget) {
    // Qt needs an application object before any QWidget is built, so this stops the test before w.
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    QWidget w;
    CPositionneurFen cl;
    cl.DemarrePositionnement(&w, 1, 2);
    // CRectangle2D is built from a corner, a width and a height, so this asks for a 300 by 200
    // widget at (10, 20), not for a lower right corner at (300, 200).
    cl.PositionneFenetre(&w, CRectangle2D(CPoint2D(10, 20), 300, 200), 0);
    cl.TerminePositionnement();
    EXPECT_EQ(w.pos(), QPoint(10, 20));
    EXPECT_EQ(w.size(), QSize(300, 200));
    cl.PositionneFenetre(nullptr, CRectangle2D(CPoint2D(1, 1), 5, 5), 0);  // accepted, nothing done
}

// A window as an object with code, with a name and a returned value of its own.
class CFenetreEssai : public CObjetAPCodeOBJ {
public:
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 1; }
    void xGet_PropValeurRenvoyee(CAny* pclResultat, const STProp*) override {
        // The type is set first, then SetValue takes the address of a 32-bit integer that matches
        // it.
        pclResultat->__SetType(ANYTYPE_KLI4, 0);
        pclResultat->SetValue(&m_nValeurRenvoyee);
    }
    int32_t m_nValeurRenvoyee = 0;
};

// The hooks through which the child object reaches its window: the window
// pointer is the test window itself.
class CEnvironnementFille : public IEnvironnementObjet {
public:
    CObjetAPCodeOBJ* pclGetObjetFenetre(CFenPrincipale* p) override {
        // Undoes the cast made where the child object is built. The pointer must really be a
        // CFenetreEssai.
        return reinterpret_cast<CFenetreEssai*>(p);
    }
};

class MaFenetreFille : public ::testing::Test {
protected:
    void SetUp() override { CObjetAPCodeOBJ::s_SetEnvironnement(&m_env); }
    // The environment is a static pointer to a member of this fixture, so it is cleared before
    // m_env is destroyed.
    void TearDown() override { CObjetAPCodeOBJ::s_SetEnvironnement(nullptr); }
    CEnvironnementFille m_env;
};

TEST_F(MaFenetreFille, AsksItsWindowForNameAndReturnedValue) {
    CFenetreEssai clFen;
    clFen.SetName(L"FEN_Fille");
    clFen.m_nValeurRenvoyee = 42;
    CMaFenetreFille cl(reinterpret_cast<CFenPrincipale*>(&clFen));
    // A name of its own, different from the window's, so that the read below shows which of the
    // two is answered.
    cl.SetName(L"Autre");
    EXPECT_EQ(cl.nGetIDObjet(), 104);
    EXPECT_EQ(cl._nvGetNomTypeID(), 7281);
    EXPECT_GT(cl.clGetNomType().nTaille(), 0);  // message 7281 exists

    CAny clNom, clValeur;
    // Property 0 is the name: the window's L"FEN_Fille" wins over L"Autre".
    ASSERT_TRUE(cl.bGetPropriete(0, &clNom, nullptr));
    EXPECT_EQ(sTexte(clNom), L"FEN_Fille");
    // Property 45 is the returned value, fetched from the window through xGet_PropValeurRenvoyee.
    ASSERT_TRUE(cl.bGetPropriete(45, &clValeur, nullptr));
    int n = 0;
    EXPECT_EQ(clValeur.nGetINT(&n), 0);
    EXPECT_EQ(n, 42);
    // Neither is written through this object.
    CAny clEcrit;
    clEcrit.__SetType(ANYTYPE_KLI4, 0);
    clEcrit.SetValue(&n);
    EXPECT_FALSE(cl.bSetPropriete(45, clEcrit, nullptr));
}

// With a null window the name falls back to the object's own, while property 45 has nothing to
// fall back on and is refused.
TEST_F(MaFenetreFille, WithoutItsWindowAnswersAsAnyObject) {
    CMaFenetreFille cl(nullptr);
    cl.SetName(L"Fille");
    CAny clNom, clValeur;
    ASSERT_TRUE(cl.bGetPropriete(0, &clNom, nullptr));
    EXPECT_EQ(sTexte(clNom), L"Fille");
    EXPECT_FALSE(cl.bGetPropriete(45, &clValeur, nullptr));
}

}  // namespace outilsfenetre
