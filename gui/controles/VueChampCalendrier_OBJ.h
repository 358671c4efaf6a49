// The calendar control's view: the navigation zone (previous button, month
// title, next button), the header row of day letters, the 6 x 7 day table
// or, in month-choice mode, the 3 x 4 table of months, and the optional
// Today button. The look of each day is composed by laying the frames of
// the calendar style over each other (day frame, row, week-end, holiday,
// out of range, other month, today, the day object, selection, hover). The
// view keeps the hovered and pressed zones the controller gives it, and
// answers the controller's hit tests. Everything draws through the
// drawing context's painter.
#pragma once
#include <cstdint>

#include "base/gdi/StyleImage.h"
#include "base/strings/Tstring.h"
#include "gui/champ/VueChamp_QT.h"
#include "gui/controles/ChampCalendrier.h"
#include "gui/controles/IVueChampCalendrier.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/style/StyleCalendrier.h"

class CInfoDessin;
class IImagePNT;
class IPlageDessinPlanningAgenda;
class IStyleAgOuPlParCellulePourVue;

// What every calendar-like view shares: the scratch frame a day's look is
// composed in, and the composition itself.
class CVueChampCalendrier_Commun {
public:
    CVueChampCalendrier_Commun();
    virtual ~CVueChampCalendrier_Commun();
    CVueChampCalendrier_Commun(const CVueChampCalendrier_Commun&) = delete;
    CVueChampCalendrier_Commun& operator=(const CVueChampCalendrier_Commun&) = delete;

    // ---- Virtual operations, in slot order ----
    // The title shows month and year, so day labels never carry the month.
    virtual bool _vbMoisEtAnneeVisibleDansTitre() { return true; }
    // Applied to the working frame once the day frame was copied into it.
    virtual void _vSurchargeStyleJourModeCalendrier(CCadreLibelleAvecSurcharge* /*pclCadre*/) {}

    // The look of a day of that row in that state: the layers laid over the
    // day frame. The caller owns one reference on the answer (the working
    // frame itself when no layer made a new object); null without a style.
    CCadreLibelleAvecSurcharge* _pclGetOrCreateStyleJourFromInfoJour(CChampCalendrier* pclCalendrier, int nLigne,
                                                                    const CChampCalendrier::stINFOJOUR& stInfo);
    // The day frame with one zone frame (title, weekday names, Today
    // button) laid over it; one reference for the caller; null without a
    // style. *pbNouveau tells whether a new object was made.
    CCadreLibelleAvecSurcharge* _pclGetStyleZone(CChampCalendrier* pclCalendrier, CStyleCalendrier::ECadreJour eCadre,
                                                 bool* pbNouveau = nullptr);

protected:
    // The day frame copied into the working frame, on the control's font
    // context; the working frame, or null without a style.
    CCadreLibelleAvecSurcharge* _pclInitCadreTravail(CChampCalendrier* pclCalendrier);

    CCadreLibelleAvecSurcharge m_clCadreTravail;
};

class CVueChampCalendrier_OBJ : public CVueChamp_QT,
                                public virtual IVueChampCalendrier,
                                protected CVueChampCalendrier_Commun {
public:
    using CVueChampCalendrier_Commun::_pclGetOrCreateStyleJourFromInfoJour;

    // The calendar may be null: the view then draws nothing.
    explicit CVueChampCalendrier_OBJ(CChampCalendrier* pclCalendrier);
    // Releases the images it loaded.
    ~CVueChampCalendrier_OBJ() override;
    CVueChampCalendrier_OBJ(const CVueChampCalendrier_OBJ&) = delete;
    CVueChampCalendrier_OBJ& operator=(const CVueChampCalendrier_OBJ&) = delete;

    // ---- Casts and back-end answers ----
    IVueChamp* vpiGetVueChamp() override { return static_cast<CVueChamp_QT*>(this); }
    IVueChampCalendrier* vpiGetVueChampCalendrier() override { return this; }
    CVueChampCalendrier_OBJ* vpclGetVueChampCalendrier_OBJ() override { return this; }
    bool vbAffichageQT() override { return false; }
    bool vbDoubleBuffer() override { return true; }
    // The button images load again at their next use.
    void vOnStyleChange() override;
    // The base's handling, then the whole control repainted.
    void _vOnModifModele(eVUEMODIF eCode, unsigned nFlags, long nData) override;
    void vDessinClientAt(const CInfoDessin& clDessin) override;

    // ---- IVueChampCalendrier ----
    // The day's cell repainted when the property changes the look and the
    // day is shown in the displayed month.
    void vOnModifPropJour(int nPropriete, const CDateCalendrier& clJour, intptr_t nValeur) override;
    void vSetZoneSurvol(EZoneChamp eZone, const CDateCalendrier& clDate) override;
    void vSetZoneCliquee(EZoneChamp eZone, const CDateCalendrier& clDate) override;
    // Closes the window that holds the calendar.
    void vFermePopup() override;
    // Both repaint the whole control.
    void vOnMoisChange(int nCause, const CDateCalendrier& clAvant, const CDateCalendrier& clApres) override;
    void vOnChangeModeAffiche(int nAvant, int nApres) override;
    EZoneChamp veGetZoneSurvol() const override { return m_eZoneSurvol; }
    const CDateCalendrier& vclGetDateSurvol() const override { return m_clDateSurvol; }
    EZoneChamp veGetZoneCliquee() const override { return m_eZoneCliquee; }
    const CDateCalendrier& vclGetDateCliquee() const override { return m_clDateCliquee; }

    // ---- Virtual operations added, in slot order ----
    // Day labels are always centred.
    virtual bool vbForceAlignJour() { return true; }
    virtual void _vGetRectTableauJour(tagRECT* prc);
    virtual int _vnGetHauteurZoneBtnParcourt();
    // Zones 2 (previous) and 3 (next) in the navigation zone; 15 and 16 two
    // pixels inside the right and left edges; empty for another zone.
    virtual void _vGetRectBtn(int nZone, tagRECT* prc);
    virtual void _vGetRectMois(tagRECT* prc);
    virtual void _vGetRectBtnEtMois(tagRECT* prc);
    virtual void _vGetRectNomJourDeLaSemaine(tagRECT* prc);
    // Repaints the zone (see the zones in IVueChampCalendrier.h).
    virtual void _InvalidateZone(EZoneChamp eZone, const CDateCalendrier& clDate, unsigned nFlags);
    // 2 greyed, 1 pressed, 4 hovered, 0 otherwise (no pressed or hovered
    // look while drawn as a looper row).
    virtual int _vnGetNumEtatZone(int nZone);
    virtual CChampCalendrier::eMODEAFFICHAGE _eGetModeAffichage();
    virtual IStyleAgOuPlParCellulePourVue* _vpiGetStyleAgOuPlAvantPaint() { return nullptr; }

    // ---- Layout ----
    // Height of the header row of day letters.
    int _nGetHauteurNomJour();
    // Height of the Today button's row (the navigation zone's with option 0x2, else 0).
    int _nGetHauteurBtnAujourdhui();
    // Width and height of one day cell (at least 1).
    tagSIZE _clGetDimJour();
    void _GetRectTableauMois(tagRECT* prc);
    void _GetRectBtnAujourdhui(tagRECT* prc);

    // ---- Hit tests and geometry of dates ----
    // The zone under a client point; the date of the day or month cell
    // found goes to pclDate (emptied first; may be null).
    EZoneChamp eGetZoneFromPos(const tagPOINT& pt, CDateCalendrier* pclDate);
    // The month's cell in the month table; false for an invalid date.
    bool bGetRectMois(const CDateCalendrier& clDate, tagRECT* prc);
    // The day's cell: kind 1 only for days of the displayed month, kind 2
    // also for those of the previous and next months shown in the grid.
    // The calendar always passes no drawing range (the day table is used).
    bool bGetRectJour(IPlageDessinPlanningAgenda* piPlage, const CDateCalendrier& clDate, tagRECT* prc, int nType);

    // ---- Drawing steps ----
    void DessinTableauJour(const CInfoDessin& clDessin);
    // The look of the grid's day n (as DessinTableauJour numbers them) in
    // that row; without today and selected states when asked. One
    // reference for the caller; null without a style.
    CCadreLibelleAvecSurcharge* _pclGetOrCreateStyleJour(int nLigne, int nJour, bool bSansAujourdhuiNiSelection);

private:
    CChampCalendrier* _pclCalendrier() const;
    CStyleCalendrier* _pclStyle() const;
    bool _bGrise();
    void _DessinFond(const CInfoDessin& clDessin);
    void _DessinBoutonEtMois(const CInfoDessin& clDessin);
    void _DessinBoutonChangePeriode(const CInfoDessin& clDessin);
    void _Dessin1Bouton(const CInfoDessin& clDessin, int nZone, IImagePNT* piImage);
    void _ChargeImagesBoutons(const CInfoDessin& clDessin);
    void _DessinNomJourDeLaSemaine(const CInfoDessin& clDessin);
    void _GetAbbrevJourDeLaSemaine(int nColonne, int nLargeurColonne, CTString* ps);
    void __DessinBordHautGaucheQuadrillage(const CInfoDessin& clDessin, const tagRECT& rc, CCouleur cl);
    void __DessineUnJour(const CInfoDessin& clDessin, int nLigne, int nColonne, const tagRECT& rc, int nJour,
                         const CDateCalendrier& clMois);
    void _DessinTableauMois(const CInfoDessin& clDessin);
    void _DessinBtnAujourdhui(const CInfoDessin& clDessin);
    // The date of day n of the displayed month, n above the days in month
    // being the next month's and n below 1 the previous month's.
    static CDateCalendrier s_clDateDuNumero(const CDateCalendrier& clMois, int nJour);

    EZoneChamp m_eZoneSurvol = ZONE_CAL_RIEN;
    CDateCalendrier m_clDateSurvol{L""};
    EZoneChamp m_eZoneCliquee = ZONE_CAL_RIEN;
    CDateCalendrier m_clDateCliquee;  // today at start
    IImagePNT* m_piImageSuivant = nullptr;    // one reference
    IImagePNT* m_piImagePrecedent = nullptr;  // one reference
    CStyleImageLocal m_clStyleImageBouton;
    int32_t m_bImagesBoutonChargees = 0;
    IImagePNT* m_piImageFond = nullptr;  // one reference
    CStyleImageLocal m_clStyleImageFond;
    CTString m_sNomImageFond;
};
