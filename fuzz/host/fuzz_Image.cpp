// Fuzzes the painter images' loader with arbitrary bytes as a picture: the
// size check before decoding, then Qt's decoders (PNG, BMP, JPEG, GIF and
// the other formats Qt recognises). A picture that loads must be within the
// limits and convert to four channels; one that does not must say why.
// Pictures that load are also read image by image, reduced to 64 x 64.
// Bytes beginning "%PDF" go to the PDF reader (poppler), its pages
// rendered reduced to 64 x 64.
// Pictures announcing more than 2^22 pixels are only size-checked here: the
// loader accepts up to 2^28, whose buffers would slow the search without
// reaching other code.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstdlib>
#include <vector>

#include "host/paint/FormatsImage.h"
#include "host/paint/ImagePDF.h"

using kvpnt::CErreurImage;
using kvpnt::CFormatsImage;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille == 0 || nTaille > 1 << 20) return 0;
    if (kvpnt::bEstPDF(pbyDonnees, nTaille)) {
        // The pages rendered, reduced to 64 x 64: each is drawn in a child
        // process under the painter's memory bound, so a damaged page's
        // drawing cannot pass the fuzzer's.
        std::vector<kvpnt::CFrameImage> aPages;
        CErreurImage clErreur;
        if (kvpnt::bLitPagesPDF(pbyDonnees, nTaille, aPages, clErreur, 1.0, 64, 64)) {
            if (aPages.empty() || aPages.size() > size_t(kvpnt::NB_FRAMES_MAX)) abort();
            for (const kvpnt::CFrameImage& st : aPages)
                if (st.clImage.isNull() || st.clImage.width() > 64 || st.clImage.height() > 64 ||
                    st.clImage.format() != QImage::Format_ARGB32_Premultiplied)
                    abort();
        } else if (clErreur.nCode == 0 || clErreur.sMessage.empty()) {
            abort();
        }
        return 0;
    }
    {
        QByteArray clOctets = QByteArray::fromRawData(reinterpret_cast<const char*>(pbyDonnees), int(nTaille));
        QBuffer clTampon(&clOctets);
        clTampon.open(QIODevice::ReadOnly);
        QImageReader clLecteur(&clTampon);
        const QSize clTaille = clLecteur.size();
        if (clTaille.isValid() && int64_t(clTaille.width()) * clTaille.height() > (int64_t(1) << 22)) {
            CErreurImage clErreur;
            if (!CFormatsImage::bTailleAcceptable(clTaille.width(), clTaille.height(), clErreur) &&
                clErreur.sMessage.empty())
                abort();
            return 0;
        }
    }
    QImage clImage;
    CErreurImage clErreur;
    std::wstring sFormat;
    if (CFormatsImage::bChargeOctets(pbyDonnees, nTaille, clImage, clErreur, &sFormat)) {
        if (clImage.isNull() || clImage.width() > CFormatsImage::COTE_MAX ||
            clImage.height() > CFormatsImage::COTE_MAX || clImage.format() != QImage::Format_ARGB32_Premultiplied ||
            sFormat.empty())
            abort();
        (void)clImage.convertToFormat(QImage::Format_ARGB32).pixel(0, 0);
        // Every image of a picture of several (icon sizes, pages, frames):
        // each within the limits, all of them within the pixel total.
        std::vector<kvpnt::CFrameImage> aFrames;
        CErreurImage clErreurFrames;
        if (CFormatsImage::bLitFrames(pbyDonnees, nTaille, aFrames, clErreurFrames, 64, 64)) {
            int64_t nPixels = 0;
            for (const kvpnt::CFrameImage& st : aFrames) {
                if (st.clImage.isNull() || st.clImage.width() > 64 || st.clImage.height() > 64 || st.nProfondeur <= 0)
                    abort();
                nPixels += int64_t(st.clImage.width()) * st.clImage.height();
            }
            if (aFrames.empty() || aFrames.size() > size_t(kvpnt::NB_FRAMES_MAX) || nPixels > CFormatsImage::PIXELS_MAX)
                abort();
        }
    } else if (clErreur.nCode == 0 || clErreur.sMessage.empty()) {
        abort();
    }
    return 0;
}
