/*
 * Serves memo reads and writes, the declaration, creation and deletion of tables, and item
 * objects, all addressed by file and item name. vbLitMemo and vbEcritMemo first look for a
 * declared data file's record buffer, then fall back on the access attached under that name;
 * writes through an access end in bEcritMemoSur, which commits its own CEcriture. vbCreeFichier
 * uses up what vbDeclareDescription stored earlier. Names are folded by sCleNom before they serve
 * as map keys, and a refusal that gives a reason leaves its text in m_sErreur and its code in
 * m_nDerniereErreur.
 */
#include "host/db/ContexteDB.h"

// ---- The item objects of 740 ----
#include "base/abi/INQValeurRubrique.h"
#include "base/abi/ITableDesc.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kvdb {

namespace {

// Folds the letters a to z only: "Client" and "CLIENT" give one key, while an accented letter
// keeps its case and so gives two.
std::wstring sCleNom(const std::wstring& s) {
    std::wstring r = s;
    for (wchar_t& c : r)
        if (c >= L'a' && c <= L'z') c -= 32;
    return r;
}

}  // namespace

// A second access on the same table replaces the first in the map, which holds a bare pointer and
// owns nothing.
void CContexteDB::Attache(CAccesTable* p) { m_mapAcces[sCleNom(p->Table().sNom)] = p; }

void CContexteDB::Detache(CAccesTable* p) {
    auto it = m_mapAcces.find(sCleNom(p->Table().sNom));
    // The pointer is compared as well as the name, so that detaching an access already replaced
    // leaves its successor attached.
    if (it != m_mapAcces.end() && it->second == p) m_mapAcces.erase(it);
}

// Answers false so that a caller can return the refusal in one statement; pAcces adds a comma and
// nullptr for the same purpose.
bool CContexteDB::bRefus(const std::string& s) {
    m_sErreur = s;
    m_nDerniereErreur = nERREUR_MEMO;
    return false;
}

// An attached access takes precedence over a declared file of the same name. A null answer sets no
// error, because the callers then try pAcces, which records the reason.
CContexteDB::SFichierDonnees* CContexteDB::pFichierMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    if (!pszFichier || !pszRubrique || m_mapAcces.count(sCleNom(pszFichier))) return nullptr;
    auto it = m_mapFichiers.find(sCleNom(pszFichier));
    if (it == m_mapFichiers.end()) return nullptr;
    const int n = it->second.t.nRubrique(pszRubrique);
    // The size test matters because the callers index tabBuffer with this item number without
    // checking it again.
    if (n < 0 || !bMemoType(it->second.t.tabRubriques[static_cast<size_t>(n)].nType) ||
        static_cast<size_t>(n) >= it->second.tabBuffer.size())
        return nullptr;
    return &it->second;
}

// On success the access has a current record and *pnRubrique is a memo item of its table; on a
// refusal *pnRubrique is left unset.
CAccesTable* CContexteDB::pAcces(const wchar_t* pszFichier, const wchar_t* pszRubrique, int* pnRubrique) {
    if (!pszFichier || !pszRubrique) return bRefus("no data file or item named"), nullptr;
    auto it = m_mapAcces.find(sCleNom(pszFichier));
    if (it == m_mapAcces.end()) return bRefus("no access to that data file in the context"), nullptr;
    int n = it->second->Table().nRubrique(pszRubrique);
    if (n < 0 || !bMemoType(it->second->Table().tabRubriques[n].nType)) return bRefus("no memo item of that name"), nullptr;
    if (it->second->bEnDehors()) return bRefus("no current record"), nullptr;
    *pnRubrique = n;
    return it->second;
}

// The bytes handed out belong to a copy in m_mapLus, so they do not depend on the record buffer or
// on the value read from the access.
bool CContexteDB::vbLitMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const uint8_t** ppbyContenu,
                            uint32_t* pnTaille) {
    // A declared data file's record buffer.
    if (SFichierDonnees* pf = pFichierMemo(pszFichier, pszRubrique); pf && ppbyContenu && pnTaille) {
        const int n = pf->t.nRubrique(pszRubrique);
        const SValeur& v = pf->tabBuffer[static_cast<size_t>(n)];
        // Bytes are given as they are and other values as text; a NULL gives size 0, just as an
        // empty memo does.
        std::string s = v.eGenre == EGenre::Octets ? v.sOctets : v.bNull() ? std::string() : sTexteValeur(v);
        if (s.size() > UINT32_MAX) return bRefus("memo too large");
        // There is one kept copy for each file and item: reading another memo leaves this pointer
        // valid, while reading the same one again replaces its bytes.
        std::string& sGarde = m_mapLus[{sCleNom(pszFichier), sCleNom(pszRubrique)}];
        sGarde = std::move(s);
        *ppbyContenu = reinterpret_cast<const uint8_t*>(sGarde.data());
        *pnTaille = static_cast<uint32_t>(sGarde.size());
        m_nDerniereErreur = 0;
        return true;
    }
    int nRubrique;
    CAccesTable* p = pAcces(pszFichier, pszRubrique, &nRubrique);
    if (!p || !ppbyContenu || !pnTaille) return false;
    SValeur v = p->Valeur(nRubrique);
    std::string s = v.eGenre == EGenre::Octets ? v.sOctets : sTexteValeur(v);
    if (s.size() > UINT32_MAX) return bRefus("memo too large");
    std::string& sGarde = m_mapLus[{sCleNom(pszFichier), sCleNom(pszRubrique)}];
    sGarde = std::move(s);
    *ppbyContenu = reinterpret_cast<const uint8_t*>(sGarde.data());
    *pnTaille = static_cast<uint32_t>(sGarde.size());
    m_nDerniereErreur = 0;
    return true;
}

// For a declared file this changes the record buffer in memory and commits nothing; with an
// attached access the write is committed before the call returns.
bool CContexteDB::vbEcritMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pData,
                              uint32_t nTaille) {
    // A declared data file's record buffer.
    if (SFichierDonnees* pf = pFichierMemo(pszFichier, pszRubrique)) {
        // A null pointer is accepted with size 0, which empties the memo.
        if (!pData && nTaille) return false;
        const int n = pf->t.nRubrique(pszRubrique);
        const int nType = pf->t.tabRubriques[static_cast<size_t>(n)].nType;
        std::string s(static_cast<const char*>(pData), nTaille);
        SValeur v;
        if (eGenreType(nType) == EGenre::Octets) {
            // Zero bytes make a binary memo NULL here, whereas bEcritMemoSur stores a value of
            // length zero.
            v = nTaille ? SValeur::Octets(std::move(s)) : SValeur::Null();
        } else {
            std::wstring w;
            if (!bDepuisUTF8(s, &w)) return bRefus("a text memo must be UTF-8");
            v = SValeur::Texte(eGenreType(nType), w);
            std::string sForme;
            // The encoding into sForme is a trial whose result is dropped: it shows, before the
            // buffer is touched, whether an 8-bit text item can hold each character.
            if (eGenreType(nType) == EGenre::Texte8 && !bAjouteForme(sForme, {2, 0, false}, v))
                return bRefus("text has a character outside code page 1252");
        }
        pf->tabBuffer[static_cast<size_t>(n)] = std::move(v);
        // Drops the copy kept by an earlier read, which ends the validity of the pointer that read
        // gave.
        m_mapLus.erase({sCleNom(pszFichier), sCleNom(pszRubrique)});
        m_nDerniereErreur = 0;
        return true;
    }
    int nRubrique;
    CAccesTable* p = pAcces(pszFichier, pszRubrique, &nRubrique);
    if (!p || (!pData && nTaille)) return false;
    return bEcritMemoSur(p, pszFichier, pszRubrique, nRubrique,
                         std::string(static_cast<const char*>(pData), nTaille));
}

// Turns the bytes into a value of the item's type, then writes and commits it. The caller must
// have got p and nRubrique from pAcces, since neither the current record nor the item number is
// checked again.
bool CContexteDB::bEcritMemoSur(CAccesTable* p, const wchar_t* pszFichier, const wchar_t* pszRubrique, int nRubrique,
                                std::string&& s) {
    const int nType = p->Table().tabRubriques[nRubrique].nType;
    SValeur v;
    if (eGenreType(nType) == EGenre::Octets) {
        v = SValeur::Octets(std::move(s));
    } else {
        std::wstring w;
        if (!bDepuisUTF8(s, &w)) return bRefus("a text memo must be UTF-8");
        v = SValeur::Texte(eGenreType(nType), w);
        std::string sForme;
        if (eGenreType(nType) == EGenre::Texte8 && !bAjouteForme(sForme, {2, 0, false}, v))
            return bRefus("text has a character outside code page 1252");
    }
    CEcriture e(m_pBase, m_pProprietaire);
    // The commit is tried only when the write succeeded; either failure reports the message held
    // by e.
    if (!e.bEcritMemo(m_pBase->Schema().nTable(p->Table().sNom), p->nNumeroCourant(), nRubrique, v) || !e.bValide())
        return bRefus(e.sErreur());
    // Done after the commit, so a refused write leaves the pointer from an earlier read usable.
    m_mapLus.erase({sCleNom(pszFichier), sCleNom(pszRubrique)});
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbEcritMemoFichier(const wchar_t* pszFichier, const wchar_t* pszRubrique, const wchar_t* pszChemin) {
    // The target first (a memo item, a current record), then the file's
    // size, before anything is allocated.
    int nRubrique;
    // Goes straight to pAcces, so a declared file with no attached access is refused here,
    // although vbEcritMemo would accept it.
    CAccesTable* p = pAcces(pszFichier, pszRubrique, &nRubrique);
    if (!p) return false;
    std::string sChemin;
    if (!pszChemin || !*pszChemin || !bVersUTF8(pszChemin, &sChemin)) return bRefus("no file named to read the memo from");
    // The whole file is read before anything is written: a file that cannot
    // be read (or only in part) leaves the memo as it was.
    std::error_code ec;
    // The error_code overloads report a failure through ec instead of throwing; a directory or a
    // missing path is refused here.
    if (!std::filesystem::is_regular_file(sChemin, ec)) return bRefus("cannot read the memo's file " + sChemin);
    const uintmax_t nTaille = std::filesystem::file_size(sChemin, ec);
    if (ec) return bRefus("cannot read the memo's file " + sChemin);
    // The limit is UINT32_MAX: a file of 4294967295 bytes passes and one byte more is refused
    // before the string is allocated.
    if (nTaille > nTAILLE_MEMO_FICHIER_MAX) return bRefus("the memo's file is too large: " + sChemin);
    std::ifstream f(sChemin, std::ios::binary);
    if (!f) return bRefus("cannot read the memo's file " + sChemin);
    std::string s(static_cast<size_t>(nTaille), '\0');
    // Reaching the end early sets the stream's fail bit but not its bad bit, which is why the byte
    // count is compared as well.
    f.read(s.data(), static_cast<std::streamsize>(nTaille));
    // Exactly the size the file had, with no read error (a file that grew
    // meanwhile is read as it was sized).
    if (f.bad() || static_cast<uintmax_t>(f.gcount()) != nTaille) return bRefus("cannot read the memo's file " + sChemin);
    return bEcritMemoSur(p, pszFichier, pszRubrique, nRubrique, std::move(s));
}

// Keeps a declaration for a later vbCreeFichier; the database is not touched, so a context without
// one can declare too.
bool CContexteDB::vbDeclareDescription(INQTableDescription* pi) {
    const STable* pt = m_pfnLecteur && pi ? m_pfnLecteur(pi) : nullptr;
    // Same role as bRefus, but with the data file code in place of the memo code.
    auto refus = [&](const std::string& s) {
        m_sErreur = s;
        m_nDerniereErreur = nERREUR_FICHIER;
        return false;
    };
    if (!pt) return refus("not a table description of the engine");
    std::string sErr;
    if (!bNomValide(pt->sNom, &sErr)) return refus(sErr);
    if (pt->tabRubriques.empty()) return refus("a table needs at least one item");
    // The table is copied, so the caller's description may change or go afterwards; declaring the
    // name again replaces the earlier copy.
    m_mapDeclarations[sCleNom(pt->sNom.c_str())] = *pt;
    m_nDerniereErreur = 0;
    return true;
}

// The reference count starts at 1 and belongs to the caller; with m_bLibereSeul set, the
// vdwRelease that brings it to 0 deletes the context.
CContexteDB* CContexteDB::pNouveauContexteLibre() {
    auto* p = new CContexteDB(nullptr);
    p->m_bLibereSeul = true;
    return p;
}

// Answers 1 for a table in the catalogue, 0 for none, and -1 when the question cannot be asked; a
// null name gives -1 without setting an error.
int CContexteDB::vnFichierExiste(const wchar_t* pszNom) {
    if (!pszNom) return -1;
    // A context made without a database (its files reached by path only)
    // has no catalogue to ask.
    if (!m_pBase) {
        m_sErreur = "no database: the context reaches data files by path only";
        m_nDerniereErreur = nERREUR_FICHIER;
        return -1;
    }
    return m_pBase->Schema().nTable(pszNom) >= 0 ? 1 : 0;
}

void CContexteDB::vLibereDeclaration(const wchar_t* pszNom) {
    if (pszNom) m_mapDeclarations.erase(sCleNom(pszNom));
}

bool CContexteDB::vbCreeFichier(const wchar_t* pszNom, int) {
    auto it = pszNom ? m_mapDeclarations.find(sCleNom(pszNom)) : m_mapDeclarations.end();
    // Prepares the reason for the cases where bCreeTable is not reached; when it is called, it
    // receives this string for its own message.
    std::string sErr = m_pBase ? "no declaration of that name" : "no database to create the data file in";
    if (it != m_mapDeclarations.end() && m_pBase && m_pBase->bCreeTable(it->second, &sErr)) {
        // The declaration is erased only after a successful creation, so a refused one can be
        // tried again without declaring anew.
        m_mapDeclarations.erase(it);
        m_nDerniereErreur = 0;
        return true;
    }
    m_sErreur = sErr;
    m_nDerniereErreur = nERREUR_FICHIER;
    return false;
}

bool CContexteDB::vbSupprimeFichier(int, const wchar_t* pszNom) {
    if (!m_pBase) {
        m_sErreur = "no database: the context reaches data files by path only";
        m_nDerniereErreur = nERREUR_FICHIER;
        return false;
    }
    std::string sErr = "no data file named";
    int n = pszNom ? m_pBase->Schema().nTable(pszNom) : -1;
    // A table that views read stays while they do.
    if (n >= 0) {
        // Dependent views are looked for before the drop, and the first one found is enough to
        // refuse it and be named in the message.
        std::vector<std::wstring> tabVues = m_pBase->tabVuesDependantes(pszNom);
        if (!tabVues.empty()) {
            std::string sVue;
            // The message is a narrow string, so each character from 128 up becomes a question
            // mark: a view "Été" is shown as "?t?".
            for (wchar_t c : tabVues[0]) sVue += c < 128 ? static_cast<char>(c) : '?';
            m_sErreur = "the view " + sVue + " depends on the data file";
            m_nDerniereErreur = nERREUR_FICHIER;
            return false;
        }
    }
    if (n >= 0 && m_pBase->bSupprimeTable(n, &sErr)) {
        m_nDerniereErreur = 0;
        return true;
    }
    if (n < 0 && pszNom) sErr = "no data file of that name";
    m_sErreur = sErr;
    m_nDerniereErreur = nERREUR_FICHIER;
    return false;
}

// ---- The item objects of 740 ----
// An item of a file as the engine's item object. It keeps the names only:
// each read goes through a fresh value object of the item on the current
// record (733), so a file declared again is read as it now stands.
class CRubriqueDonneeDB final : public IItemData {
public:
    // The context owns these objects through m_mapRubriquesDonnees, so the plain pointer back to
    // it takes no reference.
    CRubriqueDonneeDB(CContexteDB* pContexte, std::wstring sFichier, std::wstring sNom, uint32_t dwCle)
        : m_pContexte(pContexte), m_sFichier(std::move(sFichier)), m_sNom(std::move(sNom)), m_dwCle(dwCle) {}
    ~CRubriqueDonneeDB() = default;

    IItem* piGetItem() override { return nullptr; }
    IDataAccess* piGetDataAccess() override { return nullptr; }
    // No key forms are made here: the output is left as it is.
    void vxConvertitCle(CAny*, const CAny*, unsigned) override {}
    int nGetTypeCle() override { return static_cast<int>(m_dwCle); }
    bool bSetValeur(int nIndice, const CAny* pclValeur) override {
        return bSurValeur([&](INQValeurRubrique* pi) {
            // Indices count from 1; 0 or a negative index addresses the item as a whole, here and
            // in bGetValeur.
            return nIndice >= 1 ? pi->vbSetValeurIndice(pclValeur, nIndice) : pi->vbSetValeur(pclValeur);
        });
    }
    void vxCopieDe(IItemData*) override {}
    void vGetValeurDefaut(CAny* pclValeur) override {
        if (!pclValeur) return;
        if (INQInfoRubrique* pi = m_pContexte->vpiGetInfoRubrique(m_sFichier.c_str(), m_sNom.c_str())) {
            pi->vbGetValeurDefaut(pclValeur, 1);
            pi->vRelease();
        }
    }
    void* hGetCle() override { return nullptr; }
    const wchar_t* pszGetNom() override { return m_sNom.c_str(); }
    bool bGetValeur(CAny* pclValeur, int nIndice, unsigned) override {
        if (!pclValeur) return false;
        return bSurValeur([&](INQValeurRubrique* pi) {
            return nIndice >= 1 ? pi->vbGetValeurIndice(pclValeur, nIndice) : pi->vbGetValeur(pclValeur);
        });
    }
    int vnApresLecture(int) override { return 0; }
    void* hGetHandleVM() override { return nullptr; }
    IItemData* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return nullptr; }
    bool bParcourable() override { return m_dwCle != 0; }
    ILocale* piGetCollateur() override { return nullptr; }

private:
    template <class F>
    bool bSurValeur(F&& f) {
        // The value object lives for one call of f and is released straight after, so f must not
        // keep the pointer. False also covers an item that can no longer be reached.
        INQValeurRubrique* pi = m_pContexte->vpiGetValeurRubriqueEnreg(m_sFichier.c_str(), m_sNom.c_str());
        if (!pi) return false;
        const bool b = f(pi);
        pi->vRelease();
        return b;
    }
    CContexteDB* m_pContexte;
    std::wstring m_sFichier, m_sNom;
    // Read once when the object is made: unlike the values, the key marks are not fetched again
    // for a file declared anew.
    uint32_t m_dwCle;
};

IItemData* CContexteDB::vpiGetItemData(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    // The injected failure is asked for last, so a call with a missing name does not use one up.
    if (!pszFichier || !*pszFichier || !pszRubrique || !*pszRubrique || bErreurSimulee(740)) return nullptr;
    auto cle = std::make_pair(sCleNom(pszFichier), sCleNom(pszRubrique));
    // A known pair gets the same object back, without a new check that the file still has the item
    // and without resetting the last error.
    if (auto it = m_mapRubriquesDonnees.find(cle); it != m_mapRubriquesDonnees.end()) return it->second.get();
    INQInfoRubrique* piInfo = vpiGetInfoRubrique(pszFichier, pszRubrique);
    if (!piInfo) return nullptr;
    const wchar_t* pszNom = piInfo->vpszGetNom();
    // The name is copied into the object before piInfo is released, since pszNom may point into
    // piInfo; an empty name falls back on the one the caller gave.
    auto p = std::make_shared<CRubriqueDonneeDB>(this, pszFichier, pszNom && *pszNom ? pszNom : pszRubrique,
                                                 piInfo->vdwGetCle());
    piInfo->vRelease();
    m_nDerniereErreur = 0;
    // The caller receives a bare pointer that it does not own; the map's entry keeps the object
    // alive.
    return m_mapRubriquesDonnees.emplace(std::move(cle), std::move(p)).first->second.get();
}

}  // namespace kvdb
