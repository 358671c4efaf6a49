// Memory streams, line reading and formatted text that every stream
// inherits, the growing wide-character buffer, and the slot order of the
// stream interface.
#include "base/files/BufferStream.h"
#include "base/files/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A memory stream opened for reading and writing on a block of its own,
// holding the bytes given, position at the start.
struct CFluxMemoire {
    CMemoryStream cl;
    explicit CFluxMemoire(const std::string& sContenu = {}) {
        // EXPECT and not ASSERT: a fatal assertion returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(cl.bOpen(L"m", IXStream::eACCESS_READWRITE, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_CREATE,
                             IXStream::eFLAG_NONE, nullptr));
        if (!sContenu.empty()) {
            EXPECT_TRUE(cl.bWrite(sContenu.data(), uint32_t(sContenu.size()), nullptr));
        }
        // Writing leaves the position at the end; without this step a test would read nothing.
        EXPECT_TRUE(cl.bSeek(0, IXStream::eSEEK_BEGIN));
    }
    // Looks at the block directly, so it neither depends on the position nor moves it, and it
    // still works after Close.
    std::string sContenu() {
        return std::string(static_cast<const char*>(cl.pGetAddress()), size_t(cl.oGetSize()));
    }
};

// Every line bReadLine gives until it fails, each with its truncated flag.
template <typename T>
std::vector<std::pair<std::basic_string<T>, int>> LignesLues(IXStream& fl, uint32_t nTaille, uint32_t nFlags) {
    std::vector<std::pair<std::basic_string<T>, int>> a;
    // Filled with '#' and not with zeros: the terminator that ends each collected text has to come
    // from bReadLine.
    std::vector<T> tampon(nTaille + 1, T('#'));
    int nTronque = -1;
    while (fl.bReadLine(tampon.data(), nTaille, &nTronque, nFlags)) {
        a.emplace_back(tampon.data(), nTronque);
        // A call that succeeded without advancing would loop for ever; past 1000 lines the test
        // gives up and fails on the comparison.
        if (a.size() > 1000) break;
    }
    return a;
}

std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

TEST(XStreamReadLine, Lines) {
    using L = std::vector<std::pair<std::string, int>>;
    // Chosen around the chunk of 80 characters: after 79 characters a CR is the last of its chunk,
    // and the LF that belongs to it is the first of the next.
    const std::string s80(80, 'x'), s79(79, 'y');
    struct Cas {
        const char* pszNom;
        std::string sDonnees;
        // nTaille counts the terminator, so a size of 4 holds three characters: "abcd" comes as
        // "abc", marked truncated, then "d". With nFlags at 1 a line ends at CR LF only.
        uint32_t nTaille, nFlags;
        L aAttendu;
    } aCas[] = {
        {"crlf", "ab\r\ncd", 100, 0, {{"ab", 0}, {"cd", 0}}},
        {"crlf only keeps lone CR", "a\rb\r\nc", 100, 1, {{"a\rb", 0}, {"c", 0}}},
        {"crlf only keeps lone LF", "a\nb\r\nc", 100, 1, {{"a\nb", 0}, {"c", 0}}},
        {"first CR wins over an earlier LF", "ab\ncd\rx", 100, 0, {{"ab\ncd", 0}, {"x", 0}}},
        {"LF alone", "a\nb\n", 100, 0, {{"a", 0}, {"b", 0}}},
        {"CR alone", "a\rb", 100, 0, {{"a", 0}, {"b", 0}}},
        {"empty line, then LF kept before a final CR", "\r\n\n\r", 100, 0, {{"", 0}, {"\n", 0}}},
        {"CR as the very last byte", "ab\r", 100, 0, {{"ab", 0}}},
        {"CR LF split by the chunk", s79 + "\r\nz", 200, 0, {{s79, 0}, {"z", 0}}},
        {"CR closing a chunk, then text", s79 + "\rz", 200, 0, {{s79, 0}, {"z", 0}}},
        {"CR LF split by the chunk, crlf only", s79 + "\r\nz", 200, 1, {{s79, 0}, {"z", 0}}},
        {"lone CR closing a chunk, crlf only", s79 + "\rz\r\n", 200, 1, {{s79 + "\rz", 0}}},
        {"CR closing the data at a chunk end", s79 + "\r", 200, 0, {{s79, 0}}},
        {"data ends at a chunk boundary", s80, 200, 0, {{s80, 0}}},
        {"two chunks", s80 + s80 + "\n", 200, 0, {{s80 + s80, 0}}},
        {"long line in pieces", std::string(100, 'q'), 40, 0,
         {{std::string(39, 'q'), 1}, {std::string(39, 'q'), 1}, {std::string(22, 'q'), 0}}},
        {"line exactly size - 1", "abc\nd", 4, 0, {{"abc", 0}, {"d", 0}}},
        {"line of size characters is cut", "abcd\ne", 4, 0, {{"abc", 1}, {"d", 0}, {"e", 0}}},
        {"empty stream", "", 10, 0, {}},
        // One character holds only the terminator: refused, rather than an
        // endless run of empty pieces that never advance.
        {"one-character target", "ab\ncd", 1, 0, {}},
        {"two-character target advances a character a call", "ab\nc", 2, 0, {{"a", 1}, {"b", 0}, {"c", 0}}},
    };
    // With nFlags at 0 the CR is looked for before the LF. "\r\n\n\r" thus gives an empty line for
    // the first pair; in the remaining "\n\r" the CR ends the line and the LF stays in it as text.
    // A line longer than the target comes in pieces: 100 characters at size 40 give 39, 39 and 22,
    // and the last is not marked.
    for (const Cas& c : aCas) {
        SCOPED_TRACE(c.pszNom);
        CFluxMemoire f(c.sDonnees);
        EXPECT_EQ(LignesLues<char>(f.cl, c.nTaille, c.nFlags), c.aAttendu);
        // The wide form counts in 4-byte characters and gives the same lines.
        std::wstring w = sLarge(c.sDonnees);
        // The stream holds bytes, so the wide text goes in as its raw memory, without a
        // terminator.
        CFluxMemoire fw(std::string(reinterpret_cast<const char*>(w.data()), w.size() * sizeof(wchar_t)));
        std::vector<std::pair<std::wstring, int>> aLarge;
        for (auto& [s, n] : c.aAttendu) aLarge.emplace_back(sLarge(s), n);
        EXPECT_EQ(LignesLues<wchar_t>(fw.cl, c.nTaille, c.nFlags), aLarge);
    }
}

TEST(XStreamReadLine, PositionAfterLineAndRefusals) {
    CFluxMemoire f("ab\r\ncd");
    char sz[10];
    // Starts at a value that is neither answer, so that the 0 below is known to have been written
    // by the call.
    int nTronque = 5;
    ASSERT_TRUE(f.cl.bReadLine(sz, 10, &nTronque, 0));
    // Just past the CR LF, not at 6 where the data ends: whatever was read ahead to find the
    // line's end has to be given back.
    EXPECT_EQ(f.cl.oGetOffset(), 4);
    EXPECT_EQ(nTronque, 0);
    EXPECT_FALSE(f.cl.bReadLine(sz, 10, nullptr, 0)) << "the truncated flag must be given";
    // A size of zero has no room even for the terminator.
    EXPECT_FALSE(f.cl.bReadLine(sz, 0, &nTronque, 0));
    // A closed stream cannot be read.
    f.cl.Close();
    EXPECT_FALSE(f.cl.bReadLine(sz, 10, &nTronque, 0));
}

TEST(XStreamWriteString, FormattedText) {
    CFluxMemoire f;
    EXPECT_TRUE(f.cl.bWriteString("%d-%s|", 42, "abc"));
    EXPECT_TRUE(f.cl.bWriteString(L"%s%c", L"é", L'!'));
    std::string sAttendu = "42-abc|";
    const wchar_t wAttendu[] = L"é!";
    // Two characters and no terminator: the wide text follows the narrow one byte for byte,
    // without alignment or separator.
    sAttendu.append(reinterpret_cast<const char*>(wAttendu), 2 * sizeof(wchar_t));
    EXPECT_EQ(f.sContenu(), sAttendu);
    // Empty output writes nothing and succeeds; a refused format fails.
    EXPECT_TRUE(f.cl.bWriteString("%s", ""));
    EXPECT_FALSE(f.cl.bWriteString(L"%n", nullptr));
    // Neither the empty text nor the refused format may have left a byte behind.
    EXPECT_EQ(f.cl.oGetSize(), int64_t(sAttendu.size()));
}

TEST(XStreamWriteString, LongTextIsWrittenWhole) {
    // Lengths on both sides of 1024, then well beyond. The brackets add two bytes to the narrow
    // text, so 1023 gives 1025; the wide text is exactly n characters, that is n * sizeof(wchar_t)
    // bytes.
    for (size_t n : {1023u, 1024u, 1025u, 5000u, 70000u}) {
        SCOPED_TRACE(n);
        const std::string s(n, 'k');
        CFluxMemoire f;
        EXPECT_TRUE(f.cl.bWriteString("<%s>", s.c_str()));
        EXPECT_EQ(f.sContenu(), "<" + s + ">");
        const std::wstring w(n, L'k');
        CFluxMemoire fw;
        EXPECT_TRUE(fw.cl.bWriteString(L"%s", w.c_str()));
        EXPECT_EQ(fw.cl.oGetSize(), int64_t(n * sizeof(wchar_t)));
    }
}

TEST(MemoryStream, OpenModes) {
    CMemoryStream cl;
    EXPECT_FALSE(cl.bIsOpen());
    EXPECT_EQ(cl.pszGetName(), nullptr);
    EXPECT_EQ(cl.veGetAccess(), IXStream::eACCESS_AUCUN);
    int nCree = -1;
    // Opening an existing block needs an associated one.
    EXPECT_FALSE(cl.bOpen(L"x", IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                          IXStream::eFLAG_NONE, &nCree));
    EXPECT_FALSE(cl.bOpen(L"x", IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN_ALWAYS,
                          IXStream::eFLAG_NONE, &nCree));
    // This access value is refused even in create mode, where no associated block is needed.
    EXPECT_FALSE(cl.bOpen(L"x", IXStream::eACCESS(3), IXStream::eSHARE_NOLOCK, IXStream::eCREATE_CREATE,
                          IXStream::eFLAG_NONE, &nCree));
    // Three refused opens must leave the stream as it was before them.
    EXPECT_EQ(cl.byGetFlags(), 0);
    struct {
        IXStream::eACCESS e;
        IXStream::eACCESS eAttendu;
        bool bLit, bEcrit;
    } aCas[] = {
        {IXStream::eACCESS_READ, IXStream::eACCESS_READ, true, false},
        {IXStream::eACCESS_WRITE, IXStream::eACCESS_WRITE, false, true},
        {IXStream::eACCESS_READWRITE, IXStream::eACCESS_READWRITE, true, true},
    };
    for (auto& c : aCas) {
        SCOPED_TRACE(c.e);
        CMemoryStream m;
        ASSERT_TRUE(m.bOpen(L"nom", c.e, IXStream::eSHARE_READLOCK, IXStream::eCREATE_CREATE, IXStream::eFLAG_NONE,
                            &nCree));
        // 1 tells the caller that a new block was started; opening an associated block gives 0.
        EXPECT_EQ(nCree, 1);
        EXPECT_TRUE(m.bIsOpen());
        EXPECT_STREQ(m.pszGetName(), L"nom");
        EXPECT_EQ(m.veGetAccess(), c.eAttendu);
        char by = 'z';
        // Preset so that a refused write is seen to put the count back to 0.
        uint32_t n = 9;
        EXPECT_EQ(m.bWrite(&by, 1, &n), c.bEcrit);
        EXPECT_EQ(n, c.bEcrit ? 1u : 0u);
        // The outcome of the seek counts only if the byte could be written; for the read-only
        // stream either answer passes.
        EXPECT_TRUE(m.bSeek(0, IXStream::eSEEK_BEGIN) || !c.bEcrit);
        // The read-only stream could not be filled, so its block is empty. The read still succeeds
        // because a count is given to say how much was read.
        EXPECT_EQ(m.bRead(&by, 1, &n), c.bLit);
        m.Close();
        EXPECT_FALSE(m.bIsOpen());
        EXPECT_FALSE(m.bWrite(&by, 1, &n));
        EXPECT_FALSE(m.bRead(&by, 1, &n));
    }
}

TEST(MemoryStream, SeekFromTheEndCountsBack) {
    CFluxMemoire f("0123456789");
    EXPECT_EQ(f.cl.oGetSize(), 10);
    // Both signs lead to position 7: from the end, the size of the offset counts and its sign does
    // not.
    for (int64_t n : {3, -3}) {
        ASSERT_TRUE(f.cl.bSeek(n, IXStream::eSEEK_END));
        EXPECT_EQ(f.cl.oGetOffset(), 7);
    }
    struct {
        int64_t nOffset;
        int eOrigine;
        bool bOk;
        int64_t nPosition;
    } aCas[] = {
        {4, 0, true, 4},   {2, 1, true, 2},  {-6, 1, false, 0}, {0, 2, true, 10}, {10, 2, true, 0},
        {11, 0, false, 0}, {11, 2, false, 0}, {-1, 0, false, 0}, {5, 7, true, 0},
    };
    for (auto& c : aCas) {
        SCOPED_TRACE(testing::Message() << c.nOffset << " from " << c.eOrigine);
        // Each case starts from 0, so a refused seek that had moved the position would show. From
        // the start 11 is past the 10 bytes, and from the end it would land before the first, so
        // both are refused.
        f.cl.bSeek(0, IXStream::eSEEK_BEGIN);
        EXPECT_EQ(f.cl.bSeek(c.nOffset, IXStream::eSEEK(c.eOrigine)), c.bOk);
        EXPECT_EQ(f.cl.oGetOffset(), c.nPosition);
    }
    // Growing on seeking: the block grows to exactly the target.
    EXPECT_TRUE(f.cl.bSetAutoExpandMode(true));
    EXPECT_TRUE(f.cl.bSeek(15, IXStream::eSEEK_BEGIN));
    EXPECT_EQ(f.cl.oGetSize(), 15);
    EXPECT_EQ(f.sContenu().substr(0, 10), "0123456789");
}

TEST(MemoryStream, AssociatedBlock) {
    char aBloc[4] = {'a', 'b', 'c', 'd'};
    CMemoryStream cl;
    ASSERT_TRUE(cl.bAssociate(aBloc, 4));
    EXPECT_FALSE(cl.bSetAutoExpandMode(true)) << "the block is not the stream's";
    int nCree = -1;
    // Opening in this mode takes the lent block with its present content and size; nCree at 0 says
    // that nothing was created.
    ASSERT_TRUE(cl.bOpen(nullptr, IXStream::eACCESS_READWRITE, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                         IXStream::eFLAG_NONE, &nCree));
    EXPECT_EQ(nCree, 0);
    EXPECT_FALSE(cl.bAssociate(aBloc, 4)) << "only when closed";
    // A lent block never grows: without a count nothing is written.
    EXPECT_FALSE(cl.bWrite("UVWXYZ", 6, nullptr));
    EXPECT_EQ(std::string(aBloc, 4), "abcd");
    uint32_t n = 0;
    // With a count, the 4 bytes that fit are written and reported, and the call succeeds.
    EXPECT_TRUE(cl.bWrite("UVWXYZ", 6, &n));
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(std::string(aBloc, 4), "UVWX");
    // The stream works in the caller's own memory, which must therefore live as long as the stream
    // uses it.
    EXPECT_EQ(cl.pGetAddress(), aBloc);
    // Reading past the end: what remains with a count, nothing without.
    ASSERT_TRUE(cl.bSeek(2, IXStream::eSEEK_BEGIN));
    char sz[8] = {};
    EXPECT_FALSE(cl.bRead(sz, 3, nullptr));
    // A refused read leaves the position alone, so the next one can still take the two remaining
    // bytes.
    EXPECT_EQ(cl.oGetOffset(), 2);
    EXPECT_TRUE(cl.bRead(sz, 3, &n));
    EXPECT_EQ(n, 2u);
    EXPECT_STREQ(sz, "WX");
    cl.Close();
    // Creating forgets the lent block and starts a block of its own.
    ASSERT_TRUE(cl.bOpen(L"n", IXStream::eACCESS_WRITE, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_CREATE,
                         IXStream::eFLAG_NONE, &nCree));
    // The size starts again from 0: nothing of the lent block is carried over.
    EXPECT_EQ(cl.oGetSize(), 0);
    EXPECT_TRUE(cl.bWrite("12", 2, nullptr));
    EXPECT_NE(cl.pGetAddress(), aBloc);
    EXPECT_EQ(std::string(aBloc, 4), "UVWX");
}

TEST(MemoryStream, OwnedBlockGrowsAndSurvivesClose) {
    CFluxMemoire f;
    std::string s;
    for (int i = 0; i < 300; i++) s += "ligne " + std::to_string(i) + "\n";
    // Pieces of 7 bytes do not line up with round block sizes, so growth can fall in the middle of
    // a piece; the min shortens the last one.
    for (size_t i = 0; i < s.size(); i += 7) {
        ASSERT_TRUE(f.cl.bWrite(s.data() + i, uint32_t(std::min<size_t>(7, s.size() - i)), nullptr));
    }
    EXPECT_EQ(f.sContenu(), s);
    // The block stays after Close; the next create frees it.
    f.cl.Close();
    EXPECT_EQ(f.sContenu(), s);
    // Overwriting inside the block does not grow it.
    ASSERT_TRUE(f.cl.bOpen(nullptr, IXStream::eACCESS_READWRITE, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_CREATE,
                           IXStream::eFLAG_NONE, nullptr));
    EXPECT_EQ(f.cl.oGetSize(), 0);
    // After a create no memory is held until the first write.
    EXPECT_EQ(f.cl.pGetAddress(), nullptr);
    EXPECT_TRUE(f.cl.bWrite("abcdef", 6, nullptr));
    EXPECT_TRUE(f.cl.bSeek(2, IXStream::eSEEK_BEGIN));
    // Four of the six bytes lie before or inside this write; the size stays 6 and "ef" is kept.
    EXPECT_TRUE(f.cl.bWrite("XY", 2, nullptr));
    EXPECT_EQ(f.sContenu(), "abXYef");
    // Relative sizes may be negative: 6 - 2 leaves 4 bytes, cut from the end.
    f.cl.__xResizeMemory(-2, IXStream::eGROW_RELATIVE);
    EXPECT_EQ(f.sContenu(), "abXY");
    // Size 0 frees the block. The position, 4 after the write above, must come back to 0 with it,
    // or it would point past the end.
    f.cl.__xResizeMemory(0, IXStream::eGROW_ABSOLUTE);
    EXPECT_EQ(f.cl.pGetAddress(), nullptr);
    EXPECT_EQ(f.cl.oGetOffset(), 0);
}

TEST(MemoryStream, Extract) {
    std::string s;
    // The text repeats every 26 characters, and 512 is not a multiple of that, so a block copied
    // twice or skipped would show.
    for (int i = 0; i < 1500; i++) s += char('a' + i % 26);
    struct {
        // Starting position and number of bytes asked for; -1 asks for everything up to the end.
        int64_t nDepart, n;
        size_t nAttendu;
    } aCas[] = {{0, -1, 1500}, {100, -1, 1400}, {0, 512, 512}, {0, 513, 513}, {3, 1024, 1024},
                {0, 0, 0},     {1000, 9999, 500}, {1500, -1, 0}};
    for (auto& c : aCas) {
        SCOPED_TRACE(testing::Message() << c.nDepart << " " << c.n);
        CFluxMemoire src(s), dst;
        ASSERT_TRUE(src.cl.bSeek(c.nDepart, IXStream::eSEEK_BEGIN));
        // Asking for more than is left is not a failure: from 1000, a request for 9999 copies the
        // remaining 500 and succeeds.
        EXPECT_TRUE(src.cl.bExtract(&dst.cl, c.n));
        EXPECT_EQ(dst.sContenu(), s.substr(size_t(c.nDepart), c.nAttendu));
        // The source moves by what was copied, not by what was asked for.
        EXPECT_EQ(src.cl.oGetOffset(), c.nDepart + int64_t(c.nAttendu));
    }
    // A target that refuses the bytes fails the copy.
    CFluxMemoire src(s);
    CMemoryStream plein;
    char aBloc[10];
    // A lent block cannot grow, so only 10 of the 1500 bytes could ever fit.
    plein.bAssociate(aBloc, 10);
    plein.bOpen(nullptr, IXStream::eACCESS_WRITE, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                IXStream::eFLAG_NONE, nullptr);
    EXPECT_FALSE(src.cl.bExtract(&plein, -1));
}

TEST(BufferStream, GrowsBy1024AndKeepsASlotFree) {
    CBufferStream cl(true, 2);
    cl << L'a';
    // One character in two slots leaves one free. The next would fill both, so the capacity first
    // goes from 2 to 2 + 1024 = 1026.
    EXPECT_EQ(cl.nGetCapacite(), 2u);
    cl << L'b';
    EXPECT_EQ(cl.nGetCapacite(), 1026u);
    // A null pointer adds nothing, like an empty string.
    cl << L"cdef" << static_cast<const wchar_t*>(nullptr);
    EXPECT_EQ(std::wstring(cl.pszGetDebut(), cl.nGetLongueur()), L"abcdef");
    std::wstring s;
    for (int i = 0; i < 3000; i++) {
        cl << wchar_t(L'0' + i % 10);
        s += wchar_t(L'0' + i % 10);
        // Strictly less at every step: there must be room for a terminator whenever the buffer is
        // used.
        ASSERT_LT(cl.nGetLongueur(), cl.nGetCapacite());
    }
    // 6 + 3000 characters and the free slot need 3007. Two enlargements give 2050, three give
    // 3074.
    EXPECT_EQ(cl.nGetCapacite(), 2u + 3 * 1024);
    EXPECT_EQ(std::wstring(cl.pszGetDebut() + 6, cl.nGetLongueur() - 6), s);
}

namespace {
// A stream that records which operation each raw slot reaches.
struct CFluxTemoin : CMemoryStream {
    // Number of the slot last reached. Each override stores the position it is expected to have in
    // the table, so a call through a raw slot tells where it landed.
    int nAppel = 0;
    bool bSeek(int64_t, eSEEK) override { return nAppel = 10, true; }
    int64_t oGetOffset() override { return nAppel = 28, 0; }
    eACCESS veGetAccess() override { return nAppel = 33, eACCESS_READ; }
    bool bExtendFile(int64_t) override { return nAppel = 37, true; }
    CDiskFile* vpclCastDiskFile() override { return nAppel = 38, nullptr; }
    void m598EmptyMethodXStream() override { nAppel = 51; }
};
}  // namespace

TEST(XStream, SlotOrder) {
    CFluxTemoin cl;
    // Relies on the platform's C++ ABI, where a polymorphic object begins with the pointer to its
    // table of functions. The conversion to IXStream* comes first so that the interface's table is
    // the one read.
    void** vt = *reinterpret_cast<void***>(static_cast<IXStream*>(&cl));
    // Calls the entry as a plain function, with the object passed explicitly as the first
    // argument. A virtual function added, removed or moved earlier in the interface shifts the
    // later slots and makes these checks fail.
    reinterpret_cast<bool (*)(IXStream*, int64_t, int)>(vt[10])(&cl, 0, 0);
    EXPECT_EQ(cl.nAppel, 10);
    reinterpret_cast<int64_t (*)(IXStream*)>(vt[28])(&cl);
    EXPECT_EQ(cl.nAppel, 28);
    reinterpret_cast<int (*)(IXStream*)>(vt[33])(&cl);
    EXPECT_EQ(cl.nAppel, 33);
    reinterpret_cast<bool (*)(IXStream*, int64_t)>(vt[37])(&cl, 0);
    EXPECT_EQ(cl.nAppel, 37);
    reinterpret_cast<void* (*)(IXStream*)>(vt[38])(&cl);
    EXPECT_EQ(cl.nAppel, 38);
    reinterpret_cast<void (*)(IXStream*)>(vt[51])(&cl);
    EXPECT_EQ(cl.nAppel, 51);
    // The memory stream's own operations follow the interface's 52 slots.
    EXPECT_EQ(reinterpret_cast<void* (*)(IXStream*)>(vt[53])(&cl), nullptr);  // pGetAddress
}

#include "base/platform/XMalloc.h"

namespace {

// The non-throwing resize: a refused growth or an unknown mode leaves the
// stream with its block and bytes.
TEST(MemoryStream, ResizeWithoutException) {
    CFluxMemoire f("abcdef");
    // 2 is not a known growth mode, so the size is not interpreted at all.
    EXPECT_FALSE(f.cl.__bResizeMemory(4, 2));
    // Makes the next allocation fail, so that the growth below is refused. The count has to go
    // back to 0 before the enlargement further down, which must succeed.
    XMALLOC_EchoueProchains(1);
    EXPECT_FALSE(f.cl.__bResizeMemory(1 << 20, IXStream::eGROW_RELATIVE));
    XMALLOC_EchoueProchains(0);
    EXPECT_EQ(f.sContenu(), "abcdef");
    // Relative to the present size: 6 + 2 = 8. The absolute resize that follows keeps the first
    // three bytes.
    EXPECT_TRUE(f.cl.__bResizeMemory(2, IXStream::eGROW_RELATIVE));
    EXPECT_EQ(f.cl.oGetSize(), 8);
    EXPECT_TRUE(f.cl.__bResizeMemory(3, IXStream::eGROW_ABSOLUTE));
    EXPECT_EQ(f.sContenu(), "abc");
    // 2^33 does not fit in 32 bits, and its low 32 bits are all zero: cut to that width it would
    // be a resize to 0 and lose the block. It must be refused, with the three bytes still there.
    EXPECT_FALSE(f.cl.__bResizeMemory(int64_t{1} << 33, IXStream::eGROW_ABSOLUTE));
    EXPECT_EQ(f.sContenu(), "abc");
}

}  // namespace
