// The combo box tests' open window: a window of 300 x 200 (placed on the
// screen where asked) and, in it, a combo of 120 x 24 at (10, 10), identity
// 0x201, its widgets made, whose event codes the test names are journalled
// as (event, selected position) in m_vEvenements.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <QtWidgets/QWidget>

#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/listes/ChampCombo.h"

namespace kvcomboessai {

class CComboFenetreEssai : public kvchampessai::CFenetreOuverteEssai {
protected:
    CChampCombo* pclComboEnFenetre(std::vector<std::wstring> vLignes, bool bSaisie,
                                   std::initializer_list<int> lEvenements, int yFenetre = 0) {
        OuvreFenetre(300, 200);
        m_pclFen->pGetFenetre()->move(0, yFenetre);
        auto* pcl = new CChampCombo;
        EXPECT_EQ(pcl->hResInit(), 0);
        pcl->SetLignes(std::move(vLignes));
        pcl->SetAvecSaisie(bSaisie);
        kvchampessai::PlaceChamp(pcl, 10, 10, 120, 24);
        pcl->SetQWID(0x201);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        for (int nEve : lEvenements)
            m_vm.EnregistreCodeIdentite(pcl->qwGetID(), nEve, [this, pcl, nEve](kvhost::CHostExecutionCode&) {
                m_vEvenements.push_back({nEve, pcl->nComboSelect()});
                if (m_pfnDansCode) m_pfnDansCode(pcl, nEve);
                return 1;
            });
        return pcl;
    }
    std::vector<std::pair<int, int>> m_vEvenements;
    // Run inside each journalled code, after the journal (none: nothing).
    std::function<void(CChampCombo*, int)> m_pfnDansCode;
};

}  // namespace kvcomboessai
