// The flat exports of the module as plain functions: the counted start and
// stop, the unpacking of packed texts, the objects they hand out and the
// list of matrix sizes against the buffer size they publish.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "barcodes/exports/ExportsBARC.h"
#include "barcodes/objet/CodeBarre.h"
#include "base/abi/ICodeBarre.h"
#include "barcodes/testing/FixtureBARC.h"
#include "barcodes/testing/PaquetRespack.h"
#include "base/component/KLLComposante.h"
#include "base/resources/accesdllres.h"

namespace {

using ExportsBARC = CFixtureBARC;

TEST_F(ExportsBARC, StartAndStopAreCounted) {
    DLLRES_Term();
    ASSERT_EQ(BARC_nNbDemarrage(), 0);
    EXPECT_TRUE(bExternalInitLibrary(nullptr));
    EXPECT_TRUE(DLLRES_bEstInitialise());
    // A second start does not set the resources up again.
    DLLRES_Term();
    EXPECT_TRUE(bExternalInitLibrary(nullptr));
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

// A symbology standing for Data Matrix: its list of sizes is the 24 square
// and 6 rectangular sizes (or a list too long for the published buffer).
int gnTailleListe = 30;
class CSymbologieListe final : public CCodeBarreBase {
public:
    explicit CSymbologieListe(CReglagesCodeBarre* p) : CCodeBarreBase(p) {}
    unsigned int vnGetOptionsMask() override { return 0x1234; }
    int vnGenereSequence() override { return 0; }
    int vnGetRectangleMin(int& w, int& h) override {
        w = h = 10;
        return 0;
    }
    int _vnUpdateDimensions() override { return 0; }
    int _vnDessineBarres(IPeintre*, double) override { return 0; }
    int vnGetPossibleMatrixDimensions(CTString* ps) override {
        static const int anCarres[] = {10, 12, 14, 16, 18, 20, 22, 24, 26, 32, 36, 40,
                                       44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144};
        static const int anRect[][2] = {{8, 18}, {8, 32}, {12, 26}, {12, 36}, {16, 36}, {16, 48}};
        ps->Vide();
        for (int i = 0; i < gnTailleListe; i++) {
            wchar_t sz[32];
            if (i < 24) swprintf(sz, 32, L"%ls%d*%d", i ? L"\r\n" : L"", anCarres[i], anCarres[i]);
            else if (i < 30) swprintf(sz, 32, L"\r\n%d*%d", anRect[i - 24][0], anRect[i - 24][1]);
            else swprintf(sz, 32, L"\r\n%d*%d", 1000 + i, 1000 + i);
            ps->Add(sz);
        }
        return 0;
    }
};
CCodeBarreBase* pclFabriqueListe(int eType, CReglagesCodeBarre* p) {
    return eType == CB_DATAMATRIX ? new CSymbologieListe(p) : nullptr;
}

TEST_F(ExportsBARC, ObjectsOfTheExportsBelongToTheCaller) {
    // An unknown type still hands out the object, its last error set.
    void* pObjet = nullptr;
    const tagRECT rc = {0, 0, 200, 100};
    EXPECT_EQ(nInit(&pObjet, 99, L"978207036024", &rc, 0, 0, 0), BARC_ERR_TYPE_NON_DISPONIBLE);
    ASSERT_NE(pObjet, nullptr);
    EXPECT_NE(std::wstring(pszGetLastErrorMessage(pObjet)), L"");
    EXPECT_NE(nSetRatio(pObjet, 2.5), 0);
    Release(pObjet);
    // So does a read-back, and an empty picture is refused without reading it.
    pObjet = nullptr;
    EXPECT_EQ(pszLire(&pObjet, CB_DATAMATRIX, nullptr, 0, 0, 0, 0), nullptr);
    ASSERT_NE(pObjet, nullptr);
    Release(pObjet);
    // A null object answers the error; null out-pointers are refused.
    EXPECT_EQ(nSetRowWidth(nullptr, 3), BARC_ERR_TYPE_NON_DISPONIBLE);
    EXPECT_EQ(pszGetLastErrorMessage(nullptr), nullptr);
    Release(nullptr);
    EXPECT_EQ(nInit(nullptr, 3, L"1", &rc, 0, 0, 0), BARC_ERR_TYPE_NON_DISPONIBLE);
    // Proxy 1: two independent objects; other numbers give nothing.
    auto* p1 = static_cast<ICodeBarre*>(KLL_pQueryOtherProxy(1));
    auto* p2 = static_cast<ICodeBarre*>(KLL_pQueryOtherProxy(1));
    ASSERT_NE(p1, nullptr);
    EXPECT_NE(p1, p2);
    EXPECT_EQ(p1->nGetVersion(), 8);
    EXPECT_EQ(p1->nGetDllNum_OBSOLETE(), 40);
    p1->Release();
    p2->Release();
    EXPECT_EQ(KLL_pQueryOtherProxy(2), nullptr);
}

TEST_F(ExportsBARC, MatrixSizesFitThePublishedBuffer) {
    CCodeBarre::s_SetFabriqueSymbologie(pclFabriqueListe);
    wchar_t szListe[BARC_TAILLE_DIMENSIONS_MATRICE + 8];
    wmemset(szListe, L'#', BARC_TAILLE_DIMENSIONS_MATRICE + 8);
    gnTailleListe = BARC_NB_DIMENSIONS_MATRICE_MAX;
    ASSERT_EQ(nGetTypePossibleMatrixDimensions(szListe, CB_DATAMATRIX), 0);
    const std::wstring s = szListe;
    EXPECT_EQ(s.rfind(L"10*10\r\n12*12", 0), 0u) << s;
    EXPECT_EQ(s.substr(s.size() - 7), L"\r\n16*48");
    EXPECT_LT(s.size(), static_cast<size_t>(BARC_TAILLE_DIMENSIONS_MATRICE));
    EXPECT_EQ(nGetTypeOptionsMask(CB_DATAMATRIX), 0x1234);

    // A list longer than the published size is refused, the buffer untouched.
    gnTailleListe = 80;
    wmemset(szListe, L'#', BARC_TAILLE_DIMENSIONS_MATRICE + 8);
    EXPECT_NE(nGetTypePossibleMatrixDimensions(szListe, CB_DATAMATRIX), 0);
    EXPECT_EQ(szListe[0], L'#');
    // An unknown type answers the error and leaves the buffer untouched.
    EXPECT_EQ(nGetTypePossibleMatrixDimensions(szListe, 99), BARC_ERR_TYPE_NON_DISPONIBLE);
    EXPECT_EQ(szListe[0], L'#');
    EXPECT_EQ(nGetTypeOptionsMask(99), BARC_ERR_TYPE_NON_DISPONIBLE);
    CCodeBarre::s_SetFabriqueSymbologie(nullptr);
}

}  // namespace
