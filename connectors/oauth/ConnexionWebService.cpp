#include "connectors/oauth/ConnexionWebService.h"

#include "base/abi/IHTTP.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/INoeudXML.h"
#include "base/abi/IVM.h"
#include "base/values/Any.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "xml/lie/XmlObject.h"

CConnexionWebService::~CConnexionWebService() {
    if (m_piHTTP) m_piHTTP->Release();
    m_piHTTP = nullptr;
}

IHTTP* CConnexionWebService::piGetCOM(CXError* pclErreur) {
    if (!m_piHTTP) m_piHTTP = CComposanteGGL::s_piQueryIHTTP(pclErreur);
    return m_piHTTP;
}

namespace {

// A new empty array of the module's objects, or null.
IKLTableau* piTableauObjets(IVM* piVM, int nValeur, CXError* pclErreur) {
    if (!piVM) return nullptr;
    IKLTableau* pi = piVM->piNouveauTableau(nValeur);
    if (!pi) return nullptr;
    _CXErrorModule60 clPrive;
    if (!pi->bAlloueElements(ANYTYPE_KLMOSA, 0, piVM, pclErreur ? pclErreur : &clPrive)) {
        pi->dwRelease();
        return nullptr;
    }
    return pi;
}

// Appends the object (standing alone from now on: no owner) to the array.
// An object that were its own owner would tell itself of every change
// without end.
bool bAjouteObjet(IKLTableau* pi, CXmlObject* pclObjet, CXError* pclErreur) {
    pclObjet->vSetParent(nullptr);
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLMOSA);
    IObjetBase* piObjet = pclObjet;
    clValeur.SetValue(piObjet);
    _CXErrorModule60 clPrive;
    return pi->bSetElement(pi->nGetNbElements(), &clValeur, pclErreur ? pclErreur : &clPrive);
}

}  // namespace

IKLTableau* CConnexionWebService::_piCreateTableauFromListe(CXmlObjectListe* pclListe, ITypeDescription*, IVM* piVM,
                                                            CXError* pclErreur) {
    IKLTableau* pi = piTableauObjets(piVM, 1, pclErreur);
    if (!pi || !pclListe) return pi;
    for (int i = 0; i < pclListe->nGetNbElement(); ++i) {
        CXmlObject* pcl = pclListe->pclGetElement(i);
        if (!pcl) continue;
        if (!bAjouteObjet(pi, pcl, pclErreur)) {
            pi->dwRelease();
            return nullptr;
        }
    }
    return pi;
}

IKLTableau* CConnexionWebService::_piCreateTableauFromNode(IVM* piVM, CXError* pclErreur, INoeudXML* piParent,
                                                           ITypeDescription*, PFN_CREATION_XML pfnCreation) {
    IKLTableau* pi = piTableauObjets(piVM, 0, pclErreur);
    if (!pi || !piParent || !pfnCreation) return pi;
    // From element to next element (an element by position walks the list
    // from its start).
    for (INoeudXML* piFils = piParent->piGetFilsAvecFiltre(0, INoeudXML::eTYPE_ELEMENT); piFils;) {
        CXmlObject* pcl = pfnCreation(piFils, eTYPEPROP_ELEMENT, nullptr, nullptr);
        INoeudXML* piSuivant = piFils->piGetFrereSuivant(INoeudXML::eTYPE_ELEMENT, nullptr);
        piFils->ReleaseRef();
        piFils = piSuivant;
        if (!pcl) continue;
        const bool bOk = bAjouteObjet(pi, pcl, pclErreur);
        // The array holds its own reference.
        pcl->vRelease();
        if (!bOk) {
            if (piFils) piFils->ReleaseRef();
            pi->dwRelease();
            return nullptr;
        }
    }
    return pi;
}
