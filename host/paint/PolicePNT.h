// The painter's fonts: an IPolice holding a LOGFONTW and a DPI scale, and
// its QFont. A face that is not installed (exact family match) is drawn as
// DejaVu Sans, so that pixels do not depend on what the machine has.
#pragma once
#include <QtGui/QFont>
#include <atomic>
#include <string>

#include "base/abi/IPeintre.h"
#include "base/platform/WinGDI.h"

namespace kvpnt {

constexpr const char* FACE_DE_SECOURS = "DejaVu Sans";

// Whether a face of exactly that name is installed.
bool bFaceInstallee(const QString& sFace);

class CPolicePNT final : public IPolice {
public:
    CPolicePNT();
    uint32_t AddRef() override { return ++m_nRef; }
    uint32_t Release() override;
    void SetLogFontIPolice(const tagLOGFONTW* pstLogFont) override;
    void GetLogFontIPolice(tagLOGFONTW* pstLogFont) override;
    void SetEchelleDPIIPolice(double dEchelle) override {
        m_dEchelle = dEchelle > 0 ? dEchelle : 1.0;
        m_bQFont = false;
    }
    double dGetEchelleDPIIPolice() override { return m_dEchelle; }
    bool bGetMetriques(IPeintre* piPeintre, int* pnHauteur, int* pnInterligneInterne) override;

    const tagLOGFONTW& stGetLogFont() const { return m_stLogFont; }
    // The character height in pixels at the scale (12 for a height of 0).
    int nGetHauteurPixels() const;
    // The face drawn: the LOGFONT's when installed, else DejaVu Sans.
    QString sGetFace() const;
    // The rotation, degrees counter-clockwise.
    double dGetAngle() const { return m_stLogFont.lfEscapement / 10.0; }
    // Built once per description and scale: every text drawn or measured
    // asks for it, and the face lookup behind it is costly.
    QFont clGetQFont() const;

private:
    ~CPolicePNT() = default;
    tagLOGFONTW m_stLogFont;
    double m_dEchelle = 1.0;
    mutable QFont m_clQFont;
    mutable bool m_bQFont = false;
    std::atomic<uint32_t> m_nRef{1};
};

// The face name of a LOGFONTW as UTF-8 (at most 31 characters).
std::string sFaceUtf8(const tagLOGFONTW& stLogFont);

// What the painters read of any IPolice (null: the default font): its
// description, its character height in pixels at its scale, and its QFont.
tagLOGFONTW stLogFontDe(IPolice* piPolice);
int nHauteurPixelsDe(IPolice* piPolice);
QFont clQFontDe(IPolice* piPolice);

}  // namespace kvpnt
