// The window's telemetry hooks on an open window of the host's virtual
// machine, on a test clock: the use time the window reports to the
// parameters of its code context on closing and flushing, inactive periods
// from the inactivity timer's ticks, the invisible window, telemetry off,
// and a wrap of the 32-bit tick.
#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>

#include <string>
#include <vector>

#include "gui/application/TelemetrieObj.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ChronoObj.h"

namespace test_fen_principale_telemetrie {

using namespace kvchampessai;
using Lignes = std::vector<std::string>;

class CFenTelemetrieEssai : public CFenPrincipaleEssai {
public:
    bool bVisible = true;
    bool bIsVisible() override { return bVisible; }
};

class FenPrincipaleTelemetrie : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        m_pfnAvant = CChronoObj::s_SetSourceTic(&s_nTic);
        s_nMaintenant = 1000;
        m_vm.SetTelemetrieActive(true);
    }
    void TearDown() override {
        CFenetreOuverteEssai::TearDown();
        CChronoObj::s_SetSourceTic(m_pfnAvant);
        EXPECT_EQ(kvhost::CHostVM::s_nGetObjetsTelemetrieVivants(), 0);
    }
    static uint32_t s_nTic() { return s_nMaintenant; }

    // A window named FEN_Essai with its code context, whose telemetry starts
    // at the current tick as an opening starts it, then ends its opening.
    CFenTelemetrieEssai& Ouvre(bool bVisible = true) {
        auto* pcl = new CFenTelemetrieEssai;
        m_pclFen = pcl;
        pcl->bVisible = bVisible;
        pcl->SetName(L"FEN_Essai");
        pcl->SetQWID(0x100);
        pcl->SetTailleEtLimites(200, 100, 0, 0, 20000, 20000);
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        pcl->InitVMOuvre(2, &m_vm, 0, nullptr);
        pcl->_InitTelemetrieFenUtilisee();
        pcl->_InitTelemetrieFenInactive();
        pcl->onFinOuvre();
        return *pcl;
    }
    // What the window reported: the parameters' lines of the use time.
    Lignes Rapports() const {
        Lignes v;
        for (const std::string& s : m_vm.Journal())
            if (s.find("SetTempsUtilisation") != std::string::npos || s.find("EnregistreTempsFenetre") != std::string::npos)
                v.push_back(s);
        return v;
    }

    static inline uint32_t s_nMaintenant = 0;
    CChronoObj::PFNSourceTic m_pfnAvant = nullptr;
};

TEST_F(FenPrincipaleTelemetrie, UseTimeLessTheInactivePeriodsOnClosing) {
    CFenTelemetrieEssai& fen = Ouvre();
    EXPECT_EQ(static_cast<CFenCommun&>(fen).nGetRefCount(), 1);  // its own measurement holds no reference
    s_nMaintenant = 3000;
    fen.TlmDebutUserInactifLongtemps();  // a tick of the inactivity timer
    s_nMaintenant = 5000;
    fen.TlmDebutUserInactifLongtemps();  // a second tick: the same inactive period
    EXPECT_EQ(gpclExe->nGetTempsTotalInactiviteUser(), 2);
    s_nMaintenant = 7000;
    fen.onActionUtilisateur(1);  // not a user action that ends the period
    EXPECT_TRUE(fen.clGetChronoInactifTlm().bEstLance());
    fen.onActionUtilisateur(0);
    EXPECT_FALSE(fen.clGetChronoInactifTlm().bEstLance());
    EXPECT_EQ(fen.nGetTempsInactifTlm(), 4000);
    EXPECT_EQ(gpclExe->nGetTempsTotalInactiviteUser(), 4);
    s_nMaintenant = 11000;
    fen._TelemetrieOnFerme();
    EXPECT_EQ(Rapports(), (Lignes{"tlm:1 EnregistreTempsFenetre(0)", "param vm.fen0:2 SetTempsUtilisation(6000)"}));
    EXPECT_FALSE(fen.clGetTelemetrieFen()._bChronoEstLance());
}

// A user event measured on the window (a kind of event given) ends the
// inactive period, as the user's action does; a measure without an event
// (a treatment alone) does not.
TEST_F(FenPrincipaleTelemetrie, AUserEventEndsTheInactivePeriod) {
    CFenTelemetrieEssai& fen = Ouvre();
    s_nMaintenant = 3000;
    fen.TlmDebutUserInactifLongtemps();
    s_nMaintenant = 5000;
    {
        CTelemetrieObj cl;
        cl.DebutTrt(&fen, 17);
        cl.Fin();
    }
    EXPECT_TRUE(fen.clGetChronoInactifTlm().bEstLance());
    {
        CTelemetrieObj cl;
        cl.DebutEveEtTrt(&fen, 1, 0, 18);
        cl.Fin();
    }
    EXPECT_FALSE(fen.clGetChronoInactifTlm().bEstLance());
    EXPECT_EQ(fen.nGetTempsInactifTlm(), 2000);
}

TEST_F(FenPrincipaleTelemetrie, ClosingDuringAnInactivePeriodDoesNotCountIt) {
    CFenTelemetrieEssai& fen = Ouvre();
    s_nMaintenant = 4000;
    fen.TlmDebutUserInactifLongtemps();
    s_nMaintenant = 9000;
    fen._TelemetrieOnFerme();
    EXPECT_EQ(Rapports().back(), "param vm.fen0:2 SetTempsUtilisation(3000)");
}

TEST_F(FenPrincipaleTelemetrie, NothingWithTelemetryOff) {
    m_vm.SetTelemetrieActive(false);
    CFenTelemetrieEssai& fen = Ouvre();
    EXPECT_EQ(static_cast<CFenCommun&>(fen).nGetRefCount(), 1);
    s_nMaintenant = 5000;
    fen._TelemetrieOnFerme();
    fen.FlushTelemetrie();
    EXPECT_TRUE(Rapports().empty());
    for (const std::string& s : m_vm.Journal()) EXPECT_EQ(s.find("tlm:"), std::string::npos) << s;
}

TEST_F(FenPrincipaleTelemetrie, AnInvisibleWindowIsInactiveFromItsOpening) {
    CFenTelemetrieEssai& fen = Ouvre(false);
    EXPECT_TRUE(fen.clGetChronoInactifTlm().bEstLance());
    s_nMaintenant = 3000;
    fen.onActionUtilisateur(0);
    s_nMaintenant = 4500;
    fen._TelemetrieOnFerme();
    EXPECT_EQ(Rapports().back(), "param vm.fen0:2 SetTempsUtilisation(1500)");
}

TEST_F(FenPrincipaleTelemetrie, FlushReportsAndMeasuresAfresh) {
    CFenTelemetrieEssai& fen = Ouvre();
    s_nMaintenant = 2000;
    fen.TlmDebutUserInactifLongtemps();
    s_nMaintenant = 2500;
    fen.FlushTelemetrie();  // 1500 ms, 500 of them inactive
    EXPECT_EQ(fen.nGetTempsInactifTlm(), 0);
    EXPECT_TRUE(fen.clGetChronoInactifTlm().bEstLance());  // the inactive period goes on
    s_nMaintenant = 3000;
    fen.onActionUtilisateur(0);
    s_nMaintenant = 6000;
    fen._TelemetrieOnFerme();
    Lignes v;
    for (const std::string& s : Rapports())
        if (s.rfind("param", 0) == 0) v.push_back(s);
    EXPECT_EQ(v, (Lignes{"param vm.fen0:2 SetTempsUtilisation(1000)", "param vm.fen0:2 SetTempsUtilisation(3000)"}));
}

TEST_F(FenPrincipaleTelemetrie, TheInactivityTimerTicksOnTheMachinesPeriod) {
    m_vm.SetPeriodeInactiviteTelemetrie(0);  // no period: no timer
    CFenTelemetrieEssai& fen = Ouvre();
    m_vm.SetPeriodeInactiviteTelemetrie(1);
    m_vm.EffaceJournal();
    fen._InitTelemetrieFenInactive();
    EXPECT_EQ(m_vm.Journal(), (Lignes{"vm.fen0:392 bTelemetrieActive()", "vm.fen0:394 piGetParamTelemetrie()",
                                      "param vm.fen0:1 nGetPeriodeInactivite()", "param vm.fen0:0 nRelease(0)"}));
    // The Qt timer's tick starts the inactive period.
    QElapsedTimer t;
    t.start();
    while (!fen.clGetChronoInactifTlm().bEstLance() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(fen.clGetChronoInactifTlm().bEstLance());
}

TEST_F(FenPrincipaleTelemetrie, AWrapOfTheTickKeepsTheUseTime) {
    s_nMaintenant = 0xFFFFF000u;
    CFenTelemetrieEssai& fen = Ouvre();
    s_nMaintenant = 0xFFFFFF00u;
    fen.TlmDebutUserInactifLongtemps();
    s_nMaintenant = 0x100u;  // after the wrap: 512 ms inactive
    fen.onActionUtilisateur(0);
    s_nMaintenant = 0x1000u;
    fen._TelemetrieOnFerme();
    EXPECT_EQ(Rapports().back(), "param vm.fen0:2 SetTempsUtilisation(7680)");
}

}  // namespace test_fen_principale_telemetrie
