#include "host/paint/PolicePNT.h"

#include <QtCore/QHash>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <cmath>
#include <cstring>
#include <mutex>

#include "host/paint/PeintreBase.h"
#include "host/paint/QtApplication.h"

namespace kvpnt {

bool bFaceInstallee(const QString& sFace) {
    if (sFace.isEmpty() || !bAssureApplicationQt()) return false;
    // Asking the font database builds the list of every family: a text
    // measured or drawn asks for its face, so the answers are kept. The
    // process adds no font of its own, so an answer does not change.
    static std::mutex s_mutex;
    static QHash<QString, bool> s_tabReponses;
    std::lock_guard<std::mutex> verrou(s_mutex);
    auto it = s_tabReponses.constFind(sFace);
    if (it != s_tabReponses.constEnd()) return it.value();
    const bool b = QFontDatabase().families().contains(sFace, Qt::CaseSensitive);
    // Face names may come from the application's texts: the table stays small.
    if (s_tabReponses.size() >= 256) s_tabReponses.clear();
    s_tabReponses.insert(sFace, b);
    return b;
}

namespace {
QString sFaceQt(const tagLOGFONTW& st) {
    size_t n = 0;
    while (n < LF_FACESIZE - 1 && st.lfFaceName[n]) ++n;
    return QString::fromWCharArray(st.lfFaceName, static_cast<int>(n));
}
}  // namespace

std::string sFaceUtf8(const tagLOGFONTW& stLogFont) { return sFaceQt(stLogFont).toStdString(); }

CPolicePNT::CPolicePNT() {
    std::memset(&m_stLogFont, 0, sizeof(m_stLogFont));
    m_stLogFont.lfHeight = -12;
    m_stLogFont.lfWeight = 400;
}

uint32_t CPolicePNT::Release() {
    const uint32_t n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

void CPolicePNT::SetLogFontIPolice(const tagLOGFONTW* pstLogFont) {
    if (!pstLogFont) return;
    m_stLogFont = *pstLogFont;
    m_stLogFont.lfFaceName[LF_FACESIZE - 1] = 0;
    m_bQFont = false;
}

void CPolicePNT::GetLogFontIPolice(tagLOGFONTW* pstLogFont) {
    if (pstLogFont) *pstLogFont = m_stLogFont;
}

int CPolicePNT::nGetHauteurPixels() const {
    const int64_t h = std::llabs(static_cast<int64_t>(m_stLogFont.lfHeight));
    const double d = (h == 0 ? 12.0 : static_cast<double>(h)) * m_dEchelle;
    return std::max(1, static_cast<int>(std::lround(std::min(d, 4096.0))));
}

QString CPolicePNT::sGetFace() const {
    const QString s = sFaceQt(m_stLogFont);
    return bFaceInstallee(s) ? s : QString::fromLatin1(FACE_DE_SECOURS);
}

QFont CPolicePNT::clGetQFont() const {
    if (m_bQFont) return m_clQFont;
    QFont f(sGetFace());
    f.setPixelSize(nGetHauteurPixels());
    const int w = m_stLogFont.lfWeight;
    f.setWeight(w >= 700 ? QFont::Bold : w >= 600 ? QFont::DemiBold : w >= 500 ? QFont::Medium
                : (w > 0 && w <= 300) ? QFont::Light : QFont::Normal);
    f.setItalic(m_stLogFont.lfItalic != 0);
    f.setUnderline(m_stLogFont.lfUnderline != 0);
    f.setStrikeOut(m_stLogFont.lfStrikeOut != 0);
    // Smoothed only when the description asks for it (antialiased or
    // ClearType quality), so that text pixels stay crisp and predictable.
    const bool bLisse = m_stLogFont.lfQuality == 4 || m_stLogFont.lfQuality == 5;
    f.setStyleStrategy(bLisse ? QFont::PreferAntialias : QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    m_clQFont = f;
    m_bQFont = true;
    return f;
}

tagLOGFONTW stLogFontDe(IPolice* piPolice) {
    tagLOGFONTW st;
    if (auto* p = dynamic_cast<CPolicePNT*>(piPolice)) return p->stGetLogFont();
    CPolicePNT* pDefaut = new CPolicePNT;
    st = pDefaut->stGetLogFont();
    pDefaut->Release();
    if (piPolice) piPolice->GetLogFontIPolice(&st);
    return st;
}

namespace {
// Builds the font of any IPolice through a temporary of ours.
template <typename F>
auto Avec(IPolice* piPolice, F f) {
    if (auto* p = dynamic_cast<CPolicePNT*>(piPolice)) return f(*p);
    CPolicePNT* p = new CPolicePNT;
    if (piPolice) {
        const tagLOGFONTW st = stLogFontDe(piPolice);
        p->SetLogFontIPolice(&st);
        p->SetEchelleDPIIPolice(piPolice->dGetEchelleDPIIPolice());
    }
    auto r = f(*p);
    p->Release();
    return r;
}
}  // namespace

int nHauteurPixelsDe(IPolice* piPolice) {
    return Avec(piPolice, [](CPolicePNT& p) { return p.nGetHauteurPixels(); });
}

QFont clQFontDe(IPolice* piPolice) {
    return Avec(piPolice, [](CPolicePNT& p) { return p.clGetQFont(); });
}

bool CPolicePNT::bGetMetriques(IPeintre* piPeintre, int* pnHauteur, int* pnInterligneInterne) {
    CPeintreBase* pPeintre = pPeintreDe(piPeintre);
    if (pPeintre && pPeintre->eGetRendu() == RENDU_ENREGISTREMENT) {
        // The recording painter's text model: one pixel height per line.
        if (pnHauteur) *pnHauteur = nGetHauteurPixels();
        if (pnInterligneInterne) *pnInterligneInterne = 0;
        return true;
    }
    if (!bAssureApplicationQt()) return false;
    QFontMetrics fm(clGetQFont());
    if (pnHauteur) *pnHauteur = fm.height();
    // The part of the ascent above the character height.
    if (pnInterligneInterne) *pnInterligneInterne = std::max(0, fm.ascent() + fm.descent() - nGetHauteurPixels());
    return true;
}

}  // namespace kvpnt
