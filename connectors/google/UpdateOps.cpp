#include "connectors/google/UpdateOps.h"

#include <cstdio>

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "base/random/KVSystemRandom.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/GDataName.h"
#include "connectors/google/GoogleConnexion.h"

namespace UpdateOps {

namespace {

bool bEnErreur(const CXError* pclErreur) { return pclErreur && pclErreur->bEstErreur(); }

// The request of an operation: its service, its address, its content type.
CHTTPRequete clRequete(eSERVICESGOOGLE eService, const CXYString<wchar_t>& sAdresse, eHTTPCONTENTTYPE eType) {
    return CHTTPRequete(eService, sAdresse.pszGet(), eType);
}

// After an execution that left no error: a status other than the one
// expected gives 600005 (409 on an add 600031); true when the post hook runs.
bool bStatutAttendu(const CHTTPResponse& clReponse, int nAttendu, bool bConflit, CXError* pclErreur) {
    if (bEnErreur(pclErreur)) return true;
    const int nStatut = clReponse.eGetCodeRetour();
    if (nStatut == nAttendu) return true;
    if (bConflit && nStatut == 409) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_CONFLIT_HTTP);
    } else {
        CConnexionOAuthBase::s_ErreurStatutHTTP(clReponse, pclErreur);
    }
    return false;
}

}  // namespace

// ---- COperationBase ----

COperationBase::COperationBase(eUPDATEOPS eOperation, eSERVICESGOOGLE eService, CXmlObjectMulti* pclParent,
                               CXmlObjectMulti* pclObjet)
    : m_eOperation(eOperation), m_pclObjet(pclObjet), m_pclParent(pclParent), m_eService(eService) {}

COperationBase::~COperationBase() {
    if (m_piRemplacement) m_piRemplacement->dwRelease();
}

void COperationBase::operator()(CGoogleConnexion* pclConnexion, IVM* piVM, CXError* pclErreur) {
    if (m_piRemplacement) {
        (*m_piRemplacement)(pclConnexion, piVM, pclErreur);
        return;
    }
    if (pclConnexion) _vDoOperation(pclConnexion, piVM, pclErreur);
}

void COperationBase::vRemplace(IUpdateOperation* piAutre) {
    if (piAutre) piAutre->AddRef();
    if (m_piRemplacement) m_piRemplacement->dwRelease();
    m_piRemplacement = piAutre;
}

CXYString<wchar_t> COperationBase::s_sLien(CXmlObjectMulti* pclEntree, const wchar_t* pszRel) {
    CXmlObjectListe* pclLiens = pclEntree ? pclEntree->pclGetListe("link") : nullptr;
    if (!pclLiens) return CXYString<wchar_t>();
    FctFind::Texte clFinder("rel", pszRel);
    CXmlObject* pclLien = pclLiens->pclFind(&clFinder, 0);
    CXmlObject* pclHref = pclLien ? pclLien->vpclGetXmlObject()->pclGetPropriete("href", 0) : nullptr;
    if (!pclHref) return CXYString<wchar_t>();
    CVisiteur clVisiteur;
    pclHref->vAccepte(&clVisiteur);
    auto* pclTexte = static_cast<XmlObject::Texte*>(clVisiteur.m_tabSlots[CVisiteur::eSLOT_TEXTE]);
    return pclTexte ? pclTexte->m_Valeur : CXYString<wchar_t>();
}

CXYString<wchar_t> COperationBase::_vclGetUrlAjout() { return s_sLien(m_pclParent, L"alternate"); }

CXYString<wchar_t> COperationBase::_vclGetUrlModif() { return s_sLien(m_pclObjet, L"edit"); }

bool COperationBase::s_bConstruitEntree(CXmlObjectMulti* pclObjet, int nMode, CXYString<char>& sTexte,
                                        CXError* pclErreur) {
    IDocumentXML* piDoc = CComposanteGGL::s_piGetXMLDoc(nullptr);
    if (!piDoc) {
        if (pclErreur && !pclErreur->bEstErreur()) pclErreur->SetUserError(&gstMyModuleInfo60, 600003);
        return false;
    }
    piDoc->bSetEncodage("UTF-8");
    INoeudXML* piRacine = nullptr;
    bool b = piDoc->bAjouteRacine("entry", &piRacine) && piRacine;
    if (b) {
        CComposanteGGL::s_AddNamespaceAttributes(piRacine);
        _CXErrorModule60 clPrive;
        CXError& clErreur = pclErreur ? *pclErreur : static_cast<CXError&>(clPrive);
        b = pclObjet->vbCreateXml(piRacine, nMode, clErreur);
        if (b) CComposanteGGL::s_GetChaineXml(piRacine, sTexte, pclErreur);
    }
    if (piRacine) piRacine->ReleaseRef();
    piDoc->ReleaseRef();
    return b;
}

// ---- CAjout ----

CAjout::CAjout(eSERVICESGOOGLE eService, CXmlObjectMulti* pclParent, CXmlObjectMulti* pclObjet)
    : COperationBase(eUPDATE_AJOUT, eService, pclParent, pclObjet) {
    if (m_pclObjet && m_pclObjet != m_pclParent) m_pclObjet->vAddRef();
}

CAjout::~CAjout() {
    if (m_pclObjet && m_pclObjet != m_pclParent) m_pclObjet->vRelease();
}

void CAjout::_vDoOperation(CGoogleConnexion* pclConnexion, IVM* piVM, CXError* pclErreur) {
    if (!m_pclObjet || !m_pclObjet->vbIsNouvelObjet()) return;
    _CXErrorModule60 clPrive;
    CXError& clErreur = pclErreur ? *pclErreur : static_cast<CXError&>(clPrive);
    if (!m_pclObjet->vbPreAjout(clErreur)) return;
    CXYString<char> sEntree;
    if (!s_bConstruitEntree(m_pclObjet, 0, sEntree, pclErreur)) return;
    const CXYString<wchar_t> sAdresse = _vclGetUrlAjout();
    if (sAdresse.bEstVide()) return;
    CHTTPRequete r = clRequete(m_eService, sAdresse, eCT_ATOM);
    r.AjouteDonnees(sEntree.pszGet(), static_cast<size_t>(sEntree.nGetLength()));
    CHTTPResponse clReponse = pclConnexion->clExecuteRequeteCOM(piVM, r, HTTPMETHOD_POST, pclErreur);
    if (bStatutAttendu(clReponse, 201, true, pclErreur)) m_pclObjet->vPostAjout(clReponse, pclErreur, pclConnexion, piVM);
}

IUpdateOperation* CAjout::vpclCopie(CXmlObjectMulti* pclEntree, CXmlObjectMulti* pclObjet) {
    return new CAjout(m_eService, pclEntree, pclObjet);
}

CAjoutMoiMeme::CAjoutMoiMeme(eSERVICESGOOGLE eService, CXmlObjectMulti* pclObjet, const wchar_t* pszURLAjout)
    : CAjout(eService, pclObjet, pclObjet), m_sURLAjout(pszURLAjout ? pszURLAjout : L"") {}

IUpdateOperation* CAjoutMoiMeme::vpclCopie(CXmlObjectMulti*, CXmlObjectMulti* pclObjet) {
    return new CAjoutMoiMeme(m_eService, pclObjet, m_sURLAjout.pszGet());
}

// ---- CModif ----

CModif::CModif(eSERVICESGOOGLE eService, CXmlObjectMulti* pclObjet)
    : COperationBase(eUPDATE_MODIF, eService, pclObjet, pclObjet) {}

void CModif::_vDoOperation(CGoogleConnexion* pclConnexion, IVM* piVM, CXError* pclErreur) {
    if (!m_pclObjet) return;
    _CXErrorModule60 clPrive;
    CXError& clErreur = pclErreur ? *pclErreur : static_cast<CXError&>(clPrive);
    if (!m_pclObjet->vbPreModif(clErreur)) return;
    CXYString<char> sEntree;
    if (INoeudXML* piNoeud = m_pclObjet->piGetNoeud()) {
        // Written into the node read from the server: the values changed
        // since; a failure ends the operation with its error.
        m_pclObjet->vbApplyToXml(clErreur);
        if (clErreur.bEstErreur()) return;
        CComposanteGGL::s_GetChaineXml(piNoeud, sEntree, pclErreur);
    } else if (!s_bConstruitEntree(m_pclObjet, 1, sEntree, pclErreur)) {
        return;
    }
    CHTTPRequete r = clRequete(m_eService, _vclGetUrlModif(), eCT_ATOM);
    r.AjouteDonnees(sEntree.pszGet(), static_cast<size_t>(sEntree.nGetLength()));
    CHTTPResponse clReponse = pclConnexion->clExecuteRequeteCOM(piVM, r, HTTPMETHOD_PUT, pclErreur);
    if (bStatutAttendu(clReponse, 200, false, pclErreur)) m_pclObjet->vPostModif(clReponse, pclErreur, piVM);
}

IUpdateOperation* CModif::vpclCopie(CXmlObjectMulti* pclEntree, CXmlObjectMulti* pclObjet) {
    return new CModif(m_eService, pclEntree ? pclEntree : pclObjet);
}

// ---- CSuppr ----

CSuppr::CSuppr(eSERVICESGOOGLE eService, CXmlObjectMulti* pclObjet, bool bReference)
    : COperationBase(eUPDATE_SUPPR, eService, pclObjet, pclObjet), m_bReference(bReference) {
    if (m_pclObjet && m_bReference) m_pclObjet->vAddRef();
}

CSuppr::~CSuppr() {
    if (m_pclObjet && m_bReference) m_pclObjet->vRelease();
}

void CSuppr::SetEntete(const wchar_t* pszNom, const wchar_t* pszValeur) {
    m_sNomEntete = pszNom ? pszNom : L"";
    m_sValeurEntete = pszValeur ? pszValeur : L"";
}

void CSuppr::_vDoOperation(CGoogleConnexion* pclConnexion, IVM* piVM, CXError* pclErreur) {
    if (!m_pclObjet) return;
    CHTTPRequete r = clRequete(m_eService, _vclGetUrlSuppr(), eCT_FORMULAIRE);
    if (!m_sNomEntete.bEstVide()) r.AjouteHeader(m_sNomEntete.pszGet(), m_sValeurEntete.pszGet());
    CHTTPResponse clReponse = pclConnexion->clExecuteRequeteCOM(piVM, r, HTTPMETHOD_DELETE, pclErreur);
    if (bStatutAttendu(clReponse, 200, false, pclErreur)) m_pclObjet->vPostSuppr(clReponse, pclErreur, pclConnexion, piVM);
}

IUpdateOperation* CSuppr::vpclCopie(CXmlObjectMulti* pclEntree, CXmlObjectMulti* pclObjet) {
    auto* p = new CSuppr(m_eService, pclEntree ? pclEntree : pclObjet, m_bReference);
    p->SetEntete(m_sNomEntete.pszGet(), m_sValeurEntete.pszGet());
    return p;
}

// ---- The photo upload's body ----

std::string sCorpsMultipart(const std::string& sEntree, const std::string& sMime, const CKLBIN& clImage,
                            std::string& sFrontiere) {
    const std::string sImage(reinterpret_cast<const char*>(clImage.pGetData() ? clImage.pGetData()
                                                                              : reinterpret_cast<const unsigned char*>("")),
                             static_cast<size_t>(clImage.nGetSize() > 0 ? clImage.nGetSize() : 0));
    sFrontiere = kszFRONTIERE;
    // A part holding the boundary would end early: another one, drawn until
    // neither part holds it.
    while (sEntree.find(sFrontiere) != std::string::npos || sImage.find(sFrontiere) != std::string::npos ||
           sMime.find(sFrontiere) != std::string::npos) {
        unsigned char a[16];
        CKVSystemRandom::GenerateBuffer(a, sizeof a);
        char sz[40];
        for (size_t i = 0; i < sizeof a; ++i) std::snprintf(sz + 2 * i, 3, "%02x", a[i]);
        sFrontiere = std::string("kv_") + sz;
    }
    std::string s;
    s.reserve(sEntree.size() + sImage.size() + 256);
    s += "--" + sFrontiere + "\r\n";
    s += "Content-Type: application/atom+xml; charset=utf-8\r\n\r\n";
    s += sEntree;
    s += "\r\n\r\n--" + sFrontiere + "\r\n";
    s += "Content-Type: " + sMime + "\r\n\r\n";
    s += sImage;
    s += "\r\n--" + sFrontiere + "--\r\n";
    return s;
}

}  // namespace UpdateOps
