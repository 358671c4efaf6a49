/*
 * Makes a break attribute's interface aggregate on first demand and keeps one already set.
 */
#include "gui/tablelogic/AttributTablePourRupture.h"

#include "gui/tablelogic/IColonneDeTable.h"

CAttributTablePourRupture::~CAttributTablePourRupture() = default;

void CAttributTablePourRupture::CreateAgregat() {
    if (!pGetAgregat()) SetAgregat(static_cast<CIObjetAPCodeOBJ*>(new CIColonneDeTable(this)));
}
