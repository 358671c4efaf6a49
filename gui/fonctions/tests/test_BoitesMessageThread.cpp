// A message box asked from a thread other than the GUI thread: the GUI
// thread shows it while the asking thread waits for the answer; when the
// GUI thread is itself waiting for the asking thread the box is refused at
// once with a clear error instead of blocking both.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <pthread.h>

#include <atomic>
#include <thread>

#include "gui/application/AppelMainThread_QT.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fonctions/tests/BoitesEssai.h"

namespace {

class BoitesMessageThread : public kvboitesessai::CBoitesEssai {};

TEST_F(BoitesMessageThread, BoxFromAnotherThreadIsShownOnTheGuiThread) {
    const uint64_t nThreadGUI = static_cast<uint64_t>(pthread_self());
    ASSERT_EQ(gpclExe->nGetThreadGUI(), nThreadGUI);
    kvboitesessai::gnReponseBoite = 7;
    std::atomic<bool> bFini{false};
    std::atomic<int> nReponse{0};
    uint64_t nThreadFil = 0;
    std::thread clFil([&] {
        nThreadFil = static_cast<uint64_t>(pthread_self());
        nReponse = m_clModule._nCommunMessageBox(L"fil", 0x34, nullptr, nullptr, nullptr, nullptr);
        bFini = true;
    });
    while (!bFini) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    clFil.join();
    EXPECT_EQ(nReponse.load(), 7);
    const auto tab = Boites();
    ASSERT_EQ(tab.size(), 1u);
    EXPECT_EQ(tab[0].sTexte, L"fil");
    EXPECT_EQ(tab[0].nThread, nThreadGUI);
    EXPECT_NE(tab[0].nThread, nThreadFil);
}

// A delay given to one box on another thread goes with that box to the GUI
// thread, which shows it; a box of the GUI thread meanwhile or after keeps
// the application's (none here).
std::atomic<int> gnDelaiVu{-1};
TEST_F(BoitesMessageThread, ADelayGivenOnAnotherThreadGoesWithItsBoxOnly) {
    ASSERT_EQ(gpclExe->m_nDelaiFermetureMessageBox.load(), 0);
    const auto pfnAvant = CComposanteOBJ::s_SetMessageBox([](const wchar_t*, unsigned, QWidget*, void*, void*, const wchar_t*) {
        gnDelaiVu = CExe::snGetDelaiBoiteCourante();
        return 1;
    });
    std::atomic<bool> bFini{false};
    std::thread clFil([&] {
        CExe::CDelaiProchaineBoite clDelai(2500);
        m_clModule._nCommunMessageBox(L"fil", 0x40, nullptr, nullptr, nullptr, nullptr);
        bFini = true;
    });
    while (!bFini) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    clFil.join();
    EXPECT_EQ(gnDelaiVu.load(), 2500);
    m_clModule._nCommunMessageBox(L"ici", 0x40, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(gnDelaiVu.load(), 0);
    CComposanteOBJ::s_SetMessageBox(pfnAvant);
}

TEST_F(BoitesMessageThread, BoxRefusedWhileTheGuiThreadWaitsForTheAskingThread) {
    std::atomic<bool> bPret{false};
    std::atomic<int> nReponse{0};
    std::thread clFil([&] {
        while (!bPret) std::this_thread::yield();
        nReponse = m_clModule._nCommunMessageBox(L"fil", 0x40, nullptr, nullptr, nullptr, nullptr);
    });
    {
        CAttenteMainThread clAttente(static_cast<uint64_t>(clFil.native_handle()));
        bPret = true;
        clFil.join();
    }
    EXPECT_EQ(nReponse.load(), -1);
    EXPECT_TRUE(Boites().empty());
}

}  // namespace
