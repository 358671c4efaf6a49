// The client side of the replication server: a nomadic subscriber never
// opens the master database, it asks the server's page (over the host's
// HTTP service) to subscribe it, to send its replica file, the description
// and the master's journals, and to play the journals it uploads.
// CRplSrvConnexion19 speaks protocol level 10; CRplSrvConnexion is the
// engine's handle, which forwards to it. The answer readers are static so
// that they can be checked on their own (tests, fuzzing): none reads past
// the end of the answer it is given.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/strings/Tstring.h"
#include "replication/universal/RplDescSynchro.h"

class CXError;
class IHTTP;
class IInfoSynchro;

// A parameter of the description sent with a subscription: its marker
// ("<" name ">") and its value.
struct STFILTRE {
    CTString sMarqueur;
    CTString sValeur;
};

// A date-time as the server's contents carry it: the date (day in the low
// byte, month in the next, year in the high 16 bits) and the time of day in
// milliseconds.
struct STDateHeureRPL {
    uint32_t dwDate = 0;
    uint32_t dwHeure = 0;
};

class CRplSrvConnexion19 {
public:
    // The client's protocol level.
    static constexpr unsigned nNIVEAU_PROTOCOLE = 10;
    // Above this content size a 404 is taken as the server refusing a large
    // upload (message 180063 added).
    static constexpr size_t nTAILLE_MAX_CONTENU = 0x9FFFFF;

    CRplSrvConnexion19();
    ~CRplSrvConnexion19();
    CRplSrvConnexion19(const CRplSrvConnexion19&) = delete;
    CRplSrvConnexion19& operator=(const CRplSrvConnexion19&) = delete;

    // Obtains an HTTP client, builds the page address and checks the
    // server's VERSION answer: false with 180058 (bTropAncien set) when the
    // server is older than level 10 or the answer is malformed, 180059 when
    // it requires a newer client, the client's error on a transport failure.
    bool bInitAndCheckVersion(const wchar_t* pszAdresse, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                              bool& bTropAncien, CXError& clErreur);
    // DATEHEURE2: the clock offset becomes local time minus server time.
    bool bSynchronizeClock(CXError& clErreur);

    bool bVideParametre(CXError& clErreur);
    bool bAjouteParametre(const wchar_t* pszMarqueur, const wchar_t* pszValeur, CXError& clErreur);

    // ABONNE2: the new subscriber number as decimal text.
    bool bCreeAbonnement(const wchar_t* pszNom, CTString& sAbonne, CXError& clErreur);
    // GET_RPL2 into <directory>/<name>.rpl, through a temporary file of the
    // same directory renamed on success (a failed download keeps the old
    // file); 180060 when the file received is not a replica file.
    bool bGetRPL(const wchar_t* pszAbonne, const wchar_t* pszRepertoire, const wchar_t* pszNom, CXError& clErreur);
    bool bCreeRPAMaitre(const wchar_t* pszAbonne, CXError& clErreur);
    // CHECK_RPA2: the master journal's state (1 ready, 2 being made), 0 on
    // any failure.
    int nEtatRPAMaitre(const wchar_t* pszAbonne, CXError& clErreur);
    // DELETE_SUB; a refusal of code 3 is a warning (level 2), still false.
    bool bSupprimeAbonnement(const wchar_t* pszAbonne, CXError& clErreur);
    // GET_RPA2 into the directory under the name the server gives, which
    // must be a plain file name (else 180061, nothing written).
    bool bGetRPAMaitre(const wchar_t* pszAbonne, const wchar_t* pszRepertoire, CTString& sChemin, CXError& clErreur);
    // UPLOAD_RPA2 of the subscriber's journal as a multipart form.
    bool bEnvoieRPAAbonne(const wchar_t* pszAbonne, const wchar_t* pszJournal, CXError& clErreur);
    // GET_KIR: the description written at the path through a temporary file
    // renamed on success.
    bool bGetKIR(const wchar_t* pszAbonne, const wchar_t* pszChemin, CXError& clErreur);

    const CTString& sGetAdresse() const { return m_sAdresse; }
    int64_t llGetDecalageHorloge() const { return m_llDecalageMs; }

    // ---- Answer readers and builders (no state) ----
    // The page address built from the server record's address.
    static CTString s_sConstruitURL(const wchar_t* pszAdresse);
    // Answers of s_nLitVersion.
    enum EVersion { eVERSION_OK = 0, eVERSION_TROP_ANCIEN = 1, eVERSION_CLIENT_TROP_ANCIEN = 2 };
    static int s_nLitVersion(const uint8_t* p, size_t n);
    // The 17 digits YYYYMMDDHHMMSSmmm of a date-time.
    static std::string s_sHorodatage(const STDateHeureRPL& st);
    // The SHA-512 proof: the UTF-16LE code units of the password lower-cased
    // followed by the 17 digits of the timestamp.
    static void s_Preuve(const wchar_t* pszMotDePasse, const STDateHeureRPL& st, uint8_t abyPreuve[64]);
    // A date-time read from the start of an answer; false when it is
    // shorter than 8 bytes.
    static bool s_bLitDateHeure(const uint8_t* p, size_t n, STDateHeureRPL& st);
    // Milliseconds since 0001-01-01 of a date-time, and back.
    static int64_t s_llVersMs(const STDateHeureRPL& st);
    static STDateHeureRPL s_stDepuisMs(int64_t llMs);
    // The error header: code, message (UTF-8 up to its zero byte or the
    // end), the position after it. False when the answer is shorter than 4
    // bytes.
    static bool s_bLitEnteteErreur(const uint8_t* p, size_t n, uint32_t& nCode, std::string& sMessage, size_t& nSuite);
    // The whole error header of an answer: true for code 0 with the
    // position after the message; otherwise the error object is cleared and
    // takes the code, the message first among its user messages and level 3
    // (an answer longer than 24 bytes also restores the serialised error its
    // first word gives the length of, when the answer holds it). False with
    // 180062 for an answer shorter than 4 bytes.
    static bool s_bLitErreurServeur(const uint8_t* p, size_t n, CXError& clErreur, size_t& nSuite);
    // The fields after the error header, each false when the answer stops
    // before them: the 64-bit subscriber number of ABONNE2, the 32-bit
    // state of CHECK_RPA2, the description of GET_KIR (a 32-bit length and
    // that many bytes).
    static bool s_bLitNumeroAbonne(const uint8_t* p, size_t n, size_t nPos, uint64_t& nAbonne);
    static bool s_bLitEtat(const uint8_t* p, size_t n, size_t nPos, uint32_t& nEtat);
    static bool s_bLitDescription(const uint8_t* p, size_t n, size_t nPos, const uint8_t*& pDonnees, size_t& nLongueur);
    // The number of a "TalmekError: " line of a header block; false when
    // there is none.
    static bool s_bLitErreurTK(const std::string& sEntetes, long& nErreur);
    // The file name of the last "Content-Disposition: Attachment; filename="
    // line, trailing spaces and surrounding double quotes removed; empty
    // when there is none.
    static std::string s_sNomFichierDisposition(const std::string& sEntetes);
    // True when the name is a plain file name: not empty, no "/" or "\",
    // neither "." nor "..".
    static bool s_bNomFichierSimple(const std::string& sNom);
    // True when "STXErreur" occurs after the answer's first byte.
    static bool s_bContientSTXErreur(const uint8_t* p, size_t n);

    // The clock the timestamps are read from (local time, milliseconds since
    // 0001-01-01); tests replace it.
    using FnHorloge = int64_t (*)();
    static FnHorloge s_pfnHorloge;
    static int64_t s_llHorlogeLocale();

private:
    struct CReponse;
    bool __bInitCom(CXError& clErreur);
    void __FixeAuthentification(std::string& sContenu) const;
    bool __bEnvoie(const wchar_t* pszFonction, const std::string* psContenu, CReponse& r, CXError& clErreur);
    bool __bEnvoieAvecContenu(const wchar_t* pszFonction, const std::string& sChamps, CReponse& r, CXError& clErreur);
    bool __bCheckCodeHTTPEtErreurTK(size_t nTailleContenu, CReponse& r, CXError& clErreur);
    bool __bTelecharge(const wchar_t* pszFonction, const wchar_t* pszAbonne, const std::string& sFichier, CReponse& r,
                       CXError& clErreur);
    CTString __sAdresseFonction(const wchar_t* pszFonction) const;
    void __CopieErreurClient(CXError& clErreur) const;

    CTString m_sAdresse;
    CTString m_sUtilisateur;
    CTString m_sMotDePasse;
    int64_t m_llDecalageMs = 0;
    std::vector<STFILTRE> m_tabFiltres;
    IHTTP* m_piHTTP = nullptr;
    CTString m_sEntete;
};

// The engine's handle on the server (the forms of the synchronisation
// engine), forwarding to CRplSrvConnexion19.
class CRplSrvConnexion {
public:
    // The version check, then the clock synchronisation.
    bool bInitServeur(const wchar_t* pszAdresse, const wchar_t* pszUtilisateur, const wchar_t* pszMotDePasse,
                      CXError& clErreur);
    // The same from the server record of a replication's description.
    bool bInitServeur(const CRplDescSynchro::STInfoServeur& stServeur, CXError& clErreur) {
        return bInitServeur(stServeur.sAdresse.pszGet(), stServeur.sUtilisateur.pszGet(), stServeur.sMotDePasse.pszGet(),
                            clErreur);
    }
    bool bVideParametre(CXError& clErreur) { return m_cl.bVideParametre(clErreur); }
    bool bAjouteParametre(const wchar_t* pszMarqueur, const wchar_t* pszValeur, CXError& clErreur) {
        return m_cl.bAjouteParametre(pszMarqueur, pszValeur, clErreur);
    }
    // A parameter of a replication's description: its marker and value.
    bool bAjouteParametre(const CRplParametre& clParametre, CXError& clErreur) {
        return bAjouteParametre(clParametre.m_sMarqueur.pszGet(), clParametre.m_sValeur.pszGet(), clErreur);
    }
    // Subscribes, downloads the replica file and the description (<name>.kir,
    // its failure ignored) into the directory, then asks for the master's
    // journal; progress steps 25584, 25585 and 25581.
    bool bInitialiseReplication(const wchar_t* pszNom, const wchar_t* pszRepertoire, IInfoSynchro* piProgression,
                                CXError& clErreur);
    bool bSupprimeAbonnement(const wchar_t* pszAbonne, CXError& clErreur) {
        return m_cl.bSupprimeAbonnement(pszAbonne, clErreur);
    }
    bool bCreeRPAMaitre(const wchar_t* pszAbonne, CXError& clErreur) { return m_cl.bCreeRPAMaitre(pszAbonne, clErreur); }
    int eEtatRPAMaitre(const wchar_t* pszAbonne, CXError& clErreur) { return m_cl.nEtatRPAMaitre(pszAbonne, clErreur); }
    bool bGetRPAMaitre(const wchar_t* pszAbonne, const wchar_t* pszRepertoire, CTString& sChemin, CXError& clErreur) {
        return m_cl.bGetRPAMaitre(pszAbonne, pszRepertoire, sChemin, clErreur);
    }
    bool bEnvoieRPAAbonne(const wchar_t* pszAbonne, const wchar_t* pszJournal, CXError& clErreur) {
        return m_cl.bEnvoieRPAAbonne(pszAbonne, pszJournal, clErreur);
    }
    bool bUpdateKIR(const wchar_t* pszAbonne, const wchar_t* pszChemin, CXError& clErreur) {
        return m_cl.bGetKIR(pszAbonne, pszChemin, clErreur);
    }
    CRplSrvConnexion19& clConnexion() { return m_cl; }

private:
    CRplSrvConnexion19 m_cl;
};
