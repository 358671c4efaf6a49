/*
 * Hands a dying element's record to its owner, if still attached.
 */
#include "gui/listes/ElemListe.h"

CElemListe::~CElemListe() {
    if (m_piProprietaire) m_piProprietaire->vLibereElemListe(m_stElem);
}
