// The interface aggregate of the scroll bar (CIAscenseur): the control
// aggregate over the scroll bar's interface (IAscenseur), whose slots follow
// every IChamp slot on the first interface pointer. Each reaches the scroll
// bar's operation of that name; the aggregate checks nothing itself.
#pragma once

#include "gui/controles/IAscenseur.h"

class CAscenseur;

class CIAscenseur : public CIChampT<IAscenseur> {
public:
    explicit CIAscenseur(CAscenseur* pclAscenseur);
    // Frees the aggregate only.
    ~CIAscenseur() override;

    void SetVertical(int bVertical) override;
    int bIsVertical() override;
    void SetRange(int nMin, int nMax, int nPage) override;
    int nGetPos() override;
    // The second argument is not used.
    void SetPos(int nPos, int bRedessine) override;
    void SetRepetitionTime(long nPremier, long nIntervalle) override;
    void GetRepetitionTime(long* pnPremier, long* pnIntervalle) override;
    void GetRange(int* pnMin, int* pnMax, int* pnPage) override;
    int eGetHitPoint(int nX, int nY) override;
    int nGetValueFromPos(int nX, int nY) override;
    void SetSystemControl(int) override {}

private:
    CAscenseur* pclAscenseur() const;
};
