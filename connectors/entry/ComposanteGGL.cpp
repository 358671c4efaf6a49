#include "connectors/entry/ComposanteGGL.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "base/abi/IContenuJSON.h"
#include "base/abi/IDocumentXML.h"
#include "base/abi/IGestionnaireXML.h"
#include "base/abi/IHTTP.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IMainIMG.h"
#include "base/abi/INoeudXML.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/files/DiskFile.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/ContenuXMLSortie.h"
#include "base/strings/KLBIN.h"
#include "base/strings/Tstring.h"
#include "base/values/KLMemoImage.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/identity/InterfGGLCnx.h"
#include "connectors/oauth/HTTPRequete.h"

namespace {

// The services the library shop gives the module.
constexpr int kPROXY_HTTP = 105, kCOMPOSANTE_HTTP = 10, kVERSION_HTTP = 5;
constexpr int kPROXY_XML = 10, kCOMPOSANTE_XML = 4, kVERSION_XML = 10;
constexpr int kPROXY_JSON = 563, kCOMPOSANTE_JSON = 4;
// The compatible-since version every versioned query of the module passes.
constexpr int kCOMPAT_SINCE = 1;

// The shared reader and manager, with the count of module objects alive:
// they are asked once under the lock and released when the last module
// object ends.
std::mutex gmtxServices;
IContenuJSON* gpiContenuJSON = nullptr;
IGestionnaireXML* gpiGestionXML = nullptr;
int gnNbObjet = 0;

void LibereServicesPartages() {
    // In this order: the XML manager, then the JSON reader.
    if (gpiGestionXML) {
        gpiGestionXML->Release();
        gpiGestionXML = nullptr;
    }
    if (gpiContenuJSON) {
        gpiContenuJSON->Release();
        gpiContenuJSON = nullptr;
    }
}

void* pInterrogeVersionne(int nProxy, int nComposante, int nVersion, const wchar_t* pszNom, CXError* pclErreur) {
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    if (!piShop) return nullptr;
    return piShop->pQueryInterface(nProxy, nComposante, nVersion, kCOMPAT_SINCE, pszNom, GGL_MODULE, pclErreur);
}

// The identifications in progress whose address compiled code may pass back.
std::mutex gmtxInterfaces;
std::set<const void*>& rsetInterfaces() {
    static std::set<const void*> s;
    return s;
}

// The recognisers of the mapped types.
std::mutex gmtxTypes;
std::vector<CComposanteGGL::PFN_XMLOBJETGGL>& rtabTypesXML() {
    static std::vector<CComposanteGGL::PFN_XMLOBJETGGL> v;
    return v;
}

// The MIME type of the picture, asked of the image module when one is
// wanted: the module loads the bytes (pszNom, the picture's name, as a hint)
// and tells their image type, whose MIME type is set ("image/bmp",
// "image/jpeg", "image/gif", "image/png"; empty for another format it
// reads). A picture the module refuses (corrupt, or past its size limits)
// is an error: nothing would be sent that the service could not read.
// Without the module the type stays unknown and the bytes go as they are.
bool bDonneMime(const unsigned char* p, size_t n, const wchar_t* pszNom, CXYString<char>* psMime,
                CXError* pclErreur) {
    // No bytes: nothing to identify, nothing to refuse.
    if (!psMime || !p || n == 0) return true;
    auto* piImg = static_cast<IMainIMG*>(CComposanteGGL::s_piGetIMainIMG());
    if (!piImg) return true;
    int nType = IMainIMG::kTYPE_AUTRE;
    IImagePNT* piImage =
        n <= 0x7FFFFEFFu ? piImg->piChargeImageOctets(p, static_cast<int>(n), pszNom, &nType) : nullptr;
    piImg->ReleaseMainIMG();
    if (!piImage) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_TAILLE_IMAGE, pszNom ? pszNom : L"");
        return false;
    }
    piImage->Release();
    const char* pszMime = CHTTPRequete::s_pszGetMIME(nType);
    *psMime = pszMime ? pszMime : "";
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Life of the module object

CComposanteGGL::~CComposanteGGL() {
    // A module object destroyed without its termination still gives back
    // what it holds.
    TermCompo();
}

int CComposanteGGL::bFinInit() {
    {
        std::lock_guard<std::mutex> verrou(gmtxServices);
        if (!m_bCompte) {
            m_bCompte = true;
            ++gnNbObjet;
        }
    }
    CXError* pclErreur = pclGetError();
    m_piHTTP = s_piQueryIHTTP(pclErreur);
    return pclErreur && !pclErreur->bEstErreur() ? 1 : 0;
}

void CComposanteGGL::TermCompo() {
    if (m_piHTTP) {
        m_piHTTP->Release();
        m_piHTTP = nullptr;
    }
    std::lock_guard<std::mutex> verrou(gmtxServices);
    if (!m_bCompte) return;
    m_bCompte = false;
    if (--gnNbObjet == 0) LibereServicesPartages();
}

// The module's last stop gives back the shared services that a
// module object never counted (one that was not initialised) left cached.
void CComposanteGGL::s_LibereServicesOrphelins() {
    std::lock_guard<std::mutex> verrou(gmtxServices);
    if (gnNbObjet == 0) LibereServicesPartages();
}

int CComposanteGGL::s_nNbObjet() {
    std::lock_guard<std::mutex> verrou(gmtxServices);
    return gnNbObjet;
}

// ---------------------------------------------------------------------------
// Host services

IHTTP* CComposanteGGL::s_piQueryIHTTP(CXError* pclErreur) {
    auto* piHTTP = static_cast<IHTTP*>(
        pInterrogeVersionne(kPROXY_HTTP, kCOMPOSANTE_HTTP, kVERSION_HTTP, L"HTTP", pclErreur));
    if (!piHTTP && pclErreur && !pclErreur->bEstErreur()) pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_HTTP_ABSENT);
    return piHTTP;
}

IElementJSON* CComposanteGGL::s_piGetJSON(const char* pszTexte, CXError* pclErreur) {
    IContenuJSON* piJSON;
    {
        std::lock_guard<std::mutex> verrou(gmtxServices);
        if (!gpiContenuJSON) {
            ILibShop* piShop = CInformationDLL::ms_piLibShop;
            if (piShop)
                gpiContenuJSON = static_cast<IContenuJSON*>(
                    piShop->pQueryProxy(kPROXY_JSON, kCOMPOSANTE_JSON, L"ContenuJSON", pclErreur));
        }
        piJSON = gpiContenuJSON;
    }
    if (!piJSON) return nullptr;
    return piJSON->vpiAnalyse(pszTexte ? pszTexte : "", pclErreur);
}

IDocumentXML* CComposanteGGL::s_piGetXMLDoc(const wchar_t* pszTexte) {
    if (!pszTexte || !*pszTexte) return s_piGetXMLDoc(CXYString<wchar_t>());
    return s_piGetXMLDoc(CXYString<wchar_t>(pszTexte));
}

IDocumentXML* CComposanteGGL::s_piGetXMLDoc(const CXYString<wchar_t>& sTexte) {
    IGestionnaireXML* piXML;
    {
        std::lock_guard<std::mutex> verrou(gmtxServices);
        if (!gpiGestionXML) {
            // A missing manager is told only by the null result.
            _CXErrorModule60 clErreur;
            gpiGestionXML = static_cast<IGestionnaireXML*>(
                pInterrogeVersionne(kPROXY_XML, kCOMPOSANTE_XML, kVERSION_XML, L"GestionnaireXML", &clErreur));
        }
        piXML = gpiGestionXML;
    }
    if (!piXML) return nullptr;
    if (sTexte.bEstVide()) return piXML->piCreeDocumentXML();
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLDSTRW);
    clValeur.SetValue(&sTexte);
    return piXML->piChargeDocument(clValeur, IGestionnaireXML::eSourceXML_Contenu, nullptr, 0, nullptr);
}

IDocumentXML* piGetXMLDoc(const wchar_t* pszTexte) { return CComposanteGGL::s_piGetXMLDoc(pszTexte); }

void* CComposanteGGL::s_piGetIMainIMG() {
    _CXErrorModule60 clErreur;
    return pInterrogeVersionne(IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE, IMainIMG::kVERSION, IMainIMG::kNOM, &clErreur);
}

IContenuJSON* CComposanteGGL::s_piGetContenuJSONCache() {
    std::lock_guard<std::mutex> verrou(gmtxServices);
    return gpiContenuJSON;
}

IGestionnaireXML* CComposanteGGL::s_piGetGestionXMLCache() {
    std::lock_guard<std::mutex> verrou(gmtxServices);
    return gpiGestionXML;
}

// ---------------------------------------------------------------------------
// Conversions

void CComposanteGGL::s_GetChaineXml(INoeudXML* piNoeud, CXYString<char>& sOut, CXError* pclErreur) {
    sOut = CXYString<char>();
    if (!piNoeud) return;
    IDocumentXML* piDoc = s_piGetXMLDoc(nullptr);
    if (!piDoc) return;
    piDoc->bSetEncodage("UTF-8");
    if (piDoc->vbAjouteRacine(piNoeud, nullptr)) {
        CContenuXMLSortie<CXYString<char>> clSortie(&sOut);
        piDoc->vbGetContenuXML_ISortie(&clSortie, IDocumentXML::eOptionSortie_SansDeclaration, pclErreur);
    }
    piDoc->ReleaseRef();
}

void CComposanteGGL::s_Liste2ChaineRC(CXmlObjectListe* pclListe, CXYString<wchar_t>& sOut) {
    sOut = CXYString<wchar_t>();
    if (!pclListe) return;
    const int nNb = pclListe->nGetNbElement();
    for (int i = 0; i < nNb; ++i) {
        CXmlObject* pclElement = pclListe->pclGetElement(i);
        if (!pclElement) continue;
        CXYString<wchar_t> sTexte;
        _CXErrorModule60 clErreur;
        if (!pclElement->vbGet(sTexte, clErreur)) continue;
        // The separator goes before every element but the list's first,
        // even when the first could not be read.
        if (i != 0) sOut.nConcat(L"\r\n", 2);
        if (!sTexte.bEstVide()) sOut.nConcat(sTexte);
    }
}

void CComposanteGGL::s_ChaineRC2Liste(const CXYString<wchar_t>& sTexte, CXmlObjectListe* pclListe,
                                      PFN_CREATION_XML pfnFabrique, eTypePropXML eType) {
    const int nLong = sTexte.nGetLength();
    if (nLong == 0 || !pclListe || !pfnFabrique) return;
    const wchar_t* psz = sTexte.pszGet();
    int nDebut = 0;
    for (;;) {
        int nFin = nDebut;
        while (nFin + 1 < nLong && !(psz[nFin] == L'\r' && psz[nFin + 1] == L'\n')) ++nFin;
        const bool bDernier = nFin + 1 >= nLong;
        if (bDernier) nFin = nLong;
        CXmlObject* pclElement = pfnFabrique(nullptr, eType, nullptr, nullptr);
        if (pclElement) {
            CXYString<wchar_t> sMorceau;
            sMorceau.nAffecteConversion(psz + nDebut, nFin - nDebut);
            _CXErrorModule60 clErreur;
            pclElement->vbSet(sMorceau.pszGet(), clErreur);
            pclListe->Ajoute(pclElement);
        }
        if (bDernier) break;
        nDebut = nFin + 2;
    }
}

void CComposanteGGL::s_CWString2CTString(const CXYString<wchar_t>& sSource, CTString& sCible) {
    sCible = sSource.pszGet();
}

IKLTableau* CComposanteGGL::s_pclAlloueTableauVMVide(IVM* piVM, CXError* pclErreur, ITypeDescription*) {
    if (!piVM) return nullptr;
    IKLTableau* piTableau = piVM->piNouveauTableau(0);
    if (!piTableau) return nullptr;
    // The arrays of the module hold objects of the module's types.
    if (!piTableau->bAlloueElements(ANYTYPE_KLMOSA, 0, piVM, pclErreur)) {
        piTableau->dwRelease();
        return nullptr;
    }
    return piTableau;
}

void CComposanteGGL::s_AddNamespaceAttributes(INoeudXML* piNoeud) {
    if (!piNoeud) return;
    static const char* const kapszNamespaces[][2] = {
        {"xmlns", "http://www.w3.org/2005/Atom"},
        {"xmlns:gd", "http://schemas.google.com/g/2005"},
        {"xmlns:gCal", "http://schemas.google.com/gCal/2005"},
        {"xmlns:openSearch", "http://a9.com/-/spec/opensearchrss/1.0/"},
        {"xmlns:gContact", "http://schemas.google.com/contact/2008"},
        {"xmlns:exif", "http://schemas.google.com/photos/exif/2007"},
        {"xmlns:gphoto", "http://schemas.google.com/photos/2007"},
        {"xmlns:media", "http://search.yahoo.com/mrss/"},
    };
    for (const auto& ns : kapszNamespaces) piNoeud->vbSetAttribut(ns[0], ns[1]);
}

bool CComposanteGGL::s_bMEMOIMG2BIN(CKLMemoImage* pclMemo, CKLBIN& clOctets, CXError* pclErreur,
                                    CXYString<char>* psMime) {
    if (!pclMemo) return false;
    if (pclMemo->dwGetFlags() & CKLMemoImage::FLAG_DONNEES) {
        clOctets = *pclMemo->pclGetBinDataEx();
        return bDonneMime(clOctets.pGetData(), static_cast<size_t>(clOctets.nGetSize()), pclMemo->pszGetNomImage(),
                          psMime, pclErreur);
    }
    const wchar_t* pszNom = pclMemo->pszGetNomImage();
    if (!pszNom || !*pszNom) return true;
    // The file must exist: it is opened for reading only, never created.
    CDiskFile clFichier;
    if (!clFichier.bOpen(pszNom, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                         IXStream::eFLAG_NONE, nullptr)) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_FICHIER_IMAGE, pszNom);
        return false;
    }
    const int64_t nTaille = clFichier.oGetSize();
    if (nTaille < 0 || nTaille > 0x7FFFFEFF) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_TAILLE_IMAGE, pszNom);
        return false;
    }
    std::vector<unsigned char> tabOctets(static_cast<size_t>(nTaille));
    uint32_t nLu = 0;
    if (nTaille > 0 && (!clFichier.bRead(tabOctets.data(), static_cast<uint32_t>(nTaille), &nLu) || nLu != nTaille)) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_TAILLE_IMAGE, pszNom);
        return false;
    }
    clFichier.Close();
    clOctets.nAssign(tabOctets.data(), static_cast<int>(tabOctets.size()));
    return bDonneMime(tabOctets.data(), tabOctets.size(), pszNom, psMime, pclErreur);
}

// ---------------------------------------------------------------------------
// Identifications handed to compiled code

void CComposanteGGL::s_EnregistreInterface(IInterfGGLCnx* piCnx) {
    if (!piCnx) return;
    std::lock_guard<std::mutex> verrou(gmtxInterfaces);
    rsetInterfaces().insert(piCnx);
}

void CComposanteGGL::s_RetireInterface(IInterfGGLCnx* piCnx) {
    std::lock_guard<std::mutex> verrou(gmtxInterfaces);
    rsetInterfaces().erase(piCnx);
}

bool CComposanteGGL::s_bInterfaceEnregistree(const void* pAdresse) {
    std::lock_guard<std::mutex> verrou(gmtxInterfaces);
    return rsetInterfaces().count(pAdresse) != 0;
}

// ---------------------------------------------------------------------------
// Language functions

void CComposanteGGL::s_EnregistreTypeXML(PFN_XMLOBJETGGL pfn) {
    if (!pfn) return;
    std::lock_guard<std::mutex> verrou(gmtxTypes);
    auto& v = rtabTypesXML();
    if (std::find(v.begin(), v.end(), pfn) == v.end()) v.push_back(pfn);
}

void CComposanteGGL::s_RetireTypeXML(PFN_XMLOBJETGGL pfn) {
    std::lock_guard<std::mutex> verrou(gmtxTypes);
    auto& v = rtabTypesXML();
    v.erase(std::remove(v.begin(), v.end(), pfn), v.end());
}

CXYString<char> CComposanteGGL::GglVersXML(const CAny* pclValeur) {
    CXYString<char> sResultat;
    CXmlObject* pclXml = nullptr;
    if (pclValeur && !pclValeur->bIsNull() && pclValeur->nGetTypeCode() == ANYTYPE_KLMOSA) {
        IObjetBase* piObjet = nullptr;
        std::memcpy(&piObjet, pclValeur->pbyGetValeur(), sizeof piObjet);
        if (piObjet) {
            std::vector<PFN_XMLOBJETGGL> tabTypes;
            {
                std::lock_guard<std::mutex> verrou(gmtxTypes);
                tabTypes = rtabTypesXML();
            }
            for (PFN_XMLOBJETGGL pfn : tabTypes)
                if ((pclXml = pfn(piObjet)) != nullptr) break;
        }
    }
    if (!pclXml) {
        RaiseError(&gstMyModuleInfo60, GGLERR_PARAMETRE, 1);
        return CXYString<char>();
    }
    s_GetChaineXml(pclXml->piGetNoeud(), sResultat, pclGetError());
    return sResultat;
}

namespace {
CXYString<wchar_t> sTexteDeValeur(const CAny* p) {
    CXYString<wchar_t> s;
    if (p && !p->bIsNull() && p->nGetTypeCode() == ANYTYPE_KLDSTRW) p->__nFillString(s, nullptr);
    return s;
}
void PoseTexte(CAny& clResultat, const CXYString<wchar_t>& s) {
    clResultat.__SetType(ANYTYPE_KLDSTRW);
    clResultat.SetValue(&s);
}
void PoseBooleen(CAny& clResultat, bool b) {
    clResultat.__SetType(ANYTYPE_KLBOOL);
    const int32_t n = b ? 1 : 0;
    clResultat.SetValue(&n);
}
}  // namespace

CAny CComposanteGGL::__AppelInterfaceGGL__(long nInterface, int nOperation, const CAny* pclPremier,
                                           const CAny* pclSecond) {
    CAny clResultat;
    if (nInterface == 0 || nOperation < 0 || nOperation > 5) return clResultat;
    // Only an identification the module handed out and still holds is
    // called; the reference taken here keeps it alive during the call.
    IInterfGGLCnx* piCnx = nullptr;
    {
        std::lock_guard<std::mutex> verrou(gmtxInterfaces);
        const void* pAdresse = reinterpret_cast<const void*>(static_cast<intptr_t>(nInterface));
        if (rsetInterfaces().count(pAdresse) == 0) return clResultat;
        piCnx = const_cast<IInterfGGLCnx*>(static_cast<const IInterfGGLCnx*>(pAdresse));
        piCnx->vAddRef();
    }
    switch (nOperation) {
        case 0: PoseTexte(clResultat, piCnx->sGetClientID()); break;
        case 1: PoseTexte(clResultat, piCnx->sGetClientSecret()); break;
        case 2: PoseBooleen(clResultat, piCnx->bGetParNavigateur()); break;
        case 3: PoseTexte(clResultat, piCnx->sGetURLLogin()); break;
        case 4:
            PoseBooleen(clResultat, piCnx->bProcessRedirectionHTTP(sTexteDeValeur(pclPremier), sTexteDeValeur(pclSecond),
                                                                    pclGetError()));
            break;
        case 5: PoseTexte(clResultat, piCnx->sGetURLRedirection()); break;
    }
    piCnx->vRelease();
    return clResultat;
}
