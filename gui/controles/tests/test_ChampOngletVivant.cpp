// The tab control made on screen in an open window (offscreen): the style's
// button image loaded at creation (the buttons then take the image's size),
// and the active pane kept between two openings of the window through the
// host's persistence service, the modification code running once after the
// value came back.
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <cstdio>
#include <QtWidgets/QWidget>

#include <string>
#include <utility>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "gui/application/Exe.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ModuleOBJ.h"
#include "gui/controles/ChampOnglet.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/habillage/Cadre.h"
#include "gui/style/StyleOnglet.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPersistance.h"

namespace test_champ_onglet_vivant {

using namespace kvchampessai;

class ChampOngletVivant : public CFenetreOuverteEssai {
protected:
    static constexpr int EVE_MODIFICATION = 17;
    static constexpr uint64_t QWID_ONGLET = 0x301;

    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        kvhost::EffacePersistance();
        kvhost::SetLibrairieBoutique(1, ghGetModuleOBJ());
        gpclExe->GivLibShop(kvhost::Boutique());
        m_vm.EnregistreCodeIdentite(QWID_ONGLET, EVE_MODIFICATION, [this](kvhost::CHostExecutionCode&) {
            ++m_nModifs;
            return 1;
        });
    }
    void TearDown() override {
        kvhost::SetLibrairieBoutique(1, nullptr);
        kvhost::EffacePersistance();
        CFenetreOuverteEssai::TearDown();
    }
    // The window closed as at the end of a test, so that it can be opened again.
    void FermeFenetre() {
        m_pclFen->_TermVMFenetre();
        delete m_pclFen->pGetFenetre();
        m_pclFen->nRelease();
        m_pclFen = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A tab control ONG of three panes, not yet made on screen.
    CChampOnglet* pclNouveau() {
        void* p = nullptr;
        EXPECT_EQ(CChampOnglet::hResCreateInstance(&p), 0);
        auto* pcl = dynamic_cast<CChampOnglet*>(static_cast<CObjet*>(p));
        pcl->SetName(L"ONG");
        for (const wchar_t* psz : {L"Un", L"Deux", L"Trois"}) pcl->AjouteVolet(psz);
        return pcl;
    }
    // The control placed in the window (which keeps it) and made on screen.
    CChampOnglet* pclCree(CChampOnglet* pcl) {
        pcl->SetQWID(QWID_ONGLET);
        PlaceChamp(pcl, 10, 10, 240, 150);
        m_pclFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    static std::vector<bool> Supports(CChampOnglet* pcl) {
        std::vector<bool> v;
        for (int i = 0; i < pcl->vnGetNbVoletEx(0); ++i) {
            QWidget* p = pcl->pclGetVoletOnglet(i)->pGetFenetre();
            v.push_back(p && !p->isHidden());
        }
        return v;
    }
    static std::wstring sLu(const wchar_t* pszNom) {
        kvhost::CValeurPersistante v;
        return kvhost::bLitPersistance(L"\\ONG", pszNom, v) ? v.sTexte : L"<absent>";
    }

    int m_nModifs = 0;
};

// The active pane is saved as the control's value; the window opened again
// makes the first pane active, then the restored value brings the saved
// pane back (its support window shown, the others hidden) and runs the
// modification code once. Without the memorise setting nothing is kept.
TEST_F(ChampOngletVivant, PanneauActifMemorise) {
    OuvreFenetre(300, 200);
    CChampOnglet* pcl = pclCree(pclNouveau());
    EXPECT_EQ(pcl->nGetNumVoletActif(), 0);
    CAny clValeur;
    SetCAnyEntier(&clValeur, 3);
    pcl->xSet_PropValeur(clValeur, nullptr);
    ASSERT_EQ(pcl->nGetNumVoletActif(), 2);
    pcl->vSauveValeurPersistante();
    EXPECT_EQ(sLu(L"Val"), L"3");
    FermeFenetre();

    OuvreFenetre(300, 200);
    pcl = pclCree(pclNouveau());
    EXPECT_EQ(pcl->nGetNumVoletActif(), 0);
    EXPECT_EQ(Supports(pcl), (std::vector<bool>{true, false, false}));
    m_nModifs = 0;
    pcl->vRestaureValeurPersistante();
    EXPECT_EQ(pcl->nGetNumVoletActif(), 2);
    EXPECT_EQ(Supports(pcl), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(m_nModifs, 1);
    FermeFenetre();

    // Without the memorise setting: nothing read, no code.
    OuvreFenetre(300, 200);
    CChampOnglet* pclSans = pclNouveau();
    CAny clNon;
    SetCAnyBooleen(&clNon, false);
    pclSans->xSet_PropMemoriserLaValeur(clNon, nullptr);
    pcl = pclCree(pclSans);
    m_nModifs = 0;
    pcl->vRestaureValeurPersistante();
    EXPECT_EQ(pcl->nGetNumVoletActif(), 0);
    EXPECT_EQ(m_nModifs, 0);
}

// At creation the style loads the button image named for the orientation
// and mode (through the frames' image hook the window part installs: the
// control's own loading, here from a file); the buttons are then drawn from
// it and take its size (height less 2G, half its width less 2G). A name
// that does not load leaves the ordinary buttons.
TEST_F(ChampOngletVivant, ImageDuStyleChargeeALaCreation) {
    QImage bande(2 * 40, 30, QImage::Format_ARGB32);
    bande.fill(0xFF336699u);
    const std::string sChemin = ::testing::TempDir() + "onglet-bande.png";
    ASSERT_TRUE(bande.save(QString::fromStdString(sChemin), "PNG"));
    const std::wstring wChemin(sChemin.begin(), sChemin.end());
    const std::wstring wAbsente = wChemin + L".absente";

    struct Cas {
        int ePos;
        const wchar_t* pszNom;
        bool bImage;
    };
    const Cas tab[] = {{0, wChemin.c_str(), true}, {1, wAbsente.c_str(), false}, {0, L"", false}};
    OuvreFenetre(300, 200);
    for (const Cas& c : tab) {
        CChampOnglet* pcl = pclNouveau();
        pcl->SetPosBouton(c.ePos);
        pcl->pclGetStyleOnglet()->SetImageBouton(c.ePos, c.pszNom);
        pclCree(pcl);
        EXPECT_EQ(pcl->pclGetStyleOnglet()->piGetImageBouton() != nullptr, c.bImage) << c.pszNom;
        EXPECT_EQ(pcl->bDessinBoutonImage(), c.bImage) << c.pszNom;
        const int G = pcl->vnGetGrowActiveOnglet();
        if (c.bImage) {
            EXPECT_EQ(pcl->nGetHauteurBoutonAPI(), 30 - 2 * G);
            for (int i = 0; i < 3; ++i) EXPECT_EQ(pcl->pclGetVoletOnglet(i)->nGetLargeurBouton(), 40 - 2 * G) << i;
        } else {
            EXPECT_EQ(pcl->nGetHauteurBoutonAPI(), 20) << c.pszNom;
        }
    }
    std::remove(sChemin.c_str());
}

// A resize of the live control lays its buttons out at the new size and
// places the active pane at the new pane frame (mode 1: every button half
// the line).
TEST_F(ChampOngletVivant, RedimensionnementSuivi) {
    OuvreFenetre(400, 300);
    m_pclFen->pGetFenetre()->show();
    CChampOnglet* pcl = pclCree(pclNouveau());
    pcl->SetModeBoutonOglet(CChampOnglet::MODE_BOUTON_3);
    const int G = pcl->vnGetGrowActiveOnglet();
    EXPECT_EQ(pcl->pclGetVoletOnglet(0)->nGetLargeurBouton(), (240 - G) / 2);
    for (const auto& [w, h] : {std::pair{300, 180}, std::pair{150, 100}}) {
        pcl->SetSize(w, h);
        QCoreApplication::processEvents();
        EXPECT_EQ(pcl->nGetLargeurInt(), w);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(pcl->pclGetVoletOnglet(i)->nGetLargeurBouton(), (w - G) / 2) << w;
        tagRECT rc;
        pcl->vGetRectCadreVolet(&rc, 0);
        const QWidget* pSupport = pcl->pclGetVoletOnglet(0)->pGetFenetre();
        ASSERT_NE(pSupport, nullptr);
        EXPECT_EQ(pSupport->geometry(), QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top)) << w;
    }
}

}  // namespace test_champ_onglet_vivant
