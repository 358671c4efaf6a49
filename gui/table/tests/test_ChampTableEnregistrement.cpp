// The table's record: records of the fixture writer (the list's record and
// the table's items) and hand-made ones, each read into a table and checked
// field by field; the refusals (mode 1 with columns or breaks, counts and
// skipped blocks the bytes left cannot hold, a size smaller than what was
// read); the editor's extra style record; a write-read-write round trip;
// and the order in which the initialisation codes run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/objet/VisiteurTraduction.h"
#include "gui/style/StyleTable.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "host/services/HostVM.h"

namespace test_enregistrement_table {

// A table whose state the tests read.
class CTableLue : public CChampTable {
public:
    int nAction() const { return m_eActionUserConf; }
    int nActionIgnore() const { return m_eActionUserIgnoreEtat; }
    int nSaisieAuto() const { return m_bSaisieAuto; }
    int nGrowing() const { return m_nNumColGrowing; }
    int nEtatInitial() const { return m_nEtatInitial; }
    int nTableSaisie() const { return m_bTableSaisie; }
    int nTriFiltre() const { return m_bTriAvecFiltre; }
    int nConfig() const { return m_nModeSauveConfig; }
    int nSortieFichier() const { return m_bOptionSortieLigneFichier; }
    int nResteMulti() const { return m_bResteDansColMultiligne; }
    int nSauveLigne() const { return m_bSauveLigneSurSortie; }
    int nHauteurMax() const { return m_nHauteurLigneMax; }
    int nHauteurLigne() const { return m_nHauteurLigneDefaut; }
    int nMosa() const { return m_nActionSourceMosa; }
    int nSynchro() const { return m_bSynchroNQSQL; }
    int nModeConserve() const { return m_nModeConserve; }
    int64_t nMaxSuppl() const { return m_llNbMaxAjoutElemSuppl; }
    int nEnteteMulti() const { return m_bEnteteMulti; }
    int nRedim() const { return m_bFAARedimHauteur; }
    int nLoupe() const { return m_bModeLoupe; }
    std::wstring s(const CTString& t) const { return t.pszGet() ? t.pszGet() : L""; }
    std::wstring sTextes() const {
        return s(m_sTexteConserve1) + L"|" + s(m_sTexteAjoutElemSuppl) + L"|" + s(m_sImageChargement) + L"|" +
               s(m_sTexteConserve2) + L"|" + s(m_sTexteConserve3);
    }
    std::vector<int> tabMarges() const { return {m_anMargeColonne, m_anMargeColonne + 4}; }
    bool bTriable() {
        auto* p = dynamic_cast<CStyleTable*>(m_pclStyle);
        return p && p->clGetCadreTitreColonne().bGetDessinSymboleTriable();
    }
    void SetEtatInitial(int n) { m_nEtatInitial = n; }
    CBlocRuptureZR* pclAjouteRupture() {
        m_tabRupture.push_back(new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size())));
        return m_tabRupture.back();
    }
};

struct LacheTable {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PTable = std::unique_ptr<CTableLue, LacheTable>;

PTable pTable() {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTable p(new CTableLue());
    EXPECT_GE(p->hResInit(), 0);
    return p;
}

std::vector<uint8_t> Fixture(const std::string& sNom) {
    std::ifstream fd(std::string(KV_TABLES_PATH) + "/" + sNom + ".kvtb", std::ios::binary);
    EXPECT_TRUE(fd.good()) << sNom;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(fd), {});
}

// Reads the record; the error code (0 when read) and whether the reader
// ended at the end of the bytes.
int nLit(CChampTable& cl, const std::vector<uint8_t>& v, int nMode = 0, bool* pbAuBout = nullptr) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b.Set(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    COptionsDeserializeObj clOptions;
    clOptions.nMode = nMode;
    int nErreur = 0;
    try {
        cl.xDeserialiseTable(b, clOptions);
    } catch (const CXError& e) {
        nErreur = static_cast<int>(e.nGetUserErrorCode());
    }
    if (pbAuBout) *pbAuBout = b.nGetOffset() == b.nGetSize();
    return nErreur;
}

std::vector<uint8_t> Ecrit(CChampTable& cl, int nMode = 0) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    COptionsSerializeObj clOptions;
    clOptions.nMode = nMode;
    cl.SerialiseTable(b, clOptions);
    const uint8_t* p = b.pbyGetData();
    return std::vector<uint8_t>(p, p + b.nGetSize());
}

// A list record as the list writes it, then the bytes given.
std::vector<uint8_t> AvecListe(const std::vector<int32_t>& tabMots) {
    PTable p = pTable();
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    p->SerialiseListe(b);
    for (int32_t n : tabMots) b << n;
    const uint8_t* pd = b.pbyGetData();
    return std::vector<uint8_t>(pd, pd + b.nGetSize());
}

// The first offset where two byte vectors differ (the smaller size when
// one is the start of the other).
size_t nPremiereDifference(const std::vector<uint8_t>& v1, const std::vector<uint8_t>& v2) {
    size_t i = 0;
    while (i < v1.size() && i < v2.size() && v1[i] == v2[i]) i++;
    return i;
}



// Each record read into a fresh table: the error expected, whether the
// reader ends at the end of the bytes, and the fields that matter.
TEST(ChampTableEnregistrement, Lecture) {
    struct Cas {
        const char* pszFichier;
        int nMode;
        int nErreur;
        bool bAuBout;
        std::function<void(CTableLue&)> Verifie;
    };
    const Cas tabCas[] = {
        // 605: the language's 1 is the internal 3; every later item takes
        // its default; the initial state 0 becomes 1.
        {"table605", 0, 0, true, [](CTableLue& t) {
             EXPECT_EQ(t.nAction(), 3);
             EXPECT_EQ(t.nActionIgnore(), 3);
             EXPECT_EQ(t.nSaisieAuto(), 0);
             EXPECT_EQ(t.nGrowing(), 2);
             EXPECT_EQ(t.nEtatInitial(), 1);
             EXPECT_EQ(t.nTableSaisie(), 0);
             EXPECT_EQ(t.nTriFiltre(), 0);
             EXPECT_EQ(t.nConfig(), 0);
             EXPECT_EQ(t.nSauveLigne(), 1);
             EXPECT_EQ(t.nMosa(), 0);
             EXPECT_EQ(t.nEnteteMulti(), 0);
             EXPECT_FALSE(t.bTriable());  // a memory table
         }},
        {"table605_a0", 0, 0, true, [](CTableLue& t) {
             EXPECT_EQ(t.nAction(), 5);
             EXPECT_EQ(t.nEtatInitial(), 1);
         }},
        // A stored 5 is an input table, and not a language value.
        {"table605_a5", 0, 0, true, [](CTableLue& t) {
             EXPECT_EQ(t.nAction(), 5);
             EXPECT_EQ(t.nTableSaisie(), 1);
             EXPECT_EQ(t.nEtatInitial(), 0);
         }},
        // 611: mapped, the initial state left alone.
        {"table611", 0, 0, true, [](CTableLue& t) {
             EXPECT_EQ(t.nAction(), 4);
             EXPECT_EQ(t.nEtatInitial(), 0);
             EXPECT_EQ(t.nSortieFichier(), 1);
             EXPECT_EQ(t.nResteMulti(), 1);
             EXPECT_FALSE(t.bGetMenuCtxAuto());
             EXPECT_EQ(t.nSauveLigne(), 0);
         }},
        // 612: stored as it is; sortable 1 draws no symbol.
        {"table612", 0, 0, true, [](CTableLue& t) {
             EXPECT_EQ(t.nAction(), 3);
             EXPECT_EQ(t.nTableSaisie(), 1);
             EXPECT_EQ(t.nTriFiltre(), 0);
             EXPECT_EQ(t.nConfig(), 2);
             EXPECT_EQ(t.nHauteurMax(), 40);
             EXPECT_FALSE(t.bTriable());
         }},
        // A stored 0: a memory table draws no sortable symbol.
        {"table612_tri0", 0, 0, true, [](CTableLue& t) { EXPECT_FALSE(t.bTriable()); }},
        // ... and a table browsing a data file does.
        {"table612_tri0_fichier", 0, 0, true, [](CTableLue& t) { EXPECT_TRUE(t.bTriable()); }},
        {"table615", 0, 0, true, [](CTableLue& t) { EXPECT_TRUE(t.bTriable()); }},
        // 622: the totals on, read in their first place; one break.
        {"table622", 0, 0, true, [](CTableLue& t) {
             EXPECT_TRUE(t.bGetOperationAutomatique());
             EXPECT_STREQ(t.clGetTotaux().clGetOperation(0).pszGetLibelle(), L"Somme");
             EXPECT_STREQ(t.clGetTotaux().clGetOperation(1).pszGetLibelle(), L"Compte");
             ASSERT_EQ(t.nGetNbRupture(), 1);
             CBlocRuptureZR* p = t.pclGetRupture(0);
             EXPECT_STREQ(p->pszGetRubrique(), L"CLIENT");
             EXPECT_EQ(p->nGetNumColOuAttRupture(), 1);
             EXPECT_TRUE(p->bHautVisible());
             EXPECT_FALSE(p->bBasVisible());
             EXPECT_STREQ(p->clGetHaut().pszGetNom(), L"HAUT1");
             EXPECT_EQ(p->clGetHaut().qwGetID(), 0x501u);
             EXPECT_EQ(p->clGetHaut().nGetHauteurAPI(), 30);
             EXPECT_EQ(p->clGetBas().qwGetID(), 0x502u);
             EXPECT_EQ(p->clGetBas().nGetHauteurAPI(), 24);
             EXPECT_TRUE(p->clGetHaut().bEstHaut());
             EXPECT_FALSE(p->clGetBas().bEstHaut());
         }},
        // 646: height and margins from the record, Mosa actions from the
        // migration mode (off here).
        {"table646", 0, 0, true, [](CTableLue& t) {
             EXPECT_EQ(t.nHauteurLigne(), 22);
             EXPECT_EQ(t.tabMarges(), (std::vector<int>{2, 1, 4, 1}));
             EXPECT_EQ(t.nMosa(), 0);
             EXPECT_EQ(t.nSynchro(), 1);
         }},
        {"table647", 0, 0, true, [](CTableLue& t) {
             EXPECT_EQ(t.nAction(), 3);
             EXPECT_EQ(t.nGrowing(), 0);
             EXPECT_FALSE(t.bGetPosOperationAutomatiqueSousTable());
             EXPECT_EQ(t.nRedim(), 1);
             EXPECT_FALSE(t.bFaaEnrouleAutoRuptureActif());
             EXPECT_EQ(t.nLoupe(), 1);
             EXPECT_TRUE(t.bSelectionParColonneActive());
             EXPECT_TRUE(t.bSelectionParCelluleActive());
             EXPECT_EQ(t.nModeConserve(), 1);
             EXPECT_EQ(t.nMaxSuppl(), 250);
             EXPECT_EQ(t.sTextes(), L"gardé|Plus|sablier.png|deux|trois");
             EXPECT_EQ(t.nHauteurLigne(), 25);
             EXPECT_EQ(t.tabMarges(), (std::vector<int>{5, 6, 7, 8}));
             EXPECT_EQ(t.nMosa(), 0);
             EXPECT_TRUE(t.clGetFaaDesactive().bBit64Mis(uint64_t{1} << 3));
             EXPECT_EQ(t.clGetFaaDesactive().m_nHaut, uint64_t{1} << 6);
             EXPECT_STREQ(t.clGetTotaux().clGetOperation(4).pszGetLibelle(), L"Ma");
             ASSERT_EQ(t.nGetNbRupture(), 2);
             EXPECT_TRUE(t.pclGetRupture(1)->clGetHaut().bGetHautToujoursVisible());
             EXPECT_EQ(t.pclGetRupture(1)->clGetBas().nGetHauteurAPI(), 12);
         }},
        // 700: the bytes past the items of 647 are skipped by the size.
        {"table700", 0, 0, true, [](CTableLue& t) { EXPECT_EQ(t.nGetVersionTableLue(), 700); }},
        // A size smaller than what was read.
        {"table700_court", 0, 10011, false, nullptr},
        // The skipped blocks: read past, or refused when they reach past
        // the buffer (the reader then at its end).
        {"table647_entete", 0, 0, true, [](CTableLue& t) { EXPECT_EQ(t.nEnteteMulti(), 1); }},
        {"table647_entete_long", 0, 10011, true, nullptr},
        {"table647_tirer", 0, 0, true, nullptr},
        {"table647_tirer_long", 0, 10011, true, nullptr},
        // A count of 5 still holds ten records: five read, the rest skipped.
        {"table647_totaux5", 0, 0, true, [](CTableLue& t) {
             EXPECT_STREQ(t.clGetTotaux().clGetOperation(4).pszGetLibelle(), L"e");
             EXPECT_STREQ(t.clGetTotaux().clGetOperation(5).pszGetLibelle(), L"");
         }},
        // Counts the bytes left cannot hold: nothing is created.
        {"table647_ruptures_trop", 0, 10011, true, [](CTableLue& t) { EXPECT_EQ(t.nGetNbRupture(), 0); }},
        {"table647_colonnes_trop", 0, 10011, true, [](CTableLue& t) { EXPECT_EQ(t.nGetNbColonneEtAttribut(), 0); }},
        // Mode 1: counts of 0 read, 1 refused.
        {"table647_reduit", 1, 0, true, nullptr},
        {"table647_reduit_col1", 1, 10013, false, [](CTableLue& t) { EXPECT_EQ(t.nGetNbColonneEtAttribut(), 0); }},
        {"table647_reduit_rup1", 1, 10013, true, [](CTableLue& t) { EXPECT_EQ(t.nGetNbRupture(), 0); }},
        // Break parts of 1003 (a bare frame of size 36) and 1002 (the frame
        // before the size).
        {"table622_partie1003", 0, 0, true, [](CTableLue& t) { EXPECT_EQ(t.nGetNbRupture(), 1); }},
        {"table622_partie1004", 0, 0, true, [](CTableLue& t) { EXPECT_EQ(t.nGetNbRupture(), 1); }},
        {"table647_colonnes", 0, 0, true, [](CTableLue& t) {
             ASSERT_EQ(t.nGetNbColonneEtAttribut(), 2);
             EXPECT_STREQ(t.pclGetColonneByCreateOrder(1)->pszGetName(), L"COL_B");
         }},
        // A container column: an edit column, its record skipped.
        {"table647_conteneur", 0, 0, true, [](CTableLue& t) {
             ASSERT_EQ(t.nGetNbColonneEtAttribut(), 2);
             EXPECT_EQ(t.pclGetColonneByCreateOrder(0)->nGetType(), 2);
             EXPECT_STREQ(t.pclGetColonneByCreateOrder(1)->pszGetName(), L"COL_C");
         }},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszFichier);
        PTable p = pTable();
        bool bAuBout = false;
        EXPECT_EQ(nLit(*p, Fixture(c.pszFichier), c.nMode, &bAuBout), c.nErreur);
        EXPECT_EQ(bAuBout, c.bAuBout);
        if (c.Verifie) c.Verifie(*p);
    }
}

// A 605 record keeps an initial state other than 0.
TEST(ChampTableEnregistrement, EtatInitialGarde) {
    PTable p = pTable();
    p->SetEtatInitial(3);
    EXPECT_EQ(nLit(*p, Fixture("table605_a0")), 0);
    EXPECT_EQ(p->nEtatInitial(), 3);
}

// Hand-made records: versions out of range, and mode 1 with one column.
TEST(ChampTableEnregistrement, OctetsFaitsMain) {
    struct Cas {
        std::vector<int32_t> tabMots;
        int nMode;
        int nErreur;
    };
    const Cas tabCas[] = {
        {{604, 1, 1, -1, 0, 0}, 0, 10014},
        {{713, 1, 1, -1, 0, 0}, 0, 10084},
        {{605, 1, 1, -1, 0, 0}, 0, 0},
        {{605, 1, 1, -1, 0, 1}, 1, 10013},
        {{605, 1, 1, -1, 0, 0}, 1, 0},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.tabMots[0] * 10 + c.nMode);
        PTable p = pTable();
        EXPECT_EQ(nLit(*p, AvecListe(c.tabMots), c.nMode), c.nErreur);
    }
}

// The editor's extra style record: 7551 to 7571 read, the tags around them
// left unread.
TEST(ChampTableEnregistrement, StyleEdition) {
    struct Cas {
        int32_t nTag;
        bool bLu;
    };
    for (const Cas& c : {Cas{7550, false}, Cas{7551, true}, Cas{7571, true}, Cas{7572, false}}) {
        SCOPED_TRACE(c.nTag);
        PTable p = pTable();
        CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
        b << c.nTag << int32_t{0};
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        ASSERT_TRUE(p->bTriable());
        p->_StyleFromBufferEdition(b);
        EXPECT_EQ(b.nGetOffset(), c.bLu ? 8u : 0u);
        EXPECT_EQ(p->bTriable(), !c.bLu);
    }
    // Written: the tag and the flag; nothing at the end of the buffer.
    PTable p = pTable();
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    p->_vStyleToBufferEdition(b);
    EXPECT_EQ(b.nGetSize(), 8u);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_FIN);
    p->_StyleFromBufferEdition(b);
    EXPECT_EQ(b.nGetOffset(), 8u);
}

// Written at 647 after reading a full record, read back and written again:
// the same bytes, which the fixture's own items also give.
TEST(ChampTableEnregistrement, AllerRetour647) {
    for (const char* psz : {"table647", "table647_colonnes", "table647_conteneur", "table622"}) {
        SCOPED_TRACE(psz);
        PTable p1 = pTable();
        ASSERT_EQ(nLit(*p1, Fixture(psz)), 0);
        const std::vector<uint8_t> v1 = Ecrit(*p1);
        PTable p2 = pTable();
        bool bAuBout = false;
        ASSERT_EQ(nLit(*p2, v1, 0, &bAuBout), 0);
        EXPECT_TRUE(bAuBout);
        const std::vector<uint8_t> v2 = Ecrit(*p2);
        EXPECT_EQ(v2.size(), v1.size());
        const size_t nDiff = nPremiereDifference(v1, v2);
        EXPECT_EQ(nDiff, v1.size());
    }
    // The table's items of a 647 fixture are what the writer writes (one
    // without columns and breaks, whose controls and frames their own
    // writers write in their own form).
    PTable p = pTable();
    const std::vector<uint8_t> vFixture = Fixture("table647_items");
    ASSERT_EQ(nLit(*p, vFixture), 0);
    const std::vector<uint8_t> v = Ecrit(*p);
    CKVBuffer bListe(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    p->SerialiseListe(bListe);
    const size_t nListe = bListe.nGetSize();
    PTable pVide = pTable();
    CKVBuffer bListeFixture(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    bListeFixture.Set(vFixture.data(), vFixture.size());
    bListeFixture.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    pVide->xDeserialiseListe(bListeFixture);
    const size_t nListeFixture = bListeFixture.nGetOffset();
    const std::vector<uint8_t> vItems(v.begin() + static_cast<long>(nListe), v.end());
    const std::vector<uint8_t> vItemsFixture(vFixture.begin() + static_cast<long>(nListeFixture), vFixture.end());
    EXPECT_EQ(vItems.size(), vItemsFixture.size());
    EXPECT_EQ(nPremiereDifference(vItems, vItemsFixture), vItems.size());
}

// Mode 1 writes neither columns nor breaks, and reads back in mode 1.
TEST(ChampTableEnregistrement, ModeReduit) {
    PTable p = pTable();
    ASSERT_EQ(nLit(*p, Fixture("table647")), 0);
    const std::vector<uint8_t> v = Ecrit(*p, 1);
    PTable p2 = pTable();
    bool bAuBout = false;
    EXPECT_EQ(nLit(*p2, v, 1, &bAuBout), 0);
    EXPECT_TRUE(bAuBout);
    EXPECT_EQ(p2->nGetNbRupture(), 0);
}

// The action state: the language's values mapped, the effective state by
// the control state, multi-selection for 2 and 4.
TEST(ChampTable, EtatAction) {
    PTable p = pTable();
    // In a window at run time (edit mode has no multi-selection).
    kvchampessai::CFenPrincipaleEssai clFen;
    p->SetFenetrePrincipale(&clFen);
    EXPECT_EQ(p->eGetActionUserConfigure(), 4);
    EXPECT_TRUE(p->bMultiSelection());
    struct Cas {
        int32_t nLangage, nInterne;
        bool bMulti;
    };
    for (const Cas& c : {Cas{0, 5, false}, Cas{1, 3, false}, Cas{2, 4, true}, Cas{3, 3, false}, Cas{4, 4, true}}) {
        p->SetActionPossible(c.nLangage);
        EXPECT_EQ(p->eGetActionUserConfigure(), c.nInterne);
        EXPECT_EQ(p->_eGetActionUserIgnoreEtat(), c.nInterne);
        EXPECT_EQ(p->eActionUser(), c.nInterne);
        EXPECT_EQ(p->bMultiSelection(), c.bMulti);
    }
    // Read-only: input states step down; state 5: nothing.
    p->SetActionPossible(1);
    p->SetState(CFenCommun::FEN_GRISE_4);
    EXPECT_EQ(p->eActionUser(), 1);
    EXPECT_TRUE(p->bStateValide(5));
    EXPECT_FALSE(p->bStateValide(6));
    p->SetFenetrePrincipale(nullptr);
}

// State defaults and the factory's row 9.
TEST(ChampTable, DefautsEtFabrique) {
    PTable p = pTable();
    EXPECT_EQ(p->nGetHauteurLigneDefautKV(), 18);
    EXPECT_EQ(p->nGetMargeGaucheColonne(), 1);
    EXPECT_EQ(p->nGetMargeHautColonne(), 0);
    EXPECT_EQ(p->nGetMargeDroiteColonne(), 3);
    EXPECT_EQ(p->nGetMargeBasColonne(), 0);
    EXPECT_TRUE(p->vbSaisieAuto());
    EXPECT_FALSE(p->bGetOperationAutomatique());
    EXPECT_TRUE(p->bGetPosOperationAutomatiqueSousTable());
    EXPECT_EQ(p->vnGetActionAutoriseeSource(), 1);
    EXPECT_EQ(p->nGetNbRupture(), 0);
    const int32_t* pn = p->pclGetTablePcodeUtilise();
    EXPECT_EQ(pn[0], 14);
    int n = 0;
    while (pn[n] != -1) n++;
    EXPECT_EQ(n, 21);

    void* pv = nullptr;
    ASSERT_EQ(CChampTable::hResCreateInstance(&pv), 0);
    CChampTable* pcl = dynamic_cast<CChampTable*>(static_cast<CObjet*>(pv));
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->dwGetId(), 9u);
    static_cast<CObjet*>(pv)->nRelease();
    // Through the factory's table.
    pv = nullptr;
    ASSERT_EQ(CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(9), &pv), 0);
    ASSERT_NE(pv, nullptr);
    EXPECT_NE(dynamic_cast<CChampTable*>(static_cast<CObjet*>(pv)), nullptr);
    static_cast<CObjet*>(pv)->nRelease();
}


// A window that runs code through a host machine, in an environment where
// it lives.
class CFenInit : public kvchampessai::CFenPrincipaleEssai {
public:
    IVM* piVM = nullptr;
    IVM* piGetVM() override { return piVM; }
};
class CEnvInit : public IEnvironnementObjet {
public:
    bool bFenVivante(CFenPrincipale*) override { return true; }
};


// A table read from the fixture with codes, on screen in a window whose
// virtual machine runs the initialisation codes of the breaks' parts
// (0x501, 0x502), the table (0x900) and its columns (0x701, 0x702): each
// code notes its identity, then runs the given action.
struct CTableAvecCodes {
    CEnvInit clEnv;
    kvhost::CHostVM clVM;
    CFenInit clFen;
    PTable p;
    std::vector<uint64_t> tabOrdre;
    std::function<void(uint64_t)> fnAction;

    CTableAvecCodes() {
        CObjetAPCodeOBJ::s_SetEnvironnement(&clEnv);
        clFen.piVM = &clVM;
        p = pTable();
        EXPECT_EQ(nLit(*p, Fixture("table647_init")), 0);
        p->SetQWID(0x900);
        // The window keeps a reference; the table lives on screen.
        clFen.vAddChampEx(p.get(), 0);
        EXPECT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr));
        EXPECT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(clFen.pGetFenetre()), 1, nullptr, nullptr));
        for (uint64_t n : {0x501u, 0x502u, 0x900u, 0x701u, 0x702u})
            clVM.EnregistreCodeIdentite(n, 14, [this, n](kvhost::CHostExecutionCode&) {
                tabOrdre.push_back(n);
                if (fnAction) fnAction(n);
                return 1;
            });
    }
    ~CTableAvecCodes() {
        p.reset();
        CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
    }
};

// The initialisation codes run for the breaks (header, then footer), then
// the table, then its columns in creation order; without bit 0 the breaks'
// are left out.
TEST(ChampTable, OrdreDesCodesDInitialisation) {
    CTableAvecCodes cl;
    cl.p->vExecutePCodeInit(1);
    EXPECT_EQ(cl.tabOrdre, (std::vector<uint64_t>{0x501, 0x502, 0x900, 0x701, 0x702}));
    cl.tabOrdre.clear();
    cl.p->vExecutePCodeInit(0);
    EXPECT_EQ(cl.tabOrdre, (std::vector<uint64_t>{0x900, 0x701, 0x702}));
}

// A header whose initialisation code removes the breaks: the block being
// run stays alive until its footer's turn, which no longer runs (its table
// let it go); the table's and the columns' codes still run.
TEST(ChampTable, CodeDInitialisationQuiSupprimeLesRuptures) {
    CTableAvecCodes cl;
    cl.fnAction = [&cl](uint64_t n) {
        if (n == 0x501) cl.p->_SupprimeTouteLesRuptures(1);
    };
    cl.p->vExecutePCodeInit(1);
    EXPECT_EQ(cl.tabOrdre, (std::vector<uint64_t>{0x501, 0x900, 0x701, 0x702}));
    EXPECT_EQ(cl.p->nGetNbRupture(), 0);
}

// On screen, the column edit controls wait out of sight; after the
// initialisation code each shown break knows the column it groups by.
TEST(ChampTable, CreationALEcran) {
    CTableAvecCodes cl;
    for (int i = 0; i < cl.p->nGetNbColonneEtAttribut(); i++) {
        CChamp* pclChamp = cl.p->pclGetColonneByCreateOrder(i)->pclGetChamp();
        ASSERT_NE(pclChamp, nullptr);
        EXPECT_EQ(pclChamp->nGetPosX(), CChampTable::POSITION_HORS_VUE);
    }
    ASSERT_GT(cl.p->nGetNbRupture(), 0);
    const CBlocRuptureZR* pclBloc = cl.p->pclGetRupture(0);
    const int n = pclBloc->nGetNumColOuAttRupture();
    EXPECT_EQ(pclBloc->nGetNumColOuAttRuptureEffectif(), n >= 0 && n < cl.p->nGetNbColonneEtAttribut() ? n : -1);
}

// A table read with breaks says so; a fresh one does not.
TEST(ChampTable, AvecRuptureApresLecture) {
    PTable p = pTable();
    EXPECT_FALSE(p->vbAvecRupture());
    ASSERT_EQ(nLit(*p, Fixture("table647")), 0);
    EXPECT_EQ(p->nGetNbRupture(), 2);
    EXPECT_TRUE(p->vbAvecRupture());
}

// A column or a break block still referenced when the table goes forgets
// the table instead of pointing at freed memory.
TEST(ChampTable, ReferencesQuiSurviventALaTable) {
    PTable p = pTable();
    ASSERT_EQ(nLit(*p, Fixture("table647")), 0);
    CColonneDeTable* pclColonne = p->ColonneAjoute(L"COL_X", 2);
    ASSERT_NE(pclColonne, nullptr);
    pclColonne->AddRef();
    CBlocRuptureZR* pclBloc = p->pclGetRupture(0);
    pclBloc->AddRef();
    p.reset();
    EXPECT_EQ(pclColonne->pclGetTable(), nullptr);
    EXPECT_EQ(pclBloc->pclGetTable(), nullptr);
    EXPECT_EQ(pclBloc->clGetHaut().pclGetTable(), nullptr);
    EXPECT_EQ(pclBloc->clGetBas().pclGetTable(), nullptr);
    pclBloc->ExecutePCodeInitRupture();  // nothing to run without a table
    pclColonne->nRelease();
    pclBloc->nRelease();
}

// The columns section skips automatic attributes wherever they stand: the
// real columns are all written.
TEST(ChampTableEnregistrement, AttributAutoNonEcrit) {
    PTable p = pTable();
    p->ColonneAjoute(L"COL_A", 2);
    int nIndice = -1;
    CAttributBase* pclAtt = p->_pclCreeAttribut(L"ATT_X", nullptr, false, &nIndice);
    ASSERT_NE(pclAtt, nullptr);
    p->ColonneAjoute(L"COL_B", 2);
    // Marked automatic after a real column was added behind it.
    pclAtt->SetAttributAuto(true);
    PTable p2 = pTable();
    ASSERT_EQ(nLit(*p2, Ecrit(*p)), 0);
    ASSERT_EQ(p2->nGetNbColonneEtAttribut(), 2);
    EXPECT_STREQ(p2->pclGetColonneByCreateOrder(0)->pszGetName(), L"COL_A");
    EXPECT_STREQ(p2->pclGetColonneByCreateOrder(1)->pszGetName(), L"COL_B");
}

// Offsets in a record written without columns: the size word (item 18)
// and the totals record of item 23.
struct STPositions {
    size_t nTaille, nTotaux;
};
STPositions stPositions(CChampTable& cl) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    cl.SerialiseListe(b);
    const size_t nListe = b.nGetSize();
    // Items 1 to 16, the column count; then items 19, 20 and 22.
    return {nListe + 17 * 4, nListe + 17 * 4 + 4 * 4};
}
void Patche(std::vector<uint8_t>& v, size_t nPos, uint32_t n) {
    for (int i = 0; i < 4; i++) v[nPos + static_cast<size_t>(i)] = static_cast<uint8_t>(n >> (8 * i));
}
uint32_t nMot(const std::vector<uint8_t>& v, size_t nPos) {
    uint32_t n = 0;
    for (int i = 3; i >= 0; i--) n = (n << 8) | v[nPos + static_cast<size_t>(i)];
    return n;
}

// A record that fails inside while its size reaches past the buffer leaves
// the reader at the buffer's end.
TEST(ChampTableEnregistrement, EchecAvecTailleHorsBuffer) {
    PTable p = pTable();
    std::vector<uint8_t> v = Ecrit(*p);
    const STPositions st = stPositions(*p);
    ASSERT_EQ(nMot(v, st.nTotaux), 1u);  // the totals version
    Patche(v, st.nTotaux, 200);
    Patche(v, st.nTaille, 0x7FFFFFFF);
    PTable p2 = pTable();
    bool bAuBout = false;
    EXPECT_EQ(nLit(*p2, v, 0, &bAuBout), 10084);
    EXPECT_TRUE(bAuBout);
}

// The totals description counts ten operations when some column shows
// operation 5, else five.
TEST(ChampTableEnregistrement, NombreDeTotaux) {
    PTable p = pTable();
    CColonneDeTable* pcl = p->ColonneAjoute(L"COL_A", 2);
    const STPositions st = stPositions(*p);
    // One column: its record sits before the totals.
    std::vector<uint8_t> v = Ecrit(*p);
    const size_t nColonnes = v.size() - Ecrit(*pTable()).size();
    EXPECT_EQ(nMot(v, st.nTotaux + nColonnes + 8), 5u);
    pcl->SetOperationAutomatiqueEx(5, true, true);
    v = Ecrit(*p);
    EXPECT_EQ(nMot(v, st.nTotaux + nColonnes + 8), 5u);
    pcl->SetOperationAutomatiqueEx(5, true, false);
    v = Ecrit(*p);
    EXPECT_EQ(nMot(v, st.nTotaux + nColonnes + 8), 10u);
}

// Multi-line titles live in the style: switching them moves the title
// pictures unless the editor set their alignments; a record read with the
// flag set wraps the title caption.
TEST(ChampTable, TitreMultilignes) {
    PTable p = pTable();
    CStyleTable* pclStyle = dynamic_cast<CStyleTable*>(p->pclGetStyle());
    ASSERT_NE(pclStyle, nullptr);
    CadreTitreColonne& clCadre = pclStyle->clGetCadreTitreColonne();
    p->SetTitreMultilignes(true);
    EXPECT_TRUE(p->bGetTitreMultilignes());
    EXPECT_TRUE(pclStyle->bGetTitreMultilignes());
    EXPECT_EQ(static_cast<int>(clCadre.eGetVALignTrie()), 1);
    EXPECT_EQ(static_cast<int>(clCadre.eGetVALignRecherche()), 1);
    p->SetTitreMultilignes(false);
    EXPECT_EQ(static_cast<int>(clCadre.eGetVALignTriable()), 0);
    EXPECT_EQ(static_cast<int>(clCadre.eGetVALignRecherche()), 2);
    clCadre.SetVALignTrie_Ed(static_cast<EVAlign>(2));
    p->SetTitreMultilignes(true);
    EXPECT_EQ(static_cast<int>(clCadre.eGetVALignTrie()), 2);

    PTable p2 = pTable();
    CStyleTable* pclStyle2 = dynamic_cast<CStyleTable*>(p2->pclGetStyle());
    ASSERT_FALSE(pclStyle2->clGetCadreTitreColonne().clGetLibelle().bGetRetourALaLigne());
    pclStyle2->SetTitreMultilignes(true);
    ASSERT_EQ(nLit(*p2, Fixture("table647")), 0);
    EXPECT_TRUE(pclStyle2->clGetCadreTitreColonne().clGetLibelle().bGetRetourALaLigne());
    EXPECT_EQ(static_cast<int>(pclStyle2->clGetCadreTitreColonne().eGetVALignRecherche()), 1);
}

// An input table offers editing only when some visible column can be
// edited.
TEST(ChampTable, TableDeSaisieSansColonneSaisissable) {
    PTable p = pTable();
    ASSERT_EQ(nLit(*p, Fixture("table612")), 0);
    ASSERT_TRUE(p->bTableDeSaisie());
    EXPECT_EQ(p->eActionUser(), 3);
    p->ColonneAjoute(L"COL_A", 2);
    EXPECT_EQ(p->eActionUser(), p->pclGetColonneByCreateOrder(0)->vbEstSaisissable() ? 5 : 3);
}

// Collects what a translation visitor is handed.
class CVisiteurCompte final : public CVisiteurTrad {
public:
    void vVisite(CObjetAPCodeOBJ* pcl, int) override { tabObjets.push_back(pcl); }
    void vVisiteAtt(CObjetAPCodeOBJ* pcl, ISetGetLibML* pi) override {
        tabObjets.push_back(pcl);
        tabIdentifiants.push_back(pi->nGetIdentifant());
        tabTextes.push_back(pi->pszGetChaine());
    }
    std::vector<CObjetAPCodeOBJ*> tabObjets;
    std::vector<int> tabIdentifiants;
    std::vector<std::wstring> tabTextes;
};

// The texts to translate: the control's, the ten total captions while the
// totals are on, then each column's.
TEST(ChampTable, TextesATraduire) {
    PTable p = pTable();
    CColonneDeTable* pcl = p->ColonneAjoute(L"COL_A", 2);
    CVisiteurCompte clSans;
    p->vVisiteChaineATraduire(&clSans);
    EXPECT_EQ(std::count(clSans.tabIdentifiants.begin(), clSans.tabIdentifiants.end(), 20003), 0);
    EXPECT_NE(std::find(clSans.tabObjets.begin(), clSans.tabObjets.end(), static_cast<CObjetAPCodeOBJ*>(pcl)), clSans.tabObjets.end());
    p->SetOperationAutomatique(true);
    p->clGetTotaux().clGetOperation(3).SetLibelle(L"Minimum");
    CVisiteurCompte clAvec;
    p->vVisiteChaineATraduire(&clAvec);
    EXPECT_EQ(std::count(clAvec.tabIdentifiants.begin(), clAvec.tabIdentifiants.end(), 20003), 10);
    EXPECT_NE(std::find(clAvec.tabTextes.begin(), clAvec.tabTextes.end(), L"Minimum"), clAvec.tabTextes.end());
}

// A language change takes each column's title from the other language
// unless the program changed it, and the total captions when the totals
// are on in the three tables.
TEST(ChampTable, ChangementDeLangue) {
    PTable p = pTable(), pAvant = pTable(), pApres = pTable();
    for (CChampTable* pcl : {p.get(), pAvant.get(), pApres.get()}) {
        pcl->ColonneAjoute(L"COL_A", 2)->SetTitre(L"Nom");
        pcl->ColonneAjoute(L"COL_B", 2)->SetTitre(L"Ville");
        pcl->SetOperationAutomatique(true);
    }
    pApres->pclGetColonneByCreateOrder(0)->SetTitre(L"Name");
    pApres->pclGetColonneByCreateOrder(1)->SetTitre(L"City");
    pApres->clGetTotaux().clGetOperation(0).SetLibelle(L"Sum");
    p->pclGetColonneByCreateOrder(1)->SetTitre(L"Lieu");  // changed by the program
    p->vChangeLangueChamp(pAvant.get(), pApres.get(), static_cast<eLANGUE>(0), static_cast<eLANGUE>(1));
    EXPECT_STREQ(p->pclGetColonneByCreateOrder(0)->pszGetTitre(), L"Name");
    EXPECT_STREQ(p->pclGetColonneByCreateOrder(1)->pszGetTitre(), L"Lieu");
    EXPECT_STREQ(p->clGetTotaux().clGetOperation(0).pszGetLibelle(), L"Sum");
}

// Tables nested through their break headers: a description deeper than
// the reader allows raises 10011 instead of exhausting the stack; one
// within the limit reads.
TEST(ChampTableEnregistrement, RupturesImbriquees) {
    for (const int nProfondeur : {4, CRuptureZR::PROFONDEUR_MAX + 2}) {
        SCOPED_TRACE(nProfondeur);
        std::vector<PTable> tab;
        tab.push_back(pTable());
        for (int i = 1; i < nProfondeur; i++) {
            PTable pFille = pTable();
            tab.back()->pclAjouteRupture()->clGetHaut().vAddChampEx(pFille.get(), 2);
            tab.push_back(std::move(pFille));
        }
        const std::vector<uint8_t> v = Ecrit(*tab.front());
        PTable p = pTable();
        bool bAuBout = false;
        EXPECT_EQ(nLit(*p, v, 0, &bAuBout), nProfondeur > CRuptureZR::PROFONDEUR_MAX ? 10011 : 0);
        EXPECT_TRUE(bAuBout);
        // The parts hold references on their controls: the chain goes from
        // the inside out.
        while (!tab.empty()) {
            tab.back().reset();
            tab.pop_back();
        }
    }
}

// A table takes another's style record through its stream.
TEST(ChampTable, CopieStyleFrom) {
    PTable pSource = pTable(), p = pTable();
    CStyleTable* pclSource = dynamic_cast<CStyleTable*>(pSource->pclGetStyle());
    CStyleTable* pclStyle = dynamic_cast<CStyleTable*>(p->pclGetStyle());
    ASSERT_TRUE(pclSource && pclStyle);
    pclSource->clGetCadreTitreColonne().SetDessinSymboleTriable(0);
    pclSource->SetMargeColonne(4, 3, 2, 1);
    ASSERT_TRUE(pclStyle->clGetCadreTitreColonne().bGetDessinSymboleTriable());
    p->CopieStyleFrom(*pSource);
    EXPECT_FALSE(pclStyle->clGetCadreTitreColonne().bGetDessinSymboleTriable());
    EXPECT_EQ(std::vector<int>(pclStyle->pnGetMargeColonne(), pclStyle->pnGetMargeColonne() + 4), (std::vector<int>{4, 3, 2, 1}));
}

// The plus and minus images take the style's two picture names when the
// images are reloaded, at 16 by 16 product units.
TEST(ChampTable, ImagesPlusMoins) {
    PTable p = pTable();
    CStyleTable* pclStyle = dynamic_cast<CStyleTable*>(p->pclGetStyle());
    ASSERT_NE(pclStyle, nullptr);
    pclStyle->SetNomImagePlusRupture(L"plus.png");
    pclStyle->SetNomImagePlusDetailLigne(L"moins.png");
    p->RechargeImage();
    EXPECT_STREQ(p->stGetImagePlus().clImage.pszGetNomImage(), L"plus.png");
    EXPECT_STREQ(p->stGetImageMoins().clImage.pszGetNomImage(), L"moins.png");
    EXPECT_EQ(p->stGetImagePlus().nLargeur, p->nConvertKVVersAPI(16));
    EXPECT_EQ(p->stGetImageMoins().nHauteur, p->nConvertKVVersAPI(16));
}

}  // namespace test_enregistrement_table
