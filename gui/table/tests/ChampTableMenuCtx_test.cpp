// The table's automatic context menus, its clipboard texts and its exports:
// the options of a plain, a rotated and a filtered table, the copy of one
// selected cell's row, the texts read back by python3's csv reader
// (dialect excel-tab), cut keeping the rows when nothing reached the
// clipboard, the spreadsheet, document and XML exports through the
// machine's language functions with the overwrite question, the chart
// window, and a column whose control wants no context menu.
#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/application/Exe.h"
#include "gui/application/QuestionExec.h"
// The fixture windows the machine knows are those of the loopers.
#ifndef KV_FONCTIONS_OUVERTURES
#define KV_FONCTIONS_OUVERTURES KV_LOOPERS_PATH
#endif
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/FiltreTable.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostBoutique.h"

namespace essai_table_menu_ctx {

using namespace kvtableessai;

std::wstring sRes(unsigned n) {
    CTString s;
    if (!DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), n, &s, 0)) return {};
    return s.pszGet() ? s.pszGet() : L"";
}

std::wstring W(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

std::wstring sPressePapier() { return QGuiApplication::clipboard()->text().toStdWString(); }
void VidePressePapier() { QGuiApplication::clipboard()->setText(QStringLiteral("<vide>")); }

// A table whose machine and copy effect the test chooses.
class CTableMenu : public CTableEssai {
public:
    bool bModeEdition() override { return false; }
    IVM* piGetVM() override { return piVM ? piVM : CTableEssai::piGetVM(); }
    bool vbCopieSansEffet() override { return bSansEffet; }
    void Permissions(uint32_t n) { m_nPermissionCopie = n; }
    IVM* piVM = nullptr;
    bool bSansEffet = false;
};
struct LacheMenuTable {
    void operator()(CTableMenu* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PTableMenu = std::unique_ptr<CTableMenu, LacheMenuTable>;

// Columns C0.. (titled T0..) of those types, with those rows.
PTableMenu pTableMenu(std::vector<int> tabTypes, std::initializer_list<const wchar_t*> tabLignes) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTableMenu p(new CTableMenu());
    EXPECT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    for (size_t i = 0; i < tabTypes.size(); ++i) {
        const std::wstring sNom = L"C" + std::to_wstring(i);
        CColonneDeTable* pcl = p->ColonneAjoute(sNom.c_str(), tabTypes[i]);
        EXPECT_NE(pcl, nullptr);
        if (pcl) pcl->SetTitre((L"T" + std::to_wstring(i)).c_str());
    }
    for (const wchar_t* psz : tabLignes) p->xnTableAjoute_55(psz, 0x80);
    return p;
}

constexpr uint16_t SEP = 0xFFFF;
struct STOption {
    uint16_t wId;
    bool bGrise;
    bool operator==(const STOption&) const = default;
};
std::ostream& operator<<(std::ostream& os, const STOption& o) { return os << "{" << o.wId << "," << o.bGrise << "}"; }

struct LacheMenu {
    void operator()(CMenu* p) const { p->vRelease(); }
};

// The options of the table's menu (ids, greyed), and the caption of one.
std::vector<STOption> Options(CChampTable& cl, std::wstring* psLibelleCopie = nullptr) {
    std::unique_ptr<CMenu, LacheMenu> pMenu(new CMenu(nullptr, L"", 1));
    cl._vAjouteOptionMenuCtxParDefaut(pMenu.get());
    pMenu->SupprimeSeparateurInutile();
    std::vector<STOption> v;
    for (int i = 0; i < pMenu->nGetNbOption(); ++i) {
        COptionMenu* pcl = pMenu->pclGetOption(i);
        if (pcl->bEstSeparateur()) {
            v.push_back({SEP, false});
            continue;
        }
        v.push_back({pcl->wGetID(), pcl->nGetEtat() == COptionMenu::ETAT_GRISE});
        if (psLibelleCopie && (pcl->wGetID() == 31901 || pcl->wGetID() == 32063)) *psLibelleCopie = W(pcl->sGetLibelle());
    }
    return v;
}

// The library shop holds the document (8), spreadsheet (46), XML (4) and
// chart (6) modules unless a test takes one away.
class TableMenuCtx : public kvfonctionsessai::CFonctionsEssai {
protected:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        for (int n : {4, 6, 8, 46}) kvhost::SetLibrairieBoutique(n, this);
    }
    void TearDown() override {
        for (int n : {4, 6, 8, 46}) kvhost::SetLibrairieBoutique(n, nullptr);
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CFonctionsEssai::TearDown();
    }
    ILibShop* m_piShopAvant = nullptr;
};

// The table's menu: cut greyed without the deletion permission, the cell's
// text, the copy whose caption follows the selection (rotated forms), copy
// column, copy all, paste greyed without input, the exports (no document
// export for a rotated table) and the column choice; a filtered table
// starts with cancelling its filter. With deletion allowed cut is enabled;
// an empty table greys every copy and drops the exports.
TEST_F(TableMenuCtx, OptionsOfAPlainARotatedAndAFilteredTable) {
    const struct {
        const char* pszCas;
        bool bRotation, bFiltre, bVide;
        uint32_t nPermissions;
        std::vector<long> tabSelection;
        unsigned nTexteCopie;
        std::vector<STOption> tabOptions;
    } tabCas[] = {
        {"plain",
         false, false, false, 2, {1}, 4101,
         {{31902, true}, {31924, false}, {31901, false}, {32052, false}, {31911, false}, {31903, true}, {32054, false}, {SEP, false},
          {31904, false}, {31905, false}, {31906, false}, {SEP, false}, {30000, false}}},
        {"plain, two rows, deletion and input allowed",
         false, false, false, 0xB, {0, 2}, 4166,
         {{31902, false}, {31924, false}, {31901, false}, {32052, false}, {31911, false}, {31903, false}, {32054, false}, {SEP, false},
          {31904, false}, {31905, false}, {31906, false}, {SEP, false}, {30000, false}}},
        {"rotated",
         true, false, false, 2, {1}, 5619,
         {{31902, true}, {31924, false}, {31901, false}, {32052, false}, {31911, false}, {31903, true}, {32054, false}, {SEP, false},
          {31904, false}, {31906, false}, {SEP, false}, {30000, false}}},
        {"rotated, two rows",
         true, false, false, 2, {0, 1}, 5618,
         {{31902, true}, {31924, false}, {31901, false}, {32052, false}, {31911, false}, {31903, true}, {32054, false}, {SEP, false},
          {31904, false}, {31906, false}, {SEP, false}, {30000, false}}},
        {"filtered",
         false, true, false, 2, {0}, 4101,
         {{31976, false}, {SEP, false}, {31902, true}, {31924, false}, {31901, false}, {32052, false}, {31911, false},
          {31903, true}, {32054, false}, {SEP, false}, {31904, false}, {31905, false}, {31906, false}, {SEP, false}, {30000, false}}},
        {"empty, copy not allowed",
         false, false, true, 0, {}, 4101,
         {{31902, true}, {31901, true}, {32052, true}, {31911, true}, {31903, true}, {32054, false}, {SEP, false}, {30000, false}}},
    };
    for (const auto& c : tabCas) {
        SCOPED_TRACE(c.pszCas);
        PTableMenu p = c.bVide ? pTableMenu({2, 2}, {}) : pTableMenu({2, 2}, {L"a0\ta1", L"b0\tb1", L"a0\tc1"});
        p->SetModeRotation90(c.bRotation);
        p->Permissions(c.nPermissions);
        if (c.bFiltre) {
            CAny v;
            SetCAnyTexte(&v, L"a0");
            p->ActiveFiltreUtilisateur(0, CFiltreTable::FILTRE_EGAL, v);
            ASSERT_TRUE(p->vbFiltrageUser());
        }
        p->SetMultiSelection(true);
        for (long n : c.tabSelection) p->ListeSelectPlus(n);
        p->SetIndiceColMenuContextuel(0);
        p->SetLigneMenuContextuel(c.tabSelection.empty() ? -1 : c.tabSelection[0]);
        std::wstring sLibelle;
        EXPECT_EQ(Options(*p, &sLibelle), c.tabOptions);
        EXPECT_EQ(sLibelle, sRes(c.nTexteCopie));
    }
}

// Exactly one selected cell offers the copy of its row (32063, caption
// 4101) next to the copy of the cell; two cells the copy of the selection
// (31901, 1946). The row copied is the first selected cell's, visible
// columns only; the cells copied go in selection order, a tab within a
// row and CR LF when the row changes.
TEST_F(TableMenuCtx, OneSelectedCellOffersTheCopyOfItsRow) {
    PTableMenu p = pTableMenu({2, 2, 2}, {L"a0\ta1\ta2", L"b0\tb1\tb2", L"c0\tc1\tc2"});
    p->SetSelectionParCellule(true);
    p->pclGetColonneByCreateOrder(1)->SetVisible(false);
    p->vCelluleSelectPlus(1, 2);
    p->SetIndiceColMenuContextuel(2);
    p->SetLigneMenuContextuel(1);
    std::wstring sLibelle;
    std::vector<STOption> v = Options(*p, &sLibelle);
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v[1], (STOption{31924, false}));
    EXPECT_EQ(v[2], (STOption{32063, false}));
    EXPECT_EQ(sLibelle, sRes(4101));
    VidePressePapier();
    EXPECT_TRUE(p->vbGestionMenuCtxAuto(32063));
    EXPECT_EQ(sPressePapier(), L"b0\tb2");

    p->vCelluleSelectPlus(1, 0);
    p->vCelluleSelectPlus(2, 2);
    v = Options(*p, &sLibelle);
    EXPECT_EQ(v[2], (STOption{31901, false}));
    EXPECT_EQ(sLibelle, sRes(1946));
    EXPECT_TRUE(p->vbGestionMenuCtxAuto(31901));
    EXPECT_EQ(sPressePapier(), L"b2\tb0\r\nc2");
}

// What is copied reads back, through python3's csv reader with the
// excel-tab dialect, as the visible cells: the invisible first column
// leaves no leading tab, trailing spaces go under the application's rule,
// copy all, the selection, a column, a rotated table and the cell.
TEST_F(TableMenuCtx, ClipboardTextsReadBackByPython) {
    PTableMenu p = pTableMenu({2, 2, 2}, {L"cache\tun, deux\tx;y", L"z\tété  \t 3,5 ", L"w\t\tfin"});
    p->pclGetColonneByCreateOrder(0)->SetVisible(false);
    gpclExe->m_bSupprimeEspacesColonnes = true;
    const std::string sScript =
        "import csv, sys, json\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    print(json.dumps(list(csv.reader(f, dialect='excel-tab')), ensure_ascii=True))\n";
    auto Lu = [&](const std::wstring& s) { return sPython(sScript, QString::fromStdWString(s).toStdString()); };

    VidePressePapier();
    ASSERT_TRUE(p->vbGestionMenuCtxAuto(31911));
    EXPECT_EQ(Lu(sPressePapier()), "[[\"un, deux\", \"x;y\"], [\"\\u00e9t\\u00e9\", \" 3,5\"], [\"\", \"fin\"]]\n");

    p->SetMultiSelection(true);
    p->ListeSelectPlus(2);
    p->ListeSelectPlus(0);
    ASSERT_TRUE(p->vbGestionMenuCtxAuto(31901));
    EXPECT_EQ(Lu(sPressePapier()), "[[\"un, deux\", \"x;y\"], [\"\", \"fin\"]]\n");

    p->SetIndiceColMenuContextuel(2);
    ASSERT_TRUE(p->vbGestionMenuCtxAuto(32052));
    EXPECT_EQ(Lu(sPressePapier()), "[[\"x;y\"], [\" 3,5\"], [\"fin\"]]\n");

    // Without the rule the spaces stay.
    gpclExe->m_bSupprimeEspacesColonnes = false;
    ASSERT_TRUE(p->vbGestionMenuCtxAuto(31911));
    EXPECT_EQ(Lu(sPressePapier()), "[[\"un, deux\", \"x;y\"], [\"\\u00e9t\\u00e9  \", \" 3,5 \"], [\"\", \"fin\"]]\n");

    // Rotated: one line per visible column over the rows.
    p->SetModeRotation90(true);
    ASSERT_TRUE(p->vbGestionMenuCtxAuto(31911));
    EXPECT_EQ(Lu(sPressePapier()), "[[\"un, deux\", \"\\u00e9t\\u00e9  \", \"\"], [\"x;y\", \" 3,5 \", \"fin\"]]\n");
    ASSERT_TRUE(p->vbGestionMenuCtxAuto(31901));
    EXPECT_EQ(Lu(sPressePapier()), "[[\"un, deux\", \"\"], [\"x;y\", \"fin\"]]\n");
    p->SetModeRotation90(false);

    // The cell under the menu, trimmed; a password column gives nothing.
    p->SetIndiceColMenuContextuel(1);
    p->SetLigneMenuContextuel(1);
    p->ListeDeselectionneTout();
    CTString s;
    p->_GetTexteCmdCopierCellule(&s);
    EXPECT_EQ(W(s), L"été");
    ASSERT_TRUE(p->vbGestionMenuCtxAuto(31924));
    EXPECT_EQ(sPressePapier(), L"été");
}

// Cut copies the selection and deletes its rows; when copying is not
// allowed, or has no effect for the table, nothing reaches the clipboard
// and the rows stay.
TEST_F(TableMenuCtx, CutDeletesOnlyWhatReachedTheClipboard) {
    const struct {
        const char* pszCas;
        uint32_t nPermissions;
        bool bSansEffet;
        bool bSupprime;
    } tabCas[] = {
        {"copy and deletion allowed", 3, false, true},
        {"copy not allowed", 1, false, false},
        {"deletion not allowed", 2, false, false},
        {"copy without effect", 3, true, false},
    };
    for (const auto& c : tabCas) {
        SCOPED_TRACE(c.pszCas);
        PTableMenu p = pTableMenu({2}, {L"a", L"b", L"c"});
        p->Permissions(c.nPermissions);
        p->bSansEffet = c.bSansEffet;
        p->SetMultiSelection(true);
        p->ListeSelectPlus(0);
        p->ListeSelectPlus(2);
        VidePressePapier();
        EXPECT_TRUE(p->vbGestionMenuCtxAuto(31902));
        if (c.bSupprime) {
            EXPECT_EQ(sPressePapier(), L"a\r\nc");
            EXPECT_EQ(tabLignes(*p), VS{L"b"});
        } else {
            EXPECT_EQ(sPressePapier(), L"<vide>");
            EXPECT_EQ(tabLignes(*p), (VS{L"a", L"b", L"c"}));
        }
    }
}

// The exports: a save name asked with the filter and extension, then the
// language function by number on the table with an empty text, the file
// and the options (16 for several selected rows; none: two parameters).
// An existing spreadsheet file asks the three-button question: overwrite
// (0), merge (1: option 0x20) or cancel (2: nothing is called). A
// cancelled save name calls nothing.
class TableMenuExport : public TableMenuCtx {
protected:
    void SetUp() override {
        TableMenuCtx::SetUp();
        s_pThis = this;
        CChampTable::s_pfnNomFicExport = [](CChampTable*, const wchar_t* pszFiltre, const wchar_t* pszExt,
                                            CTString* ps) {
            s_pThis->m_tabFiltres.push_back(std::wstring(pszFiltre) + L"|" + pszExt);
            if (s_pThis->m_sFichier.empty()) return false;
            *ps = s_pThis->m_sFichier.c_str();
            return true;
        };
        CChampTable::s_pfnQuestionExport = [](const CQuestionExec& q) {
            std::wstring s = W(CTString(q.pszGetMessage()));
            for (int i = 0; i < q.nGetNbBouton(); ++i)
                s += L"|" + std::wstring(q.pszGetLibelleBouton(i)) + L"=" + std::to_wstring(q.nGetValeurBouton(i));
            s_pThis->m_tabQuestions.push_back(s);
            return s_pThis->m_nReponse;
        };
        for (const auto& st : {std::pair{46, 11}, std::pair{8, 224}, std::pair{8, 246}}) {
            const int nM = st.first, nF = st.second;
            m_vm.EnregistreFonction(nM, nF, [this, nM, nF](const std::vector<std::wstring>& a, CAny* pR) {
                std::wstring s = std::to_wstring(nM) + L"/" + std::to_wstring(nF);
                for (size_t i = 0; i < a.size(); ++i) {
                    const CAny* pV = m_vm.pclValeurArgument(i);
                    s += L"|" + (pV ? kvvaleursessai::sTexte(*pV) : a[i]);
                }
                m_tabAppels.push_back(s);
                if (pR) SetCAnyBooleen(pR, true);
                return 1;
            });
        }
        m_sDossier = ::testing::TempDir() + "kv_table_export";
        std::filesystem::create_directories(m_sDossier);
    }
    void TearDown() override {
        CChampTable::s_pfnNomFicExport = nullptr;
        CChampTable::s_pfnQuestionExport = nullptr;
        std::error_code e;
        std::filesystem::remove_all(m_sDossier, e);
        TableMenuCtx::TearDown();
    }
    static inline TableMenuExport* s_pThis = nullptr;
    std::wstring m_sFichier;
    int m_nReponse = 0;
    std::string m_sDossier;
    std::vector<std::wstring> m_tabFiltres, m_tabQuestions, m_tabAppels;
};

TEST_F(TableMenuExport, ThroughTheLanguageFunctionsWithTheOverwriteQuestion) {
    PTableMenu p = pTableMenu({2}, {L"a", L"b"});
    p->piVM = &m_vm;
    const std::string sFichier = m_sDossier + "/t.xlsx";
    m_sFichier = std::wstring(sFichier.begin(), sFichier.end());
    std::filesystem::remove(sFichier);

    // A new file: no question, no options.
    m_vm.EffaceJournal();
    EXPECT_TRUE(p->vbGestionMenuCtxAuto(31904));
    ASSERT_EQ(m_tabAppels, (VS{L"46/11||" + m_sFichier}));
    EXPECT_TRUE(m_tabQuestions.empty());
    EXPECT_EQ(m_tabFiltres, (VS{sRes(1951) + L" (*.xlsx)\t*.xlsx|xlsx"}));
    bool bAppelant = false;
    for (const std::string& s : m_vm.Journal()) bAppelant |= s.find("bSetCallingObject") != std::string::npos;
    EXPECT_TRUE(bAppelant);

    // An existing file: the question, its three buttons and their answers.
    std::ofstream(sFichier) << "x";
    p->SetMultiSelection(true);
    p->ListeSelectPlus(0);
    p->ListeSelectPlus(1);
    const std::wstring sBoutons = L"|" + sRes(5164) + L"=0|" + sRes(5165) + L"=1|" + sRes(4544) + L"=2";
    for (int nReponse : {2, 1, 0}) {
        SCOPED_TRACE(nReponse);
        m_tabAppels.clear();
        m_tabQuestions.clear();
        m_nReponse = nReponse;
        p->vbGestionMenuCtxAuto(31904);
        ASSERT_EQ(m_tabQuestions.size(), 1u);
        EXPECT_NE(m_tabQuestions[0].find(m_sFichier), std::wstring::npos);
        EXPECT_NE(m_tabQuestions[0].find(sBoutons), std::wstring::npos);
        if (nReponse == 2)
            EXPECT_TRUE(m_tabAppels.empty());
        else
            EXPECT_EQ(m_tabAppels, (VS{L"46/11||" + m_sFichier + (nReponse == 1 ? L"|48" : L"|16")}));
    }

    // The document and XML exports ask no question.
    m_tabAppels.clear();
    m_tabQuestions.clear();
    m_tabFiltres.clear();
    p->vbGestionMenuCtxAuto(31905);
    p->vbGestionMenuCtxAuto(31906);
    EXPECT_EQ(m_tabAppels, (VS{L"8/224||" + m_sFichier + L"|16", L"8/246||" + m_sFichier + L"|16"}));
    EXPECT_EQ(m_tabFiltres, (VS{sRes(1952) + L" (*.rtf)\t*.rtf|rtf", sRes(2273) + L" (*.xml)\t*.xml|xml"}));
    EXPECT_TRUE(m_tabQuestions.empty());

    // Cancelled save name; no machine.
    m_tabAppels.clear();
    m_sFichier.clear();
    p->vbGestionMenuCtxAuto(31905);
    EXPECT_TRUE(m_tabAppels.empty());
}

// A deactivated feature's export is not offered, one whose module is
// missing is greyed; none possible drops the group.
TEST_F(TableMenuCtx, ExportGroupFollowsTheDeactivatedFeatures) {
    const struct {
        uint64_t nDesactive;
        std::vector<STOption> tabExports;
    } tabCas[] = {
        {0, {{31904, false}, {31905, false}, {31906, false}}},
        {1, {{31905, false}, {31906, false}}},
        {2 | 4, {{31904, false}}},
        {1 | 2 | 4, {}},
        // Without the spreadsheet module (46): its export is greyed.
        {0x100, {{31904, true}, {31905, false}, {31906, false}}},
    };
    for (const auto& c : tabCas) {
        SCOPED_TRACE(c.nDesactive);
        PTableMenu p = pTableMenu({2}, {L"a"});
        kvhost::SetLibrairieBoutique(46, c.nDesactive == 0x100 ? nullptr : this);
        p->SetFaaDesactive(CBitOptionFaa(c.nDesactive == 0x100 ? 0 : c.nDesactive, 0));
        std::unique_ptr<CMenu, LacheMenu> pMenu(new CMenu(nullptr, L"", 1));
        p->_AjouteOptionMenuCtx_Export(pMenu.get());
        std::vector<STOption> v;
        for (int i = 0; i < pMenu->nGetNbOption(); ++i)
            if (!pMenu->pclGetOption(i)->bEstSeparateur())
                v.push_back({pMenu->pclGetOption(i)->wGetID(), pMenu->pclGetOption(i)->nGetEtat() == COptionMenu::ETAT_GRISE});
        EXPECT_EQ(v, c.tabExports);
    }
}

// The chart: offered with a visible numeric column on a table that is not
// rotated; it opens "KorvanGrapheAutoTable" through the machine with the
// table's full name only once the window library is loaded.
TEST_F(TableMenuCtx, ChartWindowNeedsTheLibrary) {
    std::vector<VS> tabAppels;
    m_vm.EnregistreFonction(1, 1, [&](const std::vector<std::wstring>& a, CAny*) {
        tabAppels.push_back(a);
        return 1;
    });
    PTableMenu pTexte = pTableMenu({2}, {L"a"});
    EXPECT_FALSE(pTexte->_bExportGRFPossible());
    PTableMenu p = pTableMenu({2}, {L"1"});
    CSaisie* pclSaisie = dynamic_cast<CSaisie*>(p->pclGetColonneByCreateOrder(0)->pclGetChamp());
    ASSERT_NE(pclSaisie, nullptr);
    pclSaisie->SetTypeSaisie(TYPESAISIE_NUMERIQUE);
    p->piVM = &m_vm;
    ASSERT_TRUE(p->_bExportGRFPossible());
    p->SetModeRotation90(true);
    EXPECT_FALSE(p->_bExportGRFPossible());
    p->SetModeRotation90(false);
    p->SetFaaDesactive(CBitOptionFaa(8, 0));
    EXPECT_FALSE(p->_bExportGRFPossible());
    p->SetFaaDesactive(CBitOptionFaa(0, 0));

    // Without the library: nothing opens.
    EXPECT_TRUE(p->vbGestionMenuCtxAuto(31922));
    EXPECT_TRUE(tabAppels.empty());
    m_vm.EnregistreBibliothequeRessource(L"RT_KVL", 6812);
    EXPECT_TRUE(p->vbGestionMenuCtxAuto(31922));
    CTString sNom;
    p->GetNomComplet(sNom);
    EXPECT_EQ(tabAppels, (std::vector<VS>{{L"KorvanGrapheAutoTable", W(sNom)}}));
}

// The column visibility submenu lists the titled columns, ticked when
// visible; a command toggles one, never the last visible.
TEST_F(TableMenuCtx, ColumnVisibilityRefusesToHideTheLast) {
    PTableMenu p = pTableMenu({2, 2, 2}, {L"a\tb\tc"});
    p->pclGetColonneByCreateOrder(2)->SetTitre(L"");
    std::unique_ptr<CMenu, LacheMenu> pMenu(new CMenu(nullptr, L"", 1));
    p->_AddMenuCtxChoixColonnes(pMenu.get());
    ASSERT_EQ(pMenu->nGetNbOption(), 1);
    CMenu* pSous = pMenu->pclGetOption(0)->vpclGetMenu();
    ASSERT_NE(pSous, nullptr);
    ASSERT_EQ(pSous->nGetNbOption(), 2);
    EXPECT_EQ(pSous->pclGetOption(1)->wGetID(), 30001);
    EXPECT_EQ(W(pSous->pclGetOption(1)->sGetLibelle()), L"T1");
    EXPECT_TRUE(pSous->pclGetOption(1)->bEstCochee());
    EXPECT_TRUE(p->vbGestionMenuCtxAuto(30000));
    EXPECT_TRUE(p->vbGestionMenuCtxAuto(30001));
    EXPECT_FALSE(p->pclGetColonneByCreateOrder(0)->bIsVisible());
    EXPECT_FALSE(p->pclGetColonneByCreateOrder(1)->bIsVisible());
    EXPECT_FALSE(p->InverseVisibiliteColonne(2, nullptr));
    EXPECT_TRUE(p->pclGetColonneByCreateOrder(2)->bIsVisible());
    EXPECT_TRUE(p->InverseVisibiliteColonne(0, nullptr));
    EXPECT_TRUE(p->pclGetColonneByCreateOrder(0)->bIsVisible());
}

// A column whose edit control's setting is "<NO CONTEXT MENU>" (any case)
// opens nothing and the call counts as handled; another column goes on to
// the common handling (no window here: nothing opens, not handled).
TEST_F(TableMenuCtx, NoContextMenuColumnOpensNothing) {
    PTableMenu p = pTableMenu({2, 2}, {L"a\tb"});
    p->pclGetColonneByCreateOrder(0)->SetLargeurColEcr(60);
    p->pclGetColonneByCreateOrder(1)->SetLargeurColEcr(60);
    p->SetDimention_NoWindowCall(400, 300);
    p->SetDimentionInt_NoWindowCall(400, 300);
    p->_InitLayout();
    p->_InitScrollView();
    p->TraiteOnSize(p->nGetLargeur(), p->nGetHauteur());
    CAny v;
    SetCAnyTexte(&v, L"<no context menu>");
    p->pclGetColonneByCreateOrder(1)->pclGetChamp()->xSet_PropMenuContextuel(v, nullptr);
    tagRECT rcLigne{}, rcCol0{}, rcCol1{};
    p->GetRectAffichageTable(0, &rcLigne);
    p->GetRectColonneEx(0, &rcCol0, 0);
    p->GetRectColonneEx(1, &rcCol1, 0);
    const int y = (rcLigne.top + rcLigne.bottom) / 2;
    EXPECT_TRUE(p->bOuvertureMenuContextuel((rcCol1.left + rcCol1.right) / 2, y, 0));
    EXPECT_EQ(p->nGetColMenuContextuel(), 1);
    EXPECT_EQ(p->nGetLigneMenuContextuel(), 0);
    EXPECT_FALSE(p->bOuvertureMenuContextuel((rcCol0.left + rcCol0.right) / 2, y, 0));
    EXPECT_EQ(p->nGetColMenuContextuel(), 0);
}

// The title menu of a searchable text column: search, the filter submenu
// (text comparisons, a separator, the negations), cancel filter, remember
// filters, then, only when opened on the magnifier (zone 5), the column's
// first values; remember sort, copy column and multiline follow. From a
// header group only cancel filter. A numeric column gets the comparisons
// and "different" alone.
TEST_F(TableMenuCtx, ColumnTitleMenuAndTheEqualToValuesOfZone5) {
    PTableMenu p = pTableMenu({2, 2}, {L"a\t1", L"b\t2"});
    p->SetActionPossible(1);
    for (int i = 0; i < 2; ++i) {
        p->pclGetColonneByCreateOrder(i)->SetEstTriable(true);
        p->pclGetColonneByCreateOrder(i)->SetRechercheAutorisee(true);
    }
    ASSERT_TRUE(p->_bPictoRecherche(0));
    auto Ids = [](CMenu* pclMenu) {
        std::vector<int> v;
        for (int i = 0; pclMenu && i < pclMenu->nGetNbOption(); ++i)
            v.push_back(pclMenu->pclGetOption(i)->bEstSeparateur() ? SEP : pclMenu->pclGetOption(i)->wGetID());
        return v;
    };
    for (int nZone : {3, 5}) {
        SCOPED_TRACE(nZone);
        p->SetIndiceColMenuContextuel(0);
        std::unique_ptr<CMenu, LacheMenu> pMenu(new CMenu(nullptr, L"", 1));
        p->_AjouteOptionMenu_TitreColonne(pMenu.get(), nZone);
        std::vector<int> tabAttendu{31974, 31975, 31976, 32036};
        if (nZone == 5) tabAttendu.insert(tabAttendu.end(), {SEP, 29900, 29901});
        tabAttendu.insert(tabAttendu.end(), {SEP, 32037, 32052, 32054, SEP, 30000});
        EXPECT_EQ(Ids(pMenu.get()), tabAttendu);
        ASSERT_GE(pMenu->nGetNbOption(), 2);
        EXPECT_EQ(Ids(pMenu->pclGetOption(1)->vpclGetMenu()),
                  (std::vector<int>{31978, 31979, 31980, 31981, 32048, SEP, 31982, 31983, 31984, 31985}));
    }
    p->SetMenuCtxDepuisGroupeEntete(true);
    std::unique_ptr<CMenu, LacheMenu> pGroupe(new CMenu(nullptr, L"", 1));
    p->_AjouteOptionMenu_TitreColonne(pGroupe.get(), 3);
    EXPECT_EQ(Ids(pGroupe.get()), std::vector<int>{31976});

    CSaisie* pclSaisie = dynamic_cast<CSaisie*>(p->pclGetColonneByCreateOrder(1)->pclGetChamp());
    ASSERT_NE(pclSaisie, nullptr);
    pclSaisie->SetTypeSaisie(TYPESAISIE_NUMERIQUE);
    p->SetIndiceColMenuContextuel(1);
    std::unique_ptr<CMenu, LacheMenu> pNum(new CMenu(nullptr, L"", 1));
    p->_AjouteOptionMenu_TitreColonne(pNum.get(), 3);
    ASSERT_GE(pNum->nGetNbOption(), 2);
    EXPECT_EQ(Ids(pNum->pclGetOption(1)->vpclGetMenu()), (std::vector<int>{31978, 31986, 31987, 31988, 31989, 31982}));
}

}  // namespace essai_table_menu_ctx
