#include "host/db/DescriptionFichierDB.h"

#include <cwctype>

namespace kvdb {

std::string CDescriptionFichierDB::sChemin() const {
    std::wstring sNom = m_sNomPhysique, sExtension = m_sExtension;
    for (wchar_t& c : sNom) c = static_cast<wchar_t>(std::towlower(c));
    for (wchar_t& c : sExtension) c = static_cast<wchar_t>(std::towlower(c));
    if (sExtension.empty()) sExtension = L"fic";
    if (sExtension[0] != L'.') sExtension.insert(0, 1, L'.');
    std::wstring s = (m_sRepertoire.empty() ? L"." : m_sRepertoire) + L"/" + sNom;
    if (sNom.find(L'.') == std::wstring::npos) s += sExtension;
    std::string u;
    bVersUTF8(s, &u);
    return u;
}

bool CDescriptionFichierDB::bTable(STable* pt, std::string* psErreur) const {
    if (m_bSource && m_tabRubriques.empty()) {
        *pt = m_tSource;
        return true;
    }
    STable t;
    for (const SRubriqueDecrite& r : m_tabRubriques) {
        SRubrique rub;
        rub.sNom = r.sNom;
        switch (r.nType) {
            case 1: case 5: case 19: case 27:                          // identifier, integers, boolean
                rub.nType = nTypeDepuisTypeMoteur(r.nType);
                break;
            case 2: case 29:                                           // texts of a size
                rub.nType = nTypeDepuisTypeMoteur(r.nType);
                rub.nTaille = static_cast<uint32_t>(r.nTaille);
                break;
            default:
                *psErreur = "item type without a stand-in form: " + std::to_string(r.nType);
                return false;
        }
        t.tabRubriques.push_back(rub);
        if (r.nTypeCle != 0) {
            SCle c;
            c.sNom = r.sNom;
            c.tabRubriques = {static_cast<int>(t.tabRubriques.size()) - 1};
            c.tabDescendant = {false};
            t.tabCles.push_back(c);
        }
    }
    *pt = std::move(t);
    return true;
}

// The asker takes its reference with slot 8 and gives it back with slot 9.
INQDataSourceDescription* pNouvelleDescriptionFichierDB() { return new CDescriptionFichierDB(); }
INQItemDescription* pNouvelleDescriptionRubriqueDB() { return new CDescriptionRubriqueDB(); }

}  // namespace kvdb
