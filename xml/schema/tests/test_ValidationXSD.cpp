// Validation verdicts: whole documents against xmllint --schema, and element
// sub-trees with their (local) declarations against python3-xmlschema.
#include <cstdlib>

#include "base/errors/XError.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/schema/ValidationXSD.h"
#include "xml/schema/tests/FixtureSchemaXSD.h"

// Each case writes its instance to d.xml and compares this library's verdict with that of an
// outside validator reading the same files. SetUp writes m_sSchema to c.xsd, and Charge parses the
// same string in memory, so both sides always judge against one schema text.
class ValidationXSD : public FixtureSchemaXSD {
protected:
    void SetUp() override {
        FixtureSchemaXSD::SetUp();
        CValidationXSD::s_Installe();
        CTypeTestXSD::s_Installe();
        Ecrit(Chemin("c.xsd"), m_sSchema);
    }
    // The verdict is the exit status alone: 0 means valid, any other status gives false. The
    // output is discarded, so only verdicts are compared, never messages.
    bool bXmllint(const std::string& sXML) {
        Ecrit(Chemin("d.xml"), sXML);
        return system((std::string(KV_XMLLINT) + " --nonet --noout --schema " + Chemin("c.xsd") + " " + Chemin("d.xml") +
                       " >/dev/null 2>&1")
                          .c_str()) == 0;
    }
    // python3-xmlschema's verdict on the first `ligne` element with the
    // local declaration of `ligne` in the content of `commande`.
    bool bXmlschemaLigne(const std::string& sXML) {
        Ecrit(Chemin("d.xml"), sXML);
        // `ligne` is declared inside `commande`, not globally, so the script takes its declaration
        // from the content of `commande` and applies it to the first matching child only. An error
        // elsewhere in the document therefore does not change this verdict. The Python code keeps
        // to single quotes because the shell argument is enclosed in double quotes.
        const std::string sCommande =
            "/usr/bin/python3 -c \"import sys, xmlschema\nfrom xml.etree import ElementTree as ET\n"
            "s = xmlschema.XMLSchema(sys.argv[1])\n"
            "decl = [e for e in s.elements['commande'].type.content.iter_elements() if e.local_name == 'ligne'][0]\n"
            "e = ET.parse(sys.argv[2]).getroot().find('{urn:c}ligne')\n"
            "sys.exit(0 if decl.is_valid(e) else 1)\" " + Chemin("c.xsd") + " " + Chemin("d.xml") + " 2>/dev/null";
        return system(sCommande.c_str()) == 0;
    }
    // The caller owns the returned object and must call vRelease. pclSchema may be null, which
    // gives a document without a schema.
    CXMLDocumentMosa* Document(const std::string& sXML, CDocumentXSD* pclSchema) {
        auto* p = new CXMLDocumentMosa();
        CXErrorModule err;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a pointer cannot do.
        EXPECT_TRUE(p->bOuvreContenu(reinterpret_cast<const unsigned char*>(sXML.data()),
                                     static_cast<unsigned>(sXML.size()), L"d.xml", nullptr, &err, 0, nullptr));
        p->SetSchema(pclSchema);
        return p;
    }

    // At least one `ligne` is required and `total` is optional but must come last.
    // elementFormDefault='qualified' puts the local elements in urn:c too, which is why the
    // instances can use one default namespace for everything.
    const std::string m_sSchema = std::string("<xs:schema ") + szXS + R"( targetNamespace='urn:c' xmlns:c='urn:c' elementFormDefault='qualified'>
 <xs:element name='commande'><xs:complexType><xs:sequence>
   <xs:element name='ligne' maxOccurs='unbounded'><xs:complexType><xs:sequence>
     <xs:element name='ref' type='xs:string'/><xs:element name='qte' type='xs:positiveInteger'/>
   </xs:sequence><xs:attribute name='n' type='xs:int'/></xs:complexType></xs:element>
   <xs:element name='total' type='xs:decimal' minOccurs='0'/>
 </xs:sequence></xs:complexType></xs:element>
</xs:schema>)";
};

TEST_F(ValidationXSD, DocumentAndLocalNodeVerdictsAgreeWithThePeers) {
    const std::string sDebut = "<commande xmlns='urn:c'>";
    const char* tabLignes[] = {
        "<ligne n='1'><ref>A</ref><qte>2</qte></ligne>",
        "<ligne><ref>A</ref><qte>0</qte></ligne>",            // qte not positive
        "<ligne n='x'><ref>A</ref><qte>2</qte></ligne>",      // attribute not an int
        "<ligne><qte>2</qte><ref>A</ref></ligne>",            // order
        "<ligne><ref>A</ref><qte>2</qte><autre/></ligne>",    // undeclared child
        "<ligne><ref>A%s</ref><qte>3</qte></ligne>",          // '%' in the data
    };
    // The endings vary only what follows the line. With the first line and `<total>abc</total>`
    // the document is invalid while the line alone is valid, so the two verdicts must be able to
    // differ.
    const char* tabFins[] = {"</commande>", "<total>1.5</total></commande>", "<total>abc</total></commande>"};
    PtrDocumentXSD schema = Charge(m_sSchema);
    ASSERT_TRUE(schema->pGetSchema());
    int nCas = 0;
    for (const char* pszLigne : tabLignes) {
        for (const char* pszFin : tabFins) {
            const std::string sXML = sDebut + pszLigne + pszFin;
            CXMLDocumentMosa* pDoc = Document(sXML, schema.get());
            CXErrorModule err;
            const bool bDoc = pDoc->XMLDocumentValide(&err, nullptr, nullptr);
            EXPECT_EQ(bDoc, bXmllint(sXML)) << sXML;
            if (!bDoc) {
                EXPECT_EQ(err.nGetUserErrorCode(), kXML_ERR_VALIDATION);
                ASSERT_NE(err.pszGetSystemErrorMessage(), nullptr) << sXML;
                // The validator's lines end with CR LF.
                const std::wstring sSysteme = err.pszGetSystemErrorMessage();
                EXPECT_NE(sSysteme.find(L"\r\n"), std::wstring::npos);
                // The first LF must be the one of the first CR LF. For "ab\r\n" the pair is found
                // at 2 and the LF at 3, which is 2 + 1; a bare LF earlier in the text would break
                // the equality.
                EXPECT_EQ(sSysteme.find(L"\n"), sSysteme.find(L"\r\n") + 1);
            }
            // The first line through node objects: the root's particle from the
            // document's schema, the line's from the root's content.
            xmlNodePtr racine = xmlDocGetRootElement(pDoc->pstGetStructureXML(nullptr));
            auto* pRacine = new CXMLNoeudMosa(racine, static_cast<IDocumentXML*>(pDoc));
            xmlNodePtr ligne = xmlFirstElementChild(racine);
            auto* pLigne = new CXMLNoeudMosa(ligne, static_cast<INoeudXML*>(pRacine), 0);
            ASSERT_TRUE(pLigne->piGetParticule());
            CXErrorModule errNoeud;
            const bool bNoeud = pLigne->XMLNoeudValide(&errNoeud);
            // Only the line's own sub-tree counts here: lines one and six are valid with all three
            // endings, the other four with none.
            EXPECT_EQ(bNoeud, bXmlschemaLigne(sXML)) << sXML;
            if (!bNoeud) EXPECT_EQ(errNoeud.nGetUserErrorCode(), kXML_ERR_NOEUD_INVALIDE);
            pLigne->vRelease();
            pRacine->vRelease();
            pDoc->vRelease();
            ++nCas;
        }
    }
    // 6 lines times 3 endings; the count shows that no combination was skipped.
    EXPECT_EQ(nCas, 18);
}

// Three failures on one document, told apart by their codes: no schema attached, a node without a
// particle, and a real validation against a schema given by name.
TEST_F(ValidationXSD, WithoutSchemaOrParticle) {
    CXMLDocumentMosa* pDoc = Document("<a/>", nullptr);
    CXErrorModule err;
    EXPECT_FALSE(pDoc->XMLDocumentValide(&err, nullptr, nullptr));
    EXPECT_EQ(err.nGetUserErrorCode(), kXML_ERR_SANS_SCHEMA);
    auto* pNoeud = new CXMLNoeudMosa(xmlDocGetRootElement(pDoc->pstGetStructureXML(nullptr)), static_cast<IDocumentXML*>(pDoc));
    CXErrorModule errNoeud;
    EXPECT_FALSE(pNoeud->XMLNoeudValide(&errNoeud));
    EXPECT_EQ(errNoeud.nGetUserErrorCode(), kXML_ERR_NOEUD_SANS_PARTICULE);
    pNoeud->vRelease();
    // Validation by the schema's file name.
    CXErrorModule errNom;
    const std::wstring sNom = Large(Chemin("c.xsd"));
    // The named schema replaces the missing attached one. Its only global element is `commande` in
    // urn:c, so `<a/>` is refused with the validation code and no longer with
    // kXML_ERR_SANS_SCHEMA.
    EXPECT_FALSE(pDoc->XMLDocumentValide(&errNom, sNom.c_str(), nullptr));
    EXPECT_EQ(errNom.nGetUserErrorCode(), kXML_ERR_VALIDATION);
    pDoc->vRelease();
}

TEST_F(ValidationXSD, SaveValidatesFirstUnlessAskedNotTo) {
    PtrDocumentXSD schema = Charge(m_sSchema);
    // Invalid twice over: no `ligne` before `total`, and "x" is not a decimal.
    CXMLDocumentMosa* pDoc = Document("<commande xmlns='urn:c'><total>x</total></commande>", schema.get());
    CXErrorModule err;
    EXPECT_FALSE(pDoc->XMLSauve(&err, Large(Chemin("sortie.xml")).c_str(), 0));
    EXPECT_EQ(err.nGetUserErrorCode(), kXML_ERR_VALIDATION);
    CXErrorModule err2;
    // The same unchanged document is saved this time; only the last argument differs, so the
    // earlier refusal came from validation and not from writing the file.
    EXPECT_TRUE(pDoc->XMLSauve(&err2, Large(Chemin("sortie.xml")).c_str(), 4));
    pDoc->vRelease();
}
