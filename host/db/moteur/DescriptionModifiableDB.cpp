/*
 * Alters a private copy of a table's description, held in m_modification, one request at a time.
 * Changes to items first take a snapshot, then pass through bGardeCalculs, which checks the
 * computed columns and puts the snapshot back if one no longer holds. A failing step leaves its
 * text in sErr, and bRefus passes that text to the caller's CXError.
 */
#include "host/db/moteur/DescriptionModifiableDB.h"

#include "base/errors/XError.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/NQUtilDB.h"
#include "host/db/moteur/detail/ErreurMoteur.h"
#include "host/db/DefautDB.h"

namespace kvdb {

namespace {
// An empty text is replaced by a general one, so a refusal always carries a message.
bool bRefus(CXError* pclErreur, const std::string& s) {
    return bRefusDescriptionDB(pclErreur, s.empty() ? std::wstring(L"refused by the engine") : sLargeErreurDB(s));
}
std::wstring sNom(const wchar_t* psz) { return psz ? psz : L""; }

std::string sNomUTF8(const wchar_t* psz) {
    std::string s;
    bVersUTF8(sNom(psz), &s);
    return s;
}
}  // namespace

// The caller owns the result. On failure it gets null, and the error text is dropped.
CDescriptionModifiableDB* CDescriptionModifiableDB::pCree(const CBase& base, const std::wstring& sTable) {
    auto* p = new CDescriptionModifiableDB();
    std::string sErr;
    if (!p->m_modification.bCopie(base, sTable, &sErr)) {
        delete p;
        return nullptr;
    }
    return p;
}

// Adds an index when the description lists components, otherwise an item with, if asked for, a key
// of its own. A type of 0 from nTypeCalcul counts as failure.
bool CDescriptionModifiableDB::vbAjouteRubrique(INQItemDescription* pi, CXError* pclErreur) {
    SDescriptionRubrique d;
    if (!bLitDescriptionRubrique(pi, &d)) return bRefus(pclErreur, "not an item description of the engine");
    if (!d.sErreurDefaut.empty()) return bRefus(pclErreur, d.sErreurDefaut);
    std::string sErr;
    // A computed column without a type takes the type of its expression
    // over the table as it stands.
    if (d.bExpression && d.r.nType == 0 && !(d.r.nType = nTypeCalcul(m_modification.Table(), d.r.sCalcul, &sErr)))
        return bRefus(pclErreur, sErr);
    bool b;
    // Must be copied before either branch changes the table, since this is the state bGardeCalculs
    // returns to.
    const CModificationTable avant = m_modification;
    if (!d.tabComposantes.empty()) {
        b = m_modification.bAjouteIndex(d.r.sNom, d.tabComposantes, d.bUnique, d.dwPliage, &sErr);
    } else {
        // The item goes in without a key, then gets a one-component index under its own name, the
        // form EntreesTable merges into the item's entry.
        b = m_modification.bAjouteRubrique(d.r, CModificationTable::ECle::Aucune, &sErr);
        if (b && (d.bUnique || d.bCle) &&
            !m_modification.bAjouteIndex(d.r.sNom, {{d.r.sNom, d.bDescendant}}, d.bUnique, d.dwPliage, &sErr)) {
            // The removal writes its error elsewhere, so sErr still tells why the index was
            // refused.
            std::string sIgnore;
            m_modification.bSupprimeRubrique(d.r.sNom, false, &sIgnore);
            b = false;
        }
    }
    return bGardeCalculs(avant, b, &sErr) || bRefus(pclErreur, sErr);
}

// Restores avant only when the change succeeded but the check failed; a change that itself failed
// is returned as it stands. The copy has to be made before the call, because the change runs while
// the arguments are evaluated.
bool CDescriptionModifiableDB::bGardeCalculs(const CModificationTable& avant, bool bFait, std::string* psErreur) {
    if (!bFait) return false;
    if (bCalculsValides(psErreur)) return true;
    m_modification = avant;
    return false;
}

bool CDescriptionModifiableDB::bCalculsValides(std::string* psErreur) const {
    const STable& t = m_modification.Table();
    // All computed columns are checked, not just the altered item, because an expression may
    // depend on other items. The first failure stops the loop and leaves its text.
    for (size_t i = 0; i < t.tabRubriques.size(); ++i)
        if (!t.tabRubriques[i].sCalcul.empty() && !bVerifieCalcul(t, static_cast<int>(i), psErreur)) return false;
    return true;
}

bool CDescriptionModifiableDB::vbSupprimeRubrique(const wchar_t* pszNom, int, CXError* pclErreur) {
    std::string sErr;
    const CModificationTable avant = m_modification;
    // The || runs bRefus only after the change and the check, when sErr is already filled.
    return bGardeCalculs(avant, m_modification.bSupprimeRubrique(sNom(pszNom), false, &sErr), &sErr) ||
           bRefus(pclErreur, sErr);
}

bool CDescriptionModifiableDB::vbSupprimeIndex(const wchar_t* pszNom, int nOption, CXError* pclErreur) {
    // DROP INDEX IF EXISTS passes 1.
    std::string sErr;
    // Unlike the changes to items, this takes no snapshot and does not recheck the computed
    // columns.
    return m_modification.bSupprimeIndex(sNom(pszNom), nOption == 1, &sErr) || bRefus(pclErreur, sErr);
}

bool CDescriptionModifiableDB::vbChangeType(const wchar_t* pszNom, int nType, int nTaille, int, const wchar_t*,
                                            CXError* pclErreur) {
    std::string sErr;
    // Converted first because the size test below works on the converted type. A size of 50 stays
    // 50 for a text type but becomes 0 for an integer or decimal one, as does any size that is not
    // positive.
    nType = nTypeDepuisTypeMoteur(nType);
    uint32_t n = nTaille > 0 && eGenreType(nType) != EGenre::Decimal && eGenreType(nType) != EGenre::Entier
                     ? static_cast<uint32_t>(nTaille)
                     : 0;
    const CModificationTable avant = m_modification;
    return bGardeCalculs(avant, m_modification.bChangeType(sNom(pszNom), nType, n, &sErr), &sErr) ||
           bRefus(pclErreur, sErr);
}

bool CDescriptionModifiableDB::vbSetDefaut(const wchar_t* pszNom, const CAny* pclValeur, CXError* pclErreur) {
    std::string sErr;
    // The item is looked up here because its type decides how the value is converted.
    int n = m_modification.Table().nRubrique(sNom(pszNom));
    if (n < 0) return bRefus(pclErreur, "no item " + sNomUTF8(pszNom));
    // Without a value from the caller, v stays as constructed and is passed on like that.
    SValeur v;
    if (pclValeur && !bValeurDepuisAny(m_modification.Table().tabRubriques[n].nType, *pclValeur, &v))
        return bRefus(pclErreur, "the default does not fit the item's type");
    const CModificationTable avant = m_modification;
    return bGardeCalculs(avant, m_modification.bSetDefaut(sNom(pszNom), v, &sErr), &sErr) || bRefus(pclErreur, sErr);
}

bool CDescriptionModifiableDB::vbSetDefautExpression(const wchar_t* pszNom, const wchar_t* pszTexte, int,
                                                     CXError* pclErreur) {
    std::string sErr;
    int n = m_modification.Table().nRubrique(sNom(pszNom));
    if (n < 0) return bRefus(pclErreur, "no item " + sNomUTF8(pszNom));
    SValeur v;
    // The expression is turned into a value now, and that value is what bSetDefaut receives, not
    // the text. A null text is treated as empty.
    if (!bDefautDepuisExpression(m_modification.Table().tabRubriques[n], sNom(pszTexte), &v, &sErr))
        return bRefus(pclErreur, sErr);
    const CModificationTable avant = m_modification;
    return bGardeCalculs(avant, m_modification.bSetDefaut(sNom(pszNom), v, &sErr), &sErr) || bRefus(pclErreur, sErr);
}

bool CDescriptionModifiableDB::vbRenommeRubrique(const wchar_t* pszAncien, const wchar_t* pszNouveau,
                                                 CXError* pclErreur) {
    std::string sErr;
    const CModificationTable avant = m_modification;
    // If a computed column no longer checks under the new name, the snapshot brings the old name
    // back.
    return bGardeCalculs(avant, m_modification.bRenomme(sNom(pszAncien), sNom(pszNouveau), &sErr), &sErr) ||
           bRefus(pclErreur, sErr);
}

}  // namespace kvdb
