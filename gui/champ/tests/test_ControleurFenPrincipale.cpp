// The main window's controller on Qt: its setup once the dialog exists,
// the resize code with the pinning of a fixed-size window, the focus given
// back on activation, and the dragging of a window by its background.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include <string>
#include <vector>

#include "gui/application/Exe.h"
#include "gui/champ/ControleurFenPrincipale_QT.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"

namespace test_controleur_fen_principale {

using namespace kvchampessai;

class ControleurFenPrincipale : public CFenetreOuverteEssai {
protected:
    CFenPrincipaleEssai& Fenetre(const wchar_t* pszTitre = L"Titre") { return OuvreFenetre(200, 120, pszTitre); }
};

// Only the Qt back end gets a controller; the dialog is bound, titled and
// holds one reference on the window for its life.
TEST_F(ControleurFenPrincipale, SetupOnceTheDialogExists) {
    CFenPrincipaleEssai clSansWidget;
    CControleurBase* pclAutre = clSansWidget.vpclCreateControleur(1);
    EXPECT_EQ(pclAutre, nullptr);
    EXPECT_FALSE(clSansWidget.bInResizeFen());
    EXPECT_FALSE(clSansWidget.bInContextHelp());

    const int nAvant = 1;
    CFenPrincipaleEssai& f = Fenetre(L"Fenêtre d'été");
    ASSERT_NE(f.pclGetControleurFenPrincipale(), nullptr);
    QPointer<QWidget> pDialogue(f.pGetFenetre());
    EXPECT_EQ(pDialogue->windowTitle(), QString::fromWCharArray(L"Fenêtre d'été"));
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(pDialogue), &f);
    EXPECT_EQ(f.nGetRefFen(), nAvant + 1);
    f._TermVMFenetre();
    delete pDialogue.data();
    EXPECT_EQ(f.pGetFenetre(), nullptr);
    EXPECT_EQ(f.nGetRefFen(), nAvant);
}

// Every resize of the dialog runs the window's resize code (its mark set
// meanwhile); a fixed-size window resized by program keeps the new size as
// its only size.
TEST_F(ControleurFenPrincipale, ResizeCodeAndFixedSize) {
    for (bool bFixe : {false, true}) {
        SCOPED_TRACE(bFixe);
        CFenPrincipaleEssai& f = Fenetre();
        // The Option property's resizable bit (0x400).
        CAny clOption;
        f.xGet_PropOption(&clOption, nullptr);
        int nOption = 0;
        clOption.nGetINT(&nOption);
        SetCAnyEntier(&clOption, bFixe ? nOption & ~0x400 : nOption | 0x400);
        f.xSet_PropOption(clOption, nullptr);
        ASSERT_EQ(f.bGetRedimentionnable(), !bFixe);
        std::vector<bool> marques;
        m_vm.EnregistreCodeIdentite(0x100, 13, [&](kvhost::CHostExecutionCode&) {
            marques.push_back(f.bInResizeFen());
            return 1;
        });
        QWidget* pDialogue = f.pGetFenetre();
        pDialogue->show();
        QCoreApplication::sendPostedEvents();
        marques.clear();
        f.SetSize(320, 180);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(marques, std::vector<bool>{true});
        EXPECT_FALSE(f.bInResizeFen());
        EXPECT_EQ(pDialogue->size(), QSize(320, 180));
        if (bFixe) {
            EXPECT_EQ(pDialogue->minimumSize(), QSize(320, 180));
            EXPECT_EQ(pDialogue->maximumSize(), QSize(320, 180));
            EXPECT_EQ(pDialogue->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
            // The user's resizing stops at the pinned size.
            pDialogue->resize(500, 400);
            EXPECT_EQ(pDialogue->size(), QSize(320, 180));
        } else {
            EXPECT_NE(pDialogue->maximumSize(), QSize(320, 180));
        }
        TearDown();
        m_pclFen = nullptr;
        SetUp();
    }
}

// A window moved with its background follows a drag that starts on the
// background; a drag that starts on a control, or on a window that does not
// move with its background, leaves it where it is.
TEST_F(ControleurFenPrincipale, DraggingByTheBackground) {
    const struct {
        bool bDeplacable;
        bool bSurControle;
        bool bBouge;
    } cas[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.bDeplacable << c.bSurControle);
        CFenPrincipaleEssai& f = Fenetre();
        CAny clDeplacable;
        SetCAnyBooleen(&clDeplacable, c.bDeplacable);
        f.xSet_PropDeplacableParLeFond(clDeplacable, nullptr);
        QWidget* pDialogue = f.pGetFenetre();
        auto* pControle = new QWidget(pDialogue);
        pControle->setGeometry(10, 10, 40, 20);
        f.SetPosition(100, 80);
        const QPoint ptDepart = pDialogue->pos();
        const QPoint pt = c.bSurControle ? QPoint(20, 15) : QPoint(150, 90);
        Souris(pDialogue, QEvent::MouseButtonPress, pt, Qt::LeftButton);
        Souris(pDialogue, QEvent::MouseMove, pt + QPoint(30, 20), Qt::LeftButton);
        Souris(pDialogue, QEvent::MouseButtonRelease, pt + QPoint(30, 20), Qt::NoButton);
        EXPECT_FALSE(f.pclGetControleurFenPrincipale()->bDeplacementEnCours());
        EXPECT_EQ(pDialogue->pos(), c.bBouge ? ptDepart + QPoint(30, 20) : ptDepart);
        // After the release, moving the mouse moves nothing.
        Souris(pDialogue, QEvent::MouseMove, pt + QPoint(60, 60), Qt::NoButton);
        EXPECT_EQ(pDialogue->pos(), c.bBouge ? ptDepart + QPoint(30, 20) : ptDepart);
        TearDown();
        m_pclFen = nullptr;
        SetUp();
    }
}

// Activated, the window gives the focus back to its focus control; one
// whose widget went is forgotten and nothing gets the focus.
TEST_F(ControleurFenPrincipale, FocusOnActivation) {
    CFenPrincipaleEssai& f = Fenetre();
    auto* pclChamp = new CChampEssai();
    f.vAddChampEx(pclChamp, 4);
    pclChamp->nRelease();
    f.SetChampFocusEnCours(pclChamp);
    CInfoEveFocus clFocus;
    clFocus.m_pclSource = f.pGetFenetre();
    // The control has no widget.
    EXPECT_EQ(f.pclGetControleurFenPrincipale()->veQuandRecoitFocus(clFocus), 1);
    EXPECT_EQ(f.pclGetChampFocus(), nullptr);
}

}  // namespace test_controleur_fen_principale
