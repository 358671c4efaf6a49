// The rows of the catalogue tables.
#include "odbc/catalogue/RemplissageSchema.h"

#include <cwchar>

#include "odbc/catalogue/CorrespondanceLike.h"

namespace {

using V = CValeurSchema;

// The pattern goes in as a pair of pointers, so its length comes from the string and not from a
// terminator. Only NQOLIKE_OUI counts as a match; any other answer of the matcher drops the name.
bool bCorrespond(const std::wstring& sNom, const CTexteSchema& clMotif) {
    return NQO_eMatchTextLike(sNom.data(), sNom.data() + sNom.size(), clMotif.s.data(),
                              clMotif.s.data() + clMotif.s.size()) == NQOLIKE_OUI;
}

// Without a callback every engine type answers 1, so the fills still give a row for each column
// when stTypes is left at its defaults.
int nTypeSQL(const STTypesSQL& st, int nTypeMoteur, bool bODBC3) {
    return st.pfnTypeSQL ? st.pfnTypeSQL(nTypeMoteur, bODBC3) : 1;
}
// A missing callback and a null name both become empty text, because a std::wstring must not be
// built from a null pointer.
std::wstring sNomType(const STTypesSQL& st, int nTypeSQL) {
    const wchar_t* psz = st.pfnNomType ? st.pfnNomType(nTypeSQL) : nullptr;
    return psz ? psz : L"";
}

}  // namespace

std::vector<CLigneSchema> NQO_LignesTables(const STParamRemplissageSchema& r,
                                           const std::vector<STTableConnexion>& tabTables,
                                           const std::wstring& sCatalogue) {
    std::vector<CLigneSchema> a;
    // Given but empty differs from not given: catalogue "%" with schema "" and table "" takes this
    // branch, while the same catalogue with no table argument falls through to the list. The
    // emptiness test must stay ahead of s[0].
    if (r.clCatalogue.bDonne && !r.clCatalogue.s.empty() && r.clCatalogue.s[0] == L'%' && r.clSchema.bDonne &&
        r.clSchema.s.empty() && r.clTable.bDonne && r.clTable.s.empty()) {
        a.push_back({V::Texte(sCatalogue), V::Texte({}), V::Texte({}), V::Texte({}), V{}});
        return a;
    }
    const int nTypes = NQO_nTypesTablesDemandes(r.clTypesTable);
    // Type 1 is a view and every other type counts as a table, so a server file (2) is listed as
    // TABLE. The kind is tested against the requested bits first, then the name against the
    // pattern; an absent or empty pattern lets all names through.
    for (const STTableConnexion& t : tabTables) {
        const bool bVue = t.nType == 1;
        if (!(nTypes & (bVue ? NQO_LISTE_VUES : NQO_LISTE_TABLES))) continue;
        if (r.clTable.bNonVide() && !bCorrespond(t.sNom, r.clTable)) continue;
        a.push_back({V::Texte(sCatalogue), V::Texte({}), V::Texte(t.sNom), V::Texte(bVue ? L"VIEW" : L"TABLE"), V{}});
    }
    return a;
}

std::vector<CLigneSchema> NQO_LignesTypeInfo(int nTypeDonnee, bool bODBC3) {
    std::vector<CLigneSchema> a;
    // Receives positions in gstTabTypeInfo, not type codes; only the first n entries are read
    // below.
    int anIndices[NQO_NB_TYPEINFO];
    const int n = NQO_nLignesTypeInfo(nTypeDonnee, anIndices);
    for (int i = 0; i < n; ++i) {
        const STSQLTypeInfo& t = gstTabTypeInfo[anIndices[i]];
        const int nType = bODBC3 ? t.nTypeODBC3 : t.nTypeODBC2;
        // The values are positional: the 19 entries must keep the order and number of the table's
        // columns, since NQO_bEcritLignes refuses a row of another width. The SQL code chosen for
        // the ODBC version goes in twice, as the 2nd and the 16th value.
        a.push_back({V::Texte(t.pszNom), V::Entier(nType), V::Entier(t.nTaille), V::Texte(L"\""), V::Texte(L"\""),
                     V::Texte(L"Longueur maxi"), V::Entier(1), V::Entier(1), V::Entier(3), V::Entier(0),
                     V::Entier(0), V::Entier(0), V::Texte({}), V::Entier(0), V::Entier(0), V::Entier(nType),
                     V::Entier(0), V::Entier(0), V::Entier(0)});
    }
    return a;
}

std::vector<CLigneSchema> NQO_LignesColonnes(const std::wstring& sTable, const std::wstring& sListeRubriques,
                                             const CTexteSchema& clMotif, bool bODBC3, const STTypesSQL& stTypes) {
    std::vector<CLigneSchema> a;
    for (const STColonneSchema& c : NQO_ColonnesTable(NQO_LignesRubriques(sListeRubriques), clMotif)) {
        // Translated once and used three times in the row, so the type code, its repetition and
        // the type name cannot disagree. The tests on 2 and 29 below look at the engine type
        // c.nType, not at this SQL type. For type 29 the 16th value is four times the size,
        // computed in 64 bits for the test: 50 gives 200, and 600000000 would give 2400000000, so
        // it is capped at 0x7FFFFFFF.
        const int nType = nTypeSQL(stTypes, c.nType, bODBC3);
        // NULLABLE agrees with IS_NULLABLE: the engine's items take NULL.
        a.push_back({V::Texte({}), V::Texte({}), V::Texte(sTable), V::Texte(c.sNom), V::Entier(nType),
                     V::Texte(sNomType(stTypes, nType)), V::Entier(c.nType == 2 ? c.nTaille : 0),
                     V::Entier(c.nTaille), V::Entier(0), V::Entier(0), V::Entier(1), V::Texte(c.sLibelle),
                     V::Texte({}), V::Entier(nType), V::Entier(0),
                     V::Entier(c.nType == 29 ? int32_t(int64_t(c.nTaille) * 4 > 0x7FFFFFFF ? 0x7FFFFFFF : c.nTaille * 4)
                                             : c.nTaille),
                     V::Entier(c.nPosition), V::Texte(L"YES")});
    }
    return a;
}

std::vector<CLigneSchema> NQO_LignesColonnesSpeciales(int nTypeIdentifiant, const std::wstring& sListeCles,
                                                      bool bODBC3, const STTypesSQL& stTypes) {
    std::vector<CLigneSchema> a;
    // Other identifier types succeed with no row; the key list is not even parsed.
    if (nTypeIdentifiant != 1) return a;
    // The whole list is upper-cased before it is split, so the key name in the row is upper case
    // whatever the engine's spelling.
    for (const std::wstring& sLigne : NQO_LignesListe(NQO_sMajuscule(sListeCles))) {
        const std::vector<std::wstring> champs = NQO_ChampsLigne(sLigne);
        // Name, engine type, key kind (1 unique), items.
        if (champs.size() < 3 || champs[0].empty() || champs[2] != L"1") continue;
        // Text that does not start with a number gives engine type 0 here, which is then
        // translated like any other.
        const int nType = nTypeSQL(stTypes, int(wcstol(champs[1].c_str(), nullptr, 10)), bODBC3);
        a.push_back({V::Entier(0), V::Texte(champs[0]), V::Entier(nType), V::Texte(sNomType(stTypes, nType)),
                     V::Entier(0), V::Entier(255), V::Entier(0), V::Entier(0)});
        // One key is enough to tell a row, so the later unique keys are ignored.
        break;
    }
    return a;
}

std::vector<CLigneSchema> NQO_LignesClePrimaire(const std::wstring& sTable,
                                                const std::vector<STRubriqueCle>& tabRubriques) {
    // Two passes, because a unique key wins wherever it stands: with A a plain key and B a unique
    // one, the row names B; without B it names A. The pointer refers into tabRubriques and is used
    // only during this call.
    const STRubriqueCle* pCle = nullptr;
    for (const STRubriqueCle& r : tabRubriques)
        if (r.bCleUnique) {
            pCle = &r;
            break;
        }
    // The test on pCle makes this pass do nothing after a unique key was found, and keeps the
    // first plain key otherwise.
    for (const STRubriqueCle& r : tabRubriques)
        if (!pCle && r.bCle) pCle = &r;
    if (!pCle) return {};
    const std::wstring sNom = NQO_sMajuscule(pCle->sNom);
    return {{V::Texte({}), V::Texte({}), V::Texte(sTable), V::Texte(sNom), V::Entier(1), V::Texte(sNom)}};
}

std::vector<CLigneSchema> NQO_LignesStatistiques(const std::wstring& sTable, const std::wstring& sCatalogue,
                                                 int nUnique, const std::vector<STRubriqueCle>& tabRubriques) {
    std::vector<CLigneSchema> a;
    for (const STRubriqueCle& r : tabRubriques) {
        // An item can carry either key flag, so both are tested; an item with neither has no index
        // to report. Asked with 0, a plain key is then dropped by the next test, while a unique
        // one passes both.
        if (r.bComposee || !(r.bCle || r.bCleUnique)) continue;
        if (nUnique == 0 && !r.bCleUnique) continue;
        // The item's name serves as the 5th, 6th and 9th values, because each row stands for a key
        // made of that single item. The direction is A or D from bCroissante.
        a.push_back({V::Texte(sCatalogue), V::Texte({}), V::Texte(sTable), V::Entier(r.bCleUnique ? 0 : 1),
                     V::Texte(r.sNom), V::Texte(r.sNom), V::Entier(3), V::Entier(1), V::Texte(r.sNom),
                     V::Texte(r.bCroissante ? L"A" : L"D"), V::Entier(0), V::Entier(0), V::Texte({})});
    }
    return a;
}
