// What the tests of the application object's timers, hand-off and gates
// share: the Qt application, a fresh application object for each test
// (gpclExe), and window hooks that show one fake window whose virtual
// machine is the test's.
#pragma once
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <functional>
#include <thread>

#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "host/services/HostVM.h"

namespace kvessai {

// One window, alive, not in edit mode, with the given virtual machine.
class CFenetresEssai final : public IFenetresExe {
public:
    IVM* piVM = nullptr;
    bool bVivant(CFenPrincipale*) override { return true; }
    bool bModeEdition(CFenPrincipale*) override { return false; }
    IVM* piGetVM(CFenPrincipale*) override { return piVM; }
};

class CExeEssai : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        ASSERT_TRUE(OBJ_bCreeExe());
        m_fenetres.piVM = &m_vm;
        CExe::s_SetFenetres(&m_fenetres);
    }
    void TearDown() override {
        OBJ_LibereExe();
        CExe::s_SetFenetres(nullptr);
    }
    // The fake window made active (its hooks hold no object to count).
    void ActiveFenetre() { gpclExe->SetFenActive(reinterpret_cast<CFenPrincipale*>(&m_nFenetre)); }
    // Runs the GUI thread's events until the condition holds (false after
    // two seconds).
    static bool bAttend(const std::function<bool()>& fCondition) {
        QElapsedTimer t;
        t.start();
        while (!fCondition()) {
            if (t.elapsed() > 2000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    static void Pompe(int nMillisecondes) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < nMillisecondes) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    kvhost::CHostVM m_vm;
    CFenetresEssai m_fenetres;
    int m_nFenetre = 0;
};

}  // namespace kvessai
