// The calendar's controller: clicks, drags and keys become day selection,
// month navigation with an automatic repeat while a month button is held,
// and the closing of a popup calendar. The zone under a point comes from the
// calendar's view, which also keeps the zone pressed and the zone hovered.
//
// The repeat is a Qt timer of the calendar's widget: it acts once at the
// press, again after 160 ms, five times every 80 ms, then 4 ms sooner each
// time down to 20 ms. Each tick holds the calendar: when the month-change
// code it ran let the calendar go, the tick stops there.
#pragma once
#include <cstdint>

#include "gui/champ/ControleurChamp_QT.h"
#include "gui/controles/DateCalendrier.h"
#include "gui/controles/IVueChampCalendrier.h"

class CChampCalendrier;
class QObject;

class CControleurChampCalendrier_OBJ : public CControleurChamp_QT {
public:
    explicit CControleurChampCalendrier_OBJ(CChampCalendrier* pclCalendrier);
    ~CControleurChampCalendrier_OBJ() override;

    CControleurChampCalendrier_OBJ* vpclCastToCControleurChampCalendrier_OBJ() override { return this; }

    void vTraiteInitialisation() override {}
    // Stops the repeat timer.
    void vTraiteDestruction() override;
    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandDoubleClicBoutonGauche(const CInfoEveSouris& clInfo) override;
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandDeplacementSouris(const CInfoEveSouris& clInfo) override;
    int veQuandEvenementTimer(const CInfoEveTimer& clInfo) override;
    // 0 when handled, 1 to let Qt have the key.
    int veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) override;

    // The zone under a point (0 without a view, 0 on a greyed month button).
    EZoneChamp _eGetZoneFromPos(int nX, int nY, CDateCalendrier* pclDate);

    // ---- The repeat ----
    // The interval of a restart for the flags and the count: 0 gives 160 ms;
    // without 0x20, 80 ms; with 0x20, 4 x (15 - count) + 20 down to 20 ms.
    static int snIntervalleRepetition(uint32_t dwFlags, int nCompte);
    int nGetIdTimer() const { return m_nIdTimer; }
    int nGetZoneRepetition() const { return m_nZoneRepetition; }
    int nGetCompteRepetition() const { return m_nCompteRepetition; }

    // The start and stop of the repeat's Qt timer (QObject::startTimer and
    // killTimer); tests give a clock of their own. Null restores Qt's.
    using PFN_ARME_TIMER = int (*)(QObject* pObjet, int nDelaiMs);
    using PFN_ARRETE_TIMER = void (*)(QObject* pObjet, int nId);
    static void s_SetTimer(PFN_ARME_TIMER pfnArme, PFN_ARRETE_TIMER pfnArrete);

    // Windows key codes.
    enum : int {
        VK_ENTREE = 13,
        VK_ECHAP = 27,
        VK_ESPACE = 32,
        VK_GAUCHE = 37,
        VK_HAUT = 38,
        VK_DROITE = 39,
        VK_BAS = 40
    };

private:
    void _ArmeRepetition(int nZone, uint32_t dwFlags);
    void _ArreteRepetition();
    // The press of a click or a double click; false when the calendar is no
    // longer there to be touched.
    void _Presse(const CInfoEveSouris& clInfo, EZoneChamp* peZone);
    void _OuvreOuFermeListeMois();

    CChampCalendrier* const m_pclCalendrier;  // not owned: the calendar owns this controller
    int m_nIdTimer = 0;
    int m_nZoneRepetition = 0;
    int m_nCompteRepetition = 0;
};
