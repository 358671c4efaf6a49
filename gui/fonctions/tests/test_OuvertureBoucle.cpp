// The loops of Ouvre: the application's state around a modal window's loop
// (focus refusal lifted, context control given back, the modal count), the
// loop of a window that died during its opening taken over by its first
// modal sister, and the child marking of OuvreFille; over the fixture
// windows of ouvertures.yaml and the virtual machine stand-in.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/MaFenetreFille.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ChienDeGardeQt.h"

namespace test_ouverture_boucle {

constexpr uint64_t kID_FEN_ESSAI = 0x4B56000000000500u;

class OuvertureBoucle : public kvfonctionsessai::CFonctionsEssai {};

// While the modal window's loop runs the controls may take the focus and
// the window counts as an open modal window; afterwards the refusal and the
// context control its closing cleared come back.
TEST_F(OuvertureBoucle, ApplicationStateAroundTheLoop) {
    auto* pclContextuel = new CMaFenetreFille(nullptr);
    gpclExe->SetChampContextuelExe(L"CTX", pclContextuel);
    gpclExe->m_dwOptionFocus |= 0x1u;
    bool bVu = false;
    QTimer::singleShot(0, [&] {
        CFenPrincipale* pcl = gpclExe->pclGetFenetreFromName(L"FEN_Autre");
        ASSERT_NE(pcl, nullptr);
        bVu = true;
        EXPECT_EQ(gpclExe->m_dwOptionFocus & 0x1u, 0u);
        EXPECT_EQ(pcl->nGetNbFilleModale(), 1);
        EXPECT_EQ(pcl->pclGetMessageLoop(), pcl);
        pcl->Ferme(&m_clModule);
    });
    {
        kvtest::CChienDeGardeQt clGarde(5000, "Ouvre ended from a timer");
        m_clModule.Ouvre(CXYString<wchar_t>(L"FEN_Autre"));
    }
    EXPECT_TRUE(bVu);
    EXPECT_EQ(nErreurModule(), 0u);
    EXPECT_EQ(gpclExe->m_dwOptionFocus & 0x1u, 0x1u);
    EXPECT_EQ(gpclExe->pclGetChampContextuel(), pclContextuel);
    EXPECT_STREQ(gpclExe->sGetNomChampContextuel().pszGet(), L"CTX");
    gpclExe->m_dwOptionFocus &= ~0x1u;
    gpclExe->SetChampContextuelExe(L"", nullptr);
    pclContextuel->nRelease();
}

// A window that closes during its opening after opening a child under its
// own loop: the child, marked as a child, takes the loop over and runs it
// modally; Ouvre returns once that loop ends.
TEST_F(OuvertureBoucle, DeadWindowHandsItsLoopToItsSister) {
    m_vm.EnregistreCodeIdentite(kID_FEN_ESSAI, 34, [this](kvhost::CHostExecutionCode&) {
        m_clModule.OuvreFille(CXYString<wchar_t>(L"FEN_Autre"));
        if (CFenPrincipale* pcl = gpclExe->pclGetFenetreFromName(L"FEN_Essai")) pcl->Ferme(&m_clModule);
        return 1;
    });
    bool bVu = false;
    QTimer::singleShot(0, [&] {
        CFenPrincipale* pcl = gpclExe->pclGetFenetreFromName(L"FEN_Autre");
        ASSERT_NE(pcl, nullptr);
        bVu = true;
        EXPECT_TRUE(pcl->bNotifieParent());
        EXPECT_EQ(pcl->pclGetMessageLoop(), pcl);
        EXPECT_EQ(pcl->nGetNbPossessionBoucle(), 2);
        EXPECT_TRUE(pcl->pGetFenetre() && pcl->pGetFenetre()->isModal());
        pcl->Ferme(&m_clModule);
    });
    {
        kvtest::CChienDeGardeQt clGarde(5000, "the sister's loop ended from a timer");
        m_clModule.Ouvre(CXYString<wchar_t>(L"FEN_Essai"));
    }
    EXPECT_TRUE(bVu);
    EXPECT_EQ(nErreurModule(), 0u);
    EXPECT_EQ(gpclExe->pclGetFenetreFromName(L"FEN_Autre"), nullptr);
}

}  // namespace test_ouverture_boucle
