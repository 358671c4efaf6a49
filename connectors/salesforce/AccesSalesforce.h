// The typed reading and writing that the generated accessors of the
// Salesforce records call: a getter never creates its element and gives
// its kind's default when the element is absent or of another kind; a
// forced setter creates the element, stores the value, marks it set and
// tells the record (which, being a Salesforce record, queues nothing).
#pragma once
#include "base/dates/DateTimeBase.h"
#include "connectors/google/Castor.h"
#include "xml/lie/XmlObject.h"
#include "xml/lie/XmlObjectSimple.h"

namespace AccesSalesforce {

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

// The text of the first leaf; the module's shared empty text when absent.
CXYString<wchar_t> sTexte(CXmlObjectMulti* pclObjet, const char* pszNom);
// Stored through the record's property setter at index 0 (empty for a null text).
void FixeTexte(CXmlObjectMulti* pclObjet, const char* pszNom, const CXYString<wchar_t>& s);
// Date and time as written (zone offset not applied); the empty date when absent.
CDateTime dtDate(CXmlObjectMulti* pclObjet, const char* pszNom);
// Stored with a zero zone offset and a time part.
void FixeDate(CXmlObjectMulti* pclObjet, const char* pszNom, CDateTime dt);

// The texts of the list of a name joined by CR LF; empty without a list.
CXYString<wchar_t> sLignes(CXmlObjectMulti* pclObjet, const char* pszNom);
// Replaces the list of a name by one text leaf per CR LF-separated line of
// the text (empty lines kept). An empty text on a record without that list
// creates nothing.
void FixeLignes(CXmlObjectMulti* pclObjet, const char* pszNom, const CXYString<wchar_t>& s);

// The nested record of class T of a name, created empty when absent, with
// a reference for the caller; null only when the object is of another class.
template <class T>
T* pclObjet(CXmlObjectMulti* pclObjet, const char* pszNom) {
    T* pcl = CCastor<T>::s_pclCast(pclObjet->pclGetCreatePropriete(pszNom, 0));
    if (pcl) pcl->vpclGetXmlObject()->vAddRef();
    return pcl;
}

}  // namespace AccesSalesforce
