// The host's library shop answers "MainPnt" with this library, loaded from
// the directory of kv250vm64.so.
#include <gtest/gtest.h>

#include "base/abi/IImagePNT.h"
#include "base/abi/VMServices.h"
#include "host/paint/PaintApi.h"
#include "host/services/HostServices.h"

TEST(BoutiquePeintre, LaBoutiqueRepondLaBibliotheque) {
    void* p = kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, static_cast<void*>(KVPNT_piGetMainPnt()));
    auto* pi = static_cast<IMainPnt*>(p);
    EXPECT_EQ(pi->nGetVersionMainPnt(), 1);
    IImagePNT* piImage = pi->piCreeImageVide();
    ASSERT_NE(piImage, nullptr);
    EXPECT_EQ(piImage->nGetLargeurImage(), 0);
    piImage->Release();
    pi->ReleaseMainPnt();
    STDescriptionImagePNT st;
    EXPECT_TRUE(pi->bRemplitDescriptionImage(&st, 4, 3, 2));
    EXPECT_EQ(st.nCanaux, 4);
    EXPECT_EQ(st.nLargeur, 3);
    EXPECT_FALSE(pi->bRemplitDescriptionImage(&st, 4, 0, 2));
    EXPECT_FALSE(pi->bRemplitDescriptionImage(&st, 4, 16385, 2));
}
