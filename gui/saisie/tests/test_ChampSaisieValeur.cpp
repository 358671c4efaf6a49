// The edit control's value: conversion into the internal value by value
// type, the text without mask, NULL and empty per input type, bounds and
// their messages, the date check, the currency conversion over a currency
// manager, duration values, and values of other language types. Masks are
// built directly from their classes here.
#include <gtest/gtest.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "base/dates/Euro.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueNumerique.h"
#include "base/masks/MasqueTextePredefini.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/GestionEuro.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_champ_saisie_valeur {

using namespace kvchampessai;
using namespace kvvaleursessai;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

CAny Reel(double d) {
    CAny a;
    a.__SetType(ANYTYPE_KLR8);
    a.SetValue(&d);
    return a;
}

int64_t nEntier(const CAny& a) {
    CAny cl(a);
    cl.__nCastTo(ANYTYPE_KLI8, nullptr, 0);
    int64_t n = 0;
    cl.nGetINT_64(&n);
    return n;
}

// The numeric masks' texts: kind 3 the text for NULL.
const wchar_t* pszErreur(eCHAINEERREUR e) { return static_cast<int>(e) == 3 ? L"(vide)" : L"#####"; }

// An edit without widget, released at the end.
class Valeur : public ::testing::Test {
protected:
    void SetUp() override { m_pcl = new CSaisie; }
    void TearDown() override { m_pcl->nRelease(); }
    void Numerique(uint16_t wTypeKL, const wchar_t* pszMasque = nullptr) {
        m_pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
        m_pcl->vSetklType(wTypeKL);
        if (pszMasque) {
            m_pcl->vSetMasque(CMasque::pclGetNewMasqueNumerique(pszMasque, pszErreur));
            m_pcl->vInitParametreMasque();
        }
    }
    CSaisie* m_pcl = nullptr;
};

// Integer value types round half up (floor of x + 0.5), from reals and
// from texts holding a point; a signed 8-bit type keeps at most 127.
TEST_F(Valeur, ArrondiEtTypeEntierSigne8Bits) {
    struct {
        uint16_t wType;
        CAny clValeur;
        int64_t nAttendu;
    } const tab[] = {
        {ANYTYPE_KLI4, Reel(2.5), 3},        {ANYTYPE_KLI4, Reel(-2.5), -2},
        {ANYTYPE_KLI4, Texte(L"7.49"), 7},   {ANYTYPE_KLI4, Texte(L"7.5"), 8},
        {ANYTYPE_KLI8, Reel(1e10 + 0.5), 10000000001LL},
        {ANYTYPE_KLI1, Entier(300), 127},    {ANYTYPE_KLI1, Reel(126.6), 127},
        {ANYTYPE_KLI1, Entier(-5), -5},      {ANYTYPE_KLUI2, Texte(L"41"), 41},
    };
    for (const auto& c : tab) {
        Numerique(c.wType);
        m_pcl->SetValeur(c.clValeur);
        EXPECT_EQ(m_pcl->clGetValeurInterne().nGetTypeCode(), c.wType) << sTexte(c.clValeur);
        EXPECT_EQ(nEntier(m_pcl->clGetValeurInterne()), c.nAttendu) << sTexte(c.clValeur);
        CAny clLu;
        m_pcl->GetValeur(&clLu);
        EXPECT_EQ(nEntier(clLu), c.nAttendu);
    }
}

// A currency control takes reals, integers and texts as amounts.
TEST_F(Valeur, MontantDepuisAutresTypes) {
    Numerique(ANYTYPE_KLCY);
    for (const CAny& cl : {Reel(8.75), Texte(L"8.75"), Entier(8)}) {
        m_pcl->SetValeur(cl);
        EXPECT_EQ(m_pcl->clGetValeurInterne().nGetTypeCode(), ANYTYPE_KLCY) << sTexte(cl);
        EXPECT_EQ(sTexte(m_pcl->clGetValeurInterne()).substr(0, 1), L"8") << sTexte(cl);
    }
}

// A value of another language type is converted or gives the empty text,
// never a crash.
TEST_F(Valeur, ValeurDUnAutreTypeConvertieSansErreur) {
    Numerique(ANYTYPE_KLI4);
    for (const CAny& cl : {Texte(L"abc"), Booleen(true), CAny(), Texte(L"")}) {
        m_pcl->SetValeur(cl);
        const uint8_t n = m_pcl->clGetValeurInterne().nGetTypeCode();
        EXPECT_TRUE(n == ANYTYPE_KLI4 || n == ANYTYPE_KLPSTRW) << int(n);
    }
    m_pcl->SetValeur(Booleen(true));
    EXPECT_EQ(nEntier(m_pcl->clGetValeurInterne()), 1);
    CAny clNull = Entier(4);
    clNull.SetNull();
    m_pcl->SetValeur(clNull);
    EXPECT_TRUE(m_pcl->bEstNull());
}

// Bounds: a string is stored as given, "," becomes "." for a numeric
// control, the empty string and a text that is no number leave no bound,
// 0 is a defined bound, and "4294967295" is no upper limit.
TEST_F(Valeur, Bornes) {
    Numerique(ANYTYPE_KLI4);
    m_pcl->xSet_PropBorneMin(Texte(L"1,5"), nullptr);
    EXPECT_EQ(sTexte(m_pcl->clGetBorneMin()), L"1.5");
    EXPECT_EQ(m_pcl->clGetBorneMin().nGetTypeCode(), ANYTYPE_KLPSTRW);
    m_pcl->xSet_PropBorneMin(Entier(0), nullptr);
    EXPECT_TRUE(m_pcl->_bBorneDefinie(m_pcl->clGetBorneMin()));
    m_pcl->xSet_PropBorneMin(Texte(L""), nullptr);
    EXPECT_FALSE(m_pcl->_bBorneDefinie(m_pcl->clGetBorneMin()));
    CAny clLu;
    m_pcl->xGet_PropBorneMin(&clLu, nullptr);
    EXPECT_EQ(sTexte(clLu), L"");
    m_pcl->xSet_PropBorneMin(Texte(L"abc"), nullptr);
    EXPECT_FALSE(m_pcl->_bBorneDefinie(m_pcl->clGetBorneMin()));

    m_pcl->xSet_PropBorneMax(Texte(L"4294967295"), nullptr);
    EXPECT_FALSE(m_pcl->_bValeurHorsBornes(Entier(2000000000), 0));
    m_pcl->xSet_PropBorneMin(Entier(1), nullptr);
    m_pcl->xSet_PropBorneMax(Entier(10), nullptr);
    struct {
        int n;
        bool bHors;
    } const tab[] = {{0, true}, {1, false}, {10, false}, {11, true}, {-3, true}};
    for (const auto& c : tab) EXPECT_EQ(m_pcl->_bValeurHorsBornes(Entier(c.n), 0), c.bHors) << c.n;
    m_pcl->SetValeur(Entier(11));
    EXPECT_TRUE(m_pcl->_bValeurSaisieHorsBornes());
    m_pcl->xGet_PropBorneMax(&clLu, nullptr);
    EXPECT_EQ(clLu.nGetTypeCode(), ANYTYPE_KLI4);
    EXPECT_EQ(nEntier(clLu), 10);

    // Durations compare as durations.
    m_pcl->SetTypeSaisieDirect(TYPESAISIE_DUREE);
    m_pcl->vSetklType(ANYTYPE_KLPSTRW);
    m_pcl->xSet_PropBorneMin(Texte(L""), nullptr);
    m_pcl->xSet_PropBorneMax(Texte(L"0000010000"), nullptr);
    EXPECT_FALSE(m_pcl->_bValeurHorsBornes(Texte(L"0000005959"), 0));
    EXPECT_TRUE(m_pcl->_bValeurHorsBornes(Texte(L"0000010001"), 0));
}

TEST_F(Valeur, NullParTypeDeSaisie) {
    EXPECT_TRUE(CSaisie::sbEstNull(CAny(), TYPESAISIE_TEXTE, 0));
    EXPECT_TRUE(CSaisie::sbEstNull(Texte(L""), TYPESAISIE_TEXTE, 0));
    EXPECT_FALSE(CSaisie::sbEstNull(Texte(L"a"), TYPESAISIE_TEXTE, 0));
    EXPECT_TRUE(CSaisie::sbEstNull(Entier(0), TYPESAISIE_NUMERIQUE, 0));
    EXPECT_TRUE(CSaisie::sbEstNull(Reel(0), TYPESAISIE_NUMERIQUE, 0));
    EXPECT_FALSE(CSaisie::sbEstNull(Reel(0.01), TYPESAISIE_NUMERIQUE, 0));
    EXPECT_TRUE(CSaisie::sbEstNull(Texte(L"00000000000000000"), TYPESAISIE_DATE, 1));
    EXPECT_FALSE(CSaisie::sbEstNull(Texte(L"00000000"), TYPESAISIE_DATE, 0));
    EXPECT_TRUE(CSaisie::sbEstNull(Texte(L"   "), TYPESAISIE_DATE, 0));
    EXPECT_FALSE(CSaisie::sbEstNull(Texte(L"20200101"), TYPESAISIE_DATE, 1));
}

// A duration text is left-padded to ten digits and read as a duration.
TEST_F(Valeur, DureeDepuisSonTexte) {
    CAny cl;
    CSaisie::sStrAnyVersDuree(Texte(L"10203004"), &cl);
    ASSERT_EQ(cl.nGetTypeCode(), ANYTYPE_KLDUREE);
    CAny clAttendu = Texte(L"0010203004");
    ASSERT_EQ(clAttendu.__nCastTo(ANYTYPE_KLDUREE, nullptr, 0), 0);
    int64_t n = 0, nAttendu = 0;
    cl.nFillBuffer(&n);
    clAttendu.nFillBuffer(&nAttendu);
    EXPECT_EQ(n, nAttendu);
    EXPECT_GT(n, 0);
}

// The currency manager converts between the memory and the display
// currencies through the rate table, rounds, and gives the failure amount
// for a missing rate.
class Devise : public Valeur {
protected:
    void SetUp() override {
        Valeur::SetUp();
        m_clTaux.m_wNbDevise = 2;
        m_clTaux.m_pdwTaux = static_cast<uint32_t*>(std::malloc(2 * sizeof(uint32_t)));
        m_clTaux.m_aszNom = static_cast<wchar_t(*)[DEVISE_TAILLE_NOM]>(std::malloc(2 * sizeof *m_clTaux.m_aszNom));
        m_clTaux.bChange(0, TAUX_EURO, L"EUR");
        m_clTaux.bChange(1, 2000000, L"DEUX");
    }
    void TearDown() override {
        Valeur::TearDown();
        m_clTaux.Term();
    }
    static CAny Montant(const wchar_t* psz) {
        CAny a = Texte(psz);
        a.__nCastTo(ANYTYPE_KLCY, nullptr, 0);
        return a;
    }
    CTauxDeChange m_clTaux;
};

TEST_F(Devise, ConversionEtArrondi) {
    CGestionEuro* pclEuro = new CGestionEuro(&m_clTaux, nullptr);
    pclEuro->SetDeviseMem(0);
    pclEuro->SetDeviseAff(1);
    CAny cl;
    pclEuro->ValeurMemVersValeurAff(Montant(L"10.5"), &cl);
    EXPECT_EQ(sTexte(cl), L"21");
    pclEuro->ValeurAffVersValeurMem(Montant(L"3"), &cl);
    EXPECT_EQ(sTexte(cl), L"1.5");
    pclEuro->SetNbDecimale(0);
    pclEuro->ValeurAffVersValeurMem(Montant(L"3"), &cl);
    EXPECT_EQ(sTexte(cl), L"2") << "half away from zero";
    pclEuro->SetDeviseAff(7);
    pclEuro->ValeurMemVersValeurAff(Montant(L"1"), &cl);
    CMoney stEchec{}, st{};
    CGestionEuro::sMontantEchec(&stEchec);
    cl.nFillBuffer(&st);
    EXPECT_EQ(nCmpMonetaire(&st, &stEchec), 0);
    pclEuro->ValeurMemVersValeurAff(Texte(L"1"), &cl);
    cl.nFillBuffer(&st);
    EXPECT_EQ(nCmpMonetaire(&st, &stEchec), 0) << "a text is no plain currency value";

    // On a currency control: the stored value in the memory currency, the
    // shown one in the display currency; the displayed currency reads back.
    pclEuro->SetDeviseAff(1);
    pclEuro->SetNbDecimale(CGestionEuro::DECIMALES_SANS_ARRONDI);
    Numerique(ANYTYPE_KLCY, L"999999,99");
    m_pcl->SetGestionEuro(pclEuro);
    pclEuro->nRelease();
    m_pcl->SetOptionSaisie(0);
    EXPECT_EQ(m_pcl->wGetDeviseAff(), 0) << "no conversion while it is off";
    m_pcl->SetValeur(Montant(L"10.25"));
    EXPECT_EQ(sTexte(m_pcl->clGetValeurInterne()), L"10.25");
    CTString s;
    m_pcl->FormateValeur(m_pcl->clGetValeurInterne(), &s, 0);
    EXPECT_NE(std::wstring(s.pszGet()).find(L"10"), std::wstring::npos) << s.pszGet();

    // Switched on: the control becomes a currency control over the manager.
    m_pcl->SetOptionSaisie(0x100);
    EXPECT_TRUE(m_pcl->vbEuro());
    EXPECT_EQ(m_pcl->nGetIDObjet(), 2);
    EXPECT_EQ(m_pcl->eGetTypeSaisie(), TYPESAISIE_MONETAIRE);
    EXPECT_EQ(m_pcl->wGetDeviseAff(), 1);
    m_pcl->SetValeur(Montant(L"10.25"));
    m_pcl->FormateValeur(m_pcl->clGetValeurInterne(), &s, 0);
    EXPECT_NE(std::wstring(s.pszGet()).find(L"20"), std::wstring::npos) << s.pszGet();
    m_pcl->GetValeur(&cl);
    EXPECT_EQ(sTexte(cl), L"10.25");
    m_pcl->xSet_PropDeviseAffichage(Entier(0), nullptr);
    CAny clDevise;
    m_pcl->xGet_PropDeviseAffichage(&clDevise, nullptr);
    EXPECT_EQ(nEntier(clDevise), 0);
    m_pcl->FormateValeur(m_pcl->clGetValeurInterne(), &s, 0);
    EXPECT_NE(std::wstring(s.pszGet()).find(L"10"), std::wstring::npos) << s.pszGet();
    // Off again: the manager goes.
    m_pcl->SetOptionSaisie(0);
    EXPECT_FALSE(m_pcl->vbEuro());
    EXPECT_EQ(m_pcl->vpclGetEuro(), nullptr);
}

// With the widget: the text without mask, the numeric NULL text, the
// too-wide number, the date check and the bounds messages.
class ValeurFenetre : public CFenetreOuverteEssai {
protected:
    CSaisie* Ajoute(bool bMultiligne = false, int nLargeur = 200) {
        if (!m_pclFen) OuvreFenetre(400, 300);
        auto* pcl = new CSaisie;
        pcl->SetMultiligne(bMultiligne);
        PlaceChamp(pcl, 10, 10 + 40 * m_n, nLargeur, 30);
        pcl->SetQWID(0x201 + m_n++);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    static std::wstring sAffiche(CSaisie* pcl) {
        CTString s;
        pcl->GetTextAffiche(&s);
        return s.pszGet();
    }
    int m_n = 0;
};

TEST_F(ValeurFenetre, TexteSansMasque) {
    CSaisie* pcl = Ajoute(true);
    CAny clAvant = pcl->clGetValeurInterne();
    pcl->SetValeur(Texte(L"un\ndeux"));
    CAny cl;
    pcl->GetValeur(&cl);
    EXPECT_EQ(sTexte(cl), sAffiche(pcl));
    EXPECT_NE(sAffiche(pcl).find(L"deux"), std::wstring::npos);
    EXPECT_EQ(sTexte(pcl->clGetValeurInterne()), sTexte(clAvant)) << "the internal value is left alone";

    // A single-line text is cut to the maximum size; a number becomes its text.
    CSaisie* pclLigne = Ajoute();
    pclLigne->xSet_PropTaille(Entier(4), nullptr);
    pclLigne->SetValeur(Texte(L"abcdefgh"));
    EXPECT_EQ(sAffiche(pclLigne), L"abcd");
    pclLigne->SetValeur(Entier(42));
    EXPECT_EQ(sAffiche(pclLigne), L"42");
    // A paste keeps one line and what the maximum size leaves.
    CTString sColle;
    pclLigne->SetValeur(Texte(L"ab"));
    pclLigne->_GetTexteValidePourInsertion(L"xyz\r\nsuite", 0, &sColle);
    EXPECT_STREQ(sColle.pszGet(), L"xy");
    // The application's removal of trailing spaces (ChampSansEspace).
    ASSERT_NE(gpclExe, nullptr);
    gpclExe->m_bSupprimeEspacesColonnes = true;
    pclLigne->SetValeur(Texte(L"ab  "));
    EXPECT_EQ(sAffiche(pclLigne), L"ab");
    gpclExe->m_bSupprimeEspacesColonnes = false;
    pclLigne->SetValeur(Texte(L"ab  "));
    EXPECT_EQ(sAffiche(pclLigne), L"ab  ");
    // The database NULL reads as the empty string.
    CAny clNullBD = Texte(L"x");
    clNullBD.SetNullBD();
    pclLigne->SetValeur(clNullBD);
    EXPECT_TRUE(pclLigne->vbValeurEstNULLNQ());
    pclLigne->GetValeur(&cl);
    EXPECT_EQ(sTexte(cl), L"");
}

TEST_F(ValeurFenetre, NumeriqueNullSiVideEtTropLarge) {
    CSaisie* pcl = Ajoute();
    pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pcl->vSetklType(ANYTYPE_KLI4);
    pcl->vSetMasque(CMasque::pclGetNewMasqueNumerique(L"9999999999", pszErreur));
    pcl->xSet_PropNullSiVide(Booleen(true), nullptr);
    pcl->SetValeur(Texte(L""));
    EXPECT_EQ(sAffiche(pcl), L"(vide)") << "the mask's text for NULL";
    EXPECT_TRUE(pcl->_bEstVideEtNull());
    CAny cl;
    pcl->xGet_PropValeur(&cl, nullptr);
    EXPECT_TRUE(cl.bIsNull());
    EXPECT_TRUE(cl.bIsNullBD());
    pcl->SetValeur(Entier(1234));
    EXPECT_EQ(sAffiche(pcl), L"1234");
    EXPECT_FALSE(pcl->_bEstVideEtNull());

    // A visible number wider than its widget shows the overflow text.
    m_pclFen->pGetFenetre()->show();
    CSaisie* pclEtroit = Ajoute(false, 30);
    pclEtroit->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pclEtroit->vSetklType(ANYTYPE_KLI8);
    pclEtroit->vSetMasque(CMasque::pclGetNewMasqueNumerique(L"9999999999", pszErreur));
    pclEtroit->pGetFenetre()->show();
    pclEtroit->SetValeur(Entier(1234567890));
    EXPECT_EQ(sAffiche(pclEtroit), L"+++++");
}

TEST_F(ValeurFenetre, DateInvalideRefusee) {
    CSaisie* pcl = Ajoute();
    pcl->SetTypeSaisieDirect(TYPESAISIE_DATE);
    pcl->vSetMasque(CMasque::pclGetNewMasqueDate(L"JJ/MM/AAAA", nullptr));
    pcl->SetTextAffiche(L"31/02/2020", 0);
    EXPECT_FALSE(pcl->bTestDateValide());
    pcl->SetTextAffiche(L"29/02/2020", 0);
    EXPECT_TRUE(pcl->bTestDateValide());
    pcl->SetTextAffiche(L"", 0);
    EXPECT_TRUE(pcl->bTestDateValide());
    // A year alone accepts any text.
    pcl->vSetMasque(CMasque::pclGetNewMasqueDate(L"AAAA", nullptr));
    pcl->SetTextAffiche(L"0000", 0);
    EXPECT_TRUE(pcl->bTestDateValide());
}

// A GUID mask: the value is a 128-bit identifier (type 154, or its text
// where the conversions cannot make one); the empty text is the null GUID;
// the shown text, dashes and braces removed, reads back as the same value.
TEST_F(ValeurFenetre, ValeurGuid) {
    CSaisie* pcl = Ajoute();
    pcl->vSetMasque(CMasque::pclGetNewMasqueTexte(static_cast<EMASQUETEXTE>(79)));
    ASSERT_TRUE(pcl->bEstGuid());
    EXPECT_EQ(pcl->klGetTypeKL(), 154);
    EXPECT_EQ(std::wcslen(pcl->_pszGetGuidNull()), 32u);
    pcl->SetValeur(Texte(L""));
    CAny cl;
    pcl->GetValeur(&cl);
    const std::wstring sNull = sTexte(cl);
    EXPECT_FALSE(sNull.empty());
    pcl->SetValeur(Texte(L"0123456789ABCDEF0123456789ABCDEF"));
    pcl->GetValeur(&cl);
    const std::wstring sGuid = sTexte(cl);
    EXPECT_NE(sGuid, sNull);
    EXPECT_FALSE(sAffiche(pcl).empty());
    pcl->AffichageVersValeurInterne();
    EXPECT_EQ(sTexte(pcl->clGetValeurInterne()), sGuid) << sAffiche(pcl);
    CTString s(L"{0123-45}");
    pcl->_DeformateGuid(&s);
    EXPECT_STREQ(s.pszGet(), L"012345");
}

// The out-of-bounds messages go to the module's box with the information
// icon, the bounds formatted for display.
std::vector<std::wstring> gMessages;
int nBoite(const wchar_t* psz, unsigned nFlags, QWidget*, void*, void*, const wchar_t*) {
    gMessages.push_back(std::to_wstring(nFlags) + L":" + psz);
    return 1;
}

TEST_F(ValeurFenetre, MessagesHorsBornes) {
    CComposanteOBJ clComposante;
    const auto pfnAvant = CComposanteOBJ::s_SetMessageBox(nBoite);
    const auto pfnCheminAvant = CComposanteOBJ::s_SetCheminMessageBox(nullptr);
    CSaisie* pcl = Ajoute();
    m_vm.SetObjetComposante(1, &clComposante);
    gMessages.clear();
    pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pcl->vSetklType(ANYTYPE_KLI4);
    pcl->vSetMasque(CMasque::pclGetNewMasqueNumerique(L"9999999999", pszErreur));
    pcl->xSet_PropBorneMin(Entier(1), nullptr);
    pcl->xSet_PropBorneMax(Entier(10), nullptr);
    pcl->SetValeur(Entier(11));
    ASSERT_TRUE(pcl->_bValeurSaisieHorsBornes());
    pcl->_AfficheMsgErrHorsBornes();
    pcl->xSet_PropBorneMin(Texte(L""), nullptr);
    pcl->_AfficheMsgErrHorsBornes();
    pcl->xSet_PropBorneMin(Entier(5), nullptr);
    pcl->xSet_PropBorneMax(Texte(L""), nullptr);
    pcl->_AfficheMsgErrHorsBornes();
    ASSERT_EQ(gMessages.size(), 3u);
    for (const auto& s : gMessages) EXPECT_EQ(s.rfind(L"64:", 0), 0u) << s;
    EXPECT_NE(gMessages[0].find(L"1"), std::wstring::npos);
    EXPECT_NE(gMessages[0].find(L"10"), std::wstring::npos);
    EXPECT_NE(gMessages[1].find(L"10"), std::wstring::npos);
    EXPECT_NE(gMessages[1], gMessages[0]);
    EXPECT_NE(gMessages[2].find(L"5"), std::wstring::npos);
    m_vm.SetObjetComposante(1, nullptr);
    CComposanteOBJ::s_SetMessageBox(pfnAvant);
    CComposanteOBJ::s_SetCheminMessageBox(pfnCheminAvant);
}

}  // namespace test_champ_saisie_valeur
