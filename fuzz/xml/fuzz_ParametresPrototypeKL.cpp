// Fuzzes the SOAP request a web service's server received, read for the
// language procedure that implements the operation: the request is kept in
// the wsParamètre the server hands the application (its SourceXML), opened
// as a document, and the operation reads its parameters from the envelope's
// body through its public interface (the count, then each parameter made a
// language value: simple values, structures and arrays of the application's
// declared types on a stand-in virtual machine, or one schema-typed object a
// part with the typed form); the values read are then written back as the
// answer, as an echo procedure would return them. Errors, never a crash or a
// leak; a request read hands exactly as many parameters as the operation
// counts.
//
// Input: the first byte chooses the operation (its low three bits modulo 6:
// document literal "Annule" and "PasseCommande", rpc encoded "Cherche", rpc literal
// SOAP 1.2 "Temperature", the structures' "Enregistre" and rpc "Inscrit")
// and, with bit 3, the typed form; the rest is the request as received.
#include <libxml/tree.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/abi/INoeudXML.h"
#include "base/abi/IParametresPourKL.h"
#include "base/abi/IValeurRetourDepuisKL.h"
#include "base/errors/XError.h"
#include "fuzz/xml/FuzzServicesXML.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/soap/ParametreServeurWS.h"
#include "xml/soap/tests/LangageKL.h"
#include "xml/typesxsd/SchemaNoeudXSD.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/RechercheModeleWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

struct SOperation {
    const char* pszFichier;
    const char* pszOperation;
    const char* pszNS;  // the answer's envelope
};
const char* const kpszSOAP11 = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kpszSOAP12 = "http://www.w3.org/2003/05/soap-envelope";
const SOperation kOperations[] = {
    {KV_WSDL_FIXTURES "/doclit.wsdl", "Annule", kpszSOAP11},
    {KV_WSDL_FIXTURES "/doclit.wsdl", "PasseCommande", kpszSOAP11},
    {KV_WSDL_FIXTURES "/rpcenc.wsdl", "Cherche", kpszSOAP11},
    {KV_WSDL_FIXTURES "/rpclit12.wsdl", "Temperature", kpszSOAP12},
    {KV_SOAP_FIXTURES "/structures.wsdl", "Enregistre", kpszSOAP11},
    {KV_SOAP_FIXTURES "/structures.wsdl", "Inscrit", kpszSOAP11},
};
constexpr size_t kNB = sizeof kOperations / sizeof kOperations[0];

struct SEtat {
    CDocumentWSDL* tabWSDL[kNB][2] = {};  // converted, typed form
    kvhost::CHostVM vm;
    soapessai::CTypesKL types;
};

CDocumentWSDL* pclCharge(const char* pszFichier, unsigned nFlags) {
    std::ifstream f(pszFichier, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    const std::string s = o.str();
    if (s.empty()) std::abort();
    auto* pcl = new CDocumentWSDL();
    CXErrorModule clErreur;
    const std::string sChemin = pszFichier;
    const std::wstring sAdresse(sChemin.begin(), sChemin.end());
    if (!pcl->bOuvreContenu(s.data(), static_cast<int>(s.size()), sAdresse.c_str(), &clErreur, nullptr, nFlags))
        std::abort();
    return pcl;
}

SEtat& Etat() {
    static SEtat* s_p = [] {
        kvfuzzws::DemarreServicesXML();
        CSchemaNoeudXSD::s_Installe();
        auto* p = new SEtat;
        for (size_t i = 0; i < kNB; ++i)
            for (int t = 0; t < 2; ++t)
                p->tabWSDL[i][t] = pclCharge(kOperations[i].pszFichier, t ? CDocumentWSDL::eOUVRE_DESCRIPTION : 0);
        // The application's structures for the types that name one.
        p->types.Declare(L"Adresse", {{L"rue"}, {L"ville"}});
        p->types.Declare(L"STPersonne", {{L"nom"},
                                         {L"age", ANYTYPE_KLI4},
                                         {L"adresse", 0, L"Adresse"},
                                         {L"telephone", ANYTYPE_KLDSTRW, L"", true}});
        // A complex type without a structure name is made as the structure
        // named after its element.
        p->types.Declare(L"ligne", {{L"article"}, {L"quantite", ANYTYPE_KLI4}});
        p->types.Declare(L"Enregistre", {{L"personne", 0, L"STPersonne"}, {L"note", ANYTYPE_KLI4, L"", true}});
        p->types.Installe(p->vm);
        return p;
    }();
    return *s_p;
}

// The parameters as the procedure gets them.
struct CSink final : IOperationWSDL::IParametresPourKL {
    IVM* piVM = nullptr;
    std::vector<CAny> tabValeurs;
    bool vbAjouteParametre(const char* pszNom, CAny* pclValeur, CXError*) override {
        if (!pszNom || !pclValeur) std::abort();
        (void)soapessai::sForme(*pclValeur);
        tabValeurs.push_back(*pclValeur);
        return true;
    }
    IVM* vpiGetVM() override { return piVM; }
};

// The echo procedure's returned values.
struct CEcho final : IOperationWSDL::IValeurRetourDepuisKL {
    IVM* piVM = nullptr;
    const std::vector<CAny>* ptabValeurs = nullptr;
    IVM* vpiGetVM() const override { return piVM; }
    int vnGetNbValeur() const override { return static_cast<int>(ptabValeurs->size()); }
    void vGetValeur(int i, CAny* pclValeur) const override { *pclValeur = (*ptabValeurs)[static_cast<size_t>(i)]; }
};

// The envelope's child of that local name, with a reference; null when none.
INoeudXML* piFils(INoeudXML* piEnveloppe, const char* pszNom) {
    xmlNodePtr pEnveloppe = static_cast<CXMLNoeudMosa*>(piEnveloppe)->pstGetNoeud();
    for (xmlNodePtr p = pEnveloppe ? pEnveloppe->children : nullptr; p; p = p->next)
        if (p->type == XML_ELEMENT_NODE && xmlStrcmp(p->name, BAD_CAST pszNom) == 0)
            return CXMLNoeudMosa::s_piGetInterface(static_cast<CXMLNoeudMosa*>(piEnveloppe), p, 0);
    return nullptr;
}

// The answer written from the values into an envelope holding only a body.
void Repond(IOperationWSDL& clOperation, const char* pszNS, const CEcho& clEcho) {
    const std::string s = std::string("<e:Envelope xmlns:e=\"") + pszNS + "\"><e:Body/></e:Envelope>";
    auto* pclDoc = new CXMLDocumentMosa();
    CXErrorModule clErreur;
    if (!pclDoc->bOuvreContenu(reinterpret_cast<const unsigned char*>(s.data()), static_cast<unsigned>(s.size()),
                               nullptr, nullptr, &clErreur, 0, nullptr))
        std::abort();
    INoeudXML* piRacine = pclDoc->piGetRacine(0);
    INoeudXML* piCorps = piRacine ? piFils(piRacine, "Body") : nullptr;
    if (!piCorps) std::abort();
    if (clOperation.vbSetValeurRetourDepuisKL(piCorps, clEcho, clErreur)) {
        xmlChar* p = nullptr;
        int n = 0;
        xmlDocDumpMemoryEnc(pclDoc->pstGetDoc(), &p, &n, "UTF-8");
        xmlFree(p);
    }
    piCorps->ReleaseRef();
    piRacine->ReleaseRef();
    pclDoc->vRelease();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    SEtat& e = Etat();
    if (nTaille < 1 || nTaille > 16384) return 0;
    const size_t nOperation = (pData[0] & 7u) % kNB;
    const bool bTypee = (pData[0] & 8) != 0;
    CDocumentWSDL* pclWSDL = e.tabWSDL[nOperation][bTypee ? 1 : 0];
    CPortWSDL* pclPort = pclGetFirstPortValideWSDL(*pclWSDL->tabServices()[0]);
    COperationWSDL* pclOperation =
        pclPort ? pclPort->pclGetBinding()->pclGetPortType()->pclTrouveOperation(kOperations[nOperation].pszOperation)
                : nullptr;
    if (!pclOperation) std::abort();
    IOperationWSDL& clOperation = *pclOperation;

    // The request as the server hands it to the application.
    CParametreServeurWS* pclParametre = CParametreServeurWS::s_pclCreeObjet();
    pclParametre->SetSourceXML(CKLBIN(pData + 1, static_cast<int>(nTaille - 1)));
    const CKLBIN& clSource = pclParametre->clGetSourceXML();
    auto* pclDoc = new CXMLDocumentMosa();
    CXErrorModule clLecture;
    if (pclDoc->bOuvreContenu(clSource.pGetData(), static_cast<unsigned>(clSource.nGetSize()), nullptr, nullptr,
                              &clLecture, 0, nullptr)) {
        INoeudXML* piRacine = pclDoc->piGetRacine(0);
        INoeudXML* piCorps = piRacine ? piFils(piRacine, "Body") : nullptr;
        if (piCorps) {
            CXErrorModule clErreur;
            const int nAttendus = clOperation.vnGetNbParametresPrototypePourKL(clErreur);
            CSink sink;
            sink.piVM = &e.vm;
            const bool bLu = clOperation.vbGetParametrePrototypePourKL(piCorps, sink, clErreur);
            // A refusal says why.
            if (!bLu && !clErreur.bEstErreur()) std::abort();
            if (bLu) {
                if (static_cast<int>(sink.tabValeurs.size()) != nAttendus) std::abort();
                CEcho echo;
                echo.piVM = &e.vm;
                echo.ptabValeurs = &sink.tabValeurs;
                Repond(clOperation, kOperations[nOperation].pszNS, echo);
            }
            piCorps->ReleaseRef();
        }
        if (piRacine) piRacine->ReleaseRef();
    }
    pclDoc->vRelease();
    pclParametre->vRelease();
    return 0;
}
