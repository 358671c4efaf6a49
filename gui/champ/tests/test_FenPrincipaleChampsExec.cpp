// The window's controls at run time: deleting a control moves the focus off
// it; deleting a control while its own code runs tells the machine first;
// a control that leaves during the pre-destroy pass is called once and freed
// after the pass; moving a control to the place it holds changes nothing;
// what the walks hand their visitor in each mode.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/menu/Menu.h"
#include "host/services/HostVM.h"

namespace test_fen_principale_champs_exec {

using namespace kvchampessai;

// A test control that notes the focus it is given, its pre-destroy call and
// its destruction in a shared log.
class CChampNote : public CChampEssai {
public:
    CChampNote(std::vector<std::string>* pJournal, const char* pszNom, int nId = 2)
        : CChampEssai(nId), m_pJournal(pJournal), m_sNom(pszNom) {}
    ~CChampNote() override { _Note("detruit"); }
    bool bSetFocus(int nCause, CChamp**) override {
        _Note("focus " + std::to_string(nCause));
        _DevientChampFocusFenetre();
        return true;
    }
    void vPreDestroy() override {
        _Note("predestroy");
        if (pclSupprimeAuPreDestroy) pclGetFenPrincipale()->DelChampExec(pclSupprimeAuPreDestroy);
        pclSupprimeAuPreDestroy = nullptr;
    }
    CChamp* pclSupprimeAuPreDestroy = nullptr;

private:
    void _Note(const std::string& s) {
        if (m_pJournal) m_pJournal->push_back(m_sNom + " " + s);
    }
    std::vector<std::string>* m_pJournal;
    std::string m_sNom;
};

// A control holding controls, noting as above.
class CConteneurNote : public CChampConteneurEssai {
public:
    CConteneurNote() : CChampConteneurEssai(40) {}
};

class FenPrincipaleChampsExec : public kvessai::CQtEssai {
protected:
    void TearDown() override {
        Libere();
        CQtEssai::TearDown();
    }
    void Libere() {
        if (m_pclFen) {
            delete m_pclFen->pGetFenetre();
            m_pclFen->nRelease();
        }
        m_pclFen = nullptr;
        m_vJournal.clear();
    }
    CFenPrincipaleEssai& Fenetre() {
        m_pclFen = new CFenPrincipaleEssai();
        m_pclFen->SetName(L"FEN_Test");
        EXPECT_TRUE(m_pclFen->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr));
        return *m_pclFen;
    }
    // A control of the window added to a container, numbered in tab order
    // after the others; the container keeps the only reference.
    template <typename T = CChampNote, typename... A>
    T* Ajoute(CConteneurChamp& clConteneur, const wchar_t* pszNom, A... a) {
        auto* p = new T(a...);
        p->SetName(pszNom);
        p->SetFenetrePrincipale(m_pclFen);
        clConteneur.vAddChampEx(p, 4);
        p->nRelease();
        return p;
    }
    CChampNote* Note(CConteneurChamp& c, const char* psz) {
        const std::wstring s(psz, psz + std::char_traits<char>::length(psz));
        return Ajoute<CChampNote>(c, s.c_str(), &m_vJournal, psz);
    }
    CFenPrincipaleEssai* m_pclFen = nullptr;
    std::vector<std::string> m_vJournal;
};

// Where the focus goes when a control is deleted: the next control of the
// container after the one that goes (the first after the last), none left
// when it was alone; a control deleted elsewhere leaves the focus alone;
// a container that holds the focus control moves it on the same way.
TEST_F(FenPrincipaleChampsExec, DeletingMovesTheFocusOffTheControl) {
    struct SCas {
        const char* pszCas;
        int nFocus;      // index of the focus control (3: the control inside the container)
        int nSupprime;   // index of the control deleted
        const char* pszAttendu;  // who takes the focus ("": nobody is told)
        int nFocusApres;  // index of the focus control afterwards (-1: none)
    } cas[] = {
        {"focus on the deleted control", 1, 1, "C focus 6", 2},
        {"focus on the last control", 2, 2, "A focus 6", 0},
        {"focus elsewhere", 0, 1, "", 0},
        {"focus inside the deleted container", 4, 3, "A focus 6", 0},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        CFenPrincipaleEssai& f = Fenetre();
        std::vector<CChamp*> v{Note(f, "A"), Note(f, "B"), Note(f, "C")};
        auto* pclConteneur = Ajoute<CConteneurNote>(f, L"CONT");
        v.push_back(pclConteneur);
        pclConteneur->SetTabStop(false);
        v.push_back(Note(pclConteneur->rclConteneur(), "D"));
        for (int i = 0; i < 4; ++i) v[static_cast<size_t>(i)]->SetTabOrderDirect(i);
        f.SetChampFocusEnCours(v[static_cast<size_t>(c.nFocus)]);
        m_vJournal.clear();
        CChamp* pclSupprime = v[static_cast<size_t>(c.nSupprime)];
        f.DelChampExec(pclSupprime);
        std::vector<std::string> attendu;
        if (*c.pszAttendu) attendu.push_back(c.pszAttendu);
        attendu.push_back(c.nSupprime == 3 ? "D detruit" : std::string(1, char('A' + c.nSupprime)) + " detruit");
        EXPECT_EQ(m_vJournal, attendu);
        EXPECT_EQ(f.pclGetChampFocusDirect(), c.nFocusApres < 0 ? nullptr : v[static_cast<size_t>(c.nFocusApres)]);
        // Gone from the list of all controls, with what it held.
        EXPECT_EQ(f.nGetNbChampDeclare(), c.nSupprime == 3 ? 3 : 4);
        EXPECT_EQ(f.nGetNbChamp(), 3);
        Libere();
    }
}

// The pass before destruction calls every control once in list order; a
// control that another deletes during the pass is still called and is
// freed only once the pass is over.
TEST_F(FenPrincipaleChampsExec, ControlLeavingDuringPreDestroyIsFreedAfterThePass) {
    CFenPrincipaleEssai& f = Fenetre();
    CChampNote* a = Note(f, "A");
    CChampNote* b = Note(f, "B");
    Note(f, "C");
    a->pclSupprimeAuPreDestroy = b;
    f._PreDestroyChamp();
    EXPECT_EQ(m_vJournal, (std::vector<std::string>{"A predestroy", "B predestroy", "C predestroy", "B detruit"}));
    EXPECT_FALSE(f.bEnPreDestruction());
    EXPECT_EQ(f.nGetNbChampDeclare(), 2);
}

// Moving a control in the creation order: to its own place changes
// nothing; elsewhere it is taken out and put in front of the control that
// held that place. The z-order mode only sets the z-order.
TEST_F(FenPrincipaleChampsExec, ChangePositionChamp) {
    struct SCas {
        const char* pszCas;
        int nChamp, nPosition, eOrdre;
        std::vector<std::string> attendu;
    } cas[] = {
        {"own place", 1, 1, CFenPrincipale::ORDRE_CREATION, {"A", "B", "C"}},
        {"to the head", 2, 0, CFenPrincipale::ORDRE_CREATION, {"C", "A", "B"}},
        {"to the middle", 0, 1, CFenPrincipale::ORDRE_CREATION, {"B", "A", "C"}},
        {"to the end", 0, 2, CFenPrincipale::ORDRE_CREATION, {"B", "C", "A"}},
        {"z-order", 0, 7, CFenPrincipale::ORDRE_ZORDER, {"A", "B", "C"}},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        CFenPrincipaleEssai& f = Fenetre();
        std::vector<CChamp*> v{Note(f, "A"), Note(f, "B"), Note(f, "C")};
        f.ChangePositionChamp(v[static_cast<size_t>(c.nChamp)], c.nPosition, c.eOrdre);
        std::vector<std::string> ordre;
        for (int i = 0; i < f.nGetNbChamp(); ++i) {
            const wchar_t* psz = f.pclGetChamp(i)->pszGetName();
            ordre.push_back(std::string(1, static_cast<char>(psz[0])));
        }
        EXPECT_EQ(ordre, c.attendu);
        // The container ranks it again: above the others.
        if (c.eOrdre == CFenPrincipale::ORDRE_ZORDER)
            EXPECT_TRUE(v[0]->nGetZOrder() > v[1]->nGetZOrder() && v[0]->nGetZOrder() > v[2]->nGetZOrder());
        Libere();
    }
}

// What the walk hands its visitor: the window, the controls in declaration
// order at any depth, the main menu with its options, then each context
// menu with its options; mode 1 without the window and the main menu
// itself, mode 2 the window and its main menu only.
TEST_F(FenPrincipaleChampsExec, WalkModes) {
    class CVisiteur final : public CFenPrincipale::IVisiteurObjInterne {
    public:
        void vVisite(CObjetAPCodeOBJ* p) override {
            const wchar_t* psz = p->pszGetName();
            std::string s;
            for (; psz && *psz; ++psz) s += static_cast<char>(*psz);
            v.push_back(s);
        }
        std::vector<std::string> v;
    };
    CFenPrincipaleEssai& f = Fenetre();
    Note(f, "A");
    auto* pclConteneur = Ajoute<CConteneurNote>(f, L"CONT");
    Note(pclConteneur->rclConteneur(), "D");
    Note(f, "B");
    auto* pclPrincipal = new CMenu(nullptr, L"", 0);
    pclPrincipal->SetName(L"MENU");
    pclPrincipal->pclAjouteOption(L"o", 1, 99, 0, false)->SetName(L"OPT");
    f.SetMenuPrincipal(pclPrincipal);
    auto* pclCtx = new CMenu(nullptr, L"", 1);
    pclCtx->SetName(L"CTX");
    pclCtx->pclAjouteOption(L"c", 2, 99, 0, false)->SetName(L"OPTC");
    f.AjouteMenuContextuel(pclCtx);
    struct SCas {
        int eMode;
        std::vector<std::string> attendu;
    } cas[] = {
        {CFenPrincipale::VISITE_TOUT, {"FEN_Test", "A", "CONT", "D", "B", "MENU", "OPT", "CTX", "OPTC"}},
        {CFenPrincipale::VISITE_CHAMPS_ET_OPTIONS, {"A", "CONT", "D", "B", "OPT", "CTX", "OPTC"}},
        {CFenPrincipale::VISITE_FEN_ET_MENU, {"FEN_Test", "MENU"}},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.eMode);
        CVisiteur clVisiteur;
        f.VisiteToutInterne(&clVisiteur, c.eMode);
        EXPECT_EQ(clVisiteur.v, c.attendu);
    }
}

// ---------------------------------------------------------------------------
// With the stand-in machine

class FenPrincipaleChampsExecVM : public kvessai::CQtEssai {
protected:
    void SetUp() override {
        CQtEssai::SetUp();
        ASSERT_TRUE(OBJ_bCreeExe());
        gpclExe->LoadVM(&m_vm);
    }
    void TearDown() override {
        if (m_pclFen) {
            m_pclFen->_TermVMFenetre();
            delete m_pclFen->pGetFenetre();
            m_pclFen->nRelease();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OBJ_LibereExe();
        CQtEssai::TearDown();
    }
    std::shared_ptr<kvhost::CHostJournalVM> m_pJournal = std::make_shared<kvhost::CHostJournalVM>();
    kvhost::CHostVM m_vm{"vm", m_pJournal};
    CFenPrincipaleEssai* m_pclFen = nullptr;
};

// A control that deletes itself from its own code: the machine hears of it
// (end notice 12) before the control goes; deleting another control from
// that code tells it nothing.
TEST_F(FenPrincipaleChampsExecVM, DeletingWhileItsOwnCodeRunsTellsTheMachineFirst) {
    class CChampJournal : public CChampEssai {
    public:
        CChampJournal(std::shared_ptr<kvhost::CHostJournalVM> p, const char* psz) : m_p(std::move(p)), m_s(psz) {}
        ~CChampJournal() override { m_p->Ecrit("champ " + m_s + " detruit"); }

    private:
        std::shared_ptr<kvhost::CHostJournalVM> m_p;
        std::string m_s;
    };
    m_pclFen = new CFenPrincipaleEssai();
    m_pclFen->SetName(L"FEN_Test");
    m_pclFen->SetQWID(0x100);
    ASSERT_TRUE(m_pclFen->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
    CFenPrincipaleEssai& f = *m_pclFen;
    CChamp* v[2];
    const char* noms[2] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        v[i] = new CChampJournal(m_pJournal, noms[i]);
        v[i]->SetQWID(0x101 + static_cast<uint64_t>(i));
        v[i]->SetName(i ? L"B" : L"A");
        f.vAddChampEx(v[i], 4);
        v[i]->nRelease();
    }
    f.InitVMOuvre(1, &m_vm, 0, nullptr);
    f.xAppelCodesOuverture(&m_vm, 0);
    CChamp* a = v[0];
    CChamp* b = v[1];
    m_vm.EnregistreCodeIdentite(0x101, 14, [&f, a, b](kvhost::CHostExecutionCode&) {
        f.DelChampExec(b);
        f.DelChampExec(a);
        return 1;
    });
    m_pJournal->Efface();
    f._AppelCodesInitChamp();
    std::vector<std::string> lignes;
    for (const std::string& s : m_pJournal->Lignes())
        if (s.find(":339 ") != std::string::npos || s.find(":362 ") != std::string::npos || s.rfind("champ ", 0) == 0)
            lignes.push_back(s);
    EXPECT_EQ(lignes, (std::vector<std::string>{"vm.fen0:339 bExecuteCode(0x101, 14, 0)", "champ B detruit",
                                                "vm.fen0:362 NotifieFin(12)", "champ A detruit"}));
    EXPECT_EQ(f.nGetNbChampDeclare(), 0);
    m_vm.EffaceCodes();
}

}  // namespace test_fen_principale_champs_exec
