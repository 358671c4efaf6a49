/*
 * Walks the lists of a resolved WSDL model and returns the first match, or appends the matches to
 * the caller's vector without clearing it. The two port look-ups filter through the same test on
 * the binding's transport. The operation search by port goes from port to binding to port type
 * before it reuses the search by name, so an unresolved link on the way yields nothing.
 */
#include "xml/wsdl/RechercheModeleWSDL.h"

#include <cstring>

#include <cctype>

#include "base/abi/IParticuleXSD.h"

bool bEstPortValideWSDL(const CPortWSDL* pclPort) {
    if (!pclPort || !pclPort->pclGetBinding()) return false;
    const int e = pclPort->pclGetBinding()->eGetTransport();
    return e == CBindingWSDL::eTRANSPORT_SOAP11 || e == CBindingWSDL::eTRANSPORT_SOAP12;
}

CPortWSDL* pclGetFirstPortValideWSDL(const CServiceWSDL& clService) {
    for (CPortWSDL* p : clService.tabPorts())
        if (bEstPortValideWSDL(p)) return p;
    return nullptr;
}

CPortWSDL* pclGetPortValideWSDL(const CServiceWSDL& clService, const char* pszNom) {
    if (!pszNom) return nullptr;
    for (CPortWSDL* p : clService.tabPorts())
        if (bEstPortValideWSDL(p) && bEgalSansCasse(p->pszGetNomPort(), pszNom)) return p;
    return nullptr;
}

void ChercheOperationWSDL(const CPortTypeWSDL& clPortType, const char* pszNom, std::vector<COperationWSDL*>& tab) {
    if (!pszNom || !*pszNom) return;
    const auto& ops = clPortType.tabOperations();
    // The test compares before it decrements, so i never wraps inside the body: two operations are
    // visited as 1 then 0, and an empty list ends at once.
    for (size_t i = ops.size(); i-- > 0;)
        if (bEgalSansCasse(ops[i]->pszGetNomOperation(), pszNom)) tab.push_back(ops[i]);
}

void CopieOperationsWSDL(const CPortTypeWSDL& clPortType, std::vector<COperationWSDL*>& tab) {
    const auto& ops = clPortType.tabOperations();
    for (size_t i = ops.size(); i-- > 0;) tab.push_back(ops[i]);
}

void ChercheOperationPortWSDL(const CPortWSDL& clPort, const char* pszNom, std::vector<COperationWSDL*>& tab) {
    if (!pszNom || !*pszNom || !clPort.pclGetBinding() || !clPort.pclGetBinding()->pclGetPortType()) return;
    ChercheOperationWSDL(*clPort.pclGetBinding()->pclGetPortType(), pszNom, tab);
}

CEnveloppeOperationWSDL* pclTrouveEnveloppeOperationWSDL(const CBindingWSDL& clBinding, const COperationWSDL* pcl) {
    if (!pcl) return nullptr;
    // The match is by object identity, not by name, so overloaded operations that share a name
    // keep separate envelopes.
    for (CEnveloppeOperationWSDL* p : clBinding.tabEnveloppes())
        if (p->pclGetOperation() == pcl) return p;
    return nullptr;
}

CEnveloppeEntreeSortieWSDL* pclGetPremiereEnveloppeWSDL(const CEnveloppeOperationWSDL& clEnveloppe,
                                                        CEntreeSortieWSDL::eTypeEntreeSortie eType) {
    for (CEnveloppeEntreeSortieWSDL* p : clEnveloppe.tabES())
        if (p->eGetType() == eType) return p;
    return nullptr;
}

int nGetStyleOperationWSDL(const CBindingWSDL& clBinding, const CEnveloppeOperationWSDL& clEnveloppe) {
    // A style of 0 on the envelope means that none was given there.
    return clEnveloppe.eGetStyle() != 0 ? clEnveloppe.eGetStyle() : clBinding.eGetStyle();
}

CEntreeSortieWSDL* pclGetPremiereESWSDL(const COperationWSDL& clOperation, CEntreeSortieWSDL::eTypeEntreeSortie eType) {
    for (CEntreeSortieWSDL* p : clOperation.tabES())
        if (p->eGetType() == eType) return p;
    return nullptr;
}

int nGetNbParametresEntreeWSDL(const COperationWSDL& clOperation) {
    CEntreeSortieWSDL* p = pclGetPremiereESWSDL(clOperation, CEntreeSortieWSDL::eES_ENTREE);
    if (!p || !p->pclGetMessage()) return 0;
    return static_cast<int>(p->pclGetMessage()->nGetNbParties());
}

int nGetNbParticulesWSDL(const CPartieMessageWSDL& clPartie) {
    IParticuleXSD* pi = clPartie.piGetParticule();
    if (!pi) return 0;
    int n = 0;
    for (;; ++n) {
        IParticuleXSD* piSous = pi->piGetParticuleSimple(static_cast<unsigned>(n));
        if (!piSous) break;
        // The sub-particle comes with a reference, dropped at once because only its existence
        // counts. n is both the index asked for and the result, so a gap in the indices ends the
        // count.
        piSous->ReleaseRef();
    }
    return n;
}

bool bPartieSelectionneeWSDL(const std::string& sParties, const char* pszNom) {
    if (!pszNom) return false;
    bool bVide = true;
    const size_t nLong = std::strlen(pszNom);
    size_t i = 0;
    while (i < sParties.size()) {
        while (i < sParties.size() && std::isspace(static_cast<unsigned char>(sParties[i]))) ++i;
        size_t j = i;
        while (j < sParties.size() && !std::isspace(static_cast<unsigned char>(sParties[j]))) ++j;
        if (j > i) {
            bVide = false;
            // Comparing the lengths first keeps a prefix from matching: in "corps entete", the
            // name "corp" has 4 characters against 5.
            if (j - i == nLong && sParties.compare(i, nLong, pszNom) == 0) return true;
        }
        i = j;
    }
    // Still true for an empty or all-blank list; once a name was read and none matched, the answer
    // is false.
    return bVide;
}
