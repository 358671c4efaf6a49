/*
 * Turns mouse points into angles around the knob, and angles into values. The press decides
 * whether a drag begins, through the flag shared with the base class, and the moves then set the
 * value until the base's release clears it.
 */
#include "gui/controles/ControleurChampPotentiometreRotatif.h"

#include <cmath>

#include "gui/controles/PotarRotatif.h"

CControleurChampPotentiometreRotatif::CControleurChampPotentiometreRotatif(CPotarRotatif* pclPotar)
    : CControleurChampPotentiometre_OBJ(pclPotar), m_pclRotatif(pclPotar) {}

int CControleurChampPotentiometreRotatif::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CPotarRotatif* p = m_pclRotatif;
    if (!p) return 0;
    CTient clTient(p);
    if (!_bPeutPrendreClic()) return 0;
    const double fAngle = p->fGetAngleForPos(clInfo.m_nX, clInfo.m_nY);
    const int nAngleValeur = p->nGetAngleForValue(p->nGetValeur());
    // With the cursor at 90 degrees, a press at 96 takes it; one at 100 does not, and gives
    // direction 1.
    if (std::fabs(fAngle - nAngleValeur) < ANGLE_PRISE) {
        m_bEnDeplacement = 1;
    } else {
        m_nDirection = fAngle < nAngleValeur ? -1 : 1;
        m_nValeurCible = p->nGetValFromAngle(fAngle);
    }
    p->Invalidate(nullptr, 65);
    return 0;
}

int CControleurChampPotentiometreRotatif::veQuandDeplacementSouris(const CInfoEveSouris& clInfo) {
    CPotarRotatif* p = m_pclRotatif;
    if (!p || !m_bEnDeplacement || !p->bIsEnabled()) return 0;
    CTient clTient(p);
    // No grab offset is kept here: the first move brings the value to the mouse's own angle.
    p->ChangeValeurFromUser(p->nGetValFromAngle(p->fGetAngleForPos(clInfo.m_nX, clInfo.m_nY)));
    return 0;
}
