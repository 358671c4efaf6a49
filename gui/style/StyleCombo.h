// The combo-box style: an edit style for the combo itself, plus an edit
// style for its input part, a list style for its drop-down list, the
// drop-down button frame and the arrow colour. Its record is the edit
// record of the combo, then a 6001 marker and the rest; an older record
// stops after the edit record.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "gui/habillage/Cadre.h"
#include "gui/style/StyleListe.h"
#include "gui/style/StyleSaisie.h"

class CFenCommun;
class CKVBuffer;

class CStyleCombo : public CStyleSaisie {
public:
    // The word after the edit record that announces the rest of the record.
    static constexpr uint32_t nMARQUE = 6001;

    // On its own edit part: the input frame in style 5 with edges from the
    // system button colour and no inner reduction of the caption frame. The
    // input part: caption frame and input frame in style 1, no inner
    // reduction, no caption. The list part: no caption, caption frame in
    // style 2 with black edges, inner frame in style 1. The drop-down button
    // frame in style 14 in the system button colour; arrows in the text colour.
    explicit CStyleCombo(IContextePolice* piContexte = nullptr);
    CStyleCombo(const CStyleCombo&) = delete;
    CStyleCombo& operator=(const CStyleCombo&) = delete;
    // Both parts released.
    ~CStyleCombo() override;

    // ---- Virtual operations replaced ----
    // Its own flag, then the list part's and the input part's.
    void SetUseXPTheme(int b) override;
    // On itself and on the input part.
    void SetCouleurFondSaisie(CCouleur cl) override;
    // The edit style's Init, then the input part's and the list part's.
    void Init(CFenCommun* pclChamp) override;
    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The edit style's frames, the input part's, the list part's, then the
    // drop-down button frame.
    void vVisiteToutCadre(IVisiteurCadre* piVisiteur) override;
    // The edit style's, then those of both parts.
    void _vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) override;
    void _vVisitePoliceHorsLibelle(IVisiteurPolice* piVisiteur) override;

    // ---- Parts ----
    CStyleSaisie& clGetStyleSaisie() { return *m_pclSaisie; }
    const CStyleSaisie& clGetStyleSaisie() const { return *m_pclSaisie; }
    CStyleListe& clGetStyleListe() { return *m_pclListe; }
    const CStyleListe& clGetStyleListe() const { return *m_pclListe; }
    CCadre& clGetCadreBoutonDD() { return m_clCadreBouton; }
    const CCadre& clGetCadreBoutonDD() const { return m_clCadreBouton; }
    CCouleur clGetCouleurFleche() const { return m_clCouleurFleche; }
    void SetCouleurFleche(CCouleur cl) { m_clCouleurFleche = cl; }

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleCombo&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleCombo&);

    CStyleSaisie* m_pclSaisie;  // counted, one reference held
    CStyleListe* m_pclListe;    // counted, one reference held
    uint32_t m_nReserveCombo = 0;
    CCadre m_clCadreBouton;
    CCouleur m_clCouleurFleche = CCouleur::SysTexte;
    [[maybe_unused]] int32_t m_anMots[4] = {0, 1, 0, 0};
};

// The record: the edit record of the combo (with its base record), u32
// marker 6001, the input part's edit record, the list part's list record,
// u32 reserved word, the drop-down button frame, the arrow colour.
//
// Reading: after the edit record, a word other than 6001 (or the buffer's
// end) is left to the next reader and nothing more is read. A part that
// fails ends the record with its error and the reader at the buffer's end.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleCombo& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleCombo& clStyle);
