/*
 * Splits a multipart/related XOP message into its root part and its attachments, then ties each
 * attachment to the XML node that refers to it. bInitialise must run first: it fills the map of
 * parts, keyed by lower-case identifier, that the lookups read. AssocieValeur then walks the tree
 * of values and passes the nodes of base64 type to AssocieNoeud, which hands the bytes to the
 * CXOPData singleton and removes the Include element from the tree.
 */
#include "xml/mtom/MTOMAnalyser.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "xml/document/SchemaNoeudXML.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/entite/EntiteXSD.h"
#include "xml/mtom/MTOMPatcher.h"
#include "xml/xop/XOPData.h"

namespace {

std::string sMinuscules(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can give.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The text after `quoi` and a double quote up to the next double quote (to
// the end when there is none); false when the line has no such parameter.
// The line is already in lower case for the search; the value is taken from
// the original.
bool bParametre(const std::string& sLigne, const std::string& sMin, const char* pszQuoi, std::string& sValeur) {
    const std::string sCherche = std::string(pszQuoi) + "\"";
    // Lower-casing works byte by byte, so a position found in sMin is also valid in sLigne. The
    // original case must survive because the boundary is later searched for in the body exactly as
    // written.
    const size_t n = sMin.find(sCherche);
    if (n == std::string::npos) return false;
    const size_t nDebut = n + sCherche.size();
    const size_t nFin = sLigne.find('"', nDebut);
    sValeur = sLigne.substr(nDebut, nFin == std::string::npos ? std::string::npos : nFin - nDebut);
    return true;
}

}  // namespace

// Returns true only when a part matching the start parameter was found. Earlier results are
// dropped first, so even a failed call leaves nothing of the previous message.
bool CMTOMAnalyser::bInitialise(const std::string& sEntetes, const CKLBIN& clCorps) {
    m_clRacine = CKLBIN();
    m_Parties.clear();
    const std::string sBlocMin = sMinuscules(sEntetes);
    const size_t nType = sBlocMin.find("content-type");
    if (nType == std::string::npos) return false;
    // The type, boundary and start parameters are read from this one line only.
    const size_t nFinLigne = sEntetes.find('\n', nType);
    const std::string sLigne =
        sEntetes.substr(nType, nFinLigne == std::string::npos ? std::string::npos : nFinLigne - nType);
    const std::string sLigneMin = sMinuscules(sLigne);
    if (sLigneMin.find("multipart/related") == std::string::npos ||
        sLigneMin.find("type=\"application/xop+xml\"") == std::string::npos)
        return false;
    std::string sBoundary, sStart;
    if (!bParametre(sLigne, sLigneMin, "boundary=", sBoundary)) return false;
    if (!bParametre(sLigne, sLigneMin, "start=", sStart)) return false;
    // Part identifiers lose their angle brackets below, so the start value must too: "<Root@x>"
    // becomes "Root@x", then "root@x" for the comparison.
    if (sStart.size() >= 2 && sStart.front() == '<' && sStart.back() == '>') sStart = sStart.substr(1, sStart.size() - 2);
    const std::string sStartMin = sMinuscules(sStart);

    const std::string sCorps(reinterpret_cast<const char*>(clCorps.pGetData()), static_cast<size_t>(clCorps.nGetSize()));
    // The trailing CR LF keeps the closing "--boundary--" from being taken for the start of
    // another part.
    const std::string sDelimiteur = "--" + sBoundary + "\r\n";
    const std::string sFermeture = "\r\n--" + sBoundary + "--";
    bool bRacine = false;
    size_t n = sCorps.find(sDelimiteur);
    while (n != std::string::npos) {
        const size_t nDebut = n + sDelimiteur.size();
        size_t nFin;
        // n moves to the next delimiter before the part is handled, so the continue further down
        // cannot loop on the same part.
        n = sCorps.find(sDelimiteur, nDebut);
        if (n != std::string::npos) {
            nFin = n;
            // The CR LF before the next delimiter belongs to it.
            if (nFin >= nDebut + 2 && sCorps.compare(nFin - 2, 2, "\r\n") == 0) nFin -= 2;
        } else {
            // The last part ends at the closing delimiter, or at the end of the body when there is
            // none.
            nFin = sCorps.find(sFermeture, nDebut);
            if (nFin == std::string::npos) nFin = sCorps.size();
        }
        const std::string sPartie = sCorps.substr(nDebut, nFin - nDebut);
        const size_t nBlanc = sPartie.find("\r\n\r\n");
        // With no blank line the whole part counts as headers and its content is empty.
        const std::string sEntetesPartie = sMinuscules(nBlanc == std::string::npos ? sPartie : sPartie.substr(0, nBlanc));
        const std::string sContenu = nBlanc == std::string::npos ? std::string() : sPartie.substr(nBlanc + 4);
        // The identifier: after "content-id", blanks, one ":", blanks and
        // one "<", up to the end of the line, without a final ">".
        std::string sId;
        const size_t nId = sEntetesPartie.find("content-id");
        if (nId != std::string::npos) {
            size_t i = nId + std::strlen("content-id");
            while (i < sEntetesPartie.size() && sEntetesPartie[i] == ' ') ++i;
            if (i < sEntetesPartie.size() && sEntetesPartie[i] == ':') ++i;
            while (i < sEntetesPartie.size() && sEntetesPartie[i] == ' ') ++i;
            if (i < sEntetesPartie.size() && sEntetesPartie[i] == '<') ++i;
            const size_t j = sEntetesPartie.find_first_of("\r\n", i);
            sId = sEntetesPartie.substr(i, j == std::string::npos ? std::string::npos : j - i);
            if (!sId.empty() && sId.back() == '>') sId.pop_back();
        }
        if (sId.empty()) continue;
        CKLBIN clContenu(reinterpret_cast<const unsigned char*>(sContenu.data()), static_cast<int>(sContenu.size()));
        if (sId == sStartMin) {
            m_clRacine = clContenu;
            bRacine = true;
        } else {
            // When two parts share an identifier, the later one wins.
            m_Parties[sId] = clContenu;
        }
    }
    return bRacine;
}

// Returns null for an unknown identifier. The pointer leads into m_Parties, so the next
// bInitialise invalidates it. The root part is not found here.
const CKLBIN* CMTOMAnalyser::pclGetPartie(const std::string& sId) const {
    auto it = m_Parties.find(sMinuscules(sId));
    return it == m_Parties.end() ? nullptr : &it->second;
}

void CMTOMAnalyser::AssocieNoeud(xmlNodePtr pNoeud) {
    if (!pNoeud) return;
    for (xmlNodePtr p = pNoeud->children; p; p = p->next) {
        // libxml2 keeps the local name apart from the namespace, so both are compared and the
        // prefix does not matter.
        if (p->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(p->name), "Include") != 0 || !p->ns ||
            !p->ns->href || std::strcmp(reinterpret_cast<const char*>(p->ns->href), CMTOMPatcher::kNS_XOP) != 0)
            continue;
        for (xmlAttrPtr a = p->properties; a; a = a->next) {
            if (std::strcmp(reinterpret_cast<const char*>(a->name), "href") != 0) continue;
            xmlChar* pv = xmlNodeListGetString(p->doc, a->children, 1);
            std::string sId = pv ? reinterpret_cast<const char*>(pv) : "";
            xmlFree(pv);
            if (sId.rfind("cid:", 0) == 0) sId.erase(0, 4);
            const CKLBIN* pcl = pclGetPartie(sId);
            // The data is filed under the parent, since the Include node is freed below. An
            // unknown identifier gives an empty binary.
            CXOPData::rclGetInstance().SetData(pNoeud, pcl ? CKLBIN(pcl->pGetData(), pcl->nGetSize()) : CKLBIN());
        }
        // xmlFreeNode does not detach the node, so without the unlink the parent would keep a
        // dangling child. The return follows because p->next can no longer be read.
        xmlUnlinkNode(p);
        xmlFreeNode(p);
        return;
    }
}

void CMTOMAnalyser::AssocieValeur(IEntiteXSD* piValeur) {
    if (!piValeur) return;
    CXMLNoeudMosa* pclNoeud = piValeur->vpclGetNoeudXML();
    ISchemaNoeudXML* piSchema = ISchemaNoeudXML::s_piGet();
    if (pclNoeud && pclNoeud->pstGetNoeud() && piSchema && pclNoeud->piGetParticule() &&
        piSchema->bEstBinaireBase64(pclNoeud->piGetParticule()))
        AssocieNoeud(pclNoeud->pstGetNoeud());
    // Children are visited even when this value has no node or is not base64. Each one is released
    // after its own subtree is done; piValeur itself is left to the caller.
    for (unsigned i = 0;; ++i) {
        IEntiteXSD* pi = piValeur->vpiGetSousEntite(i);
        if (!pi) break;
        AssocieValeur(pi);
        pi->vRelease();
    }
}
