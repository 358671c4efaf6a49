// CFichierBase: the transactions module's access to one data file of the
// database engine, by its logical name, through the engine context of its
// transaction. The operation log and the value files derive from it. It
// waits out lock conflicts, repairs indexes while interrupted transactions
// are recovered, reads and writes item values, opens, creates and closes
// the file (an empty file is deleted on close), and serialises multi-step
// work between processes with a lock file next to the data file.
#pragma once
#include <cstdint>
#include <string>

#include "base/files/DiskFile.h"

class CTransaction;
class CXError;
class INQContextExtended;
class INQDataSourceDescription;

class CFichierBase {
public:
    explicit CFichierBase(CTransaction* pclTransaction);
    virtual ~CFichierBase();
    CFichierBase(const CFichierBase&) = delete;
    CFichierBase& operator=(const CFichierBase&) = delete;

    // The logical name after which the lock file is named (the file's own
    // here).
    virtual const wchar_t* vpszGetNomLogiquePourLock() const { return m_sNomLogique.c_str(); }

    const std::wstring& sGetNomLogique() const { return m_sNomLogique; }
    void SetNomLogique(const std::wstring& s) { m_sNomLogique = s; }
    void SetMotDePasse(const std::wstring& s) { m_sMotDePasse = s; }
    bool bEstOuvert() const { return m_bOuvert != 0; }
    CTransaction* pclGetTransaction() const { return m_pclTransaction; }

    // ---- Wrappers over the context ----
    bool _bhOuvre();
    bool _bhCreation(unsigned nMode);
    bool _bhCreationSiInexistant(CXError* pclErreur);
    bool bHOuvreEtCreationSiInexistant(unsigned nMode);
    bool _bhAjoute();
    bool bHAjoute(CXError* pclErreur);
    bool bHModifie();
    bool bhBloque(int64_t llNumEnr, int nMode);
    bool bhSupprime(int64_t llNumEnr);
    // A record this process deleted while holding its lock: the lock let go
    // once the writes are committed (at once when nothing is kept), before
    // any lock file is let go. Its number is free for the next add, also
    // when the emptied file is made again and numbers start over.
    void LacheEnregSupprime(int64_t llNumEnr);
    void DebloqueEnreg(int64_t llNumEnr);
    int64_t llhNumEnr();
    bool hEnDehors();
    bool bhTrouve();
    bool bHErreurBlocage();
    // Runs fn again while it fails on a record that another holder keeps
    // locked, a pause between attempts, NB_ESSAIS_BORNES attempts in all:
    // the holder may keep it for as long as it likes, and past them the lock
    // conflict stays the engine's last error for the caller to answer (the
    // log is left as it is, for the transaction's cancel or a recovery).
    template <typename F>
    bool bEssaisBornes(F fn) {
        bool b = fn();
        for (int nEssai = 1; !b && bAttendBlocage(nEssai); ++nEssai) b = fn();
        return b;
    }
    // After the nEssai-th failed attempt: true, after the pause, when it
    // failed on a record another holder keeps locked and attempts remain.
    bool bAttendBlocage(int nEssai);
    bool bHFiltreI4(const wchar_t* pszRubrique, int nValeur);
    bool bHDesactiveFiltre();
    bool bhLit();
    bool bhLitAt(int64_t llNumEnr);
    bool bhLitRecherchePremier(const wchar_t* pszRubrique, int nValeur);
    bool bhLitRechercheDernier(const wchar_t* pszRubrique, int nValeur);
    bool bhRechercheDernier(const wchar_t* pszRubrique, int nValeur);
    bool bhLitDernierAvecFiltre(const wchar_t* pszRubrique);
    bool bhLitPrecedent(const wchar_t* pszRubrique);
    bool bhLitSuivant(const wchar_t* pszRubrique);
    bool bhPrecedent(const wchar_t* pszRubrique);
    bool _bEstVide();
    // Whether the data file exists on disk.
    bool bFichierPresent();
    // bSupprimer: the file goes even when it holds records (records nobody
    // needs any more).
    bool _bhFerme(CXError* pclErreur, bool bSupprimer = false);
    void GetLastNQError(CXError* pclErreur);

    // ---- Item values (a missing item reads 0) ----
    bool _bSetValRubriqueI4(const wchar_t* pszRubrique, int nValeur);
    bool _bSetValRubriqueI8(const wchar_t* pszRubrique, int64_t llValeur);
    int _nGetValRubriqueI4(const wchar_t* pszRubrique);
    int64_t _llGetValRubriqueI8(const wchar_t* pszRubrique);
    bool _bGetValRubriqueBOOL(const wchar_t* pszRubrique);
    // The item's bytes (at most nTaille, the rest of pPlace zeroed) and
    // setting them.
    bool __bGetValRubriqueBuffer(const wchar_t* pszRubrique, void* pPlace, uint32_t nTaille);
    bool __bSetValRubriqueBuffer(const wchar_t* pszRubrique, const void* pData, uint32_t nTaille);
    bool __bGetValRubriqueChaine(const wchar_t* pszRubrique, std::wstring* psValeur);
    // bTest: an 8-bit text item must give the text back as it was given, or
    // error 140015 with the stored form.
    bool __bSetValRubriqueChaine(const wchar_t* pszRubrique, const wchar_t* pszTexte, bool bTest,
                                 CXError* pclErreur);

    // ---- Lock file, nested by a count ----
    // Let go at the outermost UNLOCK, or, while the transaction's writes
    // may be uncommitted, kept locked until they are committed
    // (CTransaction::bDiffereLiberations): a bLOCK meanwhile takes it back
    // at once.
    bool bLOCK(CXError* pclErreur);
    void UNLOCK();
    int nGetNbLock() const { return m_nNbLock; }
    // The lock file kept after its UNLOCK let go now: deleted, or with
    // bSupprime false left for the next holder (the end of a transaction's
    // operation, whose next operation takes it again; the end deletes it).
    void RelacheLockDiffere(bool bSupprime = true);

    // ---- Names ----
    // The physical full name (directory, physical name in lower case without
    // accents, and with bAvecExtension the extension, ".fic" when none).
    bool _bGetNomPhysiqueComplet(const wchar_t* pszNomLogique, std::wstring* psChemin, bool bAvecExtension);
    void _GetExtension(const wchar_t* pszNomLogique, std::wstring* psExtension);

    // Describes an item from the library shop's item description and adds
    // it to a file description (context position 258); false on any
    // failure.
    bool _bAjoutDescriptionRubrique(INQDataSourceDescription* pd, const wchar_t* pszRubrique, int nType, int nTaille,
                                    bool bCle);

    // Index repair, only while interrupted transactions are recovered.
    bool bErreurIndex_TenteCorrection(const wchar_t* pszNom, bool bForce);

    // The wait between two tries of a lock file held elsewhere and between
    // two other failures, in milliseconds (tests shorten it).
    static int s_nAttenteLockMs;

protected:
    INQContextExtended* piContexte() const;
    const wchar_t* pszNom() const { return m_sNomLogique.c_str(); }
    // After a failed call: the engine's last code; true when it is 0 (a read
    // that found nothing).
    bool _bLectureSansErreur();

    std::wstring m_sNomLogique;
    CTransaction* m_pclTransaction;
    std::wstring m_sMotDePasse;
    int m_bOuvert = 0;
    std::wstring m_sCheminOuvert;  // its path while open, once bFichierPresent asked
    CDiskFile m_clLock;
    int m_nNbLock = 0;
    bool m_bLockDiffere = false;  // let go by UNLOCK, kept until the writes are committed
    std::wstring m_sCheminLock;
    // A lock file let go without deleting it stays open, unlocked, for the
    // next bLOCK of the same path by this process: its lock taken again on
    // the kept descriptor is the lock an open would take (one open and one
    // close less per operation).
    std::wstring m_sCheminGarde;
    unsigned m_nFourcheGarde = 0;  // the fork count it was kept with
    void _RelacheLock(bool bSupprime = true);
    // The kept lock file locked again: true when held (the path still names
    // it); false with errno on a conflict, or when none is kept for sChemin.
    bool _bRepriseGarde(const std::wstring& sChemin);
    // Whether the path still names the lock file held open.
    bool _bCheminNommeTenu(const std::wstring& sChemin);

private:
    template <typename F>
    bool _bAvecReparation(F fn);
    template <typename F>
    bool _bLecture(F fn);
};
