// What the table row and column tests share: a table made outside any
// window with text columns, which records the row changes it is told of,
// readers of its cells and display order, and python3 as an oracle.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/values/Any.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"

namespace kvtableessai {

// A table that records the row changes it is told of.
class CTableEssai : public CChampTable {
public:
    struct STModif {
        int64_t nLigne;
        int nCol;
        unsigned nFlags;
    };
    void vonModifContenuLigne(int64_t nLigne, int nCol, unsigned nFlags) override {
        m_tabModif.push_back({nLigne, nCol, nFlags});
        CChampTable::vonModifContenuLigne(nLigne, nCol, nFlags);
    }
    std::vector<STModif> m_tabModif;

    // The title clicks and column moves asked of the facets that come later.
    void OnTrieColTableFromUser(int nCol, int nSens) override { m_tabTri.push_back({nCol, nSens}); }
    bool bTableDeplaceColonne(int nCible, int nCol) override {
        m_tabDeplace.push_back({nCible, nCol});
        return true;
    }
    std::vector<std::pair<int, int>> m_tabTri, m_tabDeplace;

    // A break level grouped by that column or attribute (none: -1).
    CBlocRuptureZR* pclAjouteRupture(int nColOuAtt) {
        auto* pcl = new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()));
        pcl->SetNumColOuAttRuptureEffectif(nColOuAtt);
        m_tabRupture.push_back(pcl);
        return pcl;
    }
    // The display order as the editor may leave it (a column shown
    // elsewhere than at its creation index).
    void AfficheDansLOrdre(std::vector<int32_t> tab) { m_tabOrdreAffichage = std::move(tab); }
    // The data access mode, as a description sets it.
    void ForceModeAcces(ETypeAccessDonnees e) { m_eModeAcces = e; }
    std::wstring sFichierParcouru() const { return m_sFichierParcouru.pszGet() ? m_sFichierParcouru.pszGet() : L""; }
    // A number that names no column, as a description may hold.
    void ForceColonneExtensible(int32_t n) { m_nNumColGrowing = n; }
};

struct LacheTable {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PTable = std::unique_ptr<CTableEssai, LacheTable>;

// A table of that many edit columns C0, C1 ..., without automatic edit,
// filled with these rows (cells separated by tabs).
inline PTable pTable(int nColonnes, std::initializer_list<const wchar_t*> tabLignes = {}, bool bSaisieAuto = false) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTable p(new CTableEssai());
    EXPECT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(bSaisieAuto);
    for (int i = 0; i < nColonnes; ++i) {
        const std::wstring sNom = L"C" + std::to_wstring(i);
        EXPECT_NE(p->ColonneAjoute(sNom.c_str(), 2), nullptr);
    }
    for (const wchar_t* psz : tabLignes) p->xnTableAjoute_55(psz, 0x80);
    return p;
}

// A control of that name (a list box) for the attributes to bind.
struct LacheChamp {
    void operator()(CChampListe* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PChamp = std::unique_ptr<CChampListe, LacheChamp>;
inline PChamp pChamp(const wchar_t* pszNom) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PChamp p(new CChampListe());
    EXPECT_GE(p->hResInit(), 0);
    p->SetName(pszNom);
    return p;
}

inline std::wstring sCellule(CChampTable& cl, int64_t nLigne, int nCol) {
    const CAny* p = cl.pclGetCellValueConst(nCol, nLigne, true);
    return p ? kvvaleursessai::sTexte(*p) : L"<none>";
}

// The row's stored values separated by tabs.
inline std::wstring sLigne(CChampTable& cl, int64_t nLigne) {
    CAny v;
    cl.GetPropValeurLigne(static_cast<long>(nLigne), &v, false, 0);
    return kvvaleursessai::sTexte(v);
}

inline std::vector<std::wstring> tabLignes(CChampTable& cl) {
    std::vector<std::wstring> tab;
    for (long i = 0; i < cl.nListeOccurrence(); ++i) tab.push_back(sLigne(cl, i));
    return tab;
}

using VS = std::vector<std::wstring>;
using VI = std::vector<int32_t>;

// python3 (the oracle of these tests) run on a script with a data file as
// its argument; its output ("mkstemp" when the files cannot be made).
inline std::string sPython(const std::string& sScript, const std::string& sDonnees) {
    char szScript[] = "/tmp/kv_table_script_XXXXXX";
    char szDonnees[] = "/tmp/kv_table_donnees_XXXXXX";
    const int f1 = mkstemp(szScript), f2 = mkstemp(szDonnees);
    if (f1 < 0 || f2 < 0) return "mkstemp";
    std::ofstream(szScript) << sScript;
    std::ofstream(szDonnees) << sDonnees;
    std::string sSortie;
    if (FILE* pf = popen(("/usr/bin/python3 " + std::string(szScript) + " " + szDonnees).c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, pf)) > 0;) sSortie.append(buf, n);
        pclose(pf);
    }
    std::remove(szScript);
    std::remove(szDonnees);
    close(f1);
    close(f2);
    return sSortie;
}

}  // namespace kvtableessai
