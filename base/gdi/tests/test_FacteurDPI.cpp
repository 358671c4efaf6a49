// Image variants by screen density: factors to classes and back, and the
// class read from the suffix of an image file name.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/gdi/FacteurDPI.h"
#include "base/testing/TestSupport.h"

TEST(FacteurDPI, FactorsAndClasses) {
    struct {
        int nClasse;
        double dFacteur;
    } const kVersFacteur[] = {{0, 1.0}, {1, 1.5}, {2, 2.0}, {3, 3.0}, {4, 4.0}, {5, 1.0}, {-1, 1.0}};
    for (const auto& c : kVersFacteur) EXPECT_EQ(DPI_dGetFacteurFromDPI(c.nClasse), c.dFacteur) << c.nClasse;

    struct {
        double dFacteur;
        int nClasse;
    } const kVersClasse[] = {
        {0.0, 0}, {-2.0, 0}, {1.0, 0}, {1.01, 1}, {1.5, 1}, {1.75, 2}, {2.0, 2}, {2.5, 3},
        {3.0, 3}, {3.5, 4},  {4.0, 4}, {4.01, 0}, {100.0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : kVersClasse) EXPECT_EQ(DPI_eGetDPIFromFacteur(c.dFacteur), c.nClasse) << c.dFacteur;
}

class FacteurDPITest : public CFixtureServices {};

TEST_F(FacteurDPITest, ClassFromFileName) {
    struct {
        const wchar_t* pszNom;
        int nClasse, nMode, nPosition;
    } const kCas[] = {
        {L"images/bouton@dpi2x.png", 2, DPI_SUFFIXE_FACTEUR, 6},
        {L"C:\\images\\bouton@dpi2x.png", 2, DPI_SUFFIXE_FACTEUR, 6},
        {L"C:\\img.d/x\\a@dpi1_5x.jpeg", 1, DPI_SUFFIXE_FACTEUR, 1},
        {L"a@dpi1x", 0, DPI_SUFFIXE_FACTEUR, 1},
        {L"a@dpi3x.png", 3, DPI_SUFFIXE_FACTEUR, 1},
        {L"a@dpi4x.png", 4, DPI_SUFFIXE_FACTEUR, 1},
        {L"a@dpi160.png", 0, DPI_SUFFIXE_NOMBRE, 1},
        {L"a@dpi240.png", 1, DPI_SUFFIXE_NOMBRE, 1},
        {L"a@dpi320.png", 2, DPI_SUFFIXE_NOMBRE, 1},
        {L"a@dpi480.png", 3, DPI_SUFFIXE_NOMBRE, 1},
        {L"a@dpi640.png", 4, DPI_SUFFIXE_NOMBRE, 1},
        // Loose: case and trailing spaces of the base name are ignored.
        {L"Logo@DPI2X .PNG", 2, DPI_SUFFIXE_FACTEUR, 4},
        // Only the last dot ends the base name.
        {L"a.b@dpi2x.tar.gz", -1, DPI_SUFFIXE_AUCUN, 3},
        {L"a.b@dpi2x.gz", 2, DPI_SUFFIXE_FACTEUR, 3},
        // The first "@" gives the position; the ending still decides.
        {L"x@y@dpi3x.png", 3, DPI_SUFFIXE_FACTEUR, 1},
        // A suffix that is not at the end of the base name.
        {L"a@dpi2xb.png", -1, DPI_SUFFIXE_AUCUN, 1},
        {L"a@dpi999.png", -1, DPI_SUFFIXE_AUCUN, 1},
        // "@" first, or none, or only in the directory part.
        {L"@dpi2x.png", -1, DPI_SUFFIXE_AUCUN, 0},
        {L"bouton.png", -1, DPI_SUFFIXE_AUCUN, -1},
        {L"dir@dpi2x/bouton.png", -1, DPI_SUFFIXE_AUCUN, -1},
        {L"dir\\x@dpi2x\\bouton.png", -1, DPI_SUFFIXE_AUCUN, -1},
        {L"", -1, DPI_SUFFIXE_AUCUN, -1},
        {nullptr, -1, DPI_SUFFIXE_AUCUN, -1},
        // An extension that carries the "@" is not part of the base name.
        {L"bouton.x@dpi2x", -1, DPI_SUFFIXE_AUCUN, -1},
    };
    for (const auto& c : kCas) {
        ESelectImageDPIModeSuffixe eMode = static_cast<ESelectImageDPIModeSuffixe>(77);
        int nPosition = 77;
        EXPECT_EQ(DPI_eGetDpiFromName(c.pszNom, &eMode, &nPosition), c.nClasse) << (c.pszNom ? c.pszNom : L"(null)");
        EXPECT_EQ(eMode, c.nMode) << (c.pszNom ? c.pszNom : L"(null)");
        EXPECT_EQ(nPosition, c.nPosition) << (c.pszNom ? c.pszNom : L"(null)");
    }
    // The outputs are optional.
    EXPECT_EQ(DPI_eGetDpiFromName(L"a@dpi2x.png"), DPI_IMAGE_2X);
}
