// The language collection over a member array of a Google object (the
// events of a calendar, the places and attendees of an event): a snapshot
// of the owner's elements not marked deleted, taken when the language asks
// for the collection, changed together with the owner's array.
//
// Elements deleted through the view stay in the owner's array marked
// deleted, so that the owner's commit deletes them on the service. View
// positions are mapped to the owner's array through the elements
// themselves, so the owner keeps the view's order of the elements it lists
// even when it holds deleted ones.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "base/errors/XError.h"
#include "base/objects/AddRefRelease.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/CMosaGglBase.h"

// TProprietaire and TElement derive from CCMosaGglBase; TElement has its
// language type in TElement::ms_piType. Each element of the owner's array
// carries one reference held by the owner.
template <class TProprietaire, class TElement>
class CTEnumerateurMosaGgl final : public CImplInterfaceAddRefRelease<IObjetCollectionModifiable, CAddRefRelease>,
                                   public IObjetCollection {
public:
    using TTableau = std::vector<TElement*>;

    // The view over the owner's array, holding the only reference the
    // caller gets: one reference on the owner and one on each element listed.
    static CTEnumerateurMosaGgl* s_pclCree(TProprietaire* pclProprietaire, TTableau* ptabProprietaire) {
        return new CTEnumerateurMosaGgl(pclProprietaire, ptabProprietaire);
    }

    int vAddRef() override { return AddRef(); }
    int vRelease() override { return Release(); }
    IObjetCollection* piGetIObjetCollection() { return this; }

    // ---- IObjetCollection ----
    int vnGetNbElementCollection(CCtxInfo*, CXError*) override { return static_cast<int>(m_tabVue.size()); }
    IObjetBase* vpiGetElementCollection(int i, CCtxInfo*, CXError*) override {
        if (i < 0 || static_cast<size_t>(i) >= m_tabVue.size()) return nullptr;
        return m_tabVue[static_cast<size_t>(i)]->vpiGetObjetBase();
    }
    IObjetCollectionModifiable* vpiGetIObjetCollectionModifiable() override {
        AddRef();
        return this;
    }

    // ---- IObjetCollectionModifiable ----
    // nNb receives the new element's position. An object of another type is
    // refused with 600019, nothing changed.
    int veAjouteElementCollection(IObjetBase* piObjet, int& nNb, CCtxInfo*, CXError* pclErreur) override {
        TElement* pcl = _pclElement(piObjet, pclErreur);
        if (!pcl) return KV_E_ECHEC;
        pcl->MarquePlace();
        _Retient(pcl);
        m_ptabProprietaire->push_back(pcl);
        m_tabVue.push_back(pcl);
        nNb = static_cast<int>(m_tabVue.size()) - 1;
        return 0;
    }
    int veInsereElementCollection(int i, IObjetBase* piObjet, CCtxInfo*, CXError* pclErreur) override {
        if (i < 0 || static_cast<size_t>(i) > m_tabVue.size()) return KV_E_ECHEC;
        TElement* pcl = _pclElement(piObjet, pclErreur);
        if (!pcl) return KV_E_ECHEC;
        pcl->MarquePlace();
        _Retient(pcl);
        m_ptabProprietaire->insert(m_ptabProprietaire->begin() + static_cast<std::ptrdiff_t>(_nPlaceProprietaire(i)),
                                   pcl);
        m_tabVue.insert(m_tabVue.begin() + i, pcl);
        return 0;
    }
    int veSupprimeElementCollection(int i, CCtxInfo*, CXError*) override {
        if (i < 0 || static_cast<size_t>(i) >= m_tabVue.size()) return KV_E_ECHEC;
        TElement* pcl = m_tabVue[static_cast<size_t>(i)];
        pcl->MarqueSupprime();
        m_tabVue.erase(m_tabVue.begin() + i);
        pcl->vRelease();
        return 0;
    }
    int veSupprimeToutElementCollection(CCtxInfo*, CXError*) override {
        TTableau tab;
        tab.swap(m_tabVue);
        for (TElement* pcl : tab) {
            pcl->MarqueSupprime();
            pcl->vRelease();
        }
        return 0;
    }
    int veEchangeElementCollection(int a, int b, CCtxInfo*, CXError*) override {
        if (!_bPosition(a) || !_bPosition(b)) return KV_E_ECHEC;
        if (a == b) return 0;
        TElement* pa = m_tabVue[static_cast<size_t>(a)];
        TElement* pb = m_tabVue[static_cast<size_t>(b)];
        std::swap(m_tabVue[static_cast<size_t>(a)], m_tabVue[static_cast<size_t>(b)]);
        auto ia = std::find(m_ptabProprietaire->begin(), m_ptabProprietaire->end(), pa);
        auto ib = std::find(m_ptabProprietaire->begin(), m_ptabProprietaire->end(), pb);
        if (ia != m_ptabProprietaire->end() && ib != m_ptabProprietaire->end()) std::iter_swap(ia, ib);
        return 0;
    }
    int veDeplaceElementCollection(int a, int b, CCtxInfo*, CXError*) override {
        if (!_bPosition(a) || !_bPosition(b)) return KV_E_ECHEC;
        if (a == b) return 0;
        TElement* pcl = m_tabVue[static_cast<size_t>(a)];
        m_tabVue.erase(m_tabVue.begin() + a);
        m_tabVue.insert(m_tabVue.begin() + b, pcl);
        auto it = std::find(m_ptabProprietaire->begin(), m_ptabProprietaire->end(), pcl);
        if (it != m_ptabProprietaire->end()) {
            m_ptabProprietaire->erase(it);
            m_ptabProprietaire->insert(
                m_ptabProprietaire->begin() + static_cast<std::ptrdiff_t>(_nPlaceProprietaire(b)), pcl);
        }
        return 0;
    }

private:
    CTEnumerateurMosaGgl(TProprietaire* pclProprietaire, TTableau* ptabProprietaire)
        : m_pclProprietaire(pclProprietaire), m_ptabProprietaire(ptabProprietaire) {
        m_pclProprietaire->vAddRef();
        for (TElement* pcl : *m_ptabProprietaire) {
            if (!pcl || pcl->eGetEtatSynchro() == CCMosaGglBase::eSYNCHRO_SUPPRIME) continue;
            pcl->vAddRef();
            m_tabVue.push_back(pcl);
        }
    }
    ~CTEnumerateurMosaGgl() override {
        for (TElement* pcl : m_tabVue) pcl->vRelease();
        m_pclProprietaire->vRelease();
    }

    // The element of type TElement behind the object, or null with 600019.
    static TElement* _pclElement(IObjetBase* piObjet, CXError* pclErreur) {
        TElement* pcl = nullptr;
        if (piObjet && TElement::ms_piType) {
            if (IObjetComposante* pi = piObjet->vpiGetIObjetComposante()) {
                pcl = static_cast<TElement*>(pi->vpGetSafeObjetC(TElement::ms_piType));
                pi->vRelease();
            }
        }
        if (!pcl && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_TYPE_OBJET);
        return pcl;
    }
    // One reference for the owner's array and one for the view.
    static void _Retient(TElement* pcl) {
        pcl->vAddRef();
        pcl->vAddRef();
    }
    bool _bPosition(int i) const { return i >= 0 && static_cast<size_t>(i) < m_tabVue.size(); }
    // The place in the owner's array of view position i: after the i-th
    // element not marked deleted (the start for 0, the end past the last).
    size_t _nPlaceProprietaire(int i) const {
        if (i <= 0) return 0;
        int n = 0;
        for (size_t j = 0; j < m_ptabProprietaire->size(); ++j) {
            const TElement* pcl = (*m_ptabProprietaire)[j];
            if (pcl && pcl->eGetEtatSynchro() != CCMosaGglBase::eSYNCHRO_SUPPRIME && ++n == i) return j + 1;
        }
        return m_ptabProprietaire->size();
    }

    TProprietaire* m_pclProprietaire;
    TTableau* m_ptabProprietaire;
    TTableau m_tabVue;
};
