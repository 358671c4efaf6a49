// WSDL documents read from the fixtures of this folder: the model against
// python3-zeep, bindings and policies, the schema set (lent elements,
// discovery, repair), imports from files and from a loopback server, the
// save through a recording patcher, and the interfaces through raw slots.
#include <libxml/tree.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/XYStringArray.h"
#include "base/values/Any.h"
#include "base/testing/PeerTool.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "xml/schema/DocumentXSD.h"
#include "xml/testing/FixtureXML.h"
#include "xml/contenu/DescriptionImportWS.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/wsdl/ChargeurWSDL.h"
#include "xml/wsdl/DocumentWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;
using kvabitest::AppelSlot;

namespace {
const std::string gsFixtures = KV_WSDL_FIXTURES;

// The deleter drops one reference instead of deleting, because the document is reference counted:
// it outlives the pointer if something else still holds it. A document made with new starts at a
// count of one, which this pointer takes over.
struct LibereWSDL {
    void operator()(CDocumentWSDL* p) const {
        if (p) p->ReleaseRef();
    }
};
using PtrWSDL = std::unique_ptr<CDocumentWSDL, LibereWSDL>;

// Each byte becomes one wide character without any decoding, so this suits ASCII text such as the
// fixture names and addresses; a UTF-8 sequence would come out as several characters.
std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }
// The reverse of the widening above: each wide character is cut down to one char, so what does not
// fit in it is lost.
std::string Etroit(const std::wstring& s) {
    std::string r;
    for (wchar_t c : s) r += static_cast<char>(c);
    return r;
}

// The sorted lines "service|port|binding|operations" of our model.
std::string LignesModele(CDocumentWSDL* pcl) {
    std::vector<std::string> lignes;
    ITTableau<IServiceWSDL*>* piServices = pcl->piGetEnumerateurService();
    for (int i = 0; i < piServices->vnGetNbElement(); ++i) {
        IServiceWSDL* piService = piServices->vGetElement(i);
        ITTableau<IPortWSDL*>* piPorts = piService->piGetEnumerateurPort();
        for (int j = 0; j < piPorts->vnGetNbElement(); ++j) {
            // The cast goes down to the concrete port because the binding is read from it below.
            // The binding is used without a null test, so this helper expects ports whose binding
            // is resolved.
            auto* pclPort = static_cast<CPortWSDL*>(piPorts->vGetElement(j));
            ITTableau<IOperationWSDL*>* piOps = pclPort->piGetEnumerateurOperation();
            std::vector<std::string> ops;
            for (int k = 0; k < piOps->vnGetNbElement(); ++k) ops.push_back(piOps->vGetElement(k)->pszGetNomOperation());
            // The names were copied into strings by the loop above, so the enumerator can go
            // before they are sorted and joined.
            piOps->vRelease();
            // Sorting here, and again over the whole lines, removes the order of enumeration from
            // the comparison: two models with the same content give the same text whatever order
            // their lists have. A line reads for example "Stock|NiveauPort|NiveauSoap|Niveau".
            std::sort(ops.begin(), ops.end());
            std::string s = std::string(piService->pszGetNomService()) + "|" + pclPort->pszGetNomPort() + "|" +
                            pclPort->pclGetBinding()->sGetNom() + "|";
            for (size_t k = 0; k < ops.size(); ++k) s += (k ? "," : "") + ops[k];
            lignes.push_back(s);
        }
        piPorts->vRelease();
    }
    std::sort(lignes.begin(), lignes.end());
    // Line feeds go between the lines and not after the last one, so a peer's output must lose its
    // final line feed before it is compared.
    std::string r;
    for (size_t i = 0; i < lignes.size(); ++i) r += (i ? "\n" : "") + lignes[i];
    return r;
}

// Every document handed to the save, with the locations asked for.
struct CPatcherEnregistreur final : ICallBackWSDLPatcher {
    // A copy of what one call to the patcher received, kept as text so that it stays readable
    // after the document itself has changed or gone.
    struct STDocument {
        std::wstring sAdresse;
        int eType;
        std::string sXML;
    };
    std::vector<STDocument> documents;
    std::vector<std::wstring> localisations;
    std::vector<std::string> operations;
    // Null leaves the port addresses as they were read, while an empty string is an address like
    // another and replaces them; the save test relies on that difference.
    const wchar_t* pszAdressePort = nullptr;
    // When set, the next document is still recorded, but the answer to the caller is false, which
    // makes the save fail.
    bool bRefuse = false;
    void vReserve0() override {}
    void vNotifieOperation(int, IOperationWSDL* pi) override { operations.push_back(pi->pszGetNomOperation()); }
    const wchar_t* vpszGetAdressePort() override { return pszAdressePort; }
    bool vbDocument(IDocumentXML* piDocument, const wchar_t* pszAdresse, eTypeFichier eType, CXError*) override {
        xmlChar* p = nullptr;
        int n = 0;
        // The cast assumes that the documents handed over are of this concrete class; it gives
        // access to the libxml2 tree, which is dumped while the call lasts and not kept.
        xmlDocPtr pDoc = static_cast<CXMLDocumentMosa*>(piDocument)->pstGetDoc();
        xmlDocDumpMemory(pDoc, &p, &n);
        documents.push_back({pszAdresse ? pszAdresse : L"", eType, std::string(reinterpret_cast<char*>(p), n)});
        // The dump allocates its buffer with libxml2's allocator, so it is given back through
        // xmlFree once the text has been copied.
        xmlFree(p);
        return !bRefuse;
    }
    void vLocalisation(const wchar_t* pszAdresse, eTypeFichier eType, CXYString<wchar_t>* ps) override {
        localisations.push_back(pszAdresse);
        // Only the file name survives in the new location: "/x/stock-defs.wsdl" becomes
        // "copie/stock-defs.wsdl". Without any slash, find_last_of returns npos, and npos + 1
        // wraps to 0, so the whole string is kept.
        std::wstring s = pszAdresse;
        *ps = (L"copie/" + s.substr(s.find_last_of(L'/') + 1)).c_str();
        (void)eType;
    }
};
}  // namespace

// Shared opening helpers of the tests below. Both return the document even when the opening
// failed, so a test can still look at its state; success is reported apart, through the bool, and
// the reason through the error object.
class DocumentWSDL : public FixtureXML {
protected:
    // A fixture opened with its path as address (imports resolve beside it).
    PtrWSDL Ouvre(const std::string& sFichier, CXError* pclErreur = nullptr, ICallBackWSDLPatcher* piPatcher = nullptr,
                  unsigned nFlags = 0, bool* pbOk = nullptr) {
        const std::string sChemin = gsFixtures + "/" + sFichier;
        const std::string s = Lit(sChemin);
        PtrWSDL p(new CDocumentWSDL());
        // Takes the error when the caller gave no error object, so the opening has somewhere to
        // write. Such a caller sees nothing of the failure unless it also asked for pbOk.
        CXError clLocale(&gstMyModuleInfo4);
        const bool b = p->bOuvreContenu(s.data(), static_cast<int>(s.size()), Large(sChemin).c_str(),
                                        pclErreur ? pclErreur : &clLocale, piPatcher, nFlags);
        if (pbOk) *pbOk = b;
        return p;
    }
    // Opens a text that lies in memory. The address is what relative imports are resolved against,
    // so a test with imports must give one; an empty address is passed on as null.
    static PtrWSDL OuvreTexte(const std::string& s, CXError* pclErreur, bool* pbOk, const std::wstring& sAdresse = L"") {
        PtrWSDL p(new CDocumentWSDL());
        *pbOk = p->bOuvreContenu(s.data(), static_cast<int>(s.size()), sAdresse.empty() ? nullptr : sAdresse.c_str(),
                                 pclErreur, nullptr, 0);
        return p;
    }
};

TEST_F(DocumentWSDL, ServicesPortsAndOperationsMatchZeep) {
    // The four fixtures cover document/literal, rpc/literal over SOAP 1.2, rpc/encoded, and a
    // document split by imports, so the same comparison runs over each kind of model.
    for (const char* psz : {"doclit.wsdl", "rpclit12.wsdl", "rpcenc.wsdl", "stock.wsdl"}) {
        SCOPED_TRACE(psz);
        CXError err(&gstMyModuleInfo4);
        bool bOk = false;
        PtrWSDL doc = Ouvre(psz, &err, nullptr, 0, &bOk);
        ASSERT_TRUE(bOk);
        EXPECT_FALSE(err.bEstErreur());
        // The peer script parses the same file with an independent library and prints lines in the
        // format of LignesModele. A failed command shows its output in the assertion message.
        std::string sZeep;
        ASSERT_TRUE(bPeerCommande("/usr/bin/python3 " + gsFixtures + "/peer_zeep.py " + gsFixtures + "/" + psz, sZeep))
            << sZeep;
        while (!sZeep.empty() && sZeep.back() == '\n') sZeep.pop_back();
        EXPECT_EQ(LignesModele(doc.get()), sZeep);
    }
}

TEST_F(DocumentWSDL, BindingsKindsStylesUsesAndPolicies) {
    PtrWSDL doclit = Ouvre("doclit.wsdl");
    // The name and the namespace are given in another letter case than the document's, and the
    // binding is found all the same.
    CBindingWSDL* pclSoap = doclit->pclTrouveBinding("commandessoap", "URN:exemple:commandes");
    ASSERT_TRUE(pclSoap);
    EXPECT_EQ(pclSoap->eGetTransport(), CBindingWSDL::eTRANSPORT_SOAP11);
    EXPECT_EQ(pclSoap->eGetStyle(), CBindingWSDL::eSTYLE_DOCUMENT);
    // Addressing and MTOM in two alternatives of one policy: both answer.
    EXPECT_EQ(pclSoap->m_bWSAddressing, 1);
    EXPECT_EQ(pclSoap->m_bMTOM, 1);
    // The look-ups named pclTrouve... return the object with a reference added, which the test
    // must give back; the objects read from the tab... lists are borrowed and are not released.
    pclSoap->ReleaseRef();
    CBindingWSDL* pclHttp = doclit->pclTrouveBinding("CommandesHttp", "urn:exemple:commandes");
    ASSERT_TRUE(pclHttp);
    EXPECT_EQ(pclHttp->eGetTransport(), CBindingWSDL::eTRANSPORT_HTTP);
    // For an HTTP binding the transport string holds the verb, not an address.
    EXPECT_EQ(pclHttp->sGetTransport(), "POST");
    pclHttp->ReleaseRef();
    // The letter case is forgiven, but a null namespace is not taken as "any namespace": the same
    // name then finds nothing.
    EXPECT_EQ(doclit->pclTrouveBinding("CommandesSoap", nullptr), nullptr);
    // The HTTP port is dropped; the SOAP one keeps its address.
    CServiceWSDL* pclService = doclit->pclGetUniqueService();
    ASSERT_TRUE(pclService);
    ASSERT_EQ(pclService->tabPorts().size(), 1u);
    CPortWSDL* pclPort = pclService->tabPorts()[0];
    EXPECT_STREQ(pclPort->vpwzGetLocation(), L"http://127.0.0.1:8080/commandes");
    // A SOAP action between double quotes, as an HTTP header gives it.
    IOperationWSDL* pi = pclPort->vpiGetOperationFromSoapAction(L"\"urn:exemple:commandes/Annule\"");
    ASSERT_TRUE(pi);
    EXPECT_STREQ(pi->pszGetNomOperation(), "Annule");
    // With the opening quote alone the action is not unquoted, so it is compared as it stands and
    // matches no operation. Quotes are only removed as a pair.
    EXPECT_EQ(pclPort->vpiGetOperationFromSoapAction(L"\"urn:exemple:commandes/Annule"), nullptr);
    // The wrapped element of the input part.
    ITTableau<IParametreWSDL*>* piEntree = pi->piGetEnumerateurEntree(0);
    ASSERT_EQ(piEntree->vnGetNbElement(), 1);
    // The part was declared by element, so what comes back as its type is the element particle
    // itself, with a reference to release. The kind is checked before the cast to the element
    // interface.
    IParticuleXSD* piParticule = piEntree->vGetElement(0)->piGetType();
    ASSERT_TRUE(piParticule);
    EXPECT_EQ(piParticule->eGetType(), eXSD_ELEMENT);
    EXPECT_STREQ(static_cast<IElementXSD*>(piParticule)->pszGetNom(), "Annule");
    piParticule->ReleaseRef();
    piEntree->vRelease();
    pclService->ReleaseRef();
    // The leading "#" of a reference is optional, and both forms reach the same object. Unlike
    // names of bindings, policy identifiers are compared with their letter case, as the last of
    // these three checks shows.
    EXPECT_EQ(doclit->pclGetPolicy("PolitiqueCommandes"), doclit->pclGetPolicy("#PolitiqueCommandes"));
    EXPECT_NE(doclit->pclGetPolicy("PolitiqueCommandes"), nullptr);
    EXPECT_EQ(doclit->pclGetPolicy("#politiquecommandes"), nullptr);

    // SOAP 1.2 rpc, binding read before its port type; a reference chain
    // that comes back to the policy being searched ends unresolved.
    PtrWSDL rpc = Ouvre("rpclit12.wsdl");
    CBindingWSDL* pcl12 = rpc->pclTrouveBinding("MeteoSoap12", "urn:exemple:meteo");
    ASSERT_TRUE(pcl12);
    EXPECT_EQ(pcl12->eGetTransport(), CBindingWSDL::eTRANSPORT_SOAP12);
    EXPECT_EQ(pcl12->eGetStyle(), CBindingWSDL::eSTYLE_RPC);
    EXPECT_EQ(pcl12->m_bWSAddressing, 0);
    EXPECT_EQ(pcl12->m_bMTOM, 0);
    CPolicyWSDL* pclBoucle = rpc->pclGetPolicy("#Boucle");
    ASSERT_TRUE(pclBoucle);
    // The search follows the references from policy to policy, so a loop would not end by itself;
    // null shows that it stops when it comes back to the policy it started from.
    EXPECT_EQ(pclBoucle->pclGetAssertion(rpc.get(), CPolicyAssertionWSDL::eUSING_ADDRESSING), nullptr);
    pcl12->ReleaseRef();

    // rpc/encoded: the body's use and encoding, the array part's type.
    PtrWSDL enc = Ouvre("rpcenc.wsdl");
    CBindingWSDL* pclEnc = enc->pclTrouveBinding("AnnuaireSoap", "urn:exemple:annuaire");
    ASSERT_TRUE(pclEnc);
    // The first envelope's first entry is the input of the operation. It is borrowed from the
    // binding, so it must not be used after the binding is released at the end of this block.
    const CEnveloppeEntreeSortieWSDL* pclES = pclEnc->tabEnveloppes()[0]->tabES()[0];
    EXPECT_EQ(pclES->eGetUse(), CEnveloppeEntreeSortieWSDL::eUSE_ENCODED);
    EXPECT_EQ(pclES->sGetEncodingStyle(), "http://schemas.xmlsoap.org/soap/encoding/");
    EXPECT_EQ(pclES->sGetNamespace(), "urn:exemple:annuaire");
    CMessageWSDL* pclReponse = enc->pclTrouveMessage("ChercheReponse", "urn:exemple:annuaire");
    ASSERT_TRUE(pclReponse);
    // This part is declared by type and not by element, which is what makes the cast to the type
    // interface right.
    auto* piListe = static_cast<ITypeXSD*>(pclReponse->pclGetPartie(0)->piGetParticule());
    ASSERT_TRUE(piListe);
    EXPECT_EQ(piListe->eGetType(), eXSD_TYPE_COMPLEXE);
    // The derivation is asked by name and namespace: the list type of the fixture restricts the
    // Array type of SOAP encoding.
    EXPECT_TRUE(piListe->vbIsDerivedFrom("Array", szXSD_NAMESPACE_SOAP_ENC));
    pclReponse->ReleaseRef();
    pclEnc->ReleaseRef();
}

TEST_F(DocumentWSDL, PolicyLookUpsByIdentifierAndReference) {
    // The policies write their identifier in three ways: "id", "wsp:Id" and "Id". "Seule" holds
    // nothing but a reference to "Cible", so a binding that names it has to go through two
    // policies. "Cible" puts its MTOM assertion under "all" in lower case, and also holds a nested
    // policy.
    const std::string s = R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
        xmlns:wsp="http://www.w3.org/ns/ws-policy" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
        xmlns:wsam="http://www.w3.org/2007/05/addressing/metadata" xmlns:t="urn:p" targetNamespace="urn:p">
      <wsp:Policy id="Minuscule"><wsam:UsingAddressing/></wsp:Policy>
      <wsp:Policy wsp:Id="Seule"><wsp:PolicyReference URI="#Cible"/></wsp:Policy>
      <wsp:Policy Id="Cible"><wsp:Policy id="Imbriquee"/><wsam:UsingAddressing/>
        <wsp:all><wsam:OptimizedMimeSerialization/></wsp:all></wsp:Policy>
      <message name="m"><part name="p" type="xsd:string" xmlns:xsd="http://www.w3.org/2001/XMLSchema"/></message>
      <portType name="pt"><operation name="o"><input message="t:m"/></operation></portType>
      <binding name="b1" type="t:pt"><wsp:PolicyReference URI="#Minuscule"/>
        <soap:binding style="rpc"/><operation name="o"><input/></operation></binding>
      <binding name="b2" type="t:pt"><wsam:UsingAddressing/><wsp:PolicyReference URI="Seule"/>
        <soap:binding style="rpc"/><operation name="o"><input/></operation></binding>
      <binding name="b3" type="t:pt"><wsp:PolicyReference URI="#Seule"/><wsam:UsingAddressing required="false"/>
        <soap:binding style="rpc"/><operation name="o"><input/></operation></binding>
      <service name="s"><port name="p1" binding="t:b1"><soap:address location="http://h/1"/></port>
        <port name="p2" binding="t:b2"/><port name="p3" binding="t:b3"/></service>
    </definitions>)";
    CXError err(&gstMyModuleInfo4);
    bool bOk = false;
    PtrWSDL doc = OuvreTexte(s, &err, &bOk);
    ASSERT_TRUE(bOk);
    // The children of a binding are applied in document order. For b3 the reference goes from
    // "Seule" to "Cible" and sets addressing to 1, then the child with required="false" brings it
    // back to 0. In b2 the child comes first and the reference, written without "#", leaves it at
    // 1.
    struct {
        const char* pszBinding;
        int bAdressage;
        int bMTOM;
    } cas[] = {
        {"b1", 0, 0},  // a top-level policy with a lower-case id is ignored
        {"b2", 1, 0},  // the reference through another policy; "all" in lower case is ignored
        {"b3", 0, 0},  // a later UsingAddressing child clears what the policy set
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszBinding);
        CBindingWSDL* pcl = doc->pclTrouveBinding(c.pszBinding, "urn:p");
        ASSERT_TRUE(pcl);
        EXPECT_EQ(pcl->m_bWSAddressing, c.bAdressage);
        EXPECT_EQ(pcl->m_bMTOM, c.bMTOM);
        pcl->ReleaseRef();
    }
    // A lower-case "id" is accepted on a policy nested in another one, though the same spelling at
    // the top level leaves the policy unknown.
    EXPECT_NE(doc->pclGetPolicy("Imbriquee"), nullptr);
    EXPECT_EQ(doc->pclGetPolicy("Minuscule"), nullptr);
}

TEST_F(DocumentWSDL, ImportsFromFilesTheTableTheListsAndTheSchemas) {
    PtrWSDL doc = Ouvre("stock.wsdl");
    CTabImportWSDL* pclImports = doc->pclGetImports();
    ASSERT_TRUE(pclImports);
    ASSERT_EQ(pclImports->nGetNb(), 1u);
    EXPECT_EQ(pclImports->pclGet(0)->sGetNS(), "urn:exemple:stock:defs");
    // The imported file is a complete document of its own; this flag marks it as opened on behalf
    // of another.
    EXPECT_TRUE(pclImports->pclGet(0)->pclGetDocument()->nGetFlags() & CDocumentWSDL::eOUVRE_DEPENDANCE);
    // Look-ups through the table go by the import's namespace only.
    CPortTypeWSDL* pcl = doc->pclTrouvePortType("StockPortType", "urn:exemple:stock:defs");
    ASSERT_TRUE(pcl);
    pcl->ReleaseRef();
    // The target namespace of the main document is not a key of the import table, so it does not
    // lead to a port type that lies in the imported file.
    EXPECT_EQ(doc->pclTrouvePortType("StockPortType", "urn:exemple:stock"), nullptr);
    // Three schemas of the types section and one imported file: the two that
    // the third imports without location are its dependencies.
    EXPECT_EQ(doc->rclGetSchemas().nGetNbSchemas(), 4u);
    EXPECT_EQ(doc->rclGetSchemas().nGetNbSchemasCharges(), 2u);  // the third schema, and the second of urn:exemple:stock
    ITypeXSD* piQuantite = doc->piTrouveType("Quantite", "urn:exemple:stock", 0);
    ASSERT_TRUE(piQuantite);
    piQuantite->ReleaseRef();
    // This look-up has no namespace argument: it goes by the name alone over the loaded schemas,
    // and a reference comes with the result here too.
    ITypeXSD* piUnique = doc->rclGetSchemas().piGetUniqueType("Quantite");
    ASSERT_TRUE(piUnique);
    piUnique->ReleaseRef();
    IElementXSD* piProduit = doc->piTrouveElement("Produit", "urn:exemple:stock:ext", 0);
    ASSERT_TRUE(piProduit);
    piProduit->ReleaseRef();
    ITTableau<IDocumentXSD*>* piSchemas = doc->piGetEnumerateurSchema();
    // The enumerator lists the 2 schemas that were loaded as roots, not the 4 that are known; the
    // other two are reached through the one that imports them.
    EXPECT_EQ(piSchemas->vnGetNbElement(), 2);
    piSchemas->vRelease();
    CWStringCollection tab;
    doc->GetListeImports(&tab);
    std::set<std::string> imports;
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        const std::wstring s = tab.psGetElement(i)->pszGet();
        // Only the file name is kept, because the addresses in the list start with the place of
        // the fixture folder, which changes from one machine to another.
        imports.insert(Etroit(s.substr(s.find_last_of(L'/') + 1)));
    }
    EXPECT_TRUE(imports.count("stock-defs.wsdl")) << tab.nGetNbElement();
    EXPECT_TRUE(imports.count("stock-ext.xsd"));
    EXPECT_STREQ(doc->vpszGetTargetNamespaceRacine(), "urn:exemple:stock");
}

TEST_F(DocumentWSDL, ImportsByAddressAreFetchedFromTheServer) {
    kvtest::CServeurHTTPTest serveur;
    // The main document gets a route as well, so that a needless request for it would succeed and
    // show up in the log checked below.
    for (const char* psz : {"stock.wsdl", "stock-defs.wsdl", "stock-ext.xsd"})
        serveur.AjouteRoute(std::string("/ws/") + psz, Lit(gsFixtures + "/" + psz), 200, "text/xml");
    const std::string s = Lit(gsFixtures + "/stock.wsdl");
    CXError err(&gstMyModuleInfo4);
    bool bOk = false;
    // The text comes from the disk but the address is the server's, so the relative locations in
    // it resolve to "/ws/..." on the server and the imports have to be fetched over HTTP.
    PtrWSDL doc = OuvreTexte(s, &err, &bOk, serveur.sAdresseW("/ws/stock.wsdl"));
    ASSERT_TRUE(bOk);
    EXPECT_FALSE(err.bEstErreur());
    // A set makes the check independent of the order of the requests and of a repeated one; it
    // only tells which addresses were asked for. "/ws/stock.wsdl" must not be among them, since
    // its text was given.
    std::set<std::string> cibles;
    for (const auto& r : serveur.Requetes()) cibles.insert(r.sCible);
    EXPECT_EQ(cibles, (std::set<std::string>{"/ws/stock-defs.wsdl", "/ws/stock-ext.xsd"}));
    // The model is the same as when the files are read from the disk, although its port types come
    // from the fetched document.
    EXPECT_EQ(LignesModele(doc.get()),
              "Stock|InventairePort|InventaireSoap|Inventaire\nStock|NiveauPort|NiveauSoap|Niveau");
}

TEST_F(DocumentWSDL, ImportsThatCannotBeReadAreSkippedWithoutError) {
    kvtest::CServeurHTTPTest serveur;
    // This file can be served, so when it is not requested the reason is the missing namespace
    // attribute of its import and not a failed download.
    serveur.AjouteRoute("/ws/autre.wsdl", Lit(gsFixtures + "/stock-defs.wsdl"), 200, "text/xml");
    // Three imports fail in three ways: an address whose IPv6 bracket is not closed, a file for
    // which the server has no route, and an import without namespace. The rest of the document
    // needs none of them, so the model can still be built.
    const std::string s = R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
        xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
        xmlns:t="urn:i" targetNamespace="urn:i">
      <import namespace="urn:x" location="http://[::1/casse.wsdl"/>
      <import namespace="urn:x" location="absent.wsdl"/>
      <import location="autre.wsdl"/>
      <message name="m"><part name="p" type="xsd:string"/></message>
      <portType name="pt"><operation name="o"><input message="t:m"/></operation></portType>
      <binding name="b" type="t:pt"><soap:binding style="rpc"/><operation name="o"><input/></operation></binding>
      <service name="s"><port name="p" binding="t:b"><soap:address location="http://h/"/></port></service>
    </definitions>)";
    CXError err(&gstMyModuleInfo4);
    bool bOk = false;
    PtrWSDL doc = OuvreTexte(s, &err, &bOk, serveur.sAdresseW("/ws/main.wsdl"));
    EXPECT_TRUE(bOk);
    EXPECT_FALSE(err.bEstErreur());
    // The table exists only when an import was read, so it is null here and not an empty table;
    // callers must test it before asking for the count.
    EXPECT_EQ(doc->pclGetImports(), nullptr);
    // The unresolvable location is never asked for; the import without
    // namespace is ignored; the missing file is asked once.
    ASSERT_EQ(serveur.Requetes().size(), 1u);
    EXPECT_EQ(serveur.Requetes()[0].sCible, "/ws/absent.wsdl");
}

TEST_F(DocumentWSDL, OpeningErrors) {
    // The first text differs from the empty document of the manager test by one declaration, the
    // 1999 schema namespace, and that alone turns error 40112 into 40072. The second shows that a
    // target namespace is not enough either. In the third, the loss of one type leaves no port
    // that can be used.
    struct {
        const char* pszTexte;
        bool bOk;
        unsigned nErreur;
    } cas[] = {
        {"<definitions xmlns='http://schemas.xmlsoap.org/wsdl/' xmlns:x='http://www.w3.org/1999/XMLSchema'/>", false,
         40072},
        {"<definitions xmlns='http://schemas.xmlsoap.org/wsdl/' targetNamespace='urn:v'/>", false, 40112},
        // A part naming a missing type: the message, the operation, the port
        // type, the binding and the port all fall; the first error is kept.
        {R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/"
           xmlns:t="urn:e" targetNamespace="urn:e">
           <message name="m"><part name="p" type="t:Absent"/></message>
           <portType name="pt"><operation name="o"><input message="t:m"/></operation></portType>
           <binding name="b" type="t:pt"><soap:binding style="rpc"/><operation name="o"><input/></operation></binding>
           <service name="s"><port name="p" binding="t:b"/></service></definitions>)",
         false, 40084},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszTexte);
        CXError err(&gstMyModuleInfo4);
        // Starts as true, the opposite of what the cases expect, so a false can only come from the
        // opening itself.
        bool bOk = true;
        PtrWSDL doc = OuvreTexte(c.pszTexte, &err, &bOk);
        EXPECT_EQ(bOk, c.bOk);
        EXPECT_EQ(err.nGetUserErrorCode(), c.nErreur);
    }
}

TEST_F(DocumentWSDL, TargetNamespaceAndQualifiedNames) {
    // No xmlns names the target namespace: "__tns__" is declared on the root.
    // A QName without prefix takes the target namespace, not the default
    // namespace; an undeclared prefix gives no namespace.
    const std::string s = R"(<w:definitions xmlns:w="http://schemas.xmlsoap.org/wsdl/" xmlns="urn:defaut"
        xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
        targetNamespace="urn:cible">
      <w:message name="m"><w:part name="p" type="xsd:string"/></w:message>
      <w:portType name="pt"><w:operation name="o"><w:input message="m"/></w:operation></w:portType>
      <w:binding name="b" type="pt"><soap:binding style="document"/><w:operation name="o"><w:input/></w:operation></w:binding>
      <w:binding name="perdu" type="inconnu:pt"><soap:binding/><w:operation name="o"><w:input/></w:operation></w:binding>
      <w:Binding name="ignore" type="pt"/>
      <w:service name="s"><w:port name="p" binding="b"><soap:address location="http://h/"/></w:port></w:service>
    </w:definitions>)";
    CXError err(&gstMyModuleInfo4);
    bool bOk = false;
    PtrWSDL doc = OuvreTexte(s, &err, &bOk);
    // A lost binding does not make the opening fail as long as a usable port remains: "p" goes
    // through "b". The error object is filled all the same, so success must be read from the bool
    // and not from the error.
    ASSERT_TRUE(bOk);
    xmlNodePtr pRacine = xmlDocGetRootElement(doc->rclGetDocumentXML().pstGetDoc());
    // The search goes by prefix from the root, so a declaration made only on an inner element
    // would not be found.
    xmlNsPtr ns = xmlSearchNs(pRacine->doc, pRacine, BAD_CAST "__tns__");
    ASSERT_TRUE(ns);
    EXPECT_STREQ(reinterpret_cast<const char*>(ns->href), "urn:cible");
    EXPECT_EQ(doc->tabBindings().size(), 1u);  // "perdu" finds no port type; "Binding" is not read
    // The lost binding's error is the document's, as a model error.
    EXPECT_EQ(err.nGetUserErrorCode(), 40085u);
}

TEST_F(DocumentWSDL, SchemaRepairAddsTheMissingImportAndLeavesNoError) {
    // The second schema uses a type of "urn:a" without importing that namespace, which schema
    // rules do not allow. The opening has to add the import before the element "E" can be
    // resolved.
    const std::string s = R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
        xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:xs="http://www.w3.org/2001/XMLSchema"
        xmlns:a="urn:a" xmlns:b="urn:b" targetNamespace="urn:b">
      <types>
        <xs:schema targetNamespace="urn:a"><xs:simpleType name="Code"><xs:restriction base="xs:string"/></xs:simpleType></xs:schema>
        <xs:schema targetNamespace="urn:b"><xs:element name="E" type="a:Code"/></xs:schema>
      </types>
      <message name="m"><part name="p" element="b:E"/></message>
      <portType name="pt"><operation name="o"><input message="b:m"/></operation></portType>
      <binding name="bd" type="b:pt"><soap:binding/><operation name="o"><input/></operation></binding>
      <service name="s"><port name="p" binding="b:bd"/></service>
    </definitions>)";
    CXError err(&gstMyModuleInfo4);
    bool bOk = false;
    PtrWSDL doc = OuvreTexte(s, &err, &bOk);
    ASSERT_TRUE(bOk);
    // The first failed attempt on the schema must leave no trace in the caller's error, since the
    // repair succeeded.
    EXPECT_FALSE(err.bEstErreur());
    IElementXSD* pi = doc->piTrouveElement("E", "urn:b", 0);
    ASSERT_TRUE(pi);
    pi->ReleaseRef();
    // The import stays in the WSDL tree, first child of the schema.
    CPatcherEnregistreur patcher;
    ASSERT_TRUE(doc->vbSauveWSDLs(patcher, &err));
    ASSERT_FALSE(patcher.documents.empty());
    // The main document is handed over last, hence back(). The searched text joins the start tag
    // and the import, so it proves both that the import is present and that nothing precedes it in
    // the schema.
    EXPECT_NE(patcher.documents.back().sXML.find("<xs:schema targetNamespace=\"urn:b\"><xs:import namespace=\"urn:a\"/>"),
              std::string::npos)
        << patcher.documents.back().sXML;
}

TEST_F(DocumentWSDL, LentSchemaElementsGoBackOnReset) {
    PtrWSDL doc = Ouvre("doclit.wsdl");
    xmlDocPtr pDoc = doc->rclGetDocumentXML().pstGetDoc();
    // Dumps the tree as it is at the moment of the call, so the same document can be compared
    // before and after the reset.
    auto Texte = [&] {
        xmlChar* p = nullptr;
        int n = 0;
        xmlDocDumpMemory(pDoc, &p, &n);
        std::string s(reinterpret_cast<char*>(p), n);
        xmlFree(p);
        return s;
    };
    const std::string sAvant = Texte();
    xmlNodePtr pSchema = nullptr;
    // Stops at the first "types" element and takes its first child as the schema. This holds only
    // because the document is parsed without its blank text; otherwise the first child would be a
    // text node.
    for (xmlNodePtr p = xmlDocGetRootElement(pDoc)->children; p && !pSchema; p = p->next)
        if (p->type == XML_ELEMENT_NODE && std::string(reinterpret_cast<const char*>(p->name)) == "types")
            pSchema = p->children;
    ASSERT_TRUE(pSchema);
    // While lent, the schema element names another document as its owner, yet it stays linked
    // under its parent, which still belongs to the WSDL document. Code that walks the tree in this
    // state must not assume one owner for the nodes.
    EXPECT_NE(pSchema->doc, pDoc);  // lent
    EXPECT_EQ(pSchema->parent->doc, pDoc);
    // The reset ends the loan: the owner goes back to the WSDL document for the schema element
    // and, as the loop below checks, for its direct children.
    doc->rclGetSchemas().Reinit(nullptr);
    EXPECT_EQ(pSchema->doc, pDoc);
    for (xmlNodePtr p = pSchema->children; p; p = p->next) EXPECT_EQ(p->doc, pDoc);
    // The text is the same before and after, so neither the loan nor its return adds, drops or
    // moves a node or a namespace declaration.
    EXPECT_EQ(Texte(), sAvant);
    // And as the file reads without its blank text.
    const std::string sFichier = Lit(gsFixtures + "/doclit.wsdl");
    // Blank text has to be dropped here as well, or the indentation of the fixture would make the
    // two dumps differ.
    xmlDocPtr pRelu = xmlReadMemory(sFichier.data(), static_cast<int>(sFichier.size()), nullptr, nullptr, XML_PARSE_NOBLANKS);
    ASSERT_TRUE(pRelu);
    xmlChar* p = nullptr;
    int n = 0;
    xmlDocDumpMemory(pRelu, &p, &n);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p), n), sAvant);
    xmlFree(p);
    xmlFreeDoc(pRelu);
}

TEST_F(DocumentWSDL, SaveHandsEveryDocumentOnceWithRewrittenLocations) {
    CPatcherEnregistreur patcher;
    // Set before the opening, because the patcher is consulted for the port addresses while the
    // document is being read and not at the save.
    patcher.pszAdressePort = L"";
    PtrWSDL doc = Ouvre("stock.wsdl", nullptr, &patcher);
    // The patcher has already been asked for one location at this point, before any save: that of
    // the imported WSDL file.
    ASSERT_EQ(patcher.localisations.size(), 1u);
    EXPECT_EQ(Etroit(patcher.localisations[0]), gsFixtures + "/stock-defs.wsdl");
    // The names are recorded in the order of the notifications and are not sorted, so this also
    // fixes the order in which the operations are announced.
    EXPECT_EQ(patcher.operations, (std::vector<std::string>{"Niveau", "Inventaire"}));
    // An empty port address from the patcher empties every address.
    for (CServiceWSDL* s : doc->tabServices())
        for (CPortWSDL* p : s->tabPorts()) EXPECT_STREQ(p->vpwzGetLocation(), L"");
    CXError err(&gstMyModuleInfo4);
    ASSERT_TRUE(doc->vbSauveWSDLs(patcher, &err));
    std::map<int, int> parType;
    std::set<std::wstring> adresses;
    for (const auto& d : patcher.documents) {
        ++parType[d.eType];
        // The insertion reports false when the address is already in the set, so a document handed
        // over twice fails here, with its address as the message.
        EXPECT_TRUE(adresses.insert(d.sAdresse).second) << Etroit(d.sAdresse);
    }
    EXPECT_EQ(parType[ICallBackWSDLPatcher::eFICHIER_WSDL], 1);
    EXPECT_EQ(parType[ICallBackWSDLPatcher::eFICHIER_WSDL_IMPORTE], 1);
    // The imported document comes before the one that imports it, whose text by then carries the
    // new location.
    EXPECT_EQ(patcher.documents.back().eType, ICallBackWSDLPatcher::eFICHIER_WSDL);
    const std::string& sMain = patcher.documents.back().sXML;
    EXPECT_NE(sMain.find("location=\"copie/stock-defs.wsdl\""), std::string::npos) << sMain;
    // The empty address set on the ports at the opening also reached the tree, so the saved text
    // agrees with the model.
    EXPECT_NE(sMain.find("<soap:address location=\"\"/>"), std::string::npos);
    // A refusal stops the save.
    patcher.bRefuse = true;
    // The same document can be saved again; this time the first refusal by the patcher becomes the
    // result of the whole save.
    EXPECT_FALSE(doc->vbSauveWSDLs(patcher, &err));
}

TEST_F(DocumentWSDL, InterfacesAtTheirSlots) {
    PtrWSDL doc = Ouvre("rpclit12.wsdl");
    // Calls by slot read the method table that the pointer leads to, so the document must first be
    // converted to the exact interface. With several base classes the conversion can change the
    // address, which is why the patcher interface gets a pointer of its own below.
    IDocumentWSDL* piDoc = doc.get();
    EXPECT_EQ(AppelSlot<uint32_t>(piDoc, DocumentWSDLSlot::dwGetVersion), 4u);
    EXPECT_STREQ(AppelSlot<const char*>(piDoc, DocumentWSDLSlot::vpszGetTargetNamespaceRacine), "urn:exemple:meteo");
    IDocumentWSDLPatcher* piPatcher = doc.get();
    EXPECT_EQ(AppelSlot<uint32_t>(piPatcher, DocumentWSDLPatcherSlot::vdwGetVersionDocumentWSDLPatcher), 1u);
    // From here on each object is obtained by a slot call on the previous one: document, service,
    // port, operation, parameter, type. A slot that moved shows up as a wrong version number, name
    // or count at that step.
    auto* piServices = AppelSlot<ITTableau<IServiceWSDL*>*>(piDoc, DocumentWSDLSlot::piGetEnumerateurService);
    EXPECT_EQ(AppelSlot<int>(piServices, TTableauSlot::vnGetVersionITTableau), 1);
    ASSERT_EQ(AppelSlot<int>(piServices, TTableauSlot::vnGetNbElement), 1);
    auto* piService = AppelSlot<IServiceWSDL*>(piServices, TTableauSlot::vGetElement, 0);
    EXPECT_EQ(AppelSlot<uint32_t>(piService, ServiceWSDLSlot::dwGetVersion), 1u);
    EXPECT_STREQ(AppelSlot<const char*>(piService, ServiceWSDLSlot::pszGetNomService), "Meteo");
    auto* piPorts = AppelSlot<ITTableau<IPortWSDL*>*>(piService, ServiceWSDLSlot::piGetEnumerateurPort);
    auto* piPort = AppelSlot<IPortWSDL*>(piPorts, TTableauSlot::vGetElement, 0);
    EXPECT_EQ(AppelSlot<uint32_t>(piPort, PortWSDLSlot::dwGetVersion), 4u);
    EXPECT_STREQ(AppelSlot<const char*>(piPort, PortWSDLSlot::pszGetNomPort), "MeteoPort");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(piPort, PortWSDLSlot::vpwzGetLocation), L"http://127.0.0.1:8080/meteo");
    auto* piOps = AppelSlot<ITTableau<IOperationWSDL*>*>(piPort, PortWSDLSlot::piGetEnumerateurOperation);
    auto* piOp = AppelSlot<IOperationWSDL*>(piOps, TTableauSlot::vGetElement, 0);
    auto* pclOp = static_cast<COperationWSDL*>(piOp);
    // Taken while the enumerator is alive, so the count already includes the reference that the
    // enumerator holds on the operation.
    const int nAvant = pclOp->nGetRefCount();
    EXPECT_EQ(AppelSlot<uint32_t>(piOp, OperationWSDLSlot::dwGetVersion), 4u);
    EXPECT_STREQ(AppelSlot<const char*>(piOp, OperationWSDLSlot::pszGetNomOperation), "Temperature");
    auto* piEntree = AppelSlot<ITTableau<IParametreWSDL*>*>(piOp, OperationWSDLSlot::piGetEnumerateurEntree, 0);
    ASSERT_EQ(AppelSlot<int>(piEntree, TTableauSlot::vnGetNbElement), 2);
    // The index starts at 0, so this is the second of the two input parts, "jour".
    auto* piParam = AppelSlot<IParametreWSDL*>(piEntree, TTableauSlot::vGetElement, 1);
    EXPECT_EQ(AppelSlot<uint32_t>(piParam, ParametreWSDLSlot::dwGetVersion), 2u);
    EXPECT_STREQ(AppelSlot<const char*>(piParam, ParametreWSDLSlot::pszGetNomParametre), "jour");
    auto* piType = AppelSlot<IParticuleXSD*>(piParam, ParametreWSDLSlot::piGetType);
    ASSERT_TRUE(piType);
    EXPECT_STREQ(static_cast<ITypeXSD*>(piType)->pszGetNom(), "date");
    piType->ReleaseRef();
    AppelSlot<void>(piEntree, TTableauSlot::vRelease);
    // Releasing the operation enumerator drops exactly its own references.
    AppelSlot<void>(piOps, TTableauSlot::vRelease);
    // One less and not two: the operation was obtained from the enumerator without a reference for
    // the caller, so only the enumerator's own goes away.
    EXPECT_EQ(pclOp->nGetRefCount(), nAvant - 1);
    auto* piMessages = AppelSlot<ITTableau<IMessageWSDL*>*>(piDoc, DocumentWSDLSlot::piGetEnumerateurMessage);
    ASSERT_EQ(piMessages->vnGetNbElement(), 2);
    auto* piMessage = piMessages->vGetElement(0);
    EXPECT_EQ(AppelSlot<uint32_t>(piMessage, MessageWSDLSlot::dwGetVersion), 1u);
    EXPECT_STREQ(AppelSlot<const char*>(piMessage, MessageWSDLSlot::pszGetNomMessage), "TemperatureRequete");
    auto* piSchemas = AppelSlot<ITTableau<IDocumentXSD*>*>(piDoc, DocumentWSDLSlot::piGetEnumerateurSchema);
    EXPECT_EQ(piSchemas->vnGetNbElement(), 1);
    AppelSlot<void>(piSchemas, TTableauSlot::vRelease);
    // A reference taken and dropped through the slots.
    AppelSlot<int>(piDoc, DocumentWSDLSlot::AddRef);
    // The smart pointer holds the first reference and the slot call adds the second; after the
    // release the count must be back at 1, or the document would never be destroyed.
    EXPECT_EQ(doc->nGetRefCount(), 2);
    AppelSlot<int>(piDoc, DocumentWSDLSlot::ReleaseRef);
    EXPECT_EQ(doc->nGetRefCount(), 1);
}

TEST_F(DocumentWSDL, ManagerLoadsAndTheCacheByName) {
    CChargeurWSDL::s_Installe();
    CGestionnaireXML* pclGestionnaire = new CGestionnaireXML();
    const std::string s = Lit(gsFixtures + "/rpclit12.wsdl");
    // The source travels as a value: the file's text is widened and stored in a CAny, and the next
    // argument tells the manager that it is the content and not a name.
    CAny clTexte;
    clTexte.SetPSTRX(Large(s).c_str());
    CXError err(&gstMyModuleInfo4);
    IDocumentWSDL* pi = pclGestionnaire->piChargeWSDL(clTexte, IGestionnaireXML::eSourceXML_Contenu, nullptr, 0, &err);
    ASSERT_TRUE(pi) << err.nGetUserErrorCode();
    EXPECT_STREQ(pi->vpszGetTargetNamespaceRacine(), "urn:exemple:meteo");
    pi->ReleaseRef();
    // A text that is no WSDL: 40078 when the opening set nothing else.
    CAny clVide;
    clVide.SetPSTRX(L"<definitions xmlns='http://schemas.xmlsoap.org/wsdl/'/>");
    EXPECT_EQ(pclGestionnaire->piChargeWSDL(clVide, IGestionnaireXML::eSourceXML_Contenu, nullptr, 0, &err), nullptr);
    // The opening had set its own code, so the manager keeps it and does not put its general one
    // in its place.
    EXPECT_EQ(err.nGetUserErrorCode(), 40112u);
    err.RAZ();
    // By name: one document while held, whatever the letter case.
    const std::wstring sNom = Large(gsFixtures + "/doclit.wsdl");
    std::wstring sNomMaj = sNom;
    // The name ends in "doclit.wsdl", which is 11 characters, and the replacement covers the first
    // 6 of them. The path then ends in "DOCLIT.wsdl", while the folders keep their letter case.
    sNomMaj.replace(sNomMaj.size() - 11, 6, L"DOCLIT");
    CDocumentWSDL* pcl1 = CChargeurWSDL::s_pclChargeWSDLMemoire(sNom.c_str(), nullptr, &err);
    ASSERT_TRUE(pcl1) << err.nGetUserErrorCode();
    // The same pointer comes back although the file name is in capitals, so the cache compares
    // names without regard to case. The call adds a reference for its caller, which is why two
    // releases follow.
    CDocumentWSDL* pcl2 = CChargeurWSDL::s_pclChargeWSDLMemoire(sNomMaj.c_str(), nullptr, &err);
    EXPECT_EQ(pcl1, pcl2);
    EXPECT_EQ(CChargeurWSDL::s_nGetNbEnCache(), 1u);
    pcl2->ReleaseRef();
    pcl1->ReleaseRef();
    // The cache keeps no reference of its own: the entry disappears with the last holder, so a
    // document is shared only while someone holds it.
    EXPECT_EQ(CChargeurWSDL::s_nGetNbEnCache(), 0u);
    EXPECT_EQ(CChargeurWSDL::s_pclChargeWSDLMemoire(L"/absent/rien.wsdl", nullptr, &err), nullptr);
    EXPECT_TRUE(err.bEstErreur());
    // A failed load leaves no entry behind, so a later call with the same name starts afresh.
    EXPECT_EQ(CChargeurWSDL::s_nGetNbEnCache(), 0u);
    // The error object is used again, so the failure of the missing file is cleared before the
    // next load.
    err.RAZ();
    // By name, the relative imports resolve against the file's own place
    // (not the process's working directory): the imported WSDL document's
    // port type and the imported schema file's element are found.
    const std::wstring sStock = Large(gsFixtures + "/stock.wsdl");
    CDocumentWSDL* pclStock = CChargeurWSDL::s_pclChargeWSDLMemoire(sStock.c_str(), nullptr, &err);
    ASSERT_TRUE(pclStock) << err.nGetUserErrorCode();
    CPortTypeWSDL* pclPortType = pclStock->pclTrouvePortType("StockPortType", "urn:exemple:stock:defs");
    EXPECT_TRUE(pclPortType);
    // Tested before the release because a failed EXPECT does not leave the test, unlike ASSERT.
    if (pclPortType) pclPortType->ReleaseRef();
    IElementXSD* piProduit = pclStock->piTrouveElement("Produit", "urn:exemple:stock:ext", 0);
    EXPECT_TRUE(piProduit);
    if (piProduit) piProduit->ReleaseRef();
    pclStock->ReleaseRef();
    pclGestionnaire->Release();
}

TEST_F(DocumentWSDL, ImportDescriptionServesTheImportsAndSkipsItself) {
    // The main file imports itself (skipped) and a WSDL document that only
    // the description holds.
    CDescriptionImportSchema clDescription;
    const std::string sMain = std::string(R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
        xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:d="urn:exemple:stock:defs"
        xmlns:t="urn:m" targetNamespace="urn:m">
      <import namespace="urn:m" location="main.wsdl"/>
      <import namespace="urn:exemple:stock:defs" location="sous/defs.wsdl"/>
      <binding name="b" type="d:StockPortType"><soap:binding style="rpc"/><operation name="Niveau"><input/></operation></binding>
      <service name="s"><port name="p" binding="t:b"><soap:address location="http://h/"/></port></service>
    </definitions>)");
    // The addresses in the description are plain strings and nothing is read from these paths.
    // They serve to resolve the imports: "sous/defs.wsdl" beside "/app/ws/main.wsdl" gives
    // "/app/ws/sous/defs.wsdl", which must equal the address of the dependency below for it to be
    // found.
    clDescription.m_clFichier.m_sURI = L"/app/ws/main.wsdl";
    clDescription.m_clFichier.m_clContenu.Set(sMain.data(), sMain.size());
    auto* pclDefs = new CFichierImport();
    pclDefs->m_sURI = L"/app/ws/sous/defs.wsdl";
    const std::string sDefs = Lit(gsFixtures + "/stock-defs.wsdl");
    pclDefs->m_clContenu.Set(sDefs.data(), sDefs.size());
    clDescription.m_tabDependance.push_back(pclDefs);
    PtrWSDL doc(new CDocumentWSDL());
    CXError err(&gstMyModuleInfo4);
    // With this flag the imports are looked up among the dependencies of the description, which
    // stays alive on the stack until the end of the test.
    ASSERT_TRUE(doc->bOuvreContenu(&clDescription, &err, nullptr, CDocumentWSDL::eOUVRE_DESCRIPTION));
    EXPECT_FALSE(err.bEstErreur());
    ASSERT_TRUE(doc->pclGetImports());
    // Two imports are written but one is counted: "main.wsdl" resolves to the address of the
    // document being opened and is left out.
    EXPECT_EQ(doc->pclGetImports()->nGetNb(), 1u);
    EXPECT_EQ(doc->pclGetImports()->pclGet(0)->pclGetDocument()->sGetAdresse(), "/app/ws/sous/defs.wsdl");
    EXPECT_EQ(LignesModele(doc.get()), "s|p|b|Niveau");
}

TEST_F(DocumentWSDL, DiscoveryOfCyclesAndTheEncodingLocation) {
    // Three schemas importing each other in a cycle: the first is made the
    // root, the other two its dependencies. An import of the SOAP encoding
    // namespace without location gets that namespace as location.
    const std::string s = R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
        xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:xs="http://www.w3.org/2001/XMLSchema"
        xmlns:a="urn:a" xmlns:b="urn:b" xmlns:c="urn:c" targetNamespace="urn:a">
      <types>
        <xs:schema targetNamespace="urn:a"><xs:import namespace="urn:b"/>
          <xs:element name="A" type="b:TB"/><xs:simpleType name="TA"><xs:restriction base="xs:string"/></xs:simpleType></xs:schema>
        <xs:schema targetNamespace="urn:b"><xs:import namespace="urn:c"/>
          <xs:simpleType name="TB"><xs:restriction base="c:TC"/></xs:simpleType></xs:schema>
        <xs:schema targetNamespace="urn:c"><xs:import namespace="urn:a"/>
          <xs:import namespace="http://schemas.xmlsoap.org/soap/encoding/"/>
          <xs:simpleType name="TC"><xs:restriction base="xs:int"/></xs:simpleType></xs:schema>
      </types>
      <message name="m"><part name="p" element="a:A"/></message>
      <portType name="pt"><operation name="o"><input message="a:m"/></operation></portType>
      <binding name="bd" type="a:pt"><soap:binding/><operation name="o"><input/></operation></binding>
      <service name="s"><port name="p" binding="a:bd"/></service>
    </definitions>)";
    CXError err(&gstMyModuleInfo4);
    bool bOk = false;
    PtrWSDL doc = OuvreTexte(s, &err, &bOk);
    // Each of the three is known once, although the imports go round from a to b to c and back to
    // a.
    EXPECT_EQ(doc->rclGetSchemas().nGetNbSchemas(), 3u);
    // One root: the first of the cycle.
    ASSERT_TRUE(bOk);
    EXPECT_FALSE(err.bEstErreur());
    // A cycle has no schema that nobody imports, so one must be chosen as the root or none would
    // be loaded. The element "A" below needs "TB" and then "TC", so finding it shows that the
    // whole chain was resolved.
    EXPECT_EQ(doc->rclGetSchemas().nGetNbSchemasCharges(), 1u);
    IElementXSD* piA = doc->piTrouveElement("A", "urn:a", 0);
    ASSERT_TRUE(piA);
    piA->ReleaseRef();
    xmlNodePtr pRacine = xmlDocGetRootElement(doc->rclGetDocumentXML().pstGetDoc());
    xmlChar* p = nullptr;
    int n = 0;
    // Gives the schema elements back first, so that the dump reads a tree with a single owner. The
    // location added during the opening stays in it, as the search below requires.
    doc->rclGetSchemas().Reinit(nullptr);
    xmlDocDumpMemory(pRacine->doc, &p, &n);
    const std::string sTexte(reinterpret_cast<char*>(p), n);
    xmlFree(p);
    EXPECT_NE(sTexte.find("<xs:import namespace=\"http://schemas.xmlsoap.org/soap/encoding/\" "
                          "schemaLocation=\"http://schemas.xmlsoap.org/soap/encoding/\"/>"),
              std::string::npos)
        << sTexte;
}

TEST_F(DocumentWSDL, TypesOfThe1999NamespaceDocumentationAndServiceNames) {
    PtrWSDL doc = Ouvre("rpclit12.wsdl", nullptr, nullptr, CDocumentWSDL::eOUVRE_DOCUMENTATION);
    // The last argument decides whether the 1999 schema namespace is accepted for the built-in
    // types: with 1 "string" is found, with 0 the same call gives null.
    ITypeXSD* pi = doc->piTrouveType("string", szWSDL_NAMESPACE_XSD_1999, 1);
    ASSERT_TRUE(pi);
    EXPECT_STREQ(pi->pszGetNom(), "string");
    pi->ReleaseRef();
    EXPECT_EQ(doc->piTrouveType("string", szWSDL_NAMESPACE_XSD_1999, 0), nullptr);
    // An empty name is refused even in a known namespace.
    EXPECT_EQ(doc->piTrouveType("", "urn:exemple:meteo", 1), nullptr);
    // Service names are compared without regard to case: the fixture writes "Meteo".
    CServiceWSDL* pclService = doc->pclTrouveService("METEO");
    ASSERT_TRUE(pclService);
    pclService->ReleaseRef();
    EXPECT_EQ(doc->pclTrouveService(nullptr), nullptr);

    const std::string s = R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
        xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
        xmlns:t="urn:d" targetNamespace="urn:d">
      <message name="m"><documentation>du message</documentation>
        <part name="a" type="xsd:string"/><part name="b" type="xsd:int"><documentation>de b</documentation></part></message>
      <portType name="pt"><operation name="o"><documentation>de o</documentation><input message="t:m"/></operation></portType>
      <binding name="bd" type="t:pt"><soap:binding/><operation name="o"><input/></operation></binding>
      <service name="s"><port name="p" binding="t:bd"/></service>
    </definitions>)";
    // The same text is opened without and with the flag for documentation. Without it the
    // documentation is read as an empty string and not as null, so callers need no test.
    for (unsigned nFlags : {0u, 1u}) {
        PtrWSDL d(new CDocumentWSDL());
        CXError err(&gstMyModuleInfo4);
        ASSERT_TRUE(d->bOuvreContenu(s.data(), static_cast<int>(s.size()), &err, nFlags));
        CMessageWSDL* pclMessage = d->pclTrouveMessage("m", "urn:d");
        ASSERT_TRUE(pclMessage);
        // Part "a" has no documentation of its own and falls back on that of its message, "du
        // message". Part "b" has one, "de b", which wins.
        EXPECT_STREQ(pclMessage->pclGetPartie(0)->pszGetDocumentation(), nFlags ? "du message" : "");
        EXPECT_STREQ(pclMessage->pclGetPartie(1)->pszGetDocumentation(), nFlags ? "de b" : "");
        pclMessage->ReleaseRef();
        CPortTypeWSDL* pclPortType = d->pclTrouvePortType("pt", "urn:d");
        EXPECT_STREQ(pclPortType->tabOperations()[0]->pszGetDocumentation(), nFlags ? "de o" : "");
        pclPortType->ReleaseRef();
    }
}

TEST_F(DocumentWSDL, SavedWSDLNamesTheNewLocationsOfItsSchemaImports) {
    PtrWSDL doc = Ouvre("rpcenc.wsdl");
    CPatcherEnregistreur patcher;
    CXError err(&gstMyModuleInfo4);
    // The patcher was not given at the opening, so the single location recorded below is asked for
    // by the save itself.
    ASSERT_TRUE(doc->vbSauveWSDLs(patcher, &err));
    ASSERT_EQ(patcher.localisations.size(), 1u);
    EXPECT_EQ(Etroit(patcher.localisations[0]), gsFixtures + "/soapenc.xsd");
    ASSERT_FALSE(patcher.documents.empty());
    // The new location has to be written inside the schema of the types section, so this also
    // shows that a change in a lent schema reaches the saved WSDL text.
    EXPECT_NE(patcher.documents.back().sXML.find("schemaLocation=\"copie/soapenc.xsd\""), std::string::npos)
        << patcher.documents.back().sXML;
}

TEST_F(DocumentWSDL, ImportCyclesEnd) {
    // a imports b, b imports a and itself: each is opened once on the chain.
    kvtest::CServeurHTTPTest serveur;
    const std::string sA = R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
        xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
        xmlns:b="urn:b" xmlns:a="urn:a" targetNamespace="urn:a">
      <import namespace="urn:b" location="b.wsdl"/>
      <binding name="bd" type="b:pt"><soap:binding style="rpc"/><operation name="o"><input/></operation></binding>
      <service name="s"><port name="p" binding="a:bd"><soap:address location="http://h/"/></port></service>
    </definitions>)";
    // The two imports in b lead back to documents that are already open: a.wsdl is its parent, and
    // "./b.wsdl" is b itself once the address is resolved.
    const std::string sB = R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
        xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:b="urn:b" targetNamespace="urn:b">
      <import namespace="urn:a" location="a.wsdl"/>
      <import namespace="urn:b" location="./b.wsdl"/>
      <message name="m"><part name="p" type="xsd:string"/></message>
      <portType name="pt"><operation name="o"><input message="b:m"/></operation></portType>
    </definitions>)";
    serveur.AjouteRoute("/ws/a.wsdl", sA, 200, "text/xml");
    serveur.AjouteRoute("/ws/b.wsdl", sB, 200, "text/xml");
    CXError err(&gstMyModuleInfo4);
    bool bOk = false;
    PtrWSDL doc = OuvreTexte(sA, &err, &bOk, serveur.sAdresseW("/ws/a.wsdl"));
    ASSERT_TRUE(bOk);
    EXPECT_EQ(LignesModele(doc.get()), "s|p|bd|o");
    // The text of a was given and not fetched, so the one request is for b. A request for
    // "/ws/a.wsdl" would mean that the chain was not followed back to its root, and a second one
    // for b that "./" was not resolved.
    ASSERT_EQ(serveur.Requetes().size(), 1u);
    EXPECT_EQ(serveur.Requetes()[0].sCible, "/ws/b.wsdl");
    // Both imports of b were skipped, so its table was never created.
    EXPECT_EQ(doc->pclGetImports()->pclGet(0)->pclGetDocument()->pclGetImports(), nullptr);
}

namespace {
// Stand-ins of the language references of web-service clients.
std::map<const void*, int> gtabRefClients;
// Borrowed from the document under test, which must be open when it is set.
CServiceWSDL* gpclServiceClient = nullptr;
// A client seen for the first time gets an entry at 0 before the increment, so no set-up is needed
// and the map reads directly as the number of references held.
void AddRefClient(CClientWS* p) { ++gtabRefClients[p]; }
void ReleaseClient(CClientWS* p) { --gtabRefClients[p]; }
// Gives the same service for any client, so a search by service sees two candidates when two
// clients are registered.
CServiceWSDL* ServiceClient(CClientWS*) { return gpclServiceClient; }
}  // namespace

TEST_F(DocumentWSDL, GlobalClientsKeepALanguageReferenceEach) {
    // The functions are static and shared by the documents, so they are set before the first
    // client is added and taken away at the end, or later tests would still call them.
    CDocumentWSDL::s_SetGestionClientWS(&AddRefClient, &ReleaseClient, &ServiceClient);
    gtabRefClients.clear();
    int a = 0, b = 0;
    // The addresses of two local variables serve as distinct identities. The functions above use
    // them as keys and never read through them, so they need not be real clients.
    auto* pclA = reinterpret_cast<CClientWS*>(&a);
    auto* pclB = reinterpret_cast<CClientWS*>(&b);
    {
        // The inner block sets the moment of destruction, so that the counts can be read after the
        // document has gone.
        PtrWSDL doc = Ouvre("rpclit12.wsdl");
        gpclServiceClient = doc->tabServices()[0];
        doc->AjouteClientWSGlobal(pclA);
        doc->AjouteClientWSGlobal(pclB);
        // Both clients give this service, and the one added first is returned.
        EXPECT_EQ(doc->pclGetClientWSGlobal(gpclServiceClient), pclA);
        EXPECT_EQ(doc->pclGetClientWSGlobal(nullptr), nullptr);
        std::vector<CClientWS*> tab;
        doc->GetListeClientWSGlobal(&tab, 0);
        EXPECT_EQ(tab.size(), 2u);
        // One reference for the document and one for the list that was just filled: 1 + 1 = 2.
        EXPECT_EQ(gtabRefClients[pclA], 2);
        // Emptied: the document's own references go, the list's stay.
        doc->GetListeClientWSGlobal(&tab, 1);
        // Filling the list again raises the count from 2 to 3, then emptying the document brings
        // it back to 2.
        EXPECT_EQ(gtabRefClients[pclA], 2);
        EXPECT_EQ(doc->pclGetClientWSGlobal(gpclServiceClient), nullptr);
        // Client B goes the same way, 1, 2, 3, then 2 after the emptying; adding it again gives 3,
        // so that the document holds something when it is destroyed.
        doc->AjouteClientWSGlobal(pclB);
    }
    // The document's destruction releases what it still held.
    EXPECT_EQ(gtabRefClients[pclB], 2);
    CDocumentWSDL::s_SetGestionClientWS(nullptr, nullptr, nullptr);
    // The service went with its document, so the pointer is cleared and does not outlive it any
    // longer than the test.
    gpclServiceClient = nullptr;
}
