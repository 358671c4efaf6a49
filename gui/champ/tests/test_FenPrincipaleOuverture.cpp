// Opening a main window: the opening rectangle by mode, saved placement
// and limits (one table), the controls' widgets made in the client widget,
// the creation errors, activation without loss of focus for the colour
// selector, and the unit conversions.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/IParametreFenetre.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/objet/EnvironnementObjet.h"

namespace test_fen_principale_ouverture {

using namespace kvchampessai;

std::vector<uint8_t> Lit(const std::string& sNom) {
    std::ifstream f(std::string(KV_RECTANGLES_PATH) + "/" + sNom + ".kvw", std::ios::binary);
    EXPECT_TRUE(f.good()) << sNom;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// A window read from a fixture record, whose geometry the test sets.
class CFenOuverture : public CFenPrincipaleEssai {
public:
    void Geometrie(int x, int y, int l, int h, int lMin, int hMin) {
        m_nXInitial = x;
        m_nYInitial = y;
        m_nLargeurInitiale = l;
        m_nHauteurInitiale = h;
        m_nLargeurMin = lMin;
        m_nHauteurMin = hMin;
        m_nLargeurMax = m_nHauteurMax = 20000;
    }
    void Place(int x, int y, int l, int h) {
        m_nX = x;
        m_nY = y;
        m_nLargeur = l;
        m_nHauteur = h;
    }
};

// Every window is alive; the event codes asked are recorded and refused.
class CEnvCodes : public IEnvironnementObjet {
public:
    std::vector<std::pair<CObjetAPCodeOBJ*, int>> vCodes;
    bool bFenVivante(CFenPrincipale*) override { return true; }
    bool bFenPreExecutePcode(CFenPrincipale*, CObjetAPCodeOBJ* pclObjet, int nEvenement, int) override {
        vCodes.emplace_back(pclObjet, nEvenement);
        return false;
    }
    int nCompte(CObjetAPCodeOBJ* pclObjet, int nEvenement) const {
        int n = 0;
        for (const auto& c : vCodes) n += c.first == pclObjet && c.second == nEvenement;
        return n;
    }
};

CFenOuverture* Lue(const std::string& sNom) {
    const std::vector<uint8_t> v = Lit(sNom);
    auto* p = new CFenOuverture();
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    COptionsDeserializeObj o;
    p->_vDeserializeFen(b, o);
    return p;
}

class FenPrincipaleOuverture : public kvessai::CQtEssai {
protected:
    void SetUp() override {
        CQtEssai::SetUp();
        ASSERT_TRUE(OBJ_bCreeExe());
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OBJ_LibereExe();
        CQtEssai::TearDown();
    }
    CCreationEssai m_clCreation;
};

// The opening rectangle: modes, the off-screen position, the saved placement
// (sizes outside 1..8000 ignored, the minimum kept, a fixed window keeping
// its size) and what the widget gets from it.
TEST_F(FenPrincipaleOuverture, RectangleTable) {
    const QRect rcEcran = QGuiApplication::primaryScreen()->availableGeometry();
    const int xCentre = rcEcran.x() + (rcEcran.width() - 400) / 2;
    const int yCentre = rcEcran.y() + (rcEcran.height() - 300) / 2;
    struct Cas {
        const char* pszNom;
        const char* pszFenetre;
        int nMode;
        bool bParent;
        int nLargeurMin, nHauteurMin;
        bool bSauve;
        int nSauveX, nSauveY, nSauveL, nSauveH;
        tagRECT rcAttendu;
        int eRestaure;
        tagPOINT ptHorsEcran;
    };
    const Cas tabCas[] = {
        {"mode 0: the initial frame", "redim", 0, false, 50, 100, false, 0, 0, 0, 0, {10, 20, 410, 320}, 0, {0, 0}},
        {"mode 1 with a parent window", "redim", 1, true, 50, 100, false, 0, 0, 0, 0, {110, 70, 510, 370}, 0, {0, 0}},
        {"mode 1 without parent: mode 0", "redim", 1, false, 50, 100, false, 0, 0, 0, 0, {10, 20, 410, 320}, 0, {0, 0}},
        {"mode 2 centred on the screen", "redim", 2, false, 50, 100, false, 0, 0, 0, 0,
         {xCentre, yCentre, xCentre + 400, yCentre + 300}, 0, {0, 0}},
        {"mode 3 without parent widget: mode 2", "redim", 3, false, 50, 100, false, 0, 0, 0, 0,
         {xCentre, yCentre, xCentre + 400, yCentre + 300}, 0, {0, 0}},
        {"mode 6 without parent widget: mode 2", "redim", 6, false, 50, 100, false, 0, 0, 0, 0,
         {xCentre, yCentre, xCentre + 400, yCentre + 300}, 0, {0, 0}},
        {"mode 5 off screen", "redim", 5, false, 50, 100, false, 0, 0, 0, 0, {-4000, -4000, -3600, -3700}, 0, {10, 20}},
        {"saved placement applied", "redim", 0, false, 50, 100, true, 30, 40, 500, 350, {30, 40, 530, 390}, 2, {0, 0}},
        {"saved width 0 ignored", "redim", 0, false, 50, 100, true, 30, 40, 0, 350, {10, 20, 410, 320}, 0, {0, 0}},
        {"saved height 8001 ignored", "redim", 0, false, 50, 100, true, 30, 40, 500, 8001, {10, 20, 410, 320}, 0,
         {0, 0}},
        {"saved size 8000 kept", "redim", 0, false, 50, 100, true, 30, 40, 8000, 8000, {30, 40, 8030, 8040}, 2, {0, 0}},
        {"minimum above the saved size", "redim", 0, false, 450, 350, true, 30, 40, 200, 150, {30, 40, 480, 390}, 2,
         {0, 0}},
        {"mode 5 with a saved placement", "redim", 5, false, 50, 100, true, 30, 40, 500, 350,
         {-4000, -4000, -3500, -3650}, 2, {30, 40}},
        {"fixed window keeps its size", "fixe", 0, false, 50, 100, true, 30, 40, 500, 350, {30, 40, 430, 340}, 2,
         {0, 0}},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        CFenOuverture* pParent = new CFenOuverture();
        pParent->Place(100, 50, 640, 480);
        CFenOuverture* p = Lue(c.pszFenetre);
        p->Geometrie(10, 20, 400, 300, c.nLargeurMin, c.nHauteurMin);
        if (c.bParent) p->SetFenParente(pParent);
        p->SetModeOuvertureVM(c.nMode);
        if (c.bSauve) p->SetPlacementSauveOuverture(true, c.nSauveX, c.nSauveY, c.nSauveL, c.nSauveH, 0);
        tagRECT rc{0, 0, 0, 0};
        p->AjusteRectOuverture(nullptr, &rc);
        EXPECT_EQ(rc.left, c.rcAttendu.left);
        EXPECT_EQ(rc.top, c.rcAttendu.top);
        EXPECT_EQ(rc.right, c.rcAttendu.right);
        EXPECT_EQ(rc.bottom, c.rcAttendu.bottom);
        EXPECT_EQ(p->eGetRestaureMaximise(), c.eRestaure);
        EXPECT_EQ(p->bPlacementRestaure(), c.eRestaure != 0 && c.nMode != 5);
        EXPECT_EQ(p->stGetPositionHorsEcran().x, c.ptHorsEcran.x);
        EXPECT_EQ(p->stGetPositionHorsEcran().y, c.ptHorsEcran.y);
        p->SetFenParente(nullptr);
        p->nRelease();
        pParent->nRelease();
    }
    // A valid saved placement: maximised restores state 1; the editor and a
    // special load ignore it.
    for (int nCas = 0; nCas < 3; ++nCas) {
        SCOPED_TRACE(nCas);
        CFenOuverture* p = Lue("redim");
        p->Geometrie(10, 20, 400, 300, 50, 100);
        p->SetModeOuvertureVM(0);
        p->SetPlacementSauveOuverture(true, 30, 40, 500, 350, 1);
        if (nCas == 1) p->SetModeEdition(true);
        if (nCas == 2) p->SetChargementSpecial(true);
        tagRECT rc{0, 0, 0, 0};
        p->AjusteRectOuverture(nullptr, &rc);
        EXPECT_EQ(rc.left, nCas == 0 ? 30 : 10);
        EXPECT_EQ(rc.right, nCas == 0 ? 530 : 410);
        EXPECT_EQ(p->eGetRestaureMaximise(), nCas == 0 ? 1 : 0);
        p->nRelease();
    }
}

// Over a parent widget, modes 3 and 6 centre the window on it: placed at
// (-W/2, -H/2) Qt leaves a moved dialog off screen.
TEST_F(FenPrincipaleOuverture, CentredOnParentWidget) {
    QWidget clParent;
    clParent.setGeometry(200, 100, 600, 500);
    for (int nMode : {3, 6}) {
        CFenOuverture* p = Lue("redim");
        p->Geometrie(10, 20, 400, 300, 50, 100);
        p->SetModeOuvertureVM(nMode);
        tagRECT rc{0, 0, 0, 0};
        p->AjusteRectOuverture(&clParent, &rc);
        const QRect rcCadre = clParent.frameGeometry();
        EXPECT_EQ(rc.left, rcCadre.x() + (rcCadre.width() - 400) / 2) << nMode;
        EXPECT_EQ(rc.top, rcCadre.y() + (rcCadre.height() - 300) / 2) << nMode;
        EXPECT_EQ(rc.right - rc.left, 400);
        EXPECT_GE(rc.left, 0);
        p->nRelease();
    }
    // Why: a dialog moved to (-W/2, -H/2) over its parent stays there once shown.
    QDialog clDialogue(&clParent);
    clDialogue.resize(400, 300);
    clDialogue.move(-200, -150);
    clDialogue.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(clDialogue.pos(), QPoint(-200, -150));
    clDialogue.hide();
}

// The initialisation after creation shows the window (first show, first
// window of the application) and then asks for its end-of-initialisation code.
TEST_F(FenPrincipaleOuverture, InitAfterCreateShowsThenEndsInitialisation) {
    CEnvCodes clEnv;
    CObjetAPCodeOBJ::s_SetEnvironnement(&clEnv);
    CFenOuverture* p = Lue("redim");
    p->xOuvre(CFenPrincipale::eOuvreDefaut, nullptr, 1, nullptr);
    ASSERT_NE(p->pGetFenetre(), nullptr);
    EXPECT_EQ(clEnv.nCompte(p, 34), 0);
    p->xInitApresCreate(nullptr);
    EXPECT_TRUE(p->pGetFenetre()->isVisible());
    EXPECT_TRUE(p->bPremierAffichageDemande());
    EXPECT_FALSE(p->bAffichageEnCours());
    EXPECT_TRUE(p->bPremiereFenetre());
    EXPECT_TRUE(p->bApresInit());
    EXPECT_EQ(clEnv.nCompte(p, 34), 1);
    // The view update (234) is asked before the end of the initialisation.
    int i234 = -1, i34 = -1;
    for (int i = 0; i < static_cast<int>(clEnv.vCodes.size()); ++i) {
        if (clEnv.vCodes[i].first != p) continue;
        if (clEnv.vCodes[i].second == 234 && i234 < 0) i234 = i;
        if (clEnv.vCodes[i].second == 34) i34 = i;
    }
    EXPECT_LT(i234, i34);
    p->nRelease();
    CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
}

// xOuvre of a read window: the widget, the geometry with its limits (equal
// for a fixed window) and the controls' widgets in the client widget.
TEST_F(FenPrincipaleOuverture, OpenCreatesControlWidgetsInClientWidget) {
    for (const char* pszNom : {"redim", "fixe", "avec_menu"}) {
        SCOPED_TRACE(pszNom);
        CFenOuverture* p = Lue(pszNom);
        ASSERT_EQ(p->nGetNbChamp(), 2);
        const bool bMenu = std::string(pszNom) == "avec_menu";
        p->Geometrie(10, 20, 400, 300, 50, 100);
        try {
            p->xOuvre(CFenPrincipale::eOuvreDefaut, nullptr, 1, nullptr);
        } catch (const CXError& e) {
            FAIL() << e.nGetUserErrorCode() << " " << CTStringAnsi(e.pszGetUserMessage()).pszGet();
        }
        QWidget* pWidget = p->pGetFenetre();
        ASSERT_NE(pWidget, nullptr);
        QWidget* pClient = p->pGetClientWidget();
        ASSERT_NE(pClient, nullptr);
        // With a menu the controls go into the inner client widget, else into the dialog.
        EXPECT_EQ(pClient == pWidget, !bMenu);
        for (int i = 0; i < p->nGetNbChamp(); ++i) {
            CChamp* pclChamp = p->pclGetChamp(i);
            ASSERT_TRUE(pclChamp->bVivant()) << i;
            EXPECT_EQ(pclChamp->pGetFenetre()->parentWidget(), pClient) << i;
        }
        EXPECT_FALSE(p->bEnCreationFenetres());
        EXPECT_FALSE(p->bOuvertModal());
        EXPECT_EQ(pWidget->pos(), QPoint(10, 20));
        EXPECT_EQ(pWidget->size(), QSize(400, 300));
        if (p->bGetRedimentionnable()) {
            EXPECT_EQ(pWidget->minimumSize(), QSize(50, 100));
            EXPECT_EQ(pWidget->maximumSize(), QSize(20000, 20000));
        } else {
            EXPECT_EQ(pWidget->minimumSize(), QSize(400, 300));
            EXPECT_EQ(pWidget->maximumSize(), QSize(400, 300));
            EXPECT_EQ(pWidget->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        }
        // Not shown before its initialisation codes ran.
        EXPECT_FALSE(pWidget->isVisible());
        p->nRelease();
    }
}

// When the Qt side makes no widget the opening stops there without error:
// no code context, no controls' widgets, the next window's parameters left.
TEST_F(FenPrincipaleOuverture, NoWidgetStopsTheOpeningQuietly) {
    struct CSansWidget : CFenOuverture {
        QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override {
            return nullptr;
        }
    };
    auto* p = new CSansWidget();
    const std::vector<uint8_t> v = Lit("redim");
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    p->_vDeserializeFen(b, COptionsDeserializeObj());
    gpclExe->SetCtxFenSuivant(5);
    EXPECT_NO_THROW(p->xOuvre(CFenPrincipale::eOuvreModale, nullptr, 0, nullptr));
    EXPECT_EQ(p->pGetFenetre(), nullptr);
    EXPECT_EQ(p->piGetVMFenetre(), nullptr);
    EXPECT_FALSE(p->pclGetChamp(0)->bVivant());
    EXPECT_EQ(gpclExe->nGetCtxFenSuivant(), 5);
    gpclExe->SetCtxFenSuivant(0);
    p->nRelease();
}

// What the application keeps for the next window goes to the opened one and
// is cleared: the opening parameters (one reference moved, released with the
// window) and the next-window context.
TEST_F(FenPrincipaleOuverture, OpeningTakesTheNextWindowParameters) {
    struct CParam : IParametreFenetre {
        int nRef = 1;
        int AddRef() override { return ++nRef; }
        int Release() override { return --nRef; }
    } clParam;
    gpclExe->SetIParamFenetreSuivant(&clParam);
    gpclExe->SetCtxFenSuivant(77);
    CFenOuverture* p = Lue("redim");
    p->xOuvre(CFenPrincipale::eOuvreDefaut, nullptr, 1, nullptr);
    EXPECT_EQ(p->piGetParametreFenetre(), &clParam);
    EXPECT_EQ(p->nGetContexteFenSuivant(), 77);
    EXPECT_EQ(gpclExe->piGetIParamFenetreSuivant(), nullptr);
    EXPECT_EQ(gpclExe->nGetCtxFenSuivant(), 0);
    EXPECT_EQ(clParam.nRef, 2);
    // The dialog holds a reference on its window until it goes.
    delete p->pGetFenetre();
    p->nRelease();
    EXPECT_EQ(clParam.nRef, 1);
}

// A window read from a library keeps one reference on its pending
// translation block (a new block replaces the old one), dropped when it opens.
TEST_F(FenPrincipaleOuverture, PendingTranslationBlockHeldUntilOpening) {
    struct CBloc : IBlocTraduction {
        int nRef = 1;
        void AddRef() override { ++nRef; }
        void Release() override { --nRef; }
        bool bTraduit(const wchar_t*, const wchar_t*, const wchar_t**) override { return false; }
    } clA, clB;
    CFenOuverture* p = Lue("redim");
    p->SetOriginKVLZTA(3, &clA);
    p->SetOriginKVLZTA(4, &clB);
    EXPECT_EQ(p->nGetOrigineKVLZTA(), 4);
    EXPECT_EQ(clA.nRef, 1);
    EXPECT_EQ(clB.nRef, 2);
    p->SetOriginKVLZTA(5, nullptr);  // the origin only
    EXPECT_EQ(p->piGetBlocTraductionEnAttente(), &clB);
    p->xOuvre(CFenPrincipale::eOuvreDefaut, nullptr, 1, nullptr);
    EXPECT_EQ(p->piGetBlocTraductionEnAttente(), nullptr);
    EXPECT_EQ(clB.nRef, 1);
    p->nRelease();
    // Released with a window that never opened.
    CFenOuverture* q = Lue("redim");
    q->SetOriginKVLZTA(1, &clA);
    q->nRelease();
    EXPECT_EQ(clA.nRef, 1);
}

// A control whose widget cannot be made fails the opening with 10110 (no
// system error); the window is left without creating flag.
TEST_F(FenPrincipaleOuverture, ControlWidgetFailureIs10110) {
    CFenOuverture* p = Lue("redim");
    static_cast<CChampEssai*>(p->pclGetChamp(1))->bSansWidget = true;
    unsigned nErreur = 0;
    try {
        p->xOuvre(CFenPrincipale::eOuvreModale, nullptr, 1, nullptr);
    } catch (const CXError& e) {
        nErreur = e.nGetUserErrorCode();
    }
    EXPECT_EQ(nErreur, 10110u);
    EXPECT_FALSE(p->bEnCreationFenetres());
    EXPECT_TRUE(p->bOuvertModal());
    p->nRelease();
    // bOuvre swallows the error.
    CFenOuverture* q = Lue("redim");
    static_cast<CChampEssai*>(q->pclGetChamp(0))->bSansWidget = true;
    EXPECT_FALSE(q->bOuvre(0, nullptr));
    q->nRelease();
}

// Activation: the active window loses the focus, except for the colour
// selector; a window already active runs nothing.
TEST_F(FenPrincipaleOuverture, ActivationAndColourSelector) {
    CEnvCodes clEnv;
    CObjetAPCodeOBJ::s_SetEnvironnement(&clEnv);
    for (const wchar_t* pszNom : {L"FEN_Autre", L"FEN_SelecteurCouleur"}) {
        CFenOuverture* pActive = Lue("redim");
        pActive->xOuvre(CFenPrincipale::eOuvreDefaut, nullptr, 1, nullptr);
        gpclExe->SetFenActive(pActive);
        CFenOuverture* p = Lue("fixe");
        p->SetName(pszNom);
        p->xOuvre(CFenPrincipale::eOuvreDefaut, nullptr, 1, nullptr);
        EXPECT_TRUE(p->bSetAsNewFenActive());
        EXPECT_EQ(gpclExe->pclGetFenActive(), p);
        const bool bSelecteur = std::wstring(pszNom) == L"FEN_SelecteurCouleur";
        EXPECT_EQ(clEnv.nCompte(pActive, 12), bSelecteur ? 0 : 1);
        EXPECT_EQ(clEnv.nCompte(p, 11), 1);
        // Already active: nothing runs.
        EXPECT_TRUE(p->bSetAsNewFenActive());
        EXPECT_EQ(clEnv.nCompte(p, 11), 1);
        gpclExe->SetFenActive(nullptr);
        clEnv.vCodes.clear();
        p->nRelease();
        pActive->nRelease();
    }
    CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
}

// The unit conversions: same unit and conversions to product units leave
// the value; the others go through screen pixels.
TEST_F(FenPrincipaleOuverture, ConvertUnits) {
    CFenOuverture* p = Lue("redim");
    using U = CFenPrincipale::EUnite2D;
    const struct {
        U eDe, eVers;
        int nAttendu;
    } tabCas[] = {
        {U::eUniteKV, U::eUniteKV, 120},
        {U::eUniteAPI, U::eUniteAPI, 120},
        {U::eUniteKV, U::eUniteAPI, p->nConvertKVKMVersAPI(120)},
        {U::eUniteKV, U::eUniteCODEKL, p->nConvertAPIVersCODEKL(p->nConvertKVKMVersAPI(120), 0)},
        {U::eUniteAPI, U::eUniteCODEKL, p->nConvertAPIVersCODEKL(120, 0)},
        {U::eUniteCODEKL, U::eUniteAPI, p->nConvertCODEKLVersAPI(120, 0)},
        {U::eUniteAPI, U::eUniteKV, 120},
        {U::eUniteCODEKL, U::eUniteKV, 120},
    };
    for (const auto& c : tabCas) {
        EXPECT_EQ(p->nConvertUnite2D(120, c.eDe, c.eVers), c.nAttendu) << c.eDe << "->" << c.eVers;
    }
    p->nRelease();
}

}  // namespace test_fen_principale_ouverture
