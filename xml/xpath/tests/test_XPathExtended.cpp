// The module's five XPath functions evaluated by libxml2 in a context of our
// factory, and the hash table with several entries under one key.
#include <libxml/parser.h>

#include <cmath>
#include <string>

#include "xml/testing/FixtureXML.h"
#include "xml/xpath/HashAllowDuplicate.h"
#include "xml/xpath/XPathExtended.h"

namespace {

// Evaluates expressions that call the module's added XPath functions through libxml2 and compares
// the outcome as text, then exercises the hash table that accepts repeated keys. The fixture
// parses one small document per test and creates a new context for each expression, so an error
// code cannot pass from one case to the next. The hash test needs no document; it recognises
// entries by their addresses and walks the duplicates with a cursor owned by the caller.
class FonctionsXPath : public FixtureXML {
protected:
    void SetUp() override {
        FixtureXML::SetUp();
        // The groups are picked for min and max: a holds only positive numbers, b both signs, c
        // only negative ones, and d a text that is no number beside a 4. The length passed below
        // leaves out the terminating zero.
        const char sz[] = "<r><a>3</a><a>5</a><b>-3</b><b>5</b><c>-3</c><c>-5</c><d>x</d><d>4</d></r>";
        m_pxmlDoc = xmlReadMemory(sz, sizeof sz - 1, "f.xml", nullptr, XML_PARSE_NONET);
        ASSERT_NE(m_pxmlDoc, nullptr);
    }
    void TearDown() override {
        // The document belongs to the fixture; freeing a context or a result in Evalue does not
        // free it.
        xmlFreeDoc(m_pxmlDoc);
        FixtureXML::TearDown();
    }
    // The result as text ("true", "false", a number), or "error <code>".
    std::string Evalue(const char* pszExpression) {
        xmlXPathContextPtr pxmlContexte = pxmlCreeContexteXPath(m_pxmlDoc);
        EXPECT_NE(pxmlContexte, nullptr);
        int nErreur = 0;
        // libxml2 calls this with userData as its first argument, so the code lands in the local
        // nErreur. Both fields must be set before the evaluation.
        pxmlContexte->error = [](void* p, xmlErrorPtr e) { *static_cast<int*>(p) = e->code; };
        pxmlContexte->userData = &nErreur;
        xmlXPathObjectPtr pxmlResultat = xmlXPathEvalExpression(BAD_CAST pszExpression, pxmlContexte);
        std::string s;
        if (pxmlResultat == nullptr) {
            // libxml2 reports XPath errors as an offset from XML_XPATH_EXPRESSION_OK, which is
            // 1200: a reported 1212 becomes "error 12".
            s = "error " + std::to_string(nErreur - XML_XPATH_EXPRESSION_OK);
        } else if (pxmlResultat->type == XPATH_BOOLEAN) {
            s = pxmlResultat->boolval ? "true" : "false";
        } else if (pxmlResultat->type == XPATH_NUMBER) {
            char sz[64];
            snprintf(sz, sizeof sz, "%g", pxmlResultat->floatval);
            s = sz;
        } else {
            s = "type " + std::to_string(pxmlResultat->type);
        }
        // Also reached with a null result after an error, which xmlXPathFreeObject accepts.
        xmlXPathFreeObject(pxmlResultat);
        xmlXPathFreeContext(pxmlContexte);
        return s;
    }
    xmlDocPtr m_pxmlDoc = nullptr;
};

TEST_F(FonctionsXPath, CasDesFonctions) {
    // Worked values: compare('a', 'c', 0) is 97 - 99 = -2. Since min and max start from 0, /r/b
    // with -3 and 5 gives -3 and 5, while max over -3 and -5 stays 0.
    struct {
        const char* pszExpression;
        const char* pszAttendu;
    } const aCas[] = {
        {"equal('a', 'A')", "true"},         // default mode 3 ignores case
        {"equal('a', 'A', 0)", "false"},
        {"equal('e', '\xc3\xa9', 2)", "true"},  // accents ignored
        {"equal('e', '\xc3\xa9', 0)", "false"},
        {"compare('a', 'c', 0)", "-2"},      // byte difference
        {"equal('a', 'c', 0)", "false"},
        {"compare('b', 'b')", "0"},
        {"compare('a', 'c') < 0", "true"},
        {"equal(3, '3', 0)", "true"},        // numbers converted by string()
        {"equal('a', 'A', '1')", "true"},    // mode converted by number()
        {"start('Bonjour', 'bon')", "true"},
        {"start('Bonjour', 'bon', 0)", "false"},
        {"start('Bonjour', 'Bon', 0)", "true"},
        {"start('Bo', 'Bonjour', 0)", "false"},
        {"start('abc', '')", "true"},
        {"min(/r/a)", "0"},                  // from 0: positive values never lower it
        {"min(/r/b)", "-3"},
        {"max(/r/c)", "0"},
        {"max(/r/b)", "5"},
        {"max(/r/d)", "4"},                  // a NaN value is skipped
        {"min(/r/none)", "0"},
        {"equal('a')", "error 12"},          // invalid arity
        {"equal('a', 'b', 'c', 'd')", "error 12"},
        {"equal('a', 'A', 'x')", "error 11"},  // mode is no number
        {"min(/r/a, /r/b)", "error 12"},
        {"max('3')", "error 11"},
        {"start('a')", "error 12"},
    };
    for (const auto& c : aCas) EXPECT_EQ(Evalue(c.pszExpression), c.pszAttendu) << c.pszExpression;
}

TEST_F(FonctionsXPath, ContexteSansDocument) {
    // The factory accepts a null document, and the added functions are still registered.
    // Registering on a null context is refused further down.
    xmlXPathContextPtr pxmlContexte = pxmlCreeContexteXPath(nullptr);
    ASSERT_NE(pxmlContexte, nullptr);
    xmlXPathObjectPtr pxmlResultat = xmlXPathEvalExpression(BAD_CAST "equal('x', 'X')", pxmlContexte);
    ASSERT_NE(pxmlResultat, nullptr);
    EXPECT_TRUE(pxmlResultat->boolval);
    xmlXPathFreeObject(pxmlResultat);
    xmlXPathFreeContext(pxmlContexte);
    EXPECT_FALSE(bEnregistreFonctionsXPath(nullptr));
}

// Three entries under one name come back once each in insertion order, with
// or without a dictionary; other keys do not mix in.
TEST(HashAllowDuplicate, ChaqueEntreeUneFois) {
    // The table stores these addresses, so the checks compare pointers and the numbers themselves
    // play no part.
    int an[4] = {1, 2, 3, 4};
    for (bool bDictionnaire : {false, true}) {
        xmlDictPtr pxmlDict = bDictionnaire ? xmlDictCreate() : nullptr;
        xmlHashTablePtr pxmlTable = bDictionnaire ? xmlHashCreateDict(4, pxmlDict) : xmlHashCreate(4);
        ASSERT_NE(pxmlTable, nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(xmlHashAddEntryAllowDuplicateZTA(pxmlTable, BAD_CAST "urn:a", nullptr, nullptr, &an[i]), 0);
        EXPECT_EQ(xmlHashAddEntryAllowDuplicateZTA(pxmlTable, BAD_CAST "urn:b", nullptr, nullptr, &an[3]), 0);
        // A name that is another buffer with the same text finds the entries.
        std::string sNom = "urn:a";
        // The cursor starts at 0 and each hit moves it on by one, giving an[0], an[1] and an[2].
        // The fourth lookup finds nothing and leaves it at 3.
        int nCurseur = 0;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(xmlHashLookupAllowDuplicateZTA(pxmlTable, BAD_CAST sNom.c_str(), nullptr, nullptr, &nCurseur),
                      &an[i])
                << bDictionnaire << " " << i;
        EXPECT_EQ(xmlHashLookupAllowDuplicateZTA(pxmlTable, BAD_CAST "urn:a", nullptr, nullptr, &nCurseur), nullptr);
        EXPECT_EQ(nCurseur, 3);
        // A search for another key has to start again from 0, and a miss leaves the cursor there.
        nCurseur = 0;
        EXPECT_EQ(xmlHashLookupAllowDuplicateZTA(pxmlTable, BAD_CAST "urn:c", nullptr, nullptr, &nCurseur), nullptr);
        EXPECT_EQ(nCurseur, 0);
        int nLiberes = 0;
        // A lambda without captures is needed to convert to a plain function pointer, so the
        // counter is reached through a static pointer, set again in each round to that round's
        // local.
        static int* s_pnLiberes;
        s_pnLiberes = &nLiberes;
        xmlHashFreeAllowDuplicateZTA(pxmlTable, [](void*, const xmlChar*) { ++*s_pnLiberes; });
        // The callback runs once per entry, not once per key: three for urn:a and one for urn:b.
        EXPECT_EQ(nLiberes, 4);
        // The table took its own reference in xmlHashCreateDict; this drops the one from
        // xmlDictCreate.
        if (pxmlDict) xmlDictFree(pxmlDict);
    }
    int nCurseur = 0;
    EXPECT_EQ(xmlHashAddEntryAllowDuplicateZTA(nullptr, BAD_CAST "a", nullptr, nullptr, &an[0]), -1);
    EXPECT_EQ(xmlHashLookupAllowDuplicateZTA(nullptr, BAD_CAST "a", nullptr, nullptr, &nCurseur), nullptr);
    xmlHashTablePtr pxmlTable = xmlHashCreate(2);
    // A null name is refused, so the table is still empty when it is freed below with a null
    // callback.
    EXPECT_EQ(xmlHashAddEntryAllowDuplicateZTA(pxmlTable, nullptr, nullptr, nullptr, &an[0]), -1);
    xmlHashFreeAllowDuplicateZTA(pxmlTable, nullptr);
}

}  // namespace
