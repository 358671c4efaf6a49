// The main window's view: what it answers, the background it paints in
// order (colour, gradient, image) on the painter stand-in's recording back
// end, a background image that does not load, the model's notifications
// that never invalidate, and one window painted offscreen compared with its
// reference image (KV_ECRIT_GOLDEN=1 writes the reference instead).
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "base/runtime/DLLExecution.h"
#include "gui/application/Exe.h"
#include "gui/champ/VueFenPrincipale_QT.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/ApiPeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/style/StyleFenPrincipale.h"
#include "host/services/HostServices.h"
#include "gui/champ/tests/GoldenEssai.h"

namespace test_vue_fen_principale {

using namespace kvchampessai;

constexpr int kLARGEUR = 120;
constexpr int kHAUTEUR = 80;

// The test window: its widget is the window's own dispatcher, which asks
// the view to paint; paint events on it are counted through a filter.
class CCompteurPeintures : public QObject {
public:
    int nPeintures = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++nPeintures;
        return false;
    }
};

class CFenVue : public CFenPrincipaleEssai {
public:
    CVueBase_QT* pclVue() { return pclGetVue_QT(pclGetVue()); }
    QWidget* pWidget() { return pGetFenetre(); }
};

class VueFenPrincipale : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        ASSERT_TRUE(OBJ_bCreeExe());
        ASSERT_TRUE(m_dir.isValid());
        // A 40 x 30 picture: red left half, blue right half.
        QImage image(40, 30, QImage::Format_ARGB32);
        QPainter p(&image);
        p.fillRect(0, 0, 20, 30, QColor(220, 30, 30));
        p.fillRect(20, 0, 20, 30, QColor(30, 30, 220));
        p.end();
        m_sImage = QDir(m_dir.path()).filePath("fond.png");
        ASSERT_TRUE(image.save(m_sImage, "PNG"));
    }
    void TearDown() override { OBJ_LibereExe(); }

    // The window with its widget, a background colour 0x00BBGGRR, and a
    // vertical gradient and a background image when asked.
    void Prepare(CFenVue& clFen, bool bDegrade, const QString& sImage) {
        clFen.SetTailleEtLimites(kLARGEUR, kHAUTEUR, 0, 0, 20000, 20000);
        ASSERT_NE(clFen.pclGetStyleFen(), nullptr);
        clFen.pclGetStyleFen()->SetCouleurFond(CCouleur(0x00306090u));
        if (bDegrade) {
            CFondDegrade clDegrade;
            clDegrade.SetCouleurDebut(CCouleur(0x00F0F0F0u));
            clDegrade.SetCouleurFin(CCouleur(0x00008000u));
            clDegrade.SetAngle(90);
            clFen.SetFondDegrade(&clDegrade);
        }
        clFen.SetImageFond(sImage.toStdWString().c_str());
        ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        clFen.pWidget()->resize(kLARGEUR, kHAUTEUR);
        ASSERT_NE(clFen.pclVue(), nullptr);
    }

    // The operations the client drawing sends to a recording painter.
    static std::vector<std::string> Journal(CFenVue& clFen, const CPeintreActif& clPeintre) {
        QImage image(kLARGEUR, kHAUTEUR, QImage::Format_ARGB32_Premultiplied);
        CInfoDessin clDessin(&image);
        IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
        EXPECT_NE(pi, nullptr);
        if (!pi) return {};
        clFen.pclVue()->vDessinClientAt(clDessin);
        std::vector<std::string> v;
        std::istringstream flux(clPeintre.api.pfnJournal(pi));
        for (std::string s; std::getline(flux, s);)
            if (!s.empty()) v.push_back(s.substr(0, s.find(' ')));
        return v;
    }

    QTemporaryDir m_dir;
    QString m_sImage;
};

TEST_F(VueFenPrincipale, AnswersOfTheWindowsView) {
    CFenVue clFen;
    EXPECT_EQ(clFen.vpclCreateVue(1), nullptr);
    EXPECT_EQ(clFen.vpclCreateVue(5), nullptr);
    CVueBase* pcl = clFen.vpclCreateVue(3);
    ASSERT_NE(pcl, nullptr);
    CVueBase_QT* pclQT = pcl->vpclGetVue_QT();
    ASSERT_NE(pclQT, nullptr);
    EXPECT_EQ(pcl->vpiGetVueChamp(), nullptr);
    EXPECT_EQ(pcl->veGetType(), 3);
    EXPECT_TRUE(pcl->vbUtilisePeintre());
    EXPECT_TRUE(pclQT->vbAffichageQT());
    EXPECT_FALSE(pclQT->vbDoubleBuffer());
    EXPECT_EQ(pcl->pclGetModele(), static_cast<CFenCommun*>(&clFen));
    delete pcl;
}

// Colour, then gradient, then image, and without a gradient or with an
// image that does not load, only what remains.
TEST_F(VueFenPrincipale, PaintsColourThenGradientThenImage) {
    CPeintreActif clPeintre(1);
    ASSERT_TRUE(clPeintre.api.pfnJournal) << dlerror();
    struct Cas {
        const char* nom;
        bool bDegrade;
        QString sImage;
        std::vector<std::string> attendu;
    };
    const Cas cas[] = {
        {"colour, gradient, image", true, m_sImage, {"RemplitRectangle", "RemplitPath", "DessineImage"}},
        {"colour, image", false, m_sImage, {"RemplitRectangle", "DessineImage"}},
        {"image that does not load", true, m_sImage + ".absent", {"RemplitRectangle", "RemplitPath"}},
        {"no image", false, QString(), {"RemplitRectangle"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CFenVue clFen;
        Prepare(clFen, c.bDegrade, c.sImage);
        EXPECT_EQ(Journal(clFen, clPeintre), c.attendu);
        EXPECT_EQ(clFen._pclGetStyleImageFond() != nullptr, c.attendu.back() == "DessineImage");
    }
}

// The image follows the window's image name: a name that loads after one
// that did not, and back to none.
TEST_F(VueFenPrincipale, TheBackgroundImageFollowsItsName) {
    CPeintreActif clPeintre(1);
    CFenVue clFen;
    Prepare(clFen, false, m_sImage + ".absent");
    EXPECT_EQ(clFen._pclGetStyleImageFond(), nullptr);
    clFen.SetImageFond(m_sImage.toStdWString().c_str());
    CStyleImage* pclStyle = clFen._pclGetStyleImageFond();
    ASSERT_NE(pclStyle, nullptr);
    // The window style's background image style.
    EXPECT_EQ(pclStyle, &clFen.pclGetStyleFen()->clGetImageFond());
    ASSERT_NE(clFen._piGetImageFondVue(), nullptr);
    clFen.SetImageFond(L"");
    EXPECT_EQ(clFen._pclGetStyleImageFond(), nullptr);
    EXPECT_EQ(Journal(clFen, clPeintre), std::vector<std::string>{"RemplitRectangle"});
}

// Whatever the property and the flags (even 5: force and repaint at once),
// the window's view invalidates nothing.
TEST_F(VueFenPrincipale, NotificationsNeverInvalidateTheWindow) {
    CFenVue clFen;
    Prepare(clFen, false, QString());
    QWidget* pWidget = clFen.pWidget();
    CCompteurPeintures clCompteur;
    pWidget->installEventFilter(&clCompteur);
    pWidget->show();
    QCoreApplication::processEvents();
    clCompteur.nPeintures = 0;
    CVueBase_QT* pclVue = clFen.pclVue();
    for (EPropriete e : {1, 17, 44, 120}) {
        pclVue->OnModifPropModele(e, 5, 0);
        pclVue->OnModifPropSousElemModele(e, 0, 5, 0);
    }
    pclVue->OnModifModele(static_cast<eVUEMODIF>(1), 5, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(clCompteur.nPeintures, 0);
    // The widget itself still paints when asked.
    pWidget->repaint();
    EXPECT_EQ(clCompteur.nPeintures, 1);
    pWidget->removeEventFilter(&clCompteur);
}

TEST_F(VueFenPrincipale, ReferenceImageOfAWindowWithColourGradientAndImage) {
    CPeintreActif clPeintre(0);
    ASSERT_TRUE(clPeintre.api.pfnSetRendu) << dlerror();
    CFenVue clFen;
    Prepare(clFen, true, m_sImage);
    const QImage image = clFen.pWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(kLARGEUR, kHAUTEUR));

    if (!kvchampessai::bCompareAuGolden(image, "fenetre_fond.png")) return;
    // The image at its own size in the top-left corner, the gradient from
    // light at the top to green at the bottom, and under the gradient's
    // last row the background colour (0x00BBGGRR).
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFFu, qRgb(220, 30, 30) & 0xFFFFFFu);
    EXPECT_EQ(image.pixel(30, 5) & 0xFFFFFFu, qRgb(30, 30, 220) & 0xFFFFFFu);
    EXPECT_GT(qRed(image.pixel(100, 2)), 200);
    EXPECT_LT(qRed(image.pixel(100, kHAUTEUR - 3)), 40);
    EXPECT_EQ(image.pixel(100, kHAUTEUR - 1) & 0xFFFFFFu, qRgb(0x90, 0x60, 0x30) & 0xFFFFFFu);
}

}  // namespace test_vue_fen_principale
