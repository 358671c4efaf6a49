// The calendar style: one caption frame with overrides per kind of day and
// per zone of a calendar (13), the navigation buttons' frame, the images of
// the previous and next buttons and the two image styles a calendar draws
// its button and background images with. The calendar's view lays the day
// frames over each other to compose each day's look. Its record follows
// the base style record (version 13107 written, any read).
//
// Also here: the readers that consume and drop the style records of the
// agenda, planning and Gantt controls, which this module does not have;
// each begins with the calendar record.
#pragma once
#include <cstdint>

#include "base/gdi/StyleImage.h"
#include "base/strings/Tstring.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/style/Style.h"

class CKVBuffer;

class CStyleCalendrier : public CStyle {
public:
    // Whether the application migrates its descriptions to the new form
    // (the application object's bEnModeMigreVersNouveau); the window part
    // installs it, since this folder cannot see the application object.
    // Without it: not migrating.
    using PFN_MODE_MIGRE = bool (*)();
    static void s_SetModeMigreVersNouveau(PFN_MODE_MIGRE pfn);
    // The one installed, or null.
    static PFN_MODE_MIGRE s_pfnGetModeMigreVersNouveau();

    // The day and zone frames, in declared order.
    enum ECadreJour : int32_t {
        CADRE_JOUR = 0,           // every day, the first layer
        CADRE_LIGNE_IMPAIRE,      // days of rows 1, 3, 5
        CADRE_LIGNE_PAIRE,        // days of rows 0, 2, 4
        CADRE_SAMEDI,
        CADRE_DIMANCHE,
        CADRE_FERIE,              // public holidays
        CADRE_HORS_BORNE,         // days outside the bounds
        CADRE_AUTRE_MOIS,         // days of the previous and next months
        CADRE_AUJOURDHUI,
        CADRE_SELECTION,
        CADRE_BOUTON_AUJOURDHUI,  // the Today button
        CADRE_NOM_JOUR,           // the header row of day letters
        CADRE_TITRE,              // the month title and the navigation zone
        NB_CADRE_JOUR
    };

    static constexpr uint32_t nVERSION = 13107;
    // The colour word written in the reserved place: the unset colour.
    static constexpr uint32_t nCOULEUR_RESERVEE = 0xFBADC0DEu;

    // Every frame on the font context (which may be null), with the defaults.
    explicit CStyleCalendrier(IContextePolice* piContexte = nullptr);
    CStyleCalendrier(const CStyleCalendrier&) = delete;
    CStyleCalendrier& operator=(const CStyleCalendrier&) = delete;
    ~CStyleCalendrier() override;

    // ---- Virtual operations of the base, replaced ----
    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's frames, then the 13 day and zone frames in order, then the
    // navigation-button frame.
    void vVisiteToutCadre(IVisiteurCadre* piVisiteur) override;

    // The 13 frames, the navigation-button frame and the two image names;
    // not the base style, not the image styles.
    void CopieFrom(const CStyleCalendrier& cl);

    // ---- Members ----
    CCadreLibelleAvecSurcharge& clGetCadreJour(ECadreJour e) { return *m_apclCadres[e]; }
    const CCadreLibelleAvecSurcharge& clGetCadreJour(ECadreJour e) const { return *m_apclCadres[e]; }
    CCadreLibelle& clGetCadreBoutonParcourt() { return m_clBoutonParcourt; }
    const CCadreLibelle& clGetCadreBoutonParcourt() const { return m_clBoutonParcourt; }
    void SetImageSuivant(const wchar_t* psz) { m_sImageSuivant = psz ? psz : L""; }
    void SetImagePrecedent(const wchar_t* psz) { m_sImagePrecedent = psz ? psz : L""; }
    const wchar_t* pszGetImageSuivant() const { return pszTexte(m_sImageSuivant); }
    const wchar_t* pszGetImagePrecedent() const { return pszTexte(m_sImagePrecedent); }
    CStyleImageLocal& clGetStyleImageBouton() { return m_clStyleImageBouton; }
    CStyleImageLocal& clGetStyleImageFond() { return m_clStyleImageFond; }

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleCalendrier&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleCalendrier&);
    static const wchar_t* pszTexte(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }
    void _InitDefauts();

    CCadreLibelleAvecSurcharge m_clJour;
    CCadreLibelleAvecSurcharge m_clLigneImpaire;
    CCadreLibelleAvecSurcharge m_clLignePaire;
    CCadreLibelleAvecSurcharge m_clSamedi;
    CCadreLibelleAvecSurcharge m_clDimanche;
    CCadreLibelleAvecSurcharge m_clFerie;
    CCadreLibelleAvecSurcharge m_clHorsBorne;
    CCadreLibelleAvecSurcharge m_clAutreMois;
    CCadreLibelleAvecSurcharge m_clAujourdhui;
    CCadreLibelleAvecSurcharge m_clSelection;
    CCadreLibelleAvecSurcharge m_clBoutonAujourdhui;
    CCadreLibelleAvecSurcharge m_clNomJour;
    CCadreLibelleAvecSurcharge m_clTitre;
    CCadreLibelle m_clBoutonParcourt;
    CTString m_sImageSuivant;
    CTString m_sImagePrecedent;
    CStyleImageLocal m_clStyleImageBouton;
    CStyleImageLocal m_clStyleImageFond;
    // The 13 frames by ECadreJour.
    CCadreLibelleAvecSurcharge* m_apclCadres[NB_CADRE_JOUR];
};

// The record, after the base record: u32 version 13107, u32 size (from
// itself to the end, patched), the day, selection, today, Saturday, Sunday,
// out-of-range, other-month, odd-row and even-row frames, the title's
// caption, the weekday-names caption frame, the navigation-button frame,
// the Today button's caption frame, the holiday frame, the next and
// previous button images, u32 reserved 0, the colour 0xFBADC0DE, then the
// Today-button, weekday-names and title frames in full.
//
// Reading takes any version: the holiday frame from 13102 on, the images
// from 13103, the reserved pair from 13104, the three full frames from
// 13105. Up to 13105, outside migration, the old title, weekday and Today
// parts go into their frames (else they are read and dropped); up to 13106
// the weekday-names frame then imposes both alignments. A non-zero size
// skips what a newer writer added. A record cut short or overrun: 10011
// with the reader at the buffer's end.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleCalendrier& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleCalendrier& clStyle);

// The style records of control kinds this module does not have, read and
// dropped; each ends with u32 ignored, u32 tail size (from its own start),
// the tail skipped once its size is checked against the bytes left:
// - the agenda's: a calendar record, then its tail;
// - the planning's: an agenda record, then its tail;
// - the Gantt chart's (the table style reads it): a planning record, then its tail.
// A record cut short or overrun: 10011 with the reader at the buffer's end.
void _DeSerializeStyleAgendaDansLeVide(CKVBuffer& clBuffer);
void _DeSerializeStylePlanningDansLeVide(CKVBuffer& clBuffer);
void DeSerializeStlyeGanttDansLeVide(CKVBuffer& clBuffer);
