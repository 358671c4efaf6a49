#include "host/db/AccesTable.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <set>

namespace kvdb {

namespace {

int nCompare(const std::string& a, const void* p, size_t n) { return nCompareOctets(a.data(), a.size(), p, n); }

bool bCommencePar(const void* p, size_t n, const std::string& sPrefixe) {
    return n >= sPrefixe.size() && std::memcmp(p, sPrefixe.data(), sPrefixe.size()) == 0;
}

// A short read for counts and states: the thread's latest shared snapshot
// (the long transaction itself on the thread that holds it).
struct SLecture {
    MDB_txn* pTxn = nullptr;
    explicit SLecture(CBase& base) : pBase(&base) {
        pTxn = base.pTxnDuFil(nullptr, nullptr);
        if (!pTxn && (pLecture = base.pLectureFil(nullptr))) pTxn = pLecture->pTxn;
    }
    ~SLecture() { pBase->RendLectureFil(pLecture); }
    SLecture(const SLecture&) = delete;
    SLecture& operator=(const SLecture&) = delete;
    CBase* pBase;
    CBase::SLectureFil* pLecture = nullptr;
};

}  // namespace

CAccesTable::CAccesTable(std::shared_ptr<CBase> pBase, int nTable) : m_pBase(std::move(pBase)), m_nTable(nTable) {}

CAccesTable::~CAccesTable() {
    for (auto& [dbi, pCurseur] : m_tabCurseursCompte)
        if (pCurseur) mdb_cursor_close(pCurseur);
    m_pBase->RendLectureFil(m_pLectureCompte);
    Abandonne();
    if (m_fdVerrous >= 0) ::close(m_fdVerrous);
}

std::unique_ptr<CAccesTable> CAccesTable::Ouvre(std::shared_ptr<CBase> pBase, std::wstring_view sTable,
                                                std::string* psErreur) {
    std::string sErr;
    if (!bNomValide(sTable, &sErr)) {
        *psErreur = sErr;
        return nullptr;
    }
    int n = pBase->Schema().nTable(sTable);
    if (n < 0) {
        std::string s;
        bVersUTF8(std::wstring(sTable), &s);
        *psErreur = "no table " + s + " in the database";
        return nullptr;
    }
    return std::make_unique<CAccesTable>(std::move(pBase), n);
}

bool CAccesTable::bErreur(const std::string& s) {
    m_sErreur = s;
    m_nNumero = 0;
    return false;
}

void CAccesTable::Abandonne() {
    if (m_bEmprunte) {
        // A cursor of a write transaction is closed with it: only close it
        // while that transaction lives.
        uint64_t nSerie = 0;
        if (m_pCurseur && m_pBase->pTxnDuFil(&nSerie, nullptr) == m_pTxn && nSerie == m_nSerie)
            mdb_cursor_close(m_pCurseur);
    } else {
        FermeCurseurEnr();
        if (m_pCurseur) mdb_cursor_close(m_pCurseur);
        m_pBase->RendLectureFil(m_pLecture);
    }
    m_pLecture = nullptr;
    m_pCurseur = nullptr;
    m_pTxn = nullptr;
    m_bEmprunte = false;
}

void CAccesTable::FermeCurseurEnr() {
    if (m_pCurseurEnr) mdb_cursor_close(m_pCurseurEnr);
    m_pCurseurEnr = nullptr;
    m_nNumeroCurseurEnr = 0;
}

bool CAccesTable::bSuitTransaction() {
    if (!m_bEmprunte) {
        // A read transaction serves one thread at a time, and the accesses
        // of the thread that took it share it: a walk continued on another
        // thread goes on from its position in that thread's snapshot.
        if (!m_pLecture || ::pthread_equal(m_pLecture->fil, ::pthread_self())) return true;
    } else {
        uint64_t nSerie = 0, nEcritures = 0;
        MDB_txn* pTxn = m_pBase->pTxnDuFil(&nSerie, &nEcritures);
        if (pTxn == m_pTxn && nSerie == m_nSerie) {
            if (nEcritures != m_nEcritures) {
                m_nEcritures = nEcritures;
                m_pEnr = nullptr;
                m_nTailleEnr = 0;
            }
            return true;
        }
    }
    // The transaction ended (or is another thread's): go on from the
    // position in a fresh snapshot.
    SPosition pos = Position();
    std::string sRecherche = m_sRecherche;
    bool bGenerique = m_bGenerique;
    Abandonne();
    if (pos.nNumero == 0) return false;
    bool bBon = bRetourPosition(pos);
    m_sRecherche = sRecherche;
    m_bGenerique = bGenerique;
    return bBon;
}

bool CAccesTable::bNouveauLecteur() {
    uint64_t nSerie = 0, nEcritures = 0;
    MDB_txn* pLongue = m_pBase->pTxnDuFil(&nSerie, &nEcritures);
    if (pLongue || m_bEmprunte) {
        // Its own snapshot (or a transaction that ended) is left first.
        if (!pLongue || pLongue != m_pTxn || nSerie != m_nSerie) Abandonne();
        if (pLongue) {
            m_pTxn = pLongue;
            m_bEmprunte = true;
            m_nSerie = nSerie;
            m_nEcritures = nEcritures;
            m_pEnr = nullptr;
            m_sErreur.clear();
            return true;
        }
    }
    // The thread's latest shared snapshot: the one held while nothing was
    // committed since it was taken (a keyed join searches again for each
    // outer row), else the one the statement's other reads moved to.
    CBase::SLectureFil* pAvant = m_pLecture;
    m_pLecture = m_pBase->pLectureFil(pAvant);
    if (!m_pLecture) {
        FermeCurseurEnr();
        if (m_pCurseur) mdb_cursor_close(m_pCurseur);
        m_pCurseur = nullptr;
        m_pTxn = nullptr;
        return bErreur(std::string("cannot read: ") + mdb_strerror(MDB_READERS_FULL));
    }
    if (m_pLecture != pAvant) {
        m_pTxn = m_pLecture->pTxn;
        // A read-only cursor follows the new snapshot (cheaper than a new
        // one for each search of a keyed join).
        if (m_pCurseur && mdb_cursor_renew(m_pTxn, m_pCurseur) != 0) {
            mdb_cursor_close(m_pCurseur);
            m_pCurseur = nullptr;
        }
        if (m_pCurseurEnr && mdb_cursor_renew(m_pTxn, m_pCurseurEnr) != 0) FermeCurseurEnr();
        m_nNumeroCurseurEnr = 0;
    }
    m_sErreur.clear();
    return true;
}

bool CAccesTable::bLitCourant(MDB_val* pk, MDB_val* pv) {
    MDB_val vEnr;
    if (m_nCle < 0) {
        m_nNumero = nNumero(pk->mv_data);
        m_sForme.clear();
        vEnr = *pv;
    } else {
        // Written over in place: the forms of one key mostly have one length.
        if (m_sForme.size() != pk->mv_size) m_sForme.resize(pk->mv_size);
        if (pk->mv_size) std::memcpy(m_sForme.data(), pk->mv_data, pk->mv_size);
        m_nNumero = nNumero(pv->mv_data);
        // The record itself is fetched when a value asks for it.
        m_pEnr = nullptr;
        m_nTailleEnr = 0;
        return true;
    }
    // Values are decoded when asked for: the record stays where LMDB maps
    // it for as long as the read snapshot lives.
    m_pEnr = static_cast<const uint8_t*>(vEnr.mv_data);
    m_nTailleEnr = vEnr.mv_size;
    m_pEnrPlaces = nullptr;
    return true;
}

bool CAccesTable::bPlace(int nOp, MDB_val* pk, MDB_val* pv) {
    MDB_dbi dbi = m_nCle < 0 ? m_pBase->dbiEnregistrements(m_nTable) : m_pBase->dbiCle(m_nTable, m_nCle);
    if (m_pCurseur && mdb_cursor_dbi(m_pCurseur) != dbi) {
        mdb_cursor_close(m_pCurseur);
        m_pCurseur = nullptr;
    }
    if (!m_pCurseur) {
        int rc = mdb_cursor_open(m_pTxn, dbi, &m_pCurseur);
        if (rc != 0) return bErreur(std::string("cannot read: ") + mdb_strerror(rc));
    }
    int rc = mdb_cursor_get(m_pCurseur, pk, pv, static_cast<MDB_cursor_op>(nOp));
    if (rc == MDB_NOTFOUND) {
        m_nNumero = 0;
        return false;
    }
    if (rc != 0) return bErreur(std::string("cannot read: ") + mdb_strerror(rc));
    return bLitCourant(pk, pv);
}

bool CAccesTable::bPremier(int nCle) {
    if (nCle >= static_cast<int>(Table().tabCles.size())) return bErreur("no such key");
    if (!bNouveauLecteur()) return false;
    m_nCle = nCle;
    m_sRecherche.clear();
    MDB_val k, v;
    return bPlace(MDB_FIRST, &k, &v);
}

bool CAccesTable::bDernier(int nCle) {
    if (nCle >= static_cast<int>(Table().tabCles.size())) return bErreur("no such key");
    if (!bNouveauLecteur()) return false;
    m_nCle = nCle;
    m_sRecherche.clear();
    MDB_val k, v;
    return bPlace(MDB_LAST, &k, &v);
}

bool CAccesTable::bSuivant() {
    if (!m_pCurseur || m_nNumero == 0) return false;
    uint64_t nAvant = m_nNumero;
    if (!bSuitTransaction()) return false;
    // Back in a fresh snapshot on the next record when this one is gone.
    if (m_nNumero != nAvant) return m_nNumero != 0;
    MDB_val k, v;
    return bPlace(MDB_NEXT, &k, &v);
}

bool CAccesTable::bPrecedent() {
    if (!m_pCurseur || m_nNumero == 0) return false;
    if (!bSuitTransaction()) return false;
    MDB_val k, v;
    return bPlace(MDB_PREV, &k, &v);
}

bool CAccesTable::bRecherche(int nCle, const std::vector<SValeur>& tabValeurs, bool bGenerique) {
    if (nCle < 0 || nCle >= static_cast<int>(Table().tabCles.size())) return bErreur("no such key");
    const SCle& cle = Table().tabCles[nCle];
    std::string sForme;
    bool bBon = bGenerique ? bFormeCleGenerique(&sForme, Table().Composantes(cle), tabValeurs)
                           : bFormeCle(&sForme, Table().Composantes(cle), tabValeurs);
    if (!bBon) return bErreur("the value has no key form for this key");
    if (!bNouveauLecteur()) return false;
    m_nCle = nCle;
    m_sRecherche = sForme;
    // A search on fewer components than the key has is generic on them.
    m_bGenerique = bGenerique || tabValeurs.size() < cle.tabRubriques.size();
    MDB_val k{sForme.size(), sForme.data()}, v;
    return bPlace(MDB_SET_RANGE, &k, &v) && bTrouve();
}

bool CAccesTable::bPlaceForme(int nCle, const std::string& sForme, bool bDessous) {
    if (nCle < 0 || nCle >= static_cast<int>(Table().tabCles.size())) return bErreur("no such key");
    if (!bNouveauLecteur()) return false;
    m_nCle = nCle;
    m_sRecherche.clear();
    MDB_val k{sForme.size(), const_cast<char*>(sForme.data())}, v;
    if (!bDessous) return sForme.empty() ? bPlace(MDB_FIRST, &k, &v) : bPlace(MDB_SET_RANGE, &k, &v);
    if (sForme.empty()) return bPlace(MDB_LAST, &k, &v);
    if (bPlace(MDB_SET_RANGE, &k, &v)) {
        // At the first entry at or above the form (its first duplicate): the
        // one before it (the last duplicate of the form below) is the place.
        MDB_val k2, v2;
        return bPlace(MDB_PREV, &k2, &v2);
    }
    if (!m_sErreur.empty()) return false;
    // Every form is below: the last entry.
    return bPlace(MDB_LAST, &k, &v);
}

uint64_t CAccesTable::nInstantane() const {
    return m_pTxn && !m_bEmprunte ? static_cast<uint64_t>(mdb_txn_id(m_pTxn)) : 0;
}

bool CAccesTable::bPlaceFormeDepuis(const SPosition& pos, uint64_t nInstantane, const std::string& sForme, int nPasMax) {
    const int nCle = pos.nCle;
    if (nCle < 0 || nCle != m_nCle || sForme.empty() || !m_pCurseur || !m_pTxn || m_bEmprunte || nInstantane == 0 ||
        nInstantane != static_cast<uint64_t>(mdb_txn_id(m_pTxn)) || nCle >= static_cast<int>(Table().tabCles.size()))
        return bPlaceForme(nCle, sForme, false);
    // The snapshot is still the latest and no long transaction began on
    // this thread (bNouveauLecteur would change neither), and the cursor is
    // on the entry the caller knows.
    MDB_envinfo info;
    MDB_val k, v;
    if (m_pBase->pTxnDuFil(nullptr, nullptr) || mdb_env_info(m_pBase->pEnv(), &info) != 0 ||
        static_cast<uint64_t>(info.me_last_txnid) != nInstantane ||
        mdb_cursor_dbi(m_pCurseur) != m_pBase->dbiCle(m_nTable, nCle) ||
        mdb_cursor_get(m_pCurseur, &k, &v, MDB_GET_CURRENT) != 0 || v.mv_size < 8 ||
        nCompare(pos.sForme, k.mv_data, k.mv_size) != 0 || nNumero(v.mv_data) != pos.nNumero)
        return bPlaceForme(nCle, sForme, false);
    m_sErreur.clear();
    m_sRecherche.clear();
    // A few steps at most (a key value repeated on many records is sought).
    for (int i = 0;; ++i) {
        if (nCompare(sForme, k.mv_data, k.mv_size) <= 0) return bLitCourant(&k, &v);
        if (i >= nPasMax) break;
        int rc = mdb_cursor_get(m_pCurseur, &k, &v, MDB_NEXT);
        if (rc == MDB_NOTFOUND) {
            m_nNumero = 0;
            return false;
        }
        if (rc != 0) return bErreur(std::string("cannot read: ") + mdb_strerror(rc));
    }
    return bPlaceForme(nCle, sForme, false);
}

bool CAccesTable::bTrouve() const {
    if (m_nNumero == 0) return false;
    if (m_sRecherche.empty()) return true;
    if (m_bGenerique) return bCommencePar(m_sForme.data(), m_sForme.size(), m_sRecherche);
    return m_sForme == m_sRecherche;
}

bool CAccesTable::bLit(uint64_t nNum) {
    if (!bNouveauLecteur()) return false;
    m_nCle = -1;
    m_sRecherche.clear();
    std::string s = sNumero(nNum);
    MDB_val k{8, s.data()}, v;
    if (!bPlace(MDB_SET_KEY, &k, &v)) return false;
    return true;
}

bool CAccesTable::bChargeEnregistrement() {
    if (m_pEnr) return true;
    std::string sNum = sNumero(m_nNumero);
    MDB_val k{8, sNum.data()}, v;
    const MDB_dbi dbi = m_pBase->dbiEnregistrements(m_nTable);
    if (m_pCurseurEnr && mdb_cursor_dbi(m_pCurseurEnr) != dbi) FermeCurseurEnr();
    if (!m_bEmprunte && !m_pCurseurEnr && mdb_cursor_open(m_pTxn, dbi, &m_pCurseurEnr) != 0) m_pCurseurEnr = nullptr;
    const bool bCurseur = !m_bEmprunte && m_pCurseurEnr;
    // The record after the one the cursor stands on (a walk whose numbers
    // rise one by one) is its next entry, told by its key.
    bool bTrouve = false;
    if (bCurseur && m_nNumeroCurseurEnr != 0 && m_nNumeroCurseurEnr + 1 == m_nNumero) {
        MDB_val kSuivant;
        bTrouve = mdb_cursor_get(m_pCurseurEnr, &kSuivant, &v, MDB_NEXT) == 0 && kSuivant.mv_size == 8 &&
                  std::memcmp(kSuivant.mv_data, sNum.data(), 8) == 0;
    }
    if (!bTrouve &&
        (bCurseur ? mdb_cursor_get(m_pCurseurEnr, &k, &v, MDB_SET) : mdb_get(m_pTxn, dbi, &k, &v)) != 0) {
        m_nNumeroCurseurEnr = 0;
        m_sErreur = "damaged key: record missing";
        return false;
    }
    if (bCurseur) m_nNumeroCurseurEnr = m_nNumero;
    m_pEnr = static_cast<const uint8_t*>(v.mv_data);
    m_nTailleEnr = v.mv_size;
    m_pEnrPlaces = nullptr;
    return true;
}

SValeur CAccesTable::Valeur(int nRubrique) {
    if (m_nNumero == 0 || nRubrique < 0 || static_cast<size_t>(nRubrique) >= Table().tabRubriques.size()) return {};
    if (!bSuitTransaction()) return {};
    // A number that is the whole of the current key is read from the key
    // form itself (its form is exact), without fetching the record.
    if (!m_pEnr && m_nCle >= 0) {
        const SCle& cle = Table().tabCles[m_nCle];
        EGenre e = eGenreType(Table().tabRubriques[nRubrique].nType);
        if (cle.tabRubriques.size() == 1 && cle.tabRubriques[0] == nRubrique &&
            (e == EGenre::Entier || e == EGenre::NonSigne || e == EGenre::Reel)) {
            if (m_sForme.size() == 1) return {};  // NULL: its marker alone
            if (m_sForme.size() == 9) {
                uint64_t b = 0;
                for (int i = 1; i < 9; ++i) b = (b << 8) | static_cast<uint8_t>(m_sForme[i]);
                if (cle.tabDescendant[0]) b = ~b;
                if (e == EGenre::Entier) return SValeur::Entier(static_cast<int64_t>(b ^ 0x8000000000000000ULL));
                if (e == EGenre::NonSigne) return SValeur::NonSigne(b);
                b = (b & 0x8000000000000000ULL) ? (b & ~0x8000000000000000ULL) : ~b;
                double d;
                std::memcpy(&d, &b, 8);
                return SValeur::Reel(d);
            }
        }
    }
    if (!bChargeEnregistrement()) return {};
    const uint8_t* p = m_pEnr;
    const uint8_t* pFin = m_pEnr + m_nTailleEnr;
    bool bMemo = false;
    SValeur val;
    for (int i = 0; i <= nRubrique; ++i) {
        bMemo = p < pFin && *p == MARQUE_VALEUR_MEMO;
        if (bMemo) {
            ++p;
        } else if (!(i == nRubrique ? bDecodeValeur(p, pFin, &val) : bSauteValeur(p, pFin))) {
            m_sErreur = "damaged record";
            return {};
        }
    }
    if (!bMemo) return val;
    std::string sCle = sNumero(m_nNumero);
    sCle += static_cast<char>(nRubrique >> 8);
    sCle += static_cast<char>(nRubrique & 0xFF);
    MDB_val k{sCle.size(), sCle.data()}, v;
    if (mdb_get(m_pTxn, m_pBase->dbiMemos(m_nTable), &k, &v) == 0) {
        const uint8_t* q = static_cast<const uint8_t*>(v.mv_data);
        if (!bDecodeValeur(q, q + v.mv_size, &val)) m_sErreur = "damaged memo";
    }
    return val;
}

bool CAccesTable::bValeurs(std::vector<SValeur>* ptab) {
    const size_t n = Table().tabRubriques.size();
    if (m_nNumero == 0 || !bSuitTransaction() || !bChargeEnregistrement()) {
        if (m_sErreur.empty()) m_sErreur = "no current record";
        return false;
    }
    ptab->resize(n);
    const uint8_t* p = m_pEnr;
    const uint8_t* const pFin = m_pEnr + m_nTailleEnr;
    for (size_t i = 0; i < n; ++i) {
        SValeur& val = (*ptab)[i];
        if (p < pFin && *p == MARQUE_VALEUR_MEMO) {
            ++p;
            val = SValeur();
            std::string sCle = sNumero(m_nNumero);
            sCle += static_cast<char>(i >> 8);
            sCle += static_cast<char>(i & 0xFF);
            MDB_val k{sCle.size(), sCle.data()}, v;
            if (mdb_get(m_pTxn, m_pBase->dbiMemos(m_nTable), &k, &v) == 0) {
                const uint8_t* q = static_cast<const uint8_t*>(v.mv_data);
                if (!bDecodeValeur(q, q + v.mv_size, &val)) return bErreur("damaged memo");
            }
        } else if (!bDecodeValeur(p, pFin, &val)) {
            return bErreur("damaged record");
        }
    }
    return true;
}

namespace {

// Steps over one stored value (or a memo's marker); false when damaged.
inline bool bSauteValeurAT(const uint8_t*& p, const uint8_t* pFin) {
    if (p < pFin && *p == MARQUE_VALEUR_MEMO) {
        ++p;
        return true;
    }
    // Numbers, and texts shorter than 128 bytes (a one-byte length): the
    // usual items, stepped over here.
    if (pFin - p >= 2) {
        const EGenre e = static_cast<EGenre>(*p);
        if (e == EGenre::Entier || e == EGenre::NonSigne || e == EGenre::Reel) {
            if (pFin - p < 9) return false;
            p += 9;
            return true;
        }
        if ((e == EGenre::Texte8 || e == EGenre::TexteW) && p[1] < 0x80) {
            if (pFin - p - 2 < p[1]) return false;
            p += 2 + p[1];
            return true;
        }
    }
    return bSauteValeur(p, pFin);
}

}  // namespace

bool CAccesTable::bValeurDans(int nRubrique, SValeur* pv) {
    const uint8_t* p = pPlaceValeur(nRubrique);
    return p && bDecodeDans(p, pv);
}

bool CAccesTable::bEnregistrementBrut(std::string* ps, std::vector<uint32_t>* ptabPlaces) {
    const size_t n = Table().tabRubriques.size();
    if (n == 0 || m_nNumero == 0 || !bSuitTransaction() || !bChargeEnregistrement()) return false;
    // The last item's place finds every place before it (m_tabPlaces).
    const uint8_t* pDernier = pPlaceValeur(static_cast<int>(n - 1));
    if (!pDernier || m_pEnrPlaces != m_pEnr || m_nPlacesConnues < n) return false;
    const uint8_t* const pFin = m_pEnr + m_nTailleEnr;
    const uint8_t* p = pDernier;
    if (!bSauteValeurAT(p, pFin) || p != pFin) return false;
    ptabPlaces->resize(n + 1);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t nPlace = m_tabPlaces[i];
        if (nPlace >= m_nTailleEnr || m_pEnr[nPlace] == MARQUE_VALEUR_MEMO) return false;
        (*ptabPlaces)[i] = nPlace;
    }
    (*ptabPlaces)[n] = static_cast<uint32_t>(m_nTailleEnr);
    ps->assign(reinterpret_cast<const char*>(m_pEnr), m_nTailleEnr);
    return true;
}

bool CAccesTable::bCompareFormeDans(int nRubrique, const SComposanteCle& stComp, const uint8_t* pForme, size_t nForme,
                                    int* pnOrdre) {
    // The item that is the whole of the current key, compared as that key
    // folds it: the entry's own form (forms are never cut) is the value's,
    // so the record is not fetched. A form's order is its bytes' order.
    if (!m_pEnr && m_nCle >= 0 && m_nNumero != 0 && !m_bEmprunte && !stComp.bDescendant && !m_sForme.empty() &&
        nRubrique >= 0) {
        const STable& t = Table();
        const SCle& cle = t.tabCles[m_nCle];
        if (cle.tabRubriques.size() == 1 && cle.tabRubriques[0] == nRubrique && !cle.tabDescendant[0] &&
            cle.dwPliage == stComp.dwPliage && t.tabRubriques[static_cast<size_t>(nRubrique)].nType == stComp.nType) {
            if (m_sForme[0] == '\0') {
                *pnOrdre = 2;  // NULL
                return true;
            }
            const size_t n = std::min(m_sForme.size(), nForme);
            const int r = n ? std::memcmp(m_sForme.data(), pForme, n) : 0;
            *pnOrdre = r < 0 ? -1 : r > 0 ? 1 : m_sForme.size() < nForme ? -1 : m_sForme.size() > nForme ? 1 : 0;
            return true;
        }
    }
    const uint8_t* p = stComp.bDescendant ? nullptr : pPlaceValeur(nRubrique);
    if (!p) return false;
    const uint8_t* const pFin = m_pEnr + m_nTailleEnr;
    if (p >= pFin) return false;
    const EGenre e = static_cast<EGenre>(*p);
    if (e == EGenre::Aucun) {
        *pnOrdre = 2;
        return true;
    }
    if (e != eGenreType(stComp.nType)) return false;
    if (e == EGenre::Texte8 || e == EGenre::TexteW) {
        const uint8_t* q = p;
        if (!bSauteValeurAT(q, pFin)) return false;
        // The text's bytes follow the kind and the length (a varint, whole
        // since the value was stepped over).
        const uint8_t* pTexte = p + 1;
        while (*pTexte & 0x80) ++pTexte;
        ++pTexte;
        return bCompareFormeTexteStocke(stComp, pTexte, static_cast<size_t>(q - pTexte), pForme, nForme, pnOrdre);
    }
    if (e != EGenre::Entier && e != EGenre::NonSigne && e != EGenre::Reel) return false;
    // A number's form is nine bytes: made, then compared.
    SValeur v;
    const uint8_t* q = p;
    if (!bDecodeValeurDans(q, pFin, &v)) return false;
    thread_local std::string tl_sForme;
    tl_sForme.clear();
    if (!bAjouteForme(tl_sForme, stComp, v)) return false;
    const size_t n = std::min(tl_sForme.size(), nForme);
    const int r = n ? std::memcmp(tl_sForme.data(), pForme, n) : 0;
    *pnOrdre = r < 0 ? -1 : r > 0 ? 1 : tl_sForme.size() < nForme ? -1 : tl_sForme.size() > nForme ? 1 : 0;
    return true;
}

const uint8_t* CAccesTable::pPlaceValeur(int nRubrique) {
    // The place already found for this record (the usual case: the next
    // item read of a record already read).
    if (m_nNumero != 0 && !m_bEmprunte && m_pEnr && m_pEnrPlaces == m_pEnr && nRubrique >= 0 &&
        static_cast<size_t>(nRubrique) < m_nPlacesConnues)
        return m_pEnr + m_tabPlaces[static_cast<size_t>(nRubrique)];
    const STable& t = Table();
    if (m_nNumero == 0 || nRubrique < 0 || static_cast<size_t>(nRubrique) >= t.tabRubriques.size()) return nullptr;
    if (m_bEmprunte && !bSuitTransaction()) return nullptr;
    if (!m_pEnr && m_nCle >= 0) {
        // The number that is the whole of the current key: Valeur reads it
        // from the key form.
        const SCle& cle = t.tabCles[m_nCle];
        const EGenre e = eGenreType(t.tabRubriques[nRubrique].nType);
        if (cle.tabRubriques.size() == 1 && cle.tabRubriques[0] == nRubrique &&
            (e == EGenre::Entier || e == EGenre::NonSigne || e == EGenre::Reel))
            return nullptr;
    }
    if (!bChargeEnregistrement()) return nullptr;
    const uint8_t* const pFin = m_pEnr + m_nTailleEnr;
    // One place for each item and one past the last (the table may have
    // gained items since).
    if (m_tabPlaces.size() < t.tabRubriques.size() + 1) m_tabPlaces.resize(t.tabRubriques.size() + 1);
    if (m_pEnrPlaces != m_pEnr) {
        m_tabPlaces[0] = 0;
        m_nPlacesConnues = 1;
        m_pEnrPlaces = m_pEnr;
    }
    // The places up to the item's, each found once for this record.
    size_t nConnues = m_nPlacesConnues;
    if (nConnues <= static_cast<size_t>(nRubrique)) {
        const uint8_t* p = m_pEnr + m_tabPlaces[nConnues - 1];
        for (; nConnues <= static_cast<size_t>(nRubrique); ++nConnues) {
            if (!bSauteValeurAT(p, pFin)) {
                m_nPlacesConnues = nConnues;
                return nullptr;
            }
            m_tabPlaces[nConnues] = static_cast<uint32_t>(p - m_pEnr);
        }
        m_nPlacesConnues = nConnues;
    }
    return m_pEnr + m_tabPlaces[static_cast<size_t>(nRubrique)];
}

bool CAccesTable::bDecodeDans(const uint8_t* p, SValeur* pv) const {
    // Bytes and memos: as Valeur reads them.
    if (p >= m_pEnr + m_nTailleEnr || *p == MARQUE_VALEUR_MEMO || static_cast<EGenre>(*p) == EGenre::Octets)
        return false;
    return bDecodeValeurDans(p, m_pEnr + m_nTailleEnr, pv);
}

bool CAccesTable::bRetourPosition(const SPosition& pos) {
    if (pos.nCle >= static_cast<int>(Table().tabCles.size())) return bErreur("no such key");
    if (!bNouveauLecteur()) return false;
    m_nCle = pos.nCle;
    m_sRecherche.clear();
    std::string sNum = sNumero(pos.nNumero);
    if (pos.nCle < 0) {
        MDB_val k{8, sNum.data()}, v;
        return bPlace(MDB_SET_RANGE, &k, &v);
    }
    MDB_val k{pos.sForme.size(), const_cast<char*>(pos.sForme.data())}, v{8, sNum.data()};
    if (!Table().tabCles[pos.nCle].bUnique) {
        if (bPlace(MDB_GET_BOTH_RANGE, &k, &v)) return true;
        if (!m_sErreur.empty()) return false;
        // No record left at or after it under that form: the next form.
        k = {pos.sForme.size(), const_cast<char*>(pos.sForme.data())};
        if (!bPlace(MDB_SET_RANGE, &k, &v)) return false;
        if (m_sForme == pos.sForme) return bPlace(MDB_NEXT_NODUP, &k, &v);
        return true;
    }
    if (!bPlace(MDB_SET_RANGE, &k, &v)) return false;
    // The same form now held by a record of a lower number: the saved
    // record is gone and its place is past it.
    if (m_sForme == pos.sForme && m_nNumero < pos.nNumero) return bPlace(MDB_NEXT, &k, &v);
    return true;
}

int CAccesTable::nEtat(uint64_t nNum) {
    SLecture l(*m_pBase);
    if (!l.pTxn) return 0;
    uint64_t nSuivant = CBase::nCompteur(l.pTxn, m_pBase->dbiCatalogue(), sCleCompteur(true));
    if (nNum == 0 || nNum >= nSuivant) return 0;
    std::string s = sNumero(nNum);
    MDB_val k{8, s.data()}, v;
    return mdb_get(l.pTxn, m_pBase->dbiEnregistrements(m_nTable), &k, &v) == 0 ? 1 : 3;
}

int64_t CAccesTable::nNbEnr(unsigned nMode) {
    const bool bSuivant = nMode == 8;
    auto resultat = [bSuivant](uint64_t n) {
        if (bSuivant) return n == 0 ? int64_t{0} : static_cast<int64_t>(n - 1);
        return static_cast<int64_t>(n);
    };
    // Outside a long transaction, a count read since the last commit holds.
    uint64_t n = 0;
    if (!m_pBase->pTxnDuFil(nullptr, nullptr) && m_pBase->bCompteurConnu(m_nTable, bSuivant, &n))
        return resultat(n);
    SLecture l(*m_pBase);
    if (!l.pTxn) return -1;
    n = CBase::nCompteur(l.pTxn, m_pBase->dbiCatalogue(), sCleCompteur(bSuivant));
    if (l.pLecture) m_pBase->NoteCompteur(m_nTable, bSuivant, l.pTxn, n);
    return resultat(n);
}

const std::string& CAccesTable::sCleCompteur(bool bSuivant) {
    // Each key made when first asked (a count asks only for the number's),
    // both made again when the table has another name.
    const std::wstring& sNomTable = Table().sNom;
    if (m_sNomCompteurs != sNomTable) {
        m_sCompteurSuivant.clear();
        m_sCompteurNombre.clear();
        m_sNomCompteurs = sNomTable;
    }
    std::string& s = bSuivant ? m_sCompteurSuivant : m_sCompteurNombre;
    if (s.empty()) s = bSuivant ? m_pBase->sCompteurSuivant(m_nTable) : m_pBase->sCompteurNombre(m_nTable);
    return s;
}

int64_t CAccesTable::nStatNbEnr(int nCle) {
    if (nCle < 0 || nCle >= static_cast<int>(Table().tabCles.size())) return -1;
    SLecture l(*m_pBase);
    MDB_stat st;
    if (!l.pTxn || mdb_stat(l.pTxn, m_pBase->dbiCle(m_nTable, nCle), &st) != 0) return -1;
    return static_cast<int64_t>(st.ms_entries);
}

int64_t CAccesTable::nStatNbDoublons(int nCle) {
    int64_t n = nStatNbEnr(nCle);
    if (n < 0) return -1;
    SLecture l(*m_pBase);
    if (!l.pTxn) return -1;
    uint64_t nDistincts =
        CBase::nCompteur(l.pTxn, m_pBase->dbiCatalogue(), m_pBase->sCompteurDistincts(m_nTable, nCle));
    return n - static_cast<int64_t>(nDistincts);
}

int64_t CAccesTable::nCompteIntervalle(int nCle, const std::string& sMin, bool bMinInclus, const std::string& sMax,
                                       bool bMaxInclus, int64_t nBorneExacte) {
    if (nCle < 0 || nCle >= static_cast<int>(Table().tabCles.size())) return -1;
    // The thread's long transaction when it holds one (its own writes
    // count), else the thread's latest shared snapshot, kept from one
    // count to the next while it stays the latest.
    MDB_txn* pLongue = m_pBase->pTxnDuFil(nullptr, nullptr);
    MDB_txn* pTxn = pLongue;
    MDB_cursor* pCurseur = nullptr;
    const MDB_dbi dbi = m_pBase->dbiCle(m_nTable, nCle);
    if (pLongue) {
        if (mdb_cursor_open(pLongue, dbi, &pCurseur) != 0) return -1;
    } else {
        CBase::SLectureFil* pAvant = m_pLectureCompte;
        m_pLectureCompte = m_pBase->pLectureFil(pAvant);
        if (!m_pLectureCompte) {
            for (auto& [d, p] : m_tabCurseursCompte) {
                if (p) mdb_cursor_close(p);
                p = nullptr;
            }
            return -1;
        }
        pTxn = m_pLectureCompte->pTxn;
        if (m_tabCurseursCompte.size() < Table().tabCles.size()) m_tabCurseursCompte.resize(Table().tabCles.size());
        auto& [dbiGarde, pGarde] = m_tabCurseursCompte[static_cast<size_t>(nCle)];
        // A key of another generation (a new layout) has another
        // sub-database; a cursor of the snapshot before follows the new one.
        if (pGarde && (dbiGarde != dbi || (m_pLectureCompte != pAvant && mdb_cursor_renew(pTxn, pGarde) != 0))) {
            mdb_cursor_close(pGarde);
            pGarde = nullptr;
        }
        if (m_pLectureCompte != pAvant)
            for (auto& [d, p] : m_tabCurseursCompte)
                if (p && p != pGarde && mdb_cursor_renew(pTxn, p) != 0) {
                    mdb_cursor_close(p);
                    p = nullptr;
                }
        if (!pGarde && mdb_cursor_open(pTxn, dbi, &pGarde) != 0) {
            pGarde = nullptr;
            return -1;
        }
        dbiGarde = dbi;
        pCurseur = pGarde;
    }
    // Ends the count: a cursor of the long transaction is closed.
    auto fin = [&] {
        if (pLongue) mdb_cursor_close(pCurseur);
    };
    auto dansIntervalle = [&](const MDB_val& k, bool* pbFini) {
        *pbFini = false;
        if (!sMin.empty()) {
            int c = nCompare(sMin, k.mv_data, k.mv_size);
            if (c > 0 || (c == 0 && !bMinInclus)) return false;
        }
        if (!sMax.empty()) {
            int c = nCompare(sMax, k.mv_data, k.mv_size);
            if (c < 0 || (c == 0 && !bMaxInclus)) {
                *pbFini = true;
                return false;
            }
        }
        return true;
    };
    MDB_val k{sMin.size(), const_cast<char*>(sMin.data())}, v;
    int rc = sMin.empty() ? mdb_cursor_get(pCurseur, &k, &v, MDB_FIRST) : mdb_cursor_get(pCurseur, &k, &v, MDB_SET_RANGE);
    int64_t n = 0;
    bool bFini = false;
    for (; rc == 0 && n <= nBorneExacte; rc = mdb_cursor_get(pCurseur, &k, &v, MDB_NEXT)) {
        if (dansIntervalle(k, &bFini)) ++n;
        else if (bFini) break;
    }
    if (n <= nBorneExacte) {
        fin();
        return n;
    }
    // Past the bound: the sample's estimate, never below what was counted.
    auto pEch = m_pBase->pEchantillon(m_nTable, nCle, pTxn);
    fin();
    int64_t nEstime = 0;
    for (const std::string& s : pEch->tabFormes) {
        MDB_val ks{s.size(), const_cast<char*>(s.data())};
        if (dansIntervalle(ks, &bFini)) nEstime += static_cast<int64_t>(pEch->nPas);
    }
    return nEstime > n ? nEstime : n;
}

double CAccesTable::dPertinence(int nIndex, const std::wstring& sTexte, bool bTous, uint64_t nNum) {
    if (nIndex < 0 || nIndex >= static_cast<int>(Table().tabIndexTexte.size()) || nNum == 0) return 0;
    SLecture l(*m_pBase);
    MDB_cursor* pCurseur = nullptr;
    if (!l.pTxn || mdb_cursor_open(l.pTxn, m_pBase->dbiIndexTexte(m_nTable, nIndex), &pCurseur) != 0) return 0;
    double d = 0;
    bool bManque = false;
    std::vector<std::wstring> tabMots = tabMotsTexte(sTexte);
    for (const std::wstring& w : tabMots) {
        std::string sMot, sDonnee = sNumero(nNum) + std::string(4, '\0');
        bVersUTF8(w, &sMot);
        MDB_val k{sMot.size(), sMot.data()}, v{sDonnee.size(), sDonnee.data()};
        if (mdb_cursor_get(pCurseur, &k, &v, MDB_GET_BOTH_RANGE) == 0 && v.mv_size == 12 && nNumero(v.mv_data) == nNum) {
            const uint8_t* p = static_cast<const uint8_t*>(v.mv_data) + 8;
            d += static_cast<double>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
        } else {
            bManque = true;
        }
    }
    mdb_cursor_close(pCurseur);
    return (bTous && bManque) || tabMots.empty() ? 0 : d;
}

std::vector<uint64_t> CAccesTable::tabRechercheTexte(int nIndex, const std::wstring& sTexte, bool bTous) {
    std::vector<uint64_t> tab;
    if (nIndex < 0 || nIndex >= static_cast<int>(Table().tabIndexTexte.size())) return tab;
    std::set<uint64_t> setCandidats;
    {
        SLecture l(*m_pBase);
        MDB_cursor* pCurseur = nullptr;
        if (!l.pTxn || mdb_cursor_open(l.pTxn, m_pBase->dbiIndexTexte(m_nTable, nIndex), &pCurseur) != 0) return tab;
        for (const std::wstring& w : tabMotsTexte(sTexte)) {
            std::string sMot;
            bVersUTF8(w, &sMot);
            MDB_val k{sMot.size(), sMot.data()}, v;
            for (int rc = mdb_cursor_get(pCurseur, &k, &v, MDB_SET_KEY); rc == 0;
                 rc = mdb_cursor_get(pCurseur, &k, &v, MDB_NEXT_DUP))
                setCandidats.insert(nNumero(v.mv_data));
        }
        mdb_cursor_close(pCurseur);
    }
    std::vector<std::pair<double, uint64_t>> tabNotes;
    for (uint64_t n : setCandidats) {
        double d = dPertinence(nIndex, sTexte, bTous, n);
        if (d > 0) tabNotes.emplace_back(-d, n);
    }
    std::sort(tabNotes.begin(), tabNotes.end());
    for (auto& [d, n] : tabNotes) tab.push_back(n);
    return tab;
}

bool CAccesTable::bVerrou(short nType, uint64_t nDebut, uint64_t nLongueur) {
    if (m_fdVerrous < 0) {
        std::string s;
        bVersUTF8(Table().sNom, &s);
        m_fdVerrous = ::open((m_pBase->sDossier() + "/" + s + ".lck").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fdVerrous < 0) {
            m_sErreur = std::string("cannot open the lock file: ") + std::strerror(errno);
            return false;
        }
    }
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = nType;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(nDebut);
    fl.l_len = static_cast<off_t>(nLongueur);
    if (::fcntl(m_fdVerrous, F_OFD_SETLK, &fl) != 0) {
        m_sErreur = (errno == EAGAIN || errno == EACCES) ? "locked by another access"
                                                          : std::string("cannot lock: ") + std::strerror(errno);
        return false;
    }
    m_sErreur.clear();
    return true;
}

bool CAccesTable::bBloqueEnregistrement(uint64_t nNum, bool bExclusif) {
    if (nNum == 0 || nNum > static_cast<uint64_t>(INT64_MAX)) return (m_sErreur = "bad record number", false);
    return bVerrou(bExclusif ? F_WRLCK : F_RDLCK, nNum, 1);
}

bool CAccesTable::bDebloqueEnregistrement(uint64_t nNum) { return bVerrou(F_UNLCK, nNum, 1); }
bool CAccesTable::bBloqueFichier(bool bExclusif) { return bVerrou(bExclusif ? F_WRLCK : F_RDLCK, 0, 0); }
bool CAccesTable::bDebloqueFichier() { return bVerrou(F_UNLCK, 0, 0); }

}  // namespace kvdb
