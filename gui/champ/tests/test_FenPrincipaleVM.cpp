// The window's code context, its data context and the codes that run while
// it opens, against the stand-in virtual machine: one opening's call log in
// order, the permission before the declarations, the context's mode and
// its absence, a refused attachment, failing declaration codes, a window
// destroyed by its own code during a pass, and the data contexts.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/IChamp.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "host/services/HostNQContext.h"
#include "host/services/HostTestFactory.h"
#include "host/services/HostVM.h"

namespace test_fen_principale_vm {

using namespace kvchampessai;

// A control that writes its passes to the machine's journal; its global
// declarations fail with nErreurDecl when it is not 0.
class CChampTrace : public CChampEssai {
public:
    CChampTrace(std::shared_ptr<kvhost::CHostJournalVM> pJournal, const char* pszNom)
        : m_pJournal(std::move(pJournal)), m_sNom(pszNom) {}
    unsigned nErreurDecl = 0;
    bool vbExecutePCodeDeclGlobaleAvantFen(CXError* pclErreur) override {
        _Note("decl");
        if (nErreurDecl == 0) return true;
        _CXErrorModule<1> cl(nErreurDecl);
        pclErreur->vCopy(&cl);
        return false;
    }
    void vExecCodeMajVueMVP() override { _Note("majvue"); }
    void vExecutePCodeInit(unsigned nFlags) override {
        _Note("init");
        CChampEssai::vExecutePCodeInit(nFlags);
    }
    void vRestaureValeurPersistante() override { _Note("restaure"); }
    void vInitApresPCodeFinInitFen() override { _Note("fininit"); }
    void vRestaureConfigurationOuverture() override { _Note("config"); }
    void vAfterFirstResize() override { _Note("resize"); }
    void vApresRestaureConfigurationOuverture() override { _Note("apresconfig"); }
    bool bRefuseCopie = false;
    bool vbChampVersRubrique(int, CXError*) override {
        _Note("versrubrique");
        return !bRefuseCopie;
    }

private:
    void _Note(const char* psz) { m_pJournal->Ecrit("champ " + m_sNom + " " + psz); }
    std::shared_ptr<kvhost::CHostJournalVM> m_pJournal;
    std::string m_sNom;
};

// A super-control: the controls it holds are owned by it.
class CSuperChampEssai : public CChampEssai {
public:
    class CPartie : public CConteneurChamp {
    public:
        explicit CPartie(CSuperChampEssai* p) : m_p(p) {}
        bool bIsVisible() override { return true; }
        void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT*) override {}
        uint32_t vclGetcouleurTexteAuto() override { return 0; }
        CFenCommun* pclGetFenCommunForThis() override { return m_p; }
        CConteneurChamp* pclGetConteneurParent() override { return m_p->pclGetConteneur(); }
        // Only compared with null by the code under test.
        CSuperChamp* vpclCastToSuperChamp() override { return reinterpret_cast<CSuperChamp*>(m_p); }

    private:
        CSuperChampEssai* m_p;
    };
    CSuperChampEssai() : CChampEssai(50), m_clPartie(this) {}
    ~CSuperChampEssai() override { m_clPartie._VideTout(1); }
    CConteneurChamp& rclConteneur() { return m_clPartie; }
    CConteneurChamp* vpclGetConteneurFils() override { return &m_clPartie; }
    int nGetTotalNbSousChamp() override { return m_clPartie.nGetNbChampTotal(); }
    CChamp* pclGetSousChamp(int i) override { return m_clPartie.pclGetChampProfondeur(i); }

private:
    CPartie m_clPartie;
};

constexpr uint64_t kID_FEN = 0x100;

class FenPrincipaleVM : public kvessai::CQtEssai {
protected:
    void SetUp() override {
        CQtEssai::SetUp();
        ASSERT_TRUE(OBJ_bCreeExe());
        CObjetAPCodeOBJ::s_SetEnvironnement(&m_clEnv);
        gpclExe->LoadVM(&m_vm);
    }
    void TearDown() override {
        if (m_pclFen) {
            m_pclFen->_TermVMFenetre();
            m_pclFen->nRelease();
        }
        CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OBJ_LibereExe();
        CQtEssai::TearDown();
    }
    // A window with its widget, named FEN_Test, and the controls asked.
    CFenPrincipaleEssai& Fenetre() {
        m_pclFen = new CFenPrincipaleEssai();
        m_pclFen->SetName(L"FEN_Test");
        m_pclFen->SetQWID(kID_FEN);
        EXPECT_TRUE(m_pclFen->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        return *m_pclFen;
    }
    template <typename T>
    T* Ajoute(CConteneurChamp& clConteneur, T* pcl, uint64_t qwID, const wchar_t* pszNom) {
        pcl->SetQWID(qwID);
        pcl->SetName(pszNom);
        clConteneur.vAddChampEx(pcl, 4);
        pcl->nRelease();
        return pcl;
    }
    CChampTrace* Trace(CConteneurChamp& c, uint64_t qwID, const char* pszNom) {
        return Ajoute(c, new CChampTrace(m_pJournal, pszNom), qwID,
                      std::wstring(pszNom, pszNom + std::char_traits<char>::length(pszNom)).c_str());
    }
    // The journal's lines that tell the opening: contexts, code runs,
    // persistence blocks, notices and the controls' passes.
    std::vector<std::string> Ouverture() const {
        std::vector<std::string> v;
        for (const std::string& s : m_pJournal->Lignes()) {
            const bool bGarde = s.rfind("champ ", 0) == 0 || s.find(":360 ") != std::string::npos ||
                                s.find(":361 ") != std::string::npos || s.find(":362 ") != std::string::npos ||
                                s.find(":363 ") != std::string::npos || s.find(":366 ") != std::string::npos ||
                                s.find(":339 ") != std::string::npos || s.find("Bloc(") != std::string::npos;
            if (bGarde) v.push_back(s);
        }
        return v;
    }
    static unsigned nCodeErreur(const std::function<void()>& f) {
        try {
            f();
        } catch (const CXError& e) {
            return e.nGetUserErrorCode() ? e.nGetUserErrorCode() : 1;
        }
        return 0;
    }

    std::shared_ptr<kvhost::CHostJournalVM> m_pJournal = std::make_shared<kvhost::CHostJournalVM>();
    kvhost::CHostVM m_vm{"vm", m_pJournal};
    CEnvFenetre m_clEnv;
    CFenPrincipaleEssai* m_pclFen = nullptr;
    CCreationEssai m_clCreation;
};

// One opening in the order the loader runs it, then the end of the context.
TEST_F(FenPrincipaleVM, CallLogOfOneOpening) {
    CFenPrincipaleEssai& f = Fenetre();
    Trace(f, 0x101, "A");
    auto* pclSuper = Ajoute(f, new CSuperChampEssai(), 0x102, L"SC");
    Trace(pclSuper->rclConteneur(), 0x103, "B");
    m_vm.SetLangueCourante(3);
    kvhost::CHostTestFactory clFactory;
    gpclExe->SetTestFactory(&clFactory);
    f.SetHandleCode(0xC0DE);
    m_pJournal->Efface();

    f.DetermineContexteNQOuverture();
    f.InitVMOuvre(2, &m_vm, 0, nullptr);
    f.xAppelCodesOuverture(&m_vm, 0);
    f._AppelCodesInitChamp();
    f.SetApresInit(true);
    f.InitApresPCodeInit();
    f._DispatchInitValeurPersistante();
    EXPECT_TRUE(f.bExecCodeMajVueMVP());
    EXPECT_TRUE(f.bExecuteCodeFinInit());
    f.NotifieApresInitVM();
    f._TermVMFenetre();
    gpclExe->SetTestFactory(nullptr);

    const std::vector<std::string> attendu = {
        "vm:360 piCreeContexteFenetre(ptr, 1, 0xc0de, null)",
        "vm.fen0:361 bAttacheObjet(ptr, ptr)",
        "champ A decl",
        "champ B decl",
        "vm:339 bExecuteCode(0x100, 0, 0)",
        "champ A majvue",
        "champ B majvue",
        "champ A init",
        "vm.fen0:339 bExecuteCode(0x101, 14, 0)",
        "vm.fen0:339 bExecuteCode(0x102, 14, 0)",  // not B: its super-control initialises it
        "vm:370 OuvreBloc(FEN_Test, 0x30005, FEN_Test)",
        "champ A restaure",
        "champ B restaure",
        "vm:370 FermeBloc()",
        "vm.fen0:339 bExecuteCode(0x100, 234, 0)",
        "vm.fen0:339 bExecuteCode(0x100, 34, 0)",
        "vm.fen0:366 NotifieApresInit(ptr)",
        "champ A fininit",
        "champ B fininit",
        "vm.fen0:362 NotifieFin(13)",
        "vm.fen0:361 bAttacheObjet(null, null)",
        "vm.fen0:363 LibereContexte()",
    };
    EXPECT_EQ(Ouverture(), attendu);
    EXPECT_EQ(f.eGetLangueFenetre(), 3);
    EXPECT_TRUE(f.vbCodeInitExecuteEntierement() && f.bCodeOuvertureFait() && f.bValeursPersistantesRestaurees());
    EXPECT_EQ(clFactory.Notices(), (std::vector<std::string>{"ouverte 2", "sansrestauration"}));
    EXPECT_EQ(m_vm.nGetNbContextesVivants(), 0);
    EXPECT_EQ(f.piGetVM(), nullptr);
}

// The same order through the whole opening road, on a fixture window: the
// loader's opening, the language layer's opening codes, then the rest.
TEST_F(FenPrincipaleVM, CallLogOfTheOpeningRoad) {
    std::ifstream fichier(std::string(KV_OUVERTURES_PATH) + "/FEN_Ouverture.kvw", std::ios::binary);
    ASSERT_TRUE(fichier.good());
    const std::vector<uint8_t> v((std::istreambuf_iterator<char>(fichier)), {});
    m_pclFen = new CFenPrincipaleEssai();
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    ASSERT_EQ(nCodeErreur([&] { m_pclFen->_vDeserializeFen(b, COptionsDeserializeObj{}); }), 0u);
    ASSERT_EQ(m_pclFen->nGetNbChamp(), 2);
    m_pclFen->pclGetChamp(0)->SetQWID(0x301);
    m_pclFen->pclGetChamp(1)->SetQWID(0x302);
    m_pJournal->Efface();

    ASSERT_EQ(nCodeErreur([&] { m_pclFen->xOuvre(CFenPrincipale::eOuvreModale, &m_vm, 0, nullptr); }), 0u);
    ASSERT_EQ(nCodeErreur([&] { m_pclFen->xAppelCodesOuverture(&m_vm, 0); }), 0u);
    ASSERT_EQ(nCodeErreur([&] { m_pclFen->xInitApresCreate(nullptr); }), 0u);
    const std::vector<std::string> attendu = {
        "vm:360 piCreeContexteFenetre(ptr, 1, 0x0, null)",
        "vm.fen0:361 bAttacheObjet(ptr, ptr)",
        "vm:339 bExecuteCode(0x4b56000000000300, 0, 0)",
        "vm.fen0:339 bExecuteCode(0x301, 14, 0)",
        "vm.fen0:339 bExecuteCode(0x302, 14, 0)",
        "vm:370 OuvreBloc(FEN_Ouverture, 0x30005, FEN_Ouverture)",
        "vm:370 FermeBloc()",
        "vm.fen0:339 bExecuteCode(0x4b56000000000300, 234, 0)",
        // The first show resizes the dialog: the window's resize code.
        "vm.fen0:339 bExecuteCode(0x4b56000000000300, 13, 0)",
        "vm.fen0:339 bExecuteCode(0x4b56000000000300, 34, 0)",
        "vm.fen0:366 NotifieApresInit(ptr)",
    };
    EXPECT_EQ(Ouverture(), attendu);
    EXPECT_TRUE(m_pclFen->bCodeOuvertureFait() && m_pclFen->bValeursPersistantesRestaurees());
}

// Before the declarations no code but the window's event 0 runs.
TEST_F(FenPrincipaleVM, CodesRefusedBeforeTheDeclarations) {
    CFenPrincipaleEssai& f = Fenetre();
    CChampTrace* pclBouton = Trace(f, 0x101, "BTN");
    f.InitVMOuvre(1, &m_vm, 0, nullptr);
    struct Cas {
        CObjetAPCodeOBJ* pclObjet;
        int nEvenement, nOption;
        bool bAvant, bApres;
    };
    const Cas acas[] = {
        {static_cast<CFenCommun*>(&f), 0, 0, true, true},  // the window's declaration code
        {pclBouton, 18, 0, false, true},  // a click
        {pclBouton, 14, 1, false, true},  // an initialisation outside an internal window
        {static_cast<CFenCommun*>(&f), 34, 0, false, true},
    };
    for (const Cas& c : acas)
        EXPECT_EQ(f.vbPreExecutePcode(c.pclObjet, c.nEvenement, c.nOption), c.bAvant) << c.nEvenement;
    m_pJournal->Efface();
    EXPECT_FALSE(pclBouton->ExecutePCode(18));
    EXPECT_TRUE(Ouverture().empty());

    f.xAppelCodesOuverture(&m_vm, 0);
    for (const Cas& c : acas)
        EXPECT_EQ(f.vbPreExecutePcode(c.pclObjet, c.nEvenement, c.nOption), c.bApres) << c.nEvenement;
    m_pJournal->Efface();
    EXPECT_TRUE(pclBouton->ExecutePCode(18));
    EXPECT_EQ(Ouverture(), (std::vector<std::string>{"vm.fen0:339 bExecuteCode(0x101, 18, 0)"}));
    // The code runs for the control's own object-with-code table.
    const auto suivi = m_vm.SuiviCode();
    ASSERT_FALSE(suivi.objets.empty());
    EXPECT_EQ(suivi.objets.back(),
              static_cast<IObjetAPCode*>(static_cast<IObjetAPCodeOBJTable*>(pclBouton->pclGetAgregatChamp())));
}

// The mode a context is asked with, and the windows that get none.
TEST_F(FenPrincipaleVM, ContextModeAndWindowsWithoutContext) {
    struct Cas {
        const char* pszCas;
        int nModeOuverture;
        bool bPopup, bEdition, bSansVMApplication;
        int bSansContexte;
        int nModeAttendu;  // -1: no context
    };
    const Cas acas[] = {
        {"mode 0", 0, false, false, false, 0, 2},
        {"mode 1", 1, false, false, false, 0, 1},
        {"mode 3", 3, false, false, false, 0, 1},
        {"popup", 0, true, false, false, 0, 1},
        {"edition", 0, false, true, false, 0, -1},
        {"no application machine", 0, false, false, true, 0, -1},
        {"no-context flag", 0, false, false, false, 1, -1},
    };
    for (const Cas& c : acas) {
        CFenPrincipaleEssai clFen;
        clFen.SetPopup(c.bPopup);
        clFen.SetModeEdition(c.bEdition);
        gpclExe->LoadVM(c.bSansVMApplication ? nullptr : &m_vm);
        const size_t nAvant = m_vm.ContextesFenetre().size();
        EXPECT_EQ(nCodeErreur([&] { clFen.InitVMOuvre(c.nModeOuverture, &m_vm, c.bSansContexte, nullptr); }), 0u)
            << c.pszCas;
        const auto contextes = m_vm.ContextesFenetre();
        if (c.nModeAttendu < 0) {
            EXPECT_EQ(contextes.size(), nAvant) << c.pszCas;
            EXPECT_EQ(clFen.piGetVMFenetre(), nullptr) << c.pszCas;
        } else {
            ASSERT_EQ(contextes.size(), nAvant + 1) << c.pszCas;
            EXPECT_EQ(contextes.back().nMode, c.nModeAttendu) << c.pszCas;
            EXPECT_EQ(contextes.back().piAppelant, &m_vm) << c.pszCas;
            EXPECT_EQ(clFen.piGetVM(), contextes.back().pContexte) << c.pszCas;
        }
        clFen._TermVMFenetre();
    }
    EXPECT_EQ(m_vm.nGetNbContextesVivants(), 0);
}

// A child window's context is asked of its parent window's context.
TEST_F(FenPrincipaleVM, ChildWindowAsksTheParentContext) {
    CFenPrincipaleEssai clParent, clFille;
    clParent.InitVMOuvre(1, &m_vm, 0, nullptr);
    clFille.SetFenParente(&clParent);
    clFille.InitVMOuvre(1, &m_vm, 0, nullptr);
    const auto contextes = m_vm.ContextesFenetre();
    ASSERT_EQ(contextes.size(), 2u);
    EXPECT_EQ(contextes[1].pContexte->pGetParentContexte(), clParent.piGetVM());
    EXPECT_TRUE(clFille.bPossedeVM(clFille.piGetVM()));
    EXPECT_FALSE(clFille.bPossedeVM(clParent.piGetVM()));
    clFille._TermVMFenetre();
    clParent._TermVMFenetre();
}

// A refused attachment fails the opening with the machine's error.
TEST_F(FenPrincipaleVM, RefusedAttachmentFailsTheOpening) {
    CFenPrincipaleEssai& f = Fenetre();
    kvhost::CHostTestFactory clFactory;
    gpclExe->SetTestFactory(&clFactory);
    m_vm.SetRefuseAttache(true, 4242, L"refused");
    EXPECT_EQ(nCodeErreur([&] { f.InitVMOuvre(1, &m_vm, 0, nullptr); }), 4242u);
    EXPECT_TRUE(clFactory.Notices().empty());
    // The loader ends the context of a failed opening.
    f._TermVMFenetre();
    EXPECT_EQ(m_vm.nGetNbContextesVivants(), 0);
    // A machine that gives no context fails it too.
    m_vm.SetRefuseAttache(false);
    m_vm.SetRefuseContexte(true);
    EXPECT_EQ(nCodeErreur([&] { f.InitVMOuvre(1, &m_vm, 0, nullptr); }), 10111u);
    gpclExe->SetTestFactory(nullptr);
}

// A failing global declaration or declaration code throws its error.
TEST_F(FenPrincipaleVM, FailingDeclarationCodesThrow) {
    {
        CFenPrincipaleEssai& f = Fenetre();
        Trace(f, 0x101, "A")->nErreurDecl = 10013;
        Trace(f, 0x102, "B");
        f.InitVMOuvre(1, &m_vm, 0, nullptr);
        m_pJournal->Efface();
        EXPECT_EQ(nCodeErreur([&] { f.xAppelCodesOuverture(&m_vm, 0); }), 10013u);
        EXPECT_EQ(Ouverture(), std::vector<std::string>{"champ A decl"});
        EXPECT_FALSE(f.vbCodeInitExecuteEntierement() || f.bCodeOuvertureFait());
    }
    m_pclFen->_TermVMFenetre();
    m_pclFen->nRelease();
    CFenPrincipaleEssai& f = Fenetre();
    m_vm.EnregistreCodeIdentite(kID_FEN, 0, [](kvhost::CHostExecutionCode& c) {
        c.LeveErreur(4343, L"declaration");
        return 1;
    });
    f.InitVMOuvre(1, &m_vm, 0, nullptr);
    EXPECT_EQ(nCodeErreur([&] { f.xAppelCodesOuverture(&m_vm, 0); }), 4343u);
    EXPECT_TRUE(f.vbCodeInitExecuteEntierement());
    EXPECT_FALSE(f.bCodeOuvertureFait());
    m_vm.EffaceCodes();
}

// A control's initialisation code that destroys its window stops the pass;
// the pass's reference keeps the window valid until it returns.
TEST_F(FenPrincipaleVM, WindowDestroyedDuringThePassStopsIt) {
    CFenPrincipaleEssai& f = Fenetre();
    Trace(f, 0x101, "A");
    Trace(f, 0x102, "B");
    f.InitVMOuvre(1, &m_vm, 0, nullptr);
    f.xAppelCodesOuverture(&m_vm, 0);
    CFenPrincipaleEssai* pclFen = m_pclFen;
    m_vm.EnregistreCodeIdentite(0x101, 14, [this, pclFen](kvhost::CHostExecutionCode&) {
        pclFen->_TermVMFenetre();
        delete pclFen->pGetFenetre();
        pclFen->nRelease();  // the test's own reference
        m_pclFen = nullptr;
        return 1;
    });
    m_pJournal->Efface();
    f._AppelCodesInitChamp();
    EXPECT_EQ(Ouverture(), (std::vector<std::string>{"champ A majvue", "champ B majvue", "champ A init",
                                                     "vm.fen0:339 bExecuteCode(0x101, 14, 0)",
                                                     "vm.fen0:362 NotifieFin(13)",
                                                     "vm.fen0:361 bAttacheObjet(null, null)",
                                                     "vm.fen0:363 LibereContexte()"}));
    EXPECT_EQ(m_vm.nGetNbContextesVivants(), 0);
    m_vm.EffaceCodes();
}

// The restore pass: the no-restore question, and an empty persistence name.
TEST_F(FenPrincipaleVM, PersistentValuesAtOpening) {
    class CFenSansChemin : public CFenPrincipaleEssai {
    public:
        const wchar_t* vpszGetPathRegData() override { return L""; }
    };
    kvhost::CHostTestFactory clFactory;
    gpclExe->SetTestFactory(&clFactory);
    {
        CFenSansChemin clFen;
        clFen.vAddChampEx(new CChampTrace(m_pJournal, "A"), 4);
        clFen.pclGetChamp(0)->nRelease();
        clFen.InitVMOuvre(1, &m_vm, 0, nullptr);
        m_pJournal->Efface();
        clFen._DispatchInitValeurPersistante();
        EXPECT_EQ(Ouverture(), (std::vector<std::string>{"vm:370 OuvreBloc(, 0x30005, )", "vm:370 FermeBloc()"}));
        EXPECT_TRUE(clFen.bValeursPersistantesRestaurees());
        clFen._TermVMFenetre();
    }
    clFactory.SetSansRestauration(true);
    CFenPrincipaleEssai& f = Fenetre();
    Trace(f, 0x101, "A");
    f.InitVMOuvre(1, &m_vm, 0, nullptr);
    m_pJournal->Efface();
    f._DispatchInitValeurPersistante();
    EXPECT_TRUE(Ouverture().empty());
    EXPECT_FALSE(f.bValeursPersistantesRestaurees());
    // A window kept from the test player restores all the same.
    f.SetSansTestFactory(true);
    f._DispatchInitValeurPersistante();
    EXPECT_EQ(Ouverture().size(), 3u);
    gpclExe->SetTestFactory(nullptr);
}

// The window-wide passes: the first resize (once), the copies of every
// control to its items (stopped by the first failure), InitFenetre.
TEST_F(FenPrincipaleVM, WindowWidePasses) {
    CFenPrincipaleEssai& f = Fenetre();
    CChampTrace* pclA = Trace(f, 0x101, "A");
    Trace(f, 0x102, "B");
    f.InitVMOuvre(1, &m_vm, 0, nullptr);
    f.xAppelCodesOuverture(&m_vm, 0);
    m_pJournal->Efface();
    EXPECT_FALSE(f._DispatchFirstResizeDone());
    f.SetFirstResizePending(true);
    EXPECT_TRUE(f._DispatchFirstResizeDone());
    EXPECT_FALSE(f._DispatchFirstResizeDone());
    EXPECT_EQ(Ouverture(), (std::vector<std::string>{"champ A config", "champ A resize", "champ B config",
                                                     "champ B resize", "champ A apresconfig", "champ B apresconfig"}));
    m_pJournal->Efface();
    EXPECT_TRUE(f.bEcranVersFichier(L"", nullptr));
    pclA->bRefuseCopie = true;
    EXPECT_FALSE(f.bEcranVersFichier(nullptr, nullptr));
    EXPECT_EQ(Ouverture(),
              (std::vector<std::string>{"champ A versrubrique", "champ B versrubrique", "champ A versrubrique"}));
    m_pJournal->Efface();
    f.KLInitFenetre();
    EXPECT_EQ(Ouverture(), (std::vector<std::string>{"champ A majvue", "champ B majvue", "champ A init",
                                                     "vm.fen0:339 bExecuteCode(0x101, 14, 0)", "champ B init",
                                                     "vm.fen0:339 bExecuteCode(0x102, 14, 0)",
                                                     "vm.fen0:339 bExecuteCode(0x100, 34, 0)"}));
}

// The data context of an opening: the application's pending context goes
// to one window only; an inherited context is shared, and handed back.
TEST_F(FenPrincipaleVM, DataContextOfAnOpening) {
    kvhost::CHostNQContext clApplication, clSuivant, clParent;
    gpclExe->UseNQContext(&clApplication);
    gpclExe->SetContexteNQSuivant(&clSuivant);
    CFenPrincipaleEssai clFen1, clFen2;
    clFen1.DetermineContexteNQOuverture();
    clFen2.DetermineContexteNQOuverture();
    EXPECT_EQ(clFen1.pclGetNQCtx(), &clSuivant);
    EXPECT_EQ(clFen2.pclGetNQCtx(), &clApplication);
    EXPECT_EQ(gpclExe->pGetContexteNQSuivant(), nullptr);

    // A child window without context takes its parent's.
    CFenPrincipaleEssai clPere, clFille, clPartage, clNouveau;
    clPere.SetNQContext(&clParent);
    clFille.SetFenParente(&clPere);
    clFille.DetermineContexteNQOuverture();
    EXPECT_EQ(clFille.pclGetNQCtx(), &clParent);
    EXPECT_FALSE(clFille.bContexteNQPartage());
    // A window that holds a context without the new-context flag shares it;
    // with the flag it keeps it as it is.
    clPartage.SetNQContext(&clParent);
    clPartage.DetermineContexteNQOuverture();
    clNouveau.SetNQContext(&clParent);
    clNouveau.SetCreateNewNQContext(true);
    clNouveau.DetermineContexteNQOuverture();
    EXPECT_TRUE(clPartage.bContexteNQPartage());
    EXPECT_FALSE(clNouveau.bContexteNQPartage());
    EXPECT_EQ(clParent.Operations(), std::vector<std::string>{"partage"});
    // The engine's share and detach sit at their slots.
    EXPECT_EQ(kvabitest::AppelSlot<int>(static_cast<INQContextExtended*>(&clSuivant), 675), 1);
    kvabitest::AppelSlot<void>(static_cast<INQContextExtended*>(&clSuivant), 676, static_cast<IVM*>(nullptr));
    EXPECT_EQ(clSuivant.Operations(), (std::vector<std::string>{"partage", "detache null"}));
    // Taking another context hands the share back with the window's machine.
    clPartage.InitVMOuvre(1, &m_vm, 0, nullptr);
    clPartage.SetNQContext(&clApplication);
    EXPECT_EQ(clParent.Operations(), (std::vector<std::string>{"partage", "detache vm"}));
    EXPECT_EQ(clParent.Detaches(), std::vector<IVM*>{clPartage.piGetVM()});
    EXPECT_FALSE(clPartage.bContexteNQPartage());
    clPartage._TermVMFenetre();
    // The loader's special load works without any context.
    clFen2.SetChargementSpecial(true);
    EXPECT_EQ(clFen2.pclGetNQCtx(), nullptr);
    gpclExe->UseNQContext(nullptr);
}

}  // namespace test_fen_principale_vm
