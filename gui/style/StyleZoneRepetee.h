// The looper's style: the table style plus the gallery's three buttons
// (previous, next, close), each a button style with an image name and a
// state count, and the background colour of the gallery's popup. Its record
// wraps the table style record in a marker and a version word.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "gui/style/StyleBouton.h"
#include "gui/style/StyleTable.h"

class CFenCommun;
class CKVBuffer;

class CStyleZoneRepetee : public CStyleTable {
public:
    static constexpr uint32_t nMARQUE = 0xA4556738u;
    static constexpr uint32_t nVERSION = 24004;

    // The gallery buttons: frame style 1 on a transparent background.
    explicit CStyleZoneRepetee(IContextePolice* piContexte = nullptr);
    CStyleZoneRepetee(const CStyleZoneRepetee&) = delete;
    CStyleZoneRepetee& operator=(const CStyleZoneRepetee&) = delete;
    ~CStyleZoneRepetee() override;

    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's count, plus this object's size unless bit 0 of the flags is set.
    int vnGetTailleStylePourDump(unsigned nFlags) override;

    CStyleBoutonAvecImage* piGetStyleBtnPrecedent() { return &m_aclBouton[0]; }
    CStyleBoutonAvecImage* piGetStyleBtnSuivant() { return &m_aclBouton[1]; }
    CStyleBoutonAvecImage* piGetStyleBtnFerme() { return &m_aclBouton[2]; }
    void SetCouleurFondPopupGalerie(CCouleur cl) { m_clCouleurFondPopup = cl; }
    CCouleur clGetCouleurFondPopupGalerie() const { return m_clCouleurFondPopup; }
    // The version of the looper part last read (0: none, the record was a
    // bare table style record).
    uint32_t nGetVersionLueZone() const { return m_nVersionLue; }

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleZoneRepetee&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleZoneRepetee&);
    void _InitStyleDefautBtn(CStyleBoutonAvecImage& cl);

    CStyleBoutonAvecImage m_aclBouton[3];
    CCouleur m_clCouleurFondPopup = CCouleur::Transparent;
    uint32_t m_nVersionLue = 0;
};

// The record: u32 marker 0xA4556738, u32 version 24004, the table style
// record, u32 tail size (from itself to the end, patched), the three button
// style records, their three image names, their three state counts, the
// popup background colour.
//
// Reading: a first word other than the marker is stepped back over and only
// a table style record is read. Otherwise the version and the table style
// record; up to 24000 nothing more; from 24001 the tail size and the three
// button styles, from 24002 the image names, from 24003 the state counts,
// from 24004 the colour; a non-zero tail size skips what a newer writer
// added. A nested record that fails, a record cut short or a tail overrun:
// the error with the reader at the buffer's end.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleZoneRepetee& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleZoneRepetee& clStyle);
