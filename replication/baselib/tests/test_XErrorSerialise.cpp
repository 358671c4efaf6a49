// The serialised form of an error: round trips of a whole tree, the byte
// layout read by an independent reader (python3's struct over the bytes),
// version checks, and damaged or hostile bytes (absurd counts, sections
// beyond the data, nesting beyond 64 levels, every truncation).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/errors/XError.h"
#include "base/serial/KVBufferMark.h"
#include "base/testing/PeerTool.h"
#include "replication/baselib/tests/DossierRPL.h"

namespace {

std::string Octets(CKVBufferMark& cl) {
    return std::string(reinterpret_cast<const char*>(cl.pbyGetData()), cl.nGetSize());
}

void Charge(CKVBufferMark& cl, const std::string& s) { cl.SetAll(s.data(), s.size()); }

// An error that fills every field of the form.
void Remplit(CXError& e, const wchar_t* pszPrefixe, int n) {
    e.SetErrorLevel(ERRORLEVEL_FATALE);
    e.SetUserErrorCode(180000u + static_cast<unsigned>(n));
    e.AddUserMessage((std::wstring(pszPrefixe) + L" utilisateur é").c_str());
    e.AddDebugMessageNoFormat((std::wstring(pszPrefixe) + L" debug").c_str());
    e.SetFunctionName(L"HSynchroniseReplica", static_cast<unsigned char>(n + 1));
    e.InitModName(L"KVRPL");
    e.InitModVersion(L"25.0.231.0");
    e.SetDetailId(77u + static_cast<unsigned>(n));
    e.AddErrorId(180034);
    e.AddErrorId(180069);
    const int64_t nRec = 0x123456789ALL + n;
    e.AddInfo(EIT_RECNUM, &nRec);
    const int32_t nCnx = 5;
    e.AddInfo(EIT_HCNXID, &nCnx);
    e.AddInfo(EIT_PATHFIC, L"/donnees/client.fic");
    const int32_t nBase = -3;
    e.AddInfo(EIT_BASECODE, &nBase);
    e.SetSystemErrorMessage(28, L"No space left on device");
    e.SetVMContext(L"Traitement", (std::wstring(L"objet ") + pszPrefixe).c_str(), 0, 0,
                   static_cast<unsigned short>(300 + n), L"");
    e.SetUserErrorCode55(550u + static_cast<unsigned>(n));
}

void Compare(const CXError& a, const CXError& b) {
    EXPECT_EQ(a.eGetErrorLevel(), b.eGetErrorLevel());
    EXPECT_EQ(a.nGetUserErrorCode(), b.nGetUserErrorCode());
    EXPECT_STREQ(a.pszGetUserMessage(), b.pszGetUserMessage());
    EXPECT_STREQ(a.pszGetDebugMessage(), b.pszGetDebugMessage());
    EXPECT_STREQ(a.pszGetFunctionName(), b.pszGetFunctionName());
    EXPECT_STREQ(a.pszGetModName(), b.pszGetModName());
    EXPECT_STREQ(a.pszGetModVersion(), b.pszGetModVersion());
    EXPECT_EQ(a.nGetFunctionSyntax(), b.nGetFunctionSyntax());
    EXPECT_EQ(a.nGetDetailId(), b.nGetDetailId());
    ASSERT_EQ(a.nNumErrorId(), b.nNumErrorId());
    for (int i = 0; i < a.nNumErrorId(); ++i) EXPECT_EQ(a.nGetErrorId(i), b.nGetErrorId(i));
    EXPECT_EQ(a.dwGetSystemErrorCode(), b.dwGetSystemErrorCode());
    EXPECT_STREQ(a.pszGetSystemErrorMessage(), b.pszGetSystemErrorMessage());
    EXPECT_STREQ(a.pszGetTraitmentCaption(), b.pszGetTraitmentCaption());
    EXPECT_EQ(a.wGetTraitmentLine(), b.wGetTraitmentLine());
    EXPECT_STREQ(a.pszGetObjectName(), b.pszGetObjectName());
    EXPECT_EQ(a.nGetUserErrorCode55(), b.nGetUserErrorCode55());
    ASSERT_EQ(a.nGetNbSubError(), b.nGetNbSubError());
    for (int i = 0; i < a.nGetNbSubError(); ++i) Compare(*a.pclGetSubError(i), *b.pclGetSubError(i));
}

TEST(ErreurSerialisee, TreeRoundTrips) {
    CXError clRacine(nullptr), clFille(nullptr), clPetiteFille(nullptr), clSoeur(nullptr);
    Remplit(clRacine, L"racine", 0);
    Remplit(clFille, L"fille", 1);
    Remplit(clPetiteFille, L"petite-fille", 2);
    Remplit(clSoeur, L"soeur", 3);
    clFille.AddSubErrorNoUserMessage(&clPetiteFille);
    clRacine.AddSubErrorNoUserMessage(&clFille);
    clRacine.AddSubErrorNoUserMessage(&clSoeur);

    CKVBufferMark cl;
    clRacine.Serialise(cl);
    cl.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CXError clLu(nullptr);
    ASSERT_TRUE(clLu.bDeserialise(cl));
    EXPECT_EQ(cl.nGetOffset(), cl.nGetSize());
    // The info type without a stored value (37) is gone; type 12 keeps its
    // eight bytes; the others follow in their order.
    Compare(clRacine, clLu);
    // (SetVMContext added types 41 and 42.)
    ASSERT_EQ(clLu.nNumInfo(), 5);
    eERRORINFOTYPE eType;
    int64_t nRec = 0;
    const void* pValeur = &nRec;
    ASSERT_TRUE(clLu.GetInfo(0, &eType, &pValeur));
    EXPECT_EQ(eType, EIT_RECNUM);
    EXPECT_EQ(nRec, 0x123456789ALL);
    EXPECT_FALSE(clLu.bHasInfo(EIT_HCNXID));
    ASSERT_TRUE(clLu.GetInfo(1, &eType, &pValeur));
    EXPECT_EQ(eType, EIT_PATHFIC);
    EXPECT_STREQ(static_cast<const wchar_t*>(pValeur), L"/donnees/client.fic");
    ASSERT_EQ(clLu.pclGetSubError(0)->nGetNbSubError(), 1);
    EXPECT_STREQ(clLu.pclGetSubError(0)->pclGetSubError(0)->pszGetObjectName(), L"objet petite-fille");
    // Written again, the same bytes.
    CKVBufferMark cl2;
    clLu.Serialise(cl2);
    const std::string s1 = Octets(cl);
    // Type 37 (its section: length and type) is not written back: 8 bytes
    // less for each of the four errors.
    EXPECT_EQ(Octets(cl2).size() + 4 * 8, s1.size());
}

TEST(ErreurSerialisee, LayoutReadByAnIndependentReader) {
    CXError clRacine(nullptr), clFille(nullptr);
    Remplit(clRacine, L"racine", 0);
    Remplit(clFille, L"fille", 1);
    clRacine.AddSubErrorNoUserMessage(&clFille);
    CKVBufferMark cl;
    clRacine.Serialise(cl);
    std::string sSortie;
    ASSERT_TRUE(bPeerCommandeSurFichier(
        "/usr/bin/python3 -c '\n"
        "import struct, sys\n"
        "d = open(sys.argv[1], \"rb\").read()\n"
        "p = 0\n"
        "def u(f):\n"
        "    global p\n"
        "    v = struct.unpack_from(\"<\" + f, d, p)[0]; p += struct.calcsize(f); return v\n"
        "def s():\n"
        "    global p\n"
        "    if d[p] == 0:\n"
        "        p += 1; return \"\"\n"
        "    assert u(\"I\") == 0xF188CEFF\n"
        "    n = u(\"I\") - 13; t = d[p:p + n].decode(\"utf-8\"); p += n\n"
        "    assert d[p] == 0; p += 1\n"
        "    assert u(\"I\") == 0xE198EDFE\n"
        "    return t\n"
        "def erreur(out):\n"
        "    global p\n"
        "    assert (u(\"I\"), u(\"I\"), u(\"I\")) == (12, 1, 1)\n"
        "    out.append(\"%d %d\" % (u(\"I\"), u(\"I\")))\n"
        "    out += [s() for _ in range(5)]\n"
        "    out.append(\"%d %d\" % (u(\"B\"), u(\"I\")))\n"
        "    for _ in range(u(\"I\")):\n"
        "        fin = p + u(\"I\"); out.append(\"id %d\" % u(\"I\")); assert p == fin\n"
        "    for _ in range(u(\"I\")):\n"
        "        fin = p + u(\"I\")\n"
        "        if p < fin:\n"
        "            t = u(\"I\")\n"
        "            v = (u(\"q\") if t == 12 else u(\"i\") if t in (15, 16, 17, 30, 41, 42)\n"
        "                 else \"\" if t in (37,) else s())\n"
        "            out.append(\"info %d %s\" % (t, v))\n"
        "        assert p == fin\n"
        "    out.append(\"%d\" % u(\"i\")); out += [s(), s()]\n"
        "    out.append(\"%d %d\" % (u(\"H\"), u(\"H\")))\n"
        "    for _ in range(u(\"I\")):\n"
        "        fin = p + u(\"I\"); erreur(out); assert p == fin\n"
        "    out += [s(), s()]; out.append(\"%d\" % u(\"I\"))\n"
        "o = []\n"
        "erreur(o)\n"
        "assert p == len(d)\n"
        "print(\"|\".join(o))\n"
        "'",
        Octets(cl), sSortie));
    std::string sAttendu;
    for (const char* psz :
         {"3 180000", "racine utilisateur é", "racine debug", "HSynchroniseReplica", "KVRPL", "25.0.231.0", "1 77",
          "id 180034", "id 180069", "info 12 78187493530", "info 37 ", "info 8 /donnees/client.fic", "info 15 -3",
          "info 41 0", "info 42 0", "28", "No space left on device", "Traitement", "300 0",
          // the sub-error, in its section
          "3 180001", "fille utilisateur é", "fille debug", "HSynchroniseReplica", "KVRPL", "25.0.231.0", "2 78",
          "id 180034", "id 180069", "info 12 78187493531", "info 37 ", "info 8 /donnees/client.fic", "info 15 -3",
          "info 41 0", "info 42 0", "28", "No space left on device", "Traitement", "301 0", "objet fille", "", "551",
          // the rest of the outermost error
          "objet racine", "", "550"}) {
        if (!sAttendu.empty()) sAttendu += "|";
        sAttendu += psz;
    }
    EXPECT_EQ(sSortie, sAttendu + "\n");
}

TEST(ErreurSerialisee, EmptyErrorForm) {
    CXError cl(nullptr);
    CKVBufferMark clBuf;
    cl.Serialise(clBuf);
    // Header, level and code, five empty strings, syntax, detail id, n = 0,
    // m = 0, system code, two empty strings, line and reserved, k = 0, two
    // empty strings and the second code.
    EXPECT_EQ(clBuf.nGetSize(), 12u + 8 + 5 + 1 + 4 + 4 + 4 + 4 + 2 + 2 + 2 + 4 + 2 + 4);
    clBuf.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CXError clLu(nullptr);
    ASSERT_TRUE(clLu.bDeserialise(clBuf));
    EXPECT_FALSE(clLu.bEstErreur());
    EXPECT_EQ(clLu.pszGetDebugMessage(), nullptr);
}

TEST(ErreurSerialisee, ReaderVersions) {
    CXError clSource(nullptr);
    Remplit(clSource, L"v", 0);
    CKVBufferMark cl;
    clSource.Serialise(cl);
    const std::string s = Octets(cl);
    struct {
        uint32_t nTaille, nVersion, nLecteurMin;
        bool bLu;
    } const cas[] = {{12, 1, 1, true}, {12, 2, 1, true}, {12, 1, 2, false}, {12, 0, 0, false},
                     {11, 1, 1, false}, {20, 1, 1, true}};
    for (const auto& c : cas) {
        std::string sCas = s;
        std::memcpy(sCas.data(), &c.nTaille, 4);
        std::memcpy(sCas.data() + 4, &c.nVersion, 4);
        std::memcpy(sCas.data() + 8, &c.nLecteurMin, 4);
        // A longer header carries bytes the reader skips.
        if (c.nTaille > 12) sCas.insert(12, std::string(c.nTaille - 12, '\x55'));
        CKVBufferMark clCas;
        Charge(clCas, sCas);
        CXError clLu(nullptr);
        EXPECT_EQ(clLu.bDeserialise(clCas), c.bLu) << c.nTaille << " " << c.nVersion << " " << c.nLecteurMin;
        if (c.bLu) EXPECT_STREQ(clLu.pszGetObjectName(), L"objet v");
    }
}

TEST(ErreurSerialisee, ReadingReplacesTheOldContent) {
    CXError clVide(nullptr);
    CKVBufferMark cl;
    clVide.Serialise(cl);
    CXError clLu(nullptr);
    Remplit(clLu, L"ancien", 0);
    CXError clSous(nullptr);
    clLu.AddSubError(&clSous);
    cl.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    ASSERT_TRUE(clLu.bDeserialise(cl));
    EXPECT_STREQ(clLu.pszGetUserMessage(), L"");
    EXPECT_EQ(clLu.pszGetDebugMessage(), nullptr);
    EXPECT_EQ(clLu.nNumErrorId(), 0);
    EXPECT_EQ(clLu.nNumInfo(), 0);
    EXPECT_EQ(clLu.nGetNbSubError(), 0);
    EXPECT_EQ(clLu.nGetUserErrorCode55(), 0u);
}

// An error nested n levels deep (n sub-error sections in a chain).
std::string Imbrique(int n) {
    CXError clFeuille(nullptr);
    clFeuille.SetUserErrorCode(1);
    CKVBufferMark cl;
    clFeuille.Serialise(cl);
    std::string s = Octets(cl);
    for (int i = 0; i < n; ++i) {
        CXError clParent(nullptr);
        CKVBufferMark clP;
        clParent.Serialise(clP);
        std::string sP = Octets(clP);
        // k = 1, then the child's section, in place of k = 0.
        const size_t nK = sP.size() - (2 + 4) - 4;
        uint32_t nUn = 1, nLong = static_cast<uint32_t>(s.size() + 4);
        std::string sSection(reinterpret_cast<const char*>(&nLong), 4);
        sP.replace(nK, 4, std::string(reinterpret_cast<const char*>(&nUn), 4) + sSection + s);
        s = sP;
    }
    return s;
}

TEST(ErreurSerialisee, NestingIsBounded) {
    struct {
        int nNiveaux;
        bool bLu;
    } const cas[] = {{1, true}, {64, true}, {65, false}, {200, false}};
    for (const auto& c : cas) {
        CKVBufferMark cl;
        Charge(cl, Imbrique(c.nNiveaux));
        CXError clLu(nullptr);
        EXPECT_EQ(clLu.bDeserialise(cl), c.bLu) << c.nNiveaux;
    }
}

TEST(ErreurSerialisee, DamagedBytesAreRefused) {
    CXError clSource(nullptr), clFille(nullptr);
    Remplit(clSource, L"d", 0);
    Remplit(clFille, L"f", 1);
    clSource.AddSubErrorNoUserMessage(&clFille);
    CKVBufferMark cl;
    clSource.Serialise(cl);
    const std::string s = Octets(cl);
    // Every truncation is read without going beyond the data (the
    // sanitizer watches), and fails. Only the outermost error's last
    // strings are exempt: a string read in the automatic form falls back to
    // the 8-bit form, which may take a cut marked string for a shorter text.
    const size_t nQueue = 13 + std::strlen("objet d") + 1 + 4;
    for (size_t n = 0; n < s.size(); ++n) {
        CKVBufferMark clCas;
        Charge(clCas, s.substr(0, n));
        CXError clLu(nullptr);
        const bool bLu = clLu.bDeserialise(clCas);
        if (n < s.size() - nQueue) EXPECT_FALSE(bLu) << n;
        EXPECT_LE(clCas.nGetOffset(), clCas.nGetSize());
    }
    // Absurd counts and section lengths at the count of error ids (after
    // the header, level, code, five strings, syntax and detail id).
    CKVBufferMark clPos;
    Charge(clPos, s);
    clPos.Seek(20, CKVBuffer::eBUFFER_SEEK_DEBUT);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(clPos.bSeekString(CKVBuffer::EMTS_AUTOMATIQUE));
    const size_t nCompte = clPos.nGetOffset() + 1 + 4;
    for (uint32_t nFaux : {0xFFFFFFFFu, 0x40000000u, 100000u}) {
        std::string sCas = s;
        std::memcpy(sCas.data() + nCompte, &nFaux, 4);
        CKVBufferMark clCas;
        Charge(clCas, sCas);
        CXError clLu(nullptr);
        EXPECT_FALSE(clLu.bDeserialise(clCas)) << nFaux;
        // The section length of the first id.
        sCas = s;
        std::memcpy(sCas.data() + nCompte + 4, &nFaux, 4);
        Charge(clCas, sCas);
        EXPECT_FALSE(clLu.bDeserialise(clCas)) << nFaux;
    }
}

}  // namespace
