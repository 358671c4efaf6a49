#include "connectors/photos/AjoutPhotoPicasa.h"

#include "base/errors/XError.h"
#include "base/values/KLMemoImage.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/photos/AccesPhoto.h"
#include "connectors/photos/GglPhoto.h"

namespace UpdateOps {

CAjoutPicasa::CAjoutPicasa(eSERVICESGOOGLE eService, CXmlObjectMulti* pclParent, CXmlObjectMulti* pclObjet)
    : CAjout(eService, pclParent, pclObjet) {
    if (m_pclObjet) m_pclObjet->vAddRef();
}

CAjoutPicasa::~CAjoutPicasa() {
    if (m_pclObjet) m_pclObjet->vRelease();
}

CXYString<wchar_t> CAjoutPicasa::_vclGetUrlAjout() {
    CGglPhoto* pclPhoto = CCastor<CGglPhoto>::s_pclCast(m_pclParent);
    if (!pclPhoto) return CXYString<wchar_t>();
    CXYString<wchar_t> s;
    pclPhoto->ConstruitURL(s);
    return s;
}

IUpdateOperation* CAjoutPicasa::vpclCopie(CXmlObjectMulti* pclEntree, CXmlObjectMulti* pclObjet) {
    return new CAjoutPicasa(m_eService, pclEntree, pclObjet);
}

// The photo's upload waits in the photo's own queue: it holds no
// reference on it (an upload the service refused stays queued, and would
// otherwise keep the photo alive for ever).
CAjoutPhotoPicasa::CAjoutPhotoPicasa(CXmlObjectMulti* pclParent, CGglPhoto* pclPhoto)
    : COperationBase(eUPDATE_AJOUT, eSERVICE_PICASA, pclParent, pclPhoto) {
    if (m_pclObjet && m_pclObjet != m_pclParent) m_pclObjet->vAddRef();
}

CAjoutPhotoPicasa::~CAjoutPhotoPicasa() {
    if (m_pclObjet && m_pclObjet != m_pclParent) m_pclObjet->vRelease();
}

CXYString<wchar_t> CAjoutPhotoPicasa::_vclGetUrlAjout() {
    std::wstring s = AccesPhoto::sFluxUtilisateur();
    if (m_pclParent == m_pclObjet) return CXYString<wchar_t>((s + L"/albumid/default").c_str());
    const CXYString<wchar_t> sId = AccesPhoto::sTexte(m_pclParent, "gphoto:id");
    if (sId.bEstVide()) return CXYString<wchar_t>();
    return CXYString<wchar_t>((s + L"/albumid/" + sId.pszGet()).c_str());
}

void CAjoutPhotoPicasa::_vDoOperation(CGoogleConnexion* pclConnexion, IVM* piVM, CXError* pclErreur) {
    CGglPhoto* pclPhoto = CCastor<CGglPhoto>::s_pclCast(m_pclObjet);
    if (!pclPhoto || !pclPhoto->vbIsNouvelObjet()) return;
    const CXYString<wchar_t> sAdresse = _vclGetUrlAjout();
    if (sAdresse.bEstVide()) return;
    _CXErrorModule60 clPrive;
    CXError& clErreur = pclErreur ? *pclErreur : static_cast<CXError&>(clPrive);
    if (!pclPhoto->vbPreAjout(clErreur)) return;
    CXYString<char> sEntree;
    if (!s_bConstruitEntree(pclPhoto, 0, sEntree, pclErreur)) return;
    // The picture's bytes (held, or read from the file it names) and, when
    // the image service tells it, its MIME type.
    CKLMemoImage* pclImage = pclPhoto->GetImage(nullptr, nullptr);
    CKLBIN clOctets;
    CXYString<char> sMime;
    const bool bImage = CComposanteGGL::s_bMEMOIMG2BIN(pclImage, clOctets, &clErreur, &sMime);
    pclImage->dwRelease();
    if (!bImage || clErreur.bEstErreur()) return;
    std::string sFrontiere;
    const std::string sCorps = sCorpsMultipart(
        std::string(sEntree.pszGet() ? sEntree.pszGet() : "", static_cast<size_t>(sEntree.nGetLength())),
        sMime.pszGet() ? sMime.pszGet() : "", clOctets, sFrontiere);
    CHTTPRequete r(eSERVICE_PICASA, sAdresse.pszGet(), eCT_ATOM);
    const std::wstring sType = L"multipart/related; boundary=\"" +
                               std::wstring(sFrontiere.begin(), sFrontiere.end()) + L"\"";
    r.SetContentType(sType.c_str());
    r.AjouteHeader(L"MIME-version", L"1.0");
    r.AjouteDonnees(sCorps.data(), sCorps.size());
    CHTTPResponse clReponse = pclConnexion->clExecuteRequeteCOM(piVM, r, HTTPMETHOD_POST, pclErreur);
    if (clErreur.bEstErreur()) return;
    const int nStatut = clReponse.eGetCodeRetour();
    if (nStatut == 201)
        pclPhoto->vPostAjout(clReponse, pclErreur, pclConnexion, piVM);
    else if (nStatut == 409)
        clErreur.SetUserError(&gstMyModuleInfo60, GGLERR_CONFLIT_HTTP);
    else
        CConnexionOAuthBase::s_ErreurStatutHTTP(clReponse, &clErreur);
}

IUpdateOperation* CAjoutPhotoPicasa::vpclCopie(CXmlObjectMulti* pclEntree, CXmlObjectMulti* pclObjet) {
    CGglPhoto* pclPhoto = CCastor<CGglPhoto>::s_pclCast(pclObjet);
    if (!pclPhoto) return new CVoid(eUPDATE_AJOUT);
    return new CAjoutPhotoPicasa(pclEntree, pclPhoto);
}

}  // namespace UpdateOps
