/*
 * Builds an unsigned signature template from a signature object, puts it into the document and has
 * xmlsec1 compute the digests and the signature value in it. Sign drives the whole path: check,
 * host service, library start, template, key information, references, key, replacement, signing.
 * The helpers return false on failure and take the caller's error object, which leaves the
 * cleaning up to Sign. The library's start count is shared by all threads and guarded by the
 * wrapper's mutex.
 */
#include "xml/signature/XMLSignatureManager.h"

#include <libxml/tree.h>
#include <xmlsec/app.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/openssl/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <string>

#include "base/abi/IKLCertificat.h"
#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/KLBIN.h"
#include "xml/signature/WrapperOpenSSL.h"
#include "xml/signature/XMLSignatureMosa.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

int CXMLSecInitialiser::ms_dwCount = 0;
int CXMLSecInitialiser::ms_nInitialisations = 0;
int CXMLSecInitialiser::ms_nArrets = 0;

namespace {

// Returns false in every case, so that a failing step can report and leave in one statement. A
// null error object is accepted.
bool bEchec(CXError* pclErreur, const wchar_t* pszEtape) {
    if (pclErreur) {
        pclErreur->SetUserError(&gstMyModuleInfo4, kSIG_ERR_SIGNATURE);
        pclErreur->SetSystemErrorMessage(pszEtape);
    }
    return false;
}

// The attributes that a "#value" reference may name.
const xmlChar* gpszIds[] = {BAD_CAST "id", BAD_CAST "Id", BAD_CAST "ID", nullptr};

}  // namespace

// The lock is held through the whole initialisation, so a second thread cannot see a count above
// zero before the library is ready. Each success must be matched by one s_Fin; a failure must not,
// since it has already taken its count back. The mutex is the one s_bInitWrapper uses, so it must
// not be held by the caller.
bool CXMLSecInitialiser::s_bDebut() {
    std::lock_guard<std::mutex> verrou(CWrapperOpenSSL::ms_Critical);
    if (ms_dwCount++ > 0) return true;
    // Counted before the first library call, so a start that fails is counted as well.
    ++ms_nInitialisations;
    if (xmlSecInit() < 0) return --ms_dwCount, false;
    if (xmlSecOpenSSLAppInit(nullptr) < 0) {
        // Each failure undoes just the steps already done, in reverse order, and the count returns
        // to 0 so that the next signing tries again.
        xmlSecShutdown();
        return --ms_dwCount, false;
    }
    if (xmlSecOpenSSLInit() < 0) {
        xmlSecOpenSSLAppShutdown();
        xmlSecShutdown();
        return --ms_dwCount, false;
    }
    return true;
}

void CXMLSecInitialiser::s_Fin() {
    std::lock_guard<std::mutex> verrou(CWrapperOpenSSL::ms_Critical);
    // With two signings under way the count goes 1, 2, then 1 here, which returns early, then 0,
    // which shuts the library down in the reverse order of s_bDebut.
    if (--ms_dwCount > 0) return;
    ++ms_nArrets;
    xmlSecOpenSSLShutdown();
    xmlSecOpenSSLAppShutdown();
    xmlSecShutdown();
}

const xmlSecTransformKlass* CXMLSignatureManager::__pstGetTransformIdFrom(int e) {
    switch (e) {
        case XMLSig::eEXC_C14N: return xmlSecTransformExclC14NId;
        case XMLSig::eEXC_C14N_COMMENTAIRES: return xmlSecTransformExclC14NWithCommentsId;
        case XMLSig::eC14N: return xmlSecTransformInclC14NId;
        case XMLSig::eC14N_COMMENTAIRES: return xmlSecTransformInclC14NWithCommentsId;
        case XMLSig::eC14N11: return xmlSecTransformInclC14N11Id;
        case XMLSig::eC14N11_COMMENTAIRES: return xmlSecTransformInclC14N11WithCommentsId;
        case XMLSig::eENVELOPPEE: return xmlSecTransformEnvelopedId;
        // Null makes the callers fail: Sign gets no template, and __bProcessTransform refuses the
        // reference.
        default: return nullptr;
    }
}

const xmlSecTransformKlass* CXMLSignatureManager::__pstGetTransformIdFromMethode(int e) {
    switch (e) {
        case XMLSig::eDSA_SHA1: return xmlSecOpenSSLTransformDsaSha1Id;
        case XMLSig::eRSA_SHA1: return xmlSecOpenSSLTransformRsaSha1Id;
        case XMLSig::eRSA_SHA256: return xmlSecOpenSSLTransformRsaSha256Id;
        default: return nullptr;
    }
}

const xmlSecTransformKlass* CXMLSignatureManager::__pstGetTransformIdFromHash(int e) {
    switch (e) {
        case eHASH_MD5: return xmlSecOpenSSLTransformMd5Id;
        case eHASH_SHA256: return xmlSecOpenSSLTransformSha256Id;
        case eHASH_SHA384: return xmlSecOpenSSLTransformSha384Id;
        case eHASH_SHA512: return xmlSecOpenSSLTransformSha512Id;
        case eHASH_RIPEMD160: return xmlSecOpenSSLTransformRipemd160Id;
        // SHA-1 and every unlisted value end here. bCheck refuses unlisted hashes before Sign
        // reaches this point, so a new hash needs a case in both places.
        default: return xmlSecOpenSSLTransformSha1Id;
    }
}

bool CXMLSignatureManager::__bProcessKeyInfo(xmlNodePtr pKeyInfo, const CXMLSignatureInformationCleX509Mosa* pcl,
                                             CXError* pclErreur) {
    // Each information object gets its own X509Data element. The children added below are empty
    // placeholders, which xmlsec1 fills at signing from the certificate that came with the key.
    xmlNodePtr pX509 = xmlSecTmplKeyInfoAddX509Data(pKeyInfo);
    if (!pX509) return bEchec(pclErreur, L"Failed to add key info.");
    if (pcl->m_bEmetteur && !xmlSecTmplX509DataAddIssuerSerial(pX509)) return bEchec(pclErreur, L"Failed to add key info.");
    if (pcl->m_bNomSujet && !xmlSecTmplX509DataAddSubjectName(pX509)) return bEchec(pclErreur, L"Failed to add key info.");
    if (pcl->m_bCertificat && !xmlSecTmplX509DataAddCertificate(pX509)) return bEchec(pclErreur, L"Failed to add key info.");
    return true;
}

bool CXMLSignatureManager::__bProcessKeyInfo(xmlNodePtr pSignature, const CTableauKeyInfo& clInfos,
                                             CXError* pclErreur) {
    const int n = clInfos.nGetNbElement();
    // KeyInfo is optional in an XML signature, so an empty array adds no element at all.
    if (n == 0) return true;
    xmlNodePtr pKeyInfo = xmlSecTmplSignatureEnsureKeyInfo(pSignature, nullptr);
    if (!pKeyInfo) return bEchec(pclErreur, L"Failed to add key info.");
    for (int i = 0; i < n; ++i) {
        CXMLSignatureInformationCleX509Mosa* pcl = clInfos.GetKeyInfoAt(i);
        if (pcl && pcl->vpiGetX509() && !__bProcessKeyInfo(pKeyInfo, pcl->vpiGetX509(), pclErreur)) return false;
    }
    return true;
}

bool CXMLSignatureManager::__bProcessTransform(xmlNodePtr pReference,
                                               const std::vector<CXMLSignatureTransformationMosa*>& tab,
                                               CXError* pclErreur) {
    // The order of the vector is kept, and it matters: each transform works on the output of the
    // one before it.
    for (const CXMLSignatureTransformationMosa* pcl : tab) {
        const xmlSecTransformKlass* pst = __pstGetTransformIdFrom(pcl->m_eType);
        if (!pst || !xmlSecTmplReferenceAddTransform(pReference, pst))
            return bEchec(pclErreur, L"Failed to add enveloped transform to reference.");
    }
    return true;
}

bool CXMLSignatureManager::__bProcessReference(xmlNodePtr pSignature,
                                               const std::vector<CXMLSignatureReferenceMosa*>& tab,
                                               CXError* pclErreur) {
    for (const CXMLSignatureReferenceMosa* pcl : tab) {
        xmlNodePtr pReference = xmlSecTmplSignatureAddReference(pSignature, __pstGetTransformIdFromHash(pcl->m_eHash),
                                                                nullptr, BAD_CAST pcl->m_sURI.c_str(), nullptr);
        if (!pReference) return bEchec(pclErreur, L"Failed to add reference to signature template.");
        if (!__bProcessTransform(pReference, pcl->m_clTransformations.tab(), pclErreur)) return false;
    }
    return true;
}

bool CXMLSignatureManager::__bLoadKey(xmlSecDSigCtxPtr pCtx, CXMLSignatureMosa* pclSignature, CXError* pclErreur) {
    // The key value is either an object that yields a certificate or, failing that, something
    // convertible to a file path. Both branches give the key to pCtx, which frees it when the
    // context is destroyed.
    if (IKLCertificat* piCertificat = pclSignature->piGetKeyCertificat()) {
        // The certificate with its private key, as PKCS#12 with an empty
        // password.
        CKLBIN clPKCS12;
        const bool bExporte = piCertificat->vbExportePKCS12(&clPKCS12, L"", 0, pclErreur);
        // Released before the result is tested, so that the reference is given back on both
        // outcomes.
        piCertificat->Release();
        if (!bExporte) return false;
        pCtx->signKey = xmlSecOpenSSLAppKeyLoadMemory(clPKCS12.pGetData(), static_cast<xmlSecSize>(clPKCS12.nGetSize()),
                                                      xmlSecKeyDataFormatPkcs12, "", nullptr, nullptr);
    } else {
        CKLBIN clFichier;
        const CXYString<wchar_t> sChemin = pclSignature->csGetFichierCle();
        if (!CDiskFile::bChargeFichier(clFichier, sChemin.pszGet() ? sChemin.pszGet() : L"", pclErreur)) return false;
        // The format is passed on by a plain cast, so the values of eKeyFormat must stay equal to
        // those of xmlSecKeyDataFormat. The password is used in this branch only.
        pCtx->signKey = xmlSecOpenSSLAppKeyLoadMemory(
            clFichier.pGetData(), static_cast<xmlSecSize>(clFichier.nGetSize()),
            static_cast<xmlSecKeyDataFormat>(pclSignature->eGetFormatFichierCle()),
            pclSignature->m_sMotDePasseCle.c_str(), nullptr, nullptr);
    }
    if (!pCtx->signKey) return bEchec(pclErreur, L"Failed to load private pem key.");
    return true;
}

xmlNodePtr CXMLSignatureManager::Sign(CXMLSignatureMosa* pclSignature, xmlNodePtr pNoeud, CXError* pclErreur) {
    // These refusals set no error. The document is needed because the template is created in it
    // and takes the node's place there.
    if (!pclSignature || !pNoeud || !pNoeud->doc) return nullptr;
    // The description is checked before anything is acquired, so an invalid one costs neither the
    // service nor a library start.
    if (!pclSignature->bCheck(0, pclErreur) || !CWrapperOpenSSL::s_bInitWrapper(pclErreur)) return nullptr;
    if (!CXMLSecInitialiser::s_bDebut()) {
        bEchec(pclErreur, L"Failed to create signature context.");
        return nullptr;
    }
    // The end of the signing, whatever way it leaves.
    struct CFin {
        ~CFin() { CXMLSecInitialiser::s_Fin(); }
    } clFin;

    xmlNodePtr pResultat = nullptr;
    const xmlSecTransformKlass* pstC14N = __pstGetTransformIdFrom(pclSignature->m_eNormalisation);
    const xmlSecTransformKlass* pstMethode = __pstGetTransformIdFromMethode(pclSignature->m_eMethode);
    // bCheck tests only upper limits for these two values. One that is within the limit but has no
    // transform is stopped here.
    xmlNodePtr pModele = pstC14N && pstMethode ? xmlSecTmplSignatureCreateNsPref(pNoeud->doc, pstC14N, pstMethode, nullptr, BAD_CAST "ds")
                             : nullptr;
    if (!pModele) {
        bEchec(pclErreur, L"Failed to create signature template");
        return nullptr;
    }
    xmlSecDSigCtxPtr pCtx = nullptr;
    if (__bProcessKeyInfo(pModele, pclSignature->m_clInformationCle, pclErreur) &&
        __bProcessReference(pModele, pclSignature->m_clReferences.tab(), pclErreur)) {
        // No keys manager is given: the signing key can only be the one that __bLoadKey puts in
        // the context.
        pCtx = xmlSecDSigCtxCreate(nullptr);
        if (!pCtx) bEchec(pclErreur, L"Failed to create signature context.");
    }
    if (pCtx && __bLoadKey(pCtx, pclSignature, pclErreur)) {
        // The template must be in the document before signing, since same-document references and
        // the enveloped transform are resolved from its position. The replaced node is detached
        // but not freed: on success it is left to the caller.
        xmlReplaceNode(pNoeud, pModele);
        // libxml2 finds a "#value" target only among registered IDs, and without a DTD these
        // attributes are not registered by parsing.
        xmlSecAddIDs(pModele->doc, xmlDocGetRootElement(pModele->doc), gpszIds);
        if (xmlSecDSigCtxSign(pCtx, pModele) < 0) {
            // Puts the original node back where it was; the template, now detached, is freed
            // below.
            xmlReplaceNode(pModele, pNoeud);
            bEchec(pclErreur, L"Signature failed.");
        } else {
            pResultat = pModele;
        }
    }
    if (pCtx) xmlSecDSigCtxDestroy(pCtx);
    if (!pResultat) {
        xmlUnlinkNode(pModele);
        xmlFreeNode(pModele);
    }
    return pResultat;
}
