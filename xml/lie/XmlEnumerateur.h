// The language collection over the list of one property of an object with
// properties (the items of a channel, the channels of a feed): counted,
// indexed, and changed by adding, inserting, deleting, exchanging and moving
// elements. T is the element class: an object with properties that is also a
// language type with its static ms_piType.
//
// The collection never touches XML nodes: it changes the order of the
// objects in the list, which the next write of the owner reproduces.
#pragma once
#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "base/platform/KVUnknown.h"
#include "xml/lie/XmlObject.h"


template <class T>
class CTXmlEnumerateur final : public CKVUnknown, public IObjetCollection, public IObjetCollectionModifiable {
public:
    // Holds one reference on the owner and, when it has one, on its list.
    CTXmlEnumerateur(CXmlObjectMulti* pclProprietaire, const char* pszNom)
        : m_pclListe(nullptr), m_pclProprietaire(pclProprietaire), m_sNom(pszNom ? pszNom : "") {
        m_pclProprietaire->vpclGetXmlObject()->vAddRef();
        m_pclListe = m_pclProprietaire->pclGetListe(m_sNom.c_str());
        if (m_pclListe) m_pclListe->vAddRef();
    }
    ~CTXmlEnumerateur() override {
        if (m_pclListe) m_pclListe->vRelease();
        m_pclProprietaire->vpclGetXmlObject()->vRelease();
    }

    int vAddRef() override { return static_cast<int>(AddRef()); }
    int vRelease() override { return static_cast<int>(dwRelease()); }

    // ---- IObjetCollection ----
    int vnGetNbElementCollection(CCtxInfo*, CXError*) override { return m_pclListe ? m_pclListe->nGetNbElement() : 0; }
    IObjetBase* vpiGetElementCollection(int nPosition, CCtxInfo*, CXError*) override {
        CXmlObject* pcl = m_pclListe ? m_pclListe->pclGetElement(nPosition) : nullptr;
        if (!pcl) return nullptr;
        return pcl->vpclGetXmlObject()->vpiGetObjetBase();
    }
    IObjetCollectionModifiable* vpiGetIObjetCollectionModifiable() override {
        AddRef();
        return this;
    }
    IObjetCollection* piGetIObjetCollection() { return this; }

    // ---- IObjetCollectionModifiable ----
    // An element of another type is refused (KV_E_ECHEC), nothing changed.
    int veAjouteElementCollection(IObjetBase* piElement, int& nNb, CCtxInfo*, CXError*) override {
        T* pcl = _pclElement(piElement);
        if (!pcl) return KV_E_ECHEC;
        _CreeListe();
        _Accueille(pcl);
        m_pclListe->Ajoute(pcl->vpclGetXmlObject());
        nNb = m_pclListe->nGetNbElement() - 1;
        m_pclProprietaire->vNotifieAjout(pcl);
        return 0;
    }
    // Elements are made by the language, never by the collection.
    int veAjouteElementCollectionVide(int&, CCtxInfo*, CXError*) override { return KV_E_NON_OFFERT; }
    int veInsereElementCollection(int nPosition, IObjetBase* piElement, CCtxInfo*, CXError*) override {
        T* pcl = _pclElement(piElement);
        if (!pcl) return KV_E_ECHEC;
        // Out of range (also into an empty collection or at its end): refused
        // before anything is created.
        if (nPosition < 0 || nPosition >= vnGetNbElementCollection(nullptr, nullptr)) return KV_E_ECHEC;
        _Accueille(pcl);
        m_pclListe->Insere(nPosition, pcl->vpclGetXmlObject());
        m_pclProprietaire->vNotifieAjout(pcl);
        return 0;
    }
    int veSupprimeElementCollection(int nPosition, CCtxInfo*, CXError*) override {
        if (!m_pclListe) return 0;
        CXmlObject* pcl = m_pclListe->pclGetElement(nPosition);
        if (!pcl) return KV_E_ECHEC;
        if (CXmlObjectMulti* pclMulti = pcl->vpclGetXmlObjectMulti()) pclMulti->vNotifieSuppr();
        m_pclListe->Supprime(nPosition);
        return 0;
    }
    int veSupprimeToutElementCollection(CCtxInfo*, CXError*) override {
        if (!m_pclListe) return 0;
        for (int i = 0; i < m_pclListe->nGetNbElement(); ++i) {
            if (CXmlObjectMulti* pclMulti = m_pclListe->pclGetElement(i)->vpclGetXmlObjectMulti())
                pclMulti->vNotifieSuppr();
        }
        m_pclListe->SupprimeTout();
        return 0;
    }
    int veEchangeElementCollection(int a, int b, CCtxInfo*, CXError*) override {
        if (!m_pclListe) return 0;
        if (!_bPositions(a, b)) return KV_E_ECHEC;
        const int nBas = a < b ? a : b, nHaut = a < b ? b : a;
        if (nBas != nHaut) {
            m_pclListe->Deplace(nBas, nHaut);
            m_pclListe->Deplace(nHaut - 1, nBas);
        }
        m_pclProprietaire->vNotifieModif();
        return 0;
    }
    int veDeplaceElementCollection(int nDe, int nVers, CCtxInfo*, CXError*) override {
        if (!m_pclListe) return 0;
        if (!_bPositions(nDe, nVers)) return KV_E_ECHEC;
        m_pclListe->Deplace(nDe, nVers);
        m_pclProprietaire->vNotifieModif();
        return 0;
    }

private:
    // The element's object of class T through the language's safe cast, or
    // null (another type, or T not registered yet).
    static T* _pclElement(IObjetBase* piElement) {
        if (!piElement || !T::ms_piType) return nullptr;
        IObjetComposante* pi = piElement->vpiGetIObjetComposante();
        if (!pi) return nullptr;
        T* pcl = static_cast<T*>(pi->vpGetSafeObjetC(T::ms_piType));
        pi->vRelease();
        return pcl;
    }
    void _CreeListe() {
        if (m_pclListe) return;
        m_pclListe = m_pclProprietaire->pclGetListe(m_sNom.c_str());
        if (!m_pclListe) m_pclListe = m_pclProprietaire->pclCreateListe(m_sNom.c_str());
        m_pclListe->vAddRef();
    }
    void _Accueille(T* pcl) {
        pcl->vSetParent(m_pclProprietaire);
        pcl->vpclGetXmlObject()->vAddRef();
    }
    bool _bPositions(int a, int b) const {
        const int n = m_pclListe->nGetNbElement();
        return a >= 0 && b >= 0 && a < n && b < n;
    }

    CXmlObjectListe* m_pclListe;
    CXmlObjectMulti* m_pclProprietaire;
    std::string m_sNom;
};
