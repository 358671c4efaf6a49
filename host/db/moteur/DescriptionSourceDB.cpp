/*
 * Answers questions about one table from the entry list copied at construction, where an entry's
 * position is the number the methods exchange. Lookups by name or key rank return a position,
 * which the per-entry methods take. A failed lookup gives -1, which p() rejects, so passing it on
 * yields 0 or null.
 */
#include "host/db/moteur/DescriptionSourceDB.h"

#include "host/db/DescriptionFichierDB.h"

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

// Must keep the same test as vnGetRubriqueCle, so that each rank below this count finds an entry
// there.
int CDescriptionSourceDB::vnGetNbRubriqueCle() {
    int n = 0;
    for (const SEntreeDescription& e : m_entrees.tabEntrees)
        if (!e.bCleSeule && e.nGenreCle != IRubriqueGenerique::CLE_AUCUNE) ++n;
    return n;
}

int CDescriptionSourceDB::vnGetRubriqueCle(int n) {
    if (n < 0) return -1;
    for (size_t i = 0; i < m_entrees.tabEntrees.size(); ++i) {
        const SEntreeDescription& e = m_entrees.tabEntrees[i];
        // n drops only on key items: with those at positions 0 and 3, rank 1 becomes 0 at position
        // 0, then returns 3.
        if (!e.bCleSeule && e.nGenreCle != IRubriqueGenerique::CLE_AUCUNE && n-- == 0) return static_cast<int>(i);
    }
    return -1;
}

INQItemDescription* CDescriptionSourceDB::vpiGetDescriptionRubrique(int n) {
    const SEntreeDescription* pe = p(n);
    if (!pe) return nullptr;
    auto* pd = static_cast<CDescriptionRubriqueDB*>(pNouvelleDescriptionRubriqueDB());
    pd->vAddRefDescription();  // the caller's
    // The last argument is false for a key of its own over a single item.
    pd->Set(pe->sNom, pe->nType, pe->nTaille, 1, n, false, pe->bCleSeule && pe->tabComposantes.size() > 1);
    return pd;
}

void CDescriptionSourceDB::vRelease() {
    // Decrement and test use one atomic result, so only one of several releasing threads deletes.
    if (--m_nRef == 0) delete this;
}

}  // namespace kvdb
