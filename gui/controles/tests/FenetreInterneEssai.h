// The set-up of the tests that need a host window holding an internal
// window control that loads a source element: the fixture windows of
// gui/controles/tests/fenetres_internes_chargement.yaml served by the
// virtual machine stand-in, test controls of type 2 for the plain controls,
// real internal window controls for types 31 and 32, and the host opened
// through the module object's opening helper.
//
//   FEN_Hote       FI_Dest -> FI_Source (SAI_Un, SAI_Deux)
//   FI_Autre       SAI_Trois (a second source)
//   FEN_HoteAuto   FI_Dest -> FI_Auto, which holds a destination of itself
//   FEN_HoteAcc    FI_Dest -> "fi_acc"; FI_Acc holds a destination of "FI_ÀCC"
//   FEN_HoteCycle  FI_Dest -> FI_B -> FI_C -> FI_B
//   FEN_HoteAbsent FI_Dest -> FI_Absent (no such element)
//   FEN_HoteGenre  FI_Dest -> FEN_Hote (a window, not an internal window)
//   FEN_HoteEchec  FI_Dest -> FI_Echec (failed by kvhost::SetEchecElement)
//   FEN_HoteCent   FI_Dest -> FI_Cent (100 controls); FEN_Cent the same
//                  100 controls in a window of its own
//   FEN_HoteVide   FI_Dest without source
//   FEN_HoteSwipe  FI_Dest -> FI_Source with swipe enabled
//   FEN_HoteGrand  FI_Dest (automatic bars) -> FI_Grand, designed at
//                  600 x 400, holding FI_Coin anchored right and bottom
#pragma once
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "host/services/HostElementsCompiles.h"

namespace kvfenetreinterneessai {

// A test control whose closing code refuses while s_bRefuseFermeture is set.
class CChampEssaiFI : public kvchampessai::CChampEssai {
public:
    static inline bool s_bRefuseFermeture = false;
    CChampEssaiFI() : kvchampessai::CChampEssai(2) {}
    bool vbExecuteCodeFermeture() override { return !s_bRefuseFermeture; }
};

// Types 2 (test control), 31 and 32 (internal window controls); others none.
inline CChamp* pclCreeChampFI(int nId) {
    if (nId == 2) return new CChampEssaiFI();
    if (nId == 31 || nId == 32) {
        auto* pcl = new CChampFenetreInterne();
        if (nId == 32) pcl->SetModeSource(true);
        return pcl;
    }
    return nullptr;
}

class CFenetreInterneEssai : public kvfonctionsessai::CFonctionsEssai {
protected:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeElementsCompiles(KV_FENETRES_INTERNES_CHARGEMENT_PATH, sErreur)) << sErreur;
        CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChampFI);
        CChampEssaiFI::s_bRefuseFermeture = false;
    }
    void AvantSuppressions() override {
        CChampEssaiFI::s_bRefuseFermeture = false;
        if (m_pclFen && m_pclFen->bVivant()) m_pclFen->Ferme(&m_clModule);
    }
    void ApresSuppressions() override {
        if (m_pclFen) m_pclFen->nRelease();
        m_pclFen = nullptr;
        CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    }

    // Opens the host window of that name (kept in m_pclFen, closed and
    // released at the end) and answers its destination control FI_Dest.
    CChampFenetreInterne* pclOuvreHote(const wchar_t* pszHote) {
        m_pclFen = ChargeEtOuvre(pszHote, nullptr, CFenPrincipale::eOuvreDefaut);
        if (!m_pclFen) return nullptr;
        return pclFI(L"FI_Dest");
    }
    // A control of the host by name, at any depth (the first met).
    CChamp* pclChamp(const wchar_t* pszNom) {
        if (!m_pclFen) return nullptr;
        CTTableauPtr<CChamp> tab(32);
        m_pclFen->ChampGetListeTousLesChampsFils(tab);
        for (int i = 0; i < tab.nGetNbElement(); ++i)
            if (tab[i] && tab[i]->pszGetName() && std::wcscmp(tab[i]->pszGetName(), pszNom) == 0) return tab[i];
        return nullptr;
    }
    CChampFenetreInterne* pclFI(const wchar_t* pszNom) {
        CChamp* pcl = pclChamp(pszNom);
        return pcl ? pcl->vpclCastToFenetreInterne() : nullptr;
    }
    // The user code of a control's load error (0: none).
    static unsigned nErreurChargement(CChampFenetreInterne* pcl) {
        const CXError* pclErreur = pcl ? pcl->pclGetErreurChargementFB() : nullptr;
        return pclErreur && pclErreur->bEstErreur() ? pclErreur->nGetUserErrorCode() : 0;
    }

    CFenPrincipale* m_pclFen = nullptr;
};

}  // namespace kvfenetreinterneessai
