// Typed views of mapped elements: an element accepts a visitor record and
// puts itself into the place of its own class; the view reads the place of
// the class the caller expects, so that an element of another class gives
// null instead of a wrong cast. An instance holds the view of one element
// (null when it is of another class).
#pragma once
#include "xml/lie/XmlObject.h"

template <class T>
class CCastor {
public:
    static T* s_pclCast(CXmlObject* pclObjet) {
        if (!pclObjet) return nullptr;
        CVisiteur clVisiteur;
        pclObjet->vAccepte(&clVisiteur);
        return clVisiteur.pGet<T>();
    }

    explicit CCastor(CXmlObject* pclObjet) : m_pcl(s_pclCast(pclObjet)) {}
    T* pclGet() const { return m_pcl; }
    T* operator->() const { return m_pcl; }
    explicit operator bool() const { return m_pcl != nullptr; }

private:
    T* m_pcl = nullptr;
};
