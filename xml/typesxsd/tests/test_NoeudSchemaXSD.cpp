// Node objects with schema particles: the particles of children (content
// model, xsi:type, undeclared names), typed values and their attachments,
// temporary nodes that reading creates and writing confirms, homonyms and
// twins, assignment, inner XML, deserialisation; the documents built this
// way are checked by xmllint --schema.
#include <libxml/tree.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/abi/IListeAttribut.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudErreurs.h"
#include "xml/document/TObjetCollectionXML.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/schema/ValidationXSD.h"
#include "xml/typesxsd/ConversionXSD.h"
#include "xml/typesxsd/SchemaNoeudXSD.h"
#include "xml/typesxsd/ValideurContrainteXSD.h"
#include "xml/typesxsd/tests/FixtureTypesXSD.h"
#include "xml/xop/XOPData.h"

namespace {

constexpr const char szSchemaFiche[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"
    targetNamespace="urn:n" xmlns:n="urn:n" elementFormDefault="qualified">
  <xs:complexType name="Base"><xs:sequence><xs:element name="v" type="xs:int"/></xs:sequence></xs:complexType>
  <xs:complexType name="Derive"><xs:complexContent><xs:extension base="n:Base">
    <xs:sequence><xs:element name="w" type="xs:date"/></xs:sequence></xs:extension></xs:complexContent></xs:complexType>
  <xs:element name="fiche"><xs:complexType><xs:sequence>
    <xs:element name="nom" type="xs:string"/>
    <xs:element name="age" type="xs:int"/>
    <xs:element name="ne" type="xs:date" minOccurs="0"/>
    <xs:element name="photo" type="xs:base64Binary" minOccurs="0"/>
    <xs:element name="item" type="n:Base" minOccurs="0" maxOccurs="unbounded"/>
  </xs:sequence><xs:attribute name="id" type="xs:int"/></xs:complexType></xs:element>
</xs:schema>)";

constexpr const char szXSI[] = "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'";

class NoeudSchemaXSD : public FixtureTypesXSD {
protected:
    void SetUp() override {
        FixtureTypesXSD::SetUp();
        CValidationXSD::s_Installe();
        CSchemaNoeudXSD::s_Installe();
        char szModele[] = "/tmp/kvnoeudXXXXXX";
        ASSERT_NE(mkdtemp(szModele), nullptr);
        m_sDossier = szModele;
        m_schema = Charge(szSchemaFiche);
        ASSERT_TRUE(m_schema && m_schema->pGetSchema());
        std::ofstream(m_sDossier + "/f.xsd") << szSchemaFiche;
    }
    void TearDown() override {
        m_schema.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_sDossier, ec);
        FixtureTypesXSD::TearDown();
    }
    // A document with the schema attached, and its root's object.
    CXMLDocumentMosa* Document(const std::string& sXML) {
        auto* p = new CXMLDocumentMosa();
        CXErrorModule err;
        EXPECT_TRUE(p->bOuvreContenu(reinterpret_cast<const unsigned char*>(sXML.data()),
                                     static_cast<unsigned>(sXML.size()), L"d.xml", nullptr, &err, 0, nullptr))
            << sXML;
        p->SetSchema(m_schema.get());
        return p;
    }
    static CXMLNoeudMosa* Racine(CXMLDocumentMosa* pDoc) {
        return CXMLNoeudMosa::s_piGetInterface(pDoc, xmlDocGetRootElement(pDoc->pstGetDoc()));
    }
    static std::string Sauve(CXMLDocumentMosa* pDoc) {
        xmlChar* p = nullptr;
        int n = 0;
        xmlDocDumpMemory(pDoc->pstGetDoc(), &p, &n);
        std::string s(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
        xmlFree(p);
        const size_t nDebut = s.find("?>\n");
        return nDebut == std::string::npos ? s : s.substr(nDebut + 3);
    }
    // xmllint's verdict on a document against the schema.
    bool bXmllint(CXMLDocumentMosa* pDoc) {
        std::ofstream(m_sDossier + "/d.xml") << Sauve(pDoc);
        const std::string s = "/usr/bin/xmllint --nonet --noout --schema " + m_sDossier + "/f.xsd " + m_sDossier +
                              "/d.xml >/dev/null 2>&1";
        return system(s.c_str()) == 0;
    }
    static std::string TexteValeur(const CAny& a) {
        CXYString<wchar_t> s;
        a.__nFillString(s, nullptr);
        std::string r;
        for (const wchar_t* p = s.pszGet(); p && *p; ++p) r += static_cast<char>(*p);
        return r;
    }
    static std::wstring W(const CXYString<wchar_t>& s) { return s.pszGet() ? std::wstring(s.pszGet()) : std::wstring(); }
    static std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }
    static CAny Chaine(const wchar_t* psz) {
        CAny v;
        v.__SetType(ANYTYPE_KLDSTRW);
        v.SetValueFromUNICODE(psz);
        return v;
    }
    static std::string NomType(IParticuleXSD* pi) {
        ITypeXSD* piType = pi ? CValideurContrainteXSD::s_piGetTypeAssocie(pi) : nullptr;
        std::string s = piType && piType->pszGetNom() ? piType->pszGetNom() : "";
        if (piType) piType->ReleaseRef();
        return s;
    }

    std::string m_sDossier;
    PtrDocument m_schema;
};

TEST_F(NoeudSchemaXSD, ChildrenTakeTheirDeclarationsAndReadTypedValues) {
    CXMLDocumentMosa* pDoc = Document(std::string("<fiche xmlns='urn:n' xmlns:n='urn:n' ") + szXSI +
                                      " id='7'><nom> Ana </nom><age>42</age><ne>2001-02-03</ne>"
                                      "<item xsi:type='n:Derive'><v>1</v><w>2020-01-01</w></item>"
                                      "<item xsi:type='Derive'><v>2</v></item><item xsi:type='zz:Derive'/>"
                                      "<autre>x</autre></fiche>");
    CXMLNoeudMosa* pRacine = Racine(pDoc);
    ASSERT_TRUE(pRacine->piGetParticule());
    EXPECT_EQ(NomType(pRacine->piGetParticule()), "");  // an anonymous type
    struct STCas {
        int nFils;              // position among the children
        int eGenre;             // the particle's kind
        const char* pszType;    // its type's name
        int eTypeXML;           // the built-in type of the value (0: text)
        const char* pszValeur;  // the value read, as text
    };
    const STCas tab[] = {
        {0, eXSD_ELEMENT, "string", XML_SCHEMAS_STRING, " Ana"},  // leading blanks without a line feed stay
        {1, eXSD_ELEMENT, "int", XML_SCHEMAS_INT, "42"},
        {2, eXSD_ELEMENT, "date", XML_SCHEMAS_DATE, "20010203"},
        {3, eXSD_ELEMENT, "Derive", 0, nullptr},  // xsi:type with a prefix in scope
        {4, eXSD_ELEMENT, "Derive", 0, nullptr},  // unqualified: the node's own namespace
        {5, eXSD_ELEMENT, "Base", 0, nullptr},    // a prefix out of scope names no type
        {6, eXSD_ELEMENT_ANY, "", XML_SCHEMAS_STRING, "x"},  // undeclared: any content, read as a string
    };
    for (const STCas& c : tab) {
        CXMLNoeudMosa* p = pRacine->pclGetFils(c.nFils);
        ASSERT_TRUE(p) << c.nFils;
        ASSERT_TRUE(p->piGetParticule()) << c.nFils;
        EXPECT_EQ(p->piGetParticule()->eGetType(), c.eGenre) << c.nFils;
        EXPECT_EQ(NomType(p->piGetParticule()), c.pszType) << c.nFils;
        if (c.pszValeur) {
            CAny a;
            CXErrorModule err;
            EXPECT_TRUE(p->bGetValeurFormate(&a, false, &err)) << c.nFils;
            EXPECT_EQ(a.nGetTypeCode(), CTypeXSD::s_eConvertiTypeXMLVersTypeKL(c.eTypeXML)) << c.nFils;
            EXPECT_EQ(TexteValeur(a), c.pszValeur) << c.nFils;
        }
        p->vRelease();
    }
    // The retyped element's own child has the derived type's declaration.
    CXMLNoeudMosa* pItem = pRacine->pclGetFils(3);
    CXMLNoeudMosa* pW = pItem->pclGetFilsParNom(L"w", true);
    ASSERT_TRUE(pW && pW->piGetParticule());
    EXPECT_EQ(NomType(pW->piGetParticule()), "date");
    EXPECT_EQ(pItem->GetOccurence(nullptr), 3);
    pW->vRelease();
    pItem->vRelease();
    // A homonym shares the declaration of the node it is reached from,
    // retyped by its own xsi:type: from the third item (a Base), the first
    // is a Derive.
    CXMLNoeudMosa* pTroisieme = pRacine->pclGetFils(5);
    CXMLNoeudMosa* pPremier = pTroisieme->pclGetHomonyme(0);
    ASSERT_TRUE(pPremier && pPremier->piGetParticule());
    EXPECT_EQ(NomType(pTroisieme->piGetParticule()), "Base");
    EXPECT_EQ(NomType(pPremier->piGetParticule()), "Derive");
    pPremier->vRelease();
    pTroisieme->vRelease();
    // An attribute's declaration under the node's particle.
    IAttributXSD* piId = pRacine->piGetAttributXSD(pRacine->pstGetNoeud()->properties);
    ASSERT_TRUE(piId);
    EXPECT_STREQ(piId->pszGetNom(), "id");
    piId->ReleaseRef();
    pRacine->vRelease();
    // The document is what xmllint accepts but for the undeclared child.
    EXPECT_FALSE(bXmllint(pDoc));
    pDoc->vRelease();
}

TEST_F(NoeudSchemaXSD, ReadingLeavesNoTraceWritingCreatesDeclaredNodesInPlace) {
    CXMLDocumentMosa* pDoc = Document("<fiche xmlns='urn:n'><nom>A</nom><age>1</age></fiche>");
    const std::string sAvant = Sauve(pDoc);
    CXMLNoeudMosa* pRacine = Racine(pDoc);
    // Reading a missing declared child, and a grandchild under it.
    CXMLNoeudMosa* pNe = pRacine->pclGetFilsParNom(L"ne", false);
    ASSERT_TRUE(pNe);
    EXPECT_EQ(pNe->nGetEtat(), CXMLNoeudMosa::eETAT_TEMPORAIRE);
    CAny a;
    pNe->GetTexteValeur(&a, nullptr);
    EXPECT_EQ(TexteValeur(a), "");
    CXMLNoeudMosa* pItem = pRacine->pclGetFilsParNom(L"item", false);
    CXMLNoeudMosa* pV = pItem->pclGetFilsParNom(L"v", false);
    ASSERT_TRUE(pV && pV->piGetParticule());
    // An undeclared name creates nothing, nor does an undeclared attribute.
    EXPECT_EQ(pRacine->pclGetFilsParNom(L"inconnu", false), nullptr);
    EXPECT_EQ(pRacine->pclGetAttributParNom(L"inconnu", false), nullptr);
    for (CXMLNoeudMosa* p : {pV, pItem, pNe}) p->vRelease();
    EXPECT_EQ(Sauve(pDoc), sAvant);
    // Writing confirms the node and its temporary ancestors.
    pNe = pRacine->pclGetFilsParNom(L"ne", false);
    pItem = pRacine->pclGetFilsParNom(L"item", false);
    pV = pItem->pclGetFilsParNom(L"v", false);
    CAny clDate = Chaine(L"2001-02-03"), clEntier = Chaine(L"5");
    CXErrorModule err;
    EXPECT_TRUE(pNe->bSetValeurFormate(&clDate, false, &err));
    EXPECT_TRUE(pV->bSetValeurFormate(&clEntier, false, &err));
    EXPECT_EQ(pItem->nGetEtat(), CXMLNoeudMosa::eETAT_NORMAL);
    // A text the type refuses: 40070, the text stays.
    CXMLNoeudMosa* pAge = pRacine->pclGetFilsParNom(L"age", true);
    CAny clMauvais = Chaine(L"abc");
    CXErrorModule errAge;
    EXPECT_FALSE(pAge->bSetValeurFormate(&clMauvais, false, &errAge));
    EXPECT_EQ(errAge.nGetUserErrorCode(), kXSD_ERR_TEXTE_INVALIDE);
    // A declared attribute: created temporary, written through its object.
    CXMLAttributMosa* pId = pRacine->pclGetAttributParNom(L"id", false);
    ASSERT_TRUE(pId);
    pId->SetValeurTexte(L"9", nullptr);
    for (CXMLNoeudMosa* p : {pAge, pV, pItem, pNe, pRacine}) p->vRelease();
    pId->vRelease();
    EXPECT_EQ(Sauve(pDoc), "<fiche xmlns=\"urn:n\" id=\"9\"><nom>A</nom><age>1</age><ne>2001-02-03</ne>"
                           "<item><v>5</v></item></fiche>\n");
    EXPECT_TRUE(bXmllint(pDoc));
    CXErrorModule errValide;
    EXPECT_TRUE(pDoc->XMLDocumentValide(&errValide, nullptr, nullptr));
    pDoc->vRelease();
}

TEST_F(NoeudSchemaXSD, ADocumentBuiltFromNothingThroughItsSchema) {
    auto* pDoc = new CXMLDocumentMosa();
    pDoc->SetSchema(m_schema.get());
    pDoc->pstGetStructureXML(nullptr);
    CXMLNoeudMosa* pRacine = nullptr;
    EXPECT_FALSE(bAjouteElementTemporaire(pDoc, "inconnu", nullptr, &pRacine));
    ASSERT_TRUE(bAjouteElementTemporaire(pDoc, "fiche", nullptr, &pRacine));
    ASSERT_TRUE(pRacine->piGetParticule());
    EXPECT_EQ(pRacine->nGetEtat(), CXMLNoeudMosa::eETAT_TEMPORAIRE);
    const struct {
        const wchar_t* pszNom;
        const wchar_t* pszValeur;
    } tab[] = {{L"nom", L"Ana"}, {L"age", L"42"}, {L"ne", L"2001-02-03"}};
    for (const auto& c : tab) {
        CXMLNoeudMosa* p = pRacine->pclGetFilsParNom(c.pszNom, false);
        ASSERT_TRUE(p);
        CAny a = Chaine(c.pszValeur);
        EXPECT_TRUE(p->bSetValeurFormate(&a, false, nullptr));
        p->vRelease();
    }
    EXPECT_EQ(pRacine->nGetEtat(), CXMLNoeudMosa::eETAT_NORMAL);
    pRacine->vRelease();
    EXPECT_EQ(Sauve(pDoc), "<fiche xmlns=\"urn:n\"><nom>Ana</nom><age>42</age><ne>2001-02-03</ne></fiche>\n");
    EXPECT_TRUE(bXmllint(pDoc));
    pDoc->vRelease();
}

TEST_F(NoeudSchemaXSD, Base64ValuesGoToTheAttachmentStoreOnRequest) {
    CXOPData::rclGetInstance().Term();
    CXMLDocumentMosa* pDoc = Document("<fiche xmlns='urn:n'><nom>A</nom><age>1</age><photo/></fiche>");
    CXMLNoeudMosa* pRacine = Racine(pDoc);
    CXMLNoeudMosa* pPhoto = pRacine->pclGetFilsParNom(L"photo", true);
    ASSERT_TRUE(pPhoto);
    const unsigned char ab[] = {1, 2, 3};
    CAny clBinaire;
    clBinaire.__SetType(ANYTYPE_KLBIN);
    clBinaire.SetValue(ab, 3);
    CXErrorModule err;
    // With attachments the bytes are stored for the node; its text stays.
    EXPECT_TRUE(pPhoto->bSetValeurFormate(&clBinaire, true, &err));
    EXPECT_EQ(Sauve(pDoc).find("<photo/>") != std::string::npos, true);
    CKLBIN clStocke;
    ASSERT_TRUE(CXOPData::rclGetInstance().bGetData(pPhoto->pstGetNoeud(), clStocke));
    EXPECT_EQ(clStocke.nGetSize(), 3);
    CAny clLu;
    EXPECT_TRUE(pPhoto->bGetValeurFormate(&clLu, true, &err));
    EXPECT_EQ(clLu.nGetTypeCode(), ANYTYPE_KLBIN);
    // Without, the value is the node's base64 text.
    EXPECT_TRUE(pPhoto->bSetValeurFormate(&clBinaire, false, &err));
    EXPECT_NE(Sauve(pDoc).find("<photo>AQID</photo>"), std::string::npos);
    CAny clTexte;
    EXPECT_TRUE(pPhoto->bGetValeurFormate(&clTexte, false, &err));
    TAILLEANY n = 0;
    clTexte.nGetDataSize(&n);
    EXPECT_EQ(clTexte.nGetTypeCode(), ANYTYPE_KLBIN);
    EXPECT_EQ(n, 3u);
    pPhoto->vRelease();
    pRacine->vRelease();
    EXPECT_TRUE(bXmllint(pDoc));
    pDoc->vRelease();
    CXOPData::rclGetInstance().Term();
}

TEST_F(NoeudSchemaXSD, HomonymsTwinsAndEmptyingForARewrite) {
    CXMLDocumentMosa* pDoc = Document(
        "<fiche xmlns='urn:n'><nom>A</nom><age>1</age><item><v>1</v></item><item><v>2</v></item></fiche>");
    CXMLNoeudMosa* pRacine = Racine(pDoc);
    CXMLNoeudMosa* pItem = pRacine->pclGetFilsParNom(L"item", true);
    EXPECT_EQ(pItem->GetOccurence(nullptr), 2);
    EXPECT_EQ(pItem->nGetNbHomonyme(false), 2);
    // A position equal to the count gives a temporary twin after the last
    // sibling, with the same declaration.
    CXMLNoeudMosa* pTrois = pItem->pclGetHomonyme(2);
    ASSERT_TRUE(pTrois);
    EXPECT_EQ(pTrois->nGetEtat(), CXMLNoeudMosa::eETAT_TEMPORAIRE);
    EXPECT_EQ(pTrois->piGetParticule(), pItem->piGetParticule());
    EXPECT_EQ(pTrois->GetOccurence(nullptr), 0);
    EXPECT_EQ(pTrois->nGetNbHomonyme(true), 3);
    CXMLNoeudMosa* pV = pTrois->pclGetFilsParNom(L"v", false);
    CAny a = Chaine(L"3");
    EXPECT_TRUE(pV->bSetValeurFormate(&a, false, nullptr));
    EXPECT_EQ(pItem->GetOccurence(nullptr), 3);
    EXPECT_TRUE(bXmllint(pDoc));
    // Emptying for a rewrite: following homonyms go, the node is emptied and
    // waits; released unwritten, it goes too.
    EXPECT_TRUE(pItem->bSupprimeToutJumeau());
    EXPECT_EQ(pItem->nGetEtat(), CXMLNoeudMosa::eETAT_TEMPORAIRE);
    EXPECT_EQ(pTrois->nGetEtat(), CXMLNoeudMosa::eETAT_LIBERE);
    EXPECT_TRUE(pItem->bSupprimeToutJumeau());  // temporary: nothing more
    EXPECT_EQ(pV->nGetEtat(), CXMLNoeudMosa::eETAT_LIBERE);
    for (CXMLNoeudMosa* p : {pV, pTrois, pItem}) p->vRelease();
    EXPECT_EQ(Sauve(pDoc), "<fiche xmlns=\"urn:n\"><nom>A</nom><age>1</age></fiche>\n");
    CXMLNoeudMosa* pNom = pRacine->pclGetFils(0);
    CXMLNoeudMosa* pTexte = pNom->pclGetFils(0);
    EXPECT_FALSE(pTexte->bSupprimeToutJumeau());  // a text node
    for (CXMLNoeudMosa* p : {pTexte, pNom, pRacine}) p->vRelease();
    pDoc->vRelease();
}

TEST_F(NoeudSchemaXSD, NodesMadeFromParticlesAndAssignment) {
    PtrCompteXSD<IElementXSD> fiche(m_schema->piTrouveElement("fiche", "urn:n"));
    ASSERT_TRUE(fiche);
    // A node made from a particle: the element in its namespace, declared.
    auto* pNoeud = new CXMLNoeudMosa(fiche.get());
    EXPECT_EQ(W(pNoeud->GetSourceXML(nullptr)), L"<ns1:fiche xmlns:ns1=\"urn:n\"/>");
    // Assignment keeping the particle: the copy takes the declared name and
    // namespace; the source does not change.
    CXMLDocumentMosa* pAutre = Document("<p:autre xmlns:p='urn:p'><p:nom>A</p:nom></p:autre>");
    CXMLNoeudMosa* pSource = Racine(pAutre);
    pNoeud->Affecte(pSource, CXMLNoeudMosa::eAFFECTE_GARDE_PARTICULE, nullptr);
    EXPECT_EQ(pNoeud->piGetParticule(), static_cast<IParticuleXSD*>(fiche.get()));
    EXPECT_STREQ(pNoeud->pszGetNom(), "fiche");
    EXPECT_STREQ(pNoeud->pszGetURI(), "urn:n");
    EXPECT_EQ(Sauve(pAutre), "<p:autre xmlns:p=\"urn:p\"><p:nom>A</p:nom></p:autre>\n");
    // Without keeping it, the copy still takes the declared name, then the
    // source's particle (none) and so keeps its own namespace.
    auto* pLibre = new CXMLNoeudMosa(fiche.get());
    pLibre->Affecte(pSource, 0, nullptr);
    EXPECT_EQ(pLibre->piGetParticule(), nullptr);
    EXPECT_STREQ(pLibre->pszGetNom(), "fiche");
    EXPECT_STREQ(pLibre->pszGetURI(), "urn:p");
    // A declaration text names a particle (schema file, then element), else
    // an element by its last part.
    std::ofstream(m_sDossier + "/fiches") << szSchemaFiche;
    auto* pDecl = new CXMLNoeudMosa();
    const std::wstring sDecl = Large(m_sDossier + "/fiches.fiche");
    pDecl->Initialise(sDecl.c_str(), nullptr, nullptr);
    ASSERT_TRUE(pDecl->piGetParticule());
    EXPECT_EQ(W(pDecl->GetSourceXML(nullptr)), L"<ns1:fiche xmlns:ns1=\"urn:n\"/>");
    auto* pSansSchema = new CXMLNoeudMosa();
    pSansSchema->Initialise(L"inconnu.fenetre.client", nullptr, nullptr);
    EXPECT_STREQ(pSansSchema->pszGetNom(), "client");
    EXPECT_EQ(pSansSchema->piGetParticule(), nullptr);
    for (CXMLNoeudMosa* p : {pSansSchema, pDecl, pLibre, pSource, pNoeud}) p->vRelease();
    pAutre->vRelease();
}

// A declaration's attribute list: attributes by number with a kind and a
// text value.
class CListeDeclaration final : public IListeAttribut {
public:
    std::map<int, std::pair<int, std::wstring>> attributs;
    bool vbExisteAttribut(int n) const override { return attributs.count(n) != 0; }
    int veGetGenreAttribut(int n) const override {
        auto it = attributs.find(n);
        return it == attributs.end() ? -1 : it->second.first;
    }
    const wchar_t* vpszGetAttributTexte(int n) const override {
        auto it = attributs.find(n);
        return it == attributs.end() || it->second.first != eGENRE_TEXTE ? nullptr : it->second.second.c_str();
    }
};

}  // namespace

extern "C" {
IObjetComposante* KLL_CXMLNoeudMosa_C_0(unsigned char**, CCtxInfo*, CXError*);
IObjetComposante* KLL_CXMLDocumentMosa_C_0(unsigned char**, CCtxInfo*, CXError*);
}

namespace {

// The language constructors of xmlNoeud and xmlDocument read the
// declaration's attribute 5 when it is a text: the node it names, the schema
// the document keeps. Anything else gives the empty object, without error.
TEST_F(NoeudSchemaXSD, LanguageConstructorsReadTheDeclarationsAttribute5) {
    std::ofstream(m_sDossier + "/fiches") << szSchemaFiche;
    CListeDeclaration liste;
    CCtxInfo ctx;
    ctx.m_piListeAttribut = &liste;
    auto noeud = [&](CCtxInfo* pCtx) {
        CXErrorModule err;
        auto* p = static_cast<CXMLNoeudMosa*>(KLL_CXMLNoeudMosa_C_0(nullptr, pCtx, &err)->vpGetObjetC());
        EXPECT_EQ(err.nGetUserErrorCode(), 0);
        return p;
    };
    liste.attributs[5] = {IListeAttribut::eGENRE_TEXTE, Large(m_sDossier + "/fiches.fiche")};
    CXMLNoeudMosa* pType = noeud(&ctx);
    ASSERT_TRUE(pType->piGetParticule());
    EXPECT_EQ(W(pType->GetSourceXML(nullptr)), L"<ns1:fiche xmlns:ns1=\"urn:n\"/>");
    liste.attributs[5] = {IListeAttribut::eGENRE_TEXTE, L"fenetre.client"};
    CXMLNoeudMosa* pNomme = noeud(&ctx);
    EXPECT_STREQ(pNomme->pszGetNom(), "client");
    liste.attributs[5] = {1, L"fenetre.client"};  // not a text
    CXMLNoeudMosa* pAutreGenre = noeud(&ctx);
    EXPECT_EQ(pAutreGenre->pszGetNom(), nullptr);
    CXMLNoeudMosa* pSansListe = noeud(nullptr);
    EXPECT_EQ(pSansListe->pszGetNom(), nullptr);
    for (CXMLNoeudMosa* p : {pType, pNomme, pAutreGenre, pSansListe}) p->vRelease();

    auto document = [&](const wchar_t* pszSchema) {
        if (pszSchema) liste.attributs[5] = {IListeAttribut::eGENRE_TEXTE, pszSchema};
        CXErrorModule err;
        auto* p = static_cast<CXMLDocumentMosa*>(KLL_CXMLDocumentMosa_C_0(nullptr, &ctx, &err)->vpGetObjetC());
        EXPECT_EQ(err.nGetUserErrorCode(), 0);
        return p;
    };
    const std::wstring sSchema = Large(m_sDossier + "/fiches");
    CXMLDocumentMosa* pAvecSchema = document(sSchema.c_str());
    EXPECT_NE(pAvecSchema->piGetSchema(), nullptr);
    CXMLDocumentMosa* pIntrouvable = document(Large(m_sDossier + "/absent").c_str());
    EXPECT_EQ(pIntrouvable->piGetSchema(), nullptr);
    CXMLDocumentMosa* pVide = document(L"");
    EXPECT_EQ(pVide->piGetSchema(), nullptr);
    for (CXMLDocumentMosa* p : {pAvecSchema, pIntrouvable, pVide}) p->vRelease();
}

TEST_F(NoeudSchemaXSD, AssignmentIntoATreeCleansTheCopysOwnDeclaration) {
    CXMLDocumentMosa* pDoc = Document("<n:fiche xmlns:n='urn:n' xmlns:q='urn:autre'><n:nom>A</n:nom><n:age>1</n:age>"
                                      "<n:item><n:v>1</n:v></n:item></n:fiche>");
    CXMLDocumentMosa* pSource = Document("<x:item xmlns:x='urn:n' xmlns:q='urn:q'><x:v q:a='1'>7</x:v></x:item>");
    CXMLNoeudMosa* pRacine = Racine(pDoc);
    CXMLNoeudMosa* pItem = pRacine->pclGetFilsParNom(L"item", true);
    CXMLNoeudMosa* pAutre = Racine(pSource);
    // The copy's q means another URI at the parent: renamed ns01. Its own x
    // names the URI the parent declares as n: references move to n and x goes.
    pItem->Affecte(pAutre, CXMLNoeudMosa::eAFFECTE_GARDE_PARTICULE | CXMLNoeudMosa::eAFFECTE_RENOMME_PREFIXES, nullptr);
    EXPECT_EQ(Sauve(pDoc), "<n:fiche xmlns:n=\"urn:n\" xmlns:q=\"urn:autre\"><n:nom>A</n:nom><n:age>1</n:age>"
                           "<n:item xmlns:ns01=\"urn:q\"><n:v ns01:a=\"1\">7</n:v></n:item></n:fiche>\n");
    // A typed read that keeps the value when there is no node.
    auto* pVide = new CXMLNoeudMosa();
    CAny a = Chaine(L"garde");
    EXPECT_TRUE(pVide->bGetValeurFormateKL(&a, pItem->piGetParticule(), nullptr));
    EXPECT_EQ(TexteValeur(a), "garde");
    for (CXMLNoeudMosa* p : {pVide, pAutre, pItem, pRacine}) p->vRelease();
    pSource->vRelease();
    pDoc->vRelease();
}

TEST_F(NoeudSchemaXSD, XSITypeRetypesTheNodeForValidation) {
    CXMLDocumentMosa* pDoc = Document("<fiche xmlns='urn:n'><nom>A</nom><age>1</age><item><v>1</v></item></fiche>");
    CXMLNoeudMosa* pRacine = Racine(pDoc);
    CXMLNoeudMosa* pItem = pRacine->pclGetFilsParNom(L"item", true);
    EXPECT_TRUE(pItem->XMLNoeudValide(nullptr));
    PtrCompteXSD<ITypeXSD> derive(m_schema->piTrouveType("Derive", "urn:n"));
    ASSERT_TRUE(derive);
    pItem->SetXSIType(derive.get());
    EXPECT_NE(Sauve(pDoc).find("xsi:type=\"Derive\""), std::string::npos);
    // Valid as a Base, not as a Derive without its w: xmllint and the node agree.
    EXPECT_FALSE(bXmllint(pDoc));
    // A new object of the node reads the attribute and takes the derived type.
    pItem->vRelease();
    pRacine->vRelease();
    pRacine = Racine(pDoc);
    pItem = pRacine->pclGetFilsParNom(L"item", true);
    EXPECT_EQ(NomType(pItem->piGetParticule()), "Derive");
    CXErrorModule err;
    EXPECT_FALSE(pItem->XMLNoeudValide(&err));
    EXPECT_EQ(err.nGetUserErrorCode(), kXML_ERR_NOEUD_INVALIDE);
    CXMLNoeudMosa* pW = pItem->pclGetFilsParNom(L"w", false);
    ASSERT_TRUE(pW);
    CAny a = Chaine(L"2020-01-01");
    EXPECT_TRUE(pW->bSetValeurFormate(&a, false, nullptr));
    EXPECT_TRUE(pItem->XMLNoeudValide(nullptr));
    EXPECT_TRUE(bXmllint(pDoc));
    for (CXMLNoeudMosa* p : {pW, pItem, pRacine}) p->vRelease();
    pDoc->vRelease();
}

TEST_F(NoeudSchemaXSD, InnerXMLAndDeserialisation) {
    CXMLDocumentMosa* pDoc = Document("<fiche xmlns='urn:n'><nom>A</nom><age>1</age></fiche>");
    CXMLNoeudMosa* pRacine = Racine(pDoc);
    EXPECT_EQ(W(pRacine->czGetInnerXML(nullptr)), L"<nom>A</nom><age>1</age>");
    CXErrorModule err;
    EXPECT_TRUE(pRacine->bSetInnerXML(L"<nom>B</nom>  <age>2</age>", &err));
    EXPECT_EQ(Sauve(pDoc), "<fiche xmlns=\"urn:n\"><nom>B</nom><age>2</age></fiche>\n");
    EXPECT_TRUE(bXmllint(pDoc));
    // Text that does not parse: 40137, and the children are gone.
    CXErrorModule errMal;
    EXPECT_FALSE(pRacine->bSetInnerXML(L"<nom>", &errMal));
    EXPECT_EQ(errMal.nGetUserErrorCode(), kXML_ERR_INNERXML);
    EXPECT_EQ(Sauve(pDoc), "<fiche xmlns=\"urn:n\"/>\n");
    // A detached node without document parses in a document of its own.
    auto* pSeul = new CXMLNoeudMosa();
    pSeul->SetNom(L"x", nullptr);
    EXPECT_TRUE(pSeul->bSetInnerXML(L"<y>1</y>", nullptr));
    EXPECT_EQ(W(pSeul->GetSourceXML(nullptr)), L"<x><y>1</y></x>");
    pSeul->vRelease();
    // Deserialisation checks the root against the particle.
    auto* pNoeud = new CXMLNoeudMosa(pRacine->piGetParticule());
    const std::string sAutre = "<autre/>", sFiche = "<fiche xmlns='urn:n'><nom>C</nom></fiche>", sVide = "<!-- -->";
    CXErrorModule errNom;
    EXPECT_FALSE(pNoeud->bDeserialise(CKLBIN(reinterpret_cast<const unsigned char*>(sAutre.data()),
                                             static_cast<int>(sAutre.size())), &errNom));
    EXPECT_EQ(errNom.nGetUserErrorCode(), kXSD_ERR_NOEUD_INATTENDU);
    EXPECT_EQ(pNoeud->pstGetNoeud(), nullptr);
    CXErrorModule errVide;
    EXPECT_FALSE(pNoeud->bDeserialise(CKLBIN(reinterpret_cast<const unsigned char*>(sVide.data()),
                                             static_cast<int>(sVide.size())), &errVide));
    EXPECT_EQ(errVide.nGetUserErrorCode(), kXML_ERR_DESERIALISE_VIDE);
    EXPECT_TRUE(pNoeud->bDeserialise(CKLBIN(reinterpret_cast<const unsigned char*>(sFiche.data()),
                                            static_cast<int>(sFiche.size())), nullptr));
    CKLBIN clSerie;
    pNoeud->Serialise(clSerie);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(clSerie.pGetData()), static_cast<size_t>(clSerie.nGetSize())),
              "<fiche xmlns=\"urn:n\"><nom>C</nom></fiche>");
    // Reset with a particle empties the element and keeps it.
    pNoeud->RAZ();
    ASSERT_TRUE(pNoeud->pstGetNoeud());
    EXPECT_EQ(pNoeud->pstGetNoeud()->children, nullptr);
    pNoeud->vRelease();
    pRacine->vRelease();
    pDoc->vRelease();
}

}  // namespace
