// Captions: a text drawn in a zone with a font. This is the measuring core
// that the caption class grows from: the font description, the zone, the
// multi-line and rich-text settings, and the rectangle a text needs in the
// caption's font (_GetNeededRect), measured through the context's painter.
#pragma once

#include "base/platform/WinGDI.h"
#include "gui/draw/Police.h"

class CInfoDessin;

class CLibelle {
public:
    explicit CLibelle(IContextePolice* piContexte = nullptr) : m_clPolice(piContexte) {}

    // ---- Font
    void GetPoliceLibelle(tagLOGFONTW* pst) const;
    void SetPoliceLibelle(const tagLOGFONTW& st);
    const CPolice& clGetPolice() const { return m_clPolice; }

    // ---- Settings
    void SetZone(const tagRECT& r) { m_rZone = r; }
    const tagRECT& rGetZone() const { return m_rZone; }
    // Multi-line captions break at line ends and wrap words in the zone's
    // width; single-line ones lay the whole text on one line.
    void SetMultiLigne(bool b) { m_bMultiLigne = b; }
    bool bGetMultiLigne() const { return m_bMultiLigne; }
    // A caption holding rich text is measured by its rich-text layout, not here.
    void SetRTFFlag(bool b) { m_bRTF = b; }
    bool bGetRTFFlag() const { return m_bRTF; }

    // ---- Measuring
    // The rectangle the text needs in the caption's font, from the zone's
    // top-left corner. Multi-line: CR LF, CR and LF each end a line, and
    // words wrap at the zone's width when it has one. False, with an empty
    // rectangle at the zone's corner, when the context has no painter or
    // the painter cannot measure. The two integers are not used here.
    bool _GetNeededRect(const CInfoDessin& clInfo, const wchar_t* pszTexte, tagRECT* pRect, int nReserve1 = 0,
                        int nReserve2 = 0) const;

private:
    CPolice m_clPolice;
    tagRECT m_rZone{};
    bool m_bMultiLigne = false;
    bool m_bRTF = false;
};
