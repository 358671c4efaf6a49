// Colours, transparency and frame drawing of the control base: the
// background inherited through parent objects and the window, the automatic
// text colour and the temporary caption colour, the transparency answers,
// the frame's drawing state, invalidation, and one framed control drawn on
// a real widget compared with its reference image.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/gdi/Couleur.h"
#include "base/runtime/DLLExecution.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/ApiPeintreEssai.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/Style.h"
#include "host/services/HostServices.h"
#include "gui/champ/tests/GoldenEssai.h"

namespace test_champ_couleurs {

using namespace kvchampessai;

constexpr uint32_t kROUGE = 0x000000FFu;
constexpr uint32_t kBLEU = 0x00FF0000u;
constexpr uint32_t kTRANSPARENT = 0xFF000000u;
constexpr uint32_t kAUCUNE = 0xFFFFFFFFu;
constexpr uint32_t kAUTO = 0xFF000001u;

// A window whose background the test chooses.
class CFenFond : public CFenPrincipaleEssai {
public:
    uint32_t clFond = kTRANSPARENT;
    uint32_t _vclGetBackGroundColor() override { return clFond; }
};

class CChampCouleur;

// The widget of the drawing control: paints the control's caption frame on
// itself, as a view paints the non-client part, and counts its paints.
class CWidgetDessin : public CWidgetLieQT<QWidget> {
public:
    CWidgetDessin(CChampCouleur* pcl, QWidget* pParent);
    int nPeintures = 0;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    CChampCouleur* m_pclChamp;
};

// A control with a style, whose parent object the test may choose (as a
// super control or a looper would answer), drawn by CWidgetDessin.
class CChampCouleur : public CChampEssai {
public:
    CChampCouleur() { hResInit(); }
    CObjetAPCodeOBJ* pclParentKL = nullptr;
    CObjetAPCodeOBJ* vpclGetParentKL() override { return pclParentKL ? pclParentKL : CChampEssai::vpclGetParentKL(); }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT*, CVueBase_QT*) override {
        return new CWidgetDessin(this, clInfo.m_pclParent);
    }
    CCadreLibelle& rclCadre() { return pclGetStyle()->clGetCadreLibelle(); }
    CLibelle& rclLibelle() { return rclCadre().clGetLibelle(); }
};

CWidgetDessin::CWidgetDessin(CChampCouleur* pcl, QWidget* pParent) : CWidgetLieQT<QWidget>(pcl, pParent), m_pclChamp(pcl) {}

void CWidgetDessin::paintEvent(QPaintEvent* pEvent) {
    ++nPeintures;
    CInfoDessin clDessin(this, &pEvent->region());
    m_pclChamp->_RedrawNCCadreExterne(clDessin);
}

// ---------------------------------------------------------------------------
// Colours of the style and background inheritance

TEST(ChampCouleurs, CouleursDuStyle) {
    CChampCouleur c;
    c.vSetPropCouleur(kBLEU);
    EXPECT_EQ(c.vclGetPropCouleur(), kBLEU);
    EXPECT_EQ(c.rclLibelle().clGetCouleur().nGetValeur(), kBLEU);
    // The background goes to the frame and to its caption.
    c.vSetPropCouleurFond(kROUGE);
    EXPECT_EQ(c.vclGetPropCouleurFond(), kROUGE);
    EXPECT_EQ(c.rclCadre().clGetCouleurFond().nGetValeur(), kROUGE);
    EXPECT_EQ(c.rclLibelle().clGetCouleurFond().nGetValeur(), kROUGE);
    // Without a style nothing is captured and nothing is stored.
    CChampEssai s;
    s.vSetPropCouleurFond(kROUGE);
    EXPECT_EQ(s.vclGetPropCouleur(), CChamp::COULEUR_NON_CAPTUREE);
    EXPECT_EQ(s.vclGetPropCouleurFond(), CChamp::COULEUR_NON_CAPTUREE);
    // ... and its background paints nothing (not the marker as a colour).
    EXPECT_EQ(s._vclGetBackGroundColor(), kTRANSPARENT);
    EXPECT_TRUE(s.vbClientTransparent());
}

TEST(ChampCouleurs, ThemeSystemeEtCacheDesPolices) {
    // The style's theme request, with the window style's, and a parent
    // control with panes that always takes it.
    struct SCas {
        const char* pszNom;
        int bStyle;
        bool bFenetre;
        int bStyleFenetre;
        bool bParentAVolets;
        bool bAttendu;
    };
    const SCas acas[] = {
        {"no window: the style's request", 1, false, 0, false, true},
        {"no window, no request", 0, false, 0, false, false},
        {"the window's style refuses", 1, true, 0, false, false},
        {"both ask", 1, true, 1, false, true},
        {"parent with panes", 1, true, 0, true, true},
        {"parent with panes, no request", 0, true, 1, true, false},
    };
    for (const SCas& cas : acas) {
        SCOPED_TRACE(cas.pszNom);
        CFenPrincipaleEssai clFen;
        clFen.hResInit();
        ASSERT_NE(clFen.pclGetStyle(), nullptr);
        clFen.pclGetStyle()->SetUseXPTheme(cas.bStyleFenetre);
        COngletEssai clOnglet(2, 0);
        CChampCouleur c;
        c.pclGetStyle()->SetUseXPTheme(cas.bStyle);
        if (cas.bFenetre) c.SetFenetrePrincipale(&clFen);
        if (cas.bParentAVolets) c.SetChampParentDirect(&clOnglet);
        EXPECT_EQ(c._bGetUseXPTheme(), cas.bAttendu);
        c.SetChampParentDirect(nullptr);
    }

    // Dropping the fonts clears both caches and the caption's line height.
    CChampCouleur c;
    c.vbUniteMultipletforme();
    c.vnGetDeviceCapsLogPixels(0);
    c.vDiscardFontCache();
    EXPECT_EQ(c.nGetCacheUniteMultiplateforme(), -1);
    EXPECT_EQ(c.nGetCacheDpi(), 0);
    EXPECT_EQ(c.rclCadre().nGetHauteurLigne(), CCadreLibelle::nHAUTEUR_LIGNE_DEFAUT);
}

TEST(ChampCouleurs, FondHeriteDesParentsEtDeLaFenetre) {
    // The control, an intermediate parent object (a super control's place)
    // and the window: the automatic background climbs until a colour.
    struct SCas {
        const char* pszNom;
        bool bFenetre;
        uint32_t clFenetre;
        bool bParent;
        uint32_t clParent;
        uint32_t clChamp;
        uint32_t clAttendu;
    };
    const SCas acas[] = {
        {"own colour", true, kROUGE, false, 0, kBLEU, kBLEU},
        {"automatic in a red window", true, kROUGE, false, 0, kAUTO, kROUGE},
        {"automatic without a window", false, 0, false, 0, kAUTO, kTRANSPARENT},
        {"automatic in a blue parent", true, kROUGE, true, kBLEU, kAUTO, kBLEU},
        {"automatic in an automatic parent", true, kROUGE, true, kAUTO, kAUTO, kROUGE},
        {"automatic in an automatic parent, no window", false, 0, true, kAUTO, kAUTO, kTRANSPARENT},
        {"transparent stays transparent", true, kROUGE, false, 0, kTRANSPARENT, kTRANSPARENT},
    };
    for (const SCas& cas : acas) {
        SCOPED_TRACE(cas.pszNom);
        CFenFond clFen;
        clFen.clFond = cas.clFenetre;
        CChampCouleur clParent, c;
        if (cas.bFenetre) {
            clParent.SetFenetrePrincipale(&clFen);
            c.SetFenetrePrincipale(&clFen);
        }
        clParent.vSetPropCouleurFond(cas.clParent);
        if (cas.bParent) c.pclParentKL = &clParent;
        c.vSetPropCouleurFond(cas.clChamp);
        EXPECT_EQ(c._vclGetBackGroundColor(), cas.clAttendu);
        EXPECT_EQ(c.vbClientTransparent(), cas.clAttendu == kTRANSPARENT);
    }
}

// ---------------------------------------------------------------------------
// Automatic text colour and the temporary caption colour

TEST(ChampCouleurs, CouleurTexteAutomatiqueEtTemporaire) {
    EXPECT_TRUE(CChamp::_bCouleurChange(CCouleur::SysTexte.nGetValeur(), nullptr));
    for (uint32_t n : {CCouleur::SysTexte.nGetValeur(), 0xFFFFFFFDu, kAUTO}) {
        int nDynamique = 0;
        EXPECT_TRUE(CChamp::_bCouleurChange(n, &nDynamique));
        EXPECT_EQ(nDynamique, 1);
    }
    for (uint32_t n : {kROUGE, kTRANSPARENT, kAUCUNE}) {
        int nDynamique = 0;
        EXPECT_FALSE(CChamp::_bCouleurChange(n, &nDynamique));
        EXPECT_EQ(nDynamique, 0);
    }

    // Without a container the automatic colour is the system text colour;
    // in one, the container's (the test container answers black).
    CChampCouleur seul;
    EXPECT_EQ(seul.vclGetcouleurTexteAutoChamp(), CCouleur::SysTexte.nGetValeur());
    CChampConteneurEssai clConteneur;
    CChampCouleur c;
    c.SetConteneur(&clConteneur.rclConteneur());
    EXPECT_EQ(c.vclGetcouleurTexteAutoChamp(), 0u);

    struct SCas {
        CChampCouleur* pcl;
        uint32_t clLibelle;
        uint32_t clPendant;
        uint32_t clSauve;
    };
    const SCas acas[] = {
        {&seul, kAUTO, CCouleur::SysTexte.nGetValeur(), kAUTO},
        {&c, kAUTO, 0u, kAUTO},
        {&c, kROUGE, kROUGE, CChamp::COULEUR_NON_CAPTUREE},
        // The system text colour is already a colour to draw with.
        {&c, CCouleur::SysTexte.nGetValeur(), CCouleur::SysTexte.nGetValeur(), CChamp::COULEUR_NON_CAPTUREE},
    };
    for (const SCas& cas : acas) {
        SCOPED_TRACE(cas.clLibelle);
        CLibelle& clLibelle = cas.pcl->rclLibelle();
        clLibelle.SetCouleur(CCouleur(cas.clLibelle));
        uint32_t nSauve = 0;
        cas.pcl->SetCouleurTempDessinTexte(clLibelle, &nSauve);
        EXPECT_EQ(clLibelle.clGetCouleur().nGetValeur(), cas.clPendant);
        EXPECT_EQ(nSauve, cas.clSauve);
        cas.pcl->RestaureCouleurTempDessinTexte(clLibelle, nSauve);
        EXPECT_EQ(clLibelle.clGetCouleur().nGetValeur(), cas.clLibelle);
    }
    c.SetConteneur(nullptr);
}

// ---------------------------------------------------------------------------
// Transparency answers

TEST(ChampCouleurs, Transparence) {
    // vbNCTransparent from the caption frame: gradient, style, caption,
    // caption background, caption text, inner reduction, frame background.
    struct SCas {
        const char* pszNom;
        bool bDegrade;
        STYLE_CADRE eStyle;
        bool bLibelle;
        uint32_t clFondLibelle;
        const wchar_t* pszTexte;
        bool bReduction;
        uint32_t clFondCadre;
        bool bNC;
        bool bClient;
    };
    const SCas acas[] = {
        {"gradient, transparent colours", true, CADRE_FOND, true, kTRANSPARENT, L"Nom", true, kTRANSPARENT, false, false},
        {"line frame without caption", false, CADRE_LIGNE, false, kTRANSPARENT, L"", true, kTRANSPARENT, false, true},
        {"caption over transparent background", false, CADRE_FOND, true, kAUCUNE, L"Nom", false, kROUGE, true, false},
        {"empty caption: the frame decides (red)", false, CADRE_FOND, true, kTRANSPARENT, L"", false, kROUGE, false,
         false},
        {"empty caption: the frame decides (none)", false, CADRE_FOND, true, kTRANSPARENT, L"", false, kAUCUNE, true,
         true},
        {"opaque caption: the frame decides", false, CADRE_FOND, true, kBLEU, L"Nom", false, kTRANSPARENT, true, true},
        {"no caption, no inner reduction", false, CADRE_FOND, false, kTRANSPARENT, L"", false, kTRANSPARENT, false,
         true},
        {"no caption, inner reduction, transparent", false, CADRE_FOND, false, kBLEU, L"", true, kTRANSPARENT, true,
         true},
        {"no caption, inner reduction, red", false, CADRE_FOND, false, kTRANSPARENT, L"", true, kROUGE, false, false},
    };
    for (const SCas& cas : acas) {
        SCOPED_TRACE(cas.pszNom);
        CChampCouleur c;
        CCadreLibelle& clCadre = c.rclCadre();
        clCadre.SetStyle(cas.eStyle);
        clCadre.SetFondDegrade(cas.bDegrade ? 1 : 0);
        clCadre.SetPresenceLibelle(cas.bLibelle ? 1 : 0);
        clCadre.SetCouleurFond(CCouleur(cas.clFondCadre));
        clCadre.clGetLibelle().SetCouleurFond(CCouleur(cas.clFondLibelle));
        // The inner reduction as the caption frame tells it (its caption margins).
        const tagRECT rReduction = cas.bReduction ? tagRECT{2, 2, 2, 2} : tagRECT{0, 0, 0, 0};
        clCadre.SetReductionCadreInterne(rReduction);
        clCadre.SetMargeLibelle(rReduction);
        c.SetLibelle(cas.pszTexte);
        EXPECT_EQ(c.vbNCTransparent(), cas.bNC);
        EXPECT_EQ(c.vbClientTransparent(), cas.bClient);
    }
}

// ---------------------------------------------------------------------------
// Drawing state of the frame

TEST(ChampCouleurs, EtatPourDessin) {
    struct SCas {
        const char* pszNom;
        CFenCommun::FEN_ETAT eEtat;
        bool bSurvol;
        bool bDessinZR;
        int nAttendu;
    };
    const SCas acas[] = {
        {"normal", CFenCommun::FEN_ACTIF, false, false, 0},
        {"mouse over", CFenCommun::FEN_ACTIF, true, false, 4},
        {"mouse over, read-only", CFenCommun::FEN_LECTURE_SEULE, true, false, 0},
        {"greyed wins", CFenCommun::FEN_GRISE, true, false, 2},
        {"greyed as a looper row", CFenCommun::FEN_GRISE_4, false, true, 2},
        {"mouse over a looper row", CFenCommun::FEN_ACTIF, true, true, 0},
    };
    for (const SCas& cas : acas) {
        SCOPED_TRACE(cas.pszNom);
        CFenPrincipaleEssai clFen;
        CChampCouleur c;
        c.SetFenetrePrincipale(&clFen);
        c.SetState(cas.eEtat);
        c.SetMouseOver(cas.bSurvol ? 1 : 0);
        c.SetInDessinZR(cas.bDessinZR ? 1 : 0);
        EXPECT_EQ(c._vnGetNumEtatPourDessin(), cas.nAttendu);
    }
}

// ---------------------------------------------------------------------------
// Caption frame drawing and invalidation

// The text format of the journal's DessineTexte line of the caption.
std::string FormatTexte(const std::string& sJournal) {
    const size_t n = sJournal.find("DessineTexte ");
    if (n == std::string::npos) return "";
    const size_t nT = sJournal.find(" T:", n);
    return nT == std::string::npos ? "" : sJournal.substr(nT + 1, sJournal.find(' ', nT + 1) - nT - 1);
}

TEST(ChampCouleurs, CadreLibelleEtChaineGraphique) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    CPeintreActif clPeintre(1);
    ASSERT_TRUE(clPeintre.api.pfnSetRendu && clPeintre.api.pfnJournal) << dlerror();
    CChampCouleur c;
    c.rclCadre().SetPosLibelle(POSLIB_INTERIEUR);
    c.rclCadre().SetRect(tagRECT{0, 0, 80, 30});
    c.rclLibelle().SetCouleur(CCouleur(kAUTO));
    auto Journal = [&](const wchar_t* pszTexte) {
        c.SetLibelle(pszTexte);
        QImage image(80, 30, QImage::Format_ARGB32_Premultiplied);
        CInfoDessin clDessin(&image);
        IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
        EXPECT_NE(pi, nullptr);
        c._RedrawNCCadreExterne(clDessin);
        return pi ? std::string(clPeintre.api.pfnJournal(pi)) : std::string();
    };
    // A plain text is drawn in the automatic colour resolved (the system
    // text colour here); a graphic string keeps the caption's own colour.
    const std::string sSimple = FormatTexte(Journal(L"Nom"));
    const std::string sGraphique = FormatTexte(Journal(L"\x1bPG+Nom"));
    ASSERT_FALSE(sSimple.empty());
    ASSERT_FALSE(sGraphique.empty());
    EXPECT_NE(sSimple, sGraphique);
    // Either way the caption's colour is the automatic one afterwards.
    EXPECT_EQ(c.rclLibelle().clGetCouleur().nGetValeur(), kAUTO);
}

TEST(ChampCouleurs, InvalidateSaufLigneDeZoneRepetee) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    CChampCouleur sans;
    sans.Invalidate(nullptr, 0);  // no widget: nothing, no crash
    QWidget clParent;
    clParent.resize(60, 40);
    CChampCouleur c;
    ASSERT_TRUE(c.vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    c.SetSize(40, 20);
    clParent.show();
    QCoreApplication::processEvents();
    auto* pWidget = static_cast<CWidgetDessin*>(c.pGetFenetre());
    ASSERT_NE(pWidget, nullptr);
    auto nPeinturesApres = [&](int bDessinZR) {
        c.SetInDessinZR(bDessinZR);
        pWidget->nPeintures = 0;
        c.Invalidate(nullptr, 0);
        QCoreApplication::processEvents();
        return pWidget->nPeintures;
    };
    EXPECT_EQ(nPeinturesApres(1), 0);
    EXPECT_GT(nPeinturesApres(0), 0);
}

// ---------------------------------------------------------------------------
// A framed control with a background colour drawn on its widget, compared
// with the reference image (KV_ECRIT_GOLDEN=1 writes the reference instead).

TEST(ChampCouleurs, ImageDeReferenceCadreEtFond) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    CPeintreActif clPeintre(0);
    ASSERT_TRUE(clPeintre.api.pfnSetRendu) << dlerror();
    QWidget clParent;
    clParent.resize(80, 50);
    CChampCouleur c;
    ASSERT_TRUE(c.vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    // No caption: the image has no text, so no font decides a pixel.
    CCadreLibelle& clCadre = c.rclCadre();
    clCadre.SetPresenceLibelle(0);
    clCadre.SetStyle(CADRE_3D_ENFONCE);
    clCadre.SetEpaisseur(2);
    c.vSetPropCouleurFond(0x0040C0F0u);
    c.SetSize(64, 36);
    c.TraiteOnSize(64, 36);
    // The frame takes its thickness off every side.
    tagRECT rInterne{0, 0, 64, 36};
    c.vReduitDesDimentionsDuCadreEx(CInfoDessin(), &rInterne, 0);
    EXPECT_EQ(std::vector<int32_t>({rInterne.left, rInterne.top, rInterne.right, rInterne.bottom}),
              std::vector<int32_t>({2, 2, 62, 34}));
    const QImage image = c.pGetFenetre()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(64, 36));

    if (!kvchampessai::bCompareAuGolden(image, "cadre_fond.png")) return;
    // The background colour fills the inside (0x00BBGGRR).
    EXPECT_EQ(image.pixel(32, 18) & 0xFFFFFFu, qRgb(0xF0, 0xC0, 0x40) & 0xFFFFFFu);
}

}  // namespace test_champ_couleurs
