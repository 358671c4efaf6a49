/*
 * Reads and writes a record's text leaves and text lists by element name, turning a list into one
 * CR LF text and back. Both writers end by notifying the record, once the new content is in place.
 */
#include "connectors/salesforce/AccesSalesforce.h"

#include "connectors/entry/ComposanteGGL.h"

namespace AccesSalesforce {

CXYString<wchar_t> sTexte(CXmlObjectMulti* pclObjet, const char* pszNom) {
    XmlObject::Texte* pcl = pclFeuille<XmlObject::Texte>(pclObjet, pszNom, false);
    // A leaf whose string holds no buffer reads as empty text too, just like a missing leaf.
    if (!pcl || !pcl->m_Valeur.pGetData()) return CXYString<wchar_t>(L"");
    return pcl->m_Valeur;
}

void FixeTexte(CXmlObjectMulti* pclObjet, const char* pszNom, const CXYString<wchar_t>& s) {
    pclObjet->SetPropriete(pszNom, 0, s.pszGet() ? s.pszGet() : L"");
    pclObjet->vNotifieModif();
}

CXYString<wchar_t> sLignes(CXmlObjectMulti* pclObjet, const char* pszNom) {
    CXYString<wchar_t> s;
    CComposanteGGL::s_Liste2ChaineRC(pclObjet->pclGetListe(pszNom), s);
    return s.pGetData() ? s : CXYString<wchar_t>(L"");
}

void FixeLignes(CXmlObjectMulti* pclObjet, const char* pszNom, const CXYString<wchar_t>& s) {
    CXmlObjectListe* pclListe = pclObjet->pclGetListe(pszNom);
    if (!pclListe) {
        if (s.nGetLength() == 0) return;
        pclListe = pclObjet->pclCreateListe(pszNom);
    }
    // Emptied before the refill, so that no old line stays beside the new ones.
    pclListe->SupprimeTout();
    CComposanteGGL::s_ChaineRC2Liste(s, pclListe, &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT);
    // The new leaves belong to the record, under the list's name.
    pclListe->vSetParent(pclObjet);
    pclObjet->vNotifieModif();
}

}  // namespace AccesSalesforce
