// The telemetry answers that the machine gives from other threads: they
// are applied and the state-change callback runs on the GUI thread, the
// results object held for the run even when its owner dropped it; what the
// answers held is given back there too.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "gui/application/ResultatTelemetrieFen.h"
#include "gui/application/tests/ExeEssai.h"
#include "gui/application/tests/ResultatTelemetrieEssai.h"
#include "host/services/HostInterrogationTLM.h"

namespace {

using namespace kvessai;

class CCallBackEssai final : public ICallBackTlmFen {
public:
    int vAddRef() override { return ++nRef; }
    int vRelease() override { return --nRef; }
    void vOnChangeEtat(IResultatTelemetrieFen* pi) override {
        std::lock_guard<std::mutex> verrou(mutex);
        threads.push_back(std::this_thread::get_id());
        etats.push_back(pi->veGetEtatExec(nullptr));
    }
    size_t nAppels() {
        std::lock_guard<std::mutex> verrou(mutex);
        return etats.size();
    }
    std::atomic<int> nRef{1};
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    std::vector<int> etats;
};

class ResultatTelemetrieFils : public CExeEssai {
protected:
    CCrochetsTlmEssai m_crochets;
    CFenTlmEssai m_fen;
    CParamTlmEssai m_param;
    CCallBackEssai m_callback;
};

TEST_F(ResultatTelemetrieFils, AnswersFromOtherThreadsReachTheCallbackOnTheGUIThread) {
    CChampTlmEssai* pBtn = m_fen.pclAjoute(L"BTN");
    m_fen.piParam = &m_param;
    {
        kvhost::CHostInterrogationTLM tlm(m_vm);
        tlm.SetReponseUtilisation({true, L"BTN\tx\t3\t20\t1.5\t0\t40\r\n"});
        tlm.SetReponseBug({true, L"BTN\t2\r\n"});
        tlm.SetRepondAussitot(true);
        auto* pcl = new CResultatTelemetrieFen(m_fen.pclFen());
        pcl->SetVM(&m_vm);
        pcl->SetCallBackChangeEtat(&m_callback);
        pcl->ExecuteReqTlm(CCritereResTlm());
        // The owner lets go at once: the answers hold the object.
        pcl->vRelease();
        // Nothing runs before the GUI thread is back in its event loop.
        tlm.Attend();
        EXPECT_EQ(m_callback.nAppels(), 0u);
        ASSERT_TRUE(bAttend([&] { return m_callback.nAppels() == 3; }));
        Pompe(20);
        EXPECT_EQ(m_callback.nAppels(), 3u);  // waiting, one part, both parts
        for (const auto& id : m_callback.threads) EXPECT_EQ(id, std::this_thread::get_id());
        EXPECT_EQ(m_callback.etats.back(), CResultatReqKlTlm::ETAT_COMPLET);
    }
    // Everything was given back on this thread: the object, its callback,
    // the window and the control.
    EXPECT_EQ(m_callback.nRef.load(), 1);
    EXPECT_EQ(m_fen.nRef, 0);
    EXPECT_EQ(pBtn->nRef, 0);
}

TEST_F(ResultatTelemetrieFils, ResultsReadFromSeveralThreadsWhileAnswersArriveStayConsistent) {
    for (int i = 0; i < 8; ++i) m_fen.pclAjoute(L"C" + std::to_wstring(i));
    m_fen.piParam = &m_param;
    std::wstring sUsage;
    for (int i = 0; i < 8; ++i) sUsage += L"C" + std::to_wstring(i) + L"\tx\t1\t" + std::to_wstring(i) + L"\t1\t0\t1\r\n";
    kvhost::CHostInterrogationTLM tlm(m_vm);
    tlm.SetReponseUtilisation({true, sUsage});
    auto* pcl = new CResultatTelemetrieFen(m_fen.pclFen());
    pcl->SetVM(&m_vm);
    std::atomic<bool> bFin{false};
    std::vector<std::thread> lecteurs;
    for (int t = 0; t < 3; ++t)
        lecteurs.emplace_back([&] {
            while (!bFin.load()) {
                const int n = pcl->rclGetResultats().nGetNbResultat();
                EXPECT_TRUE(n == 0 || n == 8);
                pcl->veGetEtatExec(nullptr);
                pcl->vdGetMaxUtilisationParJourParUser();
            }
        });
    for (int i = 0; i < 20; ++i) {
        CCritereResTlm cl;
        cl.dwCriteres = 3;
        cl.szDateMin[0] = static_cast<wchar_t>(L'0' + i % 10);  // a new request each time
        pcl->ExecuteReqTlm(cl);
        tlm.nRepond(false);
        QCoreApplication::processEvents();
    }
    tlm.Attend();
    Pompe(30);
    bFin = true;
    for (auto& t : lecteurs) t.join();
    EXPECT_EQ(pcl->veGetEtatExec(nullptr), CResultatReqKlTlm::ETAT_COMPLET);
    EXPECT_EQ(pcl->rclGetResultats().nGetNbResultat(), 8);
    pcl->vRelease();
}

}  // namespace
