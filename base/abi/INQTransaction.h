// The transaction object of the transactions module (module 14) as the
// database engine drives it: proxy 141 of module 14 hands out one new
// `INQTransaction` per call, owned by the engine and given back with
// Release. The engine begins a transaction, calls the before and after hooks
// around each of its operations on a data file, may set savepoints, and ends
// or cancels it.
//
// The table is used by position: the operations stand at their slots, the
// first six being IStdVersion's (slot 6 Release ... slot 24 the savepoint).
#pragma once
#include <cstdint>

#include "base/abi/VMServices.h"

class CXError;
class ILibShop;
class INQContextExtended;

class INQTransaction : public IStdVersion {
public:
    // 6: destroys the object (a transaction under way is cancelled first).
    virtual void Release() = 0;
    // 7: begins a transaction on the context, with the log's name (null or
    // empty: named after the executable), the list of managed files
    // (names separated by ","; "-name" excludes) and the begin options.
    virtual int bHTransactionDebut(INQContextExtended* piContexte, const wchar_t* pszFichierOperation,
                                   const wchar_t* pszListeFichier, unsigned nOptions) = 0;
    // 8 and 9: ends (commits) or cancels (rolls back) the transaction.
    virtual int bHTransactionFin(unsigned nFlags) = 0;
    virtual int bHTransactionAnnule(unsigned nFlags) = 0;
    // 10: switches transaction management on or off; true.
    virtual int bHGereTransaction(int bActive) = 0;
    // 11: before-hook of an operation of type nType on a record of a data
    // file (bit 0x4000000 of the flags: inside another operation); false
    // makes the engine refuse the operation.
    virtual int bOperationNQAvant(int nType, const wchar_t* pszFichier, int64_t llNumEnr, unsigned nFlags) = 0;
    // 12 and 13: after-hooks of a successful and of a failed operation.
    virtual int bOperationNQApres() = 0;
    virtual int bOperationNQApresEchec() = 0;
    // 14: the library shop and a module handle.
    virtual void SetLibShopOrNQInstance(ILibShop* piLibShop, void* hInstance) = 0;
    // 15 and 16: the record's content (with its additional information) and
    // one memo before the coming operation.
    virtual void SetValeurEnregAvantModif(const void* pEnreg, unsigned nTailleEnreg, const unsigned char* pbyInfo,
                                          unsigned nTailleInfo) = 0;
    virtual void SetValeurMemoAvantModif(int nMemo, const void* pData, unsigned nTaille) = 0;
    // 17: the object's last error (owned by the object).
    virtual CXError* pclGetLastError() = 0;
    // 18: rolls back every interrupted transaction of the log.
    virtual int bAnnuleTransactionInterrompues(INQContextExtended* piContexte, const wchar_t* pszFichierOperation) = 0;
    // 19: whether the data file is managed now.
    virtual int bGestionActive(const wchar_t* pszFichier) = 0;
    // 20: whether the record is touched by the transaction under way.
    virtual int bEnregEnTransaction(const wchar_t* pszFichier, int64_t llNumEnr) = 0;
    // 21: the identifier of an interrupted transaction (-1 none, 0 failure);
    // its station name into pszPoste (at most nTaillePoste characters).
    virtual int nChercheTransactionInterrompues(INQContextExtended* piContexte, const wchar_t* pszFichierOperation,
                                                wchar_t* pszPoste, int nTaillePoste) = 0;
    // 22: the station name written into later log records (null or empty
    // empties it).
    virtual void FixeHPoste(const wchar_t* pszPoste) = 0;
    // 23: one memo's information before the coming operation.
    virtual void SetInfoMemoAvantModif(int nMemo, const void* pData, unsigned nTaille) = 0;
    // 24: writes a savepoint.
    virtual int bSetPointDeSauvegarde() = 0;

protected:
    ~INQTransaction() = default;
};
