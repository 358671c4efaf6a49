// The streaming reader: cursor walks by level and recursively (compared with
// python3's xml.dom.pulldom on the same files), snapshots kept beyond their
// step, nested enumerations, the errors, attributes and namespaces, no
// network while parsing; the read-only stream over a library element.
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/values/Any.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLNameSpaceMosa.h"
#include "xml/lecteur/IXKVLElement.h"
#include "xml/lecteur/XMLLecteurMOSA.h"
#include "xml/testing/FixtureXML.h"
#include "host/services/HostBibliotheque.h"
#include "host/services/HostVM.h"

namespace {

// Writes XML texts to files of the test's own directory, opens readers on them and turns the nodes
// a cursor hands out into plain strings that can be compared. The tests drive a cursor with
// veGetPremier, then veGetSuivant, and take the current node with veGetCourant. Each node arrives
// as a counted reference that the test must release, at the end of the step or later when it
// checks a kept snapshot.
class XMLLecteur : public FixtureXML {
protected:
    // Returns a reader the caller must release. Without pclErreur an open error lands in a local
    // and is lost, so a test that expects a failure has to pass its own.
    CXMLReaderMOSA* Ouvre(const std::string& sXML, CXError* pclErreur = nullptr) {
        // The counter gives each call its own file (l0.xml, l1.xml), so a test can hold several
        // readers without one overwriting another's source.
        const std::string sChemin = Chemin("l" + std::to_string(m_nFichiers++) + ".xml");
        Ecrit(sChemin, sXML);
        CXErrorModule clErreur;
        // The path is widened byte by byte, which is right for ASCII paths only. The null machine
        // leaves the library out, so the file is read from disk.
        CXMLReaderMOSA* p = CXMLReaderMOSA::s_pclOpen(nullptr, std::wstring(sChemin.begin(), sChemin.end()).c_str(),
                                                      pclErreur ? pclErreur : &clErreur);
        return p;
    }
    // The text in UTF-8.
    static std::string S(const CXYString<wchar_t>& s) {
        // A length of -1 means up to the terminator, and the terminator is counted. For "r" the
        // encoder returns 2 and the string is cut to 1; a result of 0 or less gives an empty
        // string.
        std::string r(static_cast<size_t>(UTF8_nEncodedLength(s.pszGet(), -1)), '\0');
        const int n = UTF8_nEncode(s.pszGet(), -1, r.data(), static_cast<int>(r.size()));
        r.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
        return r;
    }
    // One line per node a cursor hands out: "type name value".
    static std::vector<std::string> Parcours(IObjetCurseurSimple* pi, std::vector<CXMLReaderMOSA*>* pGardes = nullptr) {
        std::vector<std::string> v;
        CXErrorModule clErreur;
        // Both moves return 0 while there is a node to take and something else at the end, so an
        // empty walk never enters the loop.
        for (int e = pi->veGetPremier(nullptr, &clErreur); e == 0; e = pi->veGetSuivant(nullptr, &clErreur)) {
            IObjetBase* piObjet = nullptr;
            EXPECT_EQ(pi->veGetCourant(&piObjet, nullptr, &clErreur), 0);
            // vpGetObjetC returns void*, so the way down from IObjetBase goes through the exact
            // class chain first; casting piObjet straight to the reader would skip the pointer
            // adjustments.
            auto* pcl = static_cast<CXMLReaderMOSA*>(static_cast<IObjetComposante*>(
                static_cast<CObjetComposante*>(static_cast<CObjetComposanteBase*>(piObjet)))->vpGetObjetC());
            // An empty name or value still leaves its separator: a comment reads "9  avant" with
            // two spaces, an element start "5 r " with one at the end.
            v.push_back(std::to_string(pcl->GetType(&clErreur)) + " " + S(pcl->GetName(&clErreur)) + " " +
                        S(pcl->GetValue(&clErreur)));
            // The reference from veGetCourant either moves to pGardes, whose owner must then
            // release it, or ends here before the next step.
            if (pGardes)
                pGardes->push_back(pcl);
            else
                pcl->vRelease();
        }
        return v;
    }
    int m_nFichiers = 0;
};

// Takes no reference of its own: releasing the returned reader gives back the one veGetCourant
// handed out. The casts are unchecked, so pi must be a node from a reader's cursor.
CXMLReaderMOSA* Lecteur(IObjetBase* pi) {
    return static_cast<CXMLReaderMOSA*>(static_cast<CObjetComposanteBase*>(pi)->vpGetObjetC());
}

// Covers the node types the walks name: comment 9, empty element 4, element start 5 and end 6,
// text 7, CDATA 8, processing instruction 10. The XML declaration yields no node, so the comment
// comes first.
const char kDOC[] =
    "<?xml version='1.0'?><!--avant--><r a='1'><e1/><e2 k='v'>t<g>x</g></e2>fin<![CDATA[c]]></r><?pi d?>";

TEST_F(XMLLecteur, CurseurParNiveau) {
    CXMLReaderMOSA* p = Ouvre(kDOC);
    ASSERT_TRUE(p->bEstOuvert());
    CXErrorModule clErreur;
    // Type 1 is what an open reader shows before its first step.
    EXPECT_EQ(p->GetType(&clErreur), 1);
    // false asks for one level: the cursor steps over what r contains but still hands out both its
    // start and its end.
    IObjetCurseurSimple* pi = p->GetCurseur(false, &clErreur);
    ASSERT_NE(pi, nullptr);
    std::vector<CXMLReaderMOSA*> vGardes;
    const auto v = Parcours(pi, &vGardes);
    EXPECT_EQ(v, (std::vector<std::string>{"9  avant", "5 r ", "6 r ", "10 pi d"}));
    pi->vRelease();
    // The snapshots are released after their cursor, which checks that they do not depend on it.
    for (CXMLReaderMOSA* pcl : vGardes) pcl->vRelease();
    p->vRelease();
}

// A cursor on an element with content walks its children only; an outer
// enumeration goes on with the element's end.
TEST_F(XMLLecteur, EnumerationsImbriquees) {
    CXMLReaderMOSA* p = Ouvre(kDOC);
    CXErrorModule clErreur;
    IObjetCurseurSimple* piHaut = p->GetCurseur(false, &clErreur);
    std::vector<std::string> v;
    CXMLReaderMOSA* pclGarde = nullptr;
    for (int e = piHaut->veGetPremier(nullptr, &clErreur); e == 0; e = piHaut->veGetSuivant(nullptr, &clErreur)) {
        IObjetBase* piObjet = nullptr;
        piHaut->veGetCourant(&piObjet, nullptr, &clErreur);
        CXMLReaderMOSA* pcl = Lecteur(piObjet);
        v.push_back(std::to_string(pcl->GetType(&clErreur)) + " " + S(pcl->GetName(&clErreur)));
        if (pcl->GetType(&clErreur) == 5) {
            // The inner cursor is taken from the snapshot, not from p. It consumes r's content
            // from the same underlying reader, so the outer cursor next lands on the end of r.
            IObjetCurseurSimple* piFils = pcl->GetCurseur(false, &clErreur);
            ASSERT_NE(piFils, nullptr);
            for (const std::string& s : Parcours(piFils)) v.push_back("  " + s);
            piFils->vRelease();
            pclGarde = pcl;  // kept beyond its step
            // Skips the release at the bottom of the loop, since pclGarde now owns this reference.
            continue;
        }
        pcl->vRelease();
    }
    piHaut->vRelease();
    // Indented lines come from the inner cursor. It shows e2 as a start and an end without its
    // text or g, because it too walks a single level; e1 is empty and gives one line.
    EXPECT_EQ(v, (std::vector<std::string>{"9 ", "5 r", "  4 e1 ", "  5 e2 ", "  6 e2 ", "  7  fin", "  8  c", "6 r",
                                           "10 pi"}));
    // The kept reader still shows its node, and refuses a cursor.
    ASSERT_NE(pclGarde, nullptr);
    EXPECT_EQ(S(pclGarde->GetName(&clErreur)), "r");
    EXPECT_EQ(pclGarde->GetType(&clErreur), 5);
    // Clears what earlier calls may have left, so that the code checked below can come only from
    // GetCurseur.
    clErreur.RAZ();
    EXPECT_EQ(pclGarde->GetCurseur(false, &clErreur), nullptr);
    // 40135 is the refusal for an element snapshot the reader has left behind; 40134 is the one
    // for a node type that cannot have a cursor.
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 40135u);
    // Its attribute was copied when it was detached.
    IObjetCollectionCle* piAttr = pclGarde->GetAttribut(&clErreur);
    EXPECT_EQ(piAttr->vnGetNbElementCollectionCle(nullptr, &clErreur), 1);
    piAttr->vRelease();
    pclGarde->vRelease();
    p->vRelease();
}

// The same walk letting go of each snapshot at the end of its step, the one
// a nested cursor detached included: the next steps still show their nodes.
TEST_F(XMLLecteur, EnumerationsImbriqueesSansGarder) {
    CXMLReaderMOSA* p = Ouvre(kDOC);
    CXErrorModule clErreur;
    IObjetCurseurSimple* piHaut = p->GetCurseur(false, &clErreur);
    std::vector<std::string> v;
    for (int e = piHaut->veGetPremier(nullptr, &clErreur); e == 0; e = piHaut->veGetSuivant(nullptr, &clErreur)) {
        IObjetBase* piObjet = nullptr;
        piHaut->veGetCourant(&piObjet, nullptr, &clErreur);
        CXMLReaderMOSA* pcl = Lecteur(piObjet);
        v.push_back(std::to_string(pcl->GetType(&clErreur)) + " " + S(pcl->GetName(&clErreur)));
        if (pcl->GetType(&clErreur) == 5) {
            IObjetCurseurSimple* piFils = pcl->GetCurseur(false, &clErreur);
            ASSERT_NE(piFils, nullptr);
            // Parcours releases the child snapshots as it goes, so nothing from the inner level is
            // held when the outer walk resumes.
            for (const std::string& s : Parcours(piFils)) v.push_back("  " + s);
            piFils->vRelease();
        }
        // Here the element's snapshot is dropped too, although taking the inner cursor detached
        // it; the list expected below is the same as when it is kept.
        pcl->vRelease();
    }
    piHaut->vRelease();
    EXPECT_EQ(v, (std::vector<std::string>{"9 ", "5 r", "  4 e1 ", "  5 e2 ", "  6 e2 ", "  7  fin", "  8  c", "6 r",
                                           "10 pi"}));
    p->vRelease();
}

TEST_F(XMLLecteur, Erreurs) {
    CXErrorModule clErreur;
    // A reader that is not open.
    auto* pclFerme = new CXMLReaderMOSA();
    // A closed reader answers 1, the same type as an open one before its first step. The error
    // code is what tells the two apart.
    EXPECT_EQ(pclFerme->GetType(&clErreur), 1);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 40136u);
    clErreur.RAZ();
    EXPECT_EQ(pclFerme->GetCurseur(false, &clErreur), nullptr);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 40136u);
    pclFerme->vRelease();
    // A missing file: the object comes back, closed, with the file's error.
    clErreur.RAZ();
    // The directory does not exist either, so the open cannot succeed. The returned object still
    // has to be released.
    CXMLReaderMOSA* pclAbsent = CXMLReaderMOSA::s_pclOpen(nullptr, L"/nonexistent/kv.xml", &clErreur);
    ASSERT_NE(pclAbsent, nullptr);
    EXPECT_FALSE(pclAbsent->bEstOuvert());
    EXPECT_TRUE(clErreur.bEstErreur());
    pclAbsent->vRelease();

    // A cursor on an empty element: 40134 with the type's label.
    CXMLReaderMOSA* p = Ouvre("<r><e/></r>");
    // true makes the walk recursive, so the first step is r and the second is its child e.
    IObjetCurseurSimple* pi = p->GetCurseur(true, &clErreur);
    ASSERT_EQ(pi->veGetPremier(nullptr, &clErreur), 0);
    ASSERT_EQ(pi->veGetSuivant(nullptr, &clErreur), 0);
    IObjetBase* piObjet = nullptr;
    pi->veGetCourant(&piObjet, nullptr, &clErreur);
    CXMLReaderMOSA* pclVide = Lecteur(piObjet);
    ASSERT_EQ(pclVide->GetType(&clErreur), 4);
    clErreur.RAZ();
    EXPECT_EQ(pclVide->GetCurseur(false, &clErreur), nullptr);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 40134u);
    // The label is looked up with _csTypeToString instead of being written out, so the check holds
    // whatever the wording of the label.
    EXPECT_NE(std::wstring(clErreur.pszGetUserMessage()).find(CXMLReaderMOSA::_csTypeToString(4).pszGet()),
              std::wstring::npos);
    pclVide->vRelease();
    pi->vRelease();
    p->vRelease();

    // A parse error ends the walk where libxml2 finds it.
    std::string sLong = "<r>";
    // 20000 times 4 bytes puts 80000 bytes between the start of r and the mismatched tag, so r is
    // handed out well before the parser meets the error.
    for (int i = 0; i < 20000; ++i) sLong += "<a/>";
    p = Ouvre(sLong + "<b></r>");
    pi = p->GetCurseur(false, &clErreur);
    const auto v = Parcours(pi);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v[0], "5 r ");
    EXPECT_EQ(v.size(), 1u);  // no end of r
    // The walk just stops, as it would at a normal end; the parser's message is found on the
    // underlying reader.
    EXPECT_FALSE(p->pclGetLecteur()->m_sErreur.empty());
    pi->vRelease();
    p->vRelease();
}

// The recursive walk against python3's pulldom: starts with their attributes
// (namespace declarations apart), ends, texts, comments and processing
// instructions in the same order.
TEST_F(XMLLecteur, CommePulldom) {
    // One literal is cut in two after \xa9 because the next letter is an a: a hex escape takes in
    // every hex digit that follows, so unsplit it would swallow that letter.
    const std::vector<std::string> aDocuments = {
        kDOC,
        "<!DOCTYPE d [<!ENTITY e 'ent'>]><d xmlns='urn:a' xmlns:p='urn:p'><p:x p:k='1'>a&e;b</p:x>"
        "<y>&amp;&#65;<z/></y><!--c--></d>",
        "<a><b><c><d>profond</d></c></b><b2/>queue</a>",
        // Names and texts beyond ASCII: two-, three- and four-byte sequences.
        "<caf\xc3\xa9 \xc3\xa9t\xc3\xa9='1'>cr\xc3\xa8me \xe2\x82\xac \xf0\x9f\x98\x80<\xc3\xbc/>fin</caf\xc3\xa9>",
        // Attributes from element to element, with and without namespace:
        // the objects let go of on one element serve the next ones.
        "<r xmlns:q='urn:q'><e a='1' b='&amp;x' c=''/><f b='deux' \xc3\xa9t\xc3\xa9='\xc3\xa0 Orl\xc3\xa9" "ans'/>"
        "<g/><h q:a='3' a='4'>t</h><i c='5' a='6' b='7'/><e a='1' b='&amp;x' c=''/></r>",
    };
    // Prints one line per event in the form built below: S start, A attribute, E end, T text, P
    // instruction. Adjacent texts are joined, since the two parsers may split them differently,
    // and blank ones are dropped; the documents above contain no blank text, so the C++ side needs
    // no such filter.
    const char* pszPython =
        "import sys\n"
        "from xml.dom import pulldom\n"
        "out=[]\n"
        "for ev,n in pulldom.parse(sys.argv[1]):\n"
        "  if ev==pulldom.START_ELEMENT:\n"
        "    out.append('S '+n.localName)\n"
        "    for i in range(n.attributes.length):\n"
        "      a=n.attributes.item(i)\n"
        "      if a.namespaceURI!='http://www.w3.org/2000/xmlns/': out.append('A '+a.localName+'='+a.value)\n"
        "  elif ev==pulldom.END_ELEMENT: out.append('E '+n.localName)\n"
        "  elif ev==pulldom.CHARACTERS:\n"
        "    if out and out[-1].startswith('T '): out[-1]+=n.data\n"
        "    else: out.append('T '+n.data)\n"
        "  elif ev==pulldom.PROCESSING_INSTRUCTION: out.append('P '+n.target+' '+n.data)\n"
        "print('\\n'.join(l for l in out if not (l.startswith('T ') and l[2:].strip()=='')))\n";
    Ecrit(Chemin("pulldom.py"), pszPython);
    for (const std::string& sXML : aDocuments) {
        CXMLReaderMOSA* p = Ouvre(sXML);
        CXErrorModule clErreur;
        IObjetCurseurSimple* pi = p->GetCurseur(true, &clErreur);
        std::vector<std::string> vNous;
        for (int e = pi->veGetPremier(nullptr, &clErreur); e == 0; e = pi->veGetSuivant(nullptr, &clErreur)) {
            IObjetBase* piObjet = nullptr;
            pi->veGetCourant(&piObjet, nullptr, &clErreur);
            CXMLReaderMOSA* pcl = Lecteur(piObjet);
            const int n = pcl->GetType(&clErreur);
            const std::string sNom = S(pcl->GetName(&clErreur)), sValeur = S(pcl->GetValue(&clErreur));
            // An empty element arrives here as one node of type 4 where pulldom sends a start and
            // an end, so type 4 produces both the S line and the E line further down.
            if (n == 4 || n == 5) {
                vNous.push_back("S " + sNom);
                IObjetCollectionCle* piAttr = pcl->GetAttribut(&clErreur);
                const int nAttributs = piAttr->vnGetNbElementCollectionCle(nullptr, &clErreur);
                for (int i = 0; i < nAttributs; ++i) {
                    // The integer overload counts from 0 in document order, which is also the
                    // order the script prints attributes in.
                    IObjetBase* piA = piAttr->vpiGetElementCollectionCle(i, nullptr, &clErreur);
                    auto* pclA = static_cast<CXMLAttributMosa*>(static_cast<CObjetComposanteBase*>(piA)->vpGetObjetC());
                    vNous.push_back("A " + S(pclA->GetNom(&clErreur)) + "=" + S(pclA->GetValeur(&clErreur)));
                    // S has already copied the name and value into vNous, so the attribute can go
                    // before the line is used.
                    piA->vRelease();
                }
                piAttr->vRelease();
            }
            if (n == 4 || n == 6) vNous.push_back("E " + sNom);
            if (n == 7 || n == 8) {
                // Text and CDATA that touch become one line, as in the script: "fin" followed by
                // the CDATA "c" gives "T finc".
                if (!vNous.empty() && vNous.back().rfind("T ", 0) == 0)
                    vNous.back() += sValeur;
                else
                    vNous.push_back("T " + sValeur);
            }
            // pulldom leaves comments out.
            if (n == 10) vNous.push_back("P " + sNom + " " + sValeur);
            pcl->vRelease();
        }
        pi->vRelease();
        p->vRelease();
        std::string sNous;
        // Ends every line with a newline, the last one too, to match what print writes after the
        // joined lines.
        for (const std::string& s : vNous) sNous += s + "\n";
        const std::string sFichier = Chemin("peer.xml");
        Ecrit(sFichier, sXML);
        std::string sPeer;
        FILE* pf = popen(("/usr/bin/python3 " + Chemin("pulldom.py") + " " + sFichier).c_str(), "r");
        ASSERT_NE(pf, nullptr);
        char buf[4096];
        size_t nLu;
        while ((nLu = fread(buf, 1, sizeof buf, pf)) > 0) sPeer.append(buf, nLu);
        // The pipe is read to its end first; a status of 0 then shows that the script ran through,
        // so an empty or short output is not taken for a parser difference.
        EXPECT_EQ(pclose(pf), 0);
        EXPECT_EQ(sNous, sPeer) << sXML;
    }
}

TEST_F(XMLLecteur, AttributsEtNamespaces) {
    CXMLReaderMOSA* p = Ouvre("<r xmlns='urn:d' xmlns:q='urn:q' a='1' q:b='2' xml:lang='fr'/>");
    CXErrorModule clErreur;
    IObjetCurseurSimple* pi = p->GetCurseur(false, &clErreur);
    ASSERT_EQ(pi->veGetPremier(nullptr, &clErreur), 0);
    IObjetBase* piObjet = nullptr;
    pi->veGetCourant(&piObjet, nullptr, &clErreur);
    CXMLReaderMOSA* pcl = Lecteur(piObjet);
    IObjetCollectionCle* piAttr = pcl->GetAttribut(&clErreur);
    // a, q:b and xml:lang count; the two xmlns declarations are left to GetDeclaredNamespace.
    ASSERT_EQ(piAttr->vnGetNbElementCollectionCle(nullptr, &clErreur), 3);
    CAny clCle;
    clCle.__SetType(8);
    // As a key of type 8, numbers start at 1, so 1 finds "a". The plain int overload used further
    // down starts at 0, where 2 finds "lang".
    const int32_t nUn = 1;
    clCle.SetValue(&nUn);
    IObjetBase* piA = piAttr->vpiGetElementCollectionCle(clCle, nullptr, &clErreur);
    auto* pclA = static_cast<CXMLAttributMosa*>(static_cast<CObjetComposanteBase*>(piA)->vpGetObjetC());
    EXPECT_STREQ(pclA->GetNom(&clErreur).pszGet(), L"a");
    piA->vRelease();
    CAny clNom;
    // Type 16 makes the key a text, which is looked up as an attribute name.
    clNom.__SetType(16);
    clNom.SetValueFromUNICODE(L"b");  // a local name, without its prefix
    piA = piAttr->vpiGetElementCollectionCle(clNom, nullptr, &clErreur);
    pclA = static_cast<CXMLAttributMosa*>(static_cast<CObjetComposanteBase*>(piA)->vpGetObjetC());
    EXPECT_STREQ(pclA->GetValeur(&clErreur).pszGet(), L"2");
    piA->vRelease();
    clNom.SetValueFromUNICODE(L"absent");
    piA = piAttr->vpiGetElementCollectionCle(clNom, nullptr, &clErreur);
    pclA = static_cast<CXMLAttributMosa*>(static_cast<CObjetComposanteBase*>(piA)->vpGetObjetC());
    // An unknown name gives an object marked empty, not a null pointer, and that object must be
    // released like any other.
    EXPECT_TRUE(pclA->GetVide());
    piA->vRelease();
    CAny clCleLue;
    ASSERT_TRUE(piAttr->vbRemplitCleElementCollectionCle(2, clCleLue, nullptr, &clErreur));
    const wchar_t* psz = nullptr;
    clCleLue.nGetPCWSTR(&psz);
    EXPECT_STREQ(psz, L"lang");
    // The constant does not fit a signed int, so it is cast to compare with the int the method
    // returns.
    EXPECT_EQ(piAttr->__veOperationInutiliseCle__(), static_cast<int>(0x80000003u));
    piAttr->vRelease();

    IObjetCollection* piDecl = pcl->GetDeclaredNamespace(&clErreur);
    ASSERT_EQ(piDecl->vnGetNbElementCollection(nullptr, &clErreur), 2);
    IObjetBase* piNs = piDecl->vpiGetElementCollection(1, nullptr, &clErreur);
    auto* pclNs = static_cast<CXMLNameSpaceMosa*>(static_cast<CObjetComposanteBase*>(piNs)->vpGetObjetC());
    EXPECT_STREQ(pclNs->_czGetURI().pszGet(), L"urn:q");
    // Past the end this collection returns null, unlike the attribute lookup by name, which
    // returns an empty object.
    EXPECT_EQ(piDecl->vpiGetElementCollection(2, nullptr, &clErreur), nullptr);
    piDecl->vRelease();
    IObjetComposante* piNsNoeud = pcl->GetNamespace(&clErreur);
    // r has no prefix, so it belongs to the default namespace urn:d and not to urn:q, which it
    // only declares.
    EXPECT_STREQ(static_cast<CXMLNameSpaceMosa*>(piNsNoeud->vpGetObjetC())->_czGetURI().pszGet(), L"urn:d");
    // A copy holds its own copies of the lists (the xml: prefix included).
    auto* pclCopie = new CXMLReaderMOSA();
    // The copy is made while the snapshot is still current; the checks on it come after the
    // snapshot, the cursor and the reader are gone.
    pclCopie->CopieObjet(pcl);
    // The walk ends: the objects handed out stay usable.
    pcl->vRelease();
    // r is empty and is the only node, so the second step already reports the end.
    EXPECT_EQ(pi->veGetSuivant(nullptr, &clErreur), 1);
    pi->vRelease();
    p->vRelease();
    EXPECT_STREQ(pclNs->_czGetURI().pszGet(), L"urn:q");
    EXPECT_STREQ(static_cast<CXMLNameSpaceMosa*>(piNsNoeud->vpGetObjetC())->_czGetURI().pszGet(), L"urn:d");
    piNs->vRelease();
    piNsNoeud->vRelease();
    piAttr = pclCopie->GetAttribut(&clErreur);
    ASSERT_EQ(piAttr->vnGetNbElementCollectionCle(nullptr, &clErreur), 3);
    piA = piAttr->vpiGetElementCollectionCle(2, nullptr, &clErreur);
    pclA = static_cast<CXMLAttributMosa*>(static_cast<CObjetComposanteBase*>(piA)->vpGetObjetC());
    EXPECT_STREQ(pclA->GetValeur(&clErreur).pszGet(), L"fr");
    piA->vRelease();
    piAttr->vRelease();
    piDecl = pclCopie->GetDeclaredNamespace(&clErreur);
    EXPECT_EQ(piDecl->vnGetNbElementCollection(nullptr, &clErreur), 2);
    piDecl->vRelease();
    pclCopie->vRelease();
}

// Attributes without namespace are read in place while the snapshot follows
// the reader: an attribute object lets go when the reader moves on, unless
// its snapshot is kept, whose copy it then reads.
TEST_F(XMLLecteur, AttributsDuPasSuivant) {
    CXMLReaderMOSA* p = Ouvre("<r><e a='1' b='&amp;x'/><f c='2' d='3'/><g/></r>");
    CXErrorModule clErreur;
    IObjetCurseurSimple* pi = p->GetCurseur(true, &clErreur);
    // n counts from 0. The list is released before returning, so the attribute handed back rests
    // on its own reference, which the caller must give up.
    auto Attribut = [&](CXMLReaderMOSA* pcl, int n) {
        IObjetCollectionCle* piAttr = pcl->GetAttribut(&clErreur);
        IObjetBase* piA = piAttr->vpiGetElementCollectionCle(n, nullptr, &clErreur);
        piAttr->vRelease();
        return static_cast<CXMLAttributMosa*>(static_cast<CObjetComposanteBase*>(piA)->vpGetObjetC());
    };
    CXMLAttributMosa* pclLache = nullptr;
    CXMLAttributMosa* pclGarde = nullptr;
    CXMLReaderMOSA* pclSnapshotGarde = nullptr;
    for (int e = pi->veGetPremier(nullptr, &clErreur); e == 0; e = pi->veGetSuivant(nullptr, &clErreur)) {
        IObjetBase* piObjet = nullptr;
        pi->veGetCourant(&piObjet, nullptr, &clErreur);
        CXMLReaderMOSA* pcl = Lecteur(piObjet);
        const std::string sNom = S(pcl->GetName(&clErreur));
        if (sNom == "e") {
            pclLache = Attribut(pcl, 1);
            // The value comes back with its entity resolved: &amp;x in the file reads as &x.
            EXPECT_STREQ(pclLache->GetValeur(&clErreur).pszGet(), L"&x");
        } else if (sNom == "f") {
            // Index 1 on f is d='3'. Both the attribute and its snapshot are kept, unlike on e,
            // where the snapshot is released at the end of the step.
            pclGarde = Attribut(pcl, 1);
            pclSnapshotGarde = pcl;
            continue;
        } else if (sNom == "g") {
            ASSERT_NE(pclLache, nullptr);
            // Two steps after e, the attribute object is still valid to call but has nothing left
            // to show, because its snapshot was not kept.
            EXPECT_TRUE(pclLache->GetVide());
            IObjetCollectionCle* piAttr = pcl->GetAttribut(&clErreur);
            EXPECT_EQ(piAttr->vnGetNbElementCollectionCle(nullptr, &clErreur), 0);
            piAttr->vRelease();
        }
        pcl->vRelease();
    }
    pi->vRelease();
    ASSERT_NE(pclGarde, nullptr);
    ASSERT_NE(pclSnapshotGarde, nullptr);
    EXPECT_FALSE(pclGarde->GetVide());
    EXPECT_STREQ(pclGarde->GetNom(&clErreur).pszGet(), L"d");
    EXPECT_STREQ(pclGarde->GetValeur(&clErreur).pszGet(), L"3");
    CXMLAttributMosa* pclMeme = Attribut(pclSnapshotGarde, 1);
    // Asking the kept snapshot again returns the very same object with one more reference, hence
    // the separate release below.
    EXPECT_EQ(pclMeme, pclGarde);
    pclMeme->vRelease();
    pclSnapshotGarde->vRelease();
    // The attribute reads the snapshot's copy without keeping the snapshot alive, so it turns
    // empty here; its own reference remains to be released.
    EXPECT_TRUE(pclGarde->GetVide());
    pclGarde->vRelease();
    pclLache->vRelease();
    p->vRelease();
}

// A copy is detached: it keeps its node's data after the reader moves on.
TEST_F(XMLLecteur, CopieDetachee) {
    CXMLReaderMOSA* p = Ouvre("<r><a k='1'>texte</a><b/></r>");
    CXErrorModule clErreur;
    IObjetCurseurSimple* pi = p->GetCurseur(true, &clErreur);
    auto* pclCopie = new CXMLReaderMOSA();
    for (int e = pi->veGetPremier(nullptr, &clErreur); e == 0; e = pi->veGetSuivant(nullptr, &clErreur)) {
        IObjetBase* piObjet = nullptr;
        pi->veGetCourant(&piObjet, nullptr, &clErreur);
        CXMLReaderMOSA* pcl = Lecteur(piObjet);
        // The document has a single text node, so the copy is taken once and the walk then moves
        // on over the end of a, b and the end of r.
        if (pcl->GetType(&clErreur) == 7) pclCopie->CopieObjet(pcl);
        pcl->vRelease();
    }
    pi->vRelease();
    EXPECT_EQ(pclCopie->GetType(&clErreur), 7);
    EXPECT_STREQ(pclCopie->GetValue(&clErreur).pszGet(), L"texte");
    // Depth counts from 0 at the root: r is 0, a is 1 and its text is 2.
    EXPECT_EQ(pclCopie->GetDepth(&clErreur), 2);
    clErreur.RAZ();
    EXPECT_EQ(pclCopie->GetCurseur(false, &clErreur), nullptr);
    // The copy is detached and is also a text; the code reported is the one for the node type, not
    // 40135.
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 40134u);
    pclCopie->vRelease();
    p->vRelease();
}

// An entity naming a loopback address is never fetched; a local one is
// substituted.
TEST_F(XMLLecteur, AucuneAdresseLue) {
    kvtest::CServeurHTTPTest serveur;
    // Both addresses have a working route, so a fetch would succeed and leave a trace; otherwise
    // an empty request list would prove little.
    serveur.AjouteRoute("/e.txt", "DISTANT");
    serveur.AjouteRoute("/d.dtd", "<!ENTITY z 'Z'>");
    // Offers two ways out to the network: the external DTD subset and the external entity ext used
    // in the content. loc is declared inline, so it needs no fetch.
    const std::string sXML = "<!DOCTYPE r SYSTEM '" + serveur.sAdresse("/d.dtd") + "' [<!ENTITY loc 'local'>" +
                             "<!ENTITY ext SYSTEM '" + serveur.sAdresse("/e.txt") + "'>]><r>&loc;|&ext;</r>";
    CXMLReaderMOSA* p = Ouvre(sXML);
    CXErrorModule clErreur;
    IObjetCurseurSimple* pi = p->GetCurseur(true, &clErreur);
    std::string sTexte;
    // A text line is "7 ", an empty name, a space and the value, so the value starts at position
    // 3: "7  local" gives "local".
    for (const std::string& s : Parcours(pi))
        if (s.rfind("7 ", 0) == 0) sTexte += s.substr(3);
    pi->vRelease();
    p->vRelease();
    EXPECT_NE(sTexte.find("local"), std::string::npos);
    EXPECT_EQ(sTexte.find("DISTANT"), std::string::npos);
    // Checked apart from the text: a document could be fetched and its content still not show up
    // in the nodes.
    EXPECT_TRUE(serveur.Requetes().empty());
}

// ---- The stream over a library element ----

// A library element held in memory; journals what reaches it.
class CElementFactice final : public IXKVLElement {
public:
    explicit CElementFactice(std::string s) : m_s(std::move(s)) {}
    // The count is copied to a local because the member no longer exists once the object has
    // deleted itself.
    uint32_t dwRelease() override {
        const uint32_t n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    uint32_t dwAddRef() override { return ++m_nRef; }
    // Records the four numbers in argument order, then p or - for whether a creation flag was
    // passed; "open 0200-;" means share 2, the rest 0 and a null pointer.
    bool bOpen(CXError*, const wchar_t*, int eAccess, int eShare, int eCreate, int eFlag, int* pnCree) override {
        m_sJournal += "open " + std::to_string(eAccess) + std::to_string(eShare) + std::to_string(eCreate) +
                      std::to_string(eFlag) + (pnCree ? "p" : "-") + ";";
        m_bOuvert = true;
        return true;
    }
    void Close() override { m_bOuvert = false; }
    bool bReopen(CXError* e, int a, int s, int c, int f) override { return bOpen(e, nullptr, a, s, c, f, nullptr); }
    // Moves the shared position before delegating, so a later sequential read goes on after this
    // block.
    bool bRead(CXError* e, int64_t nOffset, void* p, uint32_t n, uint32_t* pnLu) override {
        m_nPos = static_cast<size_t>(nOffset);
        return bRead(e, p, n, pnLu);
    }
    bool bRead(CXError*, void* p, uint32_t n, uint32_t* pnLu) override {
        // The inner min keeps the subtraction from wrapping when the position is past the end.
        // With 4 bytes held, asking for 8 at position 0 gives 4, and asking again gives 0 with
        // success still reported.
        const size_t k = std::min<size_t>(n, m_s.size() - std::min(m_nPos, m_s.size()));
        std::memcpy(p, m_s.data() + m_nPos, k);
        m_nPos += k;
        if (pnLu) *pnLu = static_cast<uint32_t>(k);
        return true;
    }
    // The origin argument is ignored: n is taken as an absolute position.
    bool bSeek(CXError*, int64_t n, int) override {
        m_nPos = static_cast<size_t>(n);
        return true;
    }
    int64_t oGetSize() override { return static_cast<int64_t>(m_s.size()); }
    int64_t oGetSizeFast() override { return oGetSize(); }
    bool bReadLine(CXError*, wchar_t*, uint32_t, int*, uint32_t) override { return false; }
    const wchar_t* pszGetName() override { return L"lib/e.xml"; }
    int64_t oGetOffset() override { return static_cast<int64_t>(m_nPos); }
    bool bIsOpen() override { return m_bOuvert; }

    std::string m_sJournal;
    // Starts at 1 for whoever created the element; public so that the test can watch the stream
    // take and give back its reference.
    uint32_t m_nRef = 1;

private:
    std::string m_s;
    size_t m_nPos = 0;
    bool m_bOuvert = false;
};

TEST_F(XMLLecteur, FluxElementEnLectureSeule) {
    auto* piElement = new CElementFactice("<r/>");
    auto* pclFlux = new CIXKVLElement(piElement);
    pclFlux->AddRef();
    // One reference belongs to the test and one to the stream.
    EXPECT_EQ(piElement->m_nRef, 2u);
    // An arbitrary nonzero start makes it visible that the failed open writes 0.
    int nCree = 7;
    // Writing access fails before the element is touched.
    EXPECT_FALSE(pclFlux->bOpen(L"lib/e.xml", IXStream::eACCESS_READWRITE, IXStream::eSHARE_NOLOCK,
                                IXStream::eCREATE_OPEN, IXStream::eFLAG_NONE, &nCree));
    EXPECT_EQ(nCree, 0);
    EXPECT_EQ(piElement->m_sJournal, "");
    EXPECT_EQ(pclFlux->pclGetXError()->eGetErrorLevel(), ERRORLEVEL_FATALE);
    // Cleared so that the EEXIST checked below is known to come from this open.
    errno = 0;
    EXPECT_TRUE(pclFlux->bOpen(L"lib/e.xml", IXStream::eACCESS_READ, IXStream::eSHARE_WRITELOCK,
                               IXStream::eCREATE_OPEN_ALWAYS, IXStream::eFLAG_WRITE_THROUGH, &nCree));
    EXPECT_EQ(errno, EEXIST);
    // The caller asked for open-always and write-through, yet the element received 0 for both and
    // no creation pointer: the stream passes on only the access and the share mode.
    EXPECT_EQ(piElement->m_sJournal, "open 0200-;");  // read, share 2, zeros
    char sz[8] = {};
    uint32_t nLu = 0;
    EXPECT_TRUE(pclFlux->bRead(sz, sizeof sz, &nLu));
    // The buffer holds 8 bytes and the element 4, so the string is built from the count read.
    EXPECT_EQ(std::string(sz, nLu), "<r/>");
    EXPECT_EQ(pclFlux->oGetSize(), 4);
    // Locking and flushing succeed without reaching the element, whose interface as implemented
    // above has no such operations.
    EXPECT_TRUE(pclFlux->bLock(0, 1) && pclFlux->bUnlock(0, 1) && pclFlux->bLockFile(0, 1) &&
                pclFlux->bUnlockFile(0, 1) && pclFlux->bFlush());
    EXPECT_FALSE(pclFlux->bExtract(nullptr, 1));
    EXPECT_EQ(pclFlux->veGetAccess(), IXStream::eACCESS_READ);
    // Writes fail with the element's name, even while it is open.
    EXPECT_FALSE(pclFlux->bWrite("x", 1, nullptr));
    const wchar_t* pszMessage = pclFlux->pclGetXError()->pszGetUserMessage();
    ASSERT_NE(pszMessage, nullptr);
    EXPECT_NE(std::wstring(pszMessage).find(L"lib/e.xml"), std::wstring::npos);
    EXPECT_FALSE(pclFlux->bSetSize(0, IXStream::eGROW_ABSOLUTE));
    EXPECT_FALSE(pclFlux->bWriteString(L"%d", 1));
    pclFlux->dwRelease();
    // Releasing the stream gives up its reference on the element; the test's own is left, and the
    // release below destroys the element.
    EXPECT_EQ(piElement->m_nRef, 1u);
    piElement->dwRelease();
}

// The reader asks the virtual machine first: a found element is read, a
// refusal fails, anything else falls back to the disk. The host's virtual
// machine answers from fixture files declared by path.
TEST_F(XMLLecteur, ElementDeLaBibliotheque) {
    kvhost::CHostVM vm;
    const std::string sBiblio = Chemin("biblio.xml");
    Ecrit(sBiblio, "<lib><x/></lib>");
    const std::string sDisque = Chemin("disque.xml");
    Ecrit(sDisque, "<disque/>");
    const std::wstring wDisque(sDisque.begin(), sDisque.end());
    // nReponse is the library's answer: 0 found, 2 refused, 1 neither. The root's name shows which
    // file was read, since the two files have different roots.
    struct {
        int nReponse;
        bool bOuvert;
        const char* pszRacine;
    } const aCas[] = {{0, true, "lib"}, {2, false, ""}, {1, true, "disque"}};
    for (const auto& c : aCas) {
        // The declared elements and the recorded requests outlive a round, so they are cleared for
        // each case to start from nothing.
        kvhost::EffaceBibliotheque();
        // The element is declared under the disk file's path but with the other file's content, so
        // a reader that went straight to disk would show the wrong root.
        if (c.nReponse == 0) kvhost::AjouteElementBibliotheque(wDisque, sBiblio);
        if (c.nReponse == 2) kvhost::RefuseElementBibliotheque(wDisque);
        CXErrorModule clErreur;
        CXMLReaderMOSA* p = CXMLReaderMOSA::s_pclOpen(&vm, wDisque.c_str(), &clErreur);
        // One request with the path unchanged is expected in all three cases, the fallback to disk
        // included.
        EXPECT_EQ(kvhost::RequetesBibliotheque(), std::vector<std::wstring>{wDisque});
        EXPECT_EQ(p->bEstOuvert(), c.bOuvert) << c.nReponse;
        if (c.bOuvert) {
            IObjetCurseurSimple* pi = p->GetCurseur(false, &clErreur);
            const auto v = Parcours(pi);
            ASSERT_FALSE(v.empty());
            // Drops the type and its space in front and the space left by the empty value: "4
            // disque " has 9 characters, and 6 from position 2 give "disque".
            EXPECT_EQ(v[0].substr(2, v[0].size() - 3), c.pszRacine);
            pi->vRelease();
        } else {
            // A refusal does not fall back to the disk even though the file exists there; the
            // reader comes back closed and is released like the others.
            EXPECT_EQ(clErreur.nGetUserErrorCode(), 1112u);
        }
        p->vRelease();
    }
    // Leaves no declared element behind for tests that run later in the same process.
    kvhost::EffaceBibliotheque();
}

}  // namespace
