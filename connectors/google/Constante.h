// Ggl::CConstante: the "rel" and "protocol" attributes of the GData contact
// parts, held as the index of their URI in one table of 17 texts (0: no
// type; 1-8 the GData kinds "#home" ... "#work_fax"; 9-16 the messaging
// protocols "#AIM" ... "#JABBER"), read and written back as the full URI.
// A text the service wrote that is none of the table's reads as code 0 and
// is kept: it goes back as it was read (copies included) until the program
// sets another code.
#pragma once
#include "base/strings/kldstr.h"
#include "xml/lie/XmlObjectSimple.h"

namespace Ggl {

// The URI in front of every fragment of the table: the GData namespace.
constexpr const wchar_t* kszNAMESPACE_GDATA = L"http://schemas.google.com/g/2005";
// A text that is none of the table's, or a value outside 0..16.
constexpr unsigned GGLERR_CONSTANTE = 600054;

// A GData type or protocol code bound to an attribute.
class CConstante final : public XmlObject::Entier {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 10, eSLOT_VISITEUR_VALEUR = eSLOT_VISITEUR };
    enum : int { eNB_CONSTANTES = 17 };
    // The texts by index; index 0 is the empty text.
    static const wchar_t* const s_TabConstantes[eNB_CONSTANTES];

    CConstante(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), XmlObject::Entier(piNoeud, eType, pclParent, pszNom) {}
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom);

    CXmlObject* vpclGetXmlObject() override { return this; }
    // A null or empty text gives 0; a table text (case ignored) its index;
    // any other text gives 0 and is kept as it is, to be written back.
    bool vbSet(const wchar_t* psz, CXError& clErreur) override;
    // The table text of the value (code 0 with a kept text: that text);
    // outside 0..16 the text is emptied and the call fails with 600054.
    bool vbGet(CXYString<wchar_t>& s, CXError& clErreur) const override;
    // Nothing is written for a code never set (a text outside the table
    // read from the node stays as the server wrote it), nor when the node's
    // text is the held code spelt in another case.
    bool vbApplyToXml(CXError& clErreur) override;
    void vAccepte(CVisiteur* pclVisiteur) override;
    // A copy under another parent, same kind and name, the value set (a
    // kept text kept too).
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override;

    // The index of a text (case ignored), or -1 when it is none of the table's.
    static int s_nIndice(const wchar_t* psz);
    // The text outside the table read for code 0 (empty when none).
    const CXYString<wchar_t>& sGetTexteHorsTable() const { return m_sHorsTable; }

private:
    CXYString<wchar_t> m_sHorsTable;
};

}  // namespace Ggl
