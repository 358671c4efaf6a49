// The connectors module's object (proxy 60): the object whose methods are
// the module's language functions, and the static services through which
// every class of the module reaches what lies outside it: the host's HTTP
// client, the JSON reader "ContenuJSON", the XML manager "GestionnaireXML"
// and the image module "MainIMG" (asked of the library shop), the
// conversions between CR LF lists and mapped XML lists, the serialisation of
// an XML node to UTF-8 text, the bytes and MIME type of an image memo, and
// the hidden call into an identification in progress.
#pragma once
#include <cstdint>

#include "base/component/KLL.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "xml/lie/XmlObject.h"

class CAuthTokenMOSA;
class CKLBIN;
class CKLMemoImage;
class COAuth2ParametresMOSA;
class COpenIDIdentiteMOSA;
class COpenIDParametresMOSA;
class IAppelMethode;
struct STResultatToken;
struct STTabAny;
class CTString;
class CXError;
class IContenuJSON;
class IDocumentXML;
class IElementJSON;
class IGestionnaireXML;
class IHTTP;
class IInterfGGLCnx;
class IKLTableau;
class IObjetBase;
class INoeudXML;
class ITypeDescription;
class IVM;

class CComposanteGGL : public CKLLibrary {
public:
    CComposanteGGL() = default;
    ~CComposanteGGL() override;

    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return 60; }

    // Asks the shop for the HTTP client; true only when the error object is
    // still free of error afterwards (no client: error 600033, false).
    int bFinInit() override;
    // Releases the HTTP client; the last module object alive also releases
    // the shared XML manager and JSON reader.
    void TermCompo() override;
    // The module publishes no language variables.
    void* pGetVariableAdresse(int) override { return nullptr; }

    IHTTP* piGetHTTP() const { return m_piHTTP; }

    // ---- Host services ----
    // "HTTP" (105 of module 10, version 5), one reference for the caller;
    // null with 600033 set when the shop left the error free.
    static IHTTP* s_piQueryIHTTP(CXError* pclErreur);
    // The root element of the UTF-8 JSON text, owned by the caller; null when
    // the reader is missing (the shop's error in pclErreur) or on a syntax
    // error. The reader is asked once, under a lock, and kept.
    static IElementJSON* s_piGetJSON(const char* pszTexte, CXError* pclErreur);
    // The document parsed from the text, or a new empty document for a null
    // or empty text; null when the XML manager is missing (nothing reported).
    static IDocumentXML* s_piGetXMLDoc(const wchar_t* pszTexte);
    // The same from a text already held: its buffer is handed to the
    // manager as it is (an answer of megabytes is not copied first).
    static IDocumentXML* s_piGetXMLDoc(const CXYString<wchar_t>& sTexte);
    // "MainIMG" (1 of module 25, version 2), one reference for the caller, or null.
    static void* s_piGetIMainIMG();
    // The cached services (tests): null until asked.
    static IContenuJSON* s_piGetContenuJSONCache();
    static IGestionnaireXML* s_piGetGestionXMLCache();
    // Module objects constructed and not yet destroyed.
    static int s_nNbObjet();
    // Gives back the shared JSON reader and XML manager when no counted
    // module object holds them (the module's last stop).
    static void s_LibereServicesOrphelins();

    // ---- Conversions ----
    // The node as UTF-8 XML text without declaration nor indentation; empty
    // for a null node or without an XML manager.
    static void s_GetChaineXml(INoeudXML* piNoeud, CXYString<char>& sOut, CXError* pclErreur);
    // The text values of the list's elements joined by CR LF (an element
    // whose value cannot be read is left out, separator included).
    static void s_Liste2ChaineRC(CXmlObjectListe* pclListe, CXYString<wchar_t>& sOut);
    // One new element per CR LF-separated piece of the text (empty pieces
    // included), made by the factory and appended to the list; nothing for
    // an empty text or without a list or a factory.
    static void s_ChaineRC2Liste(const CXYString<wchar_t>& sTexte, CXmlObjectListe* pclListe,
                                 PFN_CREATION_XML pfnFabrique, eTypePropXML eType);
    static void s_CWString2CTString(const CXYString<wchar_t>& sSource, CTString& sCible);
    // A new empty language array of the element type, or null.
    static IKLTableau* s_pclAlloueTableauVMVide(IVM* piVM, CXError* pclErreur, ITypeDescription* piType);
    // The eight namespace declarations of the Atom entries sent.
    static void s_AddNamespaceAttributes(INoeudXML* piNoeud);
    // The bytes of an image memo, and its MIME type when asked; false for a
    // null memo, or with 600008 (the file cannot be opened: it must exist)
    // or 600045 (its size cannot be read). When the MIME type is asked and
    // the image module is there, the module loads the picture: one it
    // refuses (corrupt, or past its size limits) is 600045 too.
    static bool s_bMEMOIMG2BIN(CKLMemoImage* pclMemo, CKLBIN& clOctets, CXError* pclErreur, CXYString<char>* psMime);

    // ---- Identifications handed to compiled code ----
    // __AppelInterfaceGGL__ accepts only the interfaces registered here,
    // while they are registered: the owner registers its interface before
    // handing its address out and withdraws it before releasing it.
    static void s_EnregistreInterface(IInterfGGLCnx* piCnx);
    static void s_RetireInterface(IInterfGGLCnx* piCnx);
    static bool s_bInterfaceEnregistree(const void* pAdresse);

    // ---- Language functions ----
    // The XML text of a mapped object of one of the ten mapped types; with
    // any other argument error 600048 (argument 1) and "".
    CXYString<char> GglVersXML(const CAny* pclValeur);
    // Operation 0 to 5 on a registered identification in progress; the empty
    // value for any other address or operation.
    CAny __AppelInterfaceGGL__(long nInterface, int nOperation, const CAny* pclPremier, const CAny* pclSecond);

    // ---- The identity functions (identity/FonctionsIdentite.cpp) ----
    // AuthIdentifie with OAuth 2 settings: a new token object, never null
    // (not valid when the identification failed), announced to the machine
    // as an orphan instance. The OpenID forms: an empty token. With a
    // procedure: nothing returned; the procedure gets the outcome (boolean,
    // AuthToken) once, the OpenID form never calls it.
    CAuthTokenMOSA* AuthIdentifie(COAuth2ParametresMOSA* pclParametres);
    CAuthTokenMOSA* AuthIdentifie(COpenIDParametresMOSA* pclParametres);
    void AuthIdentifie(COAuth2ParametresMOSA* pclParametres, IAppelMethode* piProcedure);
    void AuthIdentifie(COpenIDParametresMOSA* pclParametres, IAppelMethode* piProcedure);
    // A new empty identity: the token is not read.
    COpenIDIdentiteMOSA* OpenIDLitIdentite(CAuthTokenMOSA* pclToken);
    // Empty buffers; the three-argument forms accept only protocol version 2.
    CKLBIN AuthLogin(const CXYString<wchar_t>& s1, int n, const CXYString<wchar_t>& s2);
    CKLBIN AuthLogin(const CXYString<wchar_t>& s1, int n, const CXYString<wchar_t>& s2, const CXYString<wchar_t>& s3);
    CKLBIN AuthLogin(const CXYString<wchar_t>& s1, int n, const STTabAny& st);
    CKLBIN AuthLogin(const CXYString<wchar_t>& s1, int n, const STTabAny& st, const CXYString<wchar_t>& s2);
    CKLBIN AuthLogin(const CXYString<wchar_t>& s1, int n, const CXYString<wchar_t>& s2, const CXYString<wchar_t>& s3,
                     const CXYString<wchar_t>& s4);
    CKLBIN AuthLogin(const CXYString<wchar_t>& s1, int n, const STTabAny& st, const CXYString<wchar_t>& s2,
                     const CXYString<wchar_t>& s3);
    // Empty token buffers and the date and time of the call.
    STResultatToken AuthRecupereToken(const CKLBIN& cl, const CXYString<wchar_t>& s1, const CXYString<wchar_t>& s2, int n);
    STResultatToken AuthRecupereToken(const CKLBIN& cl, const CXYString<wchar_t>& s1, const CXYString<wchar_t>& s2, int n,
                                      const CXYString<wchar_t>& s3);
    STResultatToken AuthRecupereToken(const CKLBIN& cl, const CXYString<wchar_t>& s1, const CXYString<wchar_t>& s2, int n,
                                      const CXYString<wchar_t>& s3, const CXYString<wchar_t>& s4);
    STResultatToken AuthRenouvelleToken(const CKLBIN& cl, const CXYString<wchar_t>& s1, const CXYString<wchar_t>& s2, int n);
    STResultatToken AuthRenouvelleToken(const CKLBIN& cl, const CXYString<wchar_t>& s1, const CXYString<wchar_t>& s2,
                                        int n, const CXYString<wchar_t>& s3);
    STResultatToken AuthRenouvelleToken(const CKLBIN& cl, const CXYString<wchar_t>& s1, const CXYString<wchar_t>& s2,
                                        int n, const CXYString<wchar_t>& s3, const CXYString<wchar_t>& s4);
    // Null: no identity is read on this platform.
    COpenIDIdentiteMOSA* AuthRecupereIdentite(const CKLBIN& cl, int n, const CXYString<wchar_t>& s);
    COpenIDIdentiteMOSA* AuthRecupereIdentite(const CKLBIN& cl, int n, const STTabAny& st);
    COpenIDIdentiteMOSA* AuthRecupereIdentite(const CKLBIN& cl, int n, const CXYString<wchar_t>& s1,
                                              const CXYString<wchar_t>& s2);
    COpenIDIdentiteMOSA* AuthRecupereIdentite(const CKLBIN& cl, int n, const CXYString<wchar_t>& s1,
                                              const CXYString<wchar_t>& s2, const CXYString<wchar_t>& s3);
    // The machine of the current call (null outside a call).
    IVM* piGetVMAppel() const;

    // The ten mapped types GglVersXML accepts: each area that holds one
    // registers a recogniser that answers the object's mapped XML object
    // (null when the object is not of its type).
    using PFN_XMLOBJETGGL = CXmlObject* (*)(IObjetBase* piObjet);
    static void s_EnregistreTypeXML(PFN_XMLOBJETGGL pfn);
    static void s_RetireTypeXML(PFN_XMLOBJETGGL pfn);

private:
    IHTTP* m_piHTTP = nullptr;
    bool m_bCompte = false;
};

// The XML documents of the XML object framework and of the SOAP helpers.
IDocumentXML* piGetXMLDoc(const wchar_t* pszTexte);
