// What replication asks of the engine context (slots 742-755, the memo
// reads and writes 667 and 668 and the memo information 380 on a declared
// data file, the memo marks 18 and 19 of item descriptions, the composite
// keys 22 and 23 of file descriptions), each called through its raw slot:
// replication states and dates kept with the records, identifier ranges,
// automatic identifiers kept by option 256, aliases, binary memos with their
// descriptions, composite key values, the file list.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <cstring>
#include <string>
#include <vector>

#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQUtil.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/abi/tests/AppelSlot.h"
#include "host/db/ContexteDB.h"
#include "host/db/tests/DossierDB.h"
#include "host/db/tests/FichierChargeDB.h"

using namespace kvdb;
using kvabitest::AppelSlot;

namespace kvreplicationdbtest {

// A value as CAny is opaque to the stand-in: a std::wstring stands for it.
const CContexteDB::SConvertisseur gstTexte = {
    [](CAny* p, const wchar_t* psz) { *reinterpret_cast<std::wstring*>(p) = psz; },
    [](const CAny* p, std::wstring* ps) {
        *ps = *reinterpret_cast<const std::wstring*>(p);
        return true;
    },
};
CAny* pAny(std::wstring* ps) { return reinterpret_cast<CAny*>(ps); }

TEST(ReplicationDBSlots, OperationsAtTheirSlots) {
    using kvabitest::nSlotDe;
    const std::vector<kvabitest::STSlot> tab = {
        {"vbPrendErreur", 741, nSlotDe(&INQContext::vbPrendErreur)},
        {"vbHGetEtatReplication", 742, nSlotDe(&INQContext::vbHGetEtatReplication)},
        {"vbHSetEtatReplication", 743, nSlotDe(&INQContext::vbHSetEtatReplication)},
        {"vbHSansDateReplication", 744, nSlotDe(&INQContext::vbHSansDateReplication)},
        {"vbHGetDateReplication", 745, nSlotDe(&INQContext::vbHGetDateReplication)},
        {"vbHSetDateReplication", 746, nSlotDe(&INQContext::vbHSetDateReplication)},
        {"vbHReservePlageID", 747, nSlotDe(&INQContext::vbHReservePlageID)},
        {"vbHSetPlageID", 748, nSlotDe(&INQContext::vbHSetPlageID)},
        {"vbHAlias", 749, nSlotDe(&INQContext::vbHAlias)},
        {"vbHFinAlias", 750, nSlotDe(&INQContext::vbHFinAlias)},
        {"vbHGetInfoMemo", 751, nSlotDe(&INQContext::vbHGetInfoMemo)},
        {"vbHCleComposee", 752, nSlotDe(&INQContext::vbHCleComposee)},
        {"vbHListeFichier", 753, nSlotDe(&INQContext::vbHListeFichier)},
        {"vbHRepertoireJournal", 754, nSlotDe(&INQContext::vbHRepertoireJournal)},
        {"vbHEspacesSignificatifs", 755, nSlotDe(&INQContext::vbHEspacesSignificatifs)},
        {"vbHGetDescriptionSerialisee", 756, nSlotDe(&INQContext::vbHGetDescriptionSerialisee)},
        {"vpiDescriptionDepuisSerialisee", 757, nSlotDe(&INQContext::vpiDescriptionDepuisSerialisee)},
        {"vbHModifieStructure", 758, nSlotDe(&INQContext::vbHModifieStructure)},
        {"NQContextReserved759", 759, nSlotDe(&INQContext::NQContextReserved759)},
        {"INQInfoRubrique::vnGetValeurMembre", 17, nSlotDe(&INQInfoRubrique::vnGetValeurMembre)},
        {"INQInfoRubrique::vbEstMemo", 18, nSlotDe(&INQInfoRubrique::vbEstMemo)},
        {"INQInfoRubrique::vbEstMemoBinaire", 19, nSlotDe(&INQInfoRubrique::vbEstMemoBinaire)},
        {"INQDataSourceDescription::vpszGetIdentifiant", 21, nSlotDe(&INQDataSourceDescription::vpszGetIdentifiant)},
        {"INQDataSourceDescription::vnGetNbCleComposee", 22, nSlotDe(&INQDataSourceDescription::vnGetNbCleComposee)},
        {"INQDataSourceDescription::vpszGetCleComposee", 23, nSlotDe(&INQDataSourceDescription::vpszGetCleComposee)},
        {"INQDataSourceDescription::vbSetOption84", 84, nSlotDe(&INQDataSourceDescription::vbSetOption84)},
    };
    EXPECT_EQ(kvabitest::sEcarts(tab), "");
}

// A data file with an automatic identifier, texts, a binary memo, a text
// memo and a composite unique key.
const char* const kszSchema =
    "table PIECE\n"
    "item IDPiece 24\n"
    "item Code 39 10\n"
    "item Serie 5\n"
    "item Photo 30\n"
    "item Notes 16\n"
    "key IDPiece unique\n"
    "key CleCodeSerie Code+Serie unique\n";
const char* const kszCSV = "IDPiece,Code,Serie,Photo,Notes\n1,A,1,,un\n2,B,2,,deux\n";

class ReplicationDB : public ::testing::Test {
protected:
    void SetUp() override {
        CContexteDB::SetConvertisseur(&gstTexte);
        ASSERT_EQ(kvdbtest::sChargeFichierDB(m_clDossier, kszSchema, L"PIECE", kszCSV, "piece.fic", &m_pBase, &m_pc,
                                             nullptr),
                  "");
        m_sChemin = m_clDossier.s() + "/piece.fic";
    }
    void TearDown() override {
        m_pc.reset();
        CContexteDB::SetConvertisseur(nullptr);
    }
    void* pi() { return static_cast<INQContext*>(m_pc.get()); }
    int nErreur() { return AppelSlot<int>(pi(), 46); }
    bool bLit(const wchar_t* pszFichier, int64_t n) {
        return AppelSlot<bool, const wchar_t*, int64_t, uint64_t>(pi(), 89, pszFichier, n, 0);
    }
    // Sets an item of the record buffer (262, slot 11 of the value object).
    bool bSet(const wchar_t* pszFichier, const wchar_t* pszRubrique, std::wstring s) {
        auto* pv = AppelSlot<INQValeurRubrique*, const wchar_t*, const wchar_t*>(pi(), 262, pszFichier, pszRubrique);
        if (!pv) return false;
        const bool b = AppelSlot<bool, const CAny*, int>(pv, 11, pAny(&s), 1);
        AppelSlot<void>(pv, 14);
        return b;
    }
    std::wstring sGet(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
        auto* pv = AppelSlot<INQValeurRubrique*, const wchar_t*, const wchar_t*>(pi(), 262, pszFichier, pszRubrique);
        std::wstring s = L"?";
        if (pv && !AppelSlot<bool, CAny*, int>(pv, 10, pAny(&s), 1)) s = L"?";
        if (pv) AppelSlot<void>(pv, 14);
        return s;
    }
    bool bAjoute(const wchar_t* pszFichier, uint64_t nOptions) {
        return AppelSlot<bool, const wchar_t*, uint64_t>(pi(), 16, pszFichier, nOptions);
    }
    bool bRAZ(const wchar_t* pszFichier) { return AppelSlot<bool, const wchar_t*>(pi(), 739, pszFichier); }
    int nEtat() {
        int n = -1;
        return AppelSlot<bool, int*, const wchar_t*>(pi(), 742, &n, L"PIECE") ? n : -1;
    }
    int32_t nDate() {
        int32_t n = -1;
        return AppelSlot<bool, int32_t*, const wchar_t*>(pi(), 745, &n, L"PIECE") ? n : -1;
    }
    std::wstring sTexte(wchar_t* psz) {
        std::wstring s = psz ? psz : L"";
        AppelSlot<void, wchar_t*>(pi(), 10, psz);
        return s;
    }
    CDossierDB m_clDossier;
    std::shared_ptr<CBase> m_pBase;
    std::unique_ptr<CContexteDB> m_pc;
    std::string m_sChemin;
};

TEST_F(ReplicationDB, StatesAndDatesAreWrittenWithTheRecordAndKept) {
    // Without a current record: 70019.
    EXPECT_EQ(nEtat(), -1);
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_SANS_POSITION);
    // A record loaded before states were kept: 1, date 0.
    ASSERT_TRUE(bLit(L"PIECE", 1));
    EXPECT_EQ(nEtat(), 1);
    EXPECT_EQ(nDate(), 0);
    // 743 gives the next write its state, once.
    const int32_t nAvant = static_cast<int32_t>(::time(nullptr));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int>(pi(), 743, L"PIECE", 2)));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int64_t, uint64_t>(pi(), 97, L"PIECE", 0, 0x100000000400ull)));
    EXPECT_EQ(nEtat(), 2);
    EXPECT_GE(nDate(), nAvant);
    EXPECT_LE(nDate(), static_cast<int32_t>(::time(nullptr)));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int64_t, uint64_t>(pi(), 97, L"PIECE", 0, 0)));
    EXPECT_EQ(nEtat(), 1);
    // The buffer reset forgets a state given before it.
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int>(pi(), 743, L"PIECE", 2)));
    ASSERT_TRUE(bRAZ(L"PIECE"));
    ASSERT_TRUE(bSet(L"PIECE", L"Code", L"D"));
    ASSERT_TRUE(bSet(L"PIECE", L"Serie", L"4"));
    ASSERT_TRUE(bAjoute(L"PIECE", 0));
    EXPECT_EQ(nEtat(), 1);
    ASSERT_TRUE(bRAZ(L"PIECE"));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int>(pi(), 743, L"PIECE", 128)));
    ASSERT_TRUE(bSet(L"PIECE", L"Code", L"C"));
    ASSERT_TRUE(bSet(L"PIECE", L"Serie", L"3"));
    ASSERT_TRUE(bAjoute(L"PIECE", 1024 | 0x100000000000ull));
    EXPECT_EQ(nEtat(), 128);
    int64_t nNouveau = 0;
    ASSERT_TRUE((AppelSlot<bool, int64_t*, const wchar_t*>(pi(), 99, &nNouveau, L"PIECE")));
    // 746 sets the current record's date, kept for another context.
    int32_t nGardee = 0;
    ASSERT_TRUE((AppelSlot<bool, int32_t*, const wchar_t*, int32_t>(pi(), 746, &nGardee, L"PIECE", 12345)));
    EXPECT_EQ(nGardee, 12345);
    EXPECT_EQ(nDate(), 12345);
    int bSans = -1;
    ASSERT_TRUE((AppelSlot<bool, int*, const wchar_t*>(pi(), 744, &bSans, L"PIECE")));
    EXPECT_EQ(bSans, 0);
    m_pc = std::make_unique<CContexteDB>(m_pBase);
    const std::wstring w(m_sChemin.begin(), m_sChemin.end());
    ASSERT_TRUE(m_pc->vbHDeclareFichier(L"PIECE", w.c_str(), L""));
    ASSERT_TRUE(bLit(L"PIECE", nNouveau));
    EXPECT_EQ(nEtat(), 128);
    EXPECT_EQ(nDate(), 12345);
}

TEST_F(ReplicationDB, IdentifierRangesAndIdentifiersKept) {
    int64_t nMin = 0, nMax = 0;
    auto bReserve = [&](const wchar_t* pszRubrique, int64_t n) {
        return AppelSlot<bool, int64_t*, int64_t*, const wchar_t*, const wchar_t*, int64_t>(pi(), 747, &nMin, &nMax,
                                                                                            L"PIECE", pszRubrique, n);
    };
    auto nAjoute = [&](const wchar_t* pszID, uint64_t nOptions) -> int64_t {
        static int nSerie = 100;
        if (!bRAZ(L"PIECE") || !bSet(L"PIECE", L"Code", L"R") || !bSet(L"PIECE", L"Serie", std::to_wstring(++nSerie)))
            return -1;
        if (pszID && !bSet(L"PIECE", L"IDPiece", pszID)) return -1;
        if (!bAjoute(L"PIECE", nOptions)) return -1;
        return std::stoll(sGet(L"PIECE", L"IDPiece"));
    };
    // An item that is no automatic identifier: 70202.
    EXPECT_FALSE(bReserve(L"Code", 10));
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_SANS_CLE);
    // The identifiers loaded (1, 2) are given: the next is 3.
    EXPECT_EQ(nAjoute(nullptr, 0), 3);
    // Above the highest given, of the size asked; a second range above the
    // first; the file's own identifiers above both.
    ASSERT_TRUE(bReserve(L"IDPiece", 4294967296LL));
    EXPECT_EQ(nMin, 4);
    EXPECT_EQ(nMax, 4294967299LL);
    ASSERT_TRUE(bReserve(L"idpiece", 10));
    EXPECT_EQ(nMin, 4294967300LL);
    EXPECT_EQ(nMax, 4294967309LL);
    EXPECT_EQ(nAjoute(nullptr, 0), 4294967310LL);
    // A range set: the next identifiers come from it, none past its end.
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, int64_t, int64_t>(pi(), 748, L"PIECE", L"IDPiece",
                                                                                   100, 101)));
    EXPECT_EQ(nAjoute(nullptr, 0), 100);
    // Option 256 keeps the identifier the buffer holds (outside the range:
    // the range's next stays).
    EXPECT_EQ(nAjoute(L"5000", 256 | 0x100000000000ull), 5000);
    // Without it an identifier given is replaced.
    EXPECT_EQ(nAjoute(L"7000", 1024), 101);
    EXPECT_EQ(nAjoute(nullptr, 0), -1);
    // A range its type cannot hold, or upside down: 70034.
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, const wchar_t*, int64_t, int64_t>(pi(), 748, L"PIECE", L"IDPiece",
                                                                                    10, 5)));
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_CONVERSION);
    // A re-created file starts without ranges, identifiers or states.
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, unsigned>(pi(), 596, L"PIECE", L"", 0u)));
    ASSERT_TRUE(bReserve(L"IDPiece", 10));
    EXPECT_EQ(nMin, 1);
    EXPECT_EQ(nAjoute(nullptr, 0), 11);
    EXPECT_EQ(nEtat(), 1);
}

TEST_F(ReplicationDB, AliasesHaveTheirOwnRecord) {
    ASSERT_TRUE(
        (AppelSlot<bool, const wchar_t*, const wchar_t*, const wchar_t*>(pi(), 749, L"PIECE_Vue0x1", L"PIECE", L"*")));
    ASSERT_TRUE(bLit(L"PIECE", 1));
    ASSERT_TRUE(bLit(L"PIECE_Vue0x1", 2));
    EXPECT_EQ(sGet(L"PIECE", L"Code"), L"A");
    EXPECT_EQ(sGet(L"PIECE_Vue0x1", L"Code"), L"B");
    // Refused: a name declared already, items other than "*", forgetting a
    // file that is no alias.
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, const wchar_t*, const wchar_t*>(pi(), 749, L"piece", L"PIECE", L"*")));
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, const wchar_t*, const wchar_t*>(pi(), 749, L"V2", L"PIECE", L"Code")));
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*>(pi(), 750, L"PIECE")));
    // The file list leaves the alias out.
    wchar_t* psz = nullptr;
    ASSERT_TRUE((AppelSlot<bool, wchar_t**, int>(pi(), 753, &psz, 256)));
    EXPECT_EQ(sTexte(psz), L"PIECE");
    // A record prepared in the alias (a binary memo's description, state
    // 128) and copied into the file's buffer (30) is written with both.
    ASSERT_TRUE(bLit(L"PIECE", 2));
    ASSERT_TRUE(m_pc->SetInfoMemo(L"PIECE_Vue0x1", L"Photo", L"WAV\tson.wav\t1\t\t\t"));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int>(pi(), 743, L"PIECE_Vue0x1", 128)));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, int, int, uint64_t>(pi(), 30, L"PIECE", L"PIECE_Vue0x1", 0,
                                                                                    0, 0x800)));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int64_t, uint64_t>(pi(), 97, L"PIECE", 0, 0)));
    EXPECT_EQ(nEtat(), 128);
    ASSERT_TRUE((AppelSlot<bool, wchar_t**, const wchar_t*, const wchar_t*>(pi(), 751, &psz, L"PIECE", L"Photo")));
    EXPECT_EQ(sTexte(psz), L"WAV\tson.wav\t1\t\t\t");
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*>(pi(), 750, L"PIECE_Vue0x1")));
    EXPECT_FALSE(bLit(L"PIECE_Vue0x1", 2));
    EXPECT_TRUE(bLit(L"PIECE", 2));
}

TEST_F(ReplicationDB, BinaryMemosAndTheirDescriptionsGoWithTheRecord) {
    ASSERT_TRUE(bLit(L"PIECE", 1));
    const std::string sOctets("\x00\x01\xFFpng", 6);
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, const void*, uint32_t>(pi(), 668, L"PIECE", L"Photo",
                                                                                         sOctets.data(), 6u)));
    // The information block of a binary memo: name, kind, 0, number, time,
    // comment.
    std::tm tm{};
    tm.tm_year = 124, tm.tm_mon = 0, tm.tm_mday = 5, tm.tm_hour = 9, tm.tm_min = 30, tm.tm_sec = 7, tm.tm_isdst = -1;
    const int32_t nHeure = static_cast<int32_t>(std::mktime(&tm));
    std::string sBloc = std::string("photo.png") + '\0';
    for (int32_t n : {20, 0, 512, nHeure}) sBloc.append(reinterpret_cast<const char*>(&n), 4);
    sBloc += std::string("vue") + '\0';
    // Photo is the first memo item (0), Notes the second.
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, int, const void*, unsigned>(pi(), 380, L"PIECE", 1, sBloc.data(),
                                                                              static_cast<unsigned>(sBloc.size()))));
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, int, const void*, unsigned>(pi(), 380, L"PIECE", 0, sBloc.data(),
                                                                              static_cast<unsigned>(sBloc.size() - 1))));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int, const void*, unsigned>(pi(), 380, L"PIECE", 0, sBloc.data(),
                                                                             static_cast<unsigned>(sBloc.size()))));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int64_t, uint64_t>(pi(), 97, L"PIECE", 0, 0)));
    ASSERT_TRUE(bLit(L"PIECE", 2));
    const uint8_t* pby = nullptr;
    uint32_t n = 99;
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, const uint8_t**, uint32_t*>(pi(), 667, L"PIECE",
                                                                                              L"Photo", &pby, &n)));
    EXPECT_EQ(n, 0u);
    wchar_t* psz = nullptr;
    ASSERT_TRUE((AppelSlot<bool, wchar_t**, const wchar_t*, const wchar_t*>(pi(), 751, &psz, L"PIECE", L"Photo")));
    EXPECT_EQ(sTexte(psz), L"");
    ASSERT_TRUE(bLit(L"PIECE", 1));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, const uint8_t**, uint32_t*>(pi(), 667, L"PIECE",
                                                                                              L"Photo", &pby, &n)));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pby), n), sOctets);
    ASSERT_TRUE((AppelSlot<bool, wchar_t**, const wchar_t*, const wchar_t*>(pi(), 751, &psz, L"PIECE", L"Photo")));
    EXPECT_EQ(sTexte(psz), L"IMG\tphoto.png\t512\t20240105\t093007\tvue");
    // A text memo is no binary memo: 751 refuses it.
    EXPECT_FALSE((AppelSlot<bool, wchar_t**, const wchar_t*, const wchar_t*>(pi(), 751, &psz, L"PIECE", L"Notes")));
    // The item descriptions tell memos apart.
    for (auto [pszRubrique, bMemo, bBinaire] :
         {std::tuple{L"Photo", true, true}, std::tuple{L"Notes", true, false}, std::tuple{L"Code", false, false}}) {
        auto* p = AppelSlot<INQInfoRubrique*, const wchar_t*, const wchar_t*>(pi(), 735, L"PIECE", pszRubrique);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(AppelSlot<bool>(p, 18), bMemo) << pszRubrique;
        EXPECT_EQ(AppelSlot<bool>(p, 19), bBinaire) << pszRubrique;
        AppelSlot<void>(p, 1);
    }
}

TEST_F(ReplicationDB, CompositeKeysListedAndComposed) {
    auto* pd = AppelSlot<INQDataSourceDescription*, const wchar_t*>(pi(), 261, L"PIECE");
    ASSERT_NE(pd, nullptr);
    EXPECT_EQ(AppelSlot<int>(pd, 22), 1);
    EXPECT_STREQ((AppelSlot<const wchar_t*, int>(pd, 23, 0)), L"CleCodeSerie");
    EXPECT_STREQ((AppelSlot<const wchar_t*, int>(pd, 23, 1)), L"");
    AppelSlot<void>(pd, 9);
    // The value composed from component values is the key's own value of
    // a record holding them.
    ASSERT_TRUE(bLit(L"PIECE", 2));
    const std::wstring sLue = sGet(L"PIECE", L"CleCodeSerie");
    std::wstring a = L"B", b = L"2", sCle;
    const CAny* tab[] = {pAny(&a), pAny(&b)};
    ASSERT_TRUE((AppelSlot<bool, CAny*, const wchar_t*, const wchar_t*, int, const CAny* const*, int>(
        pi(), 752, pAny(&sCle), L"PIECE", L"CleCodeSerie", 2, tab, 1)));
    EXPECT_EQ(sCle, sLue);
    // 92 searches the composite key by that value: the record holding the
    // components; another value finds none; bytes of another length are
    // no value of the key (70034).
    auto bCherche = [&](std::wstring sValeur) {
        return AppelSlot<bool, const wchar_t*, const wchar_t*, const CAny*, uint64_t>(pi(), 92, L"PIECE", L"CleCodeSerie",
                                                                                    pAny(&sValeur), 0x4000);
    };
    auto nTrouve = [&] {
        int bDehors = 1;
        AppelSlot<bool, int*, const wchar_t*>(pi(), 45, &bDehors, L"PIECE");
        int64_t n = -1;
        return bDehors ? 0 : (AppelSlot<bool, int64_t*, const wchar_t*>(pi(), 99, &n, L"PIECE"), n);
    };
    ASSERT_TRUE(bLit(L"PIECE", 1));
    ASSERT_TRUE(bCherche(sCle)) << nErreur();
    EXPECT_EQ(nTrouve(), 2);
    std::wstring c = L"A", sAutre;
    const CAny* tabAutre[] = {pAny(&c), pAny(&b)};
    ASSERT_TRUE((AppelSlot<bool, CAny*, const wchar_t*, const wchar_t*, int, const CAny* const*, int>(
        pi(), 752, pAny(&sAutre), L"PIECE", L"CleCodeSerie", 2, tabAutre, 1)));
    ASSERT_TRUE(bCherche(sAutre));
    EXPECT_EQ(nTrouve(), 0);
    EXPECT_FALSE(bCherche(sCle.substr(0, sCle.size() / 2)));
    EXPECT_EQ(nErreur(), 70034);
    EXPECT_FALSE((AppelSlot<bool, CAny*, const wchar_t*, const wchar_t*, int, const CAny* const*, int>(
        pi(), 752, pAny(&sCle), L"PIECE", L"CleCodeSerie", 1, tab, 1)));
    EXPECT_FALSE((AppelSlot<bool, CAny*, const wchar_t*, const wchar_t*, int, const CAny* const*, int>(
        pi(), 752, pAny(&sCle), L"PIECE", L"IDPiece", 1, tab, 1)));
    // No journal; spaces significant only when said.
    wchar_t* psz = reinterpret_cast<wchar_t*>(1);
    EXPECT_FALSE((AppelSlot<bool, wchar_t**, const wchar_t*>(pi(), 754, &psz, L"PIECE")));
    EXPECT_EQ(psz, nullptr);
    int bEsp = -1;
    ASSERT_TRUE((AppelSlot<bool, int*, const wchar_t*, const wchar_t*>(pi(), 755, &bEsp, L"PIECE", L"Code")));
    EXPECT_EQ(bEsp, 0);
    ASSERT_TRUE(m_pc->SetEspacesSignificatifs(L"PIECE", L"Code", true));
    ASSERT_TRUE((AppelSlot<bool, int*, const wchar_t*, const wchar_t*>(pi(), 755, &bEsp, L"PIECE", L"Code")));
    EXPECT_EQ(bEsp, 1);
}

// A data file's structure changed from a serialised description of its
// table (756, 757, 758): the records kept, a new item empty until written;
// the same layout changes nothing; a change the records cannot take, or
// bytes that describe no table, are refused with nothing changed.
TEST_F(ReplicationDB, StructureModifiedFromASerialisedDescription) {
    auto sDescription = [&] {
        uint32_t n = 0;
        EXPECT_TRUE((AppelSlot<bool, const wchar_t*, void*, uint32_t, uint32_t*>(pi(), 756, L"PIECE", nullptr, 0, &n)));
        std::string s(n, '\0');
        EXPECT_TRUE((AppelSlot<bool, const wchar_t*, void*, uint32_t, uint32_t*>(pi(), 756, L"PIECE", s.data(), n, &n)));
        return s;
    };
    auto bModifie = [&](const std::string& sTexte) {
        auto* pd = AppelSlot<INQTableDescription*, const void*, uint32_t>(pi(), 757, sTexte.data(),
                                                                        static_cast<uint32_t>(sTexte.size()));
        if (!pd) return false;
        const bool b = AppelSlot<bool, const wchar_t*, INQTableDescription*, int>(pi(), 758, L"PIECE", pd, 64);
        AppelSlot<void>(pd, 0);
        return b;
    };
    const std::string sAvant = sDescription();
    ASSERT_EQ(sAvant.rfind("table PIECE\n", 0), 0u) << sAvant;
    ASSERT_TRUE(bModifie(sAvant));
    EXPECT_EQ(sDescription(), sAvant);

    std::string sVille = sAvant;
    sVille.insert(sVille.find("key "), "item Ville 39 20\n");
    ASSERT_TRUE(bModifie(sVille)) << m_pc->sDerniereErreur();
    EXPECT_EQ(sDescription(), sVille);
    ASSERT_TRUE(bLit(L"PIECE", 2));
    EXPECT_EQ(sGet(L"PIECE", L"Code"), L"B");
    EXPECT_EQ(sGet(L"PIECE", L"Ville"), L"");
    ASSERT_TRUE(bSet(L"PIECE", L"Ville", L"Lyon"));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int64_t, uint64_t>(pi(), 97, L"PIECE", 0, 0)));
    ASSERT_TRUE(bLit(L"PIECE", 2));
    EXPECT_EQ(sGet(L"PIECE", L"Ville"), L"Lyon");

    // Code as an integer: "A" cannot become one.
    std::string sEntier = sVille;
    sEntier.replace(sEntier.find("item Code 39 10"), 15, "item Code 5");
    EXPECT_FALSE(bModifie(sEntier));
    EXPECT_EQ(nErreur(), 70003);
    const std::string sRien = "table\n";
    EXPECT_EQ((AppelSlot<INQTableDescription*, const void*, uint32_t>(pi(), 757, sRien.data(), 6)), nullptr);
    EXPECT_EQ(nErreur(), 70003);
    EXPECT_EQ(sDescription(), sVille);
    ASSERT_TRUE(bLit(L"PIECE", 1));
    EXPECT_EQ(sGet(L"PIECE", L"Code"), L"A");
}

// Unknown files and items, missing outputs: every operation refuses, with
// the last error set, and nothing is written.
TEST_F(ReplicationDB, BadArgumentsAreRefused) {
    int n = 0;
    int32_t n32 = 0;
    int64_t a = 0, b = 0;
    wchar_t* psz = nullptr;
    std::wstring w;
    const CAny* tab[] = {pAny(&w)};
    EXPECT_FALSE((AppelSlot<bool, int*, const wchar_t*>(pi(), 742, &n, L"INCONNU")));
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_FICHIER);
    EXPECT_FALSE((AppelSlot<bool, int*, const wchar_t*>(pi(), 742, nullptr, L"PIECE")));
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, int>(pi(), 743, L"INCONNU", 2)));
    EXPECT_FALSE((AppelSlot<bool, int*, const wchar_t*>(pi(), 744, nullptr, L"PIECE")));
    EXPECT_FALSE((AppelSlot<bool, int32_t*, const wchar_t*>(pi(), 745, &n32, nullptr)));
    EXPECT_FALSE((AppelSlot<bool, int32_t*, const wchar_t*, int32_t>(pi(), 746, &n32, L"PIECE", 5)));  // no record
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_SANS_POSITION);
    EXPECT_FALSE((AppelSlot<bool, int64_t*, int64_t*, const wchar_t*, const wchar_t*, int64_t>(pi(), 747, &a, &b, L"PIECE",
                                                                                              nullptr, 10)));
    EXPECT_FALSE((AppelSlot<bool, int64_t*, int64_t*, const wchar_t*, const wchar_t*, int64_t>(pi(), 747, &a, &b, L"PIECE",
                                                                                              L"IDPiece", 0)));
    EXPECT_FALSE((AppelSlot<bool, int64_t*, int64_t*, const wchar_t*, const wchar_t*, int64_t>(
        pi(), 747, &a, &b, L"PIECE", L"IDPiece", INT64_MAX)));
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, const wchar_t*, int64_t, int64_t>(pi(), 748, L"PIECE", L"IDPiece", -5, 5)));
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, const wchar_t*, const wchar_t*>(pi(), 749, nullptr, L"PIECE", L"*")));
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, const wchar_t*, const wchar_t*>(pi(), 749, L"V", L"INCONNU", L"*")));
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*>(pi(), 750, nullptr)));
    EXPECT_FALSE((AppelSlot<bool, wchar_t**, const wchar_t*, const wchar_t*>(pi(), 751, &psz, L"PIECE", L"Inconnu")));
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_SANS_CLE);
    EXPECT_FALSE((AppelSlot<bool, wchar_t**, const wchar_t*, const wchar_t*>(pi(), 751, nullptr, L"PIECE", L"Photo")));
    EXPECT_FALSE((AppelSlot<bool, CAny*, const wchar_t*, const wchar_t*, int, const CAny* const*, int>(
        pi(), 752, pAny(&w), L"PIECE", L"CleCodeSerie", 2, nullptr, 1)));
    EXPECT_FALSE((AppelSlot<bool, CAny*, const wchar_t*, const wchar_t*, int, const CAny* const*, int>(
        pi(), 752, pAny(&w), L"PIECE", L"CleCodeSerie", -1, tab, 1)));
    EXPECT_FALSE((AppelSlot<bool, wchar_t**, int>(pi(), 753, nullptr, 256)));
    EXPECT_FALSE((AppelSlot<bool, wchar_t**, const wchar_t*>(pi(), 754, &psz, L"INCONNU")));
    EXPECT_FALSE((AppelSlot<bool, int*, const wchar_t*, const wchar_t*>(pi(), 755, &n, L"PIECE", nullptr)));
    // 380: a block cut, with bytes after it, or on a text memo.
    ASSERT_TRUE(bLit(L"PIECE", 1));
    const std::string sBloc = std::string("a") + '\0' + std::string(16, '\0') + std::string("b") + '\0';
    EXPECT_TRUE((AppelSlot<bool, const wchar_t*, int, const void*, unsigned>(pi(), 380, L"PIECE", 0, sBloc.data(),
                                                                             static_cast<unsigned>(sBloc.size()))));
    for (unsigned nCoupe = 0; nCoupe < sBloc.size(); ++nCoupe)
        if (nCoupe)
            EXPECT_FALSE((AppelSlot<bool, const wchar_t*, int, const void*, unsigned>(pi(), 380, L"PIECE", 0,
                                                                                      sBloc.data(), nCoupe)))
                << nCoupe;
    const std::string sPlus = sBloc + "x";
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, int, const void*, unsigned>(pi(), 380, L"PIECE", 0, sPlus.data(),
                                                                              static_cast<unsigned>(sPlus.size()))));
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, int, const void*, unsigned>(pi(), 380, L"PIECE", 7, sBloc.data(),
                                                                              static_cast<unsigned>(sBloc.size()))));
}

}  // namespace kvreplicationdbtest

namespace kvreplicationdbtest {

// What the synchronisation engine asks of a context (765-769), through the
// raw slots: the two ways to empty a data file, the access texts, a file
// declared through a described connection, a filter on a condition text
// that the walks keep to; and a context without database of its own.
TEST_F(ReplicationDB, EngineContextCallsForUniversalReplication) {
    const std::wstring w(m_sChemin.begin(), m_sChemin.end());
    // 765 empties an existing file; 766 makes a missing one, empty.
    EXPECT_TRUE(AppelSlot<bool>(pi(), 765, L"PIECE", 0));
    int64_t n = -1;
    ASSERT_TRUE(AppelSlot<bool>(pi(), 98, &n, L"PIECE", 1));
    EXPECT_EQ(n, 0);
    std::remove(m_sChemin.c_str());
    EXPECT_FALSE(AppelSlot<bool>(pi(), 765, L"PIECE", 0));
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_INTROUVABLE);
    EXPECT_TRUE(AppelSlot<bool>(pi(), 766, L"PIECE"));
    // Two records again, then filtered on a condition.
    for (const wchar_t* psz : {L"A", L"B"}) {
        ASSERT_TRUE(bRAZ(L"PIECE"));
        ASSERT_TRUE(bSet(L"PIECE", L"Code", psz));
        ASSERT_TRUE(bSet(L"PIECE", L"Serie", L"7"));
        ASSERT_TRUE(bAjoute(L"PIECE", 0));
    }
    wchar_t* pszCle = nullptr;
    ASSERT_TRUE(AppelSlot<bool>(pi(), 769, &pszCle, L"PIECE", L" Code = 'B' "));
    EXPECT_EQ(sTexte(pszCle), L"Code");
    int nLus = 0;
    for (bool b = AppelSlot<bool, const wchar_t*, const wchar_t*, uint64_t>(pi(), 678, L"PIECE", L"IDPiece", 128); b;
         b = AppelSlot<bool, const wchar_t*, const wchar_t*, uint64_t>(pi(), 95, L"PIECE", L"IDPiece", 128)) {
        int bDehors = 1;
        AppelSlot<bool>(pi(), 45, &bDehors, L"PIECE");
        if (bDehors) break;
        EXPECT_EQ(sGet(L"PIECE", L"Code"), L"B");
        ++nLus;
    }
    EXPECT_EQ(nLus, 1);
    // Conditions the stand-in does not read are refused, never half-set.
    const struct {
        const wchar_t* pszCondition;
        int nCode;
    } refus[] = {{L"Code LIKE 'A%'", CContexteDB::nERREUR_CONVERSION},
                 {L"Inconnue = 1", CContexteDB::nERREUR_CONVERSION},
                 {L"IDPiece = x", CContexteDB::nERREUR_CONVERSION},
                 {L"Code = 'a'b'", CContexteDB::nERREUR_CONVERSION},
                 {L"Notes = 'x'", CContexteDB::nERREUR_SANS_CLE}};
    for (const auto& r : refus) {
        pszCle = nullptr;
        EXPECT_FALSE(AppelSlot<bool>(pi(), 769, &pszCle, L"PIECE", r.pszCondition)) << r.pszCondition;
        EXPECT_EQ(pszCle, nullptr);
        EXPECT_EQ(nErreur(), r.nCode) << r.pszCondition;
    }
    // 767 keeps both texts.
    EXPECT_TRUE(AppelSlot<bool>(pi(), 767, L"un", L"deux"));
    EXPECT_EQ(m_pc->TextesAcces(), (std::vector<std::wstring>{L"un", L"deux"}));
    // 768: refused until the connection is described, then a server's file.
    EXPECT_FALSE(AppelSlot<bool>(pi(), 768, w.c_str(), L"AUTRE", L"Serveur"));
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_INTROUVABLE);
    ASSERT_TRUE(m_pc->vbHDecritConnexion(L"Serveur", L"u", L"", L"localhost:4900", L"b", L"KorvanClientServeurNQ", 3,
                                         L"", 0));
    EXPECT_TRUE(AppelSlot<bool>(pi(), 768, w.c_str(), L"AUTRE", L"serveur"));
}

TEST(ContexteLibreDB, WithoutDatabaseAnswersTheEngineError) {
    CContexteDB* p = CContexteDB::pNouveauContexteLibre();
    EXPECT_EQ(p->vnFichierExiste(L"PIECE"), -1);
    EXPECT_EQ(p->vnGetLastErrorCode(), CContexteDB::nERREUR_FICHIER);
    EXPECT_FALSE(p->vbSupprimeFichier(0, L"PIECE"));
    EXPECT_FALSE(p->vbCreeFichier(L"PIECE", 0));
    EXPECT_EQ(p->vnGetLastErrorCode(), CContexteDB::nERREUR_FICHIER);
    // A second reference keeps it; the last release frees it (the leak
    // checker tells).
    EXPECT_EQ(p->vdwAddRef(), 2u);
    EXPECT_EQ(p->vdwRelease(), 1u);
    EXPECT_EQ(p->vdwRelease(), 0u);
}

}  // namespace kvreplicationdbtest

namespace kvreplicationdbtest {

// A write that does not go through a data file (the SQL module's, through
// the base's write transaction) gives its record the replication entry a
// data file's write gives: state 1 and the time of the write, so the next
// journal sees it. A bulk load keeps none.
TEST_F(ReplicationDB, WritesOutsideTheDataFileAreStamped) {
    // The loaded records: no entry (date 0).
    ASSERT_TRUE(bLit(L"PIECE", 1));
    EXPECT_EQ(nDate(), 0);
    const int nTable = m_pBase->Schema().nTable(L"PIECE");
    ASSERT_GE(nTable, 0);
    const int32_t nAvant = static_cast<int32_t>(::time(nullptr));
    {
        CEcriture e(m_pBase);
        std::vector<SValeur> tab;
        ASSERT_TRUE(e.bLitEnregistrement(nTable, 1, &tab));
        tab[1] = SValeur::Texte(EGenre::TexteW, L"Z");
        ASSERT_TRUE(e.bModifie(nTable, 1, tab)) << e.sErreur();
        tab[0] = SValeur();
        tab[1] = SValeur::Texte(EGenre::TexteW, L"N");
        uint64_t nNouveau = 0;
        ASSERT_TRUE(e.bAjoute(nTable, tab, &nNouveau)) << e.sErreur();
        EXPECT_EQ(nNouveau, 3u);
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    for (int64_t n : {1, 3}) {
        ASSERT_TRUE(bLit(L"PIECE", n)) << n;
        EXPECT_GE(nDate(), nAvant) << n;
        EXPECT_EQ(nEtat(), 1) << n;
    }
    ASSERT_TRUE(bLit(L"PIECE", 2));
    EXPECT_EQ(nDate(), 0) << "untouched";
    // Each change of a record gets a stamp of its own, however quick: two
    // changes within one second are two stamps, through the base's writes
    // as through the data file's (the next journal must see the second).
    ASSERT_TRUE(bLit(L"PIECE", 1));
    int32_t nPrecedente = nDate();
    for (int i = 0; i < 3; ++i) {
        {
            CEcriture e(m_pBase);
            std::vector<SValeur> tab;
            ASSERT_TRUE(e.bLitEnregistrement(nTable, 1, &tab));
            tab[1] = SValeur::Texte(EGenre::TexteW, L"Z" + std::to_wstring(i));
            ASSERT_TRUE(e.bModifie(nTable, 1, tab)) << e.sErreur();
            ASSERT_TRUE(e.bValide()) << e.sErreur();
        }
        ASSERT_TRUE(bLit(L"PIECE", 1));
        EXPECT_GT(nDate(), nPrecedente) << i;
        nPrecedente = nDate();
        ASSERT_TRUE(bSet(L"PIECE", L"Code", L"Y" + std::to_wstring(i)));
        ASSERT_TRUE(AppelSlot<bool>(pi(), 97, L"PIECE", int64_t{0}, uint64_t{0}));
        ASSERT_TRUE(bLit(L"PIECE", 1));
        EXPECT_GT(nDate(), nPrecedente) << i;
        nPrecedente = nDate();
    }
}

}  // namespace kvreplicationdbtest

namespace kvreplicationdbtest {

// The stamps of many records written in one transaction, in number order
// (whose catalogue entries are not in that order: "e:10" comes before
// "e:2"), backwards and by every other record, first as new entries, then
// over the ones there: each record written gets a stamp above its last one,
// and no other record's entry moves.
TEST_F(ReplicationDB, StampsOfManyRecordsInAnyOrderReachEachRecord) {
    const int nTable = m_pBase->Schema().nTable(L"PIECE");
    ASSERT_GE(nTable, 0);
    constexpr int64_t N = 120;
    std::vector<int32_t> tabDates(N + 1, 0);
    auto lit = [&](int64_t n) {
        EXPECT_TRUE(bLit(L"PIECE", n)) << n;
        EXPECT_EQ(nEtat(), 1) << n;
        return nDate();
    };
    {
        CEcriture e(m_pBase);
        std::vector<SValeur> tab;
        ASSERT_TRUE(e.bLitEnregistrement(nTable, 1, &tab));
        for (int64_t n = 3; n <= N; ++n) {
            tab[0] = SValeur::Entier(n);
            tab[1] = SValeur::Texte(EGenre::TexteW, L"N" + std::to_wstring(n));
            uint64_t nNouveau = 0;
            ASSERT_TRUE(e.bAjoute(nTable, tab, &nNouveau)) << e.sErreur();
            ASSERT_EQ(nNouveau, static_cast<uint64_t>(n));
        }
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    for (int64_t n = 3; n <= N; ++n) {
        tabDates[n] = lit(n);
        EXPECT_GT(tabDates[n], 0) << n;
    }
    struct SPassage {
        const char* pszNom;
        std::vector<int64_t> tabNumeros;
    };
    std::vector<SPassage> tabPassages(3);
    tabPassages[0].pszNom = "in number order";
    tabPassages[1].pszNom = "backwards";
    tabPassages[2].pszNom = "every other record";
    for (int64_t n = 1; n <= N; ++n) tabPassages[0].tabNumeros.push_back(n);
    for (int64_t n = N; n >= 1; --n) tabPassages[1].tabNumeros.push_back(n);
    for (int64_t n = 2; n <= N; n += 2) tabPassages[2].tabNumeros.push_back(n);
    for (const SPassage& p : tabPassages) {
        {
            CEcriture e(m_pBase);
            std::vector<SValeur> tab;
            for (int64_t n : p.tabNumeros) {
                ASSERT_TRUE(e.bLitEnregistrement(nTable, static_cast<uint64_t>(n), &tab)) << p.pszNom << " " << n;
                tab[2] = SValeur::Entier(n + 1000);
                ASSERT_TRUE(e.bModifie(nTable, static_cast<uint64_t>(n), tab)) << e.sErreur();
            }
            ASSERT_TRUE(e.bValide()) << e.sErreur();
        }
        std::vector<char> tabEcrit(N + 1, 0);
        for (int64_t n : p.tabNumeros) tabEcrit[n] = 1;
        for (int64_t n = 1; n <= N; ++n) {
            const int32_t nApres = lit(n);
            if (tabEcrit[n])
                EXPECT_GT(nApres, tabDates[n]) << p.pszNom << " " << n;
            else
                EXPECT_EQ(nApres, tabDates[n]) << p.pszNom << " " << n;
            tabDates[n] = nApres;
        }
    }
}

}  // namespace kvreplicationdbtest

namespace kvreplicationdbtest {

// A record written twice in one transaction, other records between, gets
// two stamps in turn (each one above the one before, whatever the clock
// says); and a caller handed the transaction reads the stamps of the writes
// made before it, as the catalogue will hold them.
TEST_F(ReplicationDB, StampsOfOneTransactionFollowEachWrite) {
    const int nTable = m_pBase->Schema().nTable(L"PIECE");
    ASSERT_GE(nTable, 0);
    auto modifie = [&](CEcriture& e, uint64_t n, const std::wstring& s) {
        std::vector<SValeur> tab;
        ASSERT_TRUE(e.bLitEnregistrement(nTable, n, &tab)) << n;
        tab[1] = SValeur::Texte(EGenre::TexteW, s);
        ASSERT_TRUE(e.bModifie(nTable, n, tab)) << e.sErreur();
    };
    {
        CEcriture e(m_pBase);
        modifie(e, 1, L"A");
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    ASSERT_TRUE(bLit(L"PIECE", 1));
    const int32_t nPremiere = nDate();
    ASSERT_GT(nPremiere, 0);
    {
        CEcriture e(m_pBase);
        modifie(e, 1, L"B");
        modifie(e, 2, L"C");
        modifie(e, 1, L"D");
        MDB_txn* pTxn = e.pTxn();
        ASSERT_NE(pTxn, nullptr) << e.sErreur();
        const uint64_t nEntree = CBase::nCompteur(pTxn, m_pBase->dbiCatalogue(), "rpl:PIECE:e:2");
        EXPECT_EQ(nEntree >> 32, 1u) << "the stamp of record 2, read through the transaction";
        EXPECT_GT(static_cast<int32_t>(static_cast<uint32_t>(nEntree)), 0);
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    ASSERT_TRUE(bLit(L"PIECE", 1));
    EXPECT_GE(nDate(), nPremiere + 2) << "two writes, two stamps";
    EXPECT_EQ(sGet(L"PIECE", L"Code"), L"D");
}

}  // namespace kvreplicationdbtest
