// The thin document wrapper: parsing (empty, broken, HTML), the values
// converted between 8-bit texts and the tree's UTF-8 (iconv as the peer),
// and the bag of saved positions.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/containers/IndexedBag.h"
#include "base/errors/XError.h"
#include "xml/classique/XMLDocContexte.h"
#include "xml/classique/XMLDocument.h"
#include "xml/testing/FixtureXML.h"

namespace {

class ClassiqueXMLDocument : public FixtureXML {
protected:
    // iconv's conversion of the bytes to UTF-8 (the peer).
    std::string sIconv(const char* pszDe, const std::string& sOctets) const {
        const std::string sFichier = Chemin("iconv.txt");
        Ecrit(sFichier, sOctets);
        std::string s;
        FILE* p = popen((std::string("iconv -f ") + pszDe + " -t UTF-8 " + sFichier).c_str(), "r");
        if (!p) return s;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) s.append(buf, n);
        pclose(p);
        return s;
    }
};

std::string sHexa(const std::string& s) {
    static const char* const k = "0123456789abcdef";
    std::string r;
    for (unsigned char c : s) {
        r += k[c >> 4];
        r += k[c & 15];
    }
    return r;
}

TEST_F(ClassiqueXMLDocument, ParsingEmptyBrokenAndHTML) {
    CXMLDocument d;
    ASSERT_TRUE(d.bOpenDecode(true, false, nullptr, 0, 0));
    EXPECT_STREQ(d.pszEncodage(), "ISO-8859-1");
    EXPECT_EQ(d.pGetRacine(), nullptr);

    const std::string sMal = "<a><b></a>";
    const auto* p = reinterpret_cast<const unsigned char*>(sMal.data());
    EXPECT_FALSE(d.bOpenDecode(true, false, p, sMal.size(), 0));
    EXPECT_EQ(d.pGetDoc(), nullptr);
    EXPECT_NE(d.sGetErreurs().find(L"mismatch"), std::wstring::npos) << std::string(d.sGetErreurs().begin(), d.sGetErreurs().end());
    // Option 1: read by the HTML parser instead; 3: HTML only.
    EXPECT_TRUE(d.bOpenDecode(true, false, p, sMal.size(), 1));
    ASSERT_NE(d.pGetRacine(), nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(d.pGetRacine()->name), "html");
    const std::string sXML = "<a/>";
    EXPECT_TRUE(d.bOpenDecode(true, false, reinterpret_cast<const unsigned char*>(sXML.data()), sXML.size(), 3));
    EXPECT_STREQ(reinterpret_cast<const char*>(d.pGetRacine()->name), "html");
}

// 8-bit texts of the character sets whose texts are not in the document's
// encoding go straight from their code page to UTF-8 (iconv agrees); other
// texts are read in the document's declared encoding, and go back to it.
TEST_F(ClassiqueXMLDocument, EightBitValuesConvertedByCodePage) {
    const std::string sDoc = "<?xml version='1.0' encoding='ISO-8859-1'?><a/>";
    CXMLDocument d;
    ASSERT_TRUE(d.bOpenDecode(false, false, reinterpret_cast<const unsigned char*>(sDoc.data()), sDoc.size(), 0));
    struct Cas {
        unsigned nCodePage;
        const char* pszIconv;
        std::string sOctets;
    };
    const Cas cas[] = {
        {1251, "CP1251", "\xcf\xf0\xe8\xe2\xe5\xf2"},
        {1253, "CP1253", "\xe1\xe2\xe3"},
        {1250, "CP1250", "\x8a\xe8\xf9"},
        {932, "CP932", "\x82\xa0\x88\x9f"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nCodePage);
        std::string sUTF8;
        ASSERT_TRUE(d.bEncodeVersXML_Compat(c.sOctets.data(), c.sOctets.size(), c.nCodePage, sUTF8));
        const std::string sPair = sIconv(c.pszIconv, c.sOctets);
        ASSERT_FALSE(sPair.empty());
        EXPECT_EQ(sHexa(sUTF8), sHexa(sPair));
    }
    // Code page 1252 is not such a set: the bytes are read as ISO-8859-1.
    std::string sUTF8, sRetour;
    ASSERT_TRUE(d.bEncodeVersXML_Compat("\xe9\x80", 2, 1252, sUTF8));
    EXPECT_EQ(sHexa(sUTF8), "c3a9c280");
    ASSERT_TRUE(d.bDecodeXML_Compat("\xc3\xa9\xe2\x82\xac", sRetour));
    EXPECT_EQ(sRetour, "\xe9&#8364;");  // the euro has no ISO-8859-1 byte
    ASSERT_TRUE(d.bEncodeVersXML_Compat("\xc3\xa9", 2, 65001, sUTF8));
    EXPECT_EQ(sUTF8, "\xc3\xa9");
    // Long texts are converted in pieces, a character cut between two.
    std::string sLong(70000, '\xe9');
    ASSERT_TRUE(d.bEncodeVersXML_Compat(sLong.data(), sLong.size(), 1252, sUTF8));
    EXPECT_EQ(sUTF8.size(), 140000u);
    EXPECT_EQ(CXMLDocument::xmlDecodeValeurDoc(d.pGetDoc(), sRetour, "UTF-16LE", "a\0\xe9", 3), 0);
    EXPECT_EQ(sRetour, "a");
}

// A named document loads a local DTD (the entity it declares has its text);
// no address named by a DTD is fetched (a loopback port we listen on sees
// no connection).
TEST_F(ClassiqueXMLDocument, LocalDTDLoadedAndNoAddressFetched) {
    const std::string sDTD = Chemin("local.dtd");
    Ecrit(sDTD, "<!ELEMENT a (#PCDATA)><!ENTITY e 'valeur'>");
    const std::string sDoc = "<!DOCTYPE a SYSTEM '" + sDTD + "'><a>&e;</a>";
    CXMLDocContexte d(L"dtd");
    ASSERT_TRUE(d.bSetContenuXML(reinterpret_cast<const unsigned char*>(sDoc.data()), sDoc.size(), 4));
    CXErrorModule clErreur;
    ASSERT_TRUE(d.bXMLRechercheXPATH("string(/a)", &clErreur));
    CResultatXPathScalaire r;
    ASSERT_TRUE(d.bXMLResultat(r, &clErreur));
    EXPECT_EQ(r.sUTF8, "valeur");

    const int nSocket = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(nSocket, 0);
    sockaddr_in adr{};
    adr.sin_family = AF_INET;
    adr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLong = sizeof adr;
    ASSERT_EQ(bind(nSocket, reinterpret_cast<sockaddr*>(&adr), sizeof adr), 0);
    ASSERT_EQ(listen(nSocket, 4), 0);
    ASSERT_EQ(getsockname(nSocket, reinterpret_cast<sockaddr*>(&adr), &nLong), 0);
    fcntl(nSocket, F_SETFL, O_NONBLOCK);
    const std::string sDistant =
        "<!DOCTYPE a SYSTEM 'http://127.0.0.1:" + std::to_string(ntohs(adr.sin_port)) + "/x.dtd'><a>t</a>";
    CXMLDocContexte n(L"net");
    EXPECT_TRUE(n.bSetContenuXML(reinterpret_cast<const unsigned char*>(sDistant.data()), sDistant.size(), 4));
    EXPECT_STREQ(n.pszValeur(), "");
    EXPECT_TRUE(n.bXMLRacine());
    EXPECT_STREQ(n.pszValeur(), "t");
    EXPECT_LT(accept(nSocket, nullptr, nullptr), 0);
    close(nSocket);
}

TEST(ClassiqueIndexedBag, SlotsAreReusedFromTheHeadOfTheFreeChain) {
    int a = 1, b = 2, c = 3;
    CTIndexedBag<int*> bag;
    EXPECT_EQ(bag.nAjoute(&a), 0);
    EXPECT_EQ(bag.nAjoute(&b), 1);
    EXPECT_EQ(bag.nAjoute(&c), 2);
    bag.Delete(0);
    bag.Delete(2);
    EXPECT_FALSE(bag.bUtilise(0));
    EXPECT_EQ(bag.nGetNbUtilise(), 1);
    EXPECT_EQ(bag.nAjoute(&a), 2);  // the last deleted slot first
    EXPECT_EQ(bag.nAjoute(&a), 0);
    for (int i = 3; i < 12; ++i) EXPECT_EQ(bag.nAjoute(&c), i);
    EXPECT_EQ(bag.nGetTaille(), 15);  // grown 5 slots at a time
    EXPECT_EQ(bag.Get(1), &b);
    bag.Delete(40);  // out of range: nothing
    EXPECT_FALSE(bag.bUtilise(-1));
}

}  // namespace
