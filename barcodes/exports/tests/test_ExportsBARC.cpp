// The flat exports of the module as plain functions: the counted start and
// stop, the unpacking of packed texts, and the answers of the exports that
// need a bar-code object while this build has none.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "barcodes/exports/ExportsBARC.h"
#include "barcodes/testing/FixtureBARC.h"
#include "barcodes/testing/PaquetRespack.h"
#include "base/component/KLLComposante.h"
#include "base/resources/accesdllres.h"

namespace {

using ExportsBARC = CFixtureBARC;

TEST_F(ExportsBARC, StartAndStopAreCounted) {
    DLLRES_Term();
    ASSERT_EQ(BARC_nNbDemarrage(), 0);
    EXPECT_TRUE(bExternalInitLibrary());
    EXPECT_TRUE(DLLRES_bEstInitialise());
    // A second start does not set the resources up again.
    DLLRES_Term();
    EXPECT_TRUE(bExternalInitLibrary());
    EXPECT_FALSE(DLLRES_bEstInitialise());
    EXPECT_EQ(BARC_nNbDemarrage(), 2);
    DLLRES_bInit(nullptr, 0);
    // Only the matching last stop ends the module.
    ExternalTermLibrary();
    EXPECT_TRUE(DLLRES_bEstInitialise());
    ExternalTermLibrary();
    EXPECT_FALSE(DLLRES_bEstInitialise());
    EXPECT_EQ(BARC_nNbDemarrage(), 0);
    // A stop without a start changes nothing.
    ExternalTermLibrary();
    EXPECT_EQ(BARC_nNbDemarrage(), 0);
    DLLRES_bInit(nullptr, 0);
}

TEST_F(ExportsBARC, UnpacksWhatThePackerPacked) {
    const std::string sLong = "Le code-barres « EAN-13 » est généré : 978-2-07-036024-5, ¿qué? ~^`\x01";
    const auto paquets = PaquetsRespack(KV_RESPACK_PATH, {{1, sLong}, {2, "x"}});
    ASSERT_EQ(paquets.size(), 2u);
    const std::vector<uint8_t>& p = paquets.at(1);

    char sz[256];
    int n = sizeof(sz);
    ASSERT_EQ(nStringDeCompress(sz, &n, p.data(), static_cast<int>(p.size())), BARC_DECOMPRESSE_OK);
    EXPECT_EQ(std::string(sz), sLong);
    EXPECT_EQ(n, static_cast<int>(sLong.size()));

    // Cut at the capacity, terminated; the length of the whole text.
    char szCourt[8];
    memset(szCourt, 'Z', sizeof(szCourt));
    n = 5;
    ASSERT_EQ(nStringDeCompress(szCourt, &n, p.data(), static_cast<int>(p.size())), BARC_DECOMPRESSE_COUPE);
    EXPECT_EQ(std::string(szCourt), sLong.substr(0, 4));
    EXPECT_EQ(szCourt[5], 'Z') << "nothing written past the capacity";
    EXPECT_EQ(n, static_cast<int>(sLong.size()));

    // Malformed inputs: a zero byte in a group, bad arguments.
    std::vector<uint8_t> vCorrompu = p;
    vCorrompu[0] = 0;
    n = sizeof(sz);
    EXPECT_EQ(nStringDeCompress(sz, &n, vCorrompu.data(), static_cast<int>(vCorrompu.size())),
              BARC_DECOMPRESSE_INVALIDE);
    n = sizeof(sz);
    EXPECT_EQ(nStringDeCompress(sz, &n, p.data(), -1), BARC_DECOMPRESSE_INVALIDE);
    EXPECT_EQ(nStringDeCompress(sz, nullptr, p.data(), 2), BARC_DECOMPRESSE_INVALIDE);
    n = 0;
    EXPECT_EQ(nStringDeCompress(sz, &n, p.data(), 2), BARC_DECOMPRESSE_INVALIDE);
    // An empty text.
    n = sizeof(sz);
    EXPECT_EQ(nStringDeCompress(sz, &n, nullptr, 0), BARC_DECOMPRESSE_OK);
    EXPECT_STREQ(sz, "");
}

TEST_F(ExportsBARC, WithoutBarCodeObjectsTheExportsAnswerTypeNotAvailable) {
    void* pObjet = reinterpret_cast<void*>(1);
    EXPECT_EQ(nInit(&pObjet, 3, L"978207036024", nullptr, 0, 0, 0), BARC_ERR_TYPE_NON_DISPONIBLE);
    EXPECT_EQ(pObjet, nullptr);
    pObjet = reinterpret_cast<void*>(1);
    const int anPixels[4] = {};
    EXPECT_EQ(pszLire(&pObjet, 3, anPixels, 2, 2, 0, 0), nullptr);
    EXPECT_EQ(pObjet, nullptr);
    wchar_t szListe[BARC_TAILLE_DIMENSIONS_MATRICE];
    wmemset(szListe, L'#', BARC_TAILLE_DIMENSIONS_MATRICE);
    EXPECT_EQ(nGetTypePossibleMatrixDimensions(szListe, 99), BARC_ERR_TYPE_NON_DISPONIBLE);
    EXPECT_EQ(szListe[0], L'#') << "buffer untouched";
    EXPECT_EQ(nGetTypeOptionsMask(99), BARC_ERR_TYPE_NON_DISPONIBLE);
    EXPECT_EQ(pszGetLastErrorMessage(nullptr), nullptr);
    Release(nullptr);
    // Proxy 1 (the bar-code object) is not there yet; others never are.
    EXPECT_EQ(KLL_pQueryOtherProxy(2), nullptr);
}

}  // namespace
