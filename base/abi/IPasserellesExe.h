// The services that the GUI module's application object asks of the
// library shop for other modules: the OLE gate ("MainOLE", proxy 110 of
// component 13), the HTML-to-RTF converter ("ConvertisseurHtmlRtf", proxy 1
// of component 5), the database engine's manager ("NQManager", proxy 76
// of component 7) and the project service ("VMProjet"). The application
// object keeps the first two for its life and gives them back with Release;
// it asks the other two for each use.
// Slot orders chosen once, here, except the manager's 6, 23 and 24, which
// the groupware's initialisation fixes; the manager's 7 is the ODBC
// driver's, and 25 to 27 are placed by this system after 24.
#pragma once
#include <cstdint>

class CXError;
class INQContextExtended;
class IParametreExecution;
class IVM;
class IVMData;

// "MainOLE": held by the application object, released at its end.
class IMainOLE {
public:
    virtual void Release() = 0;  // slot 0

protected:
    ~IMainOLE() = default;
};

// "ConvertisseurHtmlRtf": held by the application object, released at its
// end; its conversions follow the release.
class IConvertisseurHtmlRtf {
public:
    virtual void Release() = 0;  // slot 0
    // ---- Rich text to plain text ----
    // 1: the plain text of an RTF text, written into pszTexte (nCapacite
    // characters, always terminated when nCapacite is above 0); answers the
    // length of the whole plain text, without terminator, so that a caller
    // whose buffer was too small asks again with length + 1. -1 when the
    // text cannot be converted.
    virtual int nRTFVersTexte(const wchar_t* pszRTF, wchar_t* pszTexte, int nCapacite) = 0;

protected:
    ~IConvertisseurHtmlRtf() = default;
};

// "NQManager": a new reference for each query.
class INQManager {
public:
    // 0: the manager's version; the dispatch switch exists above 15.
    virtual int nGetVersion() = 0;
    // 1: stops (1) or resumes (0) the engine's dispatch of user-interface
    // messages.
    virtual void DisableDispatchUIMessage(int bDisable) = 0;
    // 2: gives the reference back.
    virtual void Release() = 0;
    // 3: a new data context made from an existing one (kind 31: the
    // independent context of an internal window, with the machine that
    // runs its code, then 0); the caller holds the answer's reference.
    // Null, with the error filled, on failure.
    virtual INQContextExtended* piCreeContexte(INQContextExtended* piSource, int nGenre, IVM* piVM, int nZero,
                                               CXError* pclErreur) = 0;
    // ---- Database-server addresses (the groupware's initialisation) ----
    virtual void _vReserve4() {}
    virtual void _vReserve5() {}
    // 6: gives the reference back (the form the groupware calls).
    virtual void vLibere() {}
    // 7: hands the manager the virtual machine's data service (null
    // detaches it).
    virtual void vSetVMData(IVMData* /*piVMData*/) {}
    virtual void _vReserve8() {}
    virtual void _vReserve9() {}
    virtual void _vReserve10() {}
    virtual void _vReserve11() {}
    virtual void _vReserve12() {}
    virtual void _vReserve13() {}
    virtual void _vReserve14() {}
    virtual void _vReserve15() {}
    virtual void _vReserve16() {}
    virtual void _vReserve17() {}
    virtual void _vReserve18() {}
    virtual void _vReserve19() {}
    virtual void _vReserve20() {}
    virtual void _vReserve21() {}
    virtual void _vReserve22() {}
    // 23: splits a database-server address in the engine's syntax: *pbErreur
    // 0 when it parsed, then the user, password, server, port, database and
    // path (the fifth part). Each text is the manager's, given back through
    // 24 whatever the flag (null when the part is absent).
    virtual void vParseURL(const wchar_t* pszURL, int* pbErreur, wchar_t** ppszUtilisateur, wchar_t** ppszMotPasse,
                           wchar_t** ppszServeur, uint16_t* pnPort, wchar_t** ppszBase, wchar_t** ppszChemin) {
        if (pbErreur) *pbErreur = 1;
    }
    // 24: frees a text handed out by 23 (null is allowed).
    virtual void vLibereTexte(wchar_t* psz) {}
    // ---- Placed once, after 24, by this system ----
    // 25: prepares a context from execution parameters under an option word
    // (5: the master's files from the section "CONNECT_MASTER_RPL"; 9:
    // opens the subscriber's database; 10: creates it). False, with the
    // error filled, when refused.
    virtual bool vbPrepareContexte(INQContextExtended* /*piContexte*/, IParametreExecution* /*piParametres*/,
                                   int /*nOptions*/, CXError* /*pclErreur*/) {
        return false;
    }
    // 26 and 27: one of the manager's services by number (30: the query
    // manager, base/abi/IRequeteManager.h), null when it has none; and the
    // service given back.
    virtual void* vpGetService(int /*nService*/) { return nullptr; }
    virtual void vRendService(int /*nService*/, void* /*pService*/) {}

protected:
    ~INQManager() = default;
};

// "VMProjet" (interface 3 of component 0, asked in version 16 from module
// 1): the project service, a new reference for each query.
class IVMProjet {
public:
    virtual int nGetVersion() = 0;                  // 0
    // 1: the project's name, valid until the release.
    virtual const wchar_t* pszGetNomProjet() = 0;
    // 2: whether the project has its own message boxes.
    virtual int bMsgBoxPersonalisees() = 0;
    // 3 (versions above 14): whether it has its own mobile-style ones.
    virtual int bMsgBoxMobilePersonalisees() = 0;
    virtual void Release() = 0;                     // 4
    virtual void _vReserve5() {}
    // 6: releases the reference (the form the groupware calls).
    virtual void vLibere() = 0;
    virtual void _vReserve7() {}
    // 8: the project's name text, a file path on the desktop
    // ("/projets/Compta.kvp"), valid until the release.
    virtual const wchar_t* pszGetNomTexte() = 0;
    virtual void _vReserve9() {}
    // 10: whether the project enables the user groupware.
    virtual int bGroupwareUtilisateur() = 0;

protected:
    ~IVMProjet() = default;
};

constexpr int MAINOLE_PROXY = 110;
constexpr int MAINOLE_COMPOSANTE = 13;
constexpr int CONVERTISSEURHTMLRTF_PROXY = 1;
constexpr int CONVERTISSEURHTMLRTF_COMPOSANTE = 5;
constexpr int NQMANAGER_PROXY = 76;
constexpr int NQMANAGER_COMPOSANTE = 7;
// The manager's service of the query manager (26, 27) and its preparation
// option words (25).
constexpr int NQMANAGER_SERVICE_REQUETES = 30;
constexpr int NQMANAGER_PREPARE_MAITRE = 5;
constexpr int NQMANAGER_PREPARE_OUVRE = 9;
constexpr int NQMANAGER_PREPARE_CREE = 10;
// A new engine context ("NQContextExtended", proxy 72 of component 7).
constexpr int NQCONTEXTE_PROXY = 72;
// The machine's directory kinds (IVM 409).
constexpr int VM_REPERTOIRE_REPLICATION = 6;
