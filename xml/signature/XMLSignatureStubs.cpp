// The language's entries into xmlSignature, xmlSignatureRéférence,
// xmlSignatureTransformation and xmlSignatureInformationCléX509: types,
// constructors, copies, resets, properties, collections and XMLSigne.
#include <cstdint>
#include <cstring>
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/signature/XMLSignatureMosa.h"

// Turns calls from the language into reads and writes on the C++ signature objects. An entry
// receives the object as an untyped pointer, casts it back to its class and works on the public
// fields directly; arguments arrive as an array of slots, and values leave through the call
// context. Property setters store what they are given without judging it, so an impossible
// algorithm number stays in the object until CXMLSignatureMosa::bCheck or the signing refuses it.
// Collections and the key-information array are handed out live, with a reference the receiver
// must release.
class IObjetCollection;

namespace {

// Type numbers given to nRenvoieValeur together with an address. The number must match what the
// address points to: an int for kBOOLEEN and kENTIER, a CXYString<char> for kTEXTE_ANSI, a CAny
// for kANY and an IKLTableau* for kTABLEAU.
constexpr int kBOOLEEN = 1, kENTIER = 8, kTEXTE_ANSI = 19, kANY = 31, kTABLEAU = 112;

// These four casts start from void*, so nothing is checked and no base offset is adjusted. The
// pointer must be the address of the object as its own class; the address of one of its interfaces
// would be misread.
CXMLSignatureMosa* pclSig(void* p) { return static_cast<CXMLSignatureMosa*>(p); }
CXMLSignatureReferenceMosa* pclRef(void* p) { return static_cast<CXMLSignatureReferenceMosa*>(p); }
CXMLSignatureTransformationMosa* pclTr(void* p) { return static_cast<CXMLSignatureTransformationMosa*>(p); }
CXMLSignatureInformationCleX509Mosa* pclX509(void* p) { return static_cast<CXMLSignatureInformationCleX509Mosa*>(p); }

// The slot is a plain byte address, so the value is copied with memcpy rather than read through an
// int pointer that might be misaligned. A missing argument gives 0, which means "none" for an
// algorithm but eHASH_MD5 for a digest.
int nArg(unsigned char** ppArgs) {
    int n = 0;
    if (ppArgs && ppArgs[0]) std::memcpy(&n, ppArgs[0], sizeof n);
    return n;
}
// The slot is the address of the string object itself, with no further pointer between. A missing
// argument and a string without buffer both give the empty string, because building a std::string
// from a null pointer is undefined.
std::string sArgAnsi(unsigned char** ppArgs) {
    const auto* ps = ppArgs && ppArgs[0] ? reinterpret_cast<const CXYString<char>*>(ppArgs[0]) : nullptr;
    return ps && ps->pszGet() ? ps->pszGet() : "";
}
// Without a context the result is dropped. Booleans also pass through here as an int holding 0 or
// 1, with kBOOLEEN as the type.
void RenvoieEntier(int n, CCtxInfo* pclCtx, int nType = kENTIER) {
    if (pclCtx) pclCtx->nRenvoieValeur(&n, nType);
}
// The text goes through c_str(), so a string containing a zero byte is returned only up to that
// byte.
void RenvoieAnsi(const std::string& s, CCtxInfo* pclCtx) {
    CXYString<char> cl(s.c_str());
    if (pclCtx) pclCtx->nRenvoieValeur(&cl, kTEXTE_ANSI);
}

}  // namespace

extern "C" {

// ---- xmlSignature ----
ITypeDescription** KLL_CXMLSignatureMosa_T(ITypeDescription* piType) {
    // Stores the description for the whole class and returns the address of the static, not its
    // value: a later write through that address changes the type that every object of the class
    // sees.
    CXMLSignatureMosa::ms_piType = piType;
    return &CXMLSignatureMosa::ms_piType;
}
IObjetComposante* KLL_CXMLSignatureMosa_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    // This creation can fail, since a signature needs its key-information array from the virtual
    // machine; hence the null test that the three other classes do without.
    CXMLSignatureMosa* pcl = CXMLSignatureMosa::s_pclCreeObjet(pclCtx, pclErreur);
    return pcl ? pcl->pGetIObjetComposante() : nullptr;
}
void KLL_CXMLSignatureMosa_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclSig(pObjet)->CopieObjet(pclCtx, pclErreur, pclSig(pSource));
}
void KLL_CXMLSignatureMosa_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclSig(pObjet)->RAZObjet(pclCtx, pclErreur);
}
void KLL_CXMLSignatureMosa_G_AlgorithmeNormalisation(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclSig(pObjet)->m_eNormalisation, pclCtx);
}
void KLL_CXMLSignatureMosa_S_AlgorithmeNormalisation(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    // The field is a plain int32_t, so a number outside the enumeration fits. 7 is stored here and
    // refused later by bCheck with 40120.
    pclSig(pObjet)->m_eNormalisation = nArg(ppArgs);
}
void KLL_CXMLSignatureMosa_G_AlgorithmeSignature(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclSig(pObjet)->m_eMethode, pclCtx);
}
void KLL_CXMLSignatureMosa_S_AlgorithmeSignature(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    // Stored unchecked like the canonicalization: 4 is kept and makes bCheck fail with 40121.
    pclSig(pObjet)->m_eMethode = nArg(ppArgs);
}
void KLL_CXMLSignatureMosa_G_Key(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    // A local copy is passed, so the address given to the context is never that of the signature's
    // own key.
    CAny a = pclSig(pObjet)->m_clCle;
    if (pclCtx) pclCtx->nRenvoieValeur(&a, kANY);
}
// Any value, kept with its type.
void KLL_CXMLSignatureMosa_S_Key(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    // The slot points to a CAny, which is either text naming a key file or a certificate object;
    // the type it carries decides how the key is loaded. A missing argument empties the key.
    pclSig(pObjet)->m_clCle = ppArgs && ppArgs[0] ? *reinterpret_cast<const CAny*>(ppArgs[0]) : CAny();
}
void KLL_CXMLSignatureMosa_G_TypeFichierCle(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclSig(pObjet)->m_eTypeFichierCle, pclCtx);
}
void KLL_CXMLSignatureMosa_S_TypeFichierCle(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    // 0 leaves the format to the extension of the key file's name. Another value wins over the
    // extension, and one above 6 is refused by bCheck with 40122.
    pclSig(pObjet)->m_eTypeFichierCle = nArg(ppArgs);
}
void KLL_CXMLSignatureMosa_G_MotDePasseCle(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieAnsi(pclSig(pObjet)->m_sMotDePasseCle, pclCtx);
}
void KLL_CXMLSignatureMosa_S_MotDePasseCle(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclSig(pObjet)->m_sMotDePasseCle = sArgAnsi(ppArgs);
}
// The key-information array itself, with a reference.
void KLL_CXMLSignatureMosa_G_InformationCle(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    // The script receives the signature's own array, so elements it adds afterwards are seen by
    // the signing.
    IKLTableau* pi = pclSig(pObjet)->m_clInformationCle.rclGetTableau().piGetIKLTableauAddRef();
    if (!pi) return;
    // The reference taken above leaves with the value. Without a context or a virtual machine
    // nobody receives it, and the release below must give it back or the array would never be
    // freed.
    if (pclCtx && pclCtx->piGetVM()) {
        pclCtx->nRenvoieValeur(&pi, kTABLEAU);
        return;
    }
    pi->dwRelease();
}
// The array receives a copy of the given array's content.
void KLL_CXMLSignatureMosa_S_InformationCle(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    // One more indirection than for text: the slot holds the address of a variable that contains
    // the array pointer.
    IKLTableau* piSource = ppArgs && ppArgs[0] ? *reinterpret_cast<IKLTableau**>(ppArgs[0]) : nullptr;
    IKLTableau* pi = pclSig(pObjet)->m_clInformationCle.rclGetTableau().piGetIKLTableauSansRef();
    // Only the content changes, the array object stays the same, so a script that obtained it
    // earlier sees the new elements. With no source given the present content is kept, not
    // emptied.
    if (pi && piSource) pi->bCopie(piSource, 0, 0);
}
IObjetCollection* KLL_CXMLSignatureMosa_A_Reference(void* pObjet, CCtxInfo*, CXError*) {
    auto& cl = pclSig(pObjet)->m_clReferences;
    // The collection counts on its owner, so this reference keeps the whole signature alive until
    // the caller releases the collection.
    cl.vAddRef();
    return &cl;
}
void KLL_CXMLSignatureMosa_M_XMLSigne_S0(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    // Here the slot is the node itself, not the address of a pointer to it. A null slot goes on to
    // bXMLSigne, which returns false and leaves the error untouched.
    auto* pclNoeud = ppArgs ? static_cast<CXMLNoeudMosa*>(static_cast<void*>(ppArgs[0])) : nullptr;
    RenvoieEntier(pclSig(pObjet)->bXMLSigne(pclNoeud, pclErreur) ? 1 : 0, pclCtx, kBOOLEEN);
}

// ---- xmlSignatureInformationCléX509 ----
ITypeDescription** KLL_CXMLSignatureInformationCleX509Mosa_T(ITypeDescription* piType) {
    CXMLSignatureInformationCleX509Mosa::ms_piType = piType;
    return &CXMLSignatureInformationCleX509Mosa::ms_piType;
}
IObjetComposante* KLL_CXMLSignatureInformationCleX509Mosa_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    // No null test is needed: the creator is a plain new, which throws instead of returning null.
    return CXMLSignatureInformationCleX509Mosa::s_pclCreeObjet(pclCtx, pclErreur)->pGetIObjetComposante();
}
void KLL_CXMLSignatureInformationCleX509Mosa_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclX509(pObjet)->CopieObjet(pclCtx, pclErreur, pclX509(pSource));
}
void KLL_CXMLSignatureInformationCleX509Mosa_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclX509(pObjet)->RAZObjet(pclCtx, pclErreur);
}
void KLL_CXMLSignatureInformationCleX509Mosa_G_AvecEmetteur(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    // Normalised on reading too, because the field is a public int that C++ code can set to
    // another non-zero value.
    RenvoieEntier(pclX509(pObjet)->m_bEmetteur ? 1 : 0, pclCtx, kBOOLEEN);
}
void KLL_CXMLSignatureInformationCleX509Mosa_S_AvecEmetteur(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    // Any non-zero argument becomes 1, for example 5; a missing one switches the option off.
    pclX509(pObjet)->m_bEmetteur = nArg(ppArgs) ? 1 : 0;
}
void KLL_CXMLSignatureInformationCleX509Mosa_G_AvecNomSujet(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclX509(pObjet)->m_bNomSujet ? 1 : 0, pclCtx, kBOOLEEN);
}
void KLL_CXMLSignatureInformationCleX509Mosa_S_AvecNomSujet(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclX509(pObjet)->m_bNomSujet = nArg(ppArgs) ? 1 : 0;
}
void KLL_CXMLSignatureInformationCleX509Mosa_G_AvecCertificat(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclX509(pObjet)->m_bCertificat ? 1 : 0, pclCtx, kBOOLEEN);
}
void KLL_CXMLSignatureInformationCleX509Mosa_S_AvecCertificat(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclX509(pObjet)->m_bCertificat = nArg(ppArgs) ? 1 : 0;
}

// ---- xmlSignatureRéférence ----
ITypeDescription** KLL_CXMLSignatureReferenceMosa_T(ITypeDescription* piType) {
    CXMLSignatureReferenceMosa::ms_piType = piType;
    return &CXMLSignatureReferenceMosa::ms_piType;
}
IObjetComposante* KLL_CXMLSignatureReferenceMosa_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    return CXMLSignatureReferenceMosa::s_pclCreeObjet(pclCtx, pclErreur)->pGetIObjetComposante();
}
void KLL_CXMLSignatureReferenceMosa_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclRef(pObjet)->CopieObjet(pclCtx, pclErreur, pclRef(pSource));
}
void KLL_CXMLSignatureReferenceMosa_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclRef(pObjet)->RAZObjet(pclCtx, pclErreur);
}
void KLL_CXMLSignatureReferenceMosa_G_AlgorithmeHash(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclRef(pObjet)->m_eHash, pclCtx);
}
void KLL_CXMLSignatureReferenceMosa_S_AlgorithmeHash(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    // Kept as given. The accepted numbers have gaps, so 20 is stored here although bCheck refuses
    // it with 40118.
    pclRef(pObjet)->m_eHash = nArg(ppArgs);
}
void KLL_CXMLSignatureReferenceMosa_G_URI(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieAnsi(pclRef(pObjet)->m_sURI, pclCtx);
}
void KLL_CXMLSignatureReferenceMosa_S_URI(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    // An empty URI is a valid setting that signs the whole document; bCheck refuses it with 40119
    // only when its caller requires a URI.
    pclRef(pObjet)->m_sURI = sArgAnsi(ppArgs);
}
IObjetCollection* KLL_CXMLSignatureReferenceMosa_A_Transformation(void* pObjet, CCtxInfo*, CXError*) {
    auto& cl = pclRef(pObjet)->m_clTransformations;
    // Counted on the xmlSignatureRéférence object, which therefore outlives the language's use of
    // its transformations.
    cl.vAddRef();
    return &cl;
}

// ---- xmlSignatureTransformation ----
ITypeDescription** KLL_CXMLSignatureTransformationMosa_T(ITypeDescription* piType) {
    CXMLSignatureTransformationMosa::ms_piType = piType;
    return &CXMLSignatureTransformationMosa::ms_piType;
}
IObjetComposante* KLL_CXMLSignatureTransformationMosa_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    return CXMLSignatureTransformationMosa::s_pclCreeObjet(pclCtx, pclErreur)->pGetIObjetComposante();
}
void KLL_CXMLSignatureTransformationMosa_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    // A null source leaves the type unchanged: the cast keeps it null and CopieObjet tests it.
    pclTr(pObjet)->CopieObjet(pclCtx, pclErreur, pclTr(pSource));
}
void KLL_CXMLSignatureTransformationMosa_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclTr(pObjet)->RAZObjet(pclCtx, pclErreur);
}
void KLL_CXMLSignatureTransformationMosa_G_type(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    RenvoieEntier(pclTr(pObjet)->m_eType, pclCtx);
}
void KLL_CXMLSignatureTransformationMosa_S_type(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    // Above 7 bCheck answers 40117. The value 0 passes that check but makes the signing fail when
    // the transformation is added.
    pclTr(pObjet)->m_eType = nArg(ppArgs);
}

}  // extern "C"
