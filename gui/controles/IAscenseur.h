// The scroll bar's interface (IAscenseur): IChamp, then the scroll-bar slots
// on the first interface pointer, right after every IChamp slot (from slot
// 135), in this order. Other modules call them by position.
#pragma once

#include "gui/champ/IChamp.h"

class IAscenseur : public IChamp {
public:
    virtual void SetVertical(int bVertical) = 0;                        // 135
    virtual int bIsVertical() = 0;                                      // 136
    virtual void SetRange(int nMin, int nMax, int nPage) = 0;           // 137
    virtual int nGetPos() = 0;                                          // 138
    virtual void SetPos(int nPos, int bRedessine) = 0;                  // 139
    virtual void SetRepetitionTime(long nPremier, long nIntervalle) = 0;  // 140
    virtual void GetRepetitionTime(long* pnPremier, long* pnIntervalle) = 0;  // 141
    virtual void GetRange(int* pnMin, int* pnMax, int* pnPage) = 0;     // 142
    virtual int eGetHitPoint(int nX, int nY) = 0;                       // 143
    virtual int nGetValueFromPos(int nX, int nY) = 0;                   // 144
    virtual void SetSystemControl(int bSysteme) = 0;                    // 145

protected:
    ~IAscenseur() = default;
};
