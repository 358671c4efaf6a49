// The language's table functions that sort, fit and describe the columns,
// switch the display mode, move rows, tell what lies under a point,
// enumerate the columns, save and restore the position and selection and
// answer the selected cells and columns, called on the module object over
// a table laid out outside a window (the running call's further arguments
// and the objects found by full name come from the machine stand-in).
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/VMServices.h"
#include "base/values/Any.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "gui/habillage/Libelle.h"
#include "gui/table/ChampTable.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/SauvePositionEtSelection.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/services/HostVM.h"

namespace test_tables_tri_position {

using kvtableessai::VS;
using VL = std::vector<int64_t>;

constexpr uint32_t kSLOT = 93;
constexpr int kLARGEUR_COL = 60;

// A table that selects several rows outside a window (it is not in the
// editor) and keeps the cells it is given.
class CTableLangage : public kvtableessai::CTableEssai {
public:
    bool bModeEdition() override { return false; }
    void vCelluleSelectPlus(int64_t nLigne, int nCol) override { _CelluleAjouteSelection(nLigne, nCol); }
    void ForceSelectionParCellule(int e) { m_bSelectionParCellule = e; }
};
struct LacheTableLangage {
    void operator()(CTableLangage* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PTableLangage = std::unique_ptr<CTableLangage, LacheTableLangage>;

// Edit columns C0.. 60 pixels wide holding these rows, in a client of 400 x
// 300, several rows selectable.
PTableLangage pTable(int nColonnes, std::initializer_list<const wchar_t*> tabLignes) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTableLangage p(new CTableLangage());
    EXPECT_GE(p->hResInit(), 0);
    p->SetName(L"TABLE");
    p->SetSaisieAuto(false);
    for (int i = 0; i < nColonnes; ++i) {
        const std::wstring sNom = L"C" + std::to_wstring(i);
        CColonneDeTable* pcl = p->ColonneAjoute(sNom.c_str(), 2);
        EXPECT_NE(pcl, nullptr);
        if (pcl) pcl->SetLargeurColEcr(kLARGEUR_COL);
    }
    p->SetDimention_NoWindowCall(400, 300);
    p->SetDimentionInt_NoWindowCall(400, 300);
    for (const wchar_t* psz : tabLignes) p->xnTableAjoute_55(psz, 0x80);
    p->_InitLayout();
    p->_InitScrollView();
    p->TraiteOnSize(p->nGetLargeur(), p->nGetHauteur());
    p->SetActionPossible(2);  // several rows selected
    return p;
}

class TablesTriPosition : public kvfonctionsessai::CFonctionsEssai {
protected:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        m_pstAvant = m_clModule.ChangeContexteAppel(&m_stAppel);
        m_pTable = pTable(3, {L"b\t2\tx", L"a\t3\ty", L"b\t1\tz", L"c\t2\tw", L"a\t1\tv"});
    }
    void ApresSuppressions() override {
        m_clModule.ChangeContexteAppel(m_pstAvant);
        m_pTable.reset();
    }
    // The object's interface as the language passes it (the object lives on).
    static IObjetAPCode* Interface(CObjetAPCodeOBJ* pcl) {
        void* pi = pcl->PIGetInterface();
        if (pi) pcl->nRelease();
        return static_cast<IObjetAPCode*>(pi);
    }
    // The running call's arguments from the third on (the first two are
    // the table and the first designation).
    void ArgumentsSuivants(std::vector<CAny> tab) {
        std::vector<kvhost::PFNHostArgument> args(2, [](CAny*) { return 0; });
        for (const CAny& cl : tab)
            args.push_back([cl](CAny* p) {
                *p = cl;
                return 1;
            });
        m_vm.SetArguments(kSLOT, std::move(args));
    }
    // The user code and message the call left (0: none), reset.
    unsigned nErreur(std::wstring* psMessage = nullptr) {
        CXError* pcl = m_clModule.pclGetError();
        const unsigned n = pcl && pcl->bEstErreur() ? pcl->nGetUserErrorCode() : 0;
        if (psMessage) *psMessage = n && pcl->pszGetUserMessage() ? pcl->pszGetUserMessage() : L"";
        m_clModule.RAZError();
        return n;
    }
    VS Lignes() { return kvtableessai::tabLignes(*m_pTable); }
    // The centre of a cell, checked against the table's own hit test.
    tagPOINT ptCellule(int64_t nLigne, int nCol) {
        tagRECT rcLigne{}, rcCol{};
        m_pTable->GetRectAffichageTable(nLigne, &rcLigne);
        m_pTable->GetRectColonneEx(nCol, &rcCol, 0);
        const tagPOINT pt{(rcCol.left + rcCol.right) / 2, (rcLigne.top + rcLigne.bottom) / 2};
        EXPECT_EQ(m_pTable->nElemFromPos(pt.x, pt.y), nLigne);
        EXPECT_EQ(m_pTable->nNumColFromPos(pt.x, pt.y), nCol);
        return pt;
    }

    STKLAppel m_stAppel{&m_vm, 1, 0, 0, kSLOT, nullptr};
    STKLAppel* m_pstAvant = nullptr;
    PTableLangage m_pTable;
};

// python3 sorts the same rows, descending on the first column and then
// ascending on the second (its sort is stable, so sorting on the second key
// first gives the order of both).
VS tabTriPython(const VS& tabLignes) {
    std::string sDonnees;
    for (const std::wstring& s : tabLignes) sDonnees += std::string(s.begin(), s.end()) + "\n";
    const std::string sSortie = kvtableessai::sPython(
        "import sys\n"
        "rows = [l.rstrip('\\n').split('\\t') for l in open(sys.argv[1])]\n"
        "rows.sort(key=lambda r: r[1])\n"
        "rows.sort(key=lambda r: r[0], reverse=True)\n"
        "print('\\n'.join('\\t'.join(r) for r in rows))\n",
        sDonnees);
    VS tab;
    std::istringstream in(sSortie);
    for (std::string s; std::getline(in, s);) tab.emplace_back(s.begin(), s.end());
    return tab;
}

// "-C0" then "+C1" sorts descending on C0 and ascending on C1, as python3
// sorts the same rows; a number as the second designation raises 10030 at
// position 3 and a name that is no column 10028, leaving the rows as they
// were; not a table: 10010.
TEST_F(TablesTriPosition, TriSurColonnesListees) {
    const VS tabAvant = Lignes();
    ArgumentsSuivants({kvvaleursessai::Texte(L"+C1")});
    EXPECT_EQ(m_clModule.TableTrie(m_pTable.get(), L"-C0"), 1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Lignes(), tabTriPython(tabAvant));
    EXPECT_EQ(Lignes(), (VS{L"c\t2\tw", L"b\t1\tz", L"b\t2\tx", L"a\t1\tv", L"a\t3\ty"}));

    const VS tabTriees = Lignes();
    ArgumentsSuivants({kvvaleursessai::Entier(2)});
    EXPECT_EQ(m_clModule.TableTrie(m_pTable.get(), L"C2"), 1);
    std::wstring sMessage;
    EXPECT_EQ(nErreur(&sMessage), 10030u);
    EXPECT_NE(sMessage.find(L'3'), std::wstring::npos) << std::string(sMessage.begin(), sMessage.end());
    EXPECT_EQ(Lignes(), tabTriees);

    ArgumentsSuivants({kvvaleursessai::Texte(L"C9")});
    EXPECT_EQ(m_clModule.TableTrie(m_pTable.get(), L"C2"), 1);
    EXPECT_EQ(nErreur(), 10028u);
    ArgumentsSuivants({});
    EXPECT_EQ(m_clModule.TableTrie(m_pTable.get(), L"-"), 1);
    EXPECT_EQ(nErreur(), 10028u);
    EXPECT_EQ(Lignes(), tabTriees);

    kvtableessai::PChamp pListe = kvtableessai::pChamp(L"LISTE");
    EXPECT_EQ(m_clModule.TableTrie(pListe.get(), L"C0"), 1);
    EXPECT_EQ(nErreur(), 10010u);
}

// At most 15 designations are read in the listed form and 16 in the text
// form: an unknown name past them is not seen.
TEST_F(TablesTriPosition, NombreMaximalDeColonnes) {
    std::vector<CAny> tab(13, kvvaleursessai::Texte(L"C2"));
    tab.push_back(kvvaleursessai::Texte(L"C1"));  // the 15th
    tab.push_back(kvvaleursessai::Texte(L"C9"));
    ArgumentsSuivants(tab);
    EXPECT_EQ(m_clModule.TableTrie(m_pTable.get(), L"C0"), 1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Lignes(), (VS{L"a\t1\tv", L"a\t3\ty", L"b\t2\tx", L"b\t1\tz", L"c\t2\tw"}));
    tab.pop_back();
    tab.pop_back();
    tab.push_back(kvvaleursessai::Texte(L"C9"));  // the 15th
    ArgumentsSuivants(tab);
    EXPECT_EQ(m_clModule.TableTrie(m_pTable.get(), L"C0"), 1);
    EXPECT_EQ(nErreur(), 10028u);

    m_vm.EnregistreObjetNomComplet(L"FEN.TABLE.C2", Interface(m_pTable->pclGetColonneSure(2)));
    std::wstring sTexte = L"FEN.TABLE.C2";
    for (int i = 0; i < 15; ++i) sTexte += L"\tC0";
    EXPECT_EQ(m_clModule.TableTrie((sTexte + L"\tC9").c_str()), 1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Lignes(), (VS{L"a\t1\tv", L"c\t2\tw", L"b\t2\tx", L"a\t3\ty", L"b\t1\tz"}));
    EXPECT_EQ(m_clModule.TableTrie((sTexte.substr(0, sTexte.size() - 3) + L"\tC9").c_str()), 1);
    EXPECT_EQ(nErreur(), 10028u);
    m_vm.EnregistreObjetNomComplet(L"FEN.TABLE.C2", nullptr);
}

// The two-key sort on 300 rows (five values of the first key, the second
// distinct) against python3's order of the same rows.
TEST_F(TablesTriPosition, TriDeuxClesContrePython) {
    PTableLangage p = pTable(3, {});
    for (int i = 0; i < 300; ++i) {
        wchar_t sz[32];
        std::swprintf(sz, 32, L"%c\t%03d\t%d", L"qrstu"[(i * 7) % 5], (i * 37) % 1000, i);
        p->xnTableAjoute_55(sz, 0x80);
    }
    const VS tabAvant = kvtableessai::tabLignes(*p);
    ArgumentsSuivants({kvvaleursessai::Texte(L"+C1")});
    EXPECT_EQ(m_clModule.TableTrie(p.get(), L"+-C0"), 1);
    EXPECT_EQ(nErreur(), 0u);
    const VS tabAttendu = tabTriPython(tabAvant);
    ASSERT_EQ(tabAttendu.size(), 300u);
    EXPECT_EQ(kvtableessai::tabLignes(*p), tabAttendu);
}

// A looper is a table to these functions: its attributes are its columns.
TEST_F(TablesTriPosition, ZoneRepetee) {
    auto* p = new CChampZoneRepeteeObj();
    ASSERT_GE(p->hResInit(), 0);
    p->SetName(L"ZR");
    ASSERT_NE(p->AjouteAttribut(L"A1"), nullptr);
    ASSERT_NE(p->AjouteAttribut(L"A2"), nullptr);
    for (const wchar_t* psz : {L"b\t1", L"c\t2", L"a\t3"}) p->xnTableAjoute_55(psz, 0x80);
    ArgumentsSuivants({});
    EXPECT_EQ(m_clModule.TableTrie(p, L"-A1"), 1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(kvtableessai::tabLignes(*p), (VS{L"c\t2", L"b\t1", L"a\t3"}));
    EXPECT_EQ(m_clModule.TableDeplaceLigne(p, 3, 1, 0), 1);
    EXPECT_EQ(kvtableessai::tabLignes(*p), (VS{L"a\t3", L"c\t2", L"b\t1"}));
    m_clModule.TableEnumereColonne(p, 2);
    kvhost::CHostResultat r;
    ASSERT_TRUE(m_vm.bPrendResultat(kSLOT, r));
    ASSERT_EQ(r.valeurs.size(), 2u);
    EXPECT_EQ(r.valeurs[0].sTexte, L"A2");
    EXPECT_EQ(nErreur(), 0u);
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

// A table that reads its file directly is sorted on one column only (its
// browse key), two raise 10029.
TEST_F(TablesTriPosition, TriTableFichier) {
    m_pTable->ForceModeAcces(TAD_ACCES_DIRECT);
    ArgumentsSuivants({kvvaleursessai::Texte(L"C1")});
    EXPECT_EQ(m_clModule.TableTrie(m_pTable.get(), L"C0"), 1);
    EXPECT_EQ(nErreur(), 10029u);
    EXPECT_EQ(m_pTable->nGetColTriee(), -1);
    // One column goes to the file's browse (the rows held are not sorted
    // in memory).
    const VS tabAvant = Lignes();
    ArgumentsSuivants({});
    EXPECT_EQ(m_clModule.TableTrie(m_pTable.get(), L"-C1"), 1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Lignes(), tabAvant);
    EXPECT_FALSE(m_pTable->bTriGarde());
    m_pTable->ForceModeAcces(TAD_MEMOIRE);
}

// TableTrie(table) sorts again with the kept sort (a row added since takes
// its place); TableTrie(table, false) cancels it, and TableTrie(table) then
// sorts ascending on the first columns.
TEST_F(TablesTriPosition, TriGardeEtAnnule) {
    ArgumentsSuivants({});
    EXPECT_EQ(m_clModule.TableTrie(m_pTable.get(), L"-C2"), 1);
    EXPECT_TRUE(m_pTable->bTriGarde());
    m_pTable->xnTableAjoute_55(L"d\t0\tzz", 0x80);
    EXPECT_EQ(m_clModule.TableTrie(m_pTable.get(), 1), 1);
    EXPECT_EQ(Lignes(), (VS{L"d\t0\tzz", L"b\t1\tz", L"a\t3\ty", L"b\t2\tx", L"c\t2\tw", L"a\t1\tv"}));

    EXPECT_EQ(m_clModule.TableTrie(m_pTable.get(), 0), 1);
    EXPECT_FALSE(m_pTable->bTriGarde());
    EXPECT_EQ(m_clModule.TableTrie(m_pTable.get(), 1), 1);
    EXPECT_EQ(Lignes(), (VS{L"a\t1\tv", L"a\t3\ty", L"b\t1\tz", L"b\t2\tx", L"c\t2\tw", L"d\t0\tzz"}));
    EXPECT_EQ(nErreur(), 0u);
}

// The text form: a table's name sorts it on its first columns ("-" in front
// descending); otherwise tab-separated designations whose first, found by
// the machine by full name, gives the table. An unknown first name raises
// 10035, an object that is no column 10035 too; TableTrie(name, flag) on a
// name that is no table 10010 and false.
TEST_F(TablesTriPosition, TriDepuisTexte) {
    m_vm.EnregistreObjetNomComplet(L"FEN.TABLE", Interface(m_pTable.get()));
    m_vm.EnregistreObjetNomComplet(L"FEN.TABLE.C1", Interface(m_pTable->pclGetColonneSure(1)));
    EXPECT_EQ(m_clModule.TableTrie(L"FEN.TABLE.C1\t-C2"), 1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Lignes(), (VS{L"b\t1\tz", L"a\t1\tv", L"b\t2\tx", L"c\t2\tw", L"a\t3\ty"}));

    // The table's name: its kept sort applied again, or once cancelled its
    // first columns.
    m_pTable->xnTableAjoute_55(L"a\t0\tu", 0x80);
    EXPECT_EQ(m_clModule.TableTrie(L"-FEN.TABLE"), 1);
    EXPECT_EQ(Lignes(), (VS{L"a\t0\tu", L"b\t1\tz", L"a\t1\tv", L"b\t2\tx", L"c\t2\tw", L"a\t3\ty"}));
    m_pTable->TableSupprime(0);
    EXPECT_EQ(m_clModule.TableTrie(L"FEN.TABLE", 0), 1);
    EXPECT_FALSE(m_pTable->bTriGarde());
    EXPECT_EQ(m_clModule.TableTrie(L"-FEN.TABLE"), 1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Lignes(), (VS{L"c\t2\tw", L"b\t2\tx", L"b\t1\tz", L"a\t3\ty", L"a\t1\tv"}));
    EXPECT_EQ(m_clModule.TableTrie(L"+FEN.TABLE", 1), 1);
    EXPECT_EQ(Lignes(), (VS{L"a\t1\tv", L"a\t3\ty", L"b\t1\tz", L"b\t2\tx", L"c\t2\tw"}));
    EXPECT_EQ(nErreur(), 0u);

    const VS tabAvant = Lignes();
    struct Cas {
        const wchar_t* pszTexte;
        unsigned nErreur;
    } tabCas[] = {{L"FEN.INCONNU\tC0", 10035}, {L"FEN.TABLE.C1\tC7", 10028}, {L"", 0}};
    for (const Cas& c : tabCas) {
        EXPECT_EQ(m_clModule.TableTrie(c.pszTexte), 1);
        EXPECT_EQ(nErreur(), c.nErreur) << std::wstring(c.pszTexte).size();
    }
    kvtableessai::PChamp pListe = kvtableessai::pChamp(L"LISTE");
    m_vm.EnregistreObjetNomComplet(L"FEN.LISTE", Interface(pListe.get()));
    std::wstring sMessage;
    EXPECT_EQ(m_clModule.TableTrie(L"FEN.LISTE\tC0"), 1);
    EXPECT_EQ(nErreur(&sMessage), 10035u);
    EXPECT_EQ(m_clModule.TableTrie(L"FEN.LISTE", 1), 0);
    EXPECT_EQ(nErreur(), 10010u);
    EXPECT_EQ(Lignes(), tabAvant);
    m_vm.EnregistreObjetNomComplet(L"FEN.LISTE", nullptr);
    m_vm.EnregistreObjetNomComplet(L"FEN.TABLE", nullptr);
    m_vm.EnregistreObjetNomComplet(L"FEN.TABLE.C1", nullptr);
}

// Columns from 1 over the language's columns: the name with the column;
// one past the last ends without an error; 0 and two past raise 10055.
TEST_F(TablesTriPosition, EnumereColonne) {
    struct Cas {
        int n;
        const wchar_t* pszNom;
        bool bObjet;
        unsigned nErreur;
    } tabCas[] = {{1, L"C0", true, 0}, {3, L"C2", true, 0}, {4, L"", false, 0}, {0, L"", false, 10055},
                  {5, L"", false, 10055}, {-1, L"", false, 10055}};
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.n);
        m_clModule.TableEnumereColonne(m_pTable.get(), c.n);
        EXPECT_EQ(nErreur(), c.nErreur);
        kvhost::CHostResultat r;
        ASSERT_TRUE(m_vm.bPrendResultat(kSLOT, r));
        ASSERT_EQ(r.valeurs.size(), 2u);
        EXPECT_EQ(r.valeurs[0].sTexte, c.pszNom);
        EXPECT_EQ(r.valeurs[1].pObjet != nullptr, c.bObjet);
    }
}

// TableMode needs a table that reads its file (10037); modes compare
// without case: "position" answers the first selected row from 0 (-1 none),
// selects a valid row given from 1, answers 0 for an invalid one; an
// unknown mode raises 10070.
TEST_F(TablesTriPosition, ModeTable) {
    EXPECT_EQ(m_clModule.TableMode(m_pTable.get(), L"Position", -1), 0);
    EXPECT_EQ(nErreur(), 10037u);
    m_pTable->ForceModeAcces(TAD_ACCES_DIRECT);
    EXPECT_EQ(m_clModule.TableMode(m_pTable.get(), L"position", -1), -1);
    m_pTable->ListeSelectNL(3);
    EXPECT_EQ(m_clModule.TableMode(m_pTable.get(), L"position", -1), 3);
    // The first in the order of the rows.
    m_pTable->ForceModeAcces(TAD_MEMOIRE);
    m_pTable->ListeSelectPlusNL(2);
    m_pTable->ForceModeAcces(TAD_ACCES_DIRECT);
    EXPECT_EQ(m_clModule.TableMode(m_pTable.get(), L"position", -1), 2);
    EXPECT_EQ(m_clModule.TableMode(m_pTable.get(), L"POSITION", 2), 2);
    EXPECT_EQ(m_pTable->tabGetSelection(), (VL{1}));
    EXPECT_EQ(m_clModule.TableMode(m_pTable.get(), L"Position", 6), 0);
    EXPECT_EQ(m_clModule.TableMode(m_pTable.get(), L"Position", 0), 0);
    EXPECT_EQ(m_pTable->tabGetSelection(), (VL{1}));
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_clModule.TableMode(m_pTable.get(), L"Positions", -1), 0);
    EXPECT_EQ(nErreur(), 10070u);
    m_pTable->ForceModeAcces(TAD_MEMOIRE);
}

// What lies under a point: the row and column from 1 and the column's
// name on a cell; -1, -1 and "" below the rows; an unknown request 10042
// and ""; not a table -1 with 10010.
TEST_F(TablesTriPosition, InfoXY) {
    const tagPOINT pt = ptCellule(1, 2);
    const int nX = static_cast<int>(pt.x), nY = static_cast<int>(pt.y);
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.TableInfoXY(m_pTable.get(), 1, nX, nY)), L"2");
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.TableInfoXY(m_pTable.get(), 2, nX, nY)), L"3");
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.TableInfoXY(m_pTable.get(), 3, nX, nY)), L"C2");
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.TableInfoXY(m_pTable.get(), 6, nX, nY)), L"0");
    EXPECT_EQ(nErreur(), 0u);

    tagRECT rcDerniere{};
    m_pTable->GetRectAffichageTable(4, &rcDerniere);
    const int nSous = static_cast<int>(rcDerniere.bottom) + 5;
    ASSERT_LT(nSous, 300);
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.TableInfoXY(m_pTable.get(), 1, nX, nSous)), L"-1");
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.TableInfoXY(m_pTable.get(), 2, nX, nSous)), L"-1");
    CAny cl = m_clModule.TableInfoXY(m_pTable.get(), 3, nX, nSous);
    EXPECT_EQ(kvvaleursessai::sTexte(cl), L"");
    EXPECT_EQ(nErreur(), 0u);
    // Right of the last column, on a row.
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.TableInfoXY(m_pTable.get(), 1, 3 * kLARGEUR_COL + 40, nY)), L"-1");

    cl = m_clModule.TableInfoXY(m_pTable.get(), 4, nX, nY);
    EXPECT_EQ(nErreur(), 10042u);
    EXPECT_EQ(kvvaleursessai::sTexte(cl), L"");
    kvtableessai::PChamp pListe = kvtableessai::pChamp(L"LISTE");
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.TableInfoXY(pListe.get(), 1, nX, nY)), L"-1");
    EXPECT_EQ(nErreur(), 10010u);
}

// The saved text of a table whose second and fifth rows are selected holds
// "1,4" on its third line, and restoring it into the same table selects
// them again; without a text, the last save comes back.
TEST_F(TablesTriPosition, SauveEtRestaure) {
    m_pTable->ListeSelectNL(1);
    m_pTable->ListeSelectPlusNL(4);
    const std::wstring sTexte = m_clModule.TableSauvePositionEtSelection(m_pTable.get()).pszGet();
    EXPECT_EQ(nErreur(), 0u);
    const std::vector<std::wstring_view> tabLignesTexte = tabDecoupeTexteSauve(sTexte, L"\r\n");
    ASSERT_EQ(tabLignesTexte.size(), 4u);
    EXPECT_EQ(tabLignesTexte[0], L"<POS & SEL YQ>");
    EXPECT_EQ(tabLignesTexte[2], L"1,4");

    m_pTable->ListeSelectNL(0);
    m_clModule.TableRestaurePositionEtSelection(m_pTable.get(), sTexte.c_str());
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_pTable->tabGetSelection(), (VL{1, 4}));

    m_pTable->ListeSelectNL(2);
    m_clModule.TableRestaurePositionEtSelection(m_pTable.get(), nullptr);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_pTable->tabGetSelection(), (VL{1, 4}));
    // An empty text is no request for the last save: nothing changes.
    m_pTable->ListeSelectNL(2);
    m_clModule.TableRestaurePositionEtSelection(m_pTable.get(), L"");
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_pTable->tabGetSelection(), (VL{2}));

    // An empty table saves an empty text; not a table gives a null string.
    PTableLangage pVide = pTable(2, {});
    EXPECT_TRUE(m_clModule.TableSauvePositionEtSelection(pVide.get()).bEstVide());
    kvtableessai::PChamp pListe = kvtableessai::pChamp(L"LISTE");
    EXPECT_EQ(m_clModule.TableSauvePositionEtSelection(pListe.get()).pGetData(), nullptr);
    EXPECT_EQ(nErreur(), 10010u);
}

// The saved text comes back from the application: a malformed one raises
// 10420 and leaves the selection as it was; rows and cells the table does
// not have are never used (the rows it has are selected); an empty text
// restores nothing; without a text and nothing saved, 10421.
TEST_F(TablesTriPosition, RestaureTexteDeLApplication) {
    m_pTable->ForceSelectionParCellule(1);
    m_pTable->ListeSelectNL(2);
    m_clModule.TableRestaurePositionEtSelection(m_pTable.get(), nullptr);
    EXPECT_EQ(nErreur(), 10421u);
    struct Cas {
        const wchar_t* pszTexte;
    } tabRefuses[] = {{L"<POS & SEL YQ>"},
                      {L"<POS & SEL YQ>\r\n1,0,0"},
                      {L"<POS & SEL YQ >\r\n1,0,0\r\n1\r\n"},
                      {L"<POS & SEL YQ>\r\n1\r\n1\r\n"},
                      {L"<POS & SEL YQ>\r\n-1,0,0\r\n1\r\n"},
                      {L"<POS & SEL YQ>\r\n99999999999999999999,0,0\r\n1\r\n"},
                      {L"<POS & SEL YQ>\r\n0,0,0\r\n1,18446744073709551617\r\n"}};
    for (const Cas& c : tabRefuses) {
        m_clModule.TableRestaurePositionEtSelection(m_pTable.get(), c.pszTexte);
        EXPECT_EQ(nErreur(), 10420u) << std::wstring(c.pszTexte).size();
        EXPECT_EQ(m_pTable->tabGetSelection(), (VL{2}));
        EXPECT_EQ(m_pTable->nGetPosPremierVisible(), 0);
    }
    m_clModule.TableRestaurePositionEtSelection(m_pTable.get(), L"");
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_pTable->tabGetSelection(), (VL{2}));

    m_clModule.TableRestaurePositionEtSelection(
        m_pTable.get(),
        L"<POS & SEL YQ>\r\n9223372036854775807,2147483647,9000000000000000000\r\n"
        L"9223372036854775807,3,5,0,2147483648\r\n9223372036854775807:0,1:2147483647,1:2,4:3,0:1");
    EXPECT_EQ(nErreur(), 0u);
    VL tabSel = m_pTable->tabGetSelection();
    std::sort(tabSel.begin(), tabSel.end());
    EXPECT_EQ(tabSel, (VL{0, 3}));
    EXPECT_EQ(m_pTable->nGetNbCelluleSelection(), 2u);
    EXPECT_TRUE(m_pTable->bCelluleSelectionnee(1, 2));
    EXPECT_TRUE(m_pTable->bCelluleSelectionnee(0, 1));
    EXPECT_LT(m_pTable->nGetPosPremierVisible(), m_pTable->llListeOccurrence());
}

// Selected cells (kinds 0 row, 1 column, from 1; -1 without cell selection
// or such a cell; kind 2 raises 10042) and selected columns.
TEST_F(TablesTriPosition, CellulesEtColonnesSelectionnees) {
    m_pTable->vCelluleSelectPlus(3, 1);
    EXPECT_EQ(m_clModule.TableCelluleSelect(m_pTable.get(), 1, 0), -1);
    EXPECT_EQ(m_clModule.TableCelluleSelectOccurrence(m_pTable.get()), 0);
    m_pTable->ForceSelectionParCellule(1);
    m_pTable->vCelluleSelectPlus(0, 2);
    struct Cas {
        int nRang, nQuoi, nAttendu;
        unsigned nErreur;
    } tabCas[] = {{1, 0, 4, 0}, {1, 1, 2, 0}, {2, 0, 1, 0}, {2, 1, 3, 0},
                  {3, 0, -1, 0}, {0, 1, -1, 0}, {1, 2, -1, 10042}, {-5, 0, -1, 0}};
    for (const Cas& c : tabCas) {
        EXPECT_EQ(m_clModule.TableCelluleSelect(m_pTable.get(), c.nRang, c.nQuoi), c.nAttendu) << c.nRang << " " << c.nQuoi;
        EXPECT_EQ(nErreur(), c.nErreur);
    }
    EXPECT_EQ(m_clModule.TableCelluleSelectOccurrence(m_pTable.get()), 2);

    EXPECT_EQ(m_clModule.TableColonneSelectOccurrence(m_pTable.get()), 0);
    EXPECT_EQ(m_clModule.TableColonneSelect(m_pTable.get(), 1), -1);
    m_pTable->ColonneSelectPlus(2);
    EXPECT_EQ(m_clModule.TableColonneSelectOccurrence(m_pTable.get()), 1);
    EXPECT_EQ(m_clModule.TableColonneSelect(m_pTable.get(), 1), 3);
    EXPECT_EQ(m_clModule.TableColonneSelect(m_pTable.get(), 2), -1);
    EXPECT_EQ(m_clModule.TableColonneSelect(m_pTable.get(), 0), -1);
    EXPECT_EQ(nErreur(), 0u);
}

// "Visible" (exact case) fits the columns to the visible part; any other
// description sets the columns line by line in creation order: title, width
// in product units, alignment (G, D, C), input size; a missing line empties
// the column's title and width.
TEST_F(TablesTriPosition, AjusteDescription) {
    m_pTable->pclGetColonneSure(0)->SetTitre(L"Titre");
    m_clModule.TableAjuste(m_pTable.get(), L"Visible");
    EXPECT_EQ(std::wstring(m_pTable->pclGetColonneSure(0)->pszGetTitre()), L"Titre");
    m_clModule.TableAjuste(m_pTable.get(), L"visible");
    EXPECT_EQ(std::wstring(m_pTable->pclGetColonneSure(0)->pszGetTitre()), L"visible");

    m_clModule.TableAjuste(m_pTable.get(), L"Nom\t80\tDroite\t12\r\nVille\t45\tC");
    EXPECT_EQ(nErreur(), 0u);
    CColonneDeTable* pcl0 = m_pTable->pclGetColonneSure(0);
    CColonneDeTable* pcl1 = m_pTable->pclGetColonneSure(1);
    CColonneDeTable* pcl2 = m_pTable->pclGetColonneSure(2);
    EXPECT_EQ(std::wstring(pcl0->pszGetTitre()), L"Nom");
    EXPECT_EQ(pcl0->nGetLargeurColAPI(), m_pTable->nConvertCODEKLVersAPI(80, 0));
    EXPECT_EQ(pcl0->eGetHAlign(), HALIGN_DROITE);
    EXPECT_EQ(std::wstring(pcl1->pszGetTitre()), L"Ville");
    EXPECT_EQ(pcl1->eGetHAlign(), HALIGN_CENTRE);
    EXPECT_EQ(pcl2->pszGetTitre() ? std::wstring(pcl2->pszGetTitre()) : std::wstring(), L"");
    EXPECT_LT(pcl2->nGetLargeurColAPI(), kLARGEUR_COL);
}

// The redisplay: from a row the table has (one it does not have is
// refused by the list, without an error), or with an option, memory
// tables included; not a table: 10010.
TEST_F(TablesTriPosition, Affiche) {
    for (int n : {1, 5, 0, 6, -1}) {
        m_clModule.TableAffiche(m_pTable.get(), n);
        EXPECT_EQ(nErreur(), 0u) << n;
    }
    for (const wchar_t* psz : {L"T", L"t", L"I", L"*", L"P"}) {
        m_clModule.TableAffiche(m_pTable.get(), psz);
        EXPECT_EQ(nErreur(), 0u);
    }
    EXPECT_EQ(Lignes().size(), 5u);
    kvtableessai::PChamp pListe = kvtableessai::pChamp(L"LISTE");
    m_clModule.TableAffiche(pListe.get(), L"T");
    EXPECT_EQ(nErreur(), 10010u);
    m_clModule.TableAjuste(pListe.get());
    EXPECT_EQ(nErreur(), 10010u);
}

// Rows move on tables and loopers only (10010 otherwise), not on a table
// bound to a data file (10043); the destination from 1 is answered.
TEST_F(TablesTriPosition, DeplaceLigne) {
    EXPECT_EQ(m_clModule.TableDeplaceLigne(m_pTable.get(), 5, 1, 0), 1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Lignes(), (VS{L"a\t1\tv", L"b\t2\tx", L"a\t3\ty", L"b\t1\tz", L"c\t2\tw"}));
    EXPECT_EQ(m_clModule.TableDeplaceLigne(m_pTable.get(), 9, 1, 0), 0);
    EXPECT_NE(nErreur(), 0u);
    kvtableessai::PChamp pListe = kvtableessai::pChamp(L"LISTE");
    EXPECT_EQ(m_clModule.TableDeplaceLigne(pListe.get(), 1, 2, 0), 0);
    EXPECT_EQ(nErreur(), 10010u);
    // A looper is taken (its rows are checked: it has none).
    auto* pclZR = new CChampZoneRepeteeObj;
    EXPECT_GE(pclZR->hResInit(), 0);
    pclZR->SetName(L"ZR");
    EXPECT_EQ(m_clModule.TableDeplaceLigne(pclZR, 1, L"+", 0), 0);
    const unsigned nErreurZR = nErreur();
    EXPECT_NE(nErreurZR, 10010u);
    EXPECT_NE(nErreurZR, 0u);
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclZR))->nRelease();
    m_pTable->ForceModeAcces(TAD_ACCES_DIRECT);
    EXPECT_EQ(m_clModule.TableDeplaceLigne(m_pTable.get(), 1, 2, 0), 0);
    EXPECT_EQ(nErreur(), 10043u);
    m_pTable->ForceModeAcces(TAD_MEMOIRE);
}

// The focus on a cell: the column must be a column of this table (10028)
// and an object that is a column (10035); no current row gives false.
TEST_F(TablesTriPosition, DonneFocusRefus) {
    EXPECT_EQ(m_clModule.TableDonneFocus(m_pTable.get(), -1, nullptr), 0);
    EXPECT_EQ(m_clModule.TableDonneFocus(m_pTable.get(), 99, nullptr), 0);
    EXPECT_EQ(nErreur(), 0u);
    PTableLangage pAutre = pTable(1, {L"q"});
    EXPECT_EQ(m_clModule.TableDonneFocus(m_pTable.get(), 1, Interface(pAutre->pclGetColonneSure(0))), 0);
    EXPECT_EQ(nErreur(), 10028u);
    kvtableessai::PChamp pListe = kvtableessai::pChamp(L"LISTE");
    EXPECT_EQ(m_clModule.TableDonneFocus(m_pTable.get(), 1, Interface(pListe.get())), 0);
    EXPECT_EQ(nErreur(), 10035u);
}

// A table of three edit columns and three rows in an open window.
class TableEnFenetre : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(400, 300);
        m_pclTable = new CTableLangage();
        ASSERT_GE(m_pclTable->hResInit(), 0);
        m_pclTable->SetName(L"TABLE_FOCUS");
        m_pclTable->SetSaisieAuto(false);
        kvchampessai::PlaceChamp(m_pclTable, 10, 10, 360, 200);
        for (int i = 0; i < 3; ++i) {
            const std::wstring sNom = L"C" + std::to_wstring(i);
            ASSERT_NE(m_pclTable->ColonneAjoute(sNom.c_str(), 2), nullptr);
        }
        m_pclFen->vAddChampEx(m_pclTable, 0);
        m_pclTable->nRelease();
        ASSERT_TRUE(
            m_pclTable->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        for (const wchar_t* psz : {L"a\tb\tc", L"d\te\tf", L"g\th\ti"}) m_pclTable->xnTableAjoute_55(psz, 0x80);
        m_pclTable->__SetActionPossible(3);
    }
    void TearDown() override {
        if (m_pclTable) m_pclTable->SortieDeSaisie(false);
        CFenetreOuverteEssai::TearDown();
    }
    static IObjetAPCode* Interface(CObjetAPCodeOBJ* pcl) {
        void* pi = pcl->PIGetInterface();
        if (pi) pcl->nRelease();
        return static_cast<IObjetAPCode*>(pi);
    }
    CComposanteOBJ m_clModule;
    CTableLangage* m_pclTable = nullptr;
};

// The focus given to a cell: the row from 1 (-1 the current one), the
// first column that takes input or the column given; a table that takes no
// input gives false.
TEST_F(TableEnFenetre, DonneFocus) {
    EXPECT_EQ(m_clModule.TableDonneFocus(m_pclTable, -1, nullptr), 0);
    EXPECT_EQ(m_clModule.TableDonneFocus(m_pclTable, 2, nullptr), 1);
    EXPECT_TRUE(m_pclTable->vbEnSaisie());
    EXPECT_EQ(m_pclTable->nGetLigneFocus(), 1);
    EXPECT_EQ(m_pclTable->nGetNumColFocus(), 0);
    EXPECT_EQ(m_clModule.TableDonneFocus(m_pclTable, -1, Interface(m_pclTable->pclGetColonneSure(2))), 1);
    EXPECT_EQ(m_pclTable->nGetLigneFocus(), 1);
    EXPECT_EQ(m_pclTable->nGetNumColFocus(), 2);
    m_pclTable->SortieDeSaisie(false);
    m_pclTable->__SetActionPossible(1);  // read only
    EXPECT_EQ(m_clModule.TableDonneFocus(m_pclTable, 3, nullptr), 0);
    EXPECT_FALSE(m_pclTable->vbEnSaisie());
}

// With the flag 0x10000 the point is in screen coordinates.
TEST_F(TableEnFenetre, InfoXYEcran) {
    tagRECT rcLigne{}, rcCol{};
    m_pclTable->GetRectAffichageTable(1, &rcLigne);
    m_pclTable->GetRectColonneEx(2, &rcCol, 0);
    const QPoint pt((rcCol.left + rcCol.right) / 2, (rcLigne.top + rcLigne.bottom) / 2);
    ASSERT_EQ(m_pclTable->nElemFromPos(pt.x(), pt.y()), 1);
    const QPoint ptEcran = m_pclTable->pGetFenetre()->mapToGlobal(pt);
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.TableInfoXY(m_pclTable, 0x10001, ptEcran.x(), ptEcran.y())), L"2");
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.TableInfoXY(m_pclTable, 0x10003, ptEcran.x(), ptEcran.y())), L"C2");
    const QPoint ptHors = m_pclTable->pGetFenetre()->mapToGlobal(QPoint(pt.x(), 190));
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.TableInfoXY(m_pclTable, 0x10002, ptHors.x(), ptHors.y())), L"-1");
}

}  // namespace test_tables_tri_position
