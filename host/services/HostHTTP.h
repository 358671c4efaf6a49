// The stand-in for the virtual machine's HTTP service "HTTP" (IHTTP,
// base/abi/IHTTP.h): real HTTP/1.1 through libcurl, inside the host only.
// Built: the last error (slot 7), the request by address (8), the results
// of the last request (9), the SOAP call of an envelope (10) with its
// results (12), fault details (13) and headers (14), the errors-to-ignore
// setting (16) and the time-out (22), all recorded for tests, the begin of
// a request (23, counted in the journal), new header sets (24), and the
// request described by a record (26: the record's method codes 0 default,
// 1 GET, 2 POST, 3 PUT, 4 DELETE, 6 PATCH). Result kind 1 is the header
// block as a wide text. Basic authentication goes only with a user or a
// password. The option (11, recorded), the plain, content and form
// requests (17 to 19, GET, POST, POST of multipart/form-data) and the
// download file (20: the bodies of their answers also go to that file)
// serve the replication client; the forms are "FormulaireHTTP" below.
//
// Tests never reach the network: only addresses on 127.0.0.1 are sent, no
// proxy is used and redirects are not followed; the published schema
// addresses that modules ask for (XML Schema, the xml: attributes, SOAP 1.1
// encoding) are answered from small fixture schemas without any request.
//
// Results are written with the host's own copy of the value code, their
// texts and binary buffers coming from the host's string allocator, the
// same one the modules use.
#pragma once
#include <string>
#include <vector>

class IFormulaireHTTP;
class IHTTP;
class IInterfaceCOM;

namespace kvhost {

// Error codes of the service (user codes of the error of slot 7).
enum : int {
    VMERR_HTTP_ADRESSE_REFUSEE = 1101,  // not an http(s) address on 127.0.0.1
    VMERR_HTTP_TRANSPORT = 1102,        // no answer (connection, time-out...)
    VMERR_HTTP_SANS_REPONSE = 1103,     // a result asked before any answer
    VMERR_HTTP_NON_DISPONIBLE = 1104,   // a kind of result the stand-in does not offer
    VMERR_HTTP_SOAP_ENVELOPPE = 1105,   // SOAP: no envelope text, a header without a name
    VMERR_HTTP_SANS_FAUTE = 1106,       // SOAP: the answer has no fault or no such part of it
    // ---- Bounded bodies ----
    VMERR_HTTP_CORPS_TROP_GRAND = 1107,  // the body exceeds the bound set by SetTailleMaxCorpsHTTP
    VMERR_HTTP_FORMULAIRE = 1108,        // a form without a name, an unreadable file, a foreign form
    VMERR_HTTP_FICHIER = 1109,           // the download file cannot be written
};

// A SOAP header added by slot 14.
struct CEnteteSoap {
    std::wstring sNom, sValeur, sNamespace;
    int nOption = 0;
};
// A SOAP call of slot 10: the address, the envelope as given, the action.
struct CAppelSoap {
    std::wstring sAdresse;
    std::string sEnveloppe;
    std::wstring sAction;
};

// A new service, as each query of the library shop hands out (released
// through its slot 6).
IHTTP* piCreeServiceHTTP();
// A new multipart form ("FormulaireHTTP", proxy 1011 of component 10), as
// each query of the library shop hands out (released through its slot 8).
IFormulaireHTTP* piCreeFormulaireHTTP();
// The process's "InterfaceCOM" service (base/abi/IInterfaceCOM.h): header
// blocks of HTTP answers read into header sets.
IInterfaceCOM* piServiceInterfaceCOM();

// What the services were asked, for tests (all services of the process).
struct CJournalHTTP {
    std::vector<int> tabIgnoreErreur;    // values given to slot 16
    std::vector<std::wstring> tabAdresses;  // addresses of slots 8 and 26
    std::vector<int> tabTimeOut;         // values given to slot 22
    std::vector<CAppelSoap> tabSoap;     // calls of slot 10
    std::vector<CEnteteSoap> tabEntetesSoap;  // headers of slot 14
    std::vector<int> tabOptions;         // values given to slot 11
    int nServicesVivants = 0;
    int nFormulairesVivants = 0;         // forms not yet released
    int nDebuts = 0;                   
};
CJournalHTTP JournalHTTP();
// ---- Bounded bodies ----
// Bounds the bodies of the later answers of a service made by
// piCreeServiceHTTP (0: no bound, the default): an answer that announces a
// larger body is refused before its body is read, and one that does not
// announce it is stopped as soon as it goes past; either fails the request
// with VMERR_HTTP_CORPS_TROP_GRAND and keeps no body. False for a service
// made elsewhere.
bool SetTailleMaxCorpsHTTP(IHTTP* piService, size_t nOctets);
void EffaceJournalHTTP();

// The fixture schema answered for a published address (http or https), or
// null.
const char* pszSchemaPublie(const std::string& sAdresse);

}  // namespace kvhost
