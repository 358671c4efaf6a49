// Computes an XML Signature (W3C XML-Signature) for an xmlSignature object
// with xmlsec1 and its OpenSSL back end, and puts it in the place of a node
// of a libxml2 document. It only signs. Stateless: static operations only.
#pragma once
#include <vector>

struct _xmlNode;
struct _xmlSecDSigCtx;
struct _xmlSecTransformKlass;
class CXError;
class CTableauKeyInfo;
class CXMLSignatureMosa;
class CXMLSignatureInformationCleX509Mosa;
class CXMLSignatureReferenceMosa;
class CXMLSignatureTransformationMosa;

// The count of signings under way: xmlsec1 is initialised by the first and
// shut down by the last (under CWrapperOpenSSL::ms_Critical).
class CXMLSecInitialiser {
public:
    static int ms_dwCount;
    // Counts of the library's initialisations and shutdowns, for the tests.
    static int ms_nInitialisations;
    static int ms_nArrets;
    static bool s_bDebut();
    static void s_Fin();
};

class CXMLSignatureManager {
public:
    // The signature element, which has taken the node's place; null on
    // failure (40116 with the step as system text, or the check's or the
    // key loading's message), the document as it was.
    static _xmlNode* Sign(CXMLSignatureMosa* pclSignature, _xmlNode* pNoeud, CXError* pclErreur);

    // The xmlsec1 transforms of the language's values, or null.
    static const _xmlSecTransformKlass* __pstGetTransformIdFrom(int eTransform);
    static const _xmlSecTransformKlass* __pstGetTransformIdFromMethode(int eMethode);
    static const _xmlSecTransformKlass* __pstGetTransformIdFromHash(int eHash);

    static bool __bProcessKeyInfo(_xmlNode* pSignature, const CTableauKeyInfo& clInfos, CXError* pclErreur);
    static bool __bProcessKeyInfo(_xmlNode* pKeyInfo, const CXMLSignatureInformationCleX509Mosa* pclX509,
                                  CXError* pclErreur);
    static bool __bProcessReference(_xmlNode* pSignature, const std::vector<CXMLSignatureReferenceMosa*>& tab,
                                    CXError* pclErreur);
    static bool __bProcessTransform(_xmlNode* pReference, const std::vector<CXMLSignatureTransformationMosa*>& tab,
                                    CXError* pclErreur);
    static bool __bLoadKey(_xmlSecDSigCtx* pCtx, CXMLSignatureMosa* pclSignature, CXError* pclErreur);
};
