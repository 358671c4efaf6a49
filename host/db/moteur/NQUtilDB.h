// The engine stand-in's utility object (INQUtil) with its Unicode manager
// (IUnicodeManager), the symbols of French, English and Spanish
// (ILocalizedSymbols) and regular expressions over the base library's
// engine (IRegExp, its step budget applies).
//
// Choices where the callers leave the meaning to the engine:
//   key type words (slots 1, 2, 5)  the folding bits of a key (1 case,
//                                   2 accents, 4 punctuation); merging two
//                                   keeps every folding of either
//   identifiers (slots 4, 15)       from 1 up, never 0, not reused while
//                                   given out
//   language identifiers            the primary language numbers 0x0C
//                                   French, 0x09 English, 0x0A Spanish;
//                                   territories answer locale identifiers
//                                   (0x040C France, 0x0409 United States,
//                                   0x0809 United Kingdom, 0x0C0A Spain)
//   regular expression flag 1       ignore case; flags 2 and 4 are accepted
//                                   and change nothing
//   regular expression match        found anywhere in the text (anchors ask
//   (IRegExp slot 4)                for the whole text); -1 when the matcher
//                                   gave up (step budget of the base library)
//   numbers in words                0 to 999999999 and their negatives;
//                                   ordinals in words (5) for English and
//                                   French, Spanish gives its digit ordinal
//   resolver, virtual machine       those a test or program gives
//                                   (SetResolveurKL, SetVM); none otherwise
//                                   (null, error filled)
//   collations                      one factory for every utility object,
//                                   one ordering for every locale
//                                   (CollationDB.h)
//   stored procedures               an access per statement tree that binds
//                                   the functions registered here
//                                   (StoredProcDB.h)
#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/abi/INQUtil.h"
#include "host/db/Description.h"
#include "host/db/moteur/CollationDB.h"
#include "host/db/moteur/StoredProcDB.h"

namespace kvdb {

class CUnicodeManagerDB final : public IUnicodeManager {
public:
    void vPlieTexte(wchar_t* psz) override;
    ILocalizedSymbols* piGetSymbolesLangue(uint32_t nIdLangue, int n) override;
    ILocalizedSymbols* piGetSymbolesLocale(uint32_t nLCID, int n) override;
    uint32_t nGetIdLangue(const char* pszNom, uint32_t nCodePage) override;
    uint32_t nGetIdTerritoire(const char* pszNom) override;
    IRegExp* piCreeRegExp(int n) override;
};

class CNQUtilDB final : public INQUtil {
public:
    uint32_t vnGetTaillePhysique(int nTypeRubrique, uint32_t nTaille, int nChiffres) override;
    void vxConvertitPourComparaison(CAny* pclSortie, const CAny* pclValeur, int nTypeRubrique, uint16_t wTypeCle,
                                    int n) override;
    void vxGetFormeCle(CAny* pclSortie, const CAny* pclValeur, int nTypeRubrique, uint16_t wTypeCle,
                       int nMode) override;
    void vxCopieTabItemData(IItemData** ppiCopies, IItemData* const* ppiSources, int nNombre,
                            CHashTableBounce* pclCopies, ICopyContextInfo* piInfo, unsigned nOptions) override;
    uint32_t vdwGetIdFromObject(void* pObjet, int nGenre) override;
    uint16_t vwFusionneTypeCle(uint16_t wTypeCle1, uint16_t wTypeCle2) override { return wTypeCle1 | wTypeCle2; }
    const wchar_t* vpszInterneTexte(const wchar_t* psz) override;
    void vAddRefTexte(const wchar_t* psz) override;
    void vReleaseTexte(const wchar_t* psz) override;
    IResolveurKL* vpiGetResolveurKL(CXError* pclErreur) override;
    IVM* vpiGetVM(CXError* pclErreur) override;
    IUnicodeManager* vpiGetUnicodeManager() override { return &m_unicode; }
    void* vpGetContexteVM(INQContextExtended*) override { return nullptr; }
    ICollationFactory* vpiGetFabriqueCollation() override { return piFabriqueCollationDB(); }
    ISQLStoredProc* vpiCreeSQLStoredProc() override { return piCreeStoredProcDB(m_pFonctions); }
    INQItemDescription* vpiCreeItemDescription() override;
    INQTableDescription* vpiCreeTableDescription() override;
    void vRendId(uint32_t dwId) override;
    // The language resolver and the virtual machine that slots 9 and 10
    // answer (not owned); null for none.
    void SetResolveurKL(IResolveurKL* pi) { m_piResolveurKL = pi; }
    void SetVM(IVM* pi) { m_piVM = pi; }

    // The number of texts of the string cache that are held (for tests).
    size_t nTextesCaches();
    // A stored function the statements may call, by name, with its result's
    // language type; a function of the same name is replaced.
    void EnregistreFonctionStockee(const std::wstring& sNom, uint16_t wTypeKL, FonctionStockeeDB fn) {
        m_pFonctions->Enregistre(sNom, wTypeKL, std::move(fn));
    }

private:
    std::shared_ptr<CRegistreFonctionsDB> m_pFonctions = std::make_shared<CRegistreFonctionsDB>();
    CUnicodeManagerDB m_unicode;
    IResolveurKL* m_piResolveurKL = nullptr;
    IVM* m_piVM = nullptr;
    std::mutex m_mutex;
    // The texts' lock: taken for every name a statement interns or lets go
    // of, held for a few map steps, hardly ever contended; a flag that a
    // thread finding it taken waits on by yielding.
    class CVerrouTextes {
    public:
        void lock() noexcept {
            while (m_bPris.exchange(true, std::memory_order_acquire))
                while (m_bPris.load(std::memory_order_relaxed)) std::this_thread::yield();
        }
        void unlock() noexcept { m_bPris.store(false, std::memory_order_release); }

    private:
        std::atomic<bool> m_bPris{false};
    };
    CVerrouTextes m_verrouTextes;
    uint32_t m_dwIdSuivant = 1;
    std::map<uint32_t, std::pair<void*, int>> m_mapIds;
    // The cached copy is the key's own characters: an entry of an unordered
    // map never moves, and its key never changes.
    struct STexte {
        const wchar_t* psz = nullptr;
        uint32_t nReferences = 0;
        bool bLibre = false;  // no longer held, kept for the next statement
    };
    static constexpr size_t NB_TEXTES_LIBRES_MAX = 256;
    size_t m_nTextesTenus = 0;   // texts with a reference
    size_t m_nTextesLibres = 0;  // texts kept without one
    // Looked up by the text itself, without making a string of it (every
    // name a statement parses passes here).
    struct SHachageTexte {
        using is_transparent = void;
        size_t operator()(std::wstring_view s) const { return std::hash<std::wstring_view>{}(s); }
    };
    using CTextes = std::unordered_map<std::wstring, STexte, SHachageTexte, std::equal_to<>>;
    CTextes m_mapTextes;
    std::unordered_map<const wchar_t*, CTextes::value_type*> m_mapAdresses;  // the cached copy's entry
    // The entries of the addresses met last, by a few bits of the address,
    // before the map is asked (a statement's names come back for their
    // references and releases); emptied whenever entries go.
    static constexpr size_t NB_ADRESSES_RECENTES = 64;
    std::pair<const wchar_t*, CTextes::value_type*> m_aRecentes[NB_ADRESSES_RECENTES]{};
    CTextes::value_type* pEntreeDe(const wchar_t* psz);
};

struct STable;
// The table a description made by vpiCreeTableDescription holds (null for
// another description).
const STable* pTableDeDescription(INQTableDescription* pi);

// What an item description made by vpiCreeItemDescription says: the item,
// its key properties and, for an index, its components (name, descending)
// and folding; NOT NULL is kept and enforced on every write. Caption,
// collation and default-is-NULL are accepted and kept by no stored form. False for another description.
struct SDescriptionRubrique {
    SRubrique r;
    bool bUnique = false;  // unique or primary key
    bool bCle = false;     // key with duplicates
    bool bDescendant = false;
    uint32_t dwPliage = 0;
    std::vector<std::pair<std::wstring, bool>> tabComposantes;  // an index when not empty
    bool bExpression = false;  // a computed column (its expression in r.sCalcul)
    // A default expression is evaluated into r's default; why it was
    // refused when it could not be (DefautDB.h).
    std::string sErreurDefaut;
};
bool bLitDescriptionRubrique(INQItemDescription* pi, SDescriptionRubrique* pd);

}  // namespace kvdb
