/*
 * Turns a schema text and rows, given as CSV texts or by generator functions, into a database,
 * with an optional SQLite copy and PostgreSQL script of the same rows. pCharge drives it: the
 * schema is parsed, the rows of each table are packed into one SLignesChargees, and each writer
 * then decodes those packed rows with a position of its own. The packed rows do not change after
 * that, which lets the SQLite copy run on a second thread while the calling thread fills the
 * database. That thread borrows locals of pCharge, so it must have ended before the function
 * returns. The remaining functions make fixtures, schemas and rows that depend only on their
 * arguments.
 */
#include "host/db/ChargeurDB.h"

#include <algorithm>
#include <atomic>
#include <future>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <utility>
#include <fstream>

namespace kvdb {

namespace {

std::string sEnUTF8(const std::wstring& w) {
    std::string s;
    bVersUTF8(w, &s);
    return s;
}

// The rows of a table one after the other in a compact form (a kind byte,
// then the number, or the length and the code units), read back into one
// reused row: a load holds its data in about the size of the CSV, not as
// millions of values each with its own allocations.
struct SLignesChargees {
    std::string s;
    size_t nLignes = 0;
    // Values per row. It is not stored with the rows, so it must be set before Lit is called, and
    // every row given to Ajoute must have exactly this many values.
    size_t nRubriques = 0;

    template <class T>
    void Ecrit(const T& x) {
        // Raw bytes in the machine's own layout, without padding: good for reading back in the
        // same process, not as a file format.
        s.append(reinterpret_cast<const char*>(&x), sizeof x);
    }
    void Ajoute(const std::vector<SValeur>& tab) {
        for (const SValeur& v : tab) {
            // The kind byte tells Lit how much follows. With an 8-byte size_t and a 4-byte
            // wchar_t, a text of 3 characters takes 1 + 8 + 12 = 21 bytes, and a null takes 1.
            s += static_cast<char>(v.eGenre);
            switch (v.eGenre) {
            case EGenre::Aucun: break;
            case EGenre::Entier: Ecrit(v.nEntier); break;
            case EGenre::NonSigne: Ecrit(v.nNonSigne); break;
            case EGenre::Reel: Ecrit(v.dReel); break;
            case EGenre::Octets:
                Ecrit(v.sOctets.size());
                s += v.sOctets;
                break;
            default:
                // The kinds not named above, Decimal among them, carry their value in sTexte. The
                // length counts wchar_t units, not bytes, and Lit must multiply it in the same
                // way.
                Ecrit(v.sTexte.size());
                s.append(reinterpret_cast<const char*>(v.sTexte.data()), v.sTexte.size() * sizeof(wchar_t));
                break;
            }
        }
        ++nLignes;
    }
    // Reads the row at *pi into tab (its texts keep their buffers).
    void Lit(size_t* pi, std::vector<SValeur>& tab) const {
        tab.resize(nRubriques);
        // Rows vary in length, so there is no jumping to row n: a caller starts at 0 and lets each
        // call move the position on. As the position belongs to the caller and the method is
        // const, two threads can walk the same rows at once.
        size_t i = *pi;
        auto lit = [&](auto* px) {
            // Copied rather than read through a cast pointer, since a number can start at any byte
            // offset and may not be aligned.
            std::memcpy(px, s.data() + i, sizeof *px);
            i += sizeof *px;
        };
        for (SValeur& v : tab) {
            v.eGenre = static_cast<EGenre>(s[i++]);
            // The row is reused, so whatever the previous row left must go: a value that was 42
            // and is now null would otherwise still carry 42.
            v.nEntier = 0;
            v.nNonSigne = 0;
            v.dReel = 0;
            if (v.eGenre != EGenre::Octets) v.sOctets.clear();
            // This relies on the order of EGenre: kinds below Decimal hold no text. Text kinds are
            // not cleared here because the resize below sets their length and keeps the buffer.
            if (v.eGenre < EGenre::Decimal || v.eGenre == EGenre::Octets) v.sTexte.clear();
            size_t n = 0;
            switch (v.eGenre) {
            case EGenre::Aucun: break;
            case EGenre::Entier: lit(&v.nEntier); break;
            case EGenre::NonSigne: lit(&v.nNonSigne); break;
            case EGenre::Reel: lit(&v.dReel); break;
            case EGenre::Octets:
                lit(&n);
                v.sOctets.assign(s.data() + i, n);
                i += n;
                break;
            default:
                lit(&n);
                v.sTexte.resize(n);
                std::memcpy(v.sTexte.data(), s.data() + i, n * sizeof(wchar_t));
                i += n * sizeof(wchar_t);
                break;
            }
        }
        *pi = i;
    }
};

// The fields of one CSV record, or false at the end. nLigne counts lines.
struct SLecteurCSV {
    const std::string& s;
    size_t i = 0;
    int nLigne = 0;
    // Tells the two meanings of false apart: empty at the normal end of the text, filled when the
    // record is malformed. Callers must look at it after the last call.
    std::string sErreur;

    bool bEnregistrement(std::vector<std::string>* ptab, std::vector<bool>* ptabCite) {
        ptab->clear();
        ptabCite->clear();
        // A final line end gives no extra record: after \"a\\n\" the position is already at the
        // end.
        if (i >= s.size()) return false;
        ++nLigne;
        std::string sChamp;
        bool bCite = false;
        for (;;) {
            // A quote opens a quoted field only as its first character. bCite keeps a field such
            // as \"\" from being opened a second time, as its text is still empty after the
            // closing quote.
            if (i < s.size() && s[i] == '"' && sChamp.empty() && !bCite) {
                bCite = true;
                ++i;
                // Kept because nLigne moves on with each line break inside the quotes, and an
                // unterminated field is best reported where it opens.
                int nDebut = nLigne;
                for (;;) {
                    if (i >= s.size()) {
                        sErreur = "line " + std::to_string(nDebut) + ": unterminated quoted field";
                        return false;
                    }
                    char c = s[i++];
                    if (c == '"') {
                        // Two quotes in a row stand for one in the text, and a single one closes
                        // the field: \"a\"\"b\" gives a\"b.
                        if (i < s.size() && s[i] == '"') {
                            sChamp += '"';
                            ++i;
                        } else {
                            break;
                        }
                    } else {
                        if (c == '\n') ++nLigne;
                        sChamp += c;
                    }
                }
                if (i < s.size() && s[i] != ',' && s[i] != '\n' && s[i] != '\r') {
                    sErreur = "line " + std::to_string(nLigne) + ", column " + std::to_string(ptab->size() + 1) +
                              ": text after a quoted field";
                    return false;
                }
                // The field is not stored yet: the next turn of the loop finds the separator, line
                // end or end of text and stores it there, together with bCite.
                continue;
            }
            // The end of the text closes a field just as a separator does, so \"a,\" without a
            // line end still gives two fields, the second one empty.
            if (i >= s.size() || s[i] == ',' || s[i] == '\n' || s[i] == '\r') {
                ptab->push_back(std::move(sChamp));
                // Kept beside the text because an empty field means NULL without quotes and an
                // empty text with them, and the characters alone no longer show which it was.
                ptabCite->push_back(bCite);
                sChamp.clear();
                bCite = false;
                if (i < s.size() && s[i] == ',') {
                    ++i;
                    continue;
                }
                if (i < s.size() && s[i] == '\r') ++i;
                if (i < s.size() && s[i] == '\n') ++i;
                return true;
            }
            if (s[i] == '"') {
                sErreur = "line " + std::to_string(nLigne) + ", column " + std::to_string(ptab->size() + 1) +
                          ": quote inside an unquoted field";
                return false;
            }
            sChamp += s[i++];
        }
    }
};

const char* pszTypeSQLite(int nType) {
    switch (eGenreType(nType)) {
    case EGenre::Entier: case EGenre::NonSigne: return "INTEGER";
    case EGenre::Reel: return "REAL";
    case EGenre::Octets: return "BLOB";
    // Decimals land here too: as TEXT their digits stay as written, where REAL would round them to
    // a double.
    default: return "TEXT";
    }
}

// Chooses by the type number itself, not by its kind as pszTypeSQLite does, because PostgreSQL
// columns differ in width within a kind. A number without a case becomes TEXT.
const char* pszTypePostgreSQL(int nType) {
    switch (nType) {
    case 4: case 3: case 36: return "SMALLINT";
    case 5: case 33: case 38: case 42: case 8: case 9: return "INTEGER";
    case 24: case 25: case 35: case 26: return "BIGINT";
    case 27: case 43: return "NUMERIC(20)";
    case 37: return "SMALLINT";
    case 6: return "REAL";
    case 7: case 13: return "DOUBLE PRECISION";
    case 17: case 41: return "NUMERIC";
    case 28: case 18: case 30: case 44: case 45: case 46: case 47: return "BYTEA";
    default: return "TEXT";
    }
}

std::string sIdentifiant(const std::wstring& w) { return "\"" + sEnUTF8(w) + "\""; }

std::string sLitteralPostgreSQL(const SValeur& v) {
    switch (v.eGenre) {
    case EGenre::Aucun: return "NULL";
    case EGenre::Entier: case EGenre::NonSigne: case EGenre::Decimal: return sTexteValeur(v);
    case EGenre::Reel: {
        std::string s = sTexteValeur(v);
        // PostgreSQL has no bare word for an infinite number; it takes one as a quoted string,
        // converted to the type of the column.
        if (s == "inf" || s == "-inf") return "'" + std::string(s[0] == '-' ? "-Infinity" : "Infinity") + "'";
        return s;
    }
    case EGenre::Octets: return "'\\x" + sTexteValeur(v) + "'::bytea";
    default: {
        std::string s = "'";
        for (char c : sTexteValeur(v)) {
            // A quote is doubled so that it does not end the literal: O'Neil becomes 'O''Neil'.
            // Zero bytes are dropped because a PostgreSQL text cannot hold them.
            if (c == '\'') s += "''";
            else if (c == '\0') continue;
            else s += c;
        }
        return s + "'";
    }
    }
}

// *pbArret set (our own load failed) stops the copy at the next row.
bool bEcritSQLite(const SSchema& schema, const std::vector<SLignesChargees>& tabDonnees, const std::string& sFichier,
                  std::string* psErreur, const std::atomic<bool>* pbArret = nullptr) {
    // An earlier file of that name would still have its tables, and CREATE TABLE would fail on
    // them.
    std::remove(sFichier.c_str());
    sqlite3* pDb = nullptr;
    if (sqlite3_open(sFichier.c_str(), &pDb) != SQLITE_OK) {
        *psErreur = "cannot create the SQLite file " + sFichier;
        // sqlite3_open normally hands back a handle even when it fails, and that handle has to be
        // closed as well.
        sqlite3_close(pDb);
        return false;
    }
    auto exec = [&](const std::string& sSql) {
        char* pszErr = nullptr;
        if (sqlite3_exec(pDb, sSql.c_str(), nullptr, nullptr, &pszErr) != SQLITE_OK) {
            *psErreur = std::string("SQLite: ") + (pszErr ? pszErr : "error");
            // The message is allocated by SQLite, so it is released with its own function, after
            // the text has been copied into *psErreur.
            sqlite3_free(pszErr);
            return false;
        }
        return true;
    };
    // A copy written once and whole: no journal, no syncs, the index sorts
    // in memory (the file is complete once closed).
    bool bBon = exec("PRAGMA journal_mode=OFF") && exec("PRAGMA synchronous=OFF") &&
                exec("PRAGMA cache_size=-262144") && exec("PRAGMA temp_store=MEMORY") && exec("BEGIN");
    // The first failure clears bBon, which ends this loop and the inner ones, so control still
    // reaches the single sqlite3_close at the end.
    for (size_t nT = 0; bBon && nT < schema.tabTables.size(); ++nT) {
        const STable& t = schema.tabTables[nT];
        std::string sSql = "CREATE TABLE " + sIdentifiant(t.sNom) + " (";
        std::string sInsert = "INSERT INTO " + sIdentifiant(t.sNom) + " VALUES (";
        for (size_t i = 0; i < t.tabRubriques.size(); ++i) {
            sSql += (i ? ", " : "") + sIdentifiant(t.tabRubriques[i].sNom) + " " + pszTypeSQLite(t.tabRubriques[i].nType);
            // One placeholder per item, in the order of the schema. A table with 3 items gives
            // VALUES (?, ?, ?), bound below as parameters 1 to 3.
            sInsert += i ? ", ?" : "?";
        }
        bBon = exec(sSql + ")");
        sqlite3_stmt* pStmt = nullptr;
        if (bBon && sqlite3_prepare_v2(pDb, (sInsert + ")").c_str(), -1, &pStmt, nullptr) != SQLITE_OK) {
            *psErreur = std::string("SQLite: ") + sqlite3_errmsg(pDb);
            bBon = false;
        }
        std::vector<SValeur> tab;
        size_t nPos = 0;
        for (size_t nL = 0; bBon && nL < tabDonnees[nT].nLignes; ++nL) {
            // Relaxed order is enough: the flag only asks for an early end and publishes no other
            // data. The caller learns that the work has ended through the future.
            if (pbArret && pbArret->load(std::memory_order_relaxed)) {
                *psErreur = "SQLite copy stopped";
                bBon = false;
                break;
            }
            tabDonnees[nT].Lit(&nPos, tab);
            for (size_t i = 0; i < tab.size(); ++i) {
                const SValeur& v = tab[i];
                // SQLite numbers its parameters from 1, the row from 0.
                int k = static_cast<int>(i + 1);
                switch (v.eGenre) {
                case EGenre::Aucun: sqlite3_bind_null(pStmt, k); break;
                case EGenre::Entier: sqlite3_bind_int64(pStmt, k, v.nEntier); break;
                case EGenre::NonSigne:
                    // Beyond SQLite's signed range: kept as text.
                    if (v.nNonSigne > static_cast<uint64_t>(INT64_MAX))
                        sqlite3_bind_text(pStmt, k, sTexteValeur(v).c_str(), -1, SQLITE_TRANSIENT);
                    else
                        sqlite3_bind_int64(pStmt, k, static_cast<int64_t>(v.nNonSigne));
                    break;
                case EGenre::Reel: sqlite3_bind_double(pStmt, k, v.dReel); break;
                case EGenre::Octets:
                    // SQLITE_TRANSIENT makes SQLite take its own copy. The texts bound here need
                    // that, as they are temporaries gone before sqlite3_step runs. An empty byte
                    // string still has a non-null data pointer, so it is stored as an empty blob,
                    // not as NULL.
                    sqlite3_bind_blob(pStmt, k, v.sOctets.data(), static_cast<int>(v.sOctets.size()), SQLITE_TRANSIENT);
                    break;
                default: sqlite3_bind_text(pStmt, k, sTexteValeur(v).c_str(), -1, SQLITE_TRANSIENT); break;
                }
            }
            if (sqlite3_step(pStmt) != SQLITE_DONE) {
                *psErreur = std::string("SQLite: ") + sqlite3_errmsg(pDb);
                bBon = false;
            }
            // A statement that has been stepped must be reset before new values can be bound. The
            // old bindings survive the reset, but every parameter is bound again for the next row.
            sqlite3_reset(pStmt);
        }
        // Must come before sqlite3_close, which refuses to close while a statement is open. When
        // the prepare failed pStmt is null, and finalizing null does nothing.
        sqlite3_finalize(pStmt);
        // Indexes are made after the rows, so each is built by one sort rather than updated at
        // every insert. A duplicate in a unique key therefore shows up here, not at the insert.
        for (size_t c = 0; bBon && c < t.tabCles.size(); ++c) {
            const SCle& cle = t.tabCles[c];
            // Index names share one space across the whole database, hence the table name in
            // front: key Nom of CLIENT becomes CLIENT_Nom and cannot clash with a Nom key
            // elsewhere.
            std::string sIndex = "CREATE " + std::string(cle.bUnique ? "UNIQUE " : "") + "INDEX " +
                                 sIdentifiant(t.sNom + L"_" + cle.sNom) + " ON " + sIdentifiant(t.sNom) + " (";
            for (size_t k = 0; k < cle.tabRubriques.size(); ++k)
                sIndex += (k ? ", " : "") + sIdentifiant(t.tabRubriques[cle.tabRubriques[k]].sNom) +
                          (cle.tabDescendant[k] ? " DESC" : "");
            bBon = exec(sIndex + ")");
        }
    }
    bBon = bBon && exec("COMMIT");
    sqlite3_close(pDb);
    return bBon;
}

bool bEcritPostgreSQL(const SSchema& schema, const std::vector<SLignesChargees>& tabDonnees, const std::string& sFichier,
                      std::string* psErreur) {
    // Binary mode keeps the line ends as written and leaves line breaks inside text values
    // unchanged on every platform.
    std::ofstream out(sFichier, std::ios::binary | std::ios::trunc);
    if (!out) {
        *psErreur = "cannot write " + sFichier;
        return false;
    }
    // The script is one transaction, so a statement that fails when it is run leaves none of the
    // tables behind.
    out << "BEGIN;\n";
    for (size_t nT = 0; nT < schema.tabTables.size(); ++nT) {
        const STable& t = schema.tabTables[nT];
        out << "CREATE TABLE " << sIdentifiant(t.sNom) << " (";
        for (size_t i = 0; i < t.tabRubriques.size(); ++i)
            out << (i ? ", " : "") << sIdentifiant(t.tabRubriques[i].sNom) << " " << pszTypePostgreSQL(t.tabRubriques[i].nType);
        out << ");\n";
        std::vector<SValeur> tab;
        size_t nPos = 0;
        for (size_t nL = 0; nL < tabDonnees[nT].nLignes; ++nL) {
            tabDonnees[nT].Lit(&nPos, tab);
            out << "INSERT INTO " << sIdentifiant(t.sNom) << " VALUES (";
            for (size_t i = 0; i < tab.size(); ++i) out << (i ? ", " : "") << sLitteralPostgreSQL(tab[i]);
            out << ");\n";
        }
        for (const SCle& cle : t.tabCles) {
            out << "CREATE " << (cle.bUnique ? "UNIQUE " : "") << "INDEX " << sIdentifiant(t.sNom + L"_" + cle.sNom)
                << " ON " << sIdentifiant(t.sNom) << " (";
            for (size_t k = 0; k < cle.tabRubriques.size(); ++k)
                out << (k ? ", " : "") << sIdentifiant(t.tabRubriques[cle.tabRubriques[k]].sNom)
                    << (cle.tabDescendant[k] ? " DESC" : "");
            out << ");\n";
        }
    }
    out << "COMMIT;\n";
    // Closed before the check: the last buffered bytes are written only now, so a full disk may
    // not show until this point.
    out.close();
    if (!out) {
        *psErreur = "cannot write " + sFichier;
        return false;
    }
    return true;
}

}  // namespace

namespace {

// Reads the rows of a CSV text for a table, each handed to fnLigne in one
// reused row.
template <class F>
bool bLitLignesCSV(const STable& t, const std::string& sCSV, F&& fnLigne, std::string* psErreur) {
    // The first record is the header. It settles which item each later field goes to, and it must
    // be there even when the text has no rows.
    SLecteurCSV lecteur{sCSV};
    std::vector<std::string> tabChamps;
    std::vector<bool> tabCite;
    if (!lecteur.bEnregistrement(&tabChamps, &tabCite)) {
        *psErreur = lecteur.sErreur.empty() ? "line 1: no header line" : lecteur.sErreur;
        return false;
    }
    // Item index of each CSV column. For items IDClient, Nom, Ville in that order, a header
    // \"Ville,Nom\" gives {2, 1}, and IDClient keeps its default in every row.
    std::vector<int> tabColonnes;
    for (size_t c = 0; c < tabChamps.size(); ++c) {
        std::wstring w;
        // A header that is not valid UTF-8 is treated like an unknown name: both give -1.
        int n = bDepuisUTF8(tabChamps[c], &w) ? t.nRubrique(w) : -1;
        if (n < 0) {
            *psErreur = "line 1, column " + std::to_string(c + 1) + ": no item \"" + tabChamps[c] + "\" in table " + sEnUTF8(t.sNom);
            return false;
        }
        for (int m : tabColonnes)
            if (m == n) {
                *psErreur = "line 1, column " + std::to_string(c + 1) + ": item \"" + tabChamps[c] + "\" named twice";
                return false;
            }
        tabColonnes.push_back(n);
    }
    std::vector<SValeur> tabDefaut;
    for (const SRubrique& r : t.tabRubriques) tabDefaut.push_back(r.bDefaut ? r.vDefaut : SValeur());
    // Items no column names keep their default; the others are each row's.
    std::vector<SValeur> tab = tabDefaut;
    std::string sErr;
    for (;;) {
        // Taken before the read, so that it is the line the record starts on; afterwards the
        // reader stands on its last line, which differs when a quoted field spans several.
        int nLigne = lecteur.nLigne + 1;
        if (!lecteur.bEnregistrement(&tabChamps, &tabCite)) break;
        // The test on tabCite keeps a line holding just \"\" as a row: in a table of one column
        // that is an empty text, not a blank line.
        if (tabChamps.size() == 1 && tabChamps[0].empty() && !tabCite[0]) continue;  // blank line
        // Checked before the fields are used: tabColonnes is indexed by field number below, and a
        // longer record would read past its end. A shorter one would leave values of the previous
        // row in tab.
        if (tabChamps.size() != tabColonnes.size()) {
            *psErreur = "line " + std::to_string(nLigne) + ": " + std::to_string(tabChamps.size()) + " fields, " +
                        std::to_string(tabColonnes.size()) + " expected";
            return false;
        }
        for (size_t c = 0; c < tabChamps.size(); ++c) {
            if (tabChamps[c].empty() && !tabCite[c]) {
                // NULL, not the default of the item: defaults apply only to items the header
                // leaves out.
                tab[tabColonnes[c]] = SValeur();
                continue;
            }
            const SRubrique& r = t.tabRubriques[tabColonnes[c]];
            if (!bValeurDepuisTexte(r, tabChamps[c], &tab[tabColonnes[c]], &sErr)) {
                *psErreur = "line " + std::to_string(nLigne) + ", column " + std::to_string(c + 1) + " (" +
                            sEnUTF8(r.sNom) + "): " + sErr;
                return false;
            }
        }
        // The callback gets the reused row, overwritten by the next record, so it must copy what
        // it wants to keep; const keeps it from disturbing the values that carry over.
        fnLigne(static_cast<const std::vector<SValeur>&>(tab));
    }
    // The loop also ends when a record is malformed, so without this test a broken text would pass
    // as a shorter one.
    if (!lecteur.sErreur.empty()) {
        *psErreur = lecteur.sErreur;
        return false;
    }
    return true;
}

}  // namespace

bool bAnalyseCSV(const STable& t, const std::string& sCSV, std::vector<std::vector<SValeur>>* ptabLignes,
                 std::string* psErreur) {
    ptabLignes->clear();
    // push_back copies the reused row. On an error the rows read before it stay in *ptabLignes, so
    // the result counts only when true is returned.
    return bLitLignesCSV(
        t, sCSV, [ptabLignes](const std::vector<SValeur>& tab) { ptabLignes->push_back(tab); }, psErreur);
}

std::shared_ptr<CBase> pCharge(const SChargement& ch, std::string* psErreur) {
    SSchema schema;
    std::string sErr;
    if (!bAnalyseSchema(ch.sSchema, &schema, &sErr)) {
        *psErreur = "schema: " + sErr;
        return nullptr;
    }
    // Checked up front because the loop over the tables below looks only for names it knows: data
    // under a misspelt name would otherwise be dropped without a word.
    for (const auto& [sNom, sCSV] : ch.mapCSV)
        if (schema.nTable(sNom) < 0) {
            *psErreur = "CSV given for an undeclared table " + sEnUTF8(sNom);
            return nullptr;
        }
    for (const auto& [sNom, fn] : ch.mapGenerateurs)
        if (schema.nTable(sNom) < 0) {
            *psErreur = "rows given for an undeclared table " + sEnUTF8(sNom);
            return nullptr;
        }
    // Every CSV read before the database is made: an error in one leaves
    // nothing behind.
    std::vector<SLignesChargees> tabDonnees(schema.tabTables.size());
    // tabDonnees runs parallel to schema.tabTables: the same index means the same table, here and
    // in all the writers.
    for (size_t nT = 0; nT < schema.tabTables.size(); ++nT) {
        const STable& t = schema.tabTables[nT];
        SLignesChargees& lignes = tabDonnees[nT];
        lignes.nRubriques = t.tabRubriques.size();
        auto ajoute = [&lignes](const std::vector<SValeur>& tab) { lignes.Ajoute(tab); };
        // The whole map is walked rather than searched by key, since names are matched with
        // bMemeNom and not by the map's own order. The rows of every matching entry are appended.
        for (const auto& [sNom, sCSV] : ch.mapCSV) {
            if (!bMemeNom(sNom, t.sNom)) continue;
            // Texts take 4 bytes a character here: room made once.
            lignes.s.reserve(lignes.s.size() + sCSV.size() * (sizeof(wchar_t) + 1));
            if (!bLitLignesCSV(t, sCSV, ajoute, &sErr)) {
                *psErreur = sEnUTF8(t.sNom) + ".csv " + sErr;
                return nullptr;
            }
        }
        // Rows given as values.
        for (const auto& [sNom, fnGenere] : ch.mapGenerateurs) {
            // An entry with an empty function is passed over, as calling it would throw.
            if (!bMemeNom(sNom, t.sNom) || !fnGenere) continue;
            std::vector<SValeur> tab;
            while (fnGenere(&tab)) {
                // Without this check one row of the wrong length would shift everything after it,
                // because Lit takes nRubriques values per row and finds no mark between rows.
                if (tab.size() != t.tabRubriques.size()) {
                    *psErreur = sEnUTF8(t.sNom) + ": a generated row of " + std::to_string(tab.size()) + " values, " +
                                std::to_string(t.tabRubriques.size()) + " expected";
                    return nullptr;
                }
                ajoute(tab);
            }
        }
    }
    std::shared_ptr<CBase> pBase = CBase::Cree(ch.sDossier, ch.sSchema, psErreur);
    if (!pBase) return nullptr;
    // The SQLite copy is written meanwhile on a thread of its own (both
    // only read the rows); it is removed when the load fails.
    std::string sErreurSQLite;
    std::future<bool> futSQLite;
    // Set by echec so that a failed load does not wait for the copy to go through all its rows.
    std::atomic<bool> bArretSQLite{false};
    if (!ch.sFichierSQLite.empty())
        futSQLite = std::async(std::launch::async, [&] {
            return bEcritSQLite(schema, tabDonnees, ch.sFichierSQLite, &sErreurSQLite, &bArretSQLite);
        });
    // A failure of either side removes the copy and gives up our
    // transaction (its destructor aborts it): all or nothing on both.
    auto echec = [&](const std::string& sErreur) -> std::shared_ptr<CBase> {
        // valid() is false when no copy was asked for and also once get() has been called, so this
        // can be used before or after the copy was collected. The order matters: stop, wait for
        // the thread to close the file, then remove it.
        if (futSQLite.valid()) {
            bArretSQLite.store(true, std::memory_order_relaxed);
            futSQLite.get();
        }
        if (!ch.sFichierSQLite.empty()) std::remove(ch.sFichierSQLite.c_str());
        *psErreur = sErreur;
        return nullptr;
    };
    {
        // Declared in its own block so that the transaction object is gone before the script is
        // written and the base is returned.
        CEcriture ecriture(pBase);
        std::vector<SValeur> tab;
        for (size_t nT = 0; nT < tabDonnees.size(); ++nT) {
            size_t nPos = 0;
            // Every key put in order once the rows are in (a duplicate of a
            // unique key found then).
            ecriture.bDebutChargement(static_cast<int>(nT), tabDonnees[nT].nLignes, true);
            // Errors name the CSV (and its line) when the rows came from
            // one, else the table (generated rows have no line).
            const STable& t = schema.tabTables[nT];
            // True only if all the rows of the table come from CSV. When a generator adds rows as
            // well, errors name the table and a row number counted from 1 over both sources.
            const bool bCSV = std::any_of(ch.mapCSV.begin(), ch.mapCSV.end(),
                                          [&](const auto& e) { return bMemeNom(e.first, t.sNom); }) &&
                              std::none_of(ch.mapGenerateurs.begin(), ch.mapGenerateurs.end(),
                                           [&](const auto& e) { return bMemeNom(e.first, t.sNom) && e.second; });
            const std::string sSource = sEnUTF8(t.sNom) + (bCSV ? ".csv" : "");
            for (size_t nL = 0; nL < tabDonnees[nT].nLignes; ++nL) {
                tabDonnees[nT].Lit(&nPos, tab);
                // An automatic identifier loaded raises the highest
                // given, so that the next add takes one above it.
                for (size_t i = 0; i < tab.size() && i < t.tabRubriques.size(); ++i)
                    if ((t.tabRubriques[i].nType == 24 || t.tabRubriques[i].nType == 38) && !tab[i].bNull() &&
                        !ecriture.bIdentifiantAuto(static_cast<int>(nT), static_cast<int>(i), &tab[i]))
                        return echec(sSource + ": " + ecriture.sErreur());
                if (!ecriture.bAjoute(static_cast<int>(nT), tab))
                    return echec(sSource + (bCSV ? " line " + std::to_string(nL + 2) : " row " + std::to_string(nL + 1)) +
                                 ": " + ecriture.sErreur());
            }
            if (!ecriture.bFinChargement(static_cast<int>(nT))) return echec(sSource + ": " + ecriture.sErreur());
        }
        // The copy finished first: it failing leaves nothing committed.
        if (futSQLite.valid() && !futSQLite.get()) return echec(sErreurSQLite);
        // Once get() has succeeded the future is no longer valid, so a failure here makes echec
        // skip the wait but still remove the finished SQLite file.
        if (!ecriture.bValide()) return echec(ecriture.sErreur());
    }
    if (!ch.sFichierPostgreSQL.empty() && !bEcritPostgreSQL(schema, tabDonnees, ch.sFichierPostgreSQL, psErreur))
        return nullptr;
    return pBase;
}

// The item names must match the header written by sCSVGenere, or the load stops at an unknown
// column.
std::string sSchemaGenere() {
    return "table Mesure\n"
           "item IDMesure 25\n"
           "item Nom 2 30\n"
           "item Ville 2 20\n"
           "item Montant 7\n"
           "item Jour 14\n"
           "key IDMesure unique\n"
           "key Nom ci\n"
           "key Montant\n";
}

std::string sCSVGenere(uint64_t nLignes, uint64_t nGraine) {
    uint64_t x = nGraine;
    // The state moves by a fixed step and wraps around at 64 bits, as unsigned arithmetic allows,
    // so a given seed always yields the same sequence.
    auto suivant = [&x]() {  // splitmix64
        uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    };
    static const char* const kaszVilles[] = {"Paris", "Lyon", "Marseille", "Lille", "Nantes", "Brest", "Nice", "Metz"};
    std::string s = "IDMesure,Nom,Ville,Montant,Jour\n";
    char sz[160];
    for (uint64_t i = 1; i <= nLignes; ++i) {
        std::string sNom;
        // Names have 4 to 13 letters, the first a capital, with one draw per letter. Letters alone
        // need no quoting in the CSV.
        int n = 4 + static_cast<int>(suivant() % 10);
        for (int k = 0; k < n; ++k) sNom += static_cast<char>((k == 0 ? 'A' : 'a') + suivant() % 26);
        uint64_t r = suivant();
        // One draw supplies the other fields from different shifts. An amount draw of 123456 gives
        // 1234.56, and the range is 0.00 to 9999.99. Years run from 1990 to 2024, and days stop at
        // 28 so that every month has them. The longest line is 62 characters, well within sz.
        std::snprintf(sz, sizeof sz, "%llu,%s,%s,%.2f,%04d%02d%02d\n", static_cast<unsigned long long>(i), sNom.c_str(),
                      kaszVilles[r % 8], static_cast<double>((r >> 8) % 1000000) / 100.0, 1990 + static_cast<int>((r >> 32) % 35),
                      1 + static_cast<int>((r >> 40) % 12), 1 + static_cast<int>((r >> 48) % 28));
        s += sz;
    }
    return s;
}

std::string sSchemaClients() {
    return "table CLIENT\n"
           "item IDClient 5\n"
           "item Nom 39 40\n"
           "item Ville 39 30\n"
           "key IDClient unique\n"
           "key Nom\n";
}

namespace {
// The records of the browse fixture CLIENT one after the other: IDClient,
// Nom and Ville (UTF-8).
class CClientsGeneres {
public:
    // Starts from 7919 and counts up until the multiplier shares no factor with the count: for
    // 7919 rows it becomes 7920. With n = 10, a = 7919 and b = 3, the first identifiers are 4, 3,
    // 2: scattered, yet none comes twice.
    CClientsGeneres(uint64_t nLignes, uint64_t nGraine) : m_n(nLignes), m_x(nGraine) {
        // A multiplier prime to the count: i -> (i * a + b) mod n is then a
        // permutation.
        auto pgcd = [](uint64_t a, uint64_t b) {
            while (b) a = std::exchange(b, a % b);
            return a;
        };
        while (m_n > 1 && pgcd(m_a, m_n) != 1) ++m_a;
        // The offset uses the first draw, so the seed also changes the order of the identifiers. A
        // count of 0 is kept away from the modulo.
        m_b = m_n ? suivant() % m_n : 0;
    }
    bool bSuivant(uint64_t* pnID, std::string* psNom, const char** ppszVille) {
        // UTF-8 bytes written as escapes; a letter a-f right after one is
        // written \x61.. too, or it would extend the escape.
        static const char* const kaszDebuts[] = {"\xC3\x89lo", "Zo", "\xC3\x87\x61", "Ma", "\xC3\x96s", "L\xC3\xA9", "An", "B\xC3\xA9",
                                                  "Jo", "No", "\xC3\x89mi", "Ya", "\xC3\x80", "Co", "Ro", "Du"};
        static const char* const kaszFins[] = {"\xC3\xAFse", "\xC3\xA9", "rie", "lle", "t\xC3\xA9", "ric", "\xC3\xA7on", "na",
                                                "\xC3\xBCr", "m\xC3\xA8ne", "lo", "ine", "s", "\xC3\xB4me", "n", "l\xC3\xA8s"};
        static const char* const kaszVilles[] = {"Besan\xC3\xA7on", "Orl\xC3\xA9\x61ns", "N\xC3\xAEmes", "Saint-\xC3\x89tienne",
                                                 "Z\xC3\xBCrich", "Paris", "S\xC3\xA8te", "Lyon"};
        // Also protects the modulo below when the count is 0.
        if (m_i >= m_n) return false;
        // One draw per record picks the pieces of the name and the town from separate groups of
        // bits: r % 16 = 1 and (r >> 8) % 16 = 2 give \"Zo\" + \"rie\". The town pointer refers to
        // a static literal and stays valid after the call.
        const uint64_t r = suivant();
        *pnID = (m_i * m_a + m_b) % m_n + 1;
        psNom->assign(kaszDebuts[r % 16]);
        *psNom += kaszFins[(r >> 8) % 16];
        if ((r >> 16) % 4 == 0) *psNom += kaszFins[(r >> 24) % 16];  // a few hundred names
        *ppszVille = kaszVilles[(r >> 32) % 8];
        ++m_i;
        return true;
    }

private:
    uint64_t suivant() {  // splitmix64
        uint64_t z = (m_x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // m_x is the state of the random sequence and m_i the number of records given so far; both
    // advance with each record, while m_n, m_a and m_b stay fixed after construction.
    uint64_t m_n, m_x, m_a = 7919, m_b = 0, m_i = 0;
};
}  // namespace

std::string sCSVClients(uint64_t nLignes, uint64_t nGraine) {
    // Fields are written without quotes, which works because no name piece or town contains a
    // comma, a quote or a line break.
    CClientsGeneres g(nLignes, nGraine);
    std::string s = "IDClient,Nom,Ville\n";
    uint64_t nID = 0;
    std::string sNom;
    const char* pszVille = nullptr;
    while (g.bSuivant(&nID, &sNom, &pszVille)) {
        s += std::to_string(nID);
        s += ',';
        s += sNom;
        s += ',';
        s += pszVille;
        s += '\n';
    }
    return s;
}

std::function<bool(std::vector<SValeur>*)> GenerateurClients(uint64_t nLignes, uint64_t nGraine) {
    // Copies share one generator; after its last row it starts again, so
    // each load that drains it (a reused SChargement) gets every row.
    auto pg = std::make_shared<CClientsGeneres>(nLignes, nGraine);
    // Gives the same records in the same order as sCSVClients for equal arguments, as both run the
    // same class. The count and seed are captured to rebuild it at the end.
    return [pg, nLignes, nGraine](std::vector<SValeur>* ptab) {
        uint64_t nID = 0;
        std::string sNom;
        const char* pszVille = nullptr;
        if (!pg->bSuivant(&nID, &sNom, &pszVille)) {
            *pg = CClientsGeneres(nLignes, nGraine);
            return false;
        }
        // Sized for the three items of sSchemaClients, in its order; pCharge refuses a row of any
        // other length.
        ptab->resize(3);
        (*ptab)[0] = SValeur::Entier(static_cast<int64_t>(nID));
        std::wstring w;
        bDepuisUTF8(sNom, &w);
        (*ptab)[1] = SValeur::Texte(EGenre::TexteW, std::move(w));
        // After the move w is valid but its content is unspecified, so it is emptied before being
        // used again.
        w.clear();
        bDepuisUTF8(pszVille, &w);
        (*ptab)[2] = SValeur::Texte(EGenre::TexteW, std::move(w));
        return true;
    };
}

// Libelle alone may repeat, but Libelle+IDArticle can be unique because IDArticle already is: the
// two rows named Chaise have identifiers 1 and 4.
std::string sSchemaArticles() {
    return "table ARTICLE\n"
           "item IDArticle 5\n"
           "item Libelle 39 40\n"
           "item PRICE_1 7\n"
           "item PRICE_2 7\n"
           "item PRICE_3 7\n"
           "item Remise 7\n"
           "item Note 39 20\n"
           "item Ville 39 30\n"
           "item CP 5\n"
           "key IDArticle unique\n"
           "key Libelle\n"
           "key CleLibelleID Libelle+IDArticle unique\n";
}

// The rows cover the distinct cases: row 1 has a NULL Remise beside an empty Note, row 5 has NULL
// in all three prices, Remise and Note, and rows 1 and 4 share a Libelle.
std::string sCSVArticles() {
    // Empty fields are NULL; a quoted empty field an empty text.
    return "IDArticle,Libelle,PRICE_1,PRICE_2,PRICE_3,Remise,Note,Ville,CP\n"
           "1,Chaise,10.5,12.25,14,,\"\",Paris,75\n"
           "2,Table,100,,120.5,5,neuve,Lyon,69\n"
           "3,\xC3\x89tag\xC3\xA8re,45,47.5,50,0,,N\xC3\xAEmes,30\n"
           "4,Chaise,11,13,,2.5,bois,Paris,75\n"
           "5,Lampe,,,,,,Brest,29\n"
           "6,Bureau,250,260,270,10,\"ch\xC3\xAA" "ne\",Marseille,13\n";
}

}  // namespace kvdb
