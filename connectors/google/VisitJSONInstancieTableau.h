// The JSON visitor that builds one object per element of an answer's
// "items" array (calendars, events, documents): each element is walked
// with the new object's own property visitor, which takes the element's
// texts out of the tree (the readers parse an answer, walk it once and
// drop it; what they read after the walk is outside "items"). The visitor
// holds one reference on each object it built until it is destroyed.
#pragma once
#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IJSON.h"
#include "base/strings/NomStandard.h"

class CCtxInfo;
class CXError;

template <class TElement>
class CVisitJSONInstancieTableau final : public IVisiteurJSON {
public:
    using TTableau = std::vector<TElement*>;

    CVisitJSONInstancieTableau(CCtxInfo* pclCtx, CXError* pclErreur) : m_pclCtx(pclCtx), m_pclErreur(pclErreur) {}
    ~CVisitJSONInstancieTableau() {
        for (TElement* p : m_tab) p->vRelease();
    }
    CVisitJSONInstancieTableau(const CVisitJSONInstancieTableau&) = delete;
    CVisitJSONInstancieTableau& operator=(const CVisitJSONInstancieTableau&) = delete;

    int vnGetVersionIVisiteurJSON() override { return 1; }
    int veVisiteValeur(CAny&) override { return JSONPARCOURS_SUIVANT; }
    int veVisiteObjet(IObjetJSON&) override { return JSONPARCOURS_ENTRE; }
    int veVisiteMembre(const CNomStandard& clNom, IElementJSON&) override {
        const wchar_t* psz = clNom.pszGetNom();
        m_sMembre = psz ? psz : L"";
        return JSONPARCOURS_ENTRE;
    }
    int veVisiteElement(IElementJSON&) override { return JSONPARCOURS_ENTRE; }
    int veVisiteTableau(ITableauJSON& clTableau) override {
        if (m_sMembre != L"items") return JSONPARCOURS_SUIVANT;
        // The room for every element at once, before any is built: grown
        // later, its larger blocks would be asked for among the many small
        // ones the elements make and free.
        const int nNb = clTableau.vnGetNbElement();
        if (nNb > 0) m_tab.reserve(m_tab.size() + static_cast<size_t>(nNb));
        for (int i = 0; i < nNb; ++i) {
            IElementJSON* pi = clTableau.vpiGetValeurElement(i);
            if (!pi) continue;
            TElement* pcl = TElement::s_pclCreeObjet(m_pclCtx, m_pclErreur);
            if (pcl) {
                pcl->PrendTextes(true);
                pi->veParcourt(*pcl);
                m_tab.push_back(pcl);
            }
            pi->vRelease();
        }
        return JSONPARCOURS_SUIVANT;
    }

    // The objects built, in answer order (the visitor keeps its references).
    TTableau& tabGet() { return m_tab; }

private:
    CCtxInfo* m_pclCtx;
    CXError* m_pclErreur;
    std::wstring m_sMembre;
    TTableau m_tab;
};
