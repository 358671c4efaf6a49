// Saved record values. CFichierValeur is the value file of one source data
// file: a data file with the source's items next to it (logical name
// "<source>_$$_TRSVAL", extension "TRX") that keeps record contents from
// before the transaction's operations, so that they can be undone and
// redone. Its lock file is the source's, shared by every process that saves
// values of that source. CTableEnregALiberer collects the source records to
// unlock when the transaction ends.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "transactions/transaction/FichierBase.h"

class CFichierValeur : public CFichierBase {
public:
    explicit CFichierValeur(CTransaction* pclTransaction);
    ~CFichierValeur() override;

    const wchar_t* vpszGetNomLogiquePourLock() const override { return m_sNomSource.c_str(); }

    // From the source known to the engine under a logical name.
    bool bCreeDepuisNomLogique(const wchar_t* pszNomLogique);
    // From the source's path (a log record of a process that may not have it
    // open): the source is declared under "<file name>_$$_TRSORIG".
    bool bCreeDepuisNomPhysique(const wchar_t* pszChemin, const wchar_t* pszNomLogique);

    bool bEstAssocieAuFichierPhysique(const wchar_t* pszChemin, const uint8_t abyGUID[16]) const;
    bool bEstAssocieAuMemeFichier(const CFichierValeur* pclAutre) const;

    // Under the file's lock: opens the value file, made when missing. Open
    // since an earlier save of this transaction, it may have been deleted
    // since by another transaction's end once it held nothing (this one's
    // values given back by a cancel to a savepoint): it is then opened as
    // it is now, made again if need be, so that a value saved goes into the
    // file others read, never into a table the next creation empties.
    bool bHDecritOuvreEtCreationSiInexistant(CXError* pclErreur);
    // Removes a saved value and lets its record's lock go (kept until the
    // writes are committed, see CTransaction::bDiffereLiberations): the
    // number is free for the value file made again (numbers start at 1
    // again there).
    bool bhSupprimeValeur(int64_t llValeur);
    bool bHDecritEtOuvreSiNecessaire();
    // Deletes the value file, open or not, records and all (once no
    // transaction needs its values).
    void SupprimeFichier();

    // Saves the before-values the engine gave the transaction; the new
    // value record's number in *pllValeur.
    bool bFichierVersValeur(int64_t llInutilise, int64_t* pllValeur, CXError* pclErreur);
    // Saves the source's record llEnr as it is now.
    bool bEnregFichierVersValeur(int64_t llEnr, int64_t* pllValeur, CXError* pclErreur);
    // Writes a saved value back over the source's record llEnr.
    bool bValeurVersFichier(int64_t llValeur, int64_t llEnr, int nImbrique);
    // Puts a deleted record back: in place when its number is free, else as
    // a new record (the earlier log records swapped to the new number).
    bool bRemetValeurSupprimeeDansFichier(int64_t llValeur, int64_t* pllEnr, int nImbrique);
    bool bhSupprimeDansFichierOrigine(int64_t llEnr);
    void bDebloqueEnregTransaction(int64_t llEnr);

    const std::wstring& sGetNomSource() const { return m_sNomSource; }
    const std::wstring& sGetCheminSource() const { return m_sCheminSource; }
    const uint8_t* pbyGetGUID() const { return m_abyGUID; }

private:
    bool _bCreeDescriptionFichier();
    bool _bGUIDDepuisDescription(const wchar_t* pszNom);
    bool _bLitValeurDansSource(int64_t llValeur);
    uint64_t _nOptionsEcriture(uint64_t nNormal, uint64_t nRollback) const;

    std::wstring m_sNomSource;
    std::wstring m_sCheminSource;
    uint8_t m_abyGUID[16] = {};
    bool m_bDescriptionFaite = false;
    bool m_bAliasDeclare = false;
    bool m_bDepuisChemin = false;
};

// The source records to unlock at the end of a transaction, in the order
// added, each once.
class CTableEnregALiberer {
public:
    struct STInfoEnreg {
        CFichierValeur* pclFichierValeur;  // not owned
        int64_t llNumEnr;
    };
    void AjouteEnregALiberer(CFichierValeur* pclFichier, int64_t llNumEnr);
    void LibereToutLesEnreg();
    const std::vector<STInfoEnreg>& Elements() const { return m_tab; }

private:
    std::vector<STInfoEnreg> m_tab;
};

// Formats of the value file's and the source alias's names.
std::wstring TRS_sNomValeur(const std::wstring& sSource);
std::wstring TRS_sNomOrigine(const std::wstring& sFichier);
