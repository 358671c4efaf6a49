// The push button and its view: the view it makes, and the layout
// rectangles it asks of that view.
#include "gui/controles/Bouton.h"
#include "gui/controles/VueChampBouton.h"
#include "gui/fenetre/VueBase.h"

// Creates the push button's view, for TYPE_QT only (null for another type), and passes layout
// questions and updates to it. They go through piGetVueBouton, and when it finds no button view
// the questions answer an empty rectangle or 0 and the updates do nothing.
CVueBase* CBouton::vpclCreateVue(int nType) {
    return nType == CVueBase::TYPE_QT ? new CVueChampBouton(this) : nullptr;
}

// Each link is tested before the next is followed, so no view, no OBJ view or a view that is not a
// button's ends in null, and callers have to test the result.
IVueChampBouton* CBouton::piGetVueBouton() const {
    CVueBase_OBJ* pclVue = pclGetVue() ? pclGetVue()->vpclGetVue_OBJ() : nullptr;
    CVueChampBouton_OBJ* pcl = pclVue ? pclVue->vpclGetVueChampBouton_OBJ() : nullptr;
    return pcl ? pcl->vpclGetVueChampBouton() : nullptr;
}

CRectangle CBouton::rcGetCadreLibVue() const {
    IVueChampBouton* pi = piGetVueBouton();
    return pi ? pi->vclGetCadreLib() : CRectangle(0, 0, 0, 0);
}

CRectangle CBouton::rcGetCadreImageLibVue() const {
    IVueChampBouton* pi = piGetVueBouton();
    return pi ? pi->vclGetCadreImageLib() : CRectangle(0, 0, 0, 0);
}

CRectangle CBouton::rcGetCadreZoneDDVue() const {
    IVueChampBouton* pi = piGetVueBouton();
    return pi ? pi->vclGetCadreZoneDD() : CRectangle(0, 0, 0, 0);
}

int CBouton::nGetDimMaxImageLibelleVue() const {
    IVueChampBouton* pi = piGetVueBouton();
    return pi ? pi->vnGetDimMaxImageLibelle() : 0;
}

void CBouton::UpdateLibelleBoxVue(const tagRECT& rc, BOUTON_ETAT eEtat) {
    if (IVueChampBouton* pi = piGetVueBouton()) pi->vUpdateLibelleBoxRectEtEtat(rc, eEtat);
}

void CBouton::_UpdateGeometryVue() {
    IVueChampBouton* pi = piGetVueBouton();
    if (!pi) return;
    // The view receives a size, not a position: a client rectangle from (10, 5) to (110, 45) is
    // sent as 100 by 40.
    const tagRECT rc = const_cast<CBouton*>(this)->clGetRectClient();
    pi->vUpdateGeometry(rc.right - rc.left, rc.bottom - rc.top);
}
