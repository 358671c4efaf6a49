// The language's XML signature types: xmlSignature (algorithms, key and its
// password, references, key information), xmlSignatureRéférence (a signed
// URI with its digest and transformations), xmlSignatureTransformation and
// xmlSignatureInformationCléX509 (the X.509 data to publish). XMLSigne puts
// the computed signature in the place of a node (XMLSignatureManager.h);
// the web-service request keeps signatures per target (CCheminXPathASigner).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "base/containers/BaseTableauKL.h"
#include "base/objects/ObjetComposanteT.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

class CCtxInfo;
class CXError;
class CXMLNoeudMosa;
class IKLCertificat;
class ITypeDescription;

namespace XMLSig {
enum eTransformType : int32_t {
    eTRANSFORM_AUCUNE = 0,
    eEXC_C14N = 1,
    eEXC_C14N_COMMENTAIRES = 2,
    eC14N = 3,
    eC14N_COMMENTAIRES = 4,
    eC14N11 = 5,
    eC14N11_COMMENTAIRES = 6,
    eENVELOPPEE = 7,
};
enum eSignatureMethod : int32_t { eMETHODE_AUCUNE = 0, eDSA_SHA1 = 1, eRSA_SHA1 = 2, eRSA_SHA256 = 3 };
// The key data formats of xmlsec1, same numbers.
enum eKeyFormat : int32_t {
    eCLE_INCONNU = 0,
    eCLE_BINAIRE = 1,
    eCLE_PEM = 2,
    eCLE_DER = 3,
    eCLE_PKCS8_PEM = 4,
    eCLE_PKCS8_DER = 5,
    eCLE_PKCS12 = 6,
};
}  // namespace XMLSig

// The language's hash numbers that a reference takes as digest.
enum eHashAlgorithm : int32_t {
    eHASH_MD5 = 0,
    eHASH_SHA1 = 16,
    eHASH_SHA256 = 17,
    eHASH_SHA384 = 18,
    eHASH_SHA512 = 19,
    eHASH_RIPEMD160 = 33,
};

// The messages of invalid settings, and of the signature library's failures.
inline constexpr unsigned kSIG_ERR_SIGNATURE = 40116;       // a step of xmlsec1 failed (system text: the step)
inline constexpr unsigned kSIG_ERR_TRANSFORMATION = 40117;  // a transformation type above 7
inline constexpr unsigned kSIG_ERR_HASH = 40118;            // a digest outside 0, 16, 17, 18, 19, 33
inline constexpr unsigned kSIG_ERR_URI = 40119;             // a reference without URI where one is required
inline constexpr unsigned kSIG_ERR_NORMALISATION = 40120;   // a canonicalization above 6
inline constexpr unsigned kSIG_ERR_METHODE = 40121;         // a signature method above 3
inline constexpr unsigned kSIG_ERR_CLE = 40122;             // a key file type above 6, or key information of another type

// A language collection over counted objects of one class T, held by its
// owner. Elements are checked against T's type description; positions
// outside the collection are refused without change (0x80000001, message
// 40025 with the position + 1). The collection lives in its owner and
// counts on the owner's behalf: a reference on the collection is one on the
// owner, so the language never holds a collection whose owner is gone.
template <class T>
class CTObjetCollectionMOSA final : public IObjetCollection, public IObjetCollectionModifiable {
public:
    explicit CTObjetCollectionMOSA(CObjetComposante* pclProprietaire) : m_pclProprietaire(pclProprietaire) {}
    ~CTObjetCollectionMOSA() { SupprimeTout(); }
    CTObjetCollectionMOSA(const CTObjetCollectionMOSA&) = delete;
    CTObjetCollectionMOSA& operator=(const CTObjetCollectionMOSA&) = delete;

    int vAddRef() override { return m_pclProprietaire->vAddRef(); }
    int vRelease() override { return m_pclProprietaire->vRelease(); }

    // ---- IObjetCollection ----
    int vnGetNbElementCollection(CCtxInfo*, CXError*) override { return static_cast<int>(m_tab.size()); }
    IObjetBase* vpiGetElementCollection(int n, CCtxInfo*, CXError*) override {
        if (n < 0 || n >= static_cast<int>(m_tab.size())) return nullptr;
        return m_tab[static_cast<size_t>(n)]->vpiGetObjetBase();
    }
    IObjetCollectionModifiable* vpiGetIObjetCollectionModifiable() override {
        vAddRef();
        return this;
    }

    // ---- IObjetCollectionModifiable ----
    int veAjouteElementCollection(IObjetBase* piObjet, int& nNb, CCtxInfo*, CXError* pclErreur) override;
    int veAjouteElementCollectionVide(int& nNb, CCtxInfo* pclCtx, CXError* pclErreur) override;
    int veInsereElementCollection(int n, IObjetBase* piObjet, CCtxInfo*, CXError* pclErreur) override;
    int veInsereElementCollectionVide(int n, CCtxInfo* pclCtx, CXError* pclErreur) override;
    int veSupprimeElementCollection(int n, CCtxInfo*, CXError* pclErreur) override;
    int veSupprimeToutElementCollection(CCtxInfo*, CXError*) override {
        SupprimeTout();
        return 0;
    }
    int veEchangeElementCollection(int a, int b, CCtxInfo*, CXError* pclErreur) override;
    int veDeplaceElementCollection(int nDe, int nVers, CCtxInfo*, CXError* pclErreur) override;

    // ---- For the owner ----
    const std::vector<T*>& tab() const { return m_tab; }
    // Takes a reference of its own on the element.
    void Ajoute(T* pcl) {
        pcl->vAddRef();
        m_tab.push_back(pcl);
    }
    void SupprimeTout() {
        std::vector<T*> tab;
        tab.swap(m_tab);
        for (T* pcl : tab) pcl->vRelease();
    }
    // The T behind a language object, or null.
    static T* s_pclDepuis(IObjetBase* piObjet);

private:
    bool _bPosition(int n, int nMax, CXError* pclErreur) const;
    CObjetComposante* m_pclProprietaire;
    std::vector<T*> m_tab;
};

class CXMLSignatureTransformationMosa final : public CObjetComposanteT<CXMLSignatureTransformationMosa> {
public:
    static ITypeDescription* ms_piType;
    static CXMLSignatureTransformationMosa* s_pclCreeObjet(CCtxInfo*, CXError*) {
        return new CXMLSignatureTransformationMosa();
    }
    int vnGetTypeAccesseur() override { return 0; }
    void RAZObjet(CCtxInfo*, CXError*) { m_eType = XMLSig::eTRANSFORM_AUCUNE; }
    void CopieObjet(CCtxInfo*, CXError*, const CXMLSignatureTransformationMosa* pclSource) {
        if (pclSource) m_eType = pclSource->m_eType;
    }
    int32_t m_eType = XMLSig::eTRANSFORM_AUCUNE;

private:
    CXMLSignatureTransformationMosa() : CObjetComposanteT(1) {}
};

class CXMLSignatureReferenceMosa final : public CObjetComposanteT<CXMLSignatureReferenceMosa> {
public:
    static ITypeDescription* ms_piType;
    static CXMLSignatureReferenceMosa* s_pclCreeObjet(CCtxInfo*, CXError*) { return new CXMLSignatureReferenceMosa(); }
    int vnGetTypeAccesseur() override { return 0; }
    void RAZObjet(CCtxInfo*, CXError*);
    // The digest and the URI; new copies of the source's transformations.
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CXMLSignatureReferenceMosa* pclSource);

    int32_t m_eHash = eHASH_SHA1;
    std::string m_sURI;
    CTObjetCollectionMOSA<CXMLSignatureTransformationMosa> m_clTransformations{this};

private:
    CXMLSignatureReferenceMosa() : CObjetComposanteT(1) {}
};

class CXMLSignatureInformationCleX509Mosa;

class CXMLSignatureInformationCleBase : public CObjetComposante {
public:
    int veGetFamille() override { return 5; }
    int vnGetTypeAccesseur() override { return 0; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }
    virtual CXMLSignatureInformationCleBase* vpclGetClone() = 0;
    virtual CXMLSignatureInformationCleX509Mosa* vpiGetX509() { return nullptr; }
    virtual bool vbCheck() { return true; }

protected:
    CXMLSignatureInformationCleBase() : CObjetComposante(1) {}
};

class CXMLSignatureInformationCleX509Mosa final : public CXMLSignatureInformationCleBase {
public:
    static ITypeDescription* ms_piType;
    static CXMLSignatureInformationCleX509Mosa* s_pclCreeObjet(CCtxInfo*, CXError*) {
        return new CXMLSignatureInformationCleX509Mosa();
    }
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    CXMLSignatureInformationCleBase* vpclGetClone() override;
    CXMLSignatureInformationCleX509Mosa* vpiGetX509() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void* vpGetObjetC() override { return this; }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    void RAZObjet(CCtxInfo*, CXError*) { m_bEmetteur = m_bNomSujet = m_bCertificat = 0; }
    void CopieObjet(CCtxInfo*, CXError*, const CXMLSignatureInformationCleX509Mosa* pclSource);

    int32_t m_bEmetteur = 0;
    int32_t m_bNomSujet = 0;
    int32_t m_bCertificat = 0;
};

// The key information of a signature: a language array of values, meant to
// hold xmlSignatureInformationCléX509 objects.
class CTableauKeyInfo {
public:
    static constexpr uint16_t kTYPE_ELEMENT = 111;
    CTableauKeyInfo() : m_clTableau(kTYPE_ELEMENT) {}
    // An empty growable array from the virtual machine.
    bool bAlloue(IVM* piVM, CXError* pclErreur) { return m_clTableau.bAlloue(0, 1, piVM, pclErreur); }
    int nGetNbElement() const;
    // The X.509 information object at the index (no reference added), or null.
    CXMLSignatureInformationCleX509Mosa* GetKeyInfoAt(int n) const;
    // First failure: 40122 for an element that is not X.509 information.
    bool bCheck(CXError* pclErreur) const;
    CBaseTableauKL& rclGetTableau() { return m_clTableau; }
    const CBaseTableauKL& rclGetTableau() const { return m_clTableau; }

private:
    CBaseTableauKL m_clTableau;
};

class CXMLSignatureMosa final : public CObjetComposanteT<CXMLSignatureMosa> {
public:
    static ITypeDescription* ms_piType;
    // A new signature with an empty key-information array made by the
    // context's virtual machine; null when the array cannot be made.
    static CXMLSignatureMosa* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);
    static CXMLSignatureMosa* s_pclCreeObjet(IVM* piVM, CXError* pclErreur);

    int vnGetTypeAccesseur() override { return 0; }
    void RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur);
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CXMLSignatureMosa* pclSource);

    // The checks of the settings, first failure wins (40117 to 40122);
    // bURIRequise asks every reference for a URI.
    bool bCheck(int bURIRequise, CXError* pclErreur) const;
    // XMLSigne: the node is replaced by the computed signature, which the
    // language node then designates. False for a null node (error untouched).
    bool bXMLSigne(CXMLNoeudMosa* pclNoeud, CXError* pclErreur);

    // The certificate interface of the key (one reference), or null.
    IKLCertificat* piGetKeyCertificat() const;
    // The key as text (empty when it converts to none).
    CXYString<wchar_t> csGetFichierCle() const;
    // The format to load the key file with: the key file type, else from
    // the file name's extension (.pem: PEM, .p12 and .pfx: PKCS#12).
    XMLSig::eKeyFormat eGetFormatFichierCle() const;

    int32_t m_eNormalisation = XMLSig::eTRANSFORM_AUCUNE;
    int32_t m_eMethode = XMLSig::eMETHODE_AUCUNE;
    CAny m_clCle;
    int32_t m_eTypeFichierCle = XMLSig::eCLE_INCONNU;
    std::string m_sMotDePasseCle;
    CTObjetCollectionMOSA<CXMLSignatureReferenceMosa> m_clReferences{this};
    CTableauKeyInfo m_clInformationCle;

private:
    CXMLSignatureMosa() : CObjetComposanteT(1) {}
    IVM* m_piVM = nullptr;
};

// A signing target of a web-service request: the XPath (UTF-8) of the
// element that the signature replaces in the generated message, and the
// signature (one reference held).
class CCheminXPathASigner {
public:
    CCheminXPathASigner(const std::string& sXPath, CXMLSignatureMosa* pclSignature);
    CCheminXPathASigner(const CCheminXPathASigner& cl);
    CCheminXPathASigner& operator=(const CCheminXPathASigner&) = delete;
    virtual ~CCheminXPathASigner();
    const std::string& sGetXPath() const { return m_sXPath; }
    CXMLSignatureMosa* pclGetSignature() const { return m_pclSignature; }

private:
    std::string m_sXPath;
    CXMLSignatureMosa* m_pclSignature;
};

// The same with the language node found for the path in the generated
// message (one reference held), null until the request code finds it.
class CXMLNoeudASigner : public CCheminXPathASigner {
public:
    explicit CXMLNoeudASigner(const CCheminXPathASigner& cl) : CCheminXPathASigner(cl) {}
    CXMLNoeudASigner(const CXMLNoeudASigner& cl);
    ~CXMLNoeudASigner() override;
    // Takes a reference on the node.
    void SetNoeud(CXMLNoeudMosa* pclNoeud);
    CXMLNoeudMosa* pclGetNoeud() const { return m_pclNoeud; }

private:
    CXMLNoeudMosa* m_pclNoeud = nullptr;
};
