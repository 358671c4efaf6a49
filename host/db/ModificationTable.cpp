/*
 * Edits a private copy of one table's layout and hands the result to the base in a single call.
 * bCopie must succeed first: it fills m_table and m_tabSource, which holds for each item of the
 * copy its position in the original table. Each edit is checked against the copy as already
 * changed, so later edits see earlier ones, and a refused edit leaves the layout as it was. Keys
 * and full-text indexes refer to items by position, so those positions and m_tabSource must move
 * together with tabRubriques.
 */
#include "host/db/ModificationTable.h"

namespace kvdb {

namespace {
// A name that bVersUTF8 refuses comes out empty, since s is then left untouched; the result is
// used only in error messages.
std::string sU(const std::wstring& w) {
    std::string s;
    bVersUTF8(w, &s);
    return s;
}
bool bRefus(std::string* psErreur, const std::string& s) {
    *psErreur = s;
    return false;
}
}  // namespace

// The one refusal comes before the first assignment, so a copy taken earlier survives it.
bool CModificationTable::bCopie(const CBase& base, const std::wstring& sTable, std::string* psErreur) {
    int n = base.Schema().nTable(sTable);
    if (n < 0) return bRefus(psErreur, "no table " + sU(sTable));
    m_table = base.Schema().tabTables[n];
    m_sNomTable = m_table.sNom;
    m_nTable = n;
    m_tabSource.clear();
    // At the start each item is its own source: three items give {0, 1, 2}.
    for (size_t i = 0; i < m_table.tabRubriques.size(); ++i) m_tabSource.push_back(static_cast<int>(i));
    return true;
}

int CModificationTable::nRubrique(const std::wstring& sNom, std::string* psErreur) const {
    int n = m_table.nRubrique(sNom);
    if (n < 0) *psErreur = "no item " + sU(sNom) + " in table " + sU(m_table.sNom);
    return n;
}

bool CModificationTable::bAjouteRubrique(const SRubrique& r, ECle eCle, std::string* psErreur) {
    if (!bNomValide(r.sNom, psErreur)) return false;
    if (eGenreType(r.nType) == EGenre::Aucun) return bRefus(psErreur, "unknown item type " + std::to_string(r.nType));
    if (m_table.nRubrique(r.sNom) >= 0) return bRefus(psErreur, "item " + sU(r.sNom) + " already exists");
    if (r.bDefaut && bMemoType(r.nType)) return bRefus(psErreur, "a memo item has no default");
    // The item goes in before its key because bAjouteIndex looks its components up by name in the
    // copy. The -1 source marks an item that no old item fills.
    m_table.tabRubriques.push_back(r);
    m_tabSource.push_back(-1);
    if (eCle != ECle::Aucune &&
        !bAjouteIndex(r.sNom, {{r.sNom, false}}, eCle == ECle::Unique, 0, psErreur)) {
        // The key can still be refused, for a memo item or a key name already taken. The item is
        // then the last entry of both lists, so two pop_back calls undo the addition.
        m_table.tabRubriques.pop_back();
        m_tabSource.pop_back();
        return false;
    }
    return true;
}

bool CModificationTable::bAjouteIndex(const std::wstring& sNom,
                                      const std::vector<std::pair<std::wstring, bool>>& tabComposantes, bool bUnique,
                                      uint32_t dwPliage, std::string* psErreur) {
    if (!bNomValide(sNom, psErreur)) return false;
    if (m_table.nCle(sNom) >= 0) return bRefus(psErreur, "key " + sU(sNom) + " already exists");
    if (tabComposantes.empty()) return bRefus(psErreur, "a key needs at least one item");
    // Built aside and appended only once complete, so an unknown or memo component met halfway
    // leaves no partial key.
    SCle c;
    c.sNom = sNom;
    c.bUnique = bUnique;
    c.dwPliage = dwPliage;
    for (const auto& [sR, bDesc] : tabComposantes) {
        int n = nRubrique(sR, psErreur);
        if (n < 0) return false;
        if (bMemoType(m_table.tabRubriques[n].nType)) return bRefus(psErreur, "a memo item cannot be a key");
        // The two lists run in parallel: the flag at one place belongs to the item at the same
        // place.
        c.tabRubriques.push_back(n);
        c.tabDescendant.push_back(bDesc);
    }
    m_table.tabCles.push_back(std::move(c));
    return true;
}

bool CModificationTable::bSupprimeRubrique(const std::wstring& sNom, bool bSiExiste, std::string* psErreur) {
    int n = m_table.nRubrique(sNom);
    // With bSiExiste an unknown name succeeds and leaves psErreur alone; otherwise bRefus supplies
    // both the message and the false.
    if (n < 0) return bSiExiste || bRefus(psErreur, "no item " + sU(sNom) + " in table " + sU(m_table.sNom));
    if (m_table.tabRubriques.size() == 1) return bRefus(psErreur, "a table keeps at least one item");
    // A key blocks the removal unless it is the item's own, with one component and the item's
    // name. All refusals come before the first erase, so nothing has to be undone.
    for (const SCle& c : m_table.tabCles)
        for (int r : c.tabRubriques)
            if (r == n && !(c.tabRubriques.size() == 1 && bMemeNom(c.sNom, sNom)))
                return bRefus(psErreur, "item " + sU(sNom) + " is part of key " + sU(c.sNom));
    for (const SIndexTexte& ix : m_table.tabIndexTexte)
        for (int r : ix.tabRubriques)
            if (r == n) return bRefus(psErreur, "item " + sU(sNom) + " is part of full-text index " + sU(ix.sNom));
    // The item's own key goes with it.
    for (size_t k = m_table.tabCles.size(); k-- > 0;)
        if (m_table.tabCles[k].tabRubriques.size() == 1 && m_table.tabCles[k].tabRubriques[0] == n)
            m_table.tabCles.erase(m_table.tabCles.begin() + static_cast<long>(k));
    // Positions above the removed one slide down by one. Removing item 1 of three leaves
    // m_tabSource as {0, 2}, and a key on item 2 must then say 1.
    m_table.tabRubriques.erase(m_table.tabRubriques.begin() + n);
    m_tabSource.erase(m_tabSource.begin() + n);
    for (SCle& c : m_table.tabCles)
        for (int& r : c.tabRubriques)
            if (r > n) --r;
    for (SIndexTexte& ix : m_table.tabIndexTexte)
        for (int& r : ix.tabRubriques)
            if (r > n) --r;
    return true;
}

bool CModificationTable::bSupprimeIndex(const std::wstring& sNom, bool bSiExiste, std::string* psErreur) {
    int n = m_table.nCle(sNom);
    if (n < 0) return bSiExiste || bRefus(psErreur, "no key " + sU(sNom) + " in table " + sU(m_table.sNom));
    m_table.tabCles.erase(m_table.tabCles.begin() + n);
    return true;
}

bool CModificationTable::bChangeType(const std::wstring& sNom, int nType, uint32_t nTaille, std::string* psErreur) {
    int n = nRubrique(sNom, psErreur);
    if (n < 0) return false;
    if (eGenreType(nType) == EGenre::Aucun) return bRefus(psErreur, "unknown item type " + std::to_string(nType));
    if (bMemoType(nType))
        for (const SCle& c : m_table.tabCles)
            for (int r : c.tabRubriques)
                if (r == n) return bRefus(psErreur, "a memo item cannot be a key (key " + sU(c.sNom) + ")");
    SRubrique& r = m_table.tabRubriques[n];
    // The change is made on a second copy, so a default that does not convert leaves the item with
    // its old type, size and default.
    SRubrique nouvelle = r;
    nouvelle.nType = nType;
    nouvelle.nTaille = nTaille;
    // The default is turned into text and read back under the new type. On failure the reason
    // already in psErreur is kept behind the prefix.
    if (r.bDefaut && !bValeurDepuisTexte(nouvelle, sTexteValeur(r.vDefaut), &nouvelle.vDefaut, psErreur)) {
        *psErreur = "the default of item " + sU(sNom) + " does not fit the new type: " + *psErreur;
        return false;
    }
    r = std::move(nouvelle);
    return true;
}

bool CModificationTable::bSetDefaut(const std::wstring& sNom, const SValeur& v, std::string* psErreur) {
    int n = nRubrique(sNom, psErreur);
    if (n < 0) return false;
    SRubrique& r = m_table.tabRubriques[n];
    // Tested before the memo refusal, so dropping a default is accepted whatever the item's type.
    if (v.bNull()) {
        r.bDefaut = false;
        r.vDefaut = SValeur();
        return true;
    }
    if (bMemoType(r.nType)) return bRefus(psErreur, "a memo item has no default");
    // Converted into a local first: a refused value leaves the previous default in force.
    SValeur vConverti;
    if (!bValeurDepuisTexte(r, sTexteValeur(v), &vConverti, psErreur)) return false;
    r.bDefaut = true;
    r.vDefaut = std::move(vConverti);
    return true;
}

bool CModificationTable::bRenomme(const std::wstring& sAncien, const std::wstring& sNouveau, std::string* psErreur) {
    int n = nRubrique(sAncien, psErreur);
    if (n < 0) return false;
    if (!bNomValide(sNouveau, psErreur)) return false;
    int nAutre = m_table.nRubrique(sNouveau);
    // A new name that finds the item itself is no clash, so a name can be replaced by another
    // spelling that the lookup treats as equal.
    if (nAutre >= 0 && nAutre != n) return bRefus(psErreur, "item " + sU(sNouveau) + " already exists");
    // An item's own key follows its name.
    for (SCle& c : m_table.tabCles)
        if (c.tabRubriques.size() == 1 && c.tabRubriques[0] == n && bMemeNom(c.sNom, sAncien) &&
            (m_table.nCle(sNouveau) < 0 || bMemeNom(sNouveau, sAncien)))
            c.sNom = sNouveau;
    // Keys hold positions, so those over several items need no change. An item's own key keeps its
    // old name when another key already bears the new one.
    m_table.tabRubriques[n].sNom = sNouveau;
    return true;
}

bool CModificationTable::bApplique(CBase& base, std::string* psErreur) {
    // Looked up by the name kept at copy time. Without a successful bCopie, m_nTable is still -1,
    // which no found position equals, so the call is refused.
    int n = base.Schema().nTable(m_sNomTable);
    if (n < 0) return bRefus(psErreur, "no table " + sU(m_sNomTable));
    // The table changed since the copy was taken: the sources would not
    // match its items.
    if (n != m_nTable) return bRefus(psErreur, "table " + sU(m_sNomTable) + " changed since its description was copied");
    return base.bModifieTable(n, m_table, m_tabSource, psErreur);
}

}  // namespace kvdb
