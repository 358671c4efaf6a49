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
#include <string>
#include <utility>

#include "base/abi/INQContext.h"
#include "host/db/AccesTable.h"

namespace kvdb {

class CContexteDB final : public INQContextExtended {
public:
    // The code of the last error after a refused memo operation.
    static constexpr int nERREUR_MEMO = 70002;

    explicit CContexteDB(std::shared_ptr<CBase> pBase) : m_pBase(std::move(pBase)) {}
    // The connection whose long transaction takes the memo writes.
    void SetProprietaire(const void* p) { m_pProprietaire = p; }
    ~CContexteDB() = default;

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
    IVM* m_piVM = nullptr;
};

}  // namespace kvdb
