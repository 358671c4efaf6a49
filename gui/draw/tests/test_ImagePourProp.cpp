// The image property: loading on demand through the window's hook, a failed
// load not retried until the name changes, the name as a property and a
// stored string.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IImagePNT.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/draw/ImagePourProp.h"
#include "host/services/HostServices.h"

namespace {

int g_nAppels = 0;
std::wstring g_sDernier;

// Loads "bon.png" as an empty image of the stand-in; refuses any other name.
IImagePNT* piCharge(CFenCommun*, const wchar_t* pszNom, int n1, int n2) {
    ++g_nAppels;
    g_sDernier = pszNom;
    EXPECT_EQ(n1, 1);
    EXPECT_EQ(n2, -1);
    if (g_sDernier != L"bon.png") return nullptr;
    auto* pi = static_cast<IMainPnt*>(kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
    if (!pi) return nullptr;
    IImagePNT* piImage = pi->piCreeImageVide();
    pi->ReleaseMainPnt();
    return piImage;
}

TEST(ImagePourProp, ChargementALaDemande) {
    CImagePourProp::ms_pfnChargeImagePNT = piCharge;
    auto* pclFenetre = reinterpret_cast<CFenCommun*>(&g_nAppels);  // opaque to the property
    g_nAppels = 0;
    {
        CImagePourProp p;
        p.SetParentPourChargement(pclFenetre);
        EXPECT_EQ(p.pclGetImagePNT(), nullptr);  // no name: no load
        EXPECT_EQ(g_nAppels, 0);
        p.SetNomImage(L"mauvais.png");
        EXPECT_EQ(p.pclGetImagePNT(), nullptr);
        EXPECT_TRUE(p.bEchecChargement());
        EXPECT_EQ(p.pclGetImagePNT(), nullptr);  // not retried
        EXPECT_EQ(g_nAppels, 1);
        // Another name loads on the next request.
        p.SetNomImage(L"bon.png");
        EXPECT_FALSE(p.bEchecChargement());
        IImagePNT* pi = p.pclGetImagePNT();
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(g_nAppels, 2);
        EXPECT_EQ(g_sDernier, L"bon.png");
        // The same name keeps the image.
        p.SetNomImage(L"bon.png");
        EXPECT_EQ(p.pclGetImagePNT(), pi);
        EXPECT_EQ(g_nAppels, 2);
        EXPECT_FALSE(p._bCharge(pclFenetre, 0));
        EXPECT_FALSE(p._bCharge(nullptr, 1));  // frees the image, no window
        EXPECT_TRUE(p._bCharge(pclFenetre, 1));
        EXPECT_EQ(g_nAppels, 3);

        CImagePourProp q;
        q.clGetStyle().SetMode(IMG_MODE_ETIRE);
        p.CopieFrom(q);  // an empty name frees the image
        EXPECT_EQ(p.clGetStyle().eGetMode(), IMG_MODE_ETIRE);
        EXPECT_TRUE(!p.pszGetNomImage() || !p.pszGetNomImage()[0]);
        EXPECT_EQ(p.pclGetImagePNT(), nullptr);
        p.SetNomImage(L"bon.png");
        EXPECT_NE(p.pclGetImagePNT(), nullptr);
    }  // the loaded image is released with the property (ASan checks)
    CImagePourProp::ms_pfnChargeImagePNT = nullptr;
}

TEST(ImagePourProp, NomEnProprieteEtEnregistrement) {
    CImagePourProp p;
    CAny v;
    v.SetPSTRX(L"fond.png");
    p.SetProp_NomImage(v);
    EXPECT_STREQ(p.pszGetNomImage(), L"fond.png");
    CAny r;
    p.GetProp_NomImage(&r);
    EXPECT_EQ(r.nGetTypeCode(), 110);
    CKVBuffer b;
    b << p;
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CImagePourProp q;
    b >> q;
    EXPECT_STREQ(q.pszGetNomImage(), L"fond.png");
    EXPECT_EQ(b.nGetOffset(), b.nGetSize());
}

}  // namespace
