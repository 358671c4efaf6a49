/*
 * Turns presses, moves, releases and timer ticks into position changes of a scroll bar. A press
 * stores the mouse point and a click mode in the bar, and _bTick reads both back to make each
 * arrow or track step. A thumb drag uses no timer: the move handler computes the value itself,
 * from the two offsets kept here. On both paths a changed value goes through the modification code
 * before SetPos, UpdateGeometry and the redraw, and a raised stop flag ends the handler at once.
 */
#include "gui/controles/ControleurChampAscenseur_QT.h"

#include <QtWidgets/QWidget>
#include <algorithm>
#include <climits>

#include "gui/controles/Ascenseur.h"

CControleurChampAscenseur_QT::CControleurChampAscenseur_QT(CAscenseur* pclAscenseur)
    : CControleurChamp_QT(pclAscenseur), m_pclAscenseur(pclAscenseur) {}

void CControleurChampAscenseur_QT::vTraiteInitialisation() {
    if (!m_pclAscenseur) return;
    int nMin = 0, nMax = 0, nPage = 0;
    m_pclAscenseur->GetRange(&nMin, &nMax, &nPage);
    m_pclAscenseur->SetRange(nMin, nMax, nPage);
    m_pclAscenseur->SetPos(m_pclAscenseur->nGetPos(), 1);
    m_pclAscenseur->UpdateGeometry(0, 0);
}

// Expects a bar: the callers test the pointer first, as they do for _Redessine and
// _nValeurSousSouris.
void CControleurChampAscenseur_QT::_Notifie(int nCode, int nPos) {
    if (m_pclAscenseur->bNotifie()) m_pclAscenseur->_Notify(nCode, nPos);
}

void CControleurChampAscenseur_QT::_Redessine() { m_pclAscenseur->Invalidate(nullptr, 0); }

int CControleurChampAscenseur_QT::_nValeurSousSouris() {
    int x = m_pclAscenseur->nGetXSouris(), y = m_pclAscenseur->nGetYSouris();
    if (m_pclAscenseur->bIsVertical())
        y -= m_nDecalagePrise;
    else
        x -= m_nDecalagePrise;
    // Added in 64 bits and then clamped, so an extreme value cannot wrap round. The value offset
    // serves one call only; the grab offset lasts until the next press or the release.
    const int64_t n = int64_t(m_pclAscenseur->nGetValueFromPos(x, y)) + m_nDecalageValeur;
    m_nDecalageValeur = 0;
    return static_cast<int>(std::clamp<int64_t>(n, INT_MIN, INT_MAX));
}

int CControleurChampAscenseur_QT::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CAscenseur* pcl = m_pclAscenseur;
    if (!pcl || !pcl->bIsEnabled()) return 0;
    // A refused focus drops the press before any click state is set.
    if (pcl->bGetPrendFocus() && !pcl->bSetFocus(2, nullptr)) return 0;
    pcl->SetPositionSouris(clInfo.m_nX, clInfo.m_nY);
    m_nDecalagePrise = 0;
    m_nDecalageValeur = 0;
    CAscenseur::MODE_CLIC eMode = CAscenseur::CLIC_AUCUN;
    switch (pcl->eGetHitPoint(clInfo.m_nX, clInfo.m_nY)) {
        case CAscenseur::ZONE_FLECHE_MOINS: eMode = CAscenseur::CLIC_FLECHE_MOINS; break;
        case CAscenseur::ZONE_PAGE_AVANT: eMode = CAscenseur::CLIC_PAGE_AVANT; break;
        case CAscenseur::ZONE_PAGE_APRES: eMode = CAscenseur::CLIC_PAGE_APRES; break;
        case CAscenseur::ZONE_FLECHE_PLUS: eMode = CAscenseur::CLIC_FLECHE_PLUS; break;
        case CAscenseur::ZONE_POUCE: {
            // The thumb follows the mouse from the point it was taken at.
            const int c = pcl->bIsVertical() ? clInfo.m_nY : clInfo.m_nX;
            m_nDecalagePrise = c - pcl->nGetPosPouce();
            const int nDebut = pcl->nGetPosPouce();
            // The value under the thumb's start may differ from the real position. With the thumb
            // starting at 40 and taken at 47, the grab offset is 7; if 40 converts to 19 while the
            // position is 20, the value offset is 1. A first move still at 47 then gives 19 + 1 =
            // 20 and changes nothing.
            const int nValeurDebut =
                pcl->bIsVertical() ? pcl->nGetValueFromPos(clInfo.m_nX, nDebut) : pcl->nGetValueFromPos(nDebut, clInfo.m_nY);
            m_nDecalageValeur = pcl->nGetPos() - nValeurDebut;
            pcl->SetModeClic(CAscenseur::CLIC_POUCE);
            pcl->SetClicEnCours(1);
            _Notifie(CAscenseur::SB_SUIVI_POUCE, pcl->nGetPos());
            _Redessine();
            return 0;
        }
        default: return 0;
    }
    // The mode must be set before the step, because _bTick chooses what to do from it.
    pcl->SetModeClic(eMode);
    pcl->SetClicEnCours(1);
    // One step at once, then the repeat after the first delay.
    if (!_bTick()) return 0;
    // _bTick leaves the timer armed only when the step may repeat. Its repeat delay is then
    // replaced by the longer first one; a step that met the end of the range stays without a
    // timer.
    if (pcl->bTimerArme()) pcl->ArmeTimer(pcl->nGetDelaiPremierEffectif());
    return 0;
}

// Qt delivers the second press of a quick pair as a double click, so without this handler rapid
// clicks would lose steps.
int CControleurChampAscenseur_QT::veQuandDoubleClicBoutonGauche(const CInfoEveSouris& clInfo) {
    return veQuandPresseBoutonGaucheSouris(clInfo);
}

int CControleurChampAscenseur_QT::veQuandEvenementTimer(const CInfoEveTimer& clInfo) {
    if (!m_pclAscenseur || !m_pclAscenseur->bTimerArme() || clInfo.m_nIdTimer != m_pclAscenseur->nGetIdTimer())
        return 0;
    _bTick();
    return 0;
}

bool CControleurChampAscenseur_QT::_bTick() {
    CAscenseur* pcl = m_pclAscenseur;
    pcl->DesarmeTimer();
    const int nSouris = _nValeurSousSouris();
    const int nMin = pcl->nGetMin();
    const int nDerniere = pcl->nGetDernierePos();
    // At least 1, so that a page step still advances when the bar's fast step is zero or negative.
    const int nPage = std::max(pcl->nGetAvanceRapide(), 1);
    const int nAvant = pcl->nGetPos();
    const CAscenseur::ZONE eZone = pcl->eGetHitPoint(pcl->nGetXSouris(), pcl->nGetYSouris());
    int nValeur = nAvant;
    bool bContinue = true;
    switch (pcl->eGetModeClic()) {
        case CAscenseur::CLIC_FLECHE_PLUS:
            // Off the arrow, the step waits for the mouse to come back.
            if (eZone != CAscenseur::ZONE_FLECHE_PLUS) break;
            if (nValeur < nDerniere)
                ++nValeur;
            else
                bContinue = false;
            // The owner is told the value before the modification code runs and before the bar
            // takes it, even when the value stays the same at the end of the range.
            _Notifie(CAscenseur::SB_LIGNE_BAS, nValeur);
            break;
        case CAscenseur::CLIC_FLECHE_MOINS:
            if (eZone != CAscenseur::ZONE_FLECHE_MOINS) break;
            if (nValeur > nMin)
                --nValeur;
            else
                bContinue = false;
            _Notifie(CAscenseur::SB_LIGNE_HAUT, nValeur);
            break;
        case CAscenseur::CLIC_PAGE_APRES:
            // The 64-bit sum cannot overflow, and once it is below the last position the int sum
            // further down fits too. From 20 with a page of 10 and the mouse at 25, the step stops
            // at 25, and later ticks wait there.
            if (int64_t(nValeur) + nPage < nDerniere) {
                // Not beyond the mouse: the thumb stops there and goes on
                // when the mouse moves further while the button is held.
                if (nValeur < nSouris) nValeur = std::min(nValeur + nPage, nSouris);
                _Notifie(CAscenseur::SB_PAGE_BAS, nValeur);
            } else {
                nValeur = nDerniere;
                bContinue = false;
                _Notifie(CAscenseur::SB_FIN, nValeur);
            }
            break;
        case CAscenseur::CLIC_PAGE_AVANT:
            if (int64_t(nValeur) - nPage > nMin) {
                // The mirror case: from 30 with a page of 10 and the mouse at 26, the step stops
                // at 26 rather than 20.
                if (nValeur > nSouris) nValeur = std::max(nValeur - nPage, nSouris);
                _Notifie(CAscenseur::SB_PAGE_HAUT, nValeur);
            } else {
                nValeur = nMin;
                bContinue = false;
                _Notifie(CAscenseur::SB_DEBUT, nValeur);
            }
            break;
        // No step for a thumb drag or an idle bar, and the timer disarmed above stays so.
        default: return true;
    }
    // The modification code runs only for a value that changes: a step that
    // waits for the mouse modifies nothing.
    if (nValeur != nAvant) {
        int bStop = 0;
        pcl->_OnModifByUser(CAscenseur::EVE_MODIF_DEFILEMENT, &bStop);
        if (bStop) return false;
        pcl->SetPos(nValeur, 1);
        pcl->UpdateGeometry(0, 0);
        _Redessine();
    }
    // Armed again even after a step that waited, so the repeat resumes when the mouse comes back.
    if (bContinue) pcl->ArmeTimer(pcl->nGetIntervalleEffectif());
    return true;
}

int CControleurChampAscenseur_QT::veQuandDeplacementSouris(const CInfoEveSouris& clInfo) {
    CAscenseur* pcl = m_pclAscenseur;
    if (!pcl) return 0;
    // Stored on every move, not just in a drag, since the repeat steps read the mouse from the
    // bar.
    pcl->SetPositionSouris(clInfo.m_nX, clInfo.m_nY);
    const CAscenseur::ZONE eZone = pcl->eGetHitPoint(clInfo.m_nX, clInfo.m_nY);
    if (eZone != pcl->eGetZoneSurvol()) {
        pcl->SetZoneSurvol(eZone);
        if (pcl->eGetState() != CFenCommun::FEN_GRISE) _Redessine();
    }
    if (QWidget* p = pcl->pGetWidget()) p->setCursor(Qt::ArrowCursor);
    if (pcl->eGetModeClic() != CAscenseur::CLIC_POUCE) return 0;
    const int nValeur = std::clamp(_nValeurSousSouris(), pcl->nGetMin(), pcl->nGetDernierePos());
    // An unchanged value leaves here, so the modification code does not run for moves within one
    // value.
    if (nValeur == pcl->nGetPos()) return 0;
    int bStop = 0;
    pcl->_OnModifByUser(CAscenseur::EVE_MODIF_DEFILEMENT, &bStop);
    if (bStop) return 0;
    pcl->SetPos(nValeur, 1);
    pcl->UpdateGeometry(0, 0);
    _Redessine();
    _Notifie(CAscenseur::SB_SUIVI_POUCE, pcl->nGetPos());
    return 0;
}

int CControleurChampAscenseur_QT::veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris&) {
    CAscenseur* pcl = m_pclAscenseur;
    if (!pcl || !pcl->bIsEnabled()) return 0;
    // Sent while the mode still says a thumb drag was in progress; the next lines clear it.
    if (pcl->eGetModeClic() == CAscenseur::CLIC_POUCE) _Notifie(CAscenseur::SB_POS_POUCE, pcl->nGetPos());
    pcl->SetModeClic(CAscenseur::CLIC_AUCUN);
    pcl->SetClicEnCours(0);
    m_nDecalagePrise = 0;
    m_nDecalageValeur = 0;
    // The timer and the click state are cleared before the end-of-action code runs, so nothing is
    // left to undo if that code stops the handler.
    pcl->DesarmeTimer();
    int bStop = 0;
    pcl->_OnModifByUser(CAscenseur::EVE_FIN_ACTION_SOURIS, &bStop);
    if (bStop) return 0;
    _Redessine();
    if (QWidget* p = pcl->pGetWidget()) p->repaint();
    _Notifie(CAscenseur::SB_FIN_DEFILEMENT, pcl->nGetPos());
    return 0;
}
