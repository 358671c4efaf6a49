// The image control's properties and mouse handling, in a window
// (offscreen): the caption that is tried as a picture first, the caption
// alignments, the transparency mode and its reload, the touch settings, the
// click-handling answers, which mouse the control ignores, and the click
// code run through the virtual machine's event-code map (also by the
// keyboard letter, and when the code deletes the control).
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/testing/ErreurEssai.h"
#include "base/abi/IImagePNT.h"
#include "base/errors/XError.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/controles/ChampImage.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"

namespace essai_champimage_proprietes {

using namespace kvchampessai;

CAny Entier(int32_t n) {
    CAny a;
    a.__SetType(ANYTYPE_KLI4);
    a.SetValue(&n);
    return a;
}
CAny Booleen(bool b) {
    CAny a;
    SetCAnyBooleen(&a, b);
    return a;
}
CAny Reel(double d) {
    CAny a;
    a.__SetType(ANYTYPE_KLR8);
    a.SetValue(&d);
    return a;
}
CAny Texte(const std::wstring& s) {
    CAny a;
    SetCAnyTexte(&a, s.c_str());
    return a;
}

using kvtest::nErreur;

class ChampImageProprietes : public CFenetreOuverteEssai {
protected:
    static void SetUpTestSuite() {
        char sz[] = "/tmp/kvimgpropXXXXXX";
        if (!mkdtemp(sz)) return;
        s_dossier = sz;
        QImage image(8, 6, QImage::Format_ARGB32);
        image.fill(Qt::red);
        image.save(QString::fromStdString((s_dossier / "rouge.png").string()), "PNG");
    }
    static void TearDownTestSuite() {
        if (!s_dossier.empty()) std::filesystem::remove_all(s_dossier);
    }
    // An image control of the window (which keeps it), with its widget.
    CChampImage* Image(uint64_t qwID = 0x300) {
        if (!m_pclFen) OuvreFenetre(300, 200);
        auto* pcl = new CChampImage;
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetQWID(qwID);
        PlaceChamp(pcl, 10, 10, 100, 80);
        m_pclFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    void Enregistre(uint64_t qwID, int nEve) {
        m_vm.EnregistreCodeIdentite(qwID, nEve, [this, nEve](kvhost::CHostExecutionCode& c) {
            m_vCodes.push_back(nEve);
            m_vParametres.push_back(c.nParametre);
            return 1;
        });
    }
    static std::wstring sChemin(const char* psz) { return (s_dossier / psz).wstring(); }
    static CLibelle& Libelle(CChampImage* pcl) { return pcl->pclGetStyle()->clGetCadreLibelle().clGetLibelle(); }

    CPeintreActif m_clPeintre{0};
    std::vector<int> m_vCodes, m_vParametres;
    static inline std::filesystem::path s_dossier;
};

// A text starting with two slashes or two backslashes is the caption and
// loads nothing; any other value is tried as a picture first and becomes
// the caption only when it loads nothing.
TEST_F(ChampImageProprietes, LibelleEssaieLImageDAbord) {
    ASSERT_FALSE(s_dossier.empty());
    const struct {
        std::wstring sValeur;
        bool bImage;        // a picture is shown afterwards
        bool bLibelle;      // the value became the caption
    } cas[] = {
        {L"//" + sChemin("rouge.png"), false, true},
        {L"\\\\serveur\\partage\\rouge.png", false, true},
        {sChemin("rouge.png"), true, false},
        {sChemin("absente.png"), false, true},
        {L"Un libelle", false, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.sValeur.begin(), c.sValeur.end()));
        CChampImage* pcl = Image();
        pcl->SetLibelle(L"avant");
        pcl->xSet_PropLibelle(Texte(c.sValeur), nullptr);
        EXPECT_EQ(pcl->piGetImage() != nullptr, c.bImage);
        EXPECT_EQ(std::wstring(pcl->pszGetLibelle()), c.bLibelle ? c.sValeur : std::wstring(L"avant"));
        m_pclFen->DelChamp(pcl);
    }
    // A number is no picture either: it becomes the caption.
    CChampImage* pcl = Image();
    pcl->xSet_PropLibelle(Entier(12), nullptr);
    EXPECT_EQ(pcl->piGetImage(), nullptr);
    EXPECT_EQ(std::wstring(pcl->pszGetLibelle()), L"12");
}

// Each alignment keeps the other axis; the vertical one takes only an
// integer (a real counts as the top).
TEST_F(ChampImageProprietes, CadragesDuLibelle) {
    CChampImage* pcl = Image();
    pcl->xSet_PropCadrageV(Entier(2), nullptr);
    pcl->xSet_PropCadrageH(Reel(1.0), nullptr);
    EXPECT_EQ(Libelle(pcl).eGetHAlign(), HALIGN_CENTRE);
    EXPECT_EQ(Libelle(pcl).eGetVAlign(), VALIGN_BAS);
    CAny a;
    pcl->xGet_PropCadrageH(&a, nullptr);
    EXPECT_EQ(nGetINTFromCAny(a), 1);
    pcl->xGet_PropCadrageV(&a, nullptr);
    EXPECT_EQ(nGetINTFromCAny(a), 2);
    pcl->xSet_PropCadrageV(Reel(2.0), nullptr);
    EXPECT_EQ(Libelle(pcl).eGetVAlign(), VALIGN_HAUT);
    EXPECT_EQ(Libelle(pcl).eGetHAlign(), HALIGN_CENTRE);
    pcl->xSet_PropCadrageH(Entier(2), nullptr);
    EXPECT_EQ(Libelle(pcl).eGetHAlign(), HALIGN_DROITE);
    EXPECT_EQ(Libelle(pcl).eGetVAlign(), VALIGN_HAUT);
}

// 1 to 3; an integer outside raises 10703 and changes nothing, a boolean
// true is 1, another type counts as 1. A change loads the picture again
// from its name; the same mode does not.
TEST_F(ChampImageProprietes, ModeTransparence) {
    CChampImage* pcl = Image();
    const struct {
        CAny clValeur;
        unsigned nErreur;
        int nMode;  // after the assignment
    } cas[] = {
        {Entier(3), 0, 3},      {Entier(0), 10703, 3}, {Entier(4), 10703, 3}, {Entier(-1), 10703, 3},
        {Booleen(true), 0, 1},  {Entier(2), 0, 2},     {Texte(L"3"), 0, 1},   {Reel(2.0), 0, 1},
        {Booleen(false), 10703, 1},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(nErreur([&] { pcl->xSet_PropModeTransparence(c.clValeur, nullptr); }), c.nErreur);
        CAny a;
        pcl->xGet_PropModeTransparence(&a, nullptr);
        EXPECT_EQ(nGetINTFromCAny(a), c.nMode);
        EXPECT_EQ(pcl->eGetModeCouleurTransparente(), c.nMode);
    }

    ASSERT_FALSE(s_dossier.empty());
    pcl->SetImage(sChemin("rouge.png").c_str());
    IImagePNT* piAvant = pcl->piGetImage();
    ASSERT_NE(piAvant, nullptr);
    piAvant->AddRef();
    pcl->xSet_PropModeTransparence(Entier(1), nullptr);
    EXPECT_EQ(pcl->piGetImage(), piAvant);  // the same mode: no reload
    pcl->xSet_PropModeTransparence(Entier(3), nullptr);
    EXPECT_NE(pcl->piGetImage(), piAvant);
    EXPECT_NE(pcl->piGetImage(), nullptr);
    piAvant->Release();
}

// The transparency mode set by the program: a change on a live control
// reloads the picture and repaints it; the same mode does nothing.
TEST_F(ChampImageProprietes, ModeCouleurTransparenteDuProgramme) {
    ASSERT_FALSE(s_dossier.empty());
    CChampImage* pcl = Image();
    pcl->SetImage(sChemin("rouge.png").c_str());
    IImagePNT* piAvant = pcl->piGetImage();
    ASSERT_NE(piAvant, nullptr);
    piAvant->AddRef();
    pcl->SetModeCouleurTransparente(pcl->eGetModeCouleurTransparente());
    EXPECT_EQ(pcl->piGetImage(), piAvant);
    pcl->SetModeCouleurTransparente(3);
    EXPECT_EQ(pcl->eGetModeCouleurTransparente(), 3);
    EXPECT_NE(pcl->piGetImage(), piAvant);
    piAvant->Release();
}

// The nine-image decoration takes the picture while it is used, none after.
TEST_F(ChampImageProprietes, DecorationNeufImages) {
    ASSERT_FALSE(s_dossier.empty());
    CChampImage* pcl = Image();
    pcl->SetImage(sChemin("rouge.png").c_str());
    ASSERT_NE(pcl->piGetImage(), nullptr);
    pcl->SetUseDecorFond9image(true);
    EXPECT_TRUE(pcl->bAvecDecor9Images());
    EXPECT_EQ(pcl->clGetDecor9Images().pclGetImageBasePNT(), pcl->piGetImage());
    pcl->SetUseDecorFond9image(false);
    EXPECT_FALSE(pcl->bAvecDecor9Images());
    EXPECT_EQ(pcl->clGetDecor9Images().pclGetImageBasePNT(), nullptr);
}

// The touch settings are stored and always read false.
TEST_F(ChampImageProprietes, DoigtLuFaux) {
    CChampImage* pcl = Image();
    pcl->xSet_PropScrollAuDoigt(Booleen(false), nullptr);
    pcl->xSet_PropZoomAuDoigt(Booleen(false), nullptr);
    EXPECT_FALSE(pcl->bScrollAuDoigt());
    EXPECT_FALSE(pcl->bZoomAuDoigt());
    pcl->xSet_PropScrollAuDoigt(Booleen(true), nullptr);
    pcl->xSet_PropZoomAuDoigt(Booleen(true), nullptr);
    EXPECT_TRUE(pcl->bScrollAuDoigt());
    EXPECT_TRUE(pcl->bZoomAuDoigt());
    CAny a;
    pcl->xGet_PropScrollAuDoigt(&a, nullptr);
    EXPECT_EQ(a.nGetTypeCode(), ANYTYPE_KLBOOL);
    EXPECT_FALSE(bGetBOOLFromCAny(a));
    pcl->xGet_PropZoomAuDoigt(&a, nullptr);
    EXPECT_FALSE(bGetBOOLFromCAny(a));
}

// A control that handles clicks reads type 30001, is a "BUTTON" and has a
// telemetry result; one that does not reads 8 and is a "STATIC".
TEST_F(ChampImageProprietes, TypeEtClasseDuClic) {
    CChampImage* pcl = Image();
    for (bool bClic : {true, false}) {
        SCOPED_TRACE(bClic);
        pcl->SetTraiteClic(bClic);
        CAny a;
        pcl->xGet_PropType(&a, nullptr);
        EXPECT_EQ(nGetINTFromCAny(a), bClic ? 30001 : 8);
        EXPECT_EQ(std::wstring(pcl->pszGetClassName()), bClic ? L"BUTTON" : L"STATIC");
        EXPECT_EQ(pcl->vbResultatTlmPossible(), bClic);
        EXPECT_EQ(pcl->bTraiteClicEffectif(), bClic);
    }
    pcl->SetGestionAutomatiqueAscenseur(true);
    EXPECT_TRUE(pcl->bTraiteClicEffectif());
    // The events the control carries: initialisation and click; optional:
    // the zoom events, the mouse entering and leaving, the double click.
    for (int n : {14, 18}) EXPECT_TRUE(pcl->bPCodeInfo(static_cast<eID_FEN_TRAITEMENT>(n), 0)) << n;
    for (int n : {122, 123, 152, 153, 31}) EXPECT_TRUE(pcl->bPCodeInfo(static_cast<eID_FEN_TRAITEMENT>(n), 1)) << n;
    EXPECT_FALSE(pcl->bPCodeInfo(static_cast<eID_FEN_TRAITEMENT>(225), 0));
    // The mouse priority counts only while the control handles clicks.
    pcl->SetPrioritaireEveSourisStocke(true);
    EXPECT_FALSE(pcl->vbPrioritaireEveSouris());
    pcl->SetTraiteClic(true);
    EXPECT_TRUE(pcl->vbPrioritaireEveSouris());
}

// The mouse reaches the control when it handles clicks, has automatic
// scroll bars or code for the mouse entering or leaving.
TEST_F(ChampImageProprietes, SourisIgnoree) {
    const struct {
        bool bClic, bAuto;
        std::vector<int> codes;
        bool bIgnore;
    } cas[] = {
        {true, false, {}, false},     {false, true, {}, false},     {false, false, {}, true},
        {false, false, {152}, false}, {false, false, {153}, false}, {false, false, {18}, true},
    };
    uint64_t qwID = 0x400;
    for (const auto& c : cas) {
        SCOPED_TRACE(qwID);
        CChampImage* pcl = Image(++qwID);
        pcl->SetTraiteClic(c.bClic);
        pcl->SetGestionAutomatiqueAscenseur(c.bAuto);
        for (int n : c.codes) Enregistre(qwID, n);
        EXPECT_EQ(pcl->vbIgnoreSouris(), c.bIgnore);
    }
}

// The click code runs through the machine's event-code map: from the
// click operation, from the keyboard letter and from a click on the widget.
TEST_F(ChampImageProprietes, ClicParLaTableDesCodes) {
    CChampImage* pcl = Image();
    Enregistre(0x300, 18);
    pcl->ExecCodeDeClicImage();
    EXPECT_EQ(m_vCodes, (std::vector<int>{18}));
    pcl->vExecActionLettreAppel('A');
    EXPECT_EQ(m_vCodes, (std::vector<int>{18, 18}));
    m_pclFen->pGetFenetre()->show();
    QTest::mouseClick(pcl->pGetFenetre(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(m_vCodes, (std::vector<int>{18, 18, 18}));
    // No code for the event: nothing runs.
    m_vm.EffaceCode(0x300, 18);
    pcl->ExecCodeDeClicImage();
    EXPECT_EQ(m_vCodes.size(), 3u);
}

// A click code that deletes its control: the control stays valid until the
// run is over, and is freed after it.
TEST_F(ChampImageProprietes, CodeDeClicQuiSupprimeLeChamp) {
    for (int nVoie : {0, 1}) {
        SCOPED_TRACE(nVoie);
        CChampImage* pcl = Image(0x500 + nVoie);
        m_vm.EnregistreCodeIdentite(0x500 + nVoie, 18, [&](kvhost::CHostExecutionCode&) {
            m_pclFen->DelChamp(pcl);
            return 1;
        });
        if (nVoie == 0)
            pcl->ExecCodeDeClicImage();
        else
            pcl->vExecActionLettreAppel(0);
        EXPECT_EQ(m_pclFen->nGetNbChamp(), 0);
    }
}

// Codes with real arguments run only for a live control in a live window,
// out of edit mode; the reals are pushed before the run.
TEST_F(ChampImageProprietes, CodeAvecReels) {
    CChampImage* pcl = Image();
    const double tab[] = {1.5, -2.0};
    EXPECT_FALSE(pcl->_bExecutePCodeImage(122, tab, 2));  // no code
    Enregistre(0x300, 122);
    Enregistre(0x300, 0);
    EXPECT_TRUE(pcl->_bExecutePCodeImage(122, tab, 2));
    EXPECT_TRUE(pcl->_bExecutePCodeImage(0, nullptr, 5));  // no array: no argument
    EXPECT_TRUE(pcl->_bExecutePCodeImage(122, tab, -3));  // a negative count: no argument
    EXPECT_EQ(m_vCodes, (std::vector<int>{122, 0, 122}));
    EXPECT_EQ(m_vParametres, (std::vector<int>{2, 0, 0}));
    // A control without a widget runs nothing.
    auto* pclSeul = new CChampImage;
    EXPECT_FALSE(pclSeul->_bExecutePCodeImage(122, tab, 2));
    pclSeul->nRelease();
}

}  // namespace essai_champimage_proprietes
