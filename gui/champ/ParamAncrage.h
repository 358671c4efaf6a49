// The records of anchoring: the request a container hands each of its
// controls when it changes size (STParamAncrage), the size-change record of
// the size-to-content step (STParmChangeTaille), and the shares a splitter
// answers to the controls it manages (ISplitterAncrage).
#pragma once
#include <cstdint>

class CChamp;
class COpGraphOnResize;
class CPositionneurFen;
class QWidget;

// The anchoring request, handed by reference to every child of a container
// that changed size. The growths are in product units; the rectangle each
// control computes goes to the positioner.
struct STParamAncrage {
    // Options read by the controls' anchoring step.
    enum : uint32_t {
        OPT_DEPUIS_COURANT = 0x01,  // start from the current position and size, not the reference
        OPT_SANS_VERTICAL = 0x10,   // the flags 0x0001 and 0x0002 are ignored
        OPT_SANS_HORIZONTAL = 0x20, // the flags 0x0004 and 0x0008 are ignored
    };
    // Mode 2 checks that the inner size stays positive before redrawing.
    static constexpr int32_t MODE_VERIFIE_TAILLE = 2;

    CPositionneurFen* pclPositionneur = nullptr;  // applies each rectangle to its widget
    QWidget* pWidgetParent = nullptr;             // the native parent of the moved widgets
    int32_t nDeltaLargeur = 0;                    // width growth dx
    int32_t nDeltaHauteur = 0;                    // height growth dy
    // The drawing operations of the resize; not null also means "redraw".
    COpGraphOnResize* pclOpResize = nullptr;
    int32_t nMode = 0;
    uint32_t nOptions = 0;
};

// A size change asked of a control that may fit its content: the old size
// and where the new size is (either pointer may be null).
struct STParmChangeTaille {
    int32_t nLargeurAvant = 0;
    int32_t nHauteurAvant = 0;
    int* pnLargeur = nullptr;
    int* pnHauteur = nullptr;
};

// What a splitter answers the controls it manages (the splitter control
// implements it): for a growth g of the container on the splitter's axis,
// how far a control after it moves, how much a control before it grows and
// how much a control after it grows; and the news that a managed control's
// minimum size changed.
class ISplitterAncrage {
public:
    virtual int nGetMoveApres(int nGrowth) = 0;
    virtual int nGetGrowAvant(int nGrowth) = 0;
    virtual int nGetGrowApres(int nGrowth) = 0;
    virtual void onChampChangeHauteurMin(CChamp* /*pclChamp*/) {}
    virtual void onChampChangeLargeurMin(CChamp* /*pclChamp*/) {}
    // Rebuilds the lists of the controls it manages after their geometry
    // changed (the options of the list building).
    virtual void ReInitListeChamp(unsigned nOptions) = 0;

protected:
    ~ISplitterAncrage() = default;
};
