// Compares an offscreen grab with a reference image of a folder (the
// control areas' tests/golden; gui/champ/tests/golden is KV_GOLDEN_PATH):
// per channel at most 8 apart, and at most 1 % of the pixels differing.
// KV_ECRIT_GOLDEN=1 writes the grab as the new reference instead (the test
// then checks nothing else).
#pragma once
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace kvchampessai {

// False when the reference was written instead of compared.
inline bool bCompareAuGoldenDans(const QImage& image, const char* pszDossier, const char* pszFichier) {
    const std::string sChemin = std::string(pszDossier) + "/" + pszFichier;
    const char* pszEcrit = std::getenv("KV_ECRIT_GOLDEN");
    if (pszEcrit && std::string(pszEcrit) == "1") {
        EXPECT_TRUE(image.save(QString::fromStdString(sChemin), "PNG"));
        return false;
    }
    QImage reference(QString::fromStdString(sChemin));
    EXPECT_FALSE(reference.isNull()) << sChemin;
    reference = reference.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(reference.size(), image.size());
    if (reference.size() != image.size()) return true;
    int nDifferents = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y), b = reference.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            if (d > 8) ++nDifferents;
        }
    EXPECT_LE(nDifferents, image.width() * image.height() / 100) << nDifferents << " pixels differ";
    return true;
}

#ifdef KV_GOLDEN_PATH
inline bool bCompareAuGolden(const QImage& image, const char* pszFichier) {
    return bCompareAuGoldenDans(image, KV_GOLDEN_PATH, pszFichier);
}
#endif

}  // namespace kvchampessai
