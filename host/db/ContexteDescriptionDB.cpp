// The context's links between declared files (763) and its recorder of the
// AS/400 extended information the descriptions carry.
#include <cwctype>

#include "host/db/ContexteDB.h"
#include "host/db/DescriptionFichierDB.h"
#include "host/db/FichierDB.h"
#include "host/db/LiaisonDB.h"

namespace kvdb {

namespace {

// Maps one character at a time, so the length never changes. Settings are stored and looked up
// through this same function, which makes the file name case-insensitive there.
std::wstring sNomMajusculesDescription(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return s;
}

std::string sUTF8Description(const std::wstring& s) {
    std::string u;
    bVersUTF8(s, &u);
    return u;
}

}  // namespace

INQLinkDescription* pNouvelleDescriptionLiaisonDB() { return new CDescriptionLiaisonDB(); }

// File-level information is recorded with an empty item name, which tells it apart from the item
// entries that follow. Information entries accumulate from call to call, whereas the settings of a
// file noted again replace the earlier ones, even if its name differs in case.
void CContexteDB::NoteDescription(const CDescriptionFichierDB& d) {
    const std::wstring& sFichier = d.sNomLogique();
    if (!d.sInfo().empty()) m_tabInfosEtendues.push_back({sFichier, L"", d.sInfo()});
    for (const auto& [sRubrique, sTexte] : d.tabInfosRubriques()) m_tabInfosEtendues.push_back({sFichier, sRubrique, sTexte});
    m_mapReglagesFichier[sNomMajusculesDescription(sFichier)] = d.tabReglages();
}

// Returns a copy. An empty vector means either that the file was never noted or that it was noted
// without settings.
std::vector<int> CContexteDB::tabReglagesFichier(const std::wstring& sFichier) const {
    auto it = m_mapReglagesFichier.find(sNomMajusculesDescription(sFichier));
    return it == m_mapReglagesFichier.end() ? std::vector<int>() : it->second;
}

// Both ends of the link are checked before anything is stored, so a refused link leaves
// m_tabLiaisons as it was.
bool CContexteDB::vbHAjouteLiaison(INQLinkDescription* piLiaison) {
    auto* pl = dynamic_cast<CDescriptionLiaisonDB*>(piLiaison);
    if (!pl) return bEchecFichier(nERREUR_FICHIER, "not a link description of this engine");
    const std::pair<const std::wstring*, const std::wstring*> cotes[2] = {{&pl->sSource, &pl->sRubriqueSource},
                                                                          {&pl->sLie, &pl->sRubriqueLiee}};
    // The source end is checked first, so when both ends are wrong the error names the source.
    for (const auto& [psFichier, psRubrique] : cotes) {
        SFichierDonnees* pf = pFichier(psFichier->c_str());
        if (!pf) return bEchecFichier(nERREUR_FICHIER, "link " + sUTF8Description(pl->sNom) + ": file " + sUTF8Description(*psFichier) + " is not declared");
        if (pf->t.nRubrique(*psRubrique) < 0)
            return bEchecFichier(nERREUR_FICHIER,
                                 "link " + sUTF8Description(pl->sNom) + ": " + sUTF8Description(*psRubrique) + " is not an item of " + sUTF8Description(*psFichier));
    }
    // The values are positional and must follow the field order of SLiaisonDB. The settings start
    // empty and are filled below.
    SLiaisonDB l{pl->sNom, pl->sSource, pl->sLie, pl->sRubriqueSource, pl->sRubriqueLiee, {}};
    // Only the values are kept, in the iteration order of the description's container; the
    // operation each belongs to is dropped.
    for (const auto& [nOperation, n] : pl->tabReglages) l.tabReglages.push_back(n);
    m_tabLiaisons.push_back(std::move(l));
    m_nDerniereErreur = 0;
    return true;
}

// ---- The structure update of a module's older data file ----

INQDataSourceDescription* CContexteDB::vpiHDescriptionFichierPhysique(const wchar_t* pszChemin, const wchar_t*) {
    std::string s;
    bool bAbime = false;
    std::unique_ptr<CFichierDB> p = CFichierDB::Ouvre(sUTF8Description(pszChemin ? pszChemin : L""), &s, &bAbime);
    // The comma expression reports the error, then yields the null pointer. bAbime separates a
    // damaged file from one reported as not found.
    if (!p) return bEchecFichier(bAbime ? nERREUR_FICHIER : nERREUR_INTROUVABLE, s), nullptr;
    auto* pd = static_cast<CDescriptionFichierDB*>(pNouvelleDescriptionFichierDB());
    pd->vAddRef();  // the caller's, given back through slot 9
    pd->SetTable(p->Table());
    m_nDerniereErreur = 0;
    return pd;
}

// The name is tried as a key name first, then as an item name. On failure *pbDoublons is left
// untouched.
bool CContexteDB::vbHCleAvecDoublons(int* pbDoublons, INQDataSourceDescription* piDescription, const wchar_t* pszCle) {
    auto* pd = dynamic_cast<CDescriptionFichierDB*>(piDescription);
    const STable* pt = pd ? pd->pTable() : nullptr;
    if (!pt) return bEchecFichier(nERREUR_FICHIER, "no description of a data file");
    const std::wstring sCle = pszCle ? pszCle : L"";
    int n = pt->nCle(sCle);
    if (n < 0) {
        // An item's own key: the key of one component that is the item.
        const int nRubrique = pt->nRubrique(sCle);
        // Stops at the first match, and does not run for an unknown item. For item 2, a key on {2}
        // matches but a composite key on {2, 5} does not.
        for (size_t i = 0; nRubrique >= 0 && n < 0 && i < pt->tabCles.size(); ++i)
            if (pt->tabCles[i].tabRubriques == std::vector<int>{nRubrique}) n = static_cast<int>(i);
    }
    if (n < 0) return bEchecFichier(nERREUR_SANS_CLE, "no key of that name: " + sUTF8Description(sCle));
    if (pbDoublons) *pbDoublons = pt->tabCles[static_cast<size_t>(n)].bUnique ? 0 : 1;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHCopieFichierDonnees(const wchar_t* pszSource, const wchar_t* pszDestination, const wchar_t*) {
    const std::string sSource = sUTF8Description(pszSource ? pszSource : L"");
    if (!CFichierDB::bExiste(sSource)) return bEchecFichier(nERREUR_INTROUVABLE, "data file not found: " + sSource);
    std::string s;
    // Cleared before the copy so that a nonzero code afterwards comes from the copy itself, not
    // from an earlier call.
    m_nDerniereErreur = 0;
    // An injected failure stops the copy before the record it falls on.
    if (!CFichierDB::bCopie(sSource, sUTF8Description(pszDestination ? pszDestination : L""), &s,
                            [this](size_t) { return !bErreurSimulee(797); })) {
        // The rfind call is a prefix test. A copy stopped by an injected failure keeps the code
        // already set; other failures get nERREUR_FICHIER.
        if (m_nDerniereErreur != 0 && s.rfind("copy stopped", 0) == 0) return false;
        return bEchecFichier(nERREUR_FICHIER, s);
    }
    m_nDerniereErreur = 0;
    return true;
}

}  // namespace kvdb
