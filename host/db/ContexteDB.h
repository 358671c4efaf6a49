// The engine context of the stand-in (INQContextExtended): its memo
// operations (slots 667 and 668) read and write the memo store of the
// database. A memo is named by its data file and item; the record is the
// current record of the access attached to the context for that file. A
// memo read gives the stored content (a text memo as UTF-8, a binary memo
// as its bytes), valid until the same item is read or written again through
// the context; a write replaces it in its own transaction (a text memo must
// be UTF-8 whose characters the item's type holds).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include <string>
#include <utility>

#include "base/abi/INQContext.h"
#include "base/abi/INQTransaction.h"
#include "host/db/AccesTable.h"
#include "host/db/FichierDB.h"

namespace kvdb {

class CContexteDB final : public INQContextExtended {
public:
    // The code of the last error after a refused memo operation.
    static constexpr int nERREUR_MEMO = 70002;

    explicit CContexteDB(std::shared_ptr<CBase> pBase) : m_pBase(std::move(pBase)) {}
    // The connection whose long transaction takes the memo writes.
    void SetProprietaire(const void* p) { m_pProprietaire = p; }
    ~CContexteDB();

    // The access whose current record the memo operations of its table use
    // (one per table; the caller keeps it alive while attached).
    void Attache(CAccesTable* pAcces);
    void Detache(CAccesTable* pAcces);
    const std::string& sDerniereErreur() const { return m_sErreur; }
    // The virtual machine slot 669 gives (not owned; null when none): the
    // SQL module asks it whether integrity warnings are on and posts them.
    void SetVM(IVM* pi) { m_piVM = pi; }
    IVM* vpiGetVM() override { return m_piVM; }

    uint32_t vdwRelease() override { return --m_nReferences; }
    void vLibereTexte(wchar_t* pszTexte) override { delete[] pszTexte; }
    int vnGetLastErrorCode() override { return m_nDerniereErreur; }
    uint32_t vdwAddRef() override { return ++m_nReferences; }
    CXError* vpclGetLastError() override { return nullptr; }
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) override { return nullptr; }
    bool vbOuvreConnexion(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int, int,
                          const wchar_t*, const wchar_t*, uint32_t) override {
        return false;
    }
    bool vbLitMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const uint8_t** ppbyContenu,
                   uint32_t* pnTaille) override;
    bool vbEcritMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pData,
                     uint32_t nTaille) override;
    // CREATE TABLE and DROP TABLE (slots 670-674): a declaration keeps a
    // copy of the description's table (read through the reader the table
    // manager installs); creating makes the table in the database
    // (CBase::bCreeTable); deleting drops it (CBase::bSupprimeTable). A
    // refusal sets the last error (code nERREUR_FICHIER, message in
    // sDerniereErreur).
    static constexpr int nERREUR_FICHIER = 70003;
    bool vbDeclareDescription(INQTableDescription* piDescription) override;
    int vnFichierExiste(const wchar_t* pszNom) override;
    void vLibereDeclaration(const wchar_t* pszNom) override;
    bool vbCreeFichier(const wchar_t* pszNom, int n) override;
    bool vbSupprimeFichier(int n, const wchar_t* pszNom) override;
    void SetLecteurDescription(const STable* (*pfn)(INQTableDescription*)) { m_pfnLecteur = pfn; }

    // ---- Data files by logical name (ContexteFichiersDB.cpp) ----
    // The operations the transactions module calls, over data files reached
    // by their physical path (CFichierDB). A declared file has a record
    // buffer, a current record and the records it keeps locked. Writes with
    // option bit 0x10 (0x90, 0x410) keep their record locked; setting 22 is
    // the number of lock attempts, 10 ms apart; a conflict sets the last
    // error nERREUR_BLOCAGE and slot 47's answer.
    static constexpr int nERREUR_BLOCAGE = 70010;
    static constexpr int nERREUR_INTROUVABLE = 70008;
    // Declares a data file under a logical name: its path and its items.
    bool bDeclareFichierDonnees(const std::wstring& sNom, const std::string& sChemin, const STable& t);
    // The record buffer of a declared file (one value per item).
    std::vector<SValeur>* ptabBuffer(const wchar_t* pszFichier);

    bool vbHAjoute(const wchar_t* pszFichier, uint64_t nOptions) override;
    bool vbHOublieDescription(const wchar_t* pszFichier) override;
    bool vbHBloque(const wchar_t* pszFichier, int64_t llNumEnr, int nMode) override;
    bool vbHCreationSiInexistant(const wchar_t* pszFichier, const wchar_t* pszMotDePasse) override;
    bool vbHDeclareFichier(const wchar_t* pszAlias, const wchar_t* pszChemin, const wchar_t* pszMotDePasse) override;
    bool vbHDebloque(const wchar_t* pszFichier, int64_t llNumEnr) override;
    bool vbHEnDehors(int* pbEnDehors, const wchar_t* pszFichier) override;
    bool vbHErreurBlocage(int* pbBlocage) override;
    bool vbHEtat(int* pnEtat, const wchar_t* pszFichier, int64_t llNumEnr) override;
    bool vbHFerme(const wchar_t* pszFichier) override;
    bool vbHLit(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) override;
    bool vbHModifie(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) override;
    bool vbHModifieOptions(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) override;
    bool vbHNbEnr(int64_t* pnNombre, const wchar_t* pszFichier, int nMode) override;
    bool vbHNumEnr(int64_t* pllNumEnr, const wchar_t* pszFichier) override;
    bool vbHOuvre(const wchar_t* pszFichier, const wchar_t* pszMotDePasse, int nMode) override;
    bool vbHSupprime(const wchar_t* pszFichier, int64_t llNumEnr) override;
    bool vbHSupprimeOptions(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) override;
    bool vbHTrouve(int* pbTrouve, const wchar_t* pszFichier) override;
    bool vbHGetParametre(int64_t* pnValeur, int nParametre) override;
    bool vbHSetParametre(int nParametre, int64_t nValeur) override;
    bool vbHDebloqueTransaction(const wchar_t* pszFichier, int64_t llNumEnr) override;
    bool vbHCreation(const wchar_t* pszFichier, const wchar_t* pszMotDePasse, unsigned nMode) override;
    bool vbHReindexe(const wchar_t* pszFichier, int, int, int, int) override;
    // ---- Transaction driver ----
    // The transactions module's object (proxy 141 of component 14) asked of
    // the library shop at the first begin and kept; around each add (type
    // 0), modify (3) and delete (21) of a data file the context calls its
    // before-hook (with the record's stored form before a modify or delete,
    // and for an add the number the new record will take, reserved first;
    // 0x4000000 for a write inside another), the write, and its after-hook
    // or failure hook. A refusing before-hook refuses the write.
    void SetLibShop(ILibShop* pi) { m_piLibShop = pi; }
    bool bHTransactionDebut(const wchar_t* pszJournal, const wchar_t* pszListe, unsigned nOptions);
    bool bHTransactionFin(unsigned nFlags);
    bool bHTransactionAnnule(unsigned nFlags);
    INQTransaction* piGetTransaction() const { return m_piTransaction; }

    // Values as CAny cross this library through two functions of its owner
    // (a program that holds the base library installs them): a wide text
    // into a value, and a value as wide text (false when it has none).
    struct SConvertisseur {
        void (*pfnEcritTexte)(CAny* pclValeur, const wchar_t* pszTexte);
        bool (*pfnLitTexte)(const CAny* pclValeur, std::wstring* psTexte);
    };
    static void SetConvertisseur(const SConvertisseur* pst);
    // 291: properties 1 (physical name), 2 (directory) and 93 (protection)
    // of a declared file, as text values; 215 sets the protection.
    bool vbHGetPropriete(CAny* pclValeur, const wchar_t* pszFichier, int nIndice, int nPropriete) override;
    bool vbHSetProtection(const wchar_t* pszFichier, const wchar_t* pszTexte) override;
    // 619: a declared file's structure (opaque, valid while it stays
    // declared); 370: a description with its items; 30: the record buffer
    // copied into another file's with the same items; 371: a record's
    // stored form (as the stand-in encodes it) into the record buffer.
    void* vpGetStructureFichier(const wchar_t* pszFichier) override;
    // 576: a declared name; 235: file options (accepted); 27: the directory
    // of a declared file (its path moves there).
    bool vbHVerifieNomFichier(const wchar_t* pszFichier) override { return pFichier(pszFichier) != nullptr; }
    bool vbHSetOptionsFichier(const wchar_t* pszFichier, uint64_t) override { return pFichier(pszFichier) != nullptr; }
    bool vbHSetRepertoire(const wchar_t* pszFichier, const wchar_t* pszRepertoire) override;
    INQDataSourceDescription* vpiDescriptionDepuisStructure(void* pStructure) override;
    bool vbHCopieEnreg(const wchar_t* pszDestination, const wchar_t* pszSource, int, int, uint64_t) override;
    bool vbHSetEnregAvant(const wchar_t* pszFichier, const void* pEnreg, unsigned nTaille, const void*,
                          unsigned) override;
    // Descriptions of the stand-in (DescriptionFichierDB.h): declared as a
    // data file at the path they give; 261 describes a declared file (its
    // extension, and an identifier that its path gives).
    bool vbHDeclareDescriptionFichier(INQDataSourceDescription* piDescription) override;
    bool vbHAjouteRubriqueDescription(INQDataSourceDescription* piDescription, INQItemDescription* piRubrique) override;
    INQDataSourceDescription* vpiGetDescriptionFichier(const wchar_t* pszFichier) override;
    bool vbHLitRecherchePremier(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pValeur, int nTaille,
                                uint64_t nOptions) override;
    bool vbHLitRechercheDernier(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pValeur, int nTaille,
                                uint64_t nOptions) override;
    bool vbHRechercheDernier(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pValeur, int nTaille,
                             uint64_t nOptions) override;
    bool vbHLitSuivant(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) override;
    bool vbHLitPrecedent(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) override;
    bool vbHPrecedent(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t nOptions) override;
    bool vbHSauvePosition(int64_t* pnPosition, const wchar_t* pszFichier) override;
    bool vbHRetourPosition(const wchar_t* pszFichier, int64_t nPosition, int nOptions) override;
    // The value of an item of the record buffer as bytes (slots 6, 8, 14,
    // 24 of the value object; integers little-endian, 8-bit texts one byte
    // a character). Slots 7 and 9, values as CAny, are not answered.
    INQValeurRubrique* vpiGetValeurRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) override;

private:
    bool bRefus(const std::string& s);
    CAccesTable* pAcces(const wchar_t* pszFichier, const wchar_t* pszRubrique, int* pnRubrique);

    std::shared_ptr<CBase> m_pBase;
    const void* m_pProprietaire = nullptr;
    std::map<std::wstring, CAccesTable*> m_mapAcces;  // by upper-case table name
    std::map<std::pair<std::wstring, std::wstring>, std::string> m_mapLus;
    std::string m_sErreur;
    int m_nDerniereErreur = 0;
    const STable* (*m_pfnLecteur)(INQTableDescription*) = nullptr;
    std::map<std::wstring, STable> m_mapDeclarations;  // by upper-case name
    uint32_t m_nReferences = 1;

    struct SFichierDonnees {
        std::string sChemin;
        STable t;
        std::unique_ptr<CFichierDB> p;
        std::vector<SValeur> tabBuffer;
        uint64_t nCourant = 0;
        bool bTrouve = false;
        std::wstring sProtection;
    };
    SFichierDonnees* pFichier(const wchar_t* pszFichier);
    bool bCherche(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pValeur, bool bDernier);
    bool bPas(const wchar_t* pszFichier, bool bSuivant);
    SFichierDonnees* pFichierOuvert(const wchar_t* pszFichier);
    bool bEchecFichier(int nCode, const std::string& s);
    // Runs a write, retried while it meets a lock and attempts are left.
    template <typename F>
    bool bSousEssais(SFichierDonnees* pf, F fn);
    std::map<std::wstring, SFichierDonnees> m_mapFichiers;  // by upper-case logical name
    // Before-hook of a write (false: refused), after-hook of it.
    bool bAvantEcriture(int nType, const wchar_t* pszFichier, SFichierDonnees* pf, uint64_t nNumero);
    void ApresEcriture(bool bReussie);
    ILibShop* m_piLibShop = nullptr;
    INQTransaction* m_piTransaction = nullptr;
    int m_nProfondeur = 0;  // writes under way
    int64_t m_nEssaisBlocage = 1;
    bool m_bConflit = false;
    IVM* m_piVM = nullptr;
};

}  // namespace kvdb
