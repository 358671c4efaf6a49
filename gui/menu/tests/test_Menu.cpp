// The menu model: records from the fixture writer (menus.yaml) in every
// version branch and the refused ones, the writer read back, the list
// operations, the access-letter paths, adding another menu's options, the
// greyed and visibility rules with the window's hooks and a recording
// back end, the text description, identifiers and names.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/Any.h"
#include "gui/menu/BackendMenu.h"
#include "gui/menu/Menu.h"
#include "gui/style/StyleMenu.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace essai_menu {

using Octets = std::vector<uint8_t>;

// Loads a whole fixture file as raw bytes. A file that can't be opened fails the test without
// stopping it: the caller then goes on with an empty vector, so look at this message before any
// later record error.
Octets Fixture(const char* pszNom) {
    std::ifstream f(std::string(KV_MENUS_PATH) + "/" + pszNom + ".kvmn", std::ios::binary);
    EXPECT_TRUE(f.good()) << pszNom;
    return Octets(std::istreambuf_iterator<char>(f), {});
}

// Reads a menu record; answers the error number (0 when read) and the bytes left.
unsigned nLit(CMenu& m, const Octets& v, size_t* pnReste = nullptr, int nMode = 0) {
    // Each read gets its own buffer, rewound to the start. The mode must be the one the record was
    // written with.
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    unsigned n = 0;
    try {
        COptionsDeserializeObj o;
        o.nMode = nMode;
        m._vDeserialize(b, o);
    } catch (const CXError& e) {
        // CXError alone is turned into a number; another exception type leaves nLit and fails the
        // test. The bytes left are taken after the handler, so refused records report them too.
        n = e.nGetUserErrorCode();
    }
    if (pnReste) *pnReste = b.nGetRemaining();
    return n;
}

// Returns a copy of the bytes, since the buffer ends with the function. Comparing two of these
// results is how the tests below compare whole menus.
Octets Ecrit(CMenu& m, int nMode = 0) {
    CKVBuffer b;
    COptionsSerializeObj o;
    o.nMode = nMode;
    m._vSerialize(b, o);
    return Octets(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

std::wstring W(const CTString& s) { return s.pszGet(); }
// A null entry and an entry without a name both give "(null)", so a missing entry shows up as a
// failed comparison and not as a crash.
std::wstring Nom(COptionMenu* p) { return p && p->pszGetName() ? p->pszGetName() : L"(null)"; }

CAny Entier(int n) {
    CAny a;
    SetCAnyEntier(&a, n);
    return a;
}

// ---------------------------------------------------------------------------
// Records

TEST(MenuRecord, FixturesOfEachVersionAndTheRefusedOnes) {
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
        int nEntrees;  // entries read (-1: not checked)
    };
    const Cas cas[] = {
        {"m700", 0, 4},          {"m706", 0, 5},          {"m705", 0, 0},
        {"mprofond10", 0, 1},    {"mprofond70", 10011, -1}, {"mcompte", 10011, 0},
        {"mtaillecourte", 10011, -1}, {"mtaillelongue", 10011, -1}, {"mversion699", 10014, 0},
        {"mversion801", 10084, 0}, {"moption700", 10014, -1}, {"moption801", 10084, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszFichier);
        CMenu* m = new CMenu();
        // Starts at a value other than 0, so that the check for 0 below proves that the reader
        // consumed the record.
        size_t nReste = 99;
        EXPECT_EQ(nLit(*m, Fixture(c.pszFichier), &nReste), c.nErreur);
        // Read whole, or refused with nothing after it read as this record.
        if (c.nErreur == 0 || c.nErreur == 10011) EXPECT_EQ(nReste, 0u);
        // A refused record can still leave a menu to examine: "mcompte" and the two wrong menu
        // versions must end with 0 entries. For the other refusals the count is left open with -1.
        if (c.nEntrees >= 0) EXPECT_EQ(m->nGetNbOption(), c.nEntrees);
        m->vRelease();
    }
}

TEST(MenuRecord, OldestFormsMapStateTwoToInvisible) {
    CMenu* m = new CMenu();
    ASSERT_EQ(nLit(*m, Fixture("m700")), 0u);
    EXPECT_EQ(Nom(m), L"MENU_Vieux");
    EXPECT_EQ(m->qwGetID(), 0x70u);
    struct Attendu {
        const wchar_t* pszNom;
        int nEtat, nVisibleInitial, nVisible;
        const wchar_t* pszGroupes;
    };
    // Invisible entries (first and third rows) read back with state 0 and both visibility values
    // 0: being hidden is held in the visibility fields, not as a state. After reading, the current
    // visibility equals the initial one in all four rows.
    const Attendu att[] = {{L"OPT_Cache", 0, 0, 0, L""},
                           {L"OPT_Inactif", 1, 1, 1, L""},
                           {L"OPT_Init0", 0, 0, 0, L""},
                           {L"OPT_Groupe", 0, 1, 1, L"G1;G2"}};
    // p is dereferenced without a null test; this relies on "m700" holding four entries, a count
    // the previous test checks.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        COptionMenu* p = m->pclGetOption(i);
        EXPECT_EQ(Nom(p), att[i].pszNom);
        EXPECT_EQ(p->nGetEtat(), att[i].nEtat);
        EXPECT_EQ(p->nGetVisibleInitial(), att[i].nVisibleInitial);
        EXPECT_EQ(p->nGetVisible(), att[i].nVisible);
        EXPECT_EQ(W(p->sGetGroupes()), att[i].pszGroupes);
        EXPECT_EQ(p->pclGetParent(), m);
    }
    EXPECT_EQ(m->pclGetOption(0)->qwGetID(), 0x71u);
    m->vRelease();
}

TEST(MenuRecord, TailFormsSubmenuAndFlag) {
    CMenu* m = new CMenu();
    ASSERT_EQ(nLit(*m, Fixture("m706")), 0u);
    EXPECT_EQ(m->nGetDansActionBarSiContextuel(), 1);
    EXPECT_EQ(W(m->sGetLibelle()), L"Principal");
    COptionMenu* p704 = m->pclGetOption(0);
    EXPECT_EQ(W(p704->sGetMessage()), L"Aide");
    EXPECT_EQ(p704->wGetID(), 10);
    EXPECT_EQ(W(m->pclGetOption(1)->sGetLibelle()), L"Ouvrir\tCtrl+O");
    // The label "Ouvrir\tCtrl+O" has no '&', so the letter O (0x4F) is not derived from a '&' mark
    // in the label.
    EXPECT_EQ(m->pclGetOption(1)->nGetLettreAcces(), 0x4Fu);
    EXPECT_TRUE(m->pclGetOption(2)->bEstSeparateur());
    COptionMenu* p708 = m->pclGetOption(3);
    EXPECT_TRUE(p708->bEstCochee());
    EXPECT_EQ(W(p708->sGetNomImage()), L"img.png");
    EXPECT_EQ(p708->qwGetID(), 0x104u);
    CMenu* pclSous = m->pclGetOption(4)->vpclGetMenu();
    ASSERT_NE(pclSous, nullptr);
    EXPECT_TRUE(pclSous->bEstPopup());
    ASSERT_EQ(pclSous->nGetNbOption(), 2);
    EXPECT_EQ(pclSous->pclGetOption(0)->nGetEtat(), 4);
    EXPECT_EQ(Nom(pclSous->pclGetOption(1)), L"OPT_Coller");
    // Parents are set level by level: a nested entry points to its submenu and not to the root
    // menu.
    EXPECT_EQ(pclSous->pclGetOption(1)->pclGetParent(), pclSous);
    m->vRelease();

    // Without names (mode 1).
    CMenu* s = new CMenu();
    size_t nReste = 9;
    ASSERT_EQ(nLit(*s, Fixture("msansnom"), &nReste, 1), 0u);
    EXPECT_EQ(nReste, 0u);
    // A mode 1 read does accept entries when the record holds them. Compare the mode 1 check in
    // the next test, where the writer puts none.
    EXPECT_EQ(W(s->pclGetOption(0)->sGetLibelle()), L"&Un");
    s->vRelease();
}

TEST(MenuRecord, WriterReadBackAndModeOne) {
    CMenu* m = new CMenu(nullptr, L"Racine", 0);
    m->SetName(L"MENU_R");
    m->SetQWID(0x1234567890ull);
    // The pointer AjouteOption returns is borrowed: the menu keeps the reference, and the test
    // releases the root menus and no entry. Position -1 means in front of the first entry.
    COptionMenu* a = m->AjouteOption(L"&Alpha\tCtrl+A", 3, -1, 0);
    a->SetName(L"OPT_A");
    a->SetQWID(0x55);
    a->SetMessage(L"message");
    a->SetGroupes(L"G");
    a->SetState(1);
    // Sets the initial visibility; the entry read back must then show 0 as its current visibility
    // as well.
    a->SetVisibleInitial(0);
    a->SetCochee(1);
    a->SetLettreAcces(L'Z');
    a->clGetStyle().clGetLibNormalOption().SetCouleurFond(CCouleur(0x00123456));
    m->AjouteSeparateur(0);
    // A position means "after this index". The entry is at 0, the separator asked for after 0
    // lands at 1, and the submenu asked for after 1 lands at 2, which is why the check below looks
    // in pclGetOption(2).
    CMenu* sm = static_cast<CMenu*>(m->AjouteOption(L"Sous", 7, 1, 1));
    sm->SetName(L"SM");
    sm->AjouteOption(L"Fille", 8, -1, 0)->SetName(L"OPT_F");

    const Octets v = Ecrit(*m);
    CMenu* r = new CMenu();
    size_t nReste = 9;
    ASSERT_EQ(nLit(*r, v, &nReste), 0u);
    EXPECT_EQ(nReste, 0u);
    // Writing the copy again must give the same bytes, which covers fields not checked one by one,
    // such as the message, the groups and the check mark. The getters below add what equal bytes
    // can't show: that the values are the ones set above.
    EXPECT_EQ(Ecrit(*r), v);
    EXPECT_EQ(Nom(r), L"MENU_R");
    EXPECT_EQ(r->qwGetID(), 0x1234567890ull);
    COptionMenu* ra = r->pclGetOption(0);
    EXPECT_EQ(W(ra->sGetLibelle()), L"&Alpha\tCtrl+A");
    EXPECT_EQ(ra->nGetEtat(), 1);
    EXPECT_EQ(ra->nGetVisible(), 0);
    EXPECT_EQ(ra->clGetStyle().clGetLibNormalOption().clGetCouleurFond().nGetValeur(), 0x00123456u);
    EXPECT_EQ(Nom(r->pclGetOption(2)->vpclGetMenu()->pclGetOption(0)), L"OPT_F");

    // The coded copy in a simple buffer.
    CSimpleBuffer sb;
    m->Serialise(sb);
    CMenu* c = new CMenu();
    c->Deserialise(sb);
    // The simple buffer has its own coding, so its bytes are not compared with v; the menu read
    // from it is written again in the first form and compared there.
    EXPECT_EQ(Ecrit(*c), v);

    // Mode 1: no names, no entries.
    CMenu* u = new CMenu();
    ASSERT_EQ(nLit(*u, Ecrit(*m, 1), &nReste, 1), 0u);
    EXPECT_EQ(nReste, 0u);
    // The source has three entries, yet the mode 1 record gives none and leaves no byte unread:
    // the writer left them out, the reader did not skip them.
    EXPECT_EQ(u->nGetNbOption(), 0);
    EXPECT_EQ(W(u->sGetLibelle()), L"Racine");
    for (CMenu* p : {m, r, c, u}) p->vRelease();
}

// ---------------------------------------------------------------------------
// List operations

std::wstring Libelles(CMenu& m) {
    std::wstring s;
    // Joins the labels of the direct entries with commas. A separator has an empty label, so it
    // shows as two commas in a row, or as a trailing comma when it comes last.
    for (int i = 0; i < m.nGetNbOption(); ++i) s += (i ? L"," : L"") + W(m.pclGetOption(i)->sGetLibelle());
    return s;
}

TEST(MenuListe, InsertRemoveSeparatorsAndQueries) {
    CMenu* m = new CMenu();
    m->AjouteOption(L"a", 1, -1, 0);
    m->AjouteOption(L"b", 2, 0, 0);
    m->AjouteOption(L"c", 3, 1, 0);
    // Positions count from the list as it stands at each call: a, b and c follow one another, -1
    // then puts "first" in front of them, and 1000, past the end, appends.
    m->AjouteOption(L"first", 4, -1, 0);
    m->AjouteOption(L"last", 5, 1000, 0);
    // Positions below -1 are refused: the answer is null and the list stays as it was.
    EXPECT_EQ(m->pclAjouteOption(L"no", 6, -2, 0, true), nullptr);
    EXPECT_EQ(Libelles(*m), L"first,a,b,c,last");
    // The list has five entries, so -1 and 5 are both just outside it and remove nothing; index 1
    // removes "a".
    m->SupprimeOption(-1);
    m->SupprimeOption(5);
    m->SupprimeOption(1);
    EXPECT_EQ(Libelles(*m), L"first,b,c,last");

    EXPECT_FALSE(m->bDernierEstSeparateur());
    m->AjouteSeparateurSiUtile();
    // The second call adds nothing because the list already ends with a separator: 4 entries
    // become 5, not 6.
    m->AjouteSeparateurSiUtile();
    EXPECT_EQ(m->nGetNbOption(), 5);
    EXPECT_TRUE(m->bDernierEstSeparateur());
    m->SupprimeSeparateurInutile();
    EXPECT_EQ(m->nGetNbOption(), 4);
    m->AjouteSeparateur(0);  // at index 1
    EXPECT_EQ(m->nGetPositionProchainSeparateur(0), 1);
    EXPECT_EQ(m->nGetPositionProchainSeparateur(2), -1);

    m->pclGetOption(0)->SetVisible(0);
    EXPECT_EQ(m->nGetNbOptionVisible(), 4);
    EXPECT_EQ(m->nGetIndexFirstOptionVisible(), 1);
    // Index 2 is "b". With "first" hidden, the visible entries are the separator at 0 and "b" at
    // 1: separators count, hidden entries don't.
    EXPECT_EQ(m->nGetIndexWIN32OptionFromPointer(m->pclGetOption(2)), 1);
    // The argument is an identifier, unlike the list index used above. "c" has identifier 3 and
    // list index 3, and comes third among the visible entries, hence 2.
    EXPECT_EQ(m->nGetMenuPosition(3), 2);  // "c"
    EXPECT_EQ(m->nGetMenuPosition(4), -1);  // invisible
    EXPECT_EQ(m->nGetMenuPosition(99), -1);
    EXPECT_EQ(m->pclGetOption(7), nullptr);
    CMenu* sm = static_cast<CMenu*>(m->AjouteOption(L"sm", 20, 1000, 1));
    sm->AjouteOption(L"deep", 300, -1, 0);
    // The largest identifier is looked for through the submenus too: 300 belongs to an entry of
    // "sm", not to a direct entry.
    EXPECT_EQ(m->wGetMaxID(), 300);

    // An existing entry inserted takes a reference and the parent.
    COptionMenu* x = new COptionMenu(nullptr, L"x");
    m->AjoutePCOption(x, -1);
    EXPECT_EQ(x->nGetRefCount(), 2);
    EXPECT_EQ(x->pclGetParent(), m);
    // x was inserted in front, so it is index 0. Removing it gives back the menu's reference and
    // clears the parent; the test's own reference keeps x alive for the two checks.
    m->SupprimeOption(0);
    EXPECT_EQ(x->nGetRefCount(), 1);
    EXPECT_EQ(x->pclGetParent(), nullptr);
    x->vRelease();
    m->vRelease();
}

// ---------------------------------------------------------------------------
// Access letters, identifiers, names, groups

TEST(MenuRecherche, AccessLetterPaths) {
    CMenu* m = new CMenu(nullptr, L"&Menu");
    m->AjouteOption(L"&Fichier", 1, 1000, 0);  // a plain option with F
    m->AjouteOption(L"Sans lettre", 2, 1000, 0);
    m->AjouteOption(L"&Quitter", 3, 1000, 0);  // a later sibling with Q
    CMenu* e = static_cast<CMenu*>(m->AjouteOption(L"&Edition", 4, 1000, 1));
    e->AjouteOption(L"&copier", 5, 1000, 0);
    COptionMenu* pclStocke = e->AjouteOption(L"Coller", 6, 1000, 0);
    pclStocke->SetLettreAcces(0x70000000u | L'L');  // bits the mask clears
    struct Cas {
        // For "FQ", F selects "Fichier", which has no submenu, so the search for Q goes on among
        // its siblings and finds "Quitter" (3). For "EC", E selects a submenu and C is looked for
        // inside it (5). Case is ignored, and "M" matches the root menu's own label.
        const wchar_t* pszChemin;
        int nID;  // -1: nothing
    } cas[] = {{L"FQ", 3}, {L"f", 1}, {L"EC", 5}, {L"el", 6}, {L"EX", -1}, {L"Z", -1}, {L"", -1}, {L"M", 0}};
    // The root gets identifier 0 so that finding the menu itself differs from finding nothing,
    // which the loop reports as -1.
    m->SetID(0);
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::wstring(c.pszChemin));
        COptionMenu* p = m->pclFindOptionFromShortcutSTR(c.pszChemin);
        EXPECT_EQ(p ? p->wGetID() : -1, c.nID);
    }
    EXPECT_EQ(m->pclFindOptionFromAccesKey(L'q'), m->pclGetOption(2));
    EXPECT_EQ(e->pclFindOptionFromAccesKey(L'L'), nullptr);  // only a '&' in the label counts
    // This check uses the stored letter, which the label search just above ignores: "Coller" has
    // no '&', yet L belongs to it, in either case.
    EXPECT_TRUE(pclStocke->bEstShortcut(L'l'));
    m->vRelease();
}

TEST(MenuRecherche, IdsNamesAndGroups) {
    CMenu* m = new CMenu();
    m->SetName(L"MENU");
    COptionMenu* a = m->AjouteOption(L"a", 0, 1000, 0);
    a->SetName(L"OPT_A");
    a->SetGroupes(L"G1");
    CMenu* sm = static_cast<CMenu*>(m->AjouteOption(L"sm", 0, 1000, 1));
    sm->SetName(L"SM");
    sm->SetGroupes(L"G1");
    COptionMenu* b = sm->AjouteOption(L"b", 0, 1000, 0);
    b->SetName(L"OPT_B");
    b->SetGroupes(L"G2");
    // The counter is passed by reference and ends on the next free number. Parents are numbered
    // before their children: the menu gets 10, a 11, sm 12 and b 13, leaving 14.
    uint16_t w = 10;
    m->ChangeIDOptionRecursif(w);
    EXPECT_EQ(w, 14);
    EXPECT_EQ(m->wGetID(), 10);
    EXPECT_EQ(sm->wGetID(), 12);
    EXPECT_EQ(b->wGetID(), 13);
    EXPECT_EQ(m->pclFindOptionFromID(13), b);
    EXPECT_EQ(m->pclFindOptionFromID(99), nullptr);

    const CNomStandardPile nB(L"opt_b"), nM(L"MENU"), nVide(L"");
    EXPECT_EQ(m->pclFindOptionFromName(nB), b);
    EXPECT_EQ(m->pclFindOptionFromName(nM), m);
    // With 0 the search stays out of the submenus, where b is; with 1 it goes down into them.
    EXPECT_EQ(m->pclFindOptionFromNameX(nB, 0), nullptr);
    EXPECT_EQ(m->pclFindOptionFromNameX(nB, 1), b);
    EXPECT_EQ(m->vpclGetObjetAPCodeObjParNomStandard(nB, 0), nullptr);
    EXPECT_EQ(m->vpclGetObjetAPCodeObjParNomStandard(nB, 4), b);
    // Kind 1 accepts the menu itself, while kind 4 in the previous check reaches an entry of a
    // submenu.
    EXPECT_EQ(m->vpclGetObjetAPCodeObjParNomStandard(nM, 1), m);
    EXPECT_EQ(m->vpclGetObjetAPCodeObjParNomStandard(nVide, 4), nullptr);
    // An option looks at itself, then (kind 2) at its parent's entries.
    EXPECT_EQ(b->vpclGetObjetAPCodeObjParNomStandard(nB, 1), b);
    EXPECT_EQ(b->vpclGetObjetAPCodeObjParNomStandard(nB, 0), nullptr);
    EXPECT_EQ(a->vpclGetObjetAPCodeObjParNomStandard(CNomStandardPile(L"SM"), 2), sm);

    std::vector<COptionMenu*> tab;
    m->vAjouteOptionsDuGroupe(L"G1", tab);
    EXPECT_EQ(tab, (std::vector<COptionMenu*>{a, sm}));
    struct CVisiteur final : COptionMenu::IVisiteurOption {
        std::vector<COptionMenu*> vus;
        void vVisite(COptionMenu* p) override { vus.push_back(p); }
    } v;
    m->VisiteTout(&v, false);
    // The visit takes a submenu before its entries. The root menu, with the second argument false,
    // is not among those visited.
    EXPECT_EQ(v.vus, (std::vector<COptionMenu*>{a, sm, b}));
    EXPECT_EQ(m->nGetIDObjet(), 55);
    EXPECT_EQ(m->_nvGetNomTypeID(), 739);
    EXPECT_EQ(a->_nvGetNomTypeID(), 7266);
    CAny t;
    a->xGet_PropType(&t, nullptr);
    EXPECT_EQ(nGetINTFromCAny(t), 40001);
    // Counts direct entries: a and sm, without b inside the submenu.
    EXPECT_EQ(m->vnGetProp_Occurrence(), 2);
    m->vRelease();
}

// ---------------------------------------------------------------------------
// Greyed, visibility, the window's hooks and the back end

struct SJournal {
    std::vector<std::string> lignes;
    bool bFenetreGrise = false;
};
// The hooks are plain functions without captures, so they reach the current test's journal through
// this pointer. It is set between SetUp and TearDown of MenuFenetre; CBackendEssai uses it without
// a null test and so belongs in tests of that fixture.
SJournal* g_pJournal = nullptr;

// A back end without widgets that writes each call to the journal. It counts as alive from vbCree
// to vDetruit, and the menu's calls can so be compared as one ordered list, even across several
// back ends.
class CBackendEssai final : public IBackendMenu {
public:
    explicit CBackendEssai(const char* pszNom) : m_sNom(pszNom) {}
    bool vbVivant() override { return m_bVivant; }
    void vOuvreMenuPopup(CFenCommun*, CMenu*, const QPoint&) override {}
    bool vbCree(QWidget*, bool bBarre, bool) override {
        g_pJournal->lignes.push_back(m_sNom + " cree " + (bBarre ? "barre" : "popup"));
        m_bVivant = true;
        return true;
    }
    void vAjouteOption(COptionMenu* p, int n) override {
        g_pJournal->lignes.push_back(m_sNom + " ajoute " + std::to_string(p->wGetID()) + "@" + std::to_string(n));
    }
    void vSupprimeOption(COptionMenu*, int n) override { g_pJournal->lignes.push_back(m_sNom + " supprime @" + std::to_string(n)); }
    void vDetruit() override {
        g_pJournal->lignes.push_back(m_sNom + " detruit");
        m_bVivant = false;
    }
    void* vhGetMenuWin32() override { return nullptr; }
    void vSetMenuWin32(void*) override {}

private:
    std::string m_sNom;
    bool m_bVivant = false;
};

class MenuFenetre : public ::testing::Test {
protected:
    void SetUp() override {
        g_pJournal = &m_j;
        // Static because the menu class is given its address. One copy serves all tests of the
        // fixture, as the functions look up g_pJournal at each call and hold nothing of a
        // particular test.
        static const CMenu::STCrochetsFenetre st = {
            [](CFenPrincipale*) { g_pJournal->lignes.push_back("nb options"); },
            [](CFenPrincipale*) { g_pJournal->lignes.push_back("presence menu"); },
            [](CFenPrincipale*) { return g_pJournal->bFenetreGrise; },
            nullptr,
        };
        m_pstAvant = CMenu::s_pstGetCrochetsFenetre();
        CMenu::s_SetCrochetsFenetre(&st);
    }
    void TearDown() override {
        // The window's own hooks again, for the tests that open windows.
        CMenu::s_SetCrochetsFenetre(m_pstAvant);
        // Cleared after the hooks are replaced: the recording hooks dereference this pointer.
        g_pJournal = nullptr;
    }
    const CMenu::STCrochetsFenetre* m_pstAvant = nullptr;
    // A non-null address that merely stands for a window. There is no CFenPrincipale behind it, so
    // it must not be dereferenced; the recording hooks ignore their argument.
    CFenPrincipale* Fen() { return reinterpret_cast<CFenPrincipale*>(&m_j); }
    SJournal m_j;
};

TEST_F(MenuFenetre, GreyedRules) {
    CMenu* m = new CMenu(nullptr, L"barre", 0);
    m->vSetFenPrincipale(Fen(), COptionMenu::MODE_LECTURE);
    CMenu* sm = static_cast<CMenu*>(m->AjouteOption(L"sm", 1, 1000, 1));
    EXPECT_TRUE(sm->vbEstGrise());  // empty
    COptionMenu* o = sm->AjouteOption(L"o", 2, 1000, 0);
    EXPECT_FALSE(sm->vbEstGrise());
    // A submenu counts as greyed when it has no visible entry, even though its list is not empty
    // and its own state was not touched.
    o->SetVisible(0);
    EXPECT_TRUE(sm->vbEstGrise());  // no visible entry
    o->SetVisible(1);
    o->SetState(4);
    EXPECT_TRUE(o->vbEstGrise());
    COptionMenu* p = m->AjouteOption(L"p", 3, 1000, 0);
    p->vSetFenPrincipale(Fen(), 1);
    EXPECT_FALSE(p->vbEstGrise());
    m_j.bFenetreGrise = true;
    EXPECT_TRUE(p->vbEstGrise());   // directly in the main menu of a greyed window
    EXPECT_FALSE(o->bDansMenuPrincipal());
    EXPECT_TRUE(sm->bDansMenuPrincipal());
    // Two lines for the two entries added directly to the main menu, sm and p. Adding o to the
    // submenu reports nothing.
    EXPECT_EQ(m_j.lignes, (std::vector<std::string>{"nb options", "nb options"}));  // the main menu's count
    m->vRelease();
}

TEST_F(MenuFenetre, VisibilityStateAndBackEnd) {
    CBackendEssai be("barre"), bs("sm");
    CMenu* m = new CMenu(nullptr, L"ctx", 1);
    m->vSetFenPrincipale(Fen(), 1);
    m->SetBackend(&be);
    m->AjouteOption(L"a", 1, 1000, 0);
    m->AjouteOption(L"b", 2, 1000, 0)->SetVisible(0);
    CMenu* sm = static_cast<CMenu*>(m->AjouteOption(L"sm", 3, 1000, 1));
    sm->SetBackend(&bs);
    sm->AjouteOption(L"x", 4, 1000, 0);
    EXPECT_TRUE(m->bCreateEx(nullptr, 1));
    // The hidden "b" is not passed to the back end, so identifier 3 goes to position 1 although
    // its list index is 2. The submenu is created and filled before it is added to its parent.
    EXPECT_EQ(m_j.lignes, (std::vector<std::string>{"barre cree barre", "barre ajoute 1@0", "sm cree popup",
                                                     "sm ajoute 4@0", "barre ajoute 3@1"}));
    m_j.lignes.clear();
    // State: greyed refreshes the entry; the hide request (2) hides it.
    COptionMenu* a = m->pclGetOption(0);
    a->xSet_PropEtat(Entier(4), nullptr);
    a->xSet_PropEtat(Entier(4), nullptr);  // no change
    // The value 2 is not stored as a state: the entry is hidden and keeps state 4, as the next two
    // checks show.
    a->xSet_PropEtat(Entier(2), nullptr);
    EXPECT_EQ(a->nGetEtat(), 4);
    EXPECT_EQ(a->nGetVisible(), 0);
    a->xSet_PropEtat(Entier(0x4000 | 0), nullptr);
    EXPECT_EQ(a->nGetVisible(), 1);
    EXPECT_EQ(a->nGetEtat(), 0);
    // The first pair is the refresh for state 4, a removal followed by an addition at the same
    // place. The repeated 4 adds no line, the hide request gives the third line, and showing the
    // entry again gives the last.
    EXPECT_EQ(m_j.lignes, (std::vector<std::string>{"barre supprime @0", "barre ajoute 1@0", "barre supprime @0",
                                                     "barre ajoute 1@0"}));
    m_j.lignes.clear();
    // Removing with a live widget first hides the entry.
    m->SupprimeOption(0);
    EXPECT_EQ(m_j.lignes, (std::vector<std::string>{"barre supprime @0"}));
    m_j.lignes.clear();
    // Hiding a context menu hides every entry and refreshes the menu bar's presence.
    m->xSet_PropVisible(Entier(0), nullptr);
    EXPECT_EQ(sm->nGetVisible(), 0);
    EXPECT_EQ(m_j.lignes.back(), "presence menu");
    m_j.lignes.clear();
    m->VideListe();
    // Both remaining entries are already hidden, so emptying the list removes nothing from the
    // back end and just destroys the widget.
    EXPECT_EQ(m_j.lignes, (std::vector<std::string>{"barre detruit"}));
    m->SetBackend(nullptr);
    m->vRelease();
}

// ---------------------------------------------------------------------------
// Adding the options of another menu

TEST(MenuAjout, OptionsOfAnotherMenu) {
    CMenu* src = new CMenu(nullptr, L"src");
    COptionMenu* s1 = src->AjouteOption(L"un", 50, 1000, 0);
    s1->SetName(L"OPT_UN");
    CMenu* ssm = static_cast<CMenu*>(src->AjouteOption(L"sous", 51, 1000, 1));
    ssm->AjouteOption(L"fille", 52, 1000, 0)->SetVisible(0);
    src->clGetStyle().clGetLibNormalOption().clGetPolice().SetTaille96Dpi(9);

    CMenu* cible = new CMenu(nullptr, L"cible");
    CPolice clP;
    clP.SetTaille96Dpi(12);
    // Read back through the getter, so that the comparisons below hold whatever rounding the font
    // applies to 12.
    const int nTaille12 = clP.nGetTaille96Dpi();
    cible->AjouteOption(L"propre", 1, 1000, 0);
    cible->clGetStyle().clGetLibNormalOption().clGetPolice().SetTaille96Dpi(12);
    cible->clGetStyle().clGetLibNormalOption().clGetPolice().SetNomPolice(L"Arial");
    // With 1 the copies go after the existing entries, and a separator is put between the two
    // groups. The entries keep the identifiers they have in the source.
    cible->AjouteLesOptionsDuMenu(src, 1, COptionMenu::MODE_LANGAGE);
    EXPECT_EQ(Libelles(*cible), L"propre,,un,sous");
    EXPECT_TRUE(cible->pclGetOption(1)->bEstSeparateur());
    COptionMenu* c1 = cible->pclGetOption(2);
    EXPECT_EQ(Nom(c1), L"OPT_UN");
    EXPECT_EQ(c1->wGetID(), 50);
    EXPECT_EQ(c1->nGetMode(), COptionMenu::MODE_LANGAGE);
    EXPECT_EQ(c1->clGetStyle().clGetLibNormalOption().clGetPolice().nGetTaille96Dpi(), nTaille12);  // the target's look
    CMenu* csm = cible->pclGetOption(3)->vpclGetMenu();
    ASSERT_NE(csm, nullptr);
    ASSERT_EQ(csm->nGetNbOption(), 1);
    EXPECT_EQ(csm->pclGetOption(0)->wGetID(), 52);
    EXPECT_EQ(csm->pclGetOption(0)->nGetVisible(), 0);  // flags 3 copy the visibility down the tree

    // First, with a separator after; mirrored copies numbered by a counter.
    CMenu* ctx = new CMenu(nullptr, L"ctx");
    ctx->clGetStyle().clGetLibNormalOption().clGetPolice().SetTaille96Dpi(12);
    ctx->clGetStyle().clGetLibNormalOption().clGetPolice().SetNomPolice(L"Arial");
    ctx->AjouteLesOptionsDuMenu(src, 0, COptionMenu::MODE_MIROIR);
    // With 0 the copies go first and the separator follows them, even though this menu had no
    // entries of its own.
    EXPECT_EQ(Libelles(*ctx), L"un,sous,");
    EXPECT_EQ(ctx->pclGetOption(0)->pclGetMiroir(), s1);
    EXPECT_EQ(ctx->pclGetOption(0)->clGetStyle().clGetLibNormalOption().clGetPolice().nGetTaille96Dpi(), nTaille12);
    // The font name was set on the target's normal style alone, yet the copied entry has it in its
    // selected style too.
    EXPECT_EQ(W(CTString(ctx->pclGetOption(0)->clGetStyle().clGetLibSelectedOption().clGetPolice().GetNomPolice())),
              L"Arial");
    uint16_t w = 200;
    ctx->AjouteLesOptionsDuMenuAt(src, 1, 1, &w);
    // The copies start at index 1, between the "un" and "sous" already there. The counter numbers
    // the direct copies, 200 and 201, and stops at 202; the entry inside the copied submenu keeps
    // 52.
    EXPECT_EQ(Libelles(*ctx), L"un,un,sous,sous,");
    EXPECT_EQ(ctx->pclGetOption(1)->wGetID(), 200);
    EXPECT_EQ(ctx->pclGetOption(2)->wGetID(), 201);
    EXPECT_EQ(ctx->pclGetOption(2)->vpclGetMenu()->pclGetOption(0)->wGetID(), 52);
    EXPECT_EQ(w, 202);
    // A menu receiving its own entries copies them as they were.
    CMenu* soi = new CMenu();
    soi->AjouteOption(L"p", 1, 1000, 0);
    soi->AjouteOption(L"q", 2, 1000, 0);
    soi->AjouteLesOptionsDuMenuAt(soi, 0, 1, nullptr);
    // Exactly two copies: the entries added during the call must not be copied in their turn, or
    // the list would keep growing while it is read.
    EXPECT_EQ(Libelles(*soi), L"p,q,p,q");
    soi->vRelease();
    CMenu* vide = new CMenu();
    ctx->AjouteLesOptionsDuMenu(vide, 1, 1);
    // An empty source adds nothing, not even a separator, so the count stays at 5.
    EXPECT_EQ(ctx->nGetNbOption(), 5);
    for (CMenu* p : {src, cible, ctx, vide}) p->vRelease();
}

// ---------------------------------------------------------------------------
// Text description

TEST(MenuDescription, LinesWithPaths) {
    CMenu* m = new CMenu();
    m->AjouteSeparateur(-1);
    CMenu* sm = static_cast<CMenu*>(m->AjouteOption(L"sm", 9, 1000, 1));
    sm->AjouteOption(L"&Un\tCtrl+U", 10, 1000, 0);
    sm->AjouteOption(L"Deux", 11, 1000, 0);
    CTString s;
    m->GetDescrptionChaine(s);
    // Each line gives label, identifier and path, with paths counted from 1. The submenu has no
    // line of its own but lends its place, 2, to "2.1" and "2.2". Tabs separate the fields, so the
    // tab in a label becomes four spaces. No line break follows the last line.
    EXPECT_EQ(W(s), L"----------\t0\t1\r\n&Un    Ctrl+U\t10\t2.1\r\nDeux\t11\t2.2");
    m->vRelease();
}

}  // namespace essai_menu
