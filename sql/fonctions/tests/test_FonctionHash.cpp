// MD5, SHA and SHA1 against md5sum, sha1sum and python3's hashlib: ASCII,
// accented 8-bit and wide texts (wide texts hashed as UTF-16LE), numbers
// through their text, binaries, NULL, and the error without the digest
// service in the library shop.
#include <gtest/gtest.h>

#include <string>

#include "base/runtime/DLLExecution.h"
#include "base/testing/PeerTool.h"
#include "host/services/HostBoutique.h"
#include "sql/fonctions/FonctionChaine.h"
#include "sql/fonctions/FonctionHash.h"
#include "sql/fonctions/tests/FixtureFonctions.h"

// Each digest is computed twice, once by a hash node over a single literal and once by a tool
// outside the program, and the two hexadecimal texts are compared. The node reaches its digest
// service through the static CInformationDLL::ms_piLibShop, so the fixture installs the host's
// shop for each test and puts the former pointer back afterwards. sHash builds the node, evaluates
// it and narrows the result. The last test builds its own node, because it has to see the
// exception and then evaluate the same node again once the service is back.
class FonctionHash : public CFixtureFonctions {
protected:
    void SetUp() override {
        CFixtureFonctions::SetUp();
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
    }
    void TearDown() override {
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CFixtureFonctions::TearDown();
    }
    std::string sHash(int eOp, const CAny& cl) {
        auto* pcl = Garde(new CFonctionHash(static_cast<eOPEXPRESSION>(eOp), Lit(cl), &m_requete));
        CAny r;
        pcl->Evalue(&r);
        // NULL becomes a word that no digest can equal. Anything else must be 8-bit text, even
        // when the hashed text was wide.
        if (r.bIsNull()) return "NULL";
        EXPECT_EQ(r.nGetTypeCode(), ANYTYPE_KLDSTRA);
        return sEtroit(sTexte(r));
    }
    ILibShop* m_piShopAvant = nullptr;
};

TEST_F(FonctionHash, AgainstCoreutilsAndHashlib) {
    std::string s;
    // The tool's line feed stays in s, hence the "\n" added to the node's digest.
    ASSERT_TRUE(bPeerCommande("printf '' | md5sum | cut -d' ' -f1", s));
    EXPECT_EQ(sHash(127, Texte(L"", ANYTYPE_KLDSTRA)) + "\n", s);
    ASSERT_TRUE(bPeerCommande("printf 'abc' | sha1sum | cut -d' ' -f1", s));
    EXPECT_EQ(sHash(129, Texte(L"abc", ANYTYPE_KLDSTRA)) + "\n", s);
    // Codes 128 and 129 must agree: both are held against the same sha1sum line.
    EXPECT_EQ(sHash(128, Texte(L"abc", ANYTYPE_KLDSTRA)) + "\n", s);

    // 8-bit texts hash their bytes in the code page; wide texts their
    // UTF-16LE units, characters beyond the BMP as surrogate pairs.
    std::vector<std::string> mots;
    ASSERT_TRUE(bPeerPythonMots(R"(
import hashlib
for t in ['', 'abc', 'été à la plage', 'x\U0001F600y']:
    print(hashlib.md5(t.encode('utf-16-le')).hexdigest(), hashlib.sha1(t.encode('utf-16-le')).hexdigest())
print(hashlib.md5('été'.encode('cp1252')).hexdigest(), hashlib.md5(b'42').hexdigest(),
      hashlib.sha1(bytes([0, 1, 255])).hexdigest())
)", "", mots));
    // Four texts give an MD5 and a SHA-1 each, so text i sits at 2i and 2i+1; the last print adds
    // words 8, 9 and 10.
    ASSERT_EQ(mots.size(), 11u);
    const wchar_t* tabLarges[] = {L"", L"abc", L"\u00e9t\u00e9 \u00e0 la plage", L"x\U0001F600y"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sHash(127, Texte(tabLarges[i])), mots[2 * i]) << i;
        EXPECT_EQ(sHash(129, Texte(tabLarges[i])), mots[2 * i + 1]) << i;
    }
    if (CFonctionChaine::s_bJeuUTF8()) {
        GTEST_LOG_(INFO) << "8-bit texts are UTF-8 here: the code-page case is skipped";
    } else {
        EXPECT_EQ(sHash(127, Texte(L"\u00e9t\u00e9", ANYTYPE_KLDSTRA)), mots[8]);
    }
    EXPECT_EQ(sHash(127, Entier(42)), mots[9]);
    CAny clBin;
    clBin.__SetType(ANYTYPE_KLBIN);
    // The leading zero byte shows that the length bounds the input, not a terminator.
    const uint8_t aby[] = {0, 1, 255};
    clBin.SetValue(aby, 3);
    EXPECT_EQ(sHash(129, clBin), mots[10]);
    EXPECT_EQ(sHash(127, Null()), "NULL");
    EXPECT_EQ(sHash(129, Null()), "NULL");
}

TEST_F(FonctionHash, WithoutDigestServiceTheEvaluationFails) {
    // The EXPECT checks below do not leave the test when they fail, so the call that restores the
    // service is still reached.
    kvhost::RetireService(kvhost::EFormeService::Interface, 107, 10);
    auto* pcl = Garde(new CFonctionHash(static_cast<eOPEXPRESSION>(127), Lit(Texte(L"a", ANYTYPE_KLDSTRA)),
                                        &m_requete));
    CAny r;
    EXPECT_THROW(pcl->Evalue(&r), _CXErrorModule28);
    // bEvalue reports as false the failure that Evalue throws.
    EXPECT_FALSE(pcl->bEvalue());
    kvhost::RetireService(kvhost::EFormeService::Interface, 107, 10, false);
    EXPECT_TRUE(pcl->bEvalue());
    // One more than the 32 hexadecimal digits of an MD5.
    EXPECT_EQ(pcl->nGetTaillePhysique(nullptr, &m_requete, nullptr, 1), 33);
    CXYString<wchar_t> s;
    pcl->vbGetSQL(&s, nullptr, CGetSqlFlags());
    EXPECT_EQ(std::wstring(s.pszGet()).substr(0, 5), L"MD5( ");
}
