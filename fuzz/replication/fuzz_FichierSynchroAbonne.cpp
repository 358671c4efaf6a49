// Fuzzes a subscriber's synchronisation file and the links between its files
// as a journal is made from them: the master's database (clients with a
// region, their orders, the orders' lines, a native article file and a note
// file without a unique item, on the engine stand-in) and subscriber 7's
// synchronisation file, made by the module over it, are set up once; each
// input gives links and a synchronisation file, and the journal is made as
// the language function makes it (the links' child records collected, the
// files walked parents first, every record classified against the file's key
// images), then read back. The links may be cyclic, name missing files or
// items, or repeat; the synchronisation file may be cut or damaged anywhere:
// every step may refuse with the module's error, none may crash, leak or
// loop.
//
// Input: lines separated by LF up to an empty line, each a link
// "parent<TAB>child<TAB>parent item<TAB>child item"; then the
// synchronisation file, taken whole when it starts with 'W', else as patches
// over the module's file: each (16-bit little-endian offset, byte) sets that
// byte (modulo the file's size), and a last odd byte cuts the file to that
// many sixteenths of its size.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTexte.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/tests/partage/ValeursMoteurDB.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/files/FichierJournal.h"
#include "replication/files/FichierSynchro.h"
#include "replication/files/TableRelations.h"
#include "replication/files/TableRelationsCibles.h"
#include "replication/files/tests/SchemaSelectionEssai.h"

namespace {

const char* const kpszTables[][2] = {
    {"CLIENT", "IDClient,Region,Nom\n1,1,Anne\n2,2,Bruno\n3,1,Chlo\xC3\xA9\n"},
    {"COMMANDE", "IDCommande,IDClient,Montant\n10,1,100\n11,1,200\n12,2,50\n13,3,70\n14,2,80\n"},
    {"LIGNE", "IDLigne,IDCommande,Qte\n100,10,1\n101,11,2\n102,12,3\n103,12,4\n104,13,5\n105,14,6\n"},
    {"ARTICLE", "Code,IDCommande\nA,12\nB,12\nC,13\n"},
    {"NOTE", "IDCommande,Texte\n12,x\n"},
};

std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }

struct SMaitre {
    std::string sDossier;
    std::wstring wDossier;
    std::shared_ptr<kvdb::CBase> pBase;
    std::unique_ptr<kvdb::CContexteDB> pc;
    std::unique_ptr<CComposanteRPL> pComposante;
    std::string sSynchro;  // the module's synchronisation file of subscriber 7
};

SMaitre* gpMaitre = nullptr;

void Termine() {
    if (!gpMaitre) return;
    gpMaitre->pComposante.reset();
    gpMaitre->pc.reset();
    gpMaitre->pBase.reset();
    kvdb::CContexteDB::SetConvertisseur(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(gpMaitre->sDossier, ec);
}

std::string sLit(const std::string& sChemin) {
    std::ifstream f(sChemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

bool Demarre() {
    gpMaitre = new SMaitre;
    char szMemoire[] = "/dev/shm/kvfuzzsynXXXXXX", szDisque[] = "/tmp/kvfuzzsynXXXXXX";
    const char* psz = ::mkdtemp(szMemoire);
    if (!psz) psz = ::mkdtemp(szDisque);
    if (!psz) std::abort();
    SMaitre& m = *gpMaitre;
    m.sDossier = psz;
    m.wDossier = Large(m.sDossier);
    kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
    kvdb::SChargement ch;
    ch.sDossier = m.sDossier + "/.kvdb";
    ch.sSchema = kvrpltest::kszSchemaSelection;
    for (const auto& t : kpszTables) ch.mapCSV[Large(t[0])] = t[1];
    std::string sErreur;
    m.pBase = kvdb::pCharge(ch, &sErreur);
    if (!m.pBase) std::abort();
    m.pc = std::make_unique<kvdb::CContexteDB>(m.pBase);
    for (const auto& t : kpszTables) {
        const std::wstring sNom = Large(t[0]);
        const std::string sChemin = m.sDossier + "/" + t[0] + ".fic";
        std::ofstream(sChemin, std::ios::binary) << kvdb::sEnteteDonnees(sNom.c_str());
        if (!m.pc->vbHDeclareFichier(sNom.c_str(), Large(sChemin).c_str(), L"")) std::abort();
        // The engine's own files are client/server; ARTICLE and NOTE stay native.
        if (sNom != L"ARTICLE" && sNom != L"NOTE" && !m.pc->bSetClientServeur(sNom.c_str())) std::abort();
    }
    m.pComposante = std::make_unique<CComposanteRPL>();
    m.pComposante->SetAbonneCourant(L"ABO");
    CTString sNom;
    if (CFichierSynchroAbonne::s_eCreeAbonneChezMaitre(
            m.wDossier.c_str(), sNom, 7, false,
            {CTString(L"LIGNE"), CTString(L"COMMANDE"), CTString(L"CLIENT")},
            CAvecComposanteEtContexteNQ(m.pComposante.get(), m.pc.get())) != 1)
        std::abort();
    m.sSynchro = sLit(m.sDossier + "/" + std::string(sNom.pszGet(), sNom.pszGet() + std::wcslen(sNom.pszGet())));
    if (m.sSynchro.empty()) std::abort();
    std::atexit(Termine);
    return true;
}

// The synchronisation file of the input's second part.
std::string sSynchro(const uint8_t* p, size_t n) {
    if (n > 0 && p[0] == 'W') return std::string(reinterpret_cast<const char*>(p + 1), n - 1);
    std::string s = gpMaitre->sSynchro;
    size_t i = 0;
    for (; i + 3 <= n; i += 3) s[(p[i] | (p[i + 1] << 8)) % s.size()] = static_cast<char>(p[i + 2]);
    if (i < n && (p[i] & 1)) s.resize(s.size() * (p[i] >> 4) / 16);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    static const bool s_bDemarre = Demarre();
    (void)s_bDemarre;
    if (nTaille > 8192) return 0;
    SMaitre& m = *gpMaitre;
    // The links, up to the first empty line.
    size_t nFin = 0;
    std::vector<std::wstring> tabLiens;
    for (size_t i = 0; i <= nTaille; ++i) {
        if (i == nTaille) {
            nFin = nTaille;
            break;
        }
        if (pbyDonnees[i] != '\n') continue;
        if (i == nFin) {
            ++nFin;
            break;
        }
        tabLiens.push_back(Large(std::string(reinterpret_cast<const char*>(pbyDonnees + nFin), i - nFin)));
        nFin = i + 1;
    }
    if (tabLiens.size() > 16) return 0;
    const std::string sOctets = sSynchro(pbyDonnees + nFin, nTaille - nFin);
    const std::string sChemin = m.sDossier + "/fuzz.syn";
    std::ofstream(sChemin, std::ios::binary | std::ios::trunc) << sOctets;

    m.pComposante->pclGetError()->RAZ();
    const CAvecComposanteEtContexteNQ clAvec(m.pComposante.get(), m.pc.get());
    CTableRelations clLiens;
    for (const std::wstring& s : tabLiens) {
        std::vector<std::wstring> t = tabFuzzDecoupe(s, L'\t');
        t.resize(4);
        clLiens.bAjouteRelation(t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(), m.pc.get());
    }
    CTString sJournal, sNouvelle;
    int n = 0;
    {
        CTableRelationsCibles clCibles(clAvec);
        if (clCibles.bCalculeRelation(clLiens))
            n = CFichierSynchroAbonne::s_eCreeJournal(Large(sChemin).c_str(), m.wDossier.c_str(), sJournal,
                                                      m.wDossier.c_str(), sNouvelle, 7, 0, clAvec, &clLiens, nullptr,
                                                      &clCibles);
    }
    if (n == 0 && m.pComposante->pclGetError()->nGetUserErrorCode() == 0) std::abort();
    if (n != 0) {
        // The journal made reads back whole.
        CFichierJournalAbonneLecture cl(clAvec);
        if (!cl.bChargeEntete(m.wDossier.c_str(), sJournal.pszGet())) std::abort();
        std::vector<int> tabIndices;
        for (const CFichierJournal* p : cl.m_tabJournaux) tabIndices.push_back(p->m_nIndice);
        for (int nIndice : tabIndices)
            if (!cl.pclChargeJournal(nIndice, true)) std::abort();
    }
    // What the run wrote is removed: each input starts from the same folder.
    std::error_code ec;
    for (const CTString* ps : {&sJournal, &sNouvelle})
        if (ps->pszGet() && *ps->pszGet()) {
            const std::wstring w = ps->pszGet();
            std::filesystem::remove(m.sDossier + "/" + std::string(w.begin(), w.end()), ec);
        }
    std::filesystem::remove(sChemin, ec);
    return 0;
}
