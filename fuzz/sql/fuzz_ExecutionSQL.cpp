// Fuzzes SQL statements run, not only parsed: the input (UTF-8) is a query
// the host's SQL session hands the module's query manager (the module loaded
// as the virtual machine loads it) under each optimizer version, over a small database of the engine
// stand-in made once: the fixed articles (accented texts, NULL reals and
// texts, duplicate names) and orders (dates, quantities, JSON details), so
// that the checker, the planner, the optimizer, the filters, the execution,
// the SQL/JSON functions and the reading of every row are reached. The run
// may fail with the module's message, never crash or leak; a result has as
// many values in each row as it has columns.
//
// Only queries run (the database stays the same for every input): a text
// that is not one SELECT or WITH query, or that names a writing statement,
// is left out, and so are texts that could grow past what a run of a few
// milliseconds computes (more than four table references, long numbers, the
// padding functions).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <string>

#include "host/db/ChargeurDB.h"
#include "host/kvsql/SessionSQL.h"

namespace {

std::string gsDossier;
std::unique_ptr<kvhost::CSessionSQL> gpSession;

const char* const kpszSchemaCommandes =
    "table COMMANDE\n"
    "item IDCommande 25\n"
    "item IDArticle 5\n"
    "item Jour 14\n"
    "item Quantite 5\n"
    "item Detail 39 200\n"
    "key IDCommande unique\n"
    "key IDArticle\n";
const char* const kpszCSVCommandes =
    "IDCommande,IDArticle,Jour,Quantite,Detail\n"
    "1,1,20240229,4,\"{\"\"client\"\":\"\"Zo\xC3\xA9\"\",\"\"lignes\"\":[1,2.5,null],\"\"urgent\"\":true}\"\n"
    "2,3,19991231,,\"[{\"\"a\"\":{\"\"b\"\":\"\"\xE2\x82\xAC\"\"}}]\"\n"
    "3,3,20240101,-2,\"\"\n"
    "4,9,,1,\n"
    "5,2,20000101,0,pas du JSON\n";

void Termine() {
    gpSession.reset();
    std::error_code ec;
    if (!gsDossier.empty()) std::filesystem::remove_all(gsDossier, ec);
}

bool Demarre() {
    char szMemoire[] = "/dev/shm/kvfuzzsqlXXXXXX", szDisque[] = "/tmp/kvfuzzsqlXXXXXX";
    const char* psz = ::mkdtemp(szMemoire);
    if (!psz) psz = ::mkdtemp(szDisque);
    if (!psz) std::abort();
    gsDossier = psz;
    kvdb::SChargement ch;
    ch.sDossier = gsDossier + "/base";
    ch.sSchema = kvdb::sSchemaArticles() + kpszSchemaCommandes;
    ch.mapCSV[L"ARTICLE"] = kvdb::sCSVArticles();
    ch.mapCSV[L"COMMANDE"] = kpszCSVCommandes;
    std::string sErreur;
    if (!kvdb::pCharge(ch, &sErreur)) std::abort();
    gpSession = kvhost::CSessionSQL::Ouvre(KV_SQLMOD_PATH, ch.sDossier, sErreur);
    if (!gpSession) std::abort();
    // Registered once the session stands: the host's statics it uses (the
    // library shop among them) were made before, so they outlive it at exit.
    std::atexit(Termine);
    return true;
}

// The number of times a word (upper case) appears in the text, as a word.
int nMot(const std::wstring& sMajuscules, const wchar_t* pszMot) {
    int n = 0;
    const std::wstring sMot = pszMot;
    for (size_t i = sMajuscules.find(sMot); i != std::wstring::npos; i = sMajuscules.find(sMot, i + 1)) {
        const bool bAvant = i == 0 || !(std::iswalnum(sMajuscules[i - 1]) || sMajuscules[i - 1] == L'_');
        const size_t f = i + sMot.size();
        const bool bApres = f == sMajuscules.size() || !(std::iswalnum(sMajuscules[f]) || sMajuscules[f] == L'_');
        if (bAvant && bApres) ++n;
    }
    return n;
}

bool bRequeteSeule(const std::wstring& s) {
    std::wstring m;
    int nChiffres = 0;
    for (wchar_t c : s) {
        if (c == L';') return false;
        nChiffres = std::iswdigit(c) ? nChiffres + 1 : 0;
        if (nChiffres > 6) return false;
        m += static_cast<wchar_t>(std::towupper(c));
    }
    const size_t d = m.find_first_not_of(L" \t\r\n(");
    if (d == std::wstring::npos || (m.compare(d, 6, L"SELECT") != 0 && m.compare(d, 4, L"WITH") != 0)) return false;
    for (const wchar_t* psz : {L"INSERT", L"UPDATE", L"DELETE", L"DROP", L"CREATE", L"ALTER", L"TRUNCATE", L"GRANT",
                               L"REVOKE", L"INTO", L"MERGE", L"RECURSIVE", L"LPAD", L"RPAD", L"REPEAT", L"REPLICATE",
                               L"SPACE"})
        if (nMot(m, psz) != 0) return false;
    return nMot(m, L"ARTICLE") + nMot(m, L"COMMANDE") <= 4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    static const bool s_bDemarre = Demarre();
    (void)s_bDemarre;
    if (nTaille == 0 || nTaille > 2048) return 0;
    const std::wstring sTexte = kvhost::sLarge(std::string(reinterpret_cast<const char*>(pbyDonnees), nTaille)).c_str();
    if (!bRequeteSeule(sTexte)) return 0;
    // Under the join planner, then the older optimizer with and without the
    // links of the description (the flags word of the query manager).
    for (const int nFlags : {0, 0x4000000, 0x80}) {
        const kvhost::SResultatSQL r = gpSession->Execute(sTexte, nFlags);
        if (r.bOk) {
            for (const auto& ligne : r.tabLignes)
                if (ligne.size() != r.tabColonnes.size()) std::abort();
        } else if (r.sErreur.empty() && r.nCodeErreur == 0) {
            std::abort();
        }
    }
    return 0;
}
