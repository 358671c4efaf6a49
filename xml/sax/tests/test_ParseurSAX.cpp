// SAX parsing through the XML manager: the order of the notifications, long
// attribute values, errors, entities, and no loading of outside content.
// The callback object is a hand-made table of slots, as another module's
// object is seen from here.
#include <string>
#include <vector>

#include "base/abi/IWriterPushXML.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/testing/FixtureXML.h"

namespace {

// A callback object laid out by hand: its first word points at a table of
// eight slots, each of which logs one line.
struct SJournalSAX {
    const void* const* pvTable;
    std::vector<std::string> vLignes;
    int nErreurs = 0;
    int nAvertissements = 0;
};
std::string S(const char* p) { return p ? p : "-"; }
SJournalSAX* J(void* p) { return static_cast<SJournalSAX*>(p); }
void Slot0(void*) { ADD_FAILURE() << "slot 0 called"; }
void Debut(void* p, const char* n, const char* pr, const char* u, int nNs, const char**) {
    J(p)->vLignes.push_back("start " + S(pr) + ":" + S(n) + " {" + S(u) + "} " + std::to_string(nNs));
}
void Fin(void* p, const char* n, const char* pr, const char* u) {
    J(p)->vLignes.push_back("end " + S(pr) + ":" + S(n) + " {" + S(u) + "}");
}
void Ns(void* p, const char* pr, const char* u) { J(p)->vLignes.push_back("ns " + S(pr) + "=" + S(u)); }
void Attr(void* p, const char* n, const char* pr, const char* u, const char* v) {
    J(p)->vLignes.push_back("attr " + S(pr) + ":" + S(n) + " {" + S(u) + "}=" + std::string(v));
}
void Car(void* p, const char* d, int n) { J(p)->vLignes.push_back("text " + std::string(d, static_cast<size_t>(n))); }
void Err(void* p, const wchar_t* m) {
    ASSERT_NE(m, nullptr);
    J(p)->nErreurs++;
}
void Avert(void* p, const wchar_t* m) {
    ASSERT_NE(m, nullptr);
    J(p)->nAvertissements++;
}
const void* const gapvTableSAX[] = {reinterpret_cast<const void*>(Slot0), reinterpret_cast<const void*>(Debut),
                                    reinterpret_cast<const void*>(Fin),   reinterpret_cast<const void*>(Ns),
                                    reinterpret_cast<const void*>(Attr),  reinterpret_cast<const void*>(Car),
                                    reinterpret_cast<const void*>(Err),   reinterpret_cast<const void*>(Avert)};

class ParseurSAX : public FixtureXML {
protected:
    void SetUp() override {
        FixtureXML::SetUp();
        m_journal.pvTable = gapvTableSAX;
    }
    bool bParse(const std::string& s, unsigned nOptions = 0) {
        return m_clGestionnaire.bParseDocumentXML(reinterpret_cast<unsigned char*>(const_cast<char*>(s.data())),
                                                  static_cast<unsigned>(s.size()),
                                                  reinterpret_cast<ICallbackParsingXML*>(&m_journal), nOptions, nullptr);
    }
    CGestionnaireXML m_clGestionnaire;
    SJournalSAX m_journal;
};

TEST_F(ParseurSAX, StartThenNamespacesThenAttributesInOrder) {
    ASSERT_TRUE(bParse("<p:r xmlns:p='urn:p' xmlns='urn:d' a='1' p:b='2' c='&lt;3'>x<![CDATA[<y>]]><e/></p:r>"));
    const std::vector<std::string> attendu = {
        "start p:r {urn:p} 2", "ns p=urn:p", "ns -=urn:d", "attr -:a {-}=1", "attr p:b {urn:p}=2", "attr -:c {-}=<3",
        "text x",              "text <y>",   "start -:e {urn:d} 0", "end -:e {urn:d}", "end p:r {urn:p}"};
    EXPECT_EQ(m_journal.vLignes, attendu);
    EXPECT_EQ(m_journal.nErreurs, 0);
}

TEST_F(ParseurSAX, LongAttributeValuesArriveWholeAndTerminated) {
    for (size_t n : {1023u, 1024u, 2000u}) {
        m_journal.vLignes.clear();
        const std::string v(n, 'v');
        ASSERT_TRUE(bParse("<r a='" + v + "'/>"));
        ASSERT_EQ(m_journal.vLignes.size(), 3u);
        EXPECT_EQ(m_journal.vLignes[1], "attr -:a {-}=" + v) << n;
    }
}

// Texts in other encodings reach the callbacks as UTF-8.
TEST_F(ParseurSAX, EncodingsArriveAsUTF8) {
    const std::string sLatin1 = "<?xml version='1.0' encoding='ISO-8859-1'?><r a='\xE9'>\xE9</r>";
    std::string sUTF16 = "\xFF\xFE";
    for (char c : std::string("<r a='x'>\xE9</r>")) sUTF16 += std::string{c, '\0'};
    for (const std::string& s : {sLatin1, sUTF16}) {
        m_journal.vLignes.clear();
        ASSERT_TRUE(bParse(s));
        ASSERT_EQ(m_journal.vLignes.size(), 4u);
        EXPECT_EQ(m_journal.vLignes[2], "text \xC3\xA9");
    }
}

TEST_F(ParseurSAX, NotWellFormedFailsAfterAnError) {
    for (const char* psz : {"<r><a></r>", "", "<r>", "<?xml version='1.0'?><r/><s/>"}) {
        m_journal.nErreurs = 0;
        EXPECT_FALSE(bParse(psz)) << psz;
        EXPECT_GE(m_journal.nErreurs, 1) << psz;
    }
    // Without callback the manager answers false at once.
    std::string s = "<r/>";
    EXPECT_FALSE(m_clGestionnaire.bParseDocumentXML(reinterpret_cast<unsigned char*>(s.data()), 4, nullptr, 0, nullptr));
}

TEST_F(ParseurSAX, InternalEntitiesSubstitutedWithTheOption) {
    const std::string s = "<!DOCTYPE r [<!ENTITY e 'val&#233;'>]><r>a&e;b&e;</r>";
    ASSERT_TRUE(bParse(s, 4));
    std::string sTexte;
    for (const std::string& l : m_journal.vLignes)
        if (l.rfind("text ", 0) == 0) sTexte += l.substr(5);
    EXPECT_EQ(sTexte, "aval\xC3\xA9" "bval\xC3\xA9");
    // Without the option the document is still well-formed: the entity is declared.
    EXPECT_TRUE(bParse(s, 0));
    EXPECT_EQ(m_journal.nErreurs, 0);
}

// An external DTD and external entities pointing at a server are never
// requested; an entity-expansion bomb stops with an error.
TEST_F(ParseurSAX, NothingLoadedAndBombsStop) {
    kvtest::CServeurHTTPTest serveur;
    serveur.AjouteRoute("/d.dtd", "<!ENTITY x 'X'>");
    serveur.AjouteRoute("/e.txt", "E");
    const std::string sBase = serveur.sAdresse("");
    for (unsigned nOptions : {0u, 4u}) {
        bParse("<!DOCTYPE r SYSTEM '" + sBase + "/d.dtd' [<!ENTITY f SYSTEM '" + sBase + "/e.txt'>]><r>&f;</r>",
               nOptions);
    }
    EXPECT_TRUE(serveur.Requetes().empty());
    std::string sBombe = "<!DOCTYPE r [<!ENTITY a0 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'>";
    for (int i = 1; i < 12; ++i) {
        sBombe += "<!ENTITY a" + std::to_string(i) + " '";
        for (int k = 0; k < 10; ++k) sBombe += "&a" + std::to_string(i - 1) + ";";
        sBombe += "'>";
    }
    sBombe += "]><r>&a11;</r>";
    EXPECT_FALSE(bParse(sBombe, 4));
}

}  // namespace
