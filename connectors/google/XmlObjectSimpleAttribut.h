// A text leaf whose value lives in one attribute of its own element (the
// element has no text content): Ggl::TexteOnHref, the group membership of a
// contact, carries the group's identifier in the "href" attribute of its
// "gContact:groupMembershipInfo" element.
#pragma once
#include <string>

#include "base/strings/kldstr.h"
#include "xml/lie/XmlObjectSimple.h"

template <class T>
class CXmlObjectSimpleAttribut : public CXmlObjectSimple<T> {
public:
    CXmlObjectSimpleAttribut(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom,
                             const char* pszAttribut)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          CXmlObjectSimple<T>(piNoeud, eType, pclParent, pszNom),
          m_sAttribut(pszAttribut ? pszAttribut : "") {}

    CXmlObject* vpclGetXmlObject() override { return this; }
    // The attribute's value on the object's node (UTF-8); false (a null
    // text) without a node or without the attribute.
    bool czGetXmlContent(std::string& s) override;
    void vInit(CXError& clErreur) override;
    // Final: vInit reads a text without it.
    bool vbSet(const wchar_t* psz, CXError& clErreur) final { return CXmlObjectSimple<T>::vbSet(psz, clErreur); }
    // The value set as the attribute of the given node (the new element).
    bool vbCreateXml(INoeudXML* piNoeud, int bAttache, CXError& clErreur) override;
    // The value set as the attribute of the object's own node; false
    // without a node or when the attribute already holds it.
    bool vbApplyToXml(CXError& clErreur) override;
    const char* pszGetAttribut() const { return m_sAttribut.c_str(); }

protected:
    bool _bEcrit(INoeudXML* piNoeud, CXError& clErreur);
    std::string m_sAttribut;
};

namespace Ggl {
class TexteOnHref final : public CXmlObjectSimpleAttribut<CXYString<wchar_t>> {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 20 };
    TexteOnHref(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          CXmlObjectSimpleAttribut<CXYString<wchar_t>>(piNoeud, eType, pclParent, pszNom, "href") {}
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom);
    void vAccepte(CVisiteur* pclVisiteur) override;
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override;
};
}  // namespace Ggl
