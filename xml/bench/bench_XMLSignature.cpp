// Signing a document: CXMLSignatureManager::Sign against the same xmlsec1
// calls made directly (initialisation, template with an enveloped
// reference, key read from its PEM file, signature, shutdown) on the same
// document with the same RSA key. The gap is the module's own cost (the
// settings' checks, the cryptography service, the ID registration).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/openssl/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "xml/signature/WrapperOpenSSL.h"
#include "xml/signature/XMLSignatureManager.h"
#include "xml/signature/XMLSignatureMosa.h"

// Module description given to the CXError that BM_Sign builds.
extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// A document of about 100 KB with a Place element to replace.
const std::string& DocumentSig() {
    static const std::string s = [] {
        std::string r = "<?xml version=\"1.0\"?>\n<facture xmlns=\"urn:facture\">";
        for (int i = 0; r.size() < 100000; ++i)
            r += "<ligne n=\"" + std::to_string(i) + "\"><article>Stylo</article><prix>1.50</prix></ligne>";
        // Place must stay the last element of the root, because pPlace finds it by position and
        // not by name.
        return r + "<Place/></facture>";
    }();
    return s;
}

// The RSA key, made once by the openssl command.
const std::string& CheminCle() {
    static const std::string s = [] {
        const std::string sChemin = "/tmp/kvbench_sig_rsa.pem";
        // Both rows need the key, so a failed command ends the program instead of letting them run
        // without it.
        if (std::system(("openssl genrsa -out " + sChemin + " 2048 2>/dev/null").c_str()) != 0) std::abort();
        return sChemin;
    }();
    return s;
}

xmlNodePtr pPlace(xmlDocPtr pDoc) { return xmlLastElementChild(xmlDocGetRootElement(pDoc)); }

// Parsing, library start and shutdown, and freeing all sit inside the loop. BM_Sign also parses
// and frees in its loop, so those costs are the same on both sides.
void BM_Sign_xmlsec1(benchmark::State& state) {
    CReglagesLibXML::s_bApplique();
    const std::string& s = DocumentSig();
    const std::string& sCle = CheminCle();
    const xmlChar* ids[] = {BAD_CAST "id", BAD_CAST "Id", BAD_CAST "ID", nullptr};
    for (auto _ : state) {
        // Signing replaces Place in the tree, so each iteration needs a newly parsed document.
        xmlDocPtr pDoc = xmlReadMemory(s.data(), static_cast<int>(s.size()), nullptr, nullptr, 0);
        // The core library starts first, then the OpenSSL layer; the shutdown calls below undo
        // this in reverse order, after the context and its key are gone.
        xmlSecInit();
        xmlSecOpenSSLAppInit(nullptr);
        xmlSecOpenSSLInit();
        xmlNodePtr pNoeud = pPlace(pDoc);
        // The signature is created for this document but is not in its tree until xmlReplaceNode.
        xmlNodePtr pSig = xmlSecTmplSignatureCreateNsPref(pDoc, xmlSecTransformInclC14NId,
                                                          xmlSecOpenSSLTransformRsaSha256Id, nullptr, BAD_CAST "ds");
        // An empty URI refers to the whole document, which will contain the signature itself. The
        // enveloped transform below leaves the signature out of the digest; without it, filling in
        // the digest and signature values would change the very content that was digested.
        xmlNodePtr pRef = xmlSecTmplSignatureAddReference(pSig, xmlSecOpenSSLTransformSha256Id, nullptr, BAD_CAST "",
                                                          nullptr);
        xmlSecTmplReferenceAddTransform(pRef, xmlSecTransformEnvelopedId);
        xmlSecDSigCtxPtr pCtx = xmlSecDSigCtxCreate(nullptr);
        std::ifstream f(sCle, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        const std::string sOctets = ss.str();
        // The context takes ownership of the key, and xmlSecDSigCtxDestroy frees it.
        pCtx->signKey = xmlSecOpenSSLAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(sOctets.data()),
                                                      static_cast<xmlSecSize>(sOctets.size()), xmlSecKeyDataFormatPem,
                                                      "", nullptr, nullptr);
        // This must come before signing, since the enveloped transform works on a signature placed
        // in the document. The replaced node is only unlinked and needs its own xmlFreeNode, while
        // the signature is freed with the document.
        xmlReplaceNode(pNoeud, pSig);
        // The document has only n attributes, so none becomes an ID; the call costs a walk of the
        // tree.
        xmlSecAddIDs(pDoc, xmlDocGetRootElement(pDoc), ids);
        if (xmlSecDSigCtxSign(pCtx, pSig) < 0) state.SkipWithError("xmlsec1 failed");
        xmlSecDSigCtxDestroy(pCtx);
        xmlFreeNode(pNoeud);
        xmlSecOpenSSLShutdown();
        xmlSecOpenSSLAppShutdown();
        xmlSecShutdown();
        xmlFreeDoc(pDoc);
    }
}

void BM_Sign(benchmark::State& state) {
    CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
    CReglagesLibXML::s_bApplique();
    CInformationDLL::ms_piLibShop = kvhost::Boutique();
    const std::string& s = DocumentSig();
    // Declared before the signature object, which is created with its address and released before
    // the end of this function.
    kvhost::CHostVM vm;
    CXError err(&gstMyModuleInfo4);
    CXMLSignatureMosa* pcl = CXMLSignatureMosa::s_pclCreeObjet(&vm, &err);
    // These settings repeat the direct row: inclusive C14N, RSA with SHA-256, a SHA-256 digest and
    // the enveloped transform. Change both rows together, or the gap no longer measures the
    // module's cost.
    pcl->m_eNormalisation = XMLSig::eC14N;
    pcl->m_eMethode = XMLSig::eRSA_SHA256;
    // Widening byte by byte is right only because the path is ASCII. The two calls return the same
    // static string, so the iterators form a valid range.
    const std::wstring sCle(CheminCle().begin(), CheminCle().end());
    // The key is given as a path in wide text, not as its contents; the type is set before the
    // value.
    pcl->m_clCle.__SetType(ANYTYPE_KLDSTRW);
    pcl->m_clCle.SetValueFromUNICODE(sCle.c_str());
    int n = 0;
    pcl->m_clReferences.veAjouteElementCollectionVide(n, nullptr, &err);
    CXMLSignatureReferenceMosa* pclRef = pcl->m_clReferences.tab()[0];
    pclRef->m_eHash = eHASH_SHA256;
    pclRef->m_clTransformations.veAjouteElementCollectionVide(n, nullptr, &err);
    pclRef->m_clTransformations.tab()[0]->m_eType = XMLSig::eENVELOPPEE;
    // The counter is static and keeps growing, so only the difference belongs to this run: 12
    // before and 20 after give 8.
    const int nInitAvant = CXMLSecInitialiser::ms_nInitialisations;
    for (auto _ : state) {
        xmlDocPtr pDoc = xmlReadMemory(s.data(), static_cast<int>(s.size()), nullptr, nullptr, 0);
        // Found before Sign, because afterwards the last element of the root is the signature. The
        // caller keeps the replaced node and frees it.
        xmlNodePtr pNoeud = pPlace(pDoc);
        if (!CXMLSignatureManager::Sign(pcl, pNoeud, &err)) state.SkipWithError("Sign failed");
        xmlFreeNode(pNoeud);
        xmlFreeDoc(pDoc);
    }
    // xmlsec1 initialised and shut down by each signature, as directly.
    state.counters["inits"] = CXMLSecInitialiser::ms_nInitialisations - nInitAvant;
    pcl->vRelease();
    // Called after the loop and after the signature object is released, so this shutdown is not in
    // the measured time.
    CWrapperOpenSSL::s_TermWrapper();
}

}  // namespace

BENCHMARK(BM_Sign_xmlsec1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sign)->Unit(benchmark::kMillisecond);
