/*
 * Puts the parts of a synchronisation file in writing order from the parent/child links, and walks
 * data files record by record. Links are gathered by `bAjouteRelation`; `Tri` then replays them on
 * a `CTableOrdre`, which moves one child per call and is emptied from the front by
 * `pclGetSuivant`, so sorting has to come before taking parts out. `CParcours` stands apart: its
 * constructor settles the key or the collected records, and `bHLitPremier` then `bHLitSuivant`
 * read until false.
 */
#include "replication/files/TableRelations.h"

#include "base/abi/INQContext.h"
#include "base/text/STRLocale.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/files/FichierSynchro.h"
#include "replication/files/TableRelationsCibles.h"

bool RPL_bMemeNomFichier(const wchar_t* a, const wchar_t* b) {
    // Null counts as an empty name, so null and "" match.
    return STR_nCompareW(a ? a : L"", b ? b : L"", 3u) == 0;
}

CRelation::CRelation(const wchar_t* pszParent, const wchar_t* pszEnfant, const wchar_t* pszRubriqueParent,
                     const wchar_t* pszRubriqueEnfant, INQContextExtended* piContexte)
    : CKVUnknown(1), m_piContexte(piContexte) {
    m_sFichierParent.Set(pszParent);
    m_sFichierEnfant.Set(pszEnfant);
    m_sRubriqueParent.Set(pszRubriqueParent);
    m_sRubriqueEnfant.Set(pszRubriqueEnfant);
}

CRelation::~CRelation() = default;

CTableRelations::~CTableRelations() { VideListes(); }

bool CTableRelations::bAjouteRelation(const wchar_t* pszParent, const wchar_t* pszEnfant,
                                      const wchar_t* pszRubriqueParent, const wchar_t* pszRubriqueEnfant,
                                      INQContextExtended* piContexte) {
    // Null and empty are refused alike; a duplicate link is not looked for and is appended again.
    for (const wchar_t* psz : {pszParent, pszEnfant, pszRubriqueParent, pszRubriqueEnfant})
        if (!psz || !psz[0]) return false;
    m_tabRelations.push_back(new CRelation(pszParent, pszEnfant, pszRubriqueParent, pszRubriqueEnfant, piContexte));
    return true;
}

void CTableRelations::VideListes() {
    // Gives back the reference each link was created with; the list can be filled again
    // afterwards.
    for (CRelation* p : m_tabRelations) p->dwRelease();
    m_tabRelations.clear();
}

bool CTableRelations::Tri(CComposanteRPL* pclComposante, CTableOrdre& clOrdre) const {
    if (m_tabRelations.empty()) return true;
    bool bBouge = true;
    // One move can undo an earlier link, hence the repeated passes. With order C, B, A and links
    // B>C then A>B: pass 1 gives B, C, A then C, A, B; pass 2 gives A, B, C; pass 3 moves nothing
    // and ends the loop.
    for (size_t nPasse = 0; bBouge && nPasse <= m_tabRelations.size(); ++nPasse) {
        bBouge = false;
        for (const CRelation* p : m_tabRelations)
            if (clOrdre.bAppliqueRelation(p->m_sFichierParent.pszGet(), p->m_sFichierEnfant.pszGet())) bBouge = true;
    }
    // Still true only when the last allowed pass moved a file; the order then stays as that pass
    // left it.
    if (bBouge) {
        if (pclComposante) pclComposante->SetErreurPourReplication(L"TR160", 180042, L"", L"", L"");
        return false;
    }
    return true;
}

CFichierSynchroFichier* CTableOrdre::pclGetSuivant() {
    if (m_tabFichiers.empty()) return nullptr;
    CFichierSynchroFichier* p = m_tabFichiers.front();
    m_tabFichiers.erase(m_tabFichiers.begin());
    return p;
}

long CTableOrdre::__nCherche(const wchar_t* pszNom) const {
    for (size_t i = 0; i < m_tabFichiers.size(); ++i) {
        const CFichierDescription* pclDescription = m_tabFichiers[i]->m_pclDescription;
        // A part without a description matches no name, so no link moves it.
        if (pclDescription && RPL_bMemeNomFichier(pclDescription->m_sNom.pszGet(), pszNom)) return static_cast<long>(i);
    }
    return -1;
}

bool CTableOrdre::bAppliqueRelation(const wchar_t* pszParent, const wchar_t* pszEnfant) {
    const long p = __nCherche(pszParent), c = __nCherche(pszEnfant);
    // `c >= p` also covers a link from a file to itself, which would otherwise move at every pass.
    if (p < 0 || c < 0 || c >= p) return false;
    // Removing the child moves the parent to p - 1: inserting at p puts the
    // child right after it.
    CFichierSynchroFichier* pclEnfant = m_tabFichiers[static_cast<size_t>(c)];
    m_tabFichiers.erase(m_tabFichiers.begin() + c);
    m_tabFichiers.insert(m_tabFichiers.begin() + p, pclEnfant);
    return true;
}

CParcours::CParcours(INQContextExtended* piContexte, const wchar_t* pszFichier, const wchar_t* pszCle)
    : m_piContexte(piContexte) {
    m_sFichier.Set(pszFichier);
    wchar_t* pszFiltre = nullptr;
    if (m_piContexte && m_piContexte->vbHGetFiltre(&pszFiltre, pszFichier) && pszFiltre && pszFiltre[0]) {
        m_sCle.Set(pszFiltre);
        // A filter set but suspended keeps every record.
        int bActif = 1;
        // When the state can't be read, the filter is taken as active.
        m_bFiltre = !m_piContexte->vbHFiltreActif(&bActif, pszFichier, 0) || bActif != 0;
    } else {
        m_sCle.Set(pszCle);
    }
    // Freed only after `m_sCle` was set from it, and also when the text is empty.
    if (m_piContexte && pszFiltre) m_piContexte->vLibereTexte(pszFiltre);
}

CParcours::CParcours(CRelationCible* pclCible)
    : m_piContexte(pclCible ? pclCible->piGetContexteNQ() : nullptr), m_pclCible(pclCible) {
    if (m_pclCible) {
        m_pclCible->AddRef();
        m_sFichier.Set(m_pclCible->pszGetFichier());
    }
}

CParcours::~CParcours() {
    if (m_pclCible) {
        // Must precede the release, which may destroy the object.
        m_pclCible->vLibereMemoire();
        m_pclCible->dwRelease();
    }
}

const wchar_t* CParcours::pszGetLecture() const {
    return m_pclCible ? m_pclCible->pszGetAlias() : m_sFichier.pszGet();
}

bool CParcours::__bPositionne(bool bLu) {
    if (!bLu) return false;
    // Starts as outside; a successful read that lands outside the file ends the walk, and callers
    // see the same false as for an error.
    int bDehors = 1;
    if (!m_piContexte->vbHEnDehors(&bDehors, m_sFichier.pszGet())) return false;
    return !bDehors;
}

bool CParcours::bHLitPremier() {
    if (m_pclCible) {
        m_pclCible->Recommence();
        return m_pclCible->vbGetSuivant();
    }
    if (!m_piContexte) return false;
    return __bPositionne(m_piContexte->vbHLitPremier(m_sFichier.pszGet(), m_sCle.pszGet(), 128));
}

bool CParcours::bHLitSuivant() {
    if (m_pclCible) return m_pclCible->vbGetSuivant();
    if (!m_piContexte) return false;
    // Same key and option as the first read, so the walk continues in the same order.
    return __bPositionne(m_piContexte->vbHLitSuivant(m_sFichier.pszGet(), m_sCle.pszGet(), 128));
}
