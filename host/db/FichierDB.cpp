#include "host/db/FichierDB.h"

#include <filesystem>

#include <cstdint>
#include "host/db/EnteteFichierDB.h"
#include "host/db/FormeCle.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

namespace kvdb {
namespace {

// A read of the catalogue: through this thread's transaction when it holds
// one (a grouped write's, whose writes it must see), else a snapshot.
struct SLectureCatalogue {
    CBase& base;
    MDB_txn* pTxn;
    bool bEmprunte;
    explicit SLectureCatalogue(CBase& b) : base(b), pTxn(b.pTxnDuFil(nullptr, nullptr)), bEmprunte(pTxn != nullptr) {
        if (!pTxn) pTxn = base.pPrendLecture();
    }
    ~SLectureCatalogue() {
        if (pTxn && !bEmprunte) base.RendLecture(pTxn);
    }
};


std::string sDossierDe(const std::string& sChemin) {
    const size_t n = sChemin.rfind('/');
    if (n == std::string::npos) return ".";
    return n == 0 ? "/" : sChemin.substr(0, n);
}

std::string sEnvironnement(const std::string& sChemin) { return sDossierDe(sChemin) + "/.kvdb"; }

// The table of a data file: "f_" and its file name (extension included),
// letters and digits kept, anything else "_", long names cut and told apart
// by a hash.
std::wstring sNomTable(const std::string& sChemin) {
    const size_t n = sChemin.rfind('/');
    const std::string sFichier = n == std::string::npos ? sChemin : sChemin.substr(n + 1);
    std::wstring s = L"f_";
    for (unsigned char c : sFichier) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) s += static_cast<wchar_t>(c);
        else if (c >= 'A' && c <= 'Z') s += static_cast<wchar_t>(c - 'A' + 'a');
        else s += L'_';
    }
    if (s.size() > 200) {
        char sz[20];
        std::snprintf(sz, sizeof sz, "_%016zx", std::hash<std::string>{}(sFichier));
        s.resize(200);
        for (const char* p = sz; *p; ++p) s += static_cast<wchar_t>(*p);
    }
    return s;
}

// The table named in a data file's header; false when the file is missing
// or no data file.
bool bLitEntete(const std::string& sChemin, std::wstring* psTable) {
    std::ifstream in(sChemin, std::ios::binary);
    if (!in) return false;
    char aby[TAILLE_MAX_ENTETE_DONNEES];
    in.read(aby, sizeof aby);
    return bLitEnteteDonnees(aby, static_cast<size_t>(in.gcount()), psTable);
}

// Removes the header copies "<name>.kvdbtmp<pid>" in the environment folder
// that a process killed between writing and renaming left behind; a living
// writer's copy stays.
void SupprimeCopiesOrphelines(const std::string& sEnv, const std::string& sPrefixe) {
    DIR* pDossier = ::opendir(sEnv.c_str());
    if (!pDossier) return;
    while (const dirent* pEntree = ::readdir(pDossier)) {
        const std::string sNom = pEntree->d_name;
        if (sNom.compare(0, sPrefixe.size(), sPrefixe) != 0) continue;
        const std::string sPid = sNom.substr(sPrefixe.size());
        if (sPid.empty() || sPid.find_first_not_of("0123456789") != std::string::npos) continue;
        const long nPid = std::strtol(sPid.c_str(), nullptr, 10);
        if (nPid <= 0 || (::kill(static_cast<pid_t>(nPid), 0) != 0 && errno == ESRCH))
            std::remove((sEnv + "/" + sNom).c_str());
    }
    ::closedir(pDossier);
}

// Writes the header into a copy and renames it over the path, so that a
// reader never sees half a header. The copy is made in the environment
// folder (same file system, the engine's own folder): a writer killed before
// the rename leaves nothing beside the data files.
bool bEcritEntete(const std::string& sChemin, const std::wstring& sTable, std::string* psErreur) {
    const std::string sEntete = sEnteteDonnees(sTable);
    const size_t nBarre = sChemin.rfind('/');
    const std::string sPrefixe = (nBarre == std::string::npos ? sChemin : sChemin.substr(nBarre + 1)) + ".kvdbtmp";
    const std::string sEnv = sEnvironnement(sChemin);
    SupprimeCopiesOrphelines(sEnv, sPrefixe);
    const std::string sTemp = sEnv + "/" + sPrefixe + std::to_string(::getpid());
    {
        std::ofstream out(sTemp, std::ios::binary | std::ios::trunc);
        out.write(sEntete.data(), static_cast<std::streamsize>(sEntete.size()));
        if (!out.flush()) {
            *psErreur = "cannot write the data file: " + sChemin;
            std::remove(sTemp.c_str());
            return false;
        }
    }
    if (std::rename(sTemp.c_str(), sChemin.c_str()) != 0) {
        *psErreur = "cannot write the data file: " + sChemin + ": " + std::strerror(errno);
        std::remove(sTemp.c_str());
        return false;
    }
    return true;
}

std::shared_ptr<CBase> pBaseDe(const std::string& sChemin, bool bCreation, std::string* psErreur,
                               bool* pbAbime = nullptr) {
    const std::string sEnv = sEnvironnement(sChemin);
    struct stat st;
    if (::stat((sEnv + "/data.mdb").c_str(), &st) == 0) {
        std::shared_ptr<CBase> p = CBase::Ouvre(sEnv, psErreur);
        if (!p && pbAbime) *pbAbime = true;
        return p;
    }
    if (!bCreation) {
        *psErreur = "data file not found: " + sChemin;
        return nullptr;
    }
    return CBase::Cree(sEnv, "", psErreur);
}

}  // namespace

bool CFichierDB::bExiste(const std::string& sChemin) {
    std::wstring s;
    return bLitEntete(sChemin, &s);
}

std::unique_ptr<CFichierDB> CFichierDB::Cree(const std::string& sChemin, const STable& t, std::string* psErreur) {
    std::shared_ptr<CBase> pBase = pBaseDe(sChemin, true, psErreur);
    if (!pBase) return nullptr;
    // Tables made or dropped by other processes since this one opened the
    // database are taken in first.
    if (!pBase->bSuitSchema(psErreur)) return nullptr;
    STable tNouvelle = t;
    tNouvelle.sNom = sNomTable(sChemin);
    // Whatever was left under the name: its table goes (the one of the name
    // this path gives is emptied or replaced below).
    std::wstring sAncienne;
    if (bLitEntete(sChemin, &sAncienne) && !bMemeNom(sAncienne, tNouvelle.sNom)) {
        const int n = pBase->Schema().nTable(sAncienne);
        if (n >= 0 && !pBase->bSupprimeTable(n, psErreur)) return nullptr;
    }
    // The one of the name emptied where it is when it has this layout (a
    // data file deleted when empty and made again, as the transactions
    // module's log and value files at every end and begin: no schema change,
    // and inside a grouped write no commit of its own), else replaced in
    // the new one's commit.
    const int n = pBase->Schema().nTable(tNouvelle.sNom);
    bool bVidee = false;
    if (!pBase->bVideDisposition(n, tNouvelle, &bVidee, psErreur)) return nullptr;
    if (!bVidee && !pBase->bCreeTable(tNouvelle, psErreur, n)) return nullptr;
    if (!bEcritEntete(sChemin, tNouvelle.sNom, psErreur)) return nullptr;
    return Ouvre(sChemin, psErreur);
}

bool CFichierDB::bCopie(const std::string& sSource, const std::string& sDestination, std::string* psErreur,
                        const std::function<bool(size_t)>& fnAvant) {
    std::error_code ec;
    if (sSource == sDestination || std::filesystem::equivalent(sSource, sDestination, ec))
        return *psErreur = "a data file cannot be copied onto itself: " + sSource, false;
    std::unique_ptr<CFichierDB> pSource = Ouvre(sSource, psErreur);
    if (!pSource) return false;
    // Every record read first: the destination may share the source's
    // database, whose single writer then makes the copy.
    std::vector<std::vector<SValeur>> tabEnreg;
    uint64_t n = 0;
    if (!pSource->bExtremite(-1, false, &n)) return *psErreur = pSource->sErreur(), false;
    while (n != 0) {
        tabEnreg.emplace_back();
        pSource->ValeursCourantes(&tabEnreg.back());
        if (!pSource->bPasCle(true, &n)) return *psErreur = pSource->sErreur(), false;
    }
    const STable t = pSource->Table();
    pSource.reset();
    std::unique_ptr<CFichierDB> pCopie = Cree(sDestination, t, psErreur);
    if (!pCopie) return false;
    CEcriture e(pCopie->m_pBase);
    if (!e.bOuverte()) return *psErreur = e.sErreur(), false;
    for (size_t i = 0; i < tabEnreg.size(); ++i) {
        if (fnAvant && !fnAvant(i)) return *psErreur = "copy stopped at record " + std::to_string(i + 1), false;
        if (!e.bAjoute(pCopie->m_nTable, tabEnreg[i])) return *psErreur = e.sErreur(), false;
    }
    if (!e.bValide()) return *psErreur = e.sErreur(), false;
    return true;
}

bool CFichierDB::bVide() {
    CEcriture e(m_pBase);
    if (!e.bOuverte()) return bEchec(e.sErreur(), true);
    MDB_txn* pTxn = e.pTxn();
    MDB_cursor* pc = nullptr;
    if (!pTxn || mdb_cursor_open(pTxn, m_pBase->dbiEnregistrements(m_nTable), &pc) != 0)
        return bEchec("cannot read the records");
    std::vector<uint64_t> tab;
    MDB_val k, v;
    for (int rc = mdb_cursor_get(pc, &k, &v, MDB_FIRST); rc == 0; rc = mdb_cursor_get(pc, &k, &v, MDB_NEXT)) {
        if (k.mv_size != 8) continue;
        uint64_t n = 0;
        for (size_t i = 0; i < 8; ++i) n = (n << 8) | static_cast<const uint8_t*>(k.mv_data)[i];
        tab.push_back(n);
    }
    mdb_cursor_close(pc);
    for (uint64_t n : tab)
        if (!e.bSupprime(m_nTable, n)) return bEchec(e.sErreur());
    if (!e.bValide()) return bEchec(e.sErreur());
    return true;
}

std::unique_ptr<CFichierDB> CFichierDB::Ouvre(const std::string& sChemin, std::string* psErreur, bool* pbAbime) {
    if (pbAbime) *pbAbime = false;
    std::wstring sTable;
    if (!bLitEntete(sChemin, &sTable)) {
        *psErreur = "data file not found: " + sChemin;
        return nullptr;
    }
    std::shared_ptr<CBase> pBase = pBaseDe(sChemin, false, psErreur, pbAbime);
    if (!pBase) return nullptr;
    // The table as the catalogue holds it now: another process may have
    // made it, or made it again in another layout, since this one read it.
    if (!pBase->bSuitSchema(psErreur)) return nullptr;
    const int nTable = pBase->Schema().nTable(sTable);
    if (nTable < 0) {
        *psErreur = "the data file's table is missing: " + sChemin;
        return nullptr;
    }
    std::unique_ptr<CFichierDB> p(new CFichierDB());
    p->m_sChemin = sChemin;
    p->m_pBase = pBase;
    p->m_nTable = nTable;
    p->m_pAcces = std::make_unique<CAccesTable>(pBase, nTable);
    return p;
}

bool CFichierDB::bEchec(const std::string& s, bool bConflit) {
    m_sErreur = s;
    m_bConflit = bConflit;
    return false;
}

bool CFichierDB::bBloque(uint64_t nNumero) {
    // Held already (every lock of this object is exclusive, and only
    // bDebloque lets one go): locked again, the lock would stay as it is.
    if (m_setTenus.count(nNumero) != 0) {
        m_bConflit = false;
        return true;
    }
    if (!m_pAcces->bBloqueEnregistrement(nNumero, true))
        return bEchec(m_pAcces->sErreur(), m_pAcces->sErreur() == "locked by another access");
    m_setTenus.insert(nNumero);
    m_bConflit = false;
    return true;
}

bool CFichierDB::bDebloque(uint64_t nNumero) {
    if (!m_pAcces->bDebloqueEnregistrement(nNumero)) return bEchec(m_pAcces->sErreur());
    m_setTenus.erase(nNumero);
    return true;
}

// One write in its own transaction: nGenre 0 add, 1 add at a number, 2
// modify (restoring in place a removed record), 3 remove (nNumero's state
// in *pnNumero).
bool CFichierDB::bEcrit(const std::vector<SValeur>* ptab, uint64_t nNumero, int nGenre, uint64_t* pnNumero) {
    // Inside a grouped write, straight into its transaction: every refusal
    // of this write comes before its first put.
    CEcriture e(m_pBase, nullptr, true, true);
    if (!e.bOuverte()) return bEchec(e.sErreur(), true);
    // The record's replication entry is this write's own (bEcritReplication).
    e.SetSansEstampille();
    bool b = false;
    std::vector<SValeur> tabAjout;
    // What this write gives its record besides its values (then forgotten).
    const SEcritureReplication stEcriture = std::move(m_stEcriture);
    m_stEcriture = SEcritureReplication{};
    // The binary memos' descriptions are written after the record: checked
    // first.
    for (const auto& [nRubrique, sInfo] : stEcriture.mapInfosMemo) {
        std::string u;
        if (nRubrique >= 0 && static_cast<size_t>(nRubrique) < Table().tabRubriques.size() &&
            bMemoType(Table().tabRubriques[static_cast<size_t>(nRubrique)].nType) &&
            eGenreType(Table().tabRubriques[static_cast<size_t>(nRubrique)].nType) == EGenre::Octets &&
            !bVersUTF8(sInfo, &u))
            return bEchec("a memo's description must be a text UTF-8 can hold");
    }
    if (nGenre <= 1) {
        // An added record takes the next automatic identifier, whatever the
        // buffer held (unless asked to keep those it holds).
        tabAjout = *ptab;
        for (size_t i = 0; i < tabAjout.size() && i < Table().tabRubriques.size(); ++i) {
            const int nType = Table().tabRubriques[i].nType;
            if (nType == 24 || nType == 38) {
                if (!stEcriture.bGardeIDAuto) tabAjout[i] = SValeur::Null();
                if (!bIdentifiantAjout(e, static_cast<int>(i), &tabAjout[i])) return bEchec(e.sErreur());
            }
        }
    }
    uint64_t nEcrit = nNumero;
    switch (nGenre) {
        case 0:
            b = e.bAjoute(m_nTable, tabAjout, &nEcrit);
            if (b && pnNumero) *pnNumero = nEcrit;
            break;
        case 1: b = e.bAjouteA(m_nTable, nNumero, tabAjout); break;
        case 2: {
            std::vector<SValeur> tabAncien;
            b = e.bLitEnregistrement(m_nTable, nNumero, &tabAncien) ? e.bModifie(m_nTable, nNumero, *ptab)
                                                                    : e.bAjouteA(m_nTable, nNumero, *ptab);
            break;
        }
        case 3: b = e.bSupprime(m_nTable, nNumero) && e.bMarqueEtat(m_nTable, nNumero, *pnNumero); break;
        default: break;
    }
    if (b && nGenre <= 2) b = bEcritReplication(e, nEcrit, nGenre == 2, stEcriture);
    if (!b || !e.bValide()) return bEchec(e.sErreur());
    m_bConflit = false;
    return true;
}

bool CFichierDB::bAjoute(const std::vector<SValeur>& tab, uint64_t* pnNumero, bool bBloqueEnr) {
    if (!bBloqueEnr) return bEcrit(&tab, 0, 0, pnNumero);
    // The number first, locked before the record exists: no other holder can
    // take the lock of the new record in between.
    uint64_t n = 0;
    if (!bReserveNumero(&n) || !bBloque(n)) return false;
    if (!bEcrit(&tab, n, 1, nullptr)) {
        bDebloque(n);
        return false;
    }
    *pnNumero = n;
    return true;
}

bool CFichierDB::bReserveNumero(uint64_t* pnNumero) {
    // A counter only: straight into a grouped write's transaction.
    CEcriture e(m_pBase, nullptr, true, true);
    if (!e.bOuverte()) return bEchec(e.sErreur(), true);
    if (!e.bReserveNumero(m_nTable, pnNumero) || !e.bValide()) return bEchec(e.sErreur());
    return true;
}

// A write on an existing number locks its record first (refused when
// another holder has it); the lock stays when asked or when it was held
// before.
bool CFichierDB::bAjouteA(uint64_t nNumero, const std::vector<SValeur>& tab, bool bBloqueEnr) {
    const bool bTenu = m_setTenus.count(nNumero) != 0;
    if (!bBloque(nNumero)) return false;
    const bool b = bEcrit(&tab, nNumero, 1, nullptr);
    if (!bBloqueEnr && !bTenu) bDebloque(nNumero);
    return b;
}

bool CFichierDB::bModifie(uint64_t nNumero, const std::vector<SValeur>& tab, bool bBloqueEnr) {
    const bool bTenu = m_setTenus.count(nNumero) != 0;
    if (!bBloque(nNumero)) return false;
    const bool b = bEcrit(&tab, nNumero, 2, nullptr);
    if (!bBloqueEnr && !bTenu) bDebloque(nNumero);
    return b;
}

bool CFichierDB::bSupprime(uint64_t nNumero, int nEtat) {
    if (nEtat != ETAT_SUPPRIME && nEtat != ETAT_RAYE) return bEchec("bad record state");
    const bool bTenu = m_setTenus.count(nNumero) != 0;
    if (!bBloque(nNumero)) return false;
    uint64_t n = static_cast<uint64_t>(nEtat);
    const bool b = bEcrit(nullptr, nNumero, 3, &n);
    if (!bTenu) bDebloque(nNumero);
    return b;
}

bool CFichierDB::bLit(uint64_t nNumero, std::vector<SValeur>* ptab) {
    if (!m_pAcces->bLit(nNumero)) return bEchec(m_pAcces->sErreur().empty() ? "no such record" : m_pAcces->sErreur());
    ptab->clear();
    for (size_t i = 0; i < Table().tabRubriques.size(); ++i) ptab->push_back(m_pAcces->Valeur(static_cast<int>(i)));
    return true;
}

bool CFichierDB::bLitAPart(uint64_t nNumero, std::vector<SValeur>* ptab) {
    CAccesTable acces(m_pBase, m_nTable);
    if (!acces.bLit(nNumero)) return bEchec(acces.sErreur().empty() ? "no such record" : acces.sErreur());
    ptab->clear();
    for (size_t i = 0; i < Table().tabRubriques.size(); ++i) ptab->push_back(acces.Valeur(static_cast<int>(i)));
    return true;
}

int CFichierDB::nEtat(uint64_t nNumero) {
    const int n = m_pAcces->nEtat(nNumero);
    if (n == 1) return ETAT_ACTIF;
    SLectureCatalogue lecture(*m_pBase);
    if (!lecture.pTxn) return 0;
    return static_cast<int>(
        CBase::nCompteur(lecture.pTxn, m_pBase->dbiCatalogue(), m_pBase->sCompteurEtat(m_nTable, nNumero)));
}

int64_t CFichierDB::nNbEnr() { return m_pAcces->nNbEnr(1); }

int CFichierDB::nCleDeRubrique(const std::wstring& sRubrique) const {
    const int nRubrique = Table().nRubrique(sRubrique);
    for (size_t i = 0; nRubrique >= 0 && i < Table().tabCles.size(); ++i)
        if (!Table().tabCles[i].tabRubriques.empty() && Table().tabCles[i].tabRubriques[0] == nRubrique)
            return static_cast<int>(i);
    return -1;
}

bool CFichierDB::bChercheCle(int nCle, const SValeur& v, bool bDernier, uint64_t* pn, bool bGenerique) {
    *pn = 0;
    if (!m_pAcces->bRecherche(nCle, {v}, bGenerique)) {
        if (!m_pAcces->sErreur().empty()) return bEchec(m_pAcces->sErreur());
        return true;  // nothing at or after the value
    }
    if (!m_pAcces->bTrouve()) return true;
    if (bDernier) {
        while (m_pAcces->bSuivant() && m_pAcces->bTrouve()) {
        }
        // Past the last match (or the end): one step back.
        if (m_pAcces->bEnDehors()) m_pAcces->bDernier(nCle);
        else m_pAcces->bPrecedent();
    }
    *pn = m_pAcces->nNumeroCourant();
    return true;
}

bool CFichierDB::bChercheCleValeurs(int nCle, const std::vector<SValeur>& tab, uint64_t* pn) {
    *pn = 0;
    if (!m_pAcces->bRecherche(nCle, tab, false)) {
        if (!m_pAcces->sErreur().empty()) return bEchec(m_pAcces->sErreur());
        return true;
    }
    if (m_pAcces->bTrouve()) *pn = m_pAcces->nNumeroCourant();
    return true;
}

bool CFichierDB::bPasCle(bool bSuivant, uint64_t* pn) {
    const bool bSurEnreg = m_pAcces->nNumeroCourant() != 0;
    const bool b = bSuivant ? m_pAcces->bSuivant() : m_pAcces->bPrecedent();
    *pn = b ? m_pAcces->nNumeroCourant() : 0;
    if (b) return true;
    // A step from a record that fails with an error is no end of the file.
    const bool bErreur = bSurEnreg && !m_pAcces->sErreur().empty();
    m_pAcces->PasseEnDehors();
    return bErreur ? bEchec(m_pAcces->sErreur()) : true;
}

void CFichierDB::ValeursCourantes(std::vector<SValeur>* ptab) {
    ptab->clear();
    for (size_t i = 0; i < Table().tabRubriques.size(); ++i) ptab->push_back(m_pAcces->Valeur(static_cast<int>(i)));
    m_nValeursDecodees += Table().tabRubriques.size();
}

bool CFichierDB::bRemplace() const {
    return m_nTable < 0 || static_cast<size_t>(m_nTable) >= m_pBase->Schema().tabTables.size() ||
           !m_pBase->Schema().tabTables.bCourante(static_cast<size_t>(m_nTable));
}

bool CFichierDB::bValeurCourante(int nRubrique, SValeur* pv) {
    if (nRubrique < 0 || static_cast<size_t>(nRubrique) >= Table().tabRubriques.size() || m_pAcces->bEnDehors())
        return false;
    // Only that item is decoded; a memo or a number kept in the key form is
    // read the long way.
    if (!m_pAcces->bValeurDans(nRubrique, pv)) *pv = m_pAcces->Valeur(nRubrique);
    ++m_nValeursDecodees;
    return true;
}

// ---- Walks from an end, ranks and placements ----

bool CFichierDB::bExtremite(int nCle, bool bDernier, uint64_t* pn) {
    *pn = 0;
    const bool b = bDernier ? m_pAcces->bDernier(nCle) : m_pAcces->bPremier(nCle);
    if (!b) {
        if (!m_pAcces->sErreur().empty()) return bEchec(m_pAcces->sErreur());
        m_pAcces->PasseEnDehors();
        return true;  // an empty file
    }
    *pn = m_pAcces->nNumeroCourant();
    return true;
}

bool CFichierDB::bFormeDe(int nCle, const std::vector<SValeur>& tab, std::string* psForme) {
    psForme->clear();
    if (nCle < 0) return true;
    if (nCle >= static_cast<int>(Table().tabCles.size())) return bEchec("no such key");
    const SCle& cle = Table().tabCles[static_cast<size_t>(nCle)];
    std::vector<SValeur> tabComp;
    for (int nRubrique : cle.tabRubriques)
        tabComp.push_back(static_cast<size_t>(nRubrique) < tab.size() ? tab[static_cast<size_t>(nRubrique)]
                                                                      : SValeur::Null());
    if (!bFormeCle(psForme, Table().Composantes(cle), tabComp)) return bEchec("the record has no key form");
    return true;
}

bool CFichierDB::bPlaceSur(int nCle, uint64_t nNumero, const std::vector<SValeur>& tab, uint64_t* pn) {
    *pn = 0;
    SPosition pos;
    pos.nCle = nCle;
    pos.nNumero = nNumero;
    if (!bFormeDe(nCle, tab, &pos.sForme)) return false;
    if (!m_pAcces->bRetourPosition(pos)) {
        if (!m_pAcces->sErreur().empty()) return bEchec(m_pAcces->sErreur());
        m_pAcces->PasseEnDehors();
        return true;
    }
    *pn = m_pAcces->nNumeroCourant();
    return true;
}

int64_t CFichierDB::nEntrees(int nCle) {
    CAccesTable acces(m_pBase, m_nTable);
    return nCle < 0 ? acces.nNbEnr(1) : acces.nStatNbEnr(nCle);
}

bool CFichierDB::bRang(int64_t* pnRang) { return bRangPosition(m_pAcces->Position(), pnRang); }

bool CFichierDB::bRangDe(int nCle, uint64_t nNumero, const std::vector<SValeur>& tab, int64_t* pnRang) {
    SPosition pos;
    pos.nCle = nCle;
    pos.nNumero = nNumero;
    return bFormeDe(nCle, tab, &pos.sForme) && bRangPosition(pos, pnRang);
}

bool CFichierDB::bRangPosition(const SPosition& pos, int64_t* pnRang) {
    if (pos.nNumero == 0) return false;
    // Counted from the first entry in a walk of its own, so that the walk
    // stays where it stands.
    CAccesTable acces(m_pBase, m_nTable);
    int64_t n = 0;
    for (bool b = acces.bPremier(pos.nCle); b; b = acces.bSuivant(), ++n)
        if (acces.nNumeroCourant() == pos.nNumero && acces.sFormeCourante() == pos.sForme) {
            *pnRang = n;
            return true;
        }
    return false;
}

bool CFichierDB::bPlaceRang(int nCle, int64_t nRang, uint64_t* pn) {
    *pn = 0;
    if (!bExtremite(nCle, false, pn)) return false;
    for (int64_t i = 0; i < nRang && *pn != 0; ++i) bPasCle(true, pn);
    return true;
}

bool CFichierDB::bEntreesGardees(int nCle, const std::function<bool(const std::vector<SValeur>&)>& fnGarde,
                                 std::vector<uint64_t>* ptab) {
    ptab->clear();
    CAccesTable acces(m_pBase, m_nTable);
    std::vector<SValeur> tab;
    for (bool b = acces.bPremier(nCle); b; b = acces.bSuivant()) {
        tab.clear();
        for (size_t i = 0; i < Table().tabRubriques.size(); ++i) tab.push_back(acces.Valeur(static_cast<int>(i)));
        if (fnGarde(tab)) ptab->push_back(acces.nNumeroCourant());
    }
    if (!acces.sErreur().empty()) return bEchec(acces.sErreur());
    return true;
}

bool CFichierDB::bRafraichit(bool* pbParti) {
    *pbParti = false;
    const SPosition pos = m_pAcces->Position();
    const uint64_t nInstantane = m_pAcces->nInstantane();
    if (pos.nNumero == 0 || nInstantane == 0) return true;
    MDB_envinfo info;
    if (mdb_env_info(m_pBase->pEnv(), &info) != 0 || static_cast<uint64_t>(info.me_last_txnid) == nInstantane)
        return true;
    if (!m_pAcces->bRetourPosition(pos)) {
        if (!m_pAcces->sErreur().empty()) return bEchec(m_pAcces->sErreur());
        m_pAcces->PasseEnDehors();
        *pbParti = true;
        return true;
    }
    *pbParti = m_pAcces->nNumeroCourant() != pos.nNumero;
    return true;
}

// Placements of the filters between bounds and of searches
bool CFichierDB::bPlaceForme(int nCle, const std::string& sForme, bool bDessous, uint64_t* pn) {
    *pn = 0;
    if (!m_pAcces->bPlaceForme(nCle, sForme, bDessous)) {
        if (!m_pAcces->sErreur().empty()) return bEchec(m_pAcces->sErreur());
        m_pAcces->PasseEnDehors();
        return true;
    }
    *pn = m_pAcces->nNumeroCourant();
    return true;
}

bool CFichierDB::bChercheCleOuApres(int nCle, const SValeur& v, bool bGenerique, uint64_t* pn, bool* pbTrouve) {
    *pn = 0;
    *pbTrouve = false;
    if (!m_pAcces->bRecherche(nCle, {v}, bGenerique)) {
        if (!m_pAcces->sErreur().empty()) return bEchec(m_pAcces->sErreur());
        // No match: the cursor stands on the next entry (0 past the end).
        *pn = m_pAcces->nNumeroCourant();
        return true;
    }
    *pbTrouve = m_pAcces->bTrouve();
    *pn = m_pAcces->nNumeroCourant();
    return true;
}

// ---- What replication asks of records ----
namespace {
// A 64-bit signed value kept in a catalogue counter.
uint64_t nDepuisSigne(int64_t n) { return static_cast<uint64_t>(n); }
int64_t nSigne(uint64_t n) { return static_cast<int64_t>(n); }
// The replication entry of a record: its date in the low 32 bits, its state
// above.
uint64_t nEntreeReplication(int nEtat, int32_t nDate) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(nEtat)) << 32) | static_cast<uint32_t>(nDate);
}
}  // namespace

std::string CFichierDB::sCle(const std::string& sSuite) const {
    std::string sTable;
    bVersUTF8(Table().sNom, &sTable);
    return "rpl:" + sTable + ":" + sSuite;
}

bool CFichierDB::bIdentifiantAjout(CEcriture& e, int i, SValeur* pv) {
    const std::string sRubrique = [&] {
        std::string u;
        bVersUTF8(Table().tabRubriques[static_cast<size_t>(i)].sNom, &u);
        return u;
    }();
    // The counters read and noted through the write's own (no put before
    // its record's: a refusal here leaves a grouped write as it was).
    if (!e.bOuverte()) return false;
    const int64_t nMin = nSigne(e.nCompteurCatalogue(sCle("pmin:" + sRubrique)));
    const int64_t nMax = nSigne(e.nCompteurCatalogue(sCle("pmax:" + sRubrique)));
    const bool bPlage = nMax != 0 || nMin != 0;
    const std::string sHaut = sCle("phaut:" + sRubrique);
    if (!bPlage && pv->bNull()) {
        // Above the highest given and every range reserved for a replica.
        const int64_t nReserve = nSigne(e.nCompteurCatalogue(sCle("reserve:" + sRubrique)));
        int64_t nBas;
        uint64_t nHaut;
        bBornesEntier(Table().tabRubriques[static_cast<size_t>(i)].nType, &nBas, &nHaut);
        if (nReserve > 0) {
            if (static_cast<uint64_t>(nReserve) >= nHaut) {
                e.SetErreur("no automatic identifier left for item " + sRubrique);
                return false;
            }
            SValeur v = SValeur::Entier(nReserve);
            if (!e.bIdentifiantAuto(m_nTable, i, &v)) return false;  // raises the highest to it
        }
    }
    if (bPlage && pv->bNull()) {
        // The next one inside the range: above the highest given in it.
        int64_t nHaut = nSigne(e.nCompteurCatalogue(sHaut));
        int64_t nSuivant = nHaut >= nMin ? nHaut : nMin - 1;
        if (nSuivant >= nMax) {
            e.SetErreur("no automatic identifier left in the range of item " + sRubrique);
            return false;
        }
        *pv = SValeur::Entier(++nSuivant);
    }
    // A value inside the range raises the highest given in it.
    if (bPlage && !pv->bNull() && pv->nEntier >= nMin && pv->nEntier <= nMax &&
        pv->nEntier > nSigne(e.nCompteurCatalogue(sHaut))) {
        e.NoteCompteurCatalogue(sHaut, nDepuisSigne(pv->nEntier));
    }
    return e.bIdentifiantAuto(m_nTable, i, pv);
}

bool CFichierDB::bEcritReplication(CEcriture& e, uint64_t nNumero, bool bModification,
                                   const SEcritureReplication& st) {
    MDB_txn* pTxn = e.pTxn();
    if (!pTxn) return false;
    const MDB_dbi dbi = m_pBase->dbiCatalogue();
    const std::string sNum = std::to_string(nNumero);
    int32_t nDate = st.bDate ? st.nDate : static_cast<int32_t>(::time(nullptr));
    // A record's own changes never share a stamp: the stamp counts seconds,
    // and a change made within the second of the record's last one would
    // look unchanged to the next journal, which would never send it. A
    // write's own stamp is then one above the last one (an entry the
    // module gives, the journal's, is kept as it is).
    if (!st.bDate && bModification) {
        const std::string sCleEntree = sCle("e:" + sNum);
        const int32_t nAvant = static_cast<int32_t>(static_cast<uint32_t>(CBase::nCompteur(pTxn, dbi, sCleEntree)));
        if (nAvant >= nDate && nAvant < INT32_MAX) nDate = nAvant + 1;
    }
    if (CBase::nEcritCompteur(pTxn, dbi, sCle("e:" + sNum), nEntreeReplication(st.nEtat, nDate)) != 0) {
        e.SetErreur("cannot write the record's replication state");
        return false;
    }
    // The descriptions of its binary memos: those given replace (empty:
    // remove); an add starts without any.
    for (size_t i = 0; i < Table().tabRubriques.size(); ++i) {
        const int nType = Table().tabRubriques[i].nType;
        if (!bMemoType(nType) || eGenreType(nType) != EGenre::Octets) continue;
        const auto it = st.mapInfosMemo.find(static_cast<int>(i));
        if (bModification && it == st.mapInfosMemo.end()) continue;
        std::string k = sCle("i:" + sNum + ":" + std::to_string(i)), u;
        MDB_val mk{k.size(), k.data()};
        if (it == st.mapInfosMemo.end() || it->second.empty()) {
            const int rc = mdb_del(pTxn, dbi, &mk, nullptr);
            if (rc != 0 && rc != MDB_NOTFOUND) {
                e.SetErreur("cannot write a memo's description");
                return false;
            }
            continue;
        }
        if (!bVersUTF8(it->second, &u)) {
            e.SetErreur("a memo's description must be a text UTF-8 can hold");
            return false;
        }
        MDB_val mv{u.size(), u.data()};
        if (mdb_put(pTxn, dbi, &mk, &mv, 0) != 0) {
            e.SetErreur("cannot write a memo's description");
            return false;
        }
    }
    return true;
}

bool CFichierDB::bReplication(uint64_t nNumero, int* pnEtat, int32_t* pnDate) {
    if (nEtat(nNumero) != ETAT_ACTIF) return bEchec("no such record");
    uint64_t n = 0;
    {
        SLectureCatalogue lecture(*m_pBase);
        MDB_txn* pTxn = lecture.pTxn;
        if (!pTxn) return bEchec("cannot read the catalogue");
        const std::string k = sCle("e:" + std::to_string(nNumero));
        MDB_val mk{k.size(), const_cast<char*>(k.data())}, mv;
        const bool bConnu = mdb_get(pTxn, m_pBase->dbiCatalogue(), &mk, &mv) == 0 && mv.mv_size == 8;
        n = bConnu ? CBase::nCompteur(pTxn, m_pBase->dbiCatalogue(), k) : nEntreeReplication(1, 0);
    }
    if (pnEtat) *pnEtat = static_cast<int>(static_cast<uint32_t>(n >> 32));
    if (pnDate) *pnDate = static_cast<int32_t>(static_cast<uint32_t>(n));
    return true;
}

bool CFichierDB::bSetDateReplication(uint64_t nNumero, int32_t nDate) {
    int nEtatEnr = 1;
    if (!bReplication(nNumero, &nEtatEnr, nullptr)) return false;
    CEcriture e(m_pBase);
    if (!e.bOuverte()) return bEchec(e.sErreur(), true);
    MDB_txn* pTxn = e.pTxn();
    if (!pTxn || CBase::nEcritCompteur(pTxn, m_pBase->dbiCatalogue(), sCle("e:" + std::to_string(nNumero)),
                                       nEntreeReplication(nEtatEnr, nDate)) != 0)
        return bEchec("cannot write the record's replication date");
    if (!e.bValide()) return bEchec(e.sErreur());
    return true;
}

bool CFichierDB::bInfoMemo(uint64_t nNumero, int nRubrique, std::wstring* ps) {
    ps->clear();
    std::string u;
    {
        SLectureCatalogue lecture(*m_pBase);
        if (!lecture.pTxn) return bEchec("cannot read the catalogue");
        const std::string k = sCle("i:" + std::to_string(nNumero) + ":" + std::to_string(nRubrique));
        MDB_val mk{k.size(), const_cast<char*>(k.data())}, mv;
        if (mdb_get(lecture.pTxn, m_pBase->dbiCatalogue(), &mk, &mv) == 0)
            u.assign(static_cast<const char*>(mv.mv_data), mv.mv_size);
    }
    return bDepuisUTF8(u, ps) || bEchec("damaged memo description");
}

bool CFichierDB::bSetPlage(int nRubrique, int64_t nMin, int64_t nMax) {
    if (nRubrique < 0 || static_cast<size_t>(nRubrique) >= Table().tabRubriques.size()) return bEchec("no such item");
    const int nType = Table().tabRubriques[static_cast<size_t>(nRubrique)].nType;
    int64_t nBas;
    uint64_t nHaut;
    if ((nType != 24 && nType != 38) || !bBornesEntier(nType, &nBas, &nHaut)) return bEchec("not an automatic identifier");
    if (nMin > nMax || nMin < 0 || static_cast<uint64_t>(nMax) > nHaut) return bEchec("a range the item cannot hold");
    std::string sRubrique;
    bVersUTF8(Table().tabRubriques[static_cast<size_t>(nRubrique)].sNom, &sRubrique);
    CEcriture e(m_pBase);
    if (!e.bOuverte()) return bEchec(e.sErreur(), true);
    MDB_txn* pTxn = e.pTxn();
    const MDB_dbi dbi = m_pBase->dbiCatalogue();
    if (!pTxn || CBase::nEcritCompteur(pTxn, dbi, sCle("pmin:" + sRubrique), nDepuisSigne(nMin)) != 0 ||
        CBase::nEcritCompteur(pTxn, dbi, sCle("pmax:" + sRubrique), nDepuisSigne(nMax)) != 0)
        return bEchec("cannot write the range");
    if (!e.bValide()) return bEchec(e.sErreur());
    return true;
}

bool CFichierDB::bReservePlage(int nRubrique, int64_t nTaille, int64_t* pnMin, int64_t* pnMax) {
    if (nRubrique < 0 || static_cast<size_t>(nRubrique) >= Table().tabRubriques.size()) return bEchec("no such item");
    const int nType = Table().tabRubriques[static_cast<size_t>(nRubrique)].nType;
    int64_t nBas;
    uint64_t nHaut;
    if ((nType != 24 && nType != 38) || !bBornesEntier(nType, &nBas, &nHaut)) return bEchec("not an automatic identifier");
    if (nTaille < 1) return bEchec("a range needs one identifier at least");
    std::string sRubrique, sTable;
    bVersUTF8(Table().tabRubriques[static_cast<size_t>(nRubrique)].sNom, &sRubrique);
    bVersUTF8(Table().sNom, &sTable);
    CEcriture e(m_pBase);
    if (!e.bOuverte()) return bEchec(e.sErreur(), true);
    MDB_txn* pTxn = e.pTxn();
    if (!pTxn) return bEchec(e.sErreur());
    const MDB_dbi dbi = m_pBase->dbiCatalogue();
    // Above the highest identifier given so far (the automatic identifiers'
    // counter of the table) and every range reserved before.
    const std::string sReserve = sCle("reserve:" + sRubrique);
    const int64_t nDonne = std::max(nSigne(CBase::nCompteur(pTxn, dbi, "a:" + sTable + ":" + sRubrique)),
                                    nSigne(CBase::nCompteur(pTxn, dbi, sReserve)));
    const uint64_t nDebut = static_cast<uint64_t>(nDonne < 0 ? 0 : nDonne) + 1;
    if (nDebut > nHaut || static_cast<uint64_t>(nTaille) > nHaut - nDebut + 1)
        return bEchec("no range of that size left for the item");
    const int64_t nFin = static_cast<int64_t>(nDebut + static_cast<uint64_t>(nTaille) - 1);
    if (CBase::nEcritCompteur(pTxn, dbi, sReserve, nDepuisSigne(nFin)) != 0) return bEchec("cannot write the range");
    if (!e.bValide()) return bEchec(e.sErreur());
    *pnMin = static_cast<int64_t>(nDebut);
    *pnMax = nFin;
    return true;
}

}  // namespace kvdb
