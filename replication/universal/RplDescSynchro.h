// The description of a universal replication: the master's connections, the
// replicated data files with their access, items left out and links, the
// parameters of the filters and the subscriber's tables list. It is read
// from a description buffer (a description file's part 1, or the whole of a
// downloadable description once decoded); the parameters' values travel in a
// parameters file of their own. Every structure is a marked section (a
// 32-bit length counting itself, then the content); a reader skips what it
// does not know at the end of a section.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/strings/Tstring.h"

class CKVBuffer;
class CXError;
class INQContextExtended;

// Providers of the database engine's own accesses.
inline constexpr const wchar_t* RPL_PROVIDER_CS = L"KorvanClientServeurNQ";
inline constexpr const wchar_t* RPL_PROVIDER_NQ7 = L"KorvanNQ7";

// An owning array of elements in stored order.
template <typename T>
class CRplTableau {
public:
    int nGetNb() const { return static_cast<int>(m_tab.size()); }
    T* pclGet(int i) const { return i >= 0 && i < nGetNb() ? m_tab[static_cast<size_t>(i)].get() : nullptr; }
    T* pclAjoute(std::unique_ptr<T> p) {
        m_tab.push_back(std::move(p));
        return m_tab.back().get();
    }
    void Supprime(int i) {
        if (i >= 0 && i < nGetNb()) m_tab.erase(m_tab.begin() + i);
    }
    void Reserve(size_t n) { m_tab.reserve(n); }
    void Vide() { m_tab.clear(); }

protected:
    std::vector<std::unique_ptr<T>> m_tab;
};

// A connection of the master to a database.
class CRplConnexion {
public:
    CRplConnexion() = default;
    virtual CRplConnexion* vpiDuplique() const;
    virtual ~CRplConnexion();

    void Copie(const CRplConnexion& clAutre, bool bAvecNom);
    void NouvelleConnexionNQCS();
    void ValideConnexionNQCS();
    void ValideConnexionNQClassic();
    void ValideConnexionNatif(const wchar_t* pszProvider);
    // Describes the connection to the engine's context (216: name, user,
    // password, server, database, provider, access 3, extended information
    // and cursor options); a refusal copies the engine's error.
    bool bDecritConnexion(INQContextExtended* piContexte, CXError* pclErreur) const;
    // "CRYPTAGE=RAPIDE" for 2, "CRYPTAGE=RC5_16" for 3, else empty; 0 takes
    // the connection's own encryption.
    void __PrepareOptionCryptage(CTString& sOption, int nCryptage) const;

    // Editing: a copy is kept until the change is validated or cancelled.
    // Each answers true when the caller must remove the connection.
    void PrepareModification();
    bool bValideModification();
    bool bAnnuleModification();

    void Serialise(CKVBuffer& clBuffer) const;
    bool bDeserialise(CKVBuffer& clBuffer);
    static void s_SerialiseConnexionEdition(const CRplConnexion* pclConnexion, CKVBuffer& clBuffer);
    // A section of 4 bytes or less gives null.
    static bool s_bDeserialiseConnexionEdition(std::unique_ptr<CRplConnexion>& pclConnexion, CKVBuffer& clBuffer);

    CTString m_sNom;
    CTString m_sServeur;
    CTString m_sAdresse;
    CTString m_sPort;
    CTString m_sUtilisateur;
    CTString m_sMotDePasse;
    CTString m_sBase;
    CTString m_sProvider;
    CTString m_sInfoEtendue;
    int32_t m_nOptionsCurseur = 0;
    int32_t m_nCryptage = 1;
    int32_t m_nTroisiemeOption = 2;
    std::unique_ptr<CRplConnexion> m_pclCopie;
    int32_t m_nEtat = 0;  // 0 unchanged, 1 to delete on validation, 2 new

private:
    void _CopieContenu(const CRplConnexion& clAutre);
};

class CRplTableauConnexionBase : public CRplTableau<CRplConnexion> {
public:
    void ValideModification();
    void AnnuleModification();
    void SerialiseExecution(CKVBuffer& clBuffer) const;
    // The connection named so, ignoring case and accents; -1 when none (an
    // empty name finds none).
    static int __s_nChercheConnexion(const CRplTableauConnexionBase& clTab, const wchar_t* pszNom);
};

class CRplTableauConnexion : public CRplTableauConnexionBase {
public:
    bool bDeserialiseExecution(CKVBuffer& clBuffer);
};

// How one side reaches a data file.
class CRplAccesFichier {
public:
    void Synchronise(const CRplAccesFichier& clAutre);
    void SetNomPhysique(const wchar_t* pszNom);
    const wchar_t* pszGetNomPhysiqueEdition() const { return m_sNomPhysique.pszGet(); }
    const wchar_t* pszGetNomPhysiqueExecution(const wchar_t* pszNomLogique, const wchar_t* pszRepertoire);
    // Declares the file to the engine: its password when it has a
    // connection and one (103); 180056 for a master file without
    // connection, directory and physical name; then the external file at
    // its run-time physical name, through its connection (768) or with its
    // password (36). A refusal copies the engine's error.
    bool bConnexion(const wchar_t* pszNomLogique, const wchar_t* pszRepertoire, bool bMaitre,
                    INQContextExtended* piContexte, CXError* pclErreur);
    // The execution filter set on the file (769; the key text answered is
    // freed at once); an empty filter is success.
    bool bPoseFiltre(const wchar_t* pszNomLogique, INQContextExtended* piContexte, CXError* pclErreur) const;
    void Serialise(CKVBuffer& clBuffer) const;
    bool bDeserialise(CKVBuffer& clBuffer, const CRplTableauConnexionBase& clConnexions);

    CTString m_sFiltre;
    CTString m_sFiltreExecution;
    CTString m_sMotDePasse;
    CRplConnexion* m_pclConnexion = nullptr;  // not owned
    CTString m_sNomPhysique;
    CTString m_sNomPhysiqueExecution;
};

// An item of a data file that the description names; flag bit 0 set: the
// item is replicated as usual and is not stored.
class CRplRubrique {
public:
    virtual ~CRplRubrique();
    CTString m_sNom;
    uint32_t m_dwDrapeaux = 0;
};

class CRplTableauRubrique : public CRplTableau<CRplRubrique> {
public:
    void SerialiseExecution(CKVBuffer& clBuffer) const;
    bool bDeserialiseExecution(CKVBuffer& clBuffer);
};

// One replicated data file.
class CRplFichier {
public:
    explicit CRplFichier(const wchar_t* pszNomLogique = nullptr) : m_sNomLogique(pszNomLogique) {}
    void Synchronise(const CRplFichier& clAutre);
    // The file's own direction and conflict rule, or the given ones where
    // the file's are 0 and the given ones are not.
    void SerialiseCommun(CKVBuffer& clBuffer, int32_t nGestionConflit, int32_t nSens) const;
    bool bSerialiseExecution(CKVBuffer& clBuffer) const;
    bool bDeserialiseCommun(CKVBuffer& clBuffer, const CRplTableauConnexionBase& clConnexions);
    bool bDeserialiseExecution(CKVBuffer& clBuffer, const CRplTableauConnexionBase& clConnexions);

    CTString m_sNomLogique;
    CRplAccesFichier m_clAccesMaitre;
    CRplAccesFichier m_clAccesAbonne;
    CRplTableauRubrique m_tabRubriques;
    int32_t m_nSens = 0;
    int32_t m_nGestionConflit = 0;
};

class CRplTableauFichier : public CRplTableau<CRplFichier> {
public:
    void SerialiseExecution(CKVBuffer& clBuffer) const;
    bool bDeserialiseExecution(CKVBuffer& clBuffer, const CRplTableauConnexionBase& clConnexions);
    static int __s_nChercheFichier(const CRplTableauFichier& clTab, const wchar_t* pszNom);
};

struct CRplLiaison {
    CTString sFichierParent;
    CTString sCleParent;
    CTString sFichierFils;
    CTString sCleFils;
};

class CRplTableauLiaison : public CRplTableau<CRplLiaison> {
public:
    void Serialise(CKVBuffer& clBuffer) const;
    bool bDeserialise(CKVBuffer& clBuffer);
};

// A parameter of the filters: its marker "<name>" is replaced by its value.
class CRplParametre {
public:
    virtual void vSetValeur(const wchar_t* pszValeur) { m_sValeur = pszValeur; }
    virtual ~CRplParametre();
    void SetNom(const wchar_t* pszNom);
    void SerialiseExecution(CKVBuffer& clBuffer) const;
    bool bDeserialiseExecution(CKVBuffer& clBuffer);

    CTString m_sValeur;
    CTString m_sNom;
    CTString m_sMarqueur;
    CTString m_sCommentaire;
};

class CRplTableauParametre : public CRplTableau<CRplParametre> {
public:
    // The description's parameters: names and comments.
    void Serialise(CKVBuffer& clBuffer) const;
    bool bDeserialise(CKVBuffer& clBuffer);
    // The parameters file's entries: names and values.
    void SerialiseParametre(CKVBuffer& clBuffer) const;
    bool bDeserialiseParametre(CKVBuffer& clBuffer);
    static int s_nChercheParametre(const CRplTableauParametre& clTab, const wchar_t* pszNom);
};

class CRplDescSynchro {
public:
    // The replication server of a nomadic subscriber.
    struct STInfoServeur {
        CTString sAdresse;
        CTString sUtilisateur;
        CTString sMotDePasse;
    };

    static constexpr uint32_t nID_FICHIER_DESCRIPTION = 0x140001;
    static constexpr uint32_t nID_FICHIER_PARAMETRES = 0x140002;
    static constexpr uint32_t nVERSION_LECTEUR = 2500;
    static constexpr uint32_t nVERSION_MIN = 7;
    static constexpr uint32_t nVERSION_CODEE = 2400;  // the content after the header is packed and ciphered
    static constexpr uint32_t nVERSION_OPTION_ABONNE = 2500;
    // The development environment's passwords of the coded buffer and of the
    // downloadable description: build settings (replication/CMakeLists.txt).
    static const wchar_t* const ms_pszMotDePasseDescription;
    static const wchar_t* const ms_pszMotDePasseKIR;

    explicit CRplDescSynchro(const wchar_t* pszNomLogique = nullptr);

    // Reads a description buffer (its main header at the position) into the
    // lists, which are appended to as they stand.
    bool _bDeserialiseExecution(CKVBuffer& clBuffer, const wchar_t* pszChemin, CXError* pclErreur);
    // Reads part 1 of a description file.
    bool _bDeserialiseExecution(const wchar_t* pszChemin, CXError* pclErreur);
    // Reads a downloadable description.
    bool _bChargeKIR(const wchar_t* pszChemin);
    // A downloadable description's bytes decoded into the description buffer;
    // false when they do not decode.
    static bool _s_bDecodeKIR(const void* pOctets, size_t nTaille, CKVBuffer& clDescription);
    // A downloadable description's bytes from a description buffer.
    static void _s_CodeKIR(const void* pDescription, size_t nTaille, CKVBuffer& clKIR);

    void _SerialiseParametre(CKVBuffer& clBuffer) const;
    bool _bDeserialiseParametre(CKVBuffer& clBuffer);
    // The parameters file: 2 when there is none or its version is refused,
    // 1 read, 0 failed (the file's error copied).
    int __nDeserialiseParametre(const wchar_t* pszChemin, CXError* pclErreur);
    bool __bSerialiseParametre(const wchar_t* pszChemin, CXError* pclErreur) const;

    void AjouteFichier(const wchar_t* pszNomLogique, const wchar_t* pszNomPhysique);
    void AjouteParametre(const wchar_t* pszNom, const wchar_t* pszValeur);
    CRplFichier* __pclGetFichier(const wchar_t* pszNomLogique) const;
    CRplParametre* __pclGetParametre(const wchar_t* pszNom) const;

    CRplTableauConnexion m_tabConnexions;
    CRplTableauConnexion m_tabConnexions2;
    CRplTableauFichier m_tabFichiers;
    CRplTableauLiaison m_tabLiaisons;
    CRplTableauParametre m_tabParametres;
    CTString m_sListeTables;
    int32_t m_nSens = 3;
    int32_t m_nGestionConflit = 3;
    bool m_bOptionAbonne = false;
    CTString m_sRepertoire;
    CTString m_sNomLogique;
    CTString m_sDescription;
};
