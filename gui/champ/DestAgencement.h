// The window's side of window layouts: what a layout asks of the main window
// or internal-window control it applies to. Kept apart, with nothing but
// forward declarations, so that the windows can implement it without the
// layouts themselves.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/platform/WinGDI.h"

class CChamp;
class CFenCommun;
class CObjetAPCodeOBJ;

// What a control hands the layout before it is applied (CChamp::
// vpiGetOpAvantAgencement, as this interface): run once the layout is
// applied, then released.
class IOpAvantAgencement {
public:
    virtual void vApresApplicationAgencement() = 0;
    virtual void vRelease() = 0;

protected:
    ~IOpAvantAgencement() = default;
};

// The window or internal-window control that layouts apply to. Operations in
// slot order; the main window and the internal-window control implement it.
class IDestAgencement {
public:
    // The destination's window part (units, code page), null when it has none.
    virtual CFenCommun* vpclGetFenCommunIDA() = 0;
    virtual const CFenCommun* vpclGetFenCommunIDAConst() const = 0;
    virtual void vSetInRedimPourAgencement(bool bRedim) = 0;
    virtual bool vbGetInRedimPourAgencement() = 0;
    virtual void vSetSizeBaseAncrageClientIDA(const tagSIZE& stTaille) = 0;
    // Every control of the window, nested ones included.
    virtual void vChampGetListeTousLesChampsFilsIDA(CTTableauPtr<CChamp>& tabChamps) = 0;
    virtual void vGetGrowAncrageIDA(const tagSIZE& stTaille, int* pnDX, int* pnDY) = 0;
    virtual void vAppliqueAncrageIDA(int nDX, int nDY) = 0;
    virtual void vSetTailleClientInitialeIDA(const tagSIZE& stTaille) = 0;
    virtual void vAscAuto_SetTailleZoneTotaleIDA(const tagSIZE& stTaille) = 0;
    virtual void vSetSizeEtAppliqueAncrageIDA(const tagSIZE& stTaille) = 0;
    virtual void vMajAscAutoSurChangeAgencement() = 0;
    virtual void vEmuleMobile_GestionMaximisation() = 0;
    // The window's object of that 64-bit identity, without a new reference;
    // null when there is none.
    virtual CObjetAPCodeOBJ* vpclGetObjetAPCodeFromQWID_IDA(uint64_t qwID) = 0;
    virtual void vSetIPlateformeIDA(void* piPlateforme) = 0;
    // The editor's frame around the client area, in screen units.
    virtual int vnGetLargeurCadreEdIDA() = 0;
    virtual int vnGetHauteurCadreEdIDA() = 0;
    virtual int vnGetLargeurClientInitialeIDA() = 0;
    virtual int vnGetHauteurClientInitialeIDA() = 0;
    virtual void vDessinIDA(void* pInfoDessin) = 0;
    virtual void vOnFinApplicationAgencementIDA() = 0;
    virtual void vRestaureSizeBaseAncrageToCurrentIDA() = 0;
    virtual void* vpclGetEspaceDeDockageIDA() = 0;
    virtual void vAppliqueGabaritSombreChamp(CChamp* pclChamp) = 0;

protected:
    ~IDestAgencement() = default;
};
