// xmlNamespace: the prefix and URI of a declaration of a tree or of the
// object's own, copies that do not reach the source, the declaration list
// operations of an element (exchange, move, delete with clearing), the
// object told when libxml2 frees the declaration, and the written results
// read back by xmllint and by lxml (python3) with the same names and URIs.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "base/abi/INamespaceXML.h"
#include "base/errors/XError.h"
#include "xml/document/XMLNameSpaceMosa.h"
#include "xml/document/XMLNoeudErreurs.h"
#include "xml/testing/FixtureXML.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {


class XMLNameSpace : public FixtureXML {
protected:
    xmlDocPtr Lit(const std::string& s) {
        xmlDocPtr p = xmlReadMemory(s.data(), static_cast<int>(s.size()), "ns.xml", nullptr, 0);
        EXPECT_NE(p, nullptr);
        m_docs.push_back(p);
        return p;
    }
    void TearDown() override {
        for (xmlDocPtr p : m_docs) xmlFreeDoc(p);
        FixtureXML::TearDown();
    }
    static std::string Ecrit(xmlNodePtr p) {
        xmlBufferPtr b = xmlBufferCreate();
        xmlNodeDump(b, p->doc, p, 0, 0);
        std::string s(reinterpret_cast<const char*>(xmlBufferContent(b)));
        xmlBufferFree(b);
        return s;
    }
    static std::string Prefixes(xmlNodePtr p) {
        std::string s;
        for (xmlNsPtr n = p->nsDef; n; n = n->next) s += n->prefix ? reinterpret_cast<const char*>(n->prefix) : "-";
        return s;
    }
    std::vector<xmlDocPtr> m_docs;
};


TEST_F(XMLNameSpace, NewObjectAndItsOwnDeclaration) {
    auto* p = CXMLNameSpaceMosa::s_pclCreeObjet();
    EXPECT_EQ(p->_czGetNom().nGetLength(), 0);
    EXPECT_EQ(p->_czGetURI().nGetLength(), 0);
    CXError e(&gstMyModuleInfo4);
    EXPECT_EQ(p->pstGetStructureXML(&e), nullptr);
    EXPECT_EQ(e.nGetUserErrorCode(), kXML_ERR_SANS_DECLARATION);
    // The URI first: a declaration of its own, with a URI and no prefix.
    p->_SetURI(L"urn:a");
    ASSERT_NE(p->pstGetStructureXML(), nullptr);
    EXPECT_TRUE(p->bDeclarationPropre());
    EXPECT_STREQ(p->pszGetURI(), "urn:a");
    EXPECT_EQ(p->pszGetNom(), nullptr);
    p->_SetNom(L"pré");
    EXPECT_STREQ(p->pszGetNom(), "pr\xC3\xA9");
    EXPECT_EQ(std::wstring(p->_czGetNom().pszGet()), L"pré");
    p->_SetNom(L"");
    EXPECT_EQ(p->pszGetNom(), nullptr);
    // Reset and release free the own declaration (LeakSanitizer checks it).
    p->RAZObjet();
    EXPECT_EQ(p->pstGetStructureXML(), nullptr);
    p->_SetNom(L"x");
    p->vRelease();
}

TEST_F(XMLNameSpace, ThroughTheInterfaceSlots) {
    xmlDocPtr d = Lit("<a xmlns:p='urn:p'/>");
    xmlNsPtr pNs = xmlDocGetRootElement(d)->nsDef;
    CXMLNameSpaceMosa* p = CXMLNameSpaceMosa::s_piGetInterface(pNs);
    INamespaceXML* pi = p;
    void** pTable = *reinterpret_cast<void***>(pi);
    EXPECT_EQ(reinterpret_cast<int (*)(INamespaceXML*)>(pTable[NamespaceXMLSlot::dwGetVersion])(pi), 1);
    EXPECT_STREQ(reinterpret_cast<const char* (*)(INamespaceXML*)>(pTable[NamespaceXMLSlot::pszGetNom])(pi), "p");
    EXPECT_STREQ(reinterpret_cast<const char* (*)(INamespaceXML*)>(pTable[NamespaceXMLSlot::pszGetURI])(pi), "urn:p");
    // Same declaration, same object, one more reference.
    EXPECT_EQ(reinterpret_cast<int (*)(INamespaceXML*)>(pTable[NamespaceXMLSlot::AddRef])(pi), 2);
    CXMLNameSpaceMosa* p2 = CXMLNameSpaceMosa::s_piGetInterface(pNs);
    EXPECT_EQ(p2, p);
    EXPECT_EQ(p->nGetRefCount(), 3);
    p2->vRelease();
    reinterpret_cast<int (*)(INamespaceXML*)>(pTable[NamespaceXMLSlot::ReleaseRef])(pi);
    // Releasing the last reference clears the link and leaves the tree's declaration.
    p->vRelease();
    EXPECT_EQ(pNs->_private, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(pNs->href), "urn:p");
    // No declaration: a new empty object each time.
    CXMLNameSpaceMosa* pVide = CXMLNameSpaceMosa::s_piGetInterface(nullptr);
    EXPECT_EQ(pVide->pszGetURI(), nullptr);
    pVide->vRelease();
}

TEST_F(XMLNameSpace, RenamingATreeDeclarationRenamesItsUsers) {
    xmlDocPtr d = Lit("<a xmlns:p='urn:p'><p:b p:x='1'><p:c/></p:b></a>");
    xmlNodePtr r = xmlDocGetRootElement(d);
    CXMLNameSpaceMosa* p = CXMLNameSpaceMosa::s_piGetInterface(r->nsDef);
    EXPECT_FALSE(p->bDeclarationPropre());
    p->_SetNom(L"q");
    const std::string s = Ecrit(r);
    EXPECT_EQ(s, "<a xmlns:q=\"urn:p\"><q:b q:x=\"1\"><q:c/></q:b></a>");
    EXPECT_FALSE(Canonique(s).empty());
    EXPECT_EQ(NomsLxml(s), "a\n{urn:p}b\n@{urn:p}x\n{urn:p}c\n");
    p->_SetURI(L"urn:z");
    EXPECT_EQ(NomsLxml(Ecrit(r)), "a\n{urn:z}b\n@{urn:z}x\n{urn:z}c\n");
    p->vRelease();
}

TEST_F(XMLNameSpace, CopiesDoNotReachTheSource) {
    xmlDocPtr d = Lit("<a xmlns:p='urn:p'/>");
    xmlNsPtr pNs = xmlDocGetRootElement(d)->nsDef;
    CXMLNameSpaceMosa* pSource = CXMLNameSpaceMosa::s_piGetInterface(pNs);
    auto* pCopie = CXMLNameSpaceMosa::s_pclCreeObjet();
    *pCopie = *pSource;
    EXPECT_NE(pCopie->pstGetStructureXML(), pNs);
    EXPECT_TRUE(pCopie->bDeclarationPropre());
    pCopie->_SetNom(L"autre");
    pCopie->_SetURI(L"urn:autre");
    EXPECT_STREQ(pSource->pszGetNom(), "p");
    EXPECT_STREQ(pSource->pszGetURI(), "urn:p");
    // Copying an own declaration over itself, and from an empty source.
    *pCopie = *pCopie;
    EXPECT_STREQ(pCopie->pszGetNom(), "autre");
    auto* pVide = CXMLNameSpaceMosa::s_pclCreeObjet();
    pCopie->vCopie(nullptr, nullptr, pVide->pGetIObjetComposante());
    EXPECT_EQ(pCopie->pstGetStructureXML(), nullptr);
    // A copy of a copy, then an object pointed at a tree's declaration: the
    // own declaration it held is freed (LeakSanitizer checks it).
    pVide->CopieObjet(pSource);
    pVide->SetStructureXML(pNs);
    EXPECT_EQ(pNs->_private, pVide);
    EXPECT_EQ(pSource->pstGetStructureXML(), nullptr);  // one object per declaration
    for (auto* p : {pSource, pCopie, pVide}) p->vRelease();
}

TEST_F(XMLNameSpace, ExchangeAndMoveInTheDeclarationList) {
    const struct {
        const char* pszOperation;
        int a, b;
        bool bAvant;
        const char* pszAttendu;
    } cas[] = {
        {"echange", 0, 2, false, "cba"}, {"echange", 0, 1, false, "bac"}, {"echange", 1, 2, false, "acb"},
        {"echange", 1, 1, false, "abc"}, {"deplace", 0, 2, false, "bca"}, {"deplace", 2, 0, true, "cab"},
        {"deplace", 0, 0, true, "abc"},  {"deplace", 0, 1, true, "abc"},  {"deplace", 2, 0, false, "acb"},
        {"deplace", 2, 1, true, "acb"},
    };
    for (const auto& c : cas) {
        xmlDocPtr d = Lit("<r xmlns:a='urn:a' xmlns:b='urn:b' xmlns:c='urn:c'><a:x b:y='1' c:z='2'/></r>");
        xmlNodePtr r = xmlDocGetRootElement(d);
        xmlNsPtr pA = CXMLNameSpaceMosa::s_pstDeclaration(r, c.a);
        xmlNsPtr pB = CXMLNameSpaceMosa::s_pstDeclaration(r, c.b);
        if (std::string(c.pszOperation) == "echange")
            CXMLNameSpaceMosa::s_EchangeElement(r, pA, pB);
        else
            CXMLNameSpaceMosa::s_DeplaceElement(r, pA, pB, c.bAvant);
        EXPECT_EQ(Prefixes(r), c.pszAttendu) << c.pszOperation << " " << c.a << " " << c.b;
        EXPECT_EQ(CXMLNameSpaceMosa::s_nNbDeclarations(r), 3);
        EXPECT_EQ(NomsLxml(Ecrit(r)), "r\n{urn:a}x\n@{urn:b}y\n@{urn:c}z\n");
    }
}

TEST_F(XMLNameSpace, DeletingWithClearingLeavesUsersWithoutNamespace) {
    xmlDocPtr d = Lit("<r xmlns:p='urn:p' xmlns:q='urn:q'><p:b p:x='1' q:y='2'><p:c/></p:b><q:d/></r>");
    xmlNodePtr r = xmlDocGetRootElement(d);
    CXMLNameSpaceMosa* pObjet = CXMLNameSpaceMosa::s_piGetInterface(r->nsDef);
    CXMLNameSpaceMosa::s_SupprimeElement(r, r->nsDef, true);
    EXPECT_EQ(pObjet->pstGetStructureXML(), nullptr);  // told before the free
    EXPECT_EQ(Prefixes(r), "q");
    const std::string s = Ecrit(r);
    EXPECT_EQ(s, "<r xmlns:q=\"urn:q\"><b x=\"1\" q:y=\"2\"><c/></b><q:d/></r>");
    EXPECT_FALSE(Canonique(s).empty());
    EXPECT_EQ(NomsLxml(s), "r\nb\n@x\n@{urn:q}y\nc\n{urn:q}d\n");
    // A declaration that is not in the list: nothing.
    xmlNsPtr pAutre = xmlNewNs(nullptr, BAD_CAST "urn:o", BAD_CAST "o");
    CXMLNameSpaceMosa::s_SupprimeElement(r, pAutre, true);
    EXPECT_EQ(Prefixes(r), "q");
    xmlFreeNs(pAutre);
    // All of them.
    CXMLNameSpaceMosa::s_SupprimeToutElement(r);
    EXPECT_EQ(r->nsDef, nullptr);
    EXPECT_EQ(NomsLxml(Ecrit(r)), "r\nb\n@x\n@y\nc\nd\n");
    pObjet->vRelease();
}

TEST_F(XMLNameSpace, DeclarationFreedWithItsDocument) {
    const std::string sXML = "<a xmlns:p='urn:p'><b xmlns:q='urn:q'/></a>";
    xmlDocPtr d = xmlReadMemory(sXML.data(), static_cast<int>(sXML.size()), "f.xml", nullptr, 0);
    ASSERT_NE(d, nullptr);
    xmlNodePtr r = xmlDocGetRootElement(d);
    CXMLNameSpaceMosa* p = CXMLNameSpaceMosa::s_piGetInterface(r->nsDef);
    CXMLNameSpaceMosa* q = CXMLNameSpaceMosa::s_piGetInterface(r->children->nsDef);
    xmlFreeDoc(d);  // the deregistration hook tells both objects
    EXPECT_EQ(p->pstGetStructureXML(), nullptr);
    EXPECT_EQ(q->pszGetURI(), nullptr);
    EXPECT_EQ(p->_czGetNom().nGetLength(), 0);
    p->vRelease();
    q->vRelease();
}

}  // namespace
