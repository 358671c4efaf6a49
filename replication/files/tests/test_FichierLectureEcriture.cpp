// The chunked layout of replication files: paths, the length-prefixed
// header, addressed blocks, and each failure with its message and location
// tag on the component's error. Files are laid out by hand (and read back
// with python3's struct) where the layout itself is the point.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <string>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/testing/PeerTool.h"
#include "replication/baselib/tests/DossierRPL.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/files/FichierLectureEcriture.h"

namespace {

// Fixture for the tests of one reader or writer at a time. The objects under test are built on the
// same component, so their failures land on one shared error object, which nCode and sDebug read
// back. Efface empties it, and calling it before a case makes a code of 0 prove that the case
// itself raised nothing.
class FichierRPLTest : public CDossierRPLTest {
protected:
    CAvecComposanteEtContexteNQ Avec() { return CAvecComposanteEtContexteNQ(&m_clComposante, nullptr); }
    unsigned nCode() { return m_clComposante.pclGetError()->nGetUserErrorCode(); }
    // A null debug message becomes an empty string, because building a std::wstring from a null
    // pointer is undefined, and callers can then search the result directly.
    std::wstring sDebug() {
        const wchar_t* psz = m_clComposante.pclGetError()->pszGetDebugMessage();
        return psz ? psz : L"";
    }
    void Efface() { m_clComposante.pclGetError()->RAZ(); }
    // A file: a 32-bit length, then the bytes given.
    static std::string Entete(uint32_t nLongueur, const std::string& s) {
        // The length is copied in the host's byte order and is not checked against s, so a test
        // can announce more than it supplies: Entete(7, "abcdef") gives a 10-byte file whose
        // header claims 7 bytes.
        return std::string(reinterpret_cast<const char*>(&nLongueur), 4) + s;
    }
    CComposanteRPL m_clComposante;
};

TEST_F(FichierRPLTest, PathRules) {
    // One reader serves all the cases, so each accepted path replaces the one before. The checks
    // after the loop depend on the order of the table.
    CFichierLecture cl(Avec());
    struct {
        const wchar_t* pszRep;
        std::wstring sNom;
        bool bOk;
        const wchar_t* pszChemin;
        unsigned nErreur;
    } const cas[] = {
        {L"/tmp/rep", L"journal.rpa", true, L"/tmp/rep/journal.rpa", 0},
        {L"/tmp/rep/", L"journal.rpa", true, L"/tmp/rep/journal.rpa", 0},
        {L"", L"journal.rpa", true, L"journal.rpa", 0},
        {L"/tmp/rep", L"", true, L"/tmp/rep", 0},
        {nullptr, L"journal.rpa", false, nullptr, 180023},
        // "/r/" and 256 characters: 259 accepted; 260 refused.
        {L"/r", std::wstring(256, L'n'), true, nullptr, 0},
        {L"/r", std::wstring(257, L'n'), false, nullptr, 180041},
    };
    for (const auto& c : cas) {
        Efface();
        EXPECT_EQ(cl._bSetCheminFichier(c.pszRep, c.sNom.c_str()), c.bOk);
        EXPECT_EQ(nCode(), c.nErreur);
        // A null expected path means that only the result and the error code are compared.
        if (c.pszChemin) EXPECT_STREQ(cl.pszGetChemin(), c.pszChemin);
    }
    // The last case was refused, yet the path still has 259 characters: "/r", a slash and the 256
    // from the case before. A refused name therefore leaves the earlier path in place.
    EXPECT_EQ(std::wcslen(cl.pszGetChemin()), 259u);
    EXPECT_NE(sDebug().find(L"FLE105"), std::wstring::npos);
}

TEST_F(FichierRPLTest, WriterThenReader) {
    const std::string sBloc1(5000, 'a'), sBloc2 = "deuxieme bloc";
    int64_t nOffset1 = 0, nOffset2 = 0;
    {
        CFichierEcriture cl(Avec());
        ASSERT_TRUE(cl._bSetCheminFichier(Large(m_sDir).c_str(), L"j.rpa"));
        ASSERT_TRUE(cl._bCree());
        ASSERT_TRUE(cl.bEcriturePossible());
        CKVBuffer clEntete;
        // A provisional header of 8 + 4 = 12 bytes. Where the second block lands is not known yet,
        // so the same two fields are written as zeros now and rewritten with their real values
        // later.
        clEntete << static_cast<uint64_t>(0) << static_cast<uint32_t>(0);
        ASSERT_TRUE(cl._bEcritLBuffer(clEntete));
        nOffset1 = cl.pclGetFichier()->oGetOffset();
        EXPECT_EQ(nOffset1, 4 + 12);
        ASSERT_TRUE(cl.bEcriture(static_cast<uint32_t>(sBloc1.size()), sBloc1.data()));
        nOffset2 = cl.pclGetFichier()->oGetOffset();
        CKVBuffer clBloc;
        clBloc.Set(sBloc2.data(), sBloc2.size());
        // The buffer now holds 13 + 5 = 18 bytes while the size passed below is 13. If the extra
        // bytes reached the file, the total length checked later would be 5034 instead of 5029.
        clBloc.Set("reste", 5);
        // The size given cuts the buffer.
        ASSERT_TRUE(cl.bEcriture(static_cast<uint32_t>(sBloc2.size()), clBloc));
        const int64_t nTaille = cl.pclGetFichier()->oGetSize();
        // The final header, same length: the blocks stay as they are.
        CKVBuffer clFinal;
        // The second block starts at 16 + 5000 = 5016 and is 13 bytes long. The field widths must
        // match the provisional header so that the rewritten one still ends at 16.
        clFinal << static_cast<uint64_t>(nOffset2) << static_cast<uint32_t>(sBloc2.size());
        ASSERT_TRUE(cl._bEcritLBuffer(clFinal));
        // Rewriting the header moves the file position back to just after it, not to the end of
        // the file.
        EXPECT_EQ(cl.pclGetFichier()->oGetOffset(), 16);
        EXPECT_EQ(cl.pclGetFichier()->oGetSize(), nTaille);
        ASSERT_TRUE(cl.bFerme());
    }
    // The layout by an independent reader.
    std::string sSortie;
    // The "<" in the formats means little-endian without padding, so the 64-bit offset at byte 4
    // is directly followed by the 32-bit length at byte 12.
    ASSERT_TRUE(bPeerPython("import struct, sys\n"
                            "d = open(sys.argv[1], 'rb').read()\n"
                            "L, = struct.unpack_from('<I', d, 0)\n"
                            "o, n = struct.unpack_from('<QI', d, 4)\n"
                            "print(L, len(d), d[o:o + n].decode())\n",
                            Chemin("j.rpa"), sSortie));
    EXPECT_EQ(sSortie, "12 " + std::to_string(16 + 5000 + sBloc2.size()) + " " + sBloc2 + "\n");

    CFichierLecture cl(Avec());
    ASSERT_TRUE(cl._bSetCheminFichier(Large(m_sDir).c_str(), L"j.rpa"));
    ASSERT_TRUE(cl._bOuvre());
    CKVBuffer clEntete;
    ASSERT_TRUE(cl._bChargeLBuffer(clEntete));
    EXPECT_EQ(clEntete.nGetSize(), 12u);
    // Loading leaves the buffer's read position at its start, so the fields come out in the order
    // they were written.
    EXPECT_EQ(clEntete.nGetOffset(), 0u);
    uint64_t nOffset = 0;
    uint32_t nLongueur = 0;
    clEntete >> nOffset >> nLongueur;
    CKVBuffer clBloc;
    // Blocks in any order.
    ASSERT_TRUE(cl.bLecture(static_cast<int64_t>(nOffset), nLongueur, clBloc));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(clBloc.pbyGetData()), clBloc.nGetSize()), sBloc2);
    // The same buffer is reused. Its size must be 5000 and not 5013, which shows that a read
    // replaces the earlier content.
    ASSERT_TRUE(cl.bLecture(nOffset1, 5000, clBloc));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(clBloc.pbyGetData()), clBloc.nGetSize()), sBloc1);
}

TEST_F(FichierRPLTest, CipheredBlockIsWrittenCodedAndDecodedByTheReader) {
    const std::string sClair = "enregistrement confidentiel du journal";
    int64_t nDebut = 0, nFin = 0;
    {
        CFichierEcriture cl(Avec());
        ASSERT_TRUE(cl._bSetCheminFichier(Large(m_sDir).c_str(), L"c.rpa"));
        ASSERT_TRUE(cl._bCree());
        CKVBuffer clEntete;
        clEntete << static_cast<uint32_t>(0);
        ASSERT_TRUE(cl._bEcritLBuffer(clEntete));
        // The reader below must use the same method and password as this buffer, since nothing
        // else in the test passes them on.
        CKVBuffer clBloc(CKVBuffer::eBUFFER_CRYPTMETHOD_HOMEMADE, CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 4096,
                         L"mot de passe");
        clBloc.Set(sClair.data(), sClair.size());
        clBloc.__CodeBuffer();
        // Blocks are stored without a length of their own, so the positions before and after the
        // write are kept to tell the reader where the block starts and how long it is.
        nDebut = cl.pclGetFichier()->oGetOffset();
        ASSERT_TRUE(cl.bEcriture(static_cast<uint32_t>(clBloc.nGetSize()), clBloc));
        nFin = cl.pclGetFichier()->oGetOffset();
        ASSERT_TRUE(cl.bFerme());
    }
    // On disk the block is not the plain text.
    EXPECT_EQ(Lit("c.rpa").find("confidentiel"), std::string::npos);
    CFichierLecture cl(Avec());
    ASSERT_TRUE(cl._bSetCheminFichier(Large(m_sDir).c_str(), L"c.rpa"));
    ASSERT_TRUE(cl._bOuvre());
    CKVBuffer clBloc(CKVBuffer::eBUFFER_CRYPTMETHOD_HOMEMADE, CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 4096,
                     L"mot de passe");
    ASSERT_TRUE(cl.bLecture(nDebut, static_cast<uint32_t>(nFin - nDebut), clBloc));
    // bLecture delivers the bytes as stored; decoding is a separate step on the buffer, and the
    // text can be compared only after it.
    ASSERT_TRUE(clBloc.__UncodeBuffer());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(clBloc.pbyGetData()), clBloc.nGetSize()), sClair);
}

// Closing a writer whose held bytes cannot be written (the process's
// file-size limit, SIGXFSZ ignored) reports 180322 and keeps the file open
// with its bytes, so that a later close completes it.
TEST_F(FichierRPLTest, CloseThatCannotWriteTheHeldBytesIsReported) {
    rlimit stAvant{};
    getrlimit(RLIMIT_FSIZE, &stAvant);
    // The default action of this signal ends the process; when it is ignored, the write past the
    // limit fails with an error instead.
    const sighandler_t pfnAvant = signal(SIGXFSZ, SIG_IGN);
    const std::string sBloc(3000, 'b');
    CFichierEcriture cl(Avec());
    ASSERT_TRUE(cl._bSetCheminFichier(Large(m_sDir).c_str(), L"f.rpa"));
    ASSERT_TRUE(cl._bCree());
    CKVBuffer clEntete;
    clEntete << static_cast<uint32_t>(7);
    ASSERT_TRUE(cl._bEcritLBuffer(clEntete));
    ASSERT_TRUE(cl.bEcriture(static_cast<uint32_t>(sBloc.size()), sBloc.data()));
    rlimit st = stAvant;
    // Only the soft limit is lowered, so the process can raise it again without privileges. The
    // file needs 4 + 4 + 3000 = 3008 bytes and cannot fit in 1000.
    st.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &st);
    Efface();
    // The results are kept in variables and checked only after the limit and the signal handler
    // are restored. Both apply to the whole process, and an assertion that returned early would
    // leave them changed for later tests.
    const bool bFerme = cl.bFerme();
    const bool bOuvert = cl.pclGetFichier()->bIsOpen();
    const unsigned nErreur = nCode();
    setrlimit(RLIMIT_FSIZE, &stAvant);
    signal(SIGXFSZ, pfnAvant);
    EXPECT_FALSE(bFerme);
    EXPECT_TRUE(bOuvert);
    EXPECT_EQ(nErreur, 180322u);
    ASSERT_TRUE(cl.bFerme());
    EXPECT_EQ(Taille("f.rpa"), 4 + 4 + 3000);
    EXPECT_EQ(Lit("f.rpa").substr(8), sBloc);
}

TEST_F(FichierRPLTest, ALongerFinalHeaderWouldOverwriteTheBlocks) {
    CFichierEcriture cl(Avec());
    ASSERT_TRUE(cl._bSetCheminFichier(Large(m_sDir).c_str(), L"j.rpa"));
    ASSERT_TRUE(cl._bCree());
    CKVBuffer clEntete;
    clEntete << static_cast<uint32_t>(1);
    ASSERT_TRUE(cl._bEcritLBuffer(clEntete));
    // Before any block, the header may still change length.
    clEntete << static_cast<uint32_t>(2);
    ASSERT_TRUE(cl._bEcritLBuffer(clEntete));
    ASSERT_TRUE(cl.bEcriture(4, "BLOC"));
    // The buffer grows with each value, so this header is 12 bytes long and would end at 4 + 12 =
    // 16. The block occupies bytes 12 to 15, right after the 8-byte header, so the write is
    // refused.
    clEntete << static_cast<uint32_t>(3);
    EXPECT_FALSE(cl._bEcritLBuffer(clEntete));
    EXPECT_EQ(nCode(), 180322u);
    // A header of the same length, or shorter, is written.
    clEntete.SetSize(8);
    EXPECT_TRUE(cl._bEcritLBuffer(clEntete));
    ASSERT_TRUE(cl.bFerme());
    EXPECT_EQ(Lit("j.rpa").substr(12), "BLOC");
}

TEST_F(FichierRPLTest, HeaderLengthIsCheckedAgainstTheFile) {
    struct {
        std::string sFichier;
        bool bOk;
        unsigned nErreur;
        const wchar_t* pszTag;
    } const cas[] = {
        {Entete(6, "abcdef"), true, 0, L""},          // exactly size - 4
        {Entete(7, "abcdef"), false, 180034, L"FLE179"},
        {Entete(0xFFFFFFFFu, "abcdef"), false, 180034, L"FLE179"},
        {Entete(0, ""), true, 0, L""},
        {"ab", false, 180321, L"FLE154"},              // the length itself is cut
    };
    // The announced length may be at most the file size minus 4. Adding 4 to 0xFFFFFFFF in 32 bits
    // would wrap to 3 and look acceptable, which is why that value is among the cases.
    for (const auto& c : cas) {
        Ecrit("h.syn", c.sFichier);
        CFichierLecture cl(Avec());
        Efface();
        ASSERT_TRUE(cl._bSetCheminFichier(Large(m_sDir).c_str(), L"h.syn"));
        ASSERT_TRUE(cl._bOuvre());
        CKVBuffer clBuffer;
        // Earlier content shows both outcomes: a refused load leaves it alone, and an accepted one
        // replaces it, even with a header of length 0.
        clBuffer.Set("ancien", 6);
        EXPECT_EQ(cl._bChargeLBuffer(clBuffer), c.bOk) << c.sFichier.size();
        EXPECT_EQ(nCode(), c.nErreur);
        if (c.pszTag[0]) EXPECT_NE(sDebug().find(c.pszTag), std::wstring::npos);
        const std::string sLu(reinterpret_cast<const char*>(clBuffer.pbyGetData()), clBuffer.nGetSize());
        // Refused before anything is read into the buffer.
        EXPECT_EQ(sLu, c.bOk ? c.sFichier.substr(4) : "ancien");
    }
}

TEST_F(FichierRPLTest, BlocksMustLieInsideTheFile) {
    Ecrit("b.rpa", Entete(0, std::string(96, 'x')));  // 100 bytes
    CFichierLecture cl(Avec());
    ASSERT_TRUE(cl._bSetCheminFichier(Large(m_sDir).c_str(), L"b.rpa"));
    CKVBuffer clBloc;
    // Not open yet.
    EXPECT_FALSE(cl.bLecture(0, 1, clBloc));
    EXPECT_EQ(nCode(), 180023u);
    ASSERT_TRUE(cl._bOuvre());
    // A block is accepted when its offset is not negative and its end does not pass 100. An empty
    // block may start at 100 but not at 101. Offset -1 with length 1 ends at 0, so checking the
    // end alone would let it through, and INT64_MAX + 1 would overflow a signed sum.
    struct {
        int64_t nOffset;
        uint32_t nLongueur;
        bool bOk;
    } const cas[] = {{90, 10, true}, {90, 11, false}, {100, 0, true}, {101, 0, false}, {0, 0xFFFFFFFFu, false},
                     {-1, 1, false}, {INT64_MAX, 1, false}};
    for (const auto& c : cas) {
        Efface();
        EXPECT_EQ(cl.bLecture(c.nOffset, c.nLongueur, clBloc), c.bOk) << c.nOffset << "+" << c.nLongueur;
        EXPECT_EQ(nCode(), c.bOk ? 0u : 180069u);
    }
    // The error tells the path, the file size and the required end.
    Efface();
    EXPECT_FALSE(cl.bLecture(90, 11, clBloc));
    EXPECT_NE(sDebug().find(L"FLE41"), std::wstring::npos);
    EXPECT_NE(sDebug().find(L"size=<100> required end=<101>"), std::wstring::npos) << sDebug();
    EXPECT_NE(sDebug().find(cl.pszGetChemin()), std::wstring::npos);
    // A negative size from the caller.
    EXPECT_FALSE(cl.bVerifieTailleFichierPourLecture(-1, 0, 0));
    // A negative size has its own code, distinct from the 180069 of a block outside the file. It
    // replaces the earlier error without a reset in between.
    EXPECT_EQ(nCode(), 180068u);
}

TEST_F(FichierRPLTest, OpenAndCreateFailures) {
    CFichierLecture clL(Avec());
    // Without a path, opening fails with the same code as for a file that does not exist.
    EXPECT_FALSE(clL._bOuvre());
    EXPECT_EQ(nCode(), 180323u);
    ASSERT_TRUE(clL._bSetCheminFichier(Large(m_sDir).c_str(), L"absent.syn"));
    EXPECT_FALSE(clL._bOuvre());
    EXPECT_EQ(nCode(), 180323u);
    EXPECT_NE(sDebug().find(L"FLE115"), std::wstring::npos);
    CKVBuffer cl;
    EXPECT_FALSE(clL._bChargeLBuffer(cl));
    EXPECT_EQ(nCode(), 180023u);

    CFichierEcriture clE(Avec());
    EXPECT_FALSE(clE._bCree());
    EXPECT_EQ(nCode(), 180324u);
    // Asking whether writing is possible also records an error when the answer is no.
    EXPECT_FALSE(clE.bEcriturePossible());
    EXPECT_EQ(nCode(), 180023u);
    EXPECT_FALSE(clE._bEcritLBuffer(cl));
    EXPECT_EQ(nCode(), 180023u);
    // Setting the path succeeds although its directory does not exist; the failure appears only at
    // creation, which does not make the missing directory.
    ASSERT_TRUE(clE._bSetCheminFichier(Large(m_sDir).c_str(), L"absent/j.rpa"));
    EXPECT_FALSE(clE._bCree());
    EXPECT_EQ(nCode(), 180324u);
    EXPECT_NE(sDebug().find(L"FLE134"), std::wstring::npos);
}

}  // namespace
