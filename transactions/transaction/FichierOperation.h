// CFichierOperation: the operation log, a data file of the engine shared by
// every process that uses the same log name (logical name
// "$$_TRS_OPERATION_$$", extension ".TRS"). It reads and writes the items
// of its records, modifies a start record under the log's lock file, swaps
// record numbers in a transaction's earlier records and finds interrupted
// transactions: start records whose owner no longer holds their lock.
#pragma once
#include <cstdint>
#include <string>

#include "transactions/transaction/FichierBase.h"

struct _GUID;

class CFichierOperation : public CFichierBase {
public:
    static constexpr const wchar_t* NOM_LOGIQUE = L"$$_TRS_OPERATION_$$";
    // Operation types the module writes itself.
    static constexpr int TYPE_DEBUT = 139;
    static constexpr int TYPE_POINT_SAUVEGARDE = 290;
    // Characters a name or path item holds.
    static constexpr size_t TAILLE_NOM = 256;

    // pszChemin: the log's path without extension.
    CFichierOperation(CTransaction* pclTransaction, const wchar_t* pszChemin);
    ~CFichierOperation() override;

    const std::wstring& sGetChemin() const { return m_sChemin; }

    // ---- The current record ----
    // The record's identifier as the 32-bit transaction identifier; false
    // (error 140007 in pclErreur) past 2^31-1, which would wrap to -1 and
    // below.
    bool bGetIDOperationNQ(int* pnID, CXError* pclErreur);
    int nGetIDTransaction() { return _nGetValRubriqueI4(L"IDTransaction"); }
    int nGetTypeOperation() { return _nGetValRubriqueI4(L"TypeOperation"); }
    bool bGetEffectuee() { return _bGetValRubriqueBOOL(L"bEffectuee"); }
    int64_t llGetNumEnr() { return _llGetValRubriqueI8(L"NumEnr"); }
    int64_t llGetIDEnregSauve() { return _llGetValRubriqueI8(L"IDEnregSauve"); }
    bool bGetImbrique() { return _bGetValRubriqueBOOL(L"Imbrique"); }
    void GetNomFichier(std::wstring* ps) { __bGetValRubriqueChaine(L"NomFichier", ps); }
    void GetHPoste(std::wstring* ps) { __bGetValRubriqueChaine(L"HPOSTE", ps); }
    // The first 16 bytes of the GUID item (17 read).
    void GetGUID(uint8_t abyGUID[16]);
    // The data file's path: "\" back to "/", name and extension in lower
    // case without accents, the directory as it was.
    void GetRepEtNomPhysiqueFichier(std::wstring* ps);

    bool SetIDTransaction(int n) { return _bSetValRubriqueI4(L"IDTransaction", n); }
    bool SetTypeOperation(int n) { return _bSetValRubriqueI4(L"TypeOperation", n); }
    bool SetNumEnr(int64_t n) { return _bSetValRubriqueI8(L"NumEnr", n); }
    bool SetbEffectuee(bool b) { return _bSetValRubriqueI4(L"bEffectuee", b ? 1 : 0); }
    bool SetIDEnregSauve(int64_t n) { return _bSetValRubriqueI8(L"IDEnregSauve", n); }
    bool SetImbrique(bool b) { return _bSetValRubriqueI4(L"Imbrique", b ? 1 : 0); }
    bool SetHPoste(const wchar_t* psz) { return __bSetValRubriqueChaine(L"HPOSTE", psz, false, nullptr); }
    // 16 bytes; an empty text when the first byte is 0.
    bool SetGUID(const uint8_t abyGUID[16]);
    // Names stored faithfully or refused with 140015 before anything runs:
    // longer than the item's 256 characters, or changed by an 8-bit item.
    bool bSetNomFichier(const wchar_t* pszNom, CXError* pclErreur);
    bool bSetRepEtNomPhysiqueFichier(const wchar_t* pszChemin, CXError* pclErreur);

    // ---- Work on the log ----
    // Sets the engine's number of lock attempts; the old one.
    int _nSetNbEssai(int nEssais);
    // Modifies the current record without blocking on a record lock (a
    // start record under the lock file, released during each wait).
    bool bHModifie_Lock(CXError* pclErreur);
    // In the transaction's records before the current one whose path is
    // pszChemin, the number llAncien becomes llNouveau and the reverse.
    void RemplaceNumEnr(const wchar_t* pszChemin, int64_t llAncien, int64_t llNouveau);
    // The identifier of an interrupted transaction (its start record stays
    // locked by this process), -1 when none, 0 when the search failed.
    int nChercheTransactionInterrompue();
    bool _bEnregEnCoursEstTransactionInterrompue();
    // Deletes the start records that never got their identifier (their
    // writer stopped between the add and the modify that gives it) and that
    // nobody holds: they name no transaction, and would keep the log from
    // ever being empty.
    void SupprimeDebutsAbandonnes();
    // Deletes the current record and, when it has one, its saved value.
    bool bhSupprimeAvecValeur(CXError* pclErreur);
    // Deletes the current record's saved value, when it has one (the record
    // stays).
    bool bhSupprimeValeur(CXError* pclErreur);
    // Deletes the current record alone.
    bool bhSupprimeCourant();

    // Text items are Unicode (29) unless the engine's settings say 8-bit (2).
    int nGetTypeTexte() const { return m_nTypeTexte; }
    bool bEstDecrit() const { return m_bDecrit; }

private:
    // Describes the log to the engine (library shop's file and item
    // descriptions); without them the log stays undescribed and every use
    // of it fails.
    bool _bCreeDescriptionFichier();

    std::wstring m_sChemin;
    int m_nTypeTexte = 2;
    bool m_bDecrit = false;
};

// The log's path without extension for the name the engine gives (null or
// empty: "./<executable's name>_$TRS_OPERATION").
void TRS_GetNomFichierOperation(const wchar_t* pszNomFichierOperation, std::wstring* psChemin);
