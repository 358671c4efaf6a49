#include "host/db/DescriptionFichierDB.h"

#include <cstring>
#include <cwctype>
#include <string>

#include "host/db/TypesDB.h"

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
        if (!r.sComposantes.empty()) continue;  // composite keys once every item is known
        SRubrique rub;
        rub.sNom = r.sNom;
        switch (r.nType) {
            case 1: case 3: case 5: case 19: case 27:                  // identifier, integers, boolean
                rub.nType = nTypeDepuisTypeMoteur(r.nType);
                break;
            case 11: case 14:                                          // time, date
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
        if (r.bDefaut) {
            rub.bDefaut = true;
            rub.vDefaut = SValeur::Entier(r.nDefaut);
        }
        t.tabRubriques.push_back(rub);
        if (r.nTypeCle != 0) {
            SCle c;
            c.sNom = r.sNom;
            c.tabRubriques = {static_cast<int>(t.tabRubriques.size()) - 1};
            c.tabDescendant = {false};
            c.bUnique = r.nTypeCle == INQItemDescription::TYPE_CLE_UNIQUE ||
                        r.nTypeCle == INQItemDescription::TYPE_CLE_IDENTIFIANT;
            t.tabCles.push_back(c);
        }
    }
    // A composite key: its components among the items, "+"-separated.
    for (const SRubriqueDecrite& r : m_tabRubriques) {
        if (r.sComposantes.empty()) continue;
        SCle c;
        c.sNom = r.sNom;
        c.bUnique = r.nTypeCle == INQItemDescription::TYPE_CLE_UNIQUE;
        size_t nDebut = 0;
        while (nDebut <= r.sComposantes.size()) {
            size_t nFin = r.sComposantes.find(L'+', nDebut);
            if (nFin == std::wstring::npos) nFin = r.sComposantes.size();
            const int n = t.nRubrique(r.sComposantes.substr(nDebut, nFin - nDebut));
            if (n < 0) {
                std::string sNom;
                bVersUTF8(r.sNom, &sNom);
                *psErreur = "composite key " + sNom + ": a component is not an item of the file";
                return false;
            }
            c.tabRubriques.push_back(n);
            c.tabDescendant.push_back(false);
            nDebut = nFin + 1;
        }
        t.tabCles.push_back(c);
    }
    *pt = std::move(t);
    return true;
}

bool CDescriptionRubriqueDB::vbSetValeurDefautOctets(const void* p, int nTaille) {
    if (!p) return false;
    if (m_nType == 27 && (nTaille == -1 || nTaille == 1)) {
        m_nDefaut = *static_cast<const uint8_t*>(p) != 0;
    } else if (m_nType == 5 && (nTaille == -1 || nTaille == 4)) {
        int32_t n;
        std::memcpy(&n, p, 4);
        m_nDefaut = n;
    } else {
        return false;
    }
    m_bDefaut = true;
    return true;
}

// ---- Item descriptions of a described table ----
bool CDescriptionRubriqueDB::vbReinitialise(int, int) {
    // The fields as a new description has them; the references stay.
    m_sNom.clear();
    m_nType = m_nTaille = m_nTypeCle = 0;
    m_sLibelle.clear();
    m_nNbElement = 1, m_nEntiers = m_nDecimales = 0, m_nOrdre = -1;
    m_bLectureSeule = m_bComposee = false;
    m_sComposantes.clear();
    m_sInfo.clear();
    m_bDefaut = false;
    m_nDefaut = 0;
    m_nGenreCle = 0;
    m_bCleDescendante = false;
    m_sIdentifiant.clear();
    return true;
}

void CDescriptionRubriqueDB::SetLue(const SRubrique& r, int nTypeMoteur, int nElements, int nOrdre) {
    m_sNom = r.sNom;
    m_nType = nTypeMoteur;
    m_nTaille = static_cast<int>(r.nTaille);
    m_nNbElement = nElements;
    m_nOrdre = nOrdre;
    // A computed item is never written by the application.
    m_bLectureSeule = !r.sCalcul.empty();
}

std::vector<int> CDescriptionFichierDB::tabRubriquesCle() const {
    std::vector<int> tab;
    if (!m_bSource) return tab;
    const int nNb = static_cast<int>(m_tSource.tabRubriques.size());
    for (int i = 0; i < nNb; ++i)
        for (const SCle& c : m_tSource.tabCles)
            if (c.tabRubriques.size() == 1 && c.tabRubriques[0] == i) {
                tab.push_back(i);
                break;
            }
    return tab;
}

bool bElementTableauDB(const std::wstring& s, std::wstring* psBase, int* pn) {
    const size_t nBarre = s.rfind(L'_');
    if (nBarre == std::wstring::npos || nBarre == 0 || nBarre + 1 >= s.size() || s[nBarre + 1] == L'0') return false;
    int n = 0;
    for (size_t i = nBarre + 1; i < s.size(); ++i) {
        if (s[i] < L'0' || s[i] > L'9' || n > 100000) return false;
        n = n * 10 + (s[i] - L'0');
    }
    *psBase = s.substr(0, nBarre);
    *pn = n;
    return true;
}

int nCleSimpleDB(const STable& t, int n) {
    for (size_t i = 0; i < t.tabCles.size(); ++i)
        if (t.tabCles[i].tabRubriques.size() == 1 && t.tabCles[i].tabRubriques[0] == n) return static_cast<int>(i);
    return -1;
}

std::vector<SRubriqueListeeDB> RubriquesListeesDB(const STable& t) {
    std::vector<SRubriqueListeeDB> tab;
    for (size_t i = 0; i < t.tabRubriques.size(); ++i) {
        const SRubrique& r = t.tabRubriques[i];
        SRubriqueListeeDB l;
        l.sNom = r.sNom;
        l.nIndice = static_cast<int>(i);
        l.nTypeMoteur = nTypeMoteurDepuisType(r.nType);
        l.nTaille = r.nTaille;
        std::wstring sBase;
        int nElement = 0;
        if (bElementTableauDB(r.sNom, &sBase, &nElement) && t.nRubrique(sBase) < 0) {
            // An element after the first is part of the array item (or a
            // lone element past a gap, no item of its own).
            if (nElement != 1) continue;
            l.sNom = sBase;
            l.nDimension = 1;
            while (t.nRubrique(sBase + L"_" + std::to_wstring(l.nDimension + 1)) >= 0) ++l.nDimension;
        }
        const int nCle = nCleSimpleDB(t, l.nIndice);
        if (nCle >= 0) {
            const SCle& c = t.tabCles[static_cast<size_t>(nCle)];
            l.nGenreCle = c.bUnique ? 1 : 2;
            l.bCleDescendante = !c.tabDescendant.empty() && c.tabDescendant[0];
        }
        tab.push_back(std::move(l));
    }
    return tab;
}

INQItemDescription* CDescriptionFichierDB::vpiGetDescriptionRubrique(int n) {
    if (!bRubrique(n)) return nullptr;
    const STable& t = m_tSource;
    const SRubrique& r = R(n);
    int nTypeMoteur = nTypeMoteurDepuisType(r.nType);
    int nElements = 1;
    SRubrique rLue = r;
    std::wstring sBase;
    int nElement = 0;
    if (bElementTableauDB(r.sNom, &sBase, &nElement) && t.nRubrique(sBase) < 0) {
        if (nElement == 1) {
            // The elements run while <name>_2, <name>_3 ... follow.
            while (t.nRubrique(sBase + L"_" + std::to_wstring(nElements + 1)) >= 0) ++nElements;
            rLue.sNom = sBase;
        } else {
            // An element after the first: part of the array item, or a lone
            // element past a gap (then not reachable as an item either).
            nTypeMoteur = 0;
        }
    }
    auto* p = static_cast<CDescriptionRubriqueDB*>(pNouvelleDescriptionRubriqueDB());
    p->vAddRefDescription();  // the caller's
    p->SetLue(rLue, nTypeMoteur, nElements, n);
    if (const int nCle = nTypeMoteur ? nCleSimpleDB(t, n) : -1; nCle >= 0) {
        const SCle& c = t.tabCles[static_cast<size_t>(nCle)];
        p->SetCle(c.bUnique ? 1 : 2, !c.tabDescendant.empty() && c.tabDescendant[0]);
    }
    return p;
}

// The asker takes its reference with slot 8 and gives it back with slot 9.
INQDataSourceDescription* pNouvelleDescriptionFichierDB() { return new CDescriptionFichierDB(); }
INQItemDescription* pNouvelleDescriptionRubriqueDB() { return new CDescriptionRubriqueDB(); }

}  // namespace kvdb
