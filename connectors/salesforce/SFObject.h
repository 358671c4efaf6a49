// The language type sfObjet: one Salesforce record of any object type. Its
// type ("sf:type"), id ("sf:Id") and fields to set to null
// ("sf:fieldsToNull") are described properties; every other field is a
// dynamic member, one text element named like the member, read from an
// answer or written by the application through the value interface that the
// virtual machine uses for members the type does not declare.
#pragma once
#include "base/abi/IObjetValeur.h"
#include "connectors/salesforce/XmlObjectAutonomeRacineSalesforce.h"

class CSFObject final : public CTEnregistrementSF<CSFObject>, public IObjetValeur {
#include "connectors/salesforce/SFObject.acces.h"

public:
    CSFObject(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}
    CSFObject& operator=(const CSFObject& cl) {
        Assigne(&cl);
        return *this;
    }

    // The texts of the "sf:fieldsToNull" list, one a line (CR LF).
    CXYString<wchar_t> GetFieldsToNull(CCtxInfo*, CXError*);
    // Replaces the list by one element per line; an empty text on a record
    // without the list creates nothing.
    void SetFieldsToNull(CCtxInfo*, CXError*, CXYString<wchar_t> v);

    // The language accessor Valeur: the value interface, one reference added.
    IObjetValeur* piGetValeur() {
        CXmlObject::vAddRef();
        return static_cast<IObjetValeur*>(this);
    }

    // Whether a member name (UTF-8) can be an element name of its own: an
    // XML 1.0 name without a colon. Any other name is refused before it can
    // reach an envelope.
    static bool s_bNomMembreValide(const char* pszNom);

    // ---- XML-bound object ----
    // Reads the described fields, then every other child element as a text
    // field under its local name; keeps the first "sf:Id" only.
    void vInit(CXError& clErreur) override;
    // A described name creates its row; any other valid name an empty text
    // field under that exact name. Null for a name that is not valid.
    CXmlObject* _vpclAjouteNouveau(const char* pszNom) override;

    // ---- Reference counting and interfaces (both roots) ----
    int vAddRef() override { return CXmlObject::vAddRef(); }
    int vRelease() override { return CXmlObject::vRelease(); }
    IObjetBase* vpiGetObjetBase() override { return CPartieGData::vpiGetObjetBase(); }
    IObjetValeur* vpiGetIObjetValeur() override { return piGetValeur(); }

    // ---- Value interface ----
    unsigned veGetValeurPile(const CNomStandard* pclNom, INiveauPile* piNiveau, int nFlags, CCtxInfo* pclCtx,
                             CXError* pclErreur) override;
    unsigned veGetValeurAny(const CNomStandard* pclNom, CAny* pclValeur, int nFlags, CCtxInfo* pclCtx,
                            CXError* pclErreur) override;
    unsigned veSetValeurPile(const CNomStandard* pclNom, INiveauPile* piNiveau, int nFlags, CCtxInfo* pclCtx,
                             CXError* pclErreur) override;
    unsigned veSetValeurAny(const CNomStandard* pclNom, const CAny* pclValeur, int nFlags, CCtxInfo* pclCtx,
                            CXError* pclErreur) override;
    unsigned vePossedeValeur(int* pn, CCtxInfo* pclCtx, CXError* pclErreur) override;
    unsigned veParcourtValeur(IVisiteurValeur* piVisiteur, CCtxInfo* pclCtx, CXError* pclErreur) override;

private:
    friend class CPartieGData<CSFObject, CXmlObjectAutonomeRacineSalesforce>;
    ~CSFObject() override = default;

    // The member's text field, created when absent (*pbCree then true);
    // null (600046 set) for a name that is not valid.
    XmlObject::Texte* _pclChampEcrit(const CNomStandard* pclNom, CXError* pclErreur, bool* pbCree = nullptr);
};
