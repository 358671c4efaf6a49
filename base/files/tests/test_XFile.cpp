// The file object over streams handed in, and the serialisation buffer's
// transfers to and from streams and file objects.
#include "base/files/MemoryStream.h"
#include "base/files/XFile.h"
#include "base/platform/XMalloc.h"
#include "base/serial/KVBuffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// A memory stream open for reading and writing on a block of its own.
CMemoryStream* pclFluxOuvert(const std::string& s = {}) {
    // Handed back with no reference taken: a CXFile that receives it takes the first one, or the
    // test calls AddRef itself.
    auto* p = new CMemoryStream();
    p->bOpen(nullptr, IXStream::eACCESS_READWRITE, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_CREATE,
             IXStream::eFLAG_NONE, nullptr);
    if (!s.empty()) p->bWrite(s.data(), uint32_t(s.size()), nullptr);
    // Writing leaves the offset after the text; without this a read would start at the end.
    p->bSeek(0, IXStream::eSEEK_BEGIN);
    return p;
}
std::string sBloc(CMemoryStream* p) {
    // The length comes from the stream's size, so the zero bytes inside wide characters are kept.
    return std::string(static_cast<const char*>(p->pGetAddress()), size_t(p->oGetSize()));
}
}  // namespace

TEST(XFile, WithoutStream) {
    CXFile cl;
    EXPECT_FALSE(cl.bIsOpen());
    EXPECT_EQ(cl.pszGetName(), nullptr);
    EXPECT_EQ(cl.pclGetXError(), nullptr);
    EXPECT_EQ(cl.veGetAccess(), IXStream::eACCESS_AUCUN);
    EXPECT_EQ(cl.piGetStream(), nullptr);
    // Closing a file that has no stream is allowed and changes nothing for the write that follows.
    cl.Close();
    EXPECT_FALSE(cl.bWriteLine("x"));
}

TEST(XFile, ForwardsToTheStreamHandedIn) {
    CMemoryStream* p = pclFluxOuvert();
    // The test's own reference, so that the stream outlives the file object in the block below.
    // The count is 1 here, 2 while cl holds the stream, and 1 again after the block.
    p->AddRef();
    {
        CXFile cl(p);
        EXPECT_EQ(p->dwGetRefCount(), 2u);
        EXPECT_EQ(cl.piGetStream(), p);
        EXPECT_TRUE(cl.bIsOpen());
        // The same error object, compared by address: the file object keeps no separate one while
        // it has a stream.
        EXPECT_EQ(cl.pclGetXError(), p->pclGetXError());
        EXPECT_EQ(cl.veGetAccess(), IXStream::eACCESS_READWRITE);
        EXPECT_TRUE(cl.bWriteLine("abc"));
        // Unlike bWriteLine, this adds no line end.
        EXPECT_TRUE(cl.bWriteString("%d;", 7));
        EXPECT_TRUE(cl.bWriteLine(L"é"));
        std::string sAttendu = "abc\r\n7;";
        const wchar_t w[] = L"é\r\n";
        // Three wide characters of 4 bytes each, the terminator left out.
        sAttendu.append(reinterpret_cast<const char*>(w), 12);
        EXPECT_EQ(sBloc(p), sAttendu);
        // "abc" with CR LF is 5 bytes, "7;" is 2, and the wide line is 12.
        EXPECT_EQ(cl.oGetSize(), 5 + 2 + 12);

        ASSERT_TRUE(cl.bSeek(0, IXStream::eSEEK_BEGIN));
        char sz[16];
        int nTronque = 0;
        ASSERT_TRUE(cl.bReadLine(sz, 16, &nTronque, 0));
        EXPECT_STREQ(sz, "abc");
        uint32_t n = 0;
        // Offset 5 is just past the first line. The read also moves the current offset, to 7,
        // where the wide line read next begins.
        EXPECT_TRUE(cl.bRead(5, sz, 2, &n));
        EXPECT_EQ(std::string(sz, 2), "7;");
        wchar_t wsz[4];
        ASSERT_TRUE(cl.bReadLineUNICODE(wsz, 4, &nTronque));
        EXPECT_STREQ(wsz, L"é");
        cl.Close();
        EXPECT_FALSE(cl.bIsOpen());
        EXPECT_EQ(cl.piGetStream(), p) << "closing keeps the stream";
    }
    EXPECT_EQ(p->dwGetRefCount(), 1u);
    // SetStream(null) releases the stream.
    CXFile cl(p);
    cl.SetStream(nullptr);
    EXPECT_EQ(cl.piGetStream(), nullptr);
    EXPECT_EQ(p->dwGetRefCount(), 1u);
    // Handing in the stream it already holds keeps it alive.
    cl.SetStream(p);
    cl.SetStream(p);
    // Still 2 after the second call: one reference for the test, one for the file, none added for
    // the repeat.
    EXPECT_EQ(p->dwGetRefCount(), 2u);
    // The count goes from 2 to 1 here and to 0 on the next line, which ends the stream. cl no
    // longer holds it when it is destroyed.
    cl._FreeStream();
    p->dwRelease();
}

TEST(XFile, WriteLineOnAFullBlockFails) {
    // Declared before the file object, so the block is still there when cl is destroyed and lets
    // go of the stream.
    char aBloc[4];
    auto* p = new CMemoryStream();
    p->bAssociate(aBloc, 4);
    p->bOpen(nullptr, IXStream::eACCESS_WRITE, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN, IXStream::eFLAG_NONE,
             nullptr);
    CXFile cl(p);
    EXPECT_FALSE(cl.bWriteLine("abc")) << "CR LF does not fit";
    // A failed line is not undone: the 4 bytes that fit out of 5 stay in the block.
    EXPECT_EQ(std::string(aBloc, 4), "abc\r");
}

TEST(XFile, Extract) {
    std::string s;
    // The pattern repeats every 23 letters, which does not divide 65536, so a 64 KiB piece that is
    // repeated or skipped shows in the comparison.
    for (int i = 0; i < 200000; i++) s += char('A' + i % 23);
    struct {
        // The start offset and the number of bytes asked for; -1 means up to the end.
        int64_t nDepart, n;
        // The bytes really copied: from 150000, asking for 60000 gives only 200000 - 150000 =
        // 50000.
        size_t nAttendu;
    } aCas[] = {{0, -1, 200000}, {10, 65536, 65536}, {10, 65537, 65537}, {150000, -1, 50000},
                {150000, 60000, 50000}, {0, 0, 0}};
    for (auto& c : aCas) {
        SCOPED_TRACE(testing::Message() << c.nDepart << " " << c.n);
        CMemoryStream* pSrc = pclFluxOuvert(s);
        CMemoryStream* pDst = pclFluxOuvert();
        CXFile src(pSrc), dst(pDst);
        ASSERT_TRUE(src.bSeek(c.nDepart, IXStream::eSEEK_BEGIN));
        // Reaching the end before the count is met is still a success, as the row asking for 60000
        // shows.
        EXPECT_TRUE(src.bExtract(&dst, c.n));
        EXPECT_EQ(sBloc(pDst), s.substr(size_t(c.nDepart), c.nAttendu));
        // The source advances by what was copied, not by what was asked: 150000 + 50000 = 200000.
        EXPECT_EQ(src.oGetOffset(), c.nDepart + int64_t(c.nAttendu));
    }
}

TEST(KVBufferFichier, RoundTripThroughStreamsAndFiles) {
    for (auto eMethode : {CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, CKVBuffer::eBUFFER_PACKMETHOD_ZLW}) {
        SCOPED_TRACE(eMethode);
        CKVBuffer b(eMethode, 0, 4096);
        // 4 is the size of the header written next. The buffers that read the bytes back are given
        // the same value.
        b.DefineFirstCodedByte(4);
        b << uint32_t(0x11223344);
        for (int i = 0; i < 2000; i++) b << int32_t(i % 7);
        // Taken before bToFile, which leaves the buffer in its coded form. Here it is 4 + 4 * 2000
        // = 8004.
        const size_t nPlain = b.nGetSize();

        CMemoryStream* p = pclFluxOuvert();
        CXFile f(p);
        uint32_t nEcrit = 0;
        ASSERT_TRUE(b.bToFile(&f, &nEcrit));
        // Holds for both methods, even the one that packs nothing.
        EXPECT_TRUE(b.bEstCode());
        EXPECT_EQ(nEcrit, uint32_t(p->oGetSize()));
        if (eMethode != CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE) {
            EXPECT_LT(nEcrit, nPlain);
        }

        // Read back whole, asking for more than is there.
        ASSERT_TRUE(f.bSeek(0, IXStream::eSEEK_BEGIN));
        CKVBuffer c(eMethode, 0, 4096);
        c.DefineFirstCodedByte(4);
        uint32_t nLu = 0;
        ASSERT_TRUE(c.bSetAllFromFile(p, nEcrit + 100, &nLu));
        EXPECT_EQ(nLu, nEcrit);
        // The bytes are still coded after the read. The test calls no decoding step: the
        // extractions below give plain values, and the size ends at nPlain.
        EXPECT_TRUE(c.bEstCode());
        EXPECT_EQ(c.nGetOffset(), 0u);
        uint32_t nEntete = 0;
        c >> nEntete;
        EXPECT_EQ(nEntete, 0x11223344u);
        int32_t v = -1;
        for (int i = 0; i < 2000; i++) {
            c >> v;
            ASSERT_EQ(v, i % 7);
        }
        EXPECT_EQ(c.nGetSize(), nPlain);

        // At a file offset.
        CKVBuffer d(eMethode, 0, 4096);
        d.DefineFirstCodedByte(4);
        // This form needs no bSeek, although the earlier read left the stream at its end. With no
        // count passed, the size asked must be exactly what is there.
        ASSERT_TRUE(d.bSetAllFromFile(&f, int64_t{0}, nEcrit, nullptr));
        // Skips the 4-byte header and 1999 values to offset 8000, the last value; 1999 % 7 is 4.
        d.Seek(4 + 4 * 1999, CKVBuffer::eBUFFER_SEEK_DEBUT);
        d >> v;
        EXPECT_EQ(v, 1999 % 7);
    }
}

TEST(KVBufferFichier, FailuresAndPartialReads) {
    // A closed stream: false, the size left at n.
    CMemoryStream ferme;
    CKVBuffer b;
    uint32_t n = 9;
    EXPECT_FALSE(b.bSetAllFromFile(&ferme, 10, &n));
    EXPECT_EQ(b.nGetSize(), 10u);
    EXPECT_FALSE(b.bEstCode());
    EXPECT_FALSE(b.bToFile(&ferme, &n));
    // The cast says which pointer type the null stands for.
    EXPECT_FALSE(b.bToFile(static_cast<IXStream*>(nullptr), &n));

    // Reading into the middle: the size stays; at the end: it shrinks to
    // what came.
    CMemoryStream* p = pclFluxOuvert("ABCDEF");
    // No file object holds this stream, so the test takes a reference itself and gives it back at
    // the end.
    p->AddRef();
    CKVBuffer c;
    c.SetAll("0123456789", 10);
    c.Seek(2, CKVBuffer::eBUFFER_SEEK_DEBUT);
    ASSERT_TRUE(c.bSetFromUncodedFile(p, 3, &n));
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(c.nGetOffset(), 5u);
    // Three bytes replace positions 2 to 4; the rest of the buffer and its size of 10 are
    // untouched.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(c.pbyGetData()), c.nGetSize()), "01ABC56789");
    c.Seek(8, CKVBuffer::eBUFFER_SEEK_DEBUT);
    // Only "DEF" is left of the 10 bytes asked for, so the size ends at 8 + 3 = 11 and not at 18.
    ASSERT_TRUE(c.bSetFromFile(p, 10, &n));
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(c.nGetSize(), 11u);
    EXPECT_EQ(c.nGetOffset(), 11u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(c.pbyGetData()), c.nGetSize()), "01ABC567DEF");
    // Without a count the read must be exact.
    ASSERT_TRUE(p->bSeek(4, IXStream::eSEEK_BEGIN));
    // From offset 4 only 2 of the 6 bytes remain, and 3 are asked for.
    EXPECT_FALSE(c.bSetFromFile(p, 3, nullptr));
    p->dwRelease();
}

namespace {
// A folder of its own under the temporary folder, removed at the end.
struct CDossierXFile {
    std::string sChemin;
    CDossierXFile() {
        // A writable array, because mkdtemp replaces the X characters in place.
        char sz[] = "/tmp/kvxfileXXXXXX";
        sChemin = mkdtemp(sz);
    }
    ~CDossierXFile() { std::system(("rm -rf '" + sChemin + "'").c_str()); }
    std::wstring sFichier(const char* pszNom) const {
        std::string s = sChemin + "/" + pszNom;
        // Widens byte by byte, which is right only for ASCII paths; sLitFichier narrows them back
        // the same way.
        return std::wstring(s.begin(), s.end());
    }
};
std::string sLitFichier(const std::wstring& w) {
    std::string s(w.begin(), w.end()), sContenu;
    FILE* f = fopen(s.c_str(), "rb");
    // A text of its own, so that a missing file is not taken for an empty one.
    if (!f) return "<absent>";
    char a[4096];
    size_t n;
    while ((n = fread(a, 1, sizeof a, f)) > 0) sContenu.append(a, n);
    fclose(f);
    return sContenu;
}
}  // namespace

TEST(XFile, OwnDiskFile) {
    // Declared first and so destroyed last: the file objects below are gone before the folder is
    // removed, also when an assertion leaves the test early.
    CDossierXFile d;
    const std::wstring sNom = d.sFichier("a.txt");
    CXFile cl;
    int nCree = -1;
    ASSERT_TRUE(cl.bOpen(sNom.c_str(), IXStream::eACCESS_READWRITE, IXStream::eSHARE_NOLOCK,
                         IXStream::eCREATE_CREATE, IXStream::eFLAG_NONE, &nCree));
    EXPECT_EQ(cl.piGetStream(), nullptr) << "the own disk file is not handed out";
    ASSERT_NE(cl.pszGetName(), nullptr);
    EXPECT_EQ(std::wstring(cl.pszGetName()), sNom);
    EXPECT_NE(cl.pclGetXError(), nullptr);
    EXPECT_TRUE(cl.bWriteLine("abc"));
    EXPECT_TRUE(cl.bWriteLine(L"abc"));
    // sLitFichier reads the file through a handle of its own while cl is still open, so what was
    // written must be flushed first.
    EXPECT_TRUE(cl.bFlush());
    const wchar_t w[] = L"abc\r\n";
    // Five wide characters of 4 bytes make 20, after the 5 bytes of the narrow line: 25 in all,
    // the count read back below.
    EXPECT_EQ(sLitFichier(sNom), "abc\r\n" + std::string(reinterpret_cast<const char*>(w), 20));
    cl.Close();
    EXPECT_FALSE(cl.bIsOpen());
    // Reopening reuses the same disk file; a buffer goes through it.
    ASSERT_TRUE(cl.bOpen(sNom.c_str(), IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                         IXStream::eFLAG_NONE, &nCree));
    // 0 because the file was already there and was opened, not created.
    EXPECT_EQ(nCree, 0);
    CKVBuffer b;
    uint32_t n = 0;
    ASSERT_TRUE(b.bSetAllFromFile(&cl, 1000, &n));
    EXPECT_EQ(n, 25u);
    cl.Close();

    CXFile sortie;
    ASSERT_TRUE(sortie.bOpen(d.sFichier("b.bin").c_str(), IXStream::eACCESS_WRITE, IXStream::eSHARE_NOLOCK,
                             IXStream::eCREATE_CREATE, IXStream::eFLAG_NONE, nullptr));
    ASSERT_TRUE(b.bToFile(&sortie, &n));
    EXPECT_EQ(n, 25u);
    // Closed before the comparison, which reads the file from disk.
    sortie.Close();
    EXPECT_EQ(sLitFichier(d.sFichier("b.bin")), sLitFichier(sNom));

    // A name for errors creates the own disk file when there is none.
    CXFile nomme;
    nomme.xSetNameForError(L"nom");
    EXPECT_NE(nomme.pclGetXError(), nullptr);
    EXPECT_EQ(nomme.piGetStream(), nullptr);
    // The non-throwing form the same way; false when the name cannot be kept.
    CXFile nomme2;
    EXPECT_TRUE(nomme2.bSetNameForError(L"nom"));
    EXPECT_EQ(nomme2.piGetStream(), nullptr);
    // Makes the next allocation fail, so the new name cannot be stored.
    XMALLOC_EchoueProchains(1);
    EXPECT_FALSE(nomme2.bSetNameForError(L"autre"));
    // Back to 0, so that no simulated failure is left for the tests that run after this one.
    XMALLOC_EchoueProchains(0);
}
