/*
 * Builds an XML document in memory from a page's printed objects and writes it out when the page
 * ends. bCreationPage must come first: it keeps the path and creates the root, under which
 * bAjoutObjet appends elements through _bAjouteElement, with rich text passing through s_bTexteRTF
 * on the way. One document object serves the exporter for its whole life and is restarted for each
 * page, so bFinPage has to run before the next bCreationPage or the page's elements are lost.
 */
#include "xml/export/PageXML.h"

#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "base/rtf/LecteurRTF.h"
#include "xml/document/ContenuXMLSortie.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/export/ProdXML.h"

CPageXML::CPageXML() : m_pclDocument(new CXMLDocumentMosa()) {}

CPageXML::~CPageXML() {
    if (m_pclDocument) m_pclDocument->vRelease();
}

void CPageXML::Release() {
    if (m_pclDocument) m_pclDocument->vRelease();
    // Set to null before the delete: the destructor runs next and would otherwise release the
    // document a second time.
    m_pclDocument = nullptr;
    delete this;
}

bool CPageXML::bCreationPage(const wchar_t* pszChemin, IParamPage* piParamPage) {
    m_sChemin = pszChemin;
    // Without page parameters, a record or an engine the pointer is null and the page is declared
    // as ISO-8859-1.
    IMoteurEtat* piMoteur = piParamPage && piParamPage->vpstParam() ? piParamPage->vpstParam()->piMoteur : nullptr;
    const char* pszEncodage = !piMoteur || piMoteur->vbJeuCaracteresAnsi() ? "ISO-8859-1" : "UTF-8";
    // Each page is a document of its own: what an earlier page held goes.
    m_pclDocument->_AlloueNouveauDocument("1.0", pszEncodage);
    m_pclDocument->SetStandAlone(true);
    INoeudXML* piRacine = nullptr;
    if (!m_pclDocument->bAjouteRacine("DOCUMENT", &piRacine)) return false;
    // Gives back only the reference handed out here; _bAjouteElement asks the document for the
    // root again each time.
    piRacine->ReleaseRef();
    return true;
}

bool CPageXML::_bAjouteElement(const char* pszNom, const wchar_t* pszTexte) {
    INoeudXML* piRacine = m_pclDocument->piGetRacine(0);
    if (!piRacine) return false;
    // A null text is written as an empty one, so a text object without a label still gets its
    // element.
    const bool bOk = piRacine->vbAjouteFils(pszNom, pszTexte ? pszTexte : L"", nullptr);
    piRacine->ReleaseRef();
    return bOk;
}

bool CPageXML::s_bTexteRTF(IParamObjet* piParamObjet, CTString& sTexte) {
    sTexte.Vide();
    CKVBuffer* pclContenu = piParamObjet->pclGetContenu();
    // An object without content has no text.
    if (!pclContenu) return true;
    CLecteurRTFEx clLecteur;
    CProdXML clProd;
    clLecteur.AddHandler(&clProd);
    if (!clLecteur.ChangeEntree(pclContenu) || !clLecteur.bTraiteFic()) return false;
    sTexte = clProd.pszGetResultat();
    return true;
}

bool CPageXML::bAjoutObjet(IParamObjet* piParamObjet) {
    if (!piParamObjet) return false;
    const int nType = piParamObjet->eGetTypeObjet();
    bool bOk = true;
    if (nType >= eTYPEOBJET_LIBELLE && nType <= eTYPEOBJET_TEXTE_3) {
        bOk = _bAjouteElement("TEXT", piParamObjet->pszGetLibelle());
    } else if (nType == eTYPEOBJET_IMAGE) {
        bOk = _bAjouteElement("IMAGE", piParamObjet->pszGetFichierImage());
    } else if (nType == eTYPEOBJET_RTF) {
        CTString sTexte;
        if (!s_bTexteRTF(piParamObjet, sTexte)) return false;
        bOk = _bAjouteElement("TEXT", sTexte.pszGet());
    } else {
        return true;
    }
    // A label that prints an element: that element's text is added too.
    IInfoChampImpression* piInfo = piParamObjet->piGetInfoChampImpression();
    if (nType == eTYPEOBJET_LIBELLE && piInfo && piInfo->veGetType() == IInfoChampImpression::nTYPE_ELEMENT) {
        // The new label goes on a copy, so that the engine's own object keeps its text and print
        // information.
        CParamObjet* pclCopie = new CParamObjet();
        pclCopie->Clone(piParamObjet);
        pclCopie->SetLibelle(piInfo->vpszGetTexteElement());
        pclCopie->SetInfoChampImpression(nullptr);
        // The copy has no print information left, so this call goes no deeper. A label "Total"
        // whose element text is "12" gives two "TEXT" elements, "Total" and then "12".
        bOk = bAjoutObjet(pclCopie);
        pclCopie->Release();
    }
    return bOk;
}

bool CPageXML::bFinPage() {
    CContenuXMLSortie<const wchar_t*> clSortie(m_sChemin.pszGet());
    CXErrorModule clErreur;
    return m_pclDocument->vbGetContenuXML_ISortie(&clSortie, IDocumentXML::eOptionSortie_Indente, &clErreur);
}
