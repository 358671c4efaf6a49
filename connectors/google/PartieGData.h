// What the GData parts of an entry that are also language objects share
// (the contact's e-mail, messaging, organisation, phone and postal address
// parts, the entry author): the language object over the XML-bound object,
// creation from a description row or by the language, assignment, clone,
// reset, the cast by visit and the accessors of their attribute and child
// values. D is the class, B its XML-bound base (CXmlObjectMulti, or
// CXmlObjectMultiWithText<XmlObject::Texte> for a part with a text).
#pragma once
#include <cstddef>
#include <type_traits>

#include "base/abi/IObjetBase.h"
#include "base/objects/ObjetComposante.h"
#include "connectors/entry/ErreurModule60.h"
#include "xml/lie/XmlObjectSimple.h"

class ITypeDescription;

template <class D, class B>
class CPartieGData : public B, public CObjetComposanteBase {
public:
    // Whether the part has an element text of its own.
    static constexpr bool bTEXTE = std::is_base_of_v<XmlObject::Texte, B>;
    // The language type, stored by the module's type registration.
    static inline ITypeDescription* ms_piType = nullptr;

    CPartieGData(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          B(piNoeud, eType, pclParent, D::s_m_stTabXmlDescription__, D::s_stTabXmlDescriptionNbElt__, pszNom) {}

    // The creation function of the description rows: built on the node and
    // read from it; what the reading reports is dropped. Never null.
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom) {
        D* p = new D(piNoeud, eType, pclParent, pszNom);
        XmlObjectDetail::CErreurLecture clErreur;
        p->vInit(clErreur.clGet());
        return p->vpclGetXmlObject();
    }
    // The language constructor: no node, kind 0, no owner, no name; the
    // one reference goes to the caller.
    static D* s_pclCreeObjet(CCtxInfo*, CXError*) { return new D(nullptr, eTYPEPROP_ELEMENT, nullptr, nullptr); }

    // Assignment: a copy of the source's values that belongs to no
    // document (and, for a part with a text, its text, set).
    // (Each class's operator= calls it.)
    void Assigne(const D* pclSource) { _Copie(pclSource); }
    D* CopieObjet(CCtxInfo*, CXError*, const D* pclSource) {
        _Copie(pclSource);
        return static_cast<D*>(this);
    }
    // Empties the queue of pending operations and every value; a part with
    // a text keeps an empty text, set, so that it is still written.
    void RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur) {
        this->_vRAZ(pclCtx, pclErreur);
        if constexpr (bTEXTE) {
            pclTextePropre()->m_Valeur = L"";
            pclTextePropre()->m_bAValeur = 1;
        }
    }

    // ---- XML-bound object ----
    CXmlObject* vpclGetXmlObject() override { return static_cast<CXmlObjectMulti*>(this); }
    CXmlObjectMulti* vpclGetXmlObjectMulti() override { return this; }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &D::s_pclCreate; }
    void vAccepte(CVisiteur* pclVisiteur) override {
        if (!pclVisiteur) return;
        pclVisiteur->m_tabSlots[D::eSLOT_VISITEUR] = static_cast<D*>(this);
        if constexpr (bTEXTE) pclVisiteur->m_tabSlots[CVisiteur::eSLOT_TEXTE] = pclTextePropre();
    }
    // A new part under the owner, kind 0, this part's element name, holding
    // a copy of its values.
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override {
        D* p = new D(nullptr, eTYPEPROP_ELEMENT, pclParent, this->pszGetNom());
        _CXErrorModule60 clErreur;
        p->vInit(clErreur);
        CVisiteur clVisiteur;
        p->vpclGetXmlObject()->vAccepte(&clVisiteur);
        if (D* pclCopie = static_cast<D*>(clVisiteur.m_tabSlots[D::eSLOT_VISITEUR]))
            pclCopie->Assigne(static_cast<D*>(this));
        return p->vpclGetXmlObject();
    }

    // ---- language object ----
    int vAddRef() override { return CXmlObject::vAddRef(); }
    int vRelease() override { return CXmlObject::vRelease(); }
    int veGetFamille() override { return 5; }
    IObjetBase* vpiGetObjetBase() override {
        CXmlObject::vAddRef();
        return static_cast<CXmlObject*>(static_cast<CXmlObjectMulti*>(this));
    }
    IObjetComposante* vpiGetIObjetComposante() override {
        CXmlObject::vAddRef();
        return static_cast<IObjetComposante*>(this);
    }
    IObjetComposante* vpiGetObjetComposante() { return vpiGetIObjetComposante(); }
    void* vpGetObjetC() override { return static_cast<D*>(this); }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    size_t __vnGetTailleTotale() override { return sizeof(D); }
    // The caller hands an object of the same language type.
    void vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) override {
        if (piSource) _Copie(static_cast<const D*>(piSource->vpGetObjetC()));
    }

protected:
    ~CPartieGData() override = default;

    XmlObject::Texte* pclTextePropre() { return static_cast<XmlObject::Texte*>(this); }

    // The value object of the first entry of a name, reached through its
    // visitor slot; created (no node) when asked and missing.
    template <class K>
    K* _pclValeur(const char* pszNom, int nSlot, bool bCree) {
        CXmlObject* pcl = bCree ? this->pclGetCreatePropriete(pszNom, 0) : this->pclGetPropriete(pszNom, 0);
        if (!pcl) return nullptr;
        CVisiteur clVisiteur;
        pcl->vAccepte(&clVisiteur);
        return static_cast<K*>(clVisiteur.m_tabSlots[nSlot]);
    }
    // A text value, or the empty text when absent.
    CXYString<wchar_t> _sGetTexte(const char* pszNom) {
        XmlObject::Texte* pcl = _pclValeur<XmlObject::Texte>(pszNom, CVisiteur::eSLOT_TEXTE, false);
        return pcl ? pcl->m_Valeur : CXYString<wchar_t>(L"");
    }
    void _SetTexte(const char* pszNom, const CXYString<wchar_t>& s) {
        if (XmlObject::Texte* pcl = _pclValeur<XmlObject::Texte>(pszNom, CVisiteur::eSLOT_TEXTE, true)) {
            pcl->m_Valeur = s;
            pcl->m_bAValeur = 1;
        }
        this->vNotifieModif();
    }
    // An integer value (a flag or a code) of kind K, 0 when absent.
    template <class K>
    int _nGetEntier(const char* pszNom) {
        K* pcl = _pclValeur<K>(pszNom, K::eSLOT_VISITEUR_VALEUR, false);
        return pcl ? pcl->m_Valeur : 0;
    }
    // Stored unchanged (no range check: a code outside the table is refused
    // only when the XML is written).
    template <class K>
    void _SetEntier(const char* pszNom, int n) {
        if (K* pcl = _pclValeur<K>(pszNom, K::eSLOT_VISITEUR_VALEUR, true)) {
            pcl->m_Valeur = n;
            pcl->m_bAValeur = 1;
        }
        this->vNotifieModif();
    }
    // The element text of a part with a text.
    CXYString<wchar_t> _sGetTextePropre() {
        const CXYString<wchar_t>& s = pclTextePropre()->m_Valeur;
        return s.pGetData() ? s : CXYString<wchar_t>(L"");
    }
    void _SetTextePropre(const CXYString<wchar_t>& s) {
        XmlObject::Texte* pcl = pclTextePropre();
        if (&s != &pcl->m_Valeur) pcl->m_Valeur = s;
        pcl->m_bAValeur = 1;
        this->vNotifieModif();
    }

private:
    void _Copie(const D* pclSource) {
        if (!pclSource || pclSource == static_cast<const D*>(this)) return;
        D* pclSrc = const_cast<D*>(pclSource);
        this->vAssign(pclSrc);
        if constexpr (bTEXTE) {
            pclTextePropre()->m_Valeur = pclSrc->pclTextePropre()->m_Valeur;
            pclTextePropre()->m_bAValeur = 1;
        }
    }
};
