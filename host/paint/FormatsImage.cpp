/*
 * Reads pictures from a file or from memory and writes them as PNG, BMP, JPEG or GIF. Both
 * single-picture loaders open a device and share _bLit, which checks the announced size before
 * decoding and the real size after it, then reduces and converts to premultiplied ARGB32;
 * bLitFrames repeats these steps for each frame of a multi-image source. Encoding goes to an
 * in-memory buffer, through Qt or CEncodeurGif, and the file is written from it afterwards.
 * Failures return false, with a code and a message in the CErreurImage.
 */
#include "host/paint/FormatsImage.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>

#include "host/paint/EncodeurGif.h"
#include "host/services/HostImages.h"

namespace kvpnt {
namespace {

QString sVersQt(const std::wstring& s) { return QString::fromStdWString(s); }

// The text after the last dot, with ASCII letters lowered: "a/Photo.JPG" gives "jpg". A dot before
// the last slash belongs to a folder, so "a.b/photo" gives an empty string.
std::wstring sExtension(const std::wstring& sChemin) {
    const size_t nSlash = sChemin.find_last_of(L"/\\");
    const size_t nPoint = sChemin.rfind(L'.');
    if (nPoint == std::wstring::npos || (nSlash != std::wstring::npos && nPoint < nSlash)) return std::wstring();
    std::wstring s = sChemin.substr(nPoint + 1);
    for (wchar_t& c : s)
        if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
    return s;
}

// nQualite: the JPEG quality (1 to 100); -1 leaves the writer's default.
bool bEncodeQt(const QImage& clImage, const char* pszFormat, std::vector<uint8_t>& aby, CErreurImage& clErreur,
               int nQualite = -1) {
    // The writer fills a memory buffer, and aby is replaced only once the write has succeeded.
    QByteArray clOctets;
    QBuffer clTampon(&clOctets);
    clTampon.open(QIODevice::WriteOnly);
    QImageWriter clEcrivain(&clTampon, pszFormat);
    if (nQualite >= 1 && nQualite <= 100) clEcrivain.setQuality(nQualite);
    // JPEG and BMP have no alpha: the picture is flattened on white, as a
    // transparent background shows on screen, instead of on black.
    QImage clSource = clImage;
    // Flattening needs straight colours, hence ARGB32 and not its premultiplied form. The test is
    // by name, so any format other than "png" passed here loses its alpha.
    if (qstrcmp(pszFormat, "png") != 0 && clImage.hasAlphaChannel()) {
        const QImage clArgb = clImage.convertToFormat(QImage::Format_ARGB32);
        clSource = QImage(clImage.size(), QImage::Format_RGB32);
        for (int y = 0; y < clArgb.height(); y++) {
            const auto* pSrc = reinterpret_cast<const QRgb*>(clArgb.constScanLine(y));
            auto* pDst = reinterpret_cast<QRgb*>(clSource.scanLine(y));
            for (int x = 0; x < clArgb.width(); x++) {
                const int a = qAlpha(pSrc[x]);
                // Blends over white, the 127 rounding to nearest: alpha 255 gives c back, alpha 0
                // gives 255, and black at alpha 128 gives (0 + 32385 + 127) / 255 = 127.
                auto m = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
                pDst[x] = qRgb(m(qRed(pSrc[x])), m(qGreen(pSrc[x])), m(qBlue(pSrc[x])));
            }
        }
    }
    if (!clEcrivain.write(clSource)) {
        clErreur = {kvhost::PNTERR_ECRITURE_IMAGE,
                    L"Écriture de l'image impossible : " + clEcrivain.errorString().toStdWString()};
        return false;
    }
    aby.assign(clOctets.begin(), clOctets.end());
    return true;
}

}  // namespace

// Adds the error to the namespace function of the same name, which holds the test. The qualified
// call is needed because this member hides that function.
bool CFormatsImage::bTailleAcceptable(int64_t nLargeur, int64_t nHauteur, CErreurImage& clErreur) {
    if (::kvpnt::bTailleAcceptable(nLargeur, nHauteur)) return true;
    clErreur.nCode = kvhost::PNTERR_TAILLE_IMAGE;
    clErreur.sMessage = L"Taille d'image refusée : " + std::to_wstring(nLargeur) + L" x " + std::to_wstring(nHauteur) +
              L" pixels (au plus " + std::to_wstring(COTE_MAX) + L" pixels de côté et " +
              std::to_wstring(PIXELS_MAX) + L" pixels en tout).";
    return false;
}

// Reduces a size to fit both maxima with its proportions kept, and never enlarges. A maximum of 0
// or less on either side turns the limit off for both.
QSize CFormatsImage::clTailleReduite(const QSize& clTaille, int nLargeurMax, int nHauteurMax) {
    if (nLargeurMax <= 0 || nHauteurMax <= 0 || clTaille.isEmpty()) return clTaille;
    if (clTaille.width() <= nLargeurMax && clTaille.height() <= nHauteurMax) return clTaille;
    // The tighter side decides: 4000 x 3000 within 1000 x 1000 gives min(0.25, 0.333), so 1000 x
    // 750. A very thin picture, such as 10000 x 2 within 100 x 100, would round to a height of 0,
    // hence the floor of 1.
    const double d = std::min(double(nLargeurMax) / clTaille.width(), double(nHauteurMax) / clTaille.height());
    return QSize(std::max(1, int(std::lround(clTaille.width() * d))), std::max(1, int(std::lround(clTaille.height() * d))));
}

namespace {

// A decoder may give more than its header announced: what was decoded is
// brought within the maxima too.
QImage clDansLesMaxima(QImage clImage, int nLargeurMax, int nHauteurMax) {
    const QSize clTaille = CFormatsImage::clTailleReduite(clImage.size(), nLargeurMax, nHauteurMax);
    if (clTaille == clImage.size()) return clImage;
    return clImage.scaled(clTaille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// The reader must be on an open device. clImage and the optional outputs are written only after
// the last check, so a failed read leaves them as they were.
bool CFormatsImage::_bLit(QImageReader& clLecteur, const std::wstring& sSource, QImage& clImage,
                          CErreurImage& clErreur, std::wstring* psFormat, int* pnNbImages, bool* pbAlpha,
                          int nLargeurMax, int nHauteurMax) {
    // The format first: some handlers (icons) no longer recognise their
    // data once the header has been read.
    const QByteArray clFormat = clLecteur.format();
    // The announced size, read from the header alone.
    const QSize clTaille = clLecteur.size();
    // Without an announced size the limit could not be checked before decoding, so such data is
    // refused as unreadable.
    if (!clTaille.isValid()) {
        clErreur = {kvhost::PNTERR_IMAGE_ILLISIBLE,
                    L"Image illisible (" + sSource + L") : " + clLecteur.errorString().toStdWString()};
        return false;
    }
    if (!bTailleAcceptable(clTaille.width(), clTaille.height(), clErreur)) return false;
    // The frame count, from the headers (before reading moves past them).
    const int nNbImages = clLecteur.supportsAnimation() ? std::max(1, clLecteur.imageCount()) : 1;
    // The reduction is asked of the reader, so that a decoder able to scale while decoding need
    // not build the full-size picture.
    const QSize clReduite = clTailleReduite(clTaille, nLargeurMax, nHauteurMax);
    if (clReduite != clTaille) clLecteur.setScaledSize(clReduite);
    QImage clLue;
    if (!clLecteur.read(&clLue) || clLue.isNull()) {
        clErreur = {kvhost::PNTERR_IMAGE_ILLISIBLE,
                    L"Image illisible (" + sSource + L") : " + clLecteur.errorString().toStdWString()};
        return false;
    }
    // A decoder may disagree with its own header: the limit holds for what
    // was decoded too.
    if (!bTailleAcceptable(clLue.width(), clLue.height(), clErreur)) return false;
    // Taken before the conversion below, whose format has an alpha channel whatever the source
    // had.
    if (pbAlpha) *pbAlpha = clLue.hasAlphaChannel();
    // Converted in place (the decoded image has no other holder).
    clImage = clDansLesMaxima(std::move(clLue), nLargeurMax, nHauteurMax);
    clImage = std::move(clImage).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (psFormat) *psFormat = QString::fromLatin1(clFormat).toUpper().toStdWString();
    if (pnNbImages) *pnNbImages = nNbImages;
    return true;
}

bool CFormatsImage::bChargeFichier(const std::wstring& sChemin, QImage& clImage, CErreurImage& clErreur,
                                   std::wstring* psFormat, int* pnNbImages, bool* pbAlpha, int nLargeurMax,
                                   int nHauteurMax) {
    QFile clFichier(sVersQt(sChemin));
    if (!clFichier.open(QIODevice::ReadOnly)) {
        clErreur = {kvhost::PNTERR_FICHIER_IMAGE, L"Fichier image introuvable ou illisible : " + sChemin};
        return false;
    }
    QImageReader clLecteur(&clFichier);
    // The format is found from the content, not from the name.
    clLecteur.setDecideFormatFromContent(true);
    return _bLit(clLecteur, sChemin, clImage, clErreur, psFormat, pnNbImages, pbAlpha, nLargeurMax, nHauteurMax);
}

bool CFormatsImage::bChargeOctets(const void* pData, size_t nTaille, QImage& clImage, CErreurImage& clErreur,
                                  std::wstring* psFormat, int* pnNbImages, bool* pbAlpha, int nLargeurMax,
                                  int nHauteurMax) {
    // QByteArray and QBuffer count in int, so a larger block is refused along with an empty one.
    if (!pData || nTaille == 0 || nTaille > size_t(INT32_MAX)) {
        clErreur = {kvhost::PNTERR_AUCUNE_DONNEE, L"Image illisible : aucune donnée."};
        return false;
    }
    // fromRawData does not copy: pData has to stay valid until this call returns. The picture is
    // fully decoded by then and keeps no reference to it.
    const QByteArray clOctets = QByteArray::fromRawData(static_cast<const char*>(pData), int(nTaille));
    QBuffer clTampon;
    clTampon.setData(clOctets);
    clTampon.open(QIODevice::ReadOnly);
    QImageReader clLecteur(&clTampon);
    return _bLit(clLecteur, L"mémoire", clImage, clErreur, psFormat, pnNbImages, pbAlpha, nLargeurMax, nHauteurMax);
}

namespace {

// The colour depth of each entry of an icon's directory (6-byte header,
// 16 bytes an entry: width, height, colour count, reserved, planes, bit
// count, size, offset); 0 where the directory gives none.
std::vector<int> anProfondeursIcone(const uint8_t* p, size_t n) {
    // The header must read 0, 0, 1, 0 (reserved word, then type 1 for icons, little-endian);
    // anything else gives an empty list.
    std::vector<int> an;
    if (n < 6 || p[0] != 0 || p[1] != 0 || p[2] != 1 || p[3] != 0) return an;
    const size_t nNb = size_t(p[4]) | size_t(p[5]) << 8;
    // Stops at the last entry that lies wholly within the data, whatever count the header claims.
    for (size_t i = 0; i < nNb && 6 + 16 * (i + 1) <= n; ++i) {
        const uint8_t* e = p + 6 + 16 * i;
        const int nBits = int(e[6]) | int(e[7]) << 8;
        const int nCouleurs = e[2];
        // The bit count wins when given. Otherwise the colour count decides: 2 gives 1 bit, 16
        // gives 4, any other non-zero count gives 8.
        an.push_back(nBits > 0 ? nBits : nCouleurs == 2 ? 1 : nCouleurs == 16 ? 4 : nCouleurs > 0 ? 8 : 0);
    }
    return an;
}

}  // namespace

// Reads frames until one fails or a limit is reached, and succeeds when at least one was kept.
// clErreur may then still hold the refusal of a later frame, so the return value is what tells
// success.
bool CFormatsImage::bLitFrames(const void* pData, size_t nTaille, std::vector<CFrameImage>& aFrames,
                               CErreurImage& clErreur, int nLargeurMax, int nHauteurMax) {
    aFrames.clear();
    if (!pData || nTaille == 0 || nTaille > size_t(INT32_MAX)) {
        clErreur = {kvhost::PNTERR_AUCUNE_DONNEE, L"Image illisible : aucune donnée."};
        return false;
    }
    const QByteArray clOctets = QByteArray::fromRawData(static_cast<const char*>(pData), int(nTaille));
    QBuffer clTampon;
    clTampon.setData(clOctets);
    clTampon.open(QIODevice::ReadOnly);
    QImageReader clLecteur(&clTampon);
    const bool bIcone = clLecteur.format() == "ico";
    const std::vector<int> anProfondeurs =
        bIcone ? anProfondeursIcone(static_cast<const uint8_t*>(pData), nTaille) : std::vector<int>();
    // A count of 0 or less (unknown or failed) still tries one frame.
    const int nNb = std::min(std::max(1, clLecteur.imageCount()), NB_FRAMES_MAX);
    int64_t nPixels = 0;
    for (int i = 0; i < nNb; ++i) {
        // Icons and TIFF pages are reached by number; GIF frames follow one
        // another as they are read.
        if (i > 0 && !clLecteur.jumpToImage(i) && !clLecteur.supportsAnimation()) break;
        const QSize clTaille = clLecteur.size();
        if (clTaille.isValid() && !bTailleAcceptable(clTaille.width(), clTaille.height(), clErreur)) break;
        if (clTaille.isValid()) {
            const QSize clReduite = clTailleReduite(clTaille, nLargeurMax, nHauteurMax);
            // The reader keeps its scaled size from one frame to the next. An empty QSize clears
            // it, or a small frame after a reduced one would be scaled to the earlier size.
            clLecteur.setScaledSize(clReduite != clTaille ? clReduite : QSize());
        }
        QImage clLue;
        if (!clLecteur.read(&clLue) || clLue.isNull() ||
            !bTailleAcceptable(clLue.width(), clLue.height(), clErreur))
            break;
        // PIXELS_MAX also bounds the sum over the frames, counted as decoded. The frame that
        // passes it is dropped and the earlier ones are kept.
        nPixels += int64_t(clLue.width()) * clLue.height();
        if (nPixels > PIXELS_MAX) break;
        CFrameImage st;
        // The depth comes from the icon's directory when it gives one, else from the decoded
        // image. It is read before clLue is moved away and converted, since every stored frame
        // ends up 32 bits deep.
        st.nProfondeur = size_t(i) < anProfondeurs.size() && anProfondeurs[size_t(i)] > 0 ? anProfondeurs[size_t(i)]
                                                                                         : clLue.depth();
        // Converted in place.
        st.clImage = clDansLesMaxima(std::move(clLue), nLargeurMax, nHauteurMax);
        st.clImage = std::move(st.clImage).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (st.clImage.isNull()) break;
        aFrames.push_back(std::move(st));
    }
    if (aFrames.empty()) {
        // A code already set, such as a size refusal, says more than the reader's text and is
        // kept. This relies on nCode being 0 on entry.
        if (clErreur.nCode == 0)
            clErreur = {kvhost::PNTERR_IMAGE_ILLISIBLE,
                        L"Image illisible (mémoire) : " + clLecteur.errorString().toStdWString()};
        return false;
    }
    return true;
}

bool CFormatsImage::bEncodePourChemin(const QImage& clImage, const std::wstring& sChemin, std::vector<uint8_t>& aby,
                                      CErreurImage& clErreur) {
    if (clImage.isNull()) {
        clErreur = {kvhost::PNTERR_ECRITURE_IMAGE, L"Écriture de l'image impossible : l'image est vide."};
        return false;
    }
    // The name alone picks the format; a path without an extension reaches the final error with an
    // empty one.
    const std::wstring sExt = sExtension(sChemin);
    if (sExt == L"png") return bEncodeQt(clImage, "png", aby, clErreur);
    if (sExt == L"bmp") return bEncodeQt(clImage, "bmp", aby, clErreur);
    if (sExt == L"jpg" || sExt == L"jpeg") return bEncodeQt(clImage, "jpeg", aby, clErreur);
    if (sExt == L"gif") {
        // CEncodeurGif fills only the message; the code is added here.
        if (CEncodeurGif::bEncode(clImage, aby, clErreur.sMessage)) return true;
        clErreur.nCode = kvhost::PNTERR_ECRITURE_IMAGE;
        return false;
    }
    clErreur = {kvhost::PNTERR_FORMAT_IMAGE, L"Format d'image non pris en charge : \"" + sExt + L"\" (" + sChemin +
                                                 L") ; formats possibles : png, bmp, jpg, jpeg, gif."};
    return false;
}

// The picture is encoded before the file is opened, because opening truncates it: an unknown
// extension or a failed encoding leaves an existing file untouched.
bool CFormatsImage::bSauveFichier(const QImage& clImage, const std::wstring& sChemin, CErreurImage& clErreur) {
    std::vector<uint8_t> aby;
    if (!bEncodePourChemin(clImage, sChemin, aby, clErreur)) return false;
    QFile clFichier(sVersQt(sChemin));
    // The tests run in order and stop at the first failure. flush is among them because QFile
    // buffers writes, and a full disk may show only there.
    if (!clFichier.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        clFichier.write(reinterpret_cast<const char*>(aby.data()), qint64(aby.size())) != qint64(aby.size()) ||
        !clFichier.flush()) {
        clErreur = {kvhost::PNTERR_ECRITURE_IMAGE, L"Écriture du fichier image impossible : " + sChemin};
        clFichier.close();
        return false;
    }
    clFichier.close();
    return true;
}

// PNG keeps its alpha, so the picture is not flattened.
bool CFormatsImage::bEncodePNG(const QImage& clImage, std::vector<uint8_t>& aby, CErreurImage& clErreur) {
    return bEncodeQt(clImage, "png", aby, clErreur);
}

// Chooses by number where bEncodePourChemin chooses by extension.
bool CFormatsImage::bEncodeFormat(const QImage& clImage, int nFormat, int nQualite, std::vector<uint8_t>& aby,
                                  CErreurImage& clErreur) {
    if (clImage.isNull()) {
        clErreur = {kvhost::PNTERR_ECRITURE_IMAGE, L"Écriture de l'image impossible : l'image est vide."};
        return false;
    }
    switch (nFormat) {
        case 0: return bEncodeQt(clImage, "bmp", aby, clErreur);
        // A quality outside 1 to 100 becomes 100 here, whereas a JPEG encoded by path uses the
        // writer's default.
        case 3: return bEncodeQt(clImage, "jpeg", aby, clErreur, nQualite >= 1 && nQualite <= 100 ? nQualite : 100);
        case 4:
            if (CEncodeurGif::bEncode(clImage, aby, clErreur.sMessage)) return true;
            clErreur.nCode = kvhost::PNTERR_ECRITURE_IMAGE;
            return false;
        // -1 is taken as PNG, like 1.
        case -1:
        case 1: return bEncodeQt(clImage, "png", aby, clErreur);
        default:
            clErreur = {kvhost::PNTERR_FORMAT_IMAGE, L"Format d'image non pris en charge : " + std::to_wstring(nFormat) +
                                                         L" ; formats possibles : 0 (BMP), 1 (PNG), 3 (JPEG), 4 (GIF)."};
            return false;
    }
}

}  // namespace kvpnt
