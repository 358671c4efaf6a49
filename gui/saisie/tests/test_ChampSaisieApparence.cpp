// The edit control's look in an open window (offscreen): the background of
// a read-only control, the calendar button of a date with and without a
// time, the delete button's modes with and without the focus and its click,
// the cue text from the bounds, the mandatory setting and the application,
// the cue-text colour setting, and one framed control grabbed against a
// reference image.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QLineEdit>
#include <cstdarg>
#include <string>
#include <vector>

#include "base/resources/accesdllres.h"
#include "base/gdi/Couleur.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueNumerique.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/champ/tests/GoldenEssai.h"
#include "gui/draw/tests/ApiPeintreEssai.h"
#include "gui/habillage/Cadre.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/tests/SaisieOuverteEssai.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_champ_saisie_apparence {

using kvvaleursessai::Entier;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

const wchar_t* pszErreur(eCHAINEERREUR) { return L"#####"; }

std::wstring Message(unsigned n, ...) {
    va_list args;
    va_start(args, n);
    CTString s;
    const bool b = DLLRES_bFormatMessageList(KLL_pstGetMyModuleInfo(), n, &s, &args);
    va_end(args);
    return b ? s.pszGet() : L"(absent)";
}

// Notes the changes the delete button makes.
class CSaisieNotee : public CSaisie {
public:
    std::vector<std::pair<std::wstring, int>> vModifs;

protected:
    void _vOnModifParBoutonSuppression(const CTString& sAvant, int nPos) override {
        vModifs.emplace_back(sAvant.pszGet(), nPos);
        CSaisie::_vOnModifParBoutonSuppression(sAvant, nPos);
    }
};

class ApparenceSaisie : public kvsaisieessai::CSaisieOuverteEssai {};

// A read-only (or greyed) control whose background is the window colour
// shows the button face when it changes colour when inactive, and keeps
// its background otherwise; the view gets the effective colour.
TEST_F(ApparenceSaisie, FondLectureSeule) {
    CSaisie* pcl = Ajoute();
    const uint32_t nFenetre = CCouleur::SysFondFenetre.nGetValeur();
    ASSERT_EQ(pcl->vclGetPropCouleurFond(), nFenetre);
    EXPECT_EQ(pcl->_vclGetBackGroundColor(), nFenetre);
    struct Cas {
        CFenCommun::FEN_ETAT eEtat;
        bool bChange;
        uint32_t nAttendu;
    } const tCas[] = {
        {CFenCommun::FEN_LECTURE_SEULE, true, CCouleur::Sys3DBouton.nGetValeur()},
        {CFenCommun::FEN_LECTURE_SEULE, false, nFenetre},
        {CFenCommun::FEN_GRISE_4, true, CCouleur::Sys3DBouton.nGetValeur()},
        {CFenCommun::FEN_ACTIF, true, nFenetre},
    };
    for (const Cas& c : tCas) {
        SCOPED_TRACE(std::to_string(c.eEtat) + (c.bChange ? " change" : " garde"));
        pcl->SetChangeCouleurInactif(c.bChange);
        pcl->SetState(c.eEtat);
        EXPECT_EQ(pcl->_vclGetBackGroundColor(), c.nAttendu);
        pcl->UpdateBackgroundColor();
        EXPECT_EQ(pcl->pclGetVueSaisie()->clGetCouleurFond().nGetValeur(), c.nAttendu);
    }
    // Another background is kept whatever the state.
    pcl->SetChangeCouleurInactif(true);
    pcl->SetState(CFenCommun::FEN_LECTURE_SEULE);
    pcl->vSetPropCouleurFond(0x00FF00);
    EXPECT_EQ(pcl->_vclGetBackGroundColor(), 0x00FF00u);
    EXPECT_EQ(pcl->pclGetVueSaisie()->clGetCouleurFond().nGetValeur(), 0x00FF00u);
}

// The calendar button: a date control without a time, with the setting;
// never for a date with a time nor for another type.
TEST_F(ApparenceSaisie, BoutonCalendrier) {
    CSaisie* pcl = Ajoute();
    pcl->xSet_PropBoutonCalendrier(kvvaleursessai::Booleen(true), nullptr);
    EXPECT_FALSE(pcl->bAvecBtnCalendrier()) << "text";
    pcl->SetTypeSaisieDirect(TYPESAISIE_DATE);
    pcl->vSetMasque(CMasque::pclGetNewMasqueDate(L"JJ/MM/AAAA", nullptr));
    EXPECT_TRUE(pcl->bAvecBtnCalendrier());
    EXPECT_TRUE(pcl->bAvecBoutonFaaADroite());
    pcl->vSetMasque(CMasque::pclGetNewMasqueDate(L"JJ/MM/AAAA HH:mm", L"AAAAMMJJHHmmSS"));
    ASSERT_TRUE(pcl->bEstTypeSaisieDateHeure());
    EXPECT_FALSE(pcl->bAvecBtnCalendrier());
    pcl->vSetMasque(CMasque::pclGetNewMasqueDate(L"JJ/MM/AAAA", nullptr));
    pcl->xSet_PropBoutonCalendrier(kvvaleursessai::Booleen(false), nullptr);
    EXPECT_FALSE(pcl->bAvecBtnCalendrier());
}

// Delete button: mode 2 shows it while the control does not have the
// focus, mode 1 while it has it, mode 3 always; an empty control shows
// none; operation 1 asks as if the control held a text.
TEST_F(ApparenceSaisie, BoutonSuppressionModes) {
    CSaisie* pcl = Ajoute();
    CSaisie* pclAutre = Ajoute();
    pcl->SetTextAffiche(L"abc", 0);
    struct Cas {
        int nMode;
        bool bFocus;
        bool bAttendu;
    } const tCas[] = {
        {0, false, false}, {1, false, false}, {1, true, true},  {2, false, true},
        {2, true, false},  {3, false, true},  {3, true, true},  {4, false, false},
    };
    for (const Cas& c : tCas) {
        SCOPED_TRACE(std::to_string(c.nMode) + (c.bFocus ? " focus" : ""));
        Focus(c.bFocus ? pcl : pclAutre);
        pcl->SetBoutonSuppression(c.nMode);
        EXPECT_EQ(pcl->bAvecBoutonSuppression(0), c.bAttendu);
    }
    Focus(pclAutre);
    pcl->SetTextAffiche(L"", 0);
    for (int nMode : {1, 2, 3}) {
        pcl->SetBoutonSuppression(nMode);
        EXPECT_FALSE(pcl->bAvecBoutonSuppression(0)) << nMode;
        EXPECT_TRUE(pcl->bAvecBoutonSuppression(1)) << nMode;
    }
    // Only a text control has one.
    pcl->SetTextAffiche(L"12", 0);
    pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    EXPECT_FALSE(pcl->bAvecBoutonSuppression(1));
}

// Clicking the delete button of "abc" empties the control and notifies a
// change with "abc" before it; on an empty control nothing is notified.
TEST_F(ApparenceSaisie, ClicBoutonSuppression) {
    auto* pcl = Place(new CSaisieNotee, 200, 30);
    pcl->SetPrendFocus(false);
    pcl->SetBoutonSuppression(3);
    pcl->SetTextAffiche(L"abc", 0);
    static_cast<QLineEdit*>(Editeur(pcl))->setCursorPosition(2);
    pcl->UpdateGeometry(0, 0);
    const int nDroiteAvecBouton = Editeur(pcl)->geometry().right();
    pcl->_onClicBoutonSupprimer();
    EXPECT_EQ(Texte(pcl), L"");
    ASSERT_EQ(pcl->vModifs.size(), 1u);
    EXPECT_EQ(pcl->vModifs[0].first, L"abc");
    EXPECT_EQ(pcl->vModifs[0].second, 2);
    EXPECT_TRUE(pcl->bGetModifie());
    // The button went: the editor takes its room back.
    EXPECT_EQ(Editeur(pcl)->geometry().right(), nDroiteAvecBouton + pcl->nGetLargeurBoutonCalendrier());

    pcl->_onClicBoutonSupprimer();
    EXPECT_EQ(pcl->vModifs.size(), 1u);
}

// Cue text: a numeric control with bounds 1 and 10 shows message 5944 with
// both while empty, 5946 with a minimum only, 5947 with a maximum only; a
// mandatory text control without bounds 1938; the application's text
// replaces the automatic one.
TEST_F(ApparenceSaisie, TexteConseil) {
    CSaisie* pcl = Ajoute();
    pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pcl->vSetklType(ANYTYPE_KLI4);
    pcl->vSetMasque(CMasque::pclGetNewMasqueNumerique(L"9999", pszErreur));
    pcl->SetValeur(kvvaleursessai::Texte(L""));
    EXPECT_FALSE(pcl->_bTexteConseilExiste());
    pcl->xSet_PropBorneMin(Entier(1), nullptr);
    pcl->xSet_PropBorneMax(Entier(10), nullptr);
    ASSERT_TRUE(pcl->_bTexteConseilAuto());
    CTString s;
    pcl->GetTexteConseil(&s);
    EXPECT_EQ(std::wstring(s.pszGet()), Message(5944, L"1", L"10"));
    EXPECT_NE(std::wstring(s.pszGet()).find(L"10"), std::wstring::npos);
    EXPECT_TRUE(pcl->vbDrawTexteConseil());
    pcl->xSet_PropBorneMax(kvvaleursessai::Texte(L""), nullptr);
    s.Vide();
    pcl->GetTexteConseil(&s);
    EXPECT_EQ(std::wstring(s.pszGet()), Message(5946, L"1"));
    pcl->xSet_PropBorneMin(kvvaleursessai::Texte(L""), nullptr);
    pcl->xSet_PropBorneMax(Entier(10), nullptr);
    s.Vide();
    pcl->GetTexteConseil(&s);
    EXPECT_EQ(std::wstring(s.pszGet()), Message(5947, L"10"));

    pcl->SetTexteConseil(L"Votre âge");
    EXPECT_FALSE(pcl->_bTexteConseilAuto());
    s.Vide();
    pcl->GetTexteConseil(&s);
    EXPECT_STREQ(s.pszGet(), L"Votre âge");

    // Mandatory text control: resource text 1938, drawn while empty only.
    CSaisie* pclTexte = Ajoute();
    pclTexte->SetOptionSaisie(pclTexte->dwGetOptionSaisie() | 0x80);
    s.Vide();
    pclTexte->GetTexteConseil(&s);
    EXPECT_EQ(std::wstring(s.pszGet()), Message(1938));
    EXPECT_FALSE(std::wstring(s.pszGet()).empty());
    EXPECT_TRUE(pclTexte->vbDrawTexteConseil());
    pclTexte->SetTextAffiche(L"x", 0);
    EXPECT_FALSE(pclTexte->vbDrawTexteConseil());
    pclTexte->SetTexteConseilAuto(false);
    pclTexte->SetTextAffiche(L"", 0);
    EXPECT_FALSE(pclTexte->_bTexteConseilExiste());
}

// The caption shown as cue text: in the empty control without the focus,
// and the frame then shows no caption.
TEST_F(ApparenceSaisie, LibelleDansTexteConseil) {
    CSaisie* pcl = Ajoute();
    CSaisie* pclAutre = Ajoute();
    pcl->SetLibelle(L"Nom");
    Style(pcl)->SetLibelleCommeTexteConseil(1);
    Focus(pclAutre);
    EXPECT_TRUE(pcl->bLibelleDansTexteIndication());
    EXPECT_STREQ(pcl->_vpszGetLibelleCadre(), L"");
    CTString s;
    pcl->GetTexteConseil(&s);
    EXPECT_STREQ(s.pszGet(), L"Nom");
    pcl->SetTextAffiche(L"Dupont", 0);
    EXPECT_FALSE(pcl->bLibelleDansTexteIndication());
    EXPECT_STREQ(pcl->_vpszGetLibelleCadre(), L"Nom");
}

// CouleurTexteIndication: -3 until set; a colour sets the style's cue-text
// colour (the default of the control's automatic cue-text colour); -3
// removes it again.
TEST_F(ApparenceSaisie, CouleurTexteIndication) {
    CSaisie* pcl = Ajoute();
    CAny cl;
    pcl->xGet_PropCouleurTexteIndication(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAnyValDefaut(cl, 0), -3);
    EXPECT_EQ(pcl->clGetCouleurTexteConseil(), CCouleur::GrisFonce.nGetValeur());
    pcl->xSet_PropCouleurTexteIndication(Entier(0x0000FF), nullptr);
    pcl->xGet_PropCouleurTexteIndication(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAnyValDefaut(cl, 0), 0x0000FF);
    EXPECT_EQ(pcl->clGetCouleurTexteConseil(), 0x0000FFu);
    pcl->xSet_PropCouleurTexteIndication(Entier(-3), nullptr);
    pcl->xGet_PropCouleurTexteIndication(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAnyValDefaut(cl, 0), -3);
    EXPECT_EQ(pcl->clGetCouleurTexteConseil(), CCouleur::GrisFonce.nGetValeur());
}

// The frame counts as client background (and the control is double
// buffered) when it is rounded with a diameter above 7; such a frame of
// style 27 with a caption frame without colour makes the client transparent.
TEST_F(ApparenceSaisie, CadreCommeFondClient) {
    CSaisie* pcl = Ajoute();
    CCadre& clCadre = Style(pcl)->clGetCadreSaisie();
    EXPECT_FALSE(pcl->vbCadreNCEstFondZoneClient());
    struct Cas {
        STYLE_CADRE eStyle;
        int nDiametre;
        bool bFond;
    } const tCas[] = {
        {CADRE_ARRONDI, 8, true}, {CADRE_ARRONDI, 7, false}, {CADRE_ARRONDI_2, 12, true}, {CADRE_LIGNE, 12, false},
    };
    for (const Cas& c : tCas) {
        SCOPED_TRACE(std::to_string(c.eStyle) + " " + std::to_string(c.nDiametre));
        clCadre.SetStyle(c.eStyle);
        clCadre.SetDiametreArrondiXY(c.nDiametre, c.nDiametre);
        EXPECT_EQ(pcl->vbCadreNCEstFondZoneClient(), c.bFond);
        EXPECT_EQ(pcl->bDoubleBuffer(), c.bFond);
    }
    clCadre.SetStyle(CADRE_ARRONDI_2);
    clCadre.SetDiametreArrondiXY(12, 12);
    Style(pcl)->clGetCadreLibelle().SetCouleurFond(CCouleur::Transparent);
    EXPECT_TRUE(pcl->vbClientTransparent());
}

// View and controller of the Qt type only; the settings kept without effect.
TEST_F(ApparenceSaisie, VueEtReglagesSansEffet) {
    CSaisie* pcl = Ajoute();
    EXPECT_EQ(pcl->vpclCreateVue(1), nullptr);
    EXPECT_EQ(pcl->vpclCreateControleur(1), nullptr);
    EXPECT_NE(pcl->piGetVueSaisie(), nullptr);
    pcl->SetModeSystemSmartphone(1);
    pcl->SetBarreOutilRTF(1);
    pcl->SetFormatHtml(1);
    EXPECT_FALSE(pcl->bGetModeSystemSmartphone());
    EXPECT_FALSE(pcl->bGetBarreOutilRTF());
    EXPECT_FALSE(pcl->bGetFormatHtml());
    EXPECT_FALSE(pcl->bEstRTF());
    pcl->SetVerifieOrthographe(1);
    EXPECT_TRUE(pcl->bGetVerifieOrthographe());
}

// A framed edit control with a delete button (a text of spaces: no glyph
// to draw), grabbed with the raster painter: the frame around the editor,
// the button's cross beside it.
TEST_F(ApparenceSaisie, GoldenCadreEtBoutonSuppression) {
    kvessai::CApiPeintre api;
    ASSERT_TRUE(api.pfnSetRendu);
    api.pfnSetRendu(0);
    CSaisie* pcl = Ajoute(120, 26);
    CCadre& clCadre = Style(pcl)->clGetCadreSaisie();
    clCadre.SetStyle(CADRE_LIGNE);
    clCadre.SetEpaisseur(1);
    clCadre.SetCouleurs(CCouleur(0x804000), CCouleur(0x804000));
    pcl->vSetPropCouleurFond(0xE0F0FF);
    pcl->SetBoutonSuppression(3);
    pcl->SetTextAffiche(L"   ", 0);
    pcl->UpdateGeometry(0, 0);
    const QImage image = pcl->pGetFenetre()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    api.pfnSetRendu(-1);
    ASSERT_EQ(image.size(), QSize(120, 26));
    kvchampessai::bCompareAuGoldenDans(image, KV_GOLDEN_SAISIE_PATH, "saisie_cadre_bouton_suppression.png");
}

}  // namespace test_champ_saisie_apparence
