// The root of every web-service connection of the module: it owns the
// connection's own instance of the host's HTTP client service (asked for at
// the first request, released with the connection, never shared or copied)
// and turns XML-bound objects into language arrays. The OAuth connections
// and the SOAP connection derive from it.
#pragma once
#include <cstdint>

class CXError;
class CXmlObject;
class CXmlObjectListe;
class CXmlObjectMulti;
class IHTTP;
class IKLTableau;
class INoeudXML;
class ITypeDescription;
class IVM;
// The XML-bound framework's creation function (xml/lie/XmlObject.h), named
// here so that the connections' header stays light.
enum eTypePropXML : int32_t;
using PFN_CREATION_XML = CXmlObject* (*)(INoeudXML*, eTypePropXML, CXmlObjectMulti*, const char*);

class CConnexionWebService {
public:
    CConnexionWebService() = default;
    CConnexionWebService(const CConnexionWebService&) = delete;
    CConnexionWebService& operator=(const CConnexionWebService&) = delete;
    virtual ~CConnexionWebService();

    // The held service, or the one the module's host services give (kept,
    // null included); null with error 600033 when there is none.
    IHTTP* piGetCOM(CXError* pclErreur);

    // A hook for tracing the exchanges: does nothing here.
    void TraceCommunication(const wchar_t*, int) {}

protected:
    // A new language array holding the list's objects in list order (each
    // made to stand alone: no owner); an empty array for
    // no list. Null when the machine gives no array or one cannot be filled.
    // The list keeps its own references.
    static IKLTableau* _piCreateTableauFromListe(CXmlObjectListe* pclListe, ITypeDescription* piType, IVM* piVM,
                                                 CXError* pclErreur);
    // A new language array with one object per child element of the parent
    // (made by the creator, kind 0, no owner, no name), in document order.
    static IKLTableau* _piCreateTableauFromNode(IVM* piVM, CXError* pclErreur, INoeudXML* piParent,
                                                ITypeDescription* piType, PFN_CREATION_XML pfnCreation);

    IHTTP* m_piHTTP = nullptr;
};
