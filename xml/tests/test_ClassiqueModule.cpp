// The functions on named documents through the driver, as the virtual
// machine calls them: each case is a sequence of calls with the result (or
// the error) each one must give, in kvrun's script notation.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/driver/Script.h"
#include "host/services/HostServices.h"
#include "base/abi/KLLDescriptor.h"
#include "base/abi/VMServices.h"
#include "base/strings/KLBIN.h"
#include "xml/tests/ClassiqueModuleTest.h"

using namespace kvhost;

using kvxmltest::ClassiqueModule;
using kvxmltest::CLigne;

namespace {

using A = CArgumentPilote;

// Checks the module's XML functions from the outside, by name, through the driver. Most tests hand
// a table of calls to Execute, which compares the printed result of each; the last two call the
// driver directly because they need result types and raw bytes. The rows of a table share the
// state of the documents they name (current position, running search, saved slots), so a row
// depends on those above it and cannot be moved alone. A row starting with "!" expects an error,
// matched by number and message.
TEST_F(ClassiqueModule, NamesCreationAndTheirErrors) {
    // Names ignore case: once "Doc" exists, creating "doc" is refused and "DOC" reads its root, a,
    // where a new document is positioned. Text that fails to parse does not take the name, so
    // "mal" can be created right after its error 40002. XMLTermine answers Faux for an unknown
    // name, where XMLTypeElement and XMLEnDehors raise 40003.
    Execute({
        {R"~(XMLDocument("Doc", a"<a x='1'><b/></a>"))~", "Vrai"},
        {R"~(! XMLDocument("doc"))~", "error 40001: Le document XML \"doc\" existe déjà."},
        {R"~(XMLNomElement("DOC"))~", "any 16: \"a\""},
        {R"~(! XMLDocument("mal", a"<a><b></a>"))~", "error 40002: Le contenu XML est invalide."},
        {R"~(XMLDocument("mal", a"<ok/>"))~", "Vrai"},
        {R"~(! XMLTypeElement("absent"))~", "error 40003: Le document XML \"absent\" est inconnu."},
        {R"~(! XMLEnDehors("absent"))~", "error 40003: Le document XML \"absent\" est inconnu."},
        {R"~(XMLTermine("absent"))~", "Faux"},
        {R"~(XMLTermine("MAL"))~", "Vrai"},
        {R"~(! XMLNomElement("mal"))~", "error 40003: Le document XML \"mal\" est inconnu."},
        // An empty document: XMLAjouteFils makes the root and stands on it.
        {R"~(XMLDocument("vide"))~", "Vrai"},
        {R"~(! XMLSuivant("vide"))~", "error 40004: Le document XML \"vide\" n'a pas de position courante."},
        {R"~(XMLAjouteFils("vide", "racine", "t"))~", "Vrai"},
        {R"~(XMLNomElement("vide"))~", "any 16: \"racine\""},
        // A root but no position (the comment before it was deleted).
        {R"~(XMLDocument("c", a"<!--n--><r/>"))~", "Vrai"},
        {R"~(XMLPrecedent("c"))~", "Vrai"},
        {R"~(XMLSupprime("c"))~", "Vrai"},
        {R"~(! XMLAjouteFils("c", "x"))~", "error 40004: Le document XML \"c\" n'a pas de position courante."},
        {R"~(! XMLAjouteFils("vide", "a b"))~", "error 40008: Le nom \"a b\" n'est pas un nom d'élément valide."},
        {R"~(! XMLAjouteFils("vide", 3, x"41"))~", "error 40014: Le type de noeud est inconnu."},
        {R"~(XMLAjouteFils("vide", 4, x"3c21"))~", "Vrai"},
        {R"~(XMLConstruitChaine("vide", 2))~", "any 28: x\"3c726163696e653e743c215b43444154415b3c215d5d3e3c2f726163696e653e0a\""},
        {R"~(XMLTermine("Doc"))~", "Vrai"},
        {R"~(XMLTermine("vide"))~", "Vrai"},
        {R"~(XMLTermine("c"))~", "Vrai"},
    });
}

// Attributes and children form one row of neighbours. For this document it is p, q, b, the
// comment, d: XMLFils lands on p, two XMLSuivant reach b, and XMLPrecedent goes back to q. The
// text "t" is not a stop, but the comment is.
TEST_F(ClassiqueModule, MovesVisitAttributesThenChildren) {
    // The comment's position is saved in slot 0 before the namespace queries, which succeed yet
    // leave the position outside. XMLRetourPosition brings it back to the comment, so the next
    // XMLSuivant reaches d and the one after it answers Faux and goes outside. From there
    // XMLParent still finds a, because the element last stood on is remembered. XMLParent on the
    // root raises 40013 and also leaves the position outside, yet XMLFilsExiste still answers.
    Execute({
        {R"~(XMLDocument("m", a"<a p='1' q='2'>t<b/><!--c--><d>x</d></a>"))~", "Vrai"},
        {R"~(XMLFils("m"))~", "Vrai"},
        {R"~(XMLNomElement("m"))~", "any 16: \"p\""},
        {R"~(XMLTypeElement("m"))~", "2"},
        {R"~(XMLNomParent("m"))~", "any 16: \"a\""},
        {R"~(XMLSuivant("m"))~", "Vrai"},
        {R"~(XMLSuivant("m"))~", "Vrai"},  // past the last attribute: the first child element
        {R"~(XMLNomElement("m"))~", "any 16: \"b\""},
        {R"~(XMLPrecedent("m"))~", "Vrai"},  // back to the last attribute
        {R"~(XMLNomElement("m"))~", "any 16: \"q\""},
        {R"~(XMLDernier("m"))~", "Vrai"},
        {R"~(XMLNomElement("m"))~", "any 16: \"d\""},
        {R"~(XMLDonnee("m"))~", "any 16: \"x\""},
        {R"~(XMLPrecedent("m"))~", "Vrai"},  // the comment is visited
        {R"~(XMLPosition("m"))~", "any 16: \"/a/comment()\""},
        {R"~(XMLConstruitChaine("m", 3))~", "any 28: x\"3c212d2d632d2d3e0a\""},
        {R"~(XMLSauvePosition("m"))~", "0"},
        {R"~(XMLExecuteXPath("m", "//namespace::*"))~", "Vrai"},
        {R"~(XMLEnDehors("m"))~", "Vrai"},
        {R"~(XMLLit("m", "/a/namespace::*", "n"))~", "any 16: \"n\""},
        {R"~(XMLPrecedent("m"))~", "Vrai"},  // XMLLit ended the XPath search
        {R"~(XMLRetourPosition("m", 0))~", "Vrai"},
        {R"~(XMLSuivant("m"))~", "Vrai"},
        {R"~(XMLSuivant("m"))~", "Faux"},
        {R"~(XMLEnDehors("m"))~", "Vrai"},
        {R"~(XMLFils("m"))~", "Faux"},  // from (a, d): d holds only text
        {R"~(XMLTrouve("m"))~", "Faux"},
        {R"~(XMLParent("m"))~", "Vrai"},
        {R"~(XMLNomElement("m"))~", "any 16: \"a\""},
        {R"~(! XMLParent("m"))~", "error 40013: L'élément racine n'a pas de parent."},
        {R"~(XMLEnDehors("m"))~", "Vrai"},
        {R"~(XMLFilsExiste("m"))~", "Vrai"},
        {R"~(XMLFilsExiste("m", 2))~", "Vrai"},
        {R"~(! XMLFilsExiste("m", 4))~", "error 40014: Le type de noeud est inconnu."},
        {R"~(XMLTermine("m"))~", "Vrai"},
    });
}

// XMLRecherche finds elements at any depth in document order, hence a, b, c although b sits inside
// g. The two kinds of search differ once they have run past the end: XMLPrecedent takes the name
// search back to b, the match before the last, but takes the XPath list back to its last node, c.
TEST_F(ClassiqueModule, SearchesAndTheirContinuation) {
    // XMLResultat serves scalar results only. A list of nodes raises 40012, and a query that
    // selects nothing answers Faux and leaves no result, hence 40011. count(//i) gives the number
    // 3 and string(/r/i) the text of the first i, "a". The filter @n>1 keeps the elements numbered
    // 2 and 3, so that list reads b, then c.
    Execute({
        {R"~(XMLDocument("s", a"<r><i n='1'>a</i><g><i n='2'>b</i></g><i n='3'>c</i></r>"))~", "Vrai"},
        {R"~(XMLRecherche("s", "i"))~", "Vrai"},
        {R"~(XMLTrouve("s"))~", "Vrai"},
        {R"~(XMLDonnee("s"))~", "any 16: \"a\""},
        {R"~(XMLSuivant("s"))~", "Vrai"},
        {R"~(XMLDonnee("s"))~", "any 16: \"b\""},
        {R"~(XMLSuivant("s"))~", "Vrai"},
        {R"~(XMLDonnee("s"))~", "any 16: \"c\""},
        {R"~(XMLSuivant("s"))~", "Faux"},
        {R"~(XMLEnDehors("s"))~", "Vrai"},
        {R"~(XMLTrouve("s"))~", "Faux"},
        {R"~(XMLPrecedent("s"))~", "Vrai"},  // the search walks back
        {R"~(XMLDonnee("s"))~", "any 16: \"b\""},
        // Values, beginning with, ignoring case.
        {R"~(XMLRacine("s"))~", "Vrai"},
        {R"~(XMLRecherche("s", "B", 0x34, 0x12))~", "Vrai"},
        {R"~(XMLPosition("s"))~", "any 16: \"/r/g/i\""},
        {R"~(XMLDonnee("s", "n"))~", "any 16: \"2\""},
        {R"~(! XMLDonnee("s", "absent"))~", "error 40015: Aucun attribut \"absent\" sous la position courante."},
        {R"~(XMLAnnuleRecherche("s"))~", "(no result)"},
        // XPath: node sets walked both ways, scalars read by XMLResultat.
        {R"~(XMLExecuteXPath("s", "//i[@n>1]"))~", "Vrai"},
        {R"~(XMLDonnee("s"))~", "any 16: \"b\""},
        {R"~(XMLSuivant("s"))~", "Vrai"},
        {R"~(XMLDonnee("s"))~", "any 16: \"c\""},
        {R"~(XMLSuivant("s"))~", "Faux"},
        {R"~(XMLPrecedent("s"))~", "Vrai"},
        {R"~(XMLDonnee("s"))~", "any 16: \"c\""},
        {R"~(! XMLResultat("s"))~", "error 40012: Le résultat XPath est une liste de noeuds."},
        {R"~(XMLExecuteXPath("s", "//nothing"))~", "Faux"},
        {R"~(! XMLResultat("s"))~", "error 40011: Aucune requête XPath n'a été exécutée."},
        {R"~(XMLExecuteXPath("s", "count(//i)"))~", "Vrai"},
        {R"~(XMLResultat("s"))~", "any 12: 3"},
        {R"~(XMLExecuteXPath("s", "string(/r/i)"))~", "Vrai"},
        {R"~(XMLResultat("s"))~", "any 16: \"a\""},
        {R"~(! XMLExecuteXPath("s", "//["))~", "error 40010: L'expression XPath est vide."},
        {R"~(XMLTermine("s"))~", "Vrai"},
    });
}

// The third argument of XMLLit is returned when the path finds nothing below the root, as for
// /r/zz. It does not cover a path that starts at another root: /autre/a raises 40019 even with a
// default given.
TEST_F(ClassiqueModule, ReadingAndWritingByPath) {
    // XMLEcrit creates the missing elements of a path, but index n is accepted only when element
    // n-1 exists. With no b yet, b[2] is refused, naming element 1; b[1] and then b[2] are created
    // in turn, after which b[4] fails because element 3 is missing. A document without a root
    // accepts only a path that can create it: a/b raises 40020 and /@a raises 40021, while /a/b
    // makes both elements.
    Execute({
        {R"~(XMLDocument("p", a"<r><a k='v'>1</a></r>"))~", "Vrai"},
        {R"~(XMLLit("p", "/r/a"))~", "any 16: \"1\""},
        {R"~(XMLLit("p", "a/@k"))~", "any 16: \"v\""},
        {R"~(XMLLit("p", "/*/a"))~", "any 16: \"1\""},
        {R"~(XMLLit("p", "/r/zz", "défaut"))~", "any 16: \"défaut\""},
        {R"~(! XMLLit("p", "/autre/a", "d"))~", "error 40019: Le chemin ne commence pas à l'élément racine."},
        {R"~(XMLEcrit("p", "/r/a", "2"))~", "Vrai"},
        {R"~(! XMLEcrit("p", "/r/b[2]/c/@t", "x"))~", "error 40017: L'indice 2 est impossible : l'élément 1 n'existe pas."},
        {R"~(XMLEcrit("p", "/r/b[1]/c/@t", "x"))~", "Vrai"},
        {R"~(XMLEcrit("p", "/r/b[2]/c", "y"))~", "Vrai"},
        {R"~(! XMLEcrit("p", "/r/b[4]", "z"))~", "error 40017: L'indice 4 est impossible : l'élément 3 n'existe pas."},
        {R"~(! XMLEcrit("p", "/r/b[0]", "z"))~", "error 40016: L'indice 0 est invalide."},
        {R"~(! XMLEcrit("p", "/r/b[x]", "z"))~", "error 40018: L'indice \"x\" n'est pas un nombre."},
        {R"~(! XMLEcrit("p", "/r/a b", "z"))~", "error 40010: L'expression XPath est vide."},
        {R"~(XMLEcrit("p", "/r/@xmlns:e", "urn:e"))~", "Vrai"},
        {R"~(XMLConstruitChaine("p", 2))~",
         "any 28: x\"" 
         "3c7220786d6c6e733a653d2275726e3a65223e3c6120" "6b3d2276223e323c2f613e3c623e3c6320743d2278222f3e3c2f623e3c623e3c633e793c2f633e3c2f623e3c2f723e0a\""},
        {R"~(XMLDocument("v"))~", "Vrai"},
        {R"~(! XMLEcrit("v", "a/b", "1"))~", "error 40020: Un chemin relatif demande un élément racine."},
        {R"~(! XMLEcrit("v", "/@a", "1"))~", "error 40021: Impossible d'écrire un attribut de l'élément racine absent."},
        {R"~(XMLEcrit("v", "/a/b", "1"))~", "Vrai"},
        {R"~(XMLLit("v", "/a/b"))~", "any 16: \"1\""},
        {R"~(! XMLLit("inconnu", "/a"))~", "error 40003: Le document XML \"inconnu\" est inconnu."},
        {R"~(XMLTermine("p"))~", "Vrai"},
        {R"~(XMLTermine("v"))~", "Vrai"},
    });
}

// Saving takes the lowest free slot and returning frees it, unless bit 2 is given. Here slots 0
// and 1 are taken, 0 is freed and taken again, and 1 is returned to twice, kept the first time and
// freed the second, so a third return raises 40007. Slot 0 is still held at that point, which is
// why the later save on x gets 1.
TEST_F(ClassiqueModule, ChangesAndSavedPositions) {
    // The argument Vrai after the value moves the position onto the new node. That is why
    // XMLParent comes before the second XMLAjouteFils: without it the second t would go inside the
    // first. XMLSupprime moves to the parent, here r. XMLInsereDocument copies the branch: "s"
    // still has its w afterwards, since XMLExtraitDocument can make "e" from it. "e" is a document
    // of its own and is ended separately.
    Execute({
        {R"~(XMLDocument("c", a"<r a='1'><x/></r>"))~", "Vrai"},
        // Ampersands: cut at a lone one, or kept literally.
        {R"~(XMLAjouteFils("c", "t", "un & deux", Vrai))~", "Vrai"},
        {R"~(XMLDonnee("c"))~", "any 16: \"un \""},
        {R"~(XMLParent("c"))~", "Vrai"},
        {R"~(XMLAjouteFils("c", "t", "un & deux", Vrai, 1))~", "Vrai"},
        {R"~(XMLDonnee("c"))~", "any 16: \"un & deux\""},
        {R"~(XMLModifie("c", "trois"))~", "Vrai"},
        {R"~(XMLRenomme("c", "u"))~", "Vrai"},
        {R"~(XMLInsereElement("c", "avant", "", 1, Vrai))~", "Vrai"},
        {R"~(XMLPosition("c"))~", "any 16: \"/r/avant\""},
        {R"~(XMLRacine("c"))~", "Vrai"},
        {R"~(XMLSauvePosition("c"))~", "0"},
        {R"~(XMLFils("c"))~", "Vrai"},
        {R"~(XMLSauvePosition("c"))~", "1"},
        {R"~(XMLRetourPosition("c", 0))~", "Vrai"},
        {R"~(XMLSauvePosition("c"))~", "0"},  // slot 0 was freed and is reused
        {R"~(XMLRetourPosition("c", 1, 2))~", "Vrai"},  // bit 2 keeps the slot
        {R"~(XMLRetourPosition("c", 1))~", "Vrai"},
        {R"~(! XMLRetourPosition("c", 1))~", "error 40007: Aucune position n'est sauvée à cet emplacement."},
        // A saved position on a node that is then deleted cannot be returned to.
        {R"~(XMLLit("c", "/r/x"))~", "any 16: \"\""},
        {R"~(XMLExecuteXPath("c", "/r/x"))~", "Vrai"},
        {R"~(XMLSauvePosition("c"))~", "1"},
        {R"~(XMLSupprime("c"))~", "Vrai"},
        {R"~(XMLNomElement("c"))~", "any 16: \"r\""},
        {R"~(! XMLRetourPosition("c", 1))~", "error 40009: La position sauvée n'appartient pas à ce document."},
        // Inserting an attribute beside the current one of the same name
        // replaces its value; beside another, the older one of that name goes.
        {R"~(XMLFils("c"))~", "Vrai"},
        {R"~(XMLInsereElement("c", "a", "2", 2, Vrai))~", "Vrai"},
        {R"~(XMLDonnee("c"))~", "any 16: \"2\""},
        {R"~(XMLInsereElement("c", "b", "3"))~", "Vrai"},
        {R"~(XMLSuivant("c"))~", "Vrai"},
        {R"~(XMLInsereElement("c", "a", "4", 1))~", "Vrai"},
        {R"~(XMLNomElement("c"))~", "any 16: \"r\""},
        {R"~(XMLConstruitChaine("c", 2))~",
         "any 28: x\"3c7220613d22342220623d2233223e3c743e756e203c2f743e3c6176616e742f3e3c753e74726f69733c2f753e3c2f723e0a\""},
        // A branch of another document.
        {R"~(XMLDocument("s", a"<q><w>1</w></q>"))~", "Vrai"},
        {R"~(XMLFils("s"))~", "Vrai"},
        {R"~(XMLRacine("c"))~", "Vrai"},
        {R"~(XMLInsereDocument("c", "s"))~", "Vrai"},
        {R"~(XMLExtraitDocument("s", "e"))~", "Vrai"},
        {R"~(XMLConstruitChaine("e", 2))~", "any 28: x\"3c773e313c2f773e0a\""},
        {R"~(XMLLit("c", "/r/w"))~", "any 16: \"1\""},
        {R"~(XMLFils("c"))~", "Vrai"},
        {R"~(! XMLConstruitChaine("c", 1))~", "error 40006: Impossible de construire le texte d'un attribut."},
        {R"~(XMLTermine("c"))~", "Vrai"},
        {R"~(XMLTermine("s"))~", "Vrai"},
        {R"~(XMLTermine("e"))~", "Vrai"},
    });
}

// These functions take the text itself, so no document is created or ended here.
TEST_F(ClassiqueModule, TextFunctions) {
    // XMLExtraitChaine matches whole tag names, so ab is not counted and the second a is the one
    // with an attribute. It stops at the first closing tag without counting nested ones, hence
    // "<a>in". An empty element and a missing occurrence both give an empty string; only an
    // occurrence below 1 is an error. In XMLVersTexte the result of &amp; is not expanded again:
    // &amp;lt; gives &lt;, not <.
    Execute({
        {R"~(XMLExtraitChaine("<r><a>1</a><ab>n</ab><a x='2'>2</a></r>", "a", 2))~", "\"2\""},
        {R"~(XMLExtraitChaine("<r><a>1</a><a/></r>", "a", 2))~", "\"\""},
        {R"~(XMLExtraitChaine("<r><a>1</a></r>", "a", 3))~", "\"\""},
        {R"~(XMLExtraitChaine("<R><A>1</A></R>", "a", 1, 0x10))~", "\"1\""},
        {R"~(XMLExtraitChaine("<a><a>in</a></a>", "a"))~", "\"<a>in\""},
        {R"~(! XMLExtraitChaine("<a>1</a>", "a", 0))~", "error 40005: L'occurrence doit être supérieure ou égale à 1."},
        {R"~(TexteVersXML("a&b<'\">"))~", "\"a&amp;b&lt;&apos;&quot;&gt;\""},
        {R"~(XMLVersTexte("&amp;lt; &lt; &#38;#60; &#38;38;"))~", "\"&lt; < < &\""},
        {R"~(XMLVersTexte(""))~", "\"\""},
    });
}

// In the ANSI string modes values come back as 8-bit strings in the
// document's encoding (wide for a UTF-16 document), and 8-bit arguments are
// read in that encoding; in the Unicode mode everything is wide.
TEST_F(ClassiqueModule, StringModesAndDocumentEncodings) {
    // The same letter é is stored as one byte, e9, here and as two, c3 a9, in the UTF-8 source, so
    // a value returned in the wrong encoding shows up.
    const std::string sLatin = "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xe9</a>";
    const std::string sUTF8 = "<?xml version='1.0' encoding='UTF-8'?><a>\xc3\xa9</a>";
    // Starts with the byte order mark ff fe, which announces the low byte first.
    std::string sUTF16 = "\xff\xfe";
    // Adding a zero high byte is enough because all the characters used are below 0x100: e9
    // becomes e9 00, which is é.
    for (char c : std::string("<?xml version='1.0' encoding='UTF-16'?><a>\xe9</a>")) {
        sUTF16 += c;
        sUTF16 += '\0';
    }
    struct Cas {
        std::string sSource;
        int nMode;
        int nType;             // of XMLDonnee's value
        std::string sOctets;   // 8-bit value
        std::string sArgument;  // an 8-bit "è" as the mode and document read it ("": not tried)
    };
    // Modes 1 and 2 expect the same results. In mode 3 the argument is the single byte e8 even for
    // the UTF-8 document, so there the document's encoding plays no part in reading 8-bit
    // arguments.
    const Cas cas[] = {
        {sLatin, 1, 19, "\xe9", "\xe8"},         {sLatin, 2, 19, "\xe9", "\xe8"},         {sLatin, 3, 16, "", "\xe8"},
        {sUTF8, 1, 19, "\xc3\xa9", "\xc3\xa8"}, {sUTF8, 2, 19, "\xc3\xa9", "\xc3\xa8"}, {sUTF8, 3, 16, "", "\xe8"},
        {sUTF16, 1, 16, "", ""},                 {sUTF16, 2, 16, "", ""},                 {sUTF16, 3, 16, "", "\xe8"},
    };
    int n = 0;
    for (const Cas& c : cas) {
        // Numbers the cases from 1 in failure messages; 4, for instance, is the UTF-8 source in
        // mode 1.
        SCOPED_TRACE(++n);
        // The mode belongs to the virtual machine, not to the document, so it outlives each round;
        // TearDown puts 3 back even when an assertion ends the test early.
        VM().SetModeChaine(c.nMode);
        ASSERT_EQ(Appelle("XMLDocument", {A::Texte(L"enc"), A::Binaire(c.sSource)}).nEntier, 1);
        CResultatPilote r = Appelle("XMLDonnee", {A::Texte(L"enc")});
        // Only the low byte of the type word is compared.
        EXPECT_EQ(r.wTypeAny & 0xFF, c.nType);
        // An 8-bit value is checked byte by byte, since its bytes depend on the document; a wide
        // one is the same text for every source.
        if (c.nType == 19) EXPECT_EQ(r.sOctets, c.sOctets);
        else EXPECT_EQ(r.sTexte, L"é");
        if (!c.sArgument.empty()) {
            ASSERT_EQ(Appelle("XMLModifie", {A::Texte(L"enc"), A::TexteA(c.sArgument)}).nEntier, 1);
            // Reading back in mode 3 gives wide text, so one expected value serves every encoding.
            // The case's own mode must be restored afterwards, because the type of the built text
            // checked below depends on it.
            VM().SetModeChaine(3);
            EXPECT_EQ(Appelle("XMLDonnee", {A::Texte(L"enc")}).sTexte, L"è");
            VM().SetModeChaine(c.nMode);
        }
        CResultatPilote t = Appelle("XMLConstruitChaine", {A::Texte(L"enc")});
        // Unlike XMLDonnee, the built text is of type 19 in modes 1 and 2 even for the UTF-16
        // document.
        EXPECT_EQ(t.wTypeAny & 0xFF, c.nMode == 3 ? 28 : 19);
        // Frees the name "enc"; otherwise the next round's XMLDocument would fail with error
        // 40001.
        EXPECT_EQ(Appelle("XMLTermine", {A::Texte(L"enc")}).nEntier, 1);
    }
}

// Every encoding number: xmllint reads the text back to the same document.
TEST_F(ClassiqueModule, BuiltTextInEveryEncodingReadsBackTheSame) {
    ASSERT_EQ(Appelle("XMLDocument", {A::Texte(L"e"), A::TexteA("<a t='\xc3\xa9t\xc3\xa9'>caf\xc3\xa9 &amp; th\xc3\xa9</a>")}).nEntier, 1);
    // What xmllint prints once it has converted the text to UTF-8: its own declaration, double
    // quotes and a final newline. It is the same for every number, whatever encoding the module
    // wrote.
    const std::string sReference =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a t=\"\xc3\xa9t\xc3\xa9\">caf\xc3\xa9 &amp; th\xc3\xa9</a>\n";
    const std::string sFichier = "/tmp/kvxml_classique_enc.xml";
    for (int nEnc = 1; nEnc <= 23; ++nEnc) {
        SCOPED_TRACE(nEnc);
        CResultatPilote r;
        std::string sErreur;
        // Calls the driver directly, as Appelle does not hand back whether the call succeeded,
        // which the refused number needs.
        const bool b = m_pilote->bAppelle("XMLConstruitChaine", {A::Texte(L"e"), A::Entier(0), A::Entier(nEnc)}, r, sErreur);
        if (nEnc == 20) {  // "ISO-8859-12" was never published
            EXPECT_FALSE(b);
            EXPECT_EQ(r.nErreurCode, 40040u);
            // A refused number has produced no text to read back.
            continue;
        }
        ASSERT_TRUE(b) << sErreur;
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before xmllint opens it.
        std::ofstream(sFichier, std::ios::binary) << r.sOctets;
        std::string sRelu;
        // Error messages are merged into the output, so text that xmllint rejects makes the
        // comparison fail and shows the reason.
        FILE* p = popen(("/usr/bin/xmllint --nonet --encode UTF-8 " + sFichier + " 2>&1").c_str(), "r");
        // Stops here on failure, as the read loop cannot run on a null stream.
        ASSERT_NE(p, nullptr);
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) sRelu.append(buf, n);
        pclose(p);
        EXPECT_EQ(sRelu, sReference);
    }
    std::remove(sFichier.c_str());
    Appelle("XMLTermine", {A::Texte(L"e")});
}

}  // namespace
