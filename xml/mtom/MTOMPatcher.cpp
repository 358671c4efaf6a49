/*
 * Walks an entity tree and turns the bytes that CXOPData holds for each base64 node into document
 * content. PatchBinary does the recursion and PatchNoeud decides for one node; a part goes through
 * _AddPart, which draws its identifier from _GenPartId. Parts pile up in m_tabParts across calls,
 * and the href of an Include must match the sId of its part.
 */
#include "xml/mtom/MTOMPatcher.h"

#include <libxml/tree.h>

#include "base/errors/XError.h"
#include "base/ids/KVGUID.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "xml/document/SchemaNoeudXML.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/entite/EntiteXSD.h"
#include "xml/xop/XOPData.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

void CMTOMPatcher::_GenPartId(std::string& sId) {
    CKVGUID cl;
    cl.bGenere();
    CXYString<char> s;
    cl.GUIDVersChaine(s);
    // pszGet is tested because a std::string must not be built from a null pointer.
    sId = s.pszGet() ? s.pszGet() : "";
}

void CMTOMPatcher::_AddPart(const CKLBIN& clOctets, std::string& sId) {
    _GenPartId(sId);
    m_tabParts.push_back({sId, clOctets});
}

void CMTOMPatcher::PatchNoeud(CXMLNoeudMosa* pclNoeud) {
    xmlNodePtr pNoeud = pclNoeud ? pclNoeud->pstGetNoeud() : nullptr;
    ISchemaNoeudXML* piSchema = ISchemaNoeudXML::s_piGet();
    if (!pNoeud || !piSchema || !pclNoeud->piGetParticule() || !piSchema->bEstBinaireBase64(pclNoeud->piGetParticule()))
        return;
    CKLBIN clOctets;
    if (!CXOPData::rclGetInstance().bGetData(pNoeud, clOctets)) return;
    // With MTOM on, 200 bytes still go inline and 201 become a part.
    if (m_bMTOM && clOctets.nGetSize() > kTAILLE_INLINE_MAX) {
        std::string sId;
        _AddPart(clOctets, sId);
        // The element's content is the Include alone: a text left from an
        // earlier inline value would travel beside the reference.
        for (xmlNodePtr p = pNoeud->children; p;) {
            // The next pointer is read before xmlFreeNode destroys the node that holds it.
            xmlNodePtr pSuivant = p->next;
            if (p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE) {
                xmlUnlinkNode(p);
                xmlFreeNode(p);
            }
            p = pSuivant;
        }
        xmlNodePtr pInclude = xmlNewChild(pNoeud, nullptr, BAD_CAST "Include", nullptr);
        if (!pInclude) return;
        // The namespace is declared on the Include itself, so it needs no declaration on an
        // ancestor.
        xmlSetNs(pInclude, xmlNewNs(pInclude, BAD_CAST kNS_XOP, BAD_CAST "xop"));
        xmlNewProp(pInclude, BAD_CAST "href", BAD_CAST("cid:" + sId).c_str());
        return;
    }
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLBIN);
    clValeur.SetValue(clOctets.pGetData(), static_cast<TAILLEANY>(clOctets.nGetSize()));
    CXError clLocale(&gstMyModuleInfo4);
    pclNoeud->bSetValeurFormate(&clValeur, false, &clLocale);
    CXOPData::rclGetInstance().DeleteData(pNoeud);
}

void CMTOMPatcher::PatchBinary(IEntiteXSD* piVariable) {
    if (!piVariable) return;
    PatchNoeud(piVariable->vpclGetNoeudXML());
    for (unsigned i = 0;; ++i) {
        // Sub-entities are numbered from 0 and the first null ends the walk; each one is released
        // once its own subtree is done.
        IEntiteXSD* pi = piVariable->vpiGetSousEntite(i);
        if (!pi) break;
        PatchBinary(pi);
        pi->vRelease();
    }
}
