// Progress of a synchronisation: steps numbered in order with the module's
// messages, and the busy cursor of the GUI module shown from the first
// message to the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/Tstring.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostObjGate.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "replication/entry/InfoSynchro.h"
#include "replication/entry/ModuleRPL.h"

namespace {

class CInfoSynchroEssai : public CInfoSynchro {
public:
    std::vector<std::wstring> tabTextes;

protected:
    void __vAffiche(const wchar_t* psz) override { tabTextes.emplace_back(psz); }
};

using InfoSynchro = CFixtureServicesHote;

std::wstring sMessage(unsigned n) {
    CTString s;
    EXPECT_TRUE(DLLRES_bLoadString(&gstMyModuleInfo18, n, &s, 0));
    return s.pszGet() ? s.pszGet() : L"";
}

TEST_F(InfoSynchro, StepsAreNumberedInOrder) {
    CInfoSynchroEssai cl;
    cl.vSetNbEtape(3);
    for (unsigned n : {3008u, 3015u, 3021u}) cl.vInfoEtape(n);
    cl.vInfoEtat(3023);
    cl.vRepaint();
    cl.vRAZ();
    const std::vector<std::wstring> tabAttendu = {L"1/3 : " + sMessage(3008), L"2/3 : " + sMessage(3015),
                                                  L"3/3 : " + sMessage(3021), sMessage(3023), L""};
    EXPECT_EQ(cl.tabTextes, tabAttendu);
    // A new count starts again at step 1.
    cl.vSetNbEtape(2);
    cl.vInfoEtape(3008);
    EXPECT_EQ(cl.tabTextes.back(), L"1/2 : " + sMessage(3008));
}

TEST_F(InfoSynchro, GaugeShowsTheBusyCursorOnceAndTakesItAway) {
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    CInformationDLL::ms_piLibShop = kvhost::Boutique();
    kvhost::ReinitialiseObjGate();
    {
        // Nothing displayed: the busy cursor is never touched.
        CJaugeSynchro cl;
        ASSERT_TRUE(cl.bInit());
        ASSERT_NE(kvhost::ObjGateHote().pclDerniereApplication, nullptr);
        EXPECT_EQ(kvhost::ObjGateHote().pclDerniereApplication->nSablier, 0);
    }
    {
        auto p = std::make_unique<CJaugeSynchro>();
        ASSERT_TRUE(p->bInit());
        kvhost::CApplicationOBJHote* pApp = kvhost::ObjGateHote().pclDerniereApplication;
        ASSERT_NE(pApp, nullptr);
        pApp->nSablier = 0;
        p->vSetNbEtape(2);
        p->vInfoEtape(3008);
        p->vInfoEtat(3015);
        p->vInfoEtape(3021);
        EXPECT_EQ(pApp->nSablier, 1) << "shown once, at the first message";
        pApp->AddRef();  // kept alive past the gauge to read the count
        p.reset();
        EXPECT_EQ(pApp->nSablier, 0);
        pApp->Release();
    }
    // Without the GUI module the gauge cannot be made.
    kvhost::SetSansModuleOBJ(true);
    {
        CJaugeSynchro cl;
        EXPECT_FALSE(cl.bInit());
        cl.vInfoEtat(3008);
    }
    kvhost::SetSansModuleOBJ(false);
    kvhost::ReinitialiseObjGate();
    CInformationDLL::ms_piLibShop = piAvant;
}

}  // namespace
