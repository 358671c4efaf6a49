// Measurements of user actions against the host's virtual machine, whose
// telemetry recorder writes every call to the journal, on a test clock:
// one measurement at a time, idle spans of message boxes left out, the
// routing of treatment 242, telemetry off, automatic features, a wrap of
// the 32-bit tick, and the references given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/application/TelemetrieObj.h"
#include "gui/composante/ChronoObj.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "host/services/HostVM.h"

namespace {

// An object with code on the test's machine.
class CObjetMesure : public CObjetAPCodeOBJ {
public:
    explicit CObjetMesure(IVM* piVM) : m_piVM(piVM) {}
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 4; }
    IVM* piGetVM() override { return m_piVM; }

private:
    IVM* m_piVM;
};

class TelemetrieObj : public ::testing::Test {
protected:
    void SetUp() override {
        m_pfnAvant = CChronoObj::s_SetSourceTic(&s_nTic);
        s_nMaintenant = 1000;
        m_vm.SetTelemetrieActive(true);
    }
    void TearDown() override {
        CChronoObj::s_SetSourceTic(m_pfnAvant);
        EXPECT_EQ(CTelemetrieObj::spclGetEnCours(), nullptr);
        EXPECT_EQ(m_objet.nGetRefCount(), 1);
        EXPECT_EQ(m_autre.nGetRefCount(), 1);
    }
    static uint32_t s_nTic() { return s_nMaintenant; }
    // The recorder's lines of the journal.
    std::vector<std::string> Enregistre() const {
        std::vector<std::string> v;
        for (const std::string& s : m_vm.Journal())
            if (s.rfind("tlm:", 0) == 0) v.push_back(s);
        return v;
    }
    using Lignes = std::vector<std::string>;

    static inline uint32_t s_nMaintenant = 0;
    CChronoObj::PFNSourceTic m_pfnAvant = nullptr;
    kvhost::CHostVM m_vm{"vm"};
    CObjetMesure m_objet{&m_vm};
    CObjetMesure m_autre{&m_vm};
};

TEST_F(TelemetrieObj, ASecondStartEndsAndRecordsTheFirst) {
    CTelemetrieObj clBouton, clListe;
    clBouton.DebutEveEtTrt(&m_objet, 1, 0, 18);
    EXPECT_EQ(m_objet.nGetRefCount(), 2);
    s_nMaintenant = 1700;
    clListe.DebutEveEtTrt(&m_autre, 5, 0, 33);
    EXPECT_EQ(CTelemetrieObj::spclGetEnCours(), &clListe);
    EXPECT_EQ(m_objet.nGetRefCount(), 1);
    s_nMaintenant = 1900;
    clBouton.Fin();  // already ended: nothing more
    clListe.Fin();
    EXPECT_EQ(Enregistre(), (Lignes{"tlm:2 piCreeHandleObjet(null) -> h1", "tlm:3 EnregistreTraitement(h1, 18, 700)",
                                    "tlm:4 EnregistreEvenement(h1, 1, 700)", "tlm:2 piCreeHandleObjet(null) -> h2",
                                    "tlm:3 EnregistreTraitement(h2, 33, 200)",
                                    "tlm:4 EnregistreEvenement(h2, 5, 200)"}));
}

TEST_F(TelemetrieObj, TimeInAMessageBoxIsNotCounted) {
    // 2 s in a box during a 2.5 s action.
    CTelemetrieObj cl;
    cl.DebutEveEtTrt(&m_objet, 1, 0, 18);
    s_nMaintenant = 1200;
    TLMOBJ_EntreIDLE();
    EXPECT_TRUE(cl._bEnModeIDLE());
    s_nMaintenant = 2200;
    TLMOBJ_EntreIDLE();  // a nested box keeps the first entry
    s_nMaintenant = 3200;
    TLMOBJ_SortIDLE();
    TLMOBJ_SortIDLE();
    s_nMaintenant = 3500;
    EXPECT_EQ(cl.nGetTempsDepuisDebut(), 500);
    cl.Fin();
    const Lignes v = Enregistre();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1], "tlm:3 EnregistreTraitement(h1, 18, 500)");
}

TEST_F(TelemetrieObj, IdleSpansBeforeAndAcrossTheStart) {
    struct Cas {
        const char* pszNom;
        uint32_t nEntree, nSortie;  // the idle span
        int64_t nAttendu;           // active time at 3000, started at 1000
    } const tab[] = {
        {"ended before the start: nothing", 200, 800, 2000},
        {"ends after the start: added whole", 600, 1400, 1200},
        {"inside the measurement", 1500, 2000, 1500},
        {"longer than the measurement: never negative", 10, 2900, 0},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        CTelemetrieObj cl;
        // The entry, the exit and the start, in the order of their ticks.
        for (uint32_t n = 0; n <= 3000; n += 10) {
            s_nMaintenant = n;
            if (n == c.nEntree) cl.EntrerIDLE();
            if (n == c.nSortie) cl.ExitIDLE();
            if (n == 1000) cl.DebutTrt(&m_objet, 17);
        }
        EXPECT_EQ(cl._nCalculeTempsActif(), c.nAttendu);
        cl.RAZ();
    }
}

TEST_F(TelemetrieObj, TreatmentsAndEventsGoToTheirOperations) {
    // "H" stands for the measurement's handle.
    struct Cas {
        EEventTmlObj eEvent;
        int nTraitement;
        Lignes attendu;
    } const tab[] = {
        {0, 242, {"tlm:1 EnregistreTempsFenetre(300)"}},
        {4, 0, {"tlm:4 EnregistreEvenement(H, 4, 300)"}},
        {0, 17, {"tlm:3 EnregistreTraitement(H, 17, 300)"}},
        {6, 17, {"tlm:3 EnregistreTraitement(H, 17, 300)", "tlm:4 EnregistreEvenement(H, 6, 300)"}},
        {0, 0, {}},
    };
    int nHandle = 0;
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nTraitement);
        m_vm.EffaceJournal();
        {
            CTelemetrieObj cl;
            s_nMaintenant = 1000;
            cl.DebutEveEtTrt(&m_objet, c.eEvent, 3, c.nTraitement);
            s_nMaintenant = 1300;
            cl.Fin();
        }
        const std::string sHandle = "h" + std::to_string(++nHandle);
        Lignes attendu{"tlm:2 piCreeHandleObjet(null) -> " + sHandle};
        for (std::string s : c.attendu) {
            if (const size_t n = s.find('H'); n != std::string::npos) s.replace(n, 1, sHandle);
            attendu.push_back(s);
        }
        EXPECT_EQ(Enregistre(), attendu);
    }
    EXPECT_EQ(kvhost::CHostVM::s_nGetObjetsTelemetrieVivants(), 0);
    EXPECT_EQ(m_vm.nGetRefsEnregistreurTelemetrie(), 1);
}

TEST_F(TelemetrieObj, NothingIsRecordedWithoutTelemetryOrRecorder) {
    for (int nCas = 0; nCas < 3; ++nCas) {
        SCOPED_TRACE(nCas);
        m_vm.SetTelemetrieActive(nCas != 0);
        m_vm.SetSansEnregistreurTelemetrie(nCas == 1);
        m_vm.EffaceJournal();
        CObjetMesure clSansVM(nullptr);
        CTelemetrieObj cl;
        cl.DebutEveEtTrt(nCas == 2 ? &clSansVM : &m_objet, 1, 0, 18);
        EXPECT_FALSE(cl._bChronoEstLance());
        s_nMaintenant += 500;
        EXPECT_EQ(cl.nGetTempsDepuisDebut(), 0);
        cl.Fin();
        EXPECT_TRUE(Enregistre().empty());
        if (nCas == 0) EXPECT_EQ(m_vm.Journal(), (Lignes{"vm:392 bTelemetrieActive()"}));
    }
}

TEST_F(TelemetrieObj, AutomaticFeaturesFrom29900) {
    struct Cas {
        int nId;
        bool bEnregistre;
    } const tab[] = {{29899, false}, {29900, true}, {0, false}, {32228, true}};
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nId);
        EXPECT_EQ(CTelemetrieObjFAA::_bIgnoreFAA(c.nId), !c.bEnregistre);
        m_vm.EffaceJournal();
        {
            CTelemetrieObjFAA cl(&m_objet);
            cl.NotifierExecFaa(c.nId, 1);
        }
        const Lignes v = Enregistre();
        ASSERT_EQ(v.size(), c.bEnregistre ? 2u : 1u);
        if (c.bEnregistre) EXPECT_EQ(v[1].substr(0, 20), "tlm:5 EnregistreFaa(");
        if (c.bEnregistre) EXPECT_NE(v[1].find(", " + std::to_string(c.nId) + ")"), std::string::npos);
    }
}

TEST_F(TelemetrieObj, AWrapOfTheTickKeepsTheTime) {
    // The 32-bit millisecond tick wraps every 49.7 days.
    CTelemetrieObj cl;
    s_nMaintenant = 0xFFFFFF00u;
    cl.DebutTrt(&m_objet, 18);
    s_nMaintenant = 0xFFFFFFF0u;
    cl.EntrerIDLE();
    s_nMaintenant = 0x10u;  // after the wrap: 32 ms idle
    cl.ExitIDLE();
    s_nMaintenant = 0x100u;
    EXPECT_EQ(cl.nGetTempsDepuisDebut(), 512 - 32);
    cl.Fin();
    EXPECT_EQ(Enregistre().back(), "tlm:3 EnregistreTraitement(h1, 18, 480)");
    // A start at the tick 0 itself is a start.
    s_nMaintenant = 0;
    cl.DebutTrt(&m_objet, 18);
    EXPECT_TRUE(cl._bChronoEstLance());
    cl.RAZ();
}

TEST_F(TelemetrieObj, ResetAndDestructionForgetWithoutRecording) {
    {
        CTelemetrieObj cl;
        cl.DebutEveEtTrt(&m_objet, 1, 0, 18);
        cl.RAZ();
        EXPECT_EQ(CTelemetrieObj::spclGetEnCours(), nullptr);
        cl.Fin();
        cl.DebutEveEtTrt(&m_objet, 1, 0, 18);
        EXPECT_EQ(m_vm.nGetRefsEnregistreurTelemetrie(), 2);
    }  // under way when destroyed: no longer the one under way
    TLMOBJ_EntreIDLE();
    TLMOBJ_SortIDLE();
    EXPECT_EQ(Enregistre(), (Lignes{"tlm:2 piCreeHandleObjet(null) -> h1"}));
    EXPECT_EQ(m_vm.nGetRefsEnregistreurTelemetrie(), 1);
    EXPECT_EQ(kvhost::CHostVM::s_nGetObjetsTelemetrieVivants(), 0);
    // A measurement that belongs to its object holds no reference on it.
    CTelemetrieObj clPropre(false);
    clPropre.DebutTrt(&m_objet, 242);
    EXPECT_EQ(m_objet.nGetRefCount(), 1);
    clPropre.Fin();
}

}  // namespace
