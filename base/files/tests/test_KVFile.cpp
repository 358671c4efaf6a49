// Product file headers (binary and text forms) and the kind predicates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/errors/XError.h"
#include "base/files/KVFile.h"
#include "base/files/KVFileBinary.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"

namespace {

using S = IXStream;

// Gives each test its own directory on top of the shared services. The services start before the
// directory is made and stop after it is removed.
class KVFileTest : public CFixtureServices {
protected:
    void SetUp() override {
        CFixtureServices::SetUp();
        // An array and not a pointer to the literal, because mkdtemp writes the chosen name over
        // the six X characters.
        char szModele[] = "/tmp/kvprodXXXXXX";
        ASSERT_NE(mkdtemp(szModele), nullptr);
        m_sDir = szModele;
    }
    void TearDown() override {
        std::filesystem::remove_all(m_sDir);
        CFixtureServices::TearDown();
    }
    std::string Chemin(const char* psz) const { return m_sDir + "/" + psz; }
    std::wstring W(const char* psz) const {
        const std::string s = Chemin(psz);
        return std::wstring(s.begin(), s.end());
    }
    // The temporary stream is destroyed at the end of the statement, so the file is complete and
    // closed before the test opens it.
    void Ecrit(const char* psz, const std::string& s) const { std::ofstream(Chemin(psz), std::ios::binary) << s; }
    // Builds the 20-byte binary header: 4 bytes of tag, 4 of header size, 4 of kind, then 8 fixed
    // bytes. dwTaille is only written, not applied: a test that announces 32 must add the extra
    // bytes itself.
    static std::string Entete(uint32_t dwTaille, uint32_t dwId) {
        // The length is given because the tag ends with a zero byte, which a plain literal would
        // lose.
        std::string s("ZTA\0", 4);
        // Copied in the machine's byte order; the file format is little-endian, so this holds on a
        // little-endian machine.
        s.append(reinterpret_cast<char*>(&dwTaille), 4);
        s.append(reinterpret_cast<char*>(&dwId), 4);
        s += std::string("\0\0\x19\x03\x05\0\0\0", 8);  // 25.0, product 3, format 5
        return s;
    }
    std::string m_sDir;
};

TEST_F(KVFileTest, HeaderWrittenAndReadBack) {
    {
        // The inner block destroys f, and so closes the file, before python3 reads it.
        CKVFileBinary f(0x20001);
        ASSERT_TRUE(f.bOpen(W("a.kvw").c_str(), 5, S::eACCESS_READWRITE, S::eSHARE_NOLOCK, S::eCREATE_CREATE,
                            S::eFLAG_NONE));
        EXPECT_EQ(f.dwGetIdFichier(), 2u);  // 0x20001 is written as 2
    }
    std::string out;
    // The "<" removes padding, so the fields add up to 4+4+4+2+1+1+2+2 = 20. Since unpack demands
    // that exact length, the file must hold the header and nothing else.
    ASSERT_TRUE(bPeerPython("import struct,sys\nprint(struct.unpack('<4sIIHBBHH', open(sys.argv[1],'rb').read()))",
                            Chemin("a.kvw"), out));
    EXPECT_EQ(out, "(b'ZTA\\x00', 20, 2, 0, 25, 0, 5, 0)\n");
    // Creation value 0x40 on an existing file reads the header.
    CKVFileBinary f(0);
    // The file already exists, so the 9 passed here is not used: the format read back is the 5 in
    // the header. An expected kind of 0 accepts whichever kind the file has.
    ASSERT_TRUE(f.bOpen(W("a.kvw").c_str(), 9, S::eACCESS_READWRITE, S::eSHARE_NOLOCK, S::eCREATE_OPEN_ALWAYS,
                        S::eFLAG_NONE));
    EXPECT_EQ(f.wGetFormat(), 5);
    EXPECT_EQ(f.dwGetIdFichier(), 2u);
}

TEST_F(KVFileTest, HeaderChecks) {
    struct Cas {
        std::string sFichier;
        // Kind given to the constructor, which the file's own kind must suit; 0 accepts any.
        uint32_t dwAttendu;
        unsigned nErreur;  // 0: opens
        // Where reading starts after a successful open: just past the header, at the size the
        // header itself announces.
        int64_t oPosition;
    } tabCas[] = {
        {Entete(20, 7) + "x", 7, 0, 20},
        {Entete(32, 7) + std::string(13, 'x'), 7, 0, 32},
        {Entete(19, 7), 7, 28011, 0},
        {Entete(20, 8), 7, 28259, 0},
        {Entete(20, 8), 0, 0, 20},
        {Entete(20, 259), 0x20001, 0, 20},
        {"ZTB" + Entete(20, 7).substr(3), 7, 28555, 0},
    };
    // In the second case the header announces 32 and the file has 20 + 13 = 33 bytes, so the
    // position is 32 and one byte of content remains. A size of 19 is below the fixed part and is
    // refused. Kind 259 is accepted where 0x20001 is expected, although the numbers differ.
    for (const Cas& c : tabCas) {
        Ecrit("h", c.sFichier);
        CKVFileBinary f(c.dwAttendu);
        const bool b = f.bOpen(W("h").c_str(), 0, S::eACCESS_READ, S::eSHARE_NOLOCK, S::eCREATE_OPEN, S::eFLAG_NONE);
        EXPECT_EQ(b, c.nErreur == 0) << c.nErreur;
        if (b) EXPECT_EQ(f.oGetOffset(), c.oPosition);
        else EXPECT_EQ(f.pclGetXError()->nGetErrorId(0), c.nErreur);
        // The kind reported is the one in the file, not the one asked for.
        if (b && c.dwAttendu == 0x20001) EXPECT_EQ(f.dwGetIdFichier(), 259u);
    }
    // A plain text file: bTryOpen succeeds with kind 0 at position 0.
    Ecrit("t.txt", "just some text, longer than twenty bytes");
    CKVFileBinary f(7);
    ASSERT_TRUE(f.bTryOpen(W("t.txt").c_str(), 1, S::eSHARE_NOLOCK));
    EXPECT_EQ(f.dwGetIdFichier(), 0u);
    EXPECT_EQ(f.oGetOffset(), 0);
    // Filled with ones so that the zeros expected below must come from the call.
    CKVFile::STInfoFichier st{1, 1, 1, CKVFile::eFORMAT_BINAIRE};
    ASSERT_TRUE(CKVFile::bGetInfoFichierKV(&st, W("t.txt").c_str()));
    EXPECT_EQ(st.eFormat, CKVFile::eFORMAT_INCONNU);
    EXPECT_EQ(st.dwIdFichier, 0u);
    EXPECT_FALSE(CKVFile::bGetInfoFichierKV(&st, W("absent").c_str()));
    // 0x70002 in an "FTX" file.
    Ecrit("x.FTX", Entete(20, 0x70002));
    // The extension changes the answer: the same header kind gives 0x70006 in an "FTX" file and
    // stays 0x70002 in a "kvt" file.
    EXPECT_EQ(CKVFile::dwIdFichierInconnu(W("x.FTX").c_str()), 0x70006u);
    Ecrit("x.kvt", Entete(20, 0x70002));
    EXPECT_EQ(CKVFile::dwIdFichierInconnu(W("x.kvt").c_str()), 0x70002u);
    EXPECT_EQ(CKVFileBinary::byGetCodeProduit(W("x.kvt").c_str()), 3);
}

TEST_F(KVFileTest, TextHeaders) {
    // Mixes CR LF with LF alone and puts a comment between two properties; neither may disturb the
    // reading.
    const std::string sCorps =
        " name : \"Fen\\Lx\\t\\\"q\\\"\"\r\n # comment\n major_version : 25\n minor_version : 3\n type : 2\n"
        " description : une description\n";
    struct Cas {
        std::string sTexte;
        bool bOk;
        int nSousType;
    } tabCas[] = {
        {"# head\ninfo :\n" + sCorps + " subtype : 4\nrest\n", true, 4},
        {"info :\r\n" + sCorps + " subtype : 4\n", true, 0},  // on the very last line
        {"info :\n" + sCorps, true, 0},
        {"info :\n" + sCorps.substr(0, sCorps.find(" description")) + "\n\n\n\n\n\n\n\n\n\n\n\n", false, 0},
        {"info :\n name : x\n", false, 0},
        {"infos:\n" + sCorps, false, 0},
    };
    for (const Cas& c : tabCas) {
        CKVFile::STInfoFichierTexte st;
        EXPECT_EQ(CKVFile::bGetInfoFichierKVTexte(&st, c.sTexte.data(), c.sTexte.size()), c.bOk) << c.sTexte;
        // After a refusal the structure's content is not part of the contract, so it is not looked
        // at.
        if (!c.bOk) continue;
        // The quoted name is decoded: \L becomes U+2028, \t a tab, and \" a quote that does not
        // end the value. The description has no quotes and is taken as it stands.
        EXPECT_EQ(Txt(st.sNom), L"Fen\u2028x\t\"q\"");
        EXPECT_EQ(Txt(st.sDescription), L"une description");
        EXPECT_EQ(st.byVersionMajeure, 25);
        EXPECT_EQ(st.wVersionMineure, 3);
        EXPECT_EQ(st.dwIdFichier, 2u);
        // A subtype of 0 means none was found: absent, or standing on the last line of the text,
        // as in the second case.
        EXPECT_EQ(st.nSousType, c.nSousType);
    }
    struct Valeur {
        const char* psz;
        bool bOk;
        const wchar_t* pszAttendu;
    } tabValeurs[] = {
        {"bare \xC3\xA9t\xC3\xA9", true, L"bare \u00e9t\u00e9"},
        {"\"\\a\\b\\e\\f\\n\\r\\v\\N\\_\\P\\/\\\\\\ \"", true, L"\a\b\x1b\f\n\r\v\u0085\u00a0\u2029/\\ "},
        {"\"open", true, L"open"},
        {"\"\\x41\"", false, nullptr},
        {"\"\\q\"", false, nullptr},
    };
    // Without quotes the bytes are read as UTF-8, so C3 A9 gives one character. Inside quotes a
    // known escape gives one character, such as \N for U+0085; an unknown letter, \x or \q,
    // refuses the whole value. A missing closing quote is accepted.
    for (const Valeur& v : tabValeurs) {
        CXYString<wchar_t> s;
        EXPECT_EQ(CKVFile::bCXStringFromPropUTF8(s, v.psz, strlen(v.psz)), v.bOk) << v.psz;
        if (v.bOk) EXPECT_EQ(Txt(s), v.pszAttendu);
    }
    // The explicit length of 5 keeps the zero byte, which would otherwise end the string after the
    // a. Such a value is refused even though its quotes are complete.
    const std::string sNul("\"a\0b\"", 5);
    CXYString<wchar_t> s;
    EXPECT_FALSE(CKVFile::bCXStringFromPropUTF8(s, sNul.data(), sNul.size()));
}

TEST(KVFileKinds, Predicates) {
    for (uint32_t dw : {1u, 0x10001u, 257u, 4097u}) EXPECT_TRUE(CKVFile::s_bIsProjet(dw)) << dw;
    for (uint32_t dw : {2u, 0x20001u, 258u}) EXPECT_FALSE(CKVFile::s_bIsProjet(dw)) << dw;
    EXPECT_TRUE(CKVFile::s_bTypeFenetreToutProduit(261, nullptr));
    EXPECT_FALSE(CKVFile::s_bTypeFenetreToutProduit(262, nullptr));
    EXPECT_TRUE(CKVFile::s_bTypePageToutProduit(65541));
    EXPECT_FALSE(CKVFile::s_bTypePageToutProduit(65539));
    // Compatibility goes one way: exchanging the two kinds changes the answer.
    EXPECT_TRUE(CKVFile::s_bTypeCompatible(259, 8, nullptr));
    EXPECT_FALSE(CKVFile::s_bTypeCompatible(8, 259, nullptr));
    EXPECT_EQ(CKVFile::s_dwMigreAncienType(65540), 7u);
    EXPECT_EQ(CKVFile::s_dwMigreAncienType(260), 18u);
    // The same 65540 that the function above turns into 7 is returned unchanged by this one.
    EXPECT_EQ(CKVFile::s_dwMigreTypeFenetreMobile_AVERIFIER(65540), 65540u);
    // Several of these are the last value of a run, and the line below tries the one after: 65543
    // and 65544, 0x70006 and 0x70007, 0x160001 and 0x160002.
    for (uint32_t dw : {1u, 65543u, 0x70006u, 0xD0007u, 0x160001u}) EXPECT_TRUE(CKVFile::bIdReconnu(dw)) << dw;
    for (uint32_t dw : {0u, 65544u, 0x70007u, 0x90001u, 0x160002u}) EXPECT_FALSE(CKVFile::bIdReconnu(dw)) << dw;
    EXPECT_STREQ(CKVFile::s_pszGetExtensionObjet(0x70006), L"ftx");
    // An unknown kind gives an empty string, not a null pointer; EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(CKVFile::s_pszGetExtensionObjet(0x999999), L"");
    EXPECT_STREQ(CKVFile::s_pszVerNomProduit(0), L"KV250");
}

}  // namespace
