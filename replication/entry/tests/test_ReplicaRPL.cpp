// Replica files: names, creation (whole or not at all), subscribers, their
// identifiers and automatic-identifier ranges, escaped texts, damaged files;
// the files read back by python3's configparser.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "base/errors/XError.h"
#include "base/system/ProfileString.h"
#include "base/testing/PeerTool.h"
#include "host/tests/partage/FixtureServicesHote.h"
#include "replication/entry/ModuleRPL.h"
#include "replication/entry/ReplicaRPL.h"

namespace {

// Widens char by char, which suits ASCII only; the accented identifier further down is therefore a
// wide literal.
std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }
// Narrows by plain cast, so only ASCII comes through unchanged. A null pointer gives an empty
// string.
std::string N(const wchar_t* psz) {
    std::string s;
    for (; psz && *psz; ++psz) s += static_cast<char>(*psz);
    return s;
}
// Answers true for a directory as well as a file; any stat failure counts as absent.
bool bExiste(const std::string& s) {
    struct stat st;
    return stat(s.c_str(), &st) == 0;
}
// Binary mode keeps line ends as stored, so two readings can be compared byte for byte. A file
// that cannot be opened reads as an empty string.
std::string sLit(const std::string& s) {
    std::ifstream f(s, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Gives each test its own temporary directory, with the host services running around it. One error
// object serves a whole test, so a code is checked straight after the call that should have set
// it.
class ReplicaRPL : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        // mkdtemp writes the final name over the six X, so this must be a writable array and not a
        // pointer to a literal.
        char ac[] = "/tmp/kvrplXXXXXX";
        ASSERT_TRUE(mkdtemp(ac));
        m_sRep = ac;
    }
    void TearDown() override {
        // Runs before the base class takes the services down. The quotes suffice because mkdtemp
        // puts only letters and digits in place of the X.
        std::system(("rm -rf '" + m_sRep + "'").c_str());
        CFixtureServicesHote::TearDown();
    }
    // Without an argument this is the test's directory itself, otherwise a path below it.
    std::wstring R(const std::string& s = "") { return W(m_sRep + (s.empty() ? "" : "/" + s)); }
    CXError m_clErreur{&gstMyModuleInfo18};
    std::string m_sRep;
};

TEST_F(ReplicaRPL, MasterFileNamesFromWhatTheApplicationGives) {
    // A name without the .rpm extension is a directory and receives the default file name. One
    // ending in .rpm, in either case, names the file itself, and the extension comes out in lower
    // case.
    struct {
        std::string sDonne, sAttendu;
    } cas[] = {
        {"x/y", "x/y/ReplicaMaitre.rpm"},
        {"x/base.rpm", "x/base.rpm"},
        {"\\b\\AUTRE.RPM", "b/AUTRE.rpm"},
    };
    for (auto& c : cas) {
        std::string sDonne = c.sDonne;
        // Makes the whole path use backslashes, the temporary directory included: "\b\AUTRE.RPM"
        // becomes "/b/AUTRE.RPM", gets m_sRep in front, then every slash is turned back. The
        // result expected is m_sRep + "/b/AUTRE.rpm".
        if (sDonne[0] == '\\') {
            for (auto& ch : sDonne) ch = ch == '\\' ? '/' : ch;
            sDonne = m_sRep + sDonne;
            for (auto& ch : sDonne) ch = ch == '/' ? '\\' : ch;
        } else {
            sDonne = m_sRep + "/" + sDonne;
        }
        CReplicaMaitre m;
        ASSERT_TRUE(m.bCreateRPLFile(W(sDonne).c_str(), m_clErreur)) << c.sDonne;
        EXPECT_EQ(N(m.sGetChemin().pszGet()), m_sRep + "/" + c.sAttendu);
        EXPECT_TRUE(bExiste(m_sRep + "/" + c.sAttendu));
        // The master is identifier 1, which is why the other tests expect subscribers to get
        // numbers above 1.
        EXPECT_EQ(m.nGetID(), 1);
    }
}

TEST_F(ReplicaRPL, SecondCreationRefusedAndFirstFileUntouched) {
    CReplicaMaitre m1, m2;
    ASSERT_TRUE(m1.bCreateRPLFile(R().c_str(), m_clErreur));
    // Taken before the second attempt: comparing the text afterwards shows that the refusal
    // neither truncated nor rewrote the file.
    std::string sAvant = sLit(m_sRep + "/ReplicaMaitre.rpm");
    EXPECT_FALSE(m2.bCreateRPLFile(R().c_str(), m_clErreur));
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), 180002u);
    EXPECT_EQ(sLit(m_sRep + "/ReplicaMaitre.rpm"), sAvant);
}

TEST_F(ReplicaRPL, FilesReadByConfigparserToTheSameKeys) {
    CReplicaMaitre m;
    ASSERT_TRUE(m.bCreateRPLFile(R().c_str(), m_clErreur));
    CReplicaAbonne a;
    // The size asked for, 1000000000, also decides where the first range starts; the second script
    // below reads it back as 1000000000 to 2000000000.
    ASSERT_GT(a.nCreateRPLFile(m, R().c_str(), L"nomade", false, 1000000000, m_clErreur, 0), 0);
    ASSERT_TRUE(m.bAjouteAbonne(a, m_clErreur));
    // optionxform=str keeps the case of the keys, which configparser would otherwise lower;
    // interpolation=None keeps a percent sign literal; latin-1 can decode any byte.
    const char* prog =
        "import configparser,sys\n"
        "for f in sys.argv[1:]:\n"
        "  c=configparser.ConfigParser(interpolation=None); c.optionxform=str; c.read(f,encoding='latin-1')\n"
        "  for s in c.sections():\n"
        "    print(s+':'+','.join(c[s].keys()))\n";
    std::string out;
    ASSERT_TRUE(bPeerPython(prog, m_sRep + "/ReplicaMaitre.rpm " + m_sRep + "/Replica_nomade.rpl", out));
    // configparser lists sections and keys in file order, so this pins the order in which they are
    // written as well as their names.
    EXPECT_EQ(out,
              "MAIN:Description,Version,RPLType,ID,SYNCHROHETEROGENE,RACount\n"
              "RA_1:ID,IDUser,IDAUTOMin,IDAUTOMax,FICHIERSYNCHRO,FICHIERS\n"
              "MAIN:Description,Version,RPLType,ID,SYNCHROHETEROGENE\n"
              "RAData:IDAUTOMin,IDAUTOMax,LastSyncTimeRA2RM_ID,LastSyncTimeRM2RA_ID,LastSyncTimeRA2RM_Time,"
              "LastSyncTimeRM2RA_Time,IDUser,FICHIERSYNCHRO,FICHIERS,NumDernierRplTransportable\n");
    // The default key folding is left on here; it lowers both the stored and the requested names,
    // so the lookups still match.
    ASSERT_TRUE(bPeerPython("import configparser,sys\nc=configparser.ConfigParser(interpolation=None)\n"
                            "c.read(sys.argv[1])\nprint(c['RA_1']['IDUser'],c['RA_1']['IDAUTOMin'],"
                            "c['RA_1']['IDAUTOMax'],c['MAIN']['RACount'],c['MAIN']['RPLType'])\n",
                            m_sRep + "/ReplicaMaitre.rpm", out));
    EXPECT_EQ(out, "nomade 1000000000 2000000000 1 1\n");
}

TEST_F(ReplicaRPL, RangesOfSubscribers) {
    {
        CReplicaMaitre m;
        ASSERT_TRUE(m.bCreateRPLFile(R("a").c_str(), m_clErreur));
        CReplicaAbonne a;
        ASSERT_GT(a.nCreateRPLFile(m, R("a").c_str(), L"p", false, 10, m_clErreur, 0), 0);
        // With no earlier subscriber the range starts at its own size: 10 gives 10 to 20, and what
        // lies below 10 stays with the master.
        EXPECT_EQ(a.llGetIDAutoMin(), 10);
        EXPECT_EQ(a.llGetIDAutoMax(), 20);
        CReplicaAbonne z;
        ASSERT_GT(z.nCreateRPLFile(m, R("a").c_str(), L"z", false, 0, m_clErreur, 0), 0);
        // Size 0 asks for no automatic identifiers: both bounds are 0.
        EXPECT_EQ(z.llGetIDAutoMin(), 0);
        EXPECT_EQ(z.llGetIDAutoMax(), 0);
    }
    CReplicaMaitre m;
    ASSERT_TRUE(m.bCreateRPLFile(R("b").c_str(), m_clErreur));
    const wchar_t* noms[] = {L"u1", L"u2", L"u3"};
    // Ranges are laid end to end, each starting at the previous maximum: u1 has 1000000000 to
    // 2000000000, u2 goes on to 3000000000, u3 to 3000000010. The last two pass the signed 32-bit
    // limit, so the bounds have to be 64-bit throughout.
    int64_t tailles[] = {1000000000, 1000000000, 10};
    int64_t mins[] = {1000000000, 2000000000, 3000000000};
    for (int i = 0; i < 3; ++i) {
        CReplicaAbonne a;
        int nID = a.nCreateRPLFile(m, R("b").c_str(), noms[i], false, tailles[i], m_clErreur, 0);
        ASSERT_GT(nID, 1);
        ASSERT_TRUE(m.bAjouteAbonne(a, m_clErreur));
        EXPECT_EQ(a.llGetIDAutoMin(), mins[i]);
        EXPECT_EQ(a.llGetIDAutoMax(), mins[i] + tailles[i]);
    }
    // Read back from the files.
    CReplicaMaitre m2;
    ASSERT_TRUE(m2.bInitFromPhysicalName(R("b").c_str(), m_clErreur));
    ASSERT_EQ(m2.nGetNbAbonne(), 3);
    // The name is looked up without regard to case: "U3" finds u3.
    EXPECT_EQ(m2.llGetIDAutoMinRA(L"U3"), 3000000000LL);
    EXPECT_EQ(m2.llGetIDAutoMaxRA(L"u3"), 3000000010LL);
    // An unknown subscriber answers -1, which keeps it apart from a known one without a range,
    // whose bounds are 0.
    EXPECT_EQ(m2.llGetIDAutoMaxRA(L"absent"), -1);
    EXPECT_EQ(m2.llGetIDAutoMin(), 0);
    // The master's own range ends where that of the first subscriber begins.
    EXPECT_EQ(m2.llGetIDAutoMax(), 1000000000);
    CReplicaAbonne a3;
    ASSERT_TRUE(a3.bInitFromPhysicalName(R("b/Replica_u3.rpl").c_str(), m_clErreur));
    EXPECT_EQ(a3.llGetIDAutoMin(), 3000000000LL);
    // Positions count from 0, so 2 is u3; its own file and the master's entry must carry the same
    // identifier.
    EXPECT_EQ(a3.nGetID(), m2.pclGetAbonne(2)->m_nID);
    // Identifiers are distinct.
    EXPECT_NE(m2.pclGetAbonne(0)->m_nID, m2.pclGetAbonne(1)->m_nID);
}

TEST_F(ReplicaRPL, UserIdentifiers) {
    CReplicaMaitre m;
    ASSERT_TRUE(m.bCreateRPLFile(R().c_str(), m_clErreur));
    // Empty: the identifier in decimal, the file "Replica_.rpl".
    CReplicaAbonne a;
    int nID = a.nCreateRPLFile(m, R().c_str(), L"", false, 0, m_clErreur, 0);
    ASSERT_GT(nID, 0);
    EXPECT_EQ(N(a.sGetIDUser().pszGet()), std::to_string(nID));
    EXPECT_TRUE(bExiste(m_sRep + "/Replica_.rpl"));
    CReplicaAbonne b;
    // A second empty identifier leads to the same "Replica_.rpl", which exists by now: 180013, and
    // 0 in place of an identifier.
    EXPECT_EQ(b.nCreateRPLFile(m, R().c_str(), L"", false, 0, m_clErreur, 0), 0);
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), 180013u);

    // An identifier naming a file elsewhere is refused.
    for (const wchar_t* psz : {L"../ailleurs", L"a\\b"}) {
        CReplicaAbonne x;
        // Both kinds of separator are refused, since the identifier becomes part of the file name.
        EXPECT_EQ(x.nCreateRPLFile(m, R().c_str(), psz, false, 0, m_clErreur, 0), 0);
        EXPECT_EQ(m_clErreur.nGetUserErrorCode(), 180010u);
    }
    EXPECT_FALSE(bExiste(m_sRep + "/../Replica_../ailleurs.rpl"));
    CReplicaAbonne e;
    ASSERT_GT(e.nCreateRPLFile(m, R().c_str(), L"\u00e9l\u00e8ve", false, 0, m_clErreur, 0), 0);
    ASSERT_TRUE(m.bAjouteAbonne(e, m_clErreur));
    // "élève" is the name already taken. The strict form compares without case or accents, so
    // "ELEVE" collides. The loose form drops accents and punctuation but keeps case, so "eleve"
    // and "el-eve" collide while "ELEVE" is free.
    struct {
        const wchar_t* psz;
        bool bSouple;
        bool bRefuse;
    } cas[] = {
        {L"ELEVE", false, true},           // case and accents ignored
        {L"eleve", true, true},            // accents ignored
        {L"el-eve", true, true},           // punctuation ignored
        {L"ELEVE", true, false},           // case kept in the loose form
        {L"autre", false, false},
    };
    for (auto& c : cas) {
        // A fresh error object for each case, so that a code left by an earlier row cannot satisfy
        // the check.
        CXError clE(&gstMyModuleInfo18);
        int n = m.nGetNewIDAbonne(c.psz, c.bSouple, clE);
        if (c.bRefuse) {
            EXPECT_EQ(n, 0) << N(c.psz);
            EXPECT_EQ(clE.nGetUserErrorCode(), 180020u);
        } else {
            // A free name yields a usable number; 0 is the refusal and 1 is the master.
            EXPECT_GT(n, 1) << N(c.psz);
        }
    }
}

TEST_F(ReplicaRPL, WrongKindAndMissingFiles) {
    CReplicaMaitre m;
    ASSERT_TRUE(m.bCreateRPLFile(R().c_str(), m_clErreur));
    CReplicaAbonne a;
    ASSERT_GT(a.nCreateRPLFile(m, R().c_str(), L"s", false, 0, m_clErreur, 0), 0);
    CReplicaMaitre m2;
    // The file exists and is readable but is of the other kind: 180012, against 180011 for a file
    // that is not found.
    EXPECT_FALSE(m2.bInitFromPhysicalName(R("Replica_s.rpl").c_str(), m_clErreur));
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), 180012u);
    CReplicaAbonne a2;
    EXPECT_FALSE(a2.bInitFromPhysicalName(R("ReplicaMaitre.rpm").c_str(), m_clErreur));
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), 180012u);
    EXPECT_FALSE(m2.bInitFromPhysicalName(R("absent.rpm").c_str(), m_clErreur));
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), 180011u);
    // An existing directory with no master file in it is reported like a missing file.
    mkdir((m_sRep + "/vide").c_str(), 0777);
    EXPECT_FALSE(m2.bInitFromPhysicalName(R("vide").c_str(), m_clErreur));
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), 180011u);
    // The directory alone finds the file.
    EXPECT_TRUE(a2.bInitFromPhysicalName(R().c_str(), m_clErreur));
    EXPECT_EQ(N(a2.sGetIDUser().pszGet()), "s");
}

TEST_F(ReplicaRPL, EscapedTextsSurvive) {
    // Written and read texts differ in one row: the literal characters "<TAB>" come back as a real
    // tab, because the reader turns that sequence into one whoever wrote it.
    struct {
        const wchar_t* pszEcrit;
        const wchar_t* pszLu;
    } cas[] = {
        {L"Client\tC:\\d\r\nCommande\t.", L"Client\tC:\\d\r\nCommande\t."},
        {L"a<TAB>b", L"a\tb"},
        {L"", L""},
    };
    std::wstring f = R("t.ini");
    // Every row writes the same key K, so each replaces the one before, and the last row's value
    // is what the refused write below must leave in place.
    for (auto& c : cas) {
        ASSERT_TRUE(bSetValToFile_STR(f.c_str(), L"S", L"K", c.pszEcrit, true));
        CTString s;
        _GetValFromFile_STR(f.c_str(), L"S", L"K", s, true);
        EXPECT_EQ(std::wstring(s.pszGet()), c.pszLu);
    }
    // A lone line break cannot be written (the format has no escape for it):
    // refused, the old value kept.
    EXPECT_FALSE(bSetValToFile_STR(f.c_str(), L"S", L"K", L"a\nb", true));
    CTString sGarde;
    _GetValFromFile_STR(f.c_str(), L"S", L"K", sGarde, true);
    EXPECT_STREQ(sGarde.pszGet(), L"");
    // Values that do not read as numbers are 0.
    WritePrivateProfileStringW(L"S", L"N", L"x12", f.c_str());
    EXPECT_EQ(_nGetValFromFile(f.c_str(), L"S", L"N"), 0);
    // An absent key also reads as 0, so the caller cannot tell it from a stored 0.
    EXPECT_EQ(_llGetValFromFile(f.c_str(), L"S", L"absent"), 0);
    // The value is below the 32-bit minimum, so both the sign and the upper half must survive the
    // round trip.
    ASSERT_TRUE(bSetValToFile_I8(f.c_str(), L"S", L"L", -3000000000LL));
    EXPECT_EQ(_llGetValFromFile(f.c_str(), L"S", L"L"), -3000000000LL);
}

TEST_F(ReplicaRPL, DamagedMasterFiles) {
    std::wstring f = R("d.rpm");
    // A count larger than the sections present is accepted and the gaps are filled with blank
    // entries; a negative count is taken as 0. A huge count, an unknown RPLType or a file without
    // content is refused, and the object then holds no subscriber.
    struct {
        const char* pszTexte;
        bool bLu;
        int nNb;
    } cas[] = {
        {"[MAIN]\nRPLType=1\nRACount=3\n[RA_1]\nID=7\nIDUser=x\n", true, 3},
        {"[MAIN]\nRPLType=1\nRACount=-5\n", true, 0},
        {"[MAIN]\nRPLType=1\nRACount=2000000000\n", false, 0},
        {"[MAIN]\nRPLType=3\n", false, 0},
        {"", false, 0},
    };
    for (auto& c : cas) {
        // The temporary stream truncates the file and closes it at the end of this statement, so
        // the text is on disk before the master reads it.
        std::ofstream(m_sRep + "/d.rpm", std::ios::binary) << c.pszTexte;
        CReplicaMaitre m;
        EXPECT_EQ(m.bInitFromPhysicalName(f.c_str(), m_clErreur), c.bLu) << c.pszTexte;
        EXPECT_EQ(m.nGetNbAbonne(), c.nNb);
        if (c.nNb == 3) {
            EXPECT_EQ(m.pclGetAbonne(0)->m_nID, 7);
            // RACount is 3 but only RA_1 exists: entry 0 has ID 7, entries 1 and 2 exist with
            // identifier 0.
            EXPECT_EQ(m.pclGetAbonne(2)->m_nID, 0);
            EXPECT_STREQ(m.pclGetAbonne(2)->m_sIDUser.pszGet(), L"");
            // Valid positions are 0 to 2; just past the end and negative both answer null.
            EXPECT_EQ(m.pclGetAbonne(3), nullptr);
            EXPECT_EQ(m.pclGetAbonne(-1), nullptr);
        }
    }
}

TEST_F(ReplicaRPL, FailedCreationLeavesNoFile) {
    // A directory that cannot be made (a file stands in its place): 180010.
    std::ofstream(m_sRep + "/fichier") << "x";
    CReplicaMaitre m0;
    EXPECT_FALSE(m0.bCreateRPLFile(R("fichier/sous").c_str(), m_clErreur));
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), 180010u);
    // A directory that cannot be written: 180010, and nothing left behind.
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    std::string sRO = m_sRep + "/ro";
    // Readable and searchable but not writable: the directory is found, and creating a file in it
    // fails.
    mkdir(sRO.c_str(), 0555);
    CReplicaMaitre m;
    EXPECT_FALSE(m.bCreateRPLFile(W(sRO).c_str(), m_clErreur));
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), 180010u);
    EXPECT_FALSE(bExiste(sRO + "/ReplicaMaitre.rpm"));
}

TEST_F(ReplicaRPL, KillDuringCreationLeavesWholeFileOrNone) {
    // The delay grows by 150 microseconds a round, from 0 to 4350, so that the kill falls at
    // different moments of the creation. Each round has its own directory; a file left by an
    // earlier one would make the creation be refused.
    for (int i = 0; i < 30; ++i) {
        std::string sRep = m_sRep + "/k" + std::to_string(i);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            CXError e(&gstMyModuleInfo18);
            CReplicaMaitre m;
            m.bCreateRPLFile(W(sRep).c_str(), e);
            // Ends the child here, without running the parent's exit handlers; otherwise it would
            // go on with the loop and the remaining tests.
            _exit(0);
        }
        usleep(static_cast<useconds_t>(i * 150));
        // The child may already have finished. Until waitpid collects it its number is not reused,
        // so the signal cannot reach another process.
        kill(pid, SIGKILL);
        int st;
        // Waits until the child is really gone, so that nothing changes the file while it is
        // examined.
        waitpid(pid, &st, 0);
        std::string sF = sRep + "/ReplicaMaitre.rpm";
        if (bExiste(sF)) {
            std::string s = sLit(sF);
            // RACount is the last key of MAIN, so finding it shows that the text was written to
            // its end. No file at all is equally valid.
            EXPECT_NE(s.find("RACount"), std::string::npos) << "half a file at " << i;
        }
    }
}

TEST_F(ReplicaRPL, CurrentSubscriberAndMarks) {
    CReplicaMaitre m;
    ASSERT_TRUE(m.bCreateRPLFile(R().c_str(), m_clErreur));
    CReplicaAbonne a;
    int nID = a.nCreateRPLFile(m, R().c_str(), L"Nomade", false, 0, m_clErreur, 0);
    ASSERT_TRUE(m.bAjouteAbonne(a, m_clErreur));
    // Selected by name without regard to case, then below by its number written as text: both
    // forms are accepted.
    ASSERT_TRUE(m.bSetAbonneCourant(L"nomade"));
    EXPECT_EQ(m.nGetIDCourant(), nID);
    EXPECT_TRUE(m.bSetAbonneCourant(std::to_wstring(nID).c_str()));
    EXPECT_FALSE(m.bSetAbonneCourant(L"inconnu"));
    // A failed selection does not keep the previous subscriber but leaves none current, so one has
    // to be selected again before the next setter.
    EXPECT_STREQ(m.pcszIDCourant(), L"");
    ASSERT_TRUE(m.bSetAbonneCourant(nID));
    ASSERT_TRUE(m.SetFichierSynchro(L"s.syn"));
    // Two separate marks, one for each direction: {5, 6} is read back through vGetLastSyncTimeFrom
    // and {7, 8} through GetLastSyncTimeTo_FromIndice.
    ASSERT_TRUE(m.vSetLastSyncTime(a, STDateSynchro{5, 6}, 1));
    ASSERT_TRUE(m.SetLastSyncTimeTo_Indice(STDateSynchro{7, 8}, 0));
    // The master has a single subscriber, at position 0, so 9 is refused.
    EXPECT_FALSE(m.SetLastSyncTimeTo_Indice(STDateSynchro{7, 8}, 9));
    ASSERT_TRUE(m.SetSynchroIgnoree(L"NOMADE", 4));
    CReplicaMaitre m2;
    // No save was called, so finding these values in a second object shows that the setters write
    // to the file themselves.
    ASSERT_TRUE(m2.bInitFromPhysicalName(R().c_str(), m_clErreur));
    // The current subscriber is chosen per object, so m2 has to select it before asking for its
    // synchronisation file.
    ASSERT_TRUE(m2.bSetAbonneCourant(nID));
    EXPECT_STREQ(m2.pcszGetFichierSynchro(), L"s.syn");
    EXPECT_EQ(m2.vGetLastSyncTimeFrom(a).llID, 5);
    EXPECT_EQ(m2.GetLastSyncTimeTo_FromIndice(0).llTime, 8);
    EXPECT_EQ(m2.nGetSynchroIgnoree(L"nomade"), 4);
    // An unknown name reads as 0 and not as an error.
    EXPECT_EQ(m2.nGetSynchroIgnoree(L"x"), 0);
    // The subscriber side.
    ASSERT_TRUE(a.bInitFromPhysicalName(R("Replica_Nomade.rpl").c_str(), m_clErreur));
    ASSERT_TRUE(a.vSetLastSyncTime(m, STDateSynchro{11, 12}, 1));
    // A subscriber accepts position 3, unlike the master above, which refuses one beyond its list.
    ASSERT_TRUE(a.SetLastSyncTimeTo_Indice(STDateSynchro{13, 14}, 3));
    CReplicaAbonne a2;
    ASSERT_TRUE(a2.bInitFromPhysicalName(R("Replica_Nomade.rpl").c_str(), m_clErreur));
    EXPECT_EQ(a2.stGetRM2RA().llTime, 12);
    EXPECT_EQ(a2.stGetRA2RM().llID, 13);
    EXPECT_TRUE(a2.bSetAbonneCourant(L"NOMADE"));
    // The replica associated with a subscriber is its master, identifier 1.
    EXPECT_EQ(a2.vnGetIDRPLAssocieFromIndice(0), 1);
    // A copy of one subscriber into a new master file.
    EXPECT_TRUE(m2.vbSaveToFile(R("copie/c.rpm").c_str(), 0, m_clErreur));
    EXPECT_FALSE(m2.vbSaveToFile(R("copie/d.rpm").c_str(), 5, m_clErreur));
    CReplicaMaitre m3;
    ASSERT_TRUE(m3.bInitFromPhysicalName(R("copie/c.rpm").c_str(), m_clErreur));
    ASSERT_EQ(m3.nGetNbAbonne(), 1);
    EXPECT_EQ(m3.pclGetAbonne(0)->m_nID, nID);
}

TEST_F(ReplicaRPL, RecreatedSubscriberKeepsItsIdentifier) {
    CReplicaMaitre m;
    ASSERT_TRUE(m.bCreateRPLFile(R().c_str(), m_clErreur));
    CReplicaAbonne a;
    const int nID = a.nCreateRPLFile(m, R("un").c_str(), L"nomade", false, 50, m_clErreur, 0);
    ASSERT_GT(nID, 0);
    // Set before bAjouteAbonne, so that the master's record holds the list that CopieInfo hands on
    // below.
    ASSERT_TRUE(a.SetFichiers(CTString(L"Client\t.")));
    ASSERT_TRUE(m.bAjouteAbonne(a, m_clErreur));
    // Again in another directory, reusing what the master records.
    CReplicaAbonne b;
    // With the last argument at 1 the number comes from the master's record, found without regard
    // to case, and no new one is given. An unknown name then has nothing to reuse and answers 0.
    EXPECT_EQ(b.nCreateRPLFile(m, R("deux").c_str(), L"NOMADE", false, 0, m_clErreur, 1), nID);
    EXPECT_EQ(b.nCreateRPLFile(m, R("trois").c_str(), L"inconnu", false, 0, m_clErreur, 1), 0);
    CReplicaAbonne c;
    // Fills c in memory from the master's record alone: size 50 had given the range 50 to 100.
    m.CopieInfo(L"nomade", c);
    EXPECT_EQ(c.nGetID(), nID);
    EXPECT_EQ(c.llGetIDAutoMin(), 50);
    EXPECT_EQ(c.llGetIDAutoMax(), 100);
    EXPECT_STREQ(c.rcszGetFichiers().pszGet(), L"Client\t.");
    EXPECT_STREQ(c.pcszGetFichierSynchro(), L"");
    CReplicaAbonne d;
    // An unknown name leaves the target without an identifier.
    m.CopieInfo(L"absent", d);
    EXPECT_EQ(d.nGetID(), 0);
    // Saved again under a new name: a whole new file.
    ASSERT_TRUE(c.bSaveInFile(R("copie.rpl").c_str(), m_clErreur));
    // Saving never overwrites: the same name a second time is refused with 180013, even from the
    // same object.
    EXPECT_FALSE(c.bSaveInFile(R("copie.rpl").c_str(), m_clErreur));
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), 180013u);
    CReplicaAbonne e;
    ASSERT_TRUE(e.bInitFromPhysicalName(R("copie.rpl").c_str(), m_clErreur));
    EXPECT_EQ(e.nGetID(), nID);
    EXPECT_STREQ(e.rcszGetFichiers().pszGet(), L"Client\t.");
}

// Needs the host services but no temporary directory: the test works on path texts and creates no
// file.
class CheminsRPL : public CFixtureServicesHote {};

TEST_F(CheminsRPL, RelativeAndAbsolute) {
    EXPECT_TRUE(_bCheminRelatif(L"a/b"));
    EXPECT_FALSE(_bCheminRelatif(L"/a"));
    EXPECT_FALSE(_bCheminRelatif(L"\\a"));
    EXPECT_FALSE(_bCheminRelatif(L"C:x"));
    // Empty counts as not relative here, yet bRendRepAbsolu below completes it with the base and
    // answers true.
    EXPECT_FALSE(_bCheminRelatif(L""));
    struct {
        const wchar_t *pszRep, *pszAttendu;
        bool b;
    } cas[] = {{L"", L"/base", true}, {L".", L"/base/", true}, {L".\\sous", L"/base/sous", true},
               {L"/ailleurs", L"/ailleurs", false}};
    for (auto& c : cas) {
        CTString s(c.pszRep);
        // s is both input and result; the answer tells whether the base was put in front. "."
        // gives "/base/" with its final slash, the empty text "/base" without one, and an absolute
        // path comes back unchanged with false.
        EXPECT_EQ(bRendRepAbsolu(s, L"/base"), c.b);
        EXPECT_STREQ(s.pszGet(), c.pszAttendu);
    }
    CTString r;
    // The leading "./" is skipped and case ignored, so "data/sous" matches the tail "Data/Sous";
    // the slash before it goes too, leaving "/x".
    _RemoveRelativePart(L"/x/Data/Sous", L"./data/sous", r);
    EXPECT_STREQ(r.pszGet(), L"/x");
}

}  // namespace
