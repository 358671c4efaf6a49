// What the mask code asks of a control that owns an input mask: its mask
// and the value it was built from, its input and value types, its language,
// currency and code-page settings, and the redisplay once the mask changed.
// The edit control answers it; the static mask-building operations of
// CSaisie take it, so that other controls holding a mask can use them.
#pragma once
#include <cstdint>

class CAny;
class CGestionEuro;
class CLienNQ;
class CMasque;
class IInfoLangue;
class INQContextExtended;
enum ETYPESAISIE : int32_t;

class IPourChangeMasque {
public:
    virtual CMasque* vpclGetMasque() = 0;
    // Deletes the previous mask and takes this one (owned).
    virtual void vSetMasque(CMasque* pclMasque) = 0;
    virtual void vFreeMasque() = 0;
    // The value the mask was built from (a copy is kept).
    virtual void vSetMasqueGenerator(const CAny& clValeur) = 0;
    virtual ETYPESAISIE veGetTypeSaisie() = 0;
    virtual bool vbEstMonetaire() = 0;
    virtual uint16_t veGetklType() = 0;
    virtual void vSetklType(uint16_t wType) = 0;
    // The value shown again through the current mask.
    virtual void vValeurInterneVersAffichage() = 0;
    // Language, digit and currency settings given to the mask.
    virtual void vInitParametreMasque() = 0;
    // A text control without mask: the widget's text becomes the value.
    virtual void vRecupValeurAfficheSiTexteSansMasque() = 0;
    virtual void vSetTailleMaxSaisieDefaut() = 0;
    virtual bool vbEuro() = 0;
    virtual CGestionEuro* vpclGetEuro() = 0;
    virtual IInfoLangue* vpiGetInfoLangue() = 0;
    virtual CLienNQ* vpclGetLienNQ() = 0;
    virtual INQContextExtended* vpclGetNQContext() = 0;
    virtual uint32_t vnGetCodePagePourMasque() = 0;

protected:
    ~IPourChangeMasque() = default;
};
