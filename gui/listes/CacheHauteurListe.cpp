#include "gui/listes/CacheHauteurListe.h"

void CCacheHauteurListe::SetHauteur(int32_t nTotal, int32_t nCle) {
    m_nTotal = nTotal;
    m_nCle = nCle;
    m_bValide = 1;
}
