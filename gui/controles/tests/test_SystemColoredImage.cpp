// The module's bitmaps in system colours: the palette's marker entries
// recoloured, the bitmap cache shared by equal keys, the image factory
// giving one object for one bitmap in one set of colours and another for
// other colours, its uses given back; a missing resource loads nothing, and
// the slider's library thumbs load from the module's resources.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "base/abi/IImagePNT.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Potar.h"
#include "gui/draw/SystemColoredImage.h"
#include "gui/style/StylePotar.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_image_systeme {

// Seven plain colours, the first two changed by n.
struct STCouleurs {
    CCouleur acl[nNB_COULEURS_SYSTEME];
    explicit STCouleurs(unsigned n) {
        const unsigned an[nNB_COULEURS_SYSTEME] = {0x112233 + n, 0x445566 + n, 0x778899, 0xAABBCC, 0x010203, 0x040506, 0x070809};
        for (int i = 0; i < nNB_COULEURS_SYSTEME; ++i) acl[i] = CCouleur(an[i]);
    }
};

// The palette entry (B, G, R) at an index of a bitmap file.
uint32_t nEntree(const uint8_t* pby, int i) {
    uint32_t nInfo;
    std::memcpy(&nInfo, pby + 14, 4);
    const uint8_t* e = pby + 14 + nInfo + 4 * i;
    return (uint32_t{e[2]} << 16) | (uint32_t{e[1]} << 8) | e[0];
}

TEST(SystemColoredImage, RecolorationEtCache) {
    const STCouleurs c(0);
    CSystemColoredImage a(KLL_pstGetMyModuleInfo(), 7518, c.acl);
    ASSERT_NE(a.pbyGetBitmap(), nullptr);
    // Markers present: white (light), grey (dark), silver (face), black (text), magenta (kept).
    ASSERT_GE(a.nGetIndexMarqueur(0), 0);
    EXPECT_EQ(nEntree(a.pbyGetBitmap(), a.nGetIndexMarqueur(0)), 0x332211u);  // 0x112233 is 0xBBGGRR
    EXPECT_EQ(nEntree(a.pbyGetBitmap(), a.nGetIndexMarqueur(1)), 0x665544u);
    EXPECT_EQ(nEntree(a.pbyGetBitmap(), a.nGetIndexMarqueur(7)), 0xFF00FFu);
    const size_t nAvant = CSystemColoredImage::s_clGetCache().size();
    {
        CSystemColoredImage b(KLL_pstGetMyModuleInfo(), 7518, c.acl);
        EXPECT_EQ(CSystemColoredImage::s_clGetCache().size(), nAvant);
        EXPECT_EQ(std::memcmp(a.pbyGetBitmap(), b.pbyGetBitmap(), a.nGetTailleBitmap()), 0);
        const STCouleurs d(1);
        CSystemColoredImage e(KLL_pstGetMyModuleInfo(), 7518, d.acl);
        EXPECT_EQ(CSystemColoredImage::s_clGetCache().size(), nAvant + 1);
    }
    EXPECT_EQ(CSystemColoredImage::s_clGetCache().size(), nAvant);
    // A number the module does not carry loads nothing.
    CSystemColoredImage m(KLL_pstGetMyModuleInfo(), 7000, c.acl);
    EXPECT_EQ(m.pbyGetBitmap(), nullptr);
}

TEST(SystemColoredImage, Fabrique) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    kvchampessai::CPeintreActif clPeintre;
    CSysImagePNTFactory& f = CSysImagePNTFactory::s_clGet();
    const size_t nAvant = f.nGetNbImages();
    const STCouleurs c(0), d(1);
    int bCree = -1;
    CSysImagePNT* p1 = f.pclChargeImage(7519, c.acl, &bCree);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(bCree, 1);
    EXPECT_EQ(p1->piGetImage()->nGetLargeurImage(), 22);
    CSysImagePNT* p2 = f.pclChargeImage(7519, c.acl, &bCree);
    EXPECT_EQ(p2, p1);
    EXPECT_EQ(bCree, 0);
    CSysImagePNT* p3 = f.pclChargeImage(7519, d.acl, &bCree);
    EXPECT_NE(p3, p1);
    EXPECT_EQ(f.nGetNbImages(), nAvant + 2);
    // Given back with other colours: nothing.
    f.LibereImage(7519, d.acl, p1);
    EXPECT_EQ(f.nGetNbImages(), nAvant + 2);
    f.LibereImage(7519, c.acl, p1);
    f.LibereImage(7519, c.acl, p2);
    f.LibereImage(7519, d.acl, p3);
    EXPECT_EQ(f.nGetNbImages(), nAvant);
    EXPECT_EQ(f.pclChargeImage(7000, c.acl, &bCree), nullptr);
}

// Library thumb kinds attach the module's bitmaps; a two-state bitmap gives
// the thumb half its width.
TEST(SystemColoredImage, CurseursDuPotar) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    kvchampessai::CPeintreActif clPeintre;
    void* pv = nullptr;
    ASSERT_EQ(CPotar::hResCreateInstance(&pv), 0);
    auto* p = dynamic_cast<CPotar*>(static_cast<CObjet*>(pv));
    ASSERT_NE(p, nullptr);
    const size_t nAvant = CSysImagePNTFactory::s_clGet().nGetNbImages();
    p->SetLibCursor_KV(2);
    EXPECT_EQ(p->pclGetCurseur()->nGetNumeroBitmap(), 7518u);
    EXPECT_TRUE(p->pclGetCurseur()->bGetDeuxEtat());
    EXPECT_EQ(p->pclGetCurseur()->nGetLargeur(), 11);
    EXPECT_EQ(p->pclGetCurseur()->nGetHauteur(), 20);
    p->SetLibCursor_KV(1);
    EXPECT_EQ(p->pclGetCurseur()->nGetNumeroBitmap(), 0u);
    EXPECT_EQ(p->pclGetCurseur()->piGetImage(), nullptr);
    EXPECT_EQ(CSysImagePNTFactory::s_clGet().nGetNbImages(), nAvant);
    static_cast<CObjet*>(pv)->nRelease();
}

}  // namespace essai_image_systeme
