// The request and answer records: headers, parameters (encoded through the
// virtual machine and read back by python3's urllib.parse), body blocks,
// the content-type and status tables, and the status and header readers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/abi/IEntetesHTTP.h"
#include "base/errors/XError.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/oauth/HTTPRequete.h"
#include "connectors/testing/ServicesEssaiGGL.h"
#include "host/services/HostVM.h"

namespace {

// Gives the UTF-8 bytes of a wide text, so that results compare with plain literals and failures
// print readably. It passes c_str(), so the text ends at its first null character.
std::string sEtroit(const std::wstring& s) {
    return COAuthTexte::s_sVersUTF8(s.c_str());
}

// A header set that records what it is handed.
class CEntetesEssai final : public IEntetesHTTP {
public:
    // The counts are constants and vRelease does not reach 0, because the object lives on a test's
    // stack and must not be destroyed through its count.
    int vAddRef() override { return 2; }
    int vRelease() override { return 1; }
    uint32_t dwGetVersionIEnteteHTTP() const override { return 2; }
    // Appends without replacing, so a header handed over twice or out of order shows in the
    // comparison. std::wstring cannot be built from a null pointer, so the value of a header added
    // with null has to arrive here as an empty text.
    void vSetEntete(const wchar_t* n, const wchar_t* v) override { tab.emplace_back(n, v); }
    const wchar_t* vpszGetEntete(const wchar_t*, const wchar_t* a) const override { return a; }
    bool vbParcoursEntetes(unsigned*, CXYString<wchar_t>*, CXYString<wchar_t>*) const override { return false; }
    bool vbEntetePresente(const wchar_t*) override { return false; }
    void vSupprimeEntete(const wchar_t*) override {}
    void vCopieEntetes(const IEntetesHTTP&) override {}
    void vSupprimeTout() override {}
    std::vector<std::pair<std::wstring, std::wstring>> tab;
};

TEST(HTTPRequete, ServiceHeadersAndCopies) {
    CEntetesEssai e0;
    // With no header added, a calendar request hands over nothing, not even its JSON content type.
    // The contact request below does get a version header from its service.
    CHTTPRequete(eSERVICE_CALENDAR, L"http://x/", eCT_JSON).RemplitEntetesHTTP(&e0);
    EXPECT_TRUE(e0.tab.empty());

    CHTTPRequete r(eSERVICE_CONTACT, L"http://x/feeds", eCT_ATOM);
    EXPECT_STREQ(r.pszGetContentType(), L"application/atom+xml");
    r.AjouteHeader(L"A", L"1");
    r.AjouteHeader(L"B", nullptr);
    r.AjouteParametre(L"n", 7);
    const char sBloc[] = "abc";
    r.AjouteDonnees(sBloc, 3);
    // Copied once headers, a parameter and a body block are in place, so the checks on c cover
    // each kind of content.
    CHTTPRequete c(r);
    // The copy is independent of its source.
    r.AjouteHeader(L"C", L"3");
    r.SetURL(L"http://y/");
    CEntetesEssai e;
    c.RemplitEntetesHTTP(&e);
    // The service's own header comes first, then the added ones in the order of the calls.
    const std::vector<std::pair<std::wstring, std::wstring>> attendu = {
        {L"GData-Version", L"3.0"}, {L"A", L"1"}, {L"B", L""}};
    EXPECT_EQ(e.tab, attendu);
    EXPECT_STREQ(c.pszGetURL(), L"http://x/feeds");
    EXPECT_EQ(c.eGetService(), eSERVICE_CONTACT);
    EXPECT_EQ(sEtroit(c.csGetParametres(false, nullptr, nullptr)), "n=7");
    size_t n = 0;
    const unsigned char* p = c.pGetDonnees(&n);
    ASSERT_EQ(n, 3u);
    EXPECT_EQ(std::memcmp(p, "abc", 3), 0);
}

TEST(HTTPRequete, BodyBlocksJoinInOrder) {
    CHTTPRequete r(eSERVICE_AUCUN, L"", eCT_INCONNU);
    // Starts at a value other than 0, so the check below proves that the size is written even when
    // there is no body and the result is null.
    size_t n = 99;
    EXPECT_EQ(r.pGetDonnees(&n), nullptr);
    EXPECT_EQ(n, 0u);
    r.AjouteDonnees("abc", 3);
    r.AjouteDonnees("defgh", 5);
    // The total, 3 + 5, is known before the first call that joins the blocks into one run of
    // bytes.
    EXPECT_EQ(r.nGetTailleDonnees(), 8u);
    const unsigned char* p = r.pGetDonnees(&n);
    ASSERT_EQ(n, 8u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), n), "abcdefgh");
    // The size pointer is optional.
    EXPECT_NE(r.pGetDonnees(nullptr), nullptr);
}

// The parameters encoded through the virtual machine's URL-encoding read
// back by python3's urllib.parse.parse_qsl give the names and values put in.
TEST(HTTPRequete, EncodedParametersReadBackByPython) {
    kvhost::CHostVM vm;
    CXError err(&gstMyModuleInfo60);
    CHTTPRequete r(eSERVICE_AUCUN, L"", eCT_INCONNU);
    r.AjouteParametre(L"q", L"a&b");
    r.AjouteParametre(L"n", 1);
    // Only the & inside the value becomes %26; the = and & that separate names and values stay
    // bare. Unencoded, as on the next line, the same text would read back as three fields: q=a, b
    // and n=1.
    EXPECT_EQ(sEtroit(r.csGetParametres(true, &vm, &err)), "q=a%26b&n=1");
    EXPECT_EQ(sEtroit(r.csGetParametres(false, &vm, &err)), "q=a&b&n=1");

    // Each value holds something a query could lose: separators, a + that would read back as a
    // space, a second =, a space, characters of two, three and four UTF-8 bytes, and nothing at
    // all.
    const std::vector<std::pair<std::wstring, std::wstring>> cas = {
        {L"redirect_uri", L"http://127.0.0.1:8/cb?x=1&y=2"}, {L"plus", L"a+b"},  {L"egal", L"k=v=w"},
        {L"espace", L"un deux"},                             {L"accents", L"été ☃ 𝄞"}, {L"vide", L""},
    };
    CHTTPRequete t(eSERVICE_AUCUN, L"", eCT_INCONNU);
    for (const auto& c : cas) t.AjouteParametre(c.first.c_str(), c.second.c_str());
    const std::string sQuery = sEtroit(t.csGetParametres(true, &vm, &err));
    ASSERT_FALSE(err.bEstErreur());
    // keep_blank_values keeps the pair whose value is empty, which parse_qsl would otherwise drop.
    // strict_parsing turns a malformed field into an exception, hence a non-zero exit status that
    // the pclose check catches.
    const std::string sCommande = "/usr/bin/python3 -c \"import sys,urllib.parse;"
                                  "[print(k+'\\t'+v) for k,v in urllib.parse.parse_qsl(sys.argv[1],"
                                  "keep_blank_values=True,strict_parsing=True)]\" '" + sQuery + "'";
    FILE* f = popen(sCommande.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string sSortie;
    // fgets hands over at most 511 characters at a time; the loop appends the pieces, so a longer
    // line is still whole.
    char sz[512];
    while (fgets(sz, sizeof sz, f)) sSortie += sz;
    ASSERT_EQ(pclose(f), 0) << sQuery;
    std::string sAttendu;
    for (const auto& c : cas) sAttendu += sEtroit(c.first) + "\t" + sEtroit(c.second) + "\n";
    EXPECT_EQ(sSortie, sAttendu) << sQuery;
}

TEST(HTTPRequete, ContentTypeTables) {
    // An extension needs its leading dot and matches without case: ".JPG" is found, "pdf" is not.
    // Null and empty texts give eCT_INCONNU.
    struct {
        const wchar_t* psz;
        eHTTPCONTENTTYPE e;
    } const cas[] = {{L".jpeg", eCT_JPEG}, {L".JPG", eCT_JPEG}, {L"pdf", eCT_INCONNU}, {L".Pdf", eCT_PDF},
                     {L"", eCT_INCONNU},   {nullptr, eCT_INCONNU}, {L".ODP", eCT_ODP}, {L".tab", eCT_TSV}};
    for (const auto& c : cas) EXPECT_EQ(CHTTPRequete::s_eGetContentType(c.psz), c.e);
    EXPECT_STREQ(CHTTPRequete::s_pszGetMIMEType(18), L"multipart/related; boundary=\"vbhsik745z6d_84eo0pmlk__987\"");
    // An index with no type gives an empty text here, whereas s_pszGetMIME below can return null,
    // which its callers have to test for.
    EXPECT_STREQ(CHTTPRequete::s_pszGetMIMEType(26), L"");
    EXPECT_STREQ(CHTTPRequete::s_pszGetMIMEType(-1), L"");
    EXPECT_STREQ(CHTTPRequete::s_pszGetMIME(8), "image/png");
    EXPECT_STREQ(CHTTPRequete::s_pszGetMIME(2), "image/jpeg");
    EXPECT_EQ(CHTTPRequete::s_pszGetMIME(4), nullptr);
    // The table is indexed by the service's enum value, so its order has to follow the enum.
    EXPECT_STREQ(CHTTPRequete::s_stTabIdServices[eSERVICE_PICASA], L"picasa");
}

TEST(HTTPResponse, StatusAndHeaders) {
    struct {
        const wchar_t* pszEntete;
        // -1 means that the status line has no second field, 0 that the field is not a number;
        // twenty nines give 999999999 instead of overflowing.
        int nCode;
        const wchar_t* pszNom;
        bool bTrouve;
        // Blanks around a value are dropped, with or without a space after the colon, and a last
        // header without CR LF is still read. The status line itself is not searched as a header.
        const wchar_t* pszValeur;
    } const cas[] = {
        {L"HTTP/1.1 302 Found\r\nLocation: x\r\n\r\n", 302, L"Location", true, L"x"},
        // Header names match without case.
        {L"HTTP/1.1 302 Found\r\nLocation: x\r\n\r\n", 302, L"location", true, L"x"},
        {L"HTTP/1.1 201 Created\r\nlocation:y \r\n", 201, L"LOCATION", true, L"y"},
        // A name that only ends with the one asked is another header.
        {L"HTTP/1.1 200 OK\r\nX-Location: z\r\n", 200, L"Location", false, L""},
        {L"HTTP/1.1 200 OK\r\nA: 1\r\nB: 2", 200, L"B", true, L"2"},
        {L"HTTP/1.1", -1, L"A", false, L""},
        {L"", -1, L"A", false, L""},
        {L"HTTP/1.1 abc", 0, L"HTTP/1.1 abc", false, L""},
        {L"HTTP/1.1 99999999999999999999 X\r\n", 999999999, L"X", false, L""},
    };
    for (const auto& c : cas) {
        CHTTPResponse r;
        r.SetEnteteTexte(c.pszEntete);
        EXPECT_EQ(r.eGetCodeRetour(), c.nCode) << sEtroit(c.pszEntete);
        std::wstring s;
        EXPECT_EQ(r.bExtraitEntete(c.pszNom, s), c.bTrouve) << sEtroit(c.pszEntete);
        // The value is compared only when the header is found; what s holds after a failure is
        // left open.
        if (c.bTrouve) EXPECT_EQ(s, c.pszValeur);
    }
    EXPECT_STREQ(CHTTPResponse::s_pszGetLibelle(306), L"");
    EXPECT_STREQ(CHTTPResponse::s_pszGetLibelle(-1), L"Code HTTP Invalide");
    EXPECT_STREQ(CHTTPResponse::s_pszGetLibelle(417), L"HTTPExpactationFailed");
    EXPECT_STREQ(CHTTPResponse::s_pszGetLibelle(201), L"HTTPCreated");
}

TEST(HTTPResponse, BodyForms) {
    CHTTPResponse r;
    CAny cl;
    // Before a body is set, both the CAny and the text form report failure.
    EXPECT_FALSE(r.bGetMessage(cl));
    CXYString<wchar_t> sw;
    EXPECT_FALSE(r.bGetMessage(sw));
    const std::string sCorps = "a=1\nb=\xC3\xA9t\xC3\xA9\nc=3";
    CKLBIN clBin(reinterpret_cast<const unsigned char*>(sCorps.data()), static_cast<int>(sCorps.size()));
    CAny clCorps;
    clCorps.__SetType(ANYTYPE_KLBIN);
    clCorps.SetValue(&clBin);
    r.SetMessage(clCorps);
    ASSERT_TRUE(r.bGetMessage(sw));
    // Reading as text decodes UTF-8: the 15 bytes become 13 characters, since each é takes two
    // bytes. The binary form below keeps all 15.
    EXPECT_EQ(std::wstring(sw.pszGet()), L"a=1\nb=été\nc=3");
    CKLBIN clLu;
    ASSERT_TRUE(r.bGetMessage(clLu));
    EXPECT_EQ(clLu.nGetSize(), static_cast<int>(sCorps.size()));
    CAny clValeur;
    // The body is searched as name=value lines; the value of b ends at the line feed and comes
    // back decoded.
    ASSERT_TRUE(r.bExtraitMessage(L"b", clValeur));
    CXYString<wchar_t> sValeur;
    clValeur.__nFillString(sValeur, nullptr);
    EXPECT_EQ(std::wstring(sValeur.pszGet()), L"été");
    EXPECT_FALSE(r.bExtraitMessage(L"d", clValeur));
    // A copy shares the body and the header text.
    r.SetEnteteTexte(L"HTTP/1.1 200 OK\r\n");
    const CHTTPResponse c = r;
    EXPECT_EQ(c.eGetCodeRetour(), 200);
    // Setting the header text after the body has not dropped the body, and the copy carries both.
    EXPECT_TRUE(c.bGetMessage(clLu));
}

}  // namespace
