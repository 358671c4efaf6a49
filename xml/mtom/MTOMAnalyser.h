// MTOM/XOP on the answer side: CMTOMAnalyser splits a multipart/related
// answer into its root part (the SOAP answer) and its attachments, then gives
// the attachments back to the binary values whose nodes point at them with
// an xop:Include.
#pragma once
#include <map>
#include <string>

#include "base/strings/KLBIN.h"

struct _xmlNode;
class IEntiteXSD;

class CMTOMAnalyser {
public:
    // Reads a multipart answer from its raw header block and its body:
    // false when the block has no content type, when it is not a
    // multipart/related type of "application/xop+xml" with a boundary and a
    // start, or when no part has the start's identifier.
    bool bInitialise(const std::string& sEntetes, const CKLBIN& clCorps);

    // The root part's bytes (empty until found).
    const CKLBIN& clGetRacine() const { return m_clRacine; }
    // The attachment of an identifier, letter case ignored; null when none.
    const CKLBIN* pclGetPartie(const std::string& sId) const;
    size_t nGetNbParties() const { return m_Parties.size(); }

    // Gives the attachments back to a value and its sub-values, depth first.
    void AssocieValeur(IEntiteXSD* piValeur);
    // For a binary value's node: the first xop:Include child names the
    // attachment ("cid:" dropped, an unknown identifier gives empty bytes),
    // which goes into the attachment store for the node; the Include is then
    // removed from the document.
    void AssocieNoeud(_xmlNode* pNoeud);

private:
    CKLBIN m_clRacine;
    // Identifiers in lower case.
    std::map<std::string, CKLBIN> m_Parties;
};
