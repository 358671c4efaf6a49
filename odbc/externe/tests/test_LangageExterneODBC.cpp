// The driver's external-language functions on the current context, as the
// stand-in virtual machine's journal of external-language calls records
// them: the values pushed (kind and value, in order), the language function
// called (component, function, syntax, count), the property and element a
// write or read names; and the driver's two text buffers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/vmlink/KVLiaisonVM.h"
#include "host/vm/VMExterne.h"
#include "odbc/externe/LangageExterneODBC.h"

namespace {

// Gives each test a newly initialised link and an empty journal, and reads the journal in two
// halves: the values pushed, and the calls that follow them.
class CFixtureExterneODBC : public ::testing::Test {
protected:
    // The order matters: the link is ended and the settings reset before the initialisation, and
    // the journal is emptied after it, so that nothing recorded while starting counts in a test. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override {
        KVTerm();
        kvhost::ReglagesKLE() = {};
        ASSERT_EQ(0, nKVInitFromNameA(KV_VM_PATH, 0));
        kvhost::VideJournalKLE();
    }
    void TearDown() override {
        KVTerm();
        // Settings changed by a test must not reach the next suite in the same process.
        kvhost::ReglagesKLE() = {};
    }
    // Every journal line after the pushes: "name(arguments)" and, for the
    // calls that take pushed values, those values.
    static std::vector<std::string> Appels() {
        std::vector<std::string> v;
        for (const kvhost::CAppelKLE& a : kvhost::JournalKLE()) {
            // rfind with position 0 matches a prefix only. The pushes are left out as lines of
            // their own, yet their values still show after the call that consumed them.
            if (a.sNom.rfind("nKLEEmpile", 0) == 0 || a.sNom.rfind("nKLEOperation", 0) == 0) continue;
            std::string s = a.sNom + "(" + a.sArgs + ")";
            for (const std::string& e : a.asEmpiles) s += " " + e;
            v.push_back(s);
        }
        return v;
    }
    // The complement of Appels: the pushed values alone, in push order, each as "kind:value".
    static std::vector<std::string> Empiles() {
        std::vector<std::string> v;
        for (const kvhost::CAppelKLE& a : kvhost::JournalKLE())
            if (a.sNom.rfind("nKLEEmpile", 0) == 0) v.insert(v.end(), a.asEmpiles.begin(), a.asEmpiles.end());
        return v;
    }
};

}  // namespace

// Checks the journal line of each function, laid out as component, function, syntax and count,
// then the pushed values. Only the first line is compared, so a function may make further calls
// after it.
TEST_F(CFixtureExterneODBC, LanguageFunctionsByNumber) {
    struct Cas {
        const char* psz;
        std::function<void()> appel;
        std::string sAttendu;
    };
    // The pairs show how an optional argument changes the call: TableSupprime with -1 pushes the
    // name alone (syntax 0, count 1), while 4 is pushed as kind 2 and gives syntax 1, count 2. The
    // search value 1 << 40 does not fit in 32 bits and must arrive as kind 3.
    const Cas cas[] = {
        {"Info", [] { kvle::Info(NQO_Porte(), L"Bonjour"); }, "nKLEAppelle(1,0,0,1) 8:Bonjour"},
        {"TableSupprime(-1)", [] { kvle::TableSupprime(NQO_Porte(), L"TABLE_Client", -1); },
         "nKLEAppelle(1,7,0,1) 8:TABLE_Client"},
        {"TableSupprime(4)", [] { kvle::TableSupprime(NQO_Porte(), L"TABLE_Client", 4); },
         "nKLEAppelle(1,7,1,2) 8:TABLE_Client 2:4"},
        {"nZipExtraitTout(-1)", [] { kvle::nZipExtraitTout(NQO_Porte(), L"a.zip", L"/tmp", -1); },
         "nKLEAppelle(42,11,1,2) 8:a.zip 8:/tmp"},
        {"nZipExtraitTout(3)", [] { kvle::nZipExtraitTout(NQO_Porte(), L"a.zip", L"/tmp", 3); },
         "nKLEAppelle(42,11,5,3) 8:a.zip 8:/tmp 2:3"},
        {"nListeCherche(64)", [] { kvle::nListeCherche(NQO_Porte(), L"LISTE", int64_t(1) << 40); },
         "nKLEAppelle(1,93,0,2) 8:LISTE 3:1099511627776"},
        {"pszTailleVersChaine", [] { kvle::pszTailleVersChaine(NQO_Porte(), 2048); },
         "nKLEAppelle(8,350,0,1) 3:2048"},
        {"Sablier", [] { kvle::Sablier(NQO_Porte(), true); }, "nKLEAppelle(1,90,1,1) 1:1"},
        {"ExecuteKL(-1)", [] { kvle::ExecuteKL(NQO_Porte(), L"Trace(1)", -1); },
         "nKLEAppelle(0,0,0,2) 8:Trace(1) 2:10"},
        {"AppelProcedure(2)", [] {
             // The call must come last. The name and the 10 are pushed ahead of the two arguments,
             // so the count in the journal is 4 for a call made with 2. It also shows that the
             // driver's own pushes land on the same stack as those of the gate.
             kvle::AvantAppelProcedure(NQO_Porte(), L"PROC");
             EmpileChaine(L"\u00e9t\u00e9");
             EmpileBooleen(true);
             kvle::nAppelProcedure(NQO_Porte(), 2);
         },
         "nKLEAppelle(0,0,0,4) 8:PROC 2:10 8:\\u{E9}t\\u{E9} 1:1"},
        {"nZoneRepeteeIndiceRupture(0)", [] { kvle::nZoneRepeteeIndiceRupture(NQO_Porte(), L"ZR", 0); },
         "nKLEAppelle(1,294,0,1) 8:ZR"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        // Emptied for each case, otherwise front() would return the line of an earlier one.
        kvhost::VideJournalKLE();
        c.appel();
        const std::vector<std::string> v = Appels();
        // Fatal on purpose, since front() on an empty vector is undefined.
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(c.sAttendu, v.front());
    }
}

// Checks that the gate alone decides which element is written: the same function gives the plain,
// one-index or two-index write, with the indexes last and in the order given to NQO_Porte.
TEST_F(CFixtureExterneODBC, PropertiesOfElementsAndTheirIndexes) {
    struct Cas {
        const char* psz;
        std::function<void()> appel;
        std::vector<std::string> empiles;
        std::string sEcriture;
    };
    // Property -1 is the one the value writes use. For ChampChangeEtat the sign of the argument
    // selects the state written to property 22: 0 gives 4, -3 gives 1 and 5 gives 0. The shift of
    // -1 by 33 gives -8589934592, which needs kind 3.
    const Cas cas[] = {
        {"Affiche", [] { kvle::Affiche(NQO_Porte(), L"SAI_Nom", L"Zo\u00e9"); }, {"8:Zo\\u{E9}"},
         "nKLEEcritPropElem(SAI_Nom,-1)"},
        {"Affiche[3]", [] { kvle::Affiche(NQO_Porte(3), L"TABLE_Col", L"x"); }, {"8:x"},
         "nKLEEcritPropElemInd(TABLE_Col,-1,3)"},
        {"Affiche[2,5]", [] { kvle::Affiche(NQO_Porte(2, 5), L"TAB", 42); }, {"2:42"},
         "nKLEEcritPropElemInd2(TAB,-1,2,5)"},
        {"AfficheDouble[1]", [] { kvle::AfficheDouble(NQO_Porte(1), L"R", 2.5); }, {"4:2.5"},
         "nKLEEcritPropElemInd(R,-1,1)"},
        {"Affichei64", [] { kvle::Affichei64(NQO_Porte(), L"N", int64_t(-1) << 33); }, {"3:-8589934592"},
         "nKLEEcritPropElem(N,-1)"},
        {"AfficheBuffer[2]", [] { kvle::AfficheBuffer(NQO_Porte(2), L"B", "\x01\xff", 2); }, {"6:01ff"},
         "nKLEEcritPropElemInd(B,-1,2)"},
        {"ChampChangeEtat(0)", [] { kvle::ChampChangeEtat(NQO_Porte(), L"BTN", 0); }, {"2:4"},
         "nKLEEcritPropElem(BTN,22)"},
        {"ChampChangeEtat(-3)", [] { kvle::ChampChangeEtat(NQO_Porte(), L"BTN", -3); }, {"2:1"},
         "nKLEEcritPropElem(BTN,22)"},
        {"ChampChangeEtat(5)", [] { kvle::ChampChangeEtat(NQO_Porte(), L"BTN", 5); }, {"2:0"},
         "nKLEEcritPropElem(BTN,22)"},
        {"ChampGrise[2,3]", [] { kvle::ChampGrise(NQO_Porte(2, 3), L"TAB"); }, {"2:4"},
         "nKLEEcritPropElemInd2(TAB,22,2,3)"},
        {"ChampInvisible[7]", [] { kvle::ChampInvisible(NQO_Porte(7), L"ZR"); }, {"1:0"},
         "nKLEEcritPropElemInd(ZR,73,7)"},
        {"SetChampActifInactif[1]", [] { kvle::SetChampActifInactif(NQO_Porte(1), L"C", false); }, {"2:1"},
         "nKLEEcritPropElemInd(C,22,1)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        kvhost::VideJournalKLE();
        c.appel();
        // The whole list is compared, so a push too many fails as well as a wrong value.
        EXPECT_EQ(c.empiles, Empiles());
        const std::vector<std::string> v = Appels();
        ASSERT_EQ(1u, v.size());
        // Cuts the line after its first closing parenthesis, which drops the pushed value already
        // checked above.
        EXPECT_EQ(c.sEcriture, v[0].substr(0, v[0].find(')') + 1));
    }
}

// Checks the element named by each kind of read, then the values read back for the three elements
// set up here.
TEST_F(CFixtureExterneODBC, ReadsNameTheirElement) {
    // The stand-in keeps the values of the elements a test sets; the reads
    // of the others answer their journal line.
    for (const wchar_t* psz : {L"SAI_Ville", L"SAI_Long", L"SAI_Ptr"})
        kvhost::SetProprieteKLE(psz, kvhost::CValeurKLE::Texte(""));
    kvle::Affiche(NQO_Porte(), L"SAI_Ville", L"Lyon");
    // Drops the line of the write, so that the front line is that of the read.
    kvhost::VideJournalKLE();
    EXPECT_EQ(L"Lyon", kvle::szRecup(NQO_Porte(), L"SAI_Ville"));
    ASSERT_FALSE(Appels().empty());
    EXPECT_EQ("nKLELitPropElem(SAI_Ville,-1)", Appels().front().substr(0, 29));

    kvhost::VideJournalKLE();
    // The result is ignored: TAB has no value set, and only the element named in the journal is
    // under test.
    kvle::i32Recup(NQO_Porte(4), L"TAB");
    EXPECT_EQ("nKLELitPropElemInd(TAB,-1,4)", Appels().front().substr(0, 28));
    kvhost::VideJournalKLE();
    kvle::bChampGrise(NQO_Porte(4, 9), L"TAB");
    EXPECT_EQ("nKLELitPropElemInd2(TAB,22,4,9)", Appels().front().substr(0, 31));
    kvhost::VideJournalKLE();
    kvle::bChampVisible(NQO_Porte(), L"BTN");
    EXPECT_EQ("nKLELitPropElem(BTN,73)", Appels().front().substr(0, 23));

    // RecupTexteLong with a size of 10: at most nine characters, terminated.
    kvle::Affiche(NQO_Porte(), L"SAI_Long", L"ABCDEFGHIJKLMNOP");
    wchar_t sz[12];
    // The filler shows how far the function writes: nine letters and the terminator take sz[0] to
    // sz[9], so sz[10] must still be '#'.
    std::fill(std::begin(sz), std::end(sz), L'#');
    kvle::RecupTexteLong(NQO_Porte(), L"SAI_Long", sz, 10);
    EXPECT_STREQ(L"ABCDEFGHI", sz);
    EXPECT_EQ(L'#', sz[10]);

    // An address handed out by AffichePTR comes back; a text that is not one
    // gives null.
    int n = 0;
    kvle::AffichePTR(NQO_Porte(), L"SAI_Ptr", &n);
    EXPECT_EQ(&n, kvle::pRecupPTR(NQO_Porte(), L"SAI_Ptr"));
    kvle::Affiche(NQO_Porte(), L"SAI_Ptr", L"");
    EXPECT_EQ(nullptr, kvle::pRecupPTR(NQO_Porte(), L"SAI_Ptr"));
    // Looks like an address but was never written by AffichePTR, so it must not be turned into a
    // pointer.
    kvle::Affiche(NQO_Porte(), L"SAI_Ptr", L"0x1234");
    EXPECT_EQ(nullptr, kvle::pRecupPTR(NQO_Porte(), L"SAI_Ptr"));
}

TEST_F(CFixtureExterneODBC, ObjectsProceduresAndPathCalls) {
    int nObjet = 0, nProcedure = 0;
    EXPECT_EQ(0, EmpileObjetBase(&nObjet));
    EXPECT_EQ(0, EmpileProcedure(&nProcedure));
    const std::vector<std::string> v = Empiles();
    ASSERT_EQ(2u, v.size());
    // Only the kind is compared, as the address after it changes from run to run.
    EXPECT_EQ("9:", v[0].substr(0, 2));
    EXPECT_EQ("10:", v[1].substr(0, 3));
    kvhost::VideJournalKLE();
    EmpileChaine(L"a");
    // The count of 1 stands for the single text pushed just before.
    EXPECT_EQ(0, nExecuteProcedure(L"PROJET.COLL.PROC", 1, 0));
    ASSERT_FALSE(Appels().empty());
    EXPECT_EQ(0u, Appels().front().find("nKLEExecuteProcedure("));
    // Both forms of bad argument, a negative count and a positive count without values, return 2.
    EXPECT_EQ(2, nExecuteProcedure(L"P", -1, static_cast<const CAny*>(nullptr)));
    EXPECT_EQ(2, nExecuteProcedure(L"P", 1, static_cast<const CAny*>(nullptr)));
}

// Pins the growth limit: 255 characters and the terminator fill the first 256 cells, so the next
// character is the one that takes the capacity to 512.
TEST(TamponsExterneODBC, StringBufferGrowsBy256) {
    CStringBuffer b;
    EXPECT_STREQ(L"", b.pszGet());
    EXPECT_EQ(256, b.nCapacite());
    b.Add(std::wstring(255, L'x').c_str());
    EXPECT_EQ(255, b.nLongueur());
    EXPECT_EQ(256, b.nCapacite());
    b.Add(L"\u00e9");
    EXPECT_EQ(256, b.nLongueur());
    EXPECT_EQ(512, b.nCapacite());
    EXPECT_EQ(L'\u00e9', b.pszGet()[255]);
    EXPECT_EQ(0, b.pszGet()[256]);
    CStringBuffer c;
    c.Add(-42L);
    c.Add(L";");
    // Needs 64 bits and 20 characters with its sign, close to the limits of the number conversion.
    // The null text after it must add nothing.
    c.Add(-9000000000000000000LL);
    c.Add(static_cast<const wchar_t*>(nullptr));
    EXPECT_STREQ(L"-42;-9000000000000000000", c.pszGet());
}

TEST(TamponsExterneODBC, TableNamesAreCutAt31) {
    // 6 + 34 makes 40 characters, so the name kept is "TABLE_" and 25 accented letters.
    const std::wstring s40 = L"TABLE_" + std::wstring(34, L'\u00c9');
    ASSERT_EQ(40u, s40.size());
    CKVTable t(s40.c_str());
    EXPECT_EQ(s40.substr(0, 31), t.pszNom());
    EXPECT_STREQ(L"Clients", CKVTable(L"Clients").pszNom());
    EXPECT_STREQ(L"", CKVTable(nullptr).pszNom());
    t.clBuffer().Add(L"ligne");
    EXPECT_STREQ(L"ligne", t.clBuffer().pszGet());
    // The name is read again after the buffer was written, to show that the two do not share
    // storage.
    EXPECT_EQ(s40.substr(0, 31), t.pszNom());
}
