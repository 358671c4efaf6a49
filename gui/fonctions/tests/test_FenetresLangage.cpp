// The module object's window lookups, the last steps of an opening and the
// window functions, over a fixture window loaded from the stand-in virtual
// machine and opened as a sister window (no modal loop).
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <string>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostVM.h"

namespace test_fenetres_langage {

using S = CXYString<wchar_t>;

class FenetresLangage : public kvfonctionsessai::CFonctionsEssai {
protected:
    void AvantSuppressions() override {
        OBJ_SetObjetCodeEnCours(nullptr);
        if (m_pclFen) {
            if (m_pclFen->bVivant()) m_pclFen->Ferme(&m_clModule);
            m_pclFen->nRelease();
        }
    }
    // FEN_Essai loaded, the options of the full name applied, then opened
    // as a sister window through the opening helper.
    CFenPrincipale* Ouvre(const wchar_t* pszNomComplet) {
        m_pclFen = ChargeEtOuvre(pszNomComplet, nullptr, 0);
        return m_pclFen;
    }
    // The user code the module object holds after a call (0: none), reset.
    unsigned nErreur() { return nErreurModule(true); }

    CFenPrincipale* m_pclFen = nullptr;
};

// The opening helper applies the next title and the name's options, clears
// the opening flag, records the previous window; the lookups then find the
// window by name, by an empty name and as the current window.
TEST_F(FenetresLangage, OpeningStepsAndLookups) {
    m_clModule.TitreSuivant(L"Titre suivant");
    CFenPrincipale* pcl = Ouvre(L"MonAlias=FEN_Essai\x01,50,60");
    ASSERT_NE(pcl, nullptr);
    ASSERT_TRUE(pcl->bVivant());
    EXPECT_EQ(std::wstring(pcl->pszGetTitreDonne()), L"Titre suivant");
    EXPECT_EQ(m_clModule.sGetTitreSuivant().nTaille(), 0);
    EXPECT_FALSE(m_clModule.bOuvertureFenetreEnCours());
    EXPECT_EQ(std::wstring(pcl->pszGetAlias()), L"MonAlias");
    EXPECT_EQ(pcl->nGetDemarrageOuverture(), 1);
    EXPECT_EQ(pcl->nGetOption5Ouverture(), 0);
    EXPECT_EQ(pcl->nGetPosXInitial(), 60);
    EXPECT_EQ(pcl->nGetPosYInitial(), 50);
    EXPECT_EQ(pcl->_eGetModeOuvertureReel(), 0);
    // The machine's store recorded the opening around xOuvre.
    std::vector<std::string> blocs;
    for (const std::string& s : m_vm.Journal())
        if (s.find("OuvreBloc") != std::string::npos || s.find("FermeBloc") != std::string::npos) blocs.push_back(s);
    ASSERT_GE(blocs.size(), 2u);
    EXPECT_EQ(blocs[0], "vm:370 OuvreBloc(FEN_Essai, 0x30001, FEN_Essai)");
    EXPECT_NE(blocs[1].find("FermeBloc"), std::string::npos);

    // Lookups.
    EXPECT_EQ(m_clModule.pclGetFenPrincipaleFromName(nullptr, nullptr), nullptr);
    EXPECT_EQ(m_clModule.pclGetFenPrincipaleFromName(L"FEN_Essai", nullptr), pcl);
    EXPECT_EQ(m_clModule.pclGetFenPrincipaleFromName(L"MonAlias", nullptr), pcl);
    EXPECT_EQ(m_clModule.pclGetFenPrincipaleFromName(L"FEN_Absente", nullptr), nullptr);
    gpclExe->SetFenActive(pcl);
    EXPECT_EQ(m_clModule.pclGetFenPrincipaleFromName(L"", nullptr), pcl);
    EXPECT_EQ(std::wstring(m_clModule._pszGetFenEnCours()), L"MonAlias");
    EXPECT_EQ(m_clModule._pclGetFenCourante(), nullptr);  // no code runs
    OBJ_SetObjetCodeEnCours(pcl);
    EXPECT_EQ(m_clModule._pclGetFenCourante(), pcl);
    EXPECT_EQ(m_clModule.pclGetFenCommunFromName(L""), static_cast<CFenCommun*>(pcl));
    EXPECT_EQ(m_clModule.FenInitialisee(), 1);
    EXPECT_EQ(m_clModule.NombreFenetre(), 1);
    OBJ_SetObjetCodeEnCours(nullptr);
    gpclExe->SetFenActive(nullptr);
    EXPECT_EQ(std::wstring(m_clModule._pszGetFenEnCours()), L"");
}

// The language call's arguments from the first index on reach the window's
// declaration code as its parameters; without a first index, none.
TEST_F(FenetresLangage, OpeningCodesTakeTheCallsArguments) {
    constexpr uint64_t kID_FEN_ESSAI = 0x4B56000000000500u;
    std::vector<int> nParametres;
    m_vm.EnregistreCodeIdentite(kID_FEN_ESSAI, 0, [&](kvhost::CHostExecutionCode& c) {
        nParametres.push_back(c.nParametre);
        return 1;
    });
    // Ouvre("FEN_Essai", 12, "deux"): arguments 2 and 3 are the window's.
    STKLAppel stAppel{&m_vm, 1, 2, 0, 77, nullptr};
    STKLAppel* pstAvant = m_clModule.ChangeContexteAppel(&stAppel);
    auto fArgument = [](const wchar_t* psz) {
        return [psz](CAny* p) {
            p->SetPSTRX(psz);
            return 1;
        };
    };
    m_vm.SetArguments(77, {fArgument(L"FEN_Essai"), fArgument(L"12"), fArgument(L"deux")});
    m_pclFen = CComposanteOBJ::_xpclsChargeFen(&m_vm, L"FEN_Essai", nullptr, nullptr, 0, 0);
    ASSERT_NE(m_pclFen, nullptr);
    CComposanteOBJ::sOuvreApresChargement(&m_clModule, m_pclFen, 2, nullptr, &m_vm, 0);
    EXPECT_EQ(nParametres, std::vector<int>{2});
    m_pclFen->Ferme(&m_clModule);
    m_pclFen->nRelease();
    m_pclFen = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // First index 0: no argument moves.
    m_pclFen = CComposanteOBJ::_xpclsChargeFen(&m_vm, L"FEN_Essai", nullptr, nullptr, 0, 0);
    ASSERT_NE(m_pclFen, nullptr);
    CComposanteOBJ::sOuvreApresChargement(&m_clModule, m_pclFen, 0, nullptr, &m_vm, 0);
    EXPECT_EQ(nParametres, (std::vector<int>{2, 0}));
    m_clModule.ChangeContexteAppel(pstAvant);
}

// Size, position and state by window name.
TEST_F(FenetresLangage, WindowFunctions) {
    CFenPrincipale* pcl = Ouvre(L"FEN_Essai");
    ASSERT_NE(pcl, nullptr);
    QWidget* pWidget = pcl->pGetFenetre();
    ASSERT_NE(pWidget, nullptr);

    // FenTaille(-1, -1, -1, 300): the outer width kept, the height set, not moved.
    const int nLargeur = m_clModule.FenExtLarg(L"FEN_Essai");
    const int nX = m_clModule.FenExtPosH(L"FEN_Essai"), nY = m_clModule.FenExtPosV(L"FEN_Essai");
    m_clModule.FenTaille(L"FEN_Essai", -1, -1, -1, 300);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_clModule.FenExtLarg(L"FEN_Essai"), nLargeur);
    EXPECT_EQ(m_clModule.FenExtHaut(L"FEN_Essai"), 300);
    EXPECT_EQ(m_clModule.FenExtPosH(L"FEN_Essai"), nX);
    EXPECT_EQ(m_clModule.FenExtPosV(L"FEN_Essai"), nY);
    // The inner position is the widget's client area.
    EXPECT_EQ(m_clModule.FenIntPosH(L"FEN_Essai"), pWidget->geometry().x());
    EXPECT_EQ(m_clModule.FenIntPosV(L"FEN_Essai"), pWidget->geometry().y());
    // Moved and sized in one call.
    m_clModule.FenTaille(L"FEN_Essai", 70, 80, 250, 150);
    EXPECT_EQ(m_clModule.FenExtLarg(L"FEN_Essai"), 250);
    EXPECT_EQ(m_clModule.FenExtHaut(L"FEN_Essai"), 150);
    EXPECT_EQ(m_clModule.FenTaille(L"FEN_Essai", -1), 0);
    EXPECT_EQ(nErreur(), 0u);

    // State: 3 refused with the previous state answered; 2 hides; 0 shows.
    EXPECT_EQ(m_clModule.FenEtat(S(L"FEN_Essai")), 0);
    EXPECT_EQ(m_clModule.FenEtat(S(L"FEN_Essai"), 3), 0);
    EXPECT_EQ(nErreur(), 10059u);
    EXPECT_EQ(m_clModule.FenEtat(S(L"FEN_Essai"), 2), 0);
    EXPECT_TRUE(pWidget->isHidden());
    EXPECT_EQ(m_clModule.FenEtat(S(L"FEN_Essai")), 2);
    EXPECT_EQ(m_clModule.FenEtat(S(L"FEN_Essai"), 0), 2);
    EXPECT_FALSE(pWidget->isHidden());
    // The text form: only the characters of codes 1 and 2 name a state.
    EXPECT_EQ(m_clModule.FenEtat(S(L"FEN_Essai"), L"x"), -1);
    EXPECT_EQ(nErreur(), 0u);
    // The calling object's window.
    EXPECT_EQ(m_clModule.FenEtat(1), 8);  // no code runs: no window
    OBJ_SetObjetCodeEnCours(pcl);
    EXPECT_EQ(m_clModule.FenEtat(1), 0);
    EXPECT_EQ(m_clModule.FenEtat(S(L"")), 1);
    m_clModule.FenEtat(0);
    OBJ_SetObjetCodeEnCours(nullptr);

    // Adapted sizes answer the current size until automatic sizing exists.
    EXPECT_EQ(m_clModule.FenDonneLargeurAdaptee(L"FEN_Essai"), m_clModule.FenExtLarg(L"FEN_Essai"));
    EXPECT_EQ(m_clModule.FenDonneHauteurAdaptee(L"FEN_Essai"), m_clModule.FenExtHaut(L"FEN_Essai"));
}

// A window name that matches no open window: 10001 and 0 from every
// function but FenEtat, which answers 8 without an error.
TEST_F(FenetresLangage, MissingWindow) {
    int (CComposanteOBJ::*const tabFonctions[])(S) = {
        &CComposanteOBJ::FenExtLarg, &CComposanteOBJ::FenExtHaut, &CComposanteOBJ::FenIntLarg,
        &CComposanteOBJ::FenIntHaut, &CComposanteOBJ::FenExtPosH, &CComposanteOBJ::FenExtPosV,
        &CComposanteOBJ::FenIntPosH, &CComposanteOBJ::FenIntPosV, &CComposanteOBJ::FenDonneLargeurAdaptee,
        &CComposanteOBJ::FenDonneHauteurAdaptee,
    };
    for (auto pfn : tabFonctions) {
        EXPECT_EQ((m_clModule.*pfn)(S(L"FEN_Absente")), 0);
        EXPECT_EQ(nErreur(), 10001u);
    }
    EXPECT_EQ(m_clModule.FenImageFond(L"FEN_Absente", L"fond.png", 'N'), 0);
    EXPECT_EQ(nErreur(), 10001u);
    m_clModule.FenTaille(L"FEN_Absente", 10, 10);
    EXPECT_EQ(nErreur(), 10001u);
    EXPECT_EQ(m_clModule.FenEtat(S(L"FEN_Absente")), 8);
    EXPECT_EQ(m_clModule.FenEtat(S(L"FEN_Absente"), 0), 8);
    EXPECT_EQ(nErreur(), 0u);
    // Calls that need the calling window.
    m_clModule.InitFenetre(0);
    EXPECT_EQ(nErreur(), 10034u);
    EXPECT_EQ(m_clModule.FenInitialisee(), 0);
    // The next parent handle goes to the application object.
    m_clModule.HandleParentSuivant(0x1234);
    EXPECT_EQ(gpclExe->hGetHandleParentSuivant(), reinterpret_cast<void*>(0x1234));
    m_clModule.HandleParentSuivant(0);
}

// The escape form of a background image: "\x1B" then a mode letter (S is
// the escape form's alias of E); anything else changes nothing.
TEST_F(FenetresLangage, EscapeFormOfTheBackgroundImage) {
    CFenPrincipale* pcl = Ouvre(L"FEN_Essai");
    ASSERT_NE(pcl, nullptr);
    const std::wstring sAvant = pcl->pszGetImageFond();
    struct Cas {
        const wchar_t* psz;
        bool bPris;
        const wchar_t* pszImage;
    };
    const Cas tabCas[] = {
        {L"\x1BSfond_s.png", true, L"fond_s.png"},
        {L"\x1BHfond_h.png", true, L"fond_h.png"},
        {L"\x1BXfond_x.png", false, nullptr},
        {L"fond.png", false, nullptr},
        {L"\x1B", false, nullptr},
    };
    std::wstring sAttendu = sAvant;
    for (const Cas& c : tabCas) {
        EXPECT_EQ(CComposanteOBJ::_bModifImageFond(c.psz, pcl), c.bPris) << c.psz + 1;
        if (c.bPris) sAttendu = c.pszImage;
        EXPECT_EQ(std::wstring(pcl->pszGetImageFond()), sAttendu);
    }
    EXPECT_FALSE(CComposanteOBJ::_bModifImageFond(nullptr, pcl));
}

}  // namespace test_fenetres_langage
