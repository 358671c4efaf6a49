// The typed reading and writing that the generated accessors of XML-bound
// types call, whatever their service: a getter never creates its element
// and gives its kind's default when the element is absent or of another
// kind; a setter creates the element, stores the value, marks it set and
// tells its object. Each service's helper namespace (AccesPhoto,
// AccesSalesforce) takes these and adds what is its own.
#pragma once
#include "base/dates/DateTimeBase.h"
#include "connectors/google/Castor.h"
#include "xml/lie/XmlObject.h"
#include "xml/lie/XmlObjectSimple.h"

namespace AccesLie {

// The leaf of kind K of the first object of a name (reached through its
// visitor slot), created without node when asked and missing; null when
// the object is of another kind.
template <class K>
K* pclFeuille(CXmlObjectMulti* pclObjet, const char* pszNom, bool bCree) {
    CXmlObject* pcl = bCree ? pclObjet->pclGetCreatePropriete(pszNom, 0) : pclObjet->pclGetPropriete(pszNom, 0);
    if (!pcl) return nullptr;
    CVisiteur clVisiteur;
    pcl->vAccepte(&clVisiteur);
    return static_cast<K*>(clVisiteur.m_tabSlots[K::eSLOT_VISITEUR_VALEUR]);
}

template <class K, class V>
V Valeur(CXmlObjectMulti* pclObjet, const char* pszNom, V Defaut) {
    K* pcl = pclFeuille<K>(pclObjet, pszNom, false);
    return pcl ? static_cast<V>(pcl->m_Valeur) : Defaut;
}

template <class K, class V>
void Fixe(CXmlObjectMulti* pclObjet, const char* pszNom, V Val) {
    if (K* pcl = pclFeuille<K>(pclObjet, pszNom, true)) {
        pcl->m_Valeur = Val;
        pcl->m_bAValeur = 1;
    }
    pclObjet->vNotifieModif();
}

// Date and time as written (zone offset not applied); the empty date when absent.
inline CDateTime dtDate(CXmlObjectMulti* pclObjet, const char* pszNom) {
    CDateTime dt;
    dt.InitDate();
    if (XmlObject::DateHeure* pcl = pclFeuille<XmlObject::DateHeure>(pclObjet, pszNom, false))
        static_cast<CDateTimeBase&>(dt) = pcl->m_Valeur.m_clDateTime;
    return dt;
}
// Stored with a zero zone offset and a time part.
inline void FixeDate(CXmlObjectMulti* pclObjet, const char* pszNom, CDateTime dt) {
    if (XmlObject::DateHeure* pcl = pclFeuille<XmlObject::DateHeure>(pclObjet, pszNom, true)) pcl->PoseUTC(dt);
    pclObjet->vNotifieModif();
}

// The nested object of class T of a name, created empty when absent, with
// a reference for the caller; null only when the name is not a row or the
// object is of another class.
template <class T>
T* pclObjet(CXmlObjectMulti* pclObjet, const char* pszNom) {
    T* pcl = CCastor<T>::s_pclCast(pclObjet->pclGetCreatePropriete(pszNom, 0));
    if (pcl) pcl->vpclGetXmlObject()->vAddRef();
    return pcl;
}

}  // namespace AccesLie
