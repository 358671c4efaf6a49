#include "host/db/moteur/DescriptionSourceDB.h"

namespace kvdb {

int CDescriptionSourceDB::vnGetRubrique(const wchar_t* pszNom) {
    if (!pszNom) return -1;
    for (size_t i = 0; i < m_entrees.tabEntrees.size(); ++i)
        if (bMemeNom(m_entrees.tabEntrees[i].sNom, pszNom)) return static_cast<int>(i);
    return -1;
}

uint32_t CDescriptionSourceDB::vdwGetExclusion(int n) {
    const SEntreeDescription* pe = p(n);
    if (!pe) return 0;
    return (pe->bCleSeule ? EXCLUSION_CLE : 0u) | (pe->bIndexTexte ? EXCLUSION_INDEX_TEXTE : 0u);
}

void CDescriptionSourceDB::vRelease() {
    if (--m_nRef == 0) delete this;
}

}  // namespace kvdb
