// The context's links between declared files (763) and its recorder of the
// AS/400 extended information the descriptions carry.
#include <cwctype>

#include "host/db/ContexteDB.h"
#include "host/db/DescriptionFichierDB.h"
#include "host/db/LiaisonDB.h"

namespace kvdb {

namespace {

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

void CContexteDB::NoteDescription(const CDescriptionFichierDB& d) {
    const std::wstring& sFichier = d.sNomLogique();
    if (!d.sInfo().empty()) m_tabInfosEtendues.push_back({sFichier, L"", d.sInfo()});
    for (const auto& [sRubrique, sTexte] : d.tabInfosRubriques()) m_tabInfosEtendues.push_back({sFichier, sRubrique, sTexte});
    m_mapReglagesFichier[sNomMajusculesDescription(sFichier)] = d.tabReglages();
}

std::vector<int> CContexteDB::tabReglagesFichier(const std::wstring& sFichier) const {
    auto it = m_mapReglagesFichier.find(sNomMajusculesDescription(sFichier));
    return it == m_mapReglagesFichier.end() ? std::vector<int>() : it->second;
}

bool CContexteDB::vbHAjouteLiaison(INQLinkDescription* piLiaison) {
    auto* pl = dynamic_cast<CDescriptionLiaisonDB*>(piLiaison);
    if (!pl) return bEchecFichier(nERREUR_FICHIER, "not a link description of this engine");
    const std::pair<const std::wstring*, const std::wstring*> cotes[2] = {{&pl->sSource, &pl->sRubriqueSource},
                                                                          {&pl->sLie, &pl->sRubriqueLiee}};
    for (const auto& [psFichier, psRubrique] : cotes) {
        SFichierDonnees* pf = pFichier(psFichier->c_str());
        if (!pf) return bEchecFichier(nERREUR_FICHIER, "link " + sUTF8Description(pl->sNom) + ": file " + sUTF8Description(*psFichier) + " is not declared");
        if (pf->t.nRubrique(*psRubrique) < 0)
            return bEchecFichier(nERREUR_FICHIER,
                                 "link " + sUTF8Description(pl->sNom) + ": " + sUTF8Description(*psRubrique) + " is not an item of " + sUTF8Description(*psFichier));
    }
    SLiaisonDB l{pl->sNom, pl->sSource, pl->sLie, pl->sRubriqueSource, pl->sRubriqueLiee, {}};
    for (const auto& [nOperation, n] : pl->tabReglages) l.tabReglages.push_back(n);
    m_tabLiaisons.push_back(std::move(l));
    m_nDerniereErreur = 0;
    return true;
}

}  // namespace kvdb
