#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "barcodes/exports/ExportsBARC.h"
#include "barcodes/maxicode/CodeMaxiCode.h"
#include "barcodes/qr/CodeQRCode.h"
#include "barcodes/testing/PeintureEssai.h"
#include "base/abi/ICodeBarre.h"
#include "base/gdi/Brosse.h"
#include "base/testing/PeerTool.h"

namespace {

// The module's own symbologies, painted on a recording painter or on
// off-screen raster painters saved as PNG.
class SymbologiesQR : public barcessai::CTestPeinture {};

using barcessai::sLarge;

std::vector<std::string> vLignesQR(const std::string& s) {
    std::vector<std::string> v;
    size_t debut = 0;
    while (debut < s.size()) {
        size_t fin = s.find('\n', debut);
        if (fin == std::string::npos) fin = s.size();
        v.push_back(s.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return v;
}

// The texts a reader printed, one per symbol.
std::multiset<std::string> msTextes(const std::string& sSortie, const std::string& sPrefixe) {
    std::multiset<std::string> ms;
    for (const std::string& sLigne : vLignesQR(sSortie)) {
        const size_t n = sLigne.find(sPrefixe);
        if (n != std::string::npos) ms.insert(sLigne.substr(n + sPrefixe.size()));
    }
    return ms;
}

// ZXingReader: a line 'Text: "..."' per symbol read.
std::multiset<std::string> msTextesZXing(const std::string& sSortie) {
    std::multiset<std::string> ms;
    for (const std::string& sLigne : vLignesQR(sSortie)) {
        if (sLigne.rfind("Text:", 0) != 0) continue;
        const size_t n = sLigne.find('"'), m = sLigne.rfind('"');
        if (n != std::string::npos && m > n) ms.insert(sLigne.substr(n + 1, m - n - 1));
    }
    return ms;
}

}  // namespace

// HELLO WORLD through the flat export, painted and read by both readers.
TEST_F(SymbologiesQR, PremierResultatVisible) {
    void* p = nullptr;
    const tagRECT rc = {16, 16, 16 + 23 * 4, 16 + 23 * 4};
    ASSERT_EQ(nInit(&p, CB_QRCODE, L"HELLO WORLD", &rc, 0, 0, 0), 0);
    auto* pi = static_cast<ICodeBarre*>(p);
    const std::string sFichier = m_sDossier + "/hello.png";
    ASSERT_TRUE(bPeintPNG(pi, 23 * 4 + 32, sFichier));
    Release(p);
    std::string sZbar, sZXing;
    if (!bPeerCommande("zbarimg -q " + sFichier, sZbar)) GTEST_SKIP() << "zbarimg is not available";
    EXPECT_EQ(sZbar, "QR-Code:HELLO WORLD\n");
    ASSERT_TRUE(bPeerCommande("ZXingReader -bytes " + sFichier, sZXing));
    EXPECT_EQ(sZXing, "HELLO WORLD");
}

// Every version at every level, read back by both readers in one call each;
// Kanji (Shift-JIS) and accented (UTF-8) texts as well.
TEST_F(SymbologiesQR, VersionsEtNiveauxRelus) {
    std::vector<std::string> asFichiers;
    std::multiset<std::string> msAttendus;
    std::string sLettres;
    for (int i = 0; i < 3000; ++i) sLettres += static_cast<char>('a' + (i * 7 + i / 26) % 26);
    for (int v = 1; v <= 40; ++v)
        for (int l = 0; l < 4; ++l) {
            // Just over the previous version's room: this version is chosen.
            int n = 1;
            if (v > 1) {
                const CQRVersion prec(v - 1);
                n = prec.nGetTotalCodewords() - prec.nGetTotaleECCodewordsForLevel(static_cast<EQRCodeErrorLevel>(l)) - 2;
            }
            char szTete[16];
            std::snprintf(szTete, sizeof szTete, "v%02dl%d", v, l);
            std::string s = std::string(szTete) + sLettres.substr(0, static_cast<size_t>(std::max(0, n - 5)));
            void* p = nullptr;
            const int nModule = 2, nCote = (17 + 4 * v + 2) * nModule;
            const tagRECT rc = {4 * nModule, 4 * nModule, 4 * nModule + nCote, 4 * nModule + nCote};
            ASSERT_EQ(nInit(&p, CB_QRCODE, sLarge(s).c_str(), &rc, 0, 0, 0), 0);
            auto* pi = static_cast<ICodeBarre*>(p);
            ASSERT_EQ(pi->nSetErrorCorrectionLevel(l), 0);
            int nLignes = 0, nColonnes = 0;
            pi->GetMatrixDimensions(&nLignes, &nColonnes);
            EXPECT_EQ(nLignes, 17 + 4 * v) << s.substr(0, 6);
            const std::string sFichier = m_sDossier + "/" + szTete + ".png";
            ASSERT_TRUE(bPeintPNG(pi, nCote + 8 * nModule, sFichier));
            Release(p);
            asFichiers.push_back(sFichier);
            msAttendus.insert(s);
        }
    // zbar guesses Shift-JIS for the UTF-8 accents (its own fault): the
    // accented text is left to ZXing.
    std::multiset<std::string> msZbar = msAttendus;
    struct STexte {
        std::wstring w;
        std::string sUTF8;
        bool bZbar;
    };
    for (const STexte& t : {STexte{L"\u65E5\u672C\u8A9E\u30C6\u30AD\u30B9\u30C8", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88",
                                    true},
                            STexte{L"Caf\u00E9 cr\u00E8me br\u00FBl\u00E9e", "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e",
                                    false}}) {
        void* p = nullptr;
        const tagRECT rc = {12, 12, 12 + 27 * 3, 12 + 27 * 3};
        ASSERT_EQ(nInit(&p, CB_QRCODE, t.w.c_str(), &rc, 0, 0, 0), 0);
        const std::string sFichier = m_sDossier + "/texte" + std::to_string(asFichiers.size()) + ".png";
        ASSERT_TRUE(bPeintPNG(static_cast<ICodeBarre*>(p), 27 * 3 + 24, sFichier));
        Release(p);
        asFichiers.push_back(sFichier);
        msAttendus.insert(t.sUTF8);
        if (t.bZbar) msZbar.insert(t.sUTF8);
    }
    std::string sListe;
    for (const auto& s : asFichiers) sListe += " " + s;
    std::string sZbar, sZXing;
    if (!bPeerCommande("zbarimg -q" + sListe, sZbar)) GTEST_SKIP() << "zbarimg is not available";
    std::multiset<std::string> msLusZbar = msTextes(sZbar, "QR-Code:");
    msLusZbar.erase(msLusZbar.lower_bound("Caf"), msLusZbar.lower_bound("Cag"));
    EXPECT_EQ(msLusZbar, msZbar);
    ASSERT_TRUE(bPeerCommande("ZXingReader -ispure -format QRCode" + sListe, sZXing));
    const std::multiset<std::string> msLusZXing = msTextesZXing(sZXing);
    std::vector<std::string> vEcarts;
    std::set_symmetric_difference(msLusZXing.begin(), msLusZXing.end(), msAttendus.begin(), msAttendus.end(),
                                  std::back_inserter(vEcarts));
    EXPECT_TRUE(vEcarts.empty()) << sHex(vEcarts.empty() ? "" : vEcarts[0]) << " " << vEcarts.size();
}

TEST_F(SymbologiesQR, OctetsDeLaValeur) {
    struct Cas {
        const wchar_t* psz;
        std::string sHexa;
    };
    for (const Cas& c : {Cas{L"ABC", "414243"}, Cas{L"\u00E9", "c3a9"}, Cas{L"\u65E5\u672C", "93fa967b"},
                         Cas{L"\u65E5\u00E9", "e697a5c3a9"}}) {
        barcessai::CReglagesEssai r;
        CCodeQRCode q(&r);
        q.nSetChaine(c.psz);
        CKLBIN b;
        q.__nGenerateBitStream(&b);
        EXPECT_EQ(sHex(std::string(reinterpret_cast<const char*>(b.pGetData()), static_cast<size_t>(b.nGetSize()))),
                  c.sHexa);
    }
    // Too long for version 40: error 36 with its message.
    barcessai::CReglagesEssai r;
    CCodeQRCode q(&r);
    const std::wstring sLong(3000, L'a');
    q.nSetChaine(sLong.c_str());
    EXPECT_EQ(q.vnGenereSequence(), 36);
    EXPECT_NE(std::wstring(r.pszErreur()), L"");
}

// The centre picture: proportion 10 on 25 modules of 4 px leaves a 31 x 31
// picture at offset 34 and the modules of columns and rows 8 to 16 out; the
// vertical option turns it by -90 degrees about its centre.
TEST_F(SymbologiesQR, ImageAuCentre) {
    setenv(kvpnt::ENV_RENDU, "raster", 1);
    IPeintre* piSource = piMain()->piCreePeintreHorsEcran(40, 40, 0, 0);
    setenv(kvpnt::ENV_RENDU, "enregistrement", 1);
    ASSERT_NE(piSource, nullptr);
    IImagePNT* piImage = piSource->piGetImageSurface();
    piSource->Release();
    ASSERT_NE(piImage, nullptr);
    for (unsigned nOptions : {0u, static_cast<unsigned>(CB_OPT_VERTICAL)}) {
        m_asJournal.clear();
        barcessai::CReglagesEssai r;
        CCodeQRCode q(&r);
        // 20 bytes at level L: version 2, 25 modules; 27 x 4 px with the quiet zone.
        const tagRECT rc = {0, 0, 108, 108};
        const unsigned nOpt = nOptions | CB_OPT_ALIGNH_GAUCHE | CB_OPT_ALIGNV_HAUT;
        q.SetOptions(nOpt);
        ASSERT_EQ(q.nSetChaine(L"abcdefghijklmnopqrst"), 0);
        ASSERT_EQ(q.vnGenereSequence(), 0);
        ASSERT_EQ(q.nGetTaille(), 25);
        ASSERT_EQ(q.nCalculateDimensions(rc, nOpt), 0);
        ASSERT_EQ(q.m_nLargeurBarre, 4);
        ASSERT_EQ(q.vnSetImage(piImage), 0);
        ASSERT_EQ(q.vnSetProportionImage(10), 0);
        IPeintre* pi = piPeintre();
        ASSERT_NE(pi, nullptr);
        ASSERT_EQ(q.vnDessine(pi, 0), 0);
        pi->Release();
        const auto asImages = asLignes("DessineImage");
        const auto asModules = asLignes("RemplitRectangle");
        ASSERT_EQ(asImages.size(), 1u);
        ASSERT_FALSE(asModules.empty());
        // The finders cover three corners: the modules' top-left is the symbol's.
        int x0 = 1 << 30, y0 = 1 << 30, xi = 0, yi = 0, wi = 0, hi = 0;
        for (const std::string& s : asModules) {
            int x = 0, y = 0;
            ASSERT_EQ(std::sscanf(s.c_str() + s.rfind(' ') + 1, "%d,%d", &x, &y), 2);
            x0 = std::min(x0, x), y0 = std::min(y0, y);
        }
        ASSERT_EQ(std::sscanf(asImages[0].c_str() + asImages[0].rfind(' ') + 1, "%d,%d,%d,%d", &xi, &yi, &wi, &hi), 4);
        // Turned, the picture keeps its place from the symbol's other edge: 100 - 34 - 31.
        EXPECT_EQ(std::vector<int>({xi - x0, yi - y0, wi, hi}), std::vector<int>({34, nOptions ? 35 : 34, 31, 31}))
            << asImages[0];
        // No module drawn inside the picture's 9 x 9 modules.
        for (const std::string& s : asLignes("RemplitRectangle")) {
            int x = 0, y = 0, w = 0, h = 0;
            const size_t n = s.rfind(' ');
            ASSERT_EQ(std::sscanf(s.c_str() + n + 1, "%d,%d,%d,%d", &x, &y, &w, &h), 4) << s;
            const int i = (x - x0) / 4, j = (y - y0) / 4;
            EXPECT_FALSE(i >= 8 && i <= 16 && j >= 8 && j <= 16) << s;
        }
        const auto asTransfos = asLignes("SetTransformation");
        if (nOptions == 0) {
            EXPECT_TRUE(asTransfos.empty());
        } else {
            ASSERT_EQ(asTransfos.size(), 1u);
            EXPECT_EQ(asLignes("SauveEtat").size(), 1u);
            EXPECT_EQ(asLignes("RestaureEtat").size(), 1u);
            // A turn by -90 degrees: x' = y + tx, y' = -x + ty.
            double m[6] = {};
            ASSERT_EQ(std::sscanf(asTransfos[0].c_str(), "SetTransformation M:%lf,%lf,%lf,%lf,%lf,%lf", &m[0], &m[1], &m[2],
                                  &m[3], &m[4], &m[5]),
                      6);
            EXPECT_NEAR(m[0], 0, 1e-9);
            EXPECT_EQ(m[1], 1);
            EXPECT_EQ(m[3], -1);
            EXPECT_NEAR(m[4], 0, 1e-9);
            // About the picture's centre: the centre stays in place.
            const double cx = xi + wi / 2.0, cy = yi + hi / 2.0;
            EXPECT_NEAR(m[0] * cx + m[1] * cy + m[2], cx, 1.0);
            EXPECT_NEAR(m[3] * cx + m[4] * cy + m[5], cy, 1.0);
        }
    }
    piImage->Release();
}

// MaxiCode through the object: a PNG that ZXing reads as a pure symbol, the
// hexagons and the three rings through the painter, nothing when too small.
TEST_F(SymbologiesQR, MaxiCodeDessineEtRelu) {
    struct Cas {
        std::wstring w;
        std::string sAttendu;
    };
    const std::vector<Cas> acas = {
        {L"HELLO MAXICODE 12345", "HELLO MAXICODE 12345"},
        {L"Mixed Case text, digits 123456789012 and more", "Mixed Case text, digits 123456789012 and more"},
    };
    std::string sListe;
    std::multiset<std::string> msAttendus;
    for (size_t i = 0; i < acas.size(); ++i) {
        void* p = nullptr;
        const tagRECT rc = {20, 20, 20 + 308, 20 + 308};
        ASSERT_EQ(nInit(&p, CB_MAXICODE, acas[i].w.c_str(), &rc, 0, 0, 0), 0);
        const std::string sFichier = m_sDossier + "/maxi" + std::to_string(i) + ".png";
        ASSERT_TRUE(bPeintPNG(static_cast<ICodeBarre*>(p), 348, sFichier));
        Release(p);
        sListe += " " + sFichier;
        msAttendus.insert(acas[i].sAttendu);
    }
    std::string sZXing;
    if (!bPeerCommande("ZXingReader -ispure -format MaxiCode" + sListe, sZXing)) GTEST_SKIP() << "ZXingReader is not available";
    EXPECT_EQ(msTextesZXing(sZXing), msAttendus) << sZXing;

    // The recording painter: hexagons and three circles; a 30 x 30 px
    // rectangle gives a unit below 0.5 and draws nothing, 31 x 31 draws.
    for (int nCote : {300, 31, 30}) {
        m_asJournal.clear();
        barcessai::CReglagesEssai r;
        CCodeMaxiCode m(&r);
        ASSERT_EQ(m.nSetChaine(L"ABC"), 0);
        ASSERT_EQ(m.vnGenereSequence(), 0);
        m.m_rcCodeBarre = {0, 0, nCote, nCote};
        IPeintre* pi = piPeintre();
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(m._vnDessineBarres(pi, 0), 0);
        pi->Release();
        EXPECT_EQ(asLignes("DessineContourEllipse").size(), nCote > 30 ? 3u : 0u) << nCote;
        EXPECT_EQ(asLignes("RemplitPolygone").empty(), nCote == 30) << nCote;
    }
    barcessai::CReglagesEssai r;
    CCodeMaxiCode m(&r);
    int w = 0, h = 0;
    m.vnGetRectangleMin(w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(63, 63));
    // That smallest square places the symbol; one pixel less does not.
    m.m_rcCodeBarre = {0, 0, w, h};
    EXPECT_EQ(m._vnUpdateDimensions(), 0);
    m.m_rcCodeBarre = {0, 0, w - 1, h - 1};
    EXPECT_NE(m._vnUpdateDimensions(), 0);
    m.nSetChaine(L"AB>C");
    EXPECT_EQ(m.vnGenereSequence(), 55);
    EXPECT_NE(std::wstring(r.pszErreur()), L"");
}

// The smallest rectangle the symbols answer holds their quiet zone at the
// smallest module width: it places the symbol, one pixel less does not.
TEST_F(SymbologiesQR, RectangleMinAvecZoneCalme) {
    barcessai::CReglagesEssai r;
    CCodeQRCode q(&r);
    ASSERT_EQ(q.nSetChaine(L"abcdefghijklmnopqrst"), 0);
    ASSERT_EQ(q.vnGenereSequence(), 0);
    ASSERT_EQ(q.nGetTaille(), 25);
    int w = 0, h = 0;
    q.vnGetRectangleMin(w, h);
    // 25 modules and one of quiet zone on each side, 2 px each.
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(54, 54));
    EXPECT_EQ(q.nCalculateDimensions(tagRECT{0, 0, w, h}, 0), 0);
    EXPECT_EQ(q.m_nLargeurBarre, 2);
    EXPECT_NE(q.nCalculateDimensions(tagRECT{0, 0, w - 1, h - 1}, 0), 0);
}
