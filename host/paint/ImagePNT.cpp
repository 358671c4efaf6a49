#include "host/paint/ImagePNT.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>

#include "host/paint/PaintApi.h"

namespace kvpnt {

uint32_t CImagePNT::Release() {
    const uint32_t n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

bool CImagePNT::bAvecTransparence() {
    if (!m_image.hasAlphaChannel()) return false;
    for (int y = 0; y < m_image.height(); ++y)
        for (int x = 0; x < m_image.width(); ++x)
            if (qAlpha(m_image.pixel(x, y)) != 255) return true;
    return false;
}

bool CImagePNT::bChargeDepuisBuffer(const void* pData, int nTaille, int, int) {
    if (!pData || nTaille <= 0) return false;
    // The announced size is checked before anything is decoded: Qt sets no
    // limit on what it allocates.
    QByteArray aby = QByteArray::fromRawData(static_cast<const char*>(pData), nTaille);
    QBuffer tampon(&aby);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    const QSize taille = lecteur.size();
    if (!taille.isValid() || !bTailleAcceptable(taille.width(), taille.height())) return false;
    QImage image;
    if (!lecteur.read(&image) || !bTailleAcceptable(image.width(), image.height())) return false;
    m_image = std::move(image);
    return true;
}

}  // namespace kvpnt
