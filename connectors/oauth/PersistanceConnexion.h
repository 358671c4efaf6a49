// The saved connections: for the whole process, a copy of every OAuth
// connection that has logged in, kept by the connection's hash key, so that
// a later run finds the connection already authorised. The copies are
// written as one text to the host's persistence service ("Persistance"),
// section KVGGL, key KV_GGL_ACCOUNTS, protected at rest
// (ProtectionConnexions.h), and read back from there once per process.
//
// The text holds one record per stored connection, each followed by CR LF,
// in the order of the table's pool; a record is what the connection's
// vbSerialise writes. Reading recreates Facebook connections, the only
// class saved.
//
// Under the web-page runtime (product code 30) every operation returns at
// once. The store is shared by the whole process: one mutex guards it.
#pragma once
#include <cstdint>
#include <mutex>

#include "base/strings/Tstring.h"
#include "connectors/oauth/TemplateHashTableChaine.h"

class CConnexionOAuthBase;
class CXError;
class IVM;

// The key hash: 5381, then h * 33 + c for each character, in unsigned 32-bit
// arithmetic.
struct CHashCompString {
    uint32_t operator()(const CTString& s) const;
};
// Keys compare exactly, character by character, with case.
struct CEgalCompString {
    bool operator()(const CTString& a, const CTString& b) const;
};

class CPersistanceConnexion {
public:
    using CTable = CTemplateHashTableChaine<CTString, CConnexionOAuthBase*, CHashCompString, CEgalCompString>;

    // Where the text is kept in the persistence service.
    static constexpr const wchar_t* kSECTION = L"KVGGL";
    static constexpr const wchar_t* kCLE = L"KV_GGL_ACCOUNTS";
    // How the service is asked of the library shop's keyed query: the
    // asking module, the version and the compatible-since version.
    static constexpr int kMODULE = 60;
    static constexpr int kVERSION_PERSISTANCE = 5;
    static constexpr int kCOMPAT_PERSISTANCE = 1;

    // The instance, created empty at the first call.
    static CPersistanceConnexion* s_pclGetInstance();
    // Destroys the instance (and every stored connection) when there is one;
    // the module's last stop calls it.
    static void Cleanup();

    // The connection a saved record is read into: a new Facebook connection
    // (CFaceBookConnexionGenerique). Tests put another class in its place;
    // null puts the Facebook connection back.
    using PFNCREECONNEXION = CConnexionOAuthBase* (*)();
    static void s_SetFabriqueConnexion(PFNCREECONNEXION pfn);

    // Reads the saved text once per process: true when read (or already
    // read, or under product code 30); false without the persistence
    // service, no error of its own set.
    bool bLoadData(IVM* piVM, CXError* pclErreur);
    // Writes every stored connection (an empty table too). False without
    // the persistence service, without the cipher service or key (the error
    // says why), or when the service's write failed.
    bool bSaveData(IVM* piVM, CXError* pclErreur);
    // Stores a clone of the connection under its key, replacing (and
    // destroying) an older clone of that key.
    bool bAddConnexion(CConnexionOAuthBase* pclConnexion);
    // Copies the stored clone's OAuth data into the connection when one is
    // stored under its key.
    bool bRetrieveConnexion(CConnexionOAuthBase* pclConnexion);
    // Removes and destroys the stored clone of the connection's key.
    bool bDeleteConnexion(CConnexionOAuthBase* pclConnexion);

    // Observers for the tests.
    uint32_t nGetNbConnexions();
    bool bEstCharge();
    // The saved text (records joined with CR LF) of the table as it stands.
    CTString sGetTexte();

    // The saved text into the table: its lines (split at CR LF) in order,
    // each read by a new connection and stored, until one cannot be read
    // (the lines before it are kept). An empty line, and a line whose
    // connection has an empty key, are not stored and the reading goes on.
    void LitTexte(const wchar_t* pszTexte);

private:
    CPersistanceConnexion() = default;
    ~CPersistanceConnexion();
    CPersistanceConnexion(const CPersistanceConnexion&) = delete;
    CPersistanceConnexion& operator=(const CPersistanceConnexion&) = delete;

    // Unlocked forms, the lock held by the caller.
    bool _bAjoute(CConnexionOAuthBase* pclConnexion);
    CTString _sTexte();
    void _LitTexte(const wchar_t* pszTexte);

    std::mutex m_mutex;
    CTable m_clTable;
    bool m_bCharge = false;
};
