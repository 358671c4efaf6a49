// What the photo-service types share: the typed reading and writing of
// their bound values (a getter never creates the element; a setter creates
// it, stores the value, marks it set and tells its object), the addresses
// of the photo service and the Atom kinds of its entries.
#pragma once
#include <string>

#include "base/dates/DateTimeBase.h"
#include "connectors/google/AccesLie.h"
#include "connectors/google/Castor.h"
#include "connectors/google/ElementGData.h"
#include "xml/lie/UpdatesManager.h"
#include "xml/lie/XmlObjectSimple.h"

class CKLMemoImage;

namespace AccesPhoto {

using AccesLie::dtDate;
using AccesLie::Fixe;
using AccesLie::FixeDate;
using AccesLie::pclFeuille;
using AccesLie::pclObjet;
using AccesLie::Valeur;

// A text (a text leaf or the text of a titled element); empty when absent.
CXYString<wchar_t> sTexte(CXmlObjectMulti* pclObjet, const char* pszNom);
void FixeTexte(CXmlObjectMulti* pclObjet, const char* pszNom, const CXYString<wchar_t>& s);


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
