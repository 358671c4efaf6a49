// Buttons read from equal style records share one style: FEN_Partage
// (fenetres_boutons.yaml) opened offscreen, its three buttons (two sizes)
// hold one style object, bound to one of them. Every way a program changes
// a button's style gives that button a copy of its own first: the other
// buttons' style records and pictures stay as they were. A button laid out
// for its own size (a state change) changes nothing of the others' picture.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <functional>
#include <string>
#include <vector>

#include "base/abi/VMServices.h"
#include "base/gdi/StyleImage.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/controles/Bouton.h"
#include "gui/controles/tests/StylePartageEssai.h"
#include "gui/style/Style.h"
#include "gui/style/StyleBouton.h"
#include "gui/valeurs/LogFont96.h"

namespace test_bouton_style_partage {

using kvstylepartageessai::Entier;

// What a button's style holds: its record, its base caption frame's width
// and its name.
std::vector<uint8_t> Etat(CBouton& cl) {
    CStyleBouton* pcl = cl.pclGetStyleBouton();
    if (!pcl) return {};
    CKVBuffer b;
    pcl->Serialize(b);
    b << static_cast<int32_t>(pcl->clGetCadreLibelle().nGetProp_LargeurCadre());
    b << CTString(pcl->pszGetName() ? pcl->pszGetName() : L"");
    return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

class BoutonStylePartage : public kvstylepartageessai::CStylePartageEssai {
public:
    BoutonStylePartage() : CStylePartageEssai(L"FEN_Partage") {}
    CBouton& Bouton(const wchar_t* psz) { return Champ<CBouton>(psz); }
};

// Read once: the three buttons hold one style (found again past a button of
// another style read between them), bound to one of them, and a
// button of either size paints as laid out for its own size: as it does
// once its style is its own.
TEST_F(BoutonStylePartage, UnStylePourDesEnregistrementsEgaux) {
    CBouton &a = Bouton(L"BTN_A"), &b = Bouton(L"BTN_B"), &c = Bouton(L"BTN_C");
    ASSERT_NE(pclVerifiePartageLu(a, b, c, Bouton(L"BTN_D"), &Etat), nullptr);
    CStyleBouton* pcl = a.pclGetStyleBouton();
    ASSERT_EQ(static_cast<CStyle*>(pcl), a.pclGetStyle());
    // The caption lies inside each button's own client area.
    for (CBouton* p : {&a, &b}) {
        const CRectangle r = p->rcGetCadreLibVue();
        const tagRECT rc = p->clGetRectClient();
        EXPECT_GT(r.Width(), 0);
        EXPECT_LE(r.right, rc.right);
        EXPECT_LE(r.bottom, rc.bottom);
    }
    // Each paints as it does with a style of its own.
    for (CBouton* p : {&a, &b, &c}) {
        const QImage image = Image(*p);
        const std::vector<uint8_t> etat = Etat(*p);
        EXPECT_NE(p->pclGetStyleBoutonModif(), pcl);
        EXPECT_EQ(Etat(*p), etat);  // the copy writes the record it was copied from
        p->UpdateGeometry(0, 0);
        EXPECT_TRUE(Image(*p) == image);
    }
}

// Each writer changes A: A gets a copy of its own, bound to A; B and C keep
// the shared style (bound to one of them) with its record, and B's picture.
TEST_F(BoutonStylePartage, ChaqueEcritureDonneUneCopie) {
    struct SCas {
        const char* pszNom;
        std::function<void(BoutonStylePartage&, CBouton&)> fnEcrit;
        bool bVisible;  // A's picture changes
        // What A reads back (its style record when not given).
        std::function<int(CBouton&)> fnLit = nullptr;
        bool bChange = true;  // what A reads back changes
    };
    const auto Lit = kvstylepartageessai::Lecteur<CBouton>;
    auto Police = [](BoutonStylePartage&, CBouton& a) {
        CLogFont96 st;
        a.vpclGetGetPolice()->GetLogFont(&st);
        st.lfHeight = -24;
        st.lfWeight = 700;
        a.vSetFont(st, CBouton::COULEUR_NON_DEFINIE);
        a.Invalidate(nullptr, 0);
    };
    // The records of another look come from C, whose colour changes first.
    auto AutreC = [](BoutonStylePartage& t) -> CBouton& {
        CBouton& c = t.Bouton(L"BTN_C");
        c.vSetPropCouleurFond(0x0000FF);
        return c;
    };
    const SCas cas[] = {
        {"Couleur", [](BoutonStylePartage&, CBouton& a) { a.xSet_PropCouleur(Entier(0x123456), nullptr); }, true,
         Lit(&CBouton::xGet_PropCouleur)},
        {"CouleurFond", [](BoutonStylePartage&, CBouton& a) { a.xSet_PropCouleurFond(Entier(0x00FF00), nullptr); },
         true},
        {"Police", Police, true},
        {"PoliceTaille", [](BoutonStylePartage&, CBouton& a) { a.xSet_PropPoliceTaille(Entier(20), nullptr); }, true},
        {"Ellipse", [](BoutonStylePartage&, CBouton& a) { a.xSet_PropEllipse(Entier(CBouton::ELLIPSE_MOT), nullptr); },
         false, Lit(&CBouton::xGet_PropEllipse)},
        {"RetraitGauche", [](BoutonStylePartage&, CBouton& a) { a.xSet_PropRetraitGauche(Entier(12), nullptr); },
         false},
        {"GereEtCommercial",
         [](BoutonStylePartage&, CBouton& a) {
             CAny v;
             a.xGet_PropGereEtCommercial(&v, nullptr);
             a.xSet_PropGereEtCommercial(Entier(bGetBOOLFromCAny(v) ? 0 : 1), nullptr);
         },
         false, Lit(&CBouton::xGet_PropGereEtCommercial)},
        {"ImageEtat", [](BoutonStylePartage&, CBouton& a) { a.xSet_PropImageEtat(Entier(3), nullptr); }, false},
        {"ImageFondEtat", [](BoutonStylePartage&, CBouton& a) { a.xSet_PropImageFondEtat(Entier(4), nullptr); },
         false},
        // The fixture's caption frame lies outside the button (position 0),
        // which keeps no caption width (LargeurLibelleSelonPosition).
        {"LargeurLibelle", [](BoutonStylePartage&, CBouton& a) { a.xSet_PropLargeurLibelle(Entier(40), nullptr); },
         false, Lit(&CBouton::xGet_PropLargeurLibelle), false},
        {"PositionTexte", [](BoutonStylePartage&, CBouton& a) { a.SetTextPosition(static_cast<CStyleBouton::POSITION>(0)); },
         false},
        {"Style",
         [AutreC](BoutonStylePartage& t, CBouton& a) {
             CAny cl;
             AutreC(t).xGet_PropStyle(&cl, nullptr);
             a.xSet_PropStyle(cl, nullptr);
         },
         true},
        {"StyleDepuisBuffer",
         [AutreC](BoutonStylePartage& t, CBouton& a) {
             CSimpleBuffer cl;
             AutreC(t).xStyleToBuffer(&cl);
             a.xStyleFromBuffer(&cl);
             a.Invalidate(nullptr, 0);
         },
         true},
        // A whole control record read again into A.
        {"EnregistrementRelu",
         [AutreC](BoutonStylePartage& t, CBouton& a) {
             CSimpleBuffer cl;
             AutreC(t).xToBuffer(&cl);
             a.xFromBuffer(&cl);
             a.Invalidate(nullptr, 0);
         },
         true},
        {"InterfaceDuStyle", [](BoutonStylePartage&, CBouton& a) { kvstylepartageessai::RenommeStyle(a); }, false},
    };
    for (const SCas& cs : cas) {
        SCOPED_TRACE(cs.pszNom);
        CBouton &a = Bouton(L"BTN_A"), &b = Bouton(L"BTN_B"), &c = Bouton(L"BTN_C");
        CStyleBouton* pclPartage = b.pclGetStyleBouton();
        ASSERT_EQ(a.pclGetStyleBouton(), pclPartage);
        const std::vector<uint8_t> etatB = Etat(b), etatA = Etat(a);
        const QImage imageA = Image(a), imageB = Image(b);
        const int nAvant = cs.fnLit ? cs.fnLit(a) : 0;

        cs.fnEcrit(*this, a);
        QCoreApplication::processEvents();

        // The cases of another look changed C first.
        VerifieCopieDeA(a, b, c.pclGetStyle() == pclPartage ? &c : nullptr, pclPartage, etatB, imageB, &Etat);
        // The copy's image styles are its own, held once: the copy frees them.
        for (CStyleImage* p : {a.pclGetStyleBouton()->pclGetStyleImageFond(), a.pclGetStyleBouton()->pclGetStyleImage()}) {
            auto* pclCompte = dynamic_cast<CStyleImageNew*>(p);
            ASSERT_NE(pclCompte, nullptr);
            EXPECT_EQ(pclCompte->dwGetRefCount(), 1u);
        }
        if (cs.fnLit) {
            if (cs.bChange) EXPECT_NE(cs.fnLit(a), nAvant);
            EXPECT_EQ(cs.fnLit(b), nAvant);
        } else {
            EXPECT_NE(Etat(a), etatA);
        }
        if (cs.bVisible) EXPECT_FALSE(Image(a) == imageA);

        Ferme();
        Ouvre();
    }
}

// LargeurLibelle on a button reads back what was written where its caption
// frame keeps a width (beside outside, inside, beside inside) and 0 where it
// keeps none (outside, on the frame line), after the layout the write runs;
// the other buttons sharing the style read what they read before.
TEST_F(BoutonStylePartage, LargeurLibelleSelonPosition) {
    const struct {
        EPOSLIBELLE ePosition;
        int nLu;
    } cas[] = {{POSLIB_EXTERIEUR, 0},
               {POSLIB_EXTERIEUR_COTE, 40},
               {POSLIB_A_CHEVAL, 0},
               {POSLIB_INTERIEUR, 40},
               {POSLIB_INTERIEUR_COTE, 40}};
    auto Lit = [](CBouton& cl) {
        CAny v;
        cl.xGet_PropLargeurLibelle(&v, nullptr);
        int nOk = 0;
        return nGetINTFromCAnyRC(v, &nOk);
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.ePosition));
        CBouton &a = Bouton(L"BTN_A"), &b = Bouton(L"BTN_B");
        const int nB = Lit(b);
        a.pclGetStyleBoutonModif()->clGetCadreLibelle().SetPosLibelle(c.ePosition);
        a.xSet_PropLargeurLibelle(Entier(40), nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(Lit(a), c.nLu);
        EXPECT_EQ(Lit(b), nB);
        Ferme();
        Ouvre();
    }
}

// A button's own layout (the hovered state, then back) is not a change of
// its style: the style stays shared and B, of another size, paints as it
// did.
TEST_F(BoutonStylePartage, EtatEtMiseEnPlaceSansCopie) {
    CBouton &a = Bouton(L"BTN_A"), &b = Bouton(L"BTN_B");
    const QImage imageB = Image(b), imageA = Image(a);
    a.SetEtatEnfoncement(BOUTON_SURVOL);
    a.UpdateGeometry(0, 0);
    EXPECT_EQ(a.pclGetStyleBouton(), b.pclGetStyleBouton());
    EXPECT_TRUE(Image(b) == imageB);
    a.SetEtatEnfoncement(BOUTON_NORMAL);
    b.UpdateGeometry(0, 0);
    EXPECT_TRUE(Image(a) == imageA);
}

// A clone is read from its source's record: its style is its own to
// change, and changing it leaves its source and the other buttons as they
// were.
TEST_F(BoutonStylePartage, ClonePuisChangement) {
    CBouton &a = Bouton(L"BTN_A"), &b = Bouton(L"BTN_B");
    const std::vector<uint8_t> etatA = Etat(a), etatB = Etat(b);
    const QImage imageA = Image(a);
    IObjetAPCodeOBJ* piA = a.PIGetObjetAPCodeOBJ();
    ASSERT_NE(piA, nullptr);
    piA->vRelease();
    IObjetAPCode* piClone = m_clModule.ChampClone(static_cast<IObjetAPCode*>(static_cast<void*>(piA)), L"BTN_A2", 10, 140);
    ASSERT_NE(piClone, nullptr);
    auto* pclClone = dynamic_cast<CBouton*>(m_pclFen->pclGetChampFromName(L"BTN_A2"));
    ASSERT_NE(pclClone, nullptr);
    EXPECT_TRUE(Image(*pclClone) == imageA);
    pclClone->xSet_PropCouleurFond(Entier(0x00FF00), nullptr);
    QCoreApplication::processEvents();
    EXPECT_NE(Etat(*pclClone), etatA);
    EXPECT_FALSE(Image(*pclClone) == imageA);
    EXPECT_EQ(Etat(a), etatA);
    EXPECT_EQ(Etat(b), etatB);
    EXPECT_TRUE(Image(a) == imageA);
}

}  // namespace test_bouton_style_partage
