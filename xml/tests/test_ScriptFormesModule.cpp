// kvrun's script forms against the XML module's own types and functions:
// writing properties of type 31 (any value) and 19 (8-bit text), adding an
// element to a collection, walking the streaming reader's cursor and calling
// the procedure-call form of SOAPPrepare. Each case is a script, one line per
// call with the output it must give.
#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/driver/Script.h"

namespace scriptformesxml {

struct CLigneScript {
    const char* pszLigne;
    const char* pszSortie;  // the line's output, without its "<n>: " head
};

class ScriptFormesModule : public ::testing::Test {
protected:
    void SetUp() override {
        std::string sErreur;
        m_module = kvhost::CModule::Charge(KV_XMLMOD_PATH, sErreur);
        ASSERT_TRUE(m_module) << sErreur;
        m_pilote = std::make_unique<kvhost::CPilote>(*m_module);
    }
    void TearDown() override {
        m_pilote.reset();
        m_module.reset();
        for (const std::string& s : m_fichiers) std::remove(s.c_str());
    }
    // A file for the script to open; its path.
    std::string Fichier(const std::string& sNom, const std::string& sContenu) {
        const std::string sChemin = testing::TempDir() + sNom;
        std::ofstream(sChemin, std::ios::binary) << sContenu;
        m_fichiers.push_back(sChemin);
        return sChemin;
    }
    // Line n's output, without its head and its last line end.
    static std::string sSortie(kvhost::CScript& script, int n, const std::string& sLigne) {
        std::ostringstream out;
        script.bExecuteLigne(n, sLigne, out);
        std::string s = out.str();
        const std::string sTete = std::to_string(n) + ": ";
        if (s.compare(0, sTete.size(), sTete) == 0) s.erase(0, sTete.size());
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    // Runs the lines in order through one script; each must give its output
    // (an expected output ending in ".*" gives its start only).
    void Execute(const std::vector<CLigneScript>& lignes) {
        kvhost::CScript script(*m_pilote);
        int n = 0;
        for (const CLigneScript& l : lignes) {
            const std::string s = sSortie(script, ++n, l.pszLigne);
            std::string sAttendu = l.pszSortie;
            if (sAttendu.size() >= 2 && sAttendu.compare(sAttendu.size() - 2, 2, ".*") == 0) {
                sAttendu.resize(sAttendu.size() - 2);
                EXPECT_EQ(s.substr(0, sAttendu.size()), sAttendu) << "line " << n << ": " << l.pszLigne;
            } else {
                EXPECT_EQ(s, sAttendu) << "line " << n << ": " << l.pszLigne;
            }
        }
    }
    std::unique_ptr<kvhost::CModule> m_module;
    std::unique_ptr<kvhost::CPilote> m_pilote;
    std::vector<std::string> m_fichiers;
};

// A property of type 31 receives the value as the argument gives it (an
// integer, an 8-bit text, a wide text, NULL), through its setter or its
// direct setter.
TEST_F(ScriptFormesModule, PropertyOfAnyTypeTakesEachKindOfValue) {
    Execute({
        {R"~(XMLOuvre(a"<r><a>x</a></r>"))~", "object xmlDocument"},
        {R"~($1.XMLExecuteXPath("//a"))~", "object xpathRésultat"},
        {R"~($2.Noeud[0])~", "object xmlNoeud"},
        {R"~($3.Texte = 12)~", "(no result)"},
        {R"~($3.Texte)~", "any 16: \"12\""},
        {R"~($3.Texte = a"huit")~", "(no result)"},
        {R"~($3.Texte)~", "any 16: \"huit\""},
        {R"~($3.Texte = "large é")~", "(no result)"},
        {R"~($1.XMLConstruitChaine())~", "x\"3c3f786d6c2076657273696f6e3d22312e302220656e636f64696e673d225554462d38223f3e0a3c723e3c613e6c6172676520c3a93c2f613e3c2f723e0a\""},
        {R"~($3.Texte = NULL)~", "(no result)"},
        {R"~($3.Texte)~", "any 16: \"\""},
        // The direct setter of xpathRésultat's Valeur.
        {R"~($2.Valeur := 2.5)~", "(no result)"},
        {R"~($2.Valeur)~", "any 12: 2.5"},
        {R"~($2.Valeur := x"0102")~", "(no result)"},
        {R"~($2.Valeur)~", "any 28: x\"0102\""},
        {R"~($3.Texte = $2)~", "cannot run: argument 1 does not suit its parameter (type 0x1F)"},
    });
}

// A property of type 19 takes an 8-bit text, empty included, and gives it
// back as one; a wide text is refused.
TEST_F(ScriptFormesModule, PropertyOfEightBitTextTakesAnEightBitText) {
    Execute({
        {"new xmlSignature", "object xmlSignature"},
        {R"~($1.MotDePasseCle = a"sécret")~", "(no result)"},
        {R"~($1.MotDePasseCle)~", "a\"sécret\""},
        {R"~($1.MotDePasseCle = a"")~", "(no result)"},
        {R"~($1.MotDePasseCle)~", "a\"\""},
        {R"~($1.MotDePasseCle = "large")~", "cannot run: argument 1 does not suit its parameter (type 0x13)"},
        {"new xmlSignatureRéférence", "object xmlSignatureRéférence"},
        {R"~($7.URI = a"#corps")~", "(no result)"},
        {R"~($1.MotDePasseCle = $7)~", "cannot run: argument 1 does not suit its parameter (type 0x13)"},
        {"$7.URI", "a\"#corps\""},
        // A result of type 19 is an 8-bit text argument.
        {"$1.MotDePasseCle = $10", "(no result)"},
        {"$1.MotDePasseCle", "a\"#corps\""},
    });
}

// += appends an object through the collection's modifiable view and gives
// the count after it, whatever the module's own out value (an index for the
// signature's references, a count for the namespace declarations).
TEST_F(ScriptFormesModule, ElementsAddedToCollections) {
    Execute({
        {"new xmlSignature", "object xmlSignature"},
        {"new xmlSignatureRéférence", "object xmlSignatureRéférence"},
        {R"~($2.URI = a"#un")~", "(no result)"},
        {"$1.Reference += $2", "1"},
        {"new xmlSignatureRéférence", "object xmlSignatureRéférence"},
        {R"~($5.URI = a"#deux")~", "(no result)"},
        {"$1.Reference += $5", "2"},
        {"$1.Reference[*].URI", "2 element(s)\n8[0]: a\"#un\"\n8[1]: a\"#deux\""},
        {"$1.Reference += $1", "cannot run: the array Reference takes objects of type xmlSignatureRéférence"},
        {"$1.Reference += 3", "cannot run: the array Reference takes objects of type xmlSignatureRéférence"},
        {R"~(XMLOuvre(a"<r><a>x</a></r>"))~", "object xmlDocument"},
        {R"~($11.XMLExecuteXPath("//a"))~", "object xpathRésultat"},
        {"$12.Noeud[0]", "object xmlNoeud"},
        {"new xmlNamespace", "object xmlNamespace"},
        {R"~($14.Nom = "p")~", "(no result)"},
        {R"~($14.URI = "urn:p")~", "(no result)"},
        {"$13.NamespaceDeclare += $14", "1"},
        {"$13.NamespaceDeclare[]", "1"},
        {R"~($11.XMLConstruitChaine())~",
         "x\"3c3f786d6c2076657273696f6e3d22312e302220656e636f64696e673d225554462d38223f3e0a3c723e3c6120786d6c6e733a703d2275726e3a70223e783c2f613e3c2f723e0a\""},
        // The same prefix twice on one node: the module's refusal.
        {"! $13.NamespaceDeclare += $14", "error 40039: .*"},
        // A collection without a modifiable view.
        {"$12.Noeud += $13", "cannot run: the array Noeud cannot be added to"},
    });
}

// The streaming reader's Curseur is walked step by step (it has no count
// and no index): from a fresh reader, the nodes of depth 0; each step's
// property is read during the step; once at the end of the root, a new
// cursor is refused by the module.
TEST_F(ScriptFormesModule, ReaderCursorIsWalked) {
    const std::string sXML = Fichier("formes_lecteur.xml", "<?xml version=\"1.0\"?>\n<r a=\"1\"><e/><f>t<g/></f></r><!--c-->\n");
    const std::string sOuvre = "XMLOuvreLecteur(\"" + sXML + "\")";
    Execute({
        {sOuvre.c_str(), "object xmlLecteur"},
        {"$1.Curseur[*].Nom", "3 element(s)\n2[0]: \"r\"\n2[1]: \"r\"\n2[2]: \"\""},
        {"$1.Type", "9"},
        {"! $1.Curseur[*]", "error 40134: .*"},
        {sOuvre.c_str(), "object xmlLecteur"},
        {"$5.Curseur[*].Type", "3 element(s)\n6[0]: 5\n6[1]: 6\n6[2]: 9"},
        {sOuvre.c_str(), "object xmlLecteur"},
        // The elements kept as handles each keep their node.
        {"$7.Curseur[*]", "3 element(s)\n8[0]: object xmlLecteur\n8[1]: object xmlLecteur\n8[2]: object xmlLecteur"},
        {"$7.Curseur[]", "cannot run: the array Curseur is a cursor, only walked (with [*])"},
        {"$7.Curseur[0]", "cannot run: the array Curseur is a cursor, only walked (with [*])"},
        {"$7.Curseur += $7", "cannot run: the array Curseur is a cursor, only walked (with [*])"},
        {"$7.Curseur[1].Nom", "cannot run: expected [], [*], [index] or [*].Property"},
        {"new xmlLecteur", "object xmlLecteur"},
        {"! $13.Curseur[*]", "error 40136: .*"},
        {sOuvre.c_str(), "object xmlLecteur"},
        {"$15.Curseur[*].Absent", "cannot run: the type xmlLecteur has no property Absent"},
    });
}

// SOAPPrepare's procedure-call form: the procedure reference, then the
// operation's own arguments, which the module reads back from the call.
TEST_F(ScriptFormesModule, ProcedureCallFormOfSoapPrepare) {
    const std::string sWSDL = Fichier("formes_date.wsdl", R"(<?xml version="1.0"?>
<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
    xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:tns="urn:client" targetNamespace="urn:client">
  <message name="Jour"><part name="d" type="xsd:date"/></message>
  <message name="Vide"/>
  <portType name="PT">
    <operation name="Date"><input message="tns:Jour"/><output message="tns:Vide"/></operation>
    <operation name="Rien"><input message="tns:Vide"/><output message="tns:Vide"/></operation>
  </portType>
  <binding name="B" type="tns:PT">
    <soap:binding transport="http://schemas.xmlsoap.org/soap/http" style="rpc"/>
    <operation name="Date"><soap:operation soapAction="urn:client#Date"/>
      <input><soap:body use="literal" namespace="urn:client"/></input>
      <output><soap:body use="literal" namespace="urn:client"/></output></operation>
    <operation name="Rien"><soap:operation soapAction="urn:client#Rien"/>
      <input><soap:body use="literal" namespace="urn:client"/></input>
      <output><soap:body use="literal" namespace="urn:client"/></output></operation>
  </binding>
  <service name="Soap">
    <port name="P" binding="tns:B"><soap:address location="http://127.0.0.1:1/p"/></port>
  </service>
</definitions>)");
    auto appel = [&](const std::string& sOperation, const std::string& sSuite) {
        return "SOAPPrepare(\"" + sWSDL + "\\tSoap\\t" + sOperation + "\"" + sSuite + ")";
    };
    // The bytes of an x"..." output.
    auto octets = [](const std::string& s) {
        std::string r;
        if (s.size() < 3 || s.compare(0, 2, "x\"") != 0) return r;
        for (size_t i = 2; i + 2 < s.size(); i += 2) r += static_cast<char>(std::stoi(s.substr(i, 2), nullptr, 16));
        return r;
    };
    kvhost::CScript script(*m_pilote);
    const std::string sDate = sSortie(script, 1, appel("Date", ", \"2026-12-17\""));
    EXPECT_NE(octets(sDate).find("<ns1:Date xmlns:ns1=\"urn:client\"><d>2026-12-17</d></ns1:Date>"), std::string::npos)
        << sDate;
    // An operation without parameters: the reference alone.
    const std::string sRien = sSortie(script, 2, appel("Rien", ""));
    EXPECT_NE(octets(sRien).find("<ns1:Rien xmlns:ns1=\"urn:client\"/>"), std::string::npos) << sRien;
    EXPECT_EQ(sSortie(script, 3, "! " + appel("Date", ", \"pas une date\"")).substr(0, 12), "error 40047:");
    EXPECT_EQ(sSortie(script, 4, "! SOAPPrepare(\"" + sWSDL + "\\tSoap\")").substr(0, 12), "error 40107:");
    EXPECT_EQ(sSortie(script, 5, appel("Date", ", x\"00\"")),
              "cannot run: no syntax of SOAPPrepare takes these 2 argument(s)");
}

// A document opened from wide text (the machine's own, which may open with
// a byte-order mark) is built back into text in the encoding its
// declaration names, UTF-8 when none, through the object (XMLOuvre) and
// the classic functions (XMLDocument): xmllint's output of the same text
// stored as a file in that encoding (with --encode UTF-8 for the object
// when none is named, as the object names UTF-8 in its declaration).
TEST_F(ScriptFormesModule, WideTextIsBuiltInTheEncodingItsDeclarationNames) {
    struct CCas {
        const char* pszEncodage;  // the declaration's, null: none named
        const char* pszTexte;     // UTF-8, single quotes
    };
    const CCas tab[] = {
        {nullptr, "<a b='é'>é€</a>"},
        {nullptr, "<?xml version='1.0'?><a>é€ ÿ</a>"},
        {"UTF-8", "<?xml version='1.0' encoding='UTF-8'?><a>é€</a>"},
        {"ISO-8859-1", "<?xml version='1.0' encoding='ISO-8859-1'?><a b='à'>éÿ</a>"},
        {"windows-1252", "<?xml version='1.0' encoding = 'windows-1252' standalone='yes'?><a>é€</a>"},
        {"UTF-16", "<?xml version='1.0' encoding='UTF-16'?><a>é€</a>"},
        {"ISO-8859-15", "\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-15'?><a>€</a>"},
    };
    // The text in an encoding, by iconv (glibc), without its byte-order mark.
    const auto sEncode = [](std::string s, const char* pszVers) {
        if (s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
        iconv_t cd = iconv_open(pszVers, "UTF-8");
        EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << pszVers;
        std::string sSortie(s.size() * 4 + 8, '\0');
        char* pEntree = s.data();
        char* pSortie = sSortie.data();
        size_t nEntree = s.size(), nSortie = sSortie.size();
        EXPECT_NE(iconv(cd, &pEntree, &nEntree, &pSortie, &nSortie), static_cast<size_t>(-1)) << pszVers;
        iconv_close(cd);
        sSortie.resize(sSortie.size() - nSortie);
        return sSortie;
    };
    const auto sXmllint = [](const std::string& sFichier, bool bUTF8) {
        FILE* pf = popen((std::string("/usr/bin/xmllint ") + (bUTF8 ? "--encode UTF-8 " : "") + sFichier).c_str(), "r");
        std::string s;
        char sz[4096];
        for (size_t n; pf && (n = std::fread(sz, 1, sizeof sz, pf)) > 0;) s.append(sz, n);
        if (pf) pclose(pf);
        static const char* const HEX = "0123456789abcdef";
        std::string sHex;
        for (unsigned char c : s) {
            sHex += HEX[c >> 4];
            sHex += HEX[c & 15];
        }
        return sHex;
    };
    int n = 0;
    for (const CCas& c : tab) {
        SCOPED_TRACE(c.pszTexte);
        const std::string sFichier = Fichier("large" + std::to_string(++n) + ".xml",
                                             sEncode(c.pszTexte, c.pszEncodage ? c.pszEncodage : "UTF-8"));
        const std::string sNom = "large" + std::to_string(n);
        const std::string sEncodage = std::string("\"") + (c.pszEncodage ? c.pszEncodage : "") + "\"";
        const std::string sObjet = "x\"" + sXmllint(sFichier, !c.pszEncodage) + "\"";
        const std::string sClassique = "any 28: x\"" + sXmllint(sFichier, false) + "\"";
        const std::string l1 = std::string("XMLOuvre(\"") + c.pszTexte + "\")";
        const std::string l4 = "XMLDocument(\"" + sNom + "\", \"" + c.pszTexte + "\")";
        const std::string l5 = "XMLConstruitChaine(\"" + sNom + "\")";
        const std::string l6 = "XMLTermine(\"" + sNom + "\")";
        Execute({
            {l1.c_str(), "object xmlDocument"},
            {"$1.Encodage", sEncodage.c_str()},
            {"$1.XMLConstruitChaine()", sObjet.c_str()},
            {l4.c_str(), "Vrai"},
            {l5.c_str(), sClassique.c_str()},
            {l6.c_str(), "Vrai"},
        });
    }
}

}  // namespace scriptformesxml
