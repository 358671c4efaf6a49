// The language type gglContact: one contact of the account, that is one
// Atom "entry" of the contacts feed. The contact is bound to its entry
// (its children read into typed objects, changed values written back into
// the node, unknown children left where they are), queues its own add,
// change and delete operations (a stand-alone root entry posted to the
// contacts feed), and is a language object with its properties: name,
// notes, identifier, modification date and the group memberships as an
// array of texts built on first use.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/dates/DateTimeBase.h"
#include "base/objects/ObjetComposante.h"
#include "base/strings/kldstr.h"
#include "connectors/google/XmlObjectAutonome.h"

class CCtxInfo;
class IKLTableau;
class ITypeDescription;
class IVM;

class CGoogleContact final : public CXmlObjectAutonomeRacine, public CObjetComposanteBase {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 21 };
    static constexpr unsigned kNB_LIGNES = 12;
    static const stXmlPropriete s_m_stTabXmlDescription__[kNB_LIGNES];
    // The type description of gglContact, set by the module entry.
    static ITypeDescription* ms_piType;
    // The element names of the collections.
    static constexpr const char* kszMEMBRE = "gContact:groupMembershipInfo";

    CGoogleContact(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom);

    // ---- Language object ----
    // A new empty contact: no node, no parent, no name, no group array.
    static CGoogleContact* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CGoogleContact* pclSource);
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    CGoogleContact& operator=(const CGoogleContact& cl);
    void RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur);

    CXYString<wchar_t> GetNom(CCtxInfo* pclCtx, CXError* pclErreur);
    void SetNom(CCtxInfo* pclCtx, CXError* pclErreur, CXYString<wchar_t> sNom);
    CXYString<wchar_t> GetNotes(CCtxInfo* pclCtx, CXError* pclErreur);
    void SetNotes(CCtxInfo* pclCtx, CXError* pclErreur, CXYString<wchar_t> sNotes);
    CXYString<wchar_t> GetIdentifiant(CCtxInfo* pclCtx, CXError* pclErreur);
    void ForceSetIdentifiant(CCtxInfo* pclCtx, CXError* pclErreur, CXYString<wchar_t> sId);
    // The date and time of "updated" as written (its zone not applied);
    // the empty date-time when missing.
    CDateTime GetDateModification(CCtxInfo* pclCtx, CXError* pclErreur);
    // Stored with zone offset 0 and the date-only flag cleared.
    void ForceSetDateModification(CCtxInfo* pclCtx, CXError* pclErreur, CDateTime dt);
    // The memberships as an array of texts, one reference for the caller
    // (null without a virtual machine).
    IKLTableau* GetGroupe(CCtxInfo* pclCtx, CXError* pclErreur);
    IKLTableau* GetGroupe(IVM* piVM, CXError* pclErreur);
    // The memberships rewritten from the array; no change is notified: they
    // travel with the next write of the contact.
    void SetGroupe(CCtxInfo* pclCtx, CXError* pclErreur, IKLTableau* piTableau);
    void SetGroupe(IVM* piVM, CXError* pclErreur, IKLTableau* piTableau);

    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void* vpGetObjetC() override { return this; }
    size_t __vnGetTailleTotale() override { return sizeof(*this); }
    int veGetFamille() override { return 5; }
    int vAddRef() override { return CXmlObject::vAddRef(); }
    int vRelease() override { return CXmlObject::vRelease(); }
    IObjetComposante* vpiGetObjetComposante();
    IObjetComposante* vpiGetIObjetComposante() override;
    // The object interface of the bound object, with one reference.
    IObjetBase* vpiGetObjetBase() override;

    // ---- Bound object and stand-alone entry ----
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom);
    CXmlObject* vpclGetXmlObject() override { return this; }
    CXmlObjectMulti* vpclGetXmlObjectMulti() override { return this; }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &s_pclCreate; }
    bool vbPreAjout(CXError& clErreur) override;
    bool vbPreModif(CXError& clErreur) override;
    void vPostAjout(CHTTPResponse& clReponse, CXError* pclErreur, CGoogleConnexion* pclCnx, IVM* piVM) override;
    void vPostModif(CHTTPResponse& clReponse, CXError* pclErreur, IVM* piVM) override;
    void _vRAZ(CCtxInfo* pclCtx, CXError* pclErreur) override;
    // The contacts feed of the contacts host setting.
    const wchar_t* vpszGetURLAjoutMoiMeme() override;
    void vAccepte(CVisiteur* pclVisiteur) override;
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override;
    int veGetService() override;
    // True without an "id" element.
    bool vbIsNouvelObjet() override;

    // The array, built from the XML the first time (IVM null: nothing).
    void _InitTableaux(IVM* piVM, CXError* pclErreur);
    void _PropGroup2StrArray(IKLTableau* piTableau, IVM* piVM, CXError* pclErreur);
    void _StrArray2PropGroup(IKLTableau* piTableau, CXError* pclErreur);
    IKLTableau* piGetTableauGroupes() const { return m_piTableauGroupes; }
    bool bTableauxInitialises() const { return m_bTableauxInitialises != 0; }

    // The contacts and groups feeds of the contacts host setting.
    static std::wstring s_sFluxContacts();
    static std::wstring s_sFluxGroupes();

private:
    ~CGoogleContact() override;
    void _Copie(const CGoogleContact& cl);
    static IVM* _s_piVM(CCtxInfo* pclCtx);

    IKLTableau* m_piTableauGroupes = nullptr;
    int32_t m_bTableauxInitialises = 0;
    std::wstring m_sURLAjout;
};
