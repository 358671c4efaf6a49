// CDataBaseGPUCompatible: the older user store of the groupware, over its
// own six data files (FichiersGPU.h) reached through a context of its own
// held by an engine-context proxy (base/nqcontext). It describes the files
// to the engine, creates the missing ones, seeds them with three
// configurations and a supervisor, checks logins and typed passwords
// against the users file, adds users and connection-log records and
// answers user information.
//
// Passwords are kept as typed and compared without regard to case and
// accents: the file format is shared with other tools of the product that
// read them. They never go into a log, an error text or a debug line. The
// seeded supervisor's initial password is the setting
// GPW_MOTPASSE_SUPERVISEUR (an environment variable), with no built-in value.
//
// A supervisor's login offers to update a user-configurations file in the
// older structure (its "Login_Configuration" key unique): the file is saved
// as its _old copy, made again in the current structure and filled from the
// copy; a failed update puts the saved file back, nothing lost.
//
// In connection mode the files are the database server's: the connection
// is opened on both contexts, every file uses it, and the directories and
// password apply only on the database-server provider. On the AS/400 access
// provider the store makes the tables and indexes with SQL statements first.
#pragma once
#include <cstdint>
#include <string>

#include "base/nqcontext/NQContext.h"
#include "groupware/store/DataBase.h"
#include "groupware/store/DescripteurFichiersGPU.h"

class CAny;

class CDataBaseGPUCompatible : public CDataBase {
public:
    // The setting that holds the seeded supervisor's initial password.
    static constexpr const char* pszREGLAGE_MOTPASSE_SUPERVISEUR = "GPW_MOTPASSE_SUPERVISEUR";

    explicit CDataBaseGPUCompatible(const wchar_t* pszProjet);
    ~CDataBaseGPUCompatible() override;

    bool vbInit(INQContextExtended* piContexte, const wchar_t* pszRepFichier, const wchar_t* pszRepFichierCommun,
                const wchar_t* pszMotPasseFichier) override;
    bool vbInitAnalyse(INQContextExtended* piContexte, CXError* pclErreur) override;
    bool vbRecupInfoUtilisateur(eGPW_TYPE nType, CTString* pRes, CXError* pclErreur) override;
    bool vbRecupInfoUtilisateur(eGPW_TYPE nType, int* pnRes, CXError* pclErreur) override;
    bool vbFixeMotPasse(INQContextExtended* piContexte, CXError* pclErreur) override;
    // The rights of this store reach the application through the enumeration only.
    bool vbDroitAccesSurElement(const wchar_t*, const wchar_t*, const wchar_t*, int) const override { return true; }
    void _vAjouteLogConnexion(const wchar_t* pszLogin, const wchar_t* pszProjet, const wchar_t* pszDate,
                              const wchar_t* pszHeure, const wchar_t* pszAdresseIP) override;
    int _veVerifLogin(HWND hWnd, INQContextExtended* piContexte, CXError* pclErreur) override;
    int _veVerifMotPasse(const wchar_t* pszMotPasse, CXError* pclErreur) override;
    void _vAjouteUtilisateur(const wchar_t* pszLogin, const wchar_t* pszNom, const wchar_t* pszPrenom) override;
    // Positions the user-configurations record on the user's configuration
    // for the application (else for "DEFAUT"); true when found.
    bool _vbFiltreLoginApplication(const wchar_t* pszUtilisateurOuGroupe, int bGroupe,
                                   const wchar_t* pszFenetre) override;
    // The rights of the user's configuration on the elements of a window or
    // page, one element a call (its name after the window's dot) with its
    // state; false at the end. The rights query runs through the engine's
    // SQL (HExecuteRequeteSQL), the configuration's name and the window's
    // name given to it as parameter values.
    bool _vbEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                         const wchar_t* pszConfiguration, int nReserve) override;
    // The name of the rights query in the naming set in force.
    static const wchar_t* pszRequeteDroits();
    bool _vbInitModeRepFichier(INQContextExtended* piContexte) override;

    int32_t m_bAncienneStructure = 0;  // the user-configurations file has the older structure
    CNQContext m_clContexteNQ{5};      // the store's own engine context

    // The name of a file and of one of its items (given by its French name)
    // in the naming set in force.
    static const wchar_t* pszFichier(eFichierGPU e);
    static const wchar_t* pszRubrique(eFichierGPU e, const wchar_t* pszNomFR);

private:
    bool _bEnUsage() const { return !(bEnModeLDAP() && !m_bAvecFichier); }
    // The connection's provider is the AS/400 access provider.
    bool _bAS400() const;
    // The AS/400 tables and their indexes made by SQL on the connection
    // (query "AS400", mode 4).
    void __ExecuteRequetesAS400();
    void __InitContexteNQ();
    bool __bInitFichier(INQContextExtended* piContexte, const wchar_t* pszMotPasseFichier);
    void __FermeAnalyse();
    bool __bAjouteConfiguration(const wchar_t* pszConfiguration, const wchar_t* pszApplication);
    bool __bInitRequeteConfigurationElement(const wchar_t* pszConfiguration);
    // The query's current row handed out; false when out of rows or unreadable.
    bool __bElementCourant(const wchar_t** ppszElement, eGPW_ETAT* peEtat);
    // ---- The structure update of the user-configurations file ----
    // Offered at a supervisor's login: the check, the question, the
    // conversion and its retries.
    void __LanceModifAutoUtilisateurConfiguration(HWND hWnd, INQContextExtended* piContexte);
    // Whether the file on disk is current: its "Login_Configuration" key
    // accepts duplicates (also when the file, its description or the key
    // cannot be read: nothing to convert).
    bool __bVerifStructureUtilisateurConfiguration();
    // The conversion; false, with the reason in m_clErreur, after the saved
    // file was put back.
    bool __bModifAutoUtilisateurConfiguration(INQContextExtended* piContexte, const wchar_t* pszMotPasse);
    // Step 9 of the conversion: the new file closed, the saved copies put back.
    bool __bRestaureUtilisateurConfiguration();
    // The physical path of the user-configurations file in the common
    // directory after one of the sFORMAT_ formats.
    std::wstring __sCheminUtilisateurConfiguration(const wchar_t* pszFormat) const;
    // Item values of a file's record on the own context: texts as wide
    // strings, integers and booleans as 4-byte integers.
    bool __bSetTexte(eFichierGPU e, const wchar_t* pszRubriqueFR, const wchar_t* pszValeur);
    bool __bSetEntier(eFichierGPU e, const wchar_t* pszRubriqueFR, int32_t n);
    bool __bGetTexte(eFichierGPU e, const wchar_t* pszRubriqueFR, CTString* ps);
    bool __bGetEntier(eFichierGPU e, const wchar_t* pszRubriqueFR, int* pn);
    // Search by key with a value: false when the engine failed; *pbTrouve
    // whether a record was found.
    bool __bCherche(eFichierGPU e, const wchar_t* pszCle, const CAny& clValeur, bool* pbTrouve);
    bool __bChercheTexte(eFichierGPU e, const wchar_t* pszRubriqueFR, const wchar_t* pszValeur, bool* pbTrouve);
    // The own context's last error into pclErreur (when given); its code, 0 when none.
    int _nCopieErreur(CXError* pclErreur);
    static void _CopieErreurDe(INQContext* piContexte, CXError* pclErreur);

    CDescripteurFichiersGPU m_clDescripteur;
};
