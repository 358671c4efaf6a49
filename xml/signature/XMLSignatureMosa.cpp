/*
 * Holds what the language sets for a signature: normalisation, method, key, references with their
 * transformations, and key information. The collections keep a counted reference on each element
 * they list. bXMLSigne passes the object to CXMLSignatureManager::Sign, which calls back bCheck
 * and then the key accessors, and finally makes the node object designate the new signature. The
 * signing targets at the end tie a signature to an XPath or a node and hold counted references on
 * them.
 */
#include "xml/signature/XMLSignatureMosa.h"

#include <algorithm>
#include <cctype>

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLCertificat.h"
#include "base/abi/IKLTableau.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/document/XMLNoeudErreurs.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/signature/XMLSignatureManager.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

ITypeDescription* CXMLSignatureMosa::ms_piType = nullptr;
ITypeDescription* CXMLSignatureReferenceMosa::ms_piType = nullptr;
ITypeDescription* CXMLSignatureTransformationMosa::ms_piType = nullptr;
ITypeDescription* CXMLSignatureInformationCleX509Mosa::ms_piType = nullptr;

namespace {
bool bErreur(CXError* pclErreur, unsigned nCode) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, nCode);
    return false;
}
}  // namespace

// ---- Collections ----

template <class T>
T* CTObjetCollectionMOSA<T>::s_pclDepuis(IObjetBase* piObjet) {
    // The component reference is released before returning, so the result is borrowed: it lives
    // only as long as the caller's object, and whoever stores it must add a reference.
    IObjetComposante* pi = piObjet ? piObjet->vpiGetIObjetComposante() : nullptr;
    if (!pi) return nullptr;
    T* pcl = T::ms_piType ? static_cast<T*>(pi->vpGetSafeObjetC(T::ms_piType)) : nullptr;
    pi->vRelease();
    return pcl;
}

template <class T>
bool CTObjetCollectionMOSA<T>::_bPosition(int n, int nMax, CXError* pclErreur) const {
    // nMax is inclusive. Insertions pass the size, so that adding at the end is allowed; the other
    // operations pass size - 1, which is -1 for an empty collection and refuses every position.
    // The message shows the position counted from 1: index 3 is reported as 4.
    if (n >= 0 && n <= nMax) return true;
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_POSITION, n + 1);
    return false;
}

template <class T>
int CTObjetCollectionMOSA<T>::veAjouteElementCollection(IObjetBase* piObjet, int& nNb, CCtxInfo* pclCtx,
                                                        CXError* pclErreur) {
    // Adding is an insertion at the end. nNb receives the new element's index, 0 for the first,
    // and is left untouched on failure.
    return veInsereElementCollection(static_cast<int>(m_tab.size()), piObjet, pclCtx, pclErreur) == 0
               ? (nNb = static_cast<int>(m_tab.size()) - 1, 0)
               : KV_E_ECHEC;
}

template <class T>
int CTObjetCollectionMOSA<T>::veInsereElementCollection(int n, IObjetBase* piObjet, CCtxInfo*, CXError* pclErreur) {
    T* pcl = s_pclDepuis(piObjet);
    if (!pcl) return KV_E_ECHEC;
    if (!_bPosition(n, static_cast<int>(m_tab.size()), pclErreur)) return KV_E_ECHEC;
    // The collection's own reference, given back by veSupprimeElementCollection.
    pcl->vAddRef();
    m_tab.insert(m_tab.begin() + n, pcl);
    return 0;
}

template <class T>
int CTObjetCollectionMOSA<T>::veAjouteElementCollectionVide(int& nNb, CCtxInfo* pclCtx, CXError* pclErreur) {
    T* pcl = T::s_pclCreeObjet(pclCtx, pclErreur);
    if (!pcl) return static_cast<int>(0x80000004u);
    nNb = static_cast<int>(m_tab.size());
    // No vAddRef here: the collection takes over the reference that the new object was created
    // with.
    m_tab.push_back(pcl);
    return 0;
}

template <class T>
int CTObjetCollectionMOSA<T>::veInsereElementCollectionVide(int n, CCtxInfo* pclCtx, CXError* pclErreur) {
    // The position is tested before the object is created, so a refusal has nothing to release.
    if (!_bPosition(n, static_cast<int>(m_tab.size()), pclErreur)) return KV_E_ECHEC;
    T* pcl = T::s_pclCreeObjet(pclCtx, pclErreur);
    if (!pcl) return static_cast<int>(0x80000004u);
    m_tab.insert(m_tab.begin() + n, pcl);
    return 0;
}

template <class T>
int CTObjetCollectionMOSA<T>::veSupprimeElementCollection(int n, CCtxInfo*, CXError* pclErreur) {
    if (!_bPosition(n, static_cast<int>(m_tab.size()) - 1, pclErreur)) return KV_E_ECHEC;
    T* pcl = m_tab[static_cast<size_t>(n)];
    // Taken out of the vector before the release, so that a destructor run by vRelease never meets
    // a collection still listing the dying element.
    m_tab.erase(m_tab.begin() + n);
    pcl->vRelease();
    return 0;
}

template <class T>
int CTObjetCollectionMOSA<T>::veEchangeElementCollection(int a, int b, CCtxInfo*, CXError* pclErreur) {
    const int nMax = static_cast<int>(m_tab.size()) - 1;
    if (!_bPosition(a, nMax, pclErreur) || !_bPosition(b, nMax, pclErreur)) return KV_E_ECHEC;
    std::swap(m_tab[static_cast<size_t>(a)], m_tab[static_cast<size_t>(b)]);
    return 0;
}

template <class T>
int CTObjetCollectionMOSA<T>::veDeplaceElementCollection(int nDe, int nVers, CCtxInfo*, CXError* pclErreur) {
    const int nMax = static_cast<int>(m_tab.size()) - 1;
    if (!_bPosition(nDe, nMax, pclErreur) || !_bPosition(nVers, nMax, pclErreur)) return KV_E_ECHEC;
    T* pcl = m_tab[static_cast<size_t>(nDe)];
    m_tab.erase(m_tab.begin() + nDe);
    // nVers is the final index, counted after the removal. Moving 0 to 2 in A B C D gives B C D,
    // then B C A D. The largest nVers equals the size after the removal, so the insertion is then
    // at the end. The reference moves with the pointer, and the count stays as it is.
    m_tab.insert(m_tab.begin() + nVers, pcl);
    return 0;
}

// The template's members are defined in this file only, so each element type needs its
// instantiation here for other files to link.
template class CTObjetCollectionMOSA<CXMLSignatureReferenceMosa>;
template class CTObjetCollectionMOSA<CXMLSignatureTransformationMosa>;

// ---- Transformation, reference, X.509 information ----

void CXMLSignatureReferenceMosa::RAZObjet(CCtxInfo*, CXError*) {
    m_eHash = eHASH_SHA1;
    m_clTransformations.SupprimeTout();
    m_sURI.clear();
}

void CXMLSignatureReferenceMosa::CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur,
                                            const CXMLSignatureReferenceMosa* pclSource) {
    // Copying onto itself must stop here: SupprimeTout would empty the source before the loop
    // reads it.
    if (!pclSource || pclSource == this) return;
    m_eHash = pclSource->m_eHash;
    m_sURI = pclSource->m_sURI;
    m_clTransformations.SupprimeTout();
    for (CXMLSignatureTransformationMosa* pclT : pclSource->m_clTransformations.tab()) {
        CXMLSignatureTransformationMosa* pcl = CXMLSignatureTransformationMosa::s_pclCreeObjet(pclCtx, pclErreur);
        pcl->CopieObjet(pclCtx, pclErreur, pclT);
        m_clTransformations.Ajoute(pcl);
        // Drops the creation reference; the one held by the collection remains. The copies are new
        // objects, so changing a transformation later does not touch the source.
        pcl->vRelease();
    }
}

CXMLSignatureInformationCleBase* CXMLSignatureInformationCleX509Mosa::vpclGetClone() {
    // The caller receives the creation reference of the clone. CopieObjet ignores its context and
    // error, so null is enough for both.
    auto* pcl = new CXMLSignatureInformationCleX509Mosa();
    pcl->CopieObjet(nullptr, nullptr, this);
    return pcl;
}

void CXMLSignatureInformationCleX509Mosa::CopieObjet(CCtxInfo*, CXError*,
                                                     const CXMLSignatureInformationCleX509Mosa* pclSource) {
    if (!pclSource) return;
    m_bEmetteur = pclSource->m_bEmetteur;
    m_bNomSujet = pclSource->m_bNomSujet;
    m_bCertificat = pclSource->m_bCertificat;
}

void CXMLSignatureInformationCleX509Mosa::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    // The type must be identical; a source of another type, or none, leaves the object unchanged
    // and reports nothing.
    if (piSource && piSource->vpiGetTypeReel() == ms_piType)
        CopieObjet(pclCtx, pclErreur, static_cast<CXMLSignatureInformationCleX509Mosa*>(piSource->vpGetObjetC()));
}

// ---- Key information ----

int CTableauKeyInfo::nGetNbElement() const {
    // The interface is borrowed, so it is not released here. A table without an array counts as
    // empty.
    const IKLTableau* pi = m_clTableau.piGetIKLTableauSansRef();
    return pi ? const_cast<IKLTableau*>(pi)->nGetNbElements() : 0;
}

CXMLSignatureInformationCleX509Mosa* CTableauKeyInfo::GetKeyInfoAt(int n) const {
    auto* pi = const_cast<IKLTableau*>(m_clTableau.piGetIKLTableauSansRef());
    if (!pi || n < 0 || n >= pi->nGetNbElements()) return nullptr;
    CAny clValeur;
    if (!pi->bGetElement(n, &clValeur, nullptr)) return nullptr;
    // The array can hold any value of the language; whatever is not a non-null object gives null,
    // which bCheck turns into kSIG_ERR_CLE.
    if (clValeur.nGetTypeCode() != ANYTYPE_KLMOSA || clValeur.bIsNull()) return nullptr;
    IObjetBase* piObjet = nullptr;
    clValeur.nFillBuffer(&piObjet);
    IObjetComposante* piComposante = piObjet ? piObjet->vpiGetIObjetComposante() : nullptr;
    if (!piComposante) return nullptr;
    auto* pcl = CXMLSignatureInformationCleX509Mosa::ms_piType
                    ? static_cast<CXMLSignatureInformationCleX509Mosa*>(
                          piComposante->vpGetSafeObjetC(CXMLSignatureInformationCleX509Mosa::ms_piType))
                    : nullptr;
    // The array keeps its own reference on the object.
    piComposante->vRelease();
    return pcl;
}

bool CTableauKeyInfo::bCheck(CXError* pclErreur) const {
    for (int i = 0; i < nGetNbElement(); ++i) {
        CXMLSignatureInformationCleX509Mosa* pcl = GetKeyInfoAt(i);
        if (!pcl) return bErreur(pclErreur, kSIG_ERR_CLE);
        if (!pcl->vbCheck()) return false;
    }
    return true;
}

// ---- Signature ----

CXMLSignatureMosa* CXMLSignatureMosa::s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur) {
    return s_pclCreeObjet(pclCtx ? pclCtx->piGetVM() : nullptr, pclErreur);
}

CXMLSignatureMosa* CXMLSignatureMosa::s_pclCreeObjet(IVM* piVM, CXError* pclErreur) {
    auto* pcl = new CXMLSignatureMosa();
    // Kept because RAZObjet allocates the key information array again and does not use its context
    // argument.
    pcl->m_piVM = piVM;
    if (!pcl->m_clInformationCle.bAlloue(piVM, pclErreur)) {
        pcl->vRelease();
        return nullptr;
    }
    return pcl;
}

void CXMLSignatureMosa::RAZObjet(CCtxInfo*, CXError* pclErreur) {
    m_eNormalisation = XMLSig::eTRANSFORM_AUCUNE;
    m_eMethode = XMLSig::eMETHODE_AUCUNE;
    m_eTypeFichierCle = XMLSig::eCLE_INCONNU;
    m_clCle = CAny();
    m_sMotDePasseCle.clear();
    m_clReferences.SupprimeTout();
    m_clInformationCle.bAlloue(m_piVM, pclErreur);
}

void CXMLSignatureMosa::CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CXMLSignatureMosa* pclSource) {
    // As for a reference, copying onto itself would clear the list that is about to be read.
    // m_piVM is not copied: the target stays with the VM it was created for.
    if (!pclSource || pclSource == this) return;
    m_eNormalisation = pclSource->m_eNormalisation;
    m_eMethode = pclSource->m_eMethode;
    m_clCle = pclSource->m_clCle;
    m_sMotDePasseCle = pclSource->m_sMotDePasseCle;
    m_eTypeFichierCle = pclSource->m_eTypeFichierCle;
    m_clReferences.SupprimeTout();
    for (CXMLSignatureReferenceMosa* pclR : pclSource->m_clReferences.tab()) {
        CXMLSignatureReferenceMosa* pcl = CXMLSignatureReferenceMosa::s_pclCreeObjet(pclCtx, pclErreur);
        pcl->CopieObjet(pclCtx, pclErreur, pclR);
        m_clReferences.Ajoute(pcl);
        pcl->vRelease();
    }
    m_clInformationCle.rclGetTableau() = pclSource->m_clInformationCle.rclGetTableau();
}

// Stops at the first error, so only one is reported. The key itself is not examined here; it is
// tried when __bLoadKey loads it.
bool CXMLSignatureMosa::bCheck(int bURIRequise, CXError* pclErreur) const {
    if (m_eNormalisation > XMLSig::eC14N11_COMMENTAIRES) return bErreur(pclErreur, kSIG_ERR_NORMALISATION);
    if (m_eMethode > XMLSig::eRSA_SHA256) return bErreur(pclErreur, kSIG_ERR_METHODE);
    if (m_eTypeFichierCle > XMLSig::eCLE_PKCS12) return bErreur(pclErreur, kSIG_ERR_CLE);
    for (const CXMLSignatureReferenceMosa* pclR : m_clReferences.tab()) {
        // Tested by list and not by an upper limit, because __pstGetTransformIdFromHash would
        // silently turn an unlisted value into SHA-1.
        switch (pclR->m_eHash) {
            case eHASH_MD5: case eHASH_SHA1: case eHASH_SHA256: case eHASH_SHA384: case eHASH_SHA512:
            case eHASH_RIPEMD160:
                break;
            default:
                return bErreur(pclErreur, kSIG_ERR_HASH);
        }
        // Sign passes 0, so a reference without a URI is accepted when signing.
        if (bURIRequise && pclR->m_sURI.empty()) return bErreur(pclErreur, kSIG_ERR_URI);
        for (const CXMLSignatureTransformationMosa* pclT : pclR->m_clTransformations.tab())
            if (pclT->m_eType > XMLSig::eENVELOPPEE) return bErreur(pclErreur, kSIG_ERR_TRANSFORMATION);
    }
    return m_clInformationCle.bCheck(pclErreur);
}

IKLCertificat* CXMLSignatureMosa::piGetKeyCertificat() const {
    if (m_clCle.wGetType() != ANYTYPE_KLMOSA) return nullptr;
    IObjetBase* piObjet = nullptr;
    m_clCle.nFillBuffer(&piObjet);
    // The caller releases the certificate, as __bLoadKey does. Null means that the key should be
    // read as a file path.
    return piObjet ? piObjet->vpiGetIKLCertificat() : nullptr;
}

CXYString<wchar_t> CXMLSignatureMosa::csGetFichierCle() const {
    CXYString<wchar_t> s;
    // A conversion result of 100 or more is treated as no path.
    if (m_clCle.__nFillString(s, nullptr) >= 100) return CXYString<wchar_t>();
    return s;
}

XMLSig::eKeyFormat CXMLSignatureMosa::eGetFormatFichierCle() const {
    // A format set explicitly wins; the extension is consulted only when it is unknown.
    if (m_eTypeFichierCle != XMLSig::eCLE_INCONNU) return static_cast<XMLSig::eKeyFormat>(m_eTypeFichierCle);
    const CXYString<wchar_t> s = csGetFichierCle();
    std::wstring sChemin = s.pszGet() ? s.pszGet() : L"";
    std::replace(sChemin.begin(), sChemin.end(), L'\\', L'/');
    const size_t nNom = sChemin.rfind(L'/');
    // The name is cut off first so that a dot in a folder is not taken for an extension.
    // "C:\cles.d\Ma.PFX" gives "Ma.PFX", then ".pfx", hence PKCS#12; "C:\cles.pem\ma" has no dot
    // in its name and stays unknown.
    const std::wstring sNom = nNom == std::wstring::npos ? sChemin : sChemin.substr(nNom + 1);
    const size_t nPoint = sNom.rfind(L'.');
    std::wstring sExtension = nPoint == std::wstring::npos ? L"" : sNom.substr(nPoint);
    for (wchar_t& c : sExtension) c = static_cast<wchar_t>(std::towlower(c));
    if (sExtension == L".pem") return XMLSig::eCLE_PEM;
    if (sExtension == L".p12" || sExtension == L".pfx") return XMLSig::eCLE_PKCS12;
    return XMLSig::eCLE_INCONNU;
}

bool CXMLSignatureMosa::bXMLSigne(CXMLNoeudMosa* pclNoeud, CXError* pclErreur) {
    if (!pclNoeud) return false;
    xmlNodePtr pNoeud = pclNoeud->pstGetStructureXML(pclErreur);
    if (!pNoeud) return false;
    // Nothing is changed in the node object until the signature exists: on failure it still
    // designates its node, which Sign has left in place.
    xmlNodePtr pSignature = CXMLSignatureManager::Sign(this, pNoeud, pclErreur);
    if (!pSignature) return false;
    // The language node now designates the signature; the replaced node,
    // out of the document, is freed with the node object's old link.
    pclNoeud->SetStructureXML(pSignature);
    return true;
}

// ---- Signing targets ----

CCheminXPathASigner::CCheminXPathASigner(const std::string& sXPath, CXMLSignatureMosa* pclSignature)
    : m_sXPath(sXPath), m_pclSignature(pclSignature) {
    if (m_pclSignature) m_pclSignature->vAddRef();
}

CCheminXPathASigner::CCheminXPathASigner(const CCheminXPathASigner& cl)
    : m_sXPath(cl.m_sXPath), m_pclSignature(cl.m_pclSignature) {
    // Each copy holds its own reference, since each destructor releases one.
    if (m_pclSignature) m_pclSignature->vAddRef();
}

CCheminXPathASigner::~CCheminXPathASigner() {
    if (m_pclSignature) m_pclSignature->vRelease();
}

// The base copy takes care of the signature's reference; only the node's is added here.
CXMLNoeudASigner::CXMLNoeudASigner(const CXMLNoeudASigner& cl) : CCheminXPathASigner(cl), m_pclNoeud(cl.m_pclNoeud) {
    if (m_pclNoeud) m_pclNoeud->vAddRef();
}

CXMLNoeudASigner::~CXMLNoeudASigner() {
    if (m_pclNoeud) m_pclNoeud->vRelease();
}

void CXMLNoeudASigner::SetNoeud(CXMLNoeudMosa* pclNoeud) {
    // The new node is referenced before the old one is released. If both are the same node with a
    // count of 1, the count goes to 2 and back to 1; the other way round it would reach 0 and the
    // node would be destroyed before being stored.
    if (pclNoeud) pclNoeud->vAddRef();
    if (m_pclNoeud) m_pclNoeud->vRelease();
    m_pclNoeud = pclNoeud;
}
