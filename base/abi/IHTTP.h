// The virtual machine's HTTP service "HTTP" (interface 105 of component 10,
// version 5, compatible since 1), as modules obtain it from the library shop
// through its versioned query. Each query hands out a service of its own;
// the caller gives it back through Release.
//
// The service is used by position: each operation sits at exactly its slot
// (counted from 0, the six version slots of IStdVersion first); the
// HTTPReservedN fillers keep the positions and are never called.
//
// Every operation but Release answers false, null or nothing unless the
// service gives it more.
//
// Slots the product leaves open, chosen here once:
// - slot 8 is the request by address: the address, then the request's other
//   arguments, all empty or 0 for a plain GET;
// - the errors-to-ignore setting (slot 16) is what callers give as "39"
//   before a request by address;
// - method codes of the request by address (slot 8): 0 the default (GET,
//   or POST when data is given), 2 POST, 3 GET; authentication code 16:
//   basic (user and password), sending no credentials of its own when both
//   are empty;
// - the request record (slot 26) carries the connectors' method codes:
//   0 the default (POST when the record has a body, else GET), 1 GET,
//   2 POST, 3 PUT, 4 DELETE, 6 PATCH;
// - slot 23 begins a request for a virtual machine, slot 24 makes an empty
//   counted header set;
// - slot 11 sets an option of the service (the replication client gives 3:
//   answers are kept whole, the stand-in has nothing else to set);
// - slots 17, 18 and 19 are the plain request (GET), the request with a
//   binary content (POST) and the request of a multipart form (POST), each
//   with extra header lines; slot 20 names the file that the body of the
//   next of those requests also goes to.
#pragma once
#include "base/abi/VMServices.h"

class CAny;
class CParametresHTTPRequete;
class CXError;
class IEntetesHTTP;
class IFormulaireHTTP;
class IVM;

class IHTTP : public IStdVersion {
public:
    // Kinds of result of the last request (slot 9).
    enum EResultat : int {
        eRESULTAT_ENTETES_TEXTE = 1,  // the status line and headers, wide text (type 16)
        eRESULTAT_CORPS = 2,        // the answer's body, binary (type 28)
        eRESULTAT_STATUT = 3,       // the HTTP status, 4-byte integer (type 8)
        eRESULTAT_ENTETES = 6,      // the answer's header block, 8-bit text (type 19)
        eRESULTAT_TYPE_CONTENU = 7, // the answer's content type, wide text (type 16)
    };
    // Kinds of result of the last SOAP call (slot 12) and of its fault
    // details (slot 13), chosen here once.
    enum eSOAPResultat : int {
        eSOAPRESULTAT_REPONSE = 1,  // the answer: its bytes (type 28) with option 1, else its text (16)
        eSOAPRESULTAT_STATUT = 2,   // the HTTP status (type 8)
    };
    enum eSOAPErreur : int {
        eSOAPERREUR_CODE = 1,    // the fault's code
        eSOAPERREUR_TEXTE = 2,   // the fault's text
        eSOAPERREUR_DETAIL = 3,  // the content of the fault's detail, as XML
    };
    enum EMethode : int { eMETHODE_DEFAUT = 0, eMETHODE_POST = 2, eMETHODE_GET = 3 };
    enum EAuthentification : int { eAUTH_AUCUNE = 0, eAUTH_BASIQUE = 16 };

    // 6: gives the service back.
    virtual void Release() = 0;
    // 7: the error of the last operation that failed (owned by the service,
    // valid until its next operation).
    virtual CXError* pclGetDerniereErreur() { return nullptr; }
    // 8: sends a request to pszAdresse and waits for the answer. pbyDonnees
    // (nTailleDonnees bytes) is the body sent, pszTypeContenu its content
    // type, pszEntetes extra header lines ("Name: value", separated by line
    // breaks); null or 0 for none. True when an answer was received,
    // whatever its status.
    virtual int bRequeteAdresse(const wchar_t* pszAdresse, const unsigned char* pbyDonnees, unsigned nTailleDonnees,
                                const wchar_t* pszTypeContenu, const wchar_t* pszEntetes, int eMethode,
                                int eAuthentification, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse) {
        return 0;
    }
    // 9: a result of the last request (EResultat) into *pclResultat; false
    // when there was no answer or the kind is unknown.
    virtual int bGetResultat(CAny* pclResultat, int eResultat) { return 0; }
    // 10: sends a SOAP envelope (8-bit text value, UTF-8) to pszAdresse; the
    // third argument is the SOAP action (may be empty).
    virtual int bSoapExecute(const wchar_t* pszAdresse, const CAny& clEnveloppe, const wchar_t* pszAction) {
        return 0;
    }
    // 11: an option of the service for the following requests.
    virtual void SetOption(int nOption) {}
    // 12: a result of the last SOAP call by kind (eSOAPResultat) and option.
    virtual int bSoapDonneResultat(CAny& clResultat, int eResultat, int nOption) { return 0; }
    // 13: a fault detail of the last SOAP call by kind (eSOAPErreur), as a
    // wide-text value; false when the answer holds no such detail.
    virtual int bSoapErreur(int eErreur, CAny& clTexte) { return 0; }
    // 14: a SOAP header (name, text value, namespace, flag) for the next
    // SOAP call only.
    virtual int bSoapAjouteEntete(const wchar_t* pszNom, const wchar_t* pszValeur, const wchar_t* pszNamespace,
                                  int nOption) {
        return 0;
    }
    virtual void HTTPReserved15() {}
    // 16: the errors to ignore in the following requests (certificate
    // checks and the like; the service's own bits).
    virtual void SetIgnoreErreur(int nIgnoreErreur) {}
    // 17: GET of pszAdresse with the extra header lines pszEntetes (lines
    // ended by CR LF, may be empty); the three integers are 0. True when an
    // answer was received, whatever its status.
    virtual int bRequete(const wchar_t* pszAdresse, int nReserve1, const wchar_t* pszEntetes, int nReserve2,
                         int nReserve3) {
        return 0;
    }
    // 18: POST of the content (a binary or 8-bit value; null for none) with
    // its content type (empty for none) and the extra header lines.
    virtual int bRequeteContenu(const wchar_t* pszAdresse, int nReserve1, const wchar_t* pszEntetes,
                                const CAny* pclContenu, const wchar_t* pszTypeContenu, int nReserve2, int nReserve3) {
        return 0;
    }
    // 19: POST of a multipart form (IFormulaireHTTP, still owned by the
    // caller) with the extra header lines; the integers are 0, 0, 0 and 2.
    virtual int bRequeteFormulaire(const wchar_t* pszAdresse, int nReserve1, const wchar_t* pszEntetes,
                                   IFormulaireHTTP* piFormulaire, int nReserve2, int nReserve3, int nReserve4,
                                   int nMode) {
        return 0;
    }
    // 20: the file that the body of the next answer (slots 17 to 19) is
    // also written to (created or replaced); null or empty for none. The
    // setting serves one request. True when it was taken.
    virtual int bSetFichierTelechargement(const wchar_t* pszChemin) { return 0; }
    virtual void HTTPReserved21() {}
    // 22: the time-out of the following requests in milliseconds (-1 the
    // service's default).
    virtual void SetTimeOut(int nTimeOut) {}
    // 23: begins a request made for that virtual machine (the second
    // argument is 0).
    virtual void vDebutRequete(IVM* piVM, int nReserve) {}
    // 24: a new, empty header set holding one reference for the caller.
    virtual IEntetesHTTP* piNouvellesEntetes() { return nullptr; }
    virtual void HTTPReserved25() {}
    // 26: sends a request described by a record (the second argument is 0)
    // with the calling virtual machine; true when an answer was received.
    virtual int bExecuteRequete(CParametresHTTPRequete& clRequete, int nReserve, IVM* piVM) { return 0; }

protected:
    ~IHTTP() = default;
};
