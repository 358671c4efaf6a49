#include "gui/controles/VueSuperChamp_QT.h"

#include "gui/controles/SuperChamp.h"

CVueSuperChamp_QT::CVueSuperChamp_QT(CSuperChamp* pclSuperChamp) : CVueChamp_QT(pclSuperChamp) {}

// The super-control has a view for the kinds of view a control is made
// with (1, 3, 5, 7); none for the others.
CVueBase* CSuperChamp::vpclCreateVue(int nType) {
    switch (nType) {
        case 1:
        case 3:
        case 5:
        case 7:
            return new CVueSuperChamp_QT(this);
        default:
            return nullptr;
    }
}
