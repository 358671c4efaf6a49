/*
 * Passes the window to the base view as its model.
 */
#include "gui/champ/VueFenSupportOnglet_QT.h"

#include "gui/champ/FenSupportOnglet.h"

CVueFenSupportOnglet_QT::CVueFenSupportOnglet_QT(CFenSupportOnglet* pclFenetre) : CVueBase_QT(pclFenetre) {}
