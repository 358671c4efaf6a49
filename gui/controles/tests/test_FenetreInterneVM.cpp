// The internal window control's code, virtual machine and data context in
// an open host window, against the stand-in machine's call log: the order
// of the codes at the host's opening and at closing, codes 173 and 174
// never re-entered (10206), the machine and data context of a shared and of
// an independent inner window, the load error shown as 10401 unless it is
// 10136 or 1025, the persisted values of the inner controls, and the
// lookup of an inner control by its full name.
//
// The source window is set on the control as a load leaves it (the loading
// itself is tested with its fixtures in test_FenetreInterneChargement.cpp).
#include <gtest/gtest.h>

#include <algorithm>

#include <QtWidgets/QWidget>

#include <map>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/abi/VMServices.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/text/STOCAW.h"
#include "base/values/Any.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/controles/SuperChamp.h"
#include "gui/controles/tests/FenetreInterneEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostNQContext.h"
#include "host/services/HostPasserellesExe.h"
#include "host/services/HostVM.h"

// Sets what a load leaves on the control: the source window (one reference
// held) and the standard name the destination answers to.
class CAccesFenetreInterneVM {
public:
    static void SetSource(CChampFenetreInterne& cl, CFenPrincipale* pclSource, const wchar_t* pszNom) {
        if (pclSource) pclSource->AddRef();
        cl.m_pclFenBase = pclSource;
        CObjetAPCode::s_SetNomStandard(cl.m_clNomStandardFI, pszNom);
    }
    static void SetErreur(CChampFenetreInterne& cl, unsigned nCode) {
        delete cl.m_pclErreurChargement;
        // An error of the loader, as the machine hands it (its own code).
        cl.m_pclErreurChargement = new CXErrorModule();
        cl.m_pclErreurChargement->SetErrorLevel(ERRORLEVEL_FATALE);
        cl.m_pclErreurChargement->SetUserErrorCode(nCode);
        cl.m_pclErreurChargement->AddUserMessage(L"source introuvable");
    }
};

namespace test_fenetre_interne_vm {

using namespace kvchampessai;

constexpr uint64_t kID_HOTE = 0x100;
constexpr uint64_t kID_FI = 0x500;
constexpr uint64_t kID_DEST = 0x501;
constexpr uint64_t kID_UN = 0x510;
constexpr uint64_t kID_DEUX = 0x511;

// Loads nothing when its widget is made: the test set its source.
class CFIEssai : public CChampFenetreInterne {
public:
    void vPreCreate() override {}
};

std::wstring sTexte(const CAny& cl) {
    CXYString<wchar_t> s;
    STOCAW st;
    st.nCodePage = 1252;
    if (cl.__nFillString(s, &st) != 0) return L"?";
    return s.pszGet() ? s.pszGet() : L"";
}

// A super-control that works on a data context of its own.
class CSuperChampContexte : public CSuperChamp {
public:
    INQContextExtended* piContexte = nullptr;
    INQContextExtended* pclGetNQContext() override { return piContexte; }
};

// An inner control that logs its persistence steps.
class CChampPersistant : public CChampEssai {
public:
    explicit CChampPersistant(std::vector<std::string>* pJournal) : m_pJournal(pJournal) {}
    void vSauveConfigurationEnFermeture() override { Note("config-sauvee"); }
    void vSauveValeurPersistante() override { Note("valeur-sauvee"); }
    void vRestaureValeurPersistante() override { Note("valeur-restauree"); }
    void vRestaureConfigurationOuverture() override { Note("config-restauree"); }
    void vAfterFirstResize() override { Note("apres-taille"); }
    void vApresRestaureConfigurationOuverture() override { Note("apres-restauration"); }

private:
    void Note(const char* psz) {
        std::string sNom;
        for (const wchar_t* p = pszGetName(); p && *p; ++p) sNom += static_cast<char>(*p);
        if (m_pJournal) m_pJournal->push_back(sNom + ":" + psz);
    }
    std::vector<std::string>* m_pJournal;
};

class FenetreInterneVM : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        gpclExe->UseNQContext(&m_clContexteApplication);
    }
    void TearDown() override {
        Ferme();
        CFenetreOuverteEssai::TearDown();
        kvhost::SetPasserellesExe(false);
        kvhost::NQManagerHote() = {};
    }
    // The host window and the source go (before the next Prepare).
    void Ferme() {
        if (m_pclFen) {
            m_pclFen->_TermVMFenetre();
            delete m_pclFen->pGetFenetre();
            m_pclFen->nRelease();
            m_pclFen = nullptr;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (m_pclSource) m_pclSource->nRelease();
        m_pclSource = nullptr;
        m_vm.EffaceCodes();
    }
    // The host window (its widget made and its machine attached, its
    // opening codes not run yet) with FI_Dest showing FI_Source, which
    // holds SAI_Un and SAI_Deux; the control's widget made.
    CFIEssai* Prepare(bool bIndependant = false, bool bPersistants = false) {
        m_pclFen = new CFenPrincipaleEssai;
        m_pclFen->SetQWID(kID_HOTE);
        m_pclFen->SetName(L"FEN_Hote");
        m_pclFen->SetTailleEtLimites(400, 300, 0, 0, 20000, 20000);
        EXPECT_TRUE(m_pclFen->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        m_pclFen->InitVMOuvre(2, &m_vm, 0, nullptr);
        m_pclSource = new CFenPrincipaleEssai;
        m_pclSource->SetName(L"FI_Source");
        m_pclSource->SetNQContext(&m_clContexteSource);

        auto* pcl = new CFIEssai;
        pcl->SetName(L"FI_Dest");
        pcl->SetQWID(kID_DEST);
        pcl->MemoriseIDDestination();
        // The source control's id, taken over with its controls.
        pcl->SetQWID(kID_FI);
        pcl->SetNomLogiqueFenBase(L"FI_Source");
        pcl->SetContexteIndependant(bIndependant);
        CAccesFenetreInterneVM::SetSource(*pcl, m_pclSource, L"FI_Source");
        PlaceChamp(pcl, 10, 10, 300, 150);
        m_pclFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        const wchar_t* apszNoms[] = {L"SAI_Un", L"SAI_Deux"};
        const uint64_t aqwID[] = {kID_UN, kID_DEUX};
        for (int i = 0; i < 2; ++i) {
            CChampEssai* pclFils = bPersistants ? new CChampPersistant(&m_persistance) : new CChampEssai();
            pclFils->SetName(apszNoms[i]);
            pclFils->SetQWID(aqwID[i]);
            PlaceChamp(pclFils, 0, 30 * i, 80, 20);
            pcl->vAddChampEx(pclFils, 4);
            pclFils->nRelease();
        }
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    // The host's opening: its declarations (with the controls' before),
    // then the initialisation road.
    void Ouvre() {
        m_pclFen->xAppelCodesOuverture(&m_vm, 0);
        m_pclFen->xInitApresCreate(nullptr);
    }
    // Code that records nothing itself (the call log does) and may act.
    void Code(uint64_t qwID, int nEve, std::function<void(kvhost::CHostExecutionCode&)> f) {
        m_vm.EnregistreCodeIdentite(qwID, nEve, [f](kvhost::CHostExecutionCode& ctx) {
            f(ctx);
            return 1;
        });
    }
    // The event-code runs of the call log, "<machine> <object>:<event>",
    // objects named.
    std::vector<std::string> Executions() {
        const std::map<std::string, std::string> noms = {{"0x100", "FEN_Hote"}, {"0x500", "FI"},
                                                         {"0x501", "FI(dest)"}, {"0x510", "SAI_Un"},
                                                         {"0x511", "SAI_Deux"}};
        std::vector<std::string> v;
        const std::string sMotif = ":339 bExecuteCode(";
        for (const std::string& s : m_vm.Journal()) {
            const size_t n = s.find(sMotif);
            if (n == std::string::npos) continue;
            const size_t nDebut = n + sMotif.size();
            const size_t nV1 = s.find(',', nDebut);
            const size_t nV2 = s.find(',', nV1 + 1);
            const std::string sID = s.substr(nDebut, nV1 - nDebut);
            auto it = noms.find(sID);
            v.push_back(s.substr(0, n) + " " + (it != noms.end() ? it->second : sID) + ":" +
                        s.substr(nV1 + 2, nV2 - nV1 - 2));
        }
        return v;
    }
    std::vector<std::string> LignesSlot(int nSlot) {
        std::vector<std::string> v;
        const std::string sMotif = ":" + std::to_string(nSlot) + " ";
        for (const std::string& s : m_vm.Journal())
            if (s.find(sMotif) != std::string::npos) v.push_back(s);
        return v;
    }
    kvhost::CHostNQContext m_clContexteApplication;
    kvhost::CHostNQContext m_clContexteSource;
    CFenPrincipaleEssai* m_pclSource = nullptr;
    std::vector<std::string> m_persistance;
};

// The control's own machine: asked of the host window's context with mode
// 11 and bound to the control; the inner window's declarations (0) run in
// it before the host's, then at the initialisation road the view update
// (234), the destination's loading code (173, with the destination's own
// id), the inner controls' initialisation and the control's (14); the
// machine is told that the initialisation ended. A later initialisation
// runs nothing.
TEST_F(FenetreInterneVM, CodeOrderAtHostOpening) {
    m_vm.EffaceJournal();
    CFIEssai* pcl = Prepare();
    ASSERT_NE(pcl->piGetVMIndependante(), nullptr);
    const auto contextes = m_vm.ContextesFenetre();
    ASSERT_EQ(contextes.size(), 2u);
    EXPECT_TRUE(contextes[1].bSousContexte);
    EXPECT_EQ(contextes[1].nMode, 11);
    EXPECT_EQ(contextes[1].pObjet, static_cast<void*>(static_cast<CObjetAPCodeOBJ*>(pcl)));
    EXPECT_EQ(pcl->piGetVM(), pcl->piGetVMIndependante());

    m_vm.EffaceJournal();
    Ouvre();
    const std::vector<std::string> attendu = {
        "vm.fen0.sc1 FI:0",       // the inner window's declarations, before the host's
        "vm FEN_Hote:0",          // the host's declarations, in the opening machine
        "vm.fen0.sc1 FI:234",     // the view update of every control
        "vm.fen0.sc1 FI(dest):173",  // the destination's loading code
        "vm.fen0.sc1 SAI_Un:14",  // the inner controls
        "vm.fen0.sc1 SAI_Deux:14",
        "vm.fen0.sc1 FI:14",      // the control's own initialisation
    };
    std::vector<std::string> executions = Executions();
    // Only the codes of the objects of this test, in their order (the
    // host's later codes are the window's own).
    std::vector<std::string> debut(executions.begin(),
                                   executions.begin() + std::min(executions.size(), attendu.size()));
    EXPECT_EQ(debut, attendu) << ::testing::PrintToString(executions);
    EXPECT_TRUE(pcl->bFIInitialisee());
    EXPECT_TRUE(pcl->bFinInitFaite());
    EXPECT_EQ(pcl->qwGetID(), kID_FI);  // the destination's id was only lent
    const auto notices = LignesSlot(366);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices[0].rfind("vm.fen0.sc1:366", 0), 0u) << notices[0];

    m_vm.EffaceJournal();
    pcl->vExecutePCodeInit(1);
    EXPECT_TRUE(Executions().empty());
}

// Closing the inner window: the inner controls asked first, then its
// closing code (2); it is then not initialised, and a second closing runs
// nothing. Ending its machine gives the data context back.
TEST_F(FenetreInterneVM, ClosingCodeAndMachineEnd) {
    CFIEssai* pcl = Prepare();
    Ouvre();
    m_vm.EffaceJournal();
    EXPECT_TRUE(pcl->_bExecuteCodeFermeture(true));
    EXPECT_EQ(Executions(), std::vector<std::string>{"vm.fen0.sc1 FI:2"});
    EXPECT_FALSE(pcl->bFIInitialisee());
    m_vm.EffaceJournal();
    EXPECT_TRUE(pcl->_bExecuteCodeFermeture(true));
    EXPECT_TRUE(Executions().empty());

    IVM* piVM = pcl->piGetVMIndependante();
    m_vm.EffaceJournal();
    pcl->LibereVMIndependante();
    EXPECT_EQ(pcl->piGetVMIndependante(), nullptr);
    EXPECT_EQ(m_clContexteSource.Operations(), (std::vector<std::string>{"partage", "detache vm"}));
    EXPECT_EQ(m_clContexteSource.Detaches(), std::vector<IVM*>{piVM});
    EXPECT_EQ(LignesSlot(362), std::vector<std::string>{"vm.fen0.sc1:362 NotifieFin(13)"});
}

// An inner window with a module object (opened as a window from its
// element) runs in a machine of its own and takes the opening call's
// arguments from position 2 (the first is the window's name) into its
// declarations; at its closing the value it returns becomes the host's.
TEST_F(FenetreInterneVM, ModuleArgumentsFromPosition2AndReturnedValue) {
    CComposanteOBJ clModule;
    kvhost::CHostVM vmAppel{"appel", nullptr};
    STKLAppel stAppel{&vmAppel, 1, 0, 0, 7, nullptr};
    clModule.ChangeContexteAppel(&stAppel);
    std::vector<kvhost::PFNHostArgument> arguments;
    for (const wchar_t* psz : {L"FI_Source", L"deux", L"trois"})
        arguments.push_back([psz](CAny* pcl) {
            SetCAnyTexte(pcl, psz);
            return 1;
        });
    vmAppel.SetArguments(7, arguments);
    std::vector<std::wstring> recus;
    Code(kID_FI, 0, [&](kvhost::CHostExecutionCode& ctx) {
        for (const auto& p : ctx.parametres)
            if (p.eGenre == kvhost::CHostParametre::ANY) recus.push_back(sTexte(*static_cast<const CAny*>(p.p)));
    });

    CFIEssai* pcl = Prepare();
    pcl->SetComposante(&clModule);
    EXPECT_TRUE(pcl->_bVMIndependante());
    m_vm.EffaceJournal();
    Ouvre();
    const auto lignes = LignesSlot(339);
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes[0], "vm.fen0.sc1:339 bExecuteCode(0x500, 0, 2)");
    EXPECT_EQ(recus, (std::vector<std::wstring>{L"deux", L"trois"}));
    EXPECT_TRUE(pcl->bFIInitialisee());

    auto* pclVM = static_cast<kvhost::CHostVM*>(pcl->piGetVMIndependante());
    pclVM->SetValeurRenvoyee([](CAny* pclValeur) {
        SetCAnyTexte(pclValeur, L"choisi");
        return 1;
    });
    EXPECT_TRUE(pcl->vbExecuteCodeFermeture());
    EXPECT_EQ(sTexte(m_pclFen->clGetValeurRenvoyee()), L"choisi");
    pcl->SetComposante(nullptr);
    clModule.ChangeContexteAppel(nullptr);
}

// 173 and 174 run with the destination's own id; from inside themselves
// (either of them) they refuse with 10206 and run nothing.
TEST_F(FenetreInterneVM, LoadingAndUnloadingCodesNotReentered) {
    CFIEssai* pcl = Prepare();
    Ouvre();
    struct SCas {
        int nEve;
        bool bDechargementDedans;
    };
    for (const SCas& c : {SCas{173, false}, SCas{173, true}, SCas{174, false}, SCas{174, true}}) {
        SCOPED_TRACE(c.nEve);
        SCOPED_TRACE(c.bDechargementDedans);
        unsigned nCodeInterne = 0;
        bool bInterne = true;
        m_vm.EffaceCodes();
        Code(kID_DEST, c.nEve, [&](kvhost::CHostExecutionCode&) {
            _CXErrorModule<1> clErreur;
            bInterne = c.bDechargementDedans ? pcl->_bExecuteCodeDechargementDest(&clErreur)
                                             : pcl->_bExecuteCodeChargementDest(&clErreur);
            nCodeInterne = clErreur.nGetUserErrorCode();
        });
        m_vm.EffaceJournal();
        _CXErrorModule<1> clErreur;
        const bool b = c.nEve == 173 ? pcl->_bExecuteCodeChargementDest(&clErreur)
                                     : pcl->_bExecuteCodeDechargementDest(&clErreur);
        EXPECT_TRUE(b);
        EXPECT_FALSE(clErreur.bEstErreur());
        EXPECT_FALSE(bInterne);
        EXPECT_EQ(nCodeInterne, 10206u);
        EXPECT_EQ(Executions(), std::vector<std::string>{"vm.fen0.sc1 FI(dest):" + std::to_string(c.nEve)});
        EXPECT_EQ(pcl->qwGetID(), kID_FI);
    }
    // Once the first run ended, the codes run again.
    m_vm.EffaceCodes();
    _CXErrorModule<1> clErreur;
    EXPECT_TRUE(pcl->_bExecuteCodeChargementDest(&clErreur));
}

// A shared inner window takes a share of the source window's data context
// (the control answers it); an independent one gets a new context from the
// database manager (kind 31, with its own machine), released at its end;
// without the manager it has none of its own.
TEST_F(FenetreInterneVM, SharedAndIndependentDataContexts) {
    {
        CFIEssai* pcl = Prepare(false);
        EXPECT_EQ(pcl->pclGetNQContext(), &m_clContexteSource);
        EXPECT_EQ(m_clContexteSource.Operations(), std::vector<std::string>{"partage"});
        EXPECT_FALSE(pcl->bPartagecontexteNQAvecFen());  // the host's is the application's
    }
    Ferme();
    kvhost::NQManagerHote() = {};
    kvhost::SetPasserellesExe(true);
    gpclExe->GivLibShop(kvhost::Boutique());
    {
        const size_t nOperations = m_clContexteSource.Operations().size();
        CFIEssai* pcl = Prepare(true);
        const auto& creations = kvhost::NQManagerHote().vCreations;
        ASSERT_EQ(creations.size(), 1u);
        EXPECT_EQ(creations[0].piSource, &m_clContexteSource);
        EXPECT_EQ(creations[0].nGenre, 31);
        EXPECT_EQ(creations[0].piVM, pcl->piGetVMIndependante());
        ASSERT_NE(creations[0].piCree, nullptr);
        EXPECT_EQ(pcl->pclGetNQContext(), creations[0].piCree);
        EXPECT_EQ(m_clContexteSource.Operations().size(), nOperations);  // no share taken
        EXPECT_EQ(kvhost::NQManagerHote().nRelease, 1);
        auto* piCree = static_cast<kvhost::CHostNQContext*>(creations[0].piCree);
        const uint32_t nAvant = piCree->nGetReferences();
        pcl->LibereVMIndependante();
        EXPECT_EQ(piCree->nGetReferences(), nAvant - 1);
        EXPECT_NE(pcl->pclGetNQContext(), piCree);
    }
    Ferme();
    kvhost::NQManagerHote() = {};
    kvhost::SetPasserellesExe(true);
    gpclExe->GivLibShop(kvhost::Boutique());
    kvhost::NQManagerHote().bRefuseContexte = true;
    {
        CFIEssai* pcl = Prepare(true);
        EXPECT_EQ(kvhost::NQManagerHote().vCreations.size(), 1u);
        EXPECT_NE(pcl->pclGetNQContext(), &m_clContexteSource);
        EXPECT_NE(pcl->piGetVMIndependante(), nullptr);
    }
}

// Inside a super-control whose machine accepts sharing (IVM 384), a shared
// inner window takes the super-control's data context instead of the
// source's; a machine that declines leaves it the source's.
TEST_F(FenetreInterneVM, SharedContextOfTheOwningSuperControl) {
    for (const bool bAccepte : {true, false}) {
        SCOPED_TRACE(bAccepte);
        m_pclFen = new CFenPrincipaleEssai;
        m_pclFen->SetQWID(kID_HOTE);
        m_pclFen->SetName(L"FEN_Hote");
        m_pclFen->SetTailleEtLimites(400, 300, 0, 0, 20000, 20000);
        ASSERT_TRUE(m_pclFen->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        m_pclFen->InitVMOuvre(2, &m_vm, 0, nullptr);
        m_pclSource = new CFenPrincipaleEssai;
        m_pclSource->SetNQContext(&m_clContexteSource);
        auto* pclSC = new CSuperChampContexte;
        pclSC->piContexte = &m_clContexteApplication;
        pclSC->SetName(L"SC");
        PlaceChamp(pclSC, 0, 0, 380, 280);
        m_pclFen->vAddChampEx(pclSC, 4);
        pclSC->nRelease();
        ASSERT_TRUE(pclSC->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        auto* pclVMSC = static_cast<kvhost::CHostVM*>(pclSC->piGetVMIndependante());
        ASSERT_NE(pclVMSC, nullptr);
        pclVMSC->SetAccepteContexteNQPartage(bAccepte);
        INQContextExtended* piSC = pclSC->pclGetNQContext();
        ASSERT_NE(piSC, nullptr);
        ASSERT_NE(piSC, static_cast<INQContextExtended*>(&m_clContexteSource));

        auto* pcl = new CFIEssai;
        pcl->SetName(L"FI_Dest");
        pcl->SetQWID(kID_FI);
        CAccesFenetreInterneVM::SetSource(*pcl, m_pclSource, L"FI_Source");
        PlaceChamp(pcl, 10, 10, 300, 150);
        pclSC->vAddChampEx(pcl, 4);
        pcl->nRelease();
        ASSERT_EQ(pcl->pclGetSuperChampOwner(), pclSC);
        m_vm.EffaceJournal();
        ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(pclSC->pGetFenetre()), 1, nullptr, nullptr));
        EXPECT_EQ(pcl->pclGetNQContext(), bAccepte ? piSC : static_cast<INQContextExtended*>(&m_clContexteSource));
        EXPECT_EQ(LignesSlot(384).size(), 1u);
        Ferme();
    }
}

// The load error at the initialisation: shown as 10401 (full name, source,
// message) in the machine, except 10136 and 1025, which stay in the
// control; nothing in an edit-mode host.
TEST_F(FenetreInterneVM, LoadErrorShownAs10401Except10136And1025) {
    m_vm.SetMode(1, 1);  // errors raised in the machine
    gpclExe->LoadVM(&m_vm);
    struct SCas {
        unsigned nCode;
        bool bEdition;
        bool bMontree;
    };
    for (const SCas& c : {SCas{10157, false, true}, SCas{10136, false, false}, SCas{1025, false, false},
                          SCas{10157, true, false}}) {
        SCOPED_TRACE(c.nCode);
        Ferme();
        CFIEssai* pcl = Prepare();
        CAccesFenetreInterneVM::SetErreur(*pcl, c.nCode);
        m_pclFen->SetModeEdition(c.bEdition);
        pcl->InitApresPCodeInit();
        // Shown by the control's own machine.
        auto* pclVM = static_cast<kvhost::CHostVM*>(pcl->piGetVMIndependante());
        ASSERT_NE(pclVM, nullptr);
        if (c.bMontree) {
            EXPECT_EQ(pclVM->ErreursAffichees(), std::vector<unsigned>{10401u});
        } else {
            EXPECT_TRUE(pclVM->ErreursAffichees().empty());
        }
        ASSERT_NE(pcl->pclGetErreurChargementFB(), nullptr);
        EXPECT_EQ(pcl->pclGetErreurChargementFB()->nGetUserErrorCode(), c.nCode);
        m_pclFen->SetModeEdition(false);
    }
}

// The inner controls save their configuration then their value, and
// restore value, configuration, then the after-steps; nothing with the
// host's option bit 1.
TEST_F(FenetreInterneVM, PersistedValuesOfInnerControls) {
    CFIEssai* pcl = Prepare(false, true);
    pcl->SauveValeursPersistantes();
    EXPECT_EQ(m_persistance, (std::vector<std::string>{"SAI_Un:config-sauvee", "SAI_Un:valeur-sauvee",
                                                       "SAI_Deux:config-sauvee", "SAI_Deux:valeur-sauvee"}));
    m_persistance.clear();
    pcl->RestaureValeursPersistantes();
    EXPECT_EQ(m_persistance,
              (std::vector<std::string>{"SAI_Un:valeur-restauree", "SAI_Un:config-restauree",
                                        "SAI_Deux:valeur-restauree", "SAI_Deux:config-restauree",
                                        "SAI_Un:apres-taille", "SAI_Deux:apres-taille",
                                        "SAI_Un:apres-restauration", "SAI_Deux:apres-restauration"}));
    m_persistance.clear();
    m_pclFen->SetOptionsPersistance(2);
    pcl->SauveValeursPersistantes();
    pcl->RestaureValeursPersistantes();
    EXPECT_TRUE(m_persistance.empty());
}

// An inner control is found by its name through the control and through
// the host window (its full name names the control), and the destination
// answers to its standard name (folded as names are) as well
// as to its own.
TEST_F(FenetreInterneVM, LookupsByNameAndId) {
    CFIEssai* pcl = Prepare();
    CNomStandardPile clNom(L"SAI_Deux");
    CObjetAPCodeOBJ* pclTrouve = pcl->vpclGetObjetAPCodeObjParNomStandard(clNom, 0);
    ASSERT_NE(pclTrouve, nullptr);
    EXPECT_EQ(pclTrouve->qwGetID(), kID_DEUX);
    // Its full name runs through the control; the host window finds it.
    CTString sNomComplet;
    pclTrouve->GetNomComplet(sNomComplet);
    EXPECT_STREQ(sNomComplet.pszGet(), L"FEN_Hote.FI_Dest.SAI_Deux");
    EXPECT_EQ(m_pclFen->vpclGetObjetAPCodeOBJFromName(L"SAI_Deux", 2), pclTrouve);
    EXPECT_TRUE(pcl->bIsNamed(L"FI_Dest"));
    EXPECT_TRUE(pcl->bIsNamed(L"fi_source"));
    EXPECT_FALSE(pcl->bIsNamed(L"FI_Autre"));
    EXPECT_TRUE(pcl->vbMemeQWID(kID_FI));
    EXPECT_TRUE(pcl->vbMemeQWID(kID_DEST));
    EXPECT_TRUE(pcl->vbMemeQWID(pcl->qwGetIDCode()));
    EXPECT_FALSE(pcl->vbMemeQWID(kID_UN));
    CTString sTelemetrie;
    pcl->vGetNomPourTelemetrie(sTelemetrie);
    EXPECT_STREQ(sTelemetrie.pszGet(), L"FI_Source");
}

// ---------------------------------------------------------------------------
// Through the loading, with the fixture windows (FenetreInterneEssai.h)

class FenetreInterneVMChargement : public kvfenetreinterneessai::CFenetreInterneEssai {
protected:
    // The event-code runs of the call log, "<object>:<event>", the ids
    // named by the table.
    std::vector<std::string> Executions(const std::map<uint64_t, std::string>& noms) {
        std::vector<std::string> v;
        const std::string sMotif = ":339 bExecuteCode(";
        for (const std::string& s : m_vm.Journal()) {
            const size_t n = s.find(sMotif);
            if (n == std::string::npos) continue;
            const size_t nDebut = n + sMotif.size();
            const size_t nV1 = s.find(',', nDebut);
            const size_t nV2 = s.find(',', nV1 + 1);
            const uint64_t qwID = std::stoull(s.substr(nDebut, nV1 - nDebut), nullptr, 16);
            auto it = noms.find(qwID);
            v.push_back((it != noms.end() ? it->second : s.substr(nDebut, nV1 - nDebut)) + ":" +
                        s.substr(nV1 + 2, nV2 - nV1 - 2));
        }
        return v;
    }
    uint64_t qwID(const wchar_t* pszNom) {
        CChamp* pcl = pclChamp(pszNom);
        return pcl ? pcl->qwGetID() : 0;
    }
};

// Replacing the source at run time: the destination's unloading code (174),
// the inner window's closing code (2), its machine ended; then in a new
// machine the new inner window's declarations (0), its controls'
// initialisation (cause 5), its 14 and the destination's loading code
// (173). An unloading code that refuses keeps the source.
TEST_F(FenetreInterneVMChargement, CodeOrderAtReplacementAndRefusedUnloading) {
    CChampFenetreInterne* pcl = pclOuvreHote(L"FEN_Hote");
    ASSERT_NE(pcl, nullptr);
    ASSERT_NE(pcl->pclGetFenBase(), nullptr);
    const uint64_t qwDest = pcl->qwGetIDDestination();
    ASSERT_NE(qwDest, 0u);
    IVM* piAvant = pcl->piGetVMIndependante();
    ASSERT_NE(piAvant, nullptr);
    // The control carries its source control's id (the inner window's codes
    // run with it); the destination's own codes run with its own id.
    EXPECT_NE(pcl->qwGetID(), qwDest);
    std::map<uint64_t, std::string> noms = {{qwDest, "FI"}, {pcl->qwGetID(), "FI_Source"},
                                            {qwID(L"SAI_Un"), "SAI_Un"}, {qwID(L"SAI_Deux"), "SAI_Deux"}};

    // Refused: 174 answers a resume-input request, nothing else runs.
    m_vm.EnregistreCodeIdentite(qwDest, 174, [&](kvhost::CHostExecutionCode&) {
        if (gpclExe) gpclExe->SetLastParamRepriseSaisie(pcl, 1);
        return 1;
    });
    m_vm.EffaceJournal();
    _CXErrorModule<1> clRefus;
    EXPECT_FALSE(pcl->bChangeFenBaseExec(L"FI_Autre", nullptr, nullptr, &clRefus));
    EXPECT_EQ(Executions(noms), std::vector<std::string>{"FI:174"});
    EXPECT_STREQ(pcl->pclGetFenBase()->pszGetName(), L"FI_Source");
    EXPECT_NE(pclChamp(L"SAI_Un"), nullptr);
    if (gpclExe) gpclExe->SetLastParamRepriseSaisie(nullptr, 0);
    m_vm.EffaceCode(qwDest, 174);

    m_vm.EffaceJournal();
    _CXErrorModule<1> clErreur;
    ASSERT_TRUE(pcl->bChangeFenBaseExec(L"FI_Autre", nullptr, nullptr, &clErreur)) << clErreur.pszGetUserMessage();
    noms[qwID(L"SAI_Trois")] = "SAI_Trois";
    noms[pcl->qwGetID()] = "FI_Autre";
    const std::vector<std::string> attendu = {"FI:174",       "FI_Source:2", "FI_Autre:0",
                                              "SAI_Trois:14", "FI_Autre:14", "FI:173"};
    std::vector<std::string> executions = Executions(noms);
    // The view updates and other codes of the new controls aside.
    std::vector<std::string> filtrees;
    for (const std::string& s : executions)
        if (s.find(":234") == std::string::npos) filtrees.push_back(s);
    EXPECT_EQ(filtrees, attendu) << ::testing::PrintToString(executions);
    // The after-initialisation pass runs the control's view update (234)
    // between its end of initialisation and the loading code.
    const auto itFin = std::find(executions.begin(), executions.end(), "FI_Autre:14");
    const auto itVue = std::find(executions.begin(), executions.end(), "FI_Autre:234");
    const auto itCharge = std::find(executions.begin(), executions.end(), "FI:173");
    EXPECT_TRUE(itFin < itVue && itVue < itCharge) << ::testing::PrintToString(executions);
    EXPECT_NE(pcl->piGetVMIndependante(), nullptr);
    EXPECT_TRUE(pcl->bFIInitialisee());
    bool bAncienneFinie = false;
    for (const std::string& s : m_vm.Journal())
        if (s.find(":362 NotifieFin(13)") != std::string::npos) bAncienneFinie = true;
    EXPECT_TRUE(bAncienneFinie);
}

// A source that fails to load: the error stays in the control; at the
// host's initialisation it is raised in the host's machine as 10401, unless
// it is 10136 or 1025.
TEST_F(FenetreInterneVMChargement, LoadErrorsThroughTheLoading) {
    m_vm.SetMode(1, 1);  // errors raised in the machine
    gpclExe->LoadVM(&m_vm);
    struct SCas {
        uint32_t nCode;
        bool bMontree;
    };
    for (const SCas& c : {SCas{70001, true}, SCas{10136, false}, SCas{1025, false}}) {
        SCOPED_TRACE(c.nCode);
        kvhost::SetEchecElement(L"FI_Echec", c.nCode);
        CChampFenetreInterne* pcl = pclOuvreHote(L"FEN_HoteEchec");
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(nErreurChargement(pcl), c.nCode);
        auto* pclVM = static_cast<kvhost::CHostVM*>(m_pclFen->piGetVM());
        ASSERT_NE(pclVM, nullptr);
        if (c.bMontree) {
            EXPECT_EQ(pclVM->ErreursAffichees(), std::vector<unsigned>{10401u});
        } else {
            EXPECT_TRUE(pclVM->ErreursAffichees().empty());
        }
        AvantSuppressions();
        if (m_pclFen) m_pclFen->nRelease();
        m_pclFen = nullptr;
        kvhost::SetEchecElement(L"FI_Echec", 0, 0);
    }
}

}  // namespace test_fenetre_interne_vm
