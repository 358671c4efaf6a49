// The lending of a database context to the module for one replica
// operation: the engine's context and the universal mode while it lasts,
// the module's own context and mode back on every way out.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/abi/INQContext.h"
#include "base/abi/tests/ContexteNeutre.h"
#include "base/errors/XError.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/universal/ContexteReplication.h"

namespace {

class CContexteVide final : public kvabitest::CContexteNeutre {
public:
    CXError clErreur{nullptr};
    uint32_t vdwRelease() override { return 1; }
    uint32_t vdwAddRef() override { return 1; }
    CXError* vpclGetLastError() override { return &clErreur; }
    int vnFichierExiste(const wchar_t*) override { return 0; }
};

class ContexteReplication : public CFixtureServicesHote {};

TEST_F(ContexteReplication, LentThenGivenBackOnEveryPath) {
    CContexteVide clAppli, clMoteur;
    for (int nMode : {RPL_MODE_0, RPL_MODE_1, RPL_MODE_UNIVERSEL}) {
        CComposanteRPL c;
        c.SetNQContext(&clAppli);
        c.hGereReplication(nMode);
        {
            CContexteReplication clPret(&c, &clMoteur);
            EXPECT_EQ(c.piGetNQContextExplicite(), &clMoteur);
            EXPECT_EQ(c.nGetMode(), RPL_MODE_UNIVERSEL);
            clPret.Term();
            EXPECT_EQ(c.nGetMode(), nMode);
            EXPECT_EQ(c.piGetNQContextExplicite(), &clAppli);
            c.hGereReplication(RPL_MODE_1);
        }  // ended once: the destructor changes nothing more
        EXPECT_EQ(c.nGetMode(), RPL_MODE_1);
        // Left by an exception.
        c.hGereReplication(nMode);
        try {
            CContexteReplication clPret(&c, &clMoteur);
            throw std::runtime_error("failure");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(c.nGetMode(), nMode);
        EXPECT_EQ(c.piGetNQContextExplicite(), &clAppli);
    }
    // A module without a mode yet keeps no universal mode afterwards.
    CComposanteRPL c;
    ASSERT_EQ(c.nGetMode(), RPL_MODE_AUCUN);
    { CContexteReplication clPret(&c, &clMoteur); }
    EXPECT_EQ(c.nGetMode(), RPL_MODE_0);
    EXPECT_EQ(c.piGetNQContextExplicite(), nullptr);
}

}  // namespace
