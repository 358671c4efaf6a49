// The synchronisation engine of a universal replication as the host or a
// replication server drives it (proxy 182 of the replication module,
// module 18): an engine with a module object of its own, opened from a
// description file, from the execution parameters or through a replication
// server, and the master's side of a nomadic replication. The slot order is
// fixed by the host; there is no virtual destructor: Release destroys and
// frees the engine.
#pragma once
#include <cstdint>

#include "base/abi/VMServices.h"

class CDateTimeBase;
class CKLBIN;
class CRplDescSynchro;
class CXError;
class IInfoSynchro;
class INQContextExtended;
class INQManager;
class IParametreExecution;

class IRplSynchro : public IStdVersion {
public:
    static constexpr int kPROXY = 182;
    static constexpr int kCOMPOSANTE = 18;

    // 0-5: IStdVersion (1, 1 and 18; three empty slots).
    // 6: destroys and frees the engine.
    virtual void Release() = 0;
    // 7: the description read from part 1 of a description file's image;
    // the logical name is set once part 1 was read.
    virtual bool vbDeserialiseServeur(const wchar_t* pszNomLogique, const void* pOctets, uint32_t nTaille) = 0;
    // 8, 9: the description's logical name and text.
    virtual const wchar_t* vpszGetNomLogique() = 0;
    virtual const wchar_t* vpszGetDescription() = 0;
    // 10: server side: the master and subscriber replicas of that
    // subscriber, and the parameters file.
    virtual bool vbAbonne(const wchar_t* pszAbonne) = 0;
    // 11: the value of the parameter of that index (0 to count - 1; any
    // other index is ignored).
    virtual void vSetValeurParametre(int nIndice, const wchar_t* pszValeur) = 0;
    // 12: the working directory, and the paths under it.
    virtual void SetRepertoireTravail(const wchar_t* pszRepertoire) = 0;
    // 13: the module error's user message ("" without a module).
    virtual const wchar_t* vpszGetErreur() = 0;
    // 14: opens from a description file (mode 1).
    virtual bool vbInitConnecte(const wchar_t* pszChemin, const wchar_t* pszRepertoire, CXError* pclErreur) = 0;
    // 15, 16: the initialised flag and the opening mode.
    virtual bool vbEstInitialisee() = 0;
    virtual int vnGetMode() = 0;
    // 17: the description.
    virtual CRplDescSynchro* vpclGetDescSynchro(CXError* pclErreur) = 0;
    // 18: true, nothing else.
    virtual bool vbSauve(const wchar_t* pszChemin, CXError* pclErreur) = 0;
    // 19: synchronises (options 1).
    virtual bool vbSynchronise(IParametreExecution* piParametres, IInfoSynchro* piProgression, CXError* pclErreur) = 0;
    // 20: opens through a replication server (mode 3).
    virtual bool vbInitNomade(const wchar_t* pszNomLogique, const wchar_t* pszServeur, const wchar_t* pszUtilisateur,
                              const wchar_t* pszMotDePasse, const wchar_t* pszRepertoire, CXError* pclErreur) = 0;
    // 21: initialises the subscriber.
    virtual bool vbInitialise(IParametreExecution* piParametres, IInfoSynchro* piProgression, CXError* pclErreur) = 0;
    // 22: false.
    virtual bool vbChargeBaseLocalYQ_OBSOLETE(IParametreExecution* piParametres, CXError* pclErreur) = 0;
    // 23: marks the engine autonomous (origin 2).
    virtual void vInitAutonomeSynchro() = 0;
    // 24: server side: the master's journal for the subscriber; *ppszNom its
    // file name, valid until the module's next operation.
    virtual bool bCreeRPAServeur(const wchar_t** ppszNom, const wchar_t* pszAbonne) = 0;
    // 25, 26: the master-to-subscriber and subscriber-to-master dates (8
    // bytes, returned by value).
    virtual CDateTimeBase vclGetDateSynchro() = 0;
    virtual CDateTimeBase vclGetDateDemande() = 0;
    // 27: server side: plays a subscriber's journal on the master.
    virtual bool bJoueRPAClient(const wchar_t* pszJournal, const wchar_t* pszAbonne) = 0;
    // 28: opens a subscriber context to create its database, and releases it.
    virtual bool vbCreeBaseLocalYQ(IParametreExecution* piParametres, const wchar_t* pszTexte1, const wchar_t* pszTexte2,
                                   CXError* pclErreur) = 0;
    // 29, 30: 2 and 1, nothing else.
    virtual int vnLancementApplication(IParametreExecution* piParametres, INQManager* piManager,
                                       INQContextExtended* piContexte, CXError* pclErreur) = 0;
    virtual int vnArretApplication(IParametreExecution* piParametres, CXError* pclErreur) = 0;
    // 31: opens from the execution parameters' section "RPL_1".
    virtual bool vbOuvre(IParametreExecution* piParametres, CXError* pclErreur) = 0;
    // 32: the size of the downloadable description made from part 1 of a
    // description file's image (0 when it cannot be read); the bytes are
    // copied when pDestination is not null and nTailleDestination holds them.
    virtual uint32_t nExtraitKIR(const wchar_t* pszNomLogique, const void* pOctets, uint32_t nTaille, void* pDestination,
                                 uint32_t nTailleDestination) = 0;
    // 33: records at the master that a journal never reached its subscriber.
    virtual void RPAJamaisTransmis(const wchar_t* pszJournal, const wchar_t* pszAbonne) = 0;
    // 34: the module error serialised (emptied first; empty without a module).
    virtual void SerialiseErreur(CKLBIN& clErreur) = 0;

protected:
    ~IRplSynchro() = default;
};
