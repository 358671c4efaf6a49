/*
 * Hands out slot numbers, index plus one, from a vector whose released slots form a linked list
 * through nLien.
 */
#include "gui/application/GestionnaireTimer.h"

unsigned int CGestionnaireTimer::nGetNumeroTimerDispo() {
    size_t nIndice;
    if (m_nLibre == eFIN) {
        if (m_tabSlots.size() == m_tabSlots.capacity()) m_tabSlots.reserve(m_tabSlots.size() + ePAS);
        m_tabSlots.push_back(STSlot{eFIN, 0});
        nIndice = m_tabSlots.size() - 1;
    } else {
        nIndice = static_cast<size_t>(m_nLibre);
        m_nLibre = m_tabSlots[nIndice].nLien;
    }
    m_tabSlots[nIndice].nValeur = 0;
    m_tabSlots[nIndice].nLien = eEN_USAGE;
    ++m_nUtilises;
    return static_cast<unsigned int>(nIndice + 1);
}

void CGestionnaireTimer::LibereTimer(unsigned int nNumero) {
    if (bEstTimer(nNumero)) {
        const size_t nIndice = nNumero - 1;
        // With 3 still in use, releasing 2 then 1 makes the next numbers 1, then 2.
        m_tabSlots[nIndice].nLien = m_nLibre;
        m_nLibre = static_cast<int32_t>(nIndice);
        if (m_nUtilises > 0) --m_nUtilises;
    }
    if (m_nUtilises == 0) {
        // Swapping with an empty vector frees the storage; clear() would keep the capacity.
        std::vector<STSlot>().swap(m_tabSlots);
        m_nLibre = eFIN;
    }
}

bool CGestionnaireTimer::bEstTimer(unsigned int nNumero) const {
    // The nLien test keeps a second release from linking a slot to itself.
    return nNumero >= 1 && nNumero <= m_tabSlots.size() && m_tabSlots[nNumero - 1].nLien == eEN_USAGE;
}
