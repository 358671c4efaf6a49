// The controller of a splitter (CChampSplitter): a press takes the
// splitter, each move with the left button held places it at the press
// position plus the mouse's travel along its axis (screen coordinates),
// kept within its bounds (the maximum first, then the minimum: the minimum
// wins when they cross), and runs its modification code (17); the release
// lets it go.
#pragma once
#include <cstdint>

#include "gui/champ/ControleurChamp_QT.h"

class CChampSplitter;

class CControleurChampSplitter : public CControleurChamp_QT {
public:
    explicit CControleurChampSplitter(CChampSplitter* pclSplitter);

    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandDeplacementSouris(const CInfoEveSouris& clInfo) override;
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;

    bool bDeplacementEnCours() const { return m_bDeplacement != 0; }
    // The bounds taken at the press.
    int nGetPosMinPresse() const { return m_nPosMin; }
    int nGetPosMaxPresse() const { return m_nPosMax; }

    // The telemetry record of a move by the user (the event kind 7, the
    // modification code 17), started and ended at once.
    static void DebutEveEtTrt(CChampSplitter* pclSplitter, int nEvenement, int nOption, int nTraitement);

private:
    // The event's point in screen coordinates.
    void _PointEcran(const CInfoEveSouris& clInfo, int* pnX, int* pnY) const;

    CChampSplitter* const m_pclSplitter;  // the model, not counted
    int32_t m_bDeplacement = 0;
    int32_t m_nXPresse = 0, m_nYPresse = 0;  // screen coordinates of the press
    int32_t m_nXDepart = 0, m_nYDepart = 0;  // the splitter's position at the press
    int32_t m_nPosMin = 0, m_nPosMax = 0;
};
