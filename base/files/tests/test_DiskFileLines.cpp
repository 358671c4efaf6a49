// Line reading on disk files: CDiskFile serves bReadLine from a read-ahead
// block and must give exactly what the stream's generic reader gives
// (IXStream::bReadLine called on a twin file), whatever the chunk and block
// boundaries, sizes, flags and widths, and whatever the object wrote,
// truncated or moved in between.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/testing/TestSupport.h"

namespace {

using S = IXStream;

class DiskFileLinesTest : public CFixtureServices {
protected:
    void SetUp() override {
        CFixtureServices::SetUp();
        char szModele[] = "/tmp/kvlinesXXXXXX";
        ASSERT_NE(mkdtemp(szModele), nullptr);
        m_sDir = szModele;
    }
    void TearDown() override {
        std::filesystem::remove_all(m_sDir);
        CFixtureServices::TearDown();
    }
    std::string Chemin(const std::string& sNom) const { return m_sDir + "/" + sNom; }
    std::wstring WChemin(const std::string& sNom) const {
        const std::string s = Chemin(sNom);
        return std::wstring(s.begin(), s.end());
    }
    void Ecrit(const std::string& sNom, const std::string& s) const {
        std::ofstream(Chemin(sNom), std::ios::binary) << s;
    }
    std::string Lit(const std::string& sNom) const {
        std::ifstream f(Chemin(sNom), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    bool Ouvre(CDiskFile& f, const std::string& sNom, S::eACCESS e = S::eACCESS_READWRITE) const {
        return f.bOpen(WChemin(sNom).c_str(), e, S::eSHARE_NOLOCK, S::eCREATE_OPEN, S::eFLAG_NONE, nullptr);
    }
    std::string m_sDir;
};

// Every line left, through the object's own bReadLine.
std::vector<std::string> LgLignes(CDiskFile& f, uint32_t nTaille = 64, uint32_t nFlags = 0) {
    std::vector<std::string> v;
    std::vector<char> sz(nTaille);
    int nTronque = 0;
    while (f.bReadLine(sz.data(), nTaille, &nTronque, nFlags)) v.emplace_back(sz.data());
    return v;
}

// Random file contents made of units of nLargeur bytes (1: 8-bit text, 4:
// wide text): runs of text whose lengths sit around the 80-character
// chunks and the 64 KB block, ended by every kind of line end, lone CRs
// included.
class CLgContenu {
public:
    CLgContenu(std::mt19937& rng, int nLargeur) : m_rng(rng), m_nLargeur(nLargeur) {}

    std::string Texte(size_t nOctetsMin) {
        std::string s;
        while (s.size() < nOctetsMin) {
            Run(s, nLongueur());
            Fin(s);
        }
        // Often a last line whose CR closes a full chunk, with or without
        // the LF that then ends the file.
        if (nTirage(2) == 0) {
            Run(s, 79);
            Unite(s, 13);
            if (nTirage(3) != 0) Unite(s, 10);
        }
        // A wide file whose size is not a whole number of characters.
        if (m_nLargeur == 4 && nTirage(4) == 0) s.append(1 + nTirage(3), 'z');
        return s;
    }
    // A short piece for the writes, rich in line ends.
    std::string Morceau() {
        std::string s;
        const uint32_t n = nTirage(6);
        for (uint32_t i = 0; i < n; ++i) {
            Run(s, nTirage(100));
            Fin(s);
        }
        return s;
    }
    uint32_t nTirage(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(m_rng); }

private:
    uint32_t nLongueur() {
        static constexpr uint32_t kLONGUEURS[] = {0, 1, 2, 78, 79, 80, 81, 82, 158, 159, 160, 161, 239, 240, 241};
        switch (nTirage(20)) {
            case 0: return 65530 + nTirage(12);  // around the block
            case 1: return 70000 + nTirage(70000);  // longer than the block
            case 2: case 3: case 4: case 5: case 6: case 7:
                return kLONGUEURS[nTirage(std::size(kLONGUEURS))];
            default: return nTirage(300);
        }
    }
    void Unite(std::string& s, uint32_t n) {
        if (m_nLargeur == 1) {
            s += char(n);
        } else {
            const int32_t c = int32_t(n);
            s.append(reinterpret_cast<const char*>(&c), 4);
        }
    }
    void Run(std::string& s, uint32_t n) {
        // Wide characters whose bytes hold 13 or 10 without being CR or LF.
        static constexpr uint32_t kPIEGES[] = {0x0D0A, 0x0D00, 0x0A0D0000, 0x10D, 0x0D0D0D0D, 0xE9};
        for (uint32_t i = 0; i < n; ++i) {
            if (m_nLargeur == 4 && nTirage(16) == 0)
                Unite(s, kPIEGES[nTirage(std::size(kPIEGES))]);
            else
                Unite(s, 'a' + (i % 26));
        }
    }
    void Fin(std::string& s) {
        static const std::vector<std::vector<uint32_t>> kFINS = {
            {10}, {10}, {13, 10}, {13, 10}, {13}, {13, 13}, {10, 13}, {13, 13, 10}, {}, {10, 10}};
        for (uint32_t c : kFINS[nTirage(kFINS.size())]) Unite(s, c);
    }

    std::mt19937& m_rng;
    int m_nLargeur;
};

// The state both objects must share after each step.
void LgCompareEtat(CDiskFile& a, CDiskFile& b) {
    ASSERT_EQ(a.oGetOffset(), b.oGetOffset());
    ASSERT_EQ(a.pclGetXError()->eGetErrorLevel(), b.pclGetXError()->eGetErrorLevel());
}

template <typename T>
void LgCompareLigne(CDiskFile& a, CDiskFile& b, uint32_t nTaille, uint32_t nFlags) {
    // Same filling on both sides: bytes past the terminator must agree too.
    std::vector<T> va(nTaille, T(0x55)), vb(nTaille, T(0x55));
    int nTa = 7, nTb = 7;
    const bool bA = a.bReadLine(va.data(), nTaille, &nTa, nFlags);
    const bool bB = b.IXStream::bReadLine(vb.data(), nTaille, &nTb, nFlags);
    ASSERT_EQ(bA, bB);
    ASSERT_EQ(nTa, nTb);
    ASSERT_TRUE(va == vb) << "line texts differ";
    LgCompareEtat(a, b);
}

// Random steps applied to both twins: line reads (block reader on a,
// generic reader on b) mixed with seeks, reads, writes and size changes
// through the same objects.
TEST_F(DiskFileLinesTest, BlockReaderMatchesGenericReader) {
    static constexpr uint32_t kTAILLES[] = {1, 2, 3, 40, 79, 80, 81, 82, 160, 161, 256, 70000, 200000};
    static constexpr uint32_t kFLAGS[] = {0, S::nREADLINE_CRLF_SEULEMENT, 3, 0xFFFFFFFE};
    for (uint32_t nGraine = 1; nGraine <= 24; ++nGraine) {
        SCOPED_TRACE("seed " + std::to_string(nGraine));
        std::mt19937 rng(nGraine);
        const int nLargeur = (nGraine % 2) ? 1 : 4;
        CLgContenu clContenu(rng, nLargeur);
        const std::string sDepart = clContenu.Texte(clContenu.nTirage(2) ? 200000 : 3000);
        Ecrit("a", sDepart);
        Ecrit("b", sDepart);
        CDiskFile a, b;
        ASSERT_TRUE(Ouvre(a, "a"));
        ASSERT_TRUE(Ouvre(b, "b"));
        for (int nPas = 0; nPas < 600; ++nPas) {
            SCOPED_TRACE("step " + std::to_string(nPas));
            const uint32_t r = clContenu.nTirage(100);
            // Sizes asked of the reference only: oGetSize puts the
            // descriptor back in place, which would hide a stale one on a.
            const int64_t nTailleFichier = b.oGetSize();
            if (r < 3) {
                ASSERT_EQ(a.oGetSize(), nTailleFichier);
            } else if (r < 60) {
                const uint32_t nTaille = kTAILLES[clContenu.nTirage(std::size(kTAILLES))];
                const uint32_t nFlags = kFLAGS[clContenu.nTirage(std::size(kFLAGS))];
                // Mostly the file's own width, sometimes the other one.
                if ((clContenu.nTirage(5) == 0) != (nLargeur == 4))
                    LgCompareLigne<wchar_t>(a, b, nTaille, nFlags);
                else
                    LgCompareLigne<char>(a, b, nTaille, nFlags);
            } else if (r < 68) {
                const auto e = S::eSEEK(clContenu.nTirage(3));
                int64_t n = 0;
                if (e == S::eSEEK_BEGIN) n = clContenu.nTirage(uint32_t(nTailleFichier) + 8);
                if (e == S::eSEEK_CURRENT) n = int64_t(clContenu.nTirage(400)) - 200;
                // From the end, often onto the start of the last line of a
                // full chunk (and the character after it).
                if (e == S::eSEEK_END)
                    n = clContenu.nTirage(2) ? -int64_t(clContenu.nTirage(400))
                                             : -int64_t(78 + clContenu.nTirage(5)) * nLargeur;
                ASSERT_EQ(a.bSeek(n, e), b.bSeek(n, e));
            } else if (r < 76) {
                const uint32_t n = clContenu.nTirage(300);
                std::string sa(n, '?'), sb(n, '?');
                uint32_t nLa = 0, nLb = 0;
                ASSERT_EQ(a.bRead(sa.data(), n, &nLa), b.bRead(sb.data(), n, &nLb));
                ASSERT_EQ(nLa, nLb);
                ASSERT_EQ(sa, sb);
            } else if (r < 82) {
                const std::string s = clContenu.Morceau();
                ASSERT_EQ(a.bWrite(s.data(), uint32_t(s.size()), nullptr), b.bWrite(s.data(), uint32_t(s.size()), nullptr));
            } else if (r < 84) {
                const std::string s = clContenu.Morceau();
                if (clContenu.nTirage(2)) {
                    ASSERT_EQ(a.bWriteString("%s|", s.c_str()), b.bWriteString("%s|", s.c_str()));
                } else {
                    const std::wstring w(s.begin(), s.end());
                    ASSERT_EQ(a.bWriteString(L"%ls|", w.c_str()), b.bWriteString(L"%ls|", w.c_str()));
                }
            } else if (r < 86) {
                const int64_t n = int64_t(clContenu.nTirage(uint32_t(nTailleFichier) + 200));
                ASSERT_EQ(a.bSetSize(n, S::eGROW_ABSOLUTE), b.bSetSize(n, S::eGROW_ABSOLUTE));
            } else if (r < 88) {
                const int64_t n = int64_t(clContenu.nTirage(60)) - 30;
                ASSERT_EQ(a.bIncreaseSize(n), b.bIncreaseSize(n));
            } else if (r < 90) {
                const int64_t n = std::max<int64_t>(0, nTailleFichier + int64_t(clContenu.nTirage(100)) - 50);
                ASSERT_EQ(a.bExtendFile(n), b.bExtendFile(n));
            } else if (r < 92) {
                // A copy from the position into the object itself.
                const int64_t n = clContenu.nTirage(200);
                ASSERT_EQ(a.bExtract(&a, n), b.bExtract(&b, n));
            } else if (r < 95) {
                const int64_t nOffset = clContenu.nTirage(uint32_t(nTailleFichier) + 4);
                const std::string s = clContenu.Morceau();
                ASSERT_EQ(a.bWrite(nOffset, s.data(), uint32_t(s.size()), nullptr),
                          b.bWrite(nOffset, s.data(), uint32_t(s.size()), nullptr));
            } else if (r < 98) {
                const int64_t nOffset = clContenu.nTirage(uint32_t(nTailleFichier) + 4);
                char sa[64] = {}, sb[64] = {};
                uint32_t nLa = 0, nLb = 0;
                ASSERT_EQ(a.bRead(nOffset, sa, sizeof(sa), &nLa), b.bRead(nOffset, sb, sizeof(sb), &nLb));
                ASSERT_EQ(nLa, nLb);
                ASSERT_EQ(std::memcmp(sa, sb, sizeof(sa)), 0);
            } else {
                ASSERT_EQ(a.bReopen(S::eACCESS_READWRITE, S::eSHARE_NOLOCK, S::eCREATE_OPEN, S::eFLAG_NONE),
                          b.bReopen(S::eACCESS_READWRITE, S::eSHARE_NOLOCK, S::eCREATE_OPEN, S::eFLAG_NONE));
            }
            LgCompareEtat(a, b);
            if (HasFatalFailure()) return;
        }
        a.Close();
        b.Close();
        ASSERT_EQ(Lit("a"), Lit("b"));
    }
}

// What the object writes, truncates or copies after a line was read (and
// the block filled) is what the next line read finds. The files are long
// enough for the next lines to be served from the block.
TEST_F(DiskFileLinesTest, WritesOfTheObjectAreSeenByTheNextLine) {
    const std::string Z(100, 'z');
    struct SCas {
        const char* pszNom;
        std::function<bool(CDiskFile&)> fnEcrit;  // ends with the position at 4
        std::vector<std::string> vAttendu;
    };
    const SCas kCAS[] = {
        {"bWrite at an offset",
         [](CDiskFile& f) { return f.bWrite(4, "TWO", 3, nullptr) && f.bSeek(4, S::eSEEK_BEGIN); },
         {"TWO", "three", Z}},
        {"bWriteString", [](CDiskFile& f) { return f.bWriteString("%s", "2") && f.bSeek(4, S::eSEEK_BEGIN); },
         {"2wo", "three", Z}},
        {"bWriteString wide",
         [](CDiskFile& f) { return f.bWriteString(L"%ls", L"x") && f.bSeek(4, S::eSEEK_BEGIN); },
         {"x", Z}},  // x 0 0 0 three: one line
        {"bSetSize", [](CDiskFile& f) { return f.bSetSize(6, S::eGROW_ABSOLUTE) && f.bSeek(4, S::eSEEK_BEGIN); },
         {"tw"}},
        {"bIncreaseSize",
         [](CDiskFile& f) { return f.bIncreaseSize(2) && f.bWrite(115, "ok", 2, nullptr) && f.bSeek(4, S::eSEEK_BEGIN); },
         {"two", "three", Z, "ok"}},
        {"bExtendFile", [](CDiskFile& f) { return f.bExtendFile(7) && f.bSeek(4, S::eSEEK_BEGIN); }, {"tw"}},
        {"bExtract into itself", [](CDiskFile& f) { return f.bExtract(&f, 4) && f.bSeek(4, S::eSEEK_BEGIN); },
         {"two", "two", "e", Z}},
    };
    for (const SCas& c : kCAS) {
        SCOPED_TRACE(c.pszNom);
        Ecrit("f", "one\ntwo\nthree\n" + Z + "\n");
        CDiskFile f;
        ASSERT_TRUE(Ouvre(f, "f"));
        char sz[32];
        int nTronque = 0;
        ASSERT_TRUE(f.bReadLine(sz, sizeof(sz), &nTronque, 0));
        EXPECT_STREQ(sz, "one");
        ASSERT_TRUE(c.fnEcrit(f));
        EXPECT_EQ(f.oGetOffset(), 4);
        EXPECT_EQ(LgLignes(f, 256), c.vAttendu);
    }
}

// Handing the open file to another object: the new holder goes on after the
// line read, the old one is closed, and no block outlives its file.
TEST_F(DiskFileLinesTest, TransferKeepsPositionAndDropsBlocks) {
    const std::string Z(100, 'z');
    Ecrit("un", "l1\nl2\nl3\n" + Z + "\n");
    Ecrit("deux", "m1\nm2\nm3\n" + Z + "\n");
    CDiskFile a, c;
    ASSERT_TRUE(Ouvre(a, "un"));
    ASSERT_TRUE(Ouvre(c, "deux"));
    char sz[16];
    int nTronque = 0;
    ASSERT_TRUE(a.bReadLine(sz, sizeof(sz), &nTronque, 0));
    ASSERT_TRUE(c.bReadLine(sz, sizeof(sz), &nTronque, 0));
    EXPECT_STREQ(sz, "m1");

    CDiskFile b(moveable_t<CDiskFile>{a});
    EXPECT_FALSE(a.bIsOpen());
    EXPECT_FALSE(a.bReadLine(sz, sizeof(sz), &nTronque, 0));
    char sz2[3] = {};
    ASSERT_TRUE(b.bRead(sz2, 2, nullptr));  // the descriptor follows the line reads
    EXPECT_STREQ(sz2, "l2");
    ASSERT_TRUE(b.bSeek(3, S::eSEEK_BEGIN));

    // c had a block of another file: it now reads the file it took over.
    c = moveable_t<CDiskFile>{b};
    EXPECT_EQ(c.oGetOffset(), 3);
    EXPECT_EQ(LgLignes(c, 256), (std::vector<std::string>{"l2", "l3", Z}));
    EXPECT_FALSE(b.bIsOpen());
}

// The end of the file is always asked of the file: lines another writer
// appends after a line read that reached the end are found.
TEST_F(DiskFileLinesTest, LinesAppendedElsewhereAreFound) {
    Ecrit("f", "a\nb");
    CDiskFile f, g;
    ASSERT_TRUE(Ouvre(f, "f", S::eACCESS_READ));
    EXPECT_EQ(LgLignes(f), (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(Ouvre(g, "f"));
    ASSERT_TRUE(g.bSeek(0, S::eSEEK_END));
    ASSERT_TRUE(g.bWriteString("%s", "c\nd\n"));
    EXPECT_EQ(LgLignes(f), (std::vector<std::string>{"c", "d"}));
}

// A one-character target is refused and leaves the position alone; two
// characters read one character a call.
TEST_F(DiskFileLinesTest, SmallestTargetsAlwaysAdvanceOrFail) {
    Ecrit("f", "ab\nc");
    CDiskFile f;
    ASSERT_TRUE(Ouvre(f, "f", S::eACCESS_READ));
    char sz[2] = {'#', '#'};
    int nTronque = -1;
    EXPECT_FALSE(f.bReadLine(sz, 1, &nTronque, 0));
    EXPECT_EQ(f.oGetOffset(), 0);
    EXPECT_EQ(LgLignes(f, 2), (std::vector<std::string>{"a", "b", "c"}));
}

// Where the block cannot be read the generic reader answers: the same
// result, error and position as on a twin read the generic way.
TEST_F(DiskFileLinesTest, UnreadableFilesFailAsTheGenericReader) {
    Ecrit("a", "ab\ncd\n");
    Ecrit("b", "ab\ncd\n");
    ASSERT_EQ(mkfifo(Chemin("pa").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(Chemin("pb").c_str(), 0600), 0);
    struct SCas {
        const char* pszNom;
        std::function<bool(CDiskFile&, const std::string&)> fnPrepare;
    };
    const SCas kCAS[] = {
        {"closed", [&](CDiskFile& f, const std::string& s) { return Ouvre(f, s) && (f.Close(), true); }},
        {"write only", [&](CDiskFile& f, const std::string& s) { return Ouvre(f, s, S::eACCESS_WRITE); }},
        {"pipe",
         [&](CDiskFile& f, const std::string& s) {
             if (!Ouvre(f, "p" + s, S::eACCESS_READ)) return false;
             const int fd = ::open(Chemin("p" + s).c_str(), O_WRONLY | O_NONBLOCK);
             const bool bOk = fd >= 0 && ::write(fd, "ab\ncd\n", 6) == 6;
             if (fd >= 0) ::close(fd);
             return bOk;
         }},
    };
    for (const SCas& c : kCAS) {
        SCOPED_TRACE(c.pszNom);
        CDiskFile a, b;
        ASSERT_TRUE(c.fnPrepare(a, "a"));
        ASSERT_TRUE(c.fnPrepare(b, "b"));
        for (int i = 0; i < 2; ++i) {
            char sa[16] = "?", sb[16] = "?";
            int nTa = 7, nTb = 7;
            const bool bA = a.bReadLine(sa, sizeof(sa), &nTa, 0);
            EXPECT_EQ(bA, b.IXStream::bReadLine(sb, sizeof(sb), &nTb, 0));
            EXPECT_FALSE(bA);
            EXPECT_STREQ(sa, sb);
            EXPECT_EQ(nTa, nTb);
            EXPECT_EQ(a.oGetOffset(), b.oGetOffset());
            EXPECT_EQ(a.pclGetXError()->eGetErrorLevel(), b.pclGetXError()->eGetErrorLevel());
            EXPECT_EQ(a.pclGetXError()->dwGetSystemErrorCode(), b.pclGetXError()->dwGetSystemErrorCode());
            EXPECT_EQ(a.pclGetXError()->nGetErrorId(0), b.pclGetXError()->nGetErrorId(0));
        }
    }
}

}  // namespace
