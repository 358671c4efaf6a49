// The edit control's model: identity and creation by the factory, the
// fields of a new control, and the properties it answers itself, on a
// control without widget and on one with its widget in an open window.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <string>

#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ObjFactory.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_champ_saisie {

using namespace kvchampessai;
using namespace kvvaleursessai;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// A control made by its creation function, released at the end.
class Saisie : public ::testing::Test {
protected:
    void SetUp() override {
        void* p = nullptr;
        ASSERT_EQ(CSaisie::hResCreateInstance(&p), 0);
        m_pcl = dynamic_cast<CSaisie*>(static_cast<CFenCommun*>(static_cast<CObjet*>(p)));
        ASSERT_NE(m_pcl, nullptr);
    }
    void TearDown() override {
        if (m_pcl) m_pcl->nRelease();
    }
    int nLit(void (CSaisie::*pfn)(CAny*, const STProp*)) {
        CAny a;
        (m_pcl->*pfn)(&a, nullptr);
        return nGetINTFromCAny(a);
    }
    std::wstring sLit(void (CSaisie::*pfn)(CAny*, const STProp*)) {
        CAny a;
        (m_pcl->*pfn)(&a, nullptr);
        return sTexte(a);
    }
    CSaisie* m_pcl = nullptr;
};

TEST_F(Saisie, IdentiteEtCreationParLaFabrique) {
    EXPECT_EQ(m_pcl->dwGetId(), 2u);
    EXPECT_EQ(m_pcl->nGetIDObjet(), 2);
    EXPECT_EQ(m_pcl->_nvGetNomTypeID(), 748);
    EXPECT_STREQ(m_pcl->pszGetClassName(), L"EDIT");
    EXPECT_TRUE(m_pcl->vbSupporteNULLNQ());
    EXPECT_EQ(m_pcl->vpclCastToChamptSaisieTBLR(), nullptr);
    // The object model's cast reaches the edit from any object.
    EXPECT_EQ(static_cast<CObjetAPCodeOBJ*>(m_pcl)->vpclCastToChampSaisie(), m_pcl);
    const int32_t* pUtilises = m_pcl->pclGetTablePcodeUtilise();
    const std::vector<int32_t> tabUtilises(pUtilises, pUtilises + 8);
    EXPECT_EQ(tabUtilises, (std::vector<int32_t>{14, 15, 16, 17, 276, 277, 278, -1}));

    // The factory's row of type 2 makes an edit.
    void* p = nullptr;
    ASSERT_EQ(CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(2), &p), 0);
    auto* pclFabrique = dynamic_cast<CSaisie*>(static_cast<CFenCommun*>(static_cast<CObjet*>(p)));
    ASSERT_NE(pclFabrique, nullptr);
    pclFabrique->nRelease();
}

// A new control: a text control holding the empty Unicode string, blank
// when zero, no password, automatic horizontal scrolling only, no bounds.
TEST_F(Saisie, NouveauControle) {
    EXPECT_EQ(m_pcl->eGetTypeSaisie(), TYPESAISIE_TEXTE);
    EXPECT_EQ(m_pcl->clGetValeurInterne().wGetType(), ANYTYPE_KLPSTRW);
    EXPECT_EQ(sTexte(m_pcl->clGetValeurInterne()), L"");
    EXPECT_EQ(m_pcl->wGetTypeKL(), 110);
    EXPECT_EQ(sLit(&CSaisie::xGet_PropVideSiZero), L"1");
    EXPECT_EQ(nLit(&CSaisie::xGet_PropMotDePasse), 0);
    const int nOption = nLit(&CSaisie::xGet_PropOption);
    EXPECT_EQ(nOption & 0x10, 0);
    EXPECT_EQ(nOption & 0x20, 0x20);
    EXPECT_EQ(nOption & 0x100, 0);
    EXPECT_EQ(sLit(&CSaisie::xGet_PropBorneMin), L"");
    EXPECT_EQ(sLit(&CSaisie::xGet_PropBorneMax), L"");
    EXPECT_EQ(nLit(&CSaisie::xGet_PropTypeSaisie), 0);
    EXPECT_EQ(nLit(&CSaisie::xGet_PropType), 20001);
    EXPECT_EQ(m_pcl->nGetCadrageV(), -1);
    EXPECT_EQ(m_pcl->eGetCreeAscenceurV(), CREEASC_JAMAIS);
    EXPECT_EQ(m_pcl->eGetCreeAscenceurH(), CREEASC_JAMAIS);
    EXPECT_EQ(m_pcl->dwGetCodePageStockee(), CSaisie::CODE_PAGE_MODULE);
    EXPECT_EQ(m_pcl->clGetCouleurTexteConseilChamp(), CSaisie::COULEUR_AUTO);
    EXPECT_EQ(m_pcl->vpclGetChampTexteconseil(), m_pcl);
}

TEST_F(Saisie, EllipseNePrendQueSesModes) {
    for (int n : {16384, 0, 262144, 32768}) {
        m_pcl->xSet_PropEllipse(Entier(n), nullptr);
        EXPECT_EQ(nLit(&CSaisie::xGet_PropEllipse), n);
    }
    for (int n : {5, 1, -1, 65536}) {
        m_pcl->xSet_PropEllipse(Entier(n), nullptr);
        EXPECT_EQ(nLit(&CSaisie::xGet_PropEllipse), 32768) << n;
    }
}

// Option written: every bit reaches its field, 0x04 and 0x08 choose the
// scroll-bar conditions; read back the scrolling and input bits.
TEST_F(Saisie, OptionEcriteEtRelue) {
    m_pcl->xSet_PropOption(Entier(0x04 | 0x10 | 0x40 | 0x80 | 0x200), nullptr);
    EXPECT_EQ(m_pcl->eGetCreeAscenceurV(), CREEASC_TOUJOURS);
    EXPECT_EQ(m_pcl->eGetCreeAscenceurH(), CREEASC_JAMAIS);
    EXPECT_TRUE(m_pcl->bGetDefilementAutoV());
    EXPECT_FALSE(m_pcl->bGetDefilementAutoH());
    EXPECT_TRUE(m_pcl->bGetFinSaisieAuto());
    EXPECT_TRUE(m_pcl->bGetSaisieObligatoire());
    EXPECT_TRUE(m_pcl->bGetSaisieAssisteeConfiguree());
    EXPECT_TRUE(m_pcl->bGetSaisieAssisteeActive());
    const int n = nLit(&CSaisie::xGet_PropOption);
    EXPECT_EQ(n & (0x10 | 0x20 | 0x40 | 0x80 | 0x200), 0x10 | 0x40 | 0x80 | 0x200);

    m_pcl->xSet_PropOption(Entier(0x08 | 0x20), nullptr);
    EXPECT_EQ(m_pcl->eGetCreeAscenceurV(), CREEASC_JAMAIS);
    EXPECT_EQ(m_pcl->eGetCreeAscenceurH(), CREEASC_TOUJOURS);
    EXPECT_FALSE(m_pcl->bGetSaisieObligatoire());
    EXPECT_FALSE(m_pcl->bGetSaisieAssisteeActive());
    // A text is no number: every bit cleared.
    m_pcl->xSet_PropOption(Texte(L"abc"), nullptr);
    EXPECT_EQ(nLit(&CSaisie::xGet_PropOption) & 0x3F0, 0);
}

TEST_F(Saisie, MultiligneActiveLeDefilementVertical) {
    m_pcl->xSet_PropMultiligne(Booleen(true), nullptr);
    EXPECT_TRUE(m_pcl->bMultiligne());
    EXPECT_TRUE(m_pcl->bGetDefilementAutoV());
    // Switching it on again changes nothing: the scrolling turned off stays off.
    m_pcl->xSet_PropOption(Entier(0x20), nullptr);
    m_pcl->xSet_PropMultiligne(Booleen(true), nullptr);
    EXPECT_FALSE(m_pcl->bGetDefilementAutoV());
    m_pcl->xSet_PropMultiligne(Booleen(false), nullptr);
    EXPECT_FALSE(m_pcl->bMultiligne());

    m_pcl->xSet_PropRetourALaLigneAuto(Booleen(true), nullptr);
    EXPECT_FALSE(m_pcl->bGetDefilementAutoH());
    EXPECT_EQ(nLit(&CSaisie::xGet_PropRetourALaLigneAuto), 1);
}

// Type and TypeSaisie by stored type and value type; the type of the
// property selector 1 for dates and times.
TEST_F(Saisie, TypeSelonLeTypeDeSaisie) {
    struct {
        ETYPESAISIE eType;
        uint16_t wTypeKL;
        int nType, nTypeSaisie;
    } const tab[] = {
        {TYPESAISIE_TEXTE, 110, 20001, 0},     {TYPESAISIE_NUMERIQUE, 8, 20004, 1},
        {TYPESAISIE_NUMERIQUE, 10, 20005, 4},  {TYPESAISIE_NUMERIQUE, 13, 20004, 7},
        {TYPESAISIE_DATE, 110, 20002, 2},      {TYPESAISIE_HEURE, 110, 20003, 3},
        {TYPESAISIE_DUREE, 110, 20006, 5},
    };
    for (const auto& c : tab) {
        m_pcl->SetTypeSaisieDirect(c.eType);
        m_pcl->vSetklType(c.wTypeKL);
        EXPECT_EQ(nLit(&CSaisie::xGet_PropType), c.nType) << c.eType << " " << c.wTypeKL;
        EXPECT_EQ(nLit(&CSaisie::xGet_PropTypeSaisie), c.nTypeSaisie) << c.eType << " " << c.wTypeKL;
        EXPECT_EQ(m_pcl->vbEstMonetaire(), c.wTypeKL == 10 && c.eType == TYPESAISIE_NUMERIQUE);
    }
    m_pcl->SetTypeSaisieDirect(TYPESAISIE_DATE);
    EXPECT_EQ(m_pcl->vwGetTypePourPropriete(1), 24);
    EXPECT_EQ(m_pcl->vwGetTypePourPropriete(0), 31);
    m_pcl->SetTypeSaisieDirect(TYPESAISIE_HEURE);
    EXPECT_EQ(m_pcl->vwGetTypePourPropriete(1), 25);
    m_pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    EXPECT_EQ(m_pcl->vwGetTypePourPropriete(1), 31);
    EXPECT_TRUE(m_pcl->_bTypeAvecBorne());
    m_pcl->SetTypeSaisieDirect(TYPESAISIE_DUREE);
    EXPECT_TRUE(m_pcl->_bTypeAvecBorne());
    m_pcl->SetTypeSaisieDirect(TYPESAISIE_DATE);
    EXPECT_FALSE(m_pcl->_bTypeAvecBorne());
}

TEST_F(Saisie, PageDeCode) {
    EXPECT_EQ(m_pcl->dwGetCodePage(), m_pcl->CFenCommun::dwGetCodePage());
    m_pcl->vSetCodePage(1251);
    EXPECT_EQ(m_pcl->dwGetCodePage(), 1251u);
    m_pcl->xSet_PropUnicode(Booleen(true), nullptr);
    EXPECT_EQ(m_pcl->dwGetCodePage(), 65001u);
    EXPECT_FALSE(m_pcl->_vbForceAnsi());
    EXPECT_TRUE(CSaisie::bCodePageNecessitantUnicode(1251));
    EXPECT_FALSE(CSaisie::bCodePageNecessitantUnicode(1252));
    EXPECT_FALSE(CSaisie::bCodePageNecessitantUnicode(0));
    // A font character set gives its code page once, 65001 as it stands.
    m_pcl->xSet_PropUnicode(Booleen(false), nullptr);
    m_pcl->xSet_PropPoliceAlphabet(Entier(65001), nullptr);
    EXPECT_EQ(m_pcl->dwGetCodePageStockee(), 65001u);
    EXPECT_EQ(m_pcl->nGetPoliceAlphabet(), 65001);
}

TEST_F(Saisie, ReglagesSimples) {
    struct {
        void (CSaisie::*pfnSet)(const CAny&, const STProp*);
        void (CSaisie::*pfnGet)(CAny*, const STProp*);
    } const tab[] = {
        {&CSaisie::xSet_PropNullSiVide, &CSaisie::xGet_PropNullSiVide},
        {&CSaisie::xSet_PropEffacementAutomatique, &CSaisie::xGet_PropEffacementAutomatique},
        {&CSaisie::xSet_PropVerifieOrthographe, &CSaisie::xGet_PropVerifieOrthographe},
        {&CSaisie::xSet_PropBoutonCalendrier, &CSaisie::xGet_PropBoutonCalendrier},
        {&CSaisie::xSet_PropMotDePasse, &CSaisie::xGet_PropMotDePasse},
        {&CSaisie::xSet_PropVideSiZero, &CSaisie::xGet_PropVideSiZero},
        {&CSaisie::xSet_PropSelectionEnAffichage, &CSaisie::xGet_PropSelectionEnAffichage},
    };
    for (const auto& c : tab) {
        for (bool b : {true, false, true}) {
            (m_pcl->*c.pfnSet)(Booleen(b), nullptr);
            EXPECT_EQ(nLit(c.pfnGet), b ? 1 : 0);
        }
    }
    m_pcl->xSet_PropBoutonSuppression(Entier(3), nullptr);
    EXPECT_EQ(nLit(&CSaisie::xGet_PropBoutonSuppression), 3);
    m_pcl->xSet_PropTexteConseil(Texte(L"Nom"), nullptr);
    EXPECT_EQ(sLit(&CSaisie::xGet_PropTexteConseil), L"Nom");
    m_pcl->xSet_PropCadrageH(Entier(2), nullptr);
    EXPECT_EQ(nLit(&CSaisie::xGet_PropCadrageH), 2);
    // Currency settings are ignored without currency conversion.
    m_pcl->xSet_PropDeviseAffichage(Entier(3), nullptr);
    EXPECT_EQ(nLit(&CSaisie::xGet_PropDeviseAffichage), 0);
    EXPECT_EQ(nLit(&CSaisie::xGet_PropDeviseMemoire), 0);
    // A text-type password is never saved by the automatic saving.
    EXPECT_TRUE(m_pcl->bPassword());
    m_pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    EXPECT_FALSE(m_pcl->bPassword());
}

// Etat: a state from 0 to 4 is taken, another leaves the control as it was.
TEST_F(Saisie, EtatValideSeulement) {
    m_pcl->xSet_PropEtat(Entier(3), nullptr);
    EXPECT_EQ(m_pcl->eGetState(), CFenCommun::FEN_GRISE);
    m_pcl->xSet_PropEtat(Entier(9), nullptr);
    EXPECT_EQ(m_pcl->eGetState(), CFenCommun::FEN_GRISE);
    m_pcl->xSet_PropEtat(Entier(0), nullptr);
    EXPECT_EQ(m_pcl->eGetState(), CFenCommun::FEN_ACTIF);
}

// With the widget in an open window: the password echo, the cursor
// properties and the selected text.
class SaisieFenetre : public CFenetreOuverteEssai {
protected:
    CSaisie* Ajoute() {
        if (!m_pclFen) OuvreFenetre(400, 300);
        auto* pcl = new CSaisie;
        PlaceChamp(pcl, 10, 10, 200, 24);
        pcl->SetQWID(0x201);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
};

TEST_F(SaisieFenetre, MotDePasseCurseurEtSelection) {
    CSaisie* pcl = Ajoute();
    QLineEdit* pLigne = pcl->pclGetVueSaisie()->pclGetLineEdit();
    ASSERT_NE(pLigne, nullptr);
    pcl->xSet_PropMotDePasse(Booleen(true), nullptr);
    EXPECT_EQ(pLigne->echoMode(), QLineEdit::Password);
    pcl->xSet_PropMotDePasse(Booleen(false), nullptr);
    EXPECT_EQ(pLigne->echoMode(), QLineEdit::Normal);

    pcl->SetValeur(Texte(L"bonjour"));
    pcl->xSet_PropCurseur(Entier(2), nullptr);
    pcl->xSet_PropFinCurseur(Entier(5), nullptr);
    EXPECT_EQ(pLigne->selectedText().toStdWString(), L"onj");
    CAny a;
    pcl->xGet_PropTexteSelectionne(&a, nullptr);
    EXPECT_EQ(sTexte(a), L"onj");
    pcl->xSet_PropTexteSelectionne(Texte(L"XY"), nullptr);
    EXPECT_EQ(pLigne->text().toStdWString(), L"bXYour");
    // A cursor below 1 goes to the start; an end past the text stops after it.
    pcl->xSet_PropCurseur(Entier(-4), nullptr);
    pcl->xSet_PropFinCurseur(Entier(100), nullptr);
    EXPECT_EQ(pLigne->selectedText().toStdWString(), L"bXYour");
    pcl->xGet_PropValeurAffichee(&a, nullptr);
    EXPECT_EQ(sTexte(a), L"bXYour");

    // Taille 0 is no limit, never a limit of 0.
    pcl->xSet_PropTaille(Entier(3), nullptr);
    EXPECT_EQ(pLigne->maxLength(), 3);
    pcl->xSet_PropTaille(Entier(0), nullptr);
    EXPECT_EQ(pLigne->maxLength(), 32767);
}

}  // namespace test_champ_saisie
