/*
 * Turns mouse, key and timer events into calls on the calendar, which does the selecting and the
 * month changes itself. A press asks the view for the zone and date under the pointer and records
 * them there; moves and the release compare the pointer with that record, and the release clears
 * it. A press on a month button also arms a timer, whose ticks re-arm it at a new interval until
 * the release. Calendar calls can run code that ends the calendar, so the handlers hold it with
 * CTientChamp and test bMort before going on.
 */
#include "gui/controles/ControleurChampCalendrier_OBJ.h"

#include <QtCore/QObject>
#include <QtWidgets/QWidget>

#include "gui/champ/TientChamp.h"
#include "gui/controles/ChampCalendrier.h"
#include "gui/controles/VueChampCalendrier_OBJ.h"

namespace {
// Named, so that the unity build's other files keep their own helpers.
namespace repetition_calendrier {

int nArmeQt(QObject* p, int nDelaiMs) { return p->startTimer(nDelaiMs, Qt::PreciseTimer); }
void ArreteQt(QObject* p, int nId) { p->killTimer(nId); }

// Shared by all the calendars, so a replacement made through s_SetTimer acts on them all.
CControleurChampCalendrier_OBJ::PFN_ARME_TIMER g_pfnArme = nArmeQt;
CControleurChampCalendrier_OBJ::PFN_ARRETE_TIMER g_pfnArrete = ArreteQt;

// Flags of a restart: the first ones after the press, then the quickening.
constexpr uint32_t FLAGS_PRESSE = 0;
constexpr uint32_t FLAGS_REPETE = 0x1;
constexpr uint32_t FLAGS_ACCELERE = 0x21;
// Ticks 1 to 5 re-arm at 80 ms; tick 6 is the first to fail the test "count < 6" and re-arms with
// 0x21, at 4 x (15 - 6) + 20 = 56 ms.
constexpr int NB_REPETITION_LENTE = 6;

}  // namespace repetition_calendrier
}  // namespace

void CControleurChampCalendrier_OBJ::s_SetTimer(PFN_ARME_TIMER pfnArme, PFN_ARRETE_TIMER pfnArrete) {
    repetition_calendrier::g_pfnArme = pfnArme ? pfnArme : repetition_calendrier::nArmeQt;
    repetition_calendrier::g_pfnArrete = pfnArrete ? pfnArrete : repetition_calendrier::ArreteQt;
}

CControleurChampCalendrier_OBJ::CControleurChampCalendrier_OBJ(CChampCalendrier* pclCalendrier)
    : CControleurChamp_QT(pclCalendrier), m_pclCalendrier(pclCalendrier) {}

// A stop already made by vTraiteDestruction does no harm: the timer id is then 0 and the second
// stop kills nothing.
CControleurChampCalendrier_OBJ::~CControleurChampCalendrier_OBJ() { _ArreteRepetition(); }

void CControleurChampCalendrier_OBJ::vTraiteDestruction() { _ArreteRepetition(); }

// ---------------------------------------------------------------------------
// Zones

EZoneChamp CControleurChampCalendrier_OBJ::_eGetZoneFromPos(int nX, int nY, CDateCalendrier* pclDate) {
    // The date is reset before the early returns, so a caller that gets ZONE_CAL_RIEN from them
    // never reads a stale one.
    if (pclDate) pclDate->InitDate(L"");
    if (!m_pclCalendrier) return ZONE_CAL_RIEN;
    auto* pclVue = dynamic_cast<CVueChampCalendrier_OBJ*>(m_pclCalendrier->pclGetVue());
    if (!pclVue) return ZONE_CAL_RIEN;
    CDateCalendrier clDate(L"");
    const EZoneChamp eZone = pclVue->eGetZoneFromPos(tagPOINT{nX, nY}, &clDate);
    // A greyed month button answers as an empty place, so a press on it neither changes the month
    // nor arms the repeat.
    if ((eZone == ZONE_CAL_BTN_PRECEDENT || eZone == ZONE_CAL_BTN_SUIVANT) && m_pclCalendrier->vbBoutonEstGrise(eZone))
        return ZONE_CAL_RIEN;
    if (pclDate) *pclDate = clDate;
    return eZone;
}

// ---------------------------------------------------------------------------
// The repeat

int CControleurChampCalendrier_OBJ::snIntervalleRepetition(uint32_t dwFlags, int nCompte) {
    // Only the accelerated flags use the count: 10 gives 4 x 5 + 20 = 40 ms, 15 gives 20 ms, and a
    // larger count stays at 20. A negative count is taken as 0, which gives 80 ms.
    if (dwFlags == 0) return 160;
    if ((dwFlags & 0x20) == 0) return 80;
    if (nCompte < 0) nCompte = 0;
    return nCompte <= 15 ? 4 * (15 - nCompte) + 20 : 20;
}

// Stops the running timer first, so that one repeat at most is alive and m_nIdTimer names it. The
// count is left alone: the press and the release reset it, the tick advances it.
void CControleurChampCalendrier_OBJ::_ArmeRepetition(int nZone, uint32_t dwFlags) {
    _ArreteRepetition();
    if (!m_pclCalendrier) return;
    QWidget* pWidget = m_pclCalendrier->pGetWidget();
    if (!pWidget) return;
    m_nIdTimer = repetition_calendrier::g_pfnArme(pWidget, snIntervalleRepetition(dwFlags, m_nCompteRepetition));
    // A timer Qt could not start (id 0) leaves no repeat.
    m_nZoneRepetition = m_nIdTimer != 0 ? nZone : 0;
}

// The id and the zone are cleared even when the widget is gone and there is no timer left to kill,
// so that a late tick is refused by the id test.
void CControleurChampCalendrier_OBJ::_ArreteRepetition() {
    if (m_nIdTimer != 0 && m_pclCalendrier)
        if (QWidget* pWidget = m_pclCalendrier->pGetWidget()) repetition_calendrier::g_pfnArrete(pWidget, m_nIdTimer);
    m_nIdTimer = 0;
    m_nZoneRepetition = 0;
}

int CControleurChampCalendrier_OBJ::veQuandEvenementTimer(const CInfoEveTimer& clInfo) {
    CChampCalendrier* p = m_pclCalendrier;
    // Only the repeat's own timer: another timer of the widget steps no month.
    if (!p || m_nIdTimer == 0 || clInfo.m_nIdTimer != m_nIdTimer) return 0;
    // A tick that falls within a month change is dropped without being counted. The timer is not
    // re-armed here, but a Qt timer goes on firing at its interval, so the repeat resumes later.
    if (p->bChangementMoisEnCours()) return 0;
    CTientChamp clTient(p);
    ++m_nCompteRepetition;
    // Read before the re-arming below, which passes through _ArreteRepetition and sets
    // m_nZoneRepetition to 0.
    const int nZone = m_nZoneRepetition;
    if (nZone != ZONE_CAL_BTN_PRECEDENT && nZone != ZONE_CAL_BTN_SUIVANT) {
        _ArreteRepetition();
        return 0;
    }
    // Re-armed before the month changes, so that a stop asked for while the month-change code runs
    // acts on the new timer and is not undone afterwards.
    _ArmeRepetition(nZone, m_nCompteRepetition < repetition_calendrier::NB_REPETITION_LENTE
                               ? repetition_calendrier::FLAGS_REPETE
                               : repetition_calendrier::FLAGS_ACCELERE);
    if (nZone == ZONE_CAL_BTN_PRECEDENT)
        p->OnMoisPrecedent();
    else
        p->OnMoisSuivant();
    // The month-change code let the calendar go: no further tick.
    if (clTient.bMort()) _ArreteRepetition();
    return 0;
}

// ---------------------------------------------------------------------------
// Mouse

void CControleurChampCalendrier_OBJ::_OuvreOuFermeListeMois() {
    if (m_pclCalendrier->eGetModeAffichage() == CChampCalendrier::MODE_JOURS)
        m_pclCalendrier->OnMoisChoixOuvre();
    else
        m_pclCalendrier->OnMoisChoixFerme();
}

// Common to the single press and to the second press of a double click. The zone is given back
// through peZone, set to ZONE_CAL_RIEN first so that a press given up at the focus step reads as a
// press on nothing.
void CControleurChampCalendrier_OBJ::_Presse(const CInfoEveSouris& clInfo, EZoneChamp* peZone) {
    *peZone = ZONE_CAL_RIEN;
    CChampCalendrier* p = m_pclCalendrier;
    CTientChamp clTient(p);
    // Taking the focus runs the focus codes.
    if (p->bPrendFocus() && !p->bIHaveFocus()) {
        // A refused focus, or a calendar ended by the focus codes, gives up the whole press: no
        // zone is recorded and no date selected.
        if (!p->bSetFocus(2, nullptr) || clTient.bMort()) return;
    }
    const bool bControl = clInfo.m_nModifieur == MODIFIEUR_CONTROL;
    const bool bShift = clInfo.m_nModifieur == MODIFIEUR_SHIFT;
    const bool bMulti = p->bMultiSelectionAutorisee();
    const bool bPeriode = p->bGetOptionsCalendrier(CChampCalendrier::OPT_PERIODE);
    CDateCalendrier clDate(L"");
    const EZoneChamp eZone = _eGetZoneFromPos(clInfo.m_nX, clInfo.m_nY, &clDate);
    *peZone = eZone;
    // Recorded before the actions below, since the move and release handlers compare the pointer
    // with this zone and date to recognise a drag or a click on the same cell.
    if (IVueChampCalendrier* piVue = p->piGetVueCalendrier()) piVue->vSetZoneCliquee(eZone, clDate);
    switch (eZone) {
        case ZONE_CAL_BTN_PRECEDENT:
        case ZONE_CAL_BTN_SUIVANT:
            if (eZone == ZONE_CAL_BTN_PRECEDENT)
                p->OnMoisPrecedent();
            else
                p->OnMoisSuivant();
            // Tested before arming, so that no repeat is started for a calendar that the month
            // change ended.
            if (clTient.bMort()) return;
            // The month has already changed once at this point; the count restarts at 0 so that a
            // new hold begins slowly, whatever the previous one had reached.
            m_nCompteRepetition = 0;
            _ArmeRepetition(eZone, repetition_calendrier::FLAGS_PRESSE);
            break;
        case ZONE_CAL_TITRE_MOIS:
            _OuvreOuFermeListeMois();
            break;
        case ZONE_CAL_JOUR:
            // Shift extends the selection when several days or a period are allowed, and Ctrl
            // toggles the day under multi-selection. Otherwise a plain click selects one day,
            // except in period mode while the selection is not yet a period: that click extends it
            // to the clicked date. So a click on a 10th then on a 14th asks for the interval up to
            // the 14th, and a click after that starts again from one day.
            if (bShift && (bMulti || bPeriode))
                p->OnJourSelectionneMultiIntervale(clDate, 0, 2);
            else if (bMulti && bControl) {
                if (p->vbEstJourSelectionne(clDate))
                    p->_JourDeselectionne(clDate, 2, 0);
                else
                    p->OnJourSelectionneMulti(clDate, 0);
            } else if (!bPeriode || p->bSelectionEstPeriode())
                p->_JourSelectionne(clDate, 2, 0);
            else
                p->OnJourSelectionneMultiIntervale(clDate, 0, 2);
            break;
        case ZONE_CAL_JOUR_MOIS_SUIVANT:
        case ZONE_CAL_JOUR_MOIS_PRECEDENT: {
            // Days of the neighbouring months react only under this option; without it the press
            // has been recorded but selects nothing.
            if (!p->bGetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_DATE)) break;
            // Tells the selection calls which side the date lies on: 1 for the next month, 2 for
            // the previous one, where a day of the displayed month passes 0. The period option is
            // not consulted here, so a plain click selects the single day.
            const int k = eZone == ZONE_CAL_JOUR_MOIS_SUIVANT ? 1 : 2;
            if (bMulti && bShift)
                p->OnJourSelectionneMultiIntervale(clDate, k, 2);
            else if (bMulti && bControl) {
                if (p->vbEstJourSelectionne(clDate))
                    p->_JourDeselectionne(clDate, 2, k);
                else
                    p->OnJourSelectionneMulti(clDate, k);
            } else
                p->_JourSelectionne(clDate, 2, k);
            break;
        }
        case ZONE_CAL_BTN_AUJOURDHUI:
        case ZONE_CAL_BTN_AUJOURDHUI_PERIODE:
            p->OnJourAujourdhui();
            break;
        // A press outside closes the popup with 2, as Escape does; a chosen day closes it with 1,
        // as Enter does.
        case ZONE_CAL_HORS_CHAMP:
            p->FermeSiPopup(2);
            break;
        default:
            break;
    }
}

int CControleurChampCalendrier_OBJ::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    if (!m_pclCalendrier) return 0;
    EZoneChamp eZone;
    _Presse(clInfo, &eZone);
    return 0;
}

// Qt sends a double click in place of the second press, so the press has to be replayed here. The
// title is handled apart: it toggles the month list without taking the focus or recording a zone.
int CControleurChampCalendrier_OBJ::veQuandDoubleClicBoutonGauche(const CInfoEveSouris& clInfo) {
    CChampCalendrier* p = m_pclCalendrier;
    if (!p) return 0;
    CTientChamp clTient(p);
    if (_eGetZoneFromPos(clInfo.m_nX, clInfo.m_nY, nullptr) == ZONE_CAL_TITRE_MOIS) {
        _OuvreOuFermeListeMois();
        return 0;
    }
    EZoneChamp eZone;
    _Presse(clInfo, &eZone);
    if (clTient.bMort()) return 0;
    if (eZone == ZONE_CAL_JOUR || eZone == ZONE_CAL_BTN_AUJOURDHUI) p->FermeSiPopup(1);
    return 0;
}

int CControleurChampCalendrier_OBJ::veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CChampCalendrier* p = m_pclCalendrier;
    if (!p) return 0;
    CTientChamp clTient(p);
    // Done before the view is asked for, so that the repeat ends with the button even when there
    // is no view.
    _ArreteRepetition();
    m_nCompteRepetition = 0;
    IVueChampCalendrier* piVue = p->piGetVueCalendrier();
    if (!piVue) return 0;
    CDateCalendrier clDate(L"");
    const EZoneChamp eZone = _eGetZoneFromPos(clInfo.m_nX, clInfo.m_nY, &clDate);
    const EZoneChamp eCliquee = piVue->veGetZoneCliquee();
    // A copy: the view's date may change under the code run below.
    const CDateCalendrier clCliquee(piVue->vclGetDateCliquee());
    // A month is chosen only when press and release fall on the same one; sliding to another month
    // before letting go chooses nothing. The same rule closes the popup for a day.
    if (eZone == ZONE_CAL_MOIS && eCliquee == ZONE_CAL_MOIS && clCliquee == clDate) {
        p->OnMoisChoix(clDate);
    } else if (eZone == ZONE_CAL_JOUR && eCliquee == ZONE_CAL_JOUR && clCliquee == clDate) {
        p->FermeSiPopup(1);
    }
    if (clTient.bMort()) return 0;
    // The end of a period drag, with 0 and 2 where the moves passed 7 and 8. Both dates must be
    // valid and different, so a plain click does not select its day a second time.
    if (eCliquee == ZONE_CAL_JOUR && p->bGetOptionsCalendrier(CChampCalendrier::OPT_PERIODE) &&
        clCliquee.bEstValide() && clDate.bEstValide() && clCliquee != clDate)
        p->OnJourSelectionneMultiIntervale(clDate, 0, 2);
    if (clTient.bMort()) return 0;
    // Without this reset, later moves with no button held would still extend the period or keep
    // the old zone highlighted. The view is asked for again because the code run above may have
    // changed it.
    if (IVueChampCalendrier* pi = p->piGetVueCalendrier()) pi->vSetZoneCliquee(ZONE_CAL_RIEN, CDateCalendrier(L""));
    return 0;
}

int CControleurChampCalendrier_OBJ::veQuandDeplacementSouris(const CInfoEveSouris& clInfo) {
    CChampCalendrier* p = m_pclCalendrier;
    if (!p) return 0;
    IVueChampCalendrier* piVue = p->piGetVueCalendrier();
    if (!piVue) return 0;
    CTientChamp clTient(p);
    CDateCalendrier clDate(L"");
    EZoneChamp eZone = _eGetZoneFromPos(clInfo.m_nX, clInfo.m_nY, &clDate);
    const EZoneChamp eCliquee = piVue->veGetZoneCliquee();
    const CDateCalendrier clCliquee(piVue->vclGetDateCliquee());
    // A drag is recognised by the recorded zone, not by the button state. Pressed on the 10th and
    // moved over the 14th, the period is extended to the 14th; back on the 10th the dates are
    // equal and this branch is not taken.
    if (eCliquee == ZONE_CAL_JOUR && p->bGetOptionsCalendrier(CChampCalendrier::OPT_PERIODE) &&
        clCliquee.bEstValide() && clDate.bEstValide() && clCliquee != clDate) {
        p->OnJourSelectionneMultiIntervale(clDate, 7, 8);
        if (clTient.bMort()) return 0;
    } else if (eCliquee != ZONE_CAL_RIEN && eZone != eCliquee) {
        // A held button keeps its zone highlighted.
        eZone = eCliquee;
        clDate = clCliquee;
    }
    if (IVueChampCalendrier* pi = p->piGetVueCalendrier()) pi->vSetZoneSurvol(eZone, clDate);
    return 0;
}

// ---------------------------------------------------------------------------
// Keys

int CControleurChampCalendrier_OBJ::veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) {
    CChampCalendrier* p = m_pclCalendrier;
    if (!p) return 1;
    CTientChamp clTient(p);
    // With Alt, only Left and Right act, as the month buttons do. A greyed button gives the key
    // back to Qt with 1, so nothing here consumes it.
    if (clInfo.m_nModifieur == MODIFIEUR_ALT) {
        switch (clInfo.m_nCharCode) {
            case VK_DROITE:
                if (p->vbBoutonEstGrise(ZONE_CAL_BTN_SUIVANT)) return 1;
                p->OnMoisSuivant();
                return 0;
            case VK_GAUCHE:
                if (p->vbBoutonEstGrise(ZONE_CAL_BTN_PRECEDENT)) return 1;
                p->OnMoisPrecedent();
                return 0;
            default: return 1;
        }
    }
    // Enter and Space close a popup with 1, Escape with 2; the arrows move by a day or a week.
    // These keys answer 0 whether or not the calendar is a popup.
    switch (clInfo.m_nCharCode) {
        case VK_ENTREE:
        case VK_ESPACE: p->FermeSiPopup(1); return 0;
        case VK_ECHAP: p->FermeSiPopup(2); return 0;
        case VK_GAUCHE: p->OnJourPrecedent(); return 0;
        case VK_HAUT: p->OnSemainePrecedente(); return 0;
        case VK_DROITE: p->OnJourSuivant(); return 0;
        case VK_BAS: p->OnSemaineSuivant(); return 0;
        default: return 1;
    }
}
