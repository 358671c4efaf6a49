// Data links against the database engine's stand-in: a fixture of
// customers and orders (accented names, NULLs) loaded by the fixture loader,
// which writes the same data to SQLite; chained reads are checked against
// the join SQLite runs on its copy.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/lien/ChaineErreur.h"
#include "gui/lien/LienNQ.h"
#include "gui/lien/tests/ChampLienEssai.h"
#include "gui/moteur/tests/MoteurEssai.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"

namespace lienmoteur {

using lienessai::CAvertissements;
using lienessai::CChampLien;

const char gszSchema[] =
    "table CUSTOMER\n"
    "item CUSTID 25\n"
    "item NAME 39 40\n"
    "item CITY 2 30 default=Paris\n"
    "item ACTIVE 2 1\n"
    "item REGION 5\n"
    "item PARENT 25\n"
    "key CUSTID unique\n"
    "key REGION\n"
    "key NAME ci\n"
    "table ORDER\n"
    "item ORDERID 25\n"
    "item CUSTID 25\n"
    "item LABEL 39 40\n"
    "key ORDERID unique\n"
    "key CUSTID\n"
    "table LINE\n"
    "item ORDERID 5\n"
    "item CODE 2 4\n"
    "item NOTE 39 3\n"
    "key LINEKEY ORDERID+CODE unique\n"
    "key NOTEKEY CODE+NOTE\n";

const char gszClients[] =
    "CUSTID,NAME,CITY,ACTIVE,REGION,PARENT\n"
    "1,\"\xC3\x89lodie Dupr\xC3\xA9\",Paris,O,1,\n"
    "2,\"Zo\xC3\xAB M\xC3\xBCller\",,N,2,1\n"
    "3,\"S\xC3\xB8ren \xC3\x85g\xC3\xA5rd\",Lyon,O,1,2\n"
    "4,,Nice,O,2,3\n";
const char gszCommandes[] =
    "ORDERID,CUSTID,LABEL\n"
    "10,1,\"caf\xC3\xA9\"\n"
    "11,3,th\xC3\xA9\n"
    "12,2,\n"
    "13,,sans client\n"
    "14,0,client z\xC3\xA9ro\n"
    "15,999,client absent\n"
    "16,4,client sans nom\n";

std::wstring sTexte(const CAny& cl) {
    CAny clTravail;
    int nOk = 0;
    return pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
}

CAny Entier(int64_t n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI8);
    cl.SetValue(&n);
    return cl;
}

std::wstring sDepuisUTF8(const unsigned char* psz) {
    if (!psz) return L"";
    std::wstring s;
    for (const unsigned char* p = psz; *p;) {
        uint32_t c = *p++;
        int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= n == 3 ? 0x07 : n == 2 ? 0x0F : n == 1 ? 0x1F : 0x7F;
        while (n-- > 0 && *p) c = (c << 6) | (*p++ & 0x3F);
        s += static_cast<wchar_t>(c);
    }
    return s;
}

class LienMoteur : public kvmoteuressai::CMoteurEssai {
protected:
    void SetUp() override {
        CMoteurEssai::SetUp();
        ASSERT_TRUE(bCharge(gszSchema, {{L"CUSTOMER", gszClients}, {L"ORDER", gszCommandes}, {L"LINE", "ORDERID,CODE,NOTE\n12,AB,\xC3\xA9\xE2\x82\xAC\n"}},
                            true))
            << m_sErreur;
        m_clChamp.m_piContexte = piContexte();
    }
    // Reads the record of a file whose key item equals n.
    bool bPositionne(const wchar_t* pszFichier, const wchar_t* pszCle, int64_t n) {
        CMoteurNQ clMoteur(piContexte());
        return clMoteur.bRecherchePremier(pszFichier, pszCle, Entier(n), CMoteurNQ::RECHERCHE_PREMIER);
    }
    std::wstring sRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique, bool* pbNull = nullptr) {
        CMoteurNQ clMoteur(piContexte());
        CRubriqueNQ cl = clMoteur.Rubrique(pszFichier, pszRubrique);
        CAny clValeur;
        EXPECT_TRUE(cl.bLit(&clValeur, -1));
        if (pbNull) *pbNull = (clValeur.wGetType() & ANY_FLAG_NULLBD) != 0;
        return sTexte(clValeur);
    }
    CChampLien m_clChamp;
};

// The customer name of each order through a chained link, in both forms of
// the secondary link, against SQLite's join on the loader's copy.
TEST_F(LienMoteur, LectureChaineeContreSQLite) {
    sqlite3* pBase = nullptr;
    ASSERT_EQ(sqlite3_open_v2(sFichierSQLite().c_str(), &pBase, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* pRequete = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(pBase,
                                 "SELECT o.ORDERID, o.CUSTID, c.CUSTID IS NOT NULL, c.NAME FROM \"ORDER\" o "
                                 "LEFT JOIN CUSTOMER c ON c.CUSTID = o.CUSTID ORDER BY o.ORDERID",
                                 -1, &pRequete, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(pBase);
    int nCommandes = 0;
    while (sqlite3_step(pRequete) == SQLITE_ROW) {
        ++nCommandes;
        const int64_t nCommande = sqlite3_column_int64(pRequete, 0);
        const bool bSansClient = sqlite3_column_type(pRequete, 1) == SQLITE_NULL || sqlite3_column_int64(pRequete, 1) == 0;
        const bool bTrouve = sqlite3_column_int(pRequete, 2) != 0;
        const std::wstring sNom = sDepuisUTF8(sqlite3_column_text(pRequete, 3));
        for (const wchar_t* pszLien : {L"ORDER.CUSTID\tCUSTOMER.CUSTID.NAME", L"ORDER.CUSTID\tCUSTOMER.CUSTID:NAME"}) {
            SCOPED_TRACE(testing::Message() << "order " << nCommande << (pszLien[24] == L':' ? " colon" : " dot"));
            CAvertissements clAvertissements;
            ASSERT_TRUE(bPositionne(L"ORDER", L"ORDERID", nCommande));
            CLienNQ clLien(1);
            ASSERT_TRUE(clLien.bSetLienAsText(pszLien, &m_clChamp, nullptr));
            clLien.RubriqueVersChamp(&m_clChamp, nullptr);
            if (bTrouve) {
                EXPECT_EQ(sTexte(m_clChamp.m_clValeur), sNom);
                EXPECT_TRUE(clAvertissements.m_tab.empty());
            } else if (bSansClient) {
                // An empty key not found empties the control, silently.
                EXPECT_EQ(sTexte(m_clChamp.m_clValeur), L"");
                EXPECT_TRUE(clAvertissements.m_tab.empty());
            } else {
                EXPECT_EQ(sTexte(m_clChamp.m_clValeur), sTexte(rclGetChaineErreur1(2)));
                EXPECT_EQ(clAvertissements.m_tab, std::vector<int>{10604});
            }
            // The primary file stays on its record; no handle is left.
            EXPECT_EQ(sRubrique(L"ORDER", L"ORDERID"), std::to_wstring(nCommande));
            EXPECT_EQ(m_pContexte->nPositionsVivantes(), 0u);
        }
    }
    sqlite3_finalize(pRequete);
    sqlite3_close(pBase);
    EXPECT_EQ(nCommandes, 7);
}

TEST_F(LienMoteur, LienSecondaireSurLeFichierPrimaire) {
    // The parent's name of customer 3 (customer 2), read through CUSTOMER
    // itself: CUSTOMER stays on customer 3.
    ASSERT_TRUE(bPositionne(L"CUSTOMER", L"CUSTID", 3));
    CLienNQ clLien(1);
    ASSERT_TRUE(clLien.bSetLienAsText(L"CUSTOMER.PARENT\tCUSTOMER.CUSTID.NAME", &m_clChamp, nullptr));
    clLien.RubriqueVersChamp(&m_clChamp, nullptr);
    EXPECT_EQ(sTexte(m_clChamp.m_clValeur), L"Zo\u00EB M\u00FCller");
    EXPECT_EQ(sRubrique(L"CUSTOMER", L"CUSTID"), L"3");
    // Two steps: 4 -> 3 -> 2; both saved positions are on CUSTOMER, and the
    // one of before the read is restored last.
    ASSERT_TRUE(bPositionne(L"CUSTOMER", L"CUSTID", 4));
    ASSERT_TRUE(
        clLien.bSetLienAsText(L"CUSTOMER.PARENT\tCUSTOMER.CUSTID.PARENT\tCUSTOMER.CUSTID.NAME", &m_clChamp, nullptr));
    clLien.RubriqueVersChamp(&m_clChamp, nullptr);
    EXPECT_EQ(sTexte(m_clChamp.m_clValeur), L"Zo\u00EB M\u00FCller");
    EXPECT_EQ(sRubrique(L"CUSTOMER", L"CUSTID"), L"4");
    EXPECT_EQ(m_pContexte->nPositionsVivantes(), 0u);
}

TEST_F(LienMoteur, LecturesEnEchec) {
    struct STCas {
        const wchar_t* pszLien;
        int nGenre;  // error text kind shown
        std::vector<int> tabAvertissements;
    } const tab[] = {
        // An item the file does not have: kind 1, 10603.
        {L"CUSTOMER.NOPE", 1, {10603}},
        {L"NOFILE.NAME", 1, {10603}},
        // The record the secondary link looks for has no such item.
        {L"ORDER.CUSTID\tCUSTOMER.CUSTID.NOPE", 1, {10603}},
        // An empty text key: kind 2, 10605.
        {L"ORDER.LABEL\tCUSTOMER.NAME.CITY", 2, {10605}},
    };
    for (const STCas& c : tab) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.pszLien).size());
        ASSERT_TRUE(bPositionne(L"ORDER", L"ORDERID", 12));
        ASSERT_TRUE(bPositionne(L"CUSTOMER", L"CUSTID", 1));
        CAvertissements clAvertissements;
        CLienNQ clLien(1);
        ASSERT_TRUE(clLien.bSetLienAsText(c.pszLien, &m_clChamp, nullptr));
        CAny clValeur;
        CLienNQ::STPositionsNQChainette stPositions(piContexte());
        EXPECT_FALSE(clLien.bGetValRubrique(&m_clChamp, nullptr, &clValeur, &stPositions, false));
        EXPECT_EQ(sTexte(clValeur), sTexte(rclGetChaineErreur1(c.nGenre)));
        EXPECT_EQ(clAvertissements.m_tab, c.tabAvertissements);
    }
    EXPECT_EQ(m_pContexte->nPositionsVivantes(), 0u);
}

TEST_F(LienMoteur, EcritureVersLaRubrique) {
    ASSERT_TRUE(bPositionne(L"CUSTOMER", L"CUSTID", 2));
    // A check box bound to a text item writes "O" and "N".
    CChampLien clCase(L"INT_Actif");
    clCase.m_piContexte = piContexte();
    clCase.m_bInterrupteur = true;
    CLienNQ clLien(1);
    ASSERT_TRUE(clLien.bSetLienAsText(L"CUSTOMER.ACTIVE", &clCase, nullptr));
    for (bool b : {true, false, true}) {
        SetCAnyBooleen(&clCase.m_clValeur, b);
        clLien.ChampVersRubrique(&clCase);
        EXPECT_EQ(sRubrique(L"CUSTOMER", L"ACTIVE"), b ? L"O" : L"N");
    }
    // A value the control says is null marks the item null.
    ASSERT_TRUE(clLien.bSetLienAsText(L"CUSTOMER.NAME", &m_clChamp, nullptr));
    SetCAnyTexte(&m_clChamp.m_clValeur, L"Zo\u00E9");
    clLien.ChampVersRubrique(&m_clChamp);
    bool bNull = true;
    EXPECT_EQ(sRubrique(L"CUSTOMER", L"NAME", &bNull), L"Zo\u00E9");
    EXPECT_FALSE(bNull);
    m_clChamp.m_bValeurNull = true;
    clLien.ChampVersRubrique(&m_clChamp);
    sRubrique(L"CUSTOMER", L"NAME", &bNull);
    EXPECT_TRUE(bNull);
    m_clChamp.m_bValeurNull = false;
    // Read back, the null mark stays only on a control that supports nulls.
    for (bool bSupporte : {false, true}) {
        m_clChamp.m_bSupporteNull = bSupporte;
        clLien.RubriqueVersChamp(&m_clChamp, nullptr);
        EXPECT_EQ((m_clChamp.m_clValeur.wGetType() & ANY_FLAG_NULLBD) != 0, bSupporte);
    }
    // A chained control is never written back.
    ASSERT_TRUE(bPositionne(L"ORDER", L"ORDERID", 10));
    ASSERT_TRUE(clLien.bSetLienAsText(L"ORDER.CUSTID\tCUSTOMER.CUSTID.NAME", &m_clChamp, nullptr));
    m_clChamp.m_clValeur = Entier(3);
    clLien.ChampVersRubrique(&m_clChamp);
    EXPECT_EQ(sRubrique(L"ORDER", L"CUSTID"), L"1");
    EXPECT_TRUE(clLien.CAnyVersRubrique(Entier(3), piContexte(), nullptr));
    EXPECT_EQ(sRubrique(L"ORDER", L"CUSTID"), L"1");
    // Writing through the chain: the name found gives the key written.
    CXErrorModule clErreur;
    ASSERT_TRUE(clLien.bSetLienAsText(L"ORDER.CUSTID\tCUSTOMER.NAME.CUSTID", &m_clChamp, nullptr));
    CAny clNom;
    SetCAnyTexte(&clNom, L"S\u00F8ren \u00C5g\u00E5rd");
    EXPECT_TRUE(clLien.bCAnyVersRubriqueAvecSupportChainette(clNom, &m_clChamp, piContexte(), &clErreur));
    EXPECT_EQ(sRubrique(L"ORDER", L"CUSTID"), L"3");
    SetCAnyTexte(&clNom, L"Personne");
    EXPECT_FALSE(clLien.bCAnyVersRubriqueAvecSupportChainette(clNom, &m_clChamp, piContexte(), &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10175u);
    EXPECT_EQ(sRubrique(L"ORDER", L"CUSTID"), L"3");
    EXPECT_EQ(m_pContexte->nPositionsVivantes(), 0u);
}

TEST_F(LienMoteur, TypesClesEtValeursParDefaut) {
    struct STCas {
        const wchar_t* pszLien;
        int nTypeKL;
        bool bChaine, bCle;
    } const tab[] = {
        {L"CUSTOMER.CUSTID", 9, false, true},
        {L"CUSTOMER.NAME", 110, true, true},
        {L"CUSTOMER.CITY", 18, true, false},
        {L"CUSTOMER.ACTIVE", 18, true, false},
        {L"CUSTOMER.REGION", 8, false, true},
        {L"ORDER.CUSTID\tCUSTOMER.CUSTID.CITY", 9, false, false},
        {L"ORDER.CUSTID\tCUSTOMER.CUSTID.REGION", 9, false, true},
        {L"CUSTOMER.NOPE", 0, false, false},
    };
    for (const STCas& c : tab) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.pszLien).size());
        CLienNQ clLien(1);
        ASSERT_TRUE(clLien.bSetLienAsText(c.pszLien, nullptr, nullptr));
        EXPECT_EQ(clLien.nGetTypeKLRubNQ(piContexte(), nullptr), c.nTypeKL);
        EXPECT_EQ(clLien.bRubriquePrimaireEstChaine(piContexte(), nullptr), c.bChaine);
        EXPECT_EQ(clLien.bVersRubriqueCle(piContexte(), nullptr), c.bCle);
    }
    CLienNQ clLien(1);
    ASSERT_TRUE(clLien.bSetLienAsText(L"ORDER.CUSTID\tCUSTOMER.CUSTID.NAME", nullptr, nullptr));
    CDescriptionRubriqueNQ clDescription = clLien.piGetDescriptionRubriqueMax(piContexte(), nullptr);
    ASSERT_TRUE(clDescription);
    EXPECT_EQ(clDescription.sNom(), L"NAME");
    // The default value the item's description gives.
    CAny clDefaut;
    ASSERT_TRUE(clLien.bSetLienAsText(L"CUSTOMER.CITY", nullptr, nullptr));
    ASSERT_TRUE(clLien.bGetValDefaultRubrique(piContexte(), nullptr, &clDefaut));
    EXPECT_EQ(sTexte(clDefaut), L"Paris");
    ASSERT_TRUE(clLien.bSetLienAsText(L"CUSTOMER.NAME", nullptr, nullptr));
    EXPECT_FALSE(clLien.bGetValDefaultRubrique(piContexte(), nullptr, &clDefaut));
    EXPECT_FALSE(clLien.bGetValDefaultRubrique(nullptr, nullptr, &clDefaut));
}

TEST_F(LienMoteur, CleComposeeEnTexte) {
    CLienNQ clLien(1);
    ASSERT_TRUE(clLien.bSetLienAsText(L"LINE.LINEKEY", nullptr, nullptr));
    CMoteurNQ clMoteur(piContexte());
    CDescriptionRubriqueNQ clDescription = clMoteur.DescriptionRubrique(L"LINE", L"LINEKEY");
    ASSERT_TRUE(clDescription);
    ASSERT_TRUE(clDescription.bEstCleComposee());
    ASSERT_EQ(clDescription.nNbComposante(), 2);
    // The key value as the engine stores it: order 12 (4 bytes), code "AB"
    // (a text of 4: its 2-byte length first when variable).
    std::vector<uint8_t> tabOctets = {12, 0, 0, 0};
    const bool bVariable = clDescription.Composante(2).bTailleVariable();
    if (bVariable) tabOctets.insert(tabOctets.end(), {2, 0});
    tabOctets.insert(tabOctets.end(), {'A', 'B', 0, 0});
    struct STCas {
        size_t nOctets;
        const wchar_t* pszTexte;
    } const tab[] = {
        {tabOctets.size(), L"12,AB"},
        // Cut inside the second component: what is there of it.
        {tabOctets.size() - 3, L"12,A"},
        // Only the first component.
        {4, L"12"},
    };
    for (const STCas& c : tab) {
        CAny clCle;
        clCle.__SetType(ANYTYPE_KLBIN);
        clCle.SetValue(tabOctets.data(), static_cast<TAILLEANY>(c.nOctets));
        CTString sTexte;
        EXPECT_TRUE(clLien.bDecomposeCleCompose(piContexte(), nullptr, clCle, &sTexte));
        EXPECT_STREQ(sTexte.pszGet(), c.pszTexte) << c.nOctets;
    }
    // A text and a Unicode text (4-byte characters, 3 declared): "AB" and "é€".
    ASSERT_TRUE(clLien.bSetLienAsText(L"LINE.NOTEKEY", nullptr, nullptr));
    clDescription = clMoteur.DescriptionRubrique(L"LINE", L"NOTEKEY");
    ASSERT_EQ(clDescription.nNbComposante(), 2);
    std::vector<uint8_t> tabNote;
    auto Longueur = [&](const CDescriptionRubriqueNQ& cl, uint16_t n) {
        if (cl.bTailleVariable()) tabNote.insert(tabNote.end(), {uint8_t(n & 0xFF), uint8_t(n >> 8)});
    };
    Longueur(clDescription.Composante(1), 2);
    tabNote.insert(tabNote.end(), {'A', 'B', 0, 0});
    Longueur(clDescription.Composante(2), 8);
    tabNote.insert(tabNote.end(), {0xE9, 0, 0, 0, 0xAC, 0x20, 0, 0, 0, 0, 0, 0});
    CAny clNote;
    clNote.__SetType(ANYTYPE_KLBIN);
    clNote.SetValue(tabNote.data(), static_cast<TAILLEANY>(tabNote.size()));
    CTString sNote;
    EXPECT_TRUE(clLien.bDecomposeCleCompose(piContexte(), nullptr, clNote, &sNote));
    EXPECT_STREQ(sNote.pszGet(), L"AB,\u00E9\u20AC");
    // The key values the engine itself gives for the record.
    ASSERT_TRUE(bPositionne(L"LINE", L"ORDERID", 12));
    for (const auto& [pszCle, pszTexte] : {std::pair{L"LINEKEY", L"12,AB"}, std::pair{L"NOTEKEY", L"AB,\u00E9\u20AC"}}) {
        CAny clValeur;
        ASSERT_TRUE(clMoteur.Rubrique(L"LINE", pszCle).bLit(&clValeur, -1));
        ASSERT_TRUE(clLien.bSetLienAsText((std::wstring(L"LINE.") + pszCle).c_str(), nullptr, nullptr));
        CTString s;
        EXPECT_TRUE(clLien.bDecomposeCleCompose(piContexte(), nullptr, clValeur, &s));
        EXPECT_STREQ(s.pszGet(), pszTexte);
    }
    // An item that is no composite key.
    ASSERT_TRUE(clLien.bSetLienAsText(L"LINE.CODE", nullptr, nullptr));
    CTString sTexte;
    CAny clCle = Entier(1);
    EXPECT_FALSE(clLien.bDecomposeCleCompose(piContexte(), nullptr, clCle, &sTexte));
}

// The search of a chain step runs with the file's filter suspended, and
// the filter is resumed on every path, even when the engine throws.
TEST_F(LienMoteur, FiltreRepriseSurChaqueChemin) {
    wchar_t* pszFiltre = nullptr;
    CAny clRegion;
    const int32_t nUn = 1;
    clRegion.__SetType(ANYTYPE_KLI4);
    clRegion.SetValue(&nUn);
    ASSERT_TRUE(m_pContexte->vbHFiltreRubrique(&pszFiltre, L"CUSTOMER", L"REGION", &clRegion, 0, 0));
    if (pszFiltre) m_pContexte->vLibereTexte(pszFiltre);
    // Customer 2 lies outside the filter (region 2): found all the same.
    ASSERT_TRUE(bPositionne(L"ORDER", L"ORDERID", 12));
    CLienNQ clLien(1);
    ASSERT_TRUE(clLien.bSetLienAsText(L"ORDER.CUSTID\tCUSTOMER.CUSTID.NAME", &m_clChamp, nullptr));
    clLien.RubriqueVersChamp(&m_clChamp, nullptr);
    EXPECT_EQ(sTexte(m_clChamp.m_clValeur), L"Zo\u00EB M\u00FCller");
    EXPECT_FALSE(m_pContexte->bFiltreSuspendu(L"CUSTOMER"));
    // The search fails, then throws: the filter is back each time.
    m_pContexte->SimuleErreur(92, 70021, 1);
    clLien.RubriqueVersChamp(&m_clChamp, nullptr);
    EXPECT_FALSE(m_pContexte->bFiltreSuspendu(L"CUSTOMER"));
    m_pContexte->SimuleErreur(92, kvdb::CContexteDB::nLEVEE, 1);
    EXPECT_THROW(clLien.RubriqueVersChamp(&m_clChamp, nullptr), std::runtime_error);
    EXPECT_FALSE(m_pContexte->bFiltreSuspendu(L"CUSTOMER"));
    EXPECT_EQ(m_pContexte->nPositionsVivantes(), 0u);
}

// A link may name a query of the application: the engine then reads the
// file the query's description names. The formula of a link read from the
// stream computes the default value through the owner's event 200.
TEST_F(LienMoteur, RequetesEtFormule) {
    kvhost::CHostVM vm;
    vm.EnregistreRequete(L"REQ_CLI", L"CUSTOMER");
    m_clChamp.m_piVM = &vm;
    ASSERT_TRUE(bPositionne(L"CUSTOMER", L"CUSTID", 1));
    ASSERT_TRUE(bPositionne(L"ORDER", L"ORDERID", 11));
    for (const wchar_t* pszLien : {L"REQ_CLI.NAME", L"ORDER.CUSTID\treq_cli.CUSTID.NAME"}) {
        CLienNQ clLien(1);
        ASSERT_TRUE(clLien.bSetLienAsText(pszLien, &m_clChamp, nullptr));
        clLien.RubriqueVersChamp(&m_clChamp, nullptr);
        EXPECT_EQ(sTexte(m_clChamp.m_clValeur), pszLien[0] == L'R' ? L"\u00C9lodie Dupr\u00E9" : L"S\u00F8ren \u00C5g\u00E5rd");
    }
    CLienNQ clRequete(1);
    ASSERT_TRUE(clRequete.bSetLienAsText(L"REQ_CLI.NAME", nullptr, nullptr));
    EXPECT_EQ(clRequete.nGetTypeKLRubNQ(piContexte(), &vm), 110);
    EXPECT_EQ(clRequete.nGetTypeKLRubNQ(piContexte(), nullptr), 110);  // resolved once, kept

    // The formula record from the fixture writer, its code given here.
    std::ifstream f(std::string(KV_LIENS_PATH) + "/lien_formule.kvl", std::ios::binary);
    const std::vector<uint8_t> tab{std::istreambuf_iterator<char>(f), {}};
    CKVBuffer clBuffer;
    clBuffer.SetAll(tab.data(), tab.size());
    CLienNQ clLien(1);
    clLien.Deserialise(clBuffer, &m_clChamp);
    ASSERT_NE(clLien.pclGetFormule(), nullptr);
    INQContextExtended* piVu = nullptr;
    vm.EnregistreCodeIdentite(m_clChamp.qwGetID(), 200, [&](kvhost::CHostExecutionCode& c) {
        piVu = c.pVM->piContexteBase();
        if (!c.pResultat) return 0;
        SetCAnyTexte(c.pResultat, L"Ch\u00E2teau");
        return 1;
    });
    CAny clDefaut;
    ASSERT_TRUE(clLien.bGetValDefaultRubrique(piContexte(), &vm, &clDefaut));
    EXPECT_EQ(sTexte(clDefaut), L"Ch\u00E2teau");
    EXPECT_EQ(piVu, piContexte());
    // No context, or no machine: nothing is run.
    piVu = nullptr;
    EXPECT_FALSE(clLien.bGetValDefaultRubrique(nullptr, &vm, &clDefaut));
    m_clChamp.m_piVM = nullptr;
    EXPECT_FALSE(clLien.bGetValDefaultRubrique(piContexte(), &vm, &clDefaut));
    EXPECT_EQ(piVu, nullptr);
    // An inactive formula runs nothing either.
    m_clChamp.m_piVM = &vm;
    std::ifstream f2(std::string(KV_LIENS_PATH) + "/lien_formule_inactive.kvl", std::ios::binary);
    const std::vector<uint8_t> tab2{std::istreambuf_iterator<char>(f2), {}};
    clBuffer.SetAll(tab2.data(), tab2.size());
    clLien.Deserialise(clBuffer, &m_clChamp);
    EXPECT_FALSE(clLien.bGetValDefaultRubrique(piContexte(), &vm, &clDefaut));
    EXPECT_EQ(piVu, nullptr);
}

// The item object kept between reads: taken on the first read, dropped by
// any change of the link, and fetched again when the engine no longer
// answers for it (the file declared again).
TEST_F(LienMoteur, ObjetRubriqueEnCache) {
    ASSERT_TRUE(bPositionne(L"CUSTOMER", L"CUSTID", 1));
    CLienNQ clLien(1);
    ASSERT_TRUE(clLien.bSetLienAsText(L"CUSTOMER.NAME", &m_clChamp, nullptr));
    CAny clValeur;
    ASSERT_TRUE(clLien.bGetValRubrique(&m_clChamp, nullptr, &clValeur, nullptr, true));
    EXPECT_FALSE(clLien.bRubriqueEnCache());  // a temporary read keeps nothing
    ASSERT_TRUE(clLien.bGetValRubrique(&m_clChamp, nullptr, &clValeur, nullptr, false));
    EXPECT_TRUE(clLien.bRubriqueEnCache());
    ASSERT_TRUE(bPositionne(L"CUSTOMER", L"CUSTID", 3));
    ASSERT_TRUE(clLien.bGetValRubrique(&m_clChamp, nullptr, &clValeur, nullptr, false));
    EXPECT_EQ(sTexte(clValeur), L"S\u00F8ren \u00C5g\u00E5rd");
    // Declared again: the kept object is stale and replaced.
    const std::string sChemin = m_clDossier.s() + "/customer.fic";
    const std::wstring sCheminW(sChemin.begin(), sChemin.end());
    ASSERT_TRUE(m_pContexte->vbHDeclareFichier(L"CUSTOMER", sCheminW.c_str(), L""));
    ASSERT_TRUE(bPositionne(L"CUSTOMER", L"CUSTID", 2));
    ASSERT_TRUE(clLien.bGetValRubrique(&m_clChamp, nullptr, &clValeur, nullptr, false));
    EXPECT_EQ(sTexte(clValeur), L"Zo\u00EB M\u00FCller");
    clLien.SetFichierBase(L"CUSTOMER");  // the same name: nothing renamed
    EXPECT_FALSE(clLien.bRubriqueEnCache());
    ASSERT_TRUE(clLien.bGetValRubrique(&m_clChamp, nullptr, &clValeur, nullptr, false));
    ASSERT_TRUE(clLien.bSetLienAsText(L"CUSTOMER.CITY", &m_clChamp, nullptr));
    EXPECT_FALSE(clLien.bRubriqueEnCache());
}

}  // namespace lienmoteur
