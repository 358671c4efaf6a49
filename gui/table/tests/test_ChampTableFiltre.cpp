// The table's user filters: setting and removing filters over the saved
// rows, the sort coming back, the equal-to and check-box menus, the filter
// input opened from a title or from the menu, rows changed while filtered,
// and the two-bounds command answered by the dialog used without the
// window library, or by the library's window through the machine.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <functional>
#include <string>
#include <vector>

#include "gui/menu/Menu.h"
#include "gui/menu/OptionMenu.h"
#include "gui/table/FiltreTable.h"
#include "gui/table/tests/TableEssai.h"
#include <filesystem>
#include <fstream>

#include "base/errors/XError.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/ChampImage.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

#define KV_FONCTIONS_OUVERTURES KV_LOOPERS_PATH
#include "gui/fonctions/tests/FonctionsEssai.h"

namespace test_champ_table_filtre {

using kvtableessai::PTable;
using kvtableessai::pTable;

// The column's cells as texts, in row order.
std::vector<std::wstring> Colonne(CChampTable& t, int nCol) {
    std::vector<std::wstring> tab;
    for (long i = 0; i < t.nGetNbElement(); ++i) {
        const CAny* p = t.pclGetCellValueConst(nCol, i, false);
        CTString s;
        if (p) {
            CAny clTravail;
            int nOk = 0;
            const wchar_t* psz = pszGetCSTRFromCAnyRC(*p, &clTravail, &nOk);
            tab.emplace_back(psz ? psz : L"");
        } else {
            tab.emplace_back(L"<none>");
        }
    }
    return tab;
}

CAny Texte(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}

struct LacheMenu {
    void operator()(CMenu* p) const { p->vRelease(); }
};

// A filter hides the rows that fail it and keeps them all; removing the
// last one brings every row back, in the former order when nothing is
// sorted, sorted again on the sorted column otherwise (a row added while
// filtered included).
TEST(ChampTableFiltre, PoseEtRetraitRendentLesLignesEtLeTri) {
    PTable p = pTable(2, {L"b\t2", L"a\t1", L"c\t3", L"ab\t4"});
    p->ActiveFiltreUtilisateur(0, CFiltreTable::FILTRE_CONTIENT, Texte(L"a"));
    EXPECT_TRUE(p->vbFiltrageUser());
    EXPECT_EQ(p->vnGetTypeFiltreUserCol(0), CFiltreTable::FILTRE_CONTIENT);
    EXPECT_EQ(p->vnGetTypeFiltreUserCol(1), 0);
    EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"a", L"ab"}));
    EXPECT_EQ(p->nGetNbLigneSauve(), 4);
    p->DesactiveFiltreUtilisateur(0);
    EXPECT_FALSE(p->vbFiltrageUser());
    EXPECT_FALSE(p->bTableValeurSauveRemplie());
    EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"b", L"a", L"c", L"ab"}));

    // Sorted: the rows come back sorted, the row added meanwhile too.
    p->CChampTable::OnTrieColTableFromUser(0, 0);  // a title click, descending
    ASSERT_EQ(p->nGetColTriee(), 0);
    EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"c", L"b", L"ab", L"a"}));
    p->ActiveFiltreUtilisateur(0, CFiltreTable::FILTRE_COMMENCE, Texte(L"A"));
    EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"ab", L"a"}));
    p->xnTableAjoute_55(L"aa\t5", 0x80);
    EXPECT_EQ(p->nGetNbLigneSauve(), 5);
    p->ActiveFiltreUtilisateur(1, CFiltreTable::FILTRE_DIFFERENT, Texte(L"4"));
    EXPECT_EQ(Colonne(*p, 0).size(), 2u);
    p->DesactiveTousFiltreUtilisateur();
    EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"c", L"b", L"ab", L"aa", L"a"}));
    // A bad column or type sets nothing; removing a filter never set does nothing.
    p->ActiveFiltreUtilisateur(7, CFiltreTable::FILTRE_EGAL, Texte(L"a"));
    p->ActiveFiltreUtilisateur(0, 12345, Texte(L"a"));
    p->DesactiveFiltreUtilisateur(-1);
    EXPECT_FALSE(p->vbFiltrageUser());
    EXPECT_EQ(p->nGetNbElement(), 5);
}

// The equal-to submenu: a separator, then at most ten distinct values in
// order of first appearance, none holding a line break; choosing the n-th
// filters on the raw value at that position.
TEST(ChampTableFiltre, EgalAuxDixPremieresValeurs) {
    PTable p = pTable(1, {L"k", L"b", L"k", L"a", L"", L"c", L"d", L"b", L"e", L"f", L"g", L"h", L"i", L"j", L"z"});
    // A value holding a line break is not offered.
    CTableauAnyLocal tab(1);
    tab[0] = Texte(L"x\ny");
    p->vxnTableInsere(tab, 1, 0);
    std::vector<std::wstring> tabValeurs;
    p->_GetNPremiereValeurUnique(0, tabValeurs, 10, 1);
    EXPECT_EQ(tabValeurs,
              (std::vector<std::wstring>{L"k", L"b", L"a", L"c", L"d", L"e", L"f", L"g", L"h", L"i"}));
    std::unique_ptr<CMenu, LacheMenu> pMenu(new CMenu(nullptr, L"", 1));
    pMenu->pclAjouteOption(L"avant", 1, 99, 0, false);
    p->_AjouteOptionFiltreEgalVal(pMenu.get(), 0);
    ASSERT_EQ(pMenu->nGetNbOption(), 12);
    EXPECT_TRUE(pMenu->pclGetOption(1)->bEstSeparateur());
    for (int i = 0; i < 10; ++i) {
        const COptionMenu* pcl = pMenu->pclGetOption(2 + i);
        EXPECT_EQ(pcl->wGetID(), 29900 + i);
        const std::wstring sLibelle(pcl->sGetLibelle().pszGet() ? pcl->sGetLibelle().pszGet() : L"");
        EXPECT_NE(sLibelle.find(tabValeurs[static_cast<size_t>(i)]), std::wstring::npos) << i;
    }
    p->SetColonneMenuCtx(0);
    p->_CMD_MenuFiltre_EgalVal(29901);  // "b"
    EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"b", L"b"}));
    p->_CMD_MenuFiltre_EgalVal(29999);  // outside the options: nothing
    EXPECT_EQ(p->nGetNbElement(), 2);
    p->_CMD_MenuFiltre_EgalVal(32048);  // equal to the empty text: the rows without text
    EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L""}));
    EXPECT_EQ(p->vnGetTypeFiltreUserCol(0), CFiltreTable::FILTRE_EGAL);
    // An empty column offers nothing.
    PTable pVide = pTable(1, {L"", L""});
    std::unique_ptr<CMenu, LacheMenu> pMenuVide(new CMenu(nullptr, L"", 1));
    pVide->_AjouteOptionFiltreEgalVal(pMenuVide.get(), 0);
    EXPECT_EQ(pMenuVide->nGetNbOption(), 0);
}

// A check box column: a submenu of two options filtering on "1" and "0",
// the one in force ticked.
TEST(ChampTableFiltre, InterrupteurUnEtZero) {
    PTable p = pTable(1, {L"a", L"b", L"c"});
    ASSERT_NE(p->ColonneAjoute(L"COCHE", CColonneDeTable::TYPE_INTERRUPTEUR), nullptr);
    // A column empties the table: rows again with the box's values.
    for (const wchar_t* psz : {L"a\t1", L"b\t0", L"c\t1"}) p->xnTableAjoute_55(psz, 0x80);
    ASSERT_EQ(p->nGetNbElement(), 3);
    p->SetColonneMenuCtx(1);
    p->_CMD_MenuFiltre_EgalVal(29900);
    EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"a", L"c"}));
    std::unique_ptr<CMenu, LacheMenu> pMenu(new CMenu(nullptr, L"", 1));
    p->_AjouteOptionFiltreEgalVal(pMenu.get(), 1);
    ASSERT_EQ(pMenu->nGetNbOption(), 1);
    EXPECT_EQ(pMenu->pclGetOption(0)->wGetID(), 31975);
    CMenu* pSous = pMenu->pclGetOption(0)->vpclGetMenu();
    ASSERT_NE(pSous, nullptr);
    ASSERT_EQ(pSous->nGetNbOption(), 2);
    EXPECT_EQ(pSous->pclGetOption(0)->wGetID(), 29900);
    EXPECT_EQ(pSous->pclGetOption(1)->wGetID(), 29901);
    EXPECT_TRUE(pSous->pclGetOption(0)->bEstCochee());
    EXPECT_FALSE(pSous->pclGetOption(1)->bEstCochee());
    const std::wstring sLibelle(pSous->pclGetOption(0)->sGetLibelle().pszGet());
    EXPECT_NE(sLibelle.find(L"\t\u2611"), std::wstring::npos);
    p->_CMD_MenuFiltre_EgalVal(29901);
    EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"b"}));
}

// Clearing the filter input: opened from the filtered column's title it
// removes the filter; opened from the menu it filters on the empty value.
TEST(ChampTableFiltre, EffacerLaSaisieTitreOuMenu) {
    PTable p = pTable(1, {L"abc", L"xyz", L"bcd"});
    p->ActiveFiltreUtilisateur(0, CFiltreTable::FILTRE_CONTIENT, Texte(L"bc"));
    ASSERT_EQ(p->nGetNbElement(), 2);
    STPosLoupe stPos;
    stPos.nColonne = 0;
    p->_GestionClicSurPictoRechercheOuFiltre(stPos);
    ASSERT_TRUE(p->bModeRecherche());
    EXPECT_EQ(p->nGetModeLoupeEffectif(), CFiltreTable::FILTRE_CONTIENT);
    p->SetTexteRechercheLoupe(L"y");
    p->_vGestionSaisieFiltrage(stPos, 0, 0);
    EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"xyz"}));
    p->SetTexteRechercheLoupe(L"");
    p->_vGestionSaisieFiltrage(stPos, 0, 0);
    EXPECT_EQ(p->vnGetTypeFiltreUserCol(0), 0);
    EXPECT_EQ(p->nGetNbElement(), 3);
    p->_DesactiveModeRecherche();

    // From the menu: the column's filter goes, the input opens on the type,
    // and the empty input is a filter on the empty value.
    p->ActiveFiltreUtilisateur(0, CFiltreTable::FILTRE_CONTIENT, Texte(L"x"));
    p->SetColonneMenuCtx(0);
    p->_CMD_MenuFiltre(CFiltreTable::FILTRE_COMMENCE);
    EXPECT_TRUE(p->bSaisieFiltreDepuisMenu());
    ASSERT_TRUE(p->bModeRecherche());
    EXPECT_EQ(p->vnGetTypeFiltreUserCol(0), 0);
    p->SetTexteRechercheLoupe(L"");
    p->_vGestionSaisieFiltrage(stPos, 0, 0);
    EXPECT_EQ(p->vnGetTypeFiltreUserCol(0), CFiltreTable::FILTRE_COMMENCE);
    EXPECT_EQ(p->nGetNbElement(), 3);
    // Equal from the menu applies at once; cancelling clears the menu mark.
    p->_CMD_MenuFiltre(CFiltreTable::FILTRE_EGAL);
    EXPECT_EQ(p->vnGetTypeFiltreUserCol(0), CFiltreTable::FILTRE_EGAL);
    p->_CMD_MenuAnnulerFiltre();
    EXPECT_FALSE(p->bSaisieFiltreDepuisMenu());
    EXPECT_FALSE(p->vbFiltrageUser());
    EXPECT_FALSE(p->bModeRecherche());
}

// Rows changed, deleted and emptied while filtered: a changed row keeps its
// place among the saved rows, a deleted one is gone when the filter goes,
// and emptying the table takes the hidden rows too.
TEST(ChampTableFiltre, LignesModifieesPendantLeFiltre) {
    PTable p = pTable(2, {L"r0\tx", L"r1\ty", L"r2\tx", L"r3\ty", L"r4\tx"});
    p->ActiveFiltreUtilisateur(1, CFiltreTable::FILTRE_EGAL, Texte(L"x"));
    ASSERT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"r0", L"r2", L"r4"}));
    p->xnTableModifie_55(L"R2\tx", 1, 0);  // the shown row 1 is r2
    EXPECT_EQ(p->_FiltreUser_nGetNumLigneSauveFromAff(1), 2);
    p->TableSupprime(0);  // r0
    EXPECT_EQ(p->nGetNbLigneSauve(), 4);
    // A changed cell that no longer passes stays shown until the next refill.
    p->SetPropValeurCellule(1, 1, Texte(L"y"));
    p->_MAJContenuSelonFiltre();
    EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"R2"}));
    p->DesactiveFiltreUtilisateur(1);
    EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"r1", L"R2", L"r3", L"r4"}));
    EXPECT_EQ(Colonne(*p, 1), (std::vector<std::wstring>{L"y", L"x", L"y", L"y"}));

    p->ActiveFiltreUtilisateur(0, CFiltreTable::FILTRE_EGAL, Texte(L"r1"));
    ASSERT_EQ(p->nGetNbElement(), 1);
    p->ListeSupprimeTout();
    p->xnTableAjoute_55(L"r9\tz", 0x80);
    p->DesactiveTousFiltreUtilisateur();
    EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"r9"}));
    // A table destroyed while filtered frees its hidden rows (ASan tells).
    p->ActiveFiltreUtilisateur(0, CFiltreTable::FILTRE_EGAL, Texte(L"none"));
    EXPECT_EQ(p->nGetNbElement(), 0);
    EXPECT_EQ(p->nGetNbLigneSauve(), 1);
}

// The two-bounds command without the window library: the dialog's answer
// "low<TAB>high" becomes a between-bounds filter.
TEST(ChampTableFiltre, Entre2BornesParLeDialogue) {
    PTable p = pTable(1, {L"b", L"d", L"f", L"c"});
    p->SetColonneMenuCtx(0);
    static std::wstring s_sBas, s_sHaut;
    static bool s_bAccepte = true;
    CChampTable::s_pfnAvantDialogueEntre2Bornes = [](QDialog* pDlg) {
        QTimer::singleShot(0, pDlg, [pDlg]() {
            pDlg->findChild<QLineEdit*>(QStringLiteral("bas"))->setText(QString::fromStdWString(s_sBas));
            pDlg->findChild<QLineEdit*>(QStringLiteral("haut"))->setText(QString::fromStdWString(s_sHaut));
            if (s_bAccepte)
                pDlg->accept();
            else
                pDlg->reject();
        });
    };
    s_sBas = L"c", s_sHaut = L"e";
    p->_CMD_MenuFiltreEntre2Bornes();
    EXPECT_EQ(p->vnGetTypeFiltreUserCol(0), CFiltreTable::FILTRE_ENTRE_BORNES);
    EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"d", L"c"}));
    CTString sDescription;
    p->GetDescriptionFiltreEnCours(&sDescription);
    EXPECT_NE(std::wstring(sDescription.pszGet()).find(L"c\te"), std::wstring::npos);
    // Cancelled: nothing changes.
    s_bAccepte = false;
    p->_CMD_MenuFiltreEntre2Bornes();
    EXPECT_EQ(p->nGetNbElement(), 2);
    CChampTable::s_pfnAvantDialogueEntre2Bornes = nullptr;
    s_bAccepte = true;
}

// ---------------------------------------------------------------------------
// The two-bounds window of the window library, through the machine

// The machine stand-in serves a fixture window under the library's names
// (a side table of a folder of this test naming the loopers' window); the
// machine's Ouvre (component 1, function 1) loads the window it is asked
// for, opens it modally, lets the test's answer give the window's return
// value, and closes it.
class ChampTableFiltreFenetre : public kvfonctionsessai::CFonctionsEssai {
protected:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChamp);
        m_sDossier = ::testing::TempDir() + "kv_filtre_entre2bornes_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_sDossier);
        std::filesystem::create_directories(m_sDossier);
        std::filesystem::copy_file(std::string(KV_LOOPERS_PATH) + "/FEN_ZoneRepetee.kvw", m_sDossier + "/fen.kvw");
        m_vm.EnregistreFonction(1, 1, [this](const std::vector<std::wstring>& a, CAny* p) { return nOuvre(a, p); });
        CChampTable::s_pfnAvantDialogueEntre2Bornes = [](QDialog* pDlg) {
            ++s_nDialogues;
            QTimer::singleShot(0, pDlg, [pDlg]() { pDlg->reject(); });
        };
        s_nDialogues = 0;
    }
    void TearDown() override {
        CChampTable::s_pfnAvantDialogueEntre2Bornes = nullptr;
        CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
        CFonctionsEssai::TearDown();
        std::error_code e;
        std::filesystem::remove_all(m_sDossier, e);
    }
    // The windows the machine knows, by name (none: an empty side table).
    void Fenetres(const std::vector<const wchar_t*>& tabNoms) {
        std::ofstream f(m_sDossier + "/elements.tsv", std::ios::trunc);
        for (const wchar_t* psz : tabNoms) {
            const std::wstring s(psz);
            f << "element\t" << std::string(s.begin(), s.end()) << "\t2\tfen.kvw\t4b56000000001000\n";
        }
        f.close();
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeElementsCompiles(m_sDossier, sErreur)) << sErreur;
    }
    // The controls of the window: the image by hand, the others from the
    // factory.
    static CChamp* pclCreeChamp(int nId) {
        CChamp* pcl = nullptr;
        if (nId != 8) {
            void* p = nullptr;
            if (CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(nId), &p) < 0 || !p) return nullptr;
            return dynamic_cast<CChamp*>(static_cast<CObjet*>(p));
        }
        pcl = new CChampImage();
        if (pcl->hResInit() < 0) {
            static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
            return nullptr;
        }
        return pcl;
    }
    // The machine's Ouvre.
    int nOuvre(const std::vector<std::wstring>& a, CAny* p) {
        m_appels.push_back(a);
        if (a.empty()) return 0;
        CFenPrincipale* pcl = nullptr;
        try {
            pcl = CComposanteOBJ::_xpclsChargeFen(&m_vm, a[0].c_str(), nullptr, nullptr, 0, 0);
            if (!pcl) return 0;
            m_clModule.SetOuvertureFenetreEnCours(true);
            CComposanteOBJ::sOuvreApresChargement(&m_clModule, pcl, 0, nullptr, &m_vm, CFenPrincipale::eOuvreModale);
        } catch (const CXError& e) {
            ADD_FAILURE() << "the window did not open: " << e.nGetUserErrorCode();
            if (pcl) pcl->nRelease();
            return 0;
        }
        m_modales.push_back(pcl->bOuvertModal());
        const std::wstring sRetour = m_sReponse;
        if (pcl->bVivant()) pcl->Ferme(&m_clModule);
        pcl->nRelease();
        SetCAnyTexte(p, sRetour.c_str());
        return 1;
    }
    // A table of one time column (mask "HH:MM", stored as "HHMM") whose
    // context menu was opened on it.
    PTable Table() {
        PTable p = pTable(1, {L"0830", L"0915", L"1200", L"1430"});
        auto* pclSaisie = dynamic_cast<CSaisie*>(p->pclGetColonneByCreateOrder(0)->pclGetChamp());
        EXPECT_NE(pclSaisie, nullptr);
        if (pclSaisie) {
            pclSaisie->SetTypeSaisie(TYPESAISIE_HEURE);
            pclSaisie->vSetMasqueGenerator(Texte(L"HH:MM"));
            pclSaisie->_SetFormatMemorise(L"HHMM");
        }
        p->SetColonneMenuCtx(0);
        return p;
    }

    static inline int s_nDialogues = 0;
    std::string m_sDossier;
    std::wstring m_sReponse;
    std::vector<std::vector<std::wstring>> m_appels;
    std::vector<bool> m_modales;
};

// The library loaded and the window known: the English name first, else
// the French one, opened modally with its name, the column's mask and its
// stored format; "low<TAB>high" becomes a between-bounds filter, an empty
// answer (cancelled) sets nothing. Without the library, or with neither
// window, the dialog answers instead and the machine is not asked.
TEST_F(ChampTableFiltreFenetre, Entre2BornesParLaFenetreDeLaBibliotheque) {
    // The library is not there yet: the dialog.
    Fenetres({L"KORVANFAA_BETWEEN2BOUNDS"});
    {
        PTable p = Table();
        p->_CMD_MenuFiltreEntre2Bornes();
        EXPECT_EQ(s_nDialogues, 1);
        EXPECT_TRUE(m_appels.empty());
        EXPECT_FALSE(p->vbFiltrageUser());
    }
    m_vm.EnregistreBibliothequeRessource(L"RT_KVL", 6812);
    const struct {
        std::vector<const wchar_t*> tabFenetres;
        const wchar_t* pszFenetre;  // the window opened, null: the dialog
    } tabCas[] = {
        {{L"KORVANFAA_BETWEEN2BOUNDS", L"KORVANFAA_ENTRE2BORNES"}, L"KORVANFAA_BETWEEN2BOUNDS"},
        {{L"KORVANFAA_ENTRE2BORNES"}, L"KORVANFAA_ENTRE2BORNES"},
        {{}, nullptr},
    };
    for (const auto& c : tabCas) {
        SCOPED_TRACE(c.pszFenetre ? QString::fromWCharArray(c.pszFenetre).toStdString() : std::string("dialog"));
        Fenetres(c.tabFenetres);
        m_appels.clear();
        m_modales.clear();
        s_nDialogues = 0;
        PTable p = Table();
        m_sReponse = L"0900\t1300";
        p->_CMD_MenuFiltreEntre2Bornes();
        if (!c.pszFenetre) {
            EXPECT_TRUE(m_appels.empty());
            EXPECT_EQ(s_nDialogues, 1);
            EXPECT_FALSE(p->vbFiltrageUser());
            continue;
        }
        EXPECT_EQ(s_nDialogues, 0);
        ASSERT_EQ(m_appels.size(), 1u);
        EXPECT_EQ(m_appels[0], (std::vector<std::wstring>{c.pszFenetre, L"HH:MM", L"HHMM"}));
        EXPECT_EQ(m_modales, std::vector<bool>{true});
        EXPECT_EQ(p->vnGetTypeFiltreUserCol(0), CFiltreTable::FILTRE_ENTRE_BORNES);
        EXPECT_EQ(Colonne(*p, 0), (std::vector<std::wstring>{L"0915", L"1200"}));
        CTString sDescription;
        p->GetDescriptionFiltreEnCours(&sDescription);
        EXPECT_NE(std::wstring(sDescription.pszGet()).find(L"0900\t1300"), std::wstring::npos);
        // Cancelled on a table not filtered: nothing is set.
        p->DesactiveTousFiltreUtilisateur();
        m_sReponse.clear();
        p->_CMD_MenuFiltreEntre2Bornes();
        EXPECT_EQ(m_appels.size(), 2u);
        EXPECT_FALSE(p->vbFiltrageUser());
        EXPECT_EQ(p->nGetNbElement(), 4);
    }
}

// Columns changed while a user filter hides rows: every row, hidden ones
// included, keeps its cells under their columns when the filter goes, and
// the filter follows its column (a filter on a deleted column goes with it,
// bringing its rows back).
TEST(ChampTableFiltre, ColonnesChangeesSousFiltreGardentLesCellules) {
    using kvtableessai::tabLignes;
    using kvtableessai::VS;
    const VS tabTout{L"a\t1\tx", L"b\t2\ty", L"c\t1\tz"};
    struct Cas {
        const char* pszNom;
        std::function<void(CChampTable&)> fnChange;
        VS tabFiltre;  // rows shown while the filter is on, after the change
        VS tabApres;   // every row once the filter goes
        int nColFiltre;  // the filter's column after the change
    };
    const std::vector<Cas> tabCas = {
        {"first column deleted", [](CChampTable& t) { t.ColonneSupprime(0); }, VS{L"1\tx", L"1\tz"},
         VS{L"1\tx", L"2\ty", L"1\tz"}, 0},
        {"last column deleted", [](CChampTable& t) { t.ColonneSupprime(2); }, VS{L"a\t1", L"c\t1"},
         VS{L"a\t1", L"b\t2", L"c\t1"}, 1},
        {"attribute added", [](CChampTable& t) { ASSERT_NE(t.vpclAjouteAttributRuptureOuZR(L"ATT", nullptr), nullptr); },
         VS{L"a\t1\tx\t", L"c\t1\tz\t"}, VS{L"a\t1\tx\t", L"b\t2\ty\t", L"c\t1\tz\t"}, 1},
        {"columns swapped", [](CChampTable& t) { t.TableEchangeColonne(0, 1); }, VS{L"1\ta\tx", L"1\tc\tz"},
         VS{L"1\ta\tx", L"2\tb\ty", L"1\tc\tz"}, 0},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        PTable p = pTable(3, {tabTout[0].c_str(), tabTout[1].c_str(), tabTout[2].c_str()});
        p->ActiveFiltreUtilisateur(1, CFiltreTable::FILTRE_EGAL, Texte(L"1"));
        ASSERT_EQ(p->nListeOccurrence(), 2);
        c.fnChange(*p);
        EXPECT_EQ(tabLignes(*p), c.tabFiltre);
        // The filter's column moved with its column.
        EXPECT_EQ(p->vnGetTypeFiltreUserCol(c.nColFiltre), CFiltreTable::FILTRE_EGAL);
        p->DesactiveTousFiltreUtilisateur();
        EXPECT_EQ(tabLignes(*p), c.tabApres);
    }
    // The filtered column itself deleted: the filter goes, every row is back.
    PTable p = pTable(3, {tabTout[0].c_str(), tabTout[1].c_str(), tabTout[2].c_str()});
    p->ActiveFiltreUtilisateur(1, CFiltreTable::FILTRE_EGAL, Texte(L"2"));
    ASSERT_EQ(p->nListeOccurrence(), 1);
    p->ColonneSupprime(1);
    EXPECT_FALSE(p->vbFiltrageUser());
    EXPECT_EQ(tabLignes(*p), (VS{L"a\tx", L"b\ty", L"c\tz"}));
    // A column inserted while every row is hidden empties the table, hidden
    // rows included.
    p = pTable(2, {L"a\t1", L"b\t2"});
    p->ActiveFiltreUtilisateur(1, CFiltreTable::FILTRE_EGAL, Texte(L"9"));
    ASSERT_EQ(p->nListeOccurrence(), 0);
    ASSERT_NE(p->ColonneInsere(L"N", 2, 0), nullptr);
    EXPECT_EQ(p->vnGetTypeFiltreUserCol(2), CFiltreTable::FILTRE_EGAL);
    p->DesactiveTousFiltreUtilisateur();
    EXPECT_EQ(p->nListeOccurrence(), 0);
}

}  // namespace test_champ_table_filtre
