// The calendar view's interface (what the calendar control asks of its
// view), and the zones of a calendar that the view's hit test answers.
//
// The first six operations are the view's notifications and the
// controller's hover and press; the four getters after them give the
// calendar the hovered and pressed zones it needs for the day states.
#pragma once
#include <cstdint>

#include "gui/controles/DateCalendrier.h"
#include "gui/fenetre/IVueChamp.h"

// Zones of a calendar control.
enum EZoneChamp : int32_t {
    ZONE_CAL_RIEN = 0,               // inside, on no zone (or a blank cell)
    ZONE_CAL_BTN_PRECEDENT = 2,      // previous button
    ZONE_CAL_BTN_SUIVANT = 3,        // next button
    ZONE_CAL_TITRE_MOIS = 4,         // month title
    ZONE_CAL_JOUR = 6,               // a day of the displayed month
    ZONE_CAL_JOUR_HORS_BORNE = 7,    // a day outside the bounds
    ZONE_CAL_JOUR_MOIS_SUIVANT = 8,  // a day of the next month
    ZONE_CAL_JOUR_MOIS_PRECEDENT = 9,
    ZONE_CAL_BTN_AUJOURDHUI = 10,
    ZONE_CAL_BTN_AUJOURDHUI_PERIODE = 11,  // Today button in period mode
    ZONE_CAL_HORS_CHAMP = 12,              // outside the control
    ZONE_CAL_MOIS = 13,                    // a month cell (month-choice mode)
    ZONE_CAL_MOIS_HORS_BORNE = 14,
};

class IVueChampCalendrier : public IVueChamp {
public:
    // A property of a day object of the displayed month changed.
    virtual void vOnModifPropJour(int nPropriete, const CDateCalendrier& clJour, intptr_t nValeur) = 0;
    // Closes the window that holds the calendar (drop-down use).
    virtual void vFermePopup() = 0;
    // The displayed month changed (cause, previous month, new month).
    virtual void vOnMoisChange(int nCause, const CDateCalendrier& clAvant, const CDateCalendrier& clApres) = 0;
    // Day mode (0) <-> month-choice mode (1).
    virtual void vOnChangeModeAffiche(int nAvant, int nApres) = 0;
    virtual void vSetZoneSurvol(EZoneChamp eZone, const CDateCalendrier& clDate) = 0;
    virtual void vSetZoneCliquee(EZoneChamp eZone, const CDateCalendrier& clDate) = 0;
    // The hovered and pressed zones and their dates.
    virtual EZoneChamp veGetZoneSurvol() const = 0;
    virtual const CDateCalendrier& vclGetDateSurvol() const = 0;
    virtual EZoneChamp veGetZoneCliquee() const = 0;
    virtual const CDateCalendrier& vclGetDateCliquee() const = 0;

protected:
    ~IVueChampCalendrier() = default;
};
