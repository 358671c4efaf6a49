/*
 * Flattens a catalogued table into one numbered list of entries and answers the description
 * interfaces from it. EntreesTable derives everything once, while a CFichierGeneriqueDB is being
 * constructed; later calls just index or scan the result. An entry's number is its position in the
 * vector, so the items go in first and the component numbers of the keys can serve as entry
 * numbers unchanged. CAnalyseDB finds a table by name in the schema and hands out a new
 * description built from it.
 */
#include "host/db/moteur/AnalyseDB.h"

#include "host/db/BaseDB.h"
#include "host/db/moteur/AccesDonneesDB.h"

namespace kvdb {

namespace {

// A comma goes in only when something precedes it: CI with PI gives "CI,PI", AI alone gives "AI",
// and no folding gives an empty text.
std::wstring sTexteLocale(uint32_t dwPliage) {
    std::wstring s;
    if (dwPliage & PLIAGE_CI) s += L"CI";
    if (dwPliage & PLIAGE_AI) s += s.empty() ? L"AI" : L",AI";
    if (dwPliage & PLIAGE_PI) s += s.empty() ? L"PI" : L",PI";
    return s;
}

// The type and size of a key of its own or an index: one component's own,
// else a text of the components (as the table description answers them).
void TypeEtTaille(const std::vector<SEntreeDescription>& tab, const std::vector<int>& tabComp,
                  SEntreeDescription* pe) {
    // Sizes add up over the components, so items of 4 and 20 make a key of 24. The components must
    // already be in tab.
    pe->nType = tabComp.size() == 1 ? tab[tabComp[0]].nType : 2;
    pe->nTaille = 0;
    for (int n : tabComp) pe->nTaille += tab[n].nTaille;
}

}  // namespace

SEntreesTable EntreesTable(const STable& t) {
    SEntreesTable st;
    st.sNom = t.sNom;
    std::vector<SEntreeDescription>& tab = st.tabEntrees;
    for (const SRubrique& r : t.tabRubriques) {
        SEntreeDescription e;
        e.sNom = r.sNom;
        e.nType = r.nType;
        // A catalogued size of 0 is replaced by the default size of the type.
        e.nTaille = r.nTaille ? static_cast<int>(r.nTaille) : nTailleDefaut(r.nType);
        e.bNonNull = r.bNonNull;
        tab.push_back(std::move(e));
    }
    for (const SCle& cle : t.tabCles) {
        const int nGenre = cle.bUnique ? IRubriqueGenerique::CLE_UNIQUE : IRubriqueGenerique::CLE_DOUBLONS;
        const bool bSimple = cle.tabRubriques.size() == 1;
        // Direction is reported for a key of one component only; the directions of a composite key
        // do not appear in its attributes.
        const uint32_t dwAttributs =
            (cle.dwPliage & (PLIAGE_CI | PLIAGE_AI | PLIAGE_PI)) |
            (bSimple && cle.tabDescendant[0] ? IRubriqueGenerique::ATTRIBUT_DESCENDANT : 0u);
        // The key is merged into its item's entry, so it adds a key number but no entry.
        if (bSimple && bMemeNom(cle.sNom, t.tabRubriques[cle.tabRubriques[0]].sNom)) {
            SEntreeDescription& e = tab[cle.tabRubriques[0]];
            e.nGenreCle = nGenre;
            e.dwAttributs = dwAttributs;
            e.sLocale = sTexteLocale(cle.dwPliage);
            st.tabCles.push_back(cle.tabRubriques[0]);
            continue;
        }
        SEntreeDescription e;
        e.sNom = cle.sNom;
        e.nGenreCle = nGenre;
        e.dwAttributs = dwAttributs;
        e.tabComposantes = cle.tabRubriques;
        e.bCleSeule = true;
        e.sLocale = sTexteLocale(cle.dwPliage);
        TypeEtTaille(tab, e.tabComposantes, &e);
        // The number is taken before the push: with three items, the first separate key becomes
        // entry 3.
        st.tabCles.push_back(static_cast<int>(tab.size()));
        tab.push_back(std::move(e));
    }
    // Running after the loop over the keys puts these last, both among the entries and in the
    // numbering of keys.
    for (const SIndexTexte& ix : t.tabIndexTexte) {
        SEntreeDescription e;
        e.sNom = ix.sNom;
        e.nGenreCle = IRubriqueGenerique::CLE_DOUBLONS;
        e.dwAttributs = PLIAGE_CI | PLIAGE_AI;
        e.tabComposantes = ix.tabRubriques;
        e.bIndexTexte = true;
        e.sLocale = sTexteLocale(e.dwAttributs);
        TypeEtTaille(tab, e.tabComposantes, &e);
        st.tabCles.push_back(static_cast<int>(tab.size()));
        tab.push_back(std::move(e));
    }
    return st;
}

// ---- CRubriqueGeneriqueDB ----

void CRubriqueGeneriqueDB::vGetChiffres(int* pnEntiers, int* pnDecimales) {
    // Either pointer may be null when the caller wants just one of the counts.
    if (pnEntiers) *pnEntiers = 0;
    if (pnDecimales) *pnDecimales = 0;
}

int CRubriqueGeneriqueDB::vnGetComposante(int nIndice) {
    // An entry without components has an empty list, so it gives -1 for every index.
    return nIndice >= 0 && nIndice < static_cast<int>(m_p->tabComposantes.size()) ? m_p->tabComposantes[nIndice] : -1;
}

// ---- CFichierGeneriqueDB ----

CFichierGeneriqueDB::CFichierGeneriqueDB(const STable& t) : m_entrees(EntreesTable(t)) {
    // Each object points into m_entrees.tabEntrees, which must therefore not grow or move
    // afterwards. Both vectors share the same numbering.
    m_tabRubriques.reserve(m_entrees.tabEntrees.size());
    for (const SEntreeDescription& e : m_entrees.tabEntrees) m_tabRubriques.emplace_back(&e);
}

uint32_t CFichierGeneriqueDB::vdwRelease() {
    // The count is kept in a local because the member no longer exists after the delete. Entries
    // handed out earlier die with the object.
    uint32_t n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

// The pointer is borrowed from this description, and no reference is added for it.
IRubriqueGenerique* CFichierGeneriqueDB::vpiGetRubrique(int n) {
    return n >= 0 && n < static_cast<int>(m_tabRubriques.size()) ? &m_tabRubriques[n] : nullptr;
}

int CFichierGeneriqueDB::vnGetIdRubrique(const wchar_t* pszNom) {
    if (!pszNom) return -1;
    // The first match wins, so an item comes before a later key whose name also matches.
    for (size_t i = 0; i < m_entrees.tabEntrees.size(); ++i)
        if (bMemeNom(m_entrees.tabEntrees[i].sNom, pszNom)) return static_cast<int>(i);
    return -1;
}

IRubriqueGenerique* CFichierGeneriqueDB::vpiGetRubriqueParNom(const wchar_t* pszNom) {
    // An unknown name gives -1, which the range check of vpiGetRubrique turns into null.
    return vpiGetRubrique(vnGetIdRubrique(pszNom));
}

IRubriqueGenerique* CFichierGeneriqueDB::vpiGetCle(int n) {
    // Two steps: key number to entry number, then to the object. With tabCles {0, 3}, key 1 is
    // entry 3.
    return n >= 0 && n < static_cast<int>(m_entrees.tabCles.size()) ? &m_tabRubriques[m_entrees.tabCles[n]] : nullptr;
}

IRubriqueGenerique* CFichierGeneriqueDB::vpiGetIndexTexte(const wchar_t* pszNom) {
    if (!pszNom) return nullptr;
    // Entries of other kinds are passed over even when their name matches.
    for (size_t i = 0; i < m_entrees.tabEntrees.size(); ++i)
        if (m_entrees.tabEntrees[i].bIndexTexte && bMemeNom(m_entrees.tabEntrees[i].sNom, pszNom))
            return &m_tabRubriques[i];
    return nullptr;
}

// ---- CAnalyseDB ----

int CAnalyseDB::nTable(const wchar_t* pszNom) const { return pszNom ? m_pBase->Schema().nTable(pszNom) : -1; }

IFichierGenerique* CAnalyseDB::vpiGetFichier(const wchar_t* pszNom) {
    int n = nTable(pszNom);
    // The caller receives the first reference and gives it back with vdwRelease.
    return n < 0 ? nullptr : new CFichierGeneriqueDB(m_pBase->Schema().tabTables[n]);
}

bool CAnalyseDB::vbFichierExiste(const wchar_t* pszNom) { return nTable(pszNom) >= 0; }

bool CAnalyseDB::vbGetNomLogique(const wchar_t* pszNom, wchar_t* pszResultat) {
    if (!pszResultat) return false;
    // Cleared before the lookup, so an unknown table leaves an empty text.
    pszResultat[0] = 0;
    int n = nTable(pszNom);
    if (n < 0) return false;
    const std::wstring& s = m_pBase->Schema().tabTables[n].sNom;
    size_t i = 0;
    // The buffer must hold TAILLE_NOM characters; a longer name is cut to leave room for the zero.
    for (; i < s.size() && i < static_cast<size_t>(TAILLE_NOM - 1); ++i) pszResultat[i] = s[i];
    pszResultat[i] = 0;
    return true;
}

}  // namespace kvdb
