// The SQL engine's JSON node tree over arbitrary bytes: reading never goes
// past the terminating zero; an accepted text gives a tree whose array
// counts match their chains, and whose written text reads back to a tree
// written the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "sql/json/JsonNode.h"
#include "sql/module/ErreurSQL.h"

namespace {

void Verifie(const CJsonNodeBase* pcl, int nProfondeur) {
    if (nProfondeur > 200 || pcl->getStorageSize() == 0) std::abort();
    if (pcl->eGetType() == JSON_NODE_ARRAY) {
        const auto* pclTableau = static_cast<const CJsonNodeArray*>(pcl);
        int64_t n = 0;
        for (const CJsonNodeBase* p = pclTableau->m_pclPremier; p; p = p->m_pclSuivant, ++n) Verifie(p, nProfondeur + 1);
        if (n != pclTableau->m_nNombre) std::abort();
    } else if (pcl->eGetType() == JSON_NODE_OBJECT) {
        for (const CJsonNodeBase* p = static_cast<const CJsonNodeObject*>(pcl)->m_pclPremier; p; p = p->m_pclSuivant) {
            const CJsonNodeMember* pclMembre = CJsonNodeMember::pclDe(p);
            if (pclMembre->m_nCle < 0) std::abort();
            static_cast<const CJsonNodeObject*>(pcl)->findMemberValue("a");
            Verifie(p, nProfondeur + 1);
        }
    } else if (pcl->eGetType() == JSON_NODE_STRING) {
        static_cast<const CJsonNodeString*>(pcl)->csGetDecodedStringW();
    }
}

std::string sEcrit(const CJsonNodeBase* pcl) {
    CXYString<char> s;
    pcl->Dump(s);
    return s.pszGet() ? s.pszGet() : "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n > 1 << 16) return 0;
    // An exact-size copy, so that any read past the zero is caught.
    std::vector<char> tab(pby, pby + n);
    tab.push_back(0);
    CJsonAllocateur clAllocateur;
    CXError clErreur(&gstMyModuleInfo28);
    const CJsonNodeBase* pcl = JsonNodeParse(tab.data(), clErreur, clAllocateur);
    if (!pcl) return 0;
    Verifie(pcl, 0);
    const std::string s1 = sEcrit(pcl);
    const CJsonNodeBase* pcl2 = JsonNodeParse(s1.c_str(), clErreur, clAllocateur);
    if (!pcl2 || sEcrit(pcl2) != s1) std::abort();
    return 0;
}
