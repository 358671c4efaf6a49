// The Qt side of windows and controls through the test window and control:
// creating the widget (order of the initialisations, binding, geometry,
// visibility, no widget), the size and its limits, the show commands,
// visibility, states, the focus test, hit testing, text measuring on the
// painter stand-in (DejaVu Sans, compared with Qt's own metrics), the
// drawing switch, and the reference count and aggregate.
#include <gtest/gtest.h>

#include <climits>

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/values/Any.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Libelle.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/style/Style.h"
#include "gui/fenetre/WidgetOBJ.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/valeurs/ValeursOBJ.h"

using kvessai::CChampQTEssai;
using kvessai::CFenCommunQTEssai;
using kvessai::CFenetreQTEssai;

namespace {

class FenCommunQT : public kvessai::CQtEssai {
protected:
    // Creates the object's widget on the parent with the rectangle.
    static bool bCree(CFenCommunQTEssai& o, QWidget* pParent, tagRECT rc, int bAffiche = 1) {
        return o.vbCreeALEcranGenerique(CInfoCreationFen(pParent), bAffiche, nullptr, &rc);
    }
    void SetUp() override {
        CQtEssai::SetUp();
        m_pParent = std::make_unique<QWidget>();
    }
    void TearDown() override {
        m_pParent.reset();
        CQtEssai::TearDown();
    }
    std::unique_ptr<QWidget> m_pParent;
};

// The size a text takes in DejaVu Sans at a pixel height, as Qt lays it out
// with the stand-in's font settings (no antialiasing, full hinting).
QSize tTailleQt(const QString& s, int nPixels, bool bLignes) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(nPixels);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    const int nFlags = Qt::AlignLeft | Qt::AlignTop | (bLignes ? 0 : Qt::TextSingleLine);
    return QFontMetrics(f).boundingRect(QRect(0, 0, 1000000, 0), nFlags, s).size();
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

TEST_F(FenCommunQT, CreationLieEtInitialiseDansLOrdre) {
    CChampQTEssai o;
    o.bAvecVueEtControleur = true;
    o.SetInitial(5, 6, 70, 40);
    o.rnEtatInitial() = 1;
    ASSERT_TRUE(bCree(o, m_pParent.get(), tagRECT{10, 20, 110, 70}));
    QWidget* w = o.pGetFenetre();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(o.bVivant());
    EXPECT_TRUE(o.vbOwnHwnd(w));
    EXPECT_FALSE(o.vbOwnHwnd(m_pParent.get()));
    EXPECT_EQ(w->parentWidget(), m_pParent.get());
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(w), &o);
    EXPECT_EQ(CFenCommun::s_pclGetFenCommunFromFenSysteme(w), &o);
    EXPECT_EQ(o.journal, (std::vector<std::string>{"vpclCreeDispatcherQT", "vPreInitialisation",
                                                   "vTraiteInitialisation", "vbOnInitCreeModele"}));
    EXPECT_NE(o.pclControleurRecu, nullptr);
    EXPECT_NE(o.pclVueRecue, nullptr);
    EXPECT_EQ(w->geometry(), QRect(10, 20, 100, 50));
    EXPECT_FALSE(w->autoFillBackground());
    EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(o.eGetState(), CFenCommun::FEN_LECTURE_SEULE);  // the initial state
    EXPECT_EQ(o.Client(), (std::vector<int>{70, 40}));         // the initial size
}

TEST_F(FenCommunQT, CreationSansRectangleNiVueNiControleur) {
    CFenetreQTEssai o;
    o.SetInitial(3, 4, 30, 20);
    ASSERT_TRUE(o.vbCreeALEcranGenerique(CInfoCreationFen(m_pParent.get()), 1, nullptr, nullptr));
    EXPECT_EQ(o.pGetFenetre()->geometry(), QRect(3, 4, 30, 20));  // the creation rectangle
    EXPECT_EQ(o.pclControleurRecu, nullptr);
    EXPECT_EQ(o.pclVueRecue, nullptr);
    EXPECT_EQ(o.journal, std::vector<std::string>{"vpclCreeDispatcherQT"});
}

// A damaged description may give any 32-bit position and size: the widget
// is created with each held within what Qt takes (its far edge is computed
// in int), a negative size as empty.
TEST_F(FenCommunQT, CreationPositionEtTailleExtremes) {
    constexpr int kMAX = QWIDGETSIZE_MAX;
    struct Cas {
        int x, y, l, h;
        QRect rAttendu;
    };
    const Cas tabCas[] = {
        {-5, 0, INT_MIN, 10, QRect(-5, 0, 0, 10)},
        {INT_MAX, INT_MAX, 100, 100, QRect(kMAX, kMAX, 0, 0)},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, QRect(-kMAX, -kMAX, kMAX, kMAX)},
        {3, 4, -30, 20, QRect(3, 4, 0, 20)},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.l << "x" << c.h);
        CFenetreQTEssai o;
        o.SetInitial(c.x, c.y, c.l, c.h);
        ASSERT_TRUE(o.vbCreeALEcranGenerique(CInfoCreationFen(m_pParent.get()), 1, nullptr, nullptr));
        EXPECT_EQ(o.pGetFenetre()->geometry(), c.rAttendu);
    }
}

// Visible flag, initial state and the show argument decide what the
// widget shows and the applied-visibility flag.
TEST_F(FenCommunQT, CreationVisibilite) {
    struct {
        int bVisible, nEtatInitial, bAffiche;
        bool bMontre;
        int bApplique;
    } const aCas[] = {
        {1, 0, 1, true, 1}, {1, 0, 0, false, 1}, {0, 0, 1, false, 0}, {1, 2, 1, false, 1}, {1, 3, 1, true, 1},
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(testing::Message() << c.bVisible << " " << c.nEtatInitial << " " << c.bAffiche);
        CChampQTEssai o;
        o.rbVisible() = c.bVisible;
        o.rnEtatInitial() = c.nEtatInitial;
        ASSERT_TRUE(bCree(o, m_pParent.get(), tagRECT{0, 0, 10, 10}, c.bAffiche));
        EXPECT_EQ(!o.pGetFenetre()->isHidden(), c.bMontre);
        EXPECT_EQ(o.rbVisibleApplique(), c.bApplique);
    }
}

TEST_F(FenCommunQT, CreationSansWidget) {
    CChampQTEssai o;
    o.bSansWidget = true;
    o.bAvecVueEtControleur = true;
    EXPECT_FALSE(bCree(o, m_pParent.get(), tagRECT{0, 0, 10, 10}));
    EXPECT_FALSE(o.bVivant());
    EXPECT_NE(o.pclGetVue(), nullptr);  // made before the widget was asked
    EXPECT_NE(o.pclGetControleur(), nullptr);
    EXPECT_EQ(o.journal, std::vector<std::string>{"vpclCreeDispatcherQT"});
    EXPECT_EQ(CFenQT::s_pclGetTable()->nGetNbElement(), 0);
}

TEST_F(FenCommunQT, WidgetDetruitParLeParentPuisObjetDetruit) {
    int nDetruits = 0;
    auto* pParent = new QWidget;
    auto* o = new CChampQTEssai(&nDetruits);
    ASSERT_TRUE(bCree(*o, pParent, tagRECT{0, 0, 10, 10}));
    QWidget* w = o->pGetFenetre();
    delete pParent;
    EXPECT_FALSE(o->bVivant());
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(w), nullptr);
    // Every operation tolerates the missing widget.
    o->SetPosition(1, 2);
    o->SetSize(3, 4);
    o->ShowWindow(1);
    o->SetState(CFenCommun::FEN_ETAT_2);
    o->SetVisible(0, nullptr, nullptr);
    o->EnableWindow(0);
    o->Invalidate(nullptr, 0);
    EXPECT_FALSE(o->bIsWindowEnabled());
    EXPECT_FALSE(o->bIHaveFocus());
    EXPECT_EQ(o->Courant(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(o->nRelease(), 0);
    EXPECT_EQ(nDetruits, 1);
}

// ---------------------------------------------------------------------------
// Position and size

TEST_F(FenCommunQT, PositionEtTailleAvantLeWidget) {
    CChampQTEssai o;
    o.SetPosition(7, 8);
    o.SetSize(-5, 30);
    EXPECT_EQ(o.Courant(), (std::vector<int>{7, 8, 0, 30}));
    EXPECT_EQ(o.nGetLargeur(), 0);
    tagRECT rc{};
    o.SetInitial(0, 0, 44, 33);
    o.GetCadreInterne(&rc);  // the initial size without a widget
    EXPECT_EQ(std::vector<int>({rc.left, rc.top, rc.right, rc.bottom}), (std::vector<int>{0, 0, 44, 33}));
}

TEST_F(FenCommunQT, TailleEtLimites) {
    constexpr int M = CFenCommunQT::TAILLE_MAX_QT;
    struct {
        int lMin, hMin, lMax, hMax;  // the object's limits
        int w, h;                    // asked
        QSize tStockee, tMin, tMax;
    } const aCas[] = {
        // Negative sizes count as 0; no maximum gives 20000.
        {0, 0, M, M, -5, 30, {0, 30}, {0, 0}, {20000, 20000}},
        // A size above 20000 raises the maximum to it.
        {0, 0, M, M, 25000, 40, {25000, 40}, {0, 0}, {25000, 20000}},
        // The object's limits, never cutting the size asked.
        {20, 10, 300, 200, 100, 50, {100, 50}, {20, 10}, {300, 200}},
        {20, 10, 300, 200, 5, 400, {5, 400}, {5, 10}, {300, 400}},
        // A minimum above the maximum.
        {300, 0, 200, M, 250, 40, {250, 40}, {250, 0}, {250, 20000}},
        {300, 0, 200, M, 350, 40, {350, 40}, {300, 0}, {350, 20000}},
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " limits " << c.lMin << "," << c.hMin << "," << c.lMax
                                        << "," << c.hMax);
        CChampQTEssai o;
        ASSERT_TRUE(bCree(o, m_pParent.get(), tagRECT{0, 0, 10, 10}));
        o.SetLimites(c.lMin, c.hMin, c.lMax, c.hMax);
        o.SetClient(100000, 100000);  // no frame: the safe minimum is the object's
        o.SetSize(c.w, c.h);
        QWidget* w = o.pGetFenetre();
        EXPECT_EQ(QSize(o.nGetLargeur(), o.nGetHauteur()), c.tStockee);
        EXPECT_EQ(w->minimumSize(), c.tMin);
        EXPECT_EQ(w->maximumSize(), c.tMax);
        EXPECT_EQ(w->size(), c.tStockee);
    }
}

TEST_F(FenCommunQT, TailleDUnWidgetCacheDevientLaTailleInterne) {
    CChampQTEssai cache, montre;
    cache.rbVisible() = 0;
    m_pParent->show();
    ASSERT_TRUE(bCree(cache, m_pParent.get(), tagRECT{0, 0, 10, 10}));
    ASSERT_TRUE(bCree(montre, m_pParent.get(), tagRECT{0, 0, 10, 10}));
    cache.SetSize(60, 30);
    montre.SetSize(60, 30);
    EXPECT_EQ(cache.Client(), (std::vector<int>{60, 30}));
    // A widget on screen learns it from its resize event (TraiteOnSize).
    EXPECT_EQ(montre.Client(), (std::vector<int>{0, 0}));
}

TEST_F(FenCommunQT, PositionTraiteOnSizeEtCadreInterne) {
    CChampQTEssai o;
    ASSERT_TRUE(bCree(o, m_pParent.get(), tagRECT{0, 0, 80, 40}));
    o.SetPosition(12, 13);
    EXPECT_EQ(o.pGetFenetre()->pos(), QPoint(12, 13));
    EXPECT_EQ(o.Courant()[0], 12);
    ASSERT_EQ(o.hResCreateStyle(), 0);
    ASSERT_NE(o.pclGetStyle(), nullptr);
    // The dump counts the plain style (unnamed: its object alone) unless flag 2.
    EXPECT_EQ(o.vnGetTaillePourDump(1) - o.vnGetTaillePourDump(3), static_cast<int>(sizeof(CStyle)));
    // The client size is the widget's, whatever the notice says.
    o.TraiteOnSize(999, 999);
    EXPECT_EQ(o.Client(), (std::vector<int>{80, 40}));
    const tagRECT rcCadre = o.pclGetStyle()->clGetCadreLibelle().stGetRect();
    EXPECT_EQ(std::vector<int>({rcCadre.left, rcCadre.top, rcCadre.right, rcCadre.bottom}),
              (std::vector<int>{0, 0, 80, 40}));
    tagRECT rc{};
    o.GetCadreInterne(&rc);
    EXPECT_EQ(std::vector<int>({rc.left, rc.top, rc.right, rc.bottom}), (std::vector<int>{0, 0, 80, 40}));

    // Without a widget the notice's size is taken.
    CChampQTEssai sans;
    sans.TraiteOnSize(15, 16);
    EXPECT_EQ(sans.Client(), (std::vector<int>{15, 16}));
}

TEST_F(FenCommunQT, PointDansLaFenetre) {
    CChampQTEssai o;
    o.SetClient(50, 30);
    o.SetDecalageClient(4, 3);
    // The client area from (-4, -3) to (46, 27), right and bottom outside.
    struct {
        int x, y;
        bool b;
    } const aCas[] = {{-4, -3, true}, {-5, 0, false}, {0, -4, false}, {45, 26, true}, {46, 0, false}, {0, 27, false}};
    for (const auto& c : aCas) EXPECT_EQ(o.bPtInwindow(c.x, c.y), c.b) << c.x << "," << c.y;
}

// ---------------------------------------------------------------------------
// Visibility, enabling, states

TEST_F(FenCommunQT, ShowWindow) {
    struct {
        int nCommande, bVisible;
        bool bMontre;
        Qt::WindowStates eEtat;
    } const aCas[] = {
        {0, 1, false, Qt::WindowNoState},  {1, 1, true, Qt::WindowNoState},  {2, 1, true, Qt::WindowMinimized},
        {6, 0, true, Qt::WindowMinimized}, {11, 1, true, Qt::WindowMinimized}, {3, 0, true, Qt::WindowMaximized},
        {4, 0, true, Qt::WindowNoState},   {7, 1, true, Qt::WindowNoState},  {8, 0, true, Qt::WindowNoState},
        {5, 1, true, Qt::WindowNoState},   {9, 1, true, Qt::WindowNoState},  {10, 1, true, Qt::WindowNoState},
        // Restore commands leave a hidden object hidden.
        {5, 0, false, Qt::WindowNoState},  {9, 0, false, Qt::WindowNoState}, {10, 0, false, Qt::WindowNoState},
        {12, 1, false, Qt::WindowNoState}, {-1, 1, false, Qt::WindowNoState},
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(testing::Message() << "cmd " << c.nCommande << " visible " << c.bVisible);
        CFenetreQTEssai o;
        ASSERT_TRUE(bCree(o, nullptr, tagRECT{0, 0, 50, 50}, 0));  // a top-level widget, hidden
        o.rbVisible() = c.bVisible;
        o.ShowWindow(c.nCommande);
        EXPECT_EQ(o.pGetFenetre()->isVisible(), c.bMontre);
        EXPECT_EQ(o.pGetFenetre()->windowState(), c.eEtat);
    }
}

TEST_F(FenCommunQT, SetVisible) {
    CChampQTEssai o;
    ASSERT_TRUE(bCree(o, m_pParent.get(), tagRECT{0, 0, 10, 10}));
    QWidget* w = o.pGetFenetre();
    o.SetVisible(0, nullptr, nullptr);
    EXPECT_TRUE(w->isHidden());
    EXPECT_FALSE(o.bIsVisible());
    EXPECT_EQ(o.rbVisibleApplique(), 0);
    o.SetVisible(1, nullptr, nullptr);
    EXPECT_FALSE(w->isHidden());
    EXPECT_TRUE(o.bIsVisible());
    EXPECT_EQ(o.rbVisibleApplique(), 1);
}

TEST_F(FenCommunQT, EnableWindow) {
    CChampQTEssai o;
    EXPECT_FALSE(o.bIsWindowEnabled());  // no widget
    ASSERT_TRUE(bCree(o, m_pParent.get(), tagRECT{0, 0, 10, 10}));
    EXPECT_TRUE(o.bIsWindowEnabled());
    o.EnableWindow(0);
    EXPECT_FALSE(o.bIsWindowEnabled());
    o.EnableWindow(7);
    EXPECT_TRUE(o.pGetFenetre()->isEnabled());
}

// Each row: the state the object has, how the widget was left by hand
// (enabled, shown), the state asked; what the widget is afterwards.
TEST_F(FenCommunQT, SetState) {
    using E = CFenCommun::FEN_ETAT;
    struct {
        const char* pszCas;
        E eAvant;
        bool bActifAvant, bMontreAvant;
        int bApplique;
        E eDemande;
        bool bActif, bMontre;
    } const aCas[] = {
        {"read-only enables", E::FEN_ACTIF, false, true, 1, E::FEN_LECTURE_SEULE, true, true},
        {"active enables", E::FEN_GRISE, false, true, 1, E::FEN_ACTIF, true, true},
        {"greyed never disables", E::FEN_ACTIF, true, true, 1, E::FEN_GRISE, true, true},
        {"greyed 4 never disables", E::FEN_ACTIF, true, true, 1, E::FEN_GRISE_4, true, true},
        {"state 2 hides", E::FEN_ACTIF, true, true, 1, E::FEN_ETAT_2, true, false},
        {"same state does nothing", E::FEN_LECTURE_SEULE, false, true, 1, E::FEN_LECTURE_SEULE, false, true},
        {"state 2 again hides when meant shown", E::FEN_ETAT_2, true, true, 1, E::FEN_ETAT_2, true, false},
        {"state 2 again, not meant shown", E::FEN_ETAT_2, true, true, 0, E::FEN_ETAT_2, true, true},
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(c.pszCas);
        CChampQTEssai o;
        ASSERT_TRUE(bCree(o, m_pParent.get(), tagRECT{0, 0, 10, 10}));
        QWidget* w = o.pGetFenetre();
        o.reEtat() = c.eAvant;
        w->setEnabled(c.bActifAvant);
        w->setVisible(c.bMontreAvant);
        o.rbVisibleApplique() = c.bApplique;
        o.SetState(c.eDemande);
        EXPECT_EQ(o.eGetState(), c.eDemande);
        EXPECT_EQ(w->isEnabled(), c.bActif);
        EXPECT_EQ(!w->isHidden(), c.bMontre);
    }
}

TEST_F(FenCommunQT, FocusSurLeWidgetDeTabulation) {
    QWidget fenetre;
    fenetre.resize(100, 100);
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    CChampQTEssai simple, compose;
    compose.bWidgetTabulationInterne = true;
    ASSERT_TRUE(bCree(simple, &fenetre, tagRECT{0, 0, 10, 10}));
    ASSERT_TRUE(bCree(compose, &fenetre, tagRECT{20, 0, 30, 10}));
    QWidget* pInterne = compose.vpclGetWidgetPourTabulation();
    ASSERT_NE(pInterne, compose.pGetFenetre());
    for (QWidget* w : {simple.pGetFenetre(), compose.pGetFenetre(), pInterne}) w->setFocusPolicy(Qt::StrongFocus);
    pInterne->show();

    simple.pGetFenetre()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), simple.pGetFenetre());
    EXPECT_TRUE(simple.bIHaveFocus());
    EXPECT_FALSE(compose.bIHaveFocus());
    // The composed control's own widget is not the one the focus test uses.
    compose.pGetFenetre()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), compose.pGetFenetre());
    EXPECT_FALSE(compose.bIHaveFocus());
    // The focus given through the widget helper.
    EXPECT_EQ(OBJ_pDonneFocus(pInterne), pInterne);
    EXPECT_EQ(OBJ_pGetFenetreFocus(), pInterne);
    EXPECT_TRUE(compose.bIHaveFocus());
    EXPECT_FALSE(simple.bIHaveFocus());
}

// ---------------------------------------------------------------------------
// Text measuring

TEST_F(FenCommunQT, TailleTexte) {
    // The scratch painter's default font: 12 pixels, a face not installed,
    // drawn as DejaVu Sans.
    struct {
        const wchar_t* psz;
        int bMultiLigne;
        QString sQt;  // the same text as Qt lays it out
        bool bLignes;
    } const aCas[] = {
        {L"Libell\u00e9 du champ", 0, QString::fromWCharArray(L"Libell\u00e9 du champ"), false},
        {L"Ligne 1\rLigne 2", 0, QStringLiteral("Ligne 1\nLigne 2"), true},  // CR: several lines, flag 0
        {L"Ligne 1\r\nLigne 2\nLigne 3", 0, QStringLiteral("Ligne 1\nLigne 2\nLigne 3"), true},
        {L"Une ligne", 1, QStringLiteral("Une ligne"), true},
        {L"", 0, QString(), false},
    };
    CChampQTEssai o;
    for (const auto& c : aCas) {
        SCOPED_TRACE(QString::fromWCharArray(c.psz).toStdString());
        tagSIZE st{-1, -1};
        ASSERT_TRUE(o._vbGetTailleTexte(c.psz, &st, c.bMultiLigne));
        // An empty text needs nothing (the caption measures 0 x 0).
        const QSize t = c.sQt.isEmpty() ? QSize(0, 0) : tTailleQt(c.sQt, 12, c.bLignes);
        EXPECT_EQ(st.cx, t.width());
        EXPECT_EQ(st.cy, t.height());
    }
    // A CR with the flag 0: two lines high, as wide as the wider line.
    tagSIZE stUne{}, stDeux{};
    ASSERT_TRUE(o._vbGetTailleTexte(L"Ligne 1", &stUne, 0));
    ASSERT_TRUE(o._vbGetTailleTexte(L"Ligne 1\rLigne 22", &stDeux, 0));
    EXPECT_GT(stDeux.cy, stUne.cy);
    EXPECT_EQ(stDeux.cx, tTailleQt(QStringLiteral("Ligne 22"), 12, false).width());
}

TEST_F(FenCommunQT, TailleTexteDansLaPoliceDeLObjet) {
    IPeintre* piPeintre = CInfoDessin::s_piGetPeintreTemp();
    ASSERT_NE(piPeintre, nullptr);
    CChampQTEssai o;
    o.piPolice = piPeintre->piCreeIPolice();
    ASSERT_NE(o.piPolice, nullptr);
    tagLOGFONTW st{};
    st.lfHeight = -20;
    st.lfWeight = 400;
    o.piPolice->SetLogFontIPolice(&st);
    tagSIZE stTaille{};
    ASSERT_TRUE(o._vbGetTailleTexte(L"Texte", &stTaille, 0));
    const QSize t = tTailleQt(QStringLiteral("Texte"), 20, false);
    EXPECT_EQ(stTaille.cx, t.width());
    EXPECT_EQ(stTaille.cy, t.height());
    EXPECT_EQ(o.piPolice->Release(), 0u);  // the measure gave its reference back
    o.piPolice = nullptr;
}

TEST_F(FenCommunQT, TailleTexteMultiLigneDansLaLargeurDeLObjet) {
    CChampQTEssai o;
    const QString sQt = QStringLiteral("un deux trois quatre cinq six");
    const int nLargeur = tTailleQt(QStringLiteral("un deux trois"), 12, false).width() + 2;
    o.SetSize(nLargeur, 10);
    tagSIZE st{};
    ASSERT_TRUE(o._vbGetTailleTexte(L"un deux trois quatre cinq six", &st, 1));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    const QSize t = QFontMetrics(f).boundingRect(QRect(0, 0, nLargeur, 10), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, sQt).size();
    EXPECT_EQ(st.cx, t.width());
    EXPECT_EQ(st.cy, t.height());
    EXPECT_LE(st.cx, nLargeur);
    EXPECT_GT(st.cy, tTailleQt(sQt, 12, false).height());  // wrapped
    // Captions hold no rich text on this platform: the flag stays off.
    CLibelle clLibelle;
    clLibelle.SetRTFFlag(true);
    EXPECT_FALSE(clLibelle.bGetRTFFlag());
}

TEST_F(FenCommunQT, LibelleSansPeintre) {
    CLibelle clLibelle;
    clLibelle.SetZone(tagRECT{3, 4, 50, 50});
    CInfoDessin clInfo;  // nothing to draw on
    tagRECT rc{9, 9, 9, 9};
    EXPECT_FALSE(clLibelle._GetNeededRect(clInfo, L"texte", &rc));
    EXPECT_EQ(std::vector<int>({rc.left, rc.top, rc.right, rc.bottom}), (std::vector<int>{0, 0, 0, 0}));
    tagLOGFONTW st{};
    st.lfHeight = -17;
    std::wcscpy(st.lfFaceName, L"DejaVu Sans");
    clLibelle.SetPoliceLibelle(st);
    tagLOGFONTW stLu{};
    clLibelle.GetPoliceLibelle(&stLu);
    EXPECT_EQ(stLu.lfHeight, -17);
    EXPECT_STREQ(stLu.lfFaceName, L"DejaVu Sans");
}

// ---------------------------------------------------------------------------
// AffichageActif

TEST_F(FenCommunQT, AffichageActif) {
    CChampQTEssai o;
    ASSERT_TRUE(bCree(o, m_pParent.get(), tagRECT{0, 0, 10, 10}));
    auto bLu = [&] {
        CAny clResultat;
        o.xGet_PropAffichageActif(&clResultat, nullptr);
        EXPECT_EQ(clResultat.wGetType() & 0xFF, ANYTYPE_KLBOOL);
        int32_t n = -1;
        const void* p = nullptr;
        if (clResultat.nGetDataAdr(&p) == 0 && p) std::memcpy(&n, p, 4);
        return n;
    };
    EXPECT_EQ(bLu(), 1);
    CAny clFaux;
    SetCAnyBooleen(&clFaux, false);
    o.xSet_PropAffichageActif(clFaux, nullptr);
    EXPECT_EQ(o.rbyFlags() & 0x40, 0x40);
    EXPECT_EQ(bLu(), 0);
    CAny clVrai;
    SetCAnyBooleen(&clVrai, true);
    o.xSet_PropAffichageActif(clVrai, nullptr);
    EXPECT_EQ(o.rbyFlags() & 0x40, 0);
    EXPECT_EQ(bLu(), 1);
}

// ---------------------------------------------------------------------------
// Reference count, aggregate, casts

TEST_F(FenCommunQT, CompteEtAgregat) {
    int nDetruits = 0;
    auto* o = new CChampQTEssai(&nDetruits);
    ASSERT_TRUE(bCree(*o, m_pParent.get(), tagRECT{0, 0, 10, 10}));
    EXPECT_EQ(o->nGetRefFen(), 1);
    EXPECT_EQ(o->pclGetAgregatLangue(), nullptr);  // made on first request
    auto* pi = static_cast<IObjetAPCodeOBJ*>(o->pIQueryInterface());
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(static_cast<void*>(pi), o->pclGetAgregatLangue());
    EXPECT_EQ(pi->vpclGetObjetAPCodeOBJ(), o);
    EXPECT_EQ(o->nGetRefFen(), 2);
    EXPECT_EQ(o->PIGetInterface(), static_cast<void*>(pi));  // the same aggregate
    EXPECT_EQ(o->nGetRefFen(), 3);
    EXPECT_EQ(o->pclCreateIFenCommun(), static_cast<void*>(pi));
    EXPECT_EQ(o->nGetRefFen(), 4);
    o->AddRef();
    EXPECT_EQ(o->nRelease(), 4);
    pi->vRelease();
    pi->vRelease();
    EXPECT_EQ(o->nRelease(), 1);
    EXPECT_EQ(o->vpclGetFenCommun(), static_cast<CFenCommun*>(o));
    EXPECT_EQ(o->vpclCastToFenCommunWin32(), nullptr);
    EXPECT_EQ(o->piCreeTableFaa(), nullptr);
    QWidget* w = o->pGetFenetre();
    EXPECT_EQ(m_pParent->children().size(), 1);
    // At 1 the release deletes the object, its aggregate and its widget.
    EXPECT_EQ(o->nRelease(), 0);
    EXPECT_EQ(nDetruits, 1);
    EXPECT_EQ(m_pParent->children().size(), 0);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(w), nullptr);
}

TEST_F(FenCommunQT, PIGetInterfaceSansAgregat) {
    CChampQTEssai o;
    void* p = o.PIGetInterface();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, static_cast<void*>(o.pclGetAgregatLangue()));
    EXPECT_EQ(o.nGetRefFen(), 2);
    o.nRelease();
}
