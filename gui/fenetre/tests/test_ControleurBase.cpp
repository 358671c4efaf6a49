// The controller base: its defaults seen through a dispatcher, the user
// causes, the dispatcher list and its reset, the default context-menu
// decision, a model that goes before its widget, and what controllers
// leave in the module object for the event code.
#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <memory>
#include <string>
#include <vector>

#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/fenetre/tests/FenetreEssai.h"

namespace kvcontroleuressai {

// A dispatcher interface that writes its resets into a journal.
class CDispatcherJournal : public IQTDispatcher {
public:
    CDispatcherJournal(std::string s, std::vector<std::string>* p) : m_s(std::move(s)), m_p(p) {}
    void ResetVueEtControleur() override { m_p->push_back(m_s); }

private:
    std::string m_s;
    std::vector<std::string>* m_p;
};

// A control with a context-menu setting whose menu opening is recorded and
// answers bOuvre; its widget is a dispatcher of the default controller.
class CChampMenu : public kvessai::CChampQTEssai {
public:
    bool bOuvre = true;
    std::vector<std::string> ouvertures;
    void SetMenu(const wchar_t* psz) { m_sMenuContextuel = psz; }
    bool bOuvertureMenuContextuel(int x, int y, int) override {
        ouvertures.push_back(std::to_string(x) + "," + std::to_string(y));
        return bOuvre;
    }
    CControleurBase* vpclCreateControleur(int nType) override {
        return nType == 3 ? new CControleurBase_QT(this) : nullptr;
    }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override {
        return new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    }
};

class CParent : public QWidget {
public:
    int nMenus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent*) override { ++nMenus; }
};

class ControleurBase : public kvessai::CQtEssai {
protected:
    const bool bApplication = CComposanteOBJ::s_pclGetApplicationQT() != nullptr;
    CParent parent;
};

// A controller that keeps every default: answers and casts, and Qt's own
// handling accepts every event a dispatcher passes.
TEST_F(ControleurBase, DefaultsLetQtHandleAndAcceptEveryEvent) {
    CChampMenu modele;
    CControleurBase_QT c(&modele);
    EXPECT_EQ(c.veGetType(), 3);
    EXPECT_EQ(c.vpclGetControleur_QT(), &c);
    EXPECT_EQ(c.vpclGetControleur_OBJ(), &c);
    EXPECT_EQ(c.vpclGetControleur_Win32(), nullptr);
    EXPECT_EQ(c.vpclGetControleur_Web(), nullptr);
    EXPECT_EQ(c.vpiGetITestableControleur(), nullptr);
    EXPECT_EQ(c.veQuandScrollVertical(4), 1);
    EXPECT_EQ(c.veQuandScrollHorizontal(0), 1);
    EXPECT_FALSE(c.vbWantMouseWheel());
    EXPECT_FALSE(c.vbMouvementMolettePourZoomFen(CInfoEveMolette()));
    EXPECT_EQ(c.vclGetOffsetScroll().x, 0);
    EXPECT_EQ(c.pclGetModele(), &modele);

    auto* w = new CQTDispatcher<QWidget>(CInfoCreationFen(&parent), &c, nullptr);
    w->setMouseTracking(true);
    QMouseEvent presse(QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(3, 3), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent double_(QEvent::MouseButtonDblClick, QPointF(3, 3), Qt::MiddleButton, Qt::MiddleButton,
                        Qt::NoModifier);
    QMouseEvent deplace(QEvent::MouseMove, QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QKeyEvent touche(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);
    QKeyEvent toucheRelachee(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier);
    QWheelEvent molette(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QFocusEvent focus(QEvent::FocusIn);
    QResizeEvent taille(QSize(20, 10), QSize(1, 1));
    QMoveEvent position(QPoint(2, 2), QPoint(1, 1));
    QEvent* const evenements[] = {&presse, &relache, &double_, &deplace, &touche, &toucheRelachee,
                                  &molette, &focus, &taille, &position};
    for (QEvent* e : evenements) {
        SCOPED_TRACE(e->type());
        e->ignore();
        QApplication::sendEvent(w, e);
        EXPECT_TRUE(e->isAccepted());
    }
    delete w;
}

TEST(ControleurBaseCauses, UserCausesAreOneTwoThreeSevenAndTen) {
    std::vector<int> vn;
    for (int n = -1; n <= 12; ++n)
        if (CControleurBase::sbCauseEstActionUtilisateur(n)) vn.push_back(n);
    EXPECT_EQ(vn, (std::vector<int>{1, 2, 3, 7, 10}));
    EXPECT_FALSE(CControleurBase::sbCauseEstActionUtilisateur(0x7FFFFFFF));
    EXPECT_FALSE(CControleurBase::sbCauseEstActionUtilisateur(-0x7FFFFFFF - 1));
}

// Added twice, removed once from the front, one past the first two
// places removed, an absent one ignored; the controller's destruction
// resets the rest in list order.
TEST(ControleurBaseListe, DispatcherListAndResetInOrder) {
    std::vector<std::string> journal;
    CDispatcherJournal a("a", &journal), b("b", &journal), y("y", &journal), z("z", &journal);
    {
        CControleurBase_QT c;
        c.AddDispatcher(&a);
        c.AddDispatcher(&b);
        c.AddDispatcher(&y);
        c.AddDispatcher(&a);
        c.RemoveDispatcher(&y);
        c.RemoveDispatcher(&a);
        c.RemoveDispatcher(&z);
        EXPECT_EQ(c.nGetNbDispatcher(), 2);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"}));
    journal.clear();
    {
        CControleurBase_QT c;
        c.AddDispatcher(&a);
        c.RemoveAllDispatchers();
        EXPECT_EQ(c.nGetNbDispatcher(), 0);
    }
    EXPECT_TRUE(journal.empty());
}

// The default decision: outside the client area the request is consumed;
// on the model's own widget or another object's, "<NO CONTEXT MENU>" and
// no object leave it to the parent, otherwise the menu opening answers.
TEST_F(ControleurBase, DefaultContextMenuDecision) {
    CChampMenu modele, autre;
    QWidget propre, etranger, nonLie;
    modele.SetWidget(&propre);
    autre.SetWidget(&etranger);
    CFenQT::SaveWindowInWidget(&modele, &propre);
    CFenQT::SaveWindowInWidget(&autre, &etranger);
    CControleurBase_QT c(&modele);
    struct Cas {
        const char* nom;
        QWidget* source;
        int bHors;
        const wchar_t* menuModele;
        const wchar_t* menuAutre;
        bool bOuvre;
        int nReponse;
        size_t nOuverturesModele, nOuverturesAutre;
    };
    const Cas cas[] = {
        {"outside the client area", &propre, 1, L"", L"", true, 1, 0, 0},
        {"own widget, menu opens", &propre, 0, L"", L"", true, 1, 1, 0},
        {"own widget, no menu opened", &propre, 0, L"", L"", false, 0, 1, 0},
        {"own widget, no context menu", &propre, 0, L"<NO CONTEXT MENU>", L"", true, 0, 0, 0},
        {"no source counts as the own widget", nullptr, 0, L"", L"", true, 1, 1, 0},
        {"another object's widget", &etranger, 0, L"<NO CONTEXT MENU>", L"", true, 1, 0, 1},
        {"another object without menu", &etranger, 0, L"", L"<NO CONTEXT MENU>", true, 0, 0, 0},
        {"a widget of no object", &nonLie, 0, L"", L"", true, 0, 0, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        modele.SetMenu(k.menuModele);
        autre.SetMenu(k.menuAutre);
        modele.bOuvre = autre.bOuvre = k.bOuvre;
        modele.ouvertures.clear();
        autre.ouvertures.clear();
        CInfoEveContextMenu clInfo;
        clInfo.m_pclSource = k.source;
        clInfo.m_bHorsZoneClient = k.bHors;
        clInfo.m_nX = 30;
        clInfo.m_nY = 40;
        EXPECT_EQ(c.veAfficheMenuContextuel(clInfo), k.nReponse);
        EXPECT_EQ(modele.ouvertures.size(), k.nOuverturesModele);
        EXPECT_EQ(autre.ouvertures.size(), k.nOuverturesAutre);
        if (!autre.ouvertures.empty()) {
            EXPECT_EQ(autre.ouvertures[0], "30,40");
        }
    }
    modele.SetWidget(nullptr);
    autre.SetWidget(nullptr);
}

// A control on screen whose setting is "<NO CONTEXT MENU>": the request is
// ignored and the parent window's handler receives it.
TEST_F(ControleurBase, NoContextMenuPassesTheRequestToTheParent) {
    CChampMenu modele;
    modele.SetInitial(0, 0, 40, 20);
    modele.SetMenu(L"<NO CONTEXT MENU>");
    ASSERT_TRUE(modele.vbCreeALEcranGenerique(CInfoCreationFen(&parent), 0, nullptr, nullptr));
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(modele.pGetFenetre(), &e);
    EXPECT_EQ(parent.nMenus, 1);
    modele.SetMenu(L"");
    modele.bOuvre = true;
    QContextMenuEvent e2(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(modele.pGetFenetre(), &e2);
    EXPECT_EQ(parent.nMenus, 1);
    EXPECT_EQ(modele.ouvertures.size(), 1u);
}

// A model destroyed while its widget survives elsewhere: the dispatcher
// is left with no controller and no view, and stays silent.
TEST_F(ControleurBase, ModelGoneBeforeItsWidget) {
    auto pclModele = std::make_unique<CChampMenu>();
    pclModele->SetInitial(0, 0, 40, 20);
    ASSERT_TRUE(pclModele->vbCreeALEcranGenerique(CInfoCreationFen(&parent), 1, nullptr, nullptr));
    QPointer<CQTDispatcher<QWidget>> w = dynamic_cast<CQTDispatcher<QWidget>*>(pclModele->pGetFenetre());
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->pclGetControleur(), pclModele->pclGetControleur());
    // The widget moves to another parent and the model lets go of it.
    QWidget ailleurs;
    w->setParent(&ailleurs);
    pclModele->SetWidget(nullptr);
    pclModele.reset();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->pclGetControleur(), nullptr);
    EXPECT_EQ(w->pclGetVue(), nullptr);
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    QContextMenuEvent m(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QApplication::sendEvent(w, &m);
    w->grab();  // paints without a view
}

// The message parameters and the keyboard state the controllers leave in
// the module object, read through the language variables.
TEST_F(ControleurBase, EventParametersAndKeyboardStateInTheModuleObject) {
    CComposanteOBJ clComposante;
    CChampMenu modele;
    QWidget propre;
    modele.SetWidget(&propre);
    EXPECT_FALSE(clComposante.bParamEvenementValide());
    clComposante.SetParamEvenement(&modele, 514, 8, 12 + 34 * 65536);
    EXPECT_TRUE(clComposante.bParamEvenementValide());
    EXPECT_EQ(*static_cast<uint32_t*>(clComposante.pGetVariableAdresse(6)), 514u);
    EXPECT_EQ(*static_cast<uint64_t*>(clComposante.pGetVariableAdresse(2)), 8u);
    EXPECT_EQ(*static_cast<int64_t*>(clComposante.pGetVariableAdresse(3)), 12 + 34 * 65536);
    EXPECT_EQ(*static_cast<uint64_t*>(clComposante.pGetVariableAdresse(4)), reinterpret_cast<uintptr_t>(&propre));
    EXPECT_NE(*static_cast<const wchar_t**>(clComposante.pGetVariableAdresse(1)), nullptr);
    modele.SetWidget(nullptr);

    struct Cas {
        int32_t nModifieur, nCombines;
        int32_t bAlt, bControl, bShift;
    };
    for (const Cas& c : {Cas{MODIFIEUR_ALT, 0, 1, 0, 0}, Cas{MODIFIEUR_CONTROL, 0, 0, 1, 0},
                         Cas{MODIFIEUR_SHIFT, MODIFIEURS_SHIFT_CONTROL, 0, 0, 1},
                         Cas{MODIFIEUR_ALT, MODIFIEURS_SHIFT_CONTROL, 1, 0, 1}, Cas{0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.nModifieur);
        CInfoEveClavier clClavier;
        clClavier.m_nModifieur = c.nModifieur;
        clClavier.m_nModifieursCombines = c.nCombines;
        clClavier.m_nCharCode = 86;
        clComposante.InitGlobaleClavier(clClavier);
        EXPECT_EQ(*static_cast<int32_t*>(clComposante.pGetVariableAdresse(24)), c.bAlt);
        EXPECT_EQ(*static_cast<int32_t*>(clComposante.pGetVariableAdresse(25)), 86);
        EXPECT_EQ(*static_cast<int32_t*>(clComposante.pGetVariableAdresse(26)), c.bControl);
        EXPECT_EQ(*static_cast<int32_t*>(clComposante.pGetVariableAdresse(27)), c.bShift);
    }
}

}  // namespace kvcontroleuressai
