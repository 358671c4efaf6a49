// The list box's display mask (input types and their default masks, the
// mask its view formats lines with, refused masks), the ampersand and
// display switches, the 8-bit forms of its texts in an application of
// 8-bit strings, the language object of a line and the double click.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <limits>
#include <memory>
#include <string>

#include "base/errors/XError.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/values/Any.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/LigneListe.h"
#include "gui/listes/VueChampListe_Win32.h"
#include "gui/listes/tests/ListeEssai.h"
#include "gui/objet/NiveauPile.h"
#include "gui/style/StyleListe.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_affichage_liste {

using kvlistesessai::clChaine;
using kvlistesessai::clEntier;
using kvlistesessai::PListe;
using kvlistesessai::pListe;
using kvlistesessai::sTexte;

CMasque* pclMasqueVue(CChampListe& cl) {
    auto* pclVue = dynamic_cast<CVueChampListe_Win32*>(cl.pclGetVue());
    return pclVue ? pclVue->pclGetMasque() : nullptr;
}

// What the view's mask shows for a stored text ("<none>" without mask).
std::wstring sFormate(CChampListe& cl, const wchar_t* psz) {
    CMasque* pcl = pclMasqueVue(cl);
    if (!pcl) return L"<none>";
    CTString s;
    pcl->Formate(psz, &s, nullptr);
    return s.pszGet();
}

// 1 for an 8-bit string, 2 for a wide one, 0 for anything else.
int nLargeur(const CAny& cl) {
    switch (cl.nGetTypeCode()) {
        case ANYTYPE_KLDSTRA: case ANYTYPE_KLPSTRA: return 1;
        case ANYTYPE_KLDSTRW: case ANYTYPE_KLPSTRW: return 2;
        default: return 0;
    }
}

CAny clPousse(CObjetAPCodeOBJ& cl) {
    CAny v;
    CIPileOBJPourProp clPile(&v);
    cl.vxGetPropIPile_Valeur(&clPile);
    return v;
}

}  // namespace test_affichage_liste

using namespace test_affichage_liste;

// Each input type takes its default display mask, and the view formats the
// lines with the mask built from it; 7 is numeric, 6 and the current type
// change nothing; type 0 with no mask leaves the list unformatted.
TEST(ChampListeAffichage, TypeSaisieEtMasqueParDefaut) {
    struct Cas {
        int nType, nAttendu;
        std::wstring sMasque;
        const wchar_t* pszStocke;
        std::wstring sAffiche;
    } tab[] = {
        {2, 2, L"JJ/MM/AAAA", L"20240131", L"31/01/2024"},
        {3, 3, L"HH:MM", L"1405", L"14:05"},
        {7, 1, L"9999999999", L"42", L"42"},
        {6, 0, L"", L"abc", L"<none>"},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nType);
        PListe p = pListe({L"a"});
        p->xSet_PropTypeSaisie(clEntier(c.nType), nullptr);
        EXPECT_EQ(p->nGetTypeSaisie(), c.nAttendu);
        EXPECT_EQ(p->bEstListeFormate(), c.nAttendu != 0);
        CAny v;
        p->xGet_PropMasqueAffichage(&v, nullptr);
        if (c.nAttendu == 0) {
            EXPECT_EQ(v.nGetTypeCode(), ANYTYPE_KLI4);
            EXPECT_EQ(nGetINTFromCAny(v), 0);
        } else {
            EXPECT_EQ(sTexte(v), c.sMasque);
        }
        EXPECT_EQ(sFormate(*p, c.pszStocke), c.sAffiche);
    }
}

// The display mask replaces the default one; an empty mask or the integer
// code 0 on a text list leaves it unformatted and the view without mask;
// the stored format of a date list reaches its mask.
TEST(ChampListeAffichage, MasqueAffichage) {
    PListe p = pListe({L"a"});
    p->xSet_PropTypeSaisie(clEntier(2), nullptr);
    p->xSet_PropFormatMemorise(clChaine(L"AAAAMMJJ"), nullptr);
    p->xSet_PropMasqueAffichage(clChaine(L"MM/AAAA"), nullptr);
    EXPECT_EQ(sFormate(*p, L"20240131"), L"01/2024");
    CMasqueDateHeure* pclDate = pclMasqueVue(*p)->pclCastToMasqueDate();
    ASSERT_NE(pclDate, nullptr);
    EXPECT_STREQ(pclDate->pszGetFormatStockage(), L"AAAAMMJJ");

    PListe q = pListe({L"a"});
    for (const CAny& cl : {clChaine(L""), clEntier(0)}) {
        q->xSet_PropMasqueAffichage(cl, nullptr);
        EXPECT_FALSE(q->bEstListeFormate());
        EXPECT_EQ(pclMasqueVue(*q), nullptr);
    }
    q->xSet_PropMasqueAffichage(clChaine(L"regexp:[0-9]+"), nullptr);
    EXPECT_TRUE(q->bEstListeFormate());
    EXPECT_NE(pclMasqueVue(*q), nullptr);
}

// A pattern mask that does not compile is raised to the language (not by
// a combo box's list); the view keeps the empty text mask.
TEST(ChampListeAffichage, MasqueRefuse) {
    PListe p = pListe({L"a"});
    int nCode = 0;
    try {
        p->xSet_PropMasqueAffichage(clChaine(L"regexp:(["), nullptr);
    } catch (const CXError& e) {
        nCode = static_cast<int>(e.nGetUserErrorCode());
    }
    EXPECT_EQ(nCode, static_cast<int>(CMasque::ERR_MOTIF_MASQUE));
    EXPECT_EQ(sFormate(*p, L"abc"), L"abc");

    auto* pclCombo = new CChampCombo();
    ASSERT_EQ(pclCombo->hResInit(), 0);
    CChampListe* pclListe = pclCombo->pclGetListeCombo();
    ASSERT_NE(pclListe, nullptr);
    EXPECT_NO_THROW(pclListe->xSet_PropMasqueAffichage(clChaine(L"regexp:(["), nullptr));
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclCombo))->nRelease();
}

// A combo box's list without a display mask of its own shows its lines with
// the combo box's input mask, as a list given that mask would, and follows
// it when it changes; it never takes it as its own; a mask of its own wins.
TEST(ChampListeAffichage, MasqueDuCombo) {
    PListe pclRef = pListe({L"a"});
    pclRef->xSet_PropMasqueAffichage(clChaine(L"99"), nullptr);
    const std::wstring sAttendu = sFormate(*pclRef, L"12345");
    ASSERT_NE(sAttendu, L"<none>");

    auto* pclCombo = new CChampCombo();
    ASSERT_EQ(pclCombo->hResInit(), 0);
    pclCombo->SetAvecSaisie(false);
    CChampListe* pclListe = pclCombo->pclGetListeCombo();
    ASSERT_NE(pclListe, nullptr);
    pclCombo->xSet_PropMasqueSaisie(clChaine(L"99"), nullptr);
    pclCombo->xSet_PropMasqueAffichage(clChaine(L""), nullptr);  // makes the list's view
    EXPECT_TRUE(pclListe->bEstListeFormate());
    EXPECT_FALSE(pclListe->bEstListeFormatePropre());
    EXPECT_EQ(sFormate(*pclListe, L"12345"), sAttendu);
    EXPECT_TRUE(bCanyEstChaineVide(pclListe->clGetMasqueAffichage()));
    CAny v;
    pclListe->xGet_PropMasqueAffichage(&v, nullptr);
    EXPECT_EQ(v.nGetTypeCode(), ANYTYPE_KLI4);
    EXPECT_EQ(nGetINTFromCAny(v), 0);

    pclCombo->xSet_PropMasqueSaisie(clChaine(L""), nullptr);
    EXPECT_FALSE(pclListe->bEstListeFormate());
    EXPECT_EQ(sFormate(*pclListe, L"12345"), L"<none>");
    pclCombo->xSet_PropMasqueSaisie(clChaine(L"99"), nullptr);
    EXPECT_EQ(sFormate(*pclListe, L"12345"), sAttendu);

    pclListe->xSet_PropMasqueAffichage(clChaine(L"regexp:[0-9]+"), nullptr);
    EXPECT_TRUE(pclListe->bEstListeFormatePropre());
    pclListe->xGet_PropMasqueAffichage(&v, nullptr);
    EXPECT_EQ(sTexte(v), L"regexp:[0-9]+");
    EXPECT_EQ(sTexte(pclListe->clGetMasqueAffichageMontre()), L"regexp:[0-9]+");
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclCombo))->nRelease();
}

// GereEtCommercial goes to both states of the line style; AffichageActif
// reaches the visible-line calculator.
TEST(ChampListeAffichage, EtCommercialEtAffichageActif) {
    PListe p = pListe({L"a"});
    CAny v;
    p->xSet_PropGereEtCommercial(clEntier(1), nullptr);
    p->xGet_PropGereEtCommercial(&v, nullptr);
    EXPECT_TRUE(bGetBOOLFromCAny(v));
    EXPECT_TRUE(p->pclGetStyleListe()->clGetLibelleLigneSelect().bGetGereEtCommercial());
    p->xSet_PropGereEtCommercial(clEntier(0), nullptr);
    EXPECT_FALSE(p->pclGetStyleListe()->clGetLibelleLigne().bGetGereEtCommercial());
    EXPECT_FALSE(p->pclGetStyleListe()->clGetLibelleLigneSelect().bGetGereEtCommercial());
    p->xGet_PropGereEtCommercial(&v, nullptr);
    EXPECT_FALSE(bGetBOOLFromCAny(v));

    p->xSet_PropAffichageActif(clEntier(0), nullptr);
    EXPECT_TRUE(p->clGetCalcLigneVisible().bAffichageInactif());
    p->xGet_PropAffichageActif(&v, nullptr);
    EXPECT_FALSE(bGetBOOLFromCAny(v));
    p->xSet_PropAffichageActif(clEntier(1), nullptr);
    EXPECT_FALSE(p->clGetCalcLigneVisible().bAffichageInactif());
}

// ---------------------------------------------------------------------------
// In an open window

namespace test_affichage_liste {

class AffichageListeFenetre : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(400, 300);
    }
    void TearDown() override {
        m_vm.SetModeChaine(3);
        m_vm.SetModeGestionErreur(0);
        CFenetreOuverteEssai::TearDown();
    }
    // The list (a new one when none is given) placed in the window and
    // created, with these lines.
    template <class T = CChampListe>
    T* pclAjoute(std::initializer_list<const wchar_t*> tabLignes, T* pcl = new T()) {
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetName(L"LSB_Mois");
        kvchampessai::PlaceChamp(pcl, 10, 10, 200, 150);
        pcl->SetQWID(0x7900);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        for (const wchar_t* psz : tabLignes) pcl->xnListeAjoute(psz);
        return pcl;
    }
};

}  // namespace test_affichage_liste

// With 8-bit strings in the machine, texts come as 8-bit strings (the
// displayed one, the stored one, none for no line); a Unicode list and a
// machine of wide strings keep wide strings.
TEST_F(AffichageListeFenetre, ChainesHuitBits) {
    CChampListe* pcl = pclAjoute({L"Janvier", L"Fevrier\x1BK2\x1BK"});
    pcl->SetListeMemValeurEstgLien(true);
    struct Cas {
        int nModeChaine;
        bool bUnicode;
        int nLargeur;
    } tab[] = {{1, false, 1}, {2, false, 1}, {3, false, 2}, {1, true, 2}};
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nModeChaine * 10 + c.bUnicode);
        m_vm.SetModeChaine(c.nModeChaine);
        CAny clUnicode;
        SetCAnyBooleen(&clUnicode, c.bUnicode);
        pcl->CChamp::xSet_PropUnicode(clUnicode, nullptr);
        CAny v;
        pcl->GetPropValeurLigne(0, &v, false, 0);
        EXPECT_EQ(nLargeur(v), c.nLargeur);
        EXPECT_EQ(sTexte(v), L"Janvier");
        // The displayed value follows the machine's mode alone.
        pcl->GetPropValeurLigne(1, &v, true, 0x1000);
        EXPECT_EQ(sTexte(v), L"Fevrier");
        EXPECT_EQ(nLargeur(v), c.nModeChaine == 3 ? 2 : 1);
        pcl->ListeSelect(-1);
        pcl->xGet_PropValeurAffichee(&v, nullptr);
        EXPECT_EQ(nLargeur(v), c.nLargeur);
        EXPECT_EQ(sTexte(v), L"");
        pcl->GetPropValeurLigne(7, &v, false, 0);
        EXPECT_EQ(nLargeur(v), c.nLargeur);
    }
}

// Line n of the language is a line object on line n - 1, holding the list;
// an index the list does not have gives no object outside permissive mode,
// and in it an object that answers an empty text.
TEST_F(AffichageListeFenetre, ObjetLigne) {
    CChampListe* pcl = pclAjoute({L"un", L"deux"});
    auto Refs = [pcl]() { return pcl->nGetRefFen(); };
    const int nRefs = Refs();
    CObjetAPCode* pclObjet = pcl->PICreeSousObjetIndice(2, nullptr);
    auto* pclLigne = dynamic_cast<CLigneListe*>(pclObjet);
    ASSERT_NE(pclLigne, nullptr);
    EXPECT_EQ(pclLigne->nGetIDObjet(), 52);
    EXPECT_EQ(pclLigne->llGetLigne(), 1);
    EXPECT_EQ(Refs(), nRefs + 1);
    EXPECT_EQ(sTexte(clPousse(*pclLigne)), L"deux");
    pclLigne->nRelease();
    EXPECT_EQ(Refs(), nRefs);
    for (int n : {0, 3, -5}) EXPECT_EQ(pcl->PICreeSousObjetIndice(n, nullptr), nullptr) << n;

    m_vm.SetModeGestionErreur(1);
    struct {
        int nIndice;
        int64_t llLigne;
    } tab[] = {{0, -1}, {3, std::numeric_limits<long>::max()}};
    for (auto& c : tab) {
        auto* pcl2 = dynamic_cast<CLigneListe*>(pcl->PICreeSousObjetIndice(c.nIndice, nullptr));
        ASSERT_NE(pcl2, nullptr) << c.nIndice;
        EXPECT_EQ(pcl2->llGetLigne(), c.llLigne);
        EXPECT_FALSE(pcl2->bLigneExiste());
        EXPECT_EQ(sTexte(clPousse(*pcl2)), L"");
        pcl2->nRelease();
    }
}

// A double click runs the double-click action over a line only.
TEST_F(AffichageListeFenetre, DoubleClicSurUneLigne) {
    struct CListeDoubleClic : CChampListe {
        int nActions = 0;
        void _ExecCodeBoutonDoubleClic() override { ++nActions; }
    };
    auto* pcl = pclAjoute({L"un", L"deux"}, new CListeDoubleClic());
    // A point over line 0 and one under the last line, as the list finds them.
    int yLigne = -1, yVide = -1;
    for (int y = pcl->nGetHauteurZoneClient() - 1; y >= 0; --y) {
        const long n = pcl->nElemFromPos(30, y);
        if (n == -1 && yVide < 0) yVide = y;
        if (n == 0) yLigne = y;
    }
    ASSERT_GE(yLigne, 0);
    ASSERT_GE(yVide, 0);
    const QPoint ptLigne(30, yLigne), ptVide(30, yVide);
    pcl->vGestionCodeDoublelClik(ptVide.x(), ptVide.y());
    EXPECT_EQ(pcl->nActions, 0);
    pcl->vGestionCodeDoublelClik(ptLigne.x(), ptLigne.y());
    EXPECT_EQ(pcl->nActions, 1);
    // Through the controller: the line the press found.
    CInfoDessin clDessin;
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(pcl, &clDessin, &rc);
    const QPoint ptDecalage(clDessin.nGetOffsetX(), clDessin.nGetOffsetY());
    QWidget* w = pcl->pGetWidget();
    for (const QPoint& pt : {ptVide, ptLigne}) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, ptDecalage + pt);
        Souris(w, QEvent::MouseButtonDblClick, ptDecalage + pt, Qt::LeftButton);
        Souris(w, QEvent::MouseButtonRelease, ptDecalage + pt, Qt::NoButton);
    }
    EXPECT_EQ(pcl->nActions, 2);
}
