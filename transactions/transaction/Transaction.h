// CTransaction: the transaction object that proxy 141 hands the database
// engine (INQTransaction). It holds the engine context and library shop the
// engine gives it, the switch that keeps the engine's hooks out while the
// module itself works on files, the rollback and recovery flags that the
// file layers read, and the station name written into the log.
//
// The operations that record, undo and recover transactions come with the
// operation log and its undo; until then a begin is refused and the hooks
// see no transaction under way.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/INQTransaction.h"
#include "base/abi/INQTransactionUtils.h"
#include "base/component/ProxyDll.h"
#include "transactions/module/ErreurModule14.h"

class CFichierOperation;
class CFichierValeur;
class INQDataSourceDescription;
class INQItemDescription;
class INQTransactionUtils;

class CTransaction final : public INQTransaction {
public:
    CTransaction();
    CTransaction(const CTransaction&) = delete;
    CTransaction& operator=(const CTransaction&) = delete;

    int nGetVersion() override { return 4; }
    int nGetCompatSince() override { return 4; }
    int nGetDllNum_OBSOLETE() override { return 14; }
    void Release() override;
    int bHTransactionDebut(INQContextExtended* piContexte, const wchar_t* pszFichierOperation,
                           const wchar_t* pszListeFichier, unsigned nOptions) override;
    int bHTransactionFin(unsigned nFlags) override;
    int bHTransactionAnnule(unsigned nFlags) override;
    int bHGereTransaction(int bActive) override;
    int bOperationNQAvant(int nType, const wchar_t* pszFichier, int64_t llNumEnr, unsigned nFlags) override;
    int bOperationNQApres() override;
    int bOperationNQApresEchec() override;
    void SetLibShopOrNQInstance(ILibShop* piLibShop, void* hInstance) override;
    void SetValeurEnregAvantModif(const void* pEnreg, unsigned nTailleEnreg, const unsigned char* pbyInfo,
                                  unsigned nTailleInfo) override;
    void SetValeurMemoAvantModif(int nMemo, const void* pData, unsigned nTaille) override;
    CXError* pclGetLastError() override { return &m_clDerniereErreur; }
    int bAnnuleTransactionInterrompues(INQContextExtended* piContexte, const wchar_t* pszFichierOperation) override;
    int bGestionActive(const wchar_t* pszFichier) override;
    int bEnregEnTransaction(const wchar_t* pszFichier, int64_t llNumEnr) override;
    int nChercheTransactionInterrompues(INQContextExtended* piContexte, const wchar_t* pszFichierOperation,
                                        wchar_t* pszPoste, int nTaillePoste) override;
    void FixeHPoste(const wchar_t* pszPoste) override;
    void SetInfoMemoAvantModif(int nMemo, const void* pData, unsigned nTaille) override;
    int bSetPointDeSauvegarde() override;

    // ---- What the file layers read ----
    INQContextExtended* piGetContexte() const { return m_piContexte; }
    void SetContexte(INQContextExtended* pi) { m_piContexte = pi; }
    ILibShop* piGetLibShop() const { return m_piLibShop; }
    bool bRollbackEnCours() const { return m_bRollback != 0; }
    bool bRecuperationEnCours() const { return m_bRecuperation != 0; }
    void SetRollback(bool b) { m_bRollback = b ? 1 : 0; }
    void SetRecuperation(bool b) { m_bRecuperation = b ? 1 : 0; }
    int nGetIDTransaction() const { return m_nIDTransaction; }
    void SetIDTransaction(int n) { m_nIDTransaction = n; }
    const std::wstring& sGetPoste() const { return m_sPoste; }
    bool bGestion() const { return m_bGestion != 0; }
    const std::wstring& sGetListeFichiers() const { return m_sListeFichiers; }
    void SetListeFichiers(const std::wstring& s) { m_sListeFichiers = s; }

    // The host name cut after 16 bytes (the default station name).
    static std::wstring GetNomLocal();

    // ---- Engine objects from the library shop (null without a shop) ----
    // A new file description (released through its slot 9).
    INQDataSourceDescription* piNouvelleDescriptionFichier();
    // A new item description (released through its slot 9).
    INQItemDescription* piNouvelleDescriptionRubrique();
    // The utilities object, taken (give it back through its slot 7).
    INQTransactionUtils* piGetUtilitaires();
    // The password of a data file for the engine (empty when none).
    std::wstring sGetMotDePasse(const wchar_t* pszFichier);
    // The access constant the engine expects of this caller for passwords.
    static constexpr uint64_t ACCES_MOT_DE_PASSE = NQ_ACCES_MOT_DE_PASSE_TRS;

    // ---- Before-values of the coming operation ----
    // Gives the context the record, memos and memo information kept for
    // the file's record buffer (slots 371, 372, 380).
    void AffecteRubriqueNQAvecTabValeur(const wchar_t* pszFichier);
    void LibereValeursAvant();

    // ---- The table of value files (owned) ----
    // The value file of the source known to the engine under that logical
    // name: one already in the table serving the same source, else a new one
    // (kept even when it could not be made).
    CFichierValeur* pclGetFichierValeurFromLogical(const wchar_t* pszNomLogique);
    // The value file of the source at that path with that GUID; null with
    // the engine's last error in pclErreur when it cannot be made.
    CFichierValeur* pclGetFichierValeurFromPhysical(const wchar_t* pszChemin, const uint8_t abyGUID[16],
                                                    const wchar_t* pszNomLogique, CXError* pclErreur);
    void _FreeTableFichierValeur();
    // The operation log of the transaction under way (null until the
    // recording of operations gives the object one).
    CFichierOperation* pclGetFichierOperation() const { return m_pclFichierOperation; }
    size_t nNbFichierValeur() const { return m_tabFichierValeur.size(); }

private:
    ~CTransaction();

    int m_bGestion = 1;  // the switch: management on, and the hooks' re-entrancy guard
    std::wstring m_sListeFichiers;
    unsigned m_nOptions = 0;
    _CXErrorModule14 m_clDerniereErreur;
    INQContextExtended* m_piContexte = nullptr;
    ILibShop* m_piLibShop = nullptr;
    void* m_hInstance = nullptr;
    CProxyDll m_clProxy;  // never loaded by this module; unloaded at destruction
    int m_nIDTransaction = -1;
    int m_bRollback = 0;
    int m_bRecuperation = 0;
    std::wstring m_sPoste;
    std::vector<uint8_t> m_tabEnregAvant, m_tabInfoAvant;
    bool m_bEnregAvant = false;
    std::vector<std::vector<uint8_t>> m_tabMemosAvant;
    std::vector<std::unique_ptr<std::vector<uint8_t>>> m_tabInfoMemosAvant;  // by memo number, null holes
    std::vector<CFichierValeur*> m_tabFichierValeur;
    CFichierOperation* m_pclFichierOperation = nullptr;
};
