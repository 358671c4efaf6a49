#include "host/paint/ImagePDF.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include <QByteArray>
#include <QSizeF>
#include <poppler-qt5.h>

#include "host/services/HostImages.h"

// Present when a sanitizer runtime is linked: its death callback (a
// fuzzer's, which saves the input as a crash) is the parent's, not the
// child's.
extern "C" void __sanitizer_set_death_callback(void (*)()) __attribute__((weak));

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

// The memory a page's drawing may take beyond the page's own bitmap:
// poppler's intermediate bitmaps, masks and decoded streams, which a
// damaged document can make gigabytes large.
constexpr rlim_t nMEMOIRE_RENDU = rlim_t(512) << 20;

// The process's private writable memory now (VmData, bytes), 0 when unknown.
rlim_t nMemoireDonnees() {
    std::ifstream e("/proc/self/status");
    std::string s;
    while (std::getline(e, s))
        if (s.rfind("VmData:", 0) == 0) return rlim_t(std::strtoull(s.c_str() + 7, nullptr, 10)) << 10;
    return 0;
}

enum class ERendu { Fait, Memoire, Echec };

// The page drawn in a child process whose memory is bounded (RLIMIT_DATA:
// what it has at the fork plus the page's bitmap and nMEMOIRE_RENDU), the
// pixels handed back through a shared mapping made beforehand; the parent
// waits for the child's end. A drawing past the bound ends the child
// (poppler's allocation fails) and the page is refused; this process's own
// memory is never touched by it.
ERendu eRendEnfant(Poppler::Page& clPage, double dX, double dY, const QSize& clTaille, QImage& clImage) {
    const size_t nOctets = size_t(clTaille.width()) * size_t(clTaille.height()) * 4;
    void* pPartage = ::mmap(nullptr, nOctets, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (pPartage == MAP_FAILED) return ERendu::Memoire;
    const rlim_t nBorne = nMemoireDonnees() + rlim_t(nOctets) * 3 + nMEMOIRE_RENDU;
    std::fflush(nullptr);
    const pid_t nPid = ::fork();
    if (nPid == 0) {
        // The child: no handler of the parent's (a fuzzer's, a sanitizer's)
        // reports its failure as the parent's, and nothing of it is shown.
        for (int nSignal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL}) ::signal(nSignal, SIG_DFL);
        if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
        if (FILE* f = std::freopen("/dev/null", "w", stderr)) (void)f;
        const rlimit stBorne{nBorne, nBorne};
        int nCode = 2;
        if (::setrlimit(RLIMIT_DATA, &stBorne) == 0) {
            try {
                QImage cl = clPage.renderToImage(dX, dY, 0, 0, clTaille.width(), clTaille.height());
                if (!cl.isNull() && cl.size() == clTaille) {
                    cl = std::move(cl).convertToFormat(QImage::Format_ARGB32_Premultiplied);
                    if (!cl.isNull()) {
                        for (int y = 0; y < cl.height(); ++y)
                            std::memcpy(static_cast<uint8_t*>(pPartage) + size_t(y) * size_t(cl.width()) * 4,
                                        cl.constScanLine(y), size_t(cl.width()) * 4);
                        nCode = 0;
                    }
                }
            } catch (const std::bad_alloc&) {
                nCode = 3;
            } catch (...) {
                nCode = 2;
            }
        }
        ::_exit(nCode);
    }
    ERendu e = ERendu::Echec;
    if (nPid > 0) {
        int nStatut = 0;
        pid_t n;
        do n = ::waitpid(nPid, &nStatut, 0);
        while (n < 0 && errno == EINTR);
        if (n == nPid && WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0) {
            QImage cl(clTaille, QImage::Format_ARGB32_Premultiplied);
            if (!cl.isNull()) {
                for (int y = 0; y < cl.height(); ++y)
                    std::memcpy(cl.scanLine(y), static_cast<const uint8_t*>(pPartage) + size_t(y) * size_t(cl.width()) * 4,
                                size_t(cl.width()) * 4);
                clImage = std::move(cl);
                e = ERendu::Fait;
            }
        } else if (n == nPid && ((WIFEXITED(nStatut) && WEXITSTATUS(nStatut) != 2) ||
                                 (WIFSIGNALED(nStatut) && WTERMSIG(nStatut) == SIGABRT))) {
            // Ended by its bound: an allocation refused (std::bad_alloc, a
            // sanitizer's report, poppler's abort when out of memory).
            e = ERendu::Memoire;
        }
    }
    ::munmap(pPartage, nOctets);
    return e;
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
    switch (eRendEnfant(*pPage, dX, dY, clTaille, clImage)) {
        case ERendu::Fait: return true;
        case ERendu::Memoire:
            clErreur = {kvhost::PNTERR_TAILLE_IMAGE, L"Document PDF : page trop lourde à dessiner."};
            return false;
        case ERendu::Echec: break;
    }
    clErreur = {kvhost::PNTERR_IMAGE_ILLISIBLE, L"Document PDF : page illisible."};
    return false;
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
