// Fuzzes the MTOM analyser: a multipart/related answer given as its header
// block and its body. Input: the header block up to the first zero byte and
// the body after it; without a zero byte, a fixed header block (boundary "b",
// start "r") and the whole input as body. When a root part is found it lies
// within the body, every attachment too; the root is then parsed and each of
// its elements gets its attachments back. Errors, never a crash or a leak.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/xml/FuzzServicesXML.h"
#include "xml/mtom/MTOMAnalyser.h"
#include "xml/xop/XOPData.h"

namespace {

void Verifie(bool b) {
    if (!b) abort();
}

bool bDans(const CKLBIN& cl, const std::string& sCorps) {
    if (cl.nGetSize() == 0) return true;
    return sCorps.find(std::string(reinterpret_cast<const char*>(cl.pGetData()), static_cast<size_t>(cl.nGetSize()))) !=
           std::string::npos;
}

void Associe(CMTOMAnalyser& cl, xmlNodePtr p) {
    for (xmlNodePtr c = p ? p->children : nullptr; c;) {
        xmlNodePtr pSuivant = c->next;
        if (c->type == XML_ELEMENT_NODE) Associe(cl, c);
        c = pSuivant;
    }
    if (p) cl.AssocieNoeud(p);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    kvfuzzws::DemarreServicesXML();
    const std::string s(reinterpret_cast<const char*>(pData), nTaille);
    std::string sEntetes = "Content-Type: multipart/related; type=\"application/xop+xml\"; boundary=\"b\"; start=\"r\"\r\n";
    std::string sCorps = s;
    const size_t nZero = s.find('\0');
    if (nZero != std::string::npos) {
        sEntetes = s.substr(0, nZero);
        sCorps = s.substr(nZero + 1);
    }
    CMTOMAnalyser cl;
    const CKLBIN clCorps(reinterpret_cast<const unsigned char*>(sCorps.data()), static_cast<int>(sCorps.size()));
    if (!cl.bInitialise(sEntetes, clCorps)) return 0;
    Verifie(bDans(cl.clGetRacine(), sCorps));
    xmlDocPtr pDoc = xmlReadMemory(reinterpret_cast<const char*>(cl.clGetRacine().pGetData()), cl.clGetRacine().nGetSize(),
                                   nullptr, nullptr, XML_PARSE_NONET);
    if (pDoc) {
        Associe(cl, xmlDocGetRootElement(pDoc));
        xmlFreeDoc(pDoc);
    }
    // Every node freed has left the store.
    Verifie(CXOPData::rclGetInstance().nGetNbEntrees() == 0);
    return 0;
}
