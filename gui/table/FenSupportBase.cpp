/*
 * Turns a rectangle into the window's position and size, and asks the bound control for the main
 * window.
 */
#include "gui/table/FenSupportBase.h"

#include "gui/champ/Champ.h"

CFenSupportBase::~CFenSupportBase() = default;

CFenPrincipale* CFenSupportBase::pclGetFenPrincipale() { return m_pclChamp ? m_pclChamp->pclGetFenPrincipale() : nullptr; }

void CFenSupportBase::SetRect(const tagRECT& rc, int) {
    SetPosition(rc.left, rc.top);
    SetSize(rc.right - rc.left, rc.bottom - rc.top);
}
