// Language structures and arrays through SOAP, with the stand-in virtual
// machine's value assignment and variable making: a request made from them
// is the body python3-zeep makes for the same values (and validates against
// the description's schema); the parameters read from zeep's request come
// back as the same structures and arrays.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "base/abi/INoeudXML.h"
#include "base/abi/IParticuleXSD.h"
#include "base/abi/IValeurRetourDepuisKL.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/schema/GestionContenuXSD.h"
#include "xml/soap/ParametreAppelWebService.h"
#include "xml/soap/ParametresPrototypeKL.h"
#include "xml/soap/ReponseSOAP.h"
#include "xml/soap/ReponseWS.h"
#include "xml/soap/RequeteSOAP.h"
#include "xml/soap/SerialiseUnParametreWSDL.h"
#include "xml/soap/tests/LangageKL.h"
#include "xml/soap/tests/OutilsSOAP.h"
#include "xml/typesxsd/SchemaNoeudXSD.h"

namespace valeurslangage {
using namespace soapessai;

namespace {
// Path of the Python peer script. Its first argument picks a mode, and the tests use five: notre
// and valide read an envelope made here, zeep and enveloppe build one from JSON values, reponse
// reads an answer.
const std::string gsPeer = std::string(KV_SOAP_FIXTURES) + "/peer_zeep_requete.py";

// Goes through CXYString, whose conversion can leave a null pointer; that case becomes "" because
// a std::string must not be built from null.
std::string Narrow(const std::wstring& s) {
    const CXYString<char> c = CWString_To_UTF8(CXYString<wchar_t>(s.c_str()));
    return c.pszGet() ? c.pszGet() : "";
}

// The envelope without any element of that local name (and its content).
std::string SansElement(std::string s, const std::string& sNom) {
    // Takes out one occurrence per turn and searches again from the start, so repeated elements
    // all go. The search text ":note>" fits a prefixed start tag that ends right after its name.
    // With "<ns0:note>12</ns0:note>", nFin is 4, nDebut is 0 and sBalise is "ns0:note".
    for (;;) {
        const size_t nFin = s.find(":" + sNom + ">");
        if (nFin == std::string::npos) return s;
        const size_t nDebut = s.rfind('<', nFin);
        const std::string sBalise = s.substr(nDebut + 1, nFin - nDebut - 1) + ":" + sNom;
        const size_t nFerme = s.find("</" + sBalise + ">", nFin);
        // Without a matching end tag the text is returned as it stands, which also keeps the loop
        // from turning forever on the same match.
        if (nFerme == std::string::npos) return s;
        // The 3 counts the "</" and ">" around the name in the end tag. In the example nFerme is
        // 12 and the name has 8 characters, so 12 + 8 + 3 = 23 characters go, the whole element.
        s.erase(nDebut, nFerme + sBalise.size() + 3 - nDebut);
    }
}

// The sink of the parameters read for the language: "name=form" each.
struct CSinkKL final : IOperationWSDL::IParametresPourKL {
    // Borrowed, and null until the reader sets it; it must be set before the parameters are read
    // into the sink.
    IVM* piVM = nullptr;
    std::vector<std::string> recus;
    std::vector<CAny> valeurs;
    // Fills both vectors in step, so recus[i] and valeurs[i] describe the same parameter. Nothing
    // is cleared between reads: a second read into the same sink would append to the first.
    bool vbAjouteParametre(const char* pszNom, CAny* pcl, CXError*) override {
        recus.push_back(std::string(pszNom) + "=" + Narrow(sForme(*pcl)));
        valeurs.push_back(*pcl);
        return true;
    }
    IVM* vpiGetVM() override { return piVM; }
};
}  // namespace

// Gives the tests one opened description (structures.wsdl), its Enregistre operation, and a
// virtual machine that knows language types with the same member names. Requete turns a language
// value into an envelope, Lit has the Python peer read and validate one, Zeep runs the peer on
// JSON values, and Parametres reads an envelope back into a CSinkKL. Tests on other descriptions
// keep the machine and the types but find their own binding and operation.
class ValeursLangage : public CFixtureWSDL {
protected:
    // A fatal assertion here leaves SetUp, and gtest then skips the test body, so the tests can
    // use m_pclBinding and m_pclOperation without checking them again.
    void SetUp() override {
        CFixtureWSDL::SetUp();
        CSchemaNoeudXSD::s_Installe();
        m_sChemin = std::string(KV_SOAP_FIXTURES) + "/structures.wsdl";
        m_pclWSDL = pclOuvreWSDL(sLitFichier(m_sChemin), m_sChemin);
        ASSERT_TRUE(m_pclWSDL);
        // The binding comes from the first valid port of the first service, so the description
        // must declare at least one service.
        m_pclBinding = pclGetFirstPortValideWSDL(*m_pclWSDL->tabServices()[0])->pclGetBinding();
        m_pclOperation = m_pclBinding->pclGetPortType()->pclTrouveOperation("Enregistre");
        ASSERT_TRUE(m_pclOperation);
        // A field given by its name alone holds a text, as rue and ville do here.
        m_types.Declare(L"Adresse", {{L"rue"}, {L"ville"}});
        // A field is its name, its value type, the structure it holds and whether it is an array.
        // With a structure name the value type is 0, as for adresse; the final true makes
        // telephone an array of texts.
        m_types.Declare(L"STPersonne", {{L"nom"},
                                        {L"age", ANYTYPE_KLI4},
                                        {L"adresse", 0, L"Adresse"},
                                        {L"telephone", ANYTYPE_KLDSTRW, L"", true}});
        // The members carry the names of the child elements, personne and note. A member name that
        // the schema type lacks makes the writing fail with 40050, so these names must follow the
        // description.
        m_types.Declare(L"Enregistre", {{L"personne", 0, L"STPersonne"}, {L"note", ANYTYPE_KLI4, L"", true}});
        // Some tests declare further types on m_types after this call, such as EnregistreResponse
        // and Personne, and use them with the same machine.
        m_types.Installe(m_vm);
    }

    // The structure the tests send: Dupont, 41, his address, two phones.
    CAny Personne() const {
        // Builds a new structure at each call, so a test can change its value without touching
        // another. The ampersand has to be escaped in XML, and the accented letter of the town
        // takes two bytes in UTF-8, C3 B4.
        CStructureKL* p = m_types.pNouvelle(L"STPersonne");
        *p->pMembre(L"nom") = ValeurTexte(L"Dupont & fils");
        *p->pMembre(L"age") = ValeurEntier(41);
        // pNouvelle has already put an Adresse structure in this member; it is filled in place and
        // not replaced.
        auto* a = pObjet<CStructureKL>(*p->pMembre(L"adresse"));
        *a->pMembre(L"rue") = ValeurTexte(L"1 rue Haute");
        *a->pMembre(L"ville") = ValeurTexte(L"Ly\u00F4n");
        // The array member likewise exists from the start, empty, and only receives its elements
        // here.
        auto* t = pObjet<CTableauKL>(*p->pMembre(L"telephone"));
        t->Ajoute(ValeurTexte(L"01"));
        t->Ajoute(ValeurTexte(L"02"));
        return ValeurObjet(p);
    }
    static constexpr const char* kZeepPersonne =
        "'personne={\"nom\": \"Dupont & fils\", \"age\": 41, \"adresse\": {\"rue\": \"1 rue Haute\","
        " \"ville\": \"Ly\\u00f4n\"}, \"telephone\": [\"01\", \"02\"]}'";
    // The text sForme gives for Personne(): type name and members in braces, arrays in brackets,
    // converted to UTF-8.
    static constexpr const char* kFormePersonne =
        "STPersonne{nom=Dupont & fils;age=41;adresse=Adresse{rue=1 rue Haute;ville=Ly\xC3\xB4n};telephone=[01,02]}";

    // The request envelope made for one language value given as the call's
    // only argument; whether the call's parameters are simple, when asked.
    void Requete(CBindingWSDL& clBinding, COperationWSDL& clOperation, const wchar_t* pszOperation,
                 const CAny& clValeur, std::string& sEnveloppe, bool* pbParametresSimples = nullptr) {
        // The number 7 must be the one passed to bInitialise below, since it ties the call to
        // these arguments. The lambda holds clValeur by reference, so it may run only while
        // Requete lasts; each call of Requete sets the arguments anew.
        m_vm.SetArguments(7, {[&](CAny* pcl) {
                              *pcl = clValeur;
                              return 1;
                          }});
        CParametreAppelWebService clAppel(pszOperation);
        CXError err(&gstMyModuleInfo4);
        // Must come before the parameters are looked at or written. A failed ASSERT leaves Requete
        // alone and not the test, which is why callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(clAppel.bInitialise(&m_vm, 7, 1, 0, &err));
        if (pbParametresSimples) *pbParametresSimples = clAppel.bParametresSimples();
        CKLBIN clMessage;
        std::wstring sAction;
        ASSERT_TRUE(CRequeteSOAP::s_bGenereRequete(clBinding, clOperation, clAppel, clMessage, sAction, &err))
            << err.nGetUserErrorCode();
        // Copies by size and not up to a zero byte, and does so before clMessage is destroyed at
        // the end of the method.
        sEnveloppe.assign(reinterpret_cast<const char*>(clMessage.pGetData()), static_cast<size_t>(clMessage.nGetSize()));
    }

    // A request envelope's body as the peer reads it, and its validation.
    void Lit(const std::string& sEnveloppe, std::string& sForme, std::string& sValide) const {
        // Must be a writable array: mkstemp replaces the six X in place with the name it chose,
        // and the commands below use that name.
        char sz[] = "/tmp/kvsoaplangXXXXXX";
        const int fd = mkstemp(sz);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, sEnveloppe.data(), sEnveloppe.size()), static_cast<ssize_t>(sEnveloppe.size()));
        // The file is closed before Python opens it by name; the peer sees the complete envelope
        // because the write was checked for its full length.
        close(fd);
        // With 2>&1 a Python error lands in the returned text, so a failed comparison shows it.
        // The text keeps its line ends, hence "ok\n" in the tests.
        sForme = sSortieCommande("/usr/bin/python3 " + gsPeer + " notre " + sz + " 2>&1");
        sValide = sSortieCommande("/usr/bin/python3 " + gsPeer + " valide " + m_sChemin + " " + sz + " 2>&1");
        // Removed only after both commands, which read the same file.
        unlink(sz);
    }
    std::string Zeep(const char* pszMode, const std::string& sArguments, const char* pszOperation = "Enregistre") const {
        // The arguments are pasted into a shell command as they are, so the caller must already
        // have quoted them, as kZeepPersonne is.
        return sSortieCommande("/usr/bin/python3 " + gsPeer + " " + pszMode + " " + m_sChemin + " " + pszOperation +
                               " " + sArguments + " 2>&1");
    }
    // The parameters read from a request envelope's body.
    std::vector<std::string> Parametres(const std::string& sEnveloppe, bool bTypee, CSinkKL& sink,
                                        COperationWSDL* pclOperation = nullptr) {
        // The machine goes into the sink before the read, since making structures and arrays asks
        // the sink for it. Without an operation argument, Enregistre is read. A failed read comes
        // back as one entry, "E" and the error code, such as "E40089".
        sink.piVM = &m_vm;
        return ParametresRequete(*m_pclBinding, pclOperation ? *pclOperation : *m_pclOperation, sEnveloppe, sink, bTypee);
    }

    // Declared before m_types, so it is built first and destroyed after it.
    kvhost::CHostVM m_vm;
    CTypesKL m_types;
    // Points into the opened description, where SetUp found it by name; the tests do not release
    // it.
    COperationWSDL* m_pclOperation = nullptr;
};

// The whole request made from one language structure (the wrapper, whose
// members are a structure and an array): zeep's body for the same values.
TEST_F(ValeursLangage, ARequestFromLanguageStructuresIsZeepsBody) {
    // This structure stands for the wrapper element itself, so the call has one argument even
    // though the operation has two parameters, personne and note.
    CStructureKL* p = m_types.pNouvelle(L"Enregistre");
    *p->pMembre(L"personne") = Personne();
    auto* t = pObjet<CTableauKL>(*p->pMembre(L"note"));
    for (int n : {12, 15, 9}) t->Ajoute(ValeurEntier(n));
    const CAny clValeur = ValeurObjet(p);
    std::string sEnveloppe;
    // Starts as true so that the check for false below proves Requete wrote it.
    bool bSimples = true;
    ASSERT_NO_FATAL_FAILURE(Requete(*m_pclBinding, *m_pclOperation, L"Enregistre", clValeur, sEnveloppe, &bSimples));
    EXPECT_FALSE(bSimples);
    std::string sForme, sValide;
    Lit(sEnveloppe, sForme, sValide);
    const std::string sZeep = Zeep("zeep", std::string(kZeepPersonne) + " 'note=[12, 15, 9]'");
    // Shows that zeep really made a body, down to the last note. Otherwise the same Python error
    // in both texts could pass for equality in the next check.
    ASSERT_NE(sZeep.find("{urn:exemple:structures}note  [9]"), std::string::npos) << sZeep;
    EXPECT_EQ(sForme, sZeep) << sEnveloppe;
    EXPECT_EQ(sValide, "ok\n") << sEnveloppe;
}

// An rpc part typed by a structure type that carries "nomcomplet": one
// parameter, written as zeep writes it, read back as that structure.
TEST_F(ValeursLangage, RpcPartOfANamedStructureType) {
    COperationWSDL* pclInscrit = m_pclBinding->pclGetPortType()->pclTrouveOperation("Inscrit");
    ASSERT_TRUE(pclInscrit);
    // The structure counts as one parameter here. The wrapper element of Enregistre, in contrast,
    // is opened and counts as its two members.
    EXPECT_EQ(CParametresPrototypeKL::s_nGetNbParametres(*pclInscrit, false), 1);
    std::string sArguments = kZeepPersonne;
    // Swaps the 9 characters of "personne=" for the rpc part's name, giving 'qui={...}' with the
    // opening quote kept.
    sArguments.replace(sArguments.find("personne="), 9, "qui=");
    const CAny clPersonne = Personne();
    std::string sEnveloppe;
    ASSERT_NO_FATAL_FAILURE(Requete(*m_pclBinding, *pclInscrit, L"Inscrit", clPersonne, sEnveloppe));
    std::string sForme, sValide;
    Lit(sEnveloppe, sForme, sValide);
    EXPECT_EQ(sForme, Zeep("zeep", sArguments, "Inscrit"));
    CSinkKL sink;
    // The envelope read here is the one zeep made, not the one made above, so reading is checked
    // apart from writing.
    EXPECT_EQ(Parametres(Zeep("enveloppe", sArguments, "Inscrit"), false, sink, pclInscrit),
              std::vector<std::string>{std::string("qui=") + kFormePersonne});
}

// One parameter at a time: arrays fill the occurrences of a repeated
// element (directly or as the unique member), and what cannot be written.
TEST_F(ValeursLangage, ArraysAndStructuresOfOneParameter) {
    // The element, its type and the two particles found below are references held by this test;
    // they are released at the end, after the last case.
    IElementXSD* piEnregistre = m_pclWSDL->piTrouveElement("Enregistre", "urn:exemple:structures", 0);
    ASSERT_TRUE(piEnregistre);
    ITypeXSD* piType = piEnregistre->piGetType();
    IParticuleXSD* piNote = nullptr;
    // Looks up a child by its local name inside the type and hands it back through the last
    // argument, so both the result and the pointer are checked.
    ASSERT_TRUE(CGestionContenuXSD::s_bTrouveSousParticule(piType, "note", &piNote) && piNote);
    IParticuleXSD* piPersonne = nullptr;
    ASSERT_TRUE(CGestionContenuXSD::s_bTrouveSousParticule(piType, "personne", &piPersonne) && piPersonne);

    auto* pNotes = new CTableauKL(ANYTYPE_KLI4, L"", &m_types);
    for (int n : {3, 1, 2}) pNotes->Ajoute(ValeurEntier(n));
    const CAny clNotes = ValeurObjet(pNotes);
    CStructureKL* pInconnu = m_types.pNouvelle(L"Adresse");
    // The member is added to this one value and not to the declaration of Adresse, so the address
    // that Personne() makes just below still has two members.
    pInconnu->m_membres.emplace_back(L"pays", ValeurTexte(L"FR"));
    const CAny clInconnu = ValeurObjet(pInconnu);
    const CAny clPersonne = Personne();
    const std::string N = "{urn:exemple:structures}";
    struct {
        const char* pszCas;
        IParticuleXSD* pi;
        // Points to values that live outside the table and must outlive the loop.
        const CAny* pcl;
        // False gives the call a null machine.
        bool bVM;
        unsigned nErreur;  // 0: written
        // Empty when the body's form is not compared in full.
        std::string sForme;
    } const cas[] = {
        {"array, repeated element", piNote, &clNotes, true, 0,
         N + "note  [3]\n" + N + "note  [1]\n" + N + "note  [2]"},
        {"structure of a member", piPersonne, &clPersonne, true, 0, ""},
        {"array, element not repeated", piEnregistre, &clNotes, true, 40073, ""},
        {"member the type lacks", piPersonne, &clInconnu, true, 40050, ""},
        {"no virtual machine", piPersonne, &clPersonne, false, 40052, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszCas);
        // A new envelope with an empty body for each case, so that elements written by one case,
        // even by a failing one, cannot show up in the next.
        INoeudXML* piCorps = nullptr;
        CXMLDocumentMosa* pclDoc = pclEnveloppe("", &piCorps);
        CParametreAppelWebService clAppel(L"Enregistre");
        CXError err(&gstMyModuleInfo4);
        // Accepts a null machine; the last case therefore fails later, when the structure is
        // written, with 40052.
        ASSERT_TRUE(clAppel.bInitialise(c.bVM ? &m_vm : nullptr, 0, 0, 0, &err));
        bool b;
        {
            // The inner block ends the serialiser's life before the document is dumped and
            // released.
            CSerialiseUnParametreWSDL cl(c.pi, "", nullptr, 0, clAppel, 1);
            b = cl.bSerialiseParametreAny(c.pcl, piCorps, &err);
        }
        // Result and error code must agree: true goes with code 0, and false with the code the
        // case expects.
        EXPECT_EQ(b, c.nErreur == 0);
        EXPECT_EQ(err.nGetUserErrorCode(), c.nErreur);
        xmlBufferPtr pBuf = xmlBufferCreate();
        xmlNodeDump(pBuf, pclDoc->pstGetDoc(), xmlDocGetRootElement(pclDoc->pstGetDoc()), 0, 0);
        // The content pointer belongs to the buffer, so the text is copied before xmlBufferFree.
        const std::string sEnveloppe = reinterpret_cast<const char*>(xmlBufferContent(pBuf));
        xmlBufferFree(pBuf);
        std::string sForme, sValide;
        Lit(sEnveloppe, sForme, sValide);
        if (!c.sForme.empty()) {
            EXPECT_EQ(sForme, c.sForme + "\n") << sEnveloppe;
        }
        // Two failing cases use the same particle, hence the test on b. The nested ville and the
        // second telephone show that writing went down into the inner structure and through the
        // whole array.
        if (c.pi == piPersonne && b) {
            EXPECT_NE(sForme.find(N + "ville  [Ly\xC3\xB4n]"), std::string::npos) << sEnveloppe;
            EXPECT_NE(sForme.find(N + "telephone  [02]"), std::string::npos) << sEnveloppe;
        }
        // The body node is released before the document it came from.
        piCorps->ReleaseRef();
        pclDoc->vRelease();
    }
    piPersonne->ReleaseRef();
    piNote->ReleaseRef();
    piType->ReleaseRef();
    piEnregistre->ReleaseRef();
}

// A language array given for a part typed by a SOAP-encoded array type: the
// element carries the array type its schema names, with the number of
// items (soapenc:arrayType="xsd:string[3]"), and one item element per array
// element, typed; lxml reads the items back in order.
TEST_F(ValeursLangage, ALanguageArrayForASoapEncodedArrayType) {
    const std::string sChemin = std::string(KV_WSDL_FIXTURES) + "/rpcenc-tableau.wsdl";
    CDocumentWSDL* pclWSDL = pclOuvreWSDL(sLitFichier(sChemin), sChemin);
    ASSERT_TRUE(pclWSDL);
    // A description of its own, so the binding and the operation come from it and not from the
    // fixture's members.
    CBindingWSDL* pclBinding = pclGetFirstPortValideWSDL(*pclWSDL->tabServices()[0])->pclGetBinding();
    COperationWSDL* pclRange = pclBinding->pclGetPortType()->pclTrouveOperation("Range");
    ASSERT_TRUE(pclRange);
    auto* pNoms = new CTableauKL(ANYTYPE_KLDSTRW, L"", &m_types);
    // The last text is empty and must still give an item element: the array type announces 3
    // items, and three are expected.
    for (const wchar_t* psz : {L"Durand", L"L\u00E9a & co", L""}) pNoms->Ajoute(ValeurTexte(psz));
    std::string sEnveloppe;
    ASSERT_NO_FATAL_FAILURE(Requete(*pclBinding, *pclRange, L"Range", ValeurObjet(pNoms), sEnveloppe));
    char sz[] = "/tmp/kvsoaptabXXXXXX";
    const int fd = mkstemp(sz);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, sEnveloppe.data(), sEnveloppe.size()), static_cast<ssize_t>(sEnveloppe.size()));
    // The Python text run next sits inside single quotes for the shell, so it uses double quotes
    // throughout.
    close(fd);
    // The array's element, its resolved array type and its items, as lxml
    // reads them.
    const std::string sLu = sSortieCommande(
        "/usr/bin/python3 -c '\n"
        "import sys\n"
        "from lxml import etree\n"
        "E = \"http://schemas.xmlsoap.org/soap/encoding/\"\n"
        "X = \"{http://www.w3.org/2001/XMLSchema-instance}type\"\n"
        "def qn(e, v):\n"
        "    p, l = v.split(\":\", 1) if \":\" in v else (None, v)\n"
        "    return \"{%s}%s\" % (e.nsmap.get(p, \"\"), l)\n"
        "corps = [f for f in etree.parse(sys.argv[1]).getroot() if etree.QName(f).localname == \"Body\"][0]\n"
        "noms = [e for e in corps[0] if etree.QName(e).localname == \"noms\"][0]\n"
        "print(qn(noms, noms.get(\"{%s}arrayType\" % E)), qn(noms, noms.get(X)))\n"
        "for i in noms: print(etree.QName(i).localname, qn(i, i.get(X)), repr(i.text or \"\"))\n"
        "' " + std::string(sz) + " 2>&1");
    unlink(sz);
    // The script resolves each prefix through the element's namespace map, so the comparison does
    // not depend on the prefixes chosen. The literal is split after \xC3\xA9 because the next
    // letter, a, is a hexadecimal digit and would be taken into the escape.
    EXPECT_EQ(sLu,
              "{http://www.w3.org/2001/XMLSchema}string[3] {urn:exemple:carnet}ListeNoms\n"
              "item {http://www.w3.org/2001/XMLSchema}string 'Durand'\n"
              "item {http://www.w3.org/2001/XMLSchema}string 'L\xC3\xA9" "a & co'\n"
              "item {http://www.w3.org/2001/XMLSchema}string ''\n")
        << sEnveloppe;
    pclWSDL->ReleaseRef();
}

// The server side: zeep's request read as the procedure's parameters, a
// structure named by "nomcomplet" and an array, in both forms.
TEST_F(ValeursLangage, ZeepsRequestBecomesLanguageStructuresAndArrays) {
    // Two parameters, personne and note: the wrapper element is opened and its children are
    // counted.
    EXPECT_EQ(CParametresPrototypeKL::s_nGetNbParametres(*m_pclOperation, false), 2);
    const std::string s = Zeep("enveloppe", std::string(kZeepPersonne) + " 'note=[12, 15, 9]'");
    // Makes sure zeep produced an envelope; a Python error would otherwise surface as a confusing
    // read failure below.
    ASSERT_NE(s.find("Enregistre"), std::string::npos) << s;
    {
        // Each read has a sink of its own because a sink keeps adding to what it has.
        CSinkKL sink;
        EXPECT_EQ(Parametres(s, false, sink),
                  (std::vector<std::string>{std::string("personne=") + kFormePersonne, "note=[12,15,9]"}));
    }
    {
        // No note at all: an empty array; no personne: error 40089.
        const std::string sSansNote = SansElement(s, "note");
        CSinkKL sink;
        EXPECT_EQ(Parametres(sSansNote, false, sink),
                  (std::vector<std::string>{std::string("personne=") + kFormePersonne, "note=[]"}));
        const std::string sSansPersonne = SansElement(s, "personne");
        CSinkKL sink2;
        // The whole result is the error entry; note, although present in the envelope, is not
        // listed.
        EXPECT_EQ(Parametres(sSansPersonne, false, sink2), (std::vector<std::string>{"E40089"}));
    }
    {
        // The typed form: the part as one schema-typed variable over a copy.
        CSinkKL sink;
        const std::vector<std::string> v = Parametres(s, true, sink);
        // The typed form keeps the wrapper whole: one variable for the part, where the form above
        // gave one value per child.
        ASSERT_EQ(v.size(), 1u);
        ASSERT_EQ(sink.valeurs.size(), 1u);
        CEntiteXSD* pcl = pclVariableDe(sink.valeurs[0]);
        ASSERT_TRUE(pcl);
        EXPECT_STREQ(pcl->pszGetNom(), "Enregistre");
        CXError err(&gstMyModuleInfo4);
        // Walks down from the variable, Enregistre to personne to nom. Each step gives an
        // interface, from which the typed object is obtained, and both hold a reference.
        IObjetBase* piPersonne = pcl->vpiGetSousElement(L"personne", 1, nullptr, &err);
        ASSERT_TRUE(piPersonne);
        auto* pclPersonne = static_cast<CEntiteXSD*>(piPersonne->vpiGetIObjetComposante());
        IObjetBase* piNom = pclPersonne->vpiGetSousElement(L"nom", 1, nullptr, &err);
        ASSERT_TRUE(piNom);
        auto* pclNom = static_cast<CEntiteXSD*>(piNom->vpiGetIObjetComposante());
        CAny a;
        pclNom->GetValeur(&a, &err);
        // The text comes back with a plain ampersand, the escape having been undone by the XML
        // reader.
        EXPECT_EQ(sTexteDe(a), L"Dupont & fils");
        // Four releases for the two steps, innermost first: at each level the typed object, then
        // the interface it was obtained from.
        pclNom->vRelease();
        piNom->vRelease();
        pclPersonne->vRelease();
        piPersonne->vRelease();
    }
}

namespace {
// Hands the server code the procedure's results by index. The order of valeurs must be that of the
// output parts, and piVM must be set before use.
struct CValeursKL final : IOperationWSDL::IValeurRetourDepuisKL {
    IVM* piVM = nullptr;
    std::vector<CAny> valeurs;
    IVM* vpiGetVM() const override { return piVM; }
    int vnGetNbValeur() const override { return static_cast<int>(valeurs.size()); }
    // The index is not checked: it must be from 0 to vnGetNbValeur() - 1.
    void vGetValeur(int i, CAny* pcl) const override { *pcl = valeurs[static_cast<size_t>(i)]; }
};
}  // namespace

// The answer the server writes from language values is read by zeep, and
// read back by the client side into a wsRéponse: one schema-typed variable
// per output part, in order, over the answer's document.
TEST_F(ValeursLangage, AnswerFromLanguageValuesBecomesAResponseObject) {
    // Reuses STPersonne from SetUp, so the answer holds the same person as the requests and
    // kFormePersonne serves again.
    m_types.Declare(L"EnregistreResponse", {{L"numero", ANYTYPE_KLI4}, {L"personne", 0, L"STPersonne"}});
    CStructureKL* p = m_types.pNouvelle(L"EnregistreResponse");
    *p->pMembre(L"numero") = ValeurEntier(42);
    *p->pMembre(L"personne") = Personne();
    CValeursKL valeurs;
    valeurs.piVM = &m_vm;
    // First the wrapper structure for the part "parameters", then the text for the part "trace".
    valeurs.valeurs = {ValeurObjet(p), ValeurTexte(L"vu")};
    // The server's answer.
    const std::string s = "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                          "<SOAP-ENV:Body/></SOAP-ENV:Envelope>";
    auto* pclDoc = new CXMLDocumentMosa();
    CXError err(&gstMyModuleInfo4);
    ASSERT_TRUE(pclDoc->bOuvreContenu(reinterpret_cast<const unsigned char*>(s.data()), static_cast<unsigned>(s.size()),
                                      nullptr, nullptr, &err, 0, nullptr));
    INoeudXML* piRacine = pclDoc->piGetRacine(0);
    // Found by its name as written, prefix included, so this must match the envelope text above.
    INoeudXML* piCorps = piRacine->piGetFilsParNom("SOAP-ENV:Body", 0);
    // Writes the values under the body node in place; the document is then dumped to get the
    // answer's bytes.
    ASSERT_TRUE(CParametresPrototypeKL::s_bSetValeurRetourDepuisKL(*m_pclOperation, piCorps, valeurs, err))
        << err.nGetUserErrorCode();
    xmlChar* px = nullptr;
    int nx = 0;
    // libxml allocates the buffer and gives its length in nx; the text is copied before xmlFree.
    xmlDocDumpMemoryEnc(pclDoc->pstGetDoc(), &px, &nx, "UTF-8");
    const std::string sReponse(reinterpret_cast<const char*>(px), static_cast<size_t>(nx));
    xmlFree(px);
    piCorps->ReleaseRef();
    piRacine->ReleaseRef();
    pclDoc->vRelease();
    std::string sForme, sValide;
    Lit(sReponse, sForme, sValide);
    EXPECT_EQ(sValide, "ok\n") << sReponse;
    {
        char sz[] = "/tmp/kvsoaprepXXXXXX";
        const int fd = mkstemp(sz);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, sReponse.data(), sReponse.size()), static_cast<ssize_t>(sReponse.size()));
        close(fd);
        const std::string sZeep = sSortieCommande("/usr/bin/python3 " + gsPeer + " reponse " + m_sChemin +
                                                  " Enregistre " + sz + " 2>&1");
        unlink(sz);
        // Looks for fragments and not the whole printed object. The quotes around 02 match a
        // Python string inside a list, so the phone must have been read as an array element.
        for (const char* psz : {"42", "Dupont & fils", "Ly\xC3\xB4n", "'02'", "vu"})
            EXPECT_NE(sZeep.find(psz), std::string::npos) << psz << "\n" << sZeep << "\n" << sReponse;
    }

    // The client side: the parts in a new response object, the bytes kept.
    CParametreAppelWebService clAppel(L"Enregistre");
    // Stores its outcome in clAppel, which needs no bInitialise for this: no machine and no
    // arguments are involved in reading the answer.
    ASSERT_TRUE(CReponseSOAP::s_bConvertiReponse(*m_pclBinding, *m_pclOperation, sReponse.data(),
                                                 static_cast<int>(sReponse.size()), clAppel, &err))
        << err.nGetUserErrorCode();
    // Gives back the object the conversion stored in the result, with a reference that is released
    // at the end of the test.
    CReponseWS* pclReponse = clAppel.pclGetOrCreateWSReponse(&err);
    ASSERT_TRUE(pclReponse);
    EXPECT_EQ(clAppel.m_clResultat.nGetTypeCode(), ANYTYPE_KLMOSA);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pclReponse->clGetSourceXML().pGetData()),
                          static_cast<size_t>(pclReponse->clGetSourceXML().nGetSize())),
              sReponse);
    ASSERT_EQ(pclReponse->nGetNbPartie(), 2);
    // These are the names of the message parts. The variables themselves carry element names, such
    // as EnregistreResponse for the part "parameters".
    EXPECT_EQ(pclReponse->sGetNomPartie(0), L"parameters");
    EXPECT_EQ(pclReponse->sGetNomPartie(1), L"trace");
    CEntiteXSD* pclTrace = pclReponse->pclGetPartieReponse(L"trace", &err);
    ASSERT_TRUE(pclTrace);
    CAny a;
    pclTrace->GetValeur(&a, &err);
    EXPECT_EQ(sTexteDe(a), L"vu");
    pclTrace->vRelease();
    // Valeur is the first part; the language structure reads it back.
    CEntiteXSD* pclValeur = pclReponse->GetObjetValeur(&err);
    ASSERT_TRUE(pclValeur);
    EXPECT_STREQ(pclValeur->pszGetNom(), "EnregistreResponse");
    // An empty structure of the declared type, filled by the assignment below from the
    // schema-typed variable.
    CAny clRelu = ValeurObjet(m_types.pNouvelle(L"EnregistreResponse"));
    CAny clSource;
    // The type is set before the value, so that the CAny treats the pointer as an object.
    clSource.__SetType(ANYTYPE_KLMOSA);
    clSource.SetValue(static_cast<IObjetBase*>(pclValeur->pGetIObjetBase()));
    // Goes the opposite way to the server's writing: the typed variable fills the structure's
    // members, nested structure and array included, which the printed form then confirms.
    EXPECT_TRUE(m_types.bAffecteVariable(&clRelu, &clSource, &err));
    EXPECT_EQ(Narrow(soapessai::sForme(clRelu)), std::string("EnregistreResponse{numero=42;personne=") + kFormePersonne + "}");
    pclValeur->vRelease();
    // Names compare with letter case; the walk gives both parts, then ends.
    CXError errNom(&gstMyModuleInfo4);
    EXPECT_EQ(pclReponse->pclGetPartieReponse(L"Trace", &errNom), nullptr);
    EXPECT_EQ(errNom.nGetUserErrorCode(), 40056u);
    // The walk keeps its position in i and returns 0 while there is a part and 1 when there is
    // none. With two parts, nPremier and the first nSuivant give 0, and the second nSuivant gives
    // 1.
    int i = -1;
    EXPECT_EQ(pclReponse->nPremier(i), 0);
    EXPECT_EQ(pclReponse->nSuivant(i), 0);
    EXPECT_EQ(pclReponse->nSuivant(i), 1);
    // A copy shares the parts; a reset empties, and Valeur is then 40114.
    CReponseWS* pclCopie = CReponseWS::s_pclCreeObjet();
    pclCopie->CopieObjet(pclReponse);
    EXPECT_EQ(pclCopie->nGetNbPartie(), 2);
    pclCopie->RAZObjet();
    EXPECT_EQ(pclCopie->nGetNbPartie(), 0);
    // On an empty object the walk ends at its first step.
    EXPECT_EQ(pclCopie->nPremier(i), 1);
    CXError errVide(&gstMyModuleInfo4);
    EXPECT_EQ(pclCopie->GetObjetValeur(&errVide), nullptr);
    EXPECT_EQ(errVide.nGetUserErrorCode(), 40114u);
    // The copy and the original each have their own reference to give up.
    pclCopie->vRelease();
    pclReponse->vRelease();
}

// A failed call still gives the application a response object with one
// empty value per output part; another module's call gets none.
TEST_F(ValeursLangage, DefaultResultOfAFailedCall) {
    CParametreAppelWebService clAppel(L"Enregistre");
    // Fills the result from the description alone, with no answer read: the operation's output
    // parts say which values to make.
    CReponseSOAP::s_RemplitCAnyRetourDefaut(*m_pclBinding, *m_pclOperation, clAppel);
    CXError err(&gstMyModuleInfo4);
    CReponseWS* pcl = clAppel.pclGetOrCreateWSReponse(&err);
    ASSERT_TRUE(pcl);
    ASSERT_EQ(pcl->nGetNbPartie(), 2);
    // Element names, as the variables carry them; the part name of the second one, checked after
    // the loop, is "trace" in lower case.
    const char* noms[] = {"EnregistreResponse", "Trace"};
    for (int i = 0; i < 2; ++i) {
        CEntiteXSD* v = pcl->pclGetPartieReponse(i);
        ASSERT_TRUE(v);
        EXPECT_STREQ(v->pszGetNom(), noms[i]);
        CAny a;
        v->GetValeur(&a, &err);
        EXPECT_EQ(sTexteDe(a), L"");
        v->vRelease();
    }
    EXPECT_EQ(pcl->sGetNomPartie(1), L"trace");
    // The same object is handed back while the result holds it.
    CReponseWS* pcl2 = clAppel.pclGetOrCreateWSReponse(&err);
    // Both calls return the same pointer but each adds a reference, hence the two releases that
    // follow.
    EXPECT_EQ(pcl2, pcl);
    pcl2->vRelease();
    pcl->vRelease();
    // A result holding another object gives none.
    CParametreAppelWebService clAutre(L"Enregistre");
    auto* v = new CEntiteXSD();
    clAutre.m_clResultat.__SetType(ANYTYPE_KLMOSA);
    clAutre.m_clResultat.SetValue(static_cast<IObjetBase*>(v->pGetIObjetBase()));
    // Gives up the test's own reference; the result still holds the object, and that is what makes
    // the next call return null instead of a response.
    v->vRelease();
    EXPECT_EQ(clAutre.pclGetOrCreateWSReponse(&err), nullptr);
}

}  // namespace valeurslangage

namespace valeurslangage {

// The encoded use: a language structure through a whole rpc/encoded
// request, every element of the value carrying its xsi:type.
TEST_F(ValeursLangage, EncodedRequestFromALanguageStructure) {
    const std::string sWSDL = kWSDLPersonneEncodee;
    CDocumentWSDL* pclWSDL = pclOuvreWSDL(sWSDL, "");
    ASSERT_TRUE(pclWSDL);
    CBindingWSDL* pclBinding = pclGetFirstPortValideWSDL(*pclWSDL->tabServices()[0])->pclGetBinding();
    COperationWSDL* pclOperation = pclBinding->pclGetPortType()->pclTrouveOperation("Ajoute");
    // Declared after the types were installed in the machine, and without the address and phones
    // of STPersonne.
    m_types.Declare(L"Personne", {{L"nom"}, {L"age", ANYTYPE_KLI4}});
    CStructureKL* p = m_types.pNouvelle(L"Personne");
    *p->pMembre(L"nom") = ValeurTexte(L"Du<");
    *p->pMembre(L"age") = ValeurEntier(31);
    const CAny clValeur = ValeurObjet(p);
    std::string sEnveloppe;
    ASSERT_NO_FATAL_FAILURE(Requete(*pclBinding, *pclOperation, L"Ajoute", clValeur, sEnveloppe));
    std::string sForme, sValide;
    Lit(sEnveloppe, sForme, sValide);
    // The attribute's name as the peer prints it, shared by the three typed lines of the expected
    // text.
    const std::string T = "@{http://www.w3.org/2001/XMLSchema-instance}type=";
    // The indentation shows the depth: operation, part, members. The operation element carries
    // encodingStyle and no type, while p, nom and age each have one; nom and age are in no
    // namespace. The text "Du<" is read back unescaped.
    EXPECT_EQ(sForme, "{urn:exemple:annuaire}Ajoute @{http://schemas.xmlsoap.org/soap/envelope/}encodingStyle="
                      "http://schemas.xmlsoap.org/soap/encoding/ []\n"
                      "  {urn:exemple:annuaire}p " + T + "{urn:exemple:annuaire}Personne []\n"
                      "    nom " + T + "{http://www.w3.org/2001/XMLSchema}string [Du<]\n"
                      "    age " + T + "{http://www.w3.org/2001/XMLSchema}int [31]\n")
        << sEnveloppe;
    pclWSDL->ReleaseRef();
}

}  // namespace valeurslangage

namespace valeurslangage {

// The answer's header parts of another message become the call's typed
// answer headers; a header part of the output's own message is a part of
// the response object; a header the answer lacks is skipped.
TEST_F(ValeursLangage, AnswerHeadersOfAnotherMessage) {
    const std::string sWSDL =
        "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
        " xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" xmlns:t=\"urn:h\" targetNamespace=\"urn:h\"><types>"
        "<xsd:schema targetNamespace=\"urn:h\" elementFormDefault=\"qualified\">"
        "<xsd:element name=\"R\" type=\"xsd:string\"/><xsd:element name=\"Jeton\" type=\"xsd:string\"/>"
        "<xsd:element name=\"Trace\" type=\"xsd:int\"/></xsd:schema></types>"
        "<message name=\"in\"><part name=\"r\" element=\"t:R\"/></message>"
        "<message name=\"out\"><part name=\"r\" element=\"t:R\"/><part name=\"trace\" element=\"t:Trace\"/></message>"
        "<message name=\"entetes\"><part name=\"jeton\" element=\"t:Jeton\"/></message>"
        "<portType name=\"PT\"><operation name=\"Op\"><input message=\"t:in\"/><output message=\"t:out\"/>"
        "</operation></portType>"
        "<binding name=\"B\" type=\"t:PT\"><soap:binding style=\"document\""
        " transport=\"http://schemas.xmlsoap.org/soap/http\"/><operation name=\"Op\"><input>"
        "<soap:body use=\"literal\"/></input><output><soap:body use=\"literal\" parts=\"r\"/>"
        "<soap:header message=\"t:out\" part=\"trace\" use=\"literal\"/>"
        "<soap:header message=\"t:entetes\" part=\"jeton\" use=\"literal\"/></output></operation></binding>"
        "<service name=\"S\"><port name=\"P\" binding=\"t:B\"><soap:address location=\"http://127.0.0.1/\"/>"
        "</port></service></definitions>";
    CDocumentWSDL* pclWSDL = pclOuvreWSDL(sWSDL, "");
    ASSERT_TRUE(pclWSDL);
    // In this description the body is limited to the part r by its parts attribute; trace, of the
    // same message, travels in the header, and jeton belongs to the separate message entetes.
    CBindingWSDL* pclBinding = pclGetFirstPortValideWSDL(*pclWSDL->tabServices()[0])->pclGetBinding();
    COperationWSDL* pclOperation = pclBinding->pclGetPortType()->pclTrouveOperation("Op");
    struct {
        const char* pszCas;
        std::string sEntete;
        // How many typed headers the call must hold afterwards. Trace is not counted, being a part
        // of the output message.
        size_t nEntetes;
    } const cas[] = {
        {"both headers", "<h:Trace xmlns:h=\"urn:h\">7</h:Trace><h:Jeton xmlns:h=\"urn:h\">j1</h:Jeton>", 1},
        {"no header of another message", "<h:Trace xmlns:h=\"urn:h\">7</h:Trace>", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszCas);
        const std::string s = "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Header>" +
                              c.sEntete + "</e:Header><e:Body><R xmlns=\"urn:h\">ok</R></e:Body></e:Envelope>";
        CParametreAppelWebService clAppel(L"Op");
        CXError err(&gstMyModuleInfo4);
        // Succeeds in both cases: the absence of Jeton is not an error.
        ASSERT_TRUE(CReponseSOAP::s_bConvertiReponse(*pclBinding, *pclOperation, s.data(), static_cast<int>(s.size()),
                                                     clAppel, &err))
            << err.nGetUserErrorCode();
        CReponseWS* pclReponse = clAppel.pclGetOrCreateWSReponse(&err);
        ASSERT_TRUE(pclReponse);
        // Two parts whether or not Jeton is there: r from the body and trace from the header.
        ASSERT_EQ(pclReponse->nGetNbPartie(), 2);
        EXPECT_EQ(pclReponse->sGetNomPartie(1), L"trace");
        CEntiteXSD* pclTrace = pclReponse->pclGetPartieReponse(1);
        CAny a;
        pclTrace->GetValeur(&a, &err);
        EXPECT_EQ(sTexteDe(a), L"7");
        pclTrace->vRelease();
        pclReponse->vRelease();
        // Checked before the first entry is used, so the access below cannot run past the end.
        ASSERT_EQ(clAppel.tabEntetesReponse().size(), c.nEntetes);
        if (c.nEntetes) {
            // Taken straight from the call's table and not released here, unlike pclTrace, which
            // the response handed out with a reference.
            CEntiteXSD* pclJeton = clAppel.tabEntetesReponse()[0];
            EXPECT_STREQ(pclJeton->pszGetNom(), "Jeton");
            CAny j;
            pclJeton->GetValeur(&j, &err);
            EXPECT_EQ(sTexteDe(j), L"j1");
        }
    }
    pclWSDL->ReleaseRef();
}

}  // namespace valeurslangage

namespace valeurslangage {

// The typed form reads a header part of the input from the request's
// header, a body part from the body; a missing one is error 40054.
TEST_F(ValeursLangage, TypedFormReadsHeaderParts) {
    const std::string sWSDL =
        "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
        " xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" xmlns:t=\"urn:h\" targetNamespace=\"urn:h\"><types>"
        "<xsd:schema targetNamespace=\"urn:h\" elementFormDefault=\"qualified\">"
        "<xsd:element name=\"R\" type=\"xsd:string\"/><xsd:element name=\"Trace\" type=\"xsd:int\"/>"
        "</xsd:schema></types>"
        "<message name=\"in\"><part name=\"r\" element=\"t:R\"/><part name=\"trace\" element=\"t:Trace\"/></message>"
        "<portType name=\"PT\"><operation name=\"Op\"><input message=\"t:in\"/></operation></portType>"
        "<binding name=\"B\" type=\"t:PT\"><soap:binding style=\"document\""
        " transport=\"http://schemas.xmlsoap.org/soap/http\"/><operation name=\"Op\"><input>"
        "<soap:body use=\"literal\" parts=\"r\"/><soap:header message=\"t:in\" part=\"trace\" use=\"literal\"/>"
        "</input></operation></binding>"
        "<service name=\"S\"><port name=\"P\" binding=\"t:B\"><soap:address location=\"http://127.0.0.1/\"/>"
        "</port></service></definitions>";
    CDocumentWSDL* pclWSDL = pclOuvreWSDL(sWSDL, "");
    ASSERT_TRUE(pclWSDL);
    // Here too the parts attribute keeps only r in the body, while trace, of the same input
    // message, is bound to the header. The operation has no output.
    CBindingWSDL* pclBinding = pclGetFirstPortValideWSDL(*pclWSDL->tabServices()[0])->pclGetBinding();
    COperationWSDL* pclOperation = pclBinding->pclGetPortType()->pclTrouveOperation("Op");
    struct {
        const char* pszEntete;
        // Part name, equals sign, element name and value run together; or one error entry.
        std::vector<std::string> attendus;
    } const cas[] = {
        {"<h:Trace xmlns:h=\"urn:h\">7</h:Trace>", {"r=Rok", "trace=Trace7"}},
        {"", {"E40054"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszEntete);
        const std::string s = std::string("<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Header>") +
                              c.pszEntete + "</e:Header><e:Body><R xmlns=\"urn:h\">ok</R></e:Body></e:Envelope>";
        auto* pclDoc = new CXMLDocumentMosa();
        CXError err(&gstMyModuleInfo4);
        ASSERT_TRUE(pclDoc->bOuvreContenu(reinterpret_cast<const unsigned char*>(s.data()),
                                          static_cast<unsigned>(s.size()), nullptr, nullptr, &err, 0, nullptr));
        INoeudXML* piRacine = pclDoc->piGetRacine(0);
        // The reader below is given the body alone, yet finds Trace in the header, so it reaches
        // the rest of the envelope from this node.
        INoeudXML* piCorps = piRacine->piGetFilsParNom("e:Body", 0);
        CSinkKL sink;
        sink.piVM = &m_vm;
        std::vector<std::string> recus;
        // The final true asks for the typed form, in which each parameter is a schema-typed
        // variable.
        if (CParametresPrototypeKL::s_bGetParametres(*pclBinding, *pclOperation, piCorps, sink, err, true)) {
            // Relies on the sink filling both vectors in step, so that one index serves for the
            // name and the value.
            for (size_t i = 0; i < sink.valeurs.size(); ++i) {
                CEntiteXSD* pcl = pclVariableDe(sink.valeurs[i]);
                ASSERT_TRUE(pcl);
                CAny a;
                pcl->GetValeur(&a, &err);
                // The sink's entry is just "r=" here, as the printed form of a typed variable adds
                // nothing. Adding the element name R and the value ok gives "r=Rok"; the header
                // part gives "trace=Trace7".
                recus.push_back(sink.recus[i] + pcl->pszGetNom() + Narrow(sTexteDe(a)));
            }
        } else {
            // On failure only the code is recorded, whatever the sink may have received before the
            // missing part was met.
            recus.push_back("E" + std::to_string(err.nGetUserErrorCode()));
        }
        EXPECT_EQ(recus, c.attendus);
        // Nodes first, then the document, at each turn; the description is shared by the cases and
        // released after the loop.
        piCorps->ReleaseRef();
        piRacine->ReleaseRef();
        pclDoc->vRelease();
    }
    pclWSDL->ReleaseRef();
}

}  // namespace valeurslangage
