// The saved connections shared by threads: language calls may come from
// several threads, and one lock guards the store (this file alone runs in
// the ThreadSanitizer build).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "connectors/oauth/tests/PersistanceEssai.h"

namespace {

using kvggl_persistance_essai::CConnexionSauvee;

class PersistanceConnexionFils : public kvggl_persistance_essai::CPersistanceEssai {};

TEST_F(PersistanceConnexionFils, SharedByThreads) {
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f) {
        fils.emplace_back([this, f] {
            CXError e{&gstMyModuleInfo60};
            for (int i = 0; i < 200; ++i) {
                CTString s;
                s.printf(L"%d-%d", f, i % 40);
                CConnexionSauvee c(s.pszGet(), L"jeton");
                P().bAddConnexion(&c);
                P().bRetrieveConnexion(&c);
                if (i % 3 == 0) P().bDeleteConnexion(&c);
                if (i % 50 == 0) P().bSaveData(&m_vm, &e);
                P().bLoadData(&m_vm, &e);
            }
        });
    }
    for (auto& t : fils) t.join();
    // Each thread's 40 keys: those last touched by a deletion are gone.
    uint32_t nAttendu = 0;
    for (int k = 0; k < 40; ++k) {
        const int nDernier = 160 + k;  // the last i with i % 40 == k
        nAttendu += nDernier % 3 == 0 ? 0 : 1;
    }
    EXPECT_EQ(P().nGetNbConnexions(), 4 * nAttendu);
}

}  // namespace
