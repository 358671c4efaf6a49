// Union accesses: the rows of each part in turn.
//  - Alternatives (table manager slot 35): two accesses over the same
//    tables (the two sides of an OR); a row whose records were already
//    given by the first part is not given again. Columns are found by name
//    in each part.
//  - The UNION parts of a statement (slot 6): each part's access, columns
//    matched by position to the first part's result columns; rows repeated
//    across or within parts are dropped unless the statement says UNION ALL.
// SetDistinctRecord(1) drops every row whose visible values were given
// already; over the parts of an implicit union (one statement's WHERE
// split into one part per alternative, all over the same tables) it drops
// the rows whose table records were given already, as the one statement
// would have read each set of records once. Read backwards (xParseLast,
// xParsePrevious), a union gives the rows of its forward read in reverse
// order, the directions mixed at will: a row is given when it is the first
// of its key in the forward read (the last row is found after one forward
// read to the end).
#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/db/moteur/AccesVueDB.h"

class ICommandeSql;
class IEnumInfoRubrique;

namespace kvdb {

class CUnionDB final : public CAccesVueDB {
public:
    void PourSources(const std::function<void(IDataAccess*)>& f) override {
        for (IDataAccess* pi : m_tabParties) f(pi);
    }
    // Slot 35: one reference on each access; the description's result
    // columns are found at once (they are what SetDistinctRecord compares;
    // columns asked for later are not). Null (with the error) when an
    // access is missing or a column is in neither.
    static CUnionDB* pCreeAlternatives(IDataAccess* piPremier, IDataAccess* piSecond, IEnumInfoRubrique* piEnum,
                                       const wchar_t* pszNom, CXError* pclErreur);
    // Slot 6: the statement and its UNION parts, each with its access.
    static CUnionDB* pCreeRequete(ICommandeSql* piRequete, const wchar_t* pszNom, CXError* pclErreur);

    // The UNION parts of a statement (slot 6), not alternatives.
    bool bParties() const { return m_bParPosition; }

    bool bLitPremier(bool bArriere) override;
    bool bLitSuivant(bool bArriere) override;
    bool bValeurColonne(int nColonne, CAny* pclValeur) override;
    int nChercheColonne(const wchar_t* pszFichier, const wchar_t* pszNom) override;
    void ToutesColonnes() override;
    std::string sIdentite() override;
    void Explique(INoeudXML* piNoeud) override;

protected:
    // Over copies of its parts, each column read from the same items.
    CAccesVueDB* pCopieContexte(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo, unsigned nOptions) override;

private:
    CUnionDB(std::wstring sNom) : CAccesVueDB(std::move(sNom), 2) {}
    ~CUnionDB() override;
    bool bCherche(bool bAvancer);
    bool bChercheArriere(bool bReculer);
    bool bDonnee();
    std::string sCleLigne();

    std::vector<IDataAccess*> m_tabParties;         // one reference each
    std::vector<std::vector<IItemData*>> m_tabItems;  // by column, the item of each part
    bool m_bParPosition = false;  // a statement's parts
    bool m_bTout = false;         // UNION ALL
    bool m_bImplicite = false;    // the parts of an implicit union
    bool m_bDecrit = false;       // the description's columns are in
    size_t m_nPartie = 0;
    int64_t m_nOrdinal = 0;             // the current row's place in its part's read
    std::vector<int64_t> m_tabNbLignes;  // by part: its rows, once read to the end
    // By key: the part and place of the row that gives it.
    std::unordered_map<std::string, std::pair<size_t, int64_t>> m_mapPremieres;
};

}  // namespace kvdb
