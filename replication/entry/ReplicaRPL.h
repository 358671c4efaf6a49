// Replica files: the ".rpm" file of a master replica and the ".rpl" file of
// a subscriber replica, profile-string (INI) texts read and written one key
// at a time. The master file lists its subscribers ([RA_n] sections) with
// their identifiers, automatic-identifier ranges and last synchronisation
// marks; a subscriber file holds the same facts about itself ([RAData]).
//
// A new replica file is written whole into a temporary file beside its
// final name and renamed into place, so that a crash never leaves half a
// replica file; every key written is checked, and a failed write is error
// 180010 (a full disk must not silently lose a subscriber's range).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/strings/Tstring.h"

class CComposanteRPL;
class INQContextExtended;
class CXError;

// ---- One-value helpers (path, section, key); they report no error ----
// An absent key, an empty value or a value not starting with a number is 0.
int _nGetValFromFile(const wchar_t* pszChemin, const wchar_t* pszSection, const wchar_t* pszCle);
int64_t _llGetValFromFile(const wchar_t* pszChemin, const wchar_t* pszSection, const wchar_t* pszCle);
// At most 16383 characters; bEchappe undoes "<TAB>" then "<RC>".
void _GetValFromFile_STR(const wchar_t* pszChemin, const wchar_t* pszSection, const wchar_t* pszCle,
                         CTString& sTexte, bool bEchappe);
bool bSetValToFile(const wchar_t* pszChemin, const wchar_t* pszSection, const wchar_t* pszCle, int nValeur);
bool bSetValToFile_I8(const wchar_t* pszChemin, const wchar_t* pszSection, const wchar_t* pszCle, int64_t llValeur);
// bEchappe writes TAB as "<TAB>", then CR LF as "<RC>".
bool bSetValToFile_STR(const wchar_t* pszChemin, const wchar_t* pszSection, const wchar_t* pszCle,
                       const wchar_t* pszTexte, bool bEchappe);
// The escaped forms alone.
CTString RPL_sEchappe(const wchar_t* pszTexte);
CTString RPL_sDesechappe(const wchar_t* pszTexte);

// ---- Path helpers ----
// Not empty, not starting with "/" or "\", second character not ":".
bool _bCheminRelatif(const wchar_t* pszChemin);
// Empty: becomes sBase (true); "." or ".\...": sBase, a separator and what
// follows the first two characters (true); anything else is left (false).
bool bRendRepAbsolu(CTString& sRepertoire, const wchar_t* pszBase);
// An absent, empty, "." or ".\..." directory becomes the data file's
// directory (property 2 of the file from the context), a separator, and what
// follows the directory's first two characters. Left alone otherwise, or when
// the context gives no directory.
void CalcRepAbsolu(INQContextExtended* piContexte, const wchar_t* pszFichier, CTString& sRepertoire);
// Removes from the end of the full path the longest run that equals, case
// ignored, the end of pszQueue.
void _RemoveRelativePart(const wchar_t* pszComplet, const wchar_t* pszQueue, CTString& sResultat);
// The base directory of the data file's journal, asked of the context: the
// result's text, or null and the result unchanged when the context gives
// none.
const wchar_t* GetRepBaseHJournal(INQContextExtended* piContexte, const wchar_t* pszFichier, CTString& sResultat);

// A synchronisation mark: identifier, then time.
struct STDateSynchro {
    int64_t llID = 0;
    int64_t llTime = 0;
};

class CReplicaBase;

// One subscriber as recorded in a master file (one [RA_n] section).
class CDescriptionRAdansRM {
public:
    CDescriptionRAdansRM(int nIndice, bool bAvecFichiers) : m_nIndice(nIndice), m_bAvecFichiers(bAvecFichiers) {}

    // Reads its own section "RA_" index+1.
    void Deserialize(const wchar_t* pszChemin);
    // Rewrites its section (ID, IDUser, FICHIERSYNCHRO, FICHIERS,
    // NumDernierRplTransportable, the four LastSyncTime keys); false when a
    // write fails.
    bool Serialize(const wchar_t* pszChemin, int nIndice);
    bool Serialize_Time(const wchar_t* pszChemin);
    int nGetSynchroIgnoree(const wchar_t* pszChemin) const;
    bool SetSynchroIgnoree(const wchar_t* pszChemin, int nValeur);
    CTString sSection() const;

    int m_nIndice;
    bool m_bAvecFichiers;
    int m_nID = 0;
    CTString m_sIDUser;
    int64_t m_llIDAutoMin = 0;
    int64_t m_llIDAutoMax = 0;
    CTString m_sFichierSynchro;
    CTString m_sFichiers;
    int m_nNumDernierRplTransportable = 0;
    STDateSynchro m_stRA2RM;
    STDateSynchro m_stRM2RA;
};

class CReplicaBase {
public:
    CReplicaBase() = default;
    CReplicaBase(const CReplicaBase&) = delete;
    CReplicaBase& operator=(const CReplicaBase&) = delete;

    virtual bool bSetAbonneCourant(const wchar_t* pszIDUser) = 0;
    virtual bool bSetAbonneCourant(int nID) = 0;
    virtual const wchar_t* pcszGetFichierSynchro() const = 0;
    virtual const CTString& rcszGetFichiers() const = 0;
    virtual int nGetIDCourant() const { return m_nID; }
    virtual const wchar_t* pcszIDCourant() const { return m_sIDUser.pszGet(); }
    // Set and save; false when the replica file could not be written.
    virtual bool SetFichierSynchro(const wchar_t* pszFichier) = 0;
    virtual bool SetFichiers(const CTString& sFichiers) = 0;
    virtual bool vbMaitre() const { return false; }
    virtual STDateSynchro vGetLastSyncTimeFrom(const CReplicaBase& clAutre) const = 0;
    virtual STDateSynchro GetLastSyncTimeTo_FromIndice(int nIndice) = 0;
    virtual bool vSetLastSyncTime(const CReplicaBase& clAutre, STDateSynchro stDate, int nRecu) = 0;
    virtual bool SetLastSyncTimeTo_Indice(STDateSynchro stDate, int nIndice) = 0;
    virtual bool vbSaveToFile(const wchar_t* pszChemin, int nIndice, CXError& clErreur) = 0;
    virtual int vnGetIndiceRPLAssocieFromIDUser(const wchar_t* pszIDUser) = 0;
    virtual int vnGetIDRPLAssocieFromIndice(int nIndice) = 0;
    virtual int64_t llGetIDAutoMin() const = 0;
    virtual int64_t llGetIDAutoMax() const = 0;

    const CTString& sGetChemin() const { return m_sChemin; }
    int nGetID() const { return m_nID; }
    const CTString& sGetIDUser() const { return m_sIDUser; }

    // What the application gave into the physical path of a replica file
    // (pszIdentifiant null: the first matching file of the directory).
    bool _bGetNomPhysiqueFromUserPath(const wchar_t* pszChemin, const wchar_t* pszIdentifiant, CTString& sResultat,
                                      CXError& clErreur) const;
    bool _bInitBaseFromPhysicalName(const wchar_t* pszChemin, CXError& clErreur);
    // Creates the file with its [MAIN] section (through a temporary file
    // renamed into place by _bValideCreation).
    bool _bCreateRPLFileBase(const wchar_t* pszChemin, CXError& clErreur);

protected:
    ~CReplicaBase() = default;
    // The file's name for a user identifier: "Replica_" for a subscriber.
    virtual const wchar_t* _pszPrefixe() const = 0;
    virtual const wchar_t* _pszExtension() const = 0;
    virtual int _nRPLType() const = 0;
    virtual unsigned _nErreurExiste() const = 0;

    // The file being written while a replica file is created (the
    // temporary file), or the replica's own path.
    const wchar_t* _pszCible() const { return (*m_sTemporaire.pszGet() == 0) ? m_sChemin.pszGet() : m_sTemporaire.pszGet(); }
    // Renames the temporary file into place (180010 on failure); drops it
    // when bSucces is false.
    bool _bValideCreation(bool bSucces, CXError& clErreur);

    CTString m_sChemin;
    int m_nID = 0;
    CTString m_sIDUser;
    CTString m_sTemporaire;
    CTString m_sFinal;
};

class CReplicaAbonne;

class CReplicaMaitre : public CReplicaBase {
public:
    CReplicaMaitre() = default;
    virtual ~CReplicaMaitre() = default;

    bool bCreateRPLFile(const wchar_t* pszChemin, CXError& clErreur);
    bool bInitFromPhysicalName(const wchar_t* pszChemin, CXError& clErreur);
    // False (180010) when a write fails.
    bool bAjouteAbonne(const CReplicaAbonne& clAbonne, CXError& clErreur);
    // 0 and 180020 when the user identifier is already used.
    int nGetNewIDAbonne(const wchar_t* pszIDUser, bool bSouple, CXError& clErreur);
    int64_t llGetIDAutoMinRM(int64_t llTaille) const;
    void CopieInfo(const wchar_t* pszIDUser, CReplicaAbonne& clAbonne) const;
    int nGetSynchroIgnoree(const wchar_t* pszIDUser) const;
    bool SetSynchroIgnoree(const wchar_t* pszIDUser, int nValeur);
    int64_t llGetIDAutoMinRA(const wchar_t* pszIDUser) const;
    int64_t llGetIDAutoMaxRA(const wchar_t* pszIDUser) const;
    // Index in the table of the subscriber of that user identifier, -1.
    int nChercheIDUser(const wchar_t* pszIDUser, bool bSouple = false) const;
    int nGetNbAbonne() const { return static_cast<int>(m_tabAbonnes.size()); }
    // Null for an index out of the table.
    const CDescriptionRAdansRM* pclGetAbonne(int nIndice) const;
    int nGetIndiceCourant() const { return m_nIndiceCourant; }

    bool bSetAbonneCourant(const wchar_t* pszIDUser) override;
    bool bSetAbonneCourant(int nID) override;
    const wchar_t* pcszGetFichierSynchro() const override;
    const CTString& rcszGetFichiers() const override;
    int nGetIDCourant() const override;
    const wchar_t* pcszIDCourant() const override;
    bool SetFichierSynchro(const wchar_t* pszFichier) override;
    bool SetFichiers(const CTString& sFichiers) override;
    bool vbMaitre() const override { return true; }
    STDateSynchro vGetLastSyncTimeFrom(const CReplicaBase& clAutre) const override;
    STDateSynchro GetLastSyncTimeTo_FromIndice(int nIndice) override;
    bool vSetLastSyncTime(const CReplicaBase& clAutre, STDateSynchro stDate, int nRecu) override;
    bool SetLastSyncTimeTo_Indice(STDateSynchro stDate, int nIndice) override;
    bool vbSaveToFile(const wchar_t* pszChemin, int nIndice, CXError& clErreur) override;
    int vnGetIndiceRPLAssocieFromIDUser(const wchar_t* pszIDUser) override;
    int vnGetIDRPLAssocieFromIndice(int nIndice) override;
    int64_t llGetIDAutoMin() const override { return m_llIDAutoMin; }
    int64_t llGetIDAutoMax() const override { return m_llIDAutoMax; }

protected:
    const wchar_t* _pszPrefixe() const override { return L""; }
    const wchar_t* _pszExtension() const override { return L".rpm"; }
    int _nRPLType() const override { return 1; }
    unsigned _nErreurExiste() const override { return 180002; }

private:
    CDescriptionRAdansRM* _pclCourant() const;
    std::vector<std::unique_ptr<CDescriptionRAdansRM>> m_tabAbonnes;
    int m_nIndiceCourant = 0;
    int64_t m_llIDAutoMin = 0;
    int64_t m_llIDAutoMax = 1000000000;
};

class CReplicaAbonne : public CReplicaBase {
public:
    CReplicaAbonne() = default;
    virtual ~CReplicaAbonne() = default;

    // The new subscriber's identifier, 0 on failure.
    int nCreateRPLFile(CReplicaMaitre& clMaitre, const wchar_t* pszChemin, const wchar_t* pszIDUser, bool bSouple,
                       int64_t llTaillePlage, CXError& clErreur, int nReutilise);
    bool bSaveInFile(const wchar_t* pszChemin, CXError& clErreur);
    bool bInitFromPhysicalName(const wchar_t* pszChemin, CXError& clErreur);

    bool bSetAbonneCourant(const wchar_t* pszIDUser) override;
    bool bSetAbonneCourant(int nID) override;
    const wchar_t* pcszGetFichierSynchro() const override { return m_sFichierSynchro.pszGet(); }
    const CTString& rcszGetFichiers() const override { return m_sFichiers; }
    bool SetFichierSynchro(const wchar_t* pszFichier) override;
    bool SetFichiers(const CTString& sFichiers) override;
    STDateSynchro vGetLastSyncTimeFrom(const CReplicaBase&) const override { return m_stRM2RA; }
    STDateSynchro GetLastSyncTimeTo_FromIndice(int) override { return m_stRA2RM; }
    bool vSetLastSyncTime(const CReplicaBase& clAutre, STDateSynchro stDate, int nRecu) override;
    bool SetLastSyncTimeTo_Indice(STDateSynchro stDate, int nIndice) override;
    bool vbSaveToFile(const wchar_t* pszChemin, int nIndice, CXError& clErreur) override;
    int vnGetIndiceRPLAssocieFromIDUser(const wchar_t*) override { return 1; }
    int vnGetIDRPLAssocieFromIndice(int) override { return 1; }
    int64_t llGetIDAutoMin() const override { return m_llIDAutoMin; }
    int64_t llGetIDAutoMax() const override { return m_llIDAutoMax; }

    int nGetNumDernierRplTransportable() const { return m_nNumDernierRplTransportable; }
    STDateSynchro stGetRA2RM() const { return m_stRA2RM; }
    STDateSynchro stGetRM2RA() const { return m_stRM2RA; }

protected:
    const wchar_t* _pszPrefixe() const override { return L"Replica_"; }
    const wchar_t* _pszExtension() const override { return L".rpl"; }
    int _nRPLType() const override { return 2; }
    unsigned _nErreurExiste() const override { return 180013; }

private:
    friend class CReplicaMaitre;
    bool _bSaveInFile(const wchar_t* pszChemin, CXError& clErreur);
    bool _bSaveInFileHeterogene(const wchar_t* pszChemin);

    STDateSynchro m_stRA2RM;
    STDateSynchro m_stRM2RA;
    int64_t m_llIDAutoMin = 0;
    int64_t m_llIDAutoMax = 0;
    CTString m_sFichierSynchro;
    CTString m_sFichiers;
    int m_nNumDernierRplTransportable = 0;
};
