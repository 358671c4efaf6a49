// The table's interface aggregate called as a caller built elsewhere calls
// it: operations of every level reached through their raw slot index and
// cast to their own signature (a bool answer read as a bool), the reserved
// and inert slots changing nothing, the settings kept as they are given, the
// table kept alive by a holder of its interface; and the operation the table
// hands to the layout machinery.
#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/runtime/DLLExecution.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/StyleTable.h"
#include "gui/table/CIChampTable.h"
#include "gui/table/OperationTable.h"
#include "gui/table/tests/TableEssai.h"
#include "host/services/HostServices.h"

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::sEcarts;
using kvabitest::STSlot;
using namespace kvtableessai;

namespace {

#define KV_CT(nom, n) \
    STSlot { #nom, n, nSlotDe(&IChampTable::nom) }

using TTableTable = CIObjetAPCodeOBJTableT<IChampTable, CIFenCommunT<IChampTable, CChamp>>;
using TTableListe = CIObjetAPCodeOBJTableT<IChampListe, CIFenCommunT<IChampListe, CChamp>>;

// A table that counts its destructions; its outer and client widths as a
// layout leaves them.
class CTableCompte : public CTableEssai {
public:
    ~CTableCompte() override { ++s_nDetruites; }
    static inline int s_nDetruites = 0;
    void ForceLargeur(int nLargeur, int nClient) {
        m_nLargeur = nLargeur;
        SetDimentionInt_NoWindowCall(nClient, 400);
    }
};

// A table of three text columns 100 wide, its interface's two pointers; the
// test holds the table's first reference. Text is measured through the
// host's painter stand-in.
class CIChampTableEssai : public ::testing::Test {
protected:
    void SetUp() override {
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        CComposanteOBJ::s_pclGetApplicationQT();
        m_pclTable = new CTableCompte();
        m_p.reset(m_pclTable);
        EXPECT_GE(m_p->hResInit(), 0);
        m_p->SetSaisieAuto(false);
        for (int i = 0; i < 3; ++i) {
            const std::wstring sNom = L"C" + std::to_wstring(i);
            CColonneDeTable* pcl = m_p->ColonneAjoute(sNom.c_str(), 2);
            ASSERT_NE(pcl, nullptr);
            pcl->SetLargeurColEcr(100);
        }
        IChamp* pic = m_p->PIGetIChamp();
        m_p->nRelease();  // the reference PIGetIChamp added
        m_p1 = static_cast<IChampTable*>(pic);
        m_p2 = static_cast<IObjetAPCodeOBJTable*>(static_cast<IChampTable*>(pic));
    }
    void TearDown() override {
        m_p.reset();
        CInfoDessin::s_DetruitPeintreTemp();
        CInformationDLL::ms_piLibShop = m_piShopAvant;
    }

    // What a slot may change, to tell that a slot changed nothing.
    auto Etat() {
        CChampTable& t = *m_p;
        tagRECT rc{};
        t.GetMargeColonne(&rc);
        return std::make_tuple(t.nGetRefFen(), t.nListeOccurrence(), t.nGetNbColonneEtAttribut(), t.nGetHauteurTitre(),
                               t.bGetMenuCtxAuto(), t.bGetOperationAutomatique(), t.nGetNumColGrowing(),
                               t.nGetNQBloqueEnSaisie(), t.bGetTitreMultilignes(), t.bGetMultiSelection(),
                               t.nGetLargeur(), t.eGetState(), t.nGetNbRupture(), rc.left, rc.right,
                               std::wstring(t.pszGetLibelle() ? t.pszGetLibelle() : L""),
                               t.pclGetColonneByCreateOrder(0)->nGetLargeurColAPI());
    }

    decltype(CInformationDLL::ms_piLibShop) m_piShopAvant = nullptr;
    PTable m_p;
    CTableCompte* m_pclTable = nullptr;
    void* m_p1 = nullptr;
    void* m_p2 = nullptr;
};

// Lets go of the reference a column's interface was handed out with.
void LacheColonne(CChampTable& t, int nCol) {
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(t.pclGetColonneByCreateOrder(nCol)))->nRelease();
}

// An operation that counts its destructions.
class COperationCompte : public COperationTable {
public:
    using COperationTable::COperationTable;
    ~COperationCompte() override { ++s_nDetruites; }
    static inline int s_nDetruites = 0;
};

}  // namespace

// The table's own slots from 218 in the order the interface is published
// (overloads at the place of their own declaration), the sixteen reserved
// slots after them, a few slots of each level below where the list's
// interface has them; then the aggregate's destructors and the
// object-with-code entries, 153 places after the list aggregate's.
TEST(IChampTable, SlotsDesTables) {
    using FSigmaN = int (IChampTable::*)(int);
    using FSigma = int (IChampTable::*)();
    using FAjouteNom = CColonneDeTable* (IChampTable::*)(const wchar_t*, int);
    using FAjouteCol = void (IChampTable::*)(IColonneDeTable*);
    using FInsereNom = CColonneDeTable* (IChampTable::*)(const wchar_t*, int, int);
    using FInsereCol = void (IChampTable::*)(IColonneDeTable*, int);
    const std::vector<STSlot> tab = {
        KV_CT(DestroyAgregat, 0),
        KV_CT(AddRef, 1),
        KV_CT(Release, 2),
        KV_CT(pclGetObjet, 3),
        KV_CT(Create, 4),
        KV_CT(Destroy, 5),
        KV_CT(dwGetId, 6),
        KV_CT(hGetHwnd, 7),
        KV_CT(_FC_RESERVED15, 65),
        KV_CT(pICreateAndGetStyle, 66),
        KV_CT(xzz_RESERVED_CHP_17, 134),
        KV_CT(ListeAjoute, 135),
        KV_CT(bGetSelectionCommeAndroidIos, 196),
        KV_CT(_CL2_RESERVED20, 217),
        {"ColonneAjoute (name)", 218, nSlotDe(static_cast<FAjouteNom>(&IChampTable::ColonneAjoute))},
        {"ColonneInsere (name)", 219, nSlotDe(static_cast<FInsereNom>(&IChampTable::ColonneInsere))},
        KV_CT(ColonneSupprime, 220),
        KV_CT(TableAjoute_55, 223),
        KV_CT(nTableOccurrence, 224),
        {"nGetSigmaLargeurColVisible (count)", 225, nSlotDe(static_cast<FSigmaN>(&IChampTable::nGetSigmaLargeurColVisible))},
        {"nGetSigmaLargeurColVisible", 226, nSlotDe(static_cast<FSigma>(&IChampTable::nGetSigmaLargeurColVisible))},
        KV_CT(xTableEnregistre, 231),
        KV_CT(GetRectColonne, 236),
        {"ColonneAjoute (interface)", 237, nSlotDe(static_cast<FAjouteCol>(&IChampTable::ColonneAjoute))},
        {"ColonneInsere (interface)", 238, nSlotDe(static_cast<FInsereCol>(&IChampTable::ColonneInsere))},
        KV_CT(xTableInsere_55, 239),
        KV_CT(SetSaisieAuto, 241),
        KV_CT(nGetHauteurTitre, 254),
        KV_CT(dwGetCodePageExport, 272),
        KV_CT(bImprimeTable, 283),
        KV_CT(nAjouteRupture, 285),
        KV_CT(EchangeRupture, 305),
        KV_CT(nGetHauteurMinRedimLigneEdition, 308),
        KV_CT(nCalcMeilleureLargeurColonneEd, 319),
        KV_CT(piGetPullToRefresh, 328),
        KV_CT(pszGetNomDefautFIEtatChargement, 346),
        KV_CT(GetMargeColonne, 349),
        KV_CT(SetAjouteOuSupprimeDansSourceMosa, 354),
        KV_CT(__CT_RESERVED06, 355),
        KV_CT(__CT_RESERVED17, 366),
        KV_CT(__CT_RESERVED19, 367),
        KV_CT(__CT_RESERVED22, 370),
    };
    EXPECT_EQ(sEcarts(tab), "");

    // The levels below, where the list's interface has them.
    const std::vector<STSlot> tabListe = {
        {"SetSize", nSlotDe(&IChampListe::SetSize), nSlotDe(&IChampTable::SetSize)},
        {"SetValeurPersistante", nSlotDe(&IChampListe::SetValeurPersistante), nSlotDe(&IChampTable::SetValeurPersistante)},
        {"SetAccepteChangeGabaritExec", nSlotDe(&IChampListe::SetAccepteChangeGabaritExec),
         nSlotDe(&IChampTable::SetAccepteChangeGabaritExec)},
        {"nGetPosParcourtExterne", nSlotDe(&IChampListe::nGetPosParcourtExterne),
         nSlotDe(&IChampTable::nGetPosParcourtExterne)},
    };
    EXPECT_EQ(sEcarts(tabListe), "");

    // The destructors at 371 and 372, then the object-with-code entries.
    EXPECT_EQ(nSlotDe(&TTableTable::pszGetName), 373);
    const std::vector<STSlot> tabObjet = {
        {"pszGetName", nSlotDe(&TTableListe::pszGetName) + 153, nSlotDe(&TTableTable::pszGetName)},
        {"pclGetObjetAPCode", nSlotDe(&TTableListe::pclGetObjetAPCode) + 153, nSlotDe(&TTableTable::pclGetObjetAPCode)},
        {"vGetNomTypeEnClair", nSlotDe(&TTableListe::vGetNomTypeEnClair) + 153, nSlotDe(&TTableTable::vGetNomTypeEnClair)},
        {"_OAPO9_RESERVED13", nSlotDe(&TTableListe::_OAPO9_RESERVED13) + 153, nSlotDe(&TTableTable::_OAPO9_RESERVED13)},
    };
    EXPECT_EQ(sEcarts(tabObjet), "");
}

// The table makes a table aggregate; the levels below the table's answer
// through their raw slots on the table, on both pointers.
TEST_F(CIChampTableEssai, NiveauxInferieursParSlot) {
    EXPECT_NE(dynamic_cast<CIChampTable*>(m_p->pclGetAgregatChamp()), nullptr);
    // IObjet and IFen: the table, its type id, Create inert.
    CObjet* pcl = static_cast<CObjet*>(static_cast<CObjetAPCode*>(m_p.get()));
    for (void* p : {m_p1, m_p2}) EXPECT_EQ(AppelSlot<CObjet*>(p, 3), pcl);
    EXPECT_EQ(AppelSlot<uint32_t>(m_p1, 6), m_p->dwGetId());
    EXPECT_EQ((AppelSlot<int, const wchar_t*, unsigned, RECT, HWND_CHAMP, HMENU_CHAMP, HINSTANCE_CHAMP>(
                  m_p1, 4, L"x", 0u, RECT{}, nullptr, nullptr, nullptr)),
              0);
    // IFenCommun: the stored width.
    AppelSlot<void, int, int>(m_p1, nSlotDe(&IChampTable::SetSize), 240, 90);
    EXPECT_EQ(AppelSlot<int>(m_p1, nSlotDe(&IChampTable::nGetLargeur)), m_p->nGetLargeur());
    // IChamp: a persistent value is 0 or 1; the template flag is a bool.
    AppelSlot<void, int>(m_p1, nSlotDe(&IChampTable::SetValeurPersistante), 7);
    EXPECT_EQ(AppelSlot<int>(m_p1, nSlotDe(&IChampTable::bGetValeurPersistantee)), 1);
    AppelSlot<void, bool>(m_p1, nSlotDe(&IChampTable::SetAccepteChangeGabaritExec), true);
    EXPECT_TRUE(AppelSlot<bool>(m_p1, nSlotDe(&IChampTable::bGetAccepteChangeGabaritExec)));
    AppelSlot<void, const wchar_t*>(m_p1, nSlotDe(&IChampTable::SetLibelle), L"Commandes");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, nSlotDe(&IChampTable::pszGetLibelle)), L"Commandes");
    // IChampListe: the multi-selection setting, the row count.
    AppelSlot<void, int>(m_p1, 149, 1);
    EXPECT_TRUE(AppelSlot<bool>(m_p1, 150));
    EXPECT_TRUE(m_p->bGetMultiSelection());
    m_p->xnTableAjoute_55(L"a\tb\tc", 0x80);
    EXPECT_EQ(AppelSlot<int>(m_p1, 139), 1);
    // The object-with-code entries: the name, in the first table and the second.
    AppelSlot<void, const wchar_t*>(m_p2, 5, L"TABLE_CDE");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p2, 4), L"TABLE_CDE");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, 373), L"TABLE_CDE");
}

// A holder of the interface keeps the table: AddRef and Release reach the
// table's count, and the last release through the interface ends the table.
TEST(CIChampTable, LAgregatGardeSaTable) {
    CComposanteOBJ::s_pclGetApplicationQT();
    CTableCompte::s_nDetruites = 0;
    auto* p = new CTableCompte();
    ASSERT_GE(p->hResInit(), 0);
    void* pi = p->PIGetIChamp();
    const int nRef = p->nGetRefFen();
    p->nRelease();  // the creator lets go: the interface holds the table
    EXPECT_EQ(CTableCompte::s_nDetruites, 0);
    EXPECT_EQ(p->nGetRefFen(), nRef - 1);
    AppelSlot<void>(pi, 1);
    EXPECT_EQ(p->nGetRefFen(), nRef);
    AppelSlot<int>(pi, 2);
    EXPECT_EQ(CTableCompte::s_nDetruites, 0);
    EXPECT_EQ(AppelSlot<int64_t>(pi, 224), 0) << "the table still answers";
    AppelSlot<int>(pi, 2);
    EXPECT_EQ(CTableCompte::s_nDetruites, 1);
}

// Columns and rows through the table's slots.
TEST_F(CIChampTableEssai, ColonnesEtLignes) {
    CColonneDeTable* pclCol = AppelSlot<CColonneDeTable*, const wchar_t*, int>(m_p1, 218, L"PRIX", 2);
    ASSERT_NE(pclCol, nullptr);
    EXPECT_EQ(m_p->nGetNbColonneEtAttribut(), 4);
    EXPECT_EQ(m_p->pclGetColonneByCreateOrder(3), pclCol);
    CColonneDeTable* pclIns = AppelSlot<CColonneDeTable*, const wchar_t*, int, int>(m_p1, 219, L"REF", 2, 0);
    ASSERT_NE(pclIns, nullptr);
    EXPECT_EQ(m_p->pclGetColonneByCreateOrder(0), pclIns);
    AppelSlot<void, int>(m_p1, 220, 0);
    AppelSlot<void, int>(m_p1, 220, 3);
    EXPECT_EQ(m_p->nGetNbColonneEtAttribut(), 3);

    EXPECT_EQ((AppelSlot<int64_t, const wchar_t*, unsigned>(m_p1, 223, L"a\tb\tc", 0x80u)), 0);
    EXPECT_EQ((AppelSlot<int64_t, const wchar_t*, unsigned>(m_p1, 223, L"d\te\tf", 0x80u)), 1);
    EXPECT_EQ((AppelSlot<int64_t, const wchar_t*, int64_t, unsigned>(m_p1, 239, L"x\ty\tz", 1, 0x80u)), 1);
    EXPECT_EQ(AppelSlot<int64_t>(m_p1, 224), 3);
    EXPECT_EQ(tabLignes(*m_p), (std::vector<std::wstring>{L"a\tb\tc", L"x\ty\tz", L"d\te\tf"}));
    AppelSlot<void, int64_t>(m_p1, 232, 0);
    EXPECT_EQ(AppelSlot<int64_t>(m_p1, 224), 2);

    // Widths of the visible columns: among the first two, then all.
    m_p->pclGetColonneByCreateOrder(1)->SetLargeurColEcr(50);
    m_p->pclGetColonneByCreateOrder(2)->SetLargeurColEcr(30);
    m_p->pclGetColonneByCreateOrder(1)->SetVisible(false);
    EXPECT_EQ((AppelSlot<int, int>(m_p1, 225, 2)), m_p->nGetSigmaLargeurColVisible(2));
    EXPECT_EQ((AppelSlot<int>(m_p1, 226)), m_p->nGetSigmaLargeurColVisible());
    EXPECT_EQ((AppelSlot<int>(m_p1, 226)) - (AppelSlot<int, int>(m_p1, 225, 2)), 30);

    // The column at a display position; none out of range.
    m_p->AfficheDansLOrdre({2, 0, 1});
    for (auto [nPos, nAttendu] : std::vector<std::pair<int, int>>{{0, 2}, {2, 1}, {3, -1}, {-1, -1}})
        EXPECT_EQ((AppelSlot<int, int>(m_p1, 284, nPos)), nAttendu) << nPos;
    EXPECT_FALSE(AppelSlot<bool>(m_p1, 231)) << "nothing written back without a data file";
}

// A column's interface for a number that names a column, none otherwise; the
// alignment of a column that exists, nothing for one that does not.
TEST_F(CIChampTableEssai, ColonneParIndice) {
    for (int n : {-1, 3, INT_MAX}) EXPECT_EQ((AppelSlot<void*, int>(m_p1, 230, n)), nullptr) << n;
    void* piCol = AppelSlot<void*, int>(m_p1, 230, 1);
    ASSERT_NE(piCol, nullptr);
    EXPECT_EQ(piCol, m_p->pICreateAndGetColonne(1)) << "one aggregate per column";
    LacheColonne(*m_p, 1);
    LacheColonne(*m_p, 1);

    const auto avant = Etat();
    for (int n : {-1, 3, 1000}) AppelSlot<void, int, int>(m_p1, 229, n, 2);
    EXPECT_EQ(Etat(), avant);
    AppelSlot<void, int, int>(m_p1, 229, 1, 2);
    EXPECT_EQ(static_cast<int>(m_p->pclGetColonneByCreateOrder(1)->eGetHAlign()), 2);
}

// Settings kept as the interface gives them: set, read back through the
// paired slot, and (where the table has one) through the table's own reader.
TEST_F(CIChampTableEssai, ReglagesStockes) {
    struct STCas {
        int nSet, nGet;
        bool bEntier;  // the getter answers an int (the value as set)
        std::function<int(CChampTable&)> fnTable;
    };
    const std::vector<STCas> tab = {
        {241, 242, false, nullptr},
        {247, 248, true, [](CChampTable& t) { return t.nGetNQBloqueEnSaisie(); }},
        {249, 250, false, nullptr},
        {251, 252, false, [](CChampTable& t) { return int(t.bGetMenuCtxAuto()); }},
        {255, 256, false, nullptr},
        {257, 258, false, nullptr},
        {259, 260, false, nullptr},
        {261, 262, false, nullptr},
        {263, 264, true, [](CChampTable& t) { return t.nGetModeSauvegardeConfig(); }},
        {265, 266, false, [](CChampTable& t) { return int(t.bGetOperationAutomatique()); }},
        {267, 268, false, [](CChampTable& t) { return int(t.bGetPosOperationAutomatiqueSousTable()); }},
        {273, 274, false, [](CChampTable& t) { return int(t.bGetTitreMultilignes()); }},
        {276, 277, false, nullptr},
        {279, 280, false, [](CChampTable& t) { return int(t.bGetFaaMemoriseHistoriqueSaisie()); }},
        {281, 282, false, nullptr},
        {307, 306, false, nullptr},
        {313, 312, false, [](CChampTable& t) { return int(t.bFaaEnrouleAutoRuptureActif()); }},
        {316, 315, true, [](CChampTable& t) { return int(t.bSelectionParColonneActive()); }},
        {318, 317, true, [](CChampTable& t) { return int(t.bSelectionParCelluleActive()); }},
        {322, 323, false, nullptr},
        {334, 333, false, nullptr},
        {343, 342, false, nullptr},
        {348, 347, false, nullptr},
        {354, 353, false, [](CChampTable& t) { return t.vnGetActionAutoriseeSource(); }},
    };
    for (const STCas& c : tab) {
        for (int v : {1, 0, 1}) {
            AppelSlot<void, int>(m_p1, c.nSet, v);
            if (c.bEntier)
                EXPECT_EQ(AppelSlot<int>(m_p1, c.nGet), v) << c.nSet;
            else
                EXPECT_EQ(AppelSlot<bool>(m_p1, c.nGet), v != 0) << c.nSet;
            if (c.fnTable) EXPECT_EQ(c.fnTable(*m_p) != 0, v != 0) << c.nSet;
        }
    }
    // Integer settings keep their value whole.
    AppelSlot<void, int>(m_p1, 247, 7);
    EXPECT_EQ(AppelSlot<int>(m_p1, 248), 7);
    AppelSlot<void, int>(m_p1, 263, 2);
    EXPECT_EQ(AppelSlot<int>(m_p1, 264), 2);

    // Texts: set, read back; null reads as "".
    for (auto [nSet, nGet] : std::vector<std::pair<int, int>>{{331, 332}, {336, 335}, {344, 345}}) {
        AppelSlot<void, const wchar_t*>(m_p1, nSet, L"FI_Detail");
        EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, nGet), L"FI_Detail") << nSet;
        AppelSlot<void, const wchar_t*>(m_p1, nSet, static_cast<const wchar_t*>(nullptr));
        EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, nGet), L"") << nSet;
    }

    // The most extra elements: 64 bits, the 32-bit value widened with its sign.
    EXPECT_EQ(AppelSlot<int64_t>(m_p1, 337), 10000);
    for (int n : {25, -1, INT_MIN, INT_MAX}) {
        AppelSlot<void, int>(m_p1, 338, n);
        EXPECT_EQ(AppelSlot<int64_t>(m_p1, 337), static_cast<int64_t>(n)) << n;
    }

    // The action state as SetActionPossible stores it (language 1 is 3).
    AppelSlot<void, int>(m_p1, 234, 1);
    EXPECT_EQ(AppelSlot<int>(m_p1, 235), 3);

    // The growing column: a column's number, -1 for none, others ignored.
    AppelSlot<void, int>(m_p1, 243, 2);
    EXPECT_EQ(AppelSlot<int>(m_p1, 244), 2);
    AppelSlot<void, int>(m_p1, 243, 9);
    EXPECT_EQ(AppelSlot<int>(m_p1, 244), 2);
}

// Captions of the automatic operations 0 to 9; other numbers change
// nothing and read "".
TEST_F(CIChampTableEssai, LibellesDesOperationsAutomatiques) {
    AppelSlot<void, int, const wchar_t*>(m_p1, 269, 2, L"Moyenne");
    AppelSlot<void, int, const wchar_t*>(m_p1, 269, 9, L"Calcul");
    EXPECT_STREQ((AppelSlot<const wchar_t*, int>(m_p1, 270, 2)), L"Moyenne");
    EXPECT_STREQ((AppelSlot<const wchar_t*, int>(m_p1, 270, 9)), L"Calcul");
    for (int n : {-1, 10, INT_MAX}) {
        AppelSlot<void, int, const wchar_t*>(m_p1, 269, n, L"X");
        EXPECT_STREQ((AppelSlot<const wchar_t*, int>(m_p1, 270, n)), L"") << n;
    }
}

// The answers that differ from a plain forward.
TEST_F(CIChampTableEssai, ReponsesPropresALaTable) {
    // The default internal window shown while loading, by language.
    for (auto [nLangue, psz] : std::vector<std::pair<int, const wchar_t*>>{
             {1, L"FI_EtatChargementTable"}, {0, L"IW_StatLoadingTable"}, {2, L"IW_StatLoadingTable"}})
        EXPECT_STREQ((AppelSlot<const wchar_t*, int>(m_p1, 346, nLangue)), psz) << nLangue;

    // The column margins: copied out, set from a rectangle.
    RECT rc{};
    AppelSlot<void, RECT*>(m_p1, 349, &rc);
    EXPECT_EQ(std::make_tuple(rc.left, rc.top, rc.right, rc.bottom), std::make_tuple(1, 0, 3, 0));
    const RECT rcNouveau{2, 1, 4, 1};
    AppelSlot<void, const RECT*>(m_p1, 350, &rcNouveau);
    AppelSlot<void, const RECT*>(m_p1, 350, static_cast<const RECT*>(nullptr));
    AppelSlot<void, RECT*>(m_p1, 349, &rc);
    EXPECT_EQ(std::make_tuple(rc.left, rc.top, rc.right, rc.bottom), std::make_tuple(2, 1, 4, 1));

    // The row height without margins, as stored.
    AppelSlot<void, int>(m_p1, 352, 22);
    EXPECT_EQ(AppelSlot<int>(m_p1, 351), 22);

    // The multi-line title flag of the style record.
    m_p->SetTitreMultilignes(true);
    EXPECT_TRUE(AppelSlot<bool>(m_p1, 274));

    // The export code page: the module's forced one, else the table's own.
    m_p->m_dwCodePageExport = 1252;
    const uint32_t dwForce = OBJ_dwGetCodePageForce();
    EXPECT_EQ(AppelSlot<uint32_t>(m_p1, 272), dwForce != 0 ? dwForce : 1252u);

    // One instance per row whatever is set; a table is not printed here.
    AppelSlot<void, int>(m_p1, 320, 0);
    EXPECT_TRUE(AppelSlot<bool>(m_p1, 321));
    EXPECT_FALSE(AppelSlot<bool>(m_p1, 283));
    EXPECT_FALSE(AppelSlot<bool>(m_p1, 327));
    EXPECT_EQ(AppelSlot<void*>(m_p1, 328), nullptr);
    EXPECT_EQ(AppelSlot<int>(m_p1, 329), 0);
    AppelSlot<void, const wchar_t*>(m_p1, 340, L"FI_Balayage");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, 341), L"");
}

// The least row height for resizing: one line of the rows' caption less 2,
// never below 3.
TEST_F(CIChampTableEssai, HauteurMinRedimLigne) {
    CLibelle& clLib = dynamic_cast<CStyleTable*>(m_p->pclGetStyleListe())->clGetLibellePair();
    bool bLignePetite = false;
    for (int nPixels : {1, 2, 12, 30}) {
        tagLOGFONTW st{};
        st.lfHeight = -nPixels;
        st.lfWeight = 400;
        std::wcscpy(st.lfFaceName, L"DejaVu Sans");
        clLib.SetPoliceLibelle(st);
        CInfoDessinPourCalcTaille clInfo;
        const int h = clLib.nGetHauteur1LigneTexte(&clInfo);
        const int n = AppelSlot<int>(m_p1, 308);
        EXPECT_EQ(n, h <= 5 ? 3 : h - 2) << nPixels;
        EXPECT_GE(n, 3);
        bLignePetite = bLignePetite || h <= 5;
    }
    EXPECT_TRUE(bLignePetite) << "a line of 5 or less was measured";
}

// Breaks by their index: the reads answer the break, or false, "", -1 and 0
// out of range; heights are written to a break that exists only.
TEST_F(CIChampTableEssai, RupturesParIndice) {
    CBlocRuptureZR* pcl = static_cast<CTableEssai*>(m_p.get())->pclAjouteRupture(1);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(AppelSlot<int>(m_p1, 287), m_p->nGetNbRupture());
    EXPECT_TRUE((AppelSlot<bool, int>(m_p1, 290, 0)));
    EXPECT_TRUE((AppelSlot<bool, int>(m_p1, 292, 0)));
    AppelSlot<void, int, int>(m_p1, 301, 0, 40);
    AppelSlot<void, int, int>(m_p1, 302, 0, 16);
    EXPECT_EQ((AppelSlot<int, int>(m_p1, 299, 0)), 40);
    EXPECT_EQ((AppelSlot<int, int>(m_p1, 300, 0)), 16);
    for (int n : {-1, 1, INT_MAX}) {
        AppelSlot<void, int, int>(m_p1, 301, n, 99);
        EXPECT_FALSE((AppelSlot<bool, int>(m_p1, 290, n))) << n;
        EXPECT_FALSE((AppelSlot<bool, int>(m_p1, 292, n))) << n;
        EXPECT_STREQ((AppelSlot<const wchar_t*, int>(m_p1, 294, n)), L"") << n;
        EXPECT_EQ((AppelSlot<int, int>(m_p1, 296, n)), -1) << n;
        EXPECT_EQ((AppelSlot<int, int>(m_p1, 299, n)), 0) << n;
        EXPECT_EQ((AppelSlot<void*, int>(m_p1, 297, n)), nullptr) << n;
    }
    EXPECT_EQ((AppelSlot<int, int>(m_p1, 299, 0)), 40);
}

// The reserved slots of every level and the inert ones change nothing.
TEST_F(CIChampTableEssai, EmplacementsReservesInertes) {
    m_p->xnTableAjoute_55(L"a\tb\tc", 0x80);
    const auto avant = Etat();
    for (int n = 51; n <= 65; ++n) AppelSlot<void>(m_p1, n);     // _FC_RESERVED1..15
    for (int n = 124; n <= 134; ++n) AppelSlot<void>(m_p1, n);   // xzz_RESERVED_CHP_7..17
    for (int n = 197; n <= 217; ++n) AppelSlot<void>(m_p1, n);   // _CL2_RESERVED0_..20
    for (int n = 355; n <= 370; ++n) AppelSlot<void>(m_p1, n);   // __CT_RESERVED06..22
    AppelSlot<void, unsigned>(m_p1, 169, 5u);
    EXPECT_EQ(AppelSlot<int>(m_p1, 170), 0);
    AppelSlot<void, int>(m_p1, 253, 77);                         // SetHauteurTitre_UNUSED
    void* piCol = m_p->pICreateAndGetColonne(0);
    AppelSlot<void, void*, int>(m_p1, 238, piCol, 0);  // inserts nothing
    LacheColonne(*m_p, 0);
    AppelSlot<void>(m_p1, nSlotDe(&IChampTable::_CHAMP_LIBRE01));
    AppelSlot<void>(m_p1, nSlotDe(&IChampTable::_CHAMP_LIBRE02));
    AppelSlot<void, int>(m_p1, 326, 1);
    AppelSlot<void, int>(m_p1, 330, 3);
    // Detaching a missing level and attaching no block do nothing.
    EXPECT_EQ((AppelSlot<void*, int>(m_p1, 303, 0)), nullptr);
    EXPECT_EQ((AppelSlot<int, void*, int>(m_p1, 304, nullptr, 0)), -1);
    EXPECT_EQ(Etat(), avant);
}

// The operation's count changes atomically; the release that brings it to
// 0 deletes it; its slots are AddRef, Release, then the after-layout call.
TEST_F(CIChampTableEssai, OperationTableCompte) {
    COperationCompte::s_nDetruites = 0;
    auto* pclOp = new COperationCompte(m_p.get());
    void* pi = static_cast<IOPChampPostAgencement*>(pclOp);
    EXPECT_EQ(pclOp->nGetRefCount(), 1);
    std::vector<std::thread> tabFils;
    for (int f = 0; f < 4; ++f)
        tabFils.emplace_back([pi] {
            for (int i = 0; i < 5000; ++i) AppelSlot<int32_t>(pi, 0);
            for (int i = 0; i < 5000; ++i) AppelSlot<int32_t>(pi, 1);
        });
    for (std::thread& t : tabFils) t.join();
    EXPECT_EQ(pclOp->nGetRefCount(), 1);
    EXPECT_EQ(AppelSlot<int32_t>(pi, 0), 2);
    EXPECT_EQ(AppelSlot<int32_t>(pi, 1), 1);
    EXPECT_EQ(COperationCompte::s_nDetruites, 0);
    EXPECT_EQ(AppelSlot<int32_t>(pi, 1), 0);
    EXPECT_EQ(COperationCompte::s_nDetruites, 1);
}

// Before a layout the table hands an operation with count 1, the table and
// its reference width; after the layout the anchored columns share the
// difference between the table's width and that saved width.
TEST_F(CIChampTableEssai, OperationApresAgencement) {
    kvchampessai::CFenPrincipaleEssai clFen;
    m_p->SetFenetrePrincipale(&clFen);
    m_pclTable->ForceLargeur(304, 300);  // a border of 2 on each side
    m_p->vSetTailleEtPosResAncrageSurCourant(0);
    m_p->pclGetColonneByCreateOrder(0)->SetTauxAncrage(1);
    m_p->pclGetColonneByCreateOrder(1)->SetTauxAncrage(1);
    const int nRef = m_p->nGetLargeurRefAncrage();

    void* p = m_p->vpiGetOpAvantAgencement();
    ASSERT_NE(p, nullptr);
    auto* piOp = static_cast<IOpAvantAgencement*>(p);
    auto* pclOp = dynamic_cast<COperationTable*>(piOp);
    ASSERT_NE(pclOp, nullptr);
    EXPECT_EQ(pclOp->nGetRefCount(), 1);
    EXPECT_EQ(pclOp->pclGetTable(), m_p.get());
    EXPECT_EQ(pclOp->nGetLargeurRefAncrage(), nRef);

    EXPECT_EQ(nRef, 304);

    // The layout widens the table by 40 (the anchoring reference moving
    // with it): the difference from the saved width, plus the two borders
    // at run time, goes half to each anchored column.
    m_pclTable->ForceLargeur(344, 340);
    m_p->vSetTailleEtPosResAncrageSurCourant(0);
    // Called as a holder of the operation's own interface calls it: slot 2.
    AppelSlot<void>(static_cast<IOPChampPostAgencement*>(pclOp), 2);
    EXPECT_EQ(m_p->pclGetColonneByCreateOrder(0)->nGetLargeurColAPI(), 122);
    EXPECT_EQ(m_p->pclGetColonneByCreateOrder(1)->nGetLargeurColAPI(), 122);
    EXPECT_EQ(m_p->pclGetColonneByCreateOrder(2)->nGetLargeurColAPI(), 100);
    piOp->vRelease();  // the machinery's release ends it
    m_p->SetFenetrePrincipale(nullptr);
}
