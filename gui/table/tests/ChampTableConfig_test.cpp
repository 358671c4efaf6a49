// The user's configuration of a table in an open window, through the host's
// persistence service: the columns' widths, order and visibility saved at
// closing and put back at opening only when every saved value reads strictly
// and agrees with the table (a design that adds a column, a changed table
// width, two columns at one position, numbers that do not read or lie out of
// range); a hidden column whose initial visibility changed shows again; the
// sort, the remembered settings and the position and selection put back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/containers/HashBase.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/table/ChampTable.h"
#include "gui/table/ChampTableConfig.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostPersistance.h"

namespace test_champ_table_config {

using kvtableessai::CTableEssai;

// A table whose cell selection keeps the cells it is given.
class CTableConfig : public CTableEssai {
public:
    void vCelluleSelectPlus(int64_t nLigne, int nCol) override { _CelluleAjouteSelection(nLigne, nCol); }
    void SetSauvePosEtSel(bool b) { m_bRestaurePosEtSelection = b ? 1 : 0; }
    // The context-menu setting as a description leaves it.
    void ForceMenuContextuel(const wchar_t* psz) { m_sMenuContextuel.Set(psz); }
};

class ConfigTable : public kvchampessai::CFenetrePersistanceEssai {
protected:
    void SetUp() override {
        CFenetrePersistanceEssai::SetUp();
        m_pclFen->SetSauvePositionFenetre(false);
    }
    // Three edit columns C0, C1, C2 (100 wide) and five rows, saving its
    // configuration, in the open window.
    CTableConfig* pclTable(int nColonnes = 3) {
        auto* p = new CTableConfig();
        EXPECT_GE(p->hResInit(), 0);
        // A name of its own for each table of a test.
        p->SetName((L"TABLE_Config" + std::to_wstring(++m_nTables)).c_str());
        p->SetSaisieAuto(false);
        kvchampessai::PlaceChamp(p, 10, 10, 360, 220);
        p->SetQWID(0x7C00);
        for (int i = 0; i < nColonnes; ++i) EXPECT_NE(p->ColonneAjoute((L"C" + std::to_wstring(i)).c_str(), 2), nullptr);
        m_pclFen->vAddChampEx(p, 0);
        p->nRelease();
        EXPECT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        for (const wchar_t* psz : {L"d\t4", L"b\t2", L"e\t5", L"a\t1", L"c\t3"}) p->xnTableAjoute_55(psz, 0x80);
        return p;
    }
    int m_nTables = 0;
    static CColonneDeTable* Col(CChampTable* p, int i) { return p->pclGetColonneByCreateOrder(i); }
    static std::vector<int> Ordre(CChampTable* p) {
        std::vector<int> v;
        for (int i = 0; i < p->nGetNbColonneEtAttribut(); ++i) v.push_back(p->nGetNumColCreationFromNumAff(i));
        return v;
    }
    static std::vector<int> Largeurs(CChampTable* p) {
        std::vector<int> v;
        for (int i = 0; i < p->nGetNbColonneEtAttribut(); ++i) v.push_back(Col(p, i)->nGetLargeurCol96());
        return v;
    }
    // A value under a column's key.
    static void PersisteCol(CChampTable* p, int nCol, const wchar_t* pszNom, const wchar_t* pszValeur) {
        CTString sCle;
        p->_GetNomCleConfigurationColonne(nCol, sCle);
        p->SavePersistantUserValue(sCle.pszGet(), pszNom, pszValeur);
    }
    static std::wstring sPersisteCol(CChampTable* p, int nCol, const wchar_t* pszNom) {
        CTString sCle, s;
        p->_GetNomCleConfigurationColonne(nCol, sCle);
        if (!p->bReadPersistantUserValue(sCle.pszGet(), pszNom, &s)) return L"<absent>";
        return s.pszGet() ? s.pszGet() : L"";
    }
    // The user's changes: C1 180 wide, C2 shown first, C0 hidden.
    static void ChangeParLUtilisateur(CTableEssai* p) {
        Col(p, 1)->SetLargeurColAPIEtMaj(180, 0);
        p->AfficheDansLOrdre({2, 0, 1});
        CAny cl;
        SetCAnyBooleen(&cl, false);
        Col(p, 0)->xSet_PropVisible(cl, nullptr);
    }
    // Back to the design, as a new opening of the window finds it.
    static void RetourAuModele(CTableEssai* p) {
        p->vRestaureConfigurationEdition();
        p->AfficheDansLOrdre({0, 1, 2});
    }
};

// Saved at closing, under the table's and each column's keys; put back at
// opening.
TEST_F(ConfigTable, AllerRetourDesColonnes) {
    CTableConfig* p = pclTable();
    ChangeParLUtilisateur(p);
    p->vSauveConfigurationEnFermeture();
    CTString sCheckSum;
    p->_vCalcCheckSumConfiguration(sCheckSum);
    EXPECT_EQ(sPersiste(p, L"Checksum"), sCheckSum.pszGet());
    EXPECT_EQ(sPersiste(p, L"Largeur"), std::to_wstring(p->nGetLargeur()));
    EXPECT_EQ(sPersiste(p, L"Zoom"), L"100");
    EXPECT_EQ(sPersisteCol(p, 1, L"LargeurOuverture"), L"180");
    EXPECT_EQ(sPersisteCol(p, 1, L"LargeurInitiale"), L"100");
    EXPECT_EQ(sPersisteCol(p, 1, L"IndiceCreation"), L"1");
    EXPECT_EQ(sPersisteCol(p, 2, L"IndiceAffichageOuverture"), L"0");
    EXPECT_EQ(sPersisteCol(p, 0, L"VisibleOuverture"), L"0");
    EXPECT_EQ(sPersisteCol(p, 0, L"VisibleInitial"), L"1");
    // The columns' values in the order the table writes them.
    std::vector<std::wstring> tabNoms;
    auto bFinitParC1 = [](const std::wstring& s) { return s.size() > 3 && s.substr(s.size() - 3) == L"\\C1"; };
    for (const auto& e : kvhost::EcrituresPersistance())
        if (bFinitParC1(e.sCle) || bFinitParC1(e.sNom)) tabNoms.push_back(bFinitParC1(e.sCle) ? e.sNom : e.sCle);
    EXPECT_EQ(tabNoms, (std::vector<std::wstring>{L"IndiceAffichageOuverture", L"LargeurOuverture", L"LargeurInitiale",
                                                  L"IndiceCreation", L"LargeurRefAncrage", L"FixeAGaucheEnOuverture",
                                                  L"VisibleOuverture", L"VisibleInitial"}));

    RetourAuModele(p);
    ASSERT_EQ(Largeurs(p), (std::vector<int>{100, 100, 100}));
    ASSERT_TRUE(Col(p, 0)->bIsVisible());
    EXPECT_TRUE(p->_bValeurConfigurationValides());
    p->vRestaureConfigurationOuverture();
    EXPECT_EQ(Largeurs(p)[1], 180);
    EXPECT_EQ(Ordre(p), (std::vector<int>{2, 0, 1}));
    EXPECT_FALSE(Col(p, 0)->bIsVisible());
    EXPECT_TRUE(p->vbConfigurationModifie());
    p->vRestaureConfigurationEdition();
    EXPECT_FALSE(p->vbConfigurationModifie());

    // Flag 8 keeps the columns' values as they were; without the setting
    // nothing is put back.
    kvhost::EffacePersistance();
    p->vSauveConfigurationEnFermetureEx(8);
    EXPECT_EQ(sPersiste(p, L"Checksum"), L"<absent>");
}

// The saved configuration is refused as a whole: nothing is applied when the
// design or the saved values no longer agree.
TEST_F(ConfigTable, ValeursRefuseesEnBloc) {
    struct Cas {
        const char* pszNom;
        std::function<void(ConfigTable&, CTableConfig*)> fnChange;
    };
    auto Valeur = [](int nCol, const wchar_t* pszNom, const wchar_t* pszValeur) {
        return [=](ConfigTable&, CTableConfig* p) { PersisteCol(p, nCol, pszNom, pszValeur); };
    };
    const Cas tabCas[] = {
        {"a design that adds a column", [](ConfigTable&, CTableConfig* p) { p->ColonneAjoute(L"C3", 2); }},
        {"a design that changes an initial width", [](ConfigTable&, CTableConfig* p) { Col(p, 2)->SetLargeurInitialeColKV(90); }},
        {"the table's width changed", [](ConfigTable&, CTableConfig* p) { p->SetSize(p->nGetLargeur() - 20, p->nGetHauteur()); }},
        {"two columns at one position", Valeur(1, L"IndiceAffichageOuverture", L"0")},
        {"a position past the columns", Valeur(1, L"IndiceAffichageOuverture", L"3")},
        {"a negative position", Valeur(1, L"IndiceAffichageOuverture", L"-1")},
        {"an empty position", Valeur(1, L"IndiceAffichageOuverture", L"")},
        {"a position with a space", Valeur(1, L"IndiceAffichageOuverture", L" 2")},
        {"a width with a unit", Valeur(2, L"LargeurOuverture", L"150px")},
        {"a real width", Valeur(2, L"LargeurOuverture", L"150.0")},
        {"a width below the minimum", Valeur(2, L"LargeurOuverture", L"5")},
        {"a width past 65535", Valeur(2, L"LargeurOuverture", L"65536")},
        {"a width past 64 bits", Valeur(2, L"LargeurOuverture", L"99999999999999999999")},
        {"a hexadecimal creation index", Valeur(2, L"IndiceCreation", L"0x2")},
        {"another creation index", Valeur(2, L"IndiceCreation", L"1")},
        {"a reference width missing", [](ConfigTable&, CTableConfig* p) {
             CTString sCle;
             p->_GetNomCleConfigurationColonne(2, sCle);
             // (whichever order the store keeps its two names in)
             kvhost::SupprimePersistance(L"LargeurRefAncrage", sCle.pszGet());
             kvhost::SupprimePersistance(sCle.pszGet(), L"LargeurRefAncrage");
         }},
        {"a negative reference width", Valeur(2, L"LargeurRefAncrage", L"-4")},
        {"a visibility of 2", Valeur(2, L"VisibleOuverture", L"2")},
        {"a fixed state that is text", Valeur(2, L"FixeAGaucheEnOuverture", L"oui")},
        {"another checksum", [](ConfigTable&, CTableConfig* p) { Persiste(p, L"Checksum", L"12"); }},
        {"a checksum with a sign", [](ConfigTable&, CTableConfig* p) {
             CTString s;
             p->_vCalcCheckSumConfiguration(s);
             Persiste(p, L"Checksum", (L"+" + std::wstring(s.pszGet())).c_str());
         }},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        kvhost::EffacePersistance();
        CTableConfig* p = pclTable();
        Col(p, 1)->SetLargeurColAPIEtMaj(180, 0);
        Col(p, 2)->SetLargeurColAPIEtMaj(160, 0);
        p->AfficheDansLOrdre({2, 1, 0});
        p->vSauveConfigurationEnFermeture();
        RetourAuModele(p);
        c.fnChange(*this, p);
        const std::vector<int> tabLargeurs = Largeurs(p);
        EXPECT_FALSE(p->_bValeurConfigurationValides());
        p->vRestaureConfigurationOuverture();
        EXPECT_EQ(Largeurs(p), tabLargeurs);
        EXPECT_EQ(Ordre(p)[0], 0);
    }
}

// Accepted as they stand: the window restoring its own size lets another
// table width pass; a width at the column's minimum or at 65535.
TEST_F(ConfigTable, ValeursAcceptees) {
    struct Cas {
        const char* pszNom;
        const wchar_t* pszLargeur;
        int nAttendue;
        bool bFenetreSauveTaille;
    } const tabCas[] = {
        {"the window saves its size", L"150", 150, true},
        {"the minimum width", L"14", 14, false},
        {"the widest width", L"65535", 65535, false},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        kvhost::EffacePersistance();
        CTableConfig* p = pclTable();
        Col(p, 1)->SetLargeurMinEcr(14);
        p->vSauveConfigurationEnFermeture();
        PersisteCol(p, 1, L"LargeurOuverture", c.pszLargeur);
        m_pclFen->SetSauvePositionFenetre(c.bFenetreSauveTaille);
        if (c.bFenetreSauveTaille) p->SetSize(p->nGetLargeur() - 20, p->nGetHauteur());
        EXPECT_TRUE(p->_bValeurConfigurationValides());
        p->vRestaureConfigurationOuverture();
        EXPECT_EQ(Col(p, 1)->nGetLargeurCol96(), c.nAttendue);
        m_pclFen->SetSauvePositionFenetre(false);
    }
}

// A column the user hid stays hidden, unless the design changed its initial
// visibility since; the last visible column is never hidden.
TEST_F(ConfigTable, ColonneMasqueeSelonVisibiliteInitiale) {
    for (bool bInitialeChangee : {false, true}) {
        SCOPED_TRACE(bInitialeChangee);
        kvhost::EffacePersistance();
        CTableConfig* p = pclTable();
        CAny cl;
        SetCAnyBooleen(&cl, false);
        Col(p, 2)->xSet_PropVisible(cl, nullptr);
        p->vSauveConfigurationEnFermeture();
        SetCAnyBooleen(&cl, true);
        Col(p, 2)->xSet_PropVisible(cl, nullptr);
        if (bInitialeChangee) {
            SetCAnyBooleen(&cl, false);
            Col(p, 2)->xSet_PropVisibleInitial(cl, nullptr);
        }
        p->vRestaureConfigurationOuverture();
        EXPECT_EQ(Col(p, 2)->bIsVisible(), bInitialeChangee);
    }
    kvhost::EffacePersistance();
    CTableConfig* p = pclTable();
    p->vSauveConfigurationEnFermeture();
    for (int i = 0; i < 3; ++i) PersisteCol(p, i, L"VisibleOuverture", L"0");
    p->vRestaureConfigurationOuverture();
    int nVisibles = 0;
    for (int i = 0; i < 3; ++i) nVisibles += Col(p, i)->bIsVisible() ? 1 : 0;
    EXPECT_EQ(nVisibles, 1);
}

// The checksum: the control's base, the context-menu setting unless merged
// with the automatic menu, the growing column, 236 when rotated.
TEST_F(ConfigTable, Checksum) {
    CTableConfig* p = pclTable();
    const uint32_t nBase = static_cast<uint32_t>(p->_nGetBaseCheckSumConfiguration());
    struct Cas {
        const wchar_t* pszMenu;
        int nGrowing;
        bool bRotation;
        uint32_t nAjout;
    } const tabCas[] = {
        {L"", -1, false, 0},
        {L"MENU_Perso", -1, false, dwHashValT(L"MENU_Perso")},
        {L"+MENU_Perso", -1, false, 0},
        {L"MENU_Perso+", -1, false, 0},
        {L"", 2, false, 2},
        {L"", -1, true, 236},
    };
    for (const Cas& c : tabCas) {
        p->ForceMenuContextuel(c.pszMenu);
        p->ForceColonneExtensible(c.nGrowing);
        p->SetModeRotation90(c.bRotation);
        CTString s;
        p->_vCalcCheckSumConfiguration(s);
        EXPECT_EQ(std::wstring(s.pszGet()), std::to_wstring(static_cast<int32_t>(nBase + c.nAjout))) << c.pszMenu;
    }
    p->ForceColonneExtensible(-1);
    p->SetModeRotation90(false);
}

// The sort and the remembered settings: stored at closing when remembered,
// a stored whole number overriding the design's setting at opening.
TEST_F(ConfigTable, TriEtReglagesMemorises) {
    CTableConfig* p = pclTable();
    CAny cl;
    SetCAnyBooleen(&cl, true);
    p->xSet_PropMemoriseTriFaa(cl, nullptr);
    EXPECT_EQ(sPersiste(p, L"MemoriseTriFaa"), L"1");
    p->CChampTable::OnTrieColTableFromUser(0, 0);
    p->vSauveConfigurationEnFermeture();
    EXPECT_EQ(sPersiste(p, L"ColonneTrieesFaa"), L"-C0");
    EXPECT_EQ(sPersiste(p, L"FiltreFaa"), L"<absent>");

    // A new opening: rows in another order, the design's setting off.
    p->ListeSupprimeTout();
    for (const wchar_t* psz : {L"b\t2", L"a\t1", L"c\t3"}) p->xnTableAjoute_55(psz, 0x80);
    SetCAnyBooleen(&cl, false);
    p->xSet_PropMemoriseTriFaa(cl, nullptr);
    Persiste(p, L"MemoriseTriFaa", L"1");
    p->_RestaureFiltreEtTriEnEnOuverture();
    p->xGet_PropMemoriseTriFaa(&cl, nullptr);
    EXPECT_TRUE(bGetBOOLFromCAny(cl));
    EXPECT_EQ(kvtableessai::sCellule(*p, 0, 0), L"c");

    // Settings that do not read keep the design's.
    for (const wchar_t* psz : {L"oui", L"1.0", L"", L" 1"}) {
        SetCAnyBooleen(&cl, false);
        p->xSet_PropMemoriseTriFaa(cl, nullptr);
        Persiste(p, L"MemoriseTriFaa", psz);
        p->_RestaureFiltreEtTriEnEnOuverture();
        p->xGet_PropMemoriseTriFaa(&cl, nullptr);
        EXPECT_FALSE(bGetBOOLFromCAny(cl)) << psz;
    }
}

// The position and selection: saved at closing, put back at opening;
// without the fourth line the rows come back but no cells; rows and cells
// outside the table are skipped; a text that does not read is refused.
TEST_F(ConfigTable, PositionEtSelection) {
    CTableConfig* p = pclTable();
    p->__SetActionPossible(2);
    p->SetSelectionParCellule(true);
    auto Selection = [](CChampTable* p) {
        std::vector<long> v;
        for (long i = 0; i < p->nGetNbSelection(); ++i) v.push_back(p->nListeSelectNL(i));
        return v;
    };
    p->ListeSelectNL(1);
    p->ListeSelectPlusNL(3);
    p->vCelluleSelectPlus(2, 1);
    // Without the setting nothing is stored, nothing kept.
    p->vSauveConfigurationEnFermeture();
    EXPECT_EQ(sPersiste(p, L"PositionEtSelection"), L"<absent>");
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_FALSE(p->bRestaurePositionEtSelectionFromLastSave(&clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10421);

    p->SetSauvePosEtSel(true);
    EXPECT_TRUE(p->bRestaurePositionEtSelectionFromLastSave(nullptr));
    p->vSauveConfigurationEnFermeture();
    const std::wstring sSauve = sPersiste(p, L"PositionEtSelection");
    EXPECT_EQ(sSauve.substr(0, 16), L"<POS & SEL YQ>\r\n");
    EXPECT_NE(sSauve.find(L"\r\n1,3\r\n2:1"), std::wstring::npos) << sSauve;
    p->ListeDeselectionneTout();
    p->vCelluleDeselectionneTout();
    p->_RestaureConfigPosEtSelEnOuverture();
    EXPECT_EQ(Selection(p), (std::vector<long>{1, 3}));
    EXPECT_EQ(p->nGetNbCelluleSelection(), 1u);
    // The last save, kept by the table.
    p->ListeDeselectionneTout();
    EXPECT_TRUE(p->bRestaurePositionEtSelectionFromLastSave(nullptr));
    EXPECT_EQ(Selection(p), (std::vector<long>{1, 3}));

    struct Cas {
        const char* pszNom;
        const wchar_t* pszTexte;
        std::vector<long> tabLignes;
        size_t nCellules;
    } const tabCas[] = {
        {"without the fourth line", L"<POS & SEL YQ>\r\n0,0,0\r\n2,4", {2, 4}, 0},
        {"rows and cells outside the table", L"<POS & SEL YQ>\r\n99,0,0\r\n5,0,9223372036854775807\r\n0:7,99:0,1:1",
         {0}, 1},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        p->ListeDeselectionneTout();
        p->vCelluleDeselectionneTout();
        Persiste(p, L"PositionEtSelection", c.pszTexte);
        p->_RestaureConfigPosEtSelEnOuverture();
        EXPECT_EQ(Selection(p), c.tabLignes);
        EXPECT_EQ(p->nGetNbCelluleSelection(), c.nCellules);
    }
    CXError clErreur2(KLL_pstGetMyModuleInfo());
    EXPECT_FALSE(p->bRestaurePositionEtSelection(L"<POS & SEL YQ>\r\nx", &clErreur2));
    EXPECT_EQ(clErreur2.nGetUserErrorCode(), 10420);
    EXPECT_TRUE(p->bRestaurePositionEtSelection(L"", nullptr));
}

// The numbers of the saved values are read whole.
TEST(ConfigTableTexte, EntiersStricts) {
    struct Cas {
        const wchar_t* psz;
        int64_t nMin, nMax;
        bool bLu;
        int64_t n;
    } const tabCas[] = {
        {L"0", 0, 65535, true, 0},
        {L"-7", -10, 65535, true, -7},
        {L"65535", 0, 65535, true, 65535},
        {L"0012", 0, 65535, true, 12},
        {L"-9223372036854775808", INT64_MIN, INT64_MAX, true, INT64_MIN},
        {L"9223372036854775807", INT64_MIN, INT64_MAX, true, INT64_MAX},
        {L"9223372036854775808", INT64_MIN, INT64_MAX, false, 0},
        {L"-9223372036854775809", INT64_MIN, INT64_MAX, false, 0},
        {L"65536", 0, 65535, false, 0},
        {L"-1", 0, 65535, false, 0},
        {L"", 0, 65535, false, 0},
        {L"-", 0, 65535, false, 0},
        {L"+1", 0, 65535, false, 0},
        {L" 1", 0, 65535, false, 0},
        {L"1 ", 0, 65535, false, 0},
        {L"1.0", 0, 65535, false, 0},
        {L"1e3", 0, 65535, false, 0},
        {L"0x10", 0, 65535, false, 0},
        {L"\u0661", 0, 65535, false, 0},
    };
    for (const Cas& c : tabCas) {
        int64_t n = 0;
        EXPECT_EQ(config_table::bLitEntierStrict(c.psz, c.nMin, c.nMax, &n), c.bLu) << testing::PrintToString(std::wstring(c.psz));
        if (c.bLu) EXPECT_EQ(n, c.n);
    }
}

// The input history setting of an edit column: on its edit control; false
// for a column number the table does not have.
TEST_F(ConfigTable, HistoriqueDeSaisieDesColonnes) {
    CTableConfig* p = pclTable();
    EXPECT_FALSE(p->bGetFaaMemoriseHistoriqueSaisie(1));
    p->SetFaaMemoriseHistoriqueSaisie(1, true);
    EXPECT_TRUE(p->bGetFaaMemoriseHistoriqueSaisie(1));
    EXPECT_FALSE(p->bGetFaaMemoriseHistoriqueSaisie(0));
    p->SetFaaMemoriseHistoriqueSaisie(7, true);
    p->SetFaaMemoriseHistoriqueSaisie(-1, true);
    EXPECT_FALSE(p->bGetFaaMemoriseHistoriqueSaisie(7));
    EXPECT_FALSE(p->bGetFaaMemoriseHistoriqueSaisie(-1));
}

}  // namespace test_champ_table_config
