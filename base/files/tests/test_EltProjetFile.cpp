// Project element files written here and read back by python3's struct as an
// independent reader: layout, versions, language variants, removal, and a
// save interrupted half-way.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/files/EltProjetFile.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"

namespace {

using S = IXStream;
// Passed to each element object in these tests and found again as "kind=7" in the Python summary.
constexpr uint32_t kGENRE = 7;

// Prints, for an element file: counter, then per version "V:offset n size,size..."
const char* kLecteurPython = R"PY(
import struct, sys
d = open(sys.argv[1], 'rb').read()
sig, h, kind, minor, major, prod, fmt, res = struct.unpack_from('<4sIIHBBHH', d, 0)
assert sig == b'ZTA\0'
out = ['kind=%d' % kind, 'major=%d' % major, 'cpt=%d' % struct.unpack_from('<I', d, h)[0]]
v = h + 4
while True:
    nxt, rest, form, dist, zero, minf = struct.unpack_from('<QIIQQI', d, v)
    n = struct.unpack_from('<I', d, v + dist)[0]
    sizes = [struct.unpack_from('<BI', d, v + 61 + 5 * i)[1] for i in range(n)]
    end = v + 8 + rest + sum(sizes)
    out.append('V:%d:%d:%x:%s:%d' % (v, n, form, ','.join(map(str, sizes)), end))
    if nxt == 0: break
    v += nxt
out.append('size=%d' % len(d))
print(' '.join(out))
)PY";

// Most tests write through one CEltProjetFile, let it go out of scope, then check the bytes
// through Python() and the meaning through a newly opened object. That way nothing kept in memory
// by the writer can hide a mistake on disk.
class EltProjetFileTest : public CFixtureServices {
protected:
    void SetUp() override {
        CFixtureServices::SetUp();
        char szModele[] = "/tmp/kveltXXXXXX";
        ASSERT_NE(mkdtemp(szModele), nullptr);
        m_sDir = szModele;
        m_sChemin = m_sDir + "/fen.kvw";
        // Widening character by character is right because the path is plain ASCII.
        m_wChemin = std::wstring(m_sChemin.begin(), m_sChemin.end());
    }
    void TearDown() override {
        // The directory goes before the base class takes its services down, the reverse of the
        // order in SetUp.
        std::filesystem::remove_all(m_sDir);
        CFixtureServices::TearDown();
    }
    // Each version is printed as V:offset:parts:format:sizes:end. "V:24:3:140000:3,0,5:132" is a
    // version at byte 24 with three parts, format 0x140000 in hexadecimal, and data ending at 132.
    // The final newline is stripped so that whole lines can be compared.
    std::string Python() {
        std::string out;
        EXPECT_TRUE(bPeerPython(kLecteurPython, m_sChemin, out));
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
    static void Remplit(CKVBuffer& b, const std::string& s) { b.SetAll(s.data(), s.size()); }
    // The length comes from the buffer and not from a terminator, so zero bytes inside a part are
    // kept.
    static std::string Texte(CKVBuffer& b) {
        return std::string(reinterpret_cast<const char*>(b.pbyGetData()), b.nGetSize());
    }
    // By default the file must be opened as it is; creating one takes eCREATE_CREATE. No lock is
    // requested, which lets a test hold two objects on the same file.
    bool Ouvre(CEltProjetFile& f, S::eCREATE eCreate = S::eCREATE_OPEN) {
        return f.bOpen(m_wChemin.c_str(), 0, S::eACCESS_READWRITE, S::eSHARE_NOLOCK, eCreate, S::eFLAG_NONE);
    }
    // A file of one version whose parts hold the given texts.
    void Cree(const std::vector<std::string>& parts) {
        CEltProjetFile f(kGENRE);
        // The count is set before opening because the new file at once receives a version header
        // with room for that many parts.
        f.SetNbPartie(int(parts.size()));
        ASSERT_TRUE(Ouvre(f, S::eCREATE_CREATE));
        Sauve(f, parts);
    }
    // Setting the count announces a save, and the parts then follow in index order. Stopping
    // before the last one leaves the save unfinished, and Close drops it. A failed ASSERT here
    // leaves this helper but not the calling test.
    static void Sauve(CEltProjetFile& f, const std::vector<std::string>& parts) {
        f.SetNbPartie(int(parts.size()));
        for (size_t i = 0; i < parts.size(); ++i) {
            CKVBuffer b;
            Remplit(b, parts[i]);
            ASSERT_TRUE(f.bAddPartie(int(i), &b)) << i;
        }
    }
    // nSecours is the language to try when nLangue has no variant, and pnChoisie, if given,
    // receives the one really taken. EXPECT is used because ASSERT cannot leave a function that
    // returns a value.
    static std::string Partie(CEltProjetFile& f, int i, int nLangue = 0, int nSecours = 0, int* pnChoisie = nullptr) {
        CKVBuffer b;
        EXPECT_TRUE(f.bGetPartie(i, &b, nLangue, pnChoisie, ELP_AUCUNE, nSecours));
        return Texte(b);
    }
    std::string m_sDir, m_sChemin;
    std::wstring m_wChemin;
};

TEST_F(EltProjetFileTest, CreatedFileLayoutAsReadByPython) {
    {
        CEltProjetFile f(kGENRE);
        f.SetNbPartie(3);
        ASSERT_TRUE(Ouvre(f, S::eCREATE_CREATE));
        // 20 bytes of file header and the 4-byte save counter come first, so the first version
        // starts at 24.
        EXPECT_EQ(f.oGetOffsetVersionChargee(), 24);
        // 61 fixed bytes, then 13 for each of the 3 parts, of which 5 are the type and size entry
        // that the Python reader unpacks. The first part therefore starts at 24 + 100 = 124, which
        // is also the size of the file while the parts are empty.
        EXPECT_EQ(f.dwTailleEnteteVersion(false), 61u + 39u);
        EXPECT_EQ(f.oGetOffsetPartie(0), 124);
    }
    EXPECT_EQ(Python(), "kind=7 major=25 cpt=1 V:24:3:140000:0,0,0:124 size=124");

    // Creating over the earlier file starts afresh: the counter goes back to 1 before the save
    // raises it. The texts add 3 + 0 + 5 bytes, hence 132.
    Cree({"abc", "", "hello"});
    // Counter: 1 at creation, 2 after the save.
    EXPECT_EQ(Python(), "kind=7 major=25 cpt=2 V:24:3:140000:3,0,5:132 size=132");
    EXPECT_EQ(CEltProjetFile::s_dwGetCptEnregBinary(m_wChemin.c_str()), 2u);
    CXYString<wchar_t> s;
    ASSERT_TRUE(CEltProjetFile::s_bGetVersionVI(m_wChemin.c_str(), s));
    EXPECT_EQ(Txt(s), L"25.0.462");

    CEltProjetFile f(kGENRE);
    ASSERT_TRUE(Ouvre(f));
    EXPECT_EQ(f.nNbVersion(), 1);
    EXPECT_EQ(Partie(f, 0), "abc");
    EXPECT_EQ(Partie(f, 1), "");
    EXPECT_EQ(Partie(f, 2), "hello");
    // Valid indexes are 0 to 2; one past the end gives size 0.
    EXPECT_EQ(f.dwGetTaillePartie(3), 0u);
    CSimpleBuffer sb;
    ASSERT_TRUE(f.bGetPartie(2, &sb));
    EXPECT_EQ(std::string(static_cast<const char*>(sb.pGetBuffer()), size_t(sb.nGetSize())), "hello");
}

TEST_F(EltProjetFileTest, PackedPartKeepsItsEncodingAndReadsBack) {
    // One letter repeated 3000 times is sure to shrink, so the stored size can be required to be
    // below 3000.
    std::string sGros(3000, 'z');
    {
        CEltProjetFile f(kGENRE);
        f.SetNbPartie(1);
        ASSERT_TRUE(Ouvre(f, S::eCREATE_CREATE));
        CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 16, 16);
        // This offset is stored with the part, and nGetOffsetEncodagePartie must give it back as
        // 4.
        b.DefineFirstCodedByte(4);
        Remplit(b, sGros);
        ASSERT_TRUE(f.bAddPartie(0, &b));
        EXPECT_LT(f.dwGetTaillePartie(0), 3000u);
        EXPECT_EQ(f.nGetInfoEncodagePartie(0), 1u);
        EXPECT_EQ(f.nGetOffsetEncodagePartie(0), 4u);
    }
    CEltProjetFile f(kGENRE);
    ASSERT_TRUE(Ouvre(f));
    // Asked again on a new object, so the answer comes from the file and not from the buffer that
    // was packed.
    EXPECT_EQ(f.nGetInfoEncodagePartie(0), 1u);
    // The reading buffer is set up with the same method, arguments and first coded byte as the
    // writing one.
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 16, 16);
    b.DefineFirstCodedByte(4);
    ASSERT_TRUE(f.bGetPartie(0, &b));
    std::string sLu(3000, '\0');
    ASSERT_TRUE(b.Get(sLu.data(), sLu.size()));
    EXPECT_EQ(sLu, sGros);
}

TEST_F(EltProjetFileTest, VersionsCreatedChosenAndRemoved) {
    Cree({"v1-a", "v1-bb"});
    {
        CEltProjetFile f(kGENRE);
        ASSERT_TRUE(Ouvre(f));
        // The new version becomes the loaded one, so the save that follows fills version 2 and
        // leaves the "v1" texts alone. Creating and saving each raise the counter: 2 after Cree,
        // then 3, 4 and 5.
        ASSERT_TRUE(f.bCreeVersion());
        Sauve(f, {"v2-a", "v2-bbb"});
        ASSERT_TRUE(f.bCreeVersion());
        EXPECT_EQ(f.nNbVersion(), 3);
        EXPECT_EQ(Partie(f, 1), "v2-bbb");  // a new version starts as a copy of the loaded one
    }
    // Version blocks: 24 + (61+26+9) = 120, then 120 + 87 + 10 = 217.
    EXPECT_EQ(Python(),
              "kind=7 major=25 cpt=5 V:24:2:140000:4,5:120 V:120:2:140000:4,6:217 V:217:2:140000:4,6:314 size=314");
    {
        // Version 0 stands for the last one, here 3 at offset 217; oGetOffsetVersion follows the
        // same rule and gives 0 for a number beyond the end.
        CEltProjetFile f(kGENRE, 0);
        ASSERT_TRUE(Ouvre(f));
        EXPECT_EQ(f.nGetVersionChargee(), 3);
        EXPECT_EQ(f.oGetOffsetVersion(0), 217);
        EXPECT_EQ(f.oGetOffsetVersion(4), 0);
        CEltProjetFile f1(kGENRE, 1);
        ASSERT_TRUE(Ouvre(f1));
        EXPECT_EQ(Partie(f1, 1), "v1-bb");
    }
    {
        // Asking for version 4 of 3 makes the opening itself fail; it does not fall back to the
        // last one.
        CEltProjetFile f(kGENRE, 4);
        EXPECT_FALSE(Ouvre(f));
        EXPECT_EQ(f.pclGetXError()->nGetErrorId(0), 28428u);
    }
    {
        // The version loaded is not the one removed. Version 1 fills bytes 24 to 120, so the
        // loaded offset must follow its data from 217 to 121, and reading a part afterwards shows
        // that the part offsets moved too.
        CEltProjetFile f(kGENRE, 3);
        ASSERT_TRUE(Ouvre(f));
        EXPECT_FALSE(f.bSupprimeVersion(5));
        ASSERT_TRUE(f.bSupprimeVersion(1));  // 2 and 3 move down by 96
        EXPECT_EQ(f.oGetOffsetVersionChargee(), 121);
        EXPECT_EQ(Partie(f, 0), "v2-a");
    }
    EXPECT_EQ(Python(), "kind=7 major=25 cpt=5 V:24:2:140000:4,6:121 V:121:2:140000:4,6:218 size=218");
    {
        CEltProjetFile f(kGENRE);
        ASSERT_TRUE(Ouvre(f));
        // 0 again means the last version, which is also the loaded one. The object has to switch
        // to the remaining version at 24, and the file is cut at 121.
        ASSERT_TRUE(f.bSupprimeVersion(0));
        EXPECT_EQ(f.oGetOffsetVersionChargee(), 24);
        EXPECT_FALSE(f.bSupprimeVersion(0));  // the only version left
    }
    EXPECT_EQ(Python(), "kind=7 major=25 cpt=5 V:24:2:140000:4,6:121 size=121");
}

TEST_F(EltProjetFileTest, LanguageVariantsChosenByNumberIndexAndFallback) {
    {
        CEltProjetFile f(kGENRE);
        f.SetNbPartie(2);
        ASSERT_TRUE(Ouvre(f, S::eCREATE_CREATE));
        CKVBuffer b0, bFr, bEs;
        Remplit(b0, "zero");
        Remplit(bFr, "bonjour");
        Remplit(bEs, "hola");
        ASSERT_TRUE(f.bAddPartie(0, &b0));
        // Announces two variants for part 1 before any is added; the added languages are 1 and 3,
        // with a gap on purpose. The type given as 0x12 is read back as 2 by byGetTypePartie.
        ASSERT_TRUE(f.bInitPartie(1, 0x12, 2, 0, 0));
        ASSERT_TRUE(f.bAddPartie(1, &bFr, 1));
        ASSERT_TRUE(f.bAddPartie(1, &bEs, 3));
        CKVBuffer bTrop;
        EXPECT_FALSE(f.bAddPartie(1, &bTrop, 4));  // more variants than announced
    }
    // The part's size covers its own header: 6 * 2 + 6 + 7 + 4.
    EXPECT_EQ(Python(), "kind=7 major=25 cpt=2 V:24:2:140000:4,29:144 size=144");
    CEltProjetFile f(kGENRE);
    ASSERT_TRUE(Ouvre(f));
    EXPECT_EQ(f.byGetTypePartie(1), 2);
    EXPECT_EQ(f.nNbLanguePartie(0), 1);
    // A part without variants reports one language, and one with variants its real number, 2.
    EXPECT_EQ(f.nNbLanguePartie(1), 2);
    std::vector<int> tab;
    ASSERT_TRUE(f.bGetLanguePartie(1, tab));
    EXPECT_EQ(tab, (std::vector<int>{1, 3}));
    stPARTIEMULTILANGUE* p = nullptr;
    int n = 0;
    uint32_t nEntete = 0;
    // The table is allocated by the call and handed over to the caller, who frees it with
    // delete[]. The header size is 6 * 2 + 6 = 18.
    ASSERT_TRUE(f.bGetInfoLanguePartie(1, &p, &n, &nEntete));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(nEntete, 18u);
    EXPECT_EQ(p[1].dwTaille, 4u);
    delete[] p;
    // Language 3 lies behind the 18-byte header and the 7 bytes of "bonjour".
    EXPECT_EQ(f.oGetOffsetPartieMulti(1, 3), f.oGetOffsetPartie(1) + 18 + 7);

    // A positive number picks that language; if it is absent, nSecours is tried, then the first
    // variant: 2 gives language 1, but 3 with fallback 3. Negative numbers go by position: -2 is
    // the first variant, -3 the second, and -99 stops at the last. -1 also gives the first.
    struct Cas {
        int nLangue, nSecours;
        const char* pszAttendu;
        int nChoisie;
    } tabCas[] = {
        {3, 0, "hola", 3},    {1, 0, "bonjour", 1}, {2, 0, "bonjour", 1}, {2, 3, "hola", 3},
        {-1, 0, "bonjour", 1}, {-2, 0, "bonjour", 1}, {-3, 0, "hola", 3},  {-99, 0, "hola", 3},
    };
    for (const Cas& c : tabCas) {
        // -7 is no expected answer, so a call that left the variable untouched would show.
        int nChoisie = -7;
        EXPECT_EQ(Partie(f, 1, c.nLangue, c.nSecours, &nChoisie), c.pszAttendu) << c.nLangue << "/" << c.nSecours;
        EXPECT_EQ(nChoisie, c.nChoisie) << c.nLangue;
    }
    EXPECT_EQ(Partie(f, 0, 3), "zero");  // a part without variants ignores the language
}

TEST_F(EltProjetFileTest, RewritingAPartKeepsOthersSizesAndCutsAfterTheLast) {
    Cree({"aaaa", "bbbbbb"});
    CEltProjetFile f(kGENRE);
    ASSERT_TRUE(Ouvre(f));
    CKVBuffer b;
    Remplit(b, "toolong");
    // Part 0 has 4 bytes and "toolong" needs 7. Parts lie one behind the other, so a part that has
    // a successor cannot grow in place.
    EXPECT_FALSE(f.bEcrasePartie(0, &b));  // would run over part 1
    EXPECT_EQ(f.pclGetXError()->nGetErrorId(0), 28239u);
    Remplit(b, "AAAA");
    ASSERT_TRUE(f.bEcrasePartie(0, &b));
    // The last part has nothing behind it and may shrink: the file is cut to 24 + 87 + 4 + 1 =
    // 116. The counter stays at 2, since rewriting in place is not counted as a save.
    Remplit(b, "B");
    ASSERT_TRUE(f.bEcrasePartie(1, &b));
    EXPECT_EQ(Partie(f, 0), "AAAA");
    EXPECT_EQ(Python(), "kind=7 major=25 cpt=2 V:24:2:140000:4,1:116 size=116");
}

TEST_F(EltProjetFileTest, SaveInterruptedHalfWayLeavesTheOldElement) {
    Cree({"ancien-0", "ancien-1"});
    const std::string sAvant = Python();
    // The save runs in a child process so that the size limit and the death it causes do not touch
    // the test program.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The save dies on the file-size limit, as on a full disk or a crash.
        CEltProjetFile f(kGENRE);
        // _exit skips destructors and the test framework's own ending, so the child cannot run
        // TearDown and delete the directory the parent still needs. Status 3 marks a failed
        // opening, which the parent does not take for a death by signal.
        if (!Ouvre(f)) _exit(3);
        // Part 0 with 2000 bytes fits under 4096 and part 1 with 100000 does not, so the write
        // breaks off after one part is done. Passing the limit raises SIGXFSZ, which kills by
        // default.
        struct rlimit rl{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &rl);
        f.SetNbPartie(2);
        CKVBuffer b;
        std::string s(2000, 'n');
        b.SetAll(s.data(), s.size());
        f.bAddPartie(0, &b);
        s.assign(100000, 'm');
        b.SetAll(s.data(), s.size());
        f.bAddPartie(1, &b);
        _exit(0);
    }
    int nStatut = 0;
    ASSERT_EQ(waitpid(pid, &nStatut, 0), pid);
    // Requiring exactly this signal shows that the limit was really hit; a child that finished its
    // save would make the comparison below meaningless.
    ASSERT_TRUE(WIFSIGNALED(nStatut) && WTERMSIG(nStatut) == SIGXFSZ) << nStatut;
    EXPECT_EQ(Python(), sAvant);
    CEltProjetFile f(kGENRE);
    ASSERT_TRUE(Ouvre(f));
    EXPECT_EQ(Partie(f, 1), "ancien-1");

    // An unfinished save dropped by Close leaves the file and no stray file
    // (the killed child's new file is left behind: nothing could remove it).
    auto nFichiers = [&] { return std::distance(std::filesystem::directory_iterator(m_sDir), {}); };
    // Counted after the child's death, so the file it left is in both numbers and cannot upset the
    // comparison.
    const auto nAvant = nFichiers();
    CKVBuffer b;
    Remplit(b, "neuf");
    // Two parts are announced and one is added, which leaves the save unfinished when Close is
    // called.
    f.SetNbPartie(2);
    ASSERT_TRUE(f.bAddPartie(0, &b));
    f.Close();
    EXPECT_EQ(Python(), sAvant);
    EXPECT_EQ(nFichiers(), nAvant);
}

// Changes made in place (a part rewritten at its size, a version removed)
// that die on the file-size limit half-way, as on a full disk or a crash:
// the element keeps its old bytes, never a mix of old and new.
TEST_F(EltProjetFileTest, InPlaceChangesInterruptedLeaveTheOldElement) {
    // Raw bytes are compared here because the Python summary shows sizes and offsets: a part half
    // old and half new at the same size would look unchanged there.
    auto lit = [&] {
        std::ifstream f(m_sChemin, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    struct Cas {
        const char* pszNom;
        // The same change is run twice, first in the limited child and then freely in the parent,
        // and returns whether it succeeded.
        std::function<bool(CEltProjetFile&)> fnChange;
    } tabCas[] = {
        {"part rewritten at its size",
         [](CEltProjetFile& f) {
             CKVBuffer b;
             // 6000 is the size part 0 already has, so no offset moves and the content alone
             // changes.
             Remplit(b, std::string(6000, 'N'));
             return f.bEcrasePartie(0, &b);
         }},
        {"first version removed", [](CEltProjetFile& f) { return f.bSupprimeVersion(1); }},
        {"last version removed", [](CEltProjetFile& f) { return f.bSupprimeVersion(0); }},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        std::filesystem::remove(m_sChemin);
        Cree({std::string(6000, 'a'), "b"});
        {
            CEltProjetFile f(kGENRE);
            ASSERT_TRUE(Ouvre(f));
            ASSERT_TRUE(f.bCreeVersion());
            // Two versions of 87 header bytes and 6001 data bytes each behind the first 24 make
            // 12200 bytes, above the 12000 required below.
            Sauve(f, {std::string(6000, 'c'), "d"});
        }
        const std::string sAvant = lit();
        ASSERT_GT(sAvant.size(), 12000u);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            CEltProjetFile f(kGENRE);
            if (!Ouvre(f)) _exit(3);
            // The result of each change is at least 6112 bytes long, so 3000 is too little for a
            // complete new element in all three cases.
            struct rlimit rl{3000, 3000};
            setrlimit(RLIMIT_FSIZE, &rl);
            _exit(c.fnChange(f) ? 0 : 1);
        }
        int nStatut = 0;
        ASSERT_EQ(waitpid(pid, &nStatut, 0), pid);
        // Both endings are accepted, killed by the signal or returning failure; what may not
        // happen is a reported success.
        EXPECT_FALSE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0) << nStatut;
        // Compared inside EXPECT_TRUE so that a failure does not print two texts of 12 KB.
        EXPECT_TRUE(lit() == sAvant) << "the element changed";
        // Without the limit the change is made.
        CEltProjetFile f(kGENRE);
        ASSERT_TRUE(Ouvre(f));
        // The same call now succeeds, which shows that the limit was what stopped it in the child.
        ASSERT_TRUE(c.fnChange(f));
        f.Close();
        EXPECT_TRUE(lit() != sAvant) << "the change was not made";
    }
}

TEST_F(EltProjetFileTest, HandMadeHeadersOfOtherFormatsAndDamage) {
    // Product header, counter 9, then a format 1.0 version header: part
    // count at V + 32, no encoding table, the part right after the entries.
    auto fichier = [&](uint32_t dwFormat, uint32_t nParties, uint32_t dwMin) {
        // The length is given because the signature ends in a zero byte, which would otherwise be
        // lost.
        std::string s("ZTA\0", 4);
        auto u32 = [&](uint32_t v) { s.append(reinterpret_cast<char*>(&v), 4); };
        auto u64 = [&](uint64_t v) { s.append(reinterpret_cast<char*>(&v), 8); };
        u32(20);
        u32(kGENRE);
        // Read back as a 16-bit minor number and a byte for the major, these bytes give 0 and 25.
        u32(25u << 16);
        u32(0);
        u32(9);
        // A zero link to the next version marks this one as the last.
        u64(0);
        u32(28 + 5 * nParties);  // rest of the header after its first 8 bytes: 36 + 5n - 8
        u32(dwFormat);
        u64(0);
        u64(0);
        // The same four bytes at V + 32 have two meanings: the number of parts in format 1.0, and
        // in the later layout the lowest format a reader must know. A nonzero dwMin selects the
        // second and leaves out entries and data.
        u32(dwMin == 0 ? nParties : dwMin);
        if (dwMin == 0) {
            for (uint32_t i = 0; i < nParties; ++i) {
                // The entry's type byte is the part's index, so part 1 has type 1, and each size
                // is 2 for the texts "p0" and "p1".
                s.push_back(char(i));
                u32(2);
            }
            for (uint32_t i = 0; i < nParties; ++i) s += "p" + std::to_string(i);
        }
        std::ofstream(m_sChemin, std::ios::binary) << s;
    };
    fichier(0x00010000, 2, 0);
    {
        CEltProjetFile f(kGENRE);
        ASSERT_TRUE(Ouvre(f));
        EXPECT_EQ(f.dwGetCptEnreg(), 9u);
        EXPECT_EQ(f.nGetNbPartie(), 2);
        // This format has no encoding table, so the part must be reported as plain.
        EXPECT_EQ(f.nGetInfoEncodagePartie(1), 0u);
        EXPECT_EQ(f.nType2Partie(1), 1);
        EXPECT_EQ(Partie(f, 1), "p1");
    }
    struct Cas {
        // Three headers to refuse with one message: no parts at all, a format number below 1.0,
        // and a format that demands a reader of at least 0x00150000, above the 0x00140000 written
        // by these tests.
        uint32_t dwFormat, nParties, dwMin;
    } tabCas[] = {{0x00010000, 0, 0}, {0x00000005, 2, 0}, {0x00030000, 2, 0x00150000}};
    for (const Cas& c : tabCas) {
        fichier(c.dwFormat, c.nParties, c.dwMin);
        CEltProjetFile f(kGENRE);
        EXPECT_FALSE(Ouvre(f)) << std::hex << c.dwFormat;
        EXPECT_EQ(f.pclGetXError()->nGetErrorId(0), 25958u);
    }
    // A link that points backwards is damage, not a loop.
    Cree({"x"});
    std::fstream fs(m_sChemin, std::ios::in | std::ios::out | std::ios::binary);
    // The link is relative to the version's own start: from 24, -8 leads to 16, inside the file
    // header. It has its own message, 28240, distinct from the 25958 of an unsupported header.
    const int64_t nRetour = -8;
    fs.seekp(24);
    fs.write(reinterpret_cast<const char*>(&nRetour), 8);
    // Closing flushes the eight bytes; without it the element could be opened with the old link
    // still on disk.
    fs.close();
    CEltProjetFile f(kGENRE);
    EXPECT_FALSE(Ouvre(f));
    EXPECT_EQ(f.pclGetXError()->nGetErrorId(0), 28240u);
}

}  // namespace
