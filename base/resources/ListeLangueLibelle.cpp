// The one operation of the list of languages that reads module resources:
// it lives with the resources, which the strings area may not use.
#include <cstring>

#include "base/resources/accesdllres.h"
#include "base/strings/ListeLangue.h"

CListeLangue::stINFOLANGUE* CListeLangue::AjoutLangue(const _stMyModuleInfo* pModule, eLANGUE eLangue,
                                                      unsigned int nResource) {
    const int i = _nIndiceLangue(eLangue);
    if (i >= 0) return m_tabInfo.pGet(i);
    // Nothing sets the image index and the number yet: they start at -1.
    stINFOLANGUE st;
    std::memset(&st, 0, sizeof(st));
    st.eLangue = eLangue;
    st.nIndiceImage = -1;
    st.nNumLangue = -1;
    DLLRES_nLoadString(pModule, nResource, st.szLibelle, TAILLE_LIBELLE, 0);
    st.szLibelle[TAILLE_LIBELLE - 1] = 0;
    return m_tabInfo.pGet(m_tabInfo.xAjoute(st));
}
