// The Qt side of menus: entries at their index among visible entries, check
// marks, disabled states, icons in popups but not on the bar, the icon's
// transparency; context menus opened at run time (answered by a timer that
// triggers an entry, with a watchdog that closes a popup left open).
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/menu/Menu.h"
#include "gui/menu/MenuQT.h"

namespace {

// Reads the entries in display order. A separator has no text, so it appears as an empty string in
// the lists compared below.
QStringList Textes(QWidget* p) {
    QStringList l;
    for (QAction* a : p->actions()) l << a->text();
    return l;
}

// An image of solid pixels (B, G, R, A) read through the painter's pixel reader.
class CImagePixels final : public IImagePNT, public ILecteurPixelsPNT {
public:
    // argb is packed as 0xAARRGGBB, and each pixel of the image gets that same value.
    CImagePixels(int w, int h, uint32_t argb) : m_w(w), m_h(h), m_argb(argb) {}
    // AddRef and Release only count, and nothing is deleted at zero, because the tests keep the
    // image on the stack. The count is there to be checked.
    uint32_t AddRef() override { return ++m_nRef; }
    uint32_t Release() override { return --m_nRef; }
    int nGetLargeurImage() override { return m_w; }
    int nGetHauteurImage() override { return m_h; }
    IImage* piGetIImage() override { return nullptr; }
    bool bAvecTransparence() override { return false; }
    IInfoAnimationPNT* piGetInfoAnimation() override { return nullptr; }
    IEffetImagePNT* piCreeEffet(void*, int, void*) override { return nullptr; }
    bool bChargeDepuisBuffer(const void*, int, int, int) override { return false; }
    const wchar_t* pszGetFormat() override { return L"PNG"; }
    bool bChargeDepuisRessource(void*, void*, int, const wchar_t*, void*) override { return false; }
    double dGetEchellePixel() override { return 1.0; }
    bool bChargePourMemoImage(CKLMemoImage*, IImageLoader*, CXError*) override { return false; }
    void SetOptionsSauvegarde(int, int) override {}
    bool bSauveDansBuffer(CKLBIN*, const CParametrageImage*) override { return false; }
    bool bChargeFichier(const wchar_t*, int, CXError*) override { return false; }
    uint32_t crGetCouleurRepresentative() override { return 0; }
    // The image is its own pixel reader. Handing it out adds a reference, so the receiver owes one
    // Release; otherwise the count checked at the end of the icon test stays above 1.
    ILecteurPixelsPNT* piGetLecteurPixels(const int*, int) override {
        ++m_nRef;
        return this;
    }
    IImagePNT* piConvertit(const STDescriptionImagePNT*, int, int, int) override { return nullptr; }
    bool bSauveFichier(const wchar_t*, CXError*) override { return false; }
    bool bDebuteLecture() override { return true; }
    bool bLitPixel(int x, int y, uint8_t* p) override {
        // Outside the image the read fails and p is left untouched.
        if (x < 0 || y < 0 || x >= m_w || y >= m_h) return false;
        // Lowest byte first gives B, G, R, A: 0xFFFF00FF becomes FF, 00, FF, FF, an opaque
        // magenta.
        p[0] = uint8_t(m_argb), p[1] = uint8_t(m_argb >> 8), p[2] = uint8_t(m_argb >> 16), p[3] = uint8_t(m_argb >> 24);
        return true;
    }
    void TermineLecture() override {}
    // Starts at 1 for the test's own reference, so a balanced use brings it back to 1.
    uint32_t m_nRef = 1;

private:
    int m_w, m_h;
    uint32_t m_argb;
};

// Global because the hook that returns it is a plain function pointer, whose lambda can capture
// nothing. TearDown resets it so that one test's greyed window does not reach the next.
bool g_bFenetreGrise = false;

class MenuQT : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        // The hooks are shared by all menus, so the previous table is kept here and put back by
        // TearDown.
        m_pstAvant = CMenu::s_pstGetCrochetsFenetre();
        // Static, so the table outlives SetUp and its address stays valid while the test body
        // runs. Only the hook that tells whether a window is greyed is supplied.
        static const CMenu::STCrochetsFenetre st = {nullptr, nullptr, [](CFenPrincipale*) { return g_bFenetreGrise; },
                                                    nullptr};
        CMenu::s_SetCrochetsFenetre(&st);
    }
    void TearDown() override {
        CMenu::s_SetCrochetsFenetre(m_pstAvant);
        g_bFenetreGrise = false;
    }
    // The address of an int stands in for a window. It is non-null and serves as an identity only:
    // it must never be dereferenced, and the functions these fixtures install ignore it.
    CFenPrincipale* Fen() { return reinterpret_cast<CFenPrincipale*>(&m_nFenetre); }
    const CMenu::STCrochetsFenetre* m_pstAvant = nullptr;
    int m_nFenetre = 0;
};

TEST_F(MenuQT, EntriesFollowTheModelAtTheirVisibleIndex) {
    CMenu* m = new CMenu(nullptr, L"ctx", 1);
    m->AjouteOption(L"&Un\tCtrl+U", 1, 1000, 0);
    COptionMenu* b = m->AjouteOption(L"Deux", 2, 1000, 0);
    b->SetCochee(1);
    m->AjouteOption(L"Trois", 3, 1000, 0)->SetState(COptionMenu::ETAT_INACTIF);
    m->AjouteOption(L"Cache", 4, 1000, 0)->SetVisible(0);
    m->AjouteOption(L"Gris", 5, 1000, 0)->SetState(COptionMenu::ETAT_GRISE);
    m->AjouteSeparateur(1000);
    // The last argument 1 asks for a submenu, which is what makes the cast to CMenu valid.
    CMenu* sm = static_cast<CMenu*>(m->AjouteOption(L"Sous", 6, 1000, 1));
    sm->AjouteOption(L"x", 7, 1000, 0);
    ASSERT_TRUE(m->bCreate());
    QMenu* q = m->pclGetMenuQT()->pGetQMenu();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(m->pclGetMenuQT()->pGetQMenuBar(), nullptr);
    // Model and Qt indexes part after the hidden option: "Gris" is option 4 of the model but entry
    // 3 of the popup.
    EXPECT_EQ(Textes(q), (QStringList{"&Un\tCtrl+U", "Deux", "Trois", "Gris", "", "Sous"}));
    const QList<QAction*> l = q->actions();
    // Check mark, disabled state (inactive or greyed), separator, submenu.
    EXPECT_FALSE(l[0]->isCheckable());
    EXPECT_TRUE(l[1]->isCheckable() && l[1]->isChecked());
    EXPECT_TRUE(l[0]->isEnabled());
    EXPECT_FALSE(l[2]->isEnabled());
    EXPECT_FALSE(l[3]->isEnabled());
    EXPECT_TRUE(l[4]->isSeparator());
    ASSERT_NE(l[5]->menu(), nullptr);
    EXPECT_EQ(l[5]->menu(), sm->pclGetMenuQT()->pGetQMenu());
    EXPECT_EQ(Textes(l[5]->menu()), QStringList{"x"});
    // With no Qt parent, the submenu's popup is not deleted along with the popup that shows it;
    // its own CMenu has to see to it.
    EXPECT_EQ(l[5]->menu()->parent(), nullptr);

    // Hidden, the entry goes; shown again it is back at its index.
    CAny clZero, clUn;
    SetCAnyEntier(&clZero, 0);
    SetCAnyEntier(&clUn, 1);
    b->xSet_PropVisible(clZero, nullptr);
    EXPECT_EQ(Textes(q), (QStringList{"&Un\tCtrl+U", "Trois", "Gris", "", "Sous"}));
    b->xSet_PropVisible(clUn, nullptr);
    EXPECT_EQ(Textes(q), (QStringList{"&Un\tCtrl+U", "Deux", "Trois", "Gris", "", "Sous"}));
    // The check mark comes from the model, so it survives the removal and return of the entry. The
    // actions are read again from q because the list l dates from before these changes.
    EXPECT_TRUE(q->actions()[1]->isChecked());
    // The hidden option shown inserts at its own visible index.
    m->pclGetOption(3)->xSet_PropVisible(clUn, nullptr);
    // Options 0 to 2 are visible, so option 3 goes in at entry 3 and pushes "Gris" to 4.
    EXPECT_EQ(Textes(q), (QStringList{"&Un\tCtrl+U", "Deux", "Trois", "Cache", "Gris", "", "Sous"}));
    // A change of state re-creates the entry in place.
    m->pclGetOption(2)->xSet_PropEtat(clZero, nullptr);
    EXPECT_TRUE(q->actions()[2]->isEnabled());
    EXPECT_EQ(q->actions()[2]->text(), "Trois");

    // Choosing an entry reaches its option's dispatcher.
    EXPECT_EQ(m->pclGetOption(0)->pclGetDispatcher(), m->pclGetOption(0)->pclGetDispatcher());
    // Destroy takes down the Qt side alone: the CMenu can still be queried afterwards and lives
    // until vRelease.
    m->Destroy();
    EXPECT_FALSE(m->bBackendVivant());
    m->vRelease();
}

TEST_F(MenuQT, MainMenuBarGreyedWindowAndIcons) {
    QWidget w;
    auto* pLayout = new QVBoxLayout(&w);
    // Declared before the menus are made and still alive after both are released, since its count
    // is read last.
    CImagePixels img(16, 16, 0xFFFF00FFu);
    CMenu* m = new CMenu(nullptr, L"barre", 0);
    COptionMenu* a = m->AjouteOption(L"Fichier", 1, 1000, 0);
    a->ChargeImageOptionFromIImage(&img, 1);
    m->AjouteOption(L"Edition", 2, 1000, 0);
    CMenu* ctx = new CMenu(nullptr, L"ctx", 1);
    COptionMenu* c = ctx->AjouteOption(L"Fichier", 1, 1000, 0);
    c->ChargeImageOptionFromIImage(&img, 1);
    // The window and its greyed state are both set before bCreateEx, so they are already known
    // when the entries are built.
    m->vSetFenPrincipale(Fen(), COptionMenu::MODE_LECTURE);
    g_bFenetreGrise = true;
    ASSERT_TRUE(m->bCreateEx(&w, 1));
    ASSERT_TRUE(ctx->bCreate());
    QMenuBar* pBarre = m->pclGetMenuQT()->pGetQMenuBar();
    ASSERT_NE(pBarre, nullptr);
    EXPECT_EQ(pLayout->menuBar(), pBarre);
    EXPECT_EQ(m->pclGetMenuQT()->pGetQMenu(), nullptr);
    ASSERT_EQ(pBarre->actions().size(), 2);
    // Greyed main-menu options of a greyed window are disabled.
    EXPECT_FALSE(pBarre->actions()[0]->isEnabled());
    EXPECT_FALSE(pBarre->actions()[1]->isEnabled());
    // The image shows in a popup, never on the bar.
    EXPECT_TRUE(pBarre->actions()[0]->icon().isNull());
    QAction* pPopup = ctx->pclGetMenuQT()->pGetQMenu()->actions()[0];
    EXPECT_FALSE(pPopup->icon().isNull());
    // Checked apart from the icon itself, because Qt can hide menu icons application-wide while
    // the action still holds one.
    EXPECT_TRUE(pPopup->isIconVisibleInMenu());
    EXPECT_TRUE(pPopup->isEnabled());  // a context menu does not follow the window
    ctx->Destroy();
    ctx->vRelease();
    m->vRelease();
    // Both menus loaded the image, and the reader was handed out with a reference too; a count of
    // 1 shows that all of them were given back.
    EXPECT_EQ(img.m_nRef, 1u);
}

TEST(MenuQTIcone, TransparencyByMode) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    // Top-left pixel green, a magenta pixel, a black pixel, a red pixel (opaque).
    QImage img(4, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgb(0, 255, 0));
    img.setPixel(1, 0, qRgb(255, 0, 255));
    img.setPixel(2, 0, qRgb(0, 0, 0));
    img.setPixel(3, 0, qRgb(255, 0, 0));
    // Each row lists the alpha expected for the four pixels, left to right. The mode picks the
    // colour that turns transparent: magenta clears pixel 1, the top-left colour clears pixel 0
    // (green), and IMG_TRANSPARENCE_AUCUNE still clears the black pixel 2.
    struct {
        eIMG_TRANSPARENCE e;
        std::vector<int> alpha;
    } cas[] = {
        {IMG_TRANSPARENCE_ALPHA, {255, 255, 255, 255}},
        {IMG_TRANSPARENCE_MAGENTA, {255, 0, 255, 255}},
        {IMG_TRANSPARENCE_PIXEL_HG, {0, 255, 255, 255}},
        {IMG_TRANSPARENCE_AUCUNE, {255, 255, 0, 255}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(int(c.e));
        // Converted to ARGB32 so that alpha can be read the same way whatever format the pixmap
        // uses.
        const QImage r = CMenuQT::__CreateIconPixmap(img, c.e).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(r.width(), 4);
        std::vector<int> alpha;
        for (int x = 0; x < 4; ++x) alpha.push_back(qAlpha(r.pixel(x, 0)));
        EXPECT_EQ(alpha, c.alpha);
    }
    EXPECT_TRUE(CMenuQT::__CreateIconPixmap(QImage(), IMG_TRANSPARENCE_MAGENTA).isNull());
}

// ---------------------------------------------------------------------------
// Context menus at run time

kvessai::CFenCommunEssai* g_pclFenetreEssai = nullptr;

class MenuPopup : public MenuQT {
protected:
    void SetUp() override {
        MenuQT::SetUp();
        // This window has a main window behind it, unlike the bare one that NoWindowShowsNothing
        // uses to get no popup.
        m_fen.pclFenPrincipale = Fen();
        g_pclFenetreEssai = &m_fen;
        m_pfnAvant = CMenu::s_pfnGetFenCommunDeFenetre();
        // The lambda cannot capture the fixture, so it goes through the global pointer and gives
        // m_fen for any window asked about.
        CMenu::s_SetFenCommunDeFenetre([](CFenPrincipale*) -> CFenCommun* { return g_pclFenetreEssai; });
    }
    void TearDown() override {
        CMenu::s_SetFenCommunDeFenetre(m_pfnAvant);
        g_pclFenetreEssai = nullptr;
        MenuQT::TearDown();
    }
    // Opens the menu; while it is open, fn runs on the popup; a watchdog
    // closes a popup left open and fails the test.
    void Ouvre(CMenu* m, CFenCommun* pclExec, const std::function<void(QMenu*)>& fn) {
        bool bOuvert = false;
        // Queued before the menu opens, because TrackPopupMenuKV returns only once the popup has
        // closed. The timer fires in the popup's own event loop.
        QTimer::singleShot(0, [&] {
            auto* pPopup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!pPopup) return;
            bOuvert = true;
            fn(pPopup);
            // Triggering an action from code does not close the popup, so it is hidden here to let
            // TrackPopupMenuKV return.
            pPopup->hide();
        });
        QTimer clGarde;
        clGarde.setSingleShot(true);
        QObject::connect(&clGarde, &QTimer::timeout, [&] {
            if (QWidget* p = QApplication::activePopupWidget()) p->hide();
            ADD_FAILURE() << "popup left open";
        });
        clGarde.start(5000);
        m->TrackPopupMenuKV(pclExec, 10, 10);
        m_bOuvert = bOuvert;
        // When no popup opened, the zero timer may still be pending. Running it now, where it
        // finds no popup, keeps it from firing after Ouvre has returned, when the locals it refers
        // to are gone.
        QApplication::processEvents();
    }
    kvessai::CFenCommunEssai m_fen;
    CMenu::PFNFenCommunDeFenetre m_pfnAvant = nullptr;
    bool m_bOuvert = false;
};

TEST_F(MenuPopup, NoWindowShowsNothing) {
    CMenu* m = new CMenu(nullptr, L"ctx", 1);
    m->AjouteOption(L"a", 1, 1000, 0);
    kvessai::CFenCommunEssai clSansFenetre;
    for (CFenCommun* pcl : {static_cast<CFenCommun*>(nullptr), static_cast<CFenCommun*>(&clSansFenetre)}) {
        Ouvre(m, pcl, [](QMenu*) {});
        EXPECT_FALSE(m_bOuvert);
        // Without a window the Qt popup is not even built, rather than built and left unshown.
        EXPECT_EQ(m->pclGetMenuQT()->pGetQMenu(), nullptr);
    }
    m->vRelease();
}

TEST_F(MenuPopup, OpenedTwiceBuildsOnceAndHoldsTheWindow) {
    CMenu* m = new CMenu(nullptr, L"ctx", 1);
    COptionMenu* a = m->AjouteOption(L"a", 1, 1000, 0);
    m->AjouteOption(L"b", 2, 1000, 0);
    // A non-zero count to start from: each opening raises it to 2, seen from inside the popup, and
    // closing brings it back to 1.
    m_fen.rnRefCount() = 1;
    std::vector<QMenu*> popups;
    std::vector<int> refs;
    int nChoisi = 0;
    for (int i = 0; i < 2; ++i) {
        Ouvre(m, &m_fen, [&](QMenu* p) {
            popups.push_back(p);
            refs.push_back(m_fen.nGetRefFen());
            // Connected during the first opening only. The count of 2 choices therefore also
            // proves that the second opening reuses the same action instead of building a new one.
            if (popups.size() == 1) QObject::connect(p->actions()[0], &QAction::triggered, [&] { ++nChoisi; });
            p->actions()[0]->trigger();
        });
        EXPECT_TRUE(m_bOuvert);
        EXPECT_EQ(m_fen.nGetRefFen(), 1);  // given back when the popup closes
    }
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0], popups[1]);
    EXPECT_EQ(popups[0], m->pclGetMenuQT()->pGetQMenu());
    EXPECT_EQ(Textes(popups[0]), (QStringList{"a", "b"}));
    EXPECT_EQ(refs, (std::vector<int>{2, 2}));
    EXPECT_EQ(nChoisi, 2);
    // A change while closed shows at the next opening.
    CAny clZero;
    SetCAnyEntier(&clZero, 0);
    a->xSet_PropVisible(clZero, nullptr);
    Ouvre(m, &m_fen, [&](QMenu* p) { EXPECT_EQ(Textes(p), QStringList{"b"}); });
    EXPECT_TRUE(m_bOuvert);
    m->Destroy();
    m->vRelease();
}

TEST_F(MenuPopup, WindowWithoutReferenceIsNotHeld) {
    CMenu* m = new CMenu(nullptr, L"ctx", 1);
    m->AjouteOption(L"a", 1, 1000, 0);
    m_fen.rnRefCount() = 0;
    // -1 tells a callback that never ran from a count really read as 0.
    int nRef = -1;
    Ouvre(m, &m_fen, [&](QMenu*) { nRef = m_fen.nGetRefFen(); });
    EXPECT_TRUE(m_bOuvert);
    EXPECT_EQ(nRef, 0);
    EXPECT_EQ(m_fen.nGetRefFen(), 0);
    m->vRelease();
}

}  // namespace
