// The interface aggregate of the scroll bar (CIAscenseur): the control
// aggregate (CIChamp) with the scroll-bar slots appended to its first
// interface pointer, after every IChamp slot, in this order: SetVertical,
// bIsVertical, SetRange, nGetPos, SetPos, SetRepetitionTime,
// GetRepetitionTime, GetRange, eGetHitPoint, nGetValueFromPos,
// SetSystemControl. Each reaches the scroll bar's operation of that name;
// the aggregate checks nothing itself.
#pragma once

#include "gui/champ/IChamp.h"

class CAscenseur;

class CIAscenseur : public CIChamp {
public:
    explicit CIAscenseur(CAscenseur* pclAscenseur);
    // Frees the aggregate only.
    ~CIAscenseur() override;

    virtual void SetVertical(int bVertical);
    virtual int bIsVertical();
    virtual void SetRange(int nMin, int nMax, int nPage);
    virtual int nGetPos();
    // The second argument is not used.
    virtual void SetPos(int nPos, int bRedessine);
    virtual void SetRepetitionTime(long nPremier, long nIntervalle);
    virtual void GetRepetitionTime(long* pnPremier, long* pnIntervalle);
    virtual void GetRange(int* pnMin, int* pnMax, int* pnPage);
    virtual int eGetHitPoint(int nX, int nY);
    virtual int nGetValueFromPos(int nX, int nY);
    virtual void SetSystemControl(int) {}

private:
    CAscenseur* pclAscenseur() const;
};
