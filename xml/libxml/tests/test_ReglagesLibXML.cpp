// The module's libxml2 settings in a process that shares libxml2: aliases,
// input callbacks, the thread defaults, and the clean-up after which the
// settings are made again.
#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "xml/document/XMLDocumentMosa.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "xml/testing/SondeLibXML.h"

namespace {

using kvxmltest::nNbCallbacksEntree;

// "é" read from an ISO-8859-1 document under the given encoding name comes
// out as UTF-8; empty when the parser refused the document.
std::string sLitLatin1(const char* pszEncodage) {
    const std::string sDoc = "<a>\xE9</a>";
    xmlDocPtr doc = xmlReadMemory(sDoc.data(), static_cast<int>(sDoc.size()), "m.xml", pszEncodage, XML_PARSE_NONET);
    if (!doc) return {};
    xmlChar* p = xmlNodeGetContent(xmlDocGetRootElement(doc));
    std::string s = p ? reinterpret_cast<const char*>(p) : "";
    xmlFree(p);
    xmlFreeDoc(doc);
    return s;
}

void VerifieReglages(int nNbCallbacksAttendu) {
    const struct {
        const char* pszAlias;
        const char* pszNom;
    } cas[] = {
        {"UNICODE", "UTF-16"},        {"ISO8859-1", "ISO-8859-1"}, {"ISO8859-2", "ISO-8859-2"},
        {"ISO8859-3", "ISO-8859-3"},  {"ISO8859-4", "ISO-8859-4"}, {"ISO8859-5", "ISO-8859-5"},
        {"ISO8859-6", "ISO-8859-6"},  {"ISO8859-7", "ISO-8859-7"}, {"ISO8859-8", "ISO-8859-8"},
        {"ISO8859-9", "ISO-8859-9"},  {"8859-1", "ISO-8859-1"},
    };
    for (const auto& c : cas) {
        const char* p = xmlGetEncodingAlias(c.pszAlias);
        ASSERT_NE(p, nullptr) << c.pszAlias;
        EXPECT_STREQ(p, c.pszNom) << c.pszAlias;
    }
    EXPECT_EQ(sLitLatin1("ISO8859-1"), "\xC3\xA9");
    EXPECT_EQ(sLitLatin1("8859-1"), "\xC3\xA9");
    EXPECT_EQ(nNbCallbacksEntree(), nNbCallbacksAttendu);
    EXPECT_EQ(xmlDeregisterNodeDefaultValue, &xmlNotifySuppressionNoeud);
    EXPECT_EQ(xmlGenericError, &CGestionnaireXML::s_xmlDisabledGenericErrorHandler);
}

}  // namespace

TEST(ReglagesLibXML, AppliedOnceUntilCleanedUpThenAgain) {
    CReglagesLibXML::s_Nettoie();
    ASSERT_FALSE(CReglagesLibXML::s_bEnPlace());
    const int nDefaut = [] {
        xmlRegisterDefaultInputCallbacks();
        int n = nNbCallbacksEntree();
        xmlCleanupInputCallbacks();
        return n;
    }();

    ASSERT_TRUE(CReglagesLibXML::s_bApplique());
    // libxml2's own callbacks, then the addresses, the import descriptions and
    // the schemas made in memory.
    VerifieReglages(nDefaut + 3);
    EXPECT_FALSE(CReglagesLibXML::s_bApplique());
    VerifieReglages(nDefaut + 3);

    // The clean-up frees aliases and callbacks and leaves no hook of the
    // module in libxml2 (the module may be unloaded after it).
    CReglagesLibXML::s_Nettoie();
    EXPECT_EQ(xmlGetEncodingAlias("ISO8859-1"), nullptr);
    EXPECT_EQ(nNbCallbacksEntree(), 0);
    EXPECT_EQ(xmlDeregisterNodeDefaultValue, nullptr);
    EXPECT_NE(xmlGenericError, &CGestionnaireXML::s_xmlDisabledGenericErrorHandler);

    ASSERT_TRUE(CReglagesLibXML::s_bApplique());
    VerifieReglages(nDefaut + 3);
}

TEST(ReglagesLibXML, FilesLoadThroughTheCallbacksAfterACleanUp) {
    CReglagesLibXML::s_bApplique();
    CReglagesLibXML::s_Nettoie();
    CReglagesLibXML::s_bApplique();
    char szChemin[] = "/tmp/kvxml_reglagesXXXXXX";
    int fd = mkstemp(szChemin);
    ASSERT_GE(fd, 0);
    const char szDoc[] = "<?xml version=\"1.0\" encoding=\"ISO8859-1\"?><r a=\"\xE9t\xE9\"/>";
    ASSERT_EQ(write(fd, szDoc, sizeof szDoc - 1), static_cast<ssize_t>(sizeof szDoc - 1));
    close(fd);
    xmlDocPtr doc = xmlReadFile(szChemin, nullptr, XML_PARSE_NONET);
    unlink(szChemin);
    ASSERT_NE(doc, nullptr);
    xmlChar* p = xmlGetProp(xmlDocGetRootElement(doc), BAD_CAST "a");
    EXPECT_STREQ(reinterpret_cast<const char*>(p), "\xC3\xA9t\xC3\xA9");
    xmlFree(p);
    xmlFreeDoc(doc);
}

// libxml2 keeps the deregistration hook and the generic error function per
// thread: a thread started later begins with the thread defaults, not with
// the values of the thread that set them.
TEST(ReglagesLibXML, SecondThreadGetsTheHookAndTheSilentErrors) {
    CReglagesLibXML::s_bApplique();
    xmlDeregisterNodeFunc pfnHook = nullptr;
    xmlGenericErrorFunc pfnErreur = nullptr;
    bool bLibere = false;
    std::thread([&] {
        pfnHook = xmlDeregisterNodeDefaultValue;
        pfnErreur = xmlGenericError;
        xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
        xmlNodePtr n = xmlNewDocNode(doc, nullptr, BAD_CAST "n", nullptr);
        xmlDocSetRootElement(doc, n);
        xmlUnlinkNode(n);
        xmlFreeNode(n);
        xmlFreeDoc(doc);
        bLibere = true;
    }).join();
    EXPECT_EQ(pfnHook, &xmlNotifySuppressionNoeud);
    EXPECT_EQ(pfnErreur, &CGestionnaireXML::s_xmlDisabledGenericErrorHandler);
    EXPECT_TRUE(bLibere);

    // Without the thread default the main thread's hook does not reach a new thread.
    xmlThrDefDeregisterNodeDefault(nullptr);
    std::thread([&] { pfnHook = xmlDeregisterNodeDefaultValue; }).join();
    xmlThrDefDeregisterNodeDefault(xmlNotifySuppressionNoeud);
    EXPECT_EQ(pfnHook, nullptr);
    EXPECT_EQ(xmlDeregisterNodeDefaultValue, &xmlNotifySuppressionNoeud);
}
