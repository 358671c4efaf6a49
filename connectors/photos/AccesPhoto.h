// What the photo-service types share: the typed reading and writing of
// their bound values (a getter never creates the element; a setter creates
// it, stores the value, marks it set and tells its object), the addresses
// of the photo service and the Atom kinds of its entries.
#pragma once
#include <string>

#include "base/dates/DateTimeBase.h"
#include "connectors/google/Castor.h"
#include "connectors/google/ElementGData.h"
#include "xml/lie/UpdatesManager.h"
#include "xml/lie/XmlObjectSimple.h"

class CKLMemoImage;

namespace AccesPhoto {

// The leaf of kind K of the first object of a name (reached through its
// visitor slot), created without node when asked and missing; null when
// the object is of another class.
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

// A text (a text leaf or the text of a titled element); empty when absent.
CXYString<wchar_t> sTexte(CXmlObjectMulti* pclObjet, const char* pszNom);
void FixeTexte(CXmlObjectMulti* pclObjet, const char* pszNom, const CXYString<wchar_t>& s);
// Date and time as written (zone not applied); the empty date when absent.
CDateTime dtDate(CXmlObjectMulti* pclObjet, const char* pszNom);
void FixeDate(CXmlObjectMulti* pclObjet, const char* pszNom, CDateTime dt);

// The nested object of class T of a name, created empty when absent, with
// a reference for the caller; null only when the name is not a row or the
// object is of another class.
template <class T>
T* pclObjet(CXmlObjectMulti* pclObjet, const char* pszNom) {
    T* pcl = CCastor<T>::s_pclCast(pclObjet->pclGetCreatePropriete(pszNom, 0));
    if (pcl) pcl->vpclGetXmlObject()->vAddRef();
    return pcl;
}

// The photo service's feed root (the "Photos" address setting, ending
// with "/"), and its user feed.
std::wstring sRacineFlux();
std::wstring sFluxUtilisateur();
// The scheme and host of the feed root ("https://host:port").
std::wstring sOrigineFlux();

// Gets or creates the entry's first "category" and gives it the GData kind
// scheme and the term of the photo kind ("album", "photo", "comment", "tag").
void PoseCategorie(CXmlObjectMulti* pclEntree, const wchar_t* pszGenre);

// A reference on a new empty image value.
CKLMemoImage* pclImageVide();

// Queues the operation (the queue takes its own reference) and drops the creator's.
inline void Queue(CXmlObjectMulti* pclFile, IUpdateOperation* piOperation, int bDevant = 0) {
    pclFile->clGetUpdates().Ajoute(piOperation, bDevant);
    piOperation->dwRelease();
}

// A new list of class L bound to a feed's root (none: empty), owned by the
// entry; binding errors dropped.
template <class L>
L* pclNouvelleListe(INoeudXML* piRacine, CXmlObjectMulti* pclProprietaire) {
    CXmlObject* pcl = L::s_pclCreate(piRacine, eTYPEPROP_ELEMENT, pclProprietaire, nullptr);
    L* pclListe = CCastor<L>::s_pclCast(pcl);
    if (!pclListe && pcl) pcl->vRelease();
    return pclListe;
}

// Releases an owned list and leaves it absent.
template <class L>
void Libere(L*& pclListe) {
    if (pclListe) pclListe->vRelease();
    pclListe = nullptr;
}

}  // namespace AccesPhoto
