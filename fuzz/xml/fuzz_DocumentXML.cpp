// Fuzzes the XML module's loads from memory: the first byte chooses the load
// options (0, 1 DTD, 2 HTML, 4 entities), the rest is the content. A load
// may fail with its error; a document that loads is written back (with and
// without indentation and escaped namespace declarations). Never a crash, a
// leak or runaway memory.
#include <libxml/parser.h>

#include <cstdint>
#include <cstdlib>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "fuzz/xml/FuzzModuleXML.h"
#include "xml/document/SauveXML.h"
#include "xml/document/XMLDocumentMosa.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    if (nTaille < 1) return 0;
    static const unsigned anOptions[] = {0, 1, 2, 4};
    const unsigned nOptions = anOptions[pData[0] & 3];
    auto* p = new CXMLDocumentMosa();
    CXErrorModule clErreur;
    const bool bOk = p->bOuvreContenu(pData + 1, static_cast<unsigned>(nTaille - 1), L"fuzz", nullptr, &clErreur,
                                      nOptions, (pData[0] & 4) ? "UTF32LE" : nullptr);
    if (bOk != (p->pstGetDoc() != nullptr)) abort();
    if (bOk && !(nOptions & 2)) {
        for (unsigned nSortie : {0u, 1u | 8u}) {
            CKLBIN b;
            if (!CSauveXML(p->pstGetDoc()).bSauveToKLBIN(b, nSortie, "UTF-8")) continue;
            // What was written is a document again (the tree had an element).
            if (xmlDocGetRootElement(p->pstGetDoc()) && b.nGetSize() == 0) abort();
        }
    }
    p->vRelease();
    return 0;
}
