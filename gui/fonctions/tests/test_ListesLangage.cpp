// The language's list and combo functions called on the module object over
// an open test window holding a list box, a combo box, a table and a looper:
// which controls each function takes, element numbers from 1 (-1 the
// current one), adding several lines, the selection with further element
// arguments, the nesting limit of ListeAffiche, moving elements, the
// element under a point; and FenChangeAlias over two fixture windows.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <functional>
#include <string>
#include <vector>

#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/tests/ComboEssai.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/services/HostVM.h"

namespace test_listes_langage {

using namespace kvchampessai;

constexpr uint32_t kSLOT = 91;

// A list box that counts its repaints and whose browse restart runs the
// test's code (the code a redisplay may run on the list).
class CListeEssai : public CChampListe {
public:
    void Invalidate(const tagRECT* prc, unsigned nFlags) override {
        ++m_nRepeints;
        CChampListe::Invalidate(prc, nFlags);
    }
    bool RazParcourtFichier(unsigned nFlags, CXError* pclErreur, int* pbFinInitLancee) override {
        ++m_nRelances;
        if (m_pfnRelance) m_pfnRelance();
        (void)nFlags;
        (void)pclErreur;
        if (pbFinInitLancee) *pbFinInitLancee = 0;
        return true;
    }
    void vExecutePCodeInit(unsigned nFlags) override {
        if (m_pfnInit)
            m_pfnInit();
        else
            CChampListe::vExecutePCodeInit(nFlags);
    }
    int m_nRepeints = 0;
    int m_nRelances = 0;
    std::function<void()> m_pfnRelance;
    std::function<void()> m_pfnInit;
};

// An 8-byte integer as the language passes it.
CAny Entier8(int64_t n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI8);
    cl.SetValue(&n);
    return cl;
}

class ListesLangage : public kvcomboessai::CComboFenetreEssai {
protected:
    void SetUp() override {
        CComboFenetreEssai::SetUp();
        m_pclCombo = pclComboEnFenetre({L"un", L"deux", L"trois"}, false, {});
        m_pclCombo->SetName(L"COMBO");
        m_pclListe = new CListeEssai;
        EXPECT_GE(m_pclListe->hResInit(), 0);
        m_pclListe->SetName(L"LISTE");
        PlaceChamp(m_pclListe, 10, 50, 150, 120);
        m_pclListe->SetQWID(0x202);
        m_pclListe->SetFenetrePrincipale(m_pclFen);
        m_pclFen->vAddChampEx(m_pclListe, 4);
        m_pclListe->nRelease();
        EXPECT_TRUE(m_pclListe->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        m_pTable = kvtableessai::pTable(2, {L"a\t1", L"b\t2", L"c\t3"});
        m_pTable->SetName(L"TABLE");
        m_pclZR = new CChampZoneRepeteeObj;
        EXPECT_GE(m_pclZR->hResInit(), 0);
        m_pclZR->SetName(L"ZR");
        m_pstAvant = m_clModule.ChangeContexteAppel(&m_stAppel);
    }
    void TearDown() override {
        m_clModule.ChangeContexteAppel(m_pstAvant);
        m_pTable.reset();
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(m_pclZR))->nRelease();
        CComboFenetreEssai::TearDown();
    }
    // The object's interface as the language passes it (the object lives on).
    static IObjetAPCode* Interface(CObjetAPCodeOBJ* pcl) {
        void* pi = pcl->PIGetInterface();
        if (pi) pcl->nRelease();
        return static_cast<IObjetAPCode*>(pi);
    }
    IObjetAPCode* Liste() { return Interface(m_pclListe); }
    IObjetAPCode* Combo() { return Interface(m_pclCombo); }
    IObjetAPCode* Table() { return Interface(m_pTable.get()); }
    IObjetAPCode* ZR() { return Interface(m_pclZR); }
    // The user code the call left on the module object (0: none), reset.
    unsigned nErreur() {
        CXError* pcl = m_clModule.pclGetError();
        const unsigned n = pcl && pcl->bEstErreur() ? pcl->nGetUserErrorCode() : 0;
        m_clModule.RAZError();
        return n;
    }
    void Remplit(std::initializer_list<const wchar_t*> l) {
        for (const wchar_t* psz : l) m_pclListe->xnListeAjoute(psz);
    }
    std::vector<std::wstring> Lignes() {
        std::vector<std::wstring> tab;
        for (long i = 0; i < m_pclListe->nListeOccurrence(); ++i) tab.push_back(m_pclListe->pGetLigne(i));
        return tab;
    }
    // The arguments of the running call from the third on (the first two are
    // the control and the first element).
    void ArgumentsSuivants(std::vector<CAny> tab) {
        std::vector<kvhost::PFNHostArgument> args;
        args.push_back([](CAny*) { return 0; });
        args.push_back([](CAny* p) {
            *p = kvvaleursessai::Entier(0);
            return 1;
        });
        for (const CAny& cl : tab)
            args.push_back([cl](CAny* p) {
                *p = cl;
                return 1;
            });
        m_vm.SetArguments(kSLOT, std::move(args));
    }

    CComposanteOBJ m_clModule;
    STKLAppel m_stAppel{&m_vm, 1, 0, 0, kSLOT, nullptr};
    STKLAppel* m_pstAvant = nullptr;
    CChampCombo* m_pclCombo = nullptr;
    CListeEssai* m_pclListe = nullptr;
    kvtableessai::PTable m_pTable;
    CChampZoneRepeteeObj* m_pclZR = nullptr;
};

using VS = std::vector<std::wstring>;

// A text with CR LF between three lines gives three elements, the list
// repainted once for them; a trailing line feed gives a last empty element.
// A table cuts each line at tabs; a looper takes no text (10005).
TEST_F(ListesLangage, AjouteLignesMultiples) {
    m_pclListe->m_nRepeints = 0;
    EXPECT_EQ(m_clModule.ListeAjoute(Liste(), L"un\r\ndeux\r\ntrois"), 1);
    EXPECT_EQ(Lignes(), (VS{L"un", L"deux", L"trois"}));
    EXPECT_EQ(m_pclListe->m_nRepeints, 1);
    EXPECT_EQ(m_clModule.ListeAjoute(Liste(), L"quatre\n"), 1);
    EXPECT_EQ(Lignes(), (VS{L"un", L"deux", L"trois", L"quatre", L""}));
    EXPECT_EQ(m_clModule.ListeAjoute(Liste(), L"seul"), 1);
    EXPECT_EQ(m_pclListe->nListeOccurrence(), 6);
    EXPECT_EQ(nErreur(), 0u);

    EXPECT_EQ(m_clModule.ListeAjoute(Table(), L"d\t4\ne\t5"), 1);
    EXPECT_EQ(kvtableessai::tabLignes(*m_pTable), (VS{L"a\t1", L"b\t2", L"c\t3", L"d\t4", L"e\t5"}));
    EXPECT_EQ(m_clModule.ListeAjoute(Combo(), L"quatre"), 1);
    EXPECT_EQ(m_pclCombo->nComboOccurrence(), 4);

    EXPECT_EQ(m_clModule.ListeAjoute(ZR(), L"x"), 0);
    EXPECT_EQ(nErreur(), 10005u);
    EXPECT_EQ(m_clModule.ListeAjoute(ZR(), L"x\ny"), 0);
    EXPECT_EQ(nErreur(), 10005u);
}

// Controls and syntaxes a function refuses, each with its error.
TEST_F(ListesLangage, ControlesRefuses) {
    CChampEssai* pclAutre = new CChampEssai(4);
    pclAutre->SetName(L"BOUTON");
    m_pclFen->vAddChampEx(pclAutre, 4);
    pclAutre->nRelease();
    struct Cas {
        const char* nom;
        std::function<void()> appel;
        unsigned nCode;
    };
    const std::vector<Cas> cas = {
        {"ListeAjoute bouton", [&] { m_clModule.ListeAjoute(Interface(pclAutre), L"x"); }, 10005},
        {"ListeOccurrence null", [&] { m_clModule.ListeOccurrence(nullptr); }, 10005},
        {"ListeAjoute image", [&] { m_clModule.ListeAjoute(Liste(), L"x", nullptr); }, 10134},
        {"ListeInsere image", [&] { m_clModule.ListeInsere(Liste(), L"x", nullptr, 1); }, 10134},
        {"ListeModifie image", [&] { m_clModule.ListeModifie(Liste(), L"x", nullptr, 1); }, 10134},
        {"ListeModifie table", [&] { m_clModule.ListeModifie(Table(), L"x", 1); }, 10018},
        {"ListeAffiche memoire", [&] { m_clModule.ListeAffiche(Liste(), L"I"); }, 10050},
        {"ComboOuvre liste", [&] { m_clModule.ComboOuvre(Liste()); }, 10008},
        {"ComboFerme table", [&] { m_clModule.ComboFerme(Table()); }, 10008},
        {"ListeInfoXY table", [&] { m_clModule.ListeInfoXY(m_pTable.get(), 1, 0, 0); }, 10153},
        {"ListeDeplaceLigne ZR", [&] { m_clModule.ListeDeplaceLigne(ZR(), 1, 1, 0); }, 10005},
        {"ListeModifie hors lignes", [&] { m_clModule.ListeModifie(Combo(), L"x", 9); }, 10015},
        {"ListeInfoXY demande", [&] { m_clModule.ListeInfoXY(m_pclListe, 2, 0, 0); }, 10042},
        {"Handle inconnu", [&] { m_clModule.Handle(nullptr); }, 10063},
    };
    for (const Cas& c : cas) {
        c.appel();
        EXPECT_EQ(nErreur(), c.nCode) << c.nom;
    }
    // The list bound to a data file refuses the changes of its elements.
    m_pclListe->SetModeAccesDonnees(TAD_ACCES_DIRECT);
    EXPECT_EQ(m_clModule.ListeAjoute(Liste(), L"x"), 0);
    EXPECT_EQ(nErreur(), 10043u);
    m_clModule.ListeTrie(Liste(), 1, -1);
    EXPECT_EQ(nErreur(), 10043u);
}

// Insertion before an element, at the top for 0 and below, before the
// current element without a position, at the end without a current one.
TEST_F(ListesLangage, Insertion) {
    Remplit({L"a", L"b"});
    EXPECT_EQ(m_clModule.ListeInsere(Liste(), L"fin"), 1);
    EXPECT_EQ(Lignes(), (VS{L"a", L"b", L"fin"}));
    EXPECT_EQ(m_clModule.ListeInsere(Liste(), L"haut", 0), 1);
    EXPECT_EQ(m_clModule.ListeInsere(Liste(), L"tres haut", -5), 1);
    EXPECT_EQ(m_clModule.ListeInsere(Liste(), L"deux", 3), 1);
    EXPECT_EQ(Lignes(), (VS{L"tres haut", L"haut", L"deux", L"a", L"b", L"fin"}));
    m_pclListe->SetValeurPosition(4);
    EXPECT_EQ(m_clModule.ListeInsere(Liste(), L"avant b"), 1);
    EXPECT_EQ(Lignes()[4], L"avant b");
    m_pclCombo->ComboSelect(1);
    EXPECT_EQ(m_clModule.ListeInsere(Combo(), L"avant deux"), 1);
    EXPECT_EQ(m_pclCombo->pclGetListeCombo()->pGetLigne(1), std::wstring(L"avant deux"));
    EXPECT_EQ(nErreur(), 0u);
}

// The n-th selected element by position, -1 without selection, a combo
// answering only for the first; counts, positions, changes and deletions
// on the current element.
TEST_F(ListesLangage, SelectionEtCompte) {
    Remplit({L"a", L"b", L"c", L"d"});
    EXPECT_EQ(m_clModule.ListeSelect(Liste(), 1), -1);
    m_pclCombo->ComboSelect(-1);
    EXPECT_EQ(m_clModule.ListeSelect(Combo(), 1), -1);
    EXPECT_EQ(m_clModule.ListeSelectOccurrence(Combo()), 0);
    m_pclCombo->ComboSelect(2);
    EXPECT_EQ(m_clModule.ListeSelect(Combo(), 1), 3);
    EXPECT_EQ(m_clModule.ListeSelect(Combo(), 2), -1);
    EXPECT_EQ(m_clModule.ListeSelectOccurrence(Combo()), 1);
    EXPECT_EQ(m_clModule.ListeOccurrence(Combo()), 3);
    EXPECT_EQ(m_clModule.ListeOccurrence(Table()), 3);
    EXPECT_EQ(m_clModule.ListeOccurrence(Liste()), 4);

    // A single-selection list makes the element current.
    m_clModule.ListeSelectPlus(Liste(), 3);
    EXPECT_EQ(m_clModule.ListeSelect(Liste(), 1), 3);
    EXPECT_EQ(m_clModule.ListeSelect(Liste(), 0), -1);
    m_clModule.ListeModifie(Liste(), L"C", -1);
    m_clModule.ListeSupprime(Liste(), 1);
    EXPECT_EQ(Lignes(), (VS{L"b", L"C", L"d"}));
    // An element out of range: the list's own error, nothing changed.
    m_clModule.ListeSupprime(Liste(), 7);
    EXPECT_NE(nErreur(), 0u);
    EXPECT_EQ(m_pclListe->nListeOccurrence(), 3);
    m_clModule.ListeSupprimeTout(Liste(), 1);
    EXPECT_EQ(m_clModule.ListeOccurrence(Liste()), 0);
    EXPECT_EQ(m_clModule.ListeSelectOccurrence(ZR()), 0);
    EXPECT_EQ(nErreur(), 0u);
}

// ListeSelectPlus(list, 2, 5, 7) on a multi-selection list selects the three
// elements; a further element given as a text stops at it with 10054 and its
// position; ListeSelectMoins takes elements off the same way.
TEST_F(ListesLangage, SelectionMultipleAvecElementsSuivants) {
    Remplit({L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"});
    m_pclListe->SetMultiSelection(true);
    ArgumentsSuivants({kvvaleursessai::Entier(5), kvvaleursessai::Entier(7)});
    m_clModule.ListeSelectPlus(Liste(), 2);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_clModule.ListeSelectOccurrence(Liste()), 3);
    EXPECT_EQ(m_clModule.ListeSelect(Liste(), 1), 2);
    EXPECT_EQ(m_clModule.ListeSelect(Liste(), 2), 5);
    EXPECT_EQ(m_clModule.ListeSelect(Liste(), 3), 7);

    ArgumentsSuivants({kvvaleursessai::Entier(5)});
    m_clModule.ListeSelectMoins(Liste(), 2);
    EXPECT_EQ(m_clModule.ListeSelectOccurrence(Liste()), 1);
    EXPECT_EQ(m_clModule.ListeSelect(Liste(), 1), 7);

    ArgumentsSuivants({kvvaleursessai::Entier(1), kvvaleursessai::Texte(L"3"), kvvaleursessai::Entier(4)});
    m_clModule.ListeSelectPlus(Liste(), 8);
    CXError* pcl = m_clModule.pclGetError();
    ASSERT_TRUE(pcl->bEstErreur());
    EXPECT_EQ(pcl->nGetUserErrorCode(), 10054u);
    EXPECT_NE(std::wstring(pcl->pszGetUserMessage()).find(L"4"), std::wstring::npos);
    m_clModule.RAZError();
    // 7 stayed, 8 and 1 were added, nothing after the text.
    EXPECT_EQ(m_clModule.ListeSelectOccurrence(Liste()), 3);
    EXPECT_EQ(m_clModule.ListeSelect(Liste(), 1), 1);

    m_clModule.ListeSelectMoins(Liste());
    EXPECT_EQ(m_clModule.ListeSelectOccurrence(Liste()), 0);
    // Further elements of an 8-byte integer type are integers too; one past
    // the 32-bit range designates no element (the list's error) rather than
    // the element its low bits would give.
    ArgumentsSuivants({Entier8(6), Entier8(0x100000004LL), Entier8(8)});
    m_clModule.ListeSelectPlus(Liste(), 3);
    const unsigned nCode = nErreur();
    EXPECT_NE(nCode, 0u);
    EXPECT_NE(nCode, 10054u);
    EXPECT_EQ(m_clModule.ListeSelectOccurrence(Liste()), 2);
    EXPECT_EQ(m_clModule.ListeSelect(Liste(), 1), 3);
    EXPECT_EQ(m_clModule.ListeSelect(Liste(), 2), 6);
    m_clModule.ListeSelectMoins(Liste());
    m_vm.SetArguments(kSLOT, {});
    m_clModule.ListeSelectPlus(Liste());
    EXPECT_EQ(m_clModule.ListeSelectOccurrence(Liste()), 8);
}

// A redisplay that redisplays the same list again from its own code stops
// at the twentieth nested call with 10207 (the call does nothing); the
// options of a file-based list, an unknown one raising 10049.
TEST_F(ListesLangage, AfficheImbriqueEtOptions) {
    m_pclListe->SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
    IObjetAPCode* pi = Liste();
    int nAppels = 0;
    m_pclListe->m_pfnRelance = [&] {
        ++nAppels;
        m_clModule.ListeAffiche(pi, L"I");
    };
    m_clModule.ListeAffiche(pi, L"I");
    EXPECT_EQ(m_pclListe->m_nRelances, 19);
    EXPECT_EQ(nAppels, 19);
    CXError* pcl = m_clModule.pclGetError();
    ASSERT_TRUE(pcl->bEstErreur());
    EXPECT_EQ(pcl->nGetUserErrorCode(), 10207u);
    EXPECT_NE(std::wstring(pcl->pszGetUserMessage()).find(L"ListeAffiche"), std::wstring::npos);
    m_clModule.RAZError();
    // The guard let go: a later redisplay runs again.
    m_pclListe->m_pfnRelance = nullptr;
    m_pclListe->m_nRelances = 0;
    for (const wchar_t* psz : {L"i", L"Reexecute", L"SansMajCb", L"reset"}) m_clModule.ListeAffiche(pi, psz);
    EXPECT_EQ(m_pclListe->m_nRelances, 4);
    EXPECT_EQ(nErreur(), 0u);
    m_clModule.ListeAffiche(pi, L"Z");
    EXPECT_EQ(nErreur(), 10049u);
}

// The list's initialisation code run by ListeAffiche("Reset") deletes the
// list: the redisplay stops there, nothing is used after it is gone.
TEST_F(ListesLangage, AfficheListeSupprimeeParSonCode) {
    m_pclListe->SetModeAccesDonnees(TAD_FICHIER_MEMOIRE);
    IObjetAPCode* pi = Liste();
    int nRelances = 0;
    m_pclListe->m_pfnRelance = [&] { ++nRelances; };
    CListeEssai* pcl = m_pclListe;
    m_pclListe->m_pfnInit = [this, pcl] { m_pclFen->DelChampExec(pcl); };
    m_pclListe = nullptr;
    m_clModule.ListeAffiche(pi, L"Reset");
    EXPECT_EQ(nRelances, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(nErreur(), 0u);
}

// Searching: exact or not, from a start, -1 when missing; a table answers
// -1 without error.
TEST_F(ListesLangage, Recherche) {
    Remplit({L"pomme", L"poire", L"pomme"});
    CAny cl = kvvaleursessai::Texte(L"pomme");
    EXPECT_EQ(m_clModule.ListeCherche(Liste(), &cl, 1, 0), 1);
    EXPECT_EQ(m_clModule.ListeCherche(Liste(), &cl, 1, 2), 3);
    CAny clDebut = kvvaleursessai::Texte(L"poi");
    EXPECT_EQ(m_clModule.ListeCherche(Liste(), &clDebut, 1, 0), -1);
    EXPECT_EQ(m_clModule.ListeCherche(Liste(), &clDebut, 0, 0), 2);
    CAny clDeux = kvvaleursessai::Texte(L"deux");
    EXPECT_EQ(m_clModule.ListeCherche(Combo(), &clDeux, 1, 0), 2);
    EXPECT_EQ(m_clModule.ListeCherche(Table(), &cl, 1, 0), -1);
    EXPECT_EQ(nErreur(), 0u);
    // The graphic-link switch answers its previous value.
    EXPECT_EQ(m_clModule.gLienActive(Liste(), 0), 1);
    EXPECT_EQ(m_clModule.gLienActive(Liste(), 1), 0);
    EXPECT_EQ(m_clModule.gLienActive(ZR(), 1), 0);
}

// Moving: the same place answers it without moving; an exchange with
// 0x80000000; a relative destination; the errors of the indices and of the
// option, each with its arguments.
TEST_F(ListesLangage, DeplaceLigne) {
    Remplit({L"a", L"b", L"c", L"d"});
    EXPECT_EQ(m_clModule.ListeDeplaceLigne(Liste(), 1, 1, 0), 1);
    EXPECT_EQ(Lignes(), (VS{L"a", L"b", L"c", L"d"}));
    EXPECT_EQ(m_clModule.ListeDeplaceLigne(Liste(), 1, 3, 0), 3);
    EXPECT_EQ(Lignes(), (VS{L"b", L"c", L"a", L"d"}));
    EXPECT_EQ(m_clModule.ListeDeplaceLigne(Liste(), 1, 4, static_cast<int>(0x80000000u)), 4);
    EXPECT_EQ(Lignes(), (VS{L"d", L"c", L"a", L"b"}));
    EXPECT_EQ(m_clModule.ListeDeplaceLigne(Liste(), 2, L"tdDernier", 0), 4);
    EXPECT_EQ(Lignes(), (VS{L"d", L"a", L"b", L"c"}));
    EXPECT_EQ(nErreur(), 0u);

    EXPECT_EQ(m_clModule.ListeDeplaceLigne(Liste(), 1, 2, 0x4), 0);
    EXPECT_EQ(nErreur(), 10403u);
    EXPECT_EQ(m_clModule.ListeDeplaceLigne(Liste(), 0, 2, 0), 0);
    CXError* pcl = m_clModule.pclGetError();
    EXPECT_EQ(pcl->nGetUserErrorCode(), 10055u);
    EXPECT_EQ(std::wstring(pcl->pszGetUserMessage()), L"Param\u00e8tre 2 : le rang 0 n'est pas compris entre 1 et 4.");
    m_clModule.RAZError();
    EXPECT_EQ(m_clModule.ListeDeplaceLigne(Liste(), -1, 2, 0), 0);
    EXPECT_EQ(nErreur(), 10402u);
    m_pclListe->SetMultiSelection(true);
    EXPECT_EQ(m_clModule.ListeDeplaceLigne(Liste(), -1, 2, 0), 0);
    EXPECT_EQ(nErreur(), 10413u);
    m_pclListe->SetMultiSelection(false);
    EXPECT_EQ(Lignes(), (VS{L"d", L"a", L"b", L"c"}));

    // A table and a combo move through their own operations.
    EXPECT_EQ(m_clModule.ListeDeplaceLigne(Table(), 3, 1, 0), 1);
    EXPECT_EQ(kvtableessai::tabLignes(*m_pTable), (VS{L"c\t3", L"a\t1", L"b\t2"}));
    EXPECT_EQ(m_clModule.ListeDeplaceLigne(Combo(), 1, 2, static_cast<int>(0x80000000u)), 2);
    EXPECT_EQ(m_pclCombo->pclGetListeCombo()->pGetLigne(0), std::wstring(L"deux"));
}

// The element under a point: in the list's own coordinates, or in screen
// coordinates with the flag 0x10000; -1 outside the elements.
TEST_F(ListesLangage, InfoXY) {
    Remplit({L"a", L"b", L"c"});
    CAny cl = m_clModule.ListeInfoXY(m_pclListe, 1, 5, 2);
    EXPECT_EQ(kvvaleursessai::sTexte(cl), L"1");
    const int yDeuxieme = m_pclListe->nHauteurDefautLigne() + 2;
    cl = m_clModule.ListeInfoXY(m_pclListe, 1, 5, yDeuxieme);
    EXPECT_EQ(kvvaleursessai::sTexte(cl), L"2");
    const QPoint ptEcran = m_pclListe->pGetFenetre()->mapToGlobal(QPoint(5, yDeuxieme));
    cl = m_clModule.ListeInfoXY(m_pclListe, 0x10001, ptEcran.x(), ptEcran.y());
    EXPECT_EQ(kvvaleursessai::sTexte(cl), L"2");
    const QPoint ptHors = m_pclListe->pGetFenetre()->mapToGlobal(QPoint(5, 4 * yDeuxieme));
    cl = m_clModule.ListeInfoXY(m_pclListe, 0x10001, ptHors.x(), ptHors.y());
    EXPECT_EQ(kvvaleursessai::sTexte(cl), L"-1");
    EXPECT_EQ(nErreur(), 0u);
}

// ComboOuvre drops the list down and records the combo for the input to
// resume; ComboFerme closes it; Handle gives the object's widget.
TEST_F(ListesLangage, ComboEtHandle) {
    m_clModule.ComboOuvre(Combo());
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_TRUE(m_pclCombo->bComboOuverte());
    m_clModule.ComboFerme(Combo());
    EXPECT_FALSE(m_pclCombo->bComboOuverte());
    EXPECT_EQ(m_clModule.Handle(Liste()), reinterpret_cast<intptr_t>(m_pclListe->pGetFenetre()));
    EXPECT_EQ(m_clModule.Handle(Liste(), 1), 0);
}

// FenChangeAlias over two open fixture windows: an alias another window
// answers to gives false without error; a free one is taken; an unknown
// window is 10001.
class AliasLangage : public kvfonctionsessai::CFonctionsEssai {
protected:
    void AvantSuppressions() override {
        for (CFenPrincipale* p : {m_pclA, m_pclB})
            if (p) {
                if (p->bVivant()) p->Ferme(&m_clModule);
                p->nRelease();
            }
    }
    CFenPrincipale* m_pclA = nullptr;
    CFenPrincipale* m_pclB = nullptr;
};

TEST_F(AliasLangage, AliasDejaPris) {
    m_pclA = ChargeEtOuvre(L"FEN_Essai", nullptr, 0);
    m_pclB = ChargeEtOuvre(L"FEN_Autre", nullptr, 0);
    ASSERT_TRUE(m_pclA && m_pclB);
    EXPECT_EQ(m_clModule.ChangeAlias(L"FEN_Autre", L"FEN_Essai"), 0);
    EXPECT_EQ(nErreurModule(true), 0u);
    EXPECT_EQ(m_clModule.ChangeAlias(L"FEN_Autre", L"AUTRE2"), 1);
    EXPECT_EQ(std::wstring(m_pclB->pszGetAlias()), L"AUTRE2");
    EXPECT_EQ(gpclExe->pclGetFenetreFromName(L"AUTRE2"), m_pclB);
    EXPECT_EQ(m_clModule.ChangeAlias(L"FEN_Inconnue", L"X"), 0);
    EXPECT_EQ(nErreurModule(true), 10001u);
}

}  // namespace test_listes_langage
