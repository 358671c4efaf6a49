/*
 * Writes the WS-Addressing and WS-Security blocks straight into the libxml2 tree of a SOAP header.
 * The addressing writer looks its namespace up and writes nothing when none is in scope, so
 * s_bDeclareAddressing has to run on the envelope before it. The security writer declares the
 * namespaces it lacks. It reads the clock once and shares that text between the Timestamp, the
 * password digest and the token. Settings held as wide strings become UTF-8 before they enter the
 * tree.
 */
#include "xml/soap/EnteteWSSOAP.h"

#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>

#include "base/codecs/SHA.h"
#include "base/codecs/TransferEncoding.h"
#include "base/dates/DateTimeBase.h"
#include "base/random/KVSystemRandom.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "xml/soap/CorpsRequeteSOAP.h"
#include "xml/soap/InfoWS.h"

namespace {

const xmlChar* X(const char* psz) { return reinterpret_cast<const xmlChar*>(psz); }

std::string sUTF8(const std::wstring& s) {
    CXYString<char> cl = PCWSTR_To_UTF8(s.c_str());
    return cl.pszGet() ? cl.pszGet() : "";
}

// The encoder allocates the output buffer and this function frees it on both paths. A failed
// encoding gives an empty string.
std::string sBase64(const unsigned char* p, size_t n) {
    char* pszSortie = nullptr;
    int nSortie = 0;
    std::string r;
    if (TransferEncode(reinterpret_cast<const char*>(p), static_cast<int>(n), &pszSortie, &nSortie, false) && pszSortie)
        r.assign(pszSortie, static_cast<size_t>(nSortie));
    std::free(pszSortie);
    return r;
}

// A child element in a namespace holding a text (escaped); null when it
// cannot be added.
xmlNodePtr pAjoute(xmlNodePtr pParent, xmlNsPtr pNs, const char* pszNom, const std::string* psTexte = nullptr) {
    // xmlNewTextChild keeps the text literal, where xmlNewChild would read entity references in
    // it: a user name such as a&b needs the former. With a null pNs the child takes its parent's
    // namespace.
    return xmlNewTextChild(pParent, pNs, X(pszNom), psTexte ? X(psTexte->c_str()) : nullptr);
}

// The namespace of that URI in scope of the element, else a new
// declaration of the prefix on it.
xmlNsPtr pNamespace(xmlNodePtr p, const char* pszURI, const char* pszPrefixe) {
    // A declaration found in scope is used with whatever prefix it has, so the prefix given here
    // counts only for a new one.
    if (xmlNsPtr pNs = xmlSearchNsByHref(p->doc, p, X(pszURI))) return pNs;
    return xmlNewNs(p, X(pszURI), X(pszPrefixe));
}

}  // namespace

bool CEnteteWSSOAP::s_bDeclareAddressing(xmlNodePtr pEnveloppe) {
    return pEnveloppe && xmlNewNs(pEnveloppe, X(kNS_WSA), X("wsa"));
}

void CEnteteWSSOAP::s_InitialiseAddressing(xmlNodePtr pHeader, const CInfoWSAddressing& clInfo,
                                           const std::wstring& sAdresseAppel, const std::string& sAction) {
    if (!pHeader) return;
    xmlNsPtr pNs = xmlSearchNsByHref(pHeader->doc, pHeader, X(kNS_WSA));
    if (!pNs) return;
    // An explicit destination wins over the call's address. With m_sTo empty, option 5 (1 + 4)
    // writes the call's address, while option 1 leaves wsa:To out.
    const std::wstring* psTo = !clInfo.m_sTo.empty() ? &clInfo.m_sTo
                               : (clInfo.m_nOption & CInfoWSAddressing::kOPTION_ADRESSE_APPEL) && !sAdresseAppel.empty()
                                   ? &sAdresseAppel
                                   : nullptr;
    if (psTo) {
        const std::string s = sUTF8(*psTo);
        pAjoute(pHeader, pNs, "To", &s);
    }
    // Unlike the addresses around it, the action is written even when it is empty.
    pAjoute(pHeader, pNs, "Action", &sAction);
    const struct {
        const char* pszNom;
        const std::wstring& s;
    } adresses[] = {{"ReplyTo", clInfo.m_sReplyTo}, {"FaultTo", clInfo.m_sFaultTo}};
    for (const auto& a : adresses) {
        if (a.s.empty()) continue;
        const std::string s = sUTF8(a.s);
        // ReplyTo and FaultTo carry no text of their own: the address goes into a nested
        // wsa:Address, so a failed parent skips it.
        if (xmlNodePtr p = pAjoute(pHeader, pNs, a.pszNom)) pAjoute(p, pNs, "Address", &s);
    }
}

std::string CEnteteWSSOAP::s_sDigestMotDePasse(const unsigned char* pNonce, size_t nNonce, const std::string& sCree,
                                               const std::string& sMotDePasse) {
    CSHA cl(eSHA_1);
    // The order nonce, creation time, password is fixed by the digest's definition. The nonce goes
    // in as raw bytes, not as the Base64 text that the request shows.
    cl.AddData(pNonce, static_cast<uint32_t>(nNonce));
    cl.AddData(sCree.data(), static_cast<uint32_t>(sCree.size()));
    cl.AddData(sMotDePasse.data(), static_cast<uint32_t>(sMotDePasse.size()));
    // A SHA-1 digest is 20 bytes long.
    unsigned char abyDigest[20];
    if (!cl.FinalDigest(abyDigest)) return std::string();
    return sBase64(abyDigest, sizeof abyDigest);
}

void CEnteteWSSOAP::s_InitialiseSecurity(xmlNodePtr pHeader, const CInfoWSSecurity& clInfo) {
    if (!pHeader || !clInfo.bActif()) return;
    // A Security element already among the header's children is reused as
    // it stands (it keeps its own mustUnderstand, if any).
    xmlNodePtr pSecurity = nullptr;
    // The match is on local name and namespace URI, so the prefix used in the header does not
    // matter. The search stops at the first match.
    for (xmlNodePtr p = pHeader->children; p && !pSecurity; p = p->next)
        if (p->type == XML_ELEMENT_NODE && p->ns && p->ns->href && !std::strcmp(reinterpret_cast<const char*>(p->name), "Security") &&
            !std::strcmp(reinterpret_cast<const char*>(p->ns->href), kNS_WSSE))
            pSecurity = p;
    if (!pSecurity) {
        // The element must exist before wsse can be declared on it, so it starts in the header's
        // namespace and xmlSetNs moves it afterwards.
        pSecurity = xmlNewChild(pHeader, nullptr, X("Security"), nullptr);
        if (!pSecurity) return;
        xmlNsPtr pNsEnv = xmlSearchNs(pHeader->doc, pHeader, X("SOAP-ENV"));
        xmlNewNsProp(pSecurity, pNsEnv, X("mustUnderstand"), X("1"));
        xmlSetNs(pSecurity, pNamespace(pSecurity, kNS_WSSE, "wsse"));
    }
    xmlNsPtr pWSSE = pSecurity->ns;
    // Declared on Security itself when not yet in scope, so that Timestamp, the token and their Id
    // attributes share one declaration.
    xmlNsPtr pWSU = pNamespace(pSecurity, kNS_WSU, "wsu");
    if (!pWSSE || !pWSU) return;

    // One time for every Created and for the digest.
    CDateTime clMaintenant;
    clMaintenant.InitDateCouranteUTC();
    CXYString<char> sCree;
    CCorpsRequeteSOAP::s_InitDateHeure(clMaintenant, sCree);
    const std::string sCreeTexte = sCree.pszGet() ? sCree.pszGet() : "";

    if (clInfo.m_nDureeDeVie != 0) {
        if (xmlNodePtr pTS = pAjoute(pSecurity, pWSU, "Timestamp")) {
            CXYString<char> sId;
            CCorpsRequeteSOAP::s_InitAttGUID(sId, "TS-");
            xmlNewNsProp(pTS, pWSU, X("Id"), X(sId.pszGet()));
            CDateTime clExpire = clMaintenant;
            // The lifetime is widened before the multiplication: 300 s gives 300000 ms, but from
            // 4294968 s on the product no longer fits 32 bits.
            clExpire.bDecaleMilli(static_cast<int64_t>(clInfo.m_nDureeDeVie) * 1000);
            CXYString<char> sExpire;
            CCorpsRequeteSOAP::s_InitDateHeure(clExpire, sExpire);
            const std::string sExpireTexte = sExpire.pszGet() ? sExpire.pszGet() : "";
            pAjoute(pTS, pWSU, "Created", &sCreeTexte);
            pAjoute(pTS, pWSU, "Expires", &sExpireTexte);
        }
    }
    // With a lifetime but no user name, the header ends after the Timestamp.
    if (clInfo.m_sUtilisateur.empty()) return;
    unsigned char abyNonce[16] = {};
    CKVSystemRandom::GenerateBuffer(abyNonce, sizeof abyNonce);
    xmlNodePtr pToken = pAjoute(pSecurity, pWSSE, "UsernameToken");
    if (!pToken) return;
    CXYString<char> sId;
    CCorpsRequeteSOAP::s_InitAttGUID(sId, "UsernameToken-");
    xmlNewNsProp(pToken, pWSU, X("Id"), X(sId.pszGet()));
    const std::string sUtilisateur = sUTF8(clInfo.m_sUtilisateur);
    pAjoute(pToken, pWSSE, "Username", &sUtilisateur);
    const std::string sMotDePasse = sUTF8(clInfo.m_sMotDePasse);
    // Any type other than eMDP_DIGEST sends the password as text.
    const bool bDigest = clInfo.m_nTypeMotDePasse == CInfoWSSecurity::eMDP_DIGEST;
    const std::string sPassword =
        bDigest ? s_sDigestMotDePasse(abyNonce, sizeof abyNonce, sCreeTexte, sMotDePasse) : sMotDePasse;
    if (xmlNodePtr p = pAjoute(pToken, pWSSE, "Password", &sPassword))
        xmlNewProp(p, X("Type"), X(bDigest ? kPASSWORD_DIGEST : kPASSWORD_TEXT));
    // The same 16 bytes that fed the digest, so that the receiver can decode them and compute it
    // again.
    const std::string sNonce = sBase64(abyNonce, sizeof abyNonce);
    if (xmlNodePtr p = pAjoute(pToken, pWSSE, "Nonce", &sNonce)) xmlNewProp(p, X("EncodingType"), X(kBASE64_BINARY));
    // This must be the very text that was hashed: another clock reading here would make the digest
    // wrong.
    pAjoute(pToken, pWSU, "Created", &sCreeTexte);
}
