#include "host/db/BaseDB.h"

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace kvdb {

namespace {

std::mutex& MutexRegistre() {
    static std::mutex m;
    return m;
}

std::map<std::string, std::weak_ptr<CBase>>& Registre() {
    static std::map<std::string, std::weak_ptr<CBase>> m;
    return m;
}

void AvantFork() { MutexRegistre().lock(); }
void ApresForkParent() { MutexRegistre().unlock(); }
void ApresForkEnfant() {
    MutexRegistre().unlock();
    Registre().clear();
}

void InstalleFork() {
    static std::once_flag once;
    std::call_once(once, [] { pthread_atfork(AvantFork, ApresForkParent, ApresForkEnfant); });
}

std::string sNom(const std::wstring& w) {
    std::string s;
    bVersUTF8(w, &s);
    return s;
}

bool bFichierExiste(const std::string& s) {
    struct stat st;
    return ::stat(s.c_str(), &st) == 0;
}

}  // namespace

std::string sNumero(uint64_t n) {
    std::string s(8, '\0');
    for (int i = 0; i < 8; ++i) s[i] = static_cast<char>((n >> (8 * (7 - i))) & 0xFF);
    return s;
}

uint64_t nNumero(const void* p) {
    const uint8_t* q = static_cast<const uint8_t*>(p);
    uint64_t n = 0;
    for (int i = 0; i < 8; ++i) n = (n << 8) | q[i];
    return n;
}

uint64_t CBase::nCompteur(MDB_txn* pTxn, MDB_dbi dbi, const std::string& sCle) {
    MDB_val k{sCle.size(), const_cast<char*>(sCle.data())}, v;
    if (mdb_get(pTxn, dbi, &k, &v) != 0 || v.mv_size != 8) return 0;
    return nNumero(v.mv_data);
}

int CBase::nEcritCompteur(MDB_txn* pTxn, MDB_dbi dbi, const std::string& sCle, uint64_t n) {
    std::string s = sNumero(n);
    MDB_val k{sCle.size(), const_cast<char*>(sCle.data())}, v{8, s.data()};
    return mdb_put(pTxn, dbi, &k, &v, 0);
}

std::string CBase::sCompteurSuivant(int nTable) const { return "n:" + sNom(m_schema.tabTables[nTable].sNom); }
std::string CBase::sCompteurNombre(int nTable) const { return "c:" + sNom(m_schema.tabTables[nTable].sNom); }
std::string CBase::sCompteurDistincts(int nTable, int nCle) const {
    const STable& t = m_schema.tabTables[nTable];
    return "d:" + sNom(t.sNom) + ":" + sNom(t.tabCles[nCle].sNom);
}

std::shared_ptr<CBase> CBase::Ouvre(const std::string& sDossier, std::string* psErreur) {
    InstalleFork();
    char szReel[PATH_MAX];
    if (::realpath(sDossier.c_str(), szReel) == nullptr) {
        *psErreur = "database folder not found: " + sDossier;
        return nullptr;
    }
    std::lock_guard<std::mutex> verrou(MutexRegistre());
    auto it = Registre().find(szReel);
    if (it != Registre().end())
        if (auto p = it->second.lock()) return p;
    std::shared_ptr<CBase> p(new CBase());
    if (!p->bOuvreEnv(szReel, false, "", psErreur)) return nullptr;
    Registre()[szReel] = p;
    return p;
}

std::shared_ptr<CBase> CBase::Cree(const std::string& sDossier, const std::string& sSchema, std::string* psErreur) {
    InstalleFork();
    ::mkdir(sDossier.c_str(), 0755);
    char szReel[PATH_MAX];
    if (::realpath(sDossier.c_str(), szReel) == nullptr) {
        *psErreur = "cannot create the database folder: " + sDossier;
        return nullptr;
    }
    if (bFichierExiste(std::string(szReel) + "/data.mdb")) {
        *psErreur = "the folder already holds a database: " + sDossier;
        return nullptr;
    }
    std::lock_guard<std::mutex> verrou(MutexRegistre());
    std::shared_ptr<CBase> p(new CBase());
    if (!p->bOuvreEnv(szReel, true, sSchema, psErreur)) return nullptr;
    Registre()[szReel] = p;
    return p;
}

void CBase::OublieTout() {
    std::lock_guard<std::mutex> verrou(MutexRegistre());
    Registre().clear();
}

CBase::~CBase() {
    // An environment inherited through fork() is never touched in the child.
    if (m_pEnv && ::getpid() == m_nPid) mdb_env_close(m_pEnv);
}

bool CBase::bOuvreEnv(const std::string& sDossier, bool bCreation, const std::string& sSchema, std::string* psErreur) {
    m_sDossier = sDossier;
    m_nPid = ::getpid();
    SSchema schema;
    if (bCreation && !bAnalyseSchema(sSchema, &schema, psErreur)) return false;
    if (!bCreation && !bFichierExiste(sDossier + "/data.mdb")) {
        *psErreur = "no database in folder " + sDossier;
        return false;
    }
    int rc = mdb_env_create(&m_pEnv);
    if (rc == 0) rc = mdb_env_set_maxdbs(m_pEnv, 4096);
    if (rc == 0) rc = mdb_env_set_mapsize(m_pEnv, size_t(1) << 36);
    if (rc == 0) rc = mdb_env_open(m_pEnv, sDossier.c_str(), MDB_NOTLS, 0644);
    if (rc != 0) {
        *psErreur = "damaged database in " + sDossier + ": " + mdb_strerror(rc);
        if (m_pEnv) mdb_env_close(m_pEnv);
        m_pEnv = nullptr;
        return false;
    }
    MDB_txn* pTxn = nullptr;
    rc = mdb_txn_begin(m_pEnv, nullptr, bCreation ? 0 : MDB_RDONLY, &pTxn);
    auto echec = [&](const std::string& s) {
        *psErreur = s;
        if (pTxn) mdb_txn_abort(pTxn);
        return false;
    };
    if (rc != 0) return echec(std::string("cannot read the database: ") + mdb_strerror(rc));
    unsigned nCree = bCreation ? MDB_CREATE : 0;
    rc = mdb_dbi_open(pTxn, "catalogue", nCree, &m_dbiCatalogue);
    if (rc != 0) return echec("damaged database in " + sDossier + ": no catalogue");
    if (bCreation) {
        MDB_val k{6, const_cast<char*>("schema")}, v{sSchema.size(), const_cast<char*>(sSchema.data())};
        if ((rc = mdb_put(pTxn, m_dbiCatalogue, &k, &v, 0)) != 0) return echec(mdb_strerror(rc));
    } else {
        MDB_val k{6, const_cast<char*>("schema")}, v;
        std::string sErr;
        if (mdb_get(pTxn, m_dbiCatalogue, &k, &v) != 0 ||
            !bAnalyseSchema(std::string(static_cast<const char*>(v.mv_data), v.mv_size), &schema, &sErr))
            return echec("damaged database in " + sDossier + ": bad catalogue " + sErr);
    }
    for (const STable& t : schema.tabTables) {
        SDbiTable d;
        std::string sT = sNom(t.sNom);
        if (mdb_dbi_open(pTxn, ("r:" + sT).c_str(), nCree | MDB_INTEGERKEY * 0, &d.dbiEnr) != 0 ||
            mdb_dbi_open(pTxn, ("m:" + sT).c_str(), nCree, &d.dbiMemo) != 0)
            return echec("damaged database in " + sDossier + ": table " + sT + " missing");
        for (const SCle& c : t.tabCles) {
            MDB_dbi dbi;
            unsigned nFlags = nCree | (c.bUnique ? 0 : MDB_DUPSORT);
            if (mdb_dbi_open(pTxn, ("k:" + sT + ":" + sNom(c.sNom)).c_str(), nFlags, &dbi) != 0)
                return echec("damaged database in " + sDossier + ": key " + sNom(c.sNom) + " missing");
            d.tabCles.push_back(dbi);
        }
        for (const SIndexTexte& ix : t.tabIndexTexte) {
            MDB_dbi dbi;
            if (mdb_dbi_open(pTxn, ("t:" + sT + ":" + sNom(ix.sNom)).c_str(), nCree | MDB_DUPSORT, &dbi) != 0)
                return echec("damaged database in " + sDossier + ": full-text index " + sNom(ix.sNom) + " missing");
            d.tabTextes.push_back(dbi);
        }
        m_tabDbi.push_back(std::move(d));
    }
    rc = mdb_txn_commit(pTxn);
    pTxn = nullptr;
    if (rc != 0) return echec(std::string("cannot write the database: ") + mdb_strerror(rc));
    m_schema = std::move(schema);
    return true;
}

std::shared_ptr<const CBase::SEchantillon> CBase::pEchantillon(int nTable, int nCle, MDB_txn* pTxn) {
    uint64_t nNombre = nCompteur(pTxn, m_dbiCatalogue, sCompteurNombre(nTable));
    std::lock_guard<std::mutex> verrou(m_mutexEchantillons);
    auto& p = m_mapEchantillons[{nTable, nCle}];
    if (p) {
        uint64_t nEcart = p->nNombre > nNombre ? p->nNombre - nNombre : nNombre - p->nNombre;
        if (nEcart * 10 <= p->nNombre) return p;
    }
    auto pNouveau = std::make_shared<SEchantillon>();
    pNouveau->nNombre = nNombre;
    pNouveau->nPas = nNombre / 1024 + 1;
    MDB_cursor* pCurseur = nullptr;
    if (mdb_cursor_open(pTxn, dbiCle(nTable, nCle), &pCurseur) == 0) {
        MDB_val k, v;
        uint64_t i = 0;
        for (int rc = mdb_cursor_get(pCurseur, &k, &v, MDB_FIRST); rc == 0;
             rc = mdb_cursor_get(pCurseur, &k, &v, MDB_NEXT), ++i)
            if (i % pNouveau->nPas == 0) pNouveau->tabFormes.emplace_back(static_cast<const char*>(k.mv_data), k.mv_size);
        mdb_cursor_close(pCurseur);
    }
    p = pNouveau;
    return p;
}

CEcriture::CEcriture(std::shared_ptr<CBase> pBase) : m_pBase(std::move(pBase)) {
    int rc = mdb_txn_begin(m_pBase->pEnv(), nullptr, 0, &m_pTxn);
    if (rc != 0) {
        m_pTxn = nullptr;
        m_sErreur = std::string("cannot start writing: ") + mdb_strerror(rc);
    }
}

CEcriture::~CEcriture() {
    if (m_pTxn) mdb_txn_abort(m_pTxn);
}

bool CEcriture::bAjoute(int nTable, const std::vector<SValeur>& tabValeurs, uint64_t* pnNumero) {
    if (!m_pTxn) return false;
    const SSchema& schema = m_pBase->Schema();
    if (nTable < 0 || static_cast<size_t>(nTable) >= schema.tabTables.size()) {
        m_sErreur = "no such table";
        return false;
    }
    const STable& t = schema.tabTables[nTable];
    if (tabValeurs.size() != t.tabRubriques.size()) {
        m_sErreur = "a record needs one value per item";
        return false;
    }
    for (size_t i = 0; i < tabValeurs.size(); ++i)
        if (!tabValeurs[i].bNull() && tabValeurs[i].eGenre != eGenreType(t.tabRubriques[i].nType)) {
            m_sErreur = "value of the wrong kind for item " + sNom(t.tabRubriques[i].sNom);
            return false;
        }
    // Key forms first, unique keys checked before anything is written.
    std::vector<std::string> tabFormes;
    for (size_t c = 0; c < t.tabCles.size(); ++c) {
        std::vector<SValeur> tabV;
        for (int nR : t.tabCles[c].tabRubriques) tabV.push_back(tabValeurs[nR]);
        std::string sForme;
        if (!bFormeCle(&sForme, t.Composantes(t.tabCles[c]), tabV)) {
            m_sErreur = "value has no key form for key " + sNom(t.tabCles[c].sNom);
            return false;
        }
        if (t.tabCles[c].bUnique) {
            MDB_val k{sForme.size(), sForme.data()}, v;
            if (mdb_get(m_pTxn, m_pBase->dbiCle(nTable, static_cast<int>(c)), &k, &v) == 0) {
                m_sErreur = "duplicate value on unique key " + sNom(t.tabCles[c].sNom);
                return false;
            }
        }
        tabFormes.push_back(std::move(sForme));
    }
    MDB_dbi dbiCat = m_pBase->dbiCatalogue();
    std::string sSuivant = m_pBase->sCompteurSuivant(nTable);
    uint64_t nNum = CBase::nCompteur(m_pTxn, dbiCat, sSuivant);
    if (nNum == 0) nNum = 1;
    std::string sNum = sNumero(nNum);
    std::string sEnr = sEncodeEnregistrement(t, tabValeurs);
    MDB_val k{8, sNum.data()}, v{sEnr.size(), sEnr.data()};
    int rc = mdb_put(m_pTxn, m_pBase->dbiEnregistrements(nTable), &k, &v, MDB_APPEND);
    for (size_t i = 0; rc == 0 && i < tabValeurs.size(); ++i) {
        if (!bMemoType(t.tabRubriques[i].nType) || tabValeurs[i].bNull()) continue;
        std::string sCle = sNum;
        sCle += static_cast<char>(i >> 8);
        sCle += static_cast<char>(i & 0xFF);
        std::string sMemo;
        EncodeValeur(sMemo, tabValeurs[i]);
        MDB_val km{sCle.size(), sCle.data()}, vm{sMemo.size(), sMemo.data()};
        rc = mdb_put(m_pTxn, m_pBase->dbiMemos(nTable), &km, &vm, 0);
    }
    for (size_t c = 0; rc == 0 && c < tabFormes.size(); ++c) {
        MDB_dbi dbi = m_pBase->dbiCle(nTable, static_cast<int>(c));
        MDB_val kc{tabFormes[c].size(), tabFormes[c].data()}, vc{8, sNum.data()}, vx;
        bool bNouvelle = t.tabCles[c].bUnique || mdb_get(m_pTxn, dbi, &kc, &vx) != 0;
        rc = mdb_put(m_pTxn, dbi, &kc, &vc, 0);
        if (rc == 0 && bNouvelle) {
            std::string s = m_pBase->sCompteurDistincts(nTable, static_cast<int>(c));
            rc = CBase::nEcritCompteur(m_pTxn, dbiCat, s, CBase::nCompteur(m_pTxn, dbiCat, s) + 1);
        }
    }
    for (size_t ix = 0; rc == 0 && ix < t.tabIndexTexte.size(); ++ix) {
        std::map<std::wstring, uint32_t> mapMots;
        for (int nR : t.tabIndexTexte[ix].tabRubriques)
            if (!tabValeurs[nR].bNull())
                for (const std::wstring& w : tabMotsTexte(tabValeurs[nR].sTexte)) ++mapMots[w];
        for (auto it = mapMots.begin(); rc == 0 && it != mapMots.end(); ++it) {
            std::string sMot;
            if (!bVersUTF8(it->first, &sMot) || sMot.empty() || sMot.size() > TAILLE_MAX_FORME_CLE) continue;
            std::string sDonnee = sNum;
            for (int i = 3; i >= 0; --i) sDonnee += static_cast<char>((it->second >> (8 * i)) & 0xFF);
            MDB_val km{sMot.size(), sMot.data()}, vm{sDonnee.size(), sDonnee.data()};
            rc = mdb_put(m_pTxn, m_pBase->dbiIndexTexte(nTable, static_cast<int>(ix)), &km, &vm, 0);
        }
    }
    if (rc == 0) rc = CBase::nEcritCompteur(m_pTxn, dbiCat, sSuivant, nNum + 1);
    if (rc == 0) {
        std::string s = m_pBase->sCompteurNombre(nTable);
        rc = CBase::nEcritCompteur(m_pTxn, dbiCat, s, CBase::nCompteur(m_pTxn, dbiCat, s) + 1);
    }
    if (rc != 0) {
        // A failed put leaves the transaction unusable: give it up whole.
        m_sErreur = std::string("cannot write the record: ") + mdb_strerror(rc);
        mdb_txn_abort(m_pTxn);
        m_pTxn = nullptr;
        return false;
    }
    if (pnNumero) *pnNumero = nNum;
    return true;
}

bool CEcriture::bEcritMemo(int nTable, uint64_t nNumero, int nRubrique, const SValeur& v) {
    if (!m_pTxn) return false;
    const STable& t = m_pBase->Schema().tabTables[nTable];
    if (nRubrique < 0 || static_cast<size_t>(nRubrique) >= t.tabRubriques.size() || !bMemoType(t.tabRubriques[nRubrique].nType) ||
        (!v.bNull() && v.eGenre != eGenreType(t.tabRubriques[nRubrique].nType))) {
        m_sErreur = "not a memo value of that item";
        return false;
    }
    std::string sNum = sNumero(nNumero);
    MDB_val k{8, sNum.data()}, vEnr;
    if (mdb_get(m_pTxn, m_pBase->dbiEnregistrements(nTable), &k, &vEnr) != 0) {
        m_sErreur = "no such record";
        return false;
    }
    std::vector<SValeur> tab;
    std::vector<bool> tabMemo;
    if (!bDecodeEnregistrement(t, vEnr.mv_data, vEnr.mv_size, &tab, &tabMemo)) {
        m_sErreur = "damaged record";
        return false;
    }
    // Memos already stored keep their marker.
    for (size_t i = 0; i < tab.size(); ++i)
        if (tabMemo[i]) tab[i] = SValeur::Octets("");
    tab[nRubrique] = v.bNull() ? SValeur() : SValeur::Octets("");
    std::string sEnr = sEncodeEnregistrement(t, tab);
    MDB_val vNouveau{sEnr.size(), sEnr.data()};
    int rc = mdb_put(m_pTxn, m_pBase->dbiEnregistrements(nTable), &k, &vNouveau, 0);
    std::string sCle = sNum;
    sCle += static_cast<char>(nRubrique >> 8);
    sCle += static_cast<char>(nRubrique & 0xFF);
    MDB_val km{sCle.size(), sCle.data()};
    if (rc == 0 && v.bNull()) {
        rc = mdb_del(m_pTxn, m_pBase->dbiMemos(nTable), &km, nullptr);
        if (rc == MDB_NOTFOUND) rc = 0;
    } else if (rc == 0) {
        std::string sMemo;
        EncodeValeur(sMemo, v);
        MDB_val vm{sMemo.size(), sMemo.data()};
        rc = mdb_put(m_pTxn, m_pBase->dbiMemos(nTable), &km, &vm, 0);
    }
    if (rc != 0) {
        m_sErreur = std::string("cannot write the memo: ") + mdb_strerror(rc);
        mdb_txn_abort(m_pTxn);
        m_pTxn = nullptr;
        return false;
    }
    return true;
}

bool CEcriture::bValide() {
    if (!m_pTxn) return false;
    int rc = mdb_txn_commit(m_pTxn);
    m_pTxn = nullptr;
    if (rc != 0) {
        m_sErreur = std::string("cannot commit: ") + mdb_strerror(rc);
        return false;
    }
    return true;
}

}  // namespace kvdb
