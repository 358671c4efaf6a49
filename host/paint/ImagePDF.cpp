#include "host/paint/ImagePDF.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <QByteArray>
#include <QSizeF>
#include <poppler-qt5.h>

#include "host/services/HostImages.h"

namespace kvpnt {
namespace {

// Poppler reports every defect of a damaged document on stderr; the
// failure itself is what the caller gets.
void SansMessagePoppler(const QString&, const QVariant&) {}

// The document over a copy of the bytes (it reads them as long as it
// lives); null with a message when it cannot be read or is locked.
std::unique_ptr<Poppler::Document> pOuvre(const void* pData, size_t nTaille, QByteArray& aby,
                                          CErreurImage& clErreur) {
    static const bool bMuet = [] {
        Poppler::setDebugErrorFunction(SansMessagePoppler, QVariant());
        return true;
    }();
    (void)bMuet;
    if (!bEstPDF(pData, nTaille) || nTaille > size_t(INT32_MAX)) {
        clErreur = {kvhost::PNTERR_AUCUNE_DONNEE, L"Document PDF illisible : aucune donnée."};
        return nullptr;
    }
    aby = QByteArray(static_cast<const char*>(pData), int(nTaille));
    std::unique_ptr<Poppler::Document> p(Poppler::Document::loadFromData(aby));
    if (!p || p->isLocked()) {
        clErreur = {kvhost::PNTERR_IMAGE_ILLISIBLE,
                    p ? L"Document PDF protégé par un mot de passe." : L"Document PDF illisible."};
        return nullptr;
    }
    p->setRenderHint(Poppler::Document::Antialiasing, true);
    p->setRenderHint(Poppler::Document::TextAntialiasing, true);
    return p;
}

bool bTailles(Poppler::Document& clDocument, std::vector<QSize>& aTailles, CErreurImage& clErreur, double dEchelle,
              int nLargeurMax, int nHauteurMax) {
    aTailles.clear();
    if (!(dEchelle > 0) || !std::isfinite(dEchelle)) dEchelle = 1.0;
    const int nNb = std::min(clDocument.numPages(), NB_FRAMES_MAX);
    int64_t nPixels = 0;
    for (int i = 0; i < nNb; ++i) {
        std::unique_ptr<Poppler::Page> pPage(clDocument.page(i));
        if (!pPage) break;
        // Points (1/72 inch) to pixels at 96 dpi times the scale.
        const QSizeF clPoints = pPage->pageSizeF();
        const double dLargeur = clPoints.width() * 96.0 * dEchelle / 72.0;
        const double dHauteur = clPoints.height() * 96.0 * dEchelle / 72.0;
        if (!(dLargeur >= 0.5 && dHauteur >= 0.5 && dLargeur < 1e9 && dHauteur < 1e9)) {
            CFormatsImage::bTailleAcceptable(0, 0, clErreur);
            break;
        }
        const QSize clTaille = CFormatsImage::clTailleReduite(
            QSize(int(std::lround(dLargeur)), int(std::lround(dHauteur))), nLargeurMax, nHauteurMax);
        if (!CFormatsImage::bTailleAcceptable(clTaille.width(), clTaille.height(), clErreur)) break;
        nPixels += int64_t(clTaille.width()) * clTaille.height();
        if (nPixels > CFormatsImage::PIXELS_MAX) break;
        aTailles.push_back(clTaille);
    }
    if (aTailles.empty()) {
        if (clErreur.nCode == 0) clErreur = {kvhost::PNTERR_IMAGE_ILLISIBLE, L"Document PDF illisible : aucune page."};
        return false;
    }
    return true;
}

bool bRend(Poppler::Document& clDocument, int nPage, const QSize& clTaille, QImage& clImage, CErreurImage& clErreur) {
    std::unique_ptr<Poppler::Page> pPage(nPage >= 0 && nPage < clDocument.numPages() ? clDocument.page(nPage)
                                                                                       : nullptr);
    const QSizeF clPoints = pPage ? pPage->pageSizeF() : QSizeF();
    if (!pPage || clPoints.width() <= 0 || clPoints.height() <= 0 ||
        !CFormatsImage::bTailleAcceptable(clTaille.width(), clTaille.height(), clErreur)) {
        if (clErreur.nCode == 0) clErreur = {kvhost::PNTERR_IMAGE_ILLISIBLE, L"Document PDF : page absente."};
        return false;
    }
    // The resolution that gives the size asked.
    const double dX = clTaille.width() * 72.0 / clPoints.width(), dY = clTaille.height() * 72.0 / clPoints.height();
    QImage cl = pPage->renderToImage(dX, dY, 0, 0, clTaille.width(), clTaille.height());
    if (cl.isNull() || !CFormatsImage::bTailleAcceptable(cl.width(), cl.height(), clErreur)) {
        if (clErreur.nCode == 0) clErreur = {kvhost::PNTERR_IMAGE_ILLISIBLE, L"Document PDF : page illisible."};
        return false;
    }
    clImage = std::move(cl).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return !clImage.isNull();
}

}  // namespace

bool bEstPDF(const void* pData, size_t nTaille) {
    return pData && nTaille >= 4 && std::memcmp(pData, "%PDF", 4) == 0;
}

bool bTaillesPagesPDF(const void* pData, size_t nTaille, std::vector<QSize>& aTailles, CErreurImage& clErreur,
                      double dEchelle, int nLargeurMax, int nHauteurMax) {
    aTailles.clear();
    QByteArray aby;
    std::unique_ptr<Poppler::Document> p = pOuvre(pData, nTaille, aby, clErreur);
    return p && bTailles(*p, aTailles, clErreur, dEchelle, nLargeurMax, nHauteurMax);
}

bool bRendPagePDF(const void* pData, size_t nTaille, int nPage, const QSize& clTaille, QImage& clImage,
                  CErreurImage& clErreur) {
    QByteArray aby;
    std::unique_ptr<Poppler::Document> p = pOuvre(pData, nTaille, aby, clErreur);
    return p && bRend(*p, nPage, clTaille, clImage, clErreur);
}

bool bLitPagesPDF(const void* pData, size_t nTaille, std::vector<CFrameImage>& aPages, CErreurImage& clErreur,
                  double dEchelle, int nLargeurMax, int nHauteurMax) {
    aPages.clear();
    QByteArray aby;
    std::unique_ptr<Poppler::Document> p = pOuvre(pData, nTaille, aby, clErreur);
    std::vector<QSize> aTailles;
    if (!p || !bTailles(*p, aTailles, clErreur, dEchelle, nLargeurMax, nHauteurMax)) return false;
    for (size_t i = 0; i < aTailles.size(); ++i) {
        CFrameImage st;
        if (!bRend(*p, int(i), aTailles[i], st.clImage, clErreur)) break;
        aPages.push_back(std::move(st));
    }
    return !aPages.empty();
}

}  // namespace kvpnt
