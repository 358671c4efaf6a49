// Fuzzes XPath: the input is an expression, compiled and evaluated on a
// fixed document (from the document and from a node as context), then read
// back every way a caller can (scalar, nodes, attributes, an xpathRésultat
// and its copy). Errors are expected; never a crash or a leak.
#include <libxml/parser.h>

#include <cstdint>
#include <string>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "fuzz/xml/FuzzModuleXML.h"
#include "base/abi/IAttributXML.h"
#include "base/values/Any.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/xpath/XPathExpression.h"
#include "xml/xpath/XPathResultatMosa.h"

namespace {

const char kDOCUMENT[] =
    "<?pi x?><r xmlns:p='urn:p' id='1'><a n='3'>x<!--c--><b p:k='v'>-5</b></a><a n='2.5'><![CDATA[cd]]></a>"
    "<p:c>t&#233;</p:c><d/></r>";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    kvfuzzxml::DemarreXML(true);
    if (nTaille > 4096) return 0;
    const std::string sExpression(reinterpret_cast<const char*>(pData), nTaille);
    auto* pclDoc = new CXMLDocumentMosa();
    CXErrorModule clErreur;
    pclDoc->bOuvreContenu(reinterpret_cast<const unsigned char*>(kDOCUMENT), sizeof kDOCUMENT - 1, L"f", nullptr,
                          &clErreur, 0, nullptr);
    CXPathExpression* p = CXPathExpression::s_pclFactory(sExpression.c_str(), &clErreur);
    if (p) {
        for (int nPasse = 0; nPasse < 2; ++nPasse) {
            bool b;
            if (nPasse == 0) {
                b = p->vbExecuteRequeteXPath(pclDoc, &clErreur);
            } else {
                INoeudXML* piRacine = pclDoc->piGetRacine(0);
                b = p->bExecuteRequeteXPath(piRacine, &clErreur);
                if (piRacine) piRacine->ReleaseRef();
            }
            if (!b) continue;
            CAny clValeur;
            p->vbGetScalaire(&clValeur);
            for (unsigned i = 0; i <= p->vnGetNombreNoeud(); ++i)
                if (INoeudXML* pi = p->vpiGetNoeud(i)) pi->ReleaseRef();
            for (unsigned i = 0; i <= p->vnGetNombreAttribut(); ++i)
                if (IAttributXML* pi = p->vpiGetAttribut(i)) pi->ReleaseRef();
            auto* pclResultat = new CXPathResultatMosa();
            pclResultat->Initialise(p);
            auto* pclCopie = new CXPathResultatMosa();
            pclCopie->CopieObjet(nullptr, &clErreur, pclResultat);
            pclResultat->vRelease();
            pclCopie->vRelease();
        }
        p->ReleaseRef();
    }
    pclDoc->vRelease();
    return 0;
}
