// Edit controls read from equal style records share one style:
// FEN_PartageSaisies (fenetres_partage.yaml) opened offscreen, its three
// edits of equal records (two sizes) hold one style object, bound to one of
// them. Every way a program changes an edit's style gives that edit a copy
// of its own first: the other edits' style records and pictures stay as they
// were. An edit resized keeps the shared style and changes nothing of the
// others' picture.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <functional>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/habillage/Cadre.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleSaisie.h"
#include "gui/valeurs/LogFont96.h"

#define KV_FONCTIONS_OUVERTURES KV_FENETRES_PARTAGE_PATH
#include "gui/controles/tests/StylePartageEssai.h"

namespace test_saisie_style_partage {

using kvstylepartageessai::Entier;

std::vector<uint8_t> Etat(CSaisie& cl) { return kvstylepartageessai::EtatStyle(cl); }

class SaisieStylePartage : public kvstylepartageessai::CStylePartageEssai {
public:
    SaisieStylePartage() : CStylePartageEssai(L"FEN_PartageSaisies") {}
    CSaisie& Saisie(const wchar_t* psz) { return Champ<CSaisie>(psz); }
};

// Read once: the three edits hold one style (found again past an edit of
// another style read between them), bound to one of them; each paints, at
// its own size, as it does once its style is its own.
TEST_F(SaisieStylePartage, UnStylePourDesEnregistrementsEgaux) {
    CSaisie &a = Saisie(L"SAI_A"), &b = Saisie(L"SAI_B"), &c = Saisie(L"SAI_C");
    CStyle* pcl = pclVerifiePartageLu(a, b, c, Saisie(L"SAI_D"), &Etat);
    ASSERT_NE(pcl, nullptr);
    for (CSaisie* p : {&a, &b, &c}) {
        const QImage image = Image(*p);
        const int nLargeur = p->nGetLargeurCadreInterne();
        const std::vector<uint8_t> etat = Etat(*p);
        EXPECT_NE(p->pclGetStyleModif(), pcl);
        EXPECT_EQ(Etat(*p), etat);
        p->Invalidate(nullptr, 1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Image(*p) == image);
        EXPECT_EQ(p->nGetLargeurCadreInterne(), nLargeur);
    }
}

// Each writer changes A: A gets a copy of its own, bound to A; B and C keep
// the shared style (bound to one of them) with its record, and B its picture.
TEST_F(SaisieStylePartage, ChaqueEcritureDonneUneCopie) {
    struct SCas {
        const char* pszNom;
        std::function<void(SaisieStylePartage&, CSaisie&)> fnEcrit;
        bool bVisible;  // A's picture changes
        // What A reads back (its style record when not given).
        std::function<int(CSaisie&)> fnLit = nullptr;
    };
    const auto Lit = kvstylepartageessai::Lecteur<CSaisie>;
    const SCas cas[] = {
        {"Couleur", [](SaisieStylePartage&, CSaisie& a) { a.xSet_PropCouleur(Entier(0x123456), nullptr); }, false},
        // The fixture's caption position reads no width back: the write is
        // seen as A's style no longer shared.
        {"LargeurLibelle", [](SaisieStylePartage&, CSaisie& a) { a.xSet_PropLargeurLibelle(Entier(40), nullptr); },
         false, [](CSaisie& x) { return x.pclGetStyle()->bPartage() ? 0 : 1; }},
        {"CouleurFond", [](SaisieStylePartage&, CSaisie& a) { a.xSet_PropCouleurFond(Entier(0x00FF00), nullptr); },
         true},
        {"Police",
         [](SaisieStylePartage&, CSaisie& a) {
             CLogFont96 st;
             a.vpclGetGetPolice()->GetLogFont(&st);
             st.lfHeight = -24;
             st.lfWeight = 700;
             a.vSetFont(st, CSaisie::COULEUR_NON_DONNEE);
         },
         false},
        {"PoliceTaille", [](SaisieStylePartage&, CSaisie& a) { a.xSet_PropPoliceTaille(Entier(20), nullptr); }, false},
        {"RetraitGauche", [](SaisieStylePartage&, CSaisie& a) { a.xSet_PropRetraitGauche(Entier(12), nullptr); },
         false},
        {"RetraitDroit", [](SaisieStylePartage&, CSaisie& a) { a.xSet_PropRetraitDroit(Entier(12), nullptr); }, false,
         Lit(&CSaisie::xGet_PropRetraitDroit)},
        {"CouleurTexteIndication",
         [](SaisieStylePartage&, CSaisie& a) { a.xSet_PropCouleurTexteIndication(Entier(0x0000FF), nullptr); }, false,
         Lit(&CSaisie::xGet_PropCouleurTexteIndication)},
        {"Style",
         [](SaisieStylePartage& t, CSaisie& a) {
             CAny cl;
             t.Saisie(L"SAI_D").xGet_PropStyle(&cl, nullptr);
             a.xSet_PropStyle(cl, nullptr);
         },
         true},
        {"StyleDepuisBuffer",
         [](SaisieStylePartage& t, CSaisie& a) {
             CSimpleBuffer cl;
             t.Saisie(L"SAI_D").xStyleToBuffer(&cl);
             a.xStyleFromBuffer(&cl);
             a.UpdateBackgroundColor();
             a.Invalidate(nullptr, 1);
         },
         true},
        // A whole control record read again into A.
        {"EnregistrementRelu",
         [](SaisieStylePartage& t, CSaisie& a) {
             CSimpleBuffer cl;
             t.Saisie(L"SAI_D").xToBuffer(&cl);
             a.xFromBuffer(&cl);
             a.UpdateBackgroundColor();
             a.Invalidate(nullptr, 1);
         },
         true},
        {"InterfaceDuStyle", [](SaisieStylePartage&, CSaisie& a) { kvstylepartageessai::RenommeStyle(a); }, false},
    };
    for (const SCas& cs : cas) {
        SCOPED_TRACE(cs.pszNom);
        CSaisie &a = Saisie(L"SAI_A"), &b = Saisie(L"SAI_B"), &c = Saisie(L"SAI_C");
        CStyle* pclPartage = b.pclGetStyle();
        ASSERT_EQ(a.pclGetStyle(), pclPartage);
        const std::vector<uint8_t> etatB = Etat(b), etatA = Etat(a);
        const QImage imageA = Image(a), imageB = Image(b);
        const int nAvant = cs.fnLit ? cs.fnLit(a) : 0;

        cs.fnEcrit(*this, a);
        QCoreApplication::processEvents();

        VerifieCopieDeA(a, b, &c, pclPartage, etatB, imageB, &Etat);
        if (cs.fnLit) {
            EXPECT_NE(cs.fnLit(a), nAvant);
            EXPECT_EQ(cs.fnLit(b), nAvant);
        } else {
            EXPECT_NE(Etat(a), etatA);
        }
        if (cs.bVisible) EXPECT_FALSE(Image(a) == imageA);

        Ferme();
        Ouvre();
    }
}

// A resized edit is laid out at its new size and keeps the shared style;
// the others paint as they did, and its input frame is its own size.
TEST_F(SaisieStylePartage, TailleSansCopie) {
    CSaisie &a = Saisie(L"SAI_A"), &b = Saisie(L"SAI_B");
    const QImage imageB = Image(b), imageA = Image(a);
    const int nLargeurB = b.nGetLargeurCadreInterne();
    a.SetSize(220, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(a.pclGetStyle(), b.pclGetStyle());
    EXPECT_TRUE(Image(b) == imageB);
    EXPECT_EQ(b.nGetLargeurCadreInterne(), nLargeurB);
    EXPECT_EQ(Image(a).size(), QSize(220, 40));
    a.SetSize(120, 24);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Image(a) == imageA);
}

// Every frame of a shared edit style (caption, input, scroll bars, picture
// button) is bound to the one holder it is bound to: none follows another
// holder that may go first.
TEST_F(SaisieStylePartage, CadresLiesAuDetenteurLie) {
    CSaisie& a = Saisie(L"SAI_A");
    CStyle* pcl = a.pclGetStyle();
    ASSERT_NE(pcl, nullptr);
    ASSERT_TRUE(pcl->bPartage());
    struct CUtilisateurs final : IVisiteurCadre {
        std::vector<CFenCommun*> v;
        void vVisiteCadre(CCadre* pclCadre) override {
            if (pclCadre) v.push_back(pclCadre->pclGetUser());
        }
    } cl;
    pcl->vVisiteToutCadre(&cl);
    ASSERT_FALSE(cl.v.empty());
    for (CFenCommun* p : cl.v) EXPECT_EQ(p, pcl->pclGetChamp());
}

}  // namespace test_saisie_style_partage
