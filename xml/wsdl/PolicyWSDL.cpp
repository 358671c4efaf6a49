/*
 * Builds a policy tree whose nodes own their children, then answers two depth-first searches over
 * it: a policy by identifier, and an assertion by kind. The assertion search crosses from one
 * policy to another through reference nodes, which ask the document for their target at each
 * query, so a policy may be added after the references to it.
 */
#include "xml/wsdl/PolicyWSDL.h"

#include <cstring>

#include "xml/wsdl/DocumentWSDL.h"

CPolicyWSDL* CPolicyContentWSDL::AddPolicy(const char* pszId) {
    auto* pcl = new CPolicyWSDL(pszId);
    // The tree owns the new node; the caller gets a borrowed pointer for filling it.
    m_tabFils.emplace_back(pcl);
    return pcl;
}
CPolicyContentWSDL* CPolicyContentWSDL::AddPolicyAll() {
    auto* pcl = new CPolicyAllWSDL();
    m_tabFils.emplace_back(pcl);
    return pcl;
}
CPolicyContentWSDL* CPolicyContentWSDL::AddPolicyExactlyOne() {
    auto* pcl = new CPolicyExactlyOneWSDL();
    m_tabFils.emplace_back(pcl);
    return pcl;
}
void CPolicyContentWSDL::AddPolicyReference(const char* pszURI) { m_tabFils.emplace_back(new CPolicyReferenceWSDL(pszURI)); }

CPolicyWSDL* CPolicyContentWSDL::pclGetPolicy(const char* pszReference) {
    for (auto& p : m_tabFils)
        if (CPolicyWSDL* pcl = p->pclGetPolicy(pszReference)) return pcl;
    return nullptr;
}

CPolicyAssertionWSDL* CPolicyContentWSDL::pclGetAssertion(CDocumentWSDL* pclDocument,
                                                          CPolicyAssertionWSDL::EAssertion e) {
    // Assertions held directly here win over those deeper down.
    for (auto& p : m_tabAssertions)
        if (CPolicyAssertionWSDL* pcl = p->pclGetAssertion(e)) return pcl;
    for (auto& p : m_tabFils)
        if (CPolicyAssertionWSDL* pcl = p->pclGetAssertion(pclDocument, e)) return pcl;
    return nullptr;
}

CPolicyWSDL* CPolicyWSDL::pclGetPolicy(const char* pszReference) {
    if (!pszReference || !*pszReference) return nullptr;
    const char* psz = *pszReference == '#' ? pszReference + 1 : pszReference;
    if (m_sId == psz) return this;
    // Passes the reference unstripped, as each nested policy drops one '#' itself: "#P1" is
    // compared as "P1" at every level.
    return CPolicyContentWSDL::pclGetPolicy(pszReference);
}

CPolicyAssertionWSDL* CPolicyReferenceWSDL::pclGetAssertion(CDocumentWSDL* pclDocument,
                                                            CPolicyAssertionWSDL::EAssertion e) {
    if (m_bEnCours || !pclDocument) return nullptr;
    CPolicyWSDL* pcl = pclDocument->pclGetPolicy(m_sURI.c_str());
    if (!pcl) return nullptr;
    // Without this mark, policies A and B referring to each other would recurse endlessly;
    // clearing it afterwards lets the next query follow the reference again.
    m_bEnCours = true;
    CPolicyAssertionWSDL* pclAssertion = pcl->pclGetAssertion(pclDocument, e);
    m_bEnCours = false;
    return pclAssertion;
}
