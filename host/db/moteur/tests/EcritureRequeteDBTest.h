// The fixture of the writing-statement tests, shared by the files that hold
// them (test_EcritureRequeteDB.cpp, test_EcritureRequeteDBFils.cpp): fakes
// of the module's IInsert and IUpdate, and the table manager's writing and
// transaction slots with SQLite beside as the oracle. One class, so that
// their tests make one suite.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/errors/XError.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/tests/FauxModuleSQL.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"

namespace kvdbecriture {

using namespace kvdbtest;

// A value written as an SQL literal: NULL, an integer, a real or a quoted
// text; "DEFAULT" is no value.
inline kvdb::SValeur ValeurLitterale(const std::string& s) {
    // NULL becomes a default-built value, the one case that carries no kind of its own.
    if (s == "NULL") return {};
    // The quote is tested before the dot, so '3.5' in quotes stays a text. The first and last
    // characters are dropped and the rest is widened byte by byte: a quote doubled inside is not
    // reduced, and the text must be ASCII.
    if (s.front() == '\'') return kvdb::SValeur::Texte(kvdb::EGenre::TexteW, std::wstring(s.begin() + 1, s.end() - 1));
    // The dot alone makes a real: 12.0 is read as a real and 12 as an integer.
    if (s.find('.') != std::string::npos) return kvdb::SValeur::Reel(std::stod(s));
    // std::stoll throws on a word, so callers must pick out DEFAULT before they come here. The
    // text must not be empty either, since front() has already been called on it.
    return kvdb::SValeur::Entier(std::stoll(s));
}

// The separator goes before each element but the first, so a and b give "a, b", one element gives
// itself and an empty list gives an empty text.
inline std::string sJoint(const std::vector<std::string>& tab, const char* pszSep = ", ") {
    std::string s;
    for (size_t i = 0; i < tab.size(); ++i) s += (i ? pszSep : "") + tab[i];
    return s;
}

// Each byte becomes one wide character without any UTF-8 decoding, which suits the ASCII names and
// literals of the tests.
inline std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// The VALUES rows of an INSERT, or (with a source access) one row copying
// the source's items named in tabSource.
class CFauxInsert final : public IInsert {
public:
    // Each row of tabLignes must hold one literal per column, in this order; bInsert pairs them by
    // index.
    std::vector<std::string> tabColonnes;
    std::vector<std::vector<std::string>> tabLignes;
    // When set, it takes the place of tabLignes: the values come from this access at its current
    // record. The pointer is not owned.
    IDataAccess* piSource = nullptr;
    // Runs parallel to tabColonnes: the item at index c is copied into the column at index c, so
    // it needs at least as many names.
    std::vector<std::string> tabSource;
    int nNbListeInsert() override { return piSource ? 1 : static_cast<int>(tabLignes.size()); }
    // Fills the items of the record being written, one column at a time, through the access's
    // slots: 3 finds an item by name, 4 gives it a value, 5 copies another item and 6 puts its
    // default. It writes no record itself; false only tells the caller to give the row up.
    bool bInsert(IDataAccess* pi, const ICommandeSql*, int nLigne, CXError* pclErreur) override {
        for (size_t c = 0; c < tabColonnes.size(); ++c) {
            IItemData* pItem = AppelSlot<IItemData*>(pi, 3, sLarge(tabColonnes[c]).c_str());
            if (!pItem) return false;
            if (piSource) {
                IItemData* pS = AppelSlot<IItemData*>(piSource, 3, sLarge(tabSource[c]).c_str());
                // The value passes from item to item without going through a literal, and nLigne
                // plays no part.
                AppelSlot<void>(pItem, 5, pS);
                continue;
            }
            // Both at() calls throw on a row number out of range or a row shorter than the column
            // list, so a badly written test stops here.
            const std::string& s = tabLignes.at(static_cast<size_t>(nLigne)).at(c);
            if (s == "DEFAULT") {
                AppelSlot<void>(pItem, 6, static_cast<CAny*>(nullptr));
                continue;
            }
            CAny a;
            kvdb::ValeurVersAny(ValeurLitterale(s), &a);
            // 'bad' is a marker: the item gets the text "not a number" in its place, for a column
            // that has to refuse it. The refusal itself is left to slot 4 below.
            if (s == "'bad'") kvdb::ValeurVersAny(kvdb::SValeur::Texte(kvdb::EGenre::TexteW, L"not a number"), &a);
            // A refused value ends the row at once; the columns before it have already been set in
            // their items.
            if (!AppelSlot<bool>(pItem, 4, -1, static_cast<const CAny*>(&a))) return false;
        }
        return true;
    }
    bool bValeurRubriqueDefinie(const wchar_t*, const ICommandeSql*) override { return true; }
    // Gives the same rows as text for the oracle: columns a and b with rows 1, 'x' and 2, NULL
    // give VALUES (1, 'x'), (2, NULL). It reads tabLignes alone, so an insert from a source needs
    // its own SQL.
    std::string sSQL(const std::string& sTable) const {
        std::vector<std::string> r;
        for (const auto& l : tabLignes) r.push_back("(" + sJoint(l) + ")");
        return "INSERT INTO " + sTable + " (" + sJoint(tabColonnes) + ") VALUES " + sJoint(r);
    }
};

// SET column = source * factor + shift (a real item), or = a literal
// ("DEFAULT": the item's default).
struct SAffectation {
    // A non-empty sSource wins over sLitteral, which is then not read.
    std::string sColonne, sSource, sLitteral;
    // With a factor of 1.5 and a shift of 10, a source of 100 gives 160. The defaults copy the
    // source as a real.
    double dFacteur = 1, dDecalage = 0;
};
class CFauxUpdate final : public IUpdate {
public:
    // Must stay as it is between vbInit and vbUpdate, which match it to m_tabItems by index.
    std::vector<SAffectation> tab;
    // Looks the items up once for the access, so that vbUpdate can run for each record without
    // searching by name. It has to come before the first vbUpdate.
    bool vbInit(IDataAccess* pi, CXError*) override {
        // Lets the same object be bound again to another access without keeping the items of the
        // former one.
        m_tabItems.clear();
        for (const auto& a : tab)
            m_tabItems.emplace_back(AppelSlot<IItemData*>(pi, 3, sLarge(a.sColonne).c_str()),
                                    a.sSource.empty() ? nullptr : AppelSlot<IItemData*>(pi, 3, sLarge(a.sSource).c_str()));
        return true;
    }
    bool vbUpdate(CXError*) override {
        for (size_t i = 0; i < tab.size(); ++i) {
            CAny v;
            if (m_tabItems[i].second) {
                m_tabItems[i].second->bGetValeur(&v, -1, 0);
                double d = 0;
                // A NULL source skips the arithmetic and v goes on as it was read, which matches
                // SQL, where NULL * factor + shift is NULL. A value that nGetREAL cannot turn into
                // a real also goes on unchanged.
                if (!v.bIsNull() && !v.bIsNullBD() && v.nGetREAL(&d) == 0)
                    kvdb::ValeurVersAny(kvdb::SValeur::Reel(d * tab[i].dFacteur + tab[i].dDecalage), &v);
            } else if (tab[i].sLitteral == "DEFAULT") {
                // The default is put by the item itself, so there is no value to hand to slot 4
                // and the loop moves on.
                AppelSlot<void>(m_tabItems[i].first, 6, static_cast<CAny*>(nullptr));
                continue;
            } else {
                kvdb::ValeurVersAny(ValeurLitterale(tab[i].sLitteral), &v);
            }
            if (!AppelSlot<bool>(m_tabItems[i].first, 4, -1, static_cast<const CAny*>(&v))) return false;
        }
        return true;
    }
    bool bValeurRubriqueDefinie(const wchar_t*) override { return true; }

private:
    // The target, then the source; the source is null for a literal or a default, and vbUpdate
    // chooses its branch by that.
    std::vector<std::pair<IItemData*, IItemData*>> m_tabItems;
};

class EcritureRequeteDB : public FixtureMoteurDB {
public:
    using FixtureMoteurDB::pTable;

protected:
    void SetUp() override {
        FixtureMoteurDB::SetUp();
        // Built after the base fixture's set-up, because it works over m_pBase.
        m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(m_pBase);
    }
    void TearDown() override {
        // The manager goes before the base fixture takes down the database it was built over.
        m_pGestionnaire.reset();
        // The lock delay is a static setting, so a test that changed it would otherwise pass its
        // value on to the next one.
        kvdb::CBase::SetDelaiVerrou(10000);
        FixtureMoteurDB::TearDown();
    }
public:
    // Slot 22 on a statement of that type over that source.
    bool bExecute(kvdb::CGestionnaireTablesDB* pg, int nType, IDataAccess* piSource, IInsert* piInsert,
                  IUpdate* piUpdate, std::string* psErreur = nullptr, ICommandeSql* piSelect = nullptr) {
        // The statement lives on the stack for this one call, and the insert, update and select it
        // points to stay the test's.
        CFausseRequete r;
        r.nType = nType;
        r.piInsert = piInsert;
        r.piUpdate = piUpdate;
        r.piSourceInsert = piSelect;
        IDataAccess* piSortie = nullptr;
        CXError e(nullptr);
        bool b = AppelSlot<bool>(pg, 22, &piSortie, static_cast<ICommandeSql*>(&r), L"w", L"", 0u, piSource, 0, &e);
        // A writing statement gives no result access back, whether it succeeds or is refused.
        EXPECT_EQ(piSortie, nullptr);
        // Without a message *psErreur keeps its former content, so a test that reuses the string
        // should clear it first. The narrowing keeps ASCII texts only.
        if (psErreur && e.pszGetSystemErrorMessage()) {
            std::wstring w = e.pszGetSystemErrorMessage();
            *psErreur = std::string(w.begin(), w.end());
        }
        return b;
    }
    // The slot number chooses the transaction operation; the slots called this way share one
    // signature. The error text comes back as in bExecute.
    bool bTransaction(kvdb::CGestionnaireTablesDB* pg, int nSlot, std::string* psErreur = nullptr) {
        CXError e(nullptr);
        bool b = AppelSlot<bool>(pg, nSlot, 4, &e);
        if (psErreur && e.pszGetSystemErrorMessage()) {
            std::wstring w = e.pszGetSystemErrorMessage();
            *psErreur = std::string(w.begin(), w.end());
        }
        return b;
    }
    // A table access whose walk goes through a filter keeping the records
    // the test's function accepts (the planner's access of a WHERE).
    kvdb::CAccesDonneesDB* pTableOu(const wchar_t* pszTable, std::function<bool(kvdb::CAccesTable&)> fn) {
        kvdb::CAccesDonneesDB* pi = pTable(pszTable);
        // An empty function leaves the plain table access, with no filter at all.
        if (fn) {
            auto* pf = new CFauxFiltre();
            // The verdict reads the current record of the same access through a raw pointer, so
            // the filter must not be evaluated once that access is gone.
            pf->fnVerdict = [pi, fn] { return fn(pi->Acces()); };
            AppelSlot<void>(pi, 8, static_cast<ISQLFilter*>(pf), 1, 1);
            // Gives back the reference taken at creation; from here the filter lives by the
            // access's hold on it.
            pf->dwRelease();
        }
        return pi;
    }
    // Sorted because the engine and SQLite may walk a table in different orders. Duplicates are
    // kept, so a record written twice still shows.
    std::vector<std::string> tabTable(const wchar_t* pszTable, const std::vector<const wchar_t*>& tabItems) {
        auto r = tabLignes(pTable(pszTable), tabItems);
        std::sort(r.begin(), r.end());
        return r;
    }
    std::vector<std::string> tabOracle(const std::string& sSQL) {
        auto r = tabSQLite(sSQL);
        std::sort(r.begin(), r.end());
        return r;
    }
    // Runs the statement on the oracle. A failure is noted with its text and the test goes on; the
    // message belongs to SQLite, and sqlite3_free accepts the null left by a success.
    void SQLite(const std::string& s) {
        char* psz = nullptr;
        int rc = sqlite3_exec(m_pSQLite, s.c_str(), nullptr, nullptr, &psz);
        EXPECT_EQ(rc, SQLITE_OK) << s << ": " << (psz ? psz : "");
        sqlite3_free(psz);
    }
    // The columns must be named in the same order on both sides, since each record is compared as
    // one text.
    void CompareTables() {
        EXPECT_EQ(tabTable(L"Client", {L"IDClient", L"Nom", L"Ville", L"Solde"}),
                  tabOracle("SELECT IDClient, Nom, Ville, Solde FROM Client"));
        EXPECT_EQ(tabTable(L"Commande", {L"IDCommande", L"IDClient", L"Montant", L"Produit"}),
                  tabOracle("SELECT IDCommande, IDClient, Montant, Produit FROM Commande"));
    }
    // The committed record count of Client.
    int64_t nombre() {
        std::string sErr;
        auto p = kvdb::CAccesTable::Ouvre(m_pBase, L"Client", &sErr);
        return p->nNbEnr(1);
    }
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
};

}  // namespace kvdbecriture
